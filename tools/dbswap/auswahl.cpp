/*
 * Turns the clicks in the wizard into one order for austauschen and shows its outcome. m_ordner,
 * m_datei, m_weiter and m_start hold the choice and what the buttons allow; austauschseite_pruefen
 * brings the controls in line with them at each page change. The source belongs to m_offen and is
 * only borrowed through quelle(), and a click in the source list opens it anew. While m_laeuft is
 * set, list clicks, a second start and closing are refused, because the run works on that borrowed
 * pointer.
 */
#include "auswahl.h"

#include "reportframe/fenster.h"

#include "base/datenbankmodul.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "ui/dateiwahl.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

namespace Dbswap {

namespace {

using Sprachemodul::T;

// The captions of the scope boxes by index.
const int Umfangtext[Artenzahl] = {1902, 1903, 1904, 1906, 1907, 1908, 1905};

void melden(const QString& text, int symbol)
{
    Ui::ask(text, Ui::OK, symbol, T(1901));
}

// The counts of the ticked kinds in the order of the scope boxes, as "3 Personen, 1 Ereignis und
// 2 Orte": per kind a text for many (its %1 the count) and one for a single record.
QString anzahlen(const Umfang& u, const std::function<qint64(Art)>& zahl)
{
    // Each kind has two neighbouring text numbers: index 2 takes 43013 for many and 43014 for one.
    // A count of 0 takes the text for many.
    QStringList teile;
    for (int i = 0; i < Artenzahl; ++i) {
        if (!u[size_t(i)])
            continue;
        const qint64 n = zahl(Art(i));
        teile << (n == 1 ? T(43010 + 2 * i) : T(43009 + 2 * i).arg(n));
    }
    // takeLast() needs an entry, so an empty list leaves here as an empty string and a single part
    // as it stands. Of three parts the first two are joined by a comma, and T(43023) goes before
    // the third.
    if (teile.size() < 2)
        return teile.join(QString());
    const QString letzter = teile.takeLast();
    return teile.join(QStringLiteral(", ")) + T(43023) + letzter;
}

}  // namespace

Auswahl::Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent)
    : QWidget(parent), m_eigen(eigenerOrdner), m_offen(offen)
{
    setObjectName(QStringLiteral("Auswahl"));
    setWindowTitle(T(1901));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ordner[0] = m_ordner[1] = m_offen.ordner;
    m_datei[0] = m_offen.datei;

    // the pages are built in the order of the list
    Wizard = Modul::Assistent_einbetten(this, {seite_datei(0), seite_umfang(), seite_datei(1), seite_start()}, 1930,
                                        [this] { return !m_geschlossen; });
    Wizard->setObjectName(QStringLiteral("Wizard"));
    Wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    // Connected before restart() below, so that a report of the first page made there already
    // reaches austauschseite_pruefen and sets the buttons.
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Auswahl::austauschseite_pruefen);
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] { austausch_starten(); });
    connect(Wizard, &Ui::Assistent::abbrechenGeklickt, this, [this] {
        m_geschlossen = true;
        close();
    });

    Wizard->restart();
    resize(Wizard->sizeHint().width() + Ui::twipsZuPixel(100), Wizard->sizeHint().height() + Ui::twipsZuPixel(400));
    Modul::form_zentrieren(this);
    QApplication::restoreOverrideCursor();
}

QWidget* Auswahl::seite_datei(int index)
{
    auto* w = new Ui::Dateiwahl(T(43006), T(43007), T(43008), QStringLiteral("*.KD"));
    w->setObjectName(index == 0 ? QStringLiteral("Quelle") : QStringLiteral("Ziel"));
    // The chooser's own layout has no margins: as a page it keeps those of the other pages, so
    // that its lists do not run into the window's edges and the button row.
    const QStyle* s = w->style();
    w->layout()->setContentsMargins(s->pixelMetric(QStyle::PM_LayoutLeftMargin), s->pixelMetric(QStyle::PM_LayoutTopMargin),
                                    s->pixelMetric(QStyle::PM_LayoutRightMargin), s->pixelMetric(QStyle::PM_LayoutBottomMargin));
    wahl[index] = w;
    // A folder change leaves the chosen name alone. datei_klick gets the bare file name and joins
    // it to the folder stored here, so the folder has to be current before a click arrives.
    connect(w, &Ui::Dateiwahl::ordnerGewechselt, this, [this, index](const QString& o) { m_ordner[index] = o; });
    connect(w, &Ui::Dateiwahl::dateiGeklickt, this, [this, index](const QString& d) { datei_klick(index, d); });
    return w;
}

QWidget* Auswahl::seite_umfang()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    for (int i = 0; i < Artenzahl; ++i) {
        Umfangcheck[i] = new QCheckBox(T(Umfangtext[i]));
        Umfangcheck[i]->setObjectName(QStringLiteral("Umfangcheck%1").arg(i));
        Umfangcheck[i]->setToolTip(T(1924));
        Umfangcheck[i]->setChecked(true);
        v->addWidget(Umfangcheck[i]);
    }
    v->addStretch(1);
    return w;
}

QWidget* Auswahl::seite_start()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    for (int i = 0; i < 2; ++i) {
        Datenbanklabel[i] = new QLabel;
        Datenbanklabel[i]->setObjectName(QStringLiteral("Datenbanklabel%1").arg(i));
        Datenbanklabel[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* l = new QLabel(i == 0 ? T(1930) : T(1934));
        l->setBuddy(Datenbanklabel[i]);
        f->addRow(l, Datenbanklabel[i]);
    }
    Fortschritt = new QProgressBar;
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setRange(0, 100);
    Fortschritt->setValue(0);
    Fortschritt->setAccessibleName(T(1936));
    f->addRow(Fortschritt);
    return w;
}

Umfang Auswahl::umfang() const
{
    Umfang u{};
    for (int i = 0; i < Artenzahl; ++i)
        u[size_t(i)] = Umfangcheck[i]->isChecked();
    return u;
}

bool Auswahl::weiter() const
{
    const int s = Wizard->aktuelleSeite();
    return s >= 1 && s <= 4 && m_weiter[s];
}

db::Database* Auswahl::quelle() const
{
    return m_offen.offen() ? m_offen.kd.get() : nullptr;
}

// Notes the answer for the page now shown and puts it on the button. Page 4 is the last, so even
// weiterAktiv(true) stores and shows false there.
void Auswahl::weiterAktiv(bool an)
{
    const int s = Wizard->aktuelleSeite();
    if (s >= 1 && s <= 4)
        m_weiter[s] = an && s < 4;
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, an && s < 4);
}

// m_start keeps the permission whatever the page, while the button follows it only from page 3 on.
// That is why austauschseite_pruefen ends by calling this with the stored value.
void Auswahl::startAktiv(bool an)
{
    m_start = an;
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, an && Wizard->aktuelleSeite() >= 3);
}

void Auswahl::austauschseite_pruefen(int seite)
{
    switch (seite) {
    case 1:
    case 3: {
        const int i = seite == 1 ? 0 : 1;
        wahl[i]->setGewaehlt(m_datei[i]);
        wahl[i]->setOrdner(m_ordner[i]);
        // a target is chosen and differs from the source by name
        if (seite == 3)
            m_weiter[3] = !m_datei[1].isEmpty() && m_datei[1] != m_datei[0];
        weiterAktiv(m_weiter[seite]);
        break;
    }
    case 2: {
        db::Database* kd = quelle();
        bool eins = false;
        for (int i = 0; i < Artenzahl; ++i) {
            // Asked anew at each showing, as the source may have changed. Without an open source
            // no kind counts as marked, so the boxes are unticked and the next button stays off. A
            // kind with marked rows keeps its tick as the user left it.
            const bool hat = kd && hat_markierte(*kd, Art(i));
            Umfangcheck[i]->setEnabled(hat);
            if (!hat)
                Umfangcheck[i]->setChecked(false);
            eins = eins || Umfangcheck[i]->isChecked();
        }
        weiterAktiv(eins);
        break;
    }
    case 4:
        Datenbanklabel[0]->setText(m_datei[0]);
        Datenbanklabel[1]->setText(m_datei[1]);
        weiterAktiv(false);
        break;
    default: break;
    }
    startAktiv(m_start);
}

void Auswahl::datei_klick(int index, const QString& datei)
{
    if (m_laeuft || index < 0 || index > 1)
        return;
    m_datei[index] = datei;
    if (index == 0) {
        // the source becomes the family database; a refused opening keeps the one open
        Datenbankmodul::Datenbank_oeffnen_intern(m_ordner[0], datei);
        // Success is read from the path that m_offen has after the opening. If that is not the
        // clicked file, the name and the selection in the list go back to the file that is open.
        if (QFileInfo(m_offen.pfad()) != QFileInfo(QDir(m_ordner[0]).filePath(datei))) {
            m_datei[0] = m_offen.datei;
            wahl[0]->setGewaehlt(m_offen.datei);
        }
        // a new source: every box ticked again (page 2 unticks the kinds without marked rows)
        for (QCheckBox* c : Umfangcheck)
            c->setChecked(true);
    }
    // a target of the source's file name is refused
    if (m_datei[1] != m_datei[0]) {
        weiterAktiv(true);
        if (index == 1)
            startAktiv(true);
    } else {
        // Only the names are compared, not the folders: Ahnen.KD in two different folders ends
        // here too. The files themselves are compared by austauschen.
        weiterAktiv(false);
        startAktiv(false);
    }
}

Ergebnis Auswahl::austausch_starten()
{
    Ergebnis r;
    if (m_laeuft || m_datei[1].isEmpty())
        return r;
    db::Database* q = quelle();
    if (!q)
        return r;
    // Set before the question, so that a click or a close arriving while it is open is refused and
    // q stays valid. The declined branch has to clear it again.
    m_laeuft = true;
    // what the run will copy, confirmed before anything is written
    const Umfang u = umfang();
    if (Ui::ask(T(43024).arg(anzahlen(u, [q](Art a) { return markierte_zaehlen(*q, a); }), m_datei[0], m_datei[1]), Ui::JaNein,
                Ui::Fragezeichen, T(1901)) != Ui::ErgJa) {
        m_laeuft = false;
        r.stand = Ergebnis::Abgelehnt;
        return r;
    }
    {
        sys::BusyCursor sanduhr;
        Fortschritt->setValue(0);
        Auftrag a;
        a.zielpfad = QDir(m_ordner[1]).filePath(m_datei[1]);
        a.programmIni = Modul::kontext().programmIni();
        a.eigenerOrdner = m_eigen;
        a.optionen.umfang = u;
        a.optionen.pruefpunkt = pruefpunkt;
        // repaint() draws at once instead of waiting for the event loop, which the run keeps busy.
        // The early reports of austauschen, 5 and 10, lie below the range and just set the value.
        a.optionen.fortschritt = [this](int p) {
            Fortschritt->setValue(p);
            if (p >= 30 && p <= 90)
                Fortschritt->repaint();
        };
        r = austauschen(*q, a);
    }
    // Has to be cleared after every outcome: while it is set, the window takes no click, no new
    // start and no closing.
    m_laeuft = false;
    switch (r.stand) {
    case Ergebnis::Fertig:
        Fortschritt->setValue(100);
        melden(T(1927) + QLatin1Char('\n') + T(43025).arg(m_datei[1], anzahlen(u, [&r](Art a) { return kopiert(r.zeilen, a); })),
               Ui::Information);
        // The copies go in as new rows, so another run on the same target would add them again.
        // The button stays off until a target is clicked.
        startAktiv(false);
        break;
    case Ergebnis::Abgelehnt: break;
    case Ergebnis::Gleiche_Datei: melden(T(43002) + QLatin1Char('\n') + r.fehler, Ui::Stopp); break;
    case Ergebnis::Ziel_fehlt: melden(T(43005) + QLatin1Char('\n') + r.fehler, Ui::Stopp); break;
    case Ergebnis::Sicherung_fehlgeschlagen:
        Fortschritt->setValue(0);
        melden(T(43004) + QLatin1Char('\n') + r.fehler, Ui::Stopp);
        break;
    case Ergebnis::Fehler:
        Fortschritt->setValue(0);
        melden(T(43003) + QLatin1Char('\n') + r.fehler, Ui::Stopp);
        break;
    }
    return r;
}

void Auswahl::closeEvent(QCloseEvent* e)
{
    if (m_laeuft) {
        e->ignore();
        return;
    }
    // Set first, so that the callback given to the wizard in the constructor already answers false
    // while the databases are closed.
    m_geschlossen = true;
    Sprachemodul::Datenbanken_schliessen(QString());
    e->accept();
}

}  // namespace Dbswap

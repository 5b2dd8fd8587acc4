/*
 * Runs the settings dialog as a frame around separate page widgets, which do the reading, checking
 * and applying of their own fields. The constructor builds the pages and then fills them, keeping
 * the loaded values in m_geladen. OK checks the pages, corrects and applies them, stores the
 * collected values and refreshes the main window; Cancel lets each page undo what was tried out.
 * The pages are created with the same ini path and program state, and m_seiten fixes both the tab
 * order and the order in which they are worked through.
 */
#include "einstellungenform.h"
#include "einstellungsseite.h"
#include "einstellungsseite_addin.h"
#include "einstellungsseite_allgemein.h"
#include "einstellungsseite_ereignisse.h"
#include "einstellungsseite_online.h"
#include "einstellungsseite_stammbaum.h"
#include "einstellungsseite_start.h"
#include "einstellungsseite_verzeichnisse.h"
#include "einstellungsseite_vervollstaendigen.h"

#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

using Sprachemodul::T;

Einstellungenform::Einstellungenform(Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                                     QWidget* parent)
    : QDialog(parent), m_zustand(zustand), m_offen(offen), m_haupt(hauptfenster)
{
    setObjectName(QStringLiteral("Einstellungenform"));
    setWindowTitle(T(2001));
    // Must be set before seiten_bauen, which passes the path to each page's constructor.
    m_ini = Programm::programmIni();

    auto* haupt = new QVBoxLayout(this);
    Tabulator = new QTabWidget(this);
    Tabulator->setObjectName(QStringLiteral("Tabulator"));
    haupt->addWidget(Tabulator);
    seiten_bauen();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    QPushButton* ok = knopf(56, "OK");
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    QPushButton* abbrechen = knopf(57, "Cancel");
    knoepfe->addWidget(abbrechen);
    connect(ok, &QPushButton::clicked, this, &Einstellungenform::OK_Click);
    connect(abbrechen, &QPushButton::clicked, this, &Einstellungenform::reject);
    haupt->addLayout(knoepfe);

    laden();
    // Opens on the events page while that page reports maintenance mode, otherwise on the first
    // tab. The answer is asked for after laden, when the page has been filled.
    auto* ereignisse = seite<EinstellungsseiteEreignisse>();
    Tabulator->setCurrentWidget(ereignisse->wartungsmodus() ? static_cast<QWidget*>(ereignisse) : m_seiten.front());
    // wide enough for every page's tab
    resize(std::max(sizeHint().width(),
                    Tabulator->tabBar()->sizeHint().width() + 4 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin)),
           sizeHint().height());
}

QPushButton* Einstellungenform::knopf(int text, const char* name)
{
    auto* k = new QPushButton(T(text), this);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

void Einstellungenform::seiten_bauen()
{
    // Kept in a pointer of its own as well, because kennzeichnung reads the name markers from this
    // page.
    m_vervollstaendigen = new EinstellungsseiteVervollstaendigen(m_ini, m_zustand);
    m_seiten = {new EinstellungsseiteStart(m_ini, m_zustand),
                new EinstellungsseiteAllgemein(m_ini, m_zustand),
                new EinstellungsseiteVerzeichnisse(m_ini, m_zustand, m_haupt),
                new EinstellungsseiteEreignisse(m_ini, m_zustand, m_offen, m_haupt),
                new EinstellungsseiteStammbaum(m_ini, m_zustand),
                m_vervollstaendigen,
                new EinstellungsseiteAddin(m_ini, m_zustand),
                new EinstellungsseiteOnline(m_ini, m_zustand)};
    // addTab hands the pages to the tab widget, so m_seiten only refers to them and must not
    // delete them.
    for (Einstellungsseite* s : m_seiten)
        Tabulator->addTab(s, s->titel());
    // The two update check boxes always show one state.
    auto* a0 = qobject_cast<QCheckBox*>(seite<EinstellungsseiteStart>()->feld(QStringLiteral("Autoupdatecheck(0)")));
    auto* a1 = qobject_cast<QCheckBox*>(seite<EinstellungsseiteOnline>()->feld(QStringLiteral("Autoupdatecheck(1)")));
    // Connecting both directions cannot loop: setChecked does not emit clicked, so the partner box
    // changes without answering back.
    connect(a0, &QCheckBox::clicked, a1, &QCheckBox::setChecked);
    connect(a1, &QCheckBox::clicked, a0, &QCheckBox::setChecked);
}

void Einstellungenform::laden()
{
    auto& d = m_offen.kd;
    // Null when no database is open; the pages and the saving step then work without one.
    db::Database* kd = d && d->isOpen() ? d.get() : nullptr;
    for (Einstellungsseite* s : m_seiten) {
        // Fill first, then record the state: recorded earlier, it would describe the empty
        // controls. If two pages report the same field, the later page's value stays in m_geladen.
        s->fuellen(kd, nullptr);
        s->stand_merken();
        m_geladen.insert(s->geladen());
    }
}

Einstellungswerte Einstellungenform::werte() const
{
    // The pages write into one shared collection, which is then turned into plain texts by field
    // name, the form Einstellungen_sichern takes.
    Spaltenwerte werte;
    for (const Einstellungsseite* s : m_seiten)
        s->lesen(werte);
    Einstellungswerte w;
    for (const auto& [feld, wert] : werte)
        w[feld] = wert.text();
    return w;
}

Kennzeichnung Einstellungenform::kennzeichnung() const
{
    return m_vervollstaendigen->kennzeichnung();
}

// Stops at the first page that reports a change.
bool Einstellungenform::geaendert() const
{
    return std::any_of(m_seiten.begin(), m_seiten.end(), [](const Einstellungsseite* s) { return s->geaendert(); });
}

void Einstellungenform::OK_Click()
{
    // All pages are checked before one of them is corrected or applied, so a refusal on the last
    // page leaves the earlier ones as they were. The tab is switched first, because a field on a
    // hidden page cannot show the focus.
    for (Einstellungsseite* s : m_seiten)
        if (QWidget* feld = s->eingaben_pruefen()) {
            Tabulator->setCurrentWidget(s);
            feld->setFocus();
            return;
        }
    for (Einstellungsseite* s : m_seiten)
        s->eingaben_berichtigen();
    for (Einstellungsseite* s : m_seiten)
        s->uebernehmen();
    auto& d = m_offen.kd;
    // The values are collected after the corrections, so the corrected entries are the ones
    // stored. m_geladen goes along as the state to compare with.
    Einstellungen_sichern(m_ini, werte(), m_geladen, d && d->isOpen() ? d.get() : nullptr, kennzeichnung());
    if (Container* c = m_haupt) {
        c->Elemente_anzeigen();
        // Read from the ini file after saving, so the new setting counts. A missing key or a value
        // other than "0" means music on.
        const bool musik = INI::ini_lesen(m_ini, QStringLiteral("Ansicht"), QStringLiteral("Musikstart"), QStringLiteral("1")) !=
                           QLatin1String("0");
        // The menu entry may be absent; the music is switched all the same.
        if (QAction* a = c->menueeintrag(QStringLiteral("E_M"))) {
            a->setCheckable(true);
            a->setChecked(musik);
        }
        c->musikspielen(musik ? 1 : 0);
    }
    accept();
}

// QDialog also sends Escape and the window's close button through here, so those undo the trial
// changes just as Cancel does.
void Einstellungenform::reject()
{
    // Nothing is written; what was tried out goes back.
    for (Einstellungsseite* s : m_seiten)
        s->verwerfen();
    QDialog::reject();
}

void Einstellungenform::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        Fenster_aufrufen(QStringLiteral("Hilfe"));
        return;
    }
    // The other keys go on to QDialog, which handles Enter for the default button and Escape.
    QDialog::keyPressEvent(e);
}

void Einstellungen_registrieren(Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // Only the addresses are captured, so both objects must outlive the registration. Each call
    // makes a new dialog and looks up the main window at that moment, so the window need not exist
    // yet when this is registered.
    Dialog_registrieren(QStringLiteral("Einstellungenform"), [z = &zustand, o = &offen](const Fensteraufruf&) -> QDialog* {
        return new Einstellungenform(*z, *o, Container::instanz());
    });
}

}  // namespace ZIVIR1

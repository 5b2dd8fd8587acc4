/*
 * Queries an online database for the chosen persons in a three-page wizard: choosing, running,
 * results. abfragen asks for one person after another, cuts each answer into hits and collects
 * them in m_ergebnisse, which the two result lists then show. A row in the lower list holds its
 * place in m_ergebnisse, and excluding or contacting goes back to the entry through it, so the
 * vector must not be reordered or shortened while rows exist. Hits the user excludes are kept in a
 * separate database, m_ausschluss, and are left out of later runs unless the check box asks for
 * them.
 */
#include "db_internetabfrageform.h"

#include "anwenderdatenform.h"
#include "db_internetform.h"
#include "onlineauswahl.h"
#include "onlinefilterzeile.h"
#include "main/onlineclient/onlinemodul.h"

#include "main/core/container.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/core/zeitgeber.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/internet_db.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>
#include <QWizardPage>

#include <algorithm>
#include <iterator>

namespace ZIVIR1 {

using Sprachemodul::T;

namespace {

// The date of a hit written "dd.mm.yyyy", cut from the right to the length of its text.
QString treffer_datum(const QString& text)
{
    // A missing month or day counts as 1 just to get a valid QDate, and the cut takes the invented
    // part off again. "1850-03" becomes 01.03.1850, and its right 7 characters are "03.1850";
    // "1850" gives "1850". Text that makes no valid date, such as "1850-00-00", comes back
    // unchanged.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    const QStringList teile = t.split(u'-');
    const QDate d(teile.value(0).toInt(), teile.size() > 1 ? teile[1].toInt() : 1, teile.size() > 2 ? teile[2].toInt() : 1);
    if (!d.isValid())
        return t;
    return d.toString(QStringLiteral("dd.MM.yyyy")).right(int(t.size()));
}

// The part after "(*" or "(+": " date place" behind its sign, "" when blank.
QString lebensteil(const QString& vor, const QString& marke, QChar zeichen)
{
    // The date runs from behind the marker to '#', the place from there to ')'. "(*1850-03#Bonn)"
    // with '*' gives "  *03.1850 Bonn".
    const qsizetype p = vor.indexOf(marke);
    if (p < 0)
        return QString();
    const qsizetype a = p + 2;
    qsizetype raute = vor.indexOf(u'#', a);
    // Without '#' the date ends at the closing bracket or, failing that, at the end of the text,
    // and the place stays empty.
    if (raute < 0)
        raute = vor.indexOf(u')', a) < 0 ? vor.size() : vor.indexOf(u')', a);
    const QString datum = vor.mid(a, raute - a);
    qsizetype ende = vor.indexOf(u')', raute);
    if (ende < 0)
        ende = vor.size();
    const QString ort = raute < vor.size() && vor[raute] == u'#' ? vor.mid(raute + 1, ende - raute - 1) : QString();
    // With date and place both empty just the joining blank is left; then the sign is dropped as
    // well.
    const QString teil = treffer_datum(datum) + u' ' + ort.trimmed();
    if (teil.trimmed().isEmpty())
        return QString();
    return QStringLiteral("  ") + zeichen + teil;
}

// The upload window opens for the persons chosen for it, so that its transfer sends them.
void hochladen_lassen()
{
    Fenster_aufrufen(QStringLiteral("DB_Internetform"));
}

}  // namespace

// Takes one hit apart: the id runs from '{' to the end, the name is what stands before the first
// '('. "Name (*1850#Bonn)(+1900#Ulm){G}" gives the id "{G}" and the display text "Name  *1850 Bonn
// +1900 Ulm". Without '{' the id is empty and the whole piece is read as text.
Treffer Treffer_zerlegen(const QString& stueck)
{
    Treffer t;
    const qsizetype k = stueck.indexOf(u'{');
    t.guid = k < 0 ? QString() : stueck.mid(k).trimmed();
    const QString vor = k < 0 ? stueck : stueck.left(k);
    const qsizetype klammer = vor.indexOf(u'(');
    t.anzeige = vor.left(klammer < 0 ? vor.size() : klammer).trimmed() + lebensteil(vor, QStringLiteral("(*"), u'*') +
                lebensteil(vor, QStringLiteral("(+"), u'+');
    return t;
}

DB_Internetabfrageform::DB_Internetabfrageform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen,
                                               Container* hauptfenster, QWidget* parent)
    : Onlinefenster(QStringLiteral("DB_Internetabfrageform"), Saetze::Online::Wahl::Abfragen, zustand, offen, hauptfenster,
                    parent)
{
    setWindowTitle(T(9727));
    Hinweis = new QLabel(T(9721));
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    // The pages are added in the order 1, 2, 3, and the rest of the class addresses them by these
    // numbers. seiten_einrichten needs them in place, and the slider made in laufseite must exist
    // before its stored value is set below.
    QWidget* s2 = laufseite();
    QWidget* s3 = ergebnisseite();
    wizard().seiteHinzufuegen(listenseite(Hinweis));
    wizard().seiteHinzufuegen(s2);
    wizard().seiteHinzufuegen(s3);
    seiten_einrichten();

    // When the exclusion database does not open, the window still works: m_ausschluss stays empty
    // and ausgeschlossen then answers false for each hit.
    try {
        m_ausschluss = Internetdb::oeffnen();
    } catch (const db::Error& e) {
        Ui::ask(e.text + QStringLiteral("\n\n") + Internetdb::Datei(), Ui::OK, Ui::Stopp, programmzustand().titel);
    }
    // The value saved by closeEvent, 0 when there is none yet. The slider itself holds a value
    // outside 0 to 5 to its range.
    Abfragegenauigkeit->setValue(textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("DB_Internet"), QStringLiteral("Abfragegenauigkeit"), QStringLiteral("0")))));
    laden_beenden();
}

// The run: its counters, the check against excluded hits and the accuracy slider.
QWidget* DB_Internetabfrageform::laufseite()
{
    // uebertragungsseite hands back the layout through g2; the check box and the slider are added
    // to it afterwards.
    QBoxLayout* g2 = nullptr;
    QWidget* s2 = uebertragungsseite(
        9748, 4, false, [this] { abfragen(); }, g2);
    ausschlusspruefen = new QCheckBox(T(9738));
    ausschlusspruefen->setObjectName(QStringLiteral("ausschlusspruefen"));
    g2->addWidget(ausschlusspruefen);
    Abfragegenauigkeit = new QSlider(Qt::Horizontal);
    Abfragegenauigkeit->setObjectName(QStringLiteral("Abfragegenauigkeit"));
    Abfragegenauigkeit->setRange(0, 5);
    Abfragegenauigkeit->setPageStep(1);
    Abfragegenauigkeit->setTickPosition(QSlider::TicksBelow);
    auto* schieber = new QGridLayout;
    auto* genau = new QLabel(T(9735));
    genau->setBuddy(Abfragegenauigkeit);
    schieber->addWidget(genau, 0, 0, 1, 2);
    schieber->addWidget(Abfragegenauigkeit, 1, 0, 1, 2);
    schieber->addWidget(new QLabel(T(9736)), 2, 0, Qt::AlignLeft);
    schieber->addWidget(new QLabel(T(9737)), 2, 1, Qt::AlignRight);
    g2->addLayout(schieber);
    return s2;
}

// The results: the own persons with hits above, the hits of the current one below.
QWidget* DB_Internetabfrageform::ergebnisseite()
{
    auto* s3 = new QWidget;
    auto* v3 = new QVBoxLayout(s3);
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 2; ++i) {
        Ergebnisliste[i] = new QListWidget;
        Ergebnisliste[i]->setObjectName(QStringLiteral("Ergebnisliste(%1)").arg(i));
        Ergebnisliste[i]->setFont(fest);
    }
    auto* r3 = new QGroupBox;
    auto* g3 = new QVBoxLayout(r3);
    auto* kopf3 = new QHBoxLayout;
    kopf3->addWidget(new QLabel(T(9746)), 1);
    Anschreiben = new QPushButton(T(21415));
    Anschreiben->setObjectName(QStringLiteral("Anschreiben"));
    loeschen = new QPushButton(T(21416));
    loeschen->setObjectName(QStringLiteral("loeschen"));
    // Both buttons depend on the lower list: Anschreiben needs a current hit, loeschen at least
    // one checked hit.
    Anschreiben->hide();
    loeschen->hide();
    kopf3->addWidget(Anschreiben);
    kopf3->addWidget(loeschen);
    g3->addLayout(kopf3);
    g3->addWidget(Ergebnisliste[1], 1);
    v3->addWidget(Ergebnisliste[0], 1);
    v3->addWidget(r3, 2);
    connect(Ergebnisliste[0], &QListWidget::itemClicked, this, [this] {
        treffer_zeigen();
        Anschreiben->setVisible(Ergebnisliste[1]->currentItem() != nullptr);
    });
    connect(Ergebnisliste[1], &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        treffer_geklickt(it);
        Anschreiben->setVisible(Ergebnisliste[1]->currentItem() != nullptr);
    });
    // The position arrives in viewport coordinates, so it is the viewport that maps it to the
    // screen.
    Ergebnisliste[1]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ergebnisliste[1], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { listenmenue(2, Ergebnisliste[1]->viewport()->mapToGlobal(p)); });
    connect(loeschen, &QPushButton::clicked, this, [this] { ausschliessen(); });
    connect(Anschreiben, &QPushButton::clicked, this, [this] { kontakt(); });
    return s3;
}

void DB_Internetabfrageform::seiten_einrichten()
{
    wizard().setKopf(1, T(9740), T(9741));
    wizard().setKopf(2, T(9742), T(9743));
    wizard().setKopf(3, T(9744), T(9745));
    // There is nothing to show before a run, so the results page stays out of the wizard until
    // abfragen switches it on.
    wizard().setSeiteSichtbar(3, false);
    wizard().setSeiteBrauchtAuswahl(1, true);
    wizard().seite(2)->setFinalPage(true);
    // Next stays in the row, disabled, until a run has switched the results page on.
    wizard().setOption(QWizard::HaveNextButtonOnLastPage, true);
    abbrechen_anbieten(false);
    connect(&wizard(), &Ui::Assistent::seiteGezeigt, this, &DB_Internetabfrageform::seite_gezeigt);
    // The lists are filled on the way forward from the run page, so each visit shows the hits of
    // the latest run. Going forward from the first page empties the old answer.
    connect(&wizard(), &Ui::Assistent::vorSeitenwechsel, this, [this](int alt, int neu) {
        if (alt == 1 && neu == 2) {
            antwort_leeren();
        } else if (alt == 2 && neu == 3) {
            ergebnisse_zeigen();
        }
    });
    // The finish button serves as the start button here: it begins a run and does not close the
    // wizard.
    connect(&wizard(), &Ui::Assistent::fertigGeklickt, this, [this] {
        if (start_erlaubt())
            abfragen();
    });
}

DB_Internetabfrageform::~DB_Internetabfrageform() = default;

QString DB_Internetabfrageform::untere_Abfrage() const
{
    return Onlineauswahl::zum_abfragen().sql;
}

void DB_Internetabfrageform::erste_Aktivierung()
{
    if (!eigene_pruefen())
        return;
    // The persons are marked for upload before the upload window opens, so that it finds them when
    // it starts.
    auto& o = offen();
    if (o.offen() && Onlineauswahl::nie_gesendete(*o.kd) &&
        Ui::ask(T(9755), Ui::JaNein, Ui::Warnung, programmzustand().titel) == Ui::ErgJa) {
        Onlineauswahl::nie_gesendete_hochladen(*o.kd);
        hochladen_lassen();
    }
}

Onlinefenster::Anwender DB_Internetabfrageform::registerdaten_ermitteln()
{
    QString name;
    // Any answer other than a name or a cancel leaves the Next button as it was.
    const Anwender a = anwender_erfragen(name);
    if (a == Anwender::Name)
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, !gesperrt());
    else if (a == Anwender::Abbruch)
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, false);
    return a;
}

// A click in list 1 takes the person out of the selection. A click in the other list puts the
// person in, but just when it has been sent before: a send date of 0 means never, and then an
// upload is offered in place of the query.
void DB_Internetabfrageform::person_gewaehlt(int liste, qint64 person)
{
    auto& o = offen();
    if (!o.offen())
        return;
    if (liste == 1) {
        auswahl_setzen(person, false);
        return;
    }
    if (Onlineauswahl::gesendet_am(*o.kd, person) == 0) {
        if (Ui::ask(T(4070), Ui::JaNein, Ui::Warnung, programmzustand().titel, 2) == Ui::ErgJa) {
            Onlineauswahl::hochladen(*o.kd, person);
            hochladen_lassen();
        }
        return;
    }
    auswahl_setzen(person, true);
}

void DB_Internetabfrageform::seite_gezeigt(int seite)
{
    // Hidden first for whichever page comes, then shown again on page 2, the one page where a run
    // can be started.
    wizard().setKnopfSichtbar(Ui::Assistent::Fertig, false);
    if (seite == 1) {
        listen_auffrischen();
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, !gesperrt() && !Onlinemodul::Anwendername_lesen().isEmpty());
    } else if (seite == 2) {
        wizard().setKnopftext(Ui::Assistent::Fertig, T(9723));
        wizard().setKnopfSichtbar(Ui::Assistent::Fertig, true);
        auto& o = offen();
        // o.kd may be used just while a database is open; otherwise the count shown is 0.
        zu_uebertragen(9747, o.offen() ? Onlineauswahl::abzufragen_zahl(*o.kd) : 0);
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, !m_ergebnisse.empty());
    } else if (seite == 3) {
        wizard().setKnopfAktiv(Ui::Assistent::Fertig, false);
    }
}

// An error while looking up counts as not excluded: the hit is shown rather than lost without a
// word.
bool DB_Internetabfrageform::ausgeschlossen(const QString& guid) const
{
    try {
        return m_ausschluss && Internetdb::enthaelt(*m_ausschluss, guid);
    } catch (const db::Error&) {
        return false;
    }
}

// Runs the query for all chosen persons in one go. The loop handles events in between, so clicks
// can arrive in the middle of it; m_laeuft keeps a second run from starting inside the first and
// must be cleared on each way out once the run has begun.
void DB_Internetabfrageform::abfragen()
{
    if (!lauf_anfangen(m_laeuft, true))
        return;
    if (programmzustand().programmende) {
        m_laeuft = false;
        return;
    }
    // Counters and hits belong to one run; a repeated run does not add to the last one.
    std::fill(std::begin(zaehler), std::end(zaehler), 0);
    m_ergebnisse.clear();
    const std::vector<Onlineauswahl::Person> personen = lauf_beginnen(Onlineauswahl::abzufragen);
    static const QRegularExpression trenner(QStringLiteral("<BR>"), QRegularExpression::CaseInsensitiveOption);
    bool ende = false;
    for (size_t i = 0; i < personen.size() && !ende; ++i) {
        const Onlineauswahl::Person& p = personen[i];
        person_zeigen(i, p.listname);
        // The result number picks the counter and its label alike: 1 counts in zaehler[1] under
        // text 9771. Slot 3 with text 9773 is also where excluded hits are counted below.
        const int r = Onlinemodul::Person_abfragen(p.person, Abfragegenauigkeit->value(), false);
        ++zaehler[r];
        resultat_zeigen(r, T(9770 + r) + u' ' + QString::number(zaehler[r]));
        antwort_zeigen();
        for (const QString& zeile : Onlinemodul::Zeilen_lesen(Onlinemodul::Antwortdatei())) {
            // The marker or an empty line ends this person's answer; the run goes on with the next
            // person.
            if (zeile == QLatin1String("NICHTS GEFUNDEN") || zeile.isEmpty())
                break;
            // No further query can succeed for an unregistered user, so ende stops the loop over
            // the persons too, and the upload window is opened.
            if (zeile == QLatin1String("BENUTZER NICHT ANGEMELDET")) {
                Ui::ask(T(9739), Ui::OK, Ui::Warnung, programmzustand().titel);
                Fenster_aufrufen(QStringLiteral("DB_Internetform"));
                ende = true;
                break;
            }
            // One line can hold several hits: "A<BR>B<BR>" splits into "A", "B" and an empty
            // piece, which is skipped.
            for (const QString& stueck : zeile.split(trenner)) {
                if (stueck.trimmed().isEmpty())
                    continue;
                const Treffer t = Treffer_zerlegen(stueck);
                // An excluded hit is counted and left out, unless the check box is set; then it is
                // listed like the others.
                if (ausgeschlossen(t.guid) && !ausschlusspruefen->isChecked()) {
                    ++zaehler[3];
                    resultat_zeigen(3, T(9773) + u' ' + QString::number(zaehler[3]));
                    continue;
                }
                // Hits are appended person by person, so those of one person stand together.
                // ergebnisse_zeigen relies on this.
                m_ergebnisse.push_back({p.person, p.listname, t.anzeige, t.guid, p.guid});
            }
        }
        // A click on Cancel is delivered here, so the check below can see it before the next
        // person is asked for.
        QApplication::processEvents();
        // Cancelled, or the main program has begun to end (its transfer is broken off).
        if (lauf_abgebrochen())
            break;
    }
    lauf_beenden();
    wizard().setSeiteSichtbar(3, true);
    // The wizard offers Next now that the results page is there.
    if (QWizardPage* seite = wizard().currentPage())
        emit seite->completeChanged();
    m_laeuft = false;
    if (ende) {
        start_erlauben(true);
        return;
    }
    // This must come after completeChanged, on which the wizard works out its buttons anew and
    // would override the state set here.
    if (!m_ergebnisse.empty()) {
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, true);
        start_erlauben(true);
    } else {
        wizard().setKnopfAktiv(Ui::Assistent::Weiter, false);
        Ui::ask(T(9754), Ui::OK, Ui::Information, programmzustand().titel);
    }
    if (auto* c = hauptfenster())
        c->statusbaranzeige(0, 0, 0, 0, 0, QString());
}

void DB_Internetabfrageform::ergebnisse_zeigen()
{
    Ergebnisliste[0]->clear();
    Ergebnisliste[1]->clear();
    // Comparing with the previous entry is enough to list each person once, as equal persons are
    // neighbours: 5, 5, 8 gives two rows. -1 stands for no person yet.
    qint64 vorher = -1;
    for (const Ergebniszeile& z : m_ergebnisse) {
        if (z.person == vorher)
            continue;
        vorher = z.person;
        auto* it = new QListWidgetItem(z.listname, Ergebnisliste[0]);
        it->setData(Qt::UserRole, z.person);
    }
    if (Ergebnisliste[0]->count() > 0) {
        // Setting the row from code sends no itemClicked, so the lower list has to be filled by a
        // direct call.
        Ergebnisliste[0]->setCurrentRow(0);
        treffer_zeigen();
    }
}

// Fills the lower list with the hits of the current person and hides both buttons, since the old
// rows they referred to are gone.
void DB_Internetabfrageform::treffer_zeigen()
{
    Ergebnisliste[1]->clear();
    Anschreiben->hide();
    loeschen->hide();
    QListWidgetItem* eigene = Ergebnisliste[0]->currentItem();
    if (!eigene)
        return;
    const qint64 person = eigene->data(Qt::UserRole).toLongLong();
    for (size_t i = 0; i < m_ergebnisse.size(); ++i) {
        if (m_ergebnisse[i].person != person)
            continue;
        auto* it = new QListWidgetItem(m_ergebnisse[i].anzeige, Ergebnisliste[1]);
        // The place in m_ergebnisse counted from 1, not the row in this list. An item without data
        // reads as 0, which the range checks in the other methods turn away; they subtract 1
        // before the access.
        it->setData(Qt::UserRole, int(i + 1));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A check mark means the hit is in the exclusion database, so excluded hits listed at the
        // user's wish can be recognised and released.
        it->setCheckState(ausgeschlossen(m_ergebnisse[i].guid) ? Qt::Checked : Qt::Unchecked);
    }
}

// The two directions differ: taking a check mark off removes a stored exclusion at once, while
// setting one just brings up the button, and the entry is written by ausschliessen.
void DB_Internetabfrageform::treffer_geklickt(QListWidgetItem* it)
{
    loeschen->hide();
    if (it) {
        const int zeile = it->data(Qt::UserRole).toInt();
        if (zeile >= 1 && zeile <= int(m_ergebnisse.size()) && it->checkState() == Qt::Unchecked) {
            const QString& guid = m_ergebnisse[size_t(zeile - 1)].guid;
            if (m_ausschluss && ausgeschlossen(guid)) {
                try {
                    Internetdb::entfernen(*m_ausschluss, guid);
                } catch (const db::Error& e) {
                    Ui::ask(e.text, Ui::OK, Ui::Stopp, programmzustand().titel);
                }
            }
        }
    }
    // Looks at the whole list, not just the clicked row, because one checked hit anywhere is
    // enough to keep the button.
    for (int i = 0; i < Ergebnisliste[1]->count(); ++i)
        if (Ergebnisliste[1]->item(i)->checkState() == Qt::Checked)
            loeschen->show();
}

// Check marks set from code send no click, so treffer_geklickt is called for each row. Unmarking
// therefore also removes the stored exclusions of the hits shown.
void DB_Internetabfrageform::Treffer_markieren(bool an)
{
    for (int i = 0; i < Ergebnisliste[1]->count(); ++i) {
        QListWidgetItem* it = Ergebnisliste[1]->item(i);
        it->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        treffer_geklickt(it);
    }
}

void DB_Internetabfrageform::ausschliessen()
{
    // From the bottom up, because taking a row out moves the rows below it: going down, the row
    // after a removed one would be skipped.
    for (int i = Ergebnisliste[1]->count() - 1; i >= 0; --i) {
        QListWidgetItem* it = Ergebnisliste[1]->item(i);
        if (it->checkState() != Qt::Checked)
            continue;
        const int zeile = it->data(Qt::UserRole).toInt();
        if (m_ausschluss && zeile >= 1 && zeile <= int(m_ergebnisse.size())) {
            try {
                Internetdb::hinzufuegen(*m_ausschluss, m_ergebnisse[size_t(zeile - 1)].guid);
            } catch (const db::Error& e) {
                // Rows handled before the error are already gone; this one and the rest stay
                // checked, and the button remains for another try.
                Ui::ask(e.text, Ui::OK, Ui::Stopp, programmzustand().titel);
                return;
            }
        }
        // takeItem hands over ownership, hence the delete. m_ergebnisse keeps its entry, because
        // the other rows hold places in it, so the hit comes back when the person is clicked
        // again.
        delete Ergebnisliste[1]->takeItem(i);
    }
    loeschen->hide();
}

// Asks for contact about the current hit, naming both sides by id: the hit's guid and the guid of
// the own person it was found for. Nothing is sent before the user confirms, and the text that
// comes back is shown as it is.
void DB_Internetabfrageform::kontakt()
{
    QListWidgetItem* it = Ergebnisliste[1]->currentItem();
    if (!it)
        return;
    const int zeile = it->data(Qt::UserRole).toInt();
    if (zeile < 1 || zeile > int(m_ergebnisse.size()))
        return;
    if (Ui::ask(T(9753), Ui::OKAbbrechen, Ui::Fragezeichen, programmzustand().titel, 2) != Ui::ErgOK)
        return;
    const Ergebniszeile& z = m_ergebnisse[size_t(zeile - 1)];
    Ui::ask(Onlinemodul::Kontakt_anfragen(z.guid, z.eigene_guid), Ui::OK, Ui::Information, programmzustand().titel);
}

void DB_Internetabfrageform::closeEvent(QCloseEvent* e)
{
    // A transfer may still be running when the window closes; it is broken off before the settings
    // are saved and the base class takes over.
    Onlinemodul::uebertragung().abbrechen();
    QApplication::processEvents();
    INI::schreiben(QStringLiteral("DB_Internet"), QStringLiteral("Abfragegenauigkeit"),
                   QString::number(Abfragegenauigkeit->value()));
    Navigation_speichern(offen(), windowTitle(), name(), 0, 0, 0);
    Onlinefenster::closeEvent(e);
}

// ---- Registration ------------------------------------------------------------------------------------------

void Onlinefenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The functions run later, whenever a window is asked for, and hold just pointers: zustand and
    // offen must outlive the registration. The main window is looked up at that moment, not now.
    Fenster_registrieren(QStringLiteral("DB_Internetform"), [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* {
        return new DB_Internetform(*z, *o, Container::instanz());
    });
    Fenster_registrieren(QStringLiteral("DB_Internetabfrageform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* {
                             return new DB_Internetabfrageform(*z, *o, Container::instanz());
                         });
    // The dialog is made without a parent, so whoever calls this function has to see to its
    // deletion.
    Dialog_registrieren(QStringLiteral("Anwenderdatenform"),
                        [](const Fensteraufruf&) -> QDialog* { return new Anwenderdatenform; });
}

}  // namespace ZIVIR1

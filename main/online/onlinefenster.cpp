/*
 * Provides the common frame of the online wizards: the embedded wizard, the filter row with an
 * upper and a lower person list, the transfer page and the steps of a run. A derived window builds
 * its pages from the helpers here, then calls laden_beenden at the end of its constructor; the
 * first showing asks for the user's data. Each change of a choice goes to the database and both
 * lists are reloaded from there, so the lists hold no state of their own. A run is bracketed by
 * lauf_anfangen, lauf_beginnen and lauf_beenden, with the Start button's "Tag" property as the
 * cancel mark.
 */
#include "onlinefenster.h"
#include "antwortanzeige.h"
#include "anwenderdatenform.h"

#include "onlineauswahl.h"
#include "onlinefilterzeile.h"
#include "main/onlineclient/onlinemodul.h"

#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/helpfiles.h"
#include "base/programm.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ZIVIR1 {

using Sprachemodul::T;

// ---- The shared window --------------------------------------------------------------------------------------

Onlinefenster::Onlinefenster(const QString& name, Saetze::Online::Wahl wahl, const Programm::Zustand& zustand,
                             Datenbankmodul::Offen& offen, Container* hauptfenster, QWidget* parent)
    : Datensatzfenster(name, parent), m_wahl(wahl), m_zustand(zustand), m_offen(offen), m_haupt(hauptfenster)
{
    Wizard = Eingelegter_Assistent(this, 9723);
    Wizard->setKnopftext(Ui::Assistent::Hilfe, T(391));
    Wizard->setOption(QWizard::HaveHelpButton, true);
    Wizard->setOption(QWizard::HaveFinishButtonOnEarlyPages, false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);
    // Filter row and lists are created here and only placed later by listenseite, so they can be
    // filled independently of the page order.
    Filterzeile = new Onlinefilterzeile(m_zustand);
    Filterzeile->setObjectName(QStringLiteral("Filterzeile"));
    for (int i = 0; i < 2; ++i) {
        Personenliste[i] = new QListWidget;
        Personenliste[i]->setObjectName(QStringLiteral("Personenliste(%1)").arg(i));
        // The list names are laid out in columns.
        Personenliste[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // The list number tells the derived window the direction of the choice: 0 is the upper
        // list of persons not chosen, 1 the lower list of chosen ones.
        connect(Personenliste[i], &QListWidget::itemDoubleClicked, this,
                [this, i](QListWidgetItem* it) { person_gewaehlt(i, it->data(Qt::UserRole).toLongLong()); });
        Personenliste[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(Personenliste[i], &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint& p) { listenmenue(i, Personenliste[i]->viewport()->mapToGlobal(p)); });
    }
    connect(Filterzeile, &Onlinefilterzeile::filtern, this, [this] { filtern(); });
    connect(Filterzeile, &Onlinefilterzeile::reset, this, [this] { Filter_Reset(); });
    // The unfiltered query stands until a filter replaces it; each refresh uses whatever is stored
    // here.
    m_obere = Onlineauswahl::nicht_gewaehlt(m_wahl);
    // Cancel during a run ends it after the current person.
    connect(Wizard, &Ui::Assistent::abbrechenGeklickt, this,
            [this] { Startdatenuebertragung->setProperty("Tag", QStringLiteral("ABBRUCH")); });
    connect(Wizard, &Ui::Assistent::hilfeGeklickt, this, [] { Fenster_aufrufen(QStringLiteral("Hilfe")); });
    // Finish and cancel end the wizard as a dialog; inside the window it stays.
    connect(Wizard, &QDialog::finished, Wizard, [w = Wizard] { w->show(); });
}

// Places the one filter row and the two lists, which can sit on a single page only. The optional
// label goes between the lists.
QWidget* Onlinefenster::listenseite(QLabel* zwischen)
{
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    v->addWidget(Filterzeile);
    v->addWidget(Personenliste[0], 1);
    if (zwischen)
        v->addWidget(zwischen);
    v->addWidget(Personenliste[1], 1);
    return s;
}

// Builds the transfer page and stores its widgets in the members that the run steps use without
// checking, so it must be called before any of them. The frame's layout is handed back in zusatz,
// so that a window can add its own controls under the result labels.
QWidget* Onlinefenster::uebertragungsseite(int starttext, int resultate, bool antwortseite, std::function<void()> starten,
                                           QBoxLayout*& zusatz)
{
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    auto* rahmen = new QGroupBox;
    auto* g = new QVBoxLayout(rahmen);
    Startdatenuebertragung = new QPushButton(T(starttext));
    Startdatenuebertragung->setObjectName(QStringLiteral("Startdatenuebertragung"));
    // The window's own run function; it is expected to begin with lauf_anfangen, which turns away
    // a second start.
    connect(Startdatenuebertragung, &QPushButton::clicked, this, std::move(starten));
    Fortschritt = new QProgressBar;
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setTextVisible(false);
    Personlabel = new QLabel;
    Personlabel->setObjectName(QStringLiteral("Personlabel"));
    g->addWidget(Startdatenuebertragung, 0, Qt::AlignLeft);
    g->addWidget(Fortschritt);
    g->addWidget(Personlabel);
    auto* h = new QHBoxLayout;
    for (int i = 0; i < resultate; ++i) {
        Resultat.push_back(new QLabel);
        Resultat.back()->setObjectName(QStringLiteral("Resultat(%1)").arg(i));
        h->addWidget(Resultat.back());
    }
    g->addLayout(h);
    zusatz = g;
    rahmen->setMinimumWidth(rahmen->fontMetrics().horizontalAdvance(u'x') * 60);
    // Created even when it stays hidden, so showing or clearing the answer needs no special case.
    Browser = new Antwortanzeige;
    Browser->setObjectName(QStringLiteral("Browser"));
    auto* mitte = new QHBoxLayout;
    mitte->addStretch();
    mitte->addWidget(rahmen);
    mitte->addStretch();
    v->addLayout(mitte);
    v->addWidget(Browser, 1);
    // Takes the room while the answer view is hidden.
    v->addStretch();
    Browser->setVisible(antwortseite);
    return s;
}

void Onlinefenster::zu_uebertragen(int text, qint64 anzahl)
{
    // With a count of 0 the number is still shown, but neither Start nor Finish can be used.
    Personlabel->setText(T(text) + QString::number(anzahl));
    start_erlauben(anzahl > 0);
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, anzahl > 0);
}

void Onlinefenster::start_erlauben(bool an)
{
    Startdatenuebertragung->setEnabled(an);
}

bool Onlinefenster::start_erlaubt() const
{
    return Startdatenuebertragung->isEnabled();
}

// Prepares the display and fetches the persons once, up front. Persons marked during the run
// therefore do not change the list being worked through.
std::vector<Onlineauswahl::Person>
Onlinefenster::lauf_beginnen(const std::function<std::vector<Onlineauswahl::Person>(db::Database&)>& personen)
{
    abbrechen_anbieten(true);
    for (QLabel* r : Resultat)
        r->clear();
    std::vector<Onlineauswahl::Person> p;
    try {
        if (m_offen.offen())
            p = personen(*m_offen.kd);
    } catch (const db::Error& e) {
        // After a database error the run goes on with an empty list, so the caller still reaches
        // its normal end and releases the running flag.
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
    }
    // A range from 0 to 0 would turn the bar into Qt's endless busy display, so the upper end is
    // at least 1.
    Fortschritt->setRange(0, std::max<int>(1, int(p.size())));
    return p;
}

void Onlinefenster::person_zeigen(size_t i, const QString& listname)
{
    // The index counts from 0 and the bar from 1: the first of four persons shows 1 of 4, the last
    // one the full bar.
    Fortschritt->setValue(int(i + 1));
    Personlabel->setText(listname);
    // Painted at once, because the event loop gets its next turn only after the person has been
    // handled.
    Personlabel->repaint();
}

void Onlinefenster::resultat_zeigen(int r, const QString& text)
{
    // A result without a label of its own is ignored here.
    if (r >= 0 && r < int(Resultat.size()))
        Resultat[size_t(r)]->setText(text);
}

void Onlinefenster::antwort_zeigen()
{
    Browser->Datei_zeigen(Onlinemodul::Antwortdatei());
}

bool Onlinefenster::lauf_abgebrochen() const
{
    // Two things end a run early: the mark set by Cancel and the end of the main program. The mark
    // stays until lauf_beenden clears it.
    return Startdatenuebertragung->property("Tag").toString() == QLatin1String("ABBRUCH") || m_zustand.programmende;
}

void Onlinefenster::lauf_beenden()
{
    // A mark left standing would stop the next run after its first person.
    Startdatenuebertragung->setProperty("Tag", QString());
    abbrechen_anbieten(false);
}

// Returns the transfer page to its state before a run. The answer file is overwritten with a blank
// line and then shown, so the view does not keep the last server answer.
void Onlinefenster::antwort_leeren()
{
    for (QLabel* r : Resultat)
        r->clear();
    QFile f(Onlinemodul::Antwortdatei());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(" \r\n");
    f.close();
    Browser->Datei_zeigen(Onlinemodul::Antwortdatei());
    Fortschritt->setValue(Fortschritt->minimum());
    Personlabel->clear();
}

void Onlinefenster::abbrechen_anbieten(bool an)
{
    // The option removes the button altogether, hence the negation; enabling it as well matters
    // once it is back.
    Wizard->setOption(QWizard::NoCancelButton, !an);
    Wizard->setKnopfAktiv(Ui::Assistent::Abbrechen, an);
}

void Onlinefenster::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    // Shown maximised inside the main window.
    if (auto* r = qobject_cast<QMdiSubWindow*>(parentWidget()); r && !r->isMaximized())
        QTimer::singleShot(0, r, [r] { r->showMaximized(); });
    if (!m_aktiviert) {
        // Set before asking, because the dialogs run their own event loop and another show event
        // could arrive and ask a second time.
        m_aktiviert = true;
        // Without the user's data the window cannot go on.
        if (registerdaten_ermitteln() == Anwender::Abbruch)
            schliessen();
        else
            erste_Aktivierung();
    }
}

// Belongs at the end of the derived constructor: the refresh inside calls the virtual
// untere_Abfrage, which the base constructor could not reach in the derived class.
void Onlinefenster::laden_beenden()
{
    if (auto* c = m_haupt)
        c->statusbaranzeige(0, 0, 0, 0, 0, QString());
    Filter_Reset();
    Wizard->setAktuelleSeite(1);
}

// Fetches a small file as a test of the connection; the file being there afterwards decides.
bool Onlinefenster::verbindung_pruefen()
{
    const QString check = Onlinemodul::Downloaddatei(QStringLiteral("check.txt"));
    Onlinemodul::Datei_herunterladen(QStringLiteral("check.txt"), check);
    if (QFileInfo(check).isFile())
        return true;
    Ui::ask(T(9763), Ui::OK, Ui::Information, m_zustand.titel);
    // The caller may have switched the button off just before, and the user needs it to try again.
    Startdatenuebertragung->setEnabled(true);
    return false;
}

bool Onlinefenster::lauf_anfangen(bool& laeuft, bool start_aus)
{
    // Nothing starts during a run, under the lock or without an open database. These cases return
    // silently.
    if (laeuft || gesperrt() || !m_offen.offen())
        return false;
    // Set before the connection test, whose message box processes events and would otherwise let a
    // second start through. On success the flag stays set and the caller has to clear it.
    laeuft = true;
    if (start_aus)
        start_erlauben(false);
    if (!verbindung_pruefen()) {
        laeuft = false;
        return false;
    }
    return true;
}

QLineEdit* Onlinefenster::Presse() const
{
    return Filterzeile->suchfeld();
}

void Onlinefenster::filtern()
{
    Benutzer::Beschaeftigt sanduhr;
    // A disabled window takes no clicks while the lists are rebuilt, and its handlers use the same
    // state to skip storing settings.
    setEnabled(false);
    // Only the upper list is filtered. The condition for persons not chosen goes into the filter
    // query, so chosen persons cannot turn up in both lists.
    m_obere = Onlinefilter_abfrage(Filterzeile->filter(), Onlineauswahl::nicht_gewaehlt_bedingung(m_wahl));
    listen_auffrischen();
    setEnabled(true);
}

void Onlinefenster::Filter_Reset()
{
    Benutzer::Beschaeftigt sanduhr;
    setEnabled(false);
    // The row is emptied together with the query, so the fields never show a filter that the list
    // does not use.
    Filterzeile->zuruecksetzen();
    m_obere = Onlineauswahl::nicht_gewaehlt(m_wahl);
    listen_auffrischen();
    setEnabled(true);
}

void Onlinefenster::listen_laden(QListWidget* l, const Abfrage& a, const QString& listname)
{
    // Emptied before the database check, so a closed database leaves an empty list instead of old
    // entries.
    l->clear();
    auto& o = m_offen;
    if (!o.offen())
        return;
    QListWidgetItem* ziel = nullptr;
    try {
        // The list shows names as the user sees them, without the call-name markers.
        Saetze::Personen::Listenzeilen zeilen(*o.kd);
        intern::Schritte(*o.kd, a, [&](db::Statement& st) {
            // The comparison uses the stored name from the query, since the displayed line is
            // formatted differently.
            const QString gespeichert = st.value(1).text();
            auto* it = new QListWidgetItem(zeilen.zeile(st.value(0).toInt()), l);
            it->setData(Qt::UserRole, st.value(0).toInt());
            // Finds the first entry at or after the given name, relying on the query's order by
            // list name. After "Meier" has moved to the other list, "Maier" is passed over and
            // "Meyer" becomes current, so the user stays at the same place.
            if (!ziel && !listname.isEmpty() && gespeichert.compare(listname, Qt::CaseInsensitive) >= 0)
                ziel = it;
        });
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
    }
    // Without a name, or with one behind the last entry, the first row becomes current.
    if (ziel)
        l->setCurrentItem(ziel);
    else if (l->count() > 0)
        l->setCurrentRow(0);
}

void Onlinefenster::listen_auffrischen(const QString& listname)
{
    // Both lists get the same name: the one the person moved to selects it, the other one its
    // successor.
    listen_laden(Personenliste[0], m_obere, listname);
    listen_laden(Personenliste[1], Abfrage{untere_Abfrage(), {}}, listname);
    auswahl_pruefen();
}

bool Onlinefenster::personen_gewaehlt() const
{
    auto& o = m_offen;
    return o.offen() && Onlineauswahl::eine_gewaehlt(*o.kd, m_wahl);
}

void Onlinefenster::auswahl_pruefen()
{
    // The wizard needs to know whether anyone is chosen, for pages that demand a choice. This may
    // switch Next on again, so the lock is applied after it.
    Wizard->setAuswahl(personen_gewaehlt());
    // The lock of a foreign database stays.
    if (m_gesperrt)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, false);
}

QList<qint64> Onlinefenster::listensaetze(int liste) const
{
    QList<qint64> r;
    for (int i = 0; i < Personenliste[liste]->count(); ++i)
        r << Personenliste[liste]->item(i)->data(Qt::UserRole).toLongLong();
    return r;
}

void Onlinefenster::auswahl_setzen(qint64 person, bool an)
{
    auto& o = m_offen;
    if (!o.offen())
        return;
    // The name returned by the marking call positions both lists after the reload.
    listen_auffrischen(Onlineauswahl::waehlen(*o.kd, m_wahl, person, an));
}

unsigned Onlinefenster::faehigkeiten() const
{
    return Datensatzfenster::faehigkeiten() | F_FilterReset | F_Onlinelisten;
}

QString Onlinefenster::Personenliste_abfrage(std::vector<db::Value>& werte) const
{
    // The bound values must go out with the statement, since a filtered query refers to them.
    werte = m_obere.werte;
    return m_obere.sql;
}

void Onlinefenster::listenmenue(int liste, const QPoint& pos)
{
    Container* c = m_haupt;
    if (!c || !c->menueleiste())
        return;
    Ui::Menueleiste& m = *c->menueleiste();
    if (name() == QLatin1String("DB_Internetform")) {
        // The menu entry carries the number of the list it was opened on, because the menu's
        // handler has no other link to it.
        if (QAction* a = m.item(QStringLiteral("R_Menu_Internetform_Daten")))
            a->setData(QString::number(liste));
        m.kontextmenueZeigen(QStringLiteral("R_Menu_Internetform"), pos);
        return;
    }
    if (QAction* a = m.item(QStringLiteral("R_Menu_Internetabfrageform")))
        a->setData(liste == 2 ? QStringLiteral("1E") : QString::number(liste) + QLatin1Char('D'));
    // "Alle" shows for lists 0 and 2, "Keine" for 1 and 2: an upper list can only be chosen from,
    // a lower one only cleared, and the hit list allows both.
    m.setSichtbar(QStringLiteral("R_Menu_Internetabfrageform_Daten_Alle"), liste != 1);
    m.setSichtbar(QStringLiteral("R_Menu_Internetabfrageform_Daten_Keine"), liste != 0);
    m.kontextmenueZeigen(QStringLiteral("R_Menu_Internetabfrageform"), pos);
}

void Onlinefenster::schliessen()
{
    // Closing waits for the event loop, because the request comes from within the show event. The
    // window is unloaded only if the container still holds this very one under the name.
    QTimer::singleShot(0, this, [this] {
        close();
        if (Container* c = m_haupt; c && c->fenster(name()) == this)
            c->fensterEntladen(this);
    });
}

void Onlinefenster::sperren(bool an)
{
    // The flag outlasts the buttons: later steps that would enable Next, as well as the start of a
    // run, check it again.
    m_gesperrt = an;
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, !an);
    Wizard->setKnopfAktiv(Ui::Assistent::Zurueck, !an);
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, !an);
}

bool Onlinefenster::eigene_pruefen()
{
    if (Onlinemodul::eigene_Datenbank()) {
        return true;
    }
    Ui::ask(T(9712) + QStringLiteral("\n\n") + T(9713) + QStringLiteral("\n\n") + T(9714), Ui::OK, Ui::Stopp, m_zustand.titel);
    // The window stays open for reading, but moving between pages and starting a run are blocked.
    sperren(true);
    return false;
}

Onlinefenster::Anwender Onlinefenster::anwender_erfragen(QString& name)
{
    // Repeats until there is a result. "Registrieren" opens the form and reads the name again: a
    // name found ends with Name, none with Gefragt. Help leads back to the same question, and any
    // other answer ends with Abbruch.
    for (;;) {
        name = Onlinemodul::Anwendername_lesen();
        if (!name.isEmpty())
            return Anwender::Name;
        // The form is offered once per window. After that a missing name is reported without
        // asking again, so the user is not caught in a loop of questions.
        if (m_gefragt)
            return Anwender::Gefragt;
        const int k = Ui::ask3(QStringLiteral("Online Datenbank"), T(7360),
                               {QStringLiteral("Registrieren"), QStringLiteral("Abbruch"), QStringLiteral("Hilfe")}, 1);
        if (k == 1) {
            Modal_zeigen({QStringLiteral("Anwenderdatenform")});
            m_gefragt = true;
        } else if (k == 3) {
            Helpfiles::HTML_Hilfe(Programm::pfad(T(3)), QStringLiteral("DB_Internet_Funktionsablauf.htm"));
        } else {
            return Anwender::Abbruch;
        }
    }
}

}  // namespace ZIVIR1

/*
 * Runs the window for one person at a time: a filtered list, the person's pages and a bar of
 * relatives, tied together by the record number from satzTag. The base class drives the cycle; the
 * overrides here supply the list query, refresh bar, pages and menus after a load, check and write
 * the inputs on a save, and clean up when a person is deleted or left. State carries over between
 * these steps: m_bericht from the check to the work after the save, m_neu from creation to
 * leaving, m_filterAktiv into the list query.
 */
#include "datenblattform.h"

#include "datenblatt.h"
#include "datenblattbaumseite.h"
#include "datenblattfilter.h"
#include "datenblattpersonenseite.h"
#include "datenblattsonstiges.h"
#include "genealogy/listenname.h"
#include "namenwoerter.h"
#include "personenfilter.h"
#include "personendienste.h"
#include "personenform.h"
#include "verwandte.h"

#include "main/charts/galeriesatz.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/hauptrahmen.h"
#include "main/core/navigation.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/core/verknuepfungsfeld.h"
#include "main/core/verknuepfungsseite.h"
#include "main/core/verwandtenleiste.h"
#include "main/reference/ereignisse.h"
#include "main/reference/kurzeingabeform.h"
#include "genealogy/geburtsjahr.h"
#include "genealogy/tafeltext.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/melder.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/textzahl.h"
#include "ui/outlookbar.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace ZIVIR1 {

namespace DM = Datenbankmodul;

namespace {

using Sprachemodul::T;

using Datenbankmodul::kd;

// The entry "Lebenslauf" of a toolbar button's drop-down (nothing when it has none).
void eintrag_aktiv(QToolButton* b, bool an)
{
    // The entry is found by its data, not its caption, so the language of the menu does not
    // matter.
    if (b && b->menu())
        for (QAction* a : b->menu()->actions())
            if (a->data().toString() == QLatin1String("Lebenslauf"))
                a->setEnabled(an);
}

}  // namespace

// The order of the steps counts. The event kinds are loaded before personenseite passes them to
// its page; if that load fails they stay empty and the window still opens. The order in which the
// pages are added gives the numbers tested elsewhere: 1 person, 2 tree, 3 details, 4 links, with
// the list on page 0.
Datenblattform::Datenblattform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
    : Satzfenster(
          zustand, offen, QStringLiteral("Datenblattform"),
          Tabelle{QStringLiteral("Daten"), Saetze::Personen::listenspalte(), QStringLiteral("Datenblattsatz"), true, T(3402)})
{
    setWindowTitle(Fenstertitel(name()));
    // Each opening of the window sets this entry back to 0, whatever stood there before.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"),
                       QStringLiteral("0"));
    if (offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*offen.ereignisDb, zustand.sprache);
        } catch (const db::Error&) {
        }
    }
    // The list name is a text in fixed columns.
    Datenliste()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Presse()->setToolTip(T(20415));
    filterleiste();
    kopfleiste();
    seite_hinzufuegen(personenseite(), T(4102));
    seite_hinzufuegen(baumseite(), T(5301));
    seite_hinzufuegen(sonstigeseite(), T(8063));
    seite_hinzufuegen(verknuepfungsseite(), T(8064));
    verwandtenleiste();
}

void Datenblattform::kopfleiste()
{
    // The jump buttons right of the title, the relationship button beside them.
    QHBoxLayout* kopf = nullptr;
    // The title's row is found by looking for the layout that holds the title. If none does, kopf
    // stays null and the buttons are made without being placed, so the code that uses them later
    // still finds them.
    for (QHBoxLayout* l : findChildren<QHBoxLayout*>())
        if (l->indexOf(Satzpanel()) >= 0)
            kopf = l;
    // Plain text keeps a name with angle brackets from being taken for markup.
    Satzpanel()->setTextFormat(Qt::PlainText);
    QFont titel = Satzpanel()->font();
    titel.setBold(true);
    Satzpanel()->setFont(titel);
    const char* bilder[3] = {"Baeumeform", "Baeumeform", "AGalerienform"};
    const int tipps[3] = {20407, 20408, 20409};
    m_verwandtschaft = new QPushButton;
    m_verwandtschaft->setObjectName(QStringLiteral("Verwandtinfoframe"));
    m_verwandtschaft->setFlat(true);
    connect(m_verwandtschaft, &QPushButton::clicked, this, [this] { Ankerperson_klick(); });
    if (kopf)
        kopf->insertWidget(kopf->indexOf(Satzpanel()) + 1, m_verwandtschaft);
    // The insert position grows with i, so the buttons stand in the order 0, 1, 2 to the right of
    // the relationship button; a fixed position would reverse them. They stay disabled until
    // sprungbilder has given them their targets.
    for (int i = 0; i < 3; ++i) {
        m_spruenge[i] = new Verweisknopf;
        m_spruenge[i]->setObjectName(QStringLiteral("Sprungbutton(%1)").arg(i));
        m_spruenge[i]->setIcon(QIcon(Programmbild(QString::fromLatin1(bilder[i]))));
        m_spruenge[i]->setIconSize(QSize(24, 24));
        m_spruenge[i]->setToolTip(T(tipps[i]));
        m_spruenge[i]->setEnabled(false);
        if (kopf)
            kopf->insertWidget(kopf->indexOf(m_verwandtschaft) + 1 + i, m_spruenge[i]);
        connect(m_spruenge[i], &QToolButton::clicked, this, [this, i] { Sprungbutton_klick(i); });
    }
}

void Datenblattform::verwandtenleiste()
{
    // Right of the pages: the relatives bar with the relatives button below it.
    auto* rechts = new QVBoxLayout;
    m_personen = new Ui::OutlookBar;
    m_personen->setObjectName(QStringLiteral("Personen"));
    m_personen->setProperty("Tag", qint64(0));
    m_personen->setMinimumWidth(m_personen->fontMetrics().horizontalAdvance(QStringLiteral("Hauptperson Ammerbach-Meier")));
    rechts->addWidget(m_personen, 1);
    auto* anker = new QPushButton(T(8062));
    anker->setObjectName(QStringLiteral("Ankerperson"));
    rechts->addWidget(anker);
    if (auto* leiste = qobject_cast<QBoxLayout*>(seitenleiste()))
        leiste->addLayout(rechts);
    // Queued: the load refills the bar, which removes the list that sent the click.
    connect(
        m_personen, &Ui::OutlookBar::eintragGeklickt, this,
        [this](int, int, const QString& k) { person_geklickt(k.toLongLong()); }, Qt::QueuedConnection);
    connect(anker, &QPushButton::clicked, this, [this] { Ankerperson_klick(); });
}

void Datenblattform::filterleiste()
{
    m_filter = new Datenblattfilter(Presse());
    listenseite()->insertWidget(0, m_filter);
    connect(m_filter, &Datenblattfilter::filtern, this, [this] { filtern(); });
    connect(m_filter, &Datenblattfilter::zuruecksetzen, this, [this] { Filter_Reset(); });
    // Keys and mouse in the list load the person of the current row.
    connect(Datenliste(), &QListView::activated, this, [this](const QModelIndex& i) {
        if (listensatz(i.row()) != satzTag())
            Datensatz_laden(listensatz(i.row()));
    });
}

Satzseite* Datenblattform::personenseite()
{
    m_person = new Datenblattpersonenseite(*this, zustand(), offen(), m_arten);
    connect(m_person, &Datenblattpersonenseite::geladen, this, &Datenblattform::person_geladen);
    connect(m_person, &Datenblattpersonenseite::namenmenueGewuenscht, this, &Datenblattform::namenmenue_zeigen);
    connect(m_person, &Datenblattpersonenseite::lebenslaufGewaehlt, this, &Datenblattform::lebenslauf_menu);
    connect(m_person, &Datenblattpersonenseite::lebenslaufGeoeffnet, this, &Datenblattform::lebenslauf_geoeffnet);
    return m_person;
}

Satzseite* Datenblattform::baumseite()
{
    m_baum = new Datenblattbaumseite(*this, zustand(), offen());
    // An empty relationship text hides the button. The way into Ankerperson_klick stays open
    // through the button below the relatives bar.
    connect(m_baum, &Datenblattbaumseite::verwandtschaftGezeigt, this, [this](const QString& text) {
        m_verwandtschaft->setText(text);
        m_verwandtschaft->setVisible(!text.isEmpty());
    });
    connect(m_baum, &Datenblattbaumseite::personGewaehlt, this, &Datenblattform::baumperson_geklickt);
    return m_baum;
}

Satzseite* Datenblattform::sonstigeseite()
{
    m_sonstiges = new Datenblattsonstiges(*this, offen());
    connect(m_sonstiges, &Sonstigeseite::stichwortDoppelgeklickt, this, [this](qint64 stichwort) {
        Datensatz_speichern(false);
        Verknuepfung_aufrufen(stichwort, QStringLiteral("S"));
    });
    return m_sonstiges;
}

Satzseite* Datenblattform::verknuepfungsseite()
{
    const auto verweise = [](db::Database& d, qint64 n) { return Verweisliste_laden(d, n, QStringLiteral("D")); };
    return m_verknuepfungen = new Verknuepfungsseite(
               *this, offen(), {QStringLiteral("D"), true, 0, true, {{QStringLiteral("Lupenliste"), 1087, 0, verweise, false}}});
}

Sonstigeseite& Datenblattform::sonstiges() const
{
    return *m_sonstiges;
}

unsigned Datenblattform::faehigkeiten() const
{
    return Satzfenster::faehigkeiten() | F_LebenslaufAnlegen | F_LebenslaufLoeschen | F_Namenarten | F_Ueberarbeiten |
           F_Stildialog;
}

// ---- The list and its filters ----------------------------------------------------------------------

void Datenblattform::listenabfrage(QString& sql, std::vector<db::Value>& werte) const
{
    // Without a filter in force the query is built from a default row, and whatever still stands
    // in the search box or the bar is not read.
    Saetze::Personenfilter::Zeile z;
    if (m_filterAktiv)
        z = m_filter->zeile(Presse()->text());
    Abfrage a = Personenfilter_abfrage(z);
    sql = a.sql;
    werte = std::move(a.werte);
}

void Datenblattform::filtern()
{
    // The flag is set before the base class is called, so that a list query built during that call
    // already takes the filter.
    m_filterAktiv = true;
    m_filter->aktiv_zeigen(true);
    Satzfenster::filtern();
}

void Datenblattform::Filter_Reset()
{
    // Cleared before the base class call for the same reason: a query built during it must no
    // longer read the bar.
    m_filterAktiv = false;
    m_filter->aktiv_zeigen(false);
    Satzfenster::Filter_Reset();
}

// ---- Loading ---------------------------------------------------------------------------------------

void Datenblattform::person_geladen(const Saetze::Person* p)
{
    db::Database* d = kd();
    // Without a current record the number counts as 0. When the person or the database is missing,
    // the jumps are disabled and title and mark keep their state; page 0 comes to the front only
    // if a record number is set.
    const qint64 n = aktueller_satz() ? satzTag() : 0;
    if (!p || !d) {
        // No person: page 0, the fields as they were.
        if (n > 0)
            setSeite(0);
        for (QToolButton* b : m_spruenge)
            b->setEnabled(false);
        return;
    }
    sprungbilder(*d, n, db::Value(p->ahnentafel));
    titel_anzeigen(*d, n);
    Satzmarker()->setChecked(p->marker != 0);
}

// Puts the number of its target into each jump button, 0 when there is none, and enables the
// button in both cases. An ancestor table 12 gives button 0 the tag 12, a bold font and a raised
// frame; a null column gives tag 0, normal weight and a flat button. Sprungbutton_klick reads the
// tag of button 1 again.
void Datenblattform::sprungbilder(db::Database& d, qint64 n, const db::Value& ahnentafel)
{
    auto zustand = [](QToolButton* b, qint64 tag) {
        Feld_tag_setzen(b, tag);
        b->setEnabled(true);
        // A chart or gallery still to be made shows its picture grey.
        QFont f = b->font();
        f.setBold(tag != 0);
        b->setFont(f);
        b->setDown(false);
        b->setAutoRaise(tag == 0);
    };
    zustand(m_spruenge[0], ahnentafel.isNull() ? 0 : ahnentafel.toInt());
    qint64 baum = 0, galerie = 0;
    // Both lookups share one try. If the tree lookup fails, the gallery is not searched and both
    // numbers stay 0; if only the gallery lookup fails, the tree number is kept.
    try {
        baum = Saetze::Personen::freier_baum(d, n);
        galerie = Galerie_suchen(d, n, QStringLiteral("D"));
    } catch (const db::Error&) {
    }
    zustand(m_spruenge[1], baum);
    zustand(m_spruenge[2], galerie);
}

void Datenblattform::titel_anzeigen(db::Database& d, qint64 n)
{
    try {
        // Runs before the names are read, so that a birth name filled in here already appears in
        // the title. When no names are found or the database reports an error, the old title
        // stays.
        Saetze::Personen::geburtsname_fuellen(d, n);
        const std::optional<Saetze::Personen::Namen> p = Saetze::Personen::namen(d, n);
        if (!p)
            return;
        const Namensmarken m = Namensmarken_laden(d);
        Satzpanel()->setText(Rufnamen_zeigen(Datenblatt_titel({p->vnamen, p->nnamen, p->titel, p->geburtsname, p->listname},
                                                              m.vornamen_laenge, m.nachnamen_laenge, ohneNamen_lesen()),
                                             m.rufvor, m.rufnach));
    } catch (const db::Error&) {
    }
}

void Datenblattform::nach_laden()
{
    const qint64 n = satzTag();
    // Number 0 means that no person is shown: the bar is emptied, the life history entries of the
    // toolbar are refreshed and the rest is skipped.
    if (n == 0) {
        m_personen->leeren();
        lebenslauf_menu();
        return;
    }
    // On page 0 the filter survives a load, so a filtered list can be walked through person by
    // person. With another page in front the load ends it.
    if (seite() != 0 && m_filterAktiv)
        Filter_Reset();
    // Filled once the window is enabled again: the fill keeps the bar's enabled state.
    Verwandtenleiste_fuellen(*m_personen, n, 0, 0, 0);
    // Life history and tree are filled here only when their page is in front; otherwise
    // tabausrichtungrefresh does it once the page is opened.
    if (seite() == 1)
        lebenslauf_laden();
    if (seite() == 2)
        m_baum->neu_aufbauen();
    else
        m_baum->verbergen();  // the tree of another person: built when page 2 is shown
    if (db::Database* d = kd()) {
        try {
            // The menu for new relatives depends on father, mother and sex. Without a result, or
            // on a database error, it keeps its former state.
            if (const auto e = Saetze::Personen::eltern(*d, n))
                Neumenue_einrichten(name(), e->vater, e->mutter, e->geschlecht);
        } catch (const db::Error&) {
        }
    }
    // Comes last because it looks at the entry chosen in the life history, which the steps above
    // may have reloaded.
    lebenslauf_menu();
}

void Datenblattform::Lebensdaten_zeigen(const QString& geburt, const QString& tod)
{
    m_person->lebensdaten_zeigen(geburt, tod);
}

// ---- Saving ----------------------------------------------------------------------------------------

bool Datenblattform::eingaben_pruefen()
{
    // Starting from an empty report keeps the results of an earlier save out of this one. The
    // callback lets the check bring page 1 to the front, and the answer about a death before the
    // birth is stored in the report for eingabe to pass on.
    m_bericht = {};
    // A date that cannot be stored stops the save with its message: nothing is stored. A death
    // before the birth is asked about before anything is written.
    return m_person->daten_pruefen([this] { setSeite(1); }, m_bericht.tod_vor_geburt);
}

Personeingabe Datenblattform::eingabe(qint64 satz) const
{
    Personeingabe e;
    e.person = satz;
    // The two pages fill their own parts of the same structure. The answer from eingaben_pruefen
    // is added afterwards, so the write knows what the user has already agreed to.
    m_person->eingabe_lesen(e);
    m_sonstiges->eingabe_lesen(e);
    e.tod_vor_geburt = m_bericht.tod_vor_geburt;
    return e;
}

void Datenblattform::weitere_schreiben(db::Database& d, qint64 satz)
{
    // Must come before eingabe, which reads the names from the page: the reworked form is the one
    // to be stored.
    m_person->namen_ueberarbeiten();
    const Personeingabe e = eingabe(satz);
    const Speicheroptionen o = Speicheroptionen_laden(d, zustand(), offen());
    // The outcome is only noted here. Messages and the online question wait for
    // nach_speichern_person, so no dialog is opened from this method after the write.
    const Speicherbericht b = Person_speichern(d, e, o);
    m_bericht.gespeichert = b.stand == Speicherstand::Gespeichert;
    m_bericht.lebenslauf_meldung = b.lebenslauf_meldung;
    m_bericht.online_fragen = b.online_fragen;
}

void Datenblattform::nach_eigenem_speichern()
{
    // With any other outcome the work after the save is left out, and the report stays as it is
    // until the next check empties it.
    if (m_bericht.gespeichert)
        nach_speichern_person();
}

void Datenblattform::nach_speichern_person()
{
    db::Database* d = kd();
    const qint64 n = satzTag();
    if (!d || n == 0)
        return;
    // The save may have changed the names, so the title is built anew before the messages appear.
    titel_anzeigen(*d, n);
    if (!m_bericht.lebenslauf_meldung.isEmpty())
        Ui::ask(m_bericht.lebenslauf_meldung, Ui::OK, Ui::Stopp, zustand().titel);
    Jahrestage_suchen();
    if (seite() == 1)
        lebenslauf_laden();
    // The flag is tested first, so the question appears only when the save asked for it. An error
    // while noting the person is passed over, as the save itself is already done.
    if (m_bericht.online_fragen && Ui::ask(T(9734), Ui::JaNein, Ui::Information, zustand().titel) == Ui::ErgJa) {
        try {
            Onlineabfrage_merken(*d, n);
        } catch (const db::Error&) {
        }
    }
    // The report is used up; without a new save, nach_eigenem_speichern finds gespeichert false
    // and does nothing.
    m_bericht = {};
}

// ---- New persons, relatives, delete ----------------------------------------------------------------

void Datenblattform::datensatz_anlegen(const QString& typ)
{
    // The person in view is stored before the window moves on. The filter goes too, since it could
    // keep the new person out of the list.
    Datensatz_speichern(false);
    Filter_Reset();
    db::Database* d = kd();
    if (!d)
        return;
    qint64 gemacht = 0;
    // Handed to Verwandten_anlegen as the way to make a record. gemacht keeps the number, which
    // later tells a person made here from an existing one.
    const auto erzeugen = [this, &gemacht](const QString& geschlecht) {
        QString g = geschlecht;
        gemacht = Datensatz::neuer_Satz(this, zustand(), offen(), QStringLiteral("Datenblatt"), g);
        return gemacht;
    };
    std::optional<Verwandtentyp> t = Verwandtentyp_lesen(typ);
    // An unknown type is shown to the user as it stands and then treated as a plain new person;
    // the call does not stop.
    if (!t) {
        Ui::ask(typ, Ui::OK, Ui::KeinSymbol, zustand().titel);
        t = Verwandtentyp::Neu;
    }
    qint64 n = 0, heirat = 0;
    try {
        const Saetze::Melderquelle quelle(this);
        const Elternteil_fragen als_vater = [this]() -> std::optional<bool> {
            // Answer 3 gives no value, 1 gives true and any other gives false, so the third button
            // stays distinct from the second.
            const int k = Ui::ask3(zustand().titel, T(8080), {T(256), T(257), T(57)}, 3);
            return k == 3 ? std::nullopt : std::optional<bool>(k == 1);
        };
        const Heiratsangaben h = Heiratsangaben_laden(offen());
        n = Verwandten_anlegen(*d, satzTag(), *t, erzeugen, als_vater, &h, &heirat);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
        return;
    }
    unsetCursor();
    if (n == 0)
        return;
    Datensatz::Satz_anzeigen(*this, n);
    // Only a person that erzeugen made and that is now on display is remembered; otherwise
    // satz_verlassen could discard an existing person whom Verwandten_anlegen merely returned. If
    // noting fails, m_neu is emptied and the new person is kept.
    if (n == gemacht && satzTag() == n) {
        try {
            m_neu = Neue_Person_merken(*d, n, heirat);
        } catch (const db::Error&) {
            m_neu = {};
        }
    }
    if (*t == Verwandtentyp::Neu)
        m_person->namen_fokus();
}

bool Datenblattform::satz_verlassen(db::Database& kd, qint64 satz)
{
    // Taking the value out at once gives a new person a single chance to be discarded. With 41 in
    // m_neu, leaving 41 hands it to Neue_Person_verwerfen, while leaving 40 returns false; in both
    // cases m_neu is empty afterwards.
    const Neue_Person neu = std::exchange(m_neu, Neue_Person{});
    if (neu.person != satz)
        return false;
    const Saetze::Melderquelle quelle(this);
    return Neue_Person_verwerfen(kd, neu);
}

namespace {

// The titles of the events, one a line; beyond ten the count of the others.
QString ereignistitel(db::Database& kd, const std::vector<qint64>& ereignisse)
{
    // Thirteen events give ten titles and an eleventh line with the number 3; exactly ten give no
    // extra line. An event without a list text still takes up its line, so the count stays right.
    constexpr std::size_t hoechstens = 10;
    QStringList zeilen;
    for (std::size_t i = 0; i < ereignisse.size() && i < hoechstens; ++i)
        zeilen << Ereignis_titel(Ereignis_listentext_gezeigt(kd, ereignisse[i]).value_or(QString()));
    if (ereignisse.size() > hoechstens)
        zeilen << T(32202).arg(ereignisse.size() - hoechstens);
    return zeilen.join(u'\n');
}

}  // namespace

bool Datenblattform::loeschen_fragen(db::Database& d, qint64 satz)
{
    // True is returned on every path: the answer decides about the person's own events, not about
    // deleting the person. The flag is cleared before the early return, so that the answer to an
    // earlier question cannot reach this delete.
    const Saetze::Personen::Ereignisanteile a = Saetze::Personen::ereignisanteile(d, satz);
    m_eigene_loeschen = false;
    if (a.eigene.empty())
        return true;
    QString frage = T(32200) + QStringLiteral("\n\n") + ereignistitel(d, a.eigene);
    if (!a.geteilte.empty())
        frage += QStringLiteral("\n\n") + T(32201) + u'\n' + ereignistitel(d, a.geteilte);
    m_eigene_loeschen = Ui::ask(frage, Ui::JaNein, Ui::Warnung, zustand().titel) == Ui::ErgJa;
    return true;
}

void Datenblattform::weitere_loeschen(db::Database& d, qint64 satz)
{
    // A person who is being deleted must not be handed to Neue_Person_verwerfen later, so the note
    // is dropped.
    if (satz == m_neu.person)
        m_neu = {};
    // The exchange uses up the answer from loeschen_fragen. The events returned are those that
    // went with the person; they leave the navigation of the event window, and the anniversaries
    // are searched again only if there are any.
    const std::vector<qint64> weg = Person_loeschen(d, satz, std::exchange(m_eigene_loeschen, false), &m_arten);
    for (qint64 e : weg)
        Navigation_loeschen(offen(), QStringLiteral("EreignisseForm"), e, 0);
    if (!weg.empty())
        Jahrestage_suchen();
}

void Datenblattform::Ankerperson_klick()
{
    const qint64 n = satzTag();
    db::Database* d = kd();
    if (n == 0 || !d)
        return;
    // The person is stored before the picker opens, and the fields are read as they stand after
    // that save.
    Datensatz_speichern(false);
    Personeingabe e;
    m_person->eingabe_lesen(e);
    Verwandtenauftrag a;
    a.person = n;
    a.unbekannt = e.unbekannt;
    // A person of unknown sex counts as male when already linked as a father. The database is
    // asked only when the unknown box is set and the male one is not.
    a.maennlich = e.maennlich || (e.unbekannt && Als_Vater_verknuepft(*d, n));
    const int spanne = textzahl::ganz(
        textzahl::val(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum"), QStringLiteral("30"))));
    const auto [geburt, tod] = Verwandtenauswahl_lebensdaten(e.geburt_box, e.tod_box, m_person->geschaetzte_geburt(), spanne);
    a.geburt = geburt;
    a.tod = tod;
    a.nur_markierte = m_filter->nur_markierte();
    a.art = Verwandtenart::Ehepartner;
    Personenform_oeffnen(a);
    try {
        const Saetze::Melderquelle quelle(this);
        // Relatives added in the picker can change which birth is plausible, so the value is
        // worked out again and stored before the reload. An error here does not keep the person
        // from being loaded.
        Saetze::Personen::plausgeburt_setzen(*d, n, DM::Geburt_plausibel(*d, n));
    } catch (const db::Error&) {
    }
    Datensatz_laden(n);
    // The tree is rebuilt whichever page is in front, unlike in nach_laden.
    m_baum->neu_aufbauen();
}

// ---- Jumps -------------------------------------------------------------------------------------------

void Datenblattform::Sprungbutton_klick(int i)
{
    const qint64 n = satzTag();
    db::Database* d = kd();
    if (n == 0 || !d)
        return;
    // Stored first, so that the chart or gallery opened next finds the current data.
    Datensatz_speichern(false);
    try {
        if (i == 0) {
            // Button 0 asks for its table again after the save, while button 1 relies on the tag
            // that sprungbilder set at the last load.
            const qint64 tafel = Saetze::Personen::ahnentafel(*d, n);
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 3, tafel, n);
        } else if (i == 1) {
            Fenster_aufrufen(QStringLiteral("Stammbaumform"), 1, Feld_tag(m_spruenge[1]), n);
        } else {
            setCursor(Qt::WaitCursor);
            QString titel = Satzpanel()->text();
            // Line breaks in the title become spaces, so the gallery gets it as a single line.
            titel.replace(u'\n', u' ').replace(u'\r', u' ');
            Galerie_springen(*d, n, QStringLiteral("D"), titel);
            unsetCursor();
        }
    } catch (const db::Error& e) {
        // An error from Galerie_springen skips the call above, so the wait cursor is taken back
        // here as well.
        unsetCursor();
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
}

// ---- Relatives bar, small tree -----------------------------------------------------------------------

void Datenblattform::person_geklickt(qint64 person)
{
    // A bar entry whose key is not a number arrives as 0, since toLongLong gives 0 for it, and is
    // ignored.
    if (person == 0)
        return;
    Filter_Reset();
    Datensatz_laden(person);
    if (seite() == 2)
        m_baum->neu_aufbauen();
}

void Datenblattform::baumperson_geklickt(qint64 person)
{
    Filter_Reset();
    // The filter is already gone at this point, even when the click hits the person on display; in
    // that case nothing is loaded.
    if (person == satzTag() || person <= 0)
        return;
    // Hidden before the load, so that the former person's tree does not stay in view while the
    // next one is read.
    m_baum->verbergen();
    Datensatz_laden(person);
    if (seite() == 2)
        m_baum->neu_aufbauen();
}

void Datenblattform::Stildialog_zeigen(const QString& dialog)
{
    m_baum->stildialog_zeigen(dialog, windowTitle());
}

void Datenblattform::Personen_leeren()
{
    m_personen->leeren();
}

// ---- Names box ---------------------------------------------------------------------------------------

void Datenblattform::Namenart_waehlen(int eintrag)
{
    m_person->namenart_waehlen(eintrag);
}

void Datenblattform::Namenschrift_aendern(int zeile)
{
    m_person->namenschrift_aendern(zeile);
}

void Datenblattform::namen_ueberarbeiten_alle_komplett()
{
    m_person->namen_ueberarbeiten_komplett();
}

void Datenblattform::listennamenueberarbeiten()
{
    QProgressBar* leiste = Updateleiste();
    try {
        Listennamen_neu_aufbauen([leiste](int n, int anzahl, const QString&) {
            // The bar moves only at multiples of 50 and at the last name, which keeps event
            // handling from slowing a long run. Step 600 of 1200 sets it to 50. The product is
            // formed in 64 bits because 100 times n leaves the range of a 32-bit int above some 21
            // million, and the test for anzahl guards the division.
            if (leiste && anzahl > 0 && (n == anzahl || n % 50 == 0)) {
                leiste->setValue(int(qint64(n) * 100 / anzahl));
                // The window is repainted while key and mouse input waits, so no other action can
                // start in the middle of the rebuild.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, zustand().titel);
    }
}

void Datenblattform::namenmenue_haken_setzen()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const Namensmenue haken = m_person->namenhaken();
    // Entry 5 gets no check mark and is left untouched, as is any entry the main window does not
    // have.
    for (int k = 0; k < Namensmenue_eintraege; ++k)
        if (QAction* a = k == 5 ? nullptr : c->menueeintrag(QStringLiteral("R_Menu_Namen_%1").arg(k))) {
            a->setCheckable(true);
            a->setChecked(haken[k]);
        }
}

void Datenblattform::namenmenue_zeigen(const QPoint& global)
{
    if (Hauptrahmen* c = Hauptrahmen::offen()) {
        // The checks are set just before the menu opens, because the cursor may stand in another
        // word than last time.
        namenmenue_haken_setzen();
        c->kontextmenueZeigen(QStringLiteral("R_Menu_Namen"), global);
    }
}

// ---- Life history --------------------------------------------------------------------------------------

void Datenblattform::lebenslauf_laden()
{
    m_person->lebenslauf_laden(kd(), satzTag());
}

void Datenblattform::lebenslauf_menu()
{
    Hauptrahmen* c = Hauptrahmen::offen();
    if (!c)
        return;
    const bool seite1 = seite() == 1 && satzTag() > 0;
    // An entry's key is a letter followed by a number, and mid(1) drops the letter: I27 gives 27,
    // no chosen entry gives 0. A new entry needs page 1 and a person, a deletion also a number
    // above 0.
    const qint64 n = textzahl::ganz64(textzahl::val(m_person->lebenslauf_eintrag().mid(1)));
    eintrag_aktiv(c->knopf(QStringLiteral("neu")), seite1);
    eintrag_aktiv(c->knopf(QStringLiteral("loeschen")), seite1 && n > 0);
}

void Datenblattform::lebenslauf_geoeffnet(const QString& k)
{
    // I27 opens event 27 together with the person shown. P27 stores this person, loads person 27
    // and brings page 1 to the front after the load. Other letters and the number 0 do nothing.
    const qint64 n = k.mid(1).toLongLong();
    if (n == 0)
        return;
    if (k.startsWith(u'I')) {
        Fenster_aufrufen(QStringLiteral("EreignisseForm"), 1, n, satzTag());
    } else if (k.startsWith(u'P')) {
        Datensatz_speichern(false);
        Filter_Reset();
        Datensatz_laden(n);
        setSeite(1);
    }
}

void Datenblattform::Datensatz_anlegen_Lebenslauf()
{
    const qint64 n = satzTag();
    if (n == 0)
        return;
    Datensatz_speichern(false);
    // The order is shared through a reference, so it is filled before the modal window opens and
    // emptied once that closes; otherwise its pointer to this window would stay behind. The life
    // history is reloaded whether or not an event was entered.
    Kurzeingabeauftrag& a = kurzeingabeauftrag();
    a = Kurzeingabeauftrag{Kurzeingabe_aufrufer::Datenblatt, Kurzeingabe_titel(Satzpanel()->text()), 0, this};
    {
        const Saetze::Melderquelle quelle(this);
        Modal_zeigen(Fensteraufruf{QStringLiteral("Kurzeingabeform"), 0, n, 0});
    }
    a = {};
    lebenslauf_laden();
}

void Datenblattform::Datensatz_loeschen_Lebenslauf()
{
    db::Database* d = kd();
    const QString k = m_person->lebenslauf_eintrag();
    const qint64 e = k.mid(1).toLongLong();
    const qint64 p = satzTag();
    if (d && k.startsWith(u'I') && e > 0 && p > 0) {
        try {
            const Saetze::Melderquelle quelle(this);
            const std::optional<QString> l = Ereignis_listentext_gezeigt(*d, e);
            // Two questions with different reach: the first takes the person out of the event, the
            // second deletes the event itself. A No to the second leaves the event stored without
            // this person.
            if (l &&
                Ui::ask(T(8072) + textzahl::trim(*l) + T(8073), Ui::JaNein, Ui::Fragezeichen, zustand().titel, 2) == Ui::ErgJa) {
                Ereignis_person_entfernen(*d, e, p);
                Datensatz_speichern(false);
                if (Ui::ask(T(5753), Ui::JaNein, Ui::Warnung, zustand().titel) == Ui::ErgJa) {
                    Ereignis_loeschen(*d, e);
                    Navigation_loeschen(offen(), QStringLiteral("EreignisseForm"), e, 0);
                    Jahrestage_suchen();
                }
            }
        } catch (const db::Error& f) {
            Ui::ask(f.text, Ui::OK, Ui::Stopp, zustand().titel);
        }
    }
    // Runs on every path, also after a No or an error, so the list shows what is stored and gets
    // the focus back.
    lebenslauf_laden();
    m_person->lebenslauf_fokus();
}

// ---- Pages and keys ----------------------------------------------------------------------------------

void Datenblattform::tabausrichtungrefresh()
{
    // Before the window is shown its pages are not visible, and a page change then loads nothing.
    if (!Tabulator()->isVisible())
        return;
    // A person page shows any person: the list filter goes before one is loaded there.
    if (seite() != 0 && m_filterAktiv)
        Filter_Reset();
    if (seite() == 1) {
        lebenslauf_laden();
        m_person->bild_auffrischen();
    } else if (seite() == 2 && (!m_baum->gebaut() || Speichern_Status(0, 0)) && isEnabled()) {
        // Reached when no tree is built yet or Speichern_Status reports a non-zero state, and only
        // while the window is enabled. Otherwise the tree already built is kept.
        m_baum->neu_aufbauen();
    }
    lebenslauf_menu();
}

void Datenblattform::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        m_abbruch = true;
    // The event goes on to the base class even for Escape, so its own handling of the key still
    // takes place.
    Satzfenster::keyReleaseEvent(e);
}

void Personenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The maker keeps only the addresses of zustand and offen and uses them at each opening, so
    // both must live as long as the registration.
    Fenster_registrieren(QStringLiteral("Datenblattform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Datenblattform(*z, *o); });
}

}  // namespace ZIVIR1

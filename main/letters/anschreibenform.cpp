/*
 * Leads the user through five wizard pages to a finished letter, then stores and prints it. The
 * page widgets hold the lists and texts, while this window keeps the last accepted choice of
 * person, template, spouse, subject, information text and address. A click or entry that would
 * change such a choice while a letter exists first goes through anschreibenneu(), and a refusal
 * puts the old choice back on the page. vor_seitenwechsel() prepares the page about to come,
 * seite_gezeigt() sets the buttons and composes the letter on page 5. Datensatz_drucken() writes
 * to the family database before it hands the letter to the print window.
 */
#include "anschreibenform.h"

#include "main/druck/druckausgabeform.h"
#include "genealogy/ereignistext.h"
#include "genealogy/tafeltext.h"
#include "main/core/anzeige.h"
#include "main/core/befehlsstatus.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/navigation.h"
#include "main/records/personenfilter.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema_begleit.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace ZIVIR1 {

using Sprachemodul::T;

// Keeps references to zustand and offen, so both must outlive the window. The pages are built
// first because the connections and laden() use their pointers; page 1 is set last, once
// everything is connected and loaded.
Anschreibenform::Anschreibenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent)
    : Datensatzfenster(QStringLiteral("Anschreibenform"), parent), m_zustand(zustand), m_offen(offen)
{
    setWindowTitle(T(5001));
    setProperty("Tag", 5001);
    seiten_bauen();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Wizard);
    ablauf_verbinden();
    seiten_verbinden();
    laden();
    Wizard->setAktuelleSeite(1);
}

// The order in which the pages are added gives them the numbers 1 to 5 that the rest of the class
// tests, so a page moved here means changing those tests too.
void Anschreibenform::seiten_bauen()
{
    Wizard = Eingelegter_Assistent(this, 270);
    Wizard->setOption(QWizard::HaveHelpButton, false);
    Wizard->setOption(QWizard::NoCancelButton, true);
    m_personen = new Personenseite(m_zustand);
    m_vorlagen = new Vorlagenseite(m_zustand);
    m_betreffseite = new Betreffseite(m_zustand);
    m_empfaenger = new Empfaengerseite(m_zustand);
    m_brief = new Briefseite(m_zustand);
    for (QWidget* s : std::initializer_list<QWidget*>{m_personen, m_vorlagen, m_betreffseite, m_empfaenger, m_brief})
        Wizard->seiteHinzufuegen(s);
    // Each number is the heading text of a page and the number after it the second text: page 3
    // takes koepfe[2], so 5054 and 5055.
    const int koepfe[5] = {5050, 5052, 5054, 5056, 5058};
    for (int n = 1; n <= 5; ++n)
        Wizard->setKopf(n, T(koepfe[n - 1]), T(koepfe[n - 1] + 1));
}

void Anschreibenform::ablauf_verbinden()
{
    connect(Wizard, &Ui::Assistent::vorSeitenwechsel, this, &Anschreibenform::vor_seitenwechsel);
    connect(Wizard, &Ui::Assistent::seiteGezeigt, this, &Anschreibenform::seite_gezeigt);
    // The zero timer puts showing and printing off until control is back in the event loop, after
    // the wizard has dealt with its own finish. With this window as context the call is dropped if
    // the window is gone by then.
    connect(Wizard, &Ui::Assistent::fertigGeklickt, this, [this] {
        // The wizard hides itself when finished: shown again, then the letter is printed.
        QTimer::singleShot(0, this, [this] {
            Wizard->show();
            Datensatz_drucken();
        });
    });
}

void Anschreibenform::seiten_verbinden()
{
    connect(m_personen, &Personenseite::filtern, this, &Anschreibenform::filter_Personen);
    connect(m_personen, &Personenseite::datumEingegeben, this, &Anschreibenform::datum_eingabe);
    connect(m_personen, &Personenseite::personGeklickt, this, &Anschreibenform::person_klick);
    // A double click chooses and goes on in one step. The leaving step for page 1 is run here
    // before page 2 is set, so that the new and delete buttons fit the template page.
    connect(m_personen, &Personenseite::doppelklick, this, [this] {
        vor_seitenwechsel(1, 2);
        Wizard->setAktuelleSeite(2);
    });
    connect(m_vorlagen, &Vorlagenseite::vorlageGeklickt, this, &Anschreibenform::vorlage_klick);
    // Typing in the template editor and its format buttons change the template.
    connect(m_vorlagen, &Vorlagenseite::bearbeitet, this, [this] {
        // Texts also change in the editor while another page is shown; such changes must not
        // switch the save flag on.
        if (Wizard->aktuelleSeite() == 2)
            vorlage_pruefen();
    });
    connect(m_betreffseite, &Betreffseite::ehepartnerGeklickt, this, &Anschreibenform::ehepartner_klick);
    connect(m_betreffseite, &Betreffseite::betreffVerlassen, this, &Anschreibenform::betreff_verlassen);
    connect(m_betreffseite, &Betreffseite::infotextVerlassen, this, &Anschreibenform::infotext_verlassen);
    connect(m_betreffseite, &Betreffseite::infoartGeklickt, this, &Anschreibenform::infoart_klick);
    connect(m_empfaenger, &Empfaengerseite::filtern, this, &Anschreibenform::filter_Adressen);
    connect(m_empfaenger, &Empfaengerseite::quelleGeklickt, this, &Anschreibenform::adressenquelle_waehlen);
    connect(m_empfaenger, &Empfaengerseite::adresseGeklickt, this, &Anschreibenform::adresse_klick);
    connect(m_empfaenger, &Empfaengerseite::doppelklick, this, [this] {
        vor_seitenwechsel(4, 5);
        Wizard->setAktuelleSeite(5);
    });
}

// The window opens without the address bank or the event kinds if they can't be read. A missing or
// unreadable bank leaves m_adressenbank null, which adressendatenbank() then passes on, so users
// of that pointer must allow for null.
void Anschreibenform::laden()
{
    const QString bank = Programm::pfad(SchemaBegleit::dateiname(SchemaBegleit::Datenbank::Adressen));
    if (QFileInfo(bank).isFile()) {
        try {
            m_adressenbank = db::Database::open(bank);
        } catch (const db::Error&) {
            m_adressenbank.reset();
        }
    }
    m_empfaenger->filterwerte_laden(m_adressenbank.get());
    if (m_offen.ereignisDb) {
        try {
            m_arten = Ereignisarten_laden(*m_offen.ereignisDb, m_zustand.sprache);
        } catch (const db::Error&) {
        }
    }
    anschreibenvorlagen_laden();
}

// Repeats the unloading for a window destroyed without a close event; after a normal close
// m_entladen makes it do nothing.
Anschreibenform::~Anschreibenform()
{
    entladen();
}

// ---- state helpers ----

void Anschreibenform::knopf(const char* schluessel, bool an)
{
    if (Hauptrahmen* c = Hauptrahmen::offen())
        c->knopfAktiv(QString::fromLatin1(schluessel), an);
}

bool Anschreibenform::brief_vorhanden() const
{
    return m_brief->vorhanden();
}

// Title and letter as they stand now, joined into one string, so that a change to either one
// differs from m_gedruckt.
QString Anschreibenform::briefstand() const
{
    return m_brief->titel() + QChar(u'\n') + m_brief->brief();
}

// Leaving needs no question without a letter or when title and text equal the state last printed.
// An edit to the title alone after printing is enough to ask again.
bool Anschreibenform::verlassen_erlaubt()
{
    if (!brief_vorhanden() || briefstand() == m_gedruckt)
        return true;
    return Ui::ask(T(5028), Ui::OKAbbrechen, Ui::Stopp, m_zustand.titel, 2) == Ui::ErgOK;
}

// Source 1 is the family database, any other value the bank. The result can be null, and an
// address number has meaning only together with the database it was read from.
db::Database* Anschreibenform::adressendatenbank() const
{
    return m_empfaenger->quelle() == 1 ? m_offen.kd.get() : m_adressenbank.get();
}

// False has two meanings: there was no letter, or the user wants to keep it. Callers therefore
// test brief_vorhanden() as well before they take false for a refusal. On a discard m_person is
// also set to the person now marked in the list.
bool Anschreibenform::anschreibenneu()
{
    if (!brief_vorhanden())
        return false;
    if (Ui::ask(T(5028), Ui::OKAbbrechen, Ui::Stopp, m_zustand.titel, 2) != Ui::ErgOK)
        return false;
    m_person = m_personen->liste().gewaehlt();
    m_brief->leeren();
    return true;
}

// ---- page 1 ----

void Anschreibenform::personen_fuellen()
{
    // The person chosen so far is handed to the list, so that a new filter can keep the choice
    // where it is still found.
    const Abfrage a = Personenfilter_abfrage(m_personen->filterzeile());
    Auswahlliste& liste = m_personen->liste();
    liste.fuellen(m_offen.kd.get(), a, true, m_person);
    const int z = liste.zeile();
    liste.status();
    if (Wizard->aktuelleSeite() == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, z >= 0);
    // The first person of a new opening is chosen as a click would choose it.
    if (m_person == 0 && z >= 0)
        person_klick(z);
}

// Puts the search text between asterisks and writes it back to the page: "Meier" becomes
// "*Meier*", an empty text first "*" and then "**". Running it again changes nothing, since "**"
// already passes both tests.
void Anschreibenform::filter_Personen()
{
    sys::BusyCursor sanduhr;
    QString t = textzahl::trim(m_personen->suchtext());
    if (!t.startsWith(u'*'))
        t.prepend(u'*');
    if (!t.endsWith(u'*') || t == QLatin1String("*"))
        t.append(u'*');
    m_personen->setSuchtext(t);
    m_personen->filterGesetzt();
    personen_fuellen();
    // The refilled list may have another person marked without a click. m_infoperson then differs,
    // and vor_seitenwechsel() builds the information texts on the way to page 3.
    m_person = m_personen->liste().gewaehlt();
}

// An entry that is no valid filter date gets a message and the focus back, and the list stays as
// it was. Otherwise the converted text replaces the entry before the filter runs.
void Anschreibenform::datum_eingabe(int i)
{
    const std::optional<QString> t = Filterdatum_eingabe(m_personen->datum(i));
    if (!t) {
        Ui::ask(T(1061), Ui::OK, Ui::KeinSymbol, m_zustand.titel);
        m_personen->datumFokus(i);
        return;
    }
    m_personen->setDatum(i, *t);
    filter_Personen();
}

void Anschreibenform::person_klick(int zeile)
{
    Auswahlliste& liste = m_personen->liste();
    if (!liste.bereit() || zeile < 0)
        return;
    const qint64 n = liste.wert(zeile);
    // The question comes only for a different person, so a click on the same one keeps the letter.
    // After a refusal the list already marks the new row and has to be set back to m_person.
    if (n != m_person && m_person != 0 && brief_vorhanden() && !anschreibenneu()) {
        liste.zeigen(m_person, true);
        return;
    }
    // Works from the person marked in the list, not from m_person, and can therefore run before
    // m_person is set.
    infoarten_ermitteln();
    m_person = n;
    liste.status();
    if (Wizard->aktuelleSeite() == 1)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

void Anschreibenform::infoarten_ermitteln()
{
    const qint64 p = m_personen->liste().gewaehlt();
    // Both texts are emptied first, so that a failing query can't leave those of the previous
    // person on the page.
    m_lebenslauf.clear();
    m_verweise.clear();
    if (db::Database* d = m_offen.kd.get()) {
        try {
            m_lebenslauf = Anschreiben::Lebenslauf_text(*d, m_arten, p);
            m_verweise = Anschreiben::Dokumentverweise_text(*d, p);
        } catch (const db::Error& e) {
            Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
        }
    }
    // Set after a failed query too; otherwise entering page 3 would repeat the query and its
    // message for the same person.
    m_infoperson = p;
    m_betreffseite->infoarten_setzen(m_lebenslauf, m_verweise);
}

// ---- page 2 ----

void Anschreibenform::anschreibenvorlagen_laden()
{
    // Reading the folder again makes old row numbers worthless, so the choice is dropped and
    // delete and next are switched off until a template is chosen. On other pages seite_gezeigt()
    // sets the next button by that page's own rule.
    m_vorlagen->auflisten(Anschreiben::Vorlagenordner());
    m_vorlage = -1;
    knopf("loeschen", false);
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, false);
}

void Anschreibenform::vorlage_klick(int zeile)
{
    if (!m_vorlagen->bereit() || zeile < 0)
        return;
    // After a refusal the old row is marked again and its template loaded again, so that list and
    // editor agree with m_vorlage.
    if (zeile != m_vorlage && brief_vorhanden() && !anschreibenneu()) {
        m_vorlagen->zeigen(m_vorlage);
        m_vorlagen->laden(m_vorlage);
        return;
    }
    // Changes to the template shown so far are offered for saving first.
    if (zeile != m_vorlage)
        Datensatz_speichern(false);
    // Must follow the saving above: laden() replaces the text and path that Datensatz_speichern()
    // works with.
    m_vorlage = zeile;
    m_vorlagen->laden(zeile);
    knopf("loeschen", true);
    Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

bool Anschreibenform::vorlage_geaendert() const
{
    return m_vorlagen->geaendert();
}

// Speichern_Status(0, 0) reads the save flag, (-1, 0) sets it and (0, -1) clears it. It is written
// only when it differs from the page's comparison: a letter typed sets it, the same letter deleted
// again clears it.
void Anschreibenform::vorlage_pruefen()
{
    const bool g = vorlage_geaendert();
    if (g != Speichern_Status(0, 0))
        Speichern_Status(g ? -1 : 0, g ? 0 : -1);
}

// Has to run before the editor's text is replaced or the window closes, which is why template
// clicks, page changes, new templates and closing all call it first. With ohneFrage false the user
// may decline, and the file stays as it was.
void Anschreibenform::Datensatz_speichern(bool ohneFrage)
{
    // a template typed in and typed back is no change
    if (Speichern_Status(0, 0) && !vorlage_geaendert())
        Speichern_Status(0, -1);
    // also when the template page is being left (the wizard shows the next page already)
    if (!Datensatz::Speicherabfrage(*this, m_zustand, ohneFrage) || m_vorlagen->pfad().isEmpty())
        return;
    if (!m_vorlagen->speichern()) {
        Ui::ask(T(21300) + QDir::toNativeSeparators(m_vorlagen->pfad()), Ui::OK, Ui::Stopp, m_zustand.titel);
        vorlage_pruefen();  // still to be saved
    }
}

void Anschreibenform::datensatz_anlegen(const QString&)
{
    if (Wizard->aktuelleSeite() != 2)
        return;
    const QString ordner = Anschreiben::Vorlagenordner();
    // Asks again as long as the name typed belongs to an existing template, so none is
    // overwritten; cancelling or an empty name ends it.
    for (;;) {
        const std::optional<QString> antwort = Ui::input(T(5029), m_zustand.titel);
        if (!antwort || textzahl::trim(*antwort).isEmpty())
            return;
        // Changes are offered for the template open so far before the editor's text goes to the
        // new file.
        Datensatz_speichern(false);
        const Anschreiben::Neuer_Name n = Anschreiben::Vorlagenname_pruefen(ordner, *antwort);
        if (n.ergebnis == Anschreiben::Neuer_Name::Leer)
            return;
        if (n.ergebnis == Anschreiben::Neuer_Name::Vorhanden)
            continue;
        QDir().mkpath(ordner);
        if (!m_vorlagen->sichern_nach(n.pfad)) {
            Ui::ask(T(21300) + QDir::toNativeSeparators(n.pfad), Ui::OK, Ui::Stopp, m_zustand.titel);
            return;
        }
        anschreibenvorlagen_laden();
        // The list was read anew and has no choice, so the new row is looked up by its cleaned
        // name, not by what was typed. If it isn't found, no template is chosen.
        const int i = m_vorlagen->zeile_von(n.name);
        if (i >= 0) {
            m_vorlagen->zeigen(i);
            m_vorlage = i;
            m_vorlagen->uebernehmen(n.pfad);
            knopf("loeschen", true);
            Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
        }
        return;
    }
}

void Anschreibenform::datensatz_loeschen()
{
    if (Wizard->aktuelleSeite() != 2 || m_vorlagen->pfad().isEmpty() || !Datensatz::Loeschabfrage(m_zustand))
        return;
    const QString pfad = m_vorlagen->pfad();
    // A file that is already gone counts as deleted; only one that still exists after the attempt
    // is reported.
    if (!QFile::remove(pfad) && QFileInfo::exists(pfad)) {
        Ui::ask(T(21301) + QDir::toNativeSeparators(pfad), Ui::OK, Ui::Stopp, m_zustand.titel);
        return;
    }
    m_vorlagen->leeren();
    // The flag is cleared together with the editor, so that the text of the deleted template isn't
    // offered for saving at the next click or page change.
    Speichern_Status(0, -1);
    anschreibenvorlagen_laden();
}

// ---- page 3 ----

void Anschreibenform::ehepartner_klick(int zeile)
{
    // m_ehepartner is the row in the list, not a person's number; the number for the letter is
    // read from the page in anschreibenerstellen().
    if (zeile < 0)
        return;
    if (brief_vorhanden() && zeile != m_ehepartner && !anschreibenneu()) {
        m_betreffseite->ehepartnerZeigen(m_ehepartner);
        return;
    }
    m_ehepartner = zeile;
}

// Runs when the field is left, so the new text already stands there and a refusal writes m_betreff
// back. The field is then read once more, which gives the right value in either case. While
// m_betreff is empty there is nothing to go back to and no question is asked.
void Anschreibenform::betreff_verlassen()
{
    const QString t = m_betreffseite->betreff();
    if (!m_betreff.isEmpty() && t != m_betreff && brief_vorhanden() && !anschreibenneu())
        m_betreffseite->setBetreff(m_betreff);
    m_betreff = m_betreffseite->betreff();
}

void Anschreibenform::infotext_verlassen()
{
    if (m_betreffseite->infotext() != m_info && brief_vorhanden() && !anschreibenneu())
        m_betreffseite->setInfotext(m_info);
    m_info = m_betreffseite->infotext();
}

// Adds the chosen text to the end of the information text. If the user keeps the letter, the field
// returns to m_info, the text last accepted.
void Anschreibenform::infoart_klick(int i)
{
    if (!m_betreffseite->infoartBereit(i))
        return;
    QString neu = m_betreffseite->infotext() + m_betreffseite->infoart(i);
    if (brief_vorhanden() && !anschreibenneu())
        neu = m_info;
    m_betreffseite->setInfotext(neu);
    m_info = neu;
}

// ---- page 4 ----

void Anschreibenform::adressen_fuellen(const Abfrage& a)
{
    // Shows the address marked after filling but leaves m_adresse alone; the callers set it, each
    // in its own way.
    Auswahlliste& liste = m_empfaenger->liste();
    liste.fuellen(adressendatenbank(), a, false, 0);
    adresse_laden(liste.gewaehlt());
    liste.status();
}

void Anschreibenform::adressenquelle_waehlen(int i)
{
    m_empfaenger->quelle_setzen(i);
    adressen_fuellen(Anschreiben::Adressenfilter_abfrage(QString(), QString(), QString()));
    // The old number belonged to the other database, so the choice is taken anew from the refilled
    // list; 0 means the source has no address to offer, and next stays off.
    m_adresse = m_empfaenger->liste().gewaehlt();
    if (Wizard->aktuelleSeite() == 4)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_adresse != 0);
}

void Anschreibenform::filter_Adressen()
{
    sys::BusyCursor sanduhr;
    QString t = m_empfaenger->suchtext();
    Suchmuster_bilden(t);
    m_empfaenger->setSuchtext(t);
    adressen_fuellen(Anschreiben::Adressenfilter_abfrage(t, m_empfaenger->filterwert(0), m_empfaenger->filterwert(1)));
    // The row found goes through adresse_klick(), so a filter that brings up another address asks
    // before an existing letter is discarded, just as a click does.
    if (m_empfaenger->liste().zeile() >= 0)
        adresse_klick(m_empfaenger->liste().zeile());
}

void Anschreibenform::adresse_klick(int zeile)
{
    Auswahlliste& liste = m_empfaenger->liste();
    if (!liste.bereit() || zeile < 0)
        return;
    const qint64 n = liste.wert(zeile);
    if (n != m_adresse && m_adresse != 0 && brief_vorhanden() && !anschreibenneu()) {
        // Both the marked row and the address shown have moved on by now, in the filter's case
        // because the list was refilled, so both are set back.
        liste.zeigen(m_adresse);
        adresse_laden(m_adresse);
        return;
    }
    m_adresse = n;
    adresse_laden(n);
    if (Wizard->aktuelleSeite() == 4)
        Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
}

void Anschreibenform::adresse_laden(qint64 n)
{
    m_empfaenger->anschrift_zeigen(adressendatenbank(), n);
}

// ---- page changes ----

void Anschreibenform::Befehle_nachstellen()
{
    const bool vorlagen = Wizard->aktuelleSeite() == 2;
    knopf("neu", vorlagen);
    knopf("loeschen", vorlagen && m_vorlage >= 0);
}

void Anschreibenform::vor_seitenwechsel(int alt, int neu)
{
    // Saving comes before the flag is cleared further down; the other way round the changes to the
    // template would no longer be seen as open.
    if (alt == 2)
        Datensatz_speichern(false);
    knopf("neu", false);
    knopf("loeschen", false);
    Speichern_Status(0, -1);
    if (neu == 2) {
        knopf("neu", true);
        knopf("loeschen", m_vorlage >= 0);
    }
    if (neu == 3) {
        db::Database* d = m_offen.kd.get();
        const qint64 p = m_personen->liste().gewaehlt();
        // A person chosen before the wizard opened was never clicked: its info texts are built here.
        if (p != 0 && p != m_infoperson)
            infoarten_ermitteln();
        const std::optional<QString> vorschlag = d ? Anschreiben::Betreff_vorschlag(*d, p) : std::nullopt;
        // The same person again keeps the subject and title the user may have edited.
        if (vorschlag && *vorschlag != m_vorschlag && m_betreffseite->betreff() != *vorschlag) {
            // Passes when the letter was discarded or there was none. After a refusal m_vorschlag
            // stays as it was, so the same subject is proposed again the next time page 3 is
            // entered.
            if (anschreibenneu() || !brief_vorhanden()) {
                m_betreffseite->setBetreff(*vorschlag);
                m_betreff = *vorschlag;
                m_brief->setTitel(Anschreiben::Titel_bilden(*d, p, m_vorlagen->name(m_vorlage), *vorschlag));
                m_brief->leeren();
                m_vorschlag = *vorschlag;
            }
        }
        // The spouses are read again at each entry to page 3, because the person may have changed.
        // The names get their call-name marks replaced for display, and the row the page then
        // marks becomes m_ehepartner.
        std::vector<Listeneintrag> partner;
        if (d) {
            partner = Anschreiben::Ehepartner_laden(*d, p);
            const std::pair<QString, QString> ruf = Rufnamenmarker(*d);
            for (Listeneintrag& e : partner)
                e.text = Rufnamen_zeigen(e.text, ruf.first, ruf.second);
        }
        m_ehepartner = m_betreffseite->ehepartner_fuellen(partner);
    }
}

void Anschreibenform::seite_gezeigt(int neu)
{
    // Print and finish are switched off for whichever page comes and switched on again for page 5
    // alone.
    knopf("drucken", false);
    Wizard->setKnopfAktiv(Ui::Assistent::Fertig, false);
    switch (neu) {
    case 1: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_personen->liste().zeile() >= 0); break;
    case 2: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_vorlage >= 0); break;
    case 3: Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true); break;
    case 4:
        if (m_adresse == 0) {
            // The first address is shown and chosen: it can be taken as it is.
            adressenquelle_waehlen(m_empfaenger->quelle());
            Wizard->setKnopfAktiv(Ui::Assistent::Weiter, m_adresse != 0);
        } else {
            Wizard->setKnopfAktiv(Ui::Assistent::Weiter, true);
        }
        break;
    case 5:
        // A letter already there is kept with the user's edits when the page is visited again. It
        // is composed anew only after a change on an earlier page has discarded it.
        if (!m_brief->vorhanden())
            anschreibenerstellen();
        knopf("drucken", true);
        Wizard->setKnopfAktiv(Ui::Assistent::Fertig, true);
        break;
    default: break;
    }
}

// ---- composing, storing, printing ----

void Anschreibenform::anschreibenerstellen()
{
    // Without a valid template row or an open family database nothing is composed, and the letter
    // page stays as it is.
    if (m_vorlage < 0 || m_vorlage >= m_vorlagen->anzahl())
        return;
    db::Database* d = m_offen.kd.get();
    if (!d)
        return;
    m_brief->kopf_fuss_laden(Anschreiben::Vorlagenordner());
    Anschreiben::Briefangaben a;
    a.person = m_personen->liste().gewaehlt();
    a.ehepartner = m_betreffseite->ehepartner();
    a.empfaenger = m_empfaenger->anschrift();
    a.betreff = m_betreffseite->betreff();
    a.infotext = m_betreffseite->infotext();
    a.heute = QDate::currentDate();
    try {
        // The values are all determined before the letter is put together, so a database error
        // leaves no half-filled letter behind. If reg.dat is missing, the sender values are empty
        // and the letter is still composed.
        const auto werte =
            Anschreiben::Werte_ermitteln(*d, a, Anschreiben::Absender_lesen(Programm::pfad(QStringLiteral("reg.dat"))));
        m_brief->zusammensetzen(m_vorlagen->text(), werte);
    } catch (const db::Error& e) {
        Ui::ask(e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
    }
}

// Stores first and prints second: if the database refuses, the message appears, nothing is printed
// and m_gedruckt keeps its old state, so leaving still asks.
void Anschreibenform::Datensatz_drucken()
{
    if (Wizard->aktuelleSeite() != 5)
        return;
    db::Database* d = m_offen.kd.get();
    if (!d)
        return;
    {
        // The block ends the busy cursor before the print window opens.
        sys::BusyCursor sanduhr;
        Anschreiben::Ablage a;
        a.dokument = m_brief->alsDokument();
        // 0 at the first printing creates a document. If that one gets number 57, the next
        // printing in this window passes 57 and writes to the same document instead of adding a
        // second.
        a.dokumentnummer = m_dokument;
        a.titel = m_brief->titel();
        a.betreff = m_betreffseite->betreff();
        a.infotext = m_betreffseite->infotext();
        a.brief_rtf = m_brief->brief();
        a.adresse_kopieren = m_empfaenger->adresseKopieren();
        // Database and number must come from the same source setting, as the number is looked up
        // in the database given here.
        a.adressenquelle = adressendatenbank();
        a.adresse = m_empfaenger->liste().gewaehlt();
        a.marker = textzahl::ganz64(
            textzahl::val(INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("1"))));
        a.jetzt = QDateTime::currentDateTime();
        try {
            const Anschreiben::Ablageergebnis r = Anschreiben::Brief_ablegen(*d, a);
            // When the letter isn't to be stored the result is 0; the number of a document stored
            // earlier is then kept for a later printing.
            if (r.dokument > 0)
                m_dokument = r.dokument;
            m_brief->dokument_zeigen(m_dokument);
        } catch (const db::Error& e) {
            Ui::ask(T(21302) + e.text, Ui::OK, Ui::Stopp, m_zustand.titel);
            return;
        }
    }
    // Taken before the print window opens, so the letter counts as printed from here on, whatever
    // the user does in that window.
    m_gedruckt = briefstand();
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.druckeanschreiben({m_brief->kopf(), m_brief->fuss(), m_brief->brief()});
    unsetCursor();
    Ui::modal(&f);
    knopf("drucken", true);
}

// ---- window ----

void Anschreibenform::showEvent(QShowEvent* e)
{
    Datensatzfenster::showEvent(e);
    // Maximizing the frame below can bring another show event; the flag keeps it from filling the
    // list and saving the navigation a second time.
    if (m_rahmenwechsel)
        return;
    personen_fuellen();
    Navigation_speichern(m_offen, T(5001), name(), 0, 0, 0);
    // Maximizing waits until the present show event is over. Afterwards the buttons are set for
    // the current page once more.
    QTimer::singleShot(0, this, [this] {
        m_rahmenwechsel = true;
        if (auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget()))
            rahmen->showMaximized();
        m_rahmenwechsel = false;
        seite_gezeigt(Wizard->aktuelleSeite());
    });
    unsetCursor();
}

// Runs once, from the close event or the destructor. The position is saved only while the window
// sits in an MDI frame.
void Anschreibenform::entladen()
{
    if (m_entladen)
        return;
    m_entladen = true;
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        Fensterposition_speichern(*this);
    Menue_einstellen(QStringLiteral(" "));
}

void Anschreibenform::closeEvent(QCloseEvent* e)
{
    // The template's changes are offered here, while the pages are still in use; the destructor
    // doesn't ask.
    Datensatz_speichern(false);
    entladen();
    Datensatzfenster::closeEvent(e);
}

// The stored function holds the addresses of both objects, so they must live as long as a window
// can be opened through it. Each call creates a new wizard, and the text argument is ignored.
void Anschreibenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Fenster_registrieren(QStringLiteral("Anschreibenform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Anschreibenform(*z, *o); });
}

}  // namespace ZIVIR1

// The settings dialog and the event-kind editor: defaults, checks, what OK and Cancel write, the
// Version row, the recompute of estimated birth years, the tips reset, and the kind catalogue.
#include "tests/core/umgebung.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/leiste.h"
#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/sprachtexte.h"

#include "main/commands/einstellungen.h"
#include "main/commands/einstellungenform.h"
#include "main/commands/einstellungsseite.h"
#include "main/commands/einstellungsseite_ereignisse.h"
#include "main/commands/einstellungsseite_stammbaum.h"
#include "main/commands/einstellungsseite_verzeichnisse.h"
#include "main/commands/ereignisartpflege.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"
#include "main/dialoge/pfadform.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

using namespace ZIVIR1;
using testhilfe::kind;

namespace {

// Returns the raw bytes of a file, or the marker "<fehlt>" when it cannot be opened. Tests compare
// a snapshot from before an action with one from after it. The marker lets two snapshots of a
// missing file match, while a file that was created in between, even an empty one, shows up as a
// difference.
QByteArray dateiinhalt(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Fixture for the settings dialog and the kind editor. On top of the Familie environment it
// prepares a known role list, one Version row with fixed markers and name lengths, and three event
// kinds in both language tables: 1 and 2 are locked, 500 can be edited. The expected numbers in
// the tests below rest on exactly these rows, so a change here shifts results such as the next
// free kind number.
class Einstellungen : public Familie {
protected:
    // The base set-up has to run first, because the steps after it use its folder and its
    // databases.
    void SetUp() override
    {
        Familie::SetUp();
        // The suite's own texts of the dialog and the roles up to the end mark.
        {
            // The texts are written through a connection of their own, which is closed before the
            // language module opens the file again. The row numbers 20700 to 20719 include 20710,
            // the message the editor shows for a kind that is in use.
            auto d = db::Database::open(dir.filePath(QStringLiteral("language.mdb")));
            for (int n = 20700; n < 20720; ++n)
                d->execute(QStringLiteral("INSERT INTO Languages VALUES (?1, ?2)"), {db::Value(n), db::Value(T(n))});
            // The blank at 1805 and the end mark at 1809 shape the role list: the role test
            // expects 1801, 1803 and 1807 and nothing after them.
            d->execute(QStringLiteral("UPDATE Languages SET Deutsch = ' ' WHERE Counter = 1805"));
            d->execute(QStringLiteral("UPDATE Languages SET Deutsch = '**ENDE**' WHERE Counter = 1809"));
            d->close();
            // Closing and reopening makes the module work from the file as it stands after the
            // inserts and updates above.
            Sprachemodul::Sprachdatenbank_schliessen();
            Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
        }
        // A marker without a character is stored as one blank, as for the two title markers here;
        // Kennzeichnung_lesen gives it back as an empty string. The lengths 20 and 15 are the
        // starting values that the Version test changes.
        kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = '<', KzRufnamenach = '>', KzTitelvor = ' ', "
                                    "KzTitelnach = ' ', KzGeburtsnamevor = '(', KzGeburtsnamenach = ')', "
                                    "Nachnamen_Laenge = 20, Vornamen_Laenge = 15"));
        // An UPDATE on an empty table succeeds without changing anything, so the row count is
        // checked here. A fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Version")).toInt(), 1);
        // Both language tables get the same three numbers, but the name carries the table as a
        // suffix, for example "Eigene-English". A test can therefore tell from the name which
        // table was read or written.
        for (const QString& t : {QStringLiteral("Deutsch"), QStringLiteral("English")})
            for (const auto& [n, art, aenderbar, sort] : std::vector<std::tuple<int, const char*, bool, int>>{
                     {1, "Geburt", false, 1}, {2, "Taufe", false, 2}, {500, "Eigene", true, 3}})
                edb().execute(
                    QStringLiteral("INSERT INTO %1 ([Index], Art, Text_vor, Text_nach, sortIndex, Level, Aenderbar, "
                                   "GedTag, Personenarten, maxhauptpersonen, Ereignisgrund, txtzeichen) "
                                   "VALUES (?1, ?2, ' ', ' ', ?4, 3, ?3, 'BIRT', ' 1801 ', 1, ' ', ' ')")
                        .arg(t),
                    {db::Value(n), db::Value(QString::fromLatin1(art) + u'-' + t), db::Value(aenderbar), db::Value(sort)});
    }
    db::Database& edb() { return *Datenbankmodul::offen().ereignisDb; }
    QString pini() const { return Programm::programmIni(); }
};

// ---- settings ----

TEST_F(Einstellungen, DefaultsOnAnEmptySettingsFile)
{
    // Settings are read into a map of field name to text, so numbers and check boxes are compared
    // as strings too, with "1" and "0" for on and off. A number in brackets tells fields of the
    // same name apart.
    const Einstellungswerte w = Einstellungen_lesen(pini());
    const std::vector<std::pair<const char*, QString>> faelle = {
        {"Menuansicht", "1"},
        {"Ressourcenanzeige", "0"},
        {"maxbackups", "10"},
        {"Geschichtszeitraum", "0"},
        {"Zeitraumvon(0)", "-50"},
        {"Zeitraumbis(2)", "80"},
        {"Plauszeitraum", "30"},
        {"Lebenserwartung", "80"},
        {"Pfadangabe(1)", ordner + "/Backup"},
        {"Pfadangabe(4)", ordner + "/Sound"},
        {"Generationenzahllabel", "2"},
        {"Galerie_Abmessung_Standart(1)", "300"},
        {"ohneNamen", "N.N."},
        {"jpgfaktor", "70"},
        {"Bildmindesthoehe", "3000"},
        {"Onlinetestzeit", "30"},
        {"Betaupdates", "0"},
    };
    for (const auto& [feld, wert] : faelle)
        EXPECT_EQ(w.value(QString::fromLatin1(feld)), wert) << feld;
    // The pictures folder follows the stored CD-ROM folder.
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("CD-ROM"), QStringLiteral("/media/cd"));
    // The default is put together when the settings are read: the stored "/media/cd" plus
    // "/Bilder". It therefore moves with the CD-ROM key as long as no pictures folder of its own
    // is stored.
    EXPECT_EQ(Einstellungen_lesen(pini()).value(QStringLiteral("Pfadangabe(0)")), QStringLiteral("/media/cd/Bilder"));
}

// Runs Feld_pruefen alone, without a dialog. The table shows three ways to treat bad input: go
// back to the fallback with a message, keep the input and hold the focus with a message, or
// silently correct the number.
TEST_F(Einstellungen, FieldChecksWhenLeavingAField)
{
    // Each row gives a field, the input, the value expected back, the message number with 0 for
    // none, and whether the focus stays. Rows come in pairs around a limit where there is one: 14
    // and 61 fail for Plauszeitraum, 15 and 60 pass. Text that is no number counts as too small
    // for jpgfaktor and becomes 10, while Onlinetestzeit lets "abc" through unchanged. A minus
    // sign is dropped before the limits apply: -2500 becomes 2500 and is then cut to 2000.
    const struct {
        const char* feld;
        const char* eingabe;
        const char* wert;
        int meldung;
        bool fokus;
    } faelle[] = {
        {"Plauszeitraum", "14", "30", 2366, false},
        {"Plauszeitraum", "61", "30", 2366, false},
        {"Plauszeitraum", "15", "15", 0, false},
        {"Plauszeitraum", "60", "60", 0, false},
        {"Lebenserwartung", "9", "30", 2370, false},
        {"Lebenserwartung", "10", "10", 0, false},
        {"Geschichtszeitraum", "1000", "1000", 2301, true},
        {"Geschichtszeitraum", "-1", "-1", 2301, true},
        {"Geschichtszeitraum", "999", "999", 0, false},
        {"Geschichtszeitraum", "0", "0", 0, false},
        {"jpgfaktor", "5", "10", 0, false},
        {"jpgfaktor", "150", "100", 0, false},
        {"jpgfaktor", "abc", "10", 0, false},
        {"Bildmindesthoehe", "499", "500", 0, false},
        {"AbstandElternKinder(0)", "-70", "70", 0, false},
        {"AbstandElternKinder(1)", "2000", "1000", 0, false},
        {"Galerie_Abmessung_Standart(0)", "-400", "400", 0, false},
        {"Galerie_Abmessung_Standart(0)", "100", "300", 0, false},
        {"Galerie_Abmessung_Standart(0)", "5000", "3000", 0, false},
        {"Galerie_Abmessung_Standart(1)", "100", "200", 0, false},
        {"Galerie_Abmessung_Standart(1)", "-2500", "2000", 0, false},
        {"Spaltenbreite(0)", "5", "10", 0, false},
        {"Spaltenbreite(1)", "77", "50", 0, false},
        {"Onlinetestzeit", "abc", "abc", 0, false},
    };
    for (const auto& f : faelle) {
        // The third argument is the value to fall back on. Lebenserwartung shows this: the input 9
        // gives "30", the argument passed here, and not the field's default of 80.
        const Feldpruefung p = Feld_pruefen(QString::fromLatin1(f.feld), QString::fromLatin1(f.eingabe), QStringLiteral("30"));
        EXPECT_EQ(p.wert, QString::fromLatin1(f.wert)) << f.feld << " " << f.eingabe;
        EXPECT_EQ(p.meldung, f.meldung) << f.feld << " " << f.eingabe;
        EXPECT_EQ(p.fokus_bleibt, f.fokus) << f.feld << " " << f.eingabe;
    }
}

// Goes through the whole OK path twice, without and with the beta flag, and then checks the file
// against the settings table instead of a fixed list of keys. A new row in Einstellungstabelle is
// thereby covered without a change here.
TEST_F(Einstellungen, OkWritesEveryKeyAndTheUpdateAddressByBetaFlag)
{
    for (const bool beta : {false, true}) {
        // Without the removal the second pass would find the keys of the first one, and a key that
        // is no longer written would go unnoticed.
        QFile::remove(pini());
        // The recorder is declared before the form, so it is destroyed after it and is still there
        // for whatever the form asks while it closes.
        Fragen fragen;
        Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        kind<QCheckBox>(&f, "Betaupdates")->setChecked(beta);
        kind<QCheckBox>(&f, "Musikstart")->setChecked(false);
        // The blanks around the name check that the value is trimmed on its way to the file.
        kind<QLineEdit>(&f, "ohneNamen")->setText(QStringLiteral("  unbekannt "));
        kind<QRadioButton>(&f, "Menuansicht", 3)->setChecked(true);
        f.OK_Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        for (const Einstellung& e : Einstellungstabelle(pini()))
            EXPECT_NE(ini(e.abschnitt, e.schluessel), QStringLiteral("<none>")) << e.feld.toStdString();
        EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Musikstart")), QStringLiteral("0"));
        EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen")), QStringLiteral("unbekannt"));
        EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Menus")), QStringLiteral("3"));
        // The address is no input field: it follows from the beta box, with text 9909 for beta
        // versions and text 9903 otherwise.
        EXPECT_EQ(ini(QStringLiteral("Internet"), QStringLiteral("UpdateURL")), beta ? T(9909) : T(9903));
        // Unchanged markers and spans: no question, no message.
        EXPECT_TRUE(fragen.gestellt.empty()) << fragen.texte().join(u'|').toStdString();
        // The update mark in the Kennzeichen section belongs to a changed Version row. OK with
        // untouched markers must not set it.
        EXPECT_EQ(ini(QStringLiteral("Kennzeichen"), QStringLiteral("Update")), QStringLiteral("<none>"));
    }
}

// Folders and files are shown with single "/" between their parts; a folder left as shown is
// written back in the form it was stored in, one typed anew as typed.
TEST_F(Einstellungen, PathsAreShownWithSlashesAndKeptWhenUnchanged)
{
    // The stored form mixes both separators and ends in one, so a rewritten path would differ from
    // it in two kinds of places.
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), QStringLiteral("/daten\\Bilder\\"));
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Sound"), QStringLiteral("/daten\\Sound"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    auto* bilder = kind<QLineEdit>(&f, "Pfadangabe(0)");
    auto* ton = kind<QLineEdit>(&f, "Pfadangabe(4)");
    // Both pointers are used right below, so a control that is not found must end the test here
    // instead of crashing it.
    ASSERT_TRUE(bilder && ton);
    EXPECT_EQ(bilder->text(), QStringLiteral("/daten/Bilder/"));
    EXPECT_EQ(ton->text(), QStringLiteral("/daten/Sound"));
    ton->setText(QStringLiteral("/musik"));
    f.OK_Click();
    // The shown text "/daten/Bilder/" differs from the stored one, so a plain write of the field
    // would have changed the key. The backslashes still being there proves that an untouched field
    // keeps its stored form.
    EXPECT_EQ(ini(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder")), QStringLiteral("/daten\\Bilder\\"));
    EXPECT_EQ(ini(QStringLiteral("Verzeichnisse"), QStringLiteral("Sound")), QStringLiteral("/musik"));
}

// Covers changes that wait for OK and one that does not: the short help switches the running
// program at once, so Cancel has to undo it, while the file and the Version row must not have been
// touched at all.
TEST_F(Einstellungen, CancelAndTheFolderChooserWriteNothing)
{
    // Writing one key first makes sure that the settings file exists and that the snapshot below
    // holds real content.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Musikstart"), QStringLiteral("1"));
    const QByteArray vorher = dateiinhalt(pini());
    Fragen fragen;
    // Stands in for the user in the folder chooser: the function runs when the modal dialog would
    // wait for input, and leaves the chosen folder where the caller picks it up.
    fragen.modalarbeit = [](const Benutzer::Frage&) { Gewaehlter_Pfad() = QStringLiteral("/neu/bilder"); };
    // The state has to be set before the form is built, because Cancel is expected to bring back
    // the value from the opening, here 1.
    Programm::zustand().kurzhilfe = 1;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QCheckBox>(&f, "Musikstart")->setChecked(false);
    kind<QLineEdit>(&f, "Rufnamenkennzeichnung", 0)->setText(QStringLiteral("*"));
    // The short help follows its box at once; the two update boxes show one state.
    kind<QCheckBox>(&f, "Kurzhilfestart")->click();
    EXPECT_EQ(Programm::zustand().kurzhilfe, 0);
    auto* update0 = kind<QCheckBox>(&f, "Autoupdatecheck(0)");
    auto* update1 = kind<QCheckBox>(&f, "Autoupdatecheck(1)");
    // Clicking the first box once and the second twice tries both directions of the link and both
    // states. The comparison after each click would catch a link that works one way only.
    for (QCheckBox* b : {update0, update1, update1}) {
        b->click();
        EXPECT_EQ(update0->isChecked(), update1->isChecked());
    }
    f.seite<EinstellungsseiteVerzeichnisse>()->Drive_Click(0);
    EXPECT_EQ(kind<QLineEdit>(&f, "Pfadangabe(0)")->text(), QStringLiteral("/neu/bilder"));
    // Exactly one dialog may have opened. The size is asserted because the next line reads the
    // first element.
    ASSERT_EQ(fragen.gestellt.size(), 1u);
    EXPECT_EQ(fragen.gestellt[0].text, QStringLiteral("Pfadform"));
    kind<QPushButton>(&f, "Cancel")->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Programm::zustand().kurzhilfe, 1);
    // Comparing the whole file also catches a key that was added or reordered, which a look at
    // single keys would miss.
    EXPECT_EQ(dateiinhalt(pini()), vorher);
    EXPECT_EQ(Kennzeichnung_lesen(kd()).rufname_vor, QStringLiteral("<"));
}

// Each page loads its own settings and gives them back: one control changed on one page marks
// that page alone as changed; OK stores it where the program reads it, Cancel stores nothing.
TEST_F(Einstellungen, EachPageStoresItsOwnChangeOnOkAndNothingOnCancel)
{
    // Chooses kind 500 the way a user does. setCurrentIndex alone does not send activated, which
    // Qt sends only for a choice by the user, so the signal is sent by hand to make the page load
    // the kind.
    auto kind500 = [](Einstellungenform& f) {
        auto* liste = kind<QComboBox>(&f, "Ereignis_art_liste");
        liste->setCurrentIndex(liste->findData(500));
        emit liste->activated(liste->currentIndex());
    };
    // One case per page: the page's position, a single change, a way to read the stored value from
    // where the program keeps it, and the value expected after OK. The reader matters because the
    // targets differ: most pages write to the settings file, page 3 to the event-kind database and
    // page 5 to the Version row.
    const struct Fall {
        int seite;
        std::function<void(Einstellungenform&)> aendern;
        std::function<QString()> gespeichert;
        QString neu;
    } faelle[] = {
        {0, [](Einstellungenform& f) { kind<QComboBox>(&f, "maxbackups")->setCurrentText(QStringLiteral("4")); },
         [this] { return ini(QStringLiteral("Backups"), QStringLiteral("Anzahl")); }, QStringLiteral("4")},
        {1, [](Einstellungenform& f) { kind<QCheckBox>(&f, "autospeicherung")->click(); },
         [this] { return ini(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung")); }, QStringLiteral("0")},
        {2, [](Einstellungenform& f) { kind<QLineEdit>(&f, "Pfadangabe", 1)->setText(QStringLiteral("/sicher")); },
         [this] { return ini(QStringLiteral("Verzeichnisse"), QStringLiteral("Backup")); }, QStringLiteral("/sicher")},
        {3,
         [kind500](Einstellungenform& f) {
             // The kind is chosen again before the typing, so the new name goes into kind 500 and
             // not into the entry the list opens with.
             kind500(f);
             kind<QLineEdit>(&f, "Db_Ereignis_Art")->setText(QStringLiteral("Umzug"));
         },
         [this] { return Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500)->art; }, QStringLiteral("Umzug")},
        {4, [](Einstellungenform& f) { kind<QToolButton>(&f, "Generationplusminus", 2)->click(); },
         [this] { return ini(QStringLiteral("Ansicht"), QStringLiteral("Generationenanzahl")); }, QStringLiteral("3")},
        {5, [](Einstellungenform& f) { kind<QLineEdit>(&f, "Titelkennzeichnung", 0)->setText(QStringLiteral("[")); },
         [this] { return Kennzeichnung_lesen(kd()).titel_vor; }, QStringLiteral("[")},
        {6, [](Einstellungenform& f) { kind<QLineEdit>(&f, "jpgfaktor")->setText(QStringLiteral("85")); },
         [this] { return ini(QStringLiteral("Grafik"), QStringLiteral("JPG-Faktor")); }, QStringLiteral("85")},
        {7, [](Einstellungenform& f) { kind<QLineEdit>(&f, "Onlinetestzeit")->setText(QStringLiteral("45")); },
         [this] { return ini(QStringLiteral("Internet"), QStringLiteral("Onlinetestzeit")); }, QStringLiteral("45")},
    };
    for (const Fall& fall : faelle) {
        // Cancel has to come before OK. The changes of pages 3 and 5 live in databases that are
        // not reset between the passes, so after an OK the old value would already equal the new
        // one.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(testing::Message() << "page " << fall.seite << (ok ? " OK" : " Cancel"));
            // Starting without a settings file lets the last check of the loop tell the two
            // buttons apart by the mere existence of the file.
            QFile::remove(pini());
            const QString vorher = fall.gespeichert();
            // Guards the case itself: if the old value equalled the new one, neither the OK nor
            // the Cancel check would prove anything.
            ASSERT_NE(vorher, fall.neu);
            Fragen fragen;
            Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
            ASSERT_EQ(f.seiten().size(), 8u);
            // Loading a kind fills the editor's fields. Doing it before the next check shows that
            // filling them does not count as a change by the user.
            if (fall.seite == 3)
                kind500(f);
            EXPECT_FALSE(f.geaendert());
            fall.aendern(f);
            // Besides the changed page, the seven others are checked as well, so a control that is
            // wired to the wrong page fails here under its page number.
            for (int s = 0; s < 8; ++s)
                EXPECT_EQ(f.seiten()[s]->geaendert(), s == fall.seite) << "page " << s;
            EXPECT_TRUE(f.geaendert());
            if (ok)
                f.OK_Click();
            else
                kind<QPushButton>(&f, "Cancel")->click();
            EXPECT_EQ(f.result(), ok ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(fall.gespeichert(), ok ? fall.neu : vorher);
            EXPECT_EQ(QFile::exists(pini()), ok);
        }
    }
}

// Calls Einstellungen_sichern directly, first with the markers as read and then with changed ones.
// Both times the new and the loaded settings are the same, so what happens can only come from the
// Version row.
TEST_F(Einstellungen, VersionRowIsWrittenOnlyOnAChange)
{
    Kennzeichnung k = Kennzeichnung_lesen(kd());
    EXPECT_EQ(k.rufname_vor, QStringLiteral("<"));
    EXPECT_EQ(k.titel_vor, QString());
    EXPECT_EQ(k.nachname_laenge, 20);
    {
        Fragen fragen;
        // The arguments are the file, the new settings, the settings as loaded, the database and
        // the markers. The markers are compared with the stored row, and with no difference there
        // is neither a message nor an update mark.
        Einstellungen_sichern(pini(), Einstellungen_lesen(pini()), Einstellungen_lesen(pini()), &kd(), k);
        EXPECT_TRUE(fragen.gestellt.empty());
        EXPECT_EQ(ini(QStringLiteral("Kennzeichen"), QStringLiteral("Update")), QStringLiteral("<none>"));
    }
    k.rufname_vor = QString();                  // an empty marker stores a blank
    k.geburtsname_nach = QStringLiteral("]x");  // one character is kept
    k.vorname_laenge = 30;
    Fragen fragen;
    Einstellungen_sichern(pini(), Einstellungen_lesen(pini()), Einstellungen_lesen(pini()), &kd(), k);
    // Three markers and lengths were changed, yet the message comes once for the whole row.
    EXPECT_EQ(fragen.texte(), QStringList{T(8058)});
    EXPECT_EQ(ini(QStringLiteral("Kennzeichen"), QStringLiteral("Update")), QStringLiteral("True"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT KzRufnamevor FROM Version")).text(), QStringLiteral(" "));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT KzGeburtsnamenach FROM Version")).text(), QStringLiteral("]"));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Vornamen_Laenge FROM Version")).toInt(), 30);
}

// The lists offer fixed steps, but the file may hold a value between them. Such a value must
// survive an OK that changed only the other list of the pair.
TEST_F(Einstellungen, PeriodListsKeepAStoredValueThatIsNotInTheList)
{
    // The first two entries of interest are -10 and its mirror 10; -52 matches no entry, so the
    // list can show it only as "nothing selected".
    setIni(QStringLiteral("Ereignisse"), QStringLiteral("Elterngebvon"), QStringLiteral("-52"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    auto* von = kind<QComboBox>(&f, "Zeitraumvon(0)");
    auto* bis = kind<QComboBox>(&f, "Zeitraumbis(0)");
    EXPECT_EQ(von->currentIndex(), -1);
    EXPECT_EQ(von->count(), 19);
    // The entries carry blanks, a trailing one after negative numbers and one on both sides of
    // positive ones. The stored value has none: " 20 " ends up as "20" in the file.
    EXPECT_EQ(von->itemText(0), QStringLiteral("-10 "));
    EXPECT_EQ(bis->itemText(0), QStringLiteral(" 10 "));
    EXPECT_EQ(bis->currentText(), QStringLiteral(" 70 "));
    // Entry 2 is 20. As setCurrentIndex does not send activated, the signal follows by hand so
    // that the page notices the choice.
    bis->setCurrentIndex(2);
    emit bis->activated(2);
    f.OK_Click();
    // With no entry selected the list has no text of its own to save. The old -52 in the file
    // shows that it was neither emptied nor replaced by a neighbouring entry.
    EXPECT_EQ(ini(QStringLiteral("Ereignisse"), QStringLiteral("Elterngebvon")), QStringLiteral("-52"));
    EXPECT_EQ(ini(QStringLiteral("Ereignisse"), QStringLiteral("Elternstarbis")), QStringLiteral("20"));
}

// The limits hold in two places: for a stored number when the page loads it, and for the buttons
// when they are used.
TEST_F(Einstellungen, GenerationCountStaysWithinOneToNine)
{
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Generationenanzahl"), QStringLiteral("12"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    EXPECT_EQ(kind<QLabel>(&f, "Generationenzahllabel")->text(), QStringLiteral("9"));
    EXPECT_FALSE(kind<QToolButton>(&f, "Generationplusminus", 2)->isEnabled());
    // From 9 it takes eight steps to reach 1, so the last four calls press against the lower
    // limit. The handler is called directly because click() does nothing on a disabled button,
    // which would leave the limit inside the handler untested.
    for (int i = 0; i < 12; ++i)
        f.seite<EinstellungsseiteStammbaum>()->Generation_Click(0);
    EXPECT_EQ(kind<QLabel>(&f, "Generationenzahllabel")->text(), QStringLiteral("1"));
    EXPECT_FALSE(kind<QToolButton>(&f, "Generationplusminus", 0)->isEnabled());
    EXPECT_TRUE(kind<QToolButton>(&f, "Generationplusminus", 2)->isEnabled());
    f.seite<EinstellungsseiteStammbaum>()->Generation_Click(2);
    f.OK_Click();
    EXPECT_EQ(ini(QStringLiteral("Ansicht"), QStringLiteral("Generationenanzahl")), QStringLiteral("2"));
}

// The same limit as in the field check, here at OK: leaving the field is skipped, as the text is
// set by code, so OK must check again and refuse to close.
TEST_F(Einstellungen, HistoryPeriodOutOfRangeKeepsTheDialogOpen)
{
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QLineEdit>(&f, "Geschichtszeitraum")->setText(QStringLiteral("1000"));
    // The file may not exist at this point. The marker of dateiinhalt then makes the comparison
    // below check that OK did not create it.
    const QByteArray vorher = dateiinhalt(pini());
    f.OK_Click();
    EXPECT_EQ(fragen.texte(), QStringList{T(2301)});
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(dateiinhalt(pini()), vorher);
}

// Estimated birth years come from a relative's known date and the generation span. With a child
// born in 1950 and a span of 40 years, the parent is estimated at 1950 - 40 = 1910.
TEST_F(Einstellungen, BirthYearsAreRecomputedAfterYesOnly)
{
    testhilfe::Person_anlegen(kd(), 1, "Hans", "Alt", "M");
    // The trailing 1 makes person 1 a parent of person 2. Only the child gets a real date in the
    // next step, so it is the source of the parent's estimate.
    testhilfe::Person_anlegen(kd(), 2, "Kim", "Alt", "M", 1, 0);
    kd().execute(QStringLiteral("UPDATE Daten SET Geburtsdatum = ?1 WHERE Counter = 2"),
                 {db::Value(db::toSerial(QDateTime(QDate(1950, 6, 1), QTime(0, 0))))});
    // The value 1 can be neither a fresh column nor a computed year, so it shows plainly whether
    // the recompute ran.
    kd().execute(QStringLiteral("UPDATE Daten SET Plausgeburt = 1 WHERE Counter = 1"));
    // The question depends on the span differing between these two maps, so they are alike except
    // for that one field.
    const Einstellungswerte geladen = Einstellungen_lesen(pini());
    Einstellungswerte neu = geladen;
    neu[QStringLiteral("Plauszeitraum")] = QStringLiteral("40");
    const Kennzeichnung k = Kennzeichnung_lesen(kd());
    {
        Fragen fragen;
        fragen.antworten = {Benutzer::ErgNein};
        Einstellungen_sichern(pini(), neu, geladen, &kd(), k);
        EXPECT_EQ(fragen.texte(), QStringList{T(2365)});
        // The second button is the default, so a quick confirmation does not start the recompute.
        EXPECT_EQ(fragen.gestellt[0].vorgabe, 2);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Plausgeburt FROM Daten WHERE Counter = 1")).toInt(), 1);
        // The answer decides about the recompute alone: the new span is stored even after No.
        EXPECT_EQ(ini(QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum")), QStringLiteral("40"));
    }
    Fragen fragen;
    fragen.antworten = {Benutzer::ErgJa};
    // The file already holds 40 by now, but the question comes again, because the comparison is
    // made with the map passed as loaded and not with the file.
    Einstellungen_sichern(pini(), neu, geladen, &kd(), k);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Plausgeburt FROM Daten WHERE Counter = 1")).toInt(), 1910);
    // A person with a known birth date keeps what it had.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Plausgeburt FROM Daten WHERE Counter = 2")).toInt(), 0);
}

// The button works at once on the tips file of the current language and on the keys that remember
// the reading position; no OK follows in this test.
TEST_F(Einstellungen, TipsResetMarksEveryTipUnread)
{
    const QString tips = dir.filePath(QStringLiteral("Deutsch.TIP"));
    {
        auto d = db::Database::open(tips, db::Database::Options{false, false, true});
        d->execute(QStringLiteral("CREATE TABLE Tips (Counter INTEGER, Thema TEXT, gelesen TEXT, ZMInfo TEXT, Text TEXT)"));
        // Two tips are read and one is unread, and the numbers start at 3. The expected position 3
        // thus shows that the lowest existing number is taken, not 1.
        d->execute(
            QStringLiteral("INSERT INTO Tips VALUES (3, 'A', 'J', ' ', ' '), (4, 'B', 'J', ' ', ' '), (5, 'B', 'N', ' ', ' ')"));
        // The connection is closed before the form opens the same file for its own writing.
        d->close();
    }
    // Position 5 is the last tip, so that going back to the first one is visible.
    setIni(QStringLiteral("Tipps"), QStringLiteral("Tipnummer"), QStringLiteral("5"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QPushButton>(&f, "Tippreset")->click();
    EXPECT_EQ(fragen.texte(), QStringList{T(2075)});
    auto d = db::Database::open(tips);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Tips WHERE gelesen = 'N'")).toInt(), 3);
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("gelesen")), QStringLiteral("2"));
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("Thema")), T(3004));
    EXPECT_EQ(ini(QStringLiteral("Tipps"), QStringLiteral("Tipnummer")), QStringLiteral("3"));
}

// ---- event kinds ----

TEST_F(Einstellungen, NewKindNumbersFillTheFirstGap)
{
    // Each row gives the starting number, the extra numbers to occupy, and the number expected.
    // The fixture already holds 1, 2 and 500. From 0 with 0 and 3 added, the numbers 0 to 3 are
    // taken and 4 comes out.
    const struct {
        int start;
        std::vector<int> dazu;
        int erwartet;
    } faelle[] = {
        {500, {}, 501},
        {500, {501}, 502},
        {0, {}, 0},
        {0, {0, 3}, 4},
    };
    for (const auto& f : faelle) {
        for (int n : f.dazu)
            edb().execute(QStringLiteral("INSERT INTO English ([Index], Art) VALUES (?1, 'x')"), {db::Value(n)});
        EXPECT_EQ(Ereignisart_freie_nummer(edb(), f.start), f.erwartet) << f.start;
        edb().execute(QStringLiteral("DELETE FROM English WHERE Art = 'x'"));
    }
    // A number taken in one language only is taken.
    edb().execute(QStringLiteral("INSERT INTO Deutsch ([Index], Art) VALUES (0, 'x')"));
    // 0 is taken in Deutsch alone, 1 and 2 in both tables, so 3 is the first number free
    // everywhere.
    EXPECT_EQ(Ereignisart_freie_nummer(edb(), 0), 3);
}

// A kind is one number with a row in each language table. A row missing in one of them would make
// the kind vanish when the language changes.
TEST_F(Einstellungen, NewKindRowInEveryLanguage)
{
    // The search begins at the first number for own kinds. 500 is taken by the fixture, so the new
    // kind gets 501.
    const int n = Ereignisart_anlegen(edb(), Erste_eigene_Ereignisart, 4);
    EXPECT_EQ(n, 501);
    for (const QString& t : {QStringLiteral("Deutsch"), QStringLiteral("English")}) {
        const std::optional<Ereignisartsatz> s = Ereignisart_lesen(edb(), t, n);
        ASSERT_TRUE(s) << t.toStdString();
        EXPECT_EQ(s->art, QStringLiteral("*******"));
        EXPECT_EQ(s->text_vor, QStringLiteral(" "));
        EXPECT_EQ(s->sortindex, 4);  // after the last kind, so the lists show it
        EXPECT_EQ(s->level, 4);
        EXPECT_TRUE(s->aenderbar);
        EXPECT_EQ(s->gedtag, QStringLiteral(" "));
    }
    // Below 500 the kind is a shipped one.
    const int m = Ereignisart_anlegen(edb(), 0, 0);
    // 0 is a valid number for a kind, so callers must not read it as a failure.
    EXPECT_EQ(m, 0);
    EXPECT_FALSE(Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), m)->aenderbar);
}

// Storing is not a plain copy: empty texts become a blank, long ones are cut and some are trimmed.
// The raw columns are therefore checked first, and the loaded record after them.
TEST_F(Einstellungen, StoreAndLoadRoundTrip)
{
    Ereignisartsatz s = *Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500);
    s.art = QStringLiteral("Umzug");
    s.text_vor = QStringLiteral("zog ");
    s.gedtag = QString();
    // The order 1803, 1801 is deliberately not ascending, to show that the roles are stored as
    // given and not sorted. The column holds them with a blank on both sides of each number.
    s.rollen = {1803, 1801};
    // Twelve characters for a column that keeps ten: "AB" is dropped.
    s.txtzeichen = QStringLiteral("0123456789AB");
    // The leading blanks go, while one blank at the end stays, so the stored text is "wegen ".
    s.ereignisgrund = QStringLiteral("  wegen ");
    s.sortindex = 7;
    s.intend = QStringLiteral("2");
    s.maxhauptpersonen = 2;
    ASSERT_TRUE(Ereignisart_speichern(edb(), QStringLiteral("Deutsch"), s));
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT GedTag FROM Deutsch WHERE [Index] = 500")).text(), QStringLiteral(" "));
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT Personenarten FROM Deutsch WHERE [Index] = 500")).text(),
              QStringLiteral(" 1803 1801 "));
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT txtzeichen FROM Deutsch WHERE [Index] = 500")).text(),
              QStringLiteral("0123456789"));
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT Ereignisgrund FROM Deutsch WHERE [Index] = 500")).text(),
              QStringLiteral("wegen "));
    const Ereignisartsatz r = *Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500);
    EXPECT_EQ(r.art, QStringLiteral("Umzug"));
    EXPECT_EQ(r.text_vor, QStringLiteral("zog "));
    EXPECT_EQ(r.gedtag, QStringLiteral(" "));
    EXPECT_EQ(r.rollen, (QList<int>{1803, 1801}));
    EXPECT_EQ(r.sortindex, 7);
    EXPECT_EQ(r.intend, QStringLiteral("2"));
    EXPECT_EQ(r.maxhauptpersonen, 2);
    // Empty columns show their stand-ins; no roles store one blank.
    edb().execute(QStringLiteral("UPDATE Deutsch SET GedTag = NULL, sortIndex = NULL, Intend = NULL WHERE [Index] = 500"));
    Ereignisartsatz leer = *Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500);
    EXPECT_EQ(leer.gedtag, QStringLiteral("EVEN"));
    EXPECT_EQ(leer.sortindex, 50);
    EXPECT_EQ(leer.intend, QStringLiteral(" "));
    leer.rollen.clear();
    Ereignisart_speichern(edb(), QStringLiteral("Deutsch"), leer);
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT Personenarten FROM Deutsch WHERE [Index] = 500")).text(), QStringLiteral(" "));
    // The number of the row is never rewritten, whatever the editor holds.
    EXPECT_FALSE(Ereignisart_speichern(edb(), QStringLiteral("Deutsch"), Ereignisartsatz{}));
}

// The lock covers the name, the tag and the icon. The connecting texts and the level of a shipped
// kind stay open to the user, so the store step must treat the fields of one record differently.
TEST_F(Einstellungen, ShippedKindsKeepNameIconAndTag)
{
    Ereignisartsatz s = *Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 1);
    ASSERT_FALSE(s.aenderbar);
    s.art = QStringLiteral("Anders");
    s.gedtag = QStringLiteral("XXX");
    s.icon = QByteArray("neu");
    s.text_nach = QStringLiteral("wurde geboren");
    s.level = 1;
    // The result is not the point here: the locked fields are left out without an error, which the
    // reload below brings to light.
    Ereignisart_speichern(edb(), QStringLiteral("Deutsch"), s);
    const Ereignisartsatz r = *Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 1);
    EXPECT_EQ(r.art, QStringLiteral("Geburt-Deutsch"));
    EXPECT_EQ(r.gedtag, QStringLiteral("BIRT"));
    EXPECT_TRUE(r.icon.isEmpty());
    // The text was set without a blank at the end and comes back with one, so that it can stand
    // directly before the words that follow it.
    EXPECT_EQ(r.text_nach, QStringLiteral("wurde geboren "));
    EXPECT_EQ(r.level, 1);

    // The editor shows the lock.
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(1));
    // Changing the index by code does not load the kind, so ereignisladen is called after it. The
    // same pair of steps opens a kind throughout the tests below.
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    EXPECT_FALSE(kind<QLineEdit>(&f, "Db_Ereignis_Art")->isEnabled());
    EXPECT_FALSE(kind<QLineEdit>(&f, "GedTag")->isEnabled());
    // The form is not shown in this test, so isVisible() would be false for every control.
    // isHidden() asks instead whether the button itself was hidden.
    EXPECT_TRUE(kind<QPushButton>(&f, "loeschen")->isHidden());
    // The handler is called directly and must check the lock itself. The single recorded text
    // shows that it stops at the message and opens no file chooser.
    f.seite<EinstellungsseiteEreignisse>()->Icon_Click(0);
    EXPECT_EQ(fragen.texte(), QStringList{T(2300)});
}

// The choice goes by the ending of the file name, whatever its case, and an accepted icon reaches
// the database only when the kind is stored.
TEST_F(Einstellungen, OnlyBmpFilesBecomeIcons)
{
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500));
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    QImage bild(20, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("rot.BMP"));
    const QString ico = dir.filePath(QStringLiteral("rot.ico"));
    ASSERT_TRUE(bild.save(bmp, "BMP"));
    // Written as BMP data under the ending .ico, so the content would be readable. The refusal
    // below can only come from the name.
    ASSERT_TRUE(bild.save(ico, "BMP"));
    EXPECT_FALSE(f.seite<EinstellungsseiteEreignisse>()->Icon_setzen(0, ico));
    // A refused file must leave the icon shown in the editor as it was, here empty.
    EXPECT_TRUE(kind<QToolButton>(&f, "DB_Ereignis_Icon", 0)->icon().isNull());
    // Slot 1 is the icon for printing, which is read back below from icon_druck; slot 0 is the one
    // on the screen.
    EXPECT_TRUE(f.seite<EinstellungsseiteEreignisse>()->Icon_setzen(1, bmp));
    // Stored with the kind at the next store step.
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(1));
    // Loading another kind first stores the one in the editor, so the icon is written here without
    // OK.
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    QImage gespeichert;
    // Decoding the stored bytes proves that the column holds a complete image, not a file name or
    // a cut-off block.
    ASSERT_TRUE(gespeichert.loadFromData(Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500)->icon_druck));
    EXPECT_EQ(gespeichert.size(), QSize(20, 20));
}

// Two databases take part: the kinds lie in one, the events that use them in the other. The delete
// needs both, as the kind's own row does not show whether it is used.
TEST_F(Einstellungen, UsedKindsAndShippedKindsAreNotDeleted)
{
    kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art) VALUES (1, 500)"));
    // Three different results, so that the editor can give the fitting reason. No row has been
    // removed up to here, which the next block relies on when it opens kind 500.
    EXPECT_EQ(Ereignisart_loeschen(edb(), &kd(), 500), Loeschergebnis::Benutzt);
    EXPECT_EQ(Ereignisart_loeschen(edb(), &kd(), 1), Loeschergebnis::Geschuetzt);
    EXPECT_EQ(Ereignisart_loeschen(edb(), &kd(), 777), Loeschergebnis::Fehlt);
    {
        // The editor says why and asks nothing.
        Fragen fragen;
        Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500));
        f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
        EXPECT_FALSE(kind<QPushButton>(&f, "loeschen")->isHidden());
        // The button is offered for an own kind even while it is used; the use is looked up at the
        // click.
        kind<QPushButton>(&f, "loeschen")->click();
        EXPECT_EQ(fragen.texte(), QStringList{T(20710)});
    }
    kd().execute(QStringLiteral("DELETE FROM Ereignis"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500));
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    kind<QPushButton>(&f, "loeschen")->click();
    // Now that no event uses the kind, a question comes first, followed by a second text, and the
    // delete goes through.
    EXPECT_EQ(fragen.texte(), (QStringList{T(5701), T(1021)}));
    for (const char* t : {"Deutsch", "English"})
        EXPECT_EQ(edb().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [Index] = 500").arg(QLatin1String(t))).toInt(), 0)
            << t;
    // The deleted entry must not stay selected, or the next store step would work on a kind that
    // is gone. The list moves to its first entry.
    EXPECT_EQ(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500), -1);
    EXPECT_EQ(kind<QComboBox>(&f, "Ereignis_art_liste")->currentIndex(), 0);
}

// The reset writes the level chosen in the editor into the existing events of the kind, straight
// into the family database and without waiting for OK.
TEST_F(Einstellungen, ChronicleLevelResetSetsTheEventsOfTheKind)
{
    // Two events of kind 2 start at different levels, and one of kind 1 acts as a control that
    // must keep its 3.
    kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level) VALUES (1, 2, 3), (2, 2, 1), (3, 1, 3)"));
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(2));
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    // The position in this list is the level itself: entry 5 stores Level 5, entry 0 would store
    // Level 0.
    kind<QComboBox>(&f, "DB_Chroniklevel")->setCurrentIndex(5);
    kind<QPushButton>(&f, "Reset_Chroniklevel")->click();
    EXPECT_EQ(fragen.texte(), (QStringList{T(2040), T(1021), T(2041)}));
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 2 AND Level = 5")).toInt(), 2);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT Level FROM Ereignis WHERE Counter = 3")).toInt(), 3);
    // Cancel at the first question changes nothing.
    Fragen nein;
    nein.antworten = {Benutzer::ErgAbbrechen};
    kind<QComboBox>(&f, "DB_Chroniklevel")->setCurrentIndex(0);
    kind<QPushButton>(&f, "Reset_Chroniklevel")->click();
    // No event had level 0 before, so a count of zero proves that the cancelled reset wrote
    // nothing.
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Level = 0")).toInt(), 0);
}

// The user-defined menu style and the chronicle level's reset button speak the chosen language.
TEST_F(Einstellungen, MenuStyleAndResetButtonShowTheTextsOfTheLanguage)
{
    // Adds the English texts for the numbers 38200 to 38299 before a form is built, so the second
    // pass finds them.
    testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 38200, 38299);
    struct Fall {
        const char* sprache;
        const char* menue;
        const char* reset;
    };
    for (const Fall& fall : {Fall{"Deutsch", "Benutzer Definiert", "Reset"}, Fall{"English", "User defined", "Reset"}}) {
        // The language has to be set before the form is built, since the form takes its texts from
        // the current one.
        Programm::zustand().sprache = QString::fromLatin1(fall.sprache);
        Fragen fragen;
        Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        EXPECT_EQ(kind<QRadioButton>(&f, "Menuansicht", 4)->text(), QString::fromUtf8(fall.menue)) << fall.sprache;
        EXPECT_EQ(kind<QPushButton>(&f, "Reset_Chroniklevel")->text(), QString::fromUtf8(fall.reset)) << fall.sprache;
    }
    // The program state outlives the form, so the language goes back to the one the fixture's
    // other checks assume.
    Programm::zustand().sprache = QStringLiteral("Deutsch");
}

// The editor changes one language's row and leaves its counterpart alone, so the same kind can
// have a different name in each table.
TEST_F(Einstellungen, EditorWorksOnTheTableOfTheCurrentLanguage)
{
    Programm::zustand().sprache = QStringLiteral("English");
    {
        Fragen fragen;
        Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        EXPECT_EQ(f.seite<EinstellungsseiteEreignisse>()->ereignistabelle(), QStringLiteral("English"));
        kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500));
        f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
        EXPECT_EQ(kind<QLineEdit>(&f, "Db_Ereignis_Art")->text(), QStringLiteral("Eigene-English"));
        kind<QLineEdit>(&f, "Db_Ereignis_Art")->setText(QStringLiteral("Move"));
        f.OK_Click();
    }
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    // These reads name the table themselves and do not depend on the language that was just set
    // back.
    EXPECT_EQ(Ereignisart_lesen(edb(), QStringLiteral("English"), 500)->art, QStringLiteral("Move"));
    EXPECT_EQ(Ereignisart_lesen(edb(), QStringLiteral("Deutsch"), 500)->art, QStringLiteral("Eigene-Deutsch"));
    // A language without a table of its own edits the German one.
    EXPECT_EQ(Ereignisarttabelle(edb(), QStringLiteral("Latein")), QStringLiteral("Deutsch"));
}

// The roles come from a run of language texts, with the end mark as the stop. The blank at 1805 is
// left out without ending the list, so 1807 behind it is still found.
TEST_F(Einstellungen, EditorRolesStopAtTheEndMarkAndSkipBlanks)
{
    const std::vector<std::pair<int, QString>> r = Rollenliste();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].first, 1801);
    EXPECT_EQ(r[1].first, 1803);
    EXPECT_EQ(r[2].first, 1807);
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(2));
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    ASSERT_EQ(kind<QListWidget>(&f, "personenarten")->count(), 3);
    // Kind 2 comes with the roles ' 1801 ', so the first entry alone is selected after loading.
    EXPECT_TRUE(kind<QListWidget>(&f, "personenarten")->item(0)->isSelected());
    EXPECT_FALSE(kind<QListWidget>(&f, "personenarten")->item(1)->isSelected());
    kind<QListWidget>(&f, "personenarten")->item(2)->setSelected(true);
    // A switch in the list stores the kind in the editor, Cancel afterwards keeps it.
    kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(1));
    f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
    // Cancel takes back what is still in the editor, not what a switch of the list has already
    // stored. In the page test above, Cancel comes without a switch and the kind stays as it was.
    kind<QPushButton>(&f, "Cancel")->click();
    EXPECT_EQ(edb().scalar(QStringLiteral("SELECT Personenarten FROM Deutsch WHERE [Index] = 2")).text(),
              QStringLiteral(" 1801 1807 "));
}

// The new kind is created in the database at once and then opened in the editor, so the list, the
// fields and the remembered number must agree on 501.
TEST_F(Einstellungen, NewKindIsShownAndLoaded)
{
    Fragen fragen;
    Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    kind<QPushButton>(&f, "Neu_Button", 0)->click();
    EXPECT_EQ(kind<QComboBox>(&f, "Ereignis_art_liste")->currentData().toInt(), 501);
    EXPECT_EQ(kind<QLineEdit>(&f, "Db_Ereignis_Art")->text(), QStringLiteral("*******"));
    EXPECT_TRUE(kind<QLineEdit>(&f, "Db_Ereignis_Art")->isEnabled());
    // The Tag property holds the number of the kind now in the editor. It must move along with the
    // selection, or a later store step would aim at the wrong kind.
    EXPECT_EQ(kind<QComboBox>(&f, "Ereignis_art_liste")->property("Tag").toString(), QStringLiteral("501"));
    // isVisibleTo() tells whether the button would show if the form were shown, so the check works
    // without opening a window.
    EXPECT_FALSE(kind<QPushButton>(&f, "Neu_Button", 1)->isVisibleTo(&f));  // numbers below 500 are the maintainer's
}

// The main window holds its own set of event icons. It is filled before the dialog opens, so the
// red icon can only get there by a refresh after OK.
TEST_F(Einstellungen, MainWindowIconsFollowAStoredKind)
{
    auto c = testhilfe::Hauptfenster_zeigen();
    c->ereignis_data_laden();
    QImage bild(20, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("rot.bmp"));
    ASSERT_TRUE(bild.save(bmp, "BMP"));
    {
        Fragen fragen;
        Einstellungenform f(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        kind<QComboBox>(&f, "Ereignis_art_liste")->setCurrentIndex(kind<QComboBox>(&f, "Ereignis_art_liste")->findData(500));
        f.seite<EinstellungsseiteEreignisse>()->ereignisladen();
        ASSERT_TRUE(f.seite<EinstellungsseiteEreignisse>()->Icon_setzen(0, bmp));
        f.OK_Click();
    }
    const QImage gezeigt = c->ereignisbilder().value(QStringLiteral("I500")).pixmap(20, 20).toImage();
    ASSERT_FALSE(gezeigt.isNull());
    // The pixel in the middle is taken, away from the edges, where scaling or a mask could change
    // the colour.
    EXPECT_EQ(gezeigt.pixelColor(10, 10), QColor(Qt::red));
    testhilfe::Hauptfenster_schliessen(c);
}

}  // namespace

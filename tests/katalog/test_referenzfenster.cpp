// The reference record windows on a small family: their rules without a window (delete cascades,
// occurrence letters, the lock of a used name, the document filter, the file checks) and the six
// windows opened through the main window.
#include "main/reference/baumansicht.h"
#include "main/reference/referenzformen.h"
#include "main/reference/referenzsaetze.h"

#include "main/core/anzeige.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/verknuepfung_auswahl.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/saetze/notiz_satz.h"
#include "base/saetze/notizen.h"
#include "base/saetze/ort_satz.h"
#include "base/saetze/orte.h"
#include "base/dateienmodul.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/richtextbox.h"

#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"
#include "tests/core/umgebung.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;
using testhilfe::kind;
namespace DM = Datenbankmodul;

namespace {

// Fixture for the tests that need a database and a main window. Each test starts with the small
// family in kd() and a freshly shown main window; record windows are opened through oeffnen(), and
// results are checked twice over, in the window and by SQL in the database behind it.
class Referenz : public Familie_mit_Fragen {
protected:
    // Owned by the fixture and closed in TearDown while the base fixture's database still stands.
    std::unique_ptr<Container> c;

    // The order matters: the base sets up what setIni() and kd() need, the record windows are
    // registered before one can be opened by name, and the family is in the database before the
    // main window shows.
    void SetUp() override
    {
        Familie_mit_Fragen::SetUp();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        testhilfe::Kims_Familie_anlegen(kd());
        c = testhilfe::Hauptfenster_zeigen();
    }
    // Undoes SetUp in reverse, so the windows are gone before the base takes its environment down.
    void TearDown() override
    {
        testhilfe::Hauptfenster_schliessen(c);
        Familie_mit_Fragen::TearDown();
    }

    // One-value queries: the first column of the first row, as a number or as text. The statement
    // may hold ?1, ?2 and so on, filled from p in order.
    qint64 zahl(const QString& sql, std::vector<db::Value> p = {}) { return kd().scalar(sql, p).toInt(); }
    QString text(const QString& sql, std::vector<db::Value> p = {}) { return kd().scalar(sql, p).text(); }
    void sql(const QString& s, std::vector<db::Value> p = {}) { kd().execute(s, p); }

    // Writes a place straight into the table, bypassing the window. The sound code comes from the
    // program's own function, so the search by sound finds these rows like saved ones. An ober of
    // 0 makes a top-level place.
    void ort(qint64 n, const char* name, qint64 ober = 0)
    {
        sql(QStringLiteral("INSERT INTO Ort (Counter, Name, Soundex, OberOrt, Memo, Bild, Referenz, marker) VALUES (?1, ?2, ?3, "
                           "?4, ' ', 0, 0, 0)"),
            {db::Value(n), db::Value(name), db::Value(Soundexmodul::Soundex_bilden(QString::fromUtf8(name))), db::Value(ober)});
    }

    // Opens the window registered under this name on the given record. Tests that work in the list
    // or the tree pass page 0, the others take page 1. Callers check the pointer before they use
    // it.
    template <class F>
    F* oeffnen(const char* name, qint64 satz, int seite = 1)
    {
        return testhilfe::Fenster_oeffnen<F>(*c, QString::fromLatin1(name), satz, seite);
    }
    // Record numbers in row order, so a comparison with an expected list checks the sorting as
    // well as the selection.
    static QList<qint64> liste(const Satzfenster& f)
    {
        QList<qint64> n;
        for (int i = 0; i < f.listenzeilen(); ++i)
            n << f.listensatz(i);
        return n;
    }
    // The delete button sits in the main window's toolbar and not in the record window, hence the
    // way through the container.
    bool loeschknopf() const { return c->werkzeugleiste()->knopf(QStringLiteral("loeschen"))->isEnabled(); }
};

// ---- Rules --------------------------------------------------------------------------------------------

TEST(Referenzregeln, OccurrenceLettersAndTheLockOfAUsedName)
{
    // The flags map to letters from the last index down to the first, closed by one blank: index 8
    // gives G, index 0 gives V, so both together become "GV ". No flag at all leaves only the
    // blank.
    std::array<bool, 9> b{};
    EXPECT_EQ(Vorkommen_bilden(b), QStringLiteral(" "));
    b[0] = b[8] = true;  // Vorname, Geburtsname
    EXPECT_EQ(Vorkommen_bilden(b), QStringLiteral("GV "));
    EXPECT_EQ(Vorkommen_lesen(QStringLiteral("GV ")), b);
    b.fill(true);
    EXPECT_EQ(Vorkommen_bilden(b), QStringLiteral("GSRPKDTNV "));
    // Ten underscores are the other spelling of an empty set; none of them may be read as a
    // letter.
    EXPECT_EQ(Vorkommen_lesen(QStringLiteral("__________")), (std::array<bool, 9>{}));
    // Reading does without the closing blank. N is index 1 and V is index 0, and the seven flags
    // not named in the braces are false.
    EXPECT_EQ(Vorkommen_lesen(QStringLiteral("NV")), (std::array<bool, 9>{true, true}));

    // A locked word accepts only its own letter in the other case: m typed at position 0 turns
    // "Maier" into "maier". Another letter yields no value, which means the key is refused.
    EXPECT_EQ(Sperre_tippen(QStringLiteral("Maier"), 0, u'm'), QStringLiteral("maier"));
    EXPECT_EQ(Sperre_tippen(QStringLiteral("Maier"), 0, u'x'), std::nullopt);
    // Position 5 lies behind the last letter (M is 0, r is 4), so even a matching r would lengthen
    // the word and is refused.
    EXPECT_EQ(Sperre_tippen(QStringLiteral("Maier"), 5, u'r'), std::nullopt);
    // The comparison of cases has to work beyond ASCII, since umlauts are common in names.
    EXPECT_EQ(Sperre_tippen(QStringLiteral("Ärger"), 0, u'ä'), QStringLiteral("ärger"));
}

TEST(Referenzregeln, FileChecksAndProgramsToAskAbout)
{
    QTemporaryDir d;
    const QString text = d.filePath(QStringLiteral("brief.txt"));
    // Creates an empty file without execute permission. Both matter below: it must exist for the
    // path check and must not yet count as a program.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Blanks alone count as no path, which is a different finding from a path that leads nowhere.
    EXPECT_EQ(Dateipfad_pruefen(QStringLiteral("  ")), Pfadbefund::Leer);
    EXPECT_EQ(Dateipfad_pruefen(d.filePath(QStringLiteral("*.txt"))), Pfadbefund::Platzhalter);
    EXPECT_EQ(Dateipfad_pruefen(d.filePath(QStringLiteral("fehlt.txt"))), Pfadbefund::Fehlt);
    EXPECT_EQ(Dateipfad_pruefen(d.path()), Pfadbefund::Fehlt);  // a folder is no file
    // Blanks at the end are ignored. The document window stores its path with one blank behind it,
    // so a stored path must pass this check unchanged.
    EXPECT_EQ(Dateipfad_pruefen(text + QStringLiteral("  ")), Pfadbefund::Vorhanden);
    EXPECT_FALSE(Ausfuehrbare_Datei(text));
    // Neither this file nor SETUP.EXE exists, so the ending alone decides here, and it does so in
    // capitals too.
    EXPECT_TRUE(Ausfuehrbare_Datei(d.filePath(QStringLiteral("start.desktop"))));
    EXPECT_TRUE(Ausfuehrbare_Datei(d.filePath(QStringLiteral("SETUP.EXE"))));
    // The same brief.txt that was harmless above now counts as a program: the owner's execute bit
    // is enough, whatever the ending says.
    ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    EXPECT_TRUE(Ausfuehrbare_Datei(text));
}

// ---- Frame: search, create, delete questions, reset ---------------------------------------------------

TEST_F(Referenz, SearchIsContainmentOrBySoundAndKeepsAMatchingRecord)
{
    // Meyer and Bad Meyer sound like the later search word, Meierhof only contains it, and Berg
    // matches neither way.
    ort(1, "Meyer");
    ort(2, "Bad Meyer");
    ort(3, "Meierhof");
    ort(4, "Berg");
    auto* w = oeffnen<Orteform>("Orteform", 3, 0);
    ASSERT_TRUE(w);
    w->Presse()->setText(QStringLiteral("mei"));
    w->filtern();
    // The plain word is wrapped in asterisks in the box itself. Case is ignored, so "mei" finds
    // Meierhof, while Meyer with its y does not contain it.
    EXPECT_EQ(w->Presse()->text(), QStringLiteral("*mei*"));
    EXPECT_EQ(liste(*w), (QList<qint64>{3}));
    // Record 3 was on show before the search and is among the matches, so it is not exchanged.
    EXPECT_EQ(w->satzTag(), 3);

    // From here on the box is turned into a sound code instead of a pattern.
    testhilfe::kind<QCheckBox>(w, "nachsoundex")->setChecked(true);
    w->Presse()->setText(QStringLiteral("Meier"));
    w->filtern();
    // "Meier" is replaced by its code. Meyer and Bad Meyer match, the second by a word that is not
    // its first, while Meierhof falls out although it contains the typed letters. Row order is by
    // name, so 2 stands before 1.
    EXPECT_EQ(w->Presse()->text(), QStringLiteral("M6 "));
    EXPECT_EQ(liste(*w), (QList<qint64>{2, 1}));
    EXPECT_EQ(w->satzTag(), 2);  // the shown place did not match: the first match

    // Renamed and saved, the place is found by its new sound only.
    w->findChild<QLineEdit*>(QStringLiteral("Ortname"))->setText(QStringLiteral("Berghof"));
    // Raises the edited flag by hand before the save. It is a free function and not a member of
    // the window, so the flag is shared by the windows.
    Speichern_Status(-1, 0);
    w->Datensatz_speichern(true);
    // The save recomputes the code from the new name; without that the place would still be found
    // under its old sound.
    EXPECT_EQ(text(QStringLiteral("SELECT Soundex FROM Ort WHERE Counter = 2")), QStringLiteral("B621 "));
    w->Presse()->setText(QStringLiteral("Meier"));
    w->filtern();
    EXPECT_EQ(liste(*w), (QList<qint64>{1}));

    // The reset shows every place and keeps the shown one.
    w->Datensatz_laden(1);
    w->Filter_Reset();
    // The reset also switches the sound search off, so the next word typed is a plain pattern
    // again.
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(w, "nachsoundex")->isChecked());
    EXPECT_EQ(liste(*w).size(), 4);
    EXPECT_EQ(w->satzTag(), 1);
}

// Runs the same steps through six windows. Each table is empty at the start of its case, so the
// first record created must get number 1.
TEST_F(Referenz, ABlankTitleCreatesNothingAndEachWindowWritesItsDefaults)
{
    // With this setting at 0 new records come unmarked in five of the tables. Addresses are the
    // exception: their row below expects marker = 1 all the same.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("NeueMarkieren"), QStringLiteral("0"));
    // One window with its table, the column that takes the title, and an SQL condition that is
    // appended behind AND to check the other columns.
    struct Fall {
        const char* fenster;
        const char* tabelle;
        const char* spalte;
        const char* pruefung;  // a column check of the new row, 1 when right
    } const faelle[] = {
        {"Orteform", "Ort", "Name", "OberOrt = 0 AND Soundex = 'A ' AND marker = 0 AND Memo = ' '"},
        {"Namenform", "Namen", "Namen", "Soundex = 'A ' AND Text = ' '"},
        {"Notizenform", "Referenz", "Name", "marker = 0 AND Memo = ' ' AND erfasst = geaendert"},
        {"Stichwortform", "Stichwort", "Stichwort", "marker = 0 AND Oberstichwort = 0 AND Text = ' '"},
        {"Adressenform", "Adressen", "Listenname", "marker = 1 AND Adresse = ' ' AND Memo = ' '"},
        {"Dokumentenform", "Dokument", "Listentext",
         "datum_xx = 'XXX_______' AND Dok_Art = 'D' AND Vorlage = 'O' AND marker = 0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        auto* w = oeffnen<Referenzfenster>(f.fenster, 0, 0);
        ASSERT_TRUE(w);
        const QString t = QString::fromLatin1(f.tabelle);
        // Two ways to give no title: only blanks, and no value at all, which stands for a
        // cancelled input box. Neither may leave a row behind.
        fragen->eingaben = {QStringLiteral("   ")};
        w->datensatz_anlegen();
        fragen->eingaben = {std::nullopt};
        w->datensatz_anlegen();
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), 0);
        // Blanks around the title are cut off before the record is written.
        fragen->eingaben = {QStringLiteral("  Au  ")};
        w->datensatz_anlegen();
        EXPECT_EQ(w->satzTag(), 1);
        // Trimmed before comparing because the windows differ: some tables keep one blank behind
        // the title, the place table does not.
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = 1").arg(QLatin1String(f.spalte), t)).trimmed(),
                  QStringLiteral("Au"));
        // The condition is part of the WHERE clause, so a wrong default shows up as 0 instead of
        // 1.
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Counter = 1 AND %2").arg(t, QLatin1String(f.pruefung))), 1);
    }
}

// Deleting asks once, naming the record, also with the safety question switched on; Cancel keeps it.
TEST_F(Referenz, DeleteAsksOnceNamingTheRecord)
{
    // With this setting a second, general question could come on top of the one that names the
    // record; the counts of 1 below rule that out.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("1"));
    sql(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Text, marker, Oberstichwort) VALUES (1, 'Ahnen', ' ', 0, 0)"));
    auto* w = oeffnen<Stichwortform>("Stichwortform", 1);
    ASSERT_TRUE(w);
    // Drops whatever was asked while the window opened, so that only the questions of the delete
    // are counted.
    fragen->gestellt.clear();
    fragen->antworten = {Ui::ErgAbbrechen};
    w->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort")), 1);
    ASSERT_EQ(fragen->gestellt.size(), 1u);
    // The fixed text comes first and the record's title follows somewhere in it, so the test does
    // not depend on the exact wording in between.
    EXPECT_TRUE(fragen->gestellt[0].text.startsWith(Sprachemodul::T(8078))) << fragen->gestellt[0].text.toStdString();
    EXPECT_TRUE(fragen->gestellt[0].text.contains(QStringLiteral("Ahnen"))) << fragen->gestellt[0].text.toStdString();
    fragen->gestellt.clear();
    fragen->antworten = {Ui::ErgOK};
    w->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort")), 0);
    // It was the only keyword; with nothing left to show, the window stands on record 0.
    EXPECT_EQ(w->satzTag(), 0);
    EXPECT_EQ(fragen->gestellt.size(), 1u);
}

// ---- Delete cascades ------------------------------------------------------------------------------------

// Record 7 of a kind linked from every table; what is left that names it afterwards.
class Kaskade : public Referenz {
protected:
    // Links record 7 of the kind given by the letter in art. The rows with number 90 carry 7 both
    // as place and as note, so a cascade that clears the wrong column is noticed.
    void verknuepfen(const char* art)
    {
        const QString a = QString::fromLatin1(art);
        for (const char* t : {"Daten", "Familie", "Ereignis", "Dokument", "Bilder", "Namen"})
            sql(QStringLiteral("INSERT INTO %1 (Counter, Ort, Referenz) VALUES (90, 7, 7)").arg(QLatin1String(t)));
        // The place table gets only the note, as it has no place column of its own; this row makes
        // seven tables that name note 7.
        sql(QStringLiteral("INSERT INTO Ort (Counter, Name, Referenz) VALUES (90, 'Nachbar', 7)"));
        // One link starts at the record and one ends at it, because a source link has to go from
        // either side.
        sql(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (7, ?1, 3, 'D'), (3, 'D', 7, ?1)"),
            {db::Value(a)});
        // Only the first row belongs to the deleted record. The second one names keyword 7 and not
        // record 7 of this kind, so rest() does not count it.
        sql(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (7, ?1, 1), (3, 'D', 7)"), {db::Value(a)});
        sql(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (7, ?1, 1), (3, 'D', 7)"), {db::Value(a)});
        // A gallery owned by the record, with one page entry. The entry names just the gallery, so
        // it can only be found through gallery 5.
        sql(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (5, 'G', 7, ?1)"), {db::Value(a)});
        sql(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle) VALUES (5, 1, 0)"));
    }
    // Counts what still names record 7 as a record of this kind; a complete cascade gives 0. The
    // page entries are counted without a condition, since they must go together with their
    // gallery.
    qint64 rest(const char* art)
    {
        const std::vector<db::Value> a{db::Value(QString::fromLatin1(art))};
        return zahl(QStringLiteral(
                        "SELECT COUNT(*) FROM Quellen_DS WHERE (Quelle = 7 AND Art_Quelle = ?1) OR (Ziel = 7 AND Art_Ziel = ?1)"),
                    a) +
               zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = 7 AND Ursprung = ?1"), a) +
               zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen_DS WHERE Quelle = 7 AND Ursprung = ?1"), a) +
               zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 7 AND Quelle_Art = ?1"), a) +
               zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS"));
    }
    // Counts the rows that hold 7 in the given column over all tables that have it. For the column
    // Ort the place table is left out; it refers to its parent through OberOrt instead.
    qint64 spalte(const char* s)
    {
        qint64 n = 0;
        for (const char* t : {"Daten", "Familie", "Ereignis", "Dokument", "Bilder", "Ort", "Namen"})
            if (QLatin1String(s) != QLatin1String("Ort") || QLatin1String(t) != QLatin1String("Ort"))
                n += zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 7").arg(QLatin1String(t), QLatin1String(s)));
        return n;
    }
};

// Record numbers can be given out again, so a leftover 7 would attach old links to the next place
// that gets this number.
TEST_F(Kaskade, APlaceLeavesNothingALaterPlaceWouldInherit)
{
    ort(7, "Alt");
    ort(8, "Kind", 7);
    verknuepfen("O");
    Saetze::Orte::loeschen(kd(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ort WHERE Counter = 7")), 0);
    // The child is kept and becomes a top-level place instead of pointing to a parent that is
    // gone.
    EXPECT_EQ(zahl(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = 8")), 0);
    EXPECT_EQ(spalte("Ort"), 0);
    // Six rows from the loop in verknuepfen() plus the neighbouring place make 7. Their note
    // number happens to equal the place's number and must not be touched by it.
    EXPECT_EQ(spalte("Referenz"), 7);  // the filing notes stay
    EXPECT_EQ(rest("O"), 0);
}

// The opposite of the place case: here the column Referenz is emptied in all seven tables.
TEST_F(Kaskade, ANoteClearsEveryFilingNoteAndItsLinks)
{
    sql(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (7, 'Alt'), (8, 'Kind')"));
    sql(QStringLiteral("UPDATE Referenz SET Oberreferenz = 7 WHERE Counter = 8"));
    verknuepfen("R");
    Saetze::Notizen::loeschen(kd(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Referenz WHERE Counter = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Oberreferenz FROM Referenz WHERE Counter = 8")), 0);
    EXPECT_EQ(spalte("Referenz"), 0);
    // The only rows of this kind are the ones made by verknuepfen(), so asking for the letter
    // without the number is enough.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'R' OR Art_Ziel = 'R'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen_DS WHERE Ursprung = 'R'")), 0);
}

// Links to sources, keywords or addresses do not hold a name back; only a row in Namen_DS does.
// The delete is tried first with such a row and then without it.
TEST_F(Kaskade, ANameInUseStaysAndAFreeOneTakesItsLinks)
{
    sql(QStringLiteral("INSERT INTO Namen (Counter, Namen, Obername) VALUES (7, 'Maier ', 0), (8, 'Mayer ', 7)"));
    verknuepfen("N");
    sql(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Art) VALUES (3, 7, 'N')"));
    // The refusal comes as an exception, and the record must be untouched after it.
    EXPECT_THROW(Name_loeschen(kd(), 7), db::Error);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 7")), 1);
    sql(QStringLiteral("DELETE FROM Namen_DS"));
    // The links made by verknuepfen() are still there at this point and are removed along with the
    // name.
    Name_loeschen(kd(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Obername FROM Namen WHERE Counter = 8")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'N' OR Art_Ziel = 'N'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Ursprung = 'N'")), 0);
}

// Each record hangs on more than one owner, among them two of the same kind, so a delete that
// stops at the first link fails.
TEST_F(Kaskade, AKeywordAnAddressAndADocumentAreTakenOffEveryOwner)
{
    sql(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Oberstichwort) VALUES (7, 'Ahnen', 0), (8, 'Kind', 7)"));
    // Two documents of kind D and one of kind U carry the keyword; the owner's kind must not limit
    // the clean-up.
    sql(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'D', 7), (2, 'D', 7), (4, 'U', 7)"));
    Stichwort_loeschen(kd(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Ziel = 7")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Oberstichwort FROM Stichwort WHERE Counter = 8")), 0);

    sql(QStringLiteral("INSERT INTO Adressen (Counter, Listenname) VALUES (7, 'Amt ')"));
    sql(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (1, 'U', 7), (2, 'U', 7), (3, 'D', 7)"));
    Adresse_loeschen(kd(), 7);
    // The whole table must be empty, since every row in it pointed to address 7.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen_DS")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen")), 0);

    // Two children, so that releasing only the first one would give a count of 1 below.
    sql(QStringLiteral(
        "INSERT INTO Dokument (Counter, Listentext, Oberdoc) VALUES (7, 'Brief ', 0), (8, 'A ', 7), (9, 'B ', 7)"));
    verknuepfen("U");
    Dokument_loeschen(kd(), 7);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE Oberdoc = 0 AND Counter IN (8, 9)")), 2);
    EXPECT_EQ(rest("U"), 0);
}

// ---- The windows ----------------------------------------------------------------------------------------

TEST_F(Referenz, PlaceWindowLoadsSavesShowsItsUsersAndJumpsToItsGallery)
{
    ort(1, "Au");
    sql(QStringLiteral("INSERT INTO Referenz (Counter, Name) VALUES (4, 'Kirchenbuch')"));
    sql(QStringLiteral("UPDATE Ort SET Referenz = 4 WHERE Counter = 1"));
    // Person 3 of the family lives off this row as the place's only user, and appears as key D3 in
    // the window.
    sql(QStringLiteral("UPDATE Daten SET Ort = 1 WHERE Counter = 3"));
    // The reference database has its own place of the same name under another number. The match
    // goes by name, and the toolbar button carries the 12 found there.
    DM::offen().orteDb->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (12, 'Au')"));
    auto* w = oeffnen<Orteform>("Orteform", 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Satzpanel()->text(), QStringLiteral("Au"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Notiz"))->text(), QStringLiteral("Kirchenbuch"));
    // A key is the kind's letter followed by the record number.
    EXPECT_EQ(w->verknuepfungen().schluessel(0), QStringList{QStringLiteral("D3")});
    EXPECT_TRUE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank_ja")));
    EXPECT_EQ(c->werkzeugleiste()->knopf(QStringLiteral("Datenbank_ja"))->property("Tag").toLongLong(), 12);
    EXPECT_TRUE(loeschknopf());

    w->findChild<QLineEdit*>(QStringLiteral("Ortname"))->setText(QStringLiteral("Au am Inn"));
    Speichern_Status(-1, 0);
    w->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Ort WHERE Counter = 1")), QStringLiteral("Au am Inn"));  // no blank added
    // A save writes the whole record, so the note that was not touched has to come through
    // unchanged.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Referenz FROM Ort WHERE Counter = 1")), 4);
    w->Datensatz_laden(1);
    // The new name is not in the reference database, so the button must vanish when the place is
    // loaded again.
    EXPECT_FALSE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank_ja")));

    // The first jump creates one gallery of kind O named after the place.
    QTest::mouseClick(testhilfe::kind<QToolButton>(w, "Sprungbutton"), Qt::LeftButton);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 1 AND Quelle_Art = 'O' AND Name = 'Au am Inn'")),
              1);
    // Counting without a condition shows that no second gallery of another kind or name was made.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie")), 1);
}

TEST_F(Referenz, ArrowKeysInThePlaceListLoadThePlaceTheyMoveTo)
{
    ort(1, "Aue");
    ort(2, "Berg");
    ort(3, "Celle");
    auto* w = oeffnen<Orteform>("Orteform", 1, 0);
    ASSERT_TRUE(w);
    ASSERT_EQ(liste(*w), (QList<qint64>{1, 2, 3}));
    QListView* l = w->Datenliste();
    // Puts the list on row 0 by hand, so that the first Down has a defined start and leads to
    // Berg.
    l->setCurrentIndex(l->model()->index(0, 0));
    w->activateWindow();
    l->setFocus();
    // Some platforms give a test window no keyboard focus. The answer is kept here so that the
    // focus is checked later only where there was one to lose.
    const bool fokussiert = QApplication::focusWidget() == l;
    // Sent straight to the list, so the key arrives even without focus.
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(w->satzTag(), 2);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Ortname"))->text(), QStringLiteral("Berg"));
    // loading the record leaves the focus in the list, so the next key moves on in it
    if (fokussiert) {
        EXPECT_EQ(QApplication::focusWidget(), l);
    }
    QTest::keyClick(l, Qt::Key_Down);
    EXPECT_EQ(w->satzTag(), 3);
    // Alt with an arrow walks the history instead: the shown place stays.
    QTest::keyClick(l, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(w->satzTag(), 3);
}

// A row is taller than the list's font line, so the dots of a capital umlaut and a descender are
// not cut off by the row; a larger list font makes taller rows.
TEST_F(Referenz, PlaceListRowsHoldTheFontsFullHeight)
{
    // The two escaped bytes are a capital O umlaut in UTF-8. The escape ends at the h, which is no
    // hex digit; a letter from a to f there would be swallowed by it.
    ort(1, "\xC3\x96hringen");
    ort(2, "Jagstberg");
    auto* w = oeffnen<Orteform>("Orteform", 1, 0);
    ASSERT_TRUE(w);
    QListView* l = w->Datenliste();
    // Öhringen has to be in row 1, because the next check reads that row.
    ASSERT_EQ(liste(*w), (QList<qint64>{2, 1}));
    ASSERT_TRUE(l->model()->index(1, 0).data().toString().startsWith(QStringLiteral("\u00D6hringen")));
    for (const double faktor : {1.0, 2.0}) {
        SCOPED_TRACE(faktor);
        // Taken from the window and not from the list. The list's font is changed in this loop,
        // and reading it back would multiply the factors.
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() * faktor);
        l->setFont(f);
        // Lets the list lay out its rows for the new font before they are measured.
        QCoreApplication::processEvents();
        const QFontMetrics fm(f);
        // the text line stands in the middle of the row; the glyphs reach above and below it
        const QRect glyphen = fm.tightBoundingRect(QStringLiteral("\u00D6\u00C4\u00DCgjpy"));
        for (int zeile : {0, 1}) {
            const int hoehe = l->visualRect(l->model()->index(zeile, 0)).height();
            EXPECT_GT(hoehe, fm.height());
            // Baseline of a text line centred in the row. With a row of 24, a font height of 18
            // and an ascent of 14 it lies at 3 + 14 = 17; glyphs from -16 to 4 then reach from 1
            // to 21 and stay inside 0 to 23.
            const int grundlinie = (hoehe - fm.height()) / 2 + fm.ascent();
            EXPECT_GE(grundlinie + glyphen.top(), 0);
            EXPECT_LE(grundlinie + glyphen.bottom(), hoehe - 1);
        }
    }
}

TEST_F(Referenz, CreatingAndSavingStoreDateAndTime)
{
    // The database stores a moment as a number of days with the time of day as fraction, so one
    // second is 1/86400.
    const auto jetzt = [] { return db::toSerial(QDateTime::currentDateTime()); };
    const double sekunde = 1.0 / 86400;
    const double vorher = jetzt();
    auto* w = oeffnen<Referenzfenster>("Stichwortform", 0, 0);
    ASSERT_TRUE(w);
    fragen->eingaben = {QStringLiteral("Taufe")};
    w->datensatz_anlegen();
    ASSERT_EQ(w->satzTag(), 1);
    const double erfasst = kd().scalar(QStringLiteral("SELECT erfasst FROM Stichwort WHERE Counter = 1")).toDouble();
    // A stamp with the date alone would lie at midnight and so fall below the start of the test.
    // The second on either side allows for rounding of the stored value.
    EXPECT_GE(erfasst, vorher - sekunde);
    EXPECT_LE(erfasst, jetzt() + sekunde);

    ort(1, "Au");
    auto* o = oeffnen<Orteform>("Orteform", 1);
    ASSERT_TRUE(o);
    // Taken after the window is open, so a stamp written while loading could not pass for the one
    // of the save.
    const double vor_dem_speichern = jetzt();
    o->findChild<QLineEdit*>(QStringLiteral("Ortname"))->setText(QStringLiteral("Au am Inn"));
    Speichern_Status(-1, 0);
    o->Datensatz_speichern(true);
    // ort() leaves this column out, so the value read here was written by the window.
    const double geaendert = kd().scalar(QStringLiteral("SELECT geaendert FROM Ort WHERE Counter = 1")).toDouble();
    EXPECT_GE(geaendert, vor_dem_speichern - sekunde);
    EXPECT_LE(geaendert, jetzt() + sekunde);
}

TEST_F(Referenz, PlaceTreeMovesByRightClickAndDrop)
{
    // Land holds Kreis, Kreis holds Dorf, and Stadt stands alone at the top: three levels and a
    // second root to drop on.
    ort(1, "Land");
    ort(2, "Kreis", 1);
    ort(3, "Dorf", 2);
    ort(4, "Stadt");
    auto* w = oeffnen<Orteform>("Orteform", 3, 0);
    ASSERT_TRUE(w);
    // The tree is on the second tab; switching there fills it and highlights the place that is on
    // show.
    testhilfe::kind<QTabWidget>(w, "Unter_Tab")->setCurrentIndex(1);
    Treemodul::Baum& b = testhilfe::kind<Baumansicht>(w, "Datentree")->modell;
    ASSERT_EQ(b.anzahl(), 4);
    // Looks a node up by its record number on each call, so no test step relies on a node found
    // before a move.
    const auto knoten = [&](qint64 n) { return b.suchen(Treemodul::Schluessel(n)); };
    EXPECT_EQ(b.hervorgehoben, knoten(3));
    EXPECT_EQ(testhilfe::kind<Baumansicht>(w, "Datentree")->currentItem()->text(0), QStringLiteral("Dorf"));

    // Dragging Dorf onto Stadt.
    w->Datentree_DragOver(knoten(4));
    // The handlers are called directly in place of a real drag. The hover names the target, and
    // the drop moves the highlighted node there, here Dorf, which was highlighted from the start.
    w->Datentree_DragDrop();
    EXPECT_EQ(zahl(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = 3")), 4);
    // The view has to follow the table: the item hangs under its new parent without the tree being
    // opened again.
    EXPECT_EQ(testhilfe::kind<Baumansicht>(w, "Datentree")->eintrag(knoten(3))->parent(),
              testhilfe::kind<Baumansicht>(w, "Datentree")->eintrag(knoten(4)));

    // Land dropped into its own subtree: refused.
    w->Datentree_MouseDown(knoten(1), Qt::LeftButton);
    // A left click loads the place as well as highlighting it, which makes Land the node to be
    // dragged next.
    EXPECT_EQ(w->satzTag(), 1);
    w->Datentree_DragOver(knoten(2));
    w->Datentree_DragDrop();
    // Land under its own child Kreis would close a ring that hangs on no root, so its parent stays
    // 0.
    EXPECT_EQ(zahl(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = 1")), 0);

    // A right click on the highlighted Kreis asks first; No leaves it where it is, Yes makes it
    // a top-level place.
    w->Datentree_MouseDown(knoten(2), Qt::LeftButton);
    {
        // Answers No for this block only and collects the question itself; after the closing brace
        // the fixture's answers apply again.
        Fragen nein;
        nein.antworten = {Ui::ErgNein};
        w->Datentree_MouseDown(knoten(2), Qt::RightButton);
        EXPECT_EQ(nein.gestellt.size(), 1u);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = 2")), 1);
    EXPECT_EQ(testhilfe::kind<Baumansicht>(w, "Datentree")->eintrag(knoten(2))->parent(),
              testhilfe::kind<Baumansicht>(w, "Datentree")->eintrag(knoten(1)));
    // No answer is lined up here, and the test helper's default lets the move go ahead.
    w->Datentree_MouseDown(knoten(2), Qt::RightButton);
    EXPECT_EQ(zahl(QStringLiteral("SELECT OberOrt FROM Ort WHERE Counter = 2")), 0);
    // A null parent is how a QTreeWidgetItem shows that it stands at the top level.
    EXPECT_EQ(testhilfe::kind<Baumansicht>(w, "Datentree")->eintrag(knoten(2))->parent(), nullptr);

    // Back to the list: the whole list, the search box empty.
    testhilfe::kind<QTabWidget>(w, "Unter_Tab")->setCurrentIndex(0);
    EXPECT_EQ(w->Presse()->text(), QString());
    EXPECT_EQ(liste(*w).size(), 4);
}

TEST_F(Referenz, NameWindowLocksAUsedWordAndWritesItsLetters)
{
    // Name 1 is in use and comes with an empty place column; name 2 is free, has name 1 as its
    // parent and the underscore form of no letters.
    sql(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Obername, Text, Ort, Referenz) VALUES "
                       "(1, 'Maier ', 'N', 0, ' ', NULL, 0), (2, 'Mayr ', '__________', 1, ' ', 0, 0)"));
    // This row is what makes Maier a used name and locks it.
    sql(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Art, Ursprung) VALUES (3, 1, 'N', 'D')"));
    // Stored without the closing blank that the program's own table has, so the look-up must not
    // depend on it.
    DM::offen().namenDb->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (33, 'Mayr')"));
    auto* w = oeffnen<Namenform>("Namenform", 1);
    ASSERT_TRUE(w);
    const auto vorkommen = [w](int i) { return w->findChild<QCheckBox*>(QStringLiteral("Vorkommen(%1)").arg(i)); };
    auto* namenname = w->findChild<QLineEdit*>(QStringLiteral("Namenname"));
    ASSERT_TRUE(namenname);
    // One link in Namen_DS has two effects: the word is locked against typing, and the delete
    // button is off.
    EXPECT_TRUE(w->gesperrt());
    EXPECT_FALSE(loeschknopf());
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 1 AND Ort = 0")), 1);  // empty place repaired
    // The stored N stands for index 1 of the nine boxes.
    EXPECT_TRUE(vorkommen(1)->isChecked());
    EXPECT_EQ(w->verknuepfungen().schluessel(0), QStringList{QStringLiteral("D3")});
    EXPECT_FALSE(c->werkzeugleiste()->sichtbar(QStringLiteral("Datenbank_ja")));

    namenname->setFocus();
    namenname->setCursorPosition(0);
    // An x would change the word, so the text stays as it is. The m after it differs from the M
    // only in case and replaces it.
    QTest::keyClick(namenname, Qt::Key_X);
    EXPECT_EQ(namenname->text(), QStringLiteral("Maier "));
    QTest::keyClick(namenname, Qt::Key_M);
    EXPECT_EQ(namenname->text(), QStringLiteral("maier "));
    // The accepted letter is exchanged in place and the cursor does not advance.
    EXPECT_EQ(namenname->cursorPosition(), 0);

    // However the delete is reached, a used name stays.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0"));
    // With the safety question switched off and the button bypassed, only the lock itself is left
    // to keep the record.
    w->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen WHERE Counter = 1")), 1);

    // Exchanges N for index 0 and index 8, which are written as V and G in the fixed order with G
    // first.
    vorkommen(1)->setChecked(false);
    vorkommen(0)->setChecked(true);
    vorkommen(8)->setChecked(true);
    w->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Namen FROM Namen WHERE Counter = 1")), QStringLiteral("maier "));
    EXPECT_EQ(text(QStringLiteral("SELECT Vorkommen FROM Namen WHERE Counter = 1")), QStringLiteral("GV "));
    // A second save must not add a second blank behind the name.
    w->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Namen FROM Namen WHERE Counter = 1")), QStringLiteral("maier "));

    // A free name shows its parent, the reference-database look, and may be deleted.
    w->Datensatz_laden(2);
    EXPECT_FALSE(w->gesperrt());
    EXPECT_TRUE(loeschknopf());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Obername"))->text(), QStringLiteral("maier "));
    // The button's number comes from the reference database, where Mayr is 33, and not from the
    // record's own number 2.
    EXPECT_EQ(c->werkzeugleiste()->knopf(QStringLiteral("Datenbank_ja"))->property("Tag").toLongLong(), 33);
    // The ten underscores stored for this name must not tick a box.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(vorkommen(i)->isChecked()) << i;
    // Other than in the place window, the reset here does not keep the shown name 2 but goes to
    // the first in the list.
    w->Filter_Reset();
    EXPECT_EQ(w->satzTag(), 1);  // the first name
}

TEST_F(Referenz, NoteKeywordAndAddressWindowsListTheirUsersAndSearchAnApostrophe)
{
    sql(QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo, marker) VALUES (1, 'Akte', ' ', 0)"));
    sql(QStringLiteral("UPDATE Daten SET Referenz = 1 WHERE Counter = 5"));
    auto* n = oeffnen<Notizenform>("Notizenform", 1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->verknuepfungen().schluessel(0), QStringList{QStringLiteral("D5")});
    // The mark is written at the click, without a save.
    n->Satzmarker()->click();
    EXPECT_EQ(zahl(QStringLiteral("SELECT marker FROM Referenz WHERE Counter = 1")), 1);
    // A note's title is stored just as typed, blanks at both ends included; names and titles of
    // documents are treated differently.
    n->findChild<QLineEdit*>(QStringLiteral("Notizname"))->setText(QStringLiteral(" Akte "));
    Speichern_Status(-1, 0);
    n->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Referenz WHERE Counter = 1")), QStringLiteral(" Akte "));

    // The doubled apostrophe is SQL for a single one in the name. The empty marker is there to be
    // repaired when the window opens.
    sql(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Text, marker, Oberstichwort) VALUES (1, 'O''Brien', ' ', "
                       "NULL, 0), (2, 'Ahnen', ' ', 0, 0)"));
    sql(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (3, 'D', 1), (4, 'D', 1)"));
    auto* s = oeffnen<Stichwortform>("Stichwortform", 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->verknuepfungen().schluessel(0), (QStringList{QStringLiteral("D3"), QStringLiteral("D4")}));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort WHERE marker IS NULL")), 0);
    // An apostrophe in the search word must reach the query as a character and not end a string in
    // it.
    s->Presse()->setText(QStringLiteral("o'b"));
    s->filtern();
    EXPECT_EQ(liste(*s), QList<qint64>{1});
    s->Filter_Reset();
    s->Datensatz_laden(2);
    // Keyword 2 has no users, so the entries of keyword 1 must be gone from both lists.
    EXPECT_TRUE(s->verknuepfungen().schluessel(1).isEmpty() && s->verknuepfungen().schluessel(0).isEmpty());

    sql(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Memo, marker) VALUES (1, 'Amt ', ' ', ' ', 1), (2, "
                       "'O''Hara ', ' ', ' ', 1)"));
    sql(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (3, 'D', 1)"));
    auto* a = oeffnen<Adressenform>("Adressenform", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->verknuepfungen().schluessel(0), QStringList{QStringLiteral("D3")});
    // Saved once as loaded and once with the edited flag raised; either way the name keeps exactly
    // one blank at its end.
    a->Datensatz_speichern(true);
    Speichern_Status(-1, 0);
    a->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Listenname FROM Adressen WHERE Counter = 1")), QStringLiteral("Amt "));
    a->Presse()->setText(QStringLiteral("'"));
    a->filtern();
    EXPECT_EQ(liste(*a), QList<qint64>{2});
    // Address 1 was on show but has no apostrophe, so the window moves to the first match.
    EXPECT_EQ(a->satzTag(), 2);
    // Without a match the window shows no record at all, and its title line is emptied too.
    a->Presse()->setText(QStringLiteral("nichts"));
    a->filtern();
    EXPECT_EQ(a->satzTag(), 0);
    EXPECT_EQ(a->Satzpanel()->text(), QString());
}

TEST_F(Referenz, DocumentFilterByTextDateKindFormEventKindAndOrder)
{
    // Inserts one document with the columns the filter looks at; the parameters follow the order
    // of the placeholders.
    const auto dok = [&](qint64 n, const char* titel, const char* text, qint64 datum, const char* xx, const char* art,
                         const char* vorlage, int ereignis, int marker) {
        sql(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, Datum, datum_xx, Dok_Art, Vorlage, Art, marker) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
            {db::Value(n), db::Value(titel), db::Value(text), db::Value(datum), db::Value(xx), db::Value(art), db::Value(vorlage),
             db::Value(qint64(ereignis)), db::Value(qint64(marker))});
    };
    // The dates lie on either side of 1850, the bound used in the cases. Document 3 has no date.
    const qint64 t1800 = Serial_aus_Datum(QDate(1800, 5, 1)), t1900 = Serial_aus_Datum(QDate(1900, 1, 1));
    dok(1, "Brief", "Liebe Anna", t1900, "__________", "A", "?", 4, 0);
    dok(2, "Akte", "Taufe", t1800, "__________", "D", "O", 1, 1);
    dok(3, "Zettel", "ohne Datum", Datum_unbekannt, "XXX_______", "A", "K", 0, 0);
    // One filter setting and the documents it must find, in order. A date of underscores, event
    // kind 0 and an empty string each mean no restriction.
    struct Fall {
        bool im_text;
        const char* muster;
        const char* von;
        const char* bis;
        int ereignis;
        const char* art;
        const char* vorlage;
        bool markiert;
        bool nach_datum;
        // An undated document passes both date bounds: up to 31-12-1850 leaves Akte of 1800 and
        // Zettel, from 01-01-1850 leaves Brief of 1900 and Zettel. By title and by date the three
        // come out in the same order.
        QList<qint64> erwartet;
    } const faelle[] = {
        {false, "*", "__-__-____", "__-__-____", 0, "", "", false, false, {2, 1, 3}},
        {false, "*", "__-__-____", "__-__-____", 0, "", "", false, true, {2, 1, 3}},
        {false, "*", "__-__-____", "31-12-1850", 0, "", "", false, false, {2, 3}},
        {false, "*", "01-01-1850", "__-__-____", 0, "", "", false, false, {1, 3}},
        {true, "*anna*", "__-__-____", "__-__-____", 0, "", "", false, false, {1}},
        {false, "*anna*", "__-__-____", "__-__-____", 0, "", "", false, false, {}},
        {false, "*", "__-__-____", "__-__-____", 0, "A", "?", false, false, {1}},
        {false, "*", "__-__-____", "__-__-____", 1, "", "", false, false, {2}},
        {false, "*", "__-__-____", "__-__-____", 0, "", "", true, false, {2}},
        {false, "*'*", "__-__-____", "__-__-____", 0, "", "", false, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.muster) + " " + f.von + " " + f.bis);
        Dokumentfilter filter{
            f.im_text,   QString::fromLatin1(f.muster), QString::fromLatin1(f.von),     QString::fromLatin1(f.bis),
            f.ereignis,  QString::fromLatin1(f.art),    QString::fromLatin1(f.vorlage), f.markiert,
            f.nach_datum};
        // The filter is tested without a window: it only builds the statement and its values,
        // which are then run on the database.
        const Abfrage a = Dokumentfilter_abfrage(filter);
        auto ds = kd().openDynaset(a.sql, a.werte);
        QList<qint64> n;
        // The cases without a match give an empty result, on which there is no first row to move
        // to.
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                n << ds->field(QStringLiteral("Counter")).toInt();
        EXPECT_EQ(n, f.erwartet);
    }

    // The window's ribbons: at most one down in a row, and the filter follows them.
    auto* w = oeffnen<Dokumentenform>("Dokumentenform", 1, 0);
    ASSERT_TRUE(w);
    // Button 3 of this row picks kind A, which leaves documents 1 and 3. The second row of buttons
    // narrows that further: its button 3 to document 1, its button 1 to document 3.
    QTest::mouseClick(kind<QToolButton>(w, "FilterDokArt", 3), Qt::LeftButton);
    EXPECT_EQ(liste(*w), (QList<qint64>{1, 3}));
    QTest::mouseClick(kind<QToolButton>(w, "FilterDokvor", 3), Qt::LeftButton);
    EXPECT_EQ(liste(*w), QList<qint64>{1});
    QTest::mouseClick(kind<QToolButton>(w, "FilterDokvor", 1), Qt::LeftButton);
    // Pressing one button releases its neighbour; with both down the list could hold no single
    // form.
    EXPECT_FALSE(kind<QToolButton>(w, "FilterDokvor", 3)->isChecked());
    EXPECT_EQ(liste(*w), QList<qint64>{3});
    // Clicking the pressed button again lets it go, and the row stops filtering while kind A still
    // holds.
    QTest::mouseClick(kind<QToolButton>(w, "FilterDokvor", 1), Qt::LeftButton);
    EXPECT_EQ(liste(*w), (QList<qint64>{1, 3}));
    w->Filter_Reset();
    EXPECT_EQ(liste(*w).size(), 3);
}

// The event kind a document records shows in its box after a load, and the one chosen is what a
// later load shows.
TEST_F(Referenz, DocumentWindowShowsAndKeepsItsEventKind)
{
    // The event kinds come from a database of their own. Kind 0 is among them, which matters
    // below: a document with Art 0 must still show no kind.
    DM::offen().ereignisDb->execute(
        QStringLiteral("INSERT INTO Deutsch ([Index], Art, Text_vor, Text_nach, sortIndex) VALUES "
                       "(0, 'Ereignis', '', '', 3), (2, 'Taufe', '', '', 1), (4, 'Heirat', '', '', 2)"));
    sql(QStringLiteral(
        "INSERT INTO Dokument (Counter, Listentext, Text, Art) VALUES (1, 'Urkunde ', ' ', 4), (2, 'Akte ', ' ', 0)"));
    auto* w = oeffnen<Dokumentenform>("Dokumentenform", 1);
    ASSERT_TRUE(w);
    const auto schluessel = [w] {
        return w->findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)"))
            ->currentData(Ereignisart_Schluesselrolle)
            .toString();
    };
    EXPECT_EQ(schluessel(), QStringLiteral("I4"));
    w->Datensatz_laden(2);
    // Art 0 means that no event is recorded, so the box has no entry selected and nothing is left
    // over from document 1.
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)"))->currentIndex(), -1);
    w->Datensatz_laden(1);
    // Searched by key, since the place of an entry in the box says nothing about its number.
    const int taufe = w->findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)"))
                          ->findData(QStringLiteral("I2"), Ereignisart_Schluesselrolle);
    ASSERT_GE(taufe, 0);
    w->findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)"))->setCurrentIndex(taufe);
    Speichern_Status(-1, 0);
    w->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Art FROM Dokument WHERE Counter = 1")), 2);
    // Going to the other document and back makes the box show what was stored and not what was
    // last chosen in it.
    w->Datensatz_laden(2);
    w->Datensatz_laden(1);
    EXPECT_EQ(schluessel(), QStringLiteral("I2"));
}

// A keyword or address list that cannot be read stays empty, the other list of the page is shown
// all the same.
TEST_F(Referenz, AListThatCannotBeReadLeavesTheOtherListOfThePage)
{
    // A window, the letter under which its records stand in the link tables, the table to take
    // away, and what both lists must show then.
    struct Fall {
        const char* fenster;
        const char* art;
        const char* weg;  // the link table that cannot be read
        QStringList stichwoerter, adressen;
    };
    const Fall faelle[] = {
        {"Dokumentenform", "U", "Stichwort_DS", {}, {QStringLiteral("Amt Altdorf")}},
        {"Dokumentenform", "U", "Adressen_DS", {QStringLiteral("Auswanderung")}, {}},
        {"Orteform", "O", "Stichwort_DS", {}, {QStringLiteral("Amt Altdorf")}},
    };
    // Blanks at the ends are cut off, so the comparison is about the names alone.
    const auto eintraege = [](const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text().trimmed();
        return t;
    };
    // Document and place both have number 1, so the same link rows serve either window and only
    // the letter changes.
    sql(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, Art) VALUES (1, 'Brief ', ' ', 0)"));
    ort(1, "Altdorf");
    sql(QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Adresse, Art, Land, Memo, marker) VALUES "
                       "(1, 'Amt Altdorf', ' ', ' ', ' ', ' ', 0)"));
    sql(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Text, Oberstichwort, marker) VALUES "
                       "(1, 'Auswanderung', ' ', 0, 0)"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.fenster) + " without " + f.weg);
        // Both link tables are emptied and filled anew for the letter of this case. That needs
        // both under their own names, so it comes before the renaming.
        for (const char* t : {"Stichwort_DS", "Adressen_DS"}) {
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            sql(QStringLiteral("INSERT INTO %1 (Quelle, Ursprung, Ziel) VALUES (1, ?1, 1)").arg(QLatin1String(t)),
                {db::Value(f.art)});
        }
        // Renaming makes each query on this table fail while its rows survive.
        sql(QStringLiteral("ALTER TABLE %1 RENAME TO Weg").arg(QLatin1String(f.weg)));
        auto* w = oeffnen<Referenzfenster>(f.fenster, 1);
        ASSERT_TRUE(w);
        // Loads explicitly with the table gone: the second case uses the same window and record as
        // the first and must not be judged by lists read earlier.
        w->Datensatz_laden(1);
        EXPECT_EQ(eintraege(kind<QListWidget>(w, "Stichwortliste")), f.stichwoerter);
        EXPECT_EQ(eintraege(kind<QListWidget>(w, "Adressenliste")), f.adressen);
        // Has to happen before the next case, which writes to both tables again.
        sql(QStringLiteral("ALTER TABLE Weg RENAME TO %1").arg(QLatin1String(f.weg)));
    }
}

// A file chosen through the "+" of the file box is an edit: moving on asks, and the answer Yes
// stores the path.
TEST_F(Referenz, ADocumentsChosenFileIsAnEditTheLeaveAsksAbout)
{
    // Overrides the 0 from SetUp; the question expected at the end is asked with this setting at
    // 1.
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
    sql(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, Art, Dateipfad) VALUES (1, 'Brief ', ' ', 0, ' '), "
                       "(2, 'Akte ', ' ', 0, ' ')"));
    auto* w = oeffnen<Dokumentenform>("Dokumentenform", 1);
    ASSERT_TRUE(w);
    // Two zeros only read the edited flag. It must be down here, or the later check would prove
    // nothing about the chosen file.
    EXPECT_FALSE(Speichern_Status(0, 0));
    const QString datei = dir.filePath(QStringLiteral("brief.txt"));
    // Lines up the path as the answer to the file box, so no real dialog opens.
    fragen->eingaben.push_back(datei);
    w->Tabulator()->setCurrentIndex(1);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("dateipfadanker")), Qt::LeftButton);
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Dateipfad"))->text(), datei);
    // Setting the path from the box must count as an edit although nobody typed into the field.
    EXPECT_TRUE(Speichern_Status(0, 0));
    fragen->gestellt.clear();
    fragen->antworten.push_back(Ui::ErgJa);
    // Loading the other document is the leave: the question comes first, and Yes saves document 1
    // before document 2 is shown.
    w->Datensatz_laden(2);
    EXPECT_EQ(fragen->texte(), QStringList{T(1006)});
    // The path is stored with one blank behind it, which Dateipfad_pruefen() ignores.
    EXPECT_EQ(text(QStringLiteral("SELECT Dateipfad FROM Dokument WHERE Counter = 1")), datei + u' ');
}

// Each date form typed into the document's "Entstanden" box and saved: the stored date, mask and
// qualifier read back (a year is a year, never a day and a month); a date the columns cannot hold
// is refused with its message.
TEST_F(Referenz, DocumentTypedDatesAreStoredWithMaskAndQualifier)
{
    // The date boxes' messages as the user reads them.
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    sql(QStringLiteral(
        "INSERT INTO Dokument (Counter, Listentext, Text, Art, Dok_Art, Vorlage) VALUES (1, 'Brief ', ' ', 0, 'Q', 'O')"));
    auto* w = oeffnen<Dokumentenform>("Dokumentenform", 1);
    ASSERT_TRUE(w);
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        SCOPED_TRACE(fall.getippt);
        // Puts the row back to an unknown date, so that a case cannot pass with the value of the
        // one before. The load that follows brings this state into the window.
        sql(QStringLiteral("UPDATE Dokument SET datum = 767011, datum_xx = 'XXX_______', ca = ' ' WHERE Counter = 1"));
        w->Datensatz_laden(1);
        QLineEdit* box = w->findChild<QLineEdit*>(QStringLiteral("datum_bild"));
        // An unknown date appears as the empty mask, the state in which the typing has to start.
        ASSERT_EQ(box->text(), QStringLiteral("__-__-____"));
        fragen->gestellt.clear();
        testhilfe::eintippen(box, fall);
        Speichern_Status(-1, 0);
        w->Datensatz_speichern(true);
        // A case without an expected mask is one whose date must be refused.
        if (!fall.maske) {
            testhilfe::meldung_pruefen(fall, fragen->texte());
            // The refused save must leave the unknown date in the row.
            EXPECT_EQ(zahl(QStringLiteral("SELECT datum FROM Dokument WHERE Counter = 1")), Datum_unbekannt);
            // Takes the edited flag down again, so the refused text is not carried into the next
            // case as a pending edit.
            Speichern_Status(0, -1);
            continue;
        }
        // A valid date is stored without a question or message.
        EXPECT_TRUE(fragen->gestellt.empty()) << fragen->texte().join(u'|').toStdString();
        testhilfe::gespeichert_pruefen(fall, zahl(QStringLiteral("SELECT datum FROM Dokument WHERE Counter = 1")),
                                       text(QStringLiteral("SELECT datum_xx FROM Dokument WHERE Counter = 1")),
                                       text(QStringLiteral("SELECT ca FROM Dokument WHERE Counter = 1")));
    }
}

TEST_F(Referenz, DocumentWindowRepairsWritesTitleOnLeavingAndOpensFilesCarefully)
{
    // The row lacks a date mask and has a kind that the window does not know; both are dealt with
    // below.
    sql(QStringLiteral(
        "INSERT INTO Dokument (Counter, Listentext, Text, Art, Dok_Art, Vorlage) VALUES (1, 'Brief ', ' ', 0, 'Q', 'O')"));
    auto* w = oeffnen<Dokumentenform>("Dokumentenform", 1);
    ASSERT_TRUE(w);
    // Loading alone repairs the missing mask in the table, before anything is saved.
    EXPECT_EQ(text(QStringLiteral("SELECT datum_xx FROM Dokument WHERE Counter = 1")), QStringLiteral("XXX_______"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("datum_bild"))->text(), QStringLiteral("__-__-____"));
    for (int i = 0; i < 5; ++i)  // an unknown kind selects nothing
        EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("Dok_Art_Opt(%1)").arg(i))->isChecked()) << i;
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("Ereignis_art_liste(1)"))->currentIndex(), -1);

    w->findChild<QLineEdit*>(QStringLiteral("Dokumentname"))->setText(QStringLiteral("  Brief an Anna  "));
    // Leaving the title field stores it at once, with blanks cut off and one added at the end. The
    // second call checks that this blank does not grow.
    w->Dokumentname_verlassen();
    w->Dokumentname_verlassen();
    EXPECT_EQ(text(QStringLiteral("SELECT Listentext FROM Dokument WHERE Counter = 1")), QStringLiteral("Brief an Anna "));
    Speichern_Status(-1, 0);
    w->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Listentext FROM Dokument WHERE Counter = 1")), QStringLiteral("Brief an Anna "));
    // With no event chosen the box stands at -1, but the column has to get 0.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Art FROM Dokument WHERE Counter = 1")), 0);
    // No kind was selected for the unknown Q, so the save replaces it with a blank.
    EXPECT_EQ(text(QStringLiteral("SELECT Dok_Art FROM Dokument WHERE Counter = 1")), QStringLiteral(" "));

    // Paths: wildcards and missing files are reported; a program opens only after a question.
    w->findChild<QLineEdit*>(QStringLiteral("Dateipfad"))->setText(dir.filePath(QStringLiteral("*.txt")));
    w->findChild<QLineEdit*>(QStringLiteral("Dateipfad"))->setProperty("Tag", QStringLiteral("Geändert"));
    w->Dateipfad_verlassen();
    w->findChild<QLineEdit*>(QStringLiteral("Dateipfad"))->setText(dir.filePath(QStringLiteral("fehlt.txt")));
    w->Dateipfad_verlassen();
    w->Datei_oeffnen();
    // One report for the wildcard path. The missing file is reported twice, once on leaving the
    // field and once on the attempt to open it.
    EXPECT_EQ(fragen->anzahl(T(7225)), 1);
    EXPECT_EQ(fragen->anzahl(T(7264)), 2);
    // The ending makes this file a program even though it is empty and has no execute permission.
    const QString programm = dir.filePath(QStringLiteral("start.desktop"));
    QFile f(programm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w->findChild<QLineEdit*>(QStringLiteral("Dateipfad"))->setText(programm);
    // No keeps the file from being opened, so the test starts nothing; the question has to name
    // the full path.
    fragen->antworten = {Ui::ErgNein};
    w->Datei_oeffnen();
    EXPECT_EQ(fragen->anzahl(programm), 1);

    // The gallery jump creates one gallery of kind U.
    QTest::mouseClick(testhilfe::kind<QToolButton>(w, "Sprungbutton"), Qt::LeftButton);
    // The letter U marks a document as the owner here, as in the link tables; a place uses O.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 1 AND Quelle_Art = 'U'")), 1);
}

}  // namespace

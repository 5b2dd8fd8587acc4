/*
 * Builds the surroundings for the chronicle tests: a temporary program folder with a test picture,
 * a family database with deliberately awkward records, and the ini entries that point to it. SetUp
 * prepares the files but does not start the program part, so a test can still write its calling
 * context into the ini before it calls starten. Afterwards the marks are read back from the
 * database by plain SQL and the printed table from pv. The database writer needs no fixture
 * object, so a test can also create a second database with the same records.
 */
#include "fixture.h"

#include "base/datenbankmodul.h"
#include "base/schema.h"
#include "genealogy/datum.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/berichtsordner.h"
#include "tests/hilfen/serientag.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using testhilfe::tag;

// Father and mother are record numbers, 0 for none. The list name is padded to 49 characters
// before the birth year, so "Alt, Adam" (9 characters) gets 40 blanks and "*1900" starts at the
// same column for each of these names; the nameless person gets ", " and blanks.
void person(db::Database& d, qint64 nr, const char* vn, const char* nn, qint64 vater, qint64 mutter)
{
    const QString listname =
        (QString::fromUtf8(nn) + QStringLiteral(", ") + QString::fromUtf8(vn)).leftJustified(49) + QStringLiteral("*1900");
    d.execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, listname, "
                             "markierung) VALUES (?1, ?2, ?3, 'M', ?4, ?5, ?6, 0)"),
              {db::Value(nr), db::Value(QString::fromUtf8(vn)), db::Value(QString::fromUtf8(nn)), db::Value(vater),
               db::Value(mutter), db::Value(listname)});
}

// An event with its list text (the date text first, as the main program writes it).
void ereignis(db::Database& d, qint64 nr, int art, db::Value level, db::Value von, const char* maske, db::Value bis,
              const char* liste, const char* kurztext = " ", const char* ca = " ")
{
    // Level and both dates come in as database values so that a caller can pass Null. The end mask
    // has no X, and long text, chronicle flag and place start out empty; datenbank fills them by
    // UPDATE where a test needs them.
    d.execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, Level, datum_von, datum_von_xx, datum_bis, "
                             "datum_bis_xx, ca, Kurztext, Text, Listentext, Chronik, Ort, Bild, markierung) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, '__________', ?7, ?8, ' ', ?9, ' ', 0, 0, 0)"),
              {db::Value(nr), db::Value(art), level, von, db::Value(QString::fromLatin1(maske)), bis,
               db::Value(QString::fromUtf8(ca)), db::Value(QString::fromUtf8(kurztext)), db::Value(QString::fromUtf8(liste))});
}

// The link runs from the person (Quelle) to the event (Ziel), and the letter in Ursprung decides
// whether the person counts as a main person of the event.
void rolle(db::Database& d, qint64 person, qint64 ereignis, const char* r)
{
    d.execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
              {db::Value(person), db::Value(ereignis), db::Value(QString::fromLatin1(r))});
}

}  // namespace

void sicherstellenApp()
{
    testhilfe::anwendung("test_chronik");
}

void Chronikdaten::datenbank(const QString& datei)
{
    // A file left at this path would already hold the tables and record numbers inserted below.
    // Removing a file that does not exist merely returns false, so a first run passes here too.
    QFile::remove(datei);
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    person(*d, 1, "Adam", "Alt", 0, 0);
    person(*d, 2, "Eva", "Alt", 0, 0);
    person(*d, 3, "Bert", "Alt", 1, 2);
    person(*d, 4, "", "", 0, 0);
    person(*d, 5, "Carl", "Alt", 3, 4);
    person(*d, 10, "Dora", "Alt", 3, 4);
    // Both parents of Ida are children of 3 and 4, so a climb from her reaches 3, 4, 1 and 2 by
    // two paths; the marking tests expect each of them once.
    person(*d, 9, "Ida", "Alt", 5, 10);
    person(*d, 6, "Fritz", "Fremd", 7, 0);
    // A climb from 6 runs 7, 8, 7 and so on, and ends only if persons already visited are
    // recognised.
    person(*d, 7, "Otto", "Kreis", 8, 0);
    person(*d, 8, "Max", "Kreis", 7, 0);
    auto x = [&](const char* sql) { d->execute(QString::fromUtf8(sql)); };
    // The blanks around the name are there to be trimmed: the expected title ends in "Alt".
    // Tafel_eins is 3, which the tests expect as the start person of an ancestor table for this
    // family.
    x("INSERT INTO Familie (Counter, Name, Text, Bild, Tafel_eins) VALUES (1, ' Alt ', 'Familientext', 1, 3)");
    x("INSERT INTO Familie (Counter, Name, Text, Bild, Tafel_eins) VALUES (2, 'Fremd', 'Fremdtext', 0, 6)");
    x("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (1, 9, 'F')");
    x("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (2, 6, 'F')");
    x("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (2, 99, 'F')");
    x("INSERT INTO Baum (Counter, Name, Text, Quelle, Quelle_Art, Bild) VALUES (1, 'Stamm Alt ', 'Baumtext', 1, 'F', 0)");
    x("INSERT INTO Baum (Counter, Name, Text, Quelle, Quelle_Art, Bild) VALUES (2, 'Baum Fremd', 'Freitext', 6, 'D', 0)");
    x("INSERT INTO Baum (Counter, Name, Text, Quelle, Quelle_Art, Bild) VALUES (3, 'Leer', ' ', 2, 'S', 0)");
    x("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (2, 6, 'D')");
    x("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (2, 99, 'D')");
    // This box also points to record 6, but with Art 'T' instead of 'D', so marking chart 3 must
    // find no person.
    x("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (3, 6, 'T')");
    x("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile) VALUES (1, 'Wappen', 'C:\\Alt\\Bilder\\ ', 'wappen.png ')");
    // The number stored for an unknown date, which is a different case from a Null column.
    const db::Value ohne{qint64(ZIVIR1::Datum_unbekannt)};
    ereignis(*d, 101, 1, 1, tag(1900, 5, 1), "__________", tag(1900, 5, 1), "01.05.1900 Geburt Ida", "Ida geboren");
    ereignis(*d, 102, 2, 2, tag(1885, 1, 1), "XX________", ohne, "ABT 1885 Heirat", " ", "ca");
    ereignis(*d, 103, 3, 3, ohne, "XXX_______", ohne, "Adam Lebenslauf");
    ereignis(*d, 104, 4, 1, tag(1637, 1, 1), "XX________", tag(4000, 1, 1), "1637/1638 Zuzug Eva");
    ereignis(*d, 105, 1, 1, tag(1950, 1, 10), "__________", ohne, "10.01.1950 Geburt Fritz");
    ereignis(*d, 106, 5, 1, tag(1920, 1, 1), "XX________", ohne, "1920 Pate Carl", "Pate bei Nachbarn");
    ereignis(*d, 107, 6, 5, tag(1880, 3, 12), "__________", ohne, "12.03.1880 Umzug 'Bert'");
    ereignis(*d, 108, 1, db::Value(), tag(1899, 5, 1), "X_________", ohne, "__.05.1899 Geburt Dora");
    // The event helper writes a blank long text, so the rich text is set here. Its bold codes must
    // disappear in plain output, which leaves "Langer Text fett."
    x("UPDATE Ereignis SET Chronik = 'T', Text = '{\\rtf1\\ansi Langer Text \\b fett\\b0 .}' WHERE Counter = 103");
    // Places: 1 Deutschland > 2 Hessen > 3 Kassel > 4 Wehlheiden > 5 Kirchditmold; 1 > 6 Bayern;
    // 7 Österreich. Events at them: 101 and 103 (no date) and 107 in Kassel, 102 in Hessen, 104 in
    // Kirchditmold, 105 in Österreich, 108 in Wehlheiden.
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (1, 'Deutschland', 0, ' ', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (2, 'Hessen', 1, '{\\rtf1\\ansi Land}', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (3, 'Kassel ', 2, ' ', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (4, 'Wehlheiden', 3, ' ', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (5, 'Kirchditmold', 4, ' ', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (6, 'Bayern', 1, ' ', 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Memo, Bild) VALUES (7, 'Österreich', 0, ' ', 0)");
    // The event helper stores place 0, so the places are assigned afterwards; event 106 is left
    // without one.
    x("UPDATE Ereignis SET Ort = 3 WHERE Counter IN (101, 103, 107)");
    x("UPDATE Ereignis SET Ort = 2 WHERE Counter = 102");
    x("UPDATE Ereignis SET Ort = 5 WHERE Counter = 104");
    x("UPDATE Ereignis SET Ort = 7 WHERE Counter = 105");
    x("UPDATE Ereignis SET Ort = 4 WHERE Counter = 108");
    rolle(*d, 9, 101, "d");
    rolle(*d, 3, 102, "D");
    rolle(*d, 4, 102, "d");
    rolle(*d, 1, 103, "d");
    rolle(*d, 2, 104, "d");
    rolle(*d, 6, 105, "d");
    // With 'x' as its sole role, event 106 has no main person and must not be chosen through Carl,
    // even at the highest level tested.
    rolle(*d, 5, 106, "x");
    rolle(*d, 3, 107, "d");
    rolle(*d, 10, 108, "d");
    d->close();
}

void Chronikdaten::SetUp()
{
    sicherstellenApp();
    testhilfe::berichtsordner_anlegen(dir, {"ADD-IN-LANGUAGE.MDB", "Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb"});
    // A fatal assertion inside a called function leaves just that function, so the failure has to
    // be asked for here before the folder is used.
    if (HasFatalFailure())
        return;
    // Saving an image does not create folders, so the folder has to exist first.
    QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
    QImage wappen(40, 30, QImage::Format_RGB32);
    wappen.fill(Qt::blue);
    ASSERT_TRUE(wappen.save(dir.filePath(QStringLiteral("Bilder/wappen.png"))));
    datenbank(dir.filePath(QStringLiteral("test.KD")));
    ini(QStringLiteral("KD-Files"), QStringLiteral("0"), dir.filePath(QStringLiteral("test.KD")));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
    ini(QStringLiteral("Ansicht"), QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
}

void Chronikdaten::TearDown()
{
    testhilfe::bericht_beenden();
}

void Chronikdaten::starten()
{
    // Tests that need a calling context write their ADD-IN entries before this call; the open
    // database and pv are used after it.
    testhilfe::bericht_starten(dir, pv);
}

std::set<qint64> Chronikdaten::markiertePersonen()
{
    // Any mark other than 0 counts. The set drops the order, so tests compare which persons are
    // marked and nothing else.
    std::set<qint64> s;
    db::Statement q(kd(), "SELECT Counter FROM Daten WHERE markierung <> 0");
    while (q.step())
        s.insert(q.integer(0));
    return s;
}

std::set<qint64> Chronikdaten::gewaehlteEreignisse()
{
    std::set<qint64> s;
    db::Statement q(kd(), "SELECT Counter FROM Ereignis WHERE markierung <> 0");
    while (q.step())
        s.insert(q.integer(0));
    return s;
}

QStringList Chronikdaten::texte() const
{
    // Rows and columns are counted from 1, and three columns are read per row. An empty table
    // gives an empty list.
    QStringList r;
    const int n = pv.tableCell(print::Rows).toInt();
    for (int z = 1; z <= n; ++z)
        for (int s = 1; s <= 3; ++s)
            r << pv.tableCell(print::Text, z, s).toString();
    return r;
}

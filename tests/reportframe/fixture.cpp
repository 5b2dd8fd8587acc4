/*
 * Builds a program folder in a temporary directory and takes the process-wide state down again
 * after each test. SetUp() writes the text database, the event kinds, further companion databases,
 * the family database, a picture, the degree file and programm.ini; the helpers before it create a
 * database file from nothing and close it again. A test then calls starten(), which runs the
 * start-up on that folder, and reads the family through kd(). The tests' expected strings are made
 * of the names and numbers written here, so changing a row changes expected results.
 */
#include "fixture.h"

#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/bilder.h"

#include "reportframe/allgemein.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"
#include "base/sprachemodul.h"
#include "ini/registry.h"
#include "genealogy/datum.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// The numbers stay outside 1900 to 1999, because texte() takes that range from the tsv file and
// inserts into the same table. The strings are read back as UTF-8, which the umlauts need.
const std::pair<int, const char*> Texte[] = {
    {1, "deutsch"},
    {34, "Bildwandler fehlt"},
    {36, "Symbol"},
    {44, "Gleiche Schrift"},
    {45, "Beispiel"},
    {85, "Rest zu schmal"},
    {86, "Zu schmal"},
    {100, "Keine Datenbank"},
    {194, "Speichern unter"},
    {209, "Ablage: "},
    {217, "Quellen"},
    {218, "Verweise"},
    {219, "Oben: "},
    {226, "Direkte Verknüpfungen"},
    {824, "Chronik"},
    {851, "Liste"},
    {1005, "Fehler beim Öffnen:"},
    {1036, "Keine Familiendatenbank:"},
    {4027, "Testliste"},
    {4028, "Druckt Testlisten"},
    {9001, "Kekule"},
    {20000, "Nicht geschrieben: "},
};

void texte(const QString& datei)
{
    QFile::remove(datei);
    auto d = testhilfe::Sprachdatenbank_anlegen(datei);
    for (const auto& [n, t] : Texte)
        d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch) VALUES (?1, ?2)"),
                   {db::Value(n), db::Value(QString::fromUtf8(t))});
    // The shipped texts of the 1900s (other programs') and of the role texts.
    QFile tsv(QStringLiteral(KD_SOURCE_DIR "/data/lang/addin.tsv"));
    // If the tsv file cannot be opened, the text database silently keeps just the rows of Texte,
    // and the role texts that event sentences put in brackets are then not in it.
    if (tsv.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : tsv.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.split('\t');
            bool ok = false;
            // A heading or the empty piece after the last line break is no number, so ok stays
            // false and the line is skipped.
            const int n = teile.value(0).toInt(&ok);
            // The size check guards teile[1] below. Both range ends matter: 1900 is taken and 2000
            // is not, while Rollentexte itself is left out and the 99 numbers after it are taken.
            if (ok && teile.size() >= 2 && ((n >= 1900 && n < 2000) || (n > Modul::Rollentexte && n < Modul::Rollentexte + 100)))
                d->execute(QStringLiteral("INSERT INTO Languages (Counter, Deutsch) VALUES (?1, ?2)"),
                           {db::Value(n), db::Value(QString::fromUtf8(teile[1]))});
        }
    }
    d->close();
}

void ereignisarten(const QString& datei)
{
    QFile::remove(datei);
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    SchemaBegleit::anlegen(*d, SchemaBegleit::Datenbank::Ereignis);
    const char* sql = "INSERT INTO Deutsch (\"Index\", Art, Text_vor, Text_nach, Ereignisgrund, txtzeichen, sortIndex, "
                      "Icon_Druck) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
    const QByteArray png = testhilfe::png(testhilfe::einfarbig(QSize(8, 8), Qt::red));
    // The marriage, Index 2, goes in before the birth, Index 1, so a reader that keeps table order
    // instead of sorting by Index is noticed by the event-kind test.
    d->execute(QString::fromLatin1(sql), {db::Value(2), db::Value("Heirat"), db::Value("Hochzeit von"), db::Value("und"),
                                          db::Value("wegen"), db::Value("oo"), db::Value(2), db::Value(png)});
    d->execute(QString::fromLatin1(sql), {db::Value(1), db::Value("Geburt"), db::Value("Geburt von"), db::Value("geboren"),
                                          db::Value("Grund:"), db::Value("*"), db::Value(1), db::Value(png)});
    d->close();
}

// A 0 for vater, mutter, ort or kekuel means that there is none. Each person gets the birth date
// 2, which is 1 January 1900, with a mask that hides day and month, so it shows as the bare year
// 1900; the death date is 767011 with a fully masked value, that is, unknown.
void person(db::Database& d, qint64 nr, const char* vn, const char* nn, const char* g, qint64 vater, qint64 mutter, qint64 kekuel,
            qint64 ort = 0)
{
    // The name is padded to 49 characters so that the date part starts at the same column: "Alt,
    // Karl" has 9 characters and gets 40 blanks before "*1900". A longer name would not be cut.
    const QString listname =
        (QString::fromUtf8(nn) + QStringLiteral(", ") + QString::fromUtf8(vn)).leftJustified(49) + QStringLiteral("*1900");
    // The placeholders are bound by number, not by column order: ort is ?8 and listname ?7,
    // although ort comes first in the column list. Keep the numbers in step with the value list
    // when adding a column.
    d.execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, Geburtsname, Titel, geschlecht, "
                             "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX, ca1, ca2, vater, mutter, ort, bild, "
                             "referenz, listname, tafeltext, Kekuel, markierung, marker) VALUES (?1, ?2, ?3, ' ', ' ', "
                             "?4, 2, 'XX________', 767011, 'XXX_______', ' ', ' ', ?5, ?6, ?8, 0, 0, ?7, ' ', "
                             "?9, 0, 0)"),
              {db::Value(nr), db::Value(vn), db::Value(nn), db::Value(g), db::Value(vater), db::Value(mutter),
               db::Value(listname), db::Value(ort), db::Value(kekuel)});
}

// Paul (3) is the centre: Karl and Anna are his parents, Maria his sister, Hans his son with Erna.
// Fritz has no parents and no children, so he is related to Paul through the godparent links
// alone.
void familie(const QString& datei)
{
    QFile::remove(datei);
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    person(*d, 1, "Karl", "Alt", "M", 0, 0, 2);
    person(*d, 2, "Anna", "Alt", "W", 0, 0, 3);
    person(*d, 3, "Paul", "Alt", "M", 1, 2, 1, 1);
    person(*d, 4, "Maria", "Alt", "W", 1, 2, 0);
    person(*d, 5, "Hans", "Alt", "M", 3, 7, 0);
    person(*d, 6, "Fritz", "Fremd", "M", 0, 0, 0);
    person(*d, 7, "Erna", "Neu", "W", 0, 0, 0);
    auto x = [&](const char* sql, std::vector<db::Value> p = {}) { d->execute(QString::fromUtf8(sql), p); };
    x("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (1, 'Berlin', 0, 0, 0)");
    x("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (2, 'Rom', 0, 0, 0)");
    x("INSERT INTO Referenz (Counter, Name, Oberreferenz) VALUES (1, 'Kirchenbuch', 0)");
    x("INSERT INTO Referenz (Counter, Name, Oberreferenz) VALUES (2, 'Akte 5', 1)");
    x("INSERT INTO Stichwort (Counter, Stichwort, Oberstichwort) VALUES (1, 'Auswanderung', 0)");
    // Events: a birth with a godparent, a marriage whose wife is linked first.
    x("INSERT INTO Ereignis (Counter, Art, Listentext, Grund, Kurztext, Ort, Bild, Referenz) "
      "VALUES (1, 1, '__.__.1900 Geburt', NULL, 'Taufe folgt', 1, 0, 2)");
    x("INSERT INTO Ereignis (Counter, Art, Listentext, Grund, Kurztext, Ort, Bild, Referenz) "
      "VALUES (2, 2, 'Heirat', 'Liebe', ' ', 2, 0, 0)");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 1, 'd')");
    // Fritz is godparent (role 1801, stored as the character of code 1) of Paul and of Maria.
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (6, 1, char(1))");
    // No place and blank texts, so the sentence of this birth has to come out without a place and
    // without a closing text.
    x("INSERT INTO Ereignis (Counter, Art, Listentext, Grund, Kurztext, Ort, Bild, Referenz) "
      "VALUES (3, 1, '__.__.1902 Geburt', ' ', ' ', 0, 0, 0)");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (4, 3, 'd')");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (6, 3, char(1))");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (7, 2, 'd')");
    x("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 2, 'd')");
    x("INSERT INTO Familie (Counter, Name, Ort, Bild, Referenz) VALUES (1, 'Alt / Neu', 1, 0, 0)");
    // The stored folder is not where SetUp() saves oma.png, and both parts end in a blank.
    x("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile, Ort, Referenz) "
      "VALUES (1, 'Foto Oma', 'C:\\Alt\\Bilder\\ ', 'oma.png ', 1, 0)");
    x("INSERT INTO Dokument (Counter, Listentext, Ort, Referenz) VALUES (1, 'Urkunde <script>', 2, 1)");
    // The keyword is given to Paul and to the marriage.
    x("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (3, 'D', 1)");
    // Ursprung decides which table Quelle counts in: 2 with 'E' is the marriage, whereas 2 with
    // 'D' would be Anna.
    x("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (2, 'E', 1)");
    // Sources of Paul: two notes and a place.
    x("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (3, 'D', 1, 'R')");
    x("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (3, 'D', 2, 'R')");
    // Ziel 1 appears twice for Paul and is told apart by Art_Ziel alone: with 'R' it is
    // Kirchenbuch, with 'U' Berlin.
    x("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (3, 'D', 1, 'U')");
    d->close();
}

}  // namespace

void sicherstellenApp()
{
    testhilfe::anwendung("test_reportframe");
}

void Programmordner::SetUp()
{
    sicherstellenApp();
    // A failed assertion here ends SetUp() and skips the test body, but TearDown() still runs.
    ASSERT_TRUE(dir.isValid());
    // The folders must exist before the files are written, since neither QFile nor QImage::save()
    // creates missing ones.
    QDir(dir.path()).mkpath(QStringLiteral("listen"));
    QDir(dir.path()).mkpath(QStringLiteral("daten"));
    QDir(dir.path()).mkpath(QStringLiteral("Bilder/Familie"));
    // The store is redirected before the first SaveSetting(), so the setting lands in the
    // temporary folder.
    registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
    registry::SaveSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"),
                          QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    texte(dir.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    ereignisarten(dir.filePath(QStringLiteral("Ereignis.mdb")));
    for (auto b : {SchemaBegleit::Datenbank::Geschichte, SchemaBegleit::Datenbank::Namen, SchemaBegleit::Datenbank::Orte}) {
        const QString datei = dir.filePath(SchemaBegleit::dateiname(b));
        QFile::remove(datei);
        auto d = db::Database::open(datei, db::Database::Options{false, false, true});
        SchemaBegleit::anlegen(*d, b);
        d->close();
    }
    familie(dir.filePath(QStringLiteral("daten/Familie.KD")));
    QImage oma(40, 20, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled. Its 40 by 20 size is what the picture
    // test checks, and unequal sides would show a swap of width and height.
    oma.fill(Qt::blue);
    oma.save(dir.filePath(QStringLiteral("Bilder/Familie/oma.png")));
    QFile vw(dir.filePath(QStringLiteral("deutsch-vwgrad.ini")));
    ASSERT_TRUE(vw.open(QIODevice::WriteOnly));
    // The lines alternate between male and female terms, from the grandparents down to the
    // children; within a line the terms move from the direct line to the side lines.
    vw.write("3\r\nGrossvater|Grossonkel|\r\nGrossmutter|Grosstante|\r\nVater|Onkel|\r\nMutter|Tante|\r\n"
             "Ich|Bruder|Cousin|\r\nIch|Schwester|Cousine|\r\nSohn|Neffe|\r\nTochter|Nichte|\r\n");
    // Closing flushes the buffered text, so a later reader finds the whole file.
    vw.close();
    ini(QStringLiteral("Programm"), QStringLiteral("Name"), QStringLiteral("Testprogramm"));
    ini(QStringLiteral("KD-Files"), QStringLiteral("0"), dir.filePath(QStringLiteral("daten/Familie.KD")));
    ini(QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.filePath(QStringLiteral("daten")));
}

// These are process-wide, so a leftover would reach the next test. The databases are closed here
// because the member dir deletes the folder afterwards, when the fixture is destroyed, and some
// platforms refuse to delete open files.
void Programmordner::TearDown()
{
    Modul::setPrintView(nullptr);
    Modul::setLaufwerkswurzel(QString());
    Modul::kontext().hauptfenster = nullptr;
    Datenbankmodul::offen().schliessen();
    Sprachemodul::Datenbanken_schliessen(QString());
    Sprachemodul::Sprachdatenbank_schliessen();
    registry::setStorePath(QString());
}

int Programmordner::starten()
{
    const int r = Modul::Main(dir.filePath(QStringLiteral("listen")));
    // The event kinds are loaded only after a successful start-up; tests therefore assert that the
    // result is 0 before they use them or the database.
    if (r == 0)
        Modul::allgemein().ereignis_art_laden(Datenbankmodul::offen());
    return r;
}

// Dereferences the opening's pointer unchecked, so it needs a successful starten() first.
db::Database& Programmordner::kd()
{
    return *Datenbankmodul::offen().kd;
}

// Call it before starten() when the start-up itself is to see the value.
void Programmordner::ini(const QString& abschnitt, const QString& schluessel, const QString& wert)
{
    INI::ini_schreiben(dir.filePath(QStringLiteral("programm.ini")), abschnitt, schluessel, wert);
}

// The import run: a small family checked record by record in the new database, the scope,
// cancelling and failing without a half database, the birth-year estimate and the hand-back file.
#include "umgebung.h"

#include "base/datenbankmodul.h"
#include "db/db.h"
#include "genealogy/listenname.h"
#include "ini/registry.h"
#include "rtf/rtf.h"
#include "tests/hilfen/zweites_programm.h"
#include "tests/synthetisch/stammbaum.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

using namespace Gedcomimport;
using namespace testhilfe;

namespace {

const char* const Familie =
    "0 HEAD\n1 SOUR TEST\n1 SUBM @U1@\n1 CHAR ANSI\n"
    "0 @U1@ SUBM\n1 NAME Hans Forscher\n1 ADDR Hauptstr. 1\n2 CONT 12345 Dorf\n2 CONT Deutschland\n1 PHON 0123\n"
    "0 @S1@ SOUR\n1 TITL Kirchenbuch Aachen\n1 ABBR KB Aachen\n"
    "0 @S2@ SOUR\n1 NOTE Nur eine Notiz\n"
    "0 @N1@ NOTE Erste Zeile\n1 CONT Zweite Zeile\n"
    "0 @N2@ NOTE Kurz\n"
    "0 @P1@ PLAC\n1 TITL Aachen\n1 TITL Mitte\n"
    "0 @A1@ ADDR\n1 POST 52062\n1 PLAC Aachen\n"
    "0 @I1@ INDI\n1 NAME Hans /M\xFCller/\n1 SEX M\n"
    "1 BIRT\n2 DATE 12 MAR 1850\n2 PLAC Aachen\n2 SOUR @S1@\n3 PAGE 12\n2 SOUR @S1@\n"
    "1 DEAT\n2 DATE ABT 1920\n1 OCCU Bauer\n"
    "1 SOUR @S2@\n1 SOUR @S2@\n1 NOTE @N1@\n1 ADDR @A1@\n1 ADDR @A1@\n1 OBJE @O9@\n1 FAMS @F1@\n1 _UNBEKANNT was\n"
    "0 @I2@ INDI\n1 NAME Anna Maria /Schmidt/\n2 NICK Mia\n1 SEX F\n"
    "1 BIRT\n2 DATE MAR 1855\n2 PLAC aachen\n2 SOUR Taufbuch Aachen\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Karl /M\xFCller/\n1 SEX M\n1 FAMC @F1@\n"
    "0 @I4@ INDI\n1 NAME Maria /M\xFCller/\n2 _RUFNAME Maria\n1 SEX F\n1 BIRT\n2 DATE 1880\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 3 MAY 1878\n2 PLAC Aachen\n"
    "1 CHIL @I3@\n1 CHIL @I4@\n1 CHIL @I9@\n"
    "0 TRLR\n";

double tag(int j, int m, int d)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(j, m, d)));
}

struct Import {
    Importordner u;
    Leseergebnis gelesen;
    Laufoptionen o;
    explicit Import(const char* text) : Import(ged(text)) {}
    // a file's bytes as they stand
    explicit Import(const QByteArray& datei)
    {
        gelesen = u.lesen(datei);
        o.importordner = u.dir.path();
        o.vorlage = programm(QStringLiteral("KD.MDB"));
        o.ereignisarten = ereignisartenLaden(programm(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
        o.gedcomDatei = u.pfad(QStringLiteral("family.ged"));
        o.kopfRtf = gelesen.kopfRtf;
        o.plausgeburt = false;
    }
    Laufergebnis laufen() { return importieren(*gelesen.staging, u.tags, o); }
    QString ziel() const { return u.pfad(QStringLiteral("family.kd")); }
    // an old database under the target name, and what the file under that name holds
    bool altesZiel() const
    {
        QFile f(ziel());
        return f.open(QIODevice::WriteOnly) && f.write("alte Datenbank") == 14;
    }
    QByteArray zielInhalt() const
    {
        QFile f(ziel());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList reste() const
    {
        QStringList l;
        for (const QString& f : QDir(u.dir.path()).entryList(QDir::Files))
            if (f.startsWith(QLatin1Char('~')) || f.startsWith(QStringLiteral("family.kd")))
                l << f;
        return l;
    }
};

struct Db {
    std::shared_ptr<db::Database> d;
    explicit Db(const QString& pfad) : d(db::Database::open(pfad)) {}
    ~Db() { d->close(); }
    db::Value wert(const char* sql, std::vector<db::Value> p = {}) { return d->scalar(QString::fromUtf8(sql), p); }
    QString text(const char* sql, std::vector<db::Value> p = {}) { return wert(sql, p).text(); }
    qint64 zahl(const char* sql, std::vector<db::Value> p = {}) { return wert(sql, p).toInt(); }
    // the person's name words "word:kinds" in their order
    QString woerter(qint64 person)
    {
        return text("SELECT group_concat(w, ' ') FROM (SELECT Namen || ':' || trim(Art) AS w FROM Namen_DS "
                    "WHERE Quelle = ? ORDER BY Stellung)",
                    {person});
    }
    bool link(qint64 q, const char* aq, qint64 z, const char* az)
    {
        return zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = ? AND Art_Quelle = ? AND Ziel = ? AND Art_Ziel = ?",
                    {q, aq, z, az});
    }
};

// Anna Meier (person 1) with the given lines after her NAME line, beside the source @S1@,
// imported without a log document.
std::unique_ptr<Import> annaMeier(const char* zeilen)
{
    const QByteArray text = QByteArray("0 HEAD\n1 CHAR ANSI\n0 @S1@ SOUR\n1 TITL Buch\n0 @I1@ INDI\n"
                                       "1 NAME Anna /Meier/\n") +
                            zeilen + "1 SEX F\n0 TRLR\n";
    auto im = std::make_unique<Import>(text.constData());
    im->o.protokoll = false;  // no log document linked to the person
    EXPECT_EQ(im->laufen().status, Laufergebnis::Fertig);
    return im;
}

}  // namespace

TEST(GedcomImport, SmallFamilyRecordByRecord)
{
    Import im(Familie);
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    EXPECT_EQ(r.zielname, QStringLiteral("family.kd"));
    EXPECT_FALSE(r.protokoll.contains(Sprachtext(1395)));
    EXPECT_EQ(im.reste(), QStringList{QStringLiteral("family.kd")});
    Db d(im.ziel());

    // documents: the two SOUR records, the log document, the inline source
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Dokument"), 4);
    EXPECT_EQ(d.text("SELECT Listentext FROM Dokument WHERE Counter = 1"), QStringLiteral("KB Aachen  "));
    EXPECT_TRUE(d.text("SELECT Text FROM Dokument WHERE Counter = 1")
                    .contains(QStringLiteral("{ \\b Titel \\b0 } \\par  {Kirchenbuch Aachen }  \\par ")));
    EXPECT_EQ(d.text("SELECT Listentext FROM Dokument WHERE Counter = 2"), QStringLiteral("Nur eine Notiz  "));
    EXPECT_EQ(d.zahl("SELECT Datum FROM Dokument WHERE Counter = 2"), 767011);
    EXPECT_EQ(d.text("SELECT datum_xx FROM Dokument WHERE Counter = 2"), QStringLiteral("XXX_______"));
    EXPECT_TRUE(d.text("SELECT Listentext FROM Dokument WHERE Counter = 3").startsWith(Sprachtext(1335)));
    EXPECT_EQ(d.text("SELECT Text FROM Dokument WHERE Counter = 3"), im.gelesen.kopfRtf);
    EXPECT_EQ(d.text("SELECT Listentext FROM Dokument WHERE Counter = 4"), QStringLiteral("Taufbuch Aachen  "));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Dokument WHERE marker = 1"), 4);

    // notes: two NOTE records, the log note, the PAGE line
    EXPECT_EQ(d.text("SELECT Name FROM Referenz WHERE Counter = 1"), QStringLiteral("Erste Zeile Zweite Zeile "));
    EXPECT_TRUE(
        d.text("SELECT Memo FROM Referenz WHERE Counter = 1").contains(QStringLiteral("{Erste Zeile \\par Zweite Zeile }")));
    EXPECT_EQ(d.text("SELECT Name FROM Referenz WHERE Counter = 2"), QStringLiteral("Kurz "));
    EXPECT_EQ(d.text("SELECT Name FROM Referenz WHERE Counter = 3"), QStringLiteral("family.ged"));
    EXPECT_EQ(d.text("SELECT Name FROM Referenz WHERE Counter = 4"), QStringLiteral("12  "));
    EXPECT_TRUE(d.link(3, "U", 3, "R"));

    // places: the PLAC record with its two titles, and one row for the inline name in any case
    EXPECT_EQ(d.text("SELECT Name FROM Ort WHERE Counter = 1"), QStringLiteral("Aachen Mitte"));
    EXPECT_EQ(d.text("SELECT Name FROM Ort WHERE Counter = 2"), QStringLiteral("Aachen "));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ort"), 2);

    // addresses: SUBM and ADDR, ADDR filled twice and linked to the log twice
    EXPECT_EQ(d.text("SELECT Listenname FROM Adressen WHERE Counter = 1"), QStringLiteral("Hans Forscher  "));
    const QString adresse = d.text("SELECT Adresse FROM Adressen WHERE Counter = 1");
    EXPECT_TRUE(adresse.contains(
        QStringLiteral("{ \\b Hans Forscher  \\b0 } \\par  {Hauptstr. 1 \\par 12345 Dorf \\par Deutschland } \\par ")))
        << adresse.toStdString();
    EXPECT_TRUE(
        d.text("SELECT Memo FROM Adressen WHERE Counter = 1").contains(QStringLiteral("{ \\b Telefon \\b0 } {0123 } \\par ")));
    EXPECT_TRUE(d.text("SELECT Adresse FROM Adressen WHERE Counter = 2")
                    .contains(QStringLiteral("{ \\b 52062  \\b0 }  { \\b Aachen   \\b0 } \\par ")));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 2 AND Art_Quelle = 'A' AND Ziel = 3"), 2);

    // persons
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
    EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Hans"));
    EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1"), QString::fromUtf8("Müller"));
    EXPECT_EQ(d.text("SELECT geschlecht FROM Daten WHERE Counter = 1"), QStringLiteral("M"));
    EXPECT_EQ(d.wert("SELECT geburtsdatum FROM Daten WHERE Counter = 1").toDouble(), tag(1850, 3, 12));
    EXPECT_EQ(d.text("SELECT geburt_XX FROM Daten WHERE Counter = 1"), QStringLiteral("__________"));
    EXPECT_EQ(d.text("SELECT ca1 FROM Daten WHERE Counter = 1"), QStringLiteral("      "));
    EXPECT_EQ(d.wert("SELECT sterbedatum FROM Daten WHERE Counter = 1").toDouble(), tag(1920, 1, 1));
    EXPECT_EQ(d.text("SELECT sterbe_XX FROM Daten WHERE Counter = 1"), QStringLiteral("XX________"));
    EXPECT_EQ(d.text("SELECT ca2 FROM Daten WHERE Counter = 1"), QStringLiteral("um    "));
    EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = 1"),
              QString::fromUtf8("Müller                        Hans                *12-03-1850  †      1920~"));
    EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = 2"),
              QStringLiteral("Schmidt").leftJustified(29) + QLatin1Char(' ') + QStringLiteral("Anna Maria").leftJustified(19) +
                  QStringLiteral(" *   03-1855  "));  // no death: the list name ends after the birth block
    EXPECT_EQ(d.text("SELECT geschlecht FROM Daten WHERE Counter = 2"), QStringLiteral("W"));
    EXPECT_EQ(d.text("SELECT NNSoundex FROM Daten WHERE Counter = 1"), QStringLiteral("M46 "));
    EXPECT_EQ(d.zahl("SELECT marker FROM Daten WHERE Counter = 4"), 1);
    EXPECT_EQ(d.text("SELECT GUID FROM Daten WHERE Counter = 1").size(), 38);
    const QString memo = d.text("SELECT memo FROM Daten WHERE Counter = 1");
    // a tag of the writing program's own under a readable label
    EXPECT_TRUE(memo.contains(QStringLiteral("{ \\b Unbekannt \\b0 }was"))) << memo.toStdString();
    // parents, spouses
    EXPECT_EQ(d.zahl("SELECT vater FROM Daten WHERE Counter = 3"), 1);
    EXPECT_EQ(d.zahl("SELECT mutter FROM Daten WHERE Counter = 4"), 2);
    EXPECT_EQ(d.zahl("SELECT vater FROM Daten WHERE Counter = 1"), 0);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten_DS WHERE Quelle = 1 AND Ziel = 2 AND Art = 'E'"), 1);
    // links of a person: the same source twice gives one link, the same address twice two
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'D' AND Ziel = 2 AND Art_Ziel = 'U'"), 1);
    EXPECT_TRUE(d.link(1, "D", 1, "R"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Adressen_DS WHERE Quelle = 1 AND Ziel = 2 AND Ursprung = 'D'"), 2);
    EXPECT_TRUE(d.link(1, "D", 3, "U"));  // the log document
    EXPECT_TRUE(r.protokoll.join(u'\n').contains(QStringLiteral("@O9@")));
    EXPECT_TRUE(r.protokoll.join(u'\n').contains(QStringLiteral("@I9@")));

    // name words
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Namen"), 7);
    struct W {
        qint64 person;
        const char* wort;
        const char* art;
        int stellung;
    } woerter[] = {{2, "Anna", "V", 1}, {2, "Maria", "V", 2},  {2, "Schmidt", "N", 3},
                   {2, "Mia", "S", 4},  {4, "Maria", "VR", 1}, {4, "Müller", "N", 2}};
    for (const W& w : woerter) {
        EXPECT_EQ(d.text("SELECT Art FROM Namen_DS WHERE Quelle = ? AND Namen = ? AND Ursprung = 'D'", {w.person, w.wort}),
                  QString::fromUtf8(w.art))
            << w.wort;
        EXPECT_EQ(d.zahl("SELECT Stellung FROM Namen_DS WHERE Quelle = ? AND Namen = ?", {w.person, w.wort}), w.stellung)
            << w.wort;
    }
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = 4"), 2);
    EXPECT_EQ(d.text("SELECT Vorkommen FROM Namen WHERE Namen = 'Maria'"), QStringLiteral("VR"));
    EXPECT_EQ(d.zahl("SELECT Counter FROM Namen WHERE Namen = 'Müller'"), 2);

    // events: birth, death, occupation of Hans; births of Anna and Maria; the marriage
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis"), 6);
    EXPECT_EQ(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 1"),
              QString::fromUtf8("1850-03-12 | Geburt       | Hans Müller geboren  in Aachen"));
    EXPECT_EQ(d.zahl("SELECT Ort FROM Ereignis WHERE Counter = 1"), 2);
    EXPECT_EQ(d.zahl("SELECT Art FROM Ereignis WHERE Counter = 1"), 1);
    EXPECT_EQ(d.text("SELECT Chronik FROM Ereignis WHERE Counter = 1"), QStringLiteral("K"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'E' AND Ziel = 1 AND Art_Ziel = 'U'"), 1);
    EXPECT_TRUE(d.link(1, "E", 4, "R"));  // PAGE 12
    EXPECT_TRUE(d.link(1, "E", 3, "U"));  // log
    EXPECT_EQ(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 2"),
              QString::fromUtf8("1920      ~| Tod          | Hans Müller gestorben "));
    EXPECT_EQ(d.text("SELECT ca FROM Ereignis WHERE Counter = 2"), QStringLiteral("um    "));
    EXPECT_EQ(d.text("SELECT Grund FROM Ereignis WHERE Counter = 3"), QStringLiteral("Bauer   "));
    EXPECT_EQ(d.text("SELECT Kurztext FROM Ereignis WHERE Counter = 3"), QStringLiteral(" "));
    EXPECT_TRUE(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 3").endsWith(QStringLiteral("Bauer")));
    EXPECT_TRUE(d.link(4, "E", 4, "U"));  // inline source
    EXPECT_EQ(d.text("SELECT datum_von_xx FROM Ereignis WHERE Counter = 5"), QStringLiteral("XX________"));
    EXPECT_EQ(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 6"),
              QString::fromUtf8("1878-05-03 | Heirat       | Heirat von Hans Müller mit Anna Maria Schmidt in Aachen"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 6 AND Ursprung = 'd'"), 2);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 6 AND Art_Quelle = 'E' AND Ziel = 3"), 1);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE Listentext LIKE '*[#][#]PERSON*'"), 0);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 1"), 4);  // birth, death, occupation, marriage

    // the staging rows carry the numbers of the records made from them
    EXPECT_EQ(im.gelesen.staging->suchen(u"@I4@", u"INDI") >= 0, true);
    const int i4 = im.gelesen.staging->suchen(u"@I4@", u"INDI");
    EXPECT_EQ((*im.gelesen.staging)[i4].kdnr, 4);
    EXPECT_EQ((*im.gelesen.staging)[i4].kdtyp, 'D');
}

TEST(GedcomImport, PersonsCarryTheOnlineDefaultsAndTheListNameColumns)
{
    Import im(Familie);
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    // Every person may be sent, is not yet looked up, was never sent; living only without a death
    // and without a birth more than 100 years ago.
    const struct {
        qint64 person;
        bool lebt;
    } faelle[] = {{1, false}, {2, false}, {3, true}, {4, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.person);
        const std::vector<db::Value> p{f.person};
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten WHERE Counter = ? AND OnlineDB <> 0 AND OnlineabfrageDB = 0 AND "
                         "OnlineDate = 0 AND OnlineMemo = ' ' AND Lebt IS NOT NULL",
                         p),
                  1);
        EXPECT_EQ(d.wert("SELECT Lebt FROM Daten WHERE Counter = ?", p).toBool(), f.lebt);
    }
    // the list name's date blocks stand in the columns of every other writer's
    const QString l = d.text("SELECT listname FROM Daten WHERE Counter = 1");
    EXPECT_EQ(l.mid(50, 11), QStringLiteral("*12-03-1850"));
    EXPECT_EQ(l.mid(63, 1), QString(QChar(0x2020)));
}

// The import's list names are the data sheet's: titles in their markers (also of a person with a
// title only), call names marked, birth names in braces, "N.N." for a person without names; the
// rebuild of every list name afterwards changes none of them.
TEST(GedcomImport, ListNamesAreTheDataSheetsWithTitles)
{
    Import im("0 HEAD\n1 CHAR UTF-8\n"
              "0 @I1@ INDI\n1 NAME Friedrich /Hohenzollern/\n2 NPFX K\xC3\xB6nig\n1 SEX M\n1 BIRT\n2 DATE 24 JAN 1712\n"
              "1 DEAT\n2 DATE 17 AUG 1786\n"
              "0 @I2@ INDI\n1 TITL Herzog von Sachsen\n1 SEX M\n"
              "0 @I3@ INDI\n1 NAME Luise /Meier/\n2 _RUFNAME Luise\n1 NAME /Roth/\n2 TYPE birth\n1 TITL Dr.\n1 SEX F\n"
              "1 BIRT\n2 DATE ABT 1850\n"
              "0 @I4@ INDI\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
              "0 @I5@ INDI\n1 NAME Otto /Klein/\n1 SEX M\n"
              "0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    const struct {
        qint64 person;
        const char* namen;  // the start of the list name, leading blanks aside
    } faelle[] = {
        {1, "Hohenzollern [K\xC3\xB6nig]"}, {2, "[Herzog von Sachsen]"}, {3, "Meier {Roth} [Dr.]"}, {4, "N.N."}, {5, "Klein"},
    };
    QStringList vorher;
    for (const auto& f : faelle) {
        const QString l = d.text("SELECT listname FROM Daten WHERE Counter = ?", {f.person});
        SCOPED_TRACE(l.toStdString());
        EXPECT_TRUE((l.trimmed() + QLatin1Char(' ')).startsWith(QString::fromUtf8(f.namen) + QLatin1Char(' ')));
        vorher << l;
    }
    EXPECT_EQ(vorher[0].mid(30, 20), QStringLiteral("Friedrich           "));
    EXPECT_EQ(vorher[0].mid(50), QString::fromUtf8("*24-01-1712  \u2020"
                                                   "17-08-1786"));
    EXPECT_EQ(vorher[2].mid(30, 20), QString::fromUtf8("\u00b0Luise\u00b0").leftJustified(20));
    EXPECT_EQ(vorher[2].mid(50), QStringLiteral("*      1850~ "));
    EXPECT_EQ(vorher[3].mid(50), QStringLiteral("*      1900  "));
    // what the main program writes when it rebuilds the list names of the same persons
    ZIVIR1::listennamenueberarbeiten(*d.d, QStringLiteral("N.N."));
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = ?", {faelle[i].person}), vorher[int(i)]);
}

TEST(GedcomImport, LogNamesPassedOverRecordsApartFromMissingOnes)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Ada /Berg/\n1 _PHOTO @M30@\n1 OBJE @m30@\n1 OBJE @M31@\n"
              "0 @M30@ OBJE\n1 FILE bild.jpg\n0 TRLR\n");
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig);
    const QString log = r.protokoll.join(u'\n');
    EXPECT_FALSE(log.contains(QStringLiteral("fehlenden Datensatz _PHOTO @M30@"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("_PHOTO @M30@ verweist auf einen Datensatz der Art OBJE, die nicht importiert wird")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("OBJE @m30@ verweist auf einen Datensatz der Art OBJE"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Verweis auf einen fehlenden Datensatz OBJE @M31@"))) << log.toStdString();
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Ziel = 0 OR Art_Ziel = ' '"), 0);  // no link to nowhere
}

// Of several births (deaths) the first dated one gives the person's date; each stays an event.
TEST(GedcomImport, TheFirstDatedBirthGivesThePersonsDate)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Jonas /Weber/\n1 BIRT\n2 DATE 21 JAN 1653\n1 BIRT\n2 PLAC Gotha\n"
              "1 DEAT\n2 PLAC Jena\n1 DEAT\n2 DATE 1701\n1 DEAT\n2 DATE 1702\n0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = 1").mid(50, 11), QStringLiteral("*21-01-1653"));
    EXPECT_TRUE(d.text("SELECT listname FROM Daten WHERE Counter = 1").mid(63).contains(QStringLiteral("1701")));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE Art = 1"), 2);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE Art = 5"), 3);
}

// A further NAME is a name word by its TYPE: a birth (maiden) name's surname a birth name, a married
// name's surname a word kept out of the given names, another name whole a nickname; other TYPEs and
// birth names without a surname stay in the person's memo.
TEST(GedcomImport, FurtherNamesBecomeNameWordsOfTheirKind)
{
    struct Fall {
        const char* namen;    // the lines after the first NAME
        const char* woerter;  // the person's name words "word:kinds" in their order
        const char* memo;     // what the memo holds of them, "" nothing
    } faelle[] = {
        {"1 NAME Anna /Roth/\n2 TYPE birth\n", "Anna:V Meier:N Roth:G", ""},
        {"1 NAME Anna /von Roth/\n2 TYPE MAIDEN\n2 SOUR @S1@\n", "Anna:V Meier:N von:G Roth:G", ""},
        {"1 NAME Anna /Lang/\n2 TYPE married\n", "Anna:V Meier:N Lang:D", ""},
        // a married name equal to the surname is still a married name
        {"1 NAME Anna /Meier/\n2 TYPE married\n", "Anna:V Meier:N Meier:D", ""},
        {"1 NAME Anna /van der Berg/\n2 TYPE married\n", "Anna:V Meier:N van_der_Berg:D", ""},
        {"1 NAME Annabel\n2 TYPE aka\n", "Anna:V Meier:N Annabel:S", ""},
        {"1 NAME die Alte\n2 TYPE nickname\n2 NOTE alt\n", "Anna:V Meier:N die_Alte:S", "alt"},
        {"1 NAME Anne /Mayer/\n", "Anna:V Meier:N Anne_Mayer:S", ""},
        {"1 NAME Ann /Mayer/\n2 TYPE immigrant\n", "Anna:V Meier:N", "Ann /Mayer/"},
        {"1 NAME Anna\n2 TYPE birth\n", "Anna:V Meier:N", "birth"},
        // a slash parts the words of a name; the surname is the first slash pair
        {"1 NAME Gerald R/Jr/Ford/\n2 TYPE aka\n", "Anna:V Meier:N Gerald_R_Jr_Ford:S", ""},
        {"1 NAME Anna /Lang/ /Kurz/\n2 TYPE married\n", "Anna:V Meier:N Lang:D", ""},
        {"1 NAME Anna /Roth/ Jr /x/\n2 TYPE birth\n", "Anna:V Meier:N Roth:G", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.namen);
        const QByteArray text = QByteArray("0 HEAD\n1 CHAR ANSI\n0 @S1@ SOUR\n1 TITL Buch\n0 @I1@ INDI\n1 NAME Anna /Meier/\n") +
                                f.namen + "1 SEX F\n0 TRLR\n";
        Import im(text.constData());
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_EQ(d.woerter(1), QString::fromUtf8(f.woerter));
        const QString memo = d.text("SELECT memo FROM Daten WHERE Counter = 1");
        if (*f.memo) {
            EXPECT_TRUE(memo.contains(QString::fromUtf8(f.memo))) << memo.toStdString();
        } else {
            EXPECT_FALSE(memo.contains(QStringLiteral("\\b Name"))) << memo.toStdString();
        }
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Meier"));
    }
}

// A suffix is a word of its own kind (kept out of the given names like a married name, told from
// it by Z); a married name is one word whatever its parts, also when the name holds one of them or
// all of it.
TEST(GedcomImport, SuffixesAndMarriedNamesStayWordsOfTheirOwn)
{
    struct Fall {
        const char* name;     // the first NAME structure
        const char* woerter;  // the person's name words "word:kinds" in their order
        const char* vnamen;
    } faelle[] = {
        {"1 NAME Anna /Meier/\n2 NSFX Princess\n", "Anna:V Meier:N Princess:DZ", "Anna"},
        {"1 NAME Anna /Meier/ Jr.\n2 NSFX Jr.\n", "Anna:V Meier:N Jr.:DZ", "Anna"},
        {"1 NAME Anna /Meier/\n2 NSFX Duke of Kent\n", "Anna:V Meier:N Duke_of_Kent:DZ", "Anna"},
        {"1 NAME Robert of Lorraine /Meier/\n2 _MARNM Duke of Normandy\n", "Robert:V of:V Lorraine:V Meier:N Duke_of_Normandy:D",
         "Robert of Lorraine"},
        {"1 NAME Anna /Meier/\n2 _MARNM Meier\n", "Anna:V Meier:N Meier:D", "Anna"},
        {"1 NAME Anna /Meier/\n2 NSFX III\n2 _MARNM Lang\n1 NAME Anna /Lang/\n2 TYPE married\n"
         "1 NAME Anna /Roth/\n2 TYPE married\n",
         "Anna:V Meier:N III:DZ Lang:D Roth:D", "Anna"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray text = QByteArray("0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n") + f.name + "1 SEX F\n0 TRLR\n";
        Import im(text.constData());
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_EQ(d.woerter(1), QString::fromUtf8(f.woerter));
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Meier"));
        EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1"), QString::fromUtf8(f.vnamen));
    }
}

// The lines below the person's title are kept in the memo after the title's own line; the title
// is the person's title as before.
TEST(GedcomImport, TheLinesBelowATitleAreKept)
{
    struct Fall {
        const char* zeilen;  // the TITL structure
        const char* titel;   // Daten.Titel (in the title markers, as the data sheet's save writes it)
        const char* memo;    // what the memo holds of it, "" nothing
        qint64 quellen;      // the person's links to sources
    } faelle[] = {
        {"1 TITL Nobility title\n2 DATE 31 DEC 1997\n2 PLAC The place\n", "[Nobility title]",
         "{ \\b Titel \\b0 }Nobility title \\par  \\par { \\b Datum \\b0 }31 DEC 1997 \\par  \\par { \\b Ort \\b0 }The place", 0},
        {"1 TITL Graf\n2 SOUR @S1@\n3 PAGE 12\n", "[Graf]", "{ \\b Titel \\b0 }Graf \\par  \\par { \\b Seite \\b0 }12", 1},
        {"1 TITL Graf\n", "[Graf]", "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        const auto im = annaMeier(f.zeilen);
        Db d(im->ziel());
        EXPECT_EQ(d.text("SELECT trim(Titel) FROM Daten WHERE Counter = 1"), QString::fromUtf8(f.titel));
        const QString memo = d.text("SELECT memo FROM Daten WHERE Counter = 1");
        if (*f.memo) {
            EXPECT_TRUE(memo.contains(QString::fromUtf8(f.memo))) << memo.toStdString();
        } else {
            EXPECT_FALSE(memo.contains(QStringLiteral("Titel"))) << memo.toStdString();
        }
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'D' AND Art_Ziel = 'U'"), f.quellen);
    }
}

// The lines below the person's name that give no name part (its date, note, type, a line of the
// writing program's own, a source, another surname) are kept in the memo under their labels, a
// source pointer as the person's link; the name parts and words are the name's as before.
TEST(GedcomImport, TheLinesBelowTheNameAreKept)
{
    struct Fall {
        const char* zeilen;  // the lines below "1 NAME Anna /Meier/"
        const char* memo;    // what the memo holds of them, "" nothing
        qint64 quellen;      // the person's links to sources
    } faelle[] = {
        {"2 DATE 1 JAN 1900\n", "{ \\b Datum \\b0 }1 JAN 1900 \\par  \\par ", 0},
        {"2 NOTE aus dem Taufbuch\n3 CONT zweite Zeile\n", "{ \\b Notiz \\b0 }aus dem Taufbuch \\par zweite Zeile", 0},
        {"2 TYPE birth\n", "{ \\b Art \\b0 }birth", 0},
        {"2 _ZUSATZ etwas\n", "{ \\b Zusatz \\b0 }etwas", 0},
        {"2 SOUR @S1@\n3 PAGE 12\n", "{ \\b Seite \\b0 }12", 1},
        // a surname line that is not the name's surname
        {"2 SURN Mayer\n", "{ \\b Nachname \\b0 }Mayer", 0},
        {"2 GIVN Anna\n2 SURN Meier\n2 NICK Anni\n2 DATE 1900\n",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
         "Arial;}}\\viewkind4\\uc1\\pard\\tx1988\\f0\\fs20 "
         "{ \\b Datum \\b0 }1900 \\par  \\par }",
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        const auto im = annaMeier(f.zeilen);
        Db d(im->ziel());
        const QString memo = d.text("SELECT memo FROM Daten WHERE Counter = 1");
        EXPECT_TRUE(memo.contains(QString::fromUtf8(f.memo))) << memo.toStdString();
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'D' AND Art_Ziel = 'U'"), f.quellen);
        EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Anna"));
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Meier"));
        EXPECT_TRUE(d.woerter(1).startsWith(QStringLiteral("Anna:V Meier:N"))) << d.woerter(1).toStdString();
    }
}

// A tag of its own ("_...") with a date or a place below it is an event of the general kind, typed
// by its tag; a change date is none.
TEST(GedcomImport, AnEventUnderATagOfItsOwnKeepsItsDateAndPlace)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Eli /Hart/\n1 _MILT\n2 DATE 1776\n2 PLAC Connecticut\n1 _FOO kein Ereignis\n"
              "1 CHAN\n2 DATE 1 JAN 2001\n0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    ASSERT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis"), 1);
    const QString liste = d.text("SELECT Listentext FROM Ereignis WHERE Counter = 1");
    EXPECT_TRUE(liste.startsWith(QStringLiteral("1776"))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("_MILT"))) << liste.toStdString();
    EXPECT_EQ(d.text("SELECT o.Name FROM Ereignis e JOIN Ort o ON o.Counter = e.Ort WHERE e.Counter = 1").trimmed(),
              QStringLiteral("Connecticut"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1 AND Quelle = 1"), 1);
    // a line of its own without date or place stays in the person's memo
    EXPECT_TRUE(d.text("SELECT memo FROM Daten WHERE Counter = 1").contains(QStringLiteral("kein Ereignis")));
}

// An event's text of marks and '#'s: each mark of the person found where it stands, also one that
// begins inside another mark's letters; what only looks like a mark stays.
TEST(GedcomImport, MarksInAnEventsTextAreFoundWhereverTheyBegin)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Hans /Hart/\n1 OCCU ##PERSON2##PERSON1## #x# ##PERSON1#\n0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    const QString liste = d.text("SELECT Listentext FROM Ereignis WHERE Counter = 1");
    EXPECT_TRUE(liste.endsWith(QStringLiteral("##PERSON2Hans Hart #x# ##PERSON1#"))) << liste.toStdString();
    EXPECT_EQ(liste.count(QStringLiteral("Hans Hart")), 2) << liste.toStdString();
}

TEST(GedcomImport, ScopeWithoutLogDocument)
{
    Import im(Familie);
    im.o.protokoll = false;
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Dokument"), 3);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Referenz"), 3);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'D' AND Art_Ziel = 'U'"), 1);  // the source only
    EXPECT_EQ(d.text("SELECT Listentext FROM Dokument WHERE Counter = 3"), QStringLiteral("Taufbuch Aachen  "));
}

TEST(GedcomImport, CancelOrFailureLeavesNoHalfDatabase)
{
    {
        // cancelled in pass 2: no target, no work file
        Import im(Familie);
        int n = 0;
        im.o.abbrechen = [&n] { return ++n > 8; };
        const Laufergebnis r = im.laufen();
        EXPECT_EQ(r.status, Laufergebnis::Abgebrochen);
        EXPECT_TRUE(im.reste().isEmpty()) << im.reste().join(u' ').toStdString();
        EXPECT_EQ(r.protokoll.last(), Sprachtext(1395));
    }
    {
        // an existing target stays as it was when the new run is cancelled
        Import im(Familie);
        ASSERT_TRUE(im.altesZiel());
        im.o.ueberschreiben = [](const QString&) { return true; };
        im.o.abbrechen = [] { return true; };
        EXPECT_EQ(im.laufen().status, Laufergebnis::Abgebrochen);
        EXPECT_EQ(im.zielInhalt(), QByteArray("alte Datenbank"));
        // refused: nothing changes
        im.o.abbrechen = nullptr;
        im.o.ueberschreiben = [](const QString&) { return false; };
        EXPECT_EQ(im.laufen().status, Laufergebnis::Verweigert);
        // accepted: replaced by the complete database
        im.o.ueberschreiben = [](const QString&) { return true; };
        EXPECT_EQ(im.laufen().status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
    }
    {
        // cancelled among persons built ahead on other threads: those threads end, nothing is left
        QByteArray viele = "0 HEAD\n";
        for (int p = 1; p <= 400; ++p)
            viele += "0 @I" + QByteArray::number(p) + "@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE 1900\n";
        viele += "0 TRLR\n";
        Import im(viele.constData());
        im.o.vorbereiter = 3;
        int n = 0;
        im.o.abbrechen = [&n] { return ++n > 200; };
        EXPECT_EQ(im.laufen().status, Laufergebnis::Abgebrochen);
        EXPECT_TRUE(im.reste().isEmpty()) << im.reste().join(u' ').toStdString();
    }
    {
        // the complete database takes the place of the old target in one step: when that step
        // fails, the old target is still there as it was and the work file is gone
        Import im(Familie);
        ASSERT_TRUE(im.altesZiel());
        im.o.ueberschreiben = [](const QString&) { return true; };
        QString von;
        im.o.ersetzen = [&von](const QString& arbeit, const QString&) {
            von = arbeit;
            return false;
        };
        const Laufergebnis r = im.laufen();
        EXPECT_EQ(r.status, Laufergebnis::Fehler);
        EXPECT_EQ(r.fehler, Sprachtext(1329));
        EXPECT_EQ(im.zielInhalt(), QByteArray("alte Datenbank"));
        EXPECT_FALSE(von.isEmpty());
        EXPECT_FALSE(QFile::exists(von));
        EXPECT_EQ(im.reste(), QStringList{QStringLiteral("family.kd")});
    }
    {
        // no template: a failed run, nothing under the target name    {
        // no template: a failed run, nothing under the target name
        Import im(Familie);
        im.o.vorlage = im.u.pfad(QStringLiteral("fehlt.mdb"));
        const Laufergebnis r = im.laufen();
        EXPECT_EQ(r.status, Laufergebnis::Fehler);
        EXPECT_TRUE(im.reste().isEmpty());
    }
}

// A target that another program holds open is never renamed over: the run is refused (known
// before the run, or found at its end when the program opened it meanwhile), the target and the
// other program's later writes stay sound, and once that program has ended the run replaces it.
TEST(GedcomImport, ATargetHeldOpenByAnotherProgramIsRefusedAndStaysSound)
{
    const struct {
        const char* fall;
        const char* oeffnetBei;  // stage at which the other program opens it; none: before the run
    } faelle[] = {{"open before the run", nullptr}, {"opened during the run", "rows written"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Import im(Familie);
        im.o.ueberschreiben = [](const QString&) { return true; };
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        const QStringList argumente{QStringLiteral("-"), im.u.dir.path(), QStringLiteral("family.kd"), QStringLiteral("roh")};
        ZweitesProgramm zweites;
        bool gestartet = false;
        const auto starten = [&] {
            gestartet = zweites.starten(QStringLiteral(KD_SATELLIT_PROBE), argumente) &&
                        zweites.sql(QStringLiteral("UPDATE Daten SET vnamen = 'Zweites' WHERE Counter = 1")) == u"ok";
        };
        if (f.oeffnetBei)
            im.o.stufe = [&](const char* stufe) {
                if (std::strcmp(stufe, f.oeffnetBei) == 0)
                    starten();
            };
        else
            starten();
        const Laufergebnis r = im.laufen();
        ASSERT_TRUE(gestartet) << zweites.fehlerausgabe().toStdString();
        EXPECT_EQ(r.status, Laufergebnis::Fehler);
        EXPECT_EQ(r.fehler, Sprachtext(1328) + QDir::toNativeSeparators(im.ziel()));
        EXPECT_FALSE(im.reste().join(u' ').contains(u'~')) << im.reste().join(u' ').toStdString();
        EXPECT_EQ(zweites.sql(QStringLiteral("INSERT INTO Daten (Counter, vnamen) VALUES (99, 'Spaeter')")),
                  QStringLiteral("ok"));
        EXPECT_TRUE(zweites.beenden());
        {
            Db d(im.ziel());
            EXPECT_EQ(d.text("PRAGMA integrity_check"), QStringLiteral("ok"));
            EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Zweites"));
            EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 5);
        }
        // the other program has ended: the new database takes the place of the old one
        im.o.stufe = nullptr;
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        EXPECT_EQ(im.reste(), QStringList{QStringLiteral("family.kd")});
        Db d(im.ziel());
        EXPECT_EQ(d.text("PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten WHERE vnamen = 'Zweites' OR vnamen = 'Spaeter'"), 0);
    }
}

// Work files that killed runs left behind go at the importer's next start and at the next run,
// whatever its target; the work file of a run going on in another program stays.
TEST(GedcomImport, WorkFilesOfEndedRunsAreRemovedThoseOfRunningOnesKept)
{
    Import im(Familie);
    const QString alt = im.u.pfad(QStringLiteral("~alt.kd.tmp"));
    const QString laufend = im.u.pfad(QStringLiteral("~laufend.kd.tmp"));
    for (const QString& p : {alt, alt + QStringLiteral("-journal"), laufend}) {
        QFile::remove(p);
        ASSERT_TRUE(QFile::copy(im.o.vorlage, p));
    }
    ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.starten(QStringLiteral(KD_SATELLIT_PROBE),
                                {QStringLiteral("-"), im.u.dir.path(), QStringLiteral("~laufend.kd.tmp"), QStringLiteral("roh")}))
        << zweites.fehlerausgabe().toStdString();
    arbeitsdateienEntfernen(im.u.dir.path());
    EXPECT_FALSE(QFile::exists(alt));
    EXPECT_FALSE(QFile::exists(alt + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(laufend));
    EXPECT_TRUE(zweites.beenden());

    // a run to another name removes the one that has ended meanwhile
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    EXPECT_EQ(im.reste(), QStringList{QStringLiteral("family.kd")});
    EXPECT_FALSE(QFile::exists(laufend));
}

// Two runs into one folder, the second started while the first builds its database: into the
// same target it is refused with a message naming the target, into another it goes on beside the
// first. The first run's database is whole either way, and no work file is left.
TEST(GedcomImport, ASecondRunIntoTheTargetOfARunningOneIsRefusedAndTheFirstStaysWhole)
{
    const struct {
        const char* ziel;
        bool verweigert;
    } faelle[] = {{"family.kd", true}, {"andere.kd", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel);
        Import im(Familie);
        Import zweiter("0 HEAD\n0 @I1@ INDI\n1 NAME Zweiter /Lauf/\n0 TRLR\n");
        zweiter.o.importordner = im.u.dir.path();
        zweiter.o.zielname = QString::fromLatin1(f.ziel);
        zweiter.o.ueberschreiben = [](const QString&) { return true; };
        Laufergebnis r2;
        bool gelaufen = false;
        im.o.stufe = [&](const char* stufe) {
            if (std::strcmp(stufe, "rows written") == 0 && !gelaufen) {
                gelaufen = true;
                r2 = zweiter.laufen();
            }
        };
        const Laufergebnis r = im.laufen();
        ASSERT_TRUE(gelaufen);
        EXPECT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
        {
            Db d(im.ziel());
            EXPECT_EQ(d.text("PRAGMA integrity_check"), QStringLiteral("ok"));
            EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
            EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten WHERE instr(listname, 'Zweiter') > 0"), 0);
        }
        const QString anderer = im.u.pfad(QStringLiteral("andere.kd"));
        if (f.verweigert) {
            EXPECT_EQ(r2.status, Laufergebnis::Fehler);
            EXPECT_EQ(r2.fehler, Sprachtext(53700) + QDir::toNativeSeparators(im.ziel()));
            EXPECT_TRUE(Sprachtext(53700).startsWith(QStringLiteral("Ein anderer Import"))) << Sprachtext(53700).toStdString();
            EXPECT_FALSE(QFile::exists(anderer));
        } else {
            EXPECT_EQ(r2.status, Laufergebnis::Fertig) << r2.fehler.toStdString();
            Db d(anderer);
            EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten WHERE instr(listname, 'Zweiter') > 0"), 1);
        }
        EXPECT_FALSE(im.reste().join(u' ').contains(u'~')) << im.reste().join(u' ').toStdString();
    }
}

// Two files read and imported at the same time in one folder, the second while the first run
// builds its database: each reading keeps its rows of its own, each run gives its numbers to its
// own record heads and both targets hold their own persons. No reading leaves a file of its rows
// in the folder, a cancelled one neither.
TEST(GedcomImport, TwoImportsAtOnceInOneFolderKeepTheirRowsApart)
{
    Import im(Familie);
    const auto lesen = [&](const char* name, const char* text, bool abbrechen = false) {
        QFile f(im.u.pfad(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ged(text));
        f.close();
        Leseoptionen o = im.u.optionen();
        if (abbrechen)
            o.abbrechen = [] { return true; };
        return gedoeffnen(f.fileName(), o, im.u.tags);
    };
    const auto staging = [&] { return QDir(im.u.dir.path()).entryList({QStringLiteral("gedtmp.*")}, QDir::Files); };
    QFile::remove(im.u.pfad(QStringLiteral("gedtmp.mdb")));  // one an older version left in the program folder
    im.gelesen = lesen("family.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Erster /Lauf/\n0 TRLR\n");
    ASSERT_EQ(im.gelesen.status, Leseergebnis::Gelesen);
    EXPECT_TRUE(staging().isEmpty()) << staging().join(u' ').toStdString();
    im.o.kopfRtf = im.gelesen.kopfRtf;
    Leseergebnis zweites;
    Laufergebnis r2;
    bool zweitesGelesen = false;
    im.o.stufe = [&](const char* stufe) {
        if (std::strcmp(stufe, "rows written") != 0 || zweitesGelesen)
            return;
        zweitesGelesen = true;
        zweites = lesen("zweiter.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Zweiter /Lauf/\n1 SEX M\n0 @I2@ INDI\n"
                                       "1 NAME Dritter /Lauf/\n0 TRLR\n");
        ASSERT_EQ(zweites.status, Leseergebnis::Gelesen);
        Laufoptionen o2 = im.o;
        o2.stufe = nullptr;
        o2.zielname = QStringLiteral("zweiter.kd");
        o2.gedcomDatei = im.u.pfad(QStringLiteral("zweiter.ged"));
        o2.kopfRtf = zweites.kopfRtf;
        r2 = importieren(*zweites.staging, im.u.tags, o2);
    };
    const Laufergebnis r = im.laufen();
    ASSERT_TRUE(zweitesGelesen);
    EXPECT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    EXPECT_EQ(r2.status, Laufergebnis::Fertig) << r2.fehler.toStdString();
    const struct {
        Leseergebnis* gelesen;
        QString ziel;
        QStringList namen;
    } faelle[] = {{&im.gelesen, im.ziel(), {QStringLiteral("Erster")}},
                  {&zweites, im.u.pfad(QStringLiteral("zweiter.kd")), {QStringLiteral("Dritter"), QStringLiteral("Zweiter")}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel.toStdString());
        {
            Db d(f.ziel);
            EXPECT_EQ(d.text("SELECT group_concat(vnamen, ' ') FROM (SELECT vnamen FROM Daten ORDER BY vnamen)"),
                      f.namen.join(u' '));
        }
        // the reading's own rows, its record heads with its run's numbers and no other row one
        const Staging& s = *f.gelesen->staging;
        int koepfe = 0;
        for (int i = 0; i < s.size(); ++i) {
            const bool person = s.nr(i) == 0 && s.kennung2(i) == u"INDI";
            koepfe += person;
            EXPECT_EQ(s[i].kdtyp, person ? 'D' : ' ') << i;
            if (!person) {
                EXPECT_EQ(s[i].kdnr, 0) << i;
            }
        }
        EXPECT_EQ(koepfe, f.namen.size());
        EXPECT_EQ(s[s.suchen(u"@I1@", u"INDI")].kdnr, 1);
        if (f.namen.size() == 2) {
            EXPECT_EQ(s[s.suchen(u"@I2@", u"INDI")].kdnr, 2);
        }
    }
    EXPECT_TRUE(staging().isEmpty()) << staging().join(u' ').toStdString();
    // a reading cancelled keeps none either
    EXPECT_EQ(lesen("family.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Erster /Lauf/\n0 TRLR\n", true).status, Leseergebnis::Abgebrochen);
    EXPECT_TRUE(staging().isEmpty()) << staging().join(u' ').toStdString();
}

TEST(GedcomImport, BirthYearEstimates)
{
    Import im("0 HEAD\n"
              "0 @I1@ INDI\n1 NAME Vater /A/\n1 BIRT\n2 DATE 1850\n"
              "0 @I2@ INDI\n1 NAME Kind /A/\n"
              "0 @I3@ INDI\n1 NAME Mutter /B/\n"
              "0 @I4@ INDI\n1 NAME Enkel /A/\n1 BIRT\n2 DATE 1900\n"
              "0 @I5@ INDI\n1 NAME Grossvater /C/\n1 BIRT\n2 DATE 1800\n"
              "0 @I6@ INDI\n1 NAME Sohn /C/\n"
              "0 @I7@ INDI\n1 NAME Enkel2 /C/\n"
              "0 @I8@ INDI\n1 NAME Ring1 /D/\n"
              "0 @I9@ INDI\n1 NAME Ring2 /D/\n"
              "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
              "0 @F2@ FAM\n1 WIFE @I3@\n1 CHIL @I4@\n"
              "0 @F3@ FAM\n1 HUSB @I5@\n1 CHIL @I6@\n"
              "0 @F4@ FAM\n1 HUSB @I6@\n1 CHIL @I7@\n"
              "0 @F5@ FAM\n1 HUSB @I8@\n1 CHIL @I9@\n"
              "0 @F6@ FAM\n1 HUSB @I9@\n1 CHIL @I8@\n"
              "0 TRLR\n");
    im.o.plausgeburt = true;
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT Plausgeburt FROM Daten WHERE Counter = 1"), 1850);
    EXPECT_EQ(d.zahl("SELECT Plausgeburt FROM Daten WHERE Counter = 2"), 1880);  // father's birth + 30
    EXPECT_EQ(d.zahl("SELECT Plausgeburt FROM Daten WHERE Counter = 3"), 1870);  // child's birth - 30
    EXPECT_EQ(d.zahl("SELECT Plausgeburt FROM Daten WHERE Counter = 7"), 0);     // only a grandfather
    EXPECT_EQ(d.zahl("SELECT Plausgeburt FROM Daten WHERE Counter = 8"), 0);     // a loop of parents ends
    EXPECT_EQ(d.zahl("SELECT vater FROM Daten WHERE Counter = 8"), 9);
}

TEST(GedcomImport, ParentLoopsEndInTheEstimate)
{
    Stammbaum b;
    b.vater = {0, 2, 3, 1};  // 1 <- 2 <- 3 <- 1
    b.mutter = {0, 0, 0, 0};
    b.geburt = {767011, 767011, 767011, 767011};
    b.sterbe = b.geburt;
    b.plaus = {0, 0, 0, 0};
    b.kinderBauen();
    EXPECT_EQ(plausgeburtermitteln(b, 1, 30, 80, 40000), 0);
    b.geburt[3] = tag(1900, 6, 1);
    EXPECT_EQ(plausgeburtermitteln(b, 1, 30, 80, 40000), 1900 - 30);      // 3 is a child of 1
    EXPECT_EQ(plausgeburtermitteln(b, 2, 30, 80, 40000), 1900 - 2 * 30);  // and a grandchild of 2
    b.sterbe[2] = tag(1950, 1, 1);
    EXPECT_EQ(plausgeburtermitteln(b, 2, 30, 80, 40000), 1870);
}

TEST(GedcomImport, BadRecordsImportWithoutCrash)
{
    Import im("0 HEAD\n"
              "0 @I1@ INDI\n1 FAMC @F7@\n1 SOUR @S7@\n1 NOTE @N7@\n1 BIRT\n2 PLAC @P7@\n2 DATE kein Datum\n"
              "1 EVEN\n2 TYPE Reise\n2 EVEN\n3 DATE 1900\n"
              "0 @I2@ INDI\n1 NAME //\n"
              "0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I1@\n1 CHIL\n1 MARR\n"
              "0 @X1@ FOO\n1 BAR baz\n"
              "0 @I1@ INDI\n1 NAME Doppelt /D/\n"
              "0 @S1@ SOUR\n"
              "0 TRLR\n");
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 3);
    EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = 1"), QStringLiteral("N.N.").leftJustified(63));  // no name found
    EXPECT_EQ(d.zahl("SELECT vater FROM Daten WHERE Counter = 1"), 0);
    EXPECT_EQ(d.zahl("SELECT mutter FROM Daten WHERE Counter = 1"), 2);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten_DS"), 0);
    EXPECT_EQ(d.text("SELECT Listentext FROM Dokument WHERE Counter = 1"), QStringLiteral(" "));
    EXPECT_EQ(d.text("SELECT Text FROM Dokument WHERE Counter = 1"), RtfKopf + QLatin1Char('}'));
    // birth without a date, an event with a nested event linked from it, the marriage without partners
    EXPECT_EQ(d.zahl("SELECT datum_von FROM Ereignis WHERE Counter = 1"), 767011);
    EXPECT_TRUE(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 2").contains(QStringLiteral("Reise")));
    EXPECT_TRUE(d.link(2, "E", 3, "E"));
    EXPECT_EQ(d.text("SELECT datum_von_xx FROM Ereignis WHERE Counter = 3"), QStringLiteral("XX________"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE Listentext LIKE '*[#][#]PERSON*'"), 0);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 4"), 1);  // the wife alone
}

TEST(GedcomImport, AnEventsDateIsTheOneRightBelowIt)
{
    // a citation's date under the event's own date, or under an event without one; dates of
    // another calendar, of a year below the model's lowest, of a day and a month only
    Import im("0 HEAD\n0 @S1@ SOUR\n1 TITL Kirchenbuch\n"
              "0 @I1@ INDI\n1 NAME Eins /A/\n1 BIRT\n2 DATE 31 DEC 1997\n2 SOUR @S1@\n3 DATA\n4 DATE 31 DEC 1900\n"
              "1 DEAT\n2 SOUR @S1@\n3 DATA\n4 DATE 1 JAN 2001\n"
              "0 @I2@ INDI\n1 NAME Zwei /A/\n1 BIRT\n2 DATE @#DJULIAN@ 1 JAN 1700\n1 DEAT\n2 DATE @#DHEBREW@ 5 TSH 5760\n"
              "0 @I3@ INDI\n1 NAME Drei /A/\n1 BIRT\n2 DATE ABT 85\n1 DEAT\n2 DATE 10 JAN\n"
              "0 @I4@ INDI\n1 NAME Vier /A/\n1 BIRT\n2 DATE 12 MAR 1637/1638\n1 DEAT\n2 DATE 1 AUG 10\n"
              "0 TRLR\n");
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    constexpr double keins = 767011;
    struct Fall {
        const char* name;
        double geburt;
        const char *geburtXX, *ca1;
        double tod;
        const char* todXX;
    } faelle[] = {
        {"Eins", tag(1997, 12, 31), "__________", "", keins, "XXX_______"},
        {"Zwei", tag(1700, 1, 1), "__________", "", keins, "XXX_______"},
        {"Drei", keins, "XXX_______", "", keins, "XXX_______"},
        {"Vier", tag(1638, 3, 12), "__________", "", keins, "XXX_______"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const db::Value p = d.wert("SELECT Counter FROM Daten WHERE vnamen = ?", {QString::fromLatin1(f.name)});
        EXPECT_EQ(d.zahl("SELECT geburtsdatum FROM Daten WHERE Counter = ?", {p}), qint64(f.geburt));
        EXPECT_EQ(d.text("SELECT geburt_XX FROM Daten WHERE Counter = ?", {p}), QLatin1String(f.geburtXX));
        EXPECT_EQ(d.text("SELECT ca1 FROM Daten WHERE Counter = ?", {p}).trimmed(), QLatin1String(f.ca1));
        EXPECT_EQ(d.zahl("SELECT sterbedatum FROM Daten WHERE Counter = ?", {p}), qint64(f.tod));
        EXPECT_EQ(d.text("SELECT sterbe_XX FROM Daten WHERE Counter = ?", {p}), QLatin1String(f.todXX));
        // the events hold the same dates
        const char* ereignisse = "SELECT e.datum_von FROM Ereignis e JOIN Ereignis_DS s ON s.Ziel = e.Counter "
                                 "WHERE s.Quelle = ? AND e.Art = ?";
        EXPECT_EQ(d.zahl(ereignisse, {p, 1}), qint64(f.geburt));
        EXPECT_EQ(d.zahl(ereignisse, {p, 5}), qint64(f.tod));
    }
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE ca <> ' ' AND TRIM(ca) <> ''"), 0);
    // the citation's date stays with the event's text
    EXPECT_TRUE(
        d.text("SELECT Text FROM Ereignis WHERE datum_von = ?", {tag(1997, 12, 31)}).contains(QStringLiteral("31 DEC 1900")));
}

// An event's date as the user sees it (its columns, its list text, its text and the log): of two
// own date lines the later gives the date whole, nothing of the earlier's qualifier or range, and
// the earlier's text stays in the event's text; a range that ends before it begins is no date, its
// text kept and logged as an unreadable date's is. A source's two date lines alike.
TEST(GedcomImport, ADateIsTakenWholeFromOneLineAndABackwardsRangeIsKeptAsText)
{
    constexpr double keins = 767011;
    const struct Fall {
        const char* name;
        const char* zeilen;
        double von;
        const char *vonXX, *ca;
        double bis;
        const char* spalte;  // the list text's date column
        const char* imText;  // the date text the event's text keeps, "" none
        bool gemeldet;       // the log names that text
    } faelle[] = {
        {"Eins", "2 DATE AFT 4 FEB 1514/5\n2 DATE 13 MAY 1515\n", tag(1515, 5, 13), "__________", "", keins, "1515-05-13 ",
         "AFT 4 FEB 1514/5", true},
        {"Zwei", "2 DATE ABT 1850\n2 PLAC Aachen\n2 DATE 12 MAR 1851\n", tag(1851, 3, 12), "__________", "", keins, "1851-03-12 ",
         "ABT 1850", false},
        {"Drei", "2 DATE 1850\n2 DATE BEF 1851\n", tag(1851, 1, 1), "XX________", "vor", keins, "1851      ~", "1850", false},
        {"Vier", "2 DATE BET 1850 AND 1860\n2 DATE 1855\n", tag(1855, 1, 1), "XX________", "", keins, "1855       ",
         "BET 1850 AND 1860", false},
        {"Fuenf", "2 DATE FROM 1900 TO 1850\n", keins, "XXX_______", "", keins, "           ", "FROM 1900 TO 1850", true},
        {"Sechs", "2 DATE BET 12 MAR 1901 AND 1 JAN 1901\n", keins, "XXX_______", "", keins, "           ",
         "BET 12 MAR 1901 AND 1 JAN 1901", true},
        {"Sieben", "2 DATE BET 1 JAN 1901 AND 12 MAR 1901\n", tag(1901, 1, 1), "__________", "zw.", tag(1901, 3, 12),
         "1901-01-01~", "", false},
    };
    QByteArray text = "0 HEAD\n1 CHAR ANSI\n0 @S1@ SOUR\n1 TITL Buch\n1 DATE ABT 1700\n1 DATE 3 MAR 1701\n";
    for (const Fall& f : faelle)
        text += QByteArray("0 @") + f.name + "@ INDI\n1 NAME " + f.name + " /A/\n1 BIRT\n" + f.zeilen;
    Import im((text + "0 TRLR\n").constData());
    im.o.protokoll = false;
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    const QString log = r.meldungen.join(u'\n');
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const db::Value p = d.wert("SELECT Counter FROM Daten WHERE vnamen = ?", {QString::fromLatin1(f.name)});
        const db::Value e = d.wert("SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?", {p});
        const auto feld = [&](const char* spalte) {
            return d.wert((QStringLiteral("SELECT ") + QLatin1String(spalte) + QStringLiteral(" FROM Ereignis WHERE Counter = ?"))
                              .toUtf8()
                              .constData(),
                          {e});
        };
        EXPECT_EQ(feld("datum_von").toInt(), qint64(f.von));
        EXPECT_EQ(feld("datum_von_XX").text(), QLatin1String(f.vonXX));
        EXPECT_EQ(feld("ca").text().trimmed(), QLatin1String(f.ca));
        EXPECT_EQ(feld("datum_bis").toInt(), qint64(f.bis));
        EXPECT_TRUE(feld("Listentext").text().startsWith(QLatin1String(f.spalte) + QStringLiteral("| ")))
            << feld("Listentext").text().toStdString();
        // the person's birth is the event's date
        EXPECT_EQ(d.zahl("SELECT geburtsdatum FROM Daten WHERE Counter = ?", {p}), qint64(f.von));
        const QString plain = rtf::toPlain(feld("Text").text());
        if (*f.imText) {
            EXPECT_TRUE(plain.contains(QLatin1String(f.imText))) << plain.toStdString();
            EXPECT_EQ(plain.count(QLatin1String(f.imText)), 1) << plain.toStdString();
        } else {
            EXPECT_FALSE(plain.contains(QStringLiteral("1901"))) << plain.toStdString();
        }
        EXPECT_EQ(log.contains(QStringLiteral("Datum ") + QLatin1String(f.imText) + QStringLiteral(" nicht genau lesbar")),
                  f.gemeldet)
            << log.toStdString();
    }
    // the second line's date stays the source's, the first one's text with it
    EXPECT_EQ(d.zahl("SELECT Datum FROM Dokument WHERE Counter = 1"), qint64(tag(1701, 3, 3)));
    EXPECT_EQ(d.text("SELECT datum_xx FROM Dokument WHERE Counter = 1"), QStringLiteral("__________"));
    EXPECT_EQ(d.text("SELECT ca FROM Dokument WHERE Counter = 1").trimmed(), QString());
    EXPECT_TRUE(rtf::toPlain(d.text("SELECT Text FROM Dokument WHERE Counter = 1")).contains(QStringLiteral("ABT 1700")));
}

// Files headed with the code page of the program that wrote them (IBM WINDOWS and WINDOWS: code
// page 1252, IBMPC: 437, MSDOS: 850) read in that code page: accents, a German month name and
// the letters that only that page has, with no message about the character set.
TEST(GedcomImport, ACodePageNamedInTheHeaderIsReadAsThatPage)
{
    const struct {
        const char* datei;
        const char *vornamen, *nachname;  // the second person's
    } faelle[] = {{"ibm-windows.ged", "Œlga", "Šimek"},
                  {"windows.ged", "Œlga", "Šimek"},
                  {"ibmpc.ged", "Ñuño", "Çelik"},
                  {"msdos.ged", "Ángela", "Ørsted"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        QFile datei(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/zeichensatz/") + QLatin1String(f.datei));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        QStringList meldungen;
        Import im(QByteArray{});
        im.gelesen = im.u.lesen(datei.readAll(), &meldungen);
        ASSERT_EQ(im.gelesen.status, Leseergebnis::Gelesen);
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u' ').toStdString();
        EXPECT_TRUE(im.gelesen.protokoll.isEmpty()) << im.gelesen.protokoll.join(u' ').toStdString();
        const Laufergebnis r = im.laufen();
        ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
        EXPECT_EQ(r.datenAlsText, 0);
        Db d(im.ziel());
        EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1"), QStringLiteral("José"));
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1"), QStringLiteral("Müller"));
        EXPECT_EQ(d.zahl("SELECT geburtsdatum FROM Daten WHERE Counter = 1"), qint64(tag(1890, 3, 3)));
        EXPECT_EQ(d.text("SELECT geburt_XX FROM Daten WHERE Counter = 1"), QStringLiteral("__________"));
        EXPECT_EQ(d.text("SELECT trim(Name) FROM Ort"), QStringLiteral("Köln"));
        EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 2"), QString::fromUtf8(f.vornamen));
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 2"), QString::fromUtf8(f.nachname));
    }
}

#ifdef KD_BENCH_GEDCOM_IMPORT
// Imports side by side in programs of their own, four at a time into four targets of one folder,
// a few rounds: each completes with its own persons and leaves no work file or lock. A program
// started into the target of a run going on is refused with the message naming that target, and
// one into another target beside it completes.
TEST(GedcomImport, ImportsSideBySideInProgramsOfTheirOwn)
{
    Import im(Familie);
    const QString datei = im.u.pfad(QStringLiteral("family.ged"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ged(Familie));
    }
    QTemporaryDir ziele;
    ASSERT_TRUE(ziele.isValid());
    const QDir zo(ziele.path());
    const auto starten = [&](QProcess& p, const QString& ziel) {
        p.start(QStringLiteral(KD_BENCH_GEDCOM_IMPORT), {datei, zo.filePath(ziel)});
        return p.waitForStarted(10000);
    };
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        QProcess p[4];
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(starten(p[i], QStringLiteral("t%1.kd").arg(i)));
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(p[i].waitForFinished(120000));
            EXPECT_EQ(p[i].exitCode(), 0) << p[i].readAllStandardError().constData();
        }
        for (int i = 0; i < 4; ++i) {
            Db d(zo.filePath(QStringLiteral("t%1.kd").arg(i)));
            EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
        }
        EXPECT_TRUE(zo.entryList({QStringLiteral("~*")}, QDir::Files).isEmpty()) << zo.entryList().join(u' ').toStdString();
    }

    // a run going on here into t0.kd: another program into it is refused, one into t9.kd is not
    im.o.importordner = ziele.path();
    im.o.zielname = QStringLiteral("t0.kd");
    im.o.ueberschreiben = [](const QString&) { return true; };
    QByteArray abgewiesen, daneben;
    int rcAbgewiesen = -1, rcDaneben = -1;
    im.o.stufe = [&](const char* stufe) {
        if (std::strcmp(stufe, "rows written") != 0 || rcAbgewiesen >= 0)
            return;
        QProcess zweiter, dritter;
        if (!starten(zweiter, QStringLiteral("t0.kd")) || !starten(dritter, QStringLiteral("t9.kd")))
            return;
        zweiter.waitForFinished(120000);
        dritter.waitForFinished(120000);
        rcAbgewiesen = zweiter.exitCode();
        abgewiesen = zweiter.readAllStandardError();
        rcDaneben = dritter.exitCode();
        daneben = dritter.readAllStandardError();
    };
    const Laufergebnis r = im.laufen();
    EXPECT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    EXPECT_EQ(rcAbgewiesen, 1);
    EXPECT_TRUE(QString::fromUtf8(abgewiesen)
                    .contains(Sprachtext(53700) + QDir::toNativeSeparators(zo.filePath(QStringLiteral("t0.kd")))))
        << abgewiesen.constData();
    EXPECT_EQ(rcDaneben, 0) << daneben.constData();
    Db d(zo.filePath(QStringLiteral("t9.kd")));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten"), 4);
}

// A program killed in the middle of its run leaves its work file and its lock; the next run or
// start removes both, as the program that held them has ended.
TEST(GedcomImport, AKilledProgramsWorkFileAndLockGoWithTheNextStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    ASSERT_TRUE(Synthetisch::stammbaumSchreiben(d.filePath(QStringLiteral("gross.ged")), 20000));
    QProcess p;
    p.start(QStringLiteral(KD_BENCH_GEDCOM_IMPORT),
            {d.filePath(QStringLiteral("gross.ged")), d.filePath(QStringLiteral("ziel.kd"))});
    ASSERT_TRUE(p.waitForStarted(10000));
    const auto reste = [&] { return d.entryList({QStringLiteral("~*")}, QDir::Files); };
    while (reste().filter(QStringLiteral(".tmp")).isEmpty() && !p.waitForFinished(5))
        ;
    ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before its work file was seen";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));
    ASSERT_TRUE(reste().contains(QStringLiteral("~ziel.kd.lock"))) << reste().join(u' ').toStdString();
    arbeitsdateienEntfernen(dir.path());
    EXPECT_TRUE(reste().isEmpty()) << reste().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("ziel.kd"))));
}
#endif

TEST(GedcomHandback, WrittenCompletelyOrNotAtAll)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("exchange"));
    const QString tmp = dir.filePath(QStringLiteral("exchange/import.tmp"));
    ASSERT_TRUE(rueckgabeSchreiben(dir.path(), QStringLiteral("family.kd")));
    QFile f(tmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QDir::toNativeSeparators(dir.filePath(QStringLiteral("exchange/family.kd"))) + QStringLiteral("\r\n"));
    f.close();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("exchange/import.tm"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("exchange/import.tmp.part"))));
    // without a completed import: a leftover is deleted and nothing written
    ASSERT_TRUE(rueckgabeSchreiben(dir.path(), QString()));
    EXPECT_FALSE(QFile::exists(tmp));
    // a folder that cannot be written: false, and no file appears
    EXPECT_FALSE(rueckgabeSchreiben(dir.filePath(QStringLiteral("gibtsnicht")), QStringLiteral("x.kd")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gibtsnicht/exchange/import.tmp"))));
}

TEST(GedcomImport, ScopeFromTheSettingsFiles)
{
    QTemporaryDir dir;
    const QString linein = dir.filePath(QStringLiteral("linein.ini")), prog = dir.filePath(QStringLiteral("programm.ini"));
    Laufoptionen o;
    o.protokoll = o.verknuepfen = o.plausgeburt = false;
    umfangLesen(linein, prog, o);  // no files: every entry on, the default spans
    EXPECT_TRUE(o.protokoll && o.verknuepfen && o.plausgeburt);
    EXPECT_EQ(o.generationenzeitraum, 30);
    EXPECT_EQ(o.lebenserwartung, 80);
    QFile f(linein);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Umfang]\r\n0=False\r\n1=-1\r\n2=0\r\n");
    f.close();
    QFile p(prog);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("[Ereignisse]\r\nGenerationenzeitraum=25\r\n");
    p.close();
    umfangLesen(linein, prog, o);
    EXPECT_FALSE(o.protokoll);
    EXPECT_TRUE(o.verknuepfen);
    EXPECT_FALSE(o.plausgeburt);
    EXPECT_EQ(o.generationenzeitraum, 25);
    EXPECT_TRUE(alsWahr(QStringLiteral("true")));
    EXPECT_FALSE(alsWahr(QStringLiteral("Falsch")));
}

namespace {

// Every row of every table, without the columns that hold the run's time or a new GUID.
QStringList inhalt(const QString& pfad)
{
    Db d(pfad);
    QStringList tabellen, zeilen;
    {
        db::Statement s(*d.d, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (s.step())
            tabellen << s.text("name");
    }
    static const QRegularExpression zeit(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d"));
    for (const QString& t : tabellen) {
        db::Statement s(*d.d, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (s.step()) {
            QString z = t;
            for (int c = 0; c < s.columnCount(); ++c) {
                const QString name = s.columnName(c).toLower();
                if (name == u"erfasst" || name == u"geaendert" || name == u"guid" || name == u"datum")
                    continue;
                z += QLatin1Char('|') + s.text(c);
            }
            zeilen << z.replace(zeit, QString());
        }
    }
    return zeilen;
}

}  // namespace

// The persons' texts are built ahead on other threads; the database must not depend on it. The
// file has more persons than one batch of drafts, sources found again by their text (with and
// without rows below them), notes, places, addresses, nested events and missing records.
TEST(GedcomImport, PersonsBuiltAheadGiveTheSameDatabase)
{
    QByteArray text(Familie);
    text.chop(int(strlen("0 TRLR\n")));
    for (int p = 10; p < 150; ++p) {
        const QByteArray n = QByteArray::number(p);
        text += "0 @I" + n + "@ INDI\n1 NAME Vor" + QByteArray::number(p % 7) + " Zweit /Nach" + QByteArray::number(p % 5) +
                "/\n1 SEX " + (p % 2 ? "M" : "F") + "\n1 BIRT\n2 DATE " + QByteArray::number(1 + p % 28) + " JAN " +
                QByteArray::number(1700 + p) + "\n2 PLAC Ort" + QByteArray::number(p % 9) + "\n2 SOUR @S1@\n3 PAGE S. " +
                QByteArray::number(p % 4) + "\n2 NOTE Notiz " + n + "\n";
        if (p % 3 == 0)
            text += "1 SOUR Taufbuch " + QByteArray::number(p % 6) + "\n2 PAGE Blatt " + n + "\n";
        if (p % 4 == 0)
            text += "1 SOUR Familienbuch\n";
        if (p % 5 == 0)
            text += "1 REF Nummer " + QByteArray::number(p % 10) + "\n1 PLAC Wohnort\n1 ADDR @A1@\n1 NOTE @N9@\n";
        if (p % 6 == 0)
            text += "1 EVEN\n2 TYPE Reise\n2 EVEN\n3 DATE 1900\n3 SOUR Taufbuch 1\n4 PAGE 7\n2 REFN R" + n + "\n";
        if (p % 7 == 0)
            text += "1 DEAT\n2 DATE ABT " + QByteArray::number(1760 + p) + "\n2 CAUS Fieber\n1 OCCU Bauer\n";
        text += "1 FAMC @F" + QByteArray::number(p % 3 + 1) + "@\n";
    }
    text += "0 @F2@ FAM\n1 HUSB @I10@\n1 WIFE @I11@\n1 MARR\n2 PLAC Ort1\n2 SOUR Heiratsbuch\n3 PAGE 3\n"
            "0 @F3@ FAM\n1 HUSB @I12@\n1 MARR\n2 DATE 1800\n0 TRLR\n";

    QStringList ergebnis[2];
    for (int faeden : {0, 3}) {
        Import im(text.constData());
        im.o.vorbereiter = faeden;
        im.o.plausgeburt = true;
        const Laufergebnis r = im.laufen();
        ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
        EXPECT_EQ(r.personen, 144);
        ergebnis[faeden ? 1 : 0] = inhalt(im.ziel());
    }
    ASSERT_EQ(ergebnis[0].size(), ergebnis[1].size());
    for (qsizetype i = 0; i < ergebnis[0].size(); ++i)
        ASSERT_EQ(ergebnis[0][i], ergebnis[1][i]) << "row " << i;
}

TEST(GedcomImport, FamilyRecordsAreReadWholeAndOneSpouseFamiliesKept)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Hans /Alt/\n1 SEX M\n"
              "0 @I2@ INDI\n1 NAME Grete /Alt/\n1 SEX F\n"
              "0 @I3@ INDI\n1 NAME Otto /Allein/\n1 SEX M\n"
              "0 @N1@ NOTE Aus dem Kirchenbuch\n"
              // the events before the spouses
              "0 @F1@ FAM\n1 MARR\n2 DATE 3 MAY 1878\n1 DIV\n2 DATE 1890\n1 HUSB @I1@\n1 WIFE @I2@\n"
              // one spouse, no child: the marriage and both notes stay
              "0 @F2@ FAM\n1 NOTE Ehe ohne Kinder\n2 CONT zweite Zeile\n1 HUSB @I3@\n1 MARR\n2 DATE ABT 1900\n1 NOTE @N1@\n"
              // one spouse, no event: the note goes to her
              "0 @F3@ FAM\n1 WIFE @I2@\n1 NOTE Nur die Frau\n"
              "0 TRLR\n");
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis"), 3);
    for (qint64 ev : {1, 2}) {
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ? AND Quelle = 1 AND Ursprung = 'd'", {ev}), 1) << ev;
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ? AND Quelle = 2 AND Ursprung = 'd'", {ev}), 1) << ev;
    }
    EXPECT_EQ(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 1"),
              QStringLiteral("1878-05-03 | Heirat       | Heirat von Hans Alt mit Grete Alt"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Daten_DS WHERE Quelle = 1 AND Ziel = 2 AND Art = 'E'"), 1);

    EXPECT_EQ(d.zahl("SELECT Art FROM Ereignis WHERE Counter = 3"), d.zahl("SELECT Art FROM Ereignis WHERE Counter = 1"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 3"), 1);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 3 AND Quelle = 3 AND Ursprung = 'd'"), 1);
    EXPECT_TRUE(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 3").contains(QStringLiteral("Otto Allein")));
    const qint64 ohneKinder = d.zahl("SELECT Counter FROM Referenz WHERE Name LIKE 'Ehe ohne Kinder*'");
    ASSERT_GT(ohneKinder, 0);
    EXPECT_TRUE(d.text("SELECT Memo FROM Referenz WHERE Counter = ?", {ohneKinder}).contains(QStringLiteral("zweite Zeile")));
    EXPECT_TRUE(d.link(3, "E", ohneKinder, "R"));
    EXPECT_TRUE(d.link(3, "E", 1, "R"));  // the NOTE record
    const qint64 frau = d.zahl("SELECT Counter FROM Referenz WHERE Name LIKE 'Nur die Frau*'");
    ASSERT_GT(frau, 0);
    EXPECT_TRUE(d.link(2, "D", frau, "R"));
    EXPECT_FALSE(r.meldungen.join(u'\n').contains(QStringLiteral("NOTE"))) << r.meldungen.join(u'\n').toStdString();
}

TEST(GedcomImport, AChildOfSeveralFamiliesTakesItsBirthParents)
{
    // F1: the birth parents 1 and 2; F2: an adoptive father 3 alone; F3: the father with a second wife 5
    struct Fall {
        const char* famc;      // the child's FAMC lines
        const char* familien;  // the families that name the child, of "123"
        qint64 vater, mutter;
        const char* weitere;  // its other relations: person:kind
    } faelle[] = {
        {"1 FAMC @F2@\n2 PEDI adopted\n1 FAMC @F1@\n2 PEDI birth\n", "12", 1, 2, "3:1"},
        {"1 FAMC @F2@\n2 PEDI adopted\n1 FAMC @F1@\n", "12", 1, 2, "3:1"},
        {"1 FAMC @F2@\n1 FAMC @F1@\n", "12", 3, 0, "1:1 2:2"},
        {"1 FAMC @F2@\n2 PEDI adopted\n1 FAMC @F1@\n2 PEDI foster\n", "12", 3, 0, "1:1 2:2"},
        {"", "21", 1, 2, "3:1"},  // no FAMC: the first family in the file
        {"1 FAMC @F3@\n2 PEDI foster\n1 FAMC @F1@\n", "13", 1, 2, "5:2"},
        {"1 FAMC @F2@\n2 PEDI adopted\n", "2", 3, 0, ""},
    };
    for (const Fall& f : faelle) {
        QByteArray text = "0 HEAD\n1 CHAR ANSI\n"
                          "0 @I1@ INDI\n1 NAME Hans /Vater/\n1 SEX M\n"
                          "0 @I2@ INDI\n1 NAME Anna /Mutter/\n1 SEX F\n"
                          "0 @I3@ INDI\n1 NAME Karl /Pflege/\n1 SEX M\n"
                          "0 @I4@ INDI\n1 NAME Kind /Vater/\n";
        text += f.famc;
        text += "0 @I5@ INDI\n1 NAME Erna /Zweite/\n1 SEX F\n";
        const char* const eltern[] = {"1 HUSB @I1@\n1 WIFE @I2@\n", "1 HUSB @I3@\n", "1 HUSB @I1@\n1 WIFE @I5@\n"};
        for (int n = 1; n <= 3; ++n)
            text += "0 @F" + QByteArray::number(n) + "@ FAM\n" + eltern[n - 1] +
                    (std::strchr(f.familien, '0' + n) ? "1 CHIL @I4@\n" : "");
        text += "0 TRLR\n";
        SCOPED_TRACE(std::string(f.famc) + "families " + f.familien);
        Import im(text.constData());
        const Laufergebnis r = im.laufen();
        ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
        Db d(im.ziel());
        EXPECT_EQ(d.zahl("SELECT vater FROM Daten WHERE Counter = 4"), f.vater);
        EXPECT_EQ(d.zahl("SELECT mutter FROM Daten WHERE Counter = 4"), f.mutter);
        QStringList weitere;
        auto ds = d.d->openDynaset(QStringLiteral("SELECT Quelle, Ziel, Personart FROM Daten_DS WHERE Art = 'X' ORDER BY Ziel"));
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
                EXPECT_EQ(ds->field(QStringLiteral("Quelle")).toInt(), 4);
                weitere << ds->field(QStringLiteral("Ziel")).text() + u':' + ds->field(QStringLiteral("Personart")).text();
            }
        EXPECT_EQ(weitere.join(u' '), QString::fromLatin1(f.weitere));
        // the log names the child and each parent linked otherwise
        const QString log = r.protokoll.join(u'\n');
        for (const QString& w : weitere)
            EXPECT_TRUE(log.contains(QStringLiteral("@I4@")) && log.contains(QStringLiteral("@I%1@").arg(w.section(u':', 0, 0))))
                << log.toStdString();
    }
}

// Places whose names differ only in case are one place: the first spelling names it, and the log
// says which spellings were taken into it.
TEST(GedcomImport, PlacesOfAnotherCaseAreOnePlaceNamedInTheLog)
{
    struct Fall {
        std::vector<const char*> orte;      // the PLAC lines' places in file order
        const char* name;                   // the one place row's name
        std::vector<const char*> gemeldet;  // the spellings the log names as merged
    } faelle[] = {
        {{"Ireland", "ireland", "IRELAND", "ireland"}, "Ireland", {"ireland", "IRELAND"}},
        {{"ireland", "Ireland"}, "ireland", {"Ireland"}},
        {{"Köln", "KÖLN"}, "Köln", {"KÖLN"}},
        {{"Berlin", "Berlin"}, "Berlin", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray text = "0 HEAD\n1 CHAR UTF-8\n";
        for (size_t i = 0; i < f.orte.size(); ++i)
            text += "0 @I" + QByteArray::number(qulonglong(i + 1)) + "@ INDI\n1 NAME Ann /Ost/\n1 BIRT\n2 PLAC " +
                    QByteArray(f.orte[i]) + "\n";
        text += "0 TRLR\n";
        Import im(text.constData());
        const Laufergebnis r = im.laufen();
        ASSERT_EQ(r.status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ort"), 1);
        EXPECT_EQ(d.text("SELECT Name FROM Ort").trimmed(), QString::fromUtf8(f.name));
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE Ort = (SELECT Counter FROM Ort)"), qint64(f.orte.size()));
        const QString log = r.protokoll.join(u'\n');
        for (const char* g : f.gemeldet) {
            const QString zeile =
                QStringLiteral("Ort \"%1\" mit \"%2\" zusammengeführt").arg(QString::fromUtf8(g), QString::fromUtf8(f.name));
            EXPECT_EQ(log.count(zeile), 1) << log.toStdString();
        }
        EXPECT_EQ(log.contains(QStringLiteral("zusammengeführt: %1").arg(f.gemeldet.size())), !f.gemeldet.empty())
            << log.toStdString();
        if (f.gemeldet.empty()) {
            EXPECT_FALSE(log.contains(QStringLiteral("zusammengeführt"))) << log.toStdString();
        }
    }
}

// The installation's identifier stands in the new database's Version row, as its opening would
// write it: the first opening has nothing to write (a write there waits for the check beside it).
TEST(GedcomImport, TheNewDatabaseCarriesTheInstallationsIdentifier)
{
    const QString vorher = Datenbankmodul::zustand().installationsId;
    Datenbankmodul::zustand().installationsId = QStringLiteral("{12345678-ABCD-EF01-2345-6789ABCDEF01}");
    Import im(Familie);
    const Laufergebnis r = im.laufen();
    Datenbankmodul::zustand().installationsId = vorher;
    ASSERT_EQ(r.status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Version"), 1);
    EXPECT_EQ(d.text("SELECT GUID_Anwender FROM Version"), QStringLiteral("{12345678-ABCD-EF01-2345-6789ABCDEF01}"));
}

// On an account where the program never started (no identifier in the per-user settings) the
// import makes the identifier that start will read and writes it into the database, so that the
// first opening of the new file has nothing to write either.
TEST(GedcomImport, AnImportOnAFreshAccountWritesTheIdentifierTheStartReads)
{
    QTemporaryDir konto;
    ASSERT_TRUE(konto.isValid());
    registry::setStorePath(QDir(konto.path()).filePath(QStringLiteral("registry.ini")));
    const QString vorher = Datenbankmodul::zustand().installationsId;
    Datenbankmodul::zustand().installationsId.clear();
    Import im(Familie);
    const Laufergebnis r = im.laufen();
    const QString gespeichert =
        registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel"));
    Datenbankmodul::zustand().installationsId = vorher;
    registry::setStorePath(QString());
    ASSERT_EQ(r.status, Laufergebnis::Fertig);
    EXPECT_EQ(gespeichert.size(), 38) << gespeichert.toStdString();
    Db d(im.ziel());
    EXPECT_EQ(d.text("SELECT GUID_Anwender FROM Version"), gespeichert);
}

TEST(GedcomImport, TextsWithBackslashesBracesAndLineBreaksReadBackAsWritten)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Eva /Roth/\n1 NOTE Pfad C:\\Bilder\\eva.jpg {Kopie}\n2 CONT {\\rtf1 \\b fett}\n"
              "1 CHR\n2 DATE 1 MAR 1701\n2 NOTE Getauft in der Kirche\n3 CONT vom Pfarrer selbst\n"
              "0 @N1@ NOTE Band {3}\\4\n"
              "0 @S1@ SOUR\n1 TITL Kirchenbuch\n1 AUTH Pfarrer \\Roth\\\n"
              "0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    const struct {
        const char* sql;
        const char* text;  // in the text as a user reads it
    } faelle[] = {
        {"SELECT memo FROM Daten WHERE Counter = 1", "Pfad C:\\Bilder\\eva.jpg {Kopie}"},
        {"SELECT memo FROM Daten WHERE Counter = 1", "{\\rtf1 \\b fett}"},
        {"SELECT Text FROM Ereignis WHERE Counter = 1", "vom Pfarrer selbst"},
        {"SELECT Memo FROM Referenz WHERE Name LIKE 'Band*'", "Band {3}\\4"},
        {"SELECT Text FROM Dokument WHERE Listentext LIKE 'Kirchenbuch*'", "Pfarrer \\Roth\\"},
    };
    for (const auto& f : faelle) {
        const QString plain = rtf::toPlain(d.text(f.sql));
        EXPECT_TRUE(plain.contains(QString::fromUtf8(f.text))) << f.sql << ": " << plain.toStdString();
    }
    // an event's short text and list text stand on one line
    for (const char* sql :
         {"SELECT Kurztext FROM Ereignis WHERE Counter = 1", "SELECT Listentext FROM Ereignis WHERE Counter = 1"}) {
        const QString t = d.text(sql);
        EXPECT_TRUE(t.contains(QStringLiteral("Getauft in der Kirche vom Pfarrer selbst"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) << t.toStdString();
    }
}

TEST(GedcomImport, NoteAndAddressRecordsAreCreatedAtTheRunsTime)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Eva /Roth/\n1 NOTE @N1@\n1 ADDR @A1@\n"
              "0 @N1@ NOTE Familienbuch\n"
              "0 @A1@ ADDR\n1 ADDR Hauptstr. 5\n1 POST 40210\n"
              "0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    const double lauf = d.wert("SELECT erfasst FROM Daten WHERE Counter = 1").toDouble();
    ASSERT_LT(lauf, 100000);  // a time of today, not the no-date value
    for (const char* sql :
         {"SELECT erfasst FROM Referenz WHERE Name LIKE 'Familienbuch*'", "SELECT erfasst FROM Adressen WHERE Counter = 1"})
        EXPECT_EQ(d.wert(sql).toDouble(), lauf) << sql;
}

TEST(GedcomImport, ASourceWithoutATitleIsListedByItsNoteElseItsAuthor)
{
    const struct {
        const char* zeilen;  // the SOUR record's lines
        const char* liste;   // its list text, trimmed
    } faelle[] = {
        {"1 TITL Kirchenbuch\n1 AUTH Pfarrer Roth\n", "Kirchenbuch"},
        {"1 AUTH Pfarrer Roth\n1 NOTE Band 3\n", "Band"},
        {"1 AUTH Pfarrer Roth\n", "Pfarrer Roth"},
    };
    for (const auto& f : faelle) {
        const QByteArray text = QByteArray("0 HEAD\n1 CHAR ANSI\n0 @S1@ SOUR\n") + f.zeilen + "0 TRLR\n";
        Import im(text.constData());
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_TRUE(d.text("SELECT Listentext FROM Dokument WHERE Counter = 1").trimmed().startsWith(QString::fromUtf8(f.liste)))
            << f.zeilen << d.text("SELECT Listentext FROM Dokument WHERE Counter = 1").toStdString();
    }
}

TEST(GedcomImport, AGivenNameBetweenCallNameMarkersIsTheCallName)
{
    Import im("0 HEAD\n1 CHAR UTF-8\n"
              "0 @I1@ INDI\n1 NAME Johann \xC2\xB0Georg\xC2\xB0 /M\xC3\xBCller/\n"
              "0 @I2@ INDI\n1 NAME Wilhelm \xC2\xB0\xC2\xB0 /Roth/\n"
              "0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.woerter(1), QString::fromUtf8("Johann:V Georg:VR M\xC3\xBCller:N"));
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Namen WHERE Namen LIKE '*\xC2\xB0*'"), 1);  // only the bare markers
    const QString liste = d.text("SELECT listname FROM Daten WHERE Counter = 1");
    EXPECT_EQ(liste.mid(30, 20), QString::fromUtf8("Johann \u00b0Georg\u00b0").leftJustified(20));
    ZIVIR1::listennamenueberarbeiten(*d.d, QStringLiteral("N.N."));
    EXPECT_EQ(d.text("SELECT listname FROM Daten WHERE Counter = 1"), liste);
}

TEST(GedcomImport, EveryRecordIsLinkedToTheLogDocumentOnce)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"
              "0 @I1@ INDI\n1 NAME Hans /Roth/\n1 BIRT\n2 DATE 1800\n1 FAMS @F1@\n"
              "0 @I2@ INDI\n1 NAME Eva /Wolf/\n1 FAMS @F1@\n"
              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1825\n"
              "0 TRLR\n");
    ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
    Db d(im.ziel());
    const qint64 log = d.zahl("SELECT Counter FROM Dokument WHERE Listentext LIKE 'GEDCOM*'");
    ASSERT_GT(log, 0);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Ziel = ? AND Art_Ziel = 'U' AND Art_Quelle = 'E'", {log}), 2);
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM (SELECT 1 FROM Quellen_DS GROUP BY Quelle, Art_Quelle, Ziel, Art_Ziel "
                     "HAVING COUNT(*) > 1)"),
              0);
}

// One file of the shapes real trees have: a note continued mid-word after a blank, a source whose
// media link has a title, dates with remarks, month names written out, a name prefix, HTML notes
// with another program's bookkeeping, and two families of one mother alone.
TEST(GedcomImport, ShapesOfRealTreesReadBackAsWritten)
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/wirklich/notizen-daten-familien.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Import im(f.readAll());
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    const auto plain = [&](const char* sql) { return rtf::toPlain(d.text(sql)).simplified(); };
    const auto datum = [&](const char* sql) {
        const db::Value v = d.wert(sql);
        return v.toInt() == 767011 ? QStringLiteral("-") : QDate(1899, 12, 30).addDays(v.toInt()).toString(Qt::ISODate);
    };
    const struct {
        QString was, ist, soll;
    } faelle[] = {
        // CONC goes on where the line ended, mid-word or after a blank
        {"note continued", plain("SELECT memo FROM Daten WHERE Counter = 2"),
         "Sie ging zum Lord's supper und zum Abendmahl der Gemeinde."},
        // the source's own title, not its media link's
        {"source title", d.text("SELECT trim(Listentext) FROM Dokument WHERE Counter = 1"), "Kirchenbuch Altdorf"},
        {"source file", d.text("SELECT trim(Dateipfad) FROM Dokument WHERE Counter = 1"), "kirchenbuch.jpg"},
        // dates with a remark keep no date; a two-digit end year is of the start's century
        {"death 941 (or 926)", datum("SELECT sterbedatum FROM Daten WHERE Counter = 1"), "-"},
        {"birth abt. 1276 (or '82)", datum("SELECT geburtsdatum FROM Daten WHERE Counter = 2"), "-"},
        {"burial 15 Nov 1037 (?)",
         datum("SELECT datum_von FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = 2) AND "
               "Text LIKE '*1037*'"),
         "-"},
        {"baptism BET OCT 1671 AND 74",
         datum("SELECT datum_von FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = 2) AND "
               "Text LIKE '*1671*'"),
         "1671-10-01"},
        {"baptism's end",
         datum("SELECT datum_bis FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = 2) AND "
               "Text LIKE '*1671*'"),
         "1674-01-01"},
        {"baptism's qualifier",
         d.text("SELECT trim(ca) FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = 2) AND "
                "Text LIKE '*1671*'"),
         "zw."},
        // month names written out
        {"birth 14 February 1899", datum("SELECT geburtsdatum FROM Daten WHERE Counter = 1"), "1899-02-14"},
        {"mask of 14 February 1899", d.text("SELECT geburt_XX FROM Daten WHERE Counter = 1"), "__________"},
        {"marriage 29 December 1812",
         datum("SELECT datum_von FROM Ereignis WHERE Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = 1) AND "
               "Listentext LIKE '*Heirat*'"),
         "1812-12-29"},
        // the name prefix is a title word before the given name
        {"name words", d.woerter(1), "Prof.:T Hans:V Gelehrt:N"},
        // the HTML note is rich text; the bookkeeping stays out of it
        {"HTML note", plain("SELECT memo FROM Daten WHERE Counter = 1"), "Er war Müller in Altdorf. Zweiter Absatz & Schluß"},
        {"HTML note record", plain("SELECT Memo FROM Referenz WHERE Counter = 1"), "Notiz mit Kursiv und ö"},
        {"HTML note record's name", d.text("SELECT trim(Name) FROM Referenz WHERE Counter = 1"), "Notiz mit Kursiv und ö"},
        {"source text without bookkeeping",
         QString::number(plain("SELECT Text FROM Dokument WHERE Counter = 1").contains(QStringLiteral("MH:"))), "0"},
        {"source date not the change's", datum("SELECT Datum FROM Dokument WHERE Counter = 1"), "-"},
        {"GUID from _UID", d.text("SELECT GUID FROM Daten WHERE Counter = 1"), "3B27A1C4D5E6F708192A3B4C5D6E7F80"},
        {"change date from CHAN",
         QDateTime(QDate(1899, 12, 30), QTime(0, 0))
             .addMSecs(qint64(d.wert("SELECT geaendert FROM Daten WHERE Counter = 1").toDouble() * 86400000.0 + 0.5))
             .toString(Qt::ISODate),
         "2014-04-05T10:08:59"},
        {"source's change date", datum("SELECT geaendert FROM Dokument WHERE Counter = 1"), "2012-02-02"},
        {"note's change date",
         QDateTime(QDate(1899, 12, 30), QTime(0, 0))
             .addSecs(qint64(d.wert("SELECT geaendert FROM Referenz WHERE Counter = 1").toDouble() * 86400.0 + 0.5))
             .toString(Qt::ISODate),
         "2011-03-03T08:00:00"},
        // two families of the mother alone: both marriages hers, each child hers
        {"mother's marriages",
         QString::number(d.zahl("SELECT COUNT(*) FROM Ereignis_DS s JOIN Ereignis e ON e.Counter = s.Ziel WHERE s.Quelle = 3 "
                                "AND e.Listentext LIKE '*Heirat*'")),
         "2"},
        {"children's mother",
         QString::number(d.zahl("SELECT COUNT(*) FROM Daten WHERE Counter IN (4, 5) AND mutter = 3 AND vater = 0")), "2"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.was.toStdString();
    // nothing of the bookkeeping or the markup in what a user reads
    const QString alles =
        plain("SELECT memo FROM Daten WHERE Counter = 1") + plain("SELECT Memo FROM Referenz WHERE Counter = 1");
    for (const char* nicht : {"<p>", "&uuml;", "MH:I198", "3B27", "2013", "10:08:59", "_UID", "_UPD"})
        EXPECT_FALSE(alles.contains(QLatin1String(nicht))) << nicht;
    // bold and italic kept as formatting
    EXPECT_TRUE(d.text("SELECT memo FROM Daten WHERE Counter = 1").contains(QStringLiteral("\\b  Müller\\b0 ")));
    EXPECT_TRUE(d.text("SELECT Memo FROM Referenz WHERE Counter = 1").contains(QStringLiteral("\\i  Kursiv\\i0 ")));
    // the log says what the database cannot keep apart
    const QString log = r.meldungen.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("@F2@, @F3@"))) << log.toStdString();
}

// A tree written by another program: HTML in the notes of persons, events, families, note and
// source records; its bookkeeping lines at every level; nicknames in quotes; a birth name.
// A page named again in another case, or with rows below it, is the same note: its name and text
// are those of the line that names it last.
TEST(GedcomImport, ANoteNamedAgainTakesTheTextsOfTheLineThatNamesItLast)
{
    const struct {
        const char* letzte;  // the lines of the last event naming the page
        const char* name;
        bool mehr;  // the text holds the row below the page
    } faelle[] = {
        {"1 CHR\n2 SOUR @S1@\n3 PAGE s. 2\n", "s. 2", false},
        {"1 CHR\n2 SOUR @S1@\n3 PAGE S. 2\n", "S. 2", false},
        {"1 CHR\n2 SOUR @S1@\n3 PAGE s. 2\n4 NOTE mehr\n", "s. 2", true},
        {"", "S. 2", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.letzte);
        const QByteArray zeilen = QByteArray("1 BIRT\n2 SOUR @S1@\n3 PAGE S. 2\n1 DEAT\n2 SOUR @S1@\n3 PAGE s. 2\n") +
                                  "1 BURI\n2 SOUR @S1@\n3 PAGE S. 2\n4 NOTE mehr\n" + f.letzte;
        const auto im = annaMeier(zeilen.constData());
        Db d(im->ziel());
        ASSERT_EQ(d.zahl("SELECT COUNT(*) FROM Referenz"), 1);
        EXPECT_EQ(d.text("SELECT trim(Name) FROM Referenz"), QString::fromUtf8(f.name));
        EXPECT_EQ(rtf::toPlain(d.text("SELECT Memo FROM Referenz")).contains(QStringLiteral("mehr")), f.mehr);
        const qint64 notiz = d.zahl("SELECT Counter FROM Referenz");
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'E' AND Ziel = ? AND Art_Ziel = 'R'", {notiz}),
                  *f.letzte ? 4 : 3);
    }
}

TEST(GedcomImport, NotesAreTheirTextNamesTheirWordsAndBookkeepingTheRecordsOwn)
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Import im(f.readAll());
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig) << r.fehler.toStdString();
    Db d(im.ziel());
    const auto person = [&](const char* vorname) {
        return d.zahl("SELECT Counter FROM Daten WHERE trim(vnamen) = ?", {QString::fromUtf8(vorname)});
    };
    const qint64 margarete = person("Margarete");
    ASSERT_GT(margarete, 0);
    // every text a user reads, as plain text
    QString alles;
    for (const char* sql :
         {"SELECT memo FROM Daten", "SELECT Memo FROM Referenz", "SELECT Text FROM Ereignis", "SELECT Memo FROM Adressen",
          "SELECT Text FROM Dokument WHERE Listentext NOT LIKE 'GEDCOM-Import*'"}) {
        db::Statement q(*d.d, QString::fromUtf8(sql));
        while (q.step())
            alles += rtf::toPlain(q.text(0)) + u'\n';
    }
    for (const char* sql : {"SELECT Name FROM Referenz", "SELECT Listentext FROM Dokument", "SELECT Listentext FROM Ereignis",
                            "SELECT Kurztext FROM Ereignis", "SELECT vnamen FROM Daten", "SELECT Namen FROM Namen"}) {
        db::Statement q(*d.d, QString::fromUtf8(sql));
        while (q.step())
            alles += q.text(0) + u'\n';
    }
    for (const char* nicht : {"<p", "<b>", "<i>", "</", "&nbsp;", "&amp;", "href", "MH:", "3B27", "_UID", "Satznummer",
                              "Ge\xC3\xA4ndert", "Zeit", "09:09:09", "06:06:06", "\""})
        EXPECT_FALSE(alles.contains(QString::fromUtf8(nicht))) << nicht << "\n" << alles.toStdString();
    const QString einzeilig = alles.simplified();
    for (const char* text : {"Geburt laut Kirchenbuch Hanau", "Gemeinsame Notiz der Familie Stamm", "Band 2, online",
                             "Ehe ohne bekannten Mann & ohne Kinder", "Stammvater der ganzen Linie, siehe Chronik."})
        EXPECT_TRUE(einzeilig.contains(QString::fromUtf8(text))) << text;

    // change dates with their time from the record's own CHAN (not a picture's or an event's),
    // the identifier from the record's own _UID
    const auto zeit = [&](const char* sql, std::vector<db::Value> p = {}) {
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0))
            .addSecs(qint64(d.wert(sql, std::move(p)).toDouble() * 86400.0 + 0.5))
            .toString(Qt::ISODate);
    };
    const struct {
        const char* was;
        QString ist, soll;
    } faelle[] = {
        {"Adam changed", zeit("SELECT geaendert FROM Daten WHERE trim(vnamen) = 'Adam'"), "2013-03-17T10:08:59"},
        {"Margarete changed", zeit("SELECT geaendert FROM Daten WHERE Counter = ?", {margarete}), "2014-04-05T11:12:13"},
        {"Margarete's GUID", d.text("SELECT GUID FROM Daten WHERE Counter = ?", {margarete}), "3B27A0C1D2E3F40516273849AABBCC15"},
        {"note record changed", zeit("SELECT geaendert FROM Referenz WHERE Name LIKE 'Gemeinsame*'"), "2011-03-03T08:00:00"},
        {"source changed", zeit("SELECT geaendert FROM Dokument WHERE Listentext LIKE 'Kirchenbuch*'"), "2012-02-02T07:06:05"},
        {"address changed", zeit("SELECT geaendert FROM Adressen WHERE Listenname LIKE 'Greta*'"), "2012-04-04T12:00:00"},
        // nicknames: the quoted word of the name and each word of NICK, without quotes and commas
        {"Dorothea's words", d.woerter(person("Dorothea")), "Dorothea:V Stamm:N Countess:S Dolly:S"},
        {"Elisabeth's words", d.woerter(person("Elisabeth")), "Elisabeth:V Gascoigne:N Queen_of_England:T die_Letzte:S"},
        // the birth name in the person's column, in the database's markers
        {"Margarete's birth name", d.text("SELECT trim(Geburtsname) FROM Daten WHERE Counter = ?", {margarete}),
         (d.text("SELECT trim(KzGeburtsnamevor) FROM Version") + QStringLiteral("Alt") +
          d.text("SELECT trim(KzGeburtsnamenach) FROM Version"))},
        {"Adam's birth name", d.text("SELECT Geburtsname FROM Daten WHERE trim(vnamen) = 'Adam'"), " "},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.was;
}

// What another program writes of its own: names under _AKA and ALIA become nickname words, the
// footnotes of a citation repeat it and go, a short title equal to the source's title goes, other
// private tags keep their text under a readable label; an EVEN's TYPE leads its short text, a
// coat of arms' blazon stays in its text instead of becoming a place; the log counts every line
// of the file, its continuation lines too.
TEST(GedcomImport, PrivateTagsEventTypesBlazonsAndTheFilesLineNumbers)
{
    Import im("0 HEAD\n1 CHAR ANSI\n"                                             // 1-2
              "0 @I1@ INDI\n1 NAME Francis /Darwin/\n1 SEX M\n"                   // 3-5
              "1 _AKA Sir Francis Darwin\n1 ALIA Frank\n"                         // 6-7
              "1 NOTE Ein langer\n2 CONT Text über\n2 CONC  drei Zeilen\n"        // 8-10
              "1 BIRT\n2 DATE 16 AUG 1848\n2 SOUR @S1@\n3 PAGE S. 12\n"           // 11-14
              "3 _FOOT Leben und Briefe, S. 12\n3 _ABBR Leben, 12\n"              // 15-16
              "1 EVEN\n2 TYPE Wappenverleihung\n2 DATE 1890\n"                    // 17-19
              "2 PLAC Azure, a lion rampant Or\n"                                 // 20
              "1 EVEN\n2 TYPE Ritterschlag\n2 PLAC Saint-Omer\n"                  // 21-23
              "1 _ZUSATZ etwas\n1 SOUR @S9@\n"                                    // 24-25
              "0 @S1@ SOUR\n1 TITL Leben und Briefe\n1 _ABBR Leben und Briefe\n"  // 26-28
              "1 _ABBR LuB\n0 TRLR\n");                                           // 29-30
    const Laufergebnis r = im.laufen();
    ASSERT_EQ(r.status, Laufergebnis::Fertig);
    Db d(im.ziel());
    EXPECT_EQ(d.woerter(1), QStringLiteral("Francis:V Darwin:N Sir_Francis_Darwin:S Frank:S"));
    // no stored text holds a private tag
    for (const char* sql : {"SELECT group_concat(memo, '|') FROM Daten", "SELECT group_concat(Text, '|') FROM Ereignis",
                            "SELECT group_concat(Text, '|') FROM Dokument", "SELECT group_concat(Memo, '|') FROM Referenz"}) {
        const QString t = d.text(sql);
        EXPECT_FALSE(t.contains(QStringLiteral("\\b _"))) << sql << ": " << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("Leben und Briefe, S. 12"))) << sql;
        EXPECT_FALSE(t.contains(QStringLiteral("Sir Francis"))) << sql;
    }
    EXPECT_TRUE(d.text("SELECT memo FROM Daten WHERE Counter = 1").contains(QStringLiteral("{ \\b Zusatz \\b0 }etwas")));
    // the source keeps its short title that differs from its title, under its label
    const QString quelle = d.text("SELECT Text FROM Dokument WHERE trim(Listentext) = 'Leben und Briefe'");
    EXPECT_TRUE(quelle.contains(QStringLiteral("{ \\b Kurztitel \\b0 } \\par  {LuB }"))) << quelle.toStdString();
    EXPECT_EQ(quelle.count(QStringLiteral("Leben und Briefe")), 1) << quelle.toStdString();

    // the events: kind, short text, place
    struct Fall {
        const char* kurztext;
        const char* ort;  // "" none
        const char* imText;
    };
    const Fall faelle[] = {
        {"", "", "S. 12"},  // the birth: its citation's page is a note, its footnotes gone
        {"Wappenverleihung", "", "Azure, a lion rampant Or"},
        {"Ritterschlag", "Saint-Omer", "Ritterschlag"},
    };
    for (qint64 e = 1; e <= 3; ++e) {
        const Fall& f = faelle[e - 1];
        SCOPED_TRACE(e);
        EXPECT_EQ(d.text("SELECT trim(Kurztext) FROM Ereignis WHERE Counter = ?", {e}), QString::fromUtf8(f.kurztext));
        EXPECT_EQ(d.text("SELECT coalesce(trim(o.Name), '') FROM Ereignis e LEFT JOIN Ort o ON o.Counter = e.Ort "
                         "WHERE e.Counter = ?",
                         {e}),
                  QString::fromUtf8(f.ort));
        const QString text = d.text("SELECT Text || ' ' || coalesce((SELECT group_concat(r.Name) FROM Quellen_DS q "
                                    "JOIN Referenz r ON r.Counter = q.Ziel WHERE q.Quelle = e.Counter AND q.Art_Quelle = 'E' "
                                    "AND q.Art_Ziel = 'R'), '') FROM Ereignis e WHERE e.Counter = ?",
                                    {e});
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.imText))) << text.toStdString();
    }
    EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ort WHERE Name LIKE '%lion%'"), 0);
    // the event's list text names its type
    EXPECT_TRUE(d.text("SELECT Listentext FROM Ereignis WHERE Counter = 3").contains(QStringLiteral("Ritterschlag")));

    // the missing source stands in line 25 of the file, after two continuation lines
    const QString log = r.meldungen.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("Zeile 25: Verweis auf einen fehlenden Datensatz SOUR @S9@"))) << log.toStdString();
}
// Imported names in the name columns as the data sheet's save writes them: a joined word's
// underscores as blanks, the titles in their markers; the name words keep "of" and the
// underscores that join them, a quoted phrase is one nickname, no word keeps a quote or comma.
TEST(GedcomImport, NamesAsTheNameColumnsHoldThem)
{
    struct Fall {
        const char* zeilen;  // the INDI record's lines
        const char* vnamen;  // Daten.vnamen, nnamen and Titel, trimmed
        const char* nnamen;
        const char* titel;
        const char* woerter;  // the name words "word:kinds"
    } faelle[] = {
        {"1 NAME Elizabeth_II Alexandra Mary /Windsor/\n1 TITL Queen of the United Kingdom\n", "Elizabeth II Alexandra Mary",
         "Windsor", "[Queen of the United Kingdom]", "Elizabeth_II:V Alexandra:V Mary:V Windsor:N Queen_of_the_United_Kingdom:T"},
        {"1 NAME Louis_VII the_Younger /Capet/\n", "Louis VII the Younger", "Capet", "", "Louis_VII:V the_Younger:V Capet:N"},
        {"1 NAME Henry /Tudor/\n1 TITL Duke of Cornwall\n1 TITL King of England\n", "Henry", "Tudor",
         "[Duke of Cornwall] [King of England]", "Henry:V Tudor:N Duke_of_Cornwall:T King_of_England:T"},
        {"1 NAME Anna /von_der_Heide/\n", "Anna", "von der Heide", "", "Anna:V von_der_Heide:N"},
        {"1 NAME Duke of Burgundy, Philip of Valois /Capet/\n", "Duke of Burgundy, Philip of Valois", "Capet", "",
         "Duke:V of:V Burgundy:V Philip:V of:V Valois:V Capet:N"},
        {"1 NAME Beatrice \"Countess of Savoy\" /De Savoie/\n", "Beatrice", "De Savoie", "",
         "Beatrice:V De:N Savoie:N Countess_of_Savoy:S"},
        {"1 NAME Beatrice \"Countess of Savoy\" De Savoie\n", "Beatrice De Savoie", "", "",
         "Beatrice:V De:V Savoie:V Countess_of_Savoy:S"},
        {"1 NAME Anna /Meier/\n2 GIVN Anna \"Bea\"\n2 NICK \"Annie\", Nan\n", "Anna", "Meier", "",
         "Anna:V Meier:N Bea:S Annie:S Nan:S"},
        {"1 NAME Anna, Maria; /Meier/\n", "Anna, Maria;", "Meier", "", "Anna:V Maria:V Meier:N"},
        {"1 NAME Maria /Meier/\n2 _RUFNAME Maria\n", "Maria", "Meier", "", "Maria:VR Meier:N"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        const QByteArray text = QByteArray("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n") + f.zeilen +
                                "1 BIRT\n2 DATE 21 APR 1926\n0 @I2@ INDI\n1 NAME Philip /Mountbatten/\n"
                                "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1947\n0 TRLR\n";
        Import im(text.constData());
        im.o.protokoll = false;
        ASSERT_EQ(im.laufen().status, Laufergebnis::Fertig);
        Db d(im.ziel());
        EXPECT_EQ(d.text("SELECT vnamen FROM Daten WHERE Counter = 1").trimmed(), QString::fromUtf8(f.vnamen));
        EXPECT_EQ(d.text("SELECT nnamen FROM Daten WHERE Counter = 1").trimmed(), QString::fromUtf8(f.nnamen));
        EXPECT_EQ(d.text("SELECT Titel FROM Daten WHERE Counter = 1").trimmed(), QString::fromUtf8(f.titel));
        EXPECT_EQ(d.woerter(1), QString::fromUtf8(f.woerter));
        // the events name the person with her name columns
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Ereignis WHERE instr(Listentext, '_') > 0"), 0);
        EXPECT_EQ(d.zahl("SELECT COUNT(*) FROM Namen WHERE Namen GLOB '*[\",;]' OR Namen GLOB '[\",;]*'"), 0);
    }
}

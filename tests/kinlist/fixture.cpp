/*
 * Gives each test its own temporary folder holding a text database and an empty family database,
 * and helpers that write persons, marriages, events and marks straight into the tables by SQL.
 * SetUp fills and opens the text database, then creates the family database, and the helpers work
 * on that open handle, so they can run only after it. The larger fixture runs the base SetUp first
 * and then adds its standard persons. TearDown closes both databases while the folder, a member of
 * the fixture, still exists.
 */
#include "fixture.h"

#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/nummerntexte.h"

#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"

#include <QApplication>
#include <QFile>

namespace {

// Turns a tab-separated file into the Languages table: field 0 is the number, field 1 the German
// text, field 2 the English one, and further fields are ignored. It closes its own handle at the
// end, so SetUp opens the finished file afresh.
void texte(const QString& datei)
{
    QFile::remove(datei);
    auto d = testhilfe::Sprachdatenbank_anlegen(datei, {"Deutsch", "English"});
    QFile f(QStringLiteral(KD_SOURCE_DIR "/data/lang/addin.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    db::Transaction tr(*d);
    bool kopf = true;
    while (!f.atEnd()) {
        // readLine keeps the newline, so the last character is cut off before splitting; otherwise
        // it would end up in the last field.
        const QStringList teile = QString::fromUtf8(f.readLine()).chopped(1).split(u'\t');
        // The first line is the heading and is skipped whatever it holds; later lines with fewer
        // than three fields are skipped too.
        if (kopf || teile.size() < 3) {
            kopf = false;
            continue;
        }
        d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages (Counter, Deutsch, English) VALUES (?1, ?2, ?3)"),
                   {db::Value(teile[0].toInt()), db::Value(teile[1]), db::Value(teile[2])});
    }
    tr.commit();
    d->close();
}

QString teilDatum(const QString& d, const QString& zeichen)
{
    return d.isEmpty() ? QString() : zeichen + d + u' ';
}

}  // namespace

void sicherstellenApp()
{
    testhilfe::anwendung("test_kinlist");
}

void Liste::SetUp()
{
    sicherstellenApp();
    ASSERT_TRUE(dir.isValid());
    Programm::zustand().programmordner = dir.path();
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    texte(pfad(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    Sprachemodul::Sprachdatenbank_oeffnen(pfad(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    kd = db::Database::open(pfad(QStringLiteral("test.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*kd);
}

void Liste::TearDown()
{
    // kd is still null when SetUp stopped at the check of the folder. A test may also have put
    // another database in kd, and then that one is closed here.
    if (kd)
        kd->close();
    Sprachemodul::Sprachdatenbank_schliessen();
}

void Liste::person(qint64 nr, const QString& vn, const QString& nn, const QString& g, qint64 vater, qint64 mutter,
                   const QString& geburt, const QString& tod)
{
    // An empty date becomes the unknown serial. Any other text must be readable by Datum_lesen,
    // because its result is dereferenced directly.
    auto serial = [](const QString& d) -> qint64 {
        if (d.isEmpty())
            return ZIVIR1::Datum_unbekannt;
        return ZIVIR1::Serial_aus_Datum(*ZIVIR1::Datum_lesen(d));
    };
    // Fixed columns: surname at 0, given name at 30, birth at 50, death at 62. leftJustified pads
    // but does not cut, so a surname over 29 characters shifts everything after it.
    const QString listname = nn.leftJustified(29) + u' ' + vn.leftJustified(19) + u' ' +
                             teilDatum(geburt, QStringLiteral("*")).leftJustified(12) + teilDatum(tod, QStringLiteral("+"));
    kd->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, geburt_XX, "
                               "sterbedatum, sterbe_XX, vater, mutter, ort, bild, referenz, listname, Kekuel, "
                               "markierung, marker) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0, 0, 0, ?11, 0, "
                               "0, 0)"),
                {db::Value(nr), db::Value(vn), db::Value(nn), db::Value(g), db::Value(serial(geburt)),
                 db::Value(geburt.isEmpty() ? QStringLiteral("XXX_______") : QStringLiteral("__________")),
                 db::Value(serial(tod)), db::Value(tod.isEmpty() ? QStringLiteral("XXX_______") : QStringLiteral("__________")),
                 db::Value(vater), db::Value(mutter), db::Value(listname)});
}

void Liste::ehe(qint64 a, qint64 b)
{
    kd->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'E')"), {db::Value(a), db::Value(b)});
}

// The one date fills both datum_von and datum_bis through ?3, so the event begins and ends on the
// same day.
void Liste::ereignis(qint64 nr, int art, const QString& datum, int level, qint64 person, const QString& rolle, qint64 ort,
                     const QString& kurztext)
{
    const qint64 s = ZIVIR1::Serial_aus_Datum(*ZIVIR1::Datum_lesen(datum));
    kd->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                               "ca, Kurztext, Ort, Level) VALUES (?1, ?2, ?3, '__________', ?3, '__________', ' ', ?4, "
                               "?5, ?6)"),
                {db::Value(nr), db::Value(art), db::Value(s), db::Value(kurztext), db::Value(ort), db::Value(level)});
    // The link runs from the person (Quelle) to the event (Ziel), with the role in Ursprung.
    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                {db::Value(person), db::Value(nr), db::Value(rolle)});
}

// Only adds marks; persons marked earlier and not named here stay marked.
void Liste::setzeMarken(std::initializer_list<qint64> personen)
{
    for (qint64 p : personen)
        kd->execute(QStringLiteral("UPDATE Daten SET markierung = -1 WHERE Counter = ?1"), {db::Value(p)});
}

// Counts the value -1 alone, so a person marked 1 is not included.
int Liste::markiert()
{
    return int(kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE markierung = -1")).toInt());
}

void Familie::SetUp()
{
    Liste::SetUp();
    person(1, QStringLiteral("Adam"), QStringLiteral("Alt"), QStringLiteral("M"), 0, 0, QStringLiteral("01.01.1820"));
    person(2, QStringLiteral("Eva"), QStringLiteral("Alt"), QStringLiteral("W"), 0, 0);
    person(3, QStringLiteral("Bert"), QStringLiteral("Alt"), QStringLiteral("M"), 1, 2, QStringLiteral("12.03.1850"),
           QStringLiteral("05.06.1920"));
    person(4, QStringLiteral("Clara"), QStringLiteral("Alt"), QStringLiteral("W"), 1, 2, QStringLiteral("01.02.1852"));
    person(5, QStringLiteral("Dora"), QStringLiteral("Berg"), QStringLiteral("W"), 0, 0);
    person(6, QStringLiteral("Emil"), QStringLiteral("Alt"), QStringLiteral("M"), 3, 5, QStringLiteral("01.01.1875"));
    person(7, QStringLiteral("Fritz"), QStringLiteral("Cramer"), QStringLiteral("M"), 0, 0);
    person(8, QStringLiteral("Gerda"), QStringLiteral("Cramer"), QStringLiteral("W"), 7, 4, QStringLiteral("01.01.1878"));
    // Hans has an empty sex, and person 1 reaches him on two lines, 1-3-6-9 and 1-4-8-9.
    person(9, QStringLiteral("Hans"), QStringLiteral("Alt"), QStringLiteral(""), 6, 8, QStringLiteral("01.01.1900"));
    // Names 21 as father before that row exists. Following the fathers gives 20, 21, 20 and so on,
    // so a walk ends only if it notices persons already visited.
    person(20, QStringLiteral("Ring"), QStringLiteral("Eins"), QStringLiteral("M"), 21, 0);
    person(21, QStringLiteral("Ring"), QStringLiteral("Zwei"), QStringLiteral("M"), 20, 0);
    ehe(1, 2);
    ehe(3, 5);
    // This couple has a row in each direction, while the other marriages have one row only.
    ehe(5, 3);
    ehe(7, 4);
    ehe(6, 8);
}

/*
 * Looks up and writes persons, name words and event levels with SQL that is fixed here, apart from
 * the conditions passed in for the online marks. For the name dictionary one call feeds the next:
 * erstes_wort or wort_anlegen yields a word's number, and person_verbinden stores that number as
 * the target of the person's link. Writes to words and links are announced through melden after
 * their statement has run; the bulk updates of levels, birth years and online marks are not.
 */
#include "erfassung.h"

#include "intern.h"
#include "melder.h"

#include "base/datensatz.h"
#include "base/soundexmodul.h"
#include "sys/textzahl.h"

namespace Saetze::Namen {

// Several rows can hold the same text; ordering by Counter makes the lowest number win, so
// repeated look-ups agree.
std::optional<Vorkommen> erstes_wort(db::Database& kd, const QString& wort)
{
    db::Statement q(kd, "SELECT Counter, Vorkommen FROM Namen WHERE Namen = ?1 ORDER BY Counter LIMIT 1");
    q.bind(1, db::Value(wort));
    if (!q.step())
        return std::nullopt;
    return Vorkommen{q.integer(0), q.value(1)};
}

qint64 wort_anlegen(db::Database& kd, const QString& namen, const QString& vorkommen, double jetzt)
{
    // The number is taken before the row exists, so no other insert into Namen may come between
    // this and the next statement.
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Namen"));
    kd.execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Text, Obername, Ort, Referenz, erfasst, geaendert) "
                              "VALUES (?1, ?2, ?3, ' ', 0, 0, 0, ?4, ?4)"),
               {db::Value(n), db::Value(namen), db::Value(vorkommen), db::Value(jetzt)});
    melden(kd, Satzart::Name, n, Satzaenderung::Angelegt);
    return n;
}

// The text is stored with its outer blanks, but the sound code comes from the trimmed text: " Anna
// " is kept as it is and coded as "Anna". Text and code go into one update so that they cannot
// drift apart.
void wort_setzen(db::Database& kd, qint64 name, const QString& vorkommen, const QString& namen)
{
    kd.execute(QStringLiteral("UPDATE Namen SET Vorkommen = ?2, Namen = ?3, Soundex = ?4 WHERE Counter = ?1"),
               {db::Value(name), db::Value(vorkommen), db::Value(namen),
                db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(namen)))});
    melden(kd, Satzart::Name, name, Satzaenderung::Gespeichert);
}

// Only adds a link: links the person already has, even at the same Stellung, stay. Column Namen
// takes the word's text, while Ziel takes its number.
void person_verbinden(db::Database& kd, qint64 person, const QString& wort, qint64 stellung, qint64 name, const QString& art)
{
    kd.execute(
        QStringLiteral("INSERT INTO Namen_DS (Namen, Stellung, Ursprung, Quelle, Ziel, Art) VALUES (?1, ?2, 'D', ?3, ?4, ?5)"),
        {db::Value(wort), db::Value(stellung), db::Value(person), db::Value(name), db::Value(art)});
    melden(kd, Satzart::Person, person, Satzaenderung::Gespeichert);
}

std::vector<qint64> alle_nummern(db::Database& kd)
{
    return nummern(kd, "SELECT Counter FROM Namen ORDER BY Counter");
}

}  // namespace Saetze::Namen

namespace Saetze::Verknuepfungen {

std::vector<qint64> ereignisse_der_person(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1 AND Ursprung = 'D'");
    q.bind(1, person);
    std::vector<qint64> r;
    while (q.step())
        r.push_back(q.integer(0));
    return r;
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Ereignisse {

QString listenspalte()
{
    return QStringLiteral("Listentext");
}

// Builds the column list for a write; a column left out is not touched by it. With both dates set
// the list has 16 entries, with one date Null it has 14, because a date and its mask go in or stay
// out together.
Satz::Spaltenwerte eingaben(const Ereignis& e)
{
    Satz::Spaltenwerte w{{QStringLiteral("art"), db::Value(e.art)}, {QStringLiteral("Level"), e.level}};
    if (!e.datum_von.isNull()) {
        w.emplace_back(QStringLiteral("datum_von"), e.datum_von);
        w.emplace_back(QStringLiteral("datum_von_XX"), db::Value(e.datum_von_xx));
    }
    if (!e.datum_bis.isNull()) {
        w.emplace_back(QStringLiteral("datum_bis"), e.datum_bis);
        w.emplace_back(QStringLiteral("datum_bis_xx"), db::Value(e.datum_bis_xx));
    }
    // These ten go in without a test for Null, unlike the dates: a Null here is part of the list.
    const std::pair<const char*, db::Value> rest[] = {
        {"Chronik", e.chronik},   {"Ort", e.ort},
        {"Text", e.text},         {"ca", e.ca},
        {"Bild", e.bild},         {"bild_chronik", e.bild_chronik},
        {"grund", e.grund},       {"Referenz", e.referenz},
        {"Kurztext", e.kurztext}, {"Listentext", e.listentext},
    };
    for (const auto& [spalte, wert] : rest)
        w.emplace_back(QString::fromLatin1(spalte), wert);
    return w;
}

qint64 der_art(db::Database& kd, qint64 art)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = ?1"), {db::Value(art)}).toInt();
}

// The condition is on the kind alone, so events that already have this level are written as well.
int level_setzen(db::Database& kd, qint64 art, qint64 level)
{
    return kd.execute(QStringLiteral("UPDATE Ereignis SET Level = ?1 WHERE Art = ?2"), {db::Value(level), db::Value(art)});
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Personen {

QString listenspalte()
{
    return QStringLiteral("Listname");
}

std::vector<qint64> nummern(db::Database& kd)
{
    // The qualifier is needed: inside this namespace the plain name finds the one-argument
    // function above and hides the outer one that takes the SQL.
    return Saetze::nummern(kd, "SELECT Counter FROM Daten ORDER BY Counter");
}

bool ist_vater(db::Database& kd, qint64 person)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Vater = ?1"), {db::Value(person)}).toInt() > 0;
}

// The pairs are worked off in order, so with (12, 1850) and later (12, 1852) person 12 ends with
// 1852. A number without a row changes nothing.
void plausgeburten_setzen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& jahre)
{
    db::Statement q(kd, "UPDATE Daten SET Plausgeburt = ?1 WHERE Counter = ?2");
    for (const auto& [person, jahr] : jahre) {
        q.bind(1, jahr);
        q.bind(2, person);
        q.execute();
    }
}

}  // namespace Saetze::Personen

namespace Saetze::Familien {

QString listenspalte()
{
    return QStringLiteral("Name");
}

}  // namespace Saetze::Familien

namespace Saetze::Online {

namespace {

// Puts the mark's value behind the condition's own values, so their numbering from ?1 stays valid.
// With two values in the condition the list grows to three and %1 becomes 3, giving "Onlinedb =
// ?3". The condition must not contain a Qt place marker such as %1 itself, since arg would replace
// that too.
void ausfuehren(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte, const db::Value& wert)
{
    std::vector<db::Value> w = werte;
    w.push_back(wert);
    kd.execute(sql.arg(w.size()), w);
}

}  // namespace

void hochladen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte)
{
    ausfuehren(kd, QStringLiteral("UPDATE Daten SET Onlinedb = ?%1") + bedingung, werte, db::Value(true));
}

void hochladen_loeschen(db::Database& kd)
{
    kd.execute(QStringLiteral("UPDATE Daten SET Onlinedb = ?1"), {db::Value(false)});
}

// Adds the test for persons already sent to the caller's condition. No blank is put before AND, so
// a condition that is not empty has to end in one, and an OR in it needs brackets because AND
// binds tighter. A Null in Onlinedate fails the test <> 0, so those persons get no mark.
void abfragen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte)
{
    const QString b =
        bedingung + (bedingung.isEmpty() ? QStringLiteral(" WHERE Onlinedate <> 0 ") : QStringLiteral("AND Onlinedate <> 0 "));
    ausfuehren(kd, QStringLiteral("UPDATE Daten SET Onlineabfragedb = ?%1") + b, werte, db::Value(true));
}

void abfragen_loeschen(db::Database& kd)
{
    kd.execute(QStringLiteral("UPDATE Daten SET Onlineabfragedb = ?1"), {db::Value(false)});
}

// Null needs its own test, as a comparison with 0 does not match it.
bool ungesendete(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Onlinedate = 0 OR Onlinedate IS NULL")).toInt() > 0;
}

}  // namespace Saetze::Online

namespace Saetze::Satz {

// Starts from the first row wherever the set stood before. An empty set is not moved at all and
// gives an empty list.
std::vector<qint64> nummern(db::Dynaset& zeilen)
{
    std::vector<qint64> r;
    if (zeilen.recordCount() > 0)
        for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
            r.push_back(nummer(zeilen));
    return r;
}

}  // namespace Saetze::Satz

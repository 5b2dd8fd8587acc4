/*
 * Reads and writes single aspects of the persons: parents, Kekule numbers, birth data, name words,
 * name columns, chart fields, events and spouses. The readers run one prepared statement and
 * either return a vector or optional or hand each row to a callback while the read is still open.
 * Columns are mostly taken by position, so a SELECT and the code reading it must change together.
 * Writes go through the helpers of schreiber.h. Namensschreiber is the one part with state between
 * calls: its schreiben calls must be followed by ende.
 */
#include "personenwerte.h"

#include "melder.h"
#include "schreiber.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace Saetze::Personen {

namespace {

// The positions are those of the column list in geburtsabfrage. The two dates are passed on as
// database values without conversion, the other columns as integers.
Geburtsangaben geburtsangaben_aus(const db::Statement& q)
{
    Geburtsangaben g;
    g.nummer = q.value(0).toInt();
    g.vater = q.value(1).toInt();
    g.mutter = q.value(2).toInt();
    g.geburtsdatum = q.value(3);
    g.sterbedatum = q.value(4);
    g.plausgeburt = q.value(5).toInt();
    return g;
}

// Shared by the three readers of birth data, so that geburtsangaben_aus fits each of them; rest
// supplies the WHERE or ORDER BY.
QString geburtsabfrage(const char* rest)
{
    return QStringLiteral("SELECT Counter, vater, mutter, geburtsdatum, sterbedatum, plausgeburt FROM Daten ") +
           QLatin1String(rest);
}

}  // namespace

// Calls f with person, father and mother. No order is asked for, so f must not expect parents to
// come before their children.
void alle_eltern(db::Database& kd, const std::function<void(qint64, qint64, qint64)>& f)
{
    // A forward-only read through one prepared statement: the record sets check for outside
    // changes on every move, which costs more than the read.
    db::Statement q(kd, "SELECT Counter, Vater, Mutter FROM Daten");
    while (q.step())
        f(q.integer(0), q.integer(1), q.integer(2));
}

void kekule_eintragen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& nummern)
{
    // One transaction around clearing and numbering: others see either the old numbers or the
    // complete new set, not the zeroed state between.
    db::Transaction t(kd);
    // Rows already at 0 are left alone. NULL needs its own test, since NULL <> 0 is not true and
    // such a row would otherwise keep its NULL.
    still_schreiben(kd, Still::Berechnung, QStringLiteral("UPDATE Daten SET Kekuel = 0 WHERE Kekuel IS NULL OR Kekuel <> 0"));
    Schreibanweisung q(kd, Still::Berechnung, QStringLiteral("UPDATE Daten SET Kekuel = ?1 WHERE Counter = ?2"));
    // The pairs hold the person first, the statement the number first. For a person listed twice
    // the last number stays; one without a row in Daten changes nothing.
    for (const auto& [person, n] : nummern)
        q.bind(1, n).bind(2, person).ausfuehren();
    t.commit();
}

// The father's number is returned with each child's so that the caller can tell whether person is
// the father or the other parent. Kekuel > 0 leaves out children whose number is 0 or NULL.
std::vector<Kekulekind> kinder_mit_kekule(db::Database& kd, qint64 person)
{
    std::vector<Kekulekind> r;
    auto ds = kd.openDynaset(
        QStringLiteral("SELECT Counter, Kekuel, Vater FROM Daten WHERE (Vater = ?1 OR Mutter = ?1) AND Kekuel > 0"),
        {db::Value(person)});
    for (; !ds->eof(); ds->moveNext())
        r.push_back({ds->field(QStringLiteral("Kekuel")).toInt(), ds->field(QStringLiteral("Vater")).toInt()});
    return r;
}

// True only if a row was written. 2147483647 still fits the column; 2147483648 returns false
// before the database is touched.
bool kekule_setzen(db::Database& kd, qint64 person, qint64 nummer)
{
    // The column holds a Long: a number out of its range leaves the old value.
    if (nummer < std::numeric_limits<qint32>::min() || nummer > std::numeric_limits<qint32>::max())
        return false;
    return schreiben_wenn_geaendert(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
                                    QStringLiteral("UPDATE Daten SET Kekuel = ?2 WHERE Counter = ?1"),
                                    {db::Value(person), db::Value(nummer)}) > 0;
}

// Gives nullopt when Daten has no such person, which keeps a missing row apart from a row with
// empty fields.
std::optional<Geburtsangaben> geburtsangaben(db::Database& kd, qint64 person)
{
    db::Statement q(kd, geburtsabfrage("WHERE Counter = ?1"));
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    return geburtsangaben_aus(q);
}

// Ordered by rowid, so the children come in a fixed order that does not depend on which index the
// query uses. The OR tests one row, so a child appears once even if both columns name the person.
std::vector<Geburtsangaben> geburtsangaben_der_kinder(db::Database& kd, qint64 person)
{
    std::vector<Geburtsangaben> r;
    db::Statement q(kd, geburtsabfrage("WHERE Vater = ?1 OR Mutter = ?1 ORDER BY rowid"));
    q.bind(1, person);
    while (q.step())
        r.push_back(geburtsangaben_aus(q));
    return r;
}

// f receives a temporary that is gone after the call; it must copy what it wants to keep.
void alle_geburtsangaben(db::Database& kd, const std::function<void(const Geburtsangaben&)>& f)
{
    db::Statement q(kd, geburtsabfrage("ORDER BY rowid"));
    while (q.step())
        f(geburtsangaben_aus(q));
}

void plausgeburt_nachtragen(db::Database& kd, qint64 person, qint64 jahr)
{
    still_schreiben(kd, Still::Berechnung, QStringLiteral("UPDATE Daten SET Plausgeburt = ?1 WHERE Counter = ?2"),
                    {db::Value(jahr), db::Value(person)});
}

// The inner join drops links whose word is not in Namen, unlike tafelworte, which keeps them.
std::vector<Namenwort> namenwoerter(db::Database& kd, qint64 person)
{
    std::vector<Namenwort> r;
    db::Statement q(kd, "SELECT n.Namen, d.Art, d.Stellung FROM Namen_DS d JOIN Namen n ON n.Counter = d.Ziel "
                        "WHERE d.Quelle = ?1 ORDER BY d.Stellung");
    q.bind(1, person);
    while (q.step())
        r.push_back(Namenwort{q.text(0), q.text(1), q.integer(2)});
    return r;
}

// All words go to f before the first link goes to g, so a caller can build a table of words in f
// and look up Ziel in g. The links are read without a join: g can get a Ziel that f never saw. The
// inner block closes the first statement before the second is opened.
void alle_namenwoerter(db::Database& kd, const std::function<void(qint64, const QString&)>& f,
                       const std::function<void(qint64, qint64, const QString&, qint64)>& g)
{
    {
        db::Statement q(kd, "SELECT Counter, Namen FROM Namen");
        while (q.step())
            f(q.integer(0), q.text(1));
    }
    db::Statement q(kd, "SELECT Quelle, Ziel, Art, Stellung FROM Namen_DS");
    while (q.step())
        g(q.integer(0), q.integer(1), q.text(2), q.integer(3));
}

qint64 anzahl(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
}

// The same Lebensdaten object is refilled for every row, so f must copy it to keep it. The second
// argument is the rowid, read last at position 7; Namensschreiber::schreiben addresses its row by
// the same key.
void alle_lebensdaten(db::Database& kd, const std::function<void(qint64, qint64, const Lebensdaten&)>& f)
{
    db::Statement q(kd, "SELECT Counter, geburtsdatum, geburt_XX, ca1, sterbedatum, sterbe_XX, ca2, rowid FROM Daten");
    Lebensdaten l;
    while (q.step()) {
        l.geburtsdatum = q.value(1);
        l.geburt_xx = q.text(2);
        l.ca1 = q.text(3);
        l.sterbedatum = q.value(4);
        l.sterbe_xx = q.text(5);
        l.ca2 = q.text(6);
        f(q.integer(0), q.integer(7), l);
    }
}

namespace {

// The stored name columns are those bound from ?2 on (compared exactly).
const char* const Namen_gleich =
    "listname IS ?2 COLLATE BINARY AND vnamen IS ?3 COLLATE BINARY AND nnamen IS ?4 COLLATE BINARY AND Geburtsname IS ?5 "
    "COLLATE BINARY AND Titel IS ?6 COLLATE BINARY AND VNSoundex IS ?7 COLLATE BINARY AND NNSoundex IS ?8 COLLATE BINARY";

}  // namespace

// The NOT around the comparison makes an UPDATE with unchanged names touch no row, which is also
// how schreiben learns whether something changed. IS rather than = treats two NULLs as equal, and
// COLLATE BINARY lets a change of case count. probe_ is the number of writes after which schreiben
// decides about the indexes: 16000 rows give 1000, 500 rows give the minimum of 64, and 0 stands
// for no probe.
Namensschreiber::Namensschreiber(db::Database& kd, qint64 zeilen)
    : kd_(kd),
      schreiben_(kd, Still::Berechnung,
                 QStringLiteral("UPDATE Daten SET listname = ?2, vnamen = ?3, nnamen = ?4, Geburtsname = ?5, Titel = ?6, "
                                "VNSoundex = ?7, NNSoundex = ?8 WHERE rowid = ?1 AND NOT (") +
                     QLatin1String(Namen_gleich) + u')'),
      probe_(zeilen > 0 ? std::max<qint64>(64, zeilen / 16) : 0)
{}

// Writes one row and, once per run, decides whether the indexes over listname should go. Keeping
// them up to date costs work on every changed row, which pays off only when few rows change;
// otherwise they are dropped here and built again in ende.
void Namensschreiber::schreiben(qint64 zeile, const Namensspalten& s)
{
    schreiben_.bind(1, zeile)
        .bind(2, s.listname)
        .bind(3, s.vnamen)
        .bind(4, s.nnamen)
        .bind(5, s.geburtsname)
        .bind(6, s.titel)
        .bind(7, s.vnsoundex)
        .bind(8, s.nnsoundex);
    geaendert_ += schreiben_.ausfuehren() > 0 ? 1 : 0;
    // The comparison with probe_ is for equality, so the decision falls at one single write. With
    // a probe of 1000, 500 changed rows drop the indexes (1000 is not below 1000), 499 leave them.
    if (++geschrieben_ != probe_ || geaendert_ * 2 < geschrieben_)
        return;
    // The indexes' own statements, read from the file, so that they come back as they were.
    {
        // An index that SQLite made itself for a UNIQUE or PRIMARY KEY has no sql text and cannot
        // be dropped, so it is left out. DISTINCT keeps an index that lists the column twice from
        // being dropped twice. The names are gathered first because SQLite refuses a DROP INDEX
        // while a SELECT is still running; the block ends that read.
        db::Statement q(kd_, "SELECT DISTINCT m.name, m.sql FROM sqlite_master m, pragma_index_info(m.name) i "
                             "WHERE m.type = 'index' AND m.tbl_name = 'Daten' COLLATE NOCASE AND m.sql IS NOT NULL "
                             "AND i.name = 'listname' COLLATE NOCASE");
        while (q.step())
            indexe_.emplace_back(q.text(0), q.text(1));
    }
    // Through the engine's own execution of schema statements, which lets a drop delete its row.
    for (const auto& [name, sql] : indexe_)
        still_schreiben(kd_, Still::Berechnung,
                        QStringLiteral("DROP INDEX \"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))));
}

// Must be called after the last schreiben, or the dropped indexes stay away. If none were dropped
// the loop does nothing, and after the clear a second call does not try to create them again.
void Namensschreiber::ende()
{
    for (const auto& [name, sql] : indexe_)
        still_schreiben(kd_, Still::Berechnung, sql);
    indexe_.clear();
}

std::optional<Tafelfelder> tafelfelder(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT vnamen, nnamen, Geburtsname, Titel, listname, tafeltext, "
                        "geburtsdatum, geburt_XX, sterbedatum, sterbe_XX, ca1, ca2 FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    // The dates stay database values while the texts are read as strings; each date is followed by
    // its mask in the SELECT, at 6 and 7 and at 8 and 9.
    Tafelfelder t;
    t.vnamen = q.text(0);
    t.nnamen = q.text(1);
    t.geburtsname = q.text(2);  // Null counts as blank
    t.titel = q.text(3);
    t.listname = q.text(4);
    t.tafeltext = q.text(5);
    t.geburtsdatum = q.value(6);
    t.geburt_xx = q.text(7);
    t.sterbedatum = q.value(8);
    t.sterbe_xx = q.text(9);
    t.ca1 = q.text(10);
    t.ca2 = q.text(11);
    return t;
}

std::vector<std::pair<db::Value, QString>> tafelworte(db::Database& kd, qint64 person)
{
    std::vector<std::pair<db::Value, QString>> r;
    // The subselect in place of a join keeps a link whose word is missing, with NULL as the word;
    // hence the db::Value in the result. The rowid settles the order of links with the same
    // Stellung.
    db::Statement q(kd, "SELECT (SELECT n.Namen FROM Namen n WHERE n.Counter = d.Ziel), d.Art FROM Namen_DS d "
                        "WHERE d.Quelle = ?1 ORDER BY d.Stellung, d.rowid");
    q.bind(1, person);
    while (q.step())
        r.emplace_back(q.value(0), q.text(1));
    return r;
}

std::vector<qint64> eigene_ereignisse(db::Database& kd, qint64 person)
{
    std::vector<qint64> r;
    db::Statement q(kd, "SELECT DISTINCT Ziel, Ursprung FROM Ereignis_DS WHERE Quelle = ?1 AND Ursprung = 'D' ORDER BY Ziel");
    q.bind(1, person);
    while (q.step()) {
        const QString u = q.text(1);
        const qint64 z = q.value(0).toInt();
        // Looking at the last entry is enough to avoid duplicates because the rows come sorted by
        // Ziel. The SQL comparison follows the column's collation, whereas this one is exact, so
        // both spellings are listed.
        if ((u == QStringLiteral("d") || u == QStringLiteral("D")) && (r.empty() || r.back() != z))
            r.push_back(z);
    }
    return r;
}

std::optional<Tafelereignis> tafelereignis(db::Database& kd, qint64 ereignis)
{
    db::Statement q(kd, "SELECT Art, datum_von, datum_von_xx, Ort, ca FROM Ereignis WHERE Counter = ?1");
    q.bind(1, ereignis);
    if (!q.step())
        return std::nullopt;
    return Tafelereignis{q.value(0).toInt(), q.value(1), q.text(2), q.value(3).toInt(), q.text(4)};
}

// The rows come sorted by Quelle, so of several other persons at the event the one with the
// smallest number is returned. nullopt means that no row named anyone but person.
std::optional<qint64> ehegatte(db::Database& kd, qint64 ereignis, qint64 person)
{
    db::Statement q(kd, "SELECT DISTINCT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 "
                        "AND Ursprung = 'D' ORDER BY Quelle, Ursprung");
    q.bind(1, ereignis);
    while (q.step())
        if (q.text(1) == QStringLiteral("d") && q.value(0).toInt() != person)
            return q.value(0).toInt();
    return std::nullopt;
}

// A link may hold the person on either side, and the other side is the partner. For person 7 the
// rows Quelle 4, Ziel 7 and Quelle 7, Ziel 9 give 4 and 9. DISTINCT works on the pair, so a link
// stored in both directions yields the partner twice.
std::vector<qint64> vorhandene_ehepartner(db::Database& kd, qint64 person)
{
    std::vector<qint64> r;
    db::Statement q(kd, "SELECT DISTINCT Ziel, Quelle FROM Daten_DS WHERE Art = 'E' AND "
                        "(Quelle = ?1 OR Ziel = ?1) ORDER BY Ziel, Quelle");
    q.bind(1, person);
    // Prepared once and used again for each partner, to leave out numbers that have no row in
    // Daten.
    db::Statement da(kd, "SELECT 1 FROM Daten WHERE Counter = ?1");
    while (q.step()) {
        const qint64 quelle = q.value(1).toInt();
        const qint64 ziel = q.value(0).toInt();
        const qint64 anderer = quelle == person ? ziel : quelle;
        da.bind(1, anderer);
        const bool vorhanden = da.step();
        // SQLite accepts new values only on a reset statement, so this must come before the next
        // bind; the result of the step is saved first.
        da.reset();
        if (vorhanden)
            r.push_back(anderer);
    }
    return r;
}

}  // namespace Saetze::Personen

/*
 * Serves repeated reads of persons, events, pictures and names from statements that are prepared
 * once and rebound on each call. Leser owns them through q; its methods bind a number, step, and
 * copy the columns into plain results, so callers never hold a running statement. Queries whose
 * SQL depends on a table or kind are prepared on first use and kept by their text. Ancestry
 * results are also remembered, so later changes to those rows are not seen by the same Leser.
 */
#include "leser.h"

#include <map>
#include <unordered_map>

namespace Saetze {

// Holds the database by reference, for preparing further statements later, so the database must
// outlive the Leser. Columns are fetched by name, which means a name used in a method has to
// appear in the matching SELECT.
struct Leser::Abfragen {
    explicit Abfragen(db::Database& d)
        : kd(d),
          person(d,
                 "SELECT vnamen, nnamen, geschlecht, listname, ahnennummer, vater, mutter, bild, memo, kekuel, "
                 "referenz, geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, ca1, ca2, namenrtf FROM Daten WHERE Counter = ?1"),
          kurz(d, "SELECT vnamen, nnamen, listname, geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, ca1, ca2 FROM Daten "
                  "WHERE Counter = ?1"),
          partner(d, "SELECT DISTINCT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)"),
          bild(d, "SELECT bildpfad, bildfile FROM Bilder WHERE Counter = ?1"),
          referenz(d, "SELECT Name FROM Referenz WHERE Counter = ?1"), ort(d, "SELECT Name FROM Ort WHERE Counter = ?1"),
          links(d, "SELECT Ziel, Ursprung FROM Ereignis_DS WHERE Quelle = ?1"),
          ereignis(d, "SELECT Counter, Art, Level, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, Ort, "
                      "Kurztext, Grund, Text FROM Ereignis WHERE Counter = ?1"),
          mitperson(d, "SELECT DISTINCT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1"), abstammung(d)
    {}
    db::Database& kd;
    db::Statement person, kurz, partner, bild, referenz, ort, links, ereignis, mitperson;
    Personen::Abstammungsleser abstammung;
    // An empty optional is remembered too, so a missing person is looked up only once.
    std::unordered_map<qint64, std::optional<Personen::Abstammung>> abstammungen;
    std::map<QString, db::Statement> weitere;  // by their SQL
    // The reference stays valid when more queries are added, because std::map does not move its
    // elements. Numbers are bound and not written into the SQL, so the map grows with the kinds of
    // query, not with the records read.
    db::Statement& abfrage(const QString& sql)
    {
        auto it = weitere.find(sql);
        if (it == weitere.end())
            it = weitere.emplace(sql, db::Statement(kd, sql)).first;
        return it->second;
    }
};

namespace {

// Needs a statement that stands on a row and selects all six columns; person and kurz both do. The
// two dates remain db::Value here, so Null survives.
Personen::Lebensdaten lebensdaten(db::Statement& s)
{
    return {s.value("geburtsdatum"), s.value("sterbedatum"), s.text("geburt_XX"),
            s.text("sterbe_XX"),     s.text("ca1"),          s.text("ca2")};
}

// Works for the referenz and ort statements alike because both select a column called Name.
std::optional<QString> name(db::Statement& st, qint64 nummer)
{
    st.bind(1, nummer);
    if (!st.step())
        return std::nullopt;
    return st.text("Name");
}

}  // namespace

Leser::Leser(db::Database& kd) : q(std::make_unique<Abfragen>(kd)) {}

// Defined here, where Abfragen is complete, since unique_ptr must see the whole type to delete it.
Leser::~Leser() = default;

std::optional<Leser::Person> Leser::person(qint64 nummer)
{
    db::Statement& s = q->person;
    s.bind(1, nummer);
    if (!s.step())
        return std::nullopt;
    Person p;
    p.vnamen = s.text("vnamen");
    p.nnamen = s.text("nnamen");
    p.geschlecht = s.text("geschlecht");
    p.listname = s.text("listname");
    p.ahnennummer = s.text("ahnennummer");
    // Kept beside the text so that an unset memo can be told from an empty one.
    p.memoNull = s.isNull("memo");
    p.memo = s.text("memo");
    p.namenrtf = s.text("namenrtf");
    p.vater = s.integer("vater");
    p.mutter = s.integer("mutter");
    p.bild = s.integer("bild");
    p.kekuel = s.integer("kekuel");
    p.referenz = s.integer("referenz");
    p.geburtsdatum = s.real("geburtsdatum");
    p.sterbedatum = s.real("sterbedatum");
    p.lebensdaten = lebensdaten(s);
    return p;
}

std::optional<Leser::Kurzname> Leser::kurzname(qint64 person)
{
    db::Statement& s = q->kurz;
    s.bind(1, person);
    if (!s.step())
        return std::nullopt;
    // The values are matched to Kurzname by position, so their order must follow its fields.
    return Kurzname{s.text("vnamen"), s.text("nnamen"), s.text("listname"), lebensdaten(s)};
}

std::optional<Personen::Abstammung> Leser::abstammung(qint64 person)
{
    auto it = q->abstammungen.find(person);
    if (it == q->abstammungen.end())
        it = q->abstammungen.emplace(person, q->abstammung(person)).first;
    return it->second;
}

// Returns the pairs as stored, with the person on either side: person 5 may get (5,8) and (9,5),
// and the caller picks the other number. (5,8) and (8,5) count as different pairs.
std::vector<std::pair<qint64, qint64>> Leser::partnerschaften(qint64 person)
{
    std::vector<std::pair<qint64, qint64>> r;
    db::Statement& s = q->partner;
    s.bind(1, person);
    while (s.step())
        r.emplace_back(s.integer("Quelle"), s.integer("Ziel"));
    return r;
}

std::optional<std::pair<QString, QString>> Leser::bilddatei(qint64 bild)
{
    db::Statement& s = q->bild;
    s.bind(1, bild);
    if (!s.step())
        return std::nullopt;
    return std::make_pair(s.text("bildpfad"), s.text("bildfile"));
}

std::optional<QString> Leser::referenzname(qint64 referenz)
{
    return name(q->referenz, referenz);
}

std::optional<QString> Leser::ortsname(qint64 ort)
{
    return name(q->ort, ort);
}

// Only the exact lower-case "d" passes; a link marked "D" is skipped, unlike in
// personenereignisse, which accepts both. An event linked twice with "d" is listed twice, and the
// query sets no order.
std::vector<qint64> Leser::ereignisse(qint64 person)
{
    std::vector<qint64> r;
    db::Statement& s = q->links;
    s.bind(1, person);
    while (s.step())
        if (s.text("Ursprung") == QStringLiteral("d"))
            r.push_back(s.integer("Ziel"));
    return r;
}

std::optional<Leser::Ereignis> Leser::ereignis(qint64 nummer)
{
    db::Statement& s = q->ereignis;
    s.bind(1, nummer);
    if (!s.step())
        return std::nullopt;
    Ereignis e;
    e.counter = s.integer("Counter");
    e.art = int(s.integer("Art"));
    e.level = int(s.integer("Level"));
    e.von = s.real("datum_von");
    e.bis = s.real("datum_bis");
    // These flags separate an unset date from a stored 0, which the plain numbers in von and bis
    // cannot express.
    e.vonNull = s.isNull("datum_von");
    e.bisNull = s.isNull("datum_bis");
    e.vonXX = s.text("datum_von_xx");
    e.bisXX = s.text("datum_bis_xx");
    e.ca = s.text("ca");
    e.kurztext = s.text("Kurztext");
    e.grund = s.text("Grund");
    e.text = s.text("Text");
    e.grundNull = s.isNull("Grund");
    e.ort = s.integer("Ort");
    return e;
}

// The reverse of ereignisse: from the event to its persons. DISTINCT covers Quelle and Ursprung
// together, so person 4 linked as "d" twice and as "D" once leaves two rows, of which one passes
// the test, and 4 is returned once.
std::vector<qint64> Leser::hauptpersonen(qint64 ereignis)
{
    std::vector<qint64> r;
    db::Statement& s = q->mitperson;
    s.bind(1, ereignis);
    while (s.step())
        if (s.text("Ursprung") == QStringLiteral("d"))
            r.push_back(s.integer("Quelle"));
    return r;
}

std::vector<Satz::Verwendung> Leser::verwendungen(const QString& tabelle, const QString& namensspalte, const QString& spalte,
                                                  qint64 nummer)
{
    // The SQL depends only on the table and the two columns, so calls for different numbers share
    // one prepared statement.
    return Satz::verwendungen(q->abfrage(Satz::verwendungsabfrage(tabelle, namensspalte, spalte)), nummer);
}

std::optional<double> Leser::ordnungsdatum(const QString& art, qint64 nummer)
{
    const char* sql = Satz::ordnungsabfrage(art);
    // A kind without an ordering query gives a null pointer; it is answered here, before the text
    // would be used as a key and prepared.
    if (!sql)
        return std::nullopt;
    return Satz::ordnungsdatum(q->abfrage(QString::fromLatin1(sql)), art, nummer);
}

std::optional<Verweise::Zeile> Leser::verweis(const QString& art, qint64 nummer)
{
    const char* sql = Verweise::abfrage(art);
    if (!sql)
        return std::nullopt;
    // art is passed along with the statement because the query was chosen by it, so both must
    // belong to the same kind.
    return Verweise::zeile(q->abfrage(QString::fromLatin1(sql)), art, nummer);
}

}  // namespace Saetze

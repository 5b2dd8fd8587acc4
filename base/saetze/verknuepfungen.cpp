/*
 * Reads and rewrites the link tables that tie records together: typed links, marriages and family
 * members, roles at events, and attached addresses and keywords. A marriage is a single row that
 * may name the couple in either order, so look-ups for a person test both columns and return the
 * opposite end. Role letters differ by case while the engine's compare ignores it, so functions
 * that need one exact role check the letter again. Changes pass through the announcing writers;
 * only ziele_setzen and eintraege_setzen open a transaction themselves, and the other functions
 * that run several statements rely on the caller's.
 */
#include "verknuepfungen.h"

#include "intern.h"
#include "melder.h"
#include "satz.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace Saetze::Verknuepfungen {

namespace {

// The query must take the number as ?1 and the letter as ?2, and give a number and a letter as its
// first two columns. Each row becomes one entry, so repeated links stay repeated.
std::vector<Ende> enden(db::Database& kd, const char* sql, qint64 nummer, const QString& art)
{
    db::Statement q(kd, sql);
    q.bind(1, nummer).bind(2, art);
    std::vector<Ende> l;
    while (q.step())
        l.push_back({q.integer(0), q.text(1)});
    return l;
}

// The other end of each marriage row the query finds for the person (bound as ?1).
std::vector<qint64> andere_enden(db::Database& kd, const char* sql, qint64 person)
{
    db::Statement q(kd, sql);
    q.bind(1, person);
    std::vector<qint64> l;
    while (q.step()) {
        const qint64 quelle = q.integer(0);
        // For person 5 the row (5, 8) gives 8 and the row (9, 5) gives 9.
        l.push_back(quelle == person ? q.integer(1) : quelle);
    }
    return l;
}

// For the persons at the other end of a change, whom the writer was not told about.
void person_gespeichert(db::Database& kd, qint64 person)
{
    melden(kd, Satzart::Person, person, Satzaenderung::Gespeichert);
}

}  // namespace

std::vector<Ende> ziele(db::Database& kd, qint64 nummer, const QString& art)
{
    return enden(kd, "SELECT Ziel, Art_Ziel FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2 ORDER BY rowid", nummer, art);
}

// The mirror of ziele: the same rows, searched by their target end.
std::vector<Ende> quellen(db::Database& kd, qint64 nummer, const QString& art)
{
    return enden(kd, "SELECT Quelle, Art_Quelle FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = ?2 ORDER BY rowid", nummer, art);
}

// A table this function does not know gives nullopt, whereas a known table without users gives an
// empty list, so callers can tell the two apart. For names only the links of persons ('D') count.
std::optional<std::vector<Ende>> verwender(db::Database& kd, const QString& tabelle, qint64 satz)
{
    const char* sql = nullptr;
    if (tabelle == QStringLiteral("Adressen"))
        sql = "SELECT Quelle, Ursprung FROM Adressen_DS WHERE Ziel = ?1 ORDER BY rowid";
    else if (tabelle == QStringLiteral("Namen"))
        sql = "SELECT Quelle, Ursprung FROM Namen_DS WHERE Ziel = ?1 AND Ursprung = 'D' ORDER BY rowid";
    else if (tabelle == QStringLiteral("Stichwort"))
        sql = "SELECT Quelle, Ursprung FROM Stichwort_DS WHERE Ziel = ?1 ORDER BY rowid";
    else
        return std::nullopt;
    std::vector<Ende> r;
    db::Statement st(kd, sql);
    st.bind(1, satz);
    while (st.step())
        r.push_back({st.integer(0), st.text(1)});
    return r;
}

std::vector<qint64> eintraege(db::Database& kd, const QString& tabelle, qint64 quelle, const QString& ursprung)
{
    // The table name is put into the SQL text, so just these two names get through; another one
    // yields an empty list without a query.
    if (tabelle != QStringLiteral("Adressen_DS") && tabelle != QStringLiteral("Stichwort_DS"))
        return {};
    return nummern(kd, QStringLiteral("SELECT Ziel FROM %1 WHERE Quelle = ?1 AND ursprung = ?2 ORDER BY rowid").arg(tabelle),
                   {db::Value(quelle), db::Value(ursprung)});
}

// A matching row has a Quelle equal to ?1 and therefore not null, so a null result can only mean
// that no row matched.
bool verbunden(db::Database& kd, const Ende& von, const Ende& zu)
{
    return !kd.scalar(QStringLiteral("SELECT Quelle FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2 AND Ziel = ?3 AND "
                                     "Art_Ziel = ?4"),
                      {db::Value(von.nummer), db::Value(von.art), db::Value(zu.nummer), db::Value(zu.art)})
                .isNull();
}

// An existing link is not looked for here; ziele_setzen drops repeats before it calls. The
// announcement names the source end, not the target.
void verbinden(db::Database& kd, const Ende& von, const Ende& zu)
{
    besitzer_schreiben(kd, von.nummer, von.art,
                       QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, ?2, ?3, ?4)"),
                       {db::Value(von.nummer), db::Value(von.art), db::Value(zu.nummer), db::Value(zu.art)});
}

// Every row with these four values goes, repeats included. The source record is announced only if
// there was such a row.
void loesen(db::Database& kd, const Ende& von, const Ende& zu)
{
    besitzer_schreiben(
        kd, von.nummer, von.art,
        QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2 AND Ziel = ?3 AND Art_Ziel = ?4"),
        {db::Value(von.nummer), db::Value(von.art), db::Value(zu.nummer), db::Value(zu.art)}, true);
}

// The rows kept under number 0 are copied, not moved: three of them become three links of the new
// record, and the originals stay until vorgemerkte_verwerfen removes them. With none waiting,
// nothing is announced.
void vorgemerkte_uebernehmen(db::Database& kd, qint64 nummer, const QString& art)
{
    besitzer_schreiben(
        kd, nummer, art,
        QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) "
                       "SELECT ?1, Art_Quelle, Ziel, Art_Ziel FROM Quellen_DS WHERE Quelle = 0 AND Art_Quelle = ?2"),
        {db::Value(nummer), db::Value(art)}, true);
}

// Passing number 0 makes besitzer_schreiben take its silent path, as there is no record to
// announce.
void vorgemerkte_verwerfen(db::Database& kd, const QString& art)
{
    besitzer_schreiben(kd, 0, art, QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = 0 AND Art_Quelle = ?1"),
                       {db::Value(art)});
}

std::vector<qint64> ehepartner(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)");
    q.bind(1, person);
    std::vector<qint64> l;
    while (q.step()) {
        const qint64 z = q.integer(1);
        const qint64 s = z == person ? q.integer(0) : z;
        // Rows (5, 8) and (8, 5) both lead from person 5 to 8, which is listed once. The query
        // sets no order, so callers cannot rely on one.
        if (std::find(l.begin(), l.end(), s) == l.end())
            l.push_back(s);
    }
    return l;
}

bool verheiratet(db::Database& kd, qint64 a, qint64 b)
{
    return !kd.scalar(QStringLiteral("SELECT Quelle FROM Daten_DS WHERE Art = 'E' AND ((Quelle = ?1 AND Ziel = ?2) OR "
                                     "(Quelle = ?2 AND Ziel = ?1))"),
                      {db::Value(a), db::Value(b)})
                .isNull();
}

// One statement removes the couple's rows in both orders. If there were none, neither person is
// announced.
void ehe_loesen(db::Database& kd, qint64 a, qint64 b)
{
    schreiben_wenn_geaendert(
        kd, Satzart::Person, std::vector<qint64>{a, b}, Satzaenderung::Gespeichert,
        QStringLiteral("DELETE FROM Daten_DS WHERE Art = 'E' AND ((Quelle = ?1 AND Ziel = ?2) OR (Quelle = ?2 AND Ziel = ?1))"),
        {db::Value(a), db::Value(b)});
}

// Stores a as Quelle and b as Ziel without looking for an existing row; ehe_verbinden is the
// variant that leaves exactly one.
void ehe_eintragen(db::Database& kd, qint64 a, qint64 b)
{
    schreiben(kd, Satzart::Person, std::vector<qint64>{a, b}, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'E')"), {db::Value(a), db::Value(b)});
}

// Deleting first leaves a single row in the order given, whatever was there: (8, 5) becomes (5,
// 8). Both steps need the caller's transaction, or a failing insert would leave the couple
// unmarried.
void ehe_verbinden(db::Database& kd, qint64 a, qint64 b)
{
    ehe_loesen(kd, a, b);
    ehe_eintragen(kd, a, b);
}

// Links to a missing event drop out through the inner join. The date is passed on as a database
// value instead of being turned into a number, and the order of the rows is left open.
std::vector<Teilnahme> weitere_ereignisse(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT E.Art, E.datum_von, E.Ort FROM Ereignis_DS AS L INNER JOIN Ereignis AS E "
                        "ON E.Counter = L.Ziel WHERE L.Quelle = ?1 AND L.Ursprung = 'D'");
    q.bind(1, person);
    std::vector<Teilnahme> l;
    while (q.step())
        l.push_back({q.integer(0), q.value(1), q.integer(2)});
    return l;
}

bool nimmt_teil(db::Database& kd, qint64 ereignis, qint64 person, const QString& ursprung)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ?1 AND Quelle = ?2 AND Ursprung = ?3"),
                     {db::Value(ereignis), db::Value(person), db::Value(ursprung)})
               .toInt() > 0;
}

// Replaces the whole role, so an empty list clears it. The delete compares character numbers: "d"
// is 100 and "D" is 68, so setting one role leaves the rows of the other.
void rolle_setzen(db::Database& kd, qint64 ereignis, const QString& ursprung, const std::vector<qint64>& personen)
{
    // The delete below reads the first character of the letter, which an empty string does not
    // have.
    if (ursprung.isEmpty())
        throw db::Error{db::ErrGeneral, QStringLiteral("No role letter")};
    // The rows of other roles stay: the letter is compared exactly, not as the engine compares text.
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = ?1 AND unicode(Ursprung) = ?2"),
              {db::Value(ereignis), db::Value(qint64(ursprung.at(0).unicode()))});
    // Rows are inserted in list order, which is the order rollenpersonen reads them back in. A
    // person listed twice gets two rows.
    for (qint64 p : personen)
        schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
                  QStringLiteral("INSERT INTO Ereignis_DS (Ziel, Ursprung, Quelle) VALUES (?1, ?2, ?3)"),
                  {db::Value(ereignis), db::Value(ursprung), db::Value(p)});
}

// The event is announced as saved even if it had no main person; the persons taken off it are not
// announced.
void hauptpersonen_loesen(db::Database& kd, qint64 ereignis)
{
    // Only the lower-case main role; the engine's compare ignores case.
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = ?1 AND Ursprung = 'd' COLLATE BINARY"), {db::Value(ereignis)});
}

void ehepartner_setzen(db::Database& kd, qint64 person, const std::vector<qint64>& liste)
{
    // Read before the delete, because afterwards no row names the former spouses any more.
    const std::vector<qint64> vorher = ehepartner(kd, person);
    const db::Value p(person);
    schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)"), {p});
    for (qint64 s : liste)
        schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
                  QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('E', ?1, ?2)"), {p, db::Value(s)});
    // Both sides of the change must hear of it: with 8 and 9 before and 9 and 10 now, person 8
    // loses the marriage and 10 gains it. The person itself was already announced by the writes
    // above.
    for (const auto& l : {vorher, liste})
        for (qint64 s : l)
            if (s != person)
                person_gespeichert(kd, s);
}

// The link table is joined to itself on the event: if a has events 3 and 4, and b has 4 and 6,
// only 4 pairs up, and it counts when its kind is art. Pairs of rows are counted, so a doubled
// link counts twice.
qint64 gemeinsame_ereignisse(db::Database& kd, qint64 a, qint64 b, int art)
{
    return kd
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS a JOIN Ereignis_DS b ON b.Ziel = a.Ziel JOIN Ereignis e "
                               "ON e.Counter = a.Ziel WHERE a.Quelle = ?1 AND a.Ursprung = 'd' AND b.Quelle = ?2 AND "
                               "b.Ursprung = 'd' AND e.Art = ?3"),
                {db::Value(a), db::Value(b), db::Value(art)})
        .toInt();
}

// A role at an event shows on both records, so the person is announced besides the event.
void ereignisperson_verbinden(db::Database& kd, qint64 ereignis, qint64 person, const QString& ursprung)
{
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Ereignis_DS (Ziel, Ursprung, Quelle) VALUES (?1, ?2, ?3)"),
              {db::Value(ereignis), db::Value(ursprung), db::Value(person)});
    person_gespeichert(kd, person);
}

// The role letter is not part of the condition: the person loses every role at this event.
void ereignisperson_loesen(db::Database& kd, qint64 ereignis, qint64 person)
{
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = ?1 AND Quelle = ?2"),
              {db::Value(ereignis), db::Value(person)});
    person_gespeichert(kd, person);
}

std::vector<qint64> hauptereignisse(db::Database& kd, qint64 person)
{
    // The engine's compare ignores case; the letter is checked exactly.
    db::Statement q(kd, "SELECT Ziel, Ursprung FROM Ereignis_DS WHERE Quelle = ?1 AND Ursprung = 'd' ORDER BY rowid");
    q.bind(1, person);
    std::vector<qint64> r;
    while (q.step())
        if (q.text(1) == QLatin1String("d"))
            r.push_back(q.integer(0));
    return r;
}

// DISTINCT works on the pair of columns, so a couple stored as (5, 8) and as (8, 5) gives the
// spouse twice, unlike ehepartner.
std::vector<qint64> ehepartner_nach_zeilen(db::Database& kd, qint64 person)
{
    return andere_enden(kd,
                        "SELECT DISTINCT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND "
                        "(Quelle = ?1 OR Ziel = ?1) ORDER BY Ziel, Quelle",
                        person);
}

std::vector<qint64> hauptereignisse_einmal(db::Database& kd, qint64 person)
{
    auto ds =
        kd.openDynaset(QStringLiteral("SELECT DISTINCT Ziel, ursprung FROM Ereignis_DS WHERE Quelle = ?1"), {db::Value(person)});
    std::vector<qint64> r;
    // The row count is tested along with the end mark, so no field is read from an empty set.
    for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
        if (ds->field(QStringLiteral("ursprung")).text() == QLatin1String("d"))
            r.push_back(ds->field(QStringLiteral("Ziel")).toInt());
    return r;
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// UPPER lets both role letters through, "d" and "D". A person linked to one event in both roles
// gets it twice, in the order of the links.
std::vector<Teilnahme> personenereignisse(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT e.Art, e.datum_von, e.Ort FROM Ereignis_DS s INNER JOIN Ereignis e ON e.Counter = s.Ziel "
                        "WHERE s.Quelle = ?1 AND UPPER(s.Ursprung) = 'D' ORDER BY s.rowid");
    q.bind(1, person);
    std::vector<Teilnahme> l;
    while (q.step())
        l.push_back({q.integer(0), q.value(1), q.integer(2)});
    return l;
}

// The same rows as ehepartner_nach_zeilen, but in whatever order the engine delivers them.
std::vector<qint64> ehepartner_je_zeile(db::Database& kd, qint64 person)
{
    return andere_enden(kd, "SELECT DISTINCT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)", person);
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The event table is not consulted, so the number of an event that no longer exists would be
// returned as well.
std::vector<qint64> ereignisse_der_person(db::Database& kd, qint64 person)
{
    return nummern(kd, QStringLiteral("SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1 AND Ursprung = 'D'"), {db::Value(person)});
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

void ziele_setzen(db::Database& kd, qint64 nummer, const QString& art, const std::vector<Ende>& ziele)
{
    // The old links are deleted before the new ones are written; one transaction keeps a state
    // without links from being committed in between.
    db::Transaction t(kd);
    besitzer_schreiben(kd, nummer, art, QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2"),
                       {db::Value(nummer), db::Value(art)});
    std::vector<Ende> geschrieben;
    for (const Ende& z : ziele) {
        // The first occurrence keeps its place: targets U 3, B 1, U 3 are stored as U 3, B 1.
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        verbinden(kd, {nummer, art}, z);
    }
    besitzer_melden(kd, nummer, art);
    t.commit();
}

void eintraege_setzen(db::Database& kd, bool stichwort, qint64 quelle, const QString& ursprung, const std::vector<qint64>& ziele)
{
    // Only these two constants can reach the SQL text below, so the table name needs no further
    // check.
    const QString tabelle = stichwort ? QStringLiteral("Stichwort_DS") : QStringLiteral("Adressen_DS");
    db::Transaction t(kd);
    besitzer_schreiben(kd, quelle, ursprung, QStringLiteral("DELETE FROM %1 WHERE Quelle = ?1 AND Ursprung = ?2").arg(tabelle),
                       {db::Value(quelle), db::Value(ursprung)});
    std::vector<qint64> geschrieben;
    // Order is kept and repeats are skipped as in ziele_setzen: 7, 3, 7 is stored as 7, 3.
    for (qint64 z : ziele) {
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        besitzer_schreiben(kd, quelle, ursprung,
                           QStringLiteral("INSERT INTO %1 (Quelle, Ursprung, Ziel) VALUES (?1, ?2, ?3)").arg(tabelle),
                           {db::Value(quelle), db::Value(ursprung), db::Value(z)});
    }
    besitzer_melden(kd, quelle, ursprung);
    t.commit();
}

// The letter is compared exactly, so "u" or an unlisted letter gives an empty list without a
// query.
std::vector<Eintrag> suchen(db::Database& kd, const QString& art, const QString& muster)
{
    // titel is the column shown, suche1 and suche2 are the columns searched and ordnung is the one
    // sorted by. They need not agree: events show their list text but are sorted by date.
    static const struct {
        const char* art;
        const char* tabelle;
        const char* titel;
        const char* suche1;
        const char* suche2;  // "" = one column
        const char* ordnung;
    } arten[] = {
        {"U", "Dokument", "Listentext", "Listentext", "Text", "Listentext"},
        {"B", "Bilder", "Listentext", "Listentext", "Bildtext", "Listentext"},
        {"E", "Ereignis", "Listentext", "Listentext", "Text", "Datum_von"},
        {"D", "Daten", "Listname", "Listname", "Memo", "Listname"},
        {"F", "Familie", "Name", "Text", "Name", "Name"},
        {"R", "Referenz", "Name", "Memo", "Name", "Name"},
        {"O", "Ort", "Name", "Name", "Memo", "Name"},
        {"A", "Adressen", "Listenname", "Listenname", "", "Listenname"},
        {"N", "Namen", "Namen", "Namen", "Text", "Namen"},
        {"S", "Stichwort", "Stichwort", "Stichwort", "Text", "Stichwort"},
    };
    for (const auto& k : arten) {
        if (art != QLatin1String(k.art))
            continue;
        // For "O" this becomes SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 OR Memo LIKE ?1
        // ORDER BY Name, Counter. Both conditions share ?1, so one bound value is enough.
        QString sql = QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %3 LIKE ?1")
                          .arg(QLatin1String(k.titel), QLatin1String(k.tabelle), QLatin1String(k.suche1));
        if (*k.suche2)
            sql += QStringLiteral(" OR %1 LIKE ?1").arg(QLatin1String(k.suche2));
        sql += QStringLiteral(" ORDER BY %1, Counter").arg(QLatin1String(k.ordnung));
        return eintrag_liste(kd, sql, {db::Value(muster)});
    }
    return {};
}

bool einzelverweis_setzen(db::Database& kd, Satzart art, qint64 n, bool ort, qint64 ziel)
{
    // Decides which kinds may take the link before anything is written: a place accepts a
    // reference but no place, and unlisted kinds accept neither. The false returned here looks the
    // same to the caller as that of a missing record.
    switch (art) {
    case Satzart::Ort:
        if (ort)
            return false;
        break;
    case Satzart::Person:
    case Satzart::Familie:
    case Satzart::Ereignis:
    case Satzart::Dokument:
    case Satzart::Bild:
    case Satzart::Name: break;
    default: return false;
    }
    return Satz::aendern(kd, art, n, {{ort ? QStringLiteral("Ort") : QStringLiteral("Referenz"), db::Value(ziel)}});
}

// In rows of Art 'F' Quelle is a family number, while in those of Art 'E' it is a person's.
// Without the condition on Art, family 5 would also collect the spouses of person 5.
std::vector<Eintrag> familienmitglieder(db::Database& kd, qint64 familie)
{
    return eintrag_liste(kd,
                         QStringLiteral("SELECT s.Ziel, d.Listname FROM Daten_DS s INNER JOIN Daten d ON d.Counter = s.Ziel "
                                        "WHERE s.Quelle = ?1 AND s.Art = 'F' ORDER BY s.rowid"),
                         {db::Value(familie)});
}

// The letter is selected as a third column just for the filter, which needs its stored spelling.
std::vector<Eintrag> rollenpersonen(db::Database& kd, qint64 ereignis, const QString& ursprung)
{
    return eintrag_liste(kd,
                         QStringLiteral("SELECT s.Quelle, d.Listname, s.Ursprung FROM Ereignis_DS s INNER JOIN Daten d "
                                        "ON d.Counter = s.Quelle WHERE s.Ziel = ?1 AND s.Ursprung = ?2 ORDER BY s.rowid"),
                         {db::Value(ereignis), db::Value(ursprung)},
                         // The query ignores case; "d" and "D" are different roles.
                         [&ursprung](const db::Statement& st) { return st.text(2) == ursprung; });
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// Without DISTINCT each marriage row counts, so a couple stored twice gives the spouse twice, at
// the places of its rows.
std::vector<qint64> ehepartner_in_schreibfolge(db::Database& kd, qint64 person)
{
    return andere_enden(kd, "SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1) ORDER BY rowid",
                        person);
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The callback gets Ziel first and Quelle second: the row with Quelle 5 and Ziel 8 calls f(8, 5).
// It runs while the query is still open.
void alle_ehezeilen(db::Database& kd, const std::function<void(qint64, qint64)>& f)
{
    db::Statement st(kd, "SELECT DISTINCT Ziel, Quelle FROM Daten_DS WHERE Art = 'E'");
    while (st.step())
        f(st.integer(0), st.integer(1));
}

// Here the source comes first and the event second, the reverse of alle_ehezeilen. Rows of every
// role are passed on, with the letter as stored.
void alle_ereignislinks(db::Database& kd, const std::function<void(qint64, qint64, const QString&)>& f)
{
    db::Statement st(kd, "SELECT Quelle, Ziel, Ursprung FROM Ereignis_DS");
    while (st.step())
        f(st.integer(0), st.integer(1), st.text(2));
}

}  // namespace Saetze::Verknuepfungen

namespace Saetze::Verknuepfungen {

// The CASE picks the other end inside the query, as andere_enden does in code, so that the name
// can be joined to it. A spouse without a person row drops out.
std::vector<Eintrag> ehepartner_mit_listname(db::Database& kd, qint64 person)
{
    std::vector<Eintrag> r;
    jede(kd,
         QStringLiteral("SELECT d.Counter, d.Listname FROM Daten_DS l JOIN Daten d ON d.Counter = "
                        "(CASE WHEN l.Quelle = ?1 THEN l.Ziel ELSE l.Quelle END) "
                        "WHERE l.Art = 'E' AND (l.Quelle = ?1 OR l.Ziel = ?1) ORDER BY l.rowid"),
         {db::Value(person)}, [&](const db::Dynaset& ds) {
             r.push_back({ds.field(QStringLiteral("Counter")).toInt(), ds.field(QStringLiteral("Listname")).text()});
         });
    return r;
}

}  // namespace Saetze::Verknuepfungen

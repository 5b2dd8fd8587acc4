/*
 * Holds the SQL for name words, for their parent chain through Obername and for the Namen_DS links
 * that tie persons to words. Look-ups read directly, while changes go through the shared write
 * helpers with the kind, number and change to announce. A change to a link is announced for the
 * person, a change to a word for the word. Deleting depends on the links: a word that a Namen_DS
 * row points to is kept.
 */
#include "namen.h"

#include "intern.h"
#include "melder.h"
#include "personen.h"

#include "base/datensatz.h"
#include "base/soundexmodul.h"
#include "sys/textzahl.h"

#include <QSet>

namespace Saetze::Namen {

std::optional<Wort> wort(db::Database& kd, qint64 name)
{
    db::Statement q(kd, "SELECT Namen, Text FROM Namen WHERE Counter = ?1");
    q.bind(1, name);
    if (!q.step())
        return std::nullopt;
    return Wort{q.text(0), q.text(1)};
}

qint64 mit_namen(db::Database& kd, const QString& name)
{
    // No match gives a Null value, which toInt turns into the 0 that callers test for.
    return kd.scalar(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = ?1 ORDER BY Counter LIMIT 1"), {db::Value(name)})
        .toInt();
}

void ort_nachtragen(db::Database& kd, qint64 name)
{
    // Only a Null place matches, so a place already set stays as it is and the call can be
    // repeated.
    still_schreiben(kd, Still::Ausbesserung, QStringLiteral("UPDATE Namen SET Ort = 0 WHERE Counter = ?1 AND Ort IS NULL"),
                    {db::Value(name)});
}

void einfuegen(db::Database& kd, qint64 name, const QString& wort, double erfasst)
{
    schreiben(
        kd, Satzart::Name, name, Satzaenderung::Angelegt,
        QStringLiteral("INSERT INTO Namen (Counter, Namen, Soundex, Text, erfasst, geaendert) VALUES (?1, ?2, ?3, ' ', ?4, ?4)"),
        {db::Value(name), db::Value(wort), db::Value(Soundexmodul::Soundex_bilden(wort)), db::Value(erfasst)});
}

int unbenutzte_loeschen(db::Database& kd, const std::vector<qint64>& namen)
{
    int geloescht = 0;
    db::Transaction t(kd);
    // Both statements are prepared once and serve every number in the list, so each needs a reset
    // before its next bind.
    db::Statement benutzt(kd, "SELECT 1 FROM Namen_DS WHERE Ziel = ?1 LIMIT 1");
    db::Statement kinder(kd, "SELECT Counter FROM Namen WHERE Obername = ?1");
    for (qint64 n : namen) {
        benutzt.reset();
        benutzt.bind(1, n);
        if (benutzt.step())
            continue;
        const std::vector<db::Value> w{db::Value(n)};
        // A number without a row, or one listed twice, changes no row here and is neither counted
        // nor followed by the work on its children.
        if (schreiben_wenn_geaendert(kd, Satzart::Name, n, Satzaenderung::Geloescht,
                                     QStringLiteral("DELETE FROM Namen WHERE Counter = ?1"), w) == 0)
            continue;
        ++geloescht;
        kinder.reset();
        kinder.bind(1, n);
        // The children's numbers are collected before the UPDATE, because afterwards no row has
        // this Obername and the announcement could not name them. If 5 is deleted and 9 lies below
        // it, 9 gets parent 0; should 9 come later in the list, it is then checked and deleted in
        // its own turn.
        std::vector<qint64> unten;
        while (kinder.step())
            unten.push_back(kinder.value(0).toInt());
        schreiben(kd, Satzart::Name, unten, Satzaenderung::Gespeichert,
                  QStringLiteral("UPDATE Namen SET Obername = 0 WHERE Obername = ?1"), w);
    }
    t.commit();
    return geloescht;
}

void kette_uebernehmen(db::Database& kd, db::Database& referenz, qint64 referenzname, double heute)
{
    // Each step can set a parent only for the row before it, because a row's number in the family
    // database is known only once its own step is done. Example: the chain is Hansi, Hans,
    // Johannes, and the family database has only Hans, as 40. Hansi is inserted, say as 81; Hans
    // is updated and 81 gets parent 40; Johannes is inserted as 82, and 40 gets parent 82 if it
    // had none.
    qint64 kindzeile = 0;  // the family row that waits for its parent
    QSet<qint64> besucht;
    for (qint64 n = referenzname; n != 0;) {
        // Without this set a chain such as 3, 8, 3 would never reach parent 0; here the second
        // visit to 3 throws.
        if (besucht.contains(n))
            throw db::Error{db::ErrGeneral, QStringLiteral("Namenkette im Kreis bei %1").arg(n)};
        besucht.insert(n);
        auto r = referenz.openDynaset(QStringLiteral("SELECT * FROM Namen WHERE Counter = ?1"), {db::Value(n)});
        if (r->recordCount() == 0)
            throw db::Error{db::ErrNoCurrentRecord, QStringLiteral("Name %1 fehlt in der Namendatenbank").arg(n)};
        const QString wort = r->field(QStringLiteral("Namen")).text();
        const db::Value text = r->field(QStringLiteral("Text"));
        // A Null memo becomes one blank, the same value the other inserts here store for an empty
        // memo.
        const db::Value memo = text.isNull() ? db::Value(QStringLiteral(" ")) : text;
        const qint64 eltern = r->field(QStringLiteral("Obername")).toInt();
        // The match is by word, since the two databases number their rows independently. Of
        // several equal words the lowest number comes first.
        const db::Value vorhanden =
            kd.scalar(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = ?1 ORDER BY Counter"), {db::Value(wort)});
        qint64 zeile = 0;
        if (vorhanden.isNull()) {
            zeile = Datensatz::naechster_Counter(kd, QStringLiteral("Namen"));
            schreiben(kd, Satzart::Name, zeile, Satzaenderung::Angelegt,
                      QStringLiteral("INSERT INTO Namen (Counter, Vorkommen, Namen, Text, Soundex, Referenz, Ort, Obername, "
                                     "erfasst, geaendert, markierung) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, 0, ?6, ?6, 0)"),
                      {db::Value(zeile), r->field(QStringLiteral("Vorkommen")), db::Value(wort), memo,
                       db::Value(Soundexmodul::Soundex_bilden(wort)), db::Value(heute)});
        } else {
            zeile = vorhanden.toInt();
            schreiben(kd, Satzart::Name, zeile, Satzaenderung::Gespeichert,
                      QStringLiteral("UPDATE Namen SET Text = ?1, geaendert = ?2, markierung = 0 WHERE Counter = ?3"),
                      {memo, db::Value(heute), db::Value(zeile)});
        }
        // The row of the step before gets this row as its parent, unless it has one already.
        if (kindzeile != 0 && kindzeile != zeile)
            schreiben_wenn_geaendert(
                kd, Satzart::Name, kindzeile, Satzaenderung::Gespeichert,
                QStringLiteral("UPDATE Namen SET Obername = ?1 WHERE Counter = ?2 AND (Obername = 0 OR Obername IS NULL)"),
                {db::Value(zeile), db::Value(kindzeile)});
        // New and existing rows alike wait here for their parent. Two steps can land on the same
        // family row when their words compare equal; the test against zeile above then keeps that
        // row from becoming its own parent.
        kindzeile = zeile;
        n = eltern;
    }
}

void loeschen(db::Database& kd, qint64 name)
{
    // The check stands before the first write, so a word in use is refused with nothing changed.
    if (!kd.scalar(QStringLiteral("SELECT Ziel FROM Namen_DS WHERE Ziel = ?1"), {db::Value(name)}).isNull())
        throw db::Error{db::ErrGeneral, QStringLiteral("Namen_DS")};
    schreiben_wenn_geaendert(kd, Satzart::Name, name, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Namen SET Obername = 0 WHERE Obername = ?1"), {db::Value(name)});
    quellen_loeschen(kd, name, "N");
    // Quelle alone is not enough: the 'N' limits the deletion to links that start from a name
    // word, leaving links of another origin with the same number.
    schreiben_wenn_geaendert(kd, Satzart::Name, name, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'N'"), {db::Value(name)});
    satz_loeschen(kd, Satzart::Name, name);
}

bool benutzt(db::Database& kd, qint64 name)
{
    // The same condition guards loeschen, so true here means loeschen would throw.
    return !kd.scalar(QStringLiteral("SELECT Ziel FROM Namen_DS WHERE Ziel = ?1"), {db::Value(name)}).isNull();
}

std::vector<Personenwort> der_person(db::Database& kd, qint64 person)
{
    // The inner join drops a link whose word row is missing, so the result can be shorter than the
    // person's list of links.
    db::Statement q(kd, "SELECT N.Namen, L.Art FROM Namen_DS AS L JOIN Namen AS N ON N.Counter = L.Ziel "
                        "WHERE L.Quelle = ?1 ORDER BY L.Stellung");
    q.bind(1, person);
    std::vector<Personenwort> r;
    while (q.step())
        r.push_back({q.text(0), q.value(1)});
    return r;
}

void person_loesen(db::Database& kd, qint64 person)
{
    schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert, QStringLiteral("DELETE FROM Namen_DS WHERE Quelle = ?1"),
              {db::Value(person)});
}

std::optional<Vorkommen> vorkommen(db::Database& kd, const QString& wort)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter, Vorkommen FROM Namen WHERE Namen = ?1"), {db::Value(wort)});
    // An empty set has no row to move to, so this test comes before moveFirst.
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return Vorkommen{ds->field(QStringLiteral("Counter")).toInt(), ds->field(QStringLiteral("Vorkommen"))};
}

std::optional<Treffer> erster_wie(db::Database& kd, const QString& muster)
{
    // Text decides before number: for "Ann*", Anna as row 9 comes before Annette as row 3.
    auto ds = kd.openDynaset(QStringLiteral("SELECT Namen, Vorkommen FROM Namen WHERE Namen LIKE ?1 ORDER BY Namen, Counter"),
                             {db::Value(muster)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return Treffer{ds->field(QStringLiteral("Namen")).text(), ds->field(QStringLiteral("Vorkommen"))};
}

}  // namespace Saetze::Namen

namespace Saetze::Namen {

std::optional<Vorkommen> erstes_wort(db::Database& kd, const QString& wort)
{
    // The order makes the choice fixed when a word is stored twice: of rows 4 and 9 it is 4.
    db::Statement q(kd, "SELECT Counter, Vorkommen FROM Namen WHERE Namen = ?1 ORDER BY Counter LIMIT 1");
    q.bind(1, db::Value(wort));
    if (!q.step())
        return std::nullopt;
    return Vorkommen{q.integer(0), q.value(1)};
}

qint64 wort_anlegen(db::Database& kd, const QString& namen, const QString& vorkommen, double jetzt)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Namen"));
    schreiben(kd, Satzart::Name, n, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Text, Obername, Ort, Referenz, erfasst, geaendert) "
                             "VALUES (?1, ?2, ?3, ' ', 0, 0, 0, ?4, ?4)"),
              {db::Value(n), db::Value(namen), db::Value(vorkommen), db::Value(jetzt)});
    return n;
}

void wort_setzen(db::Database& kd, qint64 name, const QString& vorkommen, const QString& namen)
{
    // The word is stored with its outer blanks and only the code ignores them, as in eingaben of
    // the record window, so both ways of saving give the same code.
    schreiben(kd, Satzart::Name, name, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Namen SET Vorkommen = ?2, Namen = ?3, Soundex = ?4 WHERE Counter = ?1"),
              {db::Value(name), db::Value(vorkommen), db::Value(namen),
               db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(namen)))});
}

void person_verbinden(db::Database& kd, qint64 person, const QString& wort, qint64 stellung, qint64 name, const QString& art)
{
    // The link keeps its own copy of the word's text. wort_setzen does not touch that copy, and
    // der_person reads the text from the Namen row instead.
    schreiben(
        kd, Satzart::Person, person, Satzaenderung::Gespeichert,
        QStringLiteral("INSERT INTO Namen_DS (Namen, Stellung, Ursprung, Quelle, Ziel, Art) VALUES (?1, ?2, 'D', ?3, ?4, ?5)"),
        {db::Value(wort), db::Value(stellung), db::Value(person), db::Value(name), db::Value(art)});
}

std::vector<qint64> alle_nummern(db::Database& kd)
{
    return nummern(kd, "SELECT Counter FROM Namen ORDER BY Counter");
}

}  // namespace Saetze::Namen

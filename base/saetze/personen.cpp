/*
 * Reads, changes and walks the persons in the table Daten, where vater and mutter hold the
 * parents' numbers and 0 means none. Simple look-ups run one SELECT and report a missing person as
 * nullopt, 0 or an empty result. Changes to a person's data mostly go through schreiben with the
 * numbers concerned, while choice marks and the filling of unset values take the still_schreiben
 * or Schreibanweisung way. The walks over ancestors and descendants remember the numbers they have
 * met, since stored parentage can form a loop. Rows are copied into result types by position, so a
 * SELECT and its type must change together.
 */
#include "personen.h"

#include "diagramme.h"
#include "intern.h"
#include "melder.h"
#include "namenszeichen.h"
#include "satz.h"

#include "base/datensatz.h"
#include "sys/textzahl.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace Saetze::Personen {

namespace {

const QString Tabelle = QStringLiteral("Daten");

// A column name cannot be bound as a value, so callers paste this one into the SQL text. Whatever
// is not Vater counts as the mother.
const char* elternspalte(Elternteil e)
{
    return e == Elternteil::Vater ? "vater" : "mutter";
}

}  // namespace

std::optional<Namen> namen(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT vnamen, nnamen, Geburtsname, Titel, listname FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    // Filled by position: the columns of the SELECT have to stay in the order of the members of
    // Namen.
    return Namen{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)};
}

std::optional<QString> listname(db::Database& kd, qint64 person)
{
    return text_der_zeile(kd, "SELECT listname FROM Daten WHERE Counter = ?1", person);
}

// The display setting is fetched and the statement prepared once here; gezeigt then reuses both
// for each person, which matters for long lists.
Listenzeilen::Listenzeilen(db::Database& kd)
    : anzeige_(listenanzeige(kd)), namen_(kd, "SELECT listname, vnamen, nnamen, Geburtsname, Titel FROM Daten WHERE Counter = ?1")
{}

std::optional<QString> Listenzeilen::gezeigt(qint64 person)
{
    // An earlier call that found no row returned without a reset, so the statement is reset before
    // it is bound again.
    namen_.reset();
    namen_.bind(1, person);
    if (!namen_.step())
        return std::nullopt;
    QString l = listname_zeigen({namen_.text(0), namen_.text(1), namen_.text(2), namen_.text(3), namen_.text(4)}, anzeige_);
    namen_.reset();
    return l;
}

std::optional<QString> gezeigter_listname(db::Database& kd, qint64 person)
{
    // Sets up a Listenzeilen for a single look-up; a caller with many persons should keep one and
    // call gezeigt. Only this function trims the result.
    const std::optional<QString> l = Listenzeilen(kd).gezeigt(person);
    return l ? std::optional<QString>(textzahl::trim(*l)) : std::nullopt;
}

QString vollname(db::Database& kd, qint64 person)
{
    const auto n = namen(kd, person);
    if (!n)
        return QString();
    // The parts are trimmed before joining and the whole once more after it, so a blank part
    // leaves no stray space: "Anna" and " " give "Anna", not "Anna ".
    return textzahl::trim(textzahl::trim(n->vnamen) + u' ' + textzahl::trim(n->nnamen));
}

std::optional<Lebensdaten> lebensdaten(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, ca1, ca2 FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    // The two dates are passed on as db::Value, so an unset date stays Null and is not mistaken
    // for day 0.
    return Lebensdaten{q.value(0), q.value(1), q.text(2), q.text(3), q.text(4), q.text(5)};
}

std::optional<Eltern> eltern(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Geschlecht, vater, mutter FROM Daten WHERE Counter = ?1");
    q.bind(1, person);
    if (!q.step())
        return std::nullopt;
    return Eltern{textzahl::trim(q.text(0)), q.integer(1), q.integer(2)};
}

std::optional<qint64> kekule(db::Database& kd, qint64 person)
{
    // COALESCE turns an unset number into 0, so a Null result can only mean that the person does
    // not exist. Without it the two cases would look alike.
    const db::Value v =
        kd.scalar(QStringLiteral("SELECT COALESCE(Kekuel, 0) FROM Daten WHERE Counter = ?1"), {db::Value(person)});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<qint64> proband(db::Database& kd)
{
    // In Kekulé numbering the person whose ancestry is counted has number 1, the father of n has
    // 2n and the mother 2n + 1. The row with 1 is therefore the starting person.
    const db::Value v = kd.scalar(QStringLiteral("SELECT Counter FROM Daten WHERE Kekuel = 1"));
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<qint64> bild(db::Database& kd, qint64 person)
{
    return zahl_der_zeile(kd, "SELECT Bild FROM Daten WHERE Counter = ?1", person);
}

bool vorhanden(db::Database& kd, qint64 person)
{
    // 0 is the link value for no person and is answered without a query.
    return person != 0 &&
           kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), {db::Value(person)}).toInt() > 0;
}

qint64 freier_baum(db::Database& kd, qint64 person)
{
    // quelle_art 'D' limits the search to trees that belong to a person, as numbers of other
    // record kinds may coincide. The lowest tree number wins; without a tree the Null result
    // becomes 0.
    return kd
        .scalar(QStringLiteral("SELECT Counter FROM Baum WHERE quelle = ?1 AND quelle_art = 'D' ORDER BY Counter"),
                {db::Value(person)})
        .toInt();
}

qint64 ahnentafel(db::Database& kd, qint64 person)
{
    // This look-up may write: an unset Ahnentafel is stored as 0 before the column is read. For a
    // missing person the update finds no row.
    still_schreiben(kd, Still::Ausbesserung,
                    QStringLiteral("UPDATE Daten SET Ahnentafel = 0 WHERE Counter = ?1 AND Ahnentafel IS NULL"),
                    {db::Value(person)});
    return kd.scalar(QStringLiteral("SELECT Ahnentafel FROM Daten WHERE Counter = ?1"), {db::Value(person)}).toInt();
}

void geburtsname_fuellen(db::Database& kd, qint64 person)
{
    // Only NULL is replaced, by the same single blank that anlegen stores, so a name already
    // entered is never overwritten.
    still_schreiben(kd, Still::Ausbesserung,
                    QStringLiteral("UPDATE Daten SET geburtsname = ' ' WHERE Counter = ?1 AND geburtsname IS NULL"),
                    {db::Value(person)});
}

void plausgeburt_setzen(db::Database& kd, qint64 person, qint64 jahr)
{
    schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Daten SET plausgeburt = ?2 WHERE Counter = ?1"), {db::Value(person), db::Value(jahr)});
}

std::vector<qint64> kinder(db::Database& kd, qint64 elternteil, Elternteil als)
{
    // The role decides the column, so a person entered as father of some children and mother of
    // others gets only one of the two groups per call.
    return Saetze::nummern(kd,
                           als == Elternteil::Vater
                               ? QStringLiteral("SELECT Counter FROM Daten WHERE Vater = ?1 ORDER BY Counter")
                               : QStringLiteral("SELECT Counter FROM Daten WHERE Mutter = ?1 ORDER BY Counter"),
                           {db::Value(elternteil)});
}

std::vector<Kind> kinder_nach_geburt(db::Database& kd, qint64 person)
{
    std::vector<Kind> r;
    // Unknown parents are stored as 0, so asking for the children of 0 would return everyone with
    // a parent missing.
    if (person <= 0)
        return r;
    db::Statement q(kd, "SELECT Counter, Geschlecht FROM Daten WHERE Vater = ?1 OR Mutter = ?1 ORDER BY Geburtsdatum, Counter");
    q.bind(1, person);
    while (q.step())
        r.push_back({q.integer(0), textzahl::trim(q.text(1))});
    return r;
}

std::vector<qint64> geschwister(db::Database& kd, qint64 person, qint64 vater, qint64 mutter)
{
    // A parent number of 0 must not reach the query, or all persons lacking that parent would
    // count as siblings. With neither parent known there is nothing to compare.
    if (vater <= 0 && mutter <= 0)
        return {};
    const QString sql = QStringLiteral("SELECT Counter FROM Daten WHERE (%1) AND Counter <> ?3 ORDER BY Geburtsdatum, Counter");
    QString bed;
    // With both parents known, one shared parent is enough, so half-siblings are included. For
    // vater 5 and mutter 0 the condition is only "Vater = ?1".
    if (vater > 0 && mutter > 0)
        bed = QStringLiteral("Vater = ?1 OR Mutter = ?2");
    else if (vater > 0)
        bed = QStringLiteral("Vater = ?1");
    else
        bed = QStringLiteral("Mutter = ?2");
    // All three values are passed even if the text uses only ?1 or only ?2. The numbered
    // placeholders make this work, since ?3 is always present and keeps each value in its place.
    return Saetze::nummern(kd, sql.arg(bed), {db::Value(vater), db::Value(mutter), db::Value(person)});
}

// Walks upwards from start with a stack and lists each existing person once, start included. fehl
// counts misses in a row (0 or a number without a row) and goes back to 0 with each new person.
// Take 1 with parents 2 and 3, who have none: the order is 1, 3, 2, and fehl reaches 2 after 3 and
// again after 2. With grenze 3 the walk finishes; with grenze 2 it ends before 2 and sets
// aufgegeben.
Walk vorfahren(db::Database& kd, qint64 start, int grenze)
{
    Walk w;
    std::set<qint64> gesehen;
    db::Statement q(kd, "SELECT Vater, Mutter FROM Daten WHERE Counter = ?1");
    std::vector<qint64> stapel{start};
    int fehl = 0;
    while (!stapel.empty() && fehl < grenze) {
        const qint64 p = stapel.back();
        stapel.pop_back();
        // A person reached by two lines, or by a loop, is passed over without changing fehl.
        if (gesehen.count(p))
            continue;
        q.bind(1, p);
        // Numbers up to 0 count as a miss without running the query.
        const bool da = p > 0 && q.step();
        if (!da) {
            q.reset();
            ++fehl;
            continue;
        }
        gesehen.insert(p);
        w.personen.push_back(p);
        // Both parents must be read before the reset, which gives up the current row. The mother
        // is pushed last and so visited first.
        const qint64 vater = q.integer(0), mutter = q.integer(1);
        q.reset();
        stapel.push_back(vater);
        stapel.push_back(mutter);
        fehl = 0;
    }
    w.aufgegeben = fehl >= grenze;
    return w;
}

// Walks downwards from start and lists each existing person once, start included. The sex decides
// which parent column leads to the children, so a woman's children are sought by Mutter alone. No
// limit on misses is needed as in vorfahren: only numbers of existing children are pushed, and the
// stack runs empty once all are seen.
Walk nachfahren(db::Database& kd, qint64 start, bool unbekanntUeberVater)
{
    Walk w;
    std::set<qint64> gesehen;
    db::Statement person(kd, "SELECT Geschlecht FROM Daten WHERE Counter = ?1");
    db::Statement ueberMutter(kd, "SELECT Counter FROM Daten WHERE Mutter = ?1 ORDER BY Counter");
    db::Statement ueberVater(kd, "SELECT Counter FROM Daten WHERE Vater = ?1 ORDER BY Counter");
    db::Statement ueberBeide(kd, "SELECT Counter FROM Daten WHERE Vater = ?1 OR Mutter = ?1 ORDER BY Counter");
    std::vector<qint64> stapel{start};
    while (!stapel.empty()) {
        const qint64 p = stapel.back();
        stapel.pop_back();
        // A child can be on the stack twice, pushed by each of its parents before its own turn;
        // the second copy is dropped here.
        if (p <= 0 || gesehen.count(p))
            continue;
        person.bind(1, p);
        if (!person.step()) {
            person.reset();
            continue;
        }
        const QString sex = textzahl::trim(person.text(0));
        person.reset();
        gesehen.insert(p);
        w.personen.push_back(p);
        // "W" searches by Mutter and "M" by Vater. Any other sex searches by Vater if
        // unbekanntUeberVater is set, otherwise by both columns.
        db::Statement& kinder = sex == QStringLiteral("W")                          ? ueberMutter
                                : sex == QStringLiteral("M") || unbekanntUeberVater ? ueberVater
                                                                                    : ueberBeide;
        kinder.bind(1, p);
        while (kinder.step())
            if (!gesehen.count(kinder.integer(0)))
                stapel.push_back(kinder.integer(0));
        kinder.reset();
    }
    return w;
}

qint64 waehlen(db::Database& kd, const std::vector<qint64>& personen, bool wert)
{
    // The marks are set in one transaction and one prepared statement, so a long list becomes
    // visible at once with the commit.
    db::Transaction t(kd);
    Schreibanweisung q(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Markierung = ?2 WHERE Counter = ?1"));
    qint64 n = 0;
    for (qint64 p : personen) {
        q.bind(1, p);
        // -1 stands for chosen and 0 for not chosen; the queries here test for <> 0.
        q.bind(2, qint64(wert ? -1 : 0));
        n += q.ausfuehren();
    }
    t.commit();
    return n;
}

int alle_waehlen(db::Database& kd, const Personenfilter& f, bool wert)
{
    // The mark has to be the first value, because the statement uses it as ?1. The filter receives
    // the list with that entry already in it, so values it adds come after.
    std::vector<db::Value> werte{db::Value(qint64(wert ? -1 : 0))};
    const QString bedingung = f.bedingung(werte);
    return still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Markierung = ?1 WHERE ") + bedingung, werte);
}

std::vector<std::pair<qint64, QString>> gewaehlte(db::Database& kd)
{
    std::vector<std::pair<qint64, QString>> r;
    // The sort expression is pasted in as SQL text, which a bound value could not supply. Counter
    // gives persons with equal list names a fixed order.
    db::Statement q(
        kd,
        QStringLiteral("SELECT Counter, Listname FROM Daten WHERE Markierung <> 0 ORDER BY %1, Counter").arg(listname_ordnung()));
    while (q.step())
        r.emplace_back(q.integer(0), q.text(1));
    return r;
}

int laengster_listname(db::Database& kd)
{
    // Trailing blanks do not count: "abc" followed by three blanks has length 3.
    db::Statement q(kd, "SELECT max(length(rtrim(Listname))) FROM Daten");
    return q.step() ? int(q.integer(0)) : 0;
}

std::pair<qint64, qint64> wahlzahlen(db::Database& kd)
{
    // Gives the chosen and the remaining persons: with 10 rows and 3 marks the result is {3, 7}. A
    // NULL mark falls into the ELSE branch and counts as not chosen.
    db::Statement q(kd, "SELECT sum(CASE WHEN Markierung <> 0 THEN 1 ELSE 0 END), count(*) FROM Daten");
    if (!q.step())
        return {0, 0};
    return {q.integer(0), q.integer(1) - q.integer(0)};
}

qint64 anlegen(db::Database& kd, const Neuperson& p)
{
    // Goes into both the birth and the death date of a new person. lebensspannen leaves out dates
    // that are not below this number, so the two places have to agree.
    constexpr qint64 keinDatum = 767011;
    const qint64 n = Datensatz::naechster_Counter(kd, Tabelle);
    // Text columns start with blanks rather than NULL, so the later fillings that test for IS NULL
    // leave new persons alone. Parents, picture, reference and place start at 0, for none. ?3
    // fills both dates and ?5 both erfasst and geaendert. The values follow the column list by
    // position, so a column added to one needs its value at the same place in the other.
    schreiben(kd, Satzart::Person, n, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Daten (counter, Geschlecht, geburtsdatum, sterbedatum, geburt_XX, sterbe_XX, lebt, "
                             "vater, mutter, Bild, Referenz, Ort, nnamen, vnamen, geburtsname, Titel, Tafeltext, Namenrtf, "
                             "Ahnennummer, NNsoundex, vnsoundex, onlineMemo, listname, erfasst, geaendert, markierung, ca1, ca2, "
                             "plausgeburt, kekuel, onlinedate, Ahnentafel, marker, onlinedb, GUID) VALUES (?1, ?2, ?3, ?3, "
                             "'XXX_______', 'XXX_______', -1, 0, 0, 0, 0, 0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
                             "?4, ?5, ?5, 0, '      ', '      ', 0, 0, 0, 0, ?6, -1, ?7)"),
              {db::Value(n), db::Value(p.geschlecht), db::Value(keinDatum), db::Value(p.listname), db::Value(p.erfasst),
               db::Value(p.marker), db::Value(p.guid)});
    return n;
}

void elternteil_setzen(db::Database& kd, qint64 person, Elternteil e, qint64 wert, std::optional<double> geaendert)
{
    // Without a moment the stored change date is left as it is, which is why there are two
    // statements rather than one with an empty value.
    if (geaendert)
        schreiben(
            kd, Satzart::Person, person, Satzaenderung::Gespeichert,
            QStringLiteral("UPDATE Daten SET %1 = ?2, geaendert = ?3 WHERE Counter = ?1").arg(QLatin1String(elternspalte(e))),
            {db::Value(person), db::Value(wert), db::Value(*geaendert)});
    else
        schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
                  QStringLiteral("UPDATE Daten SET %1 = ?2 WHERE Counter = ?1").arg(QLatin1String(elternspalte(e))),
                  {db::Value(person), db::Value(wert)});
}

void eltern_setzen(db::Database& kd, qint64 person, qint64 vater, qint64 mutter)
{
    // Both parents change in one statement, so the person is never stored with one new and one old
    // parent. A 0 removes the link.
    schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Daten SET vater = ?2, mutter = ?3 WHERE Counter = ?1"),
              {db::Value(person), db::Value(vater), db::Value(mutter)});
}

void kinder_loesen(db::Database& kd, qint64 elternteil, Elternteil als)
{
    // The children's numbers are read first: after the update no row names the parent any more,
    // and there would be nobody left to announce.
    const std::vector<qint64> k = kinder(kd, elternteil, als);
    schreiben(kd, Satzart::Person, k, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Daten SET %1 = 0 WHERE %1 = ?1").arg(QLatin1String(elternspalte(als))),
              {db::Value(elternteil)});
}

bool ist_nachkomme(db::Database& kd, qint64 person, qint64 vorfahr)
{
    // Nobody counts as their own descendant, even if the stored parentage runs in a loop, and 0 is
    // no person.
    if (person == 0 || vorfahr == 0 || person == vorfahr)
        return false;
    // ?1 is the ancestor from whom the recursive query starts, ?2 the person looked for among the
    // results. If the test fails the SELECT has no row, and the scalar is Null.
    return !kd.scalar(QStringLiteral("SELECT 1 WHERE ?2 IN (%1)").arg(nachkommen_abfrage(QStringLiteral("?1"))),
                      {db::Value(vorfahr), db::Value(person)})
                .isNull();
}

// UNION drops rows seen before, so a loop of parentage ends.
QString nachkommen_abfrage(const QString& person)
{
    // person is SQL text, a placeholder such as ?1 or an expression, and is inserted at both
    // places. The first SELECT finds the children and the second the children of all those found.
    // The starting person appears only if a loop leads back to it.
    return QStringLiteral("WITH RECURSIVE n(c) AS (SELECT Counter FROM Daten WHERE Vater = %1 OR Mutter = %1 "
                          "UNION SELECT d.Counter FROM Daten d JOIN n ON d.Vater = n.c OR d.Mutter = n.c) SELECT c FROM n")
        .arg(person);
}

// Builds the query for all ancestors of a person given as SQL text. The joined rows k with 0 and 1
// double each person reached, once for the father and once for the mother. Unknown parents enter v
// as 0 and are dropped at the end: with vater 8 and mutter 0 only 8 and its ancestors remain. The
// start is not included unless a loop leads back to it.
QString vorfahren_abfrage(const QString& person)
{
    // Father and mother of each person reached, by a join with the two parent columns' numbers.
    return QStringLiteral("WITH RECURSIVE v(c) AS (SELECT Vater FROM Daten WHERE Counter = %1 UNION SELECT Mutter FROM Daten "
                          "WHERE Counter = %1 UNION SELECT CASE k.i WHEN 0 THEN d.Vater ELSE d.Mutter END FROM v JOIN Daten "
                          "d ON d.Counter = v.c JOIN (SELECT 0 AS i UNION ALL SELECT 1) k) SELECT c FROM v WHERE c <> 0")
        .arg(person);
}

void geaendert_setzen(db::Database& kd, qint64 person, double geaendert)
{
    schreiben(kd, Satzart::Person, person, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Daten SET geaendert = ?2 WHERE Counter = ?1"), {db::Value(person), db::Value(geaendert)});
}

// Removes a person with all that hangs on it. The children have to be collected before their
// parent columns are cleared. No transaction is opened in this function itself, so a caller who
// wants the steps to succeed or fail together must hold one.
void loeschen(db::Database& kd, qint64 person)
{
    const std::vector<db::Value> n{db::Value(person)};
    // The children lose the person as parent: they are announced as changed.
    std::vector<qint64> k = kinder(kd, person, Elternteil::Vater);
    for (qint64 x : kinder(kd, person, Elternteil::Mutter))
        k.push_back(x);
    // Someone entered as their own parent would otherwise be announced as changed after being
    // deleted.
    std::erase(k, person);
    // The row goes first; the children's links to its number are cleared right after it, once for
    // each parent column.
    schreiben(kd, Satzart::Person, person, Satzaenderung::Geloescht, QStringLiteral("DELETE FROM Daten WHERE Counter = ?1"), n);
    schreiben(kd, Satzart::Person, k, Satzaenderung::Gespeichert, QStringLiteral("UPDATE Daten SET Vater = 0 WHERE Vater = ?1"),
              n);
    schreiben(kd, Satzart::Person, k, Satzaenderung::Gespeichert, QStringLiteral("UPDATE Daten SET Mutter = 0 WHERE Mutter = ?1"),
              n);
    // All statements share the one bound number. Their order counts for galleries and trees: the
    // rows of Galerie_DS and Baum_DS are found through their heads, so they must go before the
    // heads do. The letters in Art_Quelle, Ursprung and Quelle_Art keep records of other kinds
    // with the same number out of it.
    schreiben(kd, Satzart::Person, person, Satzaenderung::Geloescht,
              {
                  "DELETE FROM Ereignis_DS WHERE Quelle = ?1",
                  "DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'D'",
                  "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = 'D'",
                  "DELETE FROM Namen_DS WHERE Quelle = ?1",
                  "DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'D'",
                  "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'D'",
                  "DELETE FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)",
                  "DELETE FROM Daten_DS WHERE Art = 'F' AND Ziel = ?1",
                  "DELETE FROM Daten_DS WHERE Art = 'X' AND (Quelle = ?1 OR Ziel = ?1)",
                  // A later person with the reused number would be taken for these.
                  "UPDATE Familie SET Tafel_eins = 0 WHERE Tafel_eins = ?1",
                  "DELETE FROM Galerie_DS WHERE Galerie IN (SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D')",
                  "DELETE FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D'",
                  "DELETE FROM Baum_DS WHERE Baum IN (SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'D')",
                  "DELETE FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'D'",
              },
              n);
    Diagramme::person_entfernen(kd, person);
}

// Sorts the person's events into those shared with another existing person and those that are
// theirs alone. Suppose the person takes part in events 4 and 9 and someone else in 9 too: eigene
// gets 4 and geteilte gets 9. The join with Ereignis skips links to events that no longer exist,
// and DISTINCT lists an event once even if the person is linked to it twice.
Ereignisanteile ereignisanteile(db::Database& kd, qint64 person)
{
    // A participant row of a person that no longer exists shares nothing.
    db::Statement q(kd,
                    "SELECT DISTINCT l.Ziel, EXISTS (SELECT 1 FROM Ereignis_DS AS o JOIN Daten AS d ON d.Counter = o.Quelle "
                    "WHERE o.Ziel = l.Ziel AND o.Quelle <> ?1) FROM Ereignis_DS AS l JOIN Ereignis AS e ON e.Counter = l.Ziel "
                    "WHERE l.Quelle = ?1 ORDER BY l.Ziel");
    q.bind(1, db::Value(person));
    Ereignisanteile r;
    while (q.step())
        (q.integer(1) != 0 ? r.geteilte : r.eigene).push_back(q.integer(0));
    return r;
}

bool gewaehlt_setzen(db::Database& kd, qint64 person, bool neu)
{
    return still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Markierung = ?2 WHERE Counter = ?1"),
                           {db::Value(person), db::Value(neu ? -1 : 0)}) > 0;
}

std::vector<Altersangaben> gewaehlte_lebensdaten(db::Database& kd)
{
    // NOT INDEXED keeps SQLite from using an index on Daten, so the table is read through and the
    // chosen rows are sorted afterwards.
    db::Statement q(kd,
                    QStringLiteral("SELECT Counter, Geburtsdatum, Sterbedatum, Geschlecht, Listname, vnamen, nnamen FROM Daten "
                                   "NOT INDEXED WHERE Markierung <> 0 ORDER BY %1, Counter")
                        .arg(listname_ordnung()));
    std::vector<Altersangaben> r;
    while (q.step())
        r.push_back({q.integer(0), q.value(1), q.value(2), q.text(3), q.text(4), q.text(5), q.text(6)});
    return r;
}

void markierungen_loeschen(db::Database& kd)
{
    // The condition limits the write to rows that carry a mark, instead of rewriting the whole
    // table.
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET markierung = 0 WHERE markierung <> 0"));
}

bool markieren(db::Database& kd, qint64 person)
{
    return still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET markierung = -1 WHERE Counter = ?1"),
                           {db::Value(person)}) > 0;
}

std::vector<qint64> markierte(db::Database& kd)
{
    return Saetze::nummern(kd, QStringLiteral("SELECT Counter FROM Daten WHERE markierung <> 0 ORDER BY Counter"), {});
}

// Replaces the current choice by the ancestors or descendants of n, n included if it exists.
// geloescht runs once after the old marks are gone, and gezeigt receives list names as the walk
// goes on; either may be empty. Both run inside the open transaction, before the commit.
Linie linie_markieren(db::Database& kd, qint64 n, bool ahnen, const std::function<void()>& geloescht,
                      const std::function<void(const QString&)>& gezeigt)
{
    Linie m;
    // One transaction for the walk: the marks become visible together.
    db::Transaction tr(kd);
    // Only persons now chosen are touched. This has to come before the walk, or it would wipe the
    // new marks.
    alle_waehlen(kd, Personenfilter().gewaehlt(true), false);
    if (geloescht)
        geloescht();
    // Every choice cleared, the chosen persons are those the walk marks.
    QSet<qint64> markiert;
    Schreibanweisung setzen(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET markierung = -1 WHERE Counter = ?1"));
    db::Statement person(kd, "SELECT listname FROM Daten WHERE Counter = ?1");
    // Counts each call without testing for repeats, so a number may be passed only once. vorfahren
    // lists nobody twice, and the downward walk looks into markiert first.
    auto markiere = [&](qint64 p) {
        setzen.bind(1, p).ausfuehren();
        markiert.insert(p);
        ++m.markiert;
    };
    auto zeigen = [&](const QString& listname) {
        if (gezeigt)
            gezeigt(listname);
    };
    if (ahnen) {
        // The list is complete before the first mark is written, and aufgegeben is handed on so
        // that the caller can tell whether the walk hit its limit.
        const Walk w = vorfahren(kd, n);
        for (qint64 p : w.personen) {
            person.bind(1, p);
            if (person.step())
                zeigen(person.text("listname"));
            person.reset();
            markiere(p);
        }
        m.aufgegeben = w.aufgegeben;
        tr.commit();
        return m;
    }
    // Each child is pushed once, when it is marked, so the walk ends when the stack is empty: a
    // run of childless persons (a foundling home's hundred children) is no reason to stop.
    db::Statement kinder(kd, "SELECT Counter FROM Daten WHERE vater = ?1 OR mutter = ?1");
    std::vector<qint64> stapel{n};
    while (!stapel.empty()) {
        const qint64 p = stapel.back();
        stapel.pop_back();
        if (p == 0)
            continue;
        // The new children are gathered first and marked after the query has run to its end, so
        // Daten is not updated while it is still being read for them.
        std::vector<qint64> neu;
        kinder.bind(1, p);
        while (kinder.step())
            if (!markiert.contains(kinder.integer("Counter")))
                neu.push_back(kinder.integer("Counter"));
        // Marking at the moment of pushing keeps a child of two descendants from being pushed a
        // second time.
        for (qint64 k : neu) {
            stapel.push_back(k);
            markiere(k);
        }
        person.bind(1, p);
        if (person.step()) {
            const QString l = person.text("listname");
            // Only the start can still be unmarked here, as children are marked when pushed. The
            // test also prevents a second count if the start is entered as its own child.
            if (!markiert.contains(p))
                markiere(p);
            zeigen(l);
        }
    }
    tr.commit();
    return m;
}

int vorfahren_markieren(db::Database& kd, const std::function<void(const QString&)>& neu)
{
    // The persons now marked are the starting points. The list is local, so the numbers added to
    // it are lost here; the other overload hands them back.
    std::vector<qint64> personen = markierte(kd);
    return vorfahren_markieren(kd, personen, neu);
}

// Marks all ancestors of the given persons, appends the newly marked ones to personen and returns
// how many there were. The given persons themselves are not marked here. neu, if set, receives the
// name of each newly marked person.
int vorfahren_markieren(db::Database& kd, std::vector<qint64>& personen, const std::function<void(const QString&)>& neu)
{
    // A copy, because personen grows during the walk while offen shrinks.
    std::vector<qint64> offen = personen;
    QSet<qint64> gesehen(offen.begin(), offen.end());
    db::Statement eltern(kd, "SELECT vater, mutter FROM Daten WHERE Counter = ?1");
    db::Statement person(kd, "SELECT markierung, vnamen, nnamen FROM Daten WHERE Counter = ?1");
    Schreibanweisung setzen(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET markierung = -1 WHERE Counter = ?1"));
    int anzahl = 0;
    while (!offen.empty()) {
        const qint64 p = offen.back();
        offen.pop_back();
        eltern.bind(1, p);
        // Stays at 0, 0 if the person has no row, so the loop below finds no parents.
        qint64 ev[2] = {0, 0};
        if (eltern.step()) {
            ev[0] = eltern.integer(0);
            ev[1] = eltern.integer(1);
        }
        eltern.reset();
        for (qint64 e : ev) {
            if (e == 0 || gesehen.contains(e))
                continue;
            // Remembered before the look-up, so a number without a person is sought only once and
            // a loop of parentage ends.
            gesehen.insert(e);
            person.bind(1, e);
            if (!person.step()) {
                person.reset();
                continue;
            }
            const bool schon = person.integer(0) != 0;
            const QString name = textzahl::trim(person.text(1)) + u' ' + textzahl::trim(person.text(2));
            person.reset();
            // An ancestor already marked is not counted or reported again, but is still pushed
            // below: its own parents may lack the mark.
            if (!schon) {
                setzen.bind(1, e).ausfuehren();
                personen.push_back(e);
                ++anzahl;
                if (neu)
                    neu(name);
            }
            offen.push_back(e);
        }
    }
    return anzahl;
}

// Writes the person's row and everything linked to it into one text, so two calls over unchanged
// data give equal texts and a comparison shows whether something changed.
QString stand(db::Database& kd, qint64 person)
{
    QString t;
    const auto zeilen = [&](const char* sql) {
        db::Statement q(kd, sql);
        q.bind(1, person);
        // Opens the section of each query even if it has no rows, so the same row in another
        // section gives a different text.
        t += QLatin1Char('#');
        // Each value ends with a bar and each row with a line break, and NULL is written as <> to
        // keep it apart from empty text: 5, NULL and "a" become 5|<>|a| on one line.
        while (q.step()) {
            for (int c = 0; c < q.columnCount(); ++c)
                t += (q.isNull(c) ? QStringLiteral("<>") : q.text(c)) + QLatin1Char('|');
            t += QLatin1Char('\n');
        }
    };
    zeilen("SELECT * FROM Daten WHERE Counter = ?1");
    // Only the mark of the first section is there, so the person has no row. The result is then
    // empty, and rows left over in other tables are not looked at.
    if (t == QLatin1String("#"))
        return QString();
    // Every query sorts by rowid or Counter; without a fixed order, equal data could give
    // different texts. A new table that links to persons needs a line here for its changes to
    // show.
    const char* const bezuege[] = {
        "SELECT * FROM Namen_DS WHERE Quelle = ?1 ORDER BY rowid",
        "SELECT * FROM Ereignis_DS WHERE Quelle = ?1 ORDER BY rowid",
        "SELECT e.* FROM Ereignis e WHERE e.Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1) ORDER BY e.Counter",
        "SELECT d.* FROM Ereignis_DS d WHERE d.Ziel IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?1) ORDER BY d.rowid",
        "SELECT * FROM Quellen_DS WHERE (Quelle = ?1 AND Art_Quelle = 'D') OR (Ziel = ?1 AND Art_Ziel = 'D') ORDER BY rowid",
        "SELECT * FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'D' ORDER BY rowid",
        "SELECT * FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'D' ORDER BY rowid",
        "SELECT * FROM Daten_DS WHERE Quelle = ?1 OR Ziel = ?1 ORDER BY rowid",
        "SELECT Counter FROM Daten WHERE Vater = ?1 OR Mutter = ?1 ORDER BY Counter",
        "SELECT Counter FROM Familie WHERE Tafel_eins = ?1 ORDER BY Counter",
        "SELECT Counter FROM Galerie WHERE Quelle = ?1 AND Quelle_Art = 'D' ORDER BY Counter",
        "SELECT Counter FROM Baum WHERE Quelle = ?1 AND Quelle_Art = 'D' ORDER BY Counter",
    };
    for (const char* b : bezuege)
        zeilen(b);
    return t;
}

std::vector<qint64> nach_eltern(db::Database& kd, qint64 vater, qint64 mutter)
{
    QString sql;
    std::vector<db::Value> werte;
    // One common parent is enough. If both numbers are the same, one placeholder serves both
    // columns and only one value is passed, so the number of values matches the text.
    if (vater != 0 && mutter != 0) {
        sql = vater == mutter ? QStringLiteral("SELECT Counter FROM Daten WHERE vater = ?1 OR mutter = ?1 ORDER BY geburtsdatum")
                              : QStringLiteral("SELECT Counter FROM Daten WHERE vater = ?1 OR mutter = ?2 ORDER BY geburtsdatum");
        werte = vater == mutter ? std::vector<db::Value>{db::Value(vater)}
                                : std::vector<db::Value>{db::Value(vater), db::Value(mutter)};
    } else if (vater != 0) {
        sql = QStringLiteral("SELECT Counter FROM Daten WHERE vater = ?1 ORDER BY geburtsdatum");
        werte = {db::Value(vater)};
    } else if (mutter != 0) {
        sql = QStringLiteral("SELECT Counter FROM Daten WHERE mutter = ?1 ORDER BY geburtsdatum");
        werte = {db::Value(mutter)};
    } else {
        // With both parents unknown the result is empty, as 0 would match everyone with a parent
        // missing.
        return {};
    }
    std::vector<qint64> r;
    auto ds = kd.openDynaset(sql, werte);
    for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
        r.push_back(ds->field(QStringLiteral("Counter")).toInt());
    return r;
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

bool ahnentafel_setzen(db::Database& kd, qint64 person, qint64 baum)
{
    // Goes through Satz::aendern with just this one column, so the rest of the row is not part of
    // the change.
    return Satz::aendern(kd, Satzart::Person, person, {{QStringLiteral("Ahnentafel"), db::Value(baum)}});
}

bool listname_passt(db::Database& kd, const std::vector<QString>& muster)
{
    return passt(kd, "Daten", "Listname", muster);
}

std::vector<QString> kinderkennungen(db::Database& kd, qint64 person)
{
    // A child counts through either parent column. The order by number lets the list be matched
    // with other lists sorted by Counter.
    db::Statement q(kd, "SELECT GUID FROM Daten WHERE vater = ?1 OR mutter = ?1 ORDER BY Counter");
    q.bind(1, person);
    std::vector<QString> l;
    while (q.step())
        l.push_back(q.text(0));
    return l;
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

namespace {

// The condition the chosen persons meet, in brackets; it binds no value.
QString gewaehlt_bedingung()
{
    std::vector<db::Value> werte;
    const QString w = Personenfilter().gewaehlt(true).bedingung(werte);
    // The text is pasted into statements that number their own placeholders or have none. A filter
    // that brought values along would leave them unbound, and this check reports it in debug
    // builds.
    Q_ASSERT(werte.empty());
    return u'(' + w + u')';
}

}  // namespace

// Prepares three statements once for walking among the chosen persons. The condition for being
// chosen is built into m_kinder and m_gewaehlt but not into m_eltern.
Wahlwalk::Wahlwalk(db::Database& kd)
    : m_kinder(kd, QStringLiteral("SELECT Counter FROM Daten WHERE (vater = ?1 OR mutter = ?1) AND ") + gewaehlt_bedingung() +
                       QStringLiteral(" ORDER BY geburtsdatum")),
      m_eltern(kd, "SELECT vater, mutter FROM Daten WHERE Counter = ?1"),
      m_gewaehlt(kd, QStringLiteral("SELECT Counter FROM Daten WHERE Counter = ?1 AND ") + gewaehlt_bedingung())
{}

std::vector<qint64> Wahlwalk::kinder(qint64 person)
{
    m_kinder.bind(1, person);
    std::vector<qint64> l;
    while (m_kinder.step())
        l.push_back(m_kinder.integer(0));
    return l;
}

// Gives both parents whether chosen or not, so a walk that must stay within the choice has to ask
// gewaehlt about each. nullopt means that the person has no row, while a missing parent is a 0 in
// the pair.
std::optional<std::pair<qint64, qint64>> Wahlwalk::eltern(qint64 person)
{
    m_eltern.bind(1, person);
    std::optional<std::pair<qint64, qint64>> r;
    if (m_eltern.step())
        r.emplace(m_eltern.integer(0), m_eltern.integer(1));
    m_eltern.reset();
    return r;
}

bool Wahlwalk::gewaehlt(qint64 person)
{
    m_gewaehlt.bind(1, person);
    // The row is found only if the person exists and is chosen; a missing person thus gives false
    // as well.
    const bool ja = m_gewaehlt.step();
    m_gewaehlt.reset();
    return ja;
}

std::vector<Geburtszeile> gewaehlte_nach_geburt(db::Database& kd)
{
    // Equal birth dates are ordered by rowid, which keeps the result the same from call to call.
    db::Statement q(kd, QStringLiteral("SELECT Counter, geburtsdatum, geburt_XX FROM Daten WHERE ") + gewaehlt_bedingung() +
                            QStringLiteral(" ORDER BY geburtsdatum, rowid"));
    std::vector<Geburtszeile> l;
    while (q.step())
        l.push_back({q.integer(0), q.value(1), q.text(2)});
    return l;
}

std::vector<Namenszeile> gewaehlte_nach_namen(db::Database& kd, bool nachNachname)
{
    // The second column is the name the list is sorted by. Without nachNachname that is listname,
    // selected twice so that both forms fill Namenszeile at the same positions.
    db::Statement q(kd, (nachNachname ? QStringLiteral("SELECT Counter, nnamen, listname FROM Daten WHERE ")
                                      : QStringLiteral("SELECT Counter, listname, listname FROM Daten WHERE ")) +
                            gewaehlt_bedingung() +
                            (nachNachname ? QStringLiteral(" ORDER BY nnamen, rowid")
                                          : (QStringLiteral(" ORDER BY ") + listname_ordnung() + QStringLiteral(", rowid"))));
    std::vector<Namenszeile> l;
    while (q.step())
        l.push_back({q.integer(0), q.text(1), q.text(2)});
    return l;
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

QString listenspalte()
{
    return QStringLiteral("Listname");
}

std::vector<qint64> nummern(db::Database& kd)
{
    // The qualifier is needed: inside this namespace the plain name would find this very function,
    // which takes no SQL text.
    return Saetze::nummern(kd, "SELECT Counter FROM Daten ORDER BY Counter");
}

bool ist_vater(db::Database& kd, qint64 person)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Vater = ?1"), {db::Value(person)}).toInt() > 0;
}

void plausgeburten_setzen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& jahre)
{
    // Here ?1 is the year and ?2 the person, the reverse of plausgeburt_setzen. The statement is
    // prepared once for the whole list, and the loop opens no transaction of its own.
    Schreibanweisung q(kd, Still::Berechnung, QStringLiteral("UPDATE Daten SET Plausgeburt = ?1 WHERE Counter = ?2"));
    for (const auto& [person, jahr] : jahre)
        q.bind(1, jahr).bind(2, person).ausfuehren();
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// Hands f each person with a list name; rows where it is NULL are left out. With waehlen the names
// are tested first, and dates are fetched only for those accepted, which saves work when few
// match. Neither way sorts, so callers must not rely on an order.
void listennamen_durchlaufen(db::Database& kd, const std::function<void(const Listenzeile&)>& f,
                             const std::function<bool(std::string_view)>& waehlen)
{
    if (waehlen) {
        // The list names from their index; the number and dates of the chosen rows only.
        db::Statement namen(kd, QStringLiteral("SELECT rowid, listname FROM Daten WHERE listname IS NOT NULL"));
        // A second statement fetches the chosen row, so namen keeps its place in the list while
        // the dates are read.
        db::Statement zeile(kd, QStringLiteral("SELECT Counter, geburtsdatum, sterbedatum FROM Daten WHERE rowid = ?1"));
        const auto datum = [&zeile](int i) { return zeile.isNull(i) ? std::nullopt : std::optional<double>(zeile.real(i)); };
        while (namen.step()) {
            // The view points into the current row of namen and ends with its next step. f must
            // copy the name if it is to outlive the call.
            const std::string_view name = namen.utf8(1);
            if (!waehlen(name))
                continue;
            zeile.bind(1, namen.integer(0));
            if (zeile.step())
                f({zeile.integer(0), name, datum(1), datum(2)});
            zeile.reset();
        }
        return;
    }
    db::Statement st(kd,
                     QStringLiteral("SELECT Counter, listname, geburtsdatum, sterbedatum FROM Daten WHERE listname IS NOT NULL"));
    // An unset date becomes nullopt, as 0 would read as a real day.
    const auto datum = [&st](int i) { return st.isNull(i) ? std::nullopt : std::optional<double>(st.real(i)); };
    while (st.step())
        f({st.integer(0), st.utf8(1), datum(2), datum(3)});
}

db::Value lebensdatum(db::Database& kd, qint64 person, bool geburt)
{
    const std::optional<Lebensdaten> l = lebensdaten(kd, person);
    // A missing person gives the same Null as a person without the date, so callers cannot tell
    // the two apart here.
    if (!l)
        return {};
    return geburt ? l->geburtsdatum : l->sterbedatum;
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

std::vector<Kind> kinder_wie_gespeichert(db::Database& kd, qint64 person)
{
    // Unlike kinder_nach_geburt, the sex is passed on untrimmed and equal birth dates follow rowid
    // instead of Counter.
    db::Statement q(kd, "SELECT Counter, Geschlecht FROM Daten WHERE Vater = ?1 OR Mutter = ?1 ORDER BY Geburtsdatum, rowid");
    q.bind(1, person);
    std::vector<Kind> r;
    while (q.step())
        r.push_back({q.integer(0), q.text(1)});
    return r;
}

// Keeps the statement prepared, so one reader can serve a walk over many persons.
Abstammungsleser::Abstammungsleser(db::Database& kd)
    : st_(kd, "SELECT Geschlecht, Kekuel, Vater, Mutter FROM Daten WHERE Counter = ?1")
{}

std::optional<Abstammung> Abstammungsleser::operator()(qint64 person)
{
    st_.bind(1, person);
    if (!st_.step())
        return std::nullopt;
    // The values are copied before the reset gives up the row, and by position: sex, Kekuel,
    // father, mother.
    Abstammung a{st_.text(0), st_.integer(1), st_.integer(2), st_.integer(3)};
    st_.reset();
    return a;
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

std::vector<Eckdaten> alle_eckdaten(db::Database& kd, bool nach_listname)
{
    // The plus before Listname keeps SQLite from taking the order from an index, so the rows are
    // read from the table and sorted afterwards. Equal names follow rowid. Without nach_listname
    // no order is asked for.
    db::Statement st(kd, nach_listname ? "SELECT Counter, vater, mutter, listname, geschlecht, nnamen, vnamen, rowid FROM Daten "
                                         "ORDER BY +Listname, rowid"
                                       : "SELECT Counter, vater, mutter, listname, geschlecht, nnamen, vnamen, rowid FROM Daten");
    return zeilen_von<Eckdaten>(st, [](const db::Statement& q) -> Eckdaten {
        // The last member tells a list name that is NULL from one that is merely empty, which the
        // text alone would not show.
        return {q.integer(0), q.integer(1), q.integer(2), q.text(3), q.text(4), q.text(5), q.text(6), q.integer(7), q.isNull(3)};
    });
}

std::vector<Eckdaten> mit_namenwort_ohne_art(db::Database& kd)
{
    // Finds persons with at least one row in Namen_DS whose art is NULL or blank. The IN test
    // lists such a person once, however many of these rows there are.
    db::Statement st(kd, "SELECT Counter, listname, nnamen, vnamen, rowid FROM Daten WHERE Counter IN "
                         "(SELECT Quelle FROM Namen_DS WHERE trim(coalesce(art, '')) = '')");
    return zeilen_von<Eckdaten>(st, [](const db::Statement& q) -> Eckdaten {
        // The parents and the sex are not read by this query; they are filled with 0 and empty
        // text to keep the positions of Eckdaten.
        return {q.integer(0), 0, 0, q.text(1), {}, q.text(2), q.text(3), q.integer(4), q.isNull(1)};
    });
}

std::vector<Namenlos> ohne_namen(db::Database& kd)
{
    // In SQL, joining text with NULL gives NULL, so each part needs its coalesce; otherwise a
    // person with one unset column would be missed. A blank first name, a NULL last name and an
    // empty title join to " ", which trims to empty and matches.
    db::Statement st(kd, "SELECT Counter, vnamen, nnamen, titel, namenrtf, listname FROM Daten WHERE "
                         "trim(coalesce(vnamen, '') || coalesce(nnamen, '') || coalesce(titel, '')) = '' "
                         "ORDER BY +Listname, rowid");
    return zeilen_von<Namenlos>(st, [](const db::Statement& q) -> Namenlos {
        return {q.integer(0), q.text(1) + q.text(2) + q.text(3), q.text(4), q.text(5)};
    });
}

std::vector<Lebensspanne> lebensspannen(db::Database& kd, double mindestens)
{
    // Persons count only if both dates lie below the bound, and a NULL date fails the comparison
    // too. The difference is in days: birth 1000 and death 37525 make 36525, which passes if
    // mindestens is 36525, as the limit itself is included.
    db::Statement st(kd, "SELECT Counter, Listname, Geburtsdatum, Sterbedatum, vnamen, nnamen FROM Daten "
                         "WHERE Geburtsdatum < 767011 AND Sterbedatum < 767011 AND Sterbedatum - Geburtsdatum >= ?1 "
                         "ORDER BY +Listname, rowid");
    st.bind(1, mindestens);
    return zeilen_von<Lebensspanne>(st, [](const db::Statement& q) -> Lebensspanne {
        return {q.integer(0), q.text(1), q.real(2), q.real(3), q.text(4), q.text(5)};
    });
}

std::vector<Kindesnamen> kinder_mit_vater(db::Database& kd)
{
    db::Statement st(kd, "SELECT Counter, listname, Nnamen, geburtsname, Vater, vnamen FROM Daten WHERE Vater <> 0 "
                         "ORDER BY +Listname, rowid");
    return zeilen_von<Kindesnamen>(st, [](const db::Statement& q) -> Kindesnamen {
        // Whether the birth name is NULL is reported beside its text, so an unset name can be told
        // from a blank one.
        return {q.integer(0), q.text(1), q.text(2), q.isNull(3), q.text(3), q.integer(4), q.text(5)};
    });
}

void geburtsnamen_fuellen(db::Database& kd, const std::vector<qint64>& personen)
{
    // An empty list returns before a transaction is opened.
    if (personen.empty())
        return;
    db::Transaction t(kd);
    // Follows the same rule as geburtsname_fuellen, but prepares the statement once and commits
    // all persons together.
    Schreibanweisung setzen(kd, Still::Ausbesserung,
                            QStringLiteral("UPDATE Daten SET geburtsname = ' ' WHERE Counter = ?1 AND geburtsname IS NULL"));
    for (qint64 n : personen)
        setzen.bind(1, n).ausfuehren();
    t.commit();
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

std::vector<Dokumentverweis> dokumentverweise(db::Database& kd, qint64 person)
{
    std::vector<Dokumentverweis> r;
    // The link must run from a person ('D') to a document ('U'), since both columns hold bare
    // numbers. The join drops links whose document no longer exists, and rowid sets the order.
    jede(kd,
         QStringLiteral("SELECT d.Listentext, d.Dokref FROM Quellen_DS q JOIN Dokument d ON d.Counter = q.Ziel "
                        "WHERE q.Quelle = ?1 AND q.Art_Quelle = 'D' AND q.Art_Ziel = 'U' ORDER BY q.rowid"),
         {db::Value(person)}, [&](const db::Dynaset& ds) {
             r.push_back({ds.field(QStringLiteral("Listentext")).text(), ds.field(QStringLiteral("Dokref")).text()});
         });
    return r;
}

Datierter_eintrag listeneintrag(const db::Dynaset& zeile, const Listenanzeige& anzeige)
{
    // Titel is taken only if the record set has that column, whatever its case, and is empty
    // otherwise. The other columns named here are read without such a test, so the query behind
    // the set should supply them.
    return {zeile.field(QStringLiteral("Counter")).toInt(),
            listname_zeigen({zeile.field(QStringLiteral("Listname")).text(), zeile.field(QStringLiteral("vnamen")).text(),
                             zeile.field(QStringLiteral("nnamen")).text(), zeile.field(QStringLiteral("Geburtsname")).text(),
                             zeile.columns().contains(QLatin1String("Titel"), Qt::CaseInsensitive)
                                 ? zeile.field(QStringLiteral("Titel")).text()
                                 : QString()},
                            anzeige),
            zeile.field(QStringLiteral("erfasst")).toDouble(), zeile.field(QStringLiteral("geaendert")).toDouble()};
}

}  // namespace Saetze::Personen

namespace Saetze::Personen {

namespace {

// The numbers that the links of persons name (parents, names, events, sources, addresses,
// keywords, relations, a family's first person) where no person has them.
std::vector<qint64> verwaiste_nummern(db::Database& d)
{
    struct Verweis {
        const char *tabelle, *spalte, *bedingung;
    };
    // Lists each column that can name a person, with the condition under which it does. For Art
    // 'F' in Daten_DS only Ziel is one. The list corresponds to the links that loeschen clears; a
    // new kind of link to persons belongs in both.
    static const Verweis verweise[] = {
        {"Daten", "vater", ""},
        {"Daten", "mutter", ""},
        {"Ereignis_DS", "Quelle", ""},
        {"Namen_DS", "Quelle", ""},
        {"Quellen_DS", "Quelle", " WHERE Art_Quelle = 'D'"},
        {"Quellen_DS", "Ziel", " WHERE Art_Ziel = 'D'"},
        {"Adressen_DS", "Quelle", " WHERE Ursprung = 'D'"},
        {"Stichwort_DS", "Quelle", " WHERE Ursprung = 'D'"},
        {"Daten_DS", "Quelle", " WHERE Art IN ('E', 'X')"},
        {"Daten_DS", "Ziel", " WHERE Art IN ('E', 'X', 'F')"},
        {"Familie", "Tafel_eins", ""},
    };
    QStringList teile;
    // Tables or columns that this database does not have are skipped, as a single unknown name
    // would make the whole joined statement fail.
    for (const Verweis& v : verweise)
        if (d.hasTable(QLatin1String(v.tabelle)) && d.field(QLatin1String(v.tabelle), QLatin1String(v.spalte)))
            teile << QStringLiteral("SELECT %1 AS v FROM %2%3")
                         .arg(QLatin1String(v.spalte), QLatin1String(v.tabelle), QLatin1String(v.bedingung));
    std::vector<qint64> r;
    // Without any part the brackets after FROM would be empty, which is not valid SQL.
    if (teile.isEmpty())
        return r;
    // The test for IS NOT NULL is essential: if the inner list held a NULL, NOT IN would never be
    // true and no number would be found. DISTINCT removes the repeats that UNION ALL lets through.
    db::Statement st(d, QStringLiteral("SELECT DISTINCT v FROM (%1) WHERE v > 0 AND v NOT IN (SELECT Counter FROM Daten "
                                       "WHERE Counter IS NOT NULL) ORDER BY v")
                            .arg(teile.join(QStringLiteral(" UNION ALL "))));
    while (st.step())
        r.push_back(st.integer(0));
    return r;
}

// A person as the message names it: its first and last names, else its list name, with its number.
QString wie_bekannt(db::Database& d, qint64 nummer)
{
    db::Statement st(d, QStringLiteral("SELECT vnamen, nnamen, listname FROM Daten WHERE Counter = ?1"));
    st.bind(1, nummer);
    QString name;
    if (st.step()) {
        // simplified trims and joins inner runs of blanks, so blank name columns count as empty
        // and the list name steps in. "Anna" with a blank last name gives "Anna (12)"; with no
        // name at all the result is just "12".
        name = (st.text(0) + u' ' + st.text(1)).simplified();
        if (name.isEmpty())
            name = st.text(2).simplified();
    }
    return name.isEmpty() ? QString::number(nummer) : QStringLiteral("%1 (%2)").arg(name).arg(nummer);
}

}  // namespace

// Tries to give persons that were renumbered from a shared number the number their links still
// name. A number is assigned only if it is the sole candidate of one person and no candidate of
// any other. The pointers must not be null; to, byLinks, earlier and later are changed in place.
void doppelte_nummern_zuordnen(db::Database& kd, const std::vector<db::RenumberedRow*>& personen)
{
    const std::vector<qint64> verwaist = verwaiste_nummern(kd);
    // The missing numbers each renumbered person may have had: all of them for a single one, else
    // those between the numbers of the rows stored before and after it.
    std::vector<std::vector<qint64>> kandidaten;
    // All candidates are worked out before any row is changed, because the neighbours are found by
    // their present numbers and the test below compares the complete lists.
    for (db::RenumberedRow* n : personen) {
        std::vector<qint64> k = verwaist;
        if (personen.size() > 1 || verwaist.size() > 1) {
            // Looks up the row by its present number n->to and returns the number stored next to
            // it in rowid order, or nullopt at either end of the table.
            const auto nachbar = [&](const char* sql) {
                db::Statement st(kd, QString::fromLatin1(sql));
                st.bind(1, n->to);
                return st.step() && !st.isNull(0) ? std::optional<qint64>(st.integer(0)) : std::nullopt;
            };
            const auto vor = nachbar("SELECT Counter FROM Daten WHERE rowid < (SELECT rowid FROM Daten WHERE Counter = ?1) "
                                     "ORDER BY rowid DESC LIMIT 1");
            const auto nach = nachbar("SELECT Counter FROM Daten WHERE rowid > (SELECT rowid FROM Daten WHERE Counter = ?1) "
                                      "ORDER BY rowid LIMIT 1");
            // Keeps only numbers strictly between the neighbours: with 11 before, 14 after and 12
            // and 20 missing, 12 remains. A missing neighbour leaves its side open.
            std::erase_if(k, [&](qint64 v) { return (vor && v <= *vor) || (nach && v >= *nach); });
        }
        kandidaten.push_back(k);
    }
    db::Transaction tr(kd);
    for (size_t i = 0; i < personen.size(); ++i) {
        db::RenumberedRow& n = *personen[i];
        const std::vector<qint64>& k = kandidaten[i];
        // With candidates {12} for one person and {12, 13} for another, neither is moved: the
        // first shares 12 and the second has two to choose from. front is read only while eigen
        // holds, so never from an empty list.
        bool eigen = k.size() == 1;
        for (size_t j = 0; eigen && j < personen.size(); ++j)
            eigen = j == i || std::find(kandidaten[j].begin(), kandidaten[j].end(), k.front()) == kandidaten[j].end();
        if (eigen) {
            // The number is free, as verwaiste_nummern returns only numbers that no person has and
            // the test above lets no two persons take the same one.
            schreiben(kd, Satzart::Person, k.front(), Satzaenderung::Gespeichert,
                      QStringLiteral("UPDATE Daten SET Counter = ?1 WHERE Counter = ?2"),
                      {db::Value(k.front()), db::Value(n.to)});
            // to must follow the row at once, since the look-up for later below uses it.
            n.to = k.front();
            n.byLinks = true;
        }
        // Both texts are filled for each entry, moved or not, and only after the update, so they
        // show the numbers as they finally stand.
        n.earlier = wie_bekannt(kd, n.from);
        n.later = wie_bekannt(kd, n.to);
    }
    tr.commit();
}

}  // namespace Saetze::Personen

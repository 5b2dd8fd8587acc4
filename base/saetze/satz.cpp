/*
 * Shared SQL for the records of the family database: list queries, writes of named columns, and
 * reads of single rows, numbers and dates for tables keyed by Counter. Table and column names
 * enter the statement text as given and must come from code; values are bound. Writes run through
 * schreiben, schreiben_wenn_geaendert or schreiben_alle, which receive the record kind along with
 * the statement. A Listenabfrage grows in steps: zeilen_nach_muster starts it, geaendert_bereich
 * may narrow it, ordnen closes it, and abfragezeilen runs it.
 */
#include "satz.h"

#include "adresse_satz.h"
#include "bild_satz.h"
#include "dokument_satz.h"
#include "ereignisse.h"
#include "familien.h"
#include "intern.h"
#include "name_satz.h"
#include "namenszeichen.h"
#include "notiz_satz.h"
#include "ort_satz.h"
#include "personen.h"
#include "stichwort_satz.h"

#include <QStringList>

namespace Saetze::Satz {

// With nachSoundex only the condition moves to the Soundex column, and the order stays that of the
// list column. The caller then has to bind a pattern of sound codes as ?1, not of names.
QString listenabfrage(const QString& tabelle, const QString& listenspalte, bool nachSoundex)
{
    const bool listname = listenspalte.compare(QLatin1String("Listname"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE ?1 ORDER BY %3, Counter")
        .arg(tabelle, nachSoundex ? QStringLiteral("Soundex") : listenspalte,
             listname ? listname_ordnung(listenspalte) : listenspalte);
}

// Writes just the columns in werte and leaves geaendert alone unless it is among them. werte needs
// at least one pair, since an empty SET is not valid SQL. The result is true when a row was
// changed, false when n is missing.
bool aendern(db::Database& kd, const QString& tabelle, qint64 n, const Spaltenwerte& werte, Satzaenderung als)
{
    QString setzen;
    std::vector<db::Value> p;
    for (const auto& w : werte) {
        // Appended before the text is built, so p.size() is the placeholder's number. Two columns
        // a and b give "a = ?1, b = ?2", and the record number, pushed last, becomes ?3.
        p.push_back(w.second);
        setzen += QStringLiteral("%1%2 = ?%3").arg(p.size() > 1 ? QStringLiteral(", ") : QString(), w.first).arg(p.size());
    }
    p.push_back(db::Value(n));
    return schreiben_wenn_geaendert(kd, satzart_der(tabelle), n, als,
                                    QStringLiteral("UPDATE %1 SET %2 WHERE Counter = ?%3").arg(tabelle, setzen).arg(p.size()),
                                    p) > 0;
}

// Counter takes ?1, so the first pair of werte gets ?2. werte must not name Counter again, but it
// may be empty; the row then holds its number and the table's defaults.
void anlegen(db::Database& kd, const QString& tabelle, qint64 n, const Spaltenwerte& werte)
{
    QString spalten = QStringLiteral("Counter"), stellen = QStringLiteral("?1");
    std::vector<db::Value> p{db::Value(n)};
    for (const auto& w : werte) {
        p.push_back(w.second);
        spalten += QStringLiteral(", ") + w.first;
        stellen += QStringLiteral(", ?%1").arg(p.size());
    }
    // An insert that does not fail has added its row, so there is no need for
    // schreiben_wenn_geaendert here.
    schreiben(kd, satzart_der(tabelle), n, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, spalten, stellen), p);
}

bool aendern(db::Database& kd, Satzart art, qint64 n, const Spaltenwerte& werte, Satzaenderung als)
{
    return aendern(kd, tabelle(art), n, werte, als);
}
void anlegen(db::Database& kd, Satzart art, qint64 n, const Spaltenwerte& werte)
{
    anlegen(kd, tabelle(art), n, werte);
}

void leer_anlegen(db::Database& kd, const QString& tabelle, const QString& listenspalte, qint64 n, double jetzt,
                  std::optional<qint64> marker)
{
    std::vector<db::Value> p{db::Value(n), db::Value(jetzt)};
    // The marker comes last as ?3, so the numbers of the other placeholders hold with or without
    // it. Without a value the column is left out and takes the table's default, which is not the
    // same as writing 0.
    if (marker)
        p.push_back(db::Value(*marker));
    schreiben(kd, satzart_der(tabelle), n, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO %1 (Counter, %2, erfasst, geaendert%3) VALUES (?1, ' ', ?2, ?2%4)")
                  .arg(tabelle, listenspalte, marker ? QStringLiteral(", marker") : QString(),
                       marker ? QStringLiteral(", ?3") : QString()),
              p);
}

// Removes the row alone. Other rows that refer to n keep the number, so a caller has to clear such
// references itself.
void loeschen(db::Database& kd, const QString& tabelle, qint64 n)
{
    schreiben_wenn_geaendert(kd, satzart_der(tabelle), n, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(n)});
}

void marker_setzen(db::Database& kd, const QString& tabelle, qint64 n, bool an)
{
    schreiben_wenn_geaendert(kd, satzart_der(tabelle), n, Satzaenderung::Gespeichert,
                             QStringLiteral("UPDATE %1 SET marker = ?1 WHERE Counter = ?2").arg(tabelle),
                             {db::Value(an ? 1 : 0), db::Value(n)});
}

// The tree is not looked at: the caller must make sure that eltern is neither n itself nor one of
// its descendants, or the chain of parents would run in a circle.
void oberbegriff_setzen(db::Database& kd, const QString& tabelle, const QString& elternspalte, qint64 n, qint64 eltern)
{
    schreiben_wenn_geaendert(kd, satzart_der(tabelle), n, Satzaenderung::Gespeichert,
                             QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(tabelle, elternspalte),
                             {db::Value(eltern), db::Value(n)});
}

std::optional<Stempel> stempel(db::Database& kd, const QString& tabelle, qint64 n)
{
    db::Statement q(kd, QStringLiteral("SELECT erfasst, geaendert FROM %1 WHERE Counter = ?1").arg(tabelle));
    q.bind(1, n);
    if (!q.step())
        return std::nullopt;
    return Stempel{q.value(0).toDouble(), q.value(1).toDouble()};
}

// The column order is a contract with verwendungen, which reads the name from column 0, the number
// from 1 and Referenz from 2.
QString verwendungsabfrage(const QString& tabelle, const QString& namensspalte, const QString& spalte)
{
    return QStringLiteral("SELECT %1, Counter, Referenz FROM %2 WHERE %3 = ?1 ORDER BY rowid").arg(namensspalte, tabelle, spalte);
}

std::vector<Verwendung> verwendungen(db::Statement& st, qint64 nummer)
{
    std::vector<Verwendung> r;
    st.bind(1, nummer);
    while (st.step())
        r.push_back({st.integer(1), st.text(0), st.integer(2)});
    return r;
}

std::vector<Verwendung> verwendungen(db::Database& kd, const QString& tabelle, const QString& namensspalte, const QString& spalte,
                                     qint64 nummer)
{
    db::Statement st(kd, verwendungsabfrage(tabelle, namensspalte, spalte));
    return verwendungen(st, nummer);
}

// The set already stands on its row, so fields can be read at once. The caller owns it and must
// test for nullptr, which means that there is no row n.
std::unique_ptr<db::Dynaset> zeile(db::Database& kd, const QString& tabelle, qint64 n)
{
    auto r = kd.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(n)});
    if (r->recordCount() == 0)
        return nullptr;
    r->moveFirst();
    return r;
}

// Picks the query by the one-letter code; for D it delivers two dates, birth before death, which
// ordnungsdatum tries in that order. Other codes give nullptr.
const char* ordnungsabfrage(const QString& art)
{
    if (art == u"E")
        return "SELECT datum_von FROM Ereignis WHERE Counter = ?1";
    if (art == u"D")
        return "SELECT geburtsdatum, sterbedatum FROM Daten WHERE Counter = ?1";
    if (art == u"U")
        return "SELECT Datum FROM Dokument WHERE Counter = ?1";
    if (art == u"B")
        return "SELECT Datum FROM Bilder WHERE Counter = ?1";
    return nullptr;
}

std::optional<double> ordnungsdatum(db::Statement& st, const QString& art, qint64 nummer)
{
    st.bind(1, nummer);
    if (!st.step())
        return std::nullopt;
    constexpr double keinDatum = 767011;
    std::optional<double> r;
    // Takes the first usable date. For D with geburtsdatum 767011 and sterbedatum 700000 the first
    // is passed over and 700000 returned; if both are Null, 0 or 767011, the result stays empty.
    // The other queries have one column, so a second must not be read.
    for (int i = 0; i < (art == u"D" ? 2 : 1) && !r; ++i) {
        const db::Value v = st.value(i);
        if (!v.isNull() && v.toDouble() != 0 && v.toDouble() != keinDatum)
            r = v.toDouble();
    }
    // Must follow the reading of the values; it frees the statement for the next number, so that a
    // caller can go through many records with one prepared query.
    st.reset();
    return r;
}

std::optional<double> ordnungsdatum(db::Database& kd, const QString& art, qint64 nummer)
{
    // An unknown code and a record without a date both end as nullopt. The statement is prepared
    // on each call, so for long lists the overload taking a statement is cheaper.
    const char* sql = ordnungsabfrage(art);
    if (!sql)
        return std::nullopt;
    db::Statement st(kd, sql);
    return ordnungsdatum(st, art, nummer);
}

// A missing row cannot be told from a stored 0; use zeile_vorhanden where that matters.
qint64 zahl(db::Database& kd, const QString& tabelle, const QString& spalte, qint64 n)
{
    return kd.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1").arg(spalte, tabelle), {db::Value(n)}).toInt();
}

// Among equal values the lowest number wins. The comparison is a plain =, so a Null wert finds
// nothing, not even rows whose column is Null.
std::optional<qint64> erster_mit(db::Database& kd, const QString& tabelle, const QString& spalte, const db::Value& wert)
{
    const db::Value n =
        kd.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE %2 = ?1 ORDER BY Counter").arg(tabelle, spalte), {wert});
    if (n.isNull())
        return std::nullopt;
    return n.toInt();
}

QString nummernspalte()
{
    return QStringLiteral("Counter");
}

qint64 nummer(const db::Dynaset& zeile)
{
    return zeile.field(nummernspalte()).toInt();
}

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// Only places and notes are searched; other kinds give an empty list without a query. Despite the
// condition on the name, the rows come in the order of their numbers.
std::vector<Eintrag> nach_namen(db::Database& kd, Satzart art, const QString& muster)
{
    if (art == Satzart::Ort)
        return eintraege(kd, "SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Counter", muster);
    if (art == Satzart::Notiz)
        return eintraege(kd, "SELECT Counter, Name FROM Referenz WHERE Name LIKE ?1 ORDER BY Counter", muster);
    return {};
}

Satz::Stempel stempel(const db::Dynaset& zeile)
{
    return {zeile.field(QStringLiteral("erfasst")).toDouble(), zeile.field(QStringLiteral("geaendert")).toDouble()};
}

bool markiert(const db::Dynaset& zeile)
{
    return zeile.field(QStringLiteral("marker")).toInt() != 0;
}

// A pair to put among the values for aendern, which does not date the change by itself.
Satz::Spaltenwerte::value_type aenderungsdatum(double jetzt)
{
    return {QStringLiteral("geaendert"), db::Value(jetzt)};
}

// SQL ignores the case of column names, so "Marker" has to go as well as "marker". With the pair
// removed, aendern leaves the stored mark as it is.
void ohne_marker(Satz::Spaltenwerte& werte)
{
    std::erase_if(werte, [](const auto& w) { return w.first.compare(QLatin1String("marker"), Qt::CaseInsensitive) == 0; });
}

}  // namespace Saetze::Satz

namespace Saetze {

// There is no default label, so a compiler that checks switches can point out a new kind. Trees
// and galleries have no list column of their own here and fall through to "Name".
QString listenspalte(Satzart art)
{
    switch (art) {
    case Satzart::Person: return Personen::listenspalte();
    case Satzart::Familie: return Familien::listenspalte();
    case Satzart::Ereignis: return Ereignisse::listenspalte();
    case Satzart::Dokument: return Dokumente::listenspalte();
    case Satzart::Bild: return Bilder::listenspalte();
    case Satzart::Name: return Namen::listenspalte();
    case Satzart::Ort: return Orte::listenspalte();
    case Satzart::Notiz: return Notizen::listenspalte();
    case Satzart::Adresse: return Adressen::listenspalte();
    case Satzart::Stichwort: return Stichwoerter::listenspalte();
    case Satzart::Baum:
    case Satzart::Galerie: break;
    }
    return QStringLiteral("Name");
}

}  // namespace Saetze

namespace Saetze::Satz {

// Stores the value and returns its placeholder, "?1" on the first call and "?2" on the next.
// Conditions can thus be added in any combination, provided their text takes up the returned
// placeholder.
QString Listenabfrage::bind(const db::Value& v)
{
    werte.push_back(v);
    return QStringLiteral("?%1").arg(werte.size());
}

Listenabfrage alle_zeilen(const QString& tabelle, const QString& feld)
{
    Listenabfrage a;
    // The query leaves here complete with its ORDER BY, so no condition may be added afterwards:
    // an AND would land behind the order. Use zeilen_nach_muster with "*" for that.
    a.sql = QStringLiteral("SELECT * FROM %1 WHERE 1").arg(tabelle);
    ordnen(a, feld);
    return a;
}

Listenabfrage zeilen_nach_muster(const QString& tabelle, const QString& feld, const QString& muster)
{
    Listenabfrage a;
    a.sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabelle);
    musterbedingung(a, feld, muster);
    return a;
}

void musterbedingung(Listenabfrage& a, const QString& feld, const QString& muster)
{
    // "*" becomes a condition that is always true. A LIKE would drop the rows whose column is
    // Null.
    if (muster == QStringLiteral("*"))
        a.sql += QStringLiteral("1");
    else
        a.sql += feld + QStringLiteral(" LIKE ") + a.bind(db::Value(db::userPattern(muster)));
}

// The range includes von and excludes bis, so neighbouring ranges share no row: with 45000 and
// 45001 a stamp of 45000.75 is in and 45001.0 is out. The text starts with AND, so a WHERE
// condition must stand before it.
void geaendert_bereich(Listenabfrage& a, std::optional<qint64> von, std::optional<qint64> bis)
{
    if (von)
        a.sql += QStringLiteral(" AND geaendert >= ") + a.bind(db::Value(*von));
    if (bis)
        a.sql += QStringLiteral(" AND geaendert < ") + a.bind(db::Value(*bis));
}

namespace {

bool ist_listname(const QString& feld)
{
    return feld.compare(QLatin1String("Listname"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Must be the last step. Counter settles the order among equal names, so it stays the same from
// run to run.
void ordnen(Listenabfrage& a, const QString& feld)
{
    a.sql += QStringLiteral(" ORDER BY %1, Counter").arg(ist_listname(feld) ? listname_ordnung(feld) : feld);
}

bool zeile_vorhanden(db::Database& kd, const QString& tabelle, qint64 n)
{
    return !kd.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(n)}).isNull();
}

}  // namespace Saetze::Satz

namespace Saetze::Satz {

std::vector<Eintrag> abfragezeilen(db::Database& kd, const Listenabfrage& a, const QString& feld)
{
    std::vector<Eintrag> r;
    // A person's list name shows as the user reads it, from the name columns beside it.
    const bool personen = ist_listname(feld);
    const Listenanzeige anzeige = personen ? listenanzeige(kd) : Listenanzeige{};
    // The order here fixes the indexes below: w[0] is the number, w[1] the list column, and w[2]
    // to w[5] the name parts, which exist only for persons.
    QStringList spalten{QStringLiteral("Counter"), feld};
    if (personen)
        spalten << QStringLiteral("vnamen") << QStringLiteral("nnamen") << QStringLiteral("Geburtsname")
                << QStringLiteral("Titel");
    // A query run anew hands its rows again from the first.
    kd.openDynaset(a.sql, a.werte, spalten, [&](qint64 pos, const std::vector<db::Value>& w) {
        if (pos == 0)
            r.clear();
        r.push_back(
            {w[0].toInt(), personen ? listname_zeigen({w[1].text(), w[2].text(), w[3].text(), w[4].text(), w[5].text()}, anzeige)
                                    : w[1].text()});
    });
    return r;
}

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// Leaves the set behind its last row, so a caller that goes on reading must move it first. The
// count is tested beforehand, so an empty set is never moved.
std::vector<qint64> nummern(db::Dynaset& zeilen)
{
    std::vector<qint64> r;
    if (zeilen.recordCount() > 0)
        for (zeilen.moveFirst(); !zeilen.eof(); zeilen.moveNext())
            r.push_back(nummer(zeilen));
    return r;
}

}  // namespace Saetze::Satz

namespace Saetze::Satz {

void alle_markieren(db::Database& kd, qint64 wert)
{
    static constexpr Satzart arten[] = {Satzart::Person,   Satzart::Adresse, Satzart::Bild, Satzart::Ereignis,
                                        Satzart::Dokument, Satzart::Notiz,   Satzart::Ort};
    // One transaction around all tables, so that a failure in one does not leave the marks half
    // changed.
    db::Transaction t(kd);
    for (const Satzart art : arten) {
        // Without a WHERE the statement reaches every row of the table. wert is stored as given;
        // markiert counts any value but 0 as marked.
        schreiben_alle(kd, art, QStringLiteral("UPDATE %1 SET Marker = ?1").arg(tabelle(art)), {db::Value(wert)});
    }
    t.commit();
}

}  // namespace Saetze::Satz

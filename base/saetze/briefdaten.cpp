/*
 * Collects what a letter says about persons, events, sources and addresses, and stores the
 * finished letter as a document linked to its address. Readers copy columns by name into plain
 * structs, and link tables are read in rowid order. In the source links 'D' stands for a person,
 * 'E' for an event, 'A' for an address, 'U' for a document and 'R' for a reference. Storing takes
 * two calls: dokument_ablegen returns the document number, which brief_verweisen then ties to an
 * address. No transaction is opened here, so the caller must hold one around writes that belong
 * together.
 */
#include "briefdaten.h"

#include "intern.h"
#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"

namespace Saetze::Briefdaten {

namespace {

// The name is read byte by byte as Latin-1, so feld must not be a UTF-8 literal with umlauts.
QString text(const db::Dynaset& ds, const char* feld)
{
    return ds.field(QString::fromLatin1(feld)).text();
}

}  // namespace

// Only kind, start date and place are selected; the masks and the end date keep their defaults. A
// link whose event is gone is dropped by the join.
std::vector<Ereignisdatum> ereignisse(db::Database& kd, qint64 person)
{
    std::vector<Ereignisdatum> r;
    jede(kd,
         QStringLiteral("SELECT e.Art, e.datum_von, e.Ort FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                        "WHERE l.Quelle = ?1 AND l.Ursprung = 'D' ORDER BY l.rowid"),
         {db::Value(person)}, [&](const db::Dynaset& ds) {
             Ereignisdatum e;
             e.art = int(ds.field(QStringLiteral("Art")).toInt());
             e.von = ds.field(QStringLiteral("datum_von"));
             e.ort = ds.field(QStringLiteral("Ort")).toInt();
             r.push_back(std::move(e));
         });
    return r;
}

// The links of a drive the query and set its order, while b is only tested by EXISTS, so several
// links of b to one wedding do not multiply it. If a is linked to events 7 and 9, both of kind 4,
// and b only to 7, the result is event 7 alone.
std::vector<Ereignisdatum> gemeinsame_hochzeiten(db::Database& kd, qint64 a, qint64 b)
{
    std::vector<Ereignisdatum> r;
    jede(kd,
         QStringLiteral("SELECT e.datum_von, e.datum_von_xx, e.Ort FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                        "WHERE l.Quelle = ?1 AND l.Ursprung = 'D' AND e.Art = 4 AND EXISTS (SELECT 1 FROM Ereignis_DS m "
                        "WHERE m.Ziel = l.Ziel AND m.Quelle = ?2 AND m.Ursprung = 'D') ORDER BY l.rowid"),
         {db::Value(a), db::Value(b)}, [&](const db::Dynaset& ds) {
             Ereignisdatum e;
             // The WHERE clause has fixed the kind, so it is set here instead of being selected.
             e.art = 4;
             e.von = ds.field(QStringLiteral("datum_von"));
             e.von_xx = text(ds, "datum_von_xx");
             e.ort = ds.field(QStringLiteral("Ort")).toInt();
             r.push_back(std::move(e));
         });
    return r;
}

std::optional<Ereignisdatum> ereignisdaten(db::Database& kd, qint64 ereignis)
{
    // This reader fills each field, end date and masks included. The dates stay db::Value so that
    // an unset one can still be told from a real one.
    auto ds = kd.openDynaset(QStringLiteral("SELECT Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, Ort FROM Ereignis "
                                            "WHERE Counter = ?1"),
                             {db::Value(ereignis)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    Ereignisdatum e;
    e.art = int(ds->field(QStringLiteral("Art")).toInt());
    e.von = ds->field(QStringLiteral("datum_von"));
    e.von_xx = text(*ds, "datum_von_xx");
    e.bis = ds->field(QStringLiteral("datum_bis"));
    e.bis_xx = text(*ds, "datum_bis_xx");
    e.ort = ds->field(QStringLiteral("Ort")).toInt();
    return e;
}

std::vector<Quelle> ereignisquellen(db::Database& kd, qint64 ereignis)
{
    std::vector<Quelle> r;
    // The kind test belongs in the ON clauses: number 12 of kind 'U' must not pick up reference
    // 12. The left joins keep a source whose target is missing, with Null in the joined columns,
    // so the letter can still see that it exists.
    jede(kd,
         QStringLiteral("SELECT q.Art_Ziel, d.Listentext, d.Dokref, r.Name FROM Quellen_DS q "
                        "LEFT JOIN Dokument d ON q.Art_Ziel = 'U' AND d.Counter = q.Ziel "
                        "LEFT JOIN Referenz r ON q.Art_Ziel = 'R' AND r.Counter = q.Ziel "
                        "WHERE q.Quelle = ?1 AND q.Art_Quelle = 'E' ORDER BY q.rowid"),
         {db::Value(ereignis)}, [&](const db::Dynaset& ds) {
             r.push_back({text(ds, "Art_Ziel"), ds.field(QStringLiteral("Listentext")), ds.field(QStringLiteral("Dokref")),
                          ds.field(QStringLiteral("Name"))});
         });
    return r;
}

std::vector<Dokumentverweis> dokumentverweise(db::Database& kd, qint64 person)
{
    std::vector<Dokumentverweis> r;
    // Unlike ereignisquellen, this uses an inner join: a link to a missing document gives no
    // entry.
    jede(kd,
         QStringLiteral("SELECT d.Listentext, d.Dokref FROM Quellen_DS q JOIN Dokument d ON d.Counter = q.Ziel "
                        "WHERE q.Quelle = ?1 AND q.Art_Quelle = 'D' AND q.Art_Ziel = 'U' ORDER BY q.rowid"),
         {db::Value(person)}, [&](const db::Dynaset& ds) {
             r.push_back({text(ds, "Listentext"), text(ds, "Dokref")});
         });
    return r;
}

std::vector<std::pair<qint64, QString>> ehepartner(db::Database& kd, qint64 person)
{
    std::vector<std::pair<qint64, QString>> r;
    // A marriage row may name the person at either end, and CASE picks the other one. For person 5
    // the row 5-8 gives 8 and the row 3-5 gives 3. In this table 'E' marks a marriage, not an
    // event.
    jede(kd,
         QStringLiteral("SELECT d.Counter, d.Listname FROM Daten_DS l JOIN Daten d ON d.Counter = "
                        "(CASE WHEN l.Quelle = ?1 THEN l.Ziel ELSE l.Quelle END) "
                        "WHERE l.Art = 'E' AND (l.Quelle = ?1 OR l.Ziel = ?1) ORDER BY l.rowid"),
         {db::Value(person)},
         [&](const db::Dynaset& ds) { r.emplace_back(ds.field(QStringLiteral("Counter")).toInt(), text(ds, "Listname")); });
    return r;
}

// Placeholders are numbered by position in werte, which must therefore be bound whole and in
// order. Starting from an empty vector with an empty art, muster is ?1 and land is ?2; with art
// given, land moves to ?3.
QString adressenabfrage(const QString& muster, const QString& art, const QString& land, std::vector<db::Value>& werte)
{
    // The number is taken before the value is pushed, hence the + 1; the optional conditions push
    // first and use the size as it is. The pattern goes in unchanged, so wildcards are up to the
    // caller.
    QString sql = QStringLiteral("SELECT * FROM Adressen WHERE Listenname LIKE ?%1").arg(werte.size() + 1);
    werte.push_back(db::Value(muster));
    if (!art.isEmpty()) {
        werte.push_back(db::Value(art));
        sql += QStringLiteral(" AND Art = ?%1").arg(werte.size());
    }
    if (!land.isEmpty()) {
        werte.push_back(db::Value(land));
        sql += QStringLiteral(" AND Land = ?%1").arg(werte.size());
    }
    return sql + QStringLiteral(" ORDER BY Listenname");
}

QStringList adressenwerte(db::Database& kd, const QString& spalte)
{
    QStringList r;
    // A column name cannot be bound as a parameter and is spliced into the statement below, so
    // this test must stay ahead of it and admit column names only.
    if (spalte.compare(QLatin1String("Art"), Qt::CaseInsensitive) != 0 &&
        spalte.compare(QLatin1String("Land"), Qt::CaseInsensitive) != 0)
        return r;
    jede(kd, QStringLiteral("SELECT DISTINCT %1 AS w FROM Adressen").arg(spalte), {},
         [&](const db::Dynaset& ds) { r << text(ds, "w"); });
    return r;
}

std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse)
{
    auto ds =
        kd.openDynaset(QStringLiteral("SELECT Listenname, Adresse, Memo FROM Adressen WHERE Counter = ?1"), {db::Value(adresse)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return Anschrift{text(*ds, "Listenname"), text(*ds, "Adresse"), text(*ds, "Memo")};
}

std::optional<qint64> adresse_namens(db::Database& kd, const QString& listenname)
{
    // The name is compared as a whole, without wildcards. Several addresses may share it; the
    // ordering makes the lowest number win.
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter FROM Adressen WHERE Listenname = ?1 ORDER BY Counter"),
                             {db::Value(listenname)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return ds->field(QStringLiteral("Counter")).toInt();
}

bool dokument_vorhanden(db::Database& kd, qint64 dokument)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter FROM Dokument WHERE Counter = ?1"), {db::Value(dokument)});
    return ds->recordCount() > 0;
}

void brief_verweisen(db::Database& kd, qint64 adresse, qint64 dokument)
{
    // Without this delete, saving the same letter twice would leave two links. It goes straight to
    // the database, since the insert that follows carries the announcement for both steps.
    kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'A' AND Ziel = ?2 AND Art_Ziel = 'U'"),
               {db::Value(adresse), db::Value(dokument)});
    schreiben(kd, Satzart::Adresse, adresse, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'A', ?2, 'U')"),
              {db::Value(adresse), db::Value(dokument)});
}

// Works in two stages: a missing document first gets a bare row, then the same update runs for new
// and existing ones. Callers must go on with the returned number, which can differ from d.nummer.
qint64 dokument_ablegen(db::Database& kd, const Briefdokument& d)
{
    qint64 n = d.nummer;
    // A number that is set but has no row is not revived; the letter gets a new number.
    if (n <= 0 || !dokument_vorhanden(kd, n)) {
        n = Datensatz::naechster_Counter(kd, QStringLiteral("Dokument"));
        // These columns are written only at creation, so saving again keeps the place, reference,
        // mark and entry date the document has by then.
        Satz::anlegen(kd, Satzart::Dokument, n,
                      {{QStringLiteral("Art"), db::Value(0)},
                       {QStringLiteral("Dateipfad"), db::Value(QStringLiteral(" "))},
                       {QStringLiteral("Oberdoc"), db::Value(0)},
                       {QStringLiteral("Ort"), db::Value(0)},
                       {QStringLiteral("Referenz"), db::Value(0)},
                       {QStringLiteral("marker"), db::Value(d.marker)},
                       {QStringLiteral("erfasst"), db::Value(d.jetzt)}});
    }
    // These columns are overwritten on each save. That includes Bild: a picture number set in the
    // meantime goes back to 0.
    Satz::aendern(kd, Satzart::Dokument, n,
                  {{QStringLiteral("Listentext"), db::Value(d.titel)},
                   {QStringLiteral("datum_xx"), db::Value(QStringLiteral("__________"))},
                   {QStringLiteral("Datum"), db::Value(d.tag)},
                   {QStringLiteral("ca"), db::Value(QStringLiteral("     "))},
                   {QStringLiteral("Dokref"), db::Value(d.betreff)},
                   {QStringLiteral("Anmerkung"), db::Value(d.infotext)},
                   {QStringLiteral("Dok_Art"), db::Value(QStringLiteral("A"))},
                   {QStringLiteral("Vorlage"), db::Value(QStringLiteral("O"))},
                   {QStringLiteral("geaendert"), db::Value(d.jetzt)},
                   {QStringLiteral("Bild"), db::Value(0)},
                   {QStringLiteral("Text"), db::Value(d.text)}});
    return n;
}

// Entry and change date get the same moment. Kind and country are not part of Anschrift and are
// not written here.
qint64 adresse_anlegen(db::Database& kd, const Anschrift& a, double jetzt)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Adressen"));
    Satz::anlegen(kd, Satzart::Adresse, n,
                  {{QStringLiteral("Listenname"), db::Value(a.listenname)},
                   {QStringLiteral("Memo"), db::Value(a.memo)},
                   {QStringLiteral("Adresse"), db::Value(a.adresse)},
                   {QStringLiteral("erfasst"), db::Value(jetzt)},
                   {QStringLiteral("geaendert"), db::Value(jetzt)},
                   {QStringLiteral("markierung"), db::Value(0)}});
    return n;
}

namespace {

// The row must carry Counter, erfasst and geaendert besides the text column, whose name differs:
// Listname for persons, Listenname for addresses.
Listenzeile listenzeile(const db::Dynaset& z, const char* textspalte)
{
    return {z.field(QStringLiteral("Counter")).toInt(), z.field(QString::fromLatin1(textspalte)).text(),
            z.field(QStringLiteral("erfasst")).toDouble(), z.field(QStringLiteral("geaendert")).toDouble()};
}

}  // namespace

Listenzeile personenzeile(const db::Dynaset& zeile, const Listenanzeige& anzeige)
{
    Listenzeile z = listenzeile(zeile, "Listname");
    // The stored list name is only the starting point; together with the separate name parts it is
    // turned into the form anzeige asks for. The person query must therefore also select vnamen,
    // nnamen and Geburtsname.
    z.text = listname_zeigen({z.text, zeile.field(QStringLiteral("vnamen")).text(), zeile.field(QStringLiteral("nnamen")).text(),
                              zeile.field(QStringLiteral("Geburtsname")).text()},
                             anzeige);
    return z;
}

Listenzeile adressenzeile(const db::Dynaset& zeile)
{
    return listenzeile(zeile, "Listenname");
}

QString filterspalte(bool land)
{
    // The names must stay among those adressenwerte accepts, or its list would come back empty.
    return land ? QStringLiteral("Land") : QStringLiteral("Art");
}

}  // namespace Saetze::Briefdaten

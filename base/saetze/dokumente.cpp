/*
 * Creates, renames, saves, deletes and looks up rows of Dokument, and builds the queries its lists
 * run on. Writes go through shared helpers that take the record kind, the number and the kind of
 * change together with the SQL. The query builders run nothing: bedingungen and listenabfrage
 * return SQL text and push its values onto the caller's vector, so text and vector have to be used
 * together. brief_ablegen instead works column by column through Satz and first asks vorhanden
 * whether it must create a row.
 */
#include "dokumente.h"

#include "diagramme.h"
#include "intern.h"
#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"

namespace Saetze::Dokumente {

// The number is taken as given, so the caller must pick a free one first. Text columns start as a
// single blank, not Null, and the one moment ?4 fills both erfasst and geaendert. The mask
// 'XXX_______' is the value by which listenabfrage later recognises an unknown date.
void leer_anlegen(db::Database& kd, qint64 dokument, const QString& listentext, qint64 keinDatum, double jetzt, qint64 marker)
{
    schreiben(kd, Satzart::Dokument, dokument, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Dokument (counter, Listentext, Text, Dokref, Anmerkung, Dateipfad, datum, "
                             "datum_xx, ca, erfasst, geaendert, Dok_Art, art, Bild, vorlage, marker) "
                             "VALUES (?1, ?2, ' ', ' ', ' ', ' ', ?3, 'XXX_______', '     ', ?4, ?4, 'D', 0, 0, 'O', ?5)"),
              {db::Value(dokument), db::Value(listentext), db::Value(keinDatum), db::Value(jetzt), db::Value(marker)});
}

// The change date stays as it was; text_speichern is the one that moves it.
bool benennen(db::Database& kd, qint64 dokument, const QString& listentext)
{
    return schreiben_wenn_geaendert(kd, Satzart::Dokument, dokument, Satzaenderung::Gespeichert,
                                    QStringLiteral("UPDATE Dokument SET Listentext = ?1 WHERE Counter = ?2"),
                                    {db::Value(listentext), db::Value(dokument)}) > 0;
}

bool text_speichern(db::Database& kd, qint64 dokument, const QString& listentext, const QString& text, double jetzt)
{
    return schreiben_wenn_geaendert(
               kd, Satzart::Dokument, dokument, Satzaenderung::Gespeichert,
               QStringLiteral("UPDATE Dokument SET Text = ?2, Listentext = ?3, geaendert = ?4 WHERE Counter = ?1"),
               {db::Value(dokument), db::Value(text), db::Value(listentext), db::Value(jetzt)}) > 0;
}

// Example: with one value already in werte, art 3 and only von set, the result is " AND Art = ?2
// AND Datum >= ?3". Kind 0 is a real condition here, only negative values mean any. A row whose
// Datum is Null fails either date bound.
QString bedingungen(const Filter& f, std::vector<db::Value>& werte)
{
    QString s;
    if (f.art >= 0)
        s += QStringLiteral(" AND Art = ") + binden(werte, db::Value(f.art));
    if (f.von)
        s += QStringLiteral(" AND Datum >= ") + binden(werte, db::Value(*f.von));
    if (f.bis)
        s += QStringLiteral(" AND Datum <= ") + binden(werte, db::Value(*f.bis));
    return s;
}

// The inner join does the checking: a Bild of 0 or one that points to a deleted picture yields no
// row, so the scalar is Null and the result 0.
qint64 bild(db::Database& kd, qint64 nummer)
{
    const db::Value b =
        kd.scalar(QStringLiteral("SELECT b.Counter FROM Dokument d JOIN Bilder b ON b.Counter = d.Bild WHERE d.Counter = ?1"),
                  {db::Value(nummer)});
    return b.isNull() ? 0 : b.toInt();
}

void loeschen(db::Database& kd, qint64 dokument)
{
    quellen_loeschen(kd, dokument, "U");
    // Both link tables also serve other record kinds, so the number alone would hit the links of,
    // say, an event with the same number; Ursprung 'U' limits the delete to documents.
    schreiben_wenn_geaendert(kd, Satzart::Dokument, dokument, Satzaenderung::Geloescht,
                             {"DELETE FROM Stichwort_DS WHERE Ursprung = 'U' AND Quelle = ?1",
                              "DELETE FROM Adressen_DS WHERE Ursprung = 'U' AND Quelle = ?1"},
                             {db::Value(dokument)});
    // Children are detached, not deleted. Without this their Oberdoc would name a number that no
    // longer exists.
    schreiben_wenn_geaendert(kd, Satzart::Dokument, dokument, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Dokument SET Oberdoc = 0 WHERE Oberdoc = ?1"), {db::Value(dokument)});
    Diagramme::galerien_loeschen(kd, dokument, QStringLiteral("U"));
    satz_loeschen(kd, Satzart::Dokument, dokument);
}

void luecken_fuellen(db::Database& kd, qint64 dokument)
{
    // The Saetze:: prefix is needed: inside this namespace the plain name finds the function being
    // defined, which takes no column list. The day 767011 and the mask 'XXX_______' belong
    // together as the unknown date.
    Saetze::luecken_fuellen(kd, "Dokument", dokument,
                            {{"ca", db::Value(" ")},
                             {"Datum", db::Value(767011)},
                             {"datum_xx", db::Value("XXX_______")},
                             {"marker", db::Value(0)},
                             {"Dokref", db::Value(" ")},
                             {"Anmerkung", db::Value(" ")},
                             {"Dateipfad", db::Value(" ")}});
}

QString listenabfrage(const Listenfilter& f, std::vector<db::Value>& werte)
{
    // The pattern is pushed only after the text is built, hence size() + 1; the conditions below
    // push first and use size(). The two-argument arg() fills %1 and %2 and leaves %3 for the next
    // call.
    QString sql = QStringLiteral("SELECT %1 FROM Dokument WHERE %2 LIKE ?%3")
                      .arg(f.ganze_zeile ? QStringLiteral("*") : QStringLiteral("Counter, Listentext, geaendert, erfasst"),
                           f.im_text ? QStringLiteral("Text") : QStringLiteral("Listentext"))
                      .arg(werte.size() + 1);
    werte.emplace_back(f.muster);
    if (f.zeitraum) {
        werte.emplace_back(f.zeitraum->first);
        werte.emplace_back(f.zeitraum->second);
        const qint64 i = qint64(werte.size());
        // With the pattern as ?1 the bounds become ?2 and ?3, since i is 3 after both pushes. The
        // outer brackets keep the OR from overriding the pattern and the conditions added after
        // it.
        sql += QStringLiteral(" AND ((Datum >= ?%1 AND Datum <= ?%2) OR datum_xx = 'XXX_______')").arg(i - 1).arg(i);
    }
    // Here 0 means any kind, unlike Filter::art, where 0 is a kind and -1 means any.
    if (f.ereignisart != 0) {
        werte.emplace_back(qint64(f.ereignisart));
        sql += QStringLiteral(" AND Art = ?%1").arg(werte.size());
    }
    if (!f.dokart.isEmpty()) {
        werte.emplace_back(f.dokart);
        sql += QStringLiteral(" AND Dok_Art = ?%1").arg(werte.size());
    }
    if (!f.vorlage.isEmpty()) {
        werte.emplace_back(f.vorlage);
        sql += QStringLiteral(" AND Vorlage = ?%1").arg(werte.size());
    }
    if (f.nur_markierte)
        sql += QStringLiteral(" AND marker = 1");
    // Counter as second key gives equal dates or list texts a fixed order.
    sql += f.nach_datum ? QStringLiteral(" ORDER BY Datum, Counter") : QStringLiteral(" ORDER BY Listentext, Counter");
    return sql;
}

std::optional<Texte> texte(db::Database& kd, qint64 dokument)
{
    db::Statement q(kd, "SELECT Listentext, Text FROM Dokument WHERE Counter = ?1");
    q.bind(1, dokument);
    if (!q.step())
        return std::nullopt;
    return Texte{q.text(0), q.text(1)};
}

// Both LIKE terms share ?1, so the caller binds the pattern once. The brackets make the marker
// condition apply to matches in either column.
QString schnellabfrage(bool nur_markierte, Ordnung ordnung)
{
    QString sql =
        QStringLiteral("SELECT Counter, Listentext, geaendert, erfasst FROM Dokument WHERE (Listentext LIKE ?1 OR Text LIKE ?1)");
    if (nur_markierte)
        sql += QStringLiteral(" AND marker = 1");
    return sql + (ordnung == Ordnung::Markierung ? QStringLiteral(" ORDER BY markierung")
                  : ordnung == Ordnung::Datum    ? QStringLiteral(" ORDER BY Datum")
                                                 : QStringLiteral(" ORDER BY Listentext"));
}

}  // namespace Saetze::Dokumente

namespace Saetze::Dokumente {

bool vorhanden(db::Database& kd, qint64 dokument)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter FROM Dokument WHERE Counter = ?1"), {db::Value(dokument)});
    return ds->recordCount() > 0;
}

// Creation sets only the columns that the update below leaves alone; the update then runs for new
// and existing documents alike. An existing document therefore keeps its parent, file path, marker
// and creation date.
qint64 brief_ablegen(db::Database& kd, const Brief& d)
{
    qint64 n = d.nummer;
    // A number that is set but missing is not reused: for n = 12 without a row 12, the letter gets
    // the next free number, which the caller learns from the return value.
    if (n <= 0 || !vorhanden(kd, n)) {
        n = Datensatz::naechster_Counter(kd, QStringLiteral("Dokument"));
        Satz::anlegen(kd, Satzart::Dokument, n,
                      {{QStringLiteral("Art"), db::Value(0)},
                       {QStringLiteral("Dateipfad"), db::Value(QStringLiteral(" "))},
                       {QStringLiteral("Oberdoc"), db::Value(0)},
                       {QStringLiteral("Ort"), db::Value(0)},
                       {QStringLiteral("Referenz"), db::Value(0)},
                       {QStringLiteral("marker"), db::Value(d.marker)},
                       {QStringLiteral("erfasst"), db::Value(d.jetzt)}});
    }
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

}  // namespace Saetze::Dokumente

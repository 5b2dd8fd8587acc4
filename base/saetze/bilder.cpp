/*
 * Reads and changes picture rows and the link rows that refer to them, with plain SQL and no state
 * kept between calls. A link row holds a bare number plus a kind letter, and 'B' marks a picture,
 * so a query on such a table has to test both. Chart and gallery lookups share one row reader.
 * Deletion clears the references first and removes the record last, inside one transaction.
 */
#include "bilder.h"

#include "intern.h"
#include "melder.h"

#include "sys/textzahl.h"

#include <QStringList>

namespace Saetze::Bilder {

namespace {

// Runs a query with one parameter and copies its rows in query order. The SQL must yield columns
// named Counter, Name and Art, which is why callers alias a column or a literal as Art; ablage
// keeps its 0.
std::vector<Verwender> verwender(db::Database& kd, const QString& sql, qint64 nummer)
{
    std::vector<Verwender> r;
    auto ds = kd.openDynaset(sql, {db::Value(nummer)});
    // An empty result returns here, so moveFirst is called only when there is a row to move to.
    if (ds->recordCount() == 0)
        return r;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        r.push_back({ds->field(QStringLiteral("Counter")).toInt(), textzahl::trim(ds->field(QStringLiteral("Name")).text()),
                     textzahl::trim(ds->field(QStringLiteral("Art")).text())});
    return r;
}

}  // namespace

// The order of the tests is the order in which values enter werte. With one value already there
// and both bounds set, von takes ?2 and bis ?3; an unset bound uses up no number.
QString bedingungen(const Filter& f, std::vector<db::Value>& werte)
{
    QString s;
    // The parentheses keep the OR within this condition. Without them a row with the unknown-date
    // mask would pass whatever the conditions before it say.
    if (f.von)
        s += QStringLiteral(" AND (datum_xx = 'XXX_______' OR Datum >= %1)").arg(binden(werte, db::Value(*f.von)));
    if (f.bis)
        s += QStringLiteral(" AND (datum_xx = 'XXX_______' OR Datum <= %1)").arg(binden(werte, db::Value(*f.bis)));
    // The mark is a literal, so it adds nothing to werte.
    if (f.markiert)
        s += QStringLiteral(" AND marker = 1");
    return s;
}

bool vorhanden(db::Database& kd, qint64 nummer)
{
    // The key itself is selected, so a null result can only mean that no row matched.
    return !kd.scalar(QStringLiteral("SELECT Counter FROM Bilder WHERE Counter = ?1"), {db::Value(nummer)}).isNull();
}

void ort_nachtragen(db::Database& kd, qint64 nummer)
{
    // The IS NULL test leaves a place already set alone, and a second call finds nothing to do.
    still_schreiben(kd, Still::Ausbesserung, QStringLiteral("UPDATE Bilder SET Ort = 0 WHERE Counter = ?1 AND Ort IS NULL"),
                    {db::Value(nummer)});
}

std::optional<QString> datei(db::Database& kd, qint64 nummer)
{
    // SQL makes a concatenation NULL when either operand is NULL, so a row with an unset folder or
    // file ends in nullopt as well. The parts are joined without a separator: "a/" and "b.jpg"
    // give "a/b.jpg".
    const db::Value p =
        kd.scalar(QStringLiteral("SELECT trim(bildpfad) || trim(bildfile) FROM Bilder WHERE Counter = ?1"), {db::Value(nummer)});
    if (p.isNull())
        return std::nullopt;
    return p.text();
}

std::optional<Ablage> ablage(db::Database& kd, qint64 nummer)
{
    db::Statement q(kd, "SELECT bildpfad, bildfile FROM Bilder WHERE Counter = ?1");
    q.bind(1, nummer);
    // Here the presence of the row decides, not its content, so unset columns still give an
    // Ablage.
    if (!q.step())
        return std::nullopt;
    return Ablage{q.text(0), q.text(1)};
}

void ablage_setzen(db::Database& kd, qint64 nummer, const QString& pfad, const QString& datei)
{
    schreiben(kd, Satzart::Bild, nummer, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Bilder SET bildpfad = ?1, bildfile = ?2 WHERE Counter = ?3"),
              {db::Value(pfad), db::Value(datei), db::Value(nummer)});
}

std::optional<Verwender> ort(db::Database& kd, qint64 nummer)
{
    // The inner join drops a picture whose place is 0 or no longer exists. The shared reader does
    // not fit because Referenz is needed too.
    auto ds = kd.openDynaset(QStringLiteral("SELECT o.Counter, o.Name, o.Referenz FROM Bilder b JOIN Ort o ON o.Counter = "
                                            "b.Ort WHERE b.Counter = ?1"),
                             {db::Value(nummer)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    Verwender v;
    v.nummer = ds->field(QStringLiteral("Counter")).toInt();
    v.name = textzahl::trim(ds->field(QStringLiteral("Name")).text());
    v.ablage = ds->field(QStringLiteral("Referenz")).toInt();
    return v;
}

std::vector<Verwender> baeume(db::Database& kd, qint64 nummer)
{
    // The link's own Art selects pictures, while the chart's Quelle_Art is what comes back as Art.
    // A chart linked twice is listed twice.
    return verwender(kd,
                     QStringLiteral("SELECT b.Counter, b.Name, b.Quelle_Art AS Art FROM Baum_DS l JOIN Baum b ON b.Counter = "
                                    "l.Baum WHERE l.Quelle = ?1 AND l.Art = 'B' ORDER BY l.rowid"),
                     nummer);
}

std::vector<Verwender> galerien(db::Database& kd, qint64 nummer)
{
    return verwender(kd,
                     QStringLiteral("SELECT g.Counter, g.Name, g.Quelle_Art AS Art FROM Galerie_DS l JOIN Galerie g ON "
                                    "g.Counter = l.Galerie WHERE l.Quelle = ?1 AND l.Quelle_Art = 'B' ORDER BY l.rowid"),
                     nummer);
}

void verweise_loeschen(db::Database& kd, qint64 nummer)
{
    const db::Value b(nummer);
    // These five tables hold the picture number in a Bild column of their own; 0 stands for no
    // picture.
    for (const Satzart art : {Satzart::Familie, Satzart::Person, Satzart::Ereignis, Satzart::Dokument, Satzart::Ort})
        schreiben_wenn_geaendert(kd, Satzart::Bild, nummer, Satzaenderung::Geloescht,
                                 QStringLiteral("UPDATE %1 SET Bild = 0 WHERE Bild = ?1").arg(tabelle(art)), {b});
    schreiben_wenn_geaendert(kd, Satzart::Bild, nummer, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Galerie_DS WHERE Quelle = ?1 AND Quelle_Art = 'B'"), {b});
    schreiben_wenn_geaendert(kd, Satzart::Bild, nummer, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Baum_DS WHERE Art = 'B' AND Quelle = ?1"), {b});
    quellen_loeschen(kd, nummer, "B");
    // In this table the kind letter sits in Ursprung.
    schreiben_wenn_geaendert(kd, Satzart::Bild, nummer, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'B'"), {b});
}

void loeschen(db::Database& kd, qint64 nummer)
{
    db::Transaction t(kd);
    verweise_loeschen(kd, nummer);
    satz_loeschen(kd, Satzart::Bild, nummer);
    t.commit();
}

void luecken_fuellen(db::Database& kd, qint64 nummer)
{
    // The qualification is needed: inside this namespace the bare name finds this function and
    // hides the shared one. Text columns are filled with a single blank.
    Saetze::luecken_fuellen(kd, "Bilder", nummer,
                            {{"marker", db::Value(0)},
                             {"bildtext", db::Value(" ")},
                             {"MCItext", db::Value(" ")},
                             {"ca", db::Value(" ")},
                             {"Ort", db::Value(0)}});
}

std::optional<QString> bildtext(db::Database& kd, qint64 nummer)
{
    db::Statement q(kd, "SELECT bildText FROM Bilder WHERE Counter = ?1");
    q.bind(1, nummer);
    if (!q.step())
        return std::nullopt;
    // A caption of one blank, as luecken_fuellen stores it, comes back as an empty string.
    return q.text(0).trimmed();
}

std::vector<Verwender> zeigende(db::Database& kd, qint64 nummer)
{
    // DISTINCT merges the links of a gallery that shows the picture on several pages. The literal
    // 'G' replaces the gallery's own kind, which galerien would return.
    std::vector<Verwender> r = verwender(kd,
                                         QStringLiteral("SELECT DISTINCT g.Counter, g.Name, 'G' AS Art FROM Galerie g JOIN "
                                                        "Galerie_DS d ON d.Galerie = g.Counter WHERE d.Quelle = ?1 AND "
                                                        "d.Quelle_Art = 'B' ORDER BY g.Name, g.Counter"),
                                         nummer);
    const std::vector<Verwender> b = verwender(kd,
                                               QStringLiteral("SELECT DISTINCT b.Counter, b.Name, 'T' AS Art FROM Baum b JOIN "
                                                              "Baum_DS d ON d.Baum = b.Counter WHERE d.Quelle = ?1 AND "
                                                              "d.Art = 'B' ORDER BY b.Name, b.Counter"),
                                               nummer);
    // The two lists are sorted separately and then appended, so names are not ordered across
    // galleries and charts.
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

}  // namespace Saetze::Bilder

namespace Saetze::Bilder {

qint64 anzahl(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Bilder")).toInt();
}

}  // namespace Saetze::Bilder

namespace Saetze::Bilder {

std::vector<Dateizeile> alle_ablagen(db::Database& kd)
{
    db::Statement st(kd, "SELECT Counter, bildpfad, bildfile, Listentext FROM Bilder ORDER BY Listentext");
    // The column positions must follow the SELECT list above.
    return zeilen_von<Dateizeile>(st, [](const db::Statement& q) -> Dateizeile {
        return {q.integer(0), q.text(1), q.text(2), q.text(3)};
    });
}

}  // namespace Saetze::Bilder

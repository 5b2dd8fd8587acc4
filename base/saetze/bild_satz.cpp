/*
 * Maps rows of Bilder onto Bild through one shared column list and builds the filtered query for
 * picture lists. Reads, saves and inserts of whole rows go to Zeilen::Tabelle; anlegen writes a
 * chosen set of columns through Satz, and eingaben only returns column values for a caller to
 * write. listenabfrage likewise runs nothing: it returns SQL and fills werte, and both must be
 * used together.
 */
#include "bild_satz.h"

#include "zeilen.h"

#include "base/datensatz.h"

namespace Saetze::Bilder {

namespace {

const Zeilen::Tabelle<Bild>& tabelle()
{
    using namespace Zeilen;
    static const Tabelle<Bild> t{
        "Bilder",
        {feld("Counter", &Bild::nummer), feld("Listentext", &Bild::listentext), feld("bildtext", &Bild::bildtext),
         feld("bildpfad", &Bild::bildpfad), feld("bildfile", &Bild::bildfile), feld("MCIfile", &Bild::mcifile),
         feld("MCIpfad", &Bild::mcipfad), feld("MCItext", &Bild::mcitext), feld("Datum", &Bild::datum),
         feld("datum_xx", &Bild::datum_xx), feld("ca", &Bild::ca), feld("Ort", &Bild::ort), feld("Referenz", &Bild::referenz),
         feld("markierung", &Bild::markierung), feld("marker", &Bild::marker), feld("erfasst", &Bild::erfasst),
         feld("geaendert", &Bild::geaendert)}};
    return t;
}

}  // namespace

std::optional<Bild> lesen(db::Database& kd, qint64 bild)
{
    return tabelle().lesen(kd, bild);
}
Bild aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Bild> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Bild& b, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, b, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Bild b, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(b), pruefpunkt);
}

qint64 anlegen(db::Database& kd, const Bild& b)
{
    // Nummer 0 takes the next free Counter; another number is used as given, so the row then lands
    // under that number.
    const qint64 n = b.nummer ? b.nummer : Datensatz::naechster_Counter(kd, QStringLiteral("Bilder"));
    Satz::anlegen(kd, Satzart::Bild, n,
                  {{QStringLiteral("bildpfad"), db::Value(b.bildpfad)},
                   {QStringLiteral("bildfile"), db::Value(b.bildfile)},
                   {QStringLiteral("MCIpfad"), db::Value(b.mcipfad)},
                   {QStringLiteral("MCIfile"), db::Value(b.mcifile)},
                   {QStringLiteral("Listentext"), db::Value(b.listentext)},
                   {QStringLiteral("bildtext"), db::Value(b.bildtext)},
                   {QStringLiteral("MCItext"), db::Value(b.mcitext)},
                   {QStringLiteral("Datum"), b.datum},
                   {QStringLiteral("ca"), db::Value(b.ca)},
                   {QStringLiteral("datum_xx"), db::Value(b.datum_xx)},
                   {QStringLiteral("marker"), db::Value(b.marker)},
                   {QStringLiteral("erfasst"), db::Value(b.erfasst)},
                   {QStringLiteral("geaendert"), db::Value(b.geaendert)},
                   {QStringLiteral("Referenz"), db::Value(b.referenz)}});
    return n;
}

Satz::Spaltenwerte eingaben(const Bild& b)
{
    // The number, both marks and both day stamps are not among the pairs. Datum passes unwrapped
    // because it already is a db::Value and may be Null.
    return {{QStringLiteral("Listentext"), db::Value(b.listentext)}, {QStringLiteral("Datum"), b.datum},
            {QStringLiteral("datum_xx"), db::Value(b.datum_xx)},     {QStringLiteral("ca"), db::Value(b.ca)},
            {QStringLiteral("bildpfad"), db::Value(b.bildpfad)},     {QStringLiteral("bildfile"), db::Value(b.bildfile)},
            {QStringLiteral("MCIpfad"), db::Value(b.mcipfad)},       {QStringLiteral("MCIfile"), db::Value(b.mcifile)},
            {QStringLiteral("Referenz"), db::Value(b.referenz)},     {QStringLiteral("Ort"), db::Value(b.ort)},
            {QStringLiteral("bildtext"), db::Value(b.bildtext)},     {QStringLiteral("MCItext"), db::Value(b.mcitext)}};
}

QString listenabfrage(const Listenfilter& f, const QString& spalten, std::vector<db::Value>& werte)
{
    // Numbering goes on from the values already in werte: if it arrives with two, the first
    // placeholder here is ?3.
    const auto bind = [&werte](const db::Value& v) {
        werte.push_back(v);
        return QStringLiteral("?%1").arg(werte.size());
    };
    QString sql = QStringLiteral("SELECT %1 FROM Bilder WHERE ").arg(spalten);
    // Rows without a title stay out either way, since LIKE is not true for Null either.
    if (!f.muster)
        sql += QStringLiteral("Listentext IS NOT NULL");
    else
        sql += QStringLiteral("Listentext LIKE %1").arg(bind(db::Value(db::userPattern(*f.muster))));
    const auto grenze = [&](const std::optional<qint64>& g, const char* vergleich, qint64 sonst) {
        // With a given bound a Null Datum fails the comparison, so a row without a date can pass
        // only when both bounds are missing.
        if (g)
            return QStringLiteral(" AND Datum %1 %2").arg(QLatin1String(vergleich), bind(db::Value(*g)));
        // A missing mask counts as the unknown one through COALESCE. With werte empty, a pattern,
        // von 100 and no bis, the pattern is ?1, 100 is ?2, the mask ?3 and obergrenze ?4.
        const QString maske = bind(db::Value(f.unbekannt));
        return QStringLiteral(" AND (COALESCE(datum_xx, %1) = %1 OR Datum %2 %3)")
            .arg(maske, QLatin1String(vergleich), bind(db::Value(sonst)));
    };
    sql += grenze(f.von, ">=", f.untergrenze);
    sql += grenze(f.bis, "<=", f.obergrenze);
    if (f.markiert)
        sql += QStringLiteral(" AND marker = 1");
    return sql + QStringLiteral(" ORDER BY Listentext, Counter");
}

QString alle_spalten()
{
    return QStringLiteral("*");
}

QString titelspalten()
{
    return QStringLiteral("Counter, Listentext");
}

std::pair<qint64, QString> titelzeile(const db::Dynaset& zeile)
{
    // Fields are fetched by name, so the order of the columns in the query does not matter, but
    // both must be in it.
    return {zeile.field(QStringLiteral("Counter")).toInt(), zeile.field(QStringLiteral("Listentext")).text()};
}

QString listenspalte()
{
    return QStringLiteral("Listentext");
}

}  // namespace Saetze::Bilder

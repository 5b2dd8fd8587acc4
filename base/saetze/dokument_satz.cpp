/*
 * Moves records of the table Dokument between the database and the struct Dokument. One column
 * map, built on first use, serves reading, listing, saving and inserting, so these functions only
 * forward to it and cannot disagree about the columns. The list of entered values is put together
 * by hand beside that map: a column added to the map does not appear there by itself.
 */
#include "dokument_satz.h"

#include "zeilen.h"

namespace Saetze::Dokumente {

namespace {

const Zeilen::Tabelle<Dokument>& tabelle()
{
    using namespace Zeilen;
    // Pairs each column name with the member that holds its value. The compiler checks the members
    // but not the names, so a misspelt column shows up only at run time. As a function-local
    // static, the map is built once, on the first call, and then shared.
    static const Tabelle<Dokument> t{"Dokument",
                                     {feld("Counter", &Dokument::nummer),
                                      feld("Listentext", &Dokument::listentext),
                                      feld("Text", &Dokument::text),
                                      feld("Datum", &Dokument::datum),
                                      feld("datum_xx", &Dokument::datum_xx),
                                      feld("ca", &Dokument::ca),
                                      feld("Dok_Art", &Dokument::dok_art),
                                      feld("Art", &Dokument::art),
                                      feld("Vorlage", &Dokument::vorlage),
                                      feld("Dokref", &Dokument::dokref),
                                      feld("Anmerkung", &Dokument::anmerkung),
                                      feld("Dateipfad", &Dokument::dateipfad),
                                      feld("Name", &Dokument::name),
                                      feld("Memo", &Dokument::memo),
                                      feld("Oberdoc", &Dokument::oberdoc),
                                      feld("Level", &Dokument::level),
                                      feld("Ort", &Dokument::ort),
                                      feld("Bild", &Dokument::bild),
                                      feld("Referenz", &Dokument::referenz),
                                      feld("markierung", &Dokument::markierung),
                                      feld("marker", &Dokument::marker),
                                      feld("erfasst", &Dokument::erfasst),
                                      feld("geaendert", &Dokument::geaendert)}};
    return t;
}

}  // namespace

std::optional<Dokument> lesen(db::Database& kd, qint64 dokument)
{
    return tabelle().lesen(kd, dokument);
}
Dokument aus_zeile(const db::Dynaset& zeile)
{
    // Takes a row the caller has already fetched, so no database handle is needed.
    return tabelle().aus(zeile);
}
std::vector<Dokument> alle(db::Database& kd)
{
    // Sorted by record number, so the order does not depend on how the engine returns the rows.
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Dokument& d, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, d, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Dokument d, const std::function<void()>& pruefpunkt)
{
    // The record is taken by value and moved on: the caller's own object stays unchanged, and the
    // result comes back only as the return value.
    return tabelle().einfuegen(kd, std::move(d), pruefpunkt);
}

QString listenspalte()
{
    return QStringLiteral("Listentext");
}

Satz::Spaltenwerte eingaben(const Dokument& d)
{
    // Counter, Name, Memo, Oberdoc, markierung, erfasst and geaendert are left out of these
    // values.
    Satz::Spaltenwerte w{{QStringLiteral("Text"), db::Value(d.text)},
                         {QStringLiteral("Listentext"), db::Value(d.listentext)},
                         {QStringLiteral("Dokref"), db::Value(d.dokref)},
                         {QStringLiteral("marker"), db::Value(d.marker)},
                         {QStringLiteral("Dateipfad"), db::Value(d.dateipfad)},
                         {QStringLiteral("Datum"), d.datum},
                         {QStringLiteral("datum_xx"), d.datum_xx},
                         {QStringLiteral("ca"), db::Value(d.ca)}};
    // A null Art drops the column from the list instead of adding it with Null: 15 entries then,
    // 16 otherwise. Code that uses the list must therefore go by column name, not by position.
    if (!d.art.isNull())
        w.emplace_back(QStringLiteral("Art"), d.art);
    w.emplace_back(QStringLiteral("Level"), db::Value(d.level));
    w.emplace_back(QStringLiteral("Dok_Art"), db::Value(d.dok_art));
    w.emplace_back(QStringLiteral("Vorlage"), db::Value(d.vorlage));
    w.emplace_back(QStringLiteral("Anmerkung"), db::Value(d.anmerkung));
    w.emplace_back(QStringLiteral("Bild"), db::Value(d.bild));
    w.emplace_back(QStringLiteral("Referenz"), db::Value(d.referenz));
    w.emplace_back(QStringLiteral("Ort"), db::Value(d.ort));
    return w;
}

}  // namespace Saetze::Dokumente

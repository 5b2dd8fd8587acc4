/*
 * Ties the fields of Familie to the columns of its table and hands reading, saving and inserting
 * to one shared table description. All row functions go through tabelle(), so a new column needs
 * its field and one entry there; eingaben keeps its own, shorter list.
 */
#include "familie_satz.h"

#include "zeilen.h"

namespace Saetze::Familien {

namespace {

const Zeilen::Tabelle<Familie>& tabelle()
{
    using Zeilen::feld;
    using F = Familie;
    // Built on the first call and kept for the rest of the run; C++ makes this initialisation
    // happen once even with several threads.
    static const Zeilen::Tabelle<Familie> t{
        "Familie",
        {feld("Counter", &F::nummer), feld("Name", &F::name), feld("Text", &F::text), feld("Ort", &F::ort),
         feld("Bild", &F::bild), feld("Referenz", &F::referenz), feld("start_fam", &F::start_fam), feld("Chronik", &F::chronik),
         feld("Tafel_eins", &F::tafel_eins), feld("Ahnentafel", &F::ahnentafel), feld("marker", &F::marker),
         feld("erfasst", &F::erfasst), feld("geaendert", &F::geaendert)}};
    return t;
}

}  // namespace

std::optional<Familie> lesen(db::Database& kd, qint64 familie)
{
    return tabelle().lesen(kd, familie);
}
Familie aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Familie> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Familie& f, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, f, pruefpunkt);
}

// The family is taken by value and moved on, so the caller's own object does not receive the new
// number; it has to use the returned one.
qint64 einfuegen(db::Database& kd, Familie f, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(f), pruefpunkt);
}

// Leaves out the number, Chronik, Ahnentafel, marker and both dates, so a write from this list
// cannot overwrite them with what the window happened to hold.
Satz::Spaltenwerte eingaben(const Familie& f)
{
    return {{QStringLiteral("Name"), db::Value(f.name)},
            {QStringLiteral("Referenz"), db::Value(f.referenz)},
            {QStringLiteral("Ort"), db::Value(f.ort)},
            {QStringLiteral("Tafel_eins"), db::Value(f.tafel_eins)},
            {QStringLiteral("start_fam"), db::Value(f.start_fam)},
            {QStringLiteral("Text"), db::Value(f.text)},
            {QStringLiteral("Bild"), db::Value(f.bild)}};
}

}  // namespace Saetze::Familien

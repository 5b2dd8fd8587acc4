/*
 * Ties the fields of Galerie to the columns of its table and passes each read, save and insert to
 * that one description. A column missing from the list in tabelle() would be neither read nor
 * saved here.
 */
#include "galerie_satz.h"

#include "zeilen.h"

namespace Saetze::Galerien {

namespace {

const Zeilen::Tabelle<Galerie>& tabelle()
{
    using namespace Zeilen;
    // The pairs join a column name to a member pointer, so a renamed field fails to compile, while
    // a wrong column name shows only at run time.
    static const Tabelle<Galerie> t{"Galerie",
                                    {feld("Counter", &Galerie::nummer), feld("Name", &Galerie::name),
                                     feld("Quelle", &Galerie::quelle), feld("Quelle_Art", &Galerie::quelle_art),
                                     feld("Hintergrundbild", &Galerie::hintergrundbild), feld("erfasst", &Galerie::erfasst),
                                     feld("geaendert", &Galerie::geaendert)}};
    return t;
}

}  // namespace

std::optional<Galerie> lesen(db::Database& kd, qint64 galerie)
{
    return tabelle().lesen(kd, galerie);
}
Galerie aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Galerie> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Galerie& g, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, g, pruefpunkt);
}

// Works on its own copy, so the number given to the new row reaches the caller only as the return
// value.
qint64 einfuegen(db::Database& kd, Galerie g, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(g), pruefpunkt);
}

}  // namespace Saetze::Galerien

/*
 * Ties the struct Stichwort to its table through a single column list and leaves reading, saving
 * and inserting to the generic row table built from it.
 */
#include "stichwort_satz.h"

#include "zeilen.h"

namespace Saetze::Stichwoerter {

namespace {

// Built on the first call and shared afterwards. A new member of Stichwort needs an entry here, or
// it is neither read nor written.
const Zeilen::Tabelle<Stichwort>& tabelle()
{
    using namespace Zeilen;
    static const Tabelle<Stichwort> t{"Stichwort",
                                      {feld("Counter", &Stichwort::nummer), feld("Stichwort", &Stichwort::name),
                                       feld("Text", &Stichwort::text), feld("Oberstichwort", &Stichwort::ober),
                                       feld("erfasst", &Stichwort::erfasst), feld("geaendert", &Stichwort::geaendert),
                                       feld("marker", &Stichwort::marker)}};
    return t;
}

}  // namespace

std::optional<Stichwort> lesen(db::Database& kd, qint64 stichwort)
{
    return tabelle().lesen(kd, stichwort);
}
Stichwort aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Stichwort> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Stichwort& s, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, s, pruefpunkt);
}

// The keyword is taken by value, so a number assigned here reaches the caller only through the
// return value.
qint64 einfuegen(db::Database& kd, Stichwort s, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(s), pruefpunkt);
}

QString listenspalte()
{
    return QStringLiteral("Stichwort");
}

// Parent, dates and marker are left out, so writing these columns leaves them alone.
Satz::Spaltenwerte eingaben(const Stichwort& s)
{
    return {{QStringLiteral("Text"), db::Value(s.text)}, {QStringLiteral("Stichwort"), db::Value(s.name)}};
}

}  // namespace Saetze::Stichwoerter

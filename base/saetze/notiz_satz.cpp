#include "notiz_satz.h"

#include "zeilen.h"

#include "base/datensatz.h"

namespace Saetze::Notizen {

namespace {

const Zeilen::Tabelle<Notiz>& tabelle()
{
    using namespace Zeilen;
    static const Tabelle<Notiz> t{"Referenz",
                                  {feld("Counter", &Notiz::nummer), feld("Name", &Notiz::name), feld("Memo", &Notiz::memo),
                                   feld("Oberreferenz", &Notiz::ober), feld("markierung", &Notiz::markierung),
                                   feld("marker", &Notiz::marker), feld("erfasst", &Notiz::erfasst),
                                   feld("geaendert", &Notiz::geaendert)}};
    return t;
}

}  // namespace

std::optional<Notiz> lesen(db::Database& kd, qint64 notiz) { return tabelle().lesen(kd, notiz); }
Notiz aus_zeile(const db::Dynaset& zeile) { return tabelle().aus(zeile); }
std::vector<Notiz> alle(db::Database& kd) { return tabelle().alle(kd, QStringLiteral("ORDER BY Counter")); }

std::vector<Notiz> untergeordnete(db::Database& kd, qint64 notiz)
{
    return tabelle().alle(kd, QStringLiteral("WHERE Oberreferenz = ?1 ORDER BY Name, Counter"), {db::Value(notiz)});
}

bool speichern(db::Database& kd, const Notiz& n, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, n, n.nummer, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Notiz n, const std::function<void()>& pruefpunkt)
{
    if (n.nummer == 0)
        n.nummer = Datensatz::naechster_Counter(kd, QStringLiteral("Referenz"));
    tabelle().einfuegen(kd, n, n.nummer, pruefpunkt);
    return n.nummer;
}

Satz::Spaltenwerte eingaben(const Notiz& n)
{
    return {{QStringLiteral("Name"), db::Value(n.name)}, {QStringLiteral("Memo"), db::Value(n.memo)}};
}

}  // namespace Saetze::Notizen

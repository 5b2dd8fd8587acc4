/*
 * Reads and writes whole Namen rows through one map that ties each column to a field of Name.
 * Reading, saving and inserting all go through that map, so a column added there takes part in
 * each of them. The record window's columns come from a separate, shorter list in eingaben, which
 * has to be extended on its own.
 */
#include "name_satz.h"

#include "zeilen.h"

#include "base/soundexmodul.h"

#include "sys/textzahl.h"

namespace Saetze::Namen {

namespace {

const Zeilen::Tabelle<Name>& tabelle()
{
    using namespace Zeilen;
    // Built at the first call and shared by later ones.
    static const Tabelle<Name> t{"Namen",
                                 {feld("Counter", &Name::nummer), feld("Namen", &Name::namen), feld("Soundex", &Name::soundex),
                                  feld("Vorkommen", &Name::vorkommen), feld("Obername", &Name::obername),
                                  feld("Text", &Name::text), feld("Ort", &Name::ort), feld("Referenz", &Name::referenz),
                                  feld("markierung", &Name::markierung), feld("erfasst", &Name::erfasst),
                                  feld("geaendert", &Name::geaendert)}};
    return t;
}

}  // namespace

std::optional<Name> lesen(db::Database& kd, qint64 name)
{
    return tabelle().lesen(kd, name);
}
Name aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Name> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Name& n, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, n, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Name n, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(n), pruefpunkt);
}

QString listenspalte()
{
    return QStringLiteral("Namen");
}

Satz::Spaltenwerte eingaben(const Name& n)
{
    // The sound code is computed from the word and n.soundex is ignored, so a changed word cannot
    // keep its old code. The word itself goes in untrimmed.
    return {{QStringLiteral("Namen"), db::Value(n.namen)},
            {QStringLiteral("Soundex"), db::Value(Soundexmodul::Soundex_bilden(textzahl::trim(n.namen)))},
            {QStringLiteral("Vorkommen"), db::Value(n.vorkommen)},
            {QStringLiteral("Referenz"), db::Value(n.referenz)},
            {QStringLiteral("Text"), db::Value(n.text)},
            {QStringLiteral("Ort"), db::Value(n.ort)}};
}

}  // namespace Saetze::Namen

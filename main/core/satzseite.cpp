#include "satzseite.h"

#include "verknuepfungsfeld.h"

#include <QString>

#include <algorithm>

namespace ZIVIR1 {

void Spalten_entfernen(Spaltenwerte& werte, std::initializer_list<QLatin1String> spalten)
{
    std::erase_if(werte, [&spalten](const auto& w) {
        return std::any_of(spalten.begin(), spalten.end(), [&w](QLatin1String s) { return w.first == s; });
    });
}

void Satzseite::vergleichswerte(Spaltenwerte& werte) const
{
    lesen(werte);
    Saetze::Satz::ohne_marker(werte);
    // A link field's text typed and not yet resolved to a record is an edit as well.
    for (const Verweisfeld* feld : findChildren<Verweisfeld*>())
        werte.emplace_back(QStringLiteral("Verweistext ") + feld->objectName(), db::Value(feld->text()));
}

}  // namespace ZIVIR1

/*
 * Reads, saves and creates whole rows of the table Adressen through one shared description that
 * pairs each column name with a member of the struct. The row functions hand their work to that
 * description, so a column missing from it is neither loaded nor written.
 */
#include "adresse_satz.h"

#include "zeilen.h"

namespace Saetze::Adressen {

namespace {

const Zeilen::Tabelle<Adresse>& tabelle()
{
    using namespace Zeilen;
    static const Tabelle<Adresse> t{"Adressen",
                                    {feld("Counter", &Adresse::nummer), feld("Listenname", &Adresse::listenname),
                                     feld("Adresse", &Adresse::anschrift), feld("Art", &Adresse::art),
                                     feld("Land", &Adresse::land), feld("Memo", &Adresse::memo),
                                     feld("markierung", &Adresse::markierung), feld("marker", &Adresse::marker),
                                     feld("erfasst", &Adresse::erfasst), feld("geaendert", &Adresse::geaendert)}};
    return t;
}

}  // namespace

std::optional<Adresse> lesen(db::Database& kd, qint64 adresse)
{
    return tabelle().lesen(kd, adresse);
}
Adresse aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Adresse> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Adresse& a, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, a, pruefpunkt);
}

// The record arrives as a copy, so a number picked for a record with number 0 does not reach the
// caller's object; the return value is the only way to learn it.
qint64 einfuegen(db::Database& kd, Adresse a, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(a), pruefpunkt);
}

QString listenspalte()
{
    return QStringLiteral("Listenname");
}

Satz::Spaltenwerte eingaben(const Adresse& a)
{
    return {{QStringLiteral("Listenname"), db::Value(a.listenname)},
            {QStringLiteral("Adresse"), db::Value(a.anschrift)},
            {QStringLiteral("Memo"), db::Value(a.memo)}};
}

}  // namespace Saetze::Adressen

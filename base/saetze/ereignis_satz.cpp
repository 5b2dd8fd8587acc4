/*
 * Ties the struct Ereignis to its table through a single column list and lets the generic row
 * mapper do the reading, comparing and writing. Every public function fetches that list from
 * tabelle() and passes its arguments on. Other look-ups that want whole events come in through
 * abfragen with their own joins and conditions.
 */
#include "ereignis_satz.h"

#include "zeilen.h"

namespace Saetze::Ereignisse {

namespace {

// A new column needs a member in the struct and an entry here; the mapper knows the table only
// through this list. The static is built on the first call and shared by later ones, so it must
// stay constant.
const Zeilen::Tabelle<Ereignis>& tabelle()
{
    using Zeilen::feld;
    using E = Ereignis;
    static const Zeilen::Tabelle<Ereignis> t{"Ereignis",
                                             {feld("Counter", &E::nummer),
                                              feld("Art", &E::art),
                                              feld("datum_von", &E::datum_von),
                                              feld("datum_von_xx", &E::datum_von_xx),
                                              feld("datum_bis", &E::datum_bis),
                                              feld("datum_bis_xx", &E::datum_bis_xx),
                                              feld("ca", &E::ca),
                                              feld("Kurztext", &E::kurztext),
                                              feld("Text", &E::text),
                                              feld("Listentext", &E::listentext),
                                              feld("Grund", &E::grund),
                                              feld("Ort", &E::ort),
                                              feld("Bild", &E::bild),
                                              feld("Referenz", &E::referenz),
                                              feld("bild_chronik", &E::bild_chronik),
                                              feld("Chronik", &E::chronik),
                                              feld("Level", &E::level),
                                              feld("markierung", &E::markierung),
                                              feld("marker", &E::marker),
                                              feld("erfasst", &E::erfasst),
                                              feld("geaendert", &E::geaendert)}};
    return t;
}

}  // namespace

std::optional<Ereignis> lesen(db::Database& kd, qint64 ereignis)
{
    return tabelle().lesen(kd, ereignis);
}
Ereignis aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Ereignis> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

bool speichern(db::Database& kd, const Ereignis& e, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, e, pruefpunkt);
}

// The event is taken by value and moved on, so the caller's own copy keeps number 0; use the
// returned number.
qint64 einfuegen(db::Database& kd, Ereignis e, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(e), pruefpunkt);
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// rest goes into the SQL as text, so variable data belongs in werte. der_person, for example,
// passes a JOIN with its ORDER BY and binds the person as ?1.
std::vector<Ereignis> abfragen(db::Database& kd, const QString& rest, const std::vector<db::Value>& werte)
{
    return tabelle().alle(kd, rest, werte);
}

}  // namespace Saetze::Ereignisse

/*
 * Estimates a person's birth year from the person's own dates or from those of relatives, and
 * stores the estimates for a whole database. One walk, schaetzen, holds the rules and reaches
 * persons through two callbacks, so the same steps run over single queries or over a stock read
 * into memory once. Both sources turn their rows into Eintrag through eintrag_aus and so share one
 * notion of an unknown date. The bulk run takes the persons in ascending number and writes each
 * result to the database and to the stock, because later persons may build on it.
 */
#include "geburtsjahr.h"

#include "datum.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/personenwerte.h"
#include "sys/textzahl.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace Datenbankmodul {

namespace {

using Eintrag = Personenstamm::Eintrag;

int jahr(double serial)
{
    return ZIVIR1::Datum_aus_Serial(serial).year();
}

double serial_oder_unbekannt(const db::Value& v)
{
    return v.isNull() ? double(ZIVIR1::Datum_unbekannt) : v.toDouble();
}

// The walk over any source of persons: lesen(p) -> optional<Eintrag>, kinder(p) -> the children as
// (Counter, Eintrag) in stored order.
template <class Lesen, class Kinder>
int schaetzen(qint64 person, const Geburtsschaetzung& w, Lesen&& lesen, Kinder&& kinder)
{
    const std::optional<Eintrag> selbst = lesen(person);
    if (!selbst)
        return 0;
    // Year 4000 marks an unknown date, so an unknown birth passes on to the death year. A death in
    // 1900 with a life expectancy of 80 gives 1820.
    if (jahr(selbst->geburt) != 4000)
        return jahr(selbst->geburt);
    if (jahr(selbst->tod) != 4000)
        return jahr(selbst->tod) - w.lebenserwartung;

    const double heute = double(ZIVIR1::Serial_aus_Datum(w.heute));
    const int G = w.generationenzeitraum;
    int ersatz = 0;
    {
        // Breadth first through the descendants; the number beside each person is the distance of
        // that person's children from the start. With a span of 30, a child born in 1900 gives
        // 1870, and a grandchild born in 1930 gives 1930 - 60, also 1870.
        std::deque<std::pair<qint64, int>> warteschlange{{person, 1}};
        int behandelt = 0;
        while (!warteschlange.empty()) {
            const auto [p, generation] = warteschlange.front();
            warteschlange.pop_front();
            ++behandelt;
            for (const auto& [kind, e] : kinder(p)) {
                // An unknown date lies in the year 4000 and so after today, which lets this one
                // comparison reject it too.
                if (e.geburt < heute)
                    return jahr(e.geburt) - G * generation;
                // Only remembered here, since a real date further down or among the ancestors
                // still goes first.
                if (ersatz == 0 && e.plausgeburt > 0)
                    ersatz = e.plausgeburt - G * generation;
                warteschlange.emplace_back(kind, generation + 1);
            }
            // No list of visited persons is kept, so this limit is what ends the walk when the
            // parent links form a circle.
            if (behandelt >= 2001)
                break;
        }
    }
    {
        std::deque<std::pair<qint64, int>> warteschlange{{person, 1}};
        int behandelt = 0;
        while (!warteschlange.empty() && behandelt < 2000) {
            const auto [p, generation] = warteschlange.front();
            warteschlange.pop_front();
            ++behandelt;
            const std::optional<Eintrag> e = p == person ? selbst : lesen(p);
            if (!e)
                continue;
            // The father is tested before the mother, so he decides when both have a usable date.
            for (const qint64 elternteil : {e->vater, e->mutter}) {
                if (elternteil == 0)
                    continue;
                const std::optional<Eintrag> pe = lesen(elternteil);
                if (!pe)
                    continue;
                if (pe->geburt < heute)
                    return jahr(pe->geburt) + G * generation;
                warteschlange.emplace_back(elternteil, generation + 1);
            }
        }
    }
    // Subtracting the spans can bring the substitute to zero or below, and that counts as no
    // estimate.
    return ersatz >= 1 ? ersatz : 0;
}

Eintrag eintrag_aus(const Saetze::Personen::Geburtsangaben& g)
{
    Eintrag e;
    e.vater = g.vater;
    e.mutter = g.mutter;
    e.geburt = serial_oder_unbekannt(g.geburtsdatum);
    e.tod = serial_oder_unbekannt(g.sterbedatum);
    e.plausgeburt = int(g.plausgeburt);
    return e;
}

}  // namespace

Geburtsschaetzung Geburtsschaetzung_aus_ini()
{
    const QString ini = Programm::programmIni();
    Geburtsschaetzung w;
    w.generationenzeitraum = textzahl::ganz(textzahl::val(
        INI::ini_lesen(ini, QStringLiteral("Ereignisse"), QStringLiteral("Generationenzeitraum"), QStringLiteral("30"))));
    w.lebenserwartung = textzahl::ganz(textzahl::val(
        INI::ini_lesen(ini, QStringLiteral("Ereignisse"), QStringLiteral("Lebenserwartung"), QStringLiteral("80"))));
    return w;
}

int Geburt_plausibel(db::Database& db, qint64 person, const Geburtsschaetzung& werte)
{
    auto lesen = [&](qint64 p) -> std::optional<Eintrag> {
        const auto g = Saetze::Personen::geburtsangaben(db, p);
        if (!g)
            return std::nullopt;
        return eintrag_aus(*g);
    };
    auto kinder = [&](qint64 p) {
        std::vector<std::pair<qint64, Eintrag>> k;
        for (const Saetze::Personen::Geburtsangaben& g : Saetze::Personen::geburtsangaben_der_kinder(db, p))
            k.emplace_back(g.nummer, eintrag_aus(g));
        return k;
    };
    return schaetzen(person, werte, lesen, kinder);
}

int Geburt_plausibel(db::Database& db, qint64 person)
{
    return Geburt_plausibel(db, person, Geburtsschaetzung_aus_ini());
}

Personenstamm Personenstamm_laden(db::Database& db)
{
    Personenstamm s;
    Saetze::Personen::alle_geburtsangaben(db, [&](const Saetze::Personen::Geburtsangaben& g) {
        const Eintrag e = eintrag_aus(g);
        s.personen.insert(g.nummer, e);
        if (e.vater != 0)
            s.kinder[e.vater].push_back(g.nummer);
        // A person entered as both father and mother of the same child gets that child into the
        // list once.
        if (e.mutter != 0 && e.mutter != e.vater)
            s.kinder[e.mutter].push_back(g.nummer);
    });
    return s;
}

int Geburt_plausibel(const Personenstamm& stamm, qint64 person, const Geburtsschaetzung& werte)
{
    auto lesen = [&](qint64 p) -> std::optional<Eintrag> {
        const auto it = stamm.personen.constFind(p);
        if (it == stamm.personen.constEnd())
            return std::nullopt;
        return *it;
    };
    auto kinder = [&](qint64 p) {
        std::vector<std::pair<qint64, Eintrag>> k;
        const auto it = stamm.kinder.constFind(p);
        if (it != stamm.kinder.constEnd())
            for (const qint64 c : *it)
                k.emplace_back(c, stamm.personen.value(c));
        return k;
    };
    return schaetzen(person, werte, lesen, kinder);
}

}  // namespace Datenbankmodul

namespace ZIVIR1 {

void Geburtsjahre_schaetzen(db::Database& d)
{
    Datenbankmodul::Personenstamm stamm = Datenbankmodul::Personenstamm_laden(d);
    const Datenbankmodul::Geburtsschaetzung werte = Datenbankmodul::Geburtsschaetzung_aus_ini();
    std::vector<qint64> personen(stamm.personen.keyBegin(), stamm.personen.keyEnd());
    // QHash keeps no order, and an estimate can depend on those stored before it, so the sequence
    // has to be fixed here.
    std::sort(personen.begin(), personen.end());
    for (qint64 p : personen) {
        const int jahr = Datenbankmodul::Geburt_plausibel(stamm, p, werte);
        Saetze::Personen::plausgeburt_nachtragen(d, p, jahr);
        stamm.personen[p].plausgeburt = jahr;
    }
}

}  // namespace ZIVIR1

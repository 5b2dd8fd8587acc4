/*
 * Reads one person's events, spouses and children as lists, and offers a reusable reader for walks
 * along the parent links. The lists prepare a statement per call; Abstammungsleser keeps its own
 * between calls.
 */
#include "lebenslauf.h"

namespace Saetze::Lebenslauf {

std::vector<Ereignis> ereignisse(db::Database& kd, qint64 person)
{
    // The subquery folds several links to one event into its smallest rowid: links at rowids 3 and
    // 9 count as 3, so the event comes once, at its first place.
    return Ereignisse::abfragen(kd,
                                QStringLiteral("JOIN (SELECT Ziel, MIN(rowid) AS erste FROM Ereignis_DS WHERE Quelle = ?1 "
                                               "GROUP BY Ziel) ON Counter = Ziel ORDER BY erste"),
                                {db::Value(person)});
}

std::vector<qint64> ehepartner(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1) ORDER BY rowid");
    q.bind(1, person);
    std::vector<qint64> r;
    while (q.step()) {
        const qint64 quelle = q.integer(0);
        r.push_back(quelle == person ? q.integer(1) : quelle);
    }
    return r;
}

std::vector<Kind> kinder(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT Counter, Geschlecht FROM Daten WHERE Vater = ?1 OR Mutter = ?1 ORDER BY Geburtsdatum, rowid");
    q.bind(1, person);
    std::vector<Kind> r;
    while (q.step())
        r.push_back({q.integer(0), q.text(1)});
    return r;
}

Abstammungsleser::Abstammungsleser(db::Database& kd)
    : st_(kd, "SELECT Geschlecht, Kekuel, Vater, Mutter FROM Daten WHERE Counter = ?1")
{}

std::optional<Abstammung> Abstammungsleser::operator()(qint64 person)
{
    st_.bind(1, person);
    if (!st_.step())
        return std::nullopt;
    Abstammung a{st_.text(0), st_.integer(1), st_.integer(2), st_.integer(3)};
    // Frees the statement for the next person; the columns have to be copied into a before this.
    st_.reset();
    return a;
}

}  // namespace Saetze::Lebenslauf

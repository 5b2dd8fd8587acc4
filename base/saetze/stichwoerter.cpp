/*
 * Looks up, creates, completes and deletes keywords, which form a tree inside one table:
 * Oberstichwort holds the number of the parent row, 0 at the top. Real edits go through the
 * announcing writers, while filling unset columns goes through the silent one. Deleting takes
 * several statements and opens no transaction, so the caller's has to hold them together.
 */
#include "stichwoerter.h"

#include "intern.h"
#include "melder.h"

namespace Saetze::Stichwoerter {

std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Stichwort FROM Stichwort WHERE Stichwort LIKE ?1 ORDER BY Stichwort, Counter", muster);
}

std::vector<Eintrag> untergeordnete(db::Database& kd, qint64 stichwort)
{
    db::Statement q(kd, "SELECT Counter, Stichwort FROM Stichwort WHERE Oberstichwort = ?1 ORDER BY Stichwort, Counter");
    q.bind(1, stichwort);
    std::vector<Eintrag> l;
    while (q.step())
        l.push_back({q.integer(0), q.text(1)});
    return l;
}

// ?3 is used twice, so creation and change date start out equal.
void einfuegen(db::Database& kd, qint64 stichwort, const QString& text, double erfasst)
{
    schreiben(kd, Satzart::Stichwort, stichwort, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Text, marker, Oberstichwort, erfasst, geaendert) "
                             "VALUES (?1, ?2, ' ', 0, 0, ?3, ?3)"),
              {db::Value(stichwort), db::Value(text), db::Value(erfasst)});
}

// The IS NULL conditions make this repeatable: a second call changes nothing, and a creation date
// already stored is kept.
void nachtragen(db::Database& kd, qint64 stichwort, double jetzt)
{
    still_schreiben(kd, Still::Ausbesserung,
                    QStringLiteral("UPDATE Stichwort SET marker = 0 WHERE Counter = ?1 AND marker IS NULL"),
                    {db::Value(stichwort)});
    still_schreiben(kd, Still::Ausbesserung,
                    QStringLiteral("UPDATE Stichwort SET erfasst = ?2 WHERE Counter = ?1 AND erfasst IS NULL"),
                    {db::Value(stichwort), db::Value(jetzt)});
}

// The inner join yields no row when the parent number is 0 or names a missing keyword, so both
// cases end as nullopt.
std::optional<QString> oberstichwort(db::Database& kd, qint64 stichwort)
{
    const db::Value o =
        kd.scalar(QStringLiteral("SELECT p.Stichwort FROM Stichwort k JOIN Stichwort p ON p.Counter = k.Oberstichwort "
                                 "WHERE k.Counter = ?1"),
                  {db::Value(stichwort)});
    if (o.isNull())
        return std::nullopt;
    return o.text();
}

// Whatever refers to the keyword is cleared before its own row goes, so no link is left pointing
// at a missing number.
void loeschen(db::Database& kd, qint64 stichwort)
{
    quellen_loeschen(kd, stichwort, "S");
    schreiben_wenn_geaendert(kd, Satzart::Stichwort, stichwort, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Stichwort_DS WHERE Ziel = ?1"), {db::Value(stichwort)});
    // Only the direct children change; they become top-level keywords and keep their own subtrees.
    schreiben_wenn_geaendert(kd, Satzart::Stichwort, stichwort, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Stichwort SET Oberstichwort = 0 WHERE Oberstichwort = ?1"),
                             {db::Value(stichwort)});
    satz_loeschen(kd, Satzart::Stichwort, stichwort);
}

}  // namespace Saetze::Stichwoerter

namespace Saetze::Stichwoerter {

// Sorted by the link row and without DISTINCT: keywords attached as 7, 3, 7 come back as 7, 3, 7.
std::vector<Eintrag> zugeordnete(db::Database& kd, qint64 quelle, const QString& art)
{
    return zugeordnet(kd,
                      "SELECT l.Ziel, s.Stichwort FROM Stichwort_DS AS l JOIN Stichwort AS s ON s.Counter = l.Ziel "
                      "WHERE l.Quelle = ?1 AND l.Ursprung = ?2 ORDER BY l.rowid",
                      quelle, art);
}

}  // namespace Saetze::Stichwoerter

#include "adressen.h"

#include "intern.h"
#include "melder.h"

namespace Saetze::Adressen {

std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Listenname FROM Adressen WHERE Listenname LIKE ?1 ORDER BY Listenname, Counter",
                     muster);
}

void einfuegen(db::Database& kd, qint64 adresse, const QString& listenname, double erfasst)
{
    schreiben(kd, Satzart::Adresse, adresse, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Memo, Adresse, erfasst, geaendert, marker) "
                             "VALUES (?1, ?2, ' ', ' ', ?3, ?3, 1)"),
              {db::Value(adresse), db::Value(listenname), db::Value(erfasst)});
}

std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse)
{
    db::Statement q(kd, "SELECT Adresse, Memo FROM Adressen WHERE Counter = ?1");
    q.bind(1, adresse);
    if (!q.step())
        return std::nullopt;
    return Anschrift{q.text(0), q.text(1)};
}

void loeschen(db::Database& kd, qint64 adresse)
{
    quellen_loeschen(kd, adresse, "A");
    ausfuehren(kd, "DELETE FROM Adressen_DS WHERE Ziel = ?1", adresse);
    satz_loeschen(kd, Satzart::Adresse, adresse);
}

}  // namespace Saetze::Adressen

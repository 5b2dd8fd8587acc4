/*
 * Reads and changes places in the table Ort through the statement helpers shared with the other
 * record kinds. Look-ups each run one SELECT, while changes go through the writing helpers
 * together with the record kind, the place's number and the kind of change. anlegen picks a number
 * and leaves the row to einfuegen. loeschen first clears or removes what points at the place and
 * takes the row itself last.
 */
#include "orte.h"

#include "diagramme.h"
#include "intern.h"
#include "melder.h"

#include "base/datensatz.h"
#include "base/soundexmodul.h"

#include <QStringList>

namespace Saetze::Orte {

std::optional<QString> name(db::Database& kd, qint64 ort)
{
    return text_von(kd, "SELECT Name FROM Ort WHERE Counter = ?1", ort);
}

std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Name, Counter", muster);
}

qint64 mit_namen(db::Database& kd, const QString& name)
{
    // The order by Counter settles which of several places with the same name is meant: of 7 and
    // 12 it gives 7.
    return kd.scalar(QStringLiteral("SELECT Counter FROM Ort WHERE Name = ?1 ORDER BY Counter LIMIT 1"), {db::Value(name)})
        .toInt();
}

void einfuegen(db::Database& kd, qint64 ort, const QString& name, qint64 marker, double erfasst)
{
    // ?4 is bound once but fills both geaendert and erfasst, so a new place starts with equal
    // dates.
    schreiben(
        kd, Satzart::Ort, ort, Satzaenderung::Angelegt,
        QStringLiteral("INSERT INTO Ort (Counter, Oberort, Name, Soundex, Referenz, geaendert, erfasst, Memo, marker) "
                       "VALUES (?1, 0, ?2, ?3, 0, ?4, ?4, ' ', ?5)"),
        {db::Value(ort), db::Value(name), db::Value(Soundexmodul::Soundex_bilden(name)), db::Value(erfasst), db::Value(marker)});
}

qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Ort"));
    einfuegen(kd, n, name, marker, erfasst);
    return n;
}

std::optional<qint64> referenz(db::Database& kd, qint64 ort)
{
    return zahl_der_zeile(kd, "SELECT Referenz FROM Ort WHERE Counter = ?1", ort);
}

bool hat_unterorte(db::Database& kd, qint64 ort)
{
    db::Statement q(kd, "SELECT 1 FROM Ort WHERE Oberort = ?1 LIMIT 1");
    q.bind(1, ort);
    return q.step();
}

qint64 anzahl(db::Database& kd)
{
    db::Statement q(kd, "SELECT COUNT(*) FROM Ort");
    return q.step() ? q.integer(0) : 0;
}

void loeschen(db::Database& kd, qint64 ort)
{
    // Each of these tables has a column Ort. It becomes 0, the value for no place, so the rows
    // stay and only lose the link. The changes run under the place's own number, not under those
    // of the rows touched.
    for (const Satzart art :
         {Satzart::Ereignis, Satzart::Person, Satzart::Familie, Satzart::Dokument, Satzart::Bild, Satzart::Name})
        schreiben_wenn_geaendert(kd, Satzart::Ort, ort, Satzaenderung::Geloescht,
                                 QStringLiteral("UPDATE %1 SET Ort = 0 WHERE Ort = ?1").arg(tabelle(art)), {db::Value(ort)});
    schreiben_wenn_geaendert(kd, Satzart::Ort, ort, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Ort SET OberOrt = 0 WHERE OberOrt = ?1"), {db::Value(ort)});
    quellen_loeschen(kd, ort, "O");
    schreiben_wenn_geaendert(kd, Satzart::Ort, ort, Satzaenderung::Geloescht,
                             {"DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'O'",
                              "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'O'"},
                             {db::Value(ort)});
    Diagramme::galerien_loeschen(kd, ort, QStringLiteral("O"));
    satz_loeschen(kd, Satzart::Ort, ort);
}

}  // namespace Saetze::Orte

namespace Saetze::Orte {

std::vector<Eintrag> nach_anfang(db::Database& kd, const QString& muster)
{
    // Sorted by number alone, where nach_namen sorts by name first.
    return eintraege(kd, "SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Counter", muster);
}

}  // namespace Saetze::Orte

/*
 * Looks notes up by number or name, and creates and deletes them with single statements instead of
 * the whole-row mapping. Creating under a free number runs through the insert for a given number.
 * Deleting first clears what points to the note and removes its own row last, all inside the
 * transaction the caller holds.
 */
#include "notizen.h"

#include "intern.h"
#include "melder.h"

#include "base/datensatz.h"

namespace Saetze::Notizen {

std::optional<QString> name(db::Database& kd, qint64 notiz)
{
    return text_von(kd, "SELECT Name FROM Referenz WHERE Counter = ?1", notiz);
}

std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    // The pattern is bound as it comes, so the caller puts in the wildcards.
    return eintraege(kd, "SELECT Counter, Name FROM Referenz WHERE Name LIKE ?1 ORDER BY Name, Counter", muster);
}

qint64 mit_namen(db::Database& kd, const QString& name)
{
    // With notes 4 and 9 of the same name the ordering makes 4 the answer.
    return kd.scalar(QStringLiteral("SELECT Counter FROM Referenz WHERE Name = ?1 ORDER BY Counter LIMIT 1"), {db::Value(name)})
        .toInt();
}

void einfuegen(db::Database& kd, qint64 notiz, const QString& name, qint64 marker, double erfasst)
{
    schreiben(
        kd, Satzart::Notiz, notiz, Satzaenderung::Angelegt,
        QStringLiteral("INSERT INTO Referenz (Counter, Name, Memo, erfasst, geaendert, marker) VALUES (?1, ?2, ' ', ?3, ?3, ?4)"),
        {db::Value(notiz), db::Value(name), db::Value(erfasst), db::Value(marker)});
}

qint64 anlegen(db::Database& kd, const QString& name, qint64 marker, double erfasst)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Referenz"));
    einfuegen(kd, n, name, marker, erfasst);
    return n;
}

void loeschen(db::Database& kd, qint64 notiz)
{
    // A table name cannot be bound, so it is put into the text, while the number is bound. The
    // changes are reported under the deleted note, not under the records that lose their link.
    for (const Satzart art :
         {Satzart::Familie, Satzart::Person, Satzart::Ereignis, Satzart::Bild, Satzart::Dokument, Satzart::Ort, Satzart::Name})
        schreiben_wenn_geaendert(kd, Satzart::Notiz, notiz, Satzaenderung::Geloescht,
                                 QStringLiteral("UPDATE %1 SET Referenz = 0 WHERE Referenz = ?1").arg(tabelle(art)),
                                 {db::Value(notiz)});
    // Subordinate notes move to the top level, not up to the deleted note's own superior.
    schreiben_wenn_geaendert(kd, Satzart::Notiz, notiz, Satzaenderung::Geloescht,
                             QStringLiteral("UPDATE Referenz SET Oberreferenz = 0 WHERE Oberreferenz = ?1"), {db::Value(notiz)});
    quellen_loeschen(kd, notiz, "R");
    // Quelle alone does not say what kind of record the number belongs to; Ursprung limits the
    // deletion to the links of notes.
    schreiben_wenn_geaendert(kd, Satzart::Notiz, notiz, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Adressen_DS WHERE Quelle = ?1 AND Ursprung = 'R'"), {db::Value(notiz)});
    satz_loeschen(kd, Satzart::Notiz, notiz);
}

}  // namespace Saetze::Notizen

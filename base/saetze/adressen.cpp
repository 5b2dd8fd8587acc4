/*
 * Holds the SQL for the table Adressen and the link tables around it. Look-ups read rows into
 * small structs, while writes go through shared helpers that are told the kind of record, its
 * number and the kind of change. The address list works in two halves: listenabfrage composes the
 * query together with its values, and listeneintrag takes a row of that query apart.
 */
#include "adressen.h"

#include "intern.h"
#include "melder.h"
#include "satz.h"

#include "base/datensatz.h"

namespace Saetze::Adressen {

std::vector<Eintrag> nach_namen(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Listenname FROM Adressen WHERE Listenname LIKE ?1 ORDER BY Listenname, Counter",
                     muster);
}

// ?3 is used twice, so creation and change date start out equal. Art, Land and markierung are not
// given and take the table's defaults.
void einfuegen(db::Database& kd, qint64 adresse, const QString& listenname, double erfasst)
{
    schreiben(kd, Satzart::Adresse, adresse, Satzaenderung::Angelegt,
              QStringLiteral("INSERT INTO Adressen (Counter, Listenname, Memo, Adresse, erfasst, geaendert, marker) "
                             "VALUES (?1, ?2, ' ', ' ', ?3, ?3, 1)"),
              {db::Value(adresse), db::Value(listenname), db::Value(erfasst)});
}

std::optional<Anschrift> anschrift(db::Database& kd, qint64 adresse)
{
    db::Statement q(kd, "SELECT Listenname, Adresse, Memo FROM Adressen WHERE Counter = ?1");
    q.bind(1, adresse);
    if (!q.step())
        return std::nullopt;
    return Anschrift{q.text(0), q.text(1), q.text(2)};
}

void loeschen(db::Database& kd, qint64 adresse)
{
    quellen_loeschen(kd, adresse, "A");
    // Adressen_DS names the attached address in Ziel. A row left behind would attach a later
    // address that got the same number, because zugeordnete joins the address on that number
    // alone.
    schreiben_wenn_geaendert(kd, Satzart::Adresse, adresse, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM Adressen_DS WHERE Ziel = ?1"), {db::Value(adresse)});
    satz_loeschen(kd, Satzart::Adresse, adresse);
}

}  // namespace Saetze::Adressen

namespace Saetze::Adressen {

// Placeholders are numbered by the position in werte, so the caller may already have put values
// there. With one value present the pattern becomes ?2, a kind ?3 and a country ?4; without a kind
// the country takes ?3.
QString listenabfrage(const QString& muster, const QString& art, const QString& land, std::vector<db::Value>& werte)
{
    QString sql = QStringLiteral("SELECT * FROM Adressen WHERE Listenname LIKE ?%1").arg(werte.size() + 1);
    werte.push_back(db::Value(muster));
    if (!art.isEmpty()) {
        werte.push_back(db::Value(art));
        sql += QStringLiteral(" AND Art = ?%1").arg(werte.size());
    }
    if (!land.isEmpty()) {
        werte.push_back(db::Value(land));
        sql += QStringLiteral(" AND Land = ?%1").arg(werte.size());
    }
    return sql + QStringLiteral(" ORDER BY Listenname");
}

QString filterspalte(bool land)
{
    return land ? QStringLiteral("Land") : QStringLiteral("Art");
}

QStringList spaltenwerte(db::Database& kd, const QString& spalte)
{
    QStringList r;
    // The name goes into the statement as text, since a column cannot be bound as a parameter.
    // Only these two names, in any letter case, get that far.
    if (spalte.compare(QLatin1String("Art"), Qt::CaseInsensitive) != 0 &&
        spalte.compare(QLatin1String("Land"), Qt::CaseInsensitive) != 0)
        return r;
    jede(kd, QStringLiteral("SELECT DISTINCT %1 AS w FROM Adressen").arg(spalte), {},
         [&](const db::Dynaset& ds) { r << ds.field(QStringLiteral("w")).text(); });
    return r;
}

Datierter_eintrag listeneintrag(const db::Dynaset& zeile)
{
    return {zeile.field(QStringLiteral("Counter")).toInt(), zeile.field(QStringLiteral("Listenname")).text(),
            zeile.field(QStringLiteral("erfasst")).toDouble(), zeile.field(QStringLiteral("geaendert")).toDouble()};
}

std::optional<qint64> erste_namens(db::Database& kd, const QString& listenname)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Counter FROM Adressen WHERE Listenname = ?1 ORDER BY Counter"),
                             {db::Value(listenname)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return ds->field(QStringLiteral("Counter")).toInt();
}

qint64 anlegen(db::Database& kd, const Anschrift& a, double jetzt)
{
    const qint64 n = Datensatz::naechster_Counter(kd, QStringLiteral("Adressen"));
    Satz::anlegen(kd, Satzart::Adresse, n,
                  {{QStringLiteral("Listenname"), db::Value(a.listenname)},
                   {QStringLiteral("Memo"), db::Value(a.memo)},
                   {QStringLiteral("Adresse"), db::Value(a.adresse)},
                   {QStringLiteral("erfasst"), db::Value(jetzt)},
                   {QStringLiteral("geaendert"), db::Value(jetzt)},
                   {QStringLiteral("markierung"), db::Value(0)}});
    return n;
}

// Both statements belong in one transaction of the caller: after the delete alone the link would
// be gone. Deleting first keeps the pair at one link however often the call is repeated.
void brief_verweisen(db::Database& kd, qint64 adresse, qint64 dokument)
{
    schreiben(kd, Satzart::Adresse, adresse, Satzaenderung::Gespeichert,
              QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'A' AND Ziel = ?2 AND Art_Ziel = 'U'"),
              {db::Value(adresse), db::Value(dokument)});
    schreiben(kd, Satzart::Adresse, adresse, Satzaenderung::Gespeichert,
              QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'A', ?2, 'U')"),
              {db::Value(adresse), db::Value(dokument)});
}

}  // namespace Saetze::Adressen

namespace Saetze::Adressen {

std::vector<Eintrag> zugeordnete(db::Database& kd, qint64 quelle, const QString& art)
{
    return zugeordnet(kd,
                      "SELECT l.Ziel, a.Listenname FROM Adressen_DS AS l JOIN Adressen AS a ON a.Counter = l.Ziel "
                      "WHERE l.Quelle = ?1 AND l.Ursprung = ?2 ORDER BY l.rowid",
                      quelle, art);
}

}  // namespace Saetze::Adressen

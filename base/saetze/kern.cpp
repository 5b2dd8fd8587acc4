/*
 * Answers small, separate questions of the main program's frame, grouped in namespaces by the
 * record they concern. Most functions prepare a statement, bind one person or pattern and copy the
 * rows into plain values; single columns and lists are borrowed from intern.h. The two chart
 * setters hand the change to Satz::aendern instead of writing SQL here. The functions share no
 * state and need no order of calls.
 */
#include "kern.h"

#include "intern.h"
#include "satz.h"

#include <QStringList>

namespace Saetze {

namespace {

// An OR of the column matching each pattern, the patterns bound in order.
bool passt(db::Database& kd, const char* tabelle, const char* spalte, const std::vector<QString>& muster)
{
    if (muster.empty())
        return false;
    QStringList oder;
    std::vector<db::Value> werte;
    for (const QString& m : muster) {
        werte.emplace_back(m);
        // Placeholders follow the patterns: for two patterns on Listname the parts are "Listname
        // LIKE ?1" and "Listname LIKE ?2". Only the column name enters the SQL as text; the
        // patterns are bound.
        oder << QStringLiteral("%1 LIKE ?%2").arg(QLatin1String(spalte)).arg(werte.size());
    }
    return !kd.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE %2")
                          .arg(QLatin1String(tabelle), oder.join(QStringLiteral(" OR "))),
                      werte)
                .isNull();
}

}  // namespace

namespace Familien {

std::optional<qint64> startperson(db::Database& kd, qint64 familie)
{
    // Reads through spalte rather than zahl_der_zeile, which would turn an unset column into 0 and
    // make it look like a stored number.
    const std::optional<db::Value> v = spalte(kd, "SELECT Tafel_eins FROM Familie WHERE Counter = ?1", familie);
    if (!v || v->isNull())
        return std::nullopt;
    return v->toInt();
}

bool ahnentafel_setzen(db::Database& kd, qint64 familie, qint64 baum)
{
    return Satz::aendern(kd, Satzart::Familie, familie, {{QStringLiteral("Ahnentafel"), db::Value(baum)}});
}

// The left join keeps a family whose start person is missing, with a Null listname; the loop then
// drops that row. A person who exists but has a Null listname is dropped the same way. Someone who
// starts two families appears twice.
std::vector<Startperson> startpersonen(db::Database& kd)
{
    // the families first, as a walk over them alone reads them
    db::Statement q(kd, "SELECT f.Tafel_eins, d.listname, f.start_fam FROM Familie AS f LEFT JOIN Daten AS d "
                        "ON d.Counter = f.Tafel_eins WHERE f.Tafel_eins > 0");
    std::vector<Startperson> l;
    while (q.step())
        if (!q.value(1).isNull())
            l.push_back({q.integer(0), q.text(1), q.text(2) == QLatin1String("X")});
    return l;
}

}  // namespace Familien

namespace Personen {

bool ahnentafel_setzen(db::Database& kd, qint64 person, qint64 baum)
{
    return Satz::aendern(kd, Satzart::Person, person, {{QStringLiteral("Ahnentafel"), db::Value(baum)}});
}

bool listname_passt(db::Database& kd, const std::vector<QString>& muster)
{
    return passt(kd, "Daten", "Listname", muster);
}

std::vector<QString> kinderkennungen(db::Database& kd, qint64 person)
{
    // One OR query returns a child once even if both parent columns name the person.
    db::Statement q(kd, "SELECT GUID FROM Daten WHERE vater = ?1 OR mutter = ?1 ORDER BY Counter");
    q.bind(1, person);
    std::vector<QString> l;
    while (q.step())
        l.push_back(q.text(0));
    return l;
}

}  // namespace Personen

namespace Ereignisse {

bool listentext_passt(db::Database& kd, const std::vector<QString>& muster)
{
    return passt(kd, "Ereignis", "Listentext", muster);
}

}  // namespace Ereignisse

namespace Verknuepfungen {

// The inner join drops links whose event no longer exists. An event linked twice to the person
// appears twice, and the date stays a db::Value so that an unset one can be told from 0.
std::vector<Teilnahme> personenereignisse(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT e.Art, e.datum_von, e.Ort FROM Ereignis_DS s INNER JOIN Ereignis e ON e.Counter = s.Ziel "
                        "WHERE s.Quelle = ?1 AND UPPER(s.Ursprung) = 'D' ORDER BY s.rowid");
    q.bind(1, person);
    std::vector<Teilnahme> l;
    while (q.step())
        l.push_back({q.integer(0), q.value(1), q.integer(2)});
    return l;
}

// DISTINCT works on the pair, not on the spouse: for person 5 the rows (5,8), (5,8) and (8,5)
// leave two pairs and give 8 twice.
std::vector<qint64> ehepartner_je_zeile(db::Database& kd, qint64 person)
{
    db::Statement q(kd, "SELECT DISTINCT Quelle, Ziel FROM Daten_DS WHERE Art = 'E' AND (Quelle = ?1 OR Ziel = ?1)");
    q.bind(1, person);
    std::vector<qint64> l;
    while (q.step()) {
        const qint64 quelle = q.integer(0);
        // The person may stand on either side of the row, so the spouse is whichever side is not
        // the person.
        l.push_back(quelle == person ? q.integer(1) : quelle);
    }
    return l;
}

}  // namespace Verknuepfungen

namespace Orte {

// The pattern is used as given, so the caller adds the wildcard: "Ber%" finds names that begin
// with Ber, whereas "Ber" alone matches only the whole name.
std::vector<Eintrag> nach_anfang(db::Database& kd, const QString& muster)
{
    return eintraege(kd, "SELECT Counter, Name FROM Ort WHERE Name LIKE ?1 ORDER BY Counter", muster);
}

}  // namespace Orte

namespace Bilder {

qint64 anzahl(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Bilder")).toInt();
}

}  // namespace Bilder

namespace Online {

QString spalte(Wahl w)
{
    // Every choice other than Hochladen falls to OnlineabfrageDB, so a further Wahl needs its own
    // branch.
    return w == Wahl::Hochladen ? QStringLiteral("OnlineDB") : QStringLiteral("OnlineabfrageDB");
}

}  // namespace Online

}  // namespace Saetze

/*
 * Keeps two marks and a sending date per person in table Daten and builds the list queries over
 * them. Functions that take a column name as text pass it through spalte_pruefen before it enters
 * a statement; the overloads for Wahl turn the choice into that name first. A person chosen for
 * the upload counts as due until gesendet stores a date that is not older than the last change.
 */
#include "online.h"

#include "namenszeichen.h"
#include "schreiber.h"

#include <QStringList>

namespace Saetze::Online {

namespace {

const QString Hochladen = QStringLiteral("OnlineDB");
const QString Abfragen = QStringLiteral("OnlineabfrageDB");
// Null and 0 both mean never sent. The check and the update below share this text, so they cover
// the same persons.
const QString Nie_gesendet = QStringLiteral("OnlineabfrageDB <> 0 AND COALESCE(OnlineDate, 0) = 0");

// Columns are read by position: the statement has to deliver number, list name and GUID in this
// order.
std::vector<Person> personen(db::Database& kd, const QString& sql)
{
    std::vector<Person> r;
    db::Statement st(kd, sql);
    while (st.step())
        r.push_back({st.value(0).toInt(), st.value(1).text(), st.value(2).text()});
    return r;
}

}  // namespace

QString spalte_pruefen(const QString& spalte)
{
    // The comparison is case-sensitive: "Onlinedb" is refused here, although SQL itself would
    // accept that spelling.
    if (spalte != Hochladen && spalte != Abfragen)
        throw db::Error{db::ErrGeneral, QStringLiteral("unknown online mark column: ") + spalte};
    return spalte;
}

QString nicht_gewaehlt_bedingung(const QString& spalte)
{
    // A Null mark counts as not chosen. It also fails the test "<> 0" used for chosen persons, so
    // a person falls on exactly one side.
    return QStringLiteral("COALESCE(%1, 0) = 0").arg(spalte_pruefen(spalte));
}

QString nicht_gewaehlt(const QString& spalte)
{
    // Both texts go in with one call, so a percent sign within the condition would not be taken
    // for a place to fill.
    return QStringLiteral("SELECT Counter, Listname FROM Daten WHERE %1 ORDER BY %2")
        .arg(nicht_gewaehlt_bedingung(spalte), listname_ordnung());
}

QString zum_hochladen()
{
    return QStringLiteral("SELECT Counter, Listname FROM Daten WHERE OnlineDB <> 0 ORDER BY ") + listname_ordnung();
}

QString zum_abfragen()
{
    // A Null date fails "<> 0" too, which keeps out persons never sent, whether they hold 0 or
    // Null.
    return QStringLiteral("SELECT Counter, Listname FROM Daten WHERE OnlineabfrageDB <> 0 AND OnlineDate <> 0 ORDER BY ") +
           listname_ordnung();
}

bool eine_gewaehlt(db::Database& kd, const QString& spalte)
{
    return !kd.scalar(QStringLiteral("SELECT Counter FROM Daten WHERE %1 <> 0 LIMIT 1").arg(spalte_pruefen(spalte))).isNull();
}

QString waehlen(db::Database& kd, const QString& spalte, qint64 person, bool an)
{
    // Checked before anything is read or written, so a wrong name leaves the database untouched.
    const QString c = spalte_pruefen(spalte);
    const QString listname =
        kd.scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = ?1"), {db::Value(person)}).text();
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET %1 = ?2 WHERE Counter = ?1").arg(c),
                    {db::Value(person), db::Value(an)});
    return listname;
}

std::vector<Person> zu_senden(db::Database& kd)
{
    // A missing date counts as 0, so a person never sent is due as soon as a change date is set.
    // Changed at 45000.5 and sent at 45000.25 is due; after gesendet with 45001 no longer.
    return personen(kd, QStringLiteral("SELECT Counter, Listname, GUID FROM Daten WHERE OnlineDB <> 0 AND geaendert > "
                                       "COALESCE(OnlineDate, 0)"));
}

qint64 zu_senden_zahl(db::Database& kd)
{
    // Must keep the same condition as zu_senden, or number and list disagree.
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE OnlineDB <> 0 AND geaendert > COALESCE(OnlineDate, 0)"))
        .toInt();
}

void gesendet(db::Database& kd, qint64 person, double wann)
{
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET OnlineDate = ?2 WHERE Counter = ?1"),
                    {db::Value(person), db::Value(wann)});
}

std::vector<Person> abzufragen(db::Database& kd)
{
    // Unlike zum_abfragen this does not look at the date, so persons never sent are included.
    return personen(kd, QStringLiteral("SELECT Counter, Listname, GUID FROM Daten WHERE OnlineabfrageDB <> 0"));
}

qint64 abzufragen_zahl(db::Database& kd)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE OnlineabfrageDB <> 0")).toInt();
}

double gesendet_am(db::Database& kd, qint64 person)
{
    return kd.scalar(QStringLiteral("SELECT OnlineDate FROM Daten WHERE Counter = ?1"), {db::Value(person)}).toDouble();
}

bool nie_gesendete(db::Database& kd)
{
    return !kd.scalar(QStringLiteral("SELECT Counter FROM Daten WHERE ") + Nie_gesendet + QStringLiteral(" LIMIT 1")).isNull();
}

void nie_gesendete_hochladen(db::Database& kd)
{
    // The query mark stays set, so these persons are then chosen for both.
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET OnlineDB = ?1 WHERE ") + Nie_gesendet,
                    {db::Value(true)});
}

void hochladen(db::Database& kd, qint64 person)
{
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET OnlineDB = ?1 WHERE Counter = ?2"),
                    {db::Value(true), db::Value(person)});
}

}  // namespace Saetze::Online

namespace Saetze::Online {

QString spalte(Wahl w)
{
    return w == Wahl::Hochladen ? QStringLiteral("OnlineDB") : QStringLiteral("OnlineabfrageDB");
}

}  // namespace Saetze::Online

namespace Saetze::Online {

void hochladen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte)
{
    // The flag is bound behind the condition's values so that their numbers stay valid: with two
    // values it becomes ?3, with none ?1.
    std::vector<db::Value> w = werte;
    w.emplace_back(true);
    // The condition is appended after the number is filled in, so percent signs in it stay as they
    // are.
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Onlinedb = ?%1").arg(w.size()) + bedingung, w);
}

void hochladen_loeschen(db::Database& kd)
{
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Onlinedb = ?1"), {db::Value(false)});
}

void abfragen_setzen(db::Database& kd, const QString& bedingung, const std::vector<db::Value>& werte)
{
    // AND is joined without a blank in front, so a condition is expected to end in one. It also
    // binds tighter than OR, so alternatives in the condition need brackets.
    const QString b =
        bedingung + (bedingung.isEmpty() ? QStringLiteral(" WHERE Onlinedate <> 0 ") : QStringLiteral("AND Onlinedate <> 0 "));
    std::vector<db::Value> w = werte;
    w.emplace_back(true);
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Onlineabfragedb = ?%1").arg(w.size()) + b, w);
}

void abfragen_loeschen(db::Database& kd)
{
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Onlineabfragedb = ?1"), {db::Value(false)});
}

bool ungesendete(db::Database& kd)
{
    // Looks at all persons whatever their marks, whereas nie_gesendete asks only about those
    // chosen for the query.
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Onlinedate = 0 OR Onlinedate IS NULL")).toInt() > 0;
}

}  // namespace Saetze::Online

namespace Saetze::Online {

QString nicht_gewaehlt(Wahl w)
{
    return nicht_gewaehlt(spalte(w));
}

QString nicht_gewaehlt_bedingung(Wahl w)
{
    return nicht_gewaehlt_bedingung(spalte(w));
}

bool eine_gewaehlt(db::Database& kd, Wahl w)
{
    return eine_gewaehlt(kd, spalte(w));
}

QString waehlen(db::Database& kd, Wahl w, qint64 person, bool an)
{
    return waehlen(kd, spalte(w), person, an);
}

}  // namespace Saetze::Online

/*
 * Puts the decisions about families on top of the statements in Saetze::Familien: which member
 * counts as the start person, when a name is too empty to store, which jump is refused. The
 * functions keep no state and catch nothing, so a db::Error from a statement reaches the caller.
 */
#include "familie.h"

#include "base/saetze/familien.h"
#include "sys/textzahl.h"

#include <QDateTime>

namespace ZIVIR1 {

namespace F = Saetze::Familien;

std::vector<Familienmitglied> Familienmitglieder_laden(db::Database& kd, qint64 familie)
{
    std::vector<Familienmitglied> m;
    for (const F::Mitglied& x : F::mitglieder(kd, familie))
        m.push_back({x.person, x.listname});
    return m;
}

qint64 Startperson_festlegen(db::Database& kd, qint64 familie, qint64 gespeichert, const std::vector<Familienmitglied>& m)
{
    // With the members 7 and 9, a stored 9 comes back without a write; a stored 4 ends in 7, which
    // is also saved.
    for (const Familienmitglied& x : m)
        if (x.person == gespeichert)
            return gespeichert;
    if (m.empty())
        return gespeichert;
    F::startperson_setzen(kd, familie, m.front().person);
    return m.front().person;
}

qint64 Familienname_vergeben(db::Database& kd, const QString& name, qint64 ausser)
{
    return F::mit_namen(kd, name, ausser);
}

void Familie_nachschreiben(db::Database& kd, qint64 familie, const QString& name, const std::vector<qint64>& mitglieder)
{
    F::startfamilie_setzen(kd, familie);
    F::mitglieder_setzen(kd, familie, mitglieder);
    F::besitz_benennen(kd, familie, name);
}

qint64 Familie_anlegen(db::Database& kd, const QString& name, qint64 neue_markieren)
{
    // Trimmed before the test, so that a name of blanks is turned away like an empty one.
    const QString t = textzahl::trim(name);
    if (t.isEmpty())
        return 0;
    return F::anlegen(kd, t, neue_markieren, db::toSerial(QDateTime::currentDateTime()));
}

void Familie_loeschen(db::Database& kd, qint64 familie)
{
    F::loeschen(kd, familie);
}

qint64 Freier_Baum_suchen(db::Database& kd, qint64 familie)
{
    return F::freier_baum(kd, familie);
}

int Familiensprung_pruefen(int i, qint64 familie, qint64 startperson, std::size_t mitglieder)
{
    // The family is checked first, because the other refusals presuppose one. Button 2 needs
    // nothing more; button 1 with no members gives 6026.
    if (familie == 0)
        return 6004;
    if (i == 0 && startperson == 0)
        return 1060;
    if (i == 1 && mitglieder == 0)
        return 6026;
    return 0;
}

Abfrage Familienliste_abfrage(const QString& muster)
{
    auto [sql, werte] = F::listenabfrage(muster);
    return {std::move(sql), std::move(werte)};
}

}  // namespace ZIVIR1

// The companion databases of the program folder (event kinds, world history, name and place
// references): opened after the family database, their record sets among its own, closed with it.
#include "begleitdatenbanken.h"
#include "benutzer.h"
#include "programm.h"
#include "sprachemodul.h"

#include <utility>

namespace Datenbankmodul {

namespace {

using Sprachemodul::T;

void fehlerMelden(const db::Error& e)
{
    Benutzer::melden(T(1005) + QLatin1Char('\n') + e.text, Benutzer::Stopp, Programm::zustand().titel);
}

// Opens one companion database; a failure is reported and leaves its record sets empty.
std::shared_ptr<db::Database> begleitOeffnen(const QString& name)
{
    const QString pfad = programmdatei(name);
    try {
        return Sprachemodul::Datenbank_oeffnen(pfad);
    } catch (const db::Error& e) {
        fehlerMelden(e);
        return nullptr;
    }
}

template <class F>
void begleitRecordset(const std::shared_ptr<db::Database>& d, F&& f)
{
    if (!d)
        return;
    try {
        f(*d);
    } catch (const db::Error& e) {
        fehlerMelden(e);
    }
}

// The companion databases in the program folder, in the order of the opening.
constexpr std::pair<const char*, std::shared_ptr<db::Database> Offen::*> kBegleiter[] = {
    {"Ereignis.mdb", &Offen::ereignisDb},
    {"Geschichte.mdb", &Offen::geschichteDb},
    {"namen.mdb", &Offen::namenDb},
    {"Orte.mdb", &Offen::orteDb},
};

}  // namespace

void begleitdatenbankenOeffnen(Offen& o)
{
    for (const auto& [name, feld] : kBegleiter)
        o.*feld = begleitOeffnen(QString::fromLatin1(name));
}

void begleitRecordsetsOeffnen(Offen& o, int teil)
{
    if (teil == 1) {
        begleitRecordset(o.ereignisDb, [&](db::Database& d) {
            o.Ereignisarten = tabelleOeffnen(d, Programm::zustand().sprache, QStringLiteral("Index"));
        });
        begleitRecordset(o.ereignisDb, [&](db::Database& d) {
            o.Namenfont = tabelleOeffnen(d, QStringLiteral("Namenfont"), QStringLiteral("Counter"));
        });
        return;
    }
    begleitRecordset(o.geschichteDb, [&](db::Database& d) {
        o.Geschichte = tabelleOeffnen(d, QStringLiteral("Ereignis"), QStringLiteral("Counter"));
    });
    begleitRecordset(o.namenDb, [&](db::Database& d) {
        o.NamenReferenz = tabelleOeffnen(d, QStringLiteral("Namen"), QStringLiteral("Counter"));
    });
    begleitRecordset(
        o.orteDb, [&](db::Database& d) { o.OrteReferenz = tabelleOeffnen(d, QStringLiteral("Ort"), QStringLiteral("Counter")); });
    begleitRecordset(o.ereignisDb, [&](db::Database& d) { o.Deutsch = d.openDynaset(QStringLiteral("SELECT * FROM Deutsch")); });
}

void begleitdatenbankenSchliessen(Offen& o)
{
    o.Ereignisarten.reset();
    o.Namenfont.reset();
    o.Deutsch.reset();
    o.Geschichte.reset();
    o.NamenReferenz.reset();
    o.OrteReferenz.reset();
    for (const auto& b : kBegleiter) {
        std::shared_ptr<db::Database>& d = o.*(b.second);
        if (d) {
            try {
                d->close();
            } catch (const db::Error&) {
            }
            d.reset();
        }
    }
}

void Begleitdatenbanken_vorbereiten()
{
    for (const auto& b : kBegleiter)
        Sprachemodul::Datenbank_vorbereiten(programmdatei(QString::fromLatin1(b.first)));
}

}  // namespace Datenbankmodul

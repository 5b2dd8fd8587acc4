/*
 * Ties the columns of table Referenz to the fields of a Notiz in one shared mapping, through which
 * whole notes are read, saved and inserted. The two bank functions stand apart: they write the
 * shipped notes database with statements of their own and do not use the mapping.
 */
#include "notiz_satz.h"

#include "schreiber.h"

#include "zeilen.h"

namespace Saetze::Notizen {

namespace {

const Zeilen::Tabelle<Notiz>& tabelle()
{
    using namespace Zeilen;
    // Built at the first call and then shared by the functions below. A new field of Notiz needs
    // its pair here as well, or the mapping knows nothing of it.
    static const Tabelle<Notiz> t{"Referenz",
                                  {feld("Counter", &Notiz::nummer), feld("Name", &Notiz::name), feld("Memo", &Notiz::memo),
                                   feld("Oberreferenz", &Notiz::ober), feld("markierung", &Notiz::markierung),
                                   feld("marker", &Notiz::marker), feld("erfasst", &Notiz::erfasst),
                                   feld("geaendert", &Notiz::geaendert)}};
    return t;
}

}  // namespace

std::optional<Notiz> lesen(db::Database& kd, qint64 notiz)
{
    return tabelle().lesen(kd, notiz);
}
Notiz aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Notiz> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

std::vector<Notiz> untergeordnete(db::Database& kd, qint64 notiz)
{
    return tabelle().alle(kd, QStringLiteral("WHERE Oberreferenz = ?1 ORDER BY Name, Counter"), {db::Value(notiz)});
}

bool speichern(db::Database& kd, const Notiz& n, const std::function<void()>& pruefpunkt)
{
    return tabelle().speichern(kd, n, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Notiz n, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(n), pruefpunkt);
}

Satz::Spaltenwerte eingaben(const Notiz& n)
{
    return {{QStringLiteral("Name"), db::Value(n.name)}, {QStringLiteral("Memo"), db::Value(n.memo)}};
}

void bank_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt)
{
    // ?3 is bound once and fills both dates, so a new entry starts with equal creation and change
    // dates. Oberreferenz 0 puts it at the top level.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral(
            "INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz, erfasst, geaendert) VALUES (?1, ?2, ' ', 0, ?3, ?3)"),
        {db::Value(n), db::Value(name), db::Value(jetzt)});
}

void bank_speichern(db::Database& bank, qint64 n, const QString& memo, double jetzt)
{
    // Name and creation date stay as they are; a number without a row changes nothing.
    still_schreiben(bank, Still::Bank, QStringLiteral("UPDATE Referenz SET Memo = ?1, geaendert = ?2 WHERE Counter = ?3"),
                    {db::Value(memo), db::Value(jetzt), db::Value(n)});
}

QString listenspalte()
{
    return QStringLiteral("Name");
}

}  // namespace Saetze::Notizen

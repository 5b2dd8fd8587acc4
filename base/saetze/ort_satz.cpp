/*
 * Ties the columns of table Ort in the family database to the fields of an Ort in one shared
 * mapping, through which whole places are read, saved and inserted. What a record window writes is
 * put together separately, with the sound code made afresh. The bank functions write the shipped
 * places database directly, since its table Ort has picture columns the mapping does not know.
 */
#include "ort_satz.h"

#include "schreiber.h"

#include "zeilen.h"

#include "base/soundexmodul.h"

namespace Saetze::Orte {

namespace {

const Zeilen::Tabelle<Ort>& tabelle()
{
    using namespace Zeilen;
    // Built once at the first call. A column missing here is left out of the mapping, so a new
    // field of Ort has to be entered as well.
    static const Tabelle<Ort> t{"Ort",
                                {feld("Counter", &Ort::nummer), feld("Name", &Ort::name), feld("Soundex", &Ort::soundex),
                                 feld("Oberort", &Ort::oberort), feld("Memo", &Ort::memo), feld("Bild", &Ort::bild),
                                 feld("Referenz", &Ort::referenz), feld("markierung", &Ort::markierung),
                                 feld("marker", &Ort::marker), feld("erfasst", &Ort::erfasst),
                                 feld("geaendert", &Ort::geaendert)}};
    return t;
}

}  // namespace

std::optional<Ort> lesen(db::Database& kd, qint64 ort)
{
    return tabelle().lesen(kd, ort);
}
Ort aus_zeile(const db::Dynaset& zeile)
{
    return tabelle().aus(zeile);
}
std::vector<Ort> alle(db::Database& kd)
{
    return tabelle().alle(kd, QStringLiteral("ORDER BY Counter"));
}

std::vector<Ort> unterorte(db::Database& kd, qint64 ort)
{
    return tabelle().alle(kd, QStringLiteral("WHERE Oberort = ?1 ORDER BY Counter"), {db::Value(ort)});
}

bool speichern(db::Database& kd, const Ort& o, const std::function<void()>& pruefpunkt)
{
    // The place is handed on as it stands and the sound code is not made anew here: whoever
    // changes the name has to set soundex to match.
    return tabelle().speichern(kd, o, pruefpunkt);
}

qint64 einfuegen(db::Database& kd, Ort o, const std::function<void()>& pruefpunkt)
{
    return tabelle().einfuegen(kd, std::move(o), pruefpunkt);
}

Satz::Spaltenwerte eingaben(const Ort& o)
{
    // The code is computed from the name and o.soundex is ignored, so an edited name and its code
    // are written together.
    return {{QStringLiteral("Name"), db::Value(o.name)},
            {QStringLiteral("Soundex"), db::Value(Soundexmodul::Soundex_bilden(o.name))},
            {QStringLiteral("Memo"), db::Value(o.memo)},
            {QStringLiteral("Bild"), db::Value(o.bild)},
            {QStringLiteral("Referenz"), db::Value(o.referenz)},
            {QStringLiteral("marker"), db::Value(o.marker)}};
}

void bank_anlegen(db::Database& bank, qint64 n, const QString& name, double jetzt)
{
    // ?3 serves as both creation and change date, and OberOrt 0 means no larger place.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral("INSERT INTO Ort (Counter, OberOrt, Name, Referenz, geaendert, erfasst, Memo, Bildfile, Bildtext) "
                       "VALUES (?1, 0, ?2, 0, ?3, ?3, ' ', ' ', ' ')"),
        {db::Value(n), db::Value(name), db::Value(jetzt)});
}

void bank_bild_setzen(db::Database& bank, qint64 n, const QString& bildfile)
{
    // Sets the file name alone; caption, memo and change date keep their values.
    still_schreiben(bank, Still::Bank, QStringLiteral("UPDATE Ort SET Bildfile = ?1 WHERE Counter = ?2"),
                    {db::Value(bildfile), db::Value(n)});
}

void bank_speichern(db::Database& bank, qint64 n, const QString& memo, const QString& bildfile, const QString& bildtext,
                    double jetzt)
{
    // Referenz is a fixed 0 in the statement, so each save clears it whatever was stored before.
    // Name and creation date are not touched.
    still_schreiben(
        bank, Still::Bank,
        QStringLiteral("UPDATE Ort SET Memo = ?1, geaendert = ?2, Bildfile = ?3, Bildtext = ?4, Referenz = 0 WHERE Counter = ?5"),
        {db::Value(memo), db::Value(jetzt), db::Value(bildfile), db::Value(bildtext), db::Value(n)});
}

QString listenspalte()
{
    return QStringLiteral("Name");
}

}  // namespace Saetze::Orte

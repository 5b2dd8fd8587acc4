// Persons (table Daten): their statements, typed rows and the look-ups code repeats. Every write
// announces the persons it changed through the record notifier once its transaction commits.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Saetze::Personen {

// The name columns as stored (blanks kept).
struct Namen {
    QString vnamen, nnamen, geburtsname, titel, listname;
    bool operator==(const Namen&) const = default;
};
std::optional<Namen> namen(db::Database& kd, qint64 person);
// The list name as stored; nullopt for a missing person.
std::optional<QString> listname(db::Database& kd, qint64 person);
// Given names and surname joined by one blank, each trimmed; "" for a missing person.
QString vollname(db::Database& kd, qint64 person);

// The life dates as stored: the dates (day serials, Null when unset), their masks and "ca" texts.
struct Lebensdaten {
    db::Value geburtsdatum, sterbedatum;
    QString geburt_xx, sterbe_xx, ca1, ca2;
    bool operator==(const Lebensdaten&) const = default;
};
std::optional<Lebensdaten> lebensdaten(db::Database& kd, qint64 person);

// Sex ("M", "W" or as stored, trimmed) and the parents' numbers (0 = none).
struct Eltern {
    QString geschlecht;
    qint64 vater = 0, mutter = 0;
    bool operator==(const Eltern&) const = default;
};
std::optional<Eltern> eltern(db::Database& kd, qint64 person);
// The number of the person's picture (0 when none); nullopt for a missing person.
std::optional<qint64> bild(db::Database& kd, qint64 person);

bool vorhanden(db::Database& kd, qint64 person);

// The person's row with every column, on its row; nullptr for a missing person.
std::unique_ptr<db::Dynaset> zeile(db::Database& kd, qint64 person);

// The person's own free tree (0 when none).
qint64 freier_baum(db::Database& kd, qint64 person);
// The person's ancestor table (0 when none); an unset column is written as 0 first.
qint64 ahnentafel(db::Database& kd, qint64 person);
// An unset birth name is written as a blank (older rows), so that the names read as text.
void geburtsname_fuellen(db::Database& kd, qint64 person);
// Stores the estimated birth year.
void plausgeburt_setzen(db::Database& kd, qint64 person, qint64 jahr);

enum class Elternteil { Vater, Mutter };
// The persons whose father (mother) is the parent, by number.
std::vector<qint64> kinder(db::Database& kd, qint64 elternteil, Elternteil als);

// A new person row of the sex with blank names, unknown dates, alive, the list name given, the
// marker and a new identifier; returns its number.
struct Neuperson {
    QString geschlecht;
    QString listname;
    qint64 marker = 1;
    QString guid;
    double erfasst = 0;   // day serial of the moment
};
qint64 anlegen(db::Database& kd, const Neuperson& p);

// Sets the father or mother column; with `geaendert` also the change date.
void elternteil_setzen(db::Database& kd, qint64 person, Elternteil e, qint64 wert, std::optional<double> geaendert = {});
// Sets both parent columns.
void eltern_setzen(db::Database& kd, qint64 person, qint64 vater, qint64 mutter);
// Clears the father (mother) column of every child of the parent.
void kinder_loesen(db::Database& kd, qint64 elternteil, Elternteil als);
// Sets the change date.
void geaendert_setzen(db::Database& kd, qint64 person, double geaendert);

// The chronicle's person marks (Markierung -1): every mark cleared; one person marked (false when
// it does not exist); the marked persons by number.
void markierungen_loeschen(db::Database& kd);
bool markieren(db::Database& kd, qint64 person);
std::vector<qint64> markierte(db::Database& kd);
// Marks every ancestor of the marked persons in one walk over a visited set (a parent that does
// not exist is skipped; cyclic parent links end). neu gets the given names and surname of every
// newly marked person. Returns how many were newly marked.
int vorfahren_markieren(db::Database& kd, const std::function<void(const QString&)>& neu = {});

// Deletes the person with everything that points at it, in the caller's transaction (see
// Person_loeschen); its own events stay.
void loeschen(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

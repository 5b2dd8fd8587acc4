// The anniversaries of a day without their window: the persons born or died on it (optionally in
// the next 30 days and only the living), the name days from that day round the year, the family
// and world-history events of that day, the separator lines and where a double-click leads.
#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace ZIVIR1 {

// One line of a list: its text and item data (a record number; the separators -1 and 0).
struct Jahrestagzeile {
    QString text;
    qint64 daten = 0;
    bool operator==(const Jahrestagzeile&) const = default;
};
using Jahrestagliste = std::vector<Jahrestagzeile>;

// Item data of the separator lines: -1 in the person list, 0 in the event list.
inline constexpr qint64 Personentrenner = -1;
inline constexpr qint64 Ereignistrenner = 0;

// Persons whose list name holds the day as "dd.mm." or "dd-mm-", in list-name order. With
// naechste_tage the days 1 to 30 after heute follow, each block in list-name order, after one
// separator (text " ", item data -1) when day 0 found anyone; a person whose list name holds two
// of the days is listed in both blocks. With nur_lebend only persons without death date whose birth
// is known and lies on or after heute - 365 * lebenserwartung days.
Jahrestagliste Jahrestage_Personen(db::Database& kd, const QDate& heute, bool nur_lebend, bool naechste_tage,
                                   int lebenserwartung);

// A stored name day "mm-dd" as a date in the year; nullopt for no name day or a malformed one
// ("__-__", "__/__", blank, an impossible day).
std::optional<std::pair<int, int>> Namenstag_lesen(const QString& namenstag);

// The names of the name reference with a name day from heute to the end of the year, then those
// from the start of the year, each ordered by name day: "dd.mm.", two blanks, the name; item data
// the name's Counter. Names without a valid name day never appear.
Jahrestagliste Jahrestage_Namen(db::Database& namen, const QDate& heute);

// Family events (familie != nullptr) whose list text holds "-mm-dd" or ".mm.dd" of heute and whose
// start date is that month and day with a known day, ordered by start date: "dd.mm.yyyy", a blank
// and the list text from its twelfth character on, item data the event's Counter; a separator
// (" ", 0) after them when there were any. Then the world-history events (geschichte != nullptr)
// whose anniversary key is heute's "mm-dd", ordered by start date: "dd.mm.yyyy", a blank and the
// short text, item data minus the event's Counter.
Jahrestagliste Jahrestage_Ereignisse(db::Database* familie, db::Database* geschichte, const QDate& heute);

// A click on the line: the line to select instead of a separator of the event list (the next one,
// or the one before when the separator is last); the line itself otherwise.
int Ereignistrenner_klick(const Jahrestagliste& liste, int zeile);

// Where a double-click leads.
enum class Jahrestagliste_art { Personen, Namenstage, Ereignisse };
struct Jahrestag_sprung {
    QString fenster;  // "Datenblattform" (through the link opener, kind D), "Namendatenbankform", ...
    int seite = 0;
    qint64 satz = 0;
    bool operator==(const Jahrestag_sprung&) const = default;
};
// nullopt for a separator.
std::optional<Jahrestag_sprung> Jahrestag_ziel(Jahrestagliste_art art, qint64 daten);

}  // namespace ZIVIR1

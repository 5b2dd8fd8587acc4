// The events window's rules without a window: the list text an event is sorted by, the title and
// date-box texts, the list query of the filters, the chronicle letters, the world-history period,
// and the writes of a save and a delete.
#pragma once

#include "genealogy/kern_abfrage.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ZIVIR1 {

// "dd-mm-yyyy" of a stored date for a date box, "_" for the unknown parts; "__-__-____" for none.
QString Ereignis_datumsbox(double serial, const QString& maske);

// Whether a date-box text is a complete date (no "_"): its weekday is shown.
bool Ereignis_datum_vollstaendig(const QString& box);

// A date box as the codec reads it: the day serial and mask; nullopt when the text cannot be read
// (an empty box reads as no date, 767011).
std::optional<std::pair<qint64, QString>> Ereignis_datum_lesen(const QString& box);

// The list text: the sortable date of the from box, "~" for a qualifier, "| ", the kind's name
// blank-filled and cut to 12, " | ", the sentence and one blank; at most 254 characters.
QString Ereignis_listentext(const QString& von_box, const QString& ca, const QString& artname, const QString& satz);

// The window title read from a list text: circa mark, day, month and year, then the sentence;
// unknown parts left out.
QString Ereignis_titel(const QString& listentext);

// The chronicle letters of a save: "T" or "K" ("K" wins) replace the stored letters, neither keeps
// them; "N" once when the event is a world-history event.
QString Ereignis_chronik(const QString& alt, bool text_in_chronik, bool kurztext_in_chronik, bool geschichte);

// The event list's filters.
struct Ereignisfilter {
    QString suchtext;          // "" or "*" = every list text
    QString von_box, bis_box;  // date boxes ("__-__-____" = empty)
    int art = -1;              // kind number; -1 every kind; -2 without world-history events
    bool nur_markierte = false;
};
// The list query of the filters, every pattern and number bound.
Abfrage Ereignisfilter_abfrage(const Ereignisfilter& f);
// The list of every event, in list-text order: the list before a filter is applied and after it
// is reset (the empty date boxes of a filter still bound the from date).
Abfrage Ereignisliste_abfrage();

// The days around an event in which world-history events are looked for ([Ereignisse]
// Geschichtszeitraum years before and after); nullopt when the event has no from date.
std::optional<std::pair<qint64, qint64>> Geschichtszeitraum(const QString& von_box, const QString& bis_box, int jahre);
// The first world-history event of the period (0 = none).
qint64 Geschichte_suchen(db::Database& geschichte, qint64 von, qint64 bis);

// The current person after loading an event: the person when it is a main person ("d", compared
// exactly) of the event, else the last main person, 0 without one.
qint64 Ereignis_hauptperson(db::Database& kd, qint64 ereignis, qint64 person);

// The stored list text of the event (of the family or the world-history database); nullopt for a
// missing event or one without a list text.
std::optional<QString> Ereignis_listentext(db::Database& kd, qint64 ereignis);
// The stored list text as questions and labels show it: persons named without the call-name
// markers.
std::optional<QString> Ereignis_listentext_gezeigt(db::Database& kd, qint64 ereignis);

// Empty columns of the stored event row are repaired.
void Ereignis_reparieren(db::Database& kd, qint64 ereignis);

// Writes only the list text of the event (nothing when it does not exist). Throws db::Error.
void Ereignis_listentext_schreiben(db::Database& kd, qint64 ereignis, const QString& listentext);

// Adds the person as participant "D" unless it already takes part in any role.
void Ereignis_teilnehmer_sichern(db::Database& kd, qint64 ereignis, qint64 person);

// Deletes the event with its typed links in both directions, its participants and its keyword
// links, all or nothing. Throws db::Error.
void Ereignis_loeschen(db::Database& kd, qint64 ereignis);
// Removes the person's rows of every role of the event.
void Ereignis_person_entfernen(db::Database& kd, qint64 ereignis, qint64 person);

}  // namespace ZIVIR1

// The world-history chronicle without its window: one history event as the window shows and saves
// it, its list line and anniversary key, the filter query, the writes to the history database and
// the copy of an event into the family database.
#pragma once

#include "genealogy/datum.h"
#include "genealogy/kern_abfrage.h"

#include "db/db.h"

#include <QString>

#include <optional>

namespace ZIVIR1 {

// One row of the history table Ereignis of Geschichte.mdb.
struct Geschichtsereignis {
    qint64 counter = 0;
    int art = 0;
    int level = 0;
    qint64 von = Datum_Untergrenze;
    QString von_xx = Maske_unbekannt;
    qint64 bis = Datum_unbekannt;
    QString bis_xx = Maske_unbekannt;
    QString chronik;  // "T" or "K"
    QString text;     // rich text
    QString ca, kurztext, listentext, ort, referenz, bildtext;
    QString bildname = QStringLiteral(" ");  // " " = no picture
    bool operator==(const Geschichtsereignis&) const = default;
};

// The two date boxes of a loaded event: "dd-mm-yyyy" with "_" for the unknown parts, an open start
// or end as "__-__-____"; an end box showing the same as the start box is cleared.
std::pair<QString, QString> Geschichte_datumsboxen(const Geschichtsereignis& e);

// The anniversary key: "mm-dd" of a fully known start date, else " ".
QString Geschichte_jtage(qint64 von, const QString& maske);

// The list line: "~" for a qualifier (else a blank), the start date as "yyyy-mm-dd", "yyyy-mm" or
// "yyyy" padded to ten, "| ", the kind's name in twelve characters, " | ", the trimmed short text;
// at most 254 characters. Ordered by it the events run by date.
QString Geschichte_listentext(const QString& ca, qint64 von, const QString& maske, const QString& artname,
                              const QString& kurztext);

// The filter of the event list.
struct Geschichtsfilter {
    QString suchtext;          // the search box; "*" added at both ends where missing
    QString von_box, bis_box;  // "__-__-____" = no bound; an unknown day or month reads as "01"
    int art = -1;              // kind number; negative: every kind
};
// A filter date box's bound (day serial), nullopt without one.
std::optional<qint64> Geschichte_filterdatum(const QString& box);
// The list query (Counter, Listentext) in list-line order, every value bound.
Abfrage Geschichtsfilter_abfrage(const Geschichtsfilter& f);

// Reads the event n (nullopt when it is not there); unreadable columns read as empty.
std::optional<Geschichtsereignis> Geschichte_lesen(db::Database& g, qint64 n);
// Saves the event: kind, level, dates, anniversary key, chronicle letter (kept when empty), texts
// (place, reference and short text followed by a blank, cut to 255), picture, list line (from the
// kind's name) and the change date. False when the event is not there. Throws db::Error.
bool Geschichte_schreiben(db::Database& g, const Geschichtsereignis& e, const QString& artname);
// Writes the picture path of event n at once (" " for none).
void Geschichte_bildname_setzen(db::Database& g, qint64 n, const QString& pfad);
// Deletes the event and its link rows, all or nothing.
void Geschichte_loeschen(db::Database& g, qint64 n);

// What the copy into the family database takes from the window.
struct Geschichtskopie {
    Geschichtsereignis ereignis;   // dates as the boxes read (open start -620910, open end 767011)
    QString artname;               // the event's own kind name
    int level = 6;                 // the kind's chronicle level
    bool text_in_chronik = false;  // inchronik(0): "T", else "K"
    QString text_plain;            // the plain text of the rich text
    QString bildpfad;              // the picture shown ("" = none)
    qint64 marker = 1;             // [Ansicht] NeueMarkieren
};
// The family event of the same kind and dates that a copy would duplicate.
struct Kopie_vorhanden {
    qint64 satz = 0;
    QString listentext;
};
std::optional<Kopie_vorhanden> Geschichte_kopie_suchen(db::Database& kd, const Geschichtskopie& k);
// Copies the event into the family database in one transaction: a new event ("TN"/"KN"), linked to
// the place and the note whose name equals the history event's place and reference text (created
// when there is none) and to a new picture record for the shown picture. Returns the new event's
// number. Throws db::Error (nothing written).
qint64 Geschichte_kopieren(db::Database& kd, const Geschichtskopie& k);

}  // namespace ZIVIR1

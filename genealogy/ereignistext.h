// Event sentences: one sentence about an event built from its kind's sentence parts, its main
// persons, its place, reason and short text, in the modes of the windows that show it; and the
// rows of the drop-down lists of event kinds.
#pragma once

#include "db/db.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace ZIVIR1 {

// One row of the event-kind table of the current language (companion database Ereignis.mdb).
struct Ereignisart {
    int index = 0;                 // the kind number stored with an event
    QString art;                   // name of the kind
    QString text_vor;              // text before the main persons
    QString text_nach;             // text after them
    QString ereignisgrund;         // label put before an event's reason
    std::optional<int> sortindex;  // place in lists; none when Null
    std::optional<int> intend;     // indentation in lists; none when Null
    std::optional<int> level;      // default chronicle level; none when Null
};

// The kind rows in table order.
struct Ereignisarten {
    std::vector<Ereignisart> zeilen;
    // The first row whose Index is the kind; nullptr when there is none.
    const Ereignisart* finden(int index) const;
};

// Reads the table named after the language (for example "Deutsch") in table order.
// Throws db::Error 3011 when the database has no such table.
Ereignisarten Ereignisarten_laden(db::Database& ereignisdb, const QString& sprache);

// A kind row as the print runs use it: its print mark and its icon (Icon when coloured, else
// Icon_Druck).
struct Ereignisdruckart {
    int index = 0;
    QString indextext, art, text_vor, text_nach, txtzeichen, ereignisgrund;
    QImage icon;
};
// The kind rows in Index order; a row that cannot be read is passed over, a missing table gives
// none.
std::vector<Ereignisdruckart> Ereignisarten_fuer_Druck(db::Database& ereignisdb, const QString& sprache, bool farbig);

// Modes of the sentence.
inline const QString Modus_Namen = QStringLiteral("Namen");
inline const QString Modus_Kurztext = QStringLiteral("Kurztext");
inline const QString Modus_Ltext = QStringLiteral("Ltext");
inline const QString Modus_Etext = QStringLiteral("Etext");

// The sentence about the event from the view of the person (0 = none) in the mode.
// ort: the place name as the caller has it; comes back as the sentence part "in " + place (empty
//   when the name is blank).
// grund, kurztext: the caller's current values; a single blank stands for an empty value that is
//   not to be replaced by the stored one, an empty text takes the stored value (when both are
//   empty after trimming).
// art: the kind to use; 0 = the event's own kind, which then comes back in art.
// Reads only: Null fields count as blank. A missing event has no stored texts and no persons.
QString Ereignistext_bilden(db::Database& db, const Ereignisarten& arten, qint64 ereignis, qint64 person, const QString& modus,
                            QString& ort, const QString& grund, const QString& kurztext, int& art);

// One entry of an event-kind list: key "I" + Index (the filter entries "-2I" and "-1I"), text,
// image key "I" + Index ("" for the filter entries) and indentation.
struct Ereignisartenlisteneintrag {
    QString schluessel;
    QString text;
    QString bild;
    int einzug = 0;
    bool operator==(const Ereignisartenlisteneintrag&) const = default;
};

// Mode 1: the filter entries "**ohne Geschichte**" (-2I) and "**Alle Ereignisse**" (-1I) first;
// mode 2: an entry " " (-1I) first; mode 0: none. Then the kinds by Sortindex from 0 up to the
// number of kinds + 200, equal Sortindex in table order; kinds without a Sortindex in that range
// are left out.
std::vector<Ereignisartenlisteneintrag> Ereignisartenliste_fuellen(const Ereignisarten& arten, int modus);

// The date an event's memo keeps as text where its date columns hold none (a date they cannot
// hold, such as one before Christ or before the year 200): the text of the imported line under the
// date label ("Datum 367 BC"), plain; "" when the memo keeps none.
QString Datum_als_text(const QString& memo);
// The year such a text names, negative before Christ ("367 BC", "ABT 85", "10 JAN 85 B.C.",
// "um 40 v. Chr.", "BET 400 BC AND 300 BC"): the last number of its first date; none when the
// text names no number.
std::optional<int> Jahr_aus_Datumstext(const QString& text);

}  // namespace ZIVIR1

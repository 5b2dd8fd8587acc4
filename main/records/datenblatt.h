// The person data sheet's rules without a window: the date boxes' texts, the alive box, the age
// caption, the record title and the caption of the quick event entry.
#pragma once

#include "base/saetze/person_satz.h"
#include "db/db.h"

#include <QString>

#include <optional>

namespace ZIVIR1 {

// A stored person date as its date box shows it: "dd-mm-yyyy" with "__" for an unknown day or
// month; "__-__-____" for none (Null, an unknown year or the year 4000).
QString Datenblatt_datumsbox(const db::Value& datum, const QString& maske);

// Whether the alive box may stay enabled: the death box is empty and the birth (an empty box
// counting as none) lies less than 150 years (54750 days) before today's day serial.
bool Lebt_moeglich(const QString& geburt_box, const QString& tod_box, qint64 heute);

// The age caption from the two date boxes: vor, "~" when a box has an unknown day or month, the
// completed years, nach. Empty when either box has no complete year; nullopt (the caption stays)
// when the age is 0. An unknown day or month counts as the first.
std::optional<QString> Altersanzeige(const QString& geburt_box, const QString& tod_box, const QString& vor, const QString& nach);

// What the record title is made of: the stored name columns and the list name.
struct Personentitel {
    QString vnamen, nnamen, titel, geburtsname, listname;
};
// The title: given names and surname (whole) and titles, the birth name, or ohneNamen without
// any; then a line break and the date blocks of the list name (after its name block of the two
// widths) when it has any; every "__." and "__-" removed.
QString Datenblatt_titel(const Personentitel& p, int vornamen_laenge, int nachnamen_laenge, const QString& ohneNamen);

// The caption of the quick event entry from the record title, on one line (line breaks and runs
// of blanks become one blank): taken whole up to 30 characters, else its first 40 and "...".
QString Kurzeingabe_titel(const QString& titel);

// The person a page of the data sheet shows (nullopt: none given, none there, or the row cannot be
// read).
std::optional<Saetze::Person> Datenblatt_person(db::Database* kd, qint64 person);

// Whether a date box may be left: the codec reads it and the date is not before 1 January 200.
bool Datenblattdatum_gueltig(const QString& box);

}  // namespace ZIVIR1

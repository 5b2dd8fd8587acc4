// Recording the two main persons of a marriage event as spouses, after asking the user.
#pragma once

#include "db/db.h"

namespace ZIVIR1 {

// The questions of the spouse link; a test answers them itself.
class Ehepartnerfragen {
public:
    virtual ~Ehepartnerfragen() = default;
    // Text 3721, Yes / No: true = link them.
    virtual bool verknuepfen() = 0;
    // After No: text 3724, OK / Cancel (Cancel the default): true = OK, leave them unlinked;
    // false = ask the first question again.
    virtual bool nicht_verknuepfen_bestaetigen() = 0;
};

// The marriage kinds of events.
inline constexpr int Ereignisart_Heirat = 4;
inline constexpr int Ereignisart_Heirat2 = 18;

// For a marriage event (kind 4 or 18) whose main persons (role exactly "d") are not yet linked as
// spouses in either direction: asks, and on Yes links the first as spouse to the last other main
// person (the two announced as saved). Nothing when [Ansicht] Ehepartnerauto is 0, the event is missing or of
// another kind, or it has fewer than two main persons. Returns whether a row was added.
bool Ehepartner_verknuepfen(db::Database& db, qint64 ereignis, Ehepartnerfragen& fragen);

}  // namespace ZIVIR1

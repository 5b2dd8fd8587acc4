// The relatives bar beside a person or an event: the main persons of the event, the person's
// parents, children, siblings and partners, and the persons who take part in the same events,
// grouped by their role. Each entry carries the person's record number.
#pragma once

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Ui {
class OutlookBar;
}

namespace ZIVIR1 {

struct Verwandteneintrag {
    QString text;     // also the tooltip
    QString bild;     // "Mann", "Frau", or empty for an unknown sex
    qint64 satz = 0;  // Daten.Counter
};
struct Verwandtengruppe {
    QString titel;
    std::vector<Verwandteneintrag> eintraege;
};
struct Verwandtenleiste {
    std::vector<Verwandtengruppe> gruppen;
    // The entry of the person itself (first match), -1 when it is not listed.
    int aktuelleGruppe = -1;
    int aktuellerEintrag = -1;
};

// The entry text of a person: first names, surname (birth name when not blank), " *" birth and
// " +" death date where known, each with its qualifier in front, joined to it by a no-break space
// ("*um 1850"). A Null birth name is stored as a single blank.
QString Verwandter_text(db::Database& d, qint64 person);

// The content of the bar. nullopt when the bar is to be left as it is
// ([Ansicht] Daten_automatisch_ueberarbeiten = 1, or a fill is already under way).
std::optional<Verwandtenleiste> Verwandtenleiste_berechnen(db::Database& d, qint64 person, qint64 ereignis, bool mitEreignis,
                                                           bool nurEreignisse);

// ZIVIR1.Verwandtenleiste_fuellen: fills the bar (flags -1 on, 0 off) and selects the person's
// entry without raising a click; entry keys are the record numbers. From then on the bar fills
// itself again with these arguments whenever the record layer announces a person or an event.
void Verwandtenleiste_fuellen(Ui::OutlookBar& leiste, qint64 person, qint64 ereignis, int mitEreignis, int nurEreignisse);

}  // namespace ZIVIR1

// The person chooser's rules without its window: the caller's request and its result, the list
// filter, the roles of an event kind, the chosen persons of a role or family and their rewrite,
// the spouse search window and the date-box completion (the gallery copy is main/core/kopien.h).
#pragma once

#include "ereignisse.h"

#include "main/charts/kopien.h"

#include "base/saetze/personenfilter.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ZIVIR1 {

// What the caller wants picked: the callers' mode words.
enum class Personwahlmodus {
    Keiner,                 // a plain single pick
    Familienform,           // the members of a family
    EreignisseForm,         // the persons of one role of an event (events window)
    Kurzeingabeform,        // the same for the quick entry's event
    Kurzeingabeehepartner,  // one spouse for the quick data sheet's person
    Stammbaumformtafel,     // one person for a chart box
    Galerie_kopieren,       // the person who receives a copy of a gallery
    FStkopieren,            // nothing: the chooser closes at once
};

// The caller's request and, after the chooser closed, its result.
struct Personwahlauftrag {
    Personwahlmodus modus = Personwahlmodus::Keiner;
    qint64 ereignis = 0;   // event modes: the event (0 = not saved yet)
    qint64 familie = 0;    // family mode
    qint64 behalten = 0;   // always listed; the list starts on it (0 = none)
    qint64 auslassen = 0;  // never listed (spouse mode: the person whose spouse is sought)
    // Spouse mode: the caller's name words, sex and the date boxes of its life-event rows
    // (0 birth, 1 used when 0 is empty, 3 death, 4 used when 3 is empty).
    QString vornamen, nachnamen;
    bool maennlich = false;
    bool unbekannt = false;  // the caller's sex is unknown: spouses of either sex
    QString lebensdaten[5];
    qint64 tafel = 0;    // chart mode: the person the list starts on
    qint64 galerie = 0;  // gallery copy: the gallery shown and its page interface
    Galerieseiten* seiten = nullptr;

    // Result: whether a person was picked (a click, then OK or a closing double-click), and whom.
    bool gewaehlt = false;
    qint64 person = 0;
    QString listentext;
};

// Single pick (a double-click closes, no chosen list): spouse, chart and gallery modes, the plain
// pick, and the event modes while the event is not saved.
bool Personwahl_einzeln(const Personwahlauftrag& a);

// ---- The list ----------------------------------------------------------------------------------------

// The list's filter from the chooser's controls: the search text (its words searched in every
// name and the list name, Saetze::Personenfilter::suche; "" every person), the mark, exactly one sex box
// its sex, the lifetime window of the date boxes ("__-__-____" or an unreadable box is open: with
// a from date born within the window or birth wholly unknown, with a to date died within it or
// death wholly unknown), the person left out and the one always listed (0: none).
Saetze::Personenfilter Personwahl_filter(const QString& suchtext, bool nur_markierte, bool maennlich, bool weiblich,
                                         const QString& von_box, const QString& bis_box, qint64 auslassen, qint64 behalten);

// ---- Dates -------------------------------------------------------------------------------------------

// The day number of a date box (Datum_pruefen), 767011 for an empty or unreadable box.
qint64 Datumsbox_tag(const QString& box);
// Enter in a date box whose year is given: an unknown day becomes "01"; an unknown month makes
// the date 01-01 (from box) or 31-12 (to box) of the year. Other texts come back as they are.
QString Datumsbox_ergaenzen(const QString& box, bool bis);
// A valid date or the empty mask.
bool Datumsbox_gueltig(const QString& box);

// The spouse search: the caption and the date window from the caller's dates, in years of 365 days.
struct Ehepartnerjahre {
    int gebvon = -30;          // [Ereignisse] Ehepartnergebvon
    int lebenserwartung = 80;  // [Ereignisse] Lebenserwartung
    int starbbis = 60;         // [Ereignisse] Ehepartnerstarbbis
};
Ehepartnerjahre Ehepartnerjahre_lesen();
struct Ehepartnersuche {
    QString titel;
    QString von_box = QStringLiteral("__-__-____"), bis_box = QStringLiteral("__-__-____");
};
// titel_anfang: text 8209.
Ehepartnersuche Ehepartnersuche_bilden(const Personwahlauftrag& a, const Ehepartnerjahre& j, const QString& titel_anfang);

// ---- Roles and the chosen persons ------------------------------------------------------------------

// One kind of choice: its text number (0 for the family's "Startperson") and its item data.
struct Wahlart {
    int text = 0;
    int daten = 0;  // 0 further person ("D"), -1 main person ("d"), n a kind role
};
// Further person, main person, then each odd n of 1801..1897 that occurs in the kind's
// Personenarten text.
std::vector<Wahlart> Wahlarten_bilden(const QString& personenarten);

struct Ereignisartrollen {
    QString personenarten;
    int maxhauptpersonen = 0;
};
// The roles and main-person maximum of an event's kind (nothing when event or kind is missing).
Ereignisartrollen Ereignisartrollen_lesen(db::Database& kd, db::Database* ereignisdb, const QString& sprache, qint64 ereignis);

struct Wahleintrag {
    qint64 person = 0;
    QString text;
    bool operator==(const Wahleintrag&) const = default;
};
// The family's members (family mode) or the persons of the event with the role of the item data
// (letter compared exactly), in stored order; missing persons are left out.
std::vector<Wahleintrag> Familienwahl_laden(db::Database& kd, qint64 familie);
std::vector<Wahleintrag> Rollenwahl_laden(db::Database& kd, qint64 ereignis, int rolle);
// Rewrites the family's "F" rows, or the event's rows of that role only, in list order; all or nothing.
void Familienwahl_speichern(db::Database& kd, qint64 familie, const std::vector<Wahleintrag>& wahl);
void Rollenwahl_speichern(db::Database& kd, qint64 ereignis, int rolle, const std::vector<Wahleintrag>& wahl);

// Adds a person to the chosen list: a person listed already is ignored; for main persons
// (hauptperson) at or above a maximum above 0 ersetzen_fragen decides whether the person replaces
// the first entry. Returns whether the list changed.
bool Wahl_hinzufuegen(std::vector<Wahleintrag>& wahl, const Wahleintrag& neu, bool hauptperson, int maximum,
                      const std::function<bool()>& ersetzen_fragen);

}  // namespace ZIVIR1

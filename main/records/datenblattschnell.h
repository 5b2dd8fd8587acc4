// The quick data sheet without its window: the person page as loaded (names by kind, sex, the six
// life-event rows, the spouse, the document proofs), the masks of the date rows, the date-order
// check, the name words with their kind letters, the save of the page, the spouse correction, new
// persons and relatives, and the document page's load, save and list filter.
#pragma once

#include "genealogy/listenname.h"
#include "person_speichern.h"

#include "genealogy/ereignistext.h"
#include "genealogy/kern_abfrage.h"

#include "db/db.h"

#include <QString>

#include <array>
#include <functional>

namespace ZIVIR1 {

// The event kinds of rows 0 to 5: birth, baptism, marriage, death, burial, occupation.
inline constexpr std::array<int, 6> Schnellzeilenarten{1, 2, 4, 5, 21, 50};
inline constexpr int Schnellzeile_Ehe = 2;

// One life-event row of the person page.
struct Schnellzeile {
    qint64 ereignis = 0;  // the row's event, 0 none
    QString datum = QStringLiteral("__-__-____");
    QString ca;
    QString ort_text;
    qint64 ort = 0;
    QString kurztext;    // reason or occupation (row 2: the spouse's text)
    bool beleg = false;  // the document proves the row's event
};

// The person page.
struct Schnellblatt {
    bool gefunden = false;  // the person is there
    bool dokument = false;  // a document is chosen and found
    QString dokumentname;
    QString namen[5];    // given names, surnames, birth names, titles, other
    int geschlecht = 2;  // 0 male, 1 female, 2 none
    qint64 vater = 0, mutter = 0;
    QString geschlecht_text;
    std::array<Schnellzeile, 6> zeilen;
    qint64 ehepartner = 0;          // the spouse in row 2 (Kurztext(2).Tag)
    qint64 ehepartner_geladen = 0;  // the spouse found by the load (Ankerperson.Tag)
    bool person_beleg = false;      // the document proves the person
    // The name words as loaded, with their stored kind letters and the box each went to: a word
    // the user leaves in its box keeps its kind when saved.
    struct Geladenes_wort {
        QString wort, arten;
        int box = 0;
    };
    std::vector<Geladenes_wort> woerter;
};

// The page for the person and the document (0 = none). Only the person's main-role events count:
// rows 1, 2, 4 and 5 show the earliest event of their kind, rows 0 and 3 the event that carries
// the person's birth or death date. A row without an event is ticked when a document is shown.
Schnellblatt Schnellblatt_laden(db::Database& kd, qint64 person, qint64 dokument);

// The spouse text of row 2: given names, surname and the date part of the list name.
QString Ehepartnertext(db::Database& kd, qint64 person);

// A row's mask from its text: "X" for "__" day, "__" month and "____" year, "_" otherwise.
QString Schnellmaske(const QString& datum);

// The first of rows 0 to 4 whose day number (767011 = none) is earlier than an earlier row's,
// -1 when they are in order.
int Datumsfolge_pruefen(const std::array<qint64, 6>& tage);

// The word table of the five name boxes: every word once (the last occurrence stays, the earlier
// ones are emptied), each with the letters of every box that holds it as a whole word (V, N, GN,
// T, D). Empty boxes give the empty table (row 0 only).
Namenwoerter Schnellwoerter(const QString (&namen)[5]);
// Gives each word of the table that stands alone in the box it was loaded into its loaded kind
// letters again; true for such a word (its row of the name dictionary is left as it is).
std::vector<bool> Schnellwoerter_behalten(Namenwoerter& w, const std::vector<Schnellblatt::Geladenes_wort>& geladen);

// What the save is given besides the page.
struct Schnellspeicherung {
    qint64 person = 0;
    qint64 dokument = 0;
    bool maennlich = false;
    bool unbekannt = false;  // option 2: the sex stays unknown
    // Asked when the date order is broken: true goes on (OK), false ends the save (Cancel).
    std::function<bool(int zeile)> datumsfolge_trotzdem;
    // Asked when the names differ from the stored ones: true takes the new names (Yes).
    std::function<bool()> namen_uebernehmen;
};

enum class Schnellstand { Gespeichert, Abgebrochen, Datum_unlesbar, Nicht_gefunden };
struct Schnellbericht {
    Schnellstand stand = Schnellstand::Gespeichert;
    int zeile = -1;  // the unreadable row
};

// Saves the page in one transaction: the person row, its name words (or the stored names), the
// events of the six rows with their main-role links and the spouse, and the document's proofs.
// Rows that received an event carry its number afterwards. Throws db::Error (nothing written).
Schnellbericht Schnellblatt_speichern(db::Database& kd, Schnellblatt& b, const Schnellspeicherung& s, const Speicheroptionen& o,
                                      const Ereignisarten& arten);

// Re-links the spouse of the person after it changed from `alt` to `neu`: the "E" link and the
// main participants of the marriage event (0 = none yet).
void Ehepartnerkorrektur(db::Database& kd, qint64 person, qint64 ereignis, qint64 neu, qint64 alt);

// A new person or relative of P (with S the spouse of row 2): "Neu", "" (plain), "Vater",
// "Mutter", "Ehemann", "Ehefrau", "Kind", "Geschwister". An existing father, mother or spouse is
// returned without creating anyone. The result is linked to the chosen document (0 = none). 0 when
// the new person was cancelled.
qint64 Schnell_anlegen(db::Database& kd, qint64 p, qint64 s, const QString& typ, qint64 dokument,
                       const std::function<qint64(const QString& geschlecht)>& erzeugen);

// The document page: list text and rich text; found = false when the document is missing.
struct Schnelldokument {
    bool gefunden = false;
    QString listentext, text;
};
Schnelldokument Schnelldokument_laden(db::Database& kd, qint64 dokument);
// Writes list text and text of the document; false when it is missing.
bool Schnelldokument_speichern(db::Database& kd, qint64 dokument, const QString& listentext, const QString& text);

// The search box's pattern: trimmed, "*" in front and behind where missing ("*" when empty).
QString Schnellmuster(const QString& suchtext);
// The document list: Listentext or Text LIKE the pattern, optionally marked rows only, ordered by
// the sort entry's text number (8302 list text, 8303 Markierung, 8304 Datum).
Abfrage Dokumentfilter_abfrage(const QString& muster, bool nur_markierte, int sortierung);

}  // namespace ZIVIR1

// The quick event entry without its window: the scratch event it works on, the row it writes, the
// duplicate check and the follow-up work of a save (pending typed links, birth or death date and
// the person's quick list name).
#pragma once

#include "genealogy/listenname.h"

#include "db/db.h"

#include "genealogy/ereignistext.h"

#include <QString>

#include <optional>

namespace ZIVIR1 {

// Who opened the quick entry: it decides where the event goes and which window is refreshed.
enum class Kurzeingabe_aufrufer { Datenblatt, Ereignisse, Geschichte };

// The entry's fields as the row writing needs them.
struct Kurzeingabe_werte {
    int art = 0;
    int level = 6;
    QString von_box, bis_box;  // "__-__-____" = empty
    QString ca;
    qint64 ort = 0;
    QString ort_text;  // the place box's text
    QString text_rtf;
    bool text_leer = true;  // the formatted text's plain text is empty
    QString kurztext, grund;
    QString artname;  // the kind box's text
    QString satz;     // the sentence preview
};

// The dates a date box is stored with: -620910 ("XXX_______") for an empty from box, 767011 for an
// empty to box; nullopt for a box the codec cannot read.
std::optional<std::pair<qint64, QString>> Kurzeingabe_datum(const QString& box, bool bis);

// The chronicle level of a kind: its Level in the kind catalogue, 6 when it has none.
int Kurzeingabe_level(const Ereignisarten& arten, int art);

// Creates the scratch event (the lowest free number) with the person as main person; without a
// person (0) no participant row is written. Returns its number.
qint64 Kurzereignis_anlegen(db::Database& kd, qint64 person, qint64 marker);
// Writes the event row from the entry. Throws db::Error; a date box that cannot be read is a
// db::Error as well (the caller checks the boxes first).
void Kurzereignis_schreiben(db::Database& kd, qint64 n, const Kurzeingabe_werte& w);
// Writes only the kind of the entry's event.
void Kurzereignis_art_setzen(db::Database& kd, qint64 n, int art);
// Deletes the scratch event and its participant rows, all or nothing.
void Kurzereignis_verwerfen(db::Database& kd, qint64 n);

// An event of the same kind and dates other than n: its number and list text.
struct Doppeltes_ereignis {
    qint64 satz = 0;
    QString listentext;
};
std::optional<Doppeltes_ereignis> Doppeltes_ereignis_suchen(db::Database& kd, int art, qint64 von, qint64 bis, qint64 ausser);

// Copies the pending typed links (owner 0, kind "E") to the event n.
void Quellen_uebernehmen(db::Database& kd, qint64 n);

// Stores the date of a birth (kind 1) or death (kind 5) event as the person's birth or death date
// and rebuilds the quick list name. false when the person is not there.
bool Lebensdatum_setzen(db::Database& kd, qint64 person, int art, qint64 datum, const QString& maske);

// The save of the entry in one transaction: the event row, the pending typed links, and with a
// person (not 0) that person's birth or death date. The event is announced as created once it
// is committed. Throws db::Error (nothing written then).
void Kurzereignis_speichern(db::Database& kd, qint64 n, const Kurzeingabe_werte& w, qint64 lebensdatum_person, qint64 datum,
                            const QString& maske);

// Writes a new world-history event from the entry into the world-history database: the place as
// text, the chronicle day "mm-dd" of a complete from date. Returns its number. Throws db::Error
// (nothing written) also for a date box that cannot be read.
qint64 Geschichtsereignis_schreiben(db::Database& geschichte, const Kurzeingabe_werte& w);

// A person data sheet that opened the quick entry: after a save it shows the person's stored birth
// and death dates again, as date-box texts ("__" for unknown parts, "__-__-____" for none).
class IDatenblatt {
public:
    virtual ~IDatenblatt() = default;
    virtual void Lebensdaten_zeigen(const QString& geburt, const QString& tod) = 0;
};
// Reads the person's dates and hands them to the sheet; false (nothing shown) without the person.
bool Datenblatt_auffrischen(db::Database& kd, qint64 person, IDatenblatt& blatt);

}  // namespace ZIVIR1

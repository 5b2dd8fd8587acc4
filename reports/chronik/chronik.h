// The chronicle: its settings file, the calling context of the main program, the marking of the
// persons and their events, the event lists' filters and the templates (*.cro).
#pragma once

#include "reportframe/einstellungen.h"

#include "base/saetze/ereignisse.h"
#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace Chronik {

// Print elements and switch slots.
enum Element { Titel = 1, Ereignisdatum = 7, Header = 8, Footer = 9, Gleichezeile = 13, Ereignis = 14 };
// Picture switches: the event's own picture, the kind's icon.
enum Bildschalter { Iconprint = 1, Bildprint = 2 };

// chronik.ini as the frame reads and writes it.
Modul::Berichtsangabe angabe();

// The message of a person or ancestor-table context without its start person.
inline constexpr int KeinePerson = 32300;
// The title's start for a person's chronicle ("Chronik "), and the question before a template
// is deleted.
inline constexpr int Personentitel = 47500, VorlageLoeschen = 47501;

// [ADD-IN] of programm.ini: the main program's window and its records.
struct Aufruf {
    QString untertyp = QStringLiteral(" ");
    qint64 familie = 0, freibaum = 0, ahnentafel = 0, datenblatt = 0;
    bool operator==(const Aufruf&) const = default;
};
Aufruf aufruf_lesen(const QString& programmIni);

// What the context gives the window: the context (possibly replaced), the start record, title,
// introduction, closing text (plain) and the picture file ("" none). The title names the family or
// the person of the context whenever that record exists.
struct Kontext {
    QString untertyp;
    qint64 start = 0;
    QString titel, einleitung, schluss, bild;
};
Kontext kontext_bestimmen(Datenbankmodul::Offen& offen, const Aufruf& a);
// The picture file of a picture record, found as the frame finds pictures; "" when none.
QString bilddatei(db::Database& kd, qint64 bild);

// Marks the persons of the context and their events up to the level (1..6). A context that yields
// no person (a free tree without person boxes, a missing start person) marks nothing and gives its
// message (text 837 or KeinePerson) with keinKontext set: the window goes on without a context.
struct Markierung {
    int meldung = 0;
    bool keinKontext = false;
    int personen = 0, ereignisse = 0;
};
Markierung markieren(db::Database& kd, const QString& untertyp, qint64 start, int level,
                     const std::function<void(const QString&)>& name = {});

// The filter of a list from its filter row: search box, from and to boxes ("dd-mm-yyyy", unknown
// parts "__"; a box that is no date sets no bound), kind (-1 any) and level (0 any).
Saetze::Ereignisse::Chronikfilter filter(const QString& presse, const QString& von, const QString& bis, int art, int level,
                                         bool gewaehlt);
// A bound box completed for the query: an unknown day or month becomes "01".
QString grenzdatum(const QString& box);

// A chronicle template.
struct Vorlage {
    QString datenbank, untertyp;
    qint64 start = 0;
    int level = 0;  // 0..5
    QString kopfzeile, titel, bild, einleitung, schluss, fusszeile, anmerkungen;
    std::vector<qint64> ereignisse;
    int felder = 0;  // fields read (1..11), the events not counted
};
// False when the file cannot be written (an existing file then stays).
bool vorlage_schreiben(const QString& datei, const Vorlage& v);
std::optional<Vorlage> vorlage_lesen(const QString& datei);

}  // namespace Chronik

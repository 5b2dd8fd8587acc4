// The chronicle's print run: page header and footer, title, picture and introduction, one block
// per chosen event in the order of time (icon, date, sentence or long text, picture), the closing
// text; into the frame's print control, for the preview, the printer and the RTF and HTML exports.
#pragma once

#include "base/saetze/ereignisse.h"
#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace print {
class Control;
}

namespace Chronik {

// What the run prints besides the events.
struct Auftrag {
    QString kopfzeile, titel, bild, einleitung, schluss, fusszeile;
    std::vector<qint64> ereignisse;  // the chosen events in list order
};

struct Lauf {
    Datenbankmodul::Offen* offen = nullptr;  // the opening the run reads
    print::Control* pv = nullptr;            // the frame's print control
    // Called after every event; the window lets events through there, so Esc may set abbruch.
    std::function<void()> ereignisse;
    bool abbruch = false;
    // Progress in percent with the caption's text number (0: caption unchanged).
    std::function<void(int prozent, int text)> fortschritt;
    // Messages by text number (513 nothing chosen, 116 cancelled).
    std::function<void(int text)> melden;
};

enum class Ergebnis { Leer, Fertig, Abgebrochen };
// The settings (chronik.ini) must have been read into the frame's table before.
Ergebnis drucken(Lauf& l, const Auftrag& a);

// The event's date text: start, " bis " and end (an equal end or an open end, year 4000, left
// out), the unknown parts removed with ohneLuecken, "ca" in front; the kind's name after it when
// art is not empty. A missing date gives the date the memo keeps as text, else "".
QString datumstext(const Saetze::Ereignisse::Chronikfelder& f, bool ohneLuecken, const QString& art);
// A date of the database as "dd-mm-yyyy" with the unknown parts of its mask as "__"; "" for Null
// or an unknown date.
QString tagestext(const db::Value& datum, const QString& maske);

// The event's text: its long text (Chronik "T"), else the sentence of its first main person with
// the place (satz: built from the kind's own words), else its short text.
struct Ereignistext {
    QString text;
    bool lang = false;
    bool satz = false;
};
Ereignistext ereignistext(Datenbankmodul::Offen& offen, qint64 ereignis, const Saetze::Ereignisse::Chronikfelder& f);

}  // namespace Chronik

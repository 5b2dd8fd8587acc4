// The shared state of the report library: the picture being
// printed, the kind icons, the loaded event kinds with their print icons, and the frame's file,
// font and colour dialogs, which tests replace (the desktop's are in reportframe/fenster.h).
#pragma once

#include "genealogy/ereignistext.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace Modul {

// One print icon of an event kind: key "I" + kind number.
struct Ereignisbild {
    QImage bild;
    QString tag;  // txtzeichen padded or cut to 10 characters, then art
};

// Font dialog result and preset.
struct Schriftwahl {
    QString name;
    double groesse = 10;
    bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
    qint64 farbe = 0;  // 0xBBGGRR, red in the lowest byte
};

struct Dialoge {
    // Save dialog: title, filter in the form "desc|*.a|desc|*.b", start folder, pattern of the
    // type to start on ("*.pdf"); a name without an ending takes the chosen type's; nullopt when
    // cancelled.
    std::function<std::optional<QString>(const QString& titel, const QString& filter, const QString& ordner,
                                         const QString& endung)>
        speichern;
    // Font dialog preset with the element's font; nullopt when cancelled.
    std::function<std::optional<Schriftwahl>(const Schriftwahl& vorgabe)> schrift;
    // Colour dialog preset with a colour 0xBBGGRR (red in the lowest byte); nullopt when cancelled.
    std::function<std::optional<qint64>(qint64 vorgabe)> farbe;
};

struct Allgemein {
    QImage Bild_original;                 // picture or icon about to be printed
    QImage Imagebild;                     // scratch picture for scaling
    QHash<QString, QImage> Quellenimage;  // kind icons: record kind letters, "GF", ..., "Mann", "Frau"
    ZIVIR1::Ereignisarten Ereignisarten;  // loaded kinds, in Index order
    QHash<QString, Ereignisbild> Ereignis_images;
    bool farbigeIcons = false;  // use the coloured icon (Icon) instead of Icon_Druck
    Dialoge Dialog;

    // (Re)loads the event kinds of the current language from the opening's Ereignis.mdb (when it
    // is not open, from <program folder>/Ereignis.mdb).
    void ereignis_art_laden(Datenbankmodul::Offen& offen);
    // The loaded kinds' names (trimmed) with their Index, by name without regard to case; kinds
    // of the same name in Index order.
    std::vector<std::pair<QString, int>> arten_nach_namen() const;
};
Allgemein& allgemein();

// The print icon of an event kind; nullptr when the kind has none.
const Ereignisbild* ereignisbild(int art);
// The name of an event kind (from its icon's tag, else from the loaded kinds); "" when unknown.
QString ereignisartname(int art);

}  // namespace Modul

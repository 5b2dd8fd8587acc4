// What every report's print run does with the print control's document: the font of the page
// header and footer from a print element, and the end of the document with its export.
#pragma once

#include "druckelemente.h"

#include <QString>

#include <functional>

namespace print {
class Control;
struct Font;
}  // namespace print

namespace Modul {

// The page header's and footer's font from the element (a size of 0 or less: 8 points).
void kopfschrift(print::Font& f, const Druckelement& e);

// The one message of an output file (PDF, RTF, HTML page) that could not be written: text 20000
// followed by the file's name.
QString schreibfehler(const QString& datei);

// Ends the document; a failed export write is reported (schreibfehler, one message). False then.
bool dokument_abschliessen(print::Control& pv);

// Ends the document. A stopped run writes no export file (abbruch is called before the end) and
// keeps the export kind, an HTML export file cleared; after an HTML export the control is set back
// to print, for the caller's run that refills the preview. fehler receives a failed export write
// (schreibfehler of the export file).
enum class Dokumentende { Fertig, Abgebrochen, Vorschaulauf };
Dokumentende dokument_beenden(print::Control& pv, bool abgebrochen, QString& fehler, const std::function<void()>& abbruch = {});

}  // namespace Modul

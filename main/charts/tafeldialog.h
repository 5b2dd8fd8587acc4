// Filling the box dialogs (box, text and picture dialogs) from the group in their preview chart,
// against the small set of controls those dialogs have.
#pragma once

#include "chart/chart.h"

namespace Flowchart {

// Element indexes: 0 master, 1 person member, 2 picture member, 3 text member.
class Tafeldialog {
public:
    virtual ~Tafeldialog() = default;
    virtual fc::Chart* FC() = 0;
    virtual void Meldung(const QString& text) = 0;
    virtual void transparent(int element, bool an) = 0;
    virtual void Tafelform(int element, int eintrag) = 0;
    virtual void Farbe(int element, int feld, const QColor& farbe) = 0;  // 0 fill, 1 second, 2 frame
    virtual void Farbverlauf(int element, int eintrag) = 0;
    virtual void Schatten(int element, int achse, int wert) = 0;  // element 0 or 2
    // The item data of the alignment list, and the entry to select.
    virtual QStringList Ausrichtungsdaten() = 0;
    virtual void Hintergrundbildausrichtung(int eintrag) = 0;
    virtual bool hat_Bildanzeigen() { return false; }
    virtual void Bildanzeigen(bool) {}
    virtual void Tabulator(int) {}
    virtual void Schriftausrichtung(int element, int eintrag) = 0;  // element 1 or 3
    virtual void Schrift(const QFont& schrift) = 0;                 // the dialog chart's font
    virtual void Textumfang_Namen(int) {}
    virtual void Textumfang(int, bool) {}
};

// The layout number at the start of a box-content code (all its digits); 8 when it has none.
int textumfang_layout(const QString& code);

// The shape names of the program's shape list (start-up's list), in order.
void tafeldialog_fuellen(Tafeldialog& d, const QStringList& formen);

}  // namespace Flowchart

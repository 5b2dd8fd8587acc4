// The picture report's window: the template with the mark and the two date switches, and a
// picture preview beside the record list and beside the print list.
#pragma once

#include "reports/lists/auswahl.h"

class QCheckBox;
class QLabel;

namespace Bilder {

class Fenster : public Listen::Auswahl {
    Q_OBJECT
public:
    Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    // The picture of picture record counter in preview index (0 beside the record list, 1 beside
    // the print list), stretched to the box; emptied when the record names no loadable file, left
    // as it is for 0 or a record that does not exist.
    void Bild_laden(qint64 counter, int index);

    // The print list's commands, with the print-list preview following them.
    void hinzufuegen(int zeile) override;
    void alle_auswaehlen() override;
    void druckliste_leeren() override;
    void druckliste_entfernen(int i) override;

private:
    // The window's parts: the mark and date switches with the filter they set, the two picture
    // previews, the resets and the clicks that fill the previews.
    void filter_bauen();
    void vorschauen_bauen();
    void signale_verbinden();
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* Datumfilter[2] = {};
    QLabel* Bild[2] = {};

    qint64 aktuell() const;  // the record of the record list's current row, 0 for none
};

}  // namespace Bilder

// The document report's window: the template with the type list, the two date switches and the
// picture previews of the record clicked in either list.
#pragma once

#include "reports/lists/auswahl.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace Dokumente {

class Fenster : public Listen::Auswahl {
    Q_OBJECT
public:
    explicit Fenster(const QString& eigenerOrdner, QWidget* parent = nullptr);

    // The picture of document nummer in preview i (0 beside the record list, 1 beside the print
    // list); hidden when the document or its picture record does not exist.
    void vorschau(int i, qint64 nummer);

    QComboBox* Ereignis_art_liste = nullptr;
    QCheckBox* Datumfilter[2] = {};
    QLabel* bild[2] = {};
};

}  // namespace Dokumente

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
    Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    // The picture of document nummer in preview i (0 beside the record list, 1 beside the print
    // list); hidden when the document or its picture record does not exist. A file that moved is
    // searched for (all drives after text 1700) and its new place stored in the picture record;
    // one found nowhere is cleared from the record after text 1701. Empty without a file.
    void vorschau(int i, qint64 nummer);
    // Enter in either date box completes and checks both, from-box first; the first that holds
    // neither a date nor the empty mask reports text 91 and takes the focus, else the list filters.
    void datum_enter(int i) override;
    // The folder the preview searches after the picture's own ([Verzeichnisse] Bilder, else the
    // CD-ROM folder's "Bilder").
    QString bilderordner() const { return bilderordner_; }

private:
    // The window's parts: the type list and the date switches with the filter they set, the two
    // picture previews with the clicks that fill them; the pictures' folder from the settings.
    void filter_bauen();
    void vorschauen_bauen();
    static QString bilderordner_lesen();
    QComboBox* Ereignis_art_liste = nullptr;
    QCheckBox* Datumfilter[2] = {};
    QLabel* bild[2] = {};
    QString bilderordner_;
};

}  // namespace Dokumente

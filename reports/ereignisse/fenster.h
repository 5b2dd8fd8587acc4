// The event report's window: the template with the kind list, the mark and the two date switches.
#pragma once

#include "reports/lists/auswahl.h"

class QCheckBox;
class QComboBox;

namespace Ereignisse {

class Fenster : public Listen::Auswahl {
    Q_OBJECT
public:
    Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

private:
    QComboBox* Ereignis_art_liste = nullptr;
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* Datumfilter[2] = {};
};

}  // namespace Ereignisse

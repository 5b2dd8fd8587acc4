// The user-data dialog of the online windows.
#pragma once

#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "main/online/onlineauswahl.h"
#include "genealogy/kern_abfrage.h"
#include "main/core/datensatzfenster.h"

#include <QDialog>
#include <QStringList>
#include <QTextBrowser>

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QListWidget;
class QListWidgetItem;

namespace Ui {
class Assistent;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

// The user's name and address, written to reg.dat on OK.
class Anwenderdatenform : public QDialog {
    Q_OBJECT
public:
    explicit Anwenderdatenform(QWidget* parent = nullptr);
    // A field differs from what reg.dat held when the window opened (blanks around it aside).
    bool geaendert() const;
    // Writes reg.dat when a field changed; false (after a message) when it could not be written.
    bool speichern();

private:
    QLineEdit* Feld[9] = {};
    QStringList m_geladen;
};

}  // namespace ZIVIR1

// The answer view of the online windows.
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

// An HTML view that loads nothing: no scripts, no pictures, no remote pages.
class Antwortanzeige : public QTextBrowser {
public:
    explicit Antwortanzeige(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
    // Shows the answer file (empty when missing).
    void Datei_zeigen(const QString& datei);
};

}  // namespace ZIVIR1

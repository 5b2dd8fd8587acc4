// The first page of the plausibility-check wizard.
#pragma once

#include "main/core/datensatzfenster.h"
#include "main/pruefung/pruefbericht.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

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

// Page 1: whether a repeated check reports the hidden findings too. zustand: its tips follow the
// short-help switch.
class Pruefung_startseite : public QWidget {
    Q_OBJECT
public:
    explicit Pruefung_startseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);
    bool verborgene_melden() const;

private:
    QCheckBox* Ignorieren1 = nullptr;  // "Ignorieren(1)"
};

}  // namespace ZIVIR1

// The first page of the plausibility-check wizard.
#pragma once

#include <QWidget>

class QCheckBox;

namespace Programm {
struct Zustand;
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

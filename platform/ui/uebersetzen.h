// Translation of a window's captions and tooltips by the texts of the language database.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Ui {

// Translates the captions and tooltips of a window and its controls. A control's text number is
// its "Tag" property; see the header comment of uebersetzen.cpp for the kinds of widgets handled.
void Formular_uebersetzen(QWidget* fenster);

// A widget that translates its own parts (wizard pages, the wizard, composite controls).
class Uebersetzbar {
public:
    virtual ~Uebersetzbar() = default;
    virtual void uebersetzen(const std::function<QString(int)>& text) = 0;
};

// Is the window the main window (its tooltips are always translated)?
bool istHauptfenster(const QWidget* fenster);

}  // namespace Ui

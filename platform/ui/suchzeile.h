// The search row of a list: the search box ("Presse") and the button that resets the list's filter
// ("Presse_reset"), built one way for every window. The window places the two controls in its own
// layout (other filter controls may sit between them) and keeps the pointers. Return in the box
// searches and stays with it (Enter_im_Feld_behalten).
#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QObject;
class QWidget;

namespace Ui {

// Return in the box is the box's alone: its own handling runs (returnPressed, editingFinished),
// then the key goes no further, so it never presses the window's default button (a dialog's OK) or
// a wizard's next page. For every search or filter box of a list; the search row's box has it.
void Enter_im_Feld_behalten(QLineEdit* feld);

class Suchzeile {
public:
    // The reset button's look: the standard reset picture, the reload picture, the texts "*", "↺",
    // "×" or a push button "x".
    enum class Knopf { Zuruecksetzen, Neuladen, Stern, Pfeil, Mal, Kreuz };
    struct Art {
        QString name = QStringLiteral("Presse");  // object names ("": none)
        QString knopfname = QStringLiteral("Presse_reset");
        QString text = {};       // starting text of the box
        QString tipp = {};       // tool tip of the box
        QString knopftipp = {};  // tool tip of the button
        Knopf knopf = Knopf::Zuruecksetzen;
        bool platzhalter = false;  // the empty box shows its tool tip
        bool namen = false;        // the tool tips are the accessible names as well
    };
    // eltern: the controls' parent (nullptr: the layout they go into gives it).
    explicit Suchzeile(const Art& art, QWidget* eltern = nullptr);
    // The row over a search box the window has already (a record window's): only the button is
    // built, and a tool tip given replaces the box's.
    Suchzeile(QLineEdit* feld, const Art& art, QWidget* eltern = nullptr);

    // Enter in the box runs filtern, a click on the button zuruecksetzen (either may be empty),
    // as long as kontext lives.
    void verbinden(QObject* kontext, std::function<void()> filtern, std::function<void()> zuruecksetzen) const;

    QLineEdit* feld() const { return m_feld; }
    QAbstractButton* knopf() const { return m_knopf; }

private:
    QLineEdit* m_feld = nullptr;
    QAbstractButton* m_knopf = nullptr;
};

}  // namespace Ui

// The glossary's term page on the page model: the window's face, owning the editors of the
// shown term (name, explanation with its bar, the main-term box, the categories, the still-to-edit
// box, the linked terms and sources) and comparing them with what its load or save left in them.
// The window lays the editors out among its lists, pickers and exchange controls.
#pragma once

#include "glossar.h"

#include "ui/eingabeseite.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Bibliothek {

class Begriffseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    explicit Begriffseite(QWidget* parent = nullptr);

    // The term as the editors hold it (its number from the window).
    Bearbeitung bearbeitung() const;

    QLineEdit* Begriffname = nullptr;
    rtf::RichTextBox* Textfeld = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QCheckBox* Hauptbegriffcheck = nullptr;
    QCheckBox* Vorkommen[Kategorienzahl] = {};
    QCheckBox* nochbearbeiten = nullptr;
    QListWidget* Quellendatensatz = nullptr;
    QListWidget* Sieheauchdatensatz = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;
};

}  // namespace Bibliothek

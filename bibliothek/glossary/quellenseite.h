// The source page of the glossary's source window.
#pragma once

#include "ui/eingabeseite.h"

class QLineEdit;
class QPlainTextEdit;

namespace Bibliothek {

// The shown source's title and text under their labels, on the page model.
class Quellenseite : public Ui::Eingabeseite {
    Q_OBJECT
public:
    explicit Quellenseite(QWidget* parent = nullptr);
    QLineEdit* Quellentitel = nullptr;
    QPlainTextEdit* Quellentext = nullptr;

protected:
    void vergleichswerte(Ui::Seitenwerte& werte) const override;
};

}  // namespace Bibliothek

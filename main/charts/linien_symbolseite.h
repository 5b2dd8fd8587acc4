// The symbol page of the line dialog.
#pragma once

#include "farbwahlknopf.h"
#include "linienform.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QSlider;

namespace Flowchart {

// Page "symbols": start, middle and end symbol with their sizes, and the symbols' fill colour.
class Linien_symbolseite : public QWidget {
    Q_OBJECT
public:
    explicit Linien_symbolseite(QWidget* parent = nullptr);
    // t 0 start, 1 middle, 2 end; the symbol of the button knopf (1 to 17).
    void symbol_waehlen(int t, int knopf);
    void laden(const fc::Line& l);
    void anwenden(fc::Line& l) const;

signals:
    void geaendert();

private:
    // The page's parts: row t's caption, symbol buttons and size; the symbols' colour.
    void symbolzeile_bauen(QGridLayout& g, int t);
    QHBoxLayout* symbolleiste_bauen(int t);
    QHBoxLayout* farbzeile_bauen();
    std::array<QButtonGroup*, 3> Toolbar{};
    std::array<int, 3> Symbol{};
    std::array<QSlider*, 3> Pfeilgroesse{};
    Farbwahlknopf* Symbolfarbe = nullptr;
};

}  // namespace Flowchart

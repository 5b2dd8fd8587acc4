// The line dialog: form, pen, width, shadow, colours, symbols, segments and routing of a chart's
// lines over a preview of three boxes and one line, and its rules.
#pragma once

#include "chartdialoge.h"
#include "farbwahlknopf.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QTabWidget;
class QToolButton;

namespace Flowchart {

// The segment slider for a line form (0 curved, 1 direct, 2 angled): its lower limit and step;
// angled lines have an odd number of segments.
struct Segmentgrenzen {
    int minimum;
    int schritt;
};
Segmentgrenzen segmentgrenzen(int form);
// The value the slider keeps for a form: within the limits (up to 20), an even value of an angled
// line lowered by one.
int segmente_passend(int form, int wert);
// The symbol of a clicked symbol button (1 to 17); 0 outside that range.
int symbol_von_knopf(int knopf);

// The symbol pictures of the tool bars: a short line ending in symbol `art` (0 to 16).
QIcon symbolbild(int art);

// Page "form": form, pen, width, shadow offset and colour of the line.
class Linien_formseite : public QWidget {
    Q_OBJECT
public:
    explicit Linien_formseite(QWidget* parent = nullptr);
    int form() const;
    // Shows the line's form, pen, width, shadow and colour.
    void laden(const fc::Line& l);
    void anwenden(fc::Line& l) const;

signals:
    void formGeaendert();
    void geaendert();

private:
    // The shadow's X and Y sliders with the button that sets both to 0.
    QGridLayout* schatten_bauen();
    QComboBox* Linienform = nullptr;
    QComboBox* Linienart = nullptr;
    QSlider* Linienstaerke = nullptr;
    std::array<QSlider*, 2> Schatten{};
    QToolButton* ResetSchatten = nullptr;
    Farbwahlknopf* Linienfarbe = nullptr;
};

// Page "routing": the segments (limited by the line form), automatic routing, lines in front of
// the boxes, and the routing grid.
class Linien_fuehrungsseite : public QWidget {
    Q_OBJECT
public:
    explicit Linien_fuehrungsseite(QWidget* parent = nullptr);
    // The segment slider's limits and value for the form.
    void setForm(int form);
    void laden(const fc::Line& l);
    void anwenden(fc::Line& l) const;
    int rasterweite() const;
    void setRasterweite(int w);
    // The chart's defaults route every line: the box stays off.
    void autoroute_sperren();

signals:
    void geaendert();
    // The box "in front of the boxes" was switched.
    void vorTafelnGeschaltet();

private:
    void segmente_freigeben();
    QSlider* Pfeilsegmente = nullptr;
    QLabel* LiniensegmentLabel = nullptr;
    QCheckBox* Autoroute = nullptr;
    QCheckBox* VorTafeln = nullptr;
    QSlider* Rasterweite = nullptr;
    int form_ = 0;
};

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

class FC_Linienform : public QDialog {
    Q_OBJECT
public:
    explicit FC_Linienform(Aufrufer* fenster, QWidget* parent = nullptr);

    fc::Chart* vorschau() const { return vorschau_; }
    // Applies the controls to the preview's lines (nothing while the dialog fills itself).
    void tafelvorschau();
    // Rebuilds the preview: three boxes and one line from the first to the third.
    void vorschau_bauen();
    void symbol_waehlen(int leiste, int knopf);
    void ok();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // the pages, the preview and the buttons; the controls are found by their object names
    // ("Linienform", "Linienstaerke", "Pfeilsegmente", "Autoroute", "Toolbar(2)_4", "cmdOK", ...)
    QTabWidget* Tabulator = nullptr;
    Linien_formseite* formseite_ = nullptr;
    Linien_fuehrungsseite* fuehrungsseite_ = nullptr;
    Linien_symbolseite* symbolseite_ = nullptr;
    fc::ChartView* Ansicht = nullptr;
    QPushButton* Resetvorschau = nullptr;
    QCheckBox* Standart = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The preview with the drop-protection of its boxes.
    void vorschau_anlegen();
    // The pages' changes reach the preview; the buttons.
    void verbinden();
    void aktivieren();

    Aufrufer* fenster_;
    fc::Chart* vorschau_ = nullptr;
    bool aktiv_ = false;
    bool beendet_ = false;
};

void Linienform_registrieren();

}  // namespace Flowchart

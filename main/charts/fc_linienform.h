// The line dialog of the charts.
#pragma once

#include "chartdialoge.h"
#include "linien_formseite.h"
#include "linien_fuehrungsseite.h"
#include "linien_symbolseite.h"
#include "linienform.h"

#include <QWidget>

class QCheckBox;
class QTabWidget;

namespace Flowchart {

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

}  // namespace Flowchart

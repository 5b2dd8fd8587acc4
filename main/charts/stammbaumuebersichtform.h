// The overview window of the chart window.
#pragma once

#include "chartdialoge.h"
#include "druckoptionen.h"

#include <QDialog>

namespace Flowchart {

// Stammbaumuebersichtform: the overview of the calling window's chart, kept on top, beside the
// window's tool bars; it tells the window when it opens and closes.
class Stammbaumuebersichtform : public QDialog {
public:
    Stammbaumuebersichtform(Aufrufer* fenster, QWidget* parent = nullptr);
    ~Stammbaumuebersichtform() override;

private:
    Aufrufer* fenster_;
    bool offen_ = false;
};

}  // namespace Flowchart

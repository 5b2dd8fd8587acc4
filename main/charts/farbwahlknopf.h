// A colour button of the chart dialogs.
#pragma once

#include <QColor>
#include <QToolButton>

class QWidget;

namespace Flowchart {

// A colour button of the chart dialogs: its swatch shows the colour; a click lets the user choose
// another, which the button then shows and reports.
class Farbwahlknopf : public QToolButton {
    Q_OBJECT
public:
    Farbwahlknopf(const QString& name, const QColor& farbe, QWidget* parent = nullptr);
    QColor farbe() const { return farbe_; }
    void setFarbe(const QColor& farbe);

signals:
    void gewaehlt();

private:
    QColor farbe_;
};

}  // namespace Flowchart

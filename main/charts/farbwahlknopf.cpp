/*
 * Keeps the stored colour and the swatch icon in step by sending every change through setFarbe;
 * only a colour picked by the user emits gewaehlt, not a call from code.
 */
#include "farbwahlknopf.h"

#include "chartdialoge.h"
#include "ui/ui.h"

namespace Flowchart {

Farbwahlknopf::Farbwahlknopf(const QString& name, const QColor& farbe, QWidget* parent) : QToolButton(parent)
{
    setObjectName(name);
    setIconSize(QSize(28, 16));
    setFarbe(farbe);
    connect(this, &QToolButton::clicked, this, [this] {
        if (const auto c = Ui::farbeWaehlen(farbe_)) {
            setFarbe(*c);
            emit gewaehlt();
        }
    });
}

void Farbwahlknopf::setFarbe(const QColor& farbe)
{
    farbe_ = farbe;
    setIcon(farbsymbol(farbe));
}

}  // namespace Flowchart

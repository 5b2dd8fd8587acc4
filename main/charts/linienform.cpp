/*
 * Holds what the line pages share: the making of sliders, the segment rules for each form, the
 * mapping from button to symbol, and the icons. segmente_passend takes its lower limit from
 * segmentgrenzen, so a slider set up by one accepts the values returned by the other.
 * Linienform_registrieren hands over the function that creates the dialog.
 */
#include "linienform.h"
#include "fc_linienform.h"

#include "stil.h"
#include "tafelformen.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/core/anzeige.h"
#include "main/core/fenster_aufrufen.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPainter>
#include <QSlider>

namespace Flowchart {

namespace {

using Sprachemodul::T;

}  // namespace

namespace Linienseiten {

QSlider* regler(int von, int bis, const QString& name, int wert)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    // The range must precede the value, as a new QSlider covers 0 to 99 and clamps a value to the
    // range in force.
    s->setRange(von, bis);
    s->setMinimumWidth(140);
    s->setValue(wert);
    return s;
}

}  // namespace Linienseiten

Segmentgrenzen segmentgrenzen(int form)
{
    switch (form) {
    case 1: return {1, 1};
    case 2: return {3, 2};
    default: return {3, 1};
    }
}

int segmente_passend(int form, int wert)
{
    const Segmentgrenzen g = segmentgrenzen(form);
    // A request of 25 for an angled line is cut to 20, which is even, and so ends at 19.
    int v = std::clamp(wert, g.minimum, 20);
    if (form == 2 && v % 2 == 0)
        v = v - 1 < g.minimum ? v + 1 : v - 1;
    return v;
}

int symbol_von_knopf(int knopf)
{
    const int s = knopf - 1;
    return s < 0 || s > 16 ? 0 : s;
}

QIcon symbolbild(int art)
{
    QPixmap p(24, 16);
    // A new QPixmap has undefined contents, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(Qt::black, 1.2));
    if (art == 0) {
        m.drawLine(QPointF(2, 8), QPointF(22, 8));
    } else {
        m.drawLine(QPointF(2, 8), QPointF(19, 8));
        fc::paintSymbol(&m, art, 9, QPointF(21, 8), QPointF(1, 0), Qt::black, QColor(0, 0, 255));
    }
    return QIcon(p);
}

void Linienform_registrieren()
{
    ZIVIR1::Dialog_registrieren(QStringLiteral("FC_Linienform"), [](const ZIVIR1::Fensteraufruf&) -> QDialog* {
        // The calling window is looked up when this function runs, not at registration, and
        // without one the result is null instead of a dialog.
        return aufrufendes_fenster() ? new FC_Linienform(aufrufendes_fenster()) : nullptr;
    });
}

}  // namespace Flowchart

// Test helper: a drag with the mouse on a chart view, from one scene point to another, as the user
// does it (press, two moves, release).
#pragma once

#include "chart/chartview.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointF>
#include <QTest>

namespace testhilfe {

inline void ziehen(fc::ChartView* v, QPointF von, QPointF nach)
{
    const QPoint a = v->mapFromScene(von), b = v->mapFromScene(nach);
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, a);
    QTest::mouseMove(v->viewport(), (a + b) / 2);
    QTest::mouseMove(v->viewport(), b);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, b);
    QCoreApplication::processEvents();
}

}  // namespace testhilfe

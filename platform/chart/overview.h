// The overview of a chart beside its main view.
#pragma once

#include "chart/chartview.h"

#include <QGraphicsView>

namespace fc {

// A second view on the chart showing all of it, with the main view's visible part framed.
class Overview : public QGraphicsView {
public:
    explicit Overview(ChartView* main, QWidget* parent = nullptr);
    void refit();

protected:
    void drawForeground(QPainter* p, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    ChartView* main_;
};

}  // namespace fc

// The main view on a chart (zoom in percent, 100 = one unit a pixel).
#pragma once

#include "chart/chart.h"

#include <QGraphicsView>

namespace fc {

class ChartView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ChartView(Chart* chart, QWidget* parent = nullptr);
    Chart* chart() const { return chart_; }

    int zoom() const { return zoom_; }
    // Zoom in percent (clamped 1-1000); 0 fits the document to the view.
    void setZoom(int percent);
    // The zoom that shows the whole document, never below `minZoom`.
    int zoomToFit(int minZoom = 1);
    void zoomToRect(const QRectF& docRect);
    void scrollToBox(fc::Box* box);
    QPoint docPtToClientPt(const QPointF& p) const { return mapFromScene(p); }
    QPointF clientPtToDocPt(const QPoint& p) const { return mapToScene(p); }
    void showScrollers(bool on);

signals:
    void wheelTurned(int delta);
    void scrolled();

protected:
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Chart* chart_;
    int zoom_ = 100;
};

}  // namespace fc

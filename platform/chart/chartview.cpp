/*
 * Shows a chart in a scrollable view, zoomed in whole percent. setZoom() applies the transform
 * that zoomToFit() and zoomToRect() work out from the viewport size. Wheel turns, scrolling and
 * resizing are passed on as signals, so whoever owns the view decides what follows.
 */
#include "chart/chartview.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace fc {

ChartView::ChartView(Chart* chart, QWidget* parent) : QGraphicsView(chart, parent), chart_(chart)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setDragMode(NoDrag);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSceneRect(chart->docRect());
    connect(chart, &QGraphicsScene::sceneRectChanged, this, [this](const QRectF& r) { setSceneRect(r); });
}

void ChartView::setZoom(int percent)
{
    if (percent == 0) {
        zoomToFit();
        return;
    }
    zoom_ = std::clamp(percent, 1, 1000);
    setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
}

int ChartView::zoomToFit(int minZoom)
{
    const QRectF d = chart_->docRect();
    const QSize v = viewport()->size();
    if (d.isEmpty() || v.isEmpty())
        return zoom_;
    // The tighter side decides and the percent is rounded down: a 1000 x 1000 document in an 800 x
    // 600 viewport gives 60.
    const int z = int(std::floor(std::min(v.width() / d.width(), v.height() / d.height()) * 100));
    // The floor of 1 matters because setZoom(0) calls back into this method.
    setZoom(std::max({z, minZoom, 1}));
    return zoom_;
}

void ChartView::zoomToRect(const QRectF& r)
{
    const QSize v = viewport()->size();
    if (r.isEmpty() || v.isEmpty())
        return;
    setZoom(int(std::floor(std::min(v.width() / r.width(), v.height() / r.height()) * 100)));
    centerOn(r.center());
}

void ChartView::scrollToBox(fc::Box* box)
{
    if (box)
        ensureVisible(box->bounds(), 20, 20);
}

void ChartView::showScrollers(bool on)
{
    const auto policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void ChartView::wheelEvent(QWheelEvent* e)
{
    // The base class is not called, so a wheel turn scrolls nothing by itself.
    emit wheelTurned(e->angleDelta().y());
    e->accept();
}

void ChartView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit scrolled();
}

void ChartView::resizeEvent(QResizeEvent* e)
{
    // A resize changes the visible part too, hence the same signal as for scrolling.
    QGraphicsView::resizeEvent(e);
    emit scrolled();
}

}  // namespace fc

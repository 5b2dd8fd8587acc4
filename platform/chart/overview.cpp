/*
 * Shows the main view's scene a second time, fitted whole into a small view, and frames in red the
 * part the main view shows. Scrolling or a scene change only repaints this view; the fit is redone
 * by refit(), which each resize calls. A click centres the main view there.
 */
#include "chart/overview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

namespace fc {

Overview::Overview(ChartView* main, QWidget* parent) : QGraphicsView(main->scene(), parent), main_(main)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setInteractive(false);
    connect(main, &ChartView::scrolled, this, [this] { viewport()->update(); });
    connect(main->scene(), &QGraphicsScene::changed, this, [this] { viewport()->update(); });
}

void Overview::refit()
{
    fitInView(main_->chart()->docRect(), Qt::KeepAspectRatio);
}

void Overview::resizeEvent(QResizeEvent* e)
{
    QGraphicsView::resizeEvent(e);
    refit();
}

void Overview::drawForeground(QPainter* p, const QRectF&)
{
    const QRectF seen = main_->mapToScene(main_->viewport()->rect()).boundingRect();
    // Width 0 makes the pen cosmetic: one pixel wide however far the view is scaled down.
    p->setPen(QPen(Qt::red, 0));
    p->setBrush(Qt::NoBrush);
    p->drawRect(seen);
}

void Overview::mousePressEvent(QMouseEvent* e)
{
    main_->centerOn(mapToScene(e->pos()));
    e->accept();
}

}  // namespace fc

/*
 * Paints a label's text on one line, shortened to the width inside the frame, while text() stays
 * whole.
 */
#include "kurzpanel.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace Kinlist {

QString Kurzpanel::angezeigt() const
{
    // Takes off the same side margin, at least 2 pixels, that paintEvent() leaves free, so the cut
    // text fits.
    const int breite = contentsRect().width() - 2 * std::max(margin(), 2);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(breite, 0));
}

void Kurzpanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const int rand = std::max(margin(), 2);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect().adjusted(rand, 0, -rand, 0), int(Qt::AlignLeft | Qt::AlignVCenter), angezeigt());
}

}  // namespace Kinlist

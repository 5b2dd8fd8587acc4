/*
 * Paints a picture stretched over the viewport of an MDI area. setBild keeps the unscaled picture
 * and drops the scaled copy; paintEvent makes that copy again when its size differs from the
 * viewport's and otherwise reuses it.
 */
#include "hintergrundflaeche.h"
#include "sys/gehalten.h"

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

namespace Ui {

Hintergrundflaeche::Hintergrundflaeche(QWidget* parent) : QMdiArea(parent) {}

bool Hintergrundflaeche::setBild(const QString& datei)
{
    QImage bild;
    if (!datei.isEmpty() && QFileInfo(datei).isFile())
        bild = sys::bildLesen(datei);
    return setBild(bild);
}

bool Hintergrundflaeche::setBild(const QImage& bild)
{
    m_bild = bild.isNull() ? QPixmap() : QPixmap::fromImage(bild);
    // Compared by size alone, the old copy would still be drawn for a new picture in an unchanged
    // viewport.
    m_skaliert = QPixmap();
    setBackground(palette().brush(QPalette::Dark));
    viewport()->update();
    return !m_bild.isNull();
}

// Stretched over the whole area, scaled when first drawn at a size.
void Hintergrundflaeche::paintEvent(QPaintEvent* e)
{
    const QSize groesse = viewport()->size();
    if (m_bild.isNull() || groesse.isEmpty()) {
        QMdiArea::paintEvent(e);
        return;
    }
    if (m_skaliert.size() != groesse)
        m_skaliert = m_bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(viewport());
    // The copy has the viewport's size, so one rectangle serves as source and target.
    for (const QRect& r : e->region())
        p.drawPixmap(r, m_skaliert, r);
}

}  // namespace Ui

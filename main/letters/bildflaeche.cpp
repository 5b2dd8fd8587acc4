/*
 * Builds a sunken frame with a picture label above it and keeps both in step with the widget's
 * size.
 */
#include "bildflaeche.h"

#include "main/core/bilder.h"

#include <QFrame>
#include <QLabel>

namespace ZIVIR1 {

Bildflaeche::Bildflaeche()
{
    setMinimumSize(200, 150);
    m_rahmen = new QFrame(this);
    m_rahmen->setObjectName(QStringLiteral("Bildrahmen"));
    m_rahmen->setFrameShape(QFrame::StyledPanel);
    m_rahmen->setFrameShadow(QFrame::Sunken);
    m_bild = new QLabel(this);
    m_bild->setObjectName(QStringLiteral("Bild"));
    m_bild->setProperty("Tag", qint64(0));
    m_bild->setScaledContents(true);
    m_bild->setCursor(Qt::PointingHandCursor);
    m_bild->hide();
}

void Bildflaeche::resizeEvent(QResizeEvent*)
{
    // The frame gets its new size first, because the picture is fitted into it; without a pixmap
    // there is nothing to fit.
    m_rahmen->setGeometry(rect());
    if (!m_bild->pixmap().isNull())
        Bilder::Bild_einpassen(m_bild, m_rahmen);
}

}  // namespace ZIVIR1

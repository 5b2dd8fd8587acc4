#include "bildteile.h"

#include "bilderregeln.h"

#include "main/core/bilder.h"

#include "ui/steuerelemente.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "ui/ui.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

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
    m_rahmen->setGeometry(rect());
    if (!m_bild->pixmap().isNull())
        Bilder::Bild_einpassen(m_bild, m_rahmen);
}

QLineEdit* Datumsbox_anlegen(const QString& name, int tipp)
{
    QLineEdit* e = Ui::Datumsbox(name);
    if (tipp)
        e->setToolTip(Sprachemodul::T(tipp));
    return e;
}

bool Filterdatum_Enter(QLineEdit& box)
{
    QString t = box.text();
    const Datumseingabe e = Filterdatum_vervollstaendigen(t);
    box.setText(t);
    if (e == Datumseingabe::Filtern)
        return true;
    Ui::ask(Sprachemodul::T(1061), Ui::OK, Ui::KeinSymbol, Programm::zustand().titel);
    box.setFocus();
    return false;
}

}  // namespace ZIVIR1

#include "suchzeile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace Ui {

namespace {

QAbstractButton* knopf_anlegen(Suchzeile::Knopf art, QWidget* eltern)
{
    if (art == Suchzeile::Knopf::Kreuz)
        return new QPushButton(QStringLiteral("x"), eltern);
    auto* k = new QToolButton(eltern);
    switch (art) {
    case Suchzeile::Knopf::Zuruecksetzen: k->setIcon(k->style()->standardIcon(QStyle::SP_DialogResetButton)); break;
    case Suchzeile::Knopf::Neuladen: k->setIcon(k->style()->standardIcon(QStyle::SP_BrowserReload)); break;
    case Suchzeile::Knopf::Stern: k->setText(QStringLiteral("*")); break;
    case Suchzeile::Knopf::Pfeil: k->setText(QStringLiteral("\u21BA")); break;
    case Suchzeile::Knopf::Mal: k->setText(QStringLiteral("\u00D7")); break;
    case Suchzeile::Knopf::Kreuz: break;
    }
    return k;
}

}  // namespace

Suchzeile::Suchzeile(const Art& art, QWidget* eltern) : Suchzeile(new QLineEdit(art.text, eltern), art, eltern)
{
    if (!art.name.isEmpty())
        m_feld->setObjectName(art.name);
}

Suchzeile::Suchzeile(QLineEdit* feld, const Art& art, QWidget* eltern) : m_feld(feld)
{
    if (!art.tipp.isEmpty())
        m_feld->setToolTip(art.tipp);
    if (art.platzhalter)
        m_feld->setPlaceholderText(art.tipp);
    m_knopf = knopf_anlegen(art.knopf, eltern);
    if (!art.knopfname.isEmpty())
        m_knopf->setObjectName(art.knopfname);
    m_knopf->setToolTip(art.knopftipp);
    if (art.namen) {
        m_feld->setAccessibleName(art.tipp);
        m_knopf->setAccessibleName(art.knopftipp);
    }
}

void Suchzeile::verbinden(QObject* kontext, std::function<void()> filtern, std::function<void()> zuruecksetzen) const
{
    if (filtern)
        QObject::connect(m_feld, &QLineEdit::returnPressed, kontext, std::move(filtern));
    if (zuruecksetzen)
        QObject::connect(m_knopf, &QAbstractButton::clicked, kontext, [z = std::move(zuruecksetzen)] { z(); });
}

}  // namespace Ui

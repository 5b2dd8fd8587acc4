/*
 * Keeps one flat tool button per key in the status bar. Calls with an unknown key change nothing
 * and read as empty or false.
 */
#include "statusleiste.h"

namespace Ui {

Statusleiste::Statusleiste(QWidget* parent) : QStatusBar(parent) {}

void Statusleiste::panelHinzufuegen(const QString& schluessel, int breite, const QString& name)
{
    auto* p = new QToolButton(this);
    p->setObjectName(schluessel);
    if (!name.isEmpty()) {
        p->setToolTip(name);
        p->setAccessibleName(name);
    }
    p->setAutoRaise(true);
    p->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (breite > 0)
        p->setMinimumWidth(breite);
    // A panel without a width gets stretch 1 and shares the spare room; one with a width keeps
    // stretch 0 and that width as its minimum.
    addPermanentWidget(p, breite > 0 ? 0 : 1);
    connect(p, &QToolButton::clicked, this, [this, schluessel] { emit panelGeklickt(schluessel); });
    m_panels.insert(schluessel, p);
    m_sichtbar.insert(schluessel, true);
}

QToolButton* Statusleiste::panel(const QString& schluessel) const
{
    return m_panels.value(schluessel);
}

void Statusleiste::setText(const QString& schluessel, const QString& text)
{
    if (QToolButton* p = panel(schluessel))
        p->setText(text);
}

QString Statusleiste::text(const QString& schluessel) const
{
    QToolButton* p = panel(schluessel);
    return p ? p->text() : QString();
}

void Statusleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QToolButton* p = panel(schluessel)) {
        p->setVisible(an);
        // Remembered separately, because a widget's isVisible() is false as long as its window is
        // not shown.
        m_sichtbar[schluessel] = an;
    }
}

bool Statusleiste::sichtbar(const QString& schluessel) const
{
    return m_sichtbar.value(schluessel, false);
}

}  // namespace Ui

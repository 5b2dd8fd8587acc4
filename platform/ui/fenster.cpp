#include "fenster.h"

#include "base/programm.h"
#include "sys/sys.h"
#include "sys/vb.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace Ui {

namespace {

int g_obenHalten = 0;
QPointer<QWidget> g_letztesFenster;
QString g_letzterText;

}  // namespace

bool obenHalten(QWidget* window, bool on, bool activate)
{
    if (!window)
        return false;
    QWidget* w = window->window();
    const bool current = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (current != on) {
        const bool visible = w->isVisible();
        const QRect geometry = w->geometry();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, on);   // hides a visible window
        if (visible) {
            w->setGeometry(geometry);
            if (activate)
                w->show();
            else {
                w->setAttribute(Qt::WA_ShowWithoutActivating, true);
                w->show();
                w->setAttribute(Qt::WA_ShowWithoutActivating, false);
            }
        }
    }
    if (activate && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
    return true;
}

bool Fenster_oben_halten(QWidget* fenster, int modus, int aktivieren)
{
    if (!fenster)
        return false;
    const bool aktiv = aktivieren == -1;
    if (modus == -1)
        return obenHalten(fenster, true, aktiv);
    if (modus == 0)
        return obenHalten(fenster, false, aktiv);
    if (g_obenHalten == 1)
        return obenHalten(fenster, true, aktiv);
    return false;
}

void setObenHaltenSchalter(int wert) { g_obenHalten = wert; }

int obenHaltenSchalter() { return g_obenHalten; }

void Ballonhilfe_zeigen(QWidget* fenster, const QString& text, int links, int oben)
{
    if (!fenster || Programm::zustand().kurzhilfe != 1)
        return;
    const QWidget* aktiv = QApplication::activeWindow();
    if (!aktiv || (aktiv != fenster && aktiv != fenster->window()))
        return;
    QWidget* ballon = fenster->findChild<QWidget*>(QStringLiteral("ballonhelp"));
    if (!ballon || ballon->property("text").toString() == text)
        return;

    if (g_letztesFenster != fenster || g_letzterText != text) {
        g_letztesFenster = fenster;
        g_letzterText = text;
        if (vb::trim(text).isEmpty())
            return;
        const double tpp = sys::twipsPerPixel();
        const auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
        ballon->move(ballon->x(), px(-200));
        ballon->setProperty("text", QString(u' ' + text + u' '));
        ballon->adjustSize();
        int x = px(links);
        if (x + ballon->width() + px(100) > fenster->width())
            x = fenster->width() - ballon->width() - px(100);
        ballon->move(x, px(oben));
        ballon->show();
        ballon->raise();
        return;
    }
    if (links < 0 || oben < 0)
        ballon->hide();
}

}  // namespace Ui

#include "zivir1_text.h"

#include "programm.h"

#include "sys/sys.h"
#include "sys/vb.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace ZIVIR1 {
namespace {

QPointer<QWidget> g_letztesFenster;
QString g_letzterText;

}  // namespace

QString Suchmuster_bilden(QString& text)
{
    text = vb::trim(text);
    if (text.isEmpty())
        text = QStringLiteral("*");
    if (!text.startsWith(u'*'))
        text.prepend(u'*');
    if (!text.endsWith(u'*'))
        text.append(u'*');
    return text;
}

int Taste_pruefen(int& taste)
{
    if (taste == '\'' || taste == '{' || taste == '}')
        taste = 0;
    return taste;
}

QString Zeilenumbrueche_entfernen(QString& text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\r', u' ');
    text.remove(u'\n');
    return text;
}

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

}  // namespace ZIVIR1

/*
 * Helpers shared by the windows: keeping a window on top or bringing it forward, giving controls
 * accessible names, drawing the program icon, showing balloon help and making labels. The
 * stay-on-top calls all end in obenHalten(). Names are given by a filter on the application that
 * reacts to widget events and asks Bedienname(); the labels made here feed it, since it looks for
 * the label whose buddy is the field. The balloon remembers its last window and text between
 * calls.
 */
#include "fenster.h"

#include "ui.h"

#include "base/programm.h"
#include "base/sprachemodul.h"
#include "sys/sys.h"
#include "sys/textzahl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace Ui {

namespace {

// Consulted only by Fenster_oben_halten() for modes other than -1 and 0, where just the value 1
// has an effect.
int g_obenHalten = 0;
// Becomes null when the window is destroyed, so a new window at the same address is not taken for
// the old one.
QPointer<QWidget> g_letztesFenster;
QString g_letzterText;

}  // namespace

// Works on the top-level window of the given widget. The result says only that there was a window,
// not that anything changed.
bool obenHalten(QWidget* window, bool on, bool activate)
{
    if (!window)
        return false;
    QWidget* w = window->window();
    Qt::WindowFlags flags = w->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) != on) {
        flags.setFlag(Qt::WindowStaysOnTopHint, on);
        if (w->windowHandle()) {
            // Changed on the window itself, shown or hidden: it is not made anew (a shown one
            // hidden and shown again), so it keeps its place and, when active, the keyboard.
            w->overrideWindowFlags(flags);
            // overrideWindowFlags() changes just the widget's own record, so the native window has
            // to be told separately.
            w->windowHandle()->setFlags(flags);
        } else {
            // setWindowFlags() hides a shown widget; without a native window there is nothing on
            // screen to hide.
            w->setWindowFlags(flags);
        }
    }
    if (activate && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
    return true;
}

namespace {

// Releases the window from the stay-on-top order when it is first deactivated, then goes.
class ObenBisZumVerlassen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate) {
            if (auto* w = qobject_cast<QWidget*>(o))
                obenHalten(w, false, false);
            // One deactivation is enough. deleteLater() is used because this object is still
            // handling the event.
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void vorneZeigen(QWidget* fenster)
{
    if (!fenster)
        return;
    QWidget* w = fenster->window();
    // Other programs' windows that keep on top would stay above a normal window, whatever it asks.
    if (!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        obenHalten(w, true, false);
        // Only a window that was not on top gets the filter: one kept on top for good stays so,
        // and a second call before the first deactivation adds no second filter. The window owns
        // the filter, so both go together.
        w->installEventFilter(new ObenBisZumVerlassen(w));
    }
    w->show();
    w->raise();
    w->activateWindow();
}

// Mode -1 puts the window on top and 0 releases it; any other mode follows the global switch and,
// unless that is 1, changes nothing and returns false. Only -1 in aktivieren asks for activation.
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

namespace {

// simplified() trims and joins white space, so a text of blanks counts as empty for the callers.
QString ohneMarke(const QString& t)
{
    return ohneKuerzel(t).simplified();
}

bool eingabefeld(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w))
        return true;
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// The property that marks a name this rule gave (so that a later tool tip replaces it).
constexpr const char* Vergeben = "kd_bedienname";

// A name set elsewhere is kept; one carrying the property may be replaced when a label or tool tip
// changes. If no name is found, the present one stays.
void benennen(QWidget* w)
{
    if (!w->accessibleName().isEmpty() && !w->property(Vergeben).toBool())
        return;
    const QString n = Bedienname(w);
    if (n.isEmpty() || n == w->accessibleName())
        return;
    // The name is set before the inner line is visited, because Bedienname() gives the line the
    // name of its box.
    w->setAccessibleName(n);
    w->setProperty(Vergeben, true);
    // the line of a combo box or spin box follows its box
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        if (auto* zeile = w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            benennen(zeile);
}

class Bedienhilfe : public QObject {
public:
    using QObject::QObject;
    // Installed on the application, it sees the events of all its objects, hence the widget check
    // before the cast. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Show too: a widget may be polished before its label or tool tip is set.
        const QEvent::Type t = e->type();
        if ((t == QEvent::Polish || t == QEvent::Show || t == QEvent::ToolTipChange) && o->isWidgetType())
            benennen(static_cast<QWidget*>(o));
        return false;
    }
};

}  // namespace

// An empty result means that no name should be given. Buttons use their caption or else the tool
// tip; input fields use their box, then the label whose buddy they are, then the tool tip. Other
// widgets, a combo box that is not editable among them, get none.
QString Bedienname(const QWidget* w)
{
    if (!w)
        return QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = ohneMarke(b->text());
        // A caption equal to the object name does not count as one: a button named and captioned
        // "Knopf1" takes its tool tip.
        if (!text.isEmpty() && text != w->objectName())
            return QString();  // the caption names it
        return ohneMarke(w->toolTip());
    }
    if (!eingabefeld(w))
        return QString();
    // The line of a combo box or a spin box is named as its box.
    if (QWidget* box = w->parentWidget();
        box && qobject_cast<const QLineEdit*>(w) && (qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box)))
        return box->accessibleName().isEmpty() ? Bedienname(box) : box->accessibleName();
    if (const QWidget* fenster = w->window())
        for (const QLabel* l : fenster->findChildren<QLabel*>())
            if (l->buddy() == w && !ohneMarke(l->text()).isEmpty())
                return ohneMarke(l->text());
    return ohneMarke(w->toolTip());
}

// Before a QApplication exists this does nothing and leaves filter null, so a later call can still
// install it; after that, further calls have no effect.
void Bedienhilfe_einrichten()
{
    static Bedienhilfe* filter = nullptr;
    if (filter || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    filter = new Bedienhilfe(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// The picture is described once on a 64 by 64 grid and scaled for each size: at 16 the factor is
// 0.25, so the pen of 5 becomes 1.25 pixels. The lines come first, so the circles cover their
// ends. Needs a running GUI application for the pixmaps.
QIcon Programmsymbol()
{
    QIcon icon;
    for (const int g : {16, 24, 32, 48, 64}) {
        QPixmap bild(g, g);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(g / 64.0, g / 64.0);
        p.setPen(QPen(QColor(0x5a, 0x3e, 0x1b), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(32, 56, 32, 14);
        p.drawLine(12, 42, 52, 42);
        p.drawLine(12, 42, 12, 50);
        p.drawLine(52, 42, 52, 50);
        p.setPen(QPen(QColor(0x3b, 0x2a, 0x14), 1.5));
        const struct {
            int x, y, r;
            QColor farbe;
        } kreise[] = {{32, 14, 12, QColor(0x6b, 0x8e, 0x23)},
                      {32, 30, 8, QColor(0xc4, 0xa0, 0x00)},
                      {12, 52, 9, QColor(0x34, 0x65, 0xa4)},
                      {52, 52, 9, QColor(0xa4, 0x00, 0x00)}};
        for (const auto& k : kreise) {
            p.setBrush(k.farbe);
            p.drawEllipse(QPoint(k.x, k.y), k.r, k.r);
        }
        // The painter must let go of the pixmap before it is handed to the icon.
        p.end();
        icon.addPixmap(bild);
    }
    return icon;
}

void setObenHaltenSchalter(int wert)
{
    g_obenHalten = wert;
}

int obenHaltenSchalter()
{
    return g_obenHalten;
}

// Works only while short help is on and the window, or the top-level window around it, is active.
// The first call with a text shows the balloon; a repeat with the same window and text can only
// hide it, when links or oben is negative.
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
        // A blank text is remembered too, so the text shown before it counts as new when it comes
        // again.
        g_letzterText = text;
        if (textzahl::trim(text).isEmpty())
            return;
        const double tpp = sys::twipsPerPixel();
        const auto px = [tpp](double twips) { return int(std::lround(twips / tpp)); };
        ballon->move(ballon->x(), px(-200));
        // The added blanks make the balloon's text differ from the caller's, so a repeated call
        // gets past the comparison above and reaches the hiding at the end.
        ballon->setProperty("text", QString(u' ' + text + u' '));
        ballon->adjustSize();
        int x = px(links);
        // Keeps 100 twips free on the right. At 15 twips per pixel, links 4500 is x = 300; with a
        // balloon of 120 in a window of 400, 300 + 120 + 7 exceeds 400, so x becomes 273.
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

// The buddy link lets the label's mnemonic move the focus to feld, and lets Bedienname() find the
// field's name.
QLabel* Beschriftung(const QString& text, QWidget* feld, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    l->setBuddy(feld);
    return l;
}

QLabel* Beschriftung(int text, QWidget* feld, QWidget* eltern)
{
    return Beschriftung(Sprachemodul::T(text), feld, eltern);
}

}  // namespace Ui

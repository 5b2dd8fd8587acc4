// Where a window stands: centred, its title panel laid out, its place and state stored and restored.
#include "fenster_aufrufen.h"

#include "container.h"
#include "datensatzablauf.h"
#include "datensatzfenster.h"

#include "base/ini.h"
#include "base/programm.h"
#include "sys/sys.h"
#include "sys/textzahl.h"
#include "ui/ui.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>

namespace ZIVIR1 {

// Sets the wait cursor, which Fensterposition_laden removes at its end, and centres w in the
// available area of the primary screen. Without a screen the window stays where it is.
void Fenster_zentrieren(QWidget& w)
{
    w.setCursor(Qt::WaitCursor);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        w.move(g.left() + (g.width() - w.width()) / 2, g.top() + (g.height() - w.height()) / 2);
    }
}

// Reckons in twips, the unit of the reserves, and converts to pixels only for each widget. A small
// container can make a difference negative, so the sizes computed here stop at 0.
void Satzpanel_ausrichten(Datensatzfenster& f, int reserviertTwips)
{
    Container* c = Container::instanz();
    if (!c)
        return;
    const int W = Ui::pixelZuTwips(c->width()) - reserviert().breite;
    const int H = Ui::pixelZuTwips(c->height()) - reserviert().hoehe;
    QLabel* p = f.Satzpanel();
    const int panelH = p ? p->height() : 0;
    if (p)
        p->setGeometry(0, 0, std::max(0, Ui::twipsZuPixel(W - reserviertTwips)), panelH);
    if (QTabWidget* t = f.Tabulator())
        t->setGeometry(0, panelH, std::max(0, Ui::twipsZuPixel(W)), std::max(0, Ui::twipsZuPixel(H) - panelH));
    if (QWidget* r = f.Updaterahmen())
        r->move(Ui::twipsZuPixel(W) - r->width(), Ui::twipsZuPixel(H - 50) - r->height());
}

// Pure arithmetic in one unit, twips in the call from Fensterposition_laden. Blank texts take
// defaults, then the limits at bottom and right come before those at left and top, so a window
// larger than its area starts at 0.
Fensterplatz Fensterplatz_berechnen(const QString& width, const QString& height, const QString& left, const QString& top,
                                    const QString& zustand, bool veraenderbar, bool hauptfenster, int aktBreite, int aktHoehe,
                                    int hauptBreite, int hauptHoehe, int R, int outlook)
{
    // Blank means that nothing was stored; a stored "0" counts as a value.
    auto wert = [](const QString& s, int vorgabe) { return s.trimmed().isEmpty() ? vorgabe : textzahl::ganz(textzahl::val(s)); };
    Fensterplatz p;
    p.width = aktBreite;
    p.height = aktHoehe;
    if (veraenderbar || hauptfenster) {
        p.width = wert(width, aktBreite);
        p.height = wert(height, aktHoehe);
    }
    // The defaults centre the window across and leave a third of the free height above it: height
    // 6000 in 9000 gives top 1000.
    p.left = wert(left, (hauptBreite - p.width - outlook) / 2);
    p.top = wert(top, (hauptHoehe - p.height) / 3);
    // With hauptHoehe 9000, R 600 and height 6000, a stored top of 4000 would end at 10000, past
    // 8400, so top becomes 2400.
    if (p.top + p.height > hauptHoehe - R)
        p.top = p.height > hauptHoehe - R ? 0 : hauptHoehe - R - p.height;
    if (p.left + p.width > hauptBreite)
        p.left = hauptBreite - p.width;
    // Can give a negative top: height 8950 in 9000 yields -50, which the last check lifts to 0.
    if (p.top + p.height > hauptHoehe - 100)
        p.top = hauptHoehe - p.height - 100;
    if (p.left < 0)
        p.left = 0;
    if (p.top < 0)
        p.top = 0;
    p.zustand = wert(zustand, hauptfenster ? 2 : 0);
    return p;
}

namespace {

// The widget whose place is stored: the MDI frame of a record window, else the window itself.
QWidget* platzWidget(QWidget& w)
{
    if (auto* f = qobject_cast<Datensatzfenster*>(&w))
        if (Container* c = Container::instanz())
            if (QMdiSubWindow* r = c->rahmen(f))
                return r;
    return &w;
}

}  // namespace

void Fensterposition_speichern(QWidget& w)
{
    QWidget* p = platzWidget(w);
    const QString datei = Programm::fensterIni();
    const QString s = w.objectName();
    const bool veraenderbar = !(qobject_cast<Datensatzfenster*>(&w) && !static_cast<Datensatzfenster&>(w).groesseVeraenderbar());
    const QRect g = p->isMaximized() || p->isMinimized() ? p->normalGeometry() : p->geometry();
    // Qt gives a child widget such as an MDI frame an empty normal geometry, so a maximised record
    // window keeps its stored place and only its state is written.
    if (g.isValid()) {
        if (veraenderbar) {
            INI::ini_schreiben(datei, s, QStringLiteral("Width"), QString::number(Ui::pixelZuTwips(g.width())));
            INI::ini_schreiben(datei, s, QStringLiteral("Height"), QString::number(Ui::pixelZuTwips(g.height())));
        }
        INI::ini_schreiben(datei, s, QStringLiteral("Left"), QString::number(Ui::pixelZuTwips(g.left())));
        INI::ini_schreiben(datei, s, QStringLiteral("Top"), QString::number(Ui::pixelZuTwips(g.top())));
    }
    // Minimising is not stored; the state written earlier stays.
    if (!p->isMinimized())
        INI::ini_schreiben(datei, s, QStringLiteral("Windowstate"), p->isMaximized() ? QStringLiteral("2") : QStringLiteral("0"));
}

// Works in pixels: cuts the size to the area, then pushes the rectangle in from the right and
// bottom. An area without extent, as for a window loaded without a container, leaves the place
// unchanged.
QRect Platz_begrenzen(const QRect& platz, const QSize& flaeche)
{
    if (flaeche.width() <= 0 || flaeche.height() <= 0)
        return platz;
    QRect r(platz.topLeft(), platz.size().boundedTo(flaeche));
    // QRect::right() is left + width - 1, so equality is already one pixel too far: left 500,
    // width 400 in 800 gives 899 and moves to 400.
    if (r.right() >= flaeche.width())
        r.moveLeft(flaeche.width() - r.width());
    if (r.bottom() >= flaeche.height())
        r.moveTop(flaeche.height() - r.height());
    r.moveTo(std::max(0, r.left()), std::max(0, r.top()));
    return r;
}

void Fensterposition_laden(QWidget& w)
{
    QWidget* p = platzWidget(w);
    Container* c = Container::instanz();
    const bool haupt = w.objectName() == QLatin1String("Container");
    int hauptB = 0, hauptH = 0, outlook = 0;
    int aktB = Ui::pixelZuTwips(p->width()), aktH = Ui::pixelZuTwips(p->height());
    QSize flaeche;
    if (haupt) {
        const QRect s =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
        hauptB = Ui::pixelZuTwips(s.width());
        // The reserve is added because Fensterplatz_berechnen subtracts it again as R; its first
        // bottom limit is then the real height.
        hauptH = Ui::pixelZuTwips(s.height()) + reserviert().hoehe;
        // most of the screen
        aktB = hauptB * 9 / 10;
        aktH = Ui::pixelZuTwips(s.height()) * 9 / 10;
        flaeche = s.size();
    } else if (c) {
        const QSize innen = c->innenTwips();
        hauptB = innen.width();
        hauptH = innen.height() + reserviert().hoehe;
        flaeche = c->hintergrund()->viewport()->size();
    }
    const QString datei = Programm::fensterIni();
    const QString s = w.objectName();
    auto lies = [&](const char* k) { return INI::ini_lesen(datei, s, QString::fromLatin1(k), QString()); };
    const bool veraenderbar = !(qobject_cast<Datensatzfenster*>(&w) && !static_cast<Datensatzfenster&>(w).groesseVeraenderbar());
    const Fensterplatz f = Fensterplatz_berechnen(lies("Width"), lies("Height"), lies("Left"), lies("Top"), lies("Windowstate"),
                                                  veraenderbar, haupt, aktB, aktH, hauptB, hauptH, reserviert().hoehe, outlook);
    p->setGeometry(Platz_begrenzen(
        QRect(Ui::twipsZuPixel(f.left), Ui::twipsZuPixel(f.top), Ui::twipsZuPixel(f.width), Ui::twipsZuPixel(f.height)),
        flaeche));
    // A window of its own (a dialog) shows all of its contents and lies on the screen, its bottom too.
    if (!haupt && p->isWindow()) {
        const QScreen* schirm = p->screen() ? p->screen() : QGuiApplication::primaryScreen();
        const QRect frei = schirm ? schirm->availableGeometry() : QRect();
        // The contents' minimum is applied first and the screen's size second, so on a small
        // screen the screen wins. Both vertical moves below can then hold together.
        QRect r(p->pos(), p->size().expandedTo(p->minimumSizeHint()));
        if (frei.isValid()) {
            r.setSize(r.size().boundedTo(frei.size()));
            if (r.bottom() > frei.bottom())
                r.moveBottom(frei.bottom());
            if (r.top() < frei.top())
                r.moveTop(frei.top());
        }
        if (r != p->geometry())
            p->setGeometry(r);
    }
    // The state follows setGeometry, so that a maximised window has a normal size to return to.
    if (f.zustand == 2)
        p->showMaximized();
    else if (f.zustand == 1)
        p->showMinimized();
    p->setProperty("Windowstate", f.zustand);
    w.unsetCursor();
}

}  // namespace ZIVIR1

// What the record windows ask of the main window: its other record windows, the toolbar's
// buttons, the menu bar's context menus and entries, the record panels of the status bar, the edit
// switch and the event-kind pictures. The main window implements it; a record window sees nothing
// else of it.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>

class QAction;
class QToolButton;

namespace ZIVIR1 {

class Datensatzfenster;

class Hauptrahmen {
public:
    // The open main window; nullptr while there is none (a window tested on its own).
    static Hauptrahmen* offen();
    virtual ~Hauptrahmen() = default;

    // A record window open inside it by name (nullptr when it is not open), the active one's name
    // ("Container" when none is open), unloading a window (no saving).
    virtual Datensatzfenster* fenster(const QString& name) const = 0;
    virtual QString aktiverFenstername() const = 0;
    virtual void fensterEntladen(Datensatzfenster* f) = 0;

    // The toolbar's buttons by key: enabled, shown, the button itself (nullptr when none).
    virtual void knopfAktiv(const QString& knopf, bool an) = 0;
    virtual void knopfSichtbar(const QString& knopf, bool an) = 0;
    virtual bool istKnopfSichtbar(const QString& knopf) const = 0;
    virtual QToolButton* knopf(const QString& knopf) const = 0;

    // The menu bar: a context menu popped up at a place on the screen, an entry by key (nullptr
    // when none).
    virtual void kontextmenueZeigen(const QString& menue, const QPoint& global) = 0;
    virtual QAction* menueeintrag(const QString& eintrag) const = 0;

    // mode 0: online icon and edit switch; mode 1: record panels. Dates as day serials (0 = none).
    virtual void statusbaranzeige(int modus, qint64 anzahl, qint64 nummer, double erstellt, double geaendert,
                                  const QString& info) = 0;

    // The edit switch is on.
    virtual bool bearbeitungAn() const = 0;
    // An event-kind picture ("I<Index>" screen, "D<Index>" print, "FP", "MP", "WP").
    virtual QIcon ereignisbild(const QString& schluessel) const = 0;
    // Whether the main window is shown, and its size in pixels.
    virtual bool angezeigt() const = 0;
    virtual QSize groesse() const = 0;
};

}  // namespace ZIVIR1

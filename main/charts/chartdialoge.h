// The calling-window reference of the chart dialogs, their opener and the parts they share.
#pragma once

#include "chart/chartview.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QToolButton>

class QHBoxLayout;
class QPushButton;
class QSlider;
class QWidget;

namespace db {
class Database;
}

namespace Programm {
struct Zustand;
}

namespace Flowchart {

// The window a chart dialog was opened for (chart window, gallery window).
class Aufrufer {
public:
    virtual ~Aufrufer() = default;
    virtual QString Name() const = 0;
    virtual qint64 Satz() const { return 0; }
    virtual QString Titel() const { return {}; }
    virtual fc::Chart* FC() const = 0;
    // The family database the window shows (null when none is open) and the program state whose
    // title its dialogs' messages carry.
    virtual db::Database* Datenbank() const = 0;
    virtual const Programm::Zustand& Programmzustand() const = 0;
    virtual QWidget* CoolFrame(int) const { return nullptr; }
    virtual bool Bearbeiten() const { return false; }  // the "edit" marker
    virtual fc::ChartView* Ansicht() const { return nullptr; }
    // A dialog changed the chart (the OK of the stacking-order dialog): the window compares it again.
    virtual void Geaendert() {}
    // The overview window opened (true) or closed (false): the window disables its overview
    // picture while it is open and releases its "overview" button when it closes.
    virtual void Uebersicht(bool) {}
    // The window whose settings sections the element dialogs write their styles to (the free-tree
    // wizard styles the charts of the chart window).
    virtual QString Stilfenster() const { return Name(); }
    // Sets the reload marker of the window's "edit" button (the options dialog's OK).
    virtual void Neu_laden_markieren() {}
    // After the options dialog changed the page background (the gallery fits its page).
    virtual void Hintergrund_angepasst() {}
};

// The reference the opener sets; null outside a chart dialog.
Aufrufer*& aufrufendes_fenster();

// Sets the reference, shows the registered dialog modally, clears the reference; the exec result.
int Chartdialog_zeigen(const QString& name, Aufrufer* fenster);

// The OK and Cancel row of the chart dialogs: right-aligned, OK the default, Cancel with tooltip 64.
QHBoxLayout* knopfzeile(QPushButton* ok, QPushButton* abbrechen);
// The same row over new OK (text 56) and Cancel (text 57) buttons of the given object names.
QHBoxLayout* knopfzeile_anlegen(QPushButton*& ok, QPushButton*& abbrechen, const QString& okname, const QString& abbrechenname);

// A colour swatch's picture; a slider with its value shown beside it (the slider's tip shows it
// while dragged).
QIcon farbsymbol(const QColor& farbe);
QHBoxLayout* regler_mit_wert(QSlider* regler);

// A narrow dialog wide enough for its title bar to hold the whole caption in bold beside its icon
// and three buttons, with a margin on either side (a title bar height each).
void titelbreite(QDialog* d);

// The row of the four direction buttons of a tree's alignment ("Ausrichtung(0)" to "(3)"): checkable,
// one checked at a time, their group owned by besitzer; the row ends in a stretch.
QHBoxLayout* richtungsknoepfe(QToolButton* (&knoepfe)[4], QObject* besitzer);
// The number of the checked direction button, -1 when none is.
int gewaehlte_richtung(QToolButton* const (&knoepfe)[4]);

// Registers the dialogs of this module with the window opener.
void Chartdialoge_registrieren();

}  // namespace Flowchart

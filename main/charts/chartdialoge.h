// The calling-window reference of the chart dialogs, their opener, and the stacking-order and
// picture-export dialogs with their logic.
#pragma once

#include "chart/view.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QToolButton>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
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

// The row of the four direction buttons of a tree's alignment ("Ausrichtung(0)" to "(3)"): checkable,
// one checked at a time, their group owned by besitzer; the row ends in a stretch.
QHBoxLayout* richtungsknoepfe(QToolButton* (&knoepfe)[4], QObject* besitzer);
// The number of the checked direction button, -1 when none is.
int gewaehlte_richtung(QToolButton* const (&knoepfe)[4]);

// A colour button of the chart dialogs: its swatch shows the colour; a click lets the user choose
// another, which the button then shows and reports.
class Farbwahlknopf : public QToolButton {
    Q_OBJECT
public:
    Farbwahlknopf(const QString& name, const QColor& farbe, QWidget* parent = nullptr);
    QColor farbe() const { return farbe_; }
    void setFarbe(const QColor& farbe);

signals:
    void gewaehlt();

private:
    QColor farbe_;
};

// Registers the dialogs of this module with the window opener.
void Chartdialoge_registrieren();

// The stacking order of one box and the group it masters, moved live and restored on Cancel.
class Stapelordnung {
public:
    Stapelordnung(fc::Chart* chart, fc::Box* box);
    int maximum() const { return maximum_; }
    int ausgang() const { return ausgang_; }
    // The box at `wert`, the members of its group at wert + 1, wert + 2, ...
    void setzen(int wert);
    void zuruecksetzen() { setzen(ausgang_); }

private:
    fc::Box* box_;
    int ausgang_ = 0;
    int maximum_ = 10;
};

class FC_ZorderForm : public QDialog {
    Q_OBJECT
public:
    FC_ZorderForm(Aufrufer* fenster, QWidget* parent = nullptr);
    void zordereinstellen();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // The parts: the slider; the position with the one-step buttons; the range from the chart's
    // active box; the controls' signals.
    QSlider* regler_bauen();
    QVBoxLayout* seite_bauen();
    void stapel_lesen();
    void verbinden();

    // the controls, found by their object names ("Zorderslider", "Zorderbutton(0)", "cmdOK", ...)
    QSlider* Zorderslider;
    QLabel* Zorderlabel;
    QPushButton* Zorderbutton[2];
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    Aufrufer* fenster_;
    fc::Box* box_ = nullptr;
    std::optional<Stapelordnung> ordnung_;
};

// The export choices kept in the window's section.
struct Exportwahl {
    bool hintergrundfarbe = false;
    bool hintergrundbild = true;
};
Exportwahl exportwahl_lesen(const QString& abschnitt);
void exportwahl_schreiben(const QString& abschnitt, const Exportwahl& w, bool speichern);

class FC_Grafikexportform : public QDialog {
    Q_OBJECT
public:
    FC_Grafikexportform(Aufrufer* fenster, QWidget* parent = nullptr);

private:
    // the controls, found by their object names
    QCheckBox* Hintergrundfarbe;
    QCheckBox* Hintergrundbild;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QString abschnitt_;
};

}  // namespace Flowchart

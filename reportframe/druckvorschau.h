// The print preview every report shows its printout in: print, save as RTF/PDF/HTML, page set-up
// and print settings, each calling the report's main window through IReportHost.
#pragma once

#include "kontext.h"

#include "printui/printer.h"

#include <QMainWindow>

class QToolBar;

namespace print {
class PreviewWidget;
}

namespace Modul {

// What a chosen file name saves as, by its ending (tested in upper case).
enum class Speicherart { Abgelehnt, Rtf, Pdf, Html };
Speicherart speicherart(const QString& datei);

class Druckvorschau : public QMainWindow {
    Q_OBJECT
public:
    explicit Druckvorschau(QWidget* parent = nullptr);
    ~Druckvorschau() override;

    // The print control the report lays its printout in.
    print::PrinterControl& steuerung() { return steuerung_; }
    const print::PrinterControl& steuerung() const { return steuerung_; }

    // "drucker", "save", "INITVorgaben" or "INI"; other texts do nothing.
    void toolbarbuttonclick(const QString& art);
    // Shows the document now in the print control (after a print run).
    void anzeigen();
    // Printable width and height, recomputed on every resize.
    int druckbreite() const { return druckbreite_; }
    int druckhoehe() const { return druckhoehe_; }
    // The first sizing and the later ones, in twips (the window size it ends with).
    QSize groesse_bestimmen(bool ersteMal, QSize fenster) const;
    // The caption, set each time the window shows: the report window's caption (a language text),
    // else the program's product name, else the message title.
    QString titel() const;
    // What the window does when it becomes active: repaint, white background round the pages,
    // topmost when the keep-on-top switch is 1, the default mouse pointer.
    void aktivieren();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    print::PrinterControl steuerung_;
    // The window's parts: the print and help menus, the toolbar, the preview and the language
    // texts of the menus and the control.
    void druckmenue_bauen();
    void hilfemenue_bauen();
    void werkzeugleiste_bauen();
    void vorschau_bauen();
    void texte_setzen();
    QToolBar* Toolbar = nullptr;
    print::PreviewWidget* Vorschau = nullptr;
    void speichern();
    void obenHalten();
    bool erstesMal_ = true;
    bool inGroesse_ = false;
    int druckbreite_ = 0;
    int druckhoehe_ = 0;
};

}  // namespace Modul

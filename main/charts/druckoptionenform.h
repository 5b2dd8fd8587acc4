// The print-options dialog of the chart and gallery windows.
#pragma once

#include "chart/output.h"
#include "chartdialoge.h"
#include "druckoptionen.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace Flowchart {

// Stammbaumdruckoptionenform (galerie false) and Galeriedruckoptionenform (galerie true).
class Druckoptionenform : public QDialog {
    Q_OBJECT
public:
    Druckoptionenform(Aufrufer* fenster, bool galerie, QWidget* parent = nullptr);
    Druckoptionen optionen() const;
    // Set by "Drucken": what the window prints with.
    const fc::PrintSettings& einstellungen() const { return einstellungen_; }

private:
    // The parts: the header choice with its two texts; the six print switches; the stored
    // options shown; the buttons' signals (name: the window whose section is written).
    void titel_bauen(QVBoxLayout& alles);
    void schalter_bauen(QVBoxLayout& alles);
    void optionen_zeigen(const Druckoptionen& o);
    void verbinden(const QString& name);
    void titelwahl();
    // the controls, found by their object names ("Titelformatierung", "Titel(0)", "Rahmendrucken",
    // "cmdOK", ...)
    QComboBox* Titelformatierung;
    QLineEdit* Titel[2];
    QCheckBox* Rahmendrucken;
    QCheckBox* Hintergrundfarbe;
    QCheckBox* Hintergrundbild;
    QCheckBox* Bilder;
    QCheckBox* Fuellfarben;
    QCheckBox* Schattendrucken;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    fc::PrintSettings einstellungen_;
    Aufrufer* fenster_;
    bool galerie_;
};

}  // namespace Flowchart

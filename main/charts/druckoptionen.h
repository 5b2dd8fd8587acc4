// The print options of charts and gallery pages, their dialogs, the print preview, and the
// overview window of a chart.
#pragma once

#include "chartdialoge.h"
#include "flowchart/output.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Flowchart {

struct Druckoptionen {
    int titel = 0;  // header layout 0-4
    QString dokument;
    QString seiten = QStringLiteral("Seiten:");
    bool rahmen = false, hintergrundfarbe = false, hintergrundbild = false;
    bool bilder = true, farbverlauf = true, schatten = true;
};
// Section "<window>_Drucken": Titel, Rahmen, Hintergrundfarbe, Hintergrundbild (the three other
// switches have no keys and start on).
Druckoptionen druckoptionen_lesen(const QString& fenster);
void druckoptionen_schreiben(const QString& fenster, const Druckoptionen& o);
fc::PrintSettings druckeinstellungen(const Druckoptionen& o);
// [Stammbaumform_Drucken] Vorschau: "1" after "Drucken", "0" otherwise.
bool vorschau_verlangt();

// The print preview of a chart; false without a printer.
bool druckvorschau_zeigen(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent = nullptr);

// Stammbaumdruckoptionenform (galerie false) and Galeriedruckoptionenform (galerie true).
class Druckoptionenform : public QDialog {
    Q_OBJECT
public:
    Druckoptionenform(Aufrufer* fenster, bool galerie, QWidget* parent = nullptr);
    Druckoptionen optionen() const;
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
    // Set by "Drucken": what the window prints with.
    fc::PrintSettings einstellungen;

private:
    void titelwahl();
    Aufrufer* fenster_;
    bool galerie_;
};

// Stammbaumuebersichtform: the overview of the calling window's chart.
class Stammbaumuebersichtform : public QDialog {
public:
    Stammbaumuebersichtform(fc::ChartView* ansicht, QWidget* parent = nullptr);
};

}  // namespace Flowchart

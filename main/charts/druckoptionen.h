// The print options of charts and gallery pages and the print preview.
#pragma once

#include "chartdialoge.h"
#include "chart/output.h"

#include <QDialog>

class QPrintPreviewDialog;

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

// The captions of a print preview from the language texts: title 5310 with 5301 (chart) or 5302
// (gallery), print 5311 (tool tip 4042), page setup 5312, previous and next page 5313, 5314, zoom in
// and out 5315, 5316, and a close button 5317.
void vorschau_beschriften(QPrintPreviewDialog& vorschau, bool galerie);

// The settings of the last "Drucken" in a print-options dialog.
fc::PrintSettings& letzte_druckeinstellungen();

// Without a printer: text 1009 and the offer to write the chart as a PDF file instead (save
// dialog); true when the file was written.
bool als_pdf_drucken(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent = nullptr);

// The print preview of a chart; without a printer the PDF offer above. A chart whose geometry is
// not finite is refused with a message. False when nothing was shown or written.
bool druckvorschau_zeigen(fc::Chart* chart, const fc::PrintSettings& s, QWidget* parent = nullptr, bool galerie = false);

}  // namespace Flowchart

// The plain parts of the export wizard: the submitter file, date entries, the output file name.
#pragma once

#include "gedcom/export/lauf.h"

#include <QDate>
#include <QString>

#include <optional>

namespace Lineout {

// The submitter file: four fields, each the text in double quotes and a line end; a text's own
// line breaks stay inside the quotes, a quote inside the text is doubled.
void absenderSchreiben(const QString& datei, const Gedcomexport::Absender& a);
// A missing file or missing fields give empty texts.
Gedcomexport::Absender absenderLesen(const QString& datei);

// A date entry "dd-mm-yyyy" (unknown parts "_"): the date when it is a valid one.
std::optional<QDate> datumGueltig(const QString& text);
// Enter in a filter date box: with a known year a missing day becomes "01", a missing month turns
// the whole date into "01-01-" and the year.
QString datumVervollstaendigen(const QString& text);

// The file name leaving its box: ".ged" appended when it does not end in ".GED" in any case.
QString dateinameErgaenzen(const QString& name);
// The proposed output name: the database's file name in capitals, ".KD" replaced by ".ged".
QString vorgeschlagenerName(const QString& datenbankdatei);

}  // namespace Lineout

// The picture report: its plug-in values and print elements, its filter, and the print of one
// picture record.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Bilder {

Listen::Bericht bericht();

// The record list's filter: search pattern, the date boxes over the picture's date (a wholly
// unknown date always passes) and/or the change date, and the mark.
struct Filter {
    QString muster = QStringLiteral("*");
    QString von, bis;
    bool bilddatum = false, aenderungsdatum = false;
    bool markiert = false;
};
Listen::Abfrage abfrage(const Filter& f);

// The place-and-date row: place name, qualifier and the date with its unknown parts masked
// ("__-__-1900"), those parts removed when luecken is false ("1900").
QString ortdatumzeile(const QString& ort, const QString& ca, double datum, const QString& maske, bool luecken);
// The title text of the picture-text block (410, 411, 412; 0 for none) and of the multimedia
// block (414, 415, 416 when the file exists; 0 for none).
int bildtexttitel(const QString& text, const QString& pfad);
int multimediatitel(const QString& text, const QString& datei, bool dateiVorhanden);

// Prints picture record nummer into the report frame's print control.
void Bilddrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Bilder

// The document report: its plug-in values and print elements, its filter, and the print of one
// document.
#pragma once

#include "reports/lists/bericht.h"

namespace Datenbankmodul {
struct Offen;
}

namespace Dokumente {

Listen::Bericht bericht();

// The record list's filter: search pattern, the document type (-1 any), the date boxes over the
// document date and/or the change date.
struct Filter {
    QString muster = QStringLiteral("*");
    QString von, bis;
    int art = -1;
    bool dokumentdatum = false, aenderungsdatum = false;
};
Listen::Abfrage abfrage(const Filter& f);

// The type line: kind, CR LF, document type, five blanks, copy form.
QString typzeile(int art, const QString& artname, const QString& dokArt, const QString& vorlage);

// Prints document nummer into the report frame's print control.
void Dokumentdrucken(Datenbankmodul::Offen& offen, qint64 nummer);

}  // namespace Dokumente

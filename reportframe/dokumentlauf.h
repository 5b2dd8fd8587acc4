// The document of a report printed as one table, with the page header and footer lines the user
// types in the report's window: a run begins it (in print the page header and footer, in an
// export the header line as the table's first row) and ends it (in an export the footer line as
// the table's last row, then the table and the document).
#pragma once

#include "dokument.h"

#include <QString>

#include <functional>
#include <vector>

namespace print {
class Control;
}

namespace Modul {

// The lines and how the report prints them.
struct Kopfzeilen {
    QString kopf, fuss;         // "" none; a header line "|" alone makes an empty first row of an export
    int schrift = -1;           // the element whose font the printed page header and footer take
    int kopfelement = -1;       // the look of an export's header row
    int fusselement = -1;       // the look of an export's footer row; -1: an export prints none
    int fussschalter = -1;      // the footer printed while this element is on; -1: while the line is not blank
    int exportseite = 0;        // the text naming an HTML export's page (exportseite_setzen); 0: none
    bool seitenrand = true;     // the page border set: none in an export, 3 with a footer line, else 1
    bool kopfGetrimmt = false;  // the header line trimmed first; an export's "|" then gives no row
    bool kopfTrenner = true;    // a separator below an export's header row
    bool fussRechts = true;     // an export's footer row right-aligned
    bool seitenzahl = false;    // a print's footer carries the page number (mit_seitenzahl)

    // The chronicle's and the list report's rule: the page header and footer in the footer
    // element's font, the footer printed while that element is on, an export's rows in the
    // header's and the footer's look.
    static Kopfzeilen mitSchalter(const QString& kopf, const QString& fuss, int kopfelement, int fusselement);
};

// A printed page footer with the page number in its right part when that part is free and the
// line has no number of its own ("%d").
QString mit_seitenzahl(const QString& fuss);

class Dokumentlauf {
public:
    Dokumentlauf(print::Control& pv, Kopfzeilen k);
    Dokumentlauf(const Dokumentlauf&) = delete;
    Dokumentlauf& operator=(const Dokumentlauf&) = delete;

    // The document begun: an HTML export's page named, the page header and footer of a print,
    // the table of those column widths with one row, erste (the report's looks of that row), an
    // export's header row. Returns the export's base (exportseite_setzen; "" without exportseite).
    QString beginnen(const std::vector<int>& breiten, const std::function<void()>& erste = {});
    // The header line is printed (as the page header or the first row).
    bool kopf() const { return kopf_; }
    bool exportiert() const { return exportiert_; }
    // An export's footer row and the end of the table, then dokument_abschliessen.
    bool abschliessen();
    // The same, then dokument_beenden.
    Dokumentende beenden(bool abgebrochen, QString& fehler, const std::function<void()>& abbruch = {});

private:
    void tabelle_beenden();

    print::Control& pv_;
    Kopfzeilen k_;
    int spalten_ = 1;
    bool exportiert_ = false;
    bool kopf_ = false;
};

}  // namespace Modul

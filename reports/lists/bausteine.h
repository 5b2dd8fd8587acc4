// The parts a list report's record block is built of: the table with the page header and
// footer, the title row, the text row with the record's picture, the address and keyword
// sections and the footer row of an export. Every report calls them with its own element
// numbers; they print into the control through the report frame's routines.
#pragma once

#include "reportframe/modul.h"

#include "base/saetze/verweise.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Datenbankmodul {
struct Offen;
}
namespace db {
class Dynaset;
}
namespace print {
class Control;
}

namespace Listen {

// The row `nummer` of `tabelle` in the opening's database, when the print view and the database
// are open and the row exists; else null.
std::unique_ptr<db::Dynaset> drucksatz(Datenbankmodul::Offen& offen, const char* tabelle, qint64 nummer);

// The page header's and footer's font from print element e.
void kopfschrift(print::Control& pv, int e);

// A date of the database (day serial, time ignored) in the format of text 118; "" for none (0 or
// 01-01-4000).
QString datumstext(double serial);

// The block's record: what the page header and footer of every report show of it.
struct Kopf {
    QString referenz;     // name of the filing reference, "" when none
    QString drucktitel;   // the printed page header ("ref|name||- %d -")
    QString exporttitel;  // the header row of an export
    double erfasst = 0, geaendert = 0;
    int kopf = 0, fuss = 1;      // elements of the page header and footer
    int fusszeile = -1;          // element of the cells of an export's footer row; -1: fuss
    bool nurDruckdatum = false;  // the page footer shows only the print date, at the right
    // 3: columns of 600 twips, the rest and a third of the printable width; 4 (the data sheet):
    // 600, 1500, the rest and a third. The header and footer rows span all but the last.
    int spalten = 3;
};
// The block's record as every record with a filing reference gives it: the reference's name, created
// and changed; the titles are the report's.
template <class Satz>
Kopf satzkopf(Datenbankmodul::Offen& offen, const Satz& satz)
{
    Kopf k;
    k.referenz = Modul::referenzname(offen, satz.referenz);
    k.erfasst = satz.erfasst;
    k.geaendert = satz.geaendert;
    return k;
}
// Page header and footer emptied, the footer (element k.fuss) when printing, the table of three
// columns (600 twips, the rest, a third of the printable width), the header (element k.kopf): in an
// export as the first row with a separator, else as the page header. True when the header is on.
bool tabelle_beginnen(print::Control& pv, const Kopf& k);
// The record's title in element e over the three columns: row 1 unless the header is on.
int titelzeile(print::Control& pv, bool kopf, const QString& text, int e);
// A row over all three columns in element e.
int zeile(print::Control& pv, const QString& text, int e);
// The record's rich text scaled by the factor (plain in an HTML export) and, when the picture
// switch is on and bild is not 0, its picture in column 3: printed as picture, in an export the
// file written beside the export file (RTF: its name, HTML: its image tag).
void textzeile(Datenbankmodul::Offen& offen, print::Control& pv, const QString& rtf, double faktor, qint64 bild,
               bool bildschalter);
// The picture (of picture record bild) in cell (r, s): printed as picture, in an export the file
// written beside the export file (RTF: its name, HTML: its image tag); the row at least as high.
void bildzelle(Datenbankmodul::Offen& offen, print::Control& pv, int r, int s, const QImage& img, qint64 bild);
// The same for a picture that an export writes through exportieren (the written file's name).
void bildzelle(print::Control& pv, int r, int s, const QImage& img, const std::function<QString()>& exportieren);
// A row across the page with the picture of picture record bild, scaled to the printable width
// and the height (-1: the new row's own height); with nurMitBild no row when the picture cannot be
// loaded (returns 0), else the row.
int bildzeile(Datenbankmodul::Offen& offen, print::Control& pv, qint64 bild, int hoehe, bool nurMitBild);
// The setting that unknown date parts stay visible as "__" ([Ereignisse] Unterstrichdatum, "1").
bool unterstrichdatum();
// A date of the database as "dd-mm-yyyy" with the unknown parts of its mask as "__".
using Modul::maskiertes_datum;
// Writes the picture file of the picture record beside the export file: the file's base name with
// its extension in capitals, BMP as JPG. A file that is the picture's own is never written over.
// "" when there is no such record or file.
QString bild_exportieren(Datenbankmodul::Offen& offen, print::Control& pv, qint64 bild);
// The same for a picture file.
QString datei_exportieren(print::Control& pv, const QString& quelle);
// The image tag of a file beside the export file.
QString bildtag(const QString& datei);
// The record's addresses (links of Adressen_DS from quelle with that origin letter): title text
// in element tp, list name in element ep, the address text in element np beneath; a separator
// after the last line (none when no address was printed).
// leereAuslassen: an address whose text is empty is left out. np < 0: no address text.
void adressen_drucken(Datenbankmodul::Offen& offen, print::Control& pv, qint64 quelle, const QString& ursprung, int titel, int tp,
                      int ep, int np, bool leereAuslassen);
// The record's keywords: title text in element tp, the keyword in element ep, with ober its parent
// keyword beneath in element np; a separator after the last line (none when no keyword was printed).
void stichwoerter_drucken(Datenbankmodul::Offen& offen, print::Control& pv, qint64 quelle, const QString& ursprung, int titel,
                          int tp, int ep, int np = 12, bool ober = false);
// The record's own typed links (step text 225), addresses (220) and keywords (221) with title
// element 10, entry element 11 and second-text element 12, each after its step at the per cents
// given; with ober the parent keyword beneath a keyword.
void verweisanfang(Datenbankmodul::Offen& offen, print::Control& pv, qint64 nummer, const QString& art, bool ober,
                   const std::array<int, 3>& prozent);
// An icon in cell `spalte` of row r (an event kind's, a sex's): the picture when printing, in an HTML
// export the JPG name.JPG beside the export file, linked to the record's page seite when it exists.
void symbolzelle(print::Control& pv, int r, const QImage& bild, const QString& name, const QString& seite, int spalte = 1);
// A row whose text stands in cells 2-3 in element e.
int rechtszeile(print::Control& pv, const QString& text, int e);
// An export file's name without its ending (after the last "." of the file name), then anhang.
QString exportname(const QString& datei, const QString& anhang);
// A report printed as one document: for an HTML export the export file becomes its base name
// followed by anhang, the export base name is set while drucken runs, the written file is then
// repaired and the export ended. True when an HTML file was written.
bool dokumentdrucken(print::Control& pv, const QString& anhang, const std::function<void()>& drucken);
// The footer row of an export (when element k.fuss is on; its cells in k.fusszeile): created and
// changed, printed on today.
void exportfuss(print::Control& pv, const Kopf& k);
// The record block's end: the last step, with exportfuss the footer row of an export, the end of
// the table.
void abschluss(print::Control& pv, const Kopf& k, bool exportfuss = true);

// The tail of a record block as the list reports print it.
struct Satzende {
    QString ursprung;      // origin letter of the record's links
    bool adressen = true;  // addresses (text 606; elements 5, 6, 11) when element 5 is on
    bool leereAdressenAuslassen = false;
    bool stichwoerter = true;  // keywords (text 611; elements 7 and stichwort) when element 7 is on
    int stichwort = 8;
    std::optional<Saetze::Verweise::Verwendet> verwendungen;  // the uses of the record as this kind; none unset
    bool quellen = true;       // the record's own links, then those pointing at it (elements 8, 9, 10)
    int verweisschritt = 224;  // step text of the links pointing at the record
    bool exportfuss = true;
};
// Addresses, keywords, uses and links as declared, the last step, the footer row of an export
// and the end of the table.
void satzende(Datenbankmodul::Offen& offen, print::Control& pv, qint64 nummer, const Kopf& k, const Satzende& s);

}  // namespace Listen

// The picture records' rules without a window: the list filter, the date boxes, a new record, the
// repair and the columns of a load and a save, the delete with every link, the copy of a chosen
// picture into the pictures folder and the single view's size.
#pragma once

#include "genealogy/kern_abfrage.h"
#include "main/core/satzfenster.h"
#include "genealogy/verknuepfung.h"

#include "base/programm.h"
#include "db/db.h"

#include <QSize>
#include <QString>

#include <optional>

namespace ZIVIR1 {

// ---- The list filter ----------------------------------------------------------------------------

struct Bilderfilter {
    QString suchtext;          // "" or "*" = every list title; * and ? are wildcards
    QString von_box, bis_box;  // date boxes ("__-__-____" = empty)
    bool nur_markierte = false;
};
// The query over Bilder with the given columns ("Counter, Listentext"), every value bound: the
// title LIKE the search pattern, a date box holding a valid date bounds Datum, an empty or invalid
// one lets undated rows and every date of the accepted range pass, and the mark when asked.
Abfrage Bilderfilter_abfrage(const Bilderfilter& f, const QString& spalten);

// ---- Date boxes ---------------------------------------------------------------------------------

// "dd-mm-yyyy" of a stored date with "__" for an unknown day or month and "__-__-____" for an
// unknown year (mask characters 1, 2 and 3).
QString Bilddatum_box(double datum, const QString& maske);

// What Enter in a filter date box does.
enum class Datumseingabe { Filtern, Ungueltig };
// Completes the box's text when it gives a year: an unknown day becomes "01", an unknown month
// makes the text "01-01-" and the year. Then a valid date or the empty mask filters; anything else
// is invalid (text 1061).
Datumseingabe Filterdatum_vervollstaendigen(QString& box);

// ---- Records ------------------------------------------------------------------------------------

// A new picture record titled titel (taken as given): the lowest free number, the picture and
// media folders given, no files, no date, the mark given; returns its number.
qint64 Bildsatz_anlegen(db::Database& kd, const QString& titel, const QString& bildordner, const QString& soundordner,
                        qint64 marker);

// Stores 0 or " " in the empty columns marker, bildText, MCItext, ca and Ort of record n.
void Bildsatz_reparieren(db::Database& kd, qint64 n);

// What the window holds of a record.
struct Bildsatzfelder {
    QString listentext;
    QString bildpfad, bildfile, mcipfad, mcifile;
    QString bildtext, mcitext;
    QString datum_box = Programm::Leerdatum;
    QString ca;
    qint64 ort = 0;
    qint64 referenz = 0;
};
// The columns a save writes: the title with one blank, cut to 255; the four file parts trimmed
// with one blank; the texts as typed with one blank; the date and mask of the date box (an
// unreadable box: no date); the qualifier; the place and note.
void Bildsatz_spalten(const Bildsatzfelder& f, Spaltenwerte& werte);

// Every link of picture n: the Bild columns of persons, families, events, documents and places
// set to 0, its gallery boxes and chart rows, its typed links both ways and its keyword links
// removed. Runs inside the caller's transaction; throws db::Error.
void Bild_verknuepfungen_loeschen(db::Database& kd, qint64 n);
// The links and the record itself, all or nothing.
void Bild_loeschen(db::Database& kd, qint64 n);

// The galleries (key "G" and number) and charts ("T" and number) that show picture n, by name.
std::vector<Verknuepfungseintrag> Bild_galerien_laden(db::Database& kd, qint64 n);

// ---- The copy into the pictures folder ----------------------------------------------------------

// Whether the path lies in the folder or one of its subfolders (without regard to case).
bool Pfad_im_Ordner(const QString& pfad, const QString& ordner);
// The path in the folder under which a copy of the file is stored: its own name when that is free,
// else the name with "_2", "_3" ... before the ending.
QString Freier_Dateiname(const QString& ordner, const QString& datei);

// The picture chosen in the file dialog as the record takes it. A path inside the pictures folder
// P stays; elsewhere the user is asked (text 5227 and P) and on Yes the file is copied into P under
// a free name (never over another file) and the copy's path is returned; No keeps the path. A
// file from elsewhere that does not load as a picture gives message 1028 before anything is asked,
// and nullopt like a failed copy (nothing copied, the record keeps its previous file).
std::optional<QString> Bildwahl_uebernehmen(const QString& pfad, const QString& bilderordner);

// The picture file of record n where it lies now (searched for when it moved, Datei_suchen); ""
// when the record or its file name is missing.
QString Bilddatei_suchen(qint64 n);

// ---- The single view ---------------------------------------------------------------

// The single view's window size (twips) for a picture of that size: picture + 230 wide and
// picture + reserve - 900 high, cut to the main window's width - 1700 and height - 1300.
QSize Einzelbild_fenstergroesse(QSize bild, int reserve, QSize haupt);
// A size the window takes on resizing: at least 1000 wide and 2000 high.
QSize Einzelbild_mindestens(QSize groesse);

}  // namespace ZIVIR1

// The report library every report program uses: date texts, record names, Kekule
// generations (dates and names); event sentences; link lines, listings and the HTML export of the
// report table; pictures and rich text; the proband and relationship texts. Each function that
// reads records is given the opening of the family database it reads; the lines print on the
// satellite's print control (Modul::PrintView()).
#pragma once

#include "druckelemente.h"
#include "kontext.h"

#include "base/saetze/verweise.h"

#include <QString>

#include <memory>

namespace print {
class Control;
}

namespace Modul {

// ---- dates and record names ----------------------------------------------------------------------

// Drops every unknown part ("__." or "__-" with its separator): "__.__.1870" -> "1870".
QString datum_luecken_entfernen(QString& text);
// [Ereignisse] Unterstrichdatum of programm.ini (default "1"): the reports leave out the marks of
// unknown date parts.
bool unterstrichdatum();
// Unknown day and month of a date text "dd.mm.yyyy" ("dd.mm.yy": the year gets "19") as "__";
// "" for no date or an unknown year.
QString datum_maskieren(QString& text, const QString& maske);
// A date of the database as "dd-mm-yyyy" with the unknown parts of its mask as "__"; "" when the
// date is unknown.
QString maskiertes_datum(double serial, const QString& maske);
// An event's dates as the event report prints them: qualifier, from-date, " bis " and to-date
// (once when they are equal), two blanks and the kind's name, trimmed; unknown date parts removed
// when luecken is false.
QString datumszeile(double von, const QString& vonMaske, double bis, const QString& bisMaske, const QString& ca,
                    const QString& artname, bool luecken);
// A date typed into a date filter ("dd.mm.yyyy", unknown parts "__"/"____") normalised and
// followed by its day number: the date text in the first 10 characters, padded to 20, then the
// number; an empty entry gives "__.__.____767011".
QString datum_umwandeln(QString& eingabe);
// The day number of a datum_umwandeln result (the text from its 11th character).
qint64 datum_nummer(const QString& ergebnis);

QString referenzname(Datenbankmodul::Offen& offen, qint64 nummer);
// A person as the reports print it: given names and surname, each trimmed, one blank between (or
// "surname, given names"), without call-name markers; a person without names as [Ansicht]
// ohneNamen ("N.N."); "" for a missing person.
QString personenname(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst = false);
// The person's life dates from the birth and death columns: "*12-03-1762 †04-11-1831", an unknown
// day or month as "__" (left out while unterstrichdatum), "~" after a date with a qualifier; a date
// that is none or whose year is unknown is left out.
QString lebensdaten(Datenbankmodul::Offen& offen, qint64 person);
// Name and life dates with one blank between (the name alone when there are no dates).
QString person_mit_lebensdaten(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst = false);
// The same with a person without names as personenname names it, for a printed row of persons.
QString person_benannt(Datenbankmodul::Offen& offen, qint64 person, bool nachname_zuerst = false);
QString stichworttext(Datenbankmodul::Offen& offen, qint64 nummer);
QString ortsname(Datenbankmodul::Offen& offen, qint64 nummer);

int generation_aus_kekule(double kekule);

// ---- event sentences -----------------------------------------------------------------------------

// A participant's own role ("Pate", "Trauzeuge") is the add-in text Rollen + the character code of
// its role letter.
inline constexpr int Rollen = 1800;

// The role of a further participant is named by the add-in text Rollentexte + the character code
// of its role letter, + 1 when the first main person is a woman. A role letter is the character of
// code 1 to 97 (the main program's role text number minus 1800), so the texts are 2601 to 2698, a
// range apart from the other programs' texts.
inline constexpr int Rollentexte = 2600;

// Mode "Namen", "Kurztext" or "Ltext"; place: the place name, returned as "in " + name.
QString ereignissatz_mit_ort(Datenbankmodul::Offen& offen, qint64 ereignis, qint64 person, const QString& modus, QString& ort);
// The same for a long run of sentences on the open database: its look-ups prepared once, the
// call-name markers read once.
class Ereignissatz {
public:
    explicit Ereignissatz(Datenbankmodul::Offen& offen);
    ~Ereignissatz();
    Ereignissatz(const Ereignissatz&) = delete;
    Ereignissatz& operator=(const Ereignissatz&) = delete;
    QString mit_ort(qint64 ereignis, qint64 person, const QString& modus, QString& ort);

private:
    struct Lauf;
    std::unique_ptr<Lauf> d;
};

// An event in one line, as the reports list it below a record: its dates (datumszeile, unknown
// parts removed while unterstrichdatum), two blanks and its sentence ("Kurztext" with "in" and
// the place); the kind's name after the dates only where the sentence says neither the kind's
// words (a kind without them, an event without main person) nor its reason; an event with none
// of these its stored list text without call-name markers. "" for a missing event.
QString ereigniszeile(Datenbankmodul::Offen& offen, qint64 ereignis);

// ---- report lines and HTML export ----------------------------------------------------------------

// The export base name of an HTML export (the export file without its extension); set by the
// report's print run when the export starts.
void setExportbasis(const QString& basis);
// The start of a print run: in an HTML export the export file (without its extension) becomes
// the base and the export file the base, "-" and text `seite` (".html" unless the text has an
// ending); otherwise the base is empty. Returns the base.
QString exportseite_setzen(print::Control& c, int seite);
QString exportbasis();
// Whether a page of an HTML export is there: on disk, or printed by the run going on and handed
// on to be written (exportseite_anmelden). A run of one page per record that begins with
// exportseiten_beginnen reads the folder once: it knows the files there at its start (pages
// beside the base and their pictures) and those it adds, until exportseiten_beenden.
bool exportseite_vorhanden(const QString& seite);
void exportseite_anmelden(const QString& seite);
// Whether a picture file beside the export is there (asked of the disk unless a run knows it).
bool exportdatei_vorhanden(const QString& datei);
void exportseiten_beginnen(const QString& basis);
void exportseiten_beenden();

// Appends a row to the open table of the control; returns its number.
int neue_zeile(print::Control& c);
// The look of print element e (font, flags, colours) on one cell.
void zelle_formatieren(print::Control& c, int row, int col, int e);
void trennzeile_drucken(int p, int q);
// The separator over columns p to q of the control's open table.
void trennzeile_drucken(print::Control& c, int p, int q);
void verweiszeile_drucken(qint64 satz, const QString& schluessel, QString& titel, int tp, const QString& eintrag, int ep,
                          const QString& notiz, int np);
// Entry text and note of a linked record by kind letter.
struct Verweis {
    QString eintrag;
    QString notiz;
};
Verweis verweis_aufloesen(Datenbankmodul::Offen& offen, qint64 satz, const QString& art);
// The typed links of a record: those it holds (Eigene, title text 217) or those pointing at it
// (Verweise, title text 218).
enum class Richtung { Eigene, Verweise };
void quellen_drucken(Datenbankmodul::Offen& offen, Richtung richtung, qint64 satz, const QString& art, int tp, int ep, int np);
void verknuepfungen_drucken(Datenbankmodul::Offen& offen, const QString& tabelle, qint64 satz, const QString& unbenutzt, int tp,
                            int ep, int np);
// The lines of persons, documents, events, families and places (and pictures) whose place, note or
// picture (`was`) is record `nummer`, under one title: text `titel` in element tp, the entry in ep and, with `ablage`, the
// record's filing reference (text 209 and its name) beneath in element np.
struct Verwendungsdruck {
    int titel = 226;
    int tp = 8, ep = 9, np = 0;
    bool ablage = false;
};
void verwendungen_drucken(Datenbankmodul::Offen& offen, Saetze::Verweise::Verwendet was, qint64 nummer,
                          const Verwendungsdruck& v = {});
void html_nachbearbeiten(QString& name);

// ---- pictures and rich text ----------------------------------------------------------------------

// The picture's stored folder and file name joined, each trimmed; "" for a missing picture.
QString bilddatei(Datenbankmodul::Offen& offen, qint64 bild);
void bild_laden(Datenbankmodul::Offen& offen, qint64 bild);
// The pictures folder: [Verzeichnisse] Bilder of programm.ini, by default the program folder's
// "Bilder", resolved on this system.
QString bilderordner();
QString bildpfad_suchen(QString& pfad);
// The root of the current drive, whose folder "Bilder" bildpfad_suchen searches last ("/" unless
// set; tests set a folder of their own).
void setLaufwerkswurzel(const QString& ordner);
void bild_skalieren_extern(int breite, int& hoehe);
QString rtf_skalieren(QString& text, double faktor);

// ---- proband and relationship --------------------------------------------------------------------

void proband_laden(Datenbankmodul::Offen& offen);
qint64 probandnummer();
QString verwandtschaft_bestimmen(Datenbankmodul::Offen& offen, qint64 person);

}  // namespace Modul

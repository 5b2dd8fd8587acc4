// The program settings the settings dialog edits: the keys of programm.ini with their defaults and
// checks, the name markers and list-name widths of the database's Version row, the recompute of
// estimated birth years and the tips reset. Plain functions; the dialog only shows them.
#pragma once

#include "db/db.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace ZIVIR1 {

enum class Einstellungsart {
    Schalter,  // check box: "1" or "0"
    Text,      // stored as typed
    Zahl,      // stored as a number
    Liste,     // list with free text, stored as it stands
    Zeitraum,  // period list: the chosen entry's number, else the loaded value
    Ordner,    // folder field with the folder chooser
    Bild,      // picture file field
    Menues,    // option buttons: the index of the chosen one
    Zaehler,   // count with "-" and "+"
};

struct Einstellung {
    QString feld;  // the control's name, an index in brackets: "Zeitraumvon(0)"
    QString abschnitt;
    QString schluessel;
    QString vorgabe;
    Einstellungsart art;
    int seite;   // page of the dialog
    int rahmen;  // caption number of its frame (0 none)
    int text;    // caption number of the control (0 none)
};

// The dialog's keys of programm.ini in page order. The folder defaults are built from the program
// folder and the stored CD-ROM folder.
std::vector<Einstellung> Einstellungstabelle(const QString& ini);
const Einstellung* Einstellung_suchen(const std::vector<Einstellung>& tabelle, const QString& feld);

// The values by field name, as the controls hold them: check boxes "1"/"0", numbers as number text.
using Einstellungswerte = QMap<QString, QString>;
// seite: the settings of one page of the dialog only (-1 all).
Einstellungswerte Einstellungen_lesen(const QString& ini, int seite = -1);
// Writes every key; ohneNamen trimmed, numbers as numbers.
void Einstellungen_schreiben(const QString& ini, const Einstellungswerte& werte);

// The check when a field is left. The value to show; a message number (0 none); whether the focus
// has to stay in the field. A value that is not a number counts as 0.
struct Feldpruefung {
    QString wert;
    int meldung = 0;
    bool fokus_bleibt = false;
};
// geladen: the value the dialog loaded (it comes back after a refused entry). Fields without a rule
// keep their entry.
Feldpruefung Feld_pruefen(const QString& feld, const QString& eingabe, const QString& geladen);

// Entries of a period list: negative -10 .. -100 ("-10 "), else 10 .. 100 (" 10 "), steps of 5.
QStringList Zeitraumeintraege(bool negativ);
// The entry whose number equals the value; -1 when none does.
int Zeitraum_index(const QStringList& eintraege, double wert);
// Whether a period list holds negative numbers (Zeitraumvon(0) and (1)).
bool Zeitraum_negativ(const QString& feld);

// The generation count held within 1 to 9.
int Generationen_begrenzen(int n);

// The name markers and list-name widths of the Version row.
struct Kennzeichnung {
    QString rufname_vor, rufname_nach, titel_vor, titel_nach, geburtsname_vor, geburtsname_nach;
    int nachname_laenge = 0, vorname_laenge = 0;
    bool operator==(const Kennzeichnung&) const = default;
};
// The first row's markers (trimmed) and widths; empty without a row.
Kennzeichnung Kennzeichnung_lesen(db::Database& kd);
// One character: the first of the text, or a blank when it is empty.
QString Kennzeichen_zeichen(const QString& text);
// Writes all markers and widths when one differs from the stored row; true when it wrote.
bool Kennzeichnung_schreiben(db::Database& kd, const Kennzeichnung& neu);

// New estimated birth years for every person whose birth date lies after today (the persons
// without a known birth date); each stored before the next. The number of persons.
int Geburtsjahre_neu_schaetzen(db::Database& kd, int generationenzeitraum, int lebenserwartung);

// Marks every tip unread and puts the tips window on all topics, every tip, from the first.
void Tipps_zuruecksetzen(const QString& tipdatenbank, const QString& ini);

// The whole write of the dialog (OK): every key, the question 2365 and the recompute when the
// generation span or the life expectancy changed, the Version row with text 8058 and
// [Kennzeichen] Update, [Internet] UpdateURL by the beta flag. kd may be null (no database).
void Einstellungen_sichern(const QString& ini, const Einstellungswerte& werte, const Einstellungswerte& geladen, db::Database* kd,
                           const Kennzeichnung& kennzeichnung);

}  // namespace ZIVIR1

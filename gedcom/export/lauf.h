// The export run: the wizard's choices in, a GEDCOM 5.5 file out. Builds the family table, writes
// the person, source, note, place, address and family records, and the header and trailer.
//
// The run reads the database record by record as it writes (bestand.h) and never writes to it:
// the working marks of the events, places, notes, sources and addresses live in the run, so the
// users' own marks of those records stay as they were. The records are kept in a temporary file
// while they are written, and the file is made at the end in the ANSI code page, or in UTF-8
// ("1 CHAR UTF-8") when the data holds characters that code page lacks.
#pragma once

#include "bestand.h"

#include "db/db.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace Gedcomexport {

// One event kind of the kind list (Ereignis.mdb, table of the current language).
struct Ereignisart {
    int index = 0;
    QString art, gedtag;
};

// The kinds in the order of their Index; the table "Deutsch" when the language has none.
// Throws db::Error when the database cannot be read.
std::vector<Ereignisart> ereignisartenLaden(const QString& ereignisMdb, const QString& sprache);

struct Absender {
    QString name, adresse, telefon, anmerkung;
};

// The wizard's choices with its defaults.
struct Optionen {
    QString zieldatei;  // path of the output file
    std::vector<Ereignisart> ereignisarten;
    std::set<int> ausschlussImmer;      // page 2: kinds never exported
    std::set<int> ausschlussNachDatum;  // page 3: kinds not exported after the date
    std::optional<qint64> datumNach;    // page 3: the exclusion day number, none when invalid
    bool ohneDokumente = true;          // page 2 boxes: ticked = left out of the file
    bool ohneNotizen = true;
    bool ohneOrte = true;
    bool ohneAdressen = true;
    bool nurOrtsnamen = true;  // places written by name, no place records
    Absender absender;
    // The persons to export; none: the persons whose Daten.Markierung is set.
    std::optional<std::vector<qint64>> personen;
    // The maker lines of the header.
    QString herstellerStrasse = QStringLiteral("Postfach 1");
    QString herstellerOrt = QStringLiteral("00000 Kindrel, Deutschland");
    QString herstellerTelefon = QStringLiteral("+49 0 0");
    QDateTime zeitpunkt;                            // header date and time; invalid: now
    std::function<QString(int)> text;               // texts by number; none: the language database
    std::function<bool()> abbrechen;                // asked before every record
    std::function<void(const QString&)> protokoll;  // one more line of the run log
    std::function<void(const QString&)> info;       // the record being written
    std::function<void(int)> prozent;               // progress of the current writer
};

struct Ergebnis {
    enum Status { Fertig, Abgebrochen, Fehler };
    Status status = Fehler;
    QString fehler;
    bool utf8 = false;
    qint64 personen = 0, familien = 0, quellen = 0, notizen = 0, orte = 0, adressen = 0;
    qint64 zeilen = 0, bytes = 0;
};

// Entry of the family table: husband and wife Counter, 0 for none.
struct Familie {
    qint64 mann = 0, frau = 0;
    bool operator==(const Familie&) const = default;
};

// The family table of a set of chosen persons: parent couples of the chosen persons (an unchosen
// or missing parent counts as 0), then the couples of their spouse links with a chosen partner.
// The run adds, after these, a family of one spouse for a chosen person's family events that no
// couple of the table carries.
std::vector<Familie> Familientabelle(const Kreis& k, const std::function<bool()>& abbrechen = {});

// Runs the export: writes o.zieldatei (replacing it). A cancelled run writes no file.
Ergebnis exportieren(db::Database& d, const Optionen& o);

// The summary of the last wizard page: only what the run applies.
QString Zusammenfassung(const Optionen& o, qint64 gewaehlt, const QString& datumtext);

}  // namespace Gedcomexport

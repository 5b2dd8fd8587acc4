// The GEDCOM reader: the file, record by record, into the staging rows (continuation lines
// joined, characters converted by the file's character set), the record and person counts and
// the summary of the file header.
#pragma once

#include "staging.h"
#include "texte.h"
#include "zeichensatz.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace Gedcomimport {

// One line of a record: level, tag, second token, value.
struct Satzzeile {
    QString ebene, tag, zweit, wert;
};

// Splits a line into its four cells.
Satzzeile zeileZerlegen(const QString& zeile);
// The leading number of a text, 0 when it does not begin with one.
double val(QStringView s);

struct Leseoptionen {
    QString importordner;                                // the importer's folder: character-set tables, template
    QString tagdatei;                                    // the tag-text file (header summary)
    std::function<bool()> abbrechen;                     // asked after every line
    std::function<void(int saetze, int zeile)> zaehler;  // after every record
    std::function<void(const QString&)> meldung;         // a message for the user (critical icon)
};

struct Leseergebnis {
    enum Status { Gelesen, KeinGedcom, Abgebrochen, VorlageFehlt, TagdateiFehlt, Lesefehler };
    Status status = Lesefehler;
    std::shared_ptr<Staging> staging = std::make_shared<Staging>();
    int saetze = 0;        // records read
    int personen = 0;      // INDI records
    int zeilennummer = 0;  // last line number counted
    QString zeichensatz;   // value of the CHAR line
    QString tabelle;       // character-set table applied ("" none)
    Kodierung kodierung = Kodierung::Cp1252;
    QString kopfRtf;        // header summary
    QStringList protokoll;  // what the reader found wrong with the file
};

// Reads GEDCOM text into staging rows: from memory or a device (a file is read in pieces).
Leseergebnis gedLesen(const QByteArray& daten, const Leseoptionen& o, const Tagtexte* tags);
Leseergebnis gedLesen(QIODevice& daten, const Leseoptionen& o, const Tagtexte* tags);

// Reads the file into staging rows in memory, once the importer's folder holds its template
// gedtmpvorlage.mdb (VorlageFehlt without it); the header summary from the tag texts, which are
// loaded from o.tagdatei when `tags` is not loaded yet.
Leseergebnis gedoeffnen(const QString& datei, const Leseoptionen& o, Tagtexte& tags);

// The RTF summary of the header record.
QString kopfZusammenfassung(const Staging& s, const Tagtexte& tags);

}  // namespace Gedcomimport

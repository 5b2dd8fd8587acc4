// List templates (*.kin): the file format, the proposed file name, and the order of the event-kind
// list after a reset and after opening a template.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Kinlist {

struct Vorlage {
    QString datenbank;  // full path of the family database
    QString person;     // Counter of the start person as text, "" when none
    QString kopfzeile, titel, bildpfad;
    QString einleitung, schluss;  // rich text
    QString fusszeile, anmerkungen;
    int sortierfolge = 0;
    int nummerierung = 0;
    int ausgabeart = 2;
    int chroniklevel = 0;            // position 0..5
    std::vector<int> ereignisarten;  // checked kinds in list order
};

// Writes the template (code page 1252, CR LF after every value). False when the file cannot be
// written; an existing file then stays as it was.
bool vorlage_schreiben(const QString& datei, const Vorlage& v);

// Reads a template. Values that are missing keep the defaults of Vorlage; anzahl receives how many
// values were read. nullopt when the file cannot be opened.
std::optional<Vorlage> vorlage_lesen(const QString& datei, int* anzahl = nullptr);

// The proposed file name of the save button: the list kind's caption, a blank, the name part
// (surname "," given names, "x" birth year, "+" death year, with ? * . # < > removed), at most
// 250 characters, then ".kin". Without a person (0 or unknown) the name part is empty.
QString vorlage_vorschlag(db::Database& kd, const QString& listenart, qint64 person);

// One entry of the event-kind list of the window.
struct Artposten {
    int index = 0;  // kind number
    QString text;
    bool an = false;
};
// Reset: the entries checked as gewaehlt says (when none is, kinds 1, 2, 4, 5 and 21), then the
// checked kinds first in ascending number and the others by their text, code by code.
void arten_zuruecksetzen(std::vector<Artposten>& liste, const std::function<bool(int)>& gewaehlt);
// Opening a template: every entry unchecked, then the kinds of the template moved to the top in
// their order and checked; kinds the list lacks are skipped.
void arten_aus_vorlage(std::vector<Artposten>& liste, const std::vector<int>& arten);

}  // namespace Kinlist

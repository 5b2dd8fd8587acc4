// Selection templates (*.asl): the database, the title, the introduction (rich text), the chart
// and sex options and the numbers of the chosen persons, one field a line. A double quote in the
// title or the introduction is written doubled, so it survives; files without one read as before.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Altersstatistik {

struct Vorlage {
    QString datenbank, titel, einleitung;
    int grafiktyp = -1;  // list position of the chart kind, -1 none
    int legende = 0;
    int geschlecht[4] = {1, 1, 1, 1};  // the age list's men and women, the chart's men and women
    bool nachGeburt = true;            // the century by the birth (else by the death)
    std::vector<qint64> personen;
};

// False when the file cannot be written (an existing file then stays as it was); "" writes nothing.
bool vorlage_schreiben(const QString& datei, const Vorlage& v);

// Reads a template; nullopt when it cannot be opened. A field that is missing takes the text of the
// last field read (a file that ends early); the person numbers end at the file's end.
std::optional<Vorlage> vorlage_lesen(const QString& datei);

// Whether the file is the default template: its name without the folder equals text 1202,
// ignoring case.
bool ist_standardvorlage(const QString& datei);

// The proposed file name of a template: the title without ? * . # < >, at most 250 characters,
// then ".asl"; "" for an empty title.
QString vorlage_vorschlag(const QString& titel);

}  // namespace Altersstatistik

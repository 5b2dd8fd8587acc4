// Enquiry letters without a window: the template folder, the sender file, the values of the 31
// placeholders and their replacement in a rich-text box, the two information texts about a person,
// the spouse and address lists, and storing the finished letter as a document.
#pragma once

#include "genealogy/ereignistext.h"
#include "genealogy/kern_abfrage.h"
#include "genealogy/verknuepfung.h"

#include "db/db.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace rtf {
class RichTextBox;
}

namespace Anschreiben {

// ---- templates ----

// <program folder>/Anschreiben
QString Vorlagenordner();

struct Vorlage {
    QString name;   // list name
    QString datei;  // full path of its file
};
// The list name of a file name: up to the first ".RTF" (any case), trimmed.
QString Listenname(const QString& dateiname);
// The templates of the folder: every "*.rtf" but the header "1.*" and the footer "2.*", by list
// name without regard to case.
std::vector<Vorlage> Vorlagen_auflisten(const QString& ordner);
// <ordner>/<name>.rtf when that path stays inside the folder; "" for a name that would lead out.
QString Vorlagenpfad(const QString& ordner, const QString& name);

// A typed name for a new template.
struct Neuer_Name {
    enum Ergebnis { Leer, Vorhanden, Frei } ergebnis = Leer;
    QString name;  // cleaned
    QString pfad;
};
Neuer_Name Vorlagenname_pruefen(const QString& ordner, const QString& eingabe);

// ---- sender file ----

// The lines of reg.dat (cp1252), each without its quotes; nullopt when the file does not exist.
std::optional<QStringList> Absender_lesen(const QString& datei);

// ---- composition ----

// The placeholders, number i at index i - 1.
const std::array<QString, 31>& Platzhalter();

struct Briefangaben {
    qint64 person = 0;
    qint64 ehepartner = 0;  // 0: no spouse chosen
    QString empfaenger;     // recipient address, plain text
    QString betreff;
    QString infotext;
    QDate heute;
};
// The 31 values, number i at index i - 1 (the "?????" of empty parent names included). Names and
// places trimmed; a date is the mark, the qualifier, a blank and the date text ("+ ca 1943"),
// without the "__-" of unknown parts while [Ereignisse] Unterstrichdatum is 1, and empty when
// there is no date text; without a sender file the sender values are empty.
std::array<QString, 31> Werte_ermitteln(db::Database& kd, const Briefangaben& a, const std::optional<QStringList>& absender);

// Replaces every placeholder (any case) by its value as plain text in the format found at its
// place; a value is never searched again. A paragraph whose placeholders are all empty goes
// whole; an empty placeholder takes the text joining it to the placeholder before it along
// (", Heirat", " in "), and no double blank is left where a value is missing.
void Platzhalter_ersetzen(rtf::RichTextBox& box, const std::array<QString, 31>& werte);

// ---- information texts ----

// "Lebenslauf:" and the person's events (role "d") in date order, each a sentence with the
// documents and notes cited for it; "" when there is nothing.
QString Lebenslauf_text(db::Database& kd, const ZIVIR1::Ereignisarten& arten, qint64 person);
// "Dokumentenverweise:" and the documents cited for the person; "" when there are none.
QString Dokumentverweise_text(db::Database& kd, qint64 person);

// ---- lists of the wizard ----

// The subject proposed for a person: first names and surname, trimmed; nullopt when the person is missing.
std::optional<QString> Betreff_vorschlag(db::Database& kd, qint64 person);
// The document title: "Anfrage " + template + ": " + subject + " " + the life dates as shown
// ("*um 1850 †12-03-1921"), trimmed; a template whose name begins with "Anfrage" stands without the prefix.
QString Titel_bilden(db::Database& kd, qint64 person, const QString& vorlage, const QString& betreff);
// The person's spouses (Daten_DS, Art "E", either end), each once, with the list name as text.
std::vector<ZIVIR1::Listeneintrag> Ehepartner_laden(db::Database& kd, qint64 person);
// SELECT * FROM Adressen by list name pattern, kind and country, every value bound.
ZIVIR1::Abfrage Adressenfilter_abfrage(QString suchtext, const QString& art, const QString& land);
// The distinct non-empty trimmed values of a column of Adressen, after a blank entry.
QStringList Adressen_werte(db::Database& d, const QString& spalte);

// ---- storing ----

struct Ablage {
    bool dokument = true;       // store the letter as a document
    qint64 dokumentnummer = 0;  // the one stored before in this opening, 0 for a new one
    QString titel, betreff, infotext, brief_rtf;
    bool adresse_kopieren = true;            // copy the chosen address into the family database
    db::Database* adressenquelle = nullptr;  // where the chosen address is (the family database or the bank)
    qint64 adresse = 0;                      // its Counter there, 0 when none is chosen
    qint64 marker = 1;                       // the mark of a new document
    QDateTime jetzt;
};
struct Ablageergebnis {
    qint64 dokument = 0;  // the document written (0: none)
    qint64 adresse = 0;   // the address in the family database (0: none)
};
// Writes the document row, the address copy and the link in one transaction; throws db::Error
// and leaves nothing written when the database refuses a write.
Ablageergebnis Brief_ablegen(db::Database& kd, const Ablage& a);

}  // namespace Anschreiben

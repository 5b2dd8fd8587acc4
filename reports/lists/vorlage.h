// The window-free part of the selection-and-print template: the record list's queries, the print
// list, and the print run over the print list.
#pragma once

#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "db/db.h"

#include <QString>

#include <functional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}
namespace print {
class Control;
}

namespace Listen {

// ---- record list ---------------------------------------------------------------------------------

// A query with its bound values; bind appends a value and returns its placeholder.
using Abfrage = Saetze::Satz::Listenabfrage;

// Every record of the table with its list field, ordered by it.
Abfrage alle(const QString& tabelle, const QString& feld);
// The template's filter: the list field matches the search pattern (* and ? wildcards, quotes
// taken literally), and the change date lies in the range of the two date boxes (a box that holds
// no valid date sets no bound; the to-day counts whole).
Abfrage listenfilter(const QString& tabelle, const QString& feld, const QString& muster, const QString& von, const QString& bis);
// Every record of the table whose list field matches the search pattern; conditions follow, led
// by " AND ", and ordnen closes the query.
Abfrage suche(const QString& tabelle, const QString& feld, const QString& muster);
// Appends the condition that the field matches the search pattern ("1" for "*", which matches
// every text).
using Saetze::Satz::musterbedingung;
// Appends the change-date range to a filter's conditions.
void aenderungsbereich(Abfrage& a, const QString& von, const QString& bis);
// Orders by the list field and closes the query.
using Saetze::Satz::ordnen;

// One row of a record list or print list: its list text and its record number.
struct Eintrag {
    QString text;
    qint64 nummer = 0;
};
// Whether the table holds the record.
bool vorhanden(db::Database& kd, const QString& tabelle, qint64 nummer);
// The rows of a record-list query (columns Counter and the list field).
std::vector<Eintrag> zeilen(db::Database& kd, const Abfrage& a, const QString& feld);

// ---- print list ----------------------------------------------------------------------------------

// Sorted by text in the order of the record list beside it (the database's: letter case ignored,
// umlauts by their letter); record numbers stay 64-bit.
class Druckauswahl {
public:
    // Adds the record unless an entry has its number already; false when it had.
    bool hinzufuegen(const QString& text, qint64 nummer);
    // Adds without the test (select all, after clearing).
    void anhaengen(const QString& text, qint64 nummer);
    void entfernen(int index);
    void leeren() { e_.clear(); }
    int anzahl() const { return int(e_.size()); }
    bool leer() const { return e_.empty(); }
    const std::vector<Eintrag>& eintraege() const { return e_; }
    int position(qint64 nummer) const;

private:
    int einfuegestelle(const QString& text) const;
    std::vector<Eintrag> e_;
};

// ---- print run -----------------------------------------------------------------------------------

// What the run needs around it; the window fills the hooks, tests and the benchmark their own.
struct Lauf {
    print::Control* pv = nullptr;
    Datenbankmodul::Offen* offen = nullptr;  // the opening the run reads
    QString buchstabe;                       // kind letter of per-record HTML files
    std::function<void()> beginn;            // settings loaded, the record list unfiltered
    std::function<bool(qint64)> vorhanden;   // the record still exists
    std::function<void(qint64)> drucken;     // the report's per-record print procedure
    std::function<bool()> einzelnFragen;     // text 35: one HTML file per record? (Yes: true)
    std::function<void(const QString& eintrag, int prozent)> fortschritt;
    std::function<void(int index)> eintrag;  // print-list entry index is the one printing now
    std::function<void()> ereignisse;        // lets pending window events through
    std::function<void()> abbruchMelden;     // text 116
    std::function<void(const QString& fehler)> fehlerMelden;

    bool abbruch = false;  // set by Esc while the run is going on
    bool laeuft = false;   // a run is going on (a second one is refused)
    QStringList dateien;   // the per-record HTML files of the last run
    int seiten = 0;        // pages of the document the run ended with
};

enum class Ergebnis { Fertig, Abgebrochen, Besetzt };

// The run over the print list into the control: pages to preview, one export file, or one HTML
// file per record followed by the same run as preview. Returns Besetzt, printing nothing, when a
// run is going on already (or the run lacks its print control, procedure or opening).
Ergebnis auswahldrucken(Lauf& l, const std::vector<Eintrag>& liste);

// The file of one record in a per-record HTML run: base, "-", kind letter, number, ".html".
QString einzeldatei(const QString& basis, const QString& buchstabe, qint64 nummer);

}  // namespace Listen

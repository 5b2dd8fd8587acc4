// What a list report plugs into the selection-and-print template: its texts, table, list field,
// preselection key, settings file, print elements and dialog page, and its per-record print
// procedure.
#pragma once

#include "reportframe/einstellungen.h"
#include "vorlage.h"

#include "reportframe/initseite.h"

#include <QString>

#include <functional>

namespace Datenbankmodul {
struct Offen;
}

namespace Listen {

struct Bericht {
    int titel = 0;                          // window caption
    int hilfe = 0;                          // help file: program folder followed by this text
    QString tabelle, feld;                  // report table and its list field
    QString vorauswahl;                     // key of [ADD-IN] in programm.ini naming the record to preselect
    QString inidatei;                       // settings file in the program's own folder
    QString positionsdatei;                 // file of the window's place in that folder; "": inidatei
    int leerText = 0, leerTitel = 0;        // empty print list: prompt and title (also of help and abort)
    int abbruchTitel = 0;                   // title of the abort message; 0: leerTitel
    int drucklisteTip = 0;                  // tool tip of the print list
    int listeTip = 0;                       // tool tip of the record list (0 none)
    int frageTitel = 200;                   // title of the question for one HTML file per record
    bool datumsfilter = true;               // the window has the date boxes of the change-date filter
    QString buchstabe;                      // kind letter of per-record HTML files
    bool kurzhilfe = false;                 // the file menu has the short-help item
    bool positionSpeichern = false;         // closing writes the window's place to [Fenster]
    bool vorauswahlBeiAktivierung = false;  // the preselection at every activation, not at load
    bool kdSchliesst = false;               // the status bar's "KD" closes the window (so its place is saved)
    // A run hides the record list and selects each print-list entry as it prints; afterwards the
    // first entry is selected and the search box's filter applies to the list again.
    bool nachDruckFiltern = false;
    int datumbeschriftung = 21502;  // label of the date boxes
    Modul::Berichtsangabe einstellungen = Modul::listenangabe();
    Modul::Initseite seite;
    // The per-record print procedure, on the opening of the report's window.
    std::function<void(Datenbankmodul::Offen& offen, qint64 nummer)> drucken;
    // The record list's query from the search pattern and the date boxes; empty: listenfilter.
    std::function<Abfrage(const QString& muster, const QString& von, const QString& bis)> filter;
};

// The step shown while one record prints (text and per cent); the reports' print procedures call
// it, the window shows it.
void schritt(int text, int prozent);
void setSchrittanzeige(std::function<void(const QString& text, int prozent)> anzeige);

}  // namespace Listen

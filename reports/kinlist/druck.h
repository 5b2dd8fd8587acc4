// The print run of the ancestor and descendant list: the title block, the numbering, one section
// heading per group and one person block per numbered person with its events, the closing text,
// into the document of a print control; the HTML and RTF exports write some cells differently.
#pragma once

#include "einstellungen.h"
#include "nummerierung.h"

#include "db/db.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace print {
class Control;
}

namespace Kinlist {

// One event kind of the current language with what the list uses of it.
struct Ereignisart {
    int index = 0;
    QString art, text_vor, text_nach, txtzeichen, ereignisgrund;
    QImage icon;
};
using Artentabelle = QHash<int, Ereignisart>;
// The kinds of table <sprache> of Ereignis.mdb, in Index order; icons from Icon (farbig) or
// Icon_Druck. A missing table gives an empty list.
std::vector<Ereignisart> arten_laden(db::Database& ereignisdb, const QString& sprache, bool farbig);

// What the run reads from the list window.
struct Auftrag {
    bool vorfahren = false;
    qint64 start = 0;        // the start person
    int markiert = 0;        // persons marked (the lower list's count)
    QString personenselect;  // the selection caption
    QString listentitel, kopfzeile, fusszeile;
    QString einleitung, schluss;  // rich or plain text
    QString bildpfad;             // title picture
    QString sortiertext, nummerierungtext;
    int nummerierung = 0;            // numbering code
    int ausgabeart = 2;              // -1 no events, 0..15
    int chroniklevel = 1;            // 1..6
    std::vector<int> ereignisarten;  // chosen kinds in list order
};

enum class Ergebnis { KeinePersonen, Fertig, Abgebrochen };

// The state of one run and what it needs around it.
struct Lauf {
    db::Database* kd = nullptr;
    print::Control* pv = nullptr;
    QString iniDatei;     // kinlist.ini
    QString programmIni;  // programm.ini ([Ereignisse] Unterstrichdatum)
    Artentabelle arten;
    QHash<QString, QImage> symbole;         // "Mann", "Frau"; plain squares when missing
    std::pair<QString, QString> rufmarker;  // the database's call-name markers, read at the run's start

    // Called after every person block; may set abbruch (Esc).
    std::function<void()> ereignisse;
    bool abbruch = false;
    // Task bar (0..100) and caption text number; person caption and bar.
    std::function<void(int balken, int text)> aufgabe;
    std::function<void(const QString& name, int balken)> person;
    // Messages by text number (893 no persons, 116 cancelled).
    std::function<void(int text)> melden;

    // Filled by the run (the print elements go into the frame's table).
    Ausdruck ausdruck;
    Nummerntabelle tabelle;
    QString exportbasis;             // during an HTML export: the export file without its extension
    QHash<QString, int> ersteZeile;  // record -> first row of the numbering table
    QSet<QString> exportiert;        // picture files written in this export
    QString fehler;                  // export write failure
};

// The whole run. Runs once more as preview after an HTML export.
Ergebnis auswahldrucken(Lauf& l, const Auftrag& a);
// The block of numbering-table row h.
void persondrucken(Lauf& l, const Auftrag& a, int h);

// The export page of the whole list: base, "-", text 853, ".html" unless the text has an ending.
QString listenseite(const QString& basis);
// Font sizes of a rich text multiplied by the factor.
QString rtf_skalieren(const QString& rtf, double faktor);

}  // namespace Kinlist

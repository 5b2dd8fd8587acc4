// The save of a person from the values of the data sheet's fields: the person row, its name words
// with the name dictionary, its own birth and death events and the derived values, in one
// transaction; then the life-history check and the online lookup.
#pragma once

#include "genealogy/listenname.h"

#include "genealogy/geschlecht.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

// The fields of the data sheet as the save reads them.
struct Personeingabe {
    qint64 person = 0;
    QString memo_rtf;
    bool memo_leer = true;  // the memo's plain text is blank
    QString namen_rtf;
    QString onlinememo;
    qint64 notiz = 0, ort = 0, bild = 0;
    bool maennlich = true;   // option 0 of the sex
    bool unbekannt = false;  // neither option: the sex stays unknown
    QString ahnennummer;
    QString geburt_box = QStringLiteral("__-__-____"), tod_box = QStringLiteral("__-__-____");
    QString ca1, ca2;
    bool lebt = true;
    bool tod_vor_geburt = false;                 // asked and wanted: the life-history check leaves it out
    qint64 geburtsort = 0, todesort = 0;         // the place boxes' Counter
    QString geburtsort_text, todesort_text;      // and their texts
    Namenwoerter woerter = Namenwoerter_leer();  // the names box re-read
};

// The values of the fields the data sheet's changed state compares, each named by its member
// ("Personeingabe.ort"):
// all but the name words and the memo's blankness (both follow from what is compared).
std::vector<std::pair<QString, db::Value>> Vergleichswerte(const Personeingabe& e);

// The online person database; the composition root installs the online client's query.
class Onlineabfrage {
public:
    virtual ~Onlineabfrage() = default;
    // Whether the open database is the user's own.
    virtual bool eigene_Datenbank() = 0;
    // 0 user not registered, 1 nothing found, 2 hits.
    virtual int Person_abfragen(qint64 person, int genauigkeit, bool test) = 0;
};
// The query Speicheroptionen_laden hands on (nullptr: none, no online look-up).
void Onlineabfrage_einsetzen(Onlineabfrage* abfrage);

struct Speicheroptionen {
    Namensmarken marken;
    QString ohneNamen = QStringLiteral("N.N.");
    qint64 neue_markieren = 1;            // [Ansicht] NeueMarkieren
    QString artname_geburt, artname_tod;  // names of the kinds 1 and 5
    bool online_abfragen = false;         // [Internet] autom_DB_Abfrage = 1
    int genauigkeit = 0;                  // [DB_Internet] Abfragegenauigkeit
    Onlineabfrage* online = nullptr;
    // Called between the writes with the step's name; a test throws from it.
    std::function<void(const char*)> pruefpunkt;
};
// The options from programm.ini, the Version row of kd and the event kinds of the opening, named in
// the language of the program state.
Speicheroptionen Speicheroptionen_laden(db::Database& kd, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

enum class Speicherstand { Gespeichert, Nicht_gefunden, Datum_unlesbar };

struct Speicherbericht {
    Speicherstand stand = Speicherstand::Gespeichert;
    int datumsbox = -1;  // the box that could not be read (0 birth, 1 death)
    QString listname;    // the stored list name
    int plausgeburt = 0;
    QString lebenslauf_meldung;  // the life-history check's message, "" for none
    bool online_fragen = false;  // hits online and not yet asked: ask text 9734
};

// Writes the person. An own birth or death event whose date box was cleared (and whose place box is
// empty) goes when nothing else is left of it (Saetze::Ereignisse::ohne_inhalt). A date box that cannot be read (Datumsbox_lesen)
// writes nothing (Datum_unlesbar, text 1614); a person that is not there writes nothing (Nicht_gefunden). A failure rolls
// everything back and is thrown (db::Error).
Speicherbericht Person_speichern(db::Database& kd, const Personeingabe& e, const Speicheroptionen& o);

// One name word of the person: found in the name dictionary or added to it (lowest free number),
// its Vorkommen completed by the word's kind letters and its phonetic code set, then linked to the
// person at its place. Without vorkommen_setzen a word found in the dictionary keeps its row as it
// is (a word the user did not class).
void Namenwort_schreiben(db::Database& kd, qint64 person, const Namenwort& wort, bool vorkommen_setzen = true);

// After question 9734 was answered Yes: the person is not asked about again.
void Onlineabfrage_merken(db::Database& kd, qint64 person);

}  // namespace ZIVIR1

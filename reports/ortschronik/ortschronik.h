// The place chronicle: its settings file, the checks of the place tree, the order of the kind
// list, the templates (*.ocr with a companion file) and the print run.
#pragma once

#include "reportframe/einstellungen.h"

#include "base/saetze/ereignisse.h"
#include "base/treemodul.h"
#include "db/db.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace print {
class Control;
}

namespace Ortschronik {

// Print elements, switches, picture switches and factors.
enum Element { Kopf = 0, Fuss = 1, Titel = 2, Ortsname1 = 3, Ueberort = 7, Ereignisdatum = 8, Ereignistext = 10 };
enum Schalter { EineZeile = 8, MitArt = 9, Text = 10 };
enum Bildschalter { Ortsbild = 0, Ereignisbild = 1, Ereignisicon = 2 };
// Factor 0 (place text) and 1 (event text) are the table's text factors; the indentation factor
// (twips of one indentation column) is its text margin.
inline constexpr int Tiefste = 4;

// Rizodoruzov.ini (beside the program, with its description) as the frame reads and writes it.
Modul::Berichtsangabe angabe();

// ---- the place tree --------------------------------------------------------------------------------

// Every node below the node takes its check state; nodes outside its subtree stay.
void teilbaum_setzen(Treemodul::Baum& b, int knoten);
// The preselected node: the place's node, else the first root (nummer then becomes its place);
// -1 for an empty tree. It is checked with its subtree.
int vorauswahl(Treemodul::Baum& b, qint64& nummer);
// The checked nodes in display order (depth first, children in order).
std::vector<int> gepruefte(const Treemodul::Baum& b);
// 1 plus the checked ancestors; deeper levels print at the deepest (Tiefste).
int ebene(const Treemodul::Baum& b, int knoten);

// ---- the kind list ---------------------------------------------------------------------------------

struct Artposten {
    int index = 0;
    QString text;
    bool an = false;
};
// The selected entries first, then the others, each by upper-cased text compared code by code
// (Ä after Z), equal texts in their order; entries with an empty text are dropped.
void arten_sortieren(std::vector<Artposten>& liste);

// ---- templates -------------------------------------------------------------------------------------

struct Vorlage {
    QString datenbank;
    std::vector<qint64> orte;                 // the checked places
    int level = 0;                            // 0..5
    std::vector<std::pair<int, bool>> arten;  // kind number and selected, in list order
    QString titel, kopfzeile, fusszeile;
    bool alleOrte = true;
    QString einleitung, schluss, anmerkungen;
};
// The companion file: the template's name up to its last ".", then "ocr_text".
QString begleitdatei(const QString& vorlage);
// False without the ending ".ocr" (nothing written) or when a file cannot be written. An
// existing template is replaced whole.
bool vorlage_speichern(const QString& datei, const Vorlage& v);
// The stored values, with the defaults for missing keys: of the kinds `arten` whether each is
// selected, of the places `orte` those checked.
Vorlage vorlage_laden(const QString& datei, const std::vector<int>& arten, const std::vector<qint64>& orte);

// ---- printing --------------------------------------------------------------------------------------

// The seven column widths for a printable width and an indentation factor.
std::vector<int> spaltenbreiten(int breite, int einzug);
// The start and end of an event's date as "dd.mm.yyyy" whatever the locale: unknown day or
// month as "__" and then dropped with its separator, an unknown year or no date empty;
// "start bis end" when both differ.
QString datumstext(const Saetze::Ereignisse::Chronikfelder& f);

struct Auftrag {
    QString titel, kopfzeile, fusszeile, einleitung, schluss;
    struct Ort {
        qint64 nummer = 0;
        int ebene = 1;
    };
    std::vector<Ort> orte;   // the checked places in tree order with their levels
    std::vector<int> arten;  // the selected kinds
    int level = 1;           // 1..6
    bool alleOrte = true;
};

struct Lauf {
    Datenbankmodul::Offen* offen = nullptr;  // the opening the run reads
    print::Control* pv = nullptr;
    // Called after every place; the window lets events through there, so Esc may set abbruch.
    std::function<void()> ereignisse;
    bool abbruch = false;
    std::function<void(int prozent, int text, const QString& ort)> fortschritt;
    std::function<void(const QString& text)> melden;
};

enum class Ergebnis { Leer, Fertig, Abgebrochen };
// The settings must have been read into the frame's table before.
Ergebnis drucken(Lauf& l, const Auftrag& a);
// One place at its level; true when it was printed (not removed as empty). Its dated events as
// datiert_an_orten gives them, or read here when missing.
bool ortdrucken(Lauf& l, const Auftrag& a, int ebene, qint64 nummer, const std::vector<qint64>* ereignisse = nullptr);

}  // namespace Ortschronik

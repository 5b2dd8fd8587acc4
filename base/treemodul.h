// Catalogue trees: the parent hierarchy of a record table (places, names, notes, documents,
// keywords) as a plain tree without a window toolkit, its fill from the table, the moves that
// write the parent column, and the tree text file. A view adapter mirrors the tree on screen.
#pragma once

#include "db/db.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace Treemodul {

// Images of a node (index into the tree's image list).
enum Bild : int { Bild_keins = 0, Bild_zu = 1, Bild_offen = 2, Bild_blatt = 3 };

// A fill stops adding at this many nodes.
inline constexpr int Hoechstknoten = 32767;

struct Knoten {
    QString key;  // " 17S": the record number with one leading blank and "S"
    QString text;
    int image = Bild_blatt;
    int selectedImage = Bild_blatt;
    qint32 foreColor = 0;
    qint32 backColor = 16777215;
    bool bold = false;
    QString tag;
    bool checked = false;
    bool expanded = false;
    bool sorted = false;
    int eltern = -1;          // -1 = top level
    std::vector<int> kinder;  // in order
    bool lebt = true;         // false once removed
};

// The key of a record and the record number of a key (leading blanks skipped; 0 when the key
// does not begin with a number).
QString Schluessel(qint64 satz);
qint64 Satznummer(const QString& key);

class Baum {
public:
    // Adds a node as the last child of eltern (-1: top level); returns its id.
    int hinzufuegen(int eltern, const QString& key, const QString& text, int image = Bild_blatt);
    void leeren();
    // Live nodes.
    int anzahl() const { return m_anzahl; }
    bool leer() const { return m_anzahl == 0; }
    // Ids run in the order the nodes were added; removed ones stay as dead slots.
    int umfang() const { return int(m_knoten.size()); }
    bool gueltig(int id) const { return id >= 0 && id < umfang() && m_knoten[size_t(id)].lebt; }
    const Knoten& knoten(int id) const { return m_knoten[size_t(id)]; }
    Knoten& knoten(int id) { return m_knoten[size_t(id)]; }
    // The node of a key, -1 when none.
    int suchen(const QString& key) const;
    const std::vector<int>& wurzeln() const { return m_wurzeln; }
    // Depth: 0 for a top-level node.
    int tiefe(int id) const;
    // Whether id lies within the subtree of oben (oben itself included).
    bool im_teilbaum(int id, int oben) const;
    // Removes the node with its subtree.
    void entfernen(int id);
    // Makes id the last child of eltern (-1: top level); false for a cycle (eltern within id's
    // subtree), the tree then unchanged.
    bool umhaengen(int id, int eltern);

    // The highlighted node (the drop target), -1 = none.
    int hervorgehoben = -1;

private:
    std::vector<Knoten> m_knoten;
    std::vector<int> m_wurzeln;
    QHash<QString, int> m_schluessel;
    int m_anzahl = 0;
};

// The table behind a catalogue tree.
struct Katalogtabelle {
    QString tabelle;       // "Ort"
    QString textspalte;    // "Name"
    QString elternspalte;  // "OberOrt"
};

// The table of a window ("Orteform", "Namenform", "Notizenform", "Dokumentenform",
// "Stichwortform", and the place chronicle's chooser "Auswahl"), or of a table name ("Ort",
// "Namen", "Referenz", "Dokument", "Stichwort"); nullptr for anything else.
const Katalogtabelle* Katalogtabelle_fuer(const QString& name);

// Fills the tree (emptied first) with the table: the records with parent 0 at the top, ordered
// by text, each record's children below it in the same order, breadth first, up to Hoechstknoten
// nodes. The table is read once. Records whose parent does not exist or that lie on a cycle of
// parents get no node. fortschritt gets percentages while the levels below the top are added
// (satzzahl only scales them). Throws db::Error when the table cannot be read.
void katalogbaum_fuellen(Baum& baum, db::Database& kd, const Katalogtabelle& t, int satzzahl = 0,
                         const std::function<void(int prozent)>& fortschritt = {});

// Writes the parent column of record satz (nothing when it does not exist) through the record
// layer: announced after the commit, in a shipped reference bank (referenzbank) silently.
void oberbegriff_setzen(db::Database& kd, const Katalogtabelle& t, qint64 satz, qint64 eltern, bool referenzbank = false);

enum class Verschiebung {
    Nichts,      // no node, no highlight, or dropped on itself
    Nach_oben,   // the shown record became a top-level record
    Verschoben,  // the node went under the highlighted node
    Zyklus,      // refused: the target lies within the node's subtree; highlight removed
};

// Moves a node: taste 2 is a right click, 0 a drop; knoten the clicked or dragged node; gezeigt
// the window's shown record. The target is the highlighted node. Writes the parent column (in a
// shipped reference bank with referenzbank).
Verschiebung knoten_verschieben(Baum& baum, db::Database& kd, const Katalogtabelle& t, int taste, int knoten, qint64 gezeigt,
                                bool referenzbank = false);

// Asks before a right click on the node moves it: text 1625 (to the top level) when the node is
// the highlighted one, else text 1626 (under the highlighted node), the nodes' texts in the
// question. True when the user agrees, and when the click would move nothing.
bool Rechtsklick_bestaetigen(const Baum& baum, int knoten, const QString& titel);

// One line of the tree text file (without CR LF) and the whole file in code page 1252 with CR LF.
QString knotenzeile_bilden(int ebene, const Knoten& k);
// Throws db::Error (ErrReadOnly) when the file cannot be created.
void baum_speichern(const Baum& baum, const QString& pfad);

struct Ladeergebnis {
    bool gefunden = false;  // false: no file, the tree was left as it was
    int zeilen = 0;         // nodes added
    int uebersprungen = 0;  // malformed lines skipped
};
// Replaces the tree's nodes with the file's; lines that do not fit the format (first line
// indented, a depth jump above one, fewer than twelve fields, bad numbers or flags) are skipped.
Ladeergebnis baum_laden(Baum& baum, const QString& pfad);

}  // namespace Treemodul

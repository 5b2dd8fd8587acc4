// The plausibility checks without a window: the keys of the check and result trees, the check tree
// from the language texts, the result tree with its detail texts and its file, the hidden-findings
// file, and the reporting of a finding that every check goes through.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ini {
class IniFile;
}

namespace Pruefung {

// The number with one leading blank (" 7701").
QString Nummerntext(qint64 n);
// The list name with every run of blanks made one blank, trimmed ("Arnold  William  *1850" ->
// "Arnold William *1850").
QString Kompaktname(const QString& listname);
// A person as the results name it: the list name (Kompaktname), or, where its name block (50
// characters) lost part of a name to its widths, the surname, the given names and the list name's
// dates part (from its 51st character), each run of blanks one blank.
QString Personenname(const QString& listname, const QString& vnamen, const QString& nnamen);

// " 7700Titel", " 7701Pruefen".
QString Titelschluessel(int basis);
QString Pruefschluessel(int nummer);
// Check key, a blank, the number text of the record, its kind letter, a blank.
QString Fundschluessel(const QString& pruefschluessel, qint64 satz, QChar art);
// The record number and kind letter a key holds; title and check keys give number 0.
struct Fundziel {
    qint64 satz = 0;
    QString art;
};
Fundziel Fundschluessel_lesen(const QString& schluessel);

// The hidden-findings file: in the database's folder, named after the database file with its
// extension (or, without one, after the whole name) followed by ".INI".
QString Ignorierdatei(const QString& ordner, const QString& datei);

// ---- check tree ----

struct Pruefknoten {
    QString schluessel;
    QString text;
    int eltern = -1;  // index of the group title, -1 for a title
    int bild = 3;     // 4 title, 3 check
    bool angekreuzt = false;
};
// Texts 7700 to 7899 by the "-----" and "???" rules; text(n) gives language text n.
std::vector<Pruefknoten> Pruefbaum_bauen(const std::function<QString(int)>& text);
// Ticking a node: a node with children passes its state to them; ticking a check also ticks its
// group title.
void Pruefbaum_ankreuzen(std::vector<Pruefknoten>& baum, int index, bool an);

// ---- result tree ----

struct Ergebnisknoten {
    QString schluessel;
    QString text;
    int eltern = -1;  // index of the parent node, -1 for a root
    int bild = 0;     // 0 none, 3 leaf, 4 plus, 5 minus
    bool offen = false;
};
// Nodes in the order they were added; the position of a node is its index + 1.
struct Ergebnisbaum {
    std::vector<Ergebnisknoten> knoten;
    int finden(const QString& schluessel) const;  // -1 when none
    int kinder(int index) const;                  // number of children
    void leeren() { knoten.clear(); }
};

// The detail texts by node position (entry 0 unused), kept for the whole run of the program.
std::vector<QString>& Fehlerdetail();
// The detail text of the node at that position, "" when it has none.
QString Fehlerdetail_holen(int position);

// ergebnis.dat: the result tree in the tree text file of the tree module (key, text, image,
// expanded; the depth gives the parent). False when the file cannot be written.
bool Ergebnis_speichern(const QString& datei, const Ergebnisbaum& baum);
// False (and an empty tree) when there is no file; lines that do not fit the format are skipped.
bool Ergebnis_laden(const QString& datei, Ergebnisbaum& baum);
QString Ergebnisdatei();  // <program folder>/ergebnis.dat

// The window a finding opens: name and page by its letter; nullopt for none.
struct Sprungziel {
    QString fenster;
    int seite = 0;
    qint64 satz = 0;
};
std::optional<Sprungziel> Sprungziel_fuer(const QString& schluessel);

// ---- reporting ----

// What a run and its checks report to. The progress and event members do nothing here; a window
// overrides them.
class Bericht {
public:
    // ignorierdatei: the hidden-findings file; alle: hidden findings are reported too.
    Bericht(Ergebnisbaum& baum, std::vector<Pruefknoten> pruefbaum, const QString& ignorierdatei, bool alle);
    virtual ~Bericht();

    virtual void bereich(qint64 hoechstwert) {}
    virtual void fortschritt(qint64 wert) {}
    virtual void ereignisse_verarbeiten() {}
    // The run reaches the node of the check tree at that index.
    virtual void knoten_bearbeiten(int index) {}

    // Set by the run before a check; the check copies the check key when it starts.
    QString anstehender_titel;
    QString anstehende_pruefung;
    QString letzter_titel;
    QString aktuelle_pruefung;
    QString aktueller_fund;
    // The start person whose ancestor numbers the database keeps (0: none).
    qint64 proband = 0;

    // Starts a check: the current check key := the pending one.
    void beginnen() { aktuelle_pruefung = anstehende_pruefung; }
    // Whether the entry of the finding in the hidden-findings file hides it.
    bool verborgen(const QString& fundschluessel) const;
    // Adds the pending title and check nodes, each once.
    void Ausgabe_fehlertitel();
    // A record that fails the current check: key, hidden test, title nodes, finding node, detail
    // text. True when a node was added.
    bool melden(QChar art, qint64 satz, const QString& text, int bild, const QString& detail);

    Ergebnisbaum& baum() { return m_baum; }
    const std::vector<Pruefknoten>& pruefbaum() const { return m_pruefbaum; }

private:
    QString pruefbaumtext(const QString& schluessel) const;
    Ergebnisbaum& m_baum;
    std::vector<Pruefknoten> m_pruefbaum;
    std::unique_ptr<ini::IniFile> m_ignoriert;
    bool m_alle = false;
    int m_pruefknoten = -1;  // index of the check node last reported under
};

// The checks by number: member name and function.
using Pruefungsfunktion = void (*)(db::Database&, Bericht&);
struct Pruefungseintrag {
    int nummer;
    const char* name;
    Pruefungsfunktion funktion;
};
const std::vector<Pruefungseintrag>& Pruefungstabelle();
const Pruefungseintrag* Pruefung_suchen(const QString& schluessel);  // by check key, blanks ignored

// The run over the ticked nodes of the check tree in their order: a ticked title becomes the
// pending title, a ticked check of the table runs. The result tree and the detail texts are
// cleared first. Returns the number of checks run.
int Pruefungen_ausfuehren(db::Database& db, Bericht& bericht);

// Whether the hidden-findings file marks the node (section = parent's key, entry = node's key).
bool Fund_verborgen(const QString& ignorierdatei, const QString& abschnitt, const QString& schluessel);
void Fund_verbergen(const QString& ignorierdatei, const QString& abschnitt, const QString& schluessel, bool an);

}  // namespace Pruefung

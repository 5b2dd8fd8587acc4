// The box dialogs of the charts and galleries (person, text and picture boxes): one dialog family
// over a private copy of the group in a preview chart of its own, and the rules they compute.
#pragma once

#include "chartdialoge.h"
#include "gruppen.h"
#include "tafeldialog.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QTabBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace db {
class Database;
}

namespace Flowchart {

// ---- rules ----

enum class Tafelart { Person, Text, Bild };

// What sets the three dialogs apart (element indexes: 0 master, 1 person, 2 picture, 3 text member).
struct Tafelartdaten {
    const char* dialog;           // registered name, help page name without ".htm"
    int titel;                    // caption text
    const char* gruppe;           // the master's group tag
    const char* endung;           // settings section suffix of the confirmation and the styles
    const char* seitenspeicher;   // section of the page memory
    std::vector<int> seiten;      // caption texts of the pages
    std::vector<int> elemente;    // element indexes with shape, colours, gradient, transparency
    int mitglied;                 // element recorded at activation and whose page a click selects
    const char* mitgliedkennung;  // new group: member tag string
    const char* bildkennung;      // new group: picture tag string
    bool schatten_bild;           // shadow sliders of the picture member
    bool schrift;                 // font and vertical alignment (of element `schriftelement`)
    int schriftelement;
    bool inhalt;  // content code, picture mode
};
const Tafelartdaten& tafelartdaten(Tafelart art);

// The texts von, von + 1, ... bis up to the first missing one (a text beginning "???").
QStringList textliste(int von, int bis, const std::function<QString(int)>& text);

// The box-content code: the layout number in decimal, then "D", "O", "H", "E", "#" for the ticked
// check boxes, always in that order.
QString textumfang_code(int layout, const std::array<bool, 5>& haken);

// The picture member's and the person member's rectangles inside the master (percent): the
// master's "|%BL"... and the person's "|%L+"..., or the person on the left 75 % and the picture on
// the right 25 % when the master holds no picture rectangle (left + right or top + bottom not above 0).
struct Mitgliedplaetze {
    Platz person;
    Platz bild;
};
Mitgliedplaetze mitgliedplaetze(const QString& masterkennung, const QString& personkennung);

// A chosen background file: the file when it exists, else the same name with ".wmf", else "".
// `versucht` gets the path tried last.
QString hintergrund_suchen(const QString& pfad, QString* versucht = nullptr);
// Where the background chooser starts: the master's "|%G" (placeholder resolved) or the program
// folder's bmp/baum/*.wmf, without its extension.
QString hintergrund_start(const QString& masterkennung, const QString& programmordner);

// The picture-question after the background changed is asked unless the members that show
// through are transparent (person: person and picture member; text: the text member; picture:
// the picture member). `transparent` by element index.
bool transparenzfrage_noetig(Tafelart art, const std::array<bool, 4>& transparent);

// The data sheet and the free-tree wizard store the standard style only.
bool standard_gesperrt(const QString& fenster);

// OK of a box dialog: stores the preview group's style ("TMP" and, with standart, "STANDART";
// for locked callers the standard only), restyles the caller's groups of that kind (the selected
// ones with "TMP", every one with "STANDART" for locked callers) and writes the confirmation.
void tafelstil_uebernehmen(db::Database* db, Tafelart art, const fc::Group* vorschau, Aufrufer& fenster, bool standart);
// The confirmation key of the caller's section ("1" OK, "0" Cancel).
void tafelbestaetigung_schreiben(Tafelart art, const Aufrufer& fenster, bool ok);

// ---- the dialog ----

class FC_Tafelform : public QDialog, public Tafeldialog {
    Q_OBJECT
public:
    FC_Tafelform(Tafelart art, Aufrufer* fenster, QWidget* parent = nullptr);
    ~FC_Tafelform() override;

    Tafelart art() const { return art_; }
    fc::Chart* vorschau() const { return vorschau_; }
    fc::Group* gruppe() const { return gruppe_; }
    fc::Box* element(int i) const { return box_[i]; }

    void bx_ermitteln();
    void transparent_vorschau(int i);
    void textumfang_ermitteln();
    void bild_anzeigen();
    // The background picture: i 0 choose (file chooser), 1 remove.
    void hintergrundgrafik(int i);
    void farbe_waehlen(int element, int feld);
    void schrift_einstellen();
    void ok();
    void abbrechen();

    // Tafeldialog
    fc::Chart* FC() override { return vorschau_; }
    void Meldung(const QString& text) override;
    void transparent(int element, bool an) override;
    void Tafelform(int element, int eintrag) override;
    void Farbe(int element, int feld, const QColor& farbe) override;
    void Farbverlauf(int element, int eintrag) override;
    void Schatten(int element, int achse, int wert) override;
    QStringList Ausrichtungsdaten() override;
    void Hintergrundbildausrichtung(int eintrag) override;
    bool hat_Bildanzeigen() override { return art_ == Tafelart::Person; }
    void Bildanzeigen(bool an) override;
    void Tabulator(int seite) override;
    void Schriftausrichtung(int element, int eintrag) override;
    void Schrift(const QFont& schrift) override;
    void Textumfang_Namen(int eintrag) override;
    void Textumfang(int k, bool an) override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The calling window's family database (null without one) and the title of its messages.
    db::Database* datenbank() const;
    QString meldungstitel() const;
    // the controls, found by their object names ("Tabulator", "transparent(0)", "Farbe0(1)",
    // "Schatten2(0)", "Schriftausrichtung3(2)", "Textumfang(1)", "Standart", "cmdOK", ...)
    QTabWidget* Tabulatorseiten = nullptr;
    QTabBar* Bildanzeigentab = nullptr;
    fc::ChartView* Ansicht = nullptr;
    std::array<QCheckBox*, 4> transparentbox{};
    std::array<QComboBox*, 4> Tafelformliste{};
    std::array<QComboBox*, 4> Farbverlaufliste{};
    std::array<std::array<QToolButton*, 3>, 4> Farbknopf{};
    std::array<std::array<QSlider*, 2>, 4> Schattenregler{};
    std::array<QToolButton*, 4> ResetSchatten{};
    std::array<QLabel*, 4> Schattenwurflabel{};
    std::array<QToolButton*, 2> Hintergrundgrafikknopf{};
    QComboBox* Hintergrundbildausrichtungliste = nullptr;
    QPushButton* Fonteinstellen = nullptr;
    std::array<std::array<QRadioButton*, 3>, 4> Schriftausrichtungknopf{};
    QComboBox* Textumfang_Namenliste = nullptr;
    std::array<QCheckBox*, 5> Textumfangbox{};
    QCheckBox* Bildanzeigenbox = nullptr;
    QCheckBox* Standart = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The parts of the window: the preview, the pages, the buttons, the preview's column and the signals.
    void vorschau_bauen();
    void seiten_bauen();
    void knoepfe_bauen();
    QVBoxLayout* vorschauspalte_bauen();
    void verbinden();
    QWidget* elementseite(int i);
    QWidget* inhaltseite();
    void aktivieren();
    bool handelt() const { return aktiv_; }
    void farbknopf_zeigen(int element, int feld);
    void box_geaendert(fc::Box* b);
    void box_geklickt(fc::Box* b);
    int seite_von(int element) const;

    Tafelart art_;
    const Tafelartdaten& daten_;
    Aufrufer* fenster_;
    fc::Chart* vorschau_;
    fc::Group* gruppe_ = nullptr;
    std::array<fc::Box*, 4> box_{};
    std::array<std::array<QColor, 3>, 4> farben_{};
    bool aktiv_ = false;
    bool beendet_ = false;
    // The group's stored picture choice ("|%B." value) and the box's state when the dialog was filled.
    QString bildkennung_;
    bool bildanzeigen_anfang_ = false;
};

void Tafeldialoge_registrieren();

}  // namespace Flowchart

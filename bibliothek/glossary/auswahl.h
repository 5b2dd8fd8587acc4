// The glossary's main window: the list of terms on the left and the term's page on the right
// (reading view); in maintainer mode the editing view with the editors, the pickers and the data
// exchange. The work is done by the glossary's logic modules.
#pragma once

#include "austausch.h"
#include "glossar.h"
#include "reportframe/auswahlfenster.h"

#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
class Statusleiste;
}  // namespace Ui

namespace Bibliothek {

class Begriffseite;

class Auswahl : public Modul::Auswahlfenster {
    Q_OBJECT
public:
    // ordner: the glossary's own folder; d: its open database; wartung: maintainer mode.
    Auswahl(const QString& ordner, std::shared_ptr<db::Database> d, bool wartung, QWidget* parent = nullptr);
    ~Auswahl() override;

    // The frame's members; the glossary prints nothing and has no settings of a report.
    void auswahldrucken() override {}
    void init() override {}
    void initladen() override {}
    void initspeichern() override {}
    void panelaufruf(const QString& befehl) override;

    // Commands, as the controls call them.
    void suchen(int i);                // Enter in Presse(i)
    void liste_klick(int i);           // click handling of Liste(i)
    void kategorie_waehlen(int item);  // 0: "Alle Begriffe zeigen", 1..11 the categories
    void filter_zuruecksetzen();
    void nach_nummer();
    void ansicht_wechseln();
    void neuer_begriff();
    void begriff_loeschen();
    void verweis_hinzufuegen();  // double-click in Liste(1)
    void quelle_hinzufuegen();   // double-click in Quellenliste
    void springen(qint64 n);     // a jump-menu item
    void marker_setzen();
    void marker_folgen();
    void html_export(int mitLinks0);
    void db_export();
    void liste_export();
    void importieren();
    void sortieren();
    void quellen_verwalten();
    void leiste_klick(const QString& schluessel);

    bool bearbeitungsansicht() const { return bearbeiten_; }
    qint64 gezeigt() const { return gezeigt_; }
    qint64 ausgewaehlt() const;  // number of the main list's selected term, 0 for none
    // Whether the editing view holds edits of the shown term not yet saved (the term page's
    // changed state).
    bool geaendert() const;
    QString ausdrucke() const;     // the main program folder's "Ausdrucke"
    void zeile_waehlen(qint64 n);  // selects the term in the main list (no click handling)

protected:
    void closeEvent(QCloseEvent* e) override;
    void schliessen() override;

private:
    // The window's parts, built in this order.
    void aufbauen();
    void seite_anlegen(QWidget* mitte, QVBoxLayout& haupt);
    QWidget* bearbeitungsteil_anlegen(QWidget* mitte);
    void tabfolge_setzen();
    void menueleiste_anlegen();
    void panels_anlegen();
    void verbinden();
    // The bookmark (a number no term has any more is reset), both lists, the sources and the term
    // last shown.
    void laden();
    // The tooltips go, the controls keep them as their accessible names (the toolbar keeps its own).
    void tipps_entfernen();
    void listen_fuellen(int i, const std::vector<Zeile>& z);
    std::vector<Zeile> zeilen(int i) const;  // the rows list i shows
    Suche suche(int i) const;
    bool begriff_speichern(qint64 geklickt);  // false when the database refused it
    // Saves pending changes of the shown term; false (the term kept in the editors) when refused.
    bool aenderungen_sichern();
    void seite_zeigen(const Begriff& b);
    void editoren_laden(const Begriff& b);
    void sprungmenue(const std::vector<Verweis>& a, const std::vector<Verweis>& b);
    void titel_setzen(const QString& anfang);
    void hoehe_setzen();
    Kategoriewahl kategoriewahl() const;
    void melden(const QString& text);
    void sortiert_einfuegen(QListWidget* l, const QString& text, qint64 n);

    // Controls by their names (tests find them by these).
    QLineEdit* Presse[2] = {};
    QCheckBox* Soundexcheck = nullptr;
    QListWidget* Liste[2] = {};
    rtf::RichTextBox* Textfeld = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QCheckBox* Hauptbegriffcheck = nullptr;
    QGroupBox* Quellenrahmen = nullptr;
    QListWidget* Quellenliste = nullptr;
    QListWidget* Quellendatensatz = nullptr;
    QPushButton* Quellenfrmbutton = nullptr;
    QGroupBox* Sieheauchrahmen = nullptr;
    QListWidget* Sieheauchdatensatz = nullptr;
    QToolButton* Dateioperation[7] = {};
    QLineEdit* Begriffname = nullptr;
    QCheckBox* nochbearbeitenfilter = nullptr;
    QPushButton* Markerlabel = nullptr;
    QPushButton* marker = nullptr;
    QGroupBox* Vorkommenrahmen = nullptr;
    QCheckBox* Vorkommen[Kategorienzahl] = {};
    QCheckBox* nochbearbeiten = nullptr;
    QPushButton* HTMLexport[2] = {};
    QLineEdit* Hintergrundfile = nullptr;
    QPushButton* DBexport = nullptr;
    QPushButton* Datensortieren = nullptr;
    QGroupBox* Importrahmen = nullptr;
    QLineEdit* seperator = nullptr;
    QLineEdit* Vorkommentext = nullptr;
    Ui::Statusleiste* StatusBar = nullptr;
    QAction* ML_Fi = nullptr;
    QAction* ML_F[12] = {};
    QMenu* RM = nullptr;
    QWidget* Bearbeitungsteil = nullptr;  // what only the editing view shows
    Begriffseite* seite_ = nullptr;       // the window's face, owning the term's editors

    QString ordner_;
    std::shared_ptr<db::Database> db_;
    bool wartung_ = false;
    bool bearbeiten_ = false;
    bool verlassen_ = false;  // the editing view was left once (window 6800 high)
    qint64 gezeigt_ = 0;
    qint64 marker_ = 0;
    QString erlaeuterung_;  // the shown term's explanation (rtftext)
    QString vorkommen_;     // and its stored categories
};

// The start of the program in its folder: maintainer mode by the marker file "bibliothek.vbp" with
// the safety copy, the database opened, the window built. Null (after the message) when the
// database cannot be opened; the program then ends.
Auswahl* starten(const QString& ordner);

}  // namespace Bibliothek

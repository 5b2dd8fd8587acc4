// The selection-and-print window of the list reports: the search box and date boxes over the
// record list, the print list filled from it, the status bar and menus, and the print run into the
// preview. A report gives its Bericht; extra filter controls go into Zusatz.
#pragma once

#include "bericht.h"
#include "vorlage.h"

#include "reportframe/berichtsfenster.h"

#include <functional>

namespace Datenbankmodul {
struct Offen;
}

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QVBoxLayout;

namespace Ui {
class Statusleiste;
}

namespace Listen {

class Listenmodell;

class Auswahl : public Modul::Berichtsfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the program's folder (holds the settings file).
    // offen: the opening of the family database the report lists and prints.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, Bericht bericht, QWidget* parent = nullptr);
    ~Auswahl() override;

    void auswahldrucken() override;

    // Rebuilds the record list from the filter controls.
    void filtern();
    // Page setup, settings saved, preview closed, the print run.
    void initrand();
    // Enter in date box i: completes the date; filters or reports text 91.
    virtual void datum_enter(int i);
    // Reset button (menue false) or menu item MAF (true).
    void filter_zuruecksetzen(bool menue = false);
    // The record of row r of the record list into the print list (a double-click).
    virtual void hinzufuegen(int zeile);
    // Every row of the record list into the print list, which is cleared first.
    virtual void alle_auswaehlen();
    virtual void druckliste_leeren();
    // Replaces the print list by the entries (a report whose print list is a query).
    void druckliste_setzen(const std::vector<Eintrag>& eintraege);
    // A double-click on print-list entry i (-1: none selected).
    virtual void druckliste_entfernen(int i);
    // Called after the window is built (and by tests): the record of [ADD-IN] <key> into the print list.
    void vorauswahl();
    // Fixes the window's size to its contents (again after a report added its controls) and puts
    // it centred or where the settings file holds it.
    void groesse_festlegen();
    // Widens the record list and the print list to show that many characters of their font
    // (scroll bar included), at most 90.
    void listenbreite(int zeichen);

    const Bericht& bericht() const { return b_; }
    const Druckauswahl& druckliste() const { return druckliste_; }
    const std::vector<Eintrag>& datensaetze() const;
    Lauf& lauf() { return lauf_; }
    // A report's own filter of the record list (in place of the table's).
    void setFilter(std::function<Abfrage(const QString& muster, const QString& von, const QString& bis)> f)
    {
        b_.filter = std::move(f);
    }
    // The row a report's extra filter controls go into.
    QWidget* zusatz() const { return Zusatz; }
    // The reset of the extra filter controls (menue as filter_zuruecksetzen).
    std::function<void(bool menue)> zusatzZuruecksetzen;

protected:
    Datenbankmodul::Offen& m_offen;
    // The window's controls, which the reports' windows extend.
    QLineEdit* Presse = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QAbstractButton* Presse_reset = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Zusatz = nullptr;   // room for a report's extra filter controls
    QVBoxLayout* Neben[2] = {};  // room beside the record list (0) and the print list (1)
    QListView* liste = nullptr;
    QListWidget* Druckliste = nullptr;
    Ui::Statusleiste* StatusBar = nullptr;
    QAction* MD_K = nullptr;
    QMenu* RM = nullptr;
    QMenu* RM2 = nullptr;

    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;
    bool besetzt() const override { return lauf_.laeuft; }

private:
    void aufbauen();
    // The print run's steps: the list, the questions, the progress and the messages.
    void lauf_einrichten();
    // The texts, the size, the record list and the help logo; the preselection unless it waits
    // for the activation.
    void laden();
    void drucklisteZeigen();
    void melden(int text, int titel);

    QString ordner_;
    Bericht b_;
    Listenmodell* modell_ = nullptr;
    Druckauswahl druckliste_;
    Lauf lauf_;
};

}  // namespace Listen

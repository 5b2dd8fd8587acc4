// The plausibility check wizard: page 1 the run option of a repeated check, page 2 the tree of the
// checks with the progress bar, page 3 the findings grouped by check with their detail text, the
// box that hides a finding in future runs and the box that expands the whole tree. The results
// stay in ergebnis.dat until the next run or the next database; a double-click opens the record.
#pragma once

#include "main/core/datensatzfenster.h"
#include "main/pruefung/pruefbericht.h"

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class Assistent;
}

namespace ZIVIR1 {

class Pruefungform : public Datensatzfenster {
    Q_OBJECT
public:
    explicit Pruefungform(QWidget* parent = nullptr);
    ~Pruefungform() override;

    // The check tree as ticked.
    const std::vector<Pruefung::Pruefknoten>& pruefbaum() const { return m_pruefbaum; }
    // Runs the ticked checks, shows and stores the results.
    void pruefungen_ausfuehren();
    // Every activation: the stored results, when there are any, on page 3.
    void Form_Activate();
    // Opens the record of the selected finding.
    void Datensatz_oeffnen();
    // Stores the selected node and the expand setting (once).
    void entladen();
    // The item of the result node at that position (1 = first added), nullptr when none.
    QTreeWidgetItem* ergebnisknoten(int position) const;

    // How a finding's window is opened; tests replace it. Empty: the window opener.
    static void setSprung(std::function<void(const Pruefung::Sprungziel&)> sprung);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Ui::Assistent* Wizard = nullptr;
    QCheckBox* Ignorieren[2] = {nullptr, nullptr};  // 0: hide the finding, 1: report hidden ones
    QTreeWidget* Umfang = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QTreeWidget* Ergebnis = nullptr;
    QLabel* Fehlerinfo = nullptr;
    QCheckBox* Ergebnisbaumaufklappen = nullptr;
    // The hidden-findings file of the current database.
    QString m_ignorierdatei;

    void seite_gezeigt(int seite);
    void umfang_geaendert(QTreeWidgetItem* item);
    void knoten_gewaehlt();
    void verbergen_geklickt(bool an);
    void aufklappen(bool an);
    void ergebnis_zeigen();
    void bilder_setzen(QTreeWidgetItem* item);
    bool maximiert() const;

    std::vector<Pruefung::Pruefknoten> m_pruefbaum;
    std::vector<QTreeWidgetItem*> m_umfangitems;
    Pruefung::Ergebnisbaum m_ergebnis;
    bool m_erstanzeige = false;
    bool m_entladen = false;
    bool m_rahmenwechsel = false;
    bool m_laden = false;
};

// Registers the wizard with the window opener.
void Pruefungfenster_registrieren();

}  // namespace ZIVIR1

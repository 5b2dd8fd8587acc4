// The plausibility check wizard: page 1 the run option of a repeated check, page 2 the tree of the
// checks with the progress bar, page 3 the findings grouped by check with their detail text, the
// box that hides a finding in future runs and the box that expands the whole tree. The results
// stay in ergebnis.dat until the next run or the next database; a double-click opens the record.
#pragma once

#include "pruefung_ergebnisseite.h"
#include "pruefung_startseite.h"
#include "pruefung_umfangseite.h"
#include "main/core/datensatzfenster.h"
#include "main/pruefung/pruefbericht.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class Assistent;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

namespace Pruefungsseiten {

// The item roles of the scope and result trees: the check's position and its picture.
inline constexpr int Position = Qt::UserRole;
inline constexpr int Bild = Qt::UserRole + 1;
// The tooltip of the text number when the short help is on.
void tipp(const Programm::Zustand& zustand, QWidget* w, int nummer);
// A node's picture: a group open or closed, a check's own picture.
void bilder_setzen(QTreeWidgetItem* i);
void bilder_verbinden(QTreeWidget* t);

}  // namespace Pruefungsseiten

class Pruefungform : public Datensatzfenster {
    Q_OBJECT
public:
    // zustand: the title of its messages and the short-help switch; offen: the opening of the
    // family database it checks, with the hidden-findings file beside it.
    Pruefungform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);
    ~Pruefungform() override;

    // The check tree as ticked.
    const std::vector<Pruefung::Pruefknoten>& pruefbaum() const { return umfangseite_->pruefbaum(); }
    // Runs the ticked checks, shows and stores the results.
    void pruefungen_ausfuehren();
    // Every activation: the stored results, when there are any, on page 3.
    void Form_Activate();
    // Opens the record of the selected finding.
    void Datensatz_oeffnen();
    // Stores the selected node and the expand setting (once).
    void entladen();
    // The item of the result node at that position (1 = first added), nullptr when none.
    QTreeWidgetItem* ergebnisknoten(int position) const { return ergebnisseite_->ergebnisknoten(position); }

    // How a finding's window is opened; tests replace it. Empty: the window opener.
    static void setSprung(std::function<void(const Pruefung::Sprungziel&)> sprung);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Ui::Assistent* Wizard = nullptr;
    Pruefung_startseite* startseite_ = nullptr;
    Pruefung_umfangseite* umfangseite_ = nullptr;
    Pruefung_ergebnisseite* ergebnisseite_ = nullptr;
    // The hidden-findings file of the current database.
    QString m_ignorierdatei;

    // The wizard's buttons, pages and page heads.
    void assistent_bauen();
    void verbinden();
    void seite_gezeigt(int seite);
    bool maximiert() const;

    Pruefung::Ergebnisbaum m_ergebnis;
    bool m_erstanzeige = false;
    bool m_entladen = false;
    bool m_rahmenwechsel = false;
    bool m_laden = false;
};

// Registers the wizard with the window opener.
void Pruefungfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

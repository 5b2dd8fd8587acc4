// The plausibility check wizard: page 1 the run option of a repeated check, page 2 the tree of the
// checks with the progress bar, page 3 the findings grouped by check with their detail text, the
// box that hides a finding in future runs and the box that expands the whole tree. The results
// stay in ergebnis.dat until the next run or the next database; a double-click opens the record.
#pragma once

#include "main/core/datensatzfenster.h"
#include "main/pruefung/pruefbericht.h"

#include <QString>
#include <QWidget>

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

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

// Page 1: whether a repeated check reports the hidden findings too. zustand: its tips follow the
// short-help switch.
class Pruefung_startseite : public QWidget {
    Q_OBJECT
public:
    explicit Pruefung_startseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);
    bool verborgene_melden() const;

private:
    QCheckBox* Ignorieren1 = nullptr;  // "Ignorieren(1)"
};

// Page 2: the tree of the checks to tick, and the progress bar of a run.
class Pruefung_umfangseite : public QWidget {
    Q_OBJECT
public:
    explicit Pruefung_umfangseite(QWidget* parent = nullptr);

    // The check tree as ticked.
    const std::vector<Pruefung::Pruefknoten>& pruefbaum() const { return m_pruefbaum; }
    // Ticks every check (the first display in a maximised window).
    void alle_ankreuzen();
    // A run's report: the bar's range and position, the node being worked on; at the end the
    // bar full.
    void bereich(qint64 hoechstens);
    void fortschritt(qint64 wert);
    void knoten_zeigen(int index);
    void fertig();
    void fokus();

private:
    void umfang_geaendert(QTreeWidgetItem* item);
    QTreeWidget* Umfang = nullptr;
    QProgressBar* Fortschritt = nullptr;
    std::vector<Pruefung::Pruefknoten> m_pruefbaum;
    std::vector<QTreeWidgetItem*> m_umfangitems;
};

// Page 3: the findings grouped by check, the selected one's detail text, the box that hides it
// in future runs and the box that expands the whole tree.
class Pruefung_ergebnisseite : public QWidget {
    Q_OBJECT
public:
    explicit Pruefung_ergebnisseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The hidden-findings file the hide box writes.
    void setIgnorierdatei(const QString& datei) { m_ignorierdatei = datei; }
    void leeren();
    // Shows the results; after a run (gelaufen) with the expand setting and the open state of
    // each node stored back, after loading with the node of that key selected.
    void zeigen(Pruefung::Ergebnisbaum& ergebnis, bool gelaufen, const QString& eintrag = QString());
    QTreeWidgetItem* ergebnisknoten(int position) const;
    // The key of the selected finding ("" when none).
    QString gewaehlt() const;
    bool aufklappen_gewaehlt() const;

signals:
    // A double-click on a finding.
    void oeffnen();

private:
    void knoten_gewaehlt();
    void verbergen_geklickt(bool an);
    void aufklappen(bool an);
    QTreeWidget* Ergebnis = nullptr;
    QLabel* Fehlerinfo = nullptr;
    QCheckBox* Ignorieren0 = nullptr;  // "Ignorieren(0)"
    QCheckBox* Ergebnisbaumaufklappen = nullptr;
    QString m_ignorierdatei;
};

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

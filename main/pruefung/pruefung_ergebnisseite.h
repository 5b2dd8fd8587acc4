// The result page of the plausibility-check wizard.
#pragma once

#include "main/pruefung/pruefbericht.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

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

}  // namespace ZIVIR1

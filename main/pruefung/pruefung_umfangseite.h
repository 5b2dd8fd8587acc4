// The scope page of the plausibility-check wizard.
#pragma once

#include "main/pruefung/pruefbericht.h"

#include <QWidget>

#include <vector>

class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ZIVIR1 {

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

}  // namespace ZIVIR1

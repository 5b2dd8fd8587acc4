// The changed state of a chart window: what the chart holds now compared with what it held after
// its load or its last store, so that looking at a chart (zoom, selection, edit mode, folding,
// search marks) never counts as a change and an edit taken back is none.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace fc {
class Chart;
}

namespace Flowchart {

// The chart's content as its text without what only the view sets: the read-only state, grid and
// page marks shown, the selection, locks, folding and shown state of boxes and lines.
QString inhaltstext(const fc::Chart& chart);

class Diagrammstand : public QObject {
    Q_OBJECT
public:
    explicit Diagrammstand(const fc::Chart& chart, QObject* parent = nullptr);

    // After a load or a store: what the chart holds now is its unchanged state. neu: nothing of it
    // is stored yet, so it counts as changed until it is stored.
    void merken(bool neu = false);
    // The program-wide changed flag is set (clearing it drops the changes), and the chart differs
    // from its unchanged state.
    bool geaendert() const;
    // After the chart changed: sets or clears the program-wide changed flag by the comparison.
    void pruefen();
    // Before the question whether to store: the flag stays only while the chart holds a change.
    void abgleichen();
    // Runs anwenden, which puts the settings into the chart (the options for editing): on an
    // unchanged chart what it changes counts as loaded, a chart with changes stays changed.
    void uebernehmen(const std::function<void()>& anwenden);

private:
    bool unterschied() const;
    void flag_setzen(bool an);

    const fc::Chart& m_chart;
    QString m_stand;
    bool m_neu = false;
};

}  // namespace Flowchart

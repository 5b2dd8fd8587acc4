// The page model of the windows that edit stored values: a page owns its controls, compares what
// they show with what it showed after its load or save, and tells its window when the user edited
// one of them. A window's changed state is "a page changed", never a mark set by hand.
#pragma once

#include "db/db.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace Ui {

// The values a page's changed state compares: a name and a value each.
using Seitenwerte = std::vector<std::pair<QString, db::Value>>;

class Eingabeseite : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // What the page shows now counts as unchanged (after a load and a save); its controls are
    // watched from now on (controls made since included).
    void stand_merken();
    // Whether the page's compared values differ from those remembered.
    virtual bool geaendert() const;
    // Runs zeigen, which puts stored values into the page's fields outside a load: what it
    // changes counts as loaded, other edits stay changed.
    void gespeichertes_zeigen(const std::function<void()>& zeigen);
    // For what the program changes on the user's behalf (a file chosen, a link completed).
    void aenderung_melden() { emit bearbeitet(); }

    // The compared values now, and the remembered ones taking over what changed from vorher to
    // now (for a window that shows stored values on several pages at once).
    Seitenwerte werte_jetzt() const;
    void gezeigtes_merken(const Seitenwerte& vorher);

signals:
    // The user edited one of the page's controls, or the page changed a value itself.
    void bearbeitet();

protected:
    // The values the changed state compares.
    virtual void vergleichswerte(Seitenwerte& werte) const = 0;

private:
    void beobachten();
    void steuerelement_bearbeitet();
    Seitenwerte m_stand;
};

}  // namespace Ui

// The catalogue tree on screen: a tree view that mirrors a plain catalogue tree, reports presses,
// drags and drops over its nodes, and shows the highlighted node as the selected one.
#pragma once

#include "base/treemodul.h"

#include <QTreeWidget>

#include <vector>

namespace ZIVIR1 {

class Baumansicht : public QTreeWidget {
    Q_OBJECT
public:
    explicit Baumansicht(QWidget* parent = nullptr);

    Treemodul::Baum modell;
    // Rebuilds every item from the model.
    void anzeigen();
    // Puts the node's item under its model parent again and redraws the images of the nodes.
    void nachziehen(int id, std::initializer_list<int> auch = {});
    // Shows the model's highlighted node (none: no selection) and scrolls it into view.
    void hervorheben();
    void leeren();
    // The node id of an item (-1 for none).
    int knoten(const QTreeWidgetItem* it) const;
    QTreeWidgetItem* eintrag(int id) const;

signals:
    void gedrueckt(int knoten, Qt::MouseButton taste);
    void ueber(int knoten);
    void fallen();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void bild_setzen(int id);
    std::vector<QTreeWidgetItem*> m_eintraege;
};

}  // namespace ZIVIR1

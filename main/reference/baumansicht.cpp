/*
 * Shows the nodes of a Treemodul model as a tree and reports mouse and drag actions on them. The
 * model holds the structure and the pictures; each row carries its node's id, and m_eintraege
 * leads back from the id to the row. After larger changes anzeigen() builds all rows anew, while
 * nachziehen() moves a single row once the model has moved its node. Drops are only signalled, so
 * the receiver changes the model first and then has the view follow.
 */
#include "baumansicht.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

namespace ZIVIR1 {

namespace {

QIcon bild(int nummer)
{
    switch (nummer) {
    case Treemodul::Bild_zu: return QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    case Treemodul::Bild_offen: return QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    case Treemodul::Bild_blatt: return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    default: return {};
    }
}

}  // namespace

Baumansicht::Baumansicht(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("Datentree"));
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The items are moved by the model, never by the view itself.
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* it) {
        if (const int id = knoten(it); id >= 0) {
            // A node without children keeps the leaf picture even when it is expanded.
            modell.knoten(id).image = modell.knoten(id).kinder.empty() ? Treemodul::Bild_blatt : Treemodul::Bild_offen;
            modell.knoten(id).expanded = true;
            bild_setzen(id);
        }
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* it) {
        if (const int id = knoten(it); id >= 0) {
            modell.knoten(id).image = modell.knoten(id).kinder.empty() ? Treemodul::Bild_blatt : Treemodul::Bild_zu;
            modell.knoten(id).expanded = false;
            bild_setzen(id);
        }
    });
}

// Gives -1 for empty space and for a row whose id the model no longer accepts, so callers need
// just one test.
int Baumansicht::knoten(const QTreeWidgetItem* it) const
{
    if (!it)
        return -1;
    const int id = it->data(0, Qt::UserRole).toInt();
    return modell.gueltig(id) ? id : -1;
}

QTreeWidgetItem* Baumansicht::eintrag(int id) const
{
    // The model may have grown since the last anzeigen(). With 10 rows recorded, a valid id 11 has
    // no row yet and gives nullptr.
    return modell.gueltig(id) && size_t(id) < m_eintraege.size() ? m_eintraege[size_t(id)] : nullptr;
}

void Baumansicht::bild_setzen(int id)
{
    if (QTreeWidgetItem* it = eintrag(id))
        it->setIcon(0, bild(modell.knoten(id).image));
}

void Baumansicht::leeren()
{
    modell.leeren();
    clear();
    // clear() has deleted the items, so the pointers to them must go as well.
    m_eintraege.clear();
}

void Baumansicht::anzeigen()
{
    setUpdatesEnabled(false);
    clear();
    // One slot for each id, not for each shown node: ids the model rejects keep nullptr, and id
    // and index stay equal.
    m_eintraege.assign(size_t(modell.umfang()), nullptr);
    QList<QTreeWidgetItem*> oben;
    for (int id = 0; id < modell.umfang(); ++id) {
        if (!modell.gueltig(id))
            continue;
        const Treemodul::Knoten& k = modell.knoten(id);
        auto* it = new QTreeWidgetItem(QStringList{k.text});
        it->setData(0, Qt::UserRole, id);
        it->setIcon(0, bild(k.image));
        m_eintraege[size_t(id)] = it;
        // Nodes come after their parents in the model's order.
        if (k.eltern >= 0)
            m_eintraege[size_t(k.eltern)]->addChild(it);
        else
            oben << it;
    }
    addTopLevelItems(oben);
    setUpdatesEnabled(true);
}

// The model must already hold the new parent, which is read from there. auch names further nodes
// whose picture has changed, such as the parent the node has left.
void Baumansicht::nachziehen(int id, std::initializer_list<int> auch)
{
    QTreeWidgetItem* it = eintrag(id);
    if (!it)
        return;
    // Both calls take the row out without deleting it, and its children move along with it.
    if (QTreeWidgetItem* p = it->parent())
        p->removeChild(it);
    else
        takeTopLevelItem(indexOfTopLevelItem(it));
    const int e = modell.knoten(id).eltern;
    if (QTreeWidgetItem* neu = eintrag(e)) {
        neu->addChild(it);
        // Expanding raises itemExpanded, whose handler records the open state and picture in the
        // model.
        neu->setExpanded(true);
    } else {
        addTopLevelItem(it);
    }
    bild_setzen(id);
    for (int a : auch)
        bild_setzen(a);
    bild_setzen(e);
}

void Baumansicht::hervorheben()
{
    if (QTreeWidgetItem* it = eintrag(modell.hervorgehoben)) {
        setCurrentItem(it);
        scrollToItem(it);
    } else {
        clearSelection();
    }
}

void Baumansicht::mousePressEvent(QMouseEvent* e)
{
    // The node is looked up before the base class handles the press, as that may change the rows
    // under the mouse.
    const int id = knoten(itemAt(e->position().toPoint()));
    if (e->button() == Qt::RightButton) {
        // The base class does not see a right press, so the selection stays as it was.
        emit gedrueckt(id, e->button());
        return;
    }
    QTreeWidget::mousePressEvent(e);
    emit gedrueckt(id, e->button());
}

void Baumansicht::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->source() == this)
        e->acceptProposedAction();
    else
        e->ignore();
}

void Baumansicht::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->source() != this) {
        e->ignore();
        return;
    }
    // Over empty space the receiver gets -1. The drag is accepted there too; judging the target is
    // left to the receiver.
    emit ueber(knoten(itemAt(e->position().toPoint())));
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void Baumansicht::dropEvent(QDropEvent* e)
{
    if (e->source() != this) {
        e->ignore();
        return;
    }
    // After a move action the view would delete the dragged row itself; with a copy it stays until
    // the model decides. The base class is not called, so no copied row is inserted either.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The signal names no target; the receiver has to remember the node last reported by ueber().
    emit fallen();
}

}  // namespace ZIVIR1

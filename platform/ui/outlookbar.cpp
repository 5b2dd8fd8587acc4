/*
 * Shows groups of icon entries as the pages of a tool box, with one list widget per group and each
 * entry's key in its UserRole data. Groups and entries are addressed by index, and a group must
 * exist before entries can go into it. The accessors go through liste and give empty values for an
 * index that does not exist. Single clicks and klicken end in eintragGeklickt, while double-clicks
 * are picked up by the event filter on the lists' viewports.
 */
#include "outlookbar.h"

#include <QListWidget>
#include <QMouseEvent>

namespace Ui {

OutlookBar::OutlookBar(QWidget* parent) : QToolBox(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setMinimumSize(Breite, 100);
}

QSize OutlookBar::sizeHint() const
{
    return QSize(Breite, QToolBox::sizeHint().height());
}

void OutlookBar::leeren()
{
    // removeItem only takes the page out and does not delete it, hence the explicit delete. The
    // later pages move up, so index 0 is the next one.
    while (count() > 0) {
        QWidget* w = widget(0);
        removeItem(0);
        delete w;
    }
}

int OutlookBar::gruppeHinzufuegen(const QString& titel)
{
    auto* l = new QListWidget;
    l->setViewMode(QListView::IconMode);
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(false);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setMovement(QListView::Static);
    l->setIconSize(QSize(32, 32));
    // Room for the longest caption ("Schnellerfassung") beside the scroll bar.
    l->setGridSize(QSize(Breite - 24, 64));
    l->setWordWrap(true);
    l->setResizeMode(QListView::Adjust);
    const int g = addItem(l, titel);
    connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* it) {
        // The group's index is looked up at the click, as it may have changed since the group was
        // added.
        const int gr = indexOf(l);
        emit eintragGeklickt(gr, l->row(it), it->data(Qt::UserRole).toString());
    });
    // Seen on the viewport: a click may refill the bar, so that the list under the pointer at the
    // second click is not the one that saw the first.
    l->viewport()->installEventFilter(this);
    return g;
}

bool OutlookBar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
        for (int g = 0; g < count(); ++g) {
            QListWidget* l = liste(g);
            if (!l || l->viewport() != o)
                continue;
            // The event comes from the viewport, so its position is already in the coordinates
            // itemAt expects. A double-click on empty space finds no item and gives no signal.
            if (QListWidgetItem* it = l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
                emit eintragDoppelgeklickt(g, l->row(it), it->data(Qt::UserRole).toString());
            break;
        }
    return QToolBox::eventFilter(o, e);
}

void OutlookBar::markieren(const QString& schluessel)
{
    // Each list has its own selection, so all groups are visited; otherwise an entry selected in
    // another group would stay selected and markiert could return it.
    for (int g = 0; g < count(); ++g)
        if (QListWidget* l = liste(g))
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setSelected(l->item(i)->data(Qt::UserRole).toString() == schluessel);
}

QString OutlookBar::markiert() const
{
    for (int g = 0; g < count(); ++g)
        if (QListWidget* l = liste(g))
            for (QListWidgetItem* it : l->selectedItems())
                return it->data(Qt::UserRole).toString();
    return QString();
}

QListWidget* OutlookBar::liste(int gruppe) const
{
    // An index out of range gives a null widget and the cast keeps it null, so callers test the
    // result.
    return qobject_cast<QListWidget*>(widget(gruppe));
}

void OutlookBar::eintragHinzufuegen(int gruppe, const QString& titel, const QIcon& icon, const QString& schluessel,
                                    const QString& sprechblase)
{
    QListWidget* l = liste(gruppe);
    if (!l)
        return;
    // Passing the list as parent appends the item to it.
    auto* it = new QListWidgetItem(icon, titel, l);
    // The grid grows with the tallest caption (a name with its dates wraps onto several lines).
    const QSize raster = l->gridSize();
    const int textHoehe = l->fontMetrics()
                              .boundingRect(QRect(0, 0, raster.width() - 8, 10000), Qt::AlignHCenter | Qt::TextWordWrap, titel)
                              .height();
    // With 32 pixel icons and the starting height of 64, a caption up to 20 pixels high fits. One
    // of 45 gives 32 + 45 + 12 = 89, and this height then holds for every entry of the group.
    if (l->iconSize().height() + textHoehe + 12 > raster.height())
        l->setGridSize(QSize(raster.width(), l->iconSize().height() + textHoehe + 12));
    it->setData(Qt::UserRole, schluessel);
    it->setTextAlignment(Qt::AlignHCenter);
    if (!sprechblase.isEmpty())
        it->setToolTip(sprechblase);
}

int OutlookBar::eintraganzahl(int gruppe) const
{
    QListWidget* l = liste(gruppe);
    return l ? l->count() : 0;
}

QString OutlookBar::schluessel(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->data(Qt::UserRole).toString() : QString();
}

QString OutlookBar::beschriftung(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->text() : QString();
}

QString OutlookBar::sprechblase(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->toolTip() : QString();
}

QIcon OutlookBar::icon(int gruppe, int eintrag) const
{
    QListWidget* l = liste(gruppe);
    return l && l->item(eintrag) ? l->item(eintrag)->icon() : QIcon();
}

void OutlookBar::klicken(int gruppe, int eintrag)
{
    // A disabled bar takes no mouse clicks, so a simulated one is dropped as well.
    if (!isEnabled())
        return;
    QListWidget* l = liste(gruppe);
    if (l && l->item(eintrag))
        emit eintragGeklickt(gruppe, eintrag, schluessel(gruppe, eintrag));
}

}  // namespace Ui

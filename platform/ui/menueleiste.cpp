/*
 * Keeps a menu bar, its submenus and its context menus reachable by string key. m_items maps a key
 * to its action, m_menues a key to the menu holding its entries, m_eltern an action to its
 * parent's key, and m_kontext marks the menus outside the bar; adding and removing must keep these
 * four in step. A parent has to be added before its entries. A triggered entry and klicken both
 * end in the signal geklickt with the key.
 */
#include "menueleiste.h"

#include <algorithm>
#include <QMenu>
#include <QPalette>
#include <QStyle>

namespace Ui {

namespace {

// The platform's colours, with the grey background of styles 0 and 1 (&HE0E0E0 = 14737632).
QPalette menuefarben(const QWidget* w, bool grau)
{
    // Starting from the standard palette each time brings the normal colours back when the style
    // changes from grey to another.
    QPalette p = w->style()->standardPalette();
    if (grau) {
        const QColor farbe(0xE0, 0xE0, 0xE0);
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::Button, farbe);
    }
    return p;
}

}  // namespace

Menueleiste::Menueleiste(QMenuBar* leiste) : QObject(leiste), m_leiste(leiste) {}

QMenu* Menueleiste::neuesMenue(const QString& titel)
{
    // The bar is the parent of each menu, submenus included, so a menu lives until the bar goes or
    // it is deleted explicitly.
    auto* m = new QMenu(titel, m_leiste);
    aussehen(m);
    return m;
}

void Menueleiste::aussehen(QMenu* m) const
{
    m->setToolTipsVisible(m_hilfezeit > 0);
    m->setPalette(menuefarben(m_leiste, m_grau));
}

void Menueleiste::setStil(int stil)
{
    if (stil < 0 || stil > 4)
        return;
    m_stil = stil;
    m_grau = stil <= 1;
    m_hilfezeit = stil == 0 || stil == 3 ? 0 : 6000;
    m_leiste->setPalette(menuefarben(m_leiste, m_grau));
    m_leiste->setAutoFillBackground(m_grau);
    // aussehen reads m_hilfezeit and m_grau, so both are set before the existing menus are
    // restyled; later menus get the same look in neuesMenue.
    for (QMenu* m : std::as_const(m_menues))
        aussehen(m);
}

QMenu* Menueleiste::menue(const QString& schluessel)
{
    if (QMenu* m = m_menues.value(schluessel))
        return m;
    QAction* a = m_items.value(schluessel);
    if (!a)
        return nullptr;
    // An item that receives children becomes a submenu.
    QMenu* m = neuesMenue(a->text());
    a->setMenu(m);
    m_menues.insert(schluessel, m);
    return m;
}

QAction* Menueleiste::hinzufuegen(const QString& eltern, const QString& schluessel, const QString& text,
                                  const QString& statustext, const QString& tag)
{
    QAction* a = nullptr;
    if (eltern.isEmpty()) {
        QMenu* m = neuesMenue(text);
        a = m_leiste->addMenu(m);
        m_menues.insert(schluessel, m);
    } else {
        QMenu* m = menue(eltern);
        // The parent key names neither a menu nor an item that could become one, so nothing is
        // added.
        if (!m)
            return nullptr;
        if (text == QLatin1String("-")) {
            a = m->addSeparator();
        } else {
            a = m->addAction(text);
            connect(a, &QAction::triggered, this, [this, schluessel] { emit geklickt(schluessel); });
        }
    }
    a->setStatusTip(statustext);
    // Without a tool tip of its own an action shows its caption as the tip.
    if (!statustext.isEmpty())
        a->setToolTip(statustext);
    a->setData(tag);
    a->setObjectName(schluessel);
    // Entries without a key, such as plain separators, cannot be looked up; they go when their
    // parent's entries are removed.
    if (!schluessel.isEmpty())
        m_items.insert(schluessel, a);
    m_eltern.insert(a, eltern);
    return a;
}

QAction* Menueleiste::item(const QString& schluessel) const
{
    return m_items.value(schluessel);
}

QAction* Menueleiste::kontextmenueHinzufuegen(const QString& schluessel, const QString& titel)
{
    QMenu* m = neuesMenue(titel);
    m->setTitle(titel);
    QAction* a = m->menuAction();
    a->setObjectName(schluessel);
    m_menues.insert(schluessel, m);
    m_items.insert(schluessel, a);
    m_eltern.insert(a, QString());
    // The empty parent stored above is also what a top-level menu has; this mark lets entfernen
    // tell the two apart.
    m_kontext.insert(schluessel);
    return a;
}

bool Menueleiste::kontextmenueZeigen(const QString& schluessel, const QPoint& pos)
{
    QMenu* m = m_menues.value(schluessel);
    if (!m)
        return false;
    // popup returns at once; the user's choice arrives later through geklickt.
    m->popup(pos);
    return true;
}

void Menueleiste::entfernen(const QString& schluessel)
{
    QAction* a = m_items.value(schluessel);
    if (!a)
        return;
    // The entries go first, while m_menues still holds the menu that kinderEntfernen looks up by
    // this key.
    kinderEntfernen(schluessel);
    const QString eltern = m_eltern.take(a);
    m_items.remove(schluessel);
    QMenu* eigenes = m_menues.take(schluessel);
    if (m_kontext.remove(schluessel)) {
        // the action belongs to the menu itself
    } else if (eltern.isEmpty()) {
        // This action is the menu's own, so it is only taken out of the bar and goes with the menu
        // below.
        m_leiste->removeAction(a);
    } else if (QMenu* m = m_menues.value(eltern)) {
        m->removeAction(a);
        // removeAction does not delete. The delayed deletion lets a handler of this action's own
        // signal finish first.
        a->deleteLater();
    }
    if (eigenes)
        eigenes->deleteLater();
}

QList<QAction*> Menueleiste::kinder(const QString& eltern) const
{
    QMenu* m = m_menues.value(eltern);
    return m ? m->actions() : QList<QAction*>();
}

void Menueleiste::kinderEntfernen(const QString& eltern)
{
    QMenu* m = m_menues.value(eltern);
    if (!m)
        return;
    const QList<QAction*> liste = m->actions();
    for (int i = liste.size() - 1; i >= 0; --i) {
        QAction* a = liste[i];
        const QString k = m_items.key(a);
        if (!k.isEmpty()) {
            // Depth first: the entries of a submenu are unregistered before the submenu itself is
            // taken out of m_menues.
            kinderEntfernen(k);
            m_items.remove(k);
            if (QMenu* sub = m_menues.take(k))
                sub->deleteLater();
        }
        m_eltern.remove(a);
        m->removeAction(a);
        a->deleteLater();
    }
}

void Menueleiste::allesEntfernen()
{
    m_leiste->clear();
    // Clearing the bar leaves the menus alive as its children; deleting them takes their entries
    // along.
    for (QMenu* m : std::as_const(m_menues))
        m->deleteLater();
    m_menues.clear();
    m_items.clear();
    m_eltern.clear();
    m_kontext.clear();
}

void Menueleiste::setAktiv(const QString& schluessel, bool an)
{
    if (QAction* a = item(schluessel))
        a->setEnabled(an);
}

bool Menueleiste::aktiv(const QString& schluessel) const
{
    QAction* a = item(schluessel);
    return a && a->isEnabled();
}

void Menueleiste::setSichtbar(const QString& schluessel, bool an)
{
    if (QAction* a = item(schluessel))
        a->setVisible(an);
}

bool Menueleiste::sichtbar(const QString& schluessel) const
{
    QAction* a = item(schluessel);
    return a && a->isVisible();
}

void Menueleiste::klicken(const QString& schluessel)
{
    if (QAction* a = item(schluessel); a && a->isEnabled())
        emit geklickt(schluessel);
}

}  // namespace Ui

// The menu bar with items by key.
#pragma once

#include <QAction>
#include <QHash>
#include <QMenuBar>
#include <QObject>
#include <QSet>

namespace Ui {

// Menu bar whose items are reached by key; an item's Tag is its data.
class Menueleiste : public QObject {
    Q_OBJECT
public:
    explicit Menueleiste(QMenuBar* leiste);
    // Adds an item below the parent (empty: a top-level menu). caption "-" is a separator.
    QAction* hinzufuegen(const QString& eltern, const QString& schluessel, const QString& text,
                         const QString& statustext = QString(), const QString& tag = QString());
    // Adds a context menu (not shown in the bar) with its title; its entries are added below its key.
    QAction* kontextmenueHinzufuegen(const QString& schluessel, const QString& titel = QString());
    // Shows a context menu at a global position (nothing when the key is not a menu).
    bool kontextmenueZeigen(const QString& schluessel, const QPoint& pos);
    QAction* item(const QString& schluessel) const;
    // The menu of an item that has entries (a menu of the bar, a context menu, a submenu).
    QMenu* menueVon(const QString& schluessel) const { return m_menues.value(schluessel); }
    // Removes the item with everything below it.
    void entfernen(const QString& schluessel);
    QStringList schluessel() const { return m_items.keys(); }
    // Items directly below the parent, in order (separators included).
    QList<QAction*> kinder(const QString& eltern) const;
    // Removes every item below the parent (the parent stays).
    void kinderEntfernen(const QString& eltern);
    void allesEntfernen();
    void setAktiv(const QString& schluessel, bool an);
    bool aktiv(const QString& schluessel) const;
    void setSichtbar(const QString& schluessel, bool an);
    bool sichtbar(const QString& schluessel) const;
    QMenuBar* leiste() const { return m_leiste; }
    // As a click of the user.
    void klicken(const QString& schluessel);

    // The look chosen in the settings, 0 to 4 (another value leaves the bar as it is; the bar
    // starts in style 4). Styles 0 and 1 give the bar and its menus the background 14737632;
    // styles 1, 2 and 4 show an entry's help text as its tip (help time 6000), 0 and 3 do not.
    void setStil(int stil);
    int stil() const { return m_stil; }
    int hilfezeit() const { return m_hilfezeit; }
signals:
    void geklickt(const QString& schluessel);

private:
    QMenu* menue(const QString& schluessel);
    QMenu* neuesMenue(const QString& titel);
    void aussehen(QMenu* m) const;
    QMenuBar* m_leiste;
    int m_stil = 4;
    int m_hilfezeit = 6000;
    bool m_grau = false;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menues;
    QHash<QAction*, QString> m_eltern;
    QSet<QString> m_kontext;
};

}  // namespace Ui

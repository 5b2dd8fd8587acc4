// Window controls of the main window: the outlook bar, the toolbar with buttons by key and their
// drop-down lists, the changed flag bound to a button, the status bar with panels by key, the menu
// bar with items by key, and the MDI area with its background picture.
#pragma once

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>

#include <vector>

class QImage;
class QListWidget;

namespace Ui {

// The one flag for unsaved changes of the shown record. Buttons are bound to it; the flag is the
// source, the button shows it.
class Aenderungsflag : public QObject {
    Q_OBJECT
public:
    bool gesetzt() const { return m_gesetzt; }
    void setzen(bool an);
    // The button's enabled state follows the flag from now on.
    void binden(QWidget* knopf);
signals:
    void geaendert(bool gesetzt);

private:
    bool m_gesetzt = false;
};

// Outlook bar: groups of items with caption, icon, key and balloon text.
class OutlookBar : public QToolBox {
    Q_OBJECT
public:
    explicit OutlookBar(QWidget* parent = nullptr);
    static constexpr int Breite = 136;
    QSize sizeHint() const override;
    void leeren();
    int gruppeHinzufuegen(const QString& titel);
    void eintragHinzufuegen(int gruppe, const QString& titel, const QIcon& icon, const QString& schluessel,
                            const QString& sprechblase = QString());
    int gruppenanzahl() const { return count(); }
    int eintraganzahl(int gruppe) const;
    QString schluessel(int gruppe, int eintrag) const;
    QString beschriftung(int gruppe, int eintrag) const;
    QString sprechblase(int gruppe, int eintrag) const;
    QIcon icon(int gruppe, int eintrag) const;
    // As a click of the user on that item.
    void klicken(int gruppe, int eintrag);
signals:
    void eintragGeklickt(int gruppe, int eintrag, const QString& schluessel);
    // A double-click with the left button on an item.
    void eintragDoppelgeklickt(int gruppe, int eintrag, const QString& schluessel);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QListWidget* liste(int gruppe) const;
};

// Toolbar whose buttons are reached by key. A button is plain (style 2) or a drop-down (style 5)
// with a list of entries by key.
class Werkzeugleiste : public QToolBar {
    Q_OBJECT
public:
    explicit Werkzeugleiste(QWidget* parent = nullptr);
    QToolButton* knopfHinzufuegen(const QString& schluessel, const QIcon& icon, const QString& text);
    QToolButton* knopf(const QString& schluessel) const;
    void setAktiv(const QString& schluessel, bool an);
    bool aktiv(const QString& schluessel) const;
    void setSichtbar(const QString& schluessel, bool an);
    bool sichtbar(const QString& schluessel) const;
    void setTooltip(const QString& schluessel, const QString& text);
    // Style 5: a drop-down button; style 2: plain (its list stays as it is).
    void setStil(const QString& schluessel, int stil);
    int stil(const QString& schluessel) const;
    void listeLeeren(const QString& schluessel);
    void listeHinzufuegen(const QString& schluessel, const QString& eintrag, const QString& text);
    // (key, caption) of the drop-down entries; separators have the caption "-".
    std::vector<std::pair<QString, QString>> liste(const QString& schluessel) const;
    // As a click of the user (nothing on a disabled button).
    void klicken(const QString& schluessel);
    void listeKlicken(const QString& schluessel, const QString& eintrag);
signals:
    void knopfGeklickt(const QString& schluessel);
    void listeGeklickt(const QString& knopf, const QString& eintrag);

private:
    QHash<QString, QToolButton*> m_knoepfe;
};

// Status bar with panels by key; a click on a panel reports its key.
class Statusleiste : public QStatusBar {
    Q_OBJECT
public:
    explicit Statusleiste(QWidget* parent = nullptr);
    // `name`: what the panel shows, for its tool tip and for assistive tools while it is empty.
    void panelHinzufuegen(const QString& schluessel, int breite = 0, const QString& name = QString());
    QToolButton* panel(const QString& schluessel) const;
    void setText(const QString& schluessel, const QString& text);
    QString text(const QString& schluessel) const;
    void setSichtbar(const QString& schluessel, bool an);
    bool sichtbar(const QString& schluessel) const;
signals:
    void panelGeklickt(const QString& schluessel);

private:
    QHash<QString, QToolButton*> m_panels;
    QHash<QString, bool> m_sichtbar;
};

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

// MDI area with a picture stretched over its background.
class Hintergrundflaeche : public QMdiArea {
    Q_OBJECT
public:
    explicit Hintergrundflaeche(QWidget* parent = nullptr);
    // Loads the picture; a missing or unreadable file removes it. True when a picture is shown.
    bool setBild(const QString& datei);
    // The same with the picture already read (null: none).
    bool setBild(const QImage& bild);
    bool hatBild() const { return !m_bild.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_bild;
    QPixmap m_skaliert;   // m_bild stretched to the area's size when it was last drawn
};

// A masked box: every character of the mask other than '_' stays where it is; a typed digit or
// '_' fills the next free position from the cursor on (in a box that holds nothing yet, from its
// first position when the cursor stands behind the last; a typed '-', '.' or '/' moves behind the
// next fixed character), Backspace and Delete put the '_' back. The box's text keeps the mask's
// shape, so text() reads "__-__-1900". A text of another length is edited as usual.
void Maske_einrichten(QLineEdit* feld, const QString& maske = QStringLiteral("__-__-____"));
// A date box: "__-__-____" masked, wide enough for it.
QLineEdit* Datumsbox(const QString& name);

}  // namespace Ui

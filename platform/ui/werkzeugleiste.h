// The toolbar with buttons by key and their drop-down lists.
#pragma once

#include <QHash>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace Ui {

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
    // A disabled entry stands in its place, greyed, and does nothing.
    void listeHinzufuegen(const QString& schluessel, const QString& eintrag, const QString& text, bool aktiv = true);
    // (key, caption) of the drop-down entries; separators have the caption "-".
    std::vector<std::pair<QString, QString>> liste(const QString& schluessel) const;
    // Whether the drop-down holds the entry enabled.
    bool listeAktiv(const QString& schluessel, const QString& eintrag) const;
    // As a click of the user (nothing on a disabled button or entry).
    void klicken(const QString& schluessel);
    void listeKlicken(const QString& schluessel, const QString& eintrag);
signals:
    void knopfGeklickt(const QString& schluessel);
    void listeGeklickt(const QString& knopf, const QString& eintrag);

private:
    QHash<QString, QToolButton*> m_knoepfe;
};

}  // namespace Ui

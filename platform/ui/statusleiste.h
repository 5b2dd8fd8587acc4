// The status bar with panels by key.
#pragma once

#include <QHash>
#include <QStatusBar>
#include <QToolButton>

namespace Ui {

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

}  // namespace Ui

// The general link dialog: the typed links of a record to records of every kind.
#pragma once

#include "verknuepfungen.h"

#include <QDialog>

#include <vector>

class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTabWidget;

namespace ZIVIR1 {

class Quellenform : public QDialog {
    Q_OBJECT
public:
    Quellenform(qint64 besitzer, const QString& art, const QString& titel, QWidget* parent = nullptr);
    void filter_Setzen();
    void Filter_Reset();
    // Adds the selected record of the current tab (nothing when it is listed already).
    void hinzufuegen();
    // Removes the link at the row.
    void entfernen(int zeile);
    void ok();
    void reject() override;
    // The links listed differ from those stored when the dialog opened.
    bool geaendert() const;
    std::vector<Verknuepfungsziel> ziele() const;

private:
    // The parts of the window: the tabs of records beside the links, the last opening restored.
    QHBoxLayout* listen_bauen();
    void letzte_oeffnung_laden();
    QListWidget* liste(int tab) const;
    void links_zeigen();

    QLineEdit* Presse = nullptr;
    QTabWidget* Quellentab = nullptr;
    QTreeWidget* Quellenliste = nullptr;
    qint64 m_besitzer;
    QString m_art;
    std::vector<Verknuepfungsziel> m_stand;  // the links as the dialog opened
    // A record the user clicked in a tab's list and has not added: OK adds it.
    QListWidgetItem* m_angeklickt = nullptr;
};

}  // namespace ZIVIR1

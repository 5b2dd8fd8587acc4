// The link dialogs behind the "+" buttons of the record windows: the typed links of a record to
// records of every kind, its single place or note, its keywords or addresses.
#pragma once

#include "verknuepfungen.h"

#include <QDialog>

#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QTreeWidget;

namespace ZIVIR1 {

// Closing a link dialog with unsaved choices asks first (text 130); true when it may close.
bool Verknuepfungsdialog_schliessen(bool geaendert);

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

class Ankerform : public QDialog {
    Q_OBJECT
public:
    // ort: place picker, else note picker; fenster: the caller's window name; ziel: its text box.
    Ankerform(bool ort, const QString& fenster, qint64 satz, qint64 aktuell, const QString& info, QLineEdit* ziel,
              QWidget* parent = nullptr);
    void Filter_Reset();
    void suchen();
    void waehlen();      // the list's selected record becomes the choice
    void hinzufuegen();  // a new place or note, found or created by name
    void loeschen();     // no link, then OK
    void ok();
    void reject() override;
    // The chosen record (0 = none).
    qint64 wahl() const;
    // The choice differs from the link the dialog opened with.
    bool geaendert() const { return wahl() != m_stand; }

private:
    // The dialog's parts: the caller's information, the list, the buttons.
    static QLabel* infozeile_bauen(const QString& info);
    void liste_bauen(QVBoxLayout& l);
    void knoepfe_bauen(QVBoxLayout& l);
    void liste_fuellen();
    // The listed row of the record, nullptr when it is not listed.
    QListWidgetItem* zeile(qint64 satz) const;

    QLineEdit* Presse = nullptr;
    QListWidget* Datenliste = nullptr;
    QLabel* Anker = nullptr;  // the choice: text and Tag
    bool m_ort;
    QString m_fenster;
    qint64 m_satz;
    QLineEdit* m_ziel;
    qint64 m_stand = 0;  // the link the dialog opened with
    QString m_stand_text;
};

class Ankerxxform : public QDialog {
    Q_OBJECT
public:
    // stichwort: keyword picker, else address picker; art: the owner's kind letter.
    Ankerxxform(bool stichwort, const QString& art, qint64 besitzer, const QString& titel, QWidget* parent = nullptr);
    void Filter_Reset();
    void suchen();
    void hinzufuegen();  // the selected record to the links (not when its title is listed)
    void entfernen();    // the selected link
    void neu();          // a new keyword or address, created and linked
    void ok();
    void reject() override;
    // The linked records as listed.
    std::vector<qint64> ziele() const;
    // The links listed differ from those stored when the dialog opened.
    bool geaendert() const;

private:
    // The parts of the window: the records beside the links, the stored links loaded.
    QHBoxLayout* listen_bauen();
    void links_laden();
    void liste_fuellen(qint64 auswahl);

    QLineEdit* Presse = nullptr;
    QListWidget* Datenliste = nullptr;
    QListWidget* verknuepfung = nullptr;
    QLabel* info = nullptr;
    bool m_stichwort;
    QString m_art;
    qint64 m_besitzer;
    std::vector<qint64> m_stand;  // the links as the dialog opened
};

}  // namespace ZIVIR1

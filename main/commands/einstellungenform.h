// The settings dialog: eight pages of program settings and the event-kind editor. Everything is
// read when it opens; OK stores the kind in the editor and writes every setting, Cancel writes
// none (new and deleted kinds, and kinds stored by switching in the editor, stay as they are).
// The pages from the settings table are built, filled and read back in einstellungen_seiten.cpp,
// the name markers in einstellungen_kennzeichnung.cpp, the event-kind editor in
// einstellungen_ereignisarten.cpp.
#pragma once

#include "einstellungen.h"
#include "ereignisartpflege.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}
namespace Programm {
struct Zustand;
}
namespace db {
class Database;
}

namespace ZIVIR1 {

class Container;
class Einstellungsspalten;

class Einstellungenform : public QDialog {
    Q_OBJECT
public:
    // The program state, the open databases and the main window (null when there is none) it reads
    // and changes.
    Einstellungenform(Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                      QWidget* parent = nullptr);

    // The values the controls hold, as they would be written.
    Einstellungswerte werte() const;
    Kennzeichnung kennzeichnung() const;
    bool wartungsmodus() const { return m_wartung; }
    // The kind table the editor works on.
    QString ereignistabelle() const { return m_tabelle; }

    // Checks a field as when it is left (the message, the shown value).
    void feld_verlassen(const QString& name);
    void OK_Click();
    void einstellungsichern();
    void ereignisladen();
    void Neu_Click(int index);
    void loeschen_Click();
    void Reset_Chroniklevel_Click();
    void Image1_Click();
    // Takes a chosen picture file for icon 0 (screen) or 1 (print); false when refused.
    bool Icon_setzen(int nr, const QString& datei);
    void Icon_Click(int nr);
    void Drive_Click(int nr);
    void Tippreset_Click();
    void Generation_Click(int nr);
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A settings control by its name ("Musikstart", "Zeitraumvon(0)", "Pfadangabe(2)" ...).
    QWidget* feld(const QString& name) const { return m_felder.value(name); }
    QString titel() const;
    // The event kinds' and the family database, null when not open.
    db::Database* ereignisdb() const;
    db::Database* familiendb() const;
    // The parts of the dialog: the pages and the buttons; the values loaded and the maintainer's
    // fields shown or hidden.
    void seiten_bauen();
    QHBoxLayout* knoepfe_bauen();
    void laden();
    void wartung_zeigen();
    // A settings page from the table: each setting's control by its kind in its frame.
    QWidget* seite_bauen(int seite, const std::vector<Einstellung>& tabelle);
    QWidget* feld_bauen(const Einstellung& e, QFormLayout& f, QGridLayout*& zeitraeume);
    QWidget* textfeld_bauen(const Einstellung& e, QFormLayout& f);
    QWidget* pfad_bauen(const Einstellung& e, QFormLayout& f);
    void menues_bauen(QFormLayout& f);
    QWidget* zaehler_bauen(const Einstellung& e, QFormLayout& f);
    // The name markers and list-name widths of the database on the completion page.
    void kennzeichnung_bauen(Einstellungsspalten& spalten);
    void kennzeichnung_laden();
    // The event-kind page: the kind's row, its fields, its pictures and roles, the maintainer's fields.
    QWidget* ereignisseite_bauen();
    QHBoxLayout* artzeile_bauen();
    QFormLayout* artfelder_bauen();
    QVBoxLayout* artrechts_bauen();
    QFormLayout* wartungsfelder_bauen();
    void werte_zeigen(const Einstellungswerte& w);
    void kindsliste_fuellen();
    void aenderbar_zeigen();
    void vorschau_zeigen();
    void symbol_zeigen(int nr);
    Ereignisartsatz satz_aus_feldern() const;
    void art_speichern();
    void nach_aenderung();

    QTabWidget* Tabulator = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Tippreset = nullptr;
    QToolButton* Drive[6] = {};
    QRadioButton* Menuansicht[5] = {};
    QLabel* Generationenzahllabel = nullptr;
    QToolButton* Generationplusminus[3] = {};  // [0] "-", [2] "+"
    QLineEdit* Rufnamenkennzeichnung[2] = {};
    QLineEdit* Titelkennzeichnung[2] = {};
    QLineEdit* Geburtsnamekennzeichnung[2] = {};
    QLineEdit* Spaltenbreite[2] = {};

    // The event-kind page.
    QComboBox* Ereignis_art_liste = nullptr;
    QLineEdit* Db_Ereignis_Art = nullptr;
    QLineEdit* DB_Text_vor = nullptr;
    QLineEdit* DB_Text_Nach = nullptr;
    QLineEdit* Indexsort = nullptr;
    QComboBox* DB_Chroniklevel = nullptr;
    QLineEdit* Level = nullptr;
    QCheckBox* Aenderbar = nullptr;
    QLineEdit* Einzug = nullptr;
    QComboBox* pmaxcombo = nullptr;
    QLineEdit* txtzeichen = nullptr;
    QLineEdit* GedTag = nullptr;
    QLineEdit* Ereignisgrund = nullptr;
    QListWidget* personenarten = nullptr;
    QToolButton* DB_Ereignis_Icon[2] = {};
    QLineEdit* Ereignisindex = nullptr;
    QLabel* Index = nullptr;
    QPushButton* Neu_Button[2] = {};
    QPushButton* loeschen = nullptr;
    QPushButton* Reset_Chroniklevel = nullptr;
    QToolButton* Image1 = nullptr;
    QLabel* Ereigniss_Text = nullptr;

    QHash<QString, QWidget*> m_felder;
    Einstellungswerte m_geladen;
    Kennzeichnung m_kennzeichnung_geladen;
    QString m_ini;
    QString m_tabelle;
    QByteArray m_icon[2];
    bool m_wartung = false;
    int m_kurzhilfe = 1;
    Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Container* m_haupt;
};

// zustand and offen: the program state and the opening of the family database the window changes.
void Einstellungen_registrieren(Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

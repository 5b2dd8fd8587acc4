// The settings page "Ereignisse": the event-kind editor on the kind table of the current language.
// The kind in the editor is stored when another one is chosen, when a kind is made or the list is
// reloaded, and on OK; Cancel leaves stored kinds as they are. Its changed state: the kind in the
// editor differs from the one loaded.
#pragma once

#include "einstellungsseite.h"
#include "ereignisartpflege.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Container;

class EinstellungsseiteEreignisse : public Einstellungsseite {
    Q_OBJECT
public:
    // offen: the event kinds' and the family database; hauptfenster: the main window whose event
    // pictures follow a stored kind (null when there is none).
    EinstellungsseiteEreignisse(const QString& ini, Programm::Zustand& zustand, Datenbankmodul::Offen& offen,
                                Container* hauptfenster, QWidget* parent = nullptr);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void uebernehmen() override;
    // Whether the maintainer's fields are shown.
    bool wartungsmodus() const { return m_wartung; }
    // The kind table the editor works on.
    QString ereignistabelle() const { return m_tabelle; }

    // Stores the kind in the editor and loads the one chosen in the list.
    void ereignisladen();
    void Neu_Click(int index);
    void loeschen_Click();
    void Reset_Chroniklevel_Click();
    void Image1_Click();
    // Takes a chosen picture file for icon 0 (screen) or 1 (print); false when refused.
    bool Icon_setzen(int nr, const QString& datei);
    void Icon_Click(int nr);

protected:
    void vergleichswerte(Spaltenwerte& werte) const override;

private:
    // The event kinds' and the family database, null when not open.
    db::Database* ereignisdb() const;
    db::Database* familiendb() const;
    // The kind's row, its fields, its pictures and roles, the maintainer's fields.
    QHBoxLayout* artzeile_bauen();
    QFormLayout* artfelder_bauen();
    QVBoxLayout* artrechts_bauen();
    QFormLayout* wartungsfelder_bauen();
    void kindsliste_fuellen();
    // The editor's fields emptied, then filled with the kind (none when s is null).
    void satz_zeigen(const Ereignisartsatz* s);
    void aenderbar_zeigen();
    void vorschau_zeigen();
    void symbol_zeigen(int nr);
    Ereignisartsatz satz_aus_feldern() const;
    void art_speichern();
    void nach_aenderung();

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

    QString m_tabelle;
    QByteArray m_icon[2];
    bool m_wartung = false;
    Datenbankmodul::Offen& m_offen;
    Container* m_haupt;
};

}  // namespace ZIVIR1

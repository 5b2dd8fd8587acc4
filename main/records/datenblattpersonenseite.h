// The person page of the data sheet: the names box with the caption of the word's kinds, the life
// history, the picture, and the frame of birth and death (qualifiers, dates, places, sex, the
// alive box, the estimated birth year and the age). It shows the person, hands its fields to the
// person's save and compares them for the window's changed state.
#pragma once

#include "namenwoerter.h"
#include "person_speichern.h"

#include "base/saetze/person_satz.h"
#include "main/core/satzfenster.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QRadioButton;
class QTreeWidget;
class QVBoxLayout;

namespace ZIVIR1 {

class Namenbox;
struct Ereignisarten;

class Datenblattpersonenseite : public Satzseite {
    Q_OBJECT
public:
    // arten: the event kinds of the life history (the window's, living as long as it); zustand and
    // offen: the window's program state and opening of the family database.
    Datenblattpersonenseite(Satzfenster& fenster, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen,
                            const Ereignisarten& arten);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;

    // The page's fields as the save of the person reads them, with the name words.
    void eingabe_lesen(Personeingabe& e) const;
    // Re-reads the names box into its words (before a save).
    void namen_ueberarbeiten();
    // Before a save: a date that cannot be stored gets its message (the page shown first by
    // seite_zeigen, the focus back in its box) and false; a date as typed is put into its box's
    // form, its qualifier into the qualifier box; a death before the birth is asked about, and
    // tod_vor_geburt tells that the user wants it stored.
    bool daten_pruefen(const std::function<void()>& seite_zeigen, bool& tod_vor_geburt);
    // The stored dates shown again outside a load (the quick event entry): no edit.
    void lebensdaten_zeigen(const QString& geburt, const QString& tod);
    // The estimated birth year the page shows (0: none).
    int geschaetzte_geburt() const;

    // The life history of the person (with the relatives' events when its box is ticked), the
    // key of the entry chosen in it ("I12" an event, "P3" a person, "0" none), the focus to it.
    void lebenslauf_laden(db::Database* kd, qint64 person);
    QString lebenslauf_eintrag() const;
    void lebenslauf_fokus();
    // The picture fitted again to its frame.
    void bild_auffrischen();

    // The names box: the kind menu's entry and style row, the rework of every word with its
    // report, the menu's checks for the word at the cursor, the focus.
    void namenart_waehlen(int eintrag);
    void namenschrift_aendern(int zeile);
    void namen_ueberarbeiten_komplett();
    Namensmenue namenhaken() const;
    void namen_fokus();

signals:
    // The load read the person (nullptr: none there): the window shows its title and jumps.
    void geladen(const Saetze::Person* person);
    // The names box asks for its kind menu at a point of the screen.
    void namenmenueGewuenscht(const QPoint& global);
    // An entry of the life history was chosen, or opened by a double-click (its key).
    void lebenslaufGewaehlt();
    void lebenslaufGeoeffnet(const QString& eintrag);

protected:
    void vergleichswerte(Spaltenwerte& werte) const override;

private:
    void namenfeld(QVBoxLayout* links);
    void lebenslauffeld(QVBoxLayout* links);
    QGroupBox* lebensdatenrahmen();
    void person_zeigen(db::Database& kd, qint64 n, const Saetze::Person& p);
    bool datum_verlassen(int i);
    void lebt_pruefen();
    void alter_anzeigen();
    void lebenslauf_klick();

    Satzfenster& m_fenster;
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    const Ereignisarten& m_arten;
    Namenbox* m_namen = nullptr;
    QLabel* m_namenart = nullptr;
    QTreeWidget* m_lebenslauf = nullptr;
    QCheckBox* m_verwandtschaft = nullptr;
    QLineEdit* m_datum[2] = {};
    QLineEdit* m_ca[2] = {};
    QLineEdit* m_ort[2] = {};
    QLabel* m_datumicon[2] = {};
    QRadioButton* m_geschlecht[2] = {};
    QCheckBox* m_lebt = nullptr;
    QLabel* m_cageburt = nullptr;
    QLabel* m_alter = nullptr;
    int m_geschaetzt = 0;
    bool m_fuellt = false;        // the fields are being filled: no edit
    bool m_datumMeldung = false;  // a date box's message or question is being shown
};

}  // namespace ZIVIR1

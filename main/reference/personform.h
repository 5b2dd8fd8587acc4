// The person chooser: a modal dialog that picks one person, or collects the members of a family
// or the persons of one role of an event, for the window that opened it.
#pragma once

#include "personwahl.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QWidget;

namespace ZIVIR1 {

class Satzliste;

// The request of the chooser's caller; the opener hands it to the dialog and takes the result back.
Personwahlauftrag& personwahlauftrag();

// Opens the chooser modally for the request (mode, event or family, persons to keep and leave
// out ...) and returns the request with its result filled in.
Personwahlauftrag Personwahl_oeffnen(const Personwahlauftrag& auftrag);

class Personform : public QDialog {
    Q_OBJECT
public:
    explicit Personform(const Personwahlauftrag& auftrag, QWidget* parent = nullptr);

    // Filters the list by the filter controls and moves to the person to keep.
    void filtern_person();
    void Filter_Reset();
    // A click on the current person of the list: picked, OK enabled.
    void person_geklickt();
    // Double-click or Enter on the current person: closes (single pick) or adds it to the choice.
    void person_waehlen();
    // Double-click on an entry of the choice: removed, the list moves to that person.
    void wahl_entfernen(int zeile);
    // Enter in a date box: completed, then checked (text 1061) and filtered.
    void datum_enter(int i);
    // The kind of choice selected: the chosen list is read again from the database.
    void rolle_gewechselt();
    // Saves the choice and closes; false when the save failed (the dialog stays open).
    bool ok();
    void reject() override;
    // Closing with a picked person acts for the caller (result, gallery copy).
    void done(int r) override;

    const Personwahlauftrag& auftrag() const { return m_a; }
    bool gewaehlt() const { return m_gewaehlt; }
    std::vector<Wahleintrag> wahl() const;
    bool einzeln() const { return m_einzeln; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    QListView* Personenliste = nullptr;  // over m_liste: the numbers of the filter's rows
    QComboBox* Personenarten = nullptr;
    QListWidget* Personenwahl = nullptr;
    QLabel* Ereignislabel = nullptr;
    QPushButton* OK[2] = {};
    QPushButton* Cancel[2] = {};

    // The dialog's parts, built in the order they stand.
    QGridLayout* filterzeilen();
    QListView* personenliste();
    QWidget* wahlteil();
    void verbinden();
    void einrichten();
    void liste_fuellen(qint64 auf);
    void schliessen_fuer_aufrufer();
    qint64 aktuelle_person() const;
    void zeigen(int zeile);

    Satzliste* m_liste = nullptr;

    Personwahlauftrag m_a;
    bool m_einzeln = true;
    bool m_gewaehlt = false;
    bool m_geschlossen = false;
    int m_maxhaupt = 0;
    QWidget* m_unten = nullptr;
};

}  // namespace ZIVIR1

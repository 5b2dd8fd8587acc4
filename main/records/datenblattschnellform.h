// The quick data sheet: a four-step wizard that enters persons from one document. Step 1 picks
// the document, step 2 edits its list text and text, step 3 picks the person, step 4 edits the
// person's names, sex, six life events, spouse and which of them the document proves.
#pragma once

#include "datenblattschnell.h"
#include "verwandte.h"

#include "genealogy/ereignistext.h"
#include "main/core/datensatzfenster.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QAbstractButton;

namespace Ui {
class Assistent;
class Eingabeseite;
}  // namespace Ui

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Schnelldokumentseite;
class Schnellpersonenseite;

class Datenblattschnellform : public Datensatzfenster {
    Q_OBJECT
public:
    // zustand: the language of its event kinds and the title of its questions; offen: the opening
    // of the family database its new records go into.
    Datenblattschnellform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

    unsigned faehigkeiten() const override;
    void Datensatz_speichern(bool ohneFrage = false) override;
    // "Neu", "" and the relatives of the toolbar's drop-down.
    void datensatz_anlegen(const QString& typ = QString()) override;
    // Resets the filter of the list of the page shown.
    void Filter_Reset() override;
    void Filter_Reset(int index);
    QLineEdit* Presse() const override;

    int seite_aktuell() const;
    void seite_setzen(int seite);
    qint64 dokument() const;
    qint64 person() const;
    // The list's choice shown (lesen: the list read again first), the wizard's choice state set.
    void datenlisterefresh(int index, bool lesen = true);
    void Datenblatt_laden(qint64 n);
    void Dokument_laden(qint64 n);
    void Dokument_filtern();
    void Datenblatt_filtern();
    // A click on list entry `zeile` (a second click on the chosen entry clears the choice).
    void liste_klick(int index, int zeile);
    void Ankerperson_klick();
    // Whether the candidate may become the person's spouse; if not, the box saying why.
    bool ehepartner_erlaubt(qint64 kandidat);
    void Lebenslaufimage_klick(int r);
    void filterdatum_eingabe(int i);
    void statuszeile();
    // The sheet lost the focus to another window of the main window: the page shown is saved.
    void Form_Deactivate();
    // The window closes: a person made here and left as it was made goes again.
    void verlassen() override;
    // On the person pages "neu" keeps the drop-down of the person's relatives whenever the main
    // window sets its command states again (as it does each time it becomes active).
    void Befehle_nachstellen() override;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Ui::Assistent* Wizard = nullptr;
    // Pages 1 and 3
    QLineEdit* Presse_[2] = {};
    QAbstractButton* Presse_reset[2] = {};
    QListWidget* Datenliste[2] = {};
    QComboBox* Sortierung = nullptr;
    QCheckBox* Filtermarker[2] = {};  // 0 persons, 1 documents
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QCheckBox* Datumfilter[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    // Pages 2 and 4, on the page model
    Schnelldokumentseite* m_dok = nullptr;
    Schnellpersonenseite* m_person = nullptr;

    // The window's parts: the event kinds of the language, the wizard with its four pages and its
    // signals, the help button's record window.
    void ereignisarten_laden();
    void assistent_bauen();
    void assistent_verbinden();
    void hilfe();
    QWidget* dokumentlistenseite();
    QWidget* dokumentseite();
    QWidget* personenlistenseite();
    QWidget* personenseite();
    void seite_gezeigt(int seite);
    void neumenue_person();
    // The entry page of step s (2 the document, 4 the person; nullptr for the lists) and whether it
    // differs from what its load or save left in it; an edit of a page sets or clears the changed
    // flag by the page shown.
    Ui::Eingabeseite* eingabeseite(int s) const;
    bool seite_geaendert(int s) const;
    void aenderung_pruefen();
    // Saves page s (2 the document, 4 the person; other pages nothing).
    void speichern(int s, bool ohneFrage);
    void Datenblatt_speichern();
    void Dokument_speichern();
    void aufruf_uebernehmen();
    void rahmen_zustand(Qt::WindowStates alt, Qt::WindowStates neu);
    // Saves and records the navigation step: document, person and page.
    void entladen();
    void liste_fuellen(int index, const Abfrage& a);
    // The persons datensatz_anlegen made, but the one shown (ausser), go again, the last made first,
    // when nothing was entered or linked to them since (with the links they were made with); one
    // that stays is looked at again the next time.
    void neue_personen_verwerfen(qint64 ausser = 0);

    Ereignisarten m_arten;
    qint64 m_tag[2] = {0, 0};                             // Datenliste(0/1).Tag
    qint64 m_ehepartner_geladen = 0;                      // Ankerperson.Tag
    std::vector<Schnellblatt::Geladenes_wort> m_woerter;  // the name words as loaded
    Abfrage m_abfrage[2];
    bool m_fuellt = false;
    bool m_geschlossen = false;
    // The person whose page 4 could not be saved (an unreadable date): the page keeps its
    // edits when it shows again.
    qint64 m_ungespeichert = 0;
    bool m_deaktiviert = false;
    std::vector<Neue_Person> m_neue;  // the persons datensatz_anlegen made, as they were made
};

// Registers the quick data sheet with the opener.
void Schnellerfassung_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

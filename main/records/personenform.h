// The relatives picker: the modal dialog in which the data sheet links its person to a father, a
// mother, spouses and children.
#pragma once

#include "verwandte.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QStringListModel;
class QStyle;
class QToolButton;
class QVBoxLayout;

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

// What the data sheet hands the picker.
struct Verwandtenauftrag {
    qint64 person = 0;
    bool maennlich = true;
    bool unbekannt = false;  // the sex is unknown: spouses of either sex
    // gebtot(0) and gebtot(1): the birth and death dates as date texts, or their substitutes.
    QString geburt, tod;
    bool nur_markierte = false;  // the data sheet's box for marked records only
    Verwandtenart art = Verwandtenart::Vater;
};

// Shows the picker modally; every change is written when it closes.
void Personenform_oeffnen(const Verwandtenauftrag& auftrag);

// Registers the picker under "Personenform" with the window opener.
void Verwandtenwahl_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

class Personenform : public QDialog {
    Q_OBJECT
public:
    // zustand: the title of its questions; offen: the opening whose event kinds name a new marriage.
    Personenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const Verwandtenauftrag& auftrag,
                 QWidget* parent = nullptr);
    ~Personenform() override;

    // The kind change: the list of the current kind is saved, the sex boxes, the search of a
    // father's children and the date window are set for the kind, the candidates filtered and
    // the stored list read. Nothing happens when the kind is the current one.
    void art_waehlen(Verwandtenart art);
    // The candidates by the filter controls, ordered by list name.
    void filtern();
    // The filter controls reset (search "*", empty date window, no box checked), then filtered.
    void Filter_Reset();
    // The stored relatives of the current kind read again.
    void personen_laden();
    // Double-click or Enter on a candidate: added to the stored list (a parent replaces the one
    // there). False when the candidate list has no current row.
    bool kandidat_waehlen();
    // Double-click on an entry of the stored list: removed once the user confirms (text 8227);
    // true when it was.
    bool auswahl_entfernen(int zeile);
    // Writes the stored list of the current kind; false when the database refused it (a message
    // was shown).
    bool speicher_liste();
    // Closing saves the current kind's list.
    void done(int r) override;

    // 0 before the first kind is chosen.
    int aktuelle_art() const { return m_art; }
    std::vector<qint64> auswahl() const;
    std::vector<qint64> kandidaten() const { return m_kandidaten; }
    // The marriage events made by the saves so far.
    const std::vector<qint64>& neue_ereignisse() const { return m_neue_ereignisse; }
    const Verwandtenauftrag& auftrag() const { return m_a; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // While shown the dialog has the plain pointer, whatever the opener set.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    QLabel* Person = nullptr;
    QToolButton* Personart[5] = {};  // 1 to 4
    QLabel* Auswahltitel = nullptr;
    QListWidget* Auswahlliste = nullptr;
    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* Filtermarker = nullptr;
    QCheckBox* plausibelmarker = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    QListView* Personenliste = nullptr;
    QLabel* Hinweis = nullptr;
    QPushButton* OK = nullptr;

    // The lists' fixed-width font, its line height and the width of 72 characters beside a scroll bar.
    struct Listenmass {
        QFont schrift;
        int zeile = 0;
        int breite = 0;
    };
    static Listenmass listenmass(const QStyle& stil);
    // The dialog's parts from top to bottom, each building its controls and joining their signals.
    QLabel* person_bauen(const Listenmass& mass);
    QHBoxLayout* arten_bauen();
    void auswahl_bauen(QVBoxLayout& haupt, const Listenmass& mass);
    QGridLayout* filter_bauen();
    QHBoxLayout* datumsfenster_bauen();
    QHBoxLayout* schalter_bauen();
    void kandidaten_bauen(QVBoxLayout& haupt, const Listenmass& mass);
    QHBoxLayout* fuss_bauen();

    void auswahl_zeigen(const std::vector<qint64>& personen);
    QString listname(qint64 person) const;

    Verwandtenauftrag m_a;
    Verwandtenspannen m_spannen;
    int m_art = 0;
    bool m_geschlossen = false;
    bool m_zeiger = false;
    QString m_listname;
    QButtonGroup* m_arten = nullptr;
    QStringListModel* m_modell = nullptr;
    std::vector<qint64> m_kandidaten;
    std::vector<qint64> m_neue_ereignisse;
};

}  // namespace ZIVIR1

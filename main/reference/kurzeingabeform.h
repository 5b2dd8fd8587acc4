// The quick event entry: a modal dialog over a scratch event with a live sentence, the event's
// persons and its pending typed links; its save makes the scratch event a real event (or drops it
// for an existing one) and updates the person, or writes a world-history event.
#pragma once

#include "kurzeingabe.h"

#include "genealogy/ereignistext.h"

#include <QDialog>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class OutlookBar;
class RTF_Leiste;
}  // namespace Ui

namespace ZIVIR1 {

// What the caller of the quick entry gives and gets back.
struct Kurzeingabeauftrag {
    Kurzeingabe_aufrufer aufrufer = Kurzeingabe_aufrufer::Ereignisse;
    QString titel;                      // the dialog's caption: the person's list name or "Neues Ereignis"
    qint64 ergebnis = 0;                // the saved event (0 = none; a world-history event for that caller)
    IDatenblatt* datenblatt = nullptr;  // the calling person data sheet, refreshed after a save
};
Kurzeingabeauftrag& kurzeingabeauftrag();

// The "bis" label of a date row, between the from date with its weekday and the to date.
QLabel* Bis_beschriftung(QLineEdit* bis);
// The weekday beside date box i of a date row ("Wochentag_Ereignis(i)"), wide enough for the longest.
QLabel* Wochentag_beschriftung(int i);

class Kurzeingabeform : public QDialog {
    Q_OBJECT
public:
    Kurzeingabeform(Kurzeingabe_aufrufer aufrufer, qint64 person, const QString& titel, QWidget* parent = nullptr);
    ~Kurzeingabeform() override;

    // The person data sheet to refresh after a save (caller Datenblatt).
    void setDatenblatt(IDatenblatt* blatt) { m_datenblatt = blatt; }

    // Writes the event row nnr from the controls (the scratch event: kind, level, dates, texts).
    void ereignisrsupdaten(qint64 nnr);
    // Saves; false when the dialog stays open (an unreadable date, Cancel at a question, a failed write).
    bool speichern();
    // The saves by caller; each leaves the dialog open only when the attempt asked to stay.
    void ereignisupdate();
    void geschichteupdate();
    void reject() override;
    void done(int r) override;
    void Autotext_bilden();
    // The persons of the event through the person chooser, then the bar and the sentence anew.
    void personen_waehlen();
    void Personen_fuellen();
    // The place picker; the pending typed links through the general link dialog; the eraser.
    void Ortanker_klick();
    void Quellenanker_klick();
    void Quellenliste_loeschen();
    void Quellenliste_laden();

    qint64 ereignis() const { return m_n; }
    qint64 gespeichert() const { return m_gespeichert; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QComboBox* Ereignis_art_liste = nullptr;
    QLineEdit* ca = nullptr;
    QLineEdit* datum_Ereignis[2] = {};
    QLabel* Wochentag_Ereignis[2] = {};
    QLabel* Grundlabel = nullptr;
    QLineEdit* Ereignisgrund = nullptr;
    QLineEdit* Ort = nullptr;
    QToolButton* Ortanker = nullptr;
    QLineEdit* Kurztext = nullptr;
    QLabel* autocaption = nullptr;
    Ui::OutlookBar* Personen = nullptr;
    QToolButton* Ankerperson = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    rtf::RichTextBox* memotext = nullptr;
    QTreeWidget* Quellenliste = nullptr;
    QToolButton* Quellenanker = nullptr;
    QToolButton* Quellenlisteloeschen = nullptr;
    QWidget* Speichern = nullptr;

    // The dialog's parts, each building its controls and joining their signals; a world-history
    // entry hides the reason, the persons and the typed links.
    QGridLayout* felder_bauen(bool geschichte);
    QComboBox* artliste_bauen();
    void grund_bauen(QGridLayout& g, int zeile, bool geschichte);
    QLineEdit* kurztext_bauen();
    QHBoxLayout* daten_bauen();
    QHBoxLayout* ort_bauen();
    QVBoxLayout* memo_bauen();
    void personen_bauen(QVBoxLayout& rechts, qint64 person, bool geschichte);
    void quellen_bauen(QVBoxLayout& rechts, bool geschichte);
    QHBoxLayout* knoepfe_bauen();
    // The pending typed links, the scratch event, its sentence and its persons.
    void anfangen(qint64 person);

    Kurzeingabe_werte werte() const;
    void zeile_schreiben();  // the scratch row from the controls
    bool datum_pruefen(int i);
    void ablegen();     // the scratch event goes
    void schliessen();  // the attempt is done: the dialog closes
    Kurzeingabe_aufrufer m_aufrufer;
    qint64 m_person;
    qint64 m_n = 0;
    qint64 m_gespeichert = 0;
    bool m_getippt = false;
    bool m_bleiben = false;  // this save attempt keeps the dialog open
    bool m_flag = false;     // the record-changed flag when the dialog opened
    IDatenblatt* m_datenblatt = nullptr;
    Ereignisarten m_arten;
};

}  // namespace ZIVIR1

// The quick event entry: a modal dialog over a scratch event with a live sentence; its save makes
// the scratch event a real event (or drops it for an existing one) and updates the person.
#pragma once

#include "kurzeingabe.h"

#include "main/core/ereignistext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace rtf { class RichTextBox; }

namespace ZIVIR1 {

// What the caller of the quick entry gives and gets back.
struct Kurzeingabeauftrag {
    Kurzeingabe_aufrufer aufrufer = Kurzeingabe_aufrufer::Ereignisse;
    QString titel;        // the dialog's caption: the person's list name or "Neues Ereignis"
    qint64 ergebnis = 0;  // the saved event (0 = none)
};
Kurzeingabeauftrag& kurzeingabeauftrag();

class Kurzeingabeform : public QDialog {
    Q_OBJECT
public:
    Kurzeingabeform(Kurzeingabe_aufrufer aufrufer, qint64 person, const QString& titel, QWidget* parent = nullptr);

    // Saves; false when the dialog stays open (an unreadable date, Cancel at a question).
    bool speichern();
    void reject() override;
    void Autotext_bilden();
    qint64 ereignis() const { return m_n; }
    qint64 gespeichert() const { return m_gespeichert; }

    QComboBox* Ereignis_art_liste = nullptr;
    QLineEdit* ca = nullptr;
    QLineEdit* datum_Ereignis[2] = {};
    QLabel* Wochentag_Ereignis[2] = {};
    QLineEdit* Ereignisgrund = nullptr;
    QLineEdit* Ort = nullptr;
    QLineEdit* Kurztext = nullptr;
    QLabel* autocaption = nullptr;
    rtf::RichTextBox* memotext = nullptr;

private:
    Kurzeingabe_werte werte() const;
    bool datum_pruefen(int i);
    void ablegen();   // the scratch event goes
    Kurzeingabe_aufrufer m_aufrufer;
    qint64 m_person;
    qint64 m_n = 0;
    qint64 m_gespeichert = 0;
    bool m_getippt = false;
    Ereignisarten m_arten;
};

}  // namespace ZIVIR1

// The anniversaries of the day: a window inside the main window with the persons born or died
// today (optionally the next 30 days, optionally only the living), the name days from today round
// the year and today's family and world-history events; a double-click opens the record.
#pragma once

#include "jahrestage.h"

#include "main/core/datensatzfenster.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Jtageform : public Datensatzfenster {
    Q_OBJECT
public:
    // offen: the opening whose databases it searches.
    explicit Jtageform(Datenbankmodul::Offen& offen);
    ~Jtageform() override;

    // Every activation: the person, event and name-day lists anew, then the history step.
    void Form_Activate();
    void jtage_Personen();
    void jtage_Namen();
    void jtage_Ereignisse();
    // A double-click on the current line of that list.
    void doppelklick(Jahrestagliste_art art);
    // Writes the start-up setting (once).
    void entladen();

    // The day shown (today; tests set another one before the lists are filled).
    QDate heute = QDate::currentDate();

    // How a double-click's window is opened; tests replace it. Empty: the window opener.
    static void setSprung(std::function<void(const Jahrestag_sprung&)> sprung);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Datenbankmodul::Offen& m_offen;
    QLabel* Datumpanel = nullptr;  // Satzpanel: today as "dd. mm."
    QGroupBox* Personenframe = nullptr;
    QListWidget* Personenliste = nullptr;
    QCheckBox* nur_lebend = nullptr;
    QCheckBox* naechste_Tage = nullptr;
    QGroupBox* Namenstageframe = nullptr;
    QListWidget* Namenstageliste = nullptr;
    QGroupBox* Geschichtsframe = nullptr;
    QListWidget* Geschichtstageliste = nullptr;
    QCheckBox* Ereignis_DB[2] = {};
    QCheckBox* Jahrestagestart = nullptr;

    // The window's parts; each builds its controls and returns its frame.
    QLabel* datumsfeld();
    QGroupBox* personenrahmen();
    QGroupBox* namenstagerahmen();
    QGroupBox* geschichtsrahmen();
    void fuellen(QListWidget* liste, const Jahrestagliste& zeilen);
    void ereignis_geklickt();
    bool m_rahmenwechsel = false;
    bool m_entladen = false;
    Jahrestagliste m_ereignisse;
};

}  // namespace ZIVIR1

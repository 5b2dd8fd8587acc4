// What the two online wizard windows share: the wizard with its buttons, the filter row over the
// upper person list (persons not chosen) and the lower list (persons chosen), the answer page
// shown without scripts or remote content, the user-data question and the lock for a database of
// another installation. The user-data dialog writes reg.dat.
#pragma once

#include "base/saetze/familien.h"
#include "base/saetze/personen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/orte.h"
#include "base/saetze/bilder.h"
#include "base/saetze/online.h"
#include "main/online/onlineauswahl.h"
#include "genealogy/kern_abfrage.h"
#include "main/core/datensatzfenster.h"

#include <QDialog>
#include <QStringList>
#include <QTextBrowser>

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QListWidget;

namespace Ui {
class Assistent;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Container;

class Antwortanzeige;
class Onlinefilterzeile;

class Onlinefenster : public Datensatzfenster {
    Q_OBJECT
public:
    // wahl: the persons' choice the window lists and sets. zustand: the program state whose ending
    // flag stops a transfer; offen: the open family database the lists and marks read and write;
    // hauptfenster: the main window whose status line and buttons the transfer uses (none without one).
    Onlinefenster(const QString& name, Saetze::Online::Wahl wahl, const Programm::Zustand& zustand, Datenbankmodul::Offen& offen,
                  Container* hauptfenster, QWidget* parent = nullptr);

    QLineEdit* Presse() const override;
    void filtern() override;
    void Filter_Reset() override;

    // The upper list's statement with its values (the filter when one was applied); the mark
    // commands of the context menu apply it.
    const Abfrage& obere_Abfrage() const { return m_obere; }
    // Refills both lists; each moves to the first entry not smaller than the list name.
    void listen_auffrischen(const QString& listname = QString());
    // Any person chosen (the window's column set); without one the person page does not go on.
    bool personen_gewaehlt() const;
    // The record numbers a list shows, in order.
    QList<qint64> listensaetze(int liste) const;
    // A double-click on a list entry (the record number).
    virtual void person_gewaehlt(int liste, qint64 person) = 0;

    // The window closes once the current event is done (after "Abbruch" at the first question).
    void schliessen();
    // The wizard cannot go on (a database of another installation).
    bool gesperrt() const { return m_gesperrt; }
    void sperren(bool an);
    // Texts 9712-9714 and the lock, unless the database is the user's own. True when it is.
    bool eigene_pruefen();

    // The user-data loop: the name, or after "Registrieren" the user-data window and again;
    // "Hilfe" the help topic and again. Empty when there is none (after "Abbruch" or after asking).
    enum class Anwender { Name, Abbruch, Gefragt };
    Anwender anwender_erfragen(QString& name);
    // Reads (and shows) the user data; enables or disables Next.
    virtual Anwender registerdaten_ermitteln() = 0;

    // The chosen persons' column written.
    void auswahl_setzen(qint64 person, bool an);

    // The mark commands of the context menus reach the lists through these.
    unsigned faehigkeiten() const override;
    QString Personenliste_abfrage(std::vector<db::Value>& werte) const override;
    void Personenlisten_auffrischen() override { listen_auffrischen(); }
    // The context menu of person list i (0 upper, 1 lower; 2 the query window's hit list) at a
    // global position, its Tag and entries set for that list.
    void listenmenue(int liste, const QPoint& pos);

protected:
    // The wizard the pages go into.
    Ui::Assistent& wizard() const { return *Wizard; }
    virtual QString untere_Abfrage() const = 0;
    Saetze::Online::Wahl wahl() const { return m_wahl; }
    const Programm::Zustand& programmzustand() const { return m_zustand; }
    Datenbankmodul::Offen& offen() const { return m_offen; }
    Container* hauptfenster() const { return m_haupt; }
    void listen_laden(QListWidget* l, const Abfrage& a, const QString& listname);
    QWidget* listenseite(QLabel* zwischen = nullptr);
    // The transfer page with the start button's text and what it runs, the number of result
    // labels, the answer view shown or not, and the window's own controls below them (filled by
    // the caller).
    QWidget* uebertragungsseite(int starttext, int resultate, bool antwortseite, std::function<void()> starten,
                                QBoxLayout*& zusatz);
    // The transfer page on showing: the person label's text with the number of persons to send;
    // start and finish buttons enabled when there are any.
    void zu_uebertragen(int text, qint64 anzahl);
    // The start button enabled or not.
    void start_erlauben(bool an);
    bool start_erlaubt() const;
    // The start of a run: cancel offered, the results cleared, the persons read (after a message
    // none) and the progress bar set to their number.
    std::vector<Onlineauswahl::Person>
    lauf_beginnen(const std::function<std::vector<Onlineauswahl::Person>(db::Database&)>& personen);
    // Person i of the run (from 0) in the progress bar and the person label, drawn at once.
    void person_zeigen(size_t i, const QString& listname);
    // Result label r's text; the last answer file in the answer view.
    void resultat_zeigen(int r, const QString& text);
    void antwort_zeigen();
    // After each person: cancelled, or the main program has begun to end. The end of a run
    // forgets the cancel.
    bool lauf_abgebrochen() const;
    void lauf_beenden();
    // Before the transfer page: results cleared, a blank answer page, progress and person reset.
    void antwort_leeren();
    // The wizard's cancel button, shown and enabled only while a transfer runs.
    void abbrechen_anbieten(bool an);
    void showEvent(QShowEvent* e) override;
    // The first showing: after the user data (without them, after "Abbruch", the window closes)
    // the database's owner is checked.
    virtual void erste_Aktivierung() = 0;
    // The end of loading: status bar cleared, the upper list unfiltered, page 1.
    void laden_beenden();
    // The person page's next button off while no person is chosen.
    void auswahl_pruefen();
    // Downloads check.txt; without it text 9763, the start button enabled again, false.
    bool verbindung_pruefen();
    // The start of a transfer: false (nothing begun) while one runs (laeuft), the wizard is locked,
    // no database is open or the connection check fails; else laeuft is set. start_aus turns the
    // start button off before the check.
    bool lauf_anfangen(bool& laeuft, bool start_aus);

private:
    Ui::Assistent* Wizard = nullptr;
    Onlinefilterzeile* Filterzeile = nullptr;
    QListWidget* Personenliste[2] = {nullptr, nullptr};  // 0 upper (not chosen), 1 lower (chosen)
    // The transfer page: start button, progress, current person, result labels, answer view.
    QPushButton* Startdatenuebertragung = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QLabel* Personlabel = nullptr;
    std::vector<QLabel*> Resultat;
    Antwortanzeige* Browser = nullptr;
    // The user was asked for their data once.
    bool m_gefragt = false;
    Saetze::Online::Wahl m_wahl;
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Container* m_haupt;
    Abfrage m_obere;
    bool m_gesperrt = false;
    bool m_aktiviert = false;
};

// Registers both windows and the user-data dialog with the window opener.
// zustand and offen: the program state and the opening of the family database the windows use.
void Onlinefenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

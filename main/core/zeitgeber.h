// The main window's two one-second timers: the hand-back timer, which offers to open the family
// database the GEDCOM importer has left in exchange\import.tmp, and the online timer, which finds
// out whether the computer is online and offers a newer update; the choice of the online-database
// buttons.
#pragma once

#include "main/onlineclient/uebertragung.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QTimer;

namespace Programm {
struct Zustand;
}

namespace Ui {
class Werkzeugleiste;
}

namespace ZIVIR1 {

class Container;

// ---- Hand-back file ---------------------------------------------------------------------------------

// <program folder>/exchange/import.tmp
QString Rueckgabedatei();

// Reads the first item of the file (up to the first comma or line end, blanks trimmed) and deletes
// the file; "" when there is none.
QString Rueckgabe_lesen(const QString& datei);

// True for an existing file whose name ends in ".KD" and which opens as a family database.
bool ist_Familiendatenbank(const QString& pfad);

struct Rueckgabedienste {
    // Saves and closes the record windows, opens the database, records it in the recent list and
    // refreshes the main window. Empty: the main window's database switch.
    std::function<void(const QString& pfad)> oeffnen;
};

// One tick of Fenstertimer: when the hand-back file is there, it is read and deleted; when it names
// a family database, the user is asked (text 4024 and the path) and OK opens it. True when the
// database was opened.
bool Fenstertimer_Timer(const Rueckgabedienste& dienste = {});

// ---- Online timer --------------------------------------------------------------------------------------

// <program folder>/internet/updates/check.txt and <program folder>/internet/update.ini
QString Ankuendigungsdatei();
QString Updateini();

// The update manager program <program folder>/Internet/update (or update.exe); "" while it is not
// installed, after a message (text 21474) that names the missing program.
QString Updatemanager();

// The date of an announcement or a lastupdate value: "dd.mm.yyyy" or "dd-mm-yyyy", optionally with
// a time after a blank; "0" and other numbers are day serials. nullopt for anything else (an error
// page, garbage).
std::optional<QDateTime> Updatedatum_lesen(const QString& text);

class Onlinetimer : public QObject {
    Q_OBJECT
public:
    struct Anbindung {
        QLabel* onlinestatus = nullptr;        // the online-status icon (may be null)
        std::function<void(bool)> H_Iv_aktiv;  // enables the menu command H_Iv
        std::function<void()> onlineDatenbankVerfuegbar;
        std::function<bool()> hauptfensterAktiv;  // false: the tick does nothing
        std::function<void()> updateStarten;      // starts the update manager
        std::function<void()> hauptfensterSchliessen;
        std::function<void(const QString&)> statusanzeige;  // info panel of the status bar
        std::function<QString()> basisadresse;              // default: text 9903 or 9909
        std::function<qint64()> jetztMs;                    // default: the system clock
    };
    // zustand: the program state (its ending flag, the message title). The timer is the main
    // window's internet timer (or null in tests that call tick()).
    Onlinetimer(const Programm::Zustand& zustand, QTimer* timer, Anbindung anbindung, QObject* parent = nullptr);

    void tick();
    // As the command H_Iv and each activation of the main window: the timer runs again (unless the
    // announcement has arrived in this run).
    void starten();

    bool angefordert() const { return m_angefordert; }
    bool zyklusLaeuft() const { return m_zyklusStart != 0; }
    bool erledigt() const { return m_erledigt; }
    bool laeuft() const;
    Internetuebertragung& internet() { return m_internet; }
    QString icon() const { return m_icon; }
    // What failed in the check's own request of this cycle ("" when nothing did); the offline
    // icon's tooltip names it.
    QString fehler() const { return m_fehler; }

private:
    void zeigen(const QString& bild, const QString& tooltip, bool online);
    void pruefeAnkuendigung();
    const Programm::Zustand& m_zustand;
    QTimer* m_timer;
    Anbindung m_a;
    Internetuebertragung m_internet;
    bool m_angefordert = false;
    qint64 m_zyklusStart = 0;
    bool m_erledigt = false;
    bool m_aktiv = false;
    QString m_icon;
    QString m_fehler;
};

// ---- Online-database buttons ------------------------------------------------------------------------

// Container.Online_Datenbank_verfuegbar: hides both buttons of a database of another installation;
// else shows "Online" when no user is registered, "Online_suche" when one is; enables both.
void Online_Datenbank_verfuegbar(Ui::Werkzeugleiste& leiste, bool eigeneDatenbank, const QString& anwendername);

// Connects both timers of the main window to the routines above; the main window starts them.
// zustand: the program state the main window shows; onlinestatus: its online icon. Returns the
// online timer (owned by the main window).
Onlinetimer* Zeitgeber_einrichten(Container& c, const Programm::Zustand& zustand, QTimer* fenstertimer, QTimer* internettimer,
                                  QLabel* onlinestatus);

}  // namespace ZIVIR1

// The update manager's window: the offer list with its dependencies, the download progress, the
// online status picture, the clock and the commands (start the main program, help, info).
#pragma once

#include "reportframe/kontext.h"
#include "tools/update/updatelogik.h"

#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Update {

class Auswahl : public QWidget, public Modul::IHauptfenster {
    Q_OBJECT
public:
    explicit Auswahl(const Ordner& o, QWidget* parent = nullptr);

    // Fetches the index and fills the offer list (start-up step after the window shows).
    void laden();
    // Completes the selection with the dependencies of the selected lines.
    void testeAbhaengigkeit();
    // Installs the selected lines; true when the swap program was started.
    bool Start_Click();
    // "KD" starts the main program and ends, "Hilfe", "Info".
    void programmteil_starten(const QString& modus, const QString& text, int textnummer);

    void initladen() override {}
    void initspeichern() override {}
    QWidget* fenster() override { return this; }

    // The transport (tests set a stand-in); the program's end; a program start (path, arguments).
    std::unique_ptr<Transport> transport;
    std::function<void()> beenden;
    std::function<bool(const QString&, const QStringList&)> starten;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void online(bool an);
    // The parts of the window, top to bottom.
    std::unique_ptr<Transport> netztransport();
    QMenuBar* menue();
    QPushButton* statusknopf();
    void angebotsteil(QVBoxLayout* v);  // the offer list's caption, the list, the start command
    QHBoxLayout* leiste();              // the window calls, the progress bar, the clock
    QProgressBar* fortschrittsbalken();
    void uhr_starten();
    // The offer list and its commands shown or hidden.
    void angebot_zeigen(bool an);
    // A tool tip, shown only with the short help on.
    void tipp(QWidget* w, int n) const;

    QPushButton* status = nullptr;
    QToolButton* Fensteraufruf[4] = {nullptr, nullptr, nullptr, nullptr};
    QProgressBar* Fortschritt = nullptr;
    QLabel* Zeitangabe = nullptr;
    QListWidget* Dateienliste = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Dateinauswaehlbar = nullptr;
    QPushButton* Start = nullptr;
    Ordner m_o;
    Tabelle m_tabelle;
    bool m_geschlossen = false;
    bool m_kurzhilfe = true;
};

}  // namespace Update

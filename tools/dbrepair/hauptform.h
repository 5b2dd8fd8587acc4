// The window of the database repair: one button for another run, the file dialog opened as soon
// as the window shows, the status bar's end, help, clock and info commands.
#pragma once

#include "reportframe/kontext.h"

#include <QWidget>

class QLabel;
class QLayout;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;

namespace Dbrepair {

class Hauptform : public QWidget, public Modul::IHauptfenster {
    Q_OBJECT
public:
    explicit Hauptform(const QString& eigenerOrdner, QWidget* parent = nullptr);

    // One run: the file dialog, then the repair of the chosen file.
    void Datenbank_reparieren_Click();
    // "KD" ends at once, "Hilfe", "Info".
    void panelaufruf(const QString& schluessel);

    void initladen() override;
    void initspeichern() override;
    QWidget* fenster() override { return this; }

    // The program's end (tests replace it).
    std::function<void()> beenden;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // "Datei" with "Ende", "?" with "Hilfe".
    QMenuBar* menue();
    // The button of another run, inside its margin.
    QLayout* mitte();
    // The panels "KD" and "Hilfe" (with the help logo), the clock and "Info".
    QStatusBar* leiste();
    // The clock's time now and every second.
    void uhr_starten();

    QPushButton* m_reparieren = nullptr;
    QLabel* m_uhr = nullptr;
    QString m_ordner;
    QString m_hilfedatei;
    QTimer* m_takt = nullptr;
    bool m_gestartet = false;
};

}  // namespace Dbrepair

// The window of the database repair: one button for another run, the file dialog opened as soon
// as the window shows, the status bar's end, help, clock and info commands.
#pragma once

#include "reportframe/kontext.h"

#include <QWidget>

class QLabel;
class QPushButton;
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

    QPushButton* Datenbank_reparieren = nullptr;
    QPushButton* Panel_KD = nullptr;
    QPushButton* Panel_Hilfe = nullptr;
    QLabel* Uhr = nullptr;
    QPushButton* Panel_Info = nullptr;
    // The program's end (tests replace it).
    std::function<void()> beenden;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString m_ordner;
    QString m_hilfedatei;
    QTimer* m_takt = nullptr;
    bool m_gestartet = false;
};

}  // namespace Dbrepair

// The main window: a multi-document window with the menu bar, the outlook bar, the main toolbar
// with its right-hand info box, the status bar, the background picture and the record windows.
#pragma once

#include "hauptrahmen.h"

#include "ui/steuerelemente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QMediaPlayer;
class QAudioOutput;
class QMdiSubWindow;
class QProgressBar;

class QImage;

namespace db {
class Database;
}

namespace Programm {
struct Zustand;
}

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

class Datensatzfenster;
class Onlinetimer;

// The start person of the ancestor numbering (0 = none).
qint64& Startperson();

// Fills the start-person combo of the main window from the families' start persons.
void Startpersonen_laden();
// The anniversary search of the day: enables the toolbar button "Jahrestage" when a person's list
// name or an event's list text holds today's "dd.mm." or "dd-mm-".
void Jahrestage_suchen();

// The caption of a window by its name: its language text, or the name when it has none.
QString Fenstertitel(const QString& name);
// The shipped picture of an outlook-bar or toolbar key: bmp/prog/<key>.ico, .gif or .png under the
// program folder; "" when none is there.
QString Programmbild(const QString& schluessel);

// The two search texts of a day ("03.03.", "03-03-").
QStringList Jahrestage_muster(const QDate& tag);

class Container : public QMainWindow, public Hauptrahmen {
    Q_OBJECT
public:
    // zustand: the program state the main window shows and ends by (title, language, short help,
    // program folder, the ending flag); offen: the opening of the family database, whose members a
    // database switch replaces.
    Container(Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    // The opening it was given.
    Datenbankmodul::Offen& oeffnung() const { return m_offen; }
    ~Container() override;
    static Container* instanz();

    // The main window's bars and controls.
    Ui::Menueleiste* menueleiste() const { return MenuBar; }
    Ui::OutlookBar* outlookbar() const { return OutBar; }
    Ui::Werkzeugleiste* werkzeugleiste() const { return toolbar; }
    Ui::Statusleiste* statusleiste() const { return StatusBar; }
    Ui::Hintergrundflaeche* hintergrund() const { return Backpic; }
    // The start-person combo of the ancestor numbering.
    QComboBox* startpersonenwahl() const { return Kekule1Zivir; }
    // The edit switch of the status bar.
    QCheckBox* bearbeitungsschalter() const { return Editon; }
    // The window closer of the info box enabled or disabled.
    void fensterschliesserAktiv(bool an);
    // The online timer's check and the transfer all downloads go through; its timer.
    Onlinetimer* onlinetimer() const { return online; }
    QTimer* internettimer() const { return internetdateitimer; }
    // Event-kind icons: "I<Index>" screen, "D<Index>" print, "FP", "MP", "WP".
    const QHash<QString, QIcon>& ereignisbilder() const { return Ereignis_images; }

    // mode 0: online icon and edit switch; mode 1: record panels. Dates as day serials (0 = none).
    void statusbaranzeige(int modus, qint64 anzahl, qint64 nummer, double erstellt, double geaendert,
                          const QString& info) override;
    // The backup's progress in the status bar: shown from 0 to 99 per cent, hidden otherwise.
    void sicherungsfortschritt(int prozent);
    void Elemente_anzeigen();
    void ereignis_data_laden();
    bool containerbildladen(const QString& datei);
    bool containerbildladen(const QImage& bild);
    void musikspielen(int spielen);
    void Containermenueseinrichten();
    void MENUE_letzte_files_laden();
    void Datenbank_anlegen();
    void Datenbank_oeffnen();
    // The toolbar's online buttons for the open database and the registered user.
    void Online_Datenbank_verfuegbar();

    // First activation (once) and every activation.
    void aktiviert();
    bool ersteAktivierungGelaufen() const { return m_ersteAktivierung; }

    // Record windows inside the main window.
    QList<Datensatzfenster*> fenster() const;
    Datensatzfenster* fenster(const QString& name) const override;
    Datensatzfenster* aktivesFenster() const;
    // The name of the active window; "Container" when none is open.
    QString aktiverFenstername() const override;
    // Adds the window as a child of the main window and shows it.
    QMdiSubWindow* fensterAufnehmen(Datensatzfenster* f);
    QMdiSubWindow* rahmen(const Datensatzfenster* f) const;
    void fensterAktivieren(Datensatzfenster* f);
    // Unloads the window (no saving).
    void fensterEntladen(Datensatzfenster* f) override;

    // The rest of what the record windows ask of it.
    void knopfAktiv(const QString& knopf, bool an) override;
    void knopfSichtbar(const QString& knopf, bool an) override;
    bool istKnopfSichtbar(const QString& knopf) const override;
    QToolButton* knopf(const QString& knopf) const override;
    void kontextmenueZeigen(const QString& menue, const QPoint& global) override;
    QAction* menueeintrag(const QString& eintrag) const override;
    bool bearbeitungAn() const override;
    QIcon ereignisbild(const QString& schluessel) const override;
    bool angezeigt() const override { return isVisible(); }
    QSize groesse() const override { return size(); }
    // Size of the area the record windows live in, in twips.
    QSize innenTwips() const;
    int outlookbarTwips() const;

    // Outlook-bar item click (group and item from 0).
    void OutBar_ItemClick(int gruppe, int eintrag);

    // Closes the main window without the question (end of program).
    void ohneFrageSchliessen();

signals:
    void aktiviertSignal();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The open family database; nullptr when none is open.
    db::Database* familiendatenbank() const;
    void aufbauen();
    void menueKlick(const QString& schluessel);
    void musikWeiter();
    Ui::Menueleiste* MenuBar = nullptr;
    Ui::OutlookBar* OutBar = nullptr;
    Ui::Werkzeugleiste* toolbar = nullptr;
    Ui::Statusleiste* StatusBar = nullptr;
    Ui::Hintergrundflaeche* Backpic = nullptr;
    QLabel* Kekule1Ahnenlabel = nullptr;
    QComboBox* Kekule1Zivir = nullptr;
    QToolButton* Fensterschliesser = nullptr;
    QLabel* Onlinestatus = nullptr;
    QCheckBox* Editon = nullptr;
    QTimer* Fenstertimer = nullptr;
    QTimer* internetdateitimer = nullptr;
    QProgressBar* Sicherungsanzeige = nullptr;
    bool schliessenOhneFrage = false;
    // The online timer's check and the transfer all downloads go through.
    Onlinetimer* online = nullptr;
    // Event-kind icons: "I<Index>" screen, "D<Index>" print, "FP", "MP", "WP".
    QHash<QString, QIcon> Ereignis_images;
    // Background music: the play list and the current entry (-1 none).
    QStringList musikliste;
    int musikaktuell = -1;
    QMediaPlayer* MCIcontrol = nullptr;

    bool m_ersteAktivierung = false;
    QPointer<Datensatzfenster> m_aktiv;
    QAudioOutput* m_audio = nullptr;
    Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
};

}  // namespace ZIVIR1

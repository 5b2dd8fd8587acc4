// The add-in window: the programs, help files and films of one category folder under the program
// folder, with title, description and version, and opening a file by its kind.
#pragma once

#include "main/core/datensatzfenster.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Container;

// A category: caption text, folder under the program folder, file patterns in listing order.
struct Addinkategorie {
    QString name;
    int titeltext;
    QString ordner;
    QStringList muster;
};
// The category of that name; nullptr for any other.
const Addinkategorie* Addinkategorie_suchen(const QString& name);

// Whether a file matches a pattern. "*.exe" stands for the programs: a name ending in ".exe", or an
// executable file without an ending.
bool Addinmuster_passt(const QString& pfad, const QString& muster);

struct Addineintrag {
    QString datei;  // file name, the entry's key
    QString titel;
    QString muster;         // the pattern that listed it
    bool veraltet = false;  // exchange program of another version: greyed, never started
};
// The entries of a category: folder path (ending in "/") and entries, filtered by the search text
// (empty or "*": all; else the full path must contain it, without regard to case).
struct Addinliste {
    QString ordner;
    std::vector<Addineintrag> eintraege;
};
Addinliste Addinliste_lesen(const QString& kategorie, const QString& suche);

// The title of a file from texts 8501..8699 ("file name|title"; a program without ".exe" also
// matches its name with ".exe"), the file name when none matches before "***ENDE***".
QString Addintitel(const QString& datei);
// Description from the entry's own settings file (section Titel, key Beschreibung).
QString Addinbeschreibung(const QString& pfad);
// The version text of the file ("4.1.0.0").
QString Addinversion(const QString& pfad);
// An exchange program must be of version 4.1.
bool Addin_veraltet(const QString& pfad);
// The info line: description, line break, text 1092 and the version, or the file date when the
// version's value is 0.
QString Addininfo(const QString& pfad);
// The picture of an entry in <program folder>/bmp/prog/ ("disk.ico", "pdf.ico" ...).
QString Addinbildname(const QString& pfad, const QString& muster);

// What opening a file does outside the program; tests replace it. Null members go back to the
// standard (sys::startProgram with no arguments, sys::openDocument, ending the main program).
// programm_aktivieren tells whether the started program is in front; it is asked again until it is
// or Addin_aktivierungsfrist_ms have passed (the standard: the desktop has put the new program's
// window in front itself, so the main program is no longer the active application).
struct Addinumgebung {
    std::function<bool(const QString& programm)> programm_starten;
    std::function<bool(const QString& datei)> dokument_oeffnen;
    std::function<void()> hauptprogramm_beenden;
    std::function<bool()> programm_aktivieren;
};
inline constexpr int Addin_aktivierungsfrist_ms = 1728;
void setAddinumgebung(const Addinumgebung& u);
Addinumgebung& addinumgebung();

// Opens a file by its kind: programs are started with no arguments while the start window shows
// text 3203 (the update manager also sets the ending flag); help, PDF and media files go to the
// desktop. A missing file: text 3322; a program that cannot start: text 3323 with the path, after
// the start window has closed. Background music stops when a file other than the update manager
// is opened. The update manager's ending flag is set in the program state; the music is the main
// window's (none without one).
void Datei_ausfuehren(const QString& pfad, Programm::Zustand& zustand, Container* hauptfenster);

// Starts an entry of the window: an outdated one is refused with the error box (false); otherwise
// the file is opened, and when the ending flag is set afterwards the main program ends.
bool Addin_starten(const QString& ordner, const Addineintrag& e, Programm::Zustand& zustand, Container* hauptfenster);

class Addinform : public Datensatzfenster {
    Q_OBJECT
public:
    Addinform(Programm::Zustand& zustand, Container* hauptfenster, QWidget* parent = nullptr);
    unsigned faehigkeiten() const override { return F_FilterReset; }
    QLineEdit* Presse() const override { return m_presse; }
    void Filter_Reset() override;

    QString kategorie() const;
    void liste_zeigen();
    void Eintraege_zeigen(const QString& muster);
    void Form_Activate();

    QListWidget* Listen() const { return m_listen; }
    QLabel* Listeninfo() const { return m_info; }
    QPushButton* Addinaufruf() const { return m_aufruf; }
    // Starts the entry of that row (double-click); false when refused or no entry.
    bool eintrag_starten(QListWidgetItem* item);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void auswahl_zeigen();
    void ausrichten();

    QLineEdit* m_presse = nullptr;
    QAbstractButton* m_reset = nullptr;
    QListWidget* m_listen = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_aufruf = nullptr;
    Addinliste m_liste;
    bool m_rahmenwechsel = false;  // the frame is being maximised
    Programm::Zustand& m_zustand;
    Container* m_haupt;
};

// zustand: the program state the window uses.
void Addinfenster_registrieren(Programm::Zustand& zustand);

}  // namespace ZIVIR1

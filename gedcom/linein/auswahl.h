// The window of the GEDCOM import: a four-page wizard over the import library. Page 1 chooses
// the GEDCOM file (read at once into the staging rows), page 2 shows its header and the number
// of persons, page 3 the import scope (kept in linein.ini), page 4 runs the import and shows its
// log. Beenden hands the new database back to the main program.
#pragma once

#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"
#include "gedcom/import/texte.h"

#include "reportframe/kontext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class Assistent;
}

namespace Linein {

class Auswahl : public QWidget, public Modul::IHauptfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the importer's folder (the exchange folder below the program folder).
    explicit Auswahl(const QString& eigenerOrdner, QWidget* parent = nullptr);
    ~Auswahl() override;

    // IHauptfenster: the scope is read at load and written when page 3 is shown.
    void initladen() override;
    void initspeichern() override;
    QWidget* fenster() override { return this; }

    QString iniDatei() const;
    QString programmordner() const;

    // Page 1: the folder the file list shows, and a click on a file name of it.
    void ordnerZeigen(const QString& ordner);
    void dateiKlick(const QString& name);
    // Reads the GEDCOM file into the staging rows and fills page 2.
    void gedoeffnen(const QString& datei);
    // The Start button: the import run.
    Gedcomimport::Laufergebnis starten();
    // The Beenden button: hand-back, then the window closes.
    void beenden();
    // Esc.
    void abbrechen() { m_abbruch = true; }

    // The file name of the new database after a completed import ("" before).
    QString tag() const { return m_tag; }
    // The folder the new database goes into (page 3): the one chosen or remembered in linein.ini,
    // else the GEDCOM file's folder when it can be written, else the user's documents folder.
    QString zielordner() const { return m_ziel; }
    void zielordnerSetzen(const QString& ordner);
    bool gelesen() const { return m_gelesen.staging && !m_gelesen.staging->leer(); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Ui::Assistent* Wizard = nullptr;
    // page 1
    QLineEdit* Verzeichnisse = nullptr;
    QPushButton* Durchsuchen = nullptr;
    QListWidget* Dateien = nullptr;
    QLabel* Zaehlerlabel = nullptr;
    // page 2
    rtf::RichTextBox* GEDinfo = nullptr;
    QLabel* Gedinfopersonen = nullptr;
    // page 3
    QListWidget* Wahlliste = nullptr;
    QLineEdit* Zielordner = nullptr;
    QPushButton* Zielwahl = nullptr;
    // page 4
    QLabel* Label1 = nullptr;
    QLabel* Gedcounter_label = nullptr;
    QPlainTextEdit* Fortschrittinfo = nullptr;
    QProgressBar* Fortschrittpersonpanel = nullptr;
    QLabel* Fortschrittperson = nullptr;

    QWidget* seite1();
    QWidget* seite2();
    QWidget* seite3();
    QWidget* seite4();
    void seiteGezeigt(int neu);
    void umfangSpeichern();
    void weiterAktiv(bool an);
    void startAktiv(bool an);
    void fortschritt(const QString& t);
    bool unterbrechen();

    QString m_eigen;
    QString m_ordner;  // the remembered folder
    QString m_datei;   // the remembered file name
    QString m_gelesenePfad;
    Gedcomimport::Tagtexte m_tags;
    Gedcomimport::Leseergebnis m_gelesen;
    QString m_tag;
    QString m_zielpfad;       // the new database's full path after a completed import
    QString m_ziel;           // the target folder
    bool m_zielFest = false;  // chosen or remembered: a file read elsewhere does not move it
    void zielVorschlagen();
    bool m_abbruch = false;
    bool m_weiter = false;  // Next on page 1
    bool m_start = false;   // Start
    bool m_arbeitet = false;
    bool m_geschlossen = false;
    int m_takt = 0;
};

}  // namespace Linein

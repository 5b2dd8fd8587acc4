// The window of the GEDCOM export: a wizard over the export library. Page 1 chooses the persons
// (Daten.Markierung), pages 2 and 3 the event kinds and records left out, page 4 the submitter,
// page 5 the output file, page 6 shows the summary and runs the export. The frame embeds the
// wizard in the window as it does the import's.
#pragma once

#include "gedcom/export/lauf.h"

#include "reportframe/kontext.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Ui {
class Assistent;
}

namespace Lineout {

class Auswahl : public QWidget, public Modul::IHauptfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the program's own folder (GEDCOM-Export.ini, gedcom-import-txt.ini).
    explicit Auswahl(const QString& eigenerOrdner, QWidget* parent = nullptr);
    ~Auswahl() override;

    // IHauptfenster: the settings are read at start, written at close.
    void initladen() override;
    void initspeichern() override;
    QWidget* fenster() override { return this; }

    QString iniDatei() const;
    QString absenderDatei() const;
    // The size the window opens with on a screen of the given free size: both person lists show
    // whole list names side by side, within the screen, never below the minimum size.
    QSize anfangsgroesse(const QSize& bildschirm) const;

    // Page 1.
    void Filtern();
    void Pressereset();
    // Double-click in list i (0 not chosen, 1 chosen) on the person.
    void person_verschieben(int liste, qint64 person);
    // Context menu entry: every person the list shows moves to the other list.
    void alle_verschieben(int liste);
    // Page change as the wizard reports it.
    void exportseite_pruefen(int alt, int neu);
    // The options of the controls, exactly as the run gets them.
    Gedcomexport::Optionen optionen() const;
    QString zielpfad() const;
    // The Start button.
    Gedcomexport::Ergebnis export_starten();

    bool laeuft() const { return m_laeuft; }
    bool abbruch() const { return m_abbruch; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Ui::Assistent* Wizard = nullptr;
    QAbstractButton* Starten = nullptr;
    // page 1
    QLineEdit* Presse = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Datumfilter[3] = {};
    QCheckBox* geschlechtfilter[2] = {};
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* inclvornachfahrencheck[2] = {};
    QListWidget* liste[2] = {};
    QLabel* listentitel[2] = {};  // the lists' captions with their counts
    QLabel* Ladepersonenliste = nullptr;
    // pages 2 and 3
    QListWidget* ausschluss[2] = {};
    QCheckBox *Dokcheck = nullptr, *Notizencheck = nullptr, *Ortecheck = nullptr, *Adressencheck = nullptr;
    QCheckBox *Memonein = nullptr, *Notizennein = nullptr;
    QLineEdit* Datumnach = nullptr;
    QCheckBox* Personausschlusscheck[3] = {};
    QCheckBox* NurOrtsnamenexport = nullptr;
    // page 4
    QLineEdit* Text0 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    // page 5
    QLineEdit* nachdir = nullptr;
    QListWidget* nachfiles = nullptr;
    QLineEdit* Nachfilename = nullptr;
    // page 6
    QPlainTextEdit* Einstellungeninfo = nullptr;
    QPlainTextEdit* Protokolltext = nullptr;
    QLabel* Protokollinfo = nullptr;
    QProgressBar* protokollflood = nullptr;

    QWidget* seite1();
    QWidget* seite2();
    QWidget* seite3();
    QWidget* seite4();
    QWidget* seite5();
    QWidget* seite6();
    void arten_laden();
    void ausschluss0_aufbauen();
    void datumnach_geaendert();
    void dateien_zeigen();
    void weiterPruefen();
    void datumfilter_klick(int i);
    // The wizard over the six pages, with its own Start button in place of Finish.
    void wizard_bauen();
    // Names the controls that have no name yet as their members ("liste(0)" for an array's),
    // by which tests and accessibility checks find them.
    void benennen();

    QString m_ordner;
    std::vector<Gedcomexport::Ereignisart> m_arten;  // the kinds some event uses
    bool m_laeuft = false;
    bool m_abbruch = false;
    bool m_gespeichert = false;
};

}  // namespace Lineout

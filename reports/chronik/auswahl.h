// The chronicle's window: the page with header, title, level, picture and introduction, the page
// with the two event lists (not chosen, chosen) and their filters, the page with the closing text,
// footer and notes; templates, the commands and the print.
#pragma once

#include "chronik.h"
#include "druck.h"

#include "reportframe/auswahlfenster.h"

#include <functional>

namespace Datenbankmodul {
struct Offen;
}

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Chronik {

QString iniDatei(const QString& eigenerOrdner);

class Auswahl : public Modul::Berichtsfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the program's own folder (chronik.ini).
    // offen: the opening of the family database it reads.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void auswahldrucken() override;

    // Marks the persons of the context and their events, refilters both lists. A context without
    // a person shows its message and leaves the window without a context.
    void Datensatzmarkierung(const QString& untertyp, qint64 start);
    void filtern(int i);
    // Double click: the list's current event moves to the other list.
    void verschieben(int i);
    // Enter in date box k (0, 1: list 0; 2, 3: list 1).
    void datumEnter(int k);
    void presseReset(int i);
    void filterReset();
    // The user chose a level in Levelaufruf.
    void levelGewaehlt();
    void vorlagespeichern(const QString& datei) override;
    void vorlageoeffnen(const QString& datei) override;
    void vorlageclear();
    // Template toolbar: "speichern", "oeffnen", "loeschen".
    void menuVorlage(const QString& schluessel);
    void bildanzeigen(const QString& datei);

    QString untertyp() const { return untertyp_; }
    qint64 start() const { return start_; }
    // The file of the current template; empty when none is open.
    const QString& vorlagedatei() const { return vorlagedatei_; }

    int LevelaufrufTag = 0;
    QString bildTag;

protected:
    void schliessen() override;
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Datenbankmodul::Offen& m_offen;
    QString vorlagedatei_;
    void aufbauen();
    QWidget* seiteTitel();
    QWidget* seiteEreignisse();
    QWidget* seiteSchluss();
    void formatleiste(int i, QWidget* seite);
    // Both lists' kind choices: a blank entry, then the loaded kinds by name; none chosen.
    void artenFuellen();
    void kontextUebernehmen();
    // The context follows the main program's current record: when [ADD-IN] names another one than
    // the context was taken from, and no template is open, the context is taken anew at the
    // chosen level.
    void kontextVerfolgen();
    void bildWaehlen();
    int meldung(const QString& text, int knoepfe, int symbol);
    void levelSetzen(int index);

    QTabWidget* Tabulator = nullptr;
    QLineEdit* Kopfzeile = nullptr;
    QPlainTextEdit* Chroniktitel = nullptr;
    QComboBox* Levelaufruf = nullptr;
    QLabel* bild = nullptr;
    QPushButton* BildOeffnen = nullptr;
    rtf::RichTextBox* RTFtextFeld[2] = {};
    Ui::RTF_Leiste* Toolbar[2] = {};
    QListWidget* liste[2] = {};
    QLineEdit* Presse[2] = {};
    QAbstractButton* Presse_reset[2] = {};
    QLineEdit* Presse_Datum[4] = {};
    QComboBox* Chroniklevel[2] = {};
    QComboBox* Ereignis_art_liste[2] = {};
    QLineEdit* Fusszeile = nullptr;
    QPlainTextEdit* Anmerkungen = nullptr;
    QAction* loeschen = nullptr;

    QString ordner_;
    QString untertyp_;
    qint64 start_ = 0;
    Aufruf aufruf_;  // what the context was last taken from
    Lauf lauf_;
};

}  // namespace Chronik

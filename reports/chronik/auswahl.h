// The chronicle's window: the page with header, title, level, picture and introduction, the page
// with the two event lists (not chosen, chosen) and their filters, the page with the closing text,
// footer and notes; templates, the commands and the print.
#pragma once

#include "chronik.h"
#include "druck.h"

#include "reportframe/chronikfenster.h"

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
class QPushButton;
class QToolButton;

namespace Chronik {

QString iniDatei(const QString& eigenerOrdner);

class Auswahl : public Modul::Chronikfenster {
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
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString vorlagedatei_;
    void aufbauen();
    QWidget* seiteTitel();
    QWidget* seiteEreignisse();
    QWidget* seiteSchluss();
    // Both lists' kind choices: a blank entry, then the loaded kinds by name; none chosen.
    void artenFuellen();
    void kontextUebernehmen();
    // The context follows the main program's current record: when [ADD-IN] names another one than
    // the context was taken from, and no template is open, the context is taken anew at the
    // chosen level.
    void kontextVerfolgen();
    void bildWaehlen();
    void levelSetzen(int index);

    QLabel* bild = nullptr;
    QPushButton* BildOeffnen = nullptr;
    QListWidget* liste[2] = {};
    QLineEdit* Presse[2] = {};
    QAbstractButton* Presse_reset[2] = {};
    QLineEdit* Presse_Datum[4] = {};
    QComboBox* Chroniklevel[2] = {};
    QComboBox* Ereignis_art_liste[2] = {};
    QAction* loeschen = nullptr;

    QString untertyp_;
    qint64 start_ = 0;
    Aufruf aufruf_;  // what the context was last taken from
    Lauf lauf_;
};

}  // namespace Chronik

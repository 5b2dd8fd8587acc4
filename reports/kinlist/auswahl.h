// The window of the ancestor and descendant list: start person and list kind, person filter,
// texts, picture, sort order, numbering, event kinds and output style, templates, and the print.
#pragma once

#include "kurzpanel.h"
#include "druck.h"
#include "einstellungen.h"
#include "personen.h"

#include "reportframe/berichtsfenster.h"

#include "ui/rtf_leiste.h"
#include "db/db.h"

#include <QLabel>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Kinlist {

class Auswahl : public Modul::Berichtsfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the program's own folder (holds kinlist.ini and the templates).
    // offen: the open family database and its companions, which the window reads and may open anew.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);
    ~Auswahl() override;

    void auswahldrucken() override;
    void panelaufruf(const QString& befehl) override;

    void Filtern();
    void vorlagespeichern(const QString& datei) override;
    void vorlageoeffnen(const QString& datei) override;
    void vorlageclear();
    void bildanzeigen(const QString& datei);
    // The marking of the row chosen in the upper list.
    void liste_klick();
    // A click in the upper list: the marking, and the list title follows the new start person
    // unless the user wrote a title of his own.
    void person_gewaehlt();

    // Every question and message of the window (buttons and result as QMessageBox values;
    // symbol 0 none, 1 warning, 2 critical); tests replace it.
    static std::function<int(const QString& text, int knoepfe, int symbol)>& frage();

    // The state of the last print run (its numbering table).
    const Lauf& lauf() const { return lauf_; }
    // The file of the current template; empty when none is open.
    const QString& vorlagedatei() const { return vorlagedatei_; }

    QString bildTag;

protected:
    void schliessen() override;
    void druckeinstellungen() override;

private:
    QString vorlagedatei_;
    void aufbauen();
    QWidget* seiteTitel();
    QWidget* seitePersonen();
    QWidget* seiteSchluss();
    QWidget* seiteOptionen();
    void formatleiste(int i, QWidget* seite);
    std::optional<Ui::Schriftwahl> schriftdialog(const Ui::Schriftwahl& vorgabe);
    void sortierfolgeGewaehlt();
    void listenartGewaehlt(int i);
    void datumEnter(int i);
    void filterReset(bool alles);
    void untereListe();
    void listeFuellen(QListWidget* l, const std::function<std::vector<Personeneintrag>()>& lesen);
    void artenLaden();
    void kontextUebernehmen(qint64& person);
    void bildWaehlen();
    void menuVorlage(const QString& schluessel);
    int meldung(const QString& text, int knoepfe, int symbol);
    std::vector<int> gewaehlteArten() const;
    qint64 startperson() const;

    QTabWidget* Tabulator = nullptr;
    Kurzpanel* Personenselect = nullptr;
    QRadioButton* Listenart[2] = {};
    QLineEdit *Kopfzeile = nullptr, *Listentitel = nullptr, *Fusszeile = nullptr, *Presse = nullptr;
    rtf::RichTextBox* RTFtextFeld[2] = {};
    Ui::RTF_Leiste* Toolbar[2] = {};
    QLabel* bild = nullptr;
    QCheckBox *nachsoundex = nullptr, *Filtermarker = nullptr, *farbicons = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Datumfilter[3] = {};
    QCheckBox* geschlechtfilter[2] = {};
    QListWidget* liste[2] = {};
    QPlainTextEdit* Anmerkungen = nullptr;
    QComboBox *Sortierfolge = nullptr, *Nummerierung = nullptr, *EAusgabeart = nullptr, *Chroniklevel = nullptr;
    QListWidget* Ereignisarten = nullptr;
    QAction* loeschen = nullptr;
    QLabel* Drucklisteinfo = nullptr;

    QString ordner_;
    Datenbankmodul::Offen& offen_;
    Lauf lauf_;
    std::vector<Ereignisart> arten_;
    qint64 vorauswahl_ = 0;
    int schriftfeld_ = 0;                           // the box whose Font button is being handled
    std::optional<Ui::Schriftwahl> letzteSchrift_;  // what the font dialog showed last
};

}  // namespace Kinlist

// The age statistics' window "Auswahl": the person lists with their filter, the title and
// introduction, the figures with the century chart, the age list; templates, print and export.
// Its computations are alter.h, wahl.h, vorlage.h, einstellungen.h and bericht.h.
#pragma once

#include "alter.h"
#include "bericht.h"
#include "vorlage.h"

#include "reportframe/berichtsfenster.h"

#include "base/saetze/personen.h"

#include <QImage>
#include <QSize>

#include <optional>

class QAction;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace Modul {
class initform;
}
namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Altersstatistik {

// The chart of the figures by century: series of the chart kind, categories, legend; fonts of the
// legend and axis labels times faktor.
QChart* diagramm_bauen(const Diagrammdaten& d, int typ, bool legende, double faktor = 1);
// The chart rendered straight into a picture (no clipboard).
QImage diagramm_bild(QChart* chart, QSize groesse);
// The size of the chart's picture in the print and the exports (pixels).
inline constexpr QSize Druckgrafik(1600, 900);

// The print-settings dialog of the report: its elements, the chart switch that sets the criteria
// heading's switch with it, and the spacing of the age list.
Modul::initform* druckeinstellungen(QWidget* eltern);

class Auswahl : public Modul::Berichtsfenster {
    Q_OBJECT
public:
    // eigenerOrdner: the program's own folder (settings file, templates).
    // offen: the open family database and its companions, which the window reads and may open anew.
    Auswahl(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void auswahldrucken() override;

    void Filtern();
    void filterReset();
    // Enter in date box i: completed, refused with text 91, or the filter runs.
    void datumEnter(int i);
    void datumsartKlick(int i);
    // A double-click in list i: the current person to the other list (with the relatives boxes).
    void bewegen(int i);
    // The context menu of list i: every person it shows to the other list.
    void alleUebertragen(int i);
    void grafikermitteln(bool druck = false);
    void alterslistenausgabe();
    void vorlagespeichern(const QString& datei) override;
    void vorlageoeffnen(const QString& datei) override;
    void vorlageclear();
    void menuVorlage(const QString& schluessel);
    // The file of the current template; empty when none is open.
    const QString& vorlagedatei() const { return vorlagedatei_; }

    // The filter of the narrowed list (Filterliste) as the last filter run built it.
    std::optional<Saetze::Personenfilter> filter;
    int gefiltert = 0;
    // The last computation, which the report prints.
    Zahlen zahlen_;
    std::vector<Listenzeile> zeilen_;

protected:
    void schliessen() override;
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;

private:
    QString vorlagedatei_;
    void aufbauen();
    QWidget* seiteAuswahl();
    QWidget* seiteTitel();
    QWidget* seiteGrafik();
    QWidget* seiteAltersliste();
    void listenLaden();
    // The filter of list i (0 not chosen, 1 chosen): the last filter run's when it narrows that list.
    Saetze::Personenfilter listenfilter(int i) const;
    Diagrammwahl wahl() const;
    void kontextperson();
    Vorlage vorlage() const;
    void setzeStill(QCheckBox* c, bool an);
    void fortschritt(int prozent);
    QTabWidget* statistiktab = nullptr;
    QLineEdit* Presse = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Datumfilter[3] = {};
    QCheckBox* Geschlechtfilter[2] = {};
    QRadioButton* Filterliste[2] = {};
    QCheckBox *nachsoundex = nullptr, *Filtermarker = nullptr;
    QCheckBox* quellenpincl[2] = {};
    QListWidget* liste[2] = {};
    QLabel* Ladepersonenliste[2] = {};
    QLineEdit* Statistiktitel = nullptr;
    rtf::RichTextBox* RTFtextfeld = nullptr;
    Ui::RTF_Leiste* Toolbar = nullptr;
    QChartView* Grafik = nullptr;
    QComboBox* Grafiktyp = nullptr;
    QCheckBox* Legende = nullptr;
    QToolButton* gt_ribbon[2] = {};
    QCheckBox* geschlechtalter[4] = {};
    QLabel* pbrahmen[3] = {};
    QLabel* personzahllabel[3] = {};
    QLabel *Altervonbis = nullptr, *fehler = nullptr;
    QListWidget* Altersliste = nullptr;
    // Shown while the figures or the age list are built, with the share done.
    QGroupBox* Fortschrittrahmen = nullptr;
    QProgressBar* fertig = nullptr;
    QAction* loeschen = nullptr;

    QString ordner_;
    Datenbankmodul::Offen& offen_;
    Berichtslauf lauf_;
    bool abbruch_ = false;
};

}  // namespace Altersstatistik

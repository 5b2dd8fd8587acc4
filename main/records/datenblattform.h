// The person data sheet: the person list with its filters, the person with names, dates, picture
// and life history, the small tree's page, the details with place, note, keywords, addresses and
// memo, the links; the relatives bar and the jumps to the person's charts and gallery.
#pragma once

#include "genealogy/ereignistext.h"
#include "main/core/satzfenster.h"
#include "main/reference/kurzeingabe.h"
#include "person_speichern.h"
#include "verwandte.h"

#include <QPointF>

#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QAbstractButton;
class QToolButton;
class QTreeWidget;
class QTimer;

namespace fc {
class Chart;
class ChartView;
}  // namespace fc

namespace rtf {
class RichTextBox;
}
namespace Ui {
class OutlookBar;
class RTF_Leiste;
}  // namespace Ui

namespace ZIVIR1 {

class Namenbox;
class Sonstigeseite;
class Verknuepfungsseite;

class Datenblattform : public Satzfenster, public IDatenblatt {
    Q_OBJECT
public:
    Datenblattform();

    unsigned faehigkeiten() const override;
    // "Neu" (or "") and the relatives of the toolbar's drop-down.
    void datensatz_anlegen(const QString& typ = QString()) override;
    void filtern() override;
    void Filter_Reset() override;
    void tabausrichtungrefresh() override;
    void Datensatz_anlegen_Lebenslauf() override;
    void Datensatz_loeschen_Lebenslauf() override;
    void Namenart_waehlen(int eintrag) override;
    void Namenschrift_aendern(int zeile) override;
    // The quick event entry shows the person's stored dates again.
    void Lebensdaten_zeigen(const QString& geburt, const QString& tod) override;

    void lebenslauf_laden();
    void lebenslauf_menu();
    // The small tree's rebuild request: rebuilt once, after the event that asked for it.
    void Stammbaumrefresh();
    // The rebuild itself.
    void kleinen_baum_zeigen();
    // -1 once Escape was released in the window, else 0.
    int abbruch_ja() const override { return m_abbruch ? -1 : 0; }
    // The reworks of the extras menu and the style dialogs of the small tree.
    void namen_ueberarbeiten_alle_komplett() override;
    void listennamenueberarbeiten() override;
    void Personen_leeren() override;
    void Stildialog_zeigen(const QString& dialog) override;
    // The relatives picker for the person, then the person again.
    void Ankerperson_klick();
    // Jump button i: 0 ancestor table, 1 free family tree, 2 gallery.
    void Sprungbutton_klick(int i);
    // Leaving a date box: the date as typed is put into the box's form and its qualifier into the
    // qualifier box; false (the message that says why, focus back) when it cannot be stored.
    bool datum_verlassen(int i);
    // Pops up the main window's kind menu of the names box.
    void namenmenue_zeigen(const QPoint& global);
    // Checks the entries of the kind menu for the word at the names box's cursor.
    void namenmenue_haken_setzen();
    // Enter in date window box i: completed, then filtered; text 1061 when it is no date.
    void filterdatum_eingabe(int i);

    // Outside the pages
    QToolButton* Sprungbutton[3] = {};
    Ui::OutlookBar* Personen = nullptr;
    QPushButton* Ankerperson = nullptr;
    QPushButton* Verwandtinfoframe = nullptr;
    // Page 0
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* geschlechtfilter[2] = {};
    QCheckBox* Datumfilter[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Filtermarker = nullptr;
    // Page 1
    Namenbox* Namen = nullptr;
    QLabel* nameartcaption = nullptr;
    QGroupBox* Gebtotrahmen = nullptr;
    QLineEdit* Datumgebtot[2] = {};
    QLineEdit* ca[2] = {};
    QLineEdit* Ortsangabe[2] = {};
    QLabel* Datumicon[2] = {};
    QRadioButton* Persongeschlecht[2] = {};
    QCheckBox* Person_lebt = nullptr;
    QLabel* cageburtlabel = nullptr;
    QLabel* Altercaption = nullptr;
    QCheckBox* verwandtschaftcheck = nullptr;
    QTreeWidget* Lebenslauf = nullptr;
    // Page 2
    fc::ChartView* FC = nullptr;
    fc::Chart* Baum = nullptr;
    QLabel* Verwandtinfo = nullptr;
    QLabel* Zoomfaktorlabel = nullptr;
    QLabel* Generationenzahllabel = nullptr;
    QToolButton* Generationplusminus[2] = {};
    QToolButton* Zoomplusminus[2] = {};
    QToolButton* Zwischenablage = nullptr;
    // Page 3: the window's own fields on the "other data" page
    QLineEdit* Ahnennummer = nullptr;
    QLineEdit* Onlinememotext = nullptr;
    // Page 3 and page 4
    Sonstigeseite& sonstiges() const { return *m_sonstiges; }
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void nach_laden() override;
    bool eingaben_pruefen() override;
    // The values the save writes outside the record row.
    void vergleichswerte(Spaltenwerte& werte) const override;
    // The fields as the save of person satz reads them (without the name words).
    Personeingabe eingabe(qint64 satz) const;
    void weitere_schreiben(db::Database& kd, qint64 satz) override;
    // Whether the events only the person takes part in go with it (the question names them and
    // the events it shares); asked only when it has such events.
    bool loeschen_fragen(db::Database& kd, qint64 satz) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    // A person made by datensatz_anlegen and left as it was made goes again.
    bool satz_verlassen(db::Database& kd, qint64 satz) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    Satzseite* personenseite();
    Satzseite* baumseite();
    Satzseite* sonstigeseite();
    Satzseite* verknuepfungsseite();
    void filterleiste();
    void kopfleiste();
    void alter_anzeigen();
    void lebt_pruefen();
    void nach_eigenem_speichern() override;
    void nach_speichern_person();
    void titel_anzeigen(db::Database& kd, qint64 n);
    void person_geklickt(qint64 person);
    void lebenslauf_klick();
    void lebenslauf_doppelklick();
    void generationen_aendern(int schritt);
    void zoom_aendern(int schritt);
    void sprungbilder(db::Database& kd, qint64 n, const db::Value& ahnentafel);

    Ereignisarten m_arten;
    Neue_Person m_neu;               // the person datensatz_anlegen made last, while it is shown
    bool m_eigene_loeschen = false;  // the delete takes the person's own events
    bool m_filterAktiv = false;
    bool m_fuellt = false;  // fields are being filled: no edit
    Sonstigeseite* m_sonstiges = nullptr;
    Verknuepfungsseite* m_verknuepfungen = nullptr;
    bool m_abbruch = false;
    bool m_datumMeldung = false;  // a date box's message or question is being shown
    int m_generationen = 2;
    int m_zoom = 100;
    QTimer* m_baumtimer = nullptr;
    std::optional<QPointF> m_ziehen;
    struct Bericht {
        QString lebenslauf_meldung;
        bool online_fragen = false;
        bool gespeichert = false;
        bool tod_vor_geburt = false;  // the user chose to save a death before the birth
    } m_bericht;
};

// Registers the person data sheet with the opener.
void Personenfenster_registrieren();

}  // namespace ZIVIR1

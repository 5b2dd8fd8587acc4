// The person data sheet: the person list with its filters, the person with names, dates, picture
// and life history, the small tree's page, the details with place, note, keywords, addresses and
// memo, the links; the relatives bar and the jumps to the person's charts and gallery.
#pragma once

#include "genealogy/ereignistext.h"
#include "main/core/satzfenster.h"
#include "main/reference/kurzeingabe.h"
#include "person_speichern.h"
#include "verwandte.h"

class QPushButton;
class QToolButton;

namespace Ui {
class OutlookBar;
}

namespace Saetze {
struct Person;
}

namespace ZIVIR1 {

class Datenblattbaumseite;
class Datenblattfilter;
class Datenblattpersonenseite;
class Datenblattsonstiges;
class Sonstigeseite;
class Verknuepfungsseite;

class Datenblattform : public Satzfenster, public IDatenblatt {
    Q_OBJECT
public:
    Datenblattform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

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
    // -1 once Escape was released in the window, else 0.
    int abbruch_ja() const override { return m_abbruch ? -1 : 0; }
    // The reworks of the extras menu and the style dialogs of the small tree.
    void namen_ueberarbeiten_alle_komplett() override;
    void listennamenueberarbeiten() override;
    void Personen_leeren() override;
    void Stildialog_zeigen(const QString& dialog) override;
    // Checks the entries of the kind menu for the word at the names box's cursor.
    void namenmenue_haken_setzen();

    // Page 3 and page 4
    Sonstigeseite& sonstiges() const;
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void nach_laden() override;
    bool eingaben_pruefen() override;
    void weitere_schreiben(db::Database& kd, qint64 satz) override;
    // Whether the events only the person takes part in go with it (the question names them and
    // the events it shares); asked only when it has such events.
    bool loeschen_fragen(db::Database& kd, qint64 satz) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    // A person made by datensatz_anlegen and left as it was made goes again.
    bool satz_verlassen(db::Database& kd, qint64 satz) override;
    void nach_eigenem_speichern() override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    Satzseite* personenseite();
    Satzseite* baumseite();
    Satzseite* sonstigeseite();
    Satzseite* verknuepfungsseite();
    void filterleiste();
    void kopfleiste();
    void verwandtenleiste();
    // The fields of the pages as the save of person satz reads them.
    Personeingabe eingabe(qint64 satz) const;
    // The header of the person the load read (nullptr: none): its title, jumps and mark.
    void person_geladen(const Saetze::Person* p);
    void nach_speichern_person();
    void titel_anzeigen(db::Database& kd, qint64 n);
    void sprungbilder(db::Database& kd, qint64 n, const db::Value& ahnentafel);
    // The relatives picker for the person, then the person again.
    void Ankerperson_klick();
    // Jump button i: 0 ancestor table, 1 free family tree, 2 gallery.
    void Sprungbutton_klick(int i);
    // A person chosen in the relatives bar or in the small tree.
    void person_geklickt(qint64 person);
    void baumperson_geklickt(qint64 person);
    void lebenslauf_laden();
    void lebenslauf_menu();
    void lebenslauf_geoeffnet(const QString& eintrag);
    // Pops up the main window's kind menu of the names box.
    void namenmenue_zeigen(const QPoint& global);

    Ereignisarten m_arten;
    Datenblattfilter* m_filter = nullptr;
    Datenblattpersonenseite* m_person = nullptr;
    Datenblattbaumseite* m_baum = nullptr;
    Datenblattsonstiges* m_sonstiges = nullptr;
    Verknuepfungsseite* m_verknuepfungen = nullptr;
    QToolButton* m_spruenge[3] = {};          // beside the title: ancestor table, free tree, gallery
    QPushButton* m_verwandtschaft = nullptr;  // beside the title: the relationship, opens the picker
    Ui::OutlookBar* m_personen = nullptr;     // the relatives bar
    Neue_Person m_neu;                        // the person datensatz_anlegen made last, while it is shown
    bool m_eigene_loeschen = false;           // the delete takes the person's own events
    bool m_filterAktiv = false;
    bool m_abbruch = false;
    struct Bericht {
        QString lebenslauf_meldung;
        bool online_fragen = false;
        bool gespeichert = false;
        bool tod_vor_geburt = false;  // the user chose to save a death before the birth
    } m_bericht;
};

// Registers the person data sheet with the opener.
void Personenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

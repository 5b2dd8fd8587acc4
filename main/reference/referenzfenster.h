// The common frame of the reference record windows (places, names, notes, keywords, addresses,
// documents): the list with its search (plain or by sound) and the catalogue tree sub-page with
// its moves, the title asked for a new record, the link lists and the buttons beside the title.
#pragma once

#include "main/core/satzfenster.h"
#include "main/core/verknuepfungsseite.h"

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QListView;
class QListWidget;
class QProgressBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

class Baumansicht;

// A line box of a detail page (its edits reach the changed state through the template).
QLineEdit* Feld_anlegen(const char* name, int tipp = 0);

class Referenzfenster : public Satzfenster {
    Q_OBJECT
public:
    struct Art {
        Tabelle tabelle;
        QString buchstabe;     // record kind letter
        bool baum = true;      // a catalogue tree sub-page
        bool soundex = false;  // the search by sound
        int titelfrage = 0;    // prompt text asking a new record's title
        int caption = 0;       // window caption text (0 = none)
    };
    Referenzfenster(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& fenstername, Art art);

    const QString& buchstabe() const { return m_art.buchstabe; }
    void filtern() override;
    void Filter_Reset() override;

    // Sub-page change of the list page (0 list, 1 tree).
    void Unter_Tab_Click(int neu);
    // The tree's handlers: a press on a node (-1 = none), the node under a drag, the drop.
    void Datentree_MouseDown(int knoten, Qt::MouseButton taste);
    void Datentree_DragOver(int knoten);
    void Datentree_DragDrop();

    // The links page (after verknuepfungsseite_anlegen).
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

    // Pieces of the windows' pages. The keyword and address lists of the record: each label above
    // its list, the "+" at its right.
    QListWidget* stichwortliste_anlegen(QBoxLayout* l);
    QListWidget* adressenliste_anlegen(QBoxLayout* l);
    // A rich-text box with its formatting bar below it, added to l.
    static rtf::RichTextBox* rtf_anlegen(QBoxLayout* l, const QString& name, int tipp, Ui::RTF_Leiste** leiste = nullptr);

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    bool loeschen_moeglich() const override { return satzTag() > 0; }
    // Asks the title (text titelfrage); a blank answer creates nothing.
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override;
    void nach_eigenem_speichern() override;
    void nach_eigenem_anlegen(qint64 satz) override;
    // Adds the new row n with its title and the window's defaults.
    virtual void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) {}
    // The layout of the list sub-page (filter controls go above the list).
    QBoxLayout* listenunterseite() const { return m_unterseite; }

    // The links page: the typed links from the record on top when quellen, the lists below, each
    // double-click saving first; the list's own loader fills it for the record shown.
    Verknuepfungsseite* verknuepfungsseite_anlegen(bool quellen, std::vector<Verknuepfungsseite::Liste> listen);
    // The links page most of the windows have: the typed links on top when quellen, "Lupenliste(1)"
    // captioned oben and filled by laden (list 0 of the page), the typed links to the record
    // "Lupenliste(0)" (list 1).
    Verknuepfungsseite* verknuepfungsseite_anlegen(bool quellen, int oben,
                                                   std::function<std::vector<Verknuepfungseintrag>(db::Database&, qint64)> laden);
    // The jump button right of the title bar ("Sprungbutton").
    QToolButton* sprungknopf_anlegen(int tipp, const QString& bild);
    // The gallery button's look and Tag for the owner's gallery; the jump saves, creates the
    // gallery when needed, names it after the title and opens it.
    void galerieknopf_zeigen(qint64 n);
    void galerie_springen();
    // The reference-database button's look: "Datenbank_ja" with the match's number, else "Datenbank".
    static void datenbankknopf(qint64 treffer);
    static qint64 datenbanktreffer();
    // Empties the tree and goes to the list sub-page.
    void baum_leeren();

private:
    // The parts of the window: the search row, the list page's sub-pages and the tree's page.
    QHBoxLayout* suchzeile_bauen();
    void unterseiten_bauen(QHBoxLayout* suche, QListView* liste);
    QWidget* baumblatt_bauen();
    void baum_fuellen();
    QListWidget* zuordnungsliste_anlegen(QBoxLayout* l, bool adressen);
    Art m_art;
    // The list page's sub-pages "Unter_Tab" (list and catalogue tree "Datentree" with its progress
    // "Fortschritt"), the search's reset and the search by sound ("nachsoundex", nullptr without).
    QTabWidget* m_untertab = nullptr;
    QCheckBox* m_soundex = nullptr;
    QAbstractButton* m_suchreset = nullptr;
    Baumansicht* m_baum = nullptr;
    QProgressBar* m_fortschritt = nullptr;
    QToolButton* m_sprung = nullptr;  // nullptr without one
    QBoxLayout* m_unterseite = nullptr;
    Verknuepfungsseite* m_verknuepfungen = nullptr;
    int m_zuletzt = -1;  // the node last pressed with the left button
    int m_unterseite_vorher = 0;
};

}  // namespace ZIVIR1

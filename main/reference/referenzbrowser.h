// The frame of the browsers of the four shipped reference databases (places, names, notes,
// addresses): modal dialogs with the search list, the catalogue tree of the entries' parents, the
// entry's pages, the copy into the family database and, in editing mode, the maintenance of the
// shipped entries. Their rules are in referenzdb.h.
#pragma once

#include "referenzdb.h"

#include <QDialog>

#include <optional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}
namespace Ui {
class RTF_Leiste;
}

namespace ZIVIR1 {

class Baumansicht;

// The main window's Editon button is down.
bool Editon_gedrueckt();
// The text the list of the record window of that name shows for its current record ("" when none).
QString Aufruferliste_text(const QString& fenster);

class Referenzbrowser : public QDialog {
    Q_OBJECT
public:
    // bank: the open reference database; without one the browser says that the file datei is
    // missing and closes as soon as it is shown.
    Referenzbrowser(const QString& name, const Referenzdb::Bankart& art, std::shared_ptr<db::Database> bank, bool editiermodus,
                    bool baum, const QString& datei);

    bool editiermodus() const { return m_edit; }
    db::Database* bank() const { return m_bank.get(); }
    // The current entry (0 = none).
    qint64 satz() const { return m_satz; }
    // The family number of the last copy (0 = none).
    qint64 kopiermarke() const { return m_kopie; }

    // Loads entry n (0 or a missing number shows none).
    virtual void laden(qint64 n);
    // Writes the shown entry's texts (editing mode only).
    virtual void speichern() {}
    // The copy button: copies the current entry and says so.
    virtual void kopieren();
    // The search of the search box (Enter).
    virtual void filtern();
    // Resets the search: "*", every entry listed, the first one current.
    virtual void Filter_Reset();
    // Editing mode: asks a name and adds an entry; deletes the current entry after two questions.
    virtual void neu();
    virtual void loeschen();
    // Typing in the name box: the title follows; in editing mode the entry's name is written and
    // its list row follows.
    void Name_getippt(const QString& t);
    // The name box was left.
    void Name_verlassen();
    // Inner page 0 list, 1 tree.
    void Innenseite_waehlen(int seite);
    // Closing: the shown entry is saved, then a copy is handed back to the caller.
    void done(int r) override;
    // The tree's handlers (knoten -1 = none).
    void Baum_gedrueckt(int knoten, Qt::MouseButton taste);
    void Baum_fallen();

protected:
    // The frame's controls the browsers' own pages reach.
    QLabel* Satzpanel() const { return m_panel; }
    QPushButton* Kopierknopf() const { return m_kopieren; }
    QTabWidget* Tabulator() const { return m_tabulator; }
    QLineEdit* Presse() const { return m_presse; }
    QListWidget* Datenliste() const { return m_liste; }
    QLineEdit* Namensbox() const { return m_namensbox; }

    // Pieces for the pages.
    QVBoxLayout* listenlayout() const { return m_listenlayout; }
    rtf::RichTextBox* rtf_anlegen(QVBoxLayout* l, const QString& name, int tipp, Ui::RTF_Leiste** leiste = nullptr);
    void seite_hinzufuegen(QWidget* seite, const QString& titel);
    // The list with the rows; the current entry selected when it is listed.
    void liste_zeigen(const std::vector<Referenzdb::Zeile>& zeilen);
    // The rows of the search pattern.
    virtual std::vector<Referenzdb::Zeile> suchen(const QString& muster);
    virtual bool praefixsuche() const { return false; }
    // Texts of the kind.
    virtual int keinEintragText() const = 0;
    virtual int loeschfrage() const = 0;
    virtual int neufrage() const = 0;
    virtual QString neutitel() const;
    // The window a copy is handed back to ("" = none).
    virtual QString aufrufer() const { return {}; }
    // Whether the list's first entry becomes current after a delete (vom_baum: deleted while the
    // tree page was shown); else no entry is current.
    virtual bool nach_loeschen_erste(bool vom_baum) const { return true; }
    // Lists every entry and loads n, or the first entry when n is 0 (the end of each constructor).
    void anfangen(qint64 n = 0);
    // Shows entry n with its name as the current one: title, name box, list row, tree node.
    void zeigen(qint64 n, const QString& name);
    // Makes entry n current in the list (selects its row) without loading it.
    void auswaehlen(qint64 n);
    qint64 erste_zeile() const;
    // Saves the shown entry when the widget is left.
    void beim_verlassen_speichern(QWidget* w);
    // Empties the tree (filled again when its page is shown) and goes to the list.
    void baum_leeren();
    void setSatz(qint64 n);
    void setKopiermarke(qint64 n) { m_kopie = n; }
    // Shows a database error.
    static void fehler(const db::Error& e);
    // Entry n of the bank; none for n <= 0, without a bank, or when it cannot be read (the error
    // is shown).
    std::optional<Saetze::Referenzbank::Bankeintrag> eintrag_lesen(qint64 n) const;
    // The copy message, with the note of a circle of parents.
    void kopiermeldung(int text, bool kreis);

    void keyPressEvent(QKeyEvent* e) override;

    const Referenzdb::Bankart& m_art;
    std::shared_ptr<db::Database> m_bank;
    bool m_edit = false;
    bool m_doppelklick = true;  // a double click in the list copies

private:
    // The frame's parts, each building its controls and joining their signals.
    QHBoxLayout* kopf_bauen();
    QWidget* listenblatt_bauen();
    // The tree browsers' page 0: the list page and the tree page on inner tabs.
    QWidget* baumseite_bauen(QWidget* listenblatt);
    void unterleiste_bauen(QVBoxLayout& v);

    QLabel* m_panel = nullptr;
    QPushButton* m_kopieren = nullptr;
    QTabWidget* m_tabulator = nullptr;
    QLineEdit* m_presse = nullptr;
    QListWidget* m_liste = nullptr;
    QLineEdit* m_namensbox = nullptr;
    QTabWidget* Innentab = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    Baumansicht* Baum = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QWidget* Unterleiste = nullptr;
    QPushButton* Neuknopf = nullptr;
    QPushButton* Loeschknopf = nullptr;

    void seite_gewechselt(int seite);
    void baum_fuellen();
    void zurueckgeben();
    qint64 m_satz = 0;
    qint64 m_kopie = 0;
    int m_seite = 0;
    int m_innen = 0;
    int m_zuletzt = -1;
    bool m_ladend = false;
    QVBoxLayout* m_listenlayout = nullptr;
};

// Registers the four browsers with the opener.
void Referenzdatenbanken_registrieren();

}  // namespace ZIVIR1

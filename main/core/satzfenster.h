// The record-window template: a window over one record table whose list, load, save, create and
// delete run here as fixed steps with hooks, so that a record window supplies only its fields and
// pages. After each commit the record-change notifier announces the record, and every open
// template window refreshes its list or moves on from a record that is gone.
#pragma once

#include "datensatzfenster.h"
#include "satzseite.h"

#include "base/saetze/melder.h"
#include "base/saetze/satz.h"
#include "db/db.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QTabWidget;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}
namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

// ---- Record-change notifier ------------------------------------------------------------------------

using Saetze::Satzaenderung;
using Saetze::Satzmelder;

// ---- The list ---------------------------------------------------------------------------------------

// The rows of a record window's list: the record numbers (Qt::UserRole) in one go, the list texts
// read as the rows are shown.
class Satzliste;

// ---- The template ------------------------------------------------------------------------------------

class Satzfenster : public Datensatzfenster {
    Q_OBJECT
public:
    struct Tabelle {
        QString name;          // record table ("Ort")
        QString listenspalte;  // column the list shows and the search compares ("Name")
        QString addin;         // key in [ADD-IN] written on every load ("" = none)
        bool marker = true;    // the table has the marker column
        QString listenseite;   // caption of the list page
    };
    // The program state and the opening of the family database outlive the window (a database
    // switch reopens the same opening).
    Satzfenster(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, const QString& fenstername, Tabelle tabelle,
                QWidget* parent = nullptr);
    ~Satzfenster() override;

    const Tabelle& tabelle() const { return m_tabelle; }

    unsigned faehigkeiten() const override;
    void Datensatz_laden(qint64 satz) final;
    void Datensatz_speichern(bool ohneFrage = false) final;
    void verlassen() override;
    void datensatz_anlegen(const QString& art = QString()) override;
    void datensatz_loeschen() override;
    void filtern() override;
    void Filter_Reset() override;
    void Satzmarker_MouseUp() override;

    QLabel* Satzpanel() const override { return m_panel; }
    QTabWidget* Tabulator() const override { return m_tab; }
    QCheckBox* Satzmarker() const override { return m_tabelle.marker ? m_marker : nullptr; }
    QWidget* Updaterahmen() const override { return m_rahmen; }
    QProgressBar* Updateleiste() const override { return m_leiste; }
    QLineEdit* Presse() const override { return m_presse; }
    // The list's record set; the list is opened on first use.
    db::Dynaset* Data_Source() const override;
    void Datenquelle_auffrischen() override;

    QListView* Datenliste() const { return m_liste; }
    // The list's rows: their number, and each row's record number and text.
    int listenzeilen() const;
    qint64 listensatz(int zeile) const;
    QString listentext(int zeile) const;
    // Whether the last save reached the database (false after a failed save).
    bool letztesSpeichernGelungen() const { return m_gespeichert; }

protected:
    const Programm::Zustand& zustand() const { return m_zustand; }
    Datenbankmodul::Offen& offen() const { return m_offen; }
    // The open family database; nullptr when none is open.
    db::Database* datenbank() const;

    // Adds a detail page (tab) after the list page; its fields are shown and written with the record.
    void seite_hinzufuegen(Satzseite* seite, const QString& titel);
    // The layout beside the list and the pages (the relatives bar's place); created on first use.
    QLayout* seitenleiste();
    // The layout of the list page: filter controls go above the list (index 0 on), the list is last.
    QVBoxLayout* listenseite() const { return m_listenseite; }

    // Hooks, in the order of the steps.
    // After the load's last step (window enabled again, history step written).
    virtual void nach_laden() {}
    // Checked before a save writes anything: false stops the save, the edits stay unsaved (the
    // window has said why).
    virtual bool eingaben_pruefen() { return true; }
    // Whether the record holds edits not yet saved: the program-wide changed flag is set and a
    // page is changed (its values differ from the load or the last save). A page's edit sets or
    // clears the flag by the same test.
    virtual bool geaendert() const;
    // Runs zeigen, which puts stored values into the pages' fields outside a load: what it
    // changes counts as loaded, edits of other fields stay changed.
    void gespeichertes_zeigen(const std::function<void()>& zeigen);
    // Tests the changed state again and sets or clears the changed flag, as an edit of a page's
    // control does: for what the window changes itself.
    void aenderung_pruefen();
    // Rows outside the record row, inside the save's transaction; a db::Error undoes the save.
    virtual void weitere_schreiben(db::Database& kd, qint64 satz) {}
    // The list's query and its bound values. The default: the list column LIKE the search text.
    virtual void listenabfrage(QString& sql, std::vector<db::Value>& werte) const;
    // The delete's further questions, after the first one agreed and before anything is deleted:
    // false stops the delete.
    virtual bool loeschen_fragen(db::Database& kd, qint64 satz) { return true; }
    // Rows that go with the record on delete, inside the delete's transaction before the row goes.
    virtual void weitere_loeschen(db::Database& kd, qint64 satz) {}
    // The shown record is left for another one or the window closes (its edits saved or dropped):
    // true when the window removed it.
    virtual bool satz_verlassen(db::Database& kd, qint64 satz) { return false; }
    // A new record: its number, 0 when none was created. The default inserts a row with a blank
    // list text and the creation dates (and the marker as [Ansicht] NeueMarkieren says).
    virtual qint64 neuen_satz_anlegen(db::Database& kd, const QString& art);

    // After the window's own save reached the database and the window shows what it stored (the
    // record layer has announced it to the others), and after its own new record was created.
    virtual void nach_eigenem_speichern() {}
    virtual void nach_eigenem_anlegen(qint64 satz) {}

    // Whether the shown record may be deleted (the toolbar's delete button).
    virtual bool loeschen_moeglich() const { return satzTag() > 0; }
    // The record row of the shown record (nullptr when none).
    const db::Dynaset* aktueller_satz() const;

    void showEvent(QShowEvent* e) override;

private:
    // The parts: the title row and the search box; the pages with the list page; the update
    // progress; the signals of the list, the pages, the search, the marker and the notifier.
    void kopf_bauen();
    QTabWidget* tabulator_bauen();
    QWidget* updaterahmen_bauen();
    void verbinden();
    // Runs the list's query once and fills the list from that pass, the current record selected.
    void liste_oeffnen();
    void liste_bereitstellen() const;
    // The list row of a record, -1 when it is not listed.
    int listenzeile(qint64 satz) const;
    void satz_geaendert(Saetze::Satzart art, qint64 satz, Satzaenderung a, const QObject* quelle);
    void statusleiste();
    // The changed state: whether a page's compared values differ from those remembered.
    bool werte_geaendert() const;
    void stand_merken();

    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Tabelle m_tabelle;
    QLabel* m_panel = nullptr;
    QLineEdit* m_presse = nullptr;
    QTabWidget* m_tab = nullptr;
    QListView* m_liste = nullptr;
    Satzliste* m_modell = nullptr;
    QCheckBox* m_marker = nullptr;
    QWidget* m_rahmen = nullptr;
    QProgressBar* m_leiste = nullptr;
    QLayout* m_seitenleiste = nullptr;
    QVBoxLayout* m_listenseite = nullptr;
    QVBoxLayout* m_haupt = nullptr;
    std::vector<Satzseite*> m_seiten;
    std::unique_ptr<db::Dynaset> m_ds;
    bool m_laedt = false;
    bool m_listeOffen = false;
    bool m_gespeichert = true;
    bool m_speichert = false;
};

}  // namespace ZIVIR1

// The record-window contract: the members that the main window, the menu commands and the shared
// record routines call on a window, as optional capabilities, and the controls the framework reads.
// A window that lacks a member or a control simply does not take part in the step that uses it.
#pragma once

#include "db/db.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;

namespace ZIVIR1 {

enum Faehigkeit : unsigned {
    F_Laden = 1u << 0,                // Datensatz_laden
    F_Speichern = 1u << 1,            // Datensatz_speichern
    F_Anlegen = 1u << 2,              // datensatz_anlegen
    F_Loeschen = 1u << 3,             // datensatz_loeschen
    F_Filtern = 1u << 4,              // filtern
    F_FilterReset = 1u << 5,          // Filter_Reset
    F_Tabrefresh = 1u << 6,           // tabausrichtungrefresh
    F_Satzmarker = 1u << 7,           // Satzmarker_MouseUp
    F_Datenbank = 1u << 8,            // Datenbank_aufrufen
    F_LebenslaufAnlegen = 1u << 9,    // Datensatz_anlegen_Lebenslauf
    F_LebenslaufLoeschen = 1u << 10,  // Datensatz_loeschen_Lebenslauf
    F_Drucken = 1u << 11,             // Datensatz_drucken
    F_Namenarten = 1u << 12,          // Namenart_waehlen, Namenschrift_aendern
    // The batch reworks and the style dialogs of the person data sheet, the person lists of the
    // online windows.
    F_Ueberarbeiten = 1u << 24,  // namen_ueberarbeiten_alle_komplett, abbruch_ja, listennamenueberarbeiten, Personen_leeren
    F_Stildialog = 1u << 25,     // Stildialog_zeigen
    F_Onlinelisten = 1u << 26,   // Personenliste_abfrage, Personenlisten_auffrischen, Treffer_markieren
};

// A window inside the main window. Its object name is the window's name ("Datenblattform").
class Datensatzfenster : public QWidget {
    Q_OBJECT
public:
    explicit Datensatzfenster(const QString& name, QWidget* parent = nullptr);
    QString name() const { return objectName(); }

    // The members this window offers (Faehigkeit bits).
    virtual unsigned faehigkeiten() const { return 0; }
    bool bietet(Faehigkeit f) const { return (faehigkeiten() & f) != 0; }

    virtual void Datensatz_laden(qint64 satz) {}
    virtual void Datensatz_speichern(bool ohneFrage = false) {}
    // Asked before the window is closed to make room for another: false (the user chose to stay)
    // keeps it and every other window open.
    virtual bool verlassen_erlaubt() { return true; }
    // The window closes, after its save: what it leaves behind is settled.
    virtual void verlassen() {}
    virtual void datensatz_anlegen(const QString& art = QString()) {}
    virtual void datensatz_loeschen() {}
    virtual void filtern() {}
    virtual void Filter_Reset() {}
    virtual void tabausrichtungrefresh() {}
    virtual void Satzmarker_MouseUp() {}
    virtual void Datenbank_aufrufen() {}
    virtual void Datensatz_anlegen_Lebenslauf() {}
    virtual void Datensatz_loeschen_Lebenslauf() {}
    virtual void Datensatz_drucken() {}
    // The names box's context menu: entry k (0 to 9) of the kinds, style row k (0 to 8).
    virtual void Namenart_waehlen(int eintrag) {}
    virtual void Namenschrift_aendern(int zeile) {}
    // The person data sheet's reworks: the loaded person's names rebuilt (record changed); -1 once
    // Escape was pressed, else 0; the list names of every person rebuilt (progress in
    // Updateleiste); the person bar emptied.
    virtual void namen_ueberarbeiten_alle_komplett() {}
    virtual int abbruch_ja() const { return 0; }
    virtual void listennamenueberarbeiten() {}
    virtual void Personen_leeren() {}
    // Shows a chart style dialog ("FC_Linienform", "FC_Tafelform") for the window's chart, then
    // redraws it.
    virtual void Stildialog_zeigen(const QString& dialog) {}
    // The online windows: the statement of the upper person list with its bound values (empty
    // without one), both lists refilled, every hit of the hit list checked or not.
    virtual QString Personenliste_abfrage(std::vector<db::Value>& werte) const { return {}; }
    virtual void Personenlisten_auffrischen() {}
    virtual void Treffer_markieren(bool an) {}

    // Controls the framework reads and writes; nullptr when the window has none.
    virtual QLabel* Satzpanel() const { return nullptr; }
    virtual QTabWidget* Tabulator() const { return nullptr; }
    virtual QCheckBox* Satzmarker() const { return nullptr; }
    virtual QWidget* Updaterahmen() const { return nullptr; }
    virtual QProgressBar* Updateleiste() const { return nullptr; }
    virtual QLineEdit* Presse() const { return nullptr; }
    // The record set of the window's list (Data_Source), nullptr without one.
    virtual db::Dynaset* Data_Source() const { return nullptr; }
    // Data_Source.Refresh: reread the record set and refill the list.
    virtual void Datenquelle_auffrischen() {}
    // The record number of the list's current row (Datenliste.BoundText); throws db::Error 3021
    // when the list has no current row.
    virtual qint64 Datenliste_BoundText() const;

    // The number of the record shown (0 when none or without Satzpanel).
    qint64 satzTag() const;
    void setSatzTag(qint64 n);
    // The window's own Tag (chart and gallery windows: their record).
    qint64 fensterTag() const { return m_tag; }
    void setFensterTag(qint64 n) { m_tag = n; }
    // Current page of Tabulator (0 without one).
    int seite() const;
    void setSeite(int s);
    // Sizable windows keep their size in Fenster.ini.
    virtual bool groesseVeraenderbar() const { return true; }
    // Called after the main window set its command states for this window: the window sets the
    // buttons that depend on its own state (the page shown, a chosen entry).
    virtual void Befehle_nachstellen() {}

signals:
    // Asks the framework to close the window (unload).
    void schliessenGewuenscht();

private:
    qint64 m_tag = 0;
    qint64 m_satz = 0;
};

}  // namespace ZIVIR1

// The gallery window: one page of a picture gallery on the chart surface, paged, edited and stored
// page by page, printed through the gallery print options.
#pragma once

#include "chartdialoge.h"
#include "diagrammstand.h"

#include "main/charts/kopien.h"
#include "main/core/datensatzfenster.h"

#include <functional>

class QLabel;

namespace Ui {
class Werkzeugleiste;
}

class QMdiSubWindow;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}

namespace Programm {
struct Zustand;
}

namespace Flowchart {

// The choosers the gallery asks while a box is drawn (0 or "" = nothing chosen); the window
// installs the picture chooser and the text entry, tests their stand-ins.
struct Galeriewaehler {
    std::function<qint64(QWidget* bildknopf)> bild;
    std::function<QString()> text;
};
Galeriewaehler& galeriewaehler();

class Galerieform : public ZIVIR1::Datensatzfenster, public Aufrufer, public ZIVIR1::Galerieseiten {
    Q_OBJECT
public:
    // zustand: the title of its messages; offen: the opening whose family database holds its galleries.
    Galerieform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    const Programm::Zustand& zustand() const { return m_zustand; }

    unsigned faehigkeiten() const override
    {
        return ZIVIR1::F_Laden | ZIVIR1::F_Speichern | ZIVIR1::F_Anlegen | ZIVIR1::F_Loeschen | ZIVIR1::F_Drucken;
    }
    // The record-window interface: the page of the Tag "Seite" of that gallery.
    void Datensatz_laden(qint64 satz) override { Datensatz_laden(satz, seite_nr()); }
    void Datensatz_laden(qint64 galerie, int seite);
    void Datensatz_speichern(bool ohneFrage = false) override { speichern(ohneFrage, false); }
    void speichern(bool ohne_sicherheitsabfrage, bool stbaumexit);
    void datensatz_anlegen(const QString& art = QString()) override;
    void datensatz_loeschen() override;
    void Datensatz_drucken() override;
    QLabel* Satzpanel() const override { return m_satzpanel; }

    void aktivieren();
    void FC_Seiten_Groesse_pruefen();
    void FlowChart_editiermodus(int an);
    // The chart options of the settings, put in for editing (no change of the page).
    void optionen_anwenden();
    // Shows the page of the older format converted; true when the gallery has no stored page yet.
    bool Import_ex_alter_Version();
    void pruefe_grid_verfuegbar();
    void Toolbar_ButtonClick(const QString& schluessel);
    void Toolbar_ButtonMenuClick(const QString& eintrag);
    // The chart's requests and reports, as the surface raises them.
    bool tafel_anfragen();
    void tafel_erstellt(fc::Box* b);
    void tafel_geklickt(fc::Box* b);
    void tafel_knopf(fc::Box* b, int knopf);
    bool tafel_loeschen(fc::Box* b);
    void rad(int delta);

    int seite_nr() const { return property("Seite").toInt(); }
    bool bearbeiten() const;
    int zoom() const;
    void setZoom(int prozent);
    // The menu a right click opened last (tests read it).
    QString letztes_menue;

    // Aufrufer
    QString Name() const override { return objectName(); }
    qint64 Satz() const override { return fensterTag(); }
    QString Titel() const override;
    fc::Chart* FC() const override { return m_chart; }
    db::Database* Datenbank() const override;
    Datenbankmodul::Offen& offen() const { return m_offen; }
    const Programm::Zustand& Programmzustand() const override { return m_zustand; }
    QWidget* CoolFrame(int i) const override { return i == 0 ? m_oben : i == 1 ? m_seite : nullptr; }
    bool Bearbeiten() const override { return bearbeiten(); }
    fc::ChartView* Ansicht() const override { return m_ansicht; }
    void Geaendert() override;
    // The gallery's name was changed (it is stored at once).
    void umbenannt();

    // Galerieseiten
    int aktuelle_seite() const override { return seite_nr(); }
    bool seite_laden(qint64 galerie, int seite) override;
    void seite_speichern_unter(qint64 neu) override;
    void zeigen(qint64 galerie, int seite, const QString& titel) override;

    // The top bar (0) and the drawing bar (2).
    Ui::Werkzeugleiste* werkzeugleiste(int i) const { return i == 0 ? Toolbar0 : Toolbar2; }
    QString Texttmp;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    // The window's parts, each building its controls and joining them to the window.
    void oberleiste_bauen(QVBoxLayout& l);
    void seitenleiste_bauen(QVBoxLayout& l);
    void hinweis_anlegen();
    void diagramm_verbinden();

    Ui::Werkzeugleiste* Toolbar0 = nullptr;
    Ui::Werkzeugleiste* Toolbar2 = nullptr;
    QLabel* Seitenanzahl = nullptr;
    QLabel* ImportLabel = nullptr;

    void werkzeug(const QString& abschnitt, const QString& knopf);
    void zoom_passend();
    void flaeche_anpassen();
    QString hintergrundbild() const;
    // Another window of the main window became active (the page is saved) or this one again (the
    // page is loaded again).
    void fensterwechsel(QMdiSubWindow* aktiv);

    fc::Chart* m_chart = nullptr;
    fc::ChartView* m_ansicht = nullptr;
    QWidget* m_oben = nullptr;
    QWidget* m_seite = nullptr;
    QLabel* m_satzpanel = nullptr;
    bool m_laedt = false;
    Diagrammstand* m_stand = nullptr;  // changed: the page against its stored state
    int m_loeschantwort = 0;
    qint64 m_geladen = 0;  // the gallery and page shown
    int m_geladene_seite = -1;
    bool m_verbunden = false;    // following the main window's window changes
    bool m_deaktiviert = false;  // another window is active  // within one delete gesture: 0 not asked, 1 yes, -1 no
};

// The gallery's context commands for the command dispatcher: true when the key was carried out
// (a gallery window is open and the key has a command).
bool Galeriebefehl_ausfuehren(const QString& schluessel);
void Galeriebefehle_anmelden();

// Registers the gallery window, its choosers and its context commands.
void Galeriefenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace Flowchart

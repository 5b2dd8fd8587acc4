// The chart window: one free family tree or ancestor table on the chart surface, with its tool
// bars, view and edit mode, zoom, storing and printing.
#pragma once

#include "baumbau.h"
#include "chartdialoge.h"
#include "diagrammstand.h"
#include "chart/chart.h"

#include <QPointer>

#include <functional>

#include <optional>

#include "main/core/diagrammfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;
class QVBoxLayout;

namespace Datenbankmodul {
struct Offen;
}

namespace Programm {
struct Zustand;
}

namespace Ui {
class Werkzeugleiste;
}

namespace Flowchart {

struct Kontextmenue;

// The choosers the chart window asks while a box is drawn (0 or "" = nothing chosen); the main
// program installs the person chooser, tests their stand-ins.
struct Tafelwaehler {
    std::function<qint64(qint64 zuletzt)> person;
    std::function<qint64(qint64 vorauswahl)> bild;
    std::function<QString()> text;
    // the person chooser opened for a copy of the chart
    std::function<void()> kopie_person;
};
Tafelwaehler& tafelwaehler();

class Stammbaumform : public ZIVIR1::Diagrammfenster, public Aufrufer {
    Q_OBJECT
public:
    // zustand: the title of its messages; offen: the opening whose family database holds its charts.
    Stammbaumform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    ~Stammbaumform() override;
    const Programm::Zustand& zustand() const { return m_zustand; }

    unsigned faehigkeiten() const override { return ZIVIR1::F_Laden | ZIVIR1::F_Speichern | ZIVIR1::F_Drucken; }
    void Datensatz_laden(qint64 satz) override;
    // The main tool bar's save stores without asking and stays open; closing asks.
    void Datensatz_speichern(bool ohneFrage = false) override { speichern(ohneFrage, ohneFrage); }
    void Datensatz_drucken() override;
    QLabel* Satzpanel() const override { return m_satzpanel; }
    QProgressBar* Updateleiste() const override { return Fortschritt; }

    void aktivieren() override;
    void speichern(bool ohne_sicherheitsabfrage, bool bleibt_offen) override;
    // An ancestor table's changed template: asks text 7941 (unless ohne_frage) and writes it to the
    // file chosen in the save dialog. False when the changes stay unsaved in edit mode (Cancel,
    // when abbrechbar; the save dialog cancelled; a failed write).
    bool vorlage_sichern(bool ohne_frage, bool abbrechbar);
    void FlowChart_editiermodus(bool bearbeiten) override;
    void Toolbar_ButtonClick(const QString& schluessel) override;
    void toolbar_ButtonMenuClick(const QString& eintrag);
    void tafelsuchen(qint64 person) override;
    void markiere_alle(const QString& geschlecht) override;
    bool Befehl_ausfuehren(const QString& schluessel) override;
    void status_expand_einstellen(bool ja);
    void pruefe_grid_verfuegbar();
    void Datensatz_laden_Freier_Stammbaum(qint64 satz);
    void Datensatz_laden_Ahnentafeln(qint64 satz);
    // The proband chosen in Personenliste.
    void Personenliste_klick();

    // Aufrufer
    QString Name() const override { return objectName(); }
    qint64 Satz() const override { return fensterTag(); }
    // the name of the shown chart's row (the document name of its print)
    QString Titel() const override;
    fc::Chart* FC() const override { return m_chart; }
    db::Database* Datenbank() const override;
    Datenbankmodul::Offen& offen() const { return m_offen; }
    const Programm::Zustand& Programmzustand() const override { return m_zustand; }
    // The group master the last context menu was opened on; null when it had none or is gone.
    fc::Box* menueziel() const { return m_menueziel; }
    QWidget* CoolFrame(int i) const override { return i == 0 ? m_oben : i == 1 ? m_seite : nullptr; }
    bool Bearbeiten() const override { return neu_geladen == 1; }
    fc::ChartView* Ansicht() const override { return m_ansicht; }
    void Geaendert() override;
    void Uebersicht(bool offen) override;
    void Neu_laden_markieren() override { neu_geladen = 1; }

    Baumfenster baumfenster();
    int zoom() const;
    void setZoom(int prozent);

    // The top bar (0) and the drawing bar (2).
    Ui::Werkzeugleiste* werkzeugleiste(int i) const { return i == 0 ? Toolbar0 : Toolbar2; }

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    Ui::Werkzeugleiste* Toolbar0 = nullptr;
    Ui::Werkzeugleiste* Toolbar2 = nullptr;
    QLineEdit* Personsuchen = nullptr;
    QComboBox* Personenliste = nullptr;
    QProgressBar* Fortschritt = nullptr;
    // The overview picture in the top bar and the overview of the whole chart it shows while the
    // pointer rests over it.
    QLabel* Uebersichtshow = nullptr;
    QWidget* Uebersichtframe = nullptr;

    // The window's parts, each building its controls and joining them to the window.
    void oberleiste_bauen(QVBoxLayout& l);
    void seitenleiste_bauen(QVBoxLayout& l);
    void suche_verbinden();
    void diagramm_verbinden();

    void laden_beenden();
    bool tafel_anfragen();
    void tafel_erstellt(fc::Box* b);
    void menue_zeigen(const Kontextmenue& m);
    void werkzeug(const QString& abschnitt);
    void zoom_passend();
    void fortschritt(int wert, bool sichtbar = true);
    void uebersicht_platzieren();

    fc::Chart* m_chart = nullptr;
    fc::ChartView* m_ansicht = nullptr;
    QWidget* m_oben = nullptr;
    QWidget* m_seite = nullptr;
    QLabel* m_satzpanel = nullptr;
    QTimer* m_suchtimer = nullptr;
    qint64 m_vorbereitet = 0;  // the chart the last activation prepared
    int m_suchposition = 0;
    QString m_elternwahl;  // which parents get a line to a drawn person box
    bool m_laedt = false;
    Diagrammstand* m_stand = nullptr;  // changed: the chart against its stored state
    QPointer<QDialog> m_uebersicht;
    QPointer<fc::Box> m_menueziel;
    std::optional<QPointF> m_ziehen;
};

void Stammbaumfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace Flowchart

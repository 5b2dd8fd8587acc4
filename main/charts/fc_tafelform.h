// The box dialog of the charts and galleries (person, text and picture boxes): one dialog over a
// private copy of the group in a preview chart of its own.
#pragma once

#include "chartdialoge.h"
#include "tafeldialog.h"
#include "tafelformen.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSlider;
class QTabBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace Flowchart {

class FC_Tafelform : public QDialog, public Tafeldialog {
    Q_OBJECT
public:
    FC_Tafelform(Tafelart art, Aufrufer* fenster, QWidget* parent = nullptr);
    ~FC_Tafelform() override;

    Tafelart art() const { return art_; }
    fc::Chart* vorschau() const { return vorschau_; }
    fc::Group* gruppe() const { return gruppe_; }
    fc::Box* element(int i) const { return box_[i]; }

    void bx_ermitteln();
    void transparent_vorschau(int i);
    void textumfang_ermitteln();
    void bild_anzeigen();
    // The background picture: i 0 choose (file chooser), 1 remove.
    void hintergrundgrafik(int i);
    void farbe_waehlen(int element, int feld);
    void schrift_einstellen();
    void ok();
    void abbrechen();

    // Tafeldialog
    fc::Chart* FC() override { return vorschau_; }
    void Meldung(const QString& text) override;
    void transparent(int element, bool an) override;
    void Tafelform(int element, int eintrag) override;
    void Farbe(int element, int feld, const QColor& farbe) override;
    void Farbverlauf(int element, int eintrag) override;
    void Schatten(int element, int achse, int wert) override;
    QStringList Ausrichtungsdaten() override;
    void Hintergrundbildausrichtung(int eintrag) override;
    bool hat_Bildanzeigen() override { return art_ == Tafelart::Person; }
    void Bildanzeigen(bool an) override;
    void Tabulator(int seite) override;
    void Schriftausrichtung(int element, int eintrag) override;
    void Schrift(const QFont& schrift) override;
    void Textumfang_Namen(int eintrag) override;
    void Textumfang(int k, bool an) override;

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The calling window's family database (null without one) and the title of its messages.
    db::Database* datenbank() const;
    QString meldungstitel() const;
    // the controls, found by their object names ("Tabulator", "transparent(0)", "Farbe0(1)",
    // "Schatten2(0)", "Schriftausrichtung3(2)", "Textumfang(1)", "Standart", "cmdOK", ...)
    QTabWidget* Tabulatorseiten = nullptr;
    QTabBar* Bildanzeigentab = nullptr;
    fc::ChartView* Ansicht = nullptr;
    std::array<QCheckBox*, 4> transparentbox{};
    std::array<QComboBox*, 4> Tafelformliste{};
    std::array<QComboBox*, 4> Farbverlaufliste{};
    std::array<std::array<QToolButton*, 3>, 4> Farbknopf{};
    std::array<std::array<QSlider*, 2>, 4> Schattenregler{};
    std::array<QToolButton*, 4> ResetSchatten{};
    std::array<QLabel*, 4> Schattenwurflabel{};
    std::array<QToolButton*, 2> Hintergrundgrafikknopf{};
    QComboBox* Hintergrundbildausrichtungliste = nullptr;
    QPushButton* Fonteinstellen = nullptr;
    std::array<std::array<QRadioButton*, 3>, 4> Schriftausrichtungknopf{};
    QComboBox* Textumfang_Namenliste = nullptr;
    std::array<QCheckBox*, 5> Textumfangbox{};
    QCheckBox* Bildanzeigenbox = nullptr;
    QCheckBox* Standart = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The parts of the window: the preview, the pages, the buttons, the preview's column and the signals.
    void vorschau_bauen();
    void seiten_bauen();
    void knoepfe_bauen();
    QVBoxLayout* vorschauspalte_bauen();
    void verbinden();
    QWidget* elementseite(int i);
    QWidget* inhaltseite();
    void aktivieren();
    bool handelt() const { return aktiv_; }
    void farbknopf_zeigen(int element, int feld);
    void box_geaendert(fc::Box* b);
    void box_geklickt(fc::Box* b);
    int seite_von(int element) const;

    Tafelart art_;
    const Tafelartdaten& daten_;
    Aufrufer* fenster_;
    fc::Chart* vorschau_;
    fc::Group* gruppe_ = nullptr;
    std::array<fc::Box*, 4> box_{};
    std::array<std::array<QColor, 3>, 4> farben_{};
    bool aktiv_ = false;
    bool beendet_ = false;
    // The group's stored picture choice ("|%B." value) and the box's state when the dialog was filled.
    QString bildkennung_;
    bool bildanzeigen_anfang_ = false;
};

void Tafeldialoge_registrieren();

}  // namespace Flowchart

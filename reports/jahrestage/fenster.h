// The anniversary calendar's window: a two-page wizard (event kind and texts; the persons with the
// person filter) whose start button collects the anniversaries and prints the calendar.
#pragma once

#include "kalender.h"

#include "reports/lists/personen.h"

#include "reportframe/berichtsfenster.h"

namespace Datenbankmodul {
struct Offen;
}

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace Ui {
class Assistent;
}

namespace Jahrestage {

class Fenster : public Modul::Berichtsfenster {
    Q_OBJECT
public:
    // offen: the opening of the family database it reads.
    Fenster(const QString& eigenerOrdner, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);

    void auswahldrucken() override;
    void initrand();

    // Rebuilds the person list from the filter controls.
    void Filtern();
    // The start button: collects and prints, or reports that nothing was found (false).
    bool starten();
    void filter_zuruecksetzen();
    Texte texte() const;
    Listen::Personenwahl wahl() const;
    const std::vector<qint64>& personen() const { return personen_; }
    const std::vector<Eintrag>& eintraege() const { return eintraege_; }

protected:
    void schliessen() override;
    void druckeinstellungen() override;
    Panelbefehle panelbefehle() override;
    bool besetzt() const override { return laeuft_; }

private:
    // The wizard with its two pages, captions and buttons.
    Ui::Assistent* assistent_bauen();
    void assistent_verbinden();
    void texte_zeigen(const Texte& t);
    Datenbankmodul::Offen& m_offen;
    void seite1(QWidget* s);
    void seite2(QWidget* s);
    void datum_enter(int i);
    // While a run goes on the wizard and the menus are disabled; the progress frame, the
    // window's own child, stays enabled and takes Esc.
    void sperren(bool an);

    Ui::Assistent* Wizard = nullptr;
    QComboBox* Ereignis_art_liste = nullptr;
    QLineEdit* Kopfzeile = nullptr;
    QLineEdit* Titel = nullptr;
    QPlainTextEdit* Einleitung = nullptr;
    QLineEdit* Fusszeile = nullptr;
    QCheckBox* Titel_jeder_Tag = nullptr;
    QLineEdit* Presse = nullptr;
    QCheckBox* nachsoundex = nullptr;
    QCheckBox* Filtermarker = nullptr;
    QComboBox* Lebtauswahl = nullptr;
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Datumfilter[3] = {};
    QCheckBox* geschlechtfilter[2] = {};
    QListWidget* liste = nullptr;

    QString ordner_;
    std::vector<qint64> personen_;
    std::vector<Eintrag> eintraege_;
    bool abbruch_ = false;
    bool laeuft_ = false;
    bool beendet_ = false;  // cancelled: the wizard is not shown again
};

}  // namespace Jahrestage

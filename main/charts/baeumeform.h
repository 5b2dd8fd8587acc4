// The chart list (Baeumeform) and the gallery list (AGalerienform): all charts or galleries as
// icons, filtered by name, opened and deleted.
#pragma once

#include "baumliste.h"

#include "main/core/datensatzfenster.h"

class QAbstractButton;
class QHBoxLayout;
class QListWidget;
class QPushButton;
class QToolButton;

namespace Datenbankmodul {
struct Offen;
}

namespace Programm {
struct Zustand;
}

namespace Flowchart {

class Baeumeform : public ZIVIR1::Datensatzfenster {
    Q_OBJECT
public:
    // zustand: the title of its questions; offen: the opening whose charts or galleries it lists.
    Baeumeform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, bool galerien);
    unsigned faehigkeiten() const override { return ZIVIR1::F_Loeschen | ZIVIR1::F_Filtern | ZIVIR1::F_FilterReset; }
    QLineEdit* Presse() const override { return m_presse; }
    void filtern() override;
    void Filter_Reset() override;
    void datensatz_loeschen() override;
    void L_View_laden();
    // The list again as it is shown (by the filter when one was applied), the entry chosen kept
    // while it is listed.
    void auffrischen();
    void eintrag_markieren();
    void statusinfo(qint64 n);
    void aufrufen();
    // The key of the entry last clicked (L_View.Tag).
    QString gewaehlt() const { return m_gewaehlt; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The parts of the window: the search row, the list, the button row and the signals.
    QHBoxLayout* suchzeile_bauen();
    QListWidget* liste_bauen();
    QHBoxLayout* knopfzeile_bauen();
    void verbinden();

    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    QListWidget* L_View = nullptr;
    QPushButton* Aufrufen = nullptr;
    QAbstractButton* Presse_reset = nullptr;

    void zeigen(const std::vector<Listeneintrag>& v);
    void geklickt();
    bool m_galerien;
    bool m_auffrischen_geplant = false;
    bool m_gefiltert = false;
    QLineEdit* m_presse = nullptr;
    QString m_gewaehlt;
};

// Deletes a whole chart after the delete question (titled by the program state): the chart window
// closes, its history goes and the previous history step opens.
void Baum_loeschen(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 baum);
// Deletes a whole gallery after the delete question, then opens the gallery list.
void Galerie_loeschen(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, qint64 galerie);

// Removes every history step of the chart window for that chart, whatever its owner record.
void Baumverlauf_loeschen(Datenbankmodul::Offen& offen, qint64 baum);

void Listenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace Flowchart

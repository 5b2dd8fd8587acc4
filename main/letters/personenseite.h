#pragma once

#include "anschreibenseiten.h"

#include "base/saetze/personenfilter.h"

#include <QString>
#include <QWidget>

namespace Programm {
struct Zustand;
}

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace ZIVIR1 {

// Page 1: the person, with the search line and the date and sex filters.
class Personenseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Personenseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    QString suchtext() const;
    void setSuchtext(const QString& t);
    // The reset button's mark that a filter is set.
    void filterGesetzt();
    Saetze::Personenfilter::Zeile filterzeile() const;
    QString datum(int i) const;
    void setDatum(int i, const QString& t);
    void datumFokus(int i);
    Auswahlliste& liste() { return m_auswahl; }
    const Auswahlliste& liste() const { return m_auswahl; }

signals:
    void filtern();
    void datumEingegeben(int i);
    void personGeklickt(int zeile);
    void doppelklick();

private:
    // The parts of the page: the persons with the search row; the frame of the filters; the
    // search's and the list's signals.
    QVBoxLayout* liste_bauen();
    QGroupBox* filterrahmen_bauen(QObject& tastenfilter);
    void suche_verbinden();

    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QCheckBox* Datumfilter[2] = {nullptr, nullptr};       // birth, death
    QLineEdit* Presse_Datum[2] = {nullptr, nullptr};      // from, to
    QCheckBox* geschlechtfilter[2] = {nullptr, nullptr};  // men, women
    QListWidget* Liste_Personen = nullptr;
    Auswahlliste m_auswahl{nullptr};
};

}  // namespace ZIVIR1

#pragma once

#include "db/db.h"
#include "anschreibenseiten.h"

#include <QString>
#include <QWidget>

namespace Programm {
struct Zustand;
}

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace rtf {
class RichTextBox;
}

namespace ZIVIR1 {

// Page 4: the recipient from the address bank or the own addresses.
class Empfaengerseite : public QWidget {
    Q_OBJECT
public:
    // zustand: the program state whose short-help switch the tooltips follow.
    explicit Empfaengerseite(const Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The kind and country filters' values from the address bank (a blank value without it).
    void filterwerte_laden(db::Database* bank);
    QString suchtext() const;
    void setSuchtext(const QString& t);
    QString filterwert(int i) const;
    // 0 the address bank, 1 the own addresses.
    int quelle() const;
    // Chooses the source: the own addresses have no kind and country filters and are not copied.
    void quelle_setzen(int i);
    bool adresseKopieren() const;
    Auswahlliste& liste() { return m_auswahl; }
    const Auswahlliste& liste() const { return m_auswahl; }
    // Shows the address and its note from d (empty for none).
    void anschrift_zeigen(db::Database* d, qint64 n);
    QString anschrift() const;

signals:
    void filtern();
    void quelleGeklickt(int i);
    void adresseGeklickt(int zeile);
    void doppelklick();

private:
    // The parts of the page: the addresses with the search row and the address shown; the frame of
    // the source and the filters; the search's and the list's signals.
    QVBoxLayout* liste_bauen(const Programm::Zustand& zustand);
    QGroupBox* filterrahmen_bauen(const Programm::Zustand& zustand);
    void suche_verbinden();

    QLineEdit* Presse = nullptr;
    QAbstractButton* Presse_reset = nullptr;
    QRadioButton* adressenquelle[2] = {nullptr, nullptr};  // 0 address bank, 1 own addresses
    QListWidget* Liste_Adressen = nullptr;
    QComboBox* ArtGebietfiltern[2] = {nullptr, nullptr};  // kind, country
    rtf::RichTextBox* Adressentexte[2] = {nullptr, nullptr};
    QCheckBox* Datenbankkopieren = nullptr;
    Auswahlliste m_auswahl{nullptr};
};

}  // namespace ZIVIR1

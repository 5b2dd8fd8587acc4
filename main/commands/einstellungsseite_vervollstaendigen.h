// The settings page "Vervollständigen": completion while typing, new records marked, partners and
// sources filled in, the text for a missing name, and the family database's name markers and
// list-name widths (its Version row).
#pragma once

#include "einstellungsseite.h"

class QLineEdit;

namespace ZIVIR1 {

class EinstellungsseiteVervollstaendigen : public Einstellungsseite {
    Q_OBJECT
public:
    EinstellungsseiteVervollstaendigen(const QString& ini, Programm::Zustand& zustand, QWidget* parent = nullptr);

    // The settings, then the markers and widths of kd (empty without a database or a row).
    void fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void eingaben_berichtigen() override;
    // The markers and widths as they would be written.
    Kennzeichnung kennzeichnung() const;

protected:
    void anfuegen(Einstellungsspalten& spalten) override;
    void vergleichswerte(Spaltenwerte& werte) const override;

private:
    QLineEdit* Rufnamenkennzeichnung[2] = {};
    QLineEdit* Titelkennzeichnung[2] = {};
    QLineEdit* Geburtsnamekennzeichnung[2] = {};
    QLineEdit* Spaltenbreite[2] = {};
};

}  // namespace ZIVIR1

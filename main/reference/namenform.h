// The reference record window of the names on the common frame.
#pragma once

#include "referenzfenster.h"

namespace ZIVIR1 {

class Namenseite;

class Namenform : public Referenzfenster {
    Q_OBJECT
public:
    Namenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;
    void datensatz_loeschen() override;
    // The shown word is used by persons: only the case of its letters may change.
    bool gesperrt() const;

protected:
    bool loeschen_moeglich() const override;
    void nach_laden() override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;

private:
    Namenseite* m_name = nullptr;
};

}  // namespace ZIVIR1

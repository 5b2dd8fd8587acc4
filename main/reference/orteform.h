// The reference record window of the places on the common frame.
#pragma once

#include "referenzfenster.h"

namespace ZIVIR1 {

class Ortseite;

class Orteform : public Referenzfenster {
    Q_OBJECT
public:
    Orteform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;

protected:
    void nach_laden() override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;

private:
    Ortseite* m_ort = nullptr;
};

}  // namespace ZIVIR1

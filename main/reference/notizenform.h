// The reference record window of the notes on the common frame.
#pragma once

#include "referenzfenster.h"

namespace ZIVIR1 {

class Notizenform : public Referenzfenster {
    Q_OBJECT
public:
    Notizenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;

protected:
    void nach_laden() override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

// The reference record window of the addresses on the common frame.
#pragma once

#include "referenzfenster.h"

namespace ZIVIR1 {

class Adressenform : public Referenzfenster {
    Q_OBJECT
public:
    Adressenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    // A search always shows its first match.
    void filtern() override;
    void Datenbank_aufrufen() override;

protected:
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

// The reference record window of the keywords on the common frame.
#pragma once

#include "referenzfenster.h"

namespace ZIVIR1 {

class Stichwortform : public Referenzfenster {
    Q_OBJECT
public:
    Stichwortform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

protected:
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

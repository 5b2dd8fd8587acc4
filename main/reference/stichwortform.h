// The reference record window of the keywords on the common frame.
#pragma once

#include "referenzfenster.h"

class QLineEdit;

namespace ZIVIR1 {

class Stichwortform : public Referenzfenster {
    Q_OBJECT
public:
    Stichwortform();

    QLineEdit* stichwortname = nullptr;
    rtf::RichTextBox* Memotext = nullptr;

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

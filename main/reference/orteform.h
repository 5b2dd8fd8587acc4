// The reference record window of the places on the common frame.
#pragma once

#include "referenzfenster.h"

class QLineEdit;

namespace ZIVIR1 {

class Orteform : public Referenzfenster {
    Q_OBJECT
public:
    Orteform();
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;

    QLineEdit* Ortname = nullptr;
    rtf::RichTextBox* Memotext = nullptr;
    QLineEdit* Notiz = nullptr;
    QListWidget* Adressenliste = nullptr;
    QListWidget* Stichwortliste = nullptr;

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

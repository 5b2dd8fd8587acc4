// The reference record window of the names on the common frame.
#pragma once

#include "referenzfenster.h"

class QLabel;
class QLineEdit;

namespace ZIVIR1 {

class Namenform : public Referenzfenster {
    Q_OBJECT
public:
    Namenform();
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;
    void datensatz_loeschen() override;
    // The shown word is used by persons: only the case of its letters may change.
    bool gesperrt() const;

    QLineEdit* Namenname = nullptr;
    QCheckBox* Vorkommen[9] = {};
    rtf::RichTextBox* Namentext[2] = {};
    QLabel* Obername = nullptr;
    QLineEdit* Notiz = nullptr;
    QLineEdit* Ort = nullptr;
    QListWidget* Stichwortliste = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool loeschen_moeglich() const override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

}  // namespace ZIVIR1

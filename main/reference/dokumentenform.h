// The reference record window of the documents on the common frame.
#pragma once

#include "referenzfenster.h"

#include "genealogy/ereignistext.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ZIVIR1 {

class Dokumentenform : public Referenzfenster {
    Q_OBJECT
public:
    Dokumentenform();
    void filtern() override;
    void Filter_Reset() override;
    // Leaving the title box writes the title at once.
    void Dokumentname_verlassen();
    // The outside file: chosen, checked on leaving the box, opened.
    void Dateipfad_waehlen();
    void Dateipfad_verlassen();
    void Datei_oeffnen();

    // List sub-page
    QToolButton* Filtertextwo[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    QComboBox* Ereignis_art_filter = nullptr;  // Ereignis_art_liste(0)
    QToolButton* FilterDokArt[5] = {};
    QToolButton* FilterDokvor[5] = {};
    QCheckBox* Filtermarker = nullptr;
    QComboBox* Sortiertnachcombo = nullptr;
    // Page 1
    QLineEdit* Dokumentname = nullptr;
    QLineEdit* datum_bild = nullptr;
    QLineEdit* ca = nullptr;
    QLineEdit* Dokumentref = nullptr;
    QLineEdit* Anmerkung = nullptr;
    rtf::RichTextBox* Dokumententext = nullptr;
    QLineEdit* Dateipfad = nullptr;
    QToolButton* Dateipfadzeigen = nullptr;
    QToolButton* dateipfadanker = nullptr;
    // Page 2
    QRadioButton* Dok_Art_Opt[5] = {};
    QRadioButton* Dok_Vor_Opt[5] = {};
    QComboBox* Ereignis_art = nullptr;  // Ereignis_art_liste(1)
    QListWidget* Stichwortliste = nullptr;
    QLineEdit* Ort = nullptr;
    QLineEdit* Notiz = nullptr;
    QListWidget* Adressenliste = nullptr;
    // Page 3

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;

private:
    Satzseite* dokumentseite();
    Satzseite* sonstigeseite();
    Ereignisarten m_arten;
    bool m_filterAktiv = false;
};

}  // namespace ZIVIR1

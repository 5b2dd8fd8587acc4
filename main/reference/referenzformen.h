// The six reference record windows on the common frame: places, names, notes, keywords,
// addresses and documents.
#pragma once

#include "referenzfenster.h"

#include "genealogy/ereignistext.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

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
    QTreeWidget* Quellenliste = nullptr;
    QTreeWidget* Lupenliste[2] = {};

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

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
    QTreeWidget* Quellenliste = nullptr;
    QTreeWidget* Lupenliste[2] = {};

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool loeschen_moeglich() const override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

class Notizenform : public Referenzfenster {
    Q_OBJECT
public:
    Notizenform();
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    void Filter_Reset() override;
    void Datenbank_aufrufen() override;

    QLineEdit* Notizname = nullptr;
    rtf::RichTextBox* Notiztext = nullptr;
    QListWidget* Adressenliste = nullptr;
    QTreeWidget* Lupenliste[2] = {};

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

class Stichwortform : public Referenzfenster {
    Q_OBJECT
public:
    Stichwortform();

    QLineEdit* stichwortname = nullptr;
    rtf::RichTextBox* Memotext = nullptr;
    QTreeWidget* Lupenliste[2] = {};

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

class Adressenform : public Referenzfenster {
    Q_OBJECT
public:
    Adressenform();
    unsigned faehigkeiten() const override { return Referenzfenster::faehigkeiten() | F_Datenbank; }
    // A search always shows its first match.
    void filtern() override;
    void Datenbank_aufrufen() override;

    QLineEdit* Listenname = nullptr;
    rtf::RichTextBox* Memotext[2] = {};
    QTreeWidget* Quellenliste = nullptr;
    QTreeWidget* Lupenliste[2] = {};

protected:
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void satz_einfuegen(db::Database& kd, qint64 n, const QString& titel) override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
};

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
    QComboBox* Ereignis_art_filter = nullptr;   // Ereignis_art_liste(0)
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
    QComboBox* Ereignis_art = nullptr;          // Ereignis_art_liste(1)
    QListWidget* Stichwortliste = nullptr;
    QLineEdit* Ort = nullptr;
    QLineEdit* Notiz = nullptr;
    QListWidget* Adressenliste = nullptr;
    // Page 3
    QTreeWidget* Quellenliste = nullptr;
    QTreeWidget* Lupenliste = nullptr;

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

// Registers the six windows and the four reference-database browsers with the opener.
void Referenzsatzfenster_registrieren();

}  // namespace ZIVIR1

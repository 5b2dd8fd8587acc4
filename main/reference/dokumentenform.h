// The reference record window of the documents on the common frame.
#pragma once

#include "referenzfenster.h"

#include "genealogy/ereignistext.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace ZIVIR1 {

class Dokumentseite;

class Dokumentenform : public Referenzfenster {
    Q_OBJECT
public:
    Dokumentenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);
    void filtern() override;
    void Filter_Reset() override;
    // Leaving the title box writes the title at once.
    void Dokumentname_verlassen();
    // The outside file: chosen, checked on leaving the box, opened.
    void Dateipfad_waehlen();
    void Dateipfad_verlassen();
    void Datei_oeffnen();

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    qint64 neuen_satz_anlegen(db::Database& kd, const QString& art) override;
    void nach_laden() override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;

private:
    // List sub-page
    QToolButton* Filtertextwo[2] = {};
    QLineEdit* Presse_Datum[2] = {};
    QComboBox* Ereignis_art_filter = nullptr;  // Ereignis_art_liste(0)
    QToolButton* FilterDokArt[5] = {};
    QToolButton* FilterDokvor[5] = {};
    QCheckBox* Filtermarker = nullptr;
    QComboBox* Sortiertnachcombo = nullptr;

    // The list's filter frame and its rows (date and event kind, kind and form ribbons, marker and order).
    QGroupBox* filterrahmen();
    void filter_datum(QGridLayout* fg);
    void filter_baender(QGridLayout* fg);
    void filter_sortierung(QGridLayout* fg);

    friend class Dokumentseite;
    Dokumentseite* m_dokument = nullptr;
    Ereignisarten m_arten;
    bool m_filterAktiv = false;
};

}  // namespace ZIVIR1

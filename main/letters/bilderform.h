// The picture window: the picture and media records with their filters, the picture with its
// texts and media file, the date, place, note and keywords, and the records that use a picture.
#pragma once

#include "main/core/satzfenster.h"

class QCheckBox;
class QLineEdit;

namespace ZIVIR1 {

class Bilddetails;
class Bildfelder;
class Verknuepfungsseite;

class Bilderform : public Satzfenster {
    Q_OBJECT
public:
    Bilderform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

    // Asks the title, creates the record and opens the picture's file dialog.
    void datensatz_anlegen(const QString& art = QString()) override;
    void Filter_Reset() override;
    unsigned faehigkeiten() const override;
    // Prints the record's picture in the print-output window.
    void Datensatz_drucken() override;
    // Shows the picture of the loaded record when the picture page is laid out (once per record),
    // else fits the shown picture into its frame.
    void tabausrichtungrefresh() override;
    // The file dialog of the picture (0) or the media file (1).
    void Datei_oeffnen(int index);
    // Removes the reference to the picture (0) or the media file (1); the file stays.
    void Loeschen_Click(int index);
    // Enter in a filter date box.
    void Filterdatum_Enter(int index);

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void nach_laden() override;
    bool eingaben_pruefen() override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class Bildfelder;
    friend class Bilddetails;
    Verknuepfungsseite* verknuepfungsseite();

    // The list page's filters.
    QLineEdit* m_filterdatum[2] = {};
    QCheckBox* m_filtermarker = nullptr;
    // The pages: the picture with its texts and files; the date, place, note and keywords.
    Bildfelder* m_bild = nullptr;
    Bilddetails* m_details = nullptr;
};

// Registers the picture window, the picture chooser and the single-picture view with the opener.
void Bilderfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

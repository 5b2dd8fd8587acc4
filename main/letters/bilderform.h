// The picture window: the picture and media records with their filters, the picture with its
// texts and media file, the date, place, note and keywords, and the records that use a picture.
#pragma once

#include "main/core/satzfenster.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace ZIVIR1 {

class Bilderform : public Satzfenster {
    Q_OBJECT
public:
    Bilderform();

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

    // The record's file parts as the window holds them until the save.
    QString bildpfad, bildfile, mcipfad, mcifile;

    // Page 0
    QLineEdit* Presse_Datum[2] = {};
    QCheckBox* Filtermarker = nullptr;
    // Page 1
    QLineEdit* Listentextfeld = nullptr;
    QFrame* Bildrahmen = nullptr;
    QLabel* Bild = nullptr;
    QLabel* Filenameinfo = nullptr;
    QToolButton* Bildanker = nullptr;
    QToolButton* loeschen[2] = {};
    QTextEdit* Text[2] = {};
    QLabel* multimed = nullptr;
    QLineEdit* Multimedfile = nullptr;
    QToolButton* multimedanker = nullptr;
    // Page 2
    QLineEdit* ca = nullptr;
    QLineEdit* datum_bild = nullptr;
    QLineEdit* Ort = nullptr;
    QLineEdit* Notiz = nullptr;
    QListWidget* Stichwortliste = nullptr;
    // Page 3
    QTreeWidget* Quellenliste = nullptr;
    QTreeWidget* Lupenliste[3] = {};

protected:
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void felder_fuellen(db::Database* kd, const db::Dynaset* satz) override;
    bool eingaben_pruefen() override;
    void felder_lesen(Spaltenwerte& werte) const override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Satzseite* bildseite();
    Satzseite* detailseite();
    Satzseite* verknuepfungsseite();
    void medienzeichen();
    void listen_laden(qint64 n);
    void bild_platzieren(const QString& pfad);

    QString m_geladen;  // picture file of the loaded record
    QString m_gezeigt;  // picture file shown last
};

// Registers the picture window, the picture chooser and the single-picture view with the opener.
void Bilderfenster_registrieren();

}  // namespace ZIVIR1

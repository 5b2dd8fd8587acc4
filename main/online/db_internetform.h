// The online upload wizard: the user's sign-on data and contact permission, the persons to
// publish, the privacy options for persons born from 1900 on and the transfer with its counters.
// The page of the partner databases stays hidden; its stored choice still goes with the sign-on.
#pragma once

#include "onlinefenster.h"

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ZIVIR1 {

class DB_Internetform : public Onlinefenster {
    Q_OBJECT
public:
    DB_Internetform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                    QWidget* parent = nullptr);

    Anwender registerdaten_ermitteln() override;
    // Stores the current partner database's choice and shows its link and description.
    void datenbankenhinweis();
    // The transfer of the chosen persons changed since their last upload.
    void uebertragen();
    // The number of persons to send.
    qint64 zu_senden() const;
    // Counters per result: failed, created, updated.
    int zaehler[3] = {0, 0, 0};
    // The support function behind Shift and the right mouse button on "Daten ändern".
    void Servicefunktion();

    void person_gewaehlt(int liste, qint64 person) override;

protected:
    QString untere_Abfrage() const override;
    void erste_Aktivierung() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLabel* Adressenfeld = nullptr;
    QRadioButton* AnwenderDatenschutz[3] = {};
    QPushButton* Datenaendern = nullptr;
    QListWidget* Datenbankenliste = nullptr;
    QLabel* Landicon = nullptr;
    QLabel* URLDatenbank = nullptr;
    QLabel* Datenbankinfo = nullptr;
    QCheckBox* Datenschutzcheck[3] = {};

    QGroupBox* anmeldeseite();
    QWidget* datenbankenseite();
    QGroupBox* datenschutzseite();
    // The page heads and rules and the wizard's signals.
    void seiten_einrichten();
    void seite_gezeigt(int seite);
    bool m_laeuft = false;
};

// The support code's checksum: the sum of each character's code times its position, modulo the
// first number of [DB_Internet] Servicepruefung ("modulus,rest"), must be the second. Without the
// setting no code is accepted.
bool Servicecode_gueltig(const QString& code);

}  // namespace ZIVIR1

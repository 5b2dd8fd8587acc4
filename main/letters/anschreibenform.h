// The letter wizard: page 1 the person with its filters, page 2 the template with its editor,
// page 3 subject, spouse and information text, page 4 the recipient from the address bank or the
// own addresses, page 5 the composed letter with its title. For the main toolbar it is a record
// window: new, save and delete act on the templates, print stores and prints the letter.
#pragma once

#include "main/core/datensatzfenster.h"
#include "main/letters/anschreiben.h"
#include "main/letters/betreffseite.h"
#include "main/letters/briefseite.h"
#include "main/letters/empfaengerseite.h"
#include "main/letters/personenseite.h"
#include "main/letters/vorlagenseite.h"

#include <memory>

namespace Ui {
class Assistent;
}

namespace Datenbankmodul {
struct Offen;
}

namespace Programm {
struct Zustand;
}

namespace ZIVIR1 {

class Anschreibenform : public Datensatzfenster {
    Q_OBJECT
public:
    // zustand: the program state (message title, language, short help); offen: the open family
    // database and its companions, which the letters read.
    Anschreibenform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, QWidget* parent = nullptr);
    ~Anschreibenform() override;

    unsigned faehigkeiten() const override { return F_Speichern | F_Anlegen | F_Loeschen | F_Drucken; }
    bool groesseVeraenderbar() const override { return false; }
    void Datensatz_speichern(bool ohneFrage = false) override;
    void datensatz_anlegen(const QString& art = QString()) override;
    void datensatz_loeschen() override;
    void Datensatz_drucken() override;
    // New and delete act on the templates: on the template page only, delete with a template chosen.
    void Befehle_nachstellen() override;
    // A composed letter not printed as it stands asks the discard question before the window is left.
    bool verlassen_erlaubt() override;

    void filter_Personen();
    void filter_Adressen();
    void adresse_laden(qint64 n);
    // The discard question: true when a composed letter was discarded.
    bool anschreibenneu();
    void anschreibenvorlagen_laden();
    void anschreibenerstellen();
    void infoarten_ermitteln();

    // The choices the window keeps (the controls' Tags).
    qint64 gewaehltePerson() const { return m_person; }
    qint64 gewaehlteAdresse() const { return m_adresse; }
    qint64 gespeichertesDokument() const { return m_dokument; }
    // As the user's clicks and entries (tests and the controls' handlers).
    void person_klick(int zeile);
    void vorlage_klick(int zeile);
    void ehepartner_klick(int zeile);
    void adresse_klick(int zeile);
    void betreff_verlassen();
    void infotext_verlassen();
    void infoart_klick(int i);
    void datum_eingabe(int i);
    void adressenquelle_waehlen(int i);
    // The address list's database: the bank or the family database.
    db::Database* adressendatenbank() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    Ui::Assistent* Wizard = nullptr;
    Personenseite* m_personen = nullptr;
    Vorlagenseite* m_vorlagen = nullptr;
    Betreffseite* m_betreffseite = nullptr;
    Empfaengerseite* m_empfaenger = nullptr;
    Briefseite* m_brief = nullptr;

    // The parts of the window: the wizard with its five pages; the flow between the pages; the
    // pages' clicks and entries; the address bank, the event kinds and the templates loaded.
    void seiten_bauen();
    void ablauf_verbinden();
    void seiten_verbinden();
    void laden();

    // The template's changed state as its page compares it; an edit sets or clears the changed
    // flag by it.
    bool vorlage_geaendert() const;
    void vorlage_pruefen();
    void vor_seitenwechsel(int alt, int neu);
    void seite_gezeigt(int neu);
    void knopf(const char* schluessel, bool an);
    bool brief_vorhanden() const;
    // The letter with its title as printed last (empty: not printed in this opening).
    QString briefstand() const;
    void personen_fuellen();
    void adressen_fuellen(const Abfrage& a);
    void entladen();

    const Programm::Zustand& m_zustand;
    Datenbankmodul::Offen& m_offen;
    std::shared_ptr<db::Database> m_adressenbank;
    Ereignisarten m_arten;
    qint64 m_person = 0;
    qint64 m_infoperson = 0;  // the person whose info texts the panels hold
    qint64 m_adresse = 0;
    qint64 m_dokument = 0;
    int m_vorlage = -1;
    int m_ehepartner = 0;
    QString m_betreff, m_info;
    QString m_vorschlag;  // the subject proposed last
    QString m_lebenslauf, m_verweise;
    QString m_gedruckt;  // briefstand() when the letter was printed last
    bool m_entladen = false;
    bool m_rahmenwechsel = false;
};

// Registers the wizard with the window opener.
// zustand and offen: the program state and the opening of the family database the window uses.
void Anschreibenfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

// The events window: the event list with its filters, the event's pages, its persons with their
// relatives and life history, its links; and the registration of the reference windows.
#pragma once

#include "genealogy/ereignistext.h"
#include "main/core/satzfenster.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ZIVIR1 {

class Ereignisfelder;
class Ereignispersonen;
class Ereignissonstiges;
class Verknuepfungsseite;

class EreignisseForm : public Satzfenster {
    Q_OBJECT
public:
    EreignisseForm(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

    unsigned faehigkeiten() const override;
    void filtern() override;
    void Filter_Reset() override;
    // A new event through the quick entry, shown on the persons page.
    void datensatz_anlegen(const QString& art = QString()) override;
    void Datenbank_aufrufen() override;
    void Datensatz_anlegen_Lebenslauf() override;
    void Datensatz_loeschen_Lebenslauf() override;
    void lebenslauf_laden();
    // The person chooser for the event's persons, then the bar and the event again.
    void personverknuepfen();
    // The first world-history event of the shown event's period (0 = none).
    qint64 geschichtsereignis() const { return m_geschichte; }
    // The sentence preview of the current fields.
    void Autotext_bilden();
    // The person whose relatives and life history are shown.
    qint64 aktuelle_person() const;
    // Leaving the formatted text with the record changed: question 5752 copies its plain text
    // into the short text; then the text goes into the chronicle.
    void Ereignistext_verlassen();
    // Writes the list text of every event of the list anew from the window's fields, loading
    // one event after the other (Shift with the right button at the list's top left corner).
    void Listentexte_erneuern();

    // The links page.
    Verknuepfungsseite& verknuepfungen() const { return *m_verknuepfungen; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void listenabfrage(QString& sql, std::vector<db::Value>& werte) const override;
    void nach_laden() override;
    void nach_eigenem_speichern() override;
    bool eingaben_pruefen() override;
    void weitere_loeschen(db::Database& kd, qint64 satz) override;

private:
    friend class Ereignisfelder;
    friend class Ereignispersonen;
    friend class Ereignissonstiges;
    void datum_verlassen(int i);
    void geschichte_pruefen();
    void person_geklickt(qint64 person);
    void kurzeingabe(qint64 person, const QString& titel);
    void lebenslauf_klick();
    int gewaehlte_art() const;
    // Shows the kind's icon left of the title (an empty frame for an unknown kind or a missing icon).
    void art_icon_zeigen(int art);
    // The title above the pages from a stored list text.
    void titel_zeigen(const QString& listentext);
    QString satz_bilden(const QString& modus, int art) const;
    // The list text of the fields shown.
    QString listentext_bilden() const;

    // The list page's filters and the kind icon left of the title.
    QLineEdit* m_filterdatum[2] = {};
    QComboBox* m_artfilter = nullptr;
    QCheckBox* m_filtermarker = nullptr;
    QLabel* m_icon = nullptr;
    // The pages: the event, its persons, the other fields, the links.
    Ereignisfelder* m_e = nullptr;
    Ereignispersonen* m_p = nullptr;
    Ereignissonstiges* m_s = nullptr;
    Ereignisarten m_arten;
    qint64 m_geschichte = 0;
    // A filter is applied: the list follows the filter controls (else it lists every event).
    bool m_filterAktiv = false;
    bool m_erneuert = false;  // the list texts are being rebuilt
    Verknuepfungsseite* m_verknuepfungen = nullptr;
};

// Registers the events window and the dialogs of this subsystem with the opener.
void Referenzfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

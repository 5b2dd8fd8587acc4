// The online query wizard: the uploaded persons to look up, the run with the chosen accuracy, and
// the hits per own person, where wrong hits are excluded from later runs (internet_db.mdb) and a
// hit's owner is asked for contact.
#pragma once

#include "onlinefenster.h"

#include <memory>
#include <vector>

class QCheckBox;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSlider;

namespace db {
class Database;
}

namespace ZIVIR1 {

// One hit piece of an answer line: the display text (name, "  *" birth, "  +" death) and the
// GUID (from the first "{" on).
struct Treffer {
    QString anzeige, guid;
};
Treffer Treffer_zerlegen(const QString& stueck);

class DB_Internetabfrageform : public Onlinefenster {
    Q_OBJECT
public:
    DB_Internetabfrageform(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen, Container* hauptfenster,
                           QWidget* parent = nullptr);
    ~DB_Internetabfrageform() override;

    struct Ergebniszeile {
        qint64 person = 0;
        QString listname, anzeige, guid, eigene_guid;
    };
    const std::vector<Ergebniszeile>& ergebnisse() const { return m_ergebnisse; }
    int zaehler[4] = {0, 0, 0, 0};  // failed, without hits, with hits, excluded

    Anwender registerdaten_ermitteln() override;
    // The query run over the chosen persons.
    void abfragen();
    // The upper result list from the result table.
    void ergebnisse_zeigen();
    // The hits of the own person in the upper result list's current entry.
    void treffer_zeigen();
    void treffer_geklickt(QListWidgetItem* it);
    void ausschliessen();
    void kontakt();
    db::Database* ausschluss() const { return m_ausschluss.get(); }

    void person_gewaehlt(int liste, qint64 person) override;
    // Every hit of the hit list checked or not, as a click on each.
    void Treffer_markieren(bool an) override;

protected:
    QString untere_Abfrage() const override;
    void erste_Aktivierung() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* Hinweis = nullptr;
    QCheckBox* ausschlusspruefen = nullptr;
    QSlider* Abfragegenauigkeit = nullptr;
    QListWidget* Ergebnisliste[2] = {nullptr, nullptr};
    QPushButton* Anschreiben = nullptr;
    QPushButton* loeschen = nullptr;

    QWidget* laufseite();
    QWidget* ergebnisseite();
    // The page heads and rules and the wizard's signals.
    void seiten_einrichten();
    void seite_gezeigt(int seite);
    bool ausgeschlossen(const QString& guid) const;
    std::shared_ptr<db::Database> m_ausschluss;
    std::vector<Ergebniszeile> m_ergebnisse;
    bool m_laeuft = false;
};

}  // namespace ZIVIR1

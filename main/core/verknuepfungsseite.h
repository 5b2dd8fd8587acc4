// The links page of a record window: the typed links from the record with their "+" picker over
// the lists of further links (to the record, its uses, its galleries), each filled from the
// shown record by the page itself, which keeps its lists.
#pragma once

#include "satzfenster.h"
#include "genealogy/verknuepfung.h"

#include <QStringList>

#include <functional>
#include <vector>

class QTreeWidget;

namespace ZIVIR1 {

class Verknuepfungsseite : public Satzseite {
public:
    // A list below the typed links: object name, caption and tool tip text numbers (0 = none),
    // what it shows for a record (nothing when empty), and whether a double-click saves first.
    struct Liste {
        QString name;
        int beschriftung = 0;
        int tipp = 0;
        std::function<std::vector<Verknuepfungseintrag>(db::Database&, qint64)> laden;
        bool speichern = false;
    };
    struct Art {
        QString buchstabe;    // record kind letter of the typed links
        bool quellen = true;  // the typed links from the record ("Quellenliste") on top
        int quellentipp = 0;
        bool quellen_speichern = false;
        std::vector<Liste> listen;
    };
    // offen: the opening whose family database holds the links.
    Verknuepfungsseite(Satzfenster& fenster, Datenbankmodul::Offen& offen, Art art);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;

    // The shown entries of the typed links from the record (none without them) and of list i below
    // them: their texts, and their keys (record number and kind letter, "D3").
    QStringList quellen() const;
    QStringList texte(std::size_t i) const;
    QStringList schluessel(std::size_t i) const;
    // Opens the record of the typed link that shows text, as a double-click does; false when none
    // shows it.
    bool quelle_oeffnen(const QString& text);

private:
    void quellen_fuellen(db::Database& kd, qint64 n);

    Satzfenster& m_fenster;
    Datenbankmodul::Offen& m_offen;
    Art m_art;
    QTreeWidget* m_quellen = nullptr;
    std::vector<QTreeWidget*> m_listen;
};

}  // namespace ZIVIR1

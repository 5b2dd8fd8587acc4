// The links page of a record window: the typed links from the record with their "+" picker over
// the lists of further links (to the record, its uses, its galleries), each filled from the
// shown record by the page itself.
#pragma once

#include "satzfenster.h"
#include "genealogy/verknuepfung.h"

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
        QString buchstabe;        // record kind letter of the typed links
        bool quellen = true;      // the typed links from the record ("Quellenliste") on top
        int quellentipp = 0;
        bool quellen_speichern = false;
        std::vector<Liste> listen;
    };
    Verknuepfungsseite(Satzfenster& fenster, Art art);

    void fuellen(db::Database* kd, const db::Dynaset* satz) override;

    // The typed links from the record (nullptr without them) and list i below them.
    QTreeWidget* quellen() const { return m_quellen; }
    QTreeWidget* liste(std::size_t i) const { return m_listen[i]; }

private:
    void quellen_fuellen(db::Database& kd, qint64 n);

    Satzfenster& m_fenster;
    Art m_art;
    QTreeWidget* m_quellen = nullptr;
    std::vector<QTreeWidget*> m_listen;
};

}  // namespace ZIVIR1

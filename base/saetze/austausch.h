// The exchange between two family databases: the marked rows of the chosen kinds of a source
// copied into a target as new rows under new numbers, their links pointed at the copies.
#pragma once

#include "db/db.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <unordered_map>

namespace Saetze::Austausch {

// The kinds in the order of the scope boxes.
enum Art { Personen, Ereignisse, Orte, Notizen, Dokumente, Bilder, Adressen };
constexpr int Artenzahl = 7;
using Umfang = std::array<bool, Artenzahl>;

// The table of a kind ("Daten", "Ereignis" ...).
QString tabelle(Art art);
// Whether the database holds a row of that kind with Marker = 1.
bool hat_markierte(db::Database& kd, Art art);
// The rows of that kind with Marker = 1: what a copy of the kind would copy.
qint64 markierte_zaehlen(db::Database& kd, Art art);

// The free-number search on one table: steps of 50 over taken numbers from the candidate, one step
// back, then the first free number above; the candidate becomes that number.
class Nummernsuche {
public:
    Nummernsuche(db::Database& kd, const QString& tabelle);
    qint64 suchen(qint64& kandidat);

private:
    bool belegt(qint64 n);
    db::Statement m_frage;
};
// The same once (tests).
qint64 freien_Counter_suchen(db::Database& kd, const QString& tabelle, qint64& kandidat);

// Old record number to new one; 0 for a row not copied, and for 0.
class Nummernkarte {
public:
    void setzen(qint64 alt, qint64 neu) { m_neu[alt] = neu; }
    qint64 neu(qint64 alt) const
    {
        const auto it = m_neu.find(alt);
        return it == m_neu.end() ? 0 : it->second;
    }

private:
    std::unordered_map<qint64, qint64> m_neu;
};

// Rows added per target table.
using Zeilen = std::map<QString, qint64>;
// The records of a kind a copy added.
qint64 kopiert(const Zeilen& z, Art art);

struct Kopieroptionen {
    Umfang umfang{};
    // The progress in percent after each block.
    std::function<void(int)> fortschritt;
    // Called at the start of each block with its name ("notizen", "bilder", "orte", "bildlinks",
    // "personen", "namen", "ereignisse", "dokumente", "adressen", "quellen"); a test throws from it.
    std::function<void(const char*)> pruefpunkt;
};

// The copy itself, in one transaction on the target (vorher runs in it first); each record
// created in the target is announced once it has committed. A failure rolls the target back and
// is thrown (db::Error). The only write into the source: a marked picture without a place gets
// place 0.
Zeilen uebertragen(db::Database& quelle, db::Database& ziel, const Kopieroptionen& o,
                   const std::function<void(db::Database&)>& vorher = {});

}  // namespace Saetze::Austausch

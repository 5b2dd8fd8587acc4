// The one writer of the record layer: every statement of the layer that changes a database runs
// here. An announcing write names the record it changes, announced once its transaction has
// committed (melder.h: never when it is rolled back); a silent write names why it announces
// nothing. No other file of the layer runs a statement that writes (test_saetze_schreiber).
#pragma once

#include "melder.h"

#include "db/db.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace Saetze {

// Why a write announces nothing: the named silent writes.
enum class Still {
    // A reference bank or the world history: a database of its own, not the family database.
    Bank,
    // The working marks (Markierung) a run or chooser sets for itself, which no window shows.
    Auswahl,
    // Unset columns of a row filled as it is read, so that a read finds the values it expects.
    Ausbesserung,
    // A companion database of the exchange (attached or detached), no record written.
    Anbindung,
    // The exchange's copy of marked rows into another database: each record it creates is
    // announced once the copy has committed, not queued row by row.
    Kopie,
    // A recomputation of derived person columns over the persons (ancestor numbers, estimated
    // birth years, the name columns), which is no edit of a record.
    Berechnung,
    // The scratch record of the quick event entry, announced when it is saved.
    Entwurf,
    // Links kept for a record not yet stored (number 0), taken over or dropped when it is.
    Vormerkung,
};

// The kind a record table holds; throws db::Error for a table that holds none.
Satzart satzart_der(const QString& tabelle);

// Runs the statement with its values bound and announces the record (kind, number, change).
// Returns the rows the statement changed.
int schreiben(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, const QString& sql,
              const std::vector<db::Value>& werte = {});
// The statements in order, each with the same values, announced once; the rows they changed.
int schreiben(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, std::initializer_list<const char*> sql,
              const std::vector<db::Value>& werte = {});
// The same announcing each of the records.
int schreiben(db::Database& kd, Satzart art, const std::vector<qint64>& saetze, Satzaenderung aenderung, const QString& sql,
              const std::vector<db::Value>& werte = {});
// The same, announced only when the statement changed a row.
int schreiben_wenn_geaendert(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, const QString& sql,
                             const std::vector<db::Value>& werte = {});
// The statements in order, each with the same values, announced once when they changed a row.
int schreiben_wenn_geaendert(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung,
                             std::initializer_list<const char*> sql, const std::vector<db::Value>& werte = {});
// A write of a link table that belongs to the record of the kind letter (the typed links, the
// address and keyword links): announced as that record saved (with nur_wenn_geaendert only when
// the statement changed a row); for number 0 or a letter of no kind a write of Still::Vormerkung.
int besitzer_schreiben(db::Database& kd, qint64 nummer, const QString& art, const QString& sql,
                       const std::vector<db::Value>& werte, bool nur_wenn_geaendert = false);
// The same as schreiben_wenn_geaendert announcing each of the records.
int schreiben_wenn_geaendert(db::Database& kd, Satzart art, const std::vector<qint64>& saetze, Satzaenderung aenderung,
                             const QString& sql, const std::vector<db::Value>& werte = {});
// A write over many records of the kind at once: announced once for the kind (record 0, saved),
// however many such statements its transaction runs.
int schreiben_alle(db::Database& kd, Satzart art, const QString& sql, const std::vector<db::Value>& werte = {});
// A write that announces nothing, for the reason named.
int still_schreiben(db::Database& kd, Still warum, const QString& sql, const std::vector<db::Value>& werte = {});

// A write statement prepared once and run many times, its values bound before each run.
class Schreibanweisung {
public:
    // Each run announces the record it names (ausfuehren(satz)) with the change given.
    Schreibanweisung(db::Database& kd, Satzart art, Satzaenderung aenderung, const QString& sql);
    // Each run announces the kind (record 0, saved) once for the transaction (ausfuehren()).
    Schreibanweisung(db::Database& kd, Satzart art, const QString& sql);
    // Runs announce nothing, for the reason named (ausfuehren()).
    Schreibanweisung(db::Database& kd, Still warum, const QString& sql);

    template <class V>
    Schreibanweisung& bind(const db::Statement::Param& p, const V& v)
    {
        m_anweisung.bind(p, v);
        return *this;
    }
    // Runs and announces record satz; the rows it changed.
    int ausfuehren(qint64 satz);
    // Runs and announces the kind (or nothing, when silent); the rows it changed.
    int ausfuehren();

private:
    db::Database& m_kd;
    db::Statement m_anweisung;
    Satzart m_art = Satzart::Person;
    Satzaenderung m_aenderung = Satzaenderung::Gespeichert;
    bool m_meldet = true;
};

}  // namespace Saetze

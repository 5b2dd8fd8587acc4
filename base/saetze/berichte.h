// The look-ups of the report programs over the persons a report has chosen (Markierung any value
// but 0, as Personenfilter::gewaehlt reads it), each walk read in one statement.
#pragma once

#include "eintrag.h"
#include "melder.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Saetze::Personen {

// The look-ups of a walk over the parent links among the chosen persons, each statement prepared
// once for the whole walk.
class Wahlwalk {
public:
    explicit Wahlwalk(db::Database& kd);
    // The chosen children of the person (whose father or mother it is), by birth date.
    std::vector<qint64> kinder(qint64 person);
    // The person's father and mother (0 = none), chosen or not; nullopt for a missing person.
    std::optional<std::pair<qint64, qint64>> eltern(qint64 person);
    // Whether the person exists and is chosen.
    bool gewaehlt(qint64 person);

private:
    db::Statement m_kinder, m_eltern, m_gewaehlt;
};

// The chosen persons by birth date (then row order): number, birth date as stored (Null when
// unset) and its mask.
struct Geburtszeile {
    qint64 nummer = 0;
    db::Value geburtsdatum;
    QString geburt_xx;
};
std::vector<Geburtszeile> gewaehlte_nach_geburt(db::Database& kd);

// The chosen persons by surname (nachNachname) or by list name, then row order: number, the
// text ordered by (the surname or the list name) and the list name, as stored.
struct Namenszeile {
    qint64 nummer = 0;
    QString ordnung, listname;
};
std::vector<Namenszeile> gewaehlte_nach_namen(db::Database& kd, bool nachNachname);

}  // namespace Saetze::Personen

namespace Saetze {

// The column of a kind of record's table that holds the text its lists show ("Listname" of a
// person, "Name" of a place ...).
QString listenspalte(Satzart art);

}  // namespace Saetze

namespace Saetze::Satz {

// The query of a list report's record list: every column of the table's rows, the conditions
// appended led by " AND ", closed by ordnen; bind appends a value and returns its placeholder.
// Table and column names are the caller's own, never outside input.
struct Listenabfrage {
    QString sql;
    std::vector<db::Value> werte;
    QString bind(const db::Value& v);
};
// Every row, ordered by the list column (then number).
Listenabfrage alle_zeilen(const QString& tabelle, const QString& feld);
// The rows whose list column matches the search pattern (* and ? wildcards, quotes taken
// literally; "*" matches every text); conditions follow.
Listenabfrage zeilen_nach_muster(const QString& tabelle, const QString& feld, const QString& muster);
// Appends the condition that the column matches the search pattern ("1" for "*").
void musterbedingung(Listenabfrage& a, const QString& feld, const QString& muster);
// Appends the change-date range: from day von on, before day bis (day numbers; none: no bound).
void geaendert_bereich(Listenabfrage& a, std::optional<qint64> von, std::optional<qint64> bis);
// Orders by the list column, then number, and closes the query.
void ordnen(Listenabfrage& a, const QString& feld);
// Whether the table holds record n.
bool zeile_vorhanden(db::Database& kd, const QString& tabelle, qint64 n);

}  // namespace Saetze::Satz

namespace Saetze::Satz {

// The rows of a list query in its order: each row's number and the text of its list column feld.
std::vector<Eintrag> abfragezeilen(db::Database& kd, const Listenabfrage& a, const QString& feld);

}  // namespace Saetze::Satz

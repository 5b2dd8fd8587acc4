// The name markers and widths of the family database, kept in its first Version row: the texts
// that enclose a call name, a title or a birth name in the name words, and the widths of the given
// names and surnames in a list name.
#pragma once

#include "db/db.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Saetze {

// The markers as stored (Null as ""); nullopt without a Version row.
struct Namenszeichen {
    QString rufvor, rufnach, titelvor, titelnach, geburtvor, geburtnach;
    bool operator==(const Namenszeichen&) const = default;
};
std::optional<Namenszeichen> namenszeichen(db::Database& kd);

// The widths of the given names and surnames as stored (0 when unset); nullopt without a Version
// row. Read apart from the markers: older files have the markers only.
struct Namensbreiten {
    qint64 vornamen = 0, nachnamen = 0;
    bool operator==(const Namensbreiten&) const = default;
};
std::optional<Namensbreiten> namensbreiten(db::Database& kd);

}  // namespace Saetze

namespace Saetze {

// A call-name marker as names are read with it: trimmed; "<" or ">" counts as none (they would
// open or close markup).
QString rufmarker(const QString& m);

// A name as the user reads it: the call-name markers vor and nach taken out. Each marker taken out
// of a name followed by a run of blanks (a list name's column) adds a blank to that run, so the
// columns after it stay in place.
QString ohne_rufmarker(const QString& text, const QString& vor, const QString& nach);

// The call-name markers of the database as names are read with them (none without a Version row
// or in an older layout).
std::pair<QString, QString> rufnamenmarker(db::Database& kd);

// What a person's list name is shown with: the call-name markers and the column widths.
struct Listenanzeige {
    QString rufvor, rufnach;
    int vornamen = 0, nachnamen = 0;
};
Listenanzeige listenanzeige(db::Database& kd);

// A name part as the name columns hold it: each underscore a blank, no double blanks (the name
// words and the list name keep the underscores that join a word of several parts).
QString namensspalte(QString text);

// The name columns stored beside a list name (Null as "").
struct Listennamen {
    QString listname, vnamen, nnamen, geburtsname, titel;
};
// The list name as lists show it: without call-name markers, its date columns in place. With the
// given names stored beside it (a person with a surname or a birth name in the surname column),
// its surname column (surnames, birth names and titles) and its given-name column show them
// whole, never cut inside a name; otherwise the markers leave the name block of its stored width.
QString listname_zeigen(const Listennamen& n, const Listenanzeige& a);
QString listname_zeigen(const QString& listname, const Listenanzeige& a);

// The columns a person list reads to show its rows with listname_zeigen, after the record number
// and the list name.
QString listennamenspalten();

// The sort key of persons by their list names as the user reads them: the SQL expression of the
// column with the call-name and birth-name markers of the Version row taken out, compared as the
// database compares text. Trusted column name of the caller's own.
QString listname_ordnung(const QString& spalte = QStringLiteral("Listname"));

// The same order outside the engine, for a long list: the persons' numbers given with their list
// names (as SQLite holds them, nullopt for Null) come back ordered as
// "ORDER BY listname_ordnung(), Counter" orders them, sorted by keys made once per name instead
// of the engine's sort, which compares the texts again and again.
class Listnamensordnung {
public:
    // Reads the markers of the first Version row (as listname_ordnung does).
    explicit Listnamensordnung(db::Database& kd);
    void dazu(qint64 nummer, std::optional<std::string_view> listname);
    // The numbers given so far in that order; afterwards none are left.
    std::vector<qint64> nummern();

private:
    struct Zeile {
        std::uint64_t wort;  // eight bytes of the key, big-endian, at the depth being sorted
        size_t von;          // the whole key in schluessel_
        std::uint32_t laenge;
        qint64 nummer;
    };
    static void ordnen(std::string_view alle, Zeile* a, Zeile* e, size_t tiefe);
    std::vector<std::string> marker_;
    std::string schluessel_, ohne_;
    std::vector<Zeile> zeilen_;
    std::vector<qint64> ohne_namen_;  // a Null list name: first
};

}  // namespace Saetze

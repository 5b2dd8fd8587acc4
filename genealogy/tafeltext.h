// The text of a person box in a chart: names in one of nine layouts, birth and death with their
// places, marriages and spouses, as set by the box-content code ("8DEHO": layout 8, dates,
// spouses, marriages, places; "#" birth and death on separate lines).
#pragma once

#include "db/db.h"

#include <QString>

#include <memory>
#include <utility>

namespace ZIVIR1 {

struct Tafelinhalt {
    int layout = 8;
    bool daten = false;       // D
    bool orte = false;        // O
    bool ehepartner = false;  // E
    bool hochzeiten = false;  // H
    bool getrennt = false;    // #
};

// Decodes a box-content code: the whole number at its start is the layout, the capital letters
// switch parts on (small letters do not count).
Tafelinhalt Textumfang_lesen(const QString& code);

// While an instance lives, the box texts built on this thread over `db` read the database's
// markers once (a chart of thousands of boxes); the database must not change its markers
// meanwhile. Scopes nest; the innermost one counts.
class Tafeltextvorrat {
public:
    explicit Tafeltextvorrat(db::Database& db);
    ~Tafeltextvorrat();
    Tafeltextvorrat(const Tafeltextvorrat&) = delete;
    Tafeltextvorrat& operator=(const Tafeltextvorrat&) = delete;
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The box text of the person. Reads only; a missing birth name counts as blank.
QString Tafeltext_bilden(db::Database& db, qint64 person, int layout, bool daten, bool orte, bool ehepartner, bool hochzeiten,
                         bool markup, bool getrennt);
QString Tafeltext_bilden(db::Database& db, qint64 person, const Tafelinhalt& inhalt, bool markup);

// The text for a box by its tag string: the person is the tag's leading number, the code the value
// of "|TU", else [Stammbaumform_Tafel] Textumfang (default "8DEHO"); markup on; never empty.
QString Tafeltext_holen(db::Database& db, const QString& kennung);

// Title markers to <i></i>, call-name markers to <u></u>, with the markers of the Version row.
QString Markierungen_umsetzen(const QString& text, const QString& titelvor, const QString& titelnach, const QString& rufvor,
                              const QString& rufnach);

// A name as the user sees it: the call-name markers taken out. Each marker taken out of a name
// followed by a run of blanks (a list name's column) adds a blank to that run, so the columns
// after it stay in place.
QString Rufnamen_zeigen(const QString& text, const QString& rufvor, const QString& rufnach);
// The call-name markers of the database's Version row (none when it has no row).
std::pair<QString, QString> Rufnamenmarker(db::Database& db);
QString Rufnamen_zeigen(db::Database& db, const QString& text);

}  // namespace ZIVIR1

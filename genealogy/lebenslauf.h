// A person's life history (the events the person takes part in, optionally followed by parents,
// spouses and children), the check of the person's event dates against each other, and the
// estimated birth year stored with the person.
#pragma once

#include "ereignistext.h"

#include "db/db.h"

#include <QDate>
#include <QHash>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QTreeWidget;
class QWidget;

namespace ZIVIR1 {

// One line of the list view Lebenslauf.
struct Lebenslaufzeile {
    QString schluessel;  // "I" + event Counter, or "P" + person Counter for a relative
    QString text;        // the date range, or the name of the relation
    QString bild;        // small icon key: "I" + event kind, or "MP" / "WP" / "FP"
    QString satz;        // first subitem: the event sentence, or the relative's name and life dates
    QString zusatz;      // second subitem, the hidden sort column: the event's sort key, "4000-01-01" on
                         // relatives lines
    bool operator==(const Lebenslaufzeile&) const = default;
};

// The date range of an event as the life history shows it: " yyyy-mm-dd" for a full date, the day
// and month left as blanks when unknown, " from to" when the end differs, the qualifier in front
// (" um 1850"). A Null date counts as unknown.
QString Lebenslauf_datumsbereich(const db::Value& von, const QString& von_maske, const db::Value& bis, const QString& bis_maske,
                                 const QString& ca);

// The sort key of an event in the life history: the from date (else the to date) as "yyyy-mm-dd"
// with unknown parts left blank, years before the common era as "-" and 10000 plus the year, so
// the texts sort in date order; "4000-01-01" for an event without a known year.
QString Lebenslauf_sortierschluessel(const db::Value& von, const QString& von_maske, const db::Value& bis,
                                     const QString& bis_maske);

// The events of the person (any role, each once, in date order by their sort key, undated ones
// last in stored order; missing events passed over),
// then with mit_verwandten the father (text 8042, "MP"), the mother (8041, "WP"), the spouses
// (8040, "FP") and the children by birth date (8043 "WP" for a daughter, else 8044 "MP"); a person
// already listed is not listed again. Reads only.
std::vector<Lebenslaufzeile> Lebenslauf_laden(db::Database& db, const Ereignisarten& arten, qint64 person, bool mit_verwandten);
// The relatives lines alone.
std::vector<Lebenslaufzeile> Lebenslauf_Verwandte_laden(db::Database& db, qint64 person);

// The contradictions between the person's event dates, as language text numbers in the order found:
// 9912 birth after death or after kind 29, 9913 birth after kind 21, 9914 death after kind 21,
// 9915 an event before the birth, 9920 an event after the end of life. Per kind the event with
// the earliest possible start counts; events of the kinds 1, 5, 21 and 29 count only where the
// person is a main person ("d"), events of other kinds in any role.
std::vector<int> Lebenslauf_befunde(db::Database& db, qint64 person);
// The message of the findings: text 9911 followed by each finding's text and a carriage return;
// empty without findings.
QString Lebenslauf_meldung(const std::vector<int>& befunde);
// The check as run after saving a person: the message to show, empty when there is nothing to show
// ([Ereignisse] Lebenslaufplausibel not 1, [Ansicht] Daten_automatisch_ueberarbeiten 1, or no
// findings); the findings in ohne (already asked about) are left out.
QString Lebenslauf_pruefen(db::Database& db, qint64 person, const std::vector<int>& ohne = {});

}  // namespace ZIVIR1

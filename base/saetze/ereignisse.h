// The statements of the event table and its links that the event report and the report frame's
// event sentence use: the list filter's own conditions, the event's sentence fields, its
// participants and its keywords.
#pragma once

#include "eintrag.h"
#include "ereignis_satz.h"
#include "satz.h"

#include "db/db.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Saetze::Ereignisse {

// The event filter beyond search pattern and change date: the range of the event dates (an event
// without an end date ends on its from-date; unbekannt is the day number of an unknown date), the
// kind (-1 any) and the mark.
struct Filter {
    std::optional<qint64> von, bis;
    qint64 unbekannt = 0;
    int art = -1;
    bool markiert = false;
};
// The filter's conditions, each led by " AND "; their values are appended to werte, whose
// placeholders ?n count on from the values already there.
QString bedingungen(const Filter& f, std::vector<db::Value>& werte);

// The fields of an event that its sentence is built from.
struct Satzfelder {
    int art = 0;
    db::Value grund;
    QString kurztext;  // trimmed
};
std::optional<Satzfelder> satzfelder(db::Database& kd, qint64 ereignis);
// Stores a Null reason as the blank of an empty text.
void grund_leeren(db::Database& kd, qint64 ereignis);
// The participants of role "D" or "d" (in any letter case), in link order: person and role letter.
std::vector<std::pair<qint64, QString>> hauptbeteiligte(db::Database& kd, qint64 ereignis);
// The role letter of the person's first link to the event; none when it has no link.
std::optional<QString> rolle(db::Database& kd, qint64 person, qint64 ereignis);
// The first participant of the exact role "d"; 0 for none.
qint64 hauptperson(db::Database& kd, qint64 ereignis);
// satzfelder(), hauptbeteiligte() and rolle() for a long run, each statement prepared once, on its
// first use.
class Satzleser {
public:
    explicit Satzleser(db::Database& kd) : kd_(kd) {}
    std::optional<Satzfelder> satzfelder(qint64 ereignis);
    std::vector<std::pair<qint64, QString>> hauptbeteiligte(qint64 ereignis);
    std::optional<QString> rolle(qint64 person, qint64 ereignis);

private:
    db::Database& kd_;
    std::optional<db::Statement> felder_, beteiligte_, rolle_;
};

// A participant with the fields of its person (person is Null when the person does not exist).
struct Beteiligter {
    QString rolle;
    db::Value person;
    QString vnamen, nnamen, listname, geschlecht, ahnennummer;
    qint64 ablage = 0;
    db::Value kekuel;
};
// Every participant, the role letters descending (letter case counts), then in link order.
std::vector<Beteiligter> beteiligte(db::Database& kd, qint64 ereignis);

// The keywords linked to the event, in link order.
std::vector<qint64> stichwoerter(db::Database& kd, qint64 ereignis);

// An event of a person's life history with the fields its entry is printed from.
struct Lebenslaufeintrag {
    qint64 nummer = 0;
    int art = 0;
    double datum_von = 0, datum_bis = 0;  // day serials (0 when unset)
    QString von_xx, bis_xx, ca, chronik;
    QString text;  // rich text
    qint64 ort = 0, bild = 0;
};
// The existing events the person is linked to in role "d" or "D", each once, in link order.
std::vector<Lebenslaufeintrag> lebenslauf(db::Database& kd, qint64 person);
// The fields of one event; nullopt for a missing event.
std::optional<Lebenslaufeintrag> lebenslaufeintrag(db::Database& kd, qint64 ereignis);
// lebenslauf() of every person that has one, kept to the events of the kind, in one read: by
// person number.
std::vector<std::pair<qint64, Lebenslaufeintrag>> lebenslaeufe(db::Database& kd, int art);
// The same rows handed over one at a time, none kept.
void lebenslaeufe(db::Database& kd, int art, const std::function<void(qint64 person, const Lebenslaufeintrag&)>& zeile);
// The same two for a long run, each statement prepared once, on its first use.
class Lebenslaufleser {
public:
    explicit Lebenslaufleser(db::Database& kd) : kd_(kd) {}
    std::vector<Lebenslaufeintrag> lebenslauf(qint64 person);
    std::optional<Lebenslaufeintrag> eintrag(qint64 ereignis);

private:
    db::Database& kd_;
    std::optional<db::Statement> lauf_, eintrag_;
};
// ---- the chronicle's choice of events (Markierung -1) ----

// The chronicle's event lists: the events whose list text matches the pattern (bound, "*" any
// run), whose from-date lies within the bounds (day numbers; none: no bound), of the kind (-1 any),
// of at most the level (0 any; an event without a level counts as level 0), chosen or not. The
// dated events come first in the order of time, then the undated ones (also a date without its
// year) by list text.
struct Chronikfilter {
    QString muster = QStringLiteral("*");
    std::optional<qint64> von, bis;
    int art = -1;
    int level = 0;
    bool gewaehlt = false;
};
// Their list texts name persons without the call-name markers.
std::vector<Eintrag> chronikliste(db::Database& kd, const Chronikfilter& f);
// The chosen events in the order of the chosen list.
std::vector<qint64> gewaehlte(db::Database& kd);
void chronikmarken_loeschen(db::Database& kd);
// Chooses the event or puts it back; false when it does not exist.
bool chronikmarke_setzen(db::Database& kd, qint64 ereignis, bool gewaehlt);
// Chooses every event of the persons (role "D" or "d") of at most the level; the marks already
// set stay. Returns how many were newly chosen.
int personenereignisse_waehlen(db::Database& kd, int level, const std::vector<qint64>& personen);

// What the chronicle prints of an event.
struct Chronikfelder {
    int art = 0;
    int level = 0;  // 0 when unset
    db::Value datum_von, datum_bis;
    QString von_xx, bis_xx, ca, chronik, text, kurztext;
    qint64 ort = 0, bild = 0;
};
std::optional<Chronikfelder> chronikfelder(db::Database& kd, qint64 ereignis);
// The events at the place that have a known start date, by start date and number.
std::vector<qint64> datiert_am_ort(db::Database& kd, qint64 ort);
// The same for each of the places in one pass over the events (a place without any gets an empty
// list).
QHash<qint64, std::vector<qint64>> datiert_an_orten(db::Database& kd, const std::vector<qint64>& orte);

// Deletes the event with its participants, typed links both ways and keywords (the caller's
// transaction).
void loeschen(db::Database& kd, qint64 ereignis);
// Whether the event holds nothing but its kind, dates and place for the person: no text, short
// text, reason, note or picture, no other participant, no typed link either way and no keyword.
// A missing event counts as holding something.
bool ohne_inhalt(db::Database& kd, qint64 ereignis, qint64 person);

// The unset columns of an older event row (kind, place, level, reason, text, qualifier) get the
// values a save stores (a repair of what is read, not announced).
void luecken_fuellen(db::Database& kd, qint64 ereignis);

// The events window's list: every event with a list text, or those whose list text matches the
// pattern (engine pattern) when given; the from-date from von up to bis when both are given, from
// von on, or (bis alone) an event that starts or ends by bis; of the kind (-1 any, -2 every event
// not marked for the history database), marked only when asked; by list text and number. Every
// column. The values are appended to werte, which is expected empty.
struct Listenfilter {
    std::optional<QString> muster;
    std::optional<qint64> von, bis;
    int art = -1;
    bool nur_markierte = false;
};
QString listenabfrage(const Listenfilter& f, std::vector<db::Value>& werte);

// The first event (by from-date and number) whose from- or to-date lies within the day numbers
// von..bis; 0 for none (also used on the history database).
qint64 erstes_im_zeitraum(db::Database& kd, qint64 von, qint64 bis);

// The person has a link of role "D" (letter case ignored) to the event.
bool ist_beteiligt(db::Database& kd, qint64 ereignis, qint64 person);

// The event's list text as stored; nullopt for a missing event or an unset list text.
std::optional<QString> listentext(db::Database& kd, qint64 ereignis);
// Stores the event's list text; false when there is no such event. Announced as saved.
bool listentext_schreiben(db::Database& kd, qint64 ereignis, const QString& listentext);

// The history database's list: number and list text of the events whose list text matches the
// pattern (engine pattern); with both bounds those with a from- or to-date in von..bis, with von
// alone a from-date from von on, with bis alone one that starts or ends by bis; of the kind (-1
// any); by list text and number. The values are appended to werte, which is expected empty.
QString geschichtsabfrage(const QString& muster, std::optional<qint64> von, std::optional<qint64> bis, int art,
                          std::vector<db::Value>& werte);

bool vorhanden(db::Database& kd, qint64 ereignis);
// Whether the event's to-date and its mask equal the from-date and its mask (Null equal to Null).
bool bis_wie_von(db::Database& kd, qint64 ereignis);
// The event's persons with their role letters, each pair once, by role letter.
std::vector<std::pair<qint64, QString>> personen_nach_rolle(db::Database& kd, qint64 ereignis);
// The kinds the events of the database have, each once (an unset kind as 0).
std::set<qint64> arten_in_gebrauch(db::Database& kd);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// Whether some event's list text matches one of the engine patterns.
bool listentext_passt(db::Database& kd, const std::vector<QString>& muster);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// The column the event window lists and searches by.
QString listenspalte();
// The columns the event window writes from its fields: kind, chronicle level, the dates with
// their masks (a date left Null is not written: its box could not be read), chronicle letters,
// place, text, circa, picture and its chronicle mark, reason, note, short text and list text.
Satz::Spaltenwerte eingaben(const Ereignis& e);

// The number of events of the kind.
qint64 der_art(db::Database& kd, qint64 art);
// Sets the chronicle level of every event of the kind by one update; a write over a kind,
// announced once for the kind. The number of events written.
int level_setzen(db::Database& kd, qint64 art, qint64 level);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// The quick entry's scratch event under the next free number: kind 0, level 6, the given open
// dates and mask, chronicle "K", blank texts, no links, the marker and the moment; with a person
// (not 0) that person as main person. One transaction; not announced (the save that makes it a
// record announces it as created). Returns its number.
qint64 entwurf_anlegen(db::Database& kd, qint64 person, qint64 marker, qint64 von, qint64 bis, const QString& maske,
                       double jetzt);
// Writes the kind of the scratch event (not announced).
void entwurf_art_setzen(db::Database& kd, qint64 n, qint64 art);
// Writes what the quick entry fills of the event (kind, level, dates and masks, chronicle, place,
// texts, qualifier, picture, note, creation and change date, list text), announced as created;
// false when there is no event n.
bool entwurf_speichern(db::Database& kd, const Ereignis& e);

// The event's kind as stored; nullopt for a missing event or one without a kind.
std::optional<qint64> art(db::Database& kd, qint64 ereignis);

// The first event (by number) other than ausser of the kind and both dates: its number and list
// text as stored.
std::optional<Eintrag> gleiches(db::Database& kd, qint64 art, qint64 von, qint64 bis, qint64 ausser);

// The events whose list text holds one of the two texts (a plain substring search), by from date
// and number.
struct Tageszeile {
    qint64 nummer = 0;
    db::Value datum_von;
    QString maske, listentext;
};
std::vector<Tageszeile> mit_listentext(db::Database& kd, const QString& a, const QString& b);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// The existing events the person takes part in (any role), each once, in the order of its first
// link to them.
std::vector<Ereignis> der_person(db::Database& kd, qint64 person);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// An event's number, kind and dates (a Null date as the no-date value).
struct Datierung {
    qint64 nummer = 0, art = 0;
    double von = 0, bis = 0;
};
// Every event's, in the table's order, handed to f; one read.
void alle_datierungen(db::Database& kd, const std::function<void(const Datierung&)>& f);

// An event whose from-date lies after its to-date, neither of them unknown or the lower bound,
// in list-text order (equal texts by rowid); the list text trimmed.
struct Zeitraum {
    qint64 nummer = 0;
    QString listentext;
    double von = 0, bis = 0;
};
std::vector<Zeitraum> verkehrte_zeitraeume(db::Database& kd);

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// A marriage's from date (Null when unset) with its mask, and its place.
struct Hochzeit {
    db::Value datum_von;
    QString von_xx;
    qint64 ort = 0;
};
// The marriages (kind 4) both persons take part in (role "D", compared ignoring case: main
// persons too), in the order a's links were written.
std::vector<Hochzeit> gemeinsame_hochzeiten(db::Database& kd, qint64 a, qint64 b);

// A source of an event: the kind letter of the target ("U" document, "R" reference) with the
// document's list text and reference or the reference's name (Null where the kind differs).
struct Beleg {
    QString art_ziel;
    db::Value listentext, dokref, name;
};
// The event's sources in the order they were linked.
std::vector<Beleg> belege(db::Database& kd, qint64 ereignis);

}  // namespace Saetze::Ereignisse

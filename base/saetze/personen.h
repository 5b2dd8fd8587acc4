// Persons (table Daten): their statements, typed rows and the look-ups code repeats. Every write
// announces the persons it changed through the record notifier once its transaction commits.
#pragma once

#include "db/db.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Saetze::Personen {

// The name columns as stored (blanks kept).
struct Namen {
    QString vnamen, nnamen, geburtsname, titel, listname;
    bool operator==(const Namen&) const = default;
};
std::optional<Namen> namen(db::Database& kd, qint64 person);
// The list name as stored; nullopt for a missing person.
std::optional<QString> listname(db::Database& kd, qint64 person);
// Given names and surname joined by one blank, each trimmed; "" for a missing person.
QString vollname(db::Database& kd, qint64 person);
// The length of the longest list name without its trailing blanks (0 without persons).
int laengster_listname(db::Database& kd);

// The life dates as stored: the dates (day serials, Null when unset), their masks and "ca" texts.
struct Lebensdaten {
    db::Value geburtsdatum, sterbedatum;
    QString geburt_xx, sterbe_xx, ca1, ca2;
    bool operator==(const Lebensdaten&) const = default;
};
std::optional<Lebensdaten> lebensdaten(db::Database& kd, qint64 person);

// Sex ("M", "W" or as stored, trimmed) and the parents' numbers (0 = none).
struct Eltern {
    QString geschlecht;
    qint64 vater = 0, mutter = 0;
    bool operator==(const Eltern&) const = default;
};
std::optional<Eltern> eltern(db::Database& kd, qint64 person);
// The person's ancestor number (0 when none); nullopt for a missing person.
std::optional<qint64> kekule(db::Database& kd, qint64 person);
// The person with ancestor number 1 (the proband); nullopt when there is none.
std::optional<qint64> proband(db::Database& kd);

// The number of the person's picture (0 when none); nullopt for a missing person.
std::optional<qint64> bild(db::Database& kd, qint64 person);

bool vorhanden(db::Database& kd, qint64 person);

// The person's row with every column, on its row; nullptr for a missing person.
std::unique_ptr<db::Dynaset> zeile(db::Database& kd, qint64 person);

// The person's own free tree (0 when none).
qint64 freier_baum(db::Database& kd, qint64 person);
// The person's ancestor table (0 when none); an unset column is written as 0 first.
qint64 ahnentafel(db::Database& kd, qint64 person);
// An unset birth name is written as a blank (older rows), so that the names read as text.
void geburtsname_fuellen(db::Database& kd, qint64 person);
// Stores the estimated birth year.
void plausgeburt_setzen(db::Database& kd, qint64 person, qint64 jahr);

enum class Elternteil { Vater, Mutter };
// The persons whose father (mother) is the parent, by number.
std::vector<qint64> kinder(db::Database& kd, qint64 elternteil, Elternteil als);
// Whether the person descends from the ancestor through father and mother links (loops of
// parentage end; a person is no descendant of itself).
bool ist_nachkomme(db::Database& kd, qint64 person, qint64 vorfahr);

// A new person row of the sex with blank names, unknown dates, alive, the list name given, the
// marker and a new identifier; returns its number.
struct Neuperson {
    QString geschlecht;
    QString listname;
    qint64 marker = 1;
    QString guid;
    double erfasst = 0;   // day serial of the moment
};
qint64 anlegen(db::Database& kd, const Neuperson& p);

// Sets the father or mother column; with `geaendert` also the change date.
void elternteil_setzen(db::Database& kd, qint64 person, Elternteil e, qint64 wert, std::optional<double> geaendert = {});
// Sets both parent columns.
void eltern_setzen(db::Database& kd, qint64 person, qint64 vater, qint64 mutter);
// Clears the father (mother) column of every child of the parent.
void kinder_loesen(db::Database& kd, qint64 elternteil, Elternteil als);
// Sets the change date.
void geaendert_setzen(db::Database& kd, qint64 person, double geaendert);

// The person filter of the person reports: the name pattern ("*" and "?" wild cards) over given
// names, surnames and list name, or its phonetic code (stars removed) over the name codes; one
// sex; the date range over the birth or death date (a box left empty admits a wholly unknown date
// and the open bound) or over the change date (the to-day counts whole); the mark.
struct Filter {
    QString muster = QStringLiteral("*");
    bool soundex = false;
    bool maenner = false, frauen = false;
    bool geburt = false, tod = false, geaendert = false;
    std::optional<qint64> von, bis;
    bool markiert = false;
    bool auchMarkierung = false;    // marked only also asks for Markierung set
    std::optional<bool> lebt;       // only the living (true) or the dead (false)
    std::optional<bool> gewaehlt;   // only the persons whose Markierung is set (true) or not (false)
};
// The filter's conditions over Daten joined by AND (never empty); their values are appended to
// werte, whose placeholders ?n count on from the values already there.
QString filterbedingungen(const Filter& f, std::vector<db::Value>& werte);

// A child of the person (whose father or mother it is) with its sex as stored, trimmed.
struct Kind {
    qint64 nummer = 0;
    QString geschlecht;
    bool operator==(const Kind&) const = default;
};
// The children by birth date (then number).
std::vector<Kind> kinder_nach_geburt(db::Database& kd, qint64 person);
// The siblings by birth date (then number), the person left out: with both parents known every
// child of the father or of the mother (half-siblings too), with one the children of that one,
// none without parents.
std::vector<qint64> geschwister(db::Database& kd, qint64 person, qint64 vater, qint64 mutter);

// The walks over the parent links, the start person first: every ancestor (the mother's line
// taken first), or every descendant (through the mother for a woman, the father for a man; for a
// person of unknown sex either, or with unbekanntUeberVater the father, as the choosing windows
// do); each person once, so cyclic parent links end. A number without a person (an unknown
// parent) is a miss; the ancestor walk gives up after grenze misses in a row.
struct Walk {
    std::vector<qint64> personen;
    bool aufgegeben = false;
};
Walk vorfahren(db::Database& kd, qint64 start, int grenze = 1000);
Walk nachfahren(db::Database& kd, qint64 start, bool unbekanntUeberVater = false);
// Sets Markierung of the persons (one transaction).
void waehlen(db::Database& kd, const std::vector<qint64>& personen, bool wert);
// Sets Markierung of every person the filter lets through by one update.
void alle_waehlen(db::Database& kd, const Filter& f, bool wert);
// Counter and list name of the persons whose Markierung is set, by list name.
std::vector<std::pair<qint64, QString>> gewaehlte(db::Database& kd);
// The number of persons whose Markierung is set, and of the others.
std::pair<qint64, qint64> wahlzahlen(db::Database& kd);
// The chronicle's person marks (Markierung -1): every mark cleared; one person marked (false when
// it does not exist); the marked persons by number.
void markierungen_loeschen(db::Database& kd);
bool markieren(db::Database& kd, qint64 person);
std::vector<qint64> markierte(db::Database& kd);
// Marks every ancestor of the marked persons in one walk over a visited set (a parent that does
// not exist is skipped; cyclic parent links end). neu gets the given names and surname of every
// newly marked person. Returns how many were newly marked.
int vorfahren_markieren(db::Database& kd, const std::function<void(const QString&)>& neu = {});

// Deletes the person with everything that points at it, in the caller's transaction (see
// Person_loeschen); its own events stay.
void loeschen(db::Database& kd, qint64 person);

// ---- a report's choice of persons (column Markierung: -1 chosen, 0 not) ----------------------

// The filter of a chosen or unchosen list.
struct Auswahlfilter {
    QString muster = QStringLiteral("*");   // over Listname, * and ? wildcards, other characters literal
    bool soundex = false;                   // the pattern's phonetic code over VNSoundex and NNSoundex instead
    bool maenner = false, frauen = false;   // exactly one of them: that sex only
    bool geburt = false, tod = false;       // the range over the birth / death date (an unknown date passes
                                            // an open end)
    bool geaendert = false;                 // the range over the change date (an open end adds nothing)
    std::optional<qint64> von, bis;         // day numbers of the range's ends
    bool nur_marker = false;                // Marker = 1 only
};
struct Auswahleintrag {
    qint64 nummer = 0;
    QString listname;
    bool operator==(const Auswahleintrag&) const = default;
};
// The persons chosen (gewaehlt) or not, through the filter when one is given, by list name.
std::vector<Auswahleintrag> auswahl(db::Database& kd, bool gewaehlt, const Auswahlfilter* filter = nullptr);
// Chooses (neu) or unchooses every person of that list, in one statement; returns how many changed.
int auswahl_setzen(db::Database& kd, bool gewaehlt, const Auswahlfilter* filter, bool neu);
// Chooses or unchooses one person; false when there is no such person.
bool gewaehlt_setzen(db::Database& kd, qint64 person, bool neu);
// What an age at death is taken from, for every chosen person, by list name.
struct Altersangaben {
    qint64 nummer = 0;
    db::Value geburt, tod;   // day numbers as stored
    QString geschlecht;      // as stored
    QString listname, vnamen, nnamen;
};
std::vector<Altersangaben> gewaehlte_lebensdaten(db::Database& kd);

// What the person is made of, as one text: its row, the rows that point at it (name words, event
// parts, typed links both ways, keywords, addresses, relations, children, families, charts,
// galleries) and the rows of the events it takes part in. Equal texts: nothing of the person
// changed in between. "" for a missing person.
QString stand(db::Database& kd, qint64 person);

// An older row without a birth name gets a single blank, as every save stores it (a repair of what
// is read, not announced).
void geburtsname_nachtragen(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

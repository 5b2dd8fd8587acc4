// Persons (table Daten): their statements, typed rows and the look-ups code repeats. Every write
// announces the persons it changed through the record notifier once its transaction commits.
#pragma once

#include "eintrag.h"
#include "namenszeichen.h"
#include "personenfilter.h"

#include "db/db.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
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
// The list name as a list or a chart shows it: without call-name markers, its names whole
// (listname_zeigen), trimmed; nullopt for a missing person.
std::optional<QString> gezeigter_listname(db::Database& kd, qint64 person);
// The rows of a person list as the user reads them, one person at a time: the list name as
// listname_zeigen shows it (blanks kept, so that the columns of the rows line up); "" for a
// missing person. Reads the markers and widths once; lives no longer than the database.
class Listenzeilen {
public:
    explicit Listenzeilen(db::Database& kd);
    QString zeile(qint64 person) { return gezeigt(person).value_or(QString()); }
    // The same; nullopt for a missing person.
    std::optional<QString> gezeigt(qint64 person);

private:
    Listenanzeige anzeige_;
    db::Statement namen_;
};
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

// The person's row with every column: person_satz.h.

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
// The statements (one column c) of the person's descendants and of its ancestors over father
// and mother in every generation, the person given as a placeholder ("?1"); loops of parentage end.
QString nachkommen_abfrage(const QString& person);
QString vorfahren_abfrage(const QString& person);

// A new person row of the sex with blank names, unknown dates, alive, the list name given, the
// marker and a new identifier; returns its number.
struct Neuperson {
    QString geschlecht;
    QString listname;
    qint64 marker = 1;
    QString guid;
    double erfasst = 0;  // day serial of the moment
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
// Sets Markierung of the persons (one transaction); returns how many rows it wrote.
qint64 waehlen(db::Database& kd, const std::vector<qint64>& personen, bool wert);
// Sets Markierung of every person the filter lets through (chosen -1, else 0) by one update;
// returns how many rows it wrote.
int alle_waehlen(db::Database& kd, const Personenfilter& f, bool wert);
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
// The same walk from the given marked persons, which gets the newly marked ones appended.
int vorfahren_markieren(db::Database& kd, std::vector<qint64>& personen, const std::function<void(const QString&)>& neu = {});
// The list report's walk in one transaction: every choice cleared (then geloescht is
// called), the start person and its descendants over either parent link, or (vorfahren) its
// ancestors as vorfahren walks them, marked one by one; gezeigt gets the list name of every
// person walked. The descendant walk marks each descendant once and ends when every one is
// walked; only the ancestor walk gives up (on too many missing parents in a row).
struct Linie {
    int markiert = 0;
    bool aufgegeben = false;
};
Linie linie_markieren(db::Database& kd, qint64 start, bool vorfahren, const std::function<void()>& geloescht = {},
                      const std::function<void(const QString& listname)>& gezeigt = {});

// Deletes the person with everything that points at it, in the caller's transaction (see
// Person_loeschen); its own events stay.
void loeschen(db::Database& kd, qint64 person);
// The existing events the person takes part in (any role), each once, by number: those no other
// existing person takes part in, and those it shares.
struct Ereignisanteile {
    std::vector<qint64> eigene, geteilte;
};
Ereignisanteile ereignisanteile(db::Database& kd, qint64 person);

// ---- a report's choice of persons (column Markierung: -1 chosen, 0 not; read as chosen when not
// 0, the lists by Personenfilter::gewaehlt) ----------------------------------------------------

// Chooses or unchooses one person; false when there is no such person.
bool gewaehlt_setzen(db::Database& kd, qint64 person, bool neu);
// What an age at death is taken from, for every chosen person, by list name.
struct Altersangaben {
    qint64 nummer = 0;
    db::Value geburt, tod;  // day numbers as stored
    QString geschlecht;     // as stored
    QString listname, vnamen, nnamen;
};
std::vector<Altersangaben> gewaehlte_lebensdaten(db::Database& kd);

// What the person is made of, as one text: its row, the rows that point at it (name words, event
// parts, typed links both ways, keywords, addresses, relations, children, families, charts,
// galleries) and the rows of the events it takes part in. Equal texts: nothing of the person
// changed in between. "" for a missing person.
QString stand(db::Database& kd, qint64 person);

// The persons whose father is `vater` or whose mother is `mutter` (0: that side not asked; the
// same number twice: a parent's children), by birth date.
std::vector<qint64> nach_eltern(db::Database& kd, qint64 vater, qint64 mutter);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// The person's ancestor table becomes the chart; false (nothing announced) for a missing person.
bool ahnentafel_setzen(db::Database& kd, qint64 person, qint64 baum);
// Whether some person's list name matches one of the engine patterns.
bool listname_passt(db::Database& kd, const std::vector<QString>& muster);
// The identifiers of the person's children (whose father or mother it is), by number.
std::vector<QString> kinderkennungen(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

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

namespace Saetze::Personen {

// The column the data sheet lists and searches by.
QString listenspalte();
// Every person's number, by number.
std::vector<qint64> nummern(db::Database& kd);
// Whether a person has the person as its father.
bool ist_vater(db::Database& kd, qint64 person);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// The estimated birth years of the persons (number, year), one statement prepared once, in the
// caller's transaction. A derived value: not announced, like the marks.
void plausgeburten_setzen(db::Database& kd, const std::vector<std::pair<qint64, qint64>>& jahre);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// Every person with a list name, in one statement: number, the list name as UTF-8 (valid only
// during the call) and birth and death dates (none when unset).
struct Listenzeile {
    qint64 nummer = 0;
    std::string_view listname;
    std::optional<double> geburt, tod;
};
void listennamen_durchlaufen(db::Database& kd, const std::function<void(const Listenzeile&)>& f,
                             const std::function<bool(std::string_view)>& waehlen = {});

// The person's birth (geburt) or death date as stored; Null when unset or for a missing person.
db::Value lebensdatum(db::Database& kd, qint64 person, bool geburt);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// The person's children (whose father or mother it is) with their sex as stored, by birth date,
// then in the order they were written.
std::vector<Kind> kinder_wie_gespeichert(db::Database& kd, qint64 person);

// What a walk over the parent links reads of a person: sex as stored, ancestor number, parents.
struct Abstammung {
    QString geschlecht;
    qint64 kekule = 0, vater = 0, mutter = 0;
};
// For a walk over many persons, the statement prepared once.
class Abstammungsleser {
public:
    explicit Abstammungsleser(db::Database& kd);
    // nullopt for a missing person.
    std::optional<Abstammung> operator()(qint64 person);

private:
    db::Statement st_;
};

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// What the plausibility checks walk of the persons: each a walk of the table in one statement
// with only the columns a check needs (the checks walk every person several times; whole rows
// would cost their memo and rich-text columns on every walk), and the one repair a check writes.

// A person's numbers, sex and name columns as stored, its rowid (which orders equal list names)
// and whether its list name is Null.
struct Eckdaten {
    qint64 nummer = 0, vater = 0, mutter = 0;
    QString listname, geschlecht, nnamen, vnamen;
    qint64 rowid = 0;
    bool ohne_listname = false;
};
// Every person, in list-name order (Null first, equal names by rowid) or in the table's order.
// Sorted after a scan of the table, not through the list-name index, whose walk fetches the rows
// at random once the file outgrows the page cache.
std::vector<Eckdaten> alle_eckdaten(db::Database& kd, bool nach_listname);
// The persons with a name word whose kind is empty or Null (numbers, names and rowid only), in
// the table's order.
std::vector<Eckdaten> mit_namenwort_ohne_art(db::Database& kd);

// A person whose given names, surname and title are all blank by the engine's trim, in
// list-name order: the three joined as stored, the name as rich text and the list name.
struct Namenlos {
    qint64 nummer = 0;
    QString name, namenrtf, listname;
};
std::vector<Namenlos> ohne_namen(db::Database& kd);

// A person with birth and death dated, at least mindestens days apart, in list-name order.
struct Lebensspanne {
    qint64 nummer = 0;
    QString listname;
    double geburt = 0, tod = 0;  // day serials
    QString vnamen, nnamen;
};
std::vector<Lebensspanne> lebensspannen(db::Database& kd, double mindestens);

// A child's names beside its father's number: list name, surname, birth name (Null told apart
// from "") and given names.
struct Kindesnamen {
    qint64 nummer = 0;
    QString listname, nnamen;
    bool ohne_geburtsname = false;  // Null
    QString geburtsname;
    qint64 vater = 0;
    QString vnamen;
};
// Every person with a father number (not 0), in list-name order.
std::vector<Kindesnamen> kinder_mit_vater(db::Database& kd);
// A Null birth name of each person becomes " ", in one transaction (a repair: announced nothing).
void geburtsnamen_fuellen(db::Database& kd, const std::vector<qint64>& personen);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// A document linked to the person: its list text and reference.
struct Dokumentverweis {
    QString listentext, dokref;
};
// The person's documents in link order.
std::vector<Dokumentverweis> dokumentverweise(db::Database& kd, qint64 person);

// A row of a person list query (number, list name, vnamen, nnamen, Geburtsname, erfasst and
// geaendert): the list name as lists show it, with the record's dates.
Datierter_eintrag listeneintrag(const db::Dynaset& zeile, const Listenanzeige& anzeige);

}  // namespace Saetze::Personen

namespace Saetze::Personen {

// After a repair of the file: each person that went to the next free number because another row
// held its number as well takes the missing number that the links naming a missing person can
// only mean for it (all of them for a single one, else those between the numbers of the rows
// stored before and after it; set byLinks), and every one is named, as the user knows it, with
// the row that kept the number (earlier, later). One transaction, the renumbered persons
// announced as saved after it.
void doppelte_nummern_zuordnen(db::Database& kd, const std::vector<db::RenumberedRow*>& personen);

}  // namespace Saetze::Personen

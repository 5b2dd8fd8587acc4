// New persons and relatives of the person shown, the delete of a person with its links, and the
// rules of the relatives picker: the date window and the plausibility bounds of each kind, the
// candidate query, the stored relatives, and the save of a kind with the couple's marriage event.
#pragma once

#include "genealogy/kern_abfrage.h"

#include "base/saetze/personenfilter.h"

#include "db/db.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Datenbankmodul {
struct Offen;
}

namespace ZIVIR1 {

struct Ereignisarten;

// ---- New persons and relatives -----------------------------------------------------------------

enum class Verwandtentyp { Neu, Vater, Mutter, Ehepartner, Ehemann, Ehefrau, Geschwister, Kind };
// "Neu" or "" and the words of the toolbar's drop-down; nullopt for any other text.
std::optional<Verwandtentyp> Verwandtentyp_lesen(const QString& typ);

// Makes a new person of the sex ("M", "W", or "" when the user is to be asked); 0 when cancelled.
using Person_erzeugen = std::function<qint64(const QString& geschlecht)>;

struct Heiratsangaben;

// The person to show after a new person or relative of the type: an existing father or mother,
// else a new person linked to the current one. A new child gets the current person as one parent
// and, when the current person has exactly one spouse, that spouse as the other; a new spouse is
// linked once (earlier links between the two replaced) and, with heirat, gets the couple's
// marriage event (undated) unless they share one, its number in ereignis. 0 when the current person
// is missing or the new person was cancelled; nothing is linked then. The links are written in one
// transaction.
// For a new child of a person of unknown sex who is nobody's father yet, asked before the child is
// made: true links the person as the father, false as the mother, nullopt cancels (not asked when
// the only spouse's sex settles it). Without it nobody is made for such a person.
using Elternteil_fragen = std::function<std::optional<bool>()>;
qint64 Verwandten_anlegen(db::Database& kd, qint64 aktuell, Verwandtentyp typ, const Person_erzeugen& erzeugen,
                          const Elternteil_fragen& als_vater = {}, const Heiratsangaben* heirat = nullptr,
                          qint64* ereignis = nullptr);

// A person a window has just made and shown, with the marriage event made with it: what it was
// then.
struct Neue_Person {
    qint64 person = 0;
    qint64 heirat = 0;
    QString stand;
};
Neue_Person Neue_Person_merken(db::Database& kd, qint64 person, qint64 heirat = 0);
// A new person its window leaves as it was made (not a field filled, nothing linked to it since) is
// removed again with its links and the marriage event made with it, in one transaction. True when
// it was removed.
bool Neue_Person_verwerfen(db::Database& kd, const Neue_Person& n);

// Deletes the person with everything that points at it, in one transaction: the row, the parent
// columns of its children, its event participations, its typed links both ways, its name words,
// keywords and addresses, its spouse, family and other relations, the start person of families
// (Familie.Tafel_eins), its gallery with its pages and its free family tree with its boxes. The
// events only it takes part in go with it when eigene_ereignisse says so (with their typed links,
// among them documents and pictures, and their keywords), else they stay without participants;
// the events it shares lose only its participation and get their list texts rebuilt from the
// kinds' sentence parts (arten; nullptr: those of the open event-kind database). Returns the
// events deleted. Throws db::Error (nothing deleted then).
std::vector<qint64> Person_loeschen(db::Database& kd, qint64 person, bool eigene_ereignisse = false,
                                    const Ereignisarten* arten = nullptr);

// The list text of the stored event with the participants it has now: the date and kind at its
// front as stored, then the event's sentence. nullopt for a missing event.
std::optional<QString> Ereignis_listentext_neu(db::Database& kd, const Ereignisarten& arten, qint64 ereignis);

// ---- Relatives picker ------------------------------------------------------------------------------

enum class Verwandtenart { Vater = 1, Mutter = 2, Ehepartner = 3, Kinder = 4 };

// The year spans of programm.ini, section Ereignisse.
struct Verwandtenspannen {
    int elterngebvon = -50, elternstarbis = 70;
    int ehepartnergebvon = -30, ehepartnerstarbbis = 60;
    int kindgebvon = 15, kindstarbbis = 80;
    int lebenserwartung = 80;
};
Verwandtenspannen Verwandtenspannen_laden();

// The birth and death texts the picker starts from: the date boxes of the data sheet as
// "dd-mm-yyyy"; an empty box takes 1 January of the estimated birth year (birth) or 31 December of
// that year plus the span of a generation (death); without an estimate "01-01-4000".
std::pair<QString, QString> Verwandtenauswahl_lebensdaten(const QString& geburt_box, const QString& tod_box, int plausgeburt,
                                                          int generationenzeitraum);

// The date window of a kind from the person's birth and death texts ("dd-mm-yyyy" or a date text
// of the system; "01-01-4000" for none): from and to box texts, "__-__-____" when empty.
struct Datumsfenster {
    QString von, bis;
    bool operator==(const Datumsfenster&) const = default;
};
Datumsfenster Verwandten_datumsfenster(Verwandtenart art, const QString& geburt, const QString& tod, const Verwandtenspannen& sp,
                                       const QDate& heute = QDate::currentDate());

// The bounds of the candidates' estimated birth year (inclusive) for the kind, with Y the year of
// the person's birth text (4000 when unknown) and the year of its death text; for the parents also
// the earliest death date (1 January of Y - Kindgebvon) as a day serial.
struct Plausibilitaetsgrenzen {
    int von = 0, bis = 0;
    std::optional<qint64> tod_ab;
    bool operator==(const Plausibilitaetsgrenzen&) const = default;
};
Plausibilitaetsgrenzen Verwandten_grenzen(Verwandtenart art, int geburtsjahr, int todesjahr, const Verwandtenspannen& sp,
                                          const QDate& heute = QDate::currentDate());

// Whether the candidate's age fits a father, mother or child of the person by those bounds: its
// birth year (else its estimated one) within them and, for a parent, its death not before
// tod_ab. The bounds it misses; nullopt when it fits, for a spouse, or when the person's year (from
// its birth text) or the candidate's is not known.
std::optional<Plausibilitaetsgrenzen> Verwandtenalter_unplausibel(db::Database& kd, qint64 kandidat, Verwandtenart art,
                                                                  const QString& geburt, const QString& tod,
                                                                  const Verwandtenspannen& sp,
                                                                  const QDate& heute = QDate::currentDate());

// The candidates of the picker: the filter row's conditions, never the person itself, and with
// plausibel the kind's plausibility bounds and none whom Verwandten_pruefen refuses for the kind
// (no descendant as a parent, no ancestor as a child, neither as a spouse).
struct Kandidatenfilter {
    qint64 person = 0;
    Verwandtenart art = Verwandtenart::Vater;
    Saetze::Personenfilter zeile;  // see Kandidaten_zeile
    bool plausibel = true;
    QString geburt, tod;  // the person's birth and death texts
    Verwandtenspannen spannen;
    QDate heute = QDate::currentDate();
};
Abfrage Kandidaten_abfrage(const Kandidatenfilter& f);
// The filter row of the picker: the search text (made a pattern by Suchmuster_bilden; "*" adds
// nothing) over names, list name and title, the mark, exactly one sex box its sex, and the
// lifetime window of the date boxes ("__-__-____" or an unreadable box is open).
Saetze::Personenfilter Kandidaten_zeile(const QString& suchtext, bool nur_markierte, bool maennlich, bool weiblich,
                                        const QString& von_box, const QString& bis_box);

// Whether the candidate may be linked as a relative of the kind: a descendant of the person is
// no father or mother of it, an ancestor no child, and neither is its spouse.
enum class Verwandtenpruefung { Erlaubt, Nachkomme, Vorfahr };
Verwandtenpruefung Verwandten_pruefen(db::Database& kd, qint64 person, qint64 kandidat, Verwandtenart art);
// The number of the text that refuses such a candidate (%1 the candidate, %2 the person); 0 when
// the check allows it.
int Verwandtenverbot_text(Verwandtenpruefung pr, Verwandtenart art);
// The parent the child has now in the column a child link of the person writes (father for a
// male person, else mother); 0 when none, when it is the person or when the child is missing.
qint64 Bisheriger_Elternteil(db::Database& kd, qint64 kind, qint64 person, bool maennlich);

// Whether a person of unknown sex stands as the father of a child: its children are then found and
// linked by Vater, as a man's.
bool Als_Vater_verknuepft(db::Database& kd, qint64 person);

// The stored relatives of the kind, each once; missing persons left out. maennlich: the person is
// a man (children then by Vater, else by Mutter).
std::vector<qint64> Verwandte_laden(db::Database& kd, qint64 person, Verwandtenart art, bool maennlich);

// What the save of the spouses needs for the marriage event.
struct Heiratsangaben {
    bool anlegen = true;  // [Ansicht] Ehepartnerauto2 = "1"
    QString artname;      // the name of kind 4 in the table Deutsch
    QString text_nach;    // its Text_nach
    qint64 marker = 1;    // [Ansicht] NeueMarkieren
};
// Read from programm.ini and the event kinds of the opening.
Heiratsangaben Heiratsangaben_laden(Datenbankmodul::Offen& offen);

// Writes the list of the kind in one transaction: the parent column, the children's parent column
// (others that pointed at the person lose it), or the spouse rows with a marriage event for each
// couple that has none. Returns the marriage events created.
std::vector<qint64> Verwandte_speichern(db::Database& kd, qint64 person, bool maennlich, Verwandtenart art,
                                        const std::vector<qint64>& liste, const Heiratsangaben& h);

// The marriage event of the couple (kind 4, open dates) with both as main persons.
qint64 Heiratsereignis_anlegen(db::Database& kd, qint64 p, qint64 s, const Heiratsangaben& h);

}  // namespace ZIVIR1

// The person filter: conditions over the persons (table Daten), each added on its own and joined
// by AND, made into a statement whose values are all bound. Every person list with a filter
// (the data sheet, the choosers, the relatives picker, the person reports, the GEDCOM export and
// the list report) builds its list through it.
#pragma once

#include "eintrag.h"

#include "db/db.h"

#include <QString>

#include <optional>
#include <vector>

namespace Saetze {

class Personenfilter {
public:
    // The name columns a pattern is compared with (any of them may match).
    enum Namensfeld : unsigned { Vornamen = 1, Nachnamen = 2, Listname = 4, Titel = 8 };
    static constexpr unsigned Namen = Vornamen | Nachnamen | Listname;
    // What a search box looks at: every name column and the list name.
    static constexpr unsigned Suche = Namen | Titel;

    enum class Datum { Geburt, Tod, Geaendert };

    // What a window's filter row holds: the search pattern (over the name columns or, with
    // soundex, as a phonetic code), the mark, the sex pair and the date checks whose range
    // von..bis (day numbers) bounds the birth, death or change date.
    struct Zeile {
        QString muster = QStringLiteral("*");
        bool soundex = false, marker = false;
        bool maenner = false, frauen = false;
        bool geburt = false, tod = false, geaendert = false;
        std::optional<qint64> von, bis;
    };

    Personenfilter() = default;
    // The conditions of the row, its pattern a search (suche) over the columns felder.
    explicit Personenfilter(const Zeile& z, unsigned felder = Suche);

    // The pattern ("*" any run, "?" one character, every other character as it stands) over the
    // columns; "" or stars alone add nothing.
    Personenfilter& name(const QString& muster, unsigned felder = Namen);
    // A user's search text: every word of it (split at blanks, stars around it dropped, * and ?
    // inside as wildcards) found somewhere in the person's names, in their search form
    // (db::searchForm: case, marks, ß and ae/oe/ue alike), or in the list name as it stands. The
    // names are the given names (Vornamen), the surnames and the birth name (Nachnamen) and the
    // titles (Titel); Listname adds the list name. No word: nothing.
    Personenfilter& suche(const QString& text, unsigned felder = Suche);
    // The phonetic code of the text (trimmed, stars removed) within the code of the given names
    // or of the surname.
    Personenfilter& soundex(const QString& text);
    // One sex as stored ("M", "W").
    Personenfilter& geschlecht(const QString& geschlecht);
    // The pair of sex boxes: exactly one checked, that sex; neither or both, no condition.
    Personenfilter& geschlecht(bool maenner, bool frauen);
    // The range over the birth or death date: a bound excludes the dates beyond it (the no-date
    // value lies above every date), an open end admits a wholly unknown date and every date. Over
    // the change date (which holds the time of day) the to-day counts whole; an open end adds
    // nothing.
    Personenfilter& bereich(Datum datum, std::optional<qint64> von, std::optional<qint64> bis);
    // The choosers' lifetime window: with a from day born from it to the to day (open: the no-date
    // value) or birth wholly unknown; with a to day died from the from day (open: the earliest
    // date) to it or death wholly unknown. Without either, nothing.
    Personenfilter& lebenszeit(std::optional<qint64> von, std::optional<qint64> bis);
    // The user's mark (Marker 1).
    Personenfilter& marker();
    // A report's or the export's choice (Markierung): set (any value but 0) or not (0 or unset).
    Personenfilter& gewaehlt(bool ja);
    // Alive (Lebt set) or not.
    Personenfilter& lebt(bool ja);
    // Never the person.
    Personenfilter& ohne(qint64 person);
    // The estimated birth year within von..bis.
    Personenfilter& plausgeburt(qint64 von, qint64 bis);
    // Died on the day or later (the no-date value included).
    Personenfilter& gestorben_ab(qint64 tag);
    // Father or mother unset or the person: a child the person may take.
    Personenfilter& elternteil_frei(qint64 person);
    // None of the person's ancestors (over father and mother, every generation) and, with
    // nachkommen, none of its descendants.
    Personenfilter& ohne_linie(qint64 person, bool vorfahren, bool nachkommen);
    // The person always, whatever the other conditions say (0: nobody).
    Personenfilter& auch(qint64 person);

    // The conditions over Daten as a WHERE text ("1" without any); their values are appended to
    // werte, whose placeholders ?n count on from the values already there.
    QString bedingung(std::vector<db::Value>& werte) const;
    // "SELECT Counter, Listname, <name columns> FROM Daten ... ORDER BY <list name as read>, Counter"
    // (a record window's list: also geaendert, erfasst and marker), read by a scan and a sort;
    // the values into werte.
    QString abfrage(std::vector<db::Value>& werte, bool fensterliste = false) const;

    // Number and list name (as lists show it) of the persons the filter lets through, by list
    // name (the choice itself is written by Personen::alle_waehlen).
    std::vector<Eintrag> liste(db::Database& kd) const;
    // The numbers alone of the persons the filter lets through, in abfrage's order: read by a scan
    // and sorted by their list names' keys (Listnamensordnung).
    std::vector<qint64> nummern(db::Database& kd) const;

private:
    enum class Art {
        Name,
        Suche,
        Soundex,
        Geschlecht,
        Bereich,
        Lebenszeit,
        Marker,
        Gewaehlt,
        Lebt,
        Ohne,
        Plausgeburt,
        GestorbenAb,
        ElternteilFrei,
        OhneVorfahren,
        OhneNachkommen
    };
    struct Bedingung {
        Bedingung(Art a, std::optional<qint64> v = {}, std::optional<qint64> b = {}, bool j = true, QString t = {},
                  unsigned f = 0, Datum d = Datum::Geburt)
            : art(a), von(v), bis(b), ja(j), text(std::move(t)), felder(f), datum(d)
        {}
        Art art;
        std::optional<qint64> von, bis;
        bool ja = true;
        QString text;
        unsigned felder = 0;
        Datum datum = Datum::Geburt;
    };
    Personenfilter& dazu(Bedingung b);
    std::vector<Bedingung> bedingungen_;
    qint64 auch_ = 0;
};

}  // namespace Saetze

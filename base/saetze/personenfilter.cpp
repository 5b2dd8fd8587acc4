/*
 * Collects conditions over the persons and turns them into SQL only when a result is asked for.
 * The adding methods check their input and store an entry through dazu; they build no text and
 * touch no database. bedingung then walks the entries in the order of adding, writes their terms
 * and puts the values into werte as it goes, so text and values belong together. abfrage wraps
 * that text in a full SELECT, while liste and nummern run a statement, bind werte by position and
 * read the rows.
 */
#include "personenfilter.h"

#include "intern.h"
#include "namenszeichen.h"
#include "personen.h"

#include "base/soundexmodul.h"
#include "sys/textzahl.h"

#include <QStringList>

#include <optional>
#include <string_view>

namespace Saetze {

namespace {

// The ends that stand in for an open side of a range: Untergrenze for a missing from day,
// Unbekannt for a missing to day. Both are bound like user values.
constexpr qint64 Untergrenze = -620910, Unbekannt = 767011;
// Compared for equality with the whole mask column, so a mask that differs in one character does
// not count as wholly unknown.
const QString Maske_unbekannt = QStringLiteral("XXX_______");

}  // namespace

Personenfilter::Personenfilter(const Zeile& z, unsigned felder)
{
    if (z.soundex)
        soundex(z.muster);
    else
        suche(z.muster, felder);
    geschlecht(z.maenner, z.frauen);
    // The checked dates share one range and each adds its own condition. With birth and death both
    // checked, a person must therefore meet the range with both dates.
    const std::pair<bool, Datum> daten[] = {{z.geburt, Datum::Geburt}, {z.tod, Datum::Tod}, {z.geaendert, Datum::Geaendert}};
    for (const auto& [an, datum] : daten)
        if (an)
            bereich(datum, z.von, z.bis);
    if (z.marker)
        marker();
}

Personenfilter& Personenfilter::dazu(Bedingung b)
{
    bedingungen_.push_back(std::move(b));
    return *this;
}

// The count of stars equals the length for "" (0 = 0) and for "**" (2 = 2), so both add nothing.
// Turning felder 0 away also keeps bedingung from writing an empty pair of parentheses.
Personenfilter& Personenfilter::name(const QString& muster, unsigned felder)
{
    if (muster.count(u'*') == muster.size() || felder == 0)
        return *this;
    return dazu({Art::Name, {}, {}, true, muster, felder});
}

Personenfilter& Personenfilter::suche(const QString& text, unsigned felder)
{
    if (felder == 0)
        return *this;
    // Each word becomes an entry of its own, so the words may match in different columns and in
    // any order. "*Anna*  Mar*a" gives the two entries "Anna" and "Mar*a"; a lone "*" shrinks to
    // nothing and is skipped. Outer stars can go because bedingung puts its own around the word.
    for (QString wort : text.split(u' ', Qt::SkipEmptyParts)) {
        while (wort.startsWith(u'*'))
            wort.remove(0, 1);
        while (wort.endsWith(u'*'))
            wort.chop(1);
        if (!wort.isEmpty())
            dazu({Art::Suche, {}, {}, true, wort, felder});
    }
    return *this;
}

Personenfilter& Personenfilter::soundex(const QString& text)
{
    QString t = textzahl::trim(text);
    t.remove(u'*');
    // The text stored here is already the finished pattern, unlike that of name and suche, which
    // goes through db::userPattern only in bedingung. The outer stars are added after userPattern
    // so that they remain wildcards.
    return dazu({Art::Soundex, {}, {}, true, u'*' + db::userPattern(Soundexmodul::Soundex_bilden(t)) + u'*'});
}

Personenfilter& Personenfilter::geschlecht(const QString& geschlecht)
{
    return dazu({Art::Geschlecht, {}, {}, true, geschlecht});
}

Personenfilter& Personenfilter::geschlecht(bool maenner, bool frauen)
{
    return maenner == frauen ? *this : geschlecht(maenner ? QStringLiteral("M") : QStringLiteral("W"));
}

Personenfilter& Personenfilter::bereich(Datum datum, std::optional<qint64> von, std::optional<qint64> bis)
{
    return dazu({Art::Bereich, von, bis, true, {}, 0, datum});
}

Personenfilter& Personenfilter::lebenszeit(std::optional<qint64> von, std::optional<qint64> bis)
{
    // The test asks whether a bound is present, not for its value: day 0 is a real bound.
    return von || bis ? dazu({Art::Lebenszeit, von, bis}) : *this;
}

Personenfilter& Personenfilter::marker()
{
    return dazu({Art::Marker});
}
Personenfilter& Personenfilter::gewaehlt(bool ja)
{
    return dazu({Art::Gewaehlt, {}, {}, ja});
}
Personenfilter& Personenfilter::lebt(bool ja)
{
    return dazu({Art::Lebt, {}, {}, ja});
}
Personenfilter& Personenfilter::ohne(qint64 person)
{
    return dazu({Art::Ohne, person});
}
Personenfilter& Personenfilter::plausgeburt(qint64 von, qint64 bis)
{
    return dazu({Art::Plausgeburt, von, bis});
}
Personenfilter& Personenfilter::gestorben_ab(qint64 tag)
{
    return dazu({Art::GestorbenAb, tag});
}
Personenfilter& Personenfilter::elternteil_frei(qint64 person)
{
    return dazu({Art::ElternteilFrei, person});
}

Personenfilter& Personenfilter::ohne_linie(qint64 person, bool vorfahren, bool nachkommen)
{
    if (vorfahren)
        dazu({Art::OhneVorfahren, person});
    if (nachkommen)
        dazu({Art::OhneNachkommen, person});
    return *this;
}

// Holds one person: a second call replaces the first. It may come before or after the other
// conditions, since bedingung applies it last.
Personenfilter& Personenfilter::auch(qint64 person)
{
    auch_ = person;
    return *this;
}

// binden appends a value to werte and gives back its placeholder, so one placeholder can stand
// several times in the text for a single value. Terms that hold an OR carry their own parentheses,
// because the join by AND would otherwise split them.
QString Personenfilter::bedingung(std::vector<db::Value>& werte) const
{
    QStringList w;
    for (const Bedingung& b : bedingungen_) {
        switch (b.art) {
        case Art::Name: {
            // Bound once for the columns together: with Namen as felder the term reads (Vnamen
            // LIKE ?1 OR Nnamen LIKE ?1 OR Listname LIKE ?1) if werte was empty before.
            const QString p = binden(werte, db::Value(db::userPattern(b.text)));
            QStringList oder;
            const std::pair<unsigned, const char*> spalten[] = {
                {Vornamen, "Vnamen"}, {Nachnamen, "Nnamen"}, {Titel, "Titel"}, {Listname, "Listname"}};
            for (const auto& [feld, spalte] : spalten)
                if (b.felder & feld)
                    oder << QStringLiteral("%1 LIKE %2").arg(QLatin1String(spalte), p);
            w << u'(' + oder.join(QStringLiteral(" OR ")) + u')';
            break;
        }
        case Art::Suche: {
            // One text of the name columns asked for, in search form; the list name as it stands.
            QStringList spalten, oder;
            // CHAR() without arguments is an empty text. Without the COALESCE a single NULL column
            // would make the whole concatenation NULL and the person could not be found by the
            // other names.
            if (b.felder & Vornamen)
                spalten << QStringLiteral("COALESCE(Vnamen, CHAR())");
            if (b.felder & Nachnamen)
                spalten << QStringLiteral("COALESCE(Nnamen, CHAR())") << QStringLiteral("COALESCE(Geburtsname, CHAR())");
            if (b.felder & Titel)
                spalten << QStringLiteral("COALESCE(Titel, CHAR())");
            // CHAR(32) puts a blank between the columns, so the end of one name and the start of
            // the next do not run together into a false match. Both sides must be in search form:
            // the columns through kd_suchform, the word through db::searchForm before its
            // wildcards are handled.
            if (!spalten.isEmpty())
                oder << QStringLiteral("kd_suchform(%1) LIKE %2")
                            .arg(spalten.join(QStringLiteral(" || CHAR(32) || ")),
                                 binden(werte, db::Value(u'*' + db::userPattern(db::searchForm(b.text)) + u'*')));
            if (b.felder & Listname)
                oder << QStringLiteral("Listname LIKE ") + binden(werte, db::Value(u'*' + db::userPattern(b.text) + u'*'));
            w << u'(' + oder.join(QStringLiteral(" OR ")) + u')';
            break;
        }
        case Art::Soundex:
            w << QStringLiteral("(VNSoundex LIKE %1 OR NNSoundex LIKE %1)").arg(binden(werte, db::Value(b.text)));
            break;
        case Art::Geschlecht: w << QStringLiteral("Geschlecht = ") + binden(werte, db::Value(b.text)); break;
        case Art::Bereich: {
            // The change date carries a time of day, hence the comparison below the following day:
            // a to day of 100 gives geaendert < 101, which admits 100.75. With both ends open no
            // term is written.
            if (b.datum == Datum::Geaendert) {
                if (b.von)
                    w << QStringLiteral("geaendert >= ") + binden(werte, db::Value(*b.von));
                if (b.bis)
                    w << QStringLiteral("geaendert < ") + binden(werte, db::Value(*b.bis + 1));
                break;
            }
            const QString d = b.datum == Datum::Geburt ? QStringLiteral("Geburtsdatum") : QStringLiteral("Sterbedatum");
            const QString x = b.datum == Datum::Geburt ? QStringLiteral("Geburt_XX") : QStringLiteral("Sterbe_XX");
            // An open end still writes a term, and a date of NULL fails it unless the mask is the
            // wholly unknown one. With only a from day of 1000 the terms are d >= 1000 and (x =
            // mask or d <= 767011); both must hold.
            if (b.von)
                w << QStringLiteral("%1 >= %2").arg(d, binden(werte, db::Value(*b.von)));
            else
                w << QStringLiteral("(%1 = %2 OR %3 >= %4)")
                         .arg(x, binden(werte, db::Value(Maske_unbekannt)), d, binden(werte, db::Value(Untergrenze)));
            if (b.bis)
                w << QStringLiteral("%1 <= %2").arg(d, binden(werte, db::Value(*b.bis)));
            else
                w << QStringLiteral("(%1 = %2 OR %3 <= %4)")
                         .arg(x, binden(werte, db::Value(Maske_unbekannt)), d, binden(werte, db::Value(Unbekannt)));
            break;
        }
        case Art::Lebenszeit: {
            // The three values are shared by both terms, and either term uses them all, so no
            // bound value is left without a placeholder. With only a to day of 5000, the death
            // term alone is written, with BETWEEN -620910 AND 5000.
            const QString v = binden(werte, db::Value(b.von.value_or(Untergrenze)));
            const QString bis = binden(werte, db::Value(b.bis.value_or(Unbekannt)));
            const QString x = binden(werte, db::Value(Maske_unbekannt));
            if (b.von)
                w << QStringLiteral("(Geburtsdatum BETWEEN %1 AND %2 OR Geburt_XX = %3)").arg(v, bis, x);
            if (b.bis)
                w << QStringLiteral("(Sterbedatum BETWEEN %1 AND %2 OR Sterbe_XX = %3)").arg(v, bis, x);
            break;
        }
        case Art::Marker: w << QStringLiteral("Marker = 1"); break;
        case Art::Gewaehlt:
            // NULL <> 0 is not true in SQL, so an unset column drops out of the first form by
            // itself, while the second needs the COALESCE to let it in. Lebt works the same way.
            w << (b.ja ? QStringLiteral("Markierung <> 0") : QStringLiteral("COALESCE(Markierung, 0) = 0"));
            break;
        case Art::Lebt: w << (b.ja ? QStringLiteral("Lebt <> 0") : QStringLiteral("COALESCE(Lebt, 0) = 0")); break;
        // Reading *b.von needs a value there; the methods that add this kind of entry always pass
        // one. A new caller of dazu must do so too.
        case Art::Ohne: w << QStringLiteral("Counter <> ") + binden(werte, db::Value(*b.von)); break;
        case Art::Plausgeburt:
            // C++ leaves open which of the two binden calls runs first. That does no harm, because
            // each placeholder carries the number of its own value.
            w << QStringLiteral("Plausgeburt >= %1 AND Plausgeburt <= %2")
                     .arg(binden(werte, db::Value(*b.von)), binden(werte, db::Value(*b.bis)));
            break;
        case Art::GestorbenAb: w << QStringLiteral("Sterbedatum >= ") + binden(werte, db::Value(*b.von)); break;
        case Art::ElternteilFrei: {
            const QString p = binden(werte, db::Value(*b.von));
            // One free place is enough: for person 7 a child with Vater 0 and Mutter 5 passes, one
            // with Vater 3 and Mutter 5 does not.
            w << QStringLiteral("((Vater = 0 OR Vater = %1) OR (Mutter = 0 OR Mutter = %1))").arg(p);
            break;
        }
        case Art::OhneVorfahren:
            // The subselect must yield no NULL, here and for the descendants: NOT IN over a set
            // that contains NULL is never true and would let nobody through.
            w << QStringLiteral("Counter NOT IN (%1)").arg(Personen::vorfahren_abfrage(binden(werte, db::Value(*b.von))));
            break;
        case Art::OhneNachkommen:
            w << QStringLiteral("Counter NOT IN (%1)").arg(Personen::nachkommen_abfrage(binden(werte, db::Value(*b.von))));
            break;
        }
    }
    // The "1" keeps the WHERE of the callers valid when no term was written.
    QString r = w.isEmpty() ? QStringLiteral("1") : w.join(QStringLiteral(" AND "));
    // The parentheses keep the added person outside the AND chain. The result now has an OR at its
    // top level, so a caller who joins more conditions to it must put it in parentheses first.
    if (auch_ != 0)
        r = QStringLiteral("(%1) OR Counter = %2").arg(r, binden(werte, db::Value(auch_)));
    return r;
}

QString Personenfilter::abfrage(std::vector<db::Value>& werte, bool fensterliste) const
{
    // The extra columns of the window list come after the name columns, so the positions liste
    // reads stay the same. Counter settles the order among equal list names.
    return QStringLiteral("SELECT Counter, Listname, %1%2 FROM Daten NOT INDEXED WHERE %3 ORDER BY %4, Counter")
        .arg(listennamenspalten(), fensterliste ? QStringLiteral(", geaendert, erfasst, marker") : QString(), bedingung(werte),
             listname_ordnung());
}

std::vector<Eintrag> Personenfilter::liste(db::Database& kd) const
{
    std::vector<db::Value> werte;
    // abfrage fills werte while it builds the text, so binding can start only afterwards. Values
    // count from 0 and placeholders from 1, hence the i + 1.
    db::Statement q(kd, abfrage(werte));
    for (size_t i = 0; i < werte.size(); ++i)
        q.bind(int(i) + 1, werte[i]);
    const Listenanzeige anzeige = listenanzeige(kd);
    std::vector<Eintrag> r;
    // Positions 1 to 5 are Listname and the columns from listennamenspalten(), which must keep
    // their number and order to fit listname_zeigen.
    while (q.step())
        r.push_back({q.integer(0), listname_zeigen({q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)}, anzeige)});
    return r;
}

std::vector<qint64> Personenfilter::nummern(db::Database& kd) const
{
    // The statement has no ORDER BY; the sorting is left to ordnung, which gets the rows as the
    // scan finds them. A NULL list name is handed over as nullopt, distinct from an empty one.
    Listnamensordnung ordnung(kd);
    std::vector<db::Value> werte;
    db::Statement q(kd, QStringLiteral("SELECT Counter, Listname FROM Daten NOT INDEXED WHERE ") + bedingung(werte));
    for (size_t i = 0; i < werte.size(); ++i)
        q.bind(int(i) + 1, werte[i]);
    while (q.step())
        ordnung.dazu(q.integer(0), q.isNull(1) ? std::nullopt : std::optional<std::string_view>(q.utf8(1)));
    return ordnung.nummern();
}

}  // namespace Saetze

/*
 * Runs the fixed SQL queries behind the plausibility checks and turns their rows into plain
 * structs. The functions that return a list pass their statement to alle(), which steps it to the
 * end and builds one struct per row; the larger walks over links and event dates hand each row to
 * a callback instead. No state is kept between calls. geburtsnamen_fuellen is the one writer and
 * opens its own transaction.
 */
#include "pruefung.h"

#include "sys/textzahl.h"

namespace Saetze::Pruefung {

namespace {

// Stands in for a Null date in ereignisdaten; the SQL texts below repeat the number as a literal,
// so a change here must be made there too.
constexpr double keinDatum = 767011;

// Every row of the statement, each made by zeile.
template <class Z, class F>
std::vector<Z> alle(db::Statement& st, F&& zeile)
{
    // Parameters must be bound before the call, since stepping starts at once; zeile has to copy
    // what it needs out of the row, as the next step moves on.
    std::vector<Z> l;
    while (st.step())
        l.push_back(zeile(st));
    return l;
}

}  // namespace

std::vector<Pruefperson> personen(db::Database& kd, bool nach_listname)
{
    // The unary plus makes the sort key an expression, which keeps the engine from walking the
    // list-name index.
    db::Statement st(kd, nach_listname ? "SELECT Counter, vater, mutter, listname, geschlecht, nnamen, vnamen, rowid FROM Daten "
                                         "ORDER BY +Listname, rowid"
                                       : "SELECT Counter, vater, mutter, listname, geschlecht, nnamen, vnamen, rowid FROM Daten");
    return alle<Pruefperson>(st, [](const db::Statement& q) -> Pruefperson {
        // The values fill the struct by position, so column order and field order must change
        // together; the Null test on column 3 comes last because ohne_listname is the last field.
        return {q.integer(0), q.integer(1), q.integer(2), q.text(3), q.text(4), q.text(5), q.text(6), q.integer(7), q.isNull(3)};
    });
}

std::vector<Pruefperson> mit_namenwort_ohne_art(db::Database& kd)
{
    // IN yields a person once even if several of its name words lack a kind; coalesce lets Null
    // count like blanks.
    db::Statement st(kd, "SELECT Counter, listname, nnamen, vnamen, rowid FROM Daten WHERE Counter IN "
                         "(SELECT Quelle FROM Namen_DS WHERE trim(coalesce(art, '')) = '')");
    return alle<Pruefperson>(st, [](const db::Statement& q) -> Pruefperson {
        return {q.integer(0), 0, 0, q.text(1), {}, q.text(2), q.text(3), q.integer(4), q.isNull(1)};
    });
}

std::vector<Namenlos> ohne_namen(db::Database& kd)
{
    // Each column needs its coalesce: joining with a Null gives Null, and the row would drop out
    // of the comparison.
    db::Statement st(kd, "SELECT Counter, vnamen, nnamen, titel, namenrtf, listname FROM Daten WHERE "
                         "trim(coalesce(vnamen, '') || coalesce(nnamen, '') || coalesce(titel, '')) = '' "
                         "ORDER BY +Listname, rowid");
    return alle<Namenlos>(st, [](const db::Statement& q) -> Namenlos {
        return {q.integer(0), q.text(1) + q.text(2) + q.text(3), q.text(4), q.text(5)};
    });
}

std::vector<Lebensspanne> lebensspannen(db::Database& kd, double mindestens)
{
    // A Null date makes its comparison Null and excludes the person. With mindestens 30000, birth
    // 1000 and death 31000 are returned, death 30999 is not.
    db::Statement st(kd, "SELECT Counter, Listname, Geburtsdatum, Sterbedatum, vnamen, nnamen FROM Daten "
                         "WHERE Geburtsdatum < 767011 AND Sterbedatum < 767011 AND Sterbedatum - Geburtsdatum >= ?1 "
                         "ORDER BY +Listname, rowid");
    st.bind(1, mindestens);
    return alle<Lebensspanne>(st, [](const db::Statement& q) -> Lebensspanne {
        return {q.integer(0), q.text(1), q.real(2), q.real(3), q.text(4), q.text(5)};
    });
}

std::vector<Kind> kinder_mit_vater(db::Database& kd)
{
    // A Null father fails this test just as 0 does.
    db::Statement st(kd, "SELECT Counter, listname, Nnamen, geburtsname, Vater, vnamen FROM Daten WHERE Vater <> 0 "
                         "ORDER BY +Listname, rowid");
    return alle<Kind>(st, [](const db::Statement& q) -> Kind {
        return {q.integer(0), q.text(1), q.text(2), q.isNull(3), q.text(3), q.integer(4), q.text(5)};
    });
}

void geburtsnamen_fuellen(db::Database& kd, const std::vector<qint64>& personen)
{
    if (personen.empty())
        return;
    db::Transaction t(kd);
    // The Null condition protects birth names already set, "" included, and makes a repeated
    // number harmless: the second update finds " " and changes nothing.
    db::Statement setzen(kd, "UPDATE Daten SET geburtsname = ' ' WHERE Counter = ?1 AND geburtsname IS NULL");
    for (qint64 n : personen) {
        setzen.bind(1, n);
        setzen.execute();
    }
    t.commit();
}

void ehelinks(db::Database& kd, const std::function<void(qint64, qint64)>& f)
{
    // DISTINCT works on the ordered pair, so links 3 to 7 and 7 to 3 are handed over as two.
    db::Statement st(kd, "SELECT DISTINCT Ziel, Quelle FROM Daten_DS WHERE Art = 'E'");
    while (st.step())
        f(st.integer(0), st.integer(1));
}

void ereignisdaten(db::Database& kd, const std::function<void(const Ereignisdatum&)>& f)
{
    // f runs while this statement is still open, between two steps.
    db::Statement st(kd, "SELECT Counter, Art, datum_von, datum_bis FROM Ereignis");
    while (st.step())
        f({st.integer(0), st.integer(1), st.isNull(2) ? keinDatum : st.real(2), st.isNull(3) ? keinDatum : st.real(3)});
}

void ereignislinks(db::Database& kd, const std::function<void(qint64, qint64, const QString&)>& f)
{
    db::Statement st(kd, "SELECT Quelle, Ziel, Ursprung FROM Ereignis_DS");
    while (st.step())
        f(st.integer(0), st.integer(1), st.text(2));
}

std::vector<Zeitraum> verkehrte_zeitraeume(db::Database& kd)
{
    // Null dates drop out by comparison. The sort uses the stored list text, the trim follows only
    // when the struct is built, so leading blanks still affect the order.
    db::Statement st(kd, "SELECT Counter, Listentext, Datum_von, Datum_bis FROM Ereignis "
                         "WHERE (Datum_von <> 767011 AND Datum_von <> -620910) AND "
                         "(Datum_bis <> 767011 AND Datum_bis <> -620910) AND (Datum_von > Datum_bis) "
                         "ORDER BY +Listentext, rowid");
    return alle<Zeitraum>(st, [](const db::Statement& q) -> Zeitraum {
        return {q.integer(0), textzahl::trim(q.text(1)), q.real(2), q.real(3)};
    });
}

std::vector<Bildablage> bildablagen(db::Database& kd)
{
    db::Statement st(kd, "SELECT Counter, bildpfad, bildfile, Listentext FROM Bilder ORDER BY Listentext");
    return alle<Bildablage>(st, [](const db::Statement& q) -> Bildablage {
        return {q.integer(0), q.text(1), q.text(2), q.text(3)};
    });
}

std::vector<Quellbaum> quellbaeume(db::Database& kd)
{
    db::Statement st(kd, "SELECT Name, Quelle, Quelle_Art FROM Baum WHERE Quelle_Art = 'S' OR Quelle_Art = 'D' ORDER BY Name");
    return alle<Quellbaum>(st, [](const db::Statement& q) -> Quellbaum { return {q.text(0), q.integer(1), q.text(2)}; });
}

bool mit_fehlender_person(db::Database& kd, qint64 baum, const QString& art)
{
    // A Null person number counts as missing too, because the inner query then finds no match.
    // LIMIT 1 stops at the first hit, and step() reports whether there was one.
    db::Statement st(kd, "SELECT 1 FROM Baum_DS AS B WHERE B.Baum = ?1 AND B.Art = ?2 AND "
                         "(B.Quelle = 0 OR NOT EXISTS (SELECT 1 FROM Daten WHERE Counter = B.Quelle)) LIMIT 1");
    st.bind(1, baum).bind(2, art);
    return st.step();
}

}  // namespace Saetze::Pruefung

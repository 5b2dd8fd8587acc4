/*
 * Reads and writes links, draft events and list names with SQL put together from fixed parts and
 * bound values. Link lists are replaced by deleting the old rows and inserting the new ones in one
 * transaction, after which besitzer_melden announces the owning record. Lookups that yield number
 * and title share eintrag_liste. A draft event is created by entwurf_anlegen without an
 * announcement, may get its kind from entwurf_art_setzen, and is announced as created by
 * entwurf_speichern. The walks over list texts and list names compare raw UTF-8 first and read
 * further columns just for the rows that match.
 */
#include "referenz.h"

#include "personen.h"
#include "satz.h"

#include "base/datensatz.h"

#include <QHash>

#include <algorithm>

namespace Saetze {

namespace {

// The record kind of a kind letter of the typed links.
std::optional<Satzart> art_von(const QString& buchstabe)
{
    // Built once, on the first call. Surrounding blanks are ignored but case counts: "D " gives
    // Person, "d" gives nullopt.
    static const QHash<QString, Satzart> arten{
        {QStringLiteral("U"), Satzart::Dokument}, {QStringLiteral("B"), Satzart::Bild},
        {QStringLiteral("E"), Satzart::Ereignis}, {QStringLiteral("D"), Satzart::Person},
        {QStringLiteral("F"), Satzart::Familie},  {QStringLiteral("R"), Satzart::Notiz},
        {QStringLiteral("O"), Satzart::Ort},      {QStringLiteral("A"), Satzart::Adresse},
        {QStringLiteral("N"), Satzart::Name},     {QStringLiteral("S"), Satzart::Stichwort}};
    const auto it = arten.constFind(buchstabe.trimmed());
    return it == arten.constEnd() ? std::nullopt : std::optional<Satzart>(*it);
}

// Stays silent for number 0 and for a letter art_von doesn't know, so callers can pass their owner
// on unchecked.
void besitzer_melden(db::Database& kd, qint64 nummer, const QString& art)
{
    if (nummer == 0)
        return;
    if (const std::optional<Satzart> a = art_von(art))
        melden(kd, *a, nummer, Satzaenderung::Gespeichert);
}

// The query must deliver the number in column 0 and the title in column 1; further columns serve
// nehmen, which sees each row before it is taken. An empty nehmen takes every row.
std::vector<Eintrag> eintrag_liste(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte,
                                   const std::function<bool(const db::Statement&)>& nehmen = {})
{
    std::vector<Eintrag> v;
    db::Statement st(kd, sql);
    // SQL parameters count from 1, the vector from 0: werte[0] is bound to ?1.
    for (int i = 0; i < int(werte.size()); ++i)
        st.bind(i + 1, werte[size_t(i)]);
    while (st.step())
        if (!nehmen || nehmen(st))
            v.push_back({st.integer(0), st.text(1)});
    return v;
}

}  // namespace

namespace Verknuepfungen {

// An empty list just removes the links. The announcement is made inside the transaction, ahead of
// the commit.
void ziele_setzen(db::Database& kd, qint64 nummer, const QString& art, const std::vector<Ende>& ziele)
{
    db::Transaction t(kd);
    // Both conditions are needed: records of different kinds can share a number, and the letter
    // tells their links apart.
    kd.execute(QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2"),
               {db::Value(nummer), db::Value(art)});
    // Remembers the targets written so far, so the first occurrence decides the place: A, B, A is
    // stored as A, B. The linear search suits the short lists of a dialog.
    std::vector<Ende> geschrieben;
    for (const Ende& z : ziele) {
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        verbinden(kd, {nummer, art}, z);
    }
    besitzer_melden(kd, nummer, art);
    t.commit();
}

void eintraege_setzen(db::Database& kd, bool stichwort, qint64 quelle, const QString& ursprung, const std::vector<qint64>& ziele)
{
    // Table names can't be bound as parameters, so the name goes into the text through %1; it
    // comes from these two literals, while the values stay bound as ?1 to ?3.
    const QString tabelle = stichwort ? QStringLiteral("Stichwort_DS") : QStringLiteral("Adressen_DS");
    db::Transaction t(kd);
    kd.execute(QStringLiteral("DELETE FROM %1 WHERE Quelle = ?1 AND Ursprung = ?2").arg(tabelle),
               {db::Value(quelle), db::Value(ursprung)});
    // As in ziele_setzen, a repeated target is skipped: 5, 8, 5 gives two rows.
    std::vector<qint64> geschrieben;
    for (qint64 z : ziele) {
        if (std::find(geschrieben.begin(), geschrieben.end(), z) != geschrieben.end())
            continue;
        geschrieben.push_back(z);
        kd.execute(QStringLiteral("INSERT INTO %1 (Quelle, Ursprung, Ziel) VALUES (?1, ?2, ?3)").arg(tabelle),
                   {db::Value(quelle), db::Value(ursprung), db::Value(z)});
    }
    besitzer_melden(kd, quelle, ursprung);
    t.commit();
}

std::vector<Eintrag> suchen(db::Database& kd, const QString& art, const QString& muster)
{
    // One row per kind letter: table, title column, one or two search columns and sort column.
    // These names go into the SQL text unquoted, so they must remain constants and never come from
    // a caller.
    static const struct {
        const char* art;
        const char* tabelle;
        const char* titel;
        const char* suche1;
        const char* suche2;  // "" = one column
        const char* ordnung;
    } arten[] = {
        {"U", "Dokument", "Listentext", "Listentext", "Text", "Listentext"},
        {"B", "Bilder", "Listentext", "Listentext", "Bildtext", "Listentext"},
        {"E", "Ereignis", "Listentext", "Listentext", "Text", "Datum_von"},
        {"D", "Daten", "Listname", "Listname", "Memo", "Listname"},
        {"F", "Familie", "Name", "Text", "Name", "Name"},
        {"R", "Referenz", "Name", "Memo", "Name", "Name"},
        {"O", "Ort", "Name", "Name", "Memo", "Name"},
        {"A", "Adressen", "Listenname", "Listenname", "", "Listenname"},
        {"N", "Namen", "Namen", "Namen", "Text", "Namen"},
        {"S", "Stichwort", "Stichwort", "Stichwort", "Text", "Stichwort"},
    };
    // The letter is compared exactly, without the trimming of art_von: "D " finds nothing here.
    for (const auto& k : arten) {
        if (art != QLatin1String(k.art))
            continue;
        // For "F" the finished text is SELECT Counter, Name FROM Familie WHERE Text LIKE ?1 OR
        // Name LIKE ?1 ORDER BY Name, Counter. The pattern is bound once, as both conditions name
        // the same ?1; its wildcards are up to the caller.
        QString sql = QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %3 LIKE ?1")
                          .arg(QLatin1String(k.titel), QLatin1String(k.tabelle), QLatin1String(k.suche1));
        if (*k.suche2)
            sql += QStringLiteral(" OR %1 LIKE ?1").arg(QLatin1String(k.suche2));
        // The number settles equal sort values, so repeated searches list them in the same order.
        sql += QStringLiteral(" ORDER BY %1, Counter").arg(QLatin1String(k.ordnung));
        return eintrag_liste(kd, sql, {db::Value(muster)});
    }
    return {};
}

bool einzelverweis_setzen(db::Database& kd, Satzart art, qint64 n, bool ort, qint64 ziel)
{
    // Decides which kinds have the column before any SQL is run. A place leaves the switch only
    // for its note link; kinds not listed end in the default.
    switch (art) {
    case Satzart::Ort:
        if (ort)
            return false;
        break;
    case Satzart::Person:
    case Satzart::Familie:
    case Satzart::Ereignis:
    case Satzart::Dokument:
    case Satzart::Bild:
    case Satzart::Name: break;
    default: return false;
    }
    // ort selects the column, and the result of Satz::aendern is passed on as the answer.
    return Satz::aendern(kd, art, n, {{ort ? QStringLiteral("Ort") : QStringLiteral("Referenz"), db::Value(ziel)}});
}

std::vector<Eintrag> familienmitglieder(db::Database& kd, qint64 familie)
{
    // The family is the source of the link and the person its target, the reverse of
    // rollenpersonen. The inner join is what drops rows without a person; a person linked twice
    // appears twice.
    return eintrag_liste(kd,
                         QStringLiteral("SELECT s.Ziel, d.Listname FROM Daten_DS s INNER JOIN Daten d ON d.Counter = s.Ziel "
                                        "WHERE s.Quelle = ?1 AND s.Art = 'F' ORDER BY s.rowid"),
                         {db::Value(familie)});
}

std::vector<Eintrag> rollenpersonen(db::Database& kd, qint64 ereignis, const QString& ursprung)
{
    // Ursprung is selected as a third column just for the filter below, since an Eintrag takes
    // only the first two.
    return eintrag_liste(kd,
                         QStringLiteral("SELECT s.Quelle, d.Listname, s.Ursprung FROM Ereignis_DS s INNER JOIN Daten d "
                                        "ON d.Counter = s.Quelle WHERE s.Ziel = ?1 AND s.Ursprung = ?2 ORDER BY s.rowid"),
                         {db::Value(ereignis), db::Value(ursprung)},
                         // The query ignores case; "d" and "D" are different roles.
                         [&ursprung](const db::Statement& st) { return st.text(2) == ursprung; });
}

}  // namespace Verknuepfungen

namespace Ereignisse {

qint64 entwurf_anlegen(db::Database& kd, qint64 person, qint64 marker, qint64 von, qint64 bis, const QString& maske, double jetzt)
{
    db::Transaction t(kd);
    // The number is fetched inside the transaction that uses it, so finding it and inserting the
    // row belong together.
    const qint64 n = Datensatz::naechster_Counter(kd, tabelle(Satzart::Ereignis));
    // Some parameters serve twice: ?4 is the mask of both dates, ?6 the creation and the change
    // moment. The value list follows the parameter numbers, not the column order, so the mask
    // stands between von and bis.
    kd.execute(
        QStringLiteral("INSERT INTO Ereignis (Counter, marker, art, Level, datum_von, datum_von_XX, datum_bis, datum_bis_xx, "
                       "Listentext, Chronik, ca, grund, Kurztext, Text, Ort, Referenz, Bild, erfasst, geaendert) "
                       "VALUES (?1, ?2, 0, 6, ?3, ?4, ?5, ?4, ' ', 'K', ' ', ' ', ' ', ' ', 0, 0, 0, ?6, ?6)"),
        {db::Value(n), db::Value(marker), db::Value(von), db::Value(maske), db::Value(bis), db::Value(jetzt)});
    // The link's role is the small "d"; rollenpersonen compares it exactly, so a "D" here would
    // not be found as "d".
    if (person != 0)
        kd.execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                   {db::Value(person), db::Value(n)});
    t.commit();
    return n;
}

// Writes directly instead of through Satz::aendern, which is given a kind of announcement. A
// number without an event changes nothing, and the caller isn't told.
void entwurf_art_setzen(db::Database& kd, qint64 n, qint64 art)
{
    kd.execute(QStringLiteral("UPDATE Ereignis SET art = ?2 WHERE Counter = ?1"), {db::Value(n), db::Value(art)});
}

// The marker given to entwurf_anlegen is not among the columns passed here.
// Satzaenderung::Angelegt makes this the announcement of a new record, although the row already
// exists.
bool entwurf_speichern(db::Database& kd, const Ereignis& e)
{
    return Satz::aendern(kd, Satzart::Ereignis, e.nummer,
                         {{QStringLiteral("art"), db::Value(e.art)},
                          {QStringLiteral("Level"), e.level},
                          {QStringLiteral("datum_von"), e.datum_von},
                          {QStringLiteral("datum_von_XX"), db::Value(e.datum_von_xx)},
                          {QStringLiteral("datum_bis"), e.datum_bis},
                          {QStringLiteral("datum_bis_xx"), db::Value(e.datum_bis_xx)},
                          {QStringLiteral("Chronik"), db::Value(e.chronik)},
                          {QStringLiteral("Ort"), db::Value(e.ort)},
                          {QStringLiteral("Text"), db::Value(e.text)},
                          {QStringLiteral("ca"), db::Value(e.ca)},
                          {QStringLiteral("Bild"), db::Value(e.bild)},
                          {QStringLiteral("Referenz"), db::Value(e.referenz)},
                          {QStringLiteral("erfasst"), db::Value(e.erfasst)},
                          {QStringLiteral("geaendert"), db::Value(e.geaendert)},
                          {QStringLiteral("Kurztext"), db::Value(e.kurztext)},
                          {QStringLiteral("grund"), db::Value(e.grund)},
                          {QStringLiteral("Listentext"), db::Value(e.listentext)}},
                         Satzaenderung::Angelegt);
}

std::optional<qint64> art(db::Database& kd, qint64 ereignis)
{
    // A missing row and a Null kind both arrive as Null and can't be told apart by the caller;
    // kind 0, which a fresh draft has, is returned as 0.
    const db::Value a = kd.scalar(QStringLiteral("SELECT art FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)});
    return a.isNull() ? std::nullopt : std::optional<qint64>(a.toInt());
}

// ausser lets an event look for its double without finding itself: if 12 and 30 agree in kind and
// dates, ausser 12 gives 30 and ausser 0 gives 12. A stored Null date equals nothing, so such
// events are never found.
std::optional<Eintrag> gleiches(db::Database& kd, qint64 art, qint64 von, qint64 bis, qint64 ausser)
{
    std::vector<Eintrag> v =
        eintrag_liste(kd,
                      QStringLiteral("SELECT Counter, Listentext FROM Ereignis WHERE Art = ?1 AND Datum_von = ?2 "
                                     "AND Datum_bis = ?3 AND Counter <> ?4 ORDER BY Counter LIMIT 1"),
                      {db::Value(art), db::Value(von), db::Value(bis), db::Value(ausser)});
    if (v.empty())
        return std::nullopt;
    return v.front();
}

std::vector<Tageszeile> mit_listentext(db::Database& kd, const QString& a, const QString& b)
{
    // The list texts are searched in their index alone; only the rows found are read whole.
    const QByteArray ta = a.toUtf8(), tb = b.toUtf8();
    // The views point into ta and tb, which must therefore outlive the search loop.
    const std::string_view sa(ta.constData(), size_t(ta.size())), sb(tb.constData(), size_t(tb.size()));
    std::vector<qint64> treffer;
    {
        // The block ends this statement before the rows are read; just the row ids are carried
        // over.
        db::Statement texte(kd, QStringLiteral("SELECT rowid, Listentext FROM Ereignis WHERE Listentext IS NOT NULL"));
        while (texte.step()) {
            // Points at the current row's text and is used up before the next step. The bytes are
            // compared as they are, so case matters, and an empty search text would match every
            // row.
            const std::string_view t = texte.utf8(1);
            // One condition for both texts, so an event holding both is still listed once.
            if (t.find(sa) != std::string_view::npos || t.find(sb) != std::string_view::npos)
                treffer.push_back(texte.integer(0));
        }
    }
    std::vector<Tageszeile> v;
    v.reserve(treffer.size());
    // Prepared once and run again for each hit; the reset at the end of the loop is needed before
    // a new row id can be bound.
    db::Statement st(kd, QStringLiteral("SELECT Counter, datum_von, datum_von_xx, Listentext FROM Ereignis WHERE rowid = ?1"));
    for (const qint64 r : treffer) {
        st.bind(1, r);
        if (st.step())
            v.push_back({st.integer(0), st.value(1), st.text(2), st.text(3)});
        st.reset();
    }
    // By from date as the engine orders (no date, numbers, anything else), then by number.
    const auto rang = [](const db::Value& d) {
        // Null ranks 0, whole and real numbers share 1, and everything else ranks 2, so a text in
        // the date column sorts after the numbers.
        return d.isNull() ? 0 : d.kind() == db::Value::Kind::Int || d.kind() == db::Value::Kind::Real ? 1 : 2;
    };
    // Rank decides first, then the date among numbers, then the event number. Dates Null, 700 and
    // 650.5 come out as Null, 650.5, 700. Comparing as double makes 700 and 700.0 equal, which
    // leaves the order to the number; values of rank 2 are ordered by number alone.
    std::stable_sort(v.begin(), v.end(), [&](const Tageszeile& x, const Tageszeile& y) {
        const int rx = rang(x.datum_von), ry = rang(y.datum_von);
        if (rx != ry)
            return rx < ry;
        if (rx == 1 && x.datum_von.toDouble() != y.datum_von.toDouble())
            return x.datum_von.toDouble() < y.datum_von.toDouble();
        return x.nummer < y.nummer;
    });
    return v;
}

}  // namespace Ereignisse

namespace Personen {

// Without waehlen a single statement delivers everything; with it, the names are walked first and
// a second statement fetches each chosen row. Both ways skip Null list names and call f while the
// statements are open.
void listennamen_durchlaufen(db::Database& kd, const std::function<void(const Listenzeile&)>& f,
                             const std::function<bool(std::string_view)>& waehlen)
{
    if (waehlen) {
        // The list names from their index; the number and dates of the chosen rows only.
        db::Statement namen(kd, QStringLiteral("SELECT rowid, listname FROM Daten WHERE listname IS NOT NULL"));
        db::Statement zeile(kd, QStringLiteral("SELECT Counter, geburtsdatum, sterbedatum FROM Daten WHERE rowid = ?1"));
        // Reads from whichever row zeile stands on, so it may be called only after a successful
        // step.
        const auto datum = [&zeile](int i) { return zeile.isNull(i) ? std::nullopt : std::optional<double>(zeile.real(i)); };
        while (namen.step()) {
            // Stays usable in f because the second lookup runs on its own statement; namen itself
            // isn't stepped until f has returned.
            const std::string_view name = namen.utf8(1);
            if (!waehlen(name))
                continue;
            zeile.bind(1, namen.integer(0));
            if (zeile.step())
                f({zeile.integer(0), name, datum(1), datum(2)});
            // Runs whether or not a row was found, so that the next row id can be bound.
            zeile.reset();
        }
        return;
    }
    db::Statement st(kd,
                     QStringLiteral("SELECT Counter, listname, geburtsdatum, sterbedatum FROM Daten WHERE listname IS NOT NULL"));
    // The list name takes column 1 here, so the dates are columns 2 and 3 instead of 1 and 2 as
    // above.
    const auto datum = [&st](int i) { return st.isNull(i) ? std::nullopt : std::optional<double>(st.real(i)); };
    while (st.step())
        f({st.integer(0), st.utf8(1), datum(2), datum(3)});
}

// Reads both dates through lebensdaten and picks one; a missing person and an unset date both give
// Null.
db::Value lebensdatum(db::Database& kd, qint64 person, bool geburt)
{
    const std::optional<Lebensdaten> l = lebensdaten(kd, person);
    if (!l)
        return {};
    return geburt ? l->geburtsdatum : l->sterbedatum;
}

}  // namespace Personen

}  // namespace Saetze

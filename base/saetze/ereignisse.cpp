/*
 * Reads, filters, drafts, marks and deletes events and follows their links to persons, keywords
 * and sources. Single look-ups are mostly thin wrappers round reader objects that keep their
 * statements prepared, so loops should hold one reader. Link tables shared with other record kinds
 * are narrowed by a kind letter, 'E' for events. Dates are day serials with a mask beside them;
 * Null and 767011 both occur for a missing date, and the queries differ in how they treat them. A
 * new event starts as a silently written draft from entwurf_anlegen and is reported as created
 * only by entwurf_speichern.
 */
#include "ereignisse.h"

#include "ereignis_satz.h"
#include "intern.h"
#include "melder.h"
#include "namenszeichen.h"

#include "base/datensatz.h"
#include "sys/textzahl.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace Saetze::Ereignisse {

QString bedingungen(const Filter& f, std::vector<db::Value>& werte)
{
    QString s;
    // The second bound drops events whose start is the unknown-date value or later; without it
    // they would pass any lower bound, as that value is so large.
    if (f.von)
        s += QStringLiteral(" AND datum_von >= %1 AND datum_von < %2")
                 .arg(binden(werte, db::Value(*f.von)), binden(werte, db::Value(f.unbekannt)));
    // An event with an unknown end is judged by its start, otherwise by its end. With unbekannt
    // 767011 and bis 700000, an event from 690000 to 767011 is compared as 690000 and passes,
    // while one from 690000 to 705000 is compared as 705000 and fails.
    if (f.bis)
        s += QStringLiteral(" AND (CASE WHEN datum_bis IS NULL OR datum_bis >= %1 THEN datum_von ELSE datum_bis END) <= %2")
                 .arg(binden(werte, db::Value(f.unbekannt)), binden(werte, db::Value(*f.bis)));
    if (f.art >= 0)
        s += QStringLiteral(" AND Art = ") + binden(werte, db::Value(f.art));
    if (f.markiert)
        s += QStringLiteral(" AND marker = 1");
    return s;
}

namespace {

// Prepares on first use and keeps the statement in the reader's own optional. On later calls sql
// is ignored, so each optional must be used with one text only.
db::Statement& vorbereitet(std::optional<db::Statement>& s, db::Database& kd, const char* sql)
{
    if (!s)
        s.emplace(kd, sql);
    return *s;
}

}  // namespace

// The first call prepares the statement, later ones only bind a new number. Grund is handed on as
// stored, so Null stays distinguishable, while Kurztext is trimmed because empty texts are stored
// as a blank.
std::optional<Satzfelder> Satzleser::satzfelder(qint64 ereignis)
{
    db::Statement& q = vorbereitet(felder_, kd_, "SELECT Art, Grund, Kurztext FROM Ereignis WHERE Counter = ?1");
    q.bind(1, ereignis);
    if (!q.step())
        return std::nullopt;
    Satzfelder s;
    s.art = int(q.integer(0));
    s.grund = q.value(1);
    s.kurztext = textzahl::trim(q.text(2));
    // One row was read and the statement lives on in the reader, so it is reset here; otherwise
    // the read would stay open until the next use.
    q.reset();
    return s;
}

std::vector<std::pair<qint64, QString>> Satzleser::hauptbeteiligte(qint64 ereignis)
{
    db::Statement& q = vorbereitet(beteiligte_, kd_,
                                   "SELECT Quelle, Ursprung FROM Ereignis_DS WHERE ( Ursprung = 'D' OR Ursprung = 'd' ) "
                                   "AND Ziel = ?1 ORDER BY rowid");
    std::vector<std::pair<qint64, QString>> r;
    q.bind(1, ereignis);
    // Running to the last row ends the read, so no early reset is needed as in the single-row
    // readers.
    while (q.step())
        r.emplace_back(q.integer(0), q.text(1));
    return r;
}

// A person may be linked to the event more than once; the link with the lowest rowid decides.
std::optional<QString> Satzleser::rolle(qint64 person, qint64 ereignis)
{
    db::Statement& q =
        vorbereitet(rolle_, kd_, "SELECT Ursprung FROM Ereignis_DS WHERE Quelle = ?1 AND Ziel = ?2 ORDER BY rowid");
    q.bind(1, person);
    q.bind(2, ereignis);
    if (!q.step())
        return std::nullopt;
    const QString r = q.text(0);
    q.reset();
    return r;
}

std::optional<Satzfelder> satzfelder(db::Database& kd, qint64 ereignis)
{
    // A reader made for one call prepares its statement each time. Code that asks for many events
    // should keep a Satzleser instead.
    return Satzleser(kd).satzfelder(ereignis);
}

void grund_leeren(db::Database& kd, qint64 ereignis)
{
    // A blank is written, not Null, in line with the other empty texts; readers trim it away.
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
              QStringLiteral("UPDATE Ereignis SET Grund = ' ' WHERE Counter = ?1"), {db::Value(ereignis)});
}

std::vector<std::pair<qint64, QString>> hauptbeteiligte(db::Database& kd, qint64 ereignis)
{
    return Satzleser(kd).hauptbeteiligte(ereignis);
}

std::optional<QString> rolle(db::Database& kd, qint64 person, qint64 ereignis)
{
    return Satzleser(kd).rolle(person, ereignis);
}

// The role is compared in code, where case counts: links (5, 'D') and (8, 'd') give 8. If several
// links carry 'd', the first by rowid wins; without one the result is 0.
qint64 hauptperson(db::Database& kd, qint64 ereignis)
{
    // A prepared statement, not a record set: the chronicles ask this for every event they print.
    db::Statement q(kd, "SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY rowid");
    q.bind(1, ereignis);
    while (q.step())
        if (q.text(1) == QStringLiteral("d")) {
            const qint64 r = q.integer(0);
            q.reset();
            return r;
        }
    return 0;
}

// Binary descending order puts 'd' before 'D', so the main person leads, and rowid orders links of
// equal role. The left join keeps a link whose person is gone; as person comes from Daten and not
// from the link, it is Null in that case.
std::vector<Beteiligter> beteiligte(db::Database& kd, qint64 ereignis)
{
    // A statement the connection keeps: a print run asks once a record.
    db::Statement q(kd, "SELECT l.Ursprung, p.Counter AS Person, p.vnamen, p.nnamen, p.listname, p.Geschlecht, "
                        "p.Referenz AS Ablage, p.Ahnennummer, p.kekuel FROM Ereignis_DS l LEFT JOIN Daten p ON p.Counter = "
                        "l.Quelle WHERE l.Ziel = ?1 ORDER BY l.Ursprung COLLATE BINARY DESC, l.rowid");
    q.bind(1, ereignis);
    std::vector<Beteiligter> r;
    while (q.step()) {
        Beteiligter b;
        b.rolle = q.text(0);
        b.person = q.value(1);
        b.vnamen = q.text(2);
        b.nnamen = q.text(3);
        b.listname = q.text(4);
        b.geschlecht = q.text(5);
        b.ablage = q.value(6).toInt();
        b.ahnennummer = q.text(7);
        b.kekuel = q.value(8);
        r.push_back(std::move(b));
    }
    return r;
}

// Stichwort_DS also holds document keywords under 'U', so the number must be paired with 'E'.
std::vector<qint64> stichwoerter(db::Database& kd, qint64 ereignis)
{
    db::Statement q(kd, "SELECT Ziel FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'E' ORDER BY rowid");
    q.bind(1, ereignis);
    std::vector<qint64> r;
    while (q.step())
        r.push_back(q.value(0).toInt());
    return r;
}

namespace {

// lebenslaufzeile reads these columns by position, so a change of order or number has to be made
// in both places. Each query using the list must give Ereignis the alias e.
const char* const Lebenslaufspalten =
    "e.Counter, e.art, e.Datum_von, e.datum_bis, e.Datum_von_XX, e.Datum_bis_XX, e.ca, e.Chronik, e.Text, e.Ort, e.Bild";

// The columns from the first.
Lebenslaufeintrag lebenslaufzeile(const db::Statement& q, int a = 0)
{
    // The values fill Lebenslaufeintrag in the order of its members. The offset a skips leading
    // columns: lebenslaeufe selects the person first and passes 1, so the event number is read
    // from column 1 and the picture from column 11.
    return {q.integer(a),  int(q.integer(a + 1)),         q.real(a + 2), q.real(a + 3),    q.text(a + 4),    q.text(a + 5),
            q.text(a + 6), textzahl::trim(q.text(a + 7)), q.text(a + 8), q.integer(a + 9), q.integer(a + 10)};
}

}  // namespace

std::vector<Lebenslaufeintrag> Lebenslaufleser::lebenslauf(qint64 person)
{
    // The joined query is put together and prepared only once per reader; later persons just bind
    // ?1 anew.
    if (!lauf_)
        lauf_.emplace(kd_, QStringLiteral("SELECT %1 FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                                          "WHERE l.Quelle = ?1 AND (l.Ursprung = 'D' OR l.Ursprung = 'd') ORDER BY l.rowid")
                               .arg(QLatin1String(Lebenslaufspalten)));
    db::Statement& q = *lauf_;
    std::vector<Lebenslaufeintrag> r;
    q.bind(1, person);
    while (q.step()) {
        const qint64 n = q.integer(0);
        // A person linked to the same event twice, for instance as 'D' and 'd', would otherwise
        // see it twice. The first link by rowid fixes its place.
        if (std::any_of(r.begin(), r.end(), [n](const Lebenslaufeintrag& x) { return x.nummer == n; }))
            continue;
        r.push_back(lebenslaufzeile(q));
    }
    return r;
}

std::optional<Lebenslaufeintrag> Lebenslaufleser::eintrag(qint64 ereignis)
{
    if (!eintrag_)
        eintrag_.emplace(kd_,
                         QStringLiteral("SELECT %1 FROM Ereignis e WHERE e.Counter = ?1").arg(QLatin1String(Lebenslaufspalten)));
    db::Statement& q = *eintrag_;
    q.bind(1, ereignis);
    if (!q.step())
        return std::nullopt;
    auto e = lebenslaufzeile(q);
    // The entry has been built from the row by now; resetting earlier would take the row away from
    // under it.
    q.reset();
    return e;
}

std::vector<Lebenslaufeintrag> lebenslauf(db::Database& kd, qint64 person)
{
    return Lebenslaufleser(kd).lebenslauf(person);
}

// Rows are handed out as they are read, so the callback runs while the query is still open and
// nothing is gathered in memory beyond the current person's event numbers.
void lebenslaeufe(db::Database& kd, int art, const std::function<void(qint64 person, const Lebenslaufeintrag&)>& zeile)
{
    db::Statement q(kd, QStringLiteral("SELECT l.Quelle, %1 FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                                       "WHERE e.art = ?1 AND (l.Ursprung = 'D' OR l.Ursprung = 'd') ORDER BY l.Quelle, l.rowid")
                            .arg(QLatin1String(Lebenslaufspalten)));
    q.bind(1, art);
    qint64 bisher = 0;
    std::vector<qint64> gesehen;  // the events of the current person so far
    bool erste = true;
    while (q.step()) {
        const qint64 person = q.integer(0), n = q.integer(1);
        // Forgetting the events at each new person works only because the query sorts by l.Quelle.
        // Rows (3, 10), (3, 10), (4, 10) report event 10 once for person 3 and once for person 4.
        if (erste || person != bisher)
            gesehen.clear();
        erste = false;
        bisher = person;
        if (std::find(gesehen.begin(), gesehen.end(), n) != gesehen.end())
            continue;
        gesehen.push_back(n);
        zeile(person, lebenslaufzeile(q, 1));
    }
}

// Gathers the callback's rows into one vector, in order of person and then link. For large tables
// the callback form spares that memory.
std::vector<std::pair<qint64, Lebenslaufeintrag>> lebenslaeufe(db::Database& kd, int art)
{
    std::vector<std::pair<qint64, Lebenslaufeintrag>> r;
    lebenslaeufe(kd, art, [&r](qint64 person, const Lebenslaufeintrag& e) { r.emplace_back(person, e); });
    return r;
}

std::optional<Lebenslaufeintrag> lebenslaufeintrag(db::Database& kd, qint64 ereignis)
{
    return Lebenslaufleser(kd).eintrag(ereignis);
}

namespace {

// The chronicle's order: the dated events in the order of time, then the undated ones (no day
// serial, the no-date value 767011 and later, or a date without its year) by list text.
constexpr const char* Chronikordnung =
    " ORDER BY (datum_von IS NULL OR datum_von = 0 OR datum_von >= 767011 OR "
    "upper(substr(COALESCE(datum_von_xx, ''), 3, 1)) = 'X'), "
    "CASE WHEN datum_von IS NULL OR datum_von = 0 OR datum_von >= 767011 OR "
    "upper(substr(COALESCE(datum_von_xx, ''), 3, 1)) = 'X' THEN 0 ELSE datum_von END, Listentext, Counter";

}  // namespace

std::vector<Eintrag> chronikliste(db::Database& kd, const Chronikfilter& f)
{
    std::vector<db::Value> werte;
    QString sql = QStringLiteral("SELECT Counter, Listentext FROM Ereignis WHERE ");
    // The bare "1" lets every row through, including events whose list text is Null, which a LIKE
    // would drop. It also gives the conditions below something to attach their AND to.
    if (f.muster == QStringLiteral("*") || f.muster.isEmpty())
        sql += QStringLiteral("1");
    else
        sql += QStringLiteral("Listentext LIKE ") + binden(werte, db::Value(db::userPattern(f.muster)));
    if (f.von)
        sql += QStringLiteral(" AND datum_von >= ") + binden(werte, db::Value(*f.von));
    if (f.bis)
        sql += QStringLiteral(" AND datum_von <= ") + binden(werte, db::Value(*f.bis));
    if (f.art >= 0)
        sql += QStringLiteral(" AND Art = ") + binden(werte, db::Value(f.art));
    // Level 0 or less sets no limit. An event without a level counts as 0 and so passes any limit.
    if (f.level > 0)
        sql += QStringLiteral(" AND COALESCE(Level, 0) <= ") + binden(werte, db::Value(f.level));
    // The list shows either the selected events or the rest, not both. A Null mark counts as not
    // selected, which needs the COALESCE in the second case; in the first, Null <> 0 is not true
    // anyway.
    sql += f.gewaehlt ? QStringLiteral(" AND markierung <> 0") : QStringLiteral(" AND COALESCE(markierung, 0) = 0");
    // The first sort term is 0 for dated and 1 for undated events, the second is the day or, for
    // undated ones, a constant 0, so these fall through to the list text. A start of 700000 with
    // mask '__________' sorts by its day; the same start with 'XXX_______' has an X in third place
    // and goes to the end.
    sql += QLatin1String(Chronikordnung);
    std::vector<Eintrag> v;
    // Fetched once before the loop, as the markers are the same for every row.
    const auto marker = rufnamenmarker(kd);
    jede(kd, sql, werte, [&](db::Dynaset& ds) {
        v.push_back({ds.field(QStringLiteral("Counter")).toInt(),
                     ohne_rufmarker(ds.field(QStringLiteral("Listentext")).text(), marker.first, marker.second)});
    });
    return v;
}

// Uses the same sort as chronikliste, so the numbers come in the order in which the list shows the
// selected events.
std::vector<qint64> gewaehlte(db::Database& kd)
{
    // the order begins with computed terms: the marked rows are found by one scan and sorted
    const QByteArray sql = QByteArrayLiteral("SELECT Counter FROM Ereignis WHERE markierung <> 0") + Chronikordnung;
    return nummern(kd, sql.constData());
}

void chronikmarken_loeschen(db::Database& kd)
{
    // The condition leaves unmarked rows untouched, so only real changes are written.
    still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Ereignis SET markierung = 0 WHERE markierung <> 0"));
}

// A set mark is stored as -1, so tests must compare with <> 0 and not with 1.
bool chronikmarke_setzen(db::Database& kd, qint64 ereignis, bool gewaehlt)
{
    return still_schreiben(kd, Still::Auswahl, QStringLiteral("UPDATE Ereignis SET markierung = ?1 WHERE Counter = ?2"),
                           {db::Value(qint64(gewaehlt ? -1 : 0)), db::Value(ereignis)}) > 0;
}

// Only events not yet marked are updated, so the sum counts each event once. If persons 3 and 4
// share event 10, the run for 3 marks it and the run for 4 no longer finds it, which adds 1 and
// not 2.
int personenereignisse_waehlen(db::Database& kd, int level, const std::vector<qint64>& personen)
{
    // Each person's links by the source index: no scan of the persons or events.
    Schreibanweisung s(
        kd, Still::Auswahl,
        QStringLiteral("UPDATE Ereignis SET markierung = -1 WHERE COALESCE(markierung, 0) = 0 AND COALESCE(Level, 0) <= ?1 "
                       "AND Counter IN (SELECT Ziel FROM Ereignis_DS WHERE Quelle = ?2 AND Ursprung IN ('D', 'd'))"));
    // The level is bound once for the whole loop; only the person in ?2 changes between runs.
    s.bind(1, qint64(level));
    int n = 0;
    for (qint64 p : personen) {
        s.bind(2, p);
        n += s.ausfuehren();
    }
    return n;
}

// The indexes below follow the SELECT list, so a new column is best added at the end. The two
// dates stay db::Value and can be Null, whereas the level is read as a plain number and loses that
// distinction.
std::optional<Chronikfelder> chronikfelder(db::Database& kd, qint64 ereignis)
{
    db::Statement s(kd, "SELECT Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, ca, Chronik, Text, Kurztext, Ort, "
                        "Bild, Level FROM Ereignis WHERE Counter = ?1");
    s.bind(1, ereignis);
    if (!s.step())
        return std::nullopt;
    Chronikfelder c;
    c.art = int(s.integer(0));
    c.datum_von = s.value(1);
    c.von_xx = s.text(2);
    c.datum_bis = s.value(3);
    c.bis_xx = s.text(4);
    c.ca = s.text(5);
    c.chronik = s.text(6);
    c.text = s.text(7);
    c.kurztext = s.text(8);
    c.ort = s.integer(9);
    c.bild = s.integer(10);
    c.level = int(s.integer(11));
    return c;
}

namespace {

// Both limits are used with strict comparisons, so an event whose start is exactly one of them is
// left out. So is a Null start, because a comparison with Null is never true.
constexpr qint64 Datiert_ab = -620910, Datiert_bis = 767011;

}  // namespace

std::vector<qint64> datiert_am_ort(db::Database& kd, qint64 ort)
{
    return nummern(kd,
                   QStringLiteral("SELECT Counter FROM Ereignis WHERE Ort = ?1 AND datum_von > ?2 AND datum_von < ?3 "
                                  "ORDER BY datum_von, Counter"),
                   {db::Value(ort), db::Value(Datiert_ab), db::Value(Datiert_bis)});
}

// One pass over the dated events serves all places, where datiert_am_ort would need a query for
// each. As the rows arrive by date and number, each place's list has the same order as there.
// Place 0 gets an empty list, since the query excludes it.
QHash<qint64, std::vector<qint64>> datiert_an_orten(db::Database& kd, const std::vector<qint64>& orte)
{
    QHash<qint64, std::vector<qint64>> h;
    // Every place asked for gets an entry, so a place without dated events is found with an empty
    // list.
    for (qint64 o : orte)
        h.insert(o, {});
    db::Statement s(kd, "SELECT Ort, Counter FROM Ereignis WHERE Ort <> 0 AND datum_von > ?1 AND datum_von < ?2 "
                        "ORDER BY datum_von, Counter");
    s.bind(1, Datiert_ab);
    s.bind(2, Datiert_bis);
    while (s.step()) {
        const auto it = h.find(s.integer(0));
        // find() is used because operator[] would add an entry for each place nobody asked for.
        if (it != h.end())
            it->push_back(s.integer(1));
    }
    return h;
}

// Source links are removed in both directions, once with the event as Quelle and once as Ziel,
// each with its kind letter because numbers are unique only within a table. Ereignis_DS needs no
// letter: its Ziel is an event throughout this code.
void loeschen(db::Database& kd, qint64 ereignis)
{
    const std::vector<db::Value> n{db::Value(ereignis)};
    // The keywords too: a later event with the reused number would inherit them.
    schreiben(kd, Satzart::Ereignis, ereignis, Satzaenderung::Geloescht,
              {"DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = 'E'",
               "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = 'E'", "DELETE FROM Ereignis WHERE Counter = ?1",
               "DELETE FROM Ereignis_DS WHERE Ziel = ?1", "DELETE FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'E'"},
              n);
}

// Art, dates, place and list text are not looked at, so an event with only a date and a place
// still counts as empty. A missing event gives false, which keeps "absent" from being taken for
// "empty".
bool ohne_inhalt(db::Database& kd, qint64 ereignis, qint64 person)
{
    const std::optional<Ereignis> e = lesen(kd, ereignis);
    if (!e)
        return false;
    // Texts are trimmed first because an empty column usually holds a single blank.
    if (e->bild != 0 || e->referenz != 0 || !textzahl::trim(e->kurztext).isEmpty() || !textzahl::trim(e->grund).isEmpty() ||
        !textzahl::trim(e->text).isEmpty())
        return false;
    const std::vector<db::Value> n{db::Value(ereignis), db::Value(person)};
    // The given person's own links do not count, those of anyone else do. The && chain stops at
    // the first link found, so the later counts run only if still needed.
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = ?1 AND Quelle <> ?2"), n).toInt() == 0 &&
           kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE (Quelle = ?1 AND Art_Quelle = 'E') OR "
                                    "(Ziel = ?1 AND Art_Ziel = 'E')"),
                     {db::Value(ereignis)})
                   .toInt() == 0 &&
           kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'E'"),
                     {db::Value(ereignis)})
                   .toInt() == 0;
}

// Dates are not among the filled columns, so a Null date stays Null and readers must cope with it.
// Level 6 is the same default that entwurf_anlegen stores.
void luecken_fuellen(db::Database& kd, qint64 ereignis)
{
    Saetze::luecken_fuellen(kd, "Ereignis", ereignis,
                            {{"art", db::Value(0)},
                             {"Ort", db::Value(0)},
                             {"Level", db::Value(6)},
                             {"grund", db::Value(" ")},
                             {"Text", db::Value(" ")},
                             {"ca", db::Value(" ")}});
}

QString listenabfrage(const Listenfilter& f, std::vector<db::Value>& werte)
{
    QString sql;
    // Both branches leave out events with a Null list text: the first by its condition, the second
    // because LIKE on Null is not true.
    if (!f.muster) {
        sql = QStringLiteral("SELECT * FROM Ereignis WHERE Listentext IS NOT NULL");
    } else {
        werte.emplace_back(*f.muster);
        sql = QStringLiteral("SELECT * FROM Ereignis WHERE Listentext LIKE ?%1").arg(werte.size());
    }
    // Pushes first and then reads size(), so the returned number is that of the value just added.
    auto bind = [&werte](const db::Value& v) {
        werte.push_back(v);
        return QStringLiteral("?%1").arg(werte.size());
    };
    if (f.von && f.bis) {
        // C++ leaves open which of the two bind calls runs first. That does no harm, since each
        // placeholder carries the number of its own value.
        sql += QStringLiteral(" AND datum_von >= %1 AND datum_von <= %2").arg(bind(db::Value(*f.von)), bind(db::Value(*f.bis)));
    } else if (f.von) {
        sql += QStringLiteral(" AND datum_von >= %1").arg(bind(db::Value(*f.von)));
    } else if (f.bis) {
        const QString b = bind(db::Value(*f.bis));
        // One bound value serves both comparisons. With only an upper limit, an event passes if
        // either its start or its end lies at or before it.
        sql += QStringLiteral(" AND (datum_von <= %1 OR datum_bis <= %1)").arg(b);
    }
    // -1 sets no condition, 0 and above ask for that kind, and -2 filters on the Chronik column
    // instead. COALESCE matters there: NOT LIKE on Null gives Null, which would drop events
    // without an entry.
    if (f.art > -1)
        sql += QStringLiteral(" AND Art = %1").arg(bind(db::Value(qint64(f.art))));
    else if (f.art == -2)
        sql += QStringLiteral(" AND COALESCE(Chronik, '') NOT LIKE '*N*'");
    if (f.nur_markierte)
        sql += QStringLiteral(" AND Marker = 1");
    sql += QStringLiteral(" ORDER BY Listentext, Counter");
    return sql;
}

// An event is found when its start or its end lies in the range. For 100 to 200, one from 150 to
// 250 matches by its start and one from 50 to 150 by its end. The earliest start wins, then the
// lowest number; 0 means none.
qint64 erstes_im_zeitraum(db::Database& kd, qint64 von, qint64 bis)
{
    const db::Value n = kd.scalar(QStringLiteral("SELECT Counter FROM Ereignis WHERE (datum_von >= ?1 AND datum_von <= ?2) OR "
                                                 "(datum_von >= ?1 AND datum_bis <= ?2) OR (datum_bis >= ?1 AND datum_bis <= ?2) "
                                                 "ORDER BY datum_von, Counter LIMIT 1"),
                                  {db::Value(von), db::Value(bis)});
    return n.isNull() ? 0 : n.toInt();
}

bool ist_beteiligt(db::Database& kd, qint64 ereignis, qint64 person)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = ?1 AND Ziel = ?2 AND Ursprung = 'D'"),
                     {db::Value(person), db::Value(ereignis)})
               .toInt() > 0;
}

std::optional<QString> listentext(db::Database& kd, qint64 ereignis)
{
    const db::Value l = kd.scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)});
    // A missing event and an event whose list text is Null look the same here; vorhanden tells
    // them apart.
    if (l.isNull())
        return std::nullopt;
    return l.text();
}

// Only the list text is written; the event's change date stays as it is.
bool listentext_schreiben(db::Database& kd, qint64 ereignis, const QString& listentext)
{
    return schreiben_wenn_geaendert(kd, Satzart::Ereignis, ereignis, Satzaenderung::Gespeichert,
                                    QStringLiteral("UPDATE Ereignis SET Listentext = ?1 WHERE Counter = ?2"),
                                    {db::Value(listentext), db::Value(ereignis)}) > 0;
}

// The range rule with both bounds is that of erstes_im_zeitraum, while a single bound works as in
// listenabfrage. The pattern is required here, so events with a Null list text never appear.
QString geschichtsabfrage(const QString& muster, std::optional<qint64> von, std::optional<qint64> bis, int art,
                          std::vector<db::Value>& werte)
{
    werte.emplace_back(muster);
    QString sql = QStringLiteral("SELECT Counter, Listentext FROM Ereignis WHERE Listentext LIKE ?%1").arg(werte.size());
    const auto bind = [&werte](qint64 v) {
        werte.emplace_back(v);
        return QStringLiteral("?%1").arg(werte.size());
    };
    if (von && bis) {
        // The bounds are bound into named strings first because each is used several times. With
        // werte empty at the start, the pattern is ?1, von is ?2 and bis ?3.
        const QString f1 = bind(*von), t1 = bind(*bis);
        sql += QStringLiteral(" AND ((datum_von >= %1 AND datum_von <= %2) OR (datum_von >= %1 AND datum_bis <= %2) OR "
                              "(datum_bis >= %1 AND datum_bis <= %2))")
                   .arg(f1, t1);
    } else if (von) {
        sql += QStringLiteral(" AND datum_von >= %1").arg(bind(*von));
    } else if (bis) {
        const QString t1 = bind(*bis);
        sql += QStringLiteral(" AND (datum_von <= %1 OR datum_bis <= %1)").arg(t1);
    }
    if (art >= 0)
        sql += QStringLiteral(" AND Art = %1").arg(bind(art));
    sql += QStringLiteral(" ORDER BY Listentext, Counter");
    return sql;
}

bool vorhanden(db::Database& kd, qint64 ereignis)
{
    // The value fetched is the key itself, so Null can only mean that there is no such row.
    return !kd.scalar(QStringLiteral("SELECT Counter FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)}).isNull();
}

bool bis_wie_von(db::Database& kd, qint64 ereignis)
{
    // IS treats two Nulls as equal, so an event with neither date counts as having the same start
    // and end. With = the comparison would give Null and the row would be missed.
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Counter = ?1 AND datum_von IS datum_bis "
                                    "AND datum_von_XX IS datum_bis_xx"),
                     {db::Value(ereignis)})
               .toInt() > 0;
}

// DISTINCT works on the pair: a person with two roles appears once for each, while a repeated link
// with the same role appears once.
std::vector<std::pair<qint64, QString>> personen_nach_rolle(db::Database& kd, qint64 ereignis)
{
    db::Statement q(kd, "SELECT DISTINCT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY Ursprung");
    q.bind(1, ereignis);
    std::vector<std::pair<qint64, QString>> r;
    while (q.step())
        r.emplace_back(q.integer(0), q.text(1));
    return r;
}

// The set returns the kinds in ascending order, whatever order the query delivers.
std::set<qint64> arten_in_gebrauch(db::Database& kd)
{
    db::Statement q(kd, "SELECT DISTINCT Art FROM Ereignis");
    std::set<qint64> r;
    while (q.step())
        r.insert(q.integer(0));
    return r;
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

bool listentext_passt(db::Database& kd, const std::vector<QString>& muster)
{
    return passt(kd, "Ereignis", "Listentext", muster);
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

QString listenspalte()
{
    return QStringLiteral("Listentext");
}

// Level is passed even when Null, which clears the stored one. The marks and the creation and
// change dates are not included, so a save from the window leaves them alone.
Satz::Spaltenwerte eingaben(const Ereignis& e)
{
    Satz::Spaltenwerte w{{QStringLiteral("art"), db::Value(e.art)}, {QStringLiteral("Level"), e.level}};
    // A Null date is left out together with its mask, so the stored pair stays intact. Writing the
    // mask alone would put it beside a date it does not describe.
    if (!e.datum_von.isNull()) {
        w.emplace_back(QStringLiteral("datum_von"), e.datum_von);
        w.emplace_back(QStringLiteral("datum_von_XX"), db::Value(e.datum_von_xx));
    }
    if (!e.datum_bis.isNull()) {
        w.emplace_back(QStringLiteral("datum_bis"), e.datum_bis);
        w.emplace_back(QStringLiteral("datum_bis_xx"), db::Value(e.datum_bis_xx));
    }
    const std::pair<const char*, db::Value> rest[] = {
        {"Chronik", e.chronik},   {"Ort", e.ort},
        {"Text", e.text},         {"ca", e.ca},
        {"Bild", e.bild},         {"bild_chronik", e.bild_chronik},
        {"grund", e.grund},       {"Referenz", e.referenz},
        {"Kurztext", e.kurztext}, {"Listentext", e.listentext},
    };
    for (const auto& [spalte, wert] : rest)
        w.emplace_back(QString::fromLatin1(spalte), wert);
    return w;
}

qint64 der_art(db::Database& kd, qint64 art)
{
    return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = ?1"), {db::Value(art)}).toInt();
}

// Many rows change at once, so this goes through schreiben_alle, which gets the record kind but no
// single number. The result is the number of rows written.
int level_setzen(db::Database& kd, qint64 art, qint64 level)
{
    return schreiben_alle(kd, Satzart::Ereignis, QStringLiteral("UPDATE Ereignis SET Level = ?1 WHERE Art = ?2"),
                          {db::Value(level), db::Value(art)});
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// Choosing the number, inserting the row and linking the person share one transaction, so the
// number is still free at the insert and the event does not appear without its link. The mask ?4
// serves both dates and the moment ?6 both stamps. Writing runs as Still::Entwurf, since the event
// is not final until entwurf_speichern.
qint64 entwurf_anlegen(db::Database& kd, qint64 person, qint64 marker, qint64 von, qint64 bis, const QString& maske, double jetzt)
{
    db::Transaction t(kd);
    const qint64 n = Datensatz::naechster_Counter(kd, tabelle(Satzart::Ereignis));
    still_schreiben(
        kd, Still::Entwurf,
        QStringLiteral("INSERT INTO Ereignis (Counter, marker, art, Level, datum_von, datum_von_XX, datum_bis, datum_bis_xx, "
                       "Listentext, Chronik, ca, grund, Kurztext, Text, Ort, Referenz, Bild, erfasst, geaendert) "
                       "VALUES (?1, ?2, 0, 6, ?3, ?4, ?5, ?4, ' ', 'K', ' ', ' ', ' ', ' ', 0, 0, 0, ?6, ?6)"),
        {db::Value(n), db::Value(marker), db::Value(von), db::Value(maske), db::Value(bis), db::Value(jetzt)});
    // Person 0 means a draft that belongs to nobody yet; a link row with Quelle 0 would point at
    // no person.
    if (person != 0)
        still_schreiben(kd, Still::Entwurf,
                        QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                        {db::Value(person), db::Value(n)});
    t.commit();
    return n;
}

void entwurf_art_setzen(db::Database& kd, qint64 n, qint64 art)
{
    still_schreiben(kd, Still::Entwurf, QStringLiteral("UPDATE Ereignis SET art = ?2 WHERE Counter = ?1"),
                    {db::Value(n), db::Value(art)});
}

// The row has existed since entwurf_anlegen, so this is an update, yet it is reported as Angelegt
// because the draft itself was written silently. Unlike eingaben, it writes the dates even when
// they are Null, so the struct must be filled completely. marker, markierung and bild_chronik keep
// their stored values.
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
    const db::Value a = kd.scalar(QStringLiteral("SELECT art FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)});
    // A missing event and a Null kind both give nullopt.
    return a.isNull() ? std::nullopt : std::optional<qint64>(a.toInt());
}

// Leaving out ausser keeps an event from being reported as its own duplicate. Both dates must be
// equal exactly, and as = never matches Null, events without a stored date are not found. Among
// several the lowest number is returned.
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
    // The views point into ta and tb, so those byte arrays must live until the search is over. The
    // search compares UTF-8 bytes: upper and lower case differ, and an empty a or b is found in
    // every text.
    const std::string_view sa(ta.constData(), size_t(ta.size())), sb(tb.constData(), size_t(tb.size()));
    std::vector<qint64> treffer;
    {
        // The inner block ends this statement before the second one starts. Only row ids are kept
        // from it, so no view into a row outlives its step.
        db::Statement texte(kd, QStringLiteral("SELECT rowid, Listentext FROM Ereignis WHERE Listentext IS NOT NULL"));
        while (texte.step()) {
            const std::string_view t = texte.utf8(1);
            if (t.find(sa) != std::string_view::npos || t.find(sb) != std::string_view::npos)
                treffer.push_back(texte.integer(0));
        }
    }
    std::vector<Tageszeile> v;
    v.reserve(treffer.size());
    db::Statement st(kd, QStringLiteral("SELECT Counter, datum_von, datum_von_xx, Listentext FROM Ereignis WHERE rowid = ?1"));
    for (const qint64 r : treffer) {
        st.bind(1, r);
        if (st.step())
            v.push_back({st.integer(0), st.value(1), st.text(2), st.text(3)});
        // Reset on every pass, found or not, so that the next row id can be bound.
        st.reset();
    }
    // By from date as the engine orders (no date, numbers, anything else), then by number.
    const auto rang = [](const db::Value& d) {
        // The conditional reads as a chain: Null gives 0, an Int or Real 1, text or anything else
        // 2.
        return d.isNull() ? 0 : d.kind() == db::Value::Kind::Int || d.kind() == db::Value::Kind::Real ? 1 : 2;
    };
    // Numbers are compared as doubles so that whole and fractional serials mix; values of rank 2
    // are not compared with each other and go by number. Event 9 without a date, event 4 at 700000
    // and event 2 at 700000 come out as 9, 2, 4.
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

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// Grouping by Ziel lists an event once however often the person is linked to it, and the smallest
// rowid puts it where its first link stands. The role is not checked, so links of every kind
// count.
std::vector<Ereignis> der_person(db::Database& kd, qint64 person)
{
    return Ereignisse::abfragen(kd,
                                QStringLiteral("JOIN (SELECT Ziel, MIN(rowid) AS erste FROM Ereignis_DS WHERE Quelle = ?1 "
                                               "GROUP BY Ziel) ON Counter = Ziel ORDER BY erste"),
                                {db::Value(person)});
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// A Null date is passed on as 767011, so the callback needs only one test for a missing date. The
// rows come in no promised order.
void alle_datierungen(db::Database& kd, const std::function<void(const Datierung&)>& f)
{
    constexpr double keinDatum = 767011;
    db::Statement st(kd, "SELECT Counter, Art, datum_von, datum_bis FROM Ereignis");
    while (st.step())
        f({st.integer(0), st.integer(1), st.isNull(2) ? keinDatum : st.real(2), st.isNull(3) ? keinDatum : st.real(3)});
}

// Both special values are excluded on either side, because they would look like reversed ranges: a
// start of 700000 with the end -620910 is not reported, one from 700100 to 700000 is. Null dates
// drop out through the comparisons. The unary plus keeps the engine from using an index on
// Listentext for the sort.
std::vector<Zeitraum> verkehrte_zeitraeume(db::Database& kd)
{
    db::Statement st(kd, "SELECT Counter, Listentext, Datum_von, Datum_bis FROM Ereignis "
                         "WHERE (Datum_von <> 767011 AND Datum_von <> -620910) AND "
                         "(Datum_bis <> 767011 AND Datum_bis <> -620910) AND (Datum_von > Datum_bis) "
                         "ORDER BY +Listentext, rowid");
    return zeilen_von<Zeitraum>(st, [](const db::Statement& q) -> Zeitraum {
        return {q.integer(0), textzahl::trim(q.text(1)), q.real(2), q.real(3)};
    });
}

}  // namespace Saetze::Ereignisse

namespace Saetze::Ereignisse {

// Starts from a's links and only tests with EXISTS whether b is linked to the same event, so
// several links of b do not multiply the rows. Both must be linked with 'D', and the order is that
// of a's links.
std::vector<Hochzeit> gemeinsame_hochzeiten(db::Database& kd, qint64 a, qint64 b)
{
    std::vector<Hochzeit> r;
    jede(kd,
         QStringLiteral("SELECT e.datum_von, e.datum_von_xx, e.Ort FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                        "WHERE l.Quelle = ?1 AND l.Ursprung = 'D' AND e.Art = 4 AND EXISTS (SELECT 1 FROM Ereignis_DS m "
                        "WHERE m.Ziel = l.Ziel AND m.Quelle = ?2 AND m.Ursprung = 'D') ORDER BY l.rowid"),
         {db::Value(a), db::Value(b)}, [&](const db::Dynaset& ds) {
             r.push_back({ds.field(QStringLiteral("datum_von")), ds.field(QStringLiteral("datum_von_xx")).text(),
                          ds.field(QStringLiteral("Ort")).toInt()});
         });
    return r;
}

// The kind letter is tested in the join conditions, not in WHERE, so every source link keeps its
// row. A 'U' link fills Listentext and Dokref from the document, an 'R' link fills Name, and the
// columns of the other side stay Null. A link whose target is gone still appears, with all three
// Null.
std::vector<Beleg> belege(db::Database& kd, qint64 ereignis)
{
    std::vector<Beleg> r;
    jede(kd,
         QStringLiteral("SELECT q.Art_Ziel, d.Listentext, d.Dokref, r.Name FROM Quellen_DS q "
                        "LEFT JOIN Dokument d ON q.Art_Ziel = 'U' AND d.Counter = q.Ziel "
                        "LEFT JOIN Referenz r ON q.Art_Ziel = 'R' AND r.Counter = q.Ziel "
                        "WHERE q.Quelle = ?1 AND q.Art_Quelle = 'E' ORDER BY q.rowid"),
         {db::Value(ereignis)}, [&](const db::Dynaset& ds) {
             r.push_back({ds.field(QStringLiteral("Art_Ziel")).text(), ds.field(QStringLiteral("Listentext")),
                          ds.field(QStringLiteral("Dokref")), ds.field(QStringLiteral("Name"))});
         });
    return r;
}

}  // namespace Saetze::Ereignisse

#include "ereignisse.h"

#include "sys/textzahl.h"

#include <algorithm>

namespace Saetze::Ereignisse {

namespace {

QString binden(std::vector<db::Value>& werte, const db::Value& v)
{
    werte.push_back(v);
    return QStringLiteral("?%1").arg(werte.size());
}

// Every row of the statement, handed to zeile.
template <class F>
void jede(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte, F&& zeile)
{
    auto ds = kd.openDynaset(sql, werte);
    if (ds->recordCount() == 0)
        return;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext())
        zeile(*ds);
}

}  // namespace

QString bedingungen(const Filter& f, std::vector<db::Value>& werte)
{
    QString s;
    if (f.von)
        s += QStringLiteral(" AND datum_von >= %1 AND datum_von < %2")
                 .arg(binden(werte, db::Value(*f.von)), binden(werte, db::Value(f.unbekannt)));
    if (f.bis)
        s += QStringLiteral(" AND (CASE WHEN datum_bis IS NULL OR datum_bis >= %1 THEN datum_von ELSE datum_bis END) <= %2")
                 .arg(binden(werte, db::Value(f.unbekannt)), binden(werte, db::Value(*f.bis)));
    if (f.art >= 0)
        s += QStringLiteral(" AND Art = ") + binden(werte, db::Value(f.art));
    if (f.markiert)
        s += QStringLiteral(" AND marker = 1");
    return s;
}

std::optional<Satzfelder> satzfelder(db::Database& kd, qint64 ereignis)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Art, Grund, Kurztext FROM Ereignis WHERE Counter = ?1"),
                             {db::Value(ereignis)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    Satzfelder s;
    s.art = int(ds->field(QStringLiteral("Art")).toInt());
    s.grund = ds->field(QStringLiteral("Grund"));
    s.kurztext = textzahl::trim(ds->field(QStringLiteral("Kurztext")).text());
    return s;
}

void grund_leeren(db::Database& kd, qint64 ereignis)
{
    kd.execute(QStringLiteral("UPDATE Ereignis SET Grund = ' ' WHERE Counter = ?1"), {db::Value(ereignis)});
}

std::vector<std::pair<qint64, QString>> hauptbeteiligte(db::Database& kd, qint64 ereignis)
{
    std::vector<std::pair<qint64, QString>> r;
    jede(kd,
         QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE ( Ursprung = 'D' OR Ursprung = 'd' ) AND Ziel = ?1 "
                        "ORDER BY rowid"),
         {db::Value(ereignis)}, [&](db::Dynaset& ds) {
             r.emplace_back(ds.field(QStringLiteral("Quelle")).toInt(), ds.field(QStringLiteral("Ursprung")).text());
         });
    return r;
}

std::optional<QString> rolle(db::Database& kd, qint64 person, qint64 ereignis)
{
    auto ds = kd.openDynaset(QStringLiteral("SELECT Ursprung FROM Ereignis_DS WHERE Quelle = ?1 AND Ziel = ?2 ORDER BY rowid"),
                             {db::Value(person), db::Value(ereignis)});
    if (ds->recordCount() == 0)
        return std::nullopt;
    ds->moveFirst();
    return ds->field(QStringLiteral("Ursprung")).text();
}

qint64 hauptperson(db::Database& kd, qint64 ereignis)
{
    qint64 r = 0;
    jede(kd, QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY rowid"), {db::Value(ereignis)},
         [&](db::Dynaset& ds) {
             if (r == 0 && ds.field(QStringLiteral("Ursprung")).text() == QStringLiteral("d"))
                 r = ds.field(QStringLiteral("Quelle")).toInt();
         });
    return r;
}

std::vector<Beteiligter> beteiligte(db::Database& kd, qint64 ereignis)
{
    std::vector<Beteiligter> r;
    jede(kd,
         QStringLiteral("SELECT l.Ursprung, p.Counter AS Person, p.vnamen, p.nnamen, p.listname, p.Geschlecht, "
                        "p.Referenz AS Ablage, p.Ahnennummer, p.kekuel FROM Ereignis_DS l LEFT JOIN Daten p ON p.Counter = "
                        "l.Quelle WHERE l.Ziel = ?1 ORDER BY l.Ursprung COLLATE BINARY DESC, l.rowid"),
         {db::Value(ereignis)}, [&](db::Dynaset& ds) {
             auto f = [&](const char* n) { return ds.field(QString::fromLatin1(n)); };
             Beteiligter b;
             b.rolle = f("Ursprung").text();
             b.person = f("Person");
             b.vnamen = f("vnamen").text();
             b.nnamen = f("nnamen").text();
             b.listname = f("listname").text();
             b.geschlecht = f("Geschlecht").text();
             b.ahnennummer = f("Ahnennummer").text();
             b.ablage = f("Ablage").toInt();
             b.kekuel = f("kekuel");
             r.push_back(std::move(b));
         });
    return r;
}

std::vector<qint64> stichwoerter(db::Database& kd, qint64 ereignis)
{
    std::vector<qint64> r;
    jede(kd, QStringLiteral("SELECT Ziel FROM Stichwort_DS WHERE Quelle = ?1 AND Ursprung = 'E' ORDER BY rowid"),
         {db::Value(ereignis)}, [&](db::Dynaset& ds) { r.push_back(ds.field(QStringLiteral("Ziel")).toInt()); });
    return r;
}

namespace {

const char* const Lebenslaufspalten =
    "e.Counter, e.art, e.Datum_von, e.datum_bis, e.Datum_von_XX, e.Datum_bis_XX, e.ca, e.Chronik, e.Text, e.Ort, e.Bild";

Lebenslaufeintrag lebenslaufzeile(const db::Statement& q)
{
    return {q.integer(0), int(q.integer(1)), q.real(2), q.real(3), q.text(4), q.text(5), q.text(6), textzahl::trim(q.text(7)),
            q.text(8), q.integer(9), q.integer(10)};
}

}  // namespace

std::vector<Lebenslaufeintrag> lebenslauf(db::Database& kd, qint64 person)
{
    std::vector<Lebenslaufeintrag> r;
    db::Statement q(kd, QStringLiteral("SELECT %1 FROM Ereignis_DS l JOIN Ereignis e ON e.Counter = l.Ziel "
                                       "WHERE l.Quelle = ?1 AND (l.Ursprung = 'D' OR l.Ursprung = 'd') ORDER BY l.rowid")
                            .arg(QLatin1String(Lebenslaufspalten)));
    q.bind(1, person);
    while (q.step()) {
        const qint64 n = q.integer(0);
        if (std::any_of(r.begin(), r.end(), [n](const Lebenslaufeintrag& x) { return x.nummer == n; }))
            continue;
        r.push_back(lebenslaufzeile(q));
    }
    return r;
}

std::optional<Lebenslaufeintrag> lebenslaufeintrag(db::Database& kd, qint64 ereignis)
{
    db::Statement q(kd, QStringLiteral("SELECT %1 FROM Ereignis e WHERE e.Counter = ?1").arg(QLatin1String(Lebenslaufspalten)));
    q.bind(1, ereignis);
    if (!q.step())
        return std::nullopt;
    return lebenslaufzeile(q);
}

}  // namespace Saetze::Ereignisse

/*
 * Builds the SQL for choosing tips and carries out the edits on the Tips table, where Counter is
 * both a tip's number and its place in the order. A selection yields only numbers, which then
 * address single tips in the read, write and delete functions. The functions that shift several
 * numbers run in one transaction, so a failure part way does not leave the table half renumbered.
 */
#include "tipps.h"

#include "base/programm.h"
#include "sys/paths.h"

#include <QStringList>

namespace ZIVIR1 {

QString Tipdatenbank(const QString& sprache)
{
    return sys::toSlashes(Programm::pfad(sprache + QStringLiteral(".TIP")));
}

Tipabfrage Tipauswahl_abfrage(const QString& thema, int gelesen, bool nurZusatz)
{
    // A topic is bound as a parameter, while the other conditions are fixed text. With a topic,
    // gelesen 0 and no nurZusatz the result is SELECT Counter FROM Tips WHERE Thema = ?1 AND
    // gelesen = 'N' ORDER BY Counter; and a gelesen other than 0 or 1 adds no condition.
    Tipabfrage a;
    QStringList teile;
    if (!thema.isEmpty()) {
        a.parameter.emplace_back(thema);
        teile << QStringLiteral("Thema = ?%1").arg(a.parameter.size());
    }
    // A tip without a note holds a single blank, as Tip_einfuegen writes it, so the comparison is
    // with ' ' and not with an empty text.
    if (nurZusatz)
        teile << QStringLiteral("ZMInfo <> ' '");
    if (gelesen == 0)
        teile << QStringLiteral("gelesen = 'N'");
    else if (gelesen == 1)
        teile << QStringLiteral("gelesen = 'J'");
    a.sql = QStringLiteral("SELECT Counter FROM Tips ");
    if (!teile.isEmpty())
        a.sql += QStringLiteral("WHERE ") + teile.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    a.sql += QStringLiteral("ORDER BY Counter;");
    return a;
}

void Tip_einfuegen(db::Database& d, qint64 nr, const QString& thema)
{
    db::Transaction t(d);
    // From the last tip backwards, so no number is taken twice on the way.
    auto ds =
        d.openDynaset(QStringLiteral("SELECT Counter FROM Tips WHERE Counter >= ?1 ORDER BY Counter DESC"), {db::Value(nr)});
    // The numbers are collected first and the dynaset is released before the updates, so the
    // renumbering does not change rows that are still being read. With tips 1 to 3 and nr 2, tip 3
    // becomes 4, then 2 becomes 3, and number 2 is free.
    std::vector<qint64> nummern;
    for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
        nummern.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ds.reset();
    for (qint64 n : nummern)
        d.execute(QStringLiteral("UPDATE Tips SET Counter = ?1 WHERE Counter = ?2"), {db::Value(n + 1), db::Value(n)});
    d.execute(QStringLiteral("INSERT INTO Tips (Counter, Thema, gelesen, ZMInfo, Text) VALUES (?1, ?2, 'N', ' ', ' ')"),
              {db::Value(nr), db::Value(thema.trimmed().isEmpty() ? QStringLiteral("ZZZ") : thema)});
    t.commit();
}

void Tip_ans_Ende(db::Database& d, qint64 nr)
{
    db::Transaction t(d);
    // The tip is parked at 0 to free its number. With tips 1 to 4 and nr 2, tip 3 becomes 2, 4
    // becomes 3, and the parked tip gets 3 + 1 = 4.
    d.execute(QStringLiteral("UPDATE Tips SET Counter = 0 WHERE Counter = ?1"), {db::Value(nr)});
    auto ds = d.openDynaset(QStringLiteral("SELECT Counter FROM Tips WHERE Counter > ?1 ORDER BY Counter"), {db::Value(nr)});
    std::vector<qint64> nummern;
    for (; ds->recordCount() > 0 && !ds->eof(); ds->moveNext())
        nummern.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ds.reset();
    for (qint64 n : nummern)
        d.execute(QStringLiteral("UPDATE Tips SET Counter = ?1 WHERE Counter = ?2"), {db::Value(n - 1), db::Value(n)});
    const qint64 letzte = d.scalar(QStringLiteral("SELECT MAX(Counter) FROM Tips")).toInt();
    d.execute(QStringLiteral("UPDATE Tips SET Counter = ?1 WHERE Counter = 0"), {db::Value(letzte + 1)});
    t.commit();
}

void Tips_nummerieren(db::Database& d, const std::vector<qint64>& reihenfolge)
{
    // For the order 7, 3 the tips first become -1 and -2, then 1 and 2. A tip left out of the list
    // keeps its number, so the list has to cover the whole table.
    db::Transaction t(d);
    // Through negative numbers, so that no two tips share a number on the way.
    for (size_t i = 0; i < reihenfolge.size(); ++i)
        d.execute(QStringLiteral("UPDATE Tips SET Counter = ?1 WHERE Counter = ?2"),
                  {db::Value(-qint64(i) - 1), db::Value(reihenfolge[i])});
    d.execute(QStringLiteral("UPDATE Tips SET Counter = -Counter WHERE Counter < 0"));
    t.commit();
}

std::optional<Tip> Tip_lesen(db::Database& d, qint64 nr)
{
    db::Statement q(d, "SELECT Thema, Text, ZMInfo, Bild FROM Tips WHERE Counter = ?1");
    q.bind(1, nr);
    if (!q.step())
        return std::nullopt;
    return Tip{q.text(0), q.text(1), q.text(2), q.bytes(3)};
}

void Tip_gelesen(db::Database& d, qint64 nr)
{
    d.execute(QStringLiteral("UPDATE Tips SET gelesen = 'J' WHERE Counter = ?1"), {db::Value(nr)});
}

QString Tip_schreiben(db::Database& d, qint64 alt, qint64 nr, const QString& text, const QString& thema, const QString& zusatz)
{
    // The old topic is read before the update overwrites it.
    const QString vorher = d.scalar(QStringLiteral("SELECT Thema FROM Tips WHERE Counter = ?1"), {db::Value(alt)}).text();
    d.execute(QStringLiteral("UPDATE Tips SET Text = ?1, Counter = ?2, Thema = ?3, ZMInfo = ?4 WHERE Counter = ?5"),
              {db::Value(text), db::Value(nr), db::Value(thema), db::Value(zusatz), db::Value(alt)});
    return vorher;
}

void Tip_loeschen(db::Database& d, qint64 nr)
{
    d.execute(QStringLiteral("DELETE FROM Tips WHERE Counter = ?1"), {db::Value(nr)});
}

void Tip_bild_setzen(db::Database& d, qint64 nr, const QByteArray& bild)
{
    d.execute(QStringLiteral("UPDATE Tips SET Bild = ?1 WHERE Counter = ?2"), {db::Value(bild), db::Value(nr)});
}

qint64 Tips_hoechste(db::Database& d)
{
    return d.scalar(QStringLiteral("SELECT MAX(Counter) FROM Tips")).toInt();
}

}  // namespace ZIVIR1

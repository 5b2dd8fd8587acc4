/*
 * Runs the layer's changing statements and pairs each with its announcement, so that a write and
 * the news of it cannot drift apart. The statement runs first and the announcement is queued after
 * it, which means that a statement that throws queues nothing. The variants differ in whether they
 * announce regardless of the outcome, only after a changed row, or not at all; Schreibanweisung
 * offers the same choice for a prepared statement. No transaction is opened here, so several
 * writes that belong together need one from the caller.
 */
#include "schreiber.h"

#include "intern.h"

namespace Saetze {

Satzart satzart_der(const QString& tabelle)
{
    const std::optional<Satzart> art = satzart(tabelle);
    if (!art)
        throw db::Error{db::ErrGeneral, QStringLiteral("%1 ist keine Satztabelle").arg(tabelle)};
    return *art;
}

int schreiben(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, const QString& sql,
              const std::vector<db::Value>& werte)
{
    const int n = kd.execute(sql, werte);
    melden(kd, art, satz, aenderung);
    return n;
}

// The same value list goes to each statement, so ?1 must mean the same in all of them. The counts
// are summed: 2 rows and then 3 rows return 5.
int schreiben(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, std::initializer_list<const char*> sql,
              const std::vector<db::Value>& werte)
{
    int n = 0;
    for (const char* s : sql)
        n += kd.execute(QString::fromLatin1(s), werte);
    melden(kd, art, satz, aenderung);
    return n;
}

// The statement runs once, however many records are named. With an empty list it still runs, but
// nothing is announced.
int schreiben(db::Database& kd, Satzart art, const std::vector<qint64>& saetze, Satzaenderung aenderung, const QString& sql,
              const std::vector<db::Value>& werte)
{
    const int n = kd.execute(sql, werte);
    for (const qint64 satz : saetze)
        melden(kd, art, satz, aenderung);
    return n;
}

int schreiben_wenn_geaendert(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung, const QString& sql,
                             const std::vector<db::Value>& werte)
{
    const int n = kd.execute(sql, werte);
    if (n > 0)
        melden(kd, art, satz, aenderung);
    return n;
}

int schreiben_wenn_geaendert(db::Database& kd, Satzart art, qint64 satz, Satzaenderung aenderung,
                             std::initializer_list<const char*> sql, const std::vector<db::Value>& werte)
{
    int n = 0;
    for (const char* s : sql)
        n += kd.execute(QString::fromLatin1(s), werte);
    // The sum decides, so 0 rows from the first statement and 1 from the second still announce the
    // record.
    if (n > 0)
        melden(kd, art, satz, aenderung);
    return n;
}

int schreiben_wenn_geaendert(db::Database& kd, Satzart art, const std::vector<qint64>& saetze, Satzaenderung aenderung,
                             const QString& sql, const std::vector<db::Value>& werte)
{
    const int n = kd.execute(sql, werte);
    // The count covers the statement as a whole: one changed row announces all the records listed,
    // even those whose own rows stayed the same.
    if (n > 0)
        for (const qint64 satz : saetze)
            melden(kd, art, satz, aenderung);
    return n;
}

int besitzer_schreiben(db::Database& kd, qint64 nummer, const QString& art, const QString& sql,
                       const std::vector<db::Value>& werte, bool nur_wenn_geaendert)
{
    // Number 0 is tested first, so the letter of a record not yet stored is not even looked up.
    const std::optional<Satzart> a = nummer == 0 ? std::nullopt : art_von(art);
    if (!a)
        return still_schreiben(kd, Still::Vormerkung, sql, werte);
    if (nur_wenn_geaendert)
        return schreiben_wenn_geaendert(kd, *a, nummer, Satzaenderung::Gespeichert, sql, werte);
    return schreiben(kd, *a, nummer, Satzaenderung::Gespeichert, sql, werte);
}

int schreiben_alle(db::Database& kd, Satzart art, const QString& sql, const std::vector<db::Value>& werte)
{
    return schreiben(kd, art, 0, Satzaenderung::Gespeichert, sql, werte);
}

int still_schreiben(db::Database& kd, Still, const QString& sql, const std::vector<db::Value>& werte)
{
    return kd.execute(sql, werte);
}

Schreibanweisung::Schreibanweisung(db::Database& kd, Satzart art, Satzaenderung aenderung, const QString& sql)
    : m_kd(kd), m_anweisung(kd, sql), m_art(art), m_aenderung(aenderung)
{}

Schreibanweisung::Schreibanweisung(db::Database& kd, Satzart art, const QString& sql) : m_kd(kd), m_anweisung(kd, sql), m_art(art)
{}

// m_art and m_aenderung keep their defaults here; they are read only when m_meldet is set.
Schreibanweisung::Schreibanweisung(db::Database& kd, Still, const QString& sql) : m_kd(kd), m_anweisung(kd, sql), m_meldet(false)
{}

int Schreibanweisung::ausfuehren(qint64 satz)
{
    const int n = m_anweisung.execute();
    if (m_meldet)
        melden(m_kd, m_art, satz, m_aenderung);
    return n;
}

int Schreibanweisung::ausfuehren()
{
    return ausfuehren(0);
}

}  // namespace Saetze

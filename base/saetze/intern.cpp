/*
 * Holds the query shapes the record layer repeats: run a statement for one number or a list of
 * values, then collect its rows as entries, numbers or a single optional column. The single-column
 * readers build on spalte and differ only in how they treat Null. The deleting and repairing
 * helpers assemble their SQL and pass it to the writer functions, and art_von turns the kind
 * letters of typed links into the Satzart that announcements need.
 */
#include "intern.h"

#include <QHash>
#include <QStringList>

namespace Saetze {

// The value is appended before the size is read, which makes the placeholder 1-based: with two
// values already present, v becomes the third and the result is "?3". Values must not be removed
// or reordered afterwards, or the placeholders handed out earlier point to the wrong ones.
QString binden(std::vector<db::Value>& werte, const db::Value& v)
{
    werte.push_back(v);
    return QStringLiteral("?%1").arg(werte.size());
}

std::vector<Eintrag> zugeordnet(db::Database& kd, const char* sql, qint64 quelle, const QString& art)
{
    db::Statement q(kd, sql);
    q.bind(1, quelle).bind(2, art);
    std::vector<Eintrag> r;
    while (q.step())
        r.push_back({q.integer(0), q.text(1)});
    return r;
}

std::vector<Eintrag> eintraege(db::Database& kd, const char* sql, const QString& muster)
{
    db::Statement q(kd, sql);
    q.bind(1, muster);
    std::vector<Eintrag> l;
    while (q.step())
        l.push_back({q.integer(0), q.text(1)});
    return l;
}

// Keeps two cases apart for its callers: nullopt means no row, a Null value means a row whose
// column is unset.
std::optional<db::Value> spalte(db::Database& kd, const char* sql, qint64 nummer)
{
    db::Statement q(kd, sql);
    q.bind(1, nummer);
    if (!q.step())
        return std::nullopt;
    return q.value(0);
}

std::optional<QString> text_von(db::Database& kd, const char* sql, qint64 nummer)
{
    // Numbers below 1 are answered without running a query.
    if (nummer <= 0)
        return std::nullopt;
    const std::optional<db::Value> v = spalte(kd, sql, nummer);
    if (!v || v->isNull())
        return std::nullopt;
    return v->text();
}

std::optional<QString> text_der_zeile(db::Database& kd, const char* sql, qint64 nummer)
{
    // Unlike text_von, this lets a Null column through as a present result, so nullopt here means
    // a missing row and nothing else.
    const std::optional<db::Value> v = spalte(kd, sql, nummer);
    if (!v)
        return std::nullopt;
    return v->text();
}

std::optional<qint64> zahl_der_zeile(db::Database& kd, const char* sql, qint64 nummer)
{
    const std::optional<db::Value> v = spalte(kd, sql, nummer);
    if (!v)
        return std::nullopt;
    return v->toInt();
}

std::vector<qint64> nummern(db::Database& kd, const char* sql)
{
    std::vector<qint64> v;
    db::Statement s(kd, sql);
    while (s.step())
        v.push_back(s.integer(0));
    return v;
}

std::vector<qint64> nummern(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte)
{
    std::vector<qint64> r;
    db::Statement q(kd, sql);
    // Placeholders count from 1 and the vector from 0, so werte[0] goes to ?1.
    for (size_t i = 0; i < werte.size(); ++i)
        q.bind(int(i + 1), werte[i]);
    while (q.step())
        r.push_back(q.integer(0));
    return r;
}

// art must be a letter that art_von knows, because its result is dereferenced directly. Both
// deletes share the same two values: for record 7 of kind "B" the first removes links with 7/B as
// source, the second those with 7/B as target.
void quellen_loeschen(db::Database& kd, qint64 n, const char* art)
{
    const QString buchstabe = QString::fromLatin1(art);
    const std::vector<db::Value> werte{db::Value(n), db::Value(buchstabe)};
    schreiben_wenn_geaendert(kd, *art_von(buchstabe), n, Satzaenderung::Geloescht,
                             {"DELETE FROM Quellen_DS WHERE Quelle = ?1 AND Art_Quelle = ?2",
                              "DELETE FROM Quellen_DS WHERE Ziel = ?1 AND Art_Ziel = ?2"},
                             werte);
}

// For columns a and b this builds "SET a = COALESCE(a, ?2), b = COALESCE(b, ?3)" with the
// condition "a IS NULL OR b IS NULL"; ?1 is the row number. COALESCE protects columns that are
// already set, and the condition leaves a row without gaps untouched. vorgaben needs at least one
// entry, since an empty list would leave SET and the brackets empty. Table and column names go
// into the SQL as text, so they must be identifiers from the code.
void luecken_fuellen(db::Database& kd, const char* tabelle, qint64 n, std::initializer_list<Vorgabe> vorgaben)
{
    QString setzen, leer;
    std::vector<db::Value> werte{db::Value(n)};
    for (const Vorgabe& v : vorgaben) {
        werte.push_back(v.wert);
        const QString s = QString::fromLatin1(v.spalte);
        // werte already holds n, so the first default has size 2 and gets ?2.
        setzen += QStringLiteral("%1%2 = COALESCE(%2, ?%3)")
                      .arg(setzen.isEmpty() ? QString() : QStringLiteral(", "), s)
                      .arg(werte.size());
        leer += QStringLiteral("%1%2 IS NULL").arg(leer.isEmpty() ? QString() : QStringLiteral(" OR "), s);
    }
    still_schreiben(
        kd, Still::Ausbesserung,
        QStringLiteral("UPDATE %1 SET %2 WHERE Counter = ?1 AND (%3)").arg(QString::fromLatin1(tabelle), setzen, leer), werte);
}

void satz_loeschen(db::Database& kd, Satzart art, qint64 n)
{
    schreiben_wenn_geaendert(kd, art, n, Satzaenderung::Geloescht,
                             QStringLiteral("DELETE FROM %1 WHERE Counter = ?1").arg(tabelle(art)), {db::Value(n)});
}

// An OR of the column matching each pattern, the patterns bound in order.
bool passt(db::Database& kd, const char* tabelle, const char* spalte, const std::vector<QString>& muster)
{
    // Without patterns the WHERE clause would be left empty, which is not valid SQL; no pattern
    // also means no match.
    if (muster.empty())
        return false;
    QStringList oder;
    std::vector<db::Value> werte;
    for (const QString& m : muster) {
        werte.emplace_back(m);
        oder << QStringLiteral("%1 LIKE ?%2").arg(QLatin1String(spalte)).arg(werte.size());
    }
    // A matching row yields its Counter and no row yields Null, so a value that is not Null means
    // a match.
    return !kd.scalar(QStringLiteral("SELECT Counter FROM %1 WHERE %2")
                          .arg(QLatin1String(tabelle), oder.join(QStringLiteral(" OR "))),
                      werte)
                .isNull();
}

// The record kind of a kind letter of the typed links.
std::optional<Satzart> art_von(const QString& buchstabe)
{
    // Letters are compared with their case after trimming: " D " gives Person, while "d" gives
    // nullopt. The table is built once, on the first call.
    static const QHash<QString, Satzart> arten{
        {QStringLiteral("U"), Satzart::Dokument}, {QStringLiteral("B"), Satzart::Bild},
        {QStringLiteral("E"), Satzart::Ereignis}, {QStringLiteral("D"), Satzart::Person},
        {QStringLiteral("F"), Satzart::Familie},  {QStringLiteral("R"), Satzart::Notiz},
        {QStringLiteral("O"), Satzart::Ort},      {QStringLiteral("A"), Satzart::Adresse},
        {QStringLiteral("N"), Satzart::Name},     {QStringLiteral("S"), Satzart::Stichwort}};
    const auto it = arten.constFind(buchstabe.trimmed());
    return it == arten.constEnd() ? std::nullopt : std::optional<Satzart>(*it);
}

void besitzer_melden(db::Database& kd, qint64 nummer, const QString& art)
{
    if (nummer == 0)
        return;
    if (const std::optional<Satzart> a = art_von(art))
        melden(kd, *a, nummer, Satzaenderung::Gespeichert);
}

std::vector<Eintrag> eintrag_liste(db::Database& kd, const QString& sql, const std::vector<db::Value>& werte,
                                   const std::function<bool(const db::Statement&)>& nehmen)
{
    std::vector<Eintrag> v;
    db::Statement st(kd, sql);
    for (int i = 0; i < int(werte.size()); ++i)
        st.bind(i + 1, werte[size_t(i)]);
    // nehmen sees the statement standing on the current row, so it can test columns beyond the two
    // that go into the entry; it must not step the statement itself. An empty function takes every
    // row.
    while (st.step())
        if (!nehmen || nehmen(st))
            v.push_back({st.integer(0), st.text(1)});
    return v;
}

}  // namespace Saetze

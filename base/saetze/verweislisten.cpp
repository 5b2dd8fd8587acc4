/*
 * Fetches the texts that link lists show and finds which records point at a given one. A fixed
 * table maps a kind letter to a database table and its display column; index_von finds the entry,
 * and abfrage and verweise build their SQL from it. listentext prepares a statement for a single
 * lookup, while Listentextleser keeps one per entry for repeated use. Keywords and addresses take
 * another path, a fixed join through their link table run by zuordnungen.
 */
#include "verweislisten.h"

#include <QRegularExpression>

namespace Saetze::Verweislisten {

const std::vector<Listenspalte>& listenspalten()
{
    static const std::vector<Listenspalte> arten{
        {u'U', "Dokument", "Listentext"},
        {u'B', "Bilder", "Listentext"},
        {u'E', "Ereignis", "Listentext"},
        {u'D', "Daten", "listname"},
        {u'F', "Familie", "Name"},
        {u'R', "Referenz", "Name"},
        {u'O', "Ort", "Name"},
        {u'N', "Namen", "Namen"},
        {u'S', "Stichwort", "Stichwort"},
        {u'A', "Adressen", "Listenname"},
    };
    return arten;
}

namespace {

// The position found here also picks the slot in abfragen_, so both must follow the order of
// listenspalten(). An unknown letter gives -1, which callers must test before casting to size_t.
int index_von(QChar art)
{
    const std::vector<Listenspalte>& l = listenspalten();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].buchstabe == art)
            return int(i);
    return -1;
}

QString abfrage(const Listenspalte& a)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1 ORDER BY rowid LIMIT 1")
        .arg(QLatin1String(a.spalte), QLatin1String(a.tabelle));
}

// The text is taken out before the reset, which frees a kept statement for the next number.
std::optional<QString> text_aus(db::Statement& q, qint64 n)
{
    q.bind(1, n);
    if (!q.step())
        return std::nullopt;
    QString t = q.text(0);
    q.reset();
    return t;
}

}  // namespace

std::optional<QString> listentext(db::Database& kd, QChar art, qint64 n)
{
    const int i = index_von(art);
    if (i < 0)
        return std::nullopt;
    db::Statement q(kd, abfrage(listenspalten()[size_t(i)]));
    return text_aus(q, n);
}

// One empty slot per kind; nothing is prepared yet. The reader holds only a reference, so the
// database must outlive it.
Listentextleser::Listentextleser(db::Database& kd) : kd_(kd), abfragen_(listenspalten().size()) {}

Listentextleser::~Listentextleser() = default;

std::optional<QString> Listentextleser::operator()(QChar art, qint64 n)
{
    const int i = index_von(art);
    if (i < 0)
        return std::nullopt;
    std::optional<db::Statement>& q = abfragen_[size_t(i)];
    if (!q)
        q.emplace(kd_, abfrage(listenspalten()[size_t(i)]));
    return text_aus(*q, n);
}

std::vector<Verweis> verweise(db::Database& kd, const QString& spalte, qint64 nummer)
{
    // A bound parameter cannot stand for a column, so the name goes into the SQL text itself and
    // is checked before that.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(spalte).hasMatch())
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("Unknown column: ") + spalte};
    struct Quelle {
        QChar art;
        const char* selbst;  // the column that names the record itself
    };
    // The order here is the order of the result. Each letter must also occur in listenspalten(),
    // because the index below is used without a test for -1.
    static const Quelle quellen[] = {{u'D', nullptr}, {u'U', nullptr}, {u'E', nullptr},
                                     {u'F', nullptr}, {u'O', "Ort"},   {u'B', "Bild"}};
    std::vector<Verweis> r;
    for (const Quelle& q : quellen) {
        if (q.selbst && db::textEquals(spalte, QString::fromLatin1(q.selbst)))
            continue;
        const Listenspalte& a = listenspalten()[size_t(index_von(q.art))];
        const QString tabelle = QString::fromLatin1(a.tabelle);
        // Not every table has every link column, and a SELECT naming a missing one could not be
        // prepared.
        if (!kd.field(tabelle, spalte))
            continue;
        db::Statement st(kd, QStringLiteral("SELECT Counter, %1 FROM %2 WHERE %3 = ?1 ORDER BY rowid")
                                 .arg(QLatin1String(a.spalte), tabelle, spalte));
        st.bind(1, nummer);
        while (st.step())
            r.push_back({q.art, st.integer(0), st.text(1)});
    }
    return r;
}

namespace {

// Both statements passed in must select the number first and the text second, and take the source
// number as ?1 and the kind letter as ?2.
std::vector<Zuordnung> zuordnungen(db::Database& kd, const char* sql, qint64 quelle, const QString& art)
{
    db::Statement q(kd, sql);
    q.bind(1, quelle).bind(2, art);
    std::vector<Zuordnung> r;
    while (q.step())
        r.push_back({q.integer(0), q.text(1)});
    return r;
}

}  // namespace

std::vector<Zuordnung> stichwoerter(db::Database& kd, qint64 quelle, const QString& art)
{
    return zuordnungen(kd,
                       "SELECT l.Ziel, s.Stichwort FROM Stichwort_DS AS l JOIN Stichwort AS s ON s.Counter = l.Ziel "
                       "WHERE l.Quelle = ?1 AND l.Ursprung = ?2 ORDER BY l.rowid",
                       quelle, art);
}

std::vector<Zuordnung> adressen(db::Database& kd, qint64 quelle, const QString& art)
{
    return zuordnungen(kd,
                       "SELECT l.Ziel, a.Listenname FROM Adressen_DS AS l JOIN Adressen AS a ON a.Counter = l.Ziel "
                       "WHERE l.Quelle = ?1 AND l.Ursprung = ?2 ORDER BY l.rowid",
                       quelle, art);
}

std::vector<Verweis> verweise(db::Database& kd, Satzart ziel, qint64 nummer)
{
    switch (ziel) {
    case Satzart::Ort: return verweise(kd, QStringLiteral("Ort"), nummer);
    case Satzart::Notiz: return verweise(kd, QStringLiteral("Referenz"), nummer);
    case Satzart::Bild: return verweise(kd, QStringLiteral("Bild"), nummer);
    default: return {};
    }
}

}  // namespace Saetze::Verweislisten

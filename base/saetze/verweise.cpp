/*
 * Looks up how records name one another, by building SQL from fixed tables that map a kind letter
 * to its table and text column. One half reads a record's own line, joined to the one record it
 * names. The other half goes backwards and scans the tables whose link column holds a given
 * number. Values are bound as parameters, while table and column names are put into the SQL text.
 * The single-record readers come as a one-off call and in a form that reuses a prepared statement
 * by binding, stepping and resetting it for each number.
 */
#include "verweise.h"

#include "leser.h"

#include <QRegularExpression>

namespace Saetze::Verweise {

// Each query yields the same three columns, so zeile() can read any kind by position; addresses
// name no other record and fill the last two with NULL. The test for a link above 0 stands in the
// ON clause, not in WHERE: a record with link 0, Null or a number that no longer exists still
// returns its row, just with Null in columns 1 and 2.
const char* abfrage(const QString& art)
{
    // The record's list text, then the number and name of the record it names (or Null).
    struct Art {
        const char* buchstabe;
        const char* sql;
    };
    static const Art arten[] = {
        {"U", "SELECT s.Listentext, r.Counter, r.Name FROM Dokument s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"B", "SELECT s.Listentext, r.Counter, r.Name FROM Bilder s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"E", "SELECT s.Listentext, r.Counter, r.Name FROM Ereignis s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"D", "SELECT s.listname, r.Counter, r.Name FROM Daten s LEFT JOIN Referenz r "
              "ON s.referenz > 0 AND r.Counter = s.referenz WHERE s.Counter = ?1"},
        {"F", "SELECT s.Name, r.Counter, r.Name FROM Familie s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"O", "SELECT s.Name, r.Counter, r.Name FROM Ort s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"N", "SELECT s.Namen, r.Counter, r.Name FROM Namen s LEFT JOIN Referenz r "
              "ON s.Referenz > 0 AND r.Counter = s.Referenz WHERE s.Counter = ?1"},
        {"R", "SELECT s.Name, o.Counter, o.Name FROM Referenz s LEFT JOIN Referenz o "
              "ON s.Oberreferenz > 0 AND o.Counter = s.Oberreferenz WHERE s.Counter = ?1"},
        {"S", "SELECT s.Stichwort, o.Counter, o.Stichwort FROM Stichwort s LEFT JOIN Stichwort o "
              "ON s.Oberstichwort > 0 AND o.Counter = s.Oberstichwort WHERE s.Counter = ?1"},
        {"A", "SELECT Listenname, NULL, NULL FROM Adressen WHERE Counter = ?1"},
    };
    for (const Art& a : arten)
        if (art == QLatin1String(a.buchstabe))
            return a.sql;
    return nullptr;
}

// The letter must be the one the statement was made for with abfrage(), since it alone decides
// whether the joined name goes to ober or to ablage.
std::optional<Zeile> zeile(db::Statement& st, const QString& art, qint64 nummer)
{
    st.bind(1, nummer);
    if (!st.step())
        return std::nullopt;
    Zeile z;
    z.eintrag = st.text(0);
    // Tests the joined number rather than the name, so a linked record that exists but has no name
    // still sets the field, while a missing one leaves it nullopt.
    if (!st.isNull(1))
        (art == u"R" || art == u"S" ? z.ober : z.ablage) = st.text(2);
    // Makes the statement ready for the next number, once both texts are in z.
    st.reset();
    return z;
}

std::optional<Zeile> zeile(db::Database& kd, const QString& art, qint64 nummer)
{
    const char* sql = abfrage(art);
    if (!sql)
        return std::nullopt;
    db::Statement st(kd, QString::fromLatin1(sql));
    return zeile(st, art, nummer);
}

// Runs one query per table and collects the rows by kind. For a place at most five kinds come back
// (D, U, E, F, B), for a note up to six. A kind whose query finds no rows still appears with an
// empty list; one whose query throws is left out.
std::vector<Verwendungen> verwendungen(db::Database& kd, Verwendet was, qint64 nummer, Leser* leser)
{
    struct Art {
        const char* tabelle;
        const char* namensspalte;
        const char* buchstabe;
    };
    static const Art arten[] = {
        {"Daten", "Listname", "D"}, {"Dokument", "Listentext", "U"}, {"Ereignis", "Listentext", "E"}, {"Familie", "Name", "F"},
        {"Ort", "Name", "O"},       {"Bilder", "Listentext", "B"}};
    // Any value other than Ort and Bild falls through to the note column, so a new value in
    // Verwendet needs its own branch here.
    const QString spalte = was == Verwendet::Ort    ? QStringLiteral("Ort")
                           : was == Verwendet::Bild ? QStringLiteral("Bild")
                                                    : QStringLiteral("Referenz");
    std::vector<Verwendungen> r;
    for (const Art& a : arten) {
        const QString tabelle = QString::fromLatin1(a.tabelle);
        if ((was == Verwendet::Ort && tabelle == u"Ort") || (was == Verwendet::Bild && tabelle == u"Bilder"))
            continue;
        Verwendungen v{QString::fromLatin1(a.buchstabe), {}};
        try {
            const QString namensspalte = QString::fromLatin1(a.namensspalte);
            v.zeilen = leser ? leser->verwendungen(tabelle, namensspalte, spalte, nummer)
                             : Satz::verwendungen(kd, tabelle, namensspalte, spalte, nummer);
        } catch (const db::Error&) {
            continue;  // a table without that column
        }
        r.push_back(std::move(v));
    }
    return r;
}

}  // namespace Saetze::Verweise

namespace Saetze::Verweise {

// The position in this list is also the slot number in Listentextleser, which takes its number of
// slots from the list's size. The list is built once and stays unchanged, so references to it
// remain valid.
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

// Gives the position of the letter in listenspalten(), or -1. The comparison is exact: 'E' gives
// 2, 'e' gives -1. Callers must rule out -1 before casting to size_t.
int index_von(QChar art)
{
    const std::vector<Listenspalte>& l = listenspalten();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].buchstabe == art)
            return int(i);
    return -1;
}

// Table and column come from the fixed list, so only the number is left to bind. The order and
// limit settle on the row with the lowest rowid should several share a Counter.
QString listenabfrage(const Listenspalte& a)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1 ORDER BY rowid LIMIT 1")
        .arg(QLatin1String(a.spalte), QLatin1String(a.tabelle));
}

// A missing record gives nullopt, a record with an unset text gives an empty string, so callers
// can tell the two apart.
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
    db::Statement q(kd, listenabfrage(listenspalten()[size_t(i)]));
    return text_aus(q, n);
}

// Creates one empty slot per kind without preparing any statement. The database is held by
// reference and must outlive the reader.
Listentextleser::Listentextleser(db::Database& kd) : kd_(kd), abfragen_(listenspalten().size()) {}

Listentextleser::~Listentextleser() = default;

std::optional<QString> Listentextleser::operator()(QChar art, qint64 n)
{
    const int i = index_von(art);
    if (i < 0)
        return std::nullopt;
    // A reference to the slot itself, so the statement prepared below stays in the vector and the
    // next call for this kind finds it there. The letter 'O', for example, uses slot 6 each time.
    std::optional<db::Statement>& q = abfragen_[size_t(i)];
    if (!q)
        q.emplace(kd_, listenabfrage(listenspalten()[size_t(i)]));
    return text_aus(*q, n);
}

// Unlike verwendungen(), this takes the column name from the caller and returns one flat list, in
// the order of the quellen table and by rowid within each kind.
std::vector<Verweis> verweise(db::Database& kd, const QString& spalte, qint64 nummer)
{
    // A column name cannot be bound as a parameter and goes into the SQL as text, so it has to
    // pass as a plain identifier first; "1Ort" or "Ort x" throws before any table is read.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.match(spalte).hasMatch())
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("Unknown column: ") + spalte};
    struct Quelle {
        QChar art;
        const char* selbst;  // the column that names the record itself
    };
    static const Quelle quellen[] = {{u'D', nullptr}, {u'U', nullptr}, {u'E', nullptr},
                                     {u'F', nullptr}, {u'O', "Ort"},   {u'B', "Bild"}};
    std::vector<Verweis> r;
    for (const Quelle& q : quellen) {
        if (q.selbst && db::textEquals(spalte, QString::fromLatin1(q.selbst)))
            continue;
        // The index is used without a check for -1, which holds because all six letters in quellen
        // also occur in listenspalten(). A letter added to quellen must be in that list too.
        const Listenspalte& a = listenspalten()[size_t(index_von(q.art))];
        const QString tabelle = QString::fromLatin1(a.tabelle);
        // Asks for the column beforehand, so that a table lacking it is skipped instead of failing
        // when the statement is prepared.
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

// Translates the kind into the name of its link column. For a place this is "Ort", which makes the
// call above skip the place table and look through the other five; for a note none of the six is
// excluded in advance.
std::vector<Verweis> verweise(db::Database& kd, Satzart ziel, qint64 nummer)
{
    switch (ziel) {
    case Satzart::Ort: return verweise(kd, QStringLiteral("Ort"), nummer);
    case Satzart::Notiz: return verweise(kd, QStringLiteral("Referenz"), nummer);
    case Satzart::Bild: return verweise(kd, QStringLiteral("Bild"), nummer);
    default: return {};
    }
}

}  // namespace Saetze::Verweise

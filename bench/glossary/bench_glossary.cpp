// Times the glossary on a generated database of 10,000 terms and 20,000 links: searches by name,
// phonetic code and category, the renumbering and the HTML export with links.
//   kd_bench_glossary [FOLDER]   (default: a temporary folder; the files are removed at the end)
// Each beside its yardstick of the same run, printed as the ratio: a search beside the same rows
// read by one plain query in name order; the renumbering beside the number columns of the terms
// and their links rewritten by one plain statement a table (rolled back); the export beside every
// term's name, explanation and links read by plain queries and written into one HTML file.
#include "bibliothek/glossary/austausch.h"
#include "bibliothek/glossary/crypter.h"
#include "bibliothek/glossary/glossar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>
#include <vector>

using namespace Bibliothek;

namespace {

// Makes a term of two to four syllables with a capital first letter; about one in five gets a
// single further syllable as a second word. All choices are drawn from r in a fixed order, so an
// added or moved draw changes every later term. Names may repeat.
QString name(QRandomGenerator& r)
{
    // Some syllables hold umlauts or ß, hence fromUtf8 below. The bound 20 in both draws must
    // match the number of entries.
    static const char* const silben[] = {"ba", "ber", "dor", "fa",  "gen", "hu", "kel", "lin", "mü", "ner",
                                         "ol", "pra", "ruß", "sch", "ta",  "ul", "ver", "wei", "zu", "äb"};
    QString n;
    const int k = 2 + int(r.bounded(3));
    for (int i = 0; i < k; ++i)
        n += QString::fromUtf8(silben[r.bounded(20)]);
    n[0] = n[0].toUpper();
    if (r.bounded(5) == 0)
        n += u' ' + QString::fromUtf8(silben[r.bounded(20)]);
    return n;
}

// Only reads the clock and leaves it running, so the caller restarts it before each step it wants
// timed alone.
double ms(QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// A plain query's rows stepped, their name read; returns the milliseconds.
double plain_suche(db::Database& d, const char* bedingung, const std::vector<db::Value>& werte, size_t& zeilen)
{
    QElapsedTimer t;
    t.start();
    // The condition becomes part of the SQL text, while changing values come in through werte as
    // ?1 and onward. The clock already runs, so preparing the statement counts too.
    db::Statement q(
        d, QStringLiteral("SELECT Counter, namen FROM Begriff WHERE %1 ORDER BY namen, Counter").arg(QLatin1String(bedingung)));
    for (int i = 0; i < int(werte.size()); ++i)
        q.bind(i + 1, werte[size_t(i)]);
    std::vector<QString> namen;
    while (q.step())
        namen.push_back(q.text(1));
    zeilen = namen.size();
    return ms(t);
}

// The renumbering's yardstick: the number columns rewritten by one statement a table, rolled back.
double plain_umnummerieren(db::Database& d)
{
    QElapsedTimer t;
    t.start();
    // Negating turns 7 into -7: while all numbers are positive, no row takes one that another row
    // still holds, whatever order the rows are rewritten in.
    db::Transaction tx(d);
    for (const char* sql :
         {"UPDATE Begriff SET Counter = -Counter", "UPDATE Begriff_DS SET Begriff1 = -Begriff1, Begriff2 = -Begriff2",
          "UPDATE Quellen_DS SET Begriff = -Begriff"})
        db::Statement(d, sql).execute();
    // Taken while tx is still open, so the time of the rollback stays out of the figure.
    const double r = ms(t);
    return r;  // the transaction is rolled back here
}

// The export's yardstick: names, explanations and links read plainly, one HTML file written.
double plain_export(db::Database& d, const QString& datei)
{
    QElapsedTimer t;
    t.start();
    // Links are grouped by their first term in one pass, which spares a query for each term in the
    // loop below.
    QHash<qint64, std::vector<qint64>> links;
    {
        db::Statement q(d, "SELECT Begriff1, Begriff2 FROM Begriff_DS");
        while (q.step())
            links[q.integer(0)].push_back(q.integer(1));
    }
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return 0;
    db::Statement q(d, "SELECT Counter, namen, erlaeuterung FROM Begriff ORDER BY namen COLLATE KDTEXT, Counter");
    while (q.step()) {
        // The two texts go into one arg call, which fills %2 and %3 in a single pass; a name that
        // itself contains %3 is therefore left as it is.
        QString z = QStringLiteral("<p><a name=\"%1\">%2</a>: %3")
                        .arg(q.integer(0))
                        .arg(q.text(1).toHtmlEscaped(), Crypter::entschluesseln(q.bytes(2)).toHtmlEscaped());
        // value gives an empty list for a term without links and adds no entry to the hash. One
        // arg fills both places of %1, so link 42 becomes href="#42" with the text 42.
        for (qint64 l : links.value(q.integer(0)))
            z += QStringLiteral(" <a href=\"#%1\">%1</a>").arg(l);
        f.write(z.toUtf8() + "</p>\n");
    }
    // Closing flushes what is still buffered, so the clock is read only after that.
    f.close();
    return ms(t);
}

}  // namespace

// Writes the templates, fills a new database, then measures the searches, the renumbering and the
// export in turn on that same database, each followed at once by its yardstick. The ratios are
// only printed; they do not affect the exit code.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(ordner + QStringLiteral("/html-templates"));
    QDir().mkpath(ordner + QStringLiteral("/Ausdrucke"));
    // Only eintrag.html gets the fields of a term; the other three hold just an HTML comment with
    // their placeholders.
    for (const char* f : {"titel.html", "kapitel.html", "eintrag.html", "ende.html"}) {
        QFile v(ordner + QStringLiteral("/html-templates/") + QString::fromLatin1(f));
        v.open(QIODevice::WriteOnly);
        v.write(qstrcmp(f, "eintrag.html") == 0 ? "<p>#Namen#: #Eintrag# #siehetitel# #siehe# #weiteretitel# #weitere# "
                                                  "#Quellentitel# #Quellen#</p>"
                                                : "<!-- #Titel# #Tags# #Anker# -->");
    }
    const QString datei = ordner + QStringLiteral("/bench-glossary.mdb");
    // With a folder given, the database of an earlier run may still be there, and its rows would
    // mix with the new ones.
    QFile::remove(datei);
    auto d = db::Database::open(datei, {false, false, true});
    schema_anlegen(*d);

    QRandomGenerator r(4711);
    const int N = 10000, L = 20000;
    QElapsedTimer t;
    t.start();
    {
        // One transaction spans all inserts, so they are committed once instead of row by row. The
        // block also ends the statements before anything is measured.
        db::Transaction tx(*d);
        db::Statement st(*d, "INSERT INTO Begriff (Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff, "
                             "nochbearbeiten) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (int i = 1; i <= N; ++i) {
            const QString n = name(r);
            const QString erl = rtf_aus_text(QStringLiteral("Erläuterung von %1, einem alten Begriff.").arg(n));
            st.bind(1, qint64(i)).bind(2, n).bind(3, begriff_soundex(n)).bind(4, db::Value(Crypter::verschluesseln(erl)));
            // The category is stored as a space and one letter, such as " B", which the plain
            // condition '*B*' below finds. About a quarter of the rows get hauptbegriff set and
            // about a tenth nochbearbeiten.
            st.bind(5, QStringLiteral(" ") + QChar(Kategorien[r.bounded(Kategorienzahl)])).bind(6, r.bounded(4) == 0);
            st.bind(7, r.bounded(10) == 0).execute();
        }
        db::Statement l(*d, "INSERT INTO Begriff_DS (Begriff1, Begriff2) VALUES (?1, ?2)");
        // bounded(N) gives 0 to N - 1, so adding 1 hits the existing numbers 1 to N. Both ends are
        // drawn independently: a term can link to itself and a pair can come twice.
        for (int i = 0; i < L; ++i)
            l.bind(1, qint64(1 + r.bounded(N))).bind(2, qint64(1 + r.bounded(N))).execute();
        d->execute(QStringLiteral("INSERT INTO Quellen (Counter, Titel, Text) VALUES (1, 'Q', 'Quelle')"));
        db::Statement q(*d, "INSERT INTO Quellen_DS (Begriff, quelle) VALUES (?1, 1)");
        // Every seventh term gets the one source: 1, 8, 15 and so on to 9997, which makes 1429
        // links.
        for (int i = 1; i <= N; i += 7)
            q.bind(1, qint64(i)).execute();
        tx.commit();
    }
    std::printf("generated %d terms, %d links in %.0f ms\n", N, L, ms(t));

    const auto suche = [](const QString& text, bool soundex, bool todo, const QString& kategorie) {
        Suche s;
        s.text = text;
        s.soundex = soundex;
        s.nur_nochbearbeiten = todo;
        s.kategorie = kategorie;
        return s;
    };
    // Term 1 was inserted above, so the result can be dereferenced. Its name gives the phonetic
    // search something to find.
    const QString erster = begriff_lesen(*d, 1)->namen;
    const struct {
        const char* was;
        Suche s;
    } suchen_[] = {{"search name part", suche(QStringLiteral("ber"), false, false, {})},
                   {"search phonetic", suche(erster, true, false, {})},
                   {"search category + to-do", suche({}, false, true, QStringLiteral("B"))},
                   {"search all", suche({}, false, false, {})}};
    // Paired with suchen_ by index, so both lists must keep the same order and length. The two row
    // counts printed for each pair show whether the conditions still select alike.
    const struct {
        const char* bedingung;
        std::vector<db::Value> werte;
    } plain_[] = {{"namen LIKE '*ber*'", {}},
                  {"Soundex LIKE ?1", {db::Value(QStringLiteral("*") + begriff_soundex(erster) + u'*')}},
                  {"nochbearbeiten <> 0 AND Vorkommen LIKE '*B*'", {}},
                  {"1", {}}};
    for (size_t i = 0; i < std::size(suchen_); ++i) {
        t.restart();
        const size_t n = suchen(*d, suchen_[i].s).size();
        const double m = ms(t);
        size_t pn = 0;
        const double p = plain_suche(*d, plain_[i].bedingung, plain_[i].werte, pn);
        std::printf("%-26s %6zu rows %8.1f ms, plain %6.1f ms (%zu rows): ratio %.2f\n", suchen_[i].was, n, m, p, pn, m / p);
    }

    t.restart();
    umnummerieren(*d);
    const double u = ms(t);
    // Runs on the renumbered tables and is rolled back, so the export below sees the result of
    // umnummerieren unchanged.
    const double pu = plain_umnummerieren(*d);
    std::printf("%-26s %15.1f ms, plain %6.1f ms: ratio %.2f\n", "renumbering", u, pu, u / pu);

    // Read after the renumbering, so the rows carry the current numbers, and before the restart,
    // so reading them is not part of the export's time.
    const std::vector<Zeile> alle = alle_begriffe(*d);
    t.restart();
    const Ausgabe a = html_mit_links(*d, alle, {true, {}, {}}, QStringLiteral("Background.gif"),
                                     ordner + QStringLiteral("/html-templates"), ordner + QStringLiteral("/Ausdrucke"));
    const double x = ms(t);
    const double px = plain_export(*d, ordner + QStringLiteral("/plain.html"));
    std::printf("%-26s %15.1f ms, plain %6.1f ms: ratio %.2f%s\n", "HTML export with links", x, px, x / px,
                a.meldung ? " template missing" : "");

    // Closed before the removal, since Windows does not delete a file that is still open. A folder
    // named on the command line keeps its database.
    d->close();
    if (argc <= 1)
        QFile::remove(datei);
    return 0;
}

// Times the glossary on a generated database of 10,000 terms and 20,000 links: searches by name,
// phonetic code and category, the renumbering and the HTML export with links.
//   kd_bench_glossary [FOLDER]   (default: a temporary folder; the files are removed at the end)
#include "bibliothek/glossary/austausch.h"
#include "bibliothek/glossary/crypter.h"
#include "bibliothek/glossary/glossar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace Bibliothek;

namespace {

QString name(QRandomGenerator& r)
{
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

double ms(QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(ordner + QStringLiteral("/html-templates"));
    QDir().mkpath(ordner + QStringLiteral("/Ausdrucke"));
    for (const char* f : {"titel.html", "kapitel.html", "eintrag.html", "ende.html"}) {
        QFile v(ordner + QStringLiteral("/html-templates/") + QString::fromLatin1(f));
        v.open(QIODevice::WriteOnly);
        v.write(qstrcmp(f, "eintrag.html") == 0 ? "<p>#Namen#: #Eintrag# #siehetitel# #siehe# #weiteretitel# #weitere# "
                                                  "#Quellentitel# #Quellen#</p>"
                                                : "<!-- #Titel# #Tags# #Anker# -->");
    }
    const QString datei = ordner + QStringLiteral("/bench-glossary.mdb");
    QFile::remove(datei);
    auto d = db::Database::open(datei, {false, false, true});
    schema_anlegen(*d);

    QRandomGenerator r(4711);
    const int N = 10000, L = 20000;
    QElapsedTimer t;
    t.start();
    {
        db::Transaction tx(*d);
        db::Statement st(*d, "INSERT INTO Begriff (Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff, "
                             "nochbearbeiten) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (int i = 1; i <= N; ++i) {
            const QString n = name(r);
            const QString erl = rtf_aus_text(QStringLiteral("Erläuterung von %1, einem alten Begriff.").arg(n));
            st.bind(1, qint64(i)).bind(2, n).bind(3, begriff_soundex(n)).bind(4, db::Value(Crypter::verschluesseln(erl)));
            st.bind(5, QStringLiteral(" ") + QChar(Kategorien[r.bounded(Kategorienzahl)])).bind(6, r.bounded(4) == 0);
            st.bind(7, r.bounded(10) == 0).execute();
        }
        db::Statement l(*d, "INSERT INTO Begriff_DS (Begriff1, Begriff2) VALUES (?1, ?2)");
        for (int i = 0; i < L; ++i)
            l.bind(1, qint64(1 + r.bounded(N))).bind(2, qint64(1 + r.bounded(N))).execute();
        d->execute(QStringLiteral("INSERT INTO Quellen (Counter, Titel, Text) VALUES (1, 'Q', 'Quelle')"));
        db::Statement q(*d, "INSERT INTO Quellen_DS (Begriff, quelle) VALUES (?1, 1)");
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
    const QString erster = begriff_lesen(*d, 1)->namen;
    const struct {
        const char* was;
        Suche s;
    } suchen_[] = {{"search name part", suche(QStringLiteral("ber"), false, false, {})},
                   {"search phonetic", suche(erster, true, false, {})},
                   {"search category + to-do", suche({}, false, true, QStringLiteral("B"))},
                   {"search all", suche({}, false, false, {})}};
    for (const auto& s : suchen_) {
        t.restart();
        const size_t n = suchen(*d, s.s).size();
        std::printf("%-26s %6zu rows %8.1f ms (target < 100 ms)\n", s.was, n, ms(t));
    }

    t.restart();
    umnummerieren(*d);
    std::printf("%-26s %15.1f ms (target < 3000 ms)\n", "renumbering", ms(t));

    const std::vector<Zeile> alle = alle_begriffe(*d);
    t.restart();
    const Ausgabe a = html_mit_links(*d, alle, {true, {}, {}}, QStringLiteral("Background.gif"),
                                     ordner + QStringLiteral("/html-templates"), ordner + QStringLiteral("/Ausdrucke"));
    std::printf("%-26s %15.1f ms (target < 5000 ms)%s\n", "HTML export with links", ms(t), a.meldung ? " template missing" : "");

    d->close();
    if (argc <= 1)
        QFile::remove(datei);
    return 0;
}

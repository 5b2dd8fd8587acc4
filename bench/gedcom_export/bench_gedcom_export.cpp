// kd_bench_gedcom_export IN.KD OUT.ged: exports every person of IN.KD with the wizard's default
// options and prints the time, the peak memory and the numbers of records written.
// Without arguments: builds a family database of 100,000 persons with families and events in a
// temporary folder and exports it twice (default options, then every record kind).
#include "base/schema.h"
#include "gedcom/export/bestand.h"
#include "gedcom/export/lauf.h"
#include "main/core/datum.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

#include <sys/resource.h>

using namespace Gedcomexport;

namespace {

class Satz {
public:
    Satz(sqlite3* h, const char* sql) { sqlite3_prepare_v2(h, sql, -1, &s_, nullptr); }
    ~Satz() { sqlite3_finalize(s_); }
    Satz& b(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); return *this; }
    Satz& b(int i, double v) { sqlite3_bind_double(s_, i, v); return *this; }
    Satz& b(int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void los()
    {
        if (sqlite3_step(s_) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed\n");
        sqlite3_reset(s_);
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// A synthetic family: founding couples, generation by generation, each child born to a couple,
// birth, baptism, death and marriage events, shared places, a few notes.
void aufbauen(db::Database& d, int n)
{
    static const char* vornamenM[] = {"Johann", "Georg", "Friedrich", "Wilhelm", "Heinrich", "Karl", "Ernst", "August"};
    static const char* vornamenW[] = {"Maria", "Anna", "Elisabeth", "Katharina", "Margarethe", "Sophie", "Luise"};
    static const char* namen[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
                                  "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf"};
    static const char* orte[] = {"Aachen", "Bamberg", "Coburg", "Dresden", "Erfurt", "Fulda", "Gotha", "Hameln",
                                 "Jena", "Kassel", "Lübeck", "Mainz", "Nürnberg", "Passau", "Trier", "Ulm"};
    QRandomGenerator g(1);
    sqlite3* h = d.handle();
    db::Transaction t(d);
    Satz ort(h, "INSERT INTO Ort (Counter, Name, Memo, Referenz, markierung) VALUES (?1, ?2, ' ', 0, 0)");
    for (int i = 0; i < 16; ++i)
        ort.b(1, qint64(i + 1)).b(2, QString::fromUtf8(orte[i])).los();
    Satz notiz(h, "INSERT INTO Referenz (Counter, Name, Memo, markierung) VALUES (?1, ?2, ?3, 0)");
    for (int i = 1; i <= 10; ++i)
        notiz.b(1, qint64(i)).b(2, QStringLiteral("Kirchenbuch %1").arg(i))
            .b(3, QStringLiteral("{\\rtf1\\ansi Band %1\\par Seiten 1-400}").arg(i)).los();
    Satz person(h, "INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, listname, geburtsdatum, "
                   "geburt_XX, ca1, sterbedatum, sterbe_XX, ca2, ort, referenz, markierung, memo, ahnennummer) VALUES "
                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ' ', ?10, ?11, ' ', ?12, ?13, 0, ?14, ' ')");
    Satz ereignis(h, "INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, ca, Kurztext, Text, Grund, Ort, "
                     "Referenz, markierung) VALUES (?1, ?2, ?3, ?4, ' ', ' ', NULL, ' ', ?5, 0, 0)");
    Satz teil(h, "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')");
    Satz ehe(h, "INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)");
    Satz link(h, "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'E', ?2, 'R')");

    struct P { qint64 c; bool mann; int jahr; QString nname; };
    std::vector<P> alle;
    qint64 ev = 0;
    const auto serial = [&](int jahr) {
        return double(ZIVIR1::Serial_aus_Datum(QDate(jahr, 1 + int(g.bounded(12)), 1 + int(g.bounded(28)))));
    };
    const auto neu = [&](bool mann, const QString& nname, int jahr, qint64 vater, qint64 mutter) {
        const qint64 c = qint64(alle.size()) + 1;
        const QString vn = QString::fromUtf8(mann ? vornamenM[g.bounded(8)] : vornamenW[g.bounded(7)]);
        const double geb = serial(jahr);
        const bool tot = jahr < 1920 && g.bounded(10) < 9;
        const double tod = tot ? serial(jahr + int(g.bounded(80))) : double(ZIVIR1::Datum_unbekannt);
        const qint64 o = 1 + qint64(c % 16);
        person.b(1, c).b(2, vn).b(3, nname).b(4, QString::fromLatin1(mann ? "M" : "W")).b(5, vater).b(6, mutter)
            .b(7, nname + QStringLiteral(", ") + vn).b(8, geb).b(9, QStringLiteral("__________")).b(10, tod)
            .b(11, QString::fromLatin1(tot ? "__________" : "XXX_______")).b(12, o).b(13, qint64(0))
            .b(14, g.bounded(10) == 0 ? QStringLiteral("{\\rtf1\\ansi Eintrag im Kirchenbuch\\par Zweite Zeile}")
                                      : QStringLiteral(" "))
            .los();
        ereignis.b(1, ++ev).b(2, qint64(1)).b(3, geb).b(4, QStringLiteral("__________")).b(5, o).los();
        teil.b(1, c).b(2, ev).los();
        if (c % 20 == 0)
            link.b(1, ev).b(2, 1 + (c / 20) % 10).los();
        if (g.bounded(10) < 7) {
            ereignis.b(1, ++ev).b(2, qint64(2)).b(3, geb + 7).b(4, QStringLiteral("__________")).b(5, o).los();
            teil.b(1, c).b(2, ev).los();
        }
        if (tot) {
            ereignis.b(1, ++ev).b(2, qint64(5)).b(3, tod).b(4, QStringLiteral("__________")).b(5, 1 + (c * 7) % 16).los();
            teil.b(1, c).b(2, ev).los();
        }
        alle.push_back({c, mann, jahr, nname});
        return c;
    };
    std::vector<qint64> generation;
    for (int i = 0; i < std::max(2, n / 200); ++i) {
        generation.push_back(neu(true, QString::fromUtf8(namen[g.bounded(16)]), 1600 + int(g.bounded(20)), 0, 0));
        generation.push_back(neu(false, QString::fromUtf8(namen[g.bounded(16)]), 1600 + int(g.bounded(20)), 0, 0));
    }
    while (qint64(alle.size()) < n) {
        std::vector<qint64> maenner, frauen, naechste;
        for (qint64 c : generation)
            (alle[size_t(c - 1)].mann ? maenner : frauen).push_back(c);
        for (size_t i = 0; i < std::min(maenner.size(), frauen.size()) && qint64(alle.size()) < n; ++i) {
            const P m = alle[size_t(maenner[i] - 1)], w = alle[size_t(frauen[i] - 1)];
            const int jahr = std::max(m.jahr, w.jahr) + 20 + int(g.bounded(10));
            ehe.b(1, m.c).b(2, w.c).los();
            ereignis.b(1, ++ev).b(2, qint64(4)).b(3, serial(jahr)).b(4, QStringLiteral("__________"))
                .b(5, 1 + m.c % 16).los();
            teil.b(1, m.c).b(2, ev).los();
            teil.b(1, w.c).b(2, ev).los();
            const int kinder = 1 + int(g.bounded(5));
            for (int k = 0; k < kinder && qint64(alle.size()) < n; ++k)
                naechste.push_back(neu(g.bounded(2) == 0, m.nname, jahr + 1 + int(g.bounded(15)), m.c, w.c));
        }
        if (naechste.empty())
            for (int i = 0; i < 4; ++i)
                naechste.push_back(neu(i % 2 == 0, QString::fromUtf8(namen[g.bounded(16)]), 1700, 0, 0));
        const size_t bisher = naechste.size();
        for (size_t i = 0; i < bisher && qint64(alle.size()) < n; ++i)
            if (g.bounded(2) == 0) {
                const P& p = alle[size_t(naechste[i] - 1)];
                naechste.push_back(neu(!p.mann, QString::fromUtf8(namen[g.bounded(16)]), p.jahr, 0, 0));
            }
        generation = naechste;
    }
    t.commit();
}

double cpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

long spitzeKb()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

std::vector<qint64> allePersonen(db::Database& d)
{
    std::vector<qint64> v;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d.handle(), "SELECT Counter FROM Daten ORDER BY Counter", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        v.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return v;
}

int lauf(db::Database& d, const QString& aus, bool alles)
{
    Optionen o;   // the wizard's defaults
    if (alles) {
        o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = false;
        o.nurOrtsnamen = false;
    }
    o.zieldatei = aus;
    o.text = [](int n) { return QString::number(n); };
    const QString ereignisMdb = QStringLiteral(KD_PROGRAM_DIR "/Ereignis.mdb");
    if (QFile::exists(ereignisMdb))
        o.ereignisarten = ereignisartenLaden(ereignisMdb, QStringLiteral("Deutsch"));
    else
        o.ereignisarten = {{0, QStringLiteral("Ereignis"), QStringLiteral("EVEN")}, {1, QStringLiteral("Geburt"), QStringLiteral("BIRT")},
                           {2, QStringLiteral("Taufe"), QStringLiteral("BAPM")},   {4, QStringLiteral("Heirat"), QStringLiteral("MARR")},
                           {5, QStringLiteral("Tod"), QStringLiteral("DEAT")}};
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = cpu();
    o.personen = allePersonen(d);   // every person, without touching the users' marks
    const Bestand b = Bestand_laden(d);
    const double lesen = double(uhr.elapsed()) / 1000.0;
    const long spitzeLesen = spitzeKb();
    const Ergebnis r = exportieren(b, o);
    const double s = double(uhr.elapsed()) / 1000.0;
    if (r.status != Ergebnis::Fertig) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(r.fehler));
        return 1;
    }
    std::printf("%s: %.2f s (reading the database %.2f s, CPU %.2f s), peak memory %.0f MB (%.0f MB after reading), "
                "%lld persons, %lld families, %lld sources, %lld notes, %lld places, %lld addresses, %lld lines, %lld bytes%s\n",
                alles ? "all record kinds" : "default options", s, lesen, cpu() - cpu0, spitzeKb() / 1024.0,
                spitzeLesen / 1024.0, r.personen, r.familien, r.quellen, r.notizen,
                r.orte, r.adressen, r.zeilen, r.bytes, r.utf8 ? ", UTF-8" : ", ANSI");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3) {
        auto d = db::Database::open(QString::fromLocal8Bit(argv[1]));
        return lauf(*d, QString::fromLocal8Bit(argv[2]), false);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: kd_bench_gedcom_export IN.KD OUT.ged\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString kd = dir.filePath(QStringLiteral("bench.kd"));
    auto d = db::Database::open(kd, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    QElapsedTimer uhr;
    uhr.start();
    aufbauen(*d, 100000);
    d->close();   // on disk as a database the user opens
    d = db::Database::open(kd);
    std::printf("test database: 100000 persons built in %.1f s\n", double(uhr.elapsed()) / 1000.0);
    const int a = lauf(*d, dir.filePath(QStringLiteral("default.ged")), false);
    const int b = lauf(*d, dir.filePath(QStringLiteral("alles.ged")), true);
    return a || b;
}

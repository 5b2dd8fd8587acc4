// kd_bench_gedcom_export IN.KD OUT.ged [all]: exports every person of IN.KD with the wizard's
// default options (with "all": every record kind, places as records) and its texts (the language of
// the program folder) and prints the time, the export's own peak memory (the high-water mark
// started anew at the run, beside what the process held before it) and the numbers of records
// written, beside its yardstick of the same run as the ratio: every row of the tables the export
// reads, read by one plain query a table and written as lines of a plain text file; a file that
// cannot be written is said with its cause and ends the program with 1. Needs no display. Without
// arguments: builds a family database of 100,000 persons with families and events in a temporary
// folder, prints the peak of the build, and exports it twice (default options, then every record
// kind).
#include "bench/common/uhr.h"
#include "base/ini.h"
#include "base/programm.h"
#include "bench/common/programmordner.h"
#include "bench/common/speicher.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "gedcom/export/lauf.h"
#include "genealogy/datum.h"
#include "sys/paths.h"
#include "sys/sys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace Gedcomexport;

namespace {

using kd_bench::cpu;

// A synthetic family: founding couples, generation by generation, each child born to a couple,
// birth, baptism, death and marriage events, shared places, a few notes.
void aufbauen(db::Database& d, int n)
{
    static const char* vornamenM[] = {"Johann", "Georg", "Friedrich", "Wilhelm", "Heinrich", "Karl", "Ernst", "August"};
    static const char* vornamenW[] = {"Maria", "Anna", "Elisabeth", "Katharina", "Margarethe", "Sophie", "Luise"};
    static const char* namen[] = {"Müller", "Schmidt",  "Schneider", "Fischer", "Weber", "Meyer",   "Wagner", "Becker",
                                  "Schulz", "Hoffmann", "Schäfer",   "Koch",    "Bauer", "Richter", "Klein",  "Wolf"};
    static const char* orte[] = {"Aachen", "Bamberg", "Coburg", "Dresden", "Erfurt",   "Fulda",  "Gotha", "Hameln",
                                 "Jena",   "Kassel",  "Lübeck", "Mainz",   "Nürnberg", "Passau", "Trier", "Ulm"};
    QRandomGenerator g(1);
    db::Transaction t(d);
    db::Statement ort(d, "INSERT INTO Ort (Counter, Name, Memo, Referenz, markierung) VALUES (?1, ?2, ' ', 0, 0)");
    for (int i = 0; i < 16; ++i)
        ort.bind(1, qint64(i + 1)).bind(2, QString::fromUtf8(orte[i])).execute();
    db::Statement notiz(d, "INSERT INTO Referenz (Counter, Name, Memo, markierung) VALUES (?1, ?2, ?3, 0)");
    for (int i = 1; i <= 10; ++i)
        notiz.bind(1, qint64(i))
            .bind(2, QStringLiteral("Kirchenbuch %1").arg(i))
            .bind(3, QStringLiteral("{\\rtf1\\ansi Band %1\\par Seiten 1-400}").arg(i))
            .execute();
    db::Statement person(d, "INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, vater, mutter, listname, geburtsdatum, "
                            "geburt_XX, ca1, sterbedatum, sterbe_XX, ca2, ort, referenz, markierung, memo, ahnennummer) VALUES "
                            "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ' ', ?10, ?11, ' ', ?12, ?13, 0, ?14, ' ')");
    db::Statement ereignis(d, "INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, ca, Kurztext, Text, Grund, Ort, "
                              "Referenz, markierung) VALUES (?1, ?2, ?3, ?4, ' ', ' ', NULL, ' ', ?5, 0, 0)");
    db::Statement teil(d, "INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')");
    db::Statement ehe(d, "INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)");
    db::Statement link(d, "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (?1, 'E', ?2, 'R')");

    struct P {
        qint64 c;
        bool mann;
        int jahr;
        QString nname;
    };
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
        person.bind(1, c)
            .bind(2, vn)
            .bind(3, nname)
            .bind(4, QString::fromLatin1(mann ? "M" : "W"))
            .bind(5, vater)
            .bind(6, mutter)
            .bind(7, nname + QStringLiteral(", ") + vn)
            .bind(8, geb)
            .bind(9, QStringLiteral("__________"))
            .bind(10, tod)
            .bind(11, QString::fromLatin1(tot ? "__________" : "XXX_______"))
            .bind(12, o)
            .bind(13, qint64(0))
            .bind(14, g.bounded(10) == 0 ? QStringLiteral("{\\rtf1\\ansi Eintrag im Kirchenbuch\\par Zweite Zeile}")
                                         : QStringLiteral(" "))
            .execute();
        ereignis.bind(1, ++ev).bind(2, qint64(1)).bind(3, geb).bind(4, QStringLiteral("__________")).bind(5, o).execute();
        teil.bind(1, c).bind(2, ev).execute();
        if (c % 20 == 0)
            link.bind(1, ev).bind(2, 1 + (c / 20) % 10).execute();
        if (g.bounded(10) < 7) {
            ereignis.bind(1, ++ev).bind(2, qint64(2)).bind(3, geb + 7).bind(4, QStringLiteral("__________")).bind(5, o).execute();
            teil.bind(1, c).bind(2, ev).execute();
        }
        if (tot) {
            ereignis.bind(1, ++ev)
                .bind(2, qint64(5))
                .bind(3, tod)
                .bind(4, QStringLiteral("__________"))
                .bind(5, 1 + (c * 7) % 16)
                .execute();
            teil.bind(1, c).bind(2, ev).execute();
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
            ehe.bind(1, m.c).bind(2, w.c).execute();
            ereignis.bind(1, ++ev)
                .bind(2, qint64(4))
                .bind(3, serial(jahr))
                .bind(4, QStringLiteral("__________"))
                .bind(5, 1 + m.c % 16)
                .execute();
            teil.bind(1, m.c).bind(2, ev).execute();
            teil.bind(1, w.c).bind(2, ev).execute();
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

// A file of the program folder, its name in any case.
QString programmdatei(const QString& name)
{
    const QString prog = kd_bench::programmordner();
    const QString f = sys::findCaseInsensitive(prog, name);
    return f.isEmpty() ? prog + u'/' + name : f;
}

// What the wizard's start does for its texts: the language of the program folder's settings and
// the satellites' text database, so that the file's texts (the sources' TYPE lines) are the user's.
// False, with a message, when the text database cannot be opened.
bool texteLaden()
{
    Programm::zustand().sprache = INI::ini_lesen(programmdatei(QStringLiteral("programm.ini")), QStringLiteral("Ansicht"),
                                                 QStringLiteral("Sprache"), QStringLiteral("Deutsch"));
    const QString mdb = programmdatei(QStringLiteral("ADD-IN-LANGUAGE.MDB"));
    try {
        Sprachemodul::Sprachdatenbank_oeffnen(mdb);
        return true;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "cannot open the text database %s: %s\n", qPrintable(mdb), qPrintable(e.text));
        return false;
    }
}

std::vector<qint64> allePersonen(db::Database& d)
{
    std::vector<qint64> v;
    db::Statement s(d, "SELECT Counter FROM Daten ORDER BY Counter");
    while (s.step())
        v.push_back(s.integer("Counter"));
    return v;
}

// The yardstick: every row of the tables the export reads, read by one plain query a table and
// written as a line of its columns (tab-separated UTF-8) into a plain file of a temporary folder.
// Seconds, -1 when the file cannot be written; zeilen gets the rows.
double plain_export(db::Database& d, bool alles, qint64& zeilen)
{
    std::vector<const char*> tabellen = {"Daten", "Daten_DS", "Ereignis", "Ereignis_DS", "Quellen_DS", "Namen_DS", "Ort"};
    if (alles)
        tabellen.insert(tabellen.end(), {"Referenz", "Adressen", "Adressen_DS", "Dokument"});
    const QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("plain.txt"));
    QElapsedTimer uhr;
    uhr.start();
    std::FILE* f = std::fopen(QFile::encodeName(datei).constData(), "wb");
    if (!f)
        return -1;
    std::string zeile;
    zeilen = 0;
    for (const char* t : tabellen) {
        db::Statement st(d, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
        const int spalten = st.columnCount();
        while (st.step()) {
            zeile.clear();
            for (int i = 0; i < spalten; ++i) {
                if (i > 0)
                    zeile += '\t';
                zeile += st.utf8(i);
            }
            zeile += '\n';
            std::fwrite(zeile.data(), 1, zeile.size(), f);
            ++zeilen;
        }
    }
    const bool geschrieben = std::fclose(f) == 0;
    return geschrieben ? double(uhr.nsecsElapsed()) / 1e9 : -1;
}

int lauf(db::Database& d, const QString& aus, bool alles)
{
    Optionen o;  // the wizard's defaults
    if (alles) {
        o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = false;
        o.nurOrtsnamen = false;
    }
    o.zieldatei = aus;
    // the texts and event kinds of the wizard: its language's, from the program folder
    const QString ereignisMdb = programmdatei(QStringLiteral("Ereignis.mdb"));
    if (QFile::exists(ereignisMdb))
        o.ereignisarten = ereignisartenLaden(ereignisMdb, Programm::zustand().sprache);
    else
        o.ereignisarten = {{0, QStringLiteral("Ereignis"), QStringLiteral("EVEN")},
                           {1, QStringLiteral("Geburt"), QStringLiteral("BIRT")},
                           {2, QStringLiteral("Taufe"), QStringLiteral("BAPM")},
                           {4, QStringLiteral("Heirat"), QStringLiteral("MARR")},
                           {5, QStringLiteral("Tod"), QStringLiteral("DEAT")}};
    o.personen = allePersonen(d);  // every person, without touching the users' marks
    // the export's own peak: the heap the process freed before goes back, the mark starts anew
    sys::returnFreeMemory();
    const bool neu = kd_bench::resetPeak();
    const double vorher = kd_bench::statusMb("VmRSS");
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = cpu();
    const Ergebnis r = exportieren(d, o);
    const double s = double(uhr.elapsed()) / 1000.0;
    if (r.status != Ergebnis::Fertig) {
        std::fprintf(stderr, "export failed: %s\n", r.fehler.toUtf8().constData());
        return 1;
    }
    std::printf("%s: %.2f s (CPU %.2f s), peak memory %.0f MB (%.0f MB held before the run%s), "
                "%lld persons, %lld families, %lld sources, %lld notes, %lld places, %lld addresses, %lld lines, %lld bytes%s\n",
                alles ? "all record kinds" : "default options", s, cpu() - cpu0, kd_bench::statusMb("VmHWM"), vorher,
                neu ? "" : "; the mark could not be started anew: the process's peak", r.personen, r.familien, r.quellen,
                r.notizen, r.orte, r.adressen, r.zeilen, r.bytes, r.utf8 ? ", UTF-8" : ", ANSI");
    qint64 zeilen = 0;
    const double plain = plain_export(d, alles, zeilen);
    if (plain < 0) {
        std::fprintf(stderr, "cannot write the yardstick's file in the temporary folder\n");
        return 1;
    }
    std::printf("  the same tables' %lld rows read plainly and written as lines of a plain file: %.2f s; ratio %.2f\n",
                static_cast<long long>(zeilen), plain, s / plain);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!texteLaden())
        return 1;
    const bool alles = argc == 4 && QLatin1String(argv[3]) == QLatin1String("all");
    if (argc == 3 || alles) {
        try {
            auto d = db::Database::open(QString::fromLocal8Bit(argv[1]));
            return lauf(*d, QString::fromLocal8Bit(argv[2]), alles);
        } catch (const db::Error& e) {
            std::fprintf(stderr, "cannot read %s: %s\n", argv[1], e.text.toUtf8().constData());
            return 1;
        }
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: kd_bench_gedcom_export [IN.KD OUT.ged [all]]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString kd = dir.filePath(QStringLiteral("bench.kd"));
    auto d = db::Database::open(kd, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    QElapsedTimer uhr;
    uhr.start();
    aufbauen(*d, 100000);
    d->close();  // on disk as a database the user opens
    d = db::Database::open(kd);
    std::printf("test database: 100000 persons built in %.1f s, peak memory %.0f MB\n", double(uhr.elapsed()) / 1000.0,
                kd_bench::statusMb("VmHWM"));
    const int a = lauf(*d, dir.filePath(QStringLiteral("default.ged")), false);
    const int b = lauf(*d, dir.filePath(QStringLiteral("alles.ged")), true);
    return a || b;
}

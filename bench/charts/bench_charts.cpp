// Without arguments: a generated chart of 5,000 person groups (15,000 boxes, 5,000 lines); prints
// the times of writing and reading its text form, the tree layout and a PNG export at 3,200 units.
// "export IN OUT": loads a chart text or .kdv/.GNX file and writes OUT by its ending.
// "build DB.KD PERSON MODE OUT": builds the free tree of PERSON (build mode 0 to 5) as its first
// opening does, on a copy of DB.KD, and writes the chart to OUT.
// "stammbaum": a generated database where one person has 5,000 descendants; prints the times of
// building that free tree (mode 3), its check, storing and loading it, and filling a ten-generation
// ancestor table, each beside its yardstick of the same run, printed as the ratio: for the build,
// the descendants read by one plain recursive query and a box a person with a line to its parent's
// box made in a plain chart; for the check, the persons read by one plain query into a hash and
// each box's person looked up; for the store, the chart's text form and as many index rows written
// by plain statements in one transaction (rolled back); for the load, the stored text and index
// rows read by plain queries and a box an index row made in a plain chart; for the ancestor table, the ten generations read by
// one plain recursive query and their names set as the table's box texts.
#include "bench/common/ohne_anzeige.h"
#include "chart/chart.h"
#include "chart/output.h"

#include "main/charts/ahnentafel.h"
#include "main/charts/baumcheck.h"
#include "main/charts/freierbaum.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/paths.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

void generate(fc::Chart& c, int groups)
{
    std::vector<fc::Box*> masters;
    for (int i = 0; i < groups; ++i) {
        fc::Box* m = c.createBox(0, 0, 140, 70);
        m->userString = QStringLiteral("|GP|");
        m->tag = i + 1;
        fc::Box* p = c.createBox(0, 0, 1, 1);
        p->userString = QStringLiteral("%1|P|V0|M0|").arg(i + 1);
        p->text = QStringLiteral("<b>Person %1</b>\r\n* 1850").arg(i + 1);
        p->tag = i + 1;
        fc::Box* b = c.createBox(0, 0, 1, 1);
        b->userString = QStringLiteral("%1|B|X0|Y0|").arg(i + 1);
        fc::Group* g = c.createGroup(m);
        g->attach(p, 0, 0, 75, 100);
        g->attach(b, 75, 0, 100, 100);
        if (i > 0)
            c.createLine(masters[(i - 1) / 2], m);
        masters.push_back(m);
    }
    c.createLine(masters.back(), masters.front());  // one extra line closes the count at 5,000
}

// Wall time of a step and the processor time the process spent on it (the latter is what a busy
// machine does not inflate).
struct Uhr {
    QElapsedTimer wand;
    double cpu0 = 0;
    static double cpu()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    void start()
    {
        wand.start();
        cpu0 = cpu();
    }
    void restart() { start(); }
    double nsecsElapsed() const { return double(wand.nsecsElapsed()); }
    double cpuMs() const { return cpu() - cpu0; }
};

double ms(Uhr& t)
{
    return t.nsecsElapsed() / 1e6;
}

// A program folder of its own in `dir`, with the built program folder's language texts when found.
void programmordner(const QTemporaryDir& dir)
{
    Programm::zustand().programmordner = dir.path();
    sys::setProgramFolder(dir.path());
    const QString sprache = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/language.mdb");
    if (QFile::exists(sprache) && QFile::copy(sprache, dir.filePath(QStringLiteral("language.mdb"))))
        Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
    INI::schreiben(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
}

qint64 baum_zeile(db::Database& d, qint64 person)
{
    d.execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
                             "VALUES (900001, 'Bench', ?1, 'D', ' ', '6DO', ' ')"),
              {db::Value(person)});
    return 900001;
}

int bauen(const QString& quelle, qint64 person, const QString& modus, const QString& ziel)
{
    QTemporaryDir dir;
    programmordner(dir);
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    if (!QFile::copy(quelle, datei)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(quelle));
        return 1;
    }
    auto d = db::Database::open(datei);
    INI::schreiben(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), modus);
    const qint64 baum = baum_zeile(*d, person);
    fc::Chart c;
    Uhr t;
    t.start();
    const Flowchart::Ladeergebnis e = Flowchart::freien_baum_laden(*d, c, baum, {});
    std::printf("built            %8.1f ms (processor %.1f ms, %zu boxes, %zu lines)\n", ms(t), t.cpuMs(), c.boxes().size(),
                c.lines().size());
    QString err;
    if (!e.gefunden || !c.saveFile(ziel, &err)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(ziel), qPrintable(err));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(ziel));
    return 0;
}

// A step's time beside its yardstick's: "name  step ms (processor ms ...), plain ms: ratio".
void zeile(const char* was, double t, double cpu, const QString& dazu, double plain)
{
    std::printf("%-16s %8.1f ms (processor %.1f ms%s), plain %.1f ms: ratio %.2f\n", was, t, cpu, qPrintable(dazu), plain,
                t / plain);
}

double plain_ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Person 1 with 5,000 descendants (each person two children, wives from outside) and a line of
// ten generations of ancestors above person 1.
int stammbaum()
{
    QTemporaryDir dir;
    programmordner(dir);
    auto d = db::Database::open(dir.filePath(QStringLiteral("bench.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    {
        db::Transaction tr(*d);
        db::Statement p(
            *d, QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, vater, mutter, bild, "
                               "listname) VALUES (?1, 'Vorname', ?2, ?3, ?4, ?5, ?6, 0, ?2)"));
        auto person = [&](qint64 n, qint64 v, qint64 m, const char* g) {
            p.bind(1, n).bind(2, QStringLiteral("Name %1").arg(n)).bind(3, g).bind(4, double(20000 + n)).bind(5, v).bind(6, m);
            p.execute();
        };
        // ancestors: 2^k - 1 persons above person 1 over ten generations (1023 slots, ids 100001 ...)
        person(1, 100002, 100003, "M");
        for (qint64 k = 2; k < 1024; ++k)
            person(100000 + k, k * 2 < 1024 ? 100000 + 2 * k : 0, k * 2 < 1024 ? 100000 + 2 * k + 1 : 0, k % 2 ? "W" : "M");
        qint64 n = 2;
        for (qint64 eltern = 1; n <= 5001; ++eltern)
            for (int i = 0; i < 2 && n <= 5001; ++i, ++n)
                person(n, eltern, 0, "M");
        tr.commit();
    }
    d->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_vater ON Daten (Vater)"));
    d->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS bench_mutter ON Daten (Mutter)"));
    INI::schreiben(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("3"));
    const qint64 baum = baum_zeile(*d, 1);
    fc::Chart c;
    Uhr t;
    t.start();
    Flowchart::freien_baum_laden(*d, c, baum, {});
    double ms_ = ms(t), cpu = t.cpuMs();
    fc::Chart plain_baum;
    double p = plain_ms([&] {
        db::Statement q(*d, "WITH RECURSIVE n(c) AS (SELECT 1 UNION ALL SELECT d.Counter FROM Daten d JOIN n ON d.vater = n.c) "
                            "SELECT d.Counter, d.vater, d.listname, d.geburtsdatum FROM n JOIN Daten d ON d.Counter = n.c");
        QHash<qint64, fc::Box*> boxen;
        while (q.step()) {
            fc::Box* b = plain_baum.createBox(0, 0, 140, 70);
            b->text = q.text(2) + QStringLiteral("\r\n* ") + q.text(3);
            boxen.insert(q.integer(0), b);
            if (fc::Box* e = boxen.value(q.integer(1)))
                plain_baum.createLine(e, b);
        }
    });
    zeile("free tree built", ms_, cpu, QStringLiteral(", %1 boxes, %2 lines").arg(c.boxes().size()).arg(c.lines().size()), p);
    t.restart();
    Flowchart::stammbaum_fehlercheck(*d, c, true, QImage());
    ms_ = ms(t);
    cpu = t.cpuMs();
    p = plain_ms([&] {
        QHash<qint64, QString> personen;
        db::Statement q(*d, "SELECT Counter, vater, mutter, listname, geburtsdatum FROM Daten");
        while (q.step())
            personen.insert(q.integer(0), q.text(3) + q.text(4));
        qint64 gefunden = 0;
        for (const fc::Box* b : c.boxes())
            if (b->userString.contains(QLatin1String("|P|")))
                gefunden += personen.contains(b->userString.section(u'|', 0, 0).toLongLong()) ? 1 : 0;
        return gefunden;
    });
    zeile("chart check", ms_, cpu, QString(), p);
    Flowchart::stammbaum_fehlercheck(*d, c, false, QImage());
    t.restart();
    Flowchart::freien_baum_speichern(*d, c, baum, false, {});
    ms_ = ms(t);
    cpu = t.cpuMs();
    const qint64 verweise = d->scalar(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = ?1"), {db::Value(baum)}).toInt();
    p = plain_ms([&] {
        db::Transaction tr(*d);
        d->execute(QStringLiteral("UPDATE Baum SET Flowchart = ?1 WHERE Counter = ?2"), {db::Value(c.toText()), db::Value(baum)});
        db::Statement z(*d, "INSERT INTO Baum_DS (Baum, Art, Quelle) VALUES (?1, 'D', ?2)");
        for (qint64 i = 0; i < verweise; ++i)
            z.bind(1, baum + 1).bind(2, i + 1).execute();
    });  // rolled back
    zeile("stored", ms_, cpu, QStringLiteral(", %1 index rows").arg(verweise), p);
    fc::Chart wieder;
    t.restart();
    Flowchart::freien_baum_laden(*d, wieder, baum, {});
    ms_ = ms(t);
    cpu = t.cpuMs();
    p = plain_ms([&] {
        fc::Chart x;
        const QString text = d->scalar(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = ?1"), {db::Value(baum)}).text();
        db::Statement q(*d, "SELECT Quelle, Art FROM Baum_DS WHERE Baum = ?1");
        q.bind(1, baum);
        while (q.step())
            x.createBox(0, 0, 140, 70)->text = q.text(1) + QString::number(q.integer(0)) + text.left(8);
    });
    zeile("loaded", ms_, cpu, QStringLiteral(", %1 boxes").arg(wieder.boxes().size()), p);
    fc::Chart tafel;
    Flowchart::ahnentafel_vorlage_bauen(tafel, 10);
    t.restart();
    Flowchart::ahnentafel_fuellen(*d, tafel, 1, {});
    ms_ = ms(t);
    cpu = t.cpuMs();
    fc::Chart plain_tafel;
    Flowchart::ahnentafel_vorlage_bauen(plain_tafel, 10);
    p = plain_ms([&] {
        db::Statement q(*d, "WITH RECURSIVE a(c, k, g) AS (SELECT 1, 1, 1 UNION ALL SELECT d.vater, a.k * 2, a.g + 1 FROM a "
                            "JOIN Daten d ON d.Counter = a.c WHERE d.vater <> 0 AND a.g < 10 UNION ALL SELECT d.mutter, "
                            "a.k * 2 + 1, a.g + 1 FROM a JOIN Daten d ON d.Counter = a.c WHERE d.mutter <> 0 AND a.g < 10) "
                            "SELECT a.k, d.listname, d.geburtsdatum FROM a JOIN Daten d ON d.Counter = a.c");
        const std::vector<fc::Box*>& boxen = plain_tafel.boxes();
        while (q.step())
            if (const qint64 k = q.integer(0); k > 0 && k <= qint64(boxen.size()))
                boxen[size_t(k - 1)]->text = q.text(1) + QStringLiteral("\r\n* ") + q.text(2);
    });
    zeile("ancestor table", ms_, cpu, QStringLiteral(", 10 generations, %1 boxes").arg(tafel.boxes().size()), p);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // No window is shown: it runs without a display too.
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == u"export") {
        fc::Chart c;
        QString err;
        if (!c.loadFile(QString::fromLocal8Bit(argv[2]), &err)) {
            std::fprintf(stderr, "cannot read %s: %s\n", argv[2], qPrintable(err));
            return 1;
        }
        const QString out = QString::fromLocal8Bit(argv[3]);
        if (!fc::exportChart(c, out, fc::fittingScale(c.docRect().size()), true, &err)) {
            std::fprintf(stderr, "cannot write %s: %s\n", argv[3], qPrintable(err));
            return 1;
        }
        std::printf("wrote %s\n", argv[3]);
        return 0;
    }
    if (argc == 6 && QString::fromLocal8Bit(argv[1]) == u"build") {
        try {
            return bauen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toLongLong(),
                         QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(e.text));
            return 1;
        }
    }
    if (argc == 2 && QString::fromLocal8Bit(argv[1]) == u"stammbaum") {
        try {
            return stammbaum();
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
            return 1;
        }
    }
    fc::Chart c;
    generate(c, 5000);
    std::printf("boxes %zu, lines %zu, groups %zu\n", c.boxes().size(), c.lines().size(), c.groups().size());
    Uhr t;
    t.start();
    c.treeLayout(c.boxes().front(), 0, 30, 60);
    std::printf("tree layout      %8.1f ms (processor %.1f ms)\n", ms(t), t.cpuMs());
    c.fitDocument(100);
    t.restart();
    const QString text = c.toText();
    std::printf("text form write  %8.1f ms (processor %.1f ms, %lld characters)\n", ms(t), t.cpuMs(), (long long)text.size());
    fc::Chart back;
    t.restart();
    const bool ok = back.fromText(text);
    std::printf("text form read   %8.1f ms (processor %.1f ms, %s)\n", ms(t), t.cpuMs(), ok ? "ok" : "FAILED");
    QTemporaryDir dir;
    t.restart();
    const double scale = fc::fittingScale(c.docRect().size());
    fc::exportChart(c, dir.filePath(QStringLiteral("chart.png")), scale, true);
    std::printf("PNG export       %8.1f ms (processor %.1f ms, scale %.3f)\n", ms(t), t.cpuMs(), scale);
    c.options.arrowCrossings = 1;  // the chart options' default: bridges at crossings
    t.restart();
    fc::exportChart(c, dir.filePath(QStringLiteral("bridges.png")), scale, true);
    std::printf("  with bridges   %8.1f ms (processor %.1f ms)\n", ms(t), t.cpuMs());
    return ok ? 0 : 1;
}

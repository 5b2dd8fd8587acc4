// Without arguments: a generated chart of 5,000 person groups (15,000 boxes, 5,000 lines); prints
// the times of writing and reading its text form, the tree layout and a PNG export at 3,200 units.
// "export IN OUT": loads a chart text or .kdv/.GNX file and writes OUT by its ending.
#include "flowchart/chart.h"
#include "flowchart/output.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

void generate(fc::Chart& c, int groups) {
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
        if (i > 0) c.createLine(masters[(i - 1) / 2], m);
        masters.push_back(m);
    }
    c.createLine(masters.back(), masters.front());  // one extra line closes the count at 5,000
}

// Wall time of a step and the processor time the process spent on it (the latter is what a busy
// machine does not inflate).
struct Uhr {
    QElapsedTimer wand;
    double cpu0 = 0;
    static double cpu() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    void start() { wand.start(); cpu0 = cpu(); }
    void restart() { start(); }
    double nsecsElapsed() const { return double(wand.nsecsElapsed()); }
    double cpuMs() const { return cpu() - cpu0; }
};

double ms(Uhr& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    // No window is shown: it runs without a display too.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

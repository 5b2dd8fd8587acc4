// The person chooser over family databases of growing size:
//   kd_bench_chooser IN.KD [MORE.KD ...]
// opens the chooser on every person of a copy of each file (shown and painted), narrows it by a
// search for the commonest surname, moves to its last row (End) and fills its list again with every
// person (wall and processor time), medians of five, the first two beside
// its yardstick: the same rows read by the filter's own statement in one plain pass (the numbers
// of every row, the texts of the first page) and those texts shown in a plain list view. With
// two files or more it prints the growth from the first to the last beside that of n log n.
#include "bench/common/kopie.h"
#include "bench/common/liste.h"
#include "bench/common/programmordner.h"
#include "bench/common/ohne_anzeige.h"
#include "bench/common/uhr.h"
#include "bench/common/wachstum.h"
#include "main/reference/personform.h"
#include "main/reference/personwahl.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace ZIVIR1;

namespace {

using kd_bench::sekunden;

constexpr int Laeufe = 5;

double median(const std::function<double()>& lauf)
{
    std::vector<double> t;
    for (int i = 0; i < Laeufe; ++i)
        t.push_back(lauf());
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The yardstick: the filter's statement stepped plainly, the first page shown in a plain list.
double plain(db::Database& d, const QString& suche, QSize groesse, int& zeilen)
{
    QElapsedTimer uhr;
    uhr.start();
    const Saetze::Personenfilter f =
        Personwahl_filter(suche, false, false, false, Programm::Leerdatum, Programm::Leerdatum, 0, 0);
    std::vector<db::Value> werte;
    const QString sql = f.abfrage(werte);
    return sekunden(uhr) + kd_bench::plain_liste(d, sql, werte, groesse, zeilen);
}

struct Messung {
    qint64 personen = 0;
    double oeffnen = 0, oeffnen_plain = 0, suche = 0, suche_plain = 0, ende = 0;
    double fuellen = 0, fuellen_cpu = 0;  // the open chooser's list filled again with every person
};

int zeilen_von(const Personform& p)
{
    return p.findChild<QAbstractItemView*>(QStringLiteral("Personenliste"))->model()->rowCount();
}

bool messen(const char* quelle, Messung& m)
{
    QTemporaryDir dir;
    if (!kd_bench::datenbank_kopieren(quelle, dir.filePath(QStringLiteral("bench.KD"))))
        return false;
    Datenbankmodul::Offen* offen = kd_bench::datenbank_oeffnen(dir.path(), QStringLiteral("bench.KD"));
    // The run's own program folder, so that the chooser shows its language's texts.
    if (!offen || !kd_bench::programmordner_anlegen(dir.path()))
        return false;
    Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
    db::Database& d = *offen->kd;
    m.personen = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    const QString nachname = d.scalar(QStringLiteral("SELECT Nnamen FROM Daten WHERE TRIM(COALESCE(Nnamen, '')) <> '' "
                                                     "GROUP BY Nnamen ORDER BY COUNT(*) DESC, Nnamen LIMIT 1"))
                                 .text()
                                 .trimmed();
    QSize groesse;
    int gezeigt = 0, gefunden = 0, plain_gezeigt = 0, plain_gefunden = 0;
    m.oeffnen = median([&] {
        QElapsedTimer uhr;
        uhr.start();
        Personform p(Personwahlauftrag{});
        p.show();
        QApplication::processEvents();
        gezeigt = zeilen_von(p);
        groesse = p.findChild<QAbstractItemView*>(QStringLiteral("Personenliste"))->size();
        return sekunden(uhr);
    });
    m.oeffnen_plain = median([&] { return plain(d, QStringLiteral("*"), groesse, plain_gezeigt); });
    Personform p(Personwahlauftrag{});
    p.show();
    QApplication::processEvents();
    auto* liste = p.findChild<QAbstractItemView*>(QStringLiteral("Personenliste"));
    m.ende = median([&] {
        liste->setCurrentIndex(liste->model()->index(0, 0));
        QApplication::processEvents();
        QElapsedTimer uhr;
        uhr.start();
        QKeyEvent ende(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(liste, &ende);
        QApplication::processEvents();
        return sekunden(uhr);
    });
    const int letzte = liste->currentIndex().row();
    // The list alone: filled again with every person (as after the filter's reset), in wall and
    // processor time (which a loaded machine stretches least).
    std::vector<double> cpu_zeiten;
    m.fuellen = median([&] {
        QElapsedTimer uhr;
        uhr.start();
        const double c0 = kd_bench::cpu();
        p.Filter_Reset();
        QApplication::processEvents();
        cpu_zeiten.push_back(kd_bench::cpu() - c0);
        return sekunden(uhr);
    });
    std::sort(cpu_zeiten.begin(), cpu_zeiten.end());
    m.fuellen_cpu = cpu_zeiten[cpu_zeiten.size() / 2];
    m.suche = median([&] {
        p.findChild<QLineEdit*>(QStringLiteral("Presse"))->setText(QStringLiteral("*"));
        p.filtern_person();
        QApplication::processEvents();
        QElapsedTimer uhr;
        uhr.start();
        p.findChild<QLineEdit*>(QStringLiteral("Presse"))->setText(nachname);
        p.filtern_person();
        QApplication::processEvents();
        gefunden = zeilen_von(p);
        return sekunden(uhr);
    });
    m.suche_plain = median([&] { return plain(d, nachname, groesse, plain_gefunden); });
    std::printf("%s: %lld persons\n", quelle, static_cast<long long>(m.personen));
    std::printf("  chooser opens on every person (%d listed): %.3f s, plain %.3f s (%d rows): ratio %.2f\n", gezeigt, m.oeffnen,
                m.oeffnen_plain, plain_gezeigt, m.oeffnen / m.oeffnen_plain);
    std::printf("  search \"%s\" (%d listed): %.3f s, plain %.3f s (%d rows): ratio %.2f\n", qPrintable(nachname), gefunden,
                m.suche, m.suche_plain, plain_gefunden, m.suche / m.suche_plain);
    std::printf("  End moves to the last row (%d of %d): %.4f s\n", letzte + 1, gezeigt, m.ende);
    std::printf("  the list filled again with every person: %.3f s (processor %.3f s)\n", m.fuellen, m.fuellen_cpu);
    offen->schliessen();
    if (gezeigt == plain_gezeigt && gefunden == plain_gefunden && letzte + 1 == gezeigt)
        return true;
    std::fprintf(stderr, "%s: the chooser did not list what the plain pass read\n", quelle);
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kd_bench_chooser IN.KD [MORE.KD ...]\n");
        return 2;
    }
    std::vector<Messung> messungen;
    for (int i = 1; i < argc; ++i) {
        Messung m;
        try {
            if (!messen(argv[i], m))
                return 1;
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s: the database cannot be read: %s\n", argv[i], qPrintable(e.text));
            return 1;
        }
        messungen.push_back(m);
    }
    // The growth from the first file to the last.
    if (const Messung& a = messungen.front(), &z = messungen.back(); messungen.size() >= 2)
        std::printf("from %lld to %lld persons: the chooser opens %.1f times, the plain pass %.1f times, the search %.1f "
                    "times, the list filled again %.1f times (processor time %.1f times); n log n %.1f\n",
                    static_cast<long long>(a.personen), static_cast<long long>(z.personen), z.oeffnen / a.oeffnen,
                    z.oeffnen_plain / a.oeffnen_plain, z.suche / a.suche, z.fuellen / a.fuellen, z.fuellen_cpu / a.fuellen_cpu,
                    kd_bench::nlogn_wachstum(a.personen, z.personen));
    return 0;
}

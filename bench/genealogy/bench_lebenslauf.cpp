// bench_lebenslauf IN.KD [--count N]
// The person-by-person computations of the record windows over a family database (only read): the
// life history with relatives and its date check, the relationship walk, the link lists of a
// person, and the event sentence of every event. Prints the time of each over every person (the
// first N with --count) and every event, with a checksum of what it computed (equal sums: two
// builds computed the same).
#include "genealogy/ereignistext.h"
#include "genealogy/lebenslauf.h"
#include "genealogy/verknuepfung.h"
#include "genealogy/verwandtschaft.h"

#include "base/saetze/ereignis_satz.h"
#include "base/saetze/person_satz.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace ZIVIR1;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "bench_lebenslauf IN.KD [--count N]\n");
        return 2;
    }
    qint64 hoechstens = -1;
    if (const qsizetype i = a.indexOf(QStringLiteral("--count")); i > 0 && i + 1 < a.size())
        hoechstens = a[i + 1].toLongLong();
    auto kd = db::Database::open(a[1]);

    std::vector<qint64> personen;
    Saetze::Personen::alle(*kd, [&](const Saetze::Person& p) {
        if (hoechstens < 0 || qint64(personen.size()) < hoechstens)
            personen.push_back(p.nummer);
    });
    std::vector<qint64> ereignisse;
    for (const Saetze::Ereignis& e : Saetze::Ereignisse::alle(*kd))
        ereignisse.push_back(e.nummer);
    const Ereignisarten arten;
    const qint64 start = personen.empty() ? 0 : personen.front();

    QCryptographicHash summe(QCryptographicHash::Sha1);
    auto dazu = [&](const QString& t) { summe.addData(t.toUtf8().append('\n')); };
    auto messen = [&](const char* was, size_t n, const std::function<qint64()>& lauf) {
        summe.reset();
        QElapsedTimer uhr;
        uhr.start();
        const qint64 zeilen = lauf();
        const qint64 ms = uhr.elapsed();
        std::printf("%-28s %7zu runs, %8lld rows, %7lld ms, sum %s\n", was, n, qlonglong(zeilen), qlonglong(ms),
                    summe.result().toHex().left(12).constData());
    };
    messen("life history with relatives", personen.size(), [&] {
        qint64 z = 0;
        for (qint64 p : personen)
            for (const Lebenslaufzeile& l : Lebenslauf_laden(*kd, arten, p, true)) {
                dazu(l.schluessel + l.text + l.bild + l.satz + l.zusatz);
                ++z;
            }
        return z;
    });
    messen("date check", personen.size(), [&] {
        qint64 z = 0;
        for (qint64 p : personen)
            for (int b : Lebenslauf_befunde(*kd, p)) {
                dazu(QStringLiteral("%1 %2").arg(p).arg(b));
                ++z;
            }
        return z;
    });
    messen("relationship walk", personen.size(), [&] {
        qint64 z = 0;
        Verwandtschaftsgrade grade;
        grade.n0 = 10;
        for (int i = 0; i < 30; ++i) {  // every cell names its place, so the text tells the walk's end
            grade.zeilen.emplace_back();
            for (int g = 0; g < 2; ++g)
                for (int k = 0; k < Verwandtschaftsgrade::Spalten; ++k)
                    grade.zeilen.back()[size_t(g)][size_t(k)] = QStringLiteral("%1/%2/%3").arg(i + 1).arg(g + 1).arg(k + 1);
        }
        for (qint64 p : personen) {
            const QString t = Verwandtschaft_text(*kd, grade, p, start);
            dazu(t);
            z += t.isEmpty() ? 0 : 1;
        }
        return z;
    });
    messen("link lists", personen.size(), [&] {
        qint64 z = 0;
        for (qint64 p : personen) {
            for (const auto& l :
                 {Quellenliste_laden(*kd, p, QStringLiteral("D")), Verweisliste_laden(*kd, p, QStringLiteral("D"))})
                for (const Verknuepfungseintrag& e : l) {
                    dazu(e.schluessel + e.text);
                    ++z;
                }
            for (const Listeneintrag& e : Stichwortliste_laden(*kd, p, QStringLiteral("D"))) {
                dazu(e.text);
                ++z;
            }
        }
        return z;
    });
    messen("event sentences", ereignisse.size(), [&] {
        qint64 z = 0;
        for (qint64 e : ereignisse) {
            QString ort;
            int art = 0;
            const QString t = Ereignistext_bilden(*kd, arten, e, 0, Modus_Ltext, ort, QString(), QString(), art);
            dazu(t);
            z += t.isEmpty() ? 0 : 1;
        }
        return z;
    });
    return 0;
}

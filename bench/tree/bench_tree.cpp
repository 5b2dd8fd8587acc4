// The catalogue tree fill: kd_bench_tree IN.KD TABLE OUT.dat fills the tree of TABLE (Ort, Namen,
// Referenz, Dokument or Stichwort) of IN.KD, writes it as a tree text file and prints the time and
// the number of nodes; without arguments it builds 30,000 places over six levels and fills those.
// Beside it the yardstick of the same run: the table's rows read by one plain query ordered by
// text, their children gathered in a hash and written depth first as lines of a plain text file;
// the figure is the ratio of fill and write to it.
#include "base/schema.h"
#include "base/treemodul.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Places 1 to n: each level four times the one above, the sixth level taking the rest.
void orte_anlegen(db::Database& kd, int n)
{
    db::Transaction t(kd);
    std::vector<std::pair<qint64, qint64>> ebene;  // first and last number of the level above
    qint64 naechster = 1, von = 0, bis = 0;
    for (int stufe = 0; stufe < 6 && naechster <= n; ++stufe) {
        const qint64 anzahl = stufe == 5 ? n - naechster + 1 : std::min<qint64>(n - naechster + 1, 5LL << (2 * stufe));
        const qint64 anfang = naechster;
        for (qint64 i = 0; i < anzahl; ++i, ++naechster) {
            const qint64 eltern = stufe == 0 ? 0 : von + i % (bis - von + 1);
            kd.execute(QStringLiteral("INSERT INTO Ort (Counter, Name, OberOrt) VALUES (?1, ?2, ?3)"),
                       {db::Value(naechster), db::Value(QStringLiteral("Ort %1").arg(naechster, 6, 10, QLatin1Char('0'))),
                        db::Value(eltern)});
        }
        von = anfang;
        bis = naechster - 1;
    }
    t.commit();
}

// The yardstick: the rows read by one plain query, each parent's children gathered in a hash,
// written depth first from the top records as "level text" lines. Returns the seconds.
double plain(db::Database& kd, const Treemodul::Katalogtabelle& t, const QString& ausgabe, qint64& knoten)
{
    QElapsedTimer uhr;
    uhr.start();
    QHash<qint64, std::vector<std::pair<qint64, QString>>> kinder;
    db::Statement q(kd, QStringLiteral("SELECT Counter, \"%1\", \"%2\" FROM \"%3\" ORDER BY \"%1\" COLLATE KDTEXT")
                            .arg(t.textspalte, t.elternspalte, t.tabelle));
    while (q.step())
        kinder[q.integer(2)].emplace_back(q.integer(0), q.text(1));
    QFile f(ausgabe);
    if (!f.open(QIODevice::WriteOnly))
        throw db::Error{db::ErrGeneral, QStringLiteral("cannot write ") + ausgabe};
    knoten = 0;
    QHash<qint64, bool> gesehen;
    const std::function<void(qint64, int)> schreiben = [&](qint64 eltern, int ebene) {
        const auto it = kinder.constFind(eltern);
        if (it == kinder.cend())
            return;
        for (const auto& [nummer, text] : *it) {
            if (gesehen.contains(nummer))
                continue;  // a cycle of parents
            gesehen.insert(nummer, true);
            f.write(QByteArray::number(ebene) + ' ' + text.toUtf8() + "\r\n");
            ++knoten;
            schreiben(nummer, ebene + 1);
        }
    };
    schreiben(0, 0);
    f.close();
    return double(uhr.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 1 && argc != 4) {
        std::fprintf(stderr, "usage: kd_bench_tree [IN.KD TABLE OUT.dat]\n");
        return 2;
    }
    QTemporaryDir dir;
    std::shared_ptr<db::Database> kd;
    QString tabelle = QStringLiteral("Ort");
    QString ausgabe = dir.filePath(QStringLiteral("baum.dat"));
    try {
        if (argc == 4) {
            kd = db::Database::open(QString::fromLocal8Bit(argv[1]), db::Database::Options{false, true, false});
            tabelle = QString::fromLocal8Bit(argv[2]);
            ausgabe = QString::fromLocal8Bit(argv[3]);
        } else {
            kd = db::Database::open(dir.filePath(QStringLiteral("bench.KD")), db::Database::Options{false, false, true});
            Schema::anlegen(*kd);
            orte_anlegen(*kd, 30000);
        }
        const Treemodul::Katalogtabelle* t = Treemodul::Katalogtabelle_fuer(tabelle);
        if (!t) {
            std::fprintf(stderr, "unknown table %s\n", argv[2]);
            return 2;
        }
        const qint64 zeilen = kd->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t->tabelle)).toInt();
        Treemodul::Baum baum;
        QElapsedTimer uhr;
        uhr.start();
        Treemodul::katalogbaum_fuellen(baum, *kd, *t, int(zeilen));
        const double fuellen = double(uhr.nsecsElapsed()) / 1e9;
        uhr.restart();
        Treemodul::baum_speichern(baum, ausgabe);
        const double schreiben = double(uhr.nsecsElapsed()) / 1e9;
        qint64 knoten = 0;
        const double p = plain(*kd, *t, dir.filePath(QStringLiteral("plain.txt")), knoten);
        std::printf("%lld rows, %d nodes: fill %.3f s, write %.3f s; plain %.3f s (%lld nodes): ratio %.2f\n", zeilen,
                    baum.anzahl(), fuellen, schreiben, p, knoten, (fuellen + schreiben) / p);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    return 0;
}

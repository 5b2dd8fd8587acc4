// A second program on the family database, as a satellite opens it.
//   kd_satellit_probe <program folder> <folder> <file> schreiben <n>   adds n persons, prints each Counter
//   kd_satellit_probe <program folder> <folder> <file> endlos            adds persons until killed
// Every Counter is printed only after its row is committed.
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/programm.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5)
        return 2;
    Programm::zustand().programmordner = a[1];
    Programm::zustand().hauptprogramm = false;
    try {
        if (!Datenbankmodul::Datenbank_oeffnen_intern(a[2], a[3]))
            return 3;
        auto& o = Datenbankmodul::offen();
        const bool endlos = a[4] == QLatin1String("endlos");
        const int n = endlos ? 1 << 30 : (a.size() > 5 ? a[5].toInt() : 1);
        for (int i = 0; i < n; ++i) {
            db::Transaction tr(*o.kd);
            const qint64 c = Datensatz::naechster_Counter(*o.Daten);
            o.kd->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen) VALUES (?1, 'Satellit', ?2)"),
                          {db::Value(c), db::Value(QString::number(i))});
            tr.commit();
            std::printf("%lld\n", static_cast<long long>(c));
            std::fflush(stdout);
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "error %d %s\n", e.number, qPrintable(e.text));
        return 1;
    }
    return 0;
}

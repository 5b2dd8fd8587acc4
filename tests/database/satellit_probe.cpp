// A second program on the family database, as a satellite opens it.
//   kd_satellit_probe <program folder> <folder> <file> schreiben <n>   adds n persons, prints each Counter
//   kd_satellit_probe <program folder> <folder> <file> endlos            adds persons until killed
//   kd_satellit_probe <program folder> <folder> <file> halten            opens it as the programs do
//   kd_satellit_probe - <folder> <file> roh                              opens a plain connection
//   kd_satellit_probe - <folder> <file> gehalten                         prints 1 when a connection holds it
// Every Counter is printed only after its row is committed. "halten" and "roh" print "offen" once
// the file is open and then run the lines of their input: "sql <statement>" prints "ok" or
// "fehler <number>", "wert <query>" prints "wert <the first column of its first row>" or "fehler
// <number>"; "ende" or the end of the input closes it.
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/programm.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

void zeile(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

int befehleAusfuehren(db::Database& d)
{
    zeile("offen");
    char puffer[4096];
    while (std::fgets(puffer, sizeof puffer, stdin)) {
        const QString befehl = QString::fromUtf8(puffer).trimmed();
        if (befehl == QLatin1String("ende"))
            break;
        if (befehl.startsWith(QLatin1String("wert "))) {
            try {
                std::printf("wert %s\n", qPrintable(d.scalar(befehl.mid(5)).text()));
            } catch (const db::Error& e) {
                std::printf("fehler %d %s\n", e.number, qPrintable(e.text));
            }
            std::fflush(stdout);
        } else if (befehl.startsWith(QLatin1String("sql "))) {
            try {
                d.execute(befehl.mid(4));
                zeile("ok");
            } catch (const db::Error& e) {
                std::printf("fehler %d %s\n", e.number, qPrintable(e.text));
                std::fflush(stdout);
            }
        }
    }
    d.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5)
        return 2;
    try {
        const QString pfad = QDir(a[2]).filePath(a[3]);
        if (a[4] == QLatin1String("gehalten")) {
            zeile(db::isHeldOpen(pfad) ? "1" : "0");
            return 0;
        }
        if (a[4] == QLatin1String("roh")) {
            auto d = db::Database::open(pfad);
            return befehleAusfuehren(*d);
        }
        Programm::zustand().programmordner = a[1];
        Programm::zustand().hauptprogramm = false;
        if (!Datenbankmodul::Datenbank_oeffnen_intern(a[2], a[3]))
            return 3;
        auto& o = Datenbankmodul::offen();
        if (a[4] == QLatin1String("halten"))
            return befehleAusfuehren(*o.kd);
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

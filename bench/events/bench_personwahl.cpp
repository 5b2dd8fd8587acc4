// The person chooser over a large family database: opening it on every person, and a search text
// with a date window. kd_bench_personwahl IN.KD uses that database (a copy is opened); without an
// argument a database of 100,000 persons is written first.
#include "main/core/datum.h"
#include "main/reference/personform.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/schema.h"
#include "db/db.h"
#include "sys/paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

// A multiple of the 5000 surnames written below, so each of Name0 to Name4999 goes to exactly 20
// persons.
constexpr int Personen = 100000;

// Every value follows from the running number p, with no random source, so each run writes the
// same rows.
void schreiben(const QString& datei)
{
    auto db = db::Database::open(datei, db::Database::Options{false, false, true});
    Schema::anlegen(*db);
    // One transaction spans all the inserts, which spares a commit for each row.
    db::Transaction t(*db);
    for (int p = 1; p <= Personen; ++p) {
        // Days stop at 28, so every month and year gives a valid date: p = 100000 gives 13 May
        // 1600.
        const qint64 geburt = Serial_aus_Datum(QDate(1600 + p % 400, 1 + p % 12, 1 + p % 28));
        db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, listname, geburtsdatum, geburt_XX, "
                                   "sterbedatum, sterbe_XX, vater, mutter, ort, referenz, marker) VALUES (?1, 'Hans', ?2, ?3, "
                                   "?4, ?5, '__________', 767011, 'XXX_______', 0, 0, 0, 0, 0)"),
                    {db::Value(qint64(p)), db::Value(QStringLiteral("Name%1").arg(p % 5000)),
                     db::Value(p % 2 ? "M" : "W"), db::Value(QStringLiteral("Name%1, Hans").arg(p % 5000)),
                     db::Value(geburt)});
    }
    t.commit();
    // Closed here because main opens the same file again through the database module.
    db->close();
}

double sekunden(const QElapsedTimer& u) { return double(u.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    QElapsedTimer uhr;
    uhr.start();
    if (argc > 1) {
        if (!QFile::copy(QString::fromLocal8Bit(argv[1]), datei)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
    } else {
        schreiben(datei);
        std::printf("wrote %d persons: %.2f s\n", Personen, sekunden(uhr));
    }
    Programm::zustand().programmordner = dir.path();
    sys::setProgramFolder(dir.path());
    // Messages are dropped, so a failed opening shows only in the result tested next.
    DM::dienste().melden = [](DM::Meldungsart, const QString&) {};
    if (!DM::Datenbank_oeffnen_intern(dir.path(), QStringLiteral("bench.KD"))) {
        std::fprintf(stderr, "cannot open the database\n");
        return 1;
    }

    uhr.restart();
    // The time covers construction alone: the form is never shown and no events are processed, so
    // painting is not in it.
    Personform d(Personwahlauftrag{});
    std::printf("chooser opens (%d listed): %.3f s\n", d.Personenliste->count(), sekunden(uhr));

    uhr.restart();
    d.filtern_person();
    std::printf("the whole list refilled (%d listed): %.3f s\n", d.Personenliste->count(), sekunden(uhr));
    uhr.restart();
    // In the generated data the 20 persons called Name12 have p % 400 of 12 or 212: ten are born
    // in 1612 and ten in 1812, and only the latter lie inside the date window.
    d.Presse->setText(QStringLiteral("name12"));
    d.Presse_Datum[0]->setText(QStringLiteral("01-01-1800"));
    d.Presse_Datum[1]->setText(QStringLiteral("31-12-1850"));
    d.filtern_person();
    std::printf("search text with a date window applies (%d listed): %.3f s\n", d.Personenliste->count(), sekunden(uhr));
    // Closed while the temporary folder still exists; its destructor removes it when main returns.
    DM::offen().schliessen();
    return 0;
}

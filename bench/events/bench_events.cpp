// The events window over a large family database: opening the event list, and applying a text
// filter with a date range; the person chooser: opening it on every person, and a search; the
// relatives picker: opening it, and its candidates without the plausibility test. Filter and
// search look for what the data holds, and each prints how many it listed. Each list's opening and
// filter (shown and painted, for the chooser and the picker) stand beside their yardstick of the same
// run, printed as the ratio: the list's own statement stepped once plainly (numbers of every row,
// texts of the first page) and those texts shown in a plain list view of the list's size. A chooser
// or picker that lists other rows than its plain pass read ends the run with exit code 1.
// kd_bench_events IN.KD uses that database (a copy is opened); without an argument a database of
// 100,000 persons with 250,000 events is written first.
#include "bench/common/kopie.h"
#include "bench/common/liste.h"
#include "bench/common/uhr.h"
#include "bench/common/ohne_anzeige.h"
#include "genealogy/datum.h"
#include "main/reference/ereignisse.h"
#include "main/reference/ereignisseform.h"
#include "main/reference/personform.h"
#include "main/reference/personwahl.h"
#include "main/records/personenform.h"
#include "main/records/verwandte.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/schema.h"
#include "db/db.h"
#include "sys/paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <random>

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

using kd_bench::cpu;
using kd_bench::sekunden;

constexpr int Personen = 100000;
constexpr int Ereignisse = 250000;

void schreiben(const QString& datei)
{
    auto db = db::Database::open(datei, db::Database::Options{false, false, true});
    Schema::anlegen(*db);
    std::mt19937 rng(4711);
    const char* arten[] = {"Geburt", "Taufe", "Hochzeit", "Tod", "Beruf"};
    db::Transaction t(*db);
    for (int p = 1; p <= Personen; ++p)
        db->execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, listname, geburtsdatum, geburt_XX, sterbedatum, "
                                   "sterbe_XX, vater, mutter, ort, referenz, marker) VALUES (?1, 'Hans', ?2, ?3, 767011, "
                                   "'XXX_______', 767011, 'XXX_______', 0, 0, 0, 0, 0)"),
                    {db::Value(qint64(p)), db::Value(QStringLiteral("Name%1").arg(p % 5000)),
                     db::Value(QStringLiteral("Name%1, Hans").arg(p % 5000))});
    for (int e = 1; e <= Ereignisse; ++e) {
        const int art = int(rng() % 5);
        const QDate d(1600 + int(rng() % 400), 1 + int(rng() % 12), 1 + int(rng() % 28));
        const qint64 tag = Serial_aus_Datum(d);
        const qint64 person = 1 + qint64(rng() % Personen);
        const QString listentext =
            Ereignis_listentext(d.toString(QStringLiteral("dd-MM-yyyy")), QString(), QString::fromLatin1(arten[art]),
                                QStringLiteral("Hans Name%1 in Ort%2").arg(person % 5000).arg(rng() % 900));
        db->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_XX, datum_bis, datum_bis_xx, "
                                   "Listentext, Chronik, marker, Level, ca, grund, Kurztext, Text, Ort, Referenz, Bild) "
                                   "VALUES (?1, ?2, ?3, '__________', 767011, 'XXX_______', ?4, 'K', 0, 6, ' ', ' ', ' ', ' ', "
                                   "0, 0, 0)"),
                    {db::Value(qint64(e)), db::Value(qint64(art + 1)), db::Value(tag), db::Value(listentext)});
        db->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                    {db::Value(person), db::Value(qint64(e))});
    }
    t.commit();
    db->close();
}

// A date box's text of 1 January (or 31 December) of the year that lies `jahre` off the median
// year of a date column, taken over the rows whose date is known.
QString um_den_median(db::Database& d, const QString& tabelle, const QString& spalte, int jahre)
{
    const QString bekannt = QStringLiteral("%1 <> %2").arg(spalte).arg(Datum_unbekannt);
    const qint64 n = d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabelle, bekannt)).toInt();
    const double median =
        d.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1 OFFSET ?1").arg(spalte, tabelle, bekannt),
                 {db::Value(n / 2)})
            .toDouble();
    const int jahr = Datum_aus_Serial(median).year() + jahre;
    return QStringLiteral("%1-%2")
        .arg(jahre < 0 ? QStringLiteral("01-01") : QStringLiteral("31-12"))
        .arg(jahr, 4, 10, QLatin1Char('0'));
}

QString feld(const QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QLatin1String(name))->text();
}

bool haken(const QWidget& w, const char* name)
{
    return w.findChild<QCheckBox*>(QLatin1String(name))->isChecked();
}

// The person chooser's statement from its controls, as it fills its list.
Abfrage wahlabfrage(const Personform& p)
{
    const Saetze::Personenfilter f =
        Personwahl_filter(feld(p, "Presse"), haken(p, "Filtermarker"), haken(p, "geschlechtfilter(0)"),
                          haken(p, "geschlechtfilter(1)"), feld(p, "Presse_Datum(0)"), feld(p, "Presse_Datum(1)"), 0, 0);
    Abfrage a;
    a.sql = f.abfrage(a.werte);
    return a;
}

// The relatives picker's statement from its request and controls, as it fills its list.
Abfrage kandidatenabfrage(const Personenform& v)
{
    Kandidatenfilter f;
    f.person = v.auftrag().person;
    f.art = Verwandtenart(v.aktuelle_art());
    f.zeile = Kandidaten_zeile(feld(v, "Presse"), haken(v, "Filtermarker"), haken(v, "geschlechtfilter(0)"),
                               haken(v, "geschlechtfilter(1)"), feld(v, "Presse_Datum(0)"), feld(v, "Presse_Datum(1)"));
    f.plausibel = haken(v, "plausibelmarker");
    f.geburt = v.auftrag().geburt;
    f.tod = v.auftrag().tod;
    f.spannen = Verwandtenspannen_laden();
    return Kandidaten_abfrage(f);
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    QElapsedTimer uhr;
    uhr.start();
    if (argc > 1) {
        if (!kd_bench::datenbank_kopieren(argv[1], datei))
            return 1;
    } else {
        schreiben(datei);
        std::printf("wrote %d persons and %d events: %.2f s\n", Personen, Ereignisse, sekunden(uhr));
    }
    DM::Offen* offen = kd_bench::datenbank_oeffnen(dir.path(), QStringLiteral("bench.KD"));
    if (!offen)
        return 1;
    try {
        const qint64 anzahl = offen->kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt();

        uhr.restart();
        double cpu0 = cpu();
        EreignisseForm f(Programm::zustand(), *offen);
        std::printf("  window built: %.3f s\n", sekunden(uhr));
        QElapsedTimer teil;
        teil.start();
        f.Datenquelle_auffrischen();
        std::printf("  list filled: %.3f s\n", sekunden(teil));
        teil.restart();
        f.Datensatz_laden(0);
        std::printf("  first event loaded: %.3f s\n", sekunden(teil));
        const double oeffnen = sekunden(uhr);
        const double oeffnen_cpu = cpu() - cpu0;
        f.show();
        QApplication::processEvents();
        const QSize groesse = f.findChild<QAbstractItemView*>(QStringLiteral("Datenliste"))->size();
        int plain_zeilen = 0;
        const Abfrage liste = Ereignisliste_abfrage();
        const double plain = kd_bench::plain_liste(*offen->kd, liste.sql, liste.werte, groesse, plain_zeilen);
        std::printf("event list opens (%lld events, %d listed): %.3f s (CPU %.3f s), plain %.3f s (%d rows): ratio %.2f\n",
                    static_cast<long long>(anzahl), f.listenzeilen(), oeffnen, oeffnen_cpu, plain, plain_zeilen, oeffnen / plain);

        // Filled again, as after a save.
        uhr.restart();
        cpu0 = cpu();
        f.Datenquelle_auffrischen();
        std::printf("list filled again: %.3f s (CPU %.3f s)\n", sekunden(uhr), cpu() - cpu0);

        // An event far down the list, found by its number.
        const qint64 weit = f.listensatz(f.listenzeilen() * 9 / 10);
        uhr.restart();
        f.Datensatz_laden(weit);
        std::printf("event far down the list loaded: %.3f s\n", sekunden(uhr));

        // Filter and search look for what the data holds: the commonest place of the events (else
        // the commonest surname) and the commonest surname, 25 years either side of the median year.
        db::Database& d = *offen->kd;
        const QString nachname = d.scalar(QStringLiteral("SELECT Nnamen FROM Daten WHERE TRIM(COALESCE(Nnamen, '')) <> '' "
                                                         "GROUP BY Nnamen ORDER BY COUNT(*) DESC, Nnamen LIMIT 1"))
                                     .text()
                                     .trimmed();
        QString ort = d.scalar(QStringLiteral("SELECT o.Name FROM Ereignis e JOIN Ort o ON o.Counter = e.Ort WHERE e.Ort > 0 "
                                              "GROUP BY e.Ort ORDER BY COUNT(*) DESC, e.Ort LIMIT 1"))
                          .text()
                          .trimmed();
        if (ort.isEmpty())
            ort = nachname;
        const QString ereignis_von = um_den_median(d, QStringLiteral("Ereignis"), QStringLiteral("datum_von"), -25);
        const QString ereignis_bis = um_den_median(d, QStringLiteral("Ereignis"), QStringLiteral("datum_von"), 25);
        const QString geburt_von = um_den_median(d, QStringLiteral("Daten"), QStringLiteral("Geburtsdatum"), -25);
        const QString geburt_bis = um_den_median(d, QStringLiteral("Daten"), QStringLiteral("Geburtsdatum"), 25);

        uhr.restart();
        cpu0 = cpu();
        f.Presse()->setText(ort);
        f.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(0)"))->setText(ereignis_von);
        f.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(1)"))->setText(ereignis_bis);
        f.filtern();
        const double filter = sekunden(uhr);
        const double filter_cpu = cpu() - cpu0;
        Ereignisfilter ef;
        ef.suchtext = f.Presse()->text();
        ef.von_box = ereignis_von;
        ef.bis_box = ereignis_bis;
        const Abfrage gefiltert = Ereignisfilter_abfrage(ef);
        const double filter_plain = kd_bench::plain_liste(d, gefiltert.sql, gefiltert.werte, groesse, plain_zeilen);
        std::printf(
            "text filter with a date range applies (\"%s\", %s to %s: %d listed): %.3f s (CPU %.3f s), plain %.3f s (%d rows): "
            "ratio %.2f\n",
            qPrintable(ort), qPrintable(ereignis_von), qPrintable(ereignis_bis), f.listenzeilen(), filter, filter_cpu,
            filter_plain, plain_zeilen, filter / filter_plain);

        // The chooser and the picker, shown and painted, each beside its own statement stepped
        // plainly with the same yardstick as the event list.
        uhr.restart();
        Personform p(Personwahlauftrag{});
        p.show();
        QApplication::processEvents();
        auto* wahlliste = p.findChild<QAbstractItemView*>(QStringLiteral("Personenliste"));
        const double wahl = sekunden(uhr);
        const int wahl_zeilen = wahlliste->model()->rowCount();
        const QSize wahlgroesse = wahlliste->size();
        const Abfrage alle = wahlabfrage(p);
        const double wahl_plain = kd_bench::plain_liste(d, alle.sql, alle.werte, wahlgroesse, plain_zeilen);
        std::printf("person chooser opens (%d listed): %.3f s, plain %.3f s (%d rows): ratio %.2f\n", wahl_zeilen, wahl,
                    wahl_plain, plain_zeilen, wahl / wahl_plain);
        int abweichungen = wahl_zeilen != plain_zeilen;
        uhr.restart();
        p.findChild<QLineEdit*>(QStringLiteral("Presse"))->setText(nachname);
        p.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(0)"))->setText(geburt_von);
        p.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(1)"))->setText(geburt_bis);
        p.filtern_person();
        QApplication::processEvents();
        const double suche = sekunden(uhr);
        const int such_zeilen = wahlliste->model()->rowCount();
        const Abfrage gesucht = wahlabfrage(p);
        const double suche_plain = kd_bench::plain_liste(d, gesucht.sql, gesucht.werte, wahlgroesse, plain_zeilen);
        std::printf("person search with a date window applies (\"%s\", %s to %s: %d listed): %.3f s, plain %.3f s (%d rows): "
                    "ratio %.2f\n",
                    qPrintable(nachname), qPrintable(geburt_von), qPrintable(geburt_bis), such_zeilen, suche, suche_plain,
                    plain_zeilen, suche / suche_plain);
        abweichungen += such_zeilen != plain_zeilen;

        uhr.restart();
        Verwandtenauftrag va;
        va.person = 1;
        va.geburt = QStringLiteral("01-01-1850");
        va.tod = QStringLiteral("01-01-4000");
        va.art = Verwandtenart::Ehepartner;
        Personenform v(Programm::zustand(), *offen, va);
        v.show();
        QApplication::processEvents();
        double picker = sekunden(uhr);
        const QSize pickergroesse = v.findChild<QAbstractItemView*>(QStringLiteral("Personenliste"))->size();
        Abfrage kandidaten = kandidatenabfrage(v);
        double picker_plain = kd_bench::plain_liste(d, kandidaten.sql, kandidaten.werte, pickergroesse, plain_zeilen);
        std::printf("relatives picker opens (%zu listed): %.3f s, plain %.3f s (%d rows): ratio %.2f\n", v.kandidaten().size(),
                    picker, picker_plain, plain_zeilen, picker / picker_plain);
        abweichungen += int(v.kandidaten().size()) != plain_zeilen;
        uhr.restart();
        v.findChild<QCheckBox*>(QStringLiteral("plausibelmarker"))->setChecked(false);
        v.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(0)"))->setText(QStringLiteral("__-__-____"));
        v.findChild<QLineEdit*>(QStringLiteral("Presse_Datum(1)"))->setText(QStringLiteral("__-__-____"));
        v.findChild<QCheckBox*>(QStringLiteral("geschlechtfilter(1)"))->setChecked(false);
        v.filtern();
        QApplication::processEvents();
        picker = sekunden(uhr);
        kandidaten = kandidatenabfrage(v);
        picker_plain = kd_bench::plain_liste(d, kandidaten.sql, kandidaten.werte, pickergroesse, plain_zeilen);
        std::printf("relatives picker lists every candidate (%zu listed): %.3f s, plain %.3f s (%d rows): ratio %.2f\n",
                    v.kandidaten().size(), picker, picker_plain, plain_zeilen, picker / picker_plain);
        abweichungen += int(v.kandidaten().size()) != plain_zeilen;
        if (abweichungen > 0) {
            std::fprintf(stderr, "the chooser or the picker did not list what its plain pass read\n");
            offen->schliessen();
            return 1;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s: the database cannot be read: %s\n", argc > 1 ? argv[1] : "bench.KD", qPrintable(e.text));
        return 1;
    }
    offen->schliessen();
    return 0;
}

// kd_bench_list_reports IN.KD REPORT OUT [--per-record] [--count N] [--bearers N] [--carriers N]
//                       [--places N] [--pictures N] [--notes N] [COUNTER...]
// Prints records of a list report (Familien, Dokumente, Ereignisse, Orte, Bilder, Referenzen, Namen,
// Stichwoerter, Adressen, Datenblaetter) without a window into OUT (.pdf,
// .rtf or .html; --per-record: one HTML file per record, then the preview run), all records when
// none are named (--count N: the first N of the list). Prints the time of a filter of the record
// list, of the print run and of the export, and the page count. Personenliste: the time of marking
// the last person with all its ancestors, then the first N persons (--count) chosen and printed;
// Jahrestage: the births of every person collected and the calendar printed (its total and ratio
// count the collection).
// --bearers N: first writes into IN.KD that its most borne name is borne by N persons and prints that
// name's record; --carriers N: first adds a keyword carried by N persons and prints its record (the
// names and keywords reports of a large tree; without COUNTER these records are printed).
// --places N, --pictures N, --notes N: first writes into IN.KD that it has N places, pictures and
// notes (adding rows named "Benchmark ..." where it has fewer) and spreads the place, picture and
// note columns of its persons, events, families, places and pictures over them (every 4th person
// and every event with a place gets one of the places, every 5th person, family and every 10th
// event a picture, every 5th person, event, family, place and picture a note), so that the places,
// pictures and notes reports print uses; the pictures share one small picture file beside IN.KD.
// The person reports (Datenblaetter, Personenliste, Jahrestage) load the proband first, as their
// window does when it is activated. The run's program folder stands for the program folder
// (programmordner.h).
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "reports/adressen/adressen.h"
#include "reports/bilder/bilder.h"
#include "reports/datenblaetter/datenblatt.h"
#include "reports/jahrestage/kalender.h"
#include "reports/personenliste/liste.h"
#include "reports/dokumente/dokumente.h"
#include "reports/ereignisse/ereignisse.h"
#include "reports/familien/familien.h"
#include "reports/namen/namen.h"
#include "reports/orte/orte.h"
#include "reports/referenzen/referenzen.h"
#include "reports/stichwoerter/stichwoerter.h"

#include "reportframe/allgemein.h"
#include "reportframe/drucklauf.h"
#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"
#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/datenbankmodul.h"
#include "base/saetze/personen.h"
#include "base/schema.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Processor time of this thread in nanoseconds.
qint64 prozessorzeit()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Links persons (by number, those not linked yet) to the target until it has n rows; returns the
// rows added.
qint64 verbinden(db::Database& kd, const QString& tabelle, const QString& spalten, const QString& werte, qint64 ziel, qint64 n)
{
    const qint64 da =
        kd.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Ziel = ?1").arg(tabelle), {db::Value(ziel)}).toInt();
    if (da >= n)
        return 0;
    db::Transaction tr(kd);
    kd.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM Daten WHERE Counter NOT IN "
                              "(SELECT Quelle FROM %1 WHERE Ziel = ?1) ORDER BY Counter LIMIT ?2")
                   .arg(tabelle, spalten, werte),
               {db::Value(ziel), db::Value(n - da)});
    tr.commit();
    return n - da;
}

// The record numbers of a table (those matching `bedingung`) in their order.
std::vector<qint64> nummern(db::Database& kd, const QString& tabelle, const QString& bedingung = QStringLiteral("1"))
{
    std::vector<qint64> v;
    db::Statement st(kd, QStringLiteral("SELECT Counter FROM %1 WHERE %2 ORDER BY Counter").arg(tabelle, bedingung));
    while (st.step())
        v.push_back(st.integer(0));
    return v;
}

// Rows added to the table until it has n; `binden` binds the new row's Counter (?1) and its k-th
// place among the added ones to the insert. Returns the rows added.
qint64 auffuellen(db::Database& kd, const QString& tabelle, const char* einfuegen, qint64 n,
                  const std::function<void(db::Statement&, qint64)>& binden)
{
    const qint64 da = kd.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt();
    if (da >= n)
        return 0;
    qint64 counter = kd.scalar(QStringLiteral("SELECT COALESCE(MAX(Counter), 0) FROM %1").arg(tabelle)).toInt();
    db::Transaction tr(kd);
    db::Statement q(kd, einfuegen);
    for (qint64 k = 0; k < n - da; ++k) {
        q.bind(1, ++counter);
        binden(q, da + k);
        q.execute();
    }
    tr.commit();
    return n - da;
}

// Gives the column of the table's rows chosen by `bedingung` one of the targets each, scattered
// (Counter times a prime, modulo their count); returns the rows changed.
qint64 verteilen(db::Database& kd, const QString& tabelle, const QString& spalte, const QString& bedingung,
                 const std::vector<qint64>& ziele)
{
    if (ziele.empty())
        return 0;
    const std::vector<qint64> zeilen = nummern(kd, tabelle, bedingung);
    db::Transaction tr(kd);
    db::Statement q(kd, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE Counter = ?2").arg(tabelle, spalte));
    for (qint64 c : zeilen) {
        q.bind(1, ziele[size_t((c * 7919) % qint64(ziele.size()))]);
        q.bind(2, c);
        q.execute();
    }
    tr.commit();
    return qint64(zeilen.size());
}

// --places, --pictures, --notes (see above); false when the picture file cannot be written.
bool verwendungen_anlegen(db::Database& kd, const QFileInfo& ein, qint64 orte, qint64 bilder, qint64 notizen)
{
    const double heute = 46375;
    if (orte > 0) {
        const std::vector<qint64> alt = nummern(kd, QStringLiteral("Ort"));
        const qint64 neu = auffuellen(
            kd, QStringLiteral("Ort"),
            "INSERT INTO Ort (Counter, Name, Soundex, Oberort, Memo, Bild, Referenz, markierung, marker, erfasst, geaendert) "
            "VALUES (?1, ?2, '', ?3, ?4, 0, 0, 0, 0, ?5, ?5)",
            orte, [&](db::Statement& q, qint64 k) {
                q.bind(2, QStringLiteral("Benchmark-Ort %1").arg(k, 6, 10, QLatin1Char('0')));
                q.bind(3, alt.empty() ? qint64(0) : alt[size_t(k) % alt.size()]);
                q.bind(4, QStringLiteral("Ort %1 der Messung.").arg(k));
                q.bind(5, heute);
            });
        const std::vector<qint64> alle = nummern(kd, QStringLiteral("Ort"));
        const qint64 e = verteilen(kd, QStringLiteral("Ereignis"), QStringLiteral("Ort"), QStringLiteral("Ort <> 0"), alle);
        const qint64 p = verteilen(kd, QStringLiteral("Daten"), QStringLiteral("ort"), QStringLiteral("Counter % 4 = 0"), alle);
        std::printf("%lld places (%lld added), on %lld events and %lld persons\n", qlonglong(alle.size()), qlonglong(neu),
                    qlonglong(e), qlonglong(p));
    }
    if (bilder > 0) {
        const QString ordner = ein.absolutePath() + QStringLiteral("/Bilder/");
        const QString datei = QStringLiteral("benchmark.png");
        if (!QFileInfo::exists(ordner + datei)) {
            QImage bild(240, 160, QImage::Format_RGB32);
            bild.fill(QColor(200, 220, 240));
            QPainter p(&bild);
            p.drawEllipse(40, 20, 160, 120);
            p.end();
            if (!QDir().mkpath(ordner) || !bild.save(ordner + datei)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(ordner + datei));
                return false;
            }
        }
        const std::vector<qint64> orteDa = nummern(kd, QStringLiteral("Ort"));
        const qint64 neu = auffuellen(
            kd, QStringLiteral("Bilder"),
            "INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile, MCIfile, MCIpfad, MCItext, Datum, datum_xx, "
            "ca, Ort, Referenz, markierung, marker, erfasst, geaendert) "
            "VALUES (?1, ?2, ?3, ?4, ?5, '', '', '', ?6, '', '', ?7, 0, 0, 0, ?8, ?8)",
            bilder, [&](db::Statement& q, qint64 k) {
                q.bind(2, QStringLiteral("Benchmark-Bild %1").arg(k, 6, 10, QLatin1Char('0')));
                q.bind(3, QStringLiteral("Bild %1 der Messung.").arg(k));
                q.bind(4, ordner);
                q.bind(5, datei);
                q.bind(6, double(-50000 + k % 40000));
                q.bind(7, orteDa.empty() ? qint64(0) : orteDa[size_t((k * 7919) % qint64(orteDa.size()))]);
                q.bind(8, heute);
            });
        const std::vector<qint64> alle = nummern(kd, QStringLiteral("Bilder"));
        const qint64 p = verteilen(kd, QStringLiteral("Daten"), QStringLiteral("bild"), QStringLiteral("Counter % 5 = 3"), alle);
        const qint64 e =
            verteilen(kd, QStringLiteral("Ereignis"), QStringLiteral("Bild"), QStringLiteral("Counter % 10 = 4"), alle);
        const qint64 f =
            verteilen(kd, QStringLiteral("Familie"), QStringLiteral("Bild"), QStringLiteral("Counter % 5 = 3"), alle);
        std::printf("%lld pictures (%lld added), on %lld persons, %lld events and %lld families\n", qlonglong(alle.size()),
                    qlonglong(neu), qlonglong(p), qlonglong(e), qlonglong(f));
    }
    if (notizen > 0) {
        const qint64 neu =
            auffuellen(kd, QStringLiteral("Referenz"),
                       "INSERT INTO Referenz (Counter, Name, Memo, Oberreferenz, markierung, marker, erfasst, geaendert) "
                       "VALUES (?1, ?2, ?3, 0, 0, 0, ?4, ?4)",
                       notizen, [&](db::Statement& q, qint64 k) {
                           q.bind(2, QStringLiteral("Benchmark-Notiz %1").arg(k, 6, 10, QLatin1Char('0')));
                           q.bind(3, QStringLiteral("Notiz %1 der Messung: Kirchenbuch, Band %2.").arg(k).arg(k % 40 + 1));
                           q.bind(4, heute);
                       });
        const std::vector<qint64> alle = nummern(kd, QStringLiteral("Referenz"));
        qint64 n = 0;
        const std::pair<const char*, const char*> spalten[] = {{"Daten", "referenz"},
                                                               {"Ereignis", "Referenz"},
                                                               {"Familie", "Referenz"},
                                                               {"Ort", "Referenz"},
                                                               {"Bilder", "Referenz"}};
        for (const auto& [tabelle, spalte] : spalten)
            n +=
                verteilen(kd, QString::fromLatin1(tabelle), QString::fromLatin1(spalte), QStringLiteral("Counter % 5 = 1"), alle);
        std::printf("%lld notes (%lld added), on %lld records\n", qlonglong(alle.size()), qlonglong(neu), qlonglong(n));
    }
    return true;
}

qint64 zahl(QStringList& a, const QString& option)
{
    const int i = a.indexOf(option);
    if (i < 0 || i + 1 >= a.size())
        return -1;
    const qint64 n = a[i + 1].toLongLong();
    a.remove(i, 2);
    return n;
}

}  // namespace

namespace {

// A full pedigree of 15 generations (32,767 persons in Kekule order) in a database of its own:
// the person and all its ancestors marked.
void tiefe_ahnenreihe_messen(const QTemporaryDir& dir)
{
    QElapsedTimer t;
    auto tief = db::Database::open(dir.filePath(QStringLiteral("tief.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*tief);
    const qint64 n = (qint64(1) << 15) - 1;
    {
        db::Transaction tr(*tief);
        db::Statement q(*tief, "INSERT INTO Daten (Counter, Vater, Mutter, Geschlecht, Listname, Markierung) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, 0)");
        for (qint64 i = 1; i <= n; ++i) {
            q.bind(1, i);
            q.bind(2, 2 * i <= n ? 2 * i : 0);
            q.bind(3, 2 * i + 1 <= n ? 2 * i + 1 : 0);
            q.bind(4, i % 2 == 0 ? QStringLiteral("M") : QStringLiteral("W"));
            q.bind(5, QStringLiteral("P%1").arg(i));
            q.execute();
        }
        tr.commit();
    }
    t.start();
    const auto w = Saetze::Personen::vorfahren(*tief, 1);
    Saetze::Personen::waehlen(*tief, w.personen, true);
    std::printf("marking a person with its ancestors over 15 generations: %lld persons in %lld ms\n",
                qlonglong(w.personen.size()), t.elapsed());
}

// Personenliste: the last person marked with its ancestors, a deep pedigree and the first
// person's descendants, each timed; then the first N persons (--count) chosen and printed as the
// list's window runs it. Gives the print run's time.
qint64 personenliste_messen(Datenbankmodul::Offen& offen, print::Control& pv, const QTemporaryDir& dir, qint64 anzahl)
{
    db::Database& kd = *offen.kd;
    QElapsedTimer t;
    Modul::einstellungen_laden(Personenliste::einstellungen(), dir.filePath(QStringLiteral("listen/x.ini")),
                               Modul::druckelemente(), pv);
    const qint64 letzter = kd.scalar(QStringLiteral("SELECT max(Counter) FROM Daten")).toInt();
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter{}, false);
    t.start();
    const auto w = Saetze::Personen::vorfahren(kd, letzter);
    Saetze::Personen::waehlen(kd, w.personen, true);
    std::printf("marking person %lld with its ancestors: %lld persons in %lld ms\n", qlonglong(letzter),
                qlonglong(w.personen.size()), t.elapsed());
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter{}, false);
    tiefe_ahnenreihe_messen(dir);
    // A large walk: the descendants of the first person.
    t.start();
    const auto nf = Saetze::Personen::nachfahren(kd, 1);
    Saetze::Personen::waehlen(kd, nf.personen, true);
    std::printf("marking person 1 with its descendants: %lld persons in %lld ms\n", qlonglong(nf.personen.size()), t.elapsed());
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter{}, false);
    kd.execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Counter IN (SELECT Counter FROM Daten ORDER BY "
                              "Listname LIMIT ?1)"),
               {db::Value(anzahl >= 0 ? anzahl : qint64(10000))});
    // as the list's window runs it
    const qint64 druck = kd_bench::berichtslauf(offen, [&] { Personenliste::liste_drucken(offen, pv, {}); });
    std::printf("Personenliste: %lld persons, print run %lld ms", qlonglong(Saetze::Personen::wahlzahlen(kd).first), druck);
    Saetze::Personen::alle_waehlen(kd, Saetze::Personenfilter{}, false);
    return druck;
}

// Jahrestage: the births of every person collected, then the calendar printed. Gives both times
// together.
qint64 jahrestage_messen(Datenbankmodul::Offen& offen, print::Control& pv, const QTemporaryDir& dir)
{
    db::Database& kd = *offen.kd;
    QElapsedTimer t;
    Modul::einstellungen_laden(Jahrestage::einstellungen(), dir.filePath(QStringLiteral("listen/x.ini")), Modul::druckelemente(),
                               pv);
    std::vector<qint64> alle;
    for (const Listen::Eintrag& e :
         Listen::zeilen(kd, Listen::alle(QStringLiteral("Daten"), QStringLiteral("Listname")), QStringLiteral("Listname")))
        alle.push_back(e.nummer);
    // The collection as the calendar's window makes it before its run, its memory counted.
    kd_bench::laufBeginnt();
    t.start();
    const auto e = Jahrestage::sammeln(kd, alle, 1);
    const qint64 gesammelt = t.elapsed();
    std::printf("Jahrestage: %lld births of %lld persons collected in %lld ms (peak memory %.0f MB)", qlonglong(e.size()),
                qlonglong(alle.size()), gesammelt, kd_bench::statusMb("VmHWM"));
    t.start();
    {
        // as the calendar's window prints it
        const Modul::Drucklauf lauf(offen, Modul::Drucklauf::Umfang::Bericht);
        Jahrestage::kalender_drucken(offen, pv, {}, e);
    }
    std::printf(", print run %lld ms", t.elapsed());
    // The calendar's total counts the collection too.
    return gesammelt + t.elapsed();
}

// The person reports printed as one document (Personenliste with liste_, else Jahrestage): the
// run's figures, its pages and the file written. Gives the program's exit code.
int dokumentbericht(Datenbankmodul::Offen& offen, print::Control& pv, const QTemporaryDir& dir, bool liste_, qint64 anzahl,
                    const QString& aus)
{
    QElapsedTimer t;
    // The reports printed as one document.
    const QString endung = QFileInfo(aus).suffix().toLower();
    pv.setExportFormat(endung == QStringLiteral("rtf") ? 4 : endung.startsWith(QStringLiteral("htm")) ? 1 : 0);
    pv.setExportFile(pv.exportFormat() ? aus : QString());
    const qint64 druck = liste_ ? personenliste_messen(offen, pv, dir, anzahl) : jahrestage_messen(offen, pv, dir);
    t.start();
    const int seiten = pv.pageCount();
    qint64 gesamt = druck + t.elapsed();
    std::printf(", %d pages, pagination %lld ms", seiten, t.elapsed());
    bool geschrieben = true;
    if (endung == QStringLiteral("pdf"))
        geschrieben = kd_bench::pdf_schreiben(pv, aus, gesamt);
    std::printf(", total %lld ms\n", gesamt);
    kd_bench::lauf_schliessen(pv, aus, gesamt);
    return geschrieben && kd_bench::stoppmeldungen() == 0 ? 0 : 1;
}

// The events report: the record list's filter by a name, the same with a kind and a date range,
// and a wide one (a kind word and 150 years), each the best of three runs; then the whole list.
void ereignisfilter_messen(db::Database& kd, const Listen::Bericht& b)
{
    QElapsedTimer t;
    const QString name =
        kd.scalar(QStringLiteral("SELECT nnamen FROM Daten GROUP BY nnamen ORDER BY COUNT(*) DESC LIMIT 1")).text().trimmed();
    struct Fall {
        QString muster;
        int art;
        const char *von, *bis;
    };
    const Fall faelle[] = {
        {name, -1, "", ""}, {name, 1, "01-01-1700", "31-12-1850"}, {QStringLiteral("Geburt"), -1, "01-01-1700", "31-12-1850"}};
    for (const Fall& x : faelle) {
        Ereignisse::Filter f;
        f.muster = Modul::suchmuster(x.muster);
        f.art = x.art;
        f.ereignisdatum = *x.von != 0;
        f.von = QString::fromLatin1(x.von);
        f.bis = QString::fromLatin1(x.bis);
        // The best of three runs, with the processor time it took (a busy machine stretches the
        // elapsed time).
        qint64 best = -1, cpu = 0;
        size_t zeilen = 0;
        for (int lauf = 0; lauf < 3; ++lauf) {
            const qint64 c0 = prozessorzeit();
            t.start();
            const auto z = Listen::zeilen(kd, Ereignisse::abfrage(f), b.feld);
            const qint64 ms = t.elapsed();
            if (best < 0 || ms < best) {
                best = ms;
                cpu = (prozessorzeit() - c0) / 1000000;
            }
            zeilen = z.size();
        }
        // The yardstick: the filter's statement stepped plainly, numbers and texts taken.
        const Listen::Abfrage a = Ereignisse::abfrage(f);
        QElapsedTimer p;
        p.start();
        db::Statement q(kd, a.sql);
        for (int i = 0; i < int(a.werte.size()); ++i)
            q.bind(i + 1, a.werte[size_t(i)]);
        std::vector<std::pair<qint64, QString>> plain;
        while (q.step())
            plain.emplace_back(q.integer(0), q.text(1));
        const double pms = double(p.nsecsElapsed()) / 1e6;
        std::printf(
            "filter \"%s\" kind %d %s-%s: %lld rows in %lld ms (processor %lld ms), plain %.1f ms (%zu rows): ratio %.2f\n",
            qPrintable(f.muster), x.art, x.von, x.bis, qlonglong(zeilen), best, cpu, pms, plain.size(), double(best) / pms);
    }
    t.start();
    const auto alle = Listen::zeilen(kd, Listen::alle(b.tabelle, b.feld), b.feld);
    std::printf("whole list: %lld rows in %lld ms\n", qlonglong(alle.size()), t.elapsed());
}

// --bearers and --carriers: the most borne name borne by traeger persons, a keyword carried by
// stichwortzahl records; gives their records.
std::vector<Listen::Eintrag> traeger_anlegen(db::Database& kd, qint64 traeger, qint64 stichwortzahl)
{
    std::vector<Listen::Eintrag> vorbereitet;
    if (traeger > 0) {
        const qint64 name =
            kd.scalar(QStringLiteral("SELECT Ziel FROM Namen_DS GROUP BY Ziel ORDER BY COUNT(*) DESC LIMIT 1")).toInt();
        const qint64 neu = verbinden(kd, QStringLiteral("Namen_DS"), QStringLiteral("Quelle, Ziel, Ursprung, Stellung"),
                                     QStringLiteral("Counter, ?1, 'D', 1"), name, traeger);
        std::printf("name %lld borne by %lld persons (%lld links added)\n", qlonglong(name), qlonglong(traeger), qlonglong(neu));
        vorbereitet.push_back({QString::number(name), name});
    }
    if (stichwortzahl > 0) {
        qint64 wort = kd.scalar(QStringLiteral("SELECT Counter FROM Stichwort WHERE Stichwort = 'Benchmark'")).toInt();
        if (wort == 0) {
            wort = kd.scalar(QStringLiteral("SELECT COALESCE(MAX(Counter), 0) + 1 FROM Stichwort")).toInt();
            kd.execute(
                QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, text, Oberstichwort) VALUES (?1, 'Benchmark', '', 0)"),
                {db::Value(wort)});
        }
        const qint64 neu = verbinden(kd, QStringLiteral("Stichwort_DS"), QStringLiteral("Quelle, Ursprung, Ziel"),
                                     QStringLiteral("Counter, 'D', ?1"), wort, stichwortzahl);
        std::printf("keyword %lld carried by %lld records (%lld links added)\n", qlonglong(wort), qlonglong(stichwortzahl),
                    qlonglong(neu));
        vorbereitet.push_back({QString::number(wort), wort});
    }
    return vorbereitet;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QStringList a = kd_bench::argumente();
    bool einzeln = a.removeAll(QStringLiteral("--per-record")) > 0;
    const qint64 anzahl = zahl(a, QStringLiteral("--count"));
    const qint64 traeger = zahl(a, QStringLiteral("--bearers"));
    const qint64 stichwortzahl = zahl(a, QStringLiteral("--carriers"));
    const qint64 ortzahl = zahl(a, QStringLiteral("--places"));
    const qint64 bildzahl = zahl(a, QStringLiteral("--pictures"));
    const qint64 notizzahl = zahl(a, QStringLiteral("--notes"));
    if (a.size() < 3) {
        std::fprintf(stderr, "kd_bench_list_reports IN.KD REPORT OUT [--per-record] [--count N] [--bearers N] [--carriers N] "
                             "[--places N] [--pictures N] [--notes N] [COUNTER...]\n");
        return 2;
    }
    if (!kd_bench::datenbank_da(a))
        return 2;
    const QFileInfo ein(a[0]);
    const QString bericht = a[1], aus = QFileInfo(a[2]).absoluteFilePath();
    const std::pair<const char*, Listen::Bericht (*)()> berichte[] = {
        {"Familien", Familien::bericht},     {"Orte", Orte::bericht},
        {"Ereignisse", Ereignisse::bericht}, {"Dokumente", Dokumente::bericht},
        {"Bilder", Bilder::bericht},         {"Referenzen", Referenzen::bericht},
        {"Namen", Namen::bericht},           {"Stichwoerter", Stichwoerter::bericht},
        {"Adressen", Adressen::bericht},     {"Datenblaetter", Datenblaetter::bericht}};
    Listen::Bericht b;
    bool bekannt = false;
    for (const auto& [name, bau] : berichte)
        if (bericht.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            b = bau();
            bekannt = true;
        }
    if (!bekannt && bericht.compare(QStringLiteral("Personenliste"), Qt::CaseInsensitive) != 0 &&
        bericht.compare(QStringLiteral("Jahrestage"), Qt::CaseInsensitive) != 0) {
        std::fprintf(stderr, "unknown report %s\n", qPrintable(bericht));
        return 2;
    }

    QTemporaryDir dir;
    print::Control pv;
    Datenbankmodul::Offen* offen = kd_bench::druckrahmen_starten(dir.path(), ein, pv);
    if (!offen)
        return 1;
    db::Database& kd = *offen->kd;
    if ((ortzahl > 0 || bildzahl > 0 || notizzahl > 0) && !verwendungen_anlegen(kd, ein, ortzahl, bildzahl, notizzahl))
        return 1;

    const bool liste_ = bericht.compare(QStringLiteral("Personenliste"), Qt::CaseInsensitive) == 0;
    const bool kalender = bericht.compare(QStringLiteral("Jahrestage"), Qt::CaseInsensitive) == 0;
    // The person reports' window loads the proband each time it is activated, for the relationship
    // of each person to it.
    if (liste_ || kalender || b.tabelle == QStringLiteral("Daten"))
        Modul::proband_laden(*offen);
    if (liste_ || kalender)
        return dokumentbericht(*offen, pv, dir, liste_, anzahl, aus);
    if (bericht.compare(QStringLiteral("Ereignisse"), Qt::CaseInsensitive) == 0)
        ereignisfilter_messen(kd, b);

    const std::vector<Listen::Eintrag> vorbereitet = traeger_anlegen(kd, traeger, stichwortzahl);

    std::vector<Listen::Eintrag> liste;
    if (!vorbereitet.empty() && a.size() <= 3) {
        liste = vorbereitet;
    } else if (a.size() > 3) {
        for (int i = 3; i < a.size(); ++i)
            liste.push_back({a[i], a[i].toLongLong()});
    } else {
        liste = Listen::zeilen(kd, Listen::alle(b.tabelle, b.feld), b.feld);
        if (anzahl >= 0 && qint64(liste.size()) > anzahl)
            liste.resize(size_t(anzahl));
    }
    Modul::einstellungen_laden(b.einstellungen, dir.filePath(QStringLiteral("listen/") + b.inidatei), Modul::druckelemente(), pv);

    const QString endung = QFileInfo(aus).suffix().toLower();
    if (endung == QStringLiteral("rtf"))
        pv.setExportFormat(4);
    else if (endung == QStringLiteral("html") || endung == QStringLiteral("htm"))
        pv.setExportFormat(1);
    pv.setExportFile(pv.exportFormat() ? aus : QString());
    Listen::Lauf l;
    l.pv = &pv;
    l.offen = offen;
    l.buchstabe = b.buchstabe;
    l.drucken = [&b, offen](qint64 n) { b.drucken(*offen, n); };
    l.einzelnFragen = [einzeln] { return einzeln; };
    l.fehlerMelden = [](const QString& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f));
        ++kd_bench::stoppmeldungen();
    };
    const qint64 lauf = kd_bench::berichtslauf(*offen, [&] { Listen::auswahldrucken(l, liste); });
    std::printf("%s: %lld records, print run %lld ms", qPrintable(bericht), qlonglong(liste.size()), lauf);
    if (einzeln)
        std::printf(" (%lld HTML files and the preview run)", qlonglong(l.dateien.size()));
    return kd_bench::abschliessen(pv, aus, lauf) ? 0 : 1;
}

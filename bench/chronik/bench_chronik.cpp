// kd_bench_chronik IN.KD TEMPLATE OUT
//   Prints the chronicle (TEMPLATE a .cro file) or the place chronicle (a .ocr file) of IN.KD without a
//   window into OUT (.pdf, .rtf or .html): the time of the marking (chronicle), of the print run, the
//   pagination and the export, and the page count.
// kd_bench_chronik IN.KD TEMPLATE --write [N [E]]
//   Writes a template to measure with: a .cro of the family with the most members (level 6; when
//   IN.KD has none, a new family of its ten youngest persons with both parents) with the first N
//   events chosen besides; a .ocr with N places (all when N is missing) checked, every
//   kind selected, level 6. For a .ocr, when IN.KD has fewer than N places it first gets new places
//   in a hierarchy of four levels, and its first E dated events (default 50,000) are spread over
//   all places, the other events losing their place: run it on a copy. Prints the time of the save.
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "reports/chronik/chronik.h"
#include "reports/chronik/druck.h"
#include "reports/ortschronik/ortschronik.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/drucklauf.h"
#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/saetze/familien.h"
#include "base/saetze/orte.h"
#include "base/sprachemodul.h"
#include "base/treemodul.h"
#include "print/control.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

std::vector<qint64> erste(db::Database& kd, const char* sql, qint64 n)
{
    std::vector<qint64> v;
    db::Statement s(kd, sql);
    s.bind(1, n);
    while (s.step())
        v.push_back(s.integer(0));
    return v;
}

Treemodul::Baum ortsbaum(db::Database& kd)
{
    Treemodul::Baum b;
    Treemodul::katalogbaum_fuellen(b, kd, *Treemodul::Katalogtabelle_fuer(QStringLiteral("Auswahl")));
    return b;
}

// New places up to n in all (each new one under the one ten before it, so four levels), and the
// first e dated events spread over all places, every other event at no place.
void orte_anlegen(db::Database& kd, qint64 n, qint64 e)
{
    const qint64 da = Saetze::Orte::anzahl(kd);
    if (da >= n)
        return;
    db::Transaction tr(kd);
    const qint64 erste_nummer = kd.scalar(QStringLiteral("SELECT COALESCE(MAX(Counter), 0) + 1 FROM Ort")).toInt();
    std::vector<qint64> neu = erste(kd, "SELECT Counter FROM Ort ORDER BY Counter LIMIT ?1", da);
    for (qint64 i = 0; i < n - da; ++i) {
        const qint64 nr = erste_nummer + i;
        const qint64 ober = i >= 10 && (i / 10) % 4 != 0 ? nr - 10 : 0;
        Saetze::Orte::einfuegen(kd, nr, QStringLiteral("Ort %1").arg(nr), 1, 0);
        if (ober)
            kd.execute(QStringLiteral("UPDATE Ort SET Oberort = ?1 WHERE Counter = ?2"), {db::Value(ober), db::Value(nr)});
        neu.push_back(nr);
    }
    kd.execute(QStringLiteral("UPDATE Ereignis SET Ort = 0"));
    db::Statement ev(kd,
                     "SELECT Counter FROM Ereignis WHERE datum_von > -620910 AND datum_von < 767011 ORDER BY Counter LIMIT ?1");
    ev.bind(1, e);
    std::vector<qint64> ereignisse;
    while (ev.step())
        ereignisse.push_back(ev.integer(0));
    db::Statement setzen(kd, "UPDATE Ereignis SET Ort = ?1 WHERE Counter = ?2");
    for (size_t i = 0; i < ereignisse.size(); ++i) {
        setzen.bind(1, neu[i % neu.size()]);
        setzen.bind(2, ereignisse[i]);
        setzen.execute();
    }
    tr.commit();
}

int schreiben(Datenbankmodul::Offen& offen, const QString& datei, qint64 n, qint64 e, bool ort)
{
    db::Database& kd = *offen.kd;
    if (!ort) {
        Chronik::Vorlage v;
        v.datenbank = QDir::toNativeSeparators(offen.pfad());
        v.untertyp = QStringLiteral("Familienform");
        db::Statement f(kd, "SELECT Quelle, COUNT(*) AS n FROM Daten_DS WHERE Art = 'F' GROUP BY Quelle ORDER BY n DESC LIMIT 1");
        v.start = f.step() ? f.integer(0) : 0;
        if (v.start == 0) {
            // No family with members: one of the ten youngest persons with both parents.
            db::Transaction tr(kd);
            v.start = Saetze::Familien::anlegen(kd, QStringLiteral("Bench"), 0, 0);
            Saetze::Familien::mitglieder_setzen(
                kd, v.start,
                erste(kd, "SELECT Counter FROM Daten WHERE vater <> 0 AND mutter <> 0 ORDER BY Counter DESC LIMIT ?1", 10));
            tr.commit();
        }
        v.level = 5;
        v.titel = QStringLiteral("Chronik");
        if (n > 0)
            v.ereignisse = erste(kd, "SELECT Counter FROM Ereignis ORDER BY Counter LIMIT ?1", n);
        std::printf("template %s: family %lld, level %d, %lld events chosen besides\n", qPrintable(datei), qlonglong(v.start),
                    v.level + 1, qlonglong(v.ereignisse.size()));
        return Chronik::vorlage_schreiben(datei, v) ? 0 : 1;
    }
    if (n > 0)
        orte_anlegen(kd, n, e > 0 ? e : 50000);
    Ortschronik::Vorlage v;
    v.datenbank = QDir::toNativeSeparators(offen.pfad());
    v.orte = erste(kd, "SELECT Counter FROM Ort ORDER BY Counter LIMIT ?1", n > 0 ? n : qint64(1) << 40);
    v.level = 5;
    for (const auto& a : Modul::allgemein().Ereignisarten.zeilen)
        v.arten.emplace_back(a.index, true);
    v.titel = QStringLiteral("Ortschronik");
    QElapsedTimer t;
    t.start();
    const bool gespeichert = Ortschronik::vorlage_speichern(datei, v);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // The yardstick: the same numbers written plainly as lines of a file beside it.
    t.restart();
    QFile plain(datei + QStringLiteral(".plain"));
    if (plain.open(QIODevice::WriteOnly)) {
        for (qint64 o : v.orte)
            plain.write(QByteArray::number(o) + "\r\n");
        for (const auto& a : v.arten)
            plain.write(QByteArray::number(a.first) + (a.second ? ",1\r\n" : ",0\r\n"));
        plain.close();
    }
    const double pms = double(t.nsecsElapsed()) / 1e6;
    plain.remove();
    std::printf("template %s: %lld places, %lld kinds, level %d, saved in %.1f ms, plain %.1f ms: ratio %.2f\n",
                qPrintable(datei), qlonglong(v.orte.size()), qlonglong(v.arten.size()), v.level + 1, ms, pms, ms / pms);
    return gespeichert ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QStringList a = kd_bench::argumente();
    if (a.size() < 3) {
        std::fprintf(stderr, "kd_bench_chronik IN.KD TEMPLATE OUT | kd_bench_chronik IN.KD TEMPLATE --write [N [E]]\n");
        return 2;
    }
    if (!kd_bench::datenbank_da(a))
        return 2;
    const QFileInfo ein(a[0]);
    const QString vorlage = QFileInfo(a[1]).absoluteFilePath();
    const bool ort = vorlage.endsWith(QStringLiteral(".ocr"), Qt::CaseInsensitive);

    QTemporaryDir dir;
    print::Control pv;
    Datenbankmodul::Offen* offen = kd_bench::druckrahmen_starten(dir.path(), ein, pv);
    if (!offen)
        return 1;
    db::Database& kd = *offen->kd;
    if (a[2] == QStringLiteral("--write"))
        return schreiben(*offen, vorlage, a.size() > 3 ? a[3].toLongLong() : 0, a.size() > 4 ? a[4].toLongLong() : 0, ort);
    if (!QFileInfo(vorlage).isFile()) {
        std::fprintf(stderr, "no template %s\n", qPrintable(vorlage));
        return 2;
    }
    const QString aus = QFileInfo(a[2]).absoluteFilePath();
    const QString endung = QFileInfo(aus).suffix().toLower();
    QElapsedTimer t;
    qint64 gesamt = 0;
    Chronik::Auftrag chronik;
    Ortschronik::Auftrag orte;
    if (!ort) {
        const std::optional<Chronik::Vorlage> v = Chronik::vorlage_lesen(vorlage);
        if (!v)
            return 2;
        kd_bench::laufBeginnt();
        t.start();
        Saetze::Ereignisse::chronikmarken_loeschen(kd);
        const Chronik::Markierung m = Chronik::markieren(kd, v->untertyp, v->start, v->level + 1);
        const qint64 ms = t.elapsed();
        gesamt += ms;
        std::printf("marking %s %lld: %d persons, %d events in %lld ms\n", qPrintable(v->untertyp), qlonglong(v->start),
                    m.personen, m.ereignisse, ms);
        for (qint64 n : v->ereignisse)
            Saetze::Ereignisse::chronikmarke_setzen(kd, n, true);
        chronik.kopfzeile = v->kopfzeile;
        chronik.titel = v->titel;
        chronik.bild = v->bild;
        chronik.einleitung = v->einleitung;
        chronik.schluss = v->schluss;
        chronik.fusszeile = v->fusszeile;
        chronik.ereignisse = Saetze::Ereignisse::gewaehlte(kd);
        Modul::einstellungen_laden(Chronik::angabe(), dir.filePath(QStringLiteral("listen/chronik.ini")), Modul::druckelemente(),
                                   pv);
    } else {
        std::vector<int> arten;
        for (const auto& k : Modul::allgemein().Ereignisarten.zeilen)
            arten.push_back(k.index);
        t.start();
        Treemodul::Baum b = ortsbaum(kd);
        std::vector<qint64> alle;
        for (int id = 0; id < b.umfang(); ++id)
            if (b.gueltig(id))
                alle.push_back(Treemodul::Satznummer(b.knoten(id).key));
        QElapsedTimer u;
        u.start();
        const Ortschronik::Vorlage v = Ortschronik::vorlage_laden(vorlage, arten, alle);
        const double gelesen = double(u.nsecsElapsed()) / 1e6;
        for (qint64 o : v.orte)
            b.knoten(b.suchen(Treemodul::Schluessel(o))).checked = true;
        for (int k : Ortschronik::gepruefte(b))
            orte.orte.push_back({Treemodul::Satznummer(b.knoten(k).key), Ortschronik::ebene(b, k)});
        for (const auto& s : v.arten)
            if (s.second)
                orte.arten.push_back(s.first);
        orte.level = v.level + 1;
        orte.alleOrte = v.alleOrte;
        orte.titel = v.titel;
        orte.kopfzeile = v.kopfzeile;
        orte.fusszeile = v.fusszeile;
        orte.einleitung = v.einleitung;
        orte.schluss = v.schluss;
        // The yardstick of the read: the template file read whole and split into its lines.
        QElapsedTimer p;
        p.start();
        QFile f(vorlage);
        const qsizetype zeilen = f.open(QIODevice::ReadOnly) ? f.readAll().split('\n').size() : 0;
        const double pms = double(p.nsecsElapsed()) / 1e6;
        std::printf(
            "tree and template: %lld places, %lld checked in %lld ms (template read in %.1f ms, plain %.2f ms for its %lld "
            "lines: ratio %.1f)\n",
            qlonglong(alle.size()), qlonglong(orte.orte.size()), t.elapsed(), gelesen, pms, qlonglong(zeilen), gelesen / pms);
        Modul::einstellungen_laden(Ortschronik::angabe(), dir.filePath(QStringLiteral("listen/Rizodoruzov.ini")),
                                   Modul::druckelemente(), pv);
    }
    if (endung == QStringLiteral("rtf"))
        pv.setExportFormat(4);
    else if (endung == QStringLiteral("html") || endung == QStringLiteral("htm"))
        pv.setExportFormat(1);
    pv.setExportFile(pv.exportFormat() ? aus : QString());
    if (ort)
        kd_bench::laufBeginnt();
    t.start();
    // As the chronicle windows print: one read of the settings and the database for the whole run.
    std::optional<Modul::Drucklauf> druck;
    druck.emplace(*offen);
    if (!ort) {
        Chronik::Lauf l;
        l.offen = offen;
        l.pv = &pv;
        l.melden = [](int text) { std::fprintf(stderr, "%s\n", qPrintable(Sprachemodul::Text_holen(text))); };
        Chronik::drucken(l, chronik);
        std::printf("chronicle: %lld events", qlonglong(chronik.ereignisse.size()));
    } else {
        Ortschronik::Lauf l;
        l.offen = offen;
        l.pv = &pv;
        l.melden = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
        Ortschronik::drucken(l, orte);
        std::printf("place chronicle: %lld places", qlonglong(orte.orte.size()));
    }
    druck.reset();
    const qint64 lauf = t.elapsed();
    std::printf(", print run %lld ms", lauf);
    return kd_bench::abschliessen(pv, aus, gesamt + lauf) ? 0 : 1;
}

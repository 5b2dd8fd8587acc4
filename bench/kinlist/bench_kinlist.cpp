// kd_bench_kinlist
//   Descendant list of 10,000 persons with their events: print run plus PDF, and the HTML export
//   (export run plus preview run). Prints the figures.
// kd_bench_kinlist IN.KD COUNTER anc|desc OUT.pdf
//   The ancestor (anc) or descendant (desc) list of person COUNTER of IN.KD, printed without a
//   window into OUT.pdf as the list window prints it by default (genealogical order, letter +
//   number, the default event kinds): the persons marked, the rows and generations of the list,
//   the times of marking and print run, the pages. The marking writes Markierung in IN.KD, as the
//   list window does.
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "bench/common/pdfgrenze.h"
#include "reports/kinlist/druck.h"
#include "reports/kinlist/markieren.h"

#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

void texte(const QString& datei)
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->createTable(QStringLiteral("Languages"),
                   {{QStringLiteral("Counter"), db::FieldType::Integer, 0}, {QStringLiteral("Deutsch"), db::FieldType::Memo, 0}});
    d->createIndex({QStringLiteral("Counter"), QStringLiteral("Languages"), {QStringLiteral("Counter")}, true, true});
    QFile f(QStringLiteral(KD_SOURCE_DIR "/data/lang/addin.tsv"));
    f.open(QIODevice::ReadOnly);
    db::Transaction tr(*d);
    f.readLine();
    while (!f.atEnd()) {
        const QStringList t = QString::fromUtf8(f.readLine()).chopped(1).split(u'\t');
        if (t.size() >= 2)
            d->execute(QStringLiteral("INSERT OR REPLACE INTO Languages (Counter, Deutsch) VALUES (?1, ?2)"),
                       {db::Value(t[0].toInt()), db::Value(t[1])});
    }
    tr.commit();
    d->close();
}

// 10,000 persons: person n > 1 is a child of person (n + 1) / 3 and of a spouse outside the list;
// every person has a birth and a marriage event.
void familie(db::Database& d, int anzahl)
{
    db::Transaction tr(d);
    const QString vn[] = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"), QStringLiteral("Dieter"),
                          QStringLiteral("Elke")};
    for (int n = 1; n <= anzahl; ++n) {
        const int vater = n == 1 ? 0 : (n + 1) / 3;
        const QDate geb(1500 + (n % 400), 1 + n % 12, 1 + n % 28);
        const qint64 s = ZIVIR1::Serial_aus_Datum(geb);
        const QString name = vn[n % 5];
        const QString nn = QStringLiteral("Muster%1").arg(n % 97);
        const QString listname = nn.leftJustified(29) + u' ' + name.leftJustified(19) + u' ' + u'*' +
                                 geb.toString(QStringLiteral("dd.MM.yyyy")) + u' ';
        d.execute(QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, geburt_XX, "
                                 "sterbedatum, sterbe_XX, vater, mutter, ort, bild, referenz, listname, Kekuel, "
                                 "markierung, marker, memo) VALUES (?1, ?2, ?3, ?4, ?5, '__________', 767011, "
                                 "'XXX_______', ?6, 0, 0, 0, 0, ?7, 0, 0, 0, ?8)"),
                  {db::Value(n), db::Value(name), db::Value(nn), db::Value(n % 2 ? "M" : "W"), db::Value(s), db::Value(vater),
                   db::Value(listname), db::Value(n % 10 == 0 ? "Eine Notiz" : "")});
        for (int e = 0; e < 2; ++e) {
            const qint64 nr = qint64(n) * 2 + e;
            d.execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, "
                                     "datum_bis_xx, ca, Kurztext, Ort, Level) VALUES (?1, ?2, ?3, '__________', ?3, "
                                     "'__________', ' ', ' ', 1, 1)"),
                      {db::Value(nr), db::Value(e == 0 ? 1 : 2), db::Value(s + e * 9000)});
            d.execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                      {db::Value(n), db::Value(nr)});
        }
    }
    d.execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (1, 'Musterstadt')"));
    tr.commit();
}

// The list of one person of a given database.
int liste(const QStringList& a)
{
    const QFileInfo ein(a[0]);
    bool zahl = false;
    const qint64 start = a[1].toLongLong(&zahl);
    const bool vorfahren = a[2] == QStringLiteral("anc");
    if (!ein.isFile() || !zahl || (!vorfahren && a[2] != QStringLiteral("desc"))) {
        std::fprintf(stderr, "kd_bench_kinlist IN.KD COUNTER anc|desc OUT.pdf\n");
        return 2;
    }
    QTemporaryDir dir;
    Datenbankmodul::Offen* offen = kd_bench::berichtsrahmen_starten(dir.path(), ein);
    if (!offen)
        return 1;
    db::Database& kd = *offen->kd;
    if (!kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), {db::Value(start)}).toInt()) {
        std::fprintf(stderr, "no person %lld in %s\n", qlonglong(start), qPrintable(a[0]));
        Sprachemodul::Datenbanken_schliessen(QString());
        return 2;
    }
    print::Control pv;
    Modul::setPrintView(&pv);
    QElapsedTimer t;
    t.start();
    const Kinlist::Markierung m = Kinlist::markieren(kd, start, vorfahren);
    std::printf("%s: %d persons marked in %lld ms\n", qPrintable(m.caption), m.markiert, t.elapsed());

    Kinlist::Lauf l;
    l.kd = &kd;
    l.pv = &pv;
    l.iniDatei = dir.filePath(QStringLiteral("listen/kinlist.ini"));
    l.programmIni = Modul::kontext().programmIni();
    l.programmordner = Modul::kontext().programmordner;
    l.melden = [](int text) { std::fprintf(stderr, "%s\n", qPrintable(Sprachemodul::Text_holen(text))); };
    Kinlist::Auftrag auftrag;
    if (offen->ereignisDb)
        for (Kinlist::Ereignisart& e : Kinlist::arten_laden(*offen->ereignisDb, Modul::kontext().sprache, false)) {
            // the kinds the list window chooses when none were chosen before
            if (e.index == 1 || e.index == 2 || e.index == 4 || e.index == 5 || e.index == 21)
                auftrag.ereignisarten.push_back(e.index);
            l.arten.insert(e.index, std::move(e));
        }
    auftrag.vorfahren = vorfahren;
    auftrag.start = start;
    auftrag.markiert = m.markiert;
    auftrag.personenselect = m.caption;
    auftrag.listentitel = m.caption;
    auftrag.nummerierung = 0;
    auftrag.sortiertext = Sprachemodul::Text_holen(470);
    auftrag.nummerierungtext = Sprachemodul::Text_holen(451);
    t.restart();
    Kinlist::auswahldrucken(l, auftrag);
    const qint64 lauf = t.elapsed();
    QStringList generationen;
    for (const Kinlist::Nummernzeile& z : l.tabelle)
        if (!z.ueberschrift.isEmpty() && (generationen.isEmpty() || generationen.back() != z.ueberschrift))
            generationen << z.ueberschrift;
    std::printf("list: %lld rows in %lld generations (last: %s), print run %lld ms", qlonglong(l.tabelle.size()),
                qlonglong(generationen.size()), generationen.isEmpty() ? "-" : qPrintable(generationen.back()), lauf);
    kd_bench::abschliessen(pv, QFileInfo(a[3]).absoluteFilePath(), lauf);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
    QStringList argumente = kd_bench::argumente();
    if (!argumente.isEmpty()) {
        if (argumente.size() != 4) {
            std::fprintf(stderr, "kd_bench_kinlist [IN.KD COUNTER anc|desc OUT.pdf]\n");
            return 2;
        }
        return liste(argumente);
    }
    QTemporaryDir dir;
    Programm::zustand().programmordner = dir.path();
    texte(dir.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    Sprachemodul::Sprachdatenbank_oeffnen(dir.filePath(QStringLiteral("ADD-IN-LANGUAGE.MDB")));
    auto kd = db::Database::open(dir.filePath(QStringLiteral("bench.KD")), db::Database::Options{false, false, true});
    Schema::anlegen(*kd);
    const int anzahl = 10000;
    familie(*kd, anzahl);

    QElapsedTimer t;
    t.start();
    const Kinlist::Markierung m = Kinlist::markieren(*kd, 1, false);
    std::printf("marking: %d persons in %.2f s\n", m.markiert, t.elapsed() / 1000.0);

    print::Control pv;
    Kinlist::Lauf l;
    l.kd = kd.get();
    l.pv = &pv;
    l.iniDatei = dir.filePath(QStringLiteral("kinlist.ini"));
    l.programmIni = dir.filePath(QStringLiteral("programm.ini"));
    l.programmordner = dir.path();
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::darkGreen);
    l.arten.insert(1, {1, QStringLiteral("Geburt"), QStringLiteral("geboren am"), QString(), QStringLiteral("*"), {}, icon});
    l.arten.insert(2, {2, QStringLiteral("Heirat"), QStringLiteral("heiratete am"), QString(), QStringLiteral("oo"), {}, icon});
    Kinlist::Auftrag a;
    a.start = 1;
    a.markiert = m.markiert;
    a.personenselect = m.caption;
    a.listentitel = QStringLiteral("Nachfahren");
    a.ausgabeart = 1;
    a.ereignisarten = {1, 2};

    t.restart();
    Kinlist::auswahldrucken(l, a);
    const double lauf = t.elapsed() / 1000.0;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    const bool ok = pv.pdfExport(pdf);
    const double pdfZeit = t.elapsed() / 1000.0;
    std::printf("PDF: print run %.2f s, with PDF %.2f s (%d pages, %lld bytes, %s)\n", lauf, pdfZeit, pv.pageCount(),
                QFileInfo(pdf).size(), ok ? "ok" : "FAILED");
    const double verhaeltnis = kd_bench::grenzeDrucken(pdfZeit, pv, pdf + QStringLiteral(".grenze.pdf"));

    t.restart();
    pv.setExportFormat(1);
    pv.setExportFile(dir.filePath(QStringLiteral("liste.html")));
    Kinlist::auswahldrucken(l, a);
    const double html = t.elapsed() / 1000.0;
    std::printf("HTML: export and preview run %.2f s (%lld bytes), %.2f times the PDF run\n", html,
                QFileInfo(dir.filePath(QStringLiteral("liste-Liste.html"))).size(), html / std::max(pdfZeit, 0.001));
    // Bounds as ratios: the PDF against the list's own pages written plainly, the HTML export
    // (which runs the list twice, for the files and the preview) against the PDF run.
    const bool gehalten = verhaeltnis <= 6 && html <= 4 * std::max(pdfZeit, 0.001);
    std::printf("bounds: PDF at most 6 times its own text, HTML at most 4 times the PDF run: %s\n", gehalten ? "held" : "missed");
    return (gehalten && ok) ? 0 : 1;
}

// kd_bench_kinlist
//   Descendant list of 10,000 persons with their events: print run plus PDF, and the HTML export
//   (export run plus preview run). Prints the figures.
// kd_bench_kinlist IN.KD COUNTER anc|desc OUT.pdf
//   The ancestor (anc) or descendant (desc) list of person COUNTER of IN.KD printed into OUT.pdf
//   by the list window, which is not shown: the window opened as from the data sheet of person
//   COUNTER with that list kind chosen last, marking the list, and its print run with the
//   window's settings, template, event kinds, symbols and pictures; the persons marked, the rows
//   and generations of the list, the times of the window's opening and of the print run, the
//   pages. The marking writes Markierung in IN.KD, as the list window does.
// Both run on a program folder of their own standing for the program folder (programmordner.h).
#include "bench/common/berichtsordner.h"
#include "bench/common/ohne_anzeige.h"
#include "bench/common/pdfgrenze.h"
#include "reports/kinlist/auswahl.h"
#include "reports/kinlist/einstellungen.h"

#include "reportframe/druckvorschau.h"
#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/schema.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "print/control.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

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

// The list window opened on the database as the program opens it from the data sheet of person
// start, the list kind chosen last being the one asked for: it marks the list. Its questions and
// messages go to the error output, answered No or OK. nullptr when the frame did not start.
Kinlist::Auswahl* fenster_oeffnen(const QString& ordner, const QFileInfo& datenbank, qint64 start, bool vorfahren)
{
    if (!kd_bench::berichtsordner_anlegen(ordner, datenbank))
        return nullptr;
    const QDir dir(ordner);
    const QString ini = dir.filePath(QStringLiteral("programm.ini"));
    INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), QStringLiteral("Datenblattform"));
    INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QString::number(start));
    INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Familiensatz"), QStringLiteral("0"));
    const QString einstellungen = Kinlist::iniDatei(dir.filePath(QStringLiteral("listen")));
    Kinlist::Letzte zuletzt = Kinlist::letzte_lesen(einstellungen);
    zuletzt.kinlist = vorfahren ? 1 : 0;
    Kinlist::letzte_schreiben(einstellungen, zuletzt);
    Kinlist::Auswahl::frage() = [](const QString& text, int knoepfe, int) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return int((knoepfe & QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    };
    Kinlist::Auswahl* w = nullptr;
    Modul::Start s;
    s.anzeigen = false;
    s.hauptfenster = [&]() -> Modul::IHauptfenster* {
        w = new Kinlist::Auswahl(dir.filePath(QStringLiteral("listen")), Datenbankmodul::offen());
        return w;
    };
    if (!kd_bench::rahmen_starten(ordner, s)) {
        delete w;
        return nullptr;
    }
    return w;
}

// The persons the window marked and its caption of them.
int markiert(Kinlist::Auswahl& w, QString& caption)
{
    if (const auto* p = w.findChild<QLabel*>(QStringLiteral("Personenselect")))
        caption = p->text();
    return Datenbankmodul::offen().kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Markierung <> 0")).toInt();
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
    QElapsedTimer t;
    t.start();
    Kinlist::Auswahl* w = fenster_oeffnen(dir.path(), ein, start, vorfahren);
    if (!w)
        return 1;
    const std::unique_ptr<Kinlist::Auswahl> fenster(w);
    db::Database& kd = *Datenbankmodul::offen().kd;
    if (!kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), {db::Value(start)}).toInt()) {
        std::fprintf(stderr, "no person %lld in %s\n", qlonglong(start), qPrintable(a[0]));
        Sprachemodul::Datenbanken_schliessen(QString());
        return 2;
    }
    QString caption;
    const int n = markiert(*w, caption);
    std::printf("%s: %d persons marked in %lld ms (the window opened)\n", qPrintable(caption), n, t.elapsed());

    print::Control& pv = w->vorschau()->steuerung();
    kd_bench::laufBeginnt();
    t.restart();
    w->auswahldrucken();
    const qint64 lauf = t.elapsed();
    QStringList generationen;
    for (const Kinlist::Nummernzeile& z : w->lauf().tabelle)
        if (!z.ueberschrift.isEmpty() && (generationen.isEmpty() || generationen.back() != z.ueberschrift))
            generationen << z.ueberschrift;
    std::printf("list: %lld rows in %lld generations (last: %s), print run %lld ms", qlonglong(w->lauf().tabelle.size()),
                qlonglong(generationen.size()), generationen.isEmpty() ? "-" : qPrintable(generationen.back()), lauf);
    return kd_bench::abschliessen(pv, QFileInfo(a[3]).absoluteFilePath(), lauf) ? 0 : 1;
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
    QTemporaryDir daten, dir;
    const QString datei = daten.filePath(QStringLiteral("bench.KD"));
    {
        auto kd = db::Database::open(datei, db::Database::Options{false, false, true});
        Schema::anlegen(*kd);
        familie(*kd, 10000);
        kd->close();
    }

    QElapsedTimer t;
    t.start();
    Kinlist::Auswahl* w = fenster_oeffnen(dir.path(), QFileInfo(datei), 1, false);
    if (!w)
        return 1;
    const std::unique_ptr<Kinlist::Auswahl> fenster(w);
    QString caption;
    const int n = markiert(*w, caption);
    std::printf("marking: %d persons in %.2f s (the window opened)\n", n, t.elapsed() / 1000.0);

    print::Control& pv = w->vorschau()->steuerung();
    t.restart();
    w->auswahldrucken();
    const double lauf = t.elapsed() / 1000.0;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    const bool ok = pv.pdfExport(pdf);
    const double pdfZeit = t.elapsed() / 1000.0;
    std::printf("PDF: print run %.2f s, with PDF %.2f s (%d pages, %lld bytes, %s)\n", lauf, pdfZeit, pv.pageCount(),
                QFileInfo(pdf).size(), ok ? "ok" : "FAILED");
    const double verhaeltnis = kd_bench::grenzeDrucken(pdfZeit, pv, pdf + QStringLiteral(".grenze.pdf"));

    // The preview's save as HTML: the window's run writes the page, then runs again as preview.
    t.restart();
    pv.setExportFile(dir.filePath(QStringLiteral("liste.html")));
    pv.setExportFormat(1);
    w->auswahldrucken();
    pv.setExportFormat(0);
    pv.setExportFile(QString());
    const double html = t.elapsed() / 1000.0;
    std::printf("HTML: export and preview run %.2f s (%lld bytes), %.2f times the PDF run\n", html,
                QFileInfo(Kinlist::listenseite(dir.filePath(QStringLiteral("liste")))).size(), html / std::max(pdfZeit, 0.001));
    // Bounds as ratios: the PDF against the list's own pages written plainly, the HTML export
    // (which runs the list twice, for the files and the preview) against the PDF run.
    const bool gehalten = verhaeltnis <= 6 && html <= 4 * std::max(pdfZeit, 0.001);
    std::printf("bounds: PDF at most 6 times its own text, HTML at most 4 times the PDF run: %s\n", gehalten ? "held" : "missed");
    Modul::setPrintView(nullptr);
    Sprachemodul::Datenbanken_schliessen(QString());
    return (gehalten && ok) ? 0 : 1;
}

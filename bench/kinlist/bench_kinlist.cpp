// Descendant list of 10,000 persons with their events: print run plus PDF, and the HTML export
// (export run plus preview run). Prints the figures.
#include "bench/common/ohne_anzeige.h"
#include "reports/kinlist/druck.h"
#include "reports/kinlist/markieren.h"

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

#include <cstdio>

namespace {

void texte(const QString& datei)
{
    auto d = db::Database::open(datei, db::Database::Options{false, false, true});
    d->createTable(QStringLiteral("Languages"), {{QStringLiteral("Counter"), db::FieldType::Integer, 0},
                                                 {QStringLiteral("Deutsch"), db::FieldType::Memo, 0}});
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
    const QString vn[] = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"),
                          QStringLiteral("Dieter"), QStringLiteral("Elke")};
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
                  {db::Value(n), db::Value(name), db::Value(nn), db::Value(n % 2 ? "M" : "W"), db::Value(s),
                   db::Value(vater), db::Value(listname), db::Value(n % 10 == 0 ? "Eine Notiz" : "")});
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

}  // namespace

int main(int argc, char** argv)
{
    kd_bench::ohneAnzeigeMoeglich();
    QApplication app(argc, argv);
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
    const Kinlist::Markierung m = Kinlist::markieren(*kd, 1, QString(), false);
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

    t.restart();
    pv.setExportFormat(1);
    pv.setExportFile(dir.filePath(QStringLiteral("liste.html")));
    Kinlist::auswahldrucken(l, a);
    const double html = t.elapsed() / 1000.0;
    std::printf("HTML: export and preview run %.2f s (%lld bytes)\n", html,
                QFileInfo(dir.filePath(QStringLiteral("liste-Liste.html"))).size());
    return (pdfZeit < 30 && html < 30 && ok) ? 0 : 1;
}

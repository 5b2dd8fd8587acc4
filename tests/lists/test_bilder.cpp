// The picture report: its record block with switches on and off, the place-and-date row, the
// uses, charts and galleries, its HTML pages, its filter, its settings file and its window's
// previews and preselection.
#include "fixture.h"

#include "reports/bilder/bilder.h"
#include "reports/bilder/fenster.h"
#include "reports/lists/bausteine.h"
#include "reports/lists/vorlage.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "genealogy/datum.h"

#include "tests/hilfen/kind.h"
#include "base/datenbankmodul.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QUrl>

using Sprachemodul::T;

namespace {

void vorgaben(print::Control& pv)
{
    Modul::einstellungen_laden(Bilder::bericht().einstellungen, QStringLiteral("/nonexistent/x.ini"), Modul::druckelemente(), pv);
}

qint64 tagnummer(int j, int m, int t)
{
    return ZIVIR1::Serial_aus_Datum(QDate(j, m, t));
}

bool enthaeltBild(const print::Control& pv)
{
    const int n = pv.tableCell(print::Rows).toInt();
    for (int z = 1; z <= n; ++z)
        if (!pv.tableCell(print::Picture, z, 1).value<QImage>().isNull())
            return true;
    return false;
}

}  // namespace

TEST(Bilderzeilen, PlaceDateRowAndBlockTitles)
{
    const double jahr1900 = double(tagnummer(1900, 4, 29));
    EXPECT_EQ(Bilder::ortdatumzeile(QStringLiteral("Bonn"), QStringLiteral(" "), jahr1900, QStringLiteral("XX________"), false),
              QStringLiteral("Bonn 1900"));
    EXPECT_EQ(Bilder::ortdatumzeile(QStringLiteral("Bonn"), QString(), jahr1900, QStringLiteral("XX________"), true),
              QStringLiteral("Bonn __-__-1900"));
    EXPECT_EQ(Bilder::ortdatumzeile(QStringLiteral("Bonn"), QStringLiteral("um"), jahr1900, QStringLiteral("__________"), false),
              QStringLiteral("Bonn um 29-04-1900"));
    EXPECT_EQ(Bilder::ortdatumzeile(QString(), QString(), double(ZIVIR1::Datum_unbekannt), QStringLiteral("XXX_______"), false),
              QString());
    const QString x = QStringLiteral("x");
    EXPECT_EQ(Bilder::bildtexttitel(x, x), 410);
    EXPECT_EQ(Bilder::bildtexttitel(x, QString()), 411);
    EXPECT_EQ(Bilder::bildtexttitel(QString(), x), 412);
    EXPECT_EQ(Bilder::bildtexttitel(QString(), QString()), 0);
    EXPECT_EQ(Bilder::multimediatitel(x, x, false), 414);
    EXPECT_EQ(Bilder::multimediatitel(x, QString(), false), 415);
    EXPECT_EQ(Bilder::multimediatitel(QString(), x, true), 416);
    EXPECT_EQ(Bilder::multimediatitel(QString(), x, false), 0);
}

TEST_F(Beispiel, PictureBlockWithSwitchesOnAndOff)
{
    starten();
    // Picture 3 in Stuttgart (place 8) in 1900, day and month unknown, filed under reference 2.
    kd().execute(QStringLiteral("UPDATE Bilder SET Ort = 8, Referenz = 2, Datum = ?1, datum_xx = 'XX________' WHERE Counter = 3"),
                 {db::Value(tagnummer(1900, 4, 29))});
    vorgaben(pv);
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    const QStringList t = texte();
    EXPECT_TRUE(pv.header().startsWith(Modul::referenzname(Datenbankmodul::offen(), 2) + QStringLiteral("| |- %d -")));
    EXPECT_TRUE(pv.footer().startsWith(T(117)));
    // Row 1 stays empty, the title follows, then the picture across the page.
    EXPECT_TRUE(pv.tableCell(print::Text, 1, 1).toString().isEmpty());
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Trauung in Stuttgart 1900"));
    EXPECT_FALSE(pv.tableCell(print::Picture, 3, 1).value<QImage>().isNull());
    EXPECT_TRUE(t.contains(QStringLiteral("Stuttgart 1900")));
    EXPECT_TRUE(t.contains(T(410)));
    EXPECT_TRUE(t.contains(QStringLiteral("Die Kirche der Trauung in Stuttgart, 29. April 1900.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bilder\\trauung_stuttgart.jpg")));
    EXPECT_TRUE(t.contains(T(414)));
    EXPECT_TRUE(t.contains(QStringLiteral("Sound\\glocken.wav")));
    // The place under the links, with its title.
    EXPECT_TRUE(t.contains(T(223)));

    // Switches 2, 6 and 11 change nothing.
    for (int n : {2, 6, 11})
        Modul::druckelemente()[n].Print = 0;
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    EXPECT_EQ(texte(), t);

    // Without the file lines: the text titles alone; the place row kept its gaps when asked.
    ini(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"), QStringLiteral("0"));
    Modul::druckelemente()[3].Print = 0;
    Modul::druckelemente()[14].Print = 0;
    Modul::druckelemente()[10].Print = 0;
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    QStringList u = texte();
    EXPECT_TRUE(u.contains(QStringLiteral("Stuttgart __-__-1900")));
    EXPECT_TRUE(u.contains(T(411)));
    EXPECT_TRUE(u.contains(T(415)));
    EXPECT_FALSE(u.contains(QStringLiteral("Bilder\\trauung_stuttgart.jpg")));
    EXPECT_FALSE(u.contains(QStringLiteral("Sound\\glocken.wav")));
    EXPECT_FALSE(u.contains(T(223)));

    // Blocks, place row and header off; a picture whose file is missing prints no picture row.
    for (int n : {1, 5, 8, 13})
        Modul::druckelemente()[n].Print = 0;
    kd().execute(QStringLiteral("UPDATE Bilder SET bildfile = 'fehlt.jpg' WHERE Counter = 3"));
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    u = texte();
    EXPECT_TRUE(pv.header().isEmpty());
    EXPECT_FALSE(u.contains(T(411)));
    EXPECT_FALSE(u.contains(T(415)));
    EXPECT_FALSE(enthaeltBild(pv));
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Trauung in Stuttgart 1900"));
    EXPECT_EQ(pv.tableCell(print::Rows).toInt(), 2);
}

TEST_F(Beispiel, PictureUsesChartsGalleriesAndKeywords)
{
    starten();
    // Picture 1 used by person 1, event 2 (filed under reference 3), family 4 and place 5; shown
    // in chart 1 (of a person) and in two galleries, one of a kind that prints nothing; keyword 2
    // with its parent, keyword 1 without one; an address.
    kd().execute(QStringLiteral("UPDATE Daten SET Bild = 1 WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Ereignis SET Bild = 1, Referenz = 3 WHERE Counter = 2"));
    kd().execute(QStringLiteral("UPDATE Familie SET Bild = 1 WHERE Counter = 4"));
    kd().execute(QStringLiteral("UPDATE Ort SET Bild = 1 WHERE Counter = 5"));
    kd().execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art) VALUES (1, 1, 'B')"));
    kd().execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (101, 'Hofbilder', 1, 'D'), "
                                "(102, 'Fremde Galerie', 1, 'X')"));
    kd().execute(
        QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Quelle, Quelle_Art) VALUES (101, 1, 1, 'B'), (102, 1, 1, 'B')"));
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ziel, Ursprung) VALUES (1, 2, 'B'), (1, 1, 'B')"));
    kd().execute(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ziel, Ursprung) VALUES (1, 1, 'B')"));
    // The person as the user reads it: no list-name columns, no call-name markers.
    const QString person = QStringLiteral("Ammerbach, Johann Georg *12-03-1762 \u202004-11-1831");
    // The event as the event report prints it, not by its stored list text.
    const QString ereignis = QStringLiteral("ca 1765  Anna Elisabeth Ammerbach in Lohra geboren");
    const QString familie = kd().scalar(QStringLiteral("SELECT trim(Name) FROM Familie WHERE Counter = 4")).text();
    const QString baum = kd().scalar(QStringLiteral("SELECT trim(Name) FROM Baum WHERE Counter = 1")).text();
    const QString adresse = kd().scalar(QStringLiteral("SELECT trim(Listenname) FROM Adressen WHERE Counter = 1")).text();
    vorgaben(pv);
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 1);
    pv.endDoc();
    const QStringList t = spalte(2);
    // One title above the uses, in the order persons, events, families, places.
    ASSERT_EQ(t.count(T(417)), 1) << t.join(u'|').toStdString();
    const int titel = int(t.indexOf(T(417)));
    EXPECT_EQ(t.value(titel + 1), person);
    const int e = int(t.indexOf(ereignis)), f = int(t.indexOf(familie)), o = int(t.lastIndexOf(QStringLiteral("Gießen")));
    EXPECT_LT(titel, e);
    EXPECT_LT(e, f);
    EXPECT_LT(f, o);
    // The event's filing reference beneath it.
    EXPECT_EQ(t.value(e + 1), T(209) + Modul::referenzname(Datenbankmodul::offen(), 3));
    // Chart and gallery under their titles; the gallery of another kind prints nothing.
    EXPECT_EQ(t.value(int(t.indexOf(T(430))) + 1), baum);
    EXPECT_GT(t.indexOf(QStringLiteral("Hofbilder")), t.indexOf(T(431)));
    EXPECT_GE(t.indexOf(T(431)), 0);
    EXPECT_FALSE(t.contains(QStringLiteral("Fremde Galerie")));
    // Keywords: the parent beneath a keyword that has one; the address without its text.
    const int k = int(t.indexOf(QStringLiteral("Landwirtschaft")));
    ASSERT_GE(k, 0);
    EXPECT_EQ(t.value(k + 1), T(621) + QStringLiteral(":Berufe"));
    const int b = int(t.indexOf(QStringLiteral("Berufe")));
    EXPECT_TRUE(b == k + 1 || t.value(b + 1) != T(621) + QStringLiteral(":Berufe"));
    EXPECT_TRUE(t.contains(T(220)));
    EXPECT_EQ(t.value(int(t.indexOf(adresse)) - 1), T(220));

    // The links' switch turns every section off.
    Modul::druckelemente()[10].Print = 0;
    pv.startDoc();
    Bilder::Bilddrucken(Datenbankmodul::offen(), 1);
    pv.endDoc();
    for (const QString& x : {T(417), T(430), T(431), T(220), T(221), person})
        EXPECT_FALSE(spalte(2).contains(x)) << x.toStdString();
}

// A picture that many records show goes to the export folder once, and again once it changed or
// its exported file did.
TEST_F(Beispiel, AnExportedPictureIsWrittenAgainOnceItOrItsCopyChanged)
{
    starten();
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("export/b.html")));
    QDir(pfad(QStringLiteral("export"))).mkpath(QStringLiteral("."));
    const QString quelle = pfad(QStringLiteral("teich.png")), kopie = pfad(QStringLiteral("export/teich.PNG"));
    const auto bild = [](int b, int h, Qt::GlobalColor farbe) {
        QImage i(b, h, QImage::Format_RGB32);
        i.fill(farbe);
        return i;
    };
    ASSERT_TRUE(bild(30, 20, Qt::red).save(quelle, "PNG"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Listen::datei_exportieren(pv, quelle), QStringLiteral("teich.PNG"));
    EXPECT_EQ(QImage(kopie).size(), QSize(30, 20));

    // The copy spoilt by someone else.
    {
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("kaputt");
    }
    EXPECT_EQ(Listen::datei_exportieren(pv, quelle), QStringLiteral("teich.PNG"));
    EXPECT_EQ(QImage(kopie).size(), QSize(30, 20));

    // The picture itself replaced.
    ASSERT_TRUE(QFile::remove(quelle));
    ASSERT_TRUE(bild(50, 40, Qt::blue).save(quelle, "PNG"));
    EXPECT_EQ(Listen::datei_exportieren(pv, quelle), QStringLiteral("teich.PNG"));
    const QImage neu(kopie);
    EXPECT_EQ(neu.size(), QSize(50, 40));
    EXPECT_EQ(neu.pixel(25, 20), QColor(Qt::blue).rgb());
}

TEST_F(Beispiel, PictureHtmlPagesReferToTheirPicturesAndExistingPages)
{
    starten();
    kd().execute(QStringLiteral("UPDATE Bilder SET Listentext = 'Hof <b>&</b>' WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Daten SET Bild = 3 WHERE Counter = 1"));
    Listen::Lauf l;
    l.pv = &pv;
    l.offen = &Datenbankmodul::offen();
    l.buchstabe = QStringLiteral("B");
    l.drucken = [](qint64 n) { Bilder::Bilddrucken(Datenbankmodul::offen(), n); };
    l.beginn = [&] { vorgaben(pv); };
    l.einzelnFragen = [] { return true; };
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("export/b.html")));
    Listen::auswahldrucken(l, {{QStringLiteral("a"), 1}, {QStringLiteral("c"), 3}});
    const QString eins = lesen(pfad(QStringLiteral("export/b-B1.html")));
    const QString drei = lesen(pfad(QStringLiteral("export/b-B3.html")));
    ASSERT_FALSE(eins.isEmpty());
    ASSERT_FALSE(drei.isEmpty());
    EXPECT_TRUE(eins.contains(QStringLiteral("Hof &lt;b&gt;&amp;&lt;/b&gt;")));
    EXPECT_FALSE(eins.contains(QStringLiteral("<b>&</b>")));
    // The picture beside the page under its name with the extension in capitals.
    EXPECT_TRUE(eins.contains(QStringLiteral("<img src=\"./hof_lohra.JPG\"")));
    EXPECT_TRUE(drei.contains(QStringLiteral("<img src=\"./trauung_stuttgart.JPG\"")));
    for (const QString& seite : {eins, drei}) {
        static const QRegularExpression ziel(QStringLiteral("(?:src|href)=\"\\./([^\"]+)\""));
        for (auto m = ziel.globalMatch(seite); m.hasNext();) {
            const QString datei = QUrl::fromPercentEncoding(m.next().captured(1).toUtf8());
            EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("export/") + datei))) << datei.toStdString();
        }
        EXPECT_EQ(seite.count(QStringLiteral("<a ")), seite.count(QStringLiteral("</a>")));
    }
    // The footer row of the export.
    EXPECT_TRUE(drei.contains(T(120)));
}

TEST_F(Beispiel, PictureFilterByDateMarkAndChangeDate)
{
    starten();
    kd().execute(QStringLiteral("UPDATE Bilder SET Datum = ?1, datum_xx = '__________', geaendert = ?2 WHERE Counter = 1"),
                 {db::Value(tagnummer(1790, 1, 1)), db::Value(double(tagnummer(1960, 5, 5)) + 0.5)});
    kd().execute(QStringLiteral("UPDATE Bilder SET Datum = ?1, datum_xx = '__________', marker = 1 WHERE Counter = 3"),
                 {db::Value(tagnummer(1900, 4, 29))});
    auto treffer = [&](const Bilder::Filter& f) {
        std::vector<qint64> r;
        for (const Listen::Eintrag& e : Listen::zeilen(kd(), Bilder::abfrage(f), QStringLiteral("Listentext")))
            r.push_back(e.nummer);
        std::sort(r.begin(), r.end());
        return r;
    };
    Bilder::Filter f;
    f.bilddatum = true;
    f.von = QStringLiteral("01-01-1900");
    f.bis = QStringLiteral("__-__-____");
    // Before 1900 drops out; the wholly unknown dates (pictures 2, 4, 5) stay.
    EXPECT_EQ(treffer(f), (std::vector<qint64>{2, 3, 4, 5}));
    f.muster = QStringLiteral("*Trauung*");
    EXPECT_EQ(treffer(f), (std::vector<qint64>{3}));
    f.muster = QStringLiteral("*");
    f.markiert = true;
    EXPECT_EQ(treffer(f), (std::vector<qint64>{3}));
    // The change date with its to-day counted whole; both ranges at once.
    Bilder::Filter g;
    g.aenderungsdatum = true;
    g.von = QStringLiteral("05-05-1960");
    g.bis = QStringLiteral("05-05-1960");
    EXPECT_EQ(treffer(g), (std::vector<qint64>{1}));
    g.bilddatum = true;
    EXPECT_EQ(treffer(g), (std::vector<qint64>{}));
}

TEST(Einstellungen, PictureReportSettingsFile)
{
    print::Control pv;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Bilder.ini"));
    const Listen::Bericht b = Bilder::bericht();
    Modul::Druckelemente d;
    Modul::einstellungen_laden(b.einstellungen, datei, d, pv);
    EXPECT_EQ(d[5].Fontsize, QStringLiteral("20"));
    EXPECT_TRUE(Wahrheit::ist_wahr(d[1].Fontunderline));
    EXPECT_EQ(d[13].Fontitalic, QStringLiteral("#True#"));
    EXPECT_EQ(d[2].Fontunderline, QStringLiteral("#False"));
    for (int n : {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(d[n].Print, 1) << n;
    INI::ini_schreiben(datei, QStringLiteral("Diverse"), QStringLiteral("Textrand"), QStringLiteral("250"));
    INI::ini_schreiben(datei, QStringLiteral("TextMultimedia"), QStringLiteral("Print"), QStringLiteral("0"));
    Modul::einstellungen_laden(b.einstellungen, datei, d, pv);
    EXPECT_EQ(d.Textrand, 250);
    EXPECT_EQ(d[6].Print, 0);
    Modul::einstellungen_speichern(b.einstellungen, datei, d, pv);
    auto lesen = [&](const char* a, const char* k) {
        return INI::ini_lesen(datei, QString::fromLatin1(a), QString::fromLatin1(k), QStringLiteral("(fehlt)"));
    };
    EXPECT_EQ(lesen("Diverse", "Textrand"), QStringLiteral("250"));
    EXPECT_EQ(lesen("TextMultimedia", "Print"), QStringLiteral("0"));
    EXPECT_EQ(lesen("Bildtext", "Bildprint"), QStringLiteral("1"));
    EXPECT_EQ(lesen("TitelMultimedia", "Bildprint"), QStringLiteral("1"));
    EXPECT_EQ(lesen("Titel", "Print"), QStringLiteral("(fehlt)"));
    EXPECT_EQ(lesen("Titel", "Fontunderline"), QStringLiteral("#True#"));
    EXPECT_EQ(lesen("Footer", "Fontunderline"), QStringLiteral("#False"));
}

TEST_F(Beispiel, PictureWindowPreviewsAndPreselectsAtEveryActivation)
{
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Bildersatz"), QStringLiteral("2"));
    starten();
    Bilder::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    EXPECT_EQ(w.windowTitle(), T(405));
    // Nothing preselected at load.
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0);
    EXPECT_TRUE(testhilfe::kind<QLabel>(&w, "Bild_0")->pixmap().isNull());
    w.vorauswahl();
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->item(0)->data(Qt::UserRole).toLongLong(), 2);
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "Bild_0")->pixmap().isNull());
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    // Removed, it comes back with the next activation; a second one adds nothing.
    w.druckliste_entfernen(0);
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0);
    EXPECT_TRUE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    w.vorauswahl();
    w.vorauswahl();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 1);
    // A filter that hides the record: an activation adds nothing.
    w.druckliste_leeren();
    testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QStringLiteral("Trauung"));
    w.filtern();
    ASSERT_EQ(w.datensaetze().size(), 1u);
    w.vorauswahl();
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 0);
    // Select all: the first entry's picture; removing one of two keeps the print-list preview.
    w.filter_zuruecksetzen(true);
    w.alle_auswaehlen();
    ASSERT_EQ(testhilfe::kind<QListWidget>(&w, "Druckliste")->count(), 5);
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    w.druckliste_entfernen(0);
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    // A picture whose file is missing empties its preview; an unknown record leaves it.
    kd().execute(QStringLiteral("UPDATE Bilder SET bildfile = 'fehlt.jpg' WHERE Counter = 1"));
    w.Bild_laden(999, 1);
    EXPECT_FALSE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    w.Bild_laden(1, 1);
    EXPECT_TRUE(testhilfe::kind<QLabel>(&w, "Bild_1")->pixmap().isNull());
    // The reset: both date switches off, the mark kept.
    testhilfe::kind<QCheckBox>(&w, "Datumfilter_0")->setChecked(true);
    testhilfe::kind<QCheckBox>(&w, "Filtermarker")->setChecked(true);
    w.filter_zuruecksetzen(false);
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(&w, "Datumfilter_0")->isChecked());
    EXPECT_TRUE(testhilfe::kind<QCheckBox>(&w, "Filtermarker")->isChecked());
}

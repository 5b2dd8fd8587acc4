#include "fixture.h"

#include "reports/altersstatistik/bericht.h"
#include "reports/altersstatistik/einstellungen.h"

#include "reportframe/druckelemente.h"
#include "reportframe/kontext.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QDir>
#include <QFile>

using namespace Altersstatistik;

namespace {

class Bericht : public Statistik {
protected:
    void SetUp() override
    {
        Statistik::SetUp();
        Modul::setPrintView(&pv);
        ini = iniDatei(dir.path());
        setzeMarken({1, 2, 3, 5, 7});
    }
    void TearDown() override
    {
        Modul::setPrintView(nullptr);
        Statistik::TearDown();
    }
    // Loads the settings after the switches were written, then runs the report.
    Ergebnis laufen(std::function<bool()> abbrechen = {})
    {
        Modul::einstellungen_laden(berichtsangabe(), ini, Modul::druckelemente(), pv);
        inhalt.datenbank = pfad(QStringLiteral("test.KD"));
        inhalt.titel = QStringLiteral("Sterbealter");
        inhalt.einleitung = QStringLiteral("{\\rtf1\\ansi Die Familie Alt.\\par}");
        inhalt.zahlen = zahlen(gewaehlt(), inhalt.wahl);
        inhalt.liste = altersliste(gewaehlt(), true, true);
        inhalt.grafik = QImage(300, 150, QImage::Format_RGB32);
        inhalt.grafik.fill(Qt::white);
        lauf.kd = kd.get();
        lauf.pv = &pv;
        lauf.ini = ini;
        lauf.abbrechen = std::move(abbrechen);
        lauf.melden = [this](int t) { meldungen.push_back(t); };
        return auswahldrucken(lauf, inhalt);
    }
    void schalter(const char* abschnitt, const char* schluessel, const char* wert)
    {
        INI::ini_schreiben(ini, QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel), QString::fromLatin1(wert));
    }
    int zeilen() const { return pv.tableCell(print::Rows).toInt(); }
    QString text(int r, int c) const { return pv.tableCell(print::Text, r, c).toString(); }
    // The first row whose column c holds the text.
    int zeile_mit(int c, const QString& t) const
    {
        for (int r = 1; r <= zeilen(); ++r)
            if (text(r, c) == t)
                return r;
        return -1;
    }

    print::Control pv;
    QString ini;
    Berichtsinhalt inhalt;
    Berichtslauf lauf;
    std::vector<int> meldungen;
};

}  // namespace

TEST_F(Bericht, KopfRahmenUndAltersliste)
{
    const struct {
        const char *kopf, *fuss;
        int rahmen;
    } faelle[] = {{"1", "1", 3}, {"1", "0", 2}, {"0", "1", 1}, {"0", "0", 0}};
    for (const auto& f : faelle) {
        schalter("Header", "Print", f.kopf);
        schalter("Footer", "Print", f.fuss);
        ASSERT_EQ(laufen(), Ergebnis::Fertig);
        EXPECT_EQ(pv.pageBorder(), f.rahmen) << f.kopf << f.fuss;
        // With the header the first row stays empty and the title goes into row 2.
        const int titel = QString::fromLatin1(f.kopf) == QLatin1String("1") ? 2 : 1;
        EXPECT_EQ(text(titel, 1), QStringLiteral("Sterbealter"));
        EXPECT_EQ(pv.header().isEmpty(), titel == 1);
        EXPECT_EQ(pv.footer().isEmpty(), QString::fromLatin1(f.fuss) == QLatin1String("0"));
    }
    EXPECT_TRUE(pv.header().isEmpty());

    // Page header and footer take the header's font, which the dialog sets for both.
    schalter("Header", "Fontname", "Courier New");
    schalter("Header", "Fontsize", "11");
    schalter("Footer", "Print", "1");
    laufen();
    EXPECT_EQ(pv.headerFont().name, QStringLiteral("Courier New"));
    EXPECT_EQ(pv.headerFont().size, 11);
    schalter("Header", "Print", "1");
    laufen();
    EXPECT_TRUE(pv.header().startsWith(Sprachemodul::T(1220) + pfad(QStringLiteral("test.KD"))));

    // The age list, youngest first, and its heading on a new page without a separator before it.
    const int kopf = zeile_mit(2, Sprachemodul::T(1216));
    ASSERT_GT(kopf, 0);
    EXPECT_TRUE(pv.tableCell(print::PageBreakBefore, kopf).toBool());
    EXPECT_NE(text(kopf - 2, 1), QStringLiteral("."));
    EXPECT_EQ(text(kopf + 1, 2), QStringLiteral("61,8"));
    EXPECT_EQ(text(kopf + 1, 3), QStringLiteral("Dora Berg"));
    EXPECT_EQ(text(kopf + 3, 3), QStringLiteral("Bert Alt"));
    // The life dates from the date columns (the list names hold none), unknown parts left out.
    EXPECT_EQ(text(kopf + 1, 4), QStringLiteral("*12-03-1638 \u202001-01-1700"));
    EXPECT_EQ(text(kopf + 3, 4), QStringLiteral("*1850 \u202005-06-1920"));
    EXPECT_EQ(zeilen(), kopf + 3);  // the person without a sex letter is not in the list

    schalter("TitelAltersliste", "Neueseite", "0");
    laufen();
    const int k2 = zeile_mit(2, Sprachemodul::T(1216));
    EXPECT_FALSE(pv.tableCell(print::PageBreakBefore, k2).toBool());
    EXPECT_EQ(text(k2 - 2, 1), QStringLiteral("."));  // the separator

    // Every switch off: title and introduction only.
    for (const char* a : {"TitelKriterien", "TitelAltersliste", "Header", "Footer"})
        schalter(a, "Print", "0");
    schalter("Grafik", "Bildprint", "0");
    inhalt.titel = QStringLiteral("   ");
    laufen();
    EXPECT_EQ(pv.pageBorder(), 0);
    EXPECT_TRUE(pv.header().isEmpty() && pv.footer().isEmpty());
    EXPECT_TRUE(print::plainText(text(2, 1)).contains(QStringLiteral("Die Familie Alt.")));
    EXPECT_EQ(zeilen(), 4);  // the empty first row, the introduction and its separator
}

TEST_F(Bericht, KriterienUndEsc)
{
    laufen();
    const int r = zeile_mit(1, Sprachemodul::T(1215));
    ASSERT_GT(r, 0);
    const QStringList k = text(r + 1, 1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(k.size(), 7);
    EXPECT_EQ(k[0], Sprachemodul::T(1222));
    EXPECT_EQ(k[1], Sprachemodul::T(1226));
    EXPECT_EQ(k[2], QStringLiteral("2") + Sprachemodul::T(1228) + Sprachemodul::T(1206) + QStringLiteral("70,2") +
                        Sprachemodul::T(1207));
    EXPECT_EQ(k[4], QStringLiteral("4") + Sprachemodul::T(1206) + QStringLiteral("68,1") + Sprachemodul::T(1207));
    EXPECT_EQ(k[5], QStringLiteral("1") + Sprachemodul::T(1209));
    EXPECT_EQ(k[6], Sprachemodul::T(1208) + QStringLiteral(" 61,8 (Dora Berg) |  70,4 (Bert Alt)"));

    // Esc after the first person row stops the run there, with one message.
    int gefragt = 0;
    EXPECT_EQ(laufen([&gefragt] { return ++gefragt == 1; }), Ergebnis::Abgebrochen);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(meldungen, std::vector<int>{116});
    EXPECT_EQ(zeilen(), zeile_mit(2, Sprachemodul::T(1216)) + 1);
}

TEST_F(Bericht, HtmlUndRtfDateien)
{
    const QString aus = pfad(QStringLiteral("aus"));
    QDir().mkpath(aus);
    // Bert has a data sheet page of the person report beside the export.
    const QString basis = aus + QStringLiteral("/Statistik");
    QFile seite(basis + QStringLiteral("-D3.html"));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.close();
    pv.setExportFormat(1);
    pv.setExportFile(basis + QStringLiteral(".html"));
    ASSERT_EQ(laufen(), Ergebnis::Fertig);
    const QString name = basis + u'-' + Sprachemodul::T(1205);
    EXPECT_TRUE(QFile::exists(name + QStringLiteral(".jpg")));
    EXPECT_TRUE(QFile::exists(aus + QStringLiteral("/Mann.JPG")));
    EXPECT_TRUE(QFile::exists(aus + QStringLiteral("/Frau.JPG")));
    QFile html(name + QStringLiteral(".html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString h = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(h.contains(QStringLiteral("<a href=\"./Statistik-D3.html\"><img src=\"./Mann.JPG\"")));
    EXPECT_EQ(h.count(QStringLiteral("<a href=")), 1);
    EXPECT_EQ(h.count(QStringLiteral("</a>")), 1);
    EXPECT_TRUE(h.contains(QStringLiteral("<img src=\"./Statistik-") + Sprachemodul::T(1205) + QStringLiteral(".jpg\"")));
    // The preview afterwards holds the printed form.
    EXPECT_EQ(pv.exportFormat(), 0);
    EXPECT_TRUE(pv.tableCell(print::Picture, zeile_mit(2, QStringLiteral("61,8")), 1).value<QImage>().width() > 0);

    // RTF: the chart picture beside the RTF file, named from it; its name in the cell.
    QDir::setCurrent(pfad(QString()));
    pv.setExportFormat(4);
    pv.setExportFile(aus + QStringLiteral("/Bericht.rtf"));
    ASSERT_EQ(laufen(), Ergebnis::Fertig);
    const QString jpg = QStringLiteral("Bericht-") + Sprachemodul::T(1205) + QStringLiteral(".jpg");
    EXPECT_TRUE(QFile::exists(aus + u'/' + jpg));
    EXPECT_GT(zeile_mit(1, jpg), 0);
    EXPECT_TRUE(QFile::exists(aus + QStringLiteral("/Bericht.rtf")));
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("-")) + Sprachemodul::T(1205) + QStringLiteral(".jpg")));
}

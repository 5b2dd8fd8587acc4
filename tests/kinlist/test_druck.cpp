#include "fixture.h"

#include "reports/kinlist/druck.h"
#include "reports/kinlist/markieren.h"

#include "base/sprachemodul.h"
#include "print/control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

using namespace Kinlist;

namespace {

class Druck : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        kd->execute(QStringLiteral("INSERT INTO Ort (Counter, Name) VALUES (1, 'Berlin ')"));
        ereignis(10, 1, QStringLiteral("12.03.1850"), 1, 3, QStringLiteral("d"));
        ereignis(11, 2, QStringLiteral("01.05.1874"), 1, 3, QStringLiteral("d"), 1);
        kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (5, 11, 'd')"));
        ereignis(12, 1, QStringLiteral("13.03.1850"), 1, 3, QStringLiteral("d"));  // not the birth date
        ereignis(13, 2, QStringLiteral("01.01.1880"), 1, 3, QStringLiteral("D"));  // not the main role
        ereignis(14, 4, QStringLiteral("01.01.1881"), 0, 3, QStringLiteral("d"));  // level 0
        ereignis(15, 4, QStringLiteral("01.01.1882"), 2, 3, QStringLiteral("d"));  // above the level
        kd->execute(QStringLiteral("UPDATE Daten SET memo = 'Notiz zu Bert', Kekuel = 5 WHERE Counter = 3"));

        l.kd = kd.get();
        l.pv = &pv;
        l.iniDatei = pfad(QStringLiteral("kinlist.ini"));
        l.programmIni = pfad(QStringLiteral("programm.ini"));
        QImage icon(8, 8, QImage::Format_RGB32);
        icon.fill(Qt::green);
        l.arten.insert(
            1, {1, QStringLiteral("Geburt"), QStringLiteral("geboren am"), QString(), QStringLiteral("*"), QString(), icon});
        l.arten.insert(2, {2, QStringLiteral("Heirat"), QStringLiteral("heiratete am"), QStringLiteral("mit"),
                           QStringLiteral("oo"), QStringLiteral("wegen "), icon});
        l.arten.insert(4, {4, QStringLiteral("Beruf"), QStringLiteral("Beruf"), QString(), QStringLiteral("B"), QString(), icon});
        l.melden = [this](int t) { meldungen.push_back(t); };

        const Markierung m = Kinlist::markieren(*kd, 1, false);
        a.start = 1;
        a.markiert = m.markiert;
        a.personenselect = m.caption;
        a.listentitel = QStringLiteral("Die Familie Alt");
        a.nummerierung = 0;
        a.ausgabeart = 1;
        a.chroniklevel = 1;
        a.ereignisarten = {1, 2, 4};
        a.sortiertext = QStringLiteral("genealogisch");
        a.nummerierungtext = QStringLiteral("A, B1");
    }

    // Every row of the document as the texts of its four cells ("|" between them; markup where set).
    QStringList zeilen() const
    {
        QStringList out;
        for (const print::Block& b : pv.document().blocks)
            if (const auto* t = std::get_if<print::Table>(&b))
                for (const print::Row& r : t->rows) {
                    QStringList c;
                    for (const print::Cell& cell : r.cells)
                        c << (cell.rawHtml.isEmpty() ? print::plainText(cell.text) : cell.rawHtml);
                    out << c.join(u'|');
                }
        return out;
    }
    // The print settings with the numbers switched off.
    void nummernAus()
    {
        print::Control tmp;
        Modul::Druckelemente e = vorgaben();
        Modul::einstellungen_laden(bericht(), l.iniDatei, e, tmp);
        e[Personnr].Print = 0;
        Modul::einstellungen_speichern(bericht(), l.iniDatei, e, tmp);
    }
    int finde(const QString& teil) const
    {
        const QStringList z = zeilen();
        for (int i = 0; i < z.size(); ++i)
            if (z[i].contains(teil))
                return i;
        return -1;
    }

    print::Control pv;
    Lauf l;
    Auftrag a;
    std::vector<int> meldungen;
};

QString lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST_F(Druck, DokumentmodellVorschau)
{
    ASSERT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
    const QStringList z = zeilen();
    // The Header switch is on: row 1 stays empty and the title goes into row 2.
    EXPECT_EQ(finde(QStringLiteral("Die Familie Alt")), 1);
    EXPECT_GE(finde(a.personenselect.trimmed()), 0);
    EXPECT_GE(finde(Sprachemodul::Text_holen(894) + QStringLiteral("genealogisch A, B1")), 0);
    // Section headings in order, each once.
    const int kinder = finde(QStringLiteral("|").prepend(Sprachemodul::Text_holen(1101)));
    const int enkel = finde(Sprachemodul::Text_holen(1102) + u'|');
    ASSERT_GT(kinder, 0);
    EXPECT_GT(enkel, kinder);
    // Bert: number, name, life data, parents with references, partner once, events, memo, Kekule.
    const int bert = finde(QStringLiteral("|B1|Bert Alt|"));
    ASSERT_GT(bert, kinder);
    EXPECT_LT(bert, enkel);
    EXPECT_EQ(z[bert + 1], QStringLiteral("||*12-03-1850 †05-06-1920|"));
    EXPECT_EQ(z[bert + 2],
              QStringLiteral("|") + Sprachemodul::Text_holen(1120) + QStringLiteral("|Adam Alt *01-01-1820 \u00ABA\u00BB|"));
    EXPECT_EQ(z[bert + 3], QStringLiteral("|") + Sprachemodul::Text_holen(1121) + QStringLiteral("|Eva Alt|"));
    EXPECT_EQ(z[bert + 4], QStringLiteral("|") + Sprachemodul::Text_holen(1122) + QStringLiteral("|Dora Berg|"));
    EXPECT_EQ(z[bert + 5], QStringLiteral("||12-03-1850|"));
    EXPECT_EQ(z[bert + 6], QStringLiteral("||01-05-1874 Dora Berg in Berlin|"));
    EXPECT_EQ(z[bert + 7], QStringLiteral("|") + Sprachemodul::Text_holen(227) + QStringLiteral("|Notiz zu Bert|"));
    EXPECT_EQ(z[bert + 8], QStringLiteral("|") + Sprachemodul::Text_holen(524) + QStringLiteral("|5|"));
    // Hans, reached along two lines, is listed once, with both parents' references, and a line
    // under his mother's line refers to it.
    EXPECT_EQ(z.filter(QStringLiteral("Hans Alt")).size(), 2);
    const int hans = finde(QStringLiteral("|D1|Hans Alt|"));
    EXPECT_GT(hans, 0);
    EXPECT_GT(finde(QStringLiteral("|D2|Hans Alt, siehe Nr. D1|")), hans);
    EXPECT_GE(finde(QStringLiteral("Emil Alt *01-01-1875 \u00ABC1\u00BB")), 0);
    EXPECT_GE(finde(QStringLiteral("Gerda Cramer *01-01-1878 \u00ABC2\u00BB")), 0);
    // The print run leaves Null memos Null.
    EXPECT_TRUE(kd->scalar(QStringLiteral("SELECT memo FROM Daten WHERE Counter = 1")).isNull());
    EXPECT_GT(pv.pageCount(), 0);
}

TEST_F(Druck, AusgabeartenSatzUndFliesstext)
{
    const struct {
        int art;
        const char* erwartet;
    } faelle[] = {{5, "Geboren am 12-03-1850. "},
                  {7, "Heiratete am 01-05-1874 mit  Dora Berg in Berlin. "},
                  {11, " *12-03-1850.  oo01-05-1874 Dora Berg. "}};
    for (const auto& f : faelle) {
        a.ausgabeart = f.art;
        auswahldrucken(l, a);
        EXPECT_GE(finde(QString::fromUtf8(f.erwartet)), 0) << f.art << " " << zeilen().join(u'\n').toStdString();
    }
    // Without events: the birth date only in the life data, no event row of it.
    a.ausgabeart = -1;
    auswahldrucken(l, a);
    EXPECT_GE(finde(QStringLiteral("||*12-03-1850 \u2020")), 0);
    EXPECT_LT(finde(QStringLiteral("||12-03-1850|")), 0);
}

TEST_F(Druck, OhneNummernKeineBezuege)
{
    nummernAus();
    auswahldrucken(l, a);
    EXPECT_GE(finde(QStringLiteral("|Bert Alt||")), 0);
    EXPECT_LT(finde(QStringLiteral("\u00AB")), 0);
}

// Also for a report whose name has a blank: every link quoted, the name encoded as a URL.
TEST_F(Druck, HtmlSeiteMitAnkernUndLinks)
{
    const struct {
        const char* bericht;
        const char* seite;  // as the links name it
    } faelle[] = {{"out", "out-D1.html"}, {"mein Bericht", "mein%20Bericht-D1.html"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bericht);
        const QString bericht = QString::fromLatin1(f.bericht);
        const QString seite = QString::fromLatin1(f.seite);
        QFile datei(pfad(bericht + QStringLiteral("-D1.html")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.close();
        pv.setExportFormat(1);
        pv.setExportFile(pfad(bericht + QStringLiteral(".html")));
        ASSERT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
        const QString html = lies(pfad(bericht + QStringLiteral("-Liste.html")));
        ASSERT_FALSE(html.isEmpty());
        EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"1\">Bert Alt</a>")));
        // Bert's father: his record page and his entry in the list.
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"") + seite +
                                  QStringLiteral("\" >Adam Alt *01-01-1820</a>,<a href=\"#0\" >")));
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"./") + seite + QStringLiteral("\"><img src=\"./Mann.JPG\"")));
        EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"./Frau.JPG\" Border=\"0\" Alt=\"\">")));
        EXPECT_FALSE(html.contains(QStringLiteral("href=./")));
        EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("Mann.JPG"))));
        EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("1I.JPG"))));
        // Then the run repeats as a preview.
        EXPECT_EQ(pv.exportFormat(), 0);
        EXPECT_LT(finde(QStringLiteral("<a name=")), 0);
        EXPECT_GE(finde(QStringLiteral("|Bert Alt|")), 0);
    }
}

// The parent lines of the single HTML page as a browser reads them: the name and life dates as the
// printed line has them, the number linked to the parent's entry (and the name to the parent's
// record page when it exists); the page titled by the list's title, no stray dot under it.
TEST_F(Druck, HtmlElternzeilenMitNameUndNummer)
{
    kd->execute(QStringLiteral("UPDATE Daten SET vnamen = 'Adam & Jörg' WHERE Counter = 1"));
    const QString vater = Sprachemodul::Text_holen(1120), mutter = Sprachemodul::Text_holen(1121);
    for (const bool mitSeite : {false, true}) {
        SCOPED_TRACE(mitSeite ? "with the father's record page" : "without record pages");
        if (mitSeite) {
            QFile datei(pfad(QStringLiteral("out-D1.html")));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        }
        pv.setExportFormat(1);
        pv.setExportFile(pfad(QStringLiteral("out.html")));
        ASSERT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
        QTextDocument seite;
        seite.setHtml(lies(pfad(QStringLiteral("out-Liste.html"))));
        EXPECT_EQ(seite.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Die Familie Alt"));

        // Each block's text, and the link each piece of text carries.
        QStringList bloecke;
        QList<std::pair<QString, QString>> links;
        for (QTextBlock b = seite.begin(); b.isValid(); b = b.next()) {
            bloecke << b.text();
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isAnchor())
                    links.append({f.fragment().text().trimmed(), f.fragment().charFormat().anchorHref()});
        }
        EXPECT_FALSE(bloecke.contains(QStringLiteral("."))) << bloecke.join(u'\n').toStdString();
        const qsizetype titel = bloecke.indexOf(QStringLiteral("Die Familie Alt"));
        ASSERT_GE(titel, 0);
        EXPECT_NE(bloecke.value(titel + 1).trimmed(), QStringLiteral("."));

        // Bert's parents: the father with his number, the mother (not in the list) by name alone.
        const qsizetype bert = bloecke.indexOf(QStringLiteral("Bert Alt"));
        ASSERT_GE(bert, 0);
        const qsizetype v = bloecke.indexOf(vater, bert);
        ASSERT_GT(v, bert) << bloecke.join(u'|').toStdString();
        const QString adam = QStringLiteral("Adam & Jörg Alt *01-01-1820");
        EXPECT_EQ(bloecke.value(v + 1),
                  adam + (mitSeite ? QStringLiteral(", \u00ABA\u00BB,") : QStringLiteral(" \u00ABA\u00BB,")));
        const qsizetype m = bloecke.indexOf(mutter, v);
        ASSERT_GT(m, v);
        EXPECT_EQ(bloecke.value(m + 1), QStringLiteral("Eva Alt"));
        // The number links to Adam's entry, row 0 of the list.
        EXPECT_TRUE(links.contains(std::make_pair(QStringLiteral("\u00ABA\u00BB"), QStringLiteral("#0"))));
        EXPECT_EQ(links.contains(std::make_pair(adam, QStringLiteral("out-D1.html"))), mitSeite);
    }
}

// The ancestors of Hans, whose grandparents are cousins: Adam and Eva stand on two lines. The
// second line's entries refer to the first: in HTML as a link to its anchor, without numbers
// as "siehe oben".
TEST_F(Druck, VerweiszeilenAlsLinkUndOhneNummern)
{
    const Markierung m = Kinlist::markieren(*kd, 9, true);
    a.vorfahren = true;
    a.start = 9;
    a.markiert = m.markiert;
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("ahnen.html")));
    ASSERT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
    const QString html = lies(pfad(QStringLiteral("ahnen-Liste.html")));
    EXPECT_EQ(html.count(QStringLiteral(">Adam Alt</a>")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"#7\">Adam Alt, siehe Nr. D1</a>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"#8\">Eva Alt, siehe Nr. D2</a>")));

    nummernAus();
    auswahldrucken(l, a);
    EXPECT_EQ(zeilen().count(QStringLiteral("|Adam Alt||")), 1);
    EXPECT_EQ(zeilen().count(QStringLiteral("|Adam Alt, siehe oben||")), 1);
}

TEST_F(Druck, RtfUndPdf)
{
    pv.setExportFormat(4);
    pv.setExportFile(pfad(QStringLiteral("out.rtf")));
    ASSERT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
    const QString rtf = lies(pfad(QStringLiteral("out.rtf")));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Bert Alt")));
    EXPECT_GE(finde(QStringLiteral("|oo|01-05-1874")), 0);  // kind symbols as text

    pv.setExportFormat(0);
    auswahldrucken(l, a);
    ASSERT_TRUE(pv.pdfExport(pfad(QStringLiteral("out.pdf"))));
    EXPECT_GT(QFileInfo(pfad(QStringLiteral("out.pdf"))).size(), 1000);
}

TEST_F(Druck, EscBrichtAbOhneHalbeDatei)
{
    int n = 0;
    l.ereignisse = [&] {
        if (++n == 2)
            l.abbruch = true;
    };
    a.schluss = QStringLiteral("Ende der Liste");
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("out.html")));
    EXPECT_EQ(auswahldrucken(l, a), Ergebnis::Abgebrochen);
    EXPECT_EQ(meldungen, std::vector<int>{116});
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("out-Liste.html"))));
    EXPECT_GE(finde(QStringLiteral("Bert Alt")), 0);
    EXPECT_LT(finde(QStringLiteral("Clara Alt")), 0);
    EXPECT_GE(finde(QStringLiteral("Ende der Liste")), 0);  // the closing text still follows
    // The next run starts with the flag cleared.
    l.ereignisse = {};
    pv.setExportFormat(0);
    EXPECT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
    EXPECT_GE(finde(QStringLiteral("Hans Alt")), 0);
}

TEST_F(Druck, KeinePersonen)
{
    a.markiert = 0;
    EXPECT_EQ(auswahldrucken(l, a), Ergebnis::KeinePersonen);
    EXPECT_EQ(meldungen, std::vector<int>{893});
}

// A person's picture: fitted into column 4 beside the whole block, at least the least height;
// the HTML export writes it beside the page, the RTF export names it.
TEST_F(Druck, Personenbild)
{
    QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
    QImage b(600, 300, QImage::Format_RGB32);
    b.fill(Qt::yellow);
    ASSERT_TRUE(b.save(pfad(QStringLiteral("Bilder/bert.png"))));
    kd->execute(QStringLiteral("INSERT INTO Bilder (Counter, bildpfad, bildfile) VALUES (1, ?1, 'bert.png ')"),
                {db::Value(pfad(QStringLiteral("Bilder")) + QStringLiteral("/ "))});
    kd->execute(QStringLiteral("UPDATE Daten SET bild = 1 WHERE Counter = 3"));
    auswahldrucken(l, a);
    const auto& t = std::get<print::Table>(pv.document().blocks.front());
    const int bert = finde(QStringLiteral("|B1|Bert Alt|"));
    ASSERT_GT(bert, 0);
    const print::Row& r = t.rows[size_t(bert)];
    ASSERT_FALSE(r.cells[3].picture.isNull());
    EXPECT_NEAR(r.cells[3].picture.width(), 2 * r.cells[3].picture.height(), 2);  // proportions kept
    EXPECT_GE(r.cells[3].rowSpan, 5);                                             // beside the block so far
    EXPECT_NEAR(r.cells[3].picture.width(), 2000 / 15, 1);                        // the width of column 4 limits it

    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("out.html")));
    auswahldrucken(l, a);
    EXPECT_TRUE(lies(pfad(QStringLiteral("out-Liste.html"))).contains(QStringLiteral("<img src=\"./bert.png\"")));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("bert.png"))));

    pv.setExportFormat(4);
    pv.setExportFile(pfad(QStringLiteral("out.rtf")));
    auswahldrucken(l, a);
    EXPECT_GE(finde(QStringLiteral("|B1|Bert Alt|bert.png")), 0);
}

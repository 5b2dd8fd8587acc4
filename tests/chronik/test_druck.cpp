// The chronicle's print run: date texts, the rows of an event, texts and pictures, exports, abort.
#include "fixture.h"

#include "reports/chronik/chronik.h"
#include "reports/chronik/druck.h"

#include "reportframe/druckelemente.h"
#include "reportframe/einstellungen.h"

#include "base/datenbankmodul.h"
#include "genealogy/datum.h"
#include "print/document.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

using namespace Chronik;
namespace E = Saetze::Ereignisse;

namespace {

// Turns a calendar day into the serial number that the date columns hold, so the fields look like
// those read from a record.
db::Value tageswert(int j, int m, int t)
{
    return db::Value(ZIVIR1::Serial_aus_Datum(QDate(j, m, t)));
}

// Adds a ready print run to the started program: family 1 marked up to level 6, which chooses 101,
// 102, 103, 104, 107 and 108, and an order with title, introduction, closing text and footer.
// Tests change lauf, auftrag or the print elements before they call drucken.
class Chronikdruck : public Chronikdaten {
protected:
    void SetUp() override
    {
        Chronikdaten::SetUp();
        starten();
        Modul::einstellungen_laden(angabe(), pfad("listen/chronik.ini"), Modul::druckelemente(), pv);
        // Has to run before the event list is fetched below, because E::gewaehlte reads the marks
        // set here.
        markieren(kd(), QStringLiteral("Familienform"), 1, 6);
        lauf.offen = &Datenbankmodul::offen();
        lauf.pv = &pv;
        // Collects the message numbers so that a test can check them after the run.
        lauf.melden = [this](int t) { meldungen.push_back(t); };
        auftrag.titel = QStringLiteral("Chronik Alt");
        auftrag.einleitung = QStringLiteral("{\\rtf1\\ansi Vorwort}");
        auftrag.schluss = QStringLiteral("Ende der Chronik");
        auftrag.fusszeile = QStringLiteral("Fuss");
        auftrag.ereignisse = E::gewaehlte(kd());
    }
    // The rows whose cell 2 holds the text.
    int zeile(const QString& teil) const
    {
        const int n = pv.tableCell(print::Rows).toInt();
        for (int z = 1; z <= n; ++z)
            if (pv.tableCell(print::Text, z, 2).toString().contains(teil))
                return z;
        // Rows count from 1, so 0 means that no row holds the text. Tests check for a number above
        // 0 before they use it as a row.
        return 0;
    }
    Lauf lauf;
    Auftrag auftrag;
    std::vector<int> meldungen;
};

}  // namespace

// Needs neither database nor program start, because datumstext works on the fields alone. An X in
// the first, second or third place of the mask blanks day, month or year: "X_________" on 1 May
// 1899 leaves "05-1899", or "__-05-1899" with the gaps kept.
TEST(Chronikdatum, Datumstexte)
{
    const db::Value ohne{qint64(ZIVIR1::Datum_unbekannt)};
    struct Fall {
        const char* name;
        db::Value von;
        const char* maske;
        db::Value bis;
        const char* ca;
        bool ohneLuecken;
        const char* art;
        const char* erwartet;
    };
    // An end date equal to the start, unknown, Null or in the year 4000 adds nothing; another end
    // gives a range with "bis". The kind follows after a blank, or stands alone when there is no
    // date.
    const Fall faelle[] = {
        {"same start and end", tageswert(1900, 5, 1), "__________", tageswert(1900, 5, 1), " ", true, "", "01-05-1900"},
        {"a range", tageswert(1900, 5, 1), "__________", tageswert(1901, 6, 2), " ", true, "", "01-05-1900 bis 02-06-1901"},
        {"an open end", tageswert(1637, 1, 1), "XX________", tageswert(4000, 1, 1), " ", true, "", "1637"},
        {"no day, gaps removed", tageswert(1899, 5, 1), "X_________", ohne, " ", true, "", "05-1899"},
        {"no day, gaps kept", tageswert(1899, 5, 1), "X_________", ohne, " ", false, "", "__-05-1899"},
        {"about a year, with the kind", tageswert(1885, 1, 1), "XX________", ohne, "ca ", true, "Heirat", "ca 1885 Heirat"},
        {"no date at all", ohne, "XXX_______", ohne, " ", true, "", ""},
        {"a Null date, the kind alone", db::Value(), "__________", db::Value(), " ", true, "Tod", "Tod"},
        {"the day before the calendar's start", tageswert(1899, 12, 30), "__________", db::Value(), " ", true, "", "30-12-1899"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        E::Chronikfelder c;
        c.datum_von = f.von;
        c.von_xx = QString::fromLatin1(f.maske);
        c.datum_bis = f.bis;
        c.bis_xx = QStringLiteral("__________");
        c.ca = QString::fromLatin1(f.ca);
        EXPECT_EQ(datumstext(c, f.ohneLuecken, QString::fromLatin1(f.art)), QString::fromUtf8(f.erwartet));
    }
}

TEST_F(Chronikdruck, EinzeiligTexteUndSatzarten)
{
    auftrag.ereignisse.push_back(106);  // no main person: its short text
    auftrag.ereignisse.push_back(999);  // gone: no rows
    // The run has to finish normally although event 999 has no record.
    ASSERT_EQ(drucken(lauf, auftrag), Ergebnis::Fertig);
    EXPECT_TRUE(meldungen.empty());
    const QStringList t = texte();
    EXPECT_TRUE(t.contains(QStringLiteral("Chronik Alt")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ende der Chronik")));
    // One row per event: date, kind, blank, text.
    const int lang = zeile(QStringLiteral("Langer Text fett."));
    ASSERT_GT(lang, 0);
    // In this mode the long text is printed as plain text, so no rich text code may reach the
    // cell.
    EXPECT_FALSE(pv.tableCell(print::Text, lang, 2).toString().contains(QStringLiteral("rtf1")));
    // Undated: the kind starts the row, no blank in front.
    EXPECT_EQ(pv.tableCell(print::Text, lang, 2).toString(), QStringLiteral("Konfirmation Langer Text fett."));
    const int kurz = zeile(QStringLiteral("Pate bei Nachbarn"));
    ASSERT_GT(kurz, 0);
    EXPECT_TRUE(pv.tableCell(print::Text, kurz, 2).toString().startsWith(QStringLiteral("1920 ")));
    const int satz = zeile(QStringLiteral("Ida"));
    ASSERT_GT(satz, 0);
    EXPECT_TRUE(pv.tableCell(print::Text, satz, 2).toString().startsWith(QStringLiteral("01-05-1900 ")));
    // The nameless wife is the main person of the marriage: a sentence all the same.
    EXPECT_GT(zeile(QStringLiteral("ca 1885")), 0);
}

TEST_F(Chronikdruck, ZweizeiligNurEigeneZeilenZusammen)
{
    // Switches to two rows per event, the date above and the text below.
    Modul::druckelemente()[Gleichezeile].Print = 0;
    Modul::druckelemente()[Ereignis].Print = 0;  // long texts as scaled rich text
    // With exactly two events the rows can be counted: the date of 101 at datum, its text at datum
    // + 1, then the two rows of 103 at datum + 2 and datum + 3.
    auftrag.ereignisse = {101, 103};
    ASSERT_EQ(drucken(lauf, auftrag), Ergebnis::Fertig);
    const int datum = zeile(QStringLiteral("01-05-1900"));
    ASSERT_GT(datum, 0);
    // The sentence names the kind by its verb: the date stands alone.
    EXPECT_EQ(pv.tableCell(print::Text, datum, 2).toString(), QStringLiteral("01-05-1900"));
    EXPECT_TRUE(pv.tableCell(print::KeepWithNext, datum, 0).toBool());
    EXPECT_TRUE(pv.tableCell(print::Text, datum + 1, 2).toString().contains(QStringLiteral("Ida")));
    EXPECT_TRUE(pv.tableCell(print::Text, datum + 3, 2).toString().contains(QStringLiteral("rtf1")));
    const print::Table* t = pv.table();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->keepTogether.size(), 2u);
    // These ranges count rows from 0, while tableCell counts from 1. With datum = 5, event 101
    // fills rows 5 and 6 and its range is 4 to 5; event 103 begins at row 7, so its range starts
    // at 6. The two events must not share a range, or a page break could not fall between them.
    EXPECT_EQ(t->keepTogether[0].first, datum - 1);
    EXPECT_EQ(t->keepTogether[0].last, datum);
    EXPECT_EQ(t->keepTogether[1].first, datum + 1);
}

TEST_F(Chronikdruck, LeereListeUndAbbruch)
{
    Auftrag leer;
    // An order without events prints nothing and reports message 513.
    EXPECT_EQ(drucken(lauf, leer), Ergebnis::Leer);
    EXPECT_EQ(meldungen, std::vector<int>{513});
    meldungen.clear();
    int aufrufe = 0;
    // The run calls this function between events. Setting the flag at the first call stops the run
    // before the second event, so the function is called once.
    lauf.ereignisse = [&] {
        ++aufrufe;
        lauf.abbruch = true;
    };
    EXPECT_EQ(drucken(lauf, auftrag), Ergebnis::Abgebrochen);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(meldungen, std::vector<int>{116});
    // The run takes the flag back itself, so a later run does not stop at once. The closing text
    // is still printed after an abort.
    EXPECT_FALSE(lauf.abbruch);
    EXPECT_TRUE(texte().contains(QStringLiteral("Ende der Chronik")));
    // The first event (1637) is printed, the second (12 March 1880) no longer.
    EXPECT_GT(zeile(QStringLiteral("1637")), 0);
    EXPECT_EQ(zeile(QStringLiteral("1880")), 0);
}

TEST_F(Chronikdruck, HtmlVerweistNurAufVorhandeneSeitenUndSchliesst)
{
    // An empty page for event 101 is enough, since the link depends on whether the file exists. It
    // has to be there before the run; 104 gets no page and so no link.
    QFile seite(pfad("export/c-E101.html"));
    ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
    seite.close();
    auftrag.bild = pfad("Bilder/wappen.png");
    pv.setExportFormat(1);
    pv.setExportFile(pfad("export/c.html"));
    ASSERT_EQ(drucken(lauf, auftrag), Ergebnis::Fertig);
    // The output name is derived from the export file: c.html becomes c-Chronik.html.
    const QString html = lesen(pfad("export/c-Chronik.html"));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains(QStringLiteral("c-E101.html")));
    EXPECT_FALSE(html.contains(QStringLiteral("c-E104.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("./wappen.PNG")));
    // The link spells the extension in capitals; for the copied file either spelling is accepted.
    EXPECT_TRUE(QFile::exists(pfad("export/wappen.PNG")) || QFile::exists(pfad("export/wappen.png")));
    // The pattern wants a blank or ">" after "<a", so other tags that begin with the letter a are
    // not counted. The check for more than 0 keeps the comparison from passing with no links at
    // all.
    const int auf = int(html.count(QRegularExpression(QStringLiteral("<a[\\s>]"), QRegularExpression::CaseInsensitiveOption)));
    EXPECT_GT(auf, 0);
    EXPECT_EQ(auf, int(html.count(QStringLiteral("</a>"), Qt::CaseInsensitive)));
    EXPECT_FALSE(html.contains(QStringLiteral("rtf1")));
}

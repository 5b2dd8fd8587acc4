// The document of a report printed as one table with the user's header and footer lines: what a
// print and an export make of the lines under each report's rules.
#include "reportframe/druckelemente.h"
#include "reportframe/dokumentlauf.h"

#include "print/control.h"
#include "print/document.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Ergebnis {
    QString seitenkopf, seitenfuss;
    int rand = -1;
    bool kopf = false;
    QStringList zeilen;       // column 1 of every row that is not a separator, in order (row 1 is the table's first)
    int fussAusrichtung = 0;  // of the last row
};

Ergebnis drucken(const Modul::Kopfzeilen& k, bool exportiert, const QString& datei)
{
    print::Control pv;
    pv.setPageBorder(2);  // what an earlier run left
    if (exportiert) {
        pv.setExportFormat(4);
        pv.setExportFile(datei);
    }
    Modul::Dokumentlauf d(pv, k);
    d.beginnen({600, 4000, 2000});
    const int r = int(pv.tableCell(print::Rows).toInt()) + 1;
    pv.setTableCell(print::Rows, 0, 0, r);
    pv.setTableCell(print::Text, r, 1, QStringLiteral("Inhalt"));
    Ergebnis e;
    e.seitenkopf = pv.document().header;
    e.seitenfuss = pv.document().footer;
    e.rand = pv.pageBorder();
    e.kopf = d.kopf();
    EXPECT_TRUE(d.abschliessen());
    for (const print::Block& b : pv.document().blocks)
        if (const auto* t = std::get_if<print::Table>(&b))
            for (const print::Row& z : t->rows) {
                if (z.cells.empty() || z.cells[0].font.size == 1)
                    continue;
                e.zeilen << z.cells[0].text;
                e.fussAusrichtung = z.cells[0].align;
            }
    return e;
}

}  // namespace

TEST(Dokumentlauf, HeaderAndFooterLinesInPrintAndExportUnderEachReportsRules)
{
    QTemporaryDir dir;
    Modul::druckelemente() = Modul::Druckelemente{};
    Modul::druckelemente()[9].Print = 1;
    Modul::druckelemente()[5].Print = 0;
    // As the chronicle and the list report print them: the footer while element 9 is on.
    const Modul::Kopfzeilen chronik = Modul::Kopfzeilen::mitSchalter(QString(), QString(), 8, 9);
    // As the place chronicle: lines trimmed, footer while not blank, no separator, left-aligned.
    Modul::Kopfzeilen ort;
    ort.schrift = ort.kopfelement = ort.fusselement = 0;
    ort.kopfGetrimmt = true;
    ort.kopfTrenner = false;
    ort.fussRechts = false;
    // As the anniversaries: no footer row in an export, the page border left as it is.
    Modul::Kopfzeilen tage;
    tage.schrift = tage.kopfelement = 8;
    tage.seitenrand = false;
    Modul::Kopfzeilen aus = chronik;
    aus.fussschalter = 5;

    const struct {
        const char* fall;
        Modul::Kopfzeilen regel;
        const char *kopf, *fuss;
        bool exportiert;
        Ergebnis soll;
    } faelle[] = {
        {"print", chronik, "links|mitte|rechts", "Fuss", false, {"links|mitte|rechts", "Fuss", 3, true, {"", "Inhalt"}, 0}},
        {"print, blank footer", chronik, "", "  ", false, {"", "  ", 1, false, {"", "Inhalt"}, 0}},
        {"print, footer switched off", aus, " K ", "Fuss", false, {" K ", "", 3, true, {"", "Inhalt"}, 0}},
        {"print, trimmed", ort, " K ", " F ", false, {"K", " F ", 3, true, {"", "Inhalt"}, 0}},
        {"print, blank footer not printed", ort, "", "  ", false, {"", "", 1, false, {"", "Inhalt"}, 0}},
        {"print, border kept", tage, "K", "F", false, {"K", "F", 2, true, {"", "Inhalt"}, 0}},
        {"export", chronik, "K", "Fuss", true, {"", "", 0, true, {"K", "Inhalt", "", "Fuss"}, 3}},
        {"export, bar alone", chronik, " | ", "", true, {"", "", 0, true, {"", "Inhalt", "", ""}, 3}},
        {"export, bar alone trimmed", ort, " | ", "F", true, {"", "", 0, false, {"", "Inhalt", "", "F"}, 0}},
        {"export, no footer row", tage, "K", "F", true, {"", "", 2, true, {"K", "Inhalt"}, 0}},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Modul::Kopfzeilen k = f.regel;
        k.kopf = QString::fromUtf8(f.kopf);
        k.fuss = QString::fromUtf8(f.fuss);
        const Ergebnis e = drucken(k, f.exportiert, dir.filePath(QStringLiteral("%1.rtf").arg(++n)));
        EXPECT_EQ(e.seitenkopf, f.soll.seitenkopf);
        EXPECT_EQ(e.seitenfuss, f.soll.seitenfuss);
        EXPECT_EQ(e.rand, f.soll.rand);
        EXPECT_EQ(e.kopf, f.soll.kopf);
        EXPECT_EQ(e.zeilen, f.soll.zeilen) << e.zeilen.join(u'|').toStdString();
        EXPECT_EQ(e.fussAusrichtung, f.soll.fussAusrichtung);
    }
    Modul::druckelemente() = Modul::Druckelemente{};
}

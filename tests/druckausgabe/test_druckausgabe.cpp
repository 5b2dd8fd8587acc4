// The print-output window: page-setup files per print kind, the picture, tips and letter
// documents, the export name check and the tips window's print button.
#include "main/druck/druckausgabeform.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/container.h"
#include "main/tipps/tipform.h"
#include "tests/hilfen/kind.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "print/document.h"
#include "sys/paths.h"
#include "sys/sys.h"
#include "ui/ui.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/nummerntexte.h"
#include "tests/hilfen/tipps.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/bilder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QToolBar>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

using ZIVIR1::Druckausgabeform;
namespace D = Druckausgabe;

namespace {

// Called from SetUp before any window is built, because Qt widgets need a running application
// object. The plain TEST cases skip it, as they call free functions without a window.
void app()
{
    testhilfe::anwendung("test_druckausgabe");
}

using testhilfe::T;

// A4 portrait with the control's default margins of one inch.
constexpr int Breite = 11906 - 2 * 1440;
// In twips, as is Breite: 11906 - 2880 = 9026 wide and 16838 - 2880 = 13958 high. The expected
// rectangles and column widths below are built from these two values.
constexpr int Hoehe = 16838 - 2 * 1440;

// Every question is recorded; file dialogs take the queued paths (nullopt or none: cancelled),
// every other question OK.
struct Fragen : testhilfe::Benutzerattrappe {
    Fragen() : Benutzerattrappe(Vorgabe::ImmerOK) {}
};

// Gives a test its own temporary program folder, so page-setup files written by one test are not
// found by the next.
class Druck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Fragen fragen;

    void SetUp() override
    {
        app();
        ASSERT_TRUE(dir.isValid());
        // A reference to process-wide state: what is set here outlives the test, which is why
        // SetUp assigns folder and language anew for the next one.
        Programm::Zustand& z = Programm::zustand();
        z.programmordner = dir.path();
        z.sprache = QStringLiteral("Deutsch");
        sys::setProgramFolder(dir.path());
        testhilfe::Nummerntexte_oeffnen(dir.filePath(QStringLiteral("language.mdb")));
        ZIVIR1::Druckausgabe_registrieren();
        ZIVIR1::Tipfenster_registrieren(Programm::zustand());
    }

    void TearDown() override
    {
        // The window goes first, then the language database and the remaining connections. All
        // this happens before the fixture's destructor deletes the temporary folder, so no
        // database file is still open at that point.
        Druckausgabeform::entladen();
        Sprachemodul::Sprachdatenbank_schliessen();
        Sprachemodul::Datenbanken_schliessen(QString());
    }

    // Returns the first table block, or null when the document has none. The pointer leads into
    // the window's own document, so fetch it again after another print or an unload.
    static const print::Table* tabelle(const Druckausgabeform& f)
    {
        for (const print::Block& b : f.steuerung().document().blocks)
            if (auto* t = std::get_if<print::Table>(&b))
                return t;
        return nullptr;
    }
    // Counts recorded questions by their language text. Other messages land in the same record, so
    // its plain size would not give the number of file dialogs.
    int anzahl(int text) const { return fragen.gefragt(T(text)); }
};

// Tips 1 to 3; tip 2 has a picture 200 pixels (3000 twips) high.
class Tipps : public Druck {
protected:
    std::shared_ptr<db::Database> tips;
    void SetUp() override
    {
        // The base must run first: it sets the program folder, and only then is the tips database
        // created and the INI entry written.
        Druck::SetUp();
        tips = testhilfe::Tipdatenbank_anlegen(ZIVIR1::Tipdatenbank(QStringLiteral("Deutsch")));
        // The height matters here: 200 pixels at 15 twips each are the 3000 twips expected for the
        // row of tip 2.
        const QByteArray png = testhilfe::png(testhilfe::einfarbig(QSize(20, 200), Qt::darkGreen));
        // Tips 1 and 2 get the theme "Orte", tip 3 gets "Bilder", and all are unread ('N'). The
        // selection tests rest on this: "Orte" gives two tips, while "Bilder" combined with read
        // gives none.
        for (int n = 1; n <= 3; ++n)
            tips->execute(QStringLiteral(
                              "INSERT INTO Tips (Counter, Thema, gelesen, ZMInfo, Text, Bild) VALUES (?1, ?2, 'N', ' ', ?3, ?4)"),
                          {db::Value(n), db::Value(n == 3 ? "Bilder" : "Orte"),
                           db::Value(QStringLiteral("{\\rtf1\\ansi Tipp %1}").arg(n)),
                           n == 2 ? db::Value(png) : db::Value(nullptr)});
        // With this entry a new tips window is expected to select all three tips, although they
        // are unread.
        INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Tipps"), QStringLiteral("gelesen"), QStringLiteral("2"));
    }
    void TearDown() override
    {
        // Closes the fixture's own handle before the base closes the other connections and the
        // folder is deleted.
        tips->close();
        Druck::TearDown();
    }
};

}  // namespace

TEST_F(Druck, PageSetupFileRoundTripAndMissingFile)
{
    const QString datei = D::Seiteneinrichtung_datei(QStringLiteral("Anschreiben"));
    EXPECT_EQ(datei, sys::toSlashes(dir.filePath(QStringLiteral("INI/Anschreiben.ini"))));
    {
        // No file: portrait, the control's margins.
        Druckausgabeform& f = Druckausgabeform::instanz();
        // Set to landscape beforehand, so the 0 expected below shows that printing resets the
        // orientation and does not merely find it at its default.
        f.steuerung().setOrientation(1);
        f.druckeanschreiben({});
        EXPECT_EQ(f.steuerung().orientation(), 0);
        EXPECT_EQ(f.steuerung().marginLeft(), 1440);
        EXPECT_EQ(f.druckbreite(), Breite);
        EXPECT_EQ(f.druckhoehe(), Hoehe);
        // Printing alone writes no setup file; that is left to inispeichern below.
        EXPECT_FALSE(QFileInfo::exists(datei));

        // Five different values, so that two swapped lines in the file would show up in the byte
        // comparison.
        f.steuerung().setMarginLeft(1000);
        f.steuerung().setMarginRight(800);
        f.steuerung().setMarginTop(600);
        f.steuerung().setMarginBottom(400);
        f.steuerung().setOrientation(1);
        f.inispeichern();
    }
    QFile roh(datei);
    ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
    // The file has no keys: the position alone tells the value, in the order left, right, top,
    // bottom, orientation. Each number has a leading blank and ends in CR LF.
    EXPECT_EQ(roh.readAll(), QByteArray(" 1000\r\n 800\r\n 600\r\n 400\r\n 1\r\n"));
    EXPECT_EQ(D::Seiteneinrichtung_lesen(datei), (D::Seiteneinrichtung{1000, 800, 600, 400, 1}));
    // Without fallback values a missing file yields an empty result, which callers must test
    // before using it.
    EXPECT_FALSE(D::Seiteneinrichtung_lesen(dir.filePath(QStringLiteral("INI/Tips.ini"))));

    // A fresh window of the same kind takes them; landscape swaps the page sides.
    Druckausgabeform::entladen();
    // The first reference was confined to the inner block because entladen destroys that window; a
    // new one has to be fetched here.
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.druckeanschreiben({});
    EXPECT_EQ(f.steuerung().orientation(), 1);
    EXPECT_EQ(f.steuerung().marginBottom(), 400);
    // Landscape takes the long side as width: 16838 - 1000 - 800 = 15038. The height is 11906 -
    // 600 - 400 = 10906.
    EXPECT_EQ(f.druckbreite(), 16838 - 1800);
    EXPECT_EQ(f.druckhoehe(), 11906 - 1000);

    // A short file keeps the values it lacks.
    QFile kurz(dir.filePath(QStringLiteral("INI/Kurz.ini")));
    ASSERT_TRUE(kurz.open(QIODevice::WriteOnly));
    kurz.write(" 500\r\n 700\r\n");
    kurz.close();
    // The two lines present replace left and right (500, 700); top, bottom and orientation come
    // from the second argument (3, 4, 0).
    EXPECT_EQ(D::Seiteneinrichtung_lesen(kurz.fileName(), {1, 2, 3, 4, 0}), (D::Seiteneinrichtung{500, 700, 3, 4, 0}));
}

// The toolbar's buttons read and name print, export and page setup by the language texts, never
// by their keys.
TEST_F(Druck, ToolbarButtonsCarryTheirTexts)
{
    Druckausgabeform& f = Druckausgabeform::instanz();
    const struct {
        const char* schluessel;
        int text;
    } knoepfe[] = {{"drucker", 4042}, {"save", 5421}, {"INI", 5312}};
    // The key is the action's object name, by which it is found and by which toolbarbuttonclick is
    // told what to do; the text is what the user reads.
    for (const auto& k : knoepfe) {
        auto* a = testhilfe::kind<QToolBar>(&f, "Toolbar")->findChild<QAction*>(QString::fromLatin1(k.schluessel));
        ASSERT_NE(a, nullptr) << k.schluessel;
        EXPECT_EQ(a->toolTip(), T(k.text)) << k.schluessel;
        EXPECT_EQ(a->text(), T(k.text)) << k.schluessel;
        EXPECT_NE(a->toolTip(), QString::fromLatin1(k.schluessel));
    }
}

TEST(Bildeinpassung, NeverEnlargedAndCentred)
{
    // The area starts at the margins, not at 0, so a result that forgot the offset would fail in
    // each case.
    const QRect bereich(1440, 1440, Breite, Hoehe);
    const struct {
        QSize bild;
        QRect ziel;
    } faelle[] = {
        // Twice the printable width: exactly the printable width, half the height.
        {{2 * Breite, 4000}, {1440, 1440 + (Hoehe - 2000) / 2, Breite, 2000}},
        // Smaller than the area: its own size.
        {{3000, 2000}, {1440 + (Breite - 3000) / 2, 1440 + (Hoehe - 2000) / 2, 3000, 2000}},
        // Twice the printable height: the height fits, the width follows.
        {{2000, 2 * Hoehe}, {1440 + (Breite - 1000) / 2, 1440, 1000, Hoehe}},
        {{Breite, Hoehe}, bereich},
    };
    // First case traced: 18052 x 4000 is halved to 9026 x 2000, and the top is 1440 + (13958 -
    // 2000) / 2 = 7419. The third halves 2000 x 27916 to 1000 x 13958, with its left edge at 1440
    // + (9026 - 1000) / 2 = 5453.
    for (const auto& f : faelle)
        EXPECT_EQ(D::Bild_einpassen(f.bild, bereich), f.ziel) << f.bild.width() << "x" << f.bild.height();
}

TEST_F(Druck, PictureIsDrawnCentredWithoutBorder)
{
    QImage bild(40, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    Druckausgabeform& f = Druckausgabeform::instanz();
    // A border is set first to show that printing a picture removes one left by an earlier
    // document.
    f.steuerung().setPageBorder(2);
    // The size passed in twips wins over the image's own 40 x 20 pixels.
    f.druckenbild(bild, {2 * Breite, 4000});
    EXPECT_EQ(f.druckart(), QStringLiteral("Bild"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.steuerung().pageBorder(), 0);
    ASSERT_EQ(f.steuerung().document().blocks.size(), 1u);
    const auto* p = std::get_if<print::PlacedPicture>(&f.steuerung().document().blocks[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rect, QRect(1440, 1440 + (Hoehe - 2000) / 2, Breite, 2000));

    // Without a size the picture's own (15 twips a pixel).
    f.druckenbild(bild);
    // Fetched again because the second print replaced the blocks and the old pointer is no longer
    // valid. 40 x 20 pixels become 600 x 300 twips, which fits and so stays unscaled.
    p = std::get_if<print::PlacedPicture>(&f.steuerung().document().blocks[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rect.size(), QSize(600, 300));
}

TEST_F(Tipps, OneRowPerTipAndRowsAsHighAsTheirPicture)
{
    ZIVIR1::Tipform tipform(Programm::zustand(), ZIVIR1::Container::instanz());
    ASSERT_EQ(tipform.auswahl(), (std::vector<qint64>{1, 2, 3}));
    // Moves away from the first tip, so that the check at the end proves printing itself put the
    // window back there.
    tipform.gehe_zu(3);
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.drucktip(tipform);

    EXPECT_EQ(f.druckart(), QStringLiteral("Tips"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.steuerung().pageBorder(), 1);
    // The title, a blank, text 1001 and the first three dot-separated parts of the build version,
    // followed by the fixed ending.
    EXPECT_EQ(f.steuerung().footer(), Programm::zustand().titel + QLatin1Char(' ') + T(1001) +
                                          sys::buildVersion().section(QLatin1Char('.'), 0, 2) +
                                          QStringLiteral(" Tips||Seite: %d"));
    const print::Table* t = tabelle(f);
    ASSERT_TRUE(t);
    // The picture column is fixed at 3900; the text column takes the rest, 9026 - 3900 = 5126, so
    // the table fills the printable width.
    EXPECT_EQ(t->widths, (std::vector<int>{3900, Breite - 3900}));
    ASSERT_EQ(t->rows.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(print::plainText(t->rows[r].cells[1].text).trimmed(), QStringLiteral("Tipp %1").arg(r + 1));
        // Column 0 holds the picture. Row index 1 is tip 2, the one stored with an image.
        EXPECT_EQ(t->rows[r].cells[0].picture.isNull(), r != 1) << r;
    }
    // The picture row is as high as the picture; the others keep their own height.
    EXPECT_EQ(t->rows[1].height, 3000);
    EXPECT_EQ(t->rows[0].height, 0);
    EXPECT_EQ(t->rows[0].cells[0].pictureAlign, 7);
    // The finished layout is checked too, since the height in the document is just the requested
    // one. The bound is a minimum, as the layout may add to it.
    EXPECT_GE(f.steuerung().layout().rowHeights[0][1], 3000);
    // Afterwards the tips window stands on its first tip.
    EXPECT_EQ(tipform.aktuellerTip(), 1);
}

TEST_F(Tipps, WithoutAnOpenTipsWindowTheSelectionOfOneLoadedIsPrinted)
{
    // The stored theme stands in for a choice made in a window: drucktip without an argument loads
    // its own tips form, which reads this entry and selects tips 1 and 2.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Tipps"), QStringLiteral("Thema"), QStringLiteral("Orte"));
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.drucktip();
    const print::Table* t = tabelle(f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rows.size(), 2u);
}

TEST_F(Tipps, NoTipsGiveMessage3009AndNoDocument)
{
    const struct {
        const char* fall;
        bool ohneDatenbank;
    } faelle[] = {{"empty selection", false}, {"no tips database", true}};
    for (const auto& fall : faelle) {
        // The record is emptied so that the size of 1 below counts this case alone.
        fragen.gestellt.clear();
        // The fixture created the tips database for "Deutsch" only, so after this switch the form
        // finds none. It must come before the form is built.
        if (fall.ohneDatenbank)
            Programm::zustand().sprache = QStringLiteral("English");
        ZIVIR1::Tipform tipform(Programm::zustand(), ZIVIR1::Container::instanz());
        if (!fall.ohneDatenbank) {
            testhilfe::kind<QComboBox>(&tipform, "Thema")
                ->setCurrentIndex(testhilfe::kind<QComboBox>(&tipform, "Thema")->findText(QStringLiteral("Bilder")));
            testhilfe::kind<QComboBox>(&tipform, "gelesencombo")->setCurrentIndex(1);  // read: none is
            // Changing the combo boxes is followed by this call, which builds the selection: tip 3
            // is the one with "Bilder", and it is unread, so nothing remains.
            tipform.datenauswahl();
        }
        Druckausgabeform& f = Druckausgabeform::instanz();
        f.drucktip(tipform);
        ASSERT_EQ(fragen.gestellt.size(), 1u) << fall.fall;
        EXPECT_EQ(fragen.gestellt[0].text, Sprachemodul::Text_holen(3009));
        EXPECT_EQ(fragen.gestellt[0].symbol, Ui::Stopp);
        EXPECT_EQ(fragen.gestellt[0].titel, QStringLiteral("Kindrel 4.1 "));
        // A refused print leaves the window loaded but hidden, with neither document nor kind set.
        EXPECT_TRUE(f.steuerung().document().blocks.empty()) << fall.fall;
        EXPECT_TRUE(f.druckart().isEmpty());
        EXPECT_FALSE(f.isVisible());
        Druckausgabeform::entladen();
    }
    Programm::zustand().sprache = QStringLiteral("Deutsch");
}

TEST_F(Druck, LetterBorderFollowsTheHeaderAndIniRendersAgain)
{
    const QString kopf = QStringLiteral("{\\rtf1\\ansi Familienverband Meier}");
    const QString leer = QStringLiteral("{\\rtf1\\ansi }");
    const QString fuss = QStringLiteral("{\\rtf1\\ansi Seite unten}");
    const QString text = QStringLiteral("{\\rtf1\\ansi Liebe Verwandte}");
    // Rich text that holds markup but no visible text counts as no header, just like an empty
    // string: border 1 and an empty header line. With a real header the border is 3.
    const struct {
        QString kopf;
        int rand;
        QString kopfzeile;
    } faelle[] = {{kopf, 3, kopf}, {leer, 1, QString()}, {QString(), 1, QString()}};
    Druckausgabeform& f = Druckausgabeform::instanz();
    // One window serves all cases, and the one with a header comes first, so the later ones also
    // show that the old header and border are cleared.
    for (const auto& fall : faelle) {
        f.druckeanschreiben({fall.kopf, fuss, text});
        EXPECT_EQ(f.druckart(), QStringLiteral("Anschreiben"));
        EXPECT_EQ(f.steuerung().pageBorder(), fall.rand) << fall.kopf.toStdString();
        EXPECT_EQ(f.steuerung().header(), fall.kopfzeile);
        EXPECT_EQ(f.steuerung().footer(), fuss);
        ASSERT_EQ(f.steuerung().document().blocks.size(), 1u);
        const auto* b = std::get_if<print::RichBody>(&f.steuerung().document().blocks[0]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text, text);
    }
    // Unlike pictures and tips, a letter is prepared without showing the window.
    EXPECT_FALSE(f.isVisible());

    // "INI" (even when the dialog is cancelled) writes the kind's file and renders again.
    f.druckeanschreiben({kopf, fuss, text});
    // The hook takes the place of the page-setup dialog: true means accepted, and the changed
    // values are taken over.
    f.steuerung().pageSetupHook = [](print::PageSetup& p) {
        p.marginLeft = 2000;
        return true;
    };
    f.toolbarbuttonclick(QStringLiteral("INI"));
    EXPECT_EQ(D::Seiteneinrichtung_lesen(D::Seiteneinrichtung_datei(QStringLiteral("Anschreiben")))->links, 2000);
    // The new width is 11906 - 2000 - 1440 = 8466, so the rendering has used the changed margin.
    EXPECT_EQ(f.druckbreite(), 11906 - 2000 - 1440);
    EXPECT_EQ(f.steuerung().pageBorder(), 3);
    EXPECT_EQ(f.steuerung().document().blocks.size(), 1u);
    // Returning false means cancelled, so the 9999 must be dropped; the file below still has 1440
    // on the right.
    f.steuerung().pageSetupHook = [](print::PageSetup& p) {
        p.marginRight = 9999;
        return false;
    };
    // Deleted first, so that a file found afterwards must have been written by the cancelled call.
    QFile::remove(D::Seiteneinrichtung_datei(QStringLiteral("Anschreiben")));
    f.toolbarbuttonclick(QStringLiteral("INI"));
    EXPECT_EQ(D::Seiteneinrichtung_lesen(D::Seiteneinrichtung_datei(QStringLiteral("Anschreiben"))),
              (D::Seiteneinrichtung{2000, 1440, 1440, 1440, 0}));

    // The next letter uses them too.
    Druckausgabeform::entladen();
    Druckausgabeform& g = Druckausgabeform::instanz();
    g.druckeanschreiben({QString(), fuss, text});
    EXPECT_EQ(g.steuerung().marginLeft(), 2000);

    // "drucker" prints the document shown.
    int gedruckt = 0;
    // The hook refers to the local counter and stays with the window, so nothing may print through
    // that window once the test body has ended. It adds the number of blocks, and a letter has
    // one.
    g.steuerung().printHook = [&](const print::Document& d, const print::Layout&) {
        gedruckt += static_cast<int>(d.blocks.size());
        return true;
    };
    g.toolbarbuttonclick(QStringLiteral("drucker"));
    EXPECT_EQ(gedruckt, 1);
}

// The ending is compared without regard to case and needs its dot: "pdf" alone is refused, as is
// an empty name.
TEST(Exportname, OnlyPdfNamesAreTaken)
{
    const struct {
        const char* name;
        bool gilt;
    } faelle[] = {{"brief.pdf", true},    {"BRIEF.PDF", true}, {"brief.rtf", false}, {"brief.html", false},
                  {"brief.files", false}, {"pdf", false},      {"", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(D::Exportname_gilt(QString::fromUtf8(f.name)), f.gilt) << f.name;
}

TEST_F(Druck, SaveAsksAgainUntilAPdfNameOrCancel)
{
    // This entry sets the folder in which the save dialog starts, checked below as the second
    // label.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"), dir.path());
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.druckeanschreiben({QString(), QString(), QStringLiteral("{\\rtf1\\ansi Text}")});
    const QString pdf = dir.filePath(QStringLiteral("brief.pdf"));
    // Two refused names and then a valid one, so the dialog has to appear three times.
    fragen.eingaben = {dir.filePath(QStringLiteral("brief.rtf")), dir.filePath(QStringLiteral("brief.txt")), pdf};
    f.toolbarbuttonclick(QStringLiteral("save"));
    ASSERT_EQ(anzahl(5421), 3);
    EXPECT_EQ(fragen.gestellt[0].beschriftungen.value(0), QStringLiteral("PDF-Files (*.pdf)|*.pdf"));
    EXPECT_EQ(fragen.gestellt[0].beschriftungen.value(1), dir.path());
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("brief.rtf"))));

    // Cancel ends the command at once.
    fragen.gestellt.clear();
    // The valid path stays queued behind the cancel. If the command asked again it would take that
    // path and write the file, so one question and no file prove that it stopped.
    fragen.eingaben = {std::nullopt, pdf};
    QFile::remove(pdf);
    f.toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(anzahl(5421), 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A name typed without an ending is saved as a PDF; a name of another type is refused with a message.
TEST_F(Druck, SaveAddsThePdfEndingAndReportsRefusedNames)
{
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Verzeichnisse"), QStringLiteral("Prints"), dir.path());
    Druckausgabeform& f = Druckausgabeform::instanz();
    f.druckeanschreiben({QString(), QString(), QStringLiteral("{\\rtf1\\ansi Text}")});
    // The first name has a foreign ending and is refused; the second has none and becomes
    // brief.pdf without another question.
    fragen.eingaben = {dir.filePath(QStringLiteral("brief.rtf")), dir.filePath(QStringLiteral("brief"))};
    f.toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(anzahl(5421), 2);
    // Counts the refusals: a plain message that starts with text 5422 and ends with the refused
    // name. One hit shows that the name without an ending was not reported.
    int abgelehnt = 0;
    for (const Ui::Frage& q : fragen.gestellt)
        abgelehnt +=
            q.art == Ui::Frage::Art::Meldung && q.text.startsWith(T(5422)) && q.text.endsWith(QStringLiteral("brief.rtf"));
    EXPECT_EQ(abgelehnt, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("brief"))));
    QFile pdf(dir.filePath(QStringLiteral("brief.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Checks the signature at the start of the file, since the name alone would not show that a
    // PDF was written.
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST_F(Tipps, PrintButtonUnloadsTheWindowAndPrintsTheTips)
{
    ZIVIR1::Tipform tipform(Programm::zustand(), ZIVIR1::Container::instanz());
    ASSERT_TRUE(testhilfe::kind<QPushButton>(&tipform, "drucker_Button"));
    EXPECT_TRUE(testhilfe::kind<QPushButton>(&tipform, "drucker_Button")->isHidden());
    EXPECT_EQ(testhilfe::kind<QPushButton>(&tipform, "drucker_Button")->toolTip(), T(7502));
    // click() also works on a hidden button; Qt ignores the call only when the button is disabled.
    testhilfe::kind<QPushButton>(&tipform, "drucker_Button")->click();
    // geladen returns the window if there is one and null otherwise, without creating it, whereas
    // instanz would make a new one and hide a failure.
    Druckausgabeform* f = Druckausgabeform::geladen();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->druckart(), QStringLiteral("Tips"));
    ASSERT_TRUE(tabelle(*f));
    EXPECT_EQ(tabelle(*f)->rows.size(), 3u);
    // Marks this particular window. Comparing addresses would not do, as a new window may be given
    // the memory of the old one.
    f->setProperty("alt", true);

    // A second click uses a fresh window.
    testhilfe::kind<QPushButton>(&tipform, "drucker_Button")->click();
    // f must not be used from here on, because the second click has destroyed the window it
    // pointed to.
    ASSERT_TRUE(Druckausgabeform::geladen());
    EXPECT_FALSE(Druckausgabeform::geladen()->property("alt").isValid());

    // Unloading by name releases it.
    ZIVIR1::Fenster_entladen(QStringLiteral("Druckausgabeform"));
    EXPECT_FALSE(Druckausgabeform::geladen());
}

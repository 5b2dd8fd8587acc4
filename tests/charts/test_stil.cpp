/*
 * Exercises chart styling, line styles, stacking order, window fitting, picture export, printing,
 * group copying and the dialogs around them, each against a small chart built in code. The shared
 * fixture points the program folder at a temporary directory, so the ini file that carries styles,
 * options and dialog results starts out empty for each of its tests. Most tests follow one path:
 * set properties or tags on boxes, call a Flowchart function or drive a dialog through its named
 * controls, then read back boxes, ini entries or written files. Box tags in userString hold the
 * group kind and placement values, so many checks go through them. Dialogs get their chart through
 * a small caller object that also counts reported changes.
 */
#include "main/charts/stil.h"
#include "main/charts/kennung.h"
#include "base/ini.h"
#include "base/programm.h"
#include "sys/paths.h"
#include "tests/hilfen/anwendung.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Gives the one application object to the fixture and to plain TEST cases that build a chart
// without it.
QApplication& app2()
{
    return *testhilfe::anwendung("test_stil");
}

// The base scene is a master of 200 x 100 at the origin holding two members. Placement is given in
// percent of the master: person takes 0 to 75 across, which is x 0 to 150, and bild takes the
// remaining 150 to 200.
struct StilTest : ::testing::Test {
    // Members are constructed in declaration order, so this one has to stay first: it brings up
    // the application before the chart below it is built.
    struct AppFirst {
        AppFirst() { app2(); }
    } appFirst;
    QTemporaryDir dir;
    fc::Chart chart;
    fc::Group* gruppe = nullptr;
    fc::Box *master = nullptr, *person = nullptr, *bild = nullptr;
    // Runs anew for each test, which matters because the program folder is global state: without
    // resetting it, a test would go on using the directory of the one before, already removed by
    // then.
    void SetUp() override
    {
        // An ASSERT here ends SetUp and keeps the test body from running with half-built boxes.
        ASSERT_TRUE(dir.isValid());
        Programm::zustand().programmordner = dir.path();
        sys::setProgramFolder(dir.path());
        master = chart.createBox(0, 0, 200, 100);
        // The tag of the master marks the group as |GP| and carries the picture area in percent:
        // left 75, top 0, right and bottom 100, the same numbers used for attaching bild below.
        master->userString = QStringLiteral("|GP||%B.N|%BT0|%BL75|%BB100|%BR100");
        person = chart.createBox(0, 0, 1, 1);
        person->userString = QStringLiteral("12|P|V0|M0||%T+0|%L+0|%B+100|%R+60|TU3DEH");
        bild = chart.createBox(0, 0, 1, 1);
        bild->userString = QStringLiteral("5|B|X0|Y0|");
        gruppe = chart.createGroup(master);
        gruppe->attach(person, 0, 0, 75, 100);
        gruppe->attach(bild, 75, 0, 100, 100);
    }
    QString ini(const QString& section, const QString& key)
    {
        return INI::ini_lesen(Programm::programmIni(), section, key, QStringLiteral("<none>"));
    }
};

TEST_F(StilTest, BoxStyleStoredAndAppliedPerGroupKind)
{
    master->fillColor = QColor(0x11, 0x22, 0x33);
    master->shadowX = 4;
    master->transparent = true;
    // Only the person gets a font; the master has none, so the style must store no font name under
    // its _GRP keys.
    person->font = QFont(QStringLiteral("Liberation Serif"), 12);
    person->font->setBold(true);
    person->textPlacement = fc::TextTop;
    Flowchart::tafelstil_speichern(gruppe, QStringLiteral("Stammbaumform"), QStringLiteral("TMP"));
    const QString a = QStringLiteral("Stammbaumform_Tafel");
    // The colour is stored as a decimal number with red in the lowest byte: 0x11, 0x22, 0x33
    // becomes 0x332211, that is 3351057.
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Hintergrundfarbe0_GRP")), QString::number(0x332211));
    // A set flag is written as -1, not 1.
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Transparent_GRP")), QStringLiteral("-1"));
    // The 0 follows from "|%B.N" in the tag of the master.
    EXPECT_EQ(ini(a, QStringLiteral("TMP_BildJa_GRP")), QStringLiteral("0"));
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Text_Right+_Tafel")), QStringLiteral("60"));
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Textumfang_Tafel")), QStringLiteral("3DEH"));
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Schrift-Name_Tafel")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ini(a, QStringLiteral("TMP_Schrift-Name_GRP")), QStringLiteral("<none>"));

    // another person group takes the style; pattern "???" keeps, "" removes
    fc::Box* m2 = chart.createBox(300, 0, 200, 100);
    m2->userString = QStringLiteral("|GP|");
    m2->pattern = QStringLiteral("RightLeft");
    fc::Box* p2 = chart.createBox(0, 0, 1, 1);
    p2->userString = QStringLiteral("13|P|V0|M0|");
    p2->font = QFont(QStringLiteral("Liberation Mono"));
    fc::Group* g2 = chart.createGroup(m2);
    g2->attach(p2, 0, 0, 100, 100);
    Flowchart::tafelstil_anwenden(g2, &chart, QStringLiteral("Stammbaumform"), QStringLiteral("TMP"), -1, QStringLiteral("???"));
    EXPECT_EQ(m2->fillColor, QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(m2->transparent);
    EXPECT_EQ(m2->shadowX, 4);
    EXPECT_EQ(m2->pattern, QStringLiteral("RightLeft"));
    // The style carries tag values as well as box properties: m2 began with just "|GP|", so the N
    // and the 75 can only have come from the stored group.
    EXPECT_EQ(Flowchart::kennungwert_lesen(m2->userString, QStringLiteral("|%B.")), QStringLiteral("N"));
    EXPECT_EQ(Flowchart::kennungwert_lesen(m2->userString, QStringLiteral("|%BL")), QStringLiteral("75"));
    ASSERT_TRUE(p2->font.has_value());
    EXPECT_EQ(p2->font->family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(p2->font->bold());
    EXPECT_EQ(p2->textPlacement, fc::TextTop);
    // The lookup tells "|R+" from "|%R+": the key without the percent sign is not in the tag and
    // reads as an empty string, although the percent form holds 60.
    EXPECT_EQ(Flowchart::kennungwert_lesen(p2->userString, QStringLiteral("|R+")), QString());
    EXPECT_EQ(Flowchart::kennungwert_lesen(p2->userString, QStringLiteral("|%R+")), QStringLiteral("60"));
    EXPECT_EQ(Flowchart::kennungwert_lesen(p2->userString, QStringLiteral("|TU")), QStringLiteral("3DEH"));
    // The test stores nothing under STANDART itself, so the built-in defaults show: white fill, J
    // for the picture tag and an empty font name. The empty pattern argument clears RightLeft.
    Flowchart::tafelstil_anwenden(g2, &chart, QStringLiteral("Stammbaumform"), QStringLiteral("STANDART"), -1, QString());
    EXPECT_EQ(m2->pattern, QString());
    EXPECT_FALSE(p2->font.has_value());  // empty font name: the chart's font
    EXPECT_EQ(m2->fillColor, QColor(Qt::white));
    EXPECT_EQ(Flowchart::kennungwert_lesen(m2->userString, QStringLiteral("|%B.")), QStringLiteral("J"));

    // a text group uses its own section
    fc::Box* t = chart.createBox(0, 300, 100, 50);
    // The kind tag on the master selects the ini section: |GP| groups go to Stammbaumform_Tafel,
    // this |GT| group to Stammbaumform_Text.
    t->userString = QStringLiteral("|GT|");
    t->fillColor = Qt::red;
    fc::Group* g3 = chart.createGroup(t);
    Flowchart::tafelstil_speichern(g3, QStringLiteral("Stammbaumform"), QStringLiteral("TMP"));
    // Red sits in the lowest byte, so pure red is 255.
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Text"), QStringLiteral("TMP_Hintergrundfarbe0_GRP")), QString::number(0x0000FF));
}

TEST_F(StilTest, LineStylesDefaultsAndChartOptions)
{
    fc::Line* a = chart.createLine(master, bild);
    fc::Line* b = chart.createLine(person, bild);
    a->endSymbol = 3;
    a->inFront = 0;
    a->penWidth = 5;
    a->color = QColor(1, 2, 3);
    a->autoRoute = true;
    // Line styles go to a section of their own, with the style name as key prefix; the "Edit"
    // entry checked below has no prefix.
    Flowchart::linienstil_speichern(a, QStringLiteral("Stammbaumform"), QStringLiteral("TMP"));
    const QString s = QStringLiteral("Stammbaumform_Linie");
    EXPECT_EQ(ini(s, QStringLiteral("TMP_Autoroute")), QStringLiteral("-1"));
    EXPECT_EQ(ini(s, QStringLiteral("Edit")), QStringLiteral("1"));
    // b is the selected line and c, created next, is not. That difference is what the call with 0
    // as its last argument is checked on: b takes over the style of a, c keeps endSymbol 0.
    b->setSelected(true);
    fc::Line* c = chart.createLine(master, person);
    Flowchart::linienstil_anwenden(QStringLiteral("Stammbaumform"), &chart, QStringLiteral("TMP"), 0);
    EXPECT_EQ(b->endSymbol, 3);
    EXPECT_EQ(b->inFront, 0);
    EXPECT_EQ(b->penWidth, 5);
    EXPECT_EQ(b->color, QColor(1, 2, 3));
    EXPECT_EQ(c->endSymbol, 0);  // not selected
    // This call names its line directly, so c gets the defaults although it is not selected.
    Flowchart::linie_stil_setzen(c, &chart, QStringLiteral("Stammbaumform"), QStringLiteral("STANDART"));
    EXPECT_EQ(c->inFront, 1);
    EXPECT_EQ(c->shadowX, 3);
    EXPECT_EQ(c->segments, 3);
    EXPECT_EQ(c->symbolFill, QColor(0, 0, 0xFF));

    // These two values must travel through the ini file: they are saved from this chart and
    // expected in a second chart at the end of the test.
    chart.lineDefaults.endSymbol = 7;
    chart.options.lineGridSize = 25;
    Flowchart::linienstandard_speichern(&chart, QStringLiteral("Galerieform"));
    fc::Chart other;
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Galerieform"), QStringLiteral("STANDART_Tooltipszeigen"),
                       QStringLiteral("0"));
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Galerieform"), QStringLiteral("STANDART_Rasterlinien"),
                       QStringLiteral("1"));
    // No key is written for this value, and it must survive applying the options while tool tips
    // are switched off by their own key.
    other.options.toolTipStyle = 5;
    // Reads the line defaults back too, so the save above has to come first. Options without a key
    // written here, such as undoDepth and snapStyle, are expected at 100 and 2.
    Flowchart::diagrammoptionen_anwenden(&other, QStringLiteral("Galerieform"), QStringLiteral("STANDART"));
    EXPECT_FALSE(other.options.showToolTips);
    EXPECT_EQ(other.options.toolTipStyle, 5);
    EXPECT_TRUE(other.options.alignToGrid);
    EXPECT_EQ(other.options.gridStyle, 1);
    EXPECT_EQ(other.options.undoDepth, 100);
    EXPECT_EQ(other.options.snapStyle, 2);
    EXPECT_EQ(other.shadowColor, QColor(0x6E, 0x6E, 0x8C));
    EXPECT_EQ(other.lineDefaults.endSymbol, 7);
    EXPECT_EQ(other.options.lineGridSize, 25);
}

// A group moves as a block: after either call the picture must still lie in front of its own
// master, whatever happened to the other boxes.
TEST_F(StilTest, GroupsToFrontAndBackByKind)
{
    fc::Box* gb = chart.createBox(0, 200, 100, 100);
    gb->userString = QStringLiteral("|GB||%G|%BT0");
    fc::Box* pic = chart.createBox(0, 0, 1, 1);
    pic->userString = QStringLiteral("7|B|X1|Y1|");
    chart.createGroup(gb)->attach(pic, 0, 0, 100, 100);
    gb->setSelected(true);
    // Both masters are selected on purpose. The kind tag passed to the call decides, so the |GP|
    // group stays where it is.
    master->setSelected(true);
    Flowchart::gruppe_in_vordergrund(&chart, QStringLiteral("|GB|"));
    for (fc::Box* x : {master, person, bild}) {
        EXPECT_LT(x->ZIndex(), gb->ZIndex());
        EXPECT_LT(x->ZIndex(), pic->ZIndex());
    }
    // Had both been given the same new position, the picture could vanish behind its master; the
    // order inside the group has to be kept.
    EXPECT_GT(pic->ZIndex(), gb->ZIndex());
    Flowchart::gruppe_in_hintergrund(&chart, QStringLiteral("|GB|"));
    for (fc::Box* x : {master, person, bild}) {
        EXPECT_GT(x->ZIndex(), gb->ZIndex());
        EXPECT_GT(x->ZIndex(), pic->ZIndex());
    }
    EXPECT_LT(gb->ZIndex(), pic->ZIndex());
}

}  // namespace

#include "main/charts/einpassen.h"
#include "sys/sys.h"

#include <QFileInfo>
#include <QScrollBar>

namespace {

// Sizes here are in twips. The expected positions are written out as sums so that the reserved
// space at the left (840) and at the top (500) stays visible.
TEST(Einpassen, AreaCentredOrFilledAndExportScale)
{
    // small document in a large window: centred, no scroll bars
    Flowchart::Flaeche f = Flowchart::flaeche_berechnen(QSize(12000, 9000), QSizeF(3000, 2000), 1000, true, 600, true);
    // Centred in what is left beside the bar: (12000 - 840 - 3000) / 2 is 4080, plus 840 gives
    // 4920.
    EXPECT_EQ(f.links, (12000 - 840 - 3000) / 2 + 840);
    EXPECT_EQ(f.oben, (9000 - 500 - 2000) / 2 + 500);
    // The width comes out 120 below the 3000 of the document; the same 120 is taken off the window
    // width in the next case.
    EXPECT_EQ(f.breite, 2880);
    EXPECT_FALSE(f.rollbalken);
    // larger than the window: beside the bars, scroll bars shown
    f = Flowchart::flaeche_berechnen(QSize(6000, 5000), QSizeF(30000, 2000), 1000, false, 600, true);
    // With the fourth argument false no space is kept at the left, so the area starts at 0.
    EXPECT_EQ(f.links, 0);
    EXPECT_EQ(f.breite, 6000 - 120);
    EXPECT_TRUE(f.rollbalken);
    f = Flowchart::flaeche_berechnen(QSize(6000, 5000), QSizeF(10, 10), 0, false, 0, false);
    // A document of 10 x 10 is raised to the minimum first: 200 less the usual 120 leaves 80.
    EXPECT_EQ(f.breite, 80);  // at least 200 twips
    struct M {
        double w, h;
        int m;
    };
    // The scale brings the longer side down to 3200 and is cut to a whole percent: 6400 gives 50,
    // 9600 gives 33.3 and so 33, and 4000 x 8000 goes by its height, 40. At exactly 3200 nothing
    // is reduced.
    for (const M& m : {M{6400, 4000, 50}, M{3200, 3200, 100}, M{100, 9600, 33}, M{4000, 8000, 40}})
        EXPECT_EQ(Flowchart::exportmassstab(QSizeF(m.w, m.h)), m.m) << m.w << "x" << m.h;
    // A plain TEST has no fixture to bring up the application, and the chart below is built after
    // this point.
    app2();
    fc::Chart c;
    EXPECT_TRUE(Flowchart::exportdarstellung_umschalten(true, true, &c));
}

// Layout can give boxes negative coordinates, so fitting and scrolling must work from the
// document's top left corner and not from 0, 0.
TEST_F(StilTest, FitAndScrollingReachBoxesAboveAndLeftOfTheOrigin)
{
    // a person at the origin, parents laid out above and to the left of it
    fc::Box* kind = chart.createBox(0, 0, 140, 70);
    fc::Box* vater = chart.createBox(0, 0, 140, 70);
    fc::Box* mutter = chart.createBox(0, 0, 140, 70);
    chart.createLine(vater, kind);
    chart.createLine(mutter, kind);
    // Starts at the origin on purpose, so that parents placed above it lie outside until the
    // layout enlarges the document.
    chart.setDocRect(QRectF(0, 0, 300, 200));
    chart.treeLayout(kind, 1, 30, 60, true);
    // A precondition for the rest: if the layout kept everything below the origin, the next check
    // would prove nothing.
    ASSERT_LT(vater->bounds().top(), 0);
    EXPECT_TRUE(chart.docRect().contains(chart.itemsRect()));  // the document grew to the parents
    // a document reaching far above and left of the origin fits the window whole
    chart.setDocRect(QRectF(-3000, -2000, 3600, 2400));
    QWidget fenster;
    fenster.resize(800, 600);
    // The window is the Qt parent and deletes the view with it. As a local it goes at the end of
    // the test, before the chart of the fixture.
    fc::ChartView& view = *new fc::ChartView(&chart, &fenster);
    view.resize(800, 600);
    fenster.show();
    const double t = sys::twipsPerPixel();
    // The fit takes its limits in twips, height before width, hence the conversion from pixels.
    const int hoch = int(600 * t), breit = int(800 * t);
    const int z = Flowchart::zoom_einpassen(&view, hoch, breit);
    // The width is the tighter side: 800 / 3600 gives 22 percent, while 600 / 2400 would allow 25.
    // One percent is left for rounding.
    EXPECT_LE(z, int(100.0 * 800 / 3600) + 1);
    const QPoint links_oben = view.docPtToClientPt(chart.docRect().topLeft());
    const QPoint rechts_unten = view.docPtToClientPt(chart.docRect().bottomRight());
    // Both corners must land inside the 800 x 600 view, with one pixel of tolerance for the
    // whole-number zoom and coordinates.
    EXPECT_GE(links_oben.x(), -1);
    EXPECT_GE(links_oben.y(), -1);
    EXPECT_LE(rechts_unten.x(), 801);
    EXPECT_LE(rechts_unten.y(), 601);
    // the area sized by the whole document: a large one gets the scroll bars
    view.setZoom(100);
    Flowchart::zeichenflaeche_anpassen(&fenster, &view, nullptr, nullptr);
    EXPECT_TRUE(Flowchart::rollbalken_gezeigt());
    // Scroll range plus visible width is the full extent that can be reached. The minimum is
    // subtracted because the document begins left of 0, so the range need not start at 0.
    EXPECT_NEAR(view.horizontalScrollBar()->maximum() - view.horizontalScrollBar()->minimum() + view.viewport()->width(), 3600,
                1);
}

TEST_F(StilTest, PictureWritingAsksBeforeReducingAndKnowsEndingsInAnyCase)
{
    // 6400 is twice the longest side exported unreduced, so a picture of this chart needs a scale
    // of 50 percent and the question is due.
    chart.setDocRect(QRectF(0, 0, 6400, 4000));
    int gefragt = -1;
    bool antwort = false;
    // Both variables are captured by reference: changing antwort later changes the reply of the
    // same callback, and gefragt stays at -1 as long as nobody asks.
    auto frage = [&](int um) {
        gefragt = um;
        return antwort;
    };
    const QString png = dir.filePath(QStringLiteral("a.PNG"));
    // Refusing the reduction stops the export as a whole; no file may be left behind.
    EXPECT_FALSE(Flowchart::grafik_schreiben(&chart, png, frage));
    EXPECT_EQ(gefragt, 50);
    EXPECT_FALSE(QFileInfo::exists(png));
    antwort = true;
    EXPECT_TRUE(Flowchart::grafik_schreiben(&chart, png, frage));
    // 50 percent of 6400 x 4000. That the image loads also shows the upper-case ending was
    // recognised.
    EXPECT_EQ(QImage(png).size(), QSize(3200, 2000));
    gefragt = -1;
    const QString gnx = dir.filePath(QStringLiteral("b.gnx"));
    // The blanks around the name must be dropped, since the file is read back below under the
    // plain path. A chart file is not a reduced picture, so the question must not come up.
    EXPECT_TRUE(Flowchart::grafik_schreiben(&chart, QStringLiteral("  ") + gnx + QStringLiteral(" "), frage));
    EXPECT_EQ(gefragt, -1);
    fc::Chart back;
    EXPECT_TRUE(back.loadFile(gnx));
    // Master, person and bild of the fixture.
    EXPECT_EQ(back.boxes().size(), 3u);
    // The callback would still agree at this point, so the refusal comes from the file ending.
    EXPECT_FALSE(Flowchart::grafik_schreiben(&chart, dir.filePath(QStringLiteral("c.wmf")), frage));
}

TEST_F(StilTest, ZoomFitStopsAtMinzoomAndTheLargestFit)
{
    QWidget fenster;
    fenster.resize(800, 600);
    fc::ChartView& view = *new fc::ChartView(&chart, &fenster);
    view.resize(800, 600);
    fenster.show();
    chart.setDocRect(QRectF(0, 0, 1000, 500));
    const double t = sys::twipsPerPixel();
    // fitted to the view first (about 79), then raised while the corner stays within the limits
    EXPECT_EQ(Flowchart::zoom_einpassen(&view, int(900 * t), int(900 * t)), 90);
    chart.setDocRect(QRectF(0, 0, 200000, 200000));
    // 600 / 200000 would be well under one percent; the stored minimum of 5 has to win over the
    // fit.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Stammbaum"), QStringLiteral("Minzoom"), QStringLiteral("5"));
    EXPECT_GE(Flowchart::zoom_einpassen(&view, int(600 * t), int(600 * t)), 5);
}

}  // namespace

#include "main/charts/chartdialoge.h"
#include "main/charts/fc_grafikexportform.h"
#include "main/charts/fc_zorderform.h"
#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Plays the window that opens a dialog. Name() also picks the ini section the dialogs read and
// write, and geaendert counts how often a dialog reports a change.
struct Stilfenster : Flowchart::Aufrufer {
    fc::Chart* chart;
    int geaendert = 0;
    explicit Stilfenster(fc::Chart* c) : chart(c) {}
    QString Name() const override { return QStringLiteral("Stammbaumform"); }
    fc::Chart* FC() const override { return chart; }
    db::Database* Datenbank() const override { return nullptr; }
    const Programm::Zustand& Programmzustand() const override { return Programm::zustand(); }
    void Geaendert() override { ++geaendert; }
};

// The dialog moves the boxes while it is open, so Cancel has to put the old positions back,
// whereas OK keeps them and reports one change.
TEST_F(StilTest, StackingOrderMovesLiveAndIsRestoredOnCancel)
{
    // Members keep their distance to the master: person is one above it here and must stay one
    // above after each move.
    master->setZIndex(3);
    person->setZIndex(4);
    bild->setZIndex(5);
    fc::Box* other = chart.createBox(400, 0, 50, 50);
    // The highest position in the chart, which becomes the upper end of the slider.
    other->setZIndex(9);
    // the active box is the one last clicked
    fc::ChartView view(&chart);
    view.resize(600, 300);
    view.show();
    // Clears the right quarter of the master. While bild covers x 150 to 200, a click at 190 would
    // hit it instead of the master; detached, it also no longer moves with the group.
    gruppe->detach(bild);
    bild->MoveTo(300, 0);
    // Puts a foreign box into the selection, so that the empty selection after opening the dialog
    // is a real change.
    chart.addToSelection(other);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.docPtToClientPt(QPointF(20, 90)));
    ASSERT_EQ(chart.activeBox(), person);  // the member in front of its master
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.docPtToClientPt(QPointF(190, 90)));
    ASSERT_EQ(chart.activeBox(), master);

    Stilfenster f(&chart);
    {
        Flowchart::FC_ZorderForm d(&f);
        EXPECT_TRUE(chart.selectedBoxes().empty());
        EXPECT_EQ(testhilfe::kind<QSlider>(&d, "Zorderslider")->maximum(), 9);
        EXPECT_EQ(testhilfe::kind<QSlider>(&d, "Zorderslider")->value(), 3);
        d.show();
        // Each click raises by one: two take the master from 3 to 5 and the person along from 4 to
        // 6.
        testhilfe::kind<QPushButton>(&d, "Zorderbutton", 0)->click();
        testhilfe::kind<QPushButton>(&d, "Zorderbutton", 0)->click();
        EXPECT_EQ(master->ZIndex(), 5);
        EXPECT_EQ(person->ZIndex(), 6);
        EXPECT_EQ(testhilfe::kind<QLabel>(&d, "Zorderlabel")->text(), QStringLiteral("5"));
        testhilfe::kind<QSlider>(&d, "Zorderslider")->setValue(9);
        // At the top of the slider there is nothing left to raise, so the button is switched off.
        EXPECT_FALSE(testhilfe::kind<QPushButton>(&d, "Zorderbutton", 0)->isEnabled());
        testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
        EXPECT_EQ(master->ZIndex(), 3);
        EXPECT_EQ(person->ZIndex(), 4);
        // A cancelled dialog must not mark the chart as changed, even though boxes moved in the
        // meantime.
        EXPECT_EQ(f.geaendert, 0);
    }
    {
        // The master is still the active box, so the second dialog works on it again without
        // another click.
        Flowchart::FC_ZorderForm d(&f);
        d.show();
        testhilfe::kind<QSlider>(&d, "Zorderslider")->setValue(7);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(master->ZIndex(), 7);
        EXPECT_EQ(person->ZIndex(), 8);
        // The dialog cleared the selection when it opened; after OK the moved box is selected
        // again.
        EXPECT_TRUE(master->isSelected());
        EXPECT_EQ(f.geaendert, 1);
    }
}

// The caller learns the outcome from the ini file: Grafik_speichern is -1 after OK and 0 after
// Cancel.
TEST_F(StilTest, ExportDialogReportsThroughTheSettings)
{
    Stilfenster f(&chart);
    const QString a = QStringLiteral("Stammbaumform");
    {
        Flowchart::FC_Grafikexportform d(&f);
        // Nothing is stored yet, so these are the starting values: background colour off,
        // background picture on.
        EXPECT_FALSE(testhilfe::kind<QCheckBox>(&d, "Hintergrundfarbe")->isChecked());
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Hintergrundbild")->isChecked());
        testhilfe::kind<QCheckBox>(&d, "Hintergrundfarbe")->setChecked(true);
        testhilfe::kind<QCheckBox>(&d, "Hintergrundbild")->setChecked(false);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
    }
    EXPECT_EQ(ini(a, QStringLiteral("Grafik_speichern")), QStringLiteral("-1"));
    EXPECT_EQ(ini(a, QStringLiteral("Export_Hintergrundfarbe")), QStringLiteral("1"));
    EXPECT_EQ(ini(a, QStringLiteral("Export_Hintergrundbild")), QStringLiteral("0"));
    {
        Flowchart::FC_Grafikexportform d(&f);
        // A new dialog object starts from what the previous one stored on OK.
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Hintergrundfarbe")->isChecked());
        testhilfe::kind<QCheckBox>(&d, "Hintergrundfarbe")->setChecked(false);
        testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
    }
    EXPECT_EQ(ini(a, QStringLiteral("Grafik_speichern")), QStringLiteral("0"));
    // Cancel resets the outcome key alone; the unticked colour is dropped and the earlier 1 stays.
    EXPECT_EQ(ini(a, QStringLiteral("Export_Hintergrundfarbe")), QStringLiteral("1"));
}

}  // namespace

#include "main/charts/druckoptionen.h"
#include "main/charts/druckoptionenform.h"
#include "main/druck/druckermodul.h"
#include "base/sprachemodul.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/pdftext.h"
#include "chart/output.h"
#include "chart/chartview.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

#include <functional>
#include <optional>

namespace {

// Adds a title, which the print dialog shows in its first text field and hands on as the document
// name.
struct Titelfenster : Stilfenster {
    using Stilfenster::Stilfenster;
    QString Titel() const override { return QStringLiteral("Familie Beispiel"); }
};

// Opening the chart's print dialog clears the preview request and OK sets it again, so a request
// left over from an earlier print cannot trigger a preview after Cancel.
TEST_F(StilTest, PrintOptionsKeysHeaderChoiceAndPreviewFlag)
{
    const QString a = QStringLiteral("Stammbaumform_Drucken");
    // Starts at 1 so that the reset to 0 on opening can be seen.
    INI::ini_schreiben(Programm::programmIni(), a, QStringLiteral("Vorschau"), QStringLiteral("1"));
    INI::ini_schreiben(Programm::programmIni(), a, QStringLiteral("Titel"), QStringLiteral("3"));
    INI::ini_schreiben(Programm::programmIni(), a, QStringLiteral("Rahmen"), QStringLiteral("1"));
    Titelfenster f(&chart);
    master->setSelected(true);
    {
        Flowchart::Druckoptionenform d(&f, false);
        EXPECT_EQ(ini(a, QStringLiteral("Vorschau")), QStringLiteral("0"));
        EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Titelformatierung")->currentIndex(), 3);
        EXPECT_EQ(testhilfe::kind<QLineEdit>(&d, "Titel", 0)->text(), QStringLiteral("Familie Beispiel"));
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Rahmendrucken")->isChecked());
        EXPECT_FALSE(testhilfe::kind<QCheckBox>(&d, "Hintergrundfarbe")->isChecked());
        // What each header choice unlocks: none of the two text fields for 0, the title alone for
        // 1, title and page label for 2 and 4.
        struct E {
            int index;
            bool titel, seite;
        };
        for (const E& e : {E{0, false, false}, E{1, true, false}, E{2, true, true}, E{4, true, true}}) {
            testhilfe::kind<QComboBox>(&d, "Titelformatierung")->setCurrentIndex(e.index);
            EXPECT_EQ(testhilfe::kind<QLineEdit>(&d, "Titel", 0)->isEnabled(), e.titel) << e.index;
            EXPECT_EQ(testhilfe::kind<QLineEdit>(&d, "Titel", 1)->isEnabled(), e.seite) << e.index;
        }
        testhilfe::kind<QCheckBox>(&d, "Schattendrucken")->setChecked(false);
        testhilfe::kind<QCheckBox>(&d, "Hintergrundbild")->setChecked(true);
        testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
    }
    EXPECT_EQ(ini(a, QStringLiteral("Vorschau")), QStringLiteral("0"));
    EXPECT_EQ(ini(a, QStringLiteral("Hintergrundbild")), QStringLiteral("<none>"));
    {
        Flowchart::Druckoptionenform d(&f, false);
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Schattendrucken")->isChecked());  // no key: starts checked
        testhilfe::kind<QComboBox>(&d, "Titelformatierung")->setCurrentIndex(4);
        testhilfe::kind<QCheckBox>(&d, "Hintergrundbild")->setChecked(true);
        testhilfe::kind<QCheckBox>(&d, "Fuellfarben")->setChecked(false);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        // The header is passed on as a template with its placeholders unfilled; title and page
        // label travel beside it in docName and pageLabel.
        EXPECT_EQ(d.einstellungen().header, QStringLiteral("%D    %P %C / %N     [%X:%Y]"));
        EXPECT_EQ(d.einstellungen().docName, QStringLiteral("Familie Beispiel"));
        EXPECT_EQ(d.einstellungen().pageLabel, QStringLiteral("Seiten:"));
        // This dialog never touches the box: the tick comes from the Rahmen key written at the
        // start of the test.
        EXPECT_TRUE(d.einstellungen().frame);
        EXPECT_TRUE(d.einstellungen().render.backgroundPicture);
        // Unticking Fuellfarben reaches the renderer as gradients switched off.
        EXPECT_FALSE(d.einstellungen().render.gradients);
        EXPECT_TRUE(d.einstellungen().render.shadows);
    }
    EXPECT_TRUE(Flowchart::vorschau_verlangt());
    EXPECT_EQ(ini(a, QStringLiteral("Titel")), QStringLiteral("4"));
    EXPECT_EQ(ini(a, QStringLiteral("Hintergrundbild")), QStringLiteral("1"));
    // The master was selected before the dialogs were opened; the selection must be gone by now.
    EXPECT_TRUE(chart.selectedBoxes().empty());
    // the gallery twin keeps its own section and leaves the preview flag alone
    {
        // With true the dialog works on Galerieform_Drucken. That section is still empty, so the
        // header choice is 0 and not the 4 just stored for the chart.
        Flowchart::Druckoptionenform d(&f, true);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Titelformatierung")->count(), 5);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Titelformatierung")->currentIndex(), 0);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
    }
    EXPECT_TRUE(Flowchart::vorschau_verlangt());
    EXPECT_EQ(ini(QStringLiteral("Galerieform_Drucken"), QStringLiteral("Titel")), QStringLiteral("0"));
    // what the window prints with: the chart over its pages, a gallery page on one sheet
    EXPECT_TRUE(Flowchart::letzte_druckeinstellungen().onePage);
    {
        // Reopened for the chart so that the settings last used are replaced: onePage must change
        // back from the gallery's true to false.
        Flowchart::Druckoptionenform d(&f, false);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_FALSE(d.einstellungen().onePage);
        EXPECT_EQ(Flowchart::letzte_druckeinstellungen().docName, QStringLiteral("Familie Beispiel"));
        EXPECT_FALSE(Flowchart::letzte_druckeinstellungen().onePage);
    }
}

// The rectangle of the pixels of a picture that `farbe` accepts; empty when there are none.
QRect pixelrechteck(const QImage& bild, const std::function<bool(QColor)>& farbe)
{
    // A null QRect united with another yields the other, so the first hit sets the rectangle and
    // later ones widen it.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (farbe(bild.pixelColor(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// True when each of the four sides of r has accepted pixels at its middle (within two pixels).
bool vier_seiten(const QImage& bild, const QRect& r, const std::function<bool(QColor)>& farbe)
{
    // Steps inwards from the edge, trying offsets 0, 1 and 2, because a smoothed line may be too
    // pale on its outermost pixel. The bounds check keeps pixelColor from being asked outside the
    // image.
    auto bei = [&](QPoint p, QPoint schritt) {
        for (int i = 0; i < 3; ++i, p += schritt)
            if (bild.rect().contains(p) && farbe(bild.pixelColor(p)))
                return true;
        return false;
    };
    const QPoint mitte = r.center();
    // right() and bottom() of a QRect are the last pixels inside it, so each walk starts on the
    // rectangle itself and goes towards the middle.
    return bei({r.left(), mitte.y()}, {1, 0}) && bei({r.right(), mitte.y()}, {-1, 0}) && bei({mitte.x(), r.top()}, {0, 1}) &&
           bei({mitte.x(), r.bottom()}, {0, -1});
}

// Printed with the dialog's defaults, a box keeps its outline as on the screen; "Rahmen ?" ticked
// draws a frame around the printed drawing, and nothing of it shows without.
TEST_F(StilTest, ADefaultPrintDrawsTheBoxOutlinesAndTheFrameOptionFramesTheDrawing)
{
    // A chart of its own with a single box, so that blue can only be the outline and black only
    // the frame.
    fc::Chart eigen;
    eigen.setDocRect(QRectF(0, 0, 800, 600));
    fc::Box* kasten = eigen.createBox(100, 100, 200, 100);
    kasten->frameColor = QColor(0, 0, 255);
    kasten->fillColor = Qt::white;
    // Shadow and gradient are turned off since they would add pixels that could disturb the
    // measured rectangles.
    kasten->shadowX = kasten->shadowY = 0;
    kasten->gradient = 0;
    // Compares channels with a margin instead of testing for one exact colour, so softened edge
    // pixels still count. Full blue fails the black test below because its blue channel is far
    // above 90.
    const auto blau = [](QColor c) { return c.blue() > c.red() + 80 && c.blue() > c.green() + 80; };
    const auto schwarz = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
    // on the screen
    fc::ChartView ansicht(&eigen);
    ansicht.resize(900, 700);
    ansicht.setZoom(100);
    ansicht.show();
    QApplication::processEvents();
    const QImage schirm = ansicht.viewport()->grab().toImage();
    const QRect aufSchirm = pixelrechteck(schirm, blau);
    // The screen image is the yardstick for the print, so a missing outline here has to end the
    // test.
    ASSERT_FALSE(aufSchirm.isEmpty());
    ASSERT_TRUE(vier_seiten(schirm, aufSchirm, blau));

    Titelfenster f(&eigen);
    struct Fall {
        const char* name;
        bool rahmen;
    } const faelle[] = {{"the dialog's defaults", false}, {"Rahmen ticked", true}};
    // The order matters: the untouched defaults are printed first, and their stored unticked state
    // is what the second dialog must start with.
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.name);
        fc::PrintSettings s;
        {
            Flowchart::Druckoptionenform d(&f, false);
            QCheckBox* rahmen = testhilfe::kind<QCheckBox>(&d, "Rahmendrucken");
            EXPECT_FALSE(rahmen->isChecked());  // off by default and after the unticked print
            rahmen->setChecked(x.rahmen);
            testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
            // Copied out before the dialog goes out of scope, as printing takes place after it.
            s = d.einstellungen();
        }
        const QString pdf = dir.filePath(QStringLiteral("rahmen.pdf"));
        ASSERT_TRUE(fc::printChartPdf(eigen, pdf, s));
        // No image comes back when the converter is not installed; the test is then skipped
        // instead of failing.
        const std::optional<QImage> seite = testhilfe::pdfSeitenbild(pdf, 1, 192);
        if (!seite)
            GTEST_SKIP() << "pdftoppm missing";
        // the outline on all four sides, at the screen's size (192 dots per inch: twice the screen's)
        const QRect gedruckt = pixelrechteck(*seite, blau);
        ASSERT_FALSE(gedruckt.isEmpty());
        EXPECT_TRUE(vier_seiten(*seite, gedruckt, blau));
        // 192 dots per inch are twice the 96 of the screen; four pixels allow for line width and
        // rounding.
        EXPECT_NEAR(gedruckt.width(), 2 * aufSchirm.width(), 4);
        EXPECT_NEAR(gedruckt.height(), 2 * aufSchirm.height(), 4);
        // the frame: around the printed drawing (the box and a margin of 10 units each side)
        const QRect rahmen = pixelrechteck(*seite, schwarz);
        // Black must be found exactly when the frame was ticked.
        EXPECT_EQ(rahmen.isEmpty(), !x.rahmen);
        if (x.rahmen) {
            EXPECT_TRUE(vier_seiten(*seite, rahmen, schwarz));
            // The second argument asks for proper containment: the outline may not touch the edge
            // of the frame.
            EXPECT_TRUE(rahmen.contains(gedruckt, true));
            // The box is 200 x 100 and gets 10 on each side, so 220 x 120, doubled by the
            // resolution to 440 x 240.
            EXPECT_NEAR(rahmen.width(), 2 * 220, 4);
            EXPECT_NEAR(rahmen.height(), 2 * 120, 4);
        }
    }
}

TEST_F(StilTest, WithoutAPrinterTheChartIsOfferedAsAPdfFile)
{
    // Stands in for the person at the screen: answers and file names are laid out beforehand, and
    // gestellt records the messages shown.
    testhilfe::Benutzerattrappe benutzer;
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    struct Fall {
        int antwort;
        bool geschrieben;
    };
    // No has to come before Yes, because both cases look at the same path: a file written first
    // would make the No case fail. A missing file has size 0.
    for (const Fall& k : {Fall{Benutzer::ErgNein, false}, Fall{Benutzer::ErgJa, true}}) {
        benutzer.gestellt.clear();
        benutzer.antworten = {k.antwort};
        benutzer.eingaben = {pdf};
        EXPECT_EQ(Flowchart::als_pdf_drucken(&chart, {}), k.geschrieben) << k.antwort;
        EXPECT_EQ(QFileInfo(pdf).size() > 0, k.geschrieben) << k.antwort;
        ASSERT_FALSE(benutzer.gestellt.empty());
        EXPECT_TRUE(benutzer.gestellt.front().text.startsWith(Sprachemodul::T(1009))) << k.antwort;
    }
    // the window's print path takes the offer when no printer is set up
    if (!Druckermodul::Drucker_vorhanden()) {
        // The Yes case above left a file here, which would satisfy the size check without any
        // printing.
        QFile::remove(pdf);
        benutzer.antworten = {Benutzer::ErgJa};
        benutzer.eingaben = {pdf};
        EXPECT_TRUE(Flowchart::druckvorschau_zeigen(&chart, {}));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    }
    // a chart outside any drawable area is refused with a message, nothing written
    QFile::remove(pdf);
    // A coordinate far beyond what can be drawn. Yes is laid out as the answer, so the refusal
    // cannot be mistaken for a declined offer.
    master->MoveTo(-2.4e20, 0);
    benutzer.gestellt.clear();
    benutzer.antworten = {Benutzer::ErgJa};
    benutzer.eingaben = {pdf};
    EXPECT_FALSE(Flowchart::als_pdf_drucken(&chart, {}));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ASSERT_FALSE(benutzer.gestellt.empty());
    // The refusal has to be the first message shown.
    EXPECT_EQ(benutzer.gestellt.front().text, Sprachemodul::T(26700));
}

}  // namespace

#include "main/charts/gruppen.h"

namespace {

TEST_F(StilTest, CopiedGroupKeepsPlacementAndClampsMembersOutside)
{
    master->MoveTo(100, 100);
    person->fillColor = Qt::yellow;
    person->text = QStringLiteral("<b>Anna</b>");
    fc::Box* aussen = chart.createBox(0, 0, 1, 1);
    aussen->userString = QStringLiteral("|T|x");
    gruppe->attach(aussen, 0, 0, 10, 10);
    // Set after attaching, so the box departs from the 0 to 10 percent given there and the copy
    // must work from its actual bounds.
    aussen->setBounds(QRectF(50, 50, 400, 30));  // reaches outside the master (200 x 100 at 100, 100)
    fc::Group* neu = Flowchart::tafelgruppe_kopieren(&chart, gruppe);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->MainObject()->bounds(), master->bounds());
    ASSERT_EQ(neu->members().size(), 3u);
    // Members are expected in the order they were attached: person, bild, then the outside box at
    // index 2.
    EXPECT_EQ(neu->members()[0].box->bounds(), person->bounds());
    EXPECT_EQ(neu->members()[0].box->fillColor, QColor(Qt::yellow));
    EXPECT_EQ(neu->members()[0].box->text, person->text);
    const fc::Group::Member& m = neu->members()[2];
    // Relative to the master the box runs from (50 - 100) / 200 = -25 to (450 - 100) / 200 = 175
    // across and from -50 to (80 - 100) / 100 = -20 down. Negative values become 0, whereas 175 is
    // kept although it is above 100.
    EXPECT_EQ(m.l, 0);
    EXPECT_EQ(m.t, 0);
    EXPECT_EQ(m.r, 175);
    EXPECT_EQ(m.b, 0);
}

TEST_F(StilTest, DeletingSelectedGroupsAndLoneBoxes)
{
    fc::Box* lone = chart.createBox(500, 500, 50, 50);
    fc::Box* keep = chart.createBox(600, 500, 50, 50);
    keep->tag = 77;
    lone->setSelected(true);
    person->setSelected(true);
    // Selecting a member besides its master must not lead to the same group being deleted twice.
    master->setSelected(true);  // member and its master: the group goes once
    // The callback says no, and all five boxes have to remain, the lone one included.
    EXPECT_FALSE(Flowchart::gruppen_loeschen(&chart, 0, [] { return false; }));
    EXPECT_EQ(chart.boxes().size(), 5u);
    // bild goes too although it was never selected, since it belongs to the group; keep is the one
    // box neither selected nor in a group.
    EXPECT_TRUE(Flowchart::gruppen_loeschen(&chart, -1, nullptr));
    ASSERT_EQ(chart.boxes().size(), 1u);
    EXPECT_EQ(chart.boxes()[0], keep);
    EXPECT_TRUE(chart.groups().empty());
}

// Tags are written where the formatting changes between runs. From "fett" to "nur" bold ends and
// italic goes on, so just </b> appears there. An attribute still on at the end of the text is left
// open, as <u> shows; \par becomes a line break, and text that is not RTF passes unchanged.
TEST(RtfText, RunsAndBreaksAsMarkup)
{
    struct C {
        const char* rtf;
        const char* text;
    };
    for (const C& c :
         {C{R"({\rtf1\ansi Anna {\b Maria} Beispiel\par * 1901})", "Anna <b>Maria</b> Beispiel\r\n* 1901"},
          C{R"({\rtf1\ansi {\b\i fett}{\i nur} {\ul unten}})", "<b><i>fett</b>nur</i> <u>unten"}, C{"kein rtf", "kein rtf"}})
        EXPECT_EQ(Flowchart::rtf_in_tafeltext(QString::fromLatin1(c.rtf)), QString::fromLatin1(c.text)) << c.rtf;
}

}  // namespace

#include "main/charts/tafeldialog.h"

namespace {

// Records what the filling function sets instead of showing controls. The maps are keyed by the
// element number passed in; -1 and an empty optional mean the call has not come yet.
struct Probedialog : Flowchart::Tafeldialog {
    fc::Chart* chart;
    QStringList meldungen;
    std::map<int, int> form, verlauf, ausrichtung;
    std::map<std::pair<int, int>, QColor> farben;
    std::map<std::pair<int, int>, int> schatten;
    int bildausrichtung = -1, seite = -1, namen = -1;
    std::optional<bool> bild;
    QString umfang;
    QFont schrift;
    fc::Chart* FC() override { return chart; }
    void Meldung(const QString& t) override { meldungen << t; }
    void transparent(int, bool) override {}
    void Tafelform(int e, int i) override { form[e] = i; }
    void Farbe(int e, int f, const QColor& c) override { farben[{e, f}] = c; }
    void Farbverlauf(int e, int i) override { verlauf[e] = i; }
    void Schatten(int e, int a, int w) override { schatten[{e, a}] = w; }
    QStringList Ausrichtungsdaten() override
    {
        // 5 is listed twice so that the direction of the search shows in the index found.
        return {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("5")};
    }
    void Hintergrundbildausrichtung(int i) override { bildausrichtung = i; }
    bool hat_Bildanzeigen() override { return true; }
    void Bildanzeigen(bool an) override { bild = an; }
    void Tabulator(int s) override { seite = s; }
    void Schriftausrichtung(int e, int i) override { ausrichtung[e] = i; }
    void Schrift(const QFont& f) override { schrift = f; }
    void Textumfang_Namen(int n) override { namen = n; }
    void Textumfang(int k, bool an) override
    {
        // Notes the switched-on entries in the order of the calls, so the string checks order as
        // well as choice.
        if (an)
            umfang += QString::number(k);
    }
};

TEST_F(StilTest, BoxDialogFilledFromThePreviewGroup)
{
    Probedialog d;
    fc::Chart leer;
    d.chart = &leer;
    // A chart without groups yields a message rather than a crash or a silently empty dialog.
    Flowchart::tafeldialog_fuellen(d, {});
    EXPECT_EQ(d.meldungen, QStringList{QStringLiteral("FEHLER: GRUPPE NICHT GEFUNDEN")});
    d.chart = &chart;
    // Matches the entries at index 2 and 3 of the alignment list; 3 is the expected one.
    master->userString += QStringLiteral("|%A5");
    master->shape = QStringLiteral("Ellipse");
    master->shadowY = 6;
    person->textPlacement = fc::TextBottom;
    person->font = QFont(QStringLiteral("Liberation Serif"), 14);
    Flowchart::tafeldialog_fuellen(d, {QStringLiteral("Rectangle"), QStringLiteral("Ellipse")});
    EXPECT_EQ(d.form[0], 1);
    EXPECT_EQ(d.form[2], 0);  // not in the list: the first entry
    EXPECT_EQ(d.schatten[std::make_pair(0, 1)], 6);
    EXPECT_EQ(d.bildausrichtung, 3);                // searched from the last entry down
    EXPECT_EQ(d.bild, std::optional<bool>(false));  // "|%B." is "N"
    EXPECT_EQ(d.seite, 1);
    // The text placement is turned into a list position; TextBottom is entry 2.
    EXPECT_EQ(d.ausrichtung[1], 2);
    EXPECT_EQ(d.schrift.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(d.namen, 3);                       // "|TU3DEH"
    // The entries are set in list order, not in tag order: the tag reads D, E, H, but H is entry 2
    // and E entry 3, which gives 0, 2, 3.
    EXPECT_EQ(d.umfang, QStringLiteral("023"));  // D, H, E
}

}  // namespace

namespace {

// Values are percent in the order left, top, right, bottom. Each result lies within 0 to 100 and
// is at least 50 wide and high. For -10 to 30 the left edge becomes 0 and the right one is pushed
// out to 50; for 70 to 130 the right edge becomes 100 and the left one is pulled back to 50.
TEST(Platz, ClampingInTheStatedOrder)
{
    struct C {
        Flowchart::Platz in, out;
    };
    for (const C& c :
         {C{{10, 20, 60, 90}, {10, 20, 60, 90}}, C{{-10, 0, 30, 100}, {0, 0, 50, 100}}, C{{0, -5, 100, 20}, {0, 0, 100, 50}},
          C{{120, 0, 150, 100}, {50, 0, 100, 100}}, C{{70, 0, 130, 100}, {50, 0, 100, 100}},
          C{{0, 10, 100, 140}, {0, 10, 100, 100}}, C{{-30, -30, -10, -10}, {0, 0, 50, 50}}}) {
        const Flowchart::Platz p = Flowchart::platz_begrenzen(c.in);
        EXPECT_EQ(p.l, c.out.l);
        EXPECT_EQ(p.t, c.out.t);
        EXPECT_EQ(p.r, c.out.r);
        EXPECT_EQ(p.b, c.out.b);
    }
}

TEST_F(StilTest, MemberPlacementRecordedInTheTags)
{
    person->setBounds(QRectF(20, 10, 100, 80));  // master 200 x 100 at 0, 0
    // Pixels become percent of the master: left 20 / 200 is 10, right (20 + 100) / 200 is 60,
    // bottom (10 + 80) / 100 is 90. The 0 that SetUp put into "|%L+" is replaced.
    Flowchart::gruppenmitglieder_anordnen(person, 1);
    EXPECT_EQ(Flowchart::kennungwert_lesen(person->userString, QStringLiteral("|%L+")), QStringLiteral("10"));
    EXPECT_EQ(Flowchart::kennungwert_lesen(person->userString, QStringLiteral("|%R+")), QStringLiteral("60"));
    EXPECT_EQ(Flowchart::kennungwert_lesen(person->userString, QStringLiteral("|%B-")), QStringLiteral("90"));
    person->setBounds(QRectF(0, 0, 50, 50));
    // The two key families differ: minus keys keep the first recorded place, so "|%R-" stays 60,
    // while plus keys follow the latest one, 50 / 200 = 25.
    Flowchart::gruppenmitglieder_anordnen(person, 1);  // "|%L-" already set: kept
    EXPECT_EQ(Flowchart::kennungwert_lesen(person->userString, QStringLiteral("|%R-")), QStringLiteral("60"));
    EXPECT_EQ(Flowchart::kennungwert_lesen(person->userString, QStringLiteral("|%R+")), QStringLiteral("25"));
    bild->setBounds(QRectF(150, 0, 50, 100));
    // The place of a picture is kept in the tag of the master, not in its own: 150 / 200 is 75.
    Flowchart::gruppenmitglieder_anordnen(bild, 0);
    EXPECT_EQ(Flowchart::kennungwert_lesen(master->userString, QStringLiteral("|%BL")), QStringLiteral("75"));
    const QString vorher = master->userString;
    // A master is not a member of its own group, so there is no placement to record and its tag
    // must stay as it was.
    Flowchart::gruppenmitglieder_anordnen(master, 1);
    EXPECT_EQ(master->userString, vorher);
}

}  // namespace

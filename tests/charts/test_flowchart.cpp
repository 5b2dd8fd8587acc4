/*
 * Builds charts of boxes, lines and groups in code, acts on them and checks what comes back as
 * geometry, signals, text, files or drawn pixels. Most tests use a fixture that gives each one a
 * fresh chart, created only after the application object exists. Tests of user input show a
 * ChartView on that chart, turn document points into viewport points and send simulated mouse
 * events, so the whole way from view to chart to undo stack is run. Layout, folding and routing
 * are checked directly on the boxes and lines. Export and print write into temporary folders, and
 * the checks on printed text need the external tool pdftotext and are skipped without it.
 */
#include "chart/chart.h"
#include "tests/hilfen/anwendung.h"
#include "chart/output.h"
#include "chart/chartview.h"

#include "../hilfen/volle_platte.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <limits>

namespace {

QApplication& app()
{
    return *testhilfe::anwendung("test_charts");
}

struct ChartTest : ::testing::Test {
    // Members are constructed in the order of their declaration, so this one must stay above
    // chart: it brings up the QApplication that fonts, views and painting in Qt rely on before the
    // chart's constructor runs.
    struct AppFirst {
        AppFirst() { app(); }
    } appFirst;
    fc::Chart chart;
};

TEST_F(ChartTest, MembersFollowMovesAndResizesOfTheirMaster)
{
    fc::Box* m = chart.createBox(10, 10, 200, 100);
    fc::Box* a = chart.createBox(0, 0, 1, 1);
    fc::Box* b = chart.createBox(0, 0, 1, 1);
    fc::Group* g = chart.createGroup(m);
    // The four numbers are left, top, right and bottom in percent of the master. With a master of
    // 200 x 100 at (10, 10), the values 0, 0, 50, 50 give a member of 100 x 50 at (10, 10); the
    // member's own former size of 1 x 1 plays no part.
    g->attach(a, 0, 0, 50, 50);
    g->attach(b, 10, 50, 300, -20);  // outside the master: clamped to 0-255
    EXPECT_EQ(a->bounds(), QRectF(10, 10, 100, 50));
    EXPECT_EQ(g->members()[1].r, 255);
    EXPECT_EQ(g->members()[1].b, 0);
    m->MoveTo(110, 210);
    EXPECT_EQ(a->bounds(), QRectF(110, 210, 100, 50));
    // Members keep their share, not their size: 50 percent of 400 x 40 is 200 x 20, while the top
    // left corner stays where the move put it.
    m->SetSize(400, 40);
    EXPECT_EQ(a->bounds(), QRectF(110, 210, 200, 20));
    EXPECT_EQ(a->masterGroup(), g);
    EXPECT_EQ(m->subordinateGroup(), g);
    // Deleting the master dissolves the group but leaves the member in the chart. The member's
    // link back to the group must be cleared, or it would point to a group that is gone.
    chart.deleteBox(m);
    EXPECT_EQ(a->masterGroup(), nullptr);
    EXPECT_TRUE(chart.groups().empty());
}

TEST_F(ChartTest, FrontAndBackFollowTheBoxesLeftAfterChangesAndDeletes)
{
    fc::Box* a = chart.createBox(0, 0, 10, 10);
    a->toFront();
    EXPECT_EQ(a->ZIndex(), 0);  // alone: stays
    fc::Box* b = chart.createBox(0, 0, 10, 10);
    fc::Box* c = chart.createBox(0, 0, 10, 10);
    // All three boxes are at 0, and a tie does not count as being in front, so b goes one above
    // the highest of the others, to 1. The second call finds b strictly above them and changes
    // nothing, which keeps repeated calls from driving the numbers up.
    b->toFront();
    EXPECT_EQ(b->ZIndex(), 1);
    b->toFront();
    EXPECT_EQ(b->ZIndex(), 1);  // already in front
    c->setZIndex(7);
    a->toFront();
    EXPECT_EQ(a->ZIndex(), 8);
    // The highest level is taken from the boxes now in the chart and not from a remembered
    // maximum. With a (8) gone, the highest other box is c at 7, so b gets 8 and not 9.
    chart.deleteBox(a);
    b->toFront();
    EXPECT_EQ(b->ZIndex(), 8);  // the deleted box no longer counts
    c->setZIndex(-3);
    // The same rule after c was lowered by hand: b is at 8, so c goes to 9. Then toBack() works as
    // the mirror image, going one below the lowest other box and staying put if already below it:
    // c ends at 8 - 1 = 7.
    c->toFront();
    EXPECT_EQ(c->ZIndex(), 9);
    b->toBack();
    EXPECT_EQ(b->ZIndex(), 8);  // the only other box is above it
    c->toBack();
    EXPECT_EQ(c->ZIndex(), 7);
    chart.clearChart();
    fc::Box* d = chart.createBox(0, 0, 10, 10);
    fc::Box* e = chart.createBox(0, 0, 10, 10);
    // d and e are both at 0, so the tie again forces a step, this time down to -1. It also shows
    // that levels from before clearChart() have no effect.
    d->toBack();
    EXPECT_EQ(d->ZIndex(), -1);
    EXPECT_EQ(e->ZIndex(), 0);
}

TEST_F(ChartTest, TextFormKeepsEveryPropertyAndOrderButNoTemporaryBoxes)
{
    // The values from here on are chosen to be unusual, so that a property lost on the way would
    // show up as a default in the loaded chart.
    chart.setDocRect(QRectF(-5, -6, 700, 800));
    chart.backColor = QColor(1, 2, 3);
    chart.options.gridSize = 17;
    chart.options.undoDepth = 33;
    chart.options.arrowCrossings = 2;
    chart.lineDefaults.endSymbol = 4;
    chart.registerPattern({QStringLiteral("RightLeft"), QPointF(0, 50), QPointF(100, 50), 3, Qt::red});
    chart.registerShape(QStringLiteral("Cloud"));
    fc::Box* m = chart.createBox(10, 20, 140, 70);
    m->userString = QStringLiteral("12|P|G1");
    m->tag = 12;
    m->userData = 1;
    m->text = QStringLiteral("<b>Anna</b> & Co\r\nline");
    m->secondText = QStringLiteral("7");
    // Covers what a JSON string has to escape or encode: quote, backslash, tab, a control
    // character, letters outside ASCII and a character outside the basic plane, which QString
    // holds as two units.
    m->toolTipText = QString::fromUtf8("tip \"q\" \\ \t ä € \U0001F600 \x01 /");
    m->textColor = Qt::blue;
    m->textPlacement = fc::TextTop;
    m->font = QFont(QStringLiteral("Liberation Serif"), 11);
    m->picturePath = QStringLiteral("bmp/x.gif");
    m->picturePos = 5;
    m->fillColor = QColor(9, 8, 7);
    m->fillColor2 = QColor(6, 5, 4);
    m->gradient = 2;
    m->frameColor = Qt::red;
    m->shadowX = 3;
    m->shadowY = -4;
    m->shape = QStringLiteral("Cloud");
    m->pattern = QStringLiteral("RightLeft");
    m->locked = true;
    m->boxStyle = 7;
    m->setZIndex(5);
    m->expandable = true;
    m->mnpHandlesMask = 510;
    fc::Box* temp = chart.createBox(0, 0, 5, 5);
    // The tag -1 marks a temporary box, which toText() leaves out together with the lines that
    // touch it.
    temp->tag = -1;
    fc::Box* a = chart.createBox(300, 20, 100, 50);
    a->tag = 30;
    a->setZIndex(-2);
    a->transparent = true;
    chart.createGroup(m)->attach(a, 5, 6, 70, 80);
    // c is the fourth box of this chart but the third in the text, as temp is skipped. Lines name
    // their boxes by position in the list, so the writer has to count without the temporary ones;
    // a line pointing at position 3 would be refused on loading.
    fc::Box* c = chart.createBox(500, 400, 100, 50);
    c->tag = 40;
    fc::Line* l = chart.createLine(m, c);
    l->form = 2;
    l->segments = 3;
    l->startSymbol = 5;
    l->middleSymbol = 9;
    l->endSymbol = 16;
    l->endSize = 30;
    l->penStyle = 3;
    l->penWidth = 4;
    l->shadowX = -2;
    l->color = Qt::magenta;
    l->locked = true;
    l->inFront = 1;
    chart.createLine(temp, c);

    const QString text = chart.toText();
    fc::Chart back;
    // The spies are attached before loading, as reading a chart must not count as an edit by the
    // user.
    QSignalSpy modified(&back, &fc::Chart::modified);
    QSignalSpy changed(&back, &fc::Chart::boxChanged);
    ASSERT_TRUE(back.fromText(text));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Equal texts prove that whatever was written is also read back. They cannot show a property
    // that is never written, which is why single values are compared with the source as well.
    EXPECT_EQ(back.toText(), text);
    ASSERT_EQ(back.boxes().size(), 3u);
    // The list keeps the order of creation and not the stacking order: the box with tag 30 is at
    // level -2, below the others, and still comes second.
    EXPECT_EQ(back.boxes()[0]->tag, 12);
    EXPECT_EQ(back.boxes()[1]->tag, 30);
    EXPECT_EQ(back.boxes()[2]->tag, 40);
    EXPECT_EQ(back.FindBox(-1), nullptr);
    const fc::Box* m2 = back.boxes()[0];
    EXPECT_EQ(m2->text, m->text);
    EXPECT_EQ(m2->font->family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(m2->shape, QStringLiteral("Cloud"));
    EXPECT_EQ(m2->ZIndex(), 5);
    EXPECT_EQ(back.boxes()[1]->ZIndex(), -2);
    EXPECT_EQ(m2->mnpHandlesMask, 510);
    EXPECT_EQ(back.docRect(), QRectF(-5, -6, 700, 800));
    EXPECT_EQ(back.options.undoDepth, 33);
    EXPECT_EQ(back.lineDefaults.endSymbol, 4);
    ASSERT_EQ(back.lines().size(), 1u);
    EXPECT_EQ(back.lines()[0]->endSymbol, 16);
    EXPECT_EQ(back.groups()[0]->members()[0].b, 80);
    EXPECT_FALSE(text.contains(QStringLiteral("\"-1\"")));
}

TEST_F(ChartTest, DamagedOrForeignTextIsRefusedAndLeavesTheChart)
{
    chart.createBox(1, 2, 3, 4)->tag = 5;
    fc::Chart good;
    good.createBox(0, 0, 10, 10);
    good.createBox(0, 0, 10, 10);
    good.createLine(good.boxes()[0], good.boxes()[1]);
    const QString valid = good.toText();
    QString damagedLine = valid;
    // Points the line at box 9 of a chart with two boxes. If the text form changed so that this
    // pattern was no longer found, the text would stay valid and the loop below would fail on it.
    damagedLine.replace(QStringLiteral("\"lines\":[[0,1,"), QStringLiteral("\"lines\":[[0,9,"));
    // Covers empty, blank and foreign text, a version too high, a text cut in half, a line to a
    // box that does not exist, a rectangle with two numbers, a group whose only member is its own
    // master, brackets nested 200000 deep, which must not exhaust the stack, and an invalid escape
    // inside a string.
    const QStringList bad{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("VERSION 5.00\nBegin Flowchart"),
        QStringLiteral("{\"format\":\"kindrel-chart\",\"version\":99}"),
        valid.left(valid.size() / 2),
        damagedLine,
        QStringLiteral("{\"format\":\"kindrel-chart\",\"version\":1,\"boxes\":[{\"r\":[1,2]}]}"),
        QStringLiteral("{\"format\":\"kindrel-chart\",\"version\":1,\"boxes\":[{\"r\":[0,0,1,1]}],"
                       "\"groups\":[{\"m\":0,\"x\":[[0,0,0,1,1]]}]}"),
        QStringLiteral("{\"format\":\"kindrel-chart\",\"version\":1,\"x\":") + QString(200000, u'['),
        QStringLiteral("{\"format\":\"kindrel-chart\",\"version\":1,\"boxes\":[{\"r\":[0,0,1,1],\"t\":\"a\\q\"}]}")};
    for (const QString& t : bad) {
        // Declared inside the loop, so a message left by an earlier text cannot pass for one from
        // this call.
        QString err;
        EXPECT_FALSE(chart.fromText(t, &err)) << t.toStdString();
        EXPECT_FALSE(err.isEmpty());
        // The old content must survive each refusal, so a text has to be checked in full before
        // the chart is replaced. The size is asserted because the next line reads the first box.
        ASSERT_EQ(chart.boxes().size(), 1u);
        EXPECT_EQ(chart.boxes()[0]->tag, 5);
    }
}

TEST_F(ChartTest, UserClicksAndDragsGiveEventsCodeChangesDoNot)
{
    fc::ChartView view(&chart);
    view.resize(600, 400);
    view.show();
    fc::Box* b = chart.createBox(50, 50, 100, 60);
    b->tag = 3;
    b->MoveTo(60, 60);
    b->SetSize(120, 70);
    QSignalSpy clicked(&chart, &fc::Chart::boxClicked);
    QSignalSpy buttons(&chart, &fc::Chart::boxClickedButton);
    QSignalSpy background(&chart, &fc::Chart::lineClickedButton);
    QSignalSpy changed(&chart, &fc::Chart::boxChanged);
    QSignalSpy modified(&chart, &fc::Chart::modified);
    EXPECT_EQ(changed.count() + modified.count(), 0);

    // The box covers 60 to 180 across and 60 to 130 down after the changes above, so (100, 90)
    // lies well inside it.
    const QPoint inBox = view.docPtToClientPt(QPointF(100, 90));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inBox);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].value<fc::Box*>(), b);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, inBox);
    // The spy counts both clicks, the left one before and this right one; entry 1 is therefore the
    // right click, reported with button number 1.
    ASSERT_EQ(buttons.count(), 2);
    EXPECT_EQ(buttons[1][1].toInt(), 1);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.docPtToClientPt(QPointF(400, 300)));
    ASSERT_EQ(background.count(), 1);
    // A click on the bare document comes through the line signal with a null line, so handlers of
    // lineClickedButton must check the pointer before using it.
    EXPECT_EQ(background[0][0].value<fc::Line*>(), nullptr);

    // A drag needs press, move and release in this order. The offset of (40, 30) from the press is
    // added to the corner (60, 60), giving (100, 90). However many moves come between, the drag
    // gives one boxChanged, one modified and one undo step.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, inBox);
    QTest::mouseMove(view.viewport(), inBox + QPoint(20, 10));
    QTest::mouseMove(view.viewport(), inBox + QPoint(40, 30));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, inBox + QPoint(40, 30));
    EXPECT_EQ(b->bounds().topLeft(), QPointF(100, 90));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    chart.undoStack()->undo();
    EXPECT_EQ(b->bounds().topLeft(), QPointF(60, 60));

    // the lock blocks editing
    chart.setReadOnly(true);
    // The undo has put the box back at (60, 60), so the same point hits it again and the drag
    // could work if the lock did not stop it.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, inBox);
    QTest::mouseMove(view.viewport(), inBox + QPoint(40, 30));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, inBox + QPoint(40, 30));
    EXPECT_EQ(b->bounds().topLeft(), QPointF(60, 60));
    // Still the one signal of the first drag: neither the undo nor the blocked drag has added
    // another.
    EXPECT_EQ(changed.count(), 1);
    // Selected first, since otherwise the Delete key would have nothing to act on and the check
    // would pass even without the lock.
    b->setSelected(true);
    QTest::keyClick(view.viewport(), Qt::Key_Delete);
    EXPECT_EQ(chart.boxes().size(), 1u);
}

TEST_F(ChartTest, DrawnBoxesCanBeRefused)
{
    fc::ChartView view(&chart);
    view.resize(600, 400);
    view.show();
    chart.drawBoxes = true;
    bool allow = false;
    // The handler answers through the bool pointer, so it has to run before the signal returns. A
    // direct connection within one thread does that; a queued one would answer too late.
    QObject::connect(&chart, &fc::Chart::boxCreateRequested, [&](fc::Box*, bool* ok) { *ok = allow; });
    QSignalSpy created(&chart, &fc::Chart::boxCreated);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(chart.boxes().empty());
    allow = true;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    ASSERT_EQ(chart.boxes().size(), 1u);
    // Both clicks asked for permission, but only the accepted one is announced as created.
    EXPECT_EQ(created.count(), 1);
    EXPECT_EQ(chart.boxes()[0]->boxStyle, 10);
    // A click without a drag gives no size, so the box takes the default of 140 x 70.
    EXPECT_EQ(chart.boxes()[0]->bounds().size(), QSizeF(140, 70));
}

// parent -> two children; child 1 -> grandchild reached also from child 2 (pedigree collapse)
struct TreeTest : ChartTest {
    fc::Box *p, *c1, *c2, *g;
    // The four boxes lie on top of each other at first, so any distance between them afterwards
    // comes from the layout. The last two lines give g two parents, and it must still be placed
    // once.
    void SetUp() override
    {
        p = chart.createBox(0, 0, 100, 40);
        c1 = chart.createBox(0, 0, 100, 40);
        c2 = chart.createBox(0, 0, 100, 40);
        g = chart.createBox(0, 0, 100, 40);
        chart.createLine(p, c1);
        chart.createLine(p, c2);
        chart.createLine(c1, g);
        chart.createLine(c2, g);
    }
};

TEST_F(TreeTest, LayoutPerDirectionPlacesEveryBoxOnceWithoutOverlap)
{
    p->MoveTo(500, 500);
    struct Case {
        int dir;
        // The direction numbers mean: 0 grows downwards, 1 upwards, 2 to the right, 3 to the left.
        // Exactly one flag is set for each direction.
        bool deeperBelow, deeperRight, deeperAbove, deeperLeft;
    };
    for (const Case& k : {Case{0, true, false, false, false}, Case{1, false, false, true, false},
                          Case{2, false, true, false, false}, Case{3, false, false, false, true}}) {
        chart.treeLayout(p, k.dir, 30, 60);
        // The given root is the anchor: it stays where it was, and the rest is placed around it.
        // That is also why the passes can follow each other on the same chart.
        EXPECT_EQ(p->bounds().topLeft(), QPointF(500, 500)) << k.dir;
        const QPointF d = c1->bounds().center() - p->bounds().center();
        // Applied in all four directions, so when the tree grows sideways c1, the first child,
        // must not lie below its parent's centre.
        EXPECT_EQ(d.y() > 0, k.deeperBelow) << k.dir;
        // The direction is part of the condition because siblings spread across the direction of
        // growth: with growth to the right, the first child may lie above the parent's centre
        // without being deeper in that sense. The two checks below need it for the same reason.
        EXPECT_EQ(d.y() < 0 && k.dir == 1, k.deeperAbove) << k.dir;
        EXPECT_EQ(d.x() > 0 && k.dir == 2, k.deeperRight) << k.dir;
        EXPECT_EQ(d.x() < 0 && k.dir == 3, k.deeperLeft) << k.dir;
        const std::vector<fc::Box*> all{p, c1, c2, g};
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(all[i]->bounds().intersects(all[j]->bounds())) << k.dir << i << j;
    }
    chart.treeLayout(p, 0, 30, 60);
    // Each level starts one box height plus the level gap below the last: 500 + 40 + 60 = 600 for
    // the children and 600 + 40 + 60 = 700 for the grandchild.
    EXPECT_EQ(c1->bounds().top(), 600);
    EXPECT_EQ(g->bounds().top(), 700);
    EXPECT_NEAR(p->bounds().center().x(), (c1->bounds().center().x() + c2->bounds().center().x()) / 2, 0.5);
}

TEST_F(TreeTest, LayoutWithoutRootSetsTreesSideBySideAndPathsCountUpToTwo)
{
    fc::Box* lone = chart.createBox(0, 0, 100, 40);
    // With a null root the layout looks for the roots itself. lone has no lines, so it is a tree
    // of its own, and the roots share one top edge.
    chart.treeLayout(nullptr, 0, 30, 60);
    EXPECT_EQ(lone->bounds().top(), p->bounds().top());
    EXPECT_FALSE(lone->bounds().intersects(c1->bounds().united(c2->bounds()).united(p->bounds())));
    EXPECT_EQ(fc::Chart::pathCount(p, g), 2);
    EXPECT_EQ(fc::Chart::pathCount(c1, g), 1);
    // Lines are followed only from their start to their end, so nothing leads from the grandchild
    // back to the parent.
    EXPECT_EQ(fc::Chart::pathCount(g, p), 0);
    chart.createLine(g, p);  // a cycle
    // The new line opens the one way c1, g, p, c2. The count from p to g stays at 2 although one
    // could now go round for ever, so the search has to stop at boxes already on its way.
    EXPECT_EQ(fc::Chart::pathCount(c1, c2), 1);
    EXPECT_EQ(fc::Chart::pathCount(p, g), 2);
    // The cycle leaves p, c1, c2 and g without a box that has no parent, so none of them offers
    // itself as a root. The check is simply that the call returns.
    chart.treeLayout(nullptr, 2, 30, 60);  // the cycle ends
}

TEST_F(ChartTest, BalancedLayoutPacksSubtreesMirroredAndLinkStylesReachTheLines)
{
    // r has a broad left branch (three grandchildren), a bare middle child and a broad right branch
    fc::Box* r = chart.createBox(0, 0, 100, 40);
    fc::Box* a = chart.createBox(0, 0, 100, 40);
    fc::Box* b = chart.createBox(0, 0, 100, 40);
    fc::Box* c = chart.createBox(0, 0, 100, 40);
    // The three lines from r come first, so lines[0], used in the checks further down, is the one
    // from r to a.
    std::vector<fc::Line*> lines{chart.createLine(r, a), chart.createLine(r, b), chart.createLine(r, c)};
    for (int i = 0; i < 3; ++i)
        lines.push_back(chart.createLine(a, chart.createBox(0, 0, 100, 40)));
    for (int i = 0; i < 3; ++i)
        lines.push_back(chart.createLine(c, chart.createBox(0, 0, 100, 40)));
    // Sets a form that link style 2 does not give, so the 2 found after the layout must come from
    // the layout.
    for (fc::Line* l : lines)
        l->form = 1;
    // The last argument chooses the link style, and the one before it is true for the mirrored
    // layout and false for the compact one. The numbers 30 and 60 are the gaps between neighbours
    // and between levels.
    chart.treeLayout(r, 0, 30, 60, false, true, true, 2);
    // the broad branches as close as their grandchildren allow (3 * 100 + 2 * 30 + 30), the bare
    // child midway between them, r centred: the tree is its own mirror image
    const double ax = a->bounds().center().x(), bx = b->bounds().center().x(), cx = c->bounds().center().x();
    // The three grandchildren of a take 3 * 100 + 2 * 30 = 360 units, as do those of c. Two such
    // blocks side by side with a gap of 30 have their centres 390 apart, and a and c sit over
    // those centres.
    EXPECT_NEAR(cx - ax, 390, 0.5);
    EXPECT_NEAR(bx, (ax + cx) / 2, 0.5);
    EXPECT_NEAR(r->bounds().center().x(), (ax + cx) / 2, 0.5);
    const std::vector<fc::Box*> alle = chart.boxes();
    // Compares each pair once among the ten boxes; starting j at i + 1 keeps a box from being
    // compared with itself.
    for (size_t i = 0; i < alle.size(); ++i)
        for (size_t j = i + 1; j < alle.size(); ++j)
            EXPECT_FALSE(alle[i]->bounds().intersects(alle[j]->bounds())) << i << j;
    for (fc::Line* l : lines) {
        EXPECT_EQ(l->form, 2);
        EXPECT_EQ(l->segments, 3);
        EXPECT_EQ(l->firstOrientation, 1);
    }
    // compact layout: the bare child moves in next to the broad branch
    chart.treeLayout(r, 2, 30, 60, false, true, false, -1);
    EXPECT_LT(std::abs(b->bounds().center().y() - a->bounds().center().y()), 360 + 30 - 1);
    // The earlier layout downwards had set 1, and style 2 in this direction would set 2, as the
    // next layout shows. The value 1 therefore proves that the lines were not touched.
    for (fc::Line* l : lines)
        EXPECT_EQ(l->firstOrientation, 1);  // -1 leaves the lines
    chart.treeLayout(r, 2, 30, 60, false, true, true, 2);
    EXPECT_EQ(lines[0]->firstOrientation, 2);  // cascading across
    // Style 3 gives form 0, and style 0 further down gives form 1 with a single segment, so the
    // segments left by style 2 have to be reset as well.
    chart.treeLayout(r, 0, 30, 60, false, true, false, 3);
    EXPECT_EQ(lines[0]->form, 0);
    chart.treeLayout(r, 0, 30, 60, false, true, false, 0);
    EXPECT_EQ(lines[0]->form, 1);
    EXPECT_EQ(lines[0]->segments, 1);
}

TEST_F(ChartTest, FoldingABranchHidesItsBoxesAndLinesDownToFoldedBoxes)
{
    // a -> b -> c, a -> d; b folded by itself stays folded when a opens again
    fc::Box* a = chart.createBox(0, 0, 100, 40);
    fc::Box* b = chart.createBox(0, 100, 100, 40);
    fc::Box* c = chart.createBox(0, 200, 100, 40);
    fc::Box* d = chart.createBox(200, 100, 100, 40);
    fc::Line* ab = chart.createLine(a, b);
    fc::Line* bc = chart.createLine(b, c);
    chart.createLine(a, d);
    for (fc::Box* x : {a, b})
        x->expandable = true;
    QSignalSpy zu(&chart, &fc::Chart::branchCollapsed);
    QSignalSpy auf(&chart, &fc::Chart::branchExpanded);
    // a click on b's switch folds it
    QGraphicsSceneMouseEvent druck(QEvent::GraphicsSceneMousePress);
    // The event goes straight to the chart without a view, so the scene position has to be filled
    // in by hand. expandSwitch() is in the box's own coordinates, hence the mapping.
    druck.setScenePos(b->mapToScene(b->expandSwitch().center()));
    druck.setButton(Qt::LeftButton);
    druck.setButtons(Qt::LeftButton);
    chart.setReadOnly(true);  // the view mode folds as well
    QApplication::sendEvent(&chart, &druck);
    EXPECT_FALSE(b->expanded);
    EXPECT_EQ(zu.count(), 1);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(bc->isVisible());
    // Folding hides what hangs below a box, not the box itself, so its switch stays within reach
    // for opening it again.
    EXPECT_TRUE(b->isVisible());
    // Folds the parent of a branch that is already folded. b now becomes hidden too, but its own
    // expanded flag has to stay false for the next step.
    chart.setBranchExpanded(a, false);
    for (fc::Box* x : {b, c, d})
        EXPECT_FALSE(x->isVisible());
    EXPECT_FALSE(ab->isVisible());
    chart.setBranchExpanded(a, true);
    // Opening a is reported once, for a alone. The walk down shows b and d and stops at b, as b is
    // still folded, so c and the line to it stay hidden until b is opened itself.
    EXPECT_EQ(auf.count(), 1);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(c->isVisible());
    chart.setBranchExpanded(b, true);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(bc->isVisible());
}

TEST_F(ChartTest, TextFitShrinksAsWidthGrowsAndMarkupIsEscaped)
{
    fc::Box* b = chart.createBox(0, 0, 40, 10);
    b->text = QStringLiteral("Johann Friedrich Wilhelm von Beispielhausen zu Musterstadt, geboren 1789");
    // Larger than any real height, so the first width passes and only sets the mark for the next.
    double last = 1e9;
    for (int w = 20; w <= 600; w += 7) {
        const double h = b->heightForWidth(w);
        // More width may never need more height. Equal heights are allowed, as several widths in a
        // row can break the text in the same way.
        EXPECT_LE(h, last) << w;
        last = h;
    }
    // Only the known tags survive, written in small letters; others are escaped and appear as
    // text. The pair of carriage return and line feed becomes one break and not two.
    EXPECT_EQ(fc::Box::markupToHtml(QStringLiteral("<b>A</b> <script>&\r\nB<I>c</I>")),
              QStringLiteral("<b>A</b> &lt;script&gt;&amp;<br>B<i>c</i>"));
}

// The rows and columns of a picture that carry ink (not white), as a rectangle.
QRect tinte(const QImage& bild)
{
    // Starts as a null rectangle, which Qt ignores when uniting, so the first inked pixel alone
    // sets the start. A picture that is all white gives back this null rectangle with height 0.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

// A box whose text is longer than it has room for (imported names of many words, a word wider
// than the box) shows all of it inside the box, drawn smaller, for each text placement; text that
// fits keeps its size.
TEST_F(ChartTest, TextLongerThanItsBoxIsDrawnWhollyInsideIt)
{
    const QString lang = QStringLiteral("Maximilian Friedrich Wilhelm Alexander von Hohenzollern-Sigmaringen\r\n"
                                        "*1637 Sigmaringen an der Donau, Württemberg\r\n+10.01.1701\r\noo 1660\r\n"
                                        "Anna Maria Theresia Josepha Wittelsbach-Zweibrücken-Birkenfeld\r\n* 1638");
    const QString wort = QStringLiteral("Wittelsbach-Zweibrücken-Birkenfeld-Sulzbach");
    // The picture of 240 x 180 leaves 40 units free to the left and above, 80 to the right and 90
    // below the box, so text running over an edge lands in the picture and is found.
    const QRect kasten(40, 40, 120, 50);
    for (const QString& text : {lang, wort})
        for (int lage : {int(fc::TextTop), int(fc::TextMiddle), int(fc::TextBottom)}) {
            fc::Box* b = chart.createBox(0, 0, kasten.width(), kasten.height());
            b->text = text;
            b->textPlacement = lage;
            // Without a fill and with a white frame on white ground, the box itself leaves no
            // pixel that would be taken for text.
            b->transparent = true;
            b->frameColor = Qt::white;  // only the text's ink
            QImage bild(240, 180, QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                // The inner block ends the painter before the picture is read. The shift is needed
                // because paintWith() draws from the box's own origin and not from its place in
                // the chart.
                QPainter p(&bild);
                p.translate(kasten.topLeft());
                b->paintWith(&p, fc::RenderOptions{});
            }
            const QRect t = tinte(bild);
            ASSERT_FALSE(t.isEmpty()) << lage;
            EXPECT_TRUE(kasten.contains(t)) << lage << " ink " << t.x() << "," << t.y() << " " << t.width() << "x" << t.height();
            // nothing cut at the box's edges: the ink stays off its right side and, but for a
            // placement at that side, off its top and bottom
            EXPECT_LT(t.right(), kasten.right()) << lage;
            if (lage != fc::TextTop) {
                EXPECT_GT(t.top(), kasten.top()) << lage;
            }
            if (lage != fc::TextBottom) {
                EXPECT_LT(t.bottom(), kasten.bottom()) << lage;
            }
        }
    // A short text is drawn at its own size: as high as in a box with room to spare.
    auto hoehe = [this](int h) {
        fc::Box* b = chart.createBox(0, 0, 200, h);
        b->text = QStringLiteral("Karl");
        b->transparent = true;
        b->frameColor = Qt::white;
        QImage bild(240, 240, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        b->paintWith(&p, fc::RenderOptions{});
        // The painter is still alive here, so it has to be ended by hand before the picture is
        // read.
        p.end();
        return tinte(bild).height();
    };
    EXPECT_EQ(hoehe(30), hoehe(200));
}

TEST(Output, ScalesKindsAndHeaders)
{
    // The longer side is held to 3200: 3200 / 6400 = 0.5 and 3200 / 8000 = 0.4. A smaller picture
    // keeps the scale 1 and is not enlarged.
    EXPECT_DOUBLE_EQ(fc::fittingScale(QSizeF(800, 600)), 1.0);
    EXPECT_DOUBLE_EQ(fc::fittingScale(QSizeF(6400, 1600)), 0.5);
    EXPECT_DOUBLE_EQ(fc::fittingScale(QSizeF(1000, 8000)), 0.4);
    struct K {
        const char* path;
        const char* kind;
    };
    // The kind depends on the ending alone, in any mix of capitals; jpeg and jpg count as one. An
    // unknown or missing ending gives an empty string.
    for (const K& k : {K{"a.PNG", "png"}, K{"a.Jpeg", "jpg"}, K{"x.jpg", "jpg"}, K{"b.bmp", "bmp"}, K{"c.SVG", "svg"},
                       K{"d.pdf", "pdf"}, K{"e.GNX", "gnx"}, K{"f.kdv", "kdv"}, K{"g.wmf", ""}, K{"h", ""}})
        EXPECT_EQ(fc::exportKind(QString::fromLatin1(k.path)), QString::fromLatin1(k.kind)) << k.path;
    EXPECT_EQ(fc::expandHeader(fc::headerFormat(4), QStringLiteral("Tree"), QStringLiteral("Page"), 3, 6, 1, 2),
              QStringLiteral("Tree    Page 3 / 6     [1:2]"));
    // A percent sign that starts no known placeholder stays as it is, while %D is replaced by the
    // title.
    EXPECT_EQ(fc::expandHeader(QStringLiteral("100% %D"), QStringLiteral("T"), {}, 1, 1, 1, 1), QStringLiteral("100% T"));
    // A page begun counts as a whole one: 1000 / 400 = 2.5 gives three columns and 1000 / 520,
    // about 1.9, gives two rows.
    const fc::PageGrid g = fc::pageGrid(QSizeF(1000, 1000), QSizeF(400, 520), 20);
    EXPECT_EQ(g.columns, 3);
    EXPECT_EQ(g.rows, 2);
}

TEST_F(ChartTest, ExportWritesEachKindAndPrintedPagesCarryHeaders)
{
    QTemporaryDir dir;
    chart.setDocRect(QRectF(0, 0, 1500, 900));
    fc::Box* a = chart.createBox(20, 20, 140, 70);
    a->text = QStringLiteral("Anna");
    // The right edge at 1440 decides the number of printed pages checked below. It is only just
    // beyond two sheets of about 718 units, so moving this box to the left may bring the count
    // down from 3 to 2.
    fc::Box* b = chart.createBox(1300, 800, 140, 70);
    chart.createLine(a, b)->endSymbol = 1;
    for (const char* name : {"x.PNG", "x.jpg", "x.bmp", "x.svg", "x.pdf", "x.gnx"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QString err;
        EXPECT_TRUE(fc::exportChart(chart, path, 0.5, true, &err)) << name << err.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0) << name;
    }
    // The document of 1500 x 900 at scale 0.5 gives 750 x 450 pixels, so the picture covers the
    // document and not only the boxes.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("x.PNG"))).size(), QSize(750, 450));
    QString err;
    EXPECT_FALSE(fc::exportChart(chart, dir.filePath(QStringLiteral("x.wmf")), 1, true, &err));

    fc::PrintSettings s{QStringLiteral("Stammbaum"), QStringLiteral("Seite"), fc::headerFormat(4), {}};
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    ASSERT_TRUE(fc::printChartPdf(chart, pdf, s));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    // simplified() turns each run of blanks and line breaks into one blank, so the wide gaps
    // inside the header need not be matched.
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // A4 portrait less margins holds about 718 x 1047 units: 3 columns, 1 row
    EXPECT_TRUE(out.contains(QStringLiteral("Stammbaum Seite 1 / 3 [1:1]"))) << out.toStdString();
    // The pair in brackets is column and row: the third page of a single row is 3:1.
    EXPECT_TRUE(out.contains(QStringLiteral("Stammbaum Seite 3 / 3 [3:1]"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Anna")));
}

// On a full disk no kind of picture or print file replaces the file of that name, and none is left
// half written beside it.
TEST_F(ChartTest, AWriteThatFailsKeepsTheFormerFile)
{
    QTemporaryDir dir;
    chart.setDocRect(QRectF(0, 0, 1500, 900));
    chart.createBox(20, 20, 140, 70)->text = QStringLiteral("Anna");
    const QByteArray alt = "das fruehere Bild";
    for (const char* name : {"x.png", "x.jpg", "x.bmp", "x.svg", "x.pdf", "druck.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        {
            // The block closes the file, so the old content is on the disk before the failing
            // write starts.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(alt);
        }
        QString err;
        {
            // The helper lives only in this block: the old file is written before it exists and
            // read back after it is gone, so the test's own file access is not mixed with the
            // failing one.
            testhilfe::VollePlatte voll(256);
            ASSERT_TRUE(voll.ok());
            if (QByteArray(name) == "druck.pdf")
                EXPECT_FALSE(fc::printChartPdf(chart, path, {}, &err));
            else
                EXPECT_FALSE(fc::exportChart(chart, path, 1, true, &err));
        }
        EXPECT_FALSE(err.isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), alt);
        // Removed first, so that an empty folder means that nothing else was left. Hidden files
        // are listed too, as a temporary file may be hidden.
        QFile::remove(path);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(ChartTest, PrintLeavesEmptyMarginsOutAndFillsOneSheetWithAGalleryPage)
{
    QTemporaryDir dir;
    // a chart of one page's size inside a document with wide margins, as the alignment leaves it
    fc::Box* a = chart.createBox(0, 0, 140, 70);
    a->text = QStringLiteral("Links");
    fc::Box* b = chart.createBox(460, 330, 140, 70);
    b->text = QStringLiteral("Rechts");
    chart.setDocRect(QRectF(-500, -500, 1600, 1400));
    fc::PrintSettings s{QStringLiteral("Stammbaum"), QStringLiteral("Seite"), fc::headerFormat(3), {}};
    // The boxes reach from (0, 0) to (600, 400); ten units are added on each side, which gives
    // (-10, -10) and 620 x 420. The wide document rectangle does not matter here, but with onePage
    // it is taken as it stands.
    EXPECT_EQ(fc::printedArea(chart, s), QRectF(-10, -10, 620, 420));
    s.onePage = true;
    EXPECT_EQ(fc::printedArea(chart, s), chart.docRect());
    s.onePage = false;
    const QString pdf = dir.filePath(QStringLiteral("eine.pdf"));
    ASSERT_TRUE(fc::printChartPdf(chart, pdf, s));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    auto text = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // An area 620 wide fits on one sheet, whereas the document's full breadth of 1600 would have
    // needed several.
    EXPECT_TRUE(text({QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                    .simplified()
                    .contains(QStringLiteral("Stammbaum Seite 1 / 1")));
    // a gallery page of 600 x 400 units fills the breadth of an A4 sheet
    chart.setDocRect(QRectF(0, 0, 600, 400));
    // Prints the chart, reads where the word Rechts ends on the sheet, in points, and gives -1 if
    // it is not found. Both calls write the same file, so each has to read its result before the
    // next one prints.
    auto rechter_rand = [&](bool einseitig) {
        s.onePage = einseitig;
        const QString datei = dir.filePath(QStringLiteral("galerie.pdf"));
        EXPECT_TRUE(fc::printChartPdf(chart, datei, s));
        const QString box = text({QStringLiteral("-bbox"), datei, QStringLiteral("-")});
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>Rechts<")).match(box);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    // the page drawn larger by the breadth of the sheet (595 points less 10 mm each side) over the
    // page's own 450 points
    const double rand = 72 / 25.4 * 10;
    // The left margin is taken off so that both distances start at the edge of the drawing; with
    // it the quotient would not be the pure enlargement.
    const double natuerlich = rechter_rand(false) - rand, gefuellt = rechter_rand(true) - rand;
    // Also catches the -1 for a missing word and keeps the division below away from zero.
    ASSERT_GT(natuerlich, 0);
    // 10 mm are about 28.35 points, so the usable breadth is 595.28 - 56.7 = 538.6 points, and
    // 538.6 / 450 gives an enlargement of about 1.2.
    EXPECT_NEAR(gefuellt / natuerlich, (595.28 - 2 * rand) / 450, 0.02);
}

TEST_F(ChartTest, ExportAndPrintRefuseAChartOutsideAnyDrawableArea)
{
    QTemporaryDir dir;
    fc::Box* a = chart.createBox(20, 20, 140, 70);
    fc::Box* b = chart.createBox(300, 20, 140, 70);
    chart.createLine(a, b);
    chart.fitDocument(100);
    ASSERT_TRUE(fc::geometryFinite(chart));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* was;
        QPointF wo;
    };
    // The first value is an ordinary finite number, yet geometryFinite() has to refuse it too: it
    // also rejects places far beyond what can be drawn. The other two defeat plain comparisons or
    // sums, so fitDocument() must cope with them without hanging.
    for (const Fall& f : {Fall{"far left", {-2.4e20, 20}}, Fall{"not a number", {nan, 20}},
                          Fall{"infinite", {20, std::numeric_limits<double>::infinity()}}}) {
        b->MoveTo(f.wo.x(), f.wo.y());
        chart.fitDocument(100);
        EXPECT_FALSE(fc::geometryFinite(chart)) << f.was;
        for (const char* name : {"x.png", "x.pdf", "x.svg", "x.jpg"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QString err;
            EXPECT_FALSE(fc::exportChart(chart, path, 1, true, &err)) << f.was << name;
            EXPECT_FALSE(err.isEmpty()) << f.was << name;
            // The refusal has to come before the file is opened, or an empty file would be left
            // behind.
            EXPECT_FALSE(QFileInfo::exists(path)) << f.was << name;
        }
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        EXPECT_FALSE(fc::printChartPdf(chart, pdf, {}));
        EXPECT_FALSE(QFileInfo::exists(pdf)) << f.was;
    }
    // a chart far wider than a reader takes keeps its whole picture on a page of at most 200 inches
    b->MoveTo(60000, 20);
    chart.fitDocument(100);
    const QString breit = dir.filePath(QStringLiteral("breit.pdf"));
    ASSERT_TRUE(fc::exportChart(chart, breit, 1, true));
    QFile f(breit);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // The page size is read from the raw PDF. Latin-1 turns each byte into one character, so the
    // binary parts do not disturb the search.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(inhalt));
    ASSERT_TRUE(m.hasMatch());
    // 200 inches at 72 points are 14400, with half a point left for rounding. The lower bound
    // makes sure that the page is not shrunk further than the limit asks.
    EXPECT_LE(m.captured(1).toDouble(), 14400.5);
    EXPECT_GT(m.captured(1).toDouble(), 14000);
}

TEST_F(ChartTest, ViewZoomFitsAndConvertsPoints)
{
    fc::ChartView view(&chart);
    view.resize(420, 320);
    view.show();
    chart.setDocRect(QRectF(0, 0, 2000, 1000));
    // The breadth decides: 420 / 2000 is 21 percent, while the height would allow 32. The lower
    // bound of 15 leaves room for the view's frame and scroll bars.
    const int z = view.zoomToFit(1);
    EXPECT_GE(z, 15);
    EXPECT_LE(z, 21);
    // The argument is the smallest zoom allowed, so the 21 percent that would fit give way to 50.
    EXPECT_EQ(view.zoomToFit(50), 50);
    view.setZoom(100);
    // At 100 percent, with the document starting at (0, 0) and both bars at their start, document
    // and viewport points are the same, so both conversions can be checked with plain numbers.
    view.horizontalScrollBar()->setValue(0);
    view.verticalScrollBar()->setValue(0);
    EXPECT_EQ(view.docPtToClientPt(QPointF(10, 20)), QPoint(10, 20));
    EXPECT_EQ(view.clientPtToDocPt(QPoint(10, 20)), QPointF(10, 20));
}

}  // namespace

namespace {

TEST(SampleChart, CommittedSampleLoads)
{
    // Without the fixture there is nothing else that brings up the application, so it must happen
    // before the chart is constructed.
    app();
    fc::Chart c;
    QString err;
    ASSERT_TRUE(c.loadFile(QStringLiteral(KD_SOURCE_DIR "/tests/charts/data/beispiel.gnx"), &err)) << err.toStdString();
    EXPECT_EQ(c.boxes().size(), 6u);
    EXPECT_EQ(c.lines().size(), 2u);
    EXPECT_EQ(c.groups().size(), 3u);
    EXPECT_EQ(c.FindBox(3)->shape, QStringLiteral("RoundRect"));
}

}  // namespace

namespace {

TEST_F(ChartTest, HandlesOfASelectedBoxResizeItFromEachSide)
{
    const QRectF r(100, 100, 200, 100);
    struct C {
        // Handles are numbered clockwise from the top left corner: 1 is the top, 3 the right side,
        // 4 the bottom right corner, 5 the bottom, 6 the bottom left corner and 7 the left side. A
        // side handle ignores movement along its own side.
        int handle;
        QPointF delta;
        QRectF out;
    };
    // The opposite edge stays fixed and the size never falls below 1: dragging the left side 400
    // to the right stops at 299, one unit before the right edge at 300.
    for (const C& c :
         {C{0, {10, 20}, {110, 120, 190, 80}}, C{1, {50, -30}, {100, 70, 200, 130}}, C{3, {-50, 9}, {100, 100, 150, 100}},
          C{4, {10, 10}, {100, 100, 210, 110}}, C{6, {-20, 500}, {80, 100, 220, 600}}, C{7, {400, 0}, {299, 100, 1, 100}},
          C{5, {0, -300}, {100, 100, 200, 1}}})
        EXPECT_EQ(fc::Box::resized(r, c.handle, c.delta), c.out) << c.handle;

    fc::Box* m = chart.createBox(100, 100, 200, 100);
    EXPECT_EQ(m->handleAt(QPointF(0, 0)), 0);
    EXPECT_EQ(m->handleAt(QPointF(100, 100)), 5);
    EXPECT_EQ(m->handleAt(QPointF(100, 50)), -1);
    // Handle n is switched by bit n + 1, so bit 5 is handle 4. The value 510 sets bits 1 to 8 and
    // thus all eight handles.
    m->mnpHandlesMask = 1 << 5;  // the bottom-right handle only
    EXPECT_EQ(m->handleAt(QPointF(0, 0)), -1);
    EXPECT_EQ(m->handleAt(QPointF(200, 100)), 4);
    m->mnpHandlesMask = 510;

    // the master's handle is taken although its member lies in front of it
    fc::Box* a = chart.createBox(0, 0, 1, 1);
    chart.createGroup(m)->attach(a, 0, 0, 50, 100);
    // The member covers the left half of the master, including the corner pressed below, and now
    // lies in front. The press must still reach the handle of the selected master.
    a->setZIndex(5);
    fc::ChartView view(&chart);
    view.resize(600, 400);
    view.show();
    m->setSelected(true);
    QSignalSpy changed(&chart, &fc::Chart::boxChanged);
    const QPoint corner = view.docPtToClientPt(QPointF(100, 100));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(view.viewport(), corner + QPoint(20, 10));
    QTest::mouseMove(view.viewport(), corner + QPoint(40, 20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, corner + QPoint(40, 20));
    EXPECT_EQ(m->bounds(), QRectF(140, 120, 160, 80));
    // The member follows by its percentages: half of 160 is 80 across, and the full height is 80.
    // Only the master is reported as changed.
    EXPECT_EQ(a->bounds(), QRectF(140, 120, 80, 80));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<fc::Box*>(), m);
    EXPECT_TRUE(m->isSelected());
    EXPECT_FALSE(a->isSelected());
    chart.undoStack()->undo();
    EXPECT_EQ(m->bounds(), QRectF(100, 100, 200, 100));
}

TEST_F(ChartTest, UndoTakesBackStylesAddedBoxesAndMovesInTurn)
{
    fc::ChartView view(&chart);
    view.resize(600, 400);
    view.show();
    chart.createBox(50, 50, 100, 60)->fillColor = Qt::white;
    QSignalSpy wieder(&chart, &fc::Chart::restored);
    // a style and an added box, made by code, are one step
    const QString vorher = chart.toText();
    chart.boxes()[0]->fillColor = Qt::yellow;
    chart.createLine(chart.boxes()[0], chart.createBox(300, 200, 100, 60));
    chart.recordUndo(vorher);
    chart.recordUndo(chart.toText());  // no change: no step
    EXPECT_EQ(chart.undoStack()->count(), 1);
    // then the user moves the first box
    const QPoint inBox = view.docPtToClientPt(QPointF(100, 80));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, inBox);
    QTest::mouseMove(view.viewport(), inBox + QPoint(20, 20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, inBox + QPoint(20, 20));
    ASSERT_EQ(chart.undoStack()->count(), 2);
    EXPECT_EQ(chart.boxes()[0]->bounds().topLeft(), QPointF(70, 70));

    chart.undoStack()->undo();
    // The boxes are fetched from the chart again after each step, so the checks do not rely on a
    // box object outliving an undo.
    EXPECT_EQ(chart.boxes()[0]->bounds().topLeft(), QPointF(50, 50));
    chart.undoStack()->undo();
    ASSERT_EQ(chart.boxes().size(), 1u);
    EXPECT_TRUE(chart.lines().empty());
    EXPECT_EQ(chart.boxes()[0]->fillColor, QColor(Qt::white));
    // Two steps were undone but only one signal came: undoing the recorded text raises restored,
    // undoing the move does not.
    EXPECT_EQ(wieder.count(), 1);
    chart.undoStack()->redo();
    // Steps have to be redone in their old order, first the added box and colour, then the move,
    // which needs the first box in place.
    chart.undoStack()->redo();
    ASSERT_EQ(chart.boxes().size(), 2u);
    EXPECT_EQ(chart.lines().size(), 1u);
    EXPECT_EQ(chart.boxes()[0]->fillColor, QColor(Qt::yellow));
    EXPECT_EQ(chart.boxes()[0]->bounds().topLeft(), QPointF(70, 70));
    // If redoing recorded new steps of its own, the count would change here.
    EXPECT_EQ(chart.undoStack()->count(), 2);  // redo kept the steps
}

TEST_F(ChartTest, DraggingAMemberMovesItsWholeGroup)
{
    fc::ChartView view(&chart);
    view.resize(600, 400);
    view.show();
    fc::Box* m = chart.createBox(100, 100, 200, 100);
    fc::Box* a = chart.createBox(0, 0, 1, 1);
    fc::Group* g = chart.createGroup(m);
    g->attach(a, 10, 10, 90, 90);
    m->MoveTo(100, 100);
    // 10 to 90 percent of the master give a member at (120, 110) of 160 x 80; the press goes to
    // its centre.
    const QRectF drin = a->bounds();
    const QPoint wo = view.docPtToClientPt(drin.center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, wo);
    QTest::mouseMove(view.viewport(), wo + QPoint(15, 10));
    QTest::mouseMove(view.viewport(), wo + QPoint(30, 20));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, wo + QPoint(30, 20));
    EXPECT_EQ(m->bounds().topLeft(), QPointF(130, 120));  // the frame came along
    EXPECT_EQ(a->bounds(), drin.translated(30, 20));
    // The press on the member is passed on to the master, which is selected and moved, and the
    // member follows at its fixed share. One undo therefore brings both back.
    EXPECT_TRUE(m->isSelected());
    chart.undoStack()->undo();
    EXPECT_EQ(m->bounds().topLeft(), QPointF(100, 100));
    EXPECT_EQ(a->bounds(), drin);
}

TEST_F(ChartTest, LinesBridgeEarlierLinesAndRouteAroundBoxes)
{
    fc::Box* a = chart.createBox(0, 80, 40, 40);
    fc::Box* b = chart.createBox(300, 80, 40, 40);
    fc::Box* c = chart.createBox(130, -100, 40, 40);
    fc::Box* d = chart.createBox(130, 300, 40, 40);
    // The level line runs at height 100 from x = 40 to 300, and the upright one at x = 150 from y
    // = -60 to 300, so they cross at (150, 100). The one created later makes way, so the order of
    // these two calls matters.
    fc::Line* quer = chart.createLine(a, b);
    fc::Line* hoch = chart.createLine(c, d);
    auto zaehlen = [](const QPainterPath& p, QPainterPath::ElementType t) {
        int n = 0;
        for (int i = 0; i < p.elementCount(); ++i)
            n += p.elementAt(i).type == t ? 1 : 0;
        return n;
    };
    EXPECT_EQ(hoch->drawnPath(), hoch->path());  // straight crossings
    chart.options.crossRadius = 6;
    chart.options.arrowCrossings = 1;
    EXPECT_EQ(quer->drawnPath(), quer->path());  // the earlier line runs through
    const QPainterPath bruecke = hoch->drawnPath();
    // Qt stores a cubic curve as one element of this type followed by two data elements, so a
    // count of 1 means exactly one bridge.
    EXPECT_EQ(zaehlen(bruecke, QPainterPath::CurveToElement), 1);
    // With radius 6 the bridge reaches to about 144, while a straight line would stay at 150.
    EXPECT_LT(bruecke.boundingRect().left(), 150 - 5);  // the bridge bulges to the left
    EXPECT_EQ(bruecke.pointAtPercent(1), hoch->path().pointAtPercent(1));
    chart.options.arrowCrossings = 2;
    const QPainterPath luecke = hoch->drawnPath();
    // A gap is made by lifting the pen: one move starts the line and a second one starts the part
    // beyond the crossing.
    EXPECT_EQ(zaehlen(luecke, QPainterPath::MoveToElement), 2);
    for (int i = 0; i < luecke.elementCount(); ++i) {
        const double y = luecke.elementAt(i).y;
        EXPECT_FALSE(y > 95 && y < 105) << y;  // the gap around the crossing at 100
    }

    // the bridge goes when the earlier line moves out of the way, and comes back with it
    chart.options.arrowCrossings = 1;
    EXPECT_NE(hoch->drawnPath(), hoch->path());
    // At height 380 + 20 = 400 the level line passes below the end of the upright one at 300, so
    // they no longer cross. The lines follow their boxes without a call to recompute().
    a->MoveTo(0, 380);
    b->MoveTo(300, 380);
    EXPECT_EQ(hoch->drawnPath(), hoch->path());
    a->MoveTo(0, 80);
    b->MoveTo(300, 80);
    EXPECT_NE(hoch->drawnPath(), hoch->path());
    // A hidden line needs no bridge, though it still crosses.
    quer->setVisible(false);
    EXPECT_EQ(hoch->drawnPath(), hoch->path());
    quer->setVisible(true);

    // an auto-routed line goes around the box in its way
    fc::Box* im_weg = chart.createBox(150, 60, 60, 80);
    quer->recompute();
    // Proves that the box really is in the way, covering 150 to 210 across and 60 to 140 down;
    // otherwise the checks on the detour would mean nothing.
    EXPECT_TRUE(quer->path().intersects(im_weg->bounds()));
    quer->autoRoute = true;
    quer->recompute();
    for (int i = 1; i < quer->path().elementCount(); ++i) {
        const QPointF p = quer->path().elementAt(i - 1), q = quer->path().elementAt(i);
        EXPECT_TRUE(p.x() == q.x() || p.y() == q.y()) << i;  // orthogonal
        // A level or upright piece has no height or no width, and Qt never reports such a
        // rectangle as intersecting. Widening it by 0.1 on each side makes the check work.
        EXPECT_FALSE(QRectF(p, q).normalized().adjusted(-0.1, -0.1, 0.1, 0.1).intersects(im_weg->bounds())) << i;
    }
    // The detour may change only the middle: the line still leaves a at the centre of its right
    // side and reaches b at the centre of its left side.
    EXPECT_EQ(quer->path().pointAtPercent(0), QPointF(40, 100));
    EXPECT_EQ(quer->path().pointAtPercent(1), QPointF(300, 100));
}

}  // namespace

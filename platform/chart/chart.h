// The chart surface: boxes, groups of boxes following their master, lines between masters.
// A chart unit is one pixel at 96 dpi and zoom 100. Changes made from code raise no events;
// the signals report what the user did with the mouse.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPointer>

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

class QTextDocument;
class QUndoStack;
class QPainter;

namespace fc {

class Chart;
class Group;
class Line;
namespace textform {
struct Writer;
struct Sections;
}  // namespace textform

// Text placement of a box.
enum TextPlacement { TextTop = 2000, TextMiddle = 2001, TextBottom = 2002, TextOneLine = 16 };

// An anchor pattern: where lines leave and enter a box, in percent of the box.
struct AnchorPattern {
    QString name;
    QPointF in;
    QPointF out;
    int markStyle = 3;
    QColor color = Qt::black;
};

// What a painting includes (export, print, screen).
struct RenderOptions {
    bool background = true;
    bool backgroundPicture = true;
    bool pictures = true;
    bool gradients = true;
    bool shadows = true;
};

class Box : public QGraphicsObject {
    Q_OBJECT
public:
    explicit Box(Chart* chart);
    ~Box() override;

    QRectF bounds() const { return QRectF(pos(), size_); }
    void MoveTo(double x, double y);
    void SetSize(double w, double h);
    void setBounds(const QRectF& r);

    // The text's height at a width (markup laid out with the box's font); never grows as the
    // width grows.
    double heightForWidth(double width) const;
    // The height fitted to the text at the current width.
    void fitHeightToText();
    // Width and height of the text on one line.
    QSizeF oneLineSize() const;
    // The picture's natural size in pixels; false without a picture.
    bool fitToPicture();

    void toFront();
    void toBack();
    int ZIndex() const { return int(zValue()); }
    void setZIndex(int z) { setZValue(z); }

    Group* masterGroup() const { return memberOf_; }      // the group it belongs to
    Group* subordinateGroup() const { return masters_; }  // the group it masters
    const std::vector<Line*>& incomingLines() const { return in_; }
    const std::vector<Line*>& outgoingLines() const { return out_; }
    Chart* chart() const { return chart_; }

    // The text as a rich-text document: <b>, <i>, <u> kept, everything else escaped, CR LF as breaks.
    static QString markupToHtml(const QString& markup);

    // Stored properties (callers call update() after changing them by hand).
    QString userString;
    qint64 tag = 0;
    int userData = 0;
    QString text;
    QString secondText;
    QString toolTipText;
    QColor textColor = Qt::black;
    int textPlacement = TextMiddle;
    std::optional<QFont> font;
    QString picturePath;
    QImage picture;
    int picturePos = 2;
    QColor fillColor = QColor(0, 255, 0);
    QColor fillColor2 = Qt::white;
    int gradient = 0;
    QColor frameColor = Qt::black;
    bool transparent = false;
    int shadowX = 0;
    int shadowY = 0;
    QString shape = QStringLiteral("Rectangle");
    QString pattern;
    bool locked = false;
    int boxStyle = 0;
    bool expandable = false;
    bool expanded = true;
    // Resize handles shown while selected: bits 1 to 8 top-left, top, top-right, right,
    // bottom-right, bottom, bottom-left, left; 0 shows all eight.
    int mnpHandlesMask = 0;
    // The handle (0-7, in the order of the mask bits) at a point in box coordinates, -1 for none.
    int handleAt(const QPointF& local) const;
    // The box's bounds after dragging handle `handle` of `start` by `delta` (at least 1 x 1).
    static QRectF resized(const QRectF& start, int handle, const QPointF& delta);

    // The expand switch of an expandable box: a small square below its lower right corner, in box
    // coordinates; a click on it folds or unfolds the branch below the box.
    QRectF expandSwitch() const;

    // Shows or hides the expand switch (set `expandable` through this while the box is shown).
    void setExpandable(bool on);

    QRectF boundingRect() const override;
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void paintWith(QPainter* p, const RenderOptions& o) const;
    QPainterPath shapePath() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class Chart;
    friend class Group;
    friend class Line;
    void relayout();
    QString html() const;
    void prepareText(QTextDocument& doc) const;

    Chart* chart_;
    QSizeF size_{140, 70};
    Group* memberOf_ = nullptr;
    Group* masters_ = nullptr;
    std::vector<Line*> in_;
    std::vector<Line*> out_;
    bool zKept_ = false;  // its z value is in the chart's z set
    double keptZ_ = 0;
};

class Group {
public:
    struct Member {
        Box* box;
        int l, t, r, b;  // percent of the master, 0-255
    };
    explicit Group(Box* master) : master_(master) {}
    Box* MainObject() const { return master_; }
    const std::vector<Member>& members() const { return members_; }
    std::vector<Box*> memberBoxes() const;
    // Attaches at a rectangle in percent of the master; values are clamped to 0-255.
    void attach(Box* box, double l, double t, double r, double b);
    // Attaches at the box's present place relative to the master.
    void attachHere(Box* box);
    void detach(Box* box);
    void layout();

private:
    friend class Chart;
    Box* master_;
    std::vector<Member> members_;
};

class Line : public QGraphicsPathItem {
public:
    Line(Chart* chart, Box* from, Box* to);
    ~Line() override;
    Box* origin() const { return from_; }
    Box* destination() const { return to_; }

    int form = 1;  // 0 curved, 1 direct, 2 angled
    int segments = 1;
    int firstOrientation = 0;  // 0 free, 1 vertical, 2 horizontal
    int startSymbol = 0, middleSymbol = 0, endSymbol = 0;
    int startSize = 10, middleSize = 10, endSize = 10;
    QColor symbolFill = Qt::black;
    bool autoRoute = false;
    int inFront = 0;
    int penStyle = 0;  // solid, dash, dot, dash-dot, dash-dot-dot, none
    int penWidth = 1;
    int shadowX = 0, shadowY = 0;
    QColor color = Qt::black;
    bool locked = false;

    void recompute();
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override;
    void paintWith(QPainter* p, const RenderOptions& o) const;
    QRectF boundingRect() const override;
    // The path as drawn: with bridges over (crossings 1) or gaps at (2) the lines before it in the
    // chart's line order, of the chart's crossing radius.
    QPainterPath drawnPath() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    friend class Chart;
    Chart* chart_;
    Box* from_;
    Box* to_;
    // the drawn path as last computed, for the chart's line state and crossing settings then
    mutable QPainterPath drawn_;
    mutable quint64 drawnState_ = ~quint64(0);
    mutable int drawnMode_ = -1, drawnRadius_ = -1;
};

struct ChartOptions {
    int gridSize = 10;
    int gridStyle = 0;
    QColor gridColor = Qt::lightGray;
    bool alignToGrid = false;
    bool showGrid = false;
    int snapStyle = 0;
    int snapDistance = 5;
    bool showToolTips = true;
    int toolTipStyle = 66;
    int undoDepth = 20;
    int arrowCrossings = 0;
    int crossRadius = 5;
    int lineGridSize = 10;
    bool showPageMarks = false;
};

struct LineDefaults {
    int form = 1, segments = 1;
    int startSymbol = 0, middleSymbol = 0, endSymbol = 0;
    int startSize = 10, middleSize = 10, endSize = 10;
    QColor symbolFill = Qt::black;
    bool autoRoute = false;
    int inFront = 0;
    int penStyle = 0, penWidth = 1, shadowX = 0, shadowY = 0;
    QColor color = Qt::black;
};

class Chart : public QGraphicsScene {
    Q_OBJECT
public:
    explicit Chart(QObject* parent = nullptr);
    ~Chart() override;

    Box* createBox(double x, double y, double w, double h);
    Line* createLine(Box* from, Box* to);
    Group* createGroup(Box* master);
    void deleteBox(Box* box);
    void deleteLine(Line* line);
    void deleteGroup(Group* group);
    void clearChart();

    const std::vector<Box*>& boxes() const { return boxes_; }
    const std::vector<Line*>& lines() const { return lines_; }
    const std::vector<Group*>& groups() const { return groups_; }
    Box* FindBox(qint64 tag) const;
    Box* activeBox() const { return active_; }
    std::vector<Box*> selectedBoxes() const;
    std::vector<Line*> selectedLines() const;
    void addToSelection(QGraphicsItem* item);
    void deselect(QGraphicsItem* item);

    QRectF docRect() const { return doc_; }
    void setDocRect(const QRectF& r);
    // The document rectangle fitted to the items with a margin.
    void fitDocument(double margin);
    // Widens the document rectangle to take in every item, with `margin` beyond the ones outside
    // it (never narrower); run after a layout and after the user moved boxes.
    void extendDocument(double margin = 20);
    QRectF itemsRect() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);
    bool drawBoxes = false;  // drawing tool: draw boxes rather than select
    int defaultBoxStyle = 10;
    QString defaultShape = QStringLiteral("Rectangle");
    QColor defaultFill = QColor(0, 255, 0);

    QFont chartFont;
    QColor backColor = Qt::white;
    QColor shadowColor = Qt::gray;
    QString backgroundPath;
    QImage backgroundPicture;
    int picturePos = 4096;
    ChartOptions options;
    LineDefaults lineDefaults;

    // Shapes known by name ("Rectangle" and the built-in outlines; at most 255).
    QStringList shapeNames() const;
    bool registerShape(const QString& name);
    static QPainterPath shapeOutline(const QString& name, const QRectF& r);
    void registerPattern(const AnchorPattern& p);
    const AnchorPattern* pattern(const QString& name) const;

    QUndoStack* undoStack() const { return undo_; }
    // Undo of a change made by code (styles, added boxes): `before` is the chart's text before it;
    // the change since then becomes one step (nothing when the chart is unchanged). The user's moves
    // and resizes are steps of their own. Undoing a step rebuilds the chart from its text, so box
    // pointers held across it are void; `restored` tells when that happened.
    void recordUndo(const QString& before);
    void restoreState(const QString& text);
    void setUndoDepth(int depth);

    // The chart as versioned text and back; temporary boxes (tag -1) are never written.
    QString toText() const;
    bool fromText(const QString& text, QString* error = nullptr);
    bool saveFile(const QString& path, QString* error = nullptr) const;
    bool loadFile(const QString& path, QString* error = nullptr);

    // Tree layout: direction 0 down, 1 up, 2 right, 3 left; without root every tree side by side.
    // balanced: subtrees packed as closely as their outlines allow, gaps spread evenly and the
    // parent centred over its children (a mirrored tree is laid out mirrored). linkStyle: the tree's lines become
    // 0 straight, 2 cascading (angled, three segments leaving along the direction), 3 curved;
    // any other value leaves them as they are.
    void treeLayout(Box* root, int direction, double hSpacing, double vSpacing, bool reversed = false, bool centred = true,
                    bool balanced = false, int linkStyle = -1);

    // Folds (false) or unfolds (true) the branch below an expandable box: the boxes its outgoing
    // lines reach, not members of groups, hide with their lines; unfolding shows them again, down
    // to boxes that stay folded themselves. Raises branchCollapsed or branchExpanded.
    void setBranchExpanded(Box* box, bool expanded);
    // The number of paths from one box to another along the lines, counted up to 2.
    static int pathCount(const Box* from, const Box* to);

    // Paints the document rectangle `source` into `target`.
    void renderChart(QPainter* p, const QRectF& target, const QRectF& source, const RenderOptions& o);
    void copyToClipboard();

signals:
    void boxCreateRequested(fc::Box* box, bool* allow);
    void boxCreated(fc::Box* box);
    void boxClicked(fc::Box* box);
    void boxClickedButton(fc::Box* box, int button);
    void lineClickedButton(fc::Line* line, int button);  // line null: the background
    void boxChanged(fc::Box* box, int number);
    void boxDeleting(fc::Box* box, bool* allow);
    void modified();
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void branchExpanded(fc::Box* box);
    void branchCollapsed(fc::Box* box);
    void restored();  // undo or redo rebuilt the chart from an earlier text

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
    void drawBackground(QPainter* p, const QRectF& rect) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class Box;
    friend class Line;
    void boxMoved(Box* b);

    // The sections of the text form, written and made one at a time (chart_text.cpp).
    void writeTextHeader(textform::Writer& out) const;
    void writeTextBoxes(textform::Writer& out) const;
    void writeTextGroups(textform::Writer& out) const;
    void writeTextLines(textform::Writer& out) const;
    void applyTextSettings(const textform::Sections& s);
    std::vector<Box*> makeTextBoxes(textform::Sections& s);
    void makeTextGroups(const textform::Sections& s, const std::vector<Box*>& made);
    void makeTextLines(const textform::Sections& s, const std::vector<Box*>& made);

    bool userDeleteSelection();

    // The earlier lines (in line order) whose bounds meet `r`, found through a grid of the line
    // bounds that is rebuilt after lines change.
    std::vector<const Line*> linesBefore(const Line* line, const QRectF& r) const;
    void linesChanged() { ++lineState_; }

    // One laid-out text kept for measuring: a box measured at several widths is parsed once.
    QTextDocument& measureDocument(const QString& text, const QFont& font) const;
    mutable std::unique_ptr<QTextDocument> measureDoc_;
    mutable QString measureText_;
    mutable QFont measureFont_;

    std::vector<Box*> boxes_;
    std::multiset<double> boxZ_;  // the boxes' z values, for the front and back z
    void keepZ(Box* b);
    void dropZ(Box* b);
    std::vector<Line*> lines_;
    quint64 lineState_ = 0;
    mutable quint64 gridState_ = ~quint64(0);
    mutable std::unordered_map<qint64, std::vector<int>> lineGrid_;
    mutable std::vector<int> wideLines_;
    mutable std::unordered_map<const Line*, int> lineOrder_;
    std::vector<Group*> groups_;
    QStringList shapes_;
    std::vector<AnchorPattern> patterns_;
    Box* active_ = nullptr;
    QRectF doc_{0, 0, 800, 600};
    bool readOnly_ = false;
    bool loading_ = false;
    bool restoring_ = false;
    QUndoStack* undo_;
    // the mouse gesture in progress
    std::vector<std::pair<Box*, QRectF>> dragStart_;
    QPointF pressAt_;
    Box* drawn_ = nullptr;
    bool resizing_ = false;
    bool groupDrag_ = false;  // a member pressed: its group's master is dragged
    Box* resizeBox_ = nullptr;
    int resizeHandle_ = -1;
    QRectF resizeStart_;
    int rendering_ = 0;
    RenderOptions renderOptions_;
};

int buttonNumber(Qt::MouseButton b);

// Line symbol `kind` (0-16, 0 none) of `size` at `tip`, pointing along `dir` (unit vector towards
// the tip), outlined in `line` and filled with `fill`.
void paintSymbol(QPainter* p, int kind, int size, QPointF tip, QPointF dir, const QColor& line, const QColor& fill);

}  // namespace fc

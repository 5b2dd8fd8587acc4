/*
 * Keeps a chart of boxes, connecting lines and groups in a Qt graphics scene, draws it and lets
 * the user edit it. A changed box rectangle ends in relayout, which places the members of the
 * group it leads and recomputes its lines; line crossings and the line grid are cached against
 * lineState_. A mouse press picks the mode and notes starting rectangles, moves work from these,
 * and the release turns differences into an undo step and signals. Boxes, lines and groups point
 * at each other, so they are created and deleted through Chart, which keeps its lists in step.
 */
#include "chart/chart.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <array>
#include <functional>
#include <limits>

namespace fc {

namespace {

const QStringList& builtInShapes()
{
    // These names start the chart's shape list. shapeOutline compares them in lower case and has
    // no branch for Rectangle, which is its fallback.
    static const QStringList names{QStringLiteral("Rectangle"), QStringLiteral("RoundRect"),     QStringLiteral("Ellipse"),
                                   QStringLiteral("Diamond"),   QStringLiteral("Hexagon"),       QStringLiteral("Octagon"),
                                   QStringLiteral("Triangle"),  QStringLiteral("Parallelogram"), QStringLiteral("Trapezoid"),
                                   QStringLiteral("Document")};
    return names;
}

// Moves of boxes by the user, undone and redone as a whole; the boxes by their place in the chart's
// order, which a restored state keeps.
class MoveCommand : public QUndoCommand {
public:
    using Places = std::vector<std::pair<size_t, QRectF>>;
    // Both lists hold positions in boxes(), not pointers. They stay right only while no box leaves
    // the list, which is why deleteBox and clearChart empty the undo stack unless restoring_ is
    // set.
    MoveCommand(Chart* chart, Places before, Places after) : chart_(chart), before_(std::move(before)), after_(std::move(after))
    {}
    void undo() override { apply(before_); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, but the mouse has already moved the boxes, so the
        // first call does nothing.
        if (first_) {
            first_ = false;
            return;
        }
        apply(after_);
    }

private:
    void apply(const Places& v)
    {
        // setBounds runs relayout, so group members and lines follow the boxes although the
        // command does not list them. A place beyond the end of the list is skipped.
        const std::vector<Box*> boxes = chart_->boxes();
        for (const auto& [i, r] : v)
            if (i < boxes.size())
                boxes[i]->setBounds(r);
    }
    Chart* chart_;
    Places before_, after_;
    bool first_ = true;
};

Qt::PenStyle penOf(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

}  // namespace

// Kinds come in pairs: (kind - 1) / 2 picks the figure, odd kinds use the fill colour and even
// ones white. Kind 5 gives figure 2, a filled circle, and kind 6 the same circle in white. Kinds
// outside 1 to 16 draw nothing. dir is expected to have length 1 and to point towards the tip.
void paintSymbol(QPainter* p, int kind, int size, QPointF tip, QPointF dir, const QColor& line, const QColor& fill)
{
    if (kind <= 0 || kind > 16)
        return;
    const double s = std::clamp(size, 1, 100);
    // n is dir turned by a quarter and back lies s units behind the tip. For dir (1, 0) and size
    // 10, n is (0, 1) and back is 10 units left of the tip, so the figures need no angles.
    const QPointF n(-dir.y(), dir.x());
    const QPointF back = tip - dir * s;
    p->save();
    p->setPen(QPen(line, 1));
    const bool filled = kind % 2 == 1;
    p->setBrush(filled ? QBrush(fill) : QBrush(Qt::white));
    switch ((kind - 1) / 2) {
    case 0: p->drawPolygon(QPolygonF{tip, back + n * s / 2, back - n * s / 2}); break;
    case 1: p->drawPolyline(QPolygonF{back + n * s / 2, tip, back - n * s / 2}); break;
    case 2: p->drawEllipse(tip - dir * s / 2, s / 2, s / 2); break;
    case 3: p->drawPolygon(QPolygonF{tip, tip - dir * s / 2 + n * s / 3, back, tip - dir * s / 2 - n * s / 3}); break;
    case 4: p->drawPolygon(QPolygonF{tip + n * s / 2, tip - n * s / 2, back - n * s / 2, back + n * s / 2}); break;
    case 5: p->drawLine(tip + n * s / 2, tip - n * s / 2); break;
    case 6: p->drawPolygon(QPolygonF{back, tip + n * s / 2, tip - n * s / 2}); break;
    default:
        p->drawPolygon(QPolygonF{tip, back + n * s / 2, back - n * s / 2});
        p->drawPolygon(QPolygonF{back, back - dir * s + n * s / 2, back - dir * s - n * s / 2});
        break;
    }
    p->restore();
}

namespace {

QPointF unit(QPointF v)
{
    // A vector without length has no direction, so it yields (1, 0). Symbols on a line whose ends
    // coincide can then still be drawn without dividing by zero.
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : QPointF(1, 0);
}

}  // namespace

int buttonNumber(Qt::MouseButton b)
{
    // Every button other than right and middle counts as 0, the number that the mouse handlers
    // take for selecting, dragging and drawing.
    if (b == Qt::RightButton)
        return 1;
    if (b == Qt::MiddleButton)
        return 2;
    return 0;
}

// ---- Box ----

namespace {

constexpr double kHandle = 6;  // side of a resize handle in units

// The eight handle centres of a box of size `s`, in the order of the mask bits 1-8.
std::array<QPointF, 8> handleCentres(const QSizeF& s)
{
    const double w = s.width(), h = s.height();
    return {QPointF(0, 0), QPointF(w / 2, 0), QPointF(w, 0), QPointF(w, h / 2),
            QPointF(w, h), QPointF(w / 2, h), QPointF(0, h), QPointF(0, h / 2)};
}

bool handleShown(int mask, int i)
{
    // Mask 0 shows all handles. Otherwise handle i needs bit i + 1: the bottom right handle, 4,
    // needs bit 5, so a mask of 32 shows it alone. Bit 0 belongs to no handle, and a mask of 1
    // shows none.
    return mask == 0 || (mask & (1 << (i + 1))) != 0;
}

}  // namespace

int Box::handleAt(const QPointF& local) const
{
    // The point is in the box's own coordinates. A handle is hit up to 6 / 2 + 1 = 4 units from
    // its centre on both axes, a little more than it shows. Where handles of a small box overlap,
    // the lower number wins.
    const auto c = handleCentres(size_);
    for (int i = 0; i < 8; ++i)
        if (handleShown(mnpHandlesMask, i) && std::abs(local.x() - c[i].x()) <= kHandle / 2 + 1 &&
            std::abs(local.y() - c[i].y()) <= kHandle / 2 + 1)
            return i;
    return -1;
}

QRectF Box::resized(const QRectF& r, int handle, const QPointF& d)
{
    // Handles are numbered clockwise from the top left corner, so 0 to 2 move the top edge and 0,
    // 6 and 7 the left one. r is the rectangle at the start of the drag and d the whole way since
    // then. With edges at 0 and 100, dragging handle 7 by 150 stops the left edge at 99.
    double l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    switch (handle) {
    case 0:
        l += d.x();
        t += d.y();
        break;
    case 1: t += d.y(); break;
    case 2:
        rr += d.x();
        t += d.y();
        break;
    case 3: rr += d.x(); break;
    case 4:
        rr += d.x();
        b += d.y();
        break;
    case 5: b += d.y(); break;
    case 6:
        l += d.x();
        b += d.y();
        break;
    case 7: l += d.x(); break;
    default: break;
    }
    // an edge dragged across the other stops one unit short of it
    if (handle == 0 || handle == 6 || handle == 7)
        l = std::min(l, rr - 1);
    else
        rr = std::max(rr, l + 1);
    if (handle <= 2)
        t = std::min(t, b - 1);
    else
        b = std::max(b, t + 1);
    return QRectF(QPointF(l, t), QPointF(rr, b));
}

Box::Box(Chart* chart) : chart_(chart)
{
    // Without ItemSendsGeometryChanges Qt does not report position changes to itemChange, and
    // neither grid snapping nor the relayout during a drag would happen.
    setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
}

Box::~Box() = default;

void Box::MoveTo(double x, double y)
{
    setPos(x, y);
    relayout();
}

void Box::SetSize(double w, double h)
{
    // boundingRect depends on size_, so the scene must be told before the size changes. Sizes
    // below 1 are raised to 1, which keeps divisions by a master's width or height possible.
    prepareGeometryChange();
    size_ = QSizeF(std::max(1.0, w), std::max(1.0, h));
    relayout();
}

void Box::setBounds(const QRectF& r)
{
    prepareGeometryChange();
    // The size is set before the position, because setPos can run relayout through itemChange. The
    // other order would first place members and lines by the old size.
    size_ = QSizeF(std::max(1.0, r.width()), std::max(1.0, r.height()));
    setPos(r.topLeft());
    relayout();
}

void Box::relayout()
{
    // Members are placed before the box's own lines are computed. A member that moves runs its own
    // relayout, so groups below it and its lines follow too; the chain ends because Group::layout
    // leaves boxes that already fit alone.
    if (masters_)
        masters_->layout();
    for (Line* l : in_)
        l->recompute();
    for (Line* l : out_)
        l->recompute();
    update();
}

QVariant Box::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Only the box that holds the mouse is snapped, so positions set by code stay exact. With a
    // grid of 10, x = 37 becomes 40 and x = 34 becomes 30.
    if (change == ItemPositionChange && chart_ && chart_->options.alignToGrid && chart_->options.gridSize > 0 &&
        chart_->mouseGrabberItem() == this) {
        const double g = chart_->options.gridSize;
        const QPointF p = value.toPointF();
        return QPointF(std::round(p.x() / g) * g, std::round(p.y() / g) * g);
    }
    // While Qt drags a box itself, this is what makes group members and lines follow.
    if (change == ItemPositionHasChanged)
        relayout();
    // keptZ_ still holds the old height here, so dropZ can find the old entry before keepZ stores
    // the new one. Before createBox has registered the box there is nothing to replace.
    if (change == ItemZValueHasChanged && zKept_) {
        chart_->dropZ(this);
        chart_->keepZ(this);
    }
    return QGraphicsObject::itemChange(change, value);
}

QString Box::markupToHtml(const QString& markup)
{
    // Only the six tags for bold, italic and underline pass through, in either case; other markup
    // is escaped and shows as text. <B>a</B> < 3 becomes <b>a</b> &lt; 3.
    QString out;
    out.reserve(markup.size() + 16);
    static const QStringList tags{QStringLiteral("<b>"),  QStringLiteral("</b>"), QStringLiteral("<i>"),
                                  QStringLiteral("</i>"), QStringLiteral("<u>"),  QStringLiteral("</u>")};
    for (qsizetype i = 0; i < markup.size();) {
        bool tag = false;
        for (const QString& t : tags) {
            if (markup.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0) {
                out += t;
                i += t.size();
                tag = true;
                break;
            }
        }
        if (tag)
            continue;
        const QChar c = markup[i];
        // A carriage return with a line feed is one line break; taken singly they would give two.
        if (c == u'\r' && i + 1 < markup.size() && markup[i + 1] == u'\n') {
            out += QStringLiteral("<br>");
            i += 2;
            continue;
        }
        if (c == u'\n' || c == u'\r')
            out += QStringLiteral("<br>");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c == u'&')
            out += QStringLiteral("&amp;");
        else
            out += c;
        ++i;
    }
    return out;
}

QString Box::html() const
{
    return markupToHtml(text);
}

namespace {
void textEinrichten(QTextDocument& doc, const QFont& font)
{
    // Measuring and painting both set up their document here, because a height measured with
    // another margin, font or wrapping would not match what is drawn.
    doc.setDefaultFont(font);
    doc.setDocumentMargin(2);
    QTextOption o = doc.defaultTextOption();
    o.setWrapMode(QTextOption::WordWrap);  // names are never broken inside a word
    doc.setDefaultTextOption(o);
}
}  // namespace

void Box::prepareText(QTextDocument& doc) const
{
    textEinrichten(doc, font ? *font : chart_->chartFont);
}

double Box::heightForWidth(double width) const
{
    // The document is shared and keeps the width of the previous call, so the width is set on each
    // call. Asking for several widths of the same text parses it only once.
    QTextDocument& doc = chart_->measureDocument(text, font ? *font : chart_->chartFont);
    doc.setTextWidth(std::max(1.0, width));
    return std::ceil(doc.size().height());
}

void Box::fitHeightToText()
{
    SetSize(size_.width(), heightForWidth(size_.width()));
}

QSizeF Box::oneLineSize() const
{
    // A fresh document has no text width and therefore does not wrap, which the shared one cannot
    // promise. Line breaks in the text still count, so the width is that of the longest line, plus
    // 4 units to spare.
    QTextDocument doc;
    prepareText(doc);
    doc.setHtml(html());
    return QSizeF(std::ceil(doc.idealWidth()) + 4, std::ceil(doc.size().height()));
}

bool Box::fitToPicture()
{
    // Without a picture the size stays as it is and the caller learns it from the result.
    if (picture.isNull())
        return false;
    SetSize(picture.width(), picture.height());
    return true;
}

// One above the highest other box (one below the lowest for toBack); a box already there stays.
void Box::toFront()
{
    const double z = zValue();
    const auto& zs = chart_->boxZ_;
    // With fewer than two stored heights there is no other box to compare with, and the steps to a
    // neighbouring entry below would leave the set.
    if (!zKept_ || zs.size() < 2)
        return;
    auto top = std::prev(zs.end());
    // If the top entry equals this box's height it may be its own, so the one before it stands for
    // the others. With heights 0, 0, 3 the box at 3 stays, and a box at 0 goes to 4. With 3, 3
    // either box goes to 4.
    const double others = *top != z ? *top : *std::prev(top);
    setZValue(std::max(z, others + 1));
}

void Box::toBack()
{
    const double z = zValue();
    const auto& zs = chart_->boxZ_;
    if (!zKept_ || zs.size() < 2)
        return;
    auto low = zs.begin();
    // The mirror of toFront: with heights 0 and 2 the box at 2 goes to -1, while the box at 0
    // compares with 2 and stays.
    const double others = *low != z ? *low : *std::next(low);
    setZValue(std::min(z, others - 1));
}

QRectF Box::expandSwitch() const
{
    // The switch lies 2 units below the box's lower right corner, outside size_, so boundingRect
    // has to add it or it would be neither painted nor hit.
    const double s = 10;
    return QRectF(size_.width() - s, size_.height() + 2, s, s);
}

QRectF Box::boundingRect() const
{
    // The 4 units cover what sticks out beyond the box: the resize handles by 3 units plus their
    // pen, and the selection frame by 2.
    const double m = 4;
    QRectF r(QPointF(0, 0), size_);
    r |= r.translated(shadowX, shadowY);
    if (expandable)
        r |= expandSwitch();
    return r.adjusted(-m, -m, m, m);
}

void Box::setExpandable(bool on)
{
    if (on == expandable)
        return;
    // The switch enlarges boundingRect, so the scene is told before the flag changes.
    prepareGeometryChange();
    expandable = on;
    update();
}

QPainterPath Box::shapePath() const
{
    return Chart::shapeOutline(shape, QRectF(QPointF(0, 0), size_));
}

void Box::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The box itself follows the render options. The switch, selection frame and handles below
    // belong to the screen and are left out while renderChart runs, when rendering_ is above 0.
    paintWith(p, chart_->renderOptions_);
    if (expandable && chart_->rendering_ == 0) {
        const QRectF s = expandSwitch();
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::white);
        p->drawRect(s);
        const QPointF c = s.center();
        p->drawLine(QPointF(s.left() + 2, c.y()), QPointF(s.right() - 2, c.y()));
        // The second stroke turns the minus into a plus for a collapsed branch.
        if (!expanded)
            p->drawLine(QPointF(c.x(), s.top() + 2), QPointF(c.x(), s.bottom() - 2));
    }
    if (isSelected() && chart_->rendering_ == 0) {
        p->setPen(QPen(Qt::blue, 1, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(QPointF(0, 0), size_).adjusted(-2, -2, 2, 2));
        if (!locked && !chart_->readOnly_) {
            p->setPen(QPen(Qt::blue, 1));
            p->setBrush(Qt::white);
            const auto c = handleCentres(size_);
            for (int i = 0; i < 8; ++i)
                if (handleShown(mnpHandlesMask, i))
                    p->drawRect(QRectF(c[i] - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)));
        }
    }
}

void Box::paintWith(QPainter* p, const RenderOptions& o) const
{
    const QRectF r(QPointF(0, 0), size_);
    const QPainterPath path = shapePath();
    // Style 7 draws neither shadow nor fill, and its frame is 2 units wide instead of 1. Picture
    // and text are still drawn.
    const bool frameOnly = boxStyle == 7;
    if (o.shadows && (shadowX || shadowY) && !transparent && !frameOnly)
        p->fillPath(path.translated(shadowX, shadowY), chart_->shadowColor);
    if (!transparent && !frameOnly) {
        if (gradient != 0 && o.gradients) {
            QLinearGradient g(r.topLeft(), gradient == 1 ? r.bottomLeft() : r.topRight());
            g.setColorAt(0, fillColor);
            g.setColorAt(1, fillColor2);
            p->fillPath(path, g);
        } else {
            p->fillPath(path, fillColor);
        }
    }
    if (o.pictures && !picture.isNull()) {
        QRectF pr = r;
        // Positions 1 and 2 show the whole picture in its proportions, centred: 200 by 100 in a
        // box of 100 by 100 is drawn 100 by 50. Other values stretch it over the box.
        if (picturePos == 1 || picturePos == 2) {
            QSizeF s = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            pr = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
        }
        p->save();
        // The picture is clipped to the outline, since its rectangle would stick out at the
        // corners of an ellipse or diamond. The restore removes the clip before the frame is
        // drawn.
        p->setClipPath(path);
        p->drawImage(pr, picture);
        p->restore();
    }
    p->setPen(QPen(frameColor, frameOnly ? 2 : 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
    if (!text.isEmpty()) {
        QTextDocument doc;
        prepareText(doc);
        doc.setDefaultStyleSheet(QStringLiteral("body{color:%1}").arg(textColor.name()));
        doc.setHtml(QStringLiteral("<body>") + html() + QStringLiteral("</body>"));
        // A text longer or a word wider than the box (long imported names) is drawn smaller, so
        // that all of it shows inside the box.
        double skala = 1;
        // The text is laid out in a width enlarged by the same factor by which it is then shrunk.
        // At a scale of 0.9 a box 100 wide gives lines of about 111 units. The loop ends when
        // height and longest word fit, or after ten steps at about 0.35, where a text still too
        // long is cut off by the clip.
        for (int i = 0; i < 12; ++i) {
            const double breite = r.width() / skala;
            doc.setTextWidth(breite);
            if ((doc.size().height() * skala <= r.height() + 0.5 && doc.idealWidth() <= breite + 0.5) || skala < 0.35)
                break;
            skala *= 0.9;
        }
        // From here the height counts in box units again, because y is applied before the painter
        // is scaled.
        const double h = doc.size().height() * skala;
        double y = (r.height() - h) / 2;
        if (textPlacement == TextTop)
            y = 0;
        else if (textPlacement == TextBottom)
            y = r.height() - h;
        p->save();
        p->translate(0, y);
        p->scale(skala, skala);
        // The clip is the box (drawContents replaces the painter's clip with the rectangle given).
        doc.drawContents(p, QRectF(0, -y / skala, r.width() / skala, r.height() / skala));
        p->restore();
    }
}

// ---- Group ----

std::vector<Box*> Group::memberBoxes() const
{
    std::vector<Box*> v;
    for (const Member& m : members_)
        v.push_back(m.box);
    return v;
}

void Group::attach(Box* box, double l, double t, double r, double b)
{
    if (!box || box == master_)
        return;
    // A box belongs to at most one group, so it leaves its former one first. A box already in this
    // group gets its entry replaced below and does not appear twice.
    if (box->memberOf_ && box->memberOf_ != this)
        box->memberOf_->detach(box);
    // The edges are whole percentages of the master's rectangle from 0 to 255. A value over 100
    // lies beyond the master's right or lower edge, and a negative one is moved to the edge at 0.
    auto clamp = [](double v) { return int(std::clamp(std::round(v), 0.0, 255.0)); };
    const Member m{box, clamp(l), clamp(t), clamp(r), clamp(b)};
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& x) { return x.box == box; });
    if (it != members_.end())
        *it = m;
    else
        members_.push_back(m);
    box->memberOf_ = this;
    // The box takes its place at once, so attaching can move and resize it.
    layout();
}

void Group::attachHere(Box* box)
{
    // Turns the box's present place into percentages. With a master from x = 100 to 300, a box
    // from 150 to 200 gets left 25 and right 50. Rounding to whole percentages can shift it
    // slightly when attach lays the group out.
    const QRectF m = master_->bounds();
    const QRectF r = box->bounds();
    attach(box, (r.left() - m.left()) * 100 / m.width(), (r.top() - m.top()) * 100 / m.height(),
           (r.right() - m.left()) * 100 / m.width(), (r.bottom() - m.top()) * 100 / m.height());
}

void Group::detach(Box* box)
{
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& x) { return x.box == box; });
    if (it == members_.end())
        return;
    // The box keeps its place and size; it only stops following the master.
    members_.erase(it);
    box->memberOf_ = nullptr;
}

void Group::layout()
{
    const QRectF m = master_->bounds();
    for (const Member& x : members_) {
        // r and b are percentages of the far edges, so width and height come from the differences:
        // left 25 and right 50 give a quarter of the master's width.
        const QRectF r(m.left() + m.width() * x.l / 100.0, m.top() + m.height() * x.t / 100.0, m.width() * (x.r - x.l) / 100.0,
                       m.height() * (x.b - x.t) / 100.0);
        // Skipping boxes that already fit saves recomputing their lines and ends the chain of
        // calls between setBounds, relayout and layout.
        if (x.box->bounds() != r)
            x.box->setBounds(r);
    }
}

// ---- Line ----

namespace {

// Whether the axis-parallel segment a-b passes through the rectangle.
bool cuts(const QPointF& a, const QPointF& b, const QRectF& r)
{
    // A horizontal or vertical segment has a rectangle without height or width, which intersects
    // never reports. Half a unit on each side gives it an area.
    const QRectF s = QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    return s.intersects(r);
}

// An orthogonal route from p1 to p2 around the obstacles: the shortest of the one-bend and
// two-bend routes through channels beside the obstacles near the way that touches none of them,
// else the one that touches fewest; `horizontal` starts the preferred route across.
QPolygonF orthogonalRoute(const QPointF& p1, const QPointF& p2, const std::vector<QRectF>& obstacles, bool horizontal)
{
    // Obstacles more than 200 units outside the rectangle between the two ends are ignored, which
    // keeps the number of routes small. Those that remain grow by 1 unit so that a route does not
    // run along their edge.
    const QRectF area = QRectF(p1, p2).normalized().adjusted(-200, -200, 200, 200);
    std::vector<QRectF> near;
    for (const QRectF& r : obstacles)
        if (r.intersects(area))
            near.push_back(r.adjusted(-1, -1, 1, 1));
    // xs and ys hold the places for the middle piece of a two-bend route: halfway between the ends
    // and 10 units beside each near obstacle.
    std::vector<double> xs{(p1.x() + p2.x()) / 2}, ys{(p1.y() + p2.y()) / 2};
    for (const QRectF& r : near) {
        xs.push_back(r.left() - 10);
        xs.push_back(r.right() + 10);
        ys.push_back(r.top() - 10);
        ys.push_back(r.bottom() + 10);
    }
    std::vector<QPolygonF> candidates;
    // The preferred one-bend route comes first, and the comparison below needs a strictly better
    // score, so it wins a tie.
    candidates.push_back(horizontal ? QPolygonF{p1, QPointF(p2.x(), p1.y()), p2} : QPolygonF{p1, QPointF(p1.x(), p2.y()), p2});
    candidates.push_back(horizontal ? QPolygonF{p1, QPointF(p1.x(), p2.y()), p2} : QPolygonF{p1, QPointF(p2.x(), p1.y()), p2});
    for (double x : xs)
        candidates.push_back(QPolygonF{p1, QPointF(x, p1.y()), QPointF(x, p2.y()), p2});
    for (double y : ys)
        candidates.push_back(QPolygonF{p1, QPointF(p1.x(), y), QPointF(p2.x(), y), p2});
    const QPolygonF* best = nullptr;
    double bestScore = 0;
    for (const QPolygonF& c : candidates) {
        double length = 0;
        int hits = 0;
        for (int i = 1; i < c.size(); ++i) {
            length += std::abs(c[i].x() - c[i - 1].x()) + std::abs(c[i].y() - c[i - 1].y());
            for (const QRectF& r : near)
                hits += cuts(c[i - 1], c[i], r) ? 1 : 0;
        }
        // One obstacle hit outweighs any ordinary length, and each bend costs 20 units. A route of
        // length 300 scores 320 with one bend and 340 with two, so extra bends must save length or
        // avoid a box.
        const double score = hits * 1e7 + length + 20.0 * (c.size() - 2);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    // At least four routes are always present, the two with one bend and those through the halfway
    // channels, so best is set. It points into the local list and is returned as a copy.
    return *best;
}

// Where the segments a-b and c-d cross (not at their ends); false when they do not.
bool crossing(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF* at, double* t)
{
    // Solves a + r * u = c + s * v. A denominator near 0 means that the segments are parallel, and
    // these count as not crossing even if they overlap.
    const QPointF r = b - a, s = d - c;
    const double den = r.x() * s.y() - r.y() * s.x();
    if (std::abs(den) < 1e-9)
        return false;
    const QPointF q = c - a;
    const double u = (q.x() * s.y() - q.y() * s.x()) / den;
    const double v = (q.x() * r.y() - q.y() * r.x()) / den;
    // Meetings at the segments' ends are left out, so lines that share an anchor point or touch at
    // a bend get no crossing mark there.
    if (u <= 0.001 || u >= 0.999 || v <= 0.001 || v >= 0.999)
        return false;
    *t = u;
    *at = a + r * u;
    return true;
}

}  // namespace

Line::Line(Chart* chart, Box* from, Box* to) : chart_(chart), from_(from), to_(to)
{
    setFlags(ItemIsSelectable);
    // The defaults are copied, so changing lineDefaults later affects new lines only. The line is
    // not yet known to its boxes; createLine enters it there.
    const LineDefaults& d = chart->lineDefaults;
    form = d.form;
    segments = d.segments;
    startSymbol = d.startSymbol;
    middleSymbol = d.middleSymbol;
    endSymbol = d.endSymbol;
    startSize = d.startSize;
    middleSize = d.middleSize;
    endSize = d.endSize;
    symbolFill = d.symbolFill;
    autoRoute = d.autoRoute;
    inFront = d.inFront;
    penStyle = d.penStyle;
    penWidth = d.penWidth;
    shadowX = d.shadowX;
    shadowY = d.shadowY;
    color = d.color;
    setZValue(-1e6);
}

Line::~Line() = default;

QRectF Line::boundingRect() const
{
    const double m = 30 + std::abs(shadowX) + std::abs(shadowY) + penWidth;
    return path().boundingRect().adjusted(-m, -m, m, m);
}

void Line::recompute()
{
    if (!from_ || !to_)
        return;
    const QRectF a = from_->bounds();
    const QRectF b = to_->bounds();
    const AnchorPattern* pa = chart_->pattern(from_->pattern);
    const AnchorPattern* pb = chart_->pattern(to_->pattern);
    const QPointF d = b.center() - a.center();
    // An orientation of 2 forces a start across and 0 decides by the larger distance between the
    // centres; other values start up or down. Centres 120 apart across and 40 down give a line
    // from one box's right side to the other's left side.
    const bool horizontal = firstOrientation == 2 || (firstOrientation == 0 && std::abs(d.x()) > std::abs(d.y()));
    auto side = [&](const QRectF& r, bool out) {
        // The sign turns the direction round for the target box, so both ends lie on the sides
        // that face each other.
        const double s = out ? 1 : -1;
        if (horizontal)
            return QPointF(d.x() * s >= 0 ? r.right() : r.left(), r.center().y());
        return QPointF(r.center().x(), d.y() * s >= 0 ? r.bottom() : r.top());
    };
    // An anchor pattern wins over the facing side. Its points are percentages of the box: out at
    // (50, 100) is the middle of the lower edge.
    const QPointF p1 =
        pa ? QPointF(a.left() + a.width() * pa->out.x() / 100, a.top() + a.height() * pa->out.y() / 100) : side(a, true);
    const QPointF p2 =
        pb ? QPointF(b.left() + b.width() * pb->in.x() / 100, b.top() + b.height() * pb->in.y() / 100) : side(b, false);
    QPainterPath path(p1);
    // Form 0 is a curve and keeps its shape even with autoRoute. The line's own boxes are no
    // obstacles, since its ends lie on them, and neither are group members or hidden boxes.
    if (autoRoute && form != 0) {
        std::vector<QRectF> obstacles;
        for (const Box* b : chart_->boxes_)
            if (b != from_ && b != to_ && !b->memberOf_ && b->isVisible())
                obstacles.push_back(b->bounds());
        const QPolygonF route = orthogonalRoute(p1, p2, obstacles, horizontal);
        for (int i = 1; i < route.size(); ++i)
            path.lineTo(route[i]);
    } else if (form == 2) {
        // The bend lies halfway: from (0, 0) to (100, 40) the line runs to x = 50, down to y = 40
        // and on to the end.
        if (horizontal) {
            const double mx = (p1.x() + p2.x()) / 2;
            path.lineTo(mx, p1.y());
            path.lineTo(mx, p2.y());
        } else {
            const double my = (p1.y() + p2.y()) / 2;
            path.lineTo(p1.x(), my);
            path.lineTo(p2.x(), my);
        }
        path.lineTo(p2);
    } else if (form == 0) {
        // Both control points lie halfway along the main direction, so the curve leaves and enters
        // the boxes straight and bends in between.
        const QPointF c1 = horizontal ? QPointF((p1.x() + p2.x()) / 2, p1.y()) : QPointF(p1.x(), (p1.y() + p2.y()) / 2);
        const QPointF c2 = horizontal ? QPointF((p1.x() + p2.x()) / 2, p2.y()) : QPointF(p2.x(), (p1.y() + p2.y()) / 2);
        path.cubicTo(c1, c2, p2);
    } else {
        path.lineTo(p2);
    }
    prepareGeometryChange();
    setPath(path);
    setZValue(inFront ? 1e6 : -1e6);
    chart_->linesChanged();
}

QVariant Line::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hidden lines cause no crossing marks, so the marks on other lines have to be worked out
    // again when one is shown or hidden.
    if (change == ItemVisibleHasChanged && chart_)
        chart_->linesChanged();
    return QGraphicsPathItem::itemChange(change, value);
}

void Line::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintWith(p, chart_->renderOptions_);
    if (isSelected() && chart_->rendering_ == 0) {
        p->setPen(QPen(Qt::blue, 1, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path());
    }
}

QPainterPath Line::drawnPath() const
{
    const int mode = chart_->options.arrowCrossings;
    const double radius = std::clamp(chart_->options.crossRadius, 1, 30);
    // Mode 1 draws a bridge over a crossed line and mode 2 leaves a gap. In other modes the plain
    // path is used and nothing is cached.
    if (mode != 1 && mode != 2)
        return path();
    if (drawnState_ == chart_->lineState_ && drawnMode_ == mode && drawnRadius_ == int(radius))
        return drawn_;
    // The cache key is stored before the work, so the early returns below also leave a valid
    // result for the next paint.
    drawnState_ = chart_->lineState_;
    drawnMode_ = mode;
    drawnRadius_ = int(radius);
    drawn_ = path();
    const QList<QPolygonF> mine = path().toSubpathPolygons();
    if (mine.isEmpty())
        return drawn_;
    const QRectF own = path().boundingRect().adjusted(-1, -1, 1, 1);  // straight lines have no height
    // Only lines earlier in the chart's order are considered. Of two crossing lines just the later
    // one gets a mark, otherwise both would bulge at the same point.
    std::vector<QPolygonF> before;
    for (const Line* l : chart_->linesBefore(this, own))
        if (l->isVisible() && l->path().boundingRect().adjusted(-1, -1, 1, 1).intersects(own))
            for (const QPolygonF& poly : l->path().toSubpathPolygons())
                before.push_back(poly);
    if (before.empty())
        return drawn_;
    QPainterPath out;
    for (const QPolygonF& poly : mine) {
        if (poly.isEmpty())
            continue;
        out.moveTo(poly.first());
        for (int i = 1; i < poly.size(); ++i) {
            const QPointF a = poly[i - 1], b = poly[i];
            std::vector<std::pair<double, QPointF>> at;
            // The crossings are gathered per straight piece and sorted by their distance from its
            // start, because the path is drawn from mark to mark.
            for (const QPolygonF& other : before)
                for (int j = 1; j < other.size(); ++j) {
                    QPointF x;
                    double t;
                    if (crossing(a, b, other[j - 1], other[j], &x, &t))
                        at.emplace_back(t, x);
                }
            std::sort(at.begin(), at.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            const QPointF dir = unit(b - a);
            QPointF n(dir.y(), -dir.x());
            if (n.y() > 0 || (n.y() == 0 && n.x() > 0))
                n = -n;  // bridges bulge upwards or to the left
            double done = 0;
            for (const auto& [t, x] : at) {
                const double d = t * len;
                // A mark needs its radius free on both sides. With radius 5 and crossings at 20
                // and 27, the first takes 15 to 25; the second would begin at 22 and is passed
                // over.
                if (d - radius < done || d + radius > len)
                    continue;  // too close to a bend or another crossing
                out.lineTo(x - dir * radius);
                // Control points 1.33 radii out make the curve rise by about 0.75 * 1.33 = 1
                // radius, close to a half circle.
                if (mode == 1)
                    out.cubicTo(x - dir * radius + n * radius * 1.33, x + dir * radius + n * radius * 1.33, x + dir * radius);
                else
                    out.moveTo(x + dir * radius);
                done = d + radius;
            }
            out.lineTo(b);
        }
    }
    drawn_ = out;
    return drawn_;
}

namespace {
constexpr double kGridCell = 256;
qint64 cellKey(qint64 x, qint64 y)
{
    // Both cell numbers share one 64-bit key. The mask keeps a negative y in the lower half;
    // without it the sign bits would spoil x.
    return (x << 32) ^ (y & 0xffffffff);
}
}  // namespace

std::vector<const Line*> Chart::linesBefore(const Line* line, const QRectF& r) const
{
    // The grid holds positions in lines_ and is rebuilt when the line state has changed, so many
    // lines painted in a row share one build. Each line is entered in all the cells its rectangle
    // touches.
    if (gridState_ != lineState_) {
        lineGrid_.clear();
        wideLines_.clear();
        lineOrder_.clear();
        for (int i = 0; i < int(lines_.size()); ++i) {
            const Line* l = lines_[size_t(i)];
            lineOrder_[l] = i;
            const QRectF b = l->path().boundingRect().adjusted(-1, -1, 1, 1);
            const qint64 x0 = qint64(std::floor(b.left() / kGridCell)), x1 = qint64(std::floor(b.right() / kGridCell));
            const qint64 y0 = qint64(std::floor(b.top() / kGridCell)), y1 = qint64(std::floor(b.bottom() / kGridCell));
            // A line over 20 by 2 cells makes 40 entries, while one over 40 by 2 would make 80 and
            // goes to the wide list.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > 64) {  // a long line: looked at by every query
                wideLines_.push_back(i);
                continue;
            }
            for (qint64 x = x0; x <= x1; ++x)
                for (qint64 y = y0; y <= y1; ++y)
                    lineGrid_[cellKey(x, y)].push_back(i);
        }
        gridState_ = lineState_;
    }
    const auto me = lineOrder_.find(line);
    // A line not in the chart has no place in the order, so all lines count as earlier.
    const int limit = me == lineOrder_.end() ? int(lines_.size()) : me->second;
    std::vector<int> found;
    for (int i : wideLines_)
        if (i < limit)
            found.push_back(i);
    const qint64 x0 = qint64(std::floor(r.left() / kGridCell)), x1 = qint64(std::floor(r.right() / kGridCell));
    const qint64 y0 = qint64(std::floor(r.top() / kGridCell)), y1 = qint64(std::floor(r.bottom() / kGridCell));
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) {  // a query over much of the chart: every earlier line
        found.clear();
        for (int i = 0; i < limit; ++i)
            found.push_back(i);
    } else {
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                if (const auto c = lineGrid_.find(cellKey(x, y)); c != lineGrid_.end())
                    for (int i : c->second)
                        if (i < limit)
                            found.push_back(i);
    }
    // A line that spans several cells is found several times. Sorting and removing duplicates
    // leaves each once, in the chart's order. The result is coarse, and drawnPath still checks
    // rectangles.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<const Line*> v;
    v.reserve(found.size());
    for (int i : found)
        v.push_back(lines_[size_t(i)]);
    return v;
}

void Line::paintWith(QPainter* p, const RenderOptions& o) const
{
    const QPainterPath pa = drawnPath();
    if (pa.elementCount() < 2)
        return;
    p->setBrush(Qt::NoBrush);
    if (o.shadows && (shadowX || shadowY)) {
        p->setPen(QPen(chart_->shadowColor, std::clamp(penWidth, 1, 20), penOf(penStyle)));
        p->drawPath(pa.translated(shadowX, shadowY));
    }
    p->setPen(QPen(color, std::clamp(penWidth, 1, 20), penOf(penStyle)));
    p->drawPath(pa);
    // Symbols are placed along the plain path, because bridges and gaps would shift the
    // percentages. The end symbol points from 98 % to the end and the start symbol from 2 % back
    // to the start, so both point outwards.
    const QPainterPath& sp = path();
    const QPointF start = sp.pointAtPercent(0), end = sp.pointAtPercent(1);
    paintSymbol(p, endSymbol, endSize, end, unit(end - sp.pointAtPercent(0.98)), color, symbolFill);
    paintSymbol(p, startSymbol, startSize, start, unit(start - sp.pointAtPercent(0.02)), color, symbolFill);
    paintSymbol(p, middleSymbol, middleSize, sp.pointAtPercent(0.5), unit(sp.pointAtPercent(0.52) - sp.pointAtPercent(0.48)),
                color, symbolFill);
}

// ---- Chart ----

QTextDocument& Chart::measureDocument(const QString& text, const QFont& font) const
{
    // One document is kept for the last text and font. The reference stays valid until a call with
    // another text or font, so callers use it at once.
    if (!measureDoc_ || text != measureText_ || font != measureFont_) {
        measureDoc_ = std::make_unique<QTextDocument>();
        textEinrichten(*measureDoc_, font);
        measureDoc_->setHtml(Box::markupToHtml(text));
        measureText_ = text;
        measureFont_ = font;
    }
    return *measureDoc_;
}

Chart::Chart(QObject* parent) : QGraphicsScene(parent), undo_(new QUndoStack(this))
{
    shapes_ = builtInShapes();
    chartFont = QFont(QStringLiteral("Liberation Sans"), 9);
    undo_->setUndoLimit(options.undoDepth);
    // Without an index Qt does not have to update a search tree for every moved box or line, at
    // the price of looking through all items when searching.
    setItemIndexMethod(NoIndex);
}

Chart::~Chart()
{
    // Done here because the scene's own destructor runs after the chart's lists are gone, while
    // deleting lines and groups still needs them.
    clearChart();
}

Box* Chart::createBox(double x, double y, double w, double h)
{
    Box* b = new Box(this);
    b->size_ = QSizeF(std::max(1.0, w), std::max(1.0, h));
    b->setPos(x, y);
    // The new box takes the height of the last one; at equal height Qt draws the later item in
    // front. The height is set before keepZ, so itemChange does not yet touch the stored heights.
    b->setZValue(boxes_.empty() ? 0 : boxes_.back()->zValue());
    b->setFlag(QGraphicsItem::ItemIsMovable, !readOnly_);
    addItem(b);
    boxes_.push_back(b);
    keepZ(b);
    return b;
}

void Chart::keepZ(Box* b)
{
    // The stored value is remembered in the box, since dropZ must remove what was entered, which
    // by then can differ from the present height.
    b->keptZ_ = b->zValue();
    b->zKept_ = true;
    boxZ_.insert(b->keptZ_);
}

void Chart::dropZ(Box* b)
{
    if (!b->zKept_)
        return;
    // Erasing by position removes one entry. Erasing by value would also remove those of other
    // boxes at the same height.
    boxZ_.erase(boxZ_.find(b->keptZ_));
    b->zKept_ = false;
}

Line* Chart::createLine(Box* from, Box* to)
{
    if (!from || !to)
        return nullptr;
    Line* l = new Line(this, from, to);
    from->out_.push_back(l);
    to->in_.push_back(l);
    addItem(l);
    // The line is in the list before recompute, which reports the change, so the grid is next
    // built with it.
    lines_.push_back(l);
    l->recompute();
    return l;
}

Group* Chart::createGroup(Box* master)
{
    if (!master)
        return nullptr;
    // A box leads at most one group, so asking again returns the group it already has.
    if (master->masters_)
        return master->masters_;
    Group* g = new Group(master);
    master->masters_ = g;
    groups_.push_back(g);
    return g;
}

void Chart::deleteLine(Line* l)
{
    // The pointer is only compared until it is found, so a line already deleted or from elsewhere
    // is ignored.
    auto it = std::find(lines_.begin(), lines_.end(), l);
    if (it == lines_.end())
        return;
    lines_.erase(it);
    linesChanged();
    std::erase(l->from_->out_, l);
    std::erase(l->to_->in_, l);
    removeItem(l);
    delete l;
}

void Chart::deleteGroup(Group* g)
{
    auto it = std::find(groups_.begin(), groups_.end(), g);
    if (it == groups_.end())
        return;
    groups_.erase(it);
    // The boxes stay where they are; just the links in both directions are cut before the group
    // goes.
    for (const auto& m : g->members_)
        m.box->memberOf_ = nullptr;
    g->master_->masters_ = nullptr;
    delete g;
}

void Chart::deleteBox(Box* b)
{
    auto it = std::find(boxes_.begin(), boxes_.end(), b);
    if (it == boxes_.end())
        return;
    // Undo steps name boxes by their place in the list, and removing one would make them move the
    // wrong boxes.
    if (!restoring_)
        undo_->clear();
    // deleteLine takes the line out of this list, which ends the loop. A line from the box to
    // itself leaves both lists at once.
    while (!b->in_.empty())
        deleteLine(b->in_.back());
    while (!b->out_.empty())
        deleteLine(b->out_.back());
    if (b->masters_)
        deleteGroup(b->masters_);
    if (b->memberOf_)
        b->memberOf_->detach(b);
    // A running drag or resize may still refer to the box, so these references go before it is
    // deleted.
    if (active_ == b)
        active_ = nullptr;
    if (resizeBox_ == b) {
        resizeBox_ = nullptr;
        resizing_ = false;
    }
    std::erase_if(dragStart_, [b](const auto& x) { return x.first == b; });
    boxes_.erase(std::find(boxes_.begin(), boxes_.end(), b));
    dropZ(b);
    removeItem(b);
    delete b;
}

void Chart::clearChart()
{
    if (!restoring_)
        undo_->clear();
    dragStart_.clear();
    drawn_ = nullptr;
    active_ = nullptr;
    resizeBox_ = nullptr;
    resizing_ = false;
    // Groups and lines go first, because deleting them still reaches into their boxes.
    while (!groups_.empty())
        deleteGroup(groups_.back());
    while (!lines_.empty())
        deleteLine(lines_.back());
    for (Box* b : boxes_) {
        // The stored heights are cleared together at the end, so the box gives up its claim here
        // instead of removing its entry singly.
        b->zKept_ = false;
        removeItem(b);
        delete b;
    }
    boxes_.clear();
    boxZ_.clear();
}

Box* Chart::FindBox(qint64 tag) const
{
    // If several boxes carry the tag, the first in the chart's order is returned.
    for (Box* b : boxes_)
        if (b->tag == tag)
            return b;
    return nullptr;
}

std::vector<Box*> Chart::selectedBoxes() const
{
    std::vector<Box*> v;
    for (Box* b : boxes_)
        if (b->isSelected())
            v.push_back(b);
    return v;
}

std::vector<Line*> Chart::selectedLines() const
{
    std::vector<Line*> v;
    for (Line* l : lines_)
        if (l->isSelected())
            v.push_back(l);
    return v;
}

void Chart::addToSelection(QGraphicsItem* item)
{
    if (item)
        item->setSelected(true);
}
void Chart::deselect(QGraphicsItem* item)
{
    if (item)
        item->setSelected(false);
}

void Chart::setDocRect(const QRectF& r)
{
    doc_ = r.normalized();
    setSceneRect(doc_);
}

QRectF Chart::itemsRect() const
{
    // Counts the boxes and line paths without shadows, symbols or switches. An empty chart gives a
    // null rectangle, which the callers test for.
    QRectF r;
    for (Box* b : boxes_)
        r |= b->bounds();
    for (Line* l : lines_)
        r |= l->path().boundingRect();
    return r;
}

void Chart::fitDocument(double margin)
{
    const QRectF r = itemsRect();
    // An empty chart gets a square of twice the margin, so the document always has an area when
    // the margin is above 0.
    setDocRect(r.isNull() ? QRectF(0, 0, 2 * margin, 2 * margin) : r.adjusted(-margin, -margin, margin, margin));
}

void Chart::extendDocument(double margin)
{
    const QRectF r = itemsRect();
    // The document only grows. If it ends at x = 500 and a box reaches 520, a margin of 20 moves
    // the edge to 540.
    if (r.isNull() || doc_.contains(r))
        return;
    setDocRect(doc_.united(r.adjusted(-margin, -margin, margin, margin)));
}

void Chart::setReadOnly(bool on)
{
    readOnly_ = on;
    // Locked boxes stay fixed when editing is allowed again.
    for (Box* b : boxes_)
        b->setFlag(QGraphicsItem::ItemIsMovable, !on && !b->locked);
}

QStringList Chart::shapeNames() const
{
    return shapes_;
}

bool Chart::registerShape(const QString& name)
{
    // An empty or known name, in any case, counts as success without a new entry. False means that
    // the limit of 255 names is reached.
    if (name.isEmpty() || shapes_.contains(name, Qt::CaseInsensitive))
        return true;
    if (shapes_.size() >= 255)
        return false;
    shapes_ << name;
    return true;
}

QPainterPath Chart::shapeOutline(const QString& name, const QRectF& r)
{
    // An unknown name gives a rectangle, so a registered shape without a branch here can still be
    // drawn. The polygons repeat their first point because addPolygon does not close them.
    QPainterPath p;
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    const QString n = name.toLower();
    if (n == u"roundrect")
        p.addRoundedRect(r, std::min(w, h) / 5, std::min(w, h) / 5);
    else if (n == u"ellipse")
        p.addEllipse(r);
    else if (n == u"diamond")
        p.addPolygon(QPolygonF{{l + w / 2, t}, {l + w, t + h / 2}, {l + w / 2, t + h}, {l, t + h / 2}, {l + w / 2, t}});
    else if (n == u"hexagon")
        p.addPolygon(QPolygonF{{l + w / 4, t},
                               {l + 3 * w / 4, t},
                               {l + w, t + h / 2},
                               {l + 3 * w / 4, t + h},
                               {l + w / 4, t + h},
                               {l, t + h / 2},
                               {l + w / 4, t}});
    else if (n == u"octagon") {
        // Corners of 0.29 make the eight sides nearly equal in a square box: 1 - 2 * 0.29 = 0.42
        // along the edges and about 0.41 across the corners.
        const double a = w * 0.29, b = h * 0.29;
        p.addPolygon(QPolygonF{{l + a, t},
                               {l + w - a, t},
                               {l + w, t + b},
                               {l + w, t + h - b},
                               {l + w - a, t + h},
                               {l + a, t + h},
                               {l, t + h - b},
                               {l, t + b},
                               {l + a, t}});
    } else if (n == u"triangle")
        p.addPolygon(QPolygonF{{l + w / 2, t}, {l + w, t + h}, {l, t + h}, {l + w / 2, t}});
    else if (n == u"parallelogram")
        p.addPolygon(QPolygonF{{l + w / 5, t}, {l + w, t}, {l + 4 * w / 5, t + h}, {l, t + h}, {l + w / 5, t}});
    else if (n == u"trapezoid")
        p.addPolygon(QPolygonF{{l + w / 5, t}, {l + 4 * w / 5, t}, {l + w, t + h}, {l, t + h}, {l + w / 5, t}});
    else if (n == u"document") {
        p.moveTo(l, t);
        p.lineTo(l + w, t);
        p.lineTo(l + w, t + h * 0.85);
        p.cubicTo(l + w * 0.75, t + h * 0.7, l + w * 0.25, t + h * 1.0, l, t + h * 0.85);
        p.closeSubpath();
    } else
        p.addRect(r);
    return p;
}

void Chart::registerPattern(const AnchorPattern& p)
{
    // A pattern with a known name is replaced in place. Existing lines take up the change when
    // they are next recomputed.
    for (AnchorPattern& x : patterns_)
        if (x.name.compare(p.name, Qt::CaseInsensitive) == 0) {
            x = p;
            return;
        }
    patterns_.push_back(p);
}

const AnchorPattern* Chart::pattern(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // The result points into the chart's list, so use it at once and do not keep it beyond the
    // next registration.
    for (const AnchorPattern& x : patterns_)
        if (x.name.compare(name, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

void Chart::setUndoDepth(int depth)
{
    options.undoDepth = std::clamp(depth, 0, 500);
    // QUndoStack accepts a new limit only while it is empty, so the steps so far are given up.
    undo_->clear();
    undo_->setUndoLimit(options.undoDepth);
}

void Chart::boxMoved(Box*) {}

// ---- mouse ----

void Chart::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    const int button = buttonNumber(e->button());
    // Shift counts 1 and Ctrl 2, so both together give 3. The release builds the same number.
    const int shift = int(e->modifiers() & Qt::ShiftModifier ? 1 : 0) | int(e->modifiers() & Qt::ControlModifier ? 2 : 0);
    pressAt_ = e->scenePos();
    emit mouseDown(button, shift, pressAt_.x(), pressAt_.y());
    QGraphicsItem* item = itemAt(e->scenePos(), QTransform());
    Box* box = dynamic_cast<Box*>(item);
    dragStart_.clear();
    resizing_ = false;
    groupDrag_ = false;
    // The switch is tested before the read-only check, so branches can be opened and closed in a
    // read-only chart too.
    if (box && button == 0 && box->expandable && box->expandSwitch().contains(box->mapFromScene(pressAt_))) {
        setBranchExpanded(box, !box->expanded);
        pressAt_ = QPointF(-1e9, -1e9);  // the release clicks nothing
        e->accept();
        return;
    }
    // Qt's own handling is not called, so nothing gets selected or dragged. The release still
    // reports the click.
    if (readOnly_) {
        e->accept();
        return;
    }
    // drawing starts on the background or on a locked box (a gallery's page)
    if ((!item || (box && box->locked)) && drawBoxes && button == 0) {
        // The box starts at 1 by 1; mouseMoveEvent stretches it, and the release settles its size
        // and asks whether it may stay.
        drawn_ = createBox(pressAt_.x(), pressAt_.y(), 1, 1);
        drawn_->boxStyle = defaultBoxStyle;
        drawn_->shape = defaultShape;
        drawn_->fillColor = defaultFill;
        e->accept();
        return;
    }
    // a handle of a selected box wins over the boxes in front of it
    if (button == 0)
        for (Box* s : selectedBoxes())
            if (!s->locked && s->handleAt(s->mapFromScene(pressAt_)) >= 0) {
                resizeBox_ = s;
                resizeHandle_ = s->handleAt(s->mapFromScene(pressAt_));
                resizeStart_ = s->bounds();
                resizing_ = true;
                for (Box* b : selectedBoxes())
                    dragStart_.emplace_back(b, b->bounds());
                e->accept();
                return;
            }
    // a member of a group is dragged with its group: the master and the other selected boxes move
    if (box && button == 0 && box->memberOf_ && !box->memberOf_->MainObject()->locked) {
        Box* m = box->memberOf_->MainObject();
        // Without Ctrl an unselected master replaces the selection. If it is already selected, the
        // other selected boxes stay and move along.
        if (!(e->modifiers() & Qt::ControlModifier) && !m->isSelected())
            clearSelection();
        m->setSelected(true);
        // Members are left out because their masters place them; moving them here as well would
        // work against the layout.
        for (Box* b : selectedBoxes())
            if (!b->memberOf_)
                dragStart_.emplace_back(b, b->bounds());
        groupDrag_ = true;
        e->accept();
        return;
    }
    if (box && button == 0 && !box->locked) {
        // Qt updates the selection first, so the rectangles noted afterwards are those of the
        // boxes that will move. A Ctrl click can deselect the box itself, which is then added
        // separately.
        QGraphicsScene::mousePressEvent(e);
        for (Box* b : selectedBoxes())
            dragStart_.emplace_back(b, b->bounds());
        if (std::none_of(dragStart_.begin(), dragStart_.end(), [&](auto& x) { return x.first == box; }))
            dragStart_.emplace_back(box, box->bounds());
        return;
    }
    QGraphicsScene::mousePressEvent(e);
}

void Chart::mouseMoveEvent(QGraphicsSceneMouseEvent* e)
{
    if (drawn_) {
        drawn_->setBounds(QRectF(pressAt_, e->scenePos()).normalized());
        return;
    }
    if (resizing_ && resizeBox_) {
        // Each move is computed from the rectangle at the press, so stopping at the one-unit limit
        // loses nothing when the mouse comes back.
        resizeBox_->setBounds(Box::resized(resizeStart_, resizeHandle_, e->scenePos() - pressAt_));
        return;
    }
    if (readOnly_)
        return;
    if (groupDrag_) {
        const QPointF d = e->scenePos() - pressAt_;
        // Again from the starting places. The positions are set by code while no box holds the
        // mouse, so the grid does not apply here.
        for (const auto& [b, r] : dragStart_)
            b->MoveTo(r.x() + d.x(), r.y() + d.y());
        return;
    }
    QGraphicsScene::mouseMoveEvent(e);
}

void Chart::mouseReleaseEvent(QGraphicsSceneMouseEvent* e)
{
    const int button = buttonNumber(e->button());
    const int shift = int(e->modifiers() & Qt::ShiftModifier ? 1 : 0) | int(e->modifiers() & Qt::ControlModifier ? 2 : 0);
    QGraphicsItem* item = resizing_ && resizeBox_ ? resizeBox_ : itemAt(pressAt_, QTransform());
    if (drawn_) {
        Box* b = drawn_;
        drawn_ = nullptr;
        // A plain click, or a drag under 5 units in either direction, leaves a box too small to
        // use and gives one of 140 by 70.
        if (b->size_.width() < 5 || b->size_.height() < 5)
            b->SetSize(140, 70);
        bool allow = true;
        // The receiver answers through the pointer, so it has to be connected directly. Refusing
        // deletes the box without boxCreated or modified.
        emit boxCreateRequested(b, &allow);
        if (!allow) {
            deleteBox(b);
        } else {
            emit boxCreated(b);
            emit modified();
        }
        emit mouseUp(button, shift, e->scenePos().x(), e->scenePos().y());
        return;
    }
    // A group drag never passed its press to Qt, so the release is kept back as well.
    if (!readOnly_ && !groupDrag_)
        QGraphicsScene::mouseReleaseEvent(e);
    groupDrag_ = false;
    bool changed = false;
    for (auto& [b, r] : dragStart_)
        if (b->bounds() != r)
            changed = true;
    if (changed) {
        extendDocument();
        // A limit of 0 means unlimited to QUndoStack, so with a depth of 0 no step may be pushed
        // at all.
        if (options.undoDepth > 0) {
            MoveCommand::Places vorher, nachher;
            for (const auto& [b, r] : dragStart_) {
                const size_t i = size_t(std::find(boxes_.begin(), boxes_.end(), b) - boxes_.begin());
                vorher.emplace_back(i, r);
                nachher.emplace_back(i, b->bounds());
            }
            undo_->push(new MoveCommand(this, std::move(vorher), std::move(nachher)));
        }
        // Reported after the undo step is stored and the document extended, so receivers see the
        // finished state. Boxes that did not move are passed over.
        for (auto& [b, r] : dragStart_)
            if (b->bounds() != r)
                emit boxChanged(b, 1);
        emit modified();
    }
    dragStart_.clear();
    resizing_ = false;
    resizeBox_ = nullptr;
    if (Box* box = dynamic_cast<Box*>(item)) {
        active_ = box;
        // boxClicked is for the main button without a move or resize, while boxClickedButton
        // follows in either case.
        if (button == 0 && !changed)
            emit boxClicked(box);
        emit boxClickedButton(box, button);
    } else {
        // On the background the cast gives nullptr, which tells receivers that no line was hit.
        emit lineClickedButton(dynamic_cast<Line*>(item), button);
    }
    emit mouseUp(button, shift, e->scenePos().x(), e->scenePos().y());
}

bool Chart::userDeleteSelection()
{
    if (readOnly_)
        return false;
    bool any = false;
    for (Box* b : selectedBoxes()) {
        bool allow = true;
        // The receiver can keep a box by setting allow to false.
        emit boxDeleting(b, &allow);
        if (allow) {
            deleteBox(b);
            any = true;
        }
    }
    // The lines are asked for only now: deleting the boxes also deleted their lines, and an
    // earlier list would hold dangling pointers.
    for (Line* l : selectedLines())
        if (!l->locked) {
            deleteLine(l);
            any = true;
        }
    if (any)
        emit modified();
    return any;
}

void Chart::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        userDeleteSelection();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Undo)) {
        // In a read-only chart the key is swallowed without effect; the delete key is checked in
        // userDeleteSelection.
        if (!readOnly_)
            undo_->undo();
        return;
    }
    if (e->matches(QKeySequence::Redo)) {
        if (!readOnly_)
            undo_->redo();
        return;
    }
    QGraphicsScene::keyPressEvent(e);
}

void Chart::drawBackground(QPainter* p, const QRectF& rect)
{
    // On screen the background is always painted; renderChart leaves it to the options.
    if (renderOptions_.background || rendering_ == 0)
        p->fillRect(rect, backColor);
    if (!backgroundPicture.isNull() && (renderOptions_.backgroundPicture || rendering_ == 0)) {
        // Code 0 tiles the picture from the document's top left corner, 1 stretches it over the
        // document and the others centre it at its own size. Values below 4096 tile as well.
        const int code = std::clamp(picturePos - 4096, 0, 11);
        if (code == 0) {
            for (double y = doc_.top(); y < doc_.bottom(); y += backgroundPicture.height())
                for (double x = doc_.left(); x < doc_.right(); x += backgroundPicture.width())
                    p->drawImage(QPointF(x, y), backgroundPicture);
        } else if (code == 1) {
            p->drawImage(doc_, backgroundPicture);
        } else {
            p->drawImage(doc_.center() - QPointF(backgroundPicture.width() / 2.0, backgroundPicture.height() / 2.0),
                         backgroundPicture);
        }
    }
    if (rendering_ == 0 && options.showGrid && options.gridSize > 1) {
        const double g = options.gridSize;
        // A pen of width 0 stays one pixel wide at any zoom.
        p->setPen(QPen(options.gridColor, 0, options.gridStyle == 1 ? Qt::SolidLine : Qt::DotLine));
        // Starting at a multiple of the grid size keeps the lines in place when only part is
        // repainted: from 37 with a grid of 10 the first line is at 30. These are also the places
        // boxes snap to.
        for (double x = std::floor(rect.left() / g) * g; x < rect.right(); x += g)
            p->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        for (double y = std::floor(rect.top() / g) * g; y < rect.bottom(); y += g)
            p->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
}

void Chart::renderChart(QPainter* p, const QRectF& target, const QRectF& source, const RenderOptions& o)
{
    // The options are swapped for the duration of the call and then put back. rendering_ is a
    // counter, so a nested call does not bring back the screen-only parts too early.
    const RenderOptions keep = renderOptions_;
    renderOptions_ = o;
    ++rendering_;
    render(p, target, source, Qt::IgnoreAspectRatio);
    --rendering_;
    renderOptions_ = keep;
}

void Chart::copyToClipboard()
{
    const QRectF src = doc_;
    // At least one pixel each way, because a painter cannot start on an empty image.
    QImage img(src.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    img.fill(backColor);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderChart(&p, QRectF(QPointF(0, 0), src.size()), src, RenderOptions{});
    // The painter must finish before the image is handed over.
    p.end();
    QApplication::clipboard()->setImage(img);
}

}  // namespace fc

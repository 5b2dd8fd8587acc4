#include "chart/chart.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QSaveFile>
#include <QStyleOptionGraphicsItem>
#include <QTextDocument>
#include <QUndoStack>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

namespace fc {

namespace {

constexpr int kFormatVersion = 1;
const char* const kFormatName = "kindrel-chart";

const QStringList& builtInShapes()
{
    static const QStringList names{QStringLiteral("Rectangle"), QStringLiteral("RoundRect"),     QStringLiteral("Ellipse"),
                                   QStringLiteral("Diamond"),   QStringLiteral("Hexagon"),       QStringLiteral("Octagon"),
                                   QStringLiteral("Triangle"),  QStringLiteral("Parallelogram"), QStringLiteral("Trapezoid"),
                                   QStringLiteral("Document")};
    return names;
}

QString colourText(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// Moves of boxes by the user, undone and redone as a whole; the boxes by their place in the chart's
// order, which a restored state keeps.
class MoveCommand : public QUndoCommand {
public:
    using Places = std::vector<std::pair<size_t, QRectF>>;
    MoveCommand(Chart* chart, Places before, Places after) : chart_(chart), before_(std::move(before)), after_(std::move(after))
    {}
    void undo() override { apply(before_); }
    void redo() override
    {
        if (first_) {
            first_ = false;
            return;
        }
        apply(after_);
    }

private:
    void apply(const Places& v)
    {
        const std::vector<Box*> boxes = chart_->boxes();
        for (const auto& [i, r] : v)
            if (i < boxes.size())
                boxes[i]->setBounds(r);
    }
    Chart* chart_;
    Places before_, after_;
    bool first_ = true;
};

// Any other change: the whole chart before and after it.
class StateCommand : public QUndoCommand {
public:
    StateCommand(Chart* chart, QString before, QString after)
        : chart_(chart), before_(std::move(before)), after_(std::move(after))
    {}
    void undo() override { chart_->restoreState(before_); }
    void redo() override
    {
        if (first_) {
            first_ = false;
            return;
        }
        chart_->restoreState(after_);
    }

private:
    Chart* chart_;
    QString before_, after_;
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

void paintSymbol(QPainter* p, int kind, int size, QPointF tip, QPointF dir, const QColor& line, const QColor& fill)
{
    if (kind <= 0 || kind > 16)
        return;
    const double s = std::clamp(size, 1, 100);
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
    const double l = std::hypot(v.x(), v.y());
    return l > 0 ? v / l : QPointF(1, 0);
}

}  // namespace

int buttonNumber(Qt::MouseButton b)
{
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
    return mask == 0 || (mask & (1 << (i + 1))) != 0;
}

}  // namespace

int Box::handleAt(const QPointF& local) const
{
    const auto c = handleCentres(size_);
    for (int i = 0; i < 8; ++i)
        if (handleShown(mnpHandlesMask, i) && std::abs(local.x() - c[i].x()) <= kHandle / 2 + 1 &&
            std::abs(local.y() - c[i].y()) <= kHandle / 2 + 1)
            return i;
    return -1;
}

QRectF Box::resized(const QRectF& r, int handle, const QPointF& d)
{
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
    prepareGeometryChange();
    size_ = QSizeF(std::max(1.0, w), std::max(1.0, h));
    relayout();
}

void Box::setBounds(const QRectF& r)
{
    prepareGeometryChange();
    size_ = QSizeF(std::max(1.0, r.width()), std::max(1.0, r.height()));
    setPos(r.topLeft());
    relayout();
}

void Box::relayout()
{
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
    if (change == ItemPositionChange && chart_ && chart_->options.alignToGrid && chart_->options.gridSize > 0 &&
        chart_->mouseGrabberItem() == this) {
        const double g = chart_->options.gridSize;
        const QPointF p = value.toPointF();
        return QPointF(std::round(p.x() / g) * g, std::round(p.y() / g) * g);
    }
    if (change == ItemPositionHasChanged)
        relayout();
    if (change == ItemZValueHasChanged && zKept_) {
        chart_->dropZ(this);
        chart_->keepZ(this);
    }
    return QGraphicsObject::itemChange(change, value);
}

QString Box::markupToHtml(const QString& markup)
{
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
    QTextDocument doc;
    prepareText(doc);
    doc.setHtml(html());
    return QSizeF(std::ceil(doc.idealWidth()) + 4, std::ceil(doc.size().height()));
}

bool Box::fitToPicture()
{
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
    if (!zKept_ || zs.size() < 2)
        return;
    auto top = std::prev(zs.end());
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
    const double others = *low != z ? *low : *std::next(low);
    setZValue(std::min(z, others - 1));
}

QRectF Box::expandSwitch() const
{
    const double s = 10;
    return QRectF(size_.width() - s, size_.height() + 2, s, s);
}

QRectF Box::boundingRect() const
{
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
    paintWith(p, chart_->renderOptions_);
    if (expandable && chart_->rendering_ == 0) {
        const QRectF s = expandSwitch();
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::white);
        p->drawRect(s);
        const QPointF c = s.center();
        p->drawLine(QPointF(s.left() + 2, c.y()), QPointF(s.right() - 2, c.y()));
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
        if (picturePos == 1 || picturePos == 2) {
            QSizeF s = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            pr = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
        }
        p->save();
        p->setClipPath(path);
        p->drawImage(pr, picture);
        p->restore();
    }
    if (o.frame || frameOnly) {
        p->setPen(QPen(frameColor, frameOnly ? 2 : 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
    }
    if (!text.isEmpty()) {
        QTextDocument doc;
        prepareText(doc);
        doc.setDefaultStyleSheet(QStringLiteral("body{color:%1}").arg(textColor.name()));
        doc.setHtml(QStringLiteral("<body>") + html() + QStringLiteral("</body>"));
        // A text longer or a word wider than the box (long imported names) is drawn smaller, so
        // that all of it shows inside the box.
        double skala = 1;
        doc.setTextWidth(r.width());
        for (int i = 0; i < 12; ++i) {
            const double breite = r.width() / skala;
            doc.setTextWidth(breite);
            if ((doc.size().height() * skala <= r.height() + 0.5 && doc.idealWidth() <= breite + 0.5) || skala < 0.35)
                break;
            skala *= 0.9;
        }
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
    if (box->memberOf_ && box->memberOf_ != this)
        box->memberOf_->detach(box);
    auto clamp = [](double v) { return int(std::clamp(std::round(v), 0.0, 255.0)); };
    const Member m{box, clamp(l), clamp(t), clamp(r), clamp(b)};
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& x) { return x.box == box; });
    if (it != members_.end())
        *it = m;
    else
        members_.push_back(m);
    box->memberOf_ = this;
    layout();
}

void Group::attachHere(Box* box)
{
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
    members_.erase(it);
    box->memberOf_ = nullptr;
}

void Group::layout()
{
    const QRectF m = master_->bounds();
    for (const Member& x : members_) {
        const QRectF r(m.left() + m.width() * x.l / 100.0, m.top() + m.height() * x.t / 100.0, m.width() * (x.r - x.l) / 100.0,
                       m.height() * (x.b - x.t) / 100.0);
        if (x.box->bounds() != r)
            x.box->setBounds(r);
    }
}

// ---- Line ----

namespace {

// Whether the axis-parallel segment a-b passes through the rectangle.
bool cuts(const QPointF& a, const QPointF& b, const QRectF& r)
{
    const QRectF s = QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    return s.intersects(r);
}

// An orthogonal route from p1 to p2 around the obstacles: the shortest of the one-bend and
// two-bend routes through channels beside the obstacles near the way that touches none of them,
// else the one that touches fewest; `horizontal` starts the preferred route across.
QPolygonF orthogonalRoute(const QPointF& p1, const QPointF& p2, const std::vector<QRectF>& obstacles, bool horizontal)
{
    const QRectF area = QRectF(p1, p2).normalized().adjusted(-200, -200, 200, 200);
    std::vector<QRectF> near;
    for (const QRectF& r : obstacles)
        if (r.intersects(area))
            near.push_back(r.adjusted(-1, -1, 1, 1));
    std::vector<double> xs{(p1.x() + p2.x()) / 2}, ys{(p1.y() + p2.y()) / 2};
    for (const QRectF& r : near) {
        xs.push_back(r.left() - 10);
        xs.push_back(r.right() + 10);
        ys.push_back(r.top() - 10);
        ys.push_back(r.bottom() + 10);
    }
    std::vector<QPolygonF> candidates;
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
        const double score = hits * 1e7 + length + 20.0 * (c.size() - 2);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return *best;
}

// Where the segments a-b and c-d cross (not at their ends); false when they do not.
bool crossing(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF* at, double* t)
{
    const QPointF r = b - a, s = d - c;
    const double den = r.x() * s.y() - r.y() * s.x();
    if (std::abs(den) < 1e-9)
        return false;
    const QPointF q = c - a;
    const double u = (q.x() * s.y() - q.y() * s.x()) / den;
    const double v = (q.x() * r.y() - q.y() * r.x()) / den;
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
    const bool horizontal = firstOrientation == 2 || (firstOrientation == 0 && std::abs(d.x()) > std::abs(d.y()));
    auto side = [&](const QRectF& r, bool out) {
        const double s = out ? 1 : -1;
        if (horizontal)
            return QPointF(d.x() * s >= 0 ? r.right() : r.left(), r.center().y());
        return QPointF(r.center().x(), d.y() * s >= 0 ? r.bottom() : r.top());
    };
    const QPointF p1 =
        pa ? QPointF(a.left() + a.width() * pa->out.x() / 100, a.top() + a.height() * pa->out.y() / 100) : side(a, true);
    const QPointF p2 =
        pb ? QPointF(b.left() + b.width() * pb->in.x() / 100, b.top() + b.height() * pb->in.y() / 100) : side(b, false);
    QPainterPath path(p1);
    if (autoRoute && form != 0) {
        std::vector<QRectF> obstacles;
        for (const Box* b : chart_->boxes_)
            if (b != from_ && b != to_ && !b->memberOf_ && b->isVisible())
                obstacles.push_back(b->bounds());
        const QPolygonF route = orthogonalRoute(p1, p2, obstacles, horizontal);
        for (int i = 1; i < route.size(); ++i)
            path.lineTo(route[i]);
    } else if (form == 2) {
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
    if (mode != 1 && mode != 2)
        return path();
    if (drawnState_ == chart_->lineState_ && drawnMode_ == mode && drawnRadius_ == int(radius))
        return drawn_;
    drawnState_ = chart_->lineState_;
    drawnMode_ = mode;
    drawnRadius_ = int(radius);
    drawn_ = path();
    const QList<QPolygonF> mine = path().toSubpathPolygons();
    if (mine.isEmpty())
        return drawn_;
    const QRectF own = path().boundingRect().adjusted(-1, -1, 1, 1);  // straight lines have no height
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
                if (d - radius < done || d + radius > len)
                    continue;  // too close to a bend or another crossing
                out.lineTo(x - dir * radius);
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
    return (x << 32) ^ (y & 0xffffffff);
}
}  // namespace

std::vector<const Line*> Chart::linesBefore(const Line* line, const QRectF& r) const
{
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
    setItemIndexMethod(NoIndex);
}

Chart::~Chart()
{
    clearChart();
}

Box* Chart::createBox(double x, double y, double w, double h)
{
    Box* b = new Box(this);
    b->size_ = QSizeF(std::max(1.0, w), std::max(1.0, h));
    b->setPos(x, y);
    b->setZValue(boxes_.empty() ? 0 : boxes_.back()->zValue());
    b->setFlag(QGraphicsItem::ItemIsMovable, !readOnly_);
    addItem(b);
    boxes_.push_back(b);
    keepZ(b);
    return b;
}

void Chart::keepZ(Box* b)
{
    b->keptZ_ = b->zValue();
    b->zKept_ = true;
    boxZ_.insert(b->keptZ_);
}

void Chart::dropZ(Box* b)
{
    if (!b->zKept_)
        return;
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
    lines_.push_back(l);
    l->recompute();
    return l;
}

Group* Chart::createGroup(Box* master)
{
    if (!master)
        return nullptr;
    if (master->masters_)
        return master->masters_;
    Group* g = new Group(master);
    master->masters_ = g;
    groups_.push_back(g);
    return g;
}

void Chart::deleteLine(Line* l)
{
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
    if (!restoring_)
        undo_->clear();
    while (!b->in_.empty())
        deleteLine(b->in_.back());
    while (!b->out_.empty())
        deleteLine(b->out_.back());
    if (b->masters_)
        deleteGroup(b->masters_);
    if (b->memberOf_)
        b->memberOf_->detach(b);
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

void Chart::recordUndo(const QString& before)
{
    if (options.undoDepth <= 0 || restoring_)
        return;
    QString after = toText();
    if (after != before)
        undo_->push(new StateCommand(this, before, std::move(after)));
}

void Chart::restoreState(const QString& text)
{
    restoring_ = true;
    const bool ok = fromText(text);
    restoring_ = false;
    if (ok)
        emit restored();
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
    while (!groups_.empty())
        deleteGroup(groups_.back());
    while (!lines_.empty())
        deleteLine(lines_.back());
    for (Box* b : boxes_) {
        b->zKept_ = false;
        removeItem(b);
        delete b;
    }
    boxes_.clear();
    boxZ_.clear();
}

Box* Chart::FindBox(qint64 tag) const
{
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
    setDocRect(r.isNull() ? QRectF(0, 0, 2 * margin, 2 * margin) : r.adjusted(-margin, -margin, margin, margin));
}

void Chart::extendDocument(double margin)
{
    const QRectF r = itemsRect();
    if (r.isNull() || doc_.contains(r))
        return;
    setDocRect(doc_.united(r.adjusted(-margin, -margin, margin, margin)));
}

void Chart::setReadOnly(bool on)
{
    readOnly_ = on;
    for (Box* b : boxes_)
        b->setFlag(QGraphicsItem::ItemIsMovable, !on && !b->locked);
}

QStringList Chart::shapeNames() const
{
    return shapes_;
}

bool Chart::registerShape(const QString& name)
{
    if (name.isEmpty() || shapes_.contains(name, Qt::CaseInsensitive))
        return true;
    if (shapes_.size() >= 255)
        return false;
    shapes_ << name;
    return true;
}

QPainterPath Chart::shapeOutline(const QString& name, const QRectF& r)
{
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
    for (const AnchorPattern& x : patterns_)
        if (x.name.compare(name, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

void Chart::setUndoDepth(int depth)
{
    options.undoDepth = std::clamp(depth, 0, 500);
    undo_->clear();
    undo_->setUndoLimit(options.undoDepth);
}

void Chart::boxMoved(Box*) {}

// ---- mouse ----

void Chart::mousePressEvent(QGraphicsSceneMouseEvent* e)
{
    const int button = buttonNumber(e->button());
    const int shift = int(e->modifiers() & Qt::ShiftModifier ? 1 : 0) | int(e->modifiers() & Qt::ControlModifier ? 2 : 0);
    pressAt_ = e->scenePos();
    emit mouseDown(button, shift, pressAt_.x(), pressAt_.y());
    QGraphicsItem* item = itemAt(e->scenePos(), QTransform());
    Box* box = dynamic_cast<Box*>(item);
    dragStart_.clear();
    resizing_ = false;
    groupDrag_ = false;
    if (box && button == 0 && box->expandable && box->expandSwitch().contains(box->mapFromScene(pressAt_))) {
        setBranchExpanded(box, !box->expanded);
        pressAt_ = QPointF(-1e9, -1e9);  // the release clicks nothing
        e->accept();
        return;
    }
    if (readOnly_) {
        e->accept();
        return;
    }
    // drawing starts on the background or on a locked box (a gallery's page)
    if ((!item || (box && box->locked)) && drawBoxes && button == 0) {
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
        if (!(e->modifiers() & Qt::ControlModifier) && !m->isSelected())
            clearSelection();
        m->setSelected(true);
        for (Box* b : selectedBoxes())
            if (!b->memberOf_)
                dragStart_.emplace_back(b, b->bounds());
        groupDrag_ = true;
        e->accept();
        return;
    }
    if (box && button == 0 && !box->locked) {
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
        resizeBox_->setBounds(Box::resized(resizeStart_, resizeHandle_, e->scenePos() - pressAt_));
        return;
    }
    if (readOnly_)
        return;
    if (groupDrag_) {
        const QPointF d = e->scenePos() - pressAt_;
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
        if (b->size_.width() < 5 || b->size_.height() < 5)
            b->SetSize(140, 70);
        bool allow = true;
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
    if (!readOnly_ && !groupDrag_)
        QGraphicsScene::mouseReleaseEvent(e);
    groupDrag_ = false;
    bool changed = false;
    for (auto& [b, r] : dragStart_)
        if (b->bounds() != r)
            changed = true;
    if (changed) {
        extendDocument();
        if (options.undoDepth > 0) {
            MoveCommand::Places vorher, nachher;
            for (const auto& [b, r] : dragStart_) {
                const size_t i = size_t(std::find(boxes_.begin(), boxes_.end(), b) - boxes_.begin());
                vorher.emplace_back(i, r);
                nachher.emplace_back(i, b->bounds());
            }
            undo_->push(new MoveCommand(this, std::move(vorher), std::move(nachher)));
        }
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
        if (button == 0 && !changed)
            emit boxClicked(box);
        emit boxClickedButton(box, button);
    } else {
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
        emit boxDeleting(b, &allow);
        if (allow) {
            deleteBox(b);
            any = true;
        }
    }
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
    if (renderOptions_.background || rendering_ == 0)
        p->fillRect(rect, backColor);
    if (!backgroundPicture.isNull() && (renderOptions_.backgroundPicture || rendering_ == 0)) {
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
        p->setPen(QPen(options.gridColor, 0, options.gridStyle == 1 ? Qt::SolidLine : Qt::DotLine));
        for (double x = std::floor(rect.left() / g) * g; x < rect.right(); x += g)
            p->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        for (double y = std::floor(rect.top() / g) * g; y < rect.bottom(); y += g)
            p->drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
}

void Chart::renderChart(QPainter* p, const QRectF& target, const QRectF& source, const RenderOptions& o)
{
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
    QImage img(src.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    img.fill(backColor);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderChart(&p, QRectF(QPointF(0, 0), src.size()), src, RenderOptions{});
    p.end();
    QApplication::clipboard()->setImage(img);
}

// ---- text form ----

namespace {

// A compact JSON writer for the chart text, built in one buffer (far faster for charts of
// thousands of boxes than a document tree).
class JsonOut {
public:
    QByteArray out;
    void raw(const char* t) { out += t; }
    void key(const char* k)
    {
        sep();
        out += '"';
        out += k;
        out += "\":";
        first_ = true;
        pendingValue_ = true;
    }
    void begin(char c)
    {
        sep();
        out += c;
        first_ = true;
    }
    void end(char c)
    {
        out += c;
        first_ = false;
    }
    void str(const QString& v)
    {
        sep();
        out += '"';
        const QByteArray u = v.toUtf8();
        for (const char ch : u) {
            const unsigned char c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
            }
        }
        out += '"';
    }
    void num(double v)
    {
        sep();
        if (!std::isfinite(v))
            v = 0;
        if (v == std::floor(v) && std::abs(v) < 1e15)
            out += QByteArray::number(qint64(v));
        else
            out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    }
    void num(int v)
    {
        sep();
        out += QByteArray::number(v);
    }
    void boolean(bool v)
    {
        sep();
        out += v ? "true" : "false";
    }
    void colour(const QColor& c) { str(colourText(c)); }

private:
    void sep()
    {
        if (pendingValue_) {
            pendingValue_ = false;
            first_ = false;
            return;
        }
        if (!first_)
            out += ',';
        first_ = false;
    }
    bool first_ = true;
    bool pendingValue_ = false;
};

}  // namespace

QString Chart::toText() const
{
    JsonOut j;
    j.begin('{');
    j.key("format");
    j.str(QString::fromLatin1(kFormatName));
    j.key("version");
    j.num(kFormatVersion);
    j.key("doc");
    j.begin('[');
    j.num(doc_.left());
    j.num(doc_.top());
    j.num(doc_.right());
    j.num(doc_.bottom());
    j.end(']');
    j.key("font");
    j.str(chartFont.toString());
    j.key("back");
    j.colour(backColor);
    j.key("shadow");
    j.colour(shadowColor);
    j.key("picture");
    j.str(backgroundPath);
    j.key("picturePos");
    j.num(picturePos);
    j.key("readOnly");
    j.boolean(readOnly_);
    const ChartOptions& o = options;
    j.key("options");
    j.begin('[');
    j.num(o.gridSize);
    j.num(o.gridStyle);
    j.colour(o.gridColor);
    j.boolean(o.alignToGrid);
    j.boolean(o.showGrid);
    j.num(o.snapStyle);
    j.num(o.snapDistance);
    j.boolean(o.showToolTips);
    j.num(o.toolTipStyle);
    j.num(o.undoDepth);
    j.num(o.arrowCrossings);
    j.num(o.crossRadius);
    j.num(o.lineGridSize);
    j.boolean(o.showPageMarks);
    j.end(']');
    j.key("patterns");
    j.begin('[');
    for (const AnchorPattern& p : patterns_) {
        j.begin('[');
        j.str(p.name);
        j.num(p.in.x());
        j.num(p.in.y());
        j.num(p.out.x());
        j.num(p.out.y());
        j.num(p.markStyle);
        j.colour(p.color);
        j.end(']');
    }
    j.end(']');
    j.key("shapes");
    j.begin('[');
    for (const QString& n : shapes_)
        j.str(n);
    j.end(']');

    std::unordered_map<const Box*, int> index;
    index.reserve(boxes_.size());
    j.key("boxes");
    j.begin('[');
    for (const Box* b : boxes_) {
        if (b->tag == -1)
            continue;
        const int at = int(index.size());
        index.emplace(b, at);
        const QRectF r = b->bounds();
        j.begin('{');
        j.key("r");
        j.begin('[');
        j.num(r.x());
        j.num(r.y());
        j.num(r.width());
        j.num(r.height());
        j.end(']');
        j.key("u");
        j.str(b->userString);
        j.key("n");
        j.str(QString::number(b->tag));
        j.key("ud");
        j.num(b->userData);
        j.key("t");
        j.str(b->text);
        j.key("t2");
        j.str(b->secondText);
        j.key("tip");
        j.str(b->toolTipText);
        j.key("tc");
        j.colour(b->textColor);
        j.key("tp");
        j.num(b->textPlacement);
        if (b->font) {
            j.key("f");
            j.str(b->font->toString());
        }
        j.key("pic");
        j.str(b->picturePath);
        j.key("pp");
        j.num(b->picturePos);
        j.key("fill");
        j.colour(b->fillColor);
        j.key("fill2");
        j.colour(b->fillColor2);
        j.key("g");
        j.num(b->gradient);
        j.key("fc");
        j.colour(b->frameColor);
        j.key("tr");
        j.boolean(b->transparent);
        j.key("sh");
        j.begin('[');
        j.num(b->shadowX);
        j.num(b->shadowY);
        j.end(']');
        j.key("shape");
        j.str(b->shape);
        j.key("pat");
        j.str(b->pattern);
        j.key("lk");
        j.boolean(b->locked);
        j.key("vis");
        j.boolean(b->isVisible());
        j.key("sel");
        j.boolean(b->isSelected());
        j.key("st");
        j.num(b->boxStyle);
        j.key("z");
        j.num(b->zValue());
        j.key("ex");
        j.begin('[');
        j.boolean(b->expandable);
        j.boolean(b->expanded);
        j.end(']');
        j.key("mnp");
        j.num(b->mnpHandlesMask);
        j.end('}');
    }
    j.end(']');

    j.key("groups");
    j.begin('[');
    for (const Group* g : groups_) {
        const auto m = index.find(g->master_);
        if (m == index.end())
            continue;
        j.begin('{');
        j.key("m");
        j.num(m->second);
        j.key("x");
        j.begin('[');
        for (const Group::Member& x : g->members_) {
            const auto i = index.find(x.box);
            if (i == index.end())
                continue;
            j.begin('[');
            j.num(i->second);
            j.num(x.l);
            j.num(x.t);
            j.num(x.r);
            j.num(x.b);
            j.end(']');
        }
        j.end(']');
        j.end('}');
    }
    j.end(']');

    j.key("lines");
    j.begin('[');
    for (const Line* l : lines_) {
        const auto from = index.find(l->from_), to = index.find(l->to_);
        if (from == index.end() || to == index.end())
            continue;
        j.begin('[');
        j.num(from->second);
        j.num(to->second);
        j.num(l->form);
        j.num(l->segments);
        j.num(l->firstOrientation);
        j.num(l->startSymbol);
        j.num(l->middleSymbol);
        j.num(l->endSymbol);
        j.num(l->startSize);
        j.num(l->middleSize);
        j.num(l->endSize);
        j.colour(l->symbolFill);
        j.boolean(l->autoRoute);
        j.num(l->inFront);
        j.num(l->penStyle);
        j.num(l->penWidth);
        j.num(l->shadowX);
        j.num(l->shadowY);
        j.colour(l->color);
        j.boolean(l->locked);
        j.boolean(l->isSelected());
        j.end(']');
    }
    j.end(']');
    const LineDefaults& d = lineDefaults;
    j.key("lineDefaults");
    j.begin('[');
    j.num(d.form);
    j.num(d.segments);
    j.num(d.startSymbol);
    j.num(d.middleSymbol);
    j.num(d.endSymbol);
    j.num(d.startSize);
    j.num(d.middleSize);
    j.num(d.endSize);
    j.colour(d.symbolFill);
    j.boolean(d.autoRoute);
    j.num(d.inFront);
    j.num(d.penStyle);
    j.num(d.penWidth);
    j.num(d.shadowX);
    j.num(d.shadowY);
    j.colour(d.color);
    j.end(']');
    j.end('}');
    return QString::fromUtf8(j.out);
}

namespace {

// A scalar of the chart text, converted as the text form's reader expects: numbers that are not
// whole give the default of an integer read, other types the default of their read.
struct Scalar {
    enum Kind { Missing, Null, Number, String, Bool, Compound } kind = Missing;
    double d = 0;
    bool b = false;
    QString s;
    bool isNumber() const { return kind == Number; }
    int toInt(int def = 0) const
    {
        if (kind != Number || d != std::floor(d) || std::abs(d) > 2147483647.0)
            return def;
        return int(d);
    }
    double toDouble() const { return kind == Number ? d : 0; }
    bool toBool(bool def = false) const { return kind == Bool ? b : def; }
    QString toString(const QString& def = QString()) const { return kind == String ? s : def; }
    QColor colour(const QColor& fallback) const
    {
        const QColor c = kind == String ? QColor::fromString(s) : QColor();
        return c.isValid() ? c : fallback;
    }
};

// A reader of the chart text straight from its characters, without a document tree in between.
class JsonIn {
public:
    explicit JsonIn(const QString& t) : p_(t.constData()), end_(t.constData() + t.size()) {}
    bool ok() const { return ok_; }
    void fail()
    {
        ok_ = false;
        p_ = end_;
    }
    void ws()
    {
        while (p_ < end_ && (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\r' || *p_ == u'\t'))
            ++p_;
    }
    bool at(char16_t c)
    {
        ws();
        return p_ < end_ && *p_ == c;
    }
    bool eat(char16_t c)
    {
        if (!at(c))
            return false;
        ++p_;
        return true;
    }
    void expect(char16_t c)
    {
        if (!eat(c))
            fail();
    }
    bool atEnd()
    {
        ws();
        return p_ >= end_;
    }
    // Runs `item` for each element of an array, `member(key)` for each member of an object.
    template <class F>
    void array(F item)
    {
        expect(u'[');
        if (!enter())
            return;
        if (!eat(u']')) {
            do
                item();
            while (ok_ && eat(u','));
            expect(u']');
        }
        --depth_;
    }
    template <class F>
    void object(F member)
    {
        expect(u'{');
        if (!enter())
            return;
        members(member);
        --depth_;
    }
    template <class F>
    void members(F member)
    {
        if (eat(u'}'))
            return;
        do {
            QString k;
            if (!string(k)) {
                fail();
                return;
            }
            expect(u':');
            if (!ok_)
                return;
            member(k);
        } while (ok_ && eat(u','));
        expect(u'}');
    }
    bool string(QString& out)
    {
        if (!eat(u'"'))
            return false;
        const QChar* start = p_;
        while (p_ < end_ && *p_ != u'"' && *p_ != u'\\')
            ++p_;
        if (p_ < end_ && *p_ == u'"') {  // the common case: no escapes
            out = QString(start, p_ - start);
            ++p_;
            return true;
        }
        out = QString(start, p_ - start);
        while (p_ < end_ && *p_ != u'"') {
            if (*p_ < u' ') {
                fail();
                return false;
            }
            if (*p_ != u'\\') {
                out += *p_++;
                continue;
            }
            if (++p_ >= end_)
                break;
            const char16_t c = p_->unicode();
            ++p_;
            switch (c) {
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'/': out += u'/'; break;
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u': {
                if (end_ - p_ < 4) {
                    fail();
                    return false;
                }
                bool good = false;
                const ushort v = QStringView(p_, 4).toUShort(&good, 16);
                if (!good) {
                    fail();
                    return false;
                }
                out += QChar(v);
                p_ += 4;
                break;
            }
            default: fail(); return false;
            }
        }
        if (p_ >= end_) {
            fail();
            return false;
        }
        ++p_;
        return true;
    }
    // Any value; arrays and objects are skipped and reported as compound.
    Scalar value()
    {
        Scalar v;
        ws();
        if (p_ >= end_) {
            fail();
            return v;
        }
        const char16_t c = p_->unicode();
        if (c == u'"') {
            v.kind = Scalar::String;
            if (!string(v.s))
                fail();
        } else if (c == u'{' || c == u'[') {
            v.kind = Scalar::Compound;
            skip();
        } else if (word(u"true")) {
            v.kind = Scalar::Bool;
            v.b = true;
        } else if (word(u"false")) {
            v.kind = Scalar::Bool;
        } else if (word(u"null")) {
            v.kind = Scalar::Null;
        } else {
            v.kind = Scalar::Number;
            v.d = number();
        }
        return v;
    }
    void skip()
    {
        ws();
        if (at(u'{'))
            object([&](const QString&) { skip(); });
        else if (at(u'['))
            array([&] { skip(); });
        else
            value();
    }
    // The scalars of an array (nested values count as compound).
    std::vector<Scalar> scalars()
    {
        std::vector<Scalar> v;
        array([&] { v.push_back(value()); });
        return v;
    }

private:
    // Nesting deeper than any chart text is refused rather than followed.
    bool enter()
    {
        if (!ok_ || ++depth_ > 32) {
            fail();
            --depth_;
            return false;
        }
        return true;
    }
    bool word(std::u16string_view w)
    {
        if (size_t(end_ - p_) < w.size())
            return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (p_[i].unicode() != w[i])
                return false;
        p_ += w.size();
        return true;
    }
    double number()
    {
        char buf[64];
        int n = 0;
        while (p_ < end_ && n < 63) {
            const char16_t c = p_->unicode();
            if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E'))
                break;
            buf[n++] = char(c);
            ++p_;
        }
        buf[n] = 0;
        char* stop = nullptr;
        const double d = n ? std::strtod(buf, &stop) : 0;
        if (!n || stop != buf + n)
            fail();
        return d;
    }
    const QChar* p_;
    const QChar* end_;
    bool ok_ = true;
    int depth_ = 0;
};

struct BoxIn {
    double r[4] = {0, 0, 0, 0};
    int rCount = 0;
    bool rFinite = true;
    QString u, n, t, t2, tip, pic, pat, shape = QStringLiteral("Rectangle");
    std::optional<QString> font;
    QColor tc = Qt::black, fill = QColor(0, 255, 0), fill2 = Qt::white, fc = Qt::black;
    int ud = 0, tp = TextMiddle, pp = 2, g = 0, st = 0, mnp = 0, shX = 0, shY = 0;
    bool tr = false, lk = false, vis = true, sel = false, ex0 = false, ex1 = true;
    double z = 0;
};

struct GroupIn {
    Scalar master;
    std::vector<std::vector<Scalar>> members;
};

}  // namespace

bool Chart::fromText(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    JsonIn in(text);
    if (!in.at(u'{'))
        return fail(QStringLiteral("not a chart text"));
    Scalar format, version, picture, pos, readOnly;
    std::optional<QString> font;
    QColor back = Qt::white, shadow = Qt::gray;
    std::vector<Scalar> docArr, opts, lineDef;
    std::vector<std::vector<Scalar>> pats, lineArr;
    QStringList shapeList;
    std::vector<BoxIn> boxIn;
    std::vector<GroupIn> groupIn;
    bool boxesDamaged = false;
    in.object([&](const QString& k) {
        if (k == u"format")
            format = in.value();
        else if (k == u"version")
            version = in.value();
        else if (k == u"doc")
            docArr = in.scalars();
        else if (k == u"font") {
            const Scalar f = in.value();
            font = f.toString();
        } else if (k == u"back")
            back = in.value().colour(Qt::white);
        else if (k == u"shadow")
            shadow = in.value().colour(Qt::gray);
        else if (k == u"picture")
            picture = in.value();
        else if (k == u"picturePos")
            pos = in.value();
        else if (k == u"readOnly")
            readOnly = in.value();
        else if (k == u"options")
            opts = in.scalars();
        else if (k == u"lineDefaults")
            lineDef = in.scalars();
        else if (k == u"patterns")
            in.array([&] {
                if (in.at(u'['))
                    pats.push_back(in.scalars());
                else
                    in.skip();
            });
        else if (k == u"shapes")
            in.array([&] {
                const Scalar v = in.value();
                shapeList << v.toString();
            });
        else if (k == u"lines")
            in.array([&] {
                if (in.at(u'['))
                    lineArr.push_back(in.scalars());
                else {
                    in.skip();
                    lineArr.emplace_back();
                }
            });
        else if (k == u"groups")
            in.array([&] {
                GroupIn g;
                if (!in.at(u'{')) {
                    in.skip();
                    groupIn.push_back(g);
                    return;
                }
                in.object([&](const QString& gk) {
                    if (gk == u"m")
                        g.master = in.value();
                    else if (gk == u"x")
                        in.array([&] {
                            if (in.at(u'['))
                                g.members.push_back(in.scalars());
                            else {
                                in.skip();
                                g.members.emplace_back();
                            }
                        });
                    else
                        in.skip();
                });
                groupIn.push_back(std::move(g));
            });
        else if (k == u"boxes")
            in.array([&] {
                if (!in.at(u'{')) {
                    in.skip();
                    boxesDamaged = true;
                    return;
                }
                BoxIn b;
                in.object([&](const QString& bk) {
                    if (bk == u"r") {
                        if (!in.at(u'[')) {
                            in.skip();
                            b.rCount = -1;
                            return;
                        }
                        const std::vector<Scalar> r = in.scalars();
                        b.rCount = int(r.size());
                        for (int i = 0; i < 4 && i < b.rCount; ++i) {
                            if (!r[i].isNumber() || !std::isfinite(r[i].d))
                                b.rFinite = false;
                            b.r[i] = r[i].d;
                        }
                        return;
                    }
                    const Scalar x = bk == u"sh" || bk == u"ex" ? Scalar{} : in.value();
                    if (bk == u"u")
                        b.u = x.toString();
                    else if (bk == u"n")
                        b.n = x.toString();
                    else if (bk == u"ud")
                        b.ud = x.toInt();
                    else if (bk == u"t")
                        b.t = x.toString();
                    else if (bk == u"t2")
                        b.t2 = x.toString();
                    else if (bk == u"tip")
                        b.tip = x.toString();
                    else if (bk == u"tc")
                        b.tc = x.colour(Qt::black);
                    else if (bk == u"tp")
                        b.tp = x.toInt(TextMiddle);
                    else if (bk == u"f")
                        b.font = x.toString();
                    else if (bk == u"pic")
                        b.pic = x.toString();
                    else if (bk == u"pp")
                        b.pp = x.toInt(2);
                    else if (bk == u"fill")
                        b.fill = x.colour(QColor(0, 255, 0));
                    else if (bk == u"fill2")
                        b.fill2 = x.colour(Qt::white);
                    else if (bk == u"g")
                        b.g = x.toInt();
                    else if (bk == u"fc")
                        b.fc = x.colour(Qt::black);
                    else if (bk == u"tr")
                        b.tr = x.toBool();
                    else if (bk == u"shape")
                        b.shape = x.toString(QStringLiteral("Rectangle"));
                    else if (bk == u"pat")
                        b.pat = x.toString();
                    else if (bk == u"lk")
                        b.lk = x.toBool();
                    else if (bk == u"vis")
                        b.vis = x.toBool(true);
                    else if (bk == u"sel")
                        b.sel = x.toBool();
                    else if (bk == u"st")
                        b.st = x.toInt();
                    else if (bk == u"z")
                        b.z = x.toDouble();
                    else if (bk == u"mnp")
                        b.mnp = x.toInt();
                    else if (bk == u"sh" || bk == u"ex") {
                        if (!in.at(u'[')) {
                            in.skip();
                            return;
                        }
                        const std::vector<Scalar> a = in.scalars();
                        const Scalar none;
                        const Scalar& a0 = a.size() > 0 ? a[0] : none;
                        const Scalar& a1 = a.size() > 1 ? a[1] : none;
                        if (bk == u"sh") {
                            b.shX = a0.toInt();
                            b.shY = a1.toInt();
                        } else {
                            b.ex0 = a0.toBool();
                            b.ex1 = a1.toBool(true);
                        }
                    }
                });
                boxIn.push_back(std::move(b));
            });
        else
            in.skip();
    });
    if (!in.ok() || !in.atEnd())
        return fail(QStringLiteral("not a chart text"));
    if (format.toString() != QLatin1String(kFormatName))
        return fail(QStringLiteral("not a chart text"));
    if (version.toInt(-1) < 1 || version.toInt(-1) > kFormatVersion)
        return fail(QStringLiteral("unknown chart text version"));
    const int n = int(boxIn.size());
    auto validIndex = [&](const Scalar& v) { return v.isNumber() && v.toInt(-1) >= 0 && v.toInt(-1) < n; };
    if (boxesDamaged)
        return fail(QStringLiteral("damaged box"));
    for (const BoxIn& b : boxIn)
        if (b.rCount != 4 || !b.rFinite)
            return fail(QStringLiteral("damaged box"));
    std::vector<char> grouped(size_t(n), 0), masters(size_t(n), 0);
    for (const GroupIn& g : groupIn) {
        if (!validIndex(g.master) || masters[size_t(g.master.toInt())])
            return fail(QStringLiteral("damaged group"));
        masters[size_t(g.master.toInt())] = 1;
        for (const std::vector<Scalar>& a : g.members) {
            if (a.size() != 5 || !validIndex(a[0]) || a[0].toInt() == g.master.toInt() || grouped[size_t(a[0].toInt())])
                return fail(QStringLiteral("damaged group"));
            grouped[size_t(a[0].toInt())] = 1;
        }
    }
    for (const std::vector<Scalar>& a : lineArr)
        if (a.size() < 21 || !validIndex(a[0]) || !validIndex(a[1]))
            return fail(QStringLiteral("damaged line"));

    loading_ = true;
    clearChart();
    if (docArr.size() == 4)
        setDocRect(
            QRectF(QPointF(docArr[0].toDouble(), docArr[1].toDouble()), QPointF(docArr[2].toDouble(), docArr[3].toDouble())));
    if (font)
        chartFont.fromString(*font);
    backColor = back;
    shadowColor = shadow;
    backgroundPath = picture.toString();
    backgroundPicture = backgroundPath.isEmpty() ? QImage() : QImage(backgroundPath);
    picturePos = pos.toInt(4096);
    if (opts.size() == 14) {
        const auto& o = opts;
        options = ChartOptions{o[0].toInt(),
                               o[1].toInt(),
                               o[2].colour(Qt::lightGray),
                               o[3].toBool(),
                               o[4].toBool(),
                               o[5].toInt(),
                               o[6].toInt(),
                               o[7].toBool(),
                               o[8].toInt(),
                               std::clamp(o[9].toInt(), 0, 500),
                               o[10].toInt(),
                               o[11].toInt(),
                               o[12].toInt(),
                               o[13].toBool()};
        if (!restoring_)
            undo_->setUndoLimit(options.undoDepth);
    }
    patterns_.clear();
    for (const std::vector<Scalar>& a : pats)
        if (a.size() == 7)
            patterns_.push_back({a[0].toString(), QPointF(a[1].toDouble(), a[2].toDouble()),
                                 QPointF(a[3].toDouble(), a[4].toDouble()), a[5].toInt(), a[6].colour(Qt::black)});
    for (const QString& sname : shapeList)
        registerShape(sname);
    if (lineDef.size() == 16) {
        const auto& ld = lineDef;
        lineDefaults = LineDefaults{ld[0].toInt(),           ld[1].toInt(),  ld[2].toInt(),  ld[3].toInt(),
                                    ld[4].toInt(),           ld[5].toInt(),  ld[6].toInt(),  ld[7].toInt(),
                                    ld[8].colour(Qt::black), ld[9].toBool(), ld[10].toInt(), ld[11].toInt(),
                                    ld[12].toInt(),          ld[13].toInt(), ld[14].toInt(), ld[15].colour(Qt::black)};
    }

    std::vector<Box*> made;
    made.reserve(boxIn.size());
    boxes_.reserve(boxIn.size());
    for (BoxIn& x : boxIn) {
        Box* b = createBox(x.r[0], x.r[1], x.r[2], x.r[3]);
        b->userString = std::move(x.u);
        b->tag = x.n.toLongLong();
        b->userData = x.ud;
        b->text = std::move(x.t);
        b->secondText = std::move(x.t2);
        b->toolTipText = std::move(x.tip);
        b->textColor = x.tc;
        b->textPlacement = x.tp;
        if (x.font) {
            QFont f;
            f.fromString(*x.font);
            b->font = f;
        }
        b->picturePath = std::move(x.pic);
        if (!b->picturePath.isEmpty())
            b->picture = QImage(b->picturePath);
        b->picturePos = x.pp;
        b->fillColor = x.fill;
        b->fillColor2 = x.fill2;
        b->gradient = x.g;
        b->frameColor = x.fc;
        b->transparent = x.tr;
        b->shadowX = x.shX;
        b->shadowY = x.shY;
        b->shape = std::move(x.shape);
        b->pattern = std::move(x.pat);
        b->locked = x.lk;
        if (!x.vis)
            b->setVisible(false);
        b->boxStyle = x.st;
        b->setZValue(x.z);
        b->expandable = x.ex0;
        b->expanded = x.ex1;
        b->mnpHandlesMask = x.mnp;
        if (readOnly_ || b->locked)
            b->setFlag(QGraphicsItem::ItemIsMovable, false);
        made.push_back(b);
    }
    for (const GroupIn& g : groupIn) {
        Group* grp = createGroup(made[size_t(g.master.toInt())]);
        for (const std::vector<Scalar>& a : g.members) {
            Box* b = made[size_t(a[0].toInt())];
            grp->members_.push_back({b, std::clamp(a[1].toInt(), 0, 255), std::clamp(a[2].toInt(), 0, 255),
                                     std::clamp(a[3].toInt(), 0, 255), std::clamp(a[4].toInt(), 0, 255)});
            b->memberOf_ = grp;
        }
    }
    for (const std::vector<Scalar>& a : lineArr) {
        Line* l = createLine(made[size_t(a[0].toInt())], made[size_t(a[1].toInt())]);
        l->form = a[2].toInt();
        l->segments = a[3].toInt();
        l->firstOrientation = a[4].toInt();
        l->startSymbol = a[5].toInt();
        l->middleSymbol = a[6].toInt();
        l->endSymbol = a[7].toInt();
        l->startSize = a[8].toInt();
        l->middleSize = a[9].toInt();
        l->endSize = a[10].toInt();
        l->symbolFill = a[11].colour(Qt::black);
        l->autoRoute = a[12].toBool();
        l->inFront = a[13].toInt();
        l->penStyle = a[14].toInt();
        l->penWidth = a[15].toInt();
        l->shadowX = a[16].toInt();
        l->shadowY = a[17].toInt();
        l->color = a[18].colour(Qt::black);
        l->locked = a[19].toBool();
        l->recompute();
        if (a[20].toBool())
            l->setSelected(true);
    }
    for (size_t i = 0; i < made.size(); ++i)
        if (boxIn[i].sel)
            made[i]->setSelected(true);
    setReadOnly(readOnly.toBool());
    loading_ = false;
    return true;
}

bool Chart::saveFile(const QString& path, QString* error) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toText().toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool Chart::loadFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return fromText(QString::fromUtf8(f.readAll()), error);
}

// ---- tree layout and path count ----

void Chart::setBranchExpanded(Box* box, bool on)
{
    if (!box)
        return;
    box->expanded = on;
    box->update();
    std::set<Box*> seen{box};
    std::function<void(Box*, bool)> walk = [&](Box* b, bool show) {
        for (Line* l : b->out_) {
            Box* c = l->to_;
            if (c->memberOf_ || !seen.insert(c).second)
                continue;
            c->setVisible(show);
            walk(c, show && c->expanded);
        }
    };
    walk(box, on);
    for (Line* l : lines_)
        l->setVisible(l->from_->isVisible() && l->to_->isVisible());
    if (on)
        emit branchExpanded(box);
    else
        emit branchCollapsed(box);
}

void Chart::treeLayout(Box* root, int direction, double hs, double vs, bool reversed, bool centred, bool balanced, int linkStyle)
{
    const bool across = direction == 2 || direction == 3;
    auto breadth = [&](const Box* b) { return across ? b->size_.height() : b->size_.width(); };
    auto depthOf = [&](const Box* b) { return across ? b->size_.width() : b->size_.height(); };
    auto children = [&](const Box* b) {
        std::vector<Box*> v;
        for (Line* l : reversed ? b->in_ : b->out_)
            v.push_back(reversed ? l->from_ : l->to_);
        return v;
    };
    std::map<Box*, int> level;
    std::map<Box*, double> at;  // breadth position (start)
    std::vector<double> levelDepth;
    std::map<int, double> contour;  // next free breadth per level
    std::set<Box*> placed;

    std::vector<Box*> roots;
    if (root)
        roots.push_back(root);
    else {
        for (Box* b : boxes_) {
            if (b->memberOf_)
                continue;
            if ((reversed ? b->out_ : b->in_).empty())
                roots.push_back(b);
        }
        for (Box* b : boxes_)
            if (!b->memberOf_ && std::find(roots.begin(), roots.end(), b) == roots.end() && !b->in_.empty() && !b->out_.empty())
                roots.push_back(b);  // candidates in cycles; skipped when already placed
    }
    std::vector<Box*> order;
    std::map<Box*, std::vector<Box*>> placedChildren;
    double treeStart = 0;
    std::function<void(Box*, double)> shiftSub = [&](Box* b, double d) {
        at[b] += d;
        contour[level[b]] = std::max(contour[level[b]], at[b] + breadth(b) + hs);
        for (Box* c : placedChildren[b])
            shiftSub(c, d);
    };
    std::function<void(Box*, int)> place = [&](Box* b, int lv) {
        placed.insert(b);
        order.push_back(b);
        level[b] = lv;
        if (int(levelDepth.size()) <= lv)
            levelDepth.resize(lv + 1, 0);
        levelDepth[lv] = std::max(levelDepth[lv], depthOf(b));
        std::vector<Box*>& mine = placedChildren[b];
        for (Box* c : children(b))
            if (!placed.count(c) && !c->memberOf_) {
                place(c, lv + 1);
                mine.push_back(c);
            }
        double pos = std::max(treeStart, contour.count(lv) ? contour[lv] : treeStart);
        if (!mine.empty()) {
            const double first = at[mine.front()], last = at[mine.back()] + breadth(mine.back());
            const double want = centred ? (first + last) / 2 - breadth(b) / 2 : first;
            if (want >= pos)
                pos = want;
            else
                for (Box* c : mine)
                    shiftSub(c, pos - want);
        }
        at[b] = pos;
        contour[lv] = std::max(contour.count(lv) ? contour[lv] : 0.0, pos + breadth(b) + hs);
    };
    // balanced: the spanning tree first, then the packing below
    std::function<void(Box*, int)> collect = [&](Box* b, int lv) {
        placed.insert(b);
        order.push_back(b);
        level[b] = lv;
        if (int(levelDepth.size()) <= lv)
            levelDepth.resize(lv + 1, 0);
        levelDepth[lv] = std::max(levelDepth[lv], depthOf(b));
        for (Box* c : children(b))
            if (!placed.count(c) && !c->memberOf_) {
                placedChildren[b].push_back(c);
                collect(c, lv + 1);
            }
    };
    // Each subtree packed against its left siblings level by level (its outline per level, relative
    // to its own box), once from the left and once from the right; the mean of both packings keeps
    // every gap and mirrors the tree. The parent is centred over its first and last child.
    struct Outline {
        std::vector<double> lo, hi;
    };
    std::map<Box*, double> rel;  // breadth position relative to the parent
    auto gap = [&](const Outline& acc, const Outline& next) {
        double need = -std::numeric_limits<double>::infinity();
        for (size_t d = 0; d < std::min(acc.lo.size(), next.lo.size()); ++d)
            need = std::max(need, acc.hi[d] + hs - next.lo[d]);
        return need;
    };
    // next's levels from level `from` of acc on
    auto merge = [](Outline& acc, const Outline& next, double shift, size_t from = 0) {
        for (size_t d = 0; d < next.lo.size(); ++d) {
            if (d + from < acc.lo.size()) {
                acc.lo[d + from] = std::min(acc.lo[d + from], next.lo[d] + shift);
                acc.hi[d + from] = std::max(acc.hi[d + from], next.hi[d] + shift);
            } else {
                acc.lo.push_back(next.lo[d] + shift);
                acc.hi.push_back(next.hi[d] + shift);
            }
        }
    };
    std::function<Outline(Box*)> pack = [&](Box* b) {
        const std::vector<Box*>& k = placedChildren[b];
        Outline own{{0.0}, {breadth(b)}};
        if (k.empty())
            return own;
        std::vector<Outline> sub;
        sub.reserve(k.size());
        for (Box* c : k)
            sub.push_back(pack(c));
        const size_t n = k.size();
        std::vector<double> fromLeft(n, 0), fromRight(n, 0);
        Outline acc = sub[0];
        for (size_t i = 1; i < n; ++i) {
            fromLeft[i] = gap(acc, sub[i]);
            merge(acc, sub[i], fromLeft[i]);
        }
        // from the right: the same packing of the mirrored outlines
        auto mirrored = [](const Outline& o) {
            Outline m;
            for (size_t d = 0; d < o.lo.size(); ++d) {
                m.lo.push_back(-o.hi[d]);
                m.hi.push_back(-o.lo[d]);
            }
            return m;
        };
        acc = mirrored(sub[n - 1]);
        for (size_t i = n - 1; i-- > 0;) {
            const Outline m = mirrored(sub[i]);
            fromRight[i] = -gap(acc, m);
            merge(acc, m, -fromRight[i]);
        }
        // both packings start at the first child
        const double r0 = fromRight[0];
        for (size_t i = 0; i < n; ++i)
            fromRight[i] -= r0;
        std::vector<double> pos(n);
        for (size_t i = 0; i < n; ++i)
            pos[i] = (fromLeft[i] + fromRight[i]) / 2;
        const double centre = (pos.front() + pos.back() + breadth(k.back())) / 2 - breadth(b) / 2;
        for (size_t i = 0; i < n; ++i) {
            rel[k[i]] = pos[i] - centre;
            merge(own, sub[i], rel[k[i]], 1);
        }
        return own;
    };
    std::function<void(Box*)> settle = [&](Box* b) {
        for (Box* c : placedChildren[b]) {
            at[c] = at[b] + rel[c];
            settle(c);
        }
    };
    for (Box* r : roots)
        if (!placed.count(r)) {
            if (balanced) {
                collect(r, 0);
                const Outline o = pack(r);
                const double lo = *std::min_element(o.lo.begin(), o.lo.end());
                const double hi = *std::max_element(o.hi.begin(), o.hi.end());
                at[r] = treeStart - lo;
                settle(r);
                treeStart += hi - lo + hs;
                continue;
            }
            for (auto& [lv, c] : contour)
                treeStart = std::max(treeStart, c);
            place(r, 0);
        }
    std::vector<double> depthAt(levelDepth.size() + 1, 0);
    for (size_t i = 0; i < levelDepth.size(); ++i)
        depthAt[i + 1] = depthAt[i] + levelDepth[i] + vs;
    QPointF origin(0, 0);
    if (root)
        origin = root->pos();
    else if (!boxes_.empty())
        origin = itemsRect().topLeft();
    auto mapped = [&](Box* b) {
        const double bb = at[b], dd = depthAt[level[b]];
        switch (direction) {
        case 1: return QPointF(bb, -dd - depthOf(b));
        case 2: return QPointF(dd, bb);
        case 3: return QPointF(-dd - depthOf(b), bb);
        default: return QPointF(bb, dd);
        }
    };
    if (order.empty())
        return;
    const QPointF offset = origin - mapped(order.front());
    for (Box* b : order) {
        const QPointF p = mapped(b) + offset;
        b->MoveTo(p.x(), p.y());
    }
    extendDocument();
    if (linkStyle != 0 && linkStyle != 2 && linkStyle != 3)
        return;
    for (Line* l : lines_) {
        if (!placed.count(l->from_) || !placed.count(l->to_))
            continue;
        if (linkStyle == 0) {
            l->form = 1;
            l->segments = 1;
        } else if (linkStyle == 2) {
            l->form = 2;
            l->segments = 3;
            l->firstOrientation = across ? 2 : 1;
        } else {
            l->form = 0;
        }
        l->recompute();
    }
}

int Chart::pathCount(const Box* from, const Box* to)
{
    if (!from || !to)
        return 0;
    int count = 0;
    std::set<const Box*> onPath;
    std::function<void(const Box*)> walk = [&](const Box* b) {
        if (count >= 2)
            return;
        if (b == to) {
            ++count;
            return;
        }
        if (!onPath.insert(b).second)
            return;
        for (const Line* l : b->out_)
            walk(l->to_);
        onPath.erase(b);
    };
    walk(from);
    return std::min(count, 2);
}

}  // namespace fc

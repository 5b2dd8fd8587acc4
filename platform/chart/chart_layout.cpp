// The tree layout of a chart's person boxes, folding of branches and the count of paths.
#include "chart/chart.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace fc {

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

namespace {

// A subtree's outline: its lowest and highest breadth per level, relative to its own box.
struct Outline {
    std::vector<double> lo, hi;
};

// How far next must stand from acc so that every level keeps the gap hs.
double gapBetween(const Outline& acc, const Outline& next, double hs)
{
    double need = -std::numeric_limits<double>::infinity();
    for (size_t d = 0; d < std::min(acc.lo.size(), next.lo.size()); ++d)
        need = std::max(need, acc.hi[d] + hs - next.lo[d]);
    return need;
}

// next's levels, moved by shift, into acc from level `from` of acc on.
void mergeOutline(Outline& acc, const Outline& next, double shift, size_t from = 0)
{
    for (size_t d = 0; d < next.lo.size(); ++d) {
        if (d + from < acc.lo.size()) {
            acc.lo[d + from] = std::min(acc.lo[d + from], next.lo[d] + shift);
            acc.hi[d + from] = std::max(acc.hi[d + from], next.hi[d] + shift);
        } else {
            acc.lo.push_back(next.lo[d] + shift);
            acc.hi.push_back(next.hi[d] + shift);
        }
    }
}

Outline mirrored(const Outline& o)
{
    Outline m;
    for (size_t d = 0; d < o.lo.size(); ++d) {
        m.lo.push_back(-o.hi[d]);
        m.hi.push_back(-o.lo[d]);
    }
    return m;
}

// The boxes the trees start from: the given root, else every free box without a parent, then
// the boxes in cycles (skipped when already placed).
std::vector<Box*> treeRoots(Box* root, const std::vector<Box*>& boxes, bool reversed)
{
    std::vector<Box*> roots;
    if (root) {
        roots.push_back(root);
        return roots;
    }
    for (Box* b : boxes) {
        if (b->masterGroup())
            continue;
        if ((reversed ? b->outgoingLines() : b->incomingLines()).empty())
            roots.push_back(b);
    }
    for (Box* b : boxes)
        if (!b->masterGroup() && std::find(roots.begin(), roots.end(), b) == roots.end() && !b->incomingLines().empty() &&
            !b->outgoingLines().empty())
            roots.push_back(b);
    return roots;
}

// The walk over the trees: every box reached gets its level and its breadth position (at), the
// levels their depth. Breadth runs across the direction, depth along it.
struct TreeWalk {
    bool across = false, reversed = false, centred = true;
    double hs = 0;

    std::map<Box*, int> level;
    std::map<Box*, double> at;  // breadth position (start)
    std::vector<double> levelDepth;
    std::map<int, double> contour;  // next free breadth per level
    std::set<Box*> placed;
    std::vector<Box*> order;
    std::map<Box*, std::vector<Box*>> placedChildren;
    double treeStart = 0;
    std::map<Box*, double> rel;  // balanced: breadth position relative to the parent

    double breadth(const Box* b) const { return across ? b->bounds().height() : b->bounds().width(); }
    double depthOf(const Box* b) const { return across ? b->bounds().width() : b->bounds().height(); }
    std::vector<Box*> children(const Box* b) const
    {
        std::vector<Box*> v;
        for (Line* l : reversed ? b->incomingLines() : b->outgoingLines())
            v.push_back(reversed ? l->origin() : l->destination());
        return v;
    }

    // A box taken into the walk at level lv: its place in the order, its level and the level's depth.
    void enter(Box* b, int lv)
    {
        placed.insert(b);
        order.push_back(b);
        level[b] = lv;
        if (int(levelDepth.size()) <= lv)
            levelDepth.resize(lv + 1, 0);
        levelDepth[lv] = std::max(levelDepth[lv], depthOf(b));
    }

    void shiftSub(Box* b, double d)
    {
        at[b] += d;
        contour[level[b]] = std::max(contour[level[b]], at[b] + breadth(b) + hs);
        for (Box* c : placedChildren[b])
            shiftSub(c, d);
    }

    // The children first, each at the next free breadth of its level; the parent over them
    // (centred or over the first), the children moved on when the parent's level is fuller.
    void place(Box* b, int lv)
    {
        enter(b, lv);
        std::vector<Box*>& mine = placedChildren[b];
        for (Box* c : children(b))
            if (!placed.count(c) && !c->masterGroup()) {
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
    }

    // balanced: the spanning tree first, then the packing below.
    void collect(Box* b, int lv)
    {
        enter(b, lv);
        for (Box* c : children(b))
            if (!placed.count(c) && !c->masterGroup()) {
                placedChildren[b].push_back(c);
                collect(c, lv + 1);
            }
    }

    // Each subtree packed against its left siblings level by level, once from the left and once
    // from the right; the mean of both packings keeps every gap and mirrors the tree. The parent
    // is centred over its first and last child.
    Outline pack(Box* b)
    {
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
            fromLeft[i] = gapBetween(acc, sub[i], hs);
            mergeOutline(acc, sub[i], fromLeft[i]);
        }
        // from the right: the same packing of the mirrored outlines
        acc = mirrored(sub[n - 1]);
        for (size_t i = n - 1; i-- > 0;) {
            const Outline m = mirrored(sub[i]);
            fromRight[i] = -gapBetween(acc, m, hs);
            mergeOutline(acc, m, -fromRight[i]);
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
            mergeOutline(own, sub[i], rel[k[i]], 1);
        }
        return own;
    }

    void settle(Box* b)
    {
        for (Box* c : placedChildren[b]) {
            at[c] = at[b] + rel[c];
            settle(c);
        }
    }

    // One tree from r, beside the trees before it.
    void layTree(Box* r, bool balanced)
    {
        if (balanced) {
            collect(r, 0);
            const Outline o = pack(r);
            const double lo = *std::min_element(o.lo.begin(), o.lo.end());
            const double hi = *std::max_element(o.hi.begin(), o.hi.end());
            at[r] = treeStart - lo;
            settle(r);
            treeStart += hi - lo + hs;
            return;
        }
        for (auto& [lv, c] : contour)
            treeStart = std::max(treeStart, c);
        place(r, 0);
    }

    // The box's place in the chart before the offset: breadth and the depth of its level turned
    // to the direction (0 down, 1 up, 2 right, 3 left).
    QPointF mapped(Box* b, int direction, const std::vector<double>& depthAt)
    {
        const double bb = at[b], dd = depthAt[size_t(level[b])];
        switch (direction) {
        case 1: return QPointF(bb, -dd - depthOf(b));
        case 2: return QPointF(dd, bb);
        case 3: return QPointF(-dd - depthOf(b), bb);
        default: return QPointF(bb, dd);
        }
    }
};

// The lines between placed boxes in the tree's style: 0 straight, 2 cascading, 3 curved.
void styleTreeLines(const std::vector<Line*>& lines, const std::set<Box*>& placed, int linkStyle, bool across)
{
    if (linkStyle != 0 && linkStyle != 2 && linkStyle != 3)
        return;
    for (Line* l : lines) {
        if (!placed.count(l->origin()) || !placed.count(l->destination()))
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

}  // namespace

void Chart::treeLayout(Box* root, int direction, double hs, double vs, bool reversed, bool centred, bool balanced, int linkStyle)
{
    TreeWalk w;
    w.across = direction == 2 || direction == 3;
    w.reversed = reversed;
    w.centred = centred;
    w.hs = hs;
    for (Box* r : treeRoots(root, boxes_, reversed))
        if (!w.placed.count(r))
            w.layTree(r, balanced);

    std::vector<double> depthAt(w.levelDepth.size() + 1, 0);
    for (size_t i = 0; i < w.levelDepth.size(); ++i)
        depthAt[i + 1] = depthAt[i] + w.levelDepth[i] + vs;
    QPointF origin(0, 0);
    if (root)
        origin = root->pos();
    else if (!boxes_.empty())
        origin = itemsRect().topLeft();
    if (w.order.empty())
        return;
    const QPointF offset = origin - w.mapped(w.order.front(), direction, depthAt);
    for (Box* b : w.order) {
        const QPointF p = w.mapped(b, direction, depthAt) + offset;
        b->MoveTo(p.x(), p.y());
    }
    extendDocument();
    styleTreeLines(lines_, w.placed, linkStyle, w.across);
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

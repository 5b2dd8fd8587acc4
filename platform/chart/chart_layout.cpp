// The tree layout of a chart's person boxes, folding of branches and the count of paths.
#include "chart/chart.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <set>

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
    // A box taken into the walk at level lv: its place in the order, its level and the level's depth.
    const auto enter = [&](Box* b, int lv) {
        placed.insert(b);
        order.push_back(b);
        level[b] = lv;
        if (int(levelDepth.size()) <= lv)
            levelDepth.resize(lv + 1, 0);
        levelDepth[lv] = std::max(levelDepth[lv], depthOf(b));
    };
    std::function<void(Box*, int)> place = [&](Box* b, int lv) {
        enter(b, lv);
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
        enter(b, lv);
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

// Test helper of the chart tests: the place a box holds in its group (the member's edges), -1
// each for a box that is no member.
#pragma once

#include "chart/chart.h"

namespace testhilfe {

struct Gruppenplatz {
    int l, t, r, b;
    bool operator==(const Gruppenplatz&) const = default;
};

inline Gruppenplatz gruppenplatz(const fc::Group* g, const fc::Box* b)
{
    for (const fc::Group::Member& m : g->members())
        if (m.box == b)
            return {m.l, m.t, m.r, m.b};
    return {-1, -1, -1, -1};
}

}  // namespace testhilfe

// The growth a benchmark measured over files of two sizes is set beside that of n log n over the
// same counts: the bound a sorted walk allows.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace kd_bench {

// How many times n log n grows from von to bis.
inline double nlogn_wachstum(qint64 von, qint64 bis)
{
    const auto f = [](qint64 n) {
        const double x = double(std::max<qint64>(n, 2));
        return x * std::log(x);
    };
    return f(bis) / f(von);
}

}  // namespace kd_bench

// A family database with messy dates (a date known only by its year, "ABT 85", "10 JAN" and B.C.
// dates that were not dated, a dual year kept as its later year, an unset date column, a death
// before the birth), a pedigree collapse (an ancestor reached along two lines) and a pair of
// persons who are each other's father.
#pragma once

#include "tests/kinlist/fixture.h"

#include "base/saetze/personen.h"

#include <QDate>

#include <set>

class Statistik : public Liste {
protected:
    void SetUp() override;

    // A person with its dates as stored: a day number, Null, or 767011 (no date).
    void roh(qint64 nr, const QString& vn, const QString& nn, const QString& g, qint64 vater, qint64 mutter,
             const db::Value& geburt, const QString& gmaske, const db::Value& tod, const QString& tmaske,
             const QString& ca1 = QStringLiteral(" "));
    static db::Value tag(int j, int m, int t);
    static db::Value keiner();  // 767011
    std::vector<Saetze::Personen::Altersangaben> gewaehlt();
};

// A record-layer write checked against its transaction: run in one the caller rolls back, it
// announces nothing and leaves what `stand` reads as it was; run in one the caller commits, it
// announces nothing before the commit and then `erwartet`.
#pragma once

#include "base/saetze/melder.h"
#include "db/db.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace schreibweg {

template <class Meldung>
void zuruecknehmen_und_festschreiben(db::Database& kd, const std::function<void()>& schreiben,
                                     const std::function<QString()>& stand, const std::vector<Meldung>& gemeldet,
                                     const std::vector<Meldung>& erwartet)
{
    const QString vorher = stand();
    {
        db::Transaction t(kd);
        schreiben();
    }  // the caller rolls back
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(stand(), vorher);
    {
        db::Transaction t(kd);
        schreiben();
        EXPECT_TRUE(gemeldet.empty());  // nothing before the commit
        t.commit();
    }
    EXPECT_EQ(gemeldet, erwartet);
}

// The write run in a transaction while the check before every announcement throws: it fails, the
// transaction rolls back, and the check is gone again afterwards.
template <class Schreiben>
void am_pruefpunkt_scheitern(db::Database& kd, const Schreiben& schreiben)
{
    Saetze::melde_pruefpunkt() = [](Saetze::Satzart, qint64, Saetze::Satzaenderung) {
        throw db::Error{db::ErrGeneral, QStringLiteral("Pruefpunkt")};
    };
    {
        db::Transaction t(kd);
        EXPECT_THROW(schreiben(), db::Error);
    }
    Saetze::melde_pruefpunkt() = {};
}

}  // namespace schreibweg

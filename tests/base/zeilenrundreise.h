// A row type of the record layer on a copy of the sample database: every column read by key, from
// a record set and in the walk, copied under a new number, changed, saved and read back; a failed or
// rolled-back save and a failed insert leave the table as it was and announce nothing.
#pragma once

#include "base/saetze/melder.h"
#include "db/db.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

namespace Zeilenrundreise {

using namespace Saetze;

using Meldung = std::tuple<QString, qint64, Satzaenderung>;

class Satzzeilen : public Beispielkopie {
protected:
    void gemeldet_hinzu(Satzart art, qint64 n, Satzaenderung a, const QObject*) override
    {
        gemeldet.emplace_back(tabelle(art), n, a);
    }

    std::vector<Meldung> gemeldet;
};

// The layer's insert of a whole row, picked by its type where a counter-and-name insert of the
// same name is declared too: Einfuegen<Ort>(Orte::einfuegen).
template <class S>
using Einfuegen = qint64 (*)(db::Database&, S, const std::function<void()>&);

// What a row type's test needs: the layer's functions and a change of every column but the number.
template <class S>
struct Art {
    const char* tabelle;
    std::function<std::optional<S>(db::Database&, qint64)> lesen;
    std::function<std::vector<S>(db::Database&)> alle;
    std::function<S(const db::Dynaset&)> aus_zeile;
    std::function<bool(db::Database&, const S&, const std::function<void()>&)> speichern;
    std::function<qint64(db::Database&, S, const std::function<void()>&)> einfuegen;
    std::function<void(S&)> aendern;
    // A column whose value is unique in the table (nullptr: none) and how a copy of a row gets
    // a value of its own there.
    const char* eindeutig = nullptr;
    std::function<void(S&)> unterscheiden = {};
};

template <class S>
void rundreise(db::Database& kd, std::vector<Meldung>& gemeldet, const Art<S>& a)
{
    const QString tabelle = QString::fromLatin1(a.tabelle);
    const std::vector<S> alle = a.alle(kd);
    ASSERT_FALSE(alle.empty());
    const qint64 zeilen = kd.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt();
    EXPECT_EQ(qint64(alle.size()), zeilen);
    for (size_t i = 1; i < alle.size(); ++i)
        EXPECT_LT(alle[i - 1].nummer, alle[i].nummer);

    // Read by key and from a record set over every column: the same row.
    const S alt = alle.front();
    EXPECT_EQ(a.lesen(kd, alt.nummer), alt);
    auto r = kd.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(alt.nummer)});
    r->moveFirst();
    EXPECT_EQ(a.aus_zeile(*r), alt);
    EXPECT_EQ(
        kd.scalar(QStringLiteral("SELECT erfasst FROM %1 WHERE Counter = ?1").arg(tabelle), {db::Value(alt.nummer)}).toDouble(),
        alt.erfasst);
    EXPECT_FALSE(a.lesen(kd, 999999));

    // The row type carries every column of the table: a copy under a new number stores what the
    // row holds (an unset column as 0 or blank).
    S kopie = alt;
    kopie.nummer = 0;
    if (a.unterscheiden)
        a.unterscheiden(kopie);
    const qint64 k = a.einfuegen(kd, kopie, {});
    auto z = kd.openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter IN (?1, ?2) ORDER BY Counter = ?2").arg(tabelle),
                            {db::Value(alt.nummer), db::Value(k)});
    ASSERT_EQ(z->recordCount(), 2);
    for (const QString& spalte : z->columns()) {
        if (spalte == u"Counter" || (a.eindeutig && spalte == QLatin1String(a.eindeutig)))
            continue;
        const db::Value v = z->valueAt(0, spalte), w = z->valueAt(1, spalte);
        EXPECT_TRUE(v == w || (v.isNull() && (w.text().isEmpty() || w == db::Value(0)))) << spalte.toStdString();
    }
    gemeldet.clear();

    // Every column changed, saved, read back; announced once after the commit.
    S neu = alt;
    a.aendern(neu);
    gemeldet.clear();
    EXPECT_TRUE(a.speichern(kd, neu, {}));
    EXPECT_EQ(a.lesen(kd, alt.nummer), neu);
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{tabelle, alt.nummer, Satzaenderung::Gespeichert}}));

    // Saved again unchanged: nothing written, nothing announced.
    gemeldet.clear();
    EXPECT_TRUE(a.speichern(kd, neu, {}));
    EXPECT_TRUE(gemeldet.empty());

    // A save that fails before its commit: the stored row stays, nothing is announced.
    S verworfen = neu;
    a.aendern(verworfen);
    EXPECT_THROW(a.speichern(kd, verworfen, [] { throw db::Error{db::ErrGeneral, QStringLiteral("Test")}; }), db::Error);
    EXPECT_EQ(a.lesen(kd, alt.nummer), neu);
    EXPECT_TRUE(gemeldet.empty());
    // So does a save inside a transaction rolled back afterwards.
    {
        db::Transaction tr(kd);
        EXPECT_TRUE(a.speichern(kd, verworfen, {}));
    }
    EXPECT_EQ(a.lesen(kd, alt.nummer), neu);
    EXPECT_TRUE(gemeldet.empty());

    // A missing row is not created by a save.
    S fehlt = neu;
    fehlt.nummer = 999999;
    EXPECT_FALSE(a.speichern(kd, fehlt, {}));
    EXPECT_FALSE(a.lesen(kd, 999999));

    // A new row under the next free number, every column as given.
    S frisch = neu;
    frisch.nummer = 0;
    a.aendern(frisch);
    const qint64 n = a.einfuegen(kd, frisch, {});
    EXPECT_GT(n, 0);
    EXPECT_TRUE(std::none_of(alle.begin(), alle.end(), [n](const S& s) { return s.nummer == n; }));
    frisch.nummer = n;
    EXPECT_EQ(a.lesen(kd, n), frisch);
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{tabelle, n, Satzaenderung::Angelegt}}));
    gemeldet.clear();
    S nochmal = frisch;
    nochmal.nummer = 0;
    if (a.unterscheiden)
        a.unterscheiden(nochmal);
    const auto anzahl = [&] { return kd.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).toInt(); };
    const qint64 vorher = anzahl();
    EXPECT_THROW(a.einfuegen(kd, nochmal, [] { throw db::Error{db::ErrGeneral, QStringLiteral("Test")}; }), db::Error);
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_TRUE(gemeldet.empty());
}

}  // namespace Zeilenrundreise

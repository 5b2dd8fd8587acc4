// The shipped glossary database as the build generates it from data/glossar.
#include "bibliothek/glossary/crypter.h"
#include "bibliothek/glossary/glossar.h"

#include "rtf/rtf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace Bibliothek;

// Reads the whole database once and checks each term by itself, then checks the link tables with
// queries that count the offending rows.
TEST(GlossarAusgeliefert, TermsLinksAndSourcesHoldTogether)
{
    const QString pfad = QStringLiteral(KD_PROGRAM_DIR) + QStringLiteral("/bibliothek/glossary.mdb");
    ASSERT_TRUE(QFile::exists(pfad));
    auto d = db::Database::open(pfad, {false, true, false});
    bool counter = false;
    // Looks for a unique index by its name, as the column alone doesn't tell whether numbers can
    // repeat.
    for (const db::IndexDef& ix : d->indexes(QStringLiteral("Begriff")))
        counter = counter || (ix.name == QStringLiteral("Counter") && ix.unique);
    EXPECT_TRUE(counter);

    QSet<QChar> kategorien;
    int haupt = 0, n = 0;
    db::Statement st(*d, "SELECT Counter, namen, Soundex, erlaeuterung, Vorkommen, hauptbegriff FROM Begriff");
    while (st.step()) {
        ++n;
        const QString name = st.text(1);
        EXPECT_FALSE(name.trimmed().isEmpty());
        // The stored code must match what the program computes now; otherwise searches by sound
        // would miss the term.
        EXPECT_EQ(st.text(2), begriff_soundex(name)) << qPrintable(name);
        const QString erl = Crypter::entschluesseln(st.bytes(3));
        EXPECT_TRUE(rtf::isRtf(erl)) << qPrintable(name);
        // An RTF frame without any text would pass the check above, so the plain text is tested as
        // well.
        EXPECT_FALSE(klartext(erl).trimmed().isEmpty()) << qPrintable(name);
        // Each character is one category. The blank in front is trimmed, or it would count as a
        // category of its own.
        for (const QChar c : st.text(4).trimmed())
            kategorien.insert(c);
        haupt += st.integer(5) != 0;
    }
    EXPECT_GE(n, 300);
    EXPECT_GT(haupt, 20);
    EXPECT_EQ(kategorien.size(), Kategorienzahl);

    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS l WHERE NOT EXISTS (SELECT 1 FROM Begriff WHERE "
                                       "Counter = l.Begriff1) OR NOT EXISTS (SELECT 1 FROM Begriff WHERE Counter = l.Begriff2)"))
                  .toInt(),
              0);
    // A link counts the same in both directions, so 1-5 and 5-1 are duplicates. The rowid
    // comparison looks at each pair once and keeps a row from matching itself.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS a JOIN Begriff_DS b ON a.rowid < b.rowid AND "
                                       "((a.Begriff1 = b.Begriff1 AND a.Begriff2 = b.Begriff2) OR "
                                       "(a.Begriff1 = b.Begriff2 AND a.Begriff2 = b.Begriff1))"))
                  .toInt(),
              0);
    // Lower bounds, because the checks for zero would also succeed on empty tables.
    EXPECT_GT(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff_DS")).toInt(), 200);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS l WHERE NOT EXISTS "
                                       "(SELECT 1 FROM Quellen WHERE Counter = l.quelle)"))
                  .toInt(),
              0);
    EXPECT_GT(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")).toInt(), 100);
}

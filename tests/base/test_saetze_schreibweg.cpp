// Every write of the record layer announces what it changed: each case runs one write of the layer
// on a copy of the sample, the tables are read back before and after, and each changed record
// table's kind must have been announced (a link table's change: the record it belongs to); no
// other table may change.
#include "base/saetze/adressen.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/familien.h"
#include "base/saetze/melder.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// Listens to the record layer while a test writes. Announcements collect in gemeldet, and abbild
// reads the tables, so a test can set what was said against what really changed.
class Schreibweg : public Beispielkopie {
protected:
    // Keeps the kind and the number and drops the sort of change and the sender, because the cases
    // below compare kinds alone.
    void gemeldet_hinzu(Satzart art, qint64 n, Satzaenderung, const QObject*) override { gemeldet.emplace_back(art, n); }

    // Each table's rows, as one digest.
    std::map<QString, QByteArray> abbild()
    {
        std::map<QString, QByteArray> r;
        for (const QString& t : kd->tables()) {
            QCryptographicHash h(QCryptographicHash::Sha1);
            // The rows go into the digest one after another, so a fixed order is needed: without
            // ORDER BY two reads of an unchanged table could give different digests.
            db::Statement st(*kd, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            while (st.step())
                for (int i = 0; i < st.columnCount(); ++i) {
                    // Null gets a mark of its own, so a column going from Null to empty text still
                    // changes the digest.
                    h.addData(st.isNull(i) ? QByteArrayLiteral("\x01N") : st.text(i).toUtf8());
                    // The zero byte ends each value; without it the columns "ab", "c" and "a",
                    // "bc" would hash alike.
                    h.addData(QByteArray(1, '\0'));
                }
            // Keys are lower case because the expected table names in the cases are written that
            // way.
            r[t.toLower()] = h.result();
        }
        return r;
    }
    qint64 erster(const char* sql) { return kd->scalar(QString::fromLatin1(sql)).toInt(); }

    std::vector<std::pair<Satzart, qint64>> gemeldet;
};

}  // namespace

TEST_F(Schreibweg, EachWriteAnnouncesTheKindsItChanged)
{
    const qint64 person = erster("SELECT MIN(Counter) FROM Daten");
    const qint64 dokument = erster("SELECT MIN(Counter) FROM Dokument");
    const qint64 ereignis = erster("SELECT MIN(Counter) FROM Ereignis");
    // The kind of the first event, so setting this kind's level has at least that event to change.
    const qint64 art = erster("SELECT Art FROM Ereignis WHERE Counter = (SELECT MIN(Counter) FROM Ereignis)");
    const qint64 familie = erster("SELECT MIN(Counter) FROM Familie");
    // A second family is needed for the start family to move from one to the other; with a single
    // family MIN and MAX meet and the assertion below stops the test.
    const qint64 andere = erster("SELECT MAX(Counter) FROM Familie");
    const qint64 baum = erster("SELECT MIN(Counter) FROM Baum");
    // Only a person with a father will do: clearing the parents of one without any could leave the
    // row as it was, and the case would see no changed table.
    const qint64 kind = erster("SELECT MIN(Counter) FROM Daten WHERE Vater > 0");
    const qint64 adresse = erster("SELECT MIN(Counter) FROM Adressen");
    ASSERT_GT(person, 0);
    ASSERT_GT(dokument, 0);
    ASSERT_GT(ereignis, 0);
    ASSERT_NE(familie, andere);
    ASSERT_GT(baum, 0);
    ASSERT_GT(kind, 0);
    ASSERT_GT(adresse, 0);
    const Verknuepfungen::Ende p{person, QStringLiteral("D")}, d{dokument, QStringLiteral("U")};

    struct Fall {
        const char* was;
        // Runs before the first snapshot, so its changes count neither as the write's tables nor
        // as its announcements.
        std::function<void()> vorher;  // what the write needs, not checked
        std::function<void()> schreiben;
        std::set<QString> tabellen;  // the tables it changes
        // Compared as a set, so repeated announcements of one kind count once.
        std::set<Satzart> arten;     // the kinds it must announce
    } const faelle[] = {
        {"typed link written", {}, [&] { Verknuepfungen::verbinden(*kd, p, d); }, {"quellen_ds"}, {Satzart::Person}},
        {"typed link removed",
         [&] { Verknuepfungen::verbinden(*kd, p, d); },
         [&] { Verknuepfungen::loesen(*kd, p, d); },
         {"quellen_ds"},
         {Satzart::Person}},
        {"pending links taken over by the saved event",
         [&] {
             // The link is made with number 0 in place of an event's number; the write under test
             // then hands it to the saved event.
             Verknuepfungen::verbinden(*kd, {0, QStringLiteral("E")}, d);
         },
         [&] { Verknuepfungen::vorgemerkte_uebernehmen(*kd, ereignis, QStringLiteral("E")); },
         {"quellen_ds"},
         {Satzart::Ereignis}},
        {"chronicle level of an event kind",
         [&] { kd->execute(QStringLiteral("UPDATE Ereignis SET Level = 0 WHERE Art = ?1"), {db::Value(art)}); },
         [&] { Ereignisse::level_setzen(*kd, art, 3); },
         {"ereignis"},
         {Satzart::Ereignis}},
        {"family members", {}, [&] { Familien::mitglieder_setzen(*kd, familie, {person}); }, {"daten_ds"}, {Satzart::Familie}},
        {"start family",
         [&] { kd->execute(QStringLiteral("UPDATE Familie SET start_fam = 'X' WHERE Counter = ?1"), {db::Value(andere)}); },
         [&] { Familien::startfamilie_setzen(*kd, familie); },
         {"familie"},
         {Satzart::Familie}},
        {"parents of a person", {}, [&] { Personen::eltern_setzen(*kd, kind, 0, 0); }, {"daten"}, {Satzart::Person}},
        {"letter linked to its address",
         {},
         [&] { Adressen::brief_verweisen(*kd, adresse, dokument); },
         {"quellen_ds"},
         {Satzart::Adresse}},
        {"letter stored over its document",
         {},
         [&] {
             // The number of an existing document makes this an overwrite, so the case expects a
             // change in that table and no other.
             Dokumente::brief_ablegen(*kd, {dokument, "Brief ", "Betreff ", "Info ", "{\\rtf1 x}", 45000, 45000.5, 0});
         },
         {"dokument"},
         {Satzart::Dokument}},
        {"letter's new address",
         {},
         [&] {
             Adressen::anlegen(*kd, {"Pfarramt", "Kirchweg 1", ""}, 45000.5);
         },
         {"adressen"},
         {Satzart::Adresse}},
        {"chart template",
         {},
         [&] { Diagramme::baum_vorlage_setzen(*kd, baum, QStringLiteral("neu.ini")); },
         {"baum"},
         {Satzart::Baum}},
    };
    // The cases share one database copy and run in this order, so each starts from what the
    // earlier ones left. A new case should prepare what it relies on in vorher.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.vorher)
            f.vorher();
        const auto davor = abbild();
        // Drops what the preparation announced; otherwise its kinds would be counted for the
        // write.
        gemeldet.clear();
        f.schreiben();
        const auto danach = abbild();
        std::set<QString> geaendert;
        // Looking up with at() throws for a table the first snapshot lacks, so a write that
        // creates a table fails the test.
        for (const auto& [t, h] : danach)
            if (davor.at(t) != h)
                geaendert.insert(t);
        // Equality works both ways: an unexpected table fails, and so does a write that changed
        // nothing.
        EXPECT_EQ(geaendert, f.tabellen);
        std::set<Satzart> arten;
        for (const auto& [a, n] : gemeldet)
            arten.insert(a);
        EXPECT_EQ(arten, f.arten);
        for (const QString& t : geaendert) {
            // Where satzart gives no kind for a table, this check is skipped and the kinds listed
            // in the case are the only ones that count.
            if (const std::optional<Satzart> a = satzart(t)) {
                EXPECT_TRUE(arten.count(*a)) << t.toStdString() << " changed, its kind not announced";
            }
        }
    }
}

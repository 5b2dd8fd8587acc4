/*
 * Checks when the main persons of a marriage event get linked as a couple: which events lead to a
 * question, how the answers steer the outcome, which row lands in Daten_DS and what is announced.
 * Each test writes events and participants through the fixture, hands Ehepartner_verknuepfen a
 * scripted Antworten, and compares the log of questions and the text from links(). A script is
 * used up as it is read, so a call that may ask needs a fresh one.
 */
#include "fixture.h"

#include "base/saetze/melder.h"
#include "genealogy/ehepartner.h"

#include <deque>
#include <tuple>

using namespace ZIVIR1;

namespace {

// Answers from a script; records the questions asked ("J" the link question, "A" the confirmation).
class Antworten : public Ehepartnerfragen {
public:
    explicit Antworten(std::deque<bool> a = {}) : antworten(std::move(a)) {}
    bool verknuepfen() override { return naechste("J"); }
    bool nicht_verknuepfen_bestaetigen() override { return naechste("A"); }
    QString gefragt;

private:
    // Logs the question before looking at the script, so gefragt also shows one that was not
    // expected. With the script used up the test fails but the answer is true, since true ends the
    // dialog at either question, whereas false would make it ask again without end.
    bool naechste(const char* frage)
    {
        gefragt += QString::fromLatin1(frage);
        if (antworten.empty())
            ADD_FAILURE() << "unexpected question " << frage;
        const bool a = antworten.empty() ? true : antworten.front();
        if (!antworten.empty())
            antworten.pop_front();
        return a;
    }
    std::deque<bool> antworten;
};

class Ehepartner : public kdtest::Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        for (qint64 p = 1; p <= 4; ++p)
            person(p, "P", QString::number(p), p % 2 ? "M" : "W");
    }
    // Inserts the participants in the order of teil; the test of the first and last main person
    // depends on that order.
    qint64 hochzeit(qint64 c, int art, const std::vector<std::pair<qint64, QString>>& teil)
    {
        ereignis(c, art);
        for (const auto& [p, r] : teil)
            teilnehmer(p, c, r);
        return c;
    }
    // Gives one word per row as source, kind, target, in insertion order: "2E1" is a link from 2
    // to 1. An empty table gives an empty string.
    QString links()
    {
        QStringList l;
        auto ds = db->openDynaset("SELECT Quelle, Ziel, Art FROM Daten_DS ORDER BY rowid");
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                l << QStringLiteral("%1%2%3").arg(ds->field("Quelle").text(), ds->field("Art").text(), ds->field("Ziel").text());
        return l.join(u' ');
    }
};

TEST_F(Ehepartner, WhenNoQuestionIsAsked)
{
    hochzeit(10, 4, {{1, "d"}});            // one main person
    hochzeit(11, 4, {{1, "d"}, {2, "D"}});  // "D" is no main person
    hochzeit(12, 1, {{1, "d"}, {2, "d"}});  // no marriage
    hochzeit(13, 4, {{3, "d"}, {3, "d"}});  // the same person twice is no couple
    hochzeit(14, 4, {{1, "d"}, {2, "d"}});
    ehe(2, 1);  // already linked the other way round
    // One empty script serves all six calls, so a question from any of them fails the test. Event
    // 999 was never created.
    Antworten a;
    for (qint64 e : {10, 11, 12, 13, 14, 999})
        EXPECT_FALSE(Ehepartner_verknuepfen(*db, e, a)) << e;
    EXPECT_EQ(a.gefragt, "");
    EXPECT_EQ(links(), "2E1");
}

TEST_F(Ehepartner, AnswersDecide)
{
    struct Fall {
        std::deque<bool> antworten;
        QString gefragt;
        bool verknuepft;
    };
    const std::vector<Fall> faelle{
        {{true}, "J", true},
        {{false, true}, "JA", false},         // No, then OK: unlinked
        {{false, false, true}, "JAJ", true},  // No, then Cancel asks again
        {{false, false, false, true}, "JAJA", false},
    };
    qint64 e = 20;
    for (const Fall& f : faelle) {
        // The link left by the case before would suppress the question for the same couple.
        db->execute("DELETE FROM Daten_DS");
        hochzeit(++e, 18, {{1, "d"}, {2, "d"}});
        Antworten a(f.antworten);
        EXPECT_EQ(Ehepartner_verknuepfen(*db, e, a), f.verknuepft);
        EXPECT_EQ(a.gefragt, f.gefragt);
        EXPECT_EQ(links(), f.verknuepft ? "1E2" : "");
    }
}

TEST_F(Ehepartner, FirstAndLastMainPersonAndTheSwitch)
{
    // Person 4 comes first but is no main person. Of the main persons 1, 2 and 3 the outer two are
    // linked and 2 is left out.
    hochzeit(30, 4, {{4, "D"}, {1, "d"}, {2, "d"}, {3, "d"}});
    Antworten ja({true});
    EXPECT_TRUE(Ehepartner_verknuepfen(*db, 30, ja));
    EXPECT_EQ(links(), "1E3");
    EXPECT_EQ(db->scalar("SELECT Personart FROM Daten_DS").toInt(), 0);

    // Without this the existing link alone would explain the refusal, and the switch would not be
    // tested.
    db->execute("DELETE FROM Daten_DS");
    ini("Ansicht", "Ehepartnerauto", "0");
    Antworten nie;
    EXPECT_FALSE(Ehepartner_verknuepfen(*db, 30, nie));
    EXPECT_EQ(nie.gefragt, "");
    EXPECT_EQ(links(), "");
}

TEST_F(Ehepartner, TheLinkAnnouncesBothPersonsAsSavedAndARefusalNothing)
{
    hochzeit(40, 4, {{1, "d"}, {2, "d"}});
    using Meldung = std::tuple<Saetze::Satzart, qint64, Saetze::Satzaenderung>;
    std::vector<Meldung> gemeldet;
    const QMetaObject::Connection c = QObject::connect(
        &Saetze::Satzmelder::instanz(), &Saetze::Satzmelder::satzGeaendert,
        [&](Saetze::Satzart a, qint64 n, Saetze::Satzaenderung w, const QObject*) { gemeldet.emplace_back(a, n, w); });
    Antworten nein({false, true});
    EXPECT_FALSE(Ehepartner_verknuepfen(*db, 40, nein));
    EXPECT_TRUE(gemeldet.empty());
    Antworten ja({true});
    EXPECT_TRUE(Ehepartner_verknuepfen(*db, 40, ja));
    // The lambda writes into the local vector and the connection has no context object to end it,
    // so it is cut before the vector goes out of scope.
    QObject::disconnect(c);
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Saetze::Satzart::Person, 1, Saetze::Satzaenderung::Gespeichert},
                                              {Saetze::Satzart::Person, 2, Saetze::Satzaenderung::Gespeichert}}));
    EXPECT_EQ(links(), "1E2");
}

}  // namespace

// The record layer on the sample database: its look-ups, and the record notifier announcing a
// write once its transaction commits, never for a rolled-back one.
#include "base/saetze/adressen.h"
#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/familien.h"
#include "base/saetze/leser.h"
#include "base/saetze/melder.h"
#include "base/saetze/namen.h"
#include "base/saetze/notizen.h"
#include "base/saetze/online.h"
#include "base/saetze/orte.h"
#include "base/saetze/personen.h"
#include "base/saetze/satz.h"
#include "base/saetze/stichwoerter.h"
#include "base/saetze/verknuepfungen.h"
#include "sys/textzahl.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "beispielkopie.h"
#include "schreibweg.h"

using namespace Saetze;

namespace {

// Catches what the notifier reports while a test runs against `kd`, the database the base class
// provides. The tests compare the whole vector, so the order of announcements and the absence of
// extra ones are checked along with their content.
class Beispiel : public Beispielkopie {
protected:
    // Replaces the base class hook and records its four arguments unchanged and in call order. The
    // source is kept as a plain pointer and compared by address; nothing here dereferences it.
    void gemeldet_hinzu(Satzart t, qint64 n, Satzaenderung a, const QObject* q) override { gemeldet.emplace_back(t, n, a, q); }

    using Meldung = std::tuple<Satzart, qint64, Satzaenderung, const QObject*>;
    // Grows until a test clears it. GoogleTest builds a new fixture for each test, so it starts
    // empty there, but a later phase of the same test has to clear it first or the entries of the
    // earlier phase would spoil the comparison.
    std::vector<Meldung> gemeldet;
};

// Keeps "no record" apart from "a blank name": nullopt stays nullopt, while a text of blanks
// becomes an empty string. The trim lets expectations be written without any padding the stored
// text may have.
std::optional<QString> getrimmt(const std::optional<QString>& t)
{
    if (!t)
        return std::nullopt;
    return textzahl::trim(*t);
}

// Arguments run year, month, day. Midnight keeps a time of day out of the result, so the value can
// be compared with a stored date that has none.
double serial(int j, int m, int t)
{
    return db::toSerial(QDateTime(QDate(j, m, t), QTime(0, 0)));
}

}  // namespace

// Looks up places and notes with the same numbers, since the two have separate numbering: 3 is
// Lohra as a place and Kirchenbuch Marburg as a note. Zero, a negative number and a number beyond
// the data must all give nullopt.
TEST_F(Beispiel, NamesOfPlacesAndNotesByNumber)
{
    struct Fall {
        qint64 nummer;
        std::optional<QString> ort, notiz;
    };
    const Fall faelle[] = {
        {2, QStringLiteral("Hessen"), QStringLiteral("Kirchenbuch Lohra")},
        {3, QStringLiteral("Lohra"), QStringLiteral("Kirchenbuch Marburg")},
        {8, QStringLiteral("Stuttgart"), std::nullopt},
        {4, QStringLiteral("Marburg"), QStringLiteral("Standesamtsregister Gießen")},
        {0, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt},
        {99999, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(getrimmt(Orte::name(*kd, f.nummer)), f.ort) << f.nummer;
        // For number 8 the table states an expectation for the place alone. Its nullopt in the
        // note column is filler, so the note look-up must be left out here.
        if (f.nummer != 8) {
            EXPECT_EQ(getrimmt(Notizen::name(*kd, f.nummer)), f.notiz) << f.nummer;
        }
    }
    EXPECT_EQ(Orte::mit_namen(*kd, QStringLiteral("LOHRA")), 3);  // case ignored
    // The ß here and the ü below have to survive the comparison that ignores case. A name that is
    // not found gives 0, not an optional, so callers have to treat 0 as "none".
    EXPECT_EQ(Orte::mit_namen(*kd, QStringLiteral("gießen")), 5);
    EXPECT_EQ(Orte::mit_namen(*kd, QStringLiteral("Atlantis")), 0);
    EXPECT_EQ(Notizen::mit_namen(*kd, QStringLiteral("kirchenbücher")), 1);
}

// Checks three look-ups of the same person against each other as well as against the table:
// parents, existence and life dates must agree on whether the person is there. The children
// look-up then reads the same parent links from the other side.
TEST_F(Beispiel, PersonsParentsAndLifeDates)
{
    struct Fall {
        qint64 person;
        // Holds sex, father and mother in that order, with 0 for a parent that is not recorded.
        // nullopt marks a person who does not exist, and the loop derives the expected existence
        // from it.
        std::optional<Personen::Eltern> eltern;
        double geburt, tod;
        const char* ca1;
    };
    // Person 5 has father 1 and mother 2, which is what the children look-ups after the loop find
    // again from the parents' side. The dates of the missing person are fillers, because the loop
    // leaves before it compares them.
    const Fall faelle[] = {
        {1, Personen::Eltern{QStringLiteral("M"), 0, 0}, serial(1762, 3, 12), serial(1831, 11, 4), ""},
        {5, Personen::Eltern{QStringLiteral("M"), 1, 2}, serial(1789, 6, 23), serial(1855, 4, 11), ""},
        {6, Personen::Eltern{QStringLiteral("W"), 3, 4}, serial(1792, 10, 5), serial(1860, 3, 2), ""},
        {2, Personen::Eltern{QStringLiteral("W"), 0, 0}, serial(1765, 1, 1), serial(1829, 2, 17), "ca"},  // a year alone
        {99999, std::nullopt, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Personen::eltern(*kd, f.person), f.eltern) << f.person;
        EXPECT_EQ(Personen::vorhanden(*kd, f.person), f.eltern.has_value()) << f.person;
        const auto l = Personen::lebensdaten(*kd, f.person);
        ASSERT_EQ(l.has_value(), f.eltern.has_value()) << f.person;
        // Both sides were just found equal, so an empty result here is the expected one for the
        // missing person. Going on would dereference an empty optional.
        if (!l)
            continue;
        EXPECT_DOUBLE_EQ(l->geburtsdatum.toDouble(), f.geburt) << f.person;
        EXPECT_DOUBLE_EQ(l->sterbedatum.toDouble(), f.tod) << f.person;
        EXPECT_EQ(textzahl::trim(l->ca1), QLatin1String(f.ca1)) << f.person;
    }
    // The vectors are compared as they come, so the order 5 before 7 is expected too. The role
    // matters as well: person 2 has these children as mother and none as father.
    EXPECT_EQ(Personen::kinder(*kd, 1, Personen::Elternteil::Vater), (std::vector<qint64>{5, 7}));
    EXPECT_EQ(Personen::kinder(*kd, 2, Personen::Elternteil::Mutter), (std::vector<qint64>{5, 7}));
    EXPECT_TRUE(Personen::kinder(*kd, 2, Personen::Elternteil::Vater).empty());
}

// Compares the separate name parts with the composed forms. A missing person gives nullopt for the
// parts and for the list name, but an empty string for the full name, so the full name alone
// cannot tell a missing person from a nameless one.
TEST_F(Beispiel, PersonsNames)
{
    const auto n = Personen::namen(*kd, 1);
    ASSERT_TRUE(n);
    EXPECT_TRUE(textzahl::trim(n->nnamen) == QLatin1String("Ammerbach")) << n->nnamen.toStdString();
    EXPECT_TRUE(n->vnamen.contains(QLatin1String("Johann"))) << n->vnamen.toStdString();
    EXPECT_TRUE(Personen::listname(*kd, 1)->contains(QLatin1String("Ammerbach")));
    // The full name is the trimmed first names, one blank and the surname. Trimming before joining
    // matters: a blank kept at the end of the first names would show up as a double blank in the
    // middle.
    EXPECT_EQ(Personen::vollname(*kd, 1), textzahl::trim(n->vnamen) + u' ' + QStringLiteral("Ammerbach"));
    EXPECT_FALSE(Personen::namen(*kd, 99999));
    EXPECT_FALSE(Personen::listname(*kd, 99999));
    EXPECT_EQ(Personen::vollname(*kd, 99999), QString());
}

// Follows links in both directions and by kind. A link end is a number plus a kind letter, since
// numbers repeat across tables, and a look-up by number alone would mix up different records.
TEST_F(Beispiel, LinksByKind)
{
    using E = Verknuepfungen::Ende;
    EXPECT_EQ(Verknuepfungen::ehepartner(*kd, 1), (std::vector<qint64>{2}));
    EXPECT_EQ(Verknuepfungen::ehepartner(*kd, 2), (std::vector<qint64>{1}));  // either end of the row
    EXPECT_EQ(Verknuepfungen::ehepartner(*kd, 9), (std::vector<qint64>{10}));
    EXPECT_TRUE(Verknuepfungen::ehepartner(*kd, 7).empty());
    EXPECT_EQ(Verknuepfungen::ziele(*kd, 8, QStringLiteral("E")), (std::vector<E>{{2, QStringLiteral("U")}}));
    // Reads backwards what `ziele` reads forwards: the sources that point at record 2 of kind U.
    // The three searches ask only whether each source is present, so further sources in the sample
    // do no harm.
    const auto q = Verknuepfungen::quellen(*kd, 2, QStringLiteral("U"));
    EXPECT_NE(std::find(q.begin(), q.end(), E{8, QStringLiteral("E")}), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), E{93, QStringLiteral("E")}), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), E{8, QStringLiteral("D")}), q.end());
    // The kind counts: person 8 and event 8 are different records.
    EXPECT_EQ(Verknuepfungen::ziele(*kd, 8, QStringLiteral("D")), (std::vector<E>{{2, QStringLiteral("U")}}));
    EXPECT_TRUE(Verknuepfungen::ziele(*kd, 8, QStringLiteral("F")).empty());

    // Collects just the person numbers, because a member carries more than its number. Comparing
    // the vector also fixes the order in which the family's members come.
    std::vector<qint64> m;
    for (const auto& x : Familien::mitglieder(*kd, 1))
        m.push_back(x.person);
    EXPECT_EQ(m, (std::vector<qint64>{1, 2, 5, 7}));
}

// The prepared look-ups of a print run give what the single look-ups give, and nothing for a
// missing record.
TEST_F(Beispiel, PrintRunReaderMatchesTheSingleLookUps)
{
    // One reader serves the whole test, so its look-ups run repeatedly with changing numbers. A
    // binding or a row left over from the person before would show as a difference from the single
    // look-ups.
    Leser l(*kd);
    // The missing person comes last on purpose of coverage: after four successful reads the reader
    // must come back empty, not with the row it read before.
    for (qint64 p : {1, 2, 5, 6, 99999}) {
        const auto n = Personen::namen(*kd, p);
        const auto r = l.person(p);
        const auto k = l.kurzname(p);
        // Stops the test if the reader and the single look-up disagree about the person's
        // existence, since the comparisons below dereference all of the results.
        ASSERT_EQ(r.has_value(), n.has_value()) << p;
        ASSERT_EQ(k.has_value(), n.has_value()) << p;
        if (!n)
            continue;
        EXPECT_EQ(r->vnamen, n->vnamen) << p;
        EXPECT_EQ(k->listname, n->listname) << p;
        EXPECT_EQ(textzahl::trim(r->geschlecht), Personen::eltern(*kd, p)->geschlecht) << p;
        EXPECT_EQ(r->vater, Personen::eltern(*kd, p)->vater) << p;
        EXPECT_DOUBLE_EQ(r->geburtsdatum, Personen::lebensdaten(*kd, p)->geburtsdatum.toDouble()) << p;
        // The two sides report a missing number differently: the reader gives -1, the single
        // look-up gives nullopt. `value_or(-1)` brings them to the same form.
        EXPECT_EQ(r->kekuel, Personen::kekule(*kd, p).value_or(-1)) << p;
        // Every event of the person names the person among its main persons.
        for (qint64 e : l.ereignisse(p)) {
            // Goes from person to events and back to persons, so the two reader look-ups have to
            // agree on what a main person is. If one of them used a wider set of roles, the person
            // could be missing from the way back.
            const auto h = l.hauptpersonen(e);
            EXPECT_NE(std::find(h.begin(), h.end(), p), h.end()) << p << " " << e;
            ASSERT_TRUE(l.ereignis(e)) << e;
            EXPECT_EQ(l.ereignis(e)->counter, e);
        }
    }
    EXPECT_FALSE(l.ereignis(99999));
    EXPECT_TRUE(l.ereignisse(99999).empty());
    EXPECT_FALSE(l.ereignisse(1).empty());
    const auto partner = l.partnerschaften(1);
    ASSERT_EQ(partner.size(), 1u);
    // The pair may hold the two partners in either order, so both are accepted. The test fixes who
    // belongs to the partnership and not which of them stands first.
    EXPECT_TRUE(partner[0] == std::make_pair(qint64(1), qint64(2)) || partner[0] == std::make_pair(qint64(2), qint64(1)));
    EXPECT_EQ(getrimmt(l.ortsname(3)), QStringLiteral("Lohra"));
    EXPECT_FALSE(l.ortsname(99999));
    EXPECT_FALSE(l.bilddatei(99999));
    EXPECT_FALSE(l.referenzname(99999));
    // A place's uses and the dates records stand by, asked twice of the same prepared statement.
    for (int mal = 0; mal < 2; ++mal) {
        for (const char* t : {"Daten", "Ereignis", "Familie"}) {
            // Picks the column with the record's display text for each table. "Familie" gives
            // Name, "Ereignis" gives Listentext, and "Daten" first gets Listentext here and is
            // then switched to Listname on the next line.
            const QString tabelle = QString::fromLatin1(t),
                          name = tabelle == u"Familie" ? QStringLiteral("Name") : QStringLiteral("Listentext");
            const QString spalte = tabelle == u"Daten" ? QStringLiteral("Listname") : name;
            const auto a = l.verwendungen(tabelle, spalte, QStringLiteral("Ort"), 3);
            const auto b = Satz::verwendungen(*kd, tabelle, spalte, QStringLiteral("Ort"), 3);
            // The loop below indexes both vectors by the length of the first, so different lengths
            // have to end the test here.
            ASSERT_EQ(a.size(), b.size()) << t;
            for (size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i].nummer == b[i].nummer && a[i].eintrag == b[i].eintrag && a[i].ablage == b[i].ablage) << t;
        }
        // Compares optionals, so for 99999 and for kinds without such a record both sides have to
        // agree on having no date as well as on the date itself.
        for (const char* art : {"E", "D", "U", "B", "F"})
            for (qint64 n : {1, 2, 8, 99999})
                EXPECT_EQ(l.ordnungsdatum(QString::fromLatin1(art), n), Satz::ordnungsdatum(*kd, QString::fromLatin1(art), n))
                    << art << n;
    }
    // Keeps the comparisons above from passing on nothing: two empty lists are equal too. This use
    // and the date of event 1 on the next line have to be there for the loops to mean anything.
    EXPECT_FALSE(l.verwendungen(QStringLiteral("Ereignis"), QStringLiteral("Listentext"), QStringLiteral("Ort"), 3).empty());
    EXPECT_TRUE(l.ordnungsdatum(QStringLiteral("E"), 1).has_value());
    // The database need not name a root person, so the check runs only if it does. In this way of
    // numbering ancestors the root person has number 1.
    const auto proband = Personen::proband(*kd);
    if (proband) {
        EXPECT_EQ(Personen::kekule(*kd, *proband), 1);
    }
    EXPECT_FALSE(Personen::kekule(*kd, 99999));
}

// Who uses a record through a link table or a link column.
TEST_F(Beispiel, UsersOfARecord)
{
    // nullopt and an empty list mean different things here: nullopt says that this kind has no
    // link table to ask, while an empty list says that the table was read and nobody uses the
    // record. That is why the loop below calls `value()` first.
    EXPECT_FALSE(Verknuepfungen::verwender(*kd, QStringLiteral("Ort"), 3));  // no link table of its own
    for (const char* t : {"Adressen", "Namen", "Stichwort"})
        EXPECT_TRUE(Verknuepfungen::verwender(*kd, QLatin1String(t), 99999).value().empty()) << t;
    // The sample's events at place 3 name it in their place column.
    const auto v = Satz::verwendungen(*kd, QStringLiteral("Ereignis"), QStringLiteral("Listentext"), QStringLiteral("Ort"), 3);
    EXPECT_FALSE(v.empty());
    EXPECT_TRUE(
        Satz::verwendungen(*kd, QStringLiteral("Ereignis"), QStringLiteral("Listentext"), QStringLiteral("Ort"), 99999).empty());
    // A column the table lacks raises an error. An empty list would read as "used by nobody",
    // which a caller could take as leave to delete the record.
    EXPECT_THROW(Satz::verwendungen(*kd, QStringLiteral("Ort"), QStringLiteral("Name"), QStringLiteral("Keine"), 1), db::Error);
    // Only the address and keyword link tables are read.
    EXPECT_TRUE(Verknuepfungen::eintraege(*kd, QStringLiteral("Daten"), 1, QStringLiteral("D")).empty());
    // Empty for another reason than the line above: this link table is one of those that are read,
    // but it has no entry for number 99999.
    EXPECT_TRUE(Verknuepfungen::eintraege(*kd, QStringLiteral("Stichwort_DS"), 99999, QStringLiteral("D")).empty());
    EXPECT_FALSE(Stichwoerter::oberstichwort(*kd, 99999));
    EXPECT_FALSE(Satz::zeile(*kd, QStringLiteral("Ort"), 99999));
    ASSERT_TRUE(Satz::zeile(*kd, QStringLiteral("Ort"), 3));
    EXPECT_EQ(textzahl::trim(Satz::zeile(*kd, QStringLiteral("Ort"), 3)->field(QStringLiteral("Name")).text()),
              QStringLiteral("Lohra"));
}

// A write is announced once, after its transaction commits, naming the innermost source alive
// when it was made; a rolled-back transaction or savepoint announces nothing.
TEST_F(Beispiel, NotifierAnnouncesCommittedWritesOnly)
{
    // Declared outside the blocks so that it outlives the source guard and its address still holds
    // in the comparison after the commit.
    QObject fenster;
    using A = Satzaenderung;
    {
        // Two writes to person 7 share one transaction. They must wait for the commit, hence the
        // empty check in between, and then arrive as a single entry, because kind, number and
        // change are the same in both.
        db::Transaction t(*kd);
        Personen::elternteil_setzen(*kd, 7, Personen::Elternteil::Vater, 3);
        Personen::elternteil_setzen(*kd, 7, Personen::Elternteil::Mutter, 4);  // the same record again
        EXPECT_TRUE(gemeldet.empty());
        t.commit();
    }
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Person, 7, A::Gespeichert, nullptr}}));

    gemeldet.clear();
    {
        // There is no commit in this block, so the transaction rolls back when it goes out of
        // scope. The place must be gone from the table, and its pending announcement with it.
        db::Transaction t(*kd);
        Orte::anlegen(*kd, QStringLiteral("Atlantis"), 1, serial(2026, 1, 1));
    }  // rolled back
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(Orte::mit_namen(*kd, QStringLiteral("Atlantis")), 0);

    {
        // Created before the transaction, so it is destroyed after it and is still alive for every
        // write in the block. The entries expected below therefore carry the address of `fenster`.
        const Melderquelle quelle(&fenster);
        db::Transaction t(*kd);
        const qint64 familie = Familien::anlegen(*kd, QStringLiteral("Neu"), 0, serial(2026, 1, 1));
        {
            // A transaction opened inside another on the same database acts as a savepoint. It can
            // drop its own write and the pending announcement while the family created before it
            // stays in the outer transaction.
            db::Transaction innen(*kd);
            Notizen::anlegen(*kd, QStringLiteral("Verworfen"), 0, serial(2026, 1, 1));
        }  // the savepoint rolled back
        {
            db::Transaction innen(*kd);
            // Setting members changes the family, and the expected result names the family alone,
            // not persons 1 and 2. The inner commit that follows must not announce yet, since the
            // outer transaction could still roll everything back.
            Familien::mitglieder_setzen(*kd, familie, {1, 2});
            innen.commit();
        }
        EXPECT_TRUE(gemeldet.empty());
        t.commit();
        // The family appears twice because creating and saving are different changes: repeated
        // announcements merge only when kind, number and change all match. The order is that of
        // the writes, and the discarded note is absent.
        EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Familie, familie, A::Angelegt, &fenster},
                                                  {Satzart::Familie, familie, A::Gespeichert, &fenster}}));
    }

    gemeldet.clear();
    // With no transaction open around the call there is nothing to wait for, so the entry is there
    // as soon as the call returns. The source guard is gone by now, hence the null source.
    const qint64 ort = Orte::anlegen(*kd, QStringLiteral("Ohne Transaktion"), 0, serial(2026, 1, 1));
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Ort, ort, A::Angelegt, nullptr}}));  // at once

    // A delete announces the person and the children that lost it as parent.
    gemeldet.clear();
    {
        // Depends on the first block of this test: person 7 was moved there from father 1 to
        // father 3, so deleting person 1 takes a parent from child 5 alone. Without that block, 7
        // would have to be announced as well.
        db::Transaction t(*kd);
        Personen::loeschen(*kd, 1);
        t.commit();
    }
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Person, 1, A::Geloescht, nullptr},
                                              {Satzart::Person, 5, A::Gespeichert, nullptr}}));  // 7 has another father now
    EXPECT_FALSE(Personen::vorhanden(*kd, 1));
    EXPECT_EQ(Personen::eltern(*kd, 5)->vater, 0);
}

// The chart and gallery writes: each announces its record once after it committed, nothing when
// an outer transaction rolls it back, and a delete leaves no reference to the chart behind.
TEST_F(Beispiel, ChartAndGalleryWritesAnnounceThemselves)
{
    using A = Satzaenderung;
    // The rows are put in with plain SQL, past the record layer, so the setup itself announces
    // nothing. Chart 90 and gallery 91 both belong to person 1 and have a row in their link
    // tables, which the deletes have to clear away.
    kd->execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art) VALUES (90, 'Tafel', 1, 'D')"));
    kd->execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Art, Quelle) VALUES (90, 'D', 1)"));
    // A second kind of reference to the chart: a column in the person's own row. The delete has to
    // reset it too, and the count on `Ahnentafel = 90` near the end of the test checks that.
    kd->execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 90 WHERE Counter = 1"));
    kd->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (91, 'Bilder', 1, 'D')"));
    kd->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (91, 1, 'X')"));
    const auto zahl = [this](const char* sql) { return kd->scalar(QString::fromLatin1(sql)).toInt(); };
    struct Fall {
        const char* was;
        // Run twice per case, first inside a transaction that is rolled back and then for good. It
        // must therefore work from the same starting state both times and keep no state of its
        // own.
        std::function<void()> schreiben;
        Meldung meldung;
    } const faelle[] = {
        {"rename chart",
         [this] { EXPECT_TRUE(Diagramme::baum_umbenennen(*kd, 90, QStringLiteral("Neu"))); },
         {Satzart::Baum, 90, A::Gespeichert, nullptr}},
        {"rename gallery",
         [this] { EXPECT_TRUE(Diagramme::galerie_umbenennen(*kd, 91, QStringLiteral("Alben"))); },
         {Satzart::Galerie, 91, A::Gespeichert, nullptr}},
        {"chart template",
         [this] { Diagramme::baum_vorlage_setzen(*kd, 90, QStringLiteral("tafel.ini")); },
         {Satzart::Baum, 90, A::Gespeichert, nullptr}},
        {"chart background",
         [this] { Diagramme::baum_hintergrund_setzen(*kd, 90, 255, QStringLiteral("grund.jpg")); },
         {Satzart::Baum, 90, A::Gespeichert, nullptr}},
        {"gallery background",
         [this] { Diagramme::galerie_hintergrundbild_setzen(*kd, 91, QStringLiteral("grund.jpg")); },
         {Satzart::Galerie, 91, A::Gespeichert, nullptr}},
        // the sample's start family (12) loses its mark to family 3
        {"start family", [this] { Familien::startfamilie_setzen(*kd, 3); }, {Satzart::Familie, 12, A::Gespeichert, nullptr}},
        {"delete chart", [this] { Diagramme::baum_loeschen(*kd, 90); }, {Satzart::Baum, 90, A::Geloescht, nullptr}},
        {"delete gallery", [this] { Diagramme::galerie_loeschen(*kd, 91); }, {Satzart::Galerie, 91, A::Geloescht, nullptr}},
    };
    // The order of the cases is part of the test: each one works on what the earlier ones
    // committed, and the deletes come last because the other cases need chart 90 and gallery 91.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        gemeldet.clear();
        {
            // Wraps the write in an outer transaction, so any transaction the write opens itself
            // is only a savepoint. Its inner commit must not let an announcement out before this
            // outer one is decided.
            db::Transaction t(*kd);
            f.schreiben();
        }  // rolled back: nothing announced, nothing changed
        EXPECT_TRUE(gemeldet.empty());
        gemeldet.clear();
        // This time no outer transaction surrounds the write, so its result stays and is announced
        // by the time the call returns. Exactly one entry is allowed, even where the write touches
        // several tables, as deleting a chart does.
        f.schreiben();
        EXPECT_EQ(gemeldet, std::vector<Meldung>{f.meldung});
    }
    // The start family case is expected to leave no family row with a mark, which fits its single
    // announcement for family 12, the one that lost it.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Familie WHERE TRIM(start_fam) <> ''"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Galerie WHERE Counter = 91"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Baum WHERE Counter = 90"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 90"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Daten WHERE Ahnentafel = 90"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 91"), 0);
    gemeldet.clear();
    // The return value is how the caller learns that the chart is gone. The chart was deleted by
    // the cases above, so this also shows that a write without a matching row stays silent.
    EXPECT_FALSE(Diagramme::baum_umbenennen(*kd, 90, QStringLiteral("weg")));  // no such chart: nothing announced
    EXPECT_TRUE(gemeldet.empty());
}

// Every write of the layer announces its records once, by kind, after the commit of the
// transaction it ran in; a write that fails (the check point throws at its first announcement)
// or that the caller rolls back announces nothing and leaves the rows as they were.
TEST_F(Beispiel, LayerWritesAnnounceOnceByKindAfterCommit)
{
    using A = Satzaenderung;
    using K = Satzart;
    // A fixed date makes every run write the same values. The cases capture it by reference, so it
    // has to be declared before the table and live as long as it.
    const double heute = serial(2026, 1, 1);
    // Two unused name rows, the second below the first; name 1 is a person's.
    kd->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Obername) VALUES (90, 'Unbenutzt', 0), (91, 'Darunter', 90)"));
    // Each case brings a write, a query that shows its effect and the announcements expected in
    // order. The cases run on one database and build on each other: name 91, for example, is
    // changed by one case and deleted by a later one. Moving or removing a case can break those
    // after it.
    struct Fall {
        const char* was;
        std::function<void()> schreiben;
        const char* stand;  // a query whose text the write changes
        std::vector<Meldung> meldungen;
    } const faelle[] = {
        {"new row",
         [&] {
             // The caller chooses the number, 200, and passes the columns as name and value pairs.
             // The kind decides which table is written, here Ereignis.
             Satz::anlegen(*kd, K::Ereignis, 200,
                           {{QStringLiteral("Art"), db::Value(1)}, {QStringLiteral("Listentext"), db::Value("Neu")}});
         },
         "SELECT COUNT(*) FROM Ereignis WHERE Counter = 200",
         {{K::Ereignis, 200, A::Angelegt, nullptr}}},
        {"columns of a person",
         [&] {
             EXPECT_TRUE(Satz::aendern(*kd, K::Person, 7, {{QStringLiteral("Titel"), db::Value("Dr. ")}}));
         },
         "SELECT Titel FROM Daten WHERE Counter = 7",
         {{K::Person, 7, A::Gespeichert, nullptr}}},
        {"scratch row kept",
         [&] {
             // Event 5 already exists and is merely updated, yet the last argument makes the
             // announcement say "created". This is for a row that was put in earlier as a scratch
             // row and counts as new once it is kept.
             Satz::aendern(*kd, QStringLiteral("Ereignis"), 5, {{QStringLiteral("Listentext"), db::Value("x")}}, A::Angelegt);
         },
         "SELECT Listentext FROM Ereignis WHERE Counter = 5",
         {{K::Ereignis, 5, A::Angelegt, nullptr}}},
        {"blank row",
         [&] { Satz::leer_anlegen(*kd, QStringLiteral("Ort"), QStringLiteral("Name"), 300, heute, 1); },
         "SELECT COUNT(*) FROM Ort WHERE Counter = 300",
         {{K::Ort, 300, A::Angelegt, nullptr}}},
        {"delete a note",
         [&] { Satz::loeschen(*kd, QStringLiteral("Referenz"), 6); },
         "SELECT COUNT(*) FROM Referenz WHERE Counter = 6",
         {{K::Notiz, 6, A::Geloescht, nullptr}}},
        {"marker",
         [&] { Satz::marker_setzen(*kd, QStringLiteral("Adressen"), 2, true); },
         "SELECT marker FROM Adressen WHERE Counter = 2",
         {{K::Adresse, 2, A::Gespeichert, nullptr}}},
        {"new document",
         [&] { Dokumente::leer_anlegen(*kd, 50, QStringLiteral("Brief"), 767011, heute, 0); },
         "SELECT COUNT(*) FROM Dokument WHERE Counter = 50",
         {{K::Dokument, 50, A::Angelegt, nullptr}}},
        {"document text",
         [&] { EXPECT_TRUE(Dokumente::text_speichern(*kd, 1, QStringLiteral("Liste"), QStringLiteral("Text"), heute)); },
         "SELECT Text FROM Dokument WHERE Counter = 1",
         {{K::Dokument, 1, A::Gespeichert, nullptr}}},
        {"document name",
         [&] { EXPECT_TRUE(Dokumente::benennen(*kd, 2, QStringLiteral("Neu"))); },
         "SELECT Listentext FROM Dokument WHERE Counter = 2",
         {{K::Dokument, 2, A::Gespeichert, nullptr}}},
        {"new gallery",
         [&] { EXPECT_EQ(Diagramme::galerie_anlegen(*kd, 3, QStringLiteral("D"), db::Value(), db::Value("Buch.gif")), 2); },
         "SELECT COUNT(*) FROM Galerie",
         {{K::Galerie, 2, A::Angelegt, nullptr}}},
        {"chart copied in place of another",
         [&] { EXPECT_EQ(Diagramme::baum_kopieren_familie(*kd, 1, 12, QStringLiteral("Kopie"), 2), 2); },
         "SELECT Name || Quelle_Art FROM Baum WHERE Counter = 2",
         {{K::Baum, 2, A::Geloescht, nullptr}, {K::Baum, 2, A::Angelegt, nullptr}}},
        {"unused names",
         [&] {
             // Name 1 is in use and stays, so one deletion is reported for two numbers asked. Row
             // 91 had 90 as its parent and must be rewritten, which is why it is announced as
             // saved. In the query, the two inserted rows give 2/90 before the write: a count of
             // two and a parent sum of 0 + 90.
             EXPECT_EQ(Namen::unbenutzte_loeschen(*kd, {1, 90}), 1);
         },
         "SELECT COUNT(*) || '/' || SUM(Obername) FROM Namen WHERE Counter >= 90",
         {{K::Name, 90, A::Geloescht, nullptr}, {K::Name, 91, A::Gespeichert, nullptr}}},
        {"name chain",
         [&] { Namen::kette_uebernehmen(*kd, *kd, 2, heute); },
         "SELECT group_concat(geaendert) FROM Namen WHERE Counter <= 2",
         {{K::Name, 2, A::Gespeichert, nullptr}, {K::Name, 1, A::Gespeichert, nullptr}}},
        {"person out of an event",
         [&] { Verknuepfungen::ereignisperson_loesen(*kd, 1, 1); },
         "SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 1 AND Quelle = 1",
         {{K::Ereignis, 1, A::Gespeichert, nullptr}, {K::Person, 1, A::Gespeichert, nullptr}}},
        {"new keyword",
         [&] { Stichwoerter::einfuegen(*kd, 20, QStringLiteral("Neu"), heute); },
         "SELECT COUNT(*) FROM Stichwort",
         {{K::Stichwort, 20, A::Angelegt, nullptr}}},
        {"new address",
         [&] { Adressen::einfuegen(*kd, 20, QStringLiteral("Archiv"), heute); },
         "SELECT COUNT(*) FROM Adressen",
         {{K::Adresse, 20, A::Angelegt, nullptr}}},
        {"delete a place",
         [&] { Orte::loeschen(*kd, 17); },
         "SELECT COUNT(*) FROM Ort WHERE Counter = 17",
         {{K::Ort, 17, A::Geloescht, nullptr}}},
        {"delete a note with its links",
         [&] { Notizen::loeschen(*kd, 5); },
         "SELECT COUNT(*) FROM Referenz WHERE Counter = 5",
         {{K::Notiz, 5, A::Geloescht, nullptr}}},
        {"delete a name word",
         [&] { Namen::loeschen(*kd, 91); },
         "SELECT COUNT(*) FROM Namen WHERE Counter = 91",
         {{K::Name, 91, A::Geloescht, nullptr}}},
        {"delete a keyword",
         [&] { Stichwoerter::loeschen(*kd, 9); },
         "SELECT COUNT(*) FROM Stichwort WHERE Counter = 9",
         {{K::Stichwort, 9, A::Geloescht, nullptr}}},
        {"delete an address",
         [&] { Adressen::loeschen(*kd, 4); },
         "SELECT COUNT(*) FROM Adressen WHERE Counter = 4",
         {{K::Adresse, 4, A::Geloescht, nullptr}}},
        {"delete a document",
         [&] { Dokumente::loeschen(*kd, 6); },
         "SELECT COUNT(*) FROM Dokument WHERE Counter = 6",
         {{K::Dokument, 6, A::Geloescht, nullptr}}},
        {"chart drawing",
         [&] {
             // The write stores the drawing and replaces the chart's list of records, D 3 and B 1.
             // The query joins both parts into one text, so it shows a change in either. In SQL,
             // joining with Null gives Null, so a chart without listed records reads as empty
             // here.
             Diagramme::baum_speichern(*kd, 1, QStringLiteral("Z"), {{"D", 3}, {"B", 1}});
         },
         "SELECT (SELECT Flowchart FROM Baum WHERE Counter = 1) || (SELECT group_concat(Art || Quelle) FROM Baum_DS WHERE Baum = "
         "1)",
         {{K::Baum, 1, A::Gespeichert, nullptr}}},
        {"gallery page",
         [&] { Diagramme::galerieseite_speichern(*kd, 1, 1, QStringLiteral("S"), {2}); },
         "SELECT group_concat(Seite || Flowchart || IFNULL(Quelle, '')) FROM Galerie_DS WHERE Galerie = 1",
         {{K::Galerie, 1, A::Gespeichert, nullptr}}},
        {"gallery page inserted",
         [&] { Diagramme::galerieseite_einfuegen(*kd, 1, 0, QStringLiteral("N")); },
         "SELECT group_concat(Seite || Flowchart) FROM Galerie_DS WHERE Galerie = 1",
         {{K::Galerie, 1, A::Gespeichert, nullptr}}},
        {"gallery page deleted",
         [&] { Diagramme::galerieseite_loeschen(*kd, 1, 1); },
         "SELECT group_concat(Seite || Flowchart) FROM Galerie_DS WHERE Galerie = 1",
         {{K::Galerie, 1, A::Gespeichert, nullptr}}},
        {"delete a picture",
         [&] { Bilder::loeschen(*kd, 5); },
         "SELECT COUNT(*) FROM Bilder WHERE Counter = 5",
         {{K::Bild, 5, A::Geloescht, nullptr}}},
        {"start family",
         [&] { EXPECT_EQ(Familien::startfamilie_von(*kd, 3), 2); },
         "SELECT group_concat(Counter) FROM Familie WHERE start_fam = 'X'",
         {{K::Familie, 12, A::Gespeichert, nullptr}, {K::Familie, 2, A::Gespeichert, nullptr}}},
        {"a family's charts renamed",
         [&] { Familien::besitz_benennen(*kd, 12, QStringLiteral("Neu")); },
         "SELECT Name FROM Baum WHERE Counter = 2",
         {{K::Baum, 2, A::Gespeichert, nullptr}}},
        {"a person's galleries",
         [&] { Diagramme::galerien_loeschen(*kd, 27, QStringLiteral("D")); },
         "SELECT COUNT(*) FROM Galerie",
         {{K::Galerie, 1, A::Geloescht, nullptr}}},
        {"chart template",
         [&] { EXPECT_TRUE(Diagramme::baum_vorlage_aendern(*kd, 1, QStringLiteral("Neu.ini"))); },
         "SELECT INI FROM Baum WHERE Counter = 1",
         {{K::Baum, 1, A::Gespeichert, nullptr}}},
    };
    // Reads a case's query as text, whatever its type, so that counts, names and joined lists can
    // all be compared in the same way.
    const auto stand = [this](const char* sql) { return kd->scalar(QString::fromLatin1(sql)).text(); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Taken anew for each case, because the committed writes of earlier cases have already
        // changed the tables.
        const QString vorher = stand(f.stand);
        gemeldet.clear();
        // First of three runs of the same write: here it breaks off in the middle. Rows it had
        // already changed must be restored, which the comparison with `vorher` checks, and nothing
        // may have been announced.
        schreibweg::am_pruefpunkt_scheitern(*kd, f.schreiben);
        EXPECT_TRUE(gemeldet.empty());
        EXPECT_EQ(stand(f.stand), vorher);
        // Runs the write again, once taken back and once committed. The helper gets the state
        // query and the announcement list, so it can check both after each run, and the expected
        // entries are compared with what the commit lets out.
        schreibweg::zuruecknehmen_und_festschreiben(
            *kd, f.schreiben, [&] { return stand(f.stand); }, gemeldet, f.meldungen);
        // Guards the earlier checks: a write that does nothing would also leave the state as it
        // was after a failure or a rollback. The query has to show a difference once the write is
        // committed.
        EXPECT_NE(stand(f.stand), vorher);
    }
    // A write that finds no record announces nothing.
    gemeldet.clear();
    // Writes that report success return false for a missing row, while the two deletes below give
    // no result to check. For those, the empty announcement list is the whole evidence.
    EXPECT_FALSE(Satz::aendern(*kd, K::Person, 9999, {{QStringLiteral("Titel"), db::Value("x")}}));
    EXPECT_FALSE(Dokumente::benennen(*kd, 9999, QStringLiteral("x")));
    Satz::loeschen(*kd, QStringLiteral("Ort"), 9999);
    Orte::loeschen(*kd, 9999);
    EXPECT_TRUE(gemeldet.empty());
    // The repairs of what is read fill the unset columns only and announce nothing.
    kd->execute(QStringLiteral("UPDATE Ereignis SET grund = NULL, Level = NULL WHERE Counter = 5"));
    kd->execute(QStringLiteral("UPDATE Dokument SET Dokref = NULL WHERE Counter = 1"));
    kd->execute(QStringLiteral("UPDATE Daten SET Geburtsname = NULL WHERE Counter = 7"));
    // Remembers a column that the setup did not empty. The repair must leave it alone, and
    // comparing it afterwards would reveal one that overwrites values already set.
    const QString ort5 = stand("SELECT Ort FROM Ereignis WHERE Counter = 5");
    Personen::geburtsname_fuellen(*kd, 7);
    Ereignisse::luecken_fuellen(*kd, 5);
    Dokumente::luecken_fuellen(*kd, 1);
    Bilder::luecken_fuellen(*kd, 1);
    Diagramme::galerienamen_nachtragen(*kd);
    EXPECT_TRUE(gemeldet.empty());
    // Joining with Null gives Null in SQL, so a single column left unfilled would empty the whole
    // text. The expected " /6" therefore shows that both were filled: `grund` with one blank and
    // `Level` with 6.
    EXPECT_EQ(stand("SELECT grund || '/' || Level FROM Ereignis WHERE Counter = 5"), QStringLiteral(" /6"));
    EXPECT_EQ(stand("SELECT Ort FROM Ereignis WHERE Counter = 5"), ort5);
    EXPECT_EQ(stand("SELECT Dokref FROM Dokument WHERE Counter = 1"), QStringLiteral(" "));
    EXPECT_EQ(stand("SELECT Geburtsname FROM Daten WHERE Counter = 7"), QStringLiteral(" "));
    // A name word a person uses is not deleted.
    EXPECT_THROW(Namen::loeschen(*kd, 54), db::Error);
    // The refused delete threw an error, and no announcement may have been left behind by it.
    EXPECT_TRUE(gemeldet.empty());
}

// The kinds and their record tables, both ways; a table that holds no kind announces nothing.
TEST(Satzarten, EveryKindHasItsTableAndBack)
{
    for (Satzart a : {Satzart::Person, Satzart::Familie, Satzart::Ereignis, Satzart::Dokument, Satzart::Bild, Satzart::Name,
                      Satzart::Ort, Satzart::Notiz, Satzart::Adresse, Satzart::Stichwort, Satzart::Baum, Satzart::Galerie}) {
        // An empty table name would mean that a kind has no table, and the way back could not lead
        // to it. The kinds are listed by hand in the loop, so a new one has to be added there to
        // be tested.
        EXPECT_FALSE(tabelle(a).isEmpty());
        EXPECT_EQ(satzart(tabelle(a)), a) << tabelle(a).toStdString();
        // Table names are matched without regard to case, as SQL treats them, so a caller's
        // spelling does not decide whether a write is announced.
        EXPECT_EQ(satzart(tabelle(a).toUpper()), a);
    }
    // These two pairs are written out because table and kind have unlike names. The loop above
    // would also pass if two kinds had swapped their tables in both directions; fixed pairs would
    // not.
    EXPECT_EQ(satzart(QStringLiteral("Daten")), Satzart::Person);
    EXPECT_EQ(satzart(QStringLiteral("Referenz")), Satzart::Notiz);
    EXPECT_EQ(satzart(QStringLiteral("Navigation")), std::nullopt);
    // A link table is not the record table of a kind although its name begins with that of one.
    // Matching by the beginning of the name would wrongly give Person here.
    EXPECT_EQ(satzart(QStringLiteral("Daten_DS")), std::nullopt);
}

// A write whose commit fails announces nothing, and neither does the transaction after it.
TEST_F(Beispiel, NotifierSilentWhenTheWriteFails)
{
    {
        // The change to person 5 succeeds and leaves an announcement waiting. The statement after
        // it fails, but the exception is caught inside the block, so it is the end of the block
        // without a commit that rolls everything back.
        db::Transaction t(*kd);
        Personen::geaendert_setzen(*kd, 5, serial(2026, 1, 1));
        EXPECT_THROW(kd->execute(QStringLiteral("INSERT INTO Keine_Tabelle VALUES (1)")), db::Error);
    }  // the caller gives up: rolled back
    EXPECT_TRUE(gemeldet.empty());
    {
        // An empty transaction that commits. Had the waiting entry for person 5 survived the
        // rollback, this commit would send it out although the change is gone.
        db::Transaction t(*kd);
        t.commit();
    }
    EXPECT_TRUE(gemeldet.empty());
}

// An event's list text written by the layer: read back, announced once after the commit, nothing
// for a rolled-back write or a missing event.
TEST_F(Beispiel, EventListTextWriteAnnouncesAfterCommit)
{
    using A = Satzaenderung;
    const QString alt = Ereignisse::listentext(*kd, 3).value_or(QString());
    // The later comparison with `alt` proves a rollback only if there was a text to restore. An
    // empty one could not be told from a missing event, because `value_or` turns nullopt into an
    // empty string.
    ASSERT_FALSE(alt.isEmpty());
    {
        db::Transaction t(*kd);
        // The return value says that the event was found and written, not that the text will last:
        // it is true here even though the write is rolled back at the end of the block.
        EXPECT_TRUE(Ereignisse::listentext_schreiben(*kd, 3, QStringLiteral("Verworfen")));
    }  // rolled back
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(Ereignisse::listentext(*kd, 3), alt);
    {
        db::Transaction t(*kd);
        EXPECT_TRUE(Ereignisse::listentext_schreiben(*kd, 3, QStringLiteral("1758 | Geburt | Neu")));
        // Differs from the write before by a blank at the end. The later text has to win and keep
        // that blank when read back, and the two writes to one event still make one announcement.
        EXPECT_TRUE(Ereignisse::listentext_schreiben(*kd, 3, QStringLiteral("1758 | Geburt | Neu ")));
        EXPECT_TRUE(gemeldet.empty());
        t.commit();
    }
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Ereignis, 3, A::Gespeichert, nullptr}}));
    EXPECT_EQ(Ereignisse::listentext(*kd, 3), QStringLiteral("1758 | Geburt | Neu "));
    gemeldet.clear();
    // A missing event shows in both directions: writing returns false and reading gives nullopt,
    // so neither can be taken for an event with an empty text.
    EXPECT_FALSE(Ereignisse::listentext_schreiben(*kd, 99999, QStringLiteral("x")));
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(Ereignisse::listentext(*kd, 99999), std::nullopt);
}

// The event look-ups of the events window: a main-person link in either letter case counts, the
// first event of a period by from-date whichever of its dates lies in it, and the list query's
// date bounds.
TEST_F(Beispiel, EventLookUpsOfTheEventsWindow)
{
    EXPECT_TRUE(Ereignisse::ist_beteiligt(*kd, 3, 3));  // stored as "d"
    // Event 4 has no link to person 3 yet. The same question is asked again after a link with the
    // role Z is added, so the second answer rests on the role and not on a missing row.
    EXPECT_FALSE(Ereignisse::ist_beteiligt(*kd, 3, 4));
    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (4, 3, 'Z')"));
    EXPECT_FALSE(Ereignisse::ist_beteiligt(*kd, 3, 4));  // a witness is none

    const double geburt = serial(1758, 6, 1);
    // The one parameter fills both dates, so event 3 begins and ends on the same day. The period
    // checks below move away from this known state.
    kd->execute(QStringLiteral("UPDATE Ereignis SET datum_von = ?1, datum_bis = ?1 WHERE Counter = 3"), {db::Value(geburt)});
    const qint64 tag = qint64(geburt);
    EXPECT_EQ(Ereignisse::erstes_im_zeitraum(*kd, tag - 10, tag + 10), 3);
    // The period starts one day after the event's single day, so it misses it. No event found is
    // reported as 0.
    EXPECT_EQ(Ereignisse::erstes_im_zeitraum(*kd, tag + 1, tag + 10), 0);
    // The event now runs from 100 days before `tag` up to `tag`. A period from tag - 10 to tag +
    // 10 no longer contains its beginning but still contains its end, and that is enough.
    kd->execute(QStringLiteral("UPDATE Ereignis SET datum_von = ?1 WHERE Counter = 3"), {db::Value(geburt - 100)});
    EXPECT_EQ(Ereignisse::erstes_im_zeitraum(*kd, tag - 10, tag + 10), 3);  // it ends within

    // Builds and runs the list query for a filter: the query text comes back as the result, its
    // bind values go into `w`, and both are needed to open the record set. The event numbers are
    // collected in the order of the query.
    const auto liste = [&](const Ereignisse::Listenfilter& f) {
        std::vector<db::Value> w;
        auto ds = kd->openDynaset(Ereignisse::listenabfrage(f, w), w);
        std::vector<qint64> n;
        for (qint64 i = 0, z = ds->recordCount(); i < z; ++i)
            n.push_back(ds->valueAt(i, QStringLiteral("Counter")).toInt());
        return n;
    };
    Ereignisse::Listenfilter f;
    f.muster = db::userPattern(QStringLiteral("*Geburt*Konrad  Wiegand*"));
    EXPECT_EQ(liste(f), std::vector<qint64>{3});
    // Event 3 begins at tag - 100, one day before this bound, and drops out although it ends
    // later. The list's lower bound looks at the from-date, unlike the period look-up above, which
    // also accepts the end.
    f.von = tag - 99;  // the from-date lies before
    EXPECT_TRUE(liste(f).empty());
    // The filter object is reused and its bounds add up, so the lower bound has to be removed
    // before the upper one is tried alone. The name pattern stays in force to the end.
    f.von.reset();
    f.bis = tag;  // it ends by then
    EXPECT_EQ(liste(f), std::vector<qint64>{3});
    // Pattern and upper bound still match event 3, so the empty list is due to the event type
    // alone.
    f.art = 9999;
    EXPECT_TRUE(liste(f).empty());
}

// The generic look-ups by column: the first record with a value, a number column of a record.
TEST_F(Beispiel, RecordByColumnValue)
{
    // Searching the number column for 4 makes the expected answer plain: the record found must be
    // number 4. `value_or(0)` turns a failed search into a number that cannot pass.
    const qint64 n = Satz::erster_mit(*kd, QStringLiteral("Ereignis"), QStringLiteral("Counter"), db::Value(4)).value_or(0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(
        Satz::erster_mit(*kd, QStringLiteral("Namen"), QStringLiteral("Namen"), db::Value(QStringLiteral("kein solcher Name"))),
        std::nullopt);
    kd->execute(QStringLiteral("UPDATE Ort SET OberOrt = 2 WHERE Counter = 1"));
    EXPECT_EQ(Satz::zahl(*kd, QStringLiteral("Ort"), QStringLiteral("OberOrt"), 1), 2);
    // A missing record reads as 0, just like a column that holds 0. Callers who need to know the
    // difference have to ask for the record itself.
    EXPECT_EQ(Satz::zahl(*kd, QStringLiteral("Ort"), QStringLiteral("OberOrt"), 99999), 0);
}

// The chart list shows a chart while its owner holds it (kind letters stored with blanks too);
// the filters match name (charts: or text) by the engine pattern; both keep the row order.
TEST_F(Beispiel, ChartAndGalleryListsFollowTheirOwners)
{
    // Sets up the owners' side. Family 12 points at chart 92 and person 5 at chart 94, while
    // family 2 points at no chart. Charts 93 and 95 are thus left without a holder, although chart
    // 93 names family 2 as its owner.
    kd->execute(QStringLiteral("UPDATE Familie SET Ahnentafel = 92 WHERE Counter = 12"));
    kd->execute(QStringLiteral("UPDATE Familie SET Ahnentafel = 0 WHERE Counter = 2"));
    kd->execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 94 WHERE Counter = 5"));
    kd->execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Text, Quelle, Quelle_Art) VALUES "
                               "(90, 'Baum S', 'x', 12, 'S'), (91, 'weg S', 'x', 9999, 'S'), (92, 'Tafel F', 'x', 12, 'F '), "
                               "(93, 'weg F', 'x', 2, 'F'), (94, 'Tafel A', 'x', 0, 'A'), (95, 'weg A', 'x', 0, 'A'), "
                               "(96, 'Baum D', 'Tafeltext', 1, 'D'), (97, 'weg D', 'x', 9999, 'D'), (98, 'weg X', 'x', 1, 'X')"));
    // Rows from 90 on are the ones inserted here; skipping the others keeps the expectation
    // independent of the charts in the sample.
    std::vector<QString> gezeigt;
    for (const Diagramme::Listenzeile& z : Diagramme::baumliste(*kd))
        if (z.nummer >= 90)
            gezeigt.push_back(QString::number(z.nummer) + z.art + z.name);
    // S and D charts need just an existing owner, so 90 and 96 stay and 91 and 97 go. F and A
    // charts need an owner that points back, so 92 and 94 stay and 93 and 95 go. Kind X is not
    // known and drops out. The F of chart 92 comes back without its blank.
    EXPECT_EQ(gezeigt, (std::vector<QString>{"90SBaum S", "92FTafel F", "94ATafel A", "96DBaum D"}));
    gezeigt.clear();
    for (const Diagramme::Listenzeile& z : Diagramme::baumliste(*kd, QStringLiteral("*tafel*")))
        if (z.nummer >= 90)
            gezeigt.push_back(QString::number(z.nummer));
    // Chart 96 is called "Baum D" and matches through its text "Tafeltext". Chart 90 has the
    // pattern in neither place. The lower-case pattern also finds the capital T.
    EXPECT_EQ(gezeigt, (std::vector<QString>{"92", "94", "96"}));  // by name, or by text (96)

    kd->execute(QStringLiteral(
        "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (90, 'Album Ost', 1, 'D '), (91, 'Fotos', 1, 'F')"));
    const std::vector<Diagramme::Listenzeile> alle = Diagramme::galerieliste(*kd);
    // The checks below index from the end of the list, so two rows have to be there. Counting from
    // the end leaves open how many galleries the sample has.
    ASSERT_GE(alle.size(), 2u);
    EXPECT_EQ(alle[alle.size() - 2].nummer, 90);
    EXPECT_EQ(alle[alle.size() - 2].art, QStringLiteral("D"));
    EXPECT_EQ(alle.back().nummer, 91);
    const std::vector<Diagramme::Listenzeile> album = Diagramme::galerieliste(*kd, QStringLiteral("ALBUM*"));
    ASSERT_EQ(album.size(), 1u);
    EXPECT_EQ(album[0].nummer, 90);
    EXPECT_EQ(album[0].name, QStringLiteral("Album Ost"));
}

// A gallery's pages as the window reads them: a page's text skips the older picture rows, which
// come whole (an unset scale reads 100, the font flags as truth values); the last page.
TEST_F(Beispiel, GalleryPagesAndTheirOlderPictureRows)
{
    kd->execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (90, 'Alt', 1, 'D')"));
    // Page 1 gets a picture row, then the text row, then another picture row, and page 3 a picture
    // row alone; page 2 stays out. Rows with the Flowchart X are the picture rows. The first one
    // has its scale unset and its font flags set in different ways.
    kd->execute(
        QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart, Quelle, X, Y, Faktor, Text, Text_Ausgabe, Font, "
                       "font_size, Font_Bold, Font_kursiv, Font_Underline, Font_Strich, Font_color) VALUES "
                       "(90, 1, 'X', 3, 150, 300, NULL, 'Haus', 'T', 'Arial', 10, -1, 0, NULL, 1, 255), "
                       "(90, 1, 'Seite eins', 0, 0, 0, 50, '', '', '', NULL, 0, 0, 0, 0, NULL), "
                       "(90, 1, 'X', 4, 0, 0, 50, '', 'B', '', NULL, 0, 0, 0, 0, NULL), "
                       "(90, 3, 'X', 5, 0, 0, 80, '', '', '', NULL, 0, 0, 0, 0, NULL)"));
    // A picture row was inserted before the text row on this page, so taking the page's first row
    // would give X instead of the text.
    EXPECT_EQ(Diagramme::seitentext(*kd, 90, 1), QStringLiteral("Seite eins"));
    EXPECT_EQ(Diagramme::seitentext(*kd, 90, 3), std::nullopt);  // picture rows only
    // The page counts as present because it has a row, although its text just came back as
    // nullopt. Whether a page exists and whether it has a text are separate questions.
    EXPECT_TRUE(Diagramme::seite_vorhanden(*kd, 90, 3));
    EXPECT_FALSE(Diagramme::seite_vorhanden(*kd, 90, 2));
    EXPECT_TRUE(Diagramme::hat_seiten(*kd, 90));
    EXPECT_FALSE(Diagramme::hat_seiten(*kd, 9999));
    // The highest page number, not the number of pages: pages 1 and 3 exist, so the count would be
    // 2.
    EXPECT_EQ(Diagramme::letzte_seite(*kd, 90), 3);
    EXPECT_EQ(Diagramme::letzte_seite(*kd, 9999), std::nullopt);
    const std::vector<Diagramme::Altbild> b = Diagramme::altbilder(*kd, 90, 1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].quelle, 3);
    EXPECT_EQ(b[0].x, 150);
    EXPECT_EQ(b[0].y, 300);
    EXPECT_EQ(b[0].faktor, 100);
    EXPECT_EQ(b[0].text, QStringLiteral("Haus"));
    EXPECT_EQ(b[0].ausgabe, QStringLiteral("T"));
    EXPECT_EQ(b[0].font, QStringLiteral("Arial"));
    EXPECT_EQ(b[0].groesse.toInt(), 10);
    EXPECT_EQ(b[0].farbe.toInt(), 255);
    // Any value other than zero counts as set: the row holds -1 for bold and 1 for struck out.
    // Zero and Null both read as false.
    EXPECT_TRUE(b[0].fett);
    EXPECT_FALSE(b[0].kursiv);
    EXPECT_FALSE(b[0].unter);  // unset
    EXPECT_TRUE(b[0].durch);
    EXPECT_EQ(b[1].quelle, 4);
    EXPECT_EQ(b[1].faktor, 50);
    // Unlike the scale, an unset font size is passed on as Null and not replaced by a number, so
    // the reader of the row has to choose one.
    EXPECT_TRUE(b[1].groesse.isNull());
}

// What a chart window loads of a chart: the owner's kind letter trimmed, drawing and text scope
// as stored; nothing for a missing chart.
TEST_F(Beispiel, ChartDrawingAsLoaded)
{
    // Both the kind letter and the text scope are stored with a blank at the end, and they are
    // treated differently: the letter is trimmed for comparing, while the scope has to come back
    // exactly as it was written.
    kd->execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang) "
                               "VALUES (90, 'T', 12, 'S ', '{\"boxes\":[]}', '6DO ')"));
    const auto z = Diagramme::zeichnung(*kd, 90);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->quelle, 12);
    EXPECT_EQ(z->quelle_art, QStringLiteral("S"));
    EXPECT_EQ(z->flowchart, QStringLiteral("{\"boxes\":[]}"));
    EXPECT_EQ(z->textumfang, QStringLiteral("6DO "));
    EXPECT_FALSE(Diagramme::zeichnung(*kd, 9999));
}

// The persons an ancestor table may start with: the members of every family owning it (each once,
// a link to a missing person skipped), or the persons owning it.
TEST_F(Beispiel, AncestorTableStartPersons)
{
    // Two families point at the same chart, so the look-up has to join the members of both and
    // list a person who is in both just once.
    kd->execute(QStringLiteral("UPDATE Familie SET Ahnentafel = 95 WHERE Counter IN (2, 12)"));
    // Adds a link of family 12 to a person who does not exist. Were it not skipped, 9999 would
    // turn up in the list with no name.
    kd->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (12, 9999, 'F', 0)"));
    // A set, so that a person who belongs to both families counts once. It is built from the
    // single family look-up, so the test does not depend on who the sample's members are.
    std::set<qint64> erwartet;
    for (qint64 f : {2, 12})
        for (const Familien::Mitglied& m : Familien::mitglieder(*kd, f))
            erwartet.insert(m.person);
    ASSERT_FALSE(erwartet.empty());
    std::vector<qint64> gefunden;
    for (const Eintrag& e : Diagramme::tafelpersonen(*kd, 95, true)) {
        gefunden.push_back(e.nummer);
        // The text offered for choosing is the person's list name, read here by the single look-up
        // for comparison.
        EXPECT_EQ(e.text, Personen::listname(*kd, e.nummer).value_or(QString()));
    }
    // Comparing sets ignores order but would also hide repeated persons. The size check on the
    // next line covers that: a repeated entry would make the vector longer than the set.
    EXPECT_EQ(std::set<qint64>(gefunden.begin(), gefunden.end()), erwartet);
    EXPECT_EQ(gefunden.size(), erwartet.size());  // each once
    // The families still point at chart 95, so the call with `false` has to leave them out and
    // return just the two persons who point at it themselves.
    kd->execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 95 WHERE Counter IN (3, 7)"));
    std::vector<qint64> eigene;
    for (const Eintrag& e : Diagramme::tafelpersonen(*kd, 95, false))
        eigene.push_back(e.nummer);
    std::sort(eigene.begin(), eigene.end());
    EXPECT_EQ(eigene, (std::vector<qint64>{3, 7}));
}

// What a letter reads: the shared marriages, an event's sources by kind, the spouses either way
// round, the further persons' events; and the letter's link to its address, announced once.
TEST_F(Beispiel, LetterDataReadAndLinked)
{
    // Counts the marriages persons 1 and 2 share in the sample before anything is added, so the
    // test can expect one more without knowing the number.
    const size_t hochzeiten = Ereignisse::gemeinsame_hochzeiten(*kd, 1, 2).size();
    kd->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, Ort) VALUES "
                               "(900, 4, 700000, '01-01-1916', 3), (901, 4, 700100, '__-__-1916', 4), (902, 1, 700200, ' ', 0)"));
    // 900 joins 1 and 2 (role "D"), 901 has 1 alone; 2 is a main person ("d") of 902.
    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (1, 900, 'D'), (2, 900, 'D'), "
                               "(1, 901, 'D'), (2, 902, 'd')"));
    // Gives event 900 one source of kind U, one of kind R and one of kind U whose record does not
    // exist. Each exercises a different way of filling the columns of the result.
    kd->execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (900, 'E', 1, 'U'), "
                               "(900, 'E', 6, 'R'), (900, 'E', 99999, 'U')"));
    const auto h = Ereignisse::gemeinsame_hochzeiten(*kd, 1, 2);
    // One more, not two: event 901 has the same type as 900, but person 2 is not linked to it.
    // Ending the test here also protects the access to the last entry.
    ASSERT_EQ(h.size(), hochzeiten + 1);
    EXPECT_DOUBLE_EQ(h.back().datum_von.toDouble(), 700000);
    EXPECT_EQ(h.back().von_xx, QStringLiteral("01-01-1916"));
    EXPECT_EQ(h.back().ort, 3);
    EXPECT_TRUE(Ereignisse::gemeinsame_hochzeiten(*kd, 1, 7).empty());
    // Main persons' events by the exact letter: 902, not 900.
    const std::vector<qint64> haupt = Verknuepfungen::hauptereignisse(*kd, 2);
    // The next line reads the last entry, which would be invalid on an empty vector.
    ASSERT_FALSE(haupt.empty());
    EXPECT_EQ(haupt.back(), 902);
    EXPECT_TRUE(std::find(haupt.begin(), haupt.end(), 900) == haupt.end());
    // Every role with its kind and place, in link order: 900 then 902.
    const auto alle = Verknuepfungen::personenereignisse(*kd, 2);
    // Person 2 may have events in the sample already, so the two new links are looked for at the
    // end of the list.
    ASSERT_GE(alle.size(), 2u);
    EXPECT_EQ(alle[alle.size() - 2].art, 4);
    EXPECT_EQ(alle[alle.size() - 2].ort, 3);
    EXPECT_EQ(alle.back().art, 1);
    const auto d = Ereignisse::chronikfelder(*kd, 902);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->art, 1);
    EXPECT_TRUE(d->datum_bis.isNull());
    EXPECT_FALSE(Ereignisse::chronikfelder(*kd, 99999));
    // A source of each kind, and a document that is gone (its columns Null).
    const auto q = Ereignisse::belege(*kd, 900);
    // The link to the missing document is kept as a row of its own. Dropping it would hide from
    // the reader that a source was once given.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].art_ziel, QStringLiteral("U"));
    // U and R fill different columns: a document has a list text and no name, a note has a name
    // and no list text. The reader has to look at the kind to know which column counts.
    EXPECT_FALSE(q[0].listentext.isNull());
    EXPECT_TRUE(q[0].name.isNull());
    EXPECT_EQ(q[1].art_ziel, QStringLiteral("R"));
    EXPECT_TRUE(q[1].listentext.isNull());
    EXPECT_EQ(q[1].name.text(), kd->scalar(QStringLiteral("SELECT Name FROM Referenz WHERE Counter = 6")).text());
    EXPECT_TRUE(q[2].listentext.isNull());
    // The spouse row read from either end, with the list name.
    for (const auto& [person, partner] : {std::pair<qint64, qint64>{1, 2}, {2, 1}}) {
        // Starting from 1 must give 2 and starting from 2 must give 1, although the sample holds
        // the marriage in one direction. The name belongs to the partner found, not to the person
        // asked about.
        const auto e = Verknuepfungen::ehepartner_mit_listname(*kd, person);
        ASSERT_EQ(e.size(), 1u) << person;
        EXPECT_EQ(e[0].nummer, partner);
        EXPECT_EQ(e[0].text, Personen::listname(*kd, partner).value_or(QString()));
    }
    // A column name cannot be bound as a parameter the way a value can. Text that is not one of
    // the column names gives an empty list and no error.
    EXPECT_TRUE(Adressen::spaltenwerte(*kd, QStringLiteral("Listenname; DROP TABLE Adressen")).empty());
    EXPECT_FALSE(Adressen::spaltenwerte(*kd, QStringLiteral("Art")).isEmpty());

    // The link written once, announced after commit only.
    const auto links = [&] {
        return kd
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 2 AND Art_Quelle = 'A' AND Ziel = 50 AND "
                                    "Art_Ziel = 'U'"))
            .toInt();
    };
    gemeldet.clear();
    {
        db::Transaction t(*kd);
        Adressen::brief_verweisen(*kd, 2, 50);
    }
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(links(), 0);
    // The same link is requested in two separate transactions. Before the first commit the list
    // has 0 entries, before the second it has 1, left by the first, which is why the expected size
    // is `i`.
    for (int i = 0; i < 2; ++i) {
        db::Transaction t(*kd);
        Adressen::brief_verweisen(*kd, 2, 50);
        EXPECT_EQ(gemeldet.size(), size_t(i));  // nothing before the commit
        t.commit();
    }
    // The second request finds the link and adds no other row, yet it is announced again: merging
    // works within one transaction, and these were two.
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Adresse, 2, Satzaenderung::Gespeichert, nullptr},
                                              {Satzart::Adresse, 2, Satzaenderung::Gespeichert, nullptr}}));
}

// The online marks: chosen, sent, and never-sent persons handed to the upload; marks announce
// nothing, as the chronicle's.
TEST_F(Beispiel, OnlineMarksWrittenSilently)
{
    namespace O = Online;
    // Brings every person to one known state: not marked, never sent, changed at 1000. The counts
    // below would otherwise depend on the marks in the sample.
    kd->execute(QStringLiteral("UPDATE Daten SET OnlineDB = 0, OnlineabfrageDB = 0, OnlineDate = NULL, geaendert = 1000"));
    // Listname is a real column of the persons table and is refused all the same, because only the
    // columns for the online marks may be named here.
    EXPECT_THROW(O::spalte_pruefen(QStringLiteral("Listname")), db::Error);
    EXPECT_FALSE(O::eine_gewaehlt(*kd, QStringLiteral("OnlineDB")));
    gemeldet.clear();
    EXPECT_EQ(O::waehlen(*kd, QStringLiteral("OnlineDB"), 1, true), Personen::listname(*kd, 1).value_or(QString()));
    EXPECT_EQ(O::waehlen(*kd, QStringLiteral("OnlineabfrageDB"), 2, true), Personen::listname(*kd, 2).value_or(QString()));
    O::waehlen(*kd, QStringLiteral("OnlineabfrageDB"), 5, true);
    EXPECT_TRUE(O::eine_gewaehlt(*kd, QStringLiteral("OnlineDB")));
    // Changed since never sent: to be sent; once sent after the change, not any more.
    ASSERT_EQ(O::zu_senden(*kd).size(), 1u);
    // Person 1 is the one marked for sending. Persons 2 and 5 are marked in the query column and
    // must not appear in this list.
    EXPECT_EQ(O::zu_senden(*kd)[0].person, 1);
    // Sent at 2000 is later than changed at 1000, so nothing remains to be sent. The comparison of
    // the two times takes person 1 off the list.
    O::gesendet(*kd, 1, 2000);
    EXPECT_DOUBLE_EQ(O::gesendet_am(*kd, 1), 2000);
    EXPECT_EQ(O::zu_senden_zahl(*kd), 0);
    EXPECT_EQ(O::abzufragen_zahl(*kd), 2);
    // 2 and 5 chosen for the query were never sent: handed to the upload; 1 stays as it was.
    O::gesendet(*kd, 5, 2000);
    // Person 5 has just been recorded as sent, which leaves person 2 as the one who is chosen for
    // the query and was never sent.
    EXPECT_TRUE(O::nie_gesendete(*kd));
    O::nie_gesendete_hochladen(*kd);
    // Tested against zero and not against 1, so the test does not fix which number stands for a
    // set mark.
    EXPECT_NE(kd->scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = 2")).toInt(), 0);
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = 5")).toInt(), 0);
    // Marks person 5 directly, without regard to its having been sent. The line before the call
    // has just shown the mark to be off, so the change comes from this call.
    O::hochladen(*kd, 5);
    EXPECT_NE(kd->scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = 5")).toInt(), 0);
    O::waehlen(*kd, QStringLiteral("OnlineDB"), 5, false);
    EXPECT_EQ(kd->scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = 5")).toInt(), 0);
    // The list was cleared before the first mark was set, so this covers choosing, sending and
    // handing over together. Whoever shows these marks cannot wait for the notifier to refresh.
    EXPECT_TRUE(gemeldet.empty());
}

// What the quick data sheet reads: a person's name words by position, an event's persons by role,
// whether an event's dates are one day, a document's texts and the quick document list; the name
// links removed and the person announced once after commit.
TEST_F(Beispiel, QuickSheetLookUpsAndNameLinks)
{
    kd->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen) VALUES (90, 'Zweit'), (91, 'Erst')"));
    // The word in second position is inserted first, so the expected order can come only from the
    // position column. One kind letter is Null and has to be passed on as Null.
    kd->execute(QStringLiteral("INSERT INTO Namen_DS (Namen, Stellung, Ursprung, Quelle, Ziel, Art) VALUES "
                               "('Zweit', 2, 'D', 900, 90, 'N'), ('Erst', 1, 'D', 900, 91, NULL)"));
    const auto w = Namen::der_person(*kd, 900);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].namen, QStringLiteral("Erst"));
    EXPECT_TRUE(w[0].art.isNull());
    EXPECT_EQ(w[1].art.text(), QStringLiteral("N"));

    // Event 900 has equal dates and equal date texts, 901 has all four unset, 902 differs in the
    // text alone, and 903 lacks its end.
    kd->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_bis, datum_von_xx, datum_bis_xx) VALUES "
                               "(900, 1, 700000, 700000, '01-01-1916', '01-01-1916'), (901, 1, NULL, NULL, NULL, NULL), "
                               "(902, 1, 700000, 700000, '01-01-1916', '__-__-1916'), (903, 1, 700000, NULL, NULL, NULL)"));
    // Two unset dates count as equal, so 901 gives true, while 903 gives false because one side is
    // unset. Event 902 gives false although the numbers agree: the end's text states the year
    // alone. A missing event is false as well.
    for (const auto& [e, gleich] : {std::pair<qint64, bool>{900, true}, {901, true}, {902, false}, {903, false}, {99999, false}})
        EXPECT_EQ(Ereignisse::bis_wie_von(*kd, e), gleich) << e;
    EXPECT_TRUE(Ereignisse::vorhanden(*kd, 901));
    EXPECT_FALSE(Ereignisse::vorhanden(*kd, 99999));
    kd->execute(
        QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (3, 900, 'd'), (4, 900, 'D'), (3, 900, 'd')"));
    const auto p = Ereignisse::personen_nach_rolle(*kd, 900);
    ASSERT_EQ(p.size(), 2u);  // the repeated row once
    // The role letter comes back as stored, so "d" and "D" stay distinct. Counting each pair
    // leaves the order of the persons open.
    EXPECT_EQ(std::count_if(p.begin(), p.end(),
                            [](const auto& x) {
                                return x == std::pair<qint64, QString>{3, QStringLiteral("d")};
                            }),
              1);
    EXPECT_EQ(std::count_if(p.begin(), p.end(),
                            [](const auto& x) {
                                return x == std::pair<qint64, QString>{4, QStringLiteral("D")};
                            }),
              1);

    // Each document has one of its two texts unset and carries its own marker and date, so that
    // the order, the marker filter and the search can be told apart below.
    kd->execute(QStringLiteral(
        "INSERT INTO Dokument (Counter, Listentext, Text, marker, Datum) VALUES (900, NULL, 'Brief an Lohra', 1, 2), "
        "(901, 'Akte', NULL, 0, 1)"));
    const auto t = Dokumente::texte(*kd, 900);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->listentext, QString());
    EXPECT_EQ(t->text, QStringLiteral("Brief an Lohra"));
    EXPECT_FALSE(Dokumente::texte(*kd, 99999));
    const auto liste = [&](bool markiert, Dokumente::Ordnung o, const QString& muster) {
        std::vector<qint64> r;
        auto ds = kd->openDynaset(Dokumente::schnellabfrage(markiert, o), {db::Value(muster)});
        // An empty result has no first row to move to, so the loop is entered only when there are
        // rows. Numbers below 900 belong to the sample and are passed over.
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof(); ds->moveNext())
                if (ds->field(QStringLiteral("Counter")).toInt() >= 900)
                    r.push_back(ds->field(QStringLiteral("Counter")).toInt());
        return r;
    };
    // Sorted by date, 901 with date 1 comes before 900 with date 2. The bare wildcard has to find
    // both, although each has one of its texts unset.
    EXPECT_EQ(liste(false, Dokumente::Ordnung::Datum, QStringLiteral("*")), (std::vector<qint64>{901, 900}));
    EXPECT_EQ(liste(true, Dokumente::Ordnung::Datum, QStringLiteral("*")), (std::vector<qint64>{900}));
    // The word stands in the document's text while its list text is Null, so the search has to
    // cover both columns and must not let the Null one hide the match.
    EXPECT_EQ(liste(false, Dokumente::Ordnung::Listentext, QStringLiteral("*lohra*")), (std::vector<qint64>{900}));

    const auto links = [&] { return kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = 900")).toInt(); };
    gemeldet.clear();
    {
        db::Transaction tr(*kd);
        Namen::person_loesen(*kd, 900);
    }
    EXPECT_TRUE(gemeldet.empty());
    EXPECT_EQ(links(), 2);
    {
        db::Transaction tr(*kd);
        // The second call finds the links already removed. The person still appears once after the
        // commit, and an error on the empty second run would fail the test.
        Namen::person_loesen(*kd, 900);
        Namen::person_loesen(*kd, 900);
        EXPECT_TRUE(gemeldet.empty());
        tr.commit();
    }
    EXPECT_EQ(links(), 0);
    EXPECT_EQ(gemeldet, (std::vector<Meldung>{{Satzart::Person, 900, Satzaenderung::Gespeichert, nullptr}}));
}

// A name word's kind letters by its exact text, and the first word a typed beginning completes
// (by text, then number; the pattern's wildcard only at its end).
TEST_F(Beispiel, NameWordsByTextAndBeginning)
{
    // Inserted in descending order of number, with two rows sharing one text. The order of
    // insertion would give the wrong answer in the search for the first word.
    kd->execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (92, 'Zzyxb', 'N'), (91, 'Zzyxa', NULL), "
                               "(90, 'Zzyxa', 'VN')"));
    const auto v = Namen::vorkommen(*kd, QStringLiteral("Zzyxb"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, 92);
    EXPECT_EQ(v->vorkommen.text(), QStringLiteral("N"));
    // A beginning is not enough here, the whole word has to match. Searching by beginning is left
    // to the look-up below.
    EXPECT_FALSE(Namen::vorkommen(*kd, QStringLiteral("Zzyx")));
    // The pattern fits all three words. "Zzyxa" comes before "Zzyxb", and of its two rows the
    // lower number is taken. The small z at the start shows that case is ignored.
    const auto t = Namen::erster_wie(*kd, QStringLiteral("zzy*"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->namen, QStringLiteral("Zzyxa"));
    EXPECT_EQ(t->vorkommen.text(), QStringLiteral("VN"));  // number 90 before 91
    EXPECT_FALSE(Namen::erster_wie(*kd, QStringLiteral("Zzyq*")));
}

// What the relatives bar reads: children and siblings by parent, spouses per row, the main
// persons' events each once.
TEST_F(Beispiel, RelativesBarLookUps)
{
    // Takes the vector by value and returns it sorted, leaving the caller's alone. It is used
    // where a check is about which records come and not about their order.
    const auto sortiert = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // The first argument is matched as father, the second as mother, and a child matches if either
    // fits. Passing person 1 in both places finds that person's children whatever the role.
    EXPECT_EQ(sortiert(Personen::nach_eltern(*kd, 1, 1)), (std::vector<qint64>{5, 7}));
    EXPECT_EQ(sortiert(Personen::nach_eltern(*kd, 0, 2)), (std::vector<qint64>{5, 7}));
    EXPECT_EQ(sortiert(Personen::nach_eltern(*kd, 1, 2)), (std::vector<qint64>{5, 7}));
    // Zero means "do not ask for this parent". It must not be compared with the stored value, or
    // each person without a recorded parent would be returned as a child.
    EXPECT_TRUE(Personen::nach_eltern(*kd, 0, 0).empty());
    // A half-sibling through the father only comes with the father asked.
    kd->execute(QStringLiteral("UPDATE Daten SET vater = 1, mutter = 0 WHERE Counter = 9"));
    // Person 9 now has father 1 and no mother, so it joins 5 and 7 when father 1 is asked for. The
    // same query with mother 2 alone, repeated further down, must leave it out.
    EXPECT_EQ(sortiert(Personen::nach_eltern(*kd, 1, 2)), (std::vector<qint64>{5, 7, 9}));
    // By birth date.
    const auto k = Personen::nach_eltern(*kd, 1, 1);
    // Compares each child with the one before it, allowing equal dates. An unset birth date counts
    // as a very low number, so such children are expected at the front.
    for (size_t i = 1; i < k.size(); ++i)
        EXPECT_LE(
            kd->scalar(QStringLiteral("SELECT IFNULL(geburtsdatum, -1e9) FROM Daten WHERE Counter = ?1"), {db::Value(k[i - 1])})
                .toDouble(),
            kd->scalar(QStringLiteral("SELECT IFNULL(geburtsdatum, -1e9) FROM Daten WHERE Counter = ?1"), {db::Value(k[i])})
                .toDouble());
    EXPECT_EQ(sortiert(Personen::nach_eltern(*kd, 0, 2)), (std::vector<qint64>{5, 7}));

    EXPECT_EQ(Verknuepfungen::ehepartner_nach_zeilen(*kd, 2), (std::vector<qint64>{1}));
    EXPECT_EQ(Verknuepfungen::ehepartner_nach_zeilen(*kd, 1), (std::vector<qint64>{2}));
    // Adds the marriage in both directions. One of the two repeats the row the sample already has,
    // so three stored rows give two distinct ones and person 2 is listed twice.
    kd->execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('E', 2, 1), ('E', 1, 2)"));
    EXPECT_EQ(Verknuepfungen::ehepartner_nach_zeilen(*kd, 1).size(), 2u);  // one per distinct row

    kd->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (900, 1, 'd'), (900, 1, 'd'), "
                               "(900, 2, 'D'), (900, 3, 'd')"));
    // Event 1 is linked twice with the same role and comes once here, while the look-up on the
    // next line keeps both links. Event 2 is missing from both because its role is the capital D.
    EXPECT_EQ(sortiert(Verknuepfungen::hauptereignisse_einmal(*kd, 900)), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(Verknuepfungen::hauptereignisse(*kd, 900), (std::vector<qint64>{1, 1, 3}));
}

// What the copies read of a gallery: its background as stored (Null kept), the gallery of a
// record by kind, and which pages hold rows.
TEST_F(Beispiel, GalleryOfARecordAndItsPages)
{
    // Galleries 90 and 91 belong to the same record of kind F, and the higher number is inserted
    // first. Gallery 92 has the same record number under another kind, so both parts of the key
    // have to be compared.
    kd->execute(QStringLiteral("INSERT INTO Galerie (Counter, Quelle, Quelle_Art, Hintergrundbild) VALUES (91, 900, 'F', NULL), "
                               "(90, 900, 'F', 'Buch.gif'), (92, 900, 'D', '')"));
    kd->execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite, Flowchart) VALUES (90, 1, 'S'), (90, 3, 'S')"));
    // Two galleries fit, and the one with the lower number is expected, whatever the order of
    // insertion.
    EXPECT_EQ(Diagramme::galerie_von(*kd, 900, QStringLiteral("F")), std::optional<qint64>(90));
    EXPECT_EQ(Diagramme::galerie_von(*kd, 900, QStringLiteral("D")), std::optional<qint64>(92));
    EXPECT_FALSE(Diagramme::galerie_von(*kd, 901, QStringLiteral("F")));
    // The result has two layers: the optional says whether the gallery exists, and the value
    // inside may be Null if no background is set. Gallery 91 exists with a Null, while the missing
    // gallery below gives an empty optional.
    ASSERT_TRUE(Diagramme::galerie_hintergrund(*kd, 91));
    EXPECT_TRUE(Diagramme::galerie_hintergrund(*kd, 91)->isNull());
    EXPECT_EQ(Diagramme::galerie_hintergrund(*kd, 90)->text(), QStringLiteral("Buch.gif"));
    EXPECT_FALSE(Diagramme::galerie_hintergrund(*kd, 99999));
    EXPECT_TRUE(Diagramme::galerieseite_da(*kd, 90, 1));
    // Page numbers may have gaps: page 2 lies between two stored pages and is still reported as
    // absent. Gallery 91 below exists but has no rows, so its first page is absent too.
    EXPECT_FALSE(Diagramme::galerieseite_da(*kd, 90, 2));
    EXPECT_TRUE(Diagramme::galerieseite_da(*kd, 90, 3));
    EXPECT_FALSE(Diagramme::galerieseite_da(*kd, 91, 1));
}

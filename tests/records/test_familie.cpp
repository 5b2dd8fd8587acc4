// The family records: the unique name, members and start person, the save's rows beside the
// family row, the delete with everything the family owns, the jump checks; and the family window
// driven through the main window's opener.
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/records/familie.h"
#include "main/records/familienform.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"
#include "ui/ui.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/leiste.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/familienfenster.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;

namespace {

// Kim Meier's family; the families Meier (1: Hans, Anna, Kim; start person Anna) and Lang (2:
// start person Otto, who is no member) with Meier's charts, gallery, keywords and addresses.
class Familien : public testhilfe::Kims_Familie {
protected:
    // The base set-up comes first because the inserts need its open database and its persons. The
    // rows are built in pairs: beside what belongs to family 1 stands a similar row of a person,
    // often with the same number 1, so a save or delete that looks at the number alone and not at
    // the kind letter shows up in the counts.
    void SetUp() override
    {
        Kims_Familie::SetUp();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        kd().execute(
            QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam, Ahnentafel, Ort, Referenz, Bild, marker, "
                           "Text) VALUES (1, 'Meier', 2, 'X', 7, 0, 0, 0, 0, ' '), (2, 'Lang', 6, ' ', 0, 0, 0, 0, 0, ' ')"));
        // Quelle is the family and Ziel the person. Family 2 links to person 5 and to 99, for whom
        // there is no person row; loading has to pass over that link and saving has to drop it.
        kd().execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('F', 1, 1), ('F', 1, 2), ('F', 1, 3), "
                                    "('F', 2, 5), ('F', 2, 99)"));
        // Charts 7 and 8 both belong to family 1, one under the kind 'F' and one under 'S', and
        // both must follow its renaming and its deletion. Chart 9 is person 3's and must survive.
        // The blank in front of ' Meier' is part of the stored name and is kept on renaming.
        kd().execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art) VALUES (7, ' Meier', 1, 'F'), "
                                    "(8, 'Meier', 1, 'S'), (9, 'Kim', 3, 'D')"));
        kd().execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle) VALUES (7, 1), (8, 2), (9, 3)"));
        kd().execute(QStringLiteral(
            "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (4, 'Meier', 1, 'F'), (5, 'x', 1, 'D')"));
        kd().execute(QStringLiteral("INSERT INTO Galerie_DS (Galerie, Seite) VALUES (4, 1), (5, 1)"));
        kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (1, 'F', 1), (1, 'D', 1)"));
        kd().execute(QStringLiteral("INSERT INTO Adressen_DS (Quelle, Ursprung, Ziel) VALUES (1, 'F', 1), (1, 'D', 1)"));
        // Family 1 stands once on the source side and once on the target side, so its deletion has
        // to look at both ends. The third row links two persons and stays.
        kd().execute(QStringLiteral("INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (1, 'F', 3, 'D'), "
                                    "(3, 'D', 1, 'F'), (1, 'D', 3, 'D')"));
    }
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
    QString text(const QString& sql) { return kd().scalar(sql).text(); }
};

}  // namespace

TEST_F(Familien, MembersStartPersonAndTheUniqueName)
{
    const std::vector<Familienmitglied> m = Familienmitglieder_laden(kd(), 2);
    ASSERT_EQ(m.size(), 1u);  // the link to a missing person is skipped
    EXPECT_EQ(m[0].person, 5);
    // A start person outside the members is replaced by the first member at once.
    EXPECT_EQ(Startperson_festlegen(kd(), 2, 6, m), 5);
    // The replacement is written to the family row as well as returned: the fixture stored 6
    // there.
    EXPECT_EQ(zahl(QStringLiteral("SELECT Tafel_eins FROM Familie WHERE Counter = 2")), 5);
    EXPECT_EQ(Startperson_festlegen(kd(), 1, 2, Familienmitglieder_laden(kd(), 1)), 2);
    // With no members there is nobody to put in the place of the given person, so the 4 comes back
    // unchanged.
    EXPECT_EQ(Startperson_festlegen(kd(), 3, 4, {}), 4);

    // The result is the number of the family that holds the name, or 0. Case is ignored, and the
    // last argument is the family that may keep its own name: "Meier" asked for family 1 is
    // therefore free.
    EXPECT_EQ(Familienname_vergeben(kd(), QStringLiteral("meier"), 2), 1);
    EXPECT_EQ(Familienname_vergeben(kd(), QStringLiteral("Meier"), 1), 0);
    EXPECT_EQ(Familie_anlegen(kd(), QStringLiteral("  Roth "), 1), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Familie WHERE Counter = 3")), QStringLiteral("Roth"));
    // A name of blanks only is turned down with 0 and stores nothing, while a taken name throws.
    // The final count of 3, the two fixture families and Roth, shows that neither attempt left a
    // row behind.
    EXPECT_EQ(Familie_anlegen(kd(), QStringLiteral("  "), 1), 0);
    try {
        Familie_anlegen(kd(), QStringLiteral("Lang"), 1);
        ADD_FAILURE() << "a taken name was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number, db::ErrDuplicateKey);
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie")), 3);
}

TEST_F(Familien, SaveRowsAndTheDeleteCascade)
{
    Familie_nachschreiben(kd(), 2, QStringLiteral("Lang-Roth"), {5, 4});
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie WHERE start_fam = 'X'")), 0);  // the row itself is the window's
    // There were two links before, 5 and 99, and there are two now: the given list replaces the
    // old links. Had it only been added to them, there would be at least three.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'F' AND Quelle = 2")), 2);
    Familie_nachschreiben(kd(), 1, QStringLiteral("Meier-Lang"), {1, 2, 3});
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 7")), QStringLiteral(" Meier-Lang"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 8")), QStringLiteral("Meier-Lang"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Galerie WHERE Counter = 4")), QStringLiteral("Meier-Lang"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 9")), QStringLiteral("Kim"));

    {
        // The caller opens the transaction and commits it; the block ends it before the counts are
        // read.
        db::Transaction t(kd());
        Familie_loeschen(kd(), 1);
        t.commit();
    }
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie WHERE Counter = 1")), 0);
    // Of three charts only Kim's is left, together with its one entry. The single rows left in the
    // tables below are likewise those of persons.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'F' AND Quelle = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Stichwort_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Adressen_DS")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS")), 1);
    // The members are only linked to the family, so the person rows outlive it.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten")), 6);

    // The expected value is the number of the refusal text, 0 meaning that the jump may go ahead.
    // Without a family number the answer is 6004. Button 0 then wants a start person, and one
    // member with start 0 still gives 1060; button 1 wants at least one member and ignores the
    // start person; button 2 wants the family alone.
    struct Fall {
        int knopf;
        qint64 familie, start;
        std::size_t mitglieder;
        int text;
    } const faelle[] = {{0, 0, 1, 1, 6004}, {0, 1, 0, 1, 1060}, {0, 1, 1, 0, 0}, {1, 1, 0, 0, 6026},
                        {1, 1, 0, 2, 0},    {2, 0, 0, 0, 6004}, {2, 1, 0, 0, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Familiensprung_pruefen(f.knopf, f.familie, f.start, f.mitglieder), f.text) << f.knopf << ' ' << f.familie;
}

// ---- The window ----------------------------------------------------------------------------------------

namespace {

class Familienfenster : public testhilfe::Im_Hauptfenster<Familien> {
protected:
    // The tests open the window by the name "Familienform", so this registration has to have run
    // before the first call of oeffnen.
    void einrichten() override { Familienfenster_registrieren(Programm::zustand(), Datenbankmodul::offen()); }
    Familienform* oeffnen(qint64 satz, int seite = 1)
    {
        return testhilfe::Fenster_oeffnen<Familienform>(*c, QStringLiteral("Familienform"), satz, seite);
    }
    // Counts by the wording of the text, so two numbers with the same wording would be counted
    // together.
    int gefragt(int nummer) const { return benutzer.gefragt(T(nummer)); }
};

// The family page's name box and member list.
QLineEdit* namen(Familienform& f)
{
    return f.findChild<QLineEdit*>(QStringLiteral("Namen"));
}
QListWidget* mitglieder(Familienform& f)
{
    // The object name ties the test to the form: findChild returns null when no list has this
    // name. The items carry the person's number in Qt::UserRole.
    return f.findChild<QListWidget*>(QStringLiteral("startnamenliste"));
}

}  // namespace

TEST_F(Familienfenster, LoadSaveAndTheProband)
{
    Familienform* f = oeffnen(2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->satzTag(), 2);
    // The link to 99 gives no row, and the stored start person 6 is no member, so member 5 takes
    // over on loading.
    EXPECT_EQ(mitglieder(*f)->count(), 1);
    EXPECT_EQ(f->startperson(), 5);
    EXPECT_EQ(Startperson(), 5);

    // A taken name is refused and put back; nothing is written.
    namen(*f)->setText(QStringLiteral("Meier"));
    // QLineEdit reports setText through textChanged but not through textEdited, and the test sets
    // the save status itself before saving. The click on a member further down does without this
    // call.
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(gefragt(6025), 1);
    EXPECT_EQ(namen(*f)->text(), QStringLiteral("Lang"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Familie WHERE Counter = 2")), QStringLiteral("Lang"));
    EXPECT_EQ(text(QStringLiteral("SELECT start_fam FROM Familie WHERE Counter = 1")), QStringLiteral("X"));

    // Saving makes it the only start family, its start person the proband in the main window's box.
    namen(*f)->setText(QStringLiteral("Lang"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT start_fam FROM Familie WHERE Counter = 2")), QStringLiteral("X"));
    // The mark has moved from family 1 to family 2, not merely been set a second time.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie WHERE start_fam = 'X'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'F' AND Quelle = 2")),
              1);  // the missing one dropped
    EXPECT_EQ(Startperson(), 5);
    EXPECT_EQ(c->startpersonenwahl()->property("Tag").toLongLong(), 5);
    EXPECT_EQ(f->Satzpanel()->text(), T(6020) + QStringLiteral("Lang"));

    // A new name: stored, and the header shows it with its caption as after a load.
    namen(*f)->setText(QStringLiteral("Langer"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Familie WHERE Counter = 2")), QStringLiteral("Langer"));
    EXPECT_EQ(f->Satzpanel()->text(), T(6020) + QStringLiteral("Langer"));

    // Another member as start person.
    f = oeffnen(1);
    ASSERT_EQ(mitglieder(*f)->count(), 3);
    // The row is looked up by person number, so the test does not depend on the order of the list.
    QListWidgetItem* kim = nullptr;
    for (int i = 0; i < 3; ++i)
        if (mitglieder(*f)->item(i)->data(Qt::UserRole).toLongLong() == 3)
            kim = mitglieder(*f)->item(i);
    ASSERT_TRUE(kim);
    // The member list's page is brought to the front before the click. The click goes to the
    // viewport because visualItemRect gives viewport coordinates, and it hits the middle of the
    // row, not the check box.
    f->Tabulator()->setCurrentIndex(1);
    QTest::mouseClick(mitglieder(*f)->viewport(), Qt::LeftButton, {}, mitglieder(*f)->visualItemRect(kim).center());
    EXPECT_EQ(kim->checkState(), Qt::Checked);
    f->Datensatz_speichern(true);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Tafel_eins FROM Familie WHERE Counter = 1")), 3);
    EXPECT_EQ(Startperson(), 3);
}

TEST_F(Familienfenster, MembersShowTheirListNamesWithTheDatesInOneColumn)
{
    // Surnames 8 wide, given names 14: Hans's given names fill their column with the call-name
    // markers, Anna has none, Kim has a given name longer than the column (cut in the list name).
    kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = ?1, KzRufnamenach = ?1, Vornamen_Laenge = 14, "
                                "Nachnamen_Laenge = 8"),
                 {db::Value(QStringLiteral("\u00b0"))});
    // An UPDATE that meets no row fails silently, so this makes sure that the column widths are
    // really in force.
    ASSERT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Version WHERE Vornamen_Laenge = 14")), 1);
    // The surname takes 8 characters and the given names 14, so the dates start at 22. "Kim
    // Alexandrine" has 15 characters: 8 + 15 and one blank put his dates at 24. Hans loses two
    // markers in the display, yet his dates stay at 22, so the gap has to be filled up again.
    const struct {
        qint64 person;
        const char* vnamen;
        const char* spalte;  // the given-name column of the list name
        int datum;           // where the row shows the dates
    } zeilen[] = {
        {1, "Johann \u00b0Hans\u00b0", "Johann \u00b0Hans\u00b0", 22},
        {2, "Anna", "Anna", 22},
        {3, "Kim Alexandrine", "Kim Alexandri", 24},
    };
    for (const auto& z : zeilen) {
        // The padding counts characters, not bytes: the degree sign is two bytes in UTF-8 but one
        // character here.
        const QString listname = QStringLiteral("Meier").leftJustified(8) + QString::fromUtf8(z.spalte).leftJustified(14) +
                                 QStringLiteral("*10-01-1842");
        kd().execute(QStringLiteral("UPDATE Daten SET vnamen = ?2, nnamen = 'Meier', listname = ?3 WHERE Counter = ?1"),
                     {db::Value(z.person), db::Value(QString::fromUtf8(z.vnamen)), db::Value(listname)});
    }
    Familienform* f = oeffnen(1);
    ASSERT_TRUE(f);
    ASSERT_EQ(mitglieder(*f)->count(), 3);
    // Hans and Anna show the dates where the list names hold them; Kim's whole given names move his.
    for (const auto& z : zeilen) {
        // Stays empty when the person is not listed, and the checks below then fail.
        QString text;
        for (int i = 0; i < 3; ++i)
            if (mitglieder(*f)->item(i)->data(Qt::UserRole).toLongLong() == z.person)
                text = mitglieder(*f)->item(i)->text();
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(u'\u00b0'));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Meier   ") + QString::fromUtf8(z.vnamen).remove(u'\u00b0') + u' '));
        EXPECT_EQ(text.indexOf(u'*'), z.datum);
    }
}

TEST_F(Familienfenster, JumpsAndNewFamilies)
{
    kd().execute(
        QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam, Ahnentafel, Ort, Referenz, Bild, marker) "
                       "VALUES (3, 'Leer', 0, ' ', 0, 0, 0, 0, 0)"));
    Familienform* f = oeffnen(3);
    ASSERT_TRUE(f);
    // Family 3 has neither start person nor members, so the first two jumps are refused, each with
    // its own text, and the window stays on page 1.
    f->Sprungbutton_klick(0);
    EXPECT_EQ(gefragt(1060), 1);
    EXPECT_EQ(f->seite(), 1);
    f->Sprungbutton_klick(1);
    EXPECT_EQ(gefragt(6026), 1);
    // The gallery jump makes the family's own gallery.
    f->Sprungbutton_klick(2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 3 AND Quelle_Art = 'F'")), 1);

    f = oeffnen(1);
    ASSERT_TRUE(f);
    // The prepared answer to the question for the new name. "Lang" is taken, so the message comes
    // and the count stays at 3; "Neu" is stored and shown at once.
    benutzer.eingaben = {QStringLiteral("Lang")};
    f->datensatz_anlegen();
    EXPECT_EQ(gefragt(6025), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie")), 3);
    benutzer.eingaben = {QStringLiteral("Neu")};
    f->datensatz_anlegen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Familie WHERE Name = 'Neu'")), 1);
    EXPECT_EQ(namen(*f)->text(), QStringLiteral("Neu"));
}

TEST_F(Familienfenster, SearchFindsEveryFamilyContainingTheTextAndShowsThePattern)
{
    // The numbers run against the alphabet on purpose: a result such as 4, 1, 3 (Langemeier,
    // Meier, Obermeier) shows that the list is sorted by name.
    kd().execute(
        QStringLiteral("INSERT INTO Familie (Counter, Name, Tafel_eins, start_fam, Ahnentafel, Ort, Referenz, Bild, marker) "
                       "VALUES (3, 'Obermeier', 0, ' ', 0, 0, 0, 0, 0), (4, 'Langemeier', 0, ' ', 0, 0, 0, 0, 0), "
                       "(5, 'Müller', 0, ' ', 0, 0, 0, 0, 0)"));
    Familienform* f = oeffnen(1, 0);
    ASSERT_TRUE(f);
    const auto gelistet = [f] {
        QList<qint64> n;
        for (int i = 0; i < f->listenzeilen(); ++i)
            n << f->listensatz(i);
        return n;
    };
    // Typed text is enclosed in stars, but a star already there is not doubled and an empty box
    // becomes a single one. "MÜLL" has to find Müller, so case is ignored for umlauts too. The
    // apostrophe has to pass as ordinary text and finds nothing.
    struct Fall {
        const char* getippt;
        const char* muster;  // the search box afterwards
        QList<qint64> familien;
    } const faelle[] = {
        {"meier", "*meier*", {4, 1, 3}}, {"MÜLL", "*MÜLL*", {5}}, {"*ang", "*ang*", {2, 4}},
        {"", "*", {2, 4, 1, 5, 3}},      {"x'y", "*x'y*", {}},
    };
    // Inside the loop c is the case and hides the fixture's c. The cases share one window, so each
    // search has to start from all families: after "MÜLL" has left only 5, "*ang" must still find
    // 2 and 4.
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.getippt);
        f->Presse()->setText(QString::fromUtf8(c.getippt));
        f->filtern();
        EXPECT_EQ(f->Presse()->text(), QString::fromUtf8(c.muster));
        EXPECT_EQ(gelistet(), c.familien);
    }
}

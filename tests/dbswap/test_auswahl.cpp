// The exchange wizard driven through its pages in a program folder of its own: the lists start in
// the database folder with the current database chosen, page 2's scope boxes follow the source's
// marked kinds, Next and Finish follow the choice of files, a target click keeps the scope, the run
// through Finish copies and reports, an injected failure leaves the target unchanged.
#include "daten.h"

#include "tools/dbswap/auswahl.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/satellit.h"
#include "ui/dateiwahl.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

using namespace dbswaptest;

namespace {

// Fixture for the wizard tests: SetUp fills a program folder under dir with databases and opens
// the window on quelle.KD as its last step. The helpers then look controls up by object name and
// drive the pages through clicks, so renaming a control in the window breaks the lookups here.
class Austauschwizard : public testhilfe::Satellitentest<Dbswap::Auswahl> {
protected:
    QString daten() const { return pfad(QStringLiteral("daten")); }

    // Makes one database under the daten folder from the KD.MDB template and lets the given
    // function fill it. It has to return void because ASSERT_TRUE leaves the function with a plain
    // return.
    void datenbank(const QString& name, const std::function<void(db::Database&)>& fuellen)
    {
        const QString p = QDir(daten()).filePath(name);
        ASSERT_TRUE(QFile::copy(testhilfe::programmdatei(QStringLiteral("KD.MDB")), p));
        // QFile::copy carries the template's permissions over, so a read-only template would give
        // a copy that can't be filled.
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        auto d = db::Database::open(p);
        fuellen(*d);
        // Closed here so that the rows are in the file before SetUp copies ziel.KD as a plain file
        // and the window opens quelle.KD.
        d->close();
    }

    void SetUp() override
    {
        testhilfe::anwendung("test_dbswap");
        ASSERT_TRUE(dir.isValid());
        for (const char* o : {"exchange", "daten", "andere"})
            QDir(dir.path()).mkpath(QString::fromLatin1(o));
        for (const char* f : {"ADD-IN-LANGUAGE.MDB", "KD.MDB", "Ereignis.mdb"})
            ASSERT_TRUE(QFile::copy(testhilfe::programmdatei(QString::fromLatin1(f)), pfad(QString::fromLatin1(f)))) << f;
        // quelle.KD has marked rows of each kind, ziel.KD has none marked. The tests rely on both:
        // the first for a full scope page, the second as a target and as a source that offers
        // nothing.
        datenbank(QStringLiteral("quelle.KD"), quelle_fuellen);
        datenbank(QStringLiteral("ziel.KD"), ziel_fuellen);
        // marked persons and places only
        datenbank(QStringLiteral("klein.KD"), [](db::Database& d) {
            ausfuehren(d, {"INSERT INTO Daten (Counter, vnamen, vater, mutter, marker) VALUES (1, 'Eva', 0, 0, 1)",
                           "INSERT INTO Ort (Counter, Name, marker) VALUES (1, 'Bonn', 1)",
                           "INSERT INTO Referenz (Counter, Name, marker) VALUES (1, 'n', 0)"});
        });
        // This file has the name of one database and the content of another, so when the wizard
        // refuses it as a target for klein.KD, equal content can't be the reason.
        ASSERT_TRUE(QFile::copy(QDir(daten()).filePath(QStringLiteral("ziel.KD")), pfad(QStringLiteral("andere/klein.KD"))));
        // Comes last because the file lists and the chosen current database depend on the files
        // made above.
        fenster_starten(QDir(daten()).filePath(QStringLiteral("quelle.KD")), daten(), Datenbankmodul::offen());
    }
    // The window's controls by their names.
    Ui::Assistent* wizard() const { return testhilfe::kind<Ui::Assistent>(w, "Wizard"); }
    Ui::Dateiwahl* wahl(int i) const { return testhilfe::kind<Ui::Dateiwahl>(w, i == 0 ? "Quelle" : "Ziel"); }
    QCheckBox* umfang(int i) const
    {
        return testhilfe::kind<QCheckBox>(static_cast<QObject*>(w), QStringLiteral("Umfangcheck%1").arg(i));
    }
    bool aktiv(QWizard::WizardButton b) const { return wizard()->button(b)->isEnabled(); }
    // Text of the current row in the list of side i, 0 for the source and 1 for the target; empty
    // when no row is current.
    QString gewaehlt(int i) const
    {
        const QListWidgetItem* it = testhilfe::kind<QListWidget>(wahl(i), "Dateien")->currentItem();
        return it ? it->text() : QString();
    }
    // Numbers of the scope boxes that are both enabled and ticked, in ascending order. A box that
    // is enabled but unticked is left out, so the result shrinks when a test unticks one.
    std::vector<int> angeboten() const
    {
        std::vector<int> r;
        for (int i = 0; i < Dbswap::Artenzahl; ++i)
            if (umfang(i)->isEnabled() && umfang(i)->isChecked())
                r.push_back(i);
        return r;
    }
    void weiter() { wizard()->klicken(Ui::Assistent::Weiter); }
};

}  // namespace

TEST_F(Austauschwizard, PagesOfferTheSourcesMarkedKindsAndRefuseTheSameName)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kindrel Daten Austausch"));
    EXPECT_EQ(wizard()->kopftitel(1), QStringLiteral("QUELLE"));
    EXPECT_EQ(wizard()->kopftitel(3), QStringLiteral("Datenbank ZIEL"));
    EXPECT_EQ(wizard()->aktuelleSeite(), 1);
    // both sides start in the database folder, the current database chosen; "*.KD" in any case
    EXPECT_EQ(w->ordner(0), daten());
    EXPECT_EQ(w->ordner(1), daten());
    EXPECT_EQ(gewaehlt(0), QStringLiteral("quelle.KD"));
    EXPECT_EQ(wahl(0)->dateien(),
              (QStringList{QStringLiteral("klein.KD"), QStringLiteral("quelle.KD"), QStringLiteral("ziel.KD")}));

    // the full source: every kind has marked rows
    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 2);
    EXPECT_EQ(angeboten(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(aktiv(QWizard::NextButton));

    // back, another source with marked persons and places only
    wizard()->klicken(Ui::Assistent::Zurueck);
    wahl(0)->klicken(QStringLiteral("klein.KD"));
    // The click alone makes the file the open database; Next has not been pressed yet.
    EXPECT_EQ(Datenbankmodul::offen().datei, QStringLiteral("klein.KD"));
    weiter();
    // klein.KD marks one person and one place, which gives boxes 0 and 2; its single note has
    // marker 0 and so offers nothing.
    EXPECT_EQ(angeboten(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(umfang(3)->isEnabled());
    EXPECT_FALSE(umfang(3)->isChecked());
    EXPECT_TRUE(aktiv(QWizard::NextButton));
    // unticking afterwards leaves Next as it is
    umfang(2)->setChecked(false);
    EXPECT_TRUE(aktiv(QWizard::NextButton));

    // page 3 without a target: no way on, no start
    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 3);
    EXPECT_FALSE(aktiv(QWizard::NextButton));
    EXPECT_FALSE(aktiv(QWizard::FinishButton));
    // a file of the source's name in another folder is refused
    wahl(1)->setOrdner(pfad(QStringLiteral("andere")));
    EXPECT_EQ(w->ordner(1), pfad(QStringLiteral("andere")));
    // The source is now klein.KD in the daten folder. Path and content differ here and only the
    // file name is the same, which is enough to keep both buttons off.
    wahl(1)->klicken(QStringLiteral("klein.KD"));
    EXPECT_FALSE(aktiv(QWizard::NextButton));
    EXPECT_FALSE(aktiv(QWizard::FinishButton));
    // another file: Next and Finish; the scope chosen on page 2 stays
    wahl(1)->setOrdner(daten());
    wahl(1)->klicken(QStringLiteral("ziel.KD"));
    EXPECT_TRUE(aktiv(QWizard::NextButton));
    EXPECT_TRUE(aktiv(QWizard::FinishButton));
    EXPECT_TRUE(umfang(0)->isChecked());
    // Had the target click worked the scope out afresh from the source's marked rows, box 2 would
    // be ticked again.
    EXPECT_FALSE(umfang(2)->isChecked());

    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 4);
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "Datenbanklabel0")->text(), QStringLiteral("klein.KD"));
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "Datenbanklabel1")->text(), QStringLiteral("ziel.KD"));
    EXPECT_TRUE(aktiv(QWizard::FinishButton));

    // back to page 1: the chosen source is selected again
    wizard()->klicken(Ui::Assistent::Zurueck);
    wizard()->klicken(Ui::Assistent::Zurueck);
    wizard()->klicken(Ui::Assistent::Zurueck);
    ASSERT_EQ(wizard()->aktuelleSeite(), 1);
    // The row must be the source picked during this test, not quelle.KD, with which the window
    // started.
    EXPECT_EQ(gewaehlt(0), QStringLiteral("klein.KD"));
}

// Every page, the file pages too, keeps the layout margin between its controls and the window's
// edges and button row: no list runs into the foot of the window.
TEST_F(Austauschwizard, EveryPageKeepsItsControlsClearOfTheWindowsEdges)
{
    // Children of a hidden window report isVisible() as false, so without show() the loop below
    // would skip every control and check nothing. Processing the events lets the layouts set the
    // real sizes.
    w->show();
    QApplication::processEvents();
    const int rand = w->style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    // With a margin of 0 the comparisons below would also accept controls that touch the edges.
    ASSERT_GT(rand, 0);
    // Pages count from 1, so entry 0 is a filler.
    const char* namen[] = {"", "source files", "scope", "target files", "start"};
    for (int seite = 1; seite <= 4; ++seite) {
        SCOPED_TRACE(namen[seite]);
        ASSERT_EQ(wizard()->aktuelleSeite(), seite);
        QWidget* p = wizard()->currentPage();
        ASSERT_NE(p, nullptr);
        // Lowest bottom edge of the page's controls, compared once after the loop.
        int unten = 0;
        // The search goes through all levels of nesting, and mapTo turns each position into page
        // coordinates. Plain container widgets are passed over, since they may fill the page up to
        // its edges.
        for (QWidget* k : p->findChildren<QWidget*>()) {
            if (!k->isVisible() || !(qobject_cast<QAbstractScrollArea*>(k) || qobject_cast<QAbstractButton*>(k) ||
                                     qobject_cast<QComboBox*>(k) || qobject_cast<QLabel*>(k) || qobject_cast<QProgressBar*>(k)))
                continue;
            const QRect r(k->mapTo(p, QPoint(0, 0)), k->size());
            EXPECT_GE(r.left(), rand) << k->objectName().toStdString();
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1. With a
            // page 400 wide and a margin of 9 the limit is 390, which leaves the 9 columns 391 to
            // 399 free.
            EXPECT_LE(r.right(), p->width() - 1 - rand) << k->objectName().toStdString();
            unten = std::max(unten, r.bottom());
        }
        EXPECT_LE(unten, p->height() - 1 - rand);
        if (seite < 4) {
            // Page 3 keeps Next off until a target is chosen. Pages 1 and 2 can be left at once,
            // with quelle.KD chosen and its kinds ticked from the start.
            if (seite == 3)
                wahl(1)->klicken(QStringLiteral("ziel.KD"));
            weiter();
            QApplication::processEvents();
        }
    }
}

TEST_F(Austauschwizard, ASourceWithoutMarkedRowsOffersNothing)
{
    // The target database serves as the source here: its persons have marker 0 and its notes were
    // inserted without a marker.
    wahl(0)->klicken(QStringLiteral("ziel.KD"));
    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 2);
    EXPECT_TRUE(angeboten().empty());
    for (int i = 0; i < Dbswap::Artenzahl; ++i)
        EXPECT_FALSE(umfang(i)->isEnabled()) << i;
    EXPECT_FALSE(aktiv(QWizard::NextButton));
}

TEST_F(Austauschwizard, FinishRunsTheExchangeAndAFailureLeavesTheTarget)
{
    const QString ziel = QDir(daten()).filePath(QStringLiteral("ziel.KD"));
    // Opens the file afresh for each reading and closes it again, so that the comparison sees what
    // is stored on disk and no connection of the test is open while the exchange runs.
    auto lesen = [&] {
        auto d = db::Database::open(ziel);
        const QStringList r = inhalt(*d);
        d->close();
        return r;
    };
    weiter();
    weiter();
    wahl(1)->klicken(QStringLiteral("ziel.KD"));
    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 4);
    const QStringList vorher = lesen();

    w->pruefpunkt = [](const char* block) {
        // Converted to std::string because == on two const char* would compare addresses, not the
        // block names.
        if (std::string(block) == "quellen")
            throw db::Error{db::ErrGeneral, QStringLiteral("injected")};
    };
    // each start confirmed at the question
    benutzer.antworten = {Benutzer::ErgJa};
    wizard()->klicken(Ui::Assistent::Fertig);
    EXPECT_EQ(lesen(), vorher);
    ASSERT_FALSE(benutzer.texte().isEmpty());
    // The last text is checked because the start question was shown before it.
    EXPECT_TRUE(benutzer.texte().last().startsWith(QStringLiteral("Der Austausch ist fehlgeschlagen")))
        << benutzer.texte().last().toStdString();
    // After a failure Finish stays usable on the same page, and the second half of the test starts
    // the run again from there.
    EXPECT_TRUE(aktiv(QWizard::FinishButton));
    EXPECT_EQ(wizard()->aktuelleSeite(), 4);

    w->pruefpunkt = {};
    // The second start asks again, so the answer is set anew.
    benutzer.antworten = {Benutzer::ErgJa};
    wizard()->klicken(Ui::Assistent::Fertig);
    EXPECT_TRUE(benutzer.texte().last().startsWith(QStringLiteral("Der Datenaustausch ist abgeschlossen.\n")))
        << benutzer.texte().last().toStdString();
    EXPECT_EQ(testhilfe::kind<QProgressBar>(w, "Fortschritt")->value(), 100);
    // Finish goes off after a success; another run would add a second set of the same records.
    EXPECT_FALSE(aktiv(QWizard::FinishButton));
    EXPECT_EQ(wizard()->aktuelleSeite(), 4);
    auto d = db::Database::open(ziel);
    // The target had 11 persons, 1 to 10 and 50, and gains the 6 marked ones of the source: 11 + 6
    // = 17. The unmarked person 9 stays behind.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Daten")).toInt(), 17);
    // Of the source's nine links, four have both ends among the copied records.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Quellen_DS")).toInt(), 4);
    d->close();
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("exchange/Backup/ziel.KD+"))));
}

// Before it starts, the run asks with the counts of the marked records of each ticked kind; No
// copies nothing (no backup, the target as it was), Yes copies, and the end message names what was
// copied per kind, as many as the target's tables gained.
TEST_F(Austauschwizard, TheStartNamesTheCountsToCopyAndTheEndTheCountsCopied)
{
    const QString ziel = QDir(daten()).filePath(QStringLiteral("ziel.KD"));
    struct Art {
        const char* tabelle;
        qint64 anzahl;  // the source's marked rows
    };
    // The order is that of the kinds in the two messages, and zeilen() returns its counts by the
    // same index. Pictures are missing because this test unticks them.
    const Art arten[] = {{"Daten", 6}, {"Ereignis", 2}, {"Ort", 2}, {"Referenz", 2}, {"Dokument", 2}, {"Adressen", 1}};
    // Row counts of the target per entry of arten, paired with its whole content as text: the
    // counts show what was gained, the content shows that nothing changed.
    auto zeilen = [&] {
        auto d = db::Database::open(ziel);
        std::vector<qint64> r;
        for (const Art& a : arten)
            r.push_back(d->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(a.tabelle))).toInt());
        const QStringList alles = inhalt(*d);
        d->close();
        return std::make_pair(r, alles);
    };
    {
        auto q = db::Database::open(QDir(daten()).filePath(QStringLiteral("quelle.KD")));
        // Checks the numbers written above against the source itself, so a change in
        // quelle_fuellen fails here and not in the message texts.
        for (const Art& a : arten)
            ASSERT_EQ(q->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE marker = 1").arg(QLatin1String(a.tabelle))).toInt(),
                      a.anzahl)
                << a.tabelle;
        q->close();
    }
    weiter();
    // The source has two marked pictures, so their absence from the question and from the target
    // comes from this box alone.
    umfang(5)->setChecked(false);  // no pictures
    weiter();
    wahl(1)->klicken(QStringLiteral("ziel.KD"));
    weiter();
    ASSERT_EQ(wizard()->aktuelleSeite(), 4);
    const auto vorher = zeilen();
    // The expected text also fixes the singular for a count of one, "1 Adresse", and the "und"
    // before the last kind.
    const QString frage = QStringLiteral("Es werden 6 Personen, 2 Ereignisse, 2 Orte, 2 Notizen, 2 Dokumente und 1 Adresse aus "
                                         "quelle.KD in die Zieldatenbank ziel.KD kopiert.\n\nAustausch starten?");
    {
        testhilfe::EchteBoxen boxen({QMessageBox::No});
        wizard()->klicken(Ui::Assistent::Fertig);
        // Comparing the whole list also proves that No brings up no second box.
        ASSERT_EQ(boxen.texte, QStringList{frage});
        EXPECT_EQ(boxen.titel, QStringList{QStringLiteral("Kindrel Daten Austausch")});
        EXPECT_EQ(boxen.symbole, std::vector<QMessageBox::Icon>{QMessageBox::Question});
    }
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("exchange/Backup/ziel.KD+"))));
    EXPECT_EQ(testhilfe::kind<QProgressBar>(w, "Fortschritt")->value(), 0);
    EXPECT_TRUE(aktiv(QWizard::FinishButton));

    {
        // One answer for each box in the order they appear: the question, then the end message.
        testhilfe::EchteBoxen boxen({QMessageBox::Yes, QMessageBox::Ok});
        wizard()->klicken(Ui::Assistent::Fertig);
        ASSERT_EQ(boxen.texte.size(), 2);
        EXPECT_EQ(boxen.texte[0], frage);
        EXPECT_EQ(boxen.texte[1], QStringLiteral("Der Datenaustausch ist abgeschlossen.\nKopiert in ziel.KD: 6 Personen, 2 "
                                                 "Ereignisse, 2 Orte, 2 Notizen, 2 Dokumente und 1 Adresse."));
        EXPECT_EQ(boxen.symbole[1], QMessageBox::Information);
    }
    const auto nachher = zeilen();
    // Differences are compared because the target is not empty at the start: notes go from 3 to 5,
    // persons from 11 to 17.
    for (size_t i = 0; i < std::size(arten); ++i)
        EXPECT_EQ(nachher.first[i] - vorher.first[i], arten[i].anzahl) << arten[i].tabelle;
    auto d = db::Database::open(ziel);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM Bilder")).toInt(), 0);
    d->close();
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("exchange/Backup/ziel.KD+"))));
}

// The import wizard driven through its pages in a program folder of its own: the file choice,
// the header page, the scope in linein.ini, the run into a new family database and the hand-back
// file; Esc during the run and Beenden without an import leave nothing behind.
#include "gedcom/linein/auswahl.h"

#include "base/ini.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/satellit.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/richtextbox.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Linein::Auswahl;

namespace {

// Two persons in one family, with CRLF line ends. CHAR ANSI goes with the single byte \xFC for the
// umlaut, so the surname only arrives as "Müller" if the reader honours the declared character
// set. The hex escape ends at the "l"; a following letter from a to f would be swallowed by it.
const char* const Familie =
    "0 HEAD\r\n1 SOUR TEST\r\n1 CHAR ANSI\r\n"
    "0 @I1@ INDI\r\n1 NAME Hans /M\xFCller/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 12 MAR 1850\r\n2 PLAC Aachen\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Anna /Schmidt/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 3 MAY 1878\r\n"
    "0 TRLR\r\n";

// Each test gets a fresh program folder and a started window w. The helpers below look up the
// wizard and its controls by object name at every call, so they also work after a test has
// replaced w.
class Wizard : public testhilfe::Satellitentest<Auswahl> {
protected:
    QString ex(const QString& n) const { return QDir(pfad(QStringLiteral("exchange"))).filePath(n); }

    // A failed ASSERT in here is fatal for the fixture: googletest then skips the test body, so no
    // test runs against a half-filled folder.
    void SetUp() override
    {
        testhilfe::anwendung("test_linein");
        ASSERT_TRUE(dir.isValid());
        // Both folders must exist before anything is copied or written into them, because neither
        // QFile::copy nor opening a QFile creates a missing directory.
        QDir(dir.path()).mkpath(QStringLiteral("exchange"));
        QDir(dir.path()).mkpath(QStringLiteral("daten"));
        for (const char* f : {"ADD-IN-LANGUAGE.MDB", "KD.MDB", "Ereignis.mdb"})
            ASSERT_TRUE(QFile::copy(testhilfe::programmdatei(QString::fromLatin1(f)), pfad(QString::fromLatin1(f)))) << f;
        // The same database is copied a second time under the name test.KD; this copy is the one
        // the window is started with.
        ASSERT_TRUE(QFile::copy(testhilfe::programmdatei(QStringLiteral("KD.MDB")), pfad(QStringLiteral("test.KD"))));
        const QDir quelle(testhilfe::programmdatei(QStringLiteral("exchange")));
        // Only plain files are taken, one by one, and the entry named linein is left out.
        for (const QString& f : quelle.entryList(QDir::Files))
            if (f != QLatin1String("linein"))
                QFile::copy(quelle.filePath(f), ex(f));
        // This comes last, so that the window finds the databases and the exchange folder in place
        // when it starts.
        fenster_starten(pfad(QStringLiteral("test.KD")), dir.path());
    }
    // Writes the bytes unchanged: without the Text flag QFile translates no line ends. The file is
    // closed when f goes out of scope, so the content is complete on disk when the wizard reads
    // it. A failed ASSERT leaves only this helper, not the calling test.
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        QFile f(pfad(QStringLiteral("daten/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    Ui::Assistent* wizard() const { return testhilfe::kind<Ui::Assistent>(w, "Wizard"); }
    bool aktiv(QWizard::WizardButton b) const { return wizard()->button(b)->isEnabled(); }
    // The fallback "fehlt" stands for an entry that is not there, so a test can tell a missing
    // entry from one holding a value.
    QString ini(const char* abschnitt, const char* schluessel) const
    {
        return INI::ini_lesen(w->iniDatei(), QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel),
                              QStringLiteral("fehlt"));
    }
    // page 1: folder and click; then through pages 2 and 3 to page 4
    void bisSeite4(const QString& name)
    {
        w->ordnerZeigen(pfad(QStringLiteral("daten")));
        w->dateiKlick(name);
        // Next is checked first, because a file that was not accepted would leave the wizard on
        // page 1 and the three clicks without effect.
        ASSERT_TRUE(aktiv(QWizard::NextButton));
        wizard()->klicken(Ui::Assistent::Weiter);
        wizard()->klicken(Ui::Assistent::Weiter);
        wizard()->klicken(Ui::Assistent::Weiter);
        // Pages count from 1, so three steps forward end on 4, the page from which the run is
        // started.
        ASSERT_EQ(wizard()->aktuelleSeite(), 4);
    }
};

TEST_F(Wizard, ImportThroughThePagesAndHandBack)
{
    // no linein.ini: entries 0 and 1 on, entry 2 off
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "Wahlliste")->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "Wahlliste")->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "Wahlliste")->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(wizard()->kopftitel(1), QStringLiteral("Datei öffnen"));
    // the first page asks for what it wants: a GEDCOM file in a folder, not a database
    EXPECT_TRUE(wizard()->kopfbeschreibung(1).contains(QStringLiteral("GEDCOM-Datei")));
    EXPECT_FALSE(wizard()->kopfbeschreibung(1).contains(QStringLiteral("Datenbank")));
    // Without a chosen file there is nothing to go on with, so Next is still off.
    EXPECT_FALSE(aktiv(QWizard::NextButton));

    // Written before ordnerZeigen is called, so that the folder's listing can contain it.
    schreiben(QStringLiteral("family.ged"), QByteArray(Familie));
    w->ordnerZeigen(pfad(QStringLiteral("daten")));
    ASSERT_EQ(testhilfe::kind<QListWidget>(w, "Dateien")->count(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "Dateien")->item(0)->text(), QStringLiteral("family.ged"));
    w->dateiKlick(QStringLiteral("family.ged"));
    EXPECT_TRUE(aktiv(QWizard::NextButton));
    // Counts the INDI records, @I1@ and @I2@; the FAM record does not add to it.
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "Gedinfopersonen")->text(), QStringLiteral("2 Personen gefunden"));
    EXPECT_FALSE(testhilfe::kind<rtf::RichTextBox>(w, "GEDinfo")->toPlainText().isEmpty());

    wizard()->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(wizard()->aktuelleSeite(), 2);
    testhilfe::kind<QListWidget>(w, "Wahlliste")->item(2)->setCheckState(Qt::Checked);
    wizard()->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(wizard()->aktuelleSeite(), 3);
    // Read on page 3, before the run: the scope and the start mark must already be in the file at
    // this point, including entry 2, which was switched on only on page 2.
    EXPECT_EQ(ini("Umfang", "0"), QStringLiteral("True"));
    EXPECT_EQ(ini("Umfang", "2"), QStringLiteral("True"));
    EXPECT_EQ(ini("Import", "Start"), QStringLiteral("JA"));
    // Entry 1 goes off after the ini was checked. The later checks show that this late change
    // still reaches both linein.ini ("False") and the import (no linked records).
    testhilfe::kind<QListWidget>(w, "Wahlliste")->item(1)->setCheckState(Qt::Unchecked);  // changed after the page was shown
    wizard()->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(wizard()->aktuelleSeite(), 4);

    wizard()->klicken(Ui::Assistent::Fertig);
    // isVisibleTo asks whether the wizard would be shown within w, so the answer does not depend
    // on w itself being on the screen. The wizard stays open after a completed run.
    EXPECT_TRUE(wizard()->isVisibleTo(w));
    // The tag holds the new database's name, family.ged giving family.kd, and serves in these
    // tests as the sign of a completed run. The streamed texts are printed only on failure and
    // show why the run stopped.
    EXPECT_EQ(w->tag(), QStringLiteral("family.kd"))
        << testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo")->toPlainText().toStdString()
        << benutzer.texte().join(u'\n').toStdString();
    EXPECT_FALSE(aktiv(QWizard::FinishButton));
    wizard()->klicken(Ui::Assistent::Zurueck);
    wizard()->klicken(Ui::Assistent::Weiter);
    EXPECT_FALSE(aktiv(QWizard::FinishButton));  // a page change does not enable Start again
    EXPECT_EQ(ini("Umfang", "1"), QStringLiteral("False"));
    EXPECT_TRUE(
        testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo")->toPlainText().startsWith(QStringLiteral("Import gestartet")));
    {
        // no folder remembered: the new database goes beside the GEDCOM file
        EXPECT_EQ(w->zielordner(), pfad(QStringLiteral("daten")));
        auto d = db::Database::open(pfad(QStringLiteral("daten/family.kd")));
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten"), {}).toInt(), 2);
        // The name between the slashes goes to nnamen, the part before them to vnamen. The umlaut
        // proves the ANSI decoding.
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT nnamen FROM Daten WHERE vnamen = ?"), {QStringLiteral("Hans")}).text(),
                  QStringLiteral("Müller"));
        // entry 0 on: the log document; entry 1 off: no record linked to it
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Dokument"), {}).toInt(), 1);
        EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'D'"), {}).toInt(), 0);
        d->close();
    }

    // a leftover of an earlier run is replaced by the new hand-back line
    QFile alt(ex(QStringLiteral("import.tmp")));
    // Old content is put there on purpose: the comparison below is with the whole file, so it
    // would fail if the new line were appended to "alt".
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt\r\n");
    alt.close();
    // After a completed import this button writes the hand-back file; without one it only clears
    // the leftover, as the Esc test shows.
    wizard()->klicken(Ui::Assistent::Abbrechen);
    QFile f(ex(QStringLiteral("import.tmp")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QDir::toNativeSeparators(pfad(QStringLiteral("daten/family.kd"))) + QStringLiteral("\r\n"));
    // Any value but the fallback will do: the position depends on the desktop, so only its having
    // been saved is checked.
    EXPECT_NE(ini("Fenster", "Links"), QStringLiteral("fehlt"));
}

TEST_F(Wizard, TheRunEndsWithItsCountsAndTheMessagesShownAndLogged)
{
    // no TRLR line (the reader's message) and a child that is not in the file (the run's)
    schreiben(QStringLiteral("family.ged"), QByteArray("0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Hans /Huber/\r\n"
                                                       "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 CHIL @I9@\r\n"));
    bisSeite4(QStringLiteral("family.ged"));
    wizard()->klicken(Ui::Assistent::Fertig);
    ASSERT_EQ(w->tag(), QStringLiteral("family.kd")) << benutzer.texte().join(u'\n').toStdString();
    const QStringList zeilen = testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo")->toPlainText().split(u'\n');
    // The line with text 1396 is the anchor, and all later lines are addressed relative to it.
    // indexOf gives -1 if it is missing, hence the ASSERT. Beyond the end, value() returns an
    // empty string, so a short log fails the comparison instead of crashing.
    const qsizetype fertig = zeilen.indexOf(Sprachemodul::Text_holen(1396));
    ASSERT_GE(fertig, 0) << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.count(Sprachemodul::Text_holen(1380)), 1);  // each progress text once
    EXPECT_EQ(zeilen.value(fertig + 1),
              QStringLiteral("1 Personen, 1 Familien, 0 Ereignisse, 1 Dokumente, 1 Notizen, 0 Orte, 0 Adressen"));
    // The 3 matches the three message lines that follow, at fertig + 3 to fertig + 5.
    EXPECT_EQ(zeilen.value(fertig + 2), Sprachemodul::Text_holen(1398) + QStringLiteral("3"));
    EXPECT_TRUE(zeilen.value(fertig + 3).contains(QStringLiteral("TRLR")));
    EXPECT_TRUE(zeilen.value(fertig + 4).contains(QStringLiteral("@I9@")));
    // Hans has no SEX line: counted
    EXPECT_EQ(zeilen.value(fertig + 5), QStringLiteral("Personen ohne bekanntes Geschlecht: 1"));
    const QString log = pfad(QStringLiteral("daten/family.log"));
    EXPECT_EQ(zeilen.value(fertig + 6), Sprachemodul::Text_holen(1399) + QDir::toNativeSeparators(log));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), zeilen.mid(0, fertig + 6).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(Wizard, TheTargetFolderIsProposedChosenAndRemembered)
{
    schreiben(QStringLiteral("family.ged"), QByteArray(Familie));
    // nothing remembered: the GEDCOM file's folder, shown on the scope page
    bisSeite4(QStringLiteral("family.ged"));
    // The field belongs to w, so this pointer must not be used once w has been deleted further
    // down.
    auto* feld = testhilfe::kind<QLineEdit>(w, "Zielordner");
    EXPECT_EQ(w->zielordner(), pfad(QStringLiteral("daten")));
    // The field and linein.ini hold the path with native separators, while zielordner() returns it
    // with forward slashes; comparisons have to convert accordingly.
    EXPECT_EQ(feld->text(), QDir::toNativeSeparators(pfad(QStringLiteral("daten"))));
    // the folder chooser: another folder, remembered in linein.ini
    QDir(dir.path()).mkpath(QStringLiteral("Baeume"));
    const QString baeume = pfad(QStringLiteral("Baeume"));
    // The answer must be queued before the click, since click() runs the chooser's handler before
    // it returns. An std::nullopt in the queue plays the cancelled dialog.
    benutzer.eingaben.push_back(baeume);
    testhilfe::kind<QPushButton>(w, "Zielwahl")->click();
    EXPECT_EQ(w->zielordner(), baeume);
    // The choice is stored at once, before any import has run.
    EXPECT_EQ(ini("Ziel", "Ordner"), QDir::toNativeSeparators(baeume));
    // a cancelled chooser changes nothing
    benutzer.eingaben.push_back(std::nullopt);
    testhilfe::kind<QPushButton>(w, "Zielwahl")->click();
    EXPECT_EQ(w->zielordner(), baeume);
    wizard()->klicken(Ui::Assistent::Fertig);
    ASSERT_EQ(w->tag(), QStringLiteral("family.kd")) << benutzer.texte().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("Baeume/family.kd"))));
    EXPECT_FALSE(QFileInfo::exists(ex(QStringLiteral("family.kd"))));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("daten/family.kd"))));
    // no work file or lock left beside it
    EXPECT_EQ(QDir(baeume).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("family.kd"), QStringLiteral("family.log")}));

    // a folder typed that cannot take the database: said, and nothing written
    feld->setText(pfad(QStringLiteral("fehlt")));
    wizard()->klicken(Ui::Assistent::Fertig);
    EXPECT_EQ(benutzer.anzahl(Sprachemodul::Text_holen(1370)), 1);
    // The run does not create a missing target folder.
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("fehlt"))));

    // the next start proposes the remembered folder, also for a file read elsewhere
    feld->setText(QDir::toNativeSeparators(baeume));
    // setText does not emit editingFinished, so the signal is sent by hand, as if the user had
    // left the field.
    emit feld->editingFinished();
    w->close();
    delete w;
    // Cleared so that no dangling pointer remains until fenster_starten supplies the new window.
    // That one gets the same folder and therefore the same linein.ini.
    w = nullptr;
    fenster_starten(pfad(QStringLiteral("test.KD")), dir.path());
    EXPECT_EQ(w->zielordner(), baeume);
    w->ordnerZeigen(pfad(QStringLiteral("daten")));
    w->dateiKlick(QStringLiteral("family.ged"));
    // The file lies in daten, yet the remembered folder wins over the file's own.
    EXPECT_EQ(w->zielordner(), baeume);
}

TEST_F(Wizard, FilesWithoutPersonsOrHeader)
{
    // A valid frame without any INDI record: it can be read, but there is nobody to import. The
    // second file has no HEAD line at all.
    schreiben(QStringLiteral("leer.ged"), QByteArray("0 HEAD\r\n0 TRLR\r\n"));
    schreiben(QStringLiteral("kaputt.ged"), QByteArray("\x01\x02 kein Kopf\r\n"));
    w->ordnerZeigen(pfad(QStringLiteral("daten")));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "Dateien")->count(), 2);
    w->dateiKlick(QStringLiteral("leer.ged"));
    EXPECT_FALSE(aktiv(QWizard::NextButton));
    EXPECT_TRUE(aktiv(QWizard::FinishButton));
    w->dateiKlick(QStringLiteral("kaputt.ged"));
    EXPECT_FALSE(aktiv(QWizard::NextButton));
    ASSERT_FALSE(benutzer.texte().isEmpty());
    // Messages pile up over the test, so the last one belongs to the file just clicked. The ASSERT
    // before it is needed because last() must not be called on an empty list.
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::Text_holen(1311));
    w->dateiKlick(QStringLiteral("gibtsnicht.ged"));
    EXPECT_FALSE(aktiv(QWizard::NextButton));
}

TEST_F(Wizard, EscDuringTheRunLeavesNothing)
{
    schreiben(QStringLiteral("family.ged"), QByteArray(Familie));
    bisSeite4(QStringLiteral("family.ged"));
    QFile alt(ex(QStringLiteral("import.tmp")));
    // The leftover is there so that its removal at the end can be seen.
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt\r\n");
    alt.close();
    // Esc is seen while the run lets the window process its events
    QCoreApplication::postEvent(testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo"),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The posted key waits in the event queue, which owns it from then on, and is delivered inside
    // this click. When the call returns, the run has already been broken off.
    wizard()->klicken(Ui::Assistent::Fertig);
    EXPECT_TRUE(w->tag().isEmpty());
    // Unlike after a completed import, the run may be started again.
    EXPECT_TRUE(aktiv(QWizard::FinishButton));
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::Text_holen(1327))) << benutzer.texte().join(u'\n').toStdString();
    EXPECT_TRUE(testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo")->toPlainText().contains(Sprachemodul::Text_holen(1395)));
    for (const QString& f : QDir(pfad(QStringLiteral("exchange"))).entryList(QDir::Files))
        EXPECT_FALSE(f.startsWith(QStringLiteral("family.kd")) || f.startsWith(QLatin1Char('~'))) << f.toStdString();
    // Beenden without a completed import: the leftover goes, nothing is handed back
    wizard()->klicken(Ui::Assistent::Abbrechen);
    EXPECT_FALSE(QFile::exists(ex(QStringLiteral("import.tmp"))));
}

}  // namespace

// The header page of a file of another program: its private tags, its bookkeeping and its lists
// of record numbers are left out; every line shown has its label.
TEST_F(Wizard, TheHeaderPageShowsLabelledLinesOnly)
{
    // The NOTE has a standard tag and is dropped for its content, a bare list of record numbers.
    // The SUBM pointer is not shown as such; the name and mail of the record it points to appear
    // instead.
    schreiben(QStringLiteral("fremd.ged"),
              QByteArray("0 HEAD\r\n1 SOUR MYHERITAGE\r\n2 NAME Family Tree Builder\r\n2 _RTLSAVE RTL\r\n2 CORP Firma.com\r\n"
                         "1 DATE 17 MAR 2013\r\n2 TIME 10:08:59\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                         "1 SUBM @SUBM@\r\n1 _PROJECT_GUID 3B27A0C1D2E3F405\r\n1 _EXPORTED_FROM_SITE_ID 123\r\n"
                         "1 _ROOT I11486,F6139,I2,F77\r\n1 NOTE I11486,F6139,I2\r\n"
                         "0 @SUBM@ SUBM\r\n1 NAME Hans Sammler\r\n1 _UID 3B27A0C1\r\n1 RIN MH:SUBM\r\n"
                         "1 CHAN\r\n2 DATE 1 JAN 2001\r\n1 EMAIL hans@example.org\r\n"
                         "0 @I1@ INDI\r\n1 NAME Hans /M\xC3\xBCller/\r\n0 TRLR\r\n"));
    w->ordnerZeigen(pfad(QStringLiteral("daten")));
    w->dateiKlick(QStringLiteral("fremd.ged"));
    wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 2);
    QStringList zeilen;
    // Blank lines are dropped and simplified() reduces each run of white space to one blank, so
    // indentation and the gap between label and value do not matter: "Datum:   17 MAR 2013"
    // becomes "Datum: 17 MAR 2013".
    for (const QString& z : testhilfe::kind<rtf::RichTextBox>(w, "GEDinfo")->toPlainText().split(u'\n', Qt::SkipEmptyParts))
        if (!z.trimmed().isEmpty())
            zeilen << z.simplified();
    const QStringList soll{"Quelle: MYHERITAGE",
                           "Name: Family Tree Builder",
                           "Firma: Firma.com",
                           "Datum: 17 MAR 2013",
                           "Zeit: 10:08:59",
                           "GEDCOM:",
                           "Version: 5.5.1",
                           "Zeichensatz: UTF-8",
                           "Einsender:",
                           "Name: Hans Sammler",
                           "E-Mail: hans@example.org"};
    // Comparing the whole list checks the order too, and fails on any extra line that should have
    // been left out.
    EXPECT_EQ(zeilen, soll);
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "Gedinfopersonen")->text(), QStringLiteral("1 Personen gefunden"));
}

// Many messages of several kinds: the first ones of each kind, then how many more of that kind.
TEST_F(Wizard, TheLogListsTheFirstMessagesOfEachKindThenItsCount)
{
    QByteArray ged("0 HEAD\r\n1 CHAR UTF-8\r\n");
    // arg(i) replaces every %1 in the block. Each round adds one person and one family, with two
    // broken references: the object @O9@ and the child @I99@, which cannot exist as the numbers
    // end at 25. That makes 25 messages of each kind.
    for (int i = 1; i <= 25; ++i)
        ged += QStringLiteral("0 @I%1@ INDI\r\n1 NAME P%1 /X/\r\n1 SEX M\r\n1 OBJE @O9@\r\n1 FAMS @F%1@\r\n"
                              "0 @F%1@ FAM\r\n1 HUSB @I%1@\r\n1 CHIL @I99@\r\n")
                   .arg(i)
                   .toUtf8();
    ged += "0 TRLR\r\n";
    schreiben(QStringLiteral("viele.ged"), ged);
    bisSeite4(QStringLiteral("viele.ged"));
    wizard()->klicken(Ui::Assistent::Fertig);
    ASSERT_EQ(w->tag(), QStringLiteral("viele.kd")) << benutzer.texte().join(u'\n').toStdString();
    const QStringList zeilen = testhilfe::kind<QPlainTextEdit>(w, "Fortschrittinfo")->toPlainText().split(u'\n');
    // Only the end of each line is compared, since the text before it may differ from record to
    // record.
    for (const char* art : {"Verweis auf einen fehlenden Datensatz OBJE @O9@", "Verweis auf eine fehlende Person @I99@"}) {
        SCOPED_TRACE(art);
        QList<qsizetype> stellen;
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].endsWith(QString::fromUtf8(art)))
                stellen << i;
        // 20 of the 25 messages are listed, which leaves the 5 named in the line right after the
        // last of them. The ASSERT also keeps last() from being called on an empty list.
        ASSERT_EQ(stellen.size(), 20) << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.value(stellen.last() + 1), QStringLiteral("... und 5 weitere Meldungen dieser Art"))
            << zeilen.join(u'\n').toStdString();
    }
}

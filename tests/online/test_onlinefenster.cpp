// The upload and query windows against the local test server, headless, and their filter row.
#include "umgebung_online.h"

#include "main/online/anwenderdatenform.h"
#include "main/online/db_internetabfrageform.h"
#include "main/online/db_internetform.h"
#include "main/online/onlineauswahl.h"
#include "main/online/onlinefilterzeile.h"
#include "main/core/container.h"
#include "main/core/fenster_aufrufen.h"

#include "base/internet_db.h"
#include "ini/registry.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/kind.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QLabel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <utility>

using namespace ZIVIR1;
using testhilfe::kind;
using A = testhilfe::Testserver::Antwort;

namespace {

// The nine items stand in the order of the user-data window's fields Feld 0 to 8, which the tests
// rely on: index 4 is the town, and index 7 is empty and has to come back empty when the file is
// read.
const QStringList RegOhneFax{
    QStringLiteral("Hans"),         QStringLiteral("Müller"), QStringLiteral("Weg 1"), QStringLiteral("12345"),
    QStringLiteral("Köln"),         QStringLiteral("DE"),     QStringLiteral("0221"),  QString(),
    QStringLiteral("h@example.org")};

// Each test starts with both online windows registered and a server that answers success. Tests
// replace single answers to provoke failures, so a default changed in SetUp shifts the starting
// point of the whole group.
class Fenstertest : public Onlineumgebung {
protected:
    void SetUp() override
    {
        // The base runs first; the lines after it hand on the program state and the open database
        // and put answers on its server.
        Onlineumgebung::SetUp();
        Onlinefenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        // A transfer asks for check.txt before it sends anything, so without this answer an upload
        // would stop at once. Two tests replace it by a 404 for exactly that effect.
        server.setAntwort(QStringLiteral("updates/check.txt"), QByteArray("01.01.2030"));
        server.setAntwort(QStringLiteral("anmelden"), QByteArray("ERFOLGREICH UPDATE DES BENUTZERS"));
        server.setAntwort(QStringLiteral("hoch"), QByteArray("ERFOLGREICH EINFÜGEN DER PERSON"));
    }
    // Returns the window already shown; the caller owns it, and it closes with the pointer.
    // Opening can ask questions, so a test that counts or answers them must create its Fragen
    // object before this call.
    template <class F>
    std::unique_ptr<F> fenster()
    {
        auto f = std::make_unique<F>(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        f->show();
        return f;
    }
    // Reads the upload mark from the database and not from the window, so a test sees what was
    // stored. A failed upload is expected to leave it at 0.
    double onlinedate(qint64 n)
    {
        return kd().scalar(QStringLiteral("SELECT OnlineDate FROM Daten WHERE Counter = ?1"), {db::Value(n)}).toDouble();
    }
};

// Rows come in display order, so comparing the result with an expected list checks the sorting
// together with the filter.
QStringList texte(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

}  // namespace

// ---- Filter row -------------------------------------------------------------------------------------------

TEST_F(Fenstertest, FilterRowStatementPhoneticSearchAndDates)
{
    regdat(RegOhneFax);
    // The phonetic code is stored with the person and has a trailing blank; the phonetic search
    // further down has to match it in this form.
    person(1, {{QStringLiteral("nnamen"), db::Value(QStringLiteral("Mayer"))},
               {QStringLiteral("NNSoundex"), db::Value(QStringLiteral("M6 "))},
               {QStringLiteral("listname"), db::Value(QStringLiteral("Mayer, Anna"))}});
    person(2, {{QStringLiteral("nnamen"), db::Value(QStringLiteral("O'Brien"))},
               {QStringLiteral("geschlecht"), db::Value(QStringLiteral("M"))},
               {QStringLiteral("listname"), db::Value(QStringLiteral("O'Brien, Sean"))},
               {QStringLiteral("marker"), db::Value(1)},
               {QStringLiteral("geburtsdatum"), db::Value(tag(1900, 5, 20))},
               {QStringLiteral("geburt_XX"), db::Value(QStringLiteral("__________"))}});
    // The set OnlineDB puts this person into the lower list from the start. The name sounds like
    // Mayer, so the phonetic search would show it above if the filter dropped the window's own
    // condition.
    person(3, {{QStringLiteral("OnlineDB"), db::Value(true)},
               {QStringLiteral("listname"), db::Value(QStringLiteral("Meier, Chosen"))}});
    auto f = fenster<DB_Internetform>();
    Onlinefilterzeile& z = *kind<Onlinefilterzeile>(f, "Filterzeile");
    QLineEdit* presse = kind<QLineEdit>(f, "Presse");
    QCheckBox* soundex = kind<QCheckBox>(f, "nachsoundex");
    QCheckBox* marker = kind<QCheckBox>(f, "Filtermarker");
    QCheckBox* geschlecht[2] = {kind<QCheckBox>(f, "geschlechtfilter", 0), kind<QCheckBox>(f, "geschlechtfilter", 1)};
    QCheckBox* datumfilter[2] = {kind<QCheckBox>(f, "Datumfilter", 0), kind<QCheckBox>(f, "Datumfilter", 1)};
    QLineEdit* datum[2] = {kind<QLineEdit>(f, "Presse_Datum", 0), kind<QLineEdit>(f, "Presse_Datum", 1)};
    QListWidget* oben = kind<QListWidget>(f, "Personenliste", 0);
    // Index 0 is the upper list with the persons still to choose from, index 1 the lower list with
    // the chosen ones.
    EXPECT_EQ(texte(oben), (QStringList{QStringLiteral("Mayer, Anna"), QStringLiteral("O'Brien, Sean")}));
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)), QStringList{QStringLiteral("Meier, Chosen")});

    // The statement binds the values and keeps the window's condition.
    presse->setText(QStringLiteral("o'b"));
    // Filtering puts stars around the search text and writes the pattern back into the field: o'b
    // becomes *o'b*. It finds O'Brien although the o was typed small.
    f->filtern();
    EXPECT_EQ(presse->text(), QStringLiteral("*o'b*"));
    EXPECT_EQ(texte(oben), QStringList{QStringLiteral("O'Brien, Sean")});
    const Abfrage& a = f->obere_Abfrage();
    // The typed text must not appear in the SQL. Its apostrophe would end a string literal there;
    // as a bound value it is plain data.
    EXPECT_FALSE(a.sql.contains(QStringLiteral("o'b")));
    // The window's condition stands last, directly before ORDER BY, whatever the filter adds in
    // front of it. COALESCE lets a person with an empty mark count as not chosen.
    EXPECT_TRUE(a.sql.contains(QStringLiteral(" AND COALESCE(OnlineDB, 0) = 0 ORDER BY"))) << a.sql.toStdString();
    EXPECT_EQ(a.werte.front().text(), QStringLiteral("*o'b*"));

    presse->clear();
    // Real key presses pass through the field's input handling, which drops the apostrophe and the
    // braces, so o'{b} leaves ob. The setText call above goes round that handling, which is how
    // its apostrophe got in.
    QTest::keyClicks(presse, QStringLiteral("o'{b}"));
    EXPECT_EQ(presse->text(), QStringLiteral("ob"));

    // Phonetic: Meier finds Mayer; the chosen Meier stays out.
    presse->setText(QStringLiteral("Meier"));
    // The click filters at once; no call of filtern() is needed. The second click below switches
    // the phonetic search off again, so that the following cases start without it.
    soundex->click();
    EXPECT_EQ(texte(oben), QStringList{QStringLiteral("Mayer, Anna")});
    soundex->click();

    // The cases build on each other: every one clicks on from the switches the previous one left.
    // They cannot be reordered or run singly.
    struct Fall {
        std::function<void()> schalten;
        QStringList liste;
    } faelle[] = {
        {[&] {
             // Emptying the field lifts the name filter; the next filter run turns the empty text
             // into a lone star, which is checked after the loop. Box 0 then leaves the person
             // stored with M.
             presse->setText(QString());
             geschlecht[0]->click();
         },
         {QStringLiteral("O'Brien, Sean")}},
        {[&] { geschlecht[1]->click(); }, {QStringLiteral("Mayer, Anna"), QStringLiteral("O'Brien, Sean")}},
        {[&] { geschlecht[0]->click(); }, {QStringLiteral("Mayer, Anna")}},
        {[&] {
             // Box 1 goes off again, so neither sex box is set and the marker alone decides.
             // Person 2 is the one created with marker 1.
             geschlecht[1]->click();
             marker->click();
         },
         {QStringLiteral("O'Brien, Sean")}},
        {[&] {
             marker->click();
             // An incomplete first date is filled up to the earliest day it can mean, the second
             // to the latest. The period becomes 01-05-1900 to 31-12-1900, and the birth on 20 May
             // 1900 lies inside it.
             datum[0]->setText(QStringLiteral("__-05-1900"));
             z.datum_verlassen(0);
             datum[1]->setText(QStringLiteral("__-__-1900"));
             z.datum_verlassen(1);
             f->filtern();
         },
         {QStringLiteral("O'Brien, Sean")}},
    };
    // The list is compared after each step, so a failure shows up at the switch that caused it and
    // not just at the end.
    for (Fall& fall : faelle) {
        fall.schalten();
        EXPECT_EQ(texte(oben), fall.liste);
    }
    EXPECT_EQ(presse->text(), QStringLiteral("*"));
    EXPECT_EQ(datum[0]->text(), QStringLiteral("01-05-1900"));
    EXPECT_EQ(datum[1]->text(), QStringLiteral("31-12-1900"));

    // The date boxes: never both off; completion on leaving and on Enter.
    datumfilter[0]->click();
    EXPECT_FALSE(datumfilter[0]->isChecked());
    EXPECT_TRUE(datumfilter[1]->isChecked());
    datumfilter[1]->click();
    EXPECT_TRUE(datumfilter[0]->isChecked());
    // The last day depends on month and year: 2001 is no leap year, so February is completed to
    // 28.
    datum[1]->setText(QStringLiteral("__-02-2001"));
    z.datum_verlassen(1);
    EXPECT_EQ(datum[1]->text(), QStringLiteral("28-02-2001"));
    datum[1]->setText(QStringLiteral("__-__-1900"));
    z.datum_verlassen(1);
    EXPECT_EQ(datum[1]->text(), QStringLiteral("31-12-1900"));
    datum[1]->setText(QStringLiteral("__-__-1900"));
    // Return completes the second date differently from leaving the field: the same __-__-1900
    // gives 01-01-1900 here and 31-12-1900 there.
    QTest::keyClick(datum[1], Qt::Key_Return);
    EXPECT_EQ(datum[1]->text(), QStringLiteral("01-01-1900"));
    {
        // The recorder lives for this block alone and catches the message for the impossible 31
        // February, which has to come exactly once.
        Fragen fragen;
        datum[1]->setText(QStringLiteral("31-02-1900"));
        z.datum_eingabe(1);
        EXPECT_EQ(fragen.anzahl(T(1061)), 1);
    }

    // The reset restores the star, the empty date mask and the full upper list, without a separate
    // call of filtern().
    f->Filter_Reset();
    EXPECT_EQ(presse->text(), QStringLiteral("*"));
    EXPECT_EQ(datum[0]->text(), QStringLiteral("__-__-____"));
    EXPECT_EQ(texte(oben), (QStringList{QStringLiteral("Mayer, Anna"), QStringLiteral("O'Brien, Sean")}));

    // Choosing persons by double-click moves them between the lists.
    f->person_gewaehlt(0, 1);
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)),
              (QStringList{QStringLiteral("Mayer, Anna"), QStringLiteral("Meier, Chosen")}));
    // The person just moved becomes the current row of the list that received it.
    EXPECT_EQ(kind<QListWidget>(f, "Personenliste", 1)->currentItem()->text(), QStringLiteral("Mayer, Anna"));
    // The other direction: person 3 leaves the lower list and is sorted in above O'Brien.
    f->person_gewaehlt(1, 3);
    EXPECT_EQ(texte(oben), (QStringList{QStringLiteral("Meier, Chosen"), QStringLiteral("O'Brien, Sean")}));
}

// ---- Upload window -------------------------------------------------------------------------------------

// The filter row of both online windows reads its captions from the online windows' own texts:
// nothing on it shows a missing text.
TEST_F(Fenstertest, FilterRowCaptionsAreTheOnlineWindowsOwnTexts)
{
    regdat(RegOhneFax);
    // Takes a plain QWidget so that both window types go through the same checks.
    const auto pruefen = [](QWidget* f) {
        const auto* z = kind<Onlinefilterzeile>(f, "Filterzeile");
        EXPECT_EQ(kind<QCheckBox>(f, "Datumfilter", 0)->text(), T(21417));
        EXPECT_EQ(kind<QCheckBox>(f, "Datumfilter", 1)->text(), T(21418));
        EXPECT_EQ(kind<QLineEdit>(f, "Presse_Datum", 0)->toolTip(), T(21419));
        QStringList texte;
        // Gathers the captions by walking the child widgets instead of naming them, so a button or
        // label added to the row later is covered too.
        for (const QAbstractButton* b : z->findChildren<QAbstractButton*>())
            texte << b->text() << b->toolTip();
        for (const QLabel* l : z->findChildren<QLabel*>())
            texte << l->text();
        // Besides checking the label, this shows that the search found something; with an empty
        // collection the loop below would pass without testing anything.
        EXPECT_TRUE(texte.contains(T(21419))) << "the period label";
        for (const QString& t : texte)
            EXPECT_FALSE(t.contains(QLatin1String("??"))) << t.toStdString();
    };
    {
        SCOPED_TRACE("upload");
        // The temporary window lives until the end of the full expression, so it still exists
        // while pruefen works on it.
        pruefen(fenster<DB_Internetform>().get());
    }
    {
        SCOPED_TRACE("query");
        pruefen(fenster<DB_Internetabfrageform>().get());
    }
}

TEST_F(Fenstertest, UploadPagesCountTransferAndCancel)
{
    regdat(RegOhneFax);
    // Persons 1 to 3 are marked for the upload, person 4 is not.
    for (qint64 n = 1; n <= 4; ++n)
        person(n, {{QStringLiteral("OnlineDB"), db::Value(n != 4)}});
    // Person 3 is unchanged since its last upload.
    kd().execute(QStringLiteral("UPDATE Daten SET OnlineDate = 5, geaendert = 2 WHERE Counter = 3"));
    setIni(QStringLiteral("DB_Internet"), QStringLiteral("Datenweitergabe"), QStringLiteral("7"));
    Fragen fragen;
    auto f = fenster<DB_Internetform>();
    EXPECT_TRUE(kind<QLabel>(f, "Adressenfeld")
                    ->text()
                    .startsWith(QStringLiteral("Hans Müller\nWeg 1\n\n12345 Köln\nDE\n\nh@example.org")));
    // With reg.dat present and the database belonging to this installation, opening the window
    // asks nothing.
    EXPECT_TRUE(fragen.gestellt.empty());
    Ui::Assistent& w = *kind<Ui::Assistent>(f, "Wizard");
    EXPECT_EQ(w.aktuelleSeite(), 1);
    // The path is 1, 3, 4, 5: page 2 is passed over here, and going back from 3 leads to 1 as
    // well.
    w.klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(w.aktuelleSeite(), 3);
    w.klicken(Ui::Assistent::Zurueck);
    EXPECT_EQ(w.aktuelleSeite(), 1);
    w.klicken(Ui::Assistent::Weiter);
    w.klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(w.aktuelleSeite(), 4);
    w.klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(w.aktuelleSeite(), 5);
    // The page announces two persons, 1 and 2, matching the two requests counted after the start.
    EXPECT_EQ(kind<QLabel>(f, "Personlabel")->text(), T(9726) + QStringLiteral("2"));
    EXPECT_TRUE(kind<QPushButton>(f, "Startdatenuebertragung")->isEnabled());

    // Person 1 is created, person 2 fails.
    server.setFolge(QStringLiteral("hoch"), {QByteArray("ERFOLGREICH EINFÜGEN DER PERSON"), QByteArray("Fehler")});
    kind<QPushButton>(f, "Startdatenuebertragung")->click();
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("hoch")).size(), 2);
    EXPECT_TRUE(letzte(QStringLiteral("anmelden?")).contains(QStringLiteral("&kontakterlaubnis=3&")));
    // The upload stamp is set after a confirmed transfer and not on sending: person 1 has one, the
    // refused person 2 stays at 0.
    EXPECT_GT(onlinedate(1), 0);
    EXPECT_EQ(onlinedate(2), 0);
    EXPECT_EQ(f->zaehler[0], 1);
    EXPECT_EQ(f->zaehler[1], 1);
    EXPECT_EQ(kind<QLabel>(f, "Resultat", 1)->text(), T(9761) + QStringLiteral("1"));
    EXPECT_EQ(fragen.anzahl(T(9733)), 1);

    // Cancel during a transfer of five: it ends after the current person.
    for (qint64 n = 10; n < 15; ++n)
        person(n, {{QStringLiteral("OnlineDB"), db::Value(true)}});
    // The sequence is emptied so that the fixed, delayed answer set next applies.
    server.setFolge(QStringLiteral("hoch"), {});
    // The answer takes 300 ms and the timer cancels after 100 ms, so the cancel arrives while the
    // first request is still open. Shortening the delay below the timer would make the test pass
    // or fail by chance.
    server.setAntwort(QStringLiteral("hoch"), A{200, "ERFOLGREICH UPDATE DER PERSON", 300});
    const qsizetype vorher = server.anfragen_mit(QStringLiteral("hoch")).size();
    // The timer can fire because uebertragen() lets events through while it waits. The window is
    // the timer's context, so nothing is called once it is gone.
    QTimer::singleShot(100, f.get(), [&] { kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Abbrechen); });
    f->uebertragen();
    // The open request is finished and counted as an update in zaehler[2], but no second one
    // follows.
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("hoch")).size() - vorher, 1);
    EXPECT_EQ(f->zaehler[2], 1);
    // The closing message appears after a cancelled run too; the count includes the one from the
    // first run.
    EXPECT_EQ(fragen.anzahl(T(9733)), 2);
    EXPECT_EQ(kind<QPushButton>(f, "Startdatenuebertragung")->property("Tag").toString(), QString());
    EXPECT_FALSE(kind<Ui::Assistent>(f, "Wizard")->isHidden());  // cancel leaves the wizard in its window

    // Without check.txt nothing is sent.
    server.setAntwort(QStringLiteral("updates/check.txt"), A{404, ""});
    // Counts requests of every kind; the one that is added below is the question for check.txt
    // itself.
    const qsizetype alle = server.anfragen.size();
    f->uebertragen();
    EXPECT_EQ(fragen.anzahl(T(9763)), 1);
    EXPECT_EQ(server.anfragen.size(), alle + 1);
}

TEST_F(Fenstertest, MessagesCarryTheConfiguredProgramTitle)
{
    // The title belongs to the program state shared by the tests. The destructor puts the old one
    // back even when the ASSERT below leaves the test early, and being declared first it runs
    // after the window is gone.
    struct Titel {
        QString alt = std::exchange(Programm::zustand().titel, QStringLiteral("Ahnenbuch Meier"));
        ~Titel() { Programm::zustand().titel = alt; }
    } titel;
    regdat(RegOhneFax);
    person(1, {{QStringLiteral("OnlineDB"), db::Value(true)}});
    server.setAntwort(QStringLiteral("updates/check.txt"), A{404, ""});
    Fragen fragen;
    auto f = fenster<DB_Internetform>();
    f->uebertragen();
    // Has to be an ASSERT with a count: without a recorded message the loop over the titles would
    // pass untested.
    ASSERT_EQ(fragen.anzahl(T(9763)), 1);
    for (const auto& frage : fragen.gestellt)
        EXPECT_EQ(frage.titel, QStringLiteral("Ahnenbuch Meier")) << frage.text.toStdString();
}

TEST_F(Fenstertest, UploadUserDataLoopForeignDatabaseAndServiceCode)
{
    {
        // No reg.dat and not yet asked: the address shows what is missing, Next stays off.
        Fragen fragen;
        // Answer 1 is "Registrieren", but no work is set for the user-data window, so no data come
        // in and the wizard stays locked.
        fragen.antworten = {1};
        auto f = fenster<DB_Internetform>();
        EXPECT_EQ(fragen.anzahl(T(7360)), 1);
        EXPECT_FALSE(kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton)->isEnabled());
        EXPECT_EQ(kind<QLabel>(f, "Adressenfeld")->text(), T(7347));
    }
    {
        // "Hilfe" asks again, "Registrieren" opens the user-data window, which writes reg.dat.
        Fragen fragen;
        // Answers are used up in order: 3 is "Hilfe", after which the question comes again, and 1
        // is "Registrieren". That makes the two questions counted below.
        fragen.antworten = {3, 1};
        // Takes the place of the user's work in a modal window. The question's text is the
        // window's name, and the data are entered and saved through an instance of its own.
        fragen.modalarbeit = [](const Benutzer::Frage& q) {
            EXPECT_EQ(q.text, QStringLiteral("Anwenderdatenform"));
            Anwenderdatenform d;
            for (int i = 0; i < 9; ++i)
                kind<QLineEdit>(&d, "Feld", i)->setText(RegOhneFax[i]);
            // Outer blanks are cut off and double quotes become single ones, because reg.dat
            // encloses each item in double quotes and an inner one would break the item apart.
            kind<QLineEdit>(&d, "Feld", 0)->setText(QStringLiteral("  Grete \"G\" "));
            EXPECT_TRUE(d.speichern());
        };
        auto f = fenster<DB_Internetform>();
        EXPECT_EQ(fragen.anzahl(T(7360)), 2);
        EXPECT_TRUE(kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton)->isEnabled());
        // The upload window reads the data again after the user-data window has closed, so the new
        // address shows and Next is released without reopening.
        EXPECT_TRUE(kind<QLabel>(f, "Adressenfeld")->text().startsWith(QStringLiteral("Grete 'G' Müller\n")));
        EXPECT_EQ(Onlinemodul::Registerdaten_lesen().mid(0, 9),
                  (QStringList{QStringLiteral("Grete 'G'"), RegOhneFax[1], RegOhneFax[2], RegOhneFax[3], RegOhneFax[4],
                               RegOhneFax[5], RegOhneFax[6], QString(), RegOhneFax[8]}));
    }

    // A database of another installation stays locked; the support code unlocks it once.
    kd().execute(QStringLiteral("UPDATE Version SET GUID_Anwender = '{ANDERE}'"));
    setIni(QStringLiteral("DB_Internet"), QStringLiteral("Servicepruefung"), QStringLiteral("7,0"));
    Fragen fragen;
    auto f = fenster<DB_Internetform>();
    EXPECT_EQ(fragen.anzahl(T(9712) + QStringLiteral("\n\n") + T(9713) + QStringLiteral("\n\n") + T(9714)), 1);
    EXPECT_TRUE(f->gesperrt());
    EXPECT_FALSE(kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton)->isEnabled());

    // The letter a has the code 97, and 97 % 7 is 6, not 0, so it has to be refused under the
    // setting 7,0.
    EXPECT_TRUE(Servicecode_gueltig(QStringLiteral("a")) == (97 % 7 == 0));
    QString gueltig;
    // Tries several candidates instead of fixing one code; the last one accepted is kept, and the
    // ASSERT stops the test if none is.
    for (const char* c : {"aaaaaa", "abc", "x", "kd", "1234567", "ab"})
        if (Servicecode_gueltig(QString::fromLatin1(c)))
            gueltig = QString::fromLatin1(c);
    ASSERT_FALSE(gueltig.isEmpty());

    // The server does not confirm the deletion: nothing changes.
    server.setAntwort(QStringLiteral("loeschen"), A{500, "ALLES GELÖSCHT"});
    fragen.eingaben = {gueltig};
    f->Servicefunktion();
    EXPECT_EQ(fragen.anzahl(T(21414)), 1);
    EXPECT_TRUE(f->gesperrt());
    EXPECT_EQ(Datenbankmodul::zustand().installationsId, Kennung);
    // The code was used: refused the second time.
    server.setAntwort(QStringLiteral("loeschen"), QByteArray("ALLES GELÖSCHT"));
    fragen.eingaben = {gueltig};
    f->Servicefunktion();
    EXPECT_EQ(fragen.anzahl(T(9766)), 1);
    EXPECT_TRUE(f->gesperrt());
    // A new valid code: deleted on the server, the database's identity is taken.
    QString zweiter;
    // The names code0 to code199 differ from all candidates above, so the code found here cannot
    // be the one already used.
    for (int i = 0; i < 200 && zweiter.isEmpty(); ++i) {
        const QString c = QStringLiteral("code%1").arg(i);
        if (Servicecode_gueltig(c))
            zweiter = c;
    }
    fragen.eingaben = {zweiter};
    f->Servicefunktion();
    EXPECT_EQ(fragen.anzahl(T(9729)), 1);
    EXPECT_FALSE(f->gesperrt());
    // The installation takes over the database's identity, in the running program and in the saved
    // settings, and not the other way round.
    EXPECT_EQ(Datenbankmodul::zustand().installationsId, QStringLiteral("{ANDERE}"));
    EXPECT_EQ(registry::GetSetting(QStringLiteral("Dovirazazidora"), QStringLiteral("GUID"), QStringLiteral("Schluessel")),
              QStringLiteral("{ANDERE}"));
    // The id sent for deletion is not the one taken over; its braces travel percent-encoded as %7B
    // and %7D.
    EXPECT_EQ(letzte(QStringLiteral("loeschen?eguid=")), QStringLiteral("%7B11111111-2222-3333-4444-555555555555%7D"));
}

// "Abbruch" at the question for the user's data closes either wizard: without the data it
// cannot go on, and it offers no button to close it.
TEST_F(Fenstertest, CancelAtTheUserDataQuestionClosesTheWizard)
{
    // The functions build the windows without showing them, because the helper that presses the
    // button has to be in place before show() brings up the question.
    const std::function<std::unique_ptr<Onlinefenster>()> oeffnen[] = {
        [] { return std::make_unique<DB_Internetform>(Programm::zustand(), Datenbankmodul::offen(), Container::instanz()); },
        [] {
            return std::make_unique<DB_Internetabfrageform>(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
        }};
    for (const auto& neu : oeffnen) {
        std::unique_ptr<Onlinefenster> f = neu();
        testhilfe::EchteBoxen boxen({QStringLiteral("Abbruch")});
        f->show();
        // Lets the event loop run briefly, so that work posted while showing, such as the closing,
        // is done before the checks.
        QTest::qWait(20);
        // Comparing the whole list also proves that no second box followed the cancelled one.
        EXPECT_EQ(boxen.texte, QStringList{T(7360)}) << f->name().toStdString();
        EXPECT_FALSE(f->isVisible()) << f->name().toStdString();
        EXPECT_FALSE(QFile::exists(Onlinemodul::Registerdatei()));
    }
}

// The user-data window writes reg.dat only when a field differs from what it read; unchanged,
// or changed and taken back, OK keeps the file with the items beyond the nine it shows.
TEST_F(Fenstertest, UserDataWindowWritesOnlyWhatChanged)
{
    // Builds the file as the program reads it: one quoted item per line with CRLF, in Latin-1.
    // Items 9 and 10 lie beyond the window's fields 0 to 8 and are the ones that could get lost.
    QByteArray alt;
    for (const QString& z : RegOhneFax + QStringList{QStringLiteral("Lizenz 42"), QStringLiteral("Extra")})
        alt += '"' + z.toLatin1() + "\"\r\n";
    const struct Fall {
        const char* was;
        std::function<void(Anwenderdatenform&)> aendern;
        bool geaendert;
    } faelle[] = {
        {"unchanged", [](Anwenderdatenform&) {}, false},
        {"blank added", [](Anwenderdatenform& d) { kind<QLineEdit>(&d, "Feld", 0)->setText(QStringLiteral("Hans ")); }, false},
        {"taken back",
         [](Anwenderdatenform& d) {
             // The change state goes from true back to false, so it has to come from comparing
             // with the values read; a flag set on editing would stay on.
             QLineEdit* ort = kind<QLineEdit>(&d, "Feld", 4);
             ort->setText(QStringLiteral("Bonn"));
             EXPECT_TRUE(d.geaendert());
             ort->setText(QStringLiteral("Köln"));
         },
         false},
        {"town changed", [](Anwenderdatenform& d) { kind<QLineEdit>(&d, "Feld", 4)->setText(QStringLiteral("Bonn")); }, true},
    };
    for (const Fall& fall : faelle) {
        {
            // Every case gets a fresh file. The inner block closes it before the window reads it,
            // as the written text might otherwise still sit in the buffer.
            QFile f(Onlinemodul::Registerdatei());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(alt);
        }
        Anwenderdatenform d;
        EXPECT_FALSE(d.geaendert()) << fall.was;
        fall.aendern(d);
        // The added blank counts as no change because fields are compared after trimming: "Hans "
        // equals "Hans".
        EXPECT_EQ(d.geaendert(), fall.geaendert) << fall.was;
        d.show();
        // OK closes the window as accepted in every case, whether or not anything was written.
        kind<QDialogButtonBox>(&d, "Knoepfe")->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << fall.was;
        const QStringList r = Onlinemodul::Registerdaten_lesen();
        EXPECT_EQ(r.value(4), fall.geaendert ? QStringLiteral("Bonn") : QStringLiteral("Köln")) << fall.was;
        // These two also hold for the changed town: the rewritten file carries Bonn at index 4 and
        // still has the extra items at 9 and 10.
        EXPECT_EQ(r.value(9), QStringLiteral("Lizenz 42")) << fall.was;
        EXPECT_EQ(r.value(10), QStringLiteral("Extra")) << fall.was;
    }
}

// ---- Query window -------------------------------------------------------------------------------------

// The mark column is spliced into the statements, so only the two mark columns pass.
TEST(Onlineauswahl, OnlyTheTwoMarkColumns)
{
    for (const char* c : {"OnlineDB", "OnlineabfrageDB"})
        EXPECT_EQ(Onlineauswahl::spalte_pruefen(QLatin1String(c)), QLatin1String(c));
    // The name has to match as a whole and in its exact case. Real columns such as Counter are
    // refused as well, and so is a valid name with further SQL behind it.
    for (const char* c : {"", "onlinedb", "Counter", "OnlineDB = 1 OR 1", "OnlineDate"})
        EXPECT_THROW(Onlineauswahl::spalte_pruefen(QLatin1String(c)), db::Error) << c;
}

TEST(Treffer, PiecesWithDatesOfDifferentLengths)
{
    const struct {
        const char* stueck;
        const char* anzeige;
        const char* guid;
    } faelle[] = {
        {"Hans Meier (*1870-06-03#Köln) (+1931#Bonn) {G1}", "Hans Meier  *03.06.1870 Köln  +1931 Bonn", "{G1}"},
        {" Anna Maier (*1870-06#) {G2} ", "Anna Maier  *06.1870 ", "{G2}"},
        {"Otto (+#Trier) {G3}", "Otto  + Trier", "{G3}"},
        {"Ohne Daten {G4}", "Ohne Daten", "{G4}"},
    };
    // Dates are turned round by their length: 1870-06-03 becomes 03.06.1870, 1870-06 becomes
    // 06.1870, and a bare 1931 stays. A missing date or place leaves its blank in the display, and
    // the GUID keeps its braces.
    for (const auto& f : faelle) {
        const Treffer t = Treffer_zerlegen(QString::fromUtf8(f.stueck));
        EXPECT_EQ(t.anzeige, QString::fromUtf8(f.anzeige)) << f.stueck;
        EXPECT_EQ(t.guid, QString::fromUtf8(f.guid)) << f.stueck;
    }
}

TEST_F(Fenstertest, QueryRunHitsExclusionAndContact)
{
    regdat(RegOhneFax);
    // All three persons carry an upload stamp, so opening the window raises no question about
    // chosen persons who were not uploaded.
    person(1, {{QStringLiteral("OnlineabfrageDB"), db::Value(true)}, {QStringLiteral("OnlineDate"), db::Value(3.0)}});
    person(2, {{QStringLiteral("OnlineabfrageDB"), db::Value(true)}, {QStringLiteral("OnlineDate"), db::Value(3.0)}});
    person(3, {{QStringLiteral("OnlineabfrageDB"), db::Value(true)}, {QStringLiteral("OnlineDate"), db::Value(3.0)}});
    person(4);
    {
        // {G3} is excluded before the window opens; the block closes this connection first.
        auto d = Internetdb::oeffnen();
        Internetdb::hinzufuegen(*d, QStringLiteral("{G3}"));
    }
    // One answer for each of the three persons. The first mixes <br>, <BR> and line ends as
    // separators and has a blank piece to be skipped; what follows its empty line, C {G9}, does
    // not become a hit.
    server.setFolge(
        QStringLiteral("abfrage"),
        {QByteArray("Hans Meier (*1870-06-03#K\xc3\xb6ln) {G1}<br>Anna (*1870#) {G2}<BR>  <br>X {G3}\r\nB {G5}\r\n\r\nC {G9}"),
         QByteArray("NICHTS GEFUNDEN"), QByteArray("Erna {G4}")});
    Fragen fragen;
    auto f = fenster<DB_Internetabfrageform>();
    EXPECT_TRUE(fragen.gestellt.empty());
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)).size(), 3);
    kind<QSlider>(f, "Abfragegenauigkeit")->setValue(5);
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(kind<QLabel>(f, "Personlabel")->text(), T(9747) + QStringLiteral("3"));
    kind<QPushButton>(f, "Startdatenuebertragung")->click();
    EXPECT_TRUE(letzte(QStringLiteral("abfrage?v=1")).startsWith(QStringLiteral("&vorname=Anna&nachname=Meier&geburtsdatum=")));
    EXPECT_EQ(f->zaehler[1], 1);
    EXPECT_EQ(f->zaehler[2], 2);
    EXPECT_EQ(f->zaehler[3], 1);
    // Person 1 brings {G1}, {G2} and {G5}, person 3 brings {G4}. {G3} falls to the exclusion list,
    // and person 2 has no hits.
    ASSERT_EQ(f->ergebnisse().size(), 4u);
    EXPECT_EQ(f->ergebnisse()[0].anzeige, QStringLiteral("Hans Meier  *03.06.1870 Köln"));
    EXPECT_EQ(f->ergebnisse()[2].guid, QStringLiteral("{G5}"));
    EXPECT_EQ(f->ergebnisse()[3].person, 3);
    EXPECT_EQ(f->ergebnisse()[3].eigene_guid, QStringLiteral("{P3}"));
    EXPECT_TRUE(kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton)->isEnabled());

    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(kind<Ui::Assistent>(f, "Wizard")->aktuelleSeite(), 3);
    // Person 2 is missing here because nothing was found. The hits shown next to the list belong
    // to its first person, hence three of the four.
    EXPECT_EQ(texte(kind<QListWidget>(f, "Ergebnisliste", 0)),
              (QStringList{QStringLiteral("Meier, Anna 1"), QStringLiteral("Meier, Anna 3")}));
    QListWidget* treffer = kind<QListWidget>(f, "Ergebnisliste", 1);
    EXPECT_EQ(treffer->count(), 3);

    // Exclude the second hit; it leaves the list and stays excluded.
    treffer->item(1)->setCheckState(Qt::Checked);
    // Changing the check state in code sends no click signal, so the test calls the handler
    // itself. The delete button comes into view after it.
    f->treffer_geklickt(treffer->item(1));
    EXPECT_FALSE(kind<QPushButton>(f, "loeschen")->isHidden());
    kind<QPushButton>(f, "loeschen")->click();
    EXPECT_EQ(treffer->count(), 2);
    EXPECT_TRUE(Internetdb::enthaelt(*f->ausschluss(), QStringLiteral("{G2}")));

    // Contact the first hit.
    server.setAntwort(QStringLiteral("kontakt"), QByteArray("Anfrage gesendet<br>Danke"));
    treffer->setCurrentRow(0);
    f->kontakt();
    // The server's <br> becomes a line break in the message.
    EXPECT_EQ(fragen.anzahl(QStringLiteral("Anfrage gesendet\nDanke")), 1);
    // guid2 is the installation, guid3 the selected hit and guid4 the own person the hit was found
    // for.
    EXPECT_EQ(letzte(QStringLiteral("kontakt?")),
              QStringLiteral("guid2=%7B11111111-2222-3333-4444-555555555555%7D&guid3=%7BG1%7D&guid4=%7BP1%7D"));

    // A second run listing excluded hits: they come checked, un-checking takes them out at once.
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
    // With this box set, excluded hits are kept in the results, so {G3} now arrives although it
    // was dropped in the first run.
    kind<QCheckBox>(f, "ausschlusspruefen")->setChecked(true);
    server.setFolge(QStringLiteral("abfrage"), {QByteArray("X {G3}"), QByteArray("NICHTS GEFUNDEN")});
    f->abfragen();
    ASSERT_EQ(f->ergebnisse().size(), 1u);
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(treffer->count(), 1);
    EXPECT_EQ(treffer->item(0)->checkState(), Qt::Checked);
    treffer->item(0)->setCheckState(Qt::Unchecked);
    f->treffer_geklickt(treffer->item(0));
    // Un-checking takes effect without the delete button, unlike checking, which needs it.
    EXPECT_FALSE(Internetdb::enthaelt(*f->ausschluss(), QStringLiteral("{G3}")));

    // "not signed on" ends the run at once.
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
    // The hit in front of the message must not keep the run going. The second answer would be
    // fetched if it did, which the request count below would show.
    server.setFolge(QStringLiteral("abfrage"),
                    {QByteArray("Ein Treffer {G7}\r\nBENUTZER NICHT ANGEMELDET"), QByteArray("Y {G8}")});
    const qsizetype vorher = server.anfragen_mit(QStringLiteral("abfrage")).size();
    f->abfragen();
    EXPECT_EQ(fragen.anzahl(T(9739)), 1);
    EXPECT_EQ(server.anfragen_mit(QStringLiteral("abfrage")).size() - vorher, 1);

    // No hits at all.
    server.setFolge(QStringLiteral("abfrage"), {QByteArray("NICHTS GEFUNDEN")});
    f->abfragen();
    EXPECT_EQ(fragen.anzahl(T(9754)), 1);
    // A run without hits takes back the release of the Next button that the earlier run had given.
    EXPECT_FALSE(kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton)->isEnabled());
    // Closing saves the slider's value, the 5 set at the beginning of the test.
    f->close();
    EXPECT_EQ(ini(QStringLiteral("DB_Internet"), QStringLiteral("Abfragegenauigkeit")), QStringLiteral("5"));
}

TEST_F(Fenstertest, EmptyOnlineColumnsCountAsZero)
{
    // A person as an older import left it: the online columns empty.
    regdat(RegOhneFax);
    // A default value is NULL. A plain comparison with 0 is not true for NULL in SQL, so such a
    // person would drop out of both lists without the COALESCE.
    const db::Value leer;
    person(1,
           {{QStringLiteral("OnlineDB"), leer}, {QStringLiteral("OnlineabfrageDB"), leer}, {QStringLiteral("OnlineDate"), leer}});
    {
        auto f = fenster<DB_Internetform>();
        EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 0)), QStringList{QStringLiteral("Meier, Anna 1")});
        // The reset builds the statement anew, so the condition is tested a second time on that
        // path.
        f->Filter_Reset();
        EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 0)), QStringList{QStringLiteral("Meier, Anna 1")});
    }
    Fragen fragen;
    fragen.antworten = {Ui::ErgNein};
    auto q = fenster<DB_Internetabfrageform>();
    EXPECT_EQ(texte(kind<QListWidget>(q, "Personenliste", 0)), QStringList{QStringLiteral("Meier, Anna 1")});
}

// The person lists show a name as the user sees it: without its call-name markers, in both
// lists and in both windows; the person chosen stays the one chosen.
TEST_F(Fenstertest, PersonListsShowNamesWithoutCallNameMarkers)
{
    regdat(RegOhneFax);
    // The database itself says which characters enclose the call name; here it is the degree sign
    // on both sides.
    kd().execute(QStringLiteral("UPDATE Version SET KzRufnamevor = '°', KzRufnamenach = '°'"));
    person(1, {{QStringLiteral("listname"), db::Value(QStringLiteral("Meier, °Anna° Maria"))}});
    person(2, {{QStringLiteral("listname"), db::Value(QStringLiteral("Schulz, Karl"))}});
    auto f = fenster<DB_Internetform>();
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 0)),
              (QStringList{QStringLiteral("Meier, Anna Maria"), QStringLiteral("Schulz, Karl")}));
    // The person is passed by Counter, so the shortened name in the list has no part in finding
    // the record.
    f->person_gewaehlt(0, 1);
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 0)), QStringList{QStringLiteral("Schulz, Karl")});
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)), QStringList{QStringLiteral("Meier, Anna Maria")});
    EXPECT_NE(kd().scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = 1")).toInt(), 0);
    f->close();
    Fragen fragen;
    fragen.antworten = {Ui::ErgNein};
    auto q = fenster<DB_Internetabfrageform>();
    // Person 1 is back in the upper list: the query window goes by OnlineabfrageDB, and the choice
    // made in the upload window set OnlineDB.
    EXPECT_EQ(texte(kind<QListWidget>(q, "Personenliste", 0)),
              (QStringList{QStringLiteral("Meier, Anna Maria"), QStringLiteral("Schulz, Karl")}));
}

TEST_F(Fenstertest, QueryChoosingNeverUploadedPersons)
{
    regdat(RegOhneFax);
    person(1, {{QStringLiteral("OnlineDate"), db::Value(3.0)}});
    person(2);
    person(3, {{QStringLiteral("OnlineabfrageDB"), db::Value(true)}});  // chosen, never uploaded
    Fragen fragen;
    fragen.antworten = {Ui::ErgNein};
    auto f = fenster<DB_Internetabfrageform>();
    // Opening asks once because person 3 is marked for the query but has no upload stamp.
    EXPECT_EQ(fragen.anzahl(T(9755)), 1);
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)), QStringList());  // not shown below, but queried by a run
    // The first answer is used up, so the next No has to be supplied again.
    fragen.antworten = {Ui::ErgNein};
    f->person_gewaehlt(0, 2);
    EXPECT_EQ(fragen.anzahl(T(4070)), 1);
    // Saying No leaves the person unchosen in the database, not just in the list.
    EXPECT_FALSE(kd().scalar(QStringLiteral("SELECT OnlineabfrageDB FROM Daten WHERE Counter = 2")).toBool());
    // Person 1 has an upload stamp and is therefore chosen without a question.
    f->person_gewaehlt(0, 1);
    EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT OnlineabfrageDB FROM Daten WHERE Counter = 1")).toBool());
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)), QStringList{QStringLiteral("Meier, Anna 1")});
    f->person_gewaehlt(1, 1);
    EXPECT_EQ(texte(kind<QListWidget>(f, "Personenliste", 1)), QStringList());
}

TEST_F(Fenstertest, QueryHandsChosenPersonsOverToTheUpload)
{
    regdat(RegOhneFax);
    person(1, {{QStringLiteral("OnlineabfrageDB"), db::Value(true)}});  // chosen, never uploaded
    person(2);
    person(3, {{QStringLiteral("OnlineDate"), db::Value(3.0)}});
    auto online = [this](qint64 n) {
        return kd().scalar(QStringLiteral("SELECT OnlineDB FROM Daten WHERE Counter = ?1"), {db::Value(n)}).toBool();
    };
    Fragen fragen;  // Yes to every question
    auto f = fenster<DB_Internetabfrageform>();
    // Yes to the question on opening marks person 1 for the upload; person 2, not chosen yet,
    // stays unmarked.
    EXPECT_EQ(fragen.anzahl(T(9755)), 1);
    EXPECT_TRUE(online(1));
    EXPECT_FALSE(online(2));
    f->person_gewaehlt(0, 2);
    EXPECT_EQ(fragen.anzahl(T(4070)), 1);
    EXPECT_TRUE(online(2));
    // Person 3 was uploaded before and not chosen here, so the handover leaves the mark alone.
    EXPECT_FALSE(online(3));
    // The upload sends the persons handed over.
    DB_Internetform hoch(Programm::zustand(), Datenbankmodul::offen(), Container::instanz());
    EXPECT_EQ(hoch.zu_senden(), 2);
}

TEST_F(Fenstertest, ReturnOnThePersonPageNeedsAChosenPerson)
{
    regdat(RegOhneFax);
    person(1);
    person(2, {{QStringLiteral("OnlineDate"), db::Value(3.0)}});
    Fragen fragen;
    {
        auto f = fenster<DB_Internetform>();
        Ui::Assistent& w = *kind<Ui::Assistent>(f, "Wizard");
        w.klicken(Ui::Assistent::Weiter);
        ASSERT_EQ(w.aktuelleSeite(), 3);
        // Return must not get past the disabled Next button while the lower list is empty.
        QTest::keyClick(kind<QListWidget>(f, "Personenliste", 0), Qt::Key_Return);
        EXPECT_EQ(w.aktuelleSeite(), 3);
        EXPECT_FALSE(w.button(QWizard::NextButton)->isEnabled());
        f->person_gewaehlt(0, 1);
        // Return in the search field filters and stays.
        kind<QLineEdit>(f, "Presse")->clear();
        QTest::keyClicks(kind<QLineEdit>(f, "Presse"), QStringLiteral("Meier"));
        QTest::keyClick(kind<QLineEdit>(f, "Presse"), Qt::Key_Return);
        EXPECT_EQ(w.aktuelleSeite(), 3);
        // The same key goes on to page 4 now that a person has been chosen.
        QTest::keyClick(kind<QListWidget>(f, "Personenliste", 1), Qt::Key_Return);
        EXPECT_EQ(w.aktuelleSeite(), 4);
        w.klicken(Ui::Assistent::Zurueck);
        // Taking back the last choice locks Next again, although the page had been passed before.
        f->person_gewaehlt(1, 1);
        EXPECT_FALSE(w.button(QWizard::NextButton)->isEnabled());
    }
    {
        auto f = fenster<DB_Internetabfrageform>();
        Ui::Assistent& w = *kind<Ui::Assistent>(f, "Wizard");
        ASSERT_EQ(w.aktuelleSeite(), 1);
        QTest::keyClick(kind<QListWidget>(f, "Personenliste", 0), Qt::Key_Return);
        EXPECT_EQ(w.aktuelleSeite(), 1);
        // Person 2 has an upload stamp, so choosing it raises no question and the final check for
        // an empty record holds.
        f->person_gewaehlt(0, 2);
        QTest::keyClick(kind<QListWidget>(f, "Personenliste", 1), Qt::Key_Return);
        EXPECT_EQ(w.aktuelleSeite(), 2);
    }
    EXPECT_TRUE(fragen.gestellt.empty());
}

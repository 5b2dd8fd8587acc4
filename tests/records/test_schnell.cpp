// The quick data sheet: loading the person page, masks, date order, name words, the save with its
// questions, the spouse correction, proofs, new persons and relatives, the document filter; and
// the window driven through the main window's opener.
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "genealogy/datum.h"
#include "main/core/fenster_aufrufen.h"
#include "main/records/datenblattschnell.h"
#include "main/records/datenblattschnellform.h"
#include "main/reference/personform.h"
#include "genealogy/listenname.h"

#include "base/datenbankmodul.h"
#include "base/soundexmodul.h"
#include "db/db.h"
#include "sys/textzahl.h"
#include "ui/steuerelemente.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/getippte_daten.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/leiste.h"
#include "tests/hilfen/kind.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/familienfenster.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/serientag.h"

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

using testhilfe::tag;

// Kim Meier's family with a document (1) and events of Kim (3): birth on its date, an older
// birth event, two marriages with Paul (5), one event where Kim is only a participant.
class Schnell : public testhilfe::Kims_Familie {
protected:
    void SetUp() override
    {
        Kims_Familie::SetUp();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("0"));
        kd().execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, marker, markierung, Datum) VALUES "
                                    "(1, 'Taufbuch Bergheim', 'Taufe von Kim', 1, 0, 2), (2, 'Zeitung', 'Taufe?', 0, -1, 1), "
                                    "(3, 'Brief von O''Neill', 'Gruss', 0, 0, 3)"));
        kd().execute(QStringLiteral("UPDATE Daten SET geburtsdatum = ?1, geburt_XX = '__________' WHERE Counter = 3"),
                     {db::Value(tag(1850, 3, 12))});
        ereignis(10, 1, tag(1850, 3, 12), "__________", 3, 'd');
        ereignis(11, 1, tag(1849, 1, 1), "XX________", 3, 'd');
        ereignis(12, 4, tag(1880, 5, 1), "__________", 3, 'd');
        ereignis(13, 4, tag(1875, 6, 2), "__________", 3, 'd');
        ereignis(14, 50, tag(1870, 1, 1), "XX________", 3, 'D');
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (5, 13, 'd')"));
        kd().execute(QStringLiteral("UPDATE Ereignis SET Grund = 'Pfarrer ' WHERE Counter = 10"));
        kd().execute(QStringLiteral(
            "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (10, 'E', 1, 'U'), (3, 'D', 1, 'U')"));
        kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (1, 'Kim', 'V'), (2, 'Meier', 'N'), "
                                    "(3, 'Otto', 'V'), (4, 'Pate', 'N')"));
        kd().execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Art, Stellung) VALUES (3, 1, 'V', 1), (3, 2, 'N', 2), "
                                    "(6, 3, 'V', 1), (6, 4, 'N', 2)"));
    }
    void ereignis(qint64 n, int art, qint64 datum, const char* maske, qint64 person, char rolle)
    {
        kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_bis, datum_von_XX, datum_bis_xx, Ort, "
                                    "Listentext) VALUES (?1, ?2, ?3, ?3, ?4, ?4, 0, 'x')"),
                     {db::Value(n), db::Value(art), db::Value(datum), db::Value(QString::fromLatin1(maske))});
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3)"),
                     {db::Value(person), db::Value(n), db::Value(QString(QChar(rolle)))});
    }
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
    QString text(const QString& sql) { return kd().scalar(sql).text(); }
    Schnellbericht speichern(Schnellblatt& b, qint64 person, qint64 dokument, bool folge_ok = true, bool namen_ja = true)
    {
        Schnellspeicherung s;
        s.person = person;
        s.dokument = dokument;
        s.maennlich = b.geschlecht == 0;
        s.unbekannt = b.geschlecht == 2;
        s.datumsfolge_trotzdem = [this, folge_ok](int) {
            ++folgefragen;
            return folge_ok;
        };
        s.namen_uebernehmen = [this, namen_ja] {
            ++namenfragen;
            return namen_ja;
        };
        return Schnellblatt_speichern(kd(), b, s, Speicheroptionen_laden(kd(), Programm::zustand(), Datenbankmodul::offen()),
                                      Ereignisarten{});
    }
    int folgefragen = 0, namenfragen = 0;
};

}  // namespace

TEST(SchnellRegeln, MasksDateOrderAndWords)
{
    EXPECT_EQ(Schnellmaske(QStringLiteral("__-__-____")), QStringLiteral("XXX_______"));
    EXPECT_EQ(Schnellmaske(QStringLiteral("__-__-1849")), QStringLiteral("XX________"));
    EXPECT_EQ(Schnellmaske(QStringLiteral("__-03-1849")), QStringLiteral("X_________"));
    EXPECT_EQ(Schnellmaske(QStringLiteral("12-03-1850")), QStringLiteral("__________"));

    const qint64 u = Datum_unbekannt;
    struct Fall {
        std::array<qint64, 6> tage;
        int zeile;
    } const faelle[] = {
        {{tag(1850, 3, 12), tag(1849, 1, 1), u, u, u, u}, 1},
        {{tag(1850, 3, 12), u, tag(1870, 1, 1), tag(1860, 1, 1), u, u}, 3},
        {{u, tag(1850, 1, 1), u, tag(1900, 1, 1), tag(1900, 1, 5), tag(1800, 1, 1)}, -1},  // row 5 is not checked
        {{u, u, u, u, u, u}, -1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Datumsfolge_pruefen(f.tage), f.zeile);

    // A word in two boxes is one word at its later place with both letters; a box's letters go
    // to whole words only.
    const QString namen[5] = {QStringLiteral("Kim  Anna"), QStringLiteral("Dr Drost Anna"), QStringLiteral("Roth"),
                              QStringLiteral("Dr"), QString()};
    const Namenwoerter w = Schnellwoerter(namen);
    ASSERT_EQ(w.size(), 8u);
    const std::vector<std::tuple<QString, QString, int>> erwartet{
        {"Kim", "V", 1}, {"", "", 0}, {"", "", 0}, {"Drost", "N", 2}, {"Anna", "VN", 3}, {"Roth", "GN", 4}, {"Dr", "NT", 5}};
    for (std::size_t i = 1; i < w.size(); ++i) {
        EXPECT_EQ(w[i].wort, std::get<0>(erwartet[i - 1])) << i;
        EXPECT_EQ(w[i].arten, std::get<1>(erwartet[i - 1])) << i;
        EXPECT_EQ(w[i].stellung, std::get<2>(erwartet[i - 1])) << i;
    }
    const QString leer[5];
    EXPECT_EQ(Schnellwoerter(leer).size(), 1u);

    // The list name: surnames, birth names and titles in 29, given names in 19, the dates after.
    const QString block = Schnellnamenblock(w, QStringLiteral("Kim Anna"), Namensmarken{});
    EXPECT_EQ(block, QStringLiteral("Drost Anna {Roth} [Dr]").leftJustified(29) + u' ' +
                         QStringLiteral("Kim Anna").leftJustified(19) + u' ');
    EXPECT_EQ(Schnelldatumsblock(tag(1850, 1, 1), QStringLiteral("XX________"), QStringLiteral("ca"), u'*', 12),
              QStringLiteral("*__-__-1850~"));
    EXPECT_EQ(Schnelldatumsblock(Datum_unbekannt, QStringLiteral("XXX_______"), QString(), u'*', 12), QString(12, u' '));
}

TEST_F(Schnell, LoadingShowsTheRowsOfTheMainRoleAndTheProofs)
{
    Schnellblatt b = Schnellblatt_laden(kd(), 3, 1);
    ASSERT_TRUE(b.gefunden);
    EXPECT_TRUE(b.dokument);
    EXPECT_EQ(b.dokumentname, QStringLiteral("Taufbuch Bergheim"));
    EXPECT_EQ(b.namen[0], QStringLiteral("Kim"));
    EXPECT_EQ(b.namen[1], QStringLiteral("Meier"));
    // Birth: the event on the person's birth date, not the older one.
    EXPECT_EQ(b.zeilen[0].ereignis, 10);
    EXPECT_EQ(b.zeilen[0].datum, QStringLiteral("12-03-1850"));
    EXPECT_EQ(b.zeilen[0].kurztext, QStringLiteral("Pfarrer"));
    EXPECT_TRUE(b.zeilen[0].beleg);
    // Marriage: the earlier one with its spouse.
    EXPECT_EQ(b.zeilen[2].ereignis, 13);
    EXPECT_EQ(b.ehepartner, 5);
    EXPECT_EQ(b.ehepartner_geladen, 5);
    EXPECT_TRUE(b.zeilen[2].kurztext.startsWith(QStringLiteral("Paul Lang")));
    EXPECT_FALSE(b.zeilen[2].beleg);
    // Role "D" (a participant) is not shown; rows without an event are ticked.
    EXPECT_EQ(b.zeilen[5].ereignis, 0);
    EXPECT_TRUE(b.zeilen[5].beleg);
    EXPECT_TRUE(b.person_beleg);

    // Without a document nothing is ticked; a missing person is not found.
    b = Schnellblatt_laden(kd(), 3, 0);
    EXPECT_FALSE(b.dokument);
    for (const Schnellzeile& z : b.zeilen)
        EXPECT_FALSE(z.beleg);
    EXPECT_FALSE(b.person_beleg);
    EXPECT_FALSE(Schnellblatt_laden(kd(), 99, 1).gefunden);
}

TEST_F(Schnell, SaveWritesPersonEventsAndProofsInOneGo)
{
    Schnellblatt b = Schnellblatt_laden(kd(), 6, 1);
    b.namen[0] = QStringLiteral("Otto Karl");
    b.namen[1] = QStringLiteral("Pate");
    b.geschlecht = 0;
    b.zeilen[0].datum = QStringLiteral("__-__-1850");
    b.zeilen[0].ca = QStringLiteral("ca");
    b.zeilen[1].ort = 7;  // a place alone makes an event
    b.zeilen[4].kurztext = QStringLiteral("Friedhof");
    b.zeilen[4].beleg = false;
    b.person_beleg = true;
    ASSERT_EQ(speichern(b, 6, 1).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(namenfragen, 0);  // no names stored yet: nothing to ask
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 6")), QStringLiteral("Otto Karl"));
    EXPECT_EQ(text(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 6")), QStringLiteral("M"));
    EXPECT_EQ(text(QStringLiteral("SELECT geburt_XX FROM Daten WHERE Counter = 6")), QStringLiteral("XX________"));
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6")),
              QStringLiteral("Pate").leftJustified(29) + u' ' + QStringLiteral("Otto Karl").leftJustified(19) + u' ' +
                  QStringLiteral("*__-__-1850~") + u' ' + QString(10, u' '));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = 6")), 3);
    ASSERT_GT(b.zeilen[0].ereignis, 0);
    ASSERT_GT(b.zeilen[1].ereignis, 0);
    ASSERT_GT(b.zeilen[4].ereignis, 0);
    EXPECT_EQ(b.zeilen[2].ereignis, 0);
    EXPECT_EQ(b.zeilen[3].ereignis, 0);
    const QString e1 = QString::number(b.zeilen[1].ereignis);
    EXPECT_EQ(zahl(QStringLiteral("SELECT datum_von FROM Ereignis WHERE Counter = ") + e1), Datum_unbekannt);
    EXPECT_EQ(text(QStringLiteral("SELECT datum_von_XX FROM Ereignis WHERE Counter = ") + e1), QStringLiteral("XXX_______"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 6 AND Ursprung = 'd'")), 3);
    // Proofs: rows 0 and 1 ticked, row 4 not; the person ticked.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'E' AND Ziel = 1")), 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 6 AND Art_Quelle = 'D' AND Ziel = 1")), 1);

    // Unticking removes a proof; a second save makes no second event.
    b.zeilen[0].beleg = false;
    b.person_beleg = false;
    ASSERT_EQ(speichern(b, 6, 1).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Art_Quelle = 'E' AND Ziel = 1")), 2);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 6 AND Art_Quelle = 'D'")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 6")), 3);
}

// Rows saved without a date (a place alone, a reason alone) come back when the sheet is loaded
// again, and saving the reloaded sheet makes no second event.
TEST_F(Schnell, UndatedRowsComeBackOnLoad)
{
    Schnellblatt b = Schnellblatt_laden(kd(), 6, 0);
    b.namen[0] = QStringLiteral("Otto");
    b.namen[1] = QStringLiteral("Pate");
    b.geschlecht = 0;
    b.zeilen[0].kurztext = QStringLiteral("Hausgeburt");
    b.zeilen[1].ort = 7;
    b.zeilen[4].kurztext = QStringLiteral("Friedhof");
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    const qint64 geburt = b.zeilen[0].ereignis, taufe = b.zeilen[1].ereignis, grab = b.zeilen[4].ereignis;
    ASSERT_GT(geburt, 0);
    ASSERT_GT(taufe, 0);
    ASSERT_GT(grab, 0);
    Schnellblatt neu = Schnellblatt_laden(kd(), 6, 0);
    EXPECT_EQ(neu.zeilen[0].ereignis, geburt);
    EXPECT_EQ(neu.zeilen[0].kurztext, QStringLiteral("Hausgeburt"));
    EXPECT_EQ(neu.zeilen[1].ereignis, taufe);
    EXPECT_EQ(neu.zeilen[1].ort, 7);
    EXPECT_EQ(neu.zeilen[4].ereignis, grab);
    EXPECT_EQ(neu.zeilen[4].kurztext, QStringLiteral("Friedhof"));
    ASSERT_EQ(speichern(neu, 6, 0).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Quelle = 6 AND Ursprung = 'd'")), 3);
}

// A given name stored without a kind ("August", as imports leave it) shows in the last box; a
// save that leaves it there keeps its kind, the person's names and the name dictionary's row. Only
// the word the user moves gets a new kind.
TEST_F(Schnell, WordsTheUserDidNotMoveKeepTheirKind)
{
    kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (5, 'August ', '__________')"));
    kd().execute(QStringLiteral("UPDATE Namen_DS SET Stellung = 3 WHERE Quelle = 6 AND Ziel = 4"));
    kd().execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Art, Stellung) VALUES (6, 5, ' ', 2)"));
    // A birth name stored as G alone (the boxes write GN).
    kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen) VALUES (6, 'Berg ', 'G')"));
    kd().execute(QStringLiteral("INSERT INTO Namen_DS (Quelle, Ziel, Art, Stellung) VALUES (6, 6, 'G', 4)"));
    const QString listname =
        QStringLiteral("Pate").leftJustified(29) + u' ' + QStringLiteral("Otto August").leftJustified(19) + u' ';
    kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Otto August', nnamen = 'Pate', listname = ?1 WHERE Counter = 6"),
                 {db::Value(listname)});
    auto woerter = [this] {
        QStringList v;
        db::Statement q(kd(), "SELECT N.Namen, L.Art, L.Stellung FROM Namen_DS L JOIN Namen N ON N.Counter = L.Ziel "
                              "WHERE L.Quelle = 6 ORDER BY L.Stellung");
        while (q.step())
            v << textzahl::trim(q.text(0)) + u'/' + textzahl::trim(q.text(1));
        return v;
    };
    auto vorkommen = [this](const char* wort) {
        return text(QStringLiteral("SELECT Vorkommen FROM Namen WHERE Namen = '%1 ' OR Namen = '%1'").arg(QLatin1String(wort)));
    };

    // Saved as loaded, a death date added.
    Schnellblatt b = Schnellblatt_laden(kd(), 6, 0);
    ASSERT_EQ(b.namen[4], QStringLiteral("August"));
    b.zeilen[3].datum = QStringLiteral("01-02-1900");
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(namenfragen, 0);
    EXPECT_EQ(woerter(), (QStringList{QStringLiteral("Otto/V"), QStringLiteral("August/"), QStringLiteral("Pate/N"),
                                      QStringLiteral("Berg/G")}));
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 6")), QStringLiteral("Otto August"));
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6")).left(50), listname);
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6")).mid(64, 10), QStringLiteral("01-02-1900"));
    EXPECT_EQ(vorkommen("August"), QStringLiteral("__________"));

    // A title added: the new word gets its kind, the others keep theirs.
    b = Schnellblatt_laden(kd(), 6, 0);
    b.namen[3] = QStringLiteral("Dr.");
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    EXPECT_TRUE(woerter().contains(QStringLiteral("August/")));
    EXPECT_TRUE(woerter().contains(QStringLiteral("Dr./T")));
    EXPECT_TRUE(woerter().contains(QStringLiteral("Pate/N")));
    EXPECT_TRUE(woerter().contains(QStringLiteral("Berg/G")));
    EXPECT_TRUE(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6")).left(30).contains(QStringLiteral("Berg")));
    EXPECT_EQ(vorkommen("August"), QStringLiteral("__________"));
    EXPECT_EQ(vorkommen("Otto"), QStringLiteral("V"));
    EXPECT_EQ(vorkommen("Dr."), QStringLiteral("T"));

    // Moved to the given names by the user: classed as asked, in the dictionary too.
    b = Schnellblatt_laden(kd(), 6, 0);
    ASSERT_EQ(b.namen[4], QStringLiteral("August"));
    b.namen[0] = QStringLiteral("Otto August");
    b.namen[4].clear();
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    EXPECT_TRUE(woerter().contains(QStringLiteral("August/V")));
    EXPECT_EQ(vorkommen("August"), QStringLiteral("V"));
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 6")), QStringLiteral("Otto August"));
    EXPECT_TRUE(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6")).contains(QStringLiteral("Otto August")));
}

// The same on an imported tree: a nickname (kind S) shows in the last box and stays a nickname,
// in the person's words and in the name dictionary, when the sheet is saved with a new title.
TEST_F(Schnell, AnImportedNicknameStaysANickname)
{
    const QString datei = testhilfe::gedcomImportieren(QByteArray("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n"
                                                                  "1 NAME Johann Georg /Ammerbach/\n2 NICK Schorsch\n"
                                                                  "1 SEX M\n1 BIRT\n2 DATE ABT 1762\n0 TRLR\n"),
                                                       ordner, QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    DM::offen().schliessen();
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("import.KD")));
    const qint64 p = zahl(QStringLiteral("SELECT MIN(Counter) FROM Daten"));  // the only person
    ASSERT_GT(p, 0);
    auto art = [this, p](const char* wort) {
        return textzahl::trim(kd().scalar(QStringLiteral("SELECT L.Art FROM Namen_DS L JOIN Namen N ON N.Counter = L.Ziel "
                                                         "WHERE L.Quelle = ?1 AND trim(N.Namen) = ?2"),
                                          {db::Value(p), db::Value(QString::fromLatin1(wort))})
                                  .text());
    };
    auto vorkommen = [this](const char* wort) {
        return text(QStringLiteral("SELECT Vorkommen FROM Namen WHERE trim(Namen) = '%1'").arg(QLatin1String(wort)));
    };
    const QString art_vorher = art("Schorsch"), vorkommen_vorher = vorkommen("Schorsch");
    ASSERT_TRUE(art_vorher.contains(u'S')) << art_vorher.toStdString();
    const QString vnamen = text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = %1").arg(p));

    Schnellblatt b = Schnellblatt_laden(kd(), p, 0);
    ASSERT_EQ(b.namen[4], QStringLiteral("Schorsch"));
    ASSERT_EQ(b.namen[0], QStringLiteral("Johann Georg"));
    b.zeilen[3].datum = QStringLiteral("04-11-1831");
    ASSERT_EQ(speichern(b, p, 0).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(art("Schorsch"), art_vorher);
    EXPECT_EQ(vorkommen("Schorsch"), vorkommen_vorher);
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = %1").arg(p)), vnamen);

    b = Schnellblatt_laden(kd(), p, 0);
    b.namen[3] = QStringLiteral("Schmied");
    ASSERT_EQ(speichern(b, p, 0).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(art("Schorsch"), art_vorher);
    EXPECT_EQ(vorkommen("Schorsch"), vorkommen_vorher);
    EXPECT_EQ(art("Schmied"), QStringLiteral("T"));
    EXPECT_EQ(art("Georg"), QStringLiteral("V"));
    EXPECT_EQ(art("Ammerbach"), QStringLiteral("N"));
}

TEST_F(Schnell, TheThirdSexOptionIsAnUnknownSexLoadedAndSavedAsSuch)
{
    const struct {
        const char* gespeichert;
        int option;
    } faelle[] = {{"M", 0}, {"W", 1}, {" ", 2}, {"U", 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        kd().execute(QStringLiteral("UPDATE Daten SET Geschlecht = ?1 WHERE Counter = 6"),
                     {db::Value(QString::fromLatin1(f.gespeichert))});
        Schnellblatt b = Schnellblatt_laden(kd(), 6, 1);
        EXPECT_EQ(b.geschlecht, f.option);
        ASSERT_EQ(speichern(b, 6, 1).stand, Schnellstand::Gespeichert);
        EXPECT_EQ(text(QStringLiteral("SELECT Geschlecht FROM Daten WHERE Counter = 6")).trimmed(),
                  QString::fromLatin1(f.option == 0   ? "M"
                                      : f.option == 1 ? "W"
                                                      : ""));
    }
}

TEST_F(Schnell, DateOrderNamesQuestionAndUnreadableDate)
{
    Schnellblatt b = Schnellblatt_laden(kd(), 3, 0);
    const QString listname = text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3"));
    b.zeilen[1].datum = QStringLiteral("__-__-1849");
    // Cancel to the date order: nothing written.
    EXPECT_EQ(speichern(b, 3, 0, false).stand, Schnellstand::Abgebrochen);
    EXPECT_EQ(folgefragen, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3")), listname);

    // An unreadable row stops the save before anything is asked or written.
    b.zeilen[1].datum = QStringLiteral("31-02-1849");
    const Schnellbericht r = speichern(b, 3, 0);
    EXPECT_EQ(r.stand, Schnellstand::Datum_unlesbar);
    EXPECT_EQ(r.zeile, 1);
    EXPECT_EQ(folgefragen, 1);

    // No to the changed names keeps every name column and word; the dates still change.
    kd().execute(QStringLiteral("UPDATE Daten SET Namenrtf = 'Kim Meier' WHERE Counter = 3"));
    b.zeilen[1].datum = QStringLiteral("__-__-1851");
    b.namen[0] = QStringLiteral("Kimberly");
    ASSERT_EQ(speichern(b, 3, 0, true, false).stand, Schnellstand::Gespeichert);
    EXPECT_EQ(namenfragen, 1);
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 3")), QStringLiteral("Kim"));
    EXPECT_EQ(text(QStringLiteral("SELECT Namenrtf FROM Daten WHERE Counter = 3")), QStringLiteral("Kim Meier"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Namen_DS WHERE Quelle = 3")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3")).left(50), listname.left(50).leftJustified(50));
    EXPECT_TRUE(
        text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 3")).mid(50).startsWith(QStringLiteral("*12-03-1850")));

    // A person that is gone: nothing written.
    EXPECT_EQ(speichern(b, 99, 0).stand, Schnellstand::Nicht_gefunden);
}

TEST_F(Schnell, ListNameAsWideAsFromEveryWriter)
{
    // The same person by every writer of list names: the birth block starts in column 51, the
    // death block in column 64.
    const qint64 geburt = tag(1850, 3, 12), tod = tag(1900, 2, 1);
    Schnellblatt b = Schnellblatt_laden(kd(), 6, 0);
    b.namen[0] = QStringLiteral("Otto");
    b.namen[1] = QStringLiteral("Pate");
    b.zeilen[0].datum = QStringLiteral("12-03-1850");
    b.zeilen[3].datum = QStringLiteral("01-02-1900");
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    Namenwoerter w = Namenwoerter_leer();
    w.push_back(Namenwort{QStringLiteral("Otto"), QStringLiteral("V "), 1});
    w.push_back(Namenwort{QStringLiteral("Pate"), QStringLiteral("N "), 2});
    Lebensdaten d;
    d.geburt = double(geburt);
    d.geburt_xx = QStringLiteral("__________");
    d.tod = double(tod);
    d.tod_xx = QStringLiteral("__________");
    const struct {
        const char* schreiber;
        QString listname;
    } faelle[] = {
        {"quick data sheet", text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = 6"))},
        {"data sheet", listtextermitteln(w, Namensmarken{}, d, QStringLiteral("N.N.")).listname},
        {"quick event entry", Schnelllistenname(QStringLiteral("Pate"), QStringLiteral("Otto"), double(geburt), d.geburt_xx,
                                                QString(), double(tod), d.tod_xx, QString())},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schreiber);
        EXPECT_TRUE(f.listname.left(50).startsWith(QStringLiteral("Pate"))) << f.listname.toStdString();
        EXPECT_EQ(f.listname.mid(50, 11), QStringLiteral("*12-03-1850"));
        EXPECT_EQ(f.listname.mid(64, 10), QStringLiteral("01-02-1900"));
    }
}

TEST_F(Schnell, EventTextsNameThePersonAndTheSpouseOnce)
{
    // Kim (3): a new death event and the stored marriage with Paul (5).
    Schnellblatt b = Schnellblatt_laden(kd(), 3, 0);
    ASSERT_EQ(b.ehepartner, 5);
    b.zeilen[3].datum = QStringLiteral("01-02-1900");
    ASSERT_EQ(speichern(b, 3, 0).stand, Schnellstand::Gespeichert);
    ASSERT_GT(b.zeilen[3].ereignis, 0);
    const QString tod = text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = %1").arg(b.zeilen[3].ereignis));
    EXPECT_TRUE(tod.contains(QStringLiteral("Kim Meier"))) << tod.toStdString();
    const QString ehe = text(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = %1").arg(b.zeilen[2].ereignis));
    EXPECT_EQ(ehe.count(QStringLiteral("Paul")), 1) << ehe.toStdString();
    EXPECT_TRUE(ehe.contains(QStringLiteral("Kim Meier"))) << ehe.toStdString();
}

TEST_F(Schnell, SpouseCorrectionRelinksTheSpouseAndTheMarriage)
{
    const auto e_zeilen = [this](qint64 a, qint64 b) {
        return zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND ((Quelle = %1 AND Ziel = %2) OR "
                                   "(Quelle = %2 AND Ziel = %1))")
                        .arg(a)
                        .arg(b));
    };
    const auto haupt = [this](qint64 e) {
        std::vector<qint64> v;
        db::Statement q(kd(), QStringLiteral("SELECT Quelle FROM Ereignis_DS WHERE Ziel = %1 AND Ursprung = 'd' COLLATE BINARY "
                                             "ORDER BY Quelle")
                                  .arg(e));
        while (q.step())
            v.push_back(q.integer(0));
        return v;
    };
    kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (6, 13, 'D')"));
    // Paul (5) to Otto (6): the link to Paul goes, Otto's role "D" stays beside his new "d".
    Ehepartnerkorrektur(kd(), 3, 13, 6, 5);
    EXPECT_EQ(e_zeilen(3, 5), 0);
    EXPECT_EQ(e_zeilen(3, 6), 1);
    EXPECT_EQ(haupt(13), (std::vector<qint64>{3, 6}));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = 13 AND Ursprung = 'D' COLLATE BINARY")), 1);
    // Already linked the other way round: no second row.
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Art, Quelle, Ziel) VALUES ('E', 4, 3)"));
    Ehepartnerkorrektur(kd(), 3, 13, 4, 6);
    EXPECT_EQ(e_zeilen(3, 4), 1);
    EXPECT_EQ(e_zeilen(3, 6), 0);
    // Removed: the person alone; unchanged: nothing happens.
    Ehepartnerkorrektur(kd(), 3, 13, 0, 4);
    EXPECT_EQ(e_zeilen(3, 4), 0);
    EXPECT_EQ(haupt(13), (std::vector<qint64>{3}));
    Ehepartnerkorrektur(kd(), 3, 13, 0, 0);
    EXPECT_EQ(haupt(13), (std::vector<qint64>{3}));

    // The save makes a marriage event for a newly picked spouse even without date or place.
    Schnellblatt b = Schnellblatt_laden(kd(), 6, 0);
    b.ehepartner = 2;
    ASSERT_EQ(speichern(b, 6, 0).stand, Schnellstand::Gespeichert);
    ASSERT_GT(b.zeilen[2].ereignis, 0);
    EXPECT_EQ(haupt(b.zeilen[2].ereignis), (std::vector<qint64>{2, 6}));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 6 AND Ziel = 2")), 1);
}

TEST_F(Schnell, NewPersonsAndRelativesAreLinkedToPersonSpouseAndDocument)
{
    qint64 naechste = 20;
    QStringList geschlechter;
    const auto erzeugen = [&](const QString& g) {
        geschlechter << g;
        testhilfe::Person_anlegen(kd(), naechste, "Neu", "Person", g.isEmpty() ? "W" : g.toLatin1().constData());
        return naechste++;
    };
    // An existing father is returned without anyone created; Kim's missing spouse is made.
    EXPECT_EQ(Schnell_anlegen(kd(), 3, 0, QStringLiteral("Vater"), 0, erzeugen), 1);
    EXPECT_TRUE(geschlechter.isEmpty());
    EXPECT_EQ(Schnell_anlegen(kd(), 6, 0, QStringLiteral("Ehefrau"), 1, erzeugen), 20);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = 6 AND Ziel = 20")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 20 AND Art_Quelle = 'D' AND Ziel = 1")), 1);
    // A child of a woman (Anna, 2) and the man shown as her spouse (Hans, 1).
    EXPECT_EQ(Schnell_anlegen(kd(), 2, 1, QStringLiteral("Kind"), 0, erzeugen), 21);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 21")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 21")), 2);
    // A sibling takes the parents; a mother for Otto is a new woman; a plain new person has no links.
    EXPECT_EQ(Schnell_anlegen(kd(), 3, 5, QStringLiteral("Geschwister"), 0, erzeugen), 22);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 22")), 2);
    EXPECT_EQ(Schnell_anlegen(kd(), 6, 0, QStringLiteral("Mutter"), 0, erzeugen), 23);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 6")), 23);
    EXPECT_EQ(Schnell_anlegen(kd(), 6, 0, QStringLiteral("Neu"), 0, erzeugen), 24);
    EXPECT_EQ(geschlechter, (QStringList{"W", "", "", "W", ""}));
    // A child of Kim (unknown sex) and a woman, or a man: both stay parents.
    EXPECT_EQ(Schnell_anlegen(kd(), 3, 2, QStringLiteral("Kind"), 0, erzeugen), 25);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 25")), 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 25")), 2);
    EXPECT_EQ(Schnell_anlegen(kd(), 3, 5, QStringLiteral("Kind"), 0, erzeugen), 26);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = 26")), 5);
    EXPECT_EQ(zahl(QStringLiteral("SELECT mutter FROM Daten WHERE Counter = 26")), 3);
    // Cancelled: nothing.
    EXPECT_EQ(Schnell_anlegen(kd(), 6, 0, QStringLiteral("Kind"), 1, [](const QString&) { return qint64(0); }), 0);
}

TEST_F(Schnell, DocumentFilterOrdersAndBindsThePattern)
{
    const auto liste = [this](const QString& such, bool markiert, int sortierung) {
        const Abfrage a = Dokumentfilter_abfrage(Schnellmuster(such), markiert, sortierung);
        std::vector<qint64> v;
        db::Statement q(kd(), a.sql);
        for (std::size_t i = 0; i < a.werte.size(); ++i)
            q.bind(int(i + 1), a.werte[i]);
        while (q.step())
            v.push_back(q.integer(0));
        return v;
    };
    EXPECT_EQ(Schnellmuster(QString()), QStringLiteral("*"));
    EXPECT_EQ(Schnellmuster(QStringLiteral(" Taufe ")), QStringLiteral("*Taufe*"));
    EXPECT_EQ(liste(QString(), false, 8302), (std::vector<qint64>{3, 1, 2}));
    EXPECT_EQ(liste(QString(), false, 8303).front(), 2);
    EXPECT_EQ(liste(QString(), false, 8304), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(liste(QStringLiteral("Taufe"), false, 8302), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(liste(QStringLiteral("Taufe"), true, 8302), (std::vector<qint64>{1}));
    EXPECT_EQ(liste(QStringLiteral("O'Neill"), false, 8302), (std::vector<qint64>{3}));
}

// ---- The window ----------------------------------------------------------------------------------------

namespace {

using testhilfe::kind;

class Schnellfenster : public testhilfe::Im_Hauptfenster<Schnell> {
protected:
    void einrichten() override { Schnellerfassung_registrieren(Programm::zustand(), Datenbankmodul::offen()); }
    Datenblattschnellform* oeffnen(int seite, qint64 dok, qint64 person)
    {
        return testhilfe::Fenster_oeffnen<Datenblattschnellform>(*c, QStringLiteral("Datenblattschnellform"), dok, seite, person);
    }
    static QAbstractButton* weiter(Datenblattschnellform* f)
    {
        return kind<Ui::Assistent>(f, "Wizard")->button(QWizard::NextButton);
    }
};

}  // namespace

TEST_F(Schnellfenster, ListsDriveTheChoiceAndThePersonPageSaves)
{
    Datenblattschnellform* f = oeffnen(0, 0, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->seite_aktuell(), 1);
    ASSERT_EQ(kind<QListWidget>(f, "Datenliste", 0)->count(), 3);
    EXPECT_FALSE(weiter(f)->isEnabled());
    f->liste_klick(0, 1);
    EXPECT_EQ(f->dokument(), 1);
    EXPECT_TRUE(weiter(f)->isEnabled());
    // A second click on the chosen entry clears the choice.
    f->liste_klick(0, 1);
    EXPECT_EQ(f->dokument(), 0);
    EXPECT_FALSE(weiter(f)->isEnabled());

    // The search command's text goes into the page's search box; Enter filters.
    for (qint64 p = 1; p <= 6; ++p)
        kd().execute(QStringLiteral("UPDATE Daten SET NNSoundex = ?2 WHERE Counter = ?1"),
                     {db::Value(p), db::Value(Soundexmodul::Soundex_bilden(
                                        text(QStringLiteral("SELECT nnamen FROM Daten WHERE Counter = %1").arg(p))))});
    f->seite_setzen(3);
    kind<QCheckBox>(f, "nachsoundex")->setChecked(true);
    f->Presse()->setText(QStringLiteral("Maier"));
    QTest::keyClick(f->Presse(), Qt::Key_Return);
    EXPECT_EQ(kind<QListWidget>(f, "Datenliste", 1)->count(), 3);  // the three Meiers
    f->Filter_Reset(1);
    EXPECT_EQ(kind<QListWidget>(f, "Datenliste", 1)->count(), 6);

    // Opened at the person page with document and person; an edit is saved when the page is left.
    f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->seite_aktuell(), 4);
    EXPECT_EQ(kind<QLineEdit>(f, "Namen", 0)->text(), QStringLiteral("Otto"));
    EXPECT_TRUE(kind<QLabel>(f, "Docname")->isVisibleTo(f));
    EXPECT_TRUE(kind<QCheckBox>(f, "Docverknuepfung", 3)->isChecked());
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("01-02-1900"));
    Speichern_Status(-1, 0);
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
    EXPECT_EQ(f->seite_aktuell(), 3);
    EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 6")), tag(1900, 2, 1));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis_DS AS L JOIN Ereignis AS E ON E.Counter = L.Ziel WHERE "
                                  "L.Quelle = 6 AND E.Art = 5")),
              1);

    // A new wife for Otto: created, linked, loaded on page 4 with Otto as her spouse.
    f->seite_setzen(4);
    benutzer.antworten = {};
    f->datensatz_anlegen(QStringLiteral("Ehefrau"));
    const qint64 frau = f->person();
    EXPECT_NE(frau, 6);
    EXPECT_EQ(f->seite_aktuell(), 4);
    EXPECT_EQ(Feld_tag(kind<QLineEdit>(f, "Kurztext", Schnellzeile_Ehe)), 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Geschlecht = 'W' FROM Daten WHERE Counter = %1").arg(frau)), 1);
    EXPECT_EQ(
        zahl(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = %1 AND Art_Quelle = 'D' AND Ziel = 1").arg(frau)), 1);
}

// Page 4's "neu" offers the relatives of the person shown, whichever way the page was reached,
// and its "Kind" makes a child linked to the person.
TEST_F(Schnellfenster, PageFourOffersTheRelativesMenu)
{
    const auto eintraege = [&] {
        QStringList l;
        for (const auto& [k, t] : c->werkzeugleiste()->liste(QStringLiteral("neu")))
            l << k;
        return l;
    };
    const QStringList vaterlos = {QStringLiteral("Datensatz"), QStringLiteral("leer"),  QStringLiteral("Vater"),
                                  QStringLiteral("Mutter"),    QStringLiteral("leer2"), QStringLiteral("Ehefrau"),
                                  QStringLiteral("leer3"),     QStringLiteral("Kind"),  QStringLiteral("Geschwister")};
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(eintraege(), vaterlos);
    // chosen on page 3, then "Weiter"
    f = oeffnen(3, 1, 0);
    ASSERT_TRUE(f);
    const int zeile = [&] {
        for (int i = 0; i < kind<QListWidget>(f, "Datenliste", 1)->count(); ++i)
            if (kind<QListWidget>(f, "Datenliste", 1)->item(i)->data(Qt::UserRole).toLongLong() == 6)
                return i;
        return -1;
    }();
    ASSERT_GE(zeile, 0);
    f->liste_klick(1, zeile);
    QTest::mouseClick(weiter(f), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->seite_aktuell(), 4);
    EXPECT_EQ(eintraege(), vaterlos);
    // and after a save of the page
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("01-02-1900"));
    Speichern_Status(-1, 0);
    f->Datensatz_speichern(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(eintraege(), vaterlos);
    benutzer.antworten = {1};
    c->werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QStringLiteral("Kind"));
    QCoreApplication::processEvents();
    const qint64 kind = f->person();
    EXPECT_NE(kind, 6);
    EXPECT_EQ(zahl(QStringLiteral("SELECT vater FROM Daten WHERE Counter = %1").arg(kind)), 6);
}

// Page 4's drop-down stays a drop-down of the person's relatives after a creation that asks the
// sex in the real box, answered or cancelled.
TEST_F(Schnellfenster, PageFourKeepsItsDropDownAfterTheSexQuestion)
{
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    const auto eintraege = [&] {
        QStringList l;
        for (const auto& [k, t] : c->werkzeugleiste()->liste(QStringLiteral("neu")))
            l << k;
        return l;
    };
    const QStringList vorher = eintraege();
    ASSERT_TRUE(vorher.contains(QStringLiteral("Kind")));
    struct Fall {
        const char* eintrag;
        bool mann;  // else cancelled
    } const faelle[] = {
        {"Kind", true}, {"Kind", false}, {"Geschwister", true}, {"Geschwister", false}, {"Datensatz", true}, {"Datensatz", false},
        {"", true},     {"", false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.eintrag) + (fall.mann ? " answered" : " cancelled"));
        const qint64 vor = f->person();
        {
            testhilfe::EchteBoxen boxen({fall.mann ? T(8016) : T(57)});
            // "": the button itself
            if (*fall.eintrag)
                c->werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QString::fromLatin1(fall.eintrag));
            else
                c->werkzeugleiste()->knopf(QStringLiteral("neu"))->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(boxen.offen(), 0u);
        }
        // The main window becomes active again once the box is gone, as the window system does it.
        QApplication::setActiveWindow(nullptr);
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c.get()));
        QCoreApplication::processEvents();
        EXPECT_EQ(f->person() != vor, fall.mann);
        EXPECT_EQ(c->werkzeugleiste()->stil(QStringLiteral("neu")), 5);
        const QStringList jetzt = eintraege();
        EXPECT_TRUE(jetzt.contains(QStringLiteral("Kind")) && jetzt.contains(QStringLiteral("Geschwister")))
            << jetzt.join(u' ').toStdString();
    }
}

// A person made on page 4 and left empty goes when the sheet is finished, with the spouse and
// proof links it was made with; also a new man whose new wife is left empty too; one whose name
// was entered stays, and with her the man she is married to.
TEST_F(Schnellfenster, AnEmptyNewSpouseGoesWhenTheSheetIsFinished)
{
    struct Fall {
        const char* name;
        bool neuer_mann;  // the wife of a man made here before, else of Otto (6)
        bool benannt;
    } const faelle[] = {
        {"empty", false, false}, {"named", false, true}, {"empty, new man", true, false}, {"named, new man", true, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Datenblattschnellform* f = oeffnen(4, 1, 6);
        ASSERT_TRUE(f);
        QCoreApplication::processEvents();
        if (fall.neuer_mann) {
            benutzer.antworten = {1};  // male
            c->werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QStringLiteral("Datensatz"));
            QCoreApplication::processEvents();
        }
        const qint64 mann = f->person();
        ASSERT_EQ(mann != 6, fall.neuer_mann);
        c->werkzeugleiste()->listeKlicken(QStringLiteral("neu"), QStringLiteral("Ehefrau"));
        QCoreApplication::processEvents();
        const qint64 frau = f->person();
        ASSERT_NE(frau, mann);
        const std::vector<db::Value> w{db::Value(frau), db::Value(mann)};
        ASSERT_EQ(
            kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND Quelle = ?2 AND Ziel = ?1"), w).toInt(),
            1);
        if (fall.benannt)
            QTest::keyClicks(kind<QLineEdit>(f, "Namen", 0), QStringLiteral("Erna"));
        kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Fertig);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int bleibt = fall.benannt ? 1 : 0;
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?1"), w).toInt(), bleibt);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = ?2"), w).toInt(),
                  fall.neuer_mann ? bleibt : 1);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Quelle = ?1 OR Ziel = ?1"), w).toInt(), bleibt);
        EXPECT_EQ(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Quellen_DS WHERE Quelle IN (?1, ?2) AND Art_Quelle = 'D'"), w)
                      .toInt(),
                  fall.neuer_mann ? 2 * bleibt : bleibt);
    }
}

// Each date form typed into a row of page 4 (birth and death in turn) and saved by leaving the
// page: the row's event read back with its date, mask and qualifier (a year stays a year, a word
// before the date goes into the row's qualifier box); a date the columns cannot hold is refused
// with its message, nothing of the page is stored.
TEST_F(Schnellfenster, TypedDatesOfTheRowsAreStoredWithMaskAndQualifier)
{
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    int fallnummer = 0;
    for (const testhilfe::Getipptes& fall : testhilfe::Getippte_Daten()) {
        SCOPED_TRACE(fall.getippt);
        const int r = fallnummer++ % 2 ? 3 : 0;
        const int art = Schnellzeilenarten[size_t(r)];
        f->seite_setzen(4);
        QLineEdit* box = kind<QLineEdit>(f, "Datumlebenslauf", r);
        kind<QLineEdit>(f, "ca", r)->clear();
        benutzer.gestellt.clear();
        testhilfe::eintippen(box, fall);
        Speichern_Status(-1, 0);
        kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
        const QString ereignis =
            QStringLiteral("FROM Ereignis AS E JOIN Ereignis_DS AS L ON E.Counter = L.Ziel WHERE L.Quelle = 6 "
                           "AND E.Art = %1")
                .arg(art);
        if (!fall.maske) {
            testhilfe::meldung_pruefen(fall, benutzer.texte());
            // The edits wait on the page; the row is emptied for the next case.
            f->seite_setzen(4);
            EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
            box->setText(QStringLiteral("__-__-____"));
            kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
            continue;
        }
        // Asked at most about the order of birth and death (the other row holds an earlier case).
        EXPECT_EQ(benutzer.anzahl(QString::fromUtf8(fall.getippt)), 0) << benutzer.texte().join(u'|').toStdString();
        testhilfe::gespeichert_pruefen(fall, zahl(QStringLiteral("SELECT E.datum_von ") + ereignis),
                                       text(QStringLiteral("SELECT E.datum_von_XX ") + ereignis),
                                       text(QStringLiteral("SELECT E.ca ") + ereignis));
    }
}

// Leaving page 4 with an unreadable date keeps the page's edits when it shows again; a later save
// writes them.
TEST_F(Schnellfenster, UnreadableDateKeepsThePersonPageEdits)
{
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 32400, 32499);
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    ASSERT_EQ(kind<QLineEdit>(f, "Namen", 0)->text(), QStringLiteral("Otto"));
    kind<QLineEdit>(f, "Namen", 0)->setText(QStringLiteral("Otto Karl"));
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("31-02-1900"));
    Speichern_Status(-1, 0);
    benutzer.gestellt.clear();
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
    EXPECT_EQ(f->seite_aktuell(), 3);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("31-02-1900")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 6")).trimmed(), QStringLiteral("Otto"));
    f->seite_setzen(4);
    EXPECT_EQ(kind<QLineEdit>(f, "Namen", 0)->text(), QStringLiteral("Otto Karl"));
    EXPECT_EQ(kind<QLineEdit>(f, "Datumlebenslauf", 3)->text(), QStringLiteral("31-02-1900"));
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("01-02-1900"));
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
    EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 6")), tag(1900, 2, 1));
    EXPECT_EQ(text(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = 6")).trimmed(), QStringLiteral("Otto Karl"));
    // Shown again after the save: the stored person.
    f->seite_setzen(4);
    EXPECT_EQ(kind<QLineEdit>(f, "Namen", 0)->text(), QStringLiteral("Otto Karl"));
}

// A person deleted elsewhere while the sheet shows him: leaving the page says in a real box, in
// the user's language, which record was not found, and writes nothing.
TEST_F(Schnellfenster, APersonGoneBeforeTheSaveIsNamedInTheUsersLanguage)
{
    testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 39750, 39756);
    Programm::zustand().sprache = QStringLiteral("English");
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("01-02-1900"));
    Speichern_Status(-1, 0);
    kd().execute(QStringLiteral("DELETE FROM Daten WHERE Counter = 6"));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
        EXPECT_EQ(boxen.texte,
                  QStringList{QStringLiteral("The record no. 6 was not found when saving; it may have been deleted meanwhile.")});
        EXPECT_EQ(boxen.symbole, std::vector<QMessageBox::Icon>{QMessageBox::Critical});
    }
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Daten WHERE Counter = 6")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE Art = 5 AND datum_von = %1").arg(tag(1900, 2, 1))), 0);
}

// A page is changed only while a field holds another value than it was loaded with: typed in or
// ticked it is, typed back or ticked back it is not, and leaving the page then asks nothing and
// writes nothing. On a tree imported from a messy file: a man without given names, a woman
// without a name, dates "ABT 85" and "10 JAN", a call-name marker.
TEST_F(Schnellfenster, AnEditTakenBackLeavesThePageUnchanged)
{
    const QString datei = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME /Vetter/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n1 FAMS @F1@\n"
                   "0 @I2@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n1 FAMS @F1@\n"
                   "0 @I3@ INDI\n1 NAME \xC2\xB0Hans\xC2\xB0 Peter /Vetter/\n1 SEX M\n1 BIRT\n2 DATE 1637/38\n1 FAMC @F1@\n"
                   "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n"),
        ordner, QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    DM::offen().schliessen();
    ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("import.KD")));
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
    kd().execute(QStringLiteral("INSERT INTO Dokument (Counter, Listentext, Text, geaendert) VALUES (1, 'Kirchenbuch', "
                                "'{\\rtf1\\ansi Taufe\\par}', 5)"));
    kd().execute(QStringLiteral("UPDATE Daten SET geaendert = 5"));
    const qint64 ohne_vornamen = zahl(QStringLiteral("SELECT MIN(Counter) FROM Daten WHERE Geschlecht = 'M'"));
    const qint64 ohne_namen = zahl(QStringLiteral("SELECT MIN(Counter) FROM Daten WHERE Geschlecht = 'W'"));
    const qint64 hans = zahl(QStringLiteral("SELECT MAX(Counter) FROM Daten WHERE Geschlecht = 'M'"));
    ASSERT_GT(ohne_vornamen, 0);
    ASSERT_NE(hans, ohne_vornamen);

    using Tun = std::function<void(Datenblattschnellform*)>;
    struct Fall {
        const char* was;
        int seite;
        qint64 person;
        Tun aendern, zuruecknehmen;
    };
    const auto eintippen = [](auto feld) {
        return Tun{[feld](Datenblattschnellform* f) {
            QLineEdit* e = feld(f);
            e->setFocus();
            e->end(false);
            QTest::keyClicks(e, QStringLiteral("x"));
        }};
    };
    const auto loeschen = [](auto feld) {
        return Tun{[feld](Datenblattschnellform* f) { QTest::keyClick(feld(f), Qt::Key_Backspace); }};
    };
    const auto vornamen = [](Datenblattschnellform* f) { return kind<QLineEdit>(f, "Namen", 0); };
    const auto kurztext = [](Datenblattschnellform* f) { return kind<QLineEdit>(f, "Kurztext", 0); };
    const auto dokumentname = [](Datenblattschnellform* f) { return kind<QLineEdit>(f, "Dokumentname"); };
    const auto geschlecht = [](int i) {
        return Tun{
            [i](Datenblattschnellform* f) { QTest::mouseClick(kind<QRadioButton>(f, "Persongeschlecht", i), Qt::LeftButton); }};
    };
    // a click on the tick box itself
    const Tun ankreuzen = [](Datenblattschnellform* f) {
        QCheckBox* b = kind<QCheckBox>(f, "Docdatenblattverknuepfung");
        QTest::mouseClick(b, Qt::LeftButton, {},
                          QPoint(b->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 2, b->height() / 2));
    };
    for (const Fall& k : {
             Fall{"given names of a man without them", 4, ohne_vornamen, eintippen(vornamen), loeschen(vornamen)},
             Fall{"short text of a woman without a name", 4, ohne_namen, eintippen(kurztext), loeschen(kurztext)},
             Fall{"sex of a man with a call name", 4, hans, geschlecht(1), geschlecht(0)},
             Fall{"linked to the document and back", 4, hans, ankreuzen, ankreuzen},
             Fall{"document name", 2, 0, eintippen(dokumentname), loeschen(dokumentname)},
         }) {
        SCOPED_TRACE(k.was);
        const auto zeile = [this, &k] {
            return k.seite == 2 ? text(QStringLiteral("SELECT Listentext || '|' || Text || '|' || geaendert FROM Dokument"))
                                : text(QStringLiteral("SELECT vnamen || '|' || nnamen || '|' || Geschlecht || '|' || geaendert "
                                                      "FROM Daten WHERE Counter = %1")
                                           .arg(k.person));
        };
        const QString vorher = zeile();
        Datenblattschnellform* f = oeffnen(k.seite, 1, k.person);
        ASSERT_TRUE(f);
        f->window()->activateWindow();
        ASSERT_EQ(f->seite_aktuell(), k.seite);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after loading";
        k.aendern(f);
        EXPECT_TRUE(Speichern_Status(0, 0)) << "after the edit";
        k.zuruecknehmen(f);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "taken back";
        testhilfe::EchteBoxen echt({});
        kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
        EXPECT_EQ(f->seite_aktuell(), k.seite - 1);
        EXPECT_EQ(echt.texte, QStringList());
        EXPECT_EQ(zeile(), vorher);
    }
}

// The sheet saves the page shown when another window of the main window becomes active.
TEST_F(Schnellfenster, SheetSavesWhenItLosesTheFocus)
{
    Datenblattschnellform* f = oeffnen(4, 1, 6);
    ASSERT_TRUE(f);
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
    auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_NE(rahmen, nullptr);
    c->hintergrund()->setActiveSubWindow(rahmen);
    kind<QLineEdit>(f, "Datumlebenslauf", 3)->setText(QStringLiteral("01-02-1900"));
    Speichern_Status(-1, 0);
    // Another window of the main window becomes active.
    QMdiSubWindow* anderes = c->hintergrund()->addSubWindow(new QWidget);
    anderes->show();
    c->hintergrund()->setActiveSubWindow(anderes);
    QCoreApplication::processEvents();
    EXPECT_EQ(zahl(QStringLiteral("SELECT sterbedatum FROM Daten WHERE Counter = 6")), tag(1900, 2, 1));
    EXPECT_FALSE(Speichern_Status(0, 0));
    c->hintergrund()->removeSubWindow(anderes);
    delete anderes;
}

namespace {

// A document page left as it was loaded is no change: leaving it asks nothing, also for the
// rich text an import writes (its own table stops, blocks and blanks).
TEST_F(Schnellfenster, AnUntouchedDocumentPageIsNoChange)
{
    kd().execute(QStringLiteral("UPDATE Dokument SET Text = ?1 WHERE Counter = 1"),
                 {db::Value(QStringLiteral(
                     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                     "\\viewkind4\\uc1\\pard\\tx1988\\f0\\fs20 { \\b Zeichensatz: \\b0 } \\tab {UTF-8  } \\par "
                     "\\tab { \\b \\ul GEDCOM: \\ulnone \\b0 } \\par{ \\b Version: \\b0 } \\tab {5.5.1  } \\par }"))});
    Datenblattschnellform* f = oeffnen(0, 0, 0);
    ASSERT_TRUE(f);
    f->window()->activateWindow();
    f->liste_klick(0, 1);
    Speichern_Status(0, -1);
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(f->seite_aktuell(), 2);
    QTest::qWait(50);
    EXPECT_FALSE(Speichern_Status(0, 0));
    benutzer.gestellt.clear();
    kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Weiter);
    EXPECT_EQ(f->seite_aktuell(), 3);
    EXPECT_TRUE(benutzer.gestellt.empty()) << benutzer.texte().join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

// The spouse chooser refuses a descendant or an ancestor of the person as the relatives picker
// does: a real box names both, the spouse field keeps what it showed, the page stays unchanged and
// leaving it stores nothing. Anybody else becomes the spouse shown, an edit of the page.
TEST_F(Schnellfenster, TheSpouseChooserRefusesADescendantOrAnAncestor)
{
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 8225, 8226);
    const auto gespeichert = [this] {
        return text(
            QStringLiteral("SELECT (SELECT group_concat(Quelle || '-' || Ziel || Ursprung, ',') FROM Ereignis_DS) || '|' || "
                           "(SELECT COUNT(*) FROM Ereignis) || '|' || (SELECT group_concat(Counter || vater || mutter "
                           "|| geaendert, ',') FROM Daten)"));
    };
    const struct {
        qint64 person, kandidat;
        const char* box;  // nullptr: taken
    } faelle[] = {
        {1, 3, "„Meier, Kim“ ist ein Nachkomme von „Meier, Hans“ und kann nicht Ehepartner dieser Person sein."},
        {3, 2, "„Meier, Anna“ ist ein Vorfahr von „Meier, Kim“ und kann nicht Ehepartner dieser Person sein."},
        {1, 6, nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.kandidat);
        Datenblattschnellform* f = oeffnen(4, 1, fall.person);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->seite_aktuell(), 4);
        QLineEdit* ehe = kind<QLineEdit>(f, "Kurztext", Schnellzeile_Ehe);
        const qint64 vorher = Feld_tag(ehe);
        const QString text_vorher = ehe->text();
        const QString zeilen_vorher = gespeichert();
        // The chooser picks the candidate; the boxes after it are the program's real ones.
        std::optional<testhilfe::EchteBoxen> boxen;
        benutzer.modalarbeit = [&](const Ui::Frage& frage) {
            if (frage.text != QLatin1String("Personform"))
                return;
            personwahlauftrag().gewaehlt = true;
            personwahlauftrag().person = fall.kandidat;
            boxen.emplace(std::deque<testhilfe::EchteBoxen::Antwort>{QMessageBox::Ok});
        };
        QTest::mouseClick(kind<QToolButton>(f, "Ankerperson"), Qt::LeftButton);
        ASSERT_TRUE(boxen) << "the chooser was not opened";
        EXPECT_TRUE(f->isEnabled());
        if (fall.box) {
            EXPECT_EQ(boxen->texte, QStringList{QString::fromUtf8(fall.box)});
            EXPECT_EQ(Feld_tag(ehe), vorher);
            EXPECT_EQ(ehe->text(), text_vorher);
            EXPECT_FALSE(Speichern_Status(0, 0));
        } else {
            EXPECT_EQ(boxen->texte, QStringList());
            EXPECT_EQ(Feld_tag(ehe), fall.kandidat);
            EXPECT_TRUE(ehe->text().contains(QStringLiteral("Otto"))) << ehe->text().toStdString();
            EXPECT_TRUE(Speichern_Status(0, 0));
        }
        boxen.reset();
        benutzer.modalarbeit = {};
        if (fall.box) {
            kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
            EXPECT_EQ(gespeichert(), zeilen_vorher);
        }
        Speichern_Status(0, -1);
    }
}

// Every record window on the template and the quick data sheet's entry pages, opened through the main window on a tree imported
// from a messy file (texts with HTML, names without trailing blanks, dates without a day or a year): a loaded record is not
// changed, an edit of a field on each page makes it changed and undoing the edit makes it unchanged again, and moving on to
// another record after a load asks nothing.
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/core/satzfenster.h"
#include "main/core/verknuepfung_auswahl.h"
#include "main/letters/bilderform.h"
#include "main/records/datenblattform.h"
#include "main/records/datenblattschnellform.h"
#include "main/records/familienform.h"
#include "main/reference/ereignisseform.h"
#include "main/reference/referenzformen.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "ui/assistent.h"

#include "tests/core/umgebung.h"
#include "tests/hilfen/bearbeiten.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/kind.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

namespace {

// The tree: the shared file of real shapes and records of every kind the windows show.
QByteArray baum()
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/wirklich/notizen-daten-familien.ged"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray d = f.readAll();
    d.truncate(d.lastIndexOf("0 TRLR"));
    d += "0 @I9@ INDI\n1 NAME Ida/Ohne/\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n2 PLAC Altdorf, Bayern\n"
         "1 RESI\n2 ADDR Hauptstr. 1\n3 CITY Altdorf\n1 OBJE\n2 FILE bild.jpg\n2 TITL <b>Bild</b>\n"
         "1 EVEN\n2 TYPE Reise\n2 DATE ABT 85\n2 NOTE <p>Mit <i>HTML</i></p>\n1 FAMS @F1@\n"
         "0 TRLR\n";
    return d;
}

// A record window, its table and on each page the control a user edits (by object name; a page
// left out holds no field of the record); the page and name of a link field whose link the user
// chooses in the link chooser ("Ort" or "Notiz", nullptr for none).
struct Fenster {
    const char* name;
    const char* tabelle;
    std::vector<std::pair<int, const char*>> felder;
    std::pair<int, const char*> verweis = {0, nullptr};
};

// Answers the link chooser that the "+" beside the field opens as a user does: a click on the
// first entry other than the one chosen, or with waehlen = 0 the entry numbered zurueck, or with
// zurueck = 0 the button that removes the link; then OK. Returns the entry chosen (0 for none).
qint64 im_waehler_waehlen(QAbstractButton* anker, qint64 zurueck, bool waehlen)
{
    qint64 gewaehlt = -1;
    QTimer uhr;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != QLatin1String("Ankerform") || !d->isVisible())
            return;
        uhr.stop();
        if (!waehlen && zurueck == 0) {
            gewaehlt = 0;
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Loeschen")), Qt::LeftButton);
            return;
        }
        auto* liste = d->findChild<QListWidget*>(QStringLiteral("Datenliste"));
        for (int i = 0; i < liste->count(); ++i) {
            const qint64 n = liste->item(i)->data(Qt::UserRole).toLongLong();
            if (waehlen ? n != zurueck : n == zurueck) {
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(i)).center());
                gewaehlt = n;
                break;
            }
        }
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    uhr.start(10);
    // The real dialog, and no message box on the way.
    const testhilfe::EchteBoxen boxen({});
    QTest::mouseClick(anker, Qt::LeftButton);
    uhr.stop();
    return gewaehlt;
}

class Seitenstand : public Familie {
protected:
    std::unique_ptr<Container> c;

    void SetUp() override
    {
        Familie::SetUp();
        const QString datei = testhilfe::gedcomImportieren(baum(), ordner, QStringLiteral("import.KD"));
        ASSERT_FALSE(datei.isEmpty());
        DM::offen().schliessen();
        ASSERT_TRUE(DM::Datenbank_oeffnen_intern(ordner, QStringLiteral("import.KD")));
        // The kinds a file does not bring, in the shapes of old trees: texts with HTML or without a
        // colour table, names without trailing blanks, no date (767011), a blank memo.
        for (const char* zeile :
             {"INSERT INTO Adressen (Counter, Listenname, Adresse, Art, Land, Memo, marker) VALUES (1, 'Amt Altdorf', "
              "'<p>Hauptstr. 1<br>Altdorf</p>', 'Amt', 'DE', ' ', 0), (2, 'Pfarramt', ' ', ' ', ' ', ' ', 0)",
              "INSERT INTO Stichwort (Counter, Stichwort, Text, Oberstichwort, marker) VALUES (1, 'Auswanderung', "
              "'{\\rtf1\\ansi Nach <b>Amerika</b>\\par}', 0, 0), (2, 'Krieg', ' ', 0, 0)",
              "INSERT INTO Familie (Counter, Name, Text, Ort, Bild, Referenz, start_fam, Chronik, Tafel_eins, marker) VALUES "
              "(1, 'Gelehrt', '<p>Die <i>Familie</i></p>', 0, 0, 0, ' ', '1', 0, 0), (2, 'Lang', ' ', 0, 0, 0, ' ', '1', 0, 0)",
              "INSERT INTO Bilder (Counter, Listentext, bildtext, bildpfad, bildfile, MCIfile, MCIpfad, MCItext, Datum, "
              "datum_xx, ca, Ort, Referenz, marker) VALUES (1, 'Hof', '<b>Der Hof</b>', ' ', ' ', ' ', ' ', ' ', 767011, "
              "'XXX_______', ' ', 0, 0, 0), (2, 'Kirche', ' ', ' ', ' ', ' ', ' ', ' ', 767011, 'XXX_______', ' ', 0, 0, 0)",
              "INSERT INTO Ort (Counter, Name, Oberort, Memo, Referenz, marker) VALUES (900, 'Neustadt ', 0, "
              "'<p>Am <b>Fluss</b></p>', 0, 0)"})
            kd().execute(QString::fromLatin1(zeile));
        // Every changed record is asked about before it is left.
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        setIni(QStringLiteral("Internet"), QStringLiteral("autom_DB_Abfrage"), QStringLiteral("0"));
        Referenzsatzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Referenzfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Familienfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Bilderfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Personenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Schnellerfassung_registrieren(Programm::zustand(), Datenbankmodul::offen());
        c = testhilfe::Hauptfenster_zeigen();
    }
    void TearDown() override
    {
        testhilfe::Hauptfenster_schliessen(c);
        Familie::TearDown();
    }

    // The record's row as stored, every column joined.
    QString zeile(const char* tabelle, qint64 n)
    {
        auto ds =
            kd().openDynaset(QStringLiteral("SELECT * FROM %1 WHERE Counter = ?1").arg(QLatin1String(tabelle)), {db::Value(n)});
        QStringList t;
        if (ds->recordCount() > 0) {
            ds->moveFirst();
            for (const QString& spalte : ds->columns())
                t << ds->field(spalte).text();
        }
        return t.join(u'|');
    }
};

using testhilfe::bearbeiten;

}  // namespace

TEST_F(Seitenstand, ARecordIsChangedOnlyWhileAPageHoldsAnEdit)
{
    const Fenster fenster[] = {
        {"Orteform", "Ort", {{1, "Ortname"}, {1, "Memotext"}, {2, "Notiz"}}},
        {"Adressenform", "Adressen", {{1, "Listenname"}, {1, "Memotext(0)"}, {1, "Memotext(1)"}}},
        {"Stichwortform", "Stichwort", {{1, "stichwortname"}, {1, "Memotext"}}},
        {"Notizenform", "Referenz", {{1, "Notizname"}, {1, "Notiztext"}}},
        {"Namenform", "Namen", {{1, "Vorkommen(3)"}, {1, "Namentext(0)"}, {2, "Ort"}}},
        {"Dokumentenform", "Dokument", {{1, "Dokumentname"}, {1, "Dokumententext"}, {1, "Anmerkung"}, {2, "Notiz"}}},
        {"EreignisseForm",
         "Ereignis",
         {{1, "Kurztext"}, {1, "Ereignis_text"}, {1, "listecheck"}, {3, "Ort"}, {3, "KD_ja"}},
         {3, "Ort"}},
        {"Familienform", "Familie", {{1, "Namen"}, {2, "memotext"}, {2, "Ort"}}},
        {"Bilderform", "Bilder", {{1, "Listentextfeld"}, {1, "Text(0)"}, {1, "Text(1)"}, {2, "ca"}, {2, "Notiz"}}, {2, "Ort"}},
        {"Datenblattform",
         "Daten",
         {{1, "ca(0)"}, {1, "ca(1)"}, {3, "Ahnennummer"}, {3, "Notiz"}, {3, "memotext"}, {3, "Onlinememotext"}}},
    };
    for (const Fenster& fall : fenster) {
        SCOPED_TRACE(fall.name);
        auto ds = kd().openDynaset(QStringLiteral("SELECT Counter FROM %1 ORDER BY Counter").arg(QLatin1String(fall.tabelle)));
        std::vector<qint64> saetze;
        if (ds->recordCount() > 0)
            for (ds->moveFirst(); !ds->eof() && saetze.size() < 2; ds->moveNext())
                saetze.push_back(ds->field(QStringLiteral("Counter")).toInt());
        ASSERT_FALSE(saetze.empty()) << "no imported record";

        Fenster_aufrufen(QString::fromLatin1(fall.name), 1, saetze[0], 0);
        auto* f = qobject_cast<Satzfenster*>(c->fenster(QString::fromLatin1(fall.name)));
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->satzTag(), saetze[0]);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after the load";

        QTabWidget* tab = f->Tabulator();
        for (int s = 1; s < tab->count(); ++s) {
            tab->setCurrentIndex(s);
            QCoreApplication::processEvents();
            EXPECT_FALSE(Speichern_Status(0, 0)) << "page " << s << " shown";
        }
        // What the load stored itself (a repair, a creation date) is no edit.
        const QString geladen = zeile(fall.tabelle, saetze[0]);
        for (const auto& [s, name] : fall.felder) {
            tab->setCurrentIndex(s);
            QCoreApplication::processEvents();
            auto* feld = tab->widget(s)->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(feld, nullptr) << name;
            ASSERT_TRUE(feld->isVisible() && feld->isEnabled()) << name;
            bearbeiten(feld, false);
            EXPECT_TRUE(Speichern_Status(0, 0)) << name << " edited";
            bearbeiten(feld, true);
            EXPECT_FALSE(Speichern_Status(0, 0)) << name << " undone";
        }

        // The link chooser stores the link it is given at once: the field shows it, the stored row
        // holds it and the record holds no edit; the same for the link chosen back.
        if (fall.verweis.second) {
            const int s = fall.verweis.first;
            const char* const name = fall.verweis.second;
            tab->setCurrentIndex(s);
            QCoreApplication::processEvents();
            const bool ort = name == QLatin1String("Ort");
            const auto gespeichert = [&] {
                return kd()
                    .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1")
                                .arg(ort ? QLatin1String("Ort") : QLatin1String("Referenz"), QLatin1String(fall.tabelle)),
                            {db::Value(saetze[0])})
                    .toInt();
            };
            const auto feld = [&] { return Feld_tag(testhilfe::kind<QLineEdit>(tab->widget(s), name)); };
            auto* anker = testhilfe::kind<QAbstractButton>(tab->widget(s), ort ? "Ortanker" : "notizanker");
            const qint64 vorher = feld();
            const qint64 neu = im_waehler_waehlen(anker, vorher, true);
            ASSERT_GT(neu, 0) << "no other record to choose";
            EXPECT_EQ(feld(), neu);
            EXPECT_EQ(gespeichert(), neu);
            EXPECT_FALSE(Speichern_Status(0, 0)) << name << " chosen";
            EXPECT_EQ(im_waehler_waehlen(anker, vorher, false), vorher);
            EXPECT_EQ(feld(), vorher);
            EXPECT_EQ(gespeichert(), vorher);
            EXPECT_FALSE(Speichern_Status(0, 0)) << name << " chosen back";
        }

        // Moving on to another record after undone edits asks nothing and stores nothing.
        {
            testhilfe::EchteBoxen boxen({});
            tab->setCurrentIndex(0);
            f->Datensatz_laden(saetze.back() == saetze[0] ? 0 : saetze.back());
            QTest::qWait(30);
            EXPECT_TRUE(boxen.texte.isEmpty()) << boxen.texte.join(u'|').toStdString();
        }
        EXPECT_EQ(zeile(fall.tabelle, saetze[0]), geladen);
        Speichern_Status(0, -1);
        c->fensterEntladen(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The quick data sheet's document and person pages, opened at a document and a person of the
// tree: each is unchanged after its load, changed while one of its controls holds an edit and
// unchanged once the edit is undone, and left so it asks nothing and stores nothing. Closed with
// an edit it asks whether to save: "No" keeps the stored row, "Yes" stores the edit.
TEST_F(Seitenstand, TheQuickDataSheetsPagesAreChangedOnlyWhileTheyHoldAnEdit)
{
    const qint64 dok = kd().scalar(QStringLiteral("SELECT MIN(Counter) FROM Dokument")).toInt();
    const qint64 person = kd().scalar(QStringLiteral("SELECT MIN(Counter) FROM Daten")).toInt();
    ASSERT_GT(dok, 0);
    ASSERT_GT(person, 0);
    const struct {
        int seite;
        const char* tabelle;
        qint64 satz;
        std::vector<const char*> felder;
    } seiten[] = {
        {2, "Dokument", dok, {"Dokumentname", "Dokumententext"}},
        {4,
         "Daten",
         person,
         {"Namen(0)", "Namen(1)", "Namen(2)", "Namen(3)", "Namen(4)", "Persongeschlecht(1)", "Docdatenblattverknuepfung", "ca(0)",
          "Kurztext(0)", "Kurztext(3)", "Docverknuepfung(0)", "Docverknuepfung(5)"}},
    };
    const QString name = QStringLiteral("Datenblattschnellform");
    const auto oeffnen = [&](int seite) {
        Fenster_aufrufen(name, seite, dok, person);
        auto* f = qobject_cast<Datenblattschnellform*>(c->fenster(name));
        if (f)
            f->window()->activateWindow();
        return f;
    };
    for (const auto& fall : seiten) {
        SCOPED_TRACE(fall.seite);
        const QString geladen = zeile(fall.tabelle, fall.satz);
        Datenblattschnellform* f = oeffnen(fall.seite);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->seite_aktuell(), fall.seite);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after the load";
        for (const char* feldname : fall.felder) {
            auto* feld = f->findChild<QWidget*>(QString::fromLatin1(feldname));
            ASSERT_NE(feld, nullptr) << feldname;
            ASSERT_TRUE(feld->isVisible() && feld->isEnabled()) << feldname;
            bearbeiten(feld, false);
            EXPECT_TRUE(Speichern_Status(0, 0)) << feldname << " edited";
            bearbeiten(feld, true);
            EXPECT_FALSE(Speichern_Status(0, 0)) << feldname << " undone";
        }
        {
            testhilfe::EchteBoxen boxen({});
            testhilfe::kind<Ui::Assistent>(f, "Wizard")->klicken(Ui::Assistent::Zurueck);
            QTest::qWait(30);
            EXPECT_TRUE(boxen.texte.isEmpty()) << boxen.texte.join(u'|').toStdString();
        }
        EXPECT_EQ(zeile(fall.tabelle, fall.satz), geladen);

        // Closed with an edit of the first field: the question, answered No and then Yes.
        for (const auto antwort : {QMessageBox::No, QMessageBox::Yes}) {
            f = oeffnen(fall.seite);
            ASSERT_NE(f, nullptr);
            auto* feld = f->findChild<QWidget*>(QString::fromLatin1(fall.felder[0]));
            ASSERT_NE(feld, nullptr);
            bearbeiten(feld, false);
            ASSERT_TRUE(Speichern_Status(0, 0));
            // A save of the person may still ask about the order of the tree's dates (it goes on)
            // and whether to take the new name into the names (it does).
            testhilfe::EchteBoxen boxen({antwort, QMessageBox::Ok, QMessageBox::Yes});
            auto* rahmen = qobject_cast<QMdiSubWindow*>(f->parentWidget());
            ASSERT_NE(rahmen, nullptr);
            rahmen->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(boxen.texte.isEmpty());
            EXPECT_EQ(boxen.texte.front(), Sprachemodul::Text_holen(1006));
            if (antwort == QMessageBox::No) {
                EXPECT_EQ(boxen.texte.size(), 1);
            }
            EXPECT_FALSE(Speichern_Status(0, 0));
            const QString gespeichert = zeile(fall.tabelle, fall.satz);
            if (antwort == QMessageBox::No)
                EXPECT_EQ(gespeichert, geladen);
            else
                EXPECT_NE(gespeichert, geladen);
        }
        const char* spalte = fall.seite == 2 ? "Listentext" : "vnamen";
        EXPECT_TRUE(kd().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Counter = ?1")
                                    .arg(QLatin1String(spalte), QLatin1String(fall.tabelle)),
                                {db::Value(fall.satz)})
                        .text()
                        .trimmed()
                        .endsWith(u'x'));
    }
}

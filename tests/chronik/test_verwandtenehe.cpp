// The chronicle of a tree imported from GEDCOM: intermarried ancestors, undated events (a
// residence, an education, a death on "10 JAN" without its year). Printed through the window and
// read back from the PDF as a reader gets it.
#include "fixture.h"

#include "reports/chronik/auswahl.h"
#include "reports/chronik/chronik.h"

#include "reportframe/druckvorschau.h"

#include "base/sprachemodul.h"
#include "print/control.h"

#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/pdftext.h"
#include "base/datenbankmodul.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <memory>

using Sprachemodul::T;

namespace {

class Chronikimport : public Chronikdaten {
protected:
    void SetUp() override
    {
        Chronikdaten::SetUp();
        const QString datei = testhilfe::gedcomImportieren(
            QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"), dir.path(), QStringLiteral("v.KD"));
        ASSERT_FALSE(datei.isEmpty());
        ini(QStringLiteral("KD-Files"), QStringLiteral("0"), datei);
        ini(QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), QStringLiteral(" "));
        starten();
        elisabeth = kd().scalar(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, 'Elisabeth') = 1 AND "
                                               "trim(nnamen) = 'Gascoigne'"))
                        .toInt();
        ASSERT_GT(elisabeth, 0);
    }
    void TearDown() override
    {
        w.reset();
        Chronikdaten::TearDown();
    }
    // The window opened on the context at level 6, its chronicle printed; the PDF's text.
    QString drucken(const char* untertyp, const char* schluessel, qint64 satz, const QString& name)
    {
        ini(QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), QString::fromLatin1(untertyp));
        ini(QStringLiteral("ADD-IN"), QString::fromLatin1(schluessel), QString::number(satz));
        w = std::make_unique<Chronik::Auswahl>(pfad("listen"), Datenbankmodul::offen());
        testhilfe::kind<QComboBox>(w, "Levelaufruf")->setCurrentIndex(5);
        w->levelGewaehlt();
        w->auswahldrucken();
        if (!w->vorschau())
            return QString();
        const QString pdf = qEnvironmentVariableIsSet("KD_TEST_PDF_ORDNER")
                                ? QDir(qEnvironmentVariable("KD_TEST_PDF_ORDNER")).filePath(name + QStringLiteral(".pdf"))
                                : pfad(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(w->vorschau()->steuerung().pdfExport(pdf));
        w->vorschau()->hide();
        const std::optional<QString> t = testhilfe::pdfText(pdf);
        if (!t)
            ADD_FAILURE() << "pdftotext is missing";
        return t.value_or(QString()).simplified();
    }
    qint64 elisabeth = 0;
    std::unique_ptr<Chronik::Auswahl> w;
};

}  // namespace

// Elisabeth's own chronicle and that of a family holding her: the title is the chronicle's, the
// dated events come in the order of time and the undated ones after them, each kind is read once,
// and a marriage on two intermarried lines stands once.
TEST_F(Chronikimport, DatierteZuerstArtEinmalTitelDerChronik)
{
    kd().execute(
        QStringLiteral("INSERT INTO Familie (Counter, Name, Text, Bild, Tafel_eins) VALUES (1, 'Gascoigne', ' ', 0, ?1)"),
        {db::Value(elisabeth)});
    kd().execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (1, ?1, 'F')"), {db::Value(elisabeth)});
    struct Fall {
        const char* untertyp;
        const char* schluessel;
        qint64 satz;
        QString titel;
    };
    const Fall faelle[] = {
        {"Datenblattform", "Datenblattsatz", elisabeth, T(Chronik::Personentitel) + QStringLiteral("Elisabeth Gascoigne")},
        {"Familienform", "Familiensatz", 1, T(826) + QStringLiteral("Gascoigne")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.untertyp);
        const QString text = drucken(f.untertyp, f.schluessel, f.satz, QString::fromLatin1(f.untertyp));
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.startsWith(f.titel)) << text.left(200).toStdString();
        EXPECT_FALSE(text.contains(T(828).trimmed())) << text.toStdString();

        // The date column's years, in the order read, run forward; the undated events follow the
        // last dated one (Elisabeth's baptism). A sentence names its kind by the kind's words, so
        // no kind's name stands between the date and the sentence.
        std::vector<int> jahre;
        const QRegularExpression datum(QStringLiteral("\\b(?:\\d\\d-){0,2}(1[5-9]\\d\\d) (?:Heirat von )?[A-Z]\\S+ [A-Z]"));
        for (const char* art : {"Geburt", "Taufe", "Tod"})
            EXPECT_FALSE(text.contains(QString::fromUtf8(art))) << art << "\n" << text.toStdString();
        for (auto it = datum.globalMatch(text); it.hasNext();)
            jahre.push_back(it.next().captured(1).toInt());
        ASSERT_GT(jahre.size(), 10u) << text.toStdString();
        EXPECT_TRUE(std::is_sorted(jahre.begin(), jahre.end())) << text.toStdString();
        const qsizetype taufe = text.indexOf(QStringLiteral("23-04-1740"));
        ASSERT_GT(taufe, 0);
        for (const char* undatiert :
             {"Elisabeth Gascoigne in Gelnhausen wohnhaft", "Ausbildung von Elisabeth Gascoigne Klosterschule",
              "Elisabeth Gascoigne in Hanau gestorben"}) {
            const qsizetype bei = text.indexOf(QString::fromUtf8(undatiert));
            EXPECT_GT(bei, taufe) << undatiert << "\n" << text.toStdString();
        }

        EXPECT_FALSE(text.contains(QStringLiteral("Heirat Heirat"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Ausbildung Ausbildung"))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Heirat von Bernhard Stamm")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Heirat von Adam Stamm")), 1) << text.toStdString();
        w.reset();
    }
}

// The window's two event lists name persons without the call-name markers, as the other lists
// do, before and after an event is moved from one list to the other.
TEST_F(Chronikimport, EventListsShowNamesWithoutCallNameMarkers)
{
    kd().execute(QStringLiteral("UPDATE Ereignis SET Listentext = replace(Listentext, 'Elisabeth Gascoigne', "
                                "'°Elisabeth° Gascoigne')"));
    ASSERT_GT(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE instr(Listentext, '°Elisabeth°') > 0")).toInt(), 0);
    w = std::make_unique<Chronik::Auswahl>(pfad("listen"), Datenbankmodul::offen());
    QListWidget* listen[] = {testhilfe::kind<QListWidget>(w, "liste_0"), testhilfe::kind<QListWidget>(w, "liste_1")};
    const auto texte = [&](int i) {
        QStringList t;
        for (int k = 0; k < listen[i]->count(); ++k)
            t << listen[i]->item(k)->text();
        return t.join(u'\n');
    };
    for (int schritt = 0; schritt < 2; ++schritt) {
        SCOPED_TRACE(schritt);
        w->filtern(0);
        w->filtern(1);
        const QString alle = texte(0) + u'\n' + texte(1);
        EXPECT_FALSE(alle.contains(u'°')) << alle.toStdString();
        EXPECT_TRUE(alle.contains(QStringLiteral("Elisabeth Gascoigne"))) << alle.toStdString();
        // the other list takes an event naming her
        const int i = texte(0).contains(QStringLiteral("Elisabeth Gascoigne")) ? 0 : 1;
        for (int k = 0; k < listen[i]->count(); ++k)
            if (listen[i]->item(k)->text().contains(QStringLiteral("Elisabeth Gascoigne"))) {
                listen[i]->setCurrentRow(k);
                break;
            }
        w->verschieben(i);
        EXPECT_TRUE(texte(1 - i).contains(QStringLiteral("Elisabeth Gascoigne"))) << texte(1 - i).toStdString();
    }
}

#include "fixture.h"

#include "reports/kinlist/auswahl.h"
#include "reports/kinlist/vorlage.h"

#include "reportframe/kontext.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace Kinlist;

namespace {

class Fenster : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        QDir(dir.path()).mkpath(QStringLiteral("listen"));
        const QString ini = pfad(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), pfad(QStringLiteral("test.KD")));
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), QStringLiteral("Datenblattform"));
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QStringLiteral("1"));
        Sprachemodul::Sprachdatenbank_schliessen();
        Auswahl::frage() = [this](const QString& t, int, int) {
            fragen << t;
            return int(QMessageBox::No);
        };
        Modul::setMeldung([this](const QString& t, const QString&, int) { fragen << t; });
        Modul::Start s;
        s.anzeigen = false;
        s.hauptfenster = [this]() -> Modul::IReportHost* {
            w = new Auswahl(pfad(QStringLiteral("listen")));
            return w;
        };
        ASSERT_EQ(Modul::Main(pfad(QStringLiteral("listen")), s), 0) << fragen.join(u'\n').toStdString();
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        delete w;
        Auswahl::frage() = {};
        Modul::setMeldung({});
        Datenbankmodul::offen().schliessen();
        Familie::TearDown();
    }
    Auswahl* w = nullptr;
    QStringList fragen;
};

}  // namespace

// The window takes over the person of the main program's data sheet, marks its descendants and
// prints them into the preview.
TEST_F(Fenster, KontextMarkierenDrucken)
{
    EXPECT_EQ(w->liste[0]->count(), 11);
    ASSERT_TRUE(w->liste[0]->currentItem());
    EXPECT_EQ(w->liste[0]->currentItem()->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(w->liste[1]->count(), 6);
    EXPECT_TRUE(w->Personenselect->text().startsWith(Sprachemodul::Text_holen(886)));
    EXPECT_EQ(w->Listentitel->text(), w->Personenselect->text());
    EXPECT_EQ(w->Nummerierung->count(), 4);
    EXPECT_EQ(w->EAusgabeart->currentData().toInt(), 2);

    // Sort order 1 offers the numberings 100 and 101.
    w->Sortierfolge->setCurrentIndex(1);
    ASSERT_EQ(w->Nummerierung->count(), 2);
    EXPECT_EQ(w->Nummerierung->itemData(0).toInt(), 100);
    EXPECT_EQ(w->Nummerierung->itemData(1).toInt(), 101);
    w->Sortierfolge->setCurrentIndex(0);

    // The other list kind: a new walk, and the question about the title (No keeps it).
    const QString alt = w->Listentitel->text();
    w->Listenart[1]->setChecked(true);
    EXPECT_EQ(w->liste[1]->count(), 1);   // Adam has no parents
    EXPECT_TRUE(fragen.contains(Sprachemodul::Text_holen(889)));
    EXPECT_EQ(w->Listentitel->text(), alt);
    w->Listenart[0]->setChecked(true);
    EXPECT_EQ(w->liste[1]->count(), 6);

    w->auswahldrucken();
    print::Control* pv = Modul::PrintView();
    ASSERT_TRUE(pv);
    const auto* t = std::get_if<print::Table>(&pv->document().blocks.front());
    ASSERT_TRUE(t);
    EXPECT_GT(t->rows.size(), 20u);
    EXPECT_FALSE(w->isVisible());

    // A template saved and opened again restores the choices.
    w->Kopfzeile->setText(QStringLiteral("Kopf|Mitte|Rechts"));
    w->vorlagespeichern(pfad(QStringLiteral("listen/a.kin")));
    w->vorlageoeffnen(Sprachemodul::Text_holen(891));   // saves a.kin, then starts without a template
    EXPECT_TRUE(w->Kopfzeile->text().isEmpty());
    w->vorlageoeffnen(pfad(QStringLiteral("listen/a.kin")));
    EXPECT_EQ(w->Kopfzeile->text(), QStringLiteral("Kopf|Mitte|Rechts"));
    EXPECT_EQ(w->liste[1]->count(), 6);
    EXPECT_EQ(w->MenubarTag, pfad(QStringLiteral("listen/a.kin")));
}

TEST_F(Fenster, FilterUndVorlageOhneDatenbank)
{
    w->Presse->setText(QStringLiteral("cram"));
    w->Filtern();
    EXPECT_EQ(w->Presse->text(), QStringLiteral("*cram*"));
    EXPECT_EQ(w->liste[0]->count(), 2);
    w->Presse->clear();
    w->geschlechtfilter[0]->setChecked(true);
    w->geschlechtfilter[1]->setChecked(true);
    w->Filtern();
    EXPECT_EQ(w->liste[0]->count(), 0);

    // Date entries: unknown day and month become the first of January; an impossible date is refused.
    w->geschlechtfilter[0]->setChecked(false);
    w->geschlechtfilter[1]->setChecked(false);
    const std::pair<const char*, const char*> daten[] = {
        {"__-__-1850", "01-01-1850"}, {"12-__-1850", "01-01-1850"}, {"__-__-____", "__-__-____"}};
    for (const auto& [ein, aus] : daten) {
        w->Presse_Datum[0]->setText(QString::fromLatin1(ein));
        emit w->Presse_Datum[0]->returnPressed();
        EXPECT_EQ(w->Presse_Datum[0]->text(), QString::fromLatin1(aus));
    }
    w->Presse_Datum[0]->setText(QStringLiteral("31-02-1850"));
    emit w->Presse_Datum[0]->returnPressed();
    EXPECT_EQ(fragen.last(), Sprachemodul::Text_holen(91));
    // Born from 1860 on: the grandchildren and their son; persons without a birth date stay.
    w->Presse_Datum[0]->setText(QStringLiteral("01-01-1860"));
    w->Datumfilter[0]->setChecked(true);
    w->Filtern();
    EXPECT_EQ(w->liste[0]->count(), 3 + 5);
    w->Presse_Datum[0]->setText(QStringLiteral("__-__-____"));
    w->Presse_Datum[1]->setText(QStringLiteral("01-01-1860"));
    w->Filtern();
    EXPECT_EQ(w->liste[0]->count(), 3);   // only a to-date: unknown births drop out

    Vorlage v;
    v.datenbank = pfad(QStringLiteral("fehlt.KD"));
    v.kopfzeile = QStringLiteral("bleibt");
    ASSERT_TRUE(vorlage_schreiben(pfad(QStringLiteral("listen/b.kin")), v));
    w->vorlageoeffnen(pfad(QStringLiteral("listen/b.kin")));
    EXPECT_TRUE(fragen.contains(Sprachemodul::Text_holen(842)));
    EXPECT_TRUE(w->MenubarTag.isEmpty());
    EXPECT_TRUE(w->Kopfzeile->text().isEmpty());
}

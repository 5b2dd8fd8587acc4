#include "fixture.h"

#include "reports/altersstatistik/fenster.h"
#include "reports/altersstatistik/vorlage.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "reportframe/kontext.h"

#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/tippen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "ui/richtextbox.h"

#include <QChartView>
#include <QLegend>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

using namespace Altersstatistik;

namespace {

class Fenster : public Statistik {
protected:
    void SetUp() override
    {
        Statistik::SetUp();
        QDir(dir.path()).mkpath(QStringLiteral("statistik"));
        const QString ini = pfad(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), pfad(QStringLiteral("test.KD")));
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QStringLiteral("20"));
        Sprachemodul::Sprachdatenbank_schliessen();
        Modul::Start s;
        s.anzeigen = false;
        s.hauptfenster = [this]() -> Modul::IReportHost* {
            w = new Auswahl(pfad(QStringLiteral("statistik")));
            return w;
        };
        ASSERT_EQ(Modul::Main(pfad(QStringLiteral("statistik")), s), 0) << benutzer.texte().join(u'\n').toStdString();
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        delete w;
        Datenbankmodul::offen().schliessen();
        Statistik::TearDown();
    }
    std::set<qint64> unten() const
    {
        std::set<qint64> r;
        for (int i = 0; i < w->liste[1]->count(); ++i)
            r.insert(w->liste[1]->item(i)->data(Qt::UserRole).toLongLong());
        return r;
    }
    Auswahl* w = nullptr;
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

// Typed digits fill the date box's mask; the birth filter reads the date: from 1 January 1900 on
// keeps Emil (born that day), from the 2nd on no longer.
TEST_F(Fenster, DatumTippen)
{
    auto oben = [this] {
        std::set<qint64> r;
        for (int i = 0; i < w->liste[0]->count(); ++i)
            r.insert(w->liste[0]->item(i)->data(Qt::UserRole).toLongLong());
        return r;
    };
    ASSERT_EQ(oben().count(6), 1u);
    w->Datumfilter[0]->click();
    QLineEdit* von = w->Presse_Datum[0];
    testhilfe::datumTippen(von, QStringLiteral("01011900"));
    EXPECT_EQ(von->text(), QStringLiteral("01-01-1900"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(oben().count(6), 1u);
    EXPECT_EQ(oben().count(1), 0u);   // Adam, born 1820
    testhilfe::datumTippen(von, QStringLiteral("02011900"));
    EXPECT_EQ(von->text(), QStringLiteral("02-01-1900"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(oben().count(6), 0u);
    EXPECT_EQ(oben().count(8), 1u);   // Gerda, born 1901
}

// The context person comes with its ancestors; a filtered list is moved whole; the figures,
// the age list and the chart follow the choice.
TEST_F(Fenster, WaehlenFilternZahlen)
{
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(w->liste[0]->count(), 12);

    w->Presse->setText(QStringLiteral("Alt"));
    w->Filtern();
    EXPECT_EQ(w->Presse->text(), QStringLiteral("*Alt*"));
    EXPECT_EQ(w->liste[0]->count(), 6);
    w->alleUebertragen(0);
    EXPECT_EQ(w->liste[0]->count(), 0);
    EXPECT_EQ(w->liste[1]->count(), 14);

    // A double-click in the lower list with the ancestors box takes them back.
    for (int i = 0; i < w->liste[1]->count(); ++i)
        if (w->liste[1]->item(i)->data(Qt::UserRole).toLongLong() == 20)
            w->liste[1]->setCurrentRow(i);
    w->bewegen(1);
    EXPECT_EQ(unten(), (std::set<qint64>{1, 2, 3, 4, 6, 9}));

    w->grafikermitteln(false);
    EXPECT_EQ(w->pbrahmen[0]->text(), QStringLiteral("70.2"));
    EXPECT_EQ(w->personzahllabel[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(w->pbrahmen[1]->text(), QStringLiteral("-"));
    EXPECT_EQ(w->fehler->text(), QStringLiteral(" 3 ohne * / + Datum"));
    ASSERT_TRUE(w->Grafik->chart());
    EXPECT_FALSE(w->Grafik->chart()->series().isEmpty());
    w->alterslistenausgabe();
    ASSERT_EQ(w->Altersliste->count(), 2);
    EXPECT_TRUE(w->Altersliste->item(0)->text().startsWith(QStringLiteral(" 70.0  Alt")));

    // A wrong date is refused with text 91; a year alone becomes the first of January.
    w->Presse_Datum[0]->setText(QStringLiteral("31-02-1900"));
    w->datumEnter(0);
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::T(91));
    w->Presse_Datum[0]->setText(QStringLiteral("__-__-1900"));
    w->datumEnter(0);
    EXPECT_EQ(w->Presse_Datum[0]->text(), QStringLiteral("01-01-1900"));

    // The chart kinds without a text ("????") leave gaps in the numbers, not in the list.
    ASSERT_EQ(w->Grafiktyp->count(), 12);
    EXPECT_EQ(w->Grafiktyp->itemData(10).toInt(), 14);
    EXPECT_EQ(w->Grafiktyp->itemData(11).toInt(), 16);

    // Print: the report goes into the preview; the chart on the screen keeps its fonts.
    w->panelaufruf(QStringLiteral("Drucken"));
    EXPECT_GT(w->vorschau()->PrintView.tableCell(print::Rows).toInt(), 5);
    EXPECT_EQ(w->Grafik->chart()->legend()->font().pointSizeF(), 10);
}

// A template keeps title, introduction, options and persons; a template whose database is gone
// is reported and not made current.
TEST_F(Fenster, Vorlagen)
{
    w->Statistiktitel->setText(QStringLiteral("Kreis \"der\" Ahnen"));
    w->geschlechtalter[1]->setChecked(false);
    const QString datei = pfad(QStringLiteral("statistik/kreis.asl"));
    w->vorlagespeichern(datei);
    EXPECT_EQ(w->MenubarTag, datei);
    EXPECT_TRUE(w->loeschen->isEnabled());

    w->vorlageoeffnen(QString());   // saves the current one first, then the fallback
    EXPECT_TRUE(w->MenubarTag.isEmpty());
    EXPECT_TRUE(w->Statistiktitel->text().isEmpty());
    EXPECT_TRUE(w->geschlechtalter[1]->isChecked());
    w->alleUebertragen(1);
    EXPECT_TRUE(unten().empty());

    w->vorlageoeffnen(datei);
    EXPECT_EQ(w->Statistiktitel->text(), QStringLiteral("Kreis \"der\" Ahnen"));
    EXPECT_FALSE(w->geschlechtalter[1]->isChecked());
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));

    // The default template takes the database of programm.ini, whatever it names, and the context
    // person with its ancestors instead of its own person numbers.
    Vorlage v = *vorlage_lesen(datei);
    v.datenbank = pfad(QStringLiteral("weg.KD"));
    v.personen = {1, 3};
    const QString standard = pfad(QStringLiteral("statistik/standart.ASL"));
    ASSERT_TRUE(vorlage_schreiben(standard, v));
    w->vorlageoeffnen(standard);
    EXPECT_EQ(w->MenubarTag, standard);
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_FALSE(w->geschlechtalter[1]->isChecked());
    const int gemeldet = int(benutzer.texte().size());
    w->MenubarTag.clear();

    const QString weg = pfad(QStringLiteral("statistik/weg.asl"));
    ASSERT_TRUE(vorlage_schreiben(weg, v));
    w->vorlageoeffnen(weg);
    ASSERT_EQ(int(benutzer.texte().size()), gemeldet + 1);
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::T(1221));
    EXPECT_EQ(benutzer.gestellt.back().titel, Sprachemodul::T(1201));
    EXPECT_TRUE(w->MenubarTag.isEmpty());
}

// The dialog switches the criteria heading with the chart.
TEST_F(Fenster, DruckeinstellungenKoppeln)
{
    w->initladen();
    Modul::druckelemente().Bildprint[0] = 0;
    std::unique_ptr<Modul::initform> f(druckeinstellungen(w));
    ASSERT_TRUE(f->Checkbild[0]);
    ASSERT_TRUE(f->Check.count(2));
    EXPECT_FALSE(f->Check[2]->isChecked());
    EXPECT_EQ(Modul::druckelemente()[2].Print, 0);
    f->Checkbild[0]->click();
    EXPECT_EQ(Modul::druckelemente().Bildprint[0], 1);
    EXPECT_TRUE(f->Check[2]->isChecked());
    EXPECT_EQ(Modul::druckelemente()[2].Print, 1);
    f->Check[2]->click();
    EXPECT_EQ(Modul::druckelemente().Bildprint[0], 1);
    EXPECT_EQ(Modul::druckelemente()[2].Print, 0);
    auto* abstand = f->findChild<QComboBox*>(QStringLiteral("Groesse_Abstand"));
    ASSERT_TRUE(abstand);
    EXPECT_EQ(abstand->currentText(), QStringLiteral("50"));
}

// The plausibility check wizard, headless: pages, the check tree's ticks, a run with its results
// file, the detail text and the hide box, reopening on the same results, the jump to a record.
#include "fixture.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "main/pruefung/pruefungform.h"
#include "tests/hilfen/benutzer.h"
#include "ui/wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace Pruefung;
using ZIVIR1::Pruefungform;

namespace {

void anwendung()
{
    static int argc = 1;
    static char name[] = "test_pruefungform";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    (void)a;
}

class Pruefwizard : public Pruefdaten {
protected:
    void SetUp() override
    {
        anwendung();
        Pruefdaten::SetUp();
        auto& o = Datenbankmodul::offen();
        o.kd = db;
        o.ordner = dir.path();
        o.datei = QStringLiteral("Test.KD");
        // Findings of two checks of one group and one of another.
        person(1, QStringLiteral("Hans"), QStringLiteral("Mayer"));
        person(2, QStringLiteral("Eva"), QStringLiteral("Mayer"), QStringLiteral("W"));
        ehe(1, 2);
        namenwort(1, QString());
        person(3, QStringLiteral("Otto"), QStringLiteral("Huber"));
        Pruefungform::setSprung([this](const Sprungziel& z) { spruenge.push_back(z); });
    }
    void TearDown() override
    {
        Pruefungform::setSprung({});
        fenster.reset();
        Datenbankmodul::offen().kd.reset();
        Pruefdaten::TearDown();
    }
    Pruefungform& oeffnen()
    {
        fenster.reset();
        fenster = std::make_unique<Pruefungform>();
        fenster->show();
        QApplication::processEvents();
        return *fenster;
    }
    QTreeWidgetItem* umfangknoten(const QString& schluessel)
    {
        for (QTreeWidgetItemIterator it(fenster->Umfang); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 2).toString() == schluessel)
                return *it;
        return nullptr;
    }
    QStringList ergebnisschluessel()
    {
        QStringList v;
        for (QTreeWidgetItemIterator it(fenster->Ergebnis); *it; ++it)
            v << (*it)->data(0, Qt::UserRole + 2).toString().trimmed();
        return v;
    }
    // Ticks exactly the given checks (their groups follow) and runs them.
    void laufen_lassen(const std::vector<int>& pruefungen)
    {
        fenster->Wizard->setAktuelleSeite(2);
        for (int i = 0; i < fenster->Umfang->topLevelItemCount(); ++i) {
            fenster->Umfang->topLevelItem(i)->setCheckState(0, Qt::Checked);
            fenster->Umfang->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
        for (int n : pruefungen)
            umfangknoten(Pruefschluessel(n))->setCheckState(0, Qt::Checked);
        fenster->Wizard->klicken(Ui::Assistent::Weiter);
    }

    std::unique_ptr<Pruefungform> fenster;
    std::vector<Sprungziel> spruenge;
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

TEST_F(Pruefwizard, SeitenUndAnkreuzen)
{
    Pruefungform& f = oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Datenprüfung"));
    // Without a hidden-findings file page 1 is not offered.
    EXPECT_FALSE(f.Wizard->seiteSichtbar(1));
    EXPECT_EQ(f.Wizard->aktuelleSeite(), 2);
    EXPECT_EQ(f.Wizard->knopftext(Ui::Assistent::Weiter), QStringLiteral("&Prüfung starten"));
    EXPECT_EQ(f.Umfang->topLevelItemCount(), 6);
    EXPECT_TRUE(f.Wizard->button(QWizard::FinishButton)->isEnabled());
    // The first display of page 2 in the maximised window ticks every check.
    EXPECT_TRUE(f.isMaximized());
    for (const Pruefknoten& k : f.pruefbaum())
        EXPECT_TRUE(k.angekreuzt) << k.schluessel.toStdString();
    QTreeWidgetItem* gruppe = umfangknoten(Titelschluessel(7750));
    gruppe->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < gruppe->childCount(); ++i)
        EXPECT_EQ(gruppe->child(i)->checkState(0), Qt::Unchecked);
    umfangknoten(Pruefschluessel(7753))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(gruppe->checkState(0), Qt::Checked);
    EXPECT_EQ(umfangknoten(Pruefschluessel(7752))->checkState(0), Qt::Unchecked);

    // After a finding was hidden once, the next visit offers page 1.
    Fund_verbergen(ignorierdatei, Pruefschluessel(7702), Fundschluessel(Pruefschluessel(7702), 1, u'D'), true);
    Pruefungform& g = oeffnen();
    EXPECT_TRUE(g.Wizard->seiteSichtbar(1));
    EXPECT_EQ(g.Wizard->aktuelleSeite(), 1);
    EXPECT_EQ(g.Wizard->kopftitel(1), QStringLiteral("weitere Datenprüfung"));
}

TEST_F(Pruefwizard, LaufErgebnisUndWiederOeffnen)
{
    Pruefungform& f = oeffnen();
    laufen_lassen({7701, 7702, 7801, 7804});
    EXPECT_EQ(f.Wizard->aktuelleSeite(), 3);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Die Datenprüfung ist abgeschlossen.")), 1);
    const QString f7702 = Fundschluessel(Pruefschluessel(7702), 1, u'D').trimmed();
    const QString f7801 = Fundschluessel(Pruefschluessel(7801), 3, u'D').trimmed();
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7700Titel", "7702Pruefen", f7702, "7800Titel", "7801Pruefen", f7801}));
    EXPECT_TRUE(f.Ergebnisbaumaufklappen->isEnabled());
    EXPECT_TRUE(f.Ergebnisbaumaufklappen->isChecked());
    EXPECT_TRUE(f.ergebnisknoten(1)->isExpanded());
    EXPECT_TRUE(QFile::exists(Ergebnisdatei()));

    // Title, check and finding nodes: detail text and the hide box.
    f.Ergebnis->setCurrentItem(f.ergebnisknoten(1));
    EXPECT_FALSE(f.Ignorieren[0]->isEnabled());
    EXPECT_TRUE(f.Fehlerinfo->text().isEmpty());
    f.Ergebnis->setCurrentItem(f.ergebnisknoten(2));
    EXPECT_FALSE(f.Ignorieren[0]->isEnabled());
    f.Ergebnis->setCurrentItem(f.ergebnisknoten(6));
    EXPECT_TRUE(f.Ignorieren[0]->isEnabled());
    EXPECT_FALSE(f.Ignorieren[0]->isChecked());
    EXPECT_EQ(f.Fehlerinfo->text(), QStringLiteral("Huber, Otto hat weder Eltern noch Ehepartner noch Kinder."));
    f.Ignorieren[0]->click();
    EXPECT_EQ(INI::ini_lesen(ignorierdatei, QStringLiteral("7801Pruefen"), f7801, QStringLiteral("0")), QStringLiteral("1"));

    // Closing and opening again: the same results with the same node selected, on page 3.
    fenster.reset();
    EXPECT_EQ(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), QString()), f7801);
    Pruefungform& g = oeffnen();
    EXPECT_EQ(g.Wizard->aktuelleSeite(), 3);
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7700Titel", "7702Pruefen", f7702, "7800Titel", "7801Pruefen", f7801}));
    ASSERT_NE(g.Ergebnis->currentItem(), nullptr);
    EXPECT_EQ(g.Ergebnis->currentItem()->data(0, Qt::UserRole + 2).toString().trimmed(), f7801);
    EXPECT_EQ(g.Fehlerinfo->text(), QStringLiteral("Huber, Otto hat weder Eltern noch Ehepartner noch Kinder."));
    EXPECT_TRUE(g.Ignorieren[0]->isChecked());

    // A new run leaves the hidden finding out, unless page 1 asks for every entry.
    laufen_lassen({7801});
    EXPECT_EQ(ergebnisschluessel(), QStringList{});
    g.Ignorieren[1]->setChecked(true);
    laufen_lassen({7801});
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7800Titel", "7801Pruefen", f7801}));
}

TEST_F(Pruefwizard, LaufOhneFunde)
{
    leeren();
    Pruefungform& f = oeffnen();
    laufen_lassen({7701, 7702, 7807});
    EXPECT_EQ(f.Ergebnis->topLevelItemCount(), 0);
    EXPECT_EQ(f.Fehlerinfo->text(), QStringLiteral("Es wurden keine Fehler gefunden."));
    EXPECT_FALSE(f.Ergebnisbaumaufklappen->isEnabled());
    QFile datei(Ergebnisdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.size(), 0);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Die Datenprüfung ist abgeschlossen.")), 1);
    // The expand setting is taken at the end of a run and written back when the window closes.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"),
                       QStringLiteral("0"));
    laufen_lassen({7701});
    EXPECT_FALSE(f.Ergebnisbaumaufklappen->isChecked());
    fenster.reset();
    EXPECT_EQ(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"), QString()),
              QStringLiteral("0"));
    // Opening and closing without a run keeps the setting.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"),
                       QStringLiteral("1"));
    oeffnen();
    fenster.reset();
    EXPECT_EQ(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"), QString()),
              QStringLiteral("1"));
}

TEST_F(Pruefwizard, SprungZumDatensatz)
{
    Pruefungform& f = oeffnen();
    laufen_lassen({7702, 7804});
    // Only 7702 finds something (person 1): title, check and finding.
    ASSERT_EQ(ergebnisschluessel().size(), 3);
    for (int position : {1, 2}) {
        f.Ergebnis->setCurrentItem(f.ergebnisknoten(position));
        f.Datensatz_oeffnen();
    }
    EXPECT_TRUE(spruenge.empty());
    f.Ergebnis->setCurrentItem(f.ergebnisknoten(3));
    emit f.Ergebnis->itemDoubleClicked(f.ergebnisknoten(3), 0);
    ASSERT_EQ(spruenge.size(), 1u);
    EXPECT_EQ(spruenge[0].fenster, QStringLiteral("Datenblattform"));
    EXPECT_EQ(spruenge[0].seite, 1);
    EXPECT_EQ(spruenge[0].satz, 1);
}

// The plausibility check wizard, headless: pages, the check tree's ticks, a run with its results
// file, the detail text and the hide box, reopening on the same results, the jump to a record.
#include "fixture.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "main/pruefung/pruefungform.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/anwendung.h"
#include "ui/assistent.h"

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
    testhilfe::anwendung("test_pruefungform");
}

class Pruefwizard : public Pruefdaten {
protected:
    void SetUp() override
    {
        anwendung();
        Pruefdaten::SetUp();
        // The window checks the opening it is given; the program's own stays closed.
        zustand = Programm::zustand();
        auto& o = oeffnung;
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
        EXPECT_FALSE(Datenbankmodul::offen().offen());
        oeffnung.kd.reset();
        Pruefdaten::TearDown();
    }
    Pruefungform& oeffnen()
    {
        fenster.reset();
        fenster = std::make_unique<Pruefungform>(zustand, oeffnung);
        fenster->show();
        QApplication::processEvents();
        return *fenster;
    }
    // The window's controls, found by their names.
    Ui::Assistent* wizard() { return testhilfe::kind<Ui::Assistent>(fenster, "Wizard"); }
    QTreeWidget* umfang() { return testhilfe::kind<QTreeWidget>(fenster, "Umfang"); }
    QTreeWidget* ergebnis() { return testhilfe::kind<QTreeWidget>(fenster, "Ergebnis"); }
    QLabel* fehlerinfo() { return testhilfe::kind<QLabel>(fenster, "Fehlerinfo"); }
    QCheckBox* ignorieren(int i) { return testhilfe::kind<QCheckBox>(fenster, "Ignorieren", i); }
    QCheckBox* aufklappbox() { return testhilfe::kind<QCheckBox>(fenster, "Ergebnisbaumaufklappen"); }
    QTreeWidgetItem* umfangknoten(const QString& schluessel)
    {
        for (QTreeWidgetItemIterator it(umfang()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 2).toString() == schluessel)
                return *it;
        return nullptr;
    }
    QStringList ergebnisschluessel()
    {
        QStringList v;
        for (QTreeWidgetItemIterator it(ergebnis()); *it; ++it)
            v << (*it)->data(0, Qt::UserRole + 2).toString().trimmed();
        return v;
    }
    // Ticks exactly the given checks (their groups follow) and runs them.
    void laufen_lassen(const std::vector<int>& pruefungen)
    {
        wizard()->setAktuelleSeite(2);
        for (int i = 0; i < umfang()->topLevelItemCount(); ++i) {
            umfang()->topLevelItem(i)->setCheckState(0, Qt::Checked);
            umfang()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
        for (int n : pruefungen)
            umfangknoten(Pruefschluessel(n))->setCheckState(0, Qt::Checked);
        wizard()->klicken(Ui::Assistent::Weiter);
    }

    Programm::Zustand zustand;
    Datenbankmodul::Offen oeffnung;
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
    EXPECT_FALSE(wizard()->seiteSichtbar(1));
    EXPECT_EQ(wizard()->aktuelleSeite(), 2);
    EXPECT_EQ(wizard()->knopftext(Ui::Assistent::Weiter), QStringLiteral("&Prüfung starten"));
    EXPECT_EQ(umfang()->topLevelItemCount(), 6);
    EXPECT_TRUE(wizard()->button(QWizard::FinishButton)->isEnabled());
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
    oeffnen();
    EXPECT_TRUE(wizard()->seiteSichtbar(1));
    EXPECT_EQ(wizard()->aktuelleSeite(), 1);
    EXPECT_EQ(wizard()->kopftitel(1), QStringLiteral("weitere Datenprüfung"));
}

TEST_F(Pruefwizard, LaufErgebnisUndWiederOeffnen)
{
    Pruefungform& f = oeffnen();
    laufen_lassen({7701, 7702, 7801, 7804});
    EXPECT_EQ(wizard()->aktuelleSeite(), 3);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Die Datenprüfung ist abgeschlossen.")), 1);
    const QString f7702 = Fundschluessel(Pruefschluessel(7702), 1, u'D').trimmed();
    const QString f7801 = Fundschluessel(Pruefschluessel(7801), 3, u'D').trimmed();
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7700Titel", "7702Pruefen", f7702, "7800Titel", "7801Pruefen", f7801}));
    EXPECT_TRUE(aufklappbox()->isEnabled());
    EXPECT_TRUE(aufklappbox()->isChecked());
    EXPECT_TRUE(f.ergebnisknoten(1)->isExpanded());
    EXPECT_TRUE(QFile::exists(Ergebnisdatei()));

    // Title, check and finding nodes: detail text and the hide box.
    ergebnis()->setCurrentItem(f.ergebnisknoten(1));
    EXPECT_FALSE(ignorieren(0)->isEnabled());
    EXPECT_TRUE(fehlerinfo()->text().isEmpty());
    ergebnis()->setCurrentItem(f.ergebnisknoten(2));
    EXPECT_FALSE(ignorieren(0)->isEnabled());
    ergebnis()->setCurrentItem(f.ergebnisknoten(6));
    EXPECT_TRUE(ignorieren(0)->isEnabled());
    EXPECT_FALSE(ignorieren(0)->isChecked());
    EXPECT_EQ(fehlerinfo()->text(), QStringLiteral("Huber, Otto hat weder Eltern noch Ehepartner noch Kinder."));
    ignorieren(0)->click();
    EXPECT_EQ(INI::ini_lesen(ignorierdatei, QStringLiteral("7801Pruefen"), f7801, QStringLiteral("0")), QStringLiteral("1"));

    // Closing and opening again: the same results with the same node selected, on page 3.
    fenster.reset();
    EXPECT_EQ(INI::ini_lesen(Programm::programmIni(), QStringLiteral("Prüfung"), QStringLiteral("Eintrag"), QString()), f7801);
    oeffnen();
    EXPECT_EQ(wizard()->aktuelleSeite(), 3);
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7700Titel", "7702Pruefen", f7702, "7800Titel", "7801Pruefen", f7801}));
    ASSERT_NE(ergebnis()->currentItem(), nullptr);
    EXPECT_EQ(ergebnis()->currentItem()->data(0, Qt::UserRole + 2).toString().trimmed(), f7801);
    EXPECT_EQ(fehlerinfo()->text(), QStringLiteral("Huber, Otto hat weder Eltern noch Ehepartner noch Kinder."));
    EXPECT_TRUE(ignorieren(0)->isChecked());

    // A new run leaves the hidden finding out, unless page 1 asks for every entry.
    laufen_lassen({7801});
    EXPECT_EQ(ergebnisschluessel(), QStringList{});
    ignorieren(1)->setChecked(true);
    laufen_lassen({7801});
    EXPECT_EQ(ergebnisschluessel(), (QStringList{"7800Titel", "7801Pruefen", f7801}));
}

TEST_F(Pruefwizard, LaufOhneFunde)
{
    leeren();
    oeffnen();
    laufen_lassen({7701, 7702, 7807});
    EXPECT_EQ(ergebnis()->topLevelItemCount(), 0);
    EXPECT_EQ(fehlerinfo()->text(), QStringLiteral("Es wurden keine Fehler gefunden."));
    EXPECT_FALSE(aufklappbox()->isEnabled());
    QFile datei(Ergebnisdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.size(), 0);
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Die Datenprüfung ist abgeschlossen.")), 1);
    // The expand setting is taken at the end of a run and written back when the window closes.
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ereignisse"), QStringLiteral("Baumaufklappen"),
                       QStringLiteral("0"));
    laufen_lassen({7701});
    EXPECT_FALSE(aufklappbox()->isChecked());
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
        ergebnis()->setCurrentItem(f.ergebnisknoten(position));
        f.Datensatz_oeffnen();
    }
    EXPECT_TRUE(spruenge.empty());
    ergebnis()->setCurrentItem(f.ergebnisknoten(3));
    emit ergebnis()->itemDoubleClicked(f.ergebnisknoten(3), 0);
    ASSERT_EQ(spruenge.size(), 1u);
    EXPECT_EQ(spruenge[0].fenster, QStringLiteral("Datenblattform"));
    EXPECT_EQ(spruenge[0].seite, 1);
    EXPECT_EQ(spruenge[0].satz, 1);
}

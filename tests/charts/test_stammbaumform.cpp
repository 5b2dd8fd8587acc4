// The chart window, the chart list, the person search and the free-tree wizard driven through the
// main window's opener on Kim Meier's family.
#include "main/charts/baeumeform.h"
#include "main/charts/baumbefehle.h"
#include "main/charts/druckoptionen.h"
#include "main/charts/gruppen.h"
#include "main/charts/personlisteform.h"
#include "main/charts/stammbaum_wizard.h"
#include "main/charts/stammbaumform.h"
#include "main/core/ausnahmen.h"
#include "main/core/container.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/commands/befehlstabelle.h"
#include "main/commands/sev_menu.h"
#include "base/dateienmodul.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"

#include "tests/hilfen/hauptfenster.h"
#include "tests/core/umgebung.h"

#include "ui/steuerelemente.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <stdexcept>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace ZIVIR1;

namespace {

class Diagramm : public Familie {
protected:
    std::unique_ptr<Container> c;
    testhilfe::Benutzerattrappe benutzer;

    void SetUp() override
    {
        Programm::zustand() = Programm::Zustand{};
        benutzer.modal = 0;
        Familie::SetUp();
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0"));
        setIni(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("0"));
        Flowchart::Stammbaumfenster_registrieren();
        Flowchart::Listenfenster_registrieren();
        Flowchart::Baumassistenten_registrieren();
        Sev_Menu::Befehle_einsetzen();
        testhilfe::Kims_Familie_anlegen(kd());
        c = testhilfe::Hauptfenster_zeigen();
    }
    void TearDown() override
    {
        testhilfe::Hauptfenster_schliessen(c);
        Familie::TearDown();
    }
    void baum(qint64 n, const char* art, qint64 quelle, const QString& flowchart = QStringLiteral(" "))
    {
        kd().execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, '6DO', ' ')"),
                     {db::Value(n), db::Value(QStringLiteral("Baum %1").arg(n)), db::Value(quelle),
                      db::Value(QString::fromLatin1(art)), db::Value(flowchart)});
    }
    Flowchart::Stammbaumform* fenster()
    {
        return qobject_cast<Flowchart::Stammbaumform*>(c->fenster(QStringLiteral("Stammbaumform")));
    }
    Flowchart::Stammbaumform* oeffnen(qint64 n, int art = 1)
    {
        Fenster_aufrufen(QStringLiteral("Stammbaumform"), art, n, 3);
        QCoreApplication::processEvents();
        Flowchart::Stammbaumform* f = fenster();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // The menus built and chart 1 (Kim's descendants) open.
    Flowchart::Stammbaumform* menue_und_baum()
    {
        Sev_Menu::Menue_aufbauen();
        baum(1, "D", 3);
        return oeffnen(1);
    }
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
    QString text(const QString& sql) { return kd().scalar(sql).text(); }
};

// The zoom list reads as the user sees it after the window's translation: the fit entry, then
// the steps as percentages (none of them taken for a text number).
TEST_F(Diagramm, ZoomListShowsFitAndPercentages)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    QStringList texte;
    for (const auto& [schluessel, text] : f->Toolbar0->liste(QStringLiteral("lupe")))
        texte << text;
    EXPECT_EQ(texte, (QStringList{Sprachemodul::T(4722), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                                  QStringLiteral("80%"), QStringLiteral("60%"), QStringLiteral("40%"), QStringLiteral("20%"),
                                  QStringLiteral("10%")}));
    // A later translation (a language switch) leaves them as they are.
    Ui::Formular_uebersetzen(f);
    EXPECT_EQ(f->Toolbar0->liste(QStringLiteral("lupe"))[1].second, QStringLiteral("200%"));
}

// Looking at a stored chart changes nothing: zooming, searching and printing leave it unchanged,
// so closing it asks nothing and writes nothing.
TEST_F(Diagramm, ZoomSearchAndPrintLeaveTheChartUnchanged)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    f->Datensatz_speichern(true);
    kd().execute(QStringLiteral("UPDATE Baum SET geaendert = 5 WHERE Counter = 1"));
    ASSERT_FALSE(Speichern_Status(0, 0));
    const std::vector<std::pair<const char*, std::function<void()>>> schritte = {
        {"zoom list 150", [&] { f->Toolbar0->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht150")); }},
        {"zoom list fit", [&] { f->Toolbar0->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht0")); }},
        {"zoom plus", [&] { f->Toolbar0->klicken(QStringLiteral("lupeplus")); }},
        {"zoom minus", [&] { f->Toolbar0->klicken(QStringLiteral("lupeminus")); }},
        {"zoom button", [&] { f->Toolbar0->klicken(QStringLiteral("lupe")); }},
        {"search",
         [&] {
             f->Personsuchen->setText(QStringLiteral("Kim"));
             QTest::keyClick(f->Personsuchen, Qt::Key_Return);
         }},
        {"search again", [&] { QTest::keyClick(f->Personsuchen, Qt::Key_Return); }},
        {"search ends", [&] { QTest::qWait(3200); }},
        {"print cancelled",
         [&] {
             benutzer.modal = 0;
             f->Datensatz_drucken();
         }},
        {"print",
         [&] {
             benutzer.modal = 1;
             f->Datensatz_drucken();
         }},
    };
    for (const auto& [was, tun] : schritte) {
        tun();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Speichern_Status(0, 0)) << was;
    }
    const qint64 fragen = static_cast<qint64>(benutzer.gestellt.size());
    f->Datensatz_speichern(false);
    EXPECT_EQ(static_cast<qint64>(benutzer.gestellt.size()), fragen) << "closing asks nothing";
    EXPECT_EQ(zahl(QStringLiteral("SELECT geaendert FROM Baum WHERE Counter = 1")), 5);
}

TEST_F(Diagramm, NewTreeBuiltOnFirstOpeningAndDroppedWhenNotStored)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->proband, 3);
    EXPECT_EQ(f->neu_geladen, 0);  // reset by the activation after the load
    int personen = 0;
    for (const fc::Box* b : f->FC()->boxes())
        personen += b->userString.contains(QLatin1String("|P|"));
    EXPECT_EQ(personen, 3);  // Kim and both parents
    EXPECT_TRUE(Speichern_Status(0, 0));
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Baum 1"));
    EXPECT_TRUE(f->FC()->readOnly());

    // closing, the user declines storing: the new chart goes with its history
    benutzer.antworten = {Benutzer::ErgNein};
    f->Datensatz_speichern(false);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Stammbaumform' AND Satz = 1")), 0);
}

TEST_F(Diagramm, StoredTreeKeepsItsRowsAndAnUnchangedCloseWritesNothing)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    f->Datensatz_speichern(true);  // the main tool bar's save
    EXPECT_FALSE(Speichern_Status(0, 0));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = 1 AND Art = 'D'")), 3);
    const QString gespeichert = text(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Baum SET geaendert = 5 WHERE Counter = 1"));
    f->Datensatz_speichern(false);
    EXPECT_EQ(zahl(QStringLiteral("SELECT geaendert FROM Baum WHERE Counter = 1")), 5);
    EXPECT_EQ(text(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1")), gespeichert);

    // zoom buttons and the edit mode
    f->setZoom(55);
    f->Toolbar0->klicken(QStringLiteral("lupeplus"));
    EXPECT_EQ(f->zoom(), 60);
    f->Toolbar0->klicken(QStringLiteral("lupeminus"));
    EXPECT_EQ(f->zoom(), 50);
    f->Toolbar0->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht150"));
    EXPECT_EQ(f->zoom(), 150);
    f->Toolbar0->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    EXPECT_FALSE(f->FC()->readOnly());
    EXPECT_TRUE(f->CoolFrame(1)->isVisibleTo(f));
    f->Toolbar0->knopf(QStringLiteral("edit"))->setChecked(false);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    EXPECT_TRUE(f->FC()->readOnly());

    // the check flags a person with a child missing; flags never count as a change
    testhilfe::Person_anlegen(kd(), 7, "Lena", "Lang", "W", 5, 3);
    f->Toolbar2->knopf(QStringLiteral("Fehlercheck"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("Fehlercheck"));
    int flaggen = 0;
    for (const fc::Box* b : f->FC()->boxes())
        if (b->userString.startsWith(QLatin1String("|F|"))) {
            ++flaggen;
            EXPECT_EQ(b->tag, -1);
            EXPECT_TRUE(b->toolTipText.startsWith(QStringLiteral("Tafeln fehlen:\r\n")));
        }
    EXPECT_GE(flaggen, 1);
    EXPECT_FALSE(Speichern_Status(0, 0));
    f->Toolbar2->knopf(QStringLiteral("Fehlercheck"))->setChecked(false);
    f->Toolbar_ButtonClick(QStringLiteral("Fehlercheck"));
    for (const fc::Box* b : f->FC()->boxes())
        EXPECT_NE(b->tag, -1);
}

TEST_F(Diagramm, PersonSearchListsEveryBoxAndFindsIt)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    // a copy of Kim's box: Kim is listed twice
    fc::Box* kopie = f->FC()->createBox(500, 500, 100, 50);
    kopie->userString = QStringLiteral("3|P|V1|M2|");
    const auto alle = Flowchart::personen_im_baum(kd(), *f->FC(), QStringLiteral("*"));
    EXPECT_EQ(alle.size(), 4u);
    const auto meier = Flowchart::personen_im_baum(kd(), *f->FC(), QStringLiteral("kim"));
    ASSERT_EQ(meier.size(), 2u);
    EXPECT_EQ(meier[0].second, 3);
    EXPECT_TRUE(Flowchart::personen_im_baum(kd(), *f->FC(), QStringLiteral("Roth")).empty());

    Flowchart::Personlisteform d;
    d.Presse->setText(QStringLiteral("anna"));
    d.personenladen();
    ASSERT_EQ(d.personenliste->count(), 1);
    d.personenliste->setCurrentRow(0);
    d.ok();
    int marken = 0;
    for (const fc::Box* b : f->FC()->boxes())
        marken += b->tag == -1;
    EXPECT_EQ(marken, 1);
    EXPECT_EQ(f->zoom(), 100);
    d.Presse->setText(QStringLiteral("niemand"));
    d.personenladen();
    ASSERT_EQ(d.personenliste->count(), 1);
    EXPECT_EQ(d.personenliste->item(0)->data(Qt::UserRole).toLongLong(), 0);
}

// Edit > Search in the chart window: the person list opens modally with the text asked for.
TEST_F(Diagramm, EditSearchOpensThePersonListWithTheText)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    QStringList gezeigt;
    benutzer.modalarbeit = [&](const Benutzer::Frage& q) {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<Flowchart::Personlisteform*>(w); d && q.text == QLatin1String("Personlisteform")) {
                d->personenladen();
                gezeigt << d->Presse->text() << QString::number(d->personenliste->count()) << d->personenliste->item(0)->text();
            }
    };
    benutzer.modal = QDialog::Rejected;
    benutzer.eingaben = {QStringLiteral("anna")};
    Sev_Menu::Menue_ausfuehren(QStringLiteral("B_S"));
    ASSERT_EQ(gezeigt.size(), 3) << gezeigt.join(u'|').toStdString();
    EXPECT_EQ(gezeigt[0], QStringLiteral("anna"));
    EXPECT_EQ(gezeigt[1], QStringLiteral("1"));
    EXPECT_TRUE(gezeigt[2].contains(QStringLiteral("Anna"), Qt::CaseInsensitive)) << gezeigt[2].toStdString();
    EXPECT_TRUE(std::none_of(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                             [](const Benutzer::Frage& q) { return q.text.startsWith(QLatin1String("Fehler")); }));
}

TEST_F(Diagramm, ChartListOpensAndDeletes)
{
    baum(1, "D", 3);
    baum(2, "D", 99);
    Fenster_aufrufen(QStringLiteral("Baeumeform"));
    auto* l = qobject_cast<Flowchart::Baeumeform*>(c->fenster(QStringLiteral("Baeumeform")));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->L_View->count(), 1);
    EXPECT_EQ(l->L_View->item(0)->text(), QStringLiteral("Baum 1"));
    l->Presse()->setText(QStringLiteral("baum"));
    l->filtern();
    EXPECT_EQ(l->L_View->count(), 2);
    EXPECT_EQ(l->Presse()->text(), QStringLiteral("*baum*"));
    l->L_View->setCurrentRow(0);
    emit l->L_View->itemClicked(l->L_View->item(0));
    EXPECT_EQ(l->gewaehlt(), QStringLiteral("1D"));
    EXPECT_TRUE(l->Aufrufen->isVisibleTo(l));
    kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 1 WHERE Counter = 3"));
    benutzer.antworten = {Benutzer::ErgOK};
    l->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ahnentafel FROM Daten WHERE Counter = 3")), 0);
    EXPECT_EQ(l->L_View->count(), 0);
}

// The chart and gallery lists follow a write of the record layer made elsewhere, without a refresh
// of their own: a renamed chart keeps its place and the entry chosen, a new gallery appears and a
// deleted one goes.
TEST_F(Diagramm, ChartAndGalleryListsFollowChangesMadeElsewhere)
{
    baum(1, "D", 3);
    Fenster_aufrufen(QStringLiteral("Baeumeform"));
    auto* l = qobject_cast<Flowchart::Baeumeform*>(c->fenster(QStringLiteral("Baeumeform")));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->L_View->count(), 1);
    l->L_View->setCurrentRow(0);
    emit l->L_View->itemClicked(l->L_View->item(0));
    EXPECT_TRUE(Saetze::Diagramme::baum_umbenennen(kd(), 1, QStringLiteral("Umbenannt")));
    QCoreApplication::processEvents();
    ASSERT_EQ(l->L_View->count(), 1);
    EXPECT_EQ(l->L_View->item(0)->text(), QStringLiteral("Umbenannt"));
    EXPECT_EQ(l->gewaehlt(), QStringLiteral("1D"));
    // The chart's owner deleted: its chart is no longer listed.
    Saetze::Personen::loeschen(kd(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(l->L_View->count(), 0);
    EXPECT_EQ(l->gewaehlt(), QString());

    Fenster_aufrufen(QStringLiteral("AGalerienform"));
    auto* g = qobject_cast<Flowchart::Baeumeform*>(c->fenster(QStringLiteral("AGalerienform")));
    ASSERT_NE(g, nullptr);
    const int vorher = g->L_View->count();
    const qint64 neu =
        Saetze::Diagramme::galerie_anlegen(kd(), 1, QStringLiteral("D"), db::Value("Alben"), db::Value("Buch.gif"));
    QCoreApplication::processEvents();
    ASSERT_EQ(g->L_View->count(), vorher + 1);
    EXPECT_EQ(g->L_View->item(vorher)->text(), QStringLiteral("Alben"));
    Saetze::Diagramme::galerie_loeschen(kd(), neu);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->L_View->count(), vorher);
}

TEST_F(Diagramm, FreeTreeWizardWritesItsChoicesAndCreatesTheRow)
{
    Flowchart::Stammbaum_wizardForm w(3);
    w.setProperty("Tag", qint64(0));
    w.setProperty("FCTag", qint64(3));
    w.setProperty("Art", 1);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.vorschau_person, 3);
    EXPECT_FALSE(w.Generationen->isEnabled());  // "Nur Eltern"
    w.Kindeltern[4]->click();
    EXPECT_TRUE(w.Generationen->isEnabled());
    w.Ausrichtung[2]->click();
    w.Fixgroesse[0]->setText(QStringLiteral("50"));
    emit w.Fixgroesse[0]->editingFinished();
    EXPECT_EQ(w.Fixgroesse[0]->text(), QStringLiteral("200"));
    w.ok();
    const qint64 n = w.property("Tag").toLongLong();
    ASSERT_GT(n, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Quelle_Art FROM Baum WHERE Counter = %1").arg(n)), QStringLiteral("D"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern")), QStringLiteral("4"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("STANDART_Ankerpattern")), QStringLiteral("RightLeft"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Ausrichten")), QStringLiteral("2"));

    // Cancel leaves no row
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Baum"));
    Flowchart::Stammbaum_wizardForm abbruch(3);
    abbruch.setProperty("FCTag", qint64(3));
    abbruch.show();
    abbruch.CancelButton->click();
    EXPECT_EQ(abbruch.property("Tag").toLongLong(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum")), vorher);
}

TEST_F(Diagramm, EveryChartMenuKeyReachesItsCommandThroughTheDispatcher)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    // every entry of the chart's menus has a command, and every command an entry
    QStringList blaetter;
    std::function<void(const QString&)> gehen = [&](const QString& k) {
        for (QAction* a : c->MenuBar->kinder(k)) {
            const QString n = a->objectName();
            if (a->isSeparator() || n.isEmpty())
                continue;
            if (c->MenuBar->kinder(n).isEmpty())
                blaetter << n;
            else
                gehen(n);
        }
    };
    for (const char* m :
         {"R_Menu_Stbaum", "R_Menu_Stbaum_Edit", "R_Menu_StZivir_Edit", "R_Menu_Stbaum_Text", "R_Menu_Stbaum_Header",
          "R_Menu_Stbaum_Tafel", "R_Menu_StZivir_Tafel", "R_Menu_Stbaum_Bild", "R_Menu_Stbaum_Linie"})
        gehen(QString::fromLatin1(m));
    QStringList befehle = Flowchart::baumbefehle();
    befehle.sort();
    QStringList sortiert = blaetter;
    sortiert.sort();
    EXPECT_EQ(sortiert, befehle);

    // each runs on a selected person box in edit mode without the dispatcher's error boxes (the
    // ones that close the window or open another are run below)
    f->Toolbar0->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    const QStringList spaeter{QStringLiteral("R_Menu_Stbaum_Loeschen"), QStringLiteral("R_Menu_Stbaum_Kopieren_Familie"),
                              QStringLiteral("R_Menu_StZivir_Vorlage_Aendern")};
    for (const QString& k : blaetter) {
        if (spaeter.contains(k))
            continue;
        if (fc::Box* kim = f->FC()->FindBox(3))
            kim->masterGroup()->MainObject()->setSelected(true);
        benutzer.gestellt.clear();
        Sev_Menu::Menue_ausfuehren(k);
        for (const auto& q : benutzer.gestellt)
            EXPECT_FALSE(q.titel.startsWith(QLatin1String("--"))) << k.toStdString();
        ASSERT_EQ(fenster(), f) << k.toStdString();
    }
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Loeschen"));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 0);
}

TEST_F(Diagramm, ChartCommandsAddSpousesAndChildrenRenameAndDeleteLinesOnlyInEditMode)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    fc::Chart* ch = f->FC();
    auto waehlen = [&](qint64 p) {
        ch->clearSelection();
        ch->FindBox(p)->masterGroup()->MainObject()->setSelected(true);
    };
    // the name as typed, apostrophe included
    benutzer.eingaben = {QStringLiteral("Kim's Baum")};
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Namen_aendern"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 1")), QStringLiteral("Kim's Baum"));
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Kim's Baum"));

    // a line in view mode stays, without a question; in edit mode it goes after OK
    ASSERT_FALSE(ch->lines().empty());
    const size_t linien = ch->lines().size();
    ch->addToSelection(ch->lines().front());
    benutzer.gestellt.clear();
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Linie_Loeschen"));
    EXPECT_EQ(ch->lines().size(), linien);
    EXPECT_TRUE(benutzer.gestellt.empty());
    f->Toolbar0->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    ch->addToSelection(ch->lines().front());
    benutzer.antworten = {Benutzer::ErgOK};
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Linie_Loeschen"));
    EXPECT_EQ(ch->lines().size(), linien - 1);
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::T(24000)));

    // Kim's spouse Paul gets a box; Anna's children through the wizard: Eva is added
    waehlen(3);
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"));
    EXPECT_NE(ch->FindBox(5), nullptr);
    waehlen(2);
    benutzer.modal = QDialog::Rejected;
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder"));
    EXPECT_EQ(ch->FindBox(4), nullptr);
    benutzer.modal = QDialog::Accepted;
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder"));
    ASSERT_NE(ch->FindBox(4), nullptr);
    EXPECT_EQ(ch->FindBox(4)->masterGroup()->MainObject()->incomingLines().size(), 1u);
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern")), QStringLiteral("1"));
    EXPECT_TRUE(Speichern_Status(0, 0));
}

// A write that fails (the database has become read-only) is reported in the program's message
// box; the program goes on and the file stays as it was.
TEST_F(Diagramm, FailedWriteOfAContextCommandIsReportedAndLeavesTheFileUnchanged)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    const QString pfad = dir.filePath(QStringLiteral("Test.KD"));
    auto abbild = [&] {
        QByteArray alles;
        for (const QString& p : {pfad, pfad + QStringLiteral("-wal")}) {
            QFile d(p);
            if (d.open(QIODevice::ReadOnly))
                alles += QCryptographicHash::hash(d.readAll(), QCryptographicHash::Sha256);
        }
        return alles;
    };
    kd().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    kd().execute(QStringLiteral("PRAGMA query_only = ON"));
    const QByteArray vorher = abbild();
    struct Fall {
        const char* schluessel;
        std::deque<std::optional<QString>> eingaben;
    };
    const Fall faelle[] = {
        {"R_Menu_Stbaum_Namen_aendern", {QStringLiteral("Neuer Name")}},
        {"R_Menu_Stbaum_Loeschen", {}},
    };
    for (const Fall& fall : faelle) {
        benutzer.gestellt.clear();
        benutzer.eingaben = fall.eingaben;
        benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgOK};
        Sev_Menu::Menue_ausfuehren(QString::fromLatin1(fall.schluessel));
        const auto stopp = std::find_if(benutzer.gestellt.begin(), benutzer.gestellt.end(), [](const Benutzer::Frage& q) {
            return q.art == Benutzer::Frage::Art::Meldung && q.symbol == Benutzer::Stopp &&
                   !q.titel.startsWith(QLatin1String("--"));
        });
        ASSERT_NE(stopp, benutzer.gestellt.end()) << fall.schluessel;
        EXPECT_FALSE(stopp->text.trimmed().isEmpty()) << fall.schluessel;
        EXPECT_FALSE(kd().inTransaction()) << fall.schluessel;
        EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 1")), QStringLiteral("Baum 1")) << fall.schluessel;
    }
    EXPECT_EQ(abbild(), vorher);
    kd().execute(QStringLiteral("PRAGMA query_only = OFF"));
    // The program goes on: the same command now succeeds.
    benutzer.eingaben = {QStringLiteral("Neuer Name")};
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Namen_aendern"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 1")), QStringLiteral("Neuer Name"));
}

// What escapes a handler is reported, and a write it left open is rolled back.
TEST_F(Diagramm, AnEscapedErrorIsReportedAndItsOpenWriteRolledBack)
{
    baum(1, "D", 3);
    struct Fall {
        std::function<void()> werfen;
        QString text;
    };
    const Fall faelle[] = {
        {[] {
             throw db::Error{db::ErrReadOnly, QStringLiteral("Datei ist schreibgeschützt")};
         },
         QStringLiteral("Datei ist schreibgeschützt")},
        {[] { throw std::runtime_error("kaputt"); }, QStringLiteral("kaputt")},
    };
    for (const Fall& fall : faelle) {
        kd().begin();
        kd().execute(QStringLiteral("UPDATE Baum SET Name = 'halb' WHERE Counter = 1"));
        benutzer.gestellt.clear();
        try {
            fall.werfen();
        } catch (...) {
            ZIVIR1::Ausnahme_melden();
        }
        EXPECT_FALSE(kd().inTransaction());
        EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 1")), QStringLiteral("Baum 1"));
        ASSERT_EQ(benutzer.gestellt.size(), 1u);
        EXPECT_EQ(benutzer.gestellt[0].text, fall.text);
        EXPECT_EQ(benutzer.gestellt[0].symbol, Benutzer::Stopp);
    }
}

TEST_F(Diagramm, LeavingAnAncestorTablesEditModeFollowsTheAnswerToCloseAnyway)
{
    // Kim's ancestor table from a template of three slots
    QDir(Dateienmodul::Programmordner()).mkpath(QStringLiteral("INI"));
    const QString vorlage = Dateienmodul::Programmordner() + QStringLiteral("/INI/kim.kdv");
    {
        fc::Chart t;
        for (int k = 1; k <= 3; ++k) {
            fc::Box* m = t.createBox(k * 160, k == 1 ? 200 : 0, 140, 70);
            Flowchart::tafelgruppe_erstellen(&t, QStringLiteral("|GP|"),
                                             QStringLiteral("0|P|V%1|M%2|AT%3|").arg(2 * k).arg(2 * k + 1).arg(k), QString(), m);
        }
        ASSERT_TRUE(t.saveFile(vorlage));
    }
    baum(7, "P", 3);
    kd().execute(QStringLiteral("UPDATE Baum SET INI = 'kim.kdv' WHERE Counter = 7"));
    kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 7 WHERE Counter = 3"));
    auto lesen = [&] {
        QFile f(vorlage);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray original = lesen();
    Flowchart::Stammbaumform* f = oeffnen(7, 3);
    ASSERT_NE(f, nullptr);
    QToolButton* edit = f->Toolbar0->knopf(QStringLiteral("edit"));
    struct Fall {
        int antwort;
        bool gespeichert, bleibt_im_bearbeiten;
    };
    for (const Fall& k :
         {Fall{Benutzer::ErgAbbrechen, false, true}, Fall{Benutzer::ErgJa, false, false}, Fall{Benutzer::ErgNein, true, false}}) {
        if (!edit->isChecked()) {
            edit->setChecked(true);
            f->Toolbar_ButtonClick(QStringLiteral("edit"));
        }
        ASSERT_FALSE(f->FC()->boxes().empty());
        f->FC()->boxes().front()->MoveTo(900, 900);
        Speichern_Status(-1, 0);
        benutzer.gestellt.clear();
        benutzer.antworten = {k.antwort};
        benutzer.eingaben = {vorlage};
        edit->setChecked(false);
        f->Toolbar_ButtonClick(QStringLiteral("edit"));
        ASSERT_FALSE(benutzer.gestellt.empty()) << k.antwort;
        EXPECT_EQ(benutzer.gestellt.front().text, Sprachemodul::T(7941)) << k.antwort;
        EXPECT_EQ(benutzer.gestellt.front().knoepfe, int(Benutzer::JaNeinAbbrechen)) << k.antwort;
        const bool dateiwahl = std::any_of(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                                           [](const Benutzer::Frage& q) { return q.art == Benutzer::Frage::Art::Datei; });
        EXPECT_EQ(dateiwahl, k.gespeichert) << k.antwort;
        EXPECT_EQ(lesen() != original, k.gespeichert) << k.antwort;
        EXPECT_EQ(edit->isChecked(), k.bleibt_im_bearbeiten) << k.antwort;
        EXPECT_EQ(f->CoolFrame(1)->isVisible(), k.bleibt_im_bearbeiten) << k.antwort;
        EXPECT_EQ(Speichern_Status(0, 0), k.bleibt_im_bearbeiten) << k.antwort;
    }
}

TEST_F(Diagramm, UndoTakesBackAnAddedSpouse)
{
    Sev_Menu::Menue_aufbauen();
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    f->Toolbar0->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    fc::Chart* ch = f->FC();
    const size_t vorher = ch->boxes().size();
    ch->FindBox(3)->masterGroup()->MainObject()->setSelected(true);
    Sev_Menu::Menue_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"));
    ASSERT_NE(ch->FindBox(5), nullptr);
    f->Toolbar_ButtonClick(QStringLiteral("undo"));
    EXPECT_EQ(ch->FindBox(5), nullptr);
    EXPECT_EQ(ch->boxes().size(), vorher);
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Toolbar_ButtonClick(QStringLiteral("redo"));
    EXPECT_NE(ch->FindBox(5), nullptr);
}

}  // namespace

namespace {

TEST_F(Diagramm, OverviewShowsWhileThePointerRestsOnItsPictureAndTheWindowKeepsItsLeastSize)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    QLabel* bild = f->findChild<QLabel*>(QStringLiteral("Uebersichtshow"));
    QWidget* rahmen = f->findChild<QWidget*>(QStringLiteral("Uebersichtframe"));
    ASSERT_EQ(bild, f->Uebersichtshow);
    ASSERT_EQ(rahmen, f->Uebersichtframe);
    EXPECT_FALSE(rahmen->isVisible());

    QEvent hinein(QEvent::Enter);
    QCoreApplication::sendEvent(bild, &hinein);
    EXPECT_TRUE(rahmen->isVisible());
    EXPECT_GE(rahmen->y(), f->CoolFrame(0)->geometry().bottom());
    EXPECT_LE(rahmen->geometry().right(), f->width());
    QMouseEvent ueber_diagramm(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f->Ansicht()->viewport(), &ueber_diagramm);
    EXPECT_FALSE(rahmen->isVisible());

    QCoreApplication::sendEvent(bild, &hinein);
    QMouseEvent ueber_fenster(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f, &ueber_fenster);
    EXPECT_FALSE(rahmen->isVisible());

    // while the overview window is open the picture shows nothing
    f->Uebersicht(true);
    EXPECT_FALSE(bild->isEnabled());
    QCoreApplication::sendEvent(bild, &hinein);
    EXPECT_FALSE(rahmen->isVisible());
    f->Uebersicht(false);
    EXPECT_TRUE(bild->isEnabled());

    EXPECT_GE(f->minimumWidth(), Ui::twipsZuPixel(6000));
    EXPECT_GE(f->minimumHeight(), Ui::twipsZuPixel(5800));
}

TEST_F(Diagramm, PrintOptionsNameTheDocumentAfterTheChartsRow)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    Flowchart::Druckoptionenform d(f, false);
    EXPECT_EQ(d.Titel[0]->text(), QStringLiteral("Baum 1"));
}

}  // namespace

namespace {

// An ancestor table whose template choice is cancelled makes no chart: the user is back at the
// window he came from, not in an empty work area; for a new table (the wizard before the window)
// and for a stored one without a template (the window asks first).
TEST_F(Diagramm, CancelledTemplateLeadsBackToTheFormerWindow)
{
    baum(7, "D", 3);
    const qint64 neu = 0;
    for (qint64 tafel : {neu, qint64(7)}) {
        Fenster_aufrufen(QStringLiteral("Baeumeform"));
        QCoreApplication::processEvents();
        ASSERT_NE(c->aktivesFenster(), nullptr);
        ASSERT_EQ(c->aktivesFenster()->name(), QStringLiteral("Baeumeform"));
        benutzer.gestellt.clear();
        benutzer.modal = QDialog::Rejected;
        Fenster_aufrufen(QStringLiteral("Stammbaumform"), 3, tafel, 3);
        QTest::qWait(50);
        EXPECT_TRUE(benutzer.texte().contains(QStringLiteral("Ahnentafel_wizardForm"))) << tafel;
        ASSERT_NE(c->aktivesFenster(), nullptr) << tafel;
        EXPECT_EQ(c->aktivesFenster()->name(), QStringLiteral("Baeumeform")) << tafel;
    }
    // A step of the history whose chart is gone asks once; cancelled, it does not open itself again.
    kd().execute(QStringLiteral("INSERT INTO Navigation (Counter, Titel, Fenster, Tabulator, Satz, Untersatz) "
                                "VALUES (50, 'Stammbaum', 'Stammbaumform', 3, 99, 3)"));
    kd().execute(QStringLiteral("UPDATE Version SET Navigation = 50"));
    benutzer.gestellt.clear();
    Fenster_aufrufen(QStringLiteral("50"));
    QTest::qWait(50);
    EXPECT_EQ(benutzer.texte().count(QStringLiteral("Ahnentafel_wizardForm")), 1);
}

}  // namespace

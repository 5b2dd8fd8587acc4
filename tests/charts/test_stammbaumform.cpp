// The chart window, the chart list, the person search and the free-tree wizard driven through the
// main window's opener on Kim Meier's family.
#include "main/charts/baeumeform.h"
#include "main/charts/baumbefehle.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/druckoptionen.h"
#include "main/charts/druckoptionenform.h"
#include "main/charts/gruppen.h"
#include "main/charts/personlisteform.h"
#include "main/charts/ahnentafel_wizardform.h"
#include "main/charts/stammbaum_wizard.h"
#include "main/charts/stammbaum_wizardform.h"
#include "main/charts/stammbaumform.h"
#include "main/core/ausnahmen.h"
#include "main/core/container.h"
#include "main/core/datenbank_wechsel.h"
#include "main/core/datensatzablauf.h"
#include "main/core/fenster_aufrufen.h"
#include "main/commands/befehlstabelle.h"
#include "main/commands/sev_menu.h"
#include "base/dateienmodul.h"
#include "base/programm.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"

#include "tests/hilfen/ahnentafelvorlage.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/hauptfenster.h"
#include "tests/hilfen/sprachtexte.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/laufwerke.h"
#include "tests/hilfen/dateien.h"
#include "tests/hilfen/ziehen.h"
#include "tests/core/umgebung.h"
#include "tests/hilfen/familienfenster.h"
#include "tests/hilfen/zweite_oeffnung.h"

#include "ui/steuerelemente.h"
#include "ui/uebersetzen.h"
#include "ui/ui.h"

#include "base/benutzer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QColor>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "tests/hilfen/qstring_ausgabe.h"

using namespace ZIVIR1;

namespace {

using testhilfe::kimvorlage_schreiben;

class Diagramm : public testhilfe::Familie_im_Hauptfenster {
protected:
    void einrichten() override
    {
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Autospeicherung"), QStringLiteral("1"));
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0"));
        setIni(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("0"));
        Flowchart::Stammbaumfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Flowchart::Listenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Flowchart::Baumassistenten_registrieren(Programm::zustand(), Datenbankmodul::offen());
        Flowchart::Chartdialoge_registrieren();
        Sev_Menu::Befehle_einsetzen(Programm::zustand(), Datenbankmodul::offen());
    }
    void baum(qint64 n, const char* art, qint64 quelle, const QString& flowchart = QStringLiteral(" "))
    {
        kd().execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, '6DO', ' ')"),
                     {db::Value(n), db::Value(QStringLiteral("Baum %1").arg(n)), db::Value(quelle),
                      db::Value(QString::fromLatin1(art)), db::Value(flowchart)});
    }
    // Kim's ancestor table: chart 7 of template kim.kdv, the table of the persons given (record
    // numbers, comma-separated). Returns the template's path, empty when it was not written.
    QString kimtafel_anlegen(const char* personen)
    {
        const QString vorlage = kimvorlage_schreiben();
        if (vorlage.isEmpty())
            return vorlage;
        baum(7, "P", 3);
        kd().execute(QStringLiteral("UPDATE Baum SET INI = 'kim.kdv' WHERE Counter = 7"));
        kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 7 WHERE Counter IN (%1)").arg(QLatin1String(personen)));
        return vorlage;
    }
    // The chart list opened through the opener, and its list of charts (null when either is missing).
    std::pair<Flowchart::Baeumeform*, QListWidget*> baumliste()
    {
        Fenster_aufrufen(QStringLiteral("Baeumeform"));
        auto* l = qobject_cast<Flowchart::Baeumeform*>(c->fenster(QStringLiteral("Baeumeform")));
        return {l, l ? l->findChild<QListWidget*>(QStringLiteral("L_View")) : nullptr};
    }
    static QStringList eintraege(const QListWidget& liste)
    {
        QStringList namen;
        for (int i = 0; i < liste.count(); ++i)
            namen << liste.item(i)->text();
        return namen;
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
        ZIVIR1::Menue_aufbauen();
        baum(1, "D", 3);
        return oeffnen(1);
    }
    qint64 zahl(const QString& sql) { return kd().scalar(sql).toInt(); }
    QString text(const QString& sql) { return kd().scalar(sql).text(); }
    // A real change as the user makes it: the box's group gets a fill colour through the box style
    // dialog that the key opens (its colour button, then OK).
    void farbe_setzen(Flowchart::Stammbaumform* f, fc::Box* b, const char* farbe,
                      const char* schluessel = "R_Menu_Stbaum_Tafel_Layout_Aendern")
    {
        f->FC()->clearSelection();
        fc::Box* master = b->masterGroup() ? b->masterGroup()->MainObject() : b;
        master->setSelected(true);
        bool gezeigt = false;
        benutzer.eingaben = {QString::fromLatin1(farbe)};
        benutzer.modal = QDialog::Accepted;
        benutzer.modalarbeit = [&](const Benutzer::Frage& q) {
            QWidget* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == q.text && q.text == u"FC_Tafelform")
                    d = w;
            if (!d)
                return;
            gezeigt = true;
            d->show();
            testhilfe::kind<QToolButton>(d, "Farbe0", 0)->click();
            testhilfe::kind<QPushButton>(d, "cmdOK")->click();
        };
        ZIVIR1::Befehl_ausfuehren(QString::fromLatin1(schluessel));
        benutzer.modalarbeit = nullptr;
        benutzer.modal = 0;
        EXPECT_TRUE(gezeigt) << "the box style dialog";
        EXPECT_EQ(master->fillColor, QColor(QString::fromLatin1(farbe)));
        f->FC()->clearSelection();
    }
};

// The zoom list reads as the user sees it after the window's translation: the fit entry, then
// the steps as percentages (none of them taken for a text number).
// An older chart whose picture file is found nowhere, not even on the drives: its record forgets
// the file when the user says Yes to the question, and keeps it on No.
TEST_F(Diagramm, AnOlderChartsPictureFoundNowhereAsksWhetherItsRecordForgetsIt)
{
    Ui::einrichten();
    testhilfe::LeereLaufwerke laufwerke;  // the file is on no drive either
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("1"));
    const QString bilder = ordner + QStringLiteral("/Bilder/");
    // the placeholder a picture found nowhere shows
    ASSERT_TRUE(QDir(ordner).mkpath(QStringLiteral("bmp/prog")));
    QImage platzhalter(16, 16, QImage::Format_RGB32);
    platzhalter.fill(Qt::gray);
    ASSERT_TRUE(platzhalter.save(ordner + QStringLiteral("/bmp/prog/bildfehlt.gif"), "PNG"));
    struct Fall {
        qint64 baum;
        QMessageBox::StandardButton antwort;
        QStringList danach;  // bildpfad, bildfile
    } const faelle[] = {
        {4, QMessageBox::No, {bilder, QStringLiteral("verloren.png")}},
        {5, QMessageBox::Yes, {QStringLiteral(" "), QStringLiteral(" ")}},
    };
    for (const Fall& x : faelle) {
        SCOPED_TRACE(x.antwort == QMessageBox::Yes ? "Yes" : "No");
        const qint64 bild = 10 + x.baum;
        kd().execute(QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile) VALUES (?1, 'Weg', ?2, "
                                    "'verloren.png')"),
                     {db::Value(bild), db::Value(bilder)});
        baum(x.baum, "D", 3, QStringLiteral("IMPORT_FEHLT"));
        kd().execute(QStringLiteral("INSERT INTO Baum_DS (Baum, Quelle, Art, X, Y, Breite, Hoehe) VALUES (?1, 3, 'D', 1500, "
                                    "1500, 1500, 900), (?1, ?2, 'B', 3000, 3000, 100, 100)"),
                     {db::Value(x.baum), db::Value(bild)});
        QStringList texte;
        {
            testhilfe::EchteBoxen boxen({QMessageBox::Ok, x.antwort});
            ASSERT_NE(oeffnen(x.baum), nullptr);
            EXPECT_EQ(boxen.offen(), 0u);
            texte = boxen.texte;
            if (boxen.vorgaben.size() == 2) {
                EXPECT_EQ(boxen.vorgaben[1], QMessageBox::No);
            }
        }
        ASSERT_EQ(texte.size(), 2) << texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(texte[0].startsWith(testhilfe::T(1700))) << texte[0].toStdString();
        EXPECT_EQ(texte[1], testhilfe::T(1701));
        db::Statement s(kd(), QStringLiteral("SELECT bildpfad, bildfile FROM Bilder WHERE Counter = ?1"));
        s.bind(1, bild);
        ASSERT_TRUE(s.step());
        EXPECT_EQ((QStringList{s.text(0), s.text(1)}), x.danach);
    }
}

TEST_F(Diagramm, ZoomListShowsFitAndPercentages)
{
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    QStringList texte;
    for (const auto& [schluessel, text] : f->werkzeugleiste(0)->liste(QStringLiteral("lupe")))
        texte << text;
    EXPECT_EQ(texte, (QStringList{Sprachemodul::T(4722), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                                  QStringLiteral("80%"), QStringLiteral("60%"), QStringLiteral("40%"), QStringLiteral("20%"),
                                  QStringLiteral("10%")}));
    // A later translation (a language switch) leaves them as they are.
    Ui::Formular_uebersetzen(f);
    EXPECT_EQ(f->werkzeugleiste(0)->liste(QStringLiteral("lupe"))[1].second, QStringLiteral("200%"));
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
        {"zoom list 150", [&] { f->werkzeugleiste(0)->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht150")); }},
        {"zoom list fit", [&] { f->werkzeugleiste(0)->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht0")); }},
        {"zoom plus", [&] { f->werkzeugleiste(0)->klicken(QStringLiteral("lupeplus")); }},
        {"zoom minus", [&] { f->werkzeugleiste(0)->klicken(QStringLiteral("lupeminus")); }},
        {"zoom button", [&] { f->werkzeugleiste(0)->klicken(QStringLiteral("lupe")); }},
        {"search",
         [&] {
             f->findChild<QLineEdit*>(QStringLiteral("Personsuchen"))->setText(QStringLiteral("Kim"));
             QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("Personsuchen")), Qt::Key_Return);
         }},
        {"search again", [&] { QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("Personsuchen")), Qt::Key_Return); }},
        {"search ends",
         [&] {
             // The search's marks end by the form's timer: it runs out now instead of in 3 seconds.
             QTimer* uhr = nullptr;
             for (QTimer* t : f->findChildren<QTimer*>())
                 if (t->isActive() && t->interval() == 3000)
                     uhr = t;
             ASSERT_NE(uhr, nullptr) << "the search started no timer for its end";
             QSignalSpy ende(uhr, &QTimer::timeout);
             uhr->setInterval(0);
             EXPECT_TRUE(ende.wait(5000));
             uhr->setInterval(3000);
         }},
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

// A chart row without a drawing is built from the database when it opens; the build is only a
// view of the stored chart (a tree the wizard has just made is the one built as a change, below).
TEST_F(Diagramm, BlankTreeBuiltOnOpeningIsShownUnchanged)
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
    EXPECT_FALSE(Speichern_Status(0, 0));
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Baum 1"));
    EXPECT_TRUE(f->FC()->readOnly());

    // closing asks nothing; the row stays as stored, with its history step
    benutzer.gestellt.clear();
    f->Datensatz_speichern(false);
    EXPECT_TRUE(benutzer.gestellt.empty());
    EXPECT_EQ(text(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1")), QStringLiteral(" "));
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Stammbaumform' AND Satz = 1")), 1);
}

TEST_F(Diagramm, StoredTreeKeepsItsRowsAndAnUnchangedCloseWritesNothing)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    farbe_setzen(f, f->FC()->FindBox(3), "#336699");  // a change
    EXPECT_TRUE(Speichern_Status(0, 0));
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
    f->werkzeugleiste(0)->klicken(QStringLiteral("lupeplus"));
    EXPECT_EQ(f->zoom(), 60);
    f->werkzeugleiste(0)->klicken(QStringLiteral("lupeminus"));
    EXPECT_EQ(f->zoom(), 50);
    f->werkzeugleiste(0)->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht150"));
    EXPECT_EQ(f->zoom(), 150);
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    EXPECT_FALSE(f->FC()->readOnly());
    EXPECT_TRUE(f->CoolFrame(1)->isVisibleTo(f));
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(false);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    EXPECT_TRUE(f->FC()->readOnly());

    // the check flags a person with a child missing; flags never count as a change
    testhilfe::Person_anlegen(kd(), 7, "Lena", "Lang", "W", 5, 3);
    f->werkzeugleiste(2)->knopf(QStringLiteral("Fehlercheck"))->setChecked(true);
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
    f->werkzeugleiste(2)->knopf(QStringLiteral("Fehlercheck"))->setChecked(false);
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
    QLineEdit* suche = testhilfe::kind<QLineEdit>(&d, "Presse");
    QListWidget* liste = testhilfe::kind<QListWidget>(&d, "personenliste");
    suche->setText(QStringLiteral("anna"));
    d.personenladen();
    ASSERT_EQ(liste->count(), 1);
    liste->setCurrentRow(0);
    testhilfe::kind<QPushButton>(&d, "OK")->click();
    int marken = 0;
    for (const fc::Box* b : f->FC()->boxes())
        marken += b->tag == -1;
    EXPECT_EQ(marken, 1);
    EXPECT_EQ(f->zoom(), 100);
    suche->setText(QStringLiteral("niemand"));
    d.personenladen();
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->data(Qt::UserRole).toLongLong(), 0);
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
                QListWidget* liste = testhilfe::kind<QListWidget>(d, "personenliste");
                gezeigt << testhilfe::kind<QLineEdit>(d, "Presse")->text() << QString::number(liste->count())
                        << liste->item(0)->text();
            }
    };
    benutzer.modal = QDialog::Rejected;
    benutzer.eingaben = {QStringLiteral("anna")};
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("B_S"));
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
    auto [l, liste] = baumliste();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Baum 1"));
    l->Presse()->setText(QStringLiteral("baum"));
    l->filtern();
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(l->Presse()->text(), QStringLiteral("*baum*"));
    liste->setCurrentRow(0);
    emit liste->itemClicked(liste->item(0));
    EXPECT_EQ(l->gewaehlt(), QStringLiteral("1D"));
    EXPECT_TRUE(l->findChild<QPushButton*>(QStringLiteral("Aufrufen"))->isVisibleTo(l));
    kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 1 WHERE Counter = 3"));
    benutzer.antworten = {Benutzer::ErgOK};
    l->datensatz_loeschen();
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT Ahnentafel FROM Daten WHERE Counter = 3")), 0);
    EXPECT_EQ(liste->count(), 0);
}

// The chart window and the chart list registered with a second opening and program state show,
// store and delete the charts of that opening's file and ask under that state's title; the
// program's own opening keeps its charts and gets no history step.
TEST_F(Diagramm, ChartWindowAndChartListWorkOnTheGivenOpening)
{
    baum(1, "D", 3);
    testhilfe::Zweite_oeffnung zweit(dir.filePath(QStringLiteral("Zweite.KD")));
    Datenbankmodul::Offen& zweite = zweit.offen;
    db::Database& z = zweit.kd();
    testhilfe::Kims_Familie_anlegen(z);
    for (const auto& [n, name] : {std::pair{1, "Zweiter Baum"}, std::pair{2, "Noch ein Baum"}})
        z.execute(QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Textumfang, INI) "
                                 "VALUES (?1, ?2, 3, 'D', ' ', '6DO', ' ')"),
                  {db::Value(n), db::Value(QString::fromLatin1(name))});
    Programm::Zustand zustand = Programm::zustand();
    zustand.titel = QStringLiteral("Zweites Programm");
    Flowchart::Stammbaumfenster_registrieren(zustand, zweite);
    Flowchart::Listenfenster_registrieren(zustand, zweite);
    const auto zaehlen = [](db::Database& d, const QString& sql) { return d.scalar(sql).toInt(); };
    const QString schritte = QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Stammbaumform'");

    ZIVIR1::Menue_aufbauen();
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Zweiter Baum"));
    ASSERT_NE(f->FC()->FindBox(3), nullptr);
    EXPECT_EQ(zaehlen(z, schritte), 1);
    EXPECT_EQ(zahl(schritte), 0);
    farbe_setzen(f, f->FC()->FindBox(3), "#336699");
    f->Datensatz_speichern(true);
    EXPECT_TRUE(z.scalar(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1")).text().contains(u"#ff336699"));
    EXPECT_EQ(text(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = 1")), QStringLiteral(" "));
    Fenster_entladen(QStringLiteral("Stammbaumform"));

    auto [l, liste] = baumliste();
    ASSERT_NE(liste, nullptr);
    QStringList namen = eintraege(*liste);
    namen.sort();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Noch ein Baum"), QStringLiteral("Zweiter Baum")}));
    const QList<QListWidgetItem*> zweiter = liste->findItems(QStringLiteral("Noch ein Baum"), Qt::MatchExactly);
    ASSERT_EQ(zweiter.size(), 1);
    liste->setCurrentItem(zweiter[0]);
    emit liste->itemClicked(zweiter[0]);
    benutzer.gestellt.clear();
    benutzer.antworten = {Benutzer::ErgOK};
    l->datensatz_loeschen();
    ASSERT_FALSE(benutzer.gestellt.empty());
    EXPECT_EQ(benutzer.gestellt[0].titel, QStringLiteral("Zweites Programm"));
    EXPECT_EQ(zaehlen(z, QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 2")), 0);
    EXPECT_EQ(zaehlen(z, QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 1);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = 1")), 1);
    EXPECT_EQ(liste->count(), 1);

    Fenster_entladen(QStringLiteral("Baeumeform"));
    Flowchart::Stammbaumfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
    Flowchart::Listenfenster_registrieren(Programm::zustand(), Datenbankmodul::offen());
}

// The chart and gallery lists follow a write of the record layer made elsewhere, without a refresh
// of their own: a renamed chart keeps its place and the entry chosen, a new gallery appears and a
// deleted one goes.
TEST_F(Diagramm, ChartAndGalleryListsFollowChangesMadeElsewhere)
{
    baum(1, "D", 3);
    auto [l, liste] = baumliste();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 1);
    liste->setCurrentRow(0);
    emit liste->itemClicked(liste->item(0));
    EXPECT_TRUE(Saetze::Diagramme::baum_umbenennen(kd(), 1, QStringLiteral("Umbenannt")));
    QCoreApplication::processEvents();
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Umbenannt"));
    EXPECT_EQ(l->gewaehlt(), QStringLiteral("1D"));
    // The chart's owner deleted: its chart is no longer listed.
    Saetze::Personen::loeschen(kd(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->count(), 0);
    EXPECT_EQ(l->gewaehlt(), QString());

    Fenster_aufrufen(QStringLiteral("AGalerienform"));
    auto* g = qobject_cast<Flowchart::Baeumeform*>(c->fenster(QStringLiteral("AGalerienform")));
    ASSERT_NE(g, nullptr);
    auto* galerien = g->findChild<QListWidget*>(QStringLiteral("L_View"));
    ASSERT_NE(galerien, nullptr);
    const int vorher = galerien->count();
    const qint64 neu =
        Saetze::Diagramme::galerie_anlegen(kd(), 1, QStringLiteral("D"), db::Value("Alben"), db::Value("Buch.gif"));
    QCoreApplication::processEvents();
    ASSERT_EQ(galerien->count(), vorher + 1);
    EXPECT_EQ(galerien->item(vorher)->text(), QStringLiteral("Alben"));
    Saetze::Diagramme::galerie_loeschen(kd(), neu);
    QCoreApplication::processEvents();
    EXPECT_EQ(galerien->count(), vorher);
}

TEST_F(Diagramm, FreeTreeWizardWritesItsChoicesAndCreatesTheRow)
{
    Flowchart::Stammbaum_wizardForm w(Programm::zustand(), Datenbankmodul::offen(), 3);
    w.setProperty("Tag", qint64(0));
    w.setProperty("FCTag", qint64(3));
    w.setProperty("Art", 1);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.vorschauperson(), 3);
    QSlider* generationen = testhilfe::kind<QSlider>(&w, "Generationen");
    EXPECT_FALSE(generationen->isEnabled());  // "Nur Eltern"
    testhilfe::kind<QRadioButton>(&w, "Kindeltern", 4)->click();
    EXPECT_TRUE(generationen->isEnabled());
    testhilfe::kind<QToolButton>(&w, "Ausrichtung", 2)->click();
    QLineEdit* breite = testhilfe::kind<QLineEdit>(&w, "Fixgroesse", 0);
    breite->setText(QStringLiteral("50"));
    emit breite->editingFinished();
    EXPECT_EQ(breite->text(), QStringLiteral("200"));
    testhilfe::kind<QPushButton>(&w, "OKButton")->click();
    const qint64 n = w.property("Tag").toLongLong();
    ASSERT_GT(n, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Quelle_Art FROM Baum WHERE Counter = %1").arg(n)), QStringLiteral("D"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern")), QStringLiteral("4"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("STANDART_Ankerpattern")), QStringLiteral("RightLeft"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Ausrichten")), QStringLiteral("2"));

    // Cancel leaves no row
    const qint64 vorher = zahl(QStringLiteral("SELECT COUNT(*) FROM Baum"));
    Flowchart::Stammbaum_wizardForm abbruch(Programm::zustand(), Datenbankmodul::offen(), 3);
    abbruch.setProperty("FCTag", qint64(3));
    abbruch.show();
    testhilfe::kind<QPushButton>(&abbruch, "CancelButton")->click();
    EXPECT_EQ(abbruch.property("Tag").toLongLong(), 0);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum")), vorher);
}

// On a tree imported with call-name markers, the free-tree wizard names a new chart after the
// person as the lists show it, and the chart window's title and the chart list show a chart named
// earlier with the markers without them.
TEST_F(Diagramm, ChartsAreNamedAndShownWithoutCallNameMarkers)
{
    const QString datei = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME \xC2\xB0Hans\xC2\xB0 Peter /Vetter/\n1 SEX M\n1 BIRT\n2 DATE 1637/38\n1 FAMC @F1@\n"
                   "0 @I2@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n1 FAMS @F1@\n"
                   "0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I1@\n0 TRLR\n"),
        dir.path(), QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    ASSERT_TRUE(Datenbankmodul::Datenbank_oeffnen_intern(dir.path(), QStringLiteral("import.KD")));
    ZIVIR1::Menue_aufbauen();
    const qint64 hans = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, 'Hans') > 0"));
    ASSERT_GT(hans, 0);
    ASSERT_TRUE(text(QStringLiteral("SELECT listname FROM Daten WHERE Counter = %1").arg(hans)).contains(u'\u00b0'));

    Flowchart::Stammbaum_wizardForm w(Programm::zustand(), Datenbankmodul::offen(), hans);
    w.setProperty("Tag", qint64(0));
    w.setProperty("FCTag", hans);
    w.setProperty("Art", 1);
    w.show();
    QCoreApplication::processEvents();
    testhilfe::kind<QPushButton>(&w, "OKButton")->click();
    const qint64 neu = w.property("Tag").toLongLong();
    ASSERT_GT(neu, 0);
    const QString name = text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = %1").arg(neu));
    EXPECT_FALSE(name.contains(u'\u00b0')) << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("Hans Peter"))) << name.toStdString();

    baum(50, "D", hans);
    kd().execute(QStringLiteral("UPDATE Baum SET Name = 'Vetter \u00b0Hans\u00b0 Peter' WHERE Counter = 50"));
    Flowchart::Stammbaumform* f = oeffnen(50);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(testhilfe::kind<QLabel>(f, "Satzpanel")->text(), QStringLiteral("Vetter Hans Peter"));
    // the chart list shows it the same way
    auto [l, liste] = baumliste();
    ASSERT_NE(liste, nullptr);
    QStringList namen = eintraege(*liste);
    EXPECT_TRUE(namen.contains(QStringLiteral("Vetter Hans Peter"))) << namen.join(u'|').toStdString();
    EXPECT_FALSE(namen.join(u'|').contains(u'\u00b0')) << namen.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 50")), QStringLiteral("Vetter \u00b0Hans\u00b0 Peter"));
}

TEST_F(Diagramm, EveryChartMenuKeyReachesItsCommandThroughTheDispatcher)
{
    Flowchart::Stammbaumform* f = menue_und_baum();
    ASSERT_NE(f, nullptr);
    // every entry of the chart's menus has a command, and every command an entry
    QStringList blaetter;
    std::function<void(const QString&)> gehen = [&](const QString& k) {
        for (QAction* a : c->menueleiste()->kinder(k)) {
            const QString n = a->objectName();
            if (a->isSeparator() || n.isEmpty())
                continue;
            if (c->menueleiste()->kinder(n).isEmpty())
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
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    const QStringList spaeter{QStringLiteral("R_Menu_Stbaum_Loeschen"), QStringLiteral("R_Menu_Stbaum_Kopieren_Familie"),
                              QStringLiteral("R_Menu_StZivir_Vorlage_Aendern")};
    for (const QString& k : blaetter) {
        if (spaeter.contains(k))
            continue;
        if (fc::Box* kim = f->FC()->FindBox(3))
            kim->masterGroup()->MainObject()->setSelected(true);
        benutzer.gestellt.clear();
        ZIVIR1::Befehl_ausfuehren(k);
        for (const auto& q : benutzer.gestellt)
            EXPECT_FALSE(q.titel.startsWith(QLatin1String("--"))) << k.toStdString();
        ASSERT_EQ(fenster(), f) << k.toStdString();
    }
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Loeschen"));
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
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Namen_aendern"));
    EXPECT_EQ(text(QStringLiteral("SELECT Name FROM Baum WHERE Counter = 1")), QStringLiteral("Kim's Baum"));
    EXPECT_EQ(f->Satzpanel()->text(), QStringLiteral("Kim's Baum"));

    // a line in view mode stays, without a question; in edit mode it goes after OK
    ASSERT_FALSE(ch->lines().empty());
    const size_t linien = ch->lines().size();
    ch->addToSelection(ch->lines().front());
    benutzer.gestellt.clear();
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Linie_Loeschen"));
    EXPECT_EQ(ch->lines().size(), linien);
    EXPECT_TRUE(benutzer.gestellt.empty());
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    ch->addToSelection(ch->lines().front());
    benutzer.antworten = {Benutzer::ErgOK};
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Linie_Loeschen"));
    EXPECT_EQ(ch->lines().size(), linien - 1);
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::T(24000)));

    // Kim's spouse Paul gets a box; Anna's children through the wizard: Eva is added
    waehlen(3);
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"));
    EXPECT_NE(ch->FindBox(5), nullptr);
    waehlen(2);
    benutzer.modal = QDialog::Rejected;
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder"));
    EXPECT_EQ(ch->FindBox(4), nullptr);
    benutzer.modal = QDialog::Accepted;
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Kinder"));
    ASSERT_NE(ch->FindBox(4), nullptr);
    EXPECT_EQ(ch->FindBox(4)->masterGroup()->MainObject()->incomingLines().size(), 1u);
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern")), QStringLiteral("1"));
    EXPECT_TRUE(Speichern_Status(0, 0));
}

// A write that fails (the database has become read-only) is reported in the program's message
// box; the program goes on and the file stays as it was.
// A box's context menu acts on the box it was opened on, not on another box still selected: the
// tree wizard of "parents" shows the right-clicked person in its preview.
TEST_F(Diagramm, ParentsFromABoxsMenuShowThatBoxsPersonInTheWizard)
{
    ZIVIR1::Menue_aufbauen();
    baum(1, "V", 3);  // Kim with Hans and Anna
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    fc::Chart* ch = f->FC();
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    for (const qint64 angeklickt : {qint64(2), qint64(1)}) {
        SCOPED_TRACE(angeklickt);
        ASSERT_NE(ch->FindBox(angeklickt), nullptr);
        ch->clearSelection();
        ch->FindBox(3)->masterGroup()->MainObject()->setSelected(true);  // Kim stays selected
        emit ch->boxClickedButton(ch->FindBox(angeklickt), 1);
        QString vorschau;
        benutzer.modal = QDialog::Rejected;
        benutzer.modalarbeit = [&](const Benutzer::Frage&) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* assistent = qobject_cast<Flowchart::Stammbaum_wizardForm*>(w)) {
                    assistent->show();
                    for (const fc::Box* b : assistent->findChild<fc::Chart*>()->boxes())
                        if (b->userString.contains(QLatin1String("|P|")))
                            vorschau = b->text;
                }
        };
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Eltern"));
        benutzer.modalarbeit = nullptr;
        EXPECT_TRUE(vorschau.contains(angeklickt == 2 ? QStringLiteral("Anna") : QStringLiteral("Hans")))
            << vorschau.toStdString();
        EXPECT_FALSE(vorschau.contains(QStringLiteral("Kim"))) << vorschau.toStdString();
    }
}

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
        ZIVIR1::Befehl_ausfuehren(QString::fromLatin1(fall.schluessel));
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
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Namen_aendern"));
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

// The chart windows' questions carry the program's own title ([Programm] Name), as every other box.
TEST_F(Diagramm, ChartQuestionsCarryTheProgramsTitle)
{
    Programm::zustand().titel = QStringLiteral("Ahnenforschung ");
    ZIVIR1::Menue_aufbauen();
    baum(1, "D", 3);
    const QString vorlage = kimtafel_anlegen("3");
    ASSERT_FALSE(vorlage.isEmpty());
    kd().execute(QStringLiteral("INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art) VALUES (4, 'Kim', 3, 'D')"));
    struct Fall {
        const char* was;
        QString text;
        std::function<void()> tun;
    };
    const std::vector<Fall> faelle = {
        {"chart renamed", Sprachemodul::T(4734),
         [&] {
             oeffnen(1);
             benutzer.eingaben = {std::nullopt};
             Sev_Menu::Menue_ausfuehren({ZIVIR1::Container::instanz(), Programm::zustand(), Datenbankmodul::offen()},
                                        QStringLiteral("R_Menu_Stbaum_Namen_aendern"));
         }},
        {"boxes refreshed", QStringLiteral("Alle Tafeln?"),
         [] { Flowchart::Stammbaum_Layout_Msgbox(QStringLiteral("Alle Tafeln?")); }},
        {"ancestor table template changed", Sprachemodul::T(7941),
         [&] {
             Flowchart::Stammbaumform* f = oeffnen(7, 3);
             ASSERT_NE(f, nullptr);
             QToolButton* edit = f->werkzeugleiste(0)->knopf(QStringLiteral("edit"));
             edit->setChecked(true);
             f->Toolbar_ButtonClick(QStringLiteral("edit"));
             farbe_setzen(f, f->FC()->boxes().front(), "#aa0000", "R_Menu_StZivir_Tafel_Layout_Aendern");
             benutzer.gestellt.clear();
             benutzer.antworten = {Benutzer::ErgJa};
             edit->setChecked(false);
             f->Toolbar_ButtonClick(QStringLiteral("edit"));
         }},
        {"gallery deleted", Sprachemodul::T(8070),
         [&] {
             setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("1"));
             benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgJa};
             Flowchart::Galerie_loeschen(Programm::zustand(), Datenbankmodul::offen(), 4);
             setIni(QStringLiteral("Ansicht"), QStringLiteral("Sicherheitsabfrage_Loeschen"), QStringLiteral("0"));
         }},
        {"ancestor wizard without templates", Sprachemodul::T(2518),
         [&] {
             ASSERT_TRUE(QFile::remove(vorlage));
             Flowchart::Ahnentafel_wizardForm w(Programm::zustand(), Datenbankmodul::offen());
             w.show();
             QCoreApplication::processEvents();
         }},
    };
    for (const Fall& k : faelle) {
        SCOPED_TRACE(k.was);
        benutzer.gestellt.clear();
        k.tun();
        const auto frage = std::find_if(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                                        [&](const Benutzer::Frage& q) { return q.text == k.text; });
        ASSERT_NE(frage, benutzer.gestellt.end()) << "not asked";
        EXPECT_EQ(frage->titel, QStringLiteral("Ahnenforschung "));
    }
}

// The templates are offered by their names, not by their files; the chart keeps the file, and a
// chart's template is preselected by it.
TEST_F(Diagramm, TemplatesAreOfferedByNameAndStoredByFile)
{
    QDir(Dateienmodul::Programmordner()).mkpath(QStringLiteral("INI"));
    for (const char* datei : {"Ahnentafel_3_Generationen.kdv", "Ahnentafel_5_Generationen.kdv", "Meine Tafel.KDV"}) {
        fc::Chart t;
        t.createBox(0, 0, 140, 70);
        ASSERT_TRUE(t.saveFile(Dateienmodul::Programmordner() + QStringLiteral("/INI/") + QString::fromLatin1(datei)));
    }
    const auto namen = [](const QListWidget* l) {
        QStringList n;
        for (int i = 0; i < l->count(); ++i)
            n << l->item(i)->text();
        return n;
    };
    Flowchart::Ahnentafel_wizardForm w(Programm::zustand(), Datenbankmodul::offen());
    w.setProperty("Tag", qint64(0));
    w.setProperty("FCTag", qint64(3));
    w.setProperty("Art", 3);
    w.show();
    QListWidget* vorlagen = testhilfe::kind<QListWidget>(&w, "Vorlagenliste");
    EXPECT_EQ(namen(vorlagen), (QStringList{"Ahnentafel 3 Generationen", "Ahnentafel 5 Generationen", "Meine Tafel"}));
    vorlagen->setCurrentRow(1);
    EXPECT_EQ(w.FC()->boxes().size(), 1u);
    testhilfe::kind<QPushButton>(&w, "OKButton")->click();
    const qint64 neu = w.property("Tag").toLongLong();
    ASSERT_GT(neu, 0);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT INI FROM Baum WHERE Counter = ?1"), {db::Value(neu)}).text().trimmed(),
              QStringLiteral("Ahnentafel_5_Generationen.kdv"));
    // Opened again for that chart: its template is chosen.
    Flowchart::Ahnentafel_wizardForm w2(Programm::zustand(), Datenbankmodul::offen());
    w2.setProperty("Tag", neu);
    w2.show();
    ASSERT_TRUE(testhilfe::kind<QListWidget>(&w2, "Vorlagenliste")->currentItem());
    EXPECT_EQ(testhilfe::kind<QListWidget>(&w2, "Vorlagenliste")->currentItem()->text(),
              QStringLiteral("Ahnentafel 5 Generationen"));
    EXPECT_EQ(Flowchart::Vorlagenname(QStringLiteral("Ahnentafel_4_Generationen.kdv")),
              QStringLiteral("Ahnentafel 4 Generationen"));
    EXPECT_EQ(Flowchart::Vorlagenname(QStringLiteral("_.kdv")), QStringLiteral("_.kdv"));
}

TEST_F(Diagramm, LeavingAnAncestorTablesEditModeFollowsTheAnswerToCloseAnyway)
{
    // Kim's ancestor table from a template of three slots
    const QString vorlage = kimtafel_anlegen("3");
    ASSERT_FALSE(vorlage.isEmpty());
    const QByteArray original = testhilfe::dateiinhalt(vorlage);
    Flowchart::Stammbaumform* f = oeffnen(7, 3);
    ASSERT_NE(f, nullptr);
    QToolButton* edit = f->werkzeugleiste(0)->knopf(QStringLiteral("edit"));
    struct Fall {
        int antwort;
        bool gespeichert, bleibt_im_bearbeiten;
        const char* farbe;
    };
    for (const Fall& k : {Fall{Benutzer::ErgAbbrechen, false, true, "#aa0000"}, Fall{Benutzer::ErgJa, false, false, "#00aa00"},
                          Fall{Benutzer::ErgNein, true, false, "#0000aa"}}) {
        if (!edit->isChecked()) {
            edit->setChecked(true);
            f->Toolbar_ButtonClick(QStringLiteral("edit"));
        }
        ASSERT_FALSE(f->FC()->boxes().empty());
        farbe_setzen(f, f->FC()->boxes().front(), k.farbe, "R_Menu_StZivir_Tafel_Layout_Aendern");
        ASSERT_TRUE(Speichern_Status(0, 0)) << k.antwort;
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
        EXPECT_EQ(testhilfe::dateiinhalt(vorlage) != original, k.gespeichert) << k.antwort;
        EXPECT_EQ(edit->isChecked(), k.bleibt_im_bearbeiten) << k.antwort;
        EXPECT_EQ(f->CoolFrame(1)->isVisible(), k.bleibt_im_bearbeiten) << k.antwort;
        EXPECT_EQ(Speichern_Status(0, 0), k.bleibt_im_bearbeiten) << k.antwort;
    }
}

TEST_F(Diagramm, UndoTakesBackAnAddedSpouse)
{
    ZIVIR1::Menue_aufbauen();
    baum(1, "D", 3);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    f->werkzeugleiste(0)->knopf(QStringLiteral("edit"))->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    fc::Chart* ch = f->FC();
    const size_t vorher = ch->boxes().size();
    ch->FindBox(3)->masterGroup()->MainObject()->setSelected(true);
    ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"));
    ASSERT_NE(ch->FindBox(5), nullptr);
    EXPECT_TRUE(Speichern_Status(0, 0));
    f->Toolbar_ButtonClick(QStringLiteral("undo"));
    EXPECT_EQ(ch->FindBox(5), nullptr);
    EXPECT_EQ(ch->boxes().size(), vorher);
    EXPECT_FALSE(Speichern_Status(0, 0)) << "undone back to the stored chart";
    f->Toolbar_ButtonClick(QStringLiteral("redo"));
    EXPECT_NE(ch->FindBox(5), nullptr);
    EXPECT_TRUE(Speichern_Status(0, 0));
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
    ASSERT_NE(bild, nullptr);
    ASSERT_NE(rahmen, nullptr);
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
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&d, "Titel", 0)->text(), QStringLiteral("Baum 1"));
}

}  // namespace

namespace {

// An ancestor table whose template choice is cancelled makes no chart: the user is back at the
// window he came from, not in an empty work area; for a new table (the wizard before the window)
// and for a stored one without a template (the window asks first).
// A chart deleted elsewhere while its window is open: loading it again and saving it say in a
// real box, in the user's language, which chart was not found, and nothing is written.
TEST_F(Diagramm, AChartThatIsGoneIsNamedByItsKindAndNumber)
{
    testhilfe::Sprachtexte_dazu(dir.filePath(QStringLiteral("language.mdb")), 39700, 39703);
    ZIVIR1::Menue_aufbauen();
    ASSERT_FALSE(kimvorlage_schreiben().isEmpty());
    baum(1, "D", 3);
    baum(7, "P", 3);
    kd().execute(QStringLiteral("UPDATE Baum SET INI = 'kim.kdv' WHERE Counter = 7"));
    kd().execute(QStringLiteral("UPDATE Daten SET Ahnentafel = 7 WHERE Counter = 3"));
    struct Fall {
        qint64 baum;
        int art;
        bool speichern;
        const char* text;
    } const faelle[] = {
        {1, 1, false, "Der freie Stammbaum Nr. 1 wurde nicht gefunden; er ist vielleicht inzwischen gel\u00f6scht worden."},
        {1, 1, true,
         "Der freie Stammbaum Nr. 1 wurde nicht gefunden und nicht gespeichert; er ist vielleicht inzwischen gel\u00f6scht "
         "worden."},
        {7, 3, false, "Die Ahnentafel Nr. 7 wurde nicht gefunden; sie ist vielleicht inzwischen gel\u00f6scht worden."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        if (zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = %1").arg(fall.baum)) == 0)
            baum(fall.baum, fall.art == 1 ? "D" : "P", 3);
        kd().execute(QStringLiteral("UPDATE Baum SET INI = 'kim.kdv' WHERE Counter = 7"));
        Flowchart::Stammbaumform* f = oeffnen(fall.baum, fall.art);
        ASSERT_NE(f, nullptr);
        if (fall.speichern) {
            // a real change, so that there is something to save
            ASSERT_FALSE(f->FC()->boxes().empty());
            farbe_setzen(f, f->FC()->boxes().front(), "#aa0000");
        }
        kd().execute(QStringLiteral("DELETE FROM Baum WHERE Counter = %1").arg(fall.baum));
        {
            testhilfe::EchteBoxen boxen({QMessageBox::Ok});
            if (fall.speichern)
                f->Datensatz_speichern(true);
            else
                f->Datensatz_laden(fall.baum);
            ASSERT_EQ(boxen.texte.size(), 1);
            EXPECT_EQ(boxen.texte[0], QString::fromUtf8(fall.text));
            EXPECT_EQ(boxen.symbole[0], QMessageBox::Critical);
        }
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = %1").arg(fall.baum)), 0);
        f->close();
        QCoreApplication::processEvents();
    }
}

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

namespace {

// The program's real windows, answered as the user does: each message box gets the next button of
// the script (its text is kept; a box beyond the script is closed with Escape), the free-tree
// wizard its OK.
class EchteFenster {
public:
    EchteFenster() : m_vorher(Benutzer::setErsatz(nullptr))
    {
        Ui::einrichten();
        QObject::connect(&m_uhr, &QTimer::timeout, [this] { antworten(); });
        m_uhr.start(20);
    }
    ~EchteFenster()
    {
        m_uhr.stop();
        Benutzer::setErsatz(m_vorher);
    }
    std::deque<QMessageBox::StandardButton> knoepfe;
    QStringList gefragt;

private:
    void antworten()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            gefragt << box->text();
            QAbstractButton* b = knoepfe.empty() ? nullptr : box->button(knoepfe.front());
            if (!knoepfe.empty())
                knoepfe.pop_front();
            if (b)
                b->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        } else if (auto* assistent = qobject_cast<Flowchart::Stammbaum_wizardForm*>(w)) {
            testhilfe::kind<QPushButton>(assistent, "OKButton")->click();
        }
    }
    QTimer m_uhr;
    Benutzer::Schnittstelle* m_vorher;
};

class Verlassen : public Diagramm {
protected:
    struct Stand {
        QString flowchart;
        qint64 verweise = 0;
        bool operator==(const Stand&) const = default;
    };
    // What the chart's row holds; nullopt when the row is gone.
    std::optional<Stand> stand(qint64 n)
    {
        if (zahl(QStringLiteral("SELECT COUNT(*) FROM Baum WHERE Counter = %1").arg(n)) == 0)
            return std::nullopt;
        return Stand{text(QStringLiteral("SELECT Flowchart FROM Baum WHERE Counter = %1").arg(n)),
                     zahl(QStringLiteral("SELECT COUNT(*) FROM Baum_DS WHERE Baum = %1").arg(n))};
    }
    // Looking only: the zoom buttons and list, the scroll bars, the wheel, a drag that zooms, the
    // expand switch and the overview.
    void nur_ansehen(Flowchart::Stammbaumform* f)
    {
        f->werkzeugleiste(0)->klicken(QStringLiteral("lupeplus"));
        f->werkzeugleiste(0)->listeKlicken(QStringLiteral("lupe"), QStringLiteral("Ansicht200"));
        f->werkzeugleiste(0)->klicken(QStringLiteral("lupeminus"));
        fc::ChartView* v = f->Ansicht();
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum() / 2);
        QWheelEvent rad(QPointF(40, 40), v->viewport()->mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->viewport(), &rad);
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
        f->werkzeugleiste(0)->klicken(QStringLiteral("expand"));
        f->werkzeugleiste(0)->klicken(QStringLiteral("expand"));
        f->werkzeugleiste(0)->klicken(QStringLiteral("lupe"));
        QCoreApplication::processEvents();
    }
    // A real change: Kim's partner Paul gets a box.
    void partner_hinzufuegen(Flowchart::Stammbaumform* f)
    {
        f->FC()->clearSelection();
        f->FC()->FindBox(3)->masterGroup()->MainObject()->setSelected(true);
        ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_erstellen_Ehepartner"));
        ASSERT_NE(f->FC()->FindBox(5), nullptr);
    }
    // Leaves the chart as the user does: "Datenblatt" in the outlook bar.
    void zum_datenblatt()
    {
        if (c->outlookbar()->schluessel(0, 0).isEmpty())
            c->Containermenueseinrichten();
        ASSERT_EQ(c->outlookbar()->schluessel(0, 0), QStringLiteral("Datenblattform"));
        c->outlookbar()->klicken(0, 0);
        QTest::qWait(50);
        EXPECT_EQ(c->fenster(QStringLiteral("Stammbaumform")), nullptr);
    }
    // Leaving asks nothing and leaves chart 1's row as it was before.
    void verlassen_ohne_frage(const std::optional<Stand>& vorher)
    {
        EchteFenster echt;
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, QStringList());
        EXPECT_EQ(stand(1), vorher);
    }
};

// A stored chart is never deleted by leaving it. Looking at it is no change: leaving asks nothing
// and writes nothing, also for a chart stored without a drawing (built afresh on every opening).
// After a real change the question comes; No leaves the row as it was, Yes stores the drawing.
TEST_F(Verlassen, AStoredChartAsksOnlyAfterARealChangeAndNoKeepsItsStoredState)
{
    ZIVIR1::Menue_aufbauen();
    const QMessageBox::StandardButton ohne = QMessageBox::NoButton;
    struct Fall {
        const char* was;
        bool mit_zeichnung;  // stored with its drawing, else as a blank (never built)
        bool aendern;
        QMessageBox::StandardButton antwort;  // NoButton: no question expected
    };
    for (const Fall& k :
         {Fall{"blank, only looked at", false, false, ohne}, Fall{"drawn, only looked at", true, false, ohne},
          Fall{"blank, changed, No", false, true, QMessageBox::No}, Fall{"drawn, changed, No", true, true, QMessageBox::No},
          Fall{"blank, changed, Yes", false, true, QMessageBox::Yes}}) {
        SCOPED_TRACE(k.was);
        kd().execute(QStringLiteral("DELETE FROM Baum_DS"));
        kd().execute(QStringLiteral("DELETE FROM Baum"));
        baum(1, "D", 3);
        if (k.mit_zeichnung) {
            // drawn, changed and stored by the main tool bar's save
            Flowchart::Stammbaumform* f = oeffnen(1);
            ASSERT_NE(f, nullptr);
            farbe_setzen(f, f->FC()->FindBox(3), "#336699");
            c->werkzeugleiste()->klicken(QStringLiteral("save"));
            Datenbankmodul::Fenster_speichern_schliessen(QString());
            ASSERT_GT(stand(1)->verweise, 0);
        }
        const std::optional<Stand> vorher = stand(1);
        Flowchart::Stammbaumform* f = oeffnen(1);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->FC()->boxes().empty(), false);
        nur_ansehen(f);
        EXPECT_FALSE(Speichern_Status(0, 0));
        if (k.aendern)
            partner_hinzufuegen(f);
        EchteFenster echt;
        if (k.antwort != ohne)
            echt.knoepfe = {k.antwort};
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, k.antwort == ohne ? QStringList() : QStringList{Sprachemodul::T(1006)});
        const std::optional<Stand> nachher = stand(1);
        ASSERT_TRUE(nachher.has_value()) << "the stored chart is gone";
        if (k.antwort == QMessageBox::Yes) {
            EXPECT_EQ(nachher->verweise, 4);  // Kim, her parents and Paul
            EXPECT_TRUE(nachher->flowchart.contains(QLatin1String("5|P|")));
        } else {
            EXPECT_EQ(nachher, vorher);
        }
    }
    // the next new tree does not take the stored chart's number
    EchteFenster echt;
    Fenster_aufrufen(QStringLiteral("Stammbaumform"), 1, 0, 6);
    QTest::qWait(50);
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(fenster()->fensterTag(), 2);
    EXPECT_TRUE(stand(1).has_value());
}

// The program-wide changed flag set elsewhere (another window's edit) is no change of the chart:
// leaving it asks nothing and keeps its stored row.
TEST_F(Verlassen, TheChangedFlagSetElsewhereIsNoChangeOfTheChart)
{
    ZIVIR1::Menue_aufbauen();
    baum(1, "D", 3);
    const std::optional<Stand> vorher = stand(1);
    Flowchart::Stammbaumform* f = oeffnen(1);
    ASSERT_NE(f, nullptr);
    Speichern_Status(-1, 0);
    verlassen_ohne_frage(vorher);
}

// The chart's changed state is what it holds against what was stored: an edit makes it changed,
// the edit taken back (dragged back, undone) makes it unchanged again, and what only the view or
// the selection changes never counts. Leaving it unchanged asks nothing and keeps the stored row.
TEST_F(Verlassen, AnEditTakenBackLeavesTheChartUnchanged)
{
    ZIVIR1::Menue_aufbauen();
    struct Fall {
        const char* was;
        std::function<void(Flowchart::Stammbaumform*, fc::Box*)> aendern;  // empty: nothing changed
        std::function<void(Flowchart::Stammbaumform*, fc::Box*)> zuruecknehmen;
    };
    const auto hin = [](Flowchart::Stammbaumform* f, fc::Box* m) {
        const QPointF mitte = m->bounds().center();
        testhilfe::ziehen(f->Ansicht(), mitte, mitte + QPointF(60, 45));
    };
    const auto zurueck = [](Flowchart::Stammbaumform* f, fc::Box* m) {
        const QPointF mitte = m->bounds().center();
        testhilfe::ziehen(f->Ansicht(), mitte, mitte - QPointF(60, 45));
    };
    const auto klicken = [](Flowchart::Stammbaumform* f, fc::Box* m) {
        const QPoint p = f->Ansicht()->mapFromScene(m->bounds().center());
        QTest::mouseClick(f->Ansicht()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseClick(f->Ansicht()->viewport(), Qt::LeftButton, Qt::ControlModifier, p + QPoint(300, 300));
    };
    for (const Fall& k :
         {Fall{"boxes clicked and selected in edit mode", {}, klicken}, Fall{"a box dragged and dragged back", hin, zurueck},
          Fall{"a spouse added and undone", [this](Flowchart::Stammbaumform*f, fc::Box*) { partner_hinzufuegen(f); },
               [](Flowchart::Stammbaumform*f, fc::Box*) {
                   QTest::mouseClick(f->werkzeugleiste(2)->knopf(QStringLiteral("undo")), Qt::LeftButton);
               }}}) {
        SCOPED_TRACE(k.was);
        kd().execute(QStringLiteral("DELETE FROM Baum_DS"));
        kd().execute(QStringLiteral("DELETE FROM Baum"));
        baum(1, "D", 3);
        // drawn, changed and stored once, so the row holds a drawing to keep
        Flowchart::Stammbaumform* erst = oeffnen(1);
        ASSERT_NE(erst, nullptr);
        farbe_setzen(erst, erst->FC()->FindBox(3), "#336699");
        c->werkzeugleiste()->klicken(QStringLiteral("save"));
        Datenbankmodul::Fenster_speichern_schliessen(QString());
        const std::optional<Stand> vorher = stand(1);
        ASSERT_TRUE(vorher.has_value());

        Flowchart::Stammbaumform* f = oeffnen(1);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "after loading";
        QTest::mouseClick(f->werkzeugleiste(0)->knopf(QStringLiteral("edit")), Qt::LeftButton);
        ASSERT_FALSE(f->FC()->readOnly());
        EXPECT_FALSE(Speichern_Status(0, 0)) << "edit mode";
        fc::Box* kim = f->FC()->FindBox(3)->masterGroup()->MainObject();
        const QRectF ort = kim->bounds();
        if (k.aendern) {
            k.aendern(f, kim);
            EXPECT_TRUE(Speichern_Status(0, 0)) << "after the edit";
        }
        kim = f->FC()->FindBox(3)->masterGroup()->MainObject();  // an undo rebuilds the boxes
        k.zuruecknehmen(f, kim);
        kim = f->FC()->FindBox(3)->masterGroup()->MainObject();
        EXPECT_EQ(kim->bounds(), ort);
        EXPECT_EQ(f->FC()->FindBox(5), nullptr);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "taken back";
        QTest::mouseClick(f->werkzeugleiste(0)->knopf(QStringLiteral("edit")), Qt::LeftButton);
        EXPECT_FALSE(Speichern_Status(0, 0)) << "edit mode left";

        verlassen_ohne_frage(vorher);
    }
}

// A tree the wizard has just made is built as a change: leaving asks, No drops it with its history
// steps, Yes stores it. Stored once, it stays when a later change is declined.
TEST_F(Verlassen, ANewTreeFromTheWizardGoesWhenStoringIsDeclined)
{
    ZIVIR1::Menue_aufbauen();
    for (const QMessageBox::StandardButton antwort : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(antwort == QMessageBox::No ? "No" : "Yes");
        EchteFenster echt;
        echt.knoepfe = {antwort};
        Fenster_aufrufen(QStringLiteral("Stammbaumform"), 1, 0, 3);
        QTest::qWait(50);
        Flowchart::Stammbaumform* f = fenster();
        ASSERT_NE(f, nullptr);
        const qint64 n = f->fensterTag();
        ASSERT_GT(n, 0);
        EXPECT_NE(f->FC()->FindBox(3), nullptr);
        EXPECT_TRUE(Speichern_Status(0, 0));
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, QStringList{Sprachemodul::T(1006)});
        const qint64 schritte =
            zahl(QStringLiteral("SELECT COUNT(*) FROM Navigation WHERE Fenster = 'Stammbaumform' AND Satz = %1").arg(n));
        if (antwort == QMessageBox::No) {
            EXPECT_FALSE(stand(n).has_value());
            EXPECT_EQ(schritte, 0);
            continue;
        }
        ASSERT_TRUE(stand(n).has_value());
        EXPECT_EQ(stand(n)->verweise, 3);
        const std::optional<Stand> gespeichert = stand(n);
        // stored: a declined change leaves it as stored
        f = oeffnen(n);
        ASSERT_NE(f, nullptr);
        partner_hinzufuegen(f);
        echt.gefragt.clear();
        echt.knoepfe = {QMessageBox::No};
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, QStringList{Sprachemodul::T(1006)});
        EXPECT_EQ(stand(n), gespeichert);
    }
}

// The same on an imported tree of the messy kind: a man without given names, a woman without a
// name, dates "ABT 85" and "10 JAN", call-name markers, a dual year and a date B.C., and siblings
// whose daughter reaches her grandparents on two lines.
TEST_F(Verlassen, AChartOfAnImportedTreeIsKeptWhenItsChangeIsDeclined)
{
    const QString datei = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME /Vetter/\n1 SEX M\n1 BIRT\n2 DATE ABT 85\n1 FAMS @F1@\n"
                   "0 @I2@ INDI\n1 SEX F\n1 BIRT\n2 DATE 10 JAN\n1 FAMS @F1@\n"
                   "0 @I3@ INDI\n1 NAME \xC2\xB0Hans\xC2\xB0 Peter /Vetter/\n1 SEX M\n1 BIRT\n2 DATE 1637/38\n1 FAMC @F1@\n"
                   "1 FAMS @F2@\n"
                   "0 @I4@ INDI\n1 NAME Grete /Vetter/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F2@\n"
                   "0 @I5@ INDI\n1 NAME Lina /Vetter/\n1 SEX F\n1 BIRT\n2 DATE 20 B.C.\n1 FAMC @F2@\n"
                   "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
                   "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n0 TRLR\n"),
        dir.path(), QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    ASSERT_TRUE(Datenbankmodul::Datenbank_oeffnen_intern(dir.path(), QStringLiteral("import.KD")));
    setIni(QStringLiteral("Stammbaumform"), QStringLiteral("KindEltern"), QStringLiteral("2"));
    ZIVIR1::Menue_aufbauen();
    const qint64 lina = zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, 'Lina') > 0"));
    ASSERT_GT(lina, 0);
    baum(1, "D", lina);
    const std::optional<Stand> vorher = stand(1);
    for (const bool aendern : {false, true}) {
        SCOPED_TRACE(aendern ? "changed, No" : "only looked at");
        Flowchart::Stammbaumform* f = oeffnen(1);
        ASSERT_NE(f, nullptr);
        int personen = 0;
        for (const fc::Box* b : f->FC()->boxes())
            personen += b->userString.contains(QLatin1String("|P|"));
        EXPECT_EQ(personen, 5);  // the grandparents once
        nur_ansehen(f);
        EXPECT_FALSE(Speichern_Status(0, 0));
        if (aendern) {
            // her box's text read again after her name changed
            kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Linda' WHERE Counter = ?1"), {db::Value(lina)});
            f->FC()->clearSelection();
            f->FC()->FindBox(lina)->masterGroup()->MainObject()->setSelected(true);
            ZIVIR1::Befehl_ausfuehren(QStringLiteral("R_Menu_Stbaum_Tafel_Tafeltext"));
            EXPECT_TRUE(Speichern_Status(0, 0));
        }
        EchteFenster echt;
        if (aendern)
            echt.knoepfe = {QMessageBox::No};
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, aendern ? QStringList{Sprachemodul::T(1006)} : QStringList());
        EXPECT_EQ(stand(1), vorher);
    }
}

// An ancestor table looked at, with another proband chosen and its edit mode entered and left
// without a change, asks nothing on leaving and keeps its row and its template; the chart list
// asks whether to go on only while a change is unsaved, and No stays with the table.
TEST_F(Verlassen, AnAncestorTableLookedAtAsksNothing)
{
    const QString vorlage = kimtafel_anlegen("3, 4");
    ASSERT_FALSE(vorlage.isEmpty());
    QFile datei(vorlage);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray original = datei.readAll();
    datei.close();
    const std::optional<Stand> vorher = stand(7);
    Flowchart::Stammbaumform* f = oeffnen(7, 3);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->findChild<QComboBox*>(QStringLiteral("Personenliste"))->count(), 2);
    nur_ansehen(f);
    f->findChild<QComboBox*>(QStringLiteral("Personenliste"))->setCurrentIndex(1);
    f->Personenliste_klick();
    QToolButton* edit = f->werkzeugleiste(0)->knopf(QStringLiteral("edit"));
    edit->setChecked(true);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    edit->setChecked(false);
    f->Toolbar_ButtonClick(QStringLiteral("edit"));
    EXPECT_FALSE(Speichern_Status(0, 0));
    {
        EchteFenster echt;
        f->toolbar_ButtonMenuClick(QStringLiteral("oeffnen"));
        QTest::qWait(50);
        EXPECT_EQ(echt.gefragt, QStringList());
        EXPECT_NE(c->fenster(QStringLiteral("Baeumeform")), nullptr);
    }
    EXPECT_EQ(stand(7), vorher);
    f = oeffnen(7, 3);
    ASSERT_NE(f, nullptr);
    {
        EchteFenster echt;
        zum_datenblatt();
        EXPECT_EQ(echt.gefragt, QStringList());
    }
    EXPECT_EQ(stand(7), vorher);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), original);
    datei.close();

    // a box style changed (as the style dialog changes and reports it): the chart list asks, No
    // stays with the table and its change
    f = oeffnen(7, 3);
    ASSERT_NE(f, nullptr);
    f->Neu_laden_markieren();
    f->Geaendert();
    EXPECT_FALSE(Speichern_Status(0, 0)) << "reported without a change";
    f->FC()->boxes().front()->fillColor = Qt::darkCyan;
    f->Geaendert();
    EchteFenster echt;
    echt.knoepfe = {QMessageBox::No};
    f->toolbar_ButtonMenuClick(QStringLiteral("oeffnen"));
    QTest::qWait(50);
    EXPECT_EQ(echt.gefragt, QStringList{Sprachemodul::T(4760)});
    EXPECT_EQ(c->fenster(QStringLiteral("Baeumeform")), nullptr);
    EXPECT_EQ(fenster(), f);
    EXPECT_TRUE(Speichern_Status(0, 0));
}

}  // namespace

#include "fixture.h"

#include "reports/altersstatistik/einstellungen.h"
#include "reports/altersstatistik/auswahl.h"
#include "reports/altersstatistik/vorlage.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "reportframe/kontext.h"

#include "tests/hilfen/alte_einstellungen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/satellit.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/pdftext.h"
#include "tests/hilfen/tippen.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"
#include "ui/richtextbox.h"
#include "ui/rtf_leiste.h"
#include "ui/steuerelemente.h"

#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLegend>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QGroupBox>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <QProgressBar>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Altersstatistik;

namespace {

class Fenster : public Statistik {
protected:
    void SetUp() override
    {
        Statistik::SetUp();
        QDir(dir.path()).mkpath(QStringLiteral("statistik"));
        const QString ini = pfad(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), datenbank());
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QStringLiteral("20"));
        Sprachemodul::Sprachdatenbank_schliessen();
        ASSERT_TRUE(
            testhilfe::satellitenfenster_starten(w, pfad(QStringLiteral("statistik")), benutzer, Datenbankmodul::offen()));
        ASSERT_TRUE(w);
    }
    // The family database the window opens.
    virtual QString datenbank() { return pfad(QStringLiteral("test.KD")); }
    void TearDown() override
    {
        delete w;
        Datenbankmodul::offen().schliessen();
        Statistik::TearDown();
    }
    std::set<qint64> unten() const
    {
        std::set<qint64> r;
        for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste1")->count(); ++i)
            r.insert(testhilfe::kind<QListWidget>(w, "liste1")->item(i)->data(Qt::UserRole).toLongLong());
        return r;
    }
    Auswahl* w = nullptr;
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

// Typed digits are read as a date on Enter; the birth filter reads it: from 1 January 1900 on
// keeps Emil (born that day), from the 2nd on no longer.
TEST_F(Fenster, DatumTippen)
{
    auto oben = [this] {
        std::set<qint64> r;
        for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste0")->count(); ++i)
            r.insert(testhilfe::kind<QListWidget>(w, "liste0")->item(i)->data(Qt::UserRole).toLongLong());
        return r;
    };
    ASSERT_EQ(oben().count(6), 1u);
    testhilfe::kind<QCheckBox>(w, "Datumfilter(0)")->click();
    QLineEdit* von = testhilfe::kind<QLineEdit>(w, "Presse_Datum_0");
    testhilfe::datumTippen(von, QStringLiteral("01011900"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(von->text(), QStringLiteral("01-01-1900"));
    EXPECT_EQ(oben().count(6), 1u);
    EXPECT_EQ(oben().count(1), 0u);  // Adam, born 1820
    testhilfe::datumTippen(von, QStringLiteral("02011900"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(von->text(), QStringLiteral("02-01-1900"));
    EXPECT_EQ(oben().count(6), 0u);
    EXPECT_EQ(oben().count(8), 1u);  // Gerda, born 1901
}

// The context person comes with its ancestors; a filtered list is moved whole; the figures,
// the age list and the chart follow the choice.
TEST_F(Fenster, WaehlenFilternZahlen)
{
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste0")->count(), 12);

    testhilfe::kind<QLineEdit>(w, "Presse")->setText(QStringLiteral("Alt"));
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse")->text(), QStringLiteral("*Alt*"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste0")->count(), 6);
    w->alleUebertragen(0);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste0")->count(), 0);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste1")->count(), 14);

    // A double-click in the lower list with the ancestors box takes them back.
    for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste1")->count(); ++i)
        if (testhilfe::kind<QListWidget>(w, "liste1")->item(i)->data(Qt::UserRole).toLongLong() == 20)
            testhilfe::kind<QListWidget>(w, "liste1")->setCurrentRow(i);
    w->bewegen(1);
    EXPECT_EQ(unten(), (std::set<qint64>{1, 2, 3, 4, 6, 9}));

    w->grafikermitteln(false);
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "pbrahmen(0)")->text(), QStringLiteral("70,2"));
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "personzahllabel(0)")->text(), QStringLiteral("2"));
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "pbrahmen(1)")->text(), QStringLiteral("-"));
    EXPECT_EQ(testhilfe::kind<QLabel>(w, "fehler")->text(), QStringLiteral(" 3 ohne * / + Datum"));
    ASSERT_TRUE(testhilfe::kind<QChartView>(w, "Grafik")->chart());
    EXPECT_FALSE(testhilfe::kind<QChartView>(w, "Grafik")->chart()->series().isEmpty());
    w->alterslistenausgabe();
    ASSERT_EQ(testhilfe::kind<QListWidget>(w, "Altersliste")->count(), 2);
    EXPECT_TRUE(testhilfe::kind<QListWidget>(w, "Altersliste")->item(0)->text().startsWith(QStringLiteral(" 70,0  Alt")));

    // A wrong date is refused with text 91; a year alone becomes the first of January.
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QStringLiteral("31-02-1900"));
    w->datumEnter(0);
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::T(91));
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QStringLiteral("__-__-1900"));
    w->datumEnter(0);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->text(), QStringLiteral("01-01-1900"));

    // The chart kinds without a text ("????") leave gaps in the numbers, not in the list.
    ASSERT_EQ(testhilfe::kind<QComboBox>(w, "Grafiktyp")->count(), 12);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Grafiktyp")->itemData(10).toInt(), 14);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Grafiktyp")->itemData(11).toInt(), 16);

    // Print: the report goes into the preview; the chart on the screen keeps its fonts.
    w->panelaufruf(QStringLiteral("Drucken"));
    EXPECT_GT(w->vorschau()->steuerung().tableCell(print::Rows).toInt(), 5);
    EXPECT_EQ(testhilfe::kind<QChartView>(w, "Grafik")->chart()->legend()->font().pointSizeF(), 10);
}

// A template keeps title, introduction, options and persons; a template whose database is gone
// is reported and not made current.
TEST_F(Fenster, Vorlagen)
{
    testhilfe::kind<QLineEdit>(w, "Statistiktitel")->setText(QStringLiteral("Kreis \"der\" Ahnen"));
    testhilfe::kind<QCheckBox>(w, "geschlechtalter(1)")->setChecked(false);
    const QString datei = pfad(QStringLiteral("statistik/kreis.asl"));
    w->vorlagespeichern(datei);
    EXPECT_EQ(w->vorlagedatei(), datei);
    EXPECT_TRUE(testhilfe::kind<QAction>(w, "loeschen")->isEnabled());

    w->vorlageoeffnen(QString());  // saves the current one first, then the fallback
    EXPECT_TRUE(w->vorlagedatei().isEmpty());
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(w, "Statistiktitel")->text().isEmpty());
    EXPECT_TRUE(testhilfe::kind<QCheckBox>(w, "geschlechtalter(1)")->isChecked());
    w->alleUebertragen(1);
    EXPECT_TRUE(unten().empty());

    w->vorlageoeffnen(datei);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Statistiktitel")->text(), QStringLiteral("Kreis \"der\" Ahnen"));
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(w, "geschlechtalter(1)")->isChecked());
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));

    // The default template takes the database of programm.ini, whatever it names, and the context
    // person with its ancestors instead of its own person numbers.
    Vorlage v = *vorlage_lesen(datei);
    v.datenbank = pfad(QStringLiteral("weg.KD"));
    v.personen = {1, 3};
    const QString standard = pfad(QStringLiteral("statistik/standart.ASL"));
    ASSERT_TRUE(vorlage_schreiben(standard, v));
    w->vorlageoeffnen(standard);
    EXPECT_EQ(w->vorlagedatei(), standard);
    EXPECT_EQ(unten(), (std::set<qint64>{20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(w, "geschlechtalter(1)")->isChecked());
    const int gemeldet = int(benutzer.texte().size());
    w->vorlageclear();

    const QString weg = pfad(QStringLiteral("statistik/weg.asl"));
    ASSERT_TRUE(vorlage_schreiben(weg, v));
    w->vorlageoeffnen(weg);
    ASSERT_EQ(int(benutzer.texte().size()), gemeldet + 1);
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::T(1221));
    EXPECT_EQ(benutzer.gestellt.back().titel, Sprachemodul::T(1201));
    EXPECT_TRUE(w->vorlagedatei().isEmpty());
}

// The dialog switches the criteria heading with the chart.
TEST_F(Fenster, DruckeinstellungenKoppeln)
{
    w->initladen();
    Modul::druckelemente().Bildprint[0] = 0;
    std::unique_ptr<Modul::initform> f(druckeinstellungen(w));
    ASSERT_TRUE(druck::bildschalter(f.get(), 0));
    EXPECT_FALSE(druck::schalter(f.get(), 2)->isChecked());
    EXPECT_EQ(Modul::druckelemente()[2].Print, 0);
    druck::bildschalter(f.get(), 0)->click();
    EXPECT_EQ(Modul::druckelemente().Bildprint[0], 1);
    EXPECT_TRUE(druck::schalter(f.get(), 2)->isChecked());
    EXPECT_EQ(Modul::druckelemente()[2].Print, 1);
    druck::schalter(f.get(), 2)->click();
    EXPECT_EQ(Modul::druckelemente().Bildprint[0], 1);
    EXPECT_EQ(Modul::druckelemente()[2].Print, 0);
    auto* abstand = f->findChild<QComboBox*>(QStringLiteral("Groesse_Abstand"));
    ASSERT_TRUE(abstand);
    EXPECT_EQ(abstand->currentText(), QStringLiteral("50"));
}

namespace {

// programm.ini with [Ansicht] AddInonTop set to the value, or without the key.
void obenSchalter(const QString& ini, const std::optional<QString>& wert)
{
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList zeilen;
    for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!z.startsWith(QLatin1String("AddInonTop=")))
            zeilen << z;
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zeilen.join(u'\n').toUtf8());
    f.close();
    if (wert)
        INI::ini_schreiben(ini, QStringLiteral("Ansicht"), QStringLiteral("AddInonTop"), *wert);
}

bool obenAuf(const QWidget* w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

// The window stays on top only with AddInonTop 1, which a missing key means; commands put it
// back the same way.
TEST_F(Fenster, ObenHaltenNachDemSchalter)
{
    const struct {
        std::optional<QString> wert;
        bool oben;
    } faelle[] = {{QStringLiteral("0"), false}, {QStringLiteral("1"), true}, {std::nullopt, true}, {QStringLiteral("2"), false}};
    for (const auto& f : faelle) {
        obenSchalter(pfad(QStringLiteral("programm.ini")), f.wert);
        delete w;
        w = new Auswahl(pfad(QStringLiteral("statistik")), Datenbankmodul::offen());
        const std::string fall = f.wert.value_or(QStringLiteral("(fehlt)")).toStdString();
        EXPECT_EQ(obenAuf(w), f.oben) << fall;
        w->panelaufruf(QString());  // a command without a key releases and puts back
        EXPECT_EQ(obenAuf(w), f.oben) << fall;
        w->panelaufruf(QStringLiteral("Hilfe"));  // the help is missing: a message in between
        EXPECT_EQ(obenAuf(w), f.oben) << fall;
    }
}

// Five status panels, the fourth the clock with its own tool tip; a click on it runs no command.
TEST_F(Fenster, StatusleisteMitUhr)
{
    w->show();
    auto* leiste = qobject_cast<Ui::Statusleiste*>(w->statusBar());
    ASSERT_TRUE(leiste);
    std::vector<int> x;
    for (const char* k : {"KD", "Drucken", "Hilfe", "Uhr", "Info"}) {
        QToolButton* p = leiste->panel(QString::fromLatin1(k));
        ASSERT_TRUE(p) << k;
        x.push_back(p->mapTo(w, QPoint()).x());
    }
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
    const QString jetzt = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    const QString vorher = QTime::currentTime().addSecs(-60).toString(QStringLiteral("HH:mm"));
    const QString uhr = leiste->text(QStringLiteral("Uhr"));
    EXPECT_TRUE(uhr == jetzt || uhr == vorher) << uhr.toStdString();
    const QString tipp = leiste->panel(QStringLiteral("Uhr"))->toolTip();
    EXPECT_EQ(tipp, QStringLiteral("Uhrzeit"));
    EXPECT_NE(tipp, leiste->panel(QStringLiteral("Hilfe"))->toolTip());
    const size_t gefragt = benutzer.gestellt.size();
    leiste->panel(QStringLiteral("Uhr"))->click();
    EXPECT_EQ(benutzer.gestellt.size(), gefragt);
    EXPECT_TRUE(w->isVisible());
    w->hide();
}

// The template menu's save and open go through the program's file dialog (sized for its columns):
// the file the user names is written, and opening it brings its title back.
TEST_F(Fenster, VorlagenmenueNimmtDieGewaehlteDatei)
{
    const QString datei = pfad(QStringLiteral("statistik/menue.asl"));
    testhilfe::kind<QLineEdit>(w, "Statistiktitel")->setText(QStringLiteral("Aus dem Menü"));
    benutzer.eingaben = {datei};
    w->menuVorlage(QStringLiteral("speichern"));
    ASSERT_FALSE(benutzer.gestellt.empty());
    EXPECT_EQ(benutzer.gestellt.back().art, Benutzer::Frage::Art::Datei);
    ASSERT_TRUE(QFileInfo::exists(datei));
    const QString zweite = pfad(QStringLiteral("statistik/zweite.asl"));
    testhilfe::kind<QLineEdit>(w, "Statistiktitel")->setText(QStringLiteral("Die zweite"));
    benutzer.eingaben = {zweite};
    w->menuVorlage(QStringLiteral("speichern"));
    ASSERT_TRUE(QFileInfo::exists(zweite));
    benutzer.eingaben = {datei};
    w->menuVorlage(QStringLiteral("oeffnen"));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Statistiktitel")->text(), QStringLiteral("Aus dem Menü"));
    benutzer.eingaben = {std::nullopt};  // cancelled: nothing opened
    w->menuVorlage(QStringLiteral("oeffnen"));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Statistiktitel")->text(), QStringLiteral("Aus dem Menü"));
}

// A template deleted with both questions answered OK is gone for good (the default template
// opened after it does not write the deleted one back).
TEST_F(Fenster, GeloeschteVorlageBleibtWeg)
{
    const QString datei = pfad(QStringLiteral("statistik/weg.asl"));
    testhilfe::kind<QLineEdit>(w, "Statistiktitel")->setText(QStringLiteral("Weg damit"));
    w->vorlagespeichern(datei);
    w->vorlageoeffnen(datei);
    ASSERT_TRUE(QFileInfo::exists(datei));
    benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgOK};
    w->menuVorlage(QStringLiteral("loeschen"));
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_NE(testhilfe::kind<QLineEdit>(w, "Statistiktitel")->text(), QStringLiteral("Weg damit"));
}

// The template's delete question speaks of the template, the relatives boxes say what they do.
TEST_F(Fenster, EigeneTexteDesFensters)
{
    const QString datei = pfad(QStringLiteral("statistik/kreis.asl"));
    w->vorlagespeichern(datei);
    benutzer.antworten = {Benutzer::ErgOK, Benutzer::ErgAbbrechen};
    w->menuVorlage(QStringLiteral("loeschen"));
    ASSERT_GE(benutzer.gestellt.size(), 2u);
    const auto& frage = benutzer.gestellt[benutzer.gestellt.size() - 2];
    EXPECT_EQ(frage.text, QStringLiteral("Soll diese Vorlage gelöscht werden?\n\n") + QDir::toNativeSeparators(datei));
    EXPECT_EQ(frage.titel, QStringLiteral("Vorlage löschen"));
    EXPECT_EQ(benutzer.gestellt.back().titel, QStringLiteral("Vorlage löschen"));
    EXPECT_TRUE(QFileInfo::exists(datei));  // the second question was cancelled
    EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "quellenpincl(0)")->toolTip(),
              QStringLiteral("Beim Übertragen einer Person ihre Nachfahren mitnehmen"));
    EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "quellenpincl(1)")->toolTip(),
              QStringLiteral("Beim Übertragen einer Person ihre Vorfahren mitnehmen"));
    // No label, tool tip or panel of the window is a missing text.
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        QString t = c->toolTip();
        if (auto* b = qobject_cast<const QAbstractButton*>(c))
            t += b->text();
        if (auto* l = qobject_cast<const QLabel*>(c))
            t += l->text();
        EXPECT_FALSE(t.contains(QLatin1String("???"))) << c->objectName().toStdString() << " " << t.toStdString();
    }
}

// Without a usable template the database that programm.ini names is opened, not the one the
// previous template had.
TEST_F(Fenster, OhneVorlageDieDatenbankDerEinstellungen)
{
    const QString b = pfad(QStringLiteral("b.KD"));
    db::snapshot(pfad(QStringLiteral("test.KD")), b);
    {
        auto d = db::Database::open(b);
        d->execute(QStringLiteral("DELETE FROM Daten WHERE Counter NOT IN (1, 2)"));
        d->close();
    }
    const QString ini = pfad(QStringLiteral("programm.ini"));
    const QString gesichert = pfad(QStringLiteral("statistik/a.asl"));
    w->vorlagespeichern(gesichert);  // names test.KD
    INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), b);
    for (const QString& datei : {QString(), pfad(QStringLiteral("statistik/fehlt.asl")), Sprachemodul::T(891)}) {
        w->vorlageoeffnen(gesichert);
        ASSERT_EQ(QFileInfo(Datenbankmodul::offen().pfad()).canonicalFilePath(),
                  QFileInfo(pfad(QStringLiteral("test.KD"))).canonicalFilePath());
        w->vorlageoeffnen(datei);
        EXPECT_EQ(QFileInfo(Datenbankmodul::offen().pfad()).canonicalFilePath(), QFileInfo(b).canonicalFilePath())
            << datei.toStdString();
        EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste0")->count() + testhilfe::kind<QListWidget>(w, "liste1")->count(), 2)
            << datei.toStdString();
        EXPECT_TRUE(w->vorlagedatei().isEmpty());
    }
}

// The Font button opens the font dialog on a machine without a printer, with no message.
TEST_F(Fenster, SchriftOhneDrucker)
{
    int dialoge = 0;
    Ui::setSchriftdialog([&](const Ui::Schriftwahl&) {
        ++dialoge;
        return std::optional<Ui::Schriftwahl>(Ui::Schriftwahl{QStringLiteral("Courier New"), 14, true});
    });
    testhilfe::kind<rtf::RichTextBox>(w, "RTFtextfeld")->setText(QStringLiteral("Einleitung"));
    testhilfe::kind<rtf::RichTextBox>(w, "RTFtextfeld")->selectAllText();
    const size_t gefragt = benutzer.gestellt.size();
    testhilfe::kind<Ui::RTF_Leiste>(w, "Toolbar0")->klicken(QStringLiteral("Font"));
    Ui::setSchriftdialog({});
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(benutzer.gestellt.size(), gefragt);
    EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(w, "RTFtextfeld")->selFontName(),
              std::optional<QString>(QStringLiteral("Courier New")));
    EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(w, "RTFtextfeld")->selBold(), std::optional<bool>(true));
    // Every text the shared bar can show is in this program's table.
    for (int n : {1012, 4644}) {
        const QString t = Sprachemodul::T(n);
        EXPECT_FALSE(t.contains(QLatin1String("??"))) << n;
    }
}

// F1 in the print settings opens the help or says it is missing; the dialog stays open.
TEST_F(Fenster, DruckeinstellungenF1)
{
    std::unique_ptr<Modul::initform> f(druckeinstellungen(w));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const size_t gefragt = benutzer.gestellt.size();
    QTest::keyClick(f.get(), Qt::Key_F1);
    ASSERT_EQ(benutzer.gestellt.size(), gefragt + 1);
    EXPECT_TRUE(benutzer.gestellt.back().text.startsWith(Sprachemodul::T(115)));
    EXPECT_TRUE(benutzer.gestellt.back().text.endsWith(QLatin1String("Kindrel.chm")));
    EXPECT_TRUE(f->isVisible());
    f->close();
}

// The figures and the age list show the progress frame while they are built.
TEST_F(Fenster, FortschrittBeimRechnen)
{
    std::vector<std::pair<int, bool>> gesehen;
    QObject::connect(testhilfe::kind<QProgressBar>(w, "fertig"), &QProgressBar::valueChanged, w,
                     [&](int v) { gesehen.emplace_back(v, !testhilfe::kind<QGroupBox>(w, "Fortschrittrahmen")->isHidden()); });
    for (int lauf = 0; lauf < 2; ++lauf) {
        gesehen.clear();
        testhilfe::kind<QProgressBar>(w, "fertig")->setValue(-1);
        gesehen.clear();
        if (lauf == 0)
            w->grafikermitteln(false);
        else
            w->alterslistenausgabe();
        ASSERT_FALSE(gesehen.empty()) << lauf;
        EXPECT_EQ(gesehen.front(), std::make_pair(0, true)) << lauf;
        EXPECT_EQ(gesehen.back(), std::make_pair(100, true)) << lauf;
        EXPECT_TRUE(testhilfe::kind<QGroupBox>(w, "Fortschrittrahmen")->isHidden()) << lauf;
    }
}

// The settings file as the window wrote it before (its columns and chart font factor written by
// an earlier reading) is read into the table and the preview and written back unchanged.
TEST_F(Fenster, AlteEinstellungenGelesenUndUnveraendertGeschrieben)
{
    testhilfe::alteEinstellungen(*w, berichtsangabe(), "altersstatistik.ini");
    EXPECT_EQ(spalten(w->iniDatei()).breite[2], 3000);
}

namespace {

// A tree imported from a GEDCOM file: persons over nine centuries and one before the year 1, long
// given names, the youngest and the oldest known by their full dates.
class Importiert : public Fenster {
protected:
    QString datenbank() override
    {
        const QByteArray ged =
            "0 HEAD\n1 SOUR Test\n1 GEDC\n2 VERS 5.5\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Adalbert /Alt/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1105\n1 DEAT\n2 DATE 1 JAN 1170\n"
            "0 @I2@ INDI\n1 NAME Anna Elisabeth Katharina /Wiegand/\n1 SEX F\n"
            "1 BIRT\n2 DATE 1 JAN 1350\n1 DEAT\n2 DATE 1 JAN 1351\n"
            "0 @I3@ INDI\n1 NAME Maria /Berg/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1420\n1 DEAT\n2 DATE 1 JUL 1480\n"
            "0 @I4@ INDI\n1 NAME Hans /Berg/\n1 SEX M\n1 BIRT\n2 DATE 1560\n1 DEAT\n2 DATE 1620\n"
            "0 @I5@ INDI\n1 NAME Ursula /Stamm/\n1 SEX F\n1 BIRT\n2 DATE ABT 1690\n1 DEAT\n2 DATE 1750\n"
            "0 @I6@ INDI\n1 NAME Friedrich Wilhelm Maximilian /Ammerbach/\n1 SEX M\n"
            "1 BIRT\n2 DATE 12 MAR 1762\n1 DEAT\n2 DATE 4 NOV 1831\n"
            "0 @I7@ INDI\n1 NAME Karoline /Rössler/\n1 SEX F\n1 BIRT\n2 DATE 5 JUN 1820\n1 DEAT\n2 DATE 12 SEP 1846\n"
            "0 @I8@ INDI\n1 NAME Konstantin /Nachkomme/\n1 SEX M\n"
            "1 BIRT\n2 DATE 1 JAN 1901\n1 DEAT\n2 DATE 1 JUL 1999\n"
            "0 @I9@ INDI\n1 NAME Caesar /Roemer/\n1 SEX M\n1 BIRT\n2 DATE 100 B.C.\n1 DEAT\n2 DATE 15 MAR 44 B.C.\n"
            "0 TRLR\n";
        return testhilfe::gedcomImportieren(ged, dir.path(), QStringLiteral("import.KD"));
    }
    void SetUp() override
    {
        Fenster::SetUp();
        w->alleUebertragen(0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    const QStringList jahrhunderte = {"1100-99", "1200-99", "1300-99", "1400-99", "1500-99",
                                      "1600-99", "1700-99", "1800-99", "1900-99"};
    const QString juengsteAelteste = QStringLiteral(" 1 (Anna Elisabeth Katharina Wiegand) |  98,5 (Konstantin Nachkomme)");
};

// The texts the chart draws (its axis labels, legend and title), item by item.
QStringList gezeichnet(const QList<QGraphicsItem*>& items)
{
    QStringList r;
    for (QGraphicsItem* i : items) {
        if (!i->isVisible())
            continue;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            r << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            r << s->text();
        r << gezeichnet(i->childItems());
    }
    return r;
}

// The text as read, runs of blanks and line breaks joined.
QString gelesen(const QString& t)
{
    return QString(t).simplified();
}

}  // namespace

// In the window the chart draws every century's label whole, the chart kinds' list shows each
// kind's name whole, the youngest and the oldest come with their names, ages have the decimal
// comma of the German interface, and the age list shows long given names whole.
TEST_F(Importiert, FensterZeigtGanzeBeschriftungenNamenUndDezimalkomma)
{
    testhilfe::kind<QTabWidget>(w, "statistiktab")->setCurrentIndex(2);
    QApplication::processEvents();
    QList<QGraphicsItem*> oben;
    for (QGraphicsItem* i : testhilfe::kind<QChartView>(w, "Grafik")->scene()->items())
        if (!i->parentItem())
            oben << i;
    const QStringList texte = gezeichnet(oben);
    for (const QString& j : jahrhunderte)
        EXPECT_TRUE(texte.contains(j)) << j.toStdString() << " in " << texte.join(u'|').toStdString();
    for (const QString& t : texte)
        EXPECT_FALSE(t.contains(QChar(0x2026)) || t.contains(u'.')) << t.toStdString();

    QComboBox* art = testhilfe::kind<QComboBox>(w, "Grafiktyp");
    for (int i = 0; i < art->count(); ++i) {
        QStyleOptionComboBox o;
        o.initFrom(art);
        o.currentText = art->itemText(i);
        const QRect feld = art->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, art);
        EXPECT_LE(art->fontMetrics().horizontalAdvance(art->itemText(i)), feld.width()) << art->itemText(i).toStdString();
    }

    EXPECT_EQ(testhilfe::kind<QLabel>(w, "Altervonbis")->text(), juengsteAelteste);
    for (int i = 0; i < 3; ++i) {
        const QLabel* l = testhilfe::kind<QLabel>(w, "pbrahmen", i);
        EXPECT_FALSE(l->text().contains(u'.')) << l->text().toStdString();
    }

    testhilfe::kind<QTabWidget>(w, "statistiktab")->setCurrentIndex(3);
    ASSERT_EQ(testhilfe::kind<QListWidget>(w, "Altersliste")->count(), 8);
    EXPECT_TRUE(testhilfe::kind<QListWidget>(w, "Altersliste")->item(0)->text().startsWith(QStringLiteral("  1,0  Wiegand")))
        << testhilfe::kind<QListWidget>(w, "Altersliste")->item(0)->text().toStdString();
    EXPECT_TRUE(
        testhilfe::kind<QListWidget>(w, "Altersliste")->item(0)->text().contains(QStringLiteral(" Anna Elisabeth Katharina ")));
    bool friedrich = false;
    for (int i = 0; i < testhilfe::kind<QListWidget>(w, "Altersliste")->count(); ++i)
        friedrich = friedrich || testhilfe::kind<QListWidget>(w, "Altersliste")
                                     ->item(i)
                                     ->text()
                                     .contains(QStringLiteral(" Friedrich Wilhelm Maximilian "));
    EXPECT_TRUE(friedrich);
    EXPECT_TRUE(testhilfe::kind<QListWidget>(w, "Altersliste")->item(7)->text().startsWith(QStringLiteral(" 98,5  Nachkomme")));
}

// The print and the exported picture: the chart picture drawn with the print's larger fonts keeps
// every century's label whole; the page reads the youngest and the oldest with their names and
// the ages with the decimal comma.
TEST_F(Importiert, DruckZeigtGanzeBeschriftungenNamenUndDezimalkomma)
{
    w->panelaufruf(QStringLiteral("Drucken"));
    // The chart as the print draws it, of the figures the print computed.
    QChart* c = diagramm_bauen(diagramm(w->zahlen_, Diagrammwahl{}), 1, true, fontfaktor(w->iniDatei()));
    diagramm_bild(c, Druckgrafik);
    const QStringList texte = gezeichnet(c->childItems());
    delete c;
    for (const QString& j : jahrhunderte)
        EXPECT_TRUE(texte.contains(j)) << j.toStdString() << " in " << texte.join(u'|').toStdString();

    const QString pdf = pfad(QStringLiteral("statistik.pdf"));
    ASSERT_TRUE(w->vorschau()->steuerung().pdfExport(pdf)) << w->vorschau()->steuerung().lastError().toStdString();
    const std::optional<QString> text = testhilfe::pdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is missing";
    const QString seite = gelesen(*text);
    EXPECT_TRUE(seite.contains(gelesen(Sprachemodul::T(1208) + juengsteAelteste))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("1,0 Anna Elisabeth Katharina Wiegand"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("98,5 Konstantin Nachkomme"))) << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("Friedrich Wilhelm Maximilian Ammerbach"))) << seite.toStdString();
}

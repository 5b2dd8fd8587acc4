// The print preview's commands and the print-settings dialog.
#include "fixture.h"

#include "reportframe/allgemein.h"
#include "reportframe/auswahlfenster.h"
#include "reportframe/drucklauf.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/fenster.h"
#include "reportframe/infoform.h"
#include "reportframe/kontext.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/leere_datenbanken.h"
#include "reportframe/modul.h"
#include "printui/previewwidget.h"
#include "ui/fenster.h"
#include "ui/ui.h"
#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "db/db.h"
#include "sys/sys.h"
#include "tests/hilfen/volle_platte.h"

#include <QFrame>
#include <QAction>
#include <QByteArray>
#include <QScreen>
#include <QApplication>
#include <QCheckBox>
#include <QPrinter>
#include <QToolBar>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {

class Vorschaugastgeber : public Modul::IReportHost {
public:
    Modul::Druckvorschau* vorschau = nullptr;
    int drucken = 0, inits = 0, laden = 0, speichern = 0;
    std::vector<int> formate;                // ExportFormat at each print run
    std::vector<bool> sanduhr;               // hourglass shown at each print run
    Datenbankmodul::Offen* offen = nullptr;  // the opening the host's print runs read
    std::vector<bool> aufOffen;              // each print run inside a run's scope on it
    Datenbankmodul::Offen* oeffnung() const override { return offen; }
    void auswahldrucken() override
    {
        ++drucken;
        aufOffen.push_back(offen && offen->kd && Modul::Drucklauf::leser(*offen->kd));
        sanduhr.push_back(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        print::Control& c = vorschau->steuerung();
        formate.push_back(c.exportFormat());
        c.startDoc();
        c.setHeader(QStringLiteral("Links|Mitte|Seite %d"));
        c.startTable(2, 0, {2000, 4000});
        c.setTableCell(print::Rows, 0, 0, 1);
        c.setTableCell(print::Text, 1, 1, QStringLiteral("<b>Paul</b>"));
        c.endDoc();
    }
    void init() override { ++inits; }
    void initladen() override { ++laden; }
    void initspeichern() override { ++speichern; }
    void panelaufruf(const QString& befehl) override { befehle << befehl; }
    QStringList befehle;
    QWidget* hauptfenster = nullptr;
    QWidget* fenster() override { return hauptfenster; }
};

class Vorschau : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        ASSERT_EQ(starten(), 0);
        fenster = std::make_unique<Modul::Druckvorschau>();
        host.vorschau = fenster.get();
        Modul::kontext().hauptfenster = &host;
        host.auswahldrucken();
        host.drucken = 0;
        host.formate.clear();
        host.sanduhr.clear();
    }
    void TearDown() override
    {
        Modul::allgemein().Dialog = {};
        fenster.reset();
        Programmordner::TearDown();
    }
    // The save dialog answers with these names, one per showing; then it is cancelled.
    void antworten(QStringList namen)
    {
        auto rest = std::make_shared<QStringList>(std::move(namen));
        auto gezeigt = gezeigt_;
        Modul::allgemein().Dialog.speichern = [rest, gezeigt](const QString&, const QString& filter, const QString&,
                                                              const QString&) -> std::optional<QString> {
            ++*gezeigt;
            EXPECT_EQ(filter, QStringLiteral("RTF-Texte (*.rtf)|*.rtf|PDF-Files (*.pdf)|*.pdf|HTML (*HTML)|*.html"));
            if (rest->isEmpty())
                return std::nullopt;
            return rest->takeFirst();
        };
    }
    std::shared_ptr<int> gezeigt_ = std::make_shared<int>(0);
    Vorschaugastgeber host;
    std::unique_ptr<Modul::Druckvorschau> fenster;
};

}  // namespace

TEST(Speichern, TheEndingChoosesTheFormat)
{
    using Modul::Speicherart;
    const std::pair<const char*, Speicherart> faelle[] = {
        {"a.rtf", Speicherart::Rtf},       {"A.RTF", Speicherart::Rtf},     {"x/b.pdf", Speicherart::Pdf},
        {"c.html", Speicherart::Html},     {"c.HTML", Speicherart::Html},   {"c.htm", Speicherart::Html},
        {"d.txt", Speicherart::Abgelehnt}, {"pdf", Speicherart::Abgelehnt}, {"", Speicherart::Abgelehnt},
    };
    for (const auto& [name, art] : faelle)
        EXPECT_EQ(Modul::speicherart(QString::fromLatin1(name)), art) << name;
}

TEST_F(Vorschau, SaveAsRtfRerunsThePrintRunWithTheExport)
{
    const QString datei = pfad(QStringLiteral("liste.RTF"));
    antworten({pfad(QStringLiteral("liste.txt")), datei});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(*gezeigt_, 2);  // a refused ending brings the dialog back
    // The export run, then the printout again with the export ended.
    EXPECT_EQ(host.formate, (std::vector<int>{4, 0}));
    EXPECT_EQ(fenster->steuerung().exportFile(), QString());
    EXPECT_EQ(fenster->steuerung().exportFormat(), 0);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Paul"));
}

TEST_F(Vorschau, SaveAsPdfConvertsTheDocumentShown)
{
    const QString datei = pfad(QStringLiteral("liste.pdf"));
    antworten({datei});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(host.drucken, 0);  // no new run
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    if (p.waitForStarted(3000) && p.waitForFinished(10000)) {
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1")));
        EXPECT_TRUE(text.contains(QStringLiteral("<b>Paul</b>")));
    }
}

// A name typed without an ending is saved as the type the dialog starts on (PDF); a name of no
// known type is refused with a message and the dialog comes back.
TEST_F(Vorschau, SaveWithoutEndingWritesAPdfAndRefusedNamesAreReported)
{
    antworten({pfad(QStringLiteral("liste.txt")), pfad(QStringLiteral("bericht"))});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(*gezeigt_, 2);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_TRUE(meldungen()[0].first.startsWith(Sprachemodul::Text_holen(196))) << meldungen()[0].first.toStdString();
    EXPECT_TRUE(meldungen()[0].first.endsWith(QStringLiteral("liste.txt")));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("liste.txt"))));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("bericht"))));
    QFile f(pfad(QStringLiteral("bericht.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

// The frame's own save dialog: it starts on the PDF type, and a bare name takes the ending of the
// type chosen in it.
TEST_F(Vorschau, StandardSaveDialogAddsTheEndingOfTheChosenType)
{
    // The real dialog: the fixture's stand-in steps aside meanwhile.
    struct EchteDialoge {
        Benutzer::Schnittstelle* vorher = Benutzer::setErsatz(nullptr);
        ~EchteDialoge() { Benutzer::setErsatz(vorher); }
    } echt;
    Modul::allgemein().Dialog = {};
    Modul::standardDialoge(Modul::allgemein().Dialog, fenster.get());
    const QString filter = QStringLiteral("RTF-Texte (*.rtf)|*.rtf|PDF-Files (*.pdf)|*.pdf|HTML (*HTML)|*.html");
    struct Fall {
        int typ;  // -1: leave the type the dialog starts on
        QString name;
        QString erwartet;
    };
    const Fall faelle[] = {
        {-1, QStringLiteral("bericht"), QStringLiteral("bericht.pdf")},
        {0, QStringLiteral("bericht"), QStringLiteral("bericht.rtf")},
        {2, QStringLiteral("seite"), QStringLiteral("seite.html")},
        {-1, QStringLiteral("eigen.rtf"), QStringLiteral("eigen.rtf")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        QString startfilter;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            startfilter = d->selectedNameFilter();
            if (f.typ >= 0) {
                const QString typ = d->nameFilters().value(f.typ);
                d->selectNameFilter(typ);
                emit d->filterSelected(typ);
            }
            auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(feld);
            feld->setText(f.name);
            static_cast<QDialog*>(d)->accept();
        });
        const std::optional<QString> n =
            Modul::allgemein().Dialog.speichern(QStringLiteral("Speichern unter"), filter, dir.path(), QStringLiteral("*.pdf"));
        EXPECT_TRUE(startfilter.startsWith(QStringLiteral("PDF-Files"))) << startfilter.toStdString();
        ASSERT_TRUE(n);
        EXPECT_EQ(QFileInfo(*n).fileName(), f.erwartet);
    }
}

TEST_F(Vorschau, SaveAsHtmlEscapesCellText)
{
    const QString datei = pfad(QStringLiteral("liste.html"));
    antworten({datei});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(host.formate, (std::vector<int>{1, 0}));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Paul&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Paul")));
}

// An export writes once: the preview's other buttons and printing afterwards neither write the
// file again nor use the export layout.
TEST_F(Vorschau, SavedExportIsLeftAloneByTheOtherButtons)
{
    fenster->steuerung().pageSetupHook = [](print::PageSetup&) { return true; };
    int gedruckt = 0;
    fenster->steuerung().printHook = [&](const print::Document&, const print::Layout&) { return ++gedruckt > 0; };
    for (const char* name : {"liste.rtf", "liste.pdf", "liste.html"}) {
        SCOPED_TRACE(name);
        const QString datei = pfad(QString::fromLatin1(name));
        antworten({datei});
        fenster->toolbarbuttonclick(QStringLiteral("save"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gespeichert = f.readAll();
        f.close();
        ASSERT_FALSE(gespeichert.isEmpty());
        host.formate.clear();
        for (const char* knopf : {"INI", "INITVorgaben", "INI", "drucker"})
            fenster->toolbarbuttonclick(QString::fromLatin1(knopf));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), gespeichert);
        EXPECT_EQ(host.formate, (std::vector<int>{0, 0}));
        EXPECT_EQ(fenster->steuerung().exportFormat(), 0);
    }
    EXPECT_EQ(gedruckt, 3);
}

TEST_F(Vorschau, CancelLeavesDocumentAndExportAlone)
{
    fenster->steuerung().setExportFile(QStringLiteral("vorher.pdf"));
    const int seiten = fenster->steuerung().pageCount();
    antworten({});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(*gezeigt_, 1);
    EXPECT_EQ(host.drucken, 0);
    EXPECT_EQ(fenster->steuerung().exportFile(), QStringLiteral("vorher.pdf"));
    EXPECT_EQ(fenster->steuerung().exportFormat(), 0);
    EXPECT_EQ(fenster->steuerung().pageCount(), seiten);
}

TEST_F(Vorschau, PageSetupStoresReloadsAndRerunsAndPrintSettingsCallInit)
{
    fenster->steuerung().pageSetupHook = [](print::PageSetup& p) {
        p.orientation = 1;
        p.marginLeft = 700;
        return true;
    };
    fenster->toolbarbuttonclick(QStringLiteral("INI"));
    EXPECT_EQ(host.speichern, 1);
    EXPECT_EQ(host.laden, 1);
    EXPECT_EQ(host.drucken, 1);
    EXPECT_EQ(fenster->steuerung().orientation(), 1);
    EXPECT_EQ(fenster->druckbreite(), fenster->steuerung().pageWidth() - 700 - fenster->steuerung().marginRight());
    fenster->toolbarbuttonclick(QStringLiteral("INITVorgaben"));
    EXPECT_EQ(host.inits, 1);
    fenster->toolbarbuttonclick(QStringLiteral("unbekannt"));
    EXPECT_EQ(host.drucken, 1);
    int gedruckt = 0;
    fenster->steuerung().printHook = [&](const print::Document&, const print::Layout&) { return ++gedruckt > 0; };
    fenster->toolbarbuttonclick(QStringLiteral("drucker"));
    EXPECT_EQ(gedruckt, 1);
}

TEST_F(Vorschau, PageSetupAndSaveRunInAScopeOnTheHostsOpening)
{
    // A second family database, not the one the frame's start opened.
    Datenbankmodul::Offen zweite;
    testhilfe::Familiendatenbank_anlegen(pfad(QStringLiteral("Zweite.KD")));
    zweite.kd = db::Database::open(pfad(QStringLiteral("Zweite.KD")), db::Database::Options{});
    fenster->steuerung().pageSetupHook = [](print::PageSetup&) { return true; };
    for (Datenbankmodul::Offen* offen : {&zweite, static_cast<Datenbankmodul::Offen*>(nullptr)}) {
        SCOPED_TRACE(offen ? "a host with its opening" : "a host without one");
        host.offen = offen;
        host.aufOffen.clear();
        fenster->toolbarbuttonclick(QStringLiteral("INI"));
        antworten({pfad(QStringLiteral("liste.rtf"))});
        fenster->toolbarbuttonclick(QStringLiteral("save"));
        // The page set-up's run, then the export's and the printout's runs of the save.
        EXPECT_EQ(host.aufOffen, std::vector<bool>(3, offen != nullptr));
    }
    // The frame's own opening is left as it was.
    EXPECT_TRUE(Datenbankmodul::offen().offen());
    EXPECT_FALSE(Modul::Drucklauf::leser(*Datenbankmodul::offen().kd));
    zweite.schliessen();
}

TEST_F(Vorschau, WindowSizes)
{
    fenster->steuerung().setOrientation(1);
    EXPECT_EQ(fenster->groesse_bestimmen(true, {}), QSize(7200, 6400));
    fenster->steuerung().setOrientation(0);
    EXPECT_EQ(fenster->groesse_bestimmen(true, {}), QSize(4200, 6900));
    EXPECT_EQ(fenster->groesse_bestimmen(false, QSize(3000, 9000)), QSize(4700, 9000));
    EXPECT_EQ(fenster->groesse_bestimmen(false, QSize(8000, 100)), QSize(8000, 4700));
}

TEST_F(Vorschau, ActivationPrintingAndTheHourglass)
{
    // Activation: white round the pages and the default pointer again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fenster->aktivieren();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(testhilfe::kind<print::PreviewWidget>(fenster, "Vorschau")->backColor(), print::White);

    // Printing goes to the printer even when an earlier dialog chose a file.
    fenster->steuerung().printer().setOutputFileName(pfad(QStringLiteral("alt.pdf")));
    QString ziel = QStringLiteral("unberuehrt");
    fenster->steuerung().printHook = [&](const print::Document&, const print::Layout&) {
        ziel = fenster->steuerung().printer().outputFileName();
        return true;
    };
    fenster->toolbarbuttonclick(QStringLiteral("drucker"));
    EXPECT_EQ(ziel, QString());

    // The export run works under the hourglass; afterwards the default pointer is back.
    antworten({pfad(QStringLiteral("liste.rtf"))});
    fenster->toolbarbuttonclick(QStringLiteral("save"));
    EXPECT_EQ(host.sanduhr, (std::vector<bool>{true, true}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Vorschau, MenusAndToolbarRunTheirCommands)
{
    int gedruckt = 0;
    fenster->steuerung().printHook = [&](const print::Document&, const print::Layout&) { return ++gedruckt > 0; };
    fenster->steuerung().pageSetupHook = [](print::PageSetup&) { return true; };
    antworten({});
    const auto ausloesen = [&](const char* name) {
        QAction* a = fenster->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    };
    struct Fall {
        const char* menu;
        const char* knopf;  // the toolbar button of the same command, if any
        std::function<int()> zaehler;
    };
    const Fall faelle[] = {
        {"MDD", "drucker", [&] { return gedruckt; }},
        {"MDS", "save", [&] { return *gezeigt_; }},
        {"MDINI", "INI", [&] { return host.speichern; }},
        {nullptr, "INITVorgaben", [&] { return host.inits; }},
        {"MHH", nullptr, [&] { return int(host.befehle.count(QStringLiteral("Hilfe"))); }},
    };
    for (const Fall& f : faelle)
        for (const char* name : {f.menu, f.knopf}) {
            if (!name)
                continue;
            const int vorher = f.zaehler();
            ausloesen(name);
            EXPECT_EQ(f.zaehler(), vorher + 1) << name;
        }
    EXPECT_EQ(host.laden, 2);  // page set-up: store, reload and rerun
    EXPECT_EQ(host.drucken, 2);
    fenster->show();
    QAction* schliessen = fenster->findChild<QAction*>(QStringLiteral("MDE"));
    ASSERT_NE(schliessen, nullptr);
    EXPECT_EQ(schliessen->shortcut(), QKeySequence(Qt::Key_F4));
    schliessen->trigger();
    EXPECT_FALSE(fenster->isVisible());
}

TEST_F(Vorschau, TheShownWindowKeepsItsLeastSizeAndTheToolbarAtTheRight)
{
    fenster->steuerung().setOrientation(0);
    fenster->show();
    QCoreApplication::processEvents();
    // The page readable at once: 9/10 of the screen's height in the page's proportions, never
    // less than the control's own size, centred on the screen.
    const QRect frei = fenster->screen()->availableGeometry();
    const QSize soll = QSize(frei.height() * 9 / 10 * 3 / 4, frei.height() * 9 / 10)
                           .expandedTo(QSize(Ui::twipsZuPixel(4200), Ui::twipsZuPixel(6900)))
                           .boundedTo(frei.size());
    EXPECT_EQ(fenster->size(), soll);
    EXPECT_LE(std::abs(fenster->geometry().center().x() - frei.center().x()), 1);
    EXPECT_LE(std::abs(fenster->geometry().center().y() - frei.center().y()), 1);
    fenster->resize(Ui::twipsZuPixel(3000), Ui::twipsZuPixel(8000));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->width(), Ui::twipsZuPixel(4700));
    EXPECT_EQ(fenster->height(), Ui::twipsZuPixel(8000));
    auto* leiste = testhilfe::kind<QToolBar>(fenster, "Toolbar");
    QWidget* knopf = leiste->widgetForAction(leiste->actions().last());
    ASSERT_NE(knopf, nullptr);
    EXPECT_GT(knopf->mapTo(fenster.get(), QPoint(knopf->width(), 0)).x(), fenster->width() * 3 / 4);
}

TEST(Druckeinstellungen, ColumnWidthsAndSizeFactors)
{
    EXPECT_EQ(Modul::textfaktor_eintrag(1.5), 1);
    EXPECT_EQ(Modul::textfaktor_eintrag(4), 6);
    EXPECT_EQ(Modul::textfaktor_eintrag(1.25), -1);
    // A refused box counts as 400 for the widths taken; both messages when 400 still leaves too little.
    struct Fall {
        int box, b1, b2, b4;
        std::vector<int> meldungen;
        int b2danach, b4danach, b3;
    };
    const Fall faelle[] = {
        {2, 500, 399, 1000, {86}, 400, 1000, 8100},  {4, 500, 1000, 399, {86}, 1000, 400, 8100},
        {2, 500, 1000, 8200, {85}, 400, 8200, 900},  {2, 500, 1000, 1000, {}, 1000, 1000, 7500},
        {4, 500, 1000, 8100, {}, 1000, 8100, 400},   {2, 500, 300, 8900, {86, 85}, 400, 8900, 200},
        {4, 500, 1000, 9000, {85}, 1000, 400, 8100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.box << ": " << f.b2 << " " << f.b4);
        const Modul::Spaltenpruefung p = Modul::spalten_pruefen(10000, f.box, f.b1, f.b2, f.b4);
        EXPECT_EQ(p.meldungen, f.meldungen);
        EXPECT_EQ(p.breite[1], f.b1);
        EXPECT_EQ(p.breite[2], f.b2danach);
        EXPECT_EQ(p.breite[4], f.b4danach);
        EXPECT_EQ(p.breite[3], f.b3);
    }
}

// The column boxes as the user types into them and leaves them with Tab: a refused value gives its
// message, the box shows 400 and has the focus again, and the middle box shows the width left
// beside the 400.
TEST_F(Vorschau, ColumnWidthBoxesAsTyped)
{
    Modul::Druckelemente& d = Modul::druckelemente();
    d = {};
    d.Spaltenbreite = {0, 500, 1000, 0, 1500};
    Modul::initform dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    const int breit = fenster->steuerung().pageWidth() - fenster->steuerung().marginLeft() - fenster->steuerung().marginRight();
    QLineEdit* box2 = druck::spalte(&dlg, 2);
    QLineEdit* box3 = druck::spalte(&dlg, 3);
    QLineEdit* box4 = druck::spalte(&dlg, 4);
    const auto tippen = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Tab);
    };
    const size_t vorher = meldungen().size();
    tippen(box2, "401");
    EXPECT_EQ(box3->text(), QString::number(breit - 500 - 401 - 1500));
    EXPECT_EQ(meldungen().size(), vorher);

    tippen(box2, "399");
    ASSERT_EQ(meldungen().size(), vorher + 1);
    EXPECT_EQ(meldungen().back(), std::make_pair(QStringLiteral("Zu schmal"), QStringLiteral("Liste")));
    EXPECT_EQ(box2->text(), QStringLiteral("400"));
    EXPECT_TRUE(box2->hasFocus());
    EXPECT_EQ(box3->text(), QString::number(breit - 500 - 400 - 1500));
    EXPECT_EQ(d.Spaltenbreite[2], 400);
    EXPECT_EQ(d.Spaltenbreite[3], breit - 2400);

    // The picture column so wide that the middle one would fall below 400.
    tippen(box4, QByteArray::number(breit).constData());
    ASSERT_EQ(meldungen().size(), vorher + 2);
    EXPECT_EQ(meldungen().back(), std::make_pair(QStringLiteral("Rest zu schmal"), QStringLiteral("Liste")));
    EXPECT_EQ(box4->text(), QStringLiteral("400"));
    EXPECT_TRUE(box4->hasFocus());
    EXPECT_EQ(box3->text(), QString::number(breit - 500 - 400 - 400));
    EXPECT_EQ(d.Spaltenbreite[4], 400);
    EXPECT_EQ(d.Spaltenbreite[3], breit - 1300);

    // The focus going to another window (the message box over the dialog) is no leaving of a box:
    // a value typed and not yet left is not checked, nor taken for the other boxes.
    tippen(box4, "2000");
    tippen(box2, "1000");
    const size_t bisher = meldungen().size();
    box2->setFocus();
    box2->selectAll();
    QTest::keyClicks(box2, QStringLiteral("399"));
    for (QLineEdit* box : {box2, box4}) {
        QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &weg);
    }
    EXPECT_EQ(meldungen().size(), bisher);
    EXPECT_EQ(box2->text(), QStringLiteral("399"));
    EXPECT_EQ(box3->text(), QString::number(breit - 500 - 1000 - 2000));
    EXPECT_EQ(d.Spaltenbreite[2], 1000);
    QTest::keyClick(box2, Qt::Key_Tab);
    EXPECT_EQ(meldungen().size(), bisher + 1);
    EXPECT_EQ(box3->text(), QString::number(breit - 500 - 400 - 2000));
}

TEST_F(Vorschau, PrintSettingsDialogEditsTheElementTable)
{
    Modul::Druckelemente& d = Modul::druckelemente();
    d = {};
    d.Textfaktor = {1.25, 2};
    d[13].Print = 1;
    d.Spaltenbreite = {0, 500, 1000, 0, 1500};
    Modul::initform dlg;
    // A factor outside the list selects nothing; loading ran the memo rule.
    EXPECT_EQ(druck::groesse(&dlg, 0)->currentIndex(), -1);
    EXPECT_EQ(druck::groesse(&dlg, 1)->currentIndex(), 2);
    EXPECT_FALSE(druck::text(&dlg, 14)->isEnabled());
    EXPECT_FALSE(druck::schalter(&dlg, 14)->isEnabled());
    EXPECT_FALSE(druck::groesse(&dlg, 0)->isEnabled());
    druck::schalter(&dlg, 13)->setChecked(false);
    EXPECT_EQ(d[13].Print, 0);
    EXPECT_TRUE(druck::text(&dlg, 14)->isEnabled());

    // The footer edits the header's font after message 44; its background stays its own.
    Modul::allgemein().Dialog.schrift = [](const Modul::Schriftwahl& v) -> std::optional<Modul::Schriftwahl> {
        Modul::Schriftwahl s = v;
        s.name = QStringLiteral("Courier");
        s.groesse = 12;
        s.fett = true;
        return s;
    };
    Modul::allgemein().Dialog.farbe = [](qint64) -> std::optional<qint64> { return 255; };
    dlg.Text_MouseUp(9, Qt::LeftButton);
    ASSERT_FALSE(meldungen().empty());
    EXPECT_EQ(meldungen().back(), std::make_pair(QStringLiteral("Gleiche Schrift"), QStringLiteral("Chronik")));
    EXPECT_EQ(d[8].Fontname, QStringLiteral("Courier"));
    EXPECT_EQ(d[8].Fontsize, QStringLiteral(" 12"));
    EXPECT_EQ(d[8].Fontbold, QStringLiteral("#True#"));
    EXPECT_EQ(d[9].Fontname, QStringLiteral("Arial"));
    dlg.Text_MouseUp(9, Qt::RightButton);
    EXPECT_EQ(d[9].Backcolor, QStringLiteral("255"));
    EXPECT_EQ(d[8].Backcolor, QStringLiteral("16777215"));

    // Column widths against the printable width of the preview.
    druck::spalte(&dlg, 2)->setText(QStringLiteral("399"));
    EXPECT_FALSE(dlg.Spaltenbreite_LostFocus(2));
    EXPECT_EQ(druck::spalte(&dlg, 2)->text(), QStringLiteral("400"));
    EXPECT_EQ(meldungen().back(), std::make_pair(QStringLiteral("Zu schmal"), QStringLiteral("Liste")));
    druck::spalte(&dlg, 2)->setText(QStringLiteral("2000"));
    EXPECT_TRUE(dlg.Spaltenbreite_LostFocus(2));
    const int breit = fenster->steuerung().pageWidth() - fenster->steuerung().marginLeft() - fenster->steuerung().marginRight();
    EXPECT_EQ(d.Spaltenbreite[3], breit - 500 - 2000 - 1500);
    EXPECT_EQ(druck::spalte(&dlg, 3)->text(), QString::number(breit - 4000));

    // OK stores through the report; Cancel does not.
    dlg.Ende_Click(1);
    EXPECT_EQ(host.speichern, 0);
    dlg.Ende_Click(0);
    EXPECT_EQ(host.speichern, 1);
}

TEST_F(Vorschau, InfoWindowShowsProductTheBuildsVersionAndDescription)
{
    // Every program shows the one version of the build, the one the main program's add-in window
    // shows for each of them (major, minor and revision of its four numbers).
    const QStringList v = sys::buildVersion().split(u'.');
    ASSERT_EQ(v.size(), 4);
    const QString version = QStringLiteral("Version: ") + v[0] + u'.' + v[1] + u'.' + v[3];
    const struct {
        int produkttext;
        const char *produkt, *beschreibung;
    } faelle[] = {{4027, "Testliste", "Druckt Testlisten"}, {217, "Quellen", "Verweise"}};
    for (const auto& f : faelle) {
        Modul::kontext().info = {f.produkttext};
        Modul::Infoform info;
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Testprogramm"));
        EXPECT_EQ(testhilfe::kind<QLabel>(&info, "Label_0")->text(), QString::fromUtf8(f.produkt));
        EXPECT_EQ(testhilfe::kind<QLabel>(&info, "Label_1")->text(), version);
        EXPECT_EQ(testhilfe::kind<QLabel>(&info, "Label_2")->text(), QString::fromUtf8(f.beschreibung));
    }
}

TEST_F(Vorschau, TheWindowIsCaptionedByItsReportNotByTheProgramFile)
{
    QApplication::setApplicationName(QStringLiteral("Datenblaetter"));
    // The report window's caption, a language text; without one the product name.
    QWidget bericht;
    bericht.setWindowTitle(QStringLiteral("Familienliste"));
    host.hauptfenster = &bericht;
    fenster->anzeigen();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Familienliste"));
    fenster->hide();
    host.hauptfenster = nullptr;
    Modul::kontext().info = {4027};
    fenster->anzeigen();
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Testliste"));
    fenster->hide();
}

TEST_F(Vorschau, APdfThatCannotBeWrittenIsReportedOnceByItsNameAndTheFormerFileStays)
{
    const QByteArray alt = "die frühere Liste";
    {
        QFile f(pfad(QStringLiteral("liste.pdf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    const struct {
        const char* fall;
        const char* datei;
        bool voll;
    } faelle[] = {{"a missing folder", "fehlt/liste.pdf", false}, {"a full disk", "liste.pdf", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString datei = pfad(QString::fromLatin1(f.datei));
        const size_t vorher = meldungen().size();
        antworten({datei});
        {
            std::optional<testhilfe::VollePlatte> voll;
            if (f.voll)
                voll.emplace(512);
            fenster->toolbarbuttonclick(QStringLiteral("save"));
        }
        ASSERT_EQ(meldungen().size(), vorher + 1);
        EXPECT_EQ(meldungen().back(), std::make_pair(QStringLiteral("Nicht geschrieben: ") + QDir::toNativeSeparators(datei),
                                                     QStringLiteral("Testprogramm")));
    }
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("fehlt"))));
    QFile f(pfad(QStringLiteral("liste.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt);
}

TEST_F(Vorschau, PrintSettingsDialogIsAModelOfThePage)
{
    Modul::druckelemente() = {};
    Modul::initform dlg;
    dlg.resize(dlg.sizeHint());
    dlg.show();
    const auto oben = [&](QWidget* w) { return w->mapTo(druck::seite(&dlg), QPoint(0, 0)); };
    // Header first, footer at the foot of the page, title above the entry.
    EXPECT_LT(oben(druck::text(&dlg, 8)).y(), oben(druck::text(&dlg, 1)).y());
    EXPECT_LT(oben(druck::text(&dlg, 1)).y(), oben(druck::text(&dlg, 6)).y());
    EXPECT_GT(oben(druck::text(&dlg, 9)).y(), druck::seite(&dlg)->height() * 3 / 4);
    // The entry: number column, text column and picture side by side; the text lines in order.
    EXPECT_EQ(oben(druck::text(&dlg, 6)).y(), oben(druck::text(&dlg, 7)).y());
    EXPECT_LT(oben(druck::text(&dlg, 6)).x(), oben(druck::text(&dlg, 7)).x());
    EXPECT_LT(oben(druck::text(&dlg, 7)).x(), oben(druck::bildschalter(&dlg, 1)).x());
    EXPECT_LT(oben(druck::text(&dlg, 7)).y(), oben(druck::text(&dlg, 15)).y());
    EXPECT_LT(oben(druck::text(&dlg, 12)).y(), oben(druck::text(&dlg, 14)).y());
    EXPECT_EQ(oben(druck::text(&dlg, 2)).x(), oben(druck::text(&dlg, 6)).x());  // Kekule number under the entry number
    if (qEnvironmentVariableIsSet("KD_BILD"))
        dlg.grab().save(qEnvironmentVariable("KD_BILD"));
}

namespace {

// A selection window with nothing of a report's own.
class Probefenster : public Modul::Auswahlfenster {
public:
    explicit Probefenster(const QString& ini) : Modul::Auswahlfenster(ini)
    {
        setCentralWidget(new QWidget);
        feld = new QLineEdit(centralWidget());
        centralWidget()->setFixedSize(400, 300);
        fortschritt_anlegen(centralWidget(), QSize(200, 80), QFrame::Panel, QFrame::Raised);
    }
    void auswahldrucken() override {}
    void init() override {}
    void initladen() override {}
    void initspeichern() override {}
    void panelaufruf(const QString&) override {}
    void schliessen() override { ++geschlossen; }
    void esc() const
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(feld, &e);
    }
    using Modul::Auswahlfenster::lauf_beenden;
    using Modul::Auswahlfenster::lauf_beginnen;
    using Modul::Auswahlfenster::nurMitSchalter;
    using Modul::Auswahlfenster::obenHalten;
    using Modul::Auswahlfenster::position_laden;
    using Modul::Auswahlfenster::positionBeimSchliessen;

    QLineEdit* feld = nullptr;
    int geschlossen = 0;
};

}  // namespace

TEST(Auswahlfenster, EscFromAnyControlEndsTheRunOnlyWhileItsFrameShows)
{
    sicherstellenApp();
    QTemporaryDir dir;
    Probefenster w(dir.filePath(QStringLiteral("bericht.ini")));
    w.show();
    bool abbruch = false;
    w.esc();
    EXPECT_FALSE(abbruch);

    auto* rahmen = testhilfe::kind<QFrame>(&w, "Fortschrittframe");
    auto* text = testhilfe::kind<QLabel>(&w, "Fortschritt");
    text->setText(QStringLiteral("alt"));
    w.lauf_beginnen(&abbruch);
    EXPECT_TRUE(rahmen->isVisible());
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(rahmen->geometry().center(), w.centralWidget()->rect().center());
    w.esc();
    EXPECT_TRUE(abbruch);

    w.lauf_beenden();
    EXPECT_FALSE(rahmen->isVisible());
    abbruch = false;
    w.esc();
    EXPECT_FALSE(abbruch);
}

TEST(Auswahlfenster, ClosingKeepsThePlaceWhenTheReportKeepsIt)
{
    sicherstellenApp();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bericht.ini"));
    QPoint platz;
    {
        Probefenster w(ini);
        w.show();
        w.move(120, 90);
        platz = w.pos();
        w.close();
        EXPECT_EQ(w.geschlossen, 1);
    }
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Fenster"), QStringLiteral("Links"), QString()),
              QString::number(platz.x() * 15));
    {
        Probefenster w(ini);
        w.position_laden();
        EXPECT_EQ(w.pos(), platz);
        w.positionBeimSchliessen = false;
        w.show();
        w.move(platz + QPoint(50, 40));
        w.close();
        EXPECT_EQ(w.geschlossen, 1);
    }
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Fenster"), QStringLiteral("Top"), QString()), QString::number(platz.y() * 15));
}

namespace {

struct Versteckzaehler : QObject {
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            ++anzahl;
        return false;
    }
};

}  // namespace

// A print run shows the preview and hides the window; closing the preview shows it again: the
// window's frame stands where it stood, and its stored place brings it back there.
TEST(Auswahlfenster, ThePlaceOfItsFrameSurvivesPreviewsAndTheNextStart)
{
    sicherstellenApp();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bericht.ini"));
    QPoint platz;
    {
        Probefenster w(ini);
        Modul::kontext().hauptfenster = &w;
        w.show();
        w.move(140, 110);
        // Kept on top and released while shown, the window is never hidden on the way (a window
        // hidden and shown again is placed anew by the desktop and loses the keyboard).
        Versteckzaehler versteckt;
        w.installEventFilter(&versteckt);
        Ui::Fenster_oben_halten(&w, -1, 0);
        Ui::Fenster_oben_halten(&w, 0, 0);
        Ui::Fenster_oben_halten(&w, -1, 0);
        w.removeEventFilter(&versteckt);
        EXPECT_EQ(versteckt.anzahl, 0);
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        platz = w.pos();
        const QRect rahmen = w.frameGeometry();
        const QWindow* fensterId = w.windowHandle();
        for (int i = 0; i < 3; ++i) {
            // As a print command does: released, the run, the preview shown and the window
            // hidden, kept on top again while hidden, the preview closed.
            Ui::Fenster_oben_halten(&w, 0, 0);
            w.vorschau()->anzeigen();
            w.hide();
            Ui::Fenster_oben_halten(&w, -1, 0);
            w.vorschau()->close();
            ASSERT_TRUE(w.isVisible());
            EXPECT_EQ(w.frameGeometry(), rahmen) << i;
            // Not made anew on the way (the desktop would place a new window afresh).
            EXPECT_EQ(w.windowHandle(), fensterId) << i;
        }
        w.close();
        Modul::kontext().hauptfenster = nullptr;
    }
    Probefenster w(ini);
    w.position_laden();
    w.show();
    EXPECT_EQ(w.pos(), platz);
}

// Closing the preview gives the report window back as it was before the run: on top by its own
// rule (always, or with nurMitSchalter only while the switch is 1), and active, whatever released
// the keep-on-top on the way (a message during the run, the preview's own commands).
TEST(Auswahlfenster, ClosingThePreviewPutsTheWindowBackOnTopAndActive)
{
    sicherstellenApp();
    const int schalterVorher = Ui::obenHaltenSchalter();
    const struct {
        bool nurMitSchalter;
        int schalter;
        bool oben;
    } faelle[] = {{false, 0, true}, {false, 1, true}, {true, 1, true}, {true, 0, false}};
    for (const auto& f : faelle) {
        const std::string fall =
            "nurMitSchalter " + std::to_string(f.nurMitSchalter) + ", Schalter " + std::to_string(f.schalter);
        Ui::setObenHaltenSchalter(f.schalter);
        QTemporaryDir dir;
        Probefenster w(dir.filePath(QStringLiteral("bericht.ini")));
        w.nurMitSchalter = f.nurMitSchalter;
        Modul::kontext().hauptfenster = &w;
        w.show();
        w.obenHalten(true);
        // The run: a message releases the keep-on-top, the preview shows and the window hides.
        w.obenHalten(false);
        w.vorschau()->anzeigen();
        w.hide();
        w.vorschau()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.vorschau())) << fall;
        w.vorschau()->close();
        ASSERT_TRUE(w.isVisible()) << fall;
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), f.oben) << fall;
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << fall;
        EXPECT_EQ(QApplication::activeWindow(), &w) << fall;
        w.close();
        Modul::kontext().hauptfenster = nullptr;
    }
    Ui::setObenHaltenSchalter(schalterVorher);
}

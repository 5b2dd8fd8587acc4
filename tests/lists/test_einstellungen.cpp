// The list reports' settings files and their print-settings dialog.
#include "fixture.h"

#include "reports/dokumente/dokumente.h"
#include "reports/ereignisse/ereignisse.h"
#include "reports/familien/familien.h"
#include "reports/orte/orte.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "reportframe/kontext.h"

#include "base/ini.h"
#include "base/sprachemodul.h"
#include "base/wahrheit.h"
#include "print/control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace {

// An entry that is absent comes back as "(fehlt)", so a check can tell a key that was never
// written from one stored as "0".
QString lesen(const QString& d, const char* a, const char* k)
{
    return INI::ini_lesen(d, QString::fromLatin1(a), QString::fromLatin1(k), QStringLiteral("(fehlt)"));
}

// A report host that only stores the settings (what the dialog's OK calls).
struct Gastgeber : Modul::IReportHost {
    Listen::Bericht b;
    QString datei;
    // Must point to a control before initladen or initspeichern runs, because both dereference it.
    print::Control* pv = nullptr;
    // Counts the saves, so a test can tell OK from Cancel without comparing files.
    int gespeichert = 0;
    // Loads into the shared Modul::druckelemente(), the same elements the dialog edits. Calling it
    // again therefore replaces unsaved edits with what the file and the report's defaults give.
    void initladen() override { Modul::einstellungen_laden(b.einstellungen, datei, Modul::druckelemente(), *pv); }
    void initspeichern() override
    {
        ++gespeichert;
        Modul::einstellungen_speichern(b.einstellungen, datei, Modul::druckelemente(), *pv);
    }
    QWidget* fenster() override { return nullptr; }
    void auswahldrucken() override {}
    void init() override {}
    void panelaufruf(const QString&) override {}
};

}  // namespace

// Loads each report's settings from a file that does not exist, so the values checked are the
// defaults the report itself brings along.
TEST(Einstellungen, DefaultsPerReport)
{
    print::Control pv;
    QTemporaryDir dir;
    const QString keine = dir.filePath(QStringLiteral("keine.ini"));
    // One row names a report and an element index, then the expected size, bold, underline and
    // Print switch of that element. The last value is the expected Textfaktor[0] of the whole
    // report.
    struct Fall {
        Listen::Bericht b;
        int element;
        const char* groesse;
        bool fett, unterstrichen;
        int schalter;
        double faktor;
    };
    const Fall faelle[] = {
        {Familien::bericht(), 2, "20", true, true, 0, 1},   {Familien::bericht(), 13, "16", true, true, 1, 1},
        {Orte::bericht(), 2, "20", true, true, 0, 2},       {Orte::bericht(), 3, "8", false, false, 0, 2},
        {Ereignisse::bericht(), 8, "15", true, true, 1, 1}, {Ereignisse::bericht(), 6, "12", true, false, 0, 1}};
    for (const Fall& f : faelle) {
        // Fresh elements for each row, so that no value left by the previous report can pass for a
        // default of this one.
        Modul::Druckelemente d;
        // The control is shared by all rows and a family row leaves it at 0. Setting 1 before each
        // load means a 0 afterwards must come from the load, and a 1 for the place report was
        // really kept.
        pv.setOrientation(1);
        Modul::einstellungen_laden(f.b.einstellungen, keine, d, pv);
        const Modul::Druckelement& e = d[f.element];
        EXPECT_EQ(e.Fontname, QStringLiteral("Arial"));
        EXPECT_EQ(e.Fontsize, QString::fromLatin1(f.groesse)) << f.b.inidatei.toStdString() << " " << f.element;
        EXPECT_EQ(Wahrheit::ist_wahr(e.Fontbold), f.fett) << f.element;
        EXPECT_EQ(Wahrheit::ist_wahr(e.Fontunderline), f.unterstrichen) << f.element;
        EXPECT_EQ(e.Print, f.schalter) << f.element;
        EXPECT_EQ(d.Textfaktor[0], f.faktor);
        EXPECT_EQ(d[0].Print, 1);
        EXPECT_EQ(d.Bildprint[1], 1);
        // The family report turns a missing orientation into portrait, the place report keeps the control's.
        EXPECT_EQ(pv.orientation(), f.b.inidatei == QStringLiteral("orte.ini") ? 1 : 0);
    }
    // Loading must not create the file it failed to find.
    EXPECT_FALSE(QFileInfo::exists(keine));
}

// Loads a file with unusual spellings and saves it again unedited. It checks both the meaning each
// text gets in memory and the text that ends up in the file.
TEST(Einstellungen, FlagTextsAndFactorsAreWrittenBackAsRead)
{
    print::Control pv;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Familien.ini"));
    INI::ini_schreiben(datei, QStringLiteral("Header"), QStringLiteral("Fontunderline"), QStringLiteral("wahr"));
    INI::ini_schreiben(datei, QStringLiteral("Hintergrundtext"), QStringLiteral("Textfaktor"), QStringLiteral("2.5"));
    INI::ini_schreiben(datei, QStringLiteral("Ort"), QStringLiteral("Fontbold"), QStringLiteral("#FALSE#"));
    INI::ini_schreiben(datei, QStringLiteral("Titeladresse"), QStringLiteral("Print"), QStringLiteral("kein"));
    const Listen::Bericht b = Familien::bericht();
    Modul::Druckelemente d;
    Modul::einstellungen_laden(b.einstellungen, datei, d, pv);
    EXPECT_TRUE(Wahrheit::ist_wahr(d[0].Fontunderline));
    // The file has no Footer entry, so this text is the family report's default.
    EXPECT_FALSE(Wahrheit::ist_wahr(d[1].Fontunderline));  // "#False"
    EXPECT_FALSE(Wahrheit::ist_wahr(d[3].Fontbold));
    EXPECT_EQ(d[5].Print, 0);  // not a number
    EXPECT_EQ(d.Textfaktor[0], 2.5);
    // Gives the position of a factor in the dialog's size list, here 3 for 2.5. A factor without
    // an entry there, such as 1.25, gives -1.
    EXPECT_EQ(Modul::textfaktor_eintrag(d.Textfaktor[0]), 3);  // "2.5 x"
    EXPECT_EQ(Modul::textfaktor_eintrag(1.25), -1);
    Modul::einstellungen_speichern(b.einstellungen, datei, d, pv);
    // The flag keeps its own spelling: "wahr" counts as true but is not rewritten as "#True#".
    EXPECT_EQ(lesen(datei, "Header", "Fontunderline"), QStringLiteral("wahr"));
    // This key was not in the file before, so saving also writes values that came from defaults.
    EXPECT_EQ(lesen(datei, "Footer", "Fontunderline"), QStringLiteral("#False"));
    EXPECT_EQ(lesen(datei, "Hintergrundtext", "Textfaktor"), QStringLiteral("2.5"));
    EXPECT_EQ(lesen(datei, "Hintergrundtext", "Bildprint"), QStringLiteral("1"));
    // The head of line's person gets a switch written that loading does not read; elements
    // without a switch get none.
    EXPECT_EQ(lesen(datei, "Stammhalter", "Print"), QStringLiteral("0"));
    EXPECT_EQ(lesen(datei, "Ort", "Print"), QStringLiteral("(fehlt)"));
    // Margins and orientation are taken from the print control, not from the elements, which is
    // why saving needs pv as well.
    EXPECT_EQ(lesen(datei, "Druckrand", "Links"), QString::number(pv.marginLeft()));
    EXPECT_EQ(lesen(datei, "Format", "Ausrichtung"), QStringLiteral("0"));

    // The event report writes its picture switch a second time, under EreignisBild.
    const QString e = dir.filePath(QStringLiteral("Ereignisse.ini"));
    // A 0 stored here must have no effect on loading: Bildprint[1] still becomes 1, and the save
    // then replaces the 0 with that 1.
    INI::ini_schreiben(e, QStringLiteral("EreignisBild"), QStringLiteral("Bildprint"), QStringLiteral("0"));
    Modul::Druckelemente x;
    Modul::einstellungen_laden(Ereignisse::bericht().einstellungen, e, x, pv);
    EXPECT_EQ(x.Bildprint[1], 1);
    Modul::einstellungen_speichern(Ereignisse::bericht().einstellungen, e, x, pv);
    EXPECT_EQ(lesen(e, "EreignisBild", "Bildprint"), QStringLiteral("1"));
    EXPECT_EQ(lesen(e, "Datum", "Print"), QStringLiteral("1"));
}

// The dialog edits the shared elements at once, before any button is pressed. Cancel only leaves
// out the save, so the old values return with the next load, while OK stores them through the
// host.
TEST_F(Beispiel, DialogSharesTheHeaderFontAndCancelKeepsTheFile)
{
    starten();
    Gastgeber g;
    g.b = Familien::bericht();
    g.datei = pfad(QStringLiteral("listen/Familien.ini"));
    g.pv = &pv;
    // OK reaches the host through this pointer, so it is set before a dialog is opened.
    Modul::kontext().hauptfenster = &g;
    INI::ini_schreiben(g.datei, QStringLiteral("Hintergrundtext"), QStringLiteral("Textfaktor"), QStringLiteral("2.5"));
    // Has to run before the dialog is built, since the form shows the values found in the shared
    // elements, here the factor 2.5 from the file.
    g.initladen();
    Modul::Schriftwahl gezeigt;
    // Stands in for the font picker: it records the font it was offered and answers with the same
    // one, changed to bold Courier New.
    Modul::allgemein().Dialog.schrift = [&](const Modul::Schriftwahl& v) {
        gezeigt = v;
        Modul::Schriftwahl s = v;
        s.name = QStringLiteral("Courier New");
        s.fett = true;
        return std::optional<Modul::Schriftwahl>(s);
    };
    Modul::allgemein().Dialog.farbe = [](qint64) { return std::optional<qint64>(255); };
    {
        Modul::initform f(g.b.seite);
        EXPECT_EQ(druck::groesse(&f, 0)->currentText(), QStringLiteral("2.5 x"));
        EXPECT_TRUE(druck::schalter(&f, 0)->isChecked());
        EXPECT_EQ(druck::text(&f, 0)->text(), Sprachemodul::Text_holen(501));
        // A left click on the footer edits the header's font after message 44.
        f.Text_MouseUp(1, Qt::LeftButton);
        EXPECT_EQ(benutzer.anzahl(Sprachemodul::Text_holen(44)), 1);
        EXPECT_EQ(gezeigt.groesse, 8);
        EXPECT_EQ(Modul::druckelemente()[0].Fontname, QStringLiteral("Courier New"));
        EXPECT_EQ(Modul::druckelemente()[0].Fontbold, QStringLiteral("#True#"));
        // The footer's own font stays as it was, although the click was on the footer.
        EXPECT_EQ(Modul::druckelemente()[1].Fontname, QStringLiteral("Arial"));
        // Another button changes the footer's own background.
        f.Text_MouseUp(1, Qt::RightButton);
        EXPECT_EQ(Modul::druckelemente()[1].Backcolor, QStringLiteral("255"));
        // 255 is red in the lowest byte: the label shows the colour as the print does.
        EXPECT_EQ(druck::text(&f, 1)->styleSheet(), QStringLiteral("background: #ff0000;"));
        // Cancel after unticking the date switch: nothing is stored.
        druck::schalter(&f, 13)->setChecked(false);
        // Unticking has already changed the element in memory, so the checks after Cancel must
        // reload first.
        EXPECT_EQ(Modul::druckelemente()[13].Print, 0);
        f.Ende_Click(1);
    }
    EXPECT_EQ(g.gespeichert, 0);
    g.initladen();
    // The file holds no switch for element 13, so the reload brings back the family default of 1.
    EXPECT_EQ(Modul::druckelemente()[13].Print, 1);
    EXPECT_EQ(Modul::druckelemente()[0].Fontname, QStringLiteral("Arial"));
    {
        Modul::initform f(g.b.seite);
        druck::schalter(&f, 13)->setChecked(false);
        druck::groesse(&f, 0)->setCurrentIndex(1);
        // Takes the entry chosen in size list 0 over as the text factor. Entry 1 stands for 1.5,
        // the value expected after the reload.
        f.Groesse_Click(0);
        f.Ende_Click(0);
    }
    EXPECT_EQ(g.gespeichert, 1);
    // Reloading makes the next two checks test what was stored, not what the dialog left in
    // memory.
    g.initladen();
    EXPECT_EQ(Modul::druckelemente()[13].Print, 0);
    EXPECT_EQ(Modul::druckelemente().Textfaktor[0], 1.5);
    // The font hook holds a reference to the local gezeigt, so it must be removed before this test
    // ends and a later one opens a dialog.
    Modul::allgemein().Dialog = {};
}

// A tool tip shows a caption's "&&" as the one "&" it stands for: the document dialog's labels of
// the external file and the picture file.
TEST_F(Beispiel, DocumentDialogToolTipsShowASingleAmpersand)
{
    starten();
    Modul::initform f(Dokumente::bericht().seite);
    // In a label with a buddy "&&" is needed to show one "&", but a tool tip does no such
    // replacement and would show both.
    EXPECT_EQ(druck::text(&f, 16)->toolTip(), QStringLiteral("Pfad & Dateiname zur externen Datei"));
    EXPECT_EQ(druck::text(&f, 17)->toolTip(), QStringLiteral("Dateipfad & Name der Bilddatei"));
    // Goes through all child widgets, so a caption added later is covered too; the message names
    // the widget that fails.
    for (QWidget* w : f.findChildren<QWidget*>())
        EXPECT_FALSE(w->toolTip().contains(QStringLiteral("&&"))) << qPrintable(w->objectName());
}

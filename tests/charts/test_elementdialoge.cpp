// The box, line and options dialogs of the charts over a caller's chart: what Cancel and OK leave
// in the chart and the settings, their rules as tables of cases.
#include "../genealogy/fixture.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/sprachtexte.h"
#include "gruppenplatz.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/fc_grafikexportform.h"
#include "main/charts/fc_zorderform.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/charts/fc_linienform.h"
#include "main/charts/linienform.h"
#include "main/charts/fc_optionenform.h"
#include "main/charts/optionenform.h"
#include "main/charts/stil.h"
#include "main/charts/fc_tafelform.h"
#include "main/charts/tafelformen.h"
#include "main/charts/formen.h"
#include "sys/paths.h"
#include "ui/rtf_leiste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace Flowchart;

QApplication& anwendung()
{
    return *testhilfe::anwendung("test_elementdialoge");
}
// Exists for its constructor only. Base classes are constructed in the order they are listed, so
// as the first base of the fixture it creates the application before Familie and the members come
// into being.
struct AnwendungZuerst {
    AnwendungZuerst() { anwendung(); }
};

// The calling window: a name and a chart.
struct Ruf : Aufrufer {
    explicit Ruf(const char* n, qint64 s = 0) : name(QString::fromLatin1(n)), satz(s) {}
    QString Name() const override { return name; }
    qint64 Satz() const override { return satz; }
    // The interface method is const but hands out a chart the dialogs change. The Ruf objects in
    // these tests are not const themselves, so writing through the cast pointer is defined.
    fc::Chart* FC() const override { return const_cast<fc::Chart*>(&chart); }
    db::Database* Datenbank() const override { return Datenbankmodul::kd(); }
    const Programm::Zustand& Programmzustand() const override { return Programm::zustand(); }
    // The wizard shares the styles of the chart window: its dialogs store under "Stammbaumform".
    // Other callers store under their own name.
    QString Stilfenster() const override { return name == u"Stammbaum_wizardForm" ? QStringLiteral("Stammbaumform") : name; }
    // This and the next two notifications are only counted, so a test can tell that a dialog
    // reported a change and how often.
    void Geaendert() override { ++geaendert; }
    void Neu_laden_markieren() override { ++neu_laden; }
    void Hintergrund_angepasst() override { ++angepasst; }
    QString name;
    qint64 satz;
    fc::Chart chart;
    int geaendert = 0, neu_laden = 0, angepasst = 0;
};

// The fixture: Familie supplies the temporary folder, the database and person(); this class adds
// the language texts, the list of shapes, the picture folders and two persons.
class Elementdialoge : public AnwendungZuerst, public Familie {
protected:
    void SetUp() override
    {
        // Must come first, since the lines below use the folder and the database of the base
        // class.
        Familie::SetUp();
        sys::setProgramFolder(dir.path());
        std::vector<std::pair<int, QString>> texte;
        // The ranges fix the lengths the tests count later: 2080 to 2092 gives 13 layouts, 4650 to
        // 4661 gives 12 positions. Widening a range changes those expectations.
        for (int n = 2080; n <= 2092; ++n)
            texte.emplace_back(n, QStringLiteral("Layout %1").arg(n - 2080));
        for (int n = 4680; n <= 4691; ++n)
            texte.emplace_back(n, QStringLiteral("Ausrichtung %1").arg(n - 4680));
        for (int n = 4650; n <= 4661; ++n)
            texte.emplace_back(n, QStringLiteral("Position %1").arg(n - 4650));
        // A dialog caption or question then appears as "Text 4853" or "Text 4737", by which the
        // tests recognise it.
        for (int n : {4851, 4853, 4854, 4860, 4884, 4880, 77, 4737, 8077})
            texte.emplace_back(n, QStringLiteral("Text %1").arg(n));
        texte.emplace_back(2305, QStringLiteral("Stammbaum als Grafik speichern"));
        texte.emplace_back(4711, QStringLiteral("Vorder-/Hintergrund"));
        testhilfe::Sprachtexte_setzen(dir.filePath(QStringLiteral("language.mdb")), texte);
        // Ruf::Datenbank() reads the database from this global module, so it has to be set before
        // a dialog asks its caller for it.
        Datenbankmodul::offen().kd = db;
        ZIVIR1::Formenliste() = {{QStringLiteral("Rechteck"), QStringLiteral("Rectangle")},
                                 {QStringLiteral("Ellipse"), QStringLiteral("Ellipse")}};
        QDir(dir.path()).mkpath(QStringLiteral("bmp/baum"));
        QDir(dir.path()).mkpath(QStringLiteral("bmp/prog"));
        // Persons 12 and 13 are the ones the person groups of the tests refer to.
        person(12, "Anna", "Beispiel", "W");
        person(13, "Karl", "Beispiel", "M");
    }
    void TearDown() override
    {
        // The database handle and the list of shapes are global. They are cleared before the base
        // class tears down, so that nothing of this test reaches the next.
        Datenbankmodul::offen().kd.reset();
        ZIVIR1::Formenliste().clear();
        Familie::TearDown();
    }
    QString ini(const QString& a, const QString& k)
    {
        return INI::ini_lesen(Programm::programmIni(), a, k, QStringLiteral("<none>"));
    }
    // A group of the kind at x in the caller's chart.
    static fc::Group* gruppe(fc::Chart& c, Tafelart art, double x, qint64 person = 12)
    {
        // The box handed to tafelgruppe_erstellen as the master, which the tests later reach
        // through MainObject().
        fc::Box* m = c.createBox(x, 0, 200, 100);
        switch (art) {
        case Tafelart::Person:
            // arg() replaces only %1, giving "12|P|V0|..." for person 12. The marks such as %L+0
            // survive because arg() takes %L for a placeholder only when a digit follows.
            return tafelgruppe_erstellen(&c, QStringLiteral("|GP|"),
                                         QStringLiteral("%1|P|V0|M0||%L+0|%T+0|%R+70|%B+100").arg(person), QString(), m);
        case Tafelart::Text: return tafelgruppe_erstellen(&c, QStringLiteral("|GT|"), QString(), QStringLiteral("Hallo"), m);
        case Tafelart::Bild: return tafelgruppe_erstellen(&c, QStringLiteral("|GB|"), QString(), QStringLiteral("0|B|"), m);
        }
        return nullptr;
    }
    // eingaben holds the next inputs (a colour, a path, or nullopt for a cancelled chooser),
    // antworten the replies to questions; gestellt and anzahl() tell what was asked. As a member
    // it starts empty in each test.
    testhilfe::Benutzerattrappe benutzer;
};

// ---- box dialogs ----

TEST(Tafelregeln, ContentCodeAndLayoutList)
{
    // The code is the layout number followed by one letter per ticked box, in the fixed order D,
    // O, H, E, #. Ticks two and four with layout 3 give "3OE"; without ticks the number stands
    // alone.
    const struct {
        int layout;
        std::array<bool, 5> haken;
        const char* code;
    } faelle[] = {{12, {true, true, true, true, true}, "12DOHE#"},
                  {0, {false, false, false, false, false}, "0"},
                  {3, {false, true, false, true, false}, "3OE"},
                  {8, {true, false, true, false, true}, "8DH#"}};
    for (const auto& f : faelle)
        EXPECT_EQ(textumfang_code(f.layout, f.haken), QLatin1String(f.code));
    // The way back reads the digits at the front. Without any, as in "EHDO" or an empty code,
    // layout 8 is taken; a stored "0" is a real number and stays 0.
    const std::pair<const char*, int> nummern[] = {{"12DOHE#", 12}, {"6DO", 6}, {"EHDO", 8}, {"", 8}, {"0", 0}};
    for (const auto& [code, n] : nummern)
        EXPECT_EQ(textumfang_layout(QLatin1String(code)), n) << code;

    // texts 2080 to 2085 only: six layouts
    const QStringList l =
        textliste(2080, 2098, [](int n) { return n <= 2085 ? QStringLiteral("T%1").arg(n) : QStringLiteral("???"); });
    EXPECT_EQ(l.size(), 6);
    EXPECT_EQ(l.last(), QStringLiteral("T2085"));
}

TEST(Tafelregeln, MemberRectanglesAndTransparencyQuestion)
{
    // Platz lists left, top, right, bottom in percent. Without a picture rectangle in the master,
    // or with left and right both 0, the split is 75 to 25 and the person's own right edge (60 in
    // the first row) is not used. Otherwise the stored numbers are rounded: 59.5 becomes 60 and
    // 60.4 becomes 60.
    const struct {
        const char* master;
        const char* person;
        Platz p, b;
    } faelle[] = {
        {"|GP|", "1|P||%L+5|%T+5|%R+60|%B+90", {0, 0, 75, 100}, {75, 0, 100, 100}},  // none stored
        {"|GP||%BL0|%BT0|%BR0|%BB100", "1|P|", {0, 0, 75, 100}, {75, 0, 100, 100}},  // left + right 0
        {"|GP||%BL60.4|%BT10|%BR99.6|%BB90", "1|P||%L+0|%T+0|%R+59.5|%B+100", {0, 0, 60, 100}, {60, 10, 100, 90}},
    };
    for (const auto& f : faelle) {
        const Mitgliedplaetze m = mitgliedplaetze(QLatin1String(f.master), QLatin1String(f.person));
        EXPECT_EQ(m.person.r, f.p.r) << f.master;
        EXPECT_EQ(m.bild.l, f.b.l) << f.master;
        EXPECT_EQ(m.bild.t, f.b.t) << f.master;
        EXPECT_EQ(m.bild.b, f.b.b) << f.master;
    }
    // transparent by element: master, person, picture, text
    const struct {
        // Only the members the kind has count: person and picture for a person box, the text for a
        // text box, the picture for a picture box. {true, true, false, true} asks for a person box
        // because the picture is opaque.
        Tafelart art;
        std::array<bool, 4> t;
        bool frage;
    } fragen[] = {{Tafelart::Person, {false, true, true, false}, false}, {Tafelart::Person, {true, true, false, true}, true},
                  {Tafelart::Text, {false, false, false, true}, false},  {Tafelart::Text, {true, true, true, false}, true},
                  {Tafelart::Bild, {false, false, true, false}, false},  {Tafelart::Bild, {true, true, false, true}, true}};
    for (const auto& f : fragen)
        EXPECT_EQ(transparenzfrage_noetig(f.art, f.t), f.frage);
    EXPECT_TRUE(standard_gesperrt(QStringLiteral("Datenblattform")));
    EXPECT_TRUE(standard_gesperrt(QStringLiteral("Stammbaum_wizardForm")));
    EXPECT_FALSE(standard_gesperrt(QStringLiteral("Stammbaumform")));
}

TEST(Tafelregeln, BackgroundFallBacksAndProgramFolderPlaceholder)
{
    QTemporaryDir d;
    const QString ordner = d.path();
    QDir(ordner).mkpath(QStringLiteral("bmp/baum"));
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(ordner + QStringLiteral("/bmp/baum/da.png")));
    QFile wmf(ordner + QStringLiteral("/bmp/baum/nur.wmf"));
    // Opening for writing and closing leaves an empty file. That is enough, as the search goes by
    // the file's presence and does not load it.
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.close();
    // A missing file is looked for again with the extension wmf: nur.png leads to nur.wmf. For
    // weg.jpg that fails too, so the result is empty while versucht still names weg.wmf, the last
    // name tried.
    const struct {
        const char* datei;
        const char* gefunden;
        const char* versucht;
    } faelle[] = {{"da.png", "da.png", "da.png"}, {"nur.png", "nur.wmf", "nur.wmf"}, {"weg.jpg", "", "weg.wmf"}};
    for (const auto& f : faelle) {
        QString versucht;
        const QString g = hintergrund_suchen(ordner + QStringLiteral("/bmp/baum/") + QLatin1String(f.datei), &versucht);
        EXPECT_EQ(g.isEmpty() ? QString() : sys::fileNamePart(g), QLatin1String(f.gefunden)) << f.datei;
        EXPECT_EQ(sys::fileNamePart(versucht), QLatin1String(f.versucht)) << f.datei;
    }
    // stored with the placeholder, found again after the program folder moved
    const QString gespeichert = apppath_einsetzen(ordner + QStringLiteral("/bmp/baum/da.png"), ordner);
    // Read without the C++ escapes, the stored text begins with two backslashes, "apppath" and two
    // more; only the program folder in front is replaced.
    EXPECT_EQ(gespeichert, QStringLiteral("\\\\apppath\\\\bmp/baum/da.png"));
    EXPECT_EQ(apppath_aufloesen(gespeichert, QStringLiteral("/neu/ort")), QStringLiteral("/neu/ort/bmp/baum/da.png"));
    // The form with single backslashes is resolved too, and the rest of the path, backslash
    // included, stays as stored.
    EXPECT_EQ(apppath_aufloesen(QStringLiteral("\\apppath\\bmp\\x.gif"), QStringLiteral("/p")), QStringLiteral("/p/bmp\\x.gif"));
    // A path outside the program folder gets no placeholder and is kept whole.
    EXPECT_EQ(apppath_einsetzen(QStringLiteral("/anders/x.png"), ordner), QStringLiteral("/anders/x.png"));
    // the chooser starts at the stored picture without its extension, else in bmp/baum
    EXPECT_EQ(hintergrund_start(QStringLiteral("|GP||%G") + gespeichert, ordner), ordner + QStringLiteral("/bmp/baum/da"));
    EXPECT_EQ(hintergrund_start(QStringLiteral("|GP|"), ordner), ordner + QStringLiteral("/bmp/baum/*"));
}

TEST_F(Elementdialoge, DialogsDifferByKind)
{
    // titel is the number of a language text, which the fixture turned into "Text 4853" and the
    // like. seite_bild is -1 for the text dialog, which has no picture member to click.
    const struct {
        Tafelart art;
        const char* name;
        int titel, seiten;
        bool schatten_bild, schrift, inhalt;
        const char* endung;
        int seite_bild;  // page a click on the picture member shows
    } faelle[] = {{Tafelart::Person, "FC_Tafelform", 4853, 4, true, true, true, "_Tafel", 2},
                  {Tafelart::Text, "FC_Textform", 4854, 2, false, true, false, "_Text", -1},
                  {Tafelart::Bild, "FC_Bildform", 4851, 2, true, false, false, "_Bild", 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Ruf ruf("Datenblattform");
        // The caller's chart is empty here, so the dialog has to make the group it shows.
        FC_Tafelform d(f.art, &ruf);
        EXPECT_EQ(d.objectName(), QLatin1String(f.name));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Text %1").arg(f.titel));
        EXPECT_EQ(testhilfe::kind<QTabWidget>(&d, "Tabulator")->count(), f.seiten);
        EXPECT_EQ((d.findChild<QSlider*>(QStringLiteral("Schatten2(0)")) != nullptr), f.schatten_bild);
        EXPECT_EQ((d.findChild<QPushButton*>(QStringLiteral("Fonteinstellen")) != nullptr), f.schrift);
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("Textumfang_Namen")) &&
                      d.findChild<QTabBar*>(QStringLiteral("Bildanzeigentab")),
                  f.inhalt);
        // the new group when the caller has none of that kind; the picture member made when missing
        ASSERT_NE(d.gruppe(), nullptr);
        // element() uses the same numbers in all three dialogs: 0 the master, 1 the person, 2 the
        // picture, 3 the text. Members the kind does not have are null.
        EXPECT_TRUE(d.element(0)->userString.startsWith(QLatin1String(tafelartdaten(f.art).gruppe)));
        EXPECT_EQ(d.element(2) != nullptr, f.art != Tafelart::Text);
        if (f.art == Tafelart::Bild) {
            EXPECT_EQ(d.element(2)->userString, QStringLiteral("0|B|"));
        }
        // the standard is locked for the data sheet only in the person box dialog
        EXPECT_EQ(testhilfe::kind<QCheckBox>(&d, "Standart")->isChecked() &&
                      !testhilfe::kind<QCheckBox>(&d, "Standart")->isEnabled(),
                  f.art == Tafelart::Person);
        // a click on the master shows page 0, on the member its page
        testhilfe::kind<QTabWidget>(&d, "Tabulator")->setCurrentIndex(1);
        // The signal is emitted directly, without a mouse event. Page 1 was opened just before, so
        // that landing on page 0 proves a switch.
        emit d.vorschau()->boxClicked(d.element(0));
        EXPECT_EQ(testhilfe::kind<QTabWidget>(&d, "Tabulator")->currentIndex(), 0);
        if (f.seite_bild >= 0) {
            emit d.vorschau()->boxClicked(d.element(2));
            EXPECT_EQ(testhilfe::kind<QTabWidget>(&d, "Tabulator")->currentIndex(), f.seite_bild);
        }
        d.reject();
        // Cancel does write one key: Edit becomes "0" in the section made of the caller's name and
        // the ending of the kind.
        EXPECT_EQ(ini(QStringLiteral("Datenblattform") + QLatin1String(f.endung), QStringLiteral("Edit")), QStringLiteral("0"));
    }
    // the picture dialog's Cancel leaves the person dialog's section alone
    QFile::remove(Programm::programmIni());
    Ruf ruf("Stammbaumform");
    FC_Tafelform(Tafelart::Bild, &ruf).reject();
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Bild"), QStringLiteral("Edit")), QStringLiteral("0"));
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Edit")), QStringLiteral("<none>"));
}

TEST_F(Elementdialoge, CancelLeavesChartAndStoredStylesUnchanged)
{
    for (Tafelart art : {Tafelart::Person, Tafelart::Text, Tafelart::Bild}) {
        SCOPED_TRACE(tafelartdaten(art).dialog);
        Ruf ruf("Stammbaumform");
        fc::Group* g = gruppe(ruf.chart, art, 0);
        g->MainObject()->setSelected(true);
        // Taken after the selection was set, so that a difference found later can only come from
        // the dialog.
        const QString vorher = ruf.chart.toText();
        FC_Tafelform d(art, &ruf);
        d.show();
        // live changes in the preview only
        benutzer.eingaben = {QStringLiteral("#ff0000")};
        // The first argument is the element; the colour comes from the input prepared above and
        // goes straight into the preview.
        d.farbe_waehlen(0, 0);
        EXPECT_EQ(d.element(0)->fillColor, QColor(255, 0, 0));
        // Toggled rather than set to a fixed value, so that there is a change whatever state the
        // dialog starts with.
        QCheckBox* transparent = testhilfe::kind<QCheckBox>(&d, "transparent", 0);
        transparent->setChecked(!transparent->isChecked());
        EXPECT_EQ(d.element(0)->transparent, transparent->isChecked());
        d.Schatten(0, 0, 7);
        EXPECT_EQ(d.element(0)->shadowX, 7);
        testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
        // The changed boxes belong to the dialog's preview; the caller's chart has to give the
        // same text as before, character for character.
        EXPECT_EQ(ruf.chart.toText(), vorher);
        const QString a = QStringLiteral("Stammbaumform") + QLatin1String(tafelartdaten(art).endung);
        EXPECT_EQ(ini(a, QStringLiteral("Edit")), QStringLiteral("0"));
        // Neither the TMP_ nor the STANDART_ form of the colour may appear in the file, although
        // the preview had already shown it.
        EXPECT_EQ(ini(a, QStringLiteral("TMP_Hintergrundfarbe0_GRP")), QStringLiteral("<none>"));
        EXPECT_EQ(ini(a, QStringLiteral("STANDART_Hintergrundfarbe0_GRP")), QStringLiteral("<none>"));
    }
}

TEST_F(Elementdialoge, OkStoresAndRestylesByCaller)
{
    // A chart window stores the style as TMP_ and restyles the selected group only; with the
    // standard ticked it writes STANDART_ as well, still without touching the other group. The
    // wizard and the data sheet write STANDART_ alone and restyle all groups. abschnitt shows that
    // the wizard's styles land in the section of the chart window.
    const struct {
        const char* fenster;
        bool standart;  // ticked by the user
        const char* abschnitt;
        bool tmp, standard, alle;
    } faelle[] = {{"Stammbaumform", false, "Stammbaumform_Tafel", true, false, false},
                  {"Stammbaumform", true, "Stammbaumform_Tafel", true, true, false},
                  {"Stammbaum_wizardForm", false, "Stammbaumform_Tafel", false, true, true},
                  {"Datenblattform", false, "Datenblattform_Tafel", false, true, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.fenster) + (f.standart ? " standard" : ""));
        // Keys left by the row before would otherwise satisfy, or spoil, the checks for missing
        // keys.
        QFile::remove(Programm::programmIni());
        Ruf ruf(f.fenster);
        fc::Group* erste = gruppe(ruf.chart, Tafelart::Person, 0, 12);
        // The second group stays unselected; its colour at the end shows whether the style went to
        // all groups.
        fc::Group* zweite = gruppe(ruf.chart, Tafelart::Person, 300, 13);
        erste->MainObject()->setSelected(true);
        FC_Tafelform d(Tafelart::Person, &ruf);
        d.show();
        if (f.standart)
            testhilfe::kind<QCheckBox>(&d, "Standart")->setChecked(true);
        benutzer.eingaben = {QStringLiteral("#123456")};
        d.farbe_waehlen(0, 0);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        const QString a = QLatin1String(f.abschnitt);
        EXPECT_EQ(ini(a, QStringLiteral("TMP_Hintergrundfarbe0_GRP")) != u"<none>", f.tmp);
        EXPECT_EQ(ini(a, QStringLiteral("STANDART_Hintergrundfarbe0_GRP")) != u"<none>", f.standard);
        // Edit goes by the caller's own name, not by Stilfenster(): for the wizard it stands in
        // "Stammbaum_wizardForm_Tafel", away from the style keys.
        EXPECT_EQ(ini(QLatin1String(f.fenster) + QStringLiteral("_Tafel"), QStringLiteral("Edit")), QStringLiteral("1"));
        EXPECT_EQ(erste->MainObject()->fillColor, QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(zweite->MainObject()->fillColor == QColor(0x12, 0x34, 0x56), f.alle);
    }
}

TEST_F(Elementdialoge, PersonDialogContentCodeAndPictureLayout)
{
    Ruf ruf("Stammbaumform");
    fc::Group* g = gruppe(ruf.chart, Tafelart::Person, 0);
    fc::Box* p = g->memberBoxes().front();
    // The letters are in another order than the dialog writes them; on opening it brings "12#EHOD"
    // into the fixed order, "12DOHE#".
    p->userString = kennungwert_setzen(p->userString, QStringLiteral("|TU"), QStringLiteral("12#EHOD"));
    ruf.chart.addToSelection(g->MainObject());
    FC_Tafelform d(Tafelart::Person, &ruf);
    d.show();
    EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Textumfang_Namen")->count(), 13);  // texts 2080 to 2092
    EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Textumfang_Namen")->currentIndex(), 12);
    EXPECT_EQ(kennungwert_lesen(d.element(1)->userString, QStringLiteral("|TU")), QStringLiteral("12DOHE#"));
    // Box 1 belongs to the letter O, so unticking it leaves "12DHE#".
    testhilfe::kind<QCheckBox>(&d, "Textumfang", 1)->setChecked(false);
    EXPECT_EQ(kennungwert_lesen(d.element(1)->userString, QStringLiteral("|TU")), QStringLiteral("12DHE#"));
    // the master had no picture rectangle: person left 75 %, picture right 25 %
    ASSERT_NE(d.element(2), nullptr);
    // Page 0 of this tab bar is the layout with a picture, page 1 the one without.
    testhilfe::kind<QTabBar>(&d, "Bildanzeigentab")->setCurrentIndex(0);
    EXPECT_EQ(testhilfe::gruppenplatz(d.gruppe(), d.element(1)), (testhilfe::Gruppenplatz{0, 0, 75, 100}));
    EXPECT_EQ(testhilfe::gruppenplatz(d.gruppe(), d.element(2)), (testhilfe::Gruppenplatz{75, 0, 100, 100}));
    // without picture the person takes its own rectangle
    testhilfe::kind<QTabBar>(&d, "Bildanzeigentab")->setCurrentIndex(1);
    EXPECT_FALSE(d.element(2)->isVisible());
    testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
    // OK carries the code to two places, the settings file and the person box in the caller's
    // chart; the next line checks the second.
    EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("TMP_Textumfang_Tafel")), QStringLiteral("12DHE#"));
    EXPECT_EQ(kennungwert_lesen(g->memberBoxes().front()->userString, QStringLiteral("|TU")), QStringLiteral("12DHE#"));
}

// A person group without a picture box shows "show pictures" unticked; OK without touching it keeps
// the group's stored choice, and only ticking it changes that.
TEST_F(Elementdialoge, OkKeepsTheStoredPictureChoiceUnlessTheUserTicksIt)
{
    // The rows {"J", false, "J"} and {"N", true, "J"} matter most: the box is unticked in both
    // when the dialog opens, so simply writing its state back would turn a stored "J" into "N".
    const struct {
        const char* gespeichert;
        bool ankreuzen;
        const char* danach;
    } faelle[] = {{"J", false, "J"}, {"N", false, "N"}, {"N", true, "J"}, {"J", true, "J"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.gespeichert) + (f.ankreuzen ? " ticked" : ""));
        QFile::remove(Programm::programmIni());
        Ruf ruf("Stammbaumform");
        fc::Group* g = gruppe(ruf.chart, Tafelart::Person, 0);
        g->MainObject()->userString =
            kennungwert_setzen(g->MainObject()->userString, QStringLiteral("|%B."), QLatin1String(f.gespeichert));
        ruf.chart.addToSelection(g->MainObject());
        FC_Tafelform d(Tafelart::Person, &ruf);
        d.show();
        auto* box = testhilfe::kind<QCheckBox>(&d, "Bildanzeigen");
        // Holds for a stored "J" as well, since the group made here has no picture box.
        EXPECT_FALSE(box->isChecked());
        if (f.ankreuzen)
            box->setChecked(true);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(kennungwert_lesen(g->MainObject()->userString, QStringLiteral("|%B.")), QLatin1String(f.danach));
    }
}

TEST_F(Elementdialoge, BackgroundPictureChosenRemovedAndTheTransparencyQuestion)
{
    // A real picture, because the test checks further down that it was loaded into the master.
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(dir.filePath(QStringLiteral("bmp/baum/rahmen.png"))));
    Ruf ruf("Stammbaumform");
    gruppe(ruf.chart, Tafelart::Person, 0);
    FC_Tafelform d(Tafelart::Person, &ruf);
    d.show();
    // One opaque member is enough for the question; with both members transparent it would not be
    // asked.
    testhilfe::kind<QCheckBox>(&d, "transparent", 1)->setChecked(false);
    benutzer.eingaben = {dir.filePath(QStringLiteral("bmp/baum/rahmen.png"))};
    benutzer.antworten = {Benutzer::ErgJa};
    // The argument chooses the button: 0 picks a picture, 1 removes it.
    d.hintergrundgrafik(0);
    // The picture lies in the program folder, so its path is stored with the placeholder.
    EXPECT_EQ(kennungwert_lesen(d.element(0)->userString, QStringLiteral("|%G")),
              QStringLiteral("\\\\apppath\\\\bmp/baum/rahmen.png"));
    EXPECT_FALSE(d.element(0)->picture.isNull());
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Text 4737")), 1);
    // Answering yes ticks the boxes of both members, and the next line checks that the preview
    // boxes follow.
    EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "transparent", 1)->isChecked() &&
                testhilfe::kind<QCheckBox>(&d, "transparent", 2)->isChecked());
    EXPECT_TRUE(d.element(1)->transparent && d.element(2)->transparent);
    // removing: both members transparent now, no question
    d.hintergrundgrafik(1);
    EXPECT_EQ(kennungwert_lesen(d.element(0)->userString, QStringLiteral("|%G")), QString());
    EXPECT_TRUE(d.element(0)->picture.isNull());
    EXPECT_EQ(benutzer.anzahl(QStringLiteral("Text 4737")), 1);
    // the chooser cancelled: nothing changes
    benutzer.eingaben = {std::nullopt};
    // "x" is no picture, just a mark: if it is still there after the cancelled chooser, the key
    // was not touched.
    d.element(0)->userString = kennungwert_setzen(d.element(0)->userString, QStringLiteral("|%G"), QStringLiteral("x"));
    d.hintergrundgrafik(0);
    EXPECT_EQ(kennungwert_lesen(d.element(0)->userString, QStringLiteral("|%G")), QStringLiteral("x"));
}

TEST_F(Elementdialoge, TextDialogColoursReachTheSelectedTextGroup)
{
    Ruf ruf("Galerieform");
    fc::Group* g = gruppe(ruf.chart, Tafelart::Text, 0);
    // The control group: same kind, same chart, not selected, so it must keep its colour.
    fc::Group* andere = gruppe(ruf.chart, Tafelart::Text, 300);
    g->memberBoxes().front()->setSelected(true);  // a member: the whole group is edited
    ruf.chart.addToSelection(g->MainObject());
    FC_Tafelform d(Tafelart::Text, &ruf);
    d.show();
    benutzer.eingaben = {QStringLiteral("#ff00ff")};
    d.farbe_waehlen(3, 0);
    EXPECT_EQ(d.element(3)->fillColor, QColor(255, 0, 255));
    // Button 2 of this row stands for the bottom; the preview takes over the placement as soon as
    // it is ticked.
    testhilfe::kind<QRadioButton>(&d, "Schriftausrichtung3", 2)->setChecked(true);
    EXPECT_EQ(d.element(3)->textPlacement, int(fc::TextBottom));
    testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
    EXPECT_EQ(ini(QStringLiteral("Galerieform_Text"), QStringLiteral("Edit")), QStringLiteral("1"));
    EXPECT_EQ(g->memberBoxes().front()->fillColor, QColor(255, 0, 255));
    EXPECT_NE(andere->memberBoxes().front()->fillColor, QColor(255, 0, 255));
}

// ---- line dialog ----

TEST(Linienregeln, SegmentLimitsAndSymbols)
{
    // ein is the wished number of segments, aus the one that fits the form. Form 2 takes odd
    // numbers from 3 on, so 4 becomes 3, 20 becomes 19 and 1 is raised to 3. Form 0 also starts at
    // 3 but in steps of 1, so 4 stays; form 1 cuts 25 down to 20.
    const struct {
        int form, minimum, schritt;
        int ein, aus;
    } faelle[] = {{0, 3, 1, 1, 3}, {0, 3, 1, 4, 4}, {1, 1, 1, 1, 1},   {1, 1, 1, 25, 20},
                  {2, 3, 2, 4, 3}, {2, 3, 2, 1, 3}, {2, 3, 2, 20, 19}, {2, 3, 2, 7, 7}};
    for (const auto& f : faelle) {
        EXPECT_EQ(segmentgrenzen(f.form).minimum, f.minimum);
        EXPECT_EQ(segmentgrenzen(f.form).schritt, f.schritt);
        EXPECT_EQ(segmente_passend(f.form, f.ein), f.aus) << f.form << " " << f.ein;
    }
    // Buttons count from 1 and symbols from 0, so button 5 means symbol 4. Numbers outside 1 to 17
    // fall back to symbol 0.
    const std::pair<int, int> knoepfe[] = {{1, 0}, {17, 16}, {0, 0}, {18, 0}, {5, 4}};
    for (const auto& [k, s] : knoepfe)
        EXPECT_EQ(symbol_von_knopf(k), s);
}

TEST_F(Elementdialoge, LineDialogByCaller)
{
    // Three boxes joined by two lines: one line can be selected while the other shows what happens
    // to unselected ones.
    auto kette = [](Ruf& r) {
        fc::Box* a = r.chart.createBox(0, 0, 50, 30);
        fc::Box* b = r.chart.createBox(100, 0, 50, 30);
        fc::Box* c = r.chart.createBox(200, 0, 50, 30);
        r.chart.createLine(a, b);
        r.chart.createLine(b, c);
    };
    {  // chart window: the selected lines take the style; Cancel leaves everything
        Ruf ruf("Stammbaumform");
        kette(ruf);
        const QString vorher = ruf.chart.toText();
        {
            // The inner block ends this dialog before the next one is opened on the same caller.
            FC_Linienform d(&ruf);
            testhilfe::kind<QSlider>(&d, "Linienstaerke")->setValue(5);
            testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
        }
        EXPECT_EQ(ruf.chart.toText(), vorher);
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("Edit")), QStringLiteral("0"));
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("TMP_Breite")), QStringLiteral("<none>"));

        // Only the first line is selected, and it must be before the dialog is made, as the test
        // does not touch the selection afterwards.
        ruf.chart.lines()[0]->setSelected(true);
        FC_Linienform d(&ruf);
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Standart")->isEnabled());
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Autoroute")->isEnabled());
        testhilfe::kind<QComboBox>(&d, "Linienform")->setCurrentIndex(2);  // angled: odd from 3
        EXPECT_EQ(testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->minimum(), 3);
        // The slider itself would take 6; the dialog corrects it to the odd number below, 5.
        testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->setValue(6);
        EXPECT_EQ(testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->value(), 5);
        testhilfe::kind<QComboBox>(&d, "Linienform")->setCurrentIndex(1);
        EXPECT_EQ(testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->minimum(), 1);
        testhilfe::kind<QCheckBox>(&d, "Autoroute")->setChecked(true);
        // With automatic routing the number of segments cannot be set, so slider and label are
        // greyed out together, and come back when the tick is removed.
        EXPECT_FALSE(testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->isEnabled());
        EXPECT_FALSE(testhilfe::kind<QLabel>(&d, "LiniensegmentLabel")->isEnabled());
        testhilfe::kind<QCheckBox>(&d, "Autoroute")->setChecked(false);
        EXPECT_TRUE(testhilfe::kind<QSlider>(&d, "Pfeilsegmente")->isEnabled());
        testhilfe::kind<QSlider>(&d, "Linienstaerke")->setValue(5);
        // The first argument chooses the end of the line, 2 for its end and 0 for its start; the
        // second is the button, so 4 gives symbol 3.
        d.symbol_waehlen(2, 4);
        EXPECT_EQ(d.vorschau()->lines().front()->penWidth, 5);  // live preview
        EXPECT_EQ(d.vorschau()->lines().front()->endSymbol, 3);
        testhilfe::kind<QSlider>(&d, "Rasterweite")->setValue(7);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("Edit")), QStringLiteral("1"));
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("TMP_Breite")), QStringLiteral("5"));
        // The grid width is stored as STANDART_ even though the standard is not ticked, while the
        // line width beside it exists only as TMP_.
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("STANDART_Gridsize")), QStringLiteral("7"));
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform_Linie"), QStringLiteral("STANDART_Breite")), QStringLiteral("<none>"));
        EXPECT_EQ(ruf.chart.lines()[0]->penWidth, 5);
        EXPECT_EQ(ruf.chart.lines()[0]->endSymbol, 3);
        EXPECT_EQ(ruf.chart.lines()[1]->penWidth, 1);
    }
    // Both callers lock the standard and automatic routing. Their OK changes the defaults for
    // lines drawn later instead of the lines already in the chart.
    for (const char* fenster : {"Datenblattform", "Stammbaum_wizardForm"}) {
        SCOPED_TRACE(fenster);
        QFile::remove(Programm::programmIni());
        Ruf ruf(fenster);
        kette(ruf);
        FC_Linienform d(&ruf);
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&d, "Standart")->isChecked());
        EXPECT_FALSE(testhilfe::kind<QCheckBox>(&d, "Standart")->isEnabled());
        EXPECT_FALSE(testhilfe::kind<QCheckBox>(&d, "Autoroute")->isEnabled());
        EXPECT_TRUE(d.vorschau()->lines().front()->autoRoute);
        testhilfe::kind<QComboBox>(&d, "Linienform")->setCurrentIndex(0);
        d.symbol_waehlen(0, 3);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        // Stilfenster() gives "Stammbaumform" for the wizard, so its line style has to be looked
        // for in that section.
        const QString a = ruf.Stilfenster() + QStringLiteral("_Linie");
        EXPECT_EQ(ini(a, QStringLiteral("STANDART_Style")), QStringLiteral("0"));
        EXPECT_EQ(ini(a, QStringLiteral("TMP_Style")), QStringLiteral("<none>"));
        EXPECT_EQ(ruf.chart.lineDefaults.form, 0);
        // Button 3 gives symbol 2, here at the start of the line.
        EXPECT_EQ(ruf.chart.lineDefaults.startSymbol, 2);
        EXPECT_EQ(ruf.chart.lines()[0]->startSymbol, 0);  // existing lines keep theirs
    }
}

// ---- options dialog ----

TEST(Optionenregeln, RoutingStatePositionAndStoredPath)
{
    // A plain TEST without the fixture, so the application has to be requested here before the
    // chart is made.
    anwendung();
    fc::Chart c;
    EXPECT_EQ(autoroute_zustand(c), 0);
    fc::Box* a = c.createBox(0, 0, 10, 10);
    fc::Box* b = c.createBox(50, 0, 10, 10);
    fc::Line* l1 = c.createLine(a, b);
    fc::Line* l2 = c.createLine(b, a);
    // 0 means no line is routed, 1 all of them, 2 some. These are not the numbers of
    // Qt::CheckState, where 1 is the partial state and 2 the full one.
    const struct {
        bool eins, zwei;
        int zustand;
    } faelle[] = {{false, false, 0}, {true, false, 2}, {true, true, 1}};
    for (const auto& f : faelle) {
        l1->autoRoute = f.eins;
        l2->autoRoute = f.zwei;
        EXPECT_EQ(autoroute_zustand(c), f.zustand);
    }
    // Positions are stored as 4096 plus the index in the list, so 4101 is entry 5. The list has
    // twelve entries: 4107 is the last, and values outside the range give entry 0.
    const std::pair<int, int> positionen[] = {{4096, 0}, {4101, 5}, {4107, 11}, {4108, 0}, {2, 0}};
    for (const auto& [p, i] : positionen)
        EXPECT_EQ(bildposition_index(p), i);
    // Stored paths end in exactly one blank: " /a/b.png  " is trimmed and gets one back. An empty
    // path becomes a single blank, not an empty text.
    EXPECT_EQ(bildpfad_speichern(QString()), QStringLiteral(" "));
    EXPECT_EQ(bildpfad_speichern(QStringLiteral(" /a/b.png  ")), QStringLiteral("/a/b.png "));
}

TEST_F(Elementdialoge, OptionsTabsDefaultsAndStoredValues)
{
    Ruf karte("Stammbaumform");
    Ruf galerie("Galerieform");
    {
        FC_Optionenform k(&karte);
        FC_Optionenform g(&galerie);
        EXPECT_EQ(testhilfe::kind<QTabWidget>(&k, "TabStrip")->count(), 4);
        EXPECT_EQ(testhilfe::kind<QTabWidget>(&g, "TabStrip")->count(), 3);
        EXPECT_FALSE(testhilfe::kind<QComboBox>(&k, "Wasserzeichen_Position")->isHidden());
        // isHidden() tells whether the dialog hid the control itself. isVisible() would be false
        // for every control here, since neither dialog is shown.
        EXPECT_TRUE(testhilfe::kind<QComboBox>(&g, "Wasserzeichen_Position")->isHidden());
        EXPECT_TRUE(testhilfe::kind<QToolButton>(&g, "Hintergrundgrafik", 1)->isHidden());
        EXPECT_TRUE(testhilfe::kind<QGroupBox>(&g, "Farbenframe")->isHidden());
        // defaults of options never stored
        EXPECT_EQ(k.farbe(2), farbe_lesen(QStringLiteral("&H00968C8C&")));
        EXPECT_EQ(k.farbe(1), farbe_lesen(QStringLiteral("&H008C6E6E&")));
        EXPECT_FALSE(testhilfe::kind<QCheckBox>(&k, "Rasterlinien")->isChecked());
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&k, "Rasterausrichten")->isChecked());
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&k, "Elementesnap")->isChecked());
        EXPECT_EQ(testhilfe::kind<QSlider>(&k, "elementesnapdistance")->value(), 10);
        EXPECT_TRUE(testhilfe::kind<QCheckBox>(&k, "Tooltipsja")->isChecked());
        EXPECT_EQ(testhilfe::kind<QSlider>(&k, "maxundo")->value(), 100);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&k, "Linienkreuzung")->currentIndex(), 1);
        EXPECT_EQ(testhilfe::kind<QSlider>(&k, "Brueckenradius")->value(), 5);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&k, "Wasserzeichen_Position")->count(), 12);
    }
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Galerieform"), QStringLiteral("STANDART_Undo"),
                       QStringLiteral("42"));
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Galerieform"), QStringLiteral("STANDART_LinienKreuzung"),
                       QStringLiteral("2"));
    // A new dialog, because the stored values are read when it is built.
    FC_Optionenform g(&galerie);
    EXPECT_EQ(testhilfe::kind<QSlider>(&g, "maxundo")->value(), 42);
    EXPECT_EQ(testhilfe::kind<QComboBox>(&g, "Linienkreuzung")->currentIndex(), 2);
}

TEST_F(Elementdialoge, OptionsOkStoresRowsAndSettings)
{
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::yellow);
    ASSERT_TRUE(bild.save(dir.filePath(QStringLiteral("bmp/baum/wand.png"))));
    // Row 4 holds colour 255 and a path with the closing blank, as it is stored. The chart objects
    // below are not loaded from it, so row and chart differ on purpose.
    db->execute(
        QStringLiteral("INSERT INTO Baum (Counter, Name, Quelle, Quelle_Art, Flowchart, Hintergrundfarbe, Hintergrundbild) "
                       "VALUES (4, 'B', 12, 'D', ' ', 255, ?1)"),
        {db::Value(dir.filePath(QStringLiteral("bmp/baum/wand.png ")))});
    {  // chart: picture position and a removed background
        Ruf ruf("Stammbaumform", 4);
        // 4096 + 3 has to appear as entry 3 of the list; choosing entry 5 later gives 4101.
        ruf.chart.picturePos = 4096 + 3;
        FC_Optionenform d(&ruf);
        EXPECT_EQ(testhilfe::kind<QComboBox>(&d, "Wasserzeichen_Position")->currentIndex(), 3);
        // the colour the chart shows, not the row's colour that it never showed
        EXPECT_EQ(d.farbe(0), QColor(Qt::white));
        testhilfe::kind<QComboBox>(&d, "Wasserzeichen_Position")->setCurrentIndex(5);
        d.hintergrundgrafik(1);
        testhilfe::kind<QSlider>(&d, "maxundo")->setValue(30);
        testhilfe::kind<QCheckBox>(&d, "Tooltipsja")->setChecked(false);
        testhilfe::kind<QSlider>(&d, "Rasterweite")->setValue(20);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Baum WHERE Counter = 4")).text(), QStringLiteral(" "));
        // 16777215 is 0xFFFFFF, white: OK replaces the row's 255 by the colour of the chart.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundfarbe FROM Baum WHERE Counter = 4")).toInt(), 16777215);
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("STANDART_Hintergrundfarbe")), QStringLiteral("16777215"));
        EXPECT_EQ(ruf.chart.backColor, QColor(Qt::white));
        EXPECT_EQ(ruf.chart.picturePos, 4101);
        EXPECT_EQ(ruf.chart.options.gridSize, 20);
        EXPECT_FALSE(ruf.chart.options.showToolTips);
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("STANDART_Undo")), QStringLiteral("30"));
        EXPECT_EQ(ini(QStringLiteral("Stammbaumform"), QStringLiteral("STANDART_Hintergrundbild")), QString());
        // The caller is told of the change once and asked once to load anew.
        EXPECT_EQ(ruf.geaendert, 1);
        EXPECT_EQ(ruf.neu_laden, 1);
    }
    {  // chart: a stored picture that moved is offered from bmp/baum
        Ruf ruf("Stammbaumform", 4);
        // The folder of the stored path does not exist, but a file of the same name lies in
        // bmp/baum.
        db->execute(QStringLiteral("UPDATE Baum SET Hintergrundbild = '/weg/wand.png ' WHERE Counter = 4"));
        FC_Optionenform d(&ruf);
        benutzer.eingaben = {dir.filePath(QStringLiteral("bmp/baum/wand.png"))};
        d.hintergrundgrafik(0);
        // Ends the test here if nothing was asked, because back() on an empty list is undefined.
        ASSERT_FALSE(benutzer.gestellt.empty());
        EXPECT_EQ(benutzer.gestellt.back().beschriftungen.value(1), dir.filePath(QStringLiteral("bmp/baum/wand.png")));
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Baum WHERE Counter = 4")).text(),
                  dir.filePath(QStringLiteral("bmp/baum/wand.png ")));
        EXPECT_FALSE(ruf.chart.backgroundPicture.isNull());
    }
    {  // gallery: its row only; the hidden colour written as it stands
        db->execute(QStringLiteral(
            "INSERT INTO Galerie (Counter, Name, Quelle, Quelle_Art, Hintergrundbild) VALUES (2, 'G', 12, 'D', 'buch.gif ')"));
        Ruf ruf("Galerieform", 2);
        // In a gallery the background belongs to a page, a box of the chart, and not to the chart
        // as a whole.
        fc::Box* seite = ruf.chart.createBox(0, 0, 400, 300);
        seite->tag = 0;
        FC_Optionenform d(&ruf);
        benutzer.eingaben = {dir.filePath(QStringLiteral("bmp/baum/wand.png"))};
        d.hintergrundgrafik(0);
        testhilfe::kind<QPushButton>(&d, "cmdOK")->click();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Galerie WHERE Counter = 2")).text(),
                  dir.filePath(QStringLiteral("bmp/baum/wand.png ")));
        // The page keeps the path without the closing blank that the database row carries.
        EXPECT_EQ(seite->userString, dir.filePath(QStringLiteral("bmp/baum/wand.png")));
        EXPECT_FALSE(seite->picture.isNull());
        EXPECT_EQ(ini(QStringLiteral("Galerieform"), QStringLiteral("STANDART_Hintergrundfarbe")), QStringLiteral("16777215"));
        EXPECT_EQ(ruf.angepasst, 1);
    }
    // Cancel changes nothing
    Ruf ruf("Stammbaumform", 4);
    // Read from the database and not written out, as the block above for the chart has changed
    // this row.
    const QString vorher = db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Baum WHERE Counter = 4")).text();
    FC_Optionenform d(&ruf);
    d.hintergrundgrafik(1);
    testhilfe::kind<QPushButton>(&d, "cmdCancel")->click();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Baum WHERE Counter = 4")).text(), vorher);
    EXPECT_EQ(ruf.geaendert, 0);
}

// A gallery has no line crossings: OK of its options dialog, shown and run as the user does, writes
// the kept crossing settings back unchanged.
TEST_F(Elementdialoge, GalleryOptionsRunAndOkKeepTheLineCrossingSettings)
{
    // 2 and 17 differ from the 1 and 5 a chart window shows for options never stored, so falling
    // back to those would be noticed.
    for (const auto& [schluessel, wert] :
         {std::pair{"STANDART_LinienKreuzung", "2"}, std::pair{"STANDART_LinienKreuzungradius", "17"}})
        INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Galerieform"), QLatin1String(schluessel),
                           QLatin1String(wert));
    Ruf ruf("Galerieform");
    FC_Optionenform d(&ruf);
    // The timer fires only once exec() runs its event loop, and then clicks OK. Without it exec()
    // would wait forever. With the dialog as context, the call is dropped if the dialog is gone.
    QTimer::singleShot(0, &d, [&d] { testhilfe::kind<QPushButton>(&d, "cmdOK")->click(); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(testhilfe::kind<QTabWidget>(&d, "TabStrip")->count(), 3);
    EXPECT_EQ(ini(QStringLiteral("Galerieform"), QStringLiteral("STANDART_LinienKreuzung")), QStringLiteral("2"));
    EXPECT_EQ(ini(QStringLiteral("Galerieform"), QStringLiteral("STANDART_LinienKreuzungradius")), QStringLiteral("17"));
}

// The export and stacking dialogs are narrow: their captions still fit the title bar beside the
// icon, three buttons and the bar's margins.
TEST_F(Elementdialoge, NarrowDialogsShowTheirWholeCaption)
{
    Ruf ruf("Stammbaumform");
    ruf.chart.createBox(0, 0, 100, 50);
    // The underscore is needed because export is a keyword of C++.
    FC_Grafikexportform export_(&ruf);
    FC_ZorderForm stapel(&ruf);
    // The captions are texts 2305 and 4711, which the fixture wrote into its language database.
    const std::pair<QDialog*, const char*> faelle[] = {{&export_, "Stammbaum als Grafik speichern"},
                                                       {&stapel, "Vorder-/Hintergrund"}};
    for (const auto& [d, titel] : faelle) {
        // Shown first, so that the layout has given the dialog its real width before it is
        // measured.
        d->show();
        QFont fett = d->font();
        fett.setBold(true);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(titel));
        // The caption is measured in bold and six title bar heights are added, four for the icon
        // and the three buttons and two for the margins. At a height of 24 the dialog must be 144
        // wider than its caption.
        EXPECT_GE(d->width(),
                  QFontMetrics(fett).horizontalAdvance(d->windowTitle()) + 6 * d->style()->pixelMetric(QStyle::PM_TitleBarHeight))
            << titel;
    }
}

}  // namespace

// Groups made, filled from a family database, placed, sized and refreshed; the picture export
// as the chart window runs it; the captions of the print preview.
#include "../genealogy/fixture.h"

#include "base/ini.h"
#include "base/saetze/personen.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "main/charts/chartdialoge.h"
#include "main/charts/druckoptionen.h"
#include "main/charts/stammbaumuebersichtform.h"
#include "main/charts/einpassen.h"
#include "main/charts/galeriesatz.h"
#include "main/charts/gruppen.h"
#include "main/charts/kennung.h"
#include "main/charts/stil.h"
#include "main/charts/formen.h"
#include "genealogy/personentext.h"
#include "genealogy/tafeltext.h"
#include "sys/paths.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/sprachtexte.h"
#include "gruppenplatz.h"
#include "ui/ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Reads the application out of the shared test helper and hands it on by reference. Group making
// needs it because fonts, text measuring and widgets in Qt work only once a QApplication exists.
QApplication& gruppenanwendung()
{
    return *testhilfe::anwendung("test_gruppen");
}

using Flowchart::kennungwert_lesen;

using Rechteck = testhilfe::Gruppenplatz;
using testhilfe::gruppenplatz;
// Walks the members in the group's order and returns the first whose tag string contains the code
// anywhere, so "|P|" finds "12|P|V0|M0|". The master box is not searched. Without a match the
// result is nullptr, which several tests use as the proof that a member was removed.
fc::Box* mitglied(const fc::Group* g, const char* code)
{
    for (fc::Box* b : g->memberBoxes())
        if (b->userString.contains(QLatin1String(code)))
            return b;
    return nullptr;
}

// The application comes before the chart the fixture holds.
struct GruppenanwendungZuerst {
    GruppenanwendungZuerst() { gruppenanwendung(); }
};

// C++ constructs base classes in the order they are listed and members after them, so the
// application exists before Familie and before the chart below. Swapping the two bases would break
// that order.
class Gruppen : public GruppenanwendungZuerst, public Familie {
protected:
    // Familie::SetUp has to run first, since everything after it uses the temporary folder and the
    // database. The program folder is then pointed at that temporary folder, so pictures are
    // looked up among the files laid out here.
    void SetUp() override
    {
        Familie::SetUp();
        sys::setProgramFolder(dir.path());
        // the texts these routines ask with
        testhilfe::Sprachtexte_setzen(dir.filePath(QStringLiteral("language.mdb")),
                                      {{233, QStringLiteral("Datei überschreiben?")},
                                       {4735, QStringLiteral("Verkleinern um #SCALE# %?")},
                                       {8077, QStringLiteral("#Zahl# Tafeln?")},
                                       {5301, QStringLiteral("Stammbaum")},
                                       {5302, QStringLiteral("Galerie")},
                                       {5310, QStringLiteral("Druckvorschau")},
                                       {5311, QStringLiteral("Drucken")},
                                       {5312, QStringLiteral("Seite einrichten")},
                                       {5313, QStringLiteral("Vorherige Seite")},
                                       {5314, QStringLiteral("Nächste Seite")},
                                       {5315, QStringLiteral("Vergrößern")},
                                       {5316, QStringLiteral("Verkleinern")},
                                       {5317, QStringLiteral("Schließen")},
                                       {4042, QStringLiteral("Drucken!")}});
        // The folders must exist before the copy and the saves below, because neither QFile::copy
        // nor QImage::save creates missing ones.
        QDir(dir.path()).mkpath(QStringLiteral("bmp/prog"));
        QDir(dir.path()).mkpath(QStringLiteral("bmp/baum"));
        QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KD_SOURCE_DIR "/data/program/bmp/prog/bildfehlt.gif"),
                                dir.filePath(QStringLiteral("bmp/prog/bildfehlt.gif"))));
        // Kept in memory so that tests can recognise the placeholder by its size, without fixing
        // its dimensions here.
        platzhalter = QImage(dir.filePath(QStringLiteral("bmp/prog/bildfehlt.gif")));
        ASSERT_FALSE(platzhalter.isNull());
        // 40 x 20 is the size by which the tests recognise that the real photo was loaded.
        QImage foto(40, 20, QImage::Format_RGB32);
        foto.fill(Qt::red);
        ASSERT_TRUE(foto.save(dir.filePath(QStringLiteral("Bilder/foto.png"))));
        einstellung(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), dir.filePath(QStringLiteral("Bilder")));
        einstellung(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
        bildsatz(3, QStringLiteral("/weg/alt/"), QStringLiteral("foto.png"));  // found in the pictures folder
        // The opposite case to record 3: the folder is right but holds no such file, so record 4
        // ends at the placeholder.
        bildsatz(4, dir.filePath(QStringLiteral("Bilder/")), QStringLiteral("fehlt.png"));
        person(12, "Anna", "Beispiel", "W");
        // Anna refers to picture record 3 and Karl to none. The tests of adding and removing
        // picture members rely on this difference.
        setze(12, QStringLiteral("bild"), db::Value(3));
        person(13, "Karl", "Beispiel", "M");
    }
    // The scripts set by the tests capture local variables of the test body by reference, and
    // these are gone by now. The script is emptied before the base class cleans up, so no later
    // question can reach them.
    void TearDown() override
    {
        Ui::setSkript({});
        Familie::TearDown();
    }
    // Inserts a picture record under a number chosen by the caller, the same number that leads a
    // picture tag such as "3|B|". Folder and file name are stored separately, and the folders
    // passed here end with a slash.
    void bildsatz(qint64 n, const QString& pfad, const QString& datei)
    {
        db->execute(
            QStringLiteral("INSERT INTO Bilder (Counter, Listentext, bildpfad, bildfile, Ort, Referenz, markierung, marker) "
                           "VALUES (?, 'x', ?, ?, 0, 0, 0, 0)"),
            {db::Value(n), db::Value(pfad), db::Value(datei)});
    }
    QString ini(const QString& a, const QString& k)
    {
        return INI::ini_lesen(Programm::programmIni(), a, k, QStringLiteral("<none>"));
    }
    // A person group of person p at 0, 0, 200 x 100 with the given master tags.
    fc::Group* personengruppe(qint64 p, const QString& mastertags, bool mit_bild)
    {
        fc::Box* m = chart.createBox(0, 0, 200, 100);
        // The person tag carries two rectangles in percent of the master: the values with plus (0,
        // 0, 70, 100) apply beside a picture, those with minus (5, 5, 95, 95) without one. The
        // leading number is the person, and 0 makes an empty box.
        fc::Group* g = Flowchart::tafelgruppe_erstellen(
            &chart, QStringLiteral("|GP|"), QStringLiteral("%1|P|V0|M0||%L+0|%T+0|%R+70|%B+100|%L-5|%T-5|%R-95|%B-95").arg(p),
            mit_bild ? QStringLiteral("%1|B|").arg(p) : QString(), m);
        // Appended only now, because making the group leaves the master's tag string equal to the
        // bare kind. Tags set before the call would not survive it.
        m->userString += mastertags;
        return g;
    }
    fc::Chart chart;
    QImage platzhalter;
};

// Covers how kind, person tag and picture tag decide which members a new group gets. Rectangles
// are left, top, right and bottom in percent of the master: with the master at 50, 40 and 200 x
// 100, {10, 0, 80, 90} spans x from 70 to 210 and y from 40 to 130.
TEST_F(Gruppen, MakingAGroupByKind)
{
    struct C {
        const char* art;
        const char* mitglied;
        const char* bild;
        std::vector<Rechteck> plaetze;  // in the group's order
    };
    const char* rtf = R"({\rtf1\ansi Hallo {\b Welt}})";
    // A person with picture tag "3|B|" gets two members, while "12-3|B|" or an empty picture tag
    // leaves one member that fills the master. The unknown kind "|GX|" still yields a group, but
    // an empty one.
    for (const C& c :
         {C{"|GP|", "12|P|V0|M0|", "3|B|", {{10, 0, 80, 90}, {0, 0, 75, 100}}},
          C{"|GP|", "12|P|V0|M0|", "12-3|B|", {{0, 0, 100, 100}}}, C{"|GP|", "12|P|V0|M0|", "", {{0, 0, 100, 100}}},
          C{"|GB|", "", "7|B|X5|Y5|", {{0, 0, 100, 100}}}, C{"|GT|", "", rtf, {{0, 0, 100, 100}}}, C{"|GX|", "", "", {}}}) {
        SCOPED_TRACE(c.art + std::string(" ") + c.bild);
        fc::Box* m = chart.createBox(50, 40, 200, 100);
        fc::Group* g = Flowchart::tafelgruppe_erstellen(&chart, QLatin1String(c.art), QLatin1String(c.mitglied),
                                                        QString::fromLatin1(c.bild), m);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(m->userString, QLatin1String(c.art));
        // 510 is the sum of the powers of two from 2 to 256, so bits 1 to 8 are set and bit 0 is
        // clear. It is expected for each kind, the unknown one included.
        EXPECT_EQ(m->mnpHandlesMask, 510);
        ASSERT_EQ(g->members().size(), c.plaetze.size());
        for (size_t i = 0; i < c.plaetze.size(); ++i)
            EXPECT_EQ(gruppenplatz(g, g->members()[i].box), c.plaetze[i]) << i;
        // Only the person groups have such a member; for the other kinds the search gives nullptr
        // and the block is skipped. The tag field takes the number that leads the tag string, 12
        // here.
        if (fc::Box* p = mitglied(g, "|P|")) {
            EXPECT_EQ(p->tag, 12);
            EXPECT_TRUE(p->font.has_value());
        }
        if (QLatin1String(c.art) == u"|GB|") {
            EXPECT_EQ(g->members()[0].box->picturePos, 1);
            EXPECT_EQ(g->members()[0].box->bounds(), m->bounds());
        }
        if (QLatin1String(c.art) == u"|GT|") {
            const fc::Box* t = g->members()[0].box;
            // The RTF source stays in the tag string behind "|T|", while the text field holds the
            // converted markup.
            EXPECT_EQ(t->userString, QStringLiteral("|T|") + QLatin1String(rtf));
            EXPECT_EQ(t->text, QStringLiteral("Hallo <b>Welt"));  // runs open at the end stay open
            EXPECT_EQ(t->textPlacement, fc::TextTop);
        }
    }
}

// The number argument works in both directions. For a person member, 0 means "take the number from
// the tag" and the number used comes back, while another number takes precedence. A picture member
// follows its tag whatever is passed.
TEST_F(Gruppen, FillingPersonPictureAndTextMembers)
{
    einstellung(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), QStringLiteral("2"));
    fc::Box* p = chart.createBox(0, 0, 100, 50);
    // The tag deliberately has no "|TU" part, so that filling has to add it from the Textumfang
    // setting made above.
    p->userString = QStringLiteral("12|P|V0|M0|");
    qint64 n = 0;
    Flowchart::tafel_fuellen(db.get(), p, n);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(kennungwert_lesen(p->userString, QStringLiteral("|TU")), QStringLiteral("2"));  // appended from the setting
    EXPECT_EQ(p->text, ZIVIR1::Tafeltext_bilden(*db, 12, ZIVIR1::Textumfang_lesen(QStringLiteral("2")), true));
    EXPECT_TRUE(p->text.contains(QLatin1String("<b>")));
    // The tooltip holds the same person as plain text, so none of the markup from the box text may
    // appear in it.
    EXPECT_FALSE(p->toolTipText.contains(QLatin1Char('<')));
    EXPECT_TRUE(p->toolTipText.contains(QLatin1String("Anna")));
    n = 13;  // a number given wins over the tag's
    Flowchart::tafel_fuellen(db.get(), p, n);
    EXPECT_TRUE(p->text.contains(QLatin1String("Karl")));
    // Back to 0, because the call before was given 13 and any number other than 0 would be used
    // instead of the tag's.
    n = 0;
    Flowchart::tafel_fuellen(nullptr, p, n);  // no text: a blank
    EXPECT_EQ(p->text, QStringLiteral(" "));

    struct B {
        const char* kennung;
        int breite;
    };  // 0: no picture, -1: the placeholder
    // Record 3 loads the 40 x 20 photo. Record 4 exists without its file, and -1 and 77 have no
    // record, so these three show the placeholder. Number 0 means no picture at all.
    for (const B& c : {B{"3|B|", 40}, B{"4|B|", -1}, B{"-1|B|", -1}, B{"77|B|", -1}, B{"0|B|", 0}}) {
        SCOPED_TRACE(c.kennung);
        fc::Box* b = chart.createBox(0, 0, 10, 10);
        // An old 5 x 5 picture is put in first, so the test notices if filling leaves it standing,
        // above all for number 0, where the box must end up empty.
        b->picture = QImage(5, 5, QImage::Format_RGB32);
        b->userString = QLatin1String(c.kennung);
        qint64 nummer = 12;  // always replaced by the tag's number
        Flowchart::tafel_fuellen(db.get(), b, nummer);
        EXPECT_EQ(nummer, Flowchart::fuehrende_zahl(b->userString));
        if (c.breite == 0) {
            EXPECT_TRUE(b->picture.isNull());
        } else {
            EXPECT_EQ(b->picture.size(), c.breite < 0 ? platzhalter.size() : QSize(40, 20));
            EXPECT_EQ(b->picturePos, 1);
        }
    }
    fc::Box* t = chart.createBox(0, 0, 10, 10);
    t->userString = QStringLiteral("|T|x");
    // A text member has no tooltip of its own, so an old one has to disappear when the member is
    // filled.
    t->toolTipText = QStringLiteral("alt");
    Flowchart::tafel_fuellen(db.get(), t, n);
    EXPECT_TRUE(t->toolTipText.isEmpty());
}

// Each part sets tags on the master and then runs the loader, which adds, removes and places
// members according to those tags, the person's record and the switch "|%B." with J or N.
TEST_F(Gruppen, PicturesPlacedByTheMasterAndPersonTags)
{
    // The picture's rectangle lies in the master's tags: left 70, top 0, right 100, bottom 100.
    // Beside it the person member ends at 70, so the two share the box without overlapping.
    const QString bild = QStringLiteral("|%BL70|%BT0|%BR100|%BB100");
    // a person with a picture, pictures shown: picture member made, both at their rectangles
    fc::Group* g = personengruppe(12, QStringLiteral("|%B.J") + bild, false);
    // The group was made without a picture tag, so the picture member must come from Anna's
    // record, which names picture 3.
    Flowchart::gruppenbilder_laden(db.get(), g, &chart);
    fc::Box* b = mitglied(g, "|B|");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->userString, QStringLiteral("3|B|"));
    EXPECT_EQ(b->picture.width(), 40);
    EXPECT_EQ(gruppenplatz(g, b), (Rechteck{70, 0, 100, 100}));
    EXPECT_EQ(gruppenplatz(g, mitglied(g, "|P|")), (Rechteck{0, 0, 70, 100}));
    // The stacking order matters as much as the rectangles: master at the bottom, person above it,
    // picture on top. A filled master in front would hide its members.
    EXPECT_GT(b->ZIndex(), mitglied(g, "|P|")->ZIndex());
    EXPECT_GT(mitglied(g, "|P|")->ZIndex(), g->MainObject()->ZIndex());
    // pictures switched off: the member goes, the person takes its rectangle without picture
    g->MainObject()->userString =
        Flowchart::kennungwert_setzen(g->MainObject()->userString, QStringLiteral("|%B."), QStringLiteral("N"));
    // Setting the tag only edits a string; this second run carries it out. The person member
    // changes from the plus rectangle (0, 0, 70, 100) to the minus rectangle (5, 5, 95, 95).
    Flowchart::gruppenbilder_laden(db.get(), g, &chart);
    EXPECT_EQ(mitglied(g, "|B|"), nullptr);
    EXPECT_EQ(gruppenplatz(g, mitglied(g, "|P|")), (Rechteck{5, 5, 95, 95}));
    // a person without a picture loses the picture member even when pictures are shown
    fc::Group* ohne = personengruppe(13, QStringLiteral("|%B.J") + bild, true);
    ASSERT_NE(mitglied(ohne, "|B|"), nullptr);
    Flowchart::gruppenbilder_laden(db.get(), ohne, &chart);
    EXPECT_EQ(mitglied(ohne, "|B|"), nullptr);
    ASSERT_EQ(ohne->members().size(), 1u);
    // an empty box (number 0) shows the placeholder
    fc::Group* leer = personengruppe(0, QStringLiteral("|%B.J") + bild, false);
    Flowchart::gruppenbilder_laden(db.get(), leer, &chart);
    ASSERT_NE(mitglied(leer, "|B|"), nullptr);
    EXPECT_EQ(mitglied(leer, "|B|")->picture.size(), platzhalter.size());

    // a picture group: placed when its record exists and pictures are shown
    fc::Box* m = chart.createBox(0, 0, 100, 100);
    fc::Group* gb = Flowchart::tafelgruppe_erstellen(&chart, QStringLiteral("|GB|"), QString(), QStringLiteral("3|B|"), m);
    m->userString += QStringLiteral("|%B.J|%BL10|%BT10|%BR300|%BB90");
    Flowchart::gruppenbilder_laden(db.get(), gb, &chart);
    EXPECT_EQ(gruppenplatz(gb, mitglied(gb, "|B|")), (Rechteck{10, 10, 255, 90}));  // clamped to 255
    mitglied(gb, "|B|")->userString = QStringLiteral("88|B|");                      // no such record: left as it is
    Flowchart::gruppenbilder_laden(db.get(), gb, &chart);
    EXPECT_EQ(gruppenplatz(gb, mitglied(gb, "|B|")), (Rechteck{10, 10, 255, 90}));
    // a text group: at the master's text rectangle
    fc::Box* tm = chart.createBox(0, 0, 100, 100);
    fc::Group* gt = Flowchart::tafelgruppe_erstellen(&chart, QStringLiteral("|GT|"), QString(), QStringLiteral("Text"), tm);
    // The right edge 7.6 is rounded to the nearest whole percent, so the expected rectangle ends
    // at 8 rather than 7.
    tm->userString += QStringLiteral("|%L+5|%T+6|%R+7.6|%B+80");
    Flowchart::gruppenbilder_laden(db.get(), gt, &chart);
    EXPECT_EQ(gruppenplatz(gt, gt->members()[0].box), (Rechteck{5, 6, 8, 80}));

    // the master's own picture: the program folder for "\apppath\", else the chart pictures folder
    QImage eigen(8, 6, QImage::Format_RGB32);
    eigen.fill(Qt::blue);
    ASSERT_TRUE(eigen.save(dir.filePath(QStringLiteral("eigen.png"))));
    ASSERT_TRUE(eigen.save(dir.filePath(QStringLiteral("bmp/baum/baum.png"))));
    // "\apppath\" stands for the program folder, which SetUp set to the temporary folder, so this
    // resolves to the eigen.png saved there.
    tm->userString = Flowchart::kennungwert_setzen(tm->userString, QStringLiteral("|%G"), QStringLiteral("\\apppath\\eigen.png"));
    Flowchart::gruppenbilder_laden(db.get(), gt, &chart);
    EXPECT_EQ(tm->picture.size(), QSize(8, 6));
    // Both test pictures measure 8 x 6. Without emptying the field, the next size check would pass
    // on the picture left over from the previous load.
    tm->picture = QImage();
    // The folder C:\alt is dropped and only the file name counts; baum.png is then found under
    // bmp/baum.
    tm->userString = Flowchart::kennungwert_setzen(tm->userString, QStringLiteral("|%G"), QStringLiteral("C:\\alt\\baum.png"));
    Flowchart::gruppenbilder_laden(db.get(), gt, &chart);
    EXPECT_EQ(tm->picture.size(), QSize(8, 6));
    tm->userString = Flowchart::kennungwert_setzen(tm->userString, QStringLiteral("|%G"), QString());
    Flowchart::gruppenbilder_laden(db.get(), gt, &chart);
    EXPECT_TRUE(tm->picture.isNull());
}

TEST_F(Gruppen, SizingEachMode)
{
    // picture group: a share of the picture's size plus the margins
    fc::Box* m = chart.createBox(0, 0, 100, 100);
    // X5 and Y4 are margins in the picture tag. Each counts on both sides, adding 10 to the width
    // and 8 to the height.
    fc::Group* gb = Flowchart::tafelgruppe_erstellen(&chart, QStringLiteral("|GB|"), QString(), QStringLiteral("3|B|X5|Y4|"), m);
    fc::Box* b = gb->members()[0].box;
    // Set directly, since sizing works from the picture held by the box and not from the file
    // behind record 3.
    b->picture = QImage(200, 100, QImage::Format_RGB32);
    struct C {
        const char* modus;
        QSizeF master;
    };
    // With a 200 x 100 picture, "50" gives 100 + 10 by 50 + 8, which is 110 x 58, and "10" gives
    // 20 + 10 by 10 + 8, which is 30 x 18. "gleich" takes the full size, 210 x 108, and so does a
    // mode that is no number.
    for (const C& c : {C{"50", {110, 58}}, C{"10", {30, 18}}, C{"gleich", {210, 108}}, C{"abc", {210, 108}}}) {
        Flowchart::tafelgroesse_anpassen(gb, QLatin1String(c.modus));
        EXPECT_EQ(m->bounds().size(), c.master) << c.modus;
    }
    m->SetSize(400, 200);  // member 400 x 200 at a share of 1
    // "min" brings the enlarged member back to its picture's own 200 x 100. The master gets the
    // same size, without the margins that the percentage modes add.
    Flowchart::tafelgroesse_anpassen(gb, QStringLiteral("min"));
    EXPECT_EQ(b->bounds().size(), QSizeF(200, 100));
    EXPECT_EQ(m->bounds().size(), QSizeF(200, 100));

    // person group: the fixed size, the percentages leave it alone
    fc::Group* gp = personengruppe(12, QString(), false);
    fc::Box* pm = gp->MainObject();
    Flowchart::tafelgroesse_anpassen(gp, QStringLiteral("50"));
    EXPECT_EQ(pm->bounds().size(), QSizeF(200, 100));
    einstellung(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("FIXBreite"), QStringLiteral("260"));
    einstellung(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("FIXHoehe_var"), QStringLiteral("90"));
    // For a person group this mode takes width and height from the two settings just made, not
    // from the contents of the box.
    Flowchart::tafelgroesse_anpassen(gp, QStringLiteral("gleich"));
    EXPECT_EQ(pm->bounds().size(), QSizeF(260, 90));
    // "min" on a text that never wraps ends at 100 x 50, the master at the member's share of it
    fc::Box* p = mitglied(gp, "|P|");
    p->text = QStringLiteral("Anna");
    // The step before left the master at 260 x 90, so the starting size is restored. A single
    // short word cannot wrap, so nothing but the lower limit of 100 x 50 stops the narrowing.
    pm->SetSize(200, 100);  // member at 0, 0, 100, 100: share 1
    Flowchart::tafelgroesse_anpassen(gp, QStringLiteral("min"));
    EXPECT_EQ(p->bounds().size(), QSizeF(100, 50));
    EXPECT_EQ(pm->bounds().size(), QSizeF(100, 50));
    // a number 0 box shows the setting ohneNamen
    fc::Group* leer = personengruppe(0, QString(), false);
    einstellung(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QStringLiteral("unbekannt"));
    // Sizing does more than measure here: for number 0 it also writes the text of the member, so
    // the setting must be in place before the call.
    Flowchart::tafelgroesse_anpassen(leer, QStringLiteral("min"));
    EXPECT_EQ(mitglied(leer, "|P|")->text, QStringLiteral("unbekannt"));

    // text group: narrowed until the text needs more room, and always ends
    fc::Box* tm = chart.createBox(0, 0, 300, 100);
    fc::Group* gt = Flowchart::tafelgruppe_erstellen(&chart, QStringLiteral("|GT|"), QString(), QString(), tm);
    fc::Box* t = gt->members()[0].box;
    // The long text can stop the narrowing by wrapping; the single letter and the empty text
    // cannot, so they check that the loop ends by itself. Each round starts from the size the
    // previous one left.
    for (const char* text : {"ein Text mit mehreren Wörtern, der sich umbrechen lässt", "x", ""}) {
        t->text = QString::fromUtf8(text);
        Flowchart::tafelgroesse_anpassen(gt, QStringLiteral("min"));
        EXPECT_GE(t->bounds().height(), t->heightForWidth(t->bounds().width())) << text;
        EXPECT_EQ(t->textPlacement, fc::TextTop) << text;
        // The text member covers the whole master, so both must end at the same size.
        EXPECT_EQ(tm->bounds().size(), t->bounds().size()) << text;
    }
}

// Style values are read from keys that begin with the style name passed to the refresh, here
// "TMP". The last argument chooses the groups: 0 takes the selected ones after a question, -1
// takes all groups of the kind without asking.
TEST_F(Gruppen, RefreshUnderEachAnswer)
{
    const QString a = QStringLiteral("Stammbaumform_Tafel");
    // The colour number has red in its lowest byte, as in a Windows colour value, so 255 is pure
    // red. This is what the fill checks compare with.
    einstellung(a, QStringLiteral("TMP_Hintergrundfarbe0_GRP"), QStringLiteral("255"));
    einstellung(a, QStringLiteral("TMP_Schrift-Name_Tafel"), QStringLiteral("Liberation Serif"));
    einstellung(a, QStringLiteral("TMP_Textumfang_Tafel"), QStringLiteral("2"));
    std::vector<fc::Group*> gruppen;
    for (qint64 p : {12, 13, 13})
        gruppen.push_back(personengruppe(p, QString(), false));
    for (fc::Group* g : gruppen) {
        g->MainObject()->setSelected(true);
        // Making a group gives the person member a font. Removing it lets the test see whether a
        // refresh has set one.
        mitglied(g, "|P|")->font.reset();
    }
    // Person 13 is there twice, once selected and once not, so a difference between the last two
    // groups can only come from the selection.
    gruppen[2]->MainObject()->setSelected(false);
    QStringList gefragt;
    int antwort = 3;
    // The answer is the position of the button, counted from 1. The script captures by reference,
    // so assigning to antwort changes the reply to the next question without setting a new script.
    Ui::setSkript([&](const Ui::Frage& f) {
        gefragt << f.text;
        // the three-button box: "Standard", "Übernehmen", "Abbrechen"
        EXPECT_EQ(f.art, Ui::Frage::Art::Dreiknopf);
        EXPECT_EQ(f.beschriftungen,
                  (QStringList{Sprachemodul::Text_holen(8092), Sprachemodul::Text_holen(8090), Sprachemodul::Text_holen(8091)}));
        return Ui::Antwort{antwort, {}};
    });
    // The order of the cases matters. Only the fill colour is reset between rounds; text and font
    // stay. Cancel must come first, while the box has no text yet, and the answer that sets the
    // font must come last.
    struct C {
        int antwort;
        bool geaendert;
        bool schrift;
    };
    // Abbrechen (and Escape) restyles nothing; Übernehmen keeps the boxes' fonts; Standard takes the style's
    for (const C& c : {C{3, false, false}, C{2, true, false}, C{1, true, true}}) {
        SCOPED_TRACE(c.antwort);
        antwort = c.antwort;
        gefragt.clear();
        for (fc::Group* g : gruppen)
            g->MainObject()->fillColor = Qt::white;
        Flowchart::gruppen_auffrischen(db.get(), QStringLiteral("Stammbaumform"), &chart, QStringLiteral("|GP|"),
                                       QStringLiteral("TMP"), 0);
        // Three groups of this kind exist but two are selected, so the question counts 2. It must
        // be asked exactly once in each round.
        EXPECT_EQ(gefragt, QStringList{QStringLiteral(" 2 Tafeln?")});
        // The master's userData has to be 0 after each answer, Cancel included, so that no mark
        // from one run carries over into the next.
        for (fc::Group* g : gruppen)
            EXPECT_EQ(g->MainObject()->userData, 0);
        EXPECT_EQ(gruppen[0]->MainObject()->fillColor == QColor(Qt::red), c.geaendert);
        EXPECT_EQ(gruppen[1]->MainObject()->fillColor == QColor(Qt::red), c.geaendert);
        EXPECT_EQ(gruppen[2]->MainObject()->fillColor, QColor(Qt::white));  // not selected
        EXPECT_EQ(mitglied(gruppen[0], "|P|")->font.has_value(), c.schrift);
        EXPECT_EQ(mitglied(gruppen[0], "|P|")->text.contains(QLatin1String("Anna")), c.geaendert);
    }
    // a much larger font: the refreshed box grows until its text fits
    einstellung(a, QStringLiteral("TMP_Schrift-Size_Tafel"), QStringLiteral("72"));
    fc::Box* anna = mitglied(gruppen[0], "|P|");
    // Remembered before the refresh, to show that the height grew with the 72 point font.
    const QSizeF klein = gruppen[0]->MainObject()->bounds().size();
    antwort = 1;
    Flowchart::gruppen_auffrischen(db.get(), QStringLiteral("Stammbaumform"), &chart, QStringLiteral("|GP|"),
                                   QStringLiteral("TMP"), 0);
    ASSERT_TRUE(anna->font.has_value());
    EXPECT_EQ(anna->font->pointSize(), 72);
    // Half a unit of tolerance, because the needed height and the box height are fractional
    // values.
    EXPECT_LE(anna->heightForWidth(anna->bounds().width()), anna->bounds().height() + 0.5);
    EXPECT_GT(gruppen[0]->MainObject()->bounds().height(), klein.height());
    einstellung(a, QStringLiteral("TMP_Schrift-Size_Tafel"), QStringLiteral("10"));
    // every group of the kind, without a question; other kinds are left alone
    gefragt.clear();
    // The third group is still not selected, so its turning red shows that -1 ignores the
    // selection.
    Flowchart::gruppen_auffrischen(db.get(), QStringLiteral("Stammbaumform"), &chart, QStringLiteral("|GP|"),
                                   QStringLiteral("TMP"), -1);
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(gruppen[2]->MainObject()->fillColor, QColor(Qt::red));
    // The chart of this test holds person groups only, so a refresh for "|GB|" finds nothing to
    // restyle and the red from the run before must remain.
    Flowchart::gruppen_auffrischen(db.get(), QStringLiteral("Stammbaumform"), &chart, QStringLiteral("|GB|"),
                                   QStringLiteral("STANDART"), -1);
    EXPECT_EQ(gruppen[2]->MainObject()->fillColor, QColor(Qt::red));
}

// A minimal owner window for the routines that expect one. It points to the fixture's chart
// without owning it, has no database, and records each overview notice in order, so that a notice
// sent twice shows up as well as one that is missing.
struct Fenster : Flowchart::Aufrufer {
    fc::Chart* chart;
    std::vector<bool> uebersicht;
    explicit Fenster(fc::Chart* c) : chart(c) {}
    QString Name() const override { return QStringLiteral("Stammbaumform"); }
    fc::Chart* FC() const override { return chart; }
    db::Database* Datenbank() const override { return nullptr; }
    const Programm::Zustand& Programmzustand() const override { return Programm::zustand(); }
    void Uebersicht(bool offen) override { uebersicht.push_back(offen); }
};

TEST_F(Gruppen, OverviewTellsItsWindowWhenItOpensAndCloses)
{
    Fenster f(&chart);
    {
        Flowchart::Stammbaumuebersichtform u(&f);
        EXPECT_EQ(f.uebersicht, std::vector<bool>{true});
        EXPECT_TRUE(u.windowFlags() & Qt::WindowStaysOnTopHint);
        // Closing reports false at once. The destructor at the end of the block must not report
        // again, which the count of 2 after the block checks.
        u.done(0);
        EXPECT_EQ(f.uebersicht, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(f.uebersicht.size(), 2u);
    {
        // Here done is never called, so the destructor itself has to send the closing notice.
        Flowchart::Stammbaumuebersichtform u(&f);
    }  // closed by its window going away
    EXPECT_EQ(f.uebersicht, (std::vector<bool>{true, false, true, false}));
}

// Runs the export with scripted answers. The expected order of questions is the export form, the
// file dialog, then a message about overwriting or reducing where one is needed.
TEST_F(Gruppen, PictureExportAsTheToolBarRunsIt)
{
    Flowchart::Chartdialoge_registrieren();
    Fenster f(&chart);
    // Large enough to bring up the reduction question; at 50 % the written picture measures 3200 x
    // 2000.
    chart.setDocRect(QRectF(0, 0, 6400, 4000));
    struct Schritt {
        Ui::Frage::Art art;
        int ergebnis;
        QString text;
    };
    std::vector<Schritt> antworten;
    QStringList gefragt;
    // Takes one prepared step per question and checks that its kind matches. Once the steps are
    // used up, further questions are answered with Cancel, so an unexpected one ends the export
    // and does not loop.
    Ui::setSkript([&](const Ui::Frage& q) {
        gefragt << q.text;
        if (antworten.empty())
            return Ui::Antwort{Ui::ErgAbbrechen, {}};
        // A copy, not a reference, because the next line erases the element from the vector.
        const Schritt s = antworten.front();
        antworten.erase(antworten.begin());
        EXPECT_EQ(int(q.art), int(s.art)) << q.text.toStdString();
        // The form itself is not run here, so the script also leaves the ini entry that goes with
        // its result: -1 for OK, 0 for Cancel.
        if (q.art == Ui::Frage::Art::Modal)  // the export dialog's OK or Cancel
            INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Stammbaumform"), QStringLiteral("Grafik_speichern"),
                               s.ergebnis == Ui::ErgOK ? QStringLiteral("-1") : QStringLiteral("0"));
        return Ui::Antwort{s.ergebnis, s.text};
    });
    using A = Ui::Frage::Art;
    // The upper-case ending is deliberate: it must be accepted as PNG just like a lower-case one.
    const QString png = dir.filePath(QStringLiteral("stammbaum.PNG"));
    const QString gnx = dir.filePath(QStringLiteral("stammbaum.gnx"));

    // the dialog cancelled: no file dialog
    antworten = {{A::Modal, Ui::ErgAbbrechen, {}}};
    Flowchart::grafik_exportieren(&f, &chart);
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("FC_Grafikexportform")});
    // a large picture: the reduction question; Cancel writes nothing, OK writes it at 50 %
    for (int ergebnis : {Ui::ErgAbbrechen, Ui::ErgOK}) {
        gefragt.clear();
        // Cancel runs before OK. It has to leave no file behind, since otherwise the second round
        // would meet the overwrite question where the reduction question is expected.
        antworten = {{A::Modal, Ui::ErgOK, {}}, {A::Datei, Ui::ErgOK, png}, {A::Meldung, ergebnis, {}}};
        Flowchart::grafik_exportieren(&f, &chart);
        // QStringList::value returns an empty string when there are fewer entries, so a missing
        // third question fails the comparison and does not read out of range.
        EXPECT_EQ(gefragt.value(2), QStringLiteral("Verkleinern um  50 %?"));
        EXPECT_EQ(QFileInfo::exists(png), ergebnis == Ui::ErgOK);
    }
    EXPECT_EQ(QImage(png).size(), QSize(3200, 2000));
    // The path chosen last is remembered in the ini file.
    EXPECT_EQ(ini(QStringLiteral("Grafikexport"), QStringLiteral("Dateipfad")), png);
    // an existing file: Cancel in the overwrite question goes back to the save dialog
    gefragt.clear();
    // The second path starts with a blank that must be trimmed, as the file is then loaded from
    // the path without it. Four questions in all also shows that the chart's own format brings no
    // reduction question, although the chart is just as large.
    antworten = {{A::Modal, Ui::ErgOK, {}},
                 {A::Datei, Ui::ErgOK, png},
                 {A::Meldung, Ui::ErgAbbrechen, {}},
                 {A::Datei, Ui::ErgOK, QStringLiteral(" ") + gnx}};
    Flowchart::grafik_exportieren(&f, &chart);
    EXPECT_EQ(gefragt.value(2), QStringLiteral("Datei überschreiben?"));
    EXPECT_EQ(gefragt.size(), 4);
    fc::Chart zurueck;
    EXPECT_TRUE(zurueck.loadFile(gnx));  // lower-case ending: the chart's own format
    // The document rectangle has to survive saving and loading unchanged, so no reduction was
    // applied to it.
    EXPECT_EQ(zurueck.docRect(), chart.docRect());
    // the file dialog cancelled, an unknown ending: nothing written
    antworten = {{A::Modal, Ui::ErgOK, {}}, {A::Datei, Ui::ErgAbbrechen, {}}};
    Flowchart::grafik_exportieren(&f, &chart);
    const QString wmf = dir.filePath(QStringLiteral("alt.wmf"));
    antworten = {{A::Modal, Ui::ErgOK, {}}, {A::Datei, Ui::ErgOK, wmf}};
    Flowchart::grafik_exportieren(&f, &chart);
    EXPECT_FALSE(QFileInfo::exists(wmf));
    // Both answers of the last run were used, so the export got as far as the file dialog and
    // turned the .wmf ending down only after that.
    EXPECT_TRUE(antworten.empty());
}

TEST_F(Gruppen, PrintPreviewCaptionsFromTheLanguageTexts)
{
    // Declared before the dialog, which keeps a pointer to it. Locals are destroyed in reverse
    // order, so the printer outlives the dialog.
    QPrinter drucker;
    QPrintPreviewDialog vorschau(&drucker);
    Flowchart::vorschau_beschriften(vorschau, false);
    EXPECT_EQ(vorschau.windowTitle(), QStringLiteral("Druckvorschau - Stammbaum"));
    QStringList texte;
    // The captions are read from the dialog's QAction children, so the test does not depend on how
    // Qt arranges the tool bar.
    for (QAction* a : vorschau.findChildren<QAction*>())
        texte << a->text();
    for (const char* t :
         {"Drucken", "Seite einrichten", "Vorherige Seite", "Nächste Seite", "Vergrößern", "Verkleinern", "Schließen"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    Flowchart::vorschau_beschriften(vorschau, true);
    EXPECT_EQ(vorschau.windowTitle(), QStringLiteral("Druckvorschau - Galerie"));
    // The dialog has been captioned twice by now. Finding one "schliessen" action shows that the
    // second call adds no further close button.
    EXPECT_EQ(vorschau.findChildren<QAction*>(QStringLiteral("schliessen")).size(), 1);
}

TEST_F(Gruppen, ShapesOfTheShapeListAreKnownUnknownOnesDrawnAsRectangles)
{
    // The call returns a reference to a shared list, which is filled here directly. The second
    // string of each pair is the shape name the chart works with.
    ZIVIR1::Formenliste() = {{QStringLiteral("Raute"), QStringLiteral("Diamond")},
                             {QStringLiteral("Wolke"), QStringLiteral("Cloud")}};
    Flowchart::formen_anmelden(&chart);
    EXPECT_TRUE(chart.shapeNames().contains(QStringLiteral("Cloud")));
    const QRectF r(0, 0, 40, 20);
    QPainterPath rechteck;
    rechteck.addRect(r);
    // "Cloud" is listed as a name but has no outline of its own, so it gives the plain rectangle;
    // "Diamond" must differ from it.
    EXPECT_EQ(fc::Chart::shapeOutline(QStringLiteral("Cloud"), r), rechteck);
    EXPECT_NE(fc::Chart::shapeOutline(QStringLiteral("Diamond"), r), rechteck);
    // The list outlives this test, so it is emptied again. The checks above are EXPECT and not
    // ASSERT, so this line is reached even when one of them fails.
    ZIVIR1::Formenliste().clear();
}

// The owner windows' gallery button: the first press creates the gallery, later presses find it,
// and each press names it after the owner.
TEST_F(Familie, AnOwnersGalleryIsCreatedOnceAndNamedAfterItsOwner)
{
    // Same source number 7 but another source kind. The search must use both, or the call for 'D'
    // would find this gallery and rename it.
    db->execute(QStringLiteral("INSERT INTO Galerie (Counter, Quelle, Quelle_art, Name) VALUES (1, 7, 'F', 'Familie')"));
    const qint64 g = ZIVIR1::Galerie_fuer(*db, 7, QStringLiteral("D"), QStringLiteral("Muster, Anna"));
    EXPECT_EQ(g, 2);
    // The second call finds gallery 2 again but gives it the new name. The 300 characters are cut
    // to 255, as the check of the stored name shows.
    EXPECT_EQ(ZIVIR1::Galerie_fuer(*db, 7, QStringLiteral("D"), QString(300, u'x')), g);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie WHERE Quelle = 7 AND Quelle_art = 'D'")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Galerie WHERE Counter = 2")).text().size(), 255);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Hintergrundbild FROM Galerie WHERE Counter = 2")).text(),
              QStringLiteral("Buch.gif"));
    // A new gallery starts without entries.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Galerie_DS WHERE Galerie = 2")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM Galerie WHERE Counter = 1")).text(), QStringLiteral("Familie"));
    // A plain search answers 0 for an owner without a gallery.
    EXPECT_EQ(ZIVIR1::Galerie_suchen(*db, 8, QStringLiteral("D")), 0);
}

// A person imported with the call-name markers in the given names (the words keep them): the box
// shows the call name underlined, as a call-name word, and its plain text is the name as the
// reports print it, without markers; the spouse's line too.
TEST_F(Gruppen, ImportedCallNameMarkersInTheBoxText)
{
    // \xC2\xB0 is the degree sign in UTF-8. The literal is split before "Anna" because a hex
    // escape takes in every hex digit that follows, and the A would become part of it. The people
    // land in a database file of their own, apart from the fixture's.
    const QString datei = testhilfe::gedcomImportieren(
        QByteArray("0 HEAD\n1 CHAR UTF-8\n"
                   "0 @I1@ INDI\n1 NAME \xC2\xB0Wilhelm\xC2\xB0 Friedrich /M\xC3\xBCller/\n1 SEX M\n1 FAMS @F1@\n"
                   "0 @I2@ INDI\n1 NAME Maria \xC2\xB0"
                   "Anna\xC2\xB0 /Schmidt/\n1 SEX F\n1 FAMS @F1@\n"
                   "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 5 MAY 1875\n0 TRLR\n"),
        dir.path(), QStringLiteral("import.KD"));
    ASSERT_FALSE(datei.isEmpty());
    auto d = db::Database::open(datei);
    const auto ruf = ZIVIR1::Rufnamenmarker(*d);
    ASSERT_EQ(ruf.first, QStringLiteral("°"));
    // Looks the person up by a part of the given names, which still contain the markers, and
    // builds the name without them. If no record is found it returns an empty string, so the test
    // reports a failure and does not read an empty optional.
    auto name = [&](const char* vorname) {
        const auto n =
            Saetze::Personen::namen(*d, d->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, ?1) > 0"),
                                                  {db::Value(QString::fromUtf8(vorname))})
                                            .toInt());
        EXPECT_TRUE(n.has_value());
        return n ? ZIVIR1::Personenname(n->vnamen, n->nnamen, ruf) : QString();
    };
    const QString er = name("Wilhelm"), sie = name("Anna");
    ASSERT_EQ(er, QStringLiteral("Wilhelm Friedrich Müller"));
    const qint64 nummer = d->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, 'Wilhelm') > 0")).toInt();
    for (const char* code : {"8DEHO", "2DEH", "6"}) {
        SCOPED_TRACE(code);
        fc::Box* p = chart.createBox(0, 0, 100, 50);
        // The tag brings its own "|TU" part, so each round uses the given text extent and not the
        // setting.
        p->userString = QString::number(nummer) + QStringLiteral("|P|V0|M0||TU") + QLatin1String(code);
        qint64 n = 0;
        Flowchart::tafel_fuellen(d.get(), p, n);
        EXPECT_FALSE(p->text.contains(u'°')) << p->text.toStdString();
        EXPECT_TRUE(p->text.contains(QLatin1String("<u>Wilhelm</u>"))) << p->text.toStdString();
        QStringList zeilen = p->toolTipText.split(QLatin1Char('\n'));
        // Removes indentation and repeated blanks, so that whole lines can be compared with the
        // names.
        for (QString& z : zeilen)
            z = z.simplified();
        EXPECT_EQ(zeilen.value(0), er);
        // Only the two extents that contain E are expected to list the spouse; her name may stand
        // alone on the line or follow the marriage sign "oo ".
        if (QLatin1String(code).contains(u'E')) {  // the spouse's line, after the marriage's
            EXPECT_TRUE(zeilen.contains(sie) || zeilen.contains(QStringLiteral("oo ") + sie)) << p->toolTipText.toStdString();
        }
    }
}

}  // namespace

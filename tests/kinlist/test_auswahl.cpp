#include "fixture.h"

#include "reports/kinlist/auswahl.h"
#include "reports/kinlist/einstellungen.h"
#include "reports/kinlist/vorlage.h"

#include "reportframe/allgemein.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "reportframe/kontext.h"

#include "tests/hilfen/alte_einstellungen.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/satellit.h"
#include "tests/hilfen/dateien.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/pdftext.h"
#include "tests/hilfen/tippen.h"
#include "ui/rtf_leiste.h"
#include "ui/richtextbox.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QByteArray>
#include <QFrame>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace Kinlist;

namespace {

class Fenster : public Familie {
protected:
    void SetUp() override
    {
        Familie::SetUp();
        QDir(dir.path()).mkpath(QStringLiteral("listen"));
        const QString ini = pfad(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), pfad(QStringLiteral("test.KD")));
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Untertyp"), QStringLiteral("Datenblattform"));
        INI::ini_schreiben(ini, QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QStringLiteral("1"));
        Sprachemodul::Sprachdatenbank_schliessen();
        // The window's own questions are recorded with the messages, in order.
        Auswahl::frage() = [this](const QString& t, int, int) {
            Benutzer::Frage f;
            f.text = t;
            benutzer.gestellt.push_back(f);
            return int(QMessageBox::No);
        };
        ASSERT_TRUE(testhilfe::satellitenfenster_starten(w, pfad(QStringLiteral("listen")), benutzer, Datenbankmodul::offen()));
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        delete w;
        Auswahl::frage() = {};
        Datenbankmodul::offen().schliessen();
        Familie::TearDown();
    }
    Auswahl* w = nullptr;
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

// The window takes over the person of the main program's data sheet, marks its descendants and
// prints them into the preview.
TEST_F(Fenster, KontextMarkierenDrucken)
{
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 11);
    ASSERT_TRUE(testhilfe::kind<QListWidget>(w, "liste(0)")->currentItem());
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->currentItem()->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(1)")->count(), 6);
    EXPECT_TRUE(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text().startsWith(Sprachemodul::Text_holen(886)));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(),
              testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text());
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Nummerierung")->count(), 4);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "EAusgabeart")->currentData().toInt(), 2);

    // Sort order 1 offers the numberings 100 and 101.
    testhilfe::kind<QComboBox>(w, "Sortierfolge")->setCurrentIndex(1);
    ASSERT_EQ(testhilfe::kind<QComboBox>(w, "Nummerierung")->count(), 2);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Nummerierung")->itemData(0).toInt(), 100);
    EXPECT_EQ(testhilfe::kind<QComboBox>(w, "Nummerierung")->itemData(1).toInt(), 101);
    testhilfe::kind<QComboBox>(w, "Sortierfolge")->setCurrentIndex(0);

    // The other list kind: a new walk, and the question about the title (No keeps it).
    const QString alt = testhilfe::kind<QLineEdit>(w, "Listentitel")->text();
    testhilfe::kind<QRadioButton>(w, "Listenart(1)")->setChecked(true);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(1)")->count(), 1);  // Adam has no parents
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::Text_holen(889)));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(), alt);
    testhilfe::kind<QRadioButton>(w, "Listenart(0)")->setChecked(true);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(1)")->count(), 6);

    w->auswahldrucken();
    print::Control* pv = Modul::PrintView();
    ASSERT_TRUE(pv);
    const auto* t = std::get_if<print::Table>(&pv->document().blocks.front());
    ASSERT_TRUE(t);
    EXPECT_GT(t->rows.size(), 20u);
    EXPECT_FALSE(w->isVisible());

    // A template saved and opened again restores the choices.
    testhilfe::kind<QLineEdit>(w, "Kopfzeile")->setText(QStringLiteral("Kopf|Mitte|Rechts"));
    w->vorlagespeichern(pfad(QStringLiteral("listen/a.kin")));
    w->vorlageoeffnen(Sprachemodul::Text_holen(891));  // saves a.kin, then starts without a template
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(w, "Kopfzeile")->text().isEmpty());
    w->vorlageoeffnen(pfad(QStringLiteral("listen/a.kin")));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Kopfzeile")->text(), QStringLiteral("Kopf|Mitte|Rechts"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(1)")->count(), 6);
    EXPECT_EQ(w->vorlagedatei(), pfad(QStringLiteral("listen/a.kin")));
}

// The date boxes read typed digits as a date on Enter, and the filter reads it: born
// from 12 March 1850 on lets Bert (born that day) in, from the 13th on no longer.
TEST_F(Fenster, DatumTippen)
{
    auto namen = [this] {
        QStringList l;
        for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste(0)")->count(); ++i)
            l << testhilfe::kind<QListWidget>(w, "liste(0)")->item(i)->text().simplified();
        return l.join(u',');
    };
    testhilfe::kind<QCheckBox>(w, "Datumfilter(0)")->setChecked(true);
    QLineEdit* von = testhilfe::kind<QLineEdit>(w, "Presse_Datum_0");
    testhilfe::datumTippen(von, QStringLiteral("12031850"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_EQ(von->text(), QStringLiteral("12-03-1850"));
    EXPECT_EQ(von->text(), QStringLiteral("12-03-1850"));
    EXPECT_TRUE(namen().contains(QStringLiteral("Alt Bert"))) << namen().toStdString();
    EXPECT_FALSE(namen().contains(QStringLiteral("Alt Adam"))) << namen().toStdString();
    testhilfe::datumTippen(von, QStringLiteral("13031850"));
    QTest::keyClick(von, Qt::Key_Return);
    EXPECT_FALSE(namen().contains(QStringLiteral("Alt Bert"))) << namen().toStdString();
    EXPECT_TRUE(namen().contains(QStringLiteral("Alt Clara"))) << namen().toStdString();
    // A year typed as a year ("ABT 1850": the filter's box has no qualifier box) is the year's
    // first day, never a day and a month.
    for (const char* jahr : {"1850", "ABT 1850"}) {
        testhilfe::datumTippen(von, QString::fromLatin1(jahr));
        QTest::keyClick(von, Qt::Key_Return);
        EXPECT_EQ(von->text(), QStringLiteral("01-01-1850")) << jahr;
        EXPECT_TRUE(namen().contains(QStringLiteral("Alt Bert"))) << namen().toStdString();
    }
}

TEST_F(Fenster, FilterUndVorlageOhneDatenbank)
{
    testhilfe::kind<QLineEdit>(w, "Presse")->setText(QStringLiteral("cram"));
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse")->text(), QStringLiteral("*cram*"));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 2);
    testhilfe::kind<QLineEdit>(w, "Presse")->clear();
    testhilfe::kind<QCheckBox>(w, "geschlechtfilter(0)")->setChecked(true);
    testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->setChecked(true);
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 0);

    // Date entries: unknown day and month become the first of January; an impossible date is refused.
    testhilfe::kind<QCheckBox>(w, "geschlechtfilter(0)")->setChecked(false);
    testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->setChecked(false);
    const std::pair<const char*, const char*> daten[] = {
        {"__-__-1850", "01-01-1850"}, {"12-__-1850", "01-01-1850"}, {"__-__-____", "__-__-____"}};
    for (const auto& [ein, aus] : daten) {
        testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QString::fromLatin1(ein));
        emit testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->returnPressed();
        EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->text(), QString::fromLatin1(aus));
    }
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QStringLiteral("31-02-1850"));
    emit testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->returnPressed();
    EXPECT_EQ(benutzer.texte().last(), Sprachemodul::Text_holen(91));
    // Born from 1860 on: the grandchildren and their son; persons without a birth date stay.
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QStringLiteral("01-01-1860"));
    testhilfe::kind<QCheckBox>(w, "Datumfilter(0)")->setChecked(true);
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 3 + 5);
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_0")->setText(QStringLiteral("__-__-____"));
    testhilfe::kind<QLineEdit>(w, "Presse_Datum_1")->setText(QStringLiteral("01-01-1860"));
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 3);  // only a to-date: unknown births drop out

    Vorlage v;
    v.datenbank = pfad(QStringLiteral("fehlt.KD"));
    v.kopfzeile = QStringLiteral("bleibt");
    ASSERT_TRUE(vorlage_schreiben(pfad(QStringLiteral("listen/b.kin")), v));
    w->vorlageoeffnen(pfad(QStringLiteral("listen/b.kin")));
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::Text_holen(842)));
    EXPECT_TRUE(w->vorlagedatei().isEmpty());
    EXPECT_TRUE(testhilfe::kind<QLineEdit>(w, "Kopfzeile")->text().isEmpty());
}

// The formatting toolbar follows the selection in three states; its buttons act on the selection;
// the Font button uses the frame's shared font dialog, which keeps its last values for what the
// selection has only in part.
TEST_F(Fenster, Formatleiste)
{
    for (int i = 0; i < 2; ++i) {
        rtf::RichTextBox& box = *testhilfe::kind<rtf::RichTextBox>(std::to_address(w), QStringLiteral("RTFtextFeld(%1)").arg(i));
        Ui::RTF_Leiste& leiste = *testhilfe::kind<Ui::RTF_Leiste>(std::to_address(w), QStringLiteral("Toolbar%1").arg(i));
        box.setText(QStringLiteral("ab cd"));
        box.setSelStart(0);
        box.setSelLength(2);
        box.setSelBold(true);
        box.selectAllText();
        EXPECT_TRUE(leiste.gemischt(QStringLiteral("Bold"))) << i;
        leiste.klicken(QStringLiteral("Bold"));
        EXPECT_EQ(box.selBold(), std::optional<bool>(true)) << i;
        EXPECT_FALSE(leiste.gemischt(QStringLiteral("Bold")));
        EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Bold")));

        leiste.klicken(QStringLiteral("Bullet"));
        EXPECT_EQ(box.selBullet(), std::optional<bool>(true)) << i;
        EXPECT_EQ(box.bulletIndent(), 300) << i;
        EXPECT_EQ(box.selHangingIndent(), std::optional<int>(300)) << i;
        leiste.klicken(QStringLiteral("Bullet"));
        EXPECT_EQ(box.selBullet(), std::optional<bool>(false)) << i;
        EXPECT_EQ(box.bulletIndent(), 0) << i;
        EXPECT_EQ(box.selHangingIndent(), std::optional<int>(0)) << i;

        leiste.klicken(QStringLiteral("Zentriert"));
        EXPECT_EQ(box.selAlignment(), std::optional<int>(2));
        EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Zentriert")));
        EXPECT_FALSE(leiste.gedrueckt(QStringLiteral("Linksbuendig")));
    }

    std::vector<Modul::Schriftwahl> vorgaben;
    std::optional<Modul::Schriftwahl> antwort;
    Modul::allgemein().Dialog.schrift = [&](const Modul::Schriftwahl& v) {
        vorgaben.push_back(v);
        return antwort;
    };
    rtf::RichTextBox& box = *testhilfe::kind<rtf::RichTextBox>(w, "RTFtextFeld(1)");
    Ui::RTF_Leiste& leiste = *testhilfe::kind<Ui::RTF_Leiste>(w, "Toolbar1");
    box.setText(QStringLiteral("ab cd"));
    box.selectAllText();
    box.setSelFontName(QStringLiteral("Arial"));
    box.setSelFontSize(10);
    box.setSelBold(false);
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelItalic(true);
    box.selectAllText();

    // Cancel leaves the selection as it was.
    leiste.klicken(QStringLiteral("Font"));
    ASSERT_EQ(vorgaben.size(), 1u);
    EXPECT_EQ(vorgaben[0].name, QStringLiteral("Arial"));
    EXPECT_EQ(vorgaben[0].groesse, 10);
    EXPECT_FALSE(vorgaben[0].fett);
    EXPECT_EQ(box.selItalic(), std::nullopt);

    // OK: the whole selection takes every value, colours in the Windows form, and the buttons follow.
    Modul::Schriftwahl s;
    s.name = QStringLiteral("Courier New");
    s.groesse = 14;
    s.fett = true;
    s.kursiv = true;
    s.farbe = 0x0000FF;  // red
    antwort = s;
    leiste.klicken(QStringLiteral("Font"));
    EXPECT_EQ(box.selFontName(), std::optional<QString>(QStringLiteral("Courier New")));
    EXPECT_EQ(box.selFontSize(), std::optional<double>(14));
    EXPECT_EQ(box.selColor(), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_EQ(box.selItalic(), std::optional<bool>(true));
    EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Bold")));
    EXPECT_FALSE(leiste.gemischt(QStringLiteral("Italic")));
    EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Italic")));

    // A selection that is partly bold and partly of another size: those two values come from the
    // dialog's last use, the others from the selection.
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelBold(false);
    box.setSelFontSize(8);
    box.selectAllText();
    antwort.reset();
    leiste.klicken(QStringLiteral("Font"));
    ASSERT_EQ(vorgaben.size(), 3u);
    EXPECT_TRUE(vorgaben[2].fett);
    EXPECT_EQ(vorgaben[2].groesse, 14);
    EXPECT_TRUE(vorgaben[2].kursiv);
    EXPECT_EQ(vorgaben[2].farbe, 0x0000FF);
    EXPECT_EQ(vorgaben[2].name, QStringLiteral("Courier New"));
    Modul::allgemein().Dialog.schrift = {};
}

// The female filter box has its own tool tip, not the close-window text. A click filters at once;
// each box stays as clicked, and with both checked nobody passes.
TEST_F(Fenster, Geschlechtfilter)
{
    EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(0)")->toolTip(), Sprachemodul::Text_holen(108));
    EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->toolTip(), Sprachemodul::Text_holen(111));
    EXPECT_NE(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->toolTip(), Sprachemodul::Text_holen(109));
    EXPECT_FALSE(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->toolTip().isEmpty());

    const struct {
        int box;
        bool m, w;
        int anzahl;
    } klicks[] = {{0, true, false, 6}, {1, true, true, 0}, {0, false, true, 4}, {1, false, false, 11}};
    for (const auto& k : klicks) {
        SCOPED_TRACE(k.box);
        testhilfe::kind<QCheckBox>(std::to_address(w), QStringLiteral("geschlechtfilter(%1)").arg(k.box))->click();
        EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(0)")->isChecked(), k.m);
        EXPECT_EQ(testhilfe::kind<QCheckBox>(w, "geschlechtfilter(1)")->isChecked(), k.w);
        EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), k.anzahl);
    }
}

// Opening without a template finds the main program's person in the list of every person, also
// while the filter boxes would hide it, chooses it and marks its list.
TEST_F(Fenster, VorauswahlTrotzFilter)
{
    testhilfe::kind<QLineEdit>(w, "Presse")->setText(QStringLiteral("niemand"));
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 0);
    w->vorlageoeffnen(Sprachemodul::Text_holen(891));
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 11);
    ASSERT_TRUE(testhilfe::kind<QListWidget>(w, "liste(0)")->currentItem());
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->currentItem()->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(1)")->count(), 6);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(),
              testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text());
    // The next filter run narrows the list again.
    w->Filtern();
    EXPECT_EQ(testhilfe::kind<QListWidget>(w, "liste(0)")->count(), 0);
}

// Choosing another start person in the upper list: the list title follows it (also in the printed
// title row); a title the user wrote himself stays.
// A start person's caption that is longer than the panel: the panel keeps the whole caption (its
// text, the tool tip, the list title) and shows what fits with "…", within its place above the
// list-kind buttons; a short caption shows whole.
TEST_F(Fenster, EinLangerTitelBleibtGanzUndDasPanelZeigtWasPasst)
{
    const QString kurz = testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text();
    ASSERT_FALSE(kurz.isEmpty());
    EXPECT_EQ(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->angezeigt(), kurz);

    Datenbankmodul::kd()->execute(
        QStringLiteral("UPDATE Daten SET Vnamen = ?1, Nnamen = ?2 WHERE Counter = 3"),
        {db::Value(QStringLiteral("Johann Georg Friedrich Wilhelm")), db::Value(QStringLiteral("Ammerbach-Sauterhausen"))});
    for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste(0)")->count(); ++i)
        if (testhilfe::kind<QListWidget>(w, "liste(0)")->item(i)->data(Qt::UserRole).toLongLong() == 3) {
            testhilfe::kind<QListWidget>(w, "liste(0)")->setCurrentRow(i);
            emit testhilfe::kind<QListWidget>(w, "liste(0)")->itemClicked(testhilfe::kind<QListWidget>(w, "liste(0)")->item(i));
        }
    const QString lang = testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text();
    ASSERT_TRUE(lang.contains(QStringLiteral("Johann Georg Friedrich Wilhelm Ammerbach-Sauterhausen")));
    EXPECT_EQ(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->toolTip(), lang);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(), lang);
    const QString gezeigt = testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->angezeigt();
    ASSERT_TRUE(gezeigt.endsWith(QChar(0x2026))) << gezeigt.toStdString();
    EXPECT_TRUE(lang.startsWith(gezeigt.chopped(1)));
    EXPECT_LE(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->fontMetrics().horizontalAdvance(gezeigt),
              testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->contentsRect().width());
    EXPECT_LE(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->geometry().bottom(),
              testhilfe::kind<QRadioButton>(w, "Listenart(0)")->geometry().top());
}

TEST_F(Fenster, TitelFolgtDerGewaehltenPerson)
{
    auto waehlen = [this](qint64 nr) {
        for (int i = 0; i < testhilfe::kind<QListWidget>(w, "liste(0)")->count(); ++i)
            if (testhilfe::kind<QListWidget>(w, "liste(0)")->item(i)->data(Qt::UserRole).toLongLong() == nr) {
                testhilfe::kind<QListWidget>(w, "liste(0)")->setCurrentRow(i);
                emit testhilfe::kind<QListWidget>(w, "liste(0)")
                    ->itemClicked(testhilfe::kind<QListWidget>(w, "liste(0)")->item(i));
                return;
            }
        ADD_FAILURE() << "no person " << nr;
    };
    const QString adam = testhilfe::kind<QLineEdit>(w, "Listentitel")->text();
    ASSERT_TRUE(adam.contains(QStringLiteral("Adam")));
    waehlen(3);
    EXPECT_TRUE(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text().contains(QStringLiteral("Bert")));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(),
              testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text());
    EXPECT_FALSE(testhilfe::kind<QLineEdit>(w, "Listentitel")->text().contains(QStringLiteral("Adam")));

    w->auswahldrucken();
    const auto* t = std::get_if<print::Table>(&Modul::PrintView()->document().blocks.front());
    ASSERT_TRUE(t);
    bool bertImTitel = false, adamImTitel = false;
    for (const auto& zeile : t->rows)
        for (const auto& zelle : zeile.cells) {
            bertImTitel = bertImTitel ||
                          zelle.text == testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text().trimmed() ||
                          zelle.text == testhilfe::kind<QLineEdit>(w, "Listentitel")->text();
            adamImTitel = adamImTitel || zelle.text == adam;
        }
    EXPECT_TRUE(bertImTitel);
    EXPECT_FALSE(adamImTitel);

    testhilfe::kind<QLineEdit>(w, "Listentitel")->setText(QStringLiteral("Meine Liste"));
    waehlen(4);
    EXPECT_TRUE(testhilfe::kind<Kinlist::Kurzpanel>(w, "Personenselect")->text().contains(QStringLiteral("Clara")));
    EXPECT_EQ(testhilfe::kind<QLineEdit>(w, "Listentitel")->text(), QStringLiteral("Meine Liste"));
}

// The settings file as the list window wrote it before is read into the table and the preview
// and written back unchanged.
TEST_F(Fenster, AlteEinstellungenGelesenUndUnveraendertGeschrieben)
{
    testhilfe::alteEinstellungen(*w, Kinlist::bericht(), "kinlist.ini");
}

// Esc while the list is printed: the run ends after the person being printed, says so in its
// message, and no preview opens; the list window stays. The next run opens the preview.
TEST_F(Fenster, EscBeendetDenLaufOhneVorschau)
{
    Auswahl::frage() = {};
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        QTimer::singleShot(0, w, [this] {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f ? f : w, Qt::Key_Escape);
        });
        w->auswahldrucken();
        EXPECT_EQ(boxen.texte, QStringList{Sprachemodul::Text_holen(116)});
        EXPECT_EQ(boxen.offen(), 0u);
    }
    EXPECT_FALSE(w->vorschau()->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(testhilfe::kind<QFrame>(w, "Fortschrittframe")->isVisible());

    testhilfe::EchteBoxen keine({});
    w->auswahldrucken();
    EXPECT_TRUE(keine.texte.isEmpty());
    EXPECT_TRUE(w->vorschau()->isVisible());
    EXPECT_FALSE(w->isVisible());
    w->vorschau()->hide();
}

// The delete button is explained by its text. Deleting the current template asks first whether this template is to be deleted,
// naming its file, then whether really: Cancel at either question keeps the file and the template current; OK at both deletes it,
// and the window goes on without a template.
TEST_F(Fenster, VorlageLoeschenFragtUndLoeschtNurNachZweimalOK)
{
    EXPECT_EQ(testhilfe::kind<QAction>(w, "loeschen")->toolTip(), Sprachemodul::Text_holen(831));  // its text, not its key
    const QString datei = pfad(QStringLiteral("listen/weg.kin"));
    w->vorlagespeichern(datei);
    ASSERT_TRUE(QFileInfo::exists(datei));
    const QString frage = QStringLiteral("Soll diese Listenvorlage gelöscht werden?\n\n") + QDir::toNativeSeparators(datei);
    const struct {
        std::deque<testhilfe::EchteBoxen::Antwort> antworten;
        bool bleibt;
    } faelle[] = {
        {{QMessageBox::Cancel}, true},
        {{QMessageBox::Ok, QMessageBox::Cancel}, true},
        {{QMessageBox::Ok, QMessageBox::Ok}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antworten.size());
        ASSERT_TRUE(testhilfe::kind<QAction>(w, "loeschen")->isEnabled());
        testhilfe::EchteBoxen boxen(f.antworten);
        testhilfe::kind<QAction>(w, "loeschen")->trigger();
        EXPECT_EQ(boxen.offen(), 0u);
        ASSERT_EQ(boxen.texte.size(), qsizetype(f.antworten.size()));
        EXPECT_EQ(boxen.texte[0], frage);
        if (boxen.texte.size() > 1) {
            EXPECT_EQ(boxen.texte[1], Sprachemodul::Text_holen(832));
        }
        for (QMessageBox::Icon i : boxen.symbole)
            EXPECT_EQ(i, QMessageBox::Critical);
        EXPECT_EQ(QFileInfo::exists(datei), f.bleibt);
        EXPECT_EQ(w->vorlagedatei(), f.bleibt ? datei : QString());
        EXPECT_EQ(testhilfe::kind<QAction>(w, "loeschen")->isEnabled(), f.bleibt);
    }
}

// The print settings of the list: the note that header and footer share one font is captioned
// by the list's own name.
TEST_F(Fenster, DruckeinstellungenHinweisMitDemNamenDerListe)
{
    Modul::allgemein().Dialog.schrift = [](const Modul::Schriftwahl&) { return std::optional<Modul::Schriftwahl>(); };
    bool gesehen = false;
    QTimer::singleShot(0, w, [&gesehen] {
        auto* f = qobject_cast<Modul::initform*>(QApplication::activeModalWidget());
        if (!f)
            return;
        gesehen = true;
        f->Text_MouseUp(9, Qt::LeftButton);
        f->reject();
    });
    w->init();
    Modul::allgemein().Dialog.schrift = {};
    ASSERT_TRUE(gesehen);
    const auto it = std::find_if(benutzer.gestellt.begin(), benutzer.gestellt.end(),
                                 [](const Benutzer::Frage& f) { return f.text == Sprachemodul::Text_holen(44); });
    ASSERT_NE(it, benutzer.gestellt.end());
    EXPECT_EQ(it->titel, Sprachemodul::Text_holen(851));
    w->vorschau()->hide();
}

#ifdef KD_BENCH_KINLIST
namespace {

// The pictures of a PDF as pdfimages lists them: "width x height" of each; empty without the tool.
QStringList pdfbilder(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000))
        return {};
    QStringList bilder;
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList spalten = zeilen[i].simplified().split(u' ');
        if (spalten.size() > 4)
            bilder << spalten[3] + u'x' + spalten[4];
    }
    return bilder;
}

// The benchmark entry point run on the program folder KD_PROGRAM_DIR names; its output file.
QByteArray benchLauf(const QString& programmordner, const QString& datenbank, const QString& aus)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KD_PROGRAM_DIR"), programmordner);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KD_BENCH_KINLIST), {datenbank, QStringLiteral("1"), QStringLiteral("desc"), aus});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return "failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

}  // namespace

// The benchmark's list is the window's: on the same program folder and database, the same printed
// text and the same pictures, Bert's picture among them (its file found in the program's picture
// folder, not where it was stored); a copy of the program folder with the parents switched off in
// its settings prints no parents, and the run writes nothing into the folder it is given.
TEST_F(Fenster, BenchDrucktDieListeDesFensters)
{
    QDir(dir.path()).mkpath(QStringLiteral("Bilder"));
    QImage b(600, 300, QImage::Format_RGB32);
    b.fill(Qt::yellow);
    ASSERT_TRUE(b.save(pfad(QStringLiteral("Bilder/bert.png"))));
    kd->execute(QStringLiteral("INSERT INTO Bilder (Counter, bildpfad, bildfile) VALUES (1, 'C:\\Alt\\Fotos\\ ', 'bert.png ')"));
    kd->execute(QStringLiteral("UPDATE Daten SET bild = 1 WHERE Counter = 3"));
    // The window started again on a program folder with the shipped companion databases.
    delete w;
    w = nullptr;
    Datenbankmodul::offen().schliessen();
    for (const char* n : {"Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/") + QLatin1String(n), pfad(QLatin1String(n))));
    ASSERT_TRUE(testhilfe::satellitenfenster_starten(w, pfad(QStringLiteral("listen")), benutzer, Datenbankmodul::offen()));
    ASSERT_TRUE(w);

    w->auswahldrucken();
    print::Control* pv = Modul::PrintView();
    ASSERT_TRUE(pv);
    ASSERT_TRUE(pv->pdfExport(pfad(QStringLiteral("fenster.pdf"))));
    w->vorschau()->hide();
    const std::optional<QString> fenster = testhilfe::pdfText(pfad(QStringLiteral("fenster.pdf")));
    ASSERT_TRUE(fenster);
    ASSERT_TRUE(fenster->contains(QStringLiteral("Bert Alt")));
    const QString vater = Sprachemodul::Text_holen(1120);
    ASSERT_TRUE(fenster->contains(vater));
    const QStringList fensterbilder = pdfbilder(pfad(QStringLiteral("fenster.pdf")));
    ASSERT_FALSE(fensterbilder.isEmpty());

    const QString ini = pfad(QStringLiteral("programm.ini"));
    const QByteArray iniVorher = testhilfe::dateiinhalt(ini);
    QTemporaryDir aus;
    const QByteArray ausgabe = benchLauf(dir.path(), pfad(QStringLiteral("test.KD")), aus.filePath(QStringLiteral("b.pdf")));
    ASSERT_FALSE(ausgabe.startsWith("failed")) << ausgabe.constData();
    EXPECT_EQ(testhilfe::pdfText(aus.filePath(QStringLiteral("b.pdf"))), fenster);
    EXPECT_EQ(pdfbilder(aus.filePath(QStringLiteral("b.pdf"))), fensterbilder);
    // Bert's picture, fitted into the picture column, besides the symbols and icons.
    EXPECT_GT(fensterbilder.size(), fensterbilder.count(fensterbilder.front()));
    EXPECT_EQ(testhilfe::dateiinhalt(ini), iniVorher);

    // A copy of the program folder whose list settings leave the parents out.
    QTemporaryDir kopie;
    for (const char* n : {"ADD-IN-LANGUAGE.MDB", "Ereignis.mdb", "Geschichte.mdb", "namen.mdb", "Orte.mdb", "programm.ini"})
        ASSERT_TRUE(QFile::copy(pfad(QLatin1String(n)), kopie.filePath(QLatin1String(n))));
    QDir(kopie.path()).mkpath(QStringLiteral("listen"));
    {
        print::Control tmp;
        Modul::Druckelemente e = vorgaben();
        const QString kinlistIni = Kinlist::iniDatei(kopie.filePath(QStringLiteral("listen")));
        Modul::einstellungen_laden(bericht(), kinlistIni, e, tmp);
        e[Eltern].Print = 0;
        Modul::einstellungen_speichern(bericht(), kinlistIni, e, tmp);
    }
    const QByteArray ohne = benchLauf(kopie.path(), pfad(QStringLiteral("test.KD")), aus.filePath(QStringLiteral("o.pdf")));
    ASSERT_FALSE(ohne.startsWith("failed")) << ohne.constData();
    const std::optional<QString> text = testhilfe::pdfText(aus.filePath(QStringLiteral("o.pdf")));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("Bert Alt")));
    EXPECT_FALSE(text->contains(vater));
}
#endif

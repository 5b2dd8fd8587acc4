#include "gedcom/lineout/auswahl.h"
#include "gedcom/lineout/einstellungen.h"

#include "gedcom/export/auswahl.h"
#include "gedcom/export/lauf.h"

#include "reportframe/kontext.h"
#include "tests/hilfen/benutzer.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/satellit.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/tippen.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/kleine_platte.h"
#include "tests/hilfen/volle_platte.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "ui/ui.h"
#include "ui/assistent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Lineout;

namespace {

const QDir programm(QStringLiteral(KD_PROGRAM_DIR));

void sicherstellenApp()
{
    testhilfe::anwendung("test_lineout");
}

QString lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int zaehlen(const QString& text, const QString& zeile)
{
    int n = 0;
    for (const QString& z : text.split(QStringLiteral("\r\n")))
        if (z.startsWith(zeile))
            ++n;
    return n;
}

std::vector<qint64> personen(QListWidget* l)
{
    std::vector<qint64> v;
    for (int r = 0; r < l->count(); ++r)
        v.push_back(l->item(r)->data(Qt::UserRole).toLongLong());
    std::sort(v.begin(), v.end());
    return v;
}

// A program folder in a temporary folder with a copy of the sample database; the wizard opened
// through the satellite start-up from its "exchange" folder.
class Wizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        sicherstellenApp();
        for (const char* n : {"Beispiel.KD", "ADD-IN-LANGUAGE.MDB", "Ereignis.mdb", "KD.MDB"})
            if (!programm.exists(QString::fromLatin1(n)))
                GTEST_SKIP() << "shipped databases not built";
        const QStringList dateien = programm.entryList(QDir::Files);
        for (const QString& n : dateien)
            if (n.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) || n == QLatin1String("Beispiel.KD")) {
                ASSERT_TRUE(QFile::copy(programm.filePath(n), dir.filePath(n))) << n.toStdString();
            }
        QDir(dir.path()).mkpath(QStringLiteral("exchange"));
        const QString ini = dir.filePath(QStringLiteral("programm.ini"));
        INI::ini_schreiben(ini, QStringLiteral("KD-Files"), QStringLiteral("0"), dir.filePath(QStringLiteral("Beispiel.KD")));
        INI::ini_schreiben(ini, QStringLiteral("Verzeichnisse"), QStringLiteral("KD"), dir.path());
        Sprachemodul::Sprachdatenbank_schliessen();
        benutzer.immer = Ui::ErgOK;
        oeffnen();
    }
    void oeffnen()
    {
        ASSERT_TRUE(testhilfe::satellit_starten(
            eigener(),
            [this]() -> Modul::IHauptfenster* {
                w = std::make_unique<Auswahl>(eigener());
                return w.get();
            },
            benutzer));
        ASSERT_TRUE(w);
    }
    void schliessen()
    {
        if (w)
            w->close();
        w.reset();
        Datenbankmodul::offen().schliessen();
    }
    void TearDown() override { schliessen(); }
    QString eigener() const { return dir.filePath(QStringLiteral("exchange")); }
    db::Database& kd() { return *Datenbankmodul::offen().kd; }
    // The window's controls by name: kind<QListWidget>("liste", 1) is the one named "liste(1)".
    template <class T>
    T* kind(const char* name, int i = -1) const
    {
        return testhilfe::kind<T>(w.get(),
                                  i < 0 ? QString::fromLatin1(name) : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    }
    Ui::Assistent* wizard() const { return kind<Ui::Assistent>("Wizard"); }
    bool weiterAktiv() const { return wizard()->button(QWizard::NextButton)->isEnabled(); }
    QListWidgetItem* art(QListWidget* l, const QString& gedtag)
    {
        for (const auto& a : w->optionen().ereignisarten)
            if (a.gedtag == gedtag)
                for (int r = 0; r < l->count(); ++r)
                    if (l->item(r)->data(Qt::UserRole).toInt() == a.index)
                        return l->item(r);
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<Auswahl> w;
    testhilfe::Benutzerattrappe benutzer;
};

}  // namespace

TEST(LineoutEingaben, DatumUndDateiname)
{
    const struct {
        const char *ein, *aus;
    } daten[] = {{"__-__-1850", "01-01-1850"},
                 {"__-05-1850", "01-05-1850"},
                 {"12-__-1850", "01-01-1850"},
                 {"__-__-____", "__-__-____"},
                 {"03-04-1850", "03-04-1850"}};
    for (const auto& d : daten)
        EXPECT_EQ(datumVervollstaendigen(QString::fromLatin1(d.ein)), QString::fromLatin1(d.aus)) << d.ein;
    EXPECT_TRUE(datumGueltig(QStringLiteral("29-02-2000")));
    EXPECT_FALSE(datumGueltig(QStringLiteral("30-02-2000")));
    EXPECT_FALSE(datumGueltig(QStringLiteral("__-__-____")));

    EXPECT_EQ(dateinameErgaenzen(QStringLiteral("Export")), QStringLiteral("Export.ged"));
    EXPECT_EQ(dateinameErgaenzen(QStringLiteral("EXPORT.GED")), QStringLiteral("EXPORT.GED"));
    EXPECT_EQ(dateinameErgaenzen(QStringLiteral("a.Ged")), QStringLiteral("a.Ged"));
    EXPECT_EQ(dateinameErgaenzen(QString()), QString());
    EXPECT_EQ(vorgeschlagenerName(QStringLiteral("Beispiel.kd")), QStringLiteral("BEISPIEL.ged"));
}

TEST(LineoutEingaben, AbsenderdateiMitZeilenUndAnfuehrungszeichen)
{
    QTemporaryDir d;
    const QString pfad = d.filePath(QStringLiteral("gedcom-import-txt.ini"));
    Gedcomexport::Absender a{QStringLiteral("Anna \"Nan\" Muster"), QStringLiteral("Weg 1\r\n12345 Ort"), QStringLiteral("0123"),
                             QString()};
    absenderSchreiben(pfad, a);
    EXPECT_EQ(lesen(pfad), QStringLiteral("\"Anna \"\"Nan\"\" Muster\"\r\n\"Weg 1\r\n12345 Ort\"\r\n\"0123\"\r\n\"\"\r\n"));
    const Gedcomexport::Absender b = absenderLesen(pfad);
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.adresse, a.adresse);
    EXPECT_EQ(b.telefon, a.telefon);
    EXPECT_EQ(b.anmerkung, a.anmerkung);
    const Gedcomexport::Absender leer = absenderLesen(d.filePath(QStringLiteral("fehlt.ini")));
    EXPECT_TRUE(leer.name.isEmpty() && leer.adresse.isEmpty());
}

// Without a settings file: records left out, place names only, both include boxes ticked, today's
// date, no kind selected, Next disabled until someone is chosen.
TEST_F(Wizard, VorgabenOhneEinstellungen)
{
    EXPECT_EQ(wizard()->aktuelleSeite(), 1);
    for (QCheckBox* c : {kind<QCheckBox>("Dokcheck"), kind<QCheckBox>("Notizencheck"), kind<QCheckBox>("Ortecheck"),
                         kind<QCheckBox>("Adressencheck"), kind<QCheckBox>("NurOrtsnamenexport"),
                         kind<QCheckBox>("inclvornachfahrencheck", 0), kind<QCheckBox>("inclvornachfahrencheck", 1)})
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    for (QCheckBox* c : {kind<QCheckBox>("Memonein"), kind<QCheckBox>("Notizennein")})
        EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(kind<QLineEdit>("Datumnach")->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    ASSERT_GT(kind<QListWidget>("ausschluss", 1)->count(), 0);
    EXPECT_EQ(kind<QListWidget>("ausschluss", 0)->count(), kind<QListWidget>("ausschluss", 1)->count());
    EXPECT_TRUE(kind<QListWidget>("ausschluss", 1)->selectedItems().isEmpty());
    EXPECT_TRUE(kind<QListWidget>("ausschluss", 0)->selectedItems().isEmpty());
    EXPECT_EQ(kind<QLineEdit>("Nachfilename")->text(), QStringLiteral("BEISPIEL.ged"));
    EXPECT_EQ(kind<QLineEdit>("Text4")->text(), QStringLiteral("Beispiel.KD"));
    EXPECT_EQ(wizard()->kopftitel(1), Sprachemodul::Text_holen(2100));
    EXPECT_EQ(kind<QLineEdit>("Presse")->text(), QStringLiteral("*"));
    auto ds = kd().openDynaset(QStringLiteral("SELECT COUNT(*) AS n FROM Daten"));
    EXPECT_EQ(kind<QListWidget>("liste", 0)->count() + kind<QListWidget>("liste", 1)->count(),
              ds->field(QStringLiteral("n")).toInt());
    if (kind<QListWidget>("liste", 1)->count() == 0) {
        EXPECT_FALSE(weiterAktiv());
    }
}

TEST_F(Wizard, FensterGroesseVeraenderbarUndListennamenLesbar)
{
    EXPECT_LT(w->minimumWidth(), w->maximumWidth());
    EXPECT_LT(w->minimumHeight(), w->maximumHeight());
    // As it opens on a screen of 1600 x 1000: the widest list name (one with birth and death
    // dates) shows whole in both lists.
    w->show();
    w->resize(w->anfangsgroesse(QSize(1600, 1000)));
    QCoreApplication::processEvents();
    EXPECT_LE(w->width(), 1600);
    ASSERT_GT(kind<QListWidget>("liste", 0)->count() + kind<QListWidget>("liste", 1)->count(), 0);
    QListWidget* l = kind<QListWidget>("liste", 0)->count() > 0 ? kind<QListWidget>("liste", 0) : kind<QListWidget>("liste", 1);
    int breitester = 0;
    QString text;
    for (int r = 0; r < l->count(); ++r)
        if (const int b = l->fontMetrics().horizontalAdvance(l->item(r)->text().trimmed()); b > breitester) {
            breitester = b;
            text = l->item(r)->text().trimmed();
        }
    ASSERT_TRUE(text.contains(u'\u2020')) << text.toStdString();
    EXPECT_GE(kind<QListWidget>("liste", 0)->viewport()->width(), breitester) << text.toStdString();
    EXPECT_GE(kind<QListWidget>("liste", 1)->viewport()->width(), breitester) << text.toStdString();
}

// Choose a person with its ancestors, leave out births, run: the file holds exactly the chosen
// persons, no birth, and the summary names what the run applied.
TEST_F(Wizard, AuswahlOptionenLauf)
{
    Gedcomexport::Markierung_setzen(kd(), personen(kind<QListWidget>("liste", 1)), false);
    w->Filtern();
    ASSERT_EQ(kind<QListWidget>("liste", 1)->count(), 0);
    EXPECT_FALSE(weiterAktiv());

    // The person with the most ancestors.
    qint64 best = 0;
    size_t bestN = 0;
    for (qint64 p : personen(kind<QListWidget>("liste", 0))) {
        const size_t n = Gedcomexport::Vorfahren(kd(), p).size();
        if (n > bestN) {
            bestN = n;
            best = p;
        }
    }
    ASSERT_GT(bestN, 2u);
    kind<QCheckBox>("inclvornachfahrencheck", 1)->setChecked(false);
    w->person_verschieben(0, best);
    std::vector<qint64> erwartet = Gedcomexport::Vorfahren(kd(), best);
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(personen(kind<QListWidget>("liste", 1)), erwartet);
    EXPECT_TRUE(weiterAktiv());

    wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 2);
    QListWidgetItem* geburt = art(kind<QListWidget>("ausschluss", 1), QStringLiteral("BIRT"));
    ASSERT_TRUE(geburt);
    const int geburtIndex = geburt->data(Qt::UserRole).toInt();
    geburt->setSelected(true);
    emit kind<QListWidget>("ausschluss", 1)->itemClicked(geburt);
    const int offen0 = kind<QListWidget>("ausschluss", 0)->count();
    EXPECT_EQ(offen0, kind<QListWidget>("ausschluss", 1)->count() - 1);
    EXPECT_FALSE(art(kind<QListWidget>("ausschluss", 0), QStringLiteral("BIRT")));
    kind<QCheckBox>("Ortecheck")->setChecked(false);
    kind<QCheckBox>("NurOrtsnamenexport")->setChecked(false);

    for (int s = 3; s <= 5; ++s)
        wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 5);
    kind<QLineEdit>("Nachfilename")->setText(QString());
    EXPECT_FALSE(weiterAktiv());
    kind<QLineEdit>("Nachfilename")->setText(QStringLiteral("Export"));
    emit kind<QLineEdit>("Nachfilename")->editingFinished();
    EXPECT_EQ(kind<QLineEdit>("Nachfilename")->text(), QStringLiteral("Export.ged"));
    EXPECT_TRUE(weiterAktiv());
    kind<QLineEdit>("nachdir")->setText(dir.path());
    wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 6);
    EXPECT_TRUE(wizard()->button(QWizard::CustomButton1)->isEnabled());

    const QString summe = kind<QPlainTextEdit>("Einstellungeninfo")->toPlainText();
    EXPECT_TRUE(summe.contains(Sprachemodul::Text_holen(2074) + QString::number(erwartet.size()))) << summe.toStdString();
    EXPECT_TRUE(summe.contains(Sprachemodul::Text_holen(2075)));
    EXPECT_TRUE(summe.contains(geburt->text()));
    EXPECT_FALSE(summe.contains(Sprachemodul::Text_holen(2048)));  // places are written

    const Gedcomexport::Optionen o = w->optionen();
    EXPECT_EQ(o.ausschlussImmer, std::set<int>{geburtIndex});
    EXPECT_FALSE(o.ohneOrte);
    EXPECT_FALSE(o.nurOrtsnamen);

    const Gedcomexport::Ergebnis r = w->export_starten();
    ASSERT_EQ(r.status, Gedcomexport::Ergebnis::Fertig) << r.fehler.toStdString();
    EXPECT_EQ(wizard()->aktuelleSeite(), 6);
    const QString ged = lesen(dir.filePath(QStringLiteral("Export.ged")));
    EXPECT_TRUE(ged.startsWith(QStringLiteral("0 HEAD\r\n")));
    EXPECT_TRUE(ged.endsWith(QStringLiteral("0 TRLR\r\n")));
    EXPECT_EQ(r.personen, qint64(erwartet.size()));
    EXPECT_EQ(ged.count(QRegularExpression(QStringLiteral("\r\n0 @[^@]+@ INDI"))), int(erwartet.size()));
    EXPECT_EQ(zaehlen(ged, QStringLiteral("1 BIRT")), 0);
    EXPECT_TRUE(kind<QPlainTextEdit>("Protokolltext")->toPlainText().contains(Sprachemodul::Text_holen(2041)));
    // The bar stands full at the end of the run, as the user sees it.
    EXPECT_EQ(kind<QProgressBar>("protokollflood")->value(), 100);
    // The choice stays in the database.
    auto ds = kd().openDynaset(QStringLiteral("SELECT COUNT(*) AS n FROM Daten WHERE Markierung <> 0"));
    EXPECT_EQ(ds->field(QStringLiteral("n")).toInt(), int(erwartet.size()));

    // The same choice without the exclusion writes births: the list really steered the run.
    geburt->setSelected(false);
    emit kind<QListWidget>("ausschluss", 1)->itemClicked(geburt);
    kind<QLineEdit>("Nachfilename")->setText(QStringLiteral("Mit.ged"));
    ASSERT_EQ(w->export_starten().status, Gedcomexport::Ergebnis::Fertig);
    EXPECT_GT(zaehlen(lesen(dir.filePath(QStringLiteral("Mit.ged"))), QStringLiteral("1 BIRT")), 0);
}

// An existing file: Cancel leaves it as it was, OK overwrites it.
TEST_F(Wizard, VorhandeneDatei)
{
    w->alle_verschieben(0);
    ASSERT_GT(kind<QListWidget>("liste", 1)->count(), 0);
    kind<QLineEdit>("nachdir")->setText(dir.path());
    kind<QLineEdit>("Nachfilename")->setText(QStringLiteral("da.ged"));
    const QString pfad = dir.filePath(QStringLiteral("da.ged"));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    benutzer.immer = Ui::ErgAbbrechen;
    EXPECT_EQ(w->export_starten().status, Gedcomexport::Ergebnis::Abgebrochen);
    EXPECT_EQ(lesen(pfad), QStringLiteral("alt"));
    EXPECT_TRUE(benutzer.texte().contains(Sprachemodul::Text_holen(2034)));
    benutzer.immer = Ui::ErgOK;
    EXPECT_EQ(w->export_starten().status, Gedcomexport::Ergebnis::Fertig);
    EXPECT_TRUE(lesen(pfad).startsWith(QStringLiteral("0 HEAD")));

    // A folder that does not exist: the fixed failure message, no file.
    kind<QLineEdit>("nachdir")->setText(dir.filePath(QStringLiteral("gibt/es/nicht")));
    benutzer.gestellt.clear();
    EXPECT_EQ(w->export_starten().status, Gedcomexport::Ergebnis::Fehler);
    EXPECT_TRUE(benutzer.texte().join(u'\n').contains(QStringLiteral("Die Zieldatei kann nicht erstellt werden.")))
        << benutzer.texte().join(u'\n').toStdString();
}

// The run onto a disk that fills up: the end box says that the file could not be written and why,
// not "Export beendet"; the earlier file of the name stays byte for byte and nothing else is left.
// On a small file system of its own where the test may mount one, else under a file-size limit.
TEST_F(Wizard, VolleFestplatteMeldetUrsacheUndLaesstAlteDatei)
{
    w->alle_verschieben(0);
    ASSERT_GT(kind<QListWidget>("liste", 1)->count(), 0);
    const QString ordner = dir.filePath(QStringLiteral("ziel"));
    testhilfe::KleinePlatte klein(ordner, 4 << 20);
    QDir().mkpath(ordner);
    kind<QLineEdit>("nachdir")->setText(ordner);
    kind<QLineEdit>("Nachfilename")->setText(QStringLiteral("Familie.ged"));
    const QString pfad = QDir(ordner).filePath(QStringLiteral("Familie.ged"));
    // how large the whole file is
    ASSERT_EQ(w->export_starten().status, Gedcomexport::Ergebnis::Fertig);
    const qint64 ganz = QFileInfo(pfad).size();
    ASSERT_GT(ganz, 8192);
    const QByteArray frueher = "0 HEAD\r\n1 NOTE die frühere Datei\r\n0 TRLR\r\n";
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(frueher), frueher.size());
    }
    benutzer.gestellt.clear();
    Gedcomexport::Ergebnis r;
    QString ursache;
    if (klein.ok()) {
        ASSERT_TRUE(klein.fuellen(QStringLiteral("fuell"), 4096));
        r = w->export_starten();
        QFile::remove(klein.pfad(QStringLiteral("fuell")));
        ursache = QStringLiteral("Kein Speicherplatz auf dem Datenträger");
    } else {
        testhilfe::VollePlatte voll(rlim_t(ganz - 1));
        r = w->export_starten();
        ursache = QStringLiteral("Die Datei ist für den Datenträger zu groß");
    }
    EXPECT_EQ(r.status, Gedcomexport::Ergebnis::Fehler);
    const QString gefragt = benutzer.texte().join(u'\n');
    EXPECT_FALSE(gefragt.contains(Sprachemodul::Text_holen(2041))) << gefragt.toStdString();
    EXPECT_TRUE(gefragt.contains(Sprachemodul::Text_holen(20000) + QDir::toNativeSeparators(pfad))) << gefragt.toStdString();
    EXPECT_TRUE(gefragt.contains(ursache)) << gefragt.toStdString();
    EXPECT_TRUE(kind<QPlainTextEdit>("Protokolltext")->toPlainText().contains(ursache));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), frueher);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("Familie.ged")});
}

// Select all on a filtered list moves only what the list shows; a reset shows everyone again.
// The search row: Enter in the box filters the persons, its "x" button lists them all again;
// the button stays last in the row's tab order, after the sex boxes.
TEST_F(Wizard, SuchzeileFiltertUndSetztZurueck)
{
    const std::vector<qint64> alle = personen(kind<QListWidget>("liste", 0));
    kind<QLineEdit>("Presse")->setText(QStringLiteral("Wiegand"));
    QTest::keyClick(kind<QLineEdit>("Presse"), Qt::Key_Return);
    const std::vector<qint64> gefiltert = personen(kind<QListWidget>("liste", 0));
    EXPECT_FALSE(gefiltert.empty());
    EXPECT_LT(gefiltert.size(), alle.size());
    QTest::mouseClick(kind<QAbstractButton>("Presse_reset"), Qt::LeftButton);
    EXPECT_EQ(personen(kind<QListWidget>("liste", 0)), alle);
    EXPECT_EQ(kind<QLineEdit>("Presse")->nextInFocusChain(), kind<QCheckBox>("nachsoundex"));
    EXPECT_EQ(kind<QCheckBox>("geschlechtfilter", 1)->nextInFocusChain(), kind<QAbstractButton>("Presse_reset"));
    // The reset shows an "x" and is read out by its tool tip.
    EXPECT_EQ(kind<QAbstractButton>("Presse_reset")->accessibleName(), Sprachemodul::Text_holen(110));
}

TEST_F(Wizard, AlleAuswaehlenGefiltert)
{
    Gedcomexport::Markierung_setzen(kd(), personen(kind<QListWidget>("liste", 1)), false);
    kind<QCheckBox>("geschlechtfilter", 1)->click();
    EXPECT_TRUE(kind<QCheckBox>("geschlechtfilter", 1)->isChecked());
    const std::vector<qint64> frauen = personen(kind<QListWidget>("liste", 0));
    ASSERT_FALSE(frauen.empty());
    w->alle_verschieben(0);
    EXPECT_EQ(personen(kind<QListWidget>("liste", 1)), frauen);
    kind<QCheckBox>("geschlechtfilter", 0)->click();
    EXPECT_FALSE(kind<QCheckBox>("geschlechtfilter", 1)->isChecked());
    EXPECT_TRUE(personen(kind<QListWidget>("liste", 1)).empty());  // no man chosen
    w->Pressereset();
    EXPECT_EQ(personen(kind<QListWidget>("liste", 1)), frauen);
    EXPECT_FALSE(kind<QCheckBox>("geschlechtfilter", 0)->isChecked());

    // The birth/death rule: unticking birth with death unticked ticks death.
    kind<QCheckBox>("Datumfilter", 0)->click();
    EXPECT_TRUE(kind<QCheckBox>("Datumfilter", 0)->isChecked());
    kind<QCheckBox>("Datumfilter", 0)->click();
    EXPECT_FALSE(kind<QCheckBox>("Datumfilter", 0)->isChecked());
    EXPECT_TRUE(kind<QCheckBox>("Datumfilter", 1)->isChecked());
}

// Typed digits fill the date boxes' masks; the birth filter reads the date: from a person's birth
// day on the person is listed, from the next day on no longer.
TEST_F(Wizard, DatumTippen)
{
    const db::Value nr = kd().scalar(QStringLiteral("SELECT Counter FROM Daten WHERE geburt_XX = '__________' AND "
                                                    "geburtsdatum > 0 AND geburtsdatum < 767011 ORDER BY Counter"));
    ASSERT_FALSE(nr.isNull());
    const QDate geburt = ZIVIR1::Datum_aus_Serial(
        kd().scalar(QStringLiteral("SELECT geburtsdatum FROM Daten WHERE Counter = ?1"), {nr}).toDouble());
    auto gelistet = [&] {
        std::vector<qint64> alle = personen(kind<QListWidget>("liste", 0));
        const std::vector<qint64> gewaehlt = personen(kind<QListWidget>("liste", 1));
        alle.insert(alle.end(), gewaehlt.begin(), gewaehlt.end());
        return std::count(alle.begin(), alle.end(), nr.toInt()) == 1;
    };
    ASSERT_TRUE(gelistet());
    w->alle_verschieben(0);  // everyone chosen: the next button is on
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(weiterAktiv());
    kind<QCheckBox>("Datumfilter", 0)->click();
    ASSERT_TRUE(kind<QCheckBox>("Datumfilter", 0)->isChecked());
    for (int tag = 0; tag < 2; ++tag) {
        const QString d = geburt.addDays(tag).toString(QStringLiteral("dd-MM-yyyy"));
        testhilfe::datumTippen(kind<QLineEdit>("Presse_Datum_0"), QString(d).remove(u'-'));
        QTest::keyClick(kind<QLineEdit>("Presse_Datum_0"), Qt::Key_Return);
        EXPECT_EQ(kind<QLineEdit>("Presse_Datum_0")->text(), d);
        EXPECT_EQ(gelistet(), tag == 0) << d.toStdString();
    }
    EXPECT_EQ(wizard()->currentId(), wizard()->startId());  // Enter filtered and stayed on the page
    // The change date of page 3 is typed over the date it shows, read on Enter; a year is its
    // first day, never a day and a month.
    for (const auto& [getippt, datum] : {std::pair{"01021990", "01-02-1990"}, std::pair{"1905", "01-01-1905"}}) {
        testhilfe::datumTippen(kind<QLineEdit>("Datumnach"), QString::fromLatin1(getippt));
        QTest::keyClick(kind<QLineEdit>("Datumnach"), Qt::Key_Return);
        EXPECT_EQ(kind<QLineEdit>("Datumnach")->text(), QLatin1String(datum));
        EXPECT_TRUE(kind<QCheckBox>("Personausschlusscheck", 0)->text().endsWith(u' ' + QLatin1String(datum)));
    }
}

// The settings written at close come back at the next start; page 3 ticks are written at once.
TEST_F(Wizard, EinstellungenUeberdauern)
{
    kind<QCheckBox>("Dokcheck")->setChecked(false);
    kind<QCheckBox>("NurOrtsnamenexport")->setChecked(false);
    kind<QCheckBox>("inclvornachfahrencheck", 0)->setChecked(false);
    kind<QLineEdit>("Datumnach")->setText(QStringLiteral("01-01-1900"));
    kind<QLineEdit>("Text0")->setText(QStringLiteral("Anna"));
    kind<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("Weg 1\n12345 Ort"));
    QListWidgetItem* a1 = kind<QListWidget>("ausschluss", 1)->item(0);
    a1->setSelected(true);
    emit kind<QListWidget>("ausschluss", 1)->itemClicked(a1);
    ASSERT_GT(kind<QListWidget>("ausschluss", 0)->count(), 0);
    QListWidgetItem* a0 = kind<QListWidget>("ausschluss", 0)->item(0);
    const QString k0 = a0->data(Qt::UserRole).toString();
    a0->setSelected(true);
    emit kind<QListWidget>("ausschluss", 0)->itemClicked(a0);
    EXPECT_EQ(INI::ini_lesen(w->iniDatei(), QStringLiteral("Ausschluss0"), k0, QStringLiteral("0")), QStringLiteral("True"));
    const QString k1 = a1->data(Qt::UserRole).toString();

    schliessen();
    const QString ini = QDir(eigener()).filePath(QStringLiteral("GEDCOM-Export.ini"));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Auswahl"), QStringLiteral("Dokcheck"), QString()), QStringLiteral("0"));
    EXPECT_EQ(INI::ini_lesen(ini, QStringLiteral("Ausschluss1"), k1, QString()), QStringLiteral("True"));

    oeffnen();
    EXPECT_FALSE(kind<QCheckBox>("Dokcheck")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>("Notizencheck")->isChecked());
    EXPECT_FALSE(kind<QCheckBox>("NurOrtsnamenexport")->isChecked());
    EXPECT_FALSE(kind<QCheckBox>("inclvornachfahrencheck", 0)->isChecked());
    EXPECT_EQ(kind<QLineEdit>("Datumnach")->text(), QStringLiteral("01-01-1900"));
    EXPECT_TRUE(kind<QCheckBox>("Personausschlusscheck", 0)->text().endsWith(QStringLiteral("01-01-1900")));
    EXPECT_EQ(kind<QLineEdit>("Text0")->text(), QStringLiteral("Anna"));
    EXPECT_EQ(kind<QPlainTextEdit>("Text1")->toPlainText(), QStringLiteral("Weg 1\n12345 Ort"));
    EXPECT_TRUE(kind<QListWidget>("ausschluss", 1)->item(0)->isSelected());
    ASSERT_GT(kind<QListWidget>("ausschluss", 0)->count(), 0);
    EXPECT_EQ(kind<QListWidget>("ausschluss", 0)->item(0)->data(Qt::UserRole).toString(), k0);
    EXPECT_TRUE(kind<QListWidget>("ausschluss", 0)->item(0)->isSelected());
    const Gedcomexport::Optionen o = w->optionen();
    ASSERT_TRUE(o.datumNach);
    EXPECT_EQ(o.ausschlussNachDatum, std::set<int>{k0.toInt()});
}

// An imported tree through the wizard: both lists under captions with their counts; every person
// the right list shows goes into the file, the one without a name too; the submitter is the user
// (their own data of the suite), and the end names the file in a real message box.
TEST_F(Wizard, ImportierterBaumGanzMitAbsenderUndSchlussmeldung)
{
    schliessen();
    const QString v = testhilfe::gedcomImportieren(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"),
                                                   dir.path(), QStringLiteral("v.KD"));
    ASSERT_FALSE(v.isEmpty());
    INI::ini_schreiben(dir.filePath(QStringLiteral("programm.ini")), QStringLiteral("KD-Files"), QStringLiteral("0"), v);
    {
        QFile f(dir.filePath(QStringLiteral("reg.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"Erika\"\r\n\"Muster\"\r\n\"Weg 1\"\r\n");
    }
    oeffnen();
    const QString links = Sprachemodul::Text_holen(47300), rechts = Sprachemodul::Text_holen(47301);
    EXPECT_EQ(kind<QLabel>("listentitel", 0)->text(), links + QStringLiteral(" (15)"));
    EXPECT_EQ(kind<QLabel>("listentitel", 1)->text(), rechts + QStringLiteral(" (0)"));
    w->alle_verschieben(0);
    EXPECT_EQ(kind<QLabel>("listentitel", 0)->text(), links + QStringLiteral(" (0)"));
    EXPECT_EQ(kind<QLabel>("listentitel", 1)->text(), rechts + QStringLiteral(" (15)"));
    const std::vector<qint64> gewaehlt = personen(kind<QListWidget>("liste", 1));
    ASSERT_EQ(gewaehlt.size(), 15u);

    for (int s = 1; s < 5; ++s)
        wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 5);
    kind<QLineEdit>("nachdir")->setText(dir.path());
    wizard()->klicken(Ui::Assistent::Weiter);
    ASSERT_EQ(wizard()->aktuelleSeite(), 6);
    EXPECT_EQ(kind<QLineEdit>("Text0")->text(), QStringLiteral("Erika Muster"));
    const QString pfad = dir.filePath(QStringLiteral("V.ged"));
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        wizard()->button(QWizard::CustomButton1)->click();
        ASSERT_EQ(boxen.texte.size(), 1);
        EXPECT_TRUE(boxen.texte[0].startsWith(Sprachemodul::Text_holen(2041))) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].contains(QDir::toNativeSeparators(pfad))) << boxen.texte[0].toStdString();
        EXPECT_TRUE(boxen.texte[0].contains(Sprachemodul::Text_holen(47302) + QStringLiteral("15")));
    }
    const QString ged = lesen(pfad);
    EXPECT_EQ(ged.count(QRegularExpression(QStringLiteral("\r\n0 @I\\d+@ INDI\r\n"))), 15);
    for (qint64 c : gewaehlt)
        EXPECT_TRUE(ged.contains(QStringLiteral("\r\n0 @I%1@ INDI\r\n").arg(c))) << c;
    EXPECT_TRUE(ged.contains(QStringLiteral("\r\n0 @SUBM@ SUBM\r\n1 NAME Erika Muster\r\n")));
}

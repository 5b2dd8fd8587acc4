// The person reports' filter and the data sheet: the filter as a table of cases, the check pairs,
// a small messy family's sheet as a document model, its HTML pages and pictures, and its settings.
#include "personenfamilie.h"

#include "reports/datenblaetter/datenblatt.h"
#include "reports/lists/bausteine.h"
#include "reports/lists/personen.h"
#include "reports/lists/personenauswahl.h"

#include "reportframe/druckelemente.h"
#include "reportframe/druckvorschau.h"
#include "reportframe/kontext.h"
#include "reportframe/einstellungen.h"
#include "reportframe/modul.h"

#include "base/ini.h"
#include "base/saetze/personen.h"
#include "base/soundexmodul.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/pdftext.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include "ui/filterpaar.h"
#include "base/datenbankmodul.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <set>

using Sprachemodul::T;

TEST(Personenfilter, CheckPairsKeepTheirRules)
{
    // The sex pair acts as two option buttons.
    const auto geschlecht_klick = [](int i) {
        return Ui::Filterpaar::nach_klick(Ui::Filterpaar::Regel::Einer, {i == 1, i == 0}, i);
    };
    EXPECT_EQ(geschlecht_klick(0), (std::array<bool, 2>{true, false}));
    EXPECT_EQ(geschlecht_klick(1), (std::array<bool, 2>{false, true}));
    // Date checks: states after the click, the check clicked, the states kept.
    struct Fall {
        std::array<bool, 3> nach;
        int i;
        std::array<bool, 3> ergebnis;
    };
    const Fall faelle[] = {
        {{false, false, false}, 0, {false, true, false}},  // birth unchecked alone: death takes over
        {{false, false, false}, 1, {true, false, false}},  // and the other way round
        {{true, true, false}, 1, {true, true, false}},
        {{false, false, true}, 2, {false, false, true}},  // the change check stands alone
        {{false, true, true}, 0, {false, true, true}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Listen::datumfilter_klick(f.nach, f.i), f.ergebnis) << f.i;
}

TEST_F(Personenbericht, PersonFilterCases)
{
    starten();
    leeren();
    Neu a{QStringLiteral("Hans"), QStringLiteral("O'Brien"), QStringLiteral("M")};
    a.geb = tag(1850, 3, 4);
    a.geb_xx = QStringLiteral("__________");
    a.marker = 1;
    Neu b{QStringLiteral("Grete"), QStringLiteral("Meier"), QStringLiteral("W")};
    b.geb = tag(1900, 1, 1);
    b.geb_xx = QStringLiteral("XX________");
    b.tod = tag(1970, 6, 1);
    b.tod_xx = QStringLiteral("__________");
    Neu c{QStringLiteral(" "), QStringLiteral(" "), QString()};  // no names, nothing known
    b.lebt = 0;
    c.markierung = -1;
    c.marker = 1;
    Neu d{QStringLiteral("Johann"), QStringLiteral("Mayer"), QStringLiteral("M")};
    d.geb = tag(1637, 1, 1);
    d.geb_xx = QStringLiteral("XX________");
    const qint64 A = person(a), B = person(b), C = person(c), D = person(d);
    kd().execute(QStringLiteral("UPDATE Daten SET geaendert = ?2 WHERE Counter = ?1"),
                 {db::Value(B), db::Value(tag(2024, 2, 10) + 0.75)});

    auto w = [](const char* muster) {
        Listen::Personenwahl x;
        x.muster = QString::fromUtf8(muster);
        return x;
    };
    struct Fall {
        const char* name;
        Listen::Personenwahl wahl;
        std::set<qint64> erwartet;
    };
    std::vector<Fall> faelle;
    faelle.push_back({"every person", w("*"), {A, B, C, D}});
    faelle.push_back({"apostrophe as a character", w("*O'Br*"), {A}});
    faelle.push_back({"list name part", w("*meier*"), {B}});
    {
        Listen::Personenwahl x = w("*Meyer*");
        x.soundex = true;
        faelle.push_back({"phonetic code", x, {B, D}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.geschlecht = {true, false};
        faelle.push_back({"men", x, {A, D}});
        x.geschlecht = {false, true};
        faelle.push_back({"women", x, {B}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.datum = {true, false, false};
        faelle.push_back({"birth, both boxes empty: unknown dates too", x, {A, B, C, D}});
        x.von = QStringLiteral("01-01-1800");
        // A wholly unknown date is stored as the open end: it passes a lower bound alone.
        faelle.push_back({"birth from 1800", x, {A, B, C}});
        x.bis = QStringLiteral("31-12-1860");
        faelle.push_back({"birth 1800-1860", x, {A}});
        x.von = QStringLiteral("__-__-____");
        faelle.push_back({"birth up to 1860", x, {A, D}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.datum = {false, true, false};
        x.von = QStringLiteral("01-01-1960");
        x.bis = QStringLiteral("31-12-1979");
        faelle.push_back({"death 1960-1979", x, {B}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.datum = {false, false, true};
        x.von = QStringLiteral("10-02-2024");
        x.bis = QStringLiteral("10-02-2024");
        faelle.push_back({"changed on one day (time of day counts)", x, {B}});
        x.von = QString();
        x.bis = QString();
        faelle.push_back({"change check with empty boxes", x, {A, B, C, D}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.markiert = true;
        faelle.push_back({"marked only", x, {A, C}});
        x.auchMarkierung = true;
        faelle.push_back({"marked and chosen", x, {C}});
    }
    {
        Listen::Personenwahl x = w("*");
        x.lebt = true;
        faelle.push_back({"the living", x, {A, C, D}});
        x.lebt = false;
        faelle.push_back({"the dead", x, {B}});
    }
    for (const Fall& f : faelle)
        EXPECT_EQ(treffer(f.wahl), f.erwartet) << f.name;
}

TEST_F(Personenbericht, DataSheetOfAMessyFamily)
{
    starten();
    leeren();
    einstellungen();
    const qint64 opa = person({QStringLiteral("Otto"), QStringLiteral("Ahn"), QStringLiteral("M")});
    const qint64 vater = person({QStringLiteral("Fritz"), QStringLiteral("Vater"), QStringLiteral("M"), tag(1830, 1, 1),
                                 QStringLiteral("__________"), ZIVIR1::Datum_unbekannt, QStringLiteral("XXX_______"), opa});
    // A cyclic parent link above the father.
    kd().execute(QStringLiteral("UPDATE Daten SET Vater = ?2 WHERE Counter = ?1"), {db::Value(opa), db::Value(vater)});
    const qint64 mutter = person({QStringLiteral("Marie"), QStringLiteral("Mutter"), QStringLiteral("W")});
    Neu p{QStringLiteral("Peter"), QStringLiteral("Person"), QStringLiteral("M"), tag(1860, 1, 1), QStringLiteral("XX________")};
    p.vater = vater;
    p.mutter = mutter;
    p.lebensdaten = QStringLiteral("* __.__.1860");
    const qint64 P = person(p);
    const qint64 gattin = person({QStringLiteral("Sofie"), QStringLiteral("Gattin"), QStringLiteral("W")});
    ehe(P, gattin);
    ehe(gattin, P);  // the same partner linked twice
    Neu k{QStringLiteral("Kim"), QStringLiteral("Kind"), QStringLiteral("U"), tag(1881, 1, 1), QStringLiteral("__________")};
    k.vater = P;
    person(k);
    Neu s{QStringLiteral("Karl"), QStringLiteral("Sohn"), QStringLiteral("M"), tag(1885, 1, 1), QStringLiteral("__________")};
    s.vater = P;
    person(s);
    Neu t{QStringLiteral("Anna"), QStringLiteral("Tochter"), QStringLiteral("W"), tag(1880, 1, 1), QStringLiteral("__________")};
    t.vater = P;
    t.mutter = gattin;
    person(t);
    Neu b{QStringLiteral("Paul"), QStringLiteral("Bruder"), QStringLiteral("M"), tag(1862, 1, 1), QStringLiteral("__________")};
    b.vater = vater;
    b.mutter = mutter;
    person(b);
    Neu h{QStringLiteral("Hugo"), QStringLiteral("Halb"), QStringLiteral("M"), tag(1855, 1, 1), QStringLiteral("__________")};
    h.vater = vater;  // a half-brother through the father
    person(h);
    person({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("M")});  // a person without names, no relative

    // Life history: an undated event first in link order, two on one day (linked in the reverse
    // of their numbers), a range, a range of one day, "ABT 85" as year and ca text, and an event
    // that the person takes part in as a further person.
    ereignis(P, 1, ZIVIR1::Datum_unbekannt, QStringLiteral("XXX_______"), 0, QStringLiteral("vor"));
    const qint64 spaet = ereignis(P, 3, tag(1900, 2, 3), QStringLiteral("__________"), 0, {}, QStringLiteral("T"),
                                  QStringLiteral("Zweiter Text"), QStringLiteral("x"));
    ereignis(P, 3, tag(1900, 2, 3), QStringLiteral("__________"), 0, {}, QStringLiteral("T"), QStringLiteral("Erster Text"));
    link(P, spaet, QStringLiteral("d"));
    ereignis(P, 2, tag(1890, 5, 1), QStringLiteral("__________"), tag(1895, 6, 2));
    ereignis(P, 2, tag(1870, 7, 8), QStringLiteral("__________"), tag(1870, 7, 8));
    ereignis(P, 1, tag(1885, 1, 1), QStringLiteral("XX________"), 0, QStringLiteral("ca."));
    ereignis(P, 4, tag(1910, 10, 10), QStringLiteral("X_________"), 0, {}, QStringLiteral("T"), QStringLiteral("Weiterer"),
             QStringLiteral("D"));

    // The relationship row walks in memory: the person list's choice in Markierung stays.
    kd().execute(QStringLiteral("UPDATE Daten SET Kekuel = 1 WHERE Counter = ?1"), {db::Value(vater)});
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Counter = ?1"), {db::Value(gattin)});
    Modul::proband_laden(Datenbankmodul::offen());
    blatt(P);
    EXPECT_EQ(kd().scalar(QStringLiteral("SELECT group_concat(Counter) FROM Daten WHERE Markierung <> 0")).text(),
              QString::number(gattin));
    const QStringList s1 = spalte(1), s2 = spalte(2);
    // Headings in order, the other children under their own after the daughters.
    QStringList koepfe;
    for (const QString& x : s1)
        for (int n : {211, 212, 213, 214, 41000, 215, 216})
            if (x == T(n))
                koepfe << x;
    EXPECT_EQ(koepfe, (QStringList{T(211), T(212), T(213), T(214), T(41000), T(215), T(216)}));
    // Relatives once each, children and siblings by birth.
    QStringList namen;
    for (const QString& x : s2)
        if (x.contains(u' ') && !x.contains(u'-') && !x.contains(QStringLiteral("Text")) && x.size() < 20 && !x.contains(u'_') &&
            !x.startsWith(QStringLiteral("ca.")) && !x.at(0).isDigit())
            namen << x;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Fritz Vater"), QStringLiteral("Marie Mutter"), QStringLiteral("Sofie Gattin"),
                                  QStringLiteral("Karl Sohn"), QStringLiteral("Anna Tochter"), QStringLiteral("Kim Kind"),
                                  QStringLiteral("Hugo Halb"), QStringLiteral("Paul Bruder"), QStringLiteral("Otto Ahn")}))
        << s2.join(u'|').toStdString();
    // The name row and the life dates without their unknown parts.
    EXPECT_TRUE(pv.tableCell(print::Text, 1, 1).toString().isEmpty());  // header on: row 1 empty
    EXPECT_TRUE(s1.contains(QStringLiteral("*1860"))) << s1.join(u'|').toStdString();
    // Date rows in print order; the undated event last, without a date or its ca text.
    QStringList daten;
    for (const QString& x : s2)
        if (!x.isEmpty() && (x.at(0).isDigit() || x.startsWith(QStringLiteral("ca.")) || x.startsWith(QStringLiteral("vor"))))
            daten << x;
    EXPECT_EQ(daten,
              (QStringList{QStringLiteral("08-07-1870"), QStringLiteral("ca. 1885"), QStringLiteral("01-05-1890 bis 02-06-1895"),
                           QStringLiteral("03-02-1900"), QStringLiteral("03-02-1900"), QStringLiteral("10-1910")}));
    EXPECT_FALSE(s2.join(u'|').contains(QStringLiteral("__"))) << s2.join(u'|').toStdString();
    const int erster =
        int(std::find_if(s2.begin(), s2.end(), [](const QString& x) { return x.contains(QStringLiteral("Erster Text")); }) -
            s2.begin());
    const int zweiter =
        int(std::find_if(s2.begin(), s2.end(), [](const QString& x) { return x.contains(QStringLiteral("Zweiter Text")); }) -
            s2.begin());
    EXPECT_LT(erster, zweiter);  // same day: link order
    EXPECT_TRUE(std::any_of(s2.begin(), s2.end(), [](const QString& x) { return x.contains(QStringLiteral("Weiterer")); }));

    // Element 14 off: no kind names in column 3; relatives off: no headings.
    Modul::druckelemente()[1].Print = 0;
    blatt(P);
    for (const QString& x : spalte(1))
        EXPECT_NE(x, T(211));

    // A person without relatives and events: no relatives rows.
    einstellungen();
    blatt(opa + 100);  // no such person: nothing, no crash
    blatt(person({QStringLiteral("Ohne"), QStringLiteral("Alles"), QString()}));
    for (const QString& x : spalte(1))
        for (int n : {211, 212, 213, 214, 215, 216})
            EXPECT_NE(x, T(n));
}

TEST_F(Personenbericht, HtmlPagesLinkOnlyEarlierPagesAndKeepTheUsersPicture)
{
    starten();
    leeren();
    const qint64 vater = person({QStringLiteral("Fritz"), QStringLiteral("Vater"), QStringLiteral("M")});
    Neu k{QStringLiteral("Karl"), QStringLiteral("Kind"), QStringLiteral("M")};
    k.vater = vater;
    const qint64 kind = person(k);
    Neu e{QStringLiteral("Erich"), QStringLiteral("Enkel"), QStringLiteral("M")};
    e.vater = kind;
    const qint64 enkel = person(e);
    // The user's picture lies in the export folder itself, a lower-case "bmp" beside it.
    const QString eigen = pfad(QStringLiteral("export/eigen.JPG"));
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    ASSERT_TRUE(bild.save(eigen, "JPG"));
    ASSERT_TRUE(bild.save(pfad(QStringLiteral("export/alt.bmp")), "BMP"));
    QFile f(eigen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    const QString ordner = pfad(QStringLiteral("export/"));
    kd().execute(QStringLiteral("DELETE FROM Bilder WHERE Counter IN (90, 91)"));
    kd().execute(
        QStringLiteral("INSERT INTO Bilder (Counter, bildpfad, bildfile) VALUES (90, ?1, 'eigen.JPG'), (91, ?1, 'alt.bmp')"),
        {db::Value(ordner)});
    kd().execute(QStringLiteral("UPDATE Daten SET Bild = 90 WHERE Counter = ?1"), {db::Value(kind)});
    kd().execute(QStringLiteral("UPDATE Daten SET Bild = 91 WHERE Counter = ?1"), {db::Value(enkel)});

    // The father's page is written before the child's, the grandchild's after it.
    htmlSeiten(pfad(QStringLiteral("export/d.html")),
               {{QStringLiteral("a"), vater}, {QStringLiteral("b"), kind}, {QStringLiteral("c"), enkel}});
    const QString seite = lesen(pfad(QStringLiteral("export/d-D%1.html").arg(kind)));
    ASSERT_FALSE(seite.isEmpty());
    EXPECT_TRUE(seite.contains(QStringLiteral("d-D%1.html").arg(vater)));
    EXPECT_FALSE(seite.contains(QStringLiteral("d-D%1.html").arg(enkel)));
    EXPECT_EQ(seite.count(QStringLiteral("<a ")), seite.count(QStringLiteral("</a>")));
    EXPECT_TRUE(seite.contains(QStringLiteral("./eigen.JPG")));
    const QString enkelseite = lesen(pfad(QStringLiteral("export/d-D%1.html").arg(enkel)));
    EXPECT_TRUE(enkelseite.contains(QStringLiteral("./alt.JPG")));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("export/alt.JPG"))));
    // The user's file is as it was.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}

// The sheets of an imported intermarried tree as HTML pages, one per person, read back as a browser
// shows them: each page titled with its person, the name words apart as the printed sheet has them
// (a title and a call name stored with underscores between their words).
TEST_F(Personenbericht, HtmlSheetsOfAnImportedTreeTitledByTheirPersonsWithTheWordsApart)
{
    const QString v = testhilfe::gedcomImportieren(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"),
                                                   dir.path(), QStringLiteral("v.KD"));
    ASSERT_FALSE(v.isEmpty());
    ini(QStringLiteral("KD-Files"), QStringLiteral("0"), v);
    starten();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("html")));
    std::vector<Listen::Eintrag> alle;
    for (qint64 c = 1; c <= 14; ++c)
        alle.push_back({QString::number(c), c});
    htmlSeiten(pfad(QStringLiteral("html/v.html")), alle);

    // What a browser shows of a page: its title, and its text without the markup.
    const auto gezeigt = [](QString t) {
        t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        return t.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .simplified();
    };
    const struct {
        qint64 person;
        const char* titel;
    } faelle[] = {
        {11, "SIR William Gascoigne"},
        {12, "Dorothea Stamm Countess Dolly"},
        {13, "Elisabeth Gascoigne Queen of England die Letzte"},
        {1, "Adam Stamm"},
        {14, "N.N. * 1742"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.person);
        const QString seite = lesen(pfad(QStringLiteral("html/v-D%1.html").arg(f.person)));
        ASSERT_FALSE(seite.isEmpty());
        const qsizetype a = seite.indexOf(QStringLiteral("<title>")), e = seite.indexOf(QStringLiteral("</title>"));
        ASSERT_TRUE(a >= 0 && e > a);
        EXPECT_EQ(gezeigt(seite.mid(a + 7, e - a - 7)), QString::fromUtf8(f.titel));
        const QString text = gezeigt(seite.mid(e));
        if (f.person != 14) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.titel))) << text.toStdString();
        }
    }
    for (qint64 c = 1; c <= 14; ++c) {
        const QString text = gezeigt(lesen(pfad(QStringLiteral("html/v-D%1.html").arg(c))));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\p{L}_\\p{L}")))) << text.toStdString();
    }
}

TEST_F(Personenbericht, DataSheetSettingsFile)
{
    starten();
    const QString datei = pfad(QStringLiteral("listen/Datenblaetter.ini"));
    const Listen::Bericht b = Datenblaetter::bericht();
    Modul::Druckelemente d;
    Modul::einstellungen_laden(b.einstellungen, datei, d, pv);
    EXPECT_EQ(d[5].Fontsize, QStringLiteral("20"));
    EXPECT_EQ(d[14].Fontitalic, QStringLiteral("#True#"));
    EXPECT_EQ(d.Textfaktor[0], 2.0);
    EXPECT_EQ(d.Bildprint[0], 1);
    EXPECT_EQ(d.Bildprint[1], 1);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(d[n].Print, 1) << n;
    Modul::einstellungen_speichern(b.einstellungen, datei, d, pv);
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Namen"), QStringLiteral("Fontunderline"), QString()),
              QStringLiteral("#False"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Diverse"), QStringLiteral("Namenfaktor"), QString()), QStringLiteral("2"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Diverse"), QStringLiteral("Ereignisabstand"), QString()),
              QStringLiteral("4"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("TitelLebenslauf"), QStringLiteral("Bildprint"), QString()),
              QStringLiteral("1"));
    // A hand-written factor and switches read back.
    INI::ini_schreiben(datei, QStringLiteral("Diverse"), QStringLiteral("Namenfaktor"), QStringLiteral("1.25"));
    INI::ini_schreiben(datei, QStringLiteral("Ereignisart"), QStringLiteral("Print"), QStringLiteral("0"));
    INI::ini_schreiben(datei, QStringLiteral("Namen"), QStringLiteral("Bildprint"), QStringLiteral("0"));
    Modul::einstellungen_laden(b.einstellungen, datei, d, pv);
    EXPECT_EQ(d.Textfaktor[0], 1.25);
    EXPECT_EQ(d[14].Print, 0);
    EXPECT_EQ(d.Bildprint[0], 0);
}

TEST_F(Personenbericht, PersonWindowFiltersThroughItsChecks)
{
    starten();
    leeren();
    const qint64 m = person({QStringLiteral("Max"), QStringLiteral("Mann"), QStringLiteral("M")});
    const qint64 w = person({QStringLiteral("Wilma"), QStringLiteral("Frau"), QStringLiteral("W")});
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QString::number(w));
    Listen::Personenauswahl f(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Datenblaetter::bericht());
    // The person the main program shows is in the print list at once.
    ASSERT_EQ(f.druckliste().anzahl(), 1);
    EXPECT_EQ(f.druckliste().eintraege()[0].nummer, w);
    auto nummern = [&] {
        std::set<qint64> r;
        for (const Listen::Eintrag& e : f.datensaetze())
            r.insert(e.nummer);
        return r;
    };
    EXPECT_EQ(nummern(), (std::set<qint64>{m, w}));
    QCheckBox* geschlecht[] = {testhilfe::kind<QCheckBox>(&f, "geschlechtfilter_0"),
                               testhilfe::kind<QCheckBox>(&f, "geschlechtfilter_1")};
    QCheckBox* datum[] = {testhilfe::kind<QCheckBox>(&f, "Datumfilter_0"), testhilfe::kind<QCheckBox>(&f, "Datumfilter_1"),
                          testhilfe::kind<QCheckBox>(&f, "Datumfilter_2")};
    auto* soundex = testhilfe::kind<QCheckBox>(&f, "nachsoundex");
    geschlecht[0]->click();
    EXPECT_EQ(nummern(), (std::set<qint64>{m}));
    geschlecht[1]->click();
    EXPECT_FALSE(geschlecht[0]->isChecked());
    EXPECT_EQ(nummern(), (std::set<qint64>{w}));
    geschlecht[1]->click();  // the checked one stays checked
    EXPECT_TRUE(geschlecht[1]->isChecked());
    datum[0]->click();
    datum[0]->click();  // birth off: death takes over
    EXPECT_TRUE(datum[1]->isChecked());
    soundex->setChecked(true);
    f.filter_zuruecksetzen(true);
    for (QCheckBox* c : {geschlecht[0], geschlecht[1], datum[0], datum[1], datum[2]})
        EXPECT_FALSE(c->isChecked());
    EXPECT_TRUE(soundex->isChecked());  // kept by the reset
    soundex->setChecked(false);
    testhilfe::kind<QLineEdit>(&f, "Presse")->setText(QStringLiteral("ilm"));
    f.filtern();
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&f, "Presse")->text(), QStringLiteral("*ilm*"));
    EXPECT_EQ(nummern(), (std::set<qint64>{w}));
    // Select all after a filter takes exactly the persons listed.
    f.alle_auswaehlen();
    ASSERT_EQ(f.druckliste().anzahl(), 1);
    f.hinzufuegen(0);
    EXPECT_EQ(f.druckliste().anzahl(), 1);
}

// A print run of the data sheets: the record list is hidden while it runs and each print-list
// entry is selected as it prints; afterwards the first entry is selected and the list shows again
// what the search box asks for, not every person.
TEST_F(Personenbericht, DataSheetRunFiltersTheListAgainByTheSearchBox)
{
    starten();
    leeren();
    const qint64 a = person({QStringLiteral("Anna"), QStringLiteral("Sauter"), QStringLiteral("W")});
    const qint64 b = person({QStringLiteral("Bernd"), QStringLiteral("Sauter"), QStringLiteral("M")});
    const qint64 c = person({QStringLiteral("Carl"), QStringLiteral("Weber"), QStringLiteral("M")});
    Listen::Personenauswahl f(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Datenblaetter::bericht());
    Modul::kontext().hauptfenster = &f;
    f.show();
    auto nummern = [&] {
        std::set<qint64> r;
        for (const Listen::Eintrag& e : f.datensaetze())
            r.insert(e.nummer);
        return r;
    };
    f.alle_auswaehlen();
    testhilfe::kind<QLineEdit>(&f, "Presse")->setText(QStringLiteral("Sauter"));
    f.filtern();
    ASSERT_EQ(nummern(), (std::set<qint64>{a, b}));
    std::vector<std::pair<bool, qint64>> gesehen;  // list hidden, the selected entry's person
    const auto drucken = f.lauf().drucken;
    f.lauf().drucken = [&](qint64 n) {
        QListWidgetItem* it = testhilfe::kind<QListWidget>(&f, "Druckliste")->currentItem();
        gesehen.emplace_back(testhilfe::kind<QListView>(&f, "liste")->isHidden(), it ? it->data(Qt::UserRole).toLongLong() : 0);
        drucken(n);
    };
    f.panelaufruf(QStringLiteral("Drucken"));
    const std::vector<std::pair<bool, qint64>> erwartet{{true, a}, {true, b}, {true, c}};
    EXPECT_EQ(gesehen, erwartet);
    EXPECT_EQ(testhilfe::kind<QLineEdit>(&f, "Presse")->text(), QStringLiteral("*Sauter*"));
    EXPECT_EQ(nummern(), (std::set<qint64>{a, b}));
    EXPECT_FALSE(testhilfe::kind<QListView>(&f, "liste")->isHidden());
    EXPECT_EQ(testhilfe::kind<QListWidget>(&f, "Druckliste")->currentRow(), 0);
    f.vorschau()->hide();
    Modul::kontext().hauptfenster = nullptr;
}

// Both lists of the person reports show a whole list name: the longest list name of the sample
// fits into the record list and into the print list, dates at the end included.
TEST_F(Personenbericht, PersonListsAreWideEnoughForWholeListNames)
{
    starten();
    const QString laengster =
        kd().scalar(QStringLiteral("SELECT rtrim(Listname) FROM Daten ORDER BY length(rtrim(Listname)) DESC")).text();
    ASSERT_GE(laengster.size(), 70);
    Listen::Personenauswahl f(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Datenblaetter::bericht());
    f.show();
    for (QAbstractScrollArea* l : {static_cast<QAbstractScrollArea*>(testhilfe::kind<QListView>(&f, "liste")),
                                   static_cast<QAbstractScrollArea*>(testhilfe::kind<QListWidget>(&f, "Druckliste"))})
        EXPECT_GE(l->viewport()->width(), QFontMetrics(l->font()).horizontalAdvance(laengster)) << qPrintable(l->objectName());
}

#ifdef KD_BENCH_LIST_REPORTS
// The benchmark's data sheet is the window's: the window activated loads the proband, and the
// benchmark, run on the same program folder (KD_PROGRAM_DIR) and database, prints the same sheet
// with the same relationship to the proband (the walk from a brother up to the numbered father).
TEST_F(Personenbericht, BenchPrintsTheDataSheetOfTheWindow)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(KD_PROGRAM_DIR "/deutsch-vwgrad.ini"), pfad(QStringLiteral("deutsch-vwgrad.ini"))));
    starten();
    leeren();
    const qint64 vater = person({QStringLiteral("Fritz"), QStringLiteral("Vater"), QStringLiteral("M")});
    const qint64 mutter = person({QStringLiteral("Marie"), QStringLiteral("Mutter"), QStringLiteral("W")});
    Neu kind{QStringLiteral("Kim"), QStringLiteral("Kind"), QStringLiteral("M")};
    kind.vater = vater;
    kind.mutter = mutter;
    const qint64 proband = person(kind);
    Neu bruder{QStringLiteral("Paul"), QStringLiteral("Bruder"), QStringLiteral("M")};
    bruder.vater = vater;
    bruder.mutter = mutter;
    const qint64 b = person(bruder);
    kd().execute(QStringLiteral("UPDATE Daten SET Kekuel = 1 WHERE Counter = ?1"), {db::Value(proband)});
    kd().execute(QStringLiteral("UPDATE Daten SET Kekuel = 2 WHERE Counter = ?1"), {db::Value(vater)});

    Listen::Personenauswahl f(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Datenblaetter::bericht());
    Modul::kontext().hauptfenster = &f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    testhilfe::kind<QLineEdit>(&f, "Presse")->setText(QStringLiteral("Bruder"));
    f.filtern();
    f.alle_auswaehlen();
    f.panelaufruf(QStringLiteral("Drucken"));
    ASSERT_TRUE(f.vorschau()->steuerung().pdfExport(pfad(QStringLiteral("fenster.pdf"))));
    f.vorschau()->hide();
    Modul::kontext().hauptfenster = nullptr;
    const std::optional<QString> fenster = testhilfe::pdfText(pfad(QStringLiteral("fenster.pdf")));
    ASSERT_TRUE(fenster);
    ASSERT_TRUE(fenster->contains(QStringLiteral("Paul Bruder")));
    ASSERT_TRUE(fenster->contains(QStringLiteral(" von: Kim Kind"))) << fenster->toStdString();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KD_PROGRAM_DIR"), dir.path());
    p.setProcessEnvironment(env);
    QTemporaryDir aus;
    const QString bench = aus.filePath(QStringLiteral("bench.pdf"));
    p.start(QStringLiteral(KD_BENCH_LIST_REPORTS),
            {pfad(QStringLiteral("Beispiel.KD")), QStringLiteral("Datenblaetter"), bench, QString::number(b)});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    EXPECT_EQ(testhilfe::pdfText(bench), fenster);
}
#endif

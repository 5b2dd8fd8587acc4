// The list of a tree with intermarriage, imported from GEDCOM as a user's tree would be: the
// generations follow the lines, the numbers stay in their alphabet and are distinct, the title
// names the start person in full, a loop in the parent links ends both walks, and the choice an
// older or imported file holds lists each chosen person once.
#include "fixture.h"

#include "reports/kinlist/druck.h"
#include "reports/kinlist/markieren.h"
#include "reports/kinlist/nummerierung.h"
#include "reports/kinlist/personen.h"

#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/pdftext.h"

#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "print/control.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <map>

using namespace Kinlist;

namespace {

// Two nephew-aunt marriages, one nested in the other's line: Charles's mother Elisabeth is the
// sister of his grandfather Georg, and Georg's grandmother Alexandra is the sister of her husband
// Eduard's father Albert. So Eduard, Alexandra and their ancestors stand on lines of different
// lengths; the deepest line (Charles - Philipp - Georg - Eduard - Albert - Friedrich - Ernst) has
// six generations. Long given names, a call-name marker, a title and a circa date as real files
// bring them.
const char* const Koenigshaus = R"(0 HEAD
1 CHAR UTF-8
1 GEDC
2 VERS 5.5
0 @P@ INDI
1 NAME Charles Philip Arthur George /Windsor/
1 SEX M
1 BIRT
2 DATE 14 NOV 1948
0 @F1@ INDI
1 NAME Philipp /Windsor/
1 SEX M
1 BIRT
2 DATE 10 JUN 1921
0 @M1@ INDI
1 NAME Elisabeth /Windsor/
1 SEX F
1 BIRT
2 DATE 21 APR 1896
0 @G1@ INDI
1 NAME Georg /Windsor/
1 SEX M
1 BIRT
2 DATE 3 JUN 1895
0 @H1@ INDI
1 NAME Marie /Teck/
1 SEX F
1 BIRT
2 DATE 26 MAY 1897
0 @G2@ INDI
1 NAME Eduard /Windsor/
1 SEX M
1 BIRT
2 DATE 9 NOV 1865
0 @K2@ INDI
1 NAME Alexandra /Windsor/
1 SEX F
1 BIRT
2 DATE 1 DEC 1844
0 @L2@ INDI
1 NAME Franz /Teck/
1 SEX M
0 @N2@ INDI
1 NAME Amalie /Cambridge/
1 SEX F
0 @G3@ INDI
1 NAME Albert /Windsor/
1 SEX M
1 BIRT
2 DATE 26 AUG 1841
0 @K3@ INDI
1 NAME Luise /Dänemark/
1 SEX F
0 @G4@ INDI
1 NAME Friedrich °Wilhelm° /Windsor/
1 NPFX Dr.
1 SEX M
1 BIRT
2 DATE 5 MAR 1815
1 DEAT
2 DATE 2 FEB 1880
0 @K4@ INDI
1 NAME Viktoria /Sachsen/
1 SEX F
0 @G5@ INDI
1 NAME Ernst /Windsor/
1 SEX M
1 BIRT
2 DATE ABT 1785
0 @FP@ FAM
1 HUSB @F1@
1 WIFE @M1@
1 CHIL @P@
0 @FF1@ FAM
1 HUSB @G1@
1 WIFE @H1@
1 CHIL @F1@
0 @FG1@ FAM
1 HUSB @G2@
1 WIFE @K2@
1 CHIL @G1@
1 CHIL @M1@
0 @FH1@ FAM
1 HUSB @L2@
1 WIFE @N2@
1 CHIL @H1@
0 @FG2@ FAM
1 HUSB @G3@
1 WIFE @K3@
1 CHIL @G2@
0 @FG3@ FAM
1 HUSB @G4@
1 WIFE @K4@
1 CHIL @G3@
1 CHIL @K2@
0 @FG4@ FAM
1 HUSB @G5@
1 CHIL @G4@
0 TRLR
)";

// A messy file: Ring Eins is the father of Ring Zwei, Zwei of Drei and Drei of Eins again;
// Sohn is Eins's son.
const char* const Ring = R"(0 HEAD
1 CHAR UTF-8
0 @R1@ INDI
1 NAME Ring /Eins/
1 SEX M
0 @R2@ INDI
1 NAME Ring /Zwei/
1 SEX M
0 @R3@ INDI
1 NAME Ring /Drei/
1 SEX M
0 @S@ INDI
1 NAME Sohn /Eins/
1 SEX M
0 @A@ FAM
1 HUSB @R1@
1 CHIL @R2@
1 CHIL @S@
0 @B@ FAM
1 HUSB @R2@
1 CHIL @R3@
0 @C@ FAM
1 HUSB @R3@
1 CHIL @R1@
0 TRLR
)";

// A small family (Anton's children Berta and Carl, Carl's daughter Dörte) beside unrelated
// persons, every one with a birth date (a parent's reference then differs from a name cell), the
// choice as older and imported files leave it set by the test: -1, 1, empty or 0.
const char* const Gewaehlt = R"(0 HEAD
1 CHAR UTF-8
0 @A@ INDI
1 NAME Anton /Adler/
1 SEX M
1 BIRT
2 DATE 1 JAN 1820
1 FAMS @F1@
0 @B@ INDI
1 NAME Berta /Adler/
1 SEX F
1 BIRT
2 DATE ABT 1850
1 FAMC @F1@
0 @C@ INDI
1 NAME Carl /Adler/
1 SEX M
1 BIRT
2 DATE 1852
1 FAMC @F1@
1 FAMS @F2@
0 @D@ INDI
1 NAME Dörte /Adler/
1 SEX F
1 BIRT
2 DATE 10 JAN 1880
1 FAMC @F2@
0 @E@ INDI
1 NAME Emil /Brenner/
1 SEX M
1 BIRT
2 DATE 1637/1638
0 @G@ INDI
1 NAME Gustav /Brenner/
1 SEX M
1 BIRT
2 DATE 1900
0 @H@ INDI
1 NAME Hanna /Brenner/
1 SEX F
1 BIRT
2 DATE 10 JAN
0 @F1@ FAM
1 HUSB @A@
1 CHIL @B@
1 CHIL @C@
0 @F2@ FAM
1 HUSB @C@
1 CHIL @D@
0 TRLR
)";

class Importiert : public Liste {
protected:
    // Imports the GEDCOM text into a new database of the test folder and works on it.
    void importieren(const char* text)
    {
        const QString datei =
            testhilfe::gedcomImportieren(QByteArray(text).replace("\n", "\r\n"), dir.path(), QStringLiteral("baum.kd"));
        ASSERT_FALSE(datei.isEmpty());
        kd->close();
        kd = db::Database::open(datei, db::Database::Options{false, false, true});
    }
    // A person's number by given name (unique in these files).
    qint64 nr(const char* vorname)
    {
        return kd
            ->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE vnamen LIKE ?1"),
                     {db::Value(QString::fromUtf8(vorname) + u'*')})
            .toInt();
    }
    // A person's number by its whole given names.
    qint64 nrGenau(const char* vornamen)
    {
        return kd
            ->scalar(QStringLiteral("SELECT Counter FROM Daten WHERE trim(vnamen) = ?1"),
                     {db::Value(QString::fromUtf8(vornamen))})
            .toInt();
    }
    QString vorname(const QString& satz)
    {
        return kd->scalar(QStringLiteral("SELECT vnamen FROM Daten WHERE Counter = ?1"), {db::Value(satz.toLongLong())})
            .text()
            .trimmed();
    }
    // The run as the window starts it with the given choice, into pv.
    void drucken(print::Control& pv, const Auftrag& a)
    {
        Lauf l;
        l.kd = kd.get();
        l.pv = &pv;
        l.iniDatei = pfad(QStringLiteral("kinlist.ini"));
        l.programmIni = pfad(QStringLiteral("programm.ini"));
        EXPECT_EQ(auswahldrucken(l, a), Ergebnis::Fertig);
    }
    // The texts of the printed cells.
    QStringList gedruckt(const Auftrag& a)
    {
        print::Control pv;
        drucken(pv, a);
        QStringList zeilen;
        for (const print::Block& b : pv.document().blocks)
            if (const auto* t = std::get_if<print::Table>(&b))
                for (const print::Row& r : t->rows)
                    for (const print::Cell& c : r.cells)
                        if (!c.text.isEmpty())
                            zeilen << print::plainText(c.text);
        return zeilen;
    }
    // The choice of the window for the list of the start person, marked.
    Auftrag auftrag(qint64 start, bool vorfahren)
    {
        const Markierung m = Kinlist::markieren(*kd, start, vorfahren);
        Auftrag a;
        a.vorfahren = vorfahren;
        a.start = start;
        a.markiert = m.markiert;
        a.personenselect = m.caption;
        a.listentitel = m.caption;
        a.ereignisarten = {1, 2, 4, 5, 21};
        return a;
    }
    // The list printed to PDF as the window prints it by default (events of the default kinds),
    // read back page by page; empty when the PDF cannot be read.
    QStringList seiten(qint64 start, bool vorfahren)
    {
        print::Control pv;
        drucken(pv, auftrag(start, vorfahren));
        const QString pdf = pfad(QStringLiteral("liste.pdf"));
        EXPECT_TRUE(pv.pdfExport(pdf));
        const std::optional<QString> text = testhilfe::pdfText(pdf);
        if (!text)
            return {};
        QStringList s = text->split(u'\f');
        if (!s.isEmpty() && s.back().trimmed().isEmpty())
            s.removeLast();
        return s;
    }
    // The rows of the table as "heading: names" in the order the list prints them.
    std::vector<std::pair<QString, QStringList>> abschnitte(const Nummerntabelle& t)
    {
        std::vector<std::pair<QString, QStringList>> v;
        for (const Nummernzeile& z : t) {
            if (v.empty() || v.back().first != z.ueberschrift)
                v.push_back({z.ueberschrift, {}});
            v.back().second << vorname(z.satz).section(u' ', 0, 0);
        }
        return v;
    }
};

QStringList namen(const char* s)
{
    return QString::fromUtf8(s).split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

// The ancestors of Charles: each generation once, in order, and each ancestor under the
// generation of the shortest line it stands on, a further line reaching it ending at a row of its
// own (Eduard as grandfather, then once more as grandfather's father, whose parents are not
// walked again; Ernst once, four generations up).
TEST_F(Importiert, VorfahrenNachGenerationenDerLinien)
{
    importieren(Koenigshaus);
    const Markierung m = Kinlist::markieren(*kd, nr("Charles"), true);
    ASSERT_EQ(m.markiert, 14);
    const std::vector<std::pair<int, QStringList>> erwartet = {
        {0, namen("Charles")},
        {1, namen("Philipp Elisabeth")},
        {2, namen("Georg Marie Eduard Alexandra")},
        {3, namen("Eduard Alexandra Franz Amalie Albert Luise Friedrich Viktoria")},
        {4, namen("Friedrich Viktoria Ernst")},
    };
    for (int code : {0, 1, 2, 3}) {
        const Nummerntabelle t = nummerierungen(*kd, code, nr("Charles"), true, m.markiert);
        const auto a = abschnitte(t);
        ASSERT_EQ(a.size(), erwartet.size()) << code;
        for (size_t g = 0; g < a.size(); ++g) {
            EXPECT_EQ(a[g].first, generationstitel(erwartet[g].first, true)) << code << " " << g;
            EXPECT_EQ(a[g].second, erwartet[g].second) << code << " " << g;
        }
        // The numbers: each line its own, in the scheme's alphabet, and for parent number +
        // digits one digit more per generation.
        static const QRegularExpression alphabet[] = {
            QRegularExpression(QStringLiteral("^(A|[B-G][1-9][0-9]*)$")),
            QRegularExpression(QStringLiteral("^(A|[1-6][A-Z])$")),
            QRegularExpression(QStringLiteral("^1[12]*$")),
            QRegularExpression(QStringLiteral("^A[AB]*$")),
        };
        QSet<QString> nummern;
        for (const Nummernzeile& z : t) {
            EXPECT_TRUE(alphabet[code].match(z.nummer).hasMatch()) << code << " " << z.nummer.toStdString();
            EXPECT_FALSE(nummern.contains(z.nummer)) << code << " " << z.nummer.toStdString();
            nummern.insert(z.nummer);
            if (code >= 2) {
                EXPECT_EQ(z.ueberschrift, generationstitel(int(z.nummer.size()) - 1, true)) << z.nummer.toStdString();
            }
        }
    }
    // Parent number + digits spells the line: Friedrich through Alexandra and through Albert, Ernst
    // once, through Friedrich's first row.
    const Nummerntabelle t = nummerierungen(*kd, 2, nr("Charles"), true, m.markiert);
    const auto nummern = [&](const char* vorname) {
        QStringList l;
        for (const Nummernzeile& z : t)
            if (z.satz.toLongLong() == nr(vorname))
                l << z.nummer;
        return l;
    };
    EXPECT_EQ(nummern("Friedrich"), namen("1221 12111"));
    EXPECT_EQ(nummern("Ernst"), namen("12211"));
}

// The descendants of Ernst: each person under the generation of the first line that reaches it
// (Georg and Elisabeth through their mother Alexandra, Charles through his mother, four
// generations down), and once more after the further parent (Georg and Elisabeth after their
// father Eduard, Charles after his father Philipp).
TEST_F(Importiert, NachfahrenNachGenerationen)
{
    importieren(Koenigshaus);
    const Markierung m = Kinlist::markieren(*kd, nr("Ernst"), false);
    ASSERT_EQ(m.markiert, 9);
    const Nummerntabelle t = nummerierungen(*kd, 0, nr("Ernst"), false, m.markiert);
    const auto a = abschnitte(t);
    const std::vector<std::pair<int, QStringList>> erwartet = {
        {0, namen("Ernst")},
        {1, namen("Friedrich")},
        {2, namen("Albert Alexandra")},
        {3, namen("Eduard Georg Elisabeth")},
        {4, namen("Georg Elisabeth Philipp Charles")},
        {5, namen("Charles")},
    };
    ASSERT_EQ(a.size(), erwartet.size());
    for (size_t g = 0; g < a.size(); ++g) {
        EXPECT_EQ(a[g].first, generationstitel(erwartet[g].first, false)) << g;
        EXPECT_EQ(a[g].second, erwartet[g].second) << g;
    }
    QStringList nummern;
    for (const Nummernzeile& z : t)
        nummern << z.nummer;
    EXPECT_EQ(nummern, namen("A B1 C1 C2 D1 D2 D3 E1 E2 E3 E4 F1"));
}

// The printed list: the title names the start person from the person's fields, each generation
// heading stands once, in order.
TEST_F(Importiert, GedruckteListe)
{
    importieren(Koenigshaus);
    const Markierung m = Kinlist::markieren(*kd, nr("Charles"), true);
    EXPECT_EQ(m.caption, Sprachemodul::Text_holen(888) + QStringLiteral("Charles Philip Arthur George Windsor *14-11-1948"));
    EXPECT_EQ(Kinlist::markieren(*kd, nr("Friedrich"), false).caption,
              Sprachemodul::Text_holen(886) + QStringLiteral("Friedrich Wilhelm Windsor *05-03-1815 \u202002-02-1880"));
    EXPECT_EQ(startname(*kd, nr("Ernst")), QStringLiteral("Ernst Windsor *1785~"));
    EXPECT_EQ(startname(*kd, nr("Franz")), QStringLiteral("Franz Teck"));
    EXPECT_EQ(startname(*kd, 999), QString());

    Kinlist::markieren(*kd, nr("Charles"), true);
    Auftrag a;
    a.vorfahren = true;
    a.start = nr("Charles");
    a.markiert = m.markiert;
    a.personenselect = m.caption;
    a.listentitel = m.caption;
    a.nummerierung = 0;
    a.ausgabeart = -1;
    const QStringList zeilen = gedruckt(a);
    EXPECT_TRUE(zeilen.contains(m.caption));
    QStringList kopf;
    for (const QString& z : zeilen)
        for (int g = 1; g <= 30; ++g)
            if (z == generationstitel(g, true))
                kopf << QString::number(g);
    EXPECT_EQ(kopf, namen("1 2 3 4"));
    // Eduard as grandfather and as grandfather's father, each entry with its own number: his
    // block at the first, a line referring to it at the other; Ernst, above him, once.
    EXPECT_EQ(zeilen.count(QStringLiteral("Eduard Windsor")), 1);
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^Eduard Windsor, siehe Nr\\. C3$"))).size(), 1);
    EXPECT_EQ(zeilen.count(QStringLiteral("Ernst Windsor")), 1);
    EXPECT_TRUE(zeilen.filter(QRegularExpression(QStringLiteral("^Ernst Windsor, siehe"))).isEmpty());
}

// A loop in the parent links (a person its own ancestor): marking, numbering and printing end,
// each person of the loop once on every line.
TEST_F(Importiert, SchleifeEndet)
{
    importieren(Ring);
    const Markierung v = Kinlist::markieren(*kd, nr("Sohn"), true);
    EXPECT_EQ(v.markiert, 4);
    const Nummerntabelle t = nummerierungen(*kd, 2, nr("Sohn"), true, v.markiert);
    QStringList folge;
    for (const Nummernzeile& z : t)
        folge << kd->scalar(QStringLiteral("SELECT nnamen FROM Daten WHERE Counter = ?1"), {db::Value(z.satz.toLongLong())})
                     .text()
                     .trimmed();
    EXPECT_EQ(folge, namen("Eins Eins Drei Zwei"));
    for (qint64 start : {nr("Sohn"), nr("Ring")}) {
        const Markierung d = Kinlist::markieren(*kd, start, false);
        const Nummerntabelle n = nummerierungen(*kd, 0, start, false, d.markiert);
        EXPECT_EQ(int(n.size()), d.markiert);
    }
}

// The choice as the person filter reads it (any mark but 0; 0 or empty not chosen): the marks an
// older or imported file leaves are listed as they stand, each chosen person once, and a new walk
// clears every one of them, walks through a person marked 1 and lists the line alone.
TEST_F(Importiert, GewaehltePersonenEinmal)
{
    importieren(Gewaehlt);
    const auto waehlen = [this](std::initializer_list<std::pair<const char*, db::Value>> marken) {
        for (const auto& [vorname, wert] : marken)
            kd->execute(QStringLiteral("UPDATE Daten SET Markierung = ?1 WHERE Counter = ?2"), {wert, db::Value(nr(vorname))});
    };
    const db::Value leer;
    const QStringList alle = {QStringLiteral("Anton Adler"),  QStringLiteral("Berta Adler"),  QStringLiteral("Carl Adler"),
                              QStringLiteral("Dörte Adler"),  QStringLiteral("Emil Brenner"), QStringLiteral("Gustav Brenner"),
                              QStringLiteral("Hanna Brenner")};
    // Each person's number of name cells in the printed list.
    const auto liste = [&](const Auftrag& a) {
        const QStringList z = gedruckt(a);
        std::map<QString, int> n;
        for (const QString& name : alle)
            n[name] = int(z.count(name));
        return n;
    };
    const auto nur = [&](const QStringList& gewaehlt) {
        std::map<QString, int> n;
        for (const QString& name : alle)
            n[name] = gewaehlt.contains(name) ? 1 : 0;
        return n;
    };
    const auto unten = [this] {
        QStringList l;
        for (const Personeneintrag& e : markierte_personen(*kd))
            l << vorname(QString::number(e.nummer));
        return l;
    };

    // The marks as the file holds them, listed by birth date and by name.
    waehlen({{"Anton", db::Value(qint64(-1))},
             {"Berta", leer},
             {"Carl", db::Value(qint64(1))},
             {"Dörte", leer},
             {"Emil", db::Value(qint64(1))},
             {"Gustav", leer},
             {"Hanna", db::Value(qint64(0))}});
    EXPECT_EQ(unten(), (QStringList{QStringLiteral("Anton"), QStringLiteral("Carl"), QStringLiteral("Emil")}));
    for (int code : {100, 200}) {
        SCOPED_TRACE(code);
        Auftrag a;
        a.start = nr("Anton");
        a.markiert = int(markierte_personen(*kd).size());
        a.nummerierung = code;
        a.ausgabeart = -1;
        EXPECT_EQ(liste(a), nur({QStringLiteral("Anton Adler"), QStringLiteral("Carl Adler"), QStringLiteral("Emil Brenner")}));
    }

    // A new walk: Anton's line, through Carl (marked 1 before) down to Dörte (empty); Emil's 1 cleared.
    Markierung m = Kinlist::markieren(*kd, nr("Anton"), false);
    EXPECT_EQ(m.markiert, 4);
    EXPECT_EQ(m.meldung, 0);
    Auftrag a;
    a.start = nr("Anton");
    a.markiert = m.markiert;
    a.nummerierung = 0;
    a.ausgabeart = -1;
    EXPECT_EQ(liste(a), nur({QStringLiteral("Anton Adler"), QStringLiteral("Berta Adler"), QStringLiteral("Carl Adler"),
                             QStringLiteral("Dörte Adler")}));
    EXPECT_EQ(unten(),
              (QStringList{QStringLiteral("Anton"), QStringLiteral("Berta"), QStringLiteral("Carl"), QStringLiteral("Dörte")}));

    // Dörte's ancestors, with marks of 1 and empty beside them: her father and grandfather only.
    waehlen({{"Emil", db::Value(qint64(1))}, {"Berta", db::Value(qint64(1))}, {"Gustav", leer}});
    m = Kinlist::markieren(*kd, nr("Dörte"), true);
    EXPECT_EQ(m.markiert, 3);
    a.vorfahren = true;
    a.start = nr("Dörte");
    a.markiert = m.markiert;
    for (int code : {2, 201}) {
        SCOPED_TRACE(code);
        a.nummerierung = code;
        EXPECT_EQ(liste(a), nur({QStringLiteral("Anton Adler"), QStringLiteral("Carl Adler"), QStringLiteral("Dörte Adler")}));
    }
}

// The last of an intermarried line (Elisabeth: her grandfathers are brothers, her grandmothers
// sisters, their parents the children of Adam and Eva), her ancestors printed to PDF: each
// person's block stands once, at the first number; every further child through whom a person is
// reached has a line of its own that refers to that number, and the person's parents are not
// walked again there; every page carries its number.
TEST_F(Importiert, VerwandteneheJederBlockEinmalMitVerweisenUndSeitenzahlen)
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    importieren(f.readAll().replace("\r\n", "\n").constData());
    const QStringList s = seiten(nrGenau("Elisabeth"), true);
    if (s.isEmpty())
        GTEST_SKIP() << "pdftotext missing";

    const struct {
        const char* name;
        int verweise;
    } personen[] = {
        {"Elisabeth Gascoigne", 0}, {"William Gascoigne", 0}, {"Dorothea Stamm", 0}, {"Conrad Stamm", 0}, {"Clara Fremd", 0},
        {"Christoph Stamm", 0},     {"Cäcilie Fremd", 0},     {"Bernhard Stamm", 1}, {"Xenia Weit", 1},   {"Xaver Fremd", 1},
        {"Berta Stamm", 1},         {"Adam Stamm", 1},        {"Eva Alt", 1}};
    static const QRegularExpression block(QStringLiteral("^\\s*([A-Z]+[0-9]*)\\s{2,}(\\S.*?)\\s*$"));
    static const QRegularExpression verweis(QStringLiteral("^\\s*([A-Z]+[0-9]+)\\s{2,}(\\S.*), siehe Nr\\. (\\S+)\\s*$"));
    std::map<QString, QStringList> bloecke, verweise;  // name -> numbers
    std::map<QString, QStringList> ziele;              // name -> numbers referred to
    for (const QString& seite : s)
        for (const QString& zeile : seite.split(u'\n')) {
            if (const auto v = verweis.match(zeile); v.hasMatch()) {
                verweise[v.captured(2)] << v.captured(1);
                ziele[v.captured(2)] << v.captured(3);
            } else if (const auto b = block.match(zeile); b.hasMatch()) {
                bloecke[b.captured(2)] << b.captured(1);
            }
        }
    for (const auto& p : personen) {
        const QString name = QString::fromUtf8(p.name);
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(bloecke[name].size(), 1) << bloecke[name].join(u' ').toStdString();
        EXPECT_EQ(verweise[name].size(), p.verweise) << verweise[name].join(u' ').toStdString();
        for (const QString& z : ziele[name])
            EXPECT_EQ(z, bloecke[name].front());
        for (const QString& n : verweise[name])
            EXPECT_NE(n, bloecke[name].front());
    }
    EXPECT_EQ(verweise["Adam Stamm"], QStringList{QStringLiteral("E3")});
    for (int i = 0; i < s.size(); ++i) {
        const QStringList zeilen = s[i].split(u'\n');
        EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(),
                                [i](QString z) { return z.remove(u' ').endsWith(QStringLiteral("-%1-").arg(i + 1)); }))
            << "page " << i + 1;
    }
}

// A line of 40 generations printed: the numbers go on past "Z" as letters and digits ("AA1"),
// the parent references follow them, and a generation with more than three "Ur" is headed by its
// number on a line of its own.
TEST_F(Importiert, LangeLinieGedruckt)
{
    const int generationen = 40;
    for (int g = 1; g <= generationen; ++g)
        person(g, QStringLiteral("V%1").arg(g), QStringLiteral("Linie"), QStringLiteral("M"), g < generationen ? g + 1 : 0, 0);
    const QStringList s = seiten(1, true);
    if (s.isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QStringList zeilen;
    for (const QString& seite : s)
        for (const QString& z : seite.split(u'\n'))
            if (!z.trimmed().isEmpty())
                zeilen << z.simplified();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Z1 V26 Linie")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("AA1 V27 Linie")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Vater: V28 Linie \u00ABAB1\u00BB")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("UrUrUrAltgroßeltern (22)")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Vorfahren der 25. Generation")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Vorfahren der 39. Generation")));
    static const QRegularExpression nummer(QStringLiteral("^(\\S+) V[0-9]+ Linie$"));
    static const QRegularExpression buchstabenZiffern(QStringLiteral("^[A-Z]+[0-9]*$"));
    int bloecke = 0;
    for (const QString& z : zeilen) {
        EXPECT_FALSE(z.contains(QStringLiteral("UrUrUrUr"))) << z.toStdString();
        if (const auto m = nummer.match(z); m.hasMatch()) {
            ++bloecke;
            EXPECT_TRUE(buchstabenZiffern.match(m.captured(1)).hasMatch()) << z.toStdString();
        }
    }
    EXPECT_EQ(bloecke, generationen);
}

namespace {

// A person of the cousin-marriage file: its generation (I = 1 for the founders) and whether it is
// the last daughter (Elisabeth, generation 31).
int generation(const QString& name)
{
    static const QRegularExpression roemisch(QStringLiteral("^\\S+ ([IVX]+) \\S+$"));
    const auto m = roemisch.match(name);
    if (!m.hasMatch())
        return 31;
    int g = 0;
    const QString r = m.captured(1);
    for (int i = 0; i < r.size(); ++i) {
        const int w = r[i] == u'X' ? 10 : r[i] == u'V' ? 5 : 1;
        const int n = i + 1 < r.size() ? (r[i + 1] == u'X' ? 10 : r[i + 1] == u'V' ? 5 : 1) : 0;
        g += w < n ? -w : w;
    }
    return g;
}

}  // namespace

// Thirty generations whose every couple are double first cousins (each founder an ancestor of
// the last daughter on 2^29 lines), listed as ancestors of the last daughter and as descendants
// of a founder, printed to PDF: each person's block once, one line referring to it per further
// child (ancestors) or further listed parent (descendants) through whom it is reached, so the
// rows stay below twice the persons and the pages few; every reference names the number of the
// block.
TEST_F(Importiert, CousinenehenVieleGenerationenJedeLinieEinmal)
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/cousinenehen.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    importieren(f.readAll().replace("\r\n", "\n").constData());
    const struct {
        const char* start;
        bool vorfahren;
        int personen;                      // the start person and those listed with it
        std::function<int(int)> verweise;  // references of a person by its generation
    } listen[] = {
        // Ancestors: generations I to XXVIII reached through both their listed children, XXIX
        // through one (the other is no ancestor).
        {"Elisabeth", true, 1 + 4 * 29 + 2, [](int g) { return g <= 28 ? 1 : 0; }},
        // Descendants of Heinrich I: from generation IV on, both parents of each person descend
        // from him.
        {"Heinrich I", false, 1 + 2 + 4 * 28 + 1, [](int g) { return g >= 4 ? 1 : 0; }},
    };
    static const QRegularExpression name(
        QStringLiteral("^(?:(?:Heinrich|Agnes|Otto|Mathilde) [IVX]+ (?:Berg|Tal)|Elisabeth Berg)$"));
    static const QRegularExpression zeile(QStringLiteral("^\\s*([A-Za-z]+[0-9]*)\\s{2,}(\\S.*?)\\s*$"));
    static const QRegularExpression verweis(QStringLiteral("^(.*), siehe Nr\\. (\\S+)$"));
    for (const auto& liste : listen) {
        SCOPED_TRACE(liste.start);
        const qint64 start = nrGenau(liste.start);
        const QStringList s = seiten(start, liste.vorfahren);
        if (s.isEmpty())
            GTEST_SKIP() << "pdftotext missing";
        ASSERT_EQ(Kinlist::markieren(*kd, start, liste.vorfahren).markiert, liste.personen);

        std::map<QString, QStringList> bloecke, verweise, ziele;  // name -> numbers
        QSet<QString> nummern;
        int zeilen = 0;
        for (const QString& seite : s)
            for (const QString& z : seite.split(u'\n')) {
                const auto m = zeile.match(z);
                if (!m.hasMatch())
                    continue;
                const auto v = verweis.match(m.captured(2));
                const QString n = v.hasMatch() ? v.captured(1) : m.captured(2);
                if (!name.match(n).hasMatch())
                    continue;
                ++zeilen;
                EXPECT_FALSE(nummern.contains(m.captured(1))) << m.captured(1).toStdString();
                nummern.insert(m.captured(1));
                if (v.hasMatch()) {
                    verweise[n] << m.captured(1);
                    ziele[n] << v.captured(2);
                } else {
                    bloecke[n] << m.captured(1);
                }
            }
        EXPECT_EQ(int(bloecke.size()), liste.personen);
        for (const auto& [n, b] : bloecke) {
            SCOPED_TRACE(n.toStdString());
            ASSERT_EQ(b.size(), 1) << b.join(u' ').toStdString();
            EXPECT_EQ(verweise[n].size(), liste.verweise(generation(n))) << verweise[n].join(u' ').toStdString();
            for (const QString& z : ziele[n])
                EXPECT_EQ(z, b.front());
        }
        EXPECT_LE(zeilen, 2 * (liste.personen - 1)) << s.size() << " pages";

        // The HTML export: an anchor per person, a link per reference line, to its person's anchor.
        print::Control pv;
        pv.setExportFormat(1);
        pv.setExportFile(pfad(QStringLiteral("liste.html")));
        drucken(pv, auftrag(start, liste.vorfahren));
        QFile h(pfad(QStringLiteral("liste-Liste.html")));
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(h.readAll());
        static const QRegularExpression anker(QStringLiteral("<a name=\"([0-9]+)\">([^<]+)</a>"));
        static const QRegularExpression link(QStringLiteral("<a href=\"#([0-9]+)\">([^<]+), siehe Nr\\. [^<]+</a>"));
        std::map<QString, QString> benannt;  // anchor -> name
        for (auto it = anker.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            EXPECT_TRUE(benannt.emplace(m.captured(1), m.captured(2)).second) << m.captured(1).toStdString();
        }
        EXPECT_EQ(int(benannt.size()), liste.personen);
        int links = 0;
        for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
            const auto m = it.next();
            EXPECT_EQ(benannt[m.captured(1)], m.captured(2));
        }
        EXPECT_EQ(links, zeilen - liste.personen);
        EXPECT_LE(int(s.size()), liste.personen / 3) << zeilen << " rows";
    }
}

// The walks of the record layer that choose persons along the lines (the person list's and the
// age statistics' choosing, the chronicle's ancestors, the list's marking) reach each person of
// the cousin-marriage file once.
TEST_F(Importiert, CousinenehenWalksJedePersonEinmal)
{
    QFile f(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/cousinenehen.ged"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    importieren(f.readAll().replace("\r\n", "\n").constData());
    namespace P = Saetze::Personen;
    const auto einmal = [](const std::vector<qint64>& v) {
        return QSet<qint64>(v.begin(), v.end()).size() == qsizetype(v.size());
    };
    const P::Walk v = P::vorfahren(*kd, nrGenau("Elisabeth"));
    EXPECT_EQ(v.personen.size(), 1u + 4 * 29 + 2);
    EXPECT_TRUE(einmal(v.personen));
    EXPECT_FALSE(v.aufgegeben);
    for (bool ueberVater : {false, true}) {
        const P::Walk n = P::nachfahren(*kd, nrGenau("Heinrich I"), ueberVater);
        EXPECT_EQ(n.personen.size(), 1u + 2 + 4 * 28 + 1);
        EXPECT_TRUE(einmal(n.personen));
    }
    P::markierungen_loeschen(*kd);
    ASSERT_TRUE(P::markieren(*kd, nrGenau("Elisabeth")));
    std::vector<qint64> personen{nrGenau("Elisabeth")};
    EXPECT_EQ(P::vorfahren_markieren(*kd, personen), 4 * 29 + 2);
    EXPECT_TRUE(einmal(personen));
    EXPECT_EQ(P::linie_markieren(*kd, nrGenau("Heinrich I"), false).markiert, 1 + 2 + 4 * 28 + 1);
}

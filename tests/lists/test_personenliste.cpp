// The numbered person list: the walks over the parent links (a cycle, descendants through mother
// or father), marking all after a filter by one update, the numbers after a person is given back,
// the life-event and relatives texts plain and as links, and the settings file.
#include "personenfamilie.h"

#include "reports/personenliste/liste.h"

#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/sprachemodul.h"

using Sprachemodul::T;

namespace {

class Liste : public Personenbericht {
protected:
    void familie()
    {
        leeren();
        opa = person({QStringLiteral("Otto"), QStringLiteral("Opa"), QStringLiteral("M")});
        oma = person({QStringLiteral("Olga"), QStringLiteral("Oma"), QStringLiteral("W")});
        Neu v{QStringLiteral("Fritz"), QStringLiteral("Vater"), QStringLiteral("M")};
        v.vater = opa;
        v.mutter = oma;
        vater = person(v);
        mutter = person({QStringLiteral("Maria"), QStringLiteral("Mutter"), QStringLiteral("W")});
        Neu k{QStringLiteral("Karl"), QStringLiteral("Kind"), QStringLiteral("M"), tag(1880, 1, 1), QStringLiteral("__________")};
        k.vater = vater;
        k.mutter = mutter;
        kind = person(k);
        Neu s{QStringLiteral("Susi"), QStringLiteral("Schwester"), QStringLiteral("W"), tag(1882, 1, 1),
              QStringLiteral("__________")};
        s.vater = vater;
        s.mutter = mutter;
        schwester = person(s);
        ehe(vater, mutter);
        ehe(mutter, vater);
    }
    std::set<qint64> menge(const std::vector<qint64>& v) { return {v.begin(), v.end()}; }
    qint64 opa = 0, oma = 0, vater = 0, mutter = 0, kind = 0, schwester = 0;
};

}  // namespace

TEST_F(Liste, WalksEndOnCyclesAndFollowTheParentOfTheSex)
{
    starten();
    familie();
    EXPECT_EQ(menge(Saetze::Personen::vorfahren(kd(), kind).personen), (std::set<qint64>{kind, vater, mutter, opa, oma}));
    // Descendants of a woman through Mutter, of a man through Vater.
    EXPECT_EQ(menge(Saetze::Personen::nachfahren(kd(), oma).personen), (std::set<qint64>{oma, vater, kind, schwester}));
    EXPECT_EQ(menge(Saetze::Personen::nachfahren(kd(), mutter).personen), (std::set<qint64>{mutter, kind, schwester}));
    // A cyclic parent link: the grandfather is his grandson's son.
    kd().execute(QStringLiteral("UPDATE Daten SET Vater = ?2 WHERE Counter = ?1"), {db::Value(opa), db::Value(kind)});
    const auto v = Saetze::Personen::vorfahren(kd(), kind);
    EXPECT_EQ(v.personen.size(), 5u);
    EXPECT_FALSE(v.aufgegeben);
    EXPECT_EQ(Saetze::Personen::nachfahren(kd(), opa).personen.size(), 4u);  // opa, vater, kind, schwester
    // Unknown parents are misses; a low limit gives up.
    EXPECT_TRUE(Saetze::Personen::vorfahren(kd(), mutter, 2).aufgegeben);
}

TEST_F(Liste, MarkingAllAfterAFilterAndNumbersAfterAGiveBack)
{
    starten();
    familie();
    // Everything the upper list shows under a filter, by one update.
    Listen::Personenwahl w;
    w.muster = QStringLiteral("*o*");  // the persons with an "o" in their names
    w.gewaehlt = false;
    const std::set<qint64> vorher = treffer(w);
    Saetze::Personen::alle_waehlen(kd(), Listen::personenfilter(w), true);
    std::set<qint64> gewaehlt;
    for (const auto& p : Saetze::Personen::gewaehlte(kd()))
        gewaehlt.insert(p.first);
    EXPECT_EQ(gewaehlt, vorher);
    EXPECT_TRUE(treffer(w).empty());

    // Numbers by list name; after one is given back the later ones move up.
    Saetze::Personen::alle_waehlen(kd(), Listen::personenfilter(Listen::Personenwahl{}), false);
    Saetze::Personen::waehlen(kd(), {vater, kind, opa}, true);  // Kind, Opa, Vater by list name
    Personenliste::Nummern n = Personenliste::nummern(kd());
    EXPECT_EQ(Personenliste::nummer(n, kind), QStringLiteral("1"));
    EXPECT_EQ(Personenliste::nummer(n, opa), QStringLiteral("2"));
    EXPECT_EQ(Personenliste::nummer(n, vater), QStringLiteral("3"));
    EXPECT_EQ(Personenliste::nummer(n, mutter), QStringLiteral("0"));  // not chosen
    Saetze::Personen::waehlen(kd(), {opa}, false);
    n = Personenliste::nummern(kd());
    EXPECT_EQ(Personenliste::nummer(n, vater), QStringLiteral("2"));
    EXPECT_EQ(Saetze::Personen::wahlzahlen(kd()), (std::pair<qint64, qint64>{2, 4}));
}

TEST_F(Liste, RelativesAndLifeEventTexts)
{
    starten();
    familie();
    Saetze::Personen::waehlen(kd(), {vater, mutter, kind, schwester}, true);
    const Personenliste::Nummern n = Personenliste::nummern(kd());
    const Personenliste::Verwandte v = Personenliste::verwandte(kd(), kind, n);
    const QString nv = Personenliste::nummer(n, vater), nm = Personenliste::nummer(n, mutter),
                  ns = Personenliste::nummer(n, schwester);
    EXPECT_EQ(v.text, T(940) + nv + QStringLiteral("  ") + T(941) + nm + QStringLiteral("  ") + T(944) + ns);
    EXPECT_TRUE(v.html.contains(QStringLiteral("<a href=\"#%1\">%1</a>").arg(nv)));
    EXPECT_EQ(v.html.count(QStringLiteral("<a ")), v.html.count(QStringLiteral("</a>")));
    // The father: partner and children; the grandparents are not chosen: 0.
    const QString vt = Personenliste::verwandte(kd(), vater, n).text;
    EXPECT_TRUE(vt.startsWith(T(940) + QStringLiteral("0  ") + T(941) + QStringLiteral("0  ") + T(942) + nm)) << vt.toStdString();
    EXPECT_TRUE(vt.contains(T(943) + Personenliste::nummer(n, kind) + QStringLiteral(", ") + ns));
    // No relatives at all: no text.
    const qint64 allein = person({QStringLiteral("Ali"), QStringLiteral("Allein"), QStringLiteral("M")});
    EXPECT_TRUE(Personenliste::verwandte(kd(), allein, n).text.isEmpty());

    // Life events: the first birth only, a burial, the day unknown dropped, one a line.
    ereignis(kind, 1, tag(1881, 1, 1), QStringLiteral("__________"));
    ereignis(kind, 1, tag(1880, 3, 1), QStringLiteral("X_________"), 0, QStringLiteral("ca."));
    ereignis(kind, 21, tag(1950, 2, 2), QStringLiteral("__________"), 0, {}, {}, {}, QStringLiteral("D"));
    ereignis(kind, 7, tag(1900, 1, 1), QStringLiteral("__________"));  // another kind
    EXPECT_EQ(Personenliste::lebensdaten(Datenbankmodul::offen(), kind, true),
              QStringLiteral(" * ca. 03-1880\r\n [] 02-02-1950"));
    EXPECT_EQ(Personenliste::lebensdaten(Datenbankmodul::offen(), kind, false), QStringLiteral(" * ca. 03-1880 [] 02-02-1950"));
}

TEST_F(Liste, PrintedListAndSettingsFile)
{
    starten();
    familie();
    Saetze::Personen::waehlen(kd(), {vater, kind}, true);
    const QString datei = pfad(QStringLiteral("listen/") + Personenliste::Inidatei);
    Modul::einstellungen_laden(Personenliste::einstellungen(), datei, Modul::druckelemente(), pv);
    EXPECT_EQ(Modul::druckelemente()[1].Print, 0);  // Linie off
    EXPECT_EQ(Modul::druckelemente()[3].Print, 1);  // Zeilenweise
    EXPECT_EQ(Modul::druckelemente().Bildprint[0], 1);
    Personenliste::Lauf l;
    l.titel = QStringLiteral("Meine Liste");
    EXPECT_TRUE(Personenliste::liste_drucken(Datenbankmodul::offen(), pv, l));
    const QStringList namen = spalte(3);
    EXPECT_TRUE(spalte(1).contains(QStringLiteral("Meine Liste")));
    EXPECT_TRUE(namen.contains(QStringLiteral("Kind, Karl")));
    EXPECT_TRUE(namen.contains(QStringLiteral("Vater, Fritz")));
    EXPECT_TRUE(spalte(2).contains(QStringLiteral("2")));
    EXPECT_TRUE(pv.header().contains(QStringLiteral("%d")));
    Modul::einstellungen_speichern(Personenliste::einstellungen(), datei, Modul::druckelemente(), pv);
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Lebenslauf"), QStringLiteral("Zeilenweise"), QString()), QStringLiteral("1"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Linie"), QStringLiteral("Print"), QString()), QStringLiteral("0"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Nr"), QStringLiteral("Bildprint"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Personenliste::exportdatei(QStringLiteral("/x/l.html")),
              QStringLiteral("/x/l-") + T(905) + QStringLiteral(".html"));
}

#include "reports/personenliste/fenster.h"

#include "tests/hilfen/kind.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

TEST_F(Liste, WindowMovesPersonsWithTheirAncestorsAndWholeLists)
{
    starten();
    familie();
    ini(QStringLiteral("ADD-IN"), QStringLiteral("Datenblattsatz"), QString::number(kind));
    Personenliste::Fenster f(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    // The person the main program shows is chosen with its ancestors at the start.
    auto gewaehlt = [&] {
        std::set<qint64> r;
        for (const auto& p : Saetze::Personen::gewaehlte(kd()))
            r.insert(p.first);
        return r;
    };
    EXPECT_EQ(gewaehlt(), (std::set<qint64>{kind, vater, mutter, opa, oma}));
    EXPECT_EQ(f.druckliste().anzahl(), 5);
    EXPECT_EQ(f.datensaetze().size(), 1u);  // the sister
    // Given back alone; then with the descendants.
    testhilfe::kind<QCheckBox>(&f, "quellenpincl_1")->setChecked(false);
    f.druckliste_entfernen(f.druckliste().position(opa));
    EXPECT_FALSE(gewaehlt().count(opa));
    testhilfe::kind<QCheckBox>(&f, "quellenpincl_0")->setChecked(true);
    f.druckliste_entfernen(f.druckliste().position(oma));
    EXPECT_EQ(gewaehlt(), (std::set<qint64>{mutter}));  // oma, vater, kind given back
    // The lower list filtered; giving back all it shows leaves the rest.
    f.druckliste_leeren();
    EXPECT_TRUE(gewaehlt().empty());
    testhilfe::kind<QLineEdit>(&f, "Presse")->setText(QStringLiteral("Kind"));
    f.filtern();
    EXPECT_EQ(f.datensaetze().size(), 1u);
    f.alle_auswaehlen();
    EXPECT_EQ(gewaehlt(), (std::set<qint64>{kind}));
    EXPECT_EQ(f.druckliste().anzahl(), 1);
}

#include "reportframe/druckvorschau.h"
#include "reportframe/initform.h"
#include "tests/hilfen/druckeinstellungen.h"
#include "reportframe/kontext.h"
#include "print/control.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// The print-settings dialog's switches 1 (a line after every person) and 3 (life events one a
// line), each with its own caption and the title label without a box: set in the dialog, stored
// by OK, and the next print shows them (a separator row after each person, the events on one line).
TEST_F(Liste, DialogSwitchesForSeparatorAndOneLinePerEventReachThePrint)
{
    starten();
    familie();
    Saetze::Personen::waehlen(kd(), {vater, kind}, true);
    ereignis(kind, 1, tag(1880, 1, 1), QStringLiteral("__________"));
    ereignis(kind, 5, tag(1950, 2, 2), QStringLiteral("__________"));
    Personenliste::Fenster f(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    Modul::kontext().hauptfenster = &f;
    const print::Control& c = f.vorschau()->steuerung();
    auto zeilen = [&](int spalte) {
        QStringList r;
        for (int z = 1; z <= c.tableCell(print::Rows).toInt(); ++z)
            r << c.tableCell(print::Text, z, spalte).toString();
        return r;
    };
    auto kindzeile = [&] {
        const QStringList namen = zeilen(3);
        const int z = int(namen.indexOf(QStringLiteral("Kind, Karl")));
        return z < 0 ? QString() : zeilen(4).at(z);
    };
    // The defaults: no separator rows, one event a line.
    f.auswahldrucken();
    const qsizetype punkte = zeilen(1).count(QStringLiteral("."));
    EXPECT_EQ(kindzeile(), QStringLiteral(" * 01-01-1880\r\n + 02-02-1950"));
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<Modul::initform*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(druck::schalter(d, 1)->text(), T(41050));
        EXPECT_EQ(druck::schalter(d, 3)->text(), T(41051));
        EXPECT_FALSE(druck::schalter(d, 1)->isChecked());
        EXPECT_TRUE(druck::schalter(d, 3)->isChecked());
        // The title's label stands alone: no box beside it.
        EXPECT_TRUE(druck::text(d, 1)->parentWidget()->findChildren<QCheckBox*>().isEmpty());
        druck::schalter(d, 1)->click();
        druck::schalter(d, 3)->click();
        druck::ende(d, 0)->click();
    });
    f.init();
    ASSERT_TRUE(gesehen);
    const QString datei = pfad(QStringLiteral("listen/") + Personenliste::Inidatei);
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Linie"), QStringLiteral("Print"), QString()), QStringLiteral("1"));
    EXPECT_EQ(INI::ini_lesen(datei, QStringLiteral("Lebenslauf"), QStringLiteral("Zeilenweise"), QString()), QStringLiteral("0"));
    // init printed again with the stored settings: one separator row more per person.
    EXPECT_EQ(zeilen(1).count(QStringLiteral(".")), punkte + 2);
    EXPECT_EQ(kindzeile(), QStringLiteral(" * 01-01-1880 + 02-02-1950"));
    f.vorschau()->hide();
    Modul::kontext().hauptfenster = nullptr;
}

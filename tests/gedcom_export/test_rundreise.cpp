// Round trips through the importer: export, import the file, compare the databases.
#include "pruefung.h"

#include "gedcom/export/auswahl.h"
#include "gedcom/export/zeilen.h"
#include "gedcom/import/lauf.h"
#include "gedcom/import/leser.h"
#include "genealogy/datum.h"
#include "genealogy/verknuepfung.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/synthetisch/stammbaum.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace Gedcomexport;

namespace {

const QDir programm(QStringLiteral(KD_PROGRAM_DIR));

bool importVorhanden()
{
    const QDir ex(programm.filePath(QStringLiteral("exchange")));
    return QFile::exists(programm.filePath(QStringLiteral("KD.MDB"))) &&
           QFile::exists(programm.filePath(QStringLiteral("Ereignis.mdb"))) &&
           QFile::exists(ex.filePath(QStringLiteral("gedtags-deutsch.txt"))) &&
           QFile::exists(ex.filePath(QStringLiteral("gedtmpvorlage.mdb")));
}

// Imports a GEDCOM file into <dir>/<name>; returns the path.
QString importieren(const QString& ged, const QTemporaryDir& dir, const QString& name)
{
    return testhilfe::gedcomImportieren(ged, dir.path(), name);
}

Ergebnis exportAlles(db::Database& d, const QString& ziel)
{
    Optionen o;
    o.ohneDokumente = o.ohneNotizen = o.ohneOrte = o.ohneAdressen = false;
    o.nurOrtsnamen = true;  // event places come back as the events' places
    o.ereignisarten = ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
    std::vector<qint64> alle;
    auto ds = d.openDynaset(QStringLiteral("SELECT Counter FROM Daten ORDER BY Counter"));
    if (ds->recordCount() > 0)
        for (ds->moveFirst(); !ds->eof(); ds->moveNext())
            alle.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ds->close();
    o.personen = alle;
    o.zieldatei = ziel;
    o.text = [](int n) { return QStringLiteral("T%1").arg(n); };
    const Ergebnis r = exportieren(d, o);
    EXPECT_EQ(r.status, Ergebnis::Fertig) << r.fehler.toStdString();
    return r;
}

// A fixture of tests/data/gedcom imported and exported again: the records of the written file,
// which has no faults.
QMap<QString, QStringList> wiederExportiert(const QString& fixture)
{
    QTemporaryDir dir;
    auto d = db::Database::open(
        importieren(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/") + fixture, dir, QStringLiteral("eins.kd")));
    const QString ged = dir.filePath(QStringLiteral("eins.ged"));
    exportAlles(*d, ged);
    d->close();
    QFile f(ged);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_EQ(kdtest::gedcomFehler(text), QStringList());
    return kdtest::gedcomSaetze(text);
}

// The GEDCOM text written to <dir>/null.ged, imported into eins.kd and exported to eins.ged: the
// import (open), the file written and its text, which has no faults.
struct Ausgabe {
    std::shared_ptr<db::Database> kd;
    QString datei, text;
};

Ausgabe ausgeschrieben(const QTemporaryDir& dir, const char* gedcom)
{
    const QString ged0 = dir.filePath(QStringLiteral("null.ged"));
    {
        QFile f(ged0);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gedcom);
    }
    Ausgabe a;
    a.kd = db::Database::open(importieren(ged0, dir, QStringLiteral("eins.kd")));
    a.datei = dir.filePath(QStringLiteral("eins.ged"));
    exportAlles(*a.kd, a.datei);
    QFile f(a.datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    a.text = QString::fromLatin1(f.readAll());
    EXPECT_EQ(kdtest::gedcomFehler(a.text), QStringList());
    return a;
}

// The record's lines without the blanks at their ends, holding each of `zeilen` in this order
// (other lines between them).
QStringList satzMitZeilen(const QMap<QString, QStringList>& s, const char* name, const QStringList& zeilen)
{
    QStringList satz;
    for (const QString& l : s.value(QString::fromLatin1(name)))
        satz << l.simplified();
    qsizetype ab = 0;
    for (const QString& z : zeilen) {
        const qsizetype i = satz.indexOf(z, ab);
        EXPECT_GE(i, 0) << z.toStdString() << " in " << satz.join(u'|').toStdString();
        if (i >= 0)
            ab = i + 1;
    }
    return satz;
}

// What the file can carry of a database, in terms of the person order (1..n) instead of Counter.
struct Abbild {
    std::vector<QString> namen, geschlecht, geburt;
    std::vector<std::pair<qint64, qint64>> eltern;
    std::set<std::pair<qint64, qint64>> ehen;
    std::vector<std::multiset<QString>> ereignisse;  // tag | date | place of each person's events
    qint64 heiraten = 0;
};

Abbild abbilden(db::Database& d)
{
    const auto arten = ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
    std::map<int, QString> tag;
    for (const auto& a : arten)
        tag[a.index] = a.gedtag.trimmed().isEmpty() ? QStringLiteral("EVEN") : a.gedtag.trimmed().toUpper();
    Abbild a;
    std::map<qint64, qint64> rang;
    std::vector<std::pair<double, double>> daten;
    const QStringList marken = Namensmarken_laden(d);  // the file carries the names without them
    auto p = d.openDynaset(QStringLiteral("SELECT * FROM Daten ORDER BY Counter"));
    std::vector<std::pair<qint64, qint64>> roh;
    for (p->moveFirst(); !p->eof(); p->moveNext()) {
        rang[p->field(QStringLiteral("Counter")).toInt()] = qint64(rang.size()) + 1;
        a.namen.push_back(ohneNamensmarken(p->field(QStringLiteral("vnamen")).text(), marken) + u'/' +
                          ohneNamensmarken(p->field(QStringLiteral("nnamen")).text(), marken));
        const QString g = p->field(QStringLiteral("geschlecht")).text().trimmed();
        a.geschlecht.push_back(g == u"M" ? g : QStringLiteral("W"));  // the file knows M, W and none
        const double geb = p->field(QStringLiteral("geburtsdatum")).toDouble();
        const QString xx = p->field(QStringLiteral("geburt_XX")).text();
        a.geburt.push_back(ZIVIR1::Datum_anzeigen(geb, xx));
        daten.emplace_back(geb, p->field(QStringLiteral("sterbedatum")).toDouble());
        roh.emplace_back(p->field(QStringLiteral("vater")).toInt(), p->field(QStringLiteral("mutter")).toInt());
    }
    const auto r = [&](qint64 c) { return rang.count(c) ? rang[c] : 0; };
    for (const auto& [v, m] : roh)
        a.eltern.emplace_back(r(v), r(m));
    auto e = d.openDynaset(QStringLiteral("SELECT Quelle, Ziel FROM Daten_DS WHERE Art = 'E'"));
    if (e->recordCount() > 0)
        for (e->moveFirst(); !e->eof(); e->moveNext()) {
            const qint64 x = r(e->field(QStringLiteral("Quelle")).toInt()), y = r(e->field(QStringLiteral("Ziel")).toInt());
            if (x && y)
                a.ehen.emplace(std::min(x, y), std::max(x, y));
        }
    a.ereignisse.resize(a.namen.size());
    auto t = d.openDynaset(QStringLiteral(
        "SELECT Ereignis_DS.Quelle AS P, Ereignis_DS.Ursprung AS U, Ereignis.Art AS A, Ereignis.datum_von AS D, "
        "Ereignis.datum_von_xx AS X, Ereignis.Ort AS O, Ereignis.Counter AS C FROM Ereignis_DS INNER JOIN Ereignis "
        "ON Ereignis_DS.Ziel = Ereignis.Counter"));
    std::set<qint64> heirat;
    if (t->recordCount() > 0)
        for (t->moveFirst(); !t->eof(); t->moveNext()) {
            if (t->field(QStringLiteral("U")).text() != u"d")
                continue;
            const qint64 person = r(t->field(QStringLiteral("P")).toInt());
            if (!person)
                continue;
            QString k = tag.count(int(t->field(QStringLiteral("A")).toInt())) ? tag[int(t->field(QStringLiteral("A")).toInt())]
                                                                              : QStringLiteral("EVEN");
            const double datum = t->field(QStringLiteral("D")).toDouble();
            if (k == u"MARR" || k == u"DIV") {
                heirat.insert(t->field(QStringLiteral("C")).toInt());
                continue;
            }
            a.ereignisse[size_t(person - 1)].insert(k + u'|' +
                                                    ZIVIR1::Datum_anzeigen(datum, t->field(QStringLiteral("X")).text()) + u'|' +
                                                    ZIVIR1::Ortname_holen(d, t->field(QStringLiteral("O")).toInt()).trimmed());
        }
    a.heiraten = qint64(heirat.size());
    return a;
}

// The rows of a query, each as its columns joined by "|".
QStringList zeilenVon(db::Database& d, const QString& sql)
{
    QStringList l;
    auto ds = d.openDynaset(sql);
    const QStringList spalten = ds->columns();
    for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
        QStringList z;
        for (const QString& c : spalten)
            z << ds->field(c).text();
        l << z.join(u'|');
    }
    return l;
}

void vergleichen(const Abbild& a, const Abbild& b)
{
    ASSERT_EQ(a.namen.size(), b.namen.size());
    for (size_t i = 0; i < a.namen.size(); ++i) {
        EXPECT_EQ(a.namen[i], b.namen[i]) << "person " << i + 1;
        EXPECT_EQ(a.geschlecht[i], b.geschlecht[i]) << a.namen[i].toStdString();
        EXPECT_EQ(a.eltern[i], b.eltern[i]) << a.namen[i].toStdString();
        EXPECT_EQ(a.ereignisse[i], b.ereignisse[i]) << a.namen[i].toStdString();
        if (!a.ereignisse[i].empty() &&
            std::any_of(a.ereignisse[i].begin(), a.ereignisse[i].end(), [](const QString& s) { return s.startsWith(u"BIRT"); })) {
            EXPECT_EQ(a.geburt[i], b.geburt[i]) << a.namen[i].toStdString();
        }
    }
    EXPECT_EQ(a.ehen, b.ehen);
    EXPECT_EQ(a.heiraten, b.heiraten);
}

}  // namespace

TEST(GedcomRundreise, SampleDatabaseThroughTheImporter)
{
    const QString quelle = programm.filePath(QStringLiteral("Beispiel.KD"));
    ASSERT_TRUE(importVorhanden());
    ASSERT_TRUE(QFile::exists(quelle));
    QTemporaryDir dir;
    const QString kopie = dir.filePath(QStringLiteral("Beispiel.KD"));
    ASSERT_TRUE(QFile::copy(quelle, kopie));
    QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
    auto d = db::Database::open(kopie);
    const QString ged = dir.filePath(QStringLiteral("beispiel.ged"));
    const Ergebnis r = exportAlles(*d, ged);
    const QString neu = importieren(ged, dir, QStringLiteral("zurueck.kd"));
    auto z = db::Database::open(neu);
    vergleichen(abbilden(*d), abbilden(*z));
    // sources and notes come back as records
    EXPECT_GE(z->scalar(QStringLiteral("SELECT COUNT(*) FROM Dokument")).toInt(), r.quellen);
    EXPECT_GE(z->scalar(QStringLiteral("SELECT COUNT(*) FROM Referenz")).toInt(), r.notizen);
    z->close();
    d->close();
}

TEST(GedcomRundreise, GeneratedThousandPersons)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    const QString ged0 = dir.filePath(QStringLiteral("gen.ged"));
    ASSERT_TRUE(Synthetisch::stammbaumSchreiben(ged0, 1000));
    auto erste = db::Database::open(importieren(ged0, dir, QStringLiteral("eins.kd")));
    const QString ged1 = dir.filePath(QStringLiteral("eins.ged"));
    exportAlles(*erste, ged1);
    auto zweite = db::Database::open(importieren(ged1, dir, QStringLiteral("zwei.kd")));
    vergleichen(abbilden(*erste), abbilden(*zweite));
    zweite->close();
    erste->close();
}

// A file of another program with baptisms, undated deaths, an occupation, the person's own note
// and source, qualified dates, ranges and family events: out of the database it keeps them all.
TEST(GedcomRundreise, WhatOtherProgramsWriteComesBackOut)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    auto erste = db::Database::open(
        importieren(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/rundreise.ged"), dir, QStringLiteral("eins.kd")));
    const QString ged = dir.filePath(QStringLiteral("eins.ged"));
    exportAlles(*erste, ged);
    QFile f(ged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto s = kdtest::gedcomSaetze(QString::fromLatin1(f.readAll()));
    EXPECT_EQ(s.value(QStringLiteral("@I1@")),
              QStringList({"0 @I1@ INDI", "1 NAME Georg /Bach/", "1 SEX M", "1 NOTE @N1@", "1 SOUR @S1@", "1 BIRT",
                           "2 DATE 01 FEB 1820", "1 BAPM", "2 DATE 04 FEB 1820", "2 PLAC Gotha", "1 OCCU Pfarrer", "1 DEAT Y",
                           "1 FAMS @F1@"}));
    EXPECT_EQ(s.value(QStringLiteral("@I2@")),
              QStringList({"0 @I2@ INDI", "1 NAME Luise /Kern/", "1 SEX F", "1 BIRT", "2 DATE BET 1822 AND 1824", "1 DEAT",
                           "2 DATE BEF 1890", "1 RESI", "2 DATE FROM 1850 TO 1860", "1 FAMS @F1@"}));
    EXPECT_EQ(s.value(QStringLiteral("@F1@")),
              QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 ENGA", "2 DATE AFT 1844", "1 MARR",
                           "2 DATE 03 MAY 1845", "1 CENS", "2 DATE 1850", "1 DIV Y"}));

    // and in again: the same events, dates, qualifiers, values and links
    auto zweite = db::Database::open(importieren(ged, dir, QStringLiteral("zwei.kd")));
    const auto ereignisse = [](db::Database& d) {
        return zeilenVon(
            d,
            QStringLiteral("SELECT group_concat(Ereignis_DS.Quelle) AS P, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                           "trim(ca) AS ca, trim(Kurztext) AS k, trim(Grund) AS g, Ort FROM Ereignis JOIN Ereignis_DS ON "
                           "Ereignis_DS.Ziel = Ereignis.Counter GROUP BY Ereignis.Counter ORDER BY P, Art"));
    };
    EXPECT_EQ(ereignisse(*zweite), ereignisse(*erste));
    const char* links = "SELECT COUNT(*) FROM Quellen_DS WHERE Quelle = 1 AND Art_Quelle = 'D' AND Art_Ziel = ?";
    for (const char* art : {"R", "U"})
        EXPECT_EQ(zweite->scalar(QString::fromLatin1(links), {QString::fromLatin1(art)}).toInt(), 1) << art;
    zweite->close();
    erste->close();
}

// A marriage of one spouse, two births of which only the first is dated, an event of its own type
// and a dual year: each comes back under its own tag, type and date.
TEST(GedcomRundreise, OneSpouseTwoBirthsOwnTypesAndDualYears)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    const auto [erste, ged1, text] =
        ausgeschrieben(dir, "0 HEAD\r\n1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                            "0 @I1@ INDI\r\n1 NAME Jonas /Weber/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 21 JAN 1652/53\r\n"
                            "1 BIRT\r\n2 PLAC Gotha\r\n1 EVEN\r\n2 TYPE Race\r\n2 DATE 1680\r\n1 FAMS @F1@\r\n"
                            "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 MARR\r\n2 DATE 3 MAY 1675\r\n0 TRLR\r\n");
    const auto s = kdtest::gedcomSaetze(text);
    // the dual year as the importer keeps it: the later year, or both where it keeps the date's text
    QStringList indi = s.value(QStringLiteral("@I1@"));
    if (indi.size() > 4) {
        static const QRegularExpression geburt(QStringLiteral("^2 DATE 21 JAN 165(3|2/53)$"));
        EXPECT_TRUE(geburt.match(indi[4]).hasMatch()) << indi[4].toStdString();
        indi[4] = QStringLiteral("2 DATE");
    }
    EXPECT_EQ(indi, QStringList({"0 @I1@ INDI", "1 NAME Jonas /Weber/", "1 SEX M", "1 BIRT", "2 DATE", "1 BIRT", "2 PLAC Gotha",
                                 "1 EVEN", "2 TYPE Race", "2 DATE 1680", "1 FAMS @F1@"}));
    EXPECT_EQ(s.value(QStringLiteral("@F1@")), QStringList({"0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 DATE 03 MAY 1675"}));

    // and in again: the same events with the same kinds, dates and types
    auto zweite = db::Database::open(importieren(ged1, dir, QStringLiteral("zwei.kd")));
    const auto ereignisse = [](db::Database& d) {
        return zeilenVon(d, QStringLiteral("SELECT Art, datum_von, datum_von_xx, Ort, substr(Listentext, 14, 12) AS typ, "
                                           "(SELECT COUNT(*) FROM Ereignis_DS WHERE Ziel = Ereignis.Counter AND Quelle = 1) AS p "
                                           "FROM Ereignis ORDER BY Art, datum_von"));
    };
    EXPECT_EQ(ereignisse(*zweite), ereignisse(*erste));
    EXPECT_EQ(ereignisse(*zweite).size(), 4);
    zweite->close();
    erste->close();
}

// Events under tags of other programs and names of other kinds: out under their own tag, type and
// date, with no note repeating them; in and out again the same.
TEST(GedcomRundreise, OwnTagsAndNamesOfOtherKinds)
{
    ASSERT_TRUE(importVorhanden());
    struct Fall {
        const char* satz;
        QStringList zeilen;  // the record's lines after NAME
    } faelle[] = {
        {"@I1@", {"1 SEX M", "1 _MILT", "2 DATE 1776", "2 PLAC Connecticut", "1 _MILT Miliz", "2 DATE 1777"}},
        {"@I2@",
         {"1 NAME Anna /Roth/", "2 TYPE birth", "1 NAME Änne", "2 TYPE aka", "1 NAME Anna /Lang/", "2 TYPE married", "1 SEX F"}},
    };
    QTemporaryDir dir;
    // the file written from the import of ged, and the name words of that import
    const auto ausgabe = [&](const QString& ged, const QString& name, QStringList& woerter) {
        auto d = db::Database::open(importieren(ged, dir, name + QStringLiteral(".kd")));
        const QString aus = dir.filePath(name + QStringLiteral(".ged"));
        exportAlles(*d, aus);
        woerter = zeilenVon(
            *d, QStringLiteral("SELECT Quelle, Namen, trim(Art) AS Art, Stellung FROM Namen_DS ORDER BY Quelle, Stellung"));
        d->close();
        QFile f(aus);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());  // the file is in ANSI
        EXPECT_EQ(kdtest::gedcomFehler(text), QStringList());
        return std::pair{aus, kdtest::gedcomSaetze(text)};
    };
    QStringList woerterEins, woerterZwei;
    const auto [eins, erste] = ausgabe(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/rundreise/eigene-tags-und-namen.ged"),
                                       QStringLiteral("eins"), woerterEins);
    const auto zweite = ausgabe(eins, QStringLiteral("zwei"), woerterZwei).second;
    EXPECT_TRUE(woerterEins.contains(QStringLiteral("2|Roth|G|3"))) << woerterEins.join(u' ').toStdString();
    EXPECT_EQ(woerterZwei, woerterEins);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        const QStringList satz = erste.value(QString::fromLatin1(f.satz));
        EXPECT_EQ(satz.mid(2), f.zeilen) << satz.join(u'|').toStdString();
        EXPECT_EQ(zweite.value(QString::fromLatin1(f.satz)), satz);
    }
}

// A date text that is no date, a further name with slashes in its given names and places that
// differ only in case: out as a date phrase, one name of its own words and one place; in again
// the same rows, still without a date.
TEST(GedcomRundreise, DatePhrasesSlashedNamesAndPlacesOfAnotherCase)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    const auto [erste, ged1, text] =
        ausgeschrieben(dir, "0 HEAD\r\n1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                            "0 @I1@ INDI\r\n1 NAME Gerald /Ford/\r\n1 NAME Gerald R/Jr/Ford/\r\n2 TYPE aka\r\n1 SEX M\r\n"
                            "1 BIRT\r\n2 DATE 2 TVT 5758\r\n2 PLAC Ireland\r\n1 DEAT\r\n2 DATE 1076 or 1088\r\n2 PLAC ireland\r\n"
                            "1 RESI\r\n2 DATE FROM 25 SVN 5757 TO 26 IYR 5757\r\n1 CENS\r\n2 DATE ABT 1850\r\n2 PLAC IRELAND\r\n"
                            "0 TRLR\r\n");
    EXPECT_EQ(kdtest::gedcomSaetze(text).value(QStringLiteral("@I1@")),
              QStringList({"0 @I1@ INDI", "1 NAME Gerald /Ford/", "1 NAME Gerald R Jr Ford", "2 TYPE aka", "1 SEX M", "1 BIRT",
                           "2 DATE (2 TVT 5758)", "2 PLAC Ireland", "1 DEAT", "2 DATE (1076 or 1088)", "2 PLAC Ireland", "1 RESI",
                           "2 DATE (FROM 25 SVN 5757 TO 26 IYR 5757)", "1 CENS", "2 DATE ABT 1850", "2 PLAC Ireland"}));

    // and in again: the same undated events, the one place, the same name words
    auto zweite = db::Database::open(importieren(ged1, dir, QStringLiteral("zwei.kd")));
    const auto zeilen = [](db::Database& d) {
        return zeilenVon(d, QStringLiteral(
                                "SELECT Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, trim(ca) AS ca, Ort FROM Ereignis "
                                "ORDER BY Art, Counter")) +
               zeilenVon(d, QStringLiteral("SELECT Counter, trim(Name) AS n FROM Ort")) +
               zeilenVon(d, QStringLiteral("SELECT Namen, trim(Art) AS a FROM Namen_DS ORDER BY Stellung"));
    };
    const QStringList eins = zeilen(*erste);
    EXPECT_EQ(zeilen(*zweite), eins);
    EXPECT_EQ(erste->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE datum_von <> 767011")).toInt(), 1);
    EXPECT_EQ(erste->scalar(QStringLiteral("SELECT COUNT(*) FROM Ort")).toInt(), 1);
    EXPECT_TRUE(eins.contains(QStringLiteral("Gerald_R_Jr_Ford|S"))) << eins.join(u' ').toStdString();
    zweite->close();
    erste->close();
}

namespace {

// A file imported, exported, imported and exported again: the lines of each record of the first
// export, whether the second export is the same, and the name words of both imports.
struct Rundreise {
    QTemporaryDir dir;
    QMap<QString, QStringList> erste, zweite;
    QStringList woerterEins, woerterZwei;
    QByteArray bytesEins;

    explicit Rundreise(const QByteArray& ged)
    {
        const QString ged0 = dir.filePath(QStringLiteral("null.ged"));
        QFile f(ged0);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ged);
        f.close();
        const QString eins = runde(ged0, QStringLiteral("eins"), erste, woerterEins, &bytesEins);
        runde(eins, QStringLiteral("zwei"), zweite, woerterZwei, nullptr);
    }
    QString runde(const QString& ged, const QString& name, QMap<QString, QStringList>& saetze, QStringList& woerter,
                  QByteArray* bytes)
    {
        auto d = db::Database::open(importieren(ged, dir, name + QStringLiteral(".kd")));
        const QString aus = dir.filePath(name + QStringLiteral(".ged"));
        exportAlles(*d, aus);
        woerter = zeilenVon(*d, QStringLiteral("SELECT Quelle || ':' || Namen || ':' || trim(Art) AS w FROM Namen_DS "
                                               "ORDER BY Quelle, Stellung"));
        d->close();
        QFile f(aus);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        if (bytes)
            *bytes = b;
        const QString text = b.contains("1 CHAR UTF-8") ? QString::fromUtf8(b) : QString::fromLatin1(b);
        EXPECT_EQ(kdtest::gedcomFehler(text), QStringList());
        saetze = kdtest::gedcomSaetze(text);
        return aus;
    }
};

}  // namespace

// Suffixes, married names of several words or equal to the surname: each comes back under its own
// tag, as one name, and the words of the second import are those of the first.
TEST(GedcomRundreise, SuffixesAndMarriedNamesComeBackAsRead)
{
    ASSERT_TRUE(importVorhanden());
    Rundreise r("0 HEAD\r\n1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                "0 @I1@ INDI\r\n1 NAME Anna /Meier/\r\n2 NSFX Princess\r\n2 _MARNM Meier\r\n1 SEX F\r\n"
                "0 @I2@ INDI\r\n1 NAME Robert of Lorraine /Hart/\r\n2 NSFX Jr.\r\n2 _MARNM Duke of Normandy\r\n"
                "1 NAME Robert /van der Berg/\r\n2 TYPE married\r\n1 SEX M\r\n0 TRLR\r\n");
    struct Fall {
        const char* satz;
        QStringList zeilen;
    } faelle[] = {
        {"@I1@", {"0 @I1@ INDI", "1 NAME Anna /Meier/", "2 NSFX Princess", "1 NAME Anna /Meier/", "2 TYPE married", "1 SEX F"}},
        {"@I2@",
         {"0 @I2@ INDI", "1 NAME Robert of Lorraine /Hart/", "2 NSFX Jr.", "1 NAME Robert of Lorraine /Duke of Normandy/",
          "2 TYPE married", "1 NAME Robert of Lorraine /van der Berg/", "2 TYPE married", "1 SEX M"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(r.erste.value(QString::fromLatin1(f.satz)), f.zeilen);
        EXPECT_EQ(r.zweite.value(QString::fromLatin1(f.satz)), f.zeilen);
    }
    EXPECT_EQ(r.woerterEins, QStringList({"1:Anna:V", "1:Meier:N", "1:Princess:DZ", "1:Meier:D", "2:Robert:V", "2:of:V",
                                          "2:Lorraine:V", "2:Hart:N", "2:Jr.:DZ", "2:Duke_of_Normandy:D", "2:van_der_Berg:D"}));
    EXPECT_EQ(r.woerterZwei, r.woerterEins);
}

// Dashes and curly quotes make the file UTF-8, so that a reader who takes ANSI as ISO-8859-1
// loses none of them; letters of 0xA0-0xFF alone keep it ANSI, read back as ISO-8859-1.
TEST(GedcomRundreise, DashesAndQuotesComeBackWhole)
{
    ASSERT_TRUE(importVorhanden());
    Rundreise mit(QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                             "0 @I1@ INDI\r\n1 NAME Zoë /Meier/\r\n1 NOTE Schlacht 1–3 July 1035, „die Große“\r\n"
                             "0 TRLR\r\n"));
    EXPECT_TRUE(mit.bytesEins.contains("\r\n1 CHAR UTF-8\r\n"));
    // the note as the person's memo gives it back, its words as they were
    const auto enthaelt = [](const QStringList& satz, const char* text) {
        return satz.contains(QStringLiteral("1 NAME Zoë /Meier/")) &&
               satz.join(u'\n').simplified().contains(QString::fromUtf8(text));
    };
    EXPECT_TRUE(enthaelt(mit.erste.value(QStringLiteral("@I1@")), "NOTE Schlacht 1–3 July 1035, „die Große“"));
    EXPECT_TRUE(enthaelt(mit.zweite.value(QStringLiteral("@I1@")), "NOTE Schlacht 1–3 July 1035, „die Große“"));

    Rundreise ohne(QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                              "0 @I1@ INDI\r\n1 NAME Zoë /Meier/\r\n1 NOTE Schlacht 1-3 July 1035, «die Große»\r\n"
                              "0 TRLR\r\n"));
    EXPECT_TRUE(ohne.bytesEins.contains("\r\n1 CHAR ANSI\r\n"));
    EXPECT_FALSE(
        std::any_of(ohne.bytesEins.begin(), ohne.bytesEins.end(), [](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; }));
    EXPECT_TRUE(enthaelt(ohne.erste.value(QStringLiteral("@I1@")), "NOTE Schlacht 1-3 July 1035, «die Große»"));
    EXPECT_TRUE(enthaelt(ohne.zweite.value(QStringLiteral("@I1@")), "NOTE Schlacht 1-3 July 1035, «die Große»"));
}

// A title with its date and place, several titles, and event types whose twelfth character is a
// blank: out as they came in, and the same once more.
TEST(GedcomRundreise, TitleLinesAndLongEventTypesComeBackAsRead)
{
    ASSERT_TRUE(importVorhanden());
    Rundreise r("0 HEAD\r\n1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                "0 @I1@ INDI\r\n1 NAME Anna /Meier/\r\n1 TITL Nobility title\r\n2 DATE 31 DEC 1997\r\n"
                "2 PLAC The place\r\n1 SEX F\r\n1 EVEN\r\n2 TYPE Other event type\r\n2 DATE 1900\r\n"
                "1 EVEN\r\n2 TYPE Other event\r\n2 DATE 1901\r\n"
                "0 @I2@ INDI\r\n1 NAME Otto /Berg/\r\n1 TITL Graf\r\n1 SEX M\r\n"
                "0 @I3@ INDI\r\n1 NAME Otto /Graf/\r\n1 TITL Graf\r\n1 SEX M\r\n"
                "0 @I4@ INDI\r\n1 NAME Karl /Berg/\r\n1 TITL Nobility title\r\n2 DATE 31 DEC 1997\r\n"
                "1 TITL Graf\r\n1 TITL Freiherr von Stein\r\n1 SEX M\r\n0 TRLR\r\n");
    struct Fall {
        const char* satz;
        QStringList zeilen;
    } faelle[] = {
        {"@I1@",
         {"0 @I1@ INDI", "1 NAME Anna /Meier/", "1 TITL Nobility title", "2 DATE 31 DEC 1997", "2 PLAC The place", "1 SEX F",
          "1 EVEN", "2 TYPE Other event type", "2 DATE 1900", "1 EVEN", "2 TYPE Other event", "2 DATE 1901"}},
        {"@I2@", {"0 @I2@ INDI", "1 NAME Otto /Berg/", "1 TITL Graf", "1 SEX M"}},
        // A title that is also the surname: one name word of both kinds, both lines back.
        {"@I3@", {"0 @I3@ INDI", "1 NAME Otto /Graf/", "1 TITL Graf", "1 SEX M"}},
        // Several titles, one of them dated: none lost, each in its own line, the date under its title.
        {"@I4@",
         {"0 @I4@ INDI", "1 NAME Karl /Berg/", "1 TITL Nobility title", "2 DATE 31 DEC 1997", "1 TITL Graf",
          "1 TITL Freiherr von Stein", "1 SEX M"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(r.erste.value(QString::fromLatin1(f.satz)), f.zeilen);
        EXPECT_EQ(r.zweite.value(QString::fromLatin1(f.satz)), f.zeilen);
    }
}

// A title's date the import read as a date goes back out as that date, not as a phrase or a line
// of the note: of the first title and of later ones, in the file's capitals or in another
// program's ("Oct"); each dated title in a line of its own, with its date and place.
TEST(GedcomRundreise, DatedTitlesComeBackWithTheirDates)
{
    ASSERT_TRUE(importVorhanden());
    Rundreise r("0 HEAD\r\n1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 5.5\r\n"
                "0 @I1@ INDI\r\n1 NAME Anna /Meier/\r\n1 TITL Gr\xE4"
                "fin\r\n2 DATE FROM 27 Oct 1485\r\n1 SEX F\r\n"
                "0 @I2@ INDI\r\n1 NAME Karl /Berg/\r\n1 TITL Herr zu Berg\r\n2 DATE 1480\r\n"
                "1 TITL Graf\r\n2 DATE FROM 27 OCT 1485\r\n2 PLAC Stein\r\n1 SEX M\r\n"
                "0 @I3@ INDI\r\n1 NAME Otto /Stein/\r\n1 TITL Ritter\r\n1 TITL Vogt\r\n2 DATE BET 1490 AND 1495\r\n"
                "1 SEX M\r\n0 TRLR\r\n");
    const struct {
        const char* satz;
        QStringList zeilen;
    } faelle[] = {
        {"@I1@", {"0 @I1@ INDI", "1 NAME Anna /Meier/", "1 TITL Gräfin", "2 DATE FROM 27 OCT 1485", "1 SEX F"}},
        {"@I2@",
         {"0 @I2@ INDI", "1 NAME Karl /Berg/", "1 TITL Herr zu Berg", "2 DATE 1480", "1 TITL Graf", "2 DATE FROM 27 OCT 1485",
          "2 PLAC Stein", "1 SEX M"}},
        {"@I3@", {"0 @I3@ INDI", "1 NAME Otto /Stein/", "1 TITL Ritter", "1 TITL Vogt", "2 DATE BET 1490 AND 1495", "1 SEX M"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(r.erste.value(QString::fromLatin1(f.satz)), f.zeilen);
        EXPECT_EQ(r.zweite.value(QString::fromLatin1(f.satz)), f.zeilen);
    }
}

// A file of the shapes real trees have, out again: the name's prefix under its name and a title
// of its own as a title, the HTML note as its text, the identifier and change date read in, the
// source under its own title.
TEST(GedcomRundreise, ShapesOfRealTreesGoBackOut)
{
    ASSERT_TRUE(importVorhanden());
    const QMap<QString, QStringList> s = wiederExportiert(QStringLiteral("wirklich/notizen-daten-familien.ged"));
    const struct {
        const char* satz;
        QStringList zeilen;  // in this order in the record, other lines between them
        QStringList nicht;   // lines the record does not have
    } faelle[] = {
        {"@I1@",
         {"1 NAME Hans /Gelehrt/", "2 NPFX Prof.", "1 NOTE Er war Müller in Altdorf.", "2 CONT Zweiter Absatz & Schluß",
          "1 _UID 3B27A1C4D5E6F708192A3B4C5D6E7F80", "1 CHAN", "2 DATE 05 APR 2014", "3 TIME 10:08:59"},
         {"1 TITL Prof.", "1 RIN MH:I198"}},
        {"@I2@", {"1 NAME Grete /Lang/", "1 NOTE Sie ging zum Lord's supper und zum Abendmahl der Gemeinde."}, {"1 _UID"}},
        {"@I5@", {"1 NAME Peter /Allein/", "1 TITL Freiherr"}, {"2 NPFX Freiherr"}},
        {"@S1@", {"1 TITL Kirchenbuch Altdorf"}, {"1 TITL JPEG image file link"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.satz);
        const QStringList satz = satzMitZeilen(s, fall.satz, fall.zeilen);
        for (const QString& z : fall.nicht)
            EXPECT_FALSE(std::any_of(satz.begin(), satz.end(), [&](const QString& l) { return l.startsWith(z); }))
                << z.toStdString();
    }
}

// An intermarried tree with a titled man, a title with underscores and a person without a name,
// chosen as the wizard chooses (the persons' marks): every person is written, the submitter has a
// name, each NAME line reads "given /surname/", and the progress line shows the names as read.
TEST(GedcomRundreise, AnIntermarriedTreeGoesOutWholeWithItsSubmitterAndReadableNames)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    auto d = db::Database::open(
        importieren(QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/verwandtenehe.ged"), dir, QStringLiteral("v.kd")));
    std::vector<qint64> alle;
    auto ds = d->openDynaset(QStringLiteral("SELECT Counter FROM Daten ORDER BY Counter"));
    if (ds->recordCount() > 0)
        for (ds->moveFirst(); !ds->eof(); ds->moveNext())
            alle.push_back(ds->field(QStringLiteral("Counter")).toInt());
    ds->close();
    ASSERT_EQ(alle.size(), 15u);
    Markierung_setzen(*d, alle, true);
    // a call name the user marked afterwards in the program's markers
    d->execute(QStringLiteral("UPDATE Daten SET Vnamen = 'Dorothea °Countess°', "
                              "Listname = replace(Listname, 'Dorothea', 'Dorothea °Countess°') WHERE Counter = 12"));

    const struct {
        const char* absender;
        const char* zeile;
    } faelle[] = {{"Hans Sammler", "1 NAME Hans Sammler"}, {"", "1 NAME Unknown"}, {"   ", "1 NAME Unknown"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.absender);
        Optionen o;
        o.ereignisarten = ereignisartenLaden(programm.filePath(QStringLiteral("Ereignis.mdb")), QStringLiteral("Deutsch"));
        o.zieldatei = dir.filePath(QStringLiteral("v.ged"));
        o.text = [](int n) { return QStringLiteral("T%1").arg(n); };
        o.absender.name = QString::fromUtf8(fall.absender);
        QStringList fortschritt;
        o.info = [&](const QString& t) { fortschritt << t; };
        ASSERT_EQ(exportieren(*d, o).status, Ergebnis::Fertig);
        QFile f(o.zieldatei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_EQ(kdtest::gedcomFehler(text), QStringList());
        const QMap<QString, QStringList> s = kdtest::gedcomSaetze(text);
        for (qint64 c : alle)
            EXPECT_TRUE(s.contains(QStringLiteral("@I%1@").arg(c))) << c;
        EXPECT_EQ(s.value(QStringLiteral("@SUBM@")).value(1), QString::fromUtf8(fall.zeile));

        // A blank before the surname's slash wherever there are given names.
        const QStringList namen = text.split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^1 NAME .*/")));
        EXPECT_EQ(namen.size(), 16);  // one a person, Margarete's birth name a second
        for (const QString& n : namen)
            EXPECT_TRUE(n.startsWith(QLatin1String("1 NAME /")) || n.contains(QLatin1String(" /"))) << n.toStdString();
        EXPECT_TRUE(namen.contains(QStringLiteral("1 NAME William /Gascoigne/")));
        EXPECT_TRUE(namen.contains(QStringLiteral("1 NAME Elisabeth /Gascoigne/")));
        EXPECT_TRUE(s.value(QStringLiteral("@I11@")).contains(QStringLiteral("2 NPFX SIR")));

        // The progress line: the names as the wizard's lists show them, without call-name markers.
        EXPECT_FALSE(fortschritt.join(u'|').contains(u'°')) << fortschritt.join(u'|').toStdString();
        EXPECT_TRUE(fortschritt.contains(QStringLiteral("Stamm Dorothea Countess * 1712")))
            << fortschritt.join(u'|').toStdString();
        EXPECT_TRUE(fortschritt.contains(QStringLiteral("Gascoigne [SIR] William * 1710")))
            << fortschritt.join(u'|').toStdString();
        EXPECT_TRUE(s.value(QStringLiteral("@I12@")).contains(QStringLiteral("1 NAME Dorothea Countess /Stamm/")));
    }
    d->close();
}

// Another program's tree: each record's own identifier and change date go back out, not those of
// a picture or an event below it; nicknames as names of their own, without quotes.
TEST(GedcomRundreise, AnotherProgramsIdentifiersChangeDatesAndNicknamesGoBackOut)
{
    ASSERT_TRUE(importVorhanden());
    const QMap<QString, QStringList> s = wiederExportiert(QStringLiteral("berichte/verwandtenehe.ged"));
    const struct {
        const char* satz;
        QStringList zeilen;  // in this order in the record, other lines between them
        QStringList nicht;   // texts no line of the record holds
    } faelle[] = {
        {"@I1@",
         {"1 NAME Adam /Stamm/", "1 NOTE Birthdate: 860", "2 CONT Stammvater der ganzen Linie, siehe Chronik.",
          "1 _UID 3B27A0C1D2E3F40516273849AABBCC01", "1 CHAN", "2 DATE 17 MAR 2013", "3 TIME 10:08:59"},
         {"<", "&", "_UPD"}},
        {"@I15@",
         {"1 NAME Margarete /Stamm/", "1 NAME Margarete /Alt/", "2 TYPE birth", "1 _UID 3B27A0C1D2E3F40516273849AABBCC15",
          "1 CHAN", "2 DATE 05 APR 2014", "3 TIME 11:12:13"},
         {"CC99", "CCE1", "2001", "2006", "09:09:09", "MH:", "<"}},
        {"@I12@", {"1 NAME Dorothea /Stamm/"}, {"\"", ","}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.satz);
        const QStringList satz = satzMitZeilen(s, fall.satz, fall.zeilen);
        for (const QString& z : fall.nicht)
            EXPECT_FALSE(satz.join(u'|').contains(z)) << z.toStdString() << " in " << satz.join(u'|').toStdString();
    }
    // the nicknames as words of a name of their own
    const QStringList dorothea = s.value(QStringLiteral("@I12@"));
    EXPECT_TRUE(std::any_of(dorothea.begin(), dorothea.end(), [](const QString& l) {
        const QStringList w = l.simplified().split(u' ');
        return w.value(1) == u"NAME" && w.contains(u"Countess") && w.contains(u"Dolly");
    })) << dorothea.join(u'|').toStdString();
}

// Notes another program wrote as RTF, next to notes as HTML and as plain text, on a messy tree
// (call-name markers, a person without a name, dates without a year or with two years): each NOTE
// goes out as the text it shows, without control words and without blanks or an empty line
// around it; dates and names as read.
TEST(GedcomRundreise, RichTextNotesGoBackOutAsTheirText)
{
    ASSERT_TRUE(importVorhanden());
    QTemporaryDir dir;
    const Ausgabe a = ausgeschrieben(
        dir, "0 HEAD\r\n1 CHAR UTF-8\r\n1 GEDC\r\n2 VERS 5.5\r\n"
             "0 @I1@ INDI\r\n1 NAME Johann \xC2\xB0Georg\xC2\xB0 /Bach/\r\n1 SEX M\r\n"
             "1 BIRT\r\n2 DATE ABT 85\r\n1 CHR\r\n2 DATE 10 JAN\r\n1 DEAT\r\n2 DATE 12 FEB 1637/1638\r\n"
             "1 NOTE {\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Er war \\b Kantor\\b0  in Gotha.\\par "
             "Zweite Zeile\\par}\r\n"
             "1 NOTE @N1@\r\n1 SOUR @S1@\r\n"
             "0 @I2@ INDI\r\n1 SEX F\r\n1 BIRT\r\n2 DATE BEF 1700\r\n"
             "1 NOTE Ohne Namen <b>bekannt</b> &amp; vergessen<br>zweite Zeile\r\n"
             "0 @I3@ INDI\r\n1 NAME Anna /Bach/\r\n1 BIRT\r\n2 DATE BET 1600 AND 1610\r\n1 DEAT\r\n2 DATE 50 B.C.\r\n"
             "1 NOTE Eine Notiz ohne alles\r\n"
             "0 @N1@ NOTE {\\rtf1\\ansi Aus dem \\i Kirchenbuch\\i0\\par}\r\n"
             "0 @S1@ SOUR\r\n1 TITL Kirchenbuch Gotha\r\n1 NOTE {\\rtf1\\ansi Band \\b 3\\b0}\r\n"
             "0 TRLR\r\n");
    EXPECT_FALSE(a.text.contains(u'\\')) << a.text.toStdString();
    EXPECT_FALSE(a.text.contains(QLatin1String("rtf"))) << a.text.toStdString();
    EXPECT_FALSE(a.text.contains(QLatin1String("767011"))) << a.text.toStdString();
    const QStringList zeilen = a.text.split(QStringLiteral("\r\n"));
    for (const QString& z : zeilen) {
        EXPECT_FALSE(z.contains(QRegularExpression(QStringLiteral("^\\d NOTE  "))))
            << "a note's line opens with a blank: " << z.toStdString();
        EXPECT_NE(z.trimmed(), QStringLiteral("2 CONT")) << "an empty line at a note's end";
    }
    const QMap<QString, QStringList> s = kdtest::gedcomSaetze(a.text);
    const struct {
        const char* satz;
        QStringList zeilen;  // in this order in the record, other lines between them
    } faelle[] = {
        {"@I1@",
         {"1 NAME Johann Georg /Bach/", "1 NOTE Er war Kantor in Gotha.", "2 CONT Zweite Zeile", "2 DATE ABT 85",
          "2 DATE (10 JAN)", "2 DATE 12 FEB 1637/1638"}},
        {"@I2@", {"1 NOTE Ohne Namen bekannt & vergessen", "2 CONT zweite Zeile", "2 DATE BEF 1700"}},
        {"@I3@", {"1 NAME Anna /Bach/", "1 NOTE Eine Notiz ohne alles", "2 DATE BET 1600 AND 1610", "2 DATE 50 B.C."}},
        {"@S1@", {"1 TITL Kirchenbuch Gotha", "2 CONT Band 3"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.satz);
        satzMitZeilen(s, fall.satz, fall.zeilen);
    }
    // the note record, its title its text's first line
    const QStringList notiz = s.value(QStringLiteral("@N1@"));
    EXPECT_TRUE(notiz.contains(QStringLiteral("1 TITL Aus dem Kirchenbuch"))) << notiz.join(u'|').toStdString();
    EXPECT_TRUE(notiz.contains(QStringLiteral("1 NOTE Aus dem Kirchenbuch"))) << notiz.join(u'|').toStdString();
}

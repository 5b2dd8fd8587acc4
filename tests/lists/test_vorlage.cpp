// The template's rules: search patterns, date completion, the record list's change-date filter,
// the print list, and the print run (per-record HTML, Esc, a second start inside a run).
#include "fixture.h"
#include "base/datenbankmodul.h"

#include "reports/familien/familien.h"
#include "reports/lists/vorlage.h"

#include "reportframe/modul.h"
#include "reportframe/suche.h"

#include "base/sprachemodul.h"
#include "print/control.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Listen::Eintrag;

std::vector<qint64> nummern(const std::vector<Eintrag>& z)
{
    std::vector<qint64> r;
    for (const Eintrag& e : z)
        r.push_back(e.nummer);
    return r;
}

}  // namespace

TEST(Suche, SearchPatternGetsItsStars)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"", "*"},         {"  ", "*"},       {"*", "*"},         {"Amm", "*Amm*"},
        {"*Amm", "*Amm*"}, {"Amm*", "*Amm*"}, {"*Amm*", "*Amm*"}, {" O'Neil ", "*O'Neil*"}};
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(Modul::suchmuster(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST(Suche, DateCompletion)
{
    const std::tuple<const char*, const char*, bool> faelle[] = {
        {"__-__-1900", "01-01-1900", true},  {"15-__-1900", "01-01-1900", true}, {"__-05-1900", "01-05-1900", true},
        {"12-03-____", "12-03-____", false}, {"__-__-____", "__-__-____", true}, {"31-02-1900", "31-02-1900", false}};
    for (const auto& [ein, aus, gueltig] : faelle) {
        const Modul::Datumseingabe e = Modul::datum_eingeben(QString::fromLatin1(ein));
        EXPECT_EQ(e.text, QString::fromLatin1(aus)) << ein;
        EXPECT_EQ(e.gueltig, gueltig) << ein;
    }
}

TEST_F(Beispiel, FilterTakesQuotesLiterallyAndTheWholeToDay)
{
    starten();
    // Changed on 1 May 2099 in the evening, with a quote in its name.
    const QDateTime abend(QDate(2099, 5, 1), QTime(20, 30));
    kd().execute(QStringLiteral("INSERT INTO Familie (Counter, Name, geaendert) VALUES (90, 'O''Neil - Smith', ?1)"),
                 {db::Value::fromDateTime(abend)});
    auto suche = [&](const char* muster, const char* von, const char* bis) {
        return nummern(Listen::zeilen(kd(),
                                      Listen::listenfilter(QStringLiteral("Familie"), QStringLiteral("Name"),
                                                           Modul::suchmuster(QString::fromUtf8(muster)), QString::fromLatin1(von),
                                                           QString::fromLatin1(bis)),
                                      QStringLiteral("Name")));
    };
    EXPECT_EQ(suche("O'Neil", "__-__-____", "__-__-____"), std::vector<qint64>{90});
    EXPECT_EQ(suche("*", "01-05-2099", "01-05-2099"), std::vector<qint64>{90});
    EXPECT_TRUE(suche("*", "02-05-2099", "__-__-____").empty());
    const std::vector<qint64> vorher = suche("*", "__-__-____", "30-04-2099");
    EXPECT_EQ(std::count(vorher.begin(), vorher.end(), 90), 0);
    EXPECT_FALSE(vorher.empty());
    // An empty box sets no bound: every family.
    EXPECT_EQ(suche("", "__-__-____", "__-__-____").size(),
              size_t(kd().scalar(QStringLiteral("SELECT COUNT(*) FROM Familie")).toInt()));
}

TEST(Druckauswahl, SortedWithoutDoublesAndWideNumbers)
{
    Listen::Druckauswahl d;
    const qint64 gross = (qint64(1) << 31) + 7;
    EXPECT_TRUE(d.hinzufuegen(QStringLiteral("Wiegand"), 2));
    EXPECT_TRUE(d.hinzufuegen(QStringLiteral("ammerbach"), gross));
    EXPECT_FALSE(d.hinzufuegen(QStringLiteral("Wiegand"), 2));
    EXPECT_TRUE(d.hinzufuegen(QStringLiteral("Berg"), 3));
    ASSERT_EQ(d.anzahl(), 3);
    EXPECT_EQ(d.eintraege()[0].nummer, gross);
    EXPECT_EQ(d.eintraege()[1].text, QStringLiteral("Berg"));
    d.entfernen(5);  // no such entry
    d.entfernen(0);
    EXPECT_EQ(d.position(gross), -1);
    EXPECT_EQ(d.anzahl(), 2);

    // Imported places with umlauts stand where the record list shows them, not behind Z.
    Listen::Druckauswahl o;
    for (const char* t : {"Ulm", "Öhringen", "Zell", "Großenhain", "ödenwald", "Aachen"})
        o.hinzufuegen(QString::fromUtf8(t), o.anzahl() + 1);
    QStringList reihe;
    for (const auto& e : o.eintraege())
        reihe << e.text;
    EXPECT_EQ(reihe, QString::fromUtf8("Aachen,Großenhain,ödenwald,Öhringen,Ulm,Zell").split(u','));
}

namespace {

// A print run over the sample families without a window.
struct Druck {
    Listen::Lauf l;
    std::vector<qint64> gedruckt;
    int abbruchmeldungen = 0;
    explicit Druck(print::Control& pv)
    {
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        l.buchstabe = QStringLiteral("F");
        l.drucken = [this](qint64 n) {
            gedruckt.push_back(n);
            Familien::Familiedrucken(Datenbankmodul::offen(), n);
        };
        l.vorhanden = [](qint64 n) { return n != 77; };
        l.abbruchMelden = [this] { ++abbruchmeldungen; };
    }
};

std::vector<Eintrag> liste(std::initializer_list<qint64> n)
{
    std::vector<Eintrag> r;
    for (qint64 x : n)
        r.push_back({QString::number(x), x});
    return r;
}

}  // namespace

TEST_F(Beispiel, PerRecordHtmlWritesOneFileEachThenThePreview)
{
    starten();
    Druck d(pv);
    d.l.einzelnFragen = [] { return true; };
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("export/familien.html")));
    // 77 does not exist, 0 is no record: both are skipped.
    EXPECT_EQ(Listen::auswahldrucken(d.l, liste({1, 77, 2, 0, 10})), Listen::Ergebnis::Fertig);
    const QStringList dateien = QDir(pfad(QStringLiteral("export"))).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(dateien, (QStringList{QStringLiteral("familien-F1.html"), QStringLiteral("familien-F10.html"),
                                    QStringLiteral("familien-F2.html")}));
    EXPECT_EQ(d.l.dateien.size(), 3);
    // Then the same three once more into the preview.
    EXPECT_EQ(d.gedruckt, (std::vector<qint64>{1, 2, 10, 1, 2, 10}));
    EXPECT_EQ(pv.exportFormat(), 0);
    EXPECT_TRUE(pv.exportFile().isEmpty());
    EXPECT_GE(pv.pageCount(), 3);
    // No: one file for all.
    Druck e(pv);
    e.l.einzelnFragen = [] { return false; };
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("export/alle.html")));
    Listen::auswahldrucken(e.l, liste({1, 2}));
    EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("export/alle.html"))));
    EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("export/alle-F1.html"))));
}

TEST_F(Beispiel, AnExportIntoAMissingFolderStopsWithOneMessageNamingTheFile)
{
    starten();
    const struct {
        const char* fall;
        bool einzeln;
        const char* gemeldet;
        std::vector<qint64> gedruckt;  // the export run, then the preview run
    } faelle[] = {
        {"one file per record", true, "fehlt/familien-F1.html", {1, 1, 2, 10}},
        {"one file", false, "fehlt/familien.html", {1, 2, 10}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        Druck d(pv);
        QStringList meldungen;
        d.l.fehlerMelden = [&](const QString& m) { meldungen << m; };
        d.l.einzelnFragen = [&] { return f.einzeln; };
        pv.setExportFormat(1);
        pv.setExportFile(pfad(QStringLiteral("fehlt/familien.html")));
        Listen::auswahldrucken(d.l, liste({1, 2, 10}));
        const QString text = Sprachemodul::Text_holen(20000);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Diese Datei konnte nicht geschrieben werden"))) << text.toStdString();
        EXPECT_EQ(meldungen, QStringList{text + QDir::toNativeSeparators(pfad(QString::fromLatin1(f.gemeldet)))});
        EXPECT_EQ(d.gedruckt, f.gedruckt);
        EXPECT_TRUE(d.l.dateien.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("fehlt"))));
        pv.setExportFormat(0);
        pv.setExportFile(QString());
    }
}

TEST_F(Beispiel, EscapeStopsTheRunAndASecondStartInsideIsRefused)
{
    starten();
    Druck d(pv);
    int innen = 0;
    d.l.ereignisse = [&] {
        // A second start while the loop lets events through prints nothing.
        if (Listen::auswahldrucken(d.l, liste({2})) == Listen::Ergebnis::Besetzt)
            ++innen;
        d.l.abbruch = d.gedruckt.size() == 2;
    };
    EXPECT_EQ(Listen::auswahldrucken(d.l, liste({1, 2, 3, 4})), Listen::Ergebnis::Abgebrochen);
    EXPECT_EQ(d.gedruckt, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(innen, 2);
    EXPECT_EQ(d.abbruchmeldungen, 1);
    EXPECT_FALSE(d.l.abbruch);
    EXPECT_FALSE(d.l.laeuft);
    // What was printed stays in the document: two families on their own pages.
    EXPECT_GE(pv.pageCount(), 2);
}

// A print run reads the family database in one read transaction, and a write during the run (here
// by the print procedure itself) is in the file at once for another program; afterwards nothing
// is held open.
TEST_F(Beispiel, ARunReadsInOneTransactionAndAWriteInsideItIsInTheFileAtOnce)
{
    starten();
    auto anderer = db::Database::open(kd().path());
    Druck d(pv);
    std::vector<bool> lesend;
    int gesehen = -1;
    d.l.drucken = [&](qint64 n) {
        lesend.push_back(kd().inReadTransaction());
        Familien::Familiedrucken(Datenbankmodul::offen(), n);
        if (n == 2) {
            kd().execute(QStringLiteral("UPDATE Familie SET Name = 'Geändert' WHERE Counter = 2"));
            gesehen = anderer->scalar(QStringLiteral("SELECT count(*) FROM Familie WHERE Name = 'Geändert'")).toInt();
        }
    };
    EXPECT_FALSE(kd().inReadTransaction());
    EXPECT_EQ(Listen::auswahldrucken(d.l, liste({1, 2, 10})), Listen::Ergebnis::Fertig);
    // Read in one transaction up to the write, which ended it.
    EXPECT_EQ(lesend, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(gesehen, 1);
    EXPECT_FALSE(kd().inReadTransaction());
    EXPECT_FALSE(kd().inTransaction());
    // The next run reads in one transaction again.
    lesend.clear();
    Listen::auswahldrucken(d.l, liste({1}));
    EXPECT_EQ(lesend, std::vector<bool>{true});
}

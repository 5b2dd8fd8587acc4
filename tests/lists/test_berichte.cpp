// The reports' record blocks on the sample database: rows and texts with switches on and off, the
// HTML pages, the event report's date row, roles and filter, and the link printer's direction.
#include "fixture.h"
#include "base/datenbankmodul.h"

#include "reports/dokumente/dokumente.h"
#include "reports/ereignisse/ereignisse.h"
#include "reports/familien/familien.h"
#include "reports/lists/vorlage.h"
#include "reports/orte/orte.h"

#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"

#include "base/saetze/dokumente.h"
#include "base/saetze/ereignisse.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "sys/textzahl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

using Sprachemodul::T;

namespace {

void einstellungen(const Listen::Bericht& b, print::Control& pv)
{
    Modul::einstellungen_laden(b.einstellungen, QStringLiteral("/nonexistent/x.ini"), Modul::druckelemente(), pv);
}

int anzahl(const QStringList& l, const QString& t)
{
    return int(l.count(t));
}

}  // namespace

TEST_F(Beispiel, FamilyBlockWithSwitchesOnAndOff)
{
    starten();
    einstellungen(Familien::bericht(), pv);
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 1);
    pv.endDoc();
    const QStringList eintraege = spalte(2);
    // Printed with the header on: row 1 stays empty, the name in row 2; the page header holds the
    // reference and the name.
    EXPECT_TRUE(pv.tableCell(print::Text, 1, 1).toString().isEmpty());
    EXPECT_EQ(pv.tableCell(print::Text, 2, 1).toString(), QStringLiteral("Ammerbach - Schäfer"));
    EXPECT_TRUE(pv.header().endsWith(QStringLiteral("|Ammerbach - Schäfer||- %d -")));
    EXPECT_TRUE(pv.footer().startsWith(T(117)));
    EXPECT_TRUE(enthaelt(spalte(1), QStringLiteral("Lohra")));
    // The members under one heading that names them as members; only the start person is marked
    // as the heir.
    EXPECT_EQ(anzahl(eintraege, QStringLiteral("Familienmitglieder")), 1);
    EXPECT_EQ(anzahl(eintraege, QStringLiteral("Stammhalter")), 0);
    const int mitglieder = int(std::count_if(eintraege.begin(), eintraege.end(),
                                             [](const QString& s) { return s.startsWith(QStringLiteral("Ammerbach, ")); }));
    EXPECT_EQ(mitglieder, 4) << eintraege.join(u'|').toStdString();
    // The family's start person (Tafel_eins), printed without the call-name markers.
    const QString erbe = QStringLiteral("Ammerbach, Johann Georg ");
    QStringList markiert;
    for (const QString& s : eintraege)
        if (s.contains(QStringLiteral("Stammhalter")))
            markiert << s;
    ASSERT_EQ(markiert.size(), 1) << eintraege.join(u'|').toStdString();
    EXPECT_TRUE(markiert[0].startsWith(erbe)) << markiert[0].toStdString();
    EXPECT_TRUE(markiert[0].endsWith(QStringLiteral(" (Stammhalter)"))) << markiert[0].toStdString();

    // Header and members off: the name in row 1, no member rows.
    Modul::druckelemente()[0].Print = 0;
    Modul::druckelemente()[13].Print = 0;
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 1);
    pv.endDoc();
    EXPECT_EQ(pv.tableCell(print::Text, 1, 1).toString(), QStringLiteral("Ammerbach - Schäfer"));
    EXPECT_TRUE(pv.header().isEmpty());
    EXPECT_FALSE(spalte(2).contains(QStringLiteral("Familienmitglieder")));

    // Family 10: its address, keyword and document link.
    einstellungen(Familien::bericht(), pv);
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 10);
    pv.endDoc();
    const QStringList t = spalte(2);
    EXPECT_TRUE(t.contains(T(606)));
    EXPECT_TRUE(t.contains(QStringLiteral("Stadtarchiv Stuttgart")));
    EXPECT_TRUE(enthaelt(t, QStringLiteral("Bellingweg 21")));
    EXPECT_TRUE(t.contains(T(217)));
    EXPECT_TRUE(enthaelt(t, QStringLiteral("Heiratsurkunde Otto Ammerbach")));
    // Family 6: its keyword.
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 6);
    pv.endDoc();
    EXPECT_TRUE(spalte(2).contains(T(611)));
    EXPECT_TRUE(spalte(2).contains(QStringLiteral("Auswanderung")));
    Modul::druckelemente()[5].Print = 0;
    Modul::druckelemente()[7].Print = 0;
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 6);
    pv.endDoc();
    EXPECT_FALSE(spalte(2).contains(QStringLiteral("Auswanderung")));
    pv.startDoc();
    Familien::Familiedrucken(Datenbankmodul::offen(), 10);
    pv.endDoc();
    EXPECT_FALSE(spalte(2).contains(T(606)));
}

// A printed run of three families and three events: every page carries the header and footer of
// the record it shows, in the page model and in the PDF.
TEST_F(Beispiel, PrintedRunHeadsEveryPageWithItsOwnRecord)
{
    starten();
    kd().execute(QStringLiteral("UPDATE Ereignis SET Referenz = Counter WHERE Counter <= 3"));
    // Long texts: the second record runs over more than one page.
    const QString lang = QStringLiteral("Eine lange Geschichte der Familie. ").repeated(400);
    kd().execute(QStringLiteral("UPDATE Familie SET Text = ?1 WHERE Counter = 2"), {db::Value(lang)});
    kd().execute(QStringLiteral("UPDATE Ereignis SET Text = ?1 WHERE Counter = 2"), {db::Value(lang)});
    struct Fall {
        Listen::Bericht bericht;
        const char* buchstabe;
        void (*drucken)(Datenbankmodul::Offen&, qint64);
    };
    const Fall faelle[] = {{Familien::bericht(), "F", Familien::Familiedrucken},
                           {Ereignisse::bericht(), "E", Ereignisse::ereignisdrucken}};
    const bool poppler = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.buchstabe);
        Listen::Lauf l;
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        l.buchstabe = QString::fromLatin1(f.buchstabe);
        l.drucken = [&f](qint64 n) { f.drucken(Datenbankmodul::offen(), n); };
        const Listen::Bericht b = f.bericht;
        l.beginn = [&] { einstellungen(b, pv); };
        l.einzelnFragen = [] { return true; };
        pv.setExportFormat(0);
        Listen::auswahldrucken(l, {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}});
        const print::Document& d = pv.document();
        ASSERT_EQ(d.sections.size(), 3u);
        const print::Layout& lay = pv.layout();
        std::vector<int> seiten(3, 0);
        for (int p = 0; p < lay.pageCount(); ++p) {
            const int s = lay.pages[size_t(p)].section;
            ASSERT_GE(s, 0) << p;
            ++seiten[size_t(s)];
            // The page's first content belongs to its section's record.
            ASSERT_FALSE(lay.pages[size_t(p)].items.empty()) << p;
            const print::Fragment& erstes = lay.pages[size_t(p)].items.front();
            EXPECT_GE(erstes.block, d.sections[size_t(s)].block) << p;
            if (s < 2) {
                EXPECT_LT(erstes.block, d.sections[size_t(s) + 1].block) << p;
            }
        }
        EXPECT_EQ(seiten[0], 1);
        EXPECT_GE(seiten[1], 2);
        EXPECT_EQ(seiten[2], 1);
        // Each record its own header.
        EXPECT_NE(d.sections[0].header, d.sections[1].header);
        EXPECT_NE(d.sections[1].header, d.sections[2].header);
        EXPECT_TRUE(d.sections[1].header.endsWith(QStringLiteral("- %d -")));
        if (!poppler)
            continue;
        const QString pdf = pfad(QStringLiteral("lauf-%1.pdf").arg(QLatin1String(f.buchstabe)));
        ASSERT_TRUE(pv.pdfExport(pdf)) << pv.lastError().toStdString();
        for (int p = 0; p < lay.pageCount(); ++p) {
            QProcess t;
            t.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                                                  QString::number(p + 1), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            ASSERT_TRUE(t.waitForFinished(30000));
            const QString text = QString::fromUtf8(t.readAllStandardOutput());
            // The header line is the one with the page number; pdftotext drops narrow blanks, so
            // the texts are compared without blanks.
            const QString nummer = QStringLiteral("-%1-").arg(p + 1);
            QString kopfzeile;
            for (const QString& z : text.split(u'\n'))
                if (QString(z).remove(u' ').contains(nummer))
                    kopfzeile = z;
            const print::HeaderParts teile = print::headerParts(d.headerOf(lay.pages[size_t(p)].section), p + 1);
            for (const QString& teil : {teile.left, teile.centre, teile.right})
                EXPECT_TRUE(QString(kopfzeile).remove(u' ').contains(QString(teil).remove(u' ')))
                    << p << " " << kopfzeile.toStdString() << " / " << teil.toStdString();
        }
    }
}

TEST_F(Beispiel, HtmlPagesLinkOnlyToPagesThatExistAndEscapeRecordText)
{
    starten();
    kd().execute(QStringLiteral("UPDATE Familie SET Name = 'Ammerbach <b>&</b>' WHERE Counter = 1"));
    kd().execute(QStringLiteral("UPDATE Familie SET Bild = 1 WHERE Counter = 2"));
    Listen::Lauf l;
    l.pv = &pv;
    l.offen = &Datenbankmodul::offen();
    l.buchstabe = QStringLiteral("F");
    l.drucken = [](qint64 n) { Familien::Familiedrucken(Datenbankmodul::offen(), n); };
    l.beginn = [&] { einstellungen(Familien::bericht(), pv); };
    l.einzelnFragen = [] { return true; };
    pv.setExportFormat(1);
    pv.setExportFile(pfad(QStringLiteral("export/f.html")));
    Listen::auswahldrucken(l, {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
    const QString eins = lesen(pfad(QStringLiteral("export/f-F1.html")));
    ASSERT_FALSE(eins.isEmpty());
    EXPECT_TRUE(eins.contains(QStringLiteral("Ammerbach &lt;b&gt;&amp;&lt;/b&gt;")));
    EXPECT_FALSE(eins.contains(QStringLiteral("<b>&</b>")));
    // The family's picture beside the page; every image and link names a file that exists, and
    // every link is closed.
    const QString zwei = lesen(pfad(QStringLiteral("export/f-F2.html")));
    EXPECT_TRUE(zwei.contains(QStringLiteral("<img src=\"./")));
    for (const QString& seite : {eins, zwei}) {
        static const QRegularExpression ziel(QStringLiteral("(?:src|href)=\"\\./([^\"]+)\""));
        for (auto m = ziel.globalMatch(seite); m.hasNext();) {
            const QString datei = QUrl::fromPercentEncoding(m.next().captured(1).toUtf8());
            EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("export/") + datei))) << datei.toStdString();
        }
        EXPECT_EQ(seite.count(QStringLiteral("<a ")), seite.count(QStringLiteral("</a>")));
    }
}

// An event's icon links to the event's own page when that page was there before the run: from an
// earlier run into the folder, or left there under the same base.
TEST_F(Beispiel, EventIconsLinkToTheirOwnPageWhenItWasThereBeforeTheRun)
{
    starten();
    const auto lauf = [&](const QString& datei) {
        Listen::Lauf l;
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        l.buchstabe = QStringLiteral("E");
        l.drucken = [](qint64 n) { Ereignisse::ereignisdrucken(Datenbankmodul::offen(), n); };
        l.beginn = [&] { einstellungen(Ereignisse::bericht(), pv); };
        l.einzelnFragen = [] { return true; };
        pv.setExportFormat(1);
        pv.setExportFile(datei);
        EXPECT_EQ(Listen::auswahldrucken(l, {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}}), Listen::Ergebnis::Fertig);
        EXPECT_EQ(l.dateien.size(), 2);
    };
    const auto verweist = [&](const QString& seite, const char* ziel) {
        const QString text = lesen(pfad(seite));
        EXPECT_FALSE(text.isEmpty()) << seite.toStdString();
        return text.contains(QStringLiteral("<a href=\"./%1\">").arg(QLatin1String(ziel)));
    };
    QDir().mkpath(pfad(QStringLiteral("neu")));
    QDir().mkpath(pfad(QStringLiteral("alt")));
    // A page of event 2 from before, and one of another base that does not count.
    QFile vorher(pfad(QStringLiteral("alt/e-E2.html")));
    ASSERT_TRUE(vorher.open(QIODevice::WriteOnly));
    vorher.close();
    QFile fremd(pfad(QStringLiteral("alt/x-E1.html")));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.close();
    lauf(pfad(QStringLiteral("neu/e.html")));
    lauf(pfad(QStringLiteral("alt/e.html")));
    const struct {
        const char* seite;
        const char* ziel;
        bool verweis;
    } faelle[] = {
        {"neu/e-E1.html", "e-E1.html", false},
        {"neu/e-E2.html", "e-E2.html", false},
        {"alt/e-E1.html", "e-E1.html", false},
        {"alt/e-E2.html", "e-E2.html", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(verweist(QString::fromLatin1(f.seite), f.ziel), f.verweis) << f.seite;
    // A second run into the same folder finds every page of the first.
    lauf(pfad(QStringLiteral("neu/e.html")));
    EXPECT_TRUE(verweist(QStringLiteral("neu/e-E1.html"), "e-E1.html"));
    EXPECT_TRUE(verweist(QStringLiteral("neu/e-E2.html"), "e-E2.html"));
}

TEST_F(Beispiel, PlaceBlockWithSuperiorPlaceAndUses)
{
    starten();
    einstellungen(Orte::bericht(), pv);
    pv.startDoc();
    Orte::ortdrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    const QStringList eins = spalte(1), zwei = spalte(2);
    EXPECT_TRUE(eins.contains(QStringLiteral("Lohra")));
    EXPECT_TRUE(eins.contains(T(618) + QStringLiteral("Hessen")));
    // Persons, events and families that name the place, under the uses' title.
    EXPECT_EQ(anzahl(zwei, T(226)), 1);
    EXPECT_TRUE(zwei.contains(QStringLiteral("Ammerbach - Schäfer")));
    const int nach = int(zwei.indexOf(T(226)));
    EXPECT_GT(zwei.size(), nach + 3);
    // The page header: the reference on the left, the page number on the right.
    EXPECT_TRUE(pv.header().endsWith(QStringLiteral("||- %d -")));
}

TEST(Ereignisdatum, DateRowWithAndWithoutEndDate)
{
    const double a = double(ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 12)));
    const double b = double(ZIVIR1::Serial_aus_Datum(QDate(1850, 3, 15)));
    const double keins = double(ZIVIR1::Datum_unbekannt);
    const QString w = QStringLiteral("__________");
    const std::tuple<double, QString, double, QString, const char*, bool, const char*> faelle[] = {
        {a, w, a, w, "", false, "12-03-1850  Geburt"},
        {a, w, b, w, "", false, "12-03-1850 bis 15-03-1850  Geburt"},
        {a, w, keins, w, "", false, "12-03-1850  Geburt"},
        {keins, w, b, w, "", false, "15-03-1850  Geburt"},
        {keins, w, keins, w, "um", false, "um   Geburt"},
        {a, w, keins, w, "um", false, "um 12-03-1850  Geburt"},
        {a, QStringLiteral("XX________"), keins, w, "", false, "1850  Geburt"},
        {a, QStringLiteral("XX________"), keins, w, "", true, "__-__-1850  Geburt"}};
    for (const auto& [von, vm, bis, bm, ca, luecken, soll] : faelle)
        EXPECT_EQ(Modul::datumszeile(von, vm, bis, bm, QString::fromLatin1(ca), QStringLiteral("Geburt"), luecken),
                  QString::fromLatin1(soll));
}

TEST_F(Beispiel, EventFilterBoundsSingleDateEventsByTheirDate)
{
    starten();
    const qint64 tag = ZIVIR1::Serial_aus_Datum(QDate(1849, 4, 12));
    kd().execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, datum_bis, datum_bis_xx, "
                                "Listentext, marker) VALUES (900, 1, ?1, '__________', ?2, 'XXX_______', 'Einzeltag', 1)"),
                 {db::Value(tag), db::Value(ZIVIR1::Datum_unbekannt)});
    auto treffer = [&](Ereignisse::Filter f) {
        std::vector<qint64> r;
        for (const Listen::Eintrag& e : Listen::zeilen(kd(), Ereignisse::abfrage(f), QStringLiteral("Listentext")))
            r.push_back(e.nummer);
        return std::find(r.begin(), r.end(), 900) != r.end();
    };
    Ereignisse::Filter f;
    f.ereignisdatum = true;
    f.von = QStringLiteral("01-01-1849");
    f.bis = QStringLiteral("31-12-1849");
    EXPECT_TRUE(treffer(f));
    f.bis = QStringLiteral("__-__-1849");  // completed to 01-01-1849
    EXPECT_FALSE(treffer(f));
    f.bis = QStringLiteral("__-__-____");
    f.art = 1;
    f.markiert = true;
    EXPECT_TRUE(treffer(f));
    f.art = 2;
    EXPECT_FALSE(treffer(f));
    // The change date does not complete dates.
    Ereignisse::Filter g;
    g.aenderungsdatum = true;
    g.bis = QStringLiteral("__-__-1849");
    EXPECT_TRUE(treffer(g));
}

TEST_F(Beispiel, EventBlockRolesAndReferences)
{
    starten();
    // Event 3 with a main person, a further person and two godparents.
    kd().execute(QStringLiteral("DELETE FROM Ereignis_DS WHERE Ziel = 3"));
    for (const auto& [p, r] : std::vector<std::pair<int, QString>>{
             {1, QStringLiteral("D")}, {2, QString(QChar(1))}, {5, QStringLiteral("d")}, {7, QString(QChar(1))}})
        kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, 3, ?2)"),
                     {db::Value(p), db::Value(r)});
    einstellungen(Ereignisse::bericht(), pv);
    pv.startDoc();
    Ereignisse::ereignisdrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    const QStringList t = spalte(2);
    const int titel = int(t.indexOf(T(503)));
    ASSERT_GE(titel, 0);
    // "d" and "D" share one heading; the godparents (role letter of code 1) come last under theirs.
    EXPECT_EQ(anzahl(t, T(1784)), 1);
    // A godparent heads with its own role ("Pate"), not with what the main person is to it.
    EXPECT_EQ(anzahl(t, QStringLiteral("Pate")), 1);
    EXPECT_EQ(anzahl(t, T(Modul::Rollentexte + 1)), 0);
    EXPECT_LT(t.indexOf(T(1784)), t.indexOf(QStringLiteral("Pate")));
    // Every name row is followed by its reference row.
    EXPECT_TRUE(enthaelt(t, T(522)));
    Modul::druckelemente()[5].Print = 0;
    pv.startDoc();
    Ereignisse::ereignisdrucken(Datenbankmodul::offen(), 3);
    pv.endDoc();
    EXPECT_FALSE(spalte(2).contains(T(503)));
    EXPECT_FALSE(spalte(2).contains(T(1784)));
}

TEST_F(Beispiel, LinkDirectionDoesNotDependOnTheLanguage)
{
    for (const char* sprache : {"Deutsch", "English"}) {
        starten(QString::fromLatin1(sprache));
        for (const auto r : {Modul::Richtung::Eigene, Modul::Richtung::Verweise}) {
            pv.startDoc();
            pv.startTable(3, 0, {600, 6000, 2000});
            // Family 10 holds a link to document 5; document 5 is pointed at by family 10.
            if (r == Modul::Richtung::Eigene)
                Modul::quellen_drucken(Datenbankmodul::offen(), r, 10, QStringLiteral("F"), 8, 9, 10);
            else
                Modul::quellen_drucken(Datenbankmodul::offen(), r, 5, QStringLiteral("U"), 8, 9, 10);
            pv.endTable();
            const QStringList t = spalte(2);
            ASSERT_GE(t.size(), 2) << sprache;
            EXPECT_EQ(t[0], T(r == Modul::Richtung::Eigene ? 217 : 218)) << sprache;
            EXPECT_TRUE(enthaelt(t, r == Modul::Richtung::Eigene ? QStringLiteral("Heiratsurkunde")
                                                                 : QStringLiteral("Ammerbach - Kleinschmidt")))
                << sprache;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Beispiel, DocumentBlockWithSwitchesOnAndOff)
{
    starten();
    Modul::einstellungen_laden(Dokumente::bericht().einstellungen, pfad(QStringLiteral("listen/keine.ini")),
                               Modul::druckelemente(), pv);
    // Without a settings file every switch, the picture and the document text print.
    for (int n : {0, 1, 3, 5, 6, 7, 8, 10, 13, 14, 15, 16, 17})
        EXPECT_EQ(Modul::druckelemente()[n].Print, 1) << n;
    pv.startDoc();
    Dokumente::Dokumentdrucken(Datenbankmodul::offen(), 2);
    pv.endDoc();
    QStringList t = spalte(1);
    EXPECT_TRUE(t.contains(QStringLiteral("Taufeintrag Georg Philipp Ammerbach")));
    EXPECT_TRUE(t.contains(T(270) + QStringLiteral("KB Lohra S. 112")));
    EXPECT_TRUE(enthaelt(t, T(281) + QStringLiteral("06-02-1814")));
    EXPECT_TRUE(t.contains(T(282) + QStringLiteral("Abschrift")));
    EXPECT_TRUE(enthaelt(t, QStringLiteral("Den 6. Februar 1814")));
    EXPECT_TRUE(pv.header().startsWith(Modul::referenzname(Datenbankmodul::offen(), 2) + QStringLiteral("|Taufeintrag")));
    // Date and place, note and text switched off.
    Modul::druckelemente()[13].Print = 0;
    Modul::druckelemente()[15].Print = 0;
    Modul::druckelemente()[6].Print = 0;
    pv.startDoc();
    Dokumente::Dokumentdrucken(Datenbankmodul::offen(), 2);
    pv.endDoc();
    t = spalte(1);
    EXPECT_FALSE(enthaelt(t, T(281)));
    EXPECT_FALSE(t.contains(T(282) + QStringLiteral("Abschrift")));
    EXPECT_FALSE(enthaelt(t, QStringLiteral("Den 6. Februar 1814")));
    // The type line: kind, document type and copy form; five blanks when none is known.
    EXPECT_EQ(Dokumente::typzeile(0, QString(), QStringLiteral("X"), QStringLiteral(" ")), QStringLiteral("     "));
    EXPECT_EQ(Dokumente::typzeile(2, QStringLiteral("Taufe"), QStringLiteral("D"), QStringLiteral("K")),
              T(272) + QStringLiteral("Taufe\r\n") + T(274) + QStringLiteral("     ") + T(277));
}

TEST_F(Beispiel, DocumentAndEventLookupsAndTheDocumentFilter)
{
    starten();
    kd().execute(QStringLiteral("UPDATE Dokument SET Bild = 1 WHERE Counter = 2"));
    kd().execute(QStringLiteral("UPDATE Dokument SET Bild = 99 WHERE Counter = 3"));
    // A picture that exists, one that does not, none, no document.
    const std::pair<qint64, qint64> bilder[] = {{2, 1}, {3, 0}, {1, 0}, {999, 0}};
    for (const auto& [dokument, bild] : bilder)
        EXPECT_EQ(Saetze::Dokumente::bild(kd(), dokument), bild) << dokument;

    // Only the exact "d" is the main person; keywords of other origins are not the event's.
    kd().execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (7, 500, 'D'), (8, 500, 'd'), "
                                "(9, 500, 'd'), (7, 501, 'D')"));
    kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ziel, Ursprung) VALUES (500, 2, 'E'), (500, 3, 'B'), "
                                "(500, 1, 'E')"));
    EXPECT_EQ(Saetze::Ereignisse::hauptperson(kd(), 500), 8);
    EXPECT_EQ(Saetze::Ereignisse::hauptperson(kd(), 501), 0);
    EXPECT_EQ(Saetze::Ereignisse::stichwoerter(kd(), 500), (std::vector<qint64>{2, 1}));
    EXPECT_EQ(Saetze::Ereignisse::rolle(kd(), 9, 500), std::optional<QString>(QStringLiteral("d")));
    EXPECT_FALSE(Saetze::Ereignisse::rolle(kd(), 1, 500));

    // The type and the document date after a bound search pattern.
    kd().execute(QStringLiteral("UPDATE Dokument SET Art = 7, Datum = ?1 WHERE Counter IN (1, 2)"),
                 {db::Value(ZIVIR1::Serial_aus_Datum(QDate(1900, 5, 1)))});
    kd().execute(QStringLiteral("UPDATE Dokument SET Art = 8 WHERE Counter = 2"));
    auto treffer = [&](const Dokumente::Filter& f) {
        std::vector<qint64> r;
        for (const Listen::Eintrag& e : Listen::zeilen(kd(), Dokumente::abfrage(f), QStringLiteral("Listentext")))
            r.push_back(e.nummer);
        return r;
    };
    Dokumente::Filter f;
    f.art = 7;
    f.dokumentdatum = true;
    f.von = QStringLiteral("01-01-1900");
    f.bis = QStringLiteral("31-12-1900");
    EXPECT_EQ(treffer(f), std::vector<qint64>{1});
    f.muster = QStringLiteral("Kirch*");
    EXPECT_EQ(treffer(f), std::vector<qint64>{1});
    f.muster = QStringLiteral("Tauf*");
    EXPECT_TRUE(treffer(f).empty());
    f.muster = QStringLiteral("*");
    f.bis = QStringLiteral("30-04-1900");
    EXPECT_TRUE(treffer(f).empty());
}

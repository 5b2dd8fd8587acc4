// Every report printed from a database imported from a messy GEDCOM file (texts without colour
// tables, HTML in notes, surnames without trailing blanks, no-date values, a call name marked by
// the user afterwards, a godfather) and read back from the PDF as a reader sees it.
#include "fixture.h"
#include "base/datenbankmodul.h"
#include "reports/adressen/adressen.h"
#include "reports/chronik/chronik.h"
#include "reports/chronik/druck.h"
#include "reports/ortschronik/ortschronik.h"
#include "reports/bilder/bilder.h"
#include "reports/datenblaetter/datenblatt.h"
#include "reports/dokumente/dokumente.h"
#include "reports/ereignisse/ereignisse.h"
#include "reports/ereignisse/fenster.h"
#include "reports/familien/familien.h"
#include "reports/jahrestage/kalender.h"
#include "reports/kinlist/druck.h"
#include "reports/kinlist/markieren.h"
#include "reports/lists/personen.h"
#include "reports/lists/personenauswahl.h"
#include "reports/lists/vorlage.h"
#include "reports/namen/namen.h"
#include "reports/orte/orte.h"
#include "reports/personenliste/liste.h"
#include "reports/referenzen/referenzen.h"
#include "reports/stichwoerter/stichwoerter.h"
#include "reportframe/allgemein.h"
#include "reportframe/druckelemente.h"
#include "reportframe/modul.h"
#include "base/saetze/dokument_satz.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "genealogy/listenname.h"
#include "print/document.h"
#include "rtf/rtf.h"
#include "tests/hilfen/gedcom_import.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/pdftext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using Sprachemodul::T;

namespace {

class Importiert : public Beispiel {
protected:
    // The file imported into "import.KD" beside the sample, which becomes the current database.
    void importieren(const char* ged = "unordentlich.ged", const QString& ziel = QStringLiteral("import.KD"))
    {
        const QString datei = testhilfe::gedcomImportieren(
            QStringLiteral(KD_SOURCE_DIR "/tests/data/gedcom/berichte/") + QString::fromLatin1(ged), dir.path(), ziel);
        ASSERT_FALSE(datei.isEmpty());
        ini(QStringLiteral("KD-Files"), QStringLiteral("0"), datei);
        starten();
    }
    qint64 zahl(const QString& sql, std::vector<db::Value> p = {}) { return kd().scalar(sql, p).toInt(); }
    // A report's print elements at their defaults.
    void vorgaben(const Modul::Berichtsangabe& a)
    {
        Modul::druckelemente() = Modul::Druckelemente{};
        Modul::einstellungen_laden(a, QStringLiteral("/nonexistent/x.ini"), Modul::druckelemente(), pv);
    }
    qint64 person(const char* vorname, const char* nachname)
    {
        return zahl(QStringLiteral("SELECT Counter FROM Daten WHERE instr(vnamen, ?1) = 1 AND trim(nnamen) = ?2"),
                    {db::Value(QString::fromUtf8(vorname)), db::Value(QString::fromUtf8(nachname))});
    }
    // What the user adds to an imported tree: a call name in the main program's markers, a
    // godfather at the baptism, a keyword with a subordinate one, a note without a creation date.
    void nachbearbeiten()
    {
        const qint64 friedrich = person("Friedrich", "Ammerbach");
        ASSERT_GT(friedrich, 0);
        kd().execute(QStringLiteral("UPDATE Daten SET vnamen = 'Friedrich °Wilhelm°' WHERE Counter = ?1"),
                     {db::Value(friedrich)});
        // The saved person's event list texts carry the markers too.
        kd().execute(
            QStringLiteral("UPDATE Ereignis SET Listentext = replace(Listentext, 'Friedrich Wilhelm', 'Friedrich °Wilhelm°')"));
        taufe = zahl(QStringLiteral("SELECT e.Counter FROM Ereignis e JOIN Ereignis_DS d ON d.Ziel = e.Counter "
                                    "WHERE d.Quelle = ?1 AND instr(e.Text, 'Marienkirche') > 0"),
                     {db::Value(person("George", "Hanover"))});
        ASSERT_GT(taufe, 0);
        kd().execute(
            QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, ?3), (?4, ?2, 'D')"),
            {db::Value(person("Johann", "Weber")), db::Value(taufe), db::Value(QString(QChar(1))), db::Value(friedrich)});
        kd().execute(QStringLiteral("INSERT INTO Stichwort (Counter, Stichwort, Text, Oberstichwort) VALUES "
                                    "(1, 'Handwerk', ' ', 0), (2, 'Schmied', ' ', 1)"));
        kd().execute(QStringLiteral("INSERT INTO Stichwort_DS (Quelle, Ursprung, Ziel) VALUES (?1, 'D', 1), (?1, 'D', 2)"),
                     {db::Value(friedrich)});
        kd().execute(QStringLiteral("UPDATE Referenz SET erfasst = ?1, geaendert = ?1"), {db::Value(ZIVIR1::Datum_unbekannt)});
        kd().execute(QStringLiteral("UPDATE Adressen SET erfasst = ?1"), {db::Value(ZIVIR1::Datum_unbekannt)});
    }
    // A run of the report's print procedure into the fixture's control; einzeln: the answer to the
    // question for one HTML file per record.
    Listen::Lauf lauf(const Listen::Bericht& b, bool einzeln)
    {
        Listen::Lauf l;
        l.pv = &pv;
        l.offen = &Datenbankmodul::offen();
        l.buchstabe = b.buchstabe;
        l.drucken = [b](qint64 n) { b.drucken(Datenbankmodul::offen(), n); };
        l.einzelnFragen = [einzeln] { return einzeln; };
        return l;
    }
    // Every record of the report through its print run, as PDF text (the page model's text when
    // there is no PDF reader).
    QString drucken(const Listen::Bericht& b)
    {
        vorgaben(b.einstellungen);
        Listen::Lauf l = lauf(b, true);
        pv.setExportFormat(0);
        Listen::auswahldrucken(l, Listen::zeilen(kd(), Listen::alle(b.tabelle, b.feld), b.feld));
        return gelesen(b.buchstabe + b.tabelle);
    }
    // Every record of the report exported as one RTF file, read back as a word processor shows it.
    QString rtfExport(const Listen::Bericht& b)
    {
        vorgaben(b.einstellungen);
        const QString datei = pfad(b.buchstabe + QStringLiteral(".rtf"));
        Listen::Lauf l = lauf(b, false);
        pv.setExportFormat(4);
        pv.setExportFile(datei);
        Listen::auswahldrucken(l, Listen::zeilen(kd(), Listen::alle(b.tabelle, b.feld), b.feld));
        pv.setExportFormat(0);
        pv.setExportFile(QString());
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QString rtf = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(rtf::isRtf(rtf));
        return rtf::toPlain(rtf);
    }
    QString gelesen(const QString& name)
    {
        const print::Document& d = pv.document();
        modell = d.header + u'\n' + d.footer + u'\n';
        for (const print::Section& s : d.sections)
            modell += s.header + u'\n' + s.footer + u'\n';
        for (const print::Block& bl : d.blocks) {
            if (const auto* t = std::get_if<print::Table>(&bl))
                for (const print::Row& zeile : t->rows)
                    for (const print::Cell& c : zeile.cells)
                        modell += print::plainText(c.text) + u'\n';
            else if (const auto* r = std::get_if<print::RichBody>(&bl))
                modell += print::plainText(r->text) + u'\n';
        }
        const QString datei = pdfdatei(name);
        EXPECT_TRUE(pv.pdfExport(datei)) << pv.lastError().toStdString();
        return testhilfe::pdfText(datei).value_or(modell);
    }
    QString pdfdatei(const QString& name)
    {
        return qEnvironmentVariableIsSet("KD_TEST_PDF_ORDNER")
                   ? QDir(qEnvironmentVariable("KD_TEST_PDF_ORDNER")).filePath(name + QStringLiteral(".pdf"))
                   : pfad(name + QStringLiteral(".pdf"));
    }
    // The ancestor list of start (markiert: the persons it marks) with every event kind, as PDF text.
    std::optional<QString> vorfahren(qint64 start, int markiert, const QString& name)
    {
        const Kinlist::Markierung m = Kinlist::markieren(kd(), start, true);
        EXPECT_EQ(m.markiert, markiert);
        Kinlist::Lauf l;
        l.kd = &kd();
        l.pv = &pv;
        l.iniDatei = pfad(QStringLiteral("listen/kinlist.ini"));
        l.programmIni = pfad(QStringLiteral("programm.ini"));
        auto arten = db::Database::open(pfad(QStringLiteral("Ereignis.mdb")), db::Database::Options{false, true, false});
        for (const Kinlist::Ereignisart& a : Kinlist::arten_laden(*arten, QStringLiteral("Deutsch"), false))
            l.arten.insert(a.index, a);
        Kinlist::Auftrag a;
        a.vorfahren = true;
        a.start = start;
        a.markiert = m.markiert;
        a.personenselect = m.caption;
        a.listentitel = QStringLiteral("Vorfahren");
        a.ausgabeart = 1;
        a.chroniklevel = 6;
        for (const int art : l.arten.keys())
            a.ereignisarten.push_back(art);
        if (Kinlist::auswahldrucken(l, a) != Kinlist::Ergebnis::Fertig)
            return std::nullopt;
        return gelesen(name);
    }
    // The chronicle of the events titled "Chronik", as PDF text.
    QString chronikDrucken(const std::vector<qint64>& ereignisse)
    {
        Chronik::Lauf cl;
        cl.offen = &Datenbankmodul::offen();
        cl.pv = &pv;
        Chronik::Auftrag ca;
        ca.titel = QStringLiteral("Chronik");
        ca.ereignisse = ereignisse;
        EXPECT_EQ(Chronik::drucken(cl, ca), Chronik::Ergebnis::Fertig);
        return gelesen(QStringLiteral("chronik"));
    }
    qint64 taufe = 0;
    QString modell;
};

// The text as read, lines and runs of blanks joined, holds the part.
bool liest(const QString& text, const QString& teil)
{
    return QString(text).simplified().contains(teil);
}

// What no printed page of an imported tree shows: rich-text code, the no-date year, and (namen)
// a name run into its dates, a date sign apart from its date, call-name markers.
void sauber(const QString& text, const QString& bericht, bool namen = true)
{
    SCOPED_TRACE(bericht.toStdString());
    for (const char* code : {"\\rtf", "\\colortbl", "\\fonttbl", "\\par", "\\pard", "\\f0"})
        EXPECT_FALSE(text.contains(QLatin1String(code))) << code << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("4000"))) << text.toStdString();
    if (!namen)
        return;
    const QRegularExpression klebt(QStringLiteral("\\p{L}[*\u2020]\\d"));
    EXPECT_FALSE(text.contains(klebt)) << text.toStdString();
    const QRegularExpression luecke(QStringLiteral("[*\u2020] {2,}\\d"));
    EXPECT_FALSE(text.contains(luecke)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("°"))) << text.toStdString();
}

}  // namespace

TEST_F(Importiert, EveryReportPrintsTheTextsOfAMessyImportedTree)
{
    importieren();
    nachbearbeiten();
    const std::pair<const char*, Listen::Bericht (*)()> berichte[] = {{"Familien", Familien::bericht},
                                                                      {"Dokumente", Dokumente::bericht},
                                                                      {"Ereignisse", Ereignisse::bericht},
                                                                      {"Bilder", Bilder::bericht},
                                                                      {"Orte", Orte::bericht},
                                                                      {"Referenzen", Referenzen::bericht},
                                                                      {"Namen", Namen::bericht},
                                                                      {"Stichwoerter", Stichwoerter::bericht},
                                                                      {"Adressen", Adressen::bericht},
                                                                      {"Datenblaetter", Datenblaetter::bericht}};
    QString alles;
    for (const auto& [name, bau] : berichte) {
        const QString text = drucken(bau());
        sauber(text, QString::fromLatin1(name));
        sauber(modell, QString::fromLatin1(name) + QStringLiteral(" (Seitenmodell)"));
        alles += text;
    }
    // The imported texts themselves are printed: the HTML note, the continued lines, the event text.
    const QString einzeilig = QString(alles).simplified();
    for (const char* t :
         {"als Schmied", ", zuletzt in Kassel.", "Zweite Zeile der Notiz", "Marienkirche", "Teilen kommt", "Band 3"})
        EXPECT_TRUE(einzeilig.contains(QString::fromUtf8(t))) << t;
    // Names as the user reads them, one blank before their dates.
    EXPECT_TRUE(einzeilig.contains(QStringLiteral("Friedrich Wilhelm Ammerbach *04-06-1738"))) << einzeilig.toStdString();
    EXPECT_TRUE(einzeilig.contains(QStringLiteral("George III Hanover *10-01-1765"))) << einzeilig.toStdString();

    // The RTF export holds the texts, not their code.
    const std::pair<const char*, Listen::Bericht (*)()> exporte[] = {
        {"Referenzen", Referenzen::bericht}, {"Ereignisse", Ereignisse::bericht}, {"Dokumente", Dokumente::bericht}};
    for (const auto& [name, bau] : exporte) {
        const QString rtf = rtfExport(bau());
        sauber(rtf, QString::fromLatin1(name) + QStringLiteral(" (RTF)"));
        EXPECT_TRUE(liest(rtf, QStringLiteral("Marienkirche")) || liest(rtf, QStringLiteral("Teilen kommt")) ||
                    liest(rtf, QStringLiteral("Band 3")))
            << name << ": " << rtf.toStdString();
    }

    // The baptism: the godfather under his own role, the father as a further participant.
    vorgaben(Ereignisse::bericht().einstellungen);
    pv.startDoc();
    Ereignisse::ereignisdrucken(Datenbankmodul::offen(), taufe);
    pv.endDoc();
    const QStringList spalte2 = spalte(2);
    const int pate = int(spalte2.indexOf(T(Modul::Rollen + 1)));
    ASSERT_GE(pate, 0) << spalte2.join(u'|').toStdString();
    EXPECT_EQ(T(Modul::Rollen + 1), QStringLiteral("Pate"));
    EXPECT_TRUE(spalte2.value(pate + 1).startsWith(QStringLiteral("Johann Weber *"))) << spalte2.value(pate + 1).toStdString();
    EXPECT_FALSE(spalte2.contains(T(Modul::Rollentexte + 1)));
}

// The texts of a preview document in flow order: headers and footers of its sections, then every
// cell's text with whether it holds a picture.
QString vorschautext(const print::Document& d)
{
    QString t;
    for (const print::Section& s : d.sections)
        t += s.header + u'|' + s.footer + u'\n';
    for (const print::Block& b : d.blocks) {
        if (const auto* tab = std::get_if<print::Table>(&b))
            for (const print::Row& z : tab->rows)
                for (const print::Cell& c : z.cells)
                    t += c.text + (c.picture.isNull() ? QString() : QStringLiteral("[Bild]")) + u'\n';
        else if (std::get_if<print::PageBreak>(&b))
            t += QStringLiteral("----\n");
    }
    return t;
}

// One HTML file per event of an imported tree (intermarriage, persons without names), then the
// preview: each file holds its own event's participants, and the preview shows every event just
// as a run into the preview alone does.
TEST_F(Importiert, PerRecordHtmlFilesAndThePreviewAfterThemHoldTheSameEvents)
{
    importieren("verwandtenehe.ged");
    const Listen::Bericht b = Ereignisse::bericht();
    vorgaben(b.einstellungen);
    const std::vector<Listen::Eintrag> liste = Listen::zeilen(kd(), Listen::alle(b.tabelle, b.feld), b.feld);
    ASSERT_GE(liste.size(), 5u);
    Listen::Lauf l = lauf(b, true);

    pv.setExportFormat(0);
    pv.setExportFile(QString());
    ASSERT_EQ(Listen::auswahldrucken(l, liste), Listen::Ergebnis::Fertig);
    const QString vorschau = vorschautext(pv.document());
    const int seiten = pv.pageCount();
    ASSERT_GE(seiten, int(liste.size()));

    const QString basis = pfad(QStringLiteral("ereignisse"));
    pv.setExportFormat(1);
    pv.setExportFile(basis + QStringLiteral(".html"));
    ASSERT_EQ(Listen::auswahldrucken(l, liste), Listen::Ergebnis::Fertig);
    EXPECT_EQ(pv.exportFormat(), 0);
    EXPECT_EQ(vorschautext(pv.document()), vorschau);
    EXPECT_EQ(pv.pageCount(), seiten);
    EXPECT_EQ(l.seiten, seiten);
    ASSERT_EQ(l.dateien.size(), qsizetype(liste.size()));

    int mitNamen = 0;
    for (size_t i = 0; i < liste.size(); ++i) {
        const qint64 n = liste[i].nummer;
        SCOPED_TRACE(n);
        EXPECT_EQ(l.dateien[qsizetype(i)], Listen::einzeldatei(basis, QStringLiteral("E"), n));
        QFile f(l.dateien[qsizetype(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_EQ(html.count(QStringLiteral("<table")), 1);
        // The surnames of the event's participants, in its page and in the preview.
        db::Statement q(kd(), "SELECT DISTINCT trim(p.nnamen) FROM Ereignis_DS d JOIN Daten p ON p.Counter = d.Quelle "
                              "WHERE d.Ziel = ?1 AND trim(p.nnamen) <> ''");
        q.bind(1, n);
        while (q.step()) {
            EXPECT_TRUE(html.contains(q.text(0))) << q.text(0).toStdString() << "\n" << html.toStdString();
            EXPECT_TRUE(vorschau.contains(q.text(0)));
            ++mitNamen;
        }
    }
    EXPECT_GT(mitNamen, 0);
}

TEST_F(Importiert, PersonReportsPrintNamesWithoutMarkersAndWithoutNoDates)
{
    importieren();
    nachbearbeiten();
    // The numbered person list of every person.
    vorgaben(Personenliste::einstellungen());
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1"));
    ASSERT_TRUE(Personenliste::liste_drucken(Datenbankmodul::offen(), pv, {}));
    const QString liste = gelesen(QStringLiteral("liste"));
    sauber(liste, QStringLiteral("Personenliste"));
    EXPECT_TRUE(liest(liste, QStringLiteral("Ammerbach, Friedrich Wilhelm"))) << liste.toStdString();

    // The anniversary calendar of the births and baptisms.
    vorgaben(Jahrestage::einstellungen());
    std::vector<qint64> alle;
    for (const Listen::Eintrag& e :
         Listen::zeilen(kd(), Listen::alle(QStringLiteral("Daten"), QStringLiteral("Listname")), QStringLiteral("Listname")))
        alle.push_back(e.nummer);
    std::vector<Jahrestage::Eintrag> tage = Jahrestage::sammeln(kd(), alle, 1);
    ASSERT_FALSE(tage.empty());
    Jahrestage::Texte t;
    ASSERT_TRUE(Jahrestage::kalender_drucken(Datenbankmodul::offen(), pv, t, tage));
    const QString kalender = gelesen(QStringLiteral("kalender"));
    sauber(kalender, QStringLiteral("Jahrestage"));
    EXPECT_TRUE(liest(kalender, QStringLiteral("Friedrich Wilhelm Ammerbach"))) << kalender.toStdString();
}

TEST_F(Importiert, SelectionListsShowNamesWithoutMarkersInTheirColumns)
{
    importieren();
    // Wilhelm marked as Friedrich's call name, the list names rebuilt as the settings' rework does.
    const qint64 friedrich = person("Friedrich", "Ammerbach");
    ASSERT_GT(friedrich, 0);
    kd().execute(QStringLiteral("UPDATE Namen_DS SET art = art || 'R' WHERE Quelle = ?1 AND "
                                "Ziel IN (SELECT Counter FROM Namen WHERE Namen = 'Wilhelm')"),
                 {db::Value(friedrich)});
    ZIVIR1::listennamenueberarbeiten(kd(), QStringLiteral("N.N."));
    ASSERT_TRUE(kd().scalar(QStringLiteral("SELECT Listname FROM Daten WHERE Counter = ?1"), {db::Value(friedrich)})
                    .text()
                    .contains(QStringLiteral("°Wilhelm°")));
    // The data sheets' and the numbered person list's record lists.
    const std::pair<const char*, Listen::Abfrage> listen[] = {
        {"Datenblaetter", Listen::alle(QStringLiteral("Daten"), QStringLiteral("Listname"))},
        {"Personenliste", Listen::personenabfrage(Listen::Personenwahl{})}};
    for (const auto& [name, abfrage] : listen) {
        SCOPED_TRACE(name);
        const std::vector<Listen::Eintrag> z = Listen::zeilen(kd(), abfrage, QStringLiteral("Listname"));
        const auto e = std::find_if(z.begin(), z.end(), [&](const Listen::Eintrag& x) { return x.nummer == friedrich; });
        ASSERT_NE(e, z.end());
        EXPECT_FALSE(e->text.contains(u'°')) << e->text.toStdString();
        EXPECT_EQ(e->text.indexOf(QStringLiteral("Friedrich Wilhelm ")), 30) << e->text.toStdString();
        EXPECT_EQ(e->text.indexOf(u'*'), 50) << e->text.toStdString();
    }
}

// The event report's record list and print list name the persons of an imported tree as the
// other lists do: without the call-name markers, the columns of the text in place; so does the
// list after a search.
TEST_F(Importiert, EventSelectionListsShowNamesWithoutCallNameMarkers)
{
    importieren();
    nachbearbeiten();
    ASSERT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM Ereignis WHERE instr(Listentext, '°Wilhelm°') > 0")), 0);
    Ereignisse::Fenster w(pfad(QStringLiteral("listen")), Datenbankmodul::offen());
    QListView* liste = testhilfe::kind<QListView>(&w, "liste");
    QListWidget* druckliste = testhilfe::kind<QListWidget>(&w, "Druckliste");
    const auto zeilen = [&] {
        QStringList t;
        for (int i = 0; i < liste->model()->rowCount(); ++i)
            t << liste->model()->index(i, 0).data().toString();
        return t;
    };
    for (const char* suche : {"", "*Friedrich*"}) {
        SCOPED_TRACE(suche);
        if (*suche) {
            testhilfe::kind<QLineEdit>(&w, "Presse")->setText(QString::fromUtf8(suche));
            w.filtern();
        }
        const QStringList t = zeilen();
        EXPECT_FALSE(t.join(u'|').contains(u'°')) << t.join(u'|').toStdString();
        const auto it = std::find_if(t.begin(), t.end(),
                                     [](const QString& x) { return x.contains(QStringLiteral("Friedrich Wilhelm Ammerbach")); });
        ASSERT_NE(it, t.end()) << t.join(u'|').toStdString();
        // the kind column stays where the stored text has it
        const QString gespeichert = kd().scalar(QStringLiteral("SELECT Listentext FROM Ereignis WHERE Counter = ?1"),
                                                {db::Value(w.datensaetze()[size_t(it - t.begin())].nummer)})
                                        .text();
        EXPECT_EQ(it->indexOf(u'|'), gespeichert.indexOf(u'|'));
        druckliste->clear();
        w.druckliste_leeren();
        w.hinzufuegen(int(it - t.begin()));
        ASSERT_EQ(druckliste->count(), 1);
        EXPECT_EQ(druckliste->item(0)->text(), *it);
    }
}

TEST_F(Importiert, ChroniclesPrintTheImportedEventsAsTheyRead)
{
    importieren();
    nachbearbeiten();
    // The chronicle of the family's father with every event of his relatives.
    vorgaben(Chronik::angabe());
    ASSERT_GT(Chronik::markieren(kd(), QStringLiteral("Datenblattform"), person("Friedrich", "Ammerbach"), 6).ereignisse, 0);
    const QString chronik = chronikDrucken(Saetze::Ereignisse::gewaehlte(kd()));
    sauber(chronik, QStringLiteral("Chronik"));
    EXPECT_TRUE(liest(chronik, QStringLiteral("Friedrich Wilhelm Ammerbach"))) << chronik.toStdString();
    EXPECT_TRUE(chronik.contains(QStringLiteral("Marienkirche"))) << chronik.toStdString();

    // The place chronicle of every place with events of every kind.
    vorgaben(Ortschronik::angabe());
    Ortschronik::Lauf ol;
    ol.offen = &Datenbankmodul::offen();
    ol.pv = &pv;
    Ortschronik::Auftrag oa;
    oa.titel = QStringLiteral("Ortschronik");
    oa.level = 6;
    for (int art = 1; art <= 30; ++art)
        oa.arten.push_back(art);
    auto orte = kd().openDynaset(QStringLiteral("SELECT Counter FROM Ort ORDER BY Counter"));
    for (orte->moveFirst(); !orte->eof(); orte->moveNext())
        oa.orte.push_back({orte->field(QStringLiteral("Counter")).toInt(), 1});
    ASSERT_FALSE(oa.orte.empty());
    ASSERT_EQ(Ortschronik::drucken(ol, oa), Ortschronik::Ergebnis::Fertig);
    const QString ortschronik = gelesen(QStringLiteral("ortschronik"));
    sauber(ortschronik, QStringLiteral("Ortschronik"));
    EXPECT_TRUE(liest(ortschronik, QStringLiteral("Friedrich Wilhelm Ammerbach"))) << ortschronik.toStdString();
}

TEST_F(Importiert, AncestorListPrintsTheImportedTree)
{
    importieren();
    nachbearbeiten();
    const qint64 start = person("George", "Hanover");
    const std::optional<QString> liste = vorfahren(start, 3, QStringLiteral("vorfahren"));  // George and his parents
    ASSERT_TRUE(liste);
    sauber(*liste, QStringLiteral("kinlist"));
    EXPECT_TRUE(liest(*liste, QStringLiteral("Friedrich Wilhelm Ammerbach"))) << liste->toStdString();
    EXPECT_TRUE(liest(*liste, QStringLiteral("als Schmied"))) << liste->toStdString();
    EXPECT_TRUE(liest(*liste, QStringLiteral("12-01-1765 in Hanau"))) << liste->toStdString();
}

// Below a place, a name and a document the reports list the events that name or cite them as the
// event report prints an event: the dates as the reports write dates, the event's sentence (the
// kind's name where the sentence does not say it), starting where the event report's lines
// start; not the stored list text with its bars and sortable dates, in the middle of the page.
TEST_F(Importiert, LinkLinesNameEventsAsTheEventReportPrintsThem)
{
    importieren("verwandtenehe.ged");
    auto ereignis = [&](const char* vorname, const char* nachname, int art) {
        return zahl(QStringLiteral("SELECT e.Counter FROM Ereignis e JOIN Ereignis_DS d ON d.Ziel = e.Counter "
                                   "WHERE d.Quelle = ?1 AND e.Art = ?2"),
                    {db::Value(person(vorname, nachname)), db::Value(art)});
    };
    const qint64 geburt = ereignis("Elisabeth", "Gascoigne", 1), taufe = ereignis("Elisabeth", "Gascoigne", 2),
                 beruf = ereignis("Adam", "Stamm", 50), william = ereignis("William", "Gascoigne", 1);
    ASSERT_GT(geburt * taufe * beruf * william, 0);
    // What the user adds to the tree: the church book that the baptism, Adam's trade and a fire
    // cite, the surname that William's birth cites.
    Saetze::Dokument buch;
    buch.listentext = QStringLiteral("Kirchenbuch Hanau");
    buch.text = buch.ca = buch.dok_art = buch.vorlage = buch.dokref = buch.anmerkung = QStringLiteral(" ");
    const qint64 kirchenbuch = Saetze::Dokumente::einfuegen(kd(), buch);
    // A fire in Hanau without persons, as the user enters it.
    Saetze::Ereignis brand;
    brand.art = 0;
    brand.datum_von = brand.datum_bis = db::Value(ZIVIR1::Serial_aus_Datum(QDate(1700, 1, 1)));
    brand.datum_von_xx = brand.datum_bis_xx = QStringLiteral("XX________");
    brand.ca = brand.text = brand.grund = QStringLiteral(" ");
    brand.kurztext = QStringLiteral("Brand der Kirche");
    brand.listentext = QStringLiteral("1700       | Ereignis     | Brand der Kirche in Hanau");
    brand.ort = zahl(QStringLiteral("SELECT Counter FROM Ort WHERE trim(Name) = 'Hanau'"));
    const qint64 feuer = Saetze::Ereignisse::einfuegen(kd(), brand);
    for (const qint64 e : {taufe, beruf, feuer})
        Saetze::Verknuepfungen::verbinden(kd(), {e, QStringLiteral("E")}, {kirchenbuch, QStringLiteral("U")});
    const qint64 gascoigne = zahl(QStringLiteral("SELECT Counter FROM Namen WHERE Namen = 'Gascoigne'"));
    Saetze::Verknuepfungen::verbinden(kd(), {william, QStringLiteral("E")}, {gascoigne, QStringLiteral("N")});

    // Where the event report starts the lines of an event.
    vorgaben(Ereignisse::bericht().einstellungen);
    pv.startDoc();
    Ereignisse::ereignisdrucken(Datenbankmodul::offen(), geburt);
    pv.endDoc();
    ASSERT_TRUE(pv.pdfExport(pdfdatei(QStringLiteral("ereignis")))) << pv.lastError().toStdString();
    const std::optional<std::vector<testhilfe::PdfZeile>> eigene = testhilfe::pdfZeilen(pdfdatei(QStringLiteral("ereignis")));
    ASSERT_TRUE(eigene) << "pdftotext";
    const auto datumszeile = std::find_if(eigene->begin(), eigene->end(), [](const testhilfe::PdfZeile& z) {
        return z.text == QStringLiteral("21-04-1740 Geburt");
    });
    ASSERT_NE(datumszeile, eigene->end());
    // The place and name reports start without the event kinds loaded.
    Modul::allgemein().Ereignisarten = {};

    const struct {
        const char* name;
        Listen::Bericht (*bau)();
        std::vector<const char*> zeilen;
    } faelle[] = {
        {"Orte",
         Orte::bericht,
         {"21-04-1740 Elisabeth Gascoigne in Hanau geboren", "um 1620 Adam Stamm in Hanau geboren",
          "1705 Heirat von Conrad Stamm in Hanau mit Clara Fremd"}},
        {"Namen", Namen::bericht, {"1710 William Gascoigne in Hanau geboren"}},
        {"Dokumente",
         Dokumente::bericht,
         {"23-04-1740 Elisabeth Gascoigne in Hanau getauft", "Adam Stamm Beruf: Müller", "1700 Ereignis Brand der Kirche"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Listen::Bericht b = f.bau();
        const QString text = drucken(b);
        EXPECT_FALSE(text.contains(u'|')) << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d")))) << text.toStdString();
        const std::optional<std::vector<testhilfe::PdfZeile>> zeilen = testhilfe::pdfZeilen(pdfdatei(b.buchstabe + b.tabelle));
        ASSERT_TRUE(zeilen);
        for (const char* soll : f.zeilen) {
            const auto z = std::find_if(zeilen->begin(), zeilen->end(),
                                        [&](const testhilfe::PdfZeile& x) { return x.text == QString::fromUtf8(soll); });
            ASSERT_NE(z, zeilen->end()) << soll << "\n" << text.toStdString();
            EXPECT_NEAR(z->links, datumszeile->links, 0.5) << soll;
        }
    }
}

// The shared helper: names and life dates from the person's fields.
TEST_F(Importiert, PersonTextsComeFromTheFieldsWithOneBlankBeforeTheDates)
{
    importieren();
    nachbearbeiten();
    const struct {
        const char *vorname, *nachname;
        const char* text;
        const char* umgekehrt;
    } faelle[] = {
        {"Friedrich", "Ammerbach", "Friedrich Wilhelm Ammerbach *04-06-1738 \u20201801~", "Ammerbach, Friedrich Wilhelm"},
        {"George", "Hanover", "George III Hanover *10-01-1765", "Hanover, George III"},
        {"Johann", "Weber", "Johann Weber *1730", "Weber, Johann"},
    };
    for (const auto& f : faelle) {
        const qint64 p = person(f.vorname, f.nachname);
        EXPECT_EQ(Modul::person_mit_lebensdaten(Datenbankmodul::offen(), p), QString::fromUtf8(f.text)) << f.nachname;
        EXPECT_EQ(Modul::personenname(Datenbankmodul::offen(), p, true), QString::fromUtf8(f.umgekehrt)) << f.nachname;
    }
    // The unknown parts kept when the user asks for them.
    ini(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"), QStringLiteral("0"));
    EXPECT_EQ(Modul::lebensdaten(Datenbankmodul::offen(), person("Johann", "Weber")), QStringLiteral("*__-__-1730"));
    // No dates at all, and a person that does not exist.
    kd().execute(QStringLiteral("UPDATE Daten SET Geburtsdatum = ?1, Sterbedatum = ?1 WHERE Counter = ?2"),
                 {db::Value(ZIVIR1::Datum_unbekannt), db::Value(person("Johann", "Weber"))});
    EXPECT_EQ(Modul::person_mit_lebensdaten(Datenbankmodul::offen(), person("Johann", "Weber")), QStringLiteral("Johann Weber"));
    EXPECT_EQ(Modul::person_mit_lebensdaten(Datenbankmodul::offen(), 99999), QString());
}

TEST_F(Importiert, PersonListPrintsZeroForARelativeWhoIsNotInTheList)
{
    importieren();
    // Mother and son in the list, the father (and husband) left out.
    const qint64 charlotte = person("Charlotte", "Hanover"), george = person("George", "Hanover");
    ASSERT_GT(charlotte, 0);
    ASSERT_GT(george, 0);
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = 0"));
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1 WHERE Counter IN (?1, ?2)"),
                 {db::Value(charlotte), db::Value(george)});
    vorgaben(Personenliste::einstellungen());
    ASSERT_TRUE(Personenliste::liste_drucken(Datenbankmodul::offen(), pv, {}));
    const QStringList namen = spalte(3);
    auto verwandte = [&](const QString& name) {
        const int z = int(namen.indexOf(name));
        EXPECT_GE(z, 0) << name.toStdString() << ": " << namen.join(u'|').toStdString();
        return z < 0 ? QString() : namen.value(z + 1);
    };
    // Numbers by list name: Charlotte 1, George 2; a relative without a number shows 0.
    EXPECT_EQ(verwandte(QStringLiteral("Hanover, George III")), T(940) + QStringLiteral("0  ") + T(941) + QStringLiteral("1"));
    EXPECT_EQ(verwandte(QStringLiteral("Hanover, Charlotte")), T(942) + QStringLiteral("0  ") + T(943) + QStringLiteral("2"));
    const QString text = gelesen(QStringLiteral("teilliste"));
    EXPECT_TRUE(liest(text, T(940) + QStringLiteral("0 ") + T(941) + QStringLiteral("1"))) << text.toStdString();
}

// A tree of another program: its HTML notes and bookkeeping lines, quoted nicknames.
TEST_F(Importiert, DataSheetsAndNamesOfAnotherProgramsTreePrintTextsNotMarkupOrBookkeeping)
{
    importieren("verwandtenehe.ged");
    const QString blatt = drucken(Datenblaetter::bericht());
    sauber(blatt, QStringLiteral("Datenblaetter"));
    for (const char* nicht : {"<p", "<b>", "<i>", "</", "&nbsp;", "&amp;", "href", "_UID", "_UPD", "3B27", "MH:", "Satznummer",
                              "Ge\xC3\xA4ndert", "Zeit", "\""})
        EXPECT_FALSE(blatt.contains(QString::fromUtf8(nicht))) << nicht << "\n" << blatt.toStdString();
    for (const char* text : {"Stammvater der ganzen Linie, siehe Chronik.", "Tochter des M\xC3\xBCllers Alt.",
                             "Gemeinsame Notiz der Familie Stamm", "Dorothea Stamm Countess Dolly"})
        EXPECT_TRUE(liest(blatt, QString::fromUtf8(text))) << text << "\n" << blatt.toStdString();
    // the change date of the file's CHAN line
    EXPECT_TRUE(liest(blatt, QStringLiteral("17.03.2013"))) << blatt.toStdString();
    // one page per name word: the nicknames as words, without quotes or commas
    const QString namen = drucken(Namen::bericht());
    for (const char* wort : {"Countess", "Dolly"})
        EXPECT_TRUE(liest(namen, QString::fromUtf8(wort))) << wort << "\n" << namen.toStdString();
    EXPECT_FALSE(namen.contains(u'"')) << namen.toStdString();
    EXPECT_FALSE(namen.contains(QStringLiteral("Countess,"))) << namen.toStdString();
}

// Persons without any name (a wife known by her birth year, a son not named) are printed as the
// main program names them, by the setting for a missing name, never as a blank.
TEST_F(Importiert, PersonsWithoutNamesPrintAsTheSettingNamesThem)
{
    for (const char* ohne : {"", "unbekannt"}) {
        SCOPED_TRACE(ohne);
        const QString erwartet = *ohne ? QString::fromUtf8(ohne) : QStringLiteral("N.N.");
        if (*ohne)
            ini(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QString::fromUtf8(ohne));
        importieren("namenlos.ged", QStringLiteral("namenlos%1.KD").arg(*ohne ? 2 : 1));
        kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1"));
        vorgaben(Personenliste::einstellungen());
        ASSERT_TRUE(Personenliste::liste_drucken(Datenbankmodul::offen(), pv, {}));
        const QString liste = gelesen(QStringLiteral("namenlos_liste"));
        EXPECT_EQ(liste.count(erwartet), 2) << liste.toStdString();
        // data sheets: the nameless son's own title, the wife beside her husband and as mother
        const QString blatt = drucken(Datenblaetter::bericht());
        EXPECT_TRUE(liest(blatt, erwartet + QStringLiteral(" *1766"))) << blatt.toStdString();
        EXPECT_GE(blatt.count(erwartet), 5) << blatt.toStdString();
        // the event report's participants: the wife at her birth
        const QString ereignisse = drucken(Ereignisse::bericht());
        EXPECT_TRUE(liest(ereignisse, erwartet + QStringLiteral(" *1766"))) << ereignisse.toStdString();
        // the nameless son's ancestor list: himself, his mother as mother, wife and ancestor, and
        // as the partner at his father's wedding
        const qint64 sohn = zahl(QStringLiteral("SELECT max(Counter) FROM Daten"));
        const std::optional<QString> ahnen = vorfahren(sohn, 3, QStringLiteral("namenlos_vorfahren"));
        ASSERT_TRUE(ahnen);
        EXPECT_GE(ahnen->count(erwartet), 5) << ahnen->toStdString();
        EXPECT_TRUE(liest(*ahnen, erwartet + QStringLiteral(" *1766"))) << ahnen->toStdString();
    }
}

// Private tags of another program print as names and readable texts, never as tags; an event of
// the general kind prints its type, a coat of arms its blazon and no place made of it.
TEST_F(Importiert, PrivateTagsPrintAsNamesAndTextsAndEventTypesInTheirSentences)
{
    importieren("privat.ged");
    const QString blatt = drucken(Datenblaetter::bericht());
    const QString ereignisse = drucken(Ereignisse::bericht());
    for (const QString* t : {&blatt, &ereignisse}) {
        for (const char* nicht : {"_AKA", "_FOOT", "_ABBR", "_ZUSATZ", "Leben und Briefe, S.", "in Azure"})
            EXPECT_FALSE(t->contains(QString::fromUtf8(nicht))) << nicht << "\n" << t->toStdString();
    }
    // the data sheet's sentence of the person's own event, the event report's with its person
    EXPECT_TRUE(liest(blatt, QStringLiteral("in Saint-Omer Ritterschlag"))) << blatt.toStdString();
    EXPECT_TRUE(liest(blatt, QStringLiteral("Wappenverleihung"))) << blatt.toStdString();
    for (const char* satz : {"Francis Darwin Ritterschlag", "Francis Darwin Wappenverleihung", "Azure, a lion rampant Or"})
        EXPECT_TRUE(liest(ereignisse, QString::fromUtf8(satz))) << satz << "\n" << ereignisse.toStdString();
    EXPECT_TRUE(liest(blatt, QStringLiteral("Zusatz etwas"))) << blatt.toStdString();
    EXPECT_TRUE(liest(blatt, QStringLiteral("Sir_Francis_Darwin")) || liest(blatt, QStringLiteral("Sir Francis Darwin")))
        << blatt.toStdString();
}
// Names with joined words, "of", quoted phrases and titles print as words: no underscore inside
// a name, no quote at a name word, the titles and the given names whole.
TEST_F(Importiert, NamesPrintAsWordsWithoutTheirJoiningUnderscores)
{
    importieren("adel.ged");
    const QRegularExpression verbunden(QStringLiteral("\\p{L}_\\p{L}"));
    const QString blaetter = drucken(Datenblaetter::bericht());
    sauber(blaetter, QStringLiteral("Datenblaetter"));
    EXPECT_FALSE(blaetter.contains(verbunden)) << blaetter.toStdString();
    EXPECT_FALSE(blaetter.contains(QStringLiteral("\"Countess"))) << blaetter.toStdString();
    for (const char* t : {"mit Louis VII the Younger Capet", "Eleanor of Aquitaine", "Duke of Burgundy Philip of Valois",
                          "Countess of Savoy", "Elizabeth II Alexandra Mary"})
        EXPECT_TRUE(liest(blaetter, QString::fromUtf8(t))) << t << "\n" << blaetter.toStdString();

    vorgaben(Personenliste::einstellungen());
    kd().execute(QStringLiteral("UPDATE Daten SET Markierung = -1"));
    ASSERT_TRUE(Personenliste::liste_drucken(Datenbankmodul::offen(), pv, {}));
    const QString liste = gelesen(QStringLiteral("adelsliste"));
    sauber(liste, QStringLiteral("Personenliste"));
    EXPECT_FALSE(liste.contains(verbunden)) << liste.toStdString();
    EXPECT_TRUE(liest(liste, QStringLiteral("Capet, Louis VII the Younger"))) << liste.toStdString();
    EXPECT_TRUE(liest(liste, QStringLiteral("Windsor, Elizabeth II Alexandra Mary"))) << liste.toStdString();
}

// A birth in 367 B.C. (kept by the import as the text of its date) and a marriage without a date:
// the data sheets print the kept text where the date stands and no date at all for the marriage,
// never the empty date mask; the chronicle prints the same date, each event's kind or its verb
// once, and a page number on every page, as the place chronicle does.
TEST_F(Importiert, UndatedAndBeforeChristEventsInDataSheetsAndChronicles)
{
    importieren("vorchristlich.ged");
    const QString blatt = drucken(Datenblaetter::bericht());
    EXPECT_FALSE(blatt.contains(QStringLiteral("__"))) << blatt.toStdString();
    EXPECT_TRUE(liest(blatt, QStringLiteral("367 BC Geburt in Tara"))) << blatt.toStdString();
    static const QRegularExpression heirat(QStringLiteral("^\\s*Heirat\\s*$"), QRegularExpression::MultilineOption);
    EXPECT_TRUE(blatt.contains(heirat)) << blatt.toStdString();

    vorgaben(Chronik::angabe());
    ASSERT_GT(Chronik::markieren(kd(), QStringLiteral("Datenblattform"), person("Cormac", "mac Laegaire"), 6).ereignisse, 0);
    // Every event forty times over, so that the chronicle runs to several pages.
    const std::vector<qint64> gewaehlt = Saetze::Ereignisse::gewaehlte(kd());
    ASSERT_EQ(gewaehlt.size(), 5u);
    std::vector<qint64> ereignisse;
    for (int i = 0; i < 40; ++i)
        ereignisse.insert(ereignisse.end(), gewaehlt.begin(), gewaehlt.end());
    const QString chronik = chronikDrucken(ereignisse);
    EXPECT_FALSE(chronik.contains(QStringLiteral("__"))) << chronik.toStdString();
    for (const char* zeile : {"367 BC Laegaire mac Neill in Tara geboren", "12-03-1201 Laegaire mac Neill in Tara gestorben",
                              "1190 Cormac mac Laegaire geboren", "Heirat von Laegaire mac Neill in Tara mit Aoife"})
        EXPECT_EQ(QString(chronik).simplified().count(QString::fromUtf8(zeile)), 40) << zeile << "\n" << chronik.toStdString();
    for (const char* art : {"Geburt", "Tod", "Heirat Heirat"})
        EXPECT_FALSE(chronik.contains(QString::fromUtf8(art))) << art << "\n" << chronik.toStdString();
    auto seitenzahlen = [](const QString& text, const char* bericht) {
        SCOPED_TRACE(bericht);
        QStringList seiten = text.split(u'\f');
        while (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
            seiten.removeLast();
        EXPECT_GE(seiten.size(), 1);
        for (int i = 0; i < seiten.size(); ++i)
            EXPECT_TRUE(QString(seiten[i]).remove(u' ').split(u'\n').contains(QStringLiteral("-%1-").arg(i + 1)))
                << "page " << i + 1;
        return seiten.size();
    };
    EXPECT_GE(seitenzahlen(chronik, "Chronik"), 3);

    vorgaben(Ortschronik::angabe());
    Ortschronik::Lauf ol;
    ol.offen = &Datenbankmodul::offen();
    ol.pv = &pv;
    Ortschronik::Auftrag oa;
    oa.level = 6;
    for (int art = 1; art <= 30; ++art)
        oa.arten.push_back(art);
    oa.titel = QStringLiteral("Ortschronik");
    auto orte = kd().openDynaset(QStringLiteral("SELECT Counter FROM Ort ORDER BY Counter"));
    for (orte->moveFirst(); !orte->eof(); orte->moveNext())
        oa.orte.push_back({orte->field(QStringLiteral("Counter")).toInt(), 1});
    ASSERT_EQ(Ortschronik::drucken(ol, oa), Ortschronik::Ergebnis::Fertig);
    const QString ortschronik = gelesen(QStringLiteral("ortschronik"));
    EXPECT_TRUE(liest(ortschronik, QStringLiteral("Laegaire mac Neill"))) << ortschronik.toStdString();
    seitenzahlen(ortschronik, "Ortschronik");
}

// A row longer than the data sheets' lists (a wife with seven given names) is shortened inside its
// names, never at its end: both lists show her surname and her life dates as drawn.
TEST_F(Importiert, DataSheetListsShowTheDatesOfALongRow)
{
    importieren("vorchristlich.ged");
    const qint64 aoife = person("Aoife", "ingen Echach Mugmedoin na Temrach");
    ASSERT_GT(aoife, 0);
    Listen::Personenauswahl f(pfad(QStringLiteral("listen")), Datenbankmodul::offen(), Datenblaetter::bericht());
    f.show();
    auto* liste = testhilfe::kind<QListView>(&f, "liste");
    auto* druckliste = testhilfe::kind<QListWidget>(&f, "Druckliste");
    int zeile = -1;
    for (int i = 0; i < liste->model()->rowCount(); ++i)
        if (liste->model()->index(i, 0).data(Qt::UserRole).toLongLong() == aoife)
            zeile = i;
    ASSERT_GE(zeile, 0);
    emit liste->doubleClicked(liste->model()->index(zeile, 0));
    ASSERT_EQ(druckliste->count(), 1);
    // The text as the view draws it into the visible part of its row, less the style's margins.
    auto gezeigt = [](QAbstractItemView* v, const QModelIndex& i) {
        const int rand = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const int breite = std::min(v->visualRect(i).right(), v->viewport()->width()) - std::max(v->visualRect(i).left(), 0);
        return QFontMetrics(v->font()).elidedText(i.data().toString(), v->textElideMode(), breite - rand);
    };
    for (const auto& [v, i] : {std::pair<QAbstractItemView*, QModelIndex>{liste, liste->model()->index(zeile, 0)},
                               std::pair<QAbstractItemView*, QModelIndex>{druckliste, druckliste->model()->index(0, 0)}}) {
        SCOPED_TRACE(v->objectName().toStdString());
        const QString text = gezeigt(v, i).simplified();
        EXPECT_TRUE(text.startsWith(QStringLiteral("ingen Echach"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("* 1170~"))) << text.toStdString();
    }
}

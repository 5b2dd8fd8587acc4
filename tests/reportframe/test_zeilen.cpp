// Report lines on the print control, the HTML export, pictures and rich text.
#include "fixture.h"

#include "base/datenbankmodul.h"
#include "reportframe/allgemein.h"
#include "reportframe/modul.h"

#include "print/control.h"
#include "print/export.h"
#include "rtf/rtf.h"
#include "tests/hilfen/pdftext.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// A print control with an open table of three columns, as a report's print run leaves it.
struct Tabelle {
    print::Control c;
    Tabelle()
    {
        c.startDoc();
        c.startTable(3, 0, {600, 6000, 2000});
        Modul::setPrintView(&c);
    }
    ~Tabelle() { Modul::setPrintView(nullptr); }
    int zeilen() const { return c.tableCell(print::Rows).toInt(); }
    QString text(int r, int s) const { return c.tableCell(print::Text, r, s).toString(); }
    QString html(int r, int s) const { return c.tableCell(print::Html, r, s).toString(); }
};

QString lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST_F(Programmordner, SourcesPrintTheTitleOnTheFirstLineOnly)
{
    ASSERT_EQ(starten(), 0);
    Tabelle t;
    Modul::quellen_drucken(Datenbankmodul::offen(), Modul::Richtung::Eigene, 3, QStringLiteral("D"), 1, 2, 3);
    // Three sources: a title row and an entry row for the first, an entry for each further one, and
    // the note rows of the records that have a filing reference or a parent note.
    QStringList texte;
    for (int r = 1; r <= t.zeilen(); ++r)
        texte << t.text(r, 2);
    // None of them has a date: they stand by their texts.
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Quellen"), QStringLiteral("Akte 5"), QStringLiteral("Oben: Kirchenbuch"),
                                  QStringLiteral("Kirchenbuch"), QStringLiteral("Urkunde <script>"),
                                  QStringLiteral("Ablage: Kirchenbuch")}));
    EXPECT_EQ(texte.count(QStringLiteral("Quellen")), 1);
    EXPECT_TRUE(t.c.tableCell(print::TitleRow, 1, 2).toBool());
    EXPECT_EQ(t.c.tableCell(print::ColSpan, 2, 2).toInt(), 2);
    // The entry from the left, beside the middle of the icon.
    EXPECT_EQ(t.c.tableCell(print::Align, 2, 2).toInt(), 4);
    EXPECT_EQ(t.c.tableCell(print::Align, 3, 2).toInt(), 3);
    // Without export the kind icon is the cell picture of column 1.
    EXPECT_FALSE(qvariant_cast<QImage>(t.c.tableCell(print::Picture, 2, 1)).isNull());

    // The back links of the place: the person cites it.
    Tabelle v;
    Modul::quellen_drucken(Datenbankmodul::offen(), Modul::Richtung::Verweise, 1, QStringLiteral("U"), 1, 2, 3);
    ASSERT_GE(v.zeilen(), 2);
    EXPECT_EQ(v.text(1, 2), QStringLiteral("Verweise"));
    EXPECT_EQ(v.text(2, 2), QStringLiteral("Alt, Paul *1900"));
}

TEST_F(Programmordner, KeywordLinksListTheRecordsThatCarryIt)
{
    ASSERT_EQ(starten(), 0);
    Tabelle t;
    Modul::verknuepfungen_drucken(Datenbankmodul::offen(), QStringLiteral("Stichwort"), 1, QString(), 1, 2, 3);
    ASSERT_EQ(t.zeilen(), 3);
    EXPECT_EQ(t.text(1, 2), QStringLiteral("Direkte Verknüpfungen"));
    EXPECT_EQ(t.text(2, 2), QStringLiteral("Alt, Paul *1900"));
    // The marriage in its sentence, the husband first.
    EXPECT_EQ(t.text(3, 2), QStringLiteral("Hochzeit von Paul Alt in Rom und Erna Neu wegen Liebe"));
    Tabelle u;
    Modul::verknuepfungen_drucken(Datenbankmodul::offen(), QStringLiteral("Adressen"), 1, QString(), 1, 2, 3);
    EXPECT_EQ(u.zeilen(), 0);
}

TEST_F(Programmordner, NoteLineFollowsTheNoteElementsSwitch)
{
    ASSERT_EQ(starten(), 0);
    Modul::druckelemente()[3].Print = 0;
    Tabelle t;
    QString titel = QStringLiteral("Titel");
    Modul::verweiszeile_drucken(1, QStringLiteral("R"), titel, 1, QStringLiteral("Eintrag"), 2, QStringLiteral("Notiz"), 3);
    EXPECT_TRUE(titel.isEmpty());
    EXPECT_EQ(t.zeilen(), 2);
    Modul::druckelemente()[3].Print = 1;
    Modul::verweiszeile_drucken(1, QString(), titel, 1, QStringLiteral("Eintrag"), 2, QStringLiteral("Notiz"), 3);
    EXPECT_EQ(t.zeilen(), 4);
    // Without a key the text starts in column 1.
    EXPECT_EQ(t.text(3, 1), QStringLiteral("Eintrag"));
    EXPECT_EQ(t.text(4, 1), QStringLiteral("Notiz"));
}

TEST_F(Programmordner, UsagesOfAPlaceListEveryKindButPlaces)
{
    ASSERT_EQ(starten(), 0);
    Tabelle t;
    Modul::verwendungen_drucken(Datenbankmodul::offen(), Saetze::Verweise::Verwendet::Ort, 1);
    QStringList texte;
    for (int r = 2; r <= t.zeilen(); ++r)
        texte << t.text(r, 2);
    EXPECT_EQ(t.text(1, 2), QStringLiteral("Direkte Verknüpfungen"));
    EXPECT_EQ(texte,
              (QStringList{QStringLiteral("Alt, Paul *1900"), QStringLiteral("Geburt von Paul Alt in Berlin geboren Taufe folgt"),
                           QStringLiteral("Alt / Neu"), QStringLiteral("Foto Oma")}));
    // A place nothing names lists nothing, not even its title.
    Tabelle u;
    Modul::verwendungen_drucken(Datenbankmodul::offen(), Saetze::Verweise::Verwendet::Ort, 99999);
    EXPECT_EQ(u.zeilen(), 0);
}

// Link lines stand in date order (an event by its date, a person by its birth or else its death),
// equal dates by their text, the lines without a date last; a place's uses keep their kinds' order.
TEST_F(Programmordner, LinkLinesStandInDateOrder)
{
    ASSERT_EQ(starten(), 0);
    const auto tag = [](int j, int m, int d) { return db::Value(double(QDate(1899, 12, 30).daysTo(QDate(j, m, d)))); };
    const auto x = [&](const char* sql, std::vector<db::Value> p = {}) { kd().execute(QString::fromUtf8(sql), p); };
    x("INSERT INTO Ort (Counter, Name, Oberort, Bild, Referenz) VALUES (3, 'Hamburg', 0, 0, 0)");
    // Written as a user might enter them: the later death first, an undated burial between; their
    // short texts say who.
    const char* ereignis = "INSERT INTO Ereignis (Counter, Art, Listentext, Kurztext, Ort, Bild, Referenz, datum_von) "
                           "VALUES (?1, 5, ?2, ?2, 3, 0, 0, ?3)";
    x(ereignis, {db::Value(20), db::Value("Tod Carl"), tag(1831, 3, 1)});
    x(ereignis, {db::Value(23), db::Value("Beerdigung"), db::Value(767011)});
    x(ereignis, {db::Value(21), db::Value("Tod Berta"), tag(1829, 6, 2)});
    x(ereignis, {db::Value(22), db::Value("Geburt Anton"), tag(1829, 6, 2)});
    const char* person = "INSERT INTO Daten (Counter, vnamen, nnamen, listname, geburtsdatum, sterbedatum, ort, referenz) "
                         "VALUES (?1, ?2, ?3, ?2, ?4, ?5, 3, 0)";
    x(person, {db::Value(30), db::Value("Anna"), db::Value("Eins"), tag(1850, 1, 1), db::Value(767011)});
    x(person, {db::Value(31), db::Value("Bert"), db::Value("Zwei"), db::Value(767011), tag(1800, 1, 1)});
    const auto texte = [](const Tabelle& t) {
        QStringList l;
        for (int r = 2; r <= t.zeilen(); ++r)
            l << t.text(r, 2);
        return l;
    };

    Tabelle uses;
    Modul::verwendungen_drucken(Datenbankmodul::offen(), Saetze::Verweise::Verwendet::Ort, 3);
    EXPECT_EQ(texte(uses), (QStringList{QStringLiteral("Zwei, Bert †01-01-1800"), QStringLiteral("Eins, Anna *01-01-1850"),
                                        QStringLiteral("02-06-1829  Geburt Anton"), QStringLiteral("02-06-1829  Tod Berta"),
                                        QStringLiteral("01-03-1831  Tod Carl"), QStringLiteral("Beerdigung")}));

    // The typed links of the place, of every kind together.
    const char* link = "INSERT INTO Quellen_DS (Quelle, Art_Quelle, Ziel, Art_Ziel) VALUES (3, 'O', ?1, ?2)";
    x(link, {db::Value(1), db::Value("R")});
    x(link, {db::Value(20), db::Value("E")});
    x(link, {db::Value(31), db::Value("D")});
    x(link, {db::Value(21), db::Value("E")});
    Tabelle quellen;
    Modul::quellen_drucken(Datenbankmodul::offen(), Modul::Richtung::Eigene, 3, QStringLiteral("O"), 1, 2, 3);
    EXPECT_EQ(texte(quellen), (QStringList{QStringLiteral("Zwei, Bert †01-01-1800"), QStringLiteral("02-06-1829  Tod Berta"),
                                           QStringLiteral("01-03-1831  Tod Carl"), QStringLiteral("Kirchenbuch")}));

    // The bearers of a name word by their dates as well.
    x("INSERT INTO Namen (Counter, Namen) VALUES (9, 'Hamburger')");
    x("INSERT INTO Namen_DS (Quelle, Ziel, Ursprung) VALUES (30, 9, 'D')");
    x("INSERT INTO Namen_DS (Quelle, Ziel, Ursprung) VALUES (31, 9, 'D')");
    Tabelle namen;
    Modul::verknuepfungen_drucken(Datenbankmodul::offen(), QStringLiteral("Namen"), 9, QString(), 1, 2, 3);
    EXPECT_EQ(texte(namen), (QStringList{QStringLiteral("Zwei, Bert †01-01-1800"), QStringLiteral("Eins, Anna *01-01-1850")}));
}

TEST_F(Programmordner, SeparatorIsAHairlineUnderASpacer)
{
    ASSERT_EQ(starten(), 0);
    Tabelle t;
    Modul::trennzeile_drucken(1, 3);
    ASSERT_EQ(t.zeilen(), 2);
    EXPECT_EQ(t.text(1, 1), QStringLiteral("."));
    EXPECT_EQ(t.c.tableCell(print::ColSpan, 1, 1).toInt(), 3);
    EXPECT_TRUE(t.c.tableCell(print::KeepWithNext, 1, 0).toBool());
    EXPECT_EQ(t.c.tableCell(print::RowHeight, 2, 0).toInt(), 30);
    EXPECT_EQ(t.c.tableCell(print::BackColor, 2, 1).toLongLong(), 1);
    EXPECT_FALSE(t.c.tableCell(print::KeepWithNext, 2, 0).toBool());
}

// A report name with a blank (and a "#") gives page names that a link quotes and encodes.
TEST_F(Programmordner, HtmlLinkLinesPointOnlyAtExistingPagesAndUserTextStaysText)
{
    ASSERT_EQ(starten(), 0);
    QDir(ordner()).mkpath(QStringLiteral("export"));
    const struct {
        const char* bericht;
        const char* verweis;
    } faelle[] = {{"liste", "./liste-D3.html"}, {"Meine Liste #2", "./Meine%20Liste%20%232-D3.html"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bericht);
        const QString basis = pfad(QStringLiteral("export/") + QString::fromLatin1(f.bericht));
        Modul::setExportbasis(basis);
        QFile seite(print::htmlPageName(basis, QStringLiteral("D"), 3));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
        seite.close();

        Tabelle t;
        t.c.setExportFormat(1);
        t.c.setExportFile(basis + QStringLiteral(".html"));
        QString titel;
        Modul::verweiszeile_drucken(3, QStringLiteral("Mann"), titel, 1, QStringLiteral("<script>alert(1)</script>"), 2,
                                    QString(), 3);
        Modul::verweiszeile_drucken(4, QStringLiteral("Frau"), titel, 1, QStringLiteral("Maria"), 2, QString(), 3);
        // A subordinate keyword's line: its kind has no icon, so there is no picture.
        Modul::verweiszeile_drucken(0, QStringLiteral("-"), titel, 1, QStringLiteral("Unterwort"), 2, QString(), 3);
        EXPECT_EQ(t.html(3, 1), QString());
        const QString verweis = QString::fromLatin1(f.verweis);
        EXPECT_EQ(t.html(1, 1), QStringLiteral("<a href=\"") + verweis +
                                    QStringLiteral("\"><img src=\"./Mann.JPG\" Border=\"0\" Alt=\"Symbol\"></a>"));
        EXPECT_EQ(t.html(2, 1), QStringLiteral("<img src=\"./Frau.JPG\" Border=\"0\" Alt=\"\">"));
        // Decoded, the link is the page's file name.
        EXPECT_EQ(QUrl(verweis).path(), QStringLiteral("./") + QFileInfo(seite).fileName());
        EXPECT_TRUE(QFileInfo::exists(pfad(QStringLiteral("export/Mann.JPG"))));
        EXPECT_EQ(t.c.tableCell(print::Align, 1, 1).toInt(), 7);

        ASSERT_TRUE(t.c.endDoc()) << t.c.lastError().toStdString();
        QString name = basis + QStringLiteral(".html");
        Modul::html_nachbearbeiten(name);
        const QString html = lesen(name);
        EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"") + verweis + QStringLiteral("\">")));
        EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
        EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;")));
        EXPECT_TRUE(html.contains(QStringLiteral("Unterwort")));
        EXPECT_FALSE(html.contains(QStringLiteral("-.JPG")));
        EXPECT_FALSE(QFileInfo::exists(pfad(QStringLiteral("export/-.JPG"))));
        EXPECT_TRUE(QDir(pfad(QStringLiteral("export"))).entryList({QStringLiteral("*.htmlx")}).isEmpty());
    }
}

TEST_F(Programmordner, RtfExportMarksTheKindByLetter)
{
    ASSERT_EQ(starten(), 0);
    Tabelle t;
    t.c.setExportFormat(4);
    QString titel;
    Modul::verweiszeile_drucken(1, QStringLiteral("D"), titel, 1, QStringLiteral("Karl"), 2, QString(), 3);
    EXPECT_EQ(t.text(1, 1), QStringLiteral("D."));
}

// A picture that many records show is read and scaled once (one picture for the print layer and
// the PDF); a file changed since is read again, and a picture changed in place is scaled anew.
TEST_F(Programmordner, PictureOfManyRecordsIsReadOnceUntilItsFileChanges)
{
    ASSERT_EQ(starten(), 0);
    Modul::Allgemein& a = Modul::allgemein();
    const auto geladen = [&](int breite) {
        Modul::bild_laden(Datenbankmodul::offen(), 1);
        int h = 0;
        Modul::bild_skalieren_extern(breite, h);
        return a.Bild_original;
    };
    const QImage erstes = geladen(300), zweites = geladen(300);
    ASSERT_FALSE(erstes.isNull());
    EXPECT_EQ(erstes.size(), QSize(20, 10));
    EXPECT_EQ(zweites.cacheKey(), erstes.cacheKey());
    EXPECT_EQ(geladen(9000).size(), QSize(40, 20));

    // The file replaced by a picture of another size and colour.
    const QString datei = pfad(QStringLiteral("Bilder/Familie/oma.png"));
    QImage blau(60, 60, QImage::Format_RGB32);
    blau.fill(Qt::blue);
    ASSERT_TRUE(QFile::remove(datei));
    ASSERT_TRUE(blau.save(datei, "PNG"));
    const QImage neu = geladen(9000);
    EXPECT_EQ(neu.size(), QSize(60, 60));
    EXPECT_EQ(neu.pixel(30, 30), blau.pixel(0, 0));

    // A picture drawn on after it was read is scaled as it is now.
    Modul::bild_laden(Datenbankmodul::offen(), 1);
    a.Bild_original.fill(Qt::red);
    int h = 0;
    Modul::bild_skalieren_extern(450, h);
    EXPECT_EQ(a.Bild_original.size(), QSize(30, 30));
    EXPECT_EQ(a.Bild_original.pixel(15, 15), QColor(Qt::red).rgb());
    EXPECT_TRUE(meldungen().empty()) << meldungen().front().first.toStdString();
}

TEST_F(Programmordner, PicturesAreFoundAndShrunkToTheirBox)
{
    ASSERT_EQ(starten(), 0);
    // The stored folder no longer exists; the file lies in a subfolder of the picture folder.
    Modul::bild_laden(Datenbankmodul::offen(), 1);
    Modul::Allgemein& a = Modul::allgemein();
    ASSERT_FALSE(a.Bild_original.isNull());
    EXPECT_EQ(a.Bild_original.size(), QSize(40, 20));
    QString p = QStringLiteral("C:\\gibtsnicht\\fehlt.png");
    EXPECT_EQ(Modul::bildpfad_suchen(p), QString());
    EXPECT_EQ(p, QStringLiteral("C:/gibtsnicht/"));
    Modul::bild_laden(Datenbankmodul::offen(), 99);
    EXPECT_TRUE(a.Bild_original.isNull());

    // Last the picture folder at the drive's root: its subfolders first, then the folder itself.
    QDir(pfad(QStringLiteral("laufwerk/bilder/Reise"))).mkpath(QStringLiteral("."));
    for (const char* datei : {"laufwerk/bilder/Reise/rom.png", "laufwerk/bilder/rom.png", "laufwerk/bilder/see.png"})
        QFile(pfad(QStringLiteral("Bilder/Familie/oma.png"))).copy(pfad(QString::fromLatin1(datei)));
    Modul::setLaufwerkswurzel(pfad(QStringLiteral("laufwerk")));
    p = QStringLiteral("D:\\Urlaub\\rom.png");
    EXPECT_EQ(Modul::bildpfad_suchen(p), pfad(QStringLiteral("laufwerk/bilder/Reise/rom.png")));
    p = QStringLiteral("D:\\Urlaub\\see.png");
    EXPECT_EQ(Modul::bildpfad_suchen(p), pfad(QStringLiteral("laufwerk/bilder/see.png")));
    Modul::setLaufwerkswurzel(QString());
    p = QStringLiteral("D:\\Urlaub\\see.png");
    EXPECT_EQ(Modul::bildpfad_suchen(p), QString());

    // 400 x 100 pixels = 6000 x 1500 twips into 3000 x 500: the height is raised to 2000, the
    // picture halved.
    a.Bild_original = QImage(400, 100, QImage::Format_RGB32);
    a.Bild_original.fill(Qt::green);
    int h = 500;
    Modul::bild_skalieren_extern(3000, h);
    EXPECT_EQ(h, 2000);
    EXPECT_EQ(a.Bild_original.size(), QSize(200, 50));
    // Smaller than its box: never enlarged.
    a.Bild_original = QImage(20, 10, QImage::Format_RGB32);
    a.Bild_original.fill(Qt::green);
    h = 5000;
    Modul::bild_skalieren_extern(9000, h);
    EXPECT_EQ(h, 5000);
    EXPECT_EQ(a.Bild_original.size(), QSize(20, 10));
    EXPECT_TRUE(meldungen().empty()) << meldungen().front().first.toStdString();
}

TEST(Berichtstexte, RichTextIsScaledForPrinting)
{
    sicherstellenApp();
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hallo_Welt\\par zweite}");
    const QString r = Modul::rtf_skalieren(rtf, 1.5);
    EXPECT_TRUE(r.contains(QStringLiteral("\\fs30 "))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("\\fs20")));
    EXPECT_FALSE(r.contains(QStringLiteral("\\par")));
    EXPECT_EQ(rtf, r);
    QTextDocument doc;
    ASSERT_TRUE(rtf::read(r, doc));
    EXPECT_EQ(rtf::plainText(doc), QStringLiteral("Hallo Welt\r\nzweite"));
    QString leer = QStringLiteral("{\\rtf1\\ansi   }");
    EXPECT_EQ(Modul::rtf_skalieren(leer, 2), QString());
    QString blank = QStringLiteral("   ");
    EXPECT_EQ(Modul::rtf_skalieren(blank, 2), QString());
}

// Rich texts as the GEDCOM import (font table, no colour table), the sample (both tables), the
// editor (the RTF writer) and older texts (no tables at all) store them, and plain text: scaled
// for printing, each stays rich text that reads back as its text, with the added colours black,
// red and navy at 0, 1 and 2, and the printed PDF shows the text, no RTF code.
TEST(Berichtstexte, ScaledRichTextsPrintTheirTextWithAndWithoutTables)
{
    sicherstellenApp();
    const QString importkopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                                              "Arial;}}\\viewkind4\\uc1\\pard\\tx1988\\f0\\fs20 ");
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("Vom Editor geschrieben"));
    struct Fall {
        const char* name;
        QString text, erwartet;
        QColor farbe;  // of the first character
    };
    const std::vector<Fall> faelle{
        {"import", importkopf + QStringLiteral("{Geboren in Hanau\\par\r\nzweite Zeile}}"),
         QStringLiteral("Geboren in Hanau\r\nzweite Zeile"), Qt::black},
        {"import mit Farbe", importkopf + QStringLiteral("{\\cf1 Rot\\cf2  Navy}}"), QStringLiteral("Rot Navy"),
         QColor(255, 0, 0)},
        {"Beispiel",
         QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green128\\blue0;}"
                        "\\f0\\fs24\\cf1 Gr\\'fcn}"),
         QStringLiteral("Grün"), QColor(0, 128, 0)},
        {"Editor", rtf::write(editor), QStringLiteral("Vom Editor geschrieben"), Qt::black},
        {"ohne Tabellen", QStringLiteral("{\\rtf1\\ansi\\cf2 Navy_Text}"), QStringLiteral("Navy Text"), QColor(0, 0, 128)},
        {"Text", QStringLiteral("Nur ein Text"), QStringLiteral("Nur ein Text"), Qt::black},
    };
    Tabelle t;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString text = f.text;
        const QString r = Modul::rtf_skalieren(text, 1);
        EXPECT_TRUE(rtf::isRtf(r)) << r.toStdString();
        QTextDocument doc;
        ASSERT_TRUE(rtf::read(r, doc)) << r.toStdString();
        EXPECT_EQ(rtf::plainText(doc), f.erwartet) << r.toStdString();
        EXPECT_EQ(rtf::toPlain(r), f.erwartet);
        QTextCursor c(&doc);
        c.setPosition(1);
        EXPECT_EQ(c.charFormat().foreground().color().rgb(), f.farbe.rgb()) << r.toStdString();
        const int z = Modul::neue_zeile(t.c);
        t.c.setTableCell(print::Text, z, 2, r);
        EXPECT_EQ(print::plainText(t.text(z, 2)), f.erwartet);
    }
    t.c.endTable();
    t.c.endDoc();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("texte.pdf"));
    ASSERT_TRUE(t.c.pdfExport(pdf)) << t.c.lastError().toStdString();
    const std::optional<QString> gelesen = testhilfe::pdfText(pdf);
    if (!gelesen)
        GTEST_SKIP() << "pdftotext is missing";
    for (const Fall& f : faelle)
        for (const QString& zeile : f.erwartet.split(QStringLiteral("\r\n")))
            EXPECT_TRUE(gelesen->contains(zeile)) << f.name << ": " << gelesen->toStdString();
    for (const char* code : {"\\rtf", "colortbl", "fonttbl", "\\par", "\\f0", "{"})
        EXPECT_FALSE(gelesen->contains(QLatin1String(code))) << code << ": " << gelesen->toStdString();
}

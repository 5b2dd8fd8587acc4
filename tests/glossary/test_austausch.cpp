// The glossary's HTML and text exports, the text import, the renumbering and the safety copy.
#include "fixture.h"
#include "tests/hilfen/dateien.h"

#include "bibliothek/glossary/austausch.h"
#include "bibliothek/glossary/crypter.h"

#include "sys/cp1252.h"

#include <QDir>
#include <QFile>

using namespace glossartest;
using namespace Bibliothek;

using testhilfe::datei_schreiben;

namespace {

// Adds four tiny HTML templates and an output folder to the standard terms. The bars between the
// placeholders show which value landed in which place, and an empty value shows as two bars side
// by side.
class GlossarAustausch : public Glossar {
protected:
    void SetUp() override
    {
        Glossar::SetUp();
        fuellen();
        vorlagen = pfad(QStringLiteral("html-templates"));
        ziel = pfad(QStringLiteral("Ausdrucke"));
        QDir().mkpath(vorlagen);
        QDir().mkpath(ziel);
        datei_schreiben(vorlagen + QStringLiteral("/titel.html"), "<T>#Hintergrund#|#Titel#|#Tags#</T>");
        datei_schreiben(vorlagen + QStringLiteral("/kapitel.html"), "<K>#Anker#</K>");
        datei_schreiben(vorlagen + QStringLiteral("/eintrag.html"),
                        "<E>#Namen#|#Eintrag#|#Quellentitel#|#Quellen#|#siehetitel#|#siehe#|#weiteretitel#|#weitere#</E>");
        datei_schreiben(vorlagen + QStringLiteral("/ende.html"), "<END>");
    }
    QString vorlagen, ziel;
};

// Link rows as pairs of names (sorted), and the number of rows that join no term.
QStringList linkpaare(db::Database& d, int* lose)
{
    // The pairs hold names because renumbering changes the numbers. The left joins keep a row
    // whose term is missing, with NULL for its name, so it can be counted in lose.
    QStringList out;
    db::Statement st(d, "SELECT a.namen, b.namen FROM Begriff_DS l LEFT JOIN Begriff a ON a.Counter = l.Begriff1 "
                        "LEFT JOIN Begriff b ON b.Counter = l.Begriff2");
    *lose = 0;
    while (st.step()) {
        if (st.isNull(0) || st.isNull(1)) {
            ++*lose;
            continue;
        }
        QStringList p{st.text(0), st.text(1)};
        // Sorted within the pair so that the direction of a link doesn't matter, and the list is
        // sorted at the end so that the row order doesn't matter either.
        p.sort();
        out << p.join(u'+');
    }
    out.sort();
    return out;
}

}  // namespace

// The last argument tells the export with links from the short one, whose files start with
// "Kurz-". The category gives the name unless all terms are exported. An empty category leaves
// just the extension.
TEST(GlossarDateinamen, HtmlFileNames)
{
    EXPECT_EQ(html_dateiname({true, {}, {}}, true), QStringLiteral("Bibliothek.html"));
    EXPECT_EQ(html_dateiname({false, QStringLiteral("B"), {}}, true), QStringLiteral("B.html"));
    EXPECT_EQ(html_dateiname({false, {}, {}}, true), QStringLiteral(".html"));
    EXPECT_EQ(html_dateiname({true, {}, {}}, false), QStringLiteral("Kurz-Bibliothek.html"));
    EXPECT_EQ(html_dateiname({false, QStringLiteral("K"), {}}, false), QStringLiteral("Kurz-K.html"));
    // "ß" becomes "ss", the small "ü" becomes "ue" and blanks become underscores, while the
    // capital "Ä" is only made small.
    EXPECT_EQ(htmlname(QStringLiteral("Große Äbte übel")), QStringLiteral("grosse_äbte_uebel.html"));
    QString t = QStringLiteral("a\r\nb\rc\td");
    // phpcheck changes its argument and also returns it, hence the two checks. CR LF counts as one
    // break, a lone CR as one too, and a tab becomes a blank.
    EXPECT_EQ(phpcheck(t), QStringLiteral("a<br>b<br>c d"));
    EXPECT_EQ(t, QStringLiteral("a<br>b<br>c d"));
    EXPECT_EQ(tabkill(QStringLiteral(" \ta\tb  ")), QStringLiteral("ab"));
}

TEST_F(GlossarAustausch, HtmlWithLinksIndexAnchorsAndEscapes)
{
    // Term 30 brings characters that HTML must escape, in its name and in its explanation. It's
    // also the one that opens chapter A, as "Ähnlichkeit" opens none.
    begriff({30, "A & <B>", " W", false, false, "x < y"});
    link(30, 3);
    const Ausgabe a = html_mit_links(*d, alle_begriffe(*d), {true, {}, {}}, QStringLiteral("Back\"ground.gif"), vorlagen, ziel);
    EXPECT_EQ(a.meldung, 0);
    EXPECT_EQ(a.datei, ziel + QStringLiteral("/Bibliothek.html"));
    const QString h = lesen(a.datei);
    EXPECT_TRUE(h.startsWith(QStringLiteral("<T>Back&quot;ground.gif|Alle Begriffe|<a href=\"#A\"> A </a><a href=\"#B\"> B </a>"
                                            "<a href=\"#C\"> C </a><a href=\"#M\"> M </a><a href=\"#O\"> O </a>"
                                            "<a href=\"#S\"> S </a></T>\r\n")))
        << qPrintable(h.left(300));
    EXPECT_TRUE(h.contains(QStringLiteral("<K><a name =\"M\">M</a></K>")));
    EXPECT_FALSE(h.contains(QStringLiteral("name =\"Ä\"")));  // an umlaut opens no chapter
    EXPECT_EQ(h.count(QStringLiteral("<K>")), 6);             // A B C M O S
    // Main terms stand under "Siehe:", the others under "Auch:". Mueller appears although that
    // link is stored as 2-1, so both directions are read. The links to term 99 and source 7 lead
    // nowhere and leave no trace.
    EXPECT_TRUE(h.contains(QStringLiteral("<E><a name =\"1\">Müller</a>|Betreiber einer Mühle.|Quellen:|"
                                          "Deutsches Wörterbuch &lt;1854&gt;<br>Oekonomische Encyklopädie|<br>Siehe:|"
                                          "<a href=\"#5\">Bader</a> |<BR>Auch:|<a href=\"#9\">copulati</a> "
                                          "<a href=\"#2\">Mueller</a> </E>")))
        << qPrintable(h);
    // Without links and sources even the headings are left out, and the name gets no anchor.
    EXPECT_TRUE(h.contains(QStringLiteral("<E>O'Brien|Name mit Apostroph.||||||</E>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<E><a name =\"30\">A &amp; &lt;B&gt;</a>|x &lt; y|")));
    EXPECT_TRUE(h.endsWith(QStringLiteral("<END>\r\n")));

    // A category export links into the file of the linked term's first category.
    std::vector<Zeile> b = suchen(*d, suche({}, false, false, QStringLiteral("B")));
    // Bader has the categories "BK" and so is linked in B.html, the file of the first one.
    const Ausgabe k = html_mit_links(*d, b, {false, QStringLiteral("B"), QStringLiteral("alte Berufe ")}, {}, vorlagen, ziel);
    EXPECT_EQ(k.datei, ziel + QStringLiteral("/B.html"));
    const QString kh = lesen(k.datei);
    EXPECT_TRUE(kh.contains(QStringLiteral("|alte Berufe |")));
    EXPECT_TRUE(kh.contains(QStringLiteral("<a href=\"B.html#5\">Bader</a>")));
    EXPECT_TRUE(kh.contains(QStringLiteral("<a href=\"L.html#9\">copulati</a>")));
    EXPECT_TRUE(kh.contains(QStringLiteral("<a href=\"W.html#2\">Mueller</a>")));

    // Missing templates: kapitel.html gives empty chapter lines, the others stop with their message.
    QFile::remove(vorlagen + QStringLiteral("/kapitel.html"));
    EXPECT_TRUE(
        lesen(html_mit_links(*d, b, {true, {}, {}}, {}, vorlagen, ziel).datei).contains(QStringLiteral("</T>\r\n\r\n<E>")));
    const struct {
        const char* datei;
        int meldung;
    } fehlt[] = {{"ende.html", Ende_fehlt}, {"eintrag.html", Eintrag_fehlt}, {"titel.html", Titel_fehlt}};
    // The files are removed one after the other and stay removed, from the last one needed to the
    // first. Each round therefore reports the template that is missed earliest; with titel.html
    // removed first, every round would give Titel_fehlt.
    for (const auto& f : fehlt) {
        QFile::remove(vorlagen + u'/' + QString::fromLatin1(f.datei));
        const Ausgabe m = html_mit_links(*d, b, {true, {}, {}}, {}, vorlagen, ziel);
        EXPECT_EQ(m.meldung, f.meldung);
        // The output file is created even when the export stops.
        EXPECT_TRUE(QFile::exists(m.datei));
    }
    // The title comes first, so without its template nothing is written and the file stays empty.
    EXPECT_EQ(QFile(ziel + QStringLiteral("/Bibliothek.html")).size(), 0);
}

TEST_F(GlossarAustausch, HtmlWithoutLinks)
{
    const Ausgabe a = html_ohne_links(*d, alle_begriffe(*d), {true, {}, {}}, ziel);
    EXPECT_EQ(a.datei, ziel + QStringLiteral("/Kurz-Bibliothek.html"));
    const QString h = lesen(a.datei);
    // The short export lists just the main term Bader under "Siehe:"; copulati and Mueller are
    // linked too but don't appear.
    EXPECT_TRUE(h.contains(QStringLiteral("<H2>Müller</H2>\r\nBetreiber einer Mühle.\r\n<br>\r\n<i><b>Siehe:</b></i>Bader<br>\r\n"
                                          "<br>\r\n<FONT Size=-2><i>Quelle:</i>Deutsches Wörterbuch &lt;1854&gt;<br>"
                                          "Oekonomische Encyklopädie</i></font>\r\n")))
        << qPrintable(h);
    // A term without explanation, links and sources: its heading and one empty line.
    EXPECT_TRUE(h.contains(QStringLiteral("<H2>Ähnlichkeit</H2>\r\n\r\n<H2>")));
}

TEST_F(GlossarAustausch, TabExportAndBarList)
{
    const QString tab = pfad(QStringLiteral("db-begriffe.txt"));
    // A line break and a tab inside a value would split the record, so the export has to turn them
    // into "<br>" and a blank.
    begriff({30, "Zeilen", " W", false, false, "eins\r\nzwei\tdrei"});
    tab_export(*d, alle_begriffe(*d), tab);
    const QString t = lesen(tab);
    // Every record has four tabs, also when columns are empty. This is plain text, so "<1854>"
    // isn't escaped as it is in the HTML files.
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nMüller\tBetreiber einer Mühle.\tBader\tDeutsches Wörterbuch <1854><br>"
                                          "Oekonomische Encyklopädie\t\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nO'Brien\tName mit Apostroph.\t\t\t\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("\r\nZeilen\teins<br>zwei drei\t\t\t\r\n")));

    // The bar list: the stored form with NUL, CR, LF, "\" and "|" escaped, undone by the reader.
    const char rohText[] = "a\0b\r\nc\\|d";
    // The length is given because the text has a NUL inside, at which a plain C string would end.
    // The subtraction drops only the closing NUL, which leaves 9 bytes.
    const QByteArray roh(rohText, sizeof rohText - 1);
    d->execute(QStringLiteral("UPDATE Begriff SET erlaeuterung = ?1 WHERE Counter = 6"),
               {db::Value(Crypter::text_umschluesseln(roh))});
    const QString bar = pfad(QStringLiteral("begriffe.dat"));
    std::vector<int> prozent;
    // The callback collects the progress values. After the last of 11 records it's 11 * 100 / 30 =
    // 36, since the count is measured against the highest number 30 and not against the number of
    // terms.
    const Listenergebnis r = bar_export(*d, alle_begriffe(*d), bar, [&prozent](int p) { prozent.push_back(p); });
    EXPECT_TRUE(r.strich.isEmpty());
    EXPECT_EQ(r.anzahl, 11);
    EXPECT_EQ(prozent.back(), 11 * 100 / 30);  // of the highest number
    QFile f(bar);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray alles = f.readAll();
    // Splitting at line feeds works because those within a field are escaped. The record ends with
    // "|", CR, LF and an empty line, so the fourth field is a lone CR.
    const QList<QByteArray> saetze = alles.split('\n');
    int gefunden = 0;
    for (const QByteArray& z : saetze) {
        if (!z.startsWith("O'Brien|"))
            continue;
        ++gefunden;
        EXPECT_FALSE(z.contains('\0'));
        const QList<QByteArray> felder = z.split('|');
        ASSERT_EQ(felder.size(), 4);
        // Undoing the bar escapes gives the stored form, and the same conversion that made it from
        // roh brings roh back.
        EXPECT_EQ(Crypter::text_umschluesseln(bar_entschluesseln(felder[1])), roh);
        EXPECT_EQ(felder[2], "W");
        EXPECT_EQ(felder[3], "\r");
    }
    EXPECT_EQ(gefunden, 1);
    EXPECT_EQ(alles.count("|\r\n\r\n"), 11);

    // A "|" in a name ends the list after that record, with its message.
    begriff({31, "A|B", " W", false, false, "x"});
    const auto reihe = alle_begriffe(*d);
    // The list should stop right after this term, so the expected count is its position plus one.
    const auto stelle = std::find_if(reihe.begin(), reihe.end(), [](const Zeile& z) { return z.counter == 31; });
    const Listenergebnis abbruch = bar_export(*d, reihe, bar);
    EXPECT_EQ(abbruch.anzahl, int(stelle - reihe.begin()) + 1);
    const QString ende = lesen(bar);
    EXPECT_TRUE(ende.endsWith(QStringLiteral("|W|\r\n\r\n")));
    EXPECT_EQ(ende.count(QStringLiteral("|\r\n\r\n")), abbruch.anzahl);
    EXPECT_EQ(abbruch.strich, QStringLiteral("A|B"));
}

TEST_F(GlossarAustausch, ImportCreatesAndExtendsTerms)
{
    const QString datei = pfad(QStringLiteral("B-Import.txt"));
    // Müller comes twice with text it already has, the second time in other capitals, and stays
    // unchanged. Bader and sponsa get new text, "Neu[1]" and "Zwei" are new. One line has no
    // separator, one has a second "#" that belongs to the text, and the last ends without CR.
    datei_schreiben(datei, cp1252::encode(QStringLiteral("Müller#Betreiber einer Mühle.\r\n"
                                                         "MÜLLER#betreiber\r\n"
                                                         "Bader#Schneidet Haare.\r\n"
                                                         "Neu[1]#\tGanz neu\r\n"
                                                         "onsa#Verlobte\r\n"
                                                         "ohne Trenner\r\n"
                                                         "Zwei#mit # darin\n")));
    const Importergebnis r = importieren(*d, datei, QStringLiteral("#"), QStringLiteral("KT"));
    EXPECT_FALSE(r.datei_fehlt);
    EXPECT_EQ(r.fehlerzeilen, QStringList{QStringLiteral("ohne Trenner")});
    EXPECT_TRUE(r.unterschiedlich);
    EXPECT_EQ(r.neu, 2);
    EXPECT_EQ(r.erweitert, 2);

    EXPECT_EQ(klartext(begriff_lesen(*d, 1)->erlaeuterung).trimmed(), QStringLiteral("Betreiber einer Mühle."));
    const Begriff bader = *begriff_lesen(*d, 5);
    // New text goes below the old one after a row of "#". The term is marked for revision, and
    // only categories it lacks are added: " BK" with "KT" gives " BKT".
    EXPECT_EQ(klartext(bader.erlaeuterung).trimmed(),
              QStringLiteral("Betreiber einer Badestube.\r\n##############\r\nSchneidet Haare."));
    EXPECT_TRUE(bader.nochbearbeiten);
    EXPECT_EQ(bader.vorkommen, QStringLiteral(" BKT"));
    EXPECT_EQ(klartext(begriff_lesen(*d, 12)->erlaeuterung).trimmed(),
              QStringLiteral("Braut.\r\n##############\r\nVerlobte"));  // two characters in front of the name

    const Begriff neu = *begriff_lesen(*d, 8);  // the lowest free number from 2 on
    EXPECT_EQ(neu.namen, QStringLiteral("Neu[1]"));
    // The tab behind the separator is gone. A new term's text is stored plain and needs no
    // klartext() here, unlike the extended ones.
    EXPECT_EQ(neu.erlaeuterung, QStringLiteral("Ganz neu"));
    EXPECT_EQ(neu.soundex, begriff_soundex(QStringLiteral("Neu[1]")));
    EXPECT_EQ(neu.vorkommen, QStringLiteral("KT"));
    EXPECT_TRUE(neu.nochbearbeiten);
    EXPECT_FALSE(neu.hauptbegriff);
    // The next free number after 8 is 11, as 9 and 10 are taken.
    EXPECT_EQ(begriff_lesen(*d, 11)->erlaeuterung, QStringLiteral("mit # darin"));
    EXPECT_EQ(r.letzte_nummer, 11);

    // Again: nothing changes; with an empty categories box new terms get a blank.
    const Importergebnis zwei = importieren(*d, datei, QStringLiteral("#"), QString());
    // The second run finds all its texts already contained in the terms, so it adds and extends
    // nothing.
    EXPECT_FALSE(zwei.unterschiedlich);
    EXPECT_EQ(zwei.neu + zwei.erweitert, 0);
    datei_schreiben(datei, "Drei#x\r\n");
    importieren(*d, datei, QStringLiteral("#"), QString());
    // The gaps at 8 and 11 are filled by now, so this term gets 13.
    EXPECT_EQ(begriff_lesen(*d, 13)->vorkommen, QStringLiteral(" "));
    EXPECT_TRUE(importieren(*d, pfad(QStringLiteral("fehlt.txt")), QStringLiteral("#"), {}).datei_fehlt);
}

TEST_F(GlossarAustausch, RenumberingKeepsLinksAndIsStable)
{
    int lose_vorher = 0, lose = 0;
    // Taken before any change: links by name, the order of the terms and the sources of Müller,
    // each to be compared after the renumbering.
    const QStringList vorher = linkpaare(*d, &lose_vorher);
    const QStringList namen_vorher = namen(alle_begriffe(*d));
    const auto quellen_von_mueller = quellen_des_begriffs(*d, 1);

    // A failure inside leaves every number as it was.
    EXPECT_THROW(umnummerieren(*d,
                               [](const char* s) {
                                   // Fails at the step that names Begriff2, in the middle of the
                                   // work, to show that the term numbers already handled are
                                   // rolled back.
                                   if (QByteArray(s).contains("Begriff2"))
                                       throw db::Error{db::ErrGeneral, QStringLiteral("test")};
                               }),
                 db::Error);
    EXPECT_EQ(nummern(suchen(*d, suche({}, false, false, {}, 0, true))), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 9, 10, 12}));

    umnummerieren(*d);
    const auto einmal = alle_begriffe(*d);
    // The new numbers run without gaps in the order of alle_begriffe, so the list read in that
    // order must be 1, 2, 3 up to its size.
    std::vector<qint64> eins_bis_n(einmal.size());
    for (size_t i = 0; i < eins_bis_n.size(); ++i)
        eins_bis_n[i] = qint64(i + 1);
    EXPECT_EQ(nummern(einmal), eins_bis_n);
    EXPECT_EQ(namen(einmal), namen_vorher);
    EXPECT_EQ(linkpaare(*d, &lose), vorher);
    EXPECT_EQ(lose, lose_vorher);  // the link to a missing term still joins none
    // Müller has a new number, so the term is found by name before its sources are read.
    qint64 mueller = 0;
    for (const Zeile& z : einmal)
        if (z.text == QStringLiteral("Müller"))
            mueller = z.counter;
    const auto q = quellen_des_begriffs(*d, mueller);
    ASSERT_EQ(q.size(), quellen_von_mueller.size());
    EXPECT_EQ(q[0].counter, quellen_von_mueller[0].counter);

    // A second run on numbers that are already in order must give the same links, down to the
    // stored numbers.
    const QByteArray stand =
        d->scalar(QStringLiteral("SELECT group_concat(Begriff1 || '-' || Begriff2) FROM Begriff_DS")).bytes();
    umnummerieren(*d);
    EXPECT_EQ(nummern(alle_begriffe(*d)), eins_bis_n);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT group_concat(Begriff1 || '-' || Begriff2) FROM Begriff_DS")).bytes(), stand);
}

TEST_F(GlossarAustausch, SafetyCopyReplacesTheOldOneOnlyWhenWhole)
{
    const QString kopie = pfad(QStringLiteral("sicher-glossary.mdb"));
    // The database is still open through d while it's copied.
    sicherungskopie(pfad(QStringLiteral("glossary.mdb")), kopie);
    {
        // The block closes the copy again before its bytes are read and before the next attempt to
        // replace it.
        auto k = db::Database::open(kopie);
        EXPECT_EQ(k->scalar(QStringLiteral("SELECT COUNT(*) FROM Begriff")).toInt(), 10);
    }
    // The bytes of the good copy, kept to prove that the failed attempt below doesn't touch it.
    const QByteArray alt = [&] {
        QFile f(kopie);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    datei_schreiben(pfad(QStringLiteral("kaputt.mdb")), "no database at all, just text");
    EXPECT_THROW(sicherungskopie(pfad(QStringLiteral("kaputt.mdb")), kopie), db::Error);
    QFile f(kopie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt);
    // The failed attempt must not leave its half-made file beside the copy either.
    EXPECT_FALSE(QFile::exists(kopie + QStringLiteral(".neu")));
}

// Rich text documents, the formatting toolbar, the rich-text entry, the folder chooser's result
// and the pictures of records.
#include "umgebung.h"

#include "main/core/bilder.h"
#include "main/core/container.h"
#include "main/dialoge/pfadform.h"
#include "ui/rtf_leiste.h"
#include "main/dialoge/textform.h"
#include "tests/hilfen/bearbeiten.h"
#include "tests/hilfen/kind.h"
#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/hilfen/bilder.h"
#include "tests/hilfen/echte_boxen.h"
#include "tests/hilfen/sprachtexte.h"
#include "ui/richtextbox.h"
#include "rtf/rtf.h"

#include <QDialog>
#include <QFontDialog>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>

namespace {

// Returns the format of the first character of the first match, so a search word must not turn up
// earlier in the text. QTextDocument::find ignores case by default, which makes "b" match "B" as
// well.
QTextCharFormat zeichen(const QTextDocument& doc, const QString& wort)
{
    const QTextCursor c = doc.find(wort);
    EXPECT_FALSE(c.isNull()) << wort.toStdString();
    // QTextCursor takes a non-const document, hence the cast; the cursor here reads and does not
    // edit.
    QTextCursor k(const_cast<QTextDocument*>(&doc));
    // QTextCursor::charFormat() describes the character before the cursor. With "fett" found at 1
    // in "afettb", the cursor goes to 2 and reports the "f"; at 1 it would report the "a".
    k.setPosition(c.selectionStart() + 1);
    return k.charFormat();
}

// Alignment belongs to the paragraph, so the block holding the first match is asked, not the
// characters. Callers test the result with & because the value is a set of flags.
Qt::Alignment ausrichtung(const QTextDocument& doc, const QString& wort)
{
    return doc.find(wort).block().blockFormat().alignment();
}

// RTF carries picture data as hex digits, so a tiny 2 x 2 image is enough to build a valid
// \pngblip group in the test text.
QString pngHex()
{
    return QString::fromLatin1(testhilfe::png(testhilfe::einfarbig(QSize(2, 2), Qt::blue)).toHex());
}

// Every attribute checked on the document as read, and again after writing and reading it back.
struct Dokumentfall {
    // Shown by SCOPED_TRACE with each failure, since all cases share the same loop and line
    // numbers alone would not tell them apart.
    const char* name;
    QString rtf;
    // Expected result of rtf::plainText: paragraphs are separated by CR LF, with none after the
    // last one. It must hold after the first read and after the round trip.
    QString plain;
    // Runs on both documents of a case. Cases in which the plain text already proves the point
    // pass an empty lambda.
    std::function<void(const QTextDocument&)> pruefen;
};

}  // namespace

TEST(RtfDokumente, ReadWriteReadKeepsEveryAttribute)
{
    app();
    const Dokumentfall faelle[] = {
        {"bold", R"({\rtf1\ansi a{\b fett}b})", "afettb",
         [](const QTextDocument& d) {
             EXPECT_EQ(zeichen(d, "fett").fontWeight(), QFont::Bold);
             // The closing brace ends the bold, so the character right after the group must be
             // back to normal weight.
             EXPECT_NE(zeichen(d, "b").fontWeight(), QFont::Bold);
         }},
        {"italic underline strike", R"({\rtf1\ansi{\i kur}{\ul unt}{\strike dur}\ulnone x})", "kuruntdurx",
         [](const QTextDocument& d) {
             EXPECT_TRUE(zeichen(d, "kur").fontItalic());
             EXPECT_TRUE(zeichen(d, "unt").fontUnderline());
             EXPECT_TRUE(zeichen(d, "dur").fontStrikeOut());
             EXPECT_FALSE(zeichen(d, "x").fontUnderline());
         }},
        {"font size colour",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red0\green128\blue0;}\f0\fs20 n {\f1\fs36\cf1 gross}})",
         "n gross",
         [](const QTextDocument& d) {
             EXPECT_EQ(zeichen(d, "gross").fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
             // \fs counts half points: \fs36 is 18 pt and the outer \fs20 is 10 pt.
             EXPECT_DOUBLE_EQ(zeichen(d, "gross").fontPointSize(), 18.0);
             // The colour table starts with an empty entry, number 0, for the default colour. \cf1
             // therefore means the first written entry, 0/128/0.
             EXPECT_EQ(zeichen(d, "gross").foreground().color(), QColor(0, 128, 0));
             EXPECT_DOUBLE_EQ(zeichen(d, "n").fontPointSize(), 10.0);
         }},
        {"nesting restores the outer state", R"({\rtf1\ansi{\b a{\i b{\ul c}d}e}f})", "abcdef",
         [](const QTextDocument& d) {
             EXPECT_EQ(zeichen(d, "c").fontWeight(), QFont::Bold);
             EXPECT_TRUE(zeichen(d, "c").fontItalic());
             EXPECT_TRUE(zeichen(d, "c").fontUnderline());
             // Each closing brace takes back just what its own group added: after "c" the
             // underline goes, after "d" the italic, after "e" the bold. A reader that reset
             // everything at a brace would fail on "d".
             EXPECT_FALSE(zeichen(d, "d").fontUnderline());
             EXPECT_TRUE(zeichen(d, "d").fontItalic());
             EXPECT_FALSE(zeichen(d, "e").fontItalic());
             EXPECT_NE(zeichen(d, "f").fontWeight(), QFont::Bold);
         }},
        {"alignment and indents", R"({\rtf1\ansi\pard\qc mitte\par\pard\qr rechts\par\pard\li600 links})",
         "mitte\r\nrechts\r\nlinks",
         [](const QTextDocument& d) {
             EXPECT_TRUE(ausrichtung(d, "mitte") & Qt::AlignHCenter);
             EXPECT_TRUE(ausrichtung(d, "rechts") & Qt::AlignRight);
             // \li is in twips, 1440 to the inch: 600 twips are 30 pt, which makes 40 pixels at 96
             // dpi. The \pard before it must also have dropped the right alignment of the
             // paragraph above.
             EXPECT_DOUBLE_EQ(d.find("links").block().blockFormat().leftMargin(), 40.0);
         }},
        {"unknown control words and groups", R"({\rtf1\ansi\wunder7 a{\*\geheim nie}{\seltsam b}\zzz c})", "abc",
         [](const QTextDocument&) {}},
        {"umlauts and escapes", R"({\rtf1\ansi\ansicpg1252 K\'f6ln \'c4 \'df \'80 \'93x\'94})", "Köln Ä ß € “x”",
         [](const QTextDocument&) {}},
        {"unicode", R"({\rtf1\ansi\uc1 \u1040?\u1041? \u20013?})", "АБ 中", [](const QTextDocument&) {}},
        {"bullets", R"({\rtf1\ansi{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}eins\par{\pntext\'b7\tab}zwei\par\pard drei})",
         "eins\r\nzwei\r\ndrei",
         [](const QTextDocument& d) {
             // textList() is null outside a list. The bullet characters in the \pntext groups are
             // a fallback for readers without list support, so they must turn into list membership
             // and not into text; \pard ends the list before "drei".
             EXPECT_TRUE(d.find("eins").block().textList());
             EXPECT_TRUE(d.find("zwei").block().textList());
             EXPECT_FALSE(d.find("drei").block().textList());
         }},
        {"picture",
         QStringLiteral("{\\rtf1\\ansi v{\\pict\\pngblip\\picwgoal300\\pichgoal300 ") + pngHex() + QStringLiteral("}n}"), "vn",
         [](const QTextDocument& d) {
             // A picture sits in the document as a fragment with an image format, so all fragments
             // of all blocks are walked and counted. Exactly one must remain after each reading,
             // and the plain text "vn" shows that it leaves no character there.
             int bilder = 0;
             for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
                 for (auto it = b.begin(); !it.atEnd(); ++it)
                     bilder += it.fragment().charFormat().isImageFormat();
             EXPECT_EQ(bilder, 1);
         }},
    };
    for (const Dokumentfall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTextDocument a;
        // A failed read ends the whole test, as the checks below would only report an empty or
        // half-filled document.
        ASSERT_TRUE(rtf::read(f.rtf, a));
        EXPECT_EQ(rtf::plainText(a), f.plain);
        f.pruefen(a);
        // The written text is not compared with the source of the case, because the same document
        // can be expressed in different RTF. What counts is that reading it gives the same
        // document again.
        const QString geschrieben = rtf::write(a);
        EXPECT_TRUE(geschrieben.contains(QLatin1String("rtf1")) && geschrieben.contains(QLatin1String("ansi")));
        QTextDocument b;
        ASSERT_TRUE(rtf::read(geschrieben, b));
        EXPECT_EQ(rtf::plainText(b), f.plain);
        f.pruefen(b);
        // Writing must be stable: a document that came from our own RTF yields the identical text.
        // Otherwise each load and save could change a stored text a little further.
        EXPECT_EQ(rtf::write(b), geschrieben);
    }
}

namespace {

// Shared by the stored file and the freshly converted one, so both must meet the same
// expectations. ASSERT_ macros need a void function, and a failing one leaves just this helper,
// not the calling test.
void pruefeLibreOffice(const QString& rtfText)
{
    QTextDocument d;
    ASSERT_TRUE(rtf::read(rtfText, d));
    const QString plain = rtf::plainText(d);
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Normal fett kursiv unterstrichen durchgestrichen rot gross")))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Zentriert: Müller, Größe, Straße, €uro")));
    EXPECT_TRUE(plain.contains(QStringLiteral("Rechts: Ελλάδα")));
    // Style sheet, page descriptions and list texts leave no text behind.
    EXPECT_FALSE(plain.contains(QLatin1String("Normal;")));
    EXPECT_FALSE(plain.contains(QLatin1String("Default Page Style")));
    // The list bullets must arrive as list formatting, checked through textList() below. Had the
    // list texts been read as content, the character would show up here.
    EXPECT_EQ(plain.count(QStringLiteral("•")), 0);
    EXPECT_EQ(zeichen(d, "fett").fontWeight(), QFont::Bold);
    EXPECT_NE(zeichen(d, "Normal").fontWeight(), QFont::Bold);
    EXPECT_TRUE(zeichen(d, "kursiv").fontItalic());
    EXPECT_TRUE(zeichen(d, "unterstrichen").fontUnderline());
    EXPECT_TRUE(zeichen(d, "durchgestrichen").fontStrikeOut());
    EXPECT_EQ(zeichen(d, "rot").foreground().color(), QColor(255, 0, 0));
    // 16 pt for the enlarged word and 10 pt for an ordinary one show that a size change stays
    // confined to its own run.
    EXPECT_DOUBLE_EQ(zeichen(d, "gross").fontPointSize(), 16.0);
    EXPECT_DOUBLE_EQ(zeichen(d, "fett").fontPointSize(), 10.0);
    EXPECT_TRUE(ausrichtung(d, "Zentriert") & Qt::AlignHCenter);
    EXPECT_TRUE(ausrichtung(d, "Rechts") & Qt::AlignRight);
    EXPECT_TRUE(d.find("Erster Punkt").block().textList());
    EXPECT_TRUE(d.find("Zweiter Punkt").block().textList());
    EXPECT_FALSE(d.find("Ende").block().textList());
    // And what we write of it LibreOffice's text again.
    QTextDocument wieder;
    // The round trip of this larger document is compared by its plain text; the single attributes
    // are covered by the table test above.
    rtf::read(rtf::write(d), wieder);
    EXPECT_EQ(rtf::plainText(wieder), plain);
}

// Latin-1 maps each byte to the character of the same number, so the RTF reaches rtf::read
// unaltered and the decoding of escapes is left to it. A file that cannot be opened gives an empty
// string, which the callers assert against.
QString lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

}  // namespace

// A file written by LibreOffice Writer (kept in the tests, made from libreoffice.html).
TEST(RtfDokumente, ReadsRtfWrittenByLibreOffice)
{
    app();
    // KD_SOURCE_DIR is a string literal joined at compile time, so the file is found whatever the
    // working directory of the test run is.
    const QString text = lesen(QStringLiteral(KD_SOURCE_DIR "/tests/core/daten/libreoffice.rtf"));
    ASSERT_FALSE(text.isEmpty());
    pruefeLibreOffice(text);
}

// The same document converted now by the installed LibreOffice, and a file we wrote opened by it.
TEST(RtfDokumente, LibreOfficeConvertsBothWays)
{
    app();
    // Looks along the PATH. Without LibreOffice the test is reported as skipped, not as failed.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    // Holds the source, the converted files and the LibreOffice profile, and is removed with its
    // contents when the test ends.
    QTemporaryDir tmp;
    QFile::copy(QStringLiteral(KD_SOURCE_DIR "/tests/core/daten/libreoffice.html"), tmp.filePath(QStringLiteral("probe.html")));
    const QStringList profil{QStringLiteral("-env:UserInstallation=file://") + tmp.filePath(QStringLiteral("profil"))};
    QProcess p;
    p.setWorkingDirectory(tmp.path());
    // The part after the colon names the export filter. No output folder is given, so the result
    // lands in the working directory set above as probe.rtf.
    p.start(soffice, profil + QStringList{QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                          QStringLiteral("rtf:Rich Text Format"), QStringLiteral("probe.html")});
    // The limit is two minutes, since the first start also has to create the new profile.
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString frisch = lesen(tmp.filePath(QStringLiteral("probe.rtf")));
    // The error output of the process is attached because a missing result file says nothing about
    // its cause.
    ASSERT_FALSE(frisch.isEmpty()) << p.readAllStandardError().toStdString();
    pruefeLibreOffice(frisch);

    // Our RTF opened by LibreOffice and turned into plain text.
    QTextDocument d;
    rtf::read(QStringLiteral(R"({\rtf1\ansi{\b Gr\'fc\'dfe} aus K\'f6ln \u8364? \par zweite})"), d);
    QFile f(tmp.filePath(QStringLiteral("unser.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // toLatin1() cannot represent the euro sign, so the check for "€" below holds only if
    // rtf::write puts such characters out as ASCII escapes.
    f.write(rtf::write(d).toLatin1());
    // Closing flushes the text to disk; LibreOffice, a separate process, must find the complete
    // file.
    f.close();
    QProcess q;
    q.setWorkingDirectory(tmp.path());
    // The filter option UTF8 fixes the encoding of the text file, which is why it is read back
    // with fromUtf8 and not in the encoding of the system.
    q.start(soffice, profil + QStringList{QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                          QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("unser.rtf")});
    ASSERT_TRUE(q.waitForFinished(120000));
    QFile t(tmp.filePath(QStringLiteral("unser.txt")));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QString txt = QString::fromUtf8(t.readAll());
    // Searching for the phrase leaves room for a byte order mark and for the line ends of the
    // export.
    EXPECT_TRUE(txt.contains(QStringLiteral("Grüße aus Köln €"))) << txt.toStdString();
    EXPECT_TRUE(txt.contains(QStringLiteral("zweite")));
}

TEST(RtfLeiste, LoadingPlainAndRichText)
{
    app();
    rtf::RichTextBox box;
    Ui::RTF_laden(box, QStringLiteral("   Meier  "));
    // Plain text is trimmed at both ends and gets one space appended: "   Meier  " becomes "Meier
    // ". Rich text, further down, gets no such space.
    EXPECT_EQ(box.text(), QStringLiteral("Meier "));
    box.selectAllText();
    // These getters speak for the whole selection. Comparing with a filled optional means that an
    // answer without a value fails too. Plain text is expected in Arial, 10 pt, black, neither
    // bold nor italic.
    EXPECT_EQ(box.selBold(), std::optional<bool>(false));
    EXPECT_EQ(box.selItalic(), std::optional<bool>(false));
    EXPECT_EQ(box.selFontName(), std::optional<QString>(QStringLiteral("Arial")));
    EXPECT_EQ(box.selFontSize(), std::optional<double>(10));
    EXPECT_EQ(box.selColor(), std::optional<QColor>(QColor(0, 0, 0)));

    const QString rich = QStringLiteral(R"({\rtf1\ansi {\b Fett} normal})");
    Ui::RTF_laden(box, rich);
    EXPECT_EQ(box.text(), QStringLiteral("Fett normal"));
    // Characters 0 to 3 are "Fett", the bold part; one more would take in the normal text.
    box.setSelStart(0);
    box.setSelLength(4);
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    // "rtf1" without "ansi" is no rich text.
    Ui::RTF_laden(box, QStringLiteral("{\\rtf1 x}"));
    // The text counts as plain, so it stays literally in the box with its braces and gets the
    // trailing space of plain text.
    EXPECT_EQ(box.text(), QStringLiteral("{\\rtf1 x} "));
}

TEST(RtfLeiste, ButtonsShowThreeStatesAndApplyTheirNewState)
{
    app();
    Fragen fragen;
    rtf::RichTextBox box;
    Ui::RTF_Leiste leiste;
    // Ties the buttons to the box: from here on klicken() changes the selection of the box, as the
    // checks after each click show.
    Ui::RTF_Leiste_verbinden(box, leiste);
    box.setTextRTF(QStringLiteral(R"({\rtf1\ansi\pard\qc {\b halb}fett\par\pard\qr rechts})"));

    box.setSelStart(0);
    box.setSelLength(8);  // "halbfett", half bold, centred
    // The selection was set from code, so the toolbar is brought up to date by this call before
    // its states are read.
    Ui::RTF_Leiste_anzeigen(box, leiste);
    // Pressed, not pressed and mixed are told apart by two queries: gemischt() for a selection
    // that does not agree, gedrueckt() for the state of one that does. Bold is mixed here, while
    // italic is simply off.
    EXPECT_TRUE(leiste.gemischt(QStringLiteral("Bold")));
    EXPECT_FALSE(leiste.gemischt(QStringLiteral("Italic")));
    EXPECT_FALSE(leiste.gedrueckt(QStringLiteral("Italic")));
    EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Zentriert")));
    EXPECT_FALSE(leiste.gedrueckt(QStringLiteral("Linksbuendig")));
    EXPECT_FALSE(leiste.gemischt(QStringLiteral("Zentriert")));

    // A click on the mixed button presses it and makes the whole selection bold.
    leiste.klicken(QStringLiteral("Bold"));
    EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Bold")));
    EXPECT_FALSE(leiste.gemischt(QStringLiteral("Bold")));
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    // The selection is now uniformly bold, so the same button switches it off again instead of
    // setting it a second time.
    leiste.klicken(QStringLiteral("Bold"));
    EXPECT_EQ(box.selBold(), std::optional<bool>(false));

    // A selection over both paragraphs: alignment mixed.
    box.selectAllText();
    Ui::RTF_Leiste_anzeigen(box, leiste);
    EXPECT_TRUE(leiste.gemischt(QStringLiteral("Linksbuendig")));
    EXPECT_TRUE(leiste.gemischt(QStringLiteral("Zentriert")));
    EXPECT_TRUE(leiste.gemischt(QStringLiteral("Rechtsbuendig")));
    leiste.klicken(QStringLiteral("Linksbuendig"));
    // 0 is the value for left alignment; a centred text gives 2 in the chart case of the text
    // entry test.
    EXPECT_EQ(box.selAlignment(), std::optional<int>(0));
    // The three alignment buttons exclude one another, so choosing one must also clear the mixed
    // state of the other two, which were not clicked.
    for (const char* k : {"Linksbuendig", "Zentriert", "Rechtsbuendig"})
        EXPECT_FALSE(leiste.gemischt(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(leiste.gedrueckt(QStringLiteral("Linksbuendig")));

    leiste.klicken(QStringLiteral("Bullet"));
    EXPECT_EQ(box.selBullet(), std::optional<bool>(true));
    // The bullet button also sets the indent, 300 with bullets and 0 without, so switching off
    // must not leave an indented paragraph behind.
    EXPECT_EQ(box.bulletIndent(), 300);
    leiste.klicken(QStringLiteral("Bullet"));
    EXPECT_EQ(box.selBullet(), std::optional<bool>(false));
    EXPECT_EQ(box.bulletIndent(), 0);

    for (const char* k : {"Italic", "Underline", "Durchstrichen"}) {
        leiste.klicken(QString::fromLatin1(k));
        // Rereading the state from the box makes sure the button shows what the text really has,
        // not merely that it was clicked.
        Ui::RTF_Leiste_anzeigen(box, leiste);
        EXPECT_TRUE(leiste.gedrueckt(QString::fromLatin1(k))) << k;
    }
    EXPECT_EQ(box.selItalic(), std::optional<bool>(true));
    EXPECT_EQ(box.selUnderline(), std::optional<bool>(true));
    EXPECT_EQ(box.selStrikeThru(), std::optional<bool>(true));
    EXPECT_TRUE(fragen.gestellt.empty());
}

TEST_F(Programmordner, FontNeedsAPrinterAndKeepsTheFontOnCancel)
{
    Fragen fragen;
    rtf::RichTextBox box;
    Ui::RTF_Leiste leiste;
    Ui::RTF_Leiste_verbinden(box, leiste);
    Ui::RTF_laden(box, QStringLiteral("Text"));
    box.selectAllText();
    int dialoge = 0;
    // Empty stands for a cancelled dialog. The handler below captures it by reference, so a later
    // assignment changes the answer without installing a new handler.
    std::optional<Ui::Schriftwahl> antwort;
    Ui::Schriftwahl vorgabe;
    // Replaces the real dialog: it counts the calls, keeps the font it was offered and returns the
    // prepared answer. Nothing modal opens, so the clicks return at once.
    Ui::setSchriftdialog([&](const Ui::Schriftwahl& v) {
        ++dialoge;
        vorgabe = v;
        return antwort;
    });

    Ui::setDruckerpruefung([] { return false; });
    leiste.klicken(QStringLiteral("Font"));
    // Without a printer the click ends in the stop message; the font dialog must not come up at
    // all.
    EXPECT_EQ(dialoge, 0);
    // Must be an ASSERT, as the next lines access element 0.
    ASSERT_EQ(fragen.gestellt.size(), 1u);
    EXPECT_EQ(fragen.gestellt[0].text, T(1012));
    EXPECT_EQ(fragen.gestellt[0].symbol, Ui::Stopp);

    Ui::setDruckerpruefung([] { return true; });
    leiste.klicken(QStringLiteral("Font"));  // cancelled
    EXPECT_EQ(dialoge, 1);
    // The dialog has to start from the font of the selection, here the Arial 10 pt that RTF_laden
    // gives to plain text.
    EXPECT_EQ(vorgabe.name, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(vorgabe.groesse, 10);
    EXPECT_EQ(box.selFontName(), std::optional<QString>(QStringLiteral("Arial")));

    // The two flags that are true are bold and underline, checked below together with name, size
    // and colour.
    antwort = Ui::Schriftwahl{QStringLiteral("Courier New"), 14, true, false, true, false, QColor(200, 0, 0)};
    leiste.klicken(QStringLiteral("Font"));
    EXPECT_EQ(box.selFontName(), std::optional<QString>(QStringLiteral("Courier New")));
    EXPECT_EQ(box.selFontSize(), std::optional<double>(14));
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    EXPECT_EQ(box.selUnderline(), std::optional<bool>(true));
    EXPECT_EQ(box.selColor(), std::optional<QColor>(QColor(200, 0, 0)));
    // The handler refers to local variables of this test and would outlive them, so it is taken
    // out before they go out of scope. The printer check is reset with it so that later tests do
    // not find the replacement.
    Ui::setSchriftdialog({});
    Ui::setDruckerpruefung({});
}

// Esc in the font choice of the standard font dialog cancels the whole dialog, which does not stay
// open without its choice.
TEST_F(Programmordner, StandardFontDialogEndsOnEsc)
{
    bool offenGeblieben = false;
    // Schrift_waehlen blocks in a modal event loop, so the key press must be scheduled before the
    // call and is delivered from inside that loop.
    QTimer::singleShot(50, [] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d);
        // The QFontDialog is looked up as a child of the active modal window, so the key goes to
        // the inner dialog while the outer one is what has to close. A failing ASSERT leaves just
        // this lambda; the guard below then ends the wait.
        auto* fd = d->findChild<QFontDialog*>();
        ASSERT_TRUE(fd);
        QTest::keyClick(fd, Qt::Key_Escape);
    });
    // A dialog still open after three seconds is closed here, so that a fault ends the test; the
    // guard ends with the test.
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        // qobject_cast gives null both when no modal window is open and when it is not a dialog,
        // so a late timeout does nothing.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            offenGeblieben = true;
            d->reject();
        }
    });
    wache.start(3000);
    Ui::Schriftwahl v;
    v.name = QStringLiteral("Liberation Serif");
    // Esc must give an empty result, so the caller can tell it from a chosen font.
    EXPECT_FALSE(Ui::Schrift_waehlen(v));
    EXPECT_FALSE(offenGeblieben);
}

TEST_F(Programmordner, TextEntryForChartsShowsThreeButtonsAndAsksOnlyAfterTyping)
{
    Fragen fragen;
    {
        // Each block has its own window, destroyed at the closing brace, so that no text or tag
        // carries over to the next caller.
        ZIVIR1::Textform t(Programm::zustand(), ZIVIR1::Container::instanz());
        // The tag names the calling window and decides the behaviour: the buttons shown, the
        // alignment, and whether the result can be handed over at all.
        t.setTag(QStringLiteral("Stammbaumform"));
        Ui::RTF_laden(*testhilfe::kind<rtf::RichTextBox>(&t, "textfeld"), QStringLiteral("Kasten"));
        t.aktivieren();
        QStringList sichtbar;
        // Keys are gathered in the order Schluessel() gives them, so the comparison fixes the
        // order of the visible buttons as well as their choice.
        for (const QString& k : Ui::RTF_Leiste::Schluessel())
            if (testhilfe::kind<Ui::RTF_Leiste>(&t, "Toolbar")->sichtbar(k))
                sichtbar << k;
        EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Bold"), QStringLiteral("Italic"), QStringLiteral("Underline")}));
        testhilfe::kind<rtf::RichTextBox>(&t, "textfeld")->selectAllText();
        EXPECT_EQ(testhilfe::kind<rtf::RichTextBox>(&t, "textfeld")->selAlignment(), std::optional<int>(2));
        // Activation has centred the text, yet that is not an edit by the user. Otherwise closing
        // an untouched window would ask about changes.
        EXPECT_FALSE(t.geaendert());
        t.OK_Click();
        EXPECT_TRUE(fragen.gestellt.empty());
        EXPECT_TRUE(t.ergebnis().contains(QLatin1String("Kasten")));
        // \qc is the RTF word for a centred paragraph: the alignment must be in the text handed
        // back, not just on the screen.
        EXPECT_TRUE(t.ergebnis().contains(QLatin1String("\\qc")));
    }
    {
        ZIVIR1::Textform t(Programm::zustand(), ZIVIR1::Container::instanz());
        t.setTag(QStringLiteral("Galerieform"));
        t.aktivieren();
        testhilfe::kind<rtf::RichTextBox>(&t, "textfeld")->insertPlainText(QStringLiteral("neu"));
        EXPECT_TRUE(t.geaendert());
        fragen.antworten = {Ui::ErgNein};
        t.reject();  // No keeps the window
        EXPECT_EQ(fragen.anzahl(T(130)), 1);
        EXPECT_EQ(t.result(), 0);
        EXPECT_TRUE(t.ergebnis().isEmpty());
    }
    {
        // Any other caller gets the error, in the user's language under the program's title, and nothing.
        testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 39758, 39758);
        Programm::zustand().sprache = QStringLiteral("English");
        ZIVIR1::Textform t(Programm::zustand(), ZIVIR1::Container::instanz());
        t.setTag(QStringLiteral("Datenblattform"));
        t.aktivieren();
        {
            // Lets the real message box appear and answers it with OK, which allows its final text
            // and window title to be checked.
            testhilfe::EchteBoxen boxen({QMessageBox::Ok});
            t.OK_Click();
            EXPECT_EQ(boxen.texte, QStringList{QStringLiteral("The text cannot be handed to the window \"Datenblattform\". "
                                                              "Please tell Quorn-Soft how you got there.")});
            EXPECT_EQ(boxen.titel, QStringList{Programm::zustand().titel});
        }
        // The language belongs to the program-wide state, so it is set back before anything else
        // reads texts.
        Programm::zustand().sprache = QStringLiteral("Deutsch");
        EXPECT_TRUE(t.ergebnis().isEmpty());
        EXPECT_TRUE(testhilfe::kind<Ui::RTF_Leiste>(&t, "Toolbar")->sichtbar(QStringLiteral("Font")));
    }
}

TEST(Pfadform, ResultOfDriveAndFolder)
{
    // The folder wins if it lies below the drive, compared without regard to case, as /MEDIA/usb/
    // with /media/usb/fotos shows. Otherwise, or with an empty folder, the result is the drive. A
    // trailing slash is dropped, except for the root, where nothing would remain.
    struct Fall {
        const char* laufwerk;
        const char* verzeichnis;
        const char* ergebnis;
    } faelle[] = {
        {"/", "/home/oma/Bilder/", "/home/oma/Bilder"},
        {"/", "/", "/"},
        {"/media/cdrom/", "/media/cdrom/", "/media/cdrom"},
        {"/media/cdrom/", "/home/oma", "/media/cdrom"},  // drive not ready: the drive
        {"/media/cdrom/", "", "/media/cdrom"},
        {"/MEDIA/usb/", "/media/usb/fotos", "/media/usb/fotos"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZIVIR1::Pfadform_ergebnis(QString::fromLatin1(f.laufwerk), QString::fromLatin1(f.verzeichnis)),
                  QString::fromLatin1(f.ergebnis))
            << f.laufwerk << " " << f.verzeichnis;
}

TEST_F(Programmordner, FolderChooserAsksBeforeDroppingAChange)
{
    Fragen fragen;
    QDir(ordner).mkpath(QStringLiteral("a/b"));
    // Gewaehlter_Pfad() gives a reference to the chosen folder that outlives the dialogs. The
    // dialog opens on it, and the checks below read it to see whether a dialog changed it.
    ZIVIR1::Gewaehlter_Pfad() = dir.filePath(QStringLiteral("a"));
    {
        ZIVIR1::Pfadform p(Programm::zustand());
        EXPECT_EQ(p.verzeichnis(), dir.filePath(QStringLiteral("a")));
        p.OK_Click();
        EXPECT_EQ(ZIVIR1::Gewaehlter_Pfad(), dir.filePath(QStringLiteral("a")));
        EXPECT_TRUE(fragen.gestellt.empty());
    }
    {
        ZIVIR1::Pfadform p(Programm::zustand());
        p.setVerzeichnis(dir.filePath(QStringLiteral("a/b")));
        p.Drive_Change();
        EXPECT_TRUE(p.geaendert());
        // One answer is queued. Cancel in reply to the question keeps the dialog open, so reject()
        // can be called again on the same object; the second call finds the queue used up.
        fragen.antworten = {Ui::ErgAbbrechen};
        p.reject();
        EXPECT_EQ(fragen.anzahl(T(130)), 1);
        EXPECT_EQ(fragen.gestellt.back().vorgabe, 2);
        p.reject();  // OK closes without changing the chosen folder
        EXPECT_EQ(ZIVIR1::Gewaehlter_Pfad(), dir.filePath(QStringLiteral("a")));
    }
}

// The rich-text entry and the folder chooser count as changed only while what they show differs
// from what they opened with: an edit taken back closes without a question.
TEST_F(Programmordner, ServiceWindowsAskNothingAfterAnEditTakenBack)
{
    QDir(ordner).mkpath(QStringLiteral("a/b"));
    ZIVIR1::Gewaehlter_Pfad() = dir.filePath(QStringLiteral("a"));
    // Each case makes an edit, takes it back, notes the state and closes its window. The noted
    // state is returned so that one loop can judge both windows alike.
    const std::function<bool()> faelle[] = {
        [&] {
            ZIVIR1::Textform t(Programm::zustand(), nullptr);
            t.setTag(QStringLiteral("Galerieform"));
            t.setText(QStringLiteral("{\\rtf1\\ansi Kasten\\par}"));
            t.show();
            auto* feld = testhilfe::kind<rtf::RichTextBox>(&t, "textfeld");
            // The flag chooses the direction: false makes the edit, true takes it back. The check
            // in between proves that the edit was noticed at all; without it, a window blind to
            // changes would pass.
            testhilfe::bearbeiten(feld, false);
            EXPECT_TRUE(t.geaendert());
            testhilfe::bearbeiten(feld, true);
            const bool g = t.geaendert();
            t.reject();
            return g;
        },
        [&] {
            ZIVIR1::Pfadform p(Programm::zustand());
            p.setVerzeichnis(dir.filePath(QStringLiteral("a/b")));
            EXPECT_TRUE(p.geaendert());
            // Returns to the folder the dialog opened with. A flag merely set at each change would
            // still say "changed" here; comparing with the starting value does not.
            p.setVerzeichnis(dir.filePath(QStringLiteral("a")));
            const bool g = p.geaendert();
            p.reject();
            return g;
        },
    };
    for (const auto& fall : faelle) {
        // A fresh collector for each case, so that a question from the first window is not counted
        // against the second.
        Fragen fragen;
        EXPECT_FALSE(fall());
        EXPECT_TRUE(fragen.gestellt.empty());
    }
}

// The folder chooser and the rich-text entry ask under the title of the program state they are
// given, not under another one's.
TEST_F(Programmordner, ServiceWindowsAskUnderTheTitleOfTheirProgramState)
{
    // A copy of the shared state with another title. The assertion that both titles differ gives
    // the check at the end its meaning: with equal titles it could not tell which state was used.
    Programm::Zustand eigener = Programm::zustand();
    eigener.titel = QStringLiteral("Zweiter Stand");
    ASSERT_NE(Programm::zustand().titel, eigener.titel);
    QDir(ordner).mkpath(QStringLiteral("a/b"));
    ZIVIR1::Gewaehlter_Pfad() = dir.filePath(QStringLiteral("a"));
    const std::function<void()> faelle[] = {
        [&] {
            ZIVIR1::Pfadform p(eigener);
            p.setVerzeichnis(dir.filePath(QStringLiteral("a/b")));
            p.Drive_Change();
            p.reject();
        },
        [&] {
            ZIVIR1::Textform t(eigener, nullptr);
            t.setTag(QStringLiteral("Galerieform"));
            t.aktivieren();
            testhilfe::kind<rtf::RichTextBox>(&t, "textfeld")->insertPlainText(QStringLiteral("neu"));
            t.reject();
        },
    };
    for (const auto& fall : faelle) {
        Fragen fragen;
        // Cancel leaves the window open after its question; it then goes away with the scope of
        // the case.
        fragen.antworten = {Ui::ErgAbbrechen};
        fall();
        // Calling back() on an empty list is undefined, so the count is asserted first.
        ASSERT_EQ(fragen.anzahl(T(130)), 1);
        EXPECT_EQ(fragen.gestellt.back().titel, QStringLiteral("Zweiter Stand"));
    }
}

TEST(Bilder, FittingNeverEnlargesAndCentres)
{
    // The smaller of the two ratios of box to picture is used, capped at 1, and the rest is halved
    // on both sides. 4000 x 1000 in 2000 x 2000 shrinks by half to 2000 x 500 with y = (2000 -
    // 500) / 2 = 750. The corner of the box is added: 3000 x 1500 in the box at 60, 60 gives y =
    // 60 + (1500 - 750) / 2 = 435.
    struct Fall {
        QSize natur;
        QRect box;
        QRect ergebnis;
    } faelle[] = {
        {{400, 300}, {0, 0, 2000, 2000}, {800, 850, 400, 300}},        {{4000, 1000}, {0, 0, 2000, 2000}, {0, 750, 2000, 500}},
        {{1000, 4000}, {100, 200, 2000, 2000}, {850, 200, 500, 2000}}, {{2000, 2000}, {0, 0, 2000, 2000}, {0, 0, 2000, 2000}},
        {{3000, 1500}, {60, 60, 1500, 1500}, {60, 435, 1500, 750}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZIVIR1::Bild_einpassen_rechnen(f.natur, f.box), f.ergebnis);
}

TEST(Bilder, MediaIndicatorByEnding)
{
    // The ending is compared without regard to case. Endings other than these three, such as mp3,
    // and an empty path give -1, meaning no indicator.
    EXPECT_EQ(ZIVIR1::Multimedia_art(QStringLiteral("/s/film.avi")), 0);
    EXPECT_EQ(ZIVIR1::Multimedia_art(QStringLiteral("/s/lied.MID")), 1);
    EXPECT_EQ(ZIVIR1::Multimedia_art(QStringLiteral("/s/ton.Wav")), 2);
    EXPECT_EQ(ZIVIR1::Multimedia_art(QStringLiteral("/s/lied.mp3")), -1);
    EXPECT_EQ(ZIVIR1::Multimedia_art(QString()), -1);
}

TEST_F(Programmordner, SavingAPictureNeverDeletesItsSource)
{
    Fragen fragen;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::green);
    // The source is a BMP in the target folder itself: the old way deleted it first.
    const QString quelle = dir.filePath(QStringLiteral("oma.bmp"));
    ASSERT_TRUE(img.save(quelle, "BMP"));
    // The path goes in as the source name and comes back as the file actually written, so each
    // call below sets it anew.
    QString pfad = quelle;
    setIni(QStringLiteral("Grafik"), QStringLiteral("JPG-Faktor"), QStringLiteral("80"));
    EXPECT_TRUE(Bilder::Bild_speichern(img, pfad, ordner));
    // A BMP source is stored as JPEG. The new ending makes it a different file, so the source next
    // to it survives.
    EXPECT_EQ(pfad, dir.filePath(QStringLiteral("oma.JPG")));
    EXPECT_TRUE(QFile::exists(quelle));
    // The reader inspects the content, so a BMP merely renamed to JPG would not pass.
    QImageReader r(pfad);
    EXPECT_EQ(r.format(), QByteArray("jpeg"));
    EXPECT_EQ(r.size(), QSize(40, 30));

    // A PNG source keeps its type, in another folder; nothing is left behind in the folder.
    QDir(ordner).mkdir(QStringLiteral("export"));
    // The source need not exist, as the pixels come from img. The path supplies the base name and
    // the type, and its backslashes must be understood as separators on other systems too.
    pfad = QStringLiteral("C:\\Bilder\\opa.png");
    EXPECT_TRUE(Bilder::Bild_speichern(img, pfad, dir.filePath(QStringLiteral("export"))));
    EXPECT_EQ(pfad, dir.filePath(QStringLiteral("export/opa.PNG")));
    // Hidden files are listed as well, so a forgotten temporary file would show up beside the
    // picture.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("export"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("opa.PNG")});

    // A type that cannot be written stays a BMP file, with the error shown in the user's language.
    testhilfe::Sprachtexte_englisch_dazu(dir.filePath(QStringLiteral("language.mdb")), 39750, 39756);
    Programm::zustand().sprache = QStringLiteral("English");
    pfad = QStringLiteral("/irgendwo/tante.gif");
    {
        testhilfe::EchteBoxen boxen({QMessageBox::Ok});
        EXPECT_FALSE(Bilder::Bild_speichern(img, pfad, dir.filePath(QStringLiteral("export"))));
        EXPECT_EQ(boxen.texte,
                  QStringList{QStringLiteral("The picture was not saved: Pictures of the type \"gif\" cannot be written")});
    }
    Programm::zustand().sprache = QStringLiteral("Deutsch");
    // The call reports failure, yet the path points to the BMP in the target folder, so the caller
    // can still find the picture.
    EXPECT_EQ(pfad, dir.filePath(QStringLiteral("export/tante.bmp")));
    pfad.clear();
    // Without a file name there is nothing to derive a target from, so the call must fail.
    EXPECT_FALSE(Bilder::Bild_speichern(img, pfad, ordner));
}

class BilderDb : public Familie {
protected:
    // A single space, not an empty string, stands for "nothing recorded" in these columns; the
    // lost picture test expects the same value after forgetting a file.
    void bild(qint64 n, const QString& pfad, const QString& datei, const QString& mcipfad = QStringLiteral(" "),
              const QString& mcidatei = QStringLiteral(" "))
    {
        kd().execute(QStringLiteral("INSERT INTO Bilder (Counter, bildpfad, bildfile, bildText, MCIpfad, MCIfile) "
                                    "VALUES (?1, ?2, ?3, 'Oma', ?4, ?5)"),
                     {db::Value(n), db::Value(pfad), db::Value(datei), db::Value(mcipfad), db::Value(mcidatei)});
        requery();
    }
    QString spalte(qint64 n, const char* s)
    {
        // A column name cannot be bound as an SQL parameter, so it is put into the text with
        // arg(), while the record number is bound. Callers pass fixed column names.
        return kd()
            .scalar(QStringLiteral("SELECT %1 FROM Bilder WHERE Counter = ?1").arg(QString::fromLatin1(s)), {db::Value(n)})
            .text();
    }
};

TEST_F(BilderDb, MovedPictureIsRegisteredWithoutAQuestion)
{
    Fragen fragen;
    QDir(ordner).mkpath(QStringLiteral("Bilder/neu"));
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The file lies one level below the configured picture folder, while the record points to a
    // folder on another drive. It can be found by its name alone.
    ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("Bilder/neu/oma.png"))));
    setIni(QStringLiteral("Verzeichnisse"), QStringLiteral("Bilder"), dir.filePath(QStringLiteral("Bilder")));
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
    bild(1, QStringLiteral("D:\\alt\\"), QStringLiteral("oma.png"), QStringLiteral("D:\\ton\\"), QStringLiteral("lied.mp3"));
    bild(2, QStringLiteral(" "), QStringLiteral(" "));

    // Bild_anzeigen is given just the window, so the labels must carry the object names it looks
    // for. The window owns them all and deletes them at the end of the test.
    QWidget w;
    auto* rahmen = new QWidget(&w);
    rahmen->setObjectName(QStringLiteral("Bildrahmen"));
    rahmen->setGeometry(0, 0, 200, 200);
    auto* b = new QLabel(&w);
    b->setObjectName(QStringLiteral("Bild"));
    auto* m = new QLabel(&w);
    m->setObjectName(QStringLiteral("multimed"));
    // A new child widget counts as hidden until it is shown. Without this call the later
    // isHidden() check would pass even if the indicator had been left alone.
    m->show();
    auto* o = new QLabel(&w);
    o->setObjectName(QStringLiteral("Originaltext"));

    ZIVIR1::Bild_anzeigen(w, 1);
    EXPECT_TRUE(fragen.gestellt.empty());
    // Below the program folder the folder stays relative to it, as the sample keeps "Bilder\".
    EXPECT_EQ(spalte(1, "bildpfad"), QStringLiteral("Bilder\\neu\\"));
    EXPECT_EQ(spalte(1, "bildfile"), QStringLiteral("oma.png"));
    // The label keeps the number of the record it shows; 0, further down, means none.
    EXPECT_EQ(ZIVIR1::Bild_tag(b), 1);
    // isHidden() reports the widget's own state. isVisible() would be false in any case, because
    // the window itself is not shown.
    EXPECT_FALSE(b->isHidden());
    EXPECT_EQ(o->text(), QStringLiteral("Oma"));
    EXPECT_TRUE(m->isHidden());  // an MP3 file shows no indicator
    // 60 x 40 pixels fit the 200 x 200 box: natural size, centred.
    EXPECT_EQ(b->geometry(), QRect(70, 80, 60, 40));

    // No file recorded: no correction and no question.
    ZIVIR1::Bild_anzeigen(w, 2);
    EXPECT_TRUE(fragen.gestellt.empty());
    EXPECT_EQ(spalte(2, "bildfile"), QStringLiteral(" "));

    // An unknown record: the picture is hidden and the link cleared.
    ZIVIR1::Bild_anzeigen(w, 99);
    EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(ZIVIR1::Bild_tag(b), 0);
}

TEST_F(BilderDb, LostPictureAsksBeforeForgettingIt)
{
    Fragen fragen;
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("0"));
    // No such file is created anywhere, so the search must come up empty.
    bild(1, QStringLiteral("D:\\alt\\"), QStringLiteral("weg.png"));
    QString pfad;
    fragen.antworten = {Ui::ErgNein};
    Bilder::Bilddatei_eintragen(1, pfad);
    EXPECT_EQ(fragen.anzahl(T(1701)), 1);
    // After No the record stays as it was, so a picture on a drive that is merely absent can still
    // be found later.
    EXPECT_EQ(spalte(1, "bildfile"), QStringLiteral("weg.png"));
    Bilder::Bilddatei_eintragen(1, pfad);  // Yes
    // Agreeing clears both the folder and the file name, each to a single space.
    EXPECT_EQ(spalte(1, "bildfile"), QStringLiteral(" "));
    EXPECT_EQ(spalte(1, "bildpfad"), QStringLiteral(" "));
}

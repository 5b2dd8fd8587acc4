/*
 * Checks the RTF reader and writer in both directions, and the edit box that works with them. Most
 * cases hand RTF source to rtf::read, which fills a QTextDocument, and compare its plain text,
 * character formats, block formats and lists with expected values; toPlain must give the same text
 * from the source string alone. Other cases send a document through rtf::write and read the result
 * again, so that a loss on either side shows up. The box is driven through its selection
 * properties and through typed keys. Tests build their own documents and boxes, and those that
 * need an application call app() first.
 */
#include "ui/richtextbox.h"
#include "tests/hilfen/anwendung.h"
#include "tests/hilfen/bilder.h"
#include "rtf/rtf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QRegularExpression>
#include <QTest>

namespace {

// Comes first in the tests that use a QTextDocument or a widget, because Qt needs an application
// object for fonts and widgets. The test of rtf::escape does without it, as it handles strings
// only.
void app()
{
    testhilfe::anwendung("test_rtf");
}

// pos counts from 0, and a paragraph break counts as one character. The cursor reports the format
// to its left, so character 0 is read with the cursor at 1; without that step the lookups would be
// off by one.
QTextCharFormat formatAt(QTextDocument& doc, int pos)
{
    QTextCursor c(&doc);
    c.setPosition(pos + 1);  // format of the character before the cursor
    return c.charFormat();
}

// Both texts are UTF-8. plain has CR LF for a paragraph break as well as for a \line, which is the
// form toPlain and plainText return.
struct Fall {
    const char* name;
    const char* rtf;
    const char* plain;
};

TEST(Rtf, ReadsTextOfEveryConstruct)
{
    app();
    const Fall faelle[] = {
        {"plain", R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Hallo Welt})", "Hallo Welt"},
        {"paragraphs", R"({\rtf1\ansi eins\par zwei\par drei})", "eins\r\nzwei\r\ndrei"},
        {"final par dropped", R"({\rtf1\ansi eins\par zwei\par})", "eins\r\nzwei"},
        {"line and tab", R"({\rtf1\ansi a\line b\tab c})", "a\r\nb\tc"},
        {"cp1252 escapes", R"({\rtf1\ansi\ansicpg1252 M\'fcller \'c4rger \'df \'80})", "Müller Ärger ß €"},
        {"unicode with fallback", R"({\rtf1\ansi\uc1 x\u8364?y\uc2\u8211 abz})", "x€y–z"},
        {"negative unicode", R"({\rtf1\ansi \u-3913?})", "\xef\x82\xb7"},
        {"escaped braces", R"({\rtf1\ansi a\{b\}c\\d})", "a{b}c\\d"},
        {"unknown words ignored", R"({\rtf1\ansi\foo12\barbaz Hallo\qux  Welt})", "Hallo Welt"},
        {"ignorable destinations skipped", R"({\rtf1\ansi{\*\generator Writer 1.0;}{\*\unknown geheim}sichtbar})", "sichtbar"},
        {"tables skipped",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\author X}}Text})",
         "Text"},
        {"unknown group keeps its text", R"({\rtf1\ansi a {\fancygroup b} c})", "a b c"},
        {"bullet text not doubled", R"({\rtf1\ansi{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}Punkt})", "Punkt"},
        {"field result kept", R"({\rtf1\ansi {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Verweis}}})", "Verweis"},
    };
    for (const Fall& f : faelle) {
        const QString src = QString::fromUtf8(f.rtf);
        // The text is reached by two ways, directly from the source and through a document. Both
        // are held against the same expectation so that they can't drift apart.
        EXPECT_EQ(rtf::toPlain(src), QString::fromUtf8(f.plain)) << f.name;
        QTextDocument doc;
        EXPECT_TRUE(rtf::read(src, doc)) << f.name;
        EXPECT_EQ(rtf::plainText(doc), QString::fromUtf8(f.plain)) << f.name;
    }
}

TEST(Rtf, NoRtfIsPlainText)
{
    app();
    EXPECT_FALSE(rtf::isRtf(QStringLiteral("einfacher Text")));
    EXPECT_TRUE(rtf::isRtf(QStringLiteral("{\\rtf1\\ansi x}")));
    QTextDocument doc;
    // false tells that the source was no RTF, not that nothing was loaded: the document still
    // receives the string as plain text. Callers can therefore pass any stored text to read.
    EXPECT_FALSE(rtf::read(QStringLiteral("einfacher Text"), doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("einfacher Text"));
    EXPECT_EQ(rtf::toPlain(QStringLiteral("einfach")), QStringLiteral("einfach"));
}

TEST(Rtf, CharacterAndParagraphFormats)
{
    app();
    QTextDocument doc;
    // Each letter of the first paragraph carries one format, so its index in "fkustrn" picks the
    // format to check. The colour table begins with an empty entry, which makes \cf1 the red one.
    rtf::read(QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil Arial;}{\f1\froman Times New Roman;}})"
                             R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue128;})"
                             R"(\pard\qc\li300\fi-200\ri100 {\b f}{\i k}{\ul u}{\strike s}{\f1\fs32 t}{\cf1 r}\b0 n\par)"
                             R"(\pard\qr rechts\par\pard\qj voll})"),
              doc);
    EXPECT_EQ(rtf::plainText(doc), QStringLiteral("fkustrn\r\nrechts\r\nvoll"));
    EXPECT_EQ(formatAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(doc, 1).fontItalic());
    // The bold of the first group must end at its closing brace; a reader that didn't restore the
    // outer format would leave the second letter bold too.
    EXPECT_FALSE(formatAt(doc, 1).fontWeight() == QFont::Bold);
    EXPECT_TRUE(formatAt(doc, 2).fontUnderline());
    EXPECT_TRUE(formatAt(doc, 3).fontStrikeOut());
    EXPECT_EQ(formatAt(doc, 4).fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
    // \fs counts half points, so 32 is 16 pt.
    EXPECT_DOUBLE_EQ(formatAt(doc, 4).fontPointSize(), 16.0);
    EXPECT_EQ(formatAt(doc, 5).foreground().color(), QColor(255, 0, 0));
    // The last letter stands outside the font group and falls back to font 0, which \deff0 names
    // as the default.
    EXPECT_EQ(formatAt(doc, 6).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    const QTextBlock b0 = doc.begin();
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    // 15 twips make one pixel here: \li300 gives 300 / 15 = 20, and the first-line indent of -200
    // gives about -13.33.
    EXPECT_DOUBLE_EQ(b0.blockFormat().leftMargin(), 20.0);
    EXPECT_DOUBLE_EQ(b0.blockFormat().textIndent(), -200 / 15.0);
    EXPECT_TRUE(b0.next().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(b0.next().next().blockFormat().alignment() & Qt::AlignJustify);
}

TEST(Rtf, BulletsOfBothCommonForms)
{
    app();
    QTextDocument doc;
    // The first paragraph has the bullet text and a \pn group, the second only the bullet text,
    // and the last uses \listtext with \ls1. \pard ends the list in between, so "ohne" stays
    // without a bullet.
    rtf::read(
        QStringLiteral(R"({\rtf1\ansi{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-300\li300 eins\par)"
                       R"({\pntext\f1\'B7\tab}zwei\par\pard ohne\par)"
                       R"({\listtext\pard\plain\'95\tab}\ls1 drei})"),
        doc);
    QTextBlock b = doc.begin();
    // Stops the test on null, since the next comparison would also hold for two paragraphs that
    // both have no list.
    ASSERT_TRUE(b.textList());
    EXPECT_EQ(b.textList(), b.next().textList());
    EXPECT_EQ(b.next().next().textList(), nullptr);
    EXPECT_TRUE(b.next().next().next().textList());
    EXPECT_EQ(rtf::plainText(doc), QStringLiteral("eins\r\nzwei\r\nohne\r\ndrei"));
}

// The peak resident memory of this process so far, in kB.
long peakMemoryKb()
{
    // The line looks like "VmHWM:   12345 kB": the 6 characters of the label are cut off, the rest
    // is trimmed, and the part before the blank is the number. The result is 0 if the file can't
    // be opened or has no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Numbers of any size in a stored text: every read returns, with its text, without taking memory
// in proportion to a number.
TEST(Rtf, HostileNumbersAreBounded)
{
    app();
    // A reader that called itself for every opening brace would need 100000 stack frames here.
    const QString tief = QString(100000, u'{') + u'x' + QString(100000, u'}');
    const QString ziffern = QString(100000, u'9');
    const struct {
        const char* name;
        QString rtf;
        const char* plain;
    } faelle[] = {
        {"bin beyond the int range of the position", R"({\rtf1\ansi a\bin2147483647 b})", "a"},
        {"bin with more digits than an int", R"({\rtf1\ansi a\bin99999999999999999999 b})", "a"},
        {"negative bin", R"({\rtf1\ansi a\bin-5 b})", "ab"},
        {"bin in a picture", R"({\rtf1\ansi a{\pict\pngblip\picwgoal2147483647\pichgoal-9\bin2147483647 xx}})", "a"},
        {"large font number", R"({\rtf1\ansi{\fonttbl{\f200000000 Arial;}}\f200000000 Text})", "Text"},
        {"largest font number", R"({\rtf1\ansi\deff2147483647{\fonttbl{\f2147483647 Arial;}{\f99999999999 Times;}}Text})",
         "Text"},
        {"negative font number", R"({\rtf1\ansi{\fonttbl{\f-2147483648 Arial;}}\f-7 Text})", "Text"},
        {"font size", R"({\rtf1\ansi\fs2147483647 gross\fs-3 klein})", "grossklein"},
        {"indents", R"({\rtf1\ansi\li2147483647\fi-2147483647\ri99999999999 x\par y})", "x\r\ny"},
        {"colour values and indexes",
         R"({\rtf1\ansi{\colortbl;\red99999\green-5\blue2147483647;}\cf2147483647 a\highlight-1 b\cf1 c})", "abc"},
        {"unicode beyond 16 bits", R"({\rtf1\ansi x\u2147483647?y\u-2147483647?z})", "x\xef\xbf\xbdy\xef\xbf\xbdz"},
        {"fallback count", R"({\rtf1\ansi\uc2147483647\u65 abcdefghijklmnopqr})", "Aqr"},
        {"negative fallback count", R"({\rtf1\ansi\uc-4\u66 d})", "Bd"},
        {"a number of 100000 digits",
         QStringLiteral("{\\rtf1\\ansi\\fs") + ziffern + QStringLiteral(" x\\li-") + ziffern + QStringLiteral(" y}"), "xy"},
        {"groups nested 100000 deep", QStringLiteral("{\\rtf1\\ansi ") + tief + QStringLiteral(" z}"), "x z"},
    };
    // Taken after the long strings have been built, so that their memory isn't counted against the
    // reader. The peak never falls, so the later difference shows only what went beyond this
    // point.
    const long vorher = peakMemoryKb();
    for (const auto& f : faelle) {
        EXPECT_EQ(rtf::toPlain(f.rtf), QString::fromUtf8(f.plain)) << f.name;
        QTextDocument doc;
        EXPECT_TRUE(rtf::read(f.rtf, doc)) << f.name;
        EXPECT_EQ(rtf::plainText(doc), QString::fromUtf8(f.plain)) << f.name;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // With 15 twips to the pixel the bound is 31680 / 15 = 2112 pixels. The absolute value
            // matters because \fi and \li may be negative.
            EXPECT_LE(std::abs(b.blockFormat().leftMargin()), 31680 / rtf::TwipsPerPixel) << f.name;
            EXPECT_LE(std::abs(b.blockFormat().textIndent()), 31680 / rtf::TwipsPerPixel) << f.name;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                EXPECT_LE(it.fragment().charFormat().fontPointSize(), 1638.0) << f.name;
        }
    }
    // Far less than a font list sized by a number of the text would take.
    EXPECT_LT(peakMemoryKb() - vorher, 200L * 1024);

    // Fonts are found by their number, however large.
    QTextDocument doc;
    // The numbers 0 and 2147483647 in one table show that a font is looked up by its number and
    // not by its place in the list.
    rtf::read(QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f2147483647 Courier New;}}\f2147483647 a\f0 b})"), doc);
    EXPECT_EQ(formatAt(doc, 0).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(formatAt(doc, 1).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
}

// Many bullet paragraphs read in time proportional to their number (the figures: the benchmark).
TEST(Rtf, ManyBulletParagraphs)
{
    app();
    // Every paragraph brings its own bullet groups, with no \pard between them. Only the last one
    // starts with \pard, which ends the bullets, so the source gives 5000 bullet paragraphs and a
    // plain one.
    QString quelle = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < 5000; ++i)
        quelle += QStringLiteral("{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-300\\li300 Punkt %1\\par ").arg(i);
    quelle += QStringLiteral("\\pard Ende}");
    QElapsedTimer t;
    t.start();
    QTextDocument doc;
    rtf::read(quelle, doc);
    // Only the reading is timed. The limit is wide enough for a slow machine and is meant to catch
    // a cost that grows with the square of the number of paragraphs.
    EXPECT_LT(t.elapsed(), 20000) << "far beyond linear";
    ASSERT_EQ(doc.blockCount(), 5001);
    int aufzaehlung = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.textList()) {
            ++aufzaehlung;
            EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
        }
    }
    EXPECT_EQ(aufzaehlung, 5000);
    EXPECT_EQ(doc.lastBlock().textList(), nullptr);
    // Block numbers start at 0, so block 4999 is the last one with a bullet and block 5000 holds
    // "Ende".
    EXPECT_EQ(doc.findBlockByNumber(4999).text(), QStringLiteral("Punkt 4999"));
    // Written again, every paragraph keeps its bullet.
    EXPECT_EQ(rtf::write(doc).count(QStringLiteral("\\pnlvlblt")), 5000);
}

// What we write reads back to the same document: writing it again gives the same text.
TEST(Rtf, WrittenRtfRoundTrips)
{
    app();
    const char* quellen[] = {
        (R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl ;\red0\green128\blue0;})"
         R"(\pard\qc {\b\i fett kursiv}{\f1\fs28 mono}{\cf1 gr\'fcn} \{x\}\par\pard\li600 einger\'fcckt\line neu})"),
        R"({\rtf1\ansi{\pntext\'95\tab}{\*\pn\pnlvlblt{\pntxtb\'95}}a\par{\pntext\'95\tab}b\par\pard c \u8364?})",
        R"({\rtf1\ansi {\ul\strike beides}\tab {\highlight1 x}})",
    };
    for (const char* q : quellen) {
        QTextDocument a;
        rtf::read(QString::fromUtf8(q), a);
        // The source itself is not the yardstick, because the writer chooses its own form for the
        // same content. From the first written text on, reading and writing must change nothing.
        const QString eins = rtf::write(a);
        EXPECT_TRUE(eins.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl")));
        QTextDocument b;
        rtf::read(eins, b);
        // Comparing the written RTF covers formats, colours and lists as well, which the plain
        // text below would not show.
        EXPECT_EQ(rtf::write(b), eins) << q;
        EXPECT_EQ(rtf::plainText(b), rtf::plainText(a)) << q;
        for (QChar ch : eins)
            EXPECT_LT(ch.unicode(), 128) << "RTF must be 7-bit";
    }
}

// Text put into RTF by the writer and the exports: what a reader of the RTF gets back, and the
// 7-bit form written for it.
TEST(Rtf, EscapedTextReadsBackAsItWas)
{
    // rtf is the exact output of escape, and gelesen is what toPlain makes of it. gelesen differs
    // from text where escape unifies line breaks or drops characters.
    struct E {
        const char* name;
        QString text;
        const char* rtf;
        QString gelesen;
    };
    // CR LF counts as one break, not two, and CR, LF and U+2028 each give one \line as well; all
    // of them read back as CR LF. The blank after \line or \tab ends the control word and is not
    // part of the text.
    const E faelle[] = {
        {"braces and backslash", QStringLiteral("a{b}\\c"), R"(a\{b\}\\c)", QStringLiteral("a{b}\\c")},
        {"code page 1252", QStringLiteral("Müller € ß"), R"(M\'fcller \'80 \'df)", QStringLiteral("Müller € ß")},
        {"outside the code page", QStringLiteral("Ł"), R"(\u321?)", QStringLiteral("Ł")},
        {"line breaks of every kind", QStringLiteral("a\r\nb\rc\nd") + QChar(QChar::LineSeparator) + u'e',
         R"(a\line b\line c\line d\line e)", QStringLiteral("a\r\nb\r\nc\r\nd\r\ne")},
        {"tab", QStringLiteral("a\tb"), R"(a\tab b)", QStringLiteral("a\tb")},
        {"control characters and a picture's place",
         QStringLiteral("a") + QChar(0x01) + QChar(QChar::ObjectReplacementCharacter) + u'b', "ab", QStringLiteral("ab")},
    };
    for (const E& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString e = rtf::escape(f.text);
        EXPECT_EQ(e.toStdString(), std::string(f.rtf));
        // The blank after 1252 ends the control word; without it, text that begins with a digit
        // would become part of the number.
        EXPECT_EQ(rtf::toPlain(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 ") + e + u'}').toStdString(), f.gelesen.toStdString());
    }
}

TEST(Rtf, PicturesSurviveTheRoundTrip)
{
    app();
    const QImage img = testhilfe::einfarbig(QSize(4, 3), Qt::red);
    const QByteArray png = testhilfe::png(img);
    // The goal size of 600 by 450 twips is 40 by 30 pixels and differs on purpose from the 4 by 3
    // pixels of the image, so the two can't be mixed up unnoticed.
    const QString src = QStringLiteral("{\\rtf1\\ansi vor{\\pict\\pngblip\\picwgoal600\\pichgoal450 ") +
                        QString::fromLatin1(png.toHex()) + QStringLiteral("}nach}");
    QTextDocument doc;
    rtf::read(src, doc);
    // The picture takes up a place in the document but adds nothing to the plain text.
    EXPECT_EQ(rtf::plainText(doc), QStringLiteral("vornach"));
    const QString out = rtf::write(doc);
    EXPECT_TRUE(out.contains(QStringLiteral("\\pngblip")));
    EXPECT_TRUE(out.contains(QStringLiteral("\\picwgoal600\\pichgoal450")));
    QTextDocument again;
    rtf::read(out, again);
    bool found = false;
    for (auto it = again.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            found = true;
            // An image format holds only a name; the pixels are a resource of the document under
            // that name. Their size must still be 4 by 3 after the round trip, not the goal size.
            const QImage back =
                again.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name()))
                    .value<QImage>();
            EXPECT_EQ(back.size(), QSize(4, 3));
        }
    // Without this the test would pass if the picture had been lost, as the loop would then check
    // nothing.
    EXPECT_TRUE(found);
}

TEST(RichTextBox, SelectionAttributesKnowMixed)
{
    app();
    rtf::RichTextBox box;
    box.setTextRTF(QStringLiteral(R"({\rtf1\ansi {\b ab}cd\par\pard\qc ef})"));
    box.setSelStart(0);
    box.setSelLength(2);
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    // Four characters cover the bold "ab" and the plain "cd". nullopt stands for such a mixed
    // selection, while false means that no part has the attribute.
    box.setSelLength(4);
    EXPECT_EQ(box.selBold(), std::nullopt);
    EXPECT_EQ(box.selItalic(), std::optional<bool>(false));
    EXPECT_EQ(box.selAlignment(), std::optional<int>(0));
    // The four letters, the paragraph break as one position and the "e" make 6, so the selection
    // touches a left-aligned and a centred paragraph.
    box.setSelLength(6);  // into the centred paragraph
    EXPECT_EQ(box.selAlignment(), std::nullopt);
    box.setSelBold(true);
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    box.setSelBullet(true);
    EXPECT_EQ(box.selBullet(), std::optional<bool>(true));
    // Switching bullets on also sets a hanging indent, which is read back here as 300.
    EXPECT_EQ(box.selHangingIndent(), std::optional<int>(300));
    box.setSelBullet(false);
    EXPECT_EQ(box.selBullet(), std::optional<bool>(false));
}

TEST(RichTextBox, ReplacingTheSelectionKeepsItsFormat)
{
    app();
    rtf::RichTextBox box;
    box.setTextRTF(QStringLiteral(R"({\rtf1\ansi Sehr geehrte {\b <<Name>>}, danke})"));
    // The search ignores case: "<<name>>" finds "<<Name>>" at 13, the length of "Sehr geehrte "
    // with its blank.
    const int pos = box.find(QStringLiteral("<<name>>"));
    ASSERT_EQ(pos, 13);
    box.setSelStart(pos);
    box.setSelLength(8);
    box.setSelText(QStringLiteral("Frau Meier"));
    EXPECT_EQ(box.text(), QStringLiteral("Sehr geehrte Frau Meier, danke"));
    // Positions 14 to 17 lie inside "Frau Meier", which starts at 13, so the new text itself has
    // to be bold like the placeholder it replaced.
    box.setSelStart(14);
    box.setSelLength(4);
    EXPECT_EQ(box.selBold(), std::optional<bool>(true));
    EXPECT_EQ(box.find(QStringLiteral("<<Name>>")), -1);
}

TEST(RichTextBox, TextUsesCrLfAndPositionsMap)
{
    app();
    rtf::RichTextBox box;
    box.setText(QStringLiteral("eins\r\nzwei"));
    EXPECT_EQ(box.text(), QStringLiteral("eins\r\nzwei"));
    // The text has CR and LF between the lines, while the document has a single break. Every line
    // before an index therefore shifts it by one: 6 in the text is 5 for the cursor.
    EXPECT_EQ(box.textIndexToCursor(6), 5);  // "z" after CR LF
    box.setSelStart(box.textIndexToCursor(6));
    box.setSelLength(4);
    EXPECT_EQ(box.selText(), QStringLiteral("zwei"));
}

}  // namespace

namespace {

// A memo typed "Emil" into a box that held an empty memo is stored as "Emil" and nothing more.
TEST(RichTextBox, TypedMemoHasNoBlankNobodyTyped)
{
    app();
    // All of these count as an empty memo. In the last one two blanks follow \cf1: the first ends
    // the control word and the second is a real blank in the text, which must not end up beside
    // the typed name.
    const struct {
        const char* name;
        const char* vorher;  // what the box was loaded with
    } faelle[] = {
        {"neu", ""},
        {"leeres Memo als Blank", " "},
        {"leeres Memo aus Blanks", "   "},
        {"leeres RTF mit Farbe", R"({\rtf1\ansi{\colortbl ;\red0\green0\blue0;}\pard\cf1 })"},
        {"leeres RTF mit Blank", R"({\rtf1\ansi{\colortbl ;\red0\green0\blue0;}\pard{\f0\fs20\cf1  }})"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        rtf::RichTextBox box;
        box.setTextRTF(QString::fromUtf8(f.vorher));
        // The keys go in where the cursor stands, so a blank left over from loading would come
        // before "Emil" and be seen below.
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("Emil"));
        const QString gespeichert = box.textRTF();
        EXPECT_EQ(rtf::toPlain(gespeichert), QStringLiteral("Emil")) << gespeichert.toStdString();
        // One blank ends the control word before the text; a second would be text.
        EXPECT_FALSE(gespeichert.contains(QStringLiteral("  Emil"))) << gespeichert.toStdString();
        // The name must follow a control word after exactly one blank and be closed at once by a
        // brace, so nothing can hide behind it either.
        EXPECT_TRUE(gespeichert.contains(QRegularExpression(QStringLiteral(R"(\\[a-z]+-?\d* Emil\})"))))
            << gespeichert.toStdString();
        rtf::RichTextBox wieder;
        wieder.setTextRTF(gespeichert);
        EXPECT_EQ(wieder.text(), QStringLiteral("Emil"));
    }
}

}  // namespace

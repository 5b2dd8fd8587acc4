// The names box of the person data sheet, headless: completion while typing, words ended by
// Enter and space, the kinds chosen from the menu and the style each word is drawn with, the
// re-read on leaving the box, editing a style row, and the double click on a word.
#include "main/records/namenbox.h"

#include "print/document.h"
#include "ui/rtf_leiste.h"
#include "tests/core/umgebung.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

#include <ostream>

#include "tests/hilfen/qstring_ausgabe.h"
#include "tests/records/namenwoerter_tabelle.h"

using namespace ZIVIR1;

namespace {

// Ten style rows that differ in every attribute.
Namenfonts stile()
{
    Namenfonts f;
    for (int k = 0; k < 10; ++k) {
        Namenfontzeile& z = f[std::size_t(k)];
        z.name = QStringLiteral("F%1").arg(k);
        z.groesse = 8 + k;
        z.fett = k % 2 == 1;
        z.kursiv = k % 3 == 0;
        z.unterstrichen = k == 7;
        z.durchgestrichen = k == 4;
        z.farbe = k == 3 ? 0x808080 : 0x010000 * k + 0x20;
    }
    return f;
}

// The look of the box's text at a document position (the character behind it).
struct Aussehen {
    QString name;
    double groesse;
    bool fett, kursiv, unterstrichen, durchgestrichen;
    QColor farbe;
};
Aussehen aussehen(rtf::RichTextBox& box, int pos)
{
    QTextCursor c(box.document());
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    const QStringList fam = f.fontFamilies().toStringList();
    return {fam.isEmpty() ? QString() : fam.first(),
            f.fontPointSize(),
            f.fontWeight() >= QFont::Bold,
            f.fontItalic(),
            f.fontUnderline(),
            f.fontStrikeOut(),
            f.foreground().color()};
}

void erwarte_zeile(rtf::RichTextBox& box, int pos, const Namenfontzeile& z)
{
    const Aussehen a = aussehen(box, pos);
    EXPECT_EQ(a.name, z.name);
    EXPECT_EQ(a.groesse, z.groesse);
    EXPECT_EQ(a.fett, z.fett);
    EXPECT_EQ(a.kursiv, z.kursiv);
    EXPECT_EQ(a.unterstrichen, z.unterstrichen);
    EXPECT_EQ(a.durchgestrichen, z.durchgestrichen);
    EXPECT_EQ(a.farbe, print::bgrColor(z.farbe));
}

class Namenboxtest : public Familie {
protected:
    Namenbox box;
    Namenfonts f = stile();

    void SetUp() override
    {
        Familie::SetUp();
        box.einrichten(Programm::zustand(), Datenbankmodul::offen(), &kd(), nullptr, f);
        box.resize(400, 80);
        box.show();
    }
    void TearDown() override
    {
        Ui::setSchriftdialog({});
        Familie::TearDown();
    }
    void name(qint64 n, const char* wort, const char* vorkommen)
    {
        kd().execute(QStringLiteral("INSERT INTO Namen (Counter, Namen, Vorkommen, Text) VALUES (?1, ?2, ?3, ' ')"),
                     {db::Value(n), db::Value(QString::fromUtf8(wort) + u' '), db::Value(QString::fromLatin1(vorkommen))});
    }
    void cursor(int pos)
    {
        QTextCursor c = box.textCursor();
        c.setPosition(pos);
        box.setTextCursor(c);
    }
    int ende() const { return int(box.document()->toPlainText().size()); }
    // A point inside the character at a position.
    QPoint punkt(int pos)
    {
        QTextCursor c(box.document());
        c.setPosition(pos);
        return box.cursorRect(c).center() + QPoint(2, 0);
    }
};

TEST_F(Namenboxtest, TypingCompletesFromTheDictionaryWithStarAndQuestionMarkLiteral)
{
    name(1, "Maier", "N");
    name(2, "Ma*x", "T");
    name(3, "Ruth", "V");
    struct Fall {
        const char* getippt;
        const char* komplett;  // [Ansicht] Namencomplete
        const char* text;      // the box's text afterwards
        int selStart, selLength;
        const char* wort;  // row 1 of the word table
        const char* arten;
    } const faelle[] = {
        // each typed letter completes anew; the untyped rest and a blank are selected
        {"Mai", "1", "Maier  ", 3, 3, "Maier", "N"},
        {"Ma*", "1", "Ma*x  ", 3, 2, "Ma*x", "T"},
        // "?" is no wildcard: nothing begins with "Ma?"
        {"Ma?", "1", "Ma? ", 3, 0, "Ma?", " "},
        {"Xy", "1", "Xy ", 2, 0, "Xy", " "},
        // completion off: the text stays as typed, the kinds still come from the dictionary
        {"Ru", "0", "Ru ", 2, 0, "Ru", "V"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.getippt);
        setIni(QStringLiteral("Ansicht"), QStringLiteral("Namencomplete"), QString::fromLatin1(c.komplett));
        box.laden(QString(), Namenwoerter_leer());
        cursor(0);
        QTest::keyClicks(&box, QString::fromUtf8(c.getippt));
        EXPECT_EQ(box.document()->toPlainText(), QString::fromUtf8(c.text));
        EXPECT_EQ(box.selStart(), c.selStart);
        EXPECT_EQ(box.selLength(), c.selLength);
        ASSERT_GE(box.woerter().size(), 2u);
        EXPECT_EQ(box.woerter()[1].wort, QString::fromUtf8(c.wort));
        EXPECT_EQ(box.woerter()[1].arten, QString::fromLatin1(c.arten));
    }
    // typing on overwrites the selected rest
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Namencomplete"), QStringLiteral("1"));
    box.laden(QString(), Namenwoerter_leer());
    cursor(0);
    QTest::keyClicks(&box, QStringLiteral("Maz"));
    EXPECT_EQ(box.document()->toPlainText(), QStringLiteral("Maz "));
    EXPECT_EQ(box.woerter()[1].arten, QStringLiteral(" "));
}

TEST_F(Namenboxtest, TypingInsideAWordNeverReplacesIt)
{
    name(1, "Karl", "V");
    name(2, "Ammerbach", "N");
    struct Fall {
        int cursor;
        const char* getippt;
        const char* text;  // the box's text afterwards
    } const faelle[] = {
        {7, "K", "Walter KAmmerbach "},    // just before a word
        {9, "K", "Walter AmKmerbach "},    // in the middle of a word
        {0, "Ka", "KaWalter Ammerbach "},  // before the first word
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        box.laden(QStringLiteral("Walter Ammerbach"), woerter({{"Walter", "V "}, {"Ammerbach", "N "}}));
        cursor(c.cursor);
        QTest::keyClicks(&box, QString::fromLatin1(c.getippt));
        EXPECT_EQ(box.document()->toPlainText(), QString::fromLatin1(c.text));
        EXPECT_EQ(box.selLength(), 0);
        EXPECT_EQ(box.selStart(), c.cursor + int(qstrlen(c.getippt)));
    }
    // At the end of a word it still completes.
    box.laden(QStringLiteral("Walter Ammerbach"), woerter({{"Walter", "V "}, {"Ammerbach", "N "}}));
    cursor(ende());
    QTest::keyClicks(&box, QStringLiteral("Ka"));
    EXPECT_TRUE(box.document()->toPlainText().startsWith(QStringLiteral("Walter Ammerbach Karl")));
    EXPECT_GT(box.selLength(), 0);
}

TEST_F(Namenboxtest, EnterOrSpaceEndsAWordAndRereadsTheBox)
{
    name(1, "Ruth", "V");
    setIni(QStringLiteral("Ansicht"), QStringLiteral("Namencomplete"), QStringLiteral("0"));
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        int selStart;
    } const faelle[] = {{Qt::Key_Return, {}, 16},
                        {Qt::Key_Space, {}, 16},
                        // Shift+Insert counts as Enter (here it pastes nothing)
                        {Qt::Key_Insert, Qt::ShiftModifier, 15}};
    for (const auto& [taste, mit, selStart] : faelle) {
        SCOPED_TRACE(int(taste));
        QApplication::clipboard()->clear();
        box.laden(QStringLiteral("Hans Meier"), woerter({{"Hans", "V "}, {"Meier", "N "}}));
        EXPECT_EQ(box.document()->toPlainText(), QStringLiteral("Hans Meier "));  // the load appends a blank
        cursor(ende() - 1);
        QTest::keyClicks(&box, QStringLiteral(" Ruth"));
        cursor(ende() - 1);
        QTest::keyClick(&box, taste, mit);
        const Namenwoerter& w = box.woerter();
        ASSERT_EQ(w.size(), 4u);
        EXPECT_EQ(w[1], (Namenwort{"Hans", "V ", 1}));
        EXPECT_EQ(w[2], (Namenwort{"Meier", "N ", 2}));
        EXPECT_EQ(w[3], (Namenwort{"Ruth", "V", 3}));
        erwarte_zeile(box, 11, f[0]);  // the re-read styled the new word
        EXPECT_EQ(box.selStart(), selStart);
    }
    // the blank typed behind an underlined word is not underlined
    box.laden(QStringLiteral("Hans Ruth"), woerter({{"Hans", "V "}, {"Ruth", "VR "}}));
    cursor(9);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.document()->toPlainText(), QStringLiteral("Hans Ruth  "));
    EXPECT_TRUE(aussehen(box, 8).unterstrichen);
    EXPECT_FALSE(aussehen(box, 9).unterstrichen);

    // a word in neither dictionary stays red in the style of row 3
    box.laden(QStringLiteral("Hans "), woerter({{"Hans", "V "}}));
    cursor(5);
    QTest::keyClicks(&box, QStringLiteral("Otto "));
    EXPECT_EQ(box.woerter()[2], (Namenwort{"Otto", " ", 2}));
    Namenfontzeile rot = f[3];
    rot.farbe = 255;
    erwarte_zeile(box, 5, rot);
    EXPECT_EQ(box.artanzeige(), QString());  // the cursor stands behind the last word
    cursor(6);
    QTest::keyClick(&box, Qt::Key_Left);
    EXPECT_EQ(box.artanzeige(), T(32300));  // a language text, not "???"
}

TEST_F(Namenboxtest, LostFocusRereadsAndMovedWordsKeepTheirKinds)
{
    box.laden(QStringLiteral("Hans Meier "), woerter({{"Hans", "V "}, {"Meier", "N "}}));
    // move "Hans" behind "Meier" without a key the box looks at
    QTextCursor c(box.document());
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Hans "));
    EXPECT_EQ(box.woerter()[1].wort, QStringLiteral("Hans"));
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &weg);
    EXPECT_EQ(box.woerter(), woerter({{"Meier", "N "}, {"Hans", "V "}}));
    erwarte_zeile(box, 0, f[1]);
    erwarte_zeile(box, 6, f[0]);
}

TEST_F(Namenboxtest, ChoosingKindsFollowsTheMenuRule)
{
    box.laden(QStringLiteral("Hans Meier "), woerter({{"Hans", "VD "}, {"Meier", "N "}}));
    cursor(2);
    box.namen_art_ausgeben(2);
    EXPECT_EQ(box.artanzeige(), QStringLiteral("T110 T113 "));
    QSignalSpy anzeige(&box, &Namenbox::artanzeigeGeaendert);
    Namenfontzeile rot = f[3];
    rot.farbe = 255;
    const QByteArray ohne = T(32300).toUtf8();
    struct Schritt {
        int eintrag;
        const char* arten;
        const char* anzeige;
        Namenfontzeile stil;
    } const schritte[] = {
        {1, "ND ", "T111 T113 ", f[1]},                             // surname replaces the given name, D stays
        {4, "D ", "T113 ", f[3]},                                   // D was checked: the surname goes, D stays alone
        {4, " ", ohne.constData(), rot},                            // D once more: no kind, a language text
        {7, "P ", "T114 ", f[4]},        {5, "P ", "T114 ", f[4]},  // the separator does nothing
        {10, "P ", "T114 ", f[4]},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.eintrag);
        box.art_waehlen(s.eintrag);
        EXPECT_EQ(box.woerter()[1].arten, QString::fromLatin1(s.arten));
        EXPECT_EQ(box.artanzeige(), QString::fromUtf8(s.anzeige));
        erwarte_zeile(box, 0, s.stil);
    }
    EXPECT_EQ(anzeige.count(), 4);
    EXPECT_EQ(box.woerter()[2].arten, QStringLiteral("N "));
    // a click puts the other word's kinds on display and in the check marks
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, punkt(7));
    EXPECT_EQ(box.selStart(), 7);
    EXPECT_EQ(box.artanzeige(), QStringLiteral("T111 "));
    EXPECT_TRUE(box.haken()[1]);
}

TEST_F(Namenboxtest, EachWordTakesTheStyleOfItsKinds)
{
    struct Fall {
        const char* arten;
        int zeile;
    } const faelle[] = {{"V ", 0}, {"N ", 1}, {"NV ", 1}, {"T ", 2},  {"D ", 3}, {"VR ", 7}, {"NG ", 8},
                        {"S ", 6}, {"K ", 5}, {"P ", 4},  {"TP ", 4}, {"? ", 9}, {"G? ", 9}};
    QString text;
    Namenwoerter w = Namenwoerter_leer();
    std::vector<int> stellen;
    for (const Fall& c : faelle) {
        stellen.push_back(int(text.size()));
        const QString wort = QStringLiteral("W%1").arg(w.size());
        text += wort + u' ';
        w.push_back(Namenwort{wort, QString::fromLatin1(c.arten), int(w.size())});
    }
    box.laden(text, w);
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].arten);
        erwarte_zeile(box, stellen[i], f[std::size_t(faelle[i].zeile)]);
        erwarte_zeile(box, stellen[i] + 1, f[std::size_t(faelle[i].zeile)]);
    }
}

TEST_F(Namenboxtest, EditingAStyleRowWritesItAndRestylesTheWords)
{
    db::Database& ereignis = *Datenbankmodul::offen().ereignisDb;
    for (int k = 0; k < 9; ++k)
        Namenfont_speichern(ereignis, k, f[std::size_t(k)]);
    EXPECT_EQ(Namenfonts_laden(ereignis)[2], f[2]);
    box.laden(QStringLiteral("Dr. Hans "), woerter({{"Dr.", "T "}, {"Hans", "V "}}));

    std::vector<Ui::Schriftwahl> vorgaben;
    std::optional<Ui::Schriftwahl> antwort;
    Ui::setSchriftdialog([&](const Ui::Schriftwahl& v) {
        vorgaben.push_back(v);
        return antwort;
    });
    Ui::Schriftwahl neu;
    neu.name = QStringLiteral("Neu");
    neu.groesse = 14;
    neu.fett = true;
    neu.unterstrichen = true;
    neu.farbe = QColor(0, 0, 255);
    antwort = neu;
    box.schrift_aendern(2);
    ASSERT_EQ(vorgaben.size(), 1u);
    EXPECT_EQ(vorgaben[0].name, f[2].name);
    EXPECT_EQ(vorgaben[0].groesse, f[2].groesse);
    EXPECT_EQ(vorgaben[0].kursiv, f[2].kursiv);
    EXPECT_EQ(vorgaben[0].farbe, print::bgrColor(f[2].farbe));

    const Namenfontzeile erwartet{QStringLiteral("Neu"), 14, true, false, false, true, 0xFF0000};
    EXPECT_EQ(Namenfonts_laden(ereignis)[2], erwartet);
    EXPECT_EQ(box.fonts()[2], erwartet);
    erwarte_zeile(box, 0, erwartet);
    erwarte_zeile(box, 4, f[0]);

    // cancelling keeps the row; the rows 9 and beyond have no entry
    antwort.reset();
    box.schrift_aendern(0);
    EXPECT_EQ(Namenfonts_laden(ereignis)[0], f[0]);
    box.schrift_aendern(9);
    box.schrift_aendern(-1);
    EXPECT_EQ(vorgaben.size(), 2u);
}

TEST_F(Namenboxtest, KeysClicksAndTheDoubleClick)
{
    name(5, "Hans", "V");
    box.laden(QStringLiteral("Hans Otto "), woerter({{"Hans", "V "}, {"Otto", " "}}));
    QSignalSpy geaendert(&box, &Namenbox::geaendert);
    // an apostrophe or a brace never reaches the text, but counts as a change
    cursor(ende());
    QTest::keyClicks(&box, QStringLiteral("'{"));
    EXPECT_EQ(box.document()->toPlainText(), QStringLiteral("Hans Otto "));
    EXPECT_GE(geaendert.count(), 2);

    // a right click changes the record even when no kind is chosen
    geaendert.clear();
    QTest::mouseClick(box.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(geaendert.count(), 1);

    // the double click on a word the dictionary does not hold warns
    stille.gestellt.clear();
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, punkt(6));
    EXPECT_EQ(stille.texte(), QStringList{T(8075)});
    stille.gestellt.clear();
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, punkt(1));
    EXPECT_TRUE(stille.gestellt.empty());
}

TEST_F(Namenboxtest, PictureOfWordsOfDifferentKinds)
{
    Namenfonts echt{};
    echt[0] = {QStringLiteral("DejaVu Sans"), 14, false, false, false, false, 0};
    echt[1] = {QStringLiteral("DejaVu Sans"), 14, true, false, false, false, 0x800000};
    echt[3] = {QStringLiteral("DejaVu Sans"), 14, false, true, false, false, 0x808080};
    echt[7] = {QStringLiteral("DejaVu Sans"), 14, false, false, false, true, 0xA00000};
    box.einrichten(Programm::zustand(), Datenbankmodul::offen(), &kd(), nullptr, echt);
    box.laden(QStringLiteral("Hans Peter Meier Unbekannt "),
              woerter({{"Hans", "VR "}, {"Peter", "V "}, {"Meier", "N "}, {"Unbekannt", " "}}));
    const QImage bild = box.grab().toImage();
    if (const QByteArray ziel = qgetenv("KD_NAMENBOX_BILD"); !ziel.isEmpty())
        bild.save(QString::fromLocal8Bit(ziel));
    // the unknown word is drawn in red, the surname in dark blue
    bool rot = false, blau = false;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor p = bild.pixelColor(x, y);
            rot = rot || (p.red() > 200 && p.green() < 80 && p.blue() < 80);
            blau = blau || (p.blue() > 100 && p.red() < 60 && p.green() < 60);
        }
    EXPECT_TRUE(rot);
    EXPECT_TRUE(blau);
}

}  // namespace

/*
 * Parses RTF held in a string and hands text, breaks, paragraph ends and pictures to a receiver,
 * which either fills a QTextDocument or gathers plain text. The parser keeps a stack of groups,
 * each with its format and its destination, and the innermost one decides what a run of text or a
 * control word means. Reading into a document takes two passes: the first collects the font and
 * colour tables, the second writes the text and looks up its fonts and colours in them. Text that
 * does not begin as RTF is taken as plain text.
 */
#include "rtf.h"

#include "sys/cp1252.h"

#include <QByteArray>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace rtf {

namespace {

// Bounds of the numbers taken from the text: a stored note may hold anything.
constexpr int MaxZahl = std::numeric_limits<int>::max();
constexpr int MaxTwips = 31680;      // 22 inches: indents and picture sizes
constexpr int MaxHalbpunkte = 3276;  // 1638 points
constexpr int MaxUc = 16;            // fallback characters after \uN
constexpr int MaxTiefe = 1000;       // nested groups kept; deeper ones share the innermost state
// Bullet paragraphs per list. A block joining a list costs time in proportion to the list's
// length, so a long run of bullet paragraphs becomes consecutive lists of this many; they look
// and write the same as one.
constexpr int MaxListe = 100;

// Holds a length to the bound in both directions: 99999 becomes 31680 and -40000 becomes -31680.
int twips(int zahl)
{
    return std::clamp(zahl, -MaxTwips, MaxTwips);
}

// The character format of a group. It is copied when a group opens, so a change made inside ends
// with the closing brace; \plain puts these defaults back.
struct Zeichen {
    int font = -1;        // font number of the font table, -1 = default
    int halbpunkte = 24;  // \fs
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    int farbe = 0;  // colour table index, 0 = automatic
    int hervorhebung = 0;
};

// The paragraph format of a group, copied like the character format and reset by \pard. What holds
// when the paragraph ends counts for the whole paragraph, even if it was set after the text.
struct Absatz {
    int ausrichtung = 0;  // 0 left, 1 right, 2 centre, 3 justify
    int links = 0;        // twips
    int erste = 0;
    int rechts = 0;
    bool aufzaehlung = false;
};

// Where the content of a group goes. A nested group inherits it, which is how everything inside a
// skipped group is dropped and how the entries of a font table land in the table.
enum class Ziel { Text, Schriften, Farben, Ueberspringen, Bild };

struct Gruppe {
    Zeichen z;
    Absatz a;
    Ziel ziel = Ziel::Text;
    int uc = 1;
};

// Receives what the parser finds.
class Senke {
public:
    virtual ~Senke() = default;
    virtual void text(const QString& t, const Zeichen& z) = 0;
    virtual void zeilenumbruch(const Zeichen& z) = 0;
    virtual void absatzende(const Absatz& a) = 0;
    // A width or height of 0 means that the text gave none.
    virtual void bild(const QImage& img, int breiteTwips, int hoeheTwips) = 0;
    // Comes once, after the last character, with the format of the paragraph that may still be
    // open.
    virtual void ende(const Absatz& a) = 0;
};

// One pass over a text: the position starts at 0 and is not reset, so an instance serves a single
// call of lesen(). The text is copied, while the receiver is only referenced and must outlive the
// pass. The tables stay readable afterwards for a later pass.
class Leser {
public:
    Leser(const QString& quelle, Senke& senke) : s_(quelle), senke_(senke) {}

    std::map<int, QString> schriften;  // by font number
    // By position in the table, an entry without a value being the automatic colour:
    // "{\colortbl;\red255\green0\blue0;}" gives an empty entry 0 and red as entry 1.
    std::vector<std::optional<QColor>> farben;
    int standardschrift = 0;

    void lesen()
    {
        // The base group below the outermost brace is not popped, so back() stays valid even when
        // the text has more closing than opening braces.
        std::vector<Gruppe> stapel{Gruppe{}};
        int n = s_.size();
        while (i_ < n) {
            const QChar c = s_[i_];
            if (c == QLatin1Char('{')) {
                ++i_;
                // Past the limit a brace is only counted, so that its closing brace takes back the
                // count and not a kept group. With 1000 groups on the stack, "{{}}" takes zuTief_
                // to 2 and back to 0.
                if (stapel.size() < MaxTiefe)
                    stapel.push_back(stapel.back());
                else
                    ++zuTief_;
                erstesInGruppe_ = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                ++i_;
                if (zuTief_ > 0)
                    --zuTief_;
                else {
                    // Runs before the group is popped, because the group's destination tells
                    // whether a font entry or a picture is now complete.
                    gruppeSchliessen(stapel.back());
                    if (stapel.size() > 1)
                        stapel.pop_back();
                }
                erstesInGruppe_ = false;
                continue;
            }
            if (c == QLatin1Char('\\')) {
                steuerwort(stapel);
                erstesInGruppe_ = false;
                continue;
            }
            // Bare line breaks only wrap the RTF source; paragraphs come from \par and its kin.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++i_;
                continue;
            }
            // plain text run
            int start = i_;
            // The run up to the next special character goes on as one piece, which spares the
            // receiver an insertion per character.
            while (i_ < n && s_[i_] != QLatin1Char('{') && s_[i_] != QLatin1Char('}') && s_[i_] != QLatin1Char('\\') &&
                   s_[i_] != QLatin1Char('\r') && s_[i_] != QLatin1Char('\n'))
                ++i_;
            zeichen(stapel.back(), s_.mid(start, i_ - start));
            erstesInGruppe_ = false;
        }
        // Closes the last paragraph, which need not end with \par.
        senke_.ende(letzterAbsatz_);
    }

private:
    void zeichen(Gruppe& g, const QString& t)
    {
        switch (g.ziel) {
        case Ziel::Text:
            // Remembered for ende(): when the text stops without \par, the group that held this
            // format may already be closed.
            letzterAbsatz_ = g.a;
            if (ueberspringen_ > 0) {
                const int weg = std::min<int>(ueberspringen_, t.size());
                ueberspringen_ -= weg;
                if (weg < t.size())
                    senke_.text(t.mid(weg), g.z);
            } else {
                senke_.text(t, g.z);
            }
            break;
        case Ziel::Schriften: schriftname_ += t; break;
        case Ziel::Farben:
            // Each semicolon closes one colour; other text in the table is ignored, and the parts
            // start from 0 again for the next entry.
            for (QChar ch : t)
                if (ch == QLatin1Char(';')) {
                    farben.push_back(farbeGesetzt_ ? std::optional<QColor>(QColor(rot_, gruen_, blau_)) : std::nullopt);
                    rot_ = gruen_ = blau_ = 0;
                    farbeGesetzt_ = false;
                }
            break;
        // Hex digits may come in many runs split by line breaks, so they are gathered here and
        // decoded when the group closes.
        case Ziel::Bild: bilddaten_ += t.toLatin1(); break;
        case Ziel::Ueberspringen: break;
        }
    }

    void gruppeSchliessen(Gruppe& g)
    {
        // Stores the entry that \f began: "{\f1 Arial;}" sets the number 1, collects "Arial;" and
        // files "Arial" under 1 at the brace. A skipped group inside the entry has another
        // destination and does not end it.
        if (g.ziel == Ziel::Schriften && schriftnummer_ >= 0) {
            QString name = schriftname_.trimmed();
            if (name.endsWith(QLatin1Char(';')))
                name.chop(1);
            if (!name.isEmpty())
                schriften[schriftnummer_] = name.trimmed();
            schriftnummer_ = -1;
            schriftname_.clear();
        }
        // bildOffen_ lets a \pict deliver at most one picture. Without a known format, or with
        // data that does not load, nothing is passed on.
        if (g.ziel == Ziel::Bild && bildOffen_) {
            bildOffen_ = false;
            const QByteArray roh = QByteArray::fromHex(bilddaten_);
            QImage img;
            if (bildformat_ && img.loadFromData(roh, bildformat_))
                senke_.bild(img, bildBreite_, bildHoehe_);
            bilddaten_.clear();
        }
    }

    // Reads one control after a backslash: a symbol of one character, or a word of ASCII letters
    // with an optional signed number. "\fs24 Text" gives the word "fs" with 24 and leaves "Text";
    // "\b" gives "b" with hatZahl false.
    void steuerwort(std::vector<Gruppe>& stapel)
    {
        Gruppe& g = stapel.back();
        const int n = s_.size();
        ++i_;  // backslash
        // A backslash as the very last character ends the text quietly.
        if (i_ >= n)
            return;
        const QChar c = s_[i_];
        // A letter beyond ASCII cannot start a control word and is handled as a symbol.
        if (!c.isLetter() || c.unicode() > 127) {
            ++i_;
            steuerzeichen(g, c);
            return;
        }
        int start = i_;
        while (i_ < n && s_[i_].unicode() < 128 && s_[i_].isLetter())
            ++i_;
        const QString wort = s_.mid(start, i_ - start);
        // The parameter saturates at the int range, however many digits follow.
        bool hatZahl = false;
        int zahl = 0;
        if (i_ < n && (s_[i_] == QLatin1Char('-') || isAsciiDigit(s_[i_]))) {
            const bool negativ = s_[i_] == QLatin1Char('-');
            if (negativ)
                ++i_;
            qint64 wert = 0;
            while (i_ < n && isAsciiDigit(s_[i_])) {
                // Capped at each digit, so the 64-bit product cannot overflow: 99999999999 ends as
                // 2147483647.
                wert = std::min<qint64>(wert * 10 + (s_[i_].unicode() - '0'), MaxZahl);
                hatZahl = true;
                ++i_;
            }
            zahl = static_cast<int>(negativ ? -wert : wert);
        }
        // One space only ends the control word and is not text; a second one would be.
        if (i_ < n && s_[i_] == QLatin1Char(' '))
            ++i_;
        anwenden(stapel, g, wort, hatZahl, zahl);
    }

    static bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

    // Skips up to zahl characters of binary data and gives them.
    QStringView binaer(int zahl)
    {
        // Limited to what is left, and to 0 for a negative count, so the position cannot pass the
        // end: 500 with 20 characters left skips 20.
        const qsizetype weg = std::min<qsizetype>(std::max(zahl, 0), s_.size() - i_);
        const QStringView daten = QStringView(s_).mid(i_, weg);
        i_ += weg;
        return daten;
    }

    // The symbol c is already consumed; i_ stands on the character after it.
    void steuerzeichen(Gruppe& g, QChar c)
    {
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}': zeichen(g, QString(c)); break;
        case '\'': {
            // Two hex digits name a byte of code page 1252, so \'e4 becomes "ä". Two characters
            // that are no hex number are consumed without output.
            if (i_ + 2 <= s_.size()) {
                bool ok = false;
                const int b = s_.mid(i_, 2).toInt(&ok, 16);
                i_ += 2;
                if (ok) {
                    if (ueberspringen_ > 0 && g.ziel == Ziel::Text) {
                        --ueberspringen_;
                        break;
                    }
                    zeichen(g, QString(QChar(cp1252::toUnicode(static_cast<unsigned char>(b)))));
                }
            }
            break;
        }
        // The no-break space, and on the next line the no-break hyphen.
        case '~': zeichen(g, QString(QChar(0x00A0))); break;
        case '_': zeichen(g, QString(QChar(0x2011))); break;
        case '*': stern_ = true; break;
        // A backslash before a line break means \par. Of a CR LF pair the CR ends the paragraph
        // here and lesen() passes over the LF.
        case '\r':
        case '\n': absatz(g); break;
        default:  // \- optional hyphen, \: index entry and others
            break;
        }
    }

    // Ends a paragraph only in running text; a \par met inside a table or a picture has no effect.
    void absatz(Gruppe& g)
    {
        if (g.ziel == Ziel::Text) {
            senke_.absatzende(g.a);
            letzterAbsatz_ = g.a;
        }
    }

    // A control word w (with its parameter zahl when hatZahl) in group g, the last of stapel.
    void anwenden(std::vector<Gruppe>& stapel, Gruppe& g, const QString& w, bool hatZahl, int zahl)
    {
        if (g.ziel == Ziel::Ueberspringen) {
            // {\*\pn ... \pnlvlblt ...}: the bullet belongs to the paragraph around the group
            if (w == QLatin1String("pnlvlblt") && stapel.size() >= 2)
                stapel[stapel.size() - 2].a.aufzaehlung = true;
            return;
        }
        if (stern_) {
            // An ignorable destination (a \pn group's level word follows inside it); a picture
            // wrapped in \shppict is read.
            stern_ = false;
            if (w != QLatin1String("shppict"))
                g.ziel = Ziel::Ueberspringen;
            return;
        }
        // Tried before the words of the current destination, so that a picture or a skipped group
        // can also open inside another destination.
        if (ziel_beginnen(stapel, g, w))
            return;
        // The same word means different things by destination: \f starts an entry in the font
        // table but selects a font in the text. Past this switch the destination is the text.
        switch (g.ziel) {
        case Ziel::Schriften: schriftwort(w, zahl); return;
        case Ziel::Farben: farbwort(w, zahl); return;
        case Ziel::Bild: bildwort(w, hatZahl, zahl); return;
        default: break;
        }
        // The first of these that knows the word ends the search; what is left may stand for a
        // character.
        if (textwort(g, w, hatZahl, zahl) || zeichenformat(g, w, hatZahl, zahl) || absatzformat(g, w, zahl))
            return;
        zeichenwort(g, w, hatZahl, zahl);
    }

    // A word that opens a destination: the font or colour table, a picture, or a group skipped
    // whole. True when w is one.
    bool ziel_beginnen(std::vector<Gruppe>& stapel, Gruppe& g, const QString& w)
    {
        // Groups whose content is not part of the visible text. Of a field the instruction
        // (fldinst) is skipped, while its result (fldrslt) is not listed and so is read as text.
        // nonshppict repeats the picture of shppict in another form, and reading both would show
        // it twice.
        static const QStringList ueber{QStringLiteral("stylesheet"),
                                       QStringLiteral("info"),
                                       QStringLiteral("filetbl"),
                                       QStringLiteral("listtable"),
                                       QStringLiteral("listoverridetable"),
                                       QStringLiteral("revtbl"),
                                       QStringLiteral("rsidtbl"),
                                       QStringLiteral("generator"),
                                       QStringLiteral("xmlnstbl"),
                                       QStringLiteral("pntext"),
                                       QStringLiteral("pntxta"),
                                       QStringLiteral("pntxtb"),
                                       QStringLiteral("listtext"),
                                       QStringLiteral("fldinst"),
                                       QStringLiteral("header"),
                                       QStringLiteral("headerl"),
                                       QStringLiteral("headerr"),
                                       QStringLiteral("headerf"),
                                       QStringLiteral("footer"),
                                       QStringLiteral("footerl"),
                                       QStringLiteral("footerr"),
                                       QStringLiteral("footerf"),
                                       QStringLiteral("footnote"),
                                       QStringLiteral("object"),
                                       QStringLiteral("nonshppict"),
                                       QStringLiteral("themedata"),
                                       QStringLiteral("colorschememapping"),
                                       QStringLiteral("datastore"),
                                       QStringLiteral("latentstyles"),
                                       QStringLiteral("pgdsctbl"),
                                       QStringLiteral("bkmkstart"),
                                       QStringLiteral("bkmkend"),
                                       QStringLiteral("xe"),
                                       QStringLiteral("tc"),
                                       QStringLiteral("private"),
                                       QStringLiteral("shpinst"),
                                       QStringLiteral("sp"),
                                       QStringLiteral("mmathPr"),
                                       QStringLiteral("userprops"),
                                       QStringLiteral("docvar"),
                                       QStringLiteral("template"),
                                       QStringLiteral("company"),
                                       QStringLiteral("operator")};
        // The destination is set on the group itself; the entries' own groups open later and
        // inherit it.
        if (w == QLatin1String("fonttbl")) {
            g.ziel = Ziel::Schriften;
            return true;
        }
        if (w == QLatin1String("colortbl")) {
            g.ziel = Ziel::Farben;
            return true;
        }
        if (w == QLatin1String("pict")) {
            g.ziel = Ziel::Bild;
            bildOffen_ = true;
            // Format, size and data of an earlier picture must not carry over; the format stays
            // null until \pngblip or \jpegblip names one.
            bildformat_ = nullptr;
            bildBreite_ = bildHoehe_ = 0;
            bilddaten_.clear();
            return true;
        }
        if (!ueber.contains(w))
            return false;
        g.ziel = Ziel::Ueberspringen;
        if (w == QLatin1String("pntext") || w == QLatin1String("listtext"))
            g.a.aufzaehlung = true;
        // a bullet paragraph's number text belongs to the paragraph, the flag to the outer group
        if ((w == QLatin1String("pntext") || w == QLatin1String("listtext")) && stapel.size() >= 2)
            stapel[stapel.size() - 2].a.aufzaehlung = true;
        return true;
    }

    // A word of the font table: \f starts the next font's entry.
    void schriftwort(const QString& w, int zahl)
    {
        if (w == QLatin1String("f")) {
            schriftnummer_ = zahl;
            schriftname_.clear();
        }
    }

    // A word of the colour table: one part of the next colour.
    void farbwort(const QString& w, int zahl)
    {
        // Kept within what QColor accepts: 300 becomes 255 and -5 becomes 0.
        const int anteil = std::clamp(zahl, 0, 255);
        if (w == QLatin1String("red")) {
            rot_ = anteil;
            // Tells black, given as \red0\green0\blue0, from an entry without parts, which stands
            // for the automatic colour.
            farbeGesetzt_ = true;
        } else if (w == QLatin1String("green")) {
            gruen_ = anteil;
            farbeGesetzt_ = true;
        } else if (w == QLatin1String("blue")) {
            blau_ = anteil;
            farbeGesetzt_ = true;
        }
    }

    // A word of a picture: its format, its size and binary data.
    void bildwort(const QString& w, bool hatZahl, int zahl)
    {
        // Other formats set nothing here, so bildformat_ stays null and the picture is left out at
        // its closing brace. Negative sizes become 0, which counts as not given. \bin data is
        // turned into hex so that both notations share one buffer and one decoding step.
        if (w == QLatin1String("pngblip"))
            bildformat_ = "PNG";
        else if (w == QLatin1String("jpegblip"))
            bildformat_ = "JPG";
        else if (w == QLatin1String("picwgoal"))
            bildBreite_ = std::max(0, twips(zahl));
        else if (w == QLatin1String("pichgoal"))
            bildHoehe_ = std::max(0, twips(zahl));
        else if (w == QLatin1String("bin") && hatZahl) {
            // binary picture data: take the bytes as they stand
            for (QChar ch : binaer(zahl))
                bilddaten_ += QByteArray(1, static_cast<char>(ch.unicode())).toHex();
        }
    }

    // A word of the text's flow: paragraph and line breaks, tabs and cells, resets of the
    // character and paragraph format, skipped binary data. True when w is one.
    bool textwort(Gruppe& g, const QString& w, bool hatZahl, int zahl)
    {
        // The data has to be jumped over as a block, or braces and backslashes in it would be read
        // as groups and control words.
        if (w == QLatin1String("bin") && hatZahl) {
            binaer(zahl);
            return true;
        }
        // Kept for the lookup in the second pass; it serves text that has no \f of its own.
        if (w == QLatin1String("deff")) {
            standardschrift = zahl;
            return true;
        }
        if (w == QLatin1String("plain")) {
            g.z = Zeichen{};
            return true;
        }
        // Also clears the bullet flag, so the next paragraph is a list item only if it is marked
        // again.
        if (w == QLatin1String("pard")) {
            g.a = Absatz{};
            return true;
        }
        if (w == QLatin1String("par")) {
            absatz(g);
            return true;
        }
        // A section or page break is kept only as the end of a paragraph.
        if (w == QLatin1String("sect") || w == QLatin1String("page")) {
            absatz(g);
            return true;
        }
        // Breaks the line but stays in the same paragraph, with its format and its bullet.
        if (w == QLatin1String("line")) {
            if (g.ziel == Ziel::Text)
                senke_.zeilenumbruch(g.z);
            return true;
        }
        if (w == QLatin1String("tab")) {
            zeichen(g, QStringLiteral("\t"));
            return true;
        }
        // Tables are flattened: each cell ends with a tab and \row ends the paragraph, so a row of
        // "a" and "b" reads "a", tab, "b", tab.
        if (w == QLatin1String("cell") || w == QLatin1String("nestcell")) {
            zeichen(g, QStringLiteral("\t"));
            return true;
        }
        if (w == QLatin1String("row")) {
            absatz(g);
            return true;
        }
        return false;
    }

    // A character format word. True when w is one.
    bool zeichenformat(Gruppe& g, const QString& w, bool hatZahl, int zahl)
    {
        // A switch without a number turns the format on: \b and \b1 mean bold, \b0 ends it.
        const bool an = !hatZahl || zahl != 0;
        if (w == QLatin1String("b")) {
            g.z.fett = an;
            return true;
        }
        if (w == QLatin1String("i")) {
            g.z.kursiv = an;
            return true;
        }
        // The kinds of underline are all shown as the plain one.
        if (w == QLatin1String("ul") || w == QLatin1String("uld") || w == QLatin1String("uldb") || w == QLatin1String("ulw") ||
            w == QLatin1String("uldash") || w == QLatin1String("ulth")) {
            g.z.unterstrichen = an;
            return true;
        }
        if (w == QLatin1String("ulnone")) {
            g.z.unterstrichen = false;
            return true;
        }
        if (w == QLatin1String("strike")) {
            g.z.durchgestrichen = an;
            return true;
        }
        if (w == QLatin1String("f")) {
            g.z.font = zahl;
            return true;
        }
        if (w == QLatin1String("fs")) {
            // A missing, zero or negative size falls back to 24 half-points, which is 12 pt;
            // \fs9999 is held at 3276.
            g.z.halbpunkte = hatZahl && zahl > 0 ? std::min(zahl, MaxHalbpunkte) : 24;
            return true;
        }
        if (w == QLatin1String("cf")) {
            // Taken as it stands; the index is checked against the table when the text is
            // formatted.
            g.z.farbe = zahl;
            return true;
        }
        // Highlight and background colours share one field, so the last word given wins.
        if (w == QLatin1String("highlight") || w == QLatin1String("cb") || w == QLatin1String("chcbpat")) {
            g.z.hervorhebung = zahl;
            return true;
        }
        return false;
    }

    // A paragraph format word: alignment, indents, bullets. True when w is one.
    bool absatzformat(Gruppe& g, const QString& w, int zahl)
    {
        // The codes 0 to 3 are those that alignment() turns into Qt's flags.
        if (w == QLatin1String("ql")) {
            g.a.ausrichtung = 0;
            return true;
        }
        if (w == QLatin1String("qr")) {
            g.a.ausrichtung = 1;
            return true;
        }
        if (w == QLatin1String("qc")) {
            g.a.ausrichtung = 2;
            return true;
        }
        if (w == QLatin1String("qj")) {
            g.a.ausrichtung = 3;
            return true;
        }
        if (w == QLatin1String("li") || w == QLatin1String("lin")) {
            g.a.links = twips(zahl);
            return true;
        }
        if (w == QLatin1String("fi")) {
            // May be negative for a hanging indent: \li360\fi-360 starts the first line at 0 and
            // the others at 360 twips.
            g.a.erste = twips(zahl);
            return true;
        }
        if (w == QLatin1String("ri") || w == QLatin1String("rin")) {
            g.a.rechts = twips(zahl);
            return true;
        }
        // The list table is skipped, so \ls marks a bullet whichever list it names.
        if (w == QLatin1String("pnlvlblt") || w == QLatin1String("ls")) {
            g.a.aufzaehlung = true;
            return true;
        }
        return false;
    }

    // A word that stands for a character: \u with its fallback count \uc, dashes, quotes,
    // bullets and spaces; every other control word is ignored.
    void zeichenwort(Gruppe& g, const QString& w, bool hatZahl, int zahl)
    {
        if (w == QLatin1String("uc")) {
            g.uc = hatZahl ? std::clamp(zahl, 0, MaxUc) : 1;
            return;
        }
        if (w == QLatin1String("u") && hatZahl) {
            // a 16-bit code, negative ones counted from 65536; anything else is no character
            const int code = zahl < 0 ? zahl + 65536 : zahl;
            const QChar zeichenwert =
                code >= 0 && code <= 0xFFFF ? QChar(static_cast<char16_t>(code)) : QChar(QChar::ReplacementCharacter);
            zeichen(g, QString(zeichenwert));
            // Set only after the character has been handed on, or the count would swallow the
            // character itself.
            if (g.ziel == Ziel::Text)
                ueberspringen_ = g.uc;
            return;
        }
        static const QHash<QString, char16_t> sonder{
            {QStringLiteral("emdash"), 0x2014}, {QStringLiteral("endash"), 0x2013},    {QStringLiteral("lquote"), 0x2018},
            {QStringLiteral("rquote"), 0x2019}, {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D},
            {QStringLiteral("bullet"), 0x2022}, {QStringLiteral("emspace"), 0x2003},   {QStringLiteral("enspace"), 0x2002}};
        // A word not found here leaves no trace in the text.
        auto it = sonder.find(w);
        if (it != sonder.end())
            zeichen(g, QString(QChar(it.value())));
    }

    QString s_;
    Senke& senke_;
    // The next unread character; the methods that read from s_ move it on, and lesen() goes on
    // from where they stop.
    int i_ = 0;
    bool erstesInGruppe_ = false;
    bool stern_ = false;
    Absatz letzterAbsatz_;
    int ueberspringen_ = 0;
    int zuTief_ = 0;  // groups opened beyond MaxTiefe and not yet closed
    // -1 while no font entry is open.
    int schriftnummer_ = -1;
    QString schriftname_;
    int rot_ = 0, gruen_ = 0, blau_ = 0;
    bool farbeGesetzt_ = false;
    bool bildOffen_ = false;
    // Points to a string literal, so there is nothing to free.
    const char* bildformat_ = nullptr;
    int bildBreite_ = 0, bildHoehe_ = 0;
    // The picture's data as hex digits, whichever way the text gave it.
    QByteArray bilddaten_;
};

// Writes into the document through a cursor that stays at its end. The block being filled gets its
// paragraph format only when the paragraph ends. It refers to the reader of the first pass for
// fonts and colours, so that reader must outlive it.
class DokumentSenke : public Senke {
public:
    DokumentSenke(QTextDocument& doc, const Leser& leser) : doc_(doc), leser_(leser), cur_(&doc) {}

    void text(const QString& t, const Zeichen& z) override
    {
        if (t.isEmpty())
            return;
        cur_.insertText(t, format(z));
        leer_ = false;
    }
    void zeilenumbruch(const Zeichen& z) override
    {
        // A line separator keeps the text in the same block, unlike a new paragraph.
        cur_.insertText(QString(QChar::LineSeparator), format(z));
        leer_ = false;
    }
    void absatzende(const Absatz& a) override
    {
        // Must come before insertBlock, which moves the cursor on: the format belongs to the block
        // just filled.
        absatzFormat(a);
        cur_.insertBlock();
        ++absaetze_;
    }
    void bild(const QImage& img, int bt, int ht) override
    {
        const QString name = QStringLiteral("rtfbild%1").arg(++bilder_);
        // Registered under its name before the image is inserted, since the image format refers to
        // the picture only by that name.
        doc_.addResource(QTextDocument::ImageResource, QUrl(name), img);
        QTextImageFormat f;
        f.setName(name);
        // A size that was not given stays unset, and the picture then shows in its own size.
        if (bt > 0)
            f.setWidth(bt / TwipsPerPixel);
        if (ht > 0)
            f.setHeight(ht / TwipsPerPixel);
        cur_.insertImage(f);
        leer_ = false;
    }
    void ende(const Absatz& a) override
    {
        absatzFormat(a);
        // A document that ends with \par has an empty last block: drop it, as the writer
        // does not write a final \par.
        QTextBlock last = doc_.lastBlock();
        // An empty block has the length 1, its separator. "a\par b\par" makes the blocks "a", "b"
        // and an empty one, which goes; of "a\par\par" one empty paragraph remains.
        if (absaetze_ > 0 && last.length() <= 1 && last.previous().isValid()) {
            QTextCursor c(&doc_);
            c.movePosition(QTextCursor::End);
            c.deletePreviousChar();
        }
    }

private:
    QTextCharFormat format(const Zeichen& z) const
    {
        QTextCharFormat f;
        // Without \f the number is -1 and the default font is looked up. A number missing from the
        // table sets no family, which leaves the document's own font.
        const auto schrift = leser_.schriften.find(z.font >= 0 ? z.font : leser_.standardschrift);
        if (schrift != leser_.schriften.end() && !schrift->second.isEmpty())
            f.setFontFamilies({schrift->second});
        // Divided as a floating-point number so that \fs21 gives 10.5 pt.
        f.setFontPointSize(z.halbpunkte / 2.0);
        if (z.fett)
            f.setFontWeight(QFont::Bold);
        if (z.kursiv)
            f.setFontItalic(true);
        if (z.unterstrichen)
            f.setFontUnderline(true);
        if (z.durchgestrichen)
            f.setFontStrikeOut(true);
        // Index 0 is the automatic colour; it, an index beyond the table and an entry without a
        // value leave the colour unset.
        if (z.farbe > 0 && z.farbe < static_cast<int>(leser_.farben.size()) && leser_.farben[z.farbe])
            f.setForeground(*leser_.farben[z.farbe]);
        if (z.hervorhebung > 0 && z.hervorhebung < static_cast<int>(leser_.farben.size()) && leser_.farben[z.hervorhebung])
            f.setBackground(*leser_.farben[z.hervorhebung]);
        return f;
    }

    // The block format of the paragraph just ended. A bullet paragraph stays in the list of the
    // bullet paragraph before it, which its block took over when it was inserted, so each block
    // joins a list once.
    void absatzFormat(const Absatz& a)
    {
        QTextBlockFormat bf;
        bf.setAlignment(alignment(a.ausrichtung));
        bf.setLeftMargin(a.links / TwipsPerPixel);
        bf.setTextIndent(a.erste / TwipsPerPixel);
        bf.setRightMargin(a.rechts / TwipsPerPixel);
        if (a.aufzaehlung) {
            const QTextBlock vorher = cur_.block().previous();
            // A new list starts when none is open, when the block before is not in the open one,
            // or when that one is full.
            if (!liste_ || !vorher.isValid() || vorher.textList() != liste_ || liste_->count() >= MaxListe) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                // No indent from the list itself, so the left margin taken from \li alone places
                // the paragraph.
                lf.setIndent(0);
                liste_ = cur_.createList(lf);
            }
            // createList already put the block into the list, but setBlockFormat below replaces
            // the whole format; without the index the block would drop out again.
            bf.setObjectIndex(liste_->objectIndex());
        } else {
            // An ordinary paragraph ends the list, and bullets after it begin another.
            liste_ = nullptr;
        }
        // A new block takes over the format of the one before, so a run of like paragraphs needs
        // no change here.
        if (cur_.blockFormat() != bf)
            cur_.setBlockFormat(bf);
    }

    QTextDocument& doc_;
    const Leser& leser_;
    QTextCursor cur_;
    // Owned by the document; null while no list is open.
    QTextList* liste_ = nullptr;
    int absaetze_ = 0;
    int bilder_ = 0;
    bool leer_ = true;
};

// Gathers the text without formats. toPlain returns what it collected, while read uses it in the
// first pass only to let the parser run and throws the text away.
class TextSenke : public Senke {
public:
    QString out;
    void text(const QString& t, const Zeichen&) override { out += t; }
    void zeilenumbruch(const Zeichen&) override { out += QStringLiteral("\r\n"); }
    void absatzende(const Absatz&) override
    {
        out += QStringLiteral("\r\n");
        ++absaetze_;
    }
    // A picture leaves no mark in the plain text.
    void bild(const QImage&, int, int) override {}
    void ende(const Absatz&) override
    {
        // Takes off the break of a final \par, as the document receiver drops its empty last
        // block: "a\par b\par" gives "a\r\nb".
        if (absaetze_ > 0 && out.endsWith(QStringLiteral("\r\n")))
            out.chop(2);
    }

private:
    int absaetze_ = 0;
};

}  // namespace

// White space before the opening brace is allowed; an empty text is not RTF.
bool isRtf(const QString& text)
{
    return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
}

// Replaces the content of doc in either case. False means that the source was not RTF and went in
// as plain text, not that reading failed.
bool read(const QString& quelle, QTextDocument& doc)
{
    doc.clear();
    if (!isRtf(quelle)) {
        doc.setPlainText(quelle);
        return false;
    }
    // The font and colour tables come first; one pass collects them so the second pass can
    // resolve indexes while it writes the text.
    TextSenke leer;
    Leser tabellen(quelle, leer);
    tabellen.lesen();
    // Keeps a reference to tabellen, whose pass must be finished before the second one looks up
    // fonts and colours.
    DokumentSenke senke(doc, tabellen);
    Leser haupt(quelle, senke);
    haupt.lesen();
    return true;
}

// One pass is enough, since plain text needs neither fonts nor colours; a source that is not RTF
// comes back unchanged.
QString toPlain(const QString& quelle)
{
    if (!isRtf(quelle))
        return quelle;
    TextSenke senke;
    Leser leser(quelle, senke);
    leser.lesen();
    return senke.out;
}

// The reverse of alignment(). Tests single bits because the flags may also hold a vertical part;
// with no horizontal match the answer is 0, left.
int alignmentCode(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    return 0;
}

// An unknown code is aligned left, like 0.
Qt::Alignment alignment(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

QString plainText(const QTextDocument& doc)
{
    // Blocks and line separators come out of toPlainText as "\n"; they end as "\r\n", the line end
    // that toPlain uses too.
    QString t = doc.toPlainText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    t.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Each picture stands in the text as one such character, so "a", a picture and "b" give "ab".
    t.remove(QChar::ObjectReplacementCharacter);
    return t;
}

}  // namespace rtf

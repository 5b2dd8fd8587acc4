// The chart's text form: a chart written as and read from its JSON text, the undo steps that keep
// whole states as that text, and the chart files.
#include "chart/chart.h"
#include "sys/gehalten.h"

#include <QFile>
#include <QUndoStack>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>

namespace fc {

// ---- text form ----

namespace {

// fromText accepts versions from 1 up to this number. Raising it keeps older texts readable, while
// a build with the smaller number refuses the newer ones.
constexpr int kFormatVersion = 1;
const char* const kFormatName = "kindrel-chart";

// The form is #AARRGGBB, so opaque red becomes #ffff0000. Alpha comes first, and Scalar::colour
// reads the same form back, which keeps translucent colours intact over a round trip.
QString colourText(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

}  // namespace

namespace textform {

// A compact JSON writer for the chart text, built in one buffer (far faster for charts of
// thousands of boxes than a document tree).
class JsonOut {
public:
    QByteArray out;
    void raw(const char* t) { out += t; }
    // Writes the comma due before the key, then sets pendingValue_ so that the value after the
    // colon gets none. The name goes out unescaped, so it has to be plain text without quotes or
    // backslashes.
    void key(const char* k)
    {
        sep();
        out += '"';
        out += k;
        out += "\":";
        first_ = true;
        pendingValue_ = true;
    }
    // The bracket counts as an element of the enclosing container and may need a comma itself;
    // after it the first element inside needs none. No stack is kept, so the caller has to pair
    // each begin with the matching end.
    void begin(char c)
    {
        sep();
        out += c;
        first_ = true;
    }
    void end(char c)
    {
        // The container just closed was an element of the one around it, so whatever follows there
        // needs a comma, even when the closed one was empty.
        out += c;
        first_ = false;
    }
    void str(const QString& v)
    {
        sep();
        out += '"';
        const QByteArray u = v.toUtf8();
        for (const char ch : u) {
            // A plain char may be signed; without the cast the bytes of non-ASCII characters could
            // be negative and fall under the c < 0x20 test.
            const unsigned char c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
            }
        }
        out += '"';
    }
    void num(double v)
    {
        sep();
        // JSON has no notation for infinity or NaN, so both are written as 0.
        if (!std::isfinite(v))
            v = 0;
        // Whole values are written without fraction or exponent: 120.0 becomes 120, while 0.1
        // takes the shortest digits that read back as the same double. The bound of 1e15 also
        // keeps the cast to qint64 within range.
        if (v == std::floor(v) && std::abs(v) < 1e15)
            out += QByteArray::number(qint64(v));
        else
            out += QByteArray::number(v, 'g', QLocale::FloatingPointShortest);
    }
    void num(int v)
    {
        sep();
        out += QByteArray::number(v);
    }
    void boolean(bool v)
    {
        sep();
        out += v ? "true" : "false";
    }
    void colour(const QColor& c) { str(colourText(c)); }

private:
    // Decides on the comma before a key, value or opening bracket. Writing key m, 3, key x, 4
    // inside an object runs: key m first, no comma; 3 pending, no comma; key x gets a comma; 4
    // pending, no comma. The result is "m":3,"x":4.
    void sep()
    {
        if (pendingValue_) {
            pendingValue_ = false;
            first_ = false;
            return;
        }
        if (!first_)
            out += ',';
        first_ = false;
    }
    // True while the current container has no element yet.
    bool first_ = true;
    // True between a key and its value.
    bool pendingValue_ = false;
};

// The writer and, while the boxes are written, each written box's place in the text (groups and
// lines name their boxes by it).
struct Writer {
    JsonOut j;
    // Filled by writeTextBoxes and looked up by the group and line writers, so the boxes have to
    // be written before both. A box that is absent here was left out of the text.
    std::unordered_map<const Box*, int> index;
};

}  // namespace textform

// The chart's own settings: format, document, font, colours, picture, options, patterns, shapes.
void Chart::writeTextHeader(textform::Writer& out) const
{
    textform::JsonOut& j = out.j;
    j.key("format");
    j.str(QString::fromLatin1(kFormatName));
    j.key("version");
    j.num(kFormatVersion);
    j.key("doc");
    // The two corners, left, top, right and bottom, not a width and height; applyTextSettings
    // builds the rectangle from two points.
    j.begin('[');
    j.num(doc_.left());
    j.num(doc_.top());
    j.num(doc_.right());
    j.num(doc_.bottom());
    j.end(']');
    j.key("font");
    j.str(chartFont.toString());
    j.key("back");
    j.colour(backColor);
    j.key("shadow");
    j.colour(shadowColor);
    j.key("picture");
    j.str(backgroundPath);
    j.key("picturePos");
    j.num(picturePos);
    j.key("readOnly");
    j.boolean(readOnly_);
    const ChartOptions& o = options;
    j.key("options");
    // The options have no keys, their place in the array is their meaning. The reader takes them
    // only when there are exactly 14, in this order, so an entry added, dropped or moved here has
    // to change there as well.
    j.begin('[');
    j.num(o.gridSize);
    j.num(o.gridStyle);
    j.colour(o.gridColor);
    j.boolean(o.alignToGrid);
    j.boolean(o.showGrid);
    j.num(o.snapStyle);
    j.num(o.snapDistance);
    j.boolean(o.showToolTips);
    j.num(o.toolTipStyle);
    j.num(o.undoDepth);
    j.num(o.arrowCrossings);
    j.num(o.crossRadius);
    j.num(o.lineGridSize);
    j.boolean(o.showPageMarks);
    j.end(']');
    j.key("patterns");
    j.begin('[');
    for (const AnchorPattern& p : patterns_) {
        // Seven values to a pattern; applyTextSettings drops a pattern of any other length.
        j.begin('[');
        j.str(p.name);
        j.num(p.in.x());
        j.num(p.in.y());
        j.num(p.out.x());
        j.num(p.out.y());
        j.num(p.markStyle);
        j.colour(p.color);
        j.end(']');
    }
    j.end(']');
    j.key("shapes");
    j.begin('[');
    for (const QString& n : shapes_)
        j.str(n);
    j.end(']');
}

// The boxes, one object each, temporary boxes (tag -1) left out; numbers the written ones.
void Chart::writeTextBoxes(textform::Writer& out) const
{
    textform::JsonOut& j = out.j;
    out.index.reserve(boxes_.size());
    j.key("boxes");
    j.begin('[');
    for (const Box* b : boxes_) {
        // Skipping a box makes the numbers in the text differ from the places in boxes_. With
        // boxes A, a temporary one and B, A gets 0 and B gets 1, which is also their order when
        // the text is read.
        if (b->tag == -1)
            continue;
        const int at = int(out.index.size());
        out.index.emplace(b, at);
        const QRectF r = b->bounds();
        j.begin('{');
        j.key("r");
        j.begin('[');
        j.num(r.x());
        j.num(r.y());
        j.num(r.width());
        j.num(r.height());
        j.end(']');
        j.key("u");
        j.str(b->userString);
        j.key("n");
        // The tag goes out as a string because the reader's integers end at 2147483647 and its
        // numbers pass through a double; makeTextBoxes turns the string back with toLongLong.
        j.str(QString::number(b->tag));
        j.key("ud");
        j.num(b->userData);
        j.key("t");
        j.str(b->text);
        j.key("t2");
        j.str(b->secondText);
        j.key("tip");
        j.str(b->toolTipText);
        j.key("tc");
        j.colour(b->textColor);
        j.key("tp");
        j.num(b->textPlacement);
        // The key is written just for a box with a font of its own. When it is missing,
        // BoxIn::font stays empty and the new box gets no font assigned.
        if (b->font) {
            j.key("f");
            j.str(b->font->toString());
        }
        j.key("pic");
        j.str(b->picturePath);
        j.key("pp");
        j.num(b->picturePos);
        j.key("fill");
        j.colour(b->fillColor);
        j.key("fill2");
        j.colour(b->fillColor2);
        j.key("g");
        j.num(b->gradient);
        j.key("fc");
        j.colour(b->frameColor);
        j.key("tr");
        j.boolean(b->transparent);
        j.key("sh");
        j.begin('[');
        j.num(b->shadowX);
        j.num(b->shadowY);
        j.end(']');
        j.key("shape");
        j.str(b->shape);
        j.key("pat");
        j.str(b->pattern);
        j.key("lk");
        j.boolean(b->locked);
        j.key("vis");
        j.boolean(b->isVisible());
        j.key("sel");
        j.boolean(b->isSelected());
        j.key("st");
        j.num(b->boxStyle);
        j.key("z");
        j.num(b->zValue());
        j.key("ex");
        j.begin('[');
        j.boolean(b->expandable);
        j.boolean(b->expanded);
        j.end(']');
        j.key("mnp");
        j.num(b->mnpHandlesMask);
        j.end('}');
    }
    j.end(']');
}

// The groups whose master was written: the master's number and each written member's.
void Chart::writeTextGroups(textform::Writer& out) const
{
    textform::JsonOut& j = out.j;
    j.key("groups");
    j.begin('[');
    for (const Group* g : groups_) {
        // A group cannot be named in the text without its master's number, so when the master is a
        // temporary box the whole group is left out, even if its members were written.
        const auto m = out.index.find(g->master_);
        if (m == out.index.end())
            continue;
        j.begin('{');
        j.key("m");
        j.num(m->second);
        j.key("x");
        j.begin('[');
        for (const Group::Member& x : g->members_) {
            const auto i = out.index.find(x.box);
            if (i == out.index.end())
                continue;
            // Five values to a member, the box's number and then its four margins. sectionsFault
            // refuses the whole text for any other count.
            j.begin('[');
            j.num(i->second);
            j.num(x.l);
            j.num(x.t);
            j.num(x.r);
            j.num(x.b);
            j.end(']');
        }
        j.end(']');
        j.end('}');
    }
    j.end(']');
}

// The lines between written boxes, one array each, then the defaults of new lines.
void Chart::writeTextLines(textform::Writer& out) const
{
    textform::JsonOut& j = out.j;
    j.key("lines");
    j.begin('[');
    for (const Line* l : lines_) {
        // Both ends have to be written boxes. A line that touches a temporary box has no number
        // for that end and is left out with it.
        const auto from = out.index.find(l->from_), to = out.index.find(l->to_);
        if (from == out.index.end() || to == out.index.end())
            continue;
        // 21 values in a fixed order that makeTextLines reads by position, 0 and 1 being the box
        // numbers and 20 the selection. sectionsFault refuses shorter arrays but lets longer ones
        // pass, so a new value belongs at the end.
        j.begin('[');
        j.num(from->second);
        j.num(to->second);
        j.num(l->form);
        j.num(l->segments);
        j.num(l->firstOrientation);
        j.num(l->startSymbol);
        j.num(l->middleSymbol);
        j.num(l->endSymbol);
        j.num(l->startSize);
        j.num(l->middleSize);
        j.num(l->endSize);
        j.colour(l->symbolFill);
        j.boolean(l->autoRoute);
        j.num(l->inFront);
        j.num(l->penStyle);
        j.num(l->penWidth);
        j.num(l->shadowX);
        j.num(l->shadowY);
        j.colour(l->color);
        j.boolean(l->locked);
        j.boolean(l->isSelected());
        j.end(']');
    }
    j.end(']');
    const LineDefaults& d = lineDefaults;
    j.key("lineDefaults");
    // 16 values, read by position and taken only at exactly that count. The list resembles a
    // line's but has no first orientation, lock or selection, so the positions of the two differ.
    j.begin('[');
    j.num(d.form);
    j.num(d.segments);
    j.num(d.startSymbol);
    j.num(d.middleSymbol);
    j.num(d.endSymbol);
    j.num(d.startSize);
    j.num(d.middleSize);
    j.num(d.endSize);
    j.colour(d.symbolFill);
    j.boolean(d.autoRoute);
    j.num(d.inFront);
    j.num(d.penStyle);
    j.num(d.penWidth);
    j.num(d.shadowX);
    j.num(d.shadowY);
    j.colour(d.color);
    j.end(']');
}

// The sections and their keys come in a fixed order, so an unchanged chart gives the same text
// again; recordUndo relies on this when it compares two texts. Boxes go before groups and lines
// because those look up the box numbers.
QString Chart::toText() const
{
    textform::Writer out;
    out.j.begin('{');
    writeTextHeader(out);
    writeTextBoxes(out);
    writeTextGroups(out);
    writeTextLines(out);
    out.j.end('}');
    return QString::fromUtf8(out.j.out);
}

namespace textform {

// A scalar of the chart text, converted as the text form's reader expects: numbers that are not
// whole give the default of an integer read, other types the default of their read.
struct Scalar {
    // Missing is the state of a scalar that was never read, so an absent key and a value of the
    // wrong type both end in the default of the conversions below.
    enum Kind { Missing, Null, Number, String, Bool, Compound } kind = Missing;
    double d = 0;
    bool b = false;
    QString s;
    bool isNumber() const { return kind == Number; }
    int toInt(int def = 0) const
    {
        // 3.5 and 2147483648 both give the default instead of being rounded or cut off. The range
        // test also comes before the cast, which would be undefined for a double that does not fit
        // an int.
        if (kind != Number || d != std::floor(d) || std::abs(d) > 2147483647.0)
            return def;
        return int(d);
    }
    double toDouble() const { return kind == Number ? d : 0; }
    bool toBool(bool def = false) const { return kind == Bool ? b : def; }
    QString toString(const QString& def = QString()) const { return kind == String ? s : def; }
    QColor colour(const QColor& fallback) const
    {
        // A value that is not a string and a string that names no colour both end as an invalid
        // QColor and give the fallback.
        const QColor c = kind == String ? QColor::fromString(s) : QColor();
        return c.isValid() ? c : fallback;
    }
};

// A reader of the chart text straight from its characters, without a document tree in between.
class JsonIn {
public:
    // Keeps bare pointers into the string, so the string has to outlive the reader and stay
    // unchanged while it is in use.
    explicit JsonIn(const QString& t) : p_(t.constData()), end_(t.constData() + t.size()) {}
    bool ok() const { return ok_; }
    // Moving to the end makes later reads find nothing and the loops stop, so callers need not
    // test after every step. ok_ is not set back again. atEnd() is true after a failure too, hence
    // it says nothing without ok().
    void fail()
    {
        ok_ = false;
        p_ = end_;
    }
    void ws()
    {
        while (p_ < end_ && (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\r' || *p_ == u'\t'))
            ++p_;
    }
    // Skips white space and looks at the next character without consuming it, so callers can
    // choose a branch and leave the reading to it.
    bool at(char16_t c)
    {
        ws();
        return p_ < end_ && *p_ == c;
    }
    bool eat(char16_t c)
    {
        if (!at(c))
            return false;
        ++p_;
        return true;
    }
    void expect(char16_t c)
    {
        if (!eat(c))
            fail();
    }
    bool atEnd()
    {
        ws();
        return p_ >= end_;
    }
    // Runs `item` for each element of an array, `member(key)` for each member of an object.
    template <class F>
    void array(F item)
    {
        // The item callback has to consume exactly one value, otherwise the search for the comma
        // or the closing bracket goes astray. An empty array calls it not at all. In [1,] the
        // comma demands another value, finds the bracket and the read fails.
        expect(u'[');
        if (!enter())
            return;
        if (!eat(u']')) {
            do
                item();
            while (ok_ && eat(u','));
            expect(u']');
        }
        --depth_;
    }
    template <class F>
    void object(F member)
    {
        expect(u'{');
        if (!enter())
            return;
        members(member);
        --depth_;
    }
    template <class F>
    void members(F member)
    {
        // An empty object ends here. After a comma another key is required, so a trailing comma
        // before the brace fails. The member callback has to consume the value of its key, also
        // for keys it does not know.
        if (eat(u'}'))
            return;
        do {
            QString k;
            if (!string(k)) {
                fail();
                return;
            }
            expect(u':');
            if (!ok_)
                return;
            member(k);
        } while (ok_ && eat(u','));
        expect(u'}');
    }
    bool string(QString& out)
    {
        // Returns false without failing when there is no opening quote; both callers turn that
        // into a failure themselves.
        if (!eat(u'"'))
            return false;
        const QChar* start = p_;
        while (p_ < end_ && *p_ != u'"' && *p_ != u'\\')
            ++p_;
        if (p_ < end_ && *p_ == u'"') {  // the common case: no escapes
            out = QString(start, p_ - start);
            ++p_;
            return true;
        }
        // An escape was met, or the text ended. What was scanned so far is kept and the rest is
        // added character by character.
        out = QString(start, p_ - start);
        while (p_ < end_ && *p_ != u'"') {
            if (*p_ < u' ') {
                fail();
                return false;
            }
            if (*p_ != u'\\') {
                out += *p_++;
                continue;
            }
            // A backslash as the very last character leaves the loop, and the check for the
            // closing quote below then fails the read.
            if (++p_ >= end_)
                break;
            const char16_t c = p_->unicode();
            ++p_;
            switch (c) {
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'/': out += u'/'; break;
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'u': {
                if (end_ - p_ < 4) {
                    fail();
                    return false;
                }
                bool good = false;
                const ushort v = QStringView(p_, 4).toUShort(&good, 16);
                if (!good) {
                    fail();
                    return false;
                }
                out += QChar(v);
                p_ += 4;
                break;
            }
            default: fail(); return false;
            }
        }
        if (p_ >= end_) {
            fail();
            return false;
        }
        ++p_;
        return true;
    }
    // Any value; arrays and objects are skipped and reported as compound.
    Scalar value()
    {
        // The first character decides the kind. word() moves on only after a full match, so the
        // three words can be tried in turn; whatever is left is taken for a number, and number()
        // fails when it is none.
        Scalar v;
        ws();
        if (p_ >= end_) {
            fail();
            return v;
        }
        const char16_t c = p_->unicode();
        if (c == u'"') {
            v.kind = Scalar::String;
            if (!string(v.s))
                fail();
        } else if (c == u'{' || c == u'[') {
            v.kind = Scalar::Compound;
            skip();
        } else if (word(u"true")) {
            v.kind = Scalar::Bool;
            v.b = true;
        } else if (word(u"false")) {
            v.kind = Scalar::Bool;
        } else if (word(u"null")) {
            v.kind = Scalar::Null;
        } else {
            v.kind = Scalar::Number;
            v.d = number();
        }
        return v;
    }
    void skip()
    {
        // Calls itself for nested values and value() for scalars, while value() comes back here
        // just for brackets. The two therefore do not call each other without consuming text, and
        // enter() limits how deep they go.
        ws();
        if (at(u'{'))
            object([&](const QString&) { skip(); });
        else if (at(u'['))
            array([&] { skip(); });
        else
            value();
    }
    // The scalars of an array (nested values count as compound).
    std::vector<Scalar> scalars()
    {
        std::vector<Scalar> v;
        array([&] { v.push_back(value()); });
        return v;
    }

private:
    // Nesting deeper than any chart text is refused rather than followed.
    bool enter()
    {
        // The limit bounds the recursion and thus the stack: level 32 is entered, level 33 fails
        // the read. The groups, the deepest section written here, need five. The count is taken
        // back at once because array and object return without lowering it themselves.
        if (!ok_ || ++depth_ > 32) {
            fail();
            --depth_;
            return false;
        }
        return true;
    }
    bool word(std::u16string_view w)
    {
        // Checks the remaining length first, since the loop below indexes past p_. Without a full
        // match p_ stays where it was.
        if (size_t(end_ - p_) < w.size())
            return false;
        for (size_t i = 0; i < w.size(); ++i)
            if (p_[i].unicode() != w[i])
                return false;
        p_ += w.size();
        return true;
    }
    double number()
    {
        char buf[64];
        int n = 0;
        // Stops at 63 characters to leave room for the closing zero. The rest of a longer run
        // stays unread, and the caller then fails because it finds a digit where a comma or
        // bracket has to be.
        while (p_ < end_ && n < 63) {
            const char16_t c = p_->unicode();
            if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E'))
                break;
            buf[n++] = char(c);
            ++p_;
        }
        buf[n] = 0;
        char* stop = nullptr;
        const double d = n ? std::strtod(buf, &stop) : 0;
        // The filter above lets through any mix of digits, signs, dots and exponents, so strtod
        // has to have used all of it. For 1-2 it stops at the minus sign and the read fails.
        if (!n || stop != buf + n)
            fail();
        return d;
    }
    const QChar* p_;
    const QChar* end_;
    bool ok_ = true;
    int depth_ = 0;
};

// One box as read, holding the defaults for keys the text lacks. readBox repeats the same defaults
// as fallbacks for values of the wrong type, so a change to one has to be made in both places.
struct BoxIn {
    double r[4] = {0, 0, 0, 0};
    // The number of values found, not of those stored: 0 without a rectangle, -1 when it was no
    // array. sectionsFault accepts 4 and nothing else.
    int rCount = 0;
    bool rFinite = true;
    QString u, n, t, t2, tip, pic, pat, shape = QStringLiteral("Rectangle");
    std::optional<QString> font;
    QColor tc = Qt::black, fill = QColor(0, 255, 0), fill2 = Qt::white, fc = Qt::black;
    int ud = 0, tp = TextMiddle, pp = 2, g = 0, st = 0, mnp = 0, shX = 0, shY = 0;
    bool tr = false, lk = false, vis = true, sel = false, ex0 = false, ex1 = true;
    double z = 0;
};

// The values stay raw here. sectionsFault checks the numbers against the boxes before
// makeTextGroups uses them as indices.
struct GroupIn {
    Scalar master;
    std::vector<std::vector<Scalar>> members;
};

// The sections of a chart text as read, before any of them reaches the chart.
struct Sections {
    Scalar format, version, picture, pos, readOnly;
    std::optional<QString> font;
    QColor back = Qt::white, shadow = Qt::gray;
    std::vector<Scalar> docArr, opts, lineDef;
    std::vector<std::vector<Scalar>> pats, lineArr;
    QStringList shapeList;
    std::vector<BoxIn> boxIn;
    std::vector<GroupIn> groupIn;
    bool boxesDamaged = false;
};

}  // namespace textform

namespace {

using textform::BoxIn;
using textform::GroupIn;
using textform::JsonIn;
using textform::Scalar;
using textform::Sections;

// One box object; a member of the wrong kind keeps its default, a rectangle that is not an array
// is marked damaged.
BoxIn readBox(JsonIn& in)
{
    BoxIn b;
    in.object([&](const QString& bk) {
        if (bk == u"r") {
            if (!in.at(u'[')) {
                // The value still has to be consumed, or the reader would lose its place in the
                // object.
                in.skip();
                b.rCount = -1;
                return;
            }
            const std::vector<Scalar> r = in.scalars();
            b.rCount = int(r.size());
            // At most four values are stored, but rCount keeps the full size, so a rectangle of
            // five is refused and not silently cut.
            for (int i = 0; i < 4 && i < b.rCount; ++i) {
                if (!r[i].isNumber() || !std::isfinite(r[i].d))
                    b.rFinite = false;
                b.r[i] = r[i].d;
            }
            return;
        }
        // The two array keys are left unread for their own branch at the end. For all others the
        // value is consumed before the key is compared, so an unknown key needs no branch to be
        // skipped.
        const Scalar x = bk == u"sh" || bk == u"ex" ? Scalar{} : in.value();
        if (bk == u"u")
            b.u = x.toString();
        else if (bk == u"n")
            b.n = x.toString();
        else if (bk == u"ud")
            b.ud = x.toInt();
        else if (bk == u"t")
            b.t = x.toString();
        else if (bk == u"t2")
            b.t2 = x.toString();
        else if (bk == u"tip")
            b.tip = x.toString();
        else if (bk == u"tc")
            b.tc = x.colour(Qt::black);
        else if (bk == u"tp")
            b.tp = x.toInt(TextMiddle);
        else if (bk == u"f")
            b.font = x.toString();
        else if (bk == u"pic")
            b.pic = x.toString();
        else if (bk == u"pp")
            b.pp = x.toInt(2);
        else if (bk == u"fill")
            b.fill = x.colour(QColor(0, 255, 0));
        else if (bk == u"fill2")
            b.fill2 = x.colour(Qt::white);
        else if (bk == u"g")
            b.g = x.toInt();
        else if (bk == u"fc")
            b.fc = x.colour(Qt::black);
        else if (bk == u"tr")
            b.tr = x.toBool();
        else if (bk == u"shape")
            b.shape = x.toString(QStringLiteral("Rectangle"));
        else if (bk == u"pat")
            b.pat = x.toString();
        else if (bk == u"lk")
            b.lk = x.toBool();
        else if (bk == u"vis")
            b.vis = x.toBool(true);
        else if (bk == u"sel")
            b.sel = x.toBool();
        else if (bk == u"st")
            b.st = x.toInt();
        else if (bk == u"z")
            b.z = x.toDouble();
        else if (bk == u"mnp")
            b.mnp = x.toInt();
        else if (bk == u"sh" || bk == u"ex") {
            if (!in.at(u'[')) {
                in.skip();
                return;
            }
            const std::vector<Scalar> a = in.scalars();
            // Stands in for entries a short array lacks. Being Missing, it gives the defaults: an
            // empty ex array means not expandable but expanded.
            const Scalar none;
            const Scalar& a0 = a.size() > 0 ? a[0] : none;
            const Scalar& a1 = a.size() > 1 ? a[1] : none;
            if (bk == u"sh") {
                b.shX = a0.toInt();
                b.shY = a1.toInt();
            } else {
                b.ex0 = a0.toBool();
                b.ex1 = a1.toBool(true);
            }
        }
    });
    return b;
}

// One group object: its master and its members (an entry that is not an array stays empty and
// is refused later).
GroupIn readGroup(JsonIn& in)
{
    GroupIn g;
    if (!in.at(u'{')) {
        // The master stays Missing, which sectionsFault refuses as an invalid number.
        in.skip();
        return g;
    }
    in.object([&](const QString& gk) {
        if (gk == u"m")
            g.master = in.value();
        else if (gk == u"x")
            in.array([&] {
                if (in.at(u'['))
                    g.members.push_back(in.scalars());
                else {
                    in.skip();
                    g.members.emplace_back();
                }
            });
        else
            in.skip();
    });
    return g;
}

// The top object, section by section; unknown keys are skipped.
void readSections(JsonIn& in, Sections& s)
{
    // The keys may come in any order, as nothing is applied or cross-checked until the whole text
    // is read. A key met twice replaces single values and flat arrays, but the lists of boxes,
    // groups, lines, patterns and shapes grow. A section that has to be an array fails the read
    // when it is not.
    in.object([&](const QString& k) {
        if (k == u"format")
            s.format = in.value();
        else if (k == u"version")
            s.version = in.value();
        else if (k == u"doc")
            s.docArr = in.scalars();
        else if (k == u"font") {
            const Scalar f = in.value();
            s.font = f.toString();
        } else if (k == u"back")
            s.back = in.value().colour(Qt::white);
        else if (k == u"shadow")
            s.shadow = in.value().colour(Qt::gray);
        else if (k == u"picture")
            s.picture = in.value();
        else if (k == u"picturePos")
            s.pos = in.value();
        else if (k == u"readOnly")
            s.readOnly = in.value();
        else if (k == u"options")
            s.opts = in.scalars();
        else if (k == u"lineDefaults")
            s.lineDef = in.scalars();
        else if (k == u"patterns")
            in.array([&] {
                if (in.at(u'['))
                    s.pats.push_back(in.scalars());
                else
                    in.skip();
            });
        else if (k == u"shapes")
            in.array([&] {
                const Scalar v = in.value();
                s.shapeList << v.toString();
            });
        else if (k == u"lines")
            in.array([&] {
                if (in.at(u'['))
                    s.lineArr.push_back(in.scalars());
                else {
                    in.skip();
                    // The empty entry is too short for a line and gets the text refused, whereas a
                    // pattern that is no array is simply dropped above.
                    s.lineArr.emplace_back();
                }
            });
        else if (k == u"groups")
            in.array([&] { s.groupIn.push_back(readGroup(in)); });
        else if (k == u"boxes")
            in.array([&] {
                if (!in.at(u'{')) {
                    in.skip();
                    s.boxesDamaged = true;
                    return;
                }
                s.boxIn.push_back(readBox(in));
            });
        else
            in.skip();
    });
}

// Why the sections cannot make a chart (format, version, boxes, groups, lines), empty when they can.
QString sectionsFault(const Sections& s)
{
    // Runs before the chart is touched. The make functions index the box list with these numbers
    // and check nothing again, so every number they use has to be tested here.
    if (s.format.toString() != QLatin1String(kFormatName))
        return QStringLiteral("not a chart text");
    // A missing or fractional version reads as -1 and is refused too.
    if (s.version.toInt(-1) < 1 || s.version.toInt(-1) > kFormatVersion)
        return QStringLiteral("unknown chart text version");
    const int n = int(s.boxIn.size());
    // With 3 boxes, 0 to 2 pass. 2.5 is a number but reads as -1, so it is refused and not rounded
    // to some other box.
    auto validIndex = [&](const Scalar& v) { return v.isNumber() && v.toInt(-1) >= 0 && v.toInt(-1) < n; };
    if (s.boxesDamaged)
        return QStringLiteral("damaged box");
    for (const BoxIn& b : s.boxIn)
        if (b.rCount != 4 || !b.rFinite)
            return QStringLiteral("damaged box");
    // A box may be master of one group and member of one group at most, since memberOf_ holds a
    // single group. The same box may be both, only not master and member within one group.
    std::vector<char> grouped(size_t(n), 0), masters(size_t(n), 0);
    for (const GroupIn& g : s.groupIn) {
        // The range is tested first; the lookup in masters relies on it, also with no boxes, when
        // every number is invalid.
        if (!validIndex(g.master) || masters[size_t(g.master.toInt())])
            return QStringLiteral("damaged group");
        masters[size_t(g.master.toInt())] = 1;
        for (const std::vector<Scalar>& a : g.members) {
            if (a.size() != 5 || !validIndex(a[0]) || a[0].toInt() == g.master.toInt() || grouped[size_t(a[0].toInt())])
                return QStringLiteral("damaged group");
            grouped[size_t(a[0].toInt())] = 1;
        }
    }
    for (const std::vector<Scalar>& a : s.lineArr)
        if (a.size() < 21 || !validIndex(a[0]) || !validIndex(a[1]))
            return QStringLiteral("damaged line");
    return QString();
}

}  // namespace

// The chart's own settings from their sections; a section of the wrong size keeps the current value.
void Chart::applyTextSettings(const Sections& s)
{
    const std::vector<Scalar>& docArr = s.docArr;
    if (docArr.size() == 4)
        setDocRect(
            QRectF(QPointF(docArr[0].toDouble(), docArr[1].toDouble()), QPointF(docArr[2].toDouble(), docArr[3].toDouble())));
    if (s.font)
        chartFont.fromString(*s.font);
    // Colours, picture path and picture position are set in any case, to their defaults when the
    // text lacks them. The sized arrays and the font behave differently and leave the current
    // value alone.
    backColor = s.back;
    shadowColor = s.shadow;
    backgroundPath = s.picture.toString();
    // The text carries the path and not the picture, so the image is read from disk again on every
    // load and every undo step. An empty path clears it.
    backgroundPicture = backgroundPath.isEmpty() ? QImage() : QImage(backgroundPath);
    picturePos = s.pos.toInt(4096);
    if (s.opts.size() == 14) {
        const auto& o = s.opts;
        // Filled by position, so the order of the fields in ChartOptions has to match the array.
        // The undo depth is held within 0 to 500; a text with 1000 gives 500.
        options = ChartOptions{o[0].toInt(),
                               o[1].toInt(),
                               o[2].colour(Qt::lightGray),
                               o[3].toBool(),
                               o[4].toBool(),
                               o[5].toInt(),
                               o[6].toInt(),
                               o[7].toBool(),
                               o[8].toInt(),
                               std::clamp(o[9].toInt(), 0, 500),
                               o[10].toInt(),
                               o[11].toInt(),
                               o[12].toInt(),
                               o[13].toBool()};
        // While a state is restored the stack holds the command that is running, and QUndoStack
        // takes a new limit only when it is empty.
        if (!restoring_)
            undo_->setUndoLimit(options.undoDepth);
    }
    // The patterns are replaced as a whole. One of the wrong length is left out without refusing
    // the text.
    patterns_.clear();
    for (const std::vector<Scalar>& a : s.pats)
        if (a.size() == 7)
            patterns_.push_back({a[0].toString(), QPointF(a[1].toDouble(), a[2].toDouble()),
                                 QPointF(a[3].toDouble(), a[4].toDouble()), a[5].toInt(), a[6].colour(Qt::black)});
    for (const QString& sname : s.shapeList)
        registerShape(sname);
    if (s.lineDef.size() == 16) {
        const auto& ld = s.lineDef;
        lineDefaults = LineDefaults{ld[0].toInt(),           ld[1].toInt(),  ld[2].toInt(),  ld[3].toInt(),
                                    ld[4].toInt(),           ld[5].toInt(),  ld[6].toInt(),  ld[7].toInt(),
                                    ld[8].colour(Qt::black), ld[9].toBool(), ld[10].toInt(), ld[11].toInt(),
                                    ld[12].toInt(),          ld[13].toInt(), ld[14].toInt(), ld[15].colour(Qt::black)};
    }
}

// The boxes in text order (their texts moved out of the sections).
std::vector<Box*> Chart::makeTextBoxes(Sections& s)
{
    // Place i here is place i in s.boxIn, which is the number groups and lines use. No box may be
    // skipped or reordered, or they would attach to the wrong one.
    std::vector<Box*> made;
    made.reserve(s.boxIn.size());
    boxes_.reserve(s.boxIn.size());
    for (BoxIn& x : s.boxIn) {
        Box* b = createBox(x.r[0], x.r[1], x.r[2], x.r[3]);
        // The strings are moved to avoid copying them, so they are gone from the sections
        // afterwards. The sel flag is untouched, and fromText still reads it once the lines are
        // made.
        b->userString = std::move(x.u);
        // An empty or unreadable number gives 0.
        b->tag = x.n.toLongLong();
        b->userData = x.ud;
        b->text = std::move(x.t);
        b->secondText = std::move(x.t2);
        b->toolTipText = std::move(x.tip);
        b->textColor = x.tc;
        b->textPlacement = x.tp;
        if (x.font) {
            QFont f;
            f.fromString(*x.font);
            b->font = f;
        }
        b->picturePath = std::move(x.pic);
        if (!b->picturePath.isEmpty())
            b->picture = sys::bildLesen(b->picturePath);
        b->picturePos = x.pp;
        b->fillColor = x.fill;
        b->fillColor2 = x.fill2;
        b->gradient = x.g;
        b->frameColor = x.fc;
        b->transparent = x.tr;
        b->shadowX = x.shX;
        b->shadowY = x.shY;
        b->shape = std::move(x.shape);
        b->pattern = std::move(x.pat);
        b->locked = x.lk;
        if (!x.vis)
            b->setVisible(false);
        b->boxStyle = x.st;
        b->setZValue(x.z);
        b->expandable = x.ex0;
        b->expanded = x.ex1;
        b->mnpHandlesMask = x.mnp;
        // readOnly_ does not hold the text's own value yet; fromText sets that after the lines are
        // made.
        if (readOnly_ || b->locked)
            b->setFlag(QGraphicsItem::ItemIsMovable, false);
        made.push_back(b);
    }
    return made;
}

// The groups over the made boxes, member margins kept within 0-255.
void Chart::makeTextGroups(const Sections& s, const std::vector<Box*>& made)
{
    for (const GroupIn& g : s.groupIn) {
        // The numbers are used as indices without a check because sectionsFault has already
        // refused invalid ones.
        Group* grp = createGroup(made[size_t(g.master.toInt())]);
        for (const std::vector<Scalar>& a : g.members) {
            Box* b = made[size_t(a[0].toInt())];
            // A margin of 300 becomes 255, and one that is no whole number becomes 0.
            grp->members_.push_back({b, std::clamp(a[1].toInt(), 0, 255), std::clamp(a[2].toInt(), 0, 255),
                                     std::clamp(a[3].toInt(), 0, 255), std::clamp(a[4].toInt(), 0, 255)});
            // The link back to the group has to agree with members_; the branch walk in
            // setBranchExpanded reads it to pass over grouped boxes.
            b->memberOf_ = grp;
        }
    }
}

// The lines between the made boxes, routed as they are made.
void Chart::makeTextLines(const Sections& s, const std::vector<Box*>& made)
{
    for (const std::vector<Scalar>& a : s.lineArr) {
        // A line needs both its boxes to exist, so this step comes after makeTextBoxes. The values
        // from the text then overwrite whatever the new line started with.
        Line* l = createLine(made[size_t(a[0].toInt())], made[size_t(a[1].toInt())]);
        l->form = a[2].toInt();
        l->segments = a[3].toInt();
        l->firstOrientation = a[4].toInt();
        l->startSymbol = a[5].toInt();
        l->middleSymbol = a[6].toInt();
        l->endSymbol = a[7].toInt();
        l->startSize = a[8].toInt();
        l->middleSize = a[9].toInt();
        l->endSize = a[10].toInt();
        l->symbolFill = a[11].colour(Qt::black);
        l->autoRoute = a[12].toBool();
        l->inFront = a[13].toInt();
        l->penStyle = a[14].toInt();
        l->penWidth = a[15].toInt();
        l->shadowX = a[16].toInt();
        l->shadowY = a[17].toInt();
        l->color = a[18].colour(Qt::black);
        l->locked = a[19].toBool();
        // Has to follow the assignments above, so that the route is computed from the form,
        // segments and orientation of the text.
        l->recompute();
        if (a[20].toBool())
            l->setSelected(true);
    }
}

// Works in two stages. The text is first read and checked in full into Sections, and any fault
// returns false with the chart as it was. After that the old content is cleared and rebuilt in
// order of dependence: settings, boxes, groups, lines, selection. The error pointer may be null.
bool Chart::fromText(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    JsonIn in(text);
    if (!in.at(u'{'))
        return fail(QStringLiteral("not a chart text"));
    Sections s;
    readSections(in, s);
    // Both tests are needed: a failed read also stands at the end, and a good object may be
    // followed by further text.
    if (!in.ok() || !in.atEnd())
        return fail(QStringLiteral("not a chart text"));
    const QString fault = sectionsFault(s);
    if (!fault.isEmpty())
        return fail(fault);

    // Stays set for the whole rebuild. There is no return before it is cleared again; one added in
    // between would have to clear it too.
    loading_ = true;
    clearChart();
    applyTextSettings(s);
    const std::vector<Box*> made = makeTextBoxes(s);
    makeTextGroups(s, made);
    makeTextLines(s, made);
    // Boxes are selected after the groups and lines exist, so that anything reacting to the
    // selection finds the chart complete.
    for (size_t i = 0; i < made.size(); ++i)
        if (s.boxIn[i].sel)
            made[i]->setSelected(true);
    setReadOnly(s.readOnly.toBool());
    loading_ = false;
    return true;
}

// ---- Undo of a whole state ---------------------------------------------------------------------

namespace {

// Any other change: the whole chart before and after it.
class StateCommand : public QUndoCommand {
public:
    // Holds two complete texts, so a step costs memory in proportion to the chart and not to the
    // change.
    StateCommand(Chart* chart, QString before, QString after)
        : chart_(chart), before_(std::move(before)), after_(std::move(after))
    {}
    void undo() override { chart_->restoreState(before_); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, but the chart already has the new state by then.
        // Skipping the first call avoids rebuilding it for nothing.
        if (first_) {
            first_ = false;
            return;
        }
        chart_->restoreState(after_);
    }

private:
    Chart* chart_;
    QString before_, after_;
    bool first_ = true;
};

}  // namespace

// The caller takes toText() before its change and passes it here afterwards. Equal texts add no
// step, so an action without effect, or one that touched temporary boxes alone, leaves nothing to
// undo.
void Chart::recordUndo(const QString& before)
{
    // A depth of 0 turns recording off here, since QUndoStack itself takes a limit of 0 as
    // unlimited. While a state is being restored, the changes come from an undo or redo and must
    // not become steps of their own.
    if (options.undoDepth <= 0 || restoring_)
        return;
    QString after = toText();
    if (after != before)
        undo_->push(new StateCommand(this, before, std::move(after)));
}

void Chart::restoreState(const QString& text)
{
    // Set around the load so that recordUndo adds nothing and the undo limit is left alone. If the
    // text is refused the chart stays as it was and no signal is sent.
    restoring_ = true;
    const bool ok = fromText(text);
    restoring_ = false;
    if (ok)
        emit restored();
}

bool Chart::saveFile(const QString& path, QString* error) const
{
    // a file the database engine holds is neither replaced nor read beside it
    if (sys::gehalten(path)) {
        if (error)
            *error = QStringLiteral("%1: held open by the database engine").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the earlier chart file in place.
    QSaveFile f(path);
    // The steps run in order and stop at the first failure; without a commit the target is not
    // replaced.
    if (!f.open(QIODevice::WriteOnly) || f.write(toText().toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool Chart::loadFile(const QString& path, QString* error)
{
    if (sys::gehalten(path)) {
        if (error)
            *error = QStringLiteral("%1: held open by the database engine").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // A file that is no valid chart text is refused by fromText before the current chart is
    // cleared, and the reason arrives in error.
    return fromText(QString::fromUtf8(f.readAll()), error);
}

}  // namespace fc

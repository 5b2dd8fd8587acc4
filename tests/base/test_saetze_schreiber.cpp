// The record layer's one writer: every statement of base/saetze that writes runs through it
// (read from the layer's sources: a new write that bypasses it fails here), the silent writes are
// the named ones, each where its reason holds, and the writer announces as it says.
#include "base/saetze/schreiber.h"

#include "base/saetze/melder.h"
#include "db/db.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "beispielkopie.h"

using namespace Saetze;

namespace {

// A source file as the scan reads it: the code with comments and the texts of string literals
// blanked (positions kept), and the literals with their positions.
struct Literal {
    // Index of the opening quote in the source. That quote stays in the blanked code, so a
    // backward scan from here starts just outside the literal.
    qsizetype pos = 0;
    // The content without its quotes. An escape loses its backslash and keeps the next character
    // as it stands, so \" gives a quote and \n gives the letter n, which is enough to recognise
    // SQL. Literals written side by side are separate entries.
    QString text;
};
struct Quelle {
    // Has the same length and line breaks as the source, so an index into one is valid in the
    // other.
    QString code;
    std::vector<Literal> literale;
};

// Letters, digits and the underscore. The scan uses it both to cut out names and to tell a digit
// separator from a character literal.
bool wortzeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Runs once from left to right and jumps over each comment or literal as a whole. So a // inside a
// string starts no comment, and a quote inside a comment starts no literal. Blanking instead of
// deleting keeps the positions of everything behind it.
Quelle zerlegen(const QString& s)
{
    Quelle q;
    q.code = s;
    // Blanks the half-open range from von up to but not including bis. Line breaks survive, so
    // blanking a block comment of several lines does not join them.
    const auto leeren = [&](qsizetype von, qsizetype bis) {
        for (qsizetype i = von; i < bis && i < s.size(); ++i)
            if (s[i] != u'\n')
                q.code[i] = u' ';
    };
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'/') {
            const qsizetype e = s.indexOf(u'\n', i);
            // A comment on the last line may have no line break behind it, and then it reaches to
            // the end of the text.
            const qsizetype ende = e < 0 ? s.size() : e;
            leeren(i, ende);
            i = ende;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ende = e < 0 ? s.size() : e + 2;
            leeren(i, ende);
            i = ende;
        } else if (c == u'"' || (c == u'\'' && (i == 0 || !wortzeichen(s[i - 1]) || s[i - 1] == u'u' || s[i - 1] == u'U' ||
                                                s[i - 1] == u'L'))) {
            // a string or character literal (a quote after a digit is a digit separator)
            QString text;
            qsizetype j = i + 1;
            // Only the kind of quote that opened the literal closes it: u'"' is one character
            // literal and opens no string. An escaped character is taken in one step of two, so an
            // escaped quote does not end the literal.
            while (j < s.size() && s[j] != c) {
                if (s[j] == u'\\' && j + 1 < s.size()) {
                    text += s[j + 1];
                    j += 2;
                    continue;
                }
                text += s[j++];
            }
            // Character literals are blanked too but not recorded. A parenthesis, brace or
            // semicolon in one would otherwise upset the counting in umschliessende_aufrufe.
            if (c == u'"')
                q.literale.push_back({i, text});
            leeren(i + 1, j);
            // Continues behind the closing quote. If the literal is never closed, j is the size
            // and i ends one past it, which still ends the loop.
            i = j + 1;
        } else {
            ++i;
        }
    }
    return q;
}

// The calls whose parentheses enclose position pos, innermost first, up to the statement's start:
// the name before each open parenthesis and the position of the parenthesis.
struct Aufruf {
    QString name;
    qsizetype klammer = 0;
};
// Walks backwards from the literal and counts closed pairs, so only parentheses still open at pos
// are reported. For schreiben(kd, f(x), QStringLiteral("...")) the result is QStringLiteral, then
// schreiben; f is closed before pos and does not appear. The code must be the blanked one, since
// brackets in comments or strings would be counted.
std::vector<Aufruf> umschliessende_aufrufe(const QString& code, qsizetype pos)
{
    // Words that can stand directly before the brace of a block. A brace after another word, as in
    // Typ{...}, is read as a braced list and the walk goes on outwards.
    static const QStringList blockvorlaeufer{QStringLiteral("else"),   QStringLiteral("do"),       QStringLiteral("try"),
                                             QStringLiteral("const"),  QStringLiteral("override"), QStringLiteral("noexcept"),
                                             QStringLiteral("mutable")};
    std::vector<Aufruf> r;
    // Closing brackets met on the way back whose opening partner is still to come. While either
    // count is above zero, the position lies inside a finished pair, and a semicolon there, say in
    // the body of a lambda passed earlier, does not end the statement.
    int runde = 0, geschweift = 0;
    for (qsizetype i = pos - 1; i >= 0; --i) {
        const QChar c = code[i];
        // The order of the branches matters: the two that settle a pending closing bracket come
        // before those that treat an opening one as enclosing the literal.
        if (c == u')')
            ++runde;
        else if (c == u'}')
            ++geschweift;
        else if (c == u'(' && runde > 0)
            --runde;
        else if (c == u'{' && geschweift > 0)
            --geschweift;
        else if (c == u';' && runde == 0 && geschweift == 0)
            break;
        else if (c == u'{' && runde == 0) {
            // an enclosing brace: a block ends the statement, a braced list does not
            qsizetype k = i - 1;
            while (k >= 0 && code[k].isSpace())
                --k;
            // These characters before the brace mean a function or lambda body or a plain block.
            // In run(kd, [&] { kd.execute("...") }) the walk stops at the ], so run does not count
            // as a call around the statement. A list such as {"DELETE ...", "DELETE ..."} follows
            // a comma or an equals sign and is passed through.
            if (k < 0 || code[k] == u')' || code[k] == u']' || code[k] == u';' || code[k] == u'{' || code[k] == u'}')
                break;
            qsizetype w = k;
            while (w >= 0 && wortzeichen(code[w]))
                --w;
            // With no word before the brace the piece is empty, which is not in the list, so the
            // walk continues.
            if (blockvorlaeufer.contains(code.mid(w + 1, k - w)))
                break;
        } else if (c == u'(' && runde == 0) {
            // Finds the name in front of the parenthesis, allowing for space between the two.
            qsizetype k = i - 1;
            while (k >= 0 && code[k].isSpace())
                --k;
            // Steps over the closing angle bracket only, so the name found is the last word of the
            // template argument: make_unique<Schreibanweisung>( yields Schreibanweisung and not
            // make_unique.
            while (k >= 0 && code[k] == u'>')  // make_unique<Schreibanweisung>(
                --k;
            qsizetype w = k;
            while (w >= 0 && wortzeichen(code[w]))
                --w;
            // a variable's construction ("Schreibanweisung s(...)") is named by its type
            qsizetype t = w;
            while (t >= 0 && code[t].isSpace())
                --t;
            qsizetype tw = t;
            while (tw >= 0 && wortzeichen(code[tw]))
                --tw;
            const QString typ = code.mid(tw + 1, t - tw);
            // For Schreibanweisung s( the word at the parenthesis is s and the word before it is
            // the type, which is recorded instead. Other types are not looked at: db::Statement s(
            // is recorded as s, which is no entry point, so a write in it is reported.
            r.push_back({typ == u"Schreibanweisung" ? typ : code.mid(w + 1, k - w), i});
        }
    }
    return r;
}

// The writer's entry points: a statement written as the argument of one of them runs through it.
const QStringList Schreibwege{QStringLiteral("schreiben"),          QStringLiteral("schreiben_wenn_geaendert"),
                              QStringLiteral("schreiben_alle"),     QStringLiteral("still_schreiben"),
                              QStringLiteral("besitzer_schreiben"), QStringLiteral("Schreibanweisung")};

// Whether a literal is (the start of) a statement that writes.
bool schreibt(const QString& text)
{
    // Finds a complete write anywhere in the text and in either case, also behind other SQL. INTO
    // is required after REPLACE because REPLACE(...) is also an SQL function used in reading.
    static const QRegularExpression befehl(
        QStringLiteral(R"(\b(INSERT|REPLACE)\s+(OR\s+\w+\s+)?INTO\b|\bUPDATE\s+\S+\s+SET\b|\bDELETE\s+FROM\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Catches a statement put together from pieces, where the literal holds only its start, such
    // as "UPDATE " before a table name. It is case-sensitive and bound to the start of the text,
    // so that ordinary words within a text do not match. ATTACH and DETACH count as writes as
    // well.
    static const QRegularExpression anfang(QStringLiteral(R"(^\s*(INSERT|UPDATE|DELETE|ATTACH|DETACH)\b|^\s*REPLACE\s+INTO\b)"));
    return befehl.match(text).hasMatch() || anfang.match(text).hasMatch();
}

struct Fund {
    QString datei;
    int zeile = 0;
    QString was;
};

// Counts from 1. Callers pass the original text with a position found in the blanked code, which
// works because both have the same positions.
int zeile_von(const QString& s, qsizetype pos)
{
    return int(s.left(pos).count(u'\n')) + 1;
}

// Reads the sources from the source tree at run time, under the path compiled in as KD_SOURCE_DIR,
// in order of name and without subdirectories. A file that cannot be opened is left out; the
// tests' minimum counts keep an empty result from passing.
std::vector<std::pair<QString, QString>> schichtdateien()
{
    std::vector<std::pair<QString, QString>> r;
    const QDir d(QStringLiteral(KD_SOURCE_DIR "/base/saetze"));
    for (const QString& n : d.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(n));
        if (f.open(QIODevice::ReadOnly))
            r.emplace_back(n, QString::fromUtf8(f.readAll()));
    }
    return r;
}

// The reason a silent write names: the reason (Still::...) among the arguments before the
// statement of the innermost call that has one, which only the writer takes; empty for none.
QString stillgrund(const QString& code, const Literal& l)
{
    // Matches in blanked code, so a reason mentioned in a comment or a string does not count.
    static const QRegularExpression grund(QStringLiteral(R"(\bStill::(\w+))"));
    for (const Aufruf& a : umschliessende_aufrufe(code, l.pos)) {
        // Only the text from the call's parenthesis up to the literal is searched. In s(kd,
        // Still::Auswahl, QStringLiteral("...")) the innermost call gives just its own parenthesis
        // and no match, the next one out gives Auswahl.
        const QRegularExpressionMatch m = grund.match(code.mid(a.klammer, l.pos - a.klammer));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

// Whether the statement is an argument of the writer: of one of its entry points or of a call
// that names a silent write's reason (a prepared statement's member set up in a constructor).
bool im_schreiber(const QString& code, const Literal& l)
{
    // Any enclosing call will do, not just the innermost, because the statement is usually wrapped
    // in QStringLiteral first.
    for (const Aufruf& a : umschliessende_aufrufe(code, l.pos))
        if (Schreibwege.contains(a.name))
            return true;
    return !stillgrund(code, l).isEmpty();
}

}  // namespace

// Every statement of the layer that writes is an argument of the writer, and nothing but the
// writer runs a statement or edits a record set. The scan's own rules are checked on faults first.
TEST(Schreiber, EveryWriteOfTheLayerGoesThroughTheWriter)
{
    // Returns one message for each breach in a text, none if it keeps the rules. The same function
    // judges the samples and the real files, so what the samples prove holds for the scan of the
    // layer.
    const auto fehler = [](const QString& datei, const QString& text) {
        std::vector<QString> r;
        const Quelle q = zerlegen(text);
        static const QRegularExpression ausfuehren(QStringLiteral(R"(\bexecute\s*\()"));
        // Matches these calls with empty parentheses only, so a remove that takes an argument, as
        // containers have, is not reported.
        static const QRegularExpression satzsatz(QStringLiteral(R"((->|\.)\s*(edit|addNew|update|remove)\s*\(\s*\))"));
        // The writer itself has to run statements, so its own file is exempt from these two
        // searches. Its literals are still checked below.
        if (datei != QLatin1String("schreiber.cpp")) {
            for (auto it = ausfuehren.globalMatch(q.code); it.hasNext();)
                r.push_back(
                    QStringLiteral("%1:%2 runs a statement itself").arg(datei).arg(zeile_von(text, it.next().capturedStart())));
            for (auto it = satzsatz.globalMatch(q.code); it.hasNext();)
                r.push_back(
                    QStringLiteral("%1:%2 edits a record set").arg(datei).arg(zeile_von(text, it.next().capturedStart())));
        }
        for (const Literal& l : q.literale) {
            if (!schreibt(l.text))
                continue;
            if (!im_schreiber(q.code, l))
                r.push_back(
                    QStringLiteral("%1:%2 writes past the writer: %3").arg(datei).arg(zeile_von(text, l.pos)).arg(l.text));
        }
        return r;
    };
    // The rules catch each way around the writer, and pass its own forms.
    struct Probe {
        // A fragment of code for the scan to read; it is never compiled and need not make sense
        // beyond its form.
        const char* text;
        // Whether the rules must report at least one breach in the fragment.
        bool faul;
    } const proben[] = {
        {"void f(db::Database& kd) { kd.execute(QStringLiteral(\"UPDATE Daten SET x = 1\")); }", true},
        {"void f(db::Database& kd) { db::Statement s(kd, \"DELETE FROM Daten WHERE Counter = ?1\"); s.step(); }", true},
        {"void f(db::Database& kd) { const char* b[] = {\"DELETE FROM Familie\"}; for (auto x : b) g(kd, x); }", true},
        {"void f(db::Database& kd) { QString s = QStringLiteral(\"update Ort set Name = 1\"); h(s); }", true},
        {"void f(db::Table& t) { t.edit(); t.update(); }", true},
        {"void f(db::Database& kd) { run(kd, [&] { kd.execute(QStringLiteral(\"INSERT INTO Ort (Counter) VALUES (1)\")); }); }",
         true},
        {"void f(db::Database& kd) { schreiben(kd, Satzart::Ort, 1, A::G, QStringLiteral(\"UPDATE Ort SET Name = ?1\").arg(x), "
         "{}); "
         "}",
         false},
        {"void f(db::Database& kd) { schreiben(kd, Satzart::Ort, 1, A::G, {\"DELETE FROM Ort\", \"DELETE FROM Ort_DS\"}, n); }",
         false},
        {"void f(db::Database& kd) { Schreibanweisung s(kd, Still::Auswahl, QStringLiteral(\"UPDATE Daten SET Markierung = "
         "1\")); "
         "}",
         false},
        {"auto p = std::make_unique<Schreibanweisung>(z, Still::Kopie, QStringLiteral(\"INSERT INTO Ort (Counter) VALUES "
         "(?1)\"));",
         false},
        {"QString f() { return QStringLiteral(\"REPLACE(%1, 'x', '')\") + QStringLiteral(\"SELECT 1\"); } // UPDATE Daten SET",
         false},
        {"long n = 3'000'000; char c = u'\"'; auto s = QStringLiteral(\"x\");", false},
    };
    for (const Probe& p : proben) {
        SCOPED_TRACE(p.text);
        // The name probe.cpp is not the exempt one, so the full set of rules applies to the
        // samples.
        EXPECT_EQ(!fehler(QStringLiteral("probe.cpp"), QString::fromLatin1(p.text)).empty(), p.faul);
    }

    std::vector<QString> alle;
    int schreibbefehle = 0;
    for (const auto& [datei, text] : schichtdateien()) {
        for (const QString& f : fehler(datei, text))
            alle.push_back(f);
        // Counts each writing literal, in order or not, so that the minimum at the end shows that
        // files were read and statements recognised. Without it a wrong path would let the test
        // pass with nothing checked.
        for (const Literal& l : zerlegen(text).literale)
            schreibbefehle += schreibt(l.text) ? 1 : 0;
    }
    for (const QString& f : alle)
        ADD_FAILURE() << f.toStdString();
    // the scan found the layer's writes at all
    EXPECT_GT(schreibbefehle, 100);
}

// The silent writes are the named ones: each reason in the files where it holds, with the
// statements it allows (the marks only the marks' columns, a recomputation only derived person
// columns, the banks never the family database).
TEST(Schreiber, SilentWritesAreTheNamedOnesWhereTheirReasonHolds)
{
    // Reason to the files that may use it. A silent write with a new reason, or in a further file,
    // fails until it is entered here; an entry whose reason is no longer used anywhere fails as
    // well.
    const std::map<QString, std::set<QString>> orte{
        {QStringLiteral("Bank"),
         {QStringLiteral("geschichte.cpp"), QStringLiteral("notiz_satz.cpp"), QStringLiteral("ort_satz.cpp"),
          QStringLiteral("referenzbank.cpp")}},
        {QStringLiteral("Auswahl"),
         {QStringLiteral("ereignisse.cpp"), QStringLiteral("online.cpp"), QStringLiteral("personen.cpp")}},
        {QStringLiteral("Ausbesserung"),
         {QStringLiteral("bilder.cpp"), QStringLiteral("diagramme.cpp"), QStringLiteral("familien.cpp"),
          QStringLiteral("intern.cpp"), QStringLiteral("namen.cpp"), QStringLiteral("personen.cpp"),
          QStringLiteral("stichwoerter.cpp")}},
        {QStringLiteral("Anbindung"), {QStringLiteral("austausch.cpp")}},
        {QStringLiteral("Kopie"), {QStringLiteral("austausch.cpp")}},
        {QStringLiteral("Berechnung"), {QStringLiteral("personen.cpp"), QStringLiteral("personenwerte.cpp")}},
        {QStringLiteral("Entwurf"), {QStringLiteral("ereignisse.cpp")}},
    };
    // Takes the assignments from SET up to the first WHERE or the end of the text, across line
    // breaks.
    static const QRegularExpression setzen(QStringLiteral(R"(\bSET\s+(.*?)(\s+WHERE\b|$))"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // A column is a word or placeholder at the start or after a comma with an equals sign behind
    // it. In "a = f(x, y), b = 1" this gives a and b; y follows a comma but has no equals sign.
    static const QRegularExpression spalte(QStringLiteral(R"((?:^|,)\s*([\w%]+)\s*=)"));
    // Column names in lower case, to compare with the lists below. A statement without SET gives
    // an empty list, so the column checks then have nothing to compare.
    const auto spalten = [&](const QString& sql) {
        QStringList r;
        const QRegularExpressionMatch m = setzen.match(sql);
        for (auto it = spalte.globalMatch(m.captured(1)); it.hasNext();)
            r << it.next().captured(1).toLower();
        return r;
    };
    // The entry %1 admits a statement whose column is filled in by the caller; the literal shows
    // only the placeholder.
    const QStringList markspalten{QStringLiteral("markierung"), QStringLiteral("onlinedb"), QStringLiteral("onlineabfragedb"),
                                  QStringLiteral("onlinedate"), QStringLiteral("%1")};
    // Written in lower case because spalten lowers what it finds; an entry with a capital would
    // never match.
    const QStringList berechnet{QStringLiteral("kekuel"), QStringLiteral("plausgeburt"), QStringLiteral("listname"),
                                QStringLiteral("vnamen"), QStringLiteral("nnamen"),      QStringLiteral("geburtsname"),
                                QStringLiteral("titel"),  QStringLiteral("vnsoundex"),   QStringLiteral("nnsoundex")};
    std::set<QString> gesehen;
    for (const auto& [datei, text] : schichtdateien()) {
        const Quelle q = zerlegen(text);
        for (const Literal& l : q.literale) {
            if (!schreibt(l.text))
                continue;
            const QString grund = stillgrund(q.code, l);
            if (grund.isEmpty())
                continue;  // an announcing write
            SCOPED_TRACE(QStringLiteral("%1:%2 %3").arg(datei).arg(zeile_von(text, l.pos)).arg(l.text).toStdString());
            gesehen.insert(grund);
            // Has to be an ASSERT: the lookup with at() in the next line would throw for an
            // unknown reason.
            ASSERT_TRUE(orte.count(grund)) << grund.toStdString() << " is no named reason";
            EXPECT_TRUE(orte.at(grund).count(datei)) << "silent for " << grund.toStdString() << " here";
            if (grund == u"Auswahl") {
                for (const QString& s : spalten(l.text)) {
                    EXPECT_TRUE(markspalten.contains(s)) << s.toStdString() << " is no mark";
                }
            }
            if (grund == u"Berechnung") {
                EXPECT_TRUE(l.text.contains(QLatin1String("UPDATE Daten SET")));
                for (const QString& s : spalten(l.text)) {
                    EXPECT_TRUE(berechnet.contains(s)) << s.toStdString() << " is no derived column";
                }
            }
            if (grund == u"Ausbesserung") {
                EXPECT_TRUE(l.text.trimmed().startsWith(QLatin1String("UPDATE")));
            }
            if (grund == u"Bank") {
                // Goes back from the literal to its reason and from there to the nearest
                // parenthesis, which leaves the arguments before the reason. For (kd, Still::Bank,
                // ...) that is "(kd, ", which the pattern matches and the test rejects; another
                // database in first place passes.
                const qsizetype anfang = q.code.lastIndexOf(QStringLiteral("Still::Bank"), l.pos);
                const qsizetype klammer = q.code.lastIndexOf(u'(', anfang);
                EXPECT_FALSE(q.code.mid(klammer, anfang - klammer).contains(QRegularExpression(QStringLiteral(R"(\(\s*kd\s*,)"))))
                    << "a bank's write on the family database";
            }
        }
    }
    // every reason named is in use
    for (const auto& [grund, dateien] : orte)
        EXPECT_TRUE(gesehen.count(grund)) << grund.toStdString();
}

// An announcing write that changes a kind's table announces that kind; a delete's cascade (the
// columns of other records that named the deleted one) announces the deleted record.
TEST(Schreiber, AnAnnouncingWriteNamesTheKindOfTheTableItChanges)
{
    // Turns the name as spelled in the source into the enum value, so that it can be compared with
    // what satzart gives for the table.
    static const std::map<QString, Satzart> arten{
        {QStringLiteral("Person"), Satzart::Person},     {QStringLiteral("Familie"), Satzart::Familie},
        {QStringLiteral("Ereignis"), Satzart::Ereignis}, {QStringLiteral("Dokument"), Satzart::Dokument},
        {QStringLiteral("Bild"), Satzart::Bild},         {QStringLiteral("Name"), Satzart::Name},
        {QStringLiteral("Ort"), Satzart::Ort},           {QStringLiteral("Notiz"), Satzart::Notiz},
        {QStringLiteral("Adresse"), Satzart::Adresse},   {QStringLiteral("Stichwort"), Satzart::Stichwort},
        {QStringLiteral("Baum"), Satzart::Baum},         {QStringLiteral("Galerie"), Satzart::Galerie}};
    // Takes the table from the start of the statement, with or without the prefix main. Other
    // forms, such as INSERT OR REPLACE, do not match and are passed over.
    static const QRegularExpression ziel(QStringLiteral(R"(^\s*(?:UPDATE|INSERT\s+INTO|DELETE\s+FROM)\s+(?:main\.)?(\w+))"));
    static const QRegularExpression art(QStringLiteral(R"(\bSatzart::(\w+))"));
    static const QRegularExpression aenderung(QStringLiteral(R"(\bSatzaenderung::(\w+))"));
    int geprueft = 0;
    for (const auto& [datei, text] : schichtdateien()) {
        const Quelle q = zerlegen(text);
        for (const Literal& l : q.literale) {
            const QRegularExpressionMatch t = ziel.match(l.text);
            if (!t.hasMatch())
                continue;
            // Maps the table's name to its kind, which need not be the same word: the table Daten
            // holds the kind Person.
            const std::optional<Satzart> tabellenart = satzart(t.captured(1));
            if (!tabellenart)
                continue;  // a link table, a table named by the caller
            for (const Aufruf& a : umschliessende_aufrufe(q.code, l.pos)) {
                // Wrappers such as QStringLiteral are skipped until one of the three announcing
                // calls is reached. That call decides, and both ways out of the loop below stop
                // there, so a literal is compared at most once.
                if (a.name != u"schreiben" && a.name != u"schreiben_wenn_geaendert" && a.name != u"schreiben_alle")
                    continue;
                const QString argumente = q.code.mid(a.klammer, l.pos - a.klammer);
                const QRegularExpressionMatch m = art.match(argumente);
                // A kind passed in a variable cannot be read from the text. With Geloescht the
                // table changed may rightly differ from the kind announced, since the write clears
                // references to the deleted record.
                if (!m.hasMatch() || aenderung.match(argumente).captured(1) == u"Geloescht")
                    break;  // the kind in a variable; a delete's cascade
                ++geprueft;
                // The count comes first because at() would throw for a name missing from the map.
                EXPECT_TRUE(arten.count(m.captured(1)) && arten.at(m.captured(1)) == *tabellenart)
                    << datei.toStdString() << ":" << zeile_von(text, l.pos) << " announces " << m.captured(1).toStdString()
                    << " for " << l.text.toStdString();
                break;
            }
        }
    }
    // Many statements are skipped above, so a minimum is needed to show that enough were really
    // compared.
    EXPECT_GT(geprueft, 30);
}

namespace {

// Records announcements in the order they arrive, for comparison with the expected list of each
// case.
class Schreiberprobe : public Beispielkopie {
protected:
    // Keeps the kind, the number and the change, and drops the object passed along, so the
    // expected values need only these three.
    void gemeldet_hinzu(Satzart art, qint64 n, Satzaenderung a, const QObject*) override { gemeldet.emplace_back(art, n, a); }
    std::vector<std::tuple<Satzart, qint64, Satzaenderung>> gemeldet;
};

}  // namespace

// What each form of the writer announces, after the commit only; a rollback announces nothing.
TEST_F(Schreiberprobe, EachFormOfTheWriterAnnouncesWhatItSays)
{
    using A = Satzaenderung;
    // Takes numbers that exist in the sample data instead of fixed ones; the two assertions stop
    // the test if a table is empty.
    const qint64 ort = kd->scalar(QStringLiteral("SELECT MIN(Counter) FROM Ort")).toInt();
    const qint64 person = kd->scalar(QStringLiteral("SELECT MIN(Counter) FROM Daten")).toInt();
    ASSERT_GT(ort, 0);
    ASSERT_GT(person, 0);
    // Sets the column to itself, so a row is hit while its content stays the same and the cases do
    // not affect one another.
    const QString name = QStringLiteral("UPDATE Ort SET Name = Name WHERE Counter = ?1");
    struct Fall {
        const char* was;
        // Runs inside a transaction opened by the loop below, and twice for each case, so it has
        // to be repeatable.
        std::function<void()> schreiben;
        std::vector<std::tuple<Satzart, qint64, Satzaenderung>> erwartet;
    } const faelle[] = {
        {"a record",
         [&] { schreiben(*kd, Satzart::Ort, ort, A::Gespeichert, name, {db::Value(ort)}); },
         {{Satzart::Ort, ort, A::Gespeichert}}},
        {"twice in one transaction: once",
         [&] {
             schreiben(*kd, Satzart::Ort, ort, A::Gespeichert, name, {db::Value(ort)});
             schreiben(*kd, Satzart::Ort, ort, A::Gespeichert, name, {db::Value(ort)});
         },
         {{Satzart::Ort, ort, A::Gespeichert}}},
        {"no row changed", [&] { schreiben_wenn_geaendert(*kd, Satzart::Ort, -5, A::Geloescht, name, {db::Value(-5)}); }, {}},
        {"row changed",
         [&] { schreiben_wenn_geaendert(*kd, Satzart::Ort, ort, A::Gespeichert, name, {db::Value(ort)}); },
         {{Satzart::Ort, ort, A::Gespeichert}}},
        {"several records",
         [&] {
             // The statement touches only the first person, yet both are expected: the list passed
             // in decides what is announced, not the rows hit.
             schreiben(*kd, Satzart::Person, std::vector<qint64>{person, person + 1}, A::Gespeichert,
                       QStringLiteral("UPDATE Daten SET Titel = Titel WHERE Counter = ?1"), {db::Value(person)});
         },
         {{Satzart::Person, person, A::Gespeichert}, {Satzart::Person, person + 1, A::Gespeichert}}},
        {"the kind",
         [&] { schreiben_alle(*kd, Satzart::Ort, QStringLiteral("UPDATE Ort SET marker = marker")); },
         {{Satzart::Ort, 0, A::Gespeichert}}},
        {"silent", [&] { still_schreiben(*kd, Still::Auswahl, QStringLiteral("UPDATE Daten SET Markierung = 0")); }, {}},
        {"a link's owner by its letter",
         [&] {
             // The condition AND 0 removes no link, yet the owner is announced: this form does not
             // depend on rows changed. The letter D leads to the kind Person.
             besitzer_schreiben(*kd, person, QStringLiteral("D"),
                                QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = ?1 AND 0"), {db::Value(person)});
         },
         {{Satzart::Person, person, A::Gespeichert}}},
        {"links kept for a record not yet stored",
         [&] {
             // With the owner's number 0 there is no record to announce, so the links are written
             // without a message.
             besitzer_schreiben(*kd, 0, QStringLiteral("D"),
                                QStringLiteral("DELETE FROM Quellen_DS WHERE Quelle = 0 AND Art_Quelle = ?1"),
                                {db::Value(QStringLiteral("D"))});
         },
         {}},
        {"a prepared statement, each run its record",
         [&] {
             // The statement is destroyed before the loop commits, so what it has to announce must
             // outlive it. The number given to ausfuehren is what is announced, separately from
             // the value bound.
             Schreibanweisung s(*kd, Satzart::Ort, A::Gespeichert, name);
             s.bind(1, ort).ausfuehren(ort);
             s.bind(1, ort + 1).ausfuehren(ort + 1);
         },
         {{Satzart::Ort, ort, A::Gespeichert}, {Satzart::Ort, ort + 1, A::Gespeichert}}},
        {"a prepared statement for the kind",
         [&] {
             // Without a number for each run both runs stand for the kind, and together they give
             // a single announcement with 0.
             Schreibanweisung s(*kd, Satzart::Ort, name);
             s.bind(1, ort).ausfuehren();
             s.bind(1, ort + 1).ausfuehren();
         },
         {{Satzart::Ort, 0, A::Gespeichert}}},
        {"a silent prepared statement",
         [&] {
             Schreibanweisung s(*kd, Still::Berechnung, QStringLiteral("UPDATE Daten SET Kekuel = Kekuel WHERE Counter = ?1"));
             s.bind(1, person).ausfuehren();
         },
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        gemeldet.clear();
        {
            // Left without a commit, the transaction rolls back at the end of its block.
            db::Transaction t(*kd);
            f.schreiben();
        }  // rolled back
        EXPECT_TRUE(gemeldet.empty());
        {
            db::Transaction t(*kd);
            f.schreiben();
            // Checked between the write and the commit, so an announcement sent too early would
            // show here and not be mistaken for one made by the commit.
            EXPECT_TRUE(gemeldet.empty());
            t.commit();
        }
        // Compares the order as well as the content, and a repeated announcement would make the
        // lists differ in length.
        EXPECT_EQ(gemeldet, f.erwartet);
    }
    // A table that holds no kind of record is no record write.
    EXPECT_THROW(satzart_der(QStringLiteral("Version")), db::Error);
    // The name is given in lower case here, so the lookup must not depend on the table's spelling
    // with a capital.
    EXPECT_EQ(satzart_der(QStringLiteral("daten")), Satzart::Person);
}

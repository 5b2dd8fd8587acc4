// The sample family database Beispiel.KD: a copy of the template KD.MDB filled from one source
// file per table (<folder>/<table>.tsv). The derived columns are filled here the way the program
// fills them when it saves: name words and their dictionary, list names, name columns, phonetic
// codes, list texts of events, ancestor numbers and estimated birth years.
//   beispiel <KD.MDB> <folder> <target> <kinds.tsv>
#include "mkdb.h"
#include "mkdb_zeilen.h"

#include "base/schema.h"
#include "base/soundexmodul.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <deque>
#include <map>
#include <string_view>

namespace {

using Zeilen = std::vector<mkdb::Zeile>;

// One event kind from the kinds source, keyed in Beispiel::arten by its Index. ereignisse() copies
// level into the event and pads name into the list text; satz() puts grund before the event's
// reason and nach between the two main persons.
struct Art {
    QString name, vor, nach, grund;
    qint64 level = 0;
};

// Finds the columns by header text, so their order in the source is free. If an Index occurs
// twice, the later row replaces the earlier one. Returns false if the file can't be read or a
// column is missing.
bool artenLesen(const QString& pfad, std::map<qint64, Art>& out)
{
    mkdb::Tabelle t;
    if (!mkdb::tsvLesen(pfad, t))
        return false;
    auto spalte = [&](const char* n) { return int(t.kopf.indexOf(QString::fromLatin1(n))); };
    const int i = spalte("Index"), a = spalte("Art"), v = spalte("Text_vor"), n = spalte("Text_nach"),
              g = spalte("Ereignisgrund"), l = spalte("Level");
    // indexOf gives -1 for a missing header, and that value would be used as an index into each
    // row below.
    if (i < 0 || a < 0 || v < 0 || n < 0 || g < 0 || l < 0)
        return mkdb::fail(pfad + QStringLiteral(": not an event-kind source")) == 0;
    for (const QStringList& z : t.zeilen)
        out[z[i].toLongLong()] = Art{z[a].trimmed(), z[v].trimmed(), z[n].trimmed(), z[g].trimmed(), z[l].toLongLong()};
    return true;
}

// Blank runs reduced to one blank.
QString einfach(QString s)
{
    // One pass replaces pairs without looking again at its own result, so longer runs need
    // several: five blanks become three, then two, then one. A single blank at either end stays.
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

// Unlike trimmed(), this keeps leading blanks and touches no other white space.
QString ohneEndblanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// The marks set around call name, title and birth name, and the widths of the two name fields in
// the list name. Each width includes the blank that ends its field. The defaults hold only while
// markenLesen() finds no Version row.
struct Marken {
    QString rufVor, rufNach, titelVor, titelNach, gebVor, gebNach;
    int vn = 20, nn = 30;
};

// One name word of a person. A stellung of 0 or less keeps the word out of list name and name
// columns, but namenRtf() still prints it.
struct Wort {
    QString wort, arten;  // arten: the kind letters followed by one blank
    int stellung = 0;
};

// The outputs of namensteile(). svornamen and snachnamen hold the bare words, without marks and
// with underscores kept, because the phonetic codes are built from them; snachnamen takes surnames
// and birth names together.
struct Namensteile {
    QString liste, vornamen, nachnamen, geburtsname, titel, svornamen, snachnamen;
};

// The list name and the name columns from the name words and the person's dates.
Namensteile namensteile(const std::vector<Wort>& w, const Marken& m, const mkdb::Zeile& p)
{
    Namensteile r;
    QString vn, nn, gn, ti;
    // Index of the word where the family name begins. It splits the sorted words into given names
    // before it and surnames from it on. Anna (V, 1), Maria (V, 2), Huber (N, 3) give 2; with no
    // family name it stays at w.size(), so the second loop does nothing.
    size_t erster = w.size();
    // A word of kind N ends the given names whatever its position, a birth name (G) only if it has
    // a position above 0.
    for (size_t i = 0; i < w.size(); ++i)
        if (w[i].arten.contains(QLatin1Char('N')) || (w[i].arten.contains(QLatin1Char('G')) && w[i].stellung > 0)) {
            erster = i;
            break;
        }
    for (size_t i = 0; i < erster; ++i) {
        // The letter V is not asked for: any placed word before the family name counts as a given
        // name unless it carries D or T.
        if (w[i].stellung <= 0 || w[i].arten.contains(QLatin1Char('D')) || w[i].arten.contains(QLatin1Char('T')))
            continue;
        vn += w[i].arten.contains(QLatin1Char('R')) ? m.rufVor + w[i].wort + m.rufNach + QLatin1Char(' ')
                                                    : w[i].wort + QLatin1Char(' ');
        r.svornamen += w[i].wort + QLatin1Char(' ');
    }
    for (size_t i = erster; i < w.size(); ++i) {
        // From the family name on, only N and G words are taken, so a given name placed after the
        // surname doesn't appear in the name columns.
        if (w[i].stellung <= 0 || !(w[i].arten.contains(QLatin1Char('N')) || w[i].arten.contains(QLatin1Char('G'))))
            continue;
        // A word that carries both letters counts as birth name, since G is tested first.
        if (w[i].arten.contains(QLatin1Char('G')))
            gn += w[i].wort + QLatin1Char(' ');
        else
            nn += w[i].wort + QLatin1Char(' ');
        r.snachnamen += w[i].wort + QLatin1Char(' ');
    }
    // Titles are collected from the whole word list, so it doesn't matter whether they stand
    // before or after the surname.
    for (const Wort& x : w)
        if (x.stellung > 0 && x.arten.contains(QLatin1Char('T')))
            ti += m.titelVor + x.wort + m.titelNach + QLatin1Char(' ');
    // An underscore stands for a blank inside one word: von_der comes out as "von der". The lambda
    // works on a copy, so vn and nn keep their underscores for the list block below.
    auto ausgabe = [](QString s) { return einfach(s.replace(QLatin1Char('_'), QLatin1Char(' '))); };
    r.vornamen = ausgabe(vn);
    r.nachnamen = ausgabe(nn);
    QString gnAus = ausgabe(gn);
    r.titel = ausgabe(ti);
    QString nnTeil = nn;
    // The placeholder is used only if the person has no name part at all, and it goes only into
    // the list name; r.nachnamen stays empty.
    if ((r.vornamen + r.nachnamen + gnAus + r.titel).trimmed().isEmpty())
        nnTeil = QStringLiteral("N.N.");
    // The marks go around the birth name only if there is one, otherwise every list name would
    // show an empty pair of marks.
    if (!gnAus.trimmed().isEmpty())
        gnAus = m.gebVor + gnAus.trimmed() + m.gebNach + QLatin1Char(' ');
    r.geburtsname = gnAus;
    // Both forms ask for the same total width, so that the dates start in the same column. With
    // widths 30 and 20 the first is 29 + 1 + 19 + 1 = 50, the second, used without a surname, 49 +
    // 1 = 50.
    QString block;
    if (!nnTeil.trimmed().isEmpty())
        block = mkdb::fest(nnTeil.trimmed() + QLatin1Char(' ') + gnAus + r.titel, m.nn - 1) + QLatin1Char(' ') +
                mkdb::fest(vn, m.vn - 1) + QLatin1Char(' ');
    else
        block = mkdb::fest(vn.trimmed() + QLatin1Char(' ') + gnAus + r.titel, m.vn + m.nn - 1) + QLatin1Char(' ');
    // Gives a date field of width 10. The group "__-" is replaced by three blanks, the same
    // length, so the columns don't shift.
    auto datum = [&](const char* d, const char* x) {
        QString t = mkdb::fest(mkdb::anzeigeDatum(p.zahl(QString::fromLatin1(d)), p.text(QString::fromLatin1(x))), 10);
        return t.replace(QLatin1String("__-"), QLatin1String("   "));
    };
    const QString geb = datum("geburtsdatum", "geburt_XX");
    // The birth part is always there: one character for the star, the date field, two for the
    // circa mark. Without a birth date it is blank, which keeps the death date in its column.
    QString gebBlock = (geb.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("*")) + geb +
                       (p.text(QStringLiteral("ca1")).trimmed().isEmpty() ? QStringLiteral("  ") : QStringLiteral("~ "));
    const QString tod = datum("sterbedatum", "sterbe_XX");
    // The death part is the last one, so it needs no filler and is left out if there is no date.
    QString todBlock;
    if (!tod.trimmed().isEmpty())
        todBlock =
            QStringLiteral("†") + tod + (p.text(QStringLiteral("ca2")).trimmed().isEmpty() ? QString() : QStringLiteral("~"));
    r.liste = block + gebBlock + todBlock;
    return r;
}

// The name line as rich text, each word in the typeface of its kind.
QString namenRtf(const std::vector<Wort>& w)
{
    auto rtfText = [](const QString& s) {
        QString o;
        for (const QChar c : s) {
            const ushort u = c.unicode();
            // Backslash and braces are RTF syntax; unescaped, such a character in a name would
            // break the group structure of the line.
            if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
                o += QLatin1Char('\\') + QString(c);
            else if (u < 0x80)
                o += c;
            else if (u < 0x100)
                o += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
            else
                o += QStringLiteral("\\u%1?").arg(short(u));
        }
        return o;
    };
    QString body;
    for (const Wort& x : w) {
        const QString& a = x.arten;
        // The typefaces add up: a word with the letters N and R is both bold and underlined.
        QString f;
        if (a.contains(QLatin1Char('N')) || a.contains(QLatin1Char('G')))
            f += QStringLiteral("\\b");
        if (a.contains(QLatin1Char('T')) || a.contains(QLatin1Char('D')) || a.contains(QLatin1Char('P')) ||
            a.contains(QLatin1Char('S')))
            f += QStringLiteral("\\i");
        if (a.contains(QLatin1Char('R')))
            f += QStringLiteral("\\ul");
        // The number is an index into the \colortbl of the header, where entry 0 is the empty
        // default: 1 black, 2 dark red, 3 dark blue, 4 grey. With several letters the first match
        // wins, so G beats R and R beats T. Change the table and these numbers together.
        const int farbe = a.contains(QLatin1Char('G'))   ? 2
                          : a.contains(QLatin1Char('R')) ? 3
                          : a.contains(QLatin1Char('T')) ? 4
                                                         : 1;
        // The last two values go in with one arg call, so a percent sign in a name word can't be
        // taken for a placeholder. A birth name Maier gives {\cf2\b Maier}.
        body += QStringLiteral("{\\cf%1%2 %3} ").arg(farbe).arg(f, rtfText(x.wort));
    }
    return QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
               "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red0\\green0\\blue160;\\red64\\green64\\blue64;}"
               "\\viewkind4\\uc1\\pard\\f0\\fs20 ") +
           body.trimmed() + QStringLiteral("\\par\n}");
}

// Holds all sample tables in memory and fills their derived columns step by step; nothing is
// inserted until every step has passed. The steps depend on each other: lesen() first,
// markenLesen() and namenwoerter() before personen(), personen() before ereignisse(), and
// verknuepfungenPruefen() last, because it also checks links set on the way.
class Beispiel {
public:
    std::map<QString, Zeilen> t;  // table name -> rows
    std::map<qint64, Art> arten;
    Marken marken;

    // Creates an empty table on first access, so a table without a source file behaves like one
    // without rows. References stay valid when further tables are added, as std::map doesn't move
    // its elements.
    Zeilen& rows(const char* n) { return t[QString::fromLatin1(n)]; }

    // Searches the rows one by one and returns null if none has this Counter. The pointer leads
    // into the table's vector, so it must not be kept across an insertion into that table.
    mkdb::Zeile* finde(const char* tabelle, qint64 counter)
    {
        for (mkdb::Zeile& z : rows(tabelle))
            if (z.zahl(QStringLiteral("Counter")) == counter)
                return &z;
        return nullptr;
    }

    bool lesen(const QString& ordner)
    {
        for (const Schema::Tabelle& s : Schema::familiendatenbank()) {
            const QString pfad = QDir(ordner).filePath(s.name + QStringLiteral(".tsv"));
            // Version is never read from a source, so its row comes from the template. A missing
            // source file is no error.
            if (s.name == QLatin1String("Version") || !QFileInfo::exists(pfad))
                continue;
            if (!mkdb::zeilenLesen(pfad, s, t[s.name]))
                return false;
        }
        return true;
    }

    // Brings the words of Namen_DS into their stored form and links each to its entry in the
    // dictionary Namen, adding entries that are missing. Returns false at the first row without a
    // word.
    bool namenwoerter()
    {
        Zeilen& dict = rows("Namen");
        // Maps the lower-case word to its position in dict, so Anna and anna share one entry. It
        // holds positions rather than pointers because push_back below may move the rows.
        std::map<QString, size_t> wo;
        qint64 hoechste = 0;
        for (size_t i = 0; i < dict.size(); ++i) {
            const QString w = dict[i].text(QStringLiteral("Namen")).trimmed();
            wo[w.toLower()] = i;
            hoechste = std::max(hoechste, dict[i].zahl(QStringLiteral("Counter")));
            dict[i].setzen(QStringLiteral("Vorkommen"), QStringLiteral("__________"));
        }
        const QString reihe = QStringLiteral("VNGTDRPKS");
        for (mkdb::Zeile& z : rows("Namen_DS")) {
            const QString w = z.text(QStringLiteral("Namen")).trimmed();
            if (w.isEmpty())
                return mkdb::fail(QStringLiteral("Namen_DS: a row without a word")) == 0;
            // Rebuilds the kind letters in the order of reihe: "NV" becomes "VN", repeated letters
            // count once and unknown ones drop out. With at most nine letters, the closing blank
            // still fits into ten characters.
            QString arten;
            for (const QChar c : reihe)
                if (z.text(QStringLiteral("Art")).contains(c))
                    arten += c;
            z.setzen(QStringLiteral("Art"), (arten + QLatin1Char(' ')).left(10));
            z.setzen(QStringLiteral("Namen"), w);
            z.setzen(QStringLiteral("Ursprung"), QStringLiteral("D"));
            auto it = wo.find(w.toLower());
            if (it == wo.end()) {
                mkdb::Zeile n(*Schema::tabelle(QStringLiteral("Namen")));
                n.setzen(QStringLiteral("Counter"), ++hoechste);
                n.setzen(QStringLiteral("Namen"), w);
                n.setzen(QStringLiteral("Vorkommen"), QStringLiteral("__________"));
                dict.push_back(std::move(n));
                // The new entry is registered at once, so the next row with the same word finds it
                // instead of adding a second one.
                it = wo.emplace(w.toLower(), dict.size() - 1).first;
            }
            // Taken only after the possible push_back, which would leave an earlier reference
            // dangling.
            mkdb::Zeile& n = dict[it->second];
            z.setzen(QStringLiteral("Ziel"), n.zahl(QStringLiteral("Counter")));
            // Vorkommen gathers the kind letters under which a word occurs, over all its rows. The
            // underscores mean "none yet" and are dropped: a word used first as V, then as N, goes
            // from ten underscores to "V" and then "VN".
            QString v;
            for (const QChar c : n.text(QStringLiteral("Vorkommen")))
                if (c != QLatin1Char('_'))
                    v += c;
            for (const QChar c : arten)
                if (!v.contains(c))
                    v += c;
            n.setzen(QStringLiteral("Vorkommen"), v.trimmed().left(10));
        }
        for (mkdb::Zeile& n : dict) {
            const QString w = n.text(QStringLiteral("Namen")).trimmed();
            // Dictionary words are stored with one closing blank; the phonetic code is built from
            // the word without it.
            n.setzen(QStringLiteral("Namen"), w + QLatin1Char(' '));
            n.setzen(QStringLiteral("Soundex"), Soundexmodul::Soundex_bilden(w));
            // If none of a word's rows had a known kind letter, the loop above left this empty;
            // the placeholder is put back.
            if (n.text(QStringLiteral("Vorkommen")).isEmpty())
                n.setzen(QStringLiteral("Vorkommen"), QStringLiteral("__________"));
        }
        return true;
    }

    // The person's words in name order. It relies on namenwoerter() having normalised Art.
    std::vector<Wort> woerter(qint64 person)
    {
        std::vector<Wort> w;
        for (mkdb::Zeile& z : rows("Namen_DS"))
            if (z.zahl(QStringLiteral("Quelle")) == person)
                w.push_back({z.text(QStringLiteral("Namen")).trimmed(), z.text(QStringLiteral("Art")),
                             int(z.zahl(QStringLiteral("Stellung")))});
        // The sort is stable, so words with equal position, such as several with 0, keep the order
        // of the source.
        std::stable_sort(w.begin(), w.end(), [](const Wort& a, const Wort& b) { return a.stellung < b.stellung; });
        return w;
    }

    void personen()
    {
        for (mkdb::Zeile& p : rows("Daten")) {
            const qint64 c = p.zahl(QStringLiteral("Counter"));
            const std::vector<Wort> w = woerter(c);
            const Namensteile n = namensteile(w, marken, p);
            p.setzen(QStringLiteral("listname"), n.liste);
            // As the person window's save writes them: the name outputs end in one blank already.
            p.setzen(QStringLiteral("vnamen"), (n.vornamen.isEmpty() ? QStringLiteral(" ") : n.vornamen).left(255));
            p.setzen(QStringLiteral("nnamen"), (n.nachnamen.isEmpty() ? QStringLiteral(" ") : n.nachnamen).left(255));
            // Unlike the two columns above, this and Titel get a further blank after the one the
            // output already ends in; an empty value becomes a single blank.
            p.setzen(QStringLiteral("Geburtsname"), (n.geburtsname + QLatin1Char(' ')).left(255));
            p.setzen(QStringLiteral("Titel"), (n.titel + QLatin1Char(' ')).left(255));
            p.setzen(QStringLiteral("VNSoundex"), Soundexmodul::Soundex_bilden(n.svornamen.left(255)));
            p.setzen(QStringLiteral("NNSoundex"), Soundexmodul::Soundex_bilden(n.snachnamen.left(255)));
            // Gets all words of the person, including those without a position.
            p.setzen(QStringLiteral("namenrtf"), namenRtf(w));
            // Stable identifiers, so that every build gives the same file.
            const QUuid ns(QStringLiteral("{6b1f5d2e-8c4a-4e0b-9a51-3d7c2f90e4a1}"));
            p.setzen(QStringLiteral("GUID"),
                     QUuid::createUuidV5(ns, QStringLiteral("Beispiel-%1").arg(c)).toString(QUuid::WithBraces).toUpper());
            if (p.text(QStringLiteral("Memo")).trimmed().isEmpty())
                p.setzen(QStringLiteral("Memo"), QStringLiteral(" "));
        }
        // Estimated birth year: own birth, else death minus 80, else from the nearest dated child or parent.
        for (mkdb::Zeile& p : rows("Daten"))
            p.setzen(QStringLiteral("Plausgeburt"), geburtPlausibel(p.zahl(QStringLiteral("Counter"))));
        kekule();
    }

    // The year of a date column, or 0 if the date is unknown. The callers use 0 as "go on
    // looking".
    qint64 jahr(const mkdb::Zeile& p, const char* d)
    {
        const qint64 s = p.zahl(QString::fromLatin1(d));
        return s == mkdb::DatumUnbekannt ? 0 : mkdb::datumAus(s).year();
    }

    // Reads only birth and death dates, never another person's estimate, so the order of the
    // persons has no effect. Descendants are searched completely before any ancestor is looked at.
    // Returns 0 if neither side has a dated birth.
    qint64 geburtPlausibel(qint64 person)
    {
        mkdb::Zeile* p = finde("Daten", person);
        if (!p)
            return 0;
        if (qint64 j = jahr(*p, "geburtsdatum"))
            return j;
        if (qint64 j = jahr(*p, "sterbedatum"))
            return j - 80;
        // Breadth-first through the descendants, so a nearer generation wins. g counts generations
        // at 30 years each: an undated child is queued with g = 2, and its own child born in 1900
        // gives 1900 - 60 = 1840.
        std::deque<std::pair<qint64, int>> q{{person, 1}};
        // The limit of 2000 steps ends the search even if the parent links run in a circle.
        for (int n = 0; !q.empty() && n < 2000; ++n) {
            auto [x, g] = q.front();
            q.pop_front();
            for (mkdb::Zeile& k : rows("Daten"))
                if (k.zahl(QStringLiteral("vater")) == x || k.zahl(QStringLiteral("mutter")) == x) {
                    if (qint64 j = jahr(k, "geburtsdatum"))
                        return j - 30 * g;
                    q.push_back({k.zahl(QStringLiteral("Counter")), g + 1});
                }
        }
        // The same search upwards, with the years added: a grandfather born in 1800, reached
        // through an undated parent, gives 1800 + 60 = 1860.
        q = {{person, 1}};
        for (int n = 0; !q.empty() && n < 2000; ++n) {
            auto [x, g] = q.front();
            q.pop_front();
            mkdb::Zeile* k = finde("Daten", x);
            for (const char* e : {"vater", "mutter"}) {
                mkdb::Zeile* el = k ? finde("Daten", k->zahl(QString::fromLatin1(e))) : nullptr;
                if (!el)
                    continue;
                if (qint64 j = jahr(*el, "geburtsdatum"))
                    return j + 30 * g;
                q.push_back({el->zahl(QStringLiteral("Counter")), g + 1});
            }
        }
        return 0;
    }

    // Ancestor numbers from the start person of the start family.
    void kekule()
    {
        // If several families carry the X, the last one counts. Without one, start stays 0 and
        // nobody gets a number.
        qint64 start = 0;
        for (mkdb::Zeile& f : rows("Familie"))
            if (f.text(QStringLiteral("start_fam")).trimmed() == QLatin1String("X"))
                start = f.zahl(QStringLiteral("Tafel_eins"));
        std::deque<std::pair<qint64, qint64>> q;
        if (start > 0)
            q.push_back({start, 1});
        // The start person is 1, the father of k is 2k and the mother 2k + 1, so the mother's
        // father is 2 * 3 = 6.
        while (!q.empty()) {
            auto [x, k] = q.front();
            q.pop_front();
            mkdb::Zeile* p = finde("Daten", x);
            // A person who already has a number keeps it. That ends circles, and as the queue runs
            // in ascending order, an ancestor reached on several lines gets the smallest number.
            // The limit is the largest signed 32-bit value.
            if (!p || p->zahl(QStringLiteral("Kekuel")) != 0 || k > 0x7FFFFFFF)
                continue;
            p->setzen(QStringLiteral("Kekuel"), k);
            q.push_back({p->zahl(QStringLiteral("vater")), 2 * k});
            q.push_back({p->zahl(QStringLiteral("mutter")), 2 * k + 1});
        }
    }

    QString ortname(qint64 ort)
    {
        mkdb::Zeile* o = finde("Ort", ort);
        return o ? o->text(QStringLiteral("Name")).trimmed() : QString();
    }

    // The event sentence of the events window's list text (mode "Ltext").
    QString satz(const mkdb::Zeile& e, const Art* art)
    {
        const qint64 c = e.zahl(QStringLiteral("Counter"));
        // The main persons are those linked with role d. The name columns read below must have
        // been filled by personen() before.
        std::vector<qint64> haupt;
        for (mkdb::Zeile& l : rows("Ereignis_DS"))
            if (l.zahl(QStringLiteral("Ziel")) == c && l.text(QStringLiteral("Ursprung")) == QLatin1String("d"))
                haupt.push_back(l.zahl(QStringLiteral("Quelle")));
        // Only the first and the last main person are used; 0 stands for a missing one.
        qint64 m1 = haupt.empty() ? 0 : haupt.front(), m2 = haupt.size() > 1 ? haupt.back() : 0;
        mkdb::Zeile* p1 = finde("Daten", m1);
        // With two main persons the sentence begins with the man: if the first one isn't marked M,
        // they change places, and p1 must be fetched again for the new number.
        if (m2 && p1 && p1->text(QStringLiteral("geschlecht")) != QLatin1String("M")) {
            std::swap(m1, m2);
            p1 = finde("Daten", m1);
        }
        mkdb::Zeile* p2 = finde("Daten", m2);
        QString a, b;
        if (p1) {
            a = p1->text(QStringLiteral("vnamen")).trimmed() + QLatin1Char(' ') + p1->text(QStringLiteral("nnamen")).trimmed();
            if (!p1->text(QStringLiteral("Titel")).trimmed().isEmpty())
                a += QLatin1Char(' ') + p1->text(QStringLiteral("Titel")).trimmed();
        }
        if (p2) {
            // The second person is named by the birth name if there is one, otherwise by the
            // surname. The column holds the birth name with its marks, so they are taken off
            // again.
            QString g = p2->text(QStringLiteral("Geburtsname")).trimmed();
            g.replace(QLatin1Char(','), QLatin1Char(' '));
            g.remove(marken.gebVor);
            g.remove(marken.gebNach);
            b = p2->text(QStringLiteral("vnamen")).trimmed() + QLatin1Char(' ') +
                (g.trimmed().isEmpty() ? p2->text(QStringLiteral("nnamen")).trimmed() : g.trimmed()) + QLatin1Char(' ') +
                p2->text(QStringLiteral("Titel"));
        }
        const QString ort = ortname(e.zahl(QStringLiteral("Ort")));
        const QString pt = ort.isEmpty() ? QString() : QStringLiteral("in ") + ort;
        QString r = e.text(QStringLiteral("Grund")).trimmed();
        if (!r.isEmpty())
            r = (art ? art->grund : QString()) + QLatin1Char(' ') + r + QLatin1Char(' ');
        const QString s = e.text(QStringLiteral("Kurztext")).trimmed();
        // Order of the sentence: first person, place, the kind's linking text, second person, then
        // reason and short text. Without a main person only the last two remain. Empty parts leave
        // double blanks in the join, which einfach() removes.
        QStringList teile;
        if (m1 && m2)
            teile << a << pt << (art ? art->nach : QString()) << b;
        else if (m1)
            teile << a << pt;
        teile << r << s;
        return einfach(teile.join(QLatin1Char(' '))).trimmed();
    }

    bool ereignisse()
    {
        for (mkdb::Zeile& l : rows("Ereignis_DS")) {
            const QString u = l.text(QStringLiteral("Ursprung")).trimmed();
            // A role given as a number from 1801 to 1897 is stored as the single character with
            // code n - 1800, so 1805 becomes code 5. The highest, 97, stays below 100, the code of
            // d, so a numbered role is not taken for a main person.
            bool zahl = false;
            const int n = u.toInt(&zahl);
            if (zahl) {
                if (n < 1801 || n > 1897)
                    return mkdb::fail(QStringLiteral("Ereignis_DS: role %1 is no role text number").arg(u)) == 0;
                l.setzen(QStringLiteral("Ursprung"), QString(QChar(n - 1800)));
            } else if (u != QLatin1String("d") && u != QLatin1String("D")) {
                return mkdb::fail(QStringLiteral("Ereignis_DS: role %1 is neither d, D nor a role number").arg(u)) == 0;
            }
        }
        for (mkdb::Zeile& e : rows("Ereignis")) {
            const qint64 k = e.zahl(QStringLiteral("Art"));
            auto it = arten.find(k);
            if (it == arten.end())
                return mkdb::fail(QStringLiteral("Ereignis %1: no kind %2").arg(e.zahl(QStringLiteral("Counter"))).arg(k)) == 0;
            const Art& art = it->second;
            e.setzen(QStringLiteral("Level"), art.level);
            if (e.text(QStringLiteral("Chronik")).trimmed().isEmpty())
                e.setzen(QStringLiteral("Chronik"), QStringLiteral("K"));
            // An event without an end date ends on its start date; the companion text column has
            // to go along with it.
            if (e.zahl(QStringLiteral("datum_bis")) == mkdb::DatumUnbekannt) {
                e.setzen(QStringLiteral("datum_bis"), e.wert(QStringLiteral("datum_von")));
                e.setzen(QStringLiteral("datum_bis_xx"), e.text(QStringLiteral("datum_von_xx")));
            }
            // Both texts end in exactly one blank, and an empty one is stored as a single blank.
            for (const char* f : {"Grund", "Kurztext"}) {
                const QString v = e.text(QString::fromLatin1(f)).trimmed();
                e.setzen(QString::fromLatin1(f), v.isEmpty() ? QStringLiteral(" ") : v + QLatin1Char(' '));
            }
            const QString datum = mkdb::sortDatum(e.zahl(QStringLiteral("datum_von")), e.text(QStringLiteral("datum_von_xx"))) +
                                  (e.text(QStringLiteral("ca")).trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("~"));
            // The common head of every list text: date, circa mark and kind name, in front of the
            // part that depends on the kind.
            const QString kopf = datum + QStringLiteral("| ") + mkdb::fest(art.name, 12) + QStringLiteral(" | ");
            QString liste;
            // Kinds 1 and 5 repeat a date that the person's own row also holds, so they are
            // checked against it and get a shorter text instead of satz().
            if (k == 1 || k == 5) {
                // The person's own birth or death, as the person window writes it.
                mkdb::Zeile* p = nullptr;
                for (mkdb::Zeile& l : rows("Ereignis_DS"))
                    if (l.zahl(QStringLiteral("Ziel")) == e.zahl(QStringLiteral("Counter")) &&
                        l.text(QStringLiteral("Ursprung")) == QLatin1String("d"))
                        p = finde("Daten", l.zahl(QStringLiteral("Quelle")));
                if (!p)
                    return mkdb::fail(QStringLiteral("Ereignis %1: birth or death without its person")
                                          .arg(e.zahl(QStringLiteral("Counter")))) == 0;
                const char* eigen = k == 1 ? "geburtsdatum" : "sterbedatum";
                // The same date stands in two source tables; a difference stops the build rather
                // than giving a database that contradicts itself.
                if (p->zahl(QString::fromLatin1(eigen)) != e.zahl(QStringLiteral("datum_von")))
                    return mkdb::fail(QStringLiteral("Ereignis %1: date differs from the person's %2")
                                          .arg(e.zahl(QStringLiteral("Counter")))
                                          .arg(QString::fromLatin1(eigen))) == 0;
                const QString ort = ortname(e.zahl(QStringLiteral("Ort")));
                liste = kopf + p->text(QStringLiteral("vnamen")) + QLatin1Char(' ') + p->text(QStringLiteral("nnamen")) +
                        QLatin1Char(' ') + e.text(QStringLiteral("Kurztext")).trimmed() +
                        (ort.isEmpty() ? QString() : QStringLiteral(" in ") + ort);
                // Cut first, then stripped, so that a blank left at the cut goes too.
                liste = ohneEndblanks(liste.left(254));
            } else {
                liste = (kopf + satz(e, &art)).left(254);
            }
            e.setzen(QStringLiteral("Listentext"), liste);
        }
        return true;
    }

    // Fills the phonetic code of places and gives documents without an entry the defaults D and O.
    // It uses nothing from the other steps.
    void uebrige()
    {
        for (mkdb::Zeile& o : rows("Ort"))
            o.setzen(QStringLiteral("Soundex"), Soundexmodul::Soundex_bilden(o.text(QStringLiteral("Name")).trimmed()));
        for (mkdb::Zeile& d : rows("Dokument")) {
            if (d.text(QStringLiteral("Dok_Art")).trimmed().isEmpty())
                d.setzen(QStringLiteral("Dok_Art"), QStringLiteral("D"));
            if (d.text(QStringLiteral("Vorlage")).trimmed().isEmpty())
                d.setzen(QStringLiteral("Vorlage"), QStringLiteral("O"));
        }
    }

    // Every link of the sample points at an existing record.
    bool verknuepfungenPruefen()
    {
        static const std::map<QChar, const char*> tabelleVon{
            {u'U', "Dokument"}, {u'B', "Bilder"}, {u'E', "Ereignis"}, {u'D', "Daten"},     {u'F', "Familie"},
            {u'R', "Referenz"}, {u'O', "Ort"},    {u'N', "Namen"},    {u'S', "Stichwort"}, {u'A', "Adressen"}};
        bool ok = true;
        // A link of 0 means "none" and passes. A broken one is reported and remembered, but the
        // check goes on, so one run shows all of them.
        auto muss = [&](const char* tab, qint64 c, const QString& wo) {
            if (c != 0 && !finde(tab, c)) {
                mkdb::fail(QStringLiteral("%1 points at %2 %3, which does not exist").arg(wo, QString::fromLatin1(tab)).arg(c));
                ok = false;
            }
        };
        // Only the first character decides. An empty text gives the null character, which isn't in
        // the map, and so a null pointer like any unknown letter.
        auto art = [&](const QString& k) -> const char* {
            auto it = tabelleVon.find(k.isEmpty() ? QChar() : k[0]);
            return it == tabelleVon.end() ? nullptr : it->second;
        };
        struct Einfach {
            const char* tab;
            const char* feld;
            const char* ziel;
        };
        // Link columns with a fixed target table, as table, column and target. A new column of
        // this sort only needs a row here; links whose target depends on a letter are checked
        // further down.
        static const Einfach einfach[] = {
            {"Daten", "vater", "Daten"},
            {"Daten", "mutter", "Daten"},
            {"Daten", "ort", "Ort"},
            {"Daten", "bild", "Bilder"},
            {"Daten", "referenz", "Referenz"},
            {"Familie", "Ort", "Ort"},
            {"Familie", "Bild", "Bilder"},
            {"Familie", "Referenz", "Referenz"},
            {"Familie", "Tafel_eins", "Daten"},
            {"Ereignis", "Ort", "Ort"},
            {"Ereignis", "Bild", "Bilder"},
            {"Ereignis", "Referenz", "Referenz"},
            {"Dokument", "Ort", "Ort"},
            {"Dokument", "Bild", "Bilder"},
            {"Dokument", "Referenz", "Referenz"},
            {"Dokument", "Oberdoc", "Dokument"},
            {"Namen", "Obername", "Namen"},
            {"Namen", "Ort", "Ort"},
            {"Namen", "Referenz", "Referenz"},
            {"Ort", "Oberort", "Ort"},
            {"Ort", "Bild", "Bilder"},
            {"Ort", "Referenz", "Referenz"},
            {"Referenz", "Oberreferenz", "Referenz"},
            {"Stichwort", "Oberstichwort", "Stichwort"},
            {"Bilder", "Ort", "Ort"},
            {"Bilder", "Referenz", "Referenz"},
        };
        for (const Einfach& e : einfach)
            for (mkdb::Zeile& z : rows(e.tab))
                muss(e.ziel, z.zahl(QString::fromLatin1(e.feld)),
                     QStringLiteral("%1 %2.%3")
                         .arg(QString::fromLatin1(e.tab))
                         .arg(z.zahl(QStringLiteral("Counter")))
                         .arg(QString::fromLatin1(e.feld)));
        for (mkdb::Zeile& z : rows("Daten_DS")) {
            const QString a = z.text(QStringLiteral("Art")).trimmed();
            // For kind F the source is a family, for the others a person; the target is a person
            // either way.
            muss(a == QLatin1String("F") ? "Familie" : "Daten", z.zahl(QStringLiteral("Quelle")), QStringLiteral("Daten_DS"));
            muss("Daten", z.zahl(QStringLiteral("Ziel")), QStringLiteral("Daten_DS"));
            if (a != QLatin1String("E") && a != QLatin1String("F") && a != QLatin1String("X")) {
                mkdb::fail(QStringLiteral("Daten_DS: kind %1").arg(a));
                ok = false;
            }
        }
        for (mkdb::Zeile& z : rows("Ereignis_DS")) {
            muss("Daten", z.zahl(QStringLiteral("Quelle")), QStringLiteral("Ereignis_DS"));
            muss("Ereignis", z.zahl(QStringLiteral("Ziel")), QStringLiteral("Ereignis_DS"));
        }
        for (mkdb::Zeile& z : rows("Namen_DS")) {
            muss("Daten", z.zahl(QStringLiteral("Quelle")), QStringLiteral("Namen_DS"));
            // This link was set by namenwoerter(), not read from the source.
            muss("Namen", z.zahl(QStringLiteral("Ziel")), QStringLiteral("Namen_DS"));
        }
        for (mkdb::Zeile& z : rows("Quellen_DS")) {
            const char* q = art(z.text(QStringLiteral("Art_Quelle")));
            const char* ziel = art(z.text(QStringLiteral("Art_Ziel")));
            if (!q || !ziel) {
                mkdb::fail(QStringLiteral("Quellen_DS: unknown kind letter"));
                ok = false;
                continue;
            }
            muss(q, z.zahl(QStringLiteral("Quelle")), QStringLiteral("Quellen_DS"));
            muss(ziel, z.zahl(QStringLiteral("Ziel")), QStringLiteral("Quellen_DS"));
        }
        for (const char* l : {"Stichwort_DS", "Adressen_DS"})
            for (mkdb::Zeile& z : rows(l)) {
                const char* q = art(z.text(QStringLiteral("Ursprung")));
                if (!q) {
                    mkdb::fail(QStringLiteral("%1: unknown kind letter").arg(QString::fromLatin1(l)));
                    ok = false;
                    continue;
                }
                muss(q, z.zahl(QStringLiteral("Quelle")), QString::fromLatin1(l));
                // The string_view compares the text; == on two plain char pointers would compare
                // addresses.
                muss(std::string_view(l) == "Stichwort_DS" ? "Stichwort" : "Adressen", z.zahl(QStringLiteral("Ziel")),
                     QString::fromLatin1(l));
            }
        return ok;
    }

    // Takes marks and widths from the Version row of the opened database. It must run before
    // personen() and satz(), which put the marks on and take them off.
    void markenLesen(db::Database& d)
    {
        auto ds = d.openDynaset(QStringLiteral("SELECT * FROM Version"));
        if (ds->recordCount() == 0)
            return;
        ds->moveFirst();
        auto m = [&](const char* f) { return ds->field(QString::fromLatin1(f)).text().trimmed(); };
        // Filled by position, so these values must keep the order of the fields in Marken; as the
        // marks are all strings, a swap would compile unnoticed.
        marken = Marken{m("KzRufnamevor"),
                        m("KzRufnamenach"),
                        m("KzTitelvor"),
                        m("KzTitelnach"),
                        m("KzGeburtsnamevor"),
                        m("KzGeburtsnamenach"),
                        int(ds->field(QStringLiteral("Vornamen_Laenge")).toInt()),
                        int(ds->field(QStringLiteral("Nachnamen_Laenge")).toInt())};
    }
};

// Both sources are read before mkdb::schreiben is called, so an unreadable one ends with 1 and
// never gets that far.
int beispiel(const QString& vorlage, const QString& ordner, const QString& ziel, const QString& artenPfad)
{
    Beispiel b;
    if (!artenLesen(artenPfad, b.arten) || !b.lesen(ordner))
        return 1;
    return mkdb::schreiben(ziel, vorlage, [&](db::Database& d) {
        b.markenLesen(d);
        if (!b.namenwoerter())
            return false;
        b.uebrige();
        b.personen();
        if (!b.ereignisse() || !b.verknuepfungenPruefen())
            return false;
        // All rows go in under one transaction, opened only after the checks have passed.
        db::Transaction tr(d);
        // Follows the table order of the schema. Tables without a source are empty here and add
        // nothing.
        for (const Schema::Tabelle& s : Schema::familiendatenbank())
            for (const mkdb::Zeile& z : b.t[s.name])
                z.einfuegen(d);
        tr.commit();
        return true;
    });
}

// Needs exactly four arguments; any other number gives -1, distinct from the 1 for unreadable
// sources.
const mkdb::Befehl befehl{"beispiel", "<KD.MDB> <source folder> <target.KD> <kinds.tsv>",
                          [](const QStringList& a) { return a.size() == 4 ? beispiel(a[0], a[1], a[2], a[3]) : -1; }};

}  // namespace

/*
 * Treats the names text as words separated by blanks and ties kind letters to them. namen_position
 * finds the blanks around one position; numbering, place list and re-reading share one walk built
 * on it, so the n-th word means the same in all three. Table rows count from 1 like the words, row
 * 0 being no word. The letters are turned into menu ticks and back, and they also pick the style
 * row. The functions keep no state of their own and work on the tables and databases handed in.
 */
#include "namenwoerter.h"

#include "base/saetze/namen.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

namespace ZIVIR1 {

namespace {

// Each break becomes one blank and nothing is removed, so positions stay those of the box.
QString ohneUmbrueche(QString t)
{
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// The word between anfang and ende of the (1-based) text, trimmed.
QString wortZwischen(const QString& t, int anfang, int ende)
{
    // ende has to be a blank: "Anna " with 0 and 5 gives four letters, but a text ending in a
    // letter would lose its last one. The text must therefore be closed by a blank beforehand.
    return textzahl::trim(textzahl::mid(t, anfang + 1, ende - anfang - 1));
}

// The index is the menu entry, and namenart_speichern writes the letters in this order.
constexpr char16_t Buchstaben[Namensmenue_eintraege] = {u'V', u'N', u'G', u'T', u'D', 0, u'R', u'P', u'K', u'S'};

}  // namespace

void namen_position(const QString& text, int cursorpos, int& anfang, int& ende)
{
    const QString t = ohneUmbrueche(text);
    // Read from 1, a caret position names the character in front of the caret, so a caret right
    // behind a word still finds it. In "Anna Maria " caret 4 gives 0 and 5, while caret 5 is on
    // the blank and gives 5 and 5.
    const int p = std::max(cursorpos, 1);
    anfang = 0;
    for (int i = std::min<int>(p, int(t.size())); i >= 1; --i)
        if (t[i - 1] == u' ') {
            anfang = i;
            break;
        }
    ende = int(t.size());
    for (int i = p; i <= t.size(); ++i)
        if (t[i - 1] == u' ') {
            ende = i;
            break;
        }
}

namespace {
// Calls f(anfang, ende) for each word of the (line-break free) text in turn until it returns false.
template <class F>
void woerter_gehen(const QString& t, F&& f)
{
    for (int i = 1; i <= t.size();) {
        if (t[i - 1] == u' ') {
            ++i;
            continue;
        }
        // i is on a letter here, so the pair encloses a whole word; going on at e + 1 skips its
        // closing blank.
        int a = 0, e = 0;
        namen_position(t, i, a, e);
        if (a >= e || !f(a, e))
            return;
        i = e + 1;
    }
}
}  // namespace

std::vector<std::pair<int, int>> namen_grenzen(const QString& text)
{
    std::vector<std::pair<int, int>> g;
    woerter_gehen(ohneUmbrueche(text), [&](int a, int e) {
        g.emplace_back(a, e);
        return true;
    });
    return g;
}

int namen_nummer_ermitteln(const QString& text, int cursorpos, Namenwoerter& tabelle)
{
    const QString t = ohneUmbrueche(text) + u' ';
    int n = 0, gefunden = 0;
    woerter_gehen(t, [&](int a, int e) {
        ++n;
        // The half-open range gives a caret to one word at most: in "Anna Maria" carets 0 to 4
        // belong to word 1 and 5 to 10 to word 2, while 11 gives 0.
        if (!(a <= cursorpos && cursorpos < e))
            return true;
        gefunden = n;
        if (n >= int(tabelle.size())) {
            // Growing can move the rows in memory, so references into the table do not outlast
            // this call. Rows passed over by the growth stay empty.
            tabelle.resize(std::size_t(n) + 1);
            tabelle[std::size_t(n)] = Namenwort{wortZwischen(t, a, e), QStringLiteral(" "), n};
        }
        return false;
    });
    return gefunden;
}

Namenwoerter namen_ueberarbeiten_alle(const QString& text, const Namenwoerter& alt,
                                      const std::function<QString(const QString&)>& wort_neu)
{
    Namenwoerter neu = Namenwoerter_leer();
    const QString t = ohneUmbrueche(text);
    woerter_gehen(t, [&](int a, int e) {
        const QString wort = wortZwischen(t, a, e);
        const std::size_t n = neu.size();
        const Namenwort* gefunden = nullptr;
        if (n < alt.size()) {
            // The word's own row goes first, so that equal words keep their separate kinds. When
            // Anna is deleted from Anna, Berta, Carla, the new row 1 is Berta, which the forward
            // search finds in old row 2.
            if (alt[n].wort == wort)
                gefunden = &alt[n];
            for (std::size_t j = n; !gefunden && j < alt.size(); ++j)
                if (alt[j].wort == wort)
                    gefunden = &alt[j];
            for (std::size_t j = 1; !gefunden && j < alt.size(); ++j)
                if (alt[j].wort == wort)
                    gefunden = &alt[j];
        }
        // A row made while the word was typed has no kind yet: the dictionary gives it one.
        QString arten = gefunden ? gefunden->arten : QString();
        if (textzahl::trim(arten).isEmpty() && wort_neu) {
            const QString nachgeschlagen = wort_neu(wort);
            // An empty answer replaces nothing in a row that was found.
            if (!gefunden || !textzahl::trim(nachgeschlagen).isEmpty())
                arten = nachgeschlagen;
        }
        neu.push_back(Namenwort{wort, arten, int(n)});
        return true;
    });
    return neu;
}

QString namen_wort_neu(db::Database& kd, db::Database* namenDb, const QString& wort, const std::function<void(qint64)>& kopieren)
{
    // Just the first letter is taken, so "VN" becomes "V ".
    auto erster = [](const db::Value& v) {
        const QString t = v.text();
        return t.isEmpty() || t[0] == u'_' || t[0] == u' ' ? QString() : QString(t[0]) + u' ';
    };
    // A hit here ends the search even when it yields no kind, so the reference is asked only about
    // words the family database lacks.
    if (const std::optional<Saetze::Namen::Vorkommen> v = Saetze::Namen::vorkommen(kd, textzahl::trim(wort)))
        return erster(v->vorkommen);
    if (!namenDb)
        return QString();
    const std::optional<Saetze::Namen::Vorkommen> ref = Saetze::Namen::vorkommen(*namenDb, textzahl::trim(wort));
    if (!ref)
        return QString();
    // Once the copy has succeeded, the next lookup finds the word in the family database.
    if (kopieren)
        kopieren(ref->name);
    return erster(ref->vorkommen);
}

QChar Namensmenue_buchstabe(int eintrag)
{
    return eintrag >= 0 && eintrag < Namensmenue_eintraege ? QChar(Buchstaben[eintrag]) : QChar();
}

Namensmenue namen_art_haken(const QString& arten)
{
    Namensmenue h{};
    // D is ticked independently of the others. Of those the first in menu order wins, so "VG "
    // ticks V alone.
    h[4] = arten.contains(u'D');
    for (int k : {0, 1, 2, 3, 6, 7, 8, 9})
        if (arten.contains(QChar(Buchstaben[k]))) {
            h[std::size_t(k)] = true;
            break;
        }
    return h;
}

Namensmenue namen_art_waehlen(const Namensmenue& haken, int k)
{
    Namensmenue h = haken;
    // A ticked kind chosen again is unticked; D alone follows the walk below.
    if (k >= 0 && k < Namensmenue_eintraege && k != 4 && k != 5 && h[std::size_t(k)]) {
        h[std::size_t(k)] = false;
        return h;
    }
    const bool d_vorher = h[4];
    // D survives only if another ticked kind comes before it. With N and D ticked, choosing V
    // clears N and stops, leaving V and D; with D and R, the walk clears D, goes on to R, and
    // leaves V alone.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9}) {
        if (!h[std::size_t(i)])
            continue;
        h[std::size_t(i)] = false;
        if (i != 4)
            break;
    }
    // D chosen while it is the sole tick was cleared by the walk and is not set again, which
    // unticks it.
    if (k >= 0 && k < Namensmenue_eintraege && k != 5 && !(k == 4 && d_vorher))
        h[std::size_t(k)] = true;
    return h;
}

QString namenart_speichern(const Namensmenue& haken)
{
    QString t;
    for (int k = 0; k < Namensmenue_eintraege; ++k)
        if (k != 5 && haken[std::size_t(k)])
            t += QChar(Buchstaben[k]);
    // With nothing ticked the result is a single blank, which trims to empty and so counts as no
    // kind.
    return t + u' ';
}

QString namen_art_anzeige(const Namensmenue& haken, const std::function<QString(int)>& text)
{
    QString t;
    for (int k = 0; k < Namensmenue_eintraege; ++k)
        if (k != 5 && haken[std::size_t(k)])
            t += text(k) + u' ';
    return t.isEmpty() ? Sprachemodul::T(32300) : t;
}

Namenfonts Namenfonts_laden(db::Database& ereignisDb)
{
    Namenfonts f{};
    auto ds = ereignisDb.openDynaset(QStringLiteral("SELECT * FROM Namenfont ORDER BY Counter"));
    if (ds->recordCount() == 0)
        return f;
    for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
        // Counters outside the array are passed over; if one is stored twice, the row read later
        // wins.
        const qint64 k = ds->field(QStringLiteral("Counter")).toInt();
        if (k < 0 || k > 9)
            continue;
        Namenfontzeile& z = f[std::size_t(k)];
        z.name = textzahl::trim(ds->field(QStringLiteral("Name")).text());
        z.groesse = ds->field(QStringLiteral("Size")).toDouble();
        z.fett = ds->field(QStringLiteral("Bold")).toBool();
        z.kursiv = ds->field(QStringLiteral("Italic")).toBool();
        z.durchgestrichen = ds->field(QStringLiteral("Strikethrough")).toBool();
        z.unterstrichen = ds->field(QStringLiteral("Underline")).toBool();
        z.farbe = ds->field(QStringLiteral("ForeColor")).toInt();
    }
    return f;
}

void Namenfont_speichern(db::Database& ereignisDb, int zeile, const Namenfontzeile& z)
{
    // The order is that of ?1 to ?8 in both statements, so a new column has to be added to the
    // list and to each of them.
    const std::vector<db::Value> werte{db::Value(qint64(zeile)),   db::Value(z.name),   db::Value(z.groesse),
                                       db::Value(z.fett),          db::Value(z.kursiv), db::Value(z.durchgestrichen),
                                       db::Value(z.unterstrichen), db::Value(z.farbe)};
    if (ereignisDb.execute(QStringLiteral("UPDATE Namenfont SET Name = ?2, Size = ?3, Bold = ?4, Italic = ?5, "
                                          "Strikethrough = ?6, Underline = ?7, ForeColor = ?8 WHERE Counter = ?1"),
                           werte) == 0)
        ereignisDb.execute(QStringLiteral("INSERT INTO Namenfont (Counter, Name, Size, Bold, Italic, Strikethrough, "
                                          "Underline, ForeColor) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                           werte);
}

std::pair<int, int> namen_stilzeilen(const QString& a)
{
    // The first letter of the list that the kinds hold gives the row.
    auto zeile = [&a](std::initializer_list<std::pair<char16_t, int>> reihe) {
        // The order of the list decides, not that of the letters: "VN " gives row 1 because N is
        // asked before V. "VG " gives the pair 0 and 8, "ND " gives 1 and -1.
        for (const auto& [c, z] : reihe)
            if (a.contains(QChar(c)))
                return z;
        return -1;
    };
    return {zeile({{u'N', 1}, {u'V', 0}, {u'T', 2}, {u'D', 3}}),
            zeile({{u'?', 9}, {u'G', 8}, {u'R', 7}, {u'S', 6}, {u'K', 5}, {u'P', 4}})};
}

Namenfontzeile namen_formatierung(const QString& arten, const Namenfonts& fonts)
{
    const auto [erster, zweiter] = namen_stilzeilen(arten);
    // Each style puts every attribute on the word, so the one put on last is what shows.
    if (zweiter >= 0)
        return fonts[std::size_t(zweiter)];
    if (erster >= 0)
        return fonts[std::size_t(erster)];
    // A word with D alone uses row 3 as it is, so the colour is what sets a word without a kind
    // apart.
    Namenfontzeile z = fonts[3];
    z.farbe = 255;
    return z;
}

QString Muster_woertlich(const QString& text)
{
    QString m;
    for (QChar c : text) {
        // Brackets make a wildcard stand for itself: "A*b" becomes "A[*]b".
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            m += u'[' + QString(c) + u']';
        else
            m += c;
    }
    return m;
}

std::optional<Namenvorschlag> Namen_vervollstaendigen(db::Database& kd, const QString& teil)
{
    const QString t = textzahl::trim(teil);
    // Without this stop the pattern would be a bare "*", which fits any word.
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<Saetze::Namen::Treffer> n = Saetze::Namen::erster_wie(kd, Muster_woertlich(t) + u'*');
    if (!n)
        return std::nullopt;
    // Unlike namen_wort_neu this hands on the whole Vorkommen, not just its first letter.
    return Namenvorschlag{textzahl::trim(n->namen), n->vorkommen.isNull() ? QStringLiteral(" ") : n->vorkommen.text()};
}

}  // namespace ZIVIR1

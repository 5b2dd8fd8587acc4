/*
 * Keeps the glossary's terms, links and sources in the database and converts explanations between
 * their clear and stored forms. A term goes out through speichern(), which brings the explanation
 * into code page 1252 and scrambles it, and comes back through begriff_lesen(), which unscrambles
 * it. The phonetic code is formed by the same function for saving and searching, so the two can
 * match. Links live in tables of their own and are joined to existing rows when read, so an entry
 * pointing to a missing term or source does not show.
 */
#include "glossar.h"

#include "crypter.h"

#include "base/soundexmodul.h"
#include "rtf/rtf.h"
#include "sys/cp1252.h"

#include <QFile>

#include <algorithm>
#include <filesystem>

namespace Bibliothek {

QString begriff_soundex(const QString& name)
{
    return Soundexmodul::Soundex_bilden(name);
}

// Only the Counter indexes are unique. Names may repeat, which is why the sorted lists use the
// number as second key, and the link tables accept the same pair twice.
void schema_anlegen(db::Database& d)
{
    using db::FieldType;
    d.createTable(QStringLiteral("Begriff"), {{QStringLiteral("Counter"), FieldType::Long},
                                              {QStringLiteral("namen"), FieldType::Text, 255},
                                              {QStringLiteral("Soundex"), FieldType::Text, 255},
                                              {QStringLiteral("erlaeuterung"), FieldType::Blob},
                                              {QStringLiteral("Vorkommen"), FieldType::Text, 50},
                                              {QStringLiteral("hauptbegriff"), FieldType::Boolean},
                                              {QStringLiteral("nochbearbeiten"), FieldType::Boolean}});
    d.createTable(QStringLiteral("Begriff_DS"),
                  {{QStringLiteral("Begriff1"), FieldType::Long}, {QStringLiteral("Begriff2"), FieldType::Long}});
    d.createTable(QStringLiteral("Quellen"), {{QStringLiteral("Counter"), FieldType::Long},
                                              {QStringLiteral("Titel"), FieldType::Text, 255},
                                              {QStringLiteral("Text"), FieldType::Memo}});
    d.createTable(QStringLiteral("Quellen_DS"),
                  {{QStringLiteral("Begriff"), FieldType::Long}, {QStringLiteral("quelle"), FieldType::Long}});
    const auto ix = [&d](const char* name, const char* table, const char* column, bool unique) {
        d.createIndex({QString::fromLatin1(name), QString::fromLatin1(table), {QString::fromLatin1(column)}, unique, false});
    };
    ix("Counter", "Begriff", "Counter", true);
    ix("Begriff_namen", "Begriff", "namen", false);
    ix("Begriff_DS_Begriff1", "Begriff_DS", "Begriff1", false);
    ix("Begriff_DS_Begriff2", "Begriff_DS", "Begriff2", false);
    ix("Quellen_Counter", "Quellen", "Counter", true);
    ix("Quellen_DS_Begriff", "Quellen_DS", "Begriff", false);
}

namespace {

// The statement must stand on a row that has all columns of Begriff, since they are fetched by
// name.
Begriff begriff_aus(const db::Statement& st)
{
    Begriff b;
    b.counter = st.integer("Counter");
    b.namen = st.text("namen");
    b.soundex = st.text("Soundex");
    b.erlaeuterung = Crypter::entschluesseln(st.bytes("erlaeuterung"));
    b.vorkommen = st.text("Vorkommen");
    b.hauptbegriff = st.integer("hauptbegriff") != 0;
    b.nochbearbeiten = st.integer("nochbearbeiten") != 0;
    return b;
}

// Expects the number in the first column and the text in the second, as the list queries select
// them.
std::vector<Zeile> zeilen(db::Statement& st)
{
    std::vector<Zeile> out;
    while (st.step())
        out.push_back({st.integer(0), st.text(1)});
    return out;
}

// Case-insensitive name order of the engine, then the number.
template <class T>
void nach_namen(std::vector<T>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) {
        const int c = db::compareText(a.namen, b.namen);
        return c != 0 ? c < 0 : a.counter < b.counter;
    });
}

}  // namespace

std::optional<Begriff> begriff_lesen(db::Database& d, qint64 counter)
{
    db::Statement st(d, "SELECT * FROM Begriff WHERE Counter = ?1");
    st.bind(1, counter);
    if (!st.step())
        return std::nullopt;
    Begriff b = begriff_aus(st);
    st.reset();
    return b;
}

// The query grows by one condition per switch. The parameter numbers are fixed, so each later bind
// repeats the test that added its condition.
std::vector<Zeile> suchen(db::Database& d, const Suche& s)
{
    if (s.nach_nummer) {
        db::Statement st(d, "SELECT Counter, namen FROM Begriff ORDER BY Counter");
        return zeilen(st);
    }
    const QString t = s.text.trimmed();
    QString sql = s.soundex ? QStringLiteral("SELECT Counter, namen FROM Begriff WHERE Soundex LIKE ?1")
                            : QStringLiteral("SELECT Counter, namen FROM Begriff WHERE namen LIKE ?1");
    if (s.nur_nochbearbeiten)
        sql += QStringLiteral(" AND nochbearbeiten <> 0");
    if (!s.kategorie.isEmpty())
        sql += QStringLiteral(" AND Vorkommen LIKE ?2");
    if (s.ohne != 0)
        sql += QStringLiteral(" AND Counter <> ?3");
    sql += QStringLiteral(" ORDER BY namen, Counter");
    db::Statement st(d, sql);
    const QString kern = s.soundex ? begriff_soundex(t) : t;
    // The stars make it a search for a part: "mied" also finds "Schmied".
    st.bind(1, QStringLiteral("*") + db::userPattern(kern) + QStringLiteral("*"));
    // Only the first letter of kategorie counts. The stored value is a blank plus letters, so "U"
    // has to be found anywhere in it, as in " BU".
    if (!s.kategorie.isEmpty())
        st.bind(2, QStringLiteral("*") + db::userPattern(s.kategorie.left(1)) + QStringLiteral("*"));
    if (s.ohne != 0)
        st.bind(3, s.ohne);
    return zeilen(st);
}

std::vector<Zeile> alle_begriffe(db::Database& d)
{
    db::Statement st(d, "SELECT Counter, namen FROM Begriff ORDER BY namen, Counter");
    return zeilen(st);
}

// A link may name the term on either side, and the CASE picks the other one. For term 5 the rows
// (5, 9) and (9, 5) both yield 9, which is reported once.
std::vector<Verweis> verweise(db::Database& d, qint64 counter)
{
    db::Statement st(d, "SELECT b.Counter, b.namen, b.hauptbegriff, b.Vorkommen FROM Begriff_DS l "
                        "JOIN Begriff b ON b.Counter = CASE WHEN l.Begriff1 = ?1 THEN l.Begriff2 ELSE l.Begriff1 END "
                        "WHERE l.Begriff1 = ?1 OR l.Begriff2 = ?1");
    st.bind(1, counter);
    std::vector<Verweis> out;
    while (st.step()) {
        const qint64 n = st.integer(0);
        if (std::any_of(out.begin(), out.end(), [n](const Verweis& v) { return v.counter == n; }))
            continue;  // a link written on both sides counts once
        out.push_back({n, st.text(1), st.integer(2) != 0, st.text(3)});
    }
    nach_namen(out);
    return out;
}

// speichern() inserts the links in the order of its list, and sorting by rowid gives that order
// back.
std::vector<Quelle> quellen_des_begriffs(db::Database& d, qint64 counter)
{
    db::Statement st(d, "SELECT q.Counter, q.Titel, q.Text FROM Quellen_DS l JOIN Quellen q ON q.Counter = l.quelle "
                        "WHERE l.Begriff = ?1 ORDER BY l.rowid");
    st.bind(1, counter);
    std::vector<Quelle> out;
    while (st.step())
        out.push_back({st.integer(0), st.text(1), st.text(2)});
    return out;
}

std::vector<Quelle> alle_quellen(db::Database& d)
{
    db::Statement st(d, "SELECT Counter, Titel, Text FROM Quellen ORDER BY Titel, Counter");
    std::vector<Quelle> out;
    while (st.step())
        out.push_back({st.integer(0), st.text(1), st.text(2)});
    return out;
}

// The leading blank is written even when no box is checked, so a saved term without categories
// holds " " and differs from one never set. Boxes 0 and 6 checked give " BA".
QString vorkommen_aus_boxen(const bool (&an)[Kategorienzahl])
{
    QString v = QStringLiteral(" ");
    for (int i = 0; i < Kategorienzahl; ++i)
        if (an[i])
            v += QChar(Kategorien[i]);
    return v;
}

// The row is updated first, because its result tells whether the term exists; links are touched
// only after that. Everything before the commit is undone when the function leaves early or
// throws.
bool speichern(db::Database& d, const Bearbeitung& b, QString* name, const Pruefpunkt& pruef)
{
    if (b.counter <= 0)
        return false;
    QString namen = b.namen.trimmed();
    if (namen.isEmpty())
        namen = QStringLiteral(" ");
    db::Transaction tx(d);
    {
        db::Statement st(d, "UPDATE Begriff SET namen = ?2, Soundex = ?3, erlaeuterung = ?4, Vorkommen = ?5, "
                            "hauptbegriff = ?6, nochbearbeiten = ?7 WHERE Counter = ?1");
        // The code is formed from the trimmed name, so it belongs to the name actually stored.
        st.bind(1, b.counter).bind(2, namen).bind(3, begriff_soundex(namen));
        // in_codepage() has to run before the scrambling, which would turn characters outside the
        // code page into question marks.
        st.bind(4, db::Value(Crypter::verschluesseln(in_codepage(b.erlaeuterung))));
        st.bind(5, b.vorkommen).bind(6, b.hauptbegriff).bind(7, b.nochbearbeiten);
        if (st.execute() == 0)
            return false;
    }
    if (pruef)
        pruef("Begriff");
    {
        // Both directions are deleted, including links once written from the other term, since the
        // editor's list shows them all. Saving term 5 with links 9 and 12 leaves (5, 9) and (5,
        // 12); an older (9, 5) is gone. A link missing from the list therefore disappears for the
        // other term too.
        db::Statement del(d, "DELETE FROM Begriff_DS WHERE Begriff1 = ?1 OR Begriff2 = ?1");
        del.bind(1, b.counter).execute();
        db::Statement ins(d, "INSERT INTO Begriff_DS (Begriff1, Begriff2) VALUES (?1, ?2)");
        for (qint64 v : b.verweise) {
            ins.bind(1, b.counter).bind(2, v).execute();
            if (pruef)
                pruef("Begriff_DS");
        }
    }
    {
        db::Statement del(d, "DELETE FROM Quellen_DS WHERE Begriff = ?1");
        del.bind(1, b.counter).execute();
        db::Statement ins(d, "INSERT INTO Quellen_DS (Begriff, quelle) VALUES (?1, ?2)");
        for (qint64 q : b.quellen) {
            ins.bind(1, b.counter).bind(2, q).execute();
            if (pruef)
                pruef("Quellen_DS");
        }
    }
    tx.commit();
    // Set only after the commit, so the caller's string stays unchanged when the save fails.
    if (name)
        *name = namen;
    return true;
}

// The row exists at once, before anything is edited. Soundex and Vorkommen get no value until the
// first speichern().
qint64 neuer_begriff(db::Database& d)
{
    const qint64 n = d.nextCounter(QStringLiteral("Begriff"));
    db::Statement st(d, "INSERT INTO Begriff (Counter, namen, erlaeuterung, hauptbegriff, nochbearbeiten) "
                        "VALUES (?1, ' ', ?2, 0, 0)");
    // Even the single blank is stored scrambled, because begriff_aus() unscrambles whatever it
    // reads.
    st.bind(1, n).bind(2, db::Value(Crypter::verschluesseln(QStringLiteral(" "))));
    st.execute();
    return n;
}

bool loeschen(db::Database& d, qint64 counter)
{
    db::Transaction tx(d);
    db::Statement st(d, "DELETE FROM Begriff WHERE Counter = ?1");
    // No row deleted means no such term; the transaction ends without a commit.
    if (st.bind(1, counter).execute() == 0)
        return false;
    db::Statement l(d, "DELETE FROM Begriff_DS WHERE Begriff1 = ?1 OR Begriff2 = ?1");
    l.bind(1, counter).execute();
    db::Statement q(d, "DELETE FROM Quellen_DS WHERE Begriff = ?1");
    q.bind(1, counter).execute();
    tx.commit();
    return true;
}

qint64 neue_quelle(db::Database& d)
{
    const qint64 n = d.nextCounter(QStringLiteral("Quellen"));
    db::Statement st(d, "INSERT INTO Quellen (Counter, Titel, Text) VALUES (?1, 'Quelle?', ' ')");
    st.bind(1, n).execute();
    return n;
}

// A number that no source has changes nothing and is not reported.
void quelle_speichern(db::Database& d, const Quelle& q)
{
    db::Statement st(d, "UPDATE Quellen SET Titel = ?2, Text = ?3 WHERE Counter = ?1");
    st.bind(1, q.counter).bind(2, q.titel).bind(3, q.text).execute();
}

// Links left behind do no harm to the display: the join in quellen_des_begriffs() passes over
// them.
void quelle_loeschen(db::Database& d, qint64 counter)
{
    db::Statement st(d, "DELETE FROM Quellen WHERE Counter = ?1");
    st.bind(1, counter).execute();
}

// The header sets size 24 in half points, which is 12 point, and colour 1, the black entry after
// the empty default one.
QString rtf_aus_text(const QString& text)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                 "{\\colortbl;\\red0\\green0\\blue0;}\\pard\\qc\\f0\\fs24\\b\\cf1 ");
    QString t = text;
    // The pair must be replaced before the single carriage return, or a Windows line end would
    // give two paragraphs.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QChar c : std::as_const(t)) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += QStringLiteral("\\par\n");
        else if (u == u'\\' || u == u'{' || u == u'}')
            out += QLatin1Char('\\') + c;
        else if (u == u'\t')
            out += QStringLiteral("\\tab ");
        else if (u >= 0x20 && u < 0x80)
            out += c;
        else if (const int b = cp1252::fromUnicode(u); b >= 0x80)
            out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        else if (u >= 0x20 || b < 0)
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
    out += QStringLiteral("\\par\n}");
    return out;
}

QString in_codepage(const QString& erlaeuterung)
{
    if (cp1252::canEncode(erlaeuterung))
        return erlaeuterung;
    // An escape would show as literal characters in plain text, so such a text is turned into RTF
    // as a whole.
    if (!rtf::isRtf(erlaeuterung))
        return rtf_aus_text(erlaeuterung);
    QString out;
    // Only characters without a byte are replaced; the markup around them passes through
    // unchanged.
    for (const QChar c : erlaeuterung)
        out += cp1252::fromUnicode(c.unicode()) >= 0 ? QString(c) : QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
    return out;
}

QString klartext(const QString& erlaeuterung)
{
    return rtf::toPlain(erlaeuterung);
}

void sicherungskopie(const QString& datenbank, const QString& kopie)
{
    const QString neu = kopie + QStringLiteral(".neu");
    // Clears a temporary file that an interrupted run may have left.
    QFile::remove(neu);
    db::snapshot(datenbank, neu);
    std::error_code ec;
    // The rename replaces an existing copy, and only once the snapshot is complete. The error code
    // form keeps filesystem exceptions out, so a failed rename reaches the caller as db::Error.
    std::filesystem::rename(neu.toStdString(), kopie.toStdString(), ec);
    if (ec) {
        QFile::remove(neu);
        throw db::Error{db::ErrGeneral, QString::fromStdString(ec.message())};
    }
}

}  // namespace Bibliothek

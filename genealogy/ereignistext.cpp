/*
 * Builds readable sentences about events and the lists of event kinds. The kinds are loaded from a
 * table per language, and Ereignistext_bilden joins their wording with the persons, place, reason
 * and short text read from the family database. Its steps depend on order: the kind and stored
 * texts come first, then the main persons are put in order, and only then are the names and the
 * parts for the mode chosen. The last two functions recover a date from an event's memo and the
 * year from that date's text.
 */
#include "ereignistext.h"
#include "tafeltext.h"

#include "geschlecht.h"
#include "verknuepfung.h"

#include "base/saetze/ereignisse.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"
#include "rtf/rtf.h"

#include <QRegularExpression>

#include <algorithm>

namespace ZIVIR1 {

// The pointer leads into zeilen and holds only while that vector is unchanged.
const Ereignisart* Ereignisarten::finden(int index) const
{
    for (const Ereignisart& a : zeilen)
        if (a.index == index)
            return &a;
    return nullptr;
}

std::vector<Ereignisdruckart> Ereignisarten_fuer_Druck(db::Database& ereignisdb, const QString& sprache, bool farbig)
{
    std::vector<Ereignisdruckart> v;
    QString name = sprache;
    // The table name is part of the SQL text, so a quote inside it must be doubled to stay within
    // the quoted name.
    name.replace(u'"', QStringLiteral("\"\""));
    try {
        auto ds = ereignisdb.openDynaset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"Index\"").arg(name));
        if (ds->recordCount() == 0)
            return v;
        const QString bildfeld = farbig ? QStringLiteral("Icon") : QStringLiteral("Icon_Druck");
        for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
            // The inner try loses one row at most: the loop still moves on after an error. The
            // outer one ends the reading but keeps the rows collected so far.
            try {
                Ereignisdruckart a;
                a.indextext = ds->field(QStringLiteral("Index")).text();
                a.index = int(ds->field(QStringLiteral("Index")).toInt());
                a.art = ds->field(QStringLiteral("Art")).text();
                a.text_vor = ds->field(QStringLiteral("Text_vor")).text();
                a.text_nach = ds->field(QStringLiteral("Text_nach")).text();
                a.txtzeichen = ds->field(QStringLiteral("txtzeichen")).text();
                a.ereignisgrund = ds->field(QStringLiteral("Ereignisgrund")).text();
                // Bytes that are no picture give a null QImage; the row is kept all the same.
                a.icon = QImage::fromData(ds->field(bildfeld).bytes());
                v.push_back(std::move(a));
            } catch (const db::Error&) {
            }
        }
    } catch (const db::Error&) {
    }
    return v;
}

// Unlike the print variant this one lets database errors through, so the caller can tell a missing
// table from an empty one.
Ereignisarten Ereignisarten_laden(db::Database& ereignisdb, const QString& sprache)
{
    if (!ereignisdb.hasTable(sprache))
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No event-kind table: ") + sprache};
    QString name = sprache;
    name.replace(u'"', QStringLiteral("\"\""));
    Ereignisarten arten;
    auto ds = ereignisdb.openDynaset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name));
    const QStringList spalten = ds->columns();
    auto hat = [&](const QString& s) {
        return std::any_of(spalten.begin(), spalten.end(), [&](const QString& c) { return db::textEquals(c, s); });
    };
    // These three columns may be absent from a table and are asked for only when present; the
    // others are required.
    const bool mit_grund = hat(QStringLiteral("Ereignisgrund"));
    const bool mit_intend = hat(QStringLiteral("Intend"));
    const bool mit_level = hat(QStringLiteral("Level"));
    if (ds->recordCount() == 0)
        return arten;
    // Keeps Null apart from 0: a sortindex of 0 is a place in the list, Null leaves the kind out
    // of it.
    auto zahl = [](const db::Value& v) -> std::optional<int> {
        if (v.isNull())
            return std::nullopt;
        return int(v.toInt());
    };
    for (ds->moveFirst(); !ds->eof(); ds->moveNext()) {
        Ereignisart a;
        a.index = int(ds->field(QStringLiteral("Index")).toInt());
        a.art = ds->field(QStringLiteral("Art")).text();
        a.text_vor = ds->field(QStringLiteral("Text_vor")).text();
        a.text_nach = ds->field(QStringLiteral("Text_nach")).text();
        if (mit_grund)
            a.ereignisgrund = ds->field(QStringLiteral("Ereignisgrund")).text();
        a.sortindex = zahl(ds->field(QStringLiteral("sortIndex")));
        if (mit_intend)
            a.intend = zahl(ds->field(QStringLiteral("Intend")));
        if (mit_level)
            a.level = zahl(ds->field(QStringLiteral("Level")));
        arten.zeilen.push_back(std::move(a));
    }
    return arten;
}

namespace {

struct Person {
    QString vnamen, nnamen, geburtsname, titel, geschlecht;
};

std::optional<Person> person_lesen(db::Database& db, qint64 nummer)
{
    const std::optional<Saetze::Personen::Namen> n = Saetze::Personen::namen(db, nummer);
    const std::optional<Saetze::Personen::Eltern> e = Saetze::Personen::eltern(db, nummer);
    if (!n || !e)
        return std::nullopt;
    // The sentence names the person without call-name markers.
    return Person{Rufnamen_zeigen(db, n->vnamen), n->nnamen, n->geburtsname, n->titel, e->geschlecht};
}

QString ohne(QString text, const QString& teil)
{
    // An unset marker is empty and must leave the name as it is.
    if (!teil.isEmpty())
        text.remove(teil);
    return text;
}

// The birth name without its markers and commas; "" when blank or Null.
QString geburtsname_ohne_zeichen(db::Database& db, const Person& p)
{
    QString gb = textzahl::trim(p.geburtsname);
    if (gb.isEmpty())
        return gb;
    gb.replace(u',', u' ');
    const Saetze::Namenszeichen z = Saetze::namenszeichen(db).value_or(Saetze::Namenszeichen{});
    return textzahl::trim(ohne(ohne(gb, z.geburtvor), z.geburtnach));
}

}  // namespace

// Besides returning the sentence it changes two arguments: art is filled in when it was 0, and ort
// becomes the sentence part. A second call needs the plain place name again, or "in Bonn" would
// turn into "in in Bonn".
QString Ereignistext_bilden(db::Database& db, const Ereignisarten& arten, qint64 ereignis, qint64 person, const QString& modus,
                            QString& ort, const QString& grund, const QString& kurztext, int& art)
{
    // The event's own kind and texts; a missing event has none.
    Saetze::Ereignisse::Satzleser lesen(db);
    QString gespeichert_grund, gespeichert_kurztext;
    if (const std::optional<Saetze::Ereignisse::Satzfelder> f = lesen.satzfelder(ereignis)) {
        if (art == 0)
            art = f->art;
        gespeichert_grund = f->grund.text();
        gespeichert_kurztext = f->kurztext;
    }

    QString V, N, grundlabel;
    if (const Ereignisart* k = arten.finden(art)) {
        V = textzahl::trim(k->text_vor);
        N = textzahl::trim(k->text_nach);
        grundlabel = textzahl::trim(k->ereignisgrund);
    }

    QString R = textzahl::trim(grund);
    QString S = textzahl::trim(kurztext);
    // Stored texts step in only when both values are blank, and then one by one for those that are
    // truly empty. With grund " " and kurztext "" the reason stays out and the stored short text
    // is used; with grund "krank" neither is fetched.
    if (R.isEmpty() && S.isEmpty()) {
        if (grund.isEmpty())
            R = textzahl::trim(gespeichert_grund);
        if (kurztext.isEmpty())
            S = textzahl::trim(gespeichert_kurztext);
    }
    if (!R.isEmpty())
        R = grundlabel + u' ' + R + u' ';

    const QString P = textzahl::trim(ort).isEmpty() ? QString() : QStringLiteral("in ") + textzahl::trim(ort);
    ort = P;

    // Main persons: only the exact role "d"; the first is M1, the last further one M2.
    qint64 M1 = 0, M2 = 0;
    // Main persons 5, 7 and 9 give M1 = 5 and M2 = 9; a repeated 5 is passed over.
    for (const auto& [q, ursprung] : lesen.hauptbeteiligte(ereignis)) {
        if (!ist_Hauptperson(ursprung))
            continue;
        if (M1 == 0)
            M1 = q;
        else if (q != M1)
            M2 = q;
    }
    std::optional<Person> p1 = M1 ? person_lesen(db, M1) : std::nullopt;
    std::optional<Person> p2 = M2 ? person_lesen(db, M2) : std::nullopt;
    // Puts the man first. The swap happens whenever the first is not "M" or cannot be read, so it
    // also turns round a pair without any man. Numbers and records must be swapped together, as
    // the later steps use both.
    if (M1 && M2 && (!p1 || p1->geschlecht != QStringLiteral("M"))) {
        std::swap(M1, M2);
        std::swap(p1, p2);
    }

    QString A;
    if (M1) {
        if (!p1) {
            A = QStringLiteral(" ??? ");
        } else {
            // A person known by the birth name alone is named by it.
            QString nn = textzahl::trim(p1->nnamen);
            if (nn.isEmpty())
                nn = geburtsname_ohne_zeichen(db, *p1);
            A = textzahl::trim(p1->vnamen) + u' ' + nn;
            if (!textzahl::trim(p1->titel).isEmpty())
                A += u' ' + textzahl::trim(p1->titel);
        }
        // Someone other than M1 is looking at the event, so their role is put in brackets after
        // M1's name. The text number follows from the role letter: "d" has code 100 and gives
        // texts 2000 and 2001. Which of the two is used depends on the sex of M1, not of the
        // viewer, with male assumed when M1 cannot be read.
        if (person != M1 && person != 0) {
            if (const std::optional<QString> rolle = lesen.rolle(person, ereignis)) {
                const QString& r = *rolle;
                // The test for an empty role must come before asc, which needs a character.
                if (!r.isEmpty() && !db::textEquals(r, Rolle_Weitere)) {
                    const int nummer = 1900 + textzahl::asc(r);
                    const Geschlecht g = p1 ? Geschlecht_lesen(p1->geschlecht) : Geschlecht::Maennlich;
                    A += QStringLiteral(" [") +
                         Geschlecht_text(g, Sprachemodul::Text_holen(nummer), Sprachemodul::Text_holen(nummer + 1)) +
                         QStringLiteral("] ");
                }
            }
        }
    }

    QString B;
    if (M2) {
        if (!p2) {
            B = QStringLiteral(" ??? ");
        } else {
            // A Null birth name counts as blank.
            QString gb = geburtsname_ohne_zeichen(db, *p2);
            if (gb.isEmpty())
                gb = textzahl::trim(p2->nnamen);
            B = textzahl::trim(p2->vnamen) + u' ' + gb + u' ' + p2->titel;
        }
    }

    QStringList teile;
    if (modus == Modus_Namen) {
        QString X;
        // M1 sees the partner's name, everyone else sees M1's. The text N goes before the name
        // only for a given person and when there is a name to follow it.
        if (person != M1)
            X = (person != 0 && M1 != 0) ? N + u' ' + A : A;
        else
            X = M2 != 0 ? N + u' ' + B : B;
        teile = {X, P};
    } else if (modus == Modus_Kurztext) {
        // Without main persons teile stays empty, and only reason and short text remain.
        if (M2)
            teile = {V, A, P, N, B};
        else if (M1)
            teile = {V, A, P, N};
    } else if (modus == Modus_Ltext || modus == Modus_Etext) {
        // These modes leave out V. N appears between two persons, or after the place when a viewer
        // is given but there is no main person; a single main person goes without it.
        if (M2)
            teile = {A, P, N, B};
        else if (M1)
            teile = {A, P};
        else if (person != 0)
            teile = {P, N};
    } else {
        // An unknown mode gives no sentence, yet ort and art have been changed by now.
        return QString();
    }
    teile << R << S;

    QString satz = teile.join(u' ');
    // Empty parts leave runs of blanks. One pass turns four into two, so it repeats until no pair
    // is left.
    while (satz.contains(QStringLiteral("  ")))
        satz.replace(QStringLiteral("  "), QStringLiteral(" "));
    return textzahl::trim(satz);
}

std::vector<Ereignisartenlisteneintrag> Ereignisartenliste_fuellen(const Ereignisarten& arten, int modus)
{
    std::vector<Ereignisartenlisteneintrag> liste;
    if (modus == 1) {
        liste.push_back({QStringLiteral("-2I"), QStringLiteral("**ohne Geschichte**"), QString(), 0});
        liste.push_back({QStringLiteral("-1I"), QStringLiteral("**Alle Ereignisse**"), QString(), 0});
    } else if (modus == 2) {
        liste.push_back({QStringLiteral("-1I"), QStringLiteral(" "), QString(), 0});
    }
    // With 30 kinds the highest place shown is 230.
    const int hoechster = int(arten.zeilen.size()) + 200;
    std::vector<const Ereignisart*> sortiert;
    for (const Ereignisart& a : arten.zeilen)
        if (a.sortindex && *a.sortindex >= 0 && *a.sortindex <= hoechster)
            sortiert.push_back(&a);
    // The filter above admits only kinds that have a sortindex, so the comparison may read it
    // unchecked. The stable sort is what keeps table order among equals.
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const Ereignisart* x, const Ereignisart* y) { return *x->sortindex < *y->sortindex; });
    for (const Ereignisart* a : sortiert) {
        // Keys of kinds begin with "I" and filter keys with "-", so kind 1 ("I1") cannot clash
        // with "-1I".
        const QString k = QStringLiteral("I") + QString::number(a->index);
        liste.push_back({k, a->art, k, a->intend.value_or(0)});
    }
    return liste;
}

QString Datum_als_text(const QString& memo)
{
    // The import writes the label of the date tag in its language, bold, then the text as written.
    static const QRegularExpression zeile(QStringLiteral("\\{ \\\\b (?:Datum|Date|DATE):? \\\\b0 \\} \\{"));
    const QRegularExpressionMatch m = zeile.match(memo);
    if (!m.hasMatch())
        return QString();
    // The group's text up to its closing brace, escaped characters and inner groups passed over.
    int tiefe = 1;
    qsizetype i = m.capturedEnd();
    for (; i < memo.size() && tiefe > 0; ++i) {
        const QChar c = memo.at(i);
        // Skips the character after a backslash, so that an escaped brace is not counted.
        if (c == u'\\')
            ++i;
        else if (c == u'{')
            ++tiefe;
        else if (c == u'}')
            --tiefe;
    }
    // The group was never closed, and i may lie past the end of the memo.
    if (tiefe > 0)
        return QString();
    // i stands one past the closing brace. If the match ends at 20 and the brace is at 26, i is 27
    // and the length 27 - 1 - 20 = 6, enough for "367 BC".
    const QString wert = memo.mid(m.capturedEnd(), i - 1 - m.capturedEnd());
    // The cut piece is no RTF document by itself, so it gets a header and braces before
    // conversion.
    return rtf::toPlain(QStringLiteral("{\\rtf1 ") + wert + u'}').simplified();
}

std::optional<int> Jahr_aus_Datumstext(const QString& text)
{
    // The year is the last number of up to four digits in the first date the text names (a
    // range's end is left); "BC", "B.C.", "BCE" or "v. Chr." right after it makes it negative.
    static const QRegularExpression zahl(QStringLiteral("(?<![0-9])([0-9]{1,4})(?![0-9])"));
    static const QRegularExpression vor(QStringLiteral("^\\s*(?:B\\.?\\s?C\\.?|v\\.\\s?Chr\\.?|BCE)(?![A-Za-z])"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trenner(QStringLiteral("\\b(?:AND|TO|bis|und)\\b|-|/"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString erstes = text;
    const QRegularExpressionMatch t = trenner.match(text);
    // A separator at the very start does not cut, or nothing would be left: "TO 300 BC" is read
    // whole and gives -300, while "BET 400 BC AND 300 BC" is cut before AND and gives -400.
    if (t.hasMatch() && t.capturedStart() > 0)
        erstes = text.left(t.capturedStart());
    std::optional<int> jahr;
    qsizetype ende = 0;
    // Each hit overwrites the one before, so "10 JAN 85 B.C." ends with 85 and not the day. A run
    // of five or more digits is no hit at all.
    for (auto it = zahl.globalMatch(erstes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        jahr = m.captured(1).toInt();
        ende = m.capturedEnd();
    }
    if (!jahr)
        return std::nullopt;
    // ende marks the end of the last number, so a marker after an earlier number has no effect.
    if (vor.match(erstes.mid(ende)).hasMatch())
        return -*jahr;
    return jahr;
}

}  // namespace ZIVIR1

/*
 * Turns stored links into rows for a link list, each with a key, a text and a picture index. The
 * record layer supplies a kind letter and a number; the letter is looked up in one fixed table of
 * kinds, the text is fetched or comes along with the link, and the first row for a key wins. Typed
 * links and single-column links take separate paths that meet in the same key format and duplicate
 * check. Keywords and addresses bypass both and keep their repeats. The helpers for roles, name
 * kinds and keys need no database.
 */
#include "verknuepfung.h"
#include "tafeltext.h"

#include "base/saetze/adressen.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/notizen.h"
#include "base/saetze/orte.h"
#include "base/saetze/stichwoerter.h"
#include "base/saetze/verknuepfungen.h"
#include "base/saetze/verweise.h"
#include "sys/textzahl.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ZIVIR1 {

// ---- Record kinds --------------------------------------------------------------------------------

const std::vector<Satzart>& Satzarten()
{
    // Built on the first call and unchanged afterwards, so the pointers Satzart_finden hands out
    // stay valid as long as the program runs.
    static const std::vector<Satzart> arten = [] {
        std::vector<Satzart> l;
        // The picture index is the position in the record layer's column list, counted from 1: the
        // size is read before the push, so the first entry gets 1 and the third gets 3. A new
        // order there changes the pictures here.
        for (const Saetze::Verweise::Listenspalte& s : Saetze::Verweise::listenspalten())
            l.push_back({s.buchstabe, QString::fromLatin1(s.tabelle), QString::fromLatin1(s.spalte), int(l.size()) + 1});
        return l;
    }();
    return arten;
}

const Satzart* Satzart_finden(const QString& buchstabe)
{
    // Longer texts are refused instead of being judged by their first letter, and front() needs a
    // text that is not empty.
    if (buchstabe.size() != 1)
        return nullptr;
    for (const Satzart& a : Satzarten())
        if (a.buchstabe == buchstabe.front())
            return &a;
    return nullptr;
}

// ---- Roles ---------------------------------------------------------------------------------------

bool ist_Hauptperson(const QString& ursprung)
{
    return ursprung == Rolle_Hauptperson;
}

int Rollennummer(const QString& ursprung)
{
    // Has to come before the general case, where "d" (code 100) would turn into 1900.
    if (ursprung == Rolle_Hauptperson)
        return -1;
    // An empty role counts as a further person. It does not survive a round trip: Rolle_aus_Nummer
    // returns "D" for 0.
    if (ursprung == Rolle_Weitere || ursprung.isEmpty())
        return 0;
    // "A" has code 65 and so becomes 1865.
    return textzahl::asc(ursprung) + Rollentext_Basis;
}

QString Rolle_aus_Nummer(int nummer)
{
    if (nummer == -1)
        return Rolle_Hauptperson;
    if (nummer == 0)
        return Rolle_Weitere;
    // Numbers up to 1800 leave no positive character code, which also covers negative ones other
    // than -1. 1865 passes and gives code 65, "A", again.
    if (nummer <= Rollentext_Basis)
        return QString();
    return textzahl::chr(nummer - Rollentext_Basis);
}

// ---- Name kinds ----------------------------------------------------------------------------------

const std::vector<Namensart>& Namensarten()
{
    static const std::vector<Namensart> arten{
        {u'V', 6302, true}, {u'N', 6304, true}, {u'T', 6306, true}, {u'D', 6308, false}, {u'K', 6310, true},
        {u'P', 6312, true}, {u'R', 6314, true}, {u'S', 6316, true}, {u'G', 6318, true},
    };
    return arten;
}

const Namensart* Namensart_finden(QChar buchstabe)
{
    // Upper and lower case differ: 'v' finds nothing, though 'V' does.
    for (const Namensart& a : Namensarten())
        if (a.buchstabe == buchstabe)
            return &a;
    return nullptr;
}

// ---- Single links --------------------------------------------------------------------------------

namespace {

// Adds the item unless its key is taken.
void hinzufuegen(std::vector<Verknuepfungseintrag>& liste, QSet<QString>& schluessel_, Verknuepfungseintrag e)
{
    // The first item with a key stays, with its text and its place in the list. The set has to
    // start empty together with the list and grow with it.
    if (schluessel_.contains(e.schluessel))
        return;
    // The key is copied into the set before the item is moved into the list, because the move may
    // leave e.schluessel empty.
    schluessel_.insert(e.schluessel);
    liste.push_back(std::move(e));
}

}  // namespace

QString Verknuepfungsschluessel(QChar art, qint64 nummer)
{
    return QString(art) + QString::number(nummer);
}

std::optional<Verknuepfungsziel> Schluessel_lesen(const QString& schluessel)
{
    // Accepts a letter without asking whether it is a record kind: "Z5" is read as a target, and
    // Satzart_finden then knows no kind for it.
    if (schluessel.size() < 2 || !schluessel.front().isLetter())
        return std::nullopt;
    bool zahl = false;
    const QStringView ziffern = QStringView(schluessel).mid(1);
    // Checked digit by digit because toLongLong also takes a sign or leading blanks, which would
    // let "U-6" or "U 6" through.
    for (QChar c : ziffern)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // With nothing but digits left, the conversion fails just for numbers beyond the 64-bit range.
    const qint64 n = ziffern.toLongLong(&zahl);
    if (!zahl)
        return std::nullopt;
    return Verknuepfungsziel{n, QString(schluessel.front())};
}

QString Ortname_holen(db::Database& db, qint64 ort)
{
    return Saetze::Orte::name(db, ort).value_or(QString());
}

QString Notizname_holen(db::Database& db, qint64 notiz)
{
    return Saetze::Notizen::name(db, notiz).value_or(QString());
}

namespace {

// The list text as the link lists show it: persons and the events naming them without call-name
// markers.
std::optional<QString> listentext(db::Database& db, Saetze::Verweise::Listentextleser& lesen, const Satzart& art, qint64 nummer)
{
    std::optional<QString> t = lesen(art.buchstabe, nummer);
    // A missing record stays nullopt and is not turned into an empty text, since the link lists
    // treat the two differently.
    if (t && (art.buchstabe == u'D' || art.buchstabe == u'E'))
        t = Rufnamen_zeigen(db, *t);
    return t;
}

}  // namespace

std::optional<QString> Listentext_holen(db::Database& db, const Satzart& art, qint64 nummer)
{
    // A reader for a single text. The list loaders create one and use it for all their rows.
    Saetze::Verweise::Listentextleser lesen(db);
    return listentext(db, lesen, art, nummer);
}

// ---- Link lists ----------------------------------------------------------------------------------

namespace {

// The typed links from a record: rows in stored order (by kind first with nach_art), texts cut to
// laenge (trimmed or not); a missing target adds nothing unless its kind is among ohne_text, which
// add an item without text.
std::vector<Verknuepfungseintrag> quellen(db::Database& db, qint64 nummer, const QString& art, bool nach_art, int laenge,
                                          bool trimmen, const QString& ohne_text)
{
    std::vector<Saetze::Verknuepfungen::Ende> ziele = Saetze::Verknuepfungen::ziele(db, nummer, art);
    // Only the exact kind letters list anything, so their plain order is the stored one.
    if (nach_art)
        std::stable_sort(
            ziele.begin(), ziele.end(),
            [](const Saetze::Verknuepfungen::Ende& a, const Saetze::Verknuepfungen::Ende& b) { return a.art < b.art; });
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    Saetze::Verweise::Listentextleser lesen(db);
    for (const Saetze::Verknuepfungen::Ende& z : ziele) {
        // Links with an unknown kind letter are dropped before their text is asked for.
        const Satzart* ziel = Satzart_finden(z.art);
        if (!ziel)
            continue;
        std::optional<QString> text = listentext(db, lesen, *ziel, z.nummer);
        if (!text) {
            // With "O" a missing place keeps its row and a missing note loses it; with "OR" both
            // keep theirs.
            if (!ohne_text.contains(ziel->buchstabe))
                continue;
            text = QString();  // a target that is gone still shows, without text
        }
        // The cut comes before the trimming, so leading blanks use up part of the length: 3 blanks
        // and 250 letters cut to 200 leave 197 letters.
        const QString t = textzahl::left(*text, laenge);
        hinzufuegen(liste, vergeben,
                    {Verknuepfungsschluessel(ziel->buchstabe, z.nummer), trimmen ? textzahl::trim(t) : t, ziel->icon});
    }
    return liste;
}

// The records at the other end of the links (their kinds among `kinds`), texts cut to 75; missing
// records and repeated keys add nothing.
std::vector<Verknuepfungseintrag> andere_enden(db::Database& db, const std::vector<Saetze::Verknuepfungen::Ende>& enden,
                                               const QString& arten = {})
{
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    Saetze::Verweise::Listentextleser lesen(db);
    for (const Saetze::Verknuepfungen::Ende& e : enden) {
        const Satzart* a = Satzart_finden(e.art);
        // An empty filter lets each known kind through; otherwise the letter must occur in it.
        if (!a || (!arten.isEmpty() && !arten.contains(a->buchstabe)))
            continue;
        const std::optional<QString> text = listentext(db, lesen, *a, e.nummer);
        if (!text)
            continue;
        hinzufuegen(liste, vergeben, {Verknuepfungsschluessel(a->buchstabe, e.nummer), textzahl::left(*text, 75), a->icon});
    }
    return liste;
}

}  // namespace

std::vector<Verknuepfungseintrag> Quellenliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return quellen(db, nummer, art, true, 200, true, QStringLiteral("O"));
}

std::vector<Verknuepfungseintrag> Quellen_bearbeiten_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return quellen(db, nummer, art, false, 75, false, QStringLiteral("OR"));
}

std::vector<Verknuepfungseintrag> Verweisliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return andere_enden(db, Saetze::Verknuepfungen::quellen(db, nummer, art));
}

namespace {

std::vector<Verknuepfungseintrag> topverweise(db::Database& db, const std::vector<Saetze::Verweise::Verweis>& verweise)
{
    std::vector<Verknuepfungseintrag> liste;
    QSet<QString> vergeben;
    // Filled at the first person or event and reused for the rest, so a list without them never
    // asks for the markers. The optional tells "not read yet" from a pair of empty markers.
    std::optional<std::pair<QString, QString>> ruf;
    for (const Saetze::Verweise::Verweis& v : verweise) {
        QString text = v.text;
        // Persons and events without call-name markers, as in the other link lists.
        if (v.art == u'D' || v.art == u'E') {
            if (!ruf)
                ruf = Rufnamenmarker(db);
            text = Rufnamen_zeigen(text, ruf->first, ruf->second);
        }
        // The markers are already gone here, so the 75 characters count displayed text. The icon
        // is read straight from the entry found, which requires each kind letter arriving here to
        // be in Satzarten().
        hinzufuegen(liste, vergeben,
                    {Verknuepfungsschluessel(v.art, v.nummer), textzahl::left(text, 75), Satzart_finden(QString(v.art))->icon});
    }
    return liste;
}

}  // namespace

std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& spalte, qint64 nummer)
{
    return topverweise(db, Saetze::Verweise::verweise(db, spalte, nummer));
}

std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, Saetze::Satzart ziel, qint64 nummer)
{
    return topverweise(db, Saetze::Verweise::verweise(db, ziel, nummer));
}

std::vector<Verknuepfungseintrag> Topverweise_laden(db::Database& db, const QString& bedingung)
{
    // Splits at the first "=": "Ort = 12" gives the column "Ort" and the number 12. In "Ort = 1 =
    // 2" the right side is "1 = 2", which fails the digit test below.
    const int gleich = bedingung.indexOf(u'=');
    if (gleich < 0)
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No condition: ") + bedingung};
    const QString spalte = bedingung.left(gleich).trimmed();
    const QString zahl = bedingung.mid(gleich + 1).trimmed();
    // Signs, inner blanks and an empty right side are refused, so nothing but a plain number
    // reaches the query. The column name is left to the overload called at the end.
    static const QRegularExpression ganz(QStringLiteral("^[0-9]+$"));
    if (!ganz.match(zahl).hasMatch())
        throw db::Error{db::ErrTypeMismatch, QStringLiteral("No record number: ") + bedingung};
    return Topverweise_laden(db, spalte, zahl.toLongLong());
}

std::vector<Verknuepfungseintrag> Verwendung_laden(db::Database& db, const QString& art, qint64 nummer)
{
    // An art without a value and one with no users both end as an empty list, so callers can't
    // tell them apart.
    const std::optional<std::vector<Saetze::Verknuepfungen::Ende>> verwender = Saetze::Verknuepfungen::verwender(db, art, nummer);
    if (!verwender)
        return {};
    // The filter leaves out the kinds S and A, even if a link names one.
    return andere_enden(db, *verwender, QStringLiteral("BDEFNOUR"));  // the kinds that can use one
}

namespace {

std::vector<Listeneintrag> eintraege(const std::vector<Saetze::Eintrag>& zuordnungen)
{
    std::vector<Listeneintrag> liste;
    // No keys are compared here, so a word attached twice gives two rows with the same number.
    for (const Saetze::Eintrag& z : zuordnungen)
        liste.push_back({z.text, z.nummer});
    return liste;
}

}  // namespace

std::vector<Listeneintrag> Stichwortliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return eintraege(Saetze::Stichwoerter::zugeordnete(db, nummer, art));
}

std::vector<Listeneintrag> Adressenliste_laden(db::Database& db, qint64 nummer, const QString& art)
{
    return eintraege(Saetze::Adressen::zugeordnete(db, nummer, art));
}

}  // namespace ZIVIR1

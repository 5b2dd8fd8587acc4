/*
 * Builds the text of a person's chart box from names, life dates with places, marriages and
 * spouses, with bold, underline and italic tags on request. Tafeltext_holen splits a box tag into
 * record number and content code, Textumfang_lesen turns the code into switches, and
 * Tafeltext_bilden reads the person and assembles the parts. The name markers come from the
 * database; while a Tafeltextvorrat is active they are read once and reused. Such objects may be
 * nested within a thread, but have to be destroyed in reverse order of their construction.
 */
#include "tafeltext.h"

#include "datum.h"
#include "personentext.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/orte.h"
#include "base/saetze/personenwerte.h"
#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QStringList>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace ZIVIR1 {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Underscores become blanks before the trim, so one at either end of the name part disappears as
// well. The parameter is a copy, hence the caller's string keeps its underscores.
QString namensteil(QString t)
{
    return textzahl::trim(t.replace(u'_', u' '));
}

// Marker pairs around titles and call names. An empty string means no marker, and a pair with an
// empty side is not converted.
struct Marker {
    QString titelvor, titelnach, rufvor, rufnach;
};

QString marker(const QString& m)
{
    return Saetze::rufmarker(m);
}

}  // namespace

// One level of the marker cache. vorher is the level that was active before and becomes active
// again afterwards; marker stays unset until the first request, so an unused cache costs no read.
struct Tafeltextvorrat::Impl {
    db::Database* db = nullptr;
    Impl* vorher = nullptr;
    std::optional<Marker> marker;
};

namespace {

// Top of this thread's stack of caches, not owned here: each entry belongs to its Tafeltextvorrat.
// A cache set up in one thread is invisible to the others.
thread_local Tafeltextvorrat::Impl* vorrat = nullptr;

// Looks at the top entry alone and compares the address of the Database object. A nested cache for
// another database therefore hides the outer one, and markers are then read directly.
Tafeltextvorrat::Impl* vorrat_fuer(db::Database& db)
{
    return vorrat && vorrat->db == &db ? vorrat : nullptr;
}

Marker marker_lesen_neu(db::Database& db)
{
    Marker m;
    try {
        if (const std::optional<Saetze::Namenszeichen> z = Saetze::namenszeichen(db)) {
            m.titelvor = marker(z->titelvor);
            m.titelnach = marker(z->titelnach);
            m.rufvor = marker(z->rufvor);
            m.rufnach = marker(z->rufnach);
        }
    } catch (const db::Error&) {
        // no Version row or an older layout: no markers
    }
    return m;
}

// A cached result holds until its Tafeltextvorrat goes, even if the stored markers change
// meanwhile. The empty markers that follow a db::Error are kept in the same way.
Marker marker_lesen(db::Database& db)
{
    Tafeltextvorrat::Impl* v = vorrat_fuer(db);
    if (!v)
        return marker_lesen_neu(db);
    if (!v->marker)
        v->marker = marker_lesen_neu(db);
    return *v->marker;
}

// Turns marker pairs into the tags auf and zu. Different markers are replaced each on its own;
// equal ones can only be told apart by counting, the first opening, the second closing and so on.
// With "°" on both sides, "°Anna° Maria" gets auf before Anna and zu behind it.
void paare_umsetzen(QString& text, const QString& vor, const QString& nach, const QString& auf, const QString& zu)
{
    if (vor.isEmpty() || nach.isEmpty())
        return;
    if (vor != nach) {
        text.replace(vor, auf);
        text.replace(nach, zu);
        return;
    }
    QString neu;
    bool offen = false;
    qsizetype von = 0;
    for (qsizetype pos; (pos = text.indexOf(vor, von)) >= 0; von = pos + vor.size()) {
        neu += text.mid(von, pos - von) + (offen ? zu : auf);
        offen = !offen;
    }
    // Adds what follows the last marker; if none was found, von is still 0 and the whole text
    // comes back unchanged.
    text = neu + text.mid(von);
}

// Leading whole number of a code ("8DEHO" -> 8); 0 without one.
int fuehrende_ganzzahl(const QString& code)
{
    const QString t = code.trimmed();
    qsizetype i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        minus = t[i++] == u'-';
    qint64 n = 0;
    // The limit is tested before each further digit, so n ends at 999999999 at most and fits the
    // int returned below.
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9' && n < 100000000; ++i)
        n = n * 10 + (t[i].unicode() - u'0');
    return int(minus ? -n : n);
}

// A date of a person box, "dd.mm.yyyy" with its qualifier in front: unknown day or month as "__",
// empty for an unknown year; with luecken_entfernen the placeholders are dropped.
QString boxdatum(const db::Value& datum, const QString& maske, const QString& ca, bool luecken_entfernen)
{
    return datum.isNull() ? QString() : Datum_zeigen(datum.toDouble(), maske, ca, u'.', luecken_entfernen);
}

QString ortname(db::Database& db, qint64 ort)
{
    return textzahl::trim(Saetze::Orte::name(db, ort).value_or(QString()));
}

// Initials of the first names: every word's first character and "."; a leading call-name marker
// is passed over for the next character. Blanks between the words are kept.
QString initialen(const QString& vornamen, const QString& rufvor)
{
    QString ergebnis;
    // Two blanks in a row give an empty word, which adds no initial but keeps its blank.
    const QStringList woerter = vornamen.split(u' ');
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        if (i > 0)
            ergebnis += u' ';
        const QString& w = woerter[i];
        if (w.isEmpty())
            continue;
        // Tests whether the word's first character occurs in the marker: with "°", the word
        // "°Karl" gives "K.". A word of just that one character has nothing behind it and keeps it
        // as its initial.
        if (!rufvor.isEmpty() && rufvor.contains(w[0]) && w.size() > 1)
            ergebnis += w.mid(1, 1) + u'.';
        else
            ergebnis += w.left(1) + u'.';
    }
    return ergebnis;
}

// Name words of layout 8 with the tags of their name kinds.
QString namenworte(db::Database& db, qint64 person)
{
    QString ergebnis;
    for (const auto& [wort, art] : Saetze::Personen::tafelworte(db, person)) {
        if (wort.isNull())
            continue;
        QString auf, zu;
        // A word of kind D gets no tags but still appears in the text.
        if (!art.contains(u'D')) {
            // Bold is opened first and closed last. A word of kinds V and R thus opens bold, then
            // underline, and closes underline, then bold.
            if (art.contains(u'N') || art.contains(u'V')) {
                auf += QStringLiteral("<b>");
                zu += QStringLiteral("</b>");
            }
            if (art.contains(u'R')) {
                auf += QStringLiteral("<u>");
                zu.prepend(QStringLiteral("</u>"));  // closed in reverse order
            }
            if (art.contains(u'T')) {
                auf += QStringLiteral("<i>");
                zu.prepend(QStringLiteral("</i>"));  // closed in reverse order
            }
        }
        ergebnis += auf + textzahl::trim(wort.text()) + zu + u' ';
    }
    return ergebnis;
}

// The birth names among the person's name words (an imported person keeps them there only).
QString geburtsnamenworte(db::Database& db, qint64 person)
{
    QStringList w;
    for (const auto& [wort, art] : Saetze::Personen::tafelworte(db, person))
        if (!wort.isNull() && art.contains(u'G') && !art.contains(u'D'))
            w << textzahl::trim(wort.text());
    return namensteil(w.join(u' '));
}

// Where the surname stands: the surname, else (a person known by the birth name alone) the birth
// name of the name columns or of the name words.
QString nachname_oder_geburtsname(db::Database& db, qint64 person, const QString& nachname, const QString& geburtsname)
{
    if (!nachname.isEmpty())
        return nachname;
    // The name words are queried only when both columns are empty, which spares the extra read for
    // the other persons.
    return geburtsname.isEmpty() ? geburtsnamenworte(db, person) : geburtsname;
}

// A spouse's given names, surname and title on one line and, with daten, the life dates on the
// next. No tags are set here: Tafeltext_bilden converts the markers later, over the finished
// marriage block.
QString partnertext(db::Database& db, qint64 partner, bool daten)
{
    const auto p = Saetze::Personen::tafelfelder(db, partner);
    if (!p)
        return QString();
    const QString nachname = nachname_oder_geburtsname(db, partner, textzahl::trim(p->nnamen), textzahl::trim(p->geburtsname));
    QString text = textzahl::trim(textzahl::trim(p->vnamen) + u' ' + nachname) + u' ' + textzahl::trim(p->titel);
    if (daten) {
        // the partner's dates as the box shows its own person's, from the date columns
        const QString d =
            Lebensdaten_zeigen({p->geburtsdatum, p->sterbedatum, p->geburt_xx, p->sterbe_xx, p->ca1, p->ca2}, u'+', u'.');
        if (!d.isEmpty())
            text += CrLf + d;
    }
    return text;
}

// The block of marriages and spouses that follows the names and dates.
QString ehe_block(db::Database& db, qint64 person, bool daten, bool orte, bool ehepartner, bool hochzeiten, bool luecken)
{
    // Starts with the spouses on record. Those met through a marriage event are struck out below,
    // so the rest are spouses without such an event and nobody is listed by both routes. A spouse
    // with two marriage events still gets two entries.
    std::vector<qint64> partner = Saetze::Personen::vorhandene_ehepartner(db, person);

    struct Eintrag {
        QString datum, ort, partnertext;
    };
    std::vector<Eintrag> eintraege;
    if (hochzeiten) {
        for (qint64 e : Saetze::Personen::eigene_ereignisse(db, person)) {
            const auto ev = Saetze::Personen::tafelereignis(db, e);
            if (!ev || ev->art != 4)
                continue;
            const std::optional<qint64> gatte = Saetze::Personen::ehegatte(db, e, person);
            // A marriage event without a spouse found for it is passed over entirely, date and
            // place included.
            if (!gatte)
                continue;
            std::erase(partner, *gatte);
            Eintrag eintrag;
            if (daten) {
                // Placeholders for an unknown day or month are removed from a marriage date
                // whatever luecken says, unlike in the birth and death dates of the box. The place
                // depends on daten too: without dates none is shown.
                eintrag.datum = Datumluecken_entfernen(boxdatum(ev->datum_von, ev->datum_von_xx, ev->ca, luecken));
                if (orte)
                    eintrag.ort = ortname(db, ev->ort);
            }
            if (ehepartner)
                eintrag.partnertext = partnertext(db, *gatte, daten);
            eintraege.push_back(eintrag);
        }
    }
    // Spouses left over follow after the marriages, with neither date nor place.
    if (ehepartner)
        for (qint64 p : partner)
            eintraege.push_back({QString(), QString(), partnertext(db, p, daten)});

    QString block;
    for (const Eintrag& e : eintraege) {
        // With a date or a place, the "oo" line is closed and the spouse starts on the next line;
        // with neither, the spouse follows directly after "oo".
        if (!textzahl::trim(e.datum + u' ' + e.ort).isEmpty())
            block += CrLf + QStringLiteral("oo ") + e.datum + u' ' + e.ort + CrLf;
        else
            block += CrLf + QStringLiteral("oo ");
        block += e.partnertext;
    }
    return block;
}

// Template text for a box whose person is not (yet) in the database.
QString vorlage(int layout, const Tafelinhalt& f)
{
    const auto t = Sprachemodul::T;
    // Each layout has its own template, numbered from 2180 on: layout 3 takes text 2183.
    QString text = t(2180 + layout);
    if (f.daten) {
        const QString datum = CrLf + u'*' + t(2110) + (f.orte ? t(1070) : QString()) + (f.getrennt ? CrLf : QStringLiteral(" ")) +
                              u'+' + t(2110) + u' ' + (f.orte ? t(1070) : QString());
        // The template can fix the place of the dates with "*+"; the added line break moves what
        // follows onto a new line. Without that mark the dates go to the end.
        if (text.contains(QStringLiteral("*+")))
            text.replace(QStringLiteral("*+"), datum + CrLf);
        else
            text += datum;
    }
    if (f.ehepartner)
        text += CrLf + t(2108);
    if (f.hochzeiten)
        text += CrLf + QStringLiteral("oo") + t(2110) + u' ' + t(1070);
    return text;
}

}  // namespace

// Makes its entry the active one for this thread. The database is kept as a bare pointer and has
// to outlive the object.
Tafeltextvorrat::Tafeltextvorrat(db::Database& db) : d(std::make_unique<Impl>())
{
    d->db = &db;
    d->vorher = vorrat;
    vorrat = d.get();
}

// Brings back the entry that was active at construction. Out of order, this would leave vorrat
// pointing at an entry already freed.
Tafeltextvorrat::~Tafeltextvorrat()
{
    vorrat = d->vorher;
}

// The letters count in any order but only as capitals. "8DEHO" gives layout 8 with dates, places,
// spouses and marriages; "#" would also put birth and death on separate lines. A code without a
// number means layout 0, the surname alone.
Tafelinhalt Textumfang_lesen(const QString& code)
{
    Tafelinhalt f;
    f.layout = fuehrende_ganzzahl(code);
    f.daten = code.contains(u'D');
    f.orte = code.contains(u'O');
    f.ehepartner = code.contains(u'E');
    f.hochzeiten = code.contains(u'H');
    f.getrennt = code.contains(u'#');
    return f;
}

QString Markierungen_umsetzen(const QString& text, const QString& titelvor, const QString& titelnach, const QString& rufvor,
                              const QString& rufnach)
{
    QString t = text;
    paare_umsetzen(t, marker(titelvor), marker(titelnach), QStringLiteral("<i>"), QStringLiteral("</i>"));
    paare_umsetzen(t, marker(rufvor), marker(rufnach), QStringLiteral("<u>"), QStringLiteral("</u>"));
    return t;
}

QString Rufnamen_zeigen(const QString& text, const QString& rufvor, const QString& rufnach)
{
    return Saetze::ohne_rufmarker(text, rufvor, rufnach);
}

std::pair<QString, QString> Rufnamenmarker(db::Database& db)
{
    const Marker m = marker_lesen(db);
    return {m.rufvor, m.rufnach};
}

// Reads the markers anew on each call unless a Tafeltextvorrat for db is active, so one is worth
// having around a loop over many persons.
QString Rufnamen_zeigen(db::Database& db, const QString& text)
{
    const Marker m = marker_lesen(db);
    return Rufnamen_zeigen(text, m.rufvor, m.rufnach);
}

// Three sources in fixed order: the template for a person not found, then the text stored with the
// person, then the text built from the fields. Without markup, title and call-name markers stay in
// the result as they are.
QString Tafeltext_bilden(db::Database& db, qint64 person, const Tafelinhalt& f, bool markup)
{
    const Marker m = marker_lesen(db);
    auto umsetzen = [&](const QString& t) {
        return markup ? Markierungen_umsetzen(t, m.titelvor, m.titelnach, m.rufvor, m.rufnach) : t;
    };

    const auto p = Saetze::Personen::tafelfelder(db, person);
    if (!p)
        return textzahl::trim(umsetzen(vorlage(f.layout, f)));
    // A stored text replaces the built one completely; the switches in f, marriages included, have
    // no effect on it.
    if (!textzahl::trim(p->tafeltext).isEmpty())
        return textzahl::trim(umsetzen(p->tafeltext));

    const bool luecken = textzahl::trim(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"),
                                                   QStringLiteral("1"))) == QStringLiteral("1");
    const QString vn = namensteil(p->vnamen);
    const QString nn = namensteil(p->nnamen);
    const QString gn = namensteil(p->geburtsname);
    const QString titel = namensteil(p->titel);
    const QString sn = nachname_oder_geburtsname(db, person, nn, gn);
    // Tags go around non-empty names only. An empty pair of tags would keep the blank test further
    // down from seeing that the name is missing.
    const QString F = markup && !vn.isEmpty() ? QStringLiteral("<b>") + vn + QStringLiteral("</b>") : vn;
    const QString S = markup && !sn.isEmpty() ? QStringLiteral("<b>") + sn + QStringLiteral("</b>") : sn;
    // Layouts 3, 5 and 7 put the birth name, without bold, where the surname stands; if the column
    // is empty they show the same as S.
    const QString BS = gn.isEmpty() ? S : gn;

    QString namen;
    bool bekannt = true;
    switch (f.layout) {
    case 0: namen = S; break;
    // vn still carries its call-name markers at this point, hence initialen needs rufvor to skip
    // them.
    case 1: namen = initialen(vn, m.rufvor) + u' ' + S; break;
    case 2:
    case 6: namen = F + u' ' + S; break;
    case 3:
    case 7: namen = F + u' ' + BS; break;
    case 4: namen = F + u' ' + S + u' ' + titel; break;
    case 5: namen = F + u' ' + BS + u' ' + titel; break;
    case 8: namen = umsetzen(namenworte(db, person).replace(u'_', u' ')); break;  // imported words keep their markers
    // An unknown layout gives neither names nor dates. The ohneNamen text then takes their place,
    // and marriages are still added.
    default: bekannt = false; break;
    }

    QString datumblock;
    if (bekannt && f.daten) {
        QString geburt = boxdatum(p->geburtsdatum, p->geburt_xx, p->ca1, luecken);
        QString tod = boxdatum(p->sterbedatum, p->sterbe_xx, p->ca2, luecken);
        QString gebort, todort;
        if (f.orte) {
            const qint64 gd =
                p->geburtsdatum.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(p->geburtsdatum.toDouble()));
            const qint64 td = p->sterbedatum.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(p->sterbedatum.toDouble()));
            for (qint64 e : Saetze::Personen::eigene_ereignisse(db, person)) {
                const auto ev = Saetze::Personen::tafelereignis(db, e);
                if (!ev)
                    continue;
                const qint64 vd =
                    ev->datum_von.isNull() ? Datum_unbekannt : textzahl::ganz64(std::floor(ev->datum_von.toDouble()));
                // A place is taken from an event only if its whole day equals the person's own
                // date: 700000.5 in the column matches 700000 in the event. Of several matching
                // events the last one wins.
                if (ev->art == 1 && vd == gd)
                    gebort = ortname(db, ev->ort);
                else if (ev->art == 5 && vd == td)
                    todort = ortname(db, ev->ort);
            }
        }
        // The place is shown only together with its date, so a place found by comparing two
        // missing dates never reaches the text.
        if (!geburt.isEmpty())
            geburt = textzahl::trim(u'*' + geburt + u' ' + gebort);
        if (!tod.isEmpty())
            tod = textzahl::trim(u'+' + tod + u' ' + todort);
        if (!geburt.isEmpty() && !tod.isEmpty())
            datumblock = CrLf + geburt + (f.getrennt ? CrLf : QStringLiteral(" ")) + tod;
        else if (!geburt.isEmpty() || !tod.isEmpty())
            datumblock = CrLf + geburt + tod;
    }

    QString text = namen + datumblock;
    if ((f.layout == 6 || f.layout == 7) && !titel.isEmpty())
        text += CrLf + titel;
    // Decided before the marriages are added, so that a nameless person with a spouse still has
    // the ohneNamen text above the "oo" line.
    if (textzahl::trim(text).isEmpty()) {
        const QString ohne = INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"), QStringLiteral("N.N."));
        text = textzahl::trim(ohne).isEmpty() ? QStringLiteral(" ") : ohne;
    }
    const QString block = ehe_block(db, person, f.daten, f.orte, f.ehepartner, f.hochzeiten, luecken);
    // The names of layout 8 have been through umsetzen already, so only the marriage block is
    // converted here.
    if (f.layout == 8)
        return textzahl::trim(text + umsetzen(block));
    return textzahl::trim(umsetzen(text + block));
}

// The values go in by position, and five of them are bool: a changed order would still compile but
// swap the switches.
QString Tafeltext_bilden(db::Database& db, qint64 person, int layout, bool daten, bool orte, bool ehepartner, bool hochzeiten,
                         bool markup, bool getrennt)
{
    return Tafeltext_bilden(db, person, Tafelinhalt{layout, daten, orte, ehepartner, hochzeiten, getrennt}, markup);
}

// Splits a box tag: "-12|TU4DE|" gives person -12 and code "4DE". Without "|TU" the code comes
// from the ini setting.
QString Tafeltext_holen(db::Database& db, const QString& kennung)
{
    // The tag grammar of the chart boxes: "|TU" followed by its value up to the next "|".
    QString code;
    const qsizetype pos = kennung.indexOf(QStringLiteral("|TU"));
    if (pos >= 0) {
        const qsizetype anfang = pos + 3;
        const qsizetype ende = kennung.indexOf(u'|', anfang);
        // A length of -1 makes mid() take everything up to the end, for a tag whose value is not
        // closed by another "|".
        code = kennung.mid(anfang, ende < 0 ? -1 : ende - anfang);
    } else {
        code = INI::lesen(QStringLiteral("Stammbaumform_Tafel"), QStringLiteral("Textumfang"), QStringLiteral("8DEHO"));
    }
    // Leading record number of the tag (optional "-" and digits).
    qsizetype i = kennung.startsWith(u'-') ? 1 : 0;
    qint64 person = 0;
    // The limit stops the loop before person can overflow: the value stays below 10 to the power
    // of 15.
    for (; i < kennung.size() && kennung[i] >= u'0' && kennung[i] <= u'9' && person < 100000000000000LL; ++i)
        person = person * 10 + (kennung[i].unicode() - u'0');
    if (kennung.startsWith(u'-'))
        person = -person;
    const QString text = Tafeltext_bilden(db, person, Textumfang_lesen(code), true);
    // A blank result becomes a single blank, so the caller always receives a string that is not
    // empty.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace ZIVIR1

/*
 * Fills letter templates with the data of a person, the spouse and the sender, and stores the
 * finished letter with its address in the database. Werte_ermitteln gathers 31 values, which
 * Platzhalter_ersetzen puts into the open template; the two are tied together only by position, so
 * the order of the names in Platzhalter and the numbers used for the values must change together.
 * The information texts, the subject and the title are built separately, and the first of these
 * can reach the letter as the Infotext value. Brief_ablegen writes document, address and their
 * link in one transaction. Missing persons, dates or places lead to empty values rather than
 * errors.
 */
#include "anschreiben.h"

#include "genealogy/datum.h"
#include "genealogy/personentext.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/adressen.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/eintrag.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/orte.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "base/zivir1_text.h"
#include "ui/richtextbox.h"
#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace Anschreiben {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// "dd-mm-yyyy" of a stored date through the mask: "__" for unknown parts, "" without a year.
QString datumstext(const db::Value& datum, const QString& maske)
{
    if (datum.isNull())
        return {};
    return ZIVIR1::Datum_maskieren(ZIVIR1::Datumtext(datum.toDouble(), u'-'), maske);
}

// [Ereignisse] Unterstrichdatum: the "__-" of unknown parts are left out of dates.
bool luecken_entfernen()
{
    return textzahl::trim(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Unterstrichdatum"), QStringLiteral("1"))) ==
           QLatin1String("1");
}

// A date of the letter: the qualifier, a blank and the date text ("ca 1943"), after the mark
// ("* ", "+ ") when there is one; empty without a date text.
QString briefdatum(const QString& zeichen, const QString& ca, QString datum)
{
    if (luecken_entfernen())
        datum = ZIVIR1::Datumluecken_entfernen(datum);
    // Trimming comes before the empty test, so a date that consists of blanks only yields neither
    // mark nor qualifier.
    datum = textzahl::trim(datum);
    if (datum.isEmpty())
        return {};
    return zeichen + (ca.isEmpty() ? datum : ca + u' ' + datum);
}

QString ortname(db::Database& kd, qint64 ort)
{
    return Saetze::Orte::name(kd, ort).value_or(QString());
}

// A person prepared for the letter: names, qualifiers and birth name are already trimmed. ca1 goes
// with the birth date and ca2 with the death date; geburt_xx and sterbe_xx are the masks
// datumstext needs for the same two dates. A parent number of 0 means there is none.
struct Person {
    QString vnamen, nnamen, ca1, ca2, geburtsname;
    db::Value geburt, tod;
    QString geburt_xx, sterbe_xx;
    qint64 vater = 0, mutter = 0;
};

std::optional<Person> person_lesen(db::Database& kd, qint64 n)
{
    // Callers pass parent and spouse numbers on unchecked, so 0 has to end here as "no person".
    if (n == 0)
        return std::nullopt;
    const std::optional<Saetze::Person> s = Saetze::Personen::lesen(kd, n);
    if (!s)
        return std::nullopt;
    // Names as the letter reads them: without the call-name markers.
    const auto [rufvor, rufnach] = Saetze::rufnamenmarker(kd);
    // The markers are cut before simplified() runs, so that blanks left behind by a marker shrink
    // to one.
    Person p;
    p.vnamen = Saetze::ohne_rufmarker(s->vnamen, rufvor, rufnach).simplified();
    p.nnamen = Saetze::ohne_rufmarker(s->nnamen, rufvor, rufnach).simplified();
    p.ca1 = textzahl::trim(s->ca1);
    p.ca2 = textzahl::trim(s->ca2);
    p.geburt = s->geburtsdatum;
    p.tod = s->sterbedatum;
    p.geburt_xx = s->geburt_xx;
    p.sterbe_xx = s->sterbe_xx;
    p.vater = s->vater;
    p.mutter = s->mutter;
    // stored in braces ("{Lenz}"), as the list names show it
    p.geburtsname = textzahl::trim(s->geburtsname).remove(u'{').remove(u'}').trimmed();
    return p;
}

// Birth and death as the person's linked events of kind 1 and 5 on the person's dates give them.
struct Lebensdaten {
    bool geburt = false, tod = false;
    QString geburtstext, geburtsort, todestext, todesort;
};

// A date in the person's record alone is not enough: birth or death counts only when a linked
// event of the right kind carries exactly the same date number. The text then comes from the
// person's date and mask, the place from the event. If several events match, the last one read
// sets the place.
Lebensdaten lebensdaten(db::Database& kd, qint64 n, const Person& p)
{
    Lebensdaten l;
    for (const Saetze::Verknuepfungen::Teilnahme& e : Saetze::Verknuepfungen::personenereignisse(kd, n)) {
        const db::Value& von = e.datum_von;
        if (von.isNull())
            continue;
        if (e.art == 1 && !p.geburt.isNull() && von.toDouble() == p.geburt.toDouble()) {
            l.geburt = true;
            l.geburtstext = datumstext(p.geburt, p.geburt_xx);
            l.geburtsort = ortname(kd, e.ort);
        } else if (e.art == 5 && !p.tod.isNull() && von.toDouble() == p.tod.toDouble()) {
            l.tod = true;
            l.todestext = datumstext(p.tod, p.sterbe_xx);
            l.todesort = ortname(kd, e.ort);
        }
    }
    return l;
}

// The outer trim removes the joining blank when first names or surname are empty, so a person
// without names gives an empty text.
QString name_von(const Person& p)
{
    return textzahl::trim(textzahl::trim(p.vnamen) + u' ' + textzahl::trim(p.nnamen));
}

// A parent: name, birth value (with or without "* ") and birth place.
void elternteil(db::Database& kd, qint64 n, bool stern, QString& name, QString& geburt, QString& ort)
{
    // For an unknown parent the three outputs stay untouched; Werte_ermitteln passes in empty
    // values and later recognises a missing parent by the empty name.
    const std::optional<Person> p = person_lesen(kd, n);
    if (!p)
        return;
    name = name_von(*p);
    const Lebensdaten l = lebensdaten(kd, n, *p);
    // Birth date and place come as a pair from the birth event; without that event both stay empty
    // even if the person's record has a birth date.
    if (l.geburt) {
        geburt = briefdatum(stern ? QStringLiteral("* ") : QString(), p->ca1, l.geburtstext);
        ort = textzahl::trim(l.geburtsort);
    }
}

}  // namespace

// ---- templates ----

QString Vorlagenordner()
{
    return sys::toSlashes(Programm::pfad(QStringLiteral("Anschreiben")));
}

QString Listenname(const QString& dateiname)
{
    // The extension is found in any letter case and everything from its first occurrence on is
    // dropped: "Brief.RTF" becomes "Brief". A name without it is only trimmed.
    const int p = dateiname.toUpper().indexOf(QLatin1String(".RTF"));
    return textzahl::trim(p < 0 ? dateiname : dateiname.left(p));
}

// Lists the .rtf files directly in the folder, leaving out names that begin with "1." or "2.".
// Each entry pairs the name shown with the full path. A folder that does not exist gives an empty
// list.
std::vector<Vorlage> Vorlagen_auflisten(const QString& ordner)
{
    std::vector<Vorlage> v;
    const QDir d(ordner);
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Readable)) {
        const QString n = f.fileName();
        if (!n.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) || n.startsWith(QLatin1String("1.")) ||
            n.startsWith(QLatin1String("2.")))
            continue;
        v.push_back({Listenname(n), sys::toSlashes(f.absoluteFilePath())});
    }
    // Sorted with the database's text comparison, not by character code; the stable sort leaves
    // names that compare equal in directory order.
    std::stable_sort(v.begin(), v.end(), [](const Vorlage& a, const Vorlage& b) { return db::compareText(a.name, b.name) < 0; });
    return v;
}

// Turns a template name without extension into its path, or into an empty text when the name is
// empty or would not lead to a file directly in the folder. Vorlagenname_pruefen relies on the
// empty text as its sign for an unusable name.
QString Vorlagenpfad(const QString& ordner, const QString& name)
{
    const QString n = textzahl::trim(name);
    if (n.isEmpty() || n.contains(u'/') || n.contains(u'\\') || n == QLatin1String("..") || n == QLatin1String("."))
        return {};
    const QString wurzel = QDir::cleanPath(ordner);
    const QString pfad = QDir::cleanPath(sys::PathResolver(wurzel).resolve(n + QStringLiteral(".rtf")));
    // Tested on the cleaned path, after resolving. The slash after the folder matters: with the
    // folder "/p/Briefe", "/p/Briefe2/a.rtf" must not pass as being inside it. The second test
    // refuses subfolders, since only "a.rtf" may remain behind that slash.
    if (!pfad.startsWith(wurzel + u'/') || pfad.mid(wurzel.size() + 1).contains(u'/'))
        return {};
    return pfad;
}

Neuer_Name Vorlagenname_pruefen(const QString& ordner, const QString& eingabe)
{
    // The name is cleaned in place before the path is formed, and r.name returns the cleaned form,
    // which can differ from the input. Leer covers both an empty name and one that Vorlagenpfad
    // refuses; existence is tested only once there is a path.
    Neuer_Name r;
    QString n = textzahl::trim(eingabe);
    Dateienmodul::Dateiname_bereinigen(n);
    r.name = n;
    r.pfad = Vorlagenpfad(ordner, n);
    if (n.isEmpty() || r.pfad.isEmpty())
        r.ergebnis = Neuer_Name::Leer;
    else if (QFileInfo::exists(r.pfad))
        r.ergebnis = Neuer_Name::Vorhanden;
    else
        r.ergebnis = Neuer_Name::Frei;
    return r;
}

// ---- sender file ----

std::optional<QStringList> Absender_lesen(const QString& datei)
{
    // A missing or unreadable file gives nothing, while an empty file gives an empty list;
    // Werte_ermitteln fills the sender fields only when there is a list.
    QFile f(datei);
    if (!QFileInfo(datei).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = cp1252::decode(f.readAll());
    text.replace(CRLF, QStringLiteral("\n"));
    QStringList zeilen;
    for (const QString& z : text.split(u'\n')) {
        const QString t = textzahl::trim(z);
        // A line in quotes counts only up to the second quote, so "Anna", with a comma behind it
        // gives Anna. If the closing quote is missing, the rest of the line is taken.
        if (t.startsWith(u'"')) {
            const int ende = t.indexOf(u'"', 1);
            zeilen << (ende < 0 ? t.mid(1) : t.mid(1, ende - 1));
        } else {
            zeilen << t;
        }
    }
    // Only empty lines at the end go. Those in between must stay, because the position of a line
    // decides which sender field it fills.
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

// ---- composition ----

const std::array<QString, 31>& Platzhalter()
{
    // Built once, on the first call. The closing >> keeps similar names apart: <<Ahne*>> is not
    // found inside <<Ahne*ort>>. The order is the numbering of Werte_ermitteln, where entry 0 is
    // W(1) and entry 8, Ahnevorname, is W(9).
    static const std::array<QString, 31> p = [] {
        const char* n[] = {"Absendername",   "Absenderstrasse", "Absenderplzort", "Faxabsender",  "E-Mailabsender",
                           "Empfangadresse", "Datum",           "Betreff",        "Ahnevorname",  "Ahnenachname",
                           "Ahne*",          "Ahne*ort",        "Ahne+",          "Ahne+ort",     "Ahnvater",
                           "Ahnvater*",      "Ahnmutter",       "Ahnmutter*",     "Infotext",     "Ehevorname",
                           "Ehenachname",    "Ehedatum",        "Eheort",         "Ehevater",     "Ehevater*",
                           "Ehemutter",      "Ehemutter*",      "Ehemutter*ort",  "Ehevater*ort", "Ahnvater*ort",
                           "Ahnmutter*ort"};
        std::array<QString, 31> a;
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = QStringLiteral("<<") + QString::fromLatin1(n[i]) + QStringLiteral(">>");
        return a;
    }();
    return p;
}

// Values are filled group by group: sender, letter data, ancestor, ancestor's parents, spouse,
// spouse's parents. A group whose person is not found stays empty, apart from the parents' names,
// which get question marks at the end.
std::array<QString, 31> Werte_ermitteln(db::Database& kd, const Briefangaben& a, const std::optional<QStringList>& absender)
{
    std::array<QString, 31> w;
    // W counts from 1, so its valid range is 1 to 31; W(31) is the last element, w[30].
    auto W = [&w](int i) -> QString& { return w[size_t(i - 1)]; };
    if (absender) {
        // value() returns an empty text beyond the end of the list, so a short sender file needs
        // no length checks. The lines at index 5 and 6 are not used in the letter.
        const QStringList& z = *absender;
        W(1) = textzahl::trim(z.value(0) + u' ' + z.value(1));
        W(2) = z.value(2);
        W(3) = z.value(3) + u' ' + z.value(4);
        W(4) = z.value(7);
        W(5) = z.value(8);
    }
    // Without a sender file the sender stays empty: a letter signed with field names reads wrong.
    W(6) = a.empfaenger;
    W(7) = a.heute.toString(QStringLiteral("dd-MM-yyyy"));
    W(8) = a.betreff;
    if (const std::optional<Person> p = person_lesen(kd, a.person)) {
        W(9) = textzahl::trim(p->vnamen);
        W(10) = textzahl::trim(p->nnamen);
        const Lebensdaten l = lebensdaten(kd, a.person, *p);
        if (l.geburt) {
            W(11) = briefdatum(QStringLiteral("* "), p->ca1, l.geburtstext);
            W(12) = textzahl::trim(l.geburtsort);
        }
        if (l.tod) {
            W(13) = briefdatum(QStringLiteral("+ "), p->ca2, l.todestext);
            W(14) = textzahl::trim(l.todesort);
        }
        // The places of the parents' births are the last entries of the list, hence 30 and 31 next
        // to 15 to 18.
        elternteil(kd, p->vater, true, W(15), W(16), W(30));
        elternteil(kd, p->mutter, true, W(17), W(18), W(31));
    }
    W(19) = a.infotext;
    if (const std::optional<Person> e = person_lesen(kd, a.ehepartner)) {
        W(20) = textzahl::trim(e->vnamen);
        // The surname with the birth name the spouse had before, which a registry looks for.
        W(21) = textzahl::trim(e->nnamen);
        // The birth name is added only when it differs from the surname by the database's
        // comparison: "Weber" with birth name "Lenz" gives "Weber (Lenz)", while "Lenz" with
        // "Lenz" stays "Lenz".
        if (!e->geburtsname.isEmpty() && !db::textEquals(e->geburtsname, W(21)))
            W(21) = textzahl::trim(W(21) + QStringLiteral(" (") + e->geburtsname + u')');
        // A marriage (kind 4) linked to both as main persons; the last one read wins.
        for (const Saetze::Ereignisse::Hochzeit& h : Saetze::Ereignisse::gemeinsame_hochzeiten(kd, a.person, a.ehepartner)) {
            W(22) = briefdatum(QString(), QString(), datumstext(h.datum_von, h.von_xx));
            W(23) = textzahl::trim(ortname(kd, h.ort));
        }
        // The birth dates of the spouse's parents come without the "* " that the ancestor's
        // parents get. The places go to 29 for the father and 28 for the mother, the reverse of
        // the name order.
        elternteil(kd, e->vater, false, W(24), W(25), W(29));
        elternteil(kd, e->mutter, false, W(26), W(27), W(28));
    }
    // The four parents' names are never left empty. A paragraph that contains one of these
    // placeholders therefore always has something to say and is kept by Platzhalter_ersetzen, even
    // when no parent is known.
    for (int i : {15, 17, 24, 26})
        if (W(i).isEmpty())
            W(i) = QStringLiteral("?????");
    return w;
}

// Works in two steps per paragraph: first all placeholders are collected with their values, then
// the paragraph is either removed or filled. Line breaks in a value create new paragraphs behind
// the current one, which the backward loop does not visit again, so placeholder names inside an
// inserted value stay as text.
void Platzhalter_ersetzen(rtf::RichTextBox& box, const std::array<QString, 31>& werte)
{
    const auto& p = Platzhalter();
    QTextDocument* doc = box.document();
    // Start and end are positions in the whole document, not in the paragraph; the end lies just
    // behind the placeholder.
    struct Fund {
        int anfang, ende;
        QString wert;
    };
    // Paragraph by paragraph from the last, so that the places of those before stay as they are.
    // They are found by number: removing a paragraph may drop the block object of the one before.
    for (int nummer = doc->blockCount() - 1; nummer >= 0; --nummer) {
        const QTextBlock b = doc->findBlockByNumber(nummer);
        const QTextBlock davor = b.previous();
        const QString text = b.text();
        std::vector<Fund> funde;
        bool etwas = false;
        // Each round takes the leftmost placeholder from ab on, whichever name it is, and
        // continues behind it. The finds are thus in text order and do not overlap, which the
        // replacement below relies on.
        for (int ab = 0;;) {
            int best = -1;
            size_t welcher = 0;
            for (size_t i = 0; i < p.size(); ++i) {
                const int f = int(text.indexOf(p[i], ab, Qt::CaseInsensitive));
                if (f >= 0 && (best < 0 || f < best)) {
                    best = f;
                    welcher = i;
                }
            }
            if (best < 0)
                break;
            QString wert = werte[welcher];
            wert.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // One value that is not blank is enough to keep the paragraph. If all are blank, its
            // fixed words go too: "Fax: <<Faxabsender>>" disappears when there is no fax number.
            etwas = etwas || !textzahl::trim(wert).isEmpty();
            funde.push_back({b.position() + best, b.position() + best + int(p[welcher].size()), wert});
            ab = best + int(p[welcher].size());
        }
        if (funde.empty())
            continue;
        QTextCursor c(doc);
        if (!etwas) {
            // Nothing to say: the paragraph goes, with its break.
            if (b.next().isValid()) {
                // Selecting up to the start of the next paragraph takes the break along, so no
                // empty line remains.
                c.setPosition(b.position());
                c.setPosition(b.next().position(), QTextCursor::KeepAnchor);
            } else if (davor.isValid()) {
                // The last paragraph has no break behind it to remove, so the one before it is
                // taken by starting a position earlier. The length of a block counts its end mark,
                // hence the minus 1.
                c.setPosition(b.position() - 1);
                c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            } else {
                // The only paragraph of the document cannot go; just its text is removed.
                c.setPosition(b.position());
                c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            }
            c.removeSelectedText();
            continue;
        }
        // From the last find to the first, so that the stored positions of the earlier ones stay
        // valid while the text changes its length.
        for (size_t k = funde.size(); k-- > 0;) {
            const Fund& f = funde[k];
            // The value takes the format at its place; an empty one takes the words that join it
            // to the placeholder before it along ("in" before an unknown place).
            QTextCursor probe(doc);
            // A cursor reports the format of the character before it; one position behind the
            // start is therefore the format of the placeholder's first character.
            probe.setPosition(f.anfang + 1);
            const QTextCharFormat format = probe.charFormat();
            const bool leer = textzahl::trim(f.wert).isEmpty();
            // In "geboren <<Ahne*>> in <<Ahne*ort>>" the finds span 8 to 17 and 21 to 33. With an
            // empty place the removal starts at 17 instead of 21, so " in " goes as well and the
            // date's placeholder is left for the next round. The first find has no predecessor and
            // loses only itself.
            const int von = leer && k > 0 ? funde[k - 1].ende : f.anfang;
            c.setPosition(von);
            c.setPosition(f.ende, QTextCursor::KeepAnchor);
            c.insertText(leer ? QString() : f.wert, format);
            // no double blank, and no blank at the paragraph's start where a value is left out
            if (leer && doc->characterAt(von) == u' ' && (von == b.position() || doc->characterAt(von - 1) == u' ')) {
                c.setPosition(von);
                c.setPosition(von + 1, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
        }
    }
    // Moves the box's cursor to the start of the letter, without a selection.
    QTextCursor c = box.textCursor();
    c.setPosition(0);
    box.setTextCursor(c);
}

// ---- information texts ----

QString Lebenslauf_text(db::Database& kd, const ZIVIR1::Ereignisarten& arten, qint64 person)
{
    // One event of the life story: its sentence, its source lines and the date number it is sorted
    // by. Sorting needs the number because the shown date text begins with the day.
    struct Zeile {
        QString satz, quellen;
        double schluessel = 0;
    };
    std::vector<Zeile> zeilen;
    for (qint64 e : Saetze::Verknuepfungen::hauptereignisse(kd, person)) {
        const std::optional<Saetze::Ereignisse::Chronikfelder> d = Saetze::Ereignisse::chronikfelder(kd, e);
        if (!d)
            continue;
        const db::Value& von = d->datum_von;
        QString vontext = datumstext(von, d->von_xx);
        QString bistext = datumstext(d->datum_bis, d->bis_xx);
        // An event that begins and ends on the same date shows it once. The comparison has to come
        // before the texts are cleared or shortened below.
        if (bistext == vontext)
            bistext.clear();
        // In "dd-mm-yyyy" the year begins at the 7th character; a date in the year 4000 is shown
        // as no date. This must happen before the gaps are removed, since "__-__-1850" shortened
        // to "1850" has no year at that place.
        if (textzahl::mid(vontext, 7) == QLatin1String("4000"))
            vontext.clear();
        if (textzahl::mid(bistext, 7) == QLatin1String("4000"))
            bistext.clear();
        // Unknown day and month read as in the person line ("1850", not "__-__-1850").
        const bool ohne_luecken = luecken_entfernen();
        if (ohne_luecken) {
            vontext = ZIVIR1::Datumluecken_entfernen(vontext);
            bistext = ZIVIR1::Datumluecken_entfernen(bistext);
        }
        QString datum = bistext.isEmpty() ? vontext : vontext + u'-' + bistext;
        // Ten underscores hold the place of a missing date, but only when the gaps are kept;
        // otherwise the sentence begins with the event text, and the trim below removes the
        // leading blank.
        if (datum.isEmpty() && !ohne_luecken)
            datum = QStringLiteral("__________");
        QString ort = textzahl::trim(ortname(kd, d->ort));
        int art = 0;
        Zeile z;
        z.satz = textzahl::trim(
            datum + u' ' +
            ZIVIR1::Ereignistext_bilden(kd, arten, e, person, ZIVIR1::Modus_Kurztext, ort, QString(), QString(), art));
        z.schluessel = von.isNull() ? double(ZIVIR1::Datum_unbekannt) : von.toDouble();
        // Sources with "U" give "{D}text#reference" and those with "R" give "{R}name", one per
        // line; a source without list text or name is passed over, as is any other kind.
        for (const Saetze::Ereignisse::Beleg& q : Saetze::Ereignisse::belege(kd, e)) {
            if (db::textEquals(q.art_ziel, QStringLiteral("U")) && !q.listentext.isNull())
                z.quellen +=
                    QStringLiteral("{D}") + textzahl::trim(q.listentext.text()) + u'#' + textzahl::trim(q.dokref.text()) + CRLF;
            else if (db::textEquals(q.art_ziel, QStringLiteral("R")) && !q.name.isNull())
                z.quellen += QStringLiteral("{R}") + textzahl::trim(q.name.text()) + CRLF;
        }
        zeilen.push_back(std::move(z));
    }
    // Equal dates keep their order; events without a date have the "no date" number and come last.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.schluessel < b.schluessel; });
    QString text;
    for (Zeile& z : zeilen) {
        QString s = z.satz;
        if (!s.isEmpty()) {
            s[0] = s[0].toUpper();
            // The full stop is added only when the sentence does not already end in one or in an
            // exclamation mark.
            if (!s.endsWith(u'.') && !s.endsWith(u'!'))
                s += QStringLiteral(". ");
        }
        if (!textzahl::trim(s).isEmpty())
            text += s + CRLF;
        // The source lines already end in a line break, so the extra one leaves an empty line
        // before the next event.
        if (!textzahl::trim(z.quellen).isEmpty())
            text += z.quellen + CRLF;
    }
    // The heading appears only above actual content; without events the result is an empty text.
    return textzahl::trim(text).isEmpty() ? QString() : QStringLiteral("Lebenslauf:") + CRLF + text;
}

QString Dokumentverweise_text(db::Database& kd, qint64 person)
{
    QString text;
    for (const Saetze::Personen::Dokumentverweis& d : Saetze::Personen::dokumentverweise(kd, person)) {
        text += textzahl::trim(d.listentext) + CRLF;
        const QString ref = textzahl::trim(d.dokref);
        // The reference gets a line of its own below the entry, and none when it is empty.
        if (!ref.isEmpty())
            text += QStringLiteral(" Referenz:") + ref + CRLF;
    }
    return textzahl::trim(text).isEmpty() ? QString() : QStringLiteral("Dokumentenverweise:") + CRLF + text;
}

// ---- lists of the wizard ----

std::optional<QString> Betreff_vorschlag(db::Database& kd, qint64 person)
{
    // No person gives nothing, which differs from the empty subject of a person who has no names.
    const std::optional<Person> p = person_lesen(kd, person);
    if (!p)
        return std::nullopt;
    return textzahl::trim(textzahl::trim(p->vnamen) + u' ' + textzahl::trim(p->nnamen));
}

QString Titel_bilden(db::Database& kd, qint64 person, const QString& vorlage, const QString& betreff)
{
    // With the template "Standesamt" and the subject "Anna Lenz" the title begins "Anfrage
    // Standesamt: Anna Lenz"; with "Anfrage Kirche" the first word is not doubled. Without life
    // dates the outer trim removes the blank at the end.
    const std::optional<Saetze::Personen::Lebensdaten> l = Saetze::Personen::lebensdaten(kd, person);
    // A template named "Anfrage ..." already says what the word in front would say.
    const QString art = textzahl::trim(vorlage).startsWith(QLatin1String("Anfrage"), Qt::CaseInsensitive)
                            ? textzahl::trim(vorlage)
                            : QStringLiteral("Anfrage ") + vorlage;
    // The life dates as the person's own boxes show them, one blank after the subject.
    return textzahl::trim(art + QStringLiteral(": ") + betreff + u' ' + (l ? ZIVIR1::Lebensdaten_zeigen(*l) : QString()));
}

std::vector<ZIVIR1::Listeneintrag> Ehepartner_laden(db::Database& kd, qint64 person)
{
    std::vector<ZIVIR1::Listeneintrag> v;
    for (const Saetze::Eintrag& partner : Saetze::Verknuepfungen::ehepartner_mit_listname(kd, person)) {
        const qint64 n = partner.nummer;
        // A partner can be delivered more than once, and the person as well; each partner is
        // listed once, at the place of the first occurrence.
        if (n == person || std::any_of(v.begin(), v.end(), [n](const auto& e) { return e.daten == n; }))
            continue;
        v.push_back({partner.text, n});
    }
    return v;
}

// The search text is taken by value because Suchmuster_bilden changes it in place. The query and
// its values in a.werte come from the same call and have to be used together.
ZIVIR1::Abfrage Adressenfilter_abfrage(QString suchtext, const QString& art, const QString& land)
{
    ZIVIR1::Abfrage a;
    ZIVIR1::Suchmuster_bilden(suchtext);
    a.sql = Saetze::Adressen::listenabfrage(db::userPattern(textzahl::trim(suchtext)), textzahl::trim(art), textzahl::trim(land),
                                            a.werte);
    return a;
}

QStringList Adressen_werte(db::Database& d, const QString& spalte)
{
    // The first entry is a blank, which Adressenfilter_abfrage trims to an empty filter value. It
    // stays on top because the sort below starts at the second entry. Values that differ only in
    // ways the database's comparison ignores appear once, in the spelling read first.
    QStringList w{QStringLiteral(" ")};
    for (const QString& wert : Saetze::Adressen::spaltenwerte(d, spalte)) {
        const QString t = textzahl::trim(wert);
        if (!t.isEmpty() && std::none_of(w.begin(), w.end(), [&t](const QString& x) { return db::textEquals(x, t); }))
            w << t;
    }
    std::sort(w.begin() + 1, w.end(), [](const QString& a, const QString& b) { return db::compareText(a, b) < 0; });
    return w;
}

// ---- storing ----

Ablageergebnis Brief_ablegen(db::Database& kd, const Ablage& a)
{
    Ablageergebnis r;
    // Two time stamps from the same moment: jetzt with the time of day, heute at midnight for the
    // document's day.
    const double jetzt = db::toSerial(a.jetzt);
    const double heute = db::toSerial(QDateTime(a.jetzt.date(), QTime(0, 0)));
    // Limits a text to 254 characters and adds a blank, 255 at most: a title of 300 characters is
    // cut to 254 plus the blank. An empty text becomes a single blank.
    auto mitBlank = [](const QString& t) { return textzahl::left(t, 254) + u' '; };

    // The address of the source, read before the transaction (it may be in the same database).
    QString listenname, adresse, memo;
    bool adresse_da = false;
    // An address that is not wanted, has no source or cannot be found only leaves adresse_da
    // false; the letter is stored all the same.
    if (a.adresse_kopieren && a.adressenquelle && a.adresse > 0) {
        if (const auto q = Saetze::Adressen::anschrift(*a.adressenquelle, a.adresse)) {
            listenname = q->listenname;
            adresse = q->adresse;
            memo = q->memo;
            adresse_da = true;
        }
    }

    // Document, address and link are written inside this transaction and take effect together with
    // the commit at the end.
    db::Transaction tr(kd);
    if (a.dokument) {
        Saetze::Dokumente::Brief d;
        d.nummer = a.dokumentnummer;
        d.titel = mitBlank(a.titel);
        d.betreff = mitBlank(a.betreff);
        d.infotext = mitBlank(a.infotext);
        d.text = a.brief_rtf;
        d.tag = heute;
        d.jetzt = jetzt;
        d.marker = a.marker;
        r.dokument = Saetze::Dokumente::brief_ablegen(kd, d);
    }
    if (adresse_da) {
        // An address with the same list name is reused as it is, without taking over the source's
        // text or memo; only a new name creates a record.
        if (const std::optional<qint64> vorhanden = Saetze::Adressen::erste_namens(kd, listenname)) {
            r.adresse = *vorhanden;
        } else {
            r.adresse = Saetze::Adressen::anlegen(kd, {listenname, adresse, memo}, jetzt);
        }
        // The link needs both numbers. When no document is stored, the address is still copied,
        // but nothing refers to a letter.
        if (r.dokument > 0 && r.adresse > 0)
            Saetze::Adressen::brief_verweisen(kd, r.adresse, r.dokument);
    }
    tr.commit();
    return r;
}

}  // namespace Anschreiben

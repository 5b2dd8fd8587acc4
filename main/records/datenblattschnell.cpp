/*
 * Loads and saves a condensed sheet of one person, with five name boxes and six event rows, and
 * links relatives and proving documents to it. Schnellblatt_laden sorts the stored name words into
 * the boxes and the person's main events into the rows. Schnellblatt_speichern takes the edited
 * sheet, settles dates and questions first, and then writes names, person, events and proofs in
 * one transaction. The sheet also carries what was loaded (words with their kinds, event numbers,
 * spouse), and the save compares against it, so it must get the same sheet back. Schnell_anlegen
 * finds or creates a relative, and the remaining functions read, store and search documents.
 */
#include "datenblattschnell.h"

#include "datenblatt.h"

#include "genealogy/datum.h"
#include "genealogy/geburtsjahr.h"
#include "genealogy/kekule.h"
#include "genealogy/verknuepfung.h"

#include "base/datenbankmodul.h"
#include "base/saetze/dokumente.h"
#include "base/saetze/melder.h"
#include "base/saetze/namen.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/ereignis_satz.h"
#include "base/saetze/person_satz.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/soundexmodul.h"
#include "rtf/rtf.h"
#include "sys/textzahl.h"

#include <QDateTime>
#include <QStringList>
#include <QTextDocument>

#include <optional>

namespace ZIVIR1 {

namespace {

db::Value zahl(qint64 n)
{
    return db::Value(n);
}

// Null becomes an empty optional, which keeps a missing date apart from the serial 0.
std::optional<double> datum(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

namespace P = Saetze::Personen;
namespace V = Saetze::Verknuepfungen;

// The typed link of the record to the document that proves it.
std::pair<V::Ende, V::Ende> belegenden(qint64 quelle, const char* art, qint64 dokument)
{
    // An end of a link is a number with a type letter: here "E" for an event, "D" for the person
    // and "U" for the document. Reading and writing both take the ends from this function, so that
    // they address the same link.
    return {V::Ende{quelle, QString::fromLatin1(art)}, V::Ende{dokument, QStringLiteral("U")}};
}

bool beleg(db::Database& kd, qint64 quelle, const char* art, qint64 dokument)
{
    // A record not yet stored or no document at hand: there can be no proof, and no query is made.
    if (quelle <= 0 || dokument <= 0)
        return false;
    const auto e = belegenden(quelle, art, dokument);
    return V::verbunden(kd, e.first, e.second);
}

// Deletes the proof of the record by the document and writes it again when it is ticked.
void beleg_schreiben(db::Database& kd, qint64 quelle, const char* art, qint64 dokument, bool an)
{
    const auto e = belegenden(quelle, art, dokument);
    // Removing first keeps a repeated save from adding a second link, and makes unticking the same
    // path without the last step.
    V::loesen(kd, e.first, e.second);
    if (an)
        V::verbinden(kd, e.first, e.second);
}

QStringList woerter_von(const QString& t)
{
    // Several blanks in a row give no empty words, and a blank text gives an empty list.
    return textzahl::trim(t).split(u' ', Qt::SkipEmptyParts);
}

QString namen_rtf(const QString& plain)
{
    // The text passes through a document with default formats only, so styles of the earlier names
    // are not carried over.
    QTextDocument doc;
    doc.setPlainText(plain);
    return rtf::write(doc);
}

}  // namespace

QString Ehepartnertext(db::Database& kd, qint64 person)
{
    const std::optional<P::Namen> n = P::namen(kd, person);
    if (!n)
        return QString();
    // Taken from the 50th character on: the name part of a list name is 50 wide, so its last place
    // and the birth and death blocks behind it follow the names. A shorter list name adds nothing.
    return textzahl::trim(n->vnamen) + u' ' + textzahl::trim(n->nnamen) + u' ' + n->listname.mid(49);
}

Schnellblatt Schnellblatt_laden(db::Database& kd, qint64 person, qint64 dokument)
{
    Schnellblatt b;
    const std::optional<Saetze::Person> p = P::lesen(kd, person);
    if (!p)
        return b;
    // Set only once the person was read; a caller has to test it, since a missing person gives a
    // default sheet and no error.
    b.gefunden = true;
    if (dokument > 0) {
        if (const std::optional<Saetze::Dokumente::Texte> t = Saetze::Dokumente::texte(kd, dokument)) {
            b.dokument = true;
            b.dokumentname = textzahl::trim(t->listentext);
            // With a document at hand the rows start as ticked, so that an event newly entered
            // from it is linked to it by the save. A row that receives a stored event below takes
            // the tick from the actual link instead.
            for (Schnellzeile& z : b.zeilen)
                z.beleg = true;
        }
    }

    // Names: each word into the first box its kind letters fit.
    {
        for (const Saetze::Namen::Personenwort& nw : Saetze::Namen::der_person(kd, person)) {
            const QString w = textzahl::trim(nw.namen);
            const QString a = nw.art.isNull() ? QString() : nw.art.text();
            // The order of the tests decides for words with several letters: "VN" goes to box 0,
            // "N" to box 1, "GN" to box 2 because the G rules out box 1, and "TG" to box 3. A word
            // with none of these letters ends up in box 4.
            const int box = a.contains(u'V')                        ? 0
                            : a.contains(u'N') && !a.contains(u'G') ? 1
                            : a.contains(u'T')                      ? 3
                            : a.contains(u'G')                      ? 2
                                                                    : 4;
            b.namen[box] += u' ' + w;
            // The full letters are kept beside the box, since the box alone cannot tell "VN" from
            // "V"; Schnellwoerter_behalten needs them at the save.
            b.woerter.push_back({w, a, box});
        }
        for (QString& n : b.namen)
            n = textzahl::trim(n);
    }
    b.vater = p->vater;
    b.mutter = p->mutter;
    b.geschlecht_text = textzahl::trim(p->geschlecht);
    b.geschlecht = int(Geschlecht_lesen(b.geschlecht_text));
    const std::optional<double> geburt = datum(p->geburtsdatum);
    const std::optional<double> tod = datum(p->sterbedatum);

    // Events of the person's main role, lower-case "d" only.
    const std::vector<qint64> ereignisse = V::hauptereignisse(kd, person);
    std::array<double, 6> tage;
    // Stands for no date yet, so that a known date of a later event counts as earlier.
    tage.fill(double(Datum_unbekannt));
    std::array<bool, 6> gewaehlt{};
    for (qint64 e : ereignisse) {
        const std::optional<Saetze::Ereignis> ev = Saetze::Ereignisse::lesen(kd, e);
        if (!ev)
            continue;
        const qint64 art = ev->art;
        const std::optional<double> von = datum(ev->datum_von), bis = datum(ev->datum_bis);
        // True if the start or the end of the event falls exactly on the given day; a missing day
        // matches nothing.
        const auto gleich = [&](const std::optional<double>& d) { return d && ((von && *von == *d) || (bis && *bis == *d)); };
        // The earliest event of the row's kind; an undated one while the row has none yet.
        const auto frueher = [&](int r) {
            return !gewaehlt[size_t(r)] || (von && *von < tage[size_t(r)]) || (bis && *bis < tage[size_t(r)]);
        };
        // Birth and death (kinds 1 and 5) must carry the person's own date, while the other four
        // kinds take their earliest event. If two events of kind 2 have the days 100 and 90, the
        // first fills row 1 and the second replaces it; an undated third one changes nothing.
        int r = -1;
        if (art == 1 && gleich(geburt))
            r = 0;
        else if (art == 2 && frueher(1))
            r = 1;
        else if (art == 4 && frueher(2))
            r = 2;
        else if (art == 5 && gleich(tod))
            r = 3;
        else if (art == 21 && frueher(4))
            r = 4;
        else if (art == 50 && frueher(5))
            r = 5;
        if (r < 0)
            continue;
        gewaehlt[size_t(r)] = true;
        Schnellzeile& z = b.zeilen[size_t(r)];
        // An earlier event may already have filled the row, so it starts afresh and no field of
        // the displaced event remains.
        z = Schnellzeile{};
        z.ereignis = e;
        z.beleg = beleg(kd, e, "E", dokument);
        z.ca = textzahl::trim(ev->ca);
        db::Value tag = ev->datum_von;
        QString maske = ev->datum_von_xx;
        // If the start is unknown, the row shows the end date, together with the mask that belongs
        // to it.
        if (von && qint64(*von) == Datum_unbekannt) {
            tag = ev->datum_bis;
            maske = ev->datum_bis_xx;
        }
        z.datum = Datenblatt_datumsbox(tag, maske);
        // An undated event counts as unknown here, so a dated one that comes later can still take
        // its place.
        tage[size_t(r)] = tag.isNull() ? double(Datum_unbekannt) : tag.toDouble();
        z.ort = ev->ort;
        z.ort_text = Ortname_holen(kd, z.ort);
        if (r != Schnellzeile_Ehe) {
            z.kurztext = textzahl::trim(ev->grund);
            continue;
        }
        // Reset for each marriage event that takes the row, so that the spouse of a displaced
        // marriage does not stay with this one.
        b.ehepartner = 0;
        b.ehepartner_geladen = 0;
        // The first other person in the role "d" is the spouse. If that person no longer exists,
        // the search ends and the row stays without one.
        for (const auto& [s, rolle] : Saetze::Ereignisse::personen_nach_rolle(kd, e)) {
            if (rolle != QLatin1String("d") || s == person)
                continue;
            if (!P::vorhanden(kd, s))
                break;
            z.kurztext = Ehepartnertext(kd, s);
            // Both values start out equal; the save recognises a changed spouse by their
            // difference.
            b.ehepartner = b.ehepartner_geladen = s;
            break;
        }
    }
    b.person_beleg = beleg(kd, person, "D", dokument);
    return b;
}

// Expects the box form with day at 0, month at 3 and year at 6. The first three of the ten places
// mark a missing day, month and year with X: "__.05.1855" gives an X and nine underscores,
// "__.__.1855" gives XX and eight.
QString Schnellmaske(const QString& d)
{
    QString m(10, u'_');
    if (d.mid(0, 2) == QLatin1String("__"))
        m[0] = u'X';
    if (d.mid(3, 2) == QLatin1String("__"))
        m[1] = u'X';
    if (d.mid(6, 4) == QLatin1String("____"))
        m[2] = u'X';
    return m;
}

// Returns the first row that lies before the last known date above it, or -1 if the order holds.
// Unknown dates are skipped and do not move the bound, and equal days are in order. With the days
// 100, unknown and 90, all above Datum_Untergrenze, the result is 2. Row 5 is not part of the
// sequence.
int Datumsfolge_pruefen(const std::array<qint64, 6>& tage)
{
    qint64 letzter = Datum_Untergrenze;
    for (int r = 0; r <= 4; ++r) {
        const qint64 t = tage[size_t(r)];
        if (t == Datum_unbekannt)
            continue;
        if (t < letzter)
            return r;
        letzter = t;
    }
    return -1;
}

namespace {
// Indexed by name box, in the order the load uses; box 2 gives its words two letters.
// Schnellwoerter assigns these letters and Schnellwoerter_behalten compares with them, so both
// must use the same table.
const char* const Boxbuchstaben[5] = {"V", "N", "GN", "T", "D"};
}

// Turns the boxes into one list of words with kinds and positions. With "Anna Maria" in box 0 and
// "Maria" in box 1, the first Maria is cleared, and the second gets the letters of both boxes,
// "VN". Anna has position 1, the cleared entry 0 and Maria 2.
Namenwoerter Schnellwoerter(const QString (&namen)[5])
{
    const char* const(&buchstaben)[5] = Boxbuchstaben;
    // The fresh list already holds an entry 0 that is no word, which is why the loops start at 1
    // and the save tests for a size above 1.
    Namenwoerter w = Namenwoerter_leer();
    QStringList alle;
    for (const QString& n : namen)
        alle += woerter_von(n);
    for (const QString& x : alle)
        w.push_back(Namenwort{x, QString(), 0});
    // Only the last occurrence of a word stays.
    for (std::size_t i = 1; i < w.size(); ++i)
        for (std::size_t j = i + 1; j < w.size(); ++j)
            if (!w[i].wort.isEmpty() && w[i].wort == w[j].wort)
                w[i].wort.clear();
    // A box's letters go to the words it holds as whole words.
    for (int k = 0; k < 5; ++k) {
        const QStringList box = woerter_von(namen[k]);
        if (box.isEmpty())
            continue;
        for (std::size_t i = 1; i < w.size(); ++i)
            if (!w[i].wort.isEmpty() && box.contains(w[i].wort))
                for (QChar c : QString::fromLatin1(buchstaben[k]))
                    if (!w[i].arten.contains(c))
                        w[i].arten += c;
    }
    // Cleared duplicates get 0 and use up no number, so the positions of the remaining words have
    // no gaps.
    int stellung = 0;
    for (std::size_t i = 1; i < w.size(); ++i)
        w[i].stellung = w[i].wort.isEmpty() ? 0 : ++stellung;
    return w;
}

// Gives a word its stored letters back if it still stands in the box it was loaded into. A word
// stored as "VN" was shown in box 0 and now has "V", the letter of that box, so it becomes "VN"
// again. Moved to box 1 it has "N", matches nothing and keeps the new letter. The result runs
// parallel to w, with entry 0 false.
std::vector<bool> Schnellwoerter_behalten(Namenwoerter& w, const std::vector<Schnellblatt::Geladenes_wort>& geladen)
{
    std::vector<bool> behalten(w.size(), false);
    for (std::size_t i = 1; i < w.size(); ++i)
        for (const Schnellblatt::Geladenes_wort& g : geladen)
            if (!w[i].wort.isEmpty() && g.wort == w[i].wort && w[i].arten == QLatin1String(Boxbuchstaben[g.box])) {
                w[i].arten = g.arten;
                behalten[i] = true;
                break;
            }
    return behalten;
}

// Moves a marriage from one spouse to another, both in the link between the persons and in the
// persons of the event. A neu of 0 removes the spouse; an ereignis of 0 or less changes the link
// only.
void Ehepartnerkorrektur(db::Database& kd, qint64 person, qint64 ereignis, qint64 neu, qint64 alt)
{
    if (neu == alt)
        return;
    V::ehe_loesen(kd, person, alt);
    // The marriage to the new spouse may already be recorded, and then no second entry is made.
    if (neu != 0 && !V::verheiratet(kd, person, neu))
        V::ehe_eintragen(kd, person, neu);
    if (ereignis <= 0)
        return;
    // This takes the person itself off the event too, so it is linked again at the end, after the
    // spouse. Leaving out that last step would cut the event from its own sheet.
    V::hauptpersonen_loesen(kd, ereignis);
    if (neu != 0)
        V::ereignisperson_verbinden(kd, ereignis, neu, QStringLiteral("d"));
    V::ereignisperson_verbinden(kd, ereignis, person, QStringLiteral("d"));
}

// All that can refuse the save comes before the transaction: unreadable dates, the question about
// their order, a missing person and the question about the names. An early return therefore leaves
// the database unchanged. The sheet is altered on the way, as the rows receive the numbers of
// newly created events.
Schnellbericht Schnellblatt_speichern(db::Database& kd, Schnellblatt& b, const Schnellspeicherung& s, const Speicheroptionen& o,
                                      const Ereignisarten& arten)
{
    Schnellbericht bericht;
    // Every row's date must be readable: an unreadable one stops the save.
    std::array<qint64, 6> tage{};
    std::array<QString, 6> masken;
    for (int r = 0; r < 6; ++r) {
        const auto d = Datumsbox_lesen(b.zeilen[size_t(r)].datum);
        if (!d) {
            bericht.stand = Schnellstand::Datum_unlesbar;
            bericht.zeile = r;
            return bericht;
        }
        tage[size_t(r)] = d->first;
        masken[size_t(r)] = Schnellmaske(b.zeilen[size_t(r)].datum);
    }
    // The callback gets the first row out of order, and false from it ends the save. Without a
    // callback the order is accepted as it is.
    if (Datumsfolge_pruefen(tage) >= 0 && s.datumsfolge_trotzdem && !s.datumsfolge_trotzdem(Datumsfolge_pruefen(tage))) {
        bericht.stand = Schnellstand::Abgebrochen;
        return bericht;
    }
    QString texte[5];
    for (int k = 0; k < 5; ++k)
        texte[k] = textzahl::trim(b.namen[k]);
    Namenwoerter w = Schnellwoerter(texte);
    // The list name follows the boxes; the stored kinds of words left in their box stay.
    const Namenwoerter nach_boxen = w;
    // Puts stored letters back into w, so the copy that reflects the boxes alone had to be taken
    // before.
    const std::vector<bool> behalten = Schnellwoerter_behalten(w, b.woerter);
    // Boxes as loaded: the stored names, their kinds and the list name's name part stay.
    bool wie_geladen = !b.woerter.empty();
    {
        // Rebuilds the box texts from the loaded words in the same way as the load. The comparison
        // is exact apart from blanks at the ends, so the order of the words counts too.
        QString geladen[5];
        for (const Schnellblatt::Geladenes_wort& g : b.woerter)
            geladen[g.box] += u' ' + g.wort;
        for (int k = 0; k < 5; ++k)
            wie_geladen = wie_geladen && textzahl::trim(geladen[k]) == texte[k];
    }
    // Empty boxes give a list without words, so they leave the stored names alone instead of
    // deleting them.
    const bool mit_namen = w.size() > 1 && !wie_geladen;
    QStringList zeile;
    for (std::size_t i = 1; i < w.size(); ++i)
        zeile << w[i].wort;
    const QString plain = textzahl::trim(zeile.join(u' '));

    std::optional<Saetze::Person> p = P::lesen(kd, s.person);
    if (!p) {
        bericht.stand = Schnellstand::Nicht_gefunden;
        return bericht;
    }
    const QString alt_rtf = p->namenrtf;
    const QString alt_plain = textzahl::trim(rtf::toPlain(alt_rtf));
    // The question comes only if a stored name exists and its text differs. If a word merely
    // changed its box and the text stayed the same, the names are written without asking. A
    // refusal keeps the names, but the rest of the sheet is still saved.
    bool neu = mit_namen;
    if (neu && plain != alt_plain && !alt_plain.isEmpty() && s.namen_uebernehmen && !s.namen_uebernehmen())
        neu = false;

    // Starts from the stored values, so that without new names the person is written back with the
    // old ones.
    QString block, namenrtf = alt_rtf, vnamen = p->vnamen, nnamen = p->nnamen, geburtsname = p->geburtsname, titel = p->titel;
    const QString alt_listname = p->listname;

    const db::Value jetzt(db::toSerial(QDateTime::currentDateTime()));
    db::Transaction t(kd);
    if (neu) {
        // The person's words are detached first and then written from the list, so that words no
        // longer in a box disappear.
        Saetze::Namen::person_loesen(kd, s.person);
        for (std::size_t i = 1; i < w.size(); ++i)
            if (!w[i].wort.isEmpty())
                Namenwort_schreiben(kd, s.person, w[i], !behalten[i]);
        block = Schnellnamenblock(nach_boxen, texte[0], o.marken);
        namenrtf = namen_rtf(plain);
        vnamen = textzahl::left(texte[0], 255);
        // The added blank means that an empty box is stored as one blank and not as an empty text;
        // the same holds for geburtsname.
        titel = textzahl::left(texte[3] + u' ', 255);
        nnamen = textzahl::left(texte[1], 255);
        geburtsname = textzahl::left(texte[2] + u' ', 255);
    } else {
        // Cut and padded to exactly 50, because a short stored list name would otherwise pull the
        // dates out of their columns.
        block = textzahl::left(alt_listname, 50).leftJustified(50, u' ');
    }
    // The name block is 50 wide, so the birth block starts in column 51 as in every list name.
    const QString listname = block + Schnelldatumsblock(tage[0], masken[0], b.zeilen[0].ca, QChar(u'*'), 12) + u' ' +
                             Schnelldatumsblock(tage[3], masken[3], b.zeilen[3].ca, QChar(0x2020), 10);
    const int plaus = Datenbankmodul::Geburt_plausibel(kd, s.person);
    Kekule_von_Kind(kd, s.person);
    // Read again: the steps above may have written the row (the ancestor number).
    p = P::lesen(kd, s.person);
    // The throw leaves the function before the commit, so the name words written above do not
    // become permanent on their own.
    if (!p)
        throw db::Error{db::ErrNoCurrentRecord, QStringLiteral("Daten")};
    p->namenrtf = namenrtf;
    p->vnamen = vnamen;
    p->vnsoundex = Soundexmodul::Soundex_bilden(vnamen);
    p->titel = titel;
    p->nnamen = nnamen;
    p->nnsoundex = Soundexmodul::Soundex_bilden(nnamen);
    p->geburtsname = geburtsname;
    p->listname = listname;
    // unbekannt is tested first and outranks maennlich; the sex is female only if both are false.
    p->geschlecht = Geschlecht_spalte(s.unbekannt   ? Geschlecht::Unbekannt
                                      : s.maennlich ? Geschlecht::Maennlich
                                                    : Geschlecht::Weiblich);
    p->geburtsdatum = zahl(tage[0]);
    p->geburt_xx = masken[0];
    p->sterbedatum = zahl(tage[3]);
    p->sterbe_xx = masken[3];
    p->plausgeburt = plaus;
    p->ca1 = Qualifier(b.zeilen[0].ca);
    p->ca2 = Qualifier(b.zeilen[3].ca);
    p->geaendert = jetzt.toDouble();
    P::speichern(kd, *p);

    for (int r = 0; r < 6; ++r) {
        Schnellzeile& z = b.zeilen[size_t(r)];
        const int art = Schnellzeilenarten[size_t(r)];
        const Ereignisart* ea = arten.finden(art);
        const QString kopf = Listendatum(double(tage[size_t(r)]), masken[size_t(r)], z.ca) + QStringLiteral("| ") +
                             (ea ? ea->art : QString()).leftJustified(12, u' ', true) + QStringLiteral(" | ");
        // An event that was deleted since the load is not found any more and is treated like an
        // empty row.
        const bool da = z.ereignis > 0 && Saetze::Ereignisse::vorhanden(kd, z.ereignis);
        // Reads the event number from the row at the time of the call, so for a new event it may
        // be used only after the insertion.
        const auto satz = [&](qint64 person, const QString& modus, const QString& grund, const QString& kurz) {
            QString ort = z.ort_text;
            int a = 0;
            return Ereignistext_bilden(kd, arten, z.ereignis, person, modus, ort, grund, kurz, a);
        };
        const auto listentext = [&](const QString& lt) {
            Saetze::Ereignisse::listentext_schreiben(kd, z.ereignis, textzahl::left(lt, 254));
        };
        if (!da) {
            // An empty row creates no event: a known date, a place or a short text is needed. In
            // the marriage row the text is derived from the spouse, so there a changed spouse
            // counts instead.
            const bool anlegen =
                tage[size_t(r)] < Datum_unbekannt || z.ort != 0 ||
                (r != Schnellzeile_Ehe ? !textzahl::trim(z.kurztext).isEmpty() : b.ehepartner != b.ehepartner_geladen);
            z.ereignis = 0;
            if (anlegen) {
                Saetze::Ereignis neu;
                neu.art = art;
                // The row has a single date box, so a new event begins and ends on the same day.
                neu.datum_von = neu.datum_bis = zahl(tage[size_t(r)]);
                neu.datum_von_xx = neu.datum_bis_xx = masken[size_t(r)];
                neu.ca = Qualifier(z.ca);
                neu.level = ea && ea->level ? db::Value(qint64(*ea->level)) : db::Value();
                neu.kurztext = neu.text = QStringLiteral(" ");
                neu.grund = r == Schnellzeile_Ehe ? QStringLiteral(" ") : textzahl::left(z.kurztext + u' ', 255);
                neu.chronik = QStringLiteral("K");
                neu.ort = z.ort;
                neu.erfasst = neu.geaendert = jetzt.toDouble();
                neu.marker = o.neue_markieren;
                // Only a filler: the sentence needs the event's number and its linked person, so
                // the real list text is written after the insertion.
                neu.listentext = QStringLiteral(" ");
                // The number goes back into the sheet, so a second save of the same sheet updates
                // this event and does not create another.
                z.ereignis = Saetze::Ereignisse::einfuegen(kd, neu);
                // Linked first, so that the sentence names the person.
                V::ereignisperson_verbinden(kd, z.ereignis, s.person, QStringLiteral("d"));
                listentext(kopf + textzahl::left(satz(s.person, Modus_Ltext, z.kurztext + u' ', QStringLiteral(" ")), 254) +
                           u' ');
                // The spouse can be linked only now that the event exists. The list text is then
                // formed once more, since the first one was made before the spouse was known to
                // the event.
                if (r == Schnellzeile_Ehe) {
                    Ehepartnerkorrektur(kd, s.person, z.ereignis, b.ehepartner, b.ehepartner_geladen);
                    listentext(kopf + satz(s.person, Modus_Etext, QString(), QString()));
                }
            }
        } else {
            if (r == Schnellzeile_Ehe)
                Ehepartnerkorrektur(kd, s.person, z.ereignis, b.ehepartner, b.ehepartner_geladen);
            // Has to be asked before the row is changed. If the end equalled the start, it moves
            // along with the new date; the end of a real period stays as stored.
            const bool beide = Saetze::Ereignisse::bis_wie_von(kd, z.ereignis);
            if (std::optional<Saetze::Ereignis> ev = Saetze::Ereignisse::lesen(kd, z.ereignis)) {
                ev->datum_von = zahl(tage[size_t(r)]);
                ev->datum_von_xx = masken[size_t(r)];
                if (beide) {
                    ev->datum_bis = ev->datum_von;
                    ev->datum_bis_xx = ev->datum_von_xx;
                }
                ev->ca = Qualifier(z.ca);
                ev->geaendert = jetzt.toDouble();
                ev->ort = z.ort;
                // The marriage row shows the spouse here, which must not overwrite the stored
                // reason of the event.
                if (r != Schnellzeile_Ehe)
                    ev->grund = textzahl::left(z.kurztext + u' ', 255);
                Saetze::Ereignisse::speichern(kd, *ev);
            }
            // The marriage row's text is the spouse, whom the sentence already names.
            listentext(kopf + satz(s.person, Modus_Etext, QString(), r == Schnellzeile_Ehe ? QString() : z.kurztext));
        }
        if (z.ereignis > 0 && s.dokument > 0)
            beleg_schreiben(kd, z.ereignis, "E", s.dokument, z.beleg);
    }
    if (s.person > 0 && s.dokument > 0)
        beleg_schreiben(kd, s.person, "D", s.dokument, b.person_beleg);
    t.commit();
    return bericht;
}

// Finds or creates the person who stands to p in the relation typ, links the two and returns the
// number, or 0 if none was created. s is the second person involved: the present spouse for
// "Ehemann" and "Ehefrau", the other parent for "Kind".
qint64 Schnell_anlegen(db::Database& kd, qint64 p, qint64 s, const QString& typ, qint64 dokument,
                       const std::function<qint64(const QString& geschlecht)>& erzeugen)
{
    const std::optional<P::Eltern> pe = p > 0 ? P::eltern(kd, p) : std::nullopt;
    const bool p_da = pe.has_value();
    const bool ehe = typ == QLatin1String("Ehemann") || typ == QLatin1String("Ehefrau");
    qint64 t = 0;
    // A father, mother or spouse already known is taken as it is, so that no second one is
    // created. Children and siblings skip this and are new each time.
    if (p_da) {
        if (typ == QLatin1String("Vater"))
            t = pe->vater;
        else if (typ == QLatin1String("Mutter"))
            t = pe->mutter;
        else if (ehe)
            t = s;
    }
    if (t == 0) {
        const QString geschlecht = typ == QLatin1String("Vater") || typ == QLatin1String("Ehemann")    ? QStringLiteral("M")
                                   : typ == QLatin1String("Mutter") || typ == QLatin1String("Ehefrau") ? QStringLiteral("W")
                                                                                                       : QString();
        t = erzeugen(geschlecht);
        // Nothing has been linked yet, so a 0 from the callback ends the call without a change
        // here.
        if (t == 0)
            return 0;
    }
    db::Transaction tr(kd);
    if (t != p) {
        if (p_da && typ == QLatin1String("Vater")) {
            P::elternteil_setzen(kd, p, P::Elternteil::Vater, t);
        } else if (p_da && typ == QLatin1String("Mutter")) {
            P::elternteil_setzen(kd, p, P::Elternteil::Mutter, t);
        } else if (typ == QLatin1String("Kind")) {
            // Parents of known sex get their column first and the unknown ones fill what is left,
            // hence the two loops. If p is unknown and s female, p becomes the father and s the
            // mother; if both are unknown, p becomes the father and s the mother as well.
            qint64 vater = 0, mutter = 0;
            std::vector<qint64> unbekannt;
            for (qint64 x : {p_da ? p : qint64(0), s}) {
                const std::optional<P::Eltern> e = x > 0 ? P::eltern(kd, x) : std::nullopt;
                if (!e)
                    continue;
                const Geschlecht g = Geschlecht_lesen(e->geschlecht);
                if (g == Geschlecht::Unbekannt)
                    unbekannt.push_back(x);
                else
                    (g == Geschlecht::Maennlich ? vater : mutter) = x;
            }
            // A parent of unknown sex takes the column the other parent leaves free.
            for (qint64 x : unbekannt)
                if (vater == 0)
                    vater = x;
                else if (mutter == 0)
                    mutter = x;
            P::eltern_setzen(kd, t, vater, mutter);
        } else if (p_da && ehe) {
            // The marriage with the former spouse is removed first; if t is that same spouse, it
            // is simply entered again.
            V::ehe_loesen(kd, p, s);
            V::ehe_eintragen(kd, p, t);
        } else if (typ == QLatin1String("Geschwister")) {
            // A sibling takes over both parents of p; a parent that p lacks is set to 0.
            P::eltern_setzen(kd, t, p_da ? pe->vater : 0, p_da ? pe->mutter : 0);
        }
    }
    // An existing proof is left alone, so calling this for a relative already linked to the
    // document changes nothing.
    if (t > 0 && dokument > 0 && !beleg(kd, t, "D", dokument))
        beleg_schreiben(kd, t, "D", dokument, true);
    tr.commit();
    return t;
}

Schnelldokument Schnelldokument_laden(db::Database& kd, qint64 dokument)
{
    Schnelldokument d;
    const std::optional<Saetze::Dokumente::Texte> t = Saetze::Dokumente::texte(kd, dokument);
    if (!t)
        return d;
    d.gefunden = true;
    d.listentext = t->listentext;
    d.text = t->text;
    return d;
}

bool Schnelldokument_speichern(db::Database& kd, qint64 dokument, const QString& listentext, const QString& t)
{
    return Saetze::Dokumente::text_speichern(kd, dokument, listentext, t, db::toSerial(QDateTime::currentDateTime()));
}

// Builds a search pattern that finds the text anywhere: "Anna" and "Anna*" both become "*Anna*".
// An empty text first becomes "*", then "**" because of its length of 1, and is reduced to "*" at
// the end, the same as for a typed "*".
QString Schnellmuster(const QString& suchtext)
{
    QString m = textzahl::trim(suchtext);
    if (!m.startsWith(u'*'))
        m.prepend(u'*');
    if (m.size() == 1 || !m.endsWith(u'*'))
        m += u'*';
    if (m == QLatin1String("**"))
        m = QStringLiteral("*");
    return m;
}

Abfrage Dokumentfilter_abfrage(const QString& muster, bool nur_markierte, int sortierung)
{
    Abfrage a;
    using O = Saetze::Dokumente::Ordnung;
    // A sort number other than 8303 and 8304 falls back to the order by list text.
    a.sql = Saetze::Dokumente::schnellabfrage(nur_markierte, sortierung == 8303   ? O::Markierung
                                                             : sortierung == 8304 ? O::Datum
                                                                                  : O::Listentext);
    // The pattern is bound as a value and does not become part of the SQL text, so quotes in it
    // need no treatment.
    a.werte.push_back(db::Value(muster));
    return a;
}

}  // namespace ZIVIR1

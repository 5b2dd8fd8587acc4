/*
 * Turns the words of a person's name and the life dates into fixed-width list lines and the name
 * columns stored with them. The main path starts with a list of words, loaded for one person or in
 * the bulk pass, goes through listtextermitteln, which sorts them into given names, surnames,
 * birth names and titles, and ends in Namensspalten_bilden. The listennamenueberarbeiten run
 * repeats this for all persons in one transaction. The Schnell functions build similar blocks by
 * rules of their own. Columns are padded and cut to the character, so changing one width shifts
 * what follows.
 */
#include "listenname.h"

#include "genealogy/datum.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personenwerte.h"
#include "base/soundexmodul.h"
#include "base/zivir1_text.h"
#include "sys/textzahl.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ZIVIR1 {

namespace {

bool hat(const QString& arten, QChar c)
{
    return arten.contains(c);
}

// The ten characters of a date block: the display text, blank-filled, "__-" as blanks.
QString datumsblock(double serial, const QString& maske)
{
    // a day of years 1 to 9999 straight from its parts, as the text below gives it
    if (const QDate d = Datum_aus_Serial(serial); d.isValid() && d.year() >= 1 && d.year() <= 9999) {
        const auto x = [&maske](int i) { return maske.size() > i && maske[i] == u'X'; };
        if (d == QDate(4000, 1, 1) || x(2))
            return QString(10, u' ');
        const auto ziffer = [](int v) { return char16_t(u'0' + v % 10); };
        const int tag = d.day(), monat = d.month(), jahr = d.year();
        // Integer division and the remainder pick out the digits: 1850 gives 1, then 18 % 10 = 8,
        // 185 % 10 = 5 and 0; a day 7 gives 0 and 7.
        char16_t z[10] = {
            ziffer(tag / 10),   ziffer(tag),       u'-',        ziffer(monat / 10), ziffer(monat), u'-', ziffer(jahr / 1000),
            ziffer(jahr / 100), ziffer(jahr / 10), ziffer(jahr)};
        // "__-" as blanks
        if (x(0))
            z[0] = z[1] = z[2] = u' ';
        // The hyphen goes with its part, so a year alone keeps its place: six blanks and then
        // 1850.
        if (x(1))
            z[3] = z[4] = z[5] = u' ';
        return QString(reinterpret_cast<const QChar*>(z), 10);
    }
    QString t = Datum_maskieren(Datumtext(serial, u'-'), maske).leftJustified(10, u' ', true);
    return t.replace(QStringLiteral("__-"), QStringLiteral("   "));
}

}  // namespace

Namenwoerter Namenwoerter_leer()
{
    // The one blank entry makes the words count from 1. The sort in listennamenueberarbeiten and
    // the loop in Schnellnamenblock start behind it.
    return Namenwoerter(1);
}

Namensmarken Namensmarken_laden(db::Database& kd)
{
    Namensmarken m;
    const std::optional<Saetze::Namenszeichen> z = Saetze::namenszeichen(kd);
    if (!z)
        return m;
    m.rufvor = textzahl::trim(z->rufvor);
    m.rufnach = textzahl::trim(z->rufnach);
    m.titelvor = textzahl::trim(z->titelvor);
    m.titelnach = textzahl::trim(z->titelnach);
    m.geburtvor = textzahl::trim(z->geburtvor);
    m.geburtnach = textzahl::trim(z->geburtnach);
    const Saetze::Namensbreiten b = Saetze::namensbreiten(kd).value_or(Saetze::Namensbreiten{});
    const qint64 vn = b.vornamen, nn = b.nachnamen;
    // A width left open (0 or less) would cut every name away.
    m.vornamen_laenge = vn > 0 ? int(std::min<qint64>(vn, 255)) : 20;
    m.nachnamen_laenge = nn > 0 ? int(std::min<qint64>(nn, 255)) : 30;
    return m;
}

QString ohneNamen_lesen()
{
    return INI::ini_lesen(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("ohneNamen"),
                          QStringLiteral("N.N."));
}

QString benannt(const QString& name)
{
    // Only a completely empty name is replaced; a name made of one blank stays as it is.
    return name.isEmpty() ? ohneNamen_lesen().trimmed() : name;
}

Listenname listtextermitteln(Namenwoerter& w, const Namensmarken& m, const Lebensdaten& d, const QString& ohneNamen)
{
    Listenname l;
    QString vornamen, nachnamen, geburtsnamen, titel;
    // each piece appended where it goes, no text made for it on the way
    const auto dazu = [](QString& ziel, std::initializer_list<QStringView> teile) {
        for (const QStringView t : teile)
            ziel += t;
    };
    // 1: given names up to the first surname row
    std::size_t erste = w.size();
    for (std::size_t i = 0; i < w.size(); ++i) {
        const Namenwort& r = w[i];
        // A row with N ends the given names even when its stellung is 0 or below, a row with G
        // only when it is positive. Given names standing after this row are not picked up by the
        // next step.
        if (hat(r.arten, u'N') || (hat(r.arten, u'G') && r.stellung > 0)) {
            erste = i;
            break;
        }
        if (r.stellung > 0 && !hat(r.arten, u'D') && !hat(r.arten, u'T')) {
            if (hat(r.arten, u'R'))
                dazu(vornamen, {m.rufvor, r.wort, m.rufnach, u" "});
            else
                dazu(vornamen, {r.wort, u" "});
            // Kept without the marks, because Namensspalten_bilden makes the Soundex code from
            // this text: the list text may read /Karl/ while the code is formed from Karl.
            dazu(l.svornamen, {r.wort, u" "});
        }
    }
    // 2: surnames and birth names from there on
    for (std::size_t i = erste; i < w.size(); ++i) {
        Namenwort& r = w[i];
        // Changes the caller's list, which is why w is not const.
        Zeilenumbrueche_entfernen(r.wort);
        if (r.stellung <= 0 || !(hat(r.arten, u'N') || hat(r.arten, u'G')))
            continue;
        // A word carrying both N and G counts as a birth name. Both sorts go into snachnamen, so
        // the surname code covers them together.
        dazu(hat(r.arten, u'G') ? geburtsnamen : nachnamen, {r.wort, u" "});
        dazu(l.snachnamen, {r.wort, u" "});
    }
    // 3: titles
    for (const Namenwort& r : w)
        if (r.stellung > 0 && hat(r.arten, u'T'))
            dazu(titel, {m.titelvor, r.wort, m.titelnach, u" "});
    // 4
    l.vornamen = Saetze::namensspalte(vornamen);
    l.nachnamen = Saetze::namensspalte(nachnamen);
    QString geburt = Saetze::namensspalte(geburtsnamen);
    l.titel = Saetze::namensspalte(titel);
    const auto leer = [](const QString& t) { return textzahl::trim(t).isEmpty(); };
    // 5: a name of blanks alone is none
    QString nachnamenteil = nachnamen;
    // The substitute applies only when the titles are missing too. Given names alone leave
    // nachnamenteil empty, which leads to the last of the three layouts below.
    if (leer(l.vornamen) && leer(l.nachnamen) && leer(geburt) && leer(l.titel))
        nachnamenteil = leer(ohneNamen) ? QStringLiteral(" ") : ohneNamen;
    // 6
    if (!leer(geburt)) {
        const QString g = textzahl::trim(geburt);
        geburt.clear();
        dazu(geburt, {m.geburtvor, g, m.geburtnach, u" "});
    }
    l.geburtsname = geburt;
    // 7
    const int vn = m.vornamen_laenge, nn = m.nachnamen_laenge;
    // a column of the block: its pieces padded with blanks to the width or cut there
    QString block;
    // The names take vn + nn characters and the dates at most 13 + 12, so 32 more are enough for
    // the finished line.
    block.reserve(vn + nn + 32);
    const auto spalte = [&block](std::initializer_list<QStringView> teile, qsizetype breite) {
        const qsizetype anfang = block.size();
        for (const QStringView t : teile)
            block += t;
        const qsizetype n = block.size() - anfang;
        if (n < breite)
            block.resize(anfang + breite, u' ');
        else if (breite >= 0 && n > breite)
            block.truncate(anfang + breite);
    };
    // A person known by the birth name alone stands under it in the surname column.
    if (const QString teil = textzahl::trim(nachnamenteil); !teil.isEmpty()) {
        // Each layout fills vn + nn characters, so the dates start at the same place. With vn 20
        // and nn 30 that is 29 + 1 + 19 + 1 = 50 here, and 49 + 1 in the last one.
        spalte({teil, u" ", geburt, l.titel}, nn - 1);
        block += u' ';
        spalte({vornamen}, vn - 1);
        block += u' ';
    } else if (!leer(geburt)) {
        spalte({geburt, l.titel}, nn - 1);
        block += u' ';
        spalte({vornamen}, vn - 1);
        block += u' ';
    } else {
        spalte({textzahl::trim(vornamen), u" ", geburt, l.titel}, vn + nn - 1);
        block += u' ';
    }
    // 8, 9
    const QString g = datumsblock(d.geburt, d.geburt_xx);
    // The birth part takes 13 characters even when blank, while an unknown death adds nothing, so
    // lines differ in length only at the end.
    block += QStringView(g).trimmed().isEmpty() ? u' ' : u'*';
    block += g;
    block += leer(d.ca1) ? u"  " : u"~ ";
    const QString s = datumsblock(d.tod, d.tod_xx);
    if (!QStringView(s).trimmed().isEmpty()) {
        block += QChar(0x2020);
        block += s;
        if (!leer(d.ca2))
            block += u'~';
    }
    l.listname = block;
    return l;
}

Namensspalten Namensspalten_bilden(const Listenname& l, bool neubau)
{
    // With neubau the given names and surnames get one more blank; birth name and title get theirs
    // in both cases. The blank is added before the cut, so the 255 characters include it.
    const QString zusatz = neubau ? QStringLiteral(" ") : QString();
    Namensspalten s;
    s.listname = l.listname;
    s.vnamen = textzahl::left(l.vornamen + zusatz, 255);
    s.nnamen = textzahl::left(l.nachnamen + zusatz, 255);
    s.geburtsname = textzahl::left(l.geburtsname + u' ', 255);
    s.titel = textzahl::left(l.titel + u' ', 255);
    s.vnsoundex = Soundexmodul::Soundex_bilden(textzahl::left(l.svornamen, 255));
    s.nnsoundex = Soundexmodul::Soundex_bilden(textzahl::left(l.snachnamen, 255));
    return s;
}

namespace {

Lebensdaten lebensdaten(const Saetze::Personen::Lebensdaten& l)
{
    Lebensdaten d;
    d.geburt = l.geburtsdatum.isNull() ? double(Datum_unbekannt) : l.geburtsdatum.toDouble();
    d.geburt_xx = l.geburt_xx;
    d.ca1 = l.ca1;
    d.tod = l.sterbedatum.isNull() ? double(Datum_unbekannt) : l.sterbedatum.toDouble();
    d.tod_xx = l.sterbe_xx;
    d.ca2 = l.ca2;
    return d;
}

}  // namespace

Namenwoerter Namenwoerter_laden(db::Database& kd, qint64 person)
{
    Namenwoerter w = Namenwoerter_leer();
    for (const Saetze::Personen::Namenwort& n : Saetze::Personen::namenwoerter(kd, person))
        w.push_back(Namenwort{textzahl::trim(n.wort), n.art, int(n.stellung)});
    return w;
}

int listennamenueberarbeiten(db::Database& kd, const QString& ohneNamen,
                             const std::function<void(int, int, const QString&)>& fortschritt)
{
    const Namensmarken marken = Namensmarken_laden(kd);
    // The run touches every person row in one transaction: a page cache that holds them spares the
    // engine from spilling and rereading pages. The connection's own size comes back afterwards.
    qint64 cache = 0;
    {
        db::Statement q(kd, "PRAGMA cache_size");
        if (q.step())
            cache = q.integer(0);
    }
    // SQLite reads a negative value as a size in KiB, so this allows 256 MiB; a positive one would
    // count pages.
    db::Statement(kd, "PRAGMA cache_size = -262144").execute();
    // Restores the size even when the run leaves by an exception. It is declared before the
    // transaction and therefore destroyed after it. An error while restoring is dropped, because
    // an exception leaving a destructor would end the program.
    struct Zurueck {
        db::Database& kd;
        qint64 cache;
        ~Zurueck()
        {
            try {
                db::Statement(kd, QStringLiteral("PRAGMA cache_size = %1").arg(cache)).execute();
            } catch (const db::Error&) {
            }
        }
    } zurueck{kd, cache};
    // Every person's words in one pass over the links, instead of one query per person.
    QHash<qint64, QString> namen;
    QHash<qint64, Namenwoerter> woerter;
    Saetze::Personen::alle_namenwoerter(
        kd, [&namen](qint64 name, const QString& wort) { namen.insert(name, textzahl::trim(wort)); },
        [&](qint64 person, qint64 name, const QString& art, qint64 stellung) {
            // Needs the words to arrive before the links that use them.
            const auto wort = namen.constFind(name);
            if (wort == namen.cend())
                return;  // a word no longer in Namen
            Namenwoerter& w = woerter[person];
            // The blank first entry also makes begin() + 1 valid in the sort below.
            if (w.empty())
                w = Namenwoerter_leer();
            w.push_back(Namenwort{*wort, art, int(stellung)});
        });
    for (Namenwoerter& w : woerter)
        std::stable_sort(w.begin() + 1, w.end(), [](const Namenwort& a, const Namenwort& b) { return a.stellung < b.stellung; });

    db::Transaction t(kd);
    struct Zeile {
        qint64 person;
        qint64 zeile;  // the row's rowid: the writes need no index
        Lebensdaten daten;
    };
    // All rows are read before the first one is written, so the reading query does not run over
    // rows that are changing.
    std::vector<Zeile> liste;
    liste.reserve(std::size_t(Saetze::Personen::anzahl(kd)));
    Saetze::Personen::alle_lebensdaten(kd, [&liste](qint64 person, qint64 zeile, const Saetze::Personen::Lebensdaten& l) {
        liste.push_back(Zeile{person, zeile, lebensdaten(l)});
    });
    // A row that already holds these values (compared exactly) is left as it is; when most rows
    // change, the list-name index is built once at the end instead of updated at random a row.
    const int anzahl = int(liste.size());
    Saetze::Personen::Namensschreiber schreiben(kd, anzahl);
    int n = 0;
    for (const Zeile& z : liste) {
        auto it = woerter.find(z.person);
        // Moved rather than copied, as each list serves one row; listtextermitteln may then alter
        // it freely.
        Namenwoerter w = it != woerter.end() ? std::move(*it) : Namenwoerter_leer();
        const Namensspalten s = Namensspalten_bilden(listtextermitteln(w, marken, z.daten, ohneNamen), true);
        schreiben.schreiben(z.zeile, s);
        ++n;
        if (fortschritt)
            fortschritt(n, anzahl, s.listname);
    }
    // Comes before the commit so that its work belongs to the same transaction.
    schreiben.ende();
    t.commit();
    return n;
}

QString Lebensereignis_listentext(double datum_von, const QString& maske, const QString& ca, const QString& artname,
                                  const QString& vornamen, const QString& nachnamen, const QString& kurztext, const QString& ort,
                                  bool aktualisiert)
{
    QString t = Listendatum(datum_von, maske, ca) + QStringLiteral("| ") + artname.leftJustified(12, u' ', true) +
                QStringLiteral(" | ") + vornamen + u' ' + nachnamen + u' ' + textzahl::trim(kurztext);
    if (!textzahl::trim(ort).isEmpty())
        t += QStringLiteral(" in ") + textzahl::trim(ort);
    // The cut comes before the trim, so a blank left at the new end goes as well when aktualisiert
    // is set.
    t = textzahl::left(t, 254);
    return aktualisiert ? textzahl::rtrim(t) : t;
}

QString Schnelllistenname(const QString& nnamen, const QString& vnamen, double geburt, const QString& geburt_xx,
                          const QString& ca1, double tod, const QString& tod_xx, const QString& ca2)
{
    QString t = textzahl::trim(nnamen).leftJustified(20, u' ', true) + textzahl::trim(vnamen).leftJustified(30, u' ', true);
    const QString g = datumsblock(geburt, geburt_xx);
    // Known or not, the birth part takes 12 characters, so the death part starts at offset 20 + 30
    // + 12 + 1 = 63.
    t += g.trimmed().isEmpty() ? QString(12, u' ') : u'*' + g + (textzahl::trim(ca1).isEmpty() ? u' ' : u'~');
    t += u' ';
    const QString s = datumsblock(tod, tod_xx);
    t += s.trimmed().isEmpty() ? QString(10, u' ') : u'+' + s + (textzahl::trim(ca2).isEmpty() ? u' ' : u'~');
    return t;
}

QString Schnellnamenblock(const Namenwoerter& w, const QString& vornamen, const Namensmarken& m)
{
    QStringList nach, geburt, titel;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const Namenwort& r = w[i];
        if (textzahl::trim(r.wort).isEmpty())
            continue;
        const QString& a = r.arten;
        // Unlike listtextermitteln, this goes by the letters alone and ignores stellung, and a
        // birth name needs N as well as G.
        if (hat(a, u'N') && !hat(a, u'G') && !hat(a, u'T') && !hat(a, u'D'))
            nach << r.wort;
        if (hat(a, u'N') && hat(a, u'G') && !hat(a, u'T') && !hat(a, u'D'))
            geburt << r.wort;
        if (hat(a, u'T'))
            titel << m.titelvor + r.wort + m.titelnach;
    }
    const QString t = textzahl::trim(titel.join(u' '));
    const QString v = textzahl::trim(vornamen);
    // Both layouts are 50 wide: 49 + 1 without a surname, where given names and title share the
    // room, and 29 + 1 + 19 + 1 with one.
    if (nach.isEmpty() && geburt.isEmpty())
        return (v + u' ' + t).leftJustified(49, u' ', true) + u' ';
    const QString g = geburt.isEmpty() ? QString() : m.geburtvor + geburt.join(u' ') + m.geburtnach + u' ';
    return (nach.join(u' ') + u' ' + g + t).leftJustified(29, u' ', true) + u' ' + v.leftJustified(19, u' ', true) + u' ';
}

QString Schnelldatumsblock(qint64 tag, const QString& maske, const QString& ca, QChar zeichen, int leer)
{
    const QString d = Datum_maskieren(Datumtext(double(tag), u'-'), maske);
    // A blank date takes the width the caller asks for; a full one takes 1 + 10 + 1 = 12, so
    // passing 12 keeps columns aligned.
    if (d.trimmed().isEmpty())
        return QString(leer, u' ');
    return zeichen + textzahl::left(d, 10) + (textzahl::trim(ca).isEmpty() ? u' ' : u'~');
}

}  // namespace ZIVIR1

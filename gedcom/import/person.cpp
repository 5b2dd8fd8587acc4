// Persons: the walk over an INDI record's rows, its name words, list name and row.
#include "lauf_intern.h"

#include "base/datenbankmodul.h"
#include "base/saetze/namenszeichen.h"
#include "base/soundexmodul.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

namespace Gedcomimport::intern {

namespace {

// Living as a new person of the family database counts: no death record and no death date, and
// a birth not more than 100 years ago or unknown.
bool lebtVermutlich(const Entwurf& e, double heute)
{
    if (e.verstorben || e.tod.datum != KeinDatum)
        return false;
    return e.geb.datum >= heute - 36500;
}

// A line of the person's memo: its label in bold, its value.
QString memozeilePerson(const QString& label, const QString& wert)
{
    return QStringLiteral("{ \\b ") + label + QStringLiteral(" \\b0 }") + rtfWertOderHtml(wert) + QStringLiteral("\r\n\r\n");
}

// Another name of the person (NAME TYPE aka, _AKA, ALIA) as one name word of the nickname kind.
QString andererNameWort(const QString& wert)
{
    // a slash parts words, as it does in a name's grammar; quotes only mark the name
    static const QRegularExpression zeichen(QStringLiteral("[/\"\u201C\u201D\u201E\u00AB\u00BB]"));
    return QString(wert).replace(zeichen, QStringLiteral(" ")).simplified().replace(u' ', u'_');
}

// A further NAME at row j that becomes a name word: its kind letter (G a birth name, D a married
// name, S another name) and its word(s) in wort, the row of its TYPE line in typZeile (-1 without);
// a null letter when it goes into the memo (another TYPE, or a birth or married name without surname).
QChar weitererName(const Staging& s, int j, QString& wort, int& typZeile)
{
    const double ebene = s.nr(j);
    typZeile = -1;
    QString nachname;
    for (int k = j + 1; k < s.size() && s.nr(k) > ebene && s.nr(k) != 0; ++k) {
        if (s.nr(k) != ebene + 1 || s[k].k2Len > 0)
            continue;
        if (tagGleich(s.kennung(k), u"TYPE") && typZeile < 0)
            typZeile = k;
        else if (tagGleich(s.kennung(k), u"SURN") && nachname.isEmpty())
            nachname = s.text(k).trimmed().toString();
    }
    const QString wert = s.text(j).trimmed().toString();
    const QString typ = typZeile < 0 ? QString() : s.text(typZeile).trimmed().toString().toLower();
    if (typ.isEmpty() || typ == u"aka" || typ == u"nickname") {
        wort = andererNameWort(wert);
        return wort.isEmpty() ? QChar() : QChar(u'S');
    }
    if (typ != u"birth" && typ != u"maiden" && typ != u"married")
        return QChar();
    QString v, n;
    nameZerlegen(wert, v, n);
    wort = (n.simplified().isEmpty() ? nachname : n).simplified();
    if (wort.isEmpty())
        return QChar();
    return typ == u"married" ? QChar(u'D') : QChar(u'G');
}

// Whether a SURN line's value is the surname the name line gave (with its prefix or without).
bool imNachnamen(QStringView wert, const Namensteile& teile)
{
    const QString w = wert.toString().simplified();
    const QString n = teile.nachname.simplified();
    const QString mitVorsatz = (teile.nachnamenvorsatz + u' ' + n).simplified();
    return w.compare(n, Qt::CaseInsensitive) == 0 || w.compare(mitVorsatz, Qt::CaseInsensitive) == 0;
}

// The words of the name's parts (a title before the name first) and the kinds of each, in
// woerter and arten; a word a later part repeats is left empty.
void woerterDerTeile(const Namensteile& teile, const ZIVIR1::Namensmarken& marken, QStringList& woerter, QStringList& arten)
{
    const QString teil[] = {teile.vorsatz,     teile.vorname, teile.rufname,  teile.nachname,
                            teile.geburtsname, teile.titel,   teile.spitzname};
    const char buchstabe[] = {'T', 'V', 'R', 'N', 'G', 'T', 'S'};
    static_assert(std::size(teil) == std::size(buchstabe));
    QStringList imTeil[std::size(teil)];  // the words of each part
    std::vector<size_t> ausTeil;          // the part each word comes from
    // room for a usual name at once
    woerter.reserve(8);
    arten.reserve(8);
    ausTeil.reserve(8);
    for (size_t t = 0; t < std::size(teil); ++t) {
        imTeil[t] = namenswoerter(teil[t]);
        for (const QString& w : std::as_const(imTeil[t])) {
            woerter << w;
            ausTeil.push_back(t);
        }
    }
    // a word that a later part repeats (a call name among the given names) is written once, with
    // the later part's kind; a part's own repeated words ("of") stay
    for (int a = 0; a < woerter.size(); ++a)
        for (int b = a + 1; b < woerter.size(); ++b)
            if (!woerter[a].isEmpty() && woerter[a] == woerter[b] && ausTeil[size_t(a)] != ausTeil[size_t(b)]) {
                woerter[a].clear();
                break;
            }
    for (int a = 0; a < woerter.size(); ++a)
        arten << QString();
    for (size_t t = 0; t < std::size(teil); ++t) {
        // a word takes the kind of each part that holds it as a whole word
        if (imTeil[t].isEmpty())
            continue;
        for (int a = 0; a < woerter.size(); ++a)
            if (!woerter[a].isEmpty() && imTeil[t].contains(woerter[a]))
                arten[a] += QLatin1Char(buchstabe[t]);
    }
    // a word between the call-name markers ("°Georg°") is the call name, kept without them
    const QString& vor = marken.rufvor;
    const QString& nach = marken.rufnach;
    if (!vor.isEmpty() && !nach.isEmpty())
        for (int a = 0; a < woerter.size(); ++a) {
            QString& w = woerter[a];
            if (w.size() > vor.size() + nach.size() && w.startsWith(vor) && w.endsWith(nach)) {
                w = w.mid(vor.size(), w.size() - vor.size() - nach.size());
                arten[a] += QLatin1Char('R');
            }
        }
}

}  // namespace

// The walk as a line's handler sees it: the person's texts so far, the row reached.
struct Lauf::Personengang {
    Personengang(Kontext& k, Entwurf& e, bool sofort) : k(k), e(e), sofort(sofort) {}
    Kontext& k;
    Entwurf& e;
    const bool sofort;
    int j = 0;
    QString sex = QStringLiteral(" ");  // unknown until a SEX line says M or F
    Namensteile teile;
    bool nameGelesen = false;
    QString geburtsnamen, andere;  // of the further NAMEs
    QStringList ehenamen;
    QString memo = RtfKopf;
    Datumswerte geb, tod;  // of the first dated birth and death
};

void Lauf::personGehen(Kontext& k, Entwurf& e, int kopf, bool sofort)
{
    e.person = s_[kopf].kdnr;
    // room for a usual person at once
    e.ereignisse.reserve(4);
    e.woerter.reserve(6);
    if (!sofort) {
        e.schritte.reserve(32);
        e.schluessel.reserve(8);
        e.notizen.reserve(4);
    }
    Personengang g(k, e, sofort);
    if (!s_.text(kopf).trimmed().isEmpty())
        g.memo += QLatin1Char('{') + rtfWert(s_.text(kopf).toString()) + QLatin1Char('}');
    personZeilenGehen(g, kopf);
    {
        const QString memo = rtfvbcrlftranslate2(g.memo);
        e.memo.reserve(size_t(memo.size()) + 1);
        db::appendUtf8(memo, e.memo);
        e.memo += '}';
    }
    personNamenswoerter(g);
    personSpalten(g);
    if (!sofort) {
        // the person's own events: their list texts for the place names their lines give
        for (EreignisEntwurf& ev : e.ereignisse) {
            if (ev.p1 != e.person || ev.p2 != 0)
                continue;
            ev.ortAnnahme =
                ev.ortZeile < 0 ? QString() : links255(s_.text(ev.ortZeile).trimmed().toString() + QLatin1Char(' ')).trimmed();
            ev.liste8 = utf8(listentext(ev, ev.ortAnnahme, e.name, QString()));
            ev.fertig = true;
        }
    }
    schrittMachen(e, {Schritt::PersonEnde, kopf, -1}, sofort);
}

// The lines below the person's head: pointers, events, the lines of a handler, the rest into
// the memo under its label.
void Lauf::personZeilenGehen(Personengang& g, int kopf)
{
    Kontext& k = g.k;
    Entwurf& e = g.e;
    const bool sofort = g.sofort;
    for (g.j = kopf + 1; g.j < s_.size() && s_.nr(g.j) != 0; ++g.j) {
        const int j = g.j;
        const QStringView tag = s_.kennung(j);
        if (tagGleich(tag, u"FAMS") || tagGleich(tag, u"FAMC"))
            continue;
        if (zitatWiederholung(j)) {
            g.j = unterEnde(j);
            continue;
        }
        if (s_[j].k2Len > 0) {
            schrittMachen(e, {tagGleich(tag, u"ADDR") ? Schritt::Adresse : Schritt::Verweis, j, -1}, sofort);
            continue;
        }
        if (artFuer(k, tag) >= 0) {
            const size_t ev = e.ereignisse.size();
            g.j = ereignisGehen(k, e, j, e.person, 0, sofort);
            // the first dated birth (death) gives the person's date; a later one is an event only
            if (tagGleich(tag, u"BIRT") && g.geb.datum == KeinDatum)
                g.geb = e.ereignisse[ev].w.einzeln();
            else if (tagGleich(tag, u"DEAT") && g.tod.datum == KeinDatum)
                g.tod = e.ereignisse[ev].w.einzeln();
            if (tagGleich(tag, u"DEAT") || tagGleich(tag, u"BURI") || tagGleich(tag, u"CREM"))
                e.verstorben = true;
            continue;
        }
        const QString wert = s_.text(j).trimmed().toString();
        if (const Personenzeile z = personenzeileFuer(tag))
            z(*this, g, wert);
        else if (tag.startsWith(u'_') && mitDatumOderOrt(j))
            g.j = ereignisGehen(k, e, j, e.person, 0, sofort);  // an event under a tag of its own
        else
            g.memo += memozeilePerson(label(tag), wert);
    }
}

// What a line of the person does (wert: its text trimmed), by tag group.
Lauf::Personenzeile Lauf::personenzeileFuer(QStringView tag)
{
    // another name of the person (a name, not a pointer): a name word as a further NAME of TYPE aka
    static constexpr Personenzeile andererName = [](Lauf& l, Personengang& g, const QString& wert) {
        if (l.s_.nr(g.j) != 1) {
            g.memo += memozeilePerson(l.label(l.s_.kennung(g.j)), wert);
            return;
        }
        if (const QString wort = andererNameWort(wert); !wort.isEmpty())
            g.andere = (g.andere + u' ' + wort).trimmed();
    };
    static constexpr Taghandler<Personenzeile> zeilen[] = {
        // names
        {u"_AKA", andererName},
        {u"ALIA", andererName},
        // the record's own date would only feed the capture date; the run's time is used
        {u"DATE",
         [](Lauf& l, Personengang& g, const QString& wert) {
             if (l.s_.nr(g.j) != 1)  // a picture's or another line's date
                 g.memo += memozeilePerson(l.label(u"DATE"), wert);
         }},
        {u"SEX",
         [](Lauf&, Personengang& g, const QString& wert) {
             if (wert.compare(u"M", Qt::CaseInsensitive) == 0)
                 g.sex = QStringLiteral("M");
             else if (wert.compare(u"F", Qt::CaseInsensitive) == 0 || wert.compare(u"W", Qt::CaseInsensitive) == 0)
                 g.sex = QStringLiteral("W");
             else
                 g.sex = QStringLiteral(" ");
         }},
        // the person's title stands at level 1; a picture's or a source's title is theirs
        {u"NAME", [](Lauf& l, Personengang& g, const QString&) { l.personNameGehen(g); }},
        // the lines below the person's title (its date, place ...) go into the memo after the
        // title's own line, from where the export takes them back
        {u"TITL",
         [](Lauf& l, Personengang& g, const QString& wert) {
             if (l.s_.nr(g.j) != 1) {
                 g.memo += memozeilePerson(l.label(u"TITL"), wert);
                 return;
             }
             const int kopf = g.j;
             g.j = namentranslate(l.s_, g.j, l.tags_, g.teile);
             if (g.j > kopf)
                 g.memo += memozeilePerson(l.label(u"TITL"), wert);
             for (int k = kopf + 1; k <= g.j; ++k) {
                 if (l.s_[k].k2Len > 0)
                     l.schrittMachen(g.e, {Schritt::Verweis, k, -1}, g.sofort);
                 else
                     g.memo += memozeilePerson(l.label(l.s_.kennung(k)), l.s_.text(k).trimmed().toString());
             }
         }},
        {u"NOTE",
         [](Lauf&, Personengang& g, const QString& wert) {
             if (istHtml(wert))
                 g.memo += QLatin1Char('{') + htmlRtf(wert) + QStringLiteral("}\r\n\r\n");
             else
                 g.memo += QStringLiteral("{ \\b ") + rtfWert(wert) + QStringLiteral(" \\b0 }\r\n\r\n");
         }},
        // the writing program's bookkeeping: its identifier becomes the GUID, its change date the
        // row's; its record number is its own, and so is the bookkeeping of a picture or another
        // line of the person
        {u"RIN", [](Lauf& l, Personengang& g, const QString&) { g.j = l.unterEnde(g.j); }},
        {u"_UID",
         [](Lauf& l, Personengang& g, const QString& wert) {
             static const QRegularExpression form(QStringLiteral("^[{]?[0-9A-Fa-f-]{8,36}[}]?$"));
             if (l.s_.nr(g.j) != 1)
                 g.j = l.unterEnde(g.j);
             else if (g.e.uid.isEmpty() && wert.size() <= 38 && form.match(wert).hasMatch())
                 g.e.uid = wert;
             else  // no identifier the row can hold: kept as the file gives it
                 g.memo += memozeilePerson(l.label(u"_UID"), wert);
         }},
        {u"_UPD",
         [](Lauf& l, Personengang& g, const QString&) {
             if (!g.e.geaendert && l.s_.nr(g.j) == 1)
                 g.e.geaendert = l.aenderung(g.j);
             g.j = l.unterEnde(g.j);
         }},
        {u"CHAN",
         [](Lauf& l, Personengang& g, const QString&) {
             if (const double d = l.s_.nr(g.j) == 1 ? l.aenderung(g.j) : 0)
                 g.e.geaendert = d;
             g.j = l.unterEnde(g.j);
         }},
        // records of their own the line makes or links: a place, a note, a source, an event
        {u"PLAC",
         [](Lauf& l, Personengang& g, const QString&) {
             l.schrittMachen(g.e, {Schritt::Ort, g.j, -1}, g.sofort);
         }},
        // a note made from the line and the rows below it
        {u"REF",
         [](Lauf& l, Personengang& g, const QString& wert) {
             int text = -1;
             if (!g.sofort) {
                 text = int(g.e.notizen.size());
                 g.e.notizen.push_back(l.notizText(g.j, wert + QLatin1Char(' ')));
             }
             l.schrittMachen(g.e, {Schritt::Notiz, g.j, -1, text}, g.sofort);
             g.j = l.unterEnde(g.j);
         }},
        // a source: its rows go with it when it is made here
        {u"SOUR",
         [](Lauf& l, Personengang& g, const QString&) {
             if (l.schrittMachen(g.e, {Schritt::Quelle, g.j, -1}, g.sofort))
                 g.j = l.unterEnde(g.j);
         }},
        {u"EVEN",
         [](Lauf& l, Personengang& g, const QString&) { g.j = l.ereignisGehen(g.k, g.e, g.j, g.e.person, 0, g.sofort); }},
    };
    return handlerFuer(zeilen, tag);
}

// A NAME line: the person's name; a further name of a known TYPE becomes a name word, another
// one goes into the memo; the lines below a name that give no name part go into the memo, a
// pointer among them is a link.
void Lauf::personNameGehen(Personengang& g)
{
    const Staging& s = s_;
    if (!g.nameGelesen) {
        g.nameGelesen = true;
        std::vector<int> uebrig;
        g.j = namentranslate(s, g.j, tags_, g.teile, &uebrig);
        for (const int k : uebrig) {
            if (tagGleich(s.kennung(k), u"SURN") && imNachnamen(s.text(k), g.teile))
                continue;  // the surname the name line gives
            if (s[k].k2Len > 0)
                schrittMachen(g.e, {Schritt::Verweis, k, -1}, g.sofort);
            else
                g.memo += memozeilePerson(label(s.kennung(k)), s.text(k).trimmed().toString());
        }
        return;
    }
    const int j = g.j;
    const double ebene = s.nr(j);
    QString wort;
    int typZeile = -1;
    const QChar art = weitererName(s, j, wort, typZeile);
    if (art == u'D')
        g.ehenamen << wort;
    else if (!art.isNull()) {
        QString& ziel = art == u'G' ? g.geburtsnamen : g.andere;
        ziel = (ziel + u' ' + wort).trimmed();
    }
    for (int k = j; k < s.size() && (k == j || (s.nr(k) > ebene && s.nr(k) != 0)); ++k) {
        g.j = k;
        if (!art.isNull() && (k == j || k == typZeile))
            continue;
        if (s[k].k2Len > 0)
            schrittMachen(g.e, {Schritt::Verweis, k, -1}, g.sofort);
        else
            g.memo += memozeilePerson(label(s.kennung(k)), s.text(k).trimmed().toString());
    }
}

// The name words with their kinds, from the name's parts and the further names.
void Lauf::personNamenswoerter(Personengang& g)
{
    Entwurf& e = g.e;
    Namensteile& teile = g.teile;
    teile.vorsaetzeEinsetzen();
    const auto dazu = [](QString& teil, const QString& woerter) {
        if (!woerter.isEmpty())
            teil = (teil + u' ' + woerter).trimmed();
    };
    dazu(teile.geburtsname, g.geburtsnamen);
    dazu(teile.spitzname, g.andere);
    QStringList woerter, arten;
    woerterDerTeile(teile, marken_, woerter, arten);
    // then the suffix ("DZ": kept out of the given names, told from a married name) and each
    // married name ("D"), each one word of its own whatever its parts, also when the name holds
    // the same word already (a married name equal to the surname)
    const qsizetype eigeneAb = woerter.size();
    const auto eigenesWort = [&](const QString& w, const QString& art) {
        const QString wort = namenswoerter(w).join(u'_');
        for (qsizetype a = eigeneAb; a < woerter.size(); ++a)
            if (woerter[a] == wort && arten[a] == art)
                return;  // the same married name twice
        if (wort.isEmpty())
            return;
        woerter << wort;
        arten << art;
    };
    eigenesWort(teile.nachsatz, QStringLiteral("DZ"));
    QStringList ehenamen;
    if (!teile.ehename.isEmpty())
        ehenamen << teile.ehename;
    ehenamen += g.ehenamen;
    for (const QString& w : ehenamen)
        eigenesWort(w, QStringLiteral("D"));
    for (int a = 0; a < woerter.size(); ++a)
        if (!woerter[a].isEmpty()) {
            // each letter once, in the order of the kinds (the kinds as they stand when none repeats)
            const QString& alle = arten[a];
            bool doppelt = false;
            for (qsizetype i = 1; !doppelt && i < alle.size(); ++i)
                doppelt = QStringView(alle).left(i).contains(alle[i]);
            QString art;
            if (!doppelt)
                art = alle;
            else
                for (QChar c : alle)
                    if (!art.contains(c))
                        art += c;
            e.woerter.push_back({woerter[a], art, Soundexmodul::Soundex_bilden(woerter[a])});
        }
    e.namenrtf = rtfAusText(woerter.join(QLatin1Char(' ')).trimmed());
}

// The person's row texts: the list name, the name columns, sex, dates, soundex and GUID.
void Lauf::personSpalten(Personengang& g)
{
    Entwurf& e = g.e;
    const Namensteile& teile = g.teile;
    const Datumswerte &geb = g.geb, &tod = g.tod;
    // the list name as the data sheet's save builds it from the same words and dates
    {
        ZIVIR1::Namenwoerter w = ZIVIR1::Namenwoerter_leer();
        w.reserve(w.size() + e.woerter.size());
        for (const Entwurf::Wort& t : e.woerter)
            w.push_back({t.wort, t.art.isEmpty() ? QStringLiteral(" ") : t.art.left(10), int(w.size())});
        const ZIVIR1::Lebensdaten daten{geb.datum, geb.xx, geb.ca, tod.datum, tod.xx, tod.ca};
        const ZIVIR1::Listenname l = ZIVIR1::listtextermitteln(w, marken_, daten, o_.ohneNamen);
        e.listname = utf8(l.listname);
        // the birth names and the titles in their markers, as the data sheet's save writes them
        e.geburtsname = utf8MitBlank255(l.geburtsname);
        e.titel = utf8MitBlank255(l.titel);
    }
    // the name columns with a joined word's underscores as blanks, as the save writes them
    const QString &vn = teile.vorname, &nn = teile.nachname;
    const QString vnSpalte = Saetze::namensspalte(vn), nnSpalte = Saetze::namensspalte(nn);
    e.vnamen = utf8(vnSpalte.isEmpty() ? QStringLiteral(" ") : vnSpalte);
    e.nnamen = utf8(nnSpalte.isEmpty() ? QStringLiteral(" ") : nnSpalte);
    // the name of the event texts: a person known by the birth name alone is named by it
    e.name = (vnSpalte + QLatin1Char(' ') + (nnSpalte.trimmed().isEmpty() ? Saetze::namensspalte(teile.geburtsname) : nnSpalte))
                 .trimmed();
    e.sex = utf8(g.sex);
    e.geb = geb;
    e.tod = tod;
    e.gebXX = utf8(geb.xx);
    e.gebCa = utf8Aufgefuellt(geb.ca, 6);
    e.todXX = utf8(tod.xx);
    e.todCa = utf8Aufgefuellt(tod.ca, 6);
    e.nnSoundex = utf8(Soundexmodul::Soundex_bilden(nn));
    e.vnSoundex = utf8(Soundexmodul::Soundex_bilden(vn));
    e.guid = utf8(e.uid.isEmpty() ? Datenbankmodul::neue_GUID() : e.uid);
}

void Lauf::personAbschliessen(Entwurf& e)
{
    const qint64 person = e.person;
    int stellung = 0;
    for (const Entwurf::Wort& t : e.woerter) {
        const QString key = vergleichsschluessel(t.wort);
        auto it = woerter_.find(key);
        const bool neu = it == woerter_.end();
        if (neu)
            it = woerter_.insert(key, Wort{++nWort_, t.wort, QStringLiteral("__________")});
        QString vorkommen = QString(it->vorkommen).remove(QLatin1Char('_'));
        for (QChar c : t.art)
            if (!vorkommen.contains(c))
                vorkommen += c;
        vorkommen = vorkommen.trimmed().left(10);
        if (neu) {
            z_->insWort.bind(1, it->counter)
                .bind(2, t.wort)
                .bind(3, t.soundex)
                .bind(4, vorkommen)
                .bind(5, jetzt_)
                .bind(6, jetzt_);
            z_->insWort.execute();
        } else if (it->vorkommen != vorkommen || it->namen != t.wort) {
            z_->updWort.bind(1, t.wort).bind(2, t.soundex).bind(3, vorkommen).bind(4, it->counter);
            z_->updWort.execute();
        }
        it->vorkommen = vorkommen;
        it->namen = t.wort;
        z_->insNamenDS.bind(1, person)
            .bind(2, it->counter)
            .bind(3, t.wort)
            .bind(4, t.art.isEmpty() ? QStringLiteral(" ") : t.art.left(10))
            .bind(5, ++stellung)
            .bind(6, "D");
        z_->insNamenDS.execute();
    }
    namen_[size_t(person)] = e.name;
    baum_.geburt[size_t(person)] = e.geb.datum;
    baum_.sterbe[size_t(person)] = e.tod.datum;

    db::Statement& a = z_->insDaten;
    a.bind(1, person)
        .bind(2, e.vnamen)
        .bind(3, e.nnamen)
        .bind(4, e.geburtsname)
        .bind(5, e.titel)
        .bind(6, e.sex)
        .bind(7, e.geb.datum)
        .bind(8, e.gebXX)
        .bind(9, e.gebCa)
        .bind(10, e.tod.datum)
        .bind(11, e.todXX)
        .bind(12, e.todCa)
        .bind(13, baum_.vater[size_t(person)])
        .bind(14, baum_.mutter[size_t(person)])
        .bind(15, e.referenz)
        .bind(16, e.listname)
        .bind(17, e.namenrtf)
        .bind(18, e.memo)
        .bind(19, e.nnSoundex)
        .bind(20, e.vnSoundex)
        .bind(21, e.guid)
        .bind(22, jetzt_)
        .bind(23, e.geaendert > 0 ? e.geaendert : jetzt_)
        .bind(24, lebtVermutlich(e, jetzt_))
        .bind(25, o_.marker);
    a.execute();
    ++r_.personen;
    if (e.sex == " ")
        ++r_.geschlechtUnbekannt;
    ereignisseSchreiben();
}

void Lauf::personFuellen(int kopf)
{
    // the memory of the lists and the memo goes on from the person before, their contents not
    const auto leer = [](auto& v) {
        auto w = std::move(v);
        w.clear();
        return w;
    };
    Entwurf e;
    e.ereignisse = leer(vorrat_.ereignisse);
    e.woerter = leer(vorrat_.woerter);
    e.memo = leer(vorrat_.memo);
    personGehen(kontext_, e, kopf, true);
    vorrat_.ereignisse = std::move(e.ereignisse);
    vorrat_.woerter = std::move(e.woerter);
    vorrat_.memo = std::move(e.memo);
}

}  // namespace Gedcomimport::intern

// Events: the walk over an event's rows, the steps a walk notes, the events' list texts and rows.
#include "lauf_intern.h"

#include "rtf/rtf.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Gedcomimport::intern {

namespace {

// Whether an event's tag or type names a coat of arms.
bool wappenart(QStringView text)
{
    static const QRegularExpression wappen(QStringLiteral("\\b(arms|coat of arms|armorial|armoiries|blazon|blason|heraldry|"
                                                          "wappen\\w*|wapen|coa)\\b"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
    return wappen.match(text).hasMatch();
}

// Whether a text reads as a blazon: it names a heraldic tincture.
bool blasonierung(QStringView text)
{
    static const QRegularExpression tinktur(
        QStringLiteral("\\b(azure|gules|argent|sable|vert|purpure|or|ermine|rampant|passant|chevron|saltire|d'azur|de gueules|"
                       "d'argent|de sable|de sinople|d'or|gold|golden|silber|silbern|rot|blau|schwarz|grün|geteilt|gespalten|"
                       "geviert)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return tinktur.match(text.toString().replace(u'\u00B4', u'\'')).hasMatch();
}

// A line's text as the handlers of an event's lines take it, each form made when first asked for.
class Zeilentext {
public:
    explicit Zeilentext(QStringView text) : text_(text) {}
    QStringView text() const { return text_; }
    // as it stands
    const QString& roh() const
    {
        if (!hatRoh_) {
            roh_ = text_.toString();
            hatRoh_ = true;
        }
        return roh_;
    }
    // trimmed, with a blank after it
    const QString& v() const
    {
        if (!hatV_) {
            v_ = mitBlank(text_.trimmed());
            hatV_ = true;
        }
        return v_;
    }

private:
    QStringView text_;
    mutable QString roh_, v_;
    mutable bool hatRoh_ = false, hatV_ = false;
};

// The text without the blanks at its end.
QStringView ohneEndblanks(QStringView s)
{
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// The first place from r on where two blanks follow each other, else n; four characters and
// the four after each of them looked at at once.
qsizetype doppelblank(const char16_t* z, qsizetype r, qsizetype n)
{
    constexpr std::uint64_t blanks = 0x0020002000200020ULL, niedrig = 0x7FFF7FFF7FFF7FFFULL;
    // a lane of v that is zero: its high bit set, exactly
    const auto null = [](std::uint64_t v) { return ~(((v & niedrig) + niedrig) | v | niedrig); };
    if constexpr (std::endian::native == std::endian::little) {
        for (; r + 5 <= n; r += 4) {
            std::uint64_t x, y;
            std::memcpy(&x, z + r, 8);
            std::memcpy(&y, z + r + 1, 8);
            const std::uint64_t m = null(x ^ blanks) & null(y ^ blanks);
            if (m != 0)
                return r + std::countr_zero(m) / 16;
        }
    }
    for (; r + 1 < n; ++r)
        if (z[r] == u' ' && z[r + 1] == u' ')
            return r;
    return n;
}

// The first place at or after `von` where the mark (beginning with '#') stands, -1 none.
// A '#' close behind a place that is no mark is looked for in place (a mark's own '#'s, another
// mark), one further away by the text's character search.
qsizetype markeFinden(const QString& t, QStringView marke, qsizetype von)
{
    const char16_t* z = reinterpret_cast<const char16_t*>(t.constData());
    const char16_t* mz = marke.utf16();
    const qsizetype m = marke.size(), letzte = t.size() - m;
    qsizetype at = von;
    while (at <= letzte) {
        if (z[at] != u'#') {
            at = t.indexOf(QChar(u'#'), at);
            if (at < 0 || at > letzte)
                return -1;
        }
        qsizetype i = 1;
        while (i < m && z[at + i] == mz[i])
            ++i;
        if (i == m)
            return at;
        ++at;
        for (const qsizetype bis = std::min(at + 12, letzte + 1); at < bis && z[at] != u'#'; ++at) {
        }
    }
    return -1;
}

}  // namespace

bool Lauf::schrittMachen(Entwurf& e, Schritt s, bool sofort)
{
    if (sofort)
        return schrittAusfuehren(e, s);
    // what only reads is done here, ahead
    switch (s.art) {
    case Schritt::Verweis: s.wert = s_.suchen(s_.kennung2(s.zeile), s_.kennung(s.zeile)); break;
    case Schritt::Adresse: s.wert = s_.suchen(s_.kennung2(s.zeile), u"ADDR"); break;
    case Schritt::Ort:
    case Schritt::Notiz:
        s.wert = qint32(e.schluessel.size());
        e.schluessel.push_back(
            vergleichsschluessel(s.art == Schritt::Ort ? s_.text(s.zeile) : QStringView(s_.text(s.zeile).trimmed())));
        break;
    default: break;
    }
    e.schritte.push_back(s);
    // a source found by its text leaves its rows to the event: the walk would differ
    if (s.art == Schritt::Quelle && unterEnde(s.zeile) != s.zeile)
        e.schwer = true;
    return true;
}

// The walk over an event's rows as a line's handler sees it: the event's texts so far, the row reached.
struct Lauf::Ereignisgang {
    Ereignisgang(Kontext& k, Entwurf& e, int kopf, int nr, qint64 p1, qint64 p2, bool sofort)
        : k(k), e(e), kopf(kopf), nr(nr), p1(p1), p2(p2), sofort(sofort), j(kopf)
    {}
    Kontext& k;
    Entwurf& e;
    const int kopf, nr;
    const qint64 p1, p2;
    const bool sofort;
    int j;
    Datumswerte w;
    QString memo = RtfKopf, kurz, titel, grund, typ;
    bool mitTyp = false;
    bool nurJa = false;       // "1 DEAT Y": the event happened, nothing more
    bool typGelesen = false;  // a TYPE line gave the type
    bool wappen = false;      // a coat of arms: its place line may hold the blazon
    QString wappenLabel;      // what the blazon stands under: the event's type
    // the own date line read last whose text the memo does not hold: where it would stand
    qsizetype datumStelle = -1;
    int datumZeile = -1;  // its row
};

// The event's head line: its short text, its kind (the general kind with the tag as its type for
// a tag of no kind) and whether it is a coat of arms.
const Ereignisart& Lauf::ereignisKopf(Ereignisgang& g)
{
    const int kopf = g.kopf;
    g.kurz = ohneBlanks(s_.text(kopf));
    g.nurJa = g.kurz == u"Y";
    if (g.nurJa)
        g.kurz.clear();
    int a = artFuer(g.k, s_.kennung(kopf));
    // a tag of no kind (such as "_MILT") is an event of the general kind with the tag as its type
    if (a < 0 && !tagGleich(s_.kennung(kopf), u"EVEN")) {
        g.typ = s_.kennung(kopf).toString();
        g.mitTyp = true;
    }
    if (a < 0)
        a = 0;
    static const Ereignisart keine;
    const Ereignisart& art = o_.ereignisarten.empty() ? keine : o_.ereignisarten[size_t(a)];
    g.wappen = s_.kennung(kopf).startsWith(u'_') && wappenart(s_.kennung(kopf).mid(1));
    if (g.wappen)
        g.wappenLabel = label(s_.kennung(kopf));
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) > s_.nr(kopf) && s_.nr(j) != 0; ++j)
        if (s_.nr(j) == s_.nr(kopf) + 1 && tagGleich(s_.kennung(j), u"TYPE") && wappenart(s_.text(j))) {
            g.wappen = true;
            g.wappenLabel = s_.text(j).trimmed().toString();
            break;
        }
    return art;
}

int Lauf::ereignisGehen(Kontext& k, Entwurf& e, int kopf, qint64 p1, qint64 p2, bool sofort)
{
    const int nr = int(e.ereignisse.size());
    {
        EreignisEntwurf& ev = e.ereignisse.emplace_back();
        ev.p1 = p1;
        ev.p2 = p2;
    }
    if (!schrittMachen(e, {Schritt::EreignisAnfang, kopf, nr}, sofort))
        return kopf;
    Ereignisgang g(k, e, kopf, nr, p1, p2, sofort);
    const Ereignisart& art = ereignisKopf(g);

    // What a line of the event does (z: its text as it stands and trimmed with a blank); a line
    // without goes to the memo: the value of the event's own tag as it stands, any other under its
    // label.
    using Zeile = void (*)(Lauf & l, Ereignisgang & g, const Zeilentext& z);
    static constexpr Zeile titelDazu = [](Lauf&, Ereignisgang& g, const Zeilentext& z) { g.titel += z.v(); };
    static constexpr Zeile grundSetzen = [](Lauf&, Ereignisgang& g, const Zeilentext& z) { g.grund = z.roh(); };
    // a note made from the line and the rows below it
    static constexpr Zeile notiz = [](Lauf& l, Ereignisgang& g, const Zeilentext& z) {
        int text = -1;
        if (!g.sofort) {
            text = int(g.e.notizen.size());
            g.e.notizen.push_back(l.notizText(g.j, z.v()));
        }
        l.schrittMachen(g.e, {Schritt::Notiz, g.j, g.nr, text}, g.sofort);
        g.j = l.unterEnde(g.j);
    };
    static constexpr Taghandler<Zeile> zeilen[] = {
        // the event's own date stands right below it; a deeper one (a citation's) goes to the memo,
        // and so does the text of an own date that the date columns do not hold as written. Of
        // two own dates the later is the date, whole, and the earlier's text stays in its place.
        {u"DATE",
         [](Lauf& l, Ereignisgang& g, const Zeilentext& z) {
             if (l.s_.nr(g.j) != l.s_.nr(g.kopf) + 1) {
                 g.memo += l.memozeile(u"DATE", z.v());
                 return;
             }
             if (g.datumStelle >= 0)
                 g.memo.insert(g.datumStelle, l.memozeile(u"DATE", mitBlank(l.s_.text(g.datumZeile).trimmed())));
             g.datumStelle = -1;
             if (!g.w.lesen(z.text())) {
                 g.memo += l.memozeile(u"DATE", z.v());
                 g.e.ereignisse[size_t(g.nr)].datumAlsText = g.j;
             } else {
                 g.datumStelle = g.memo.size();
                 g.datumZeile = g.j;
             }
         }},
        {u"TITL", titelDazu},
        {u"NAME", titelDazu},
        {u"NOTE",
         [](Lauf&, Ereignisgang& g, const Zeilentext& z) {
             const QString& roh = z.roh();
             if (istHtml(roh)) {
                 g.memo += QLatin1Char('{') + htmlRtf(roh) + QStringLiteral("}\r\n");
                 g.kurz += QLatin1Char(' ') + eineZeile(htmlText(roh));
                 return;
             }
             g.memo += QStringLiteral("{ \\b ") + rtfWert(roh) + QStringLiteral(" \\b0 }\r\n");
             g.kurz += QLatin1Char(' ') + eineZeile(rtf::isRtf(roh) ? rtf::toPlain(roh) : roh);
         }},
        {u"CAUS", grundSetzen},
        {u"OCCU", grundSetzen},
        {u"PLAC",
         [](Lauf& l, Ereignisgang& g, const Zeilentext& z) {
             // a coat of arms' blazon is its text, not a place
             if (g.wappen && blasonierung(z.v())) {
                 const QString& v = z.v();
                 g.memo += QStringLiteral("{ \\b ") + rtfWert(g.wappenLabel) + QStringLiteral(" \\b0 } {") + rtfWertOderHtml(v) +
                           QStringLiteral("} \\par ");
                 return;
             }
             g.e.ereignisse[size_t(g.nr)].ortZeile = g.j;
             l.schrittMachen(g.e, {Schritt::Ort, g.j, g.nr}, g.sofort);
         }},
        {u"TYPE",
         [](Lauf& l, Ereignisgang& g, const Zeilentext& z) {
             const QString& v = z.v();
             g.typ = z.text().trimmed().toString();
             g.mitTyp = true;
             g.typGelesen = !g.typ.isEmpty();
             g.memo += QStringLiteral("{ \\b ") + l.tags_.translate(u"TYPE") + QStringLiteral(" \\b0 } {") + rtfWert(v) +
                       QStringLiteral("} \\par ");
         }},
        {u"REFN", notiz},
        {u"PAGE", notiz},
        // a source: its rows go with it when it is made here
        {u"SOUR",
         [](Lauf& l, Ereignisgang& g, const Zeilentext&) {
             if (l.schrittMachen(g.e, {Schritt::Quelle, g.j, g.nr}, g.sofort))
                 g.j = l.unterEnde(g.j);
         }},
        // a nested event, linked to this one
        {u"EVEN",
         [](Lauf& l, Ereignisgang& g, const Zeilentext&) {
             if (g.j > g.kopf) {
                 const int unter = int(g.e.ereignisse.size());
                 g.j = l.ereignisGehen(g.k, g.e, g.j, g.p1, g.p2, g.sofort);
                 l.schrittMachen(g.e, {Schritt::Unterereignis, g.j, g.nr, unter}, g.sofort);
             }
         }},
    };

    const double ebene = s_.nr(kopf);
    int letzte = kopf;
    for (; g.j < s_.size(); ++g.j) {
        const int j = g.j;
        if (j > kopf && (s_.nr(j) <= ebene || s_.nr(j) == 0))
            break;
        letzte = j;
        if (s_[j].k2Len > 0) {
            schrittMachen(e, {Schritt::Verweis, j, nr}, sofort);
            continue;
        }
        const QStringView tag = s_.kennung(j);
        if (j > kopf && (buchhaltung(tag) || zitatWiederholung(j))) {
            // the writing program's bookkeeping of the event: no text of it
            g.j = letzte = unterEnde(j);
            continue;
        }
        const Zeilentext text(s_.text(j));
        if (const Zeile z = handlerFuer(zeilen, tag)) {
            z(*this, g, text);
        } else if (j == kopf && g.mitTyp) {
            // a tag of its own: its value is the short text, the tag the type; a tag longer than the
            // type column keeps its whole text under the type's label
            if (g.typ.size() > 11)
                g.memo += memozeile(u"TYPE", mitBlank(g.typ));
        } else if (!art.gedtag.isEmpty() && tag.compare(ohneEndblanks(art.gedtag), Qt::CaseInsensitive) == 0) {
            if (!text.v().trimmed().isEmpty() && !(j == kopf && g.nurJa))
                g.memo += QLatin1Char('{') + rtfWert(text.v()) + QStringLiteral("} \\par ");
        } else {
            g.memo += memozeile(tag, text.v());
        }
        letzte = g.j;
    }
    ereignisSchliessen(g, art);
    return letzte;
}

// The event's texts made from its walk: the memo closed, the list text's date and type columns
// and sentence, the short text, cause, qualifier and memo as the rows take them.
void Lauf::ereignisSchliessen(Ereignisgang& g, const Ereignisart& art)
{
    QString& memo = g.memo;
    QString& kurz = g.kurz;
    const Datumswerte& w = g.w;
    if (g.titel.isEmpty())
        g.titel = kurz.trimmed();
    if (g.titel.size() > 255)
        memo += QStringLiteral("{ \\i ") + tags_.translate(u"TYPE") + QStringLiteral(": ") + g.titel +
                QStringLiteral(" \\i0 } \\par ");
    memo = rtfvbcrlftranslate2(std::move(memo));  // closed by its brace in the row's text
    // list text: date column, type column, sentence (the place follows when the steps have run)
    const QChar marke = QStringView(w.ca).trimmed().isEmpty() ? QLatin1Char(' ') : QLatin1Char('~');
    // the columns after the date's digits made in a buffer, appended once
    QString kopfteil;
    kopfteil.reserve(11 + 2 + 12 + 3);
    char16_t rest[11 + 2 + 12 + 3];
    qsizetype k = 0;
    const auto blanks = [&rest, &k](qsizetype n) {
        for (; n > 0; --n)
            rest[k++] = u' ';
    };
    if (w.xx == u"XX________") {
        datumTextAnhaengen(kopfteil, w.datum, u"yyyy");
        blanks(6);
        rest[k++] = marke.unicode();
    } else if (w.xx == u"X_________") {
        datumTextAnhaengen(kopfteil, w.datum, u"yyyy-MM");
        blanks(3);
        rest[k++] = marke.unicode();
    } else if (w.xx == u"__________") {
        datumTextAnhaengen(kopfteil, w.datum, u"yyyy-MM-dd");
        rest[k++] = marke.unicode();
    } else {
        blanks(11);
    }
    if (g.mitTyp)
        g.typ += QLatin1Char(' ');
    rest[k++] = u'|';
    rest[k++] = u' ';
    {
        // the type column: the type padded with blanks to 12, or cut there
        const QStringView typ = QStringView(g.mitTyp ? g.typ : art.art).left(12);
        for (const QChar c : typ)
            rest[k++] = c.unicode();
        blanks(12 - typ.size());
    }
    rest[k++] = u' ';
    rest[k++] = u'|';
    rest[k++] = u' ';
    kopfteil += QStringView(rest, k);
    const QStringView vor = QStringView(art.textVor).trimmed(), nach = QStringView(art.textNach).trimmed();
    const QStringView kurzGetrimmt = QStringView(kurz).trimmed();
    // the sentence: its pieces copied into a text of their length at once
    const QStringView teile[] = {
        g.mitTyp ? QStringView(g.typ) : QStringView(), vor, u" ##PERSON1## ", nach, u" ##PERSON2## ", kurzGetrimmt};
    qsizetype laenge = 0;
    for (const QStringView t : teile)
        laenge += t.size();
    QString satz(laenge, Qt::Uninitialized);
    {
        char16_t* z = reinterpret_cast<char16_t*>(satz.data());
        for (const QStringView t : teile) {
            if (!t.isEmpty())
                std::memcpy(z, t.data(), size_t(t.size()) * sizeof(char16_t));
            z += t.size();
        }
    }
    {
        // the sentence trimmed on its own, after the type
        const qsizetype anfang = teile[0].size();
        qsizetype ende = satz.size();
        while (ende > anfang && satz.at(ende - 1).isSpace())
            --ende;
        satz.truncate(ende);
        qsizetype von = anfang;
        while (von < satz.size() && satz.at(von).isSpace())
            ++von;
        satz.remove(anfang, von - anfang);
    }
    if (kurzGetrimmt == QStringView(g.grund).trimmed())
        kurz.clear();
    // the type of an event whose kind's sentence says nothing of it leads its short text, so that
    // every sentence built from the event names it
    if (g.typGelesen && vor.isEmpty() && nach.isEmpty() &&
        !QStringView(kurz).trimmed().startsWith(QStringView(g.typ).trimmed(), Qt::CaseInsensitive))
        kurz = (g.typ.trimmed() + QLatin1Char(' ') + kurz.trimmed()).trimmed();
    EreignisEntwurf& ev = g.e.ereignisse[size_t(g.nr)];
    ev.w = w;
    ev.art = art.index;
    ev.level = art.level;
    ev.kopfteil = std::move(kopfteil);
    ev.satz = std::move(satz);
    ev.kurz8 = utf8MitBlank255(kurz);
    ev.grund8 = utf8MitBlank255(g.grund);
    ev.ca8 = utf8Aufgefuellt(w.ca, 6);
    ev.memo8.reserve(size_t(memo.size()) + 1);
    db::appendUtf8(memo, ev.memo8);
    ev.memo8 += '}';
    schrittMachen(g.e, {Schritt::EreignisEnde, g.kopf, g.nr}, g.sofort);
}

bool Lauf::schrittAusfuehren(Entwurf& e, const Schritt& s)
{
    EreignisEntwurf* ev = s.ereignis >= 0 ? &e.ereignisse[size_t(s.ereignis)] : nullptr;
    switch (s.art) {
    case Schritt::EreignisAnfang:
        if (s_[s.zeile].counter == letzterKopf_)
            return false;
        letzterKopf_ = s_[s.zeile].counter;
        ev->counter = ++nEreignis_;
        return true;
    case Schritt::Verweis:
        if (ev)
            verweis(ev->schon, s.zeile, ev->counter, 'E', s.wert);
        else
            verweis(e.schon, s.zeile, e.person, 'D', s.wert);
        return true;
    case Schritt::Adresse: {
        const int z = s.wert != -2 ? s.wert : s_.suchen(s_.kennung2(s.zeile), u"ADDR");
        if (z >= 0) {
            z_->insAdressenDS.bind(1, e.person).bind(2, "D").bind(3, qint64(s_[z].kdnr));
            z_->insAdressenDS.execute();
        } else {
            fehlenderVerweis(s.zeile);
        }
        return true;
    }
    case Schritt::Ort: {
        const qint64 o =
            ortspeichern(s_.text(s.zeile).toString(), QString(), s.wert >= 0 ? &e.schluessel[size_t(s.wert)] : nullptr);
        if (ev)
            ev->ort = o;
        return true;
    }
    case Schritt::Notiz: {
        int j = s.zeile;
        const QString v = mitBlank(s_.text(j).trimmed());
        const qint64 n = notizspeichernZeile(j, v, v, s.unter >= 0 ? &e.notizen[size_t(s.unter)] : nullptr,
                                             s.wert >= 0 ? &e.schluessel[size_t(s.wert)] : nullptr);
        if (ev) {
            link(ev->counter, 'E', n, 'R');
        } else {
            e.referenz = n;
            link(e.person, 'D', n, 'R');
        }
        return true;
    }
    case Schritt::Quelle: {
        const QStringView wert = s_.text(s.zeile).trimmed();
        qint64 dok = dokIndex_.finden(wert);
        bool genommen = false;
        if (!dok) {
            int j = s.zeile;
            const QString v = wert.toString() + QLatin1Char(' ');
            dok = dokumentspeichernZeile(j, v, v);
            genommen = true;
        }
        link(ev ? ev->counter : e.person, ev ? 'E' : 'D', dok, 'U');
        return genommen;
    }
    case Schritt::Unterereignis: link(ev->counter, 'E', e.ereignisse[size_t(s.unter)].counter, 'E'); return true;
    case Schritt::EreignisEnde:
        offen_.emplace_back(&e, s.ereignis);
        ++r_.ereignisse;
        if (ev->datumAlsText >= 0) {
            ++r_.datenAlsText;
            melden(QStringLiteral("Datum als Text"),
                   QStringLiteral("Zeile %1: Datum %2 nicht genau lesbar, im Text des Ereignisses behalten")
                       .arg(s_.dateizeile(ev->datumAlsText))
                       .arg(s_.text(ev->datumAlsText).trimmed().toString()));
        }
        return true;
    case Schritt::PersonEnde: personAbschliessen(e); return true;
    }
    return true;
}

// The place name an event's list text ends with: "" for none.
QString Lauf::ortnameFuer(const EreignisEntwurf& ev) const
{
    return ev.ort > 0 ? ortName_.value(ev.ort) : QString();
}

// List text: date column, type column, sentence with the place and the participants' names.
QString Lauf::listentext(const EreignisEntwurf& ev, const QString& ort, const QString& name1, const QString& name2) const
{
    static constexpr QStringView p1 = u"##PERSON1##", p2 = u"##PERSON2##";
    QString t;
    t.reserve(ev.kopfteil.size() + ev.satz.size() + 4 + ort.size() + name1.size() + name2.size());
    t += ev.kopfteil;
    t += ev.satz;
    if (!ort.isEmpty()) {
        t += u" in ";
        t += ort;
    }
    t.truncate(255);
    for (int k = 0; k < 2; ++k) {
        if ((k == 0 ? ev.p1 : ev.p2) <= 0)
            continue;
        const QString& name = k == 0 ? name1 : name2;
        // every mark of the first participant while there is one, else of the second
        QStringView marke = p1;
        qsizetype at = markeFinden(t, p1, 0);
        if (at < 0) {
            marke = p2;
            at = markeFinden(t, p2, 0);
        }
        for (; at >= 0; at = markeFinden(t, marke, at + name.size()))
            t.replace(at, marke.size(), name);
        t.truncate(255);
        // double blanks after the date and type columns made single, left to right
        if (t.size() > 29) {
            char16_t* z = reinterpret_cast<char16_t*>(t.data());
            const qsizetype n = t.size();
            // up to the first double blank nothing moves
            const qsizetype ab = doppelblank(z, 29, n);
            qsizetype w = ab;
            for (qsizetype r = ab; r < n; ++w) {
                const bool doppelt = z[r] == u' ' && r + 1 < n && z[r + 1] == u' ';
                z[w] = z[r];
                r += doppelt ? 2 : 1;
            }
            t.truncate(w);
        }
    }
    // the marks left, every one of the first, then every one of the second, each found left to
    // right in the text as it stands before its own removal
    const auto entfernen = [&t](QStringView marke) {
        qsizetype at = markeFinden(t, marke, 0);
        if (at < 0)
            return;
        // in place: what is kept moves left, the search goes on in the part not yet moved
        char16_t* z = reinterpret_cast<char16_t*>(t.data());
        qsizetype w = at, von = at + marke.size();
        while ((at = markeFinden(t, marke, von)) >= 0) {
            std::memmove(z + w, z + von, size_t(at - von) * sizeof(char16_t));
            w += at - von;
            von = at + marke.size();
        }
        std::memmove(z + w, z + von, size_t(t.size() - von) * sizeof(char16_t));
        t.truncate(w + t.size() - von);
    };
    if (t.indexOf(QChar(u'#')) >= 0) {
        entfernen(p1);
        entfernen(p2);
    }
    return t;
}

// The events done since the last call.
void Lauf::ereignisseSchreiben()
{
    for (const auto& [entwurf, nr] : offen_) {
        const EreignisEntwurf& e = entwurf->ereignisse[size_t(nr)];
        const QString ort = ortnameFuer(e);
        db::Statement& a = z_->insEreignis;
        a.bind(1, e.counter)
            .bind(2, e.art)
            .bind(3, e.w.datum)
            .bind(4, e.w.xx)
            .bind(5, e.w.bis)
            .bind(6, e.w.bisXX)
            .bind(7, e.ca8)
            .bind(8, e.kurz8)
            .bind(9, e.memo8);
        if (e.fertig && ort == e.ortAnnahme)
            a.bind(10, e.liste8);
        else
            a.bind(10, listentext(e, ort, personName(e.p1), personName(e.p2)));
        a.bind(11, e.grund8).bind(12, e.ort).bind(13, e.level).bind(14, jetzt_).bind(15, jetzt_);
        a.execute();
        bool beteiligt = false;
        for (qint64 p : {e.p1, e.p2}) {
            if (p <= 0)
                continue;
            z_->insEreignisDS.bind(1, p).bind(2, e.counter).bind(3, "d");
            z_->insEreignisDS.execute();
            beteiligt = true;
        }
        if (beteiligt)
            logLink(e.counter, 'E');  // once, however many take part
    }
    offen_.clear();
}

}  // namespace Gedcomimport::intern

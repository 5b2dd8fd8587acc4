#include "lauf.h"

#include "zeilen.h"

#include "base/sprachemodul.h"
#include "main/core/datum.h"
#include "rtf/rtf.h"
#include "sys/cp1252.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Gedcomexport {

namespace {

struct FamilieHash {
    size_t operator()(const Familie& f) const
    {
        return std::hash<qint64>()(f.mann * 1000003 + f.frau);
    }
};

// Events that belong to a couple: written in its FAM record, never in a person's record.
bool familienereignis(const QString& tag)
{
    static const char* const paar[] = {"MARR", "DIV", "ANUL", "DIVF", "ENGA", "MARB", "MARC", "MARL", "MARS"};
    for (const char* t : paar)
        if (tag == QLatin1String(t))
            return true;
    return false;
}

// Events of persons that a family record carries too: of a couple when both spouses take part.
bool auchFamilienereignis(const QString& tag)
{
    return tag == QLatin1String("CENS") || tag == QLatin1String("EVEN") || tag == QLatin1String("RESI");
}

// Events whose line takes "Y" when neither a date nor a place says that they happened.
bool mitJa(const QString& tag)
{
    return tag == QLatin1String("BIRT") || tag == QLatin1String("CHR") || tag == QLatin1String("DEAT") ||
           familienereignis(tag);
}

// The chosen persons in Counter order.
std::vector<qint64> auswahl(const Bestand& b, const Optionen& o)
{
    std::vector<qint64> v;
    if (o.personen) {
        std::unordered_set<qint64> schon;
        for (qint64 c : *o.personen)
            if (b.person(c) && schon.insert(c).second)
                v.push_back(c);
        std::sort(v.begin(), v.end());
    } else {
        for (const Person& p : b.personen)
            if (p.markiert)
                v.push_back(p.counter);
    }
    return v;
}

// A parent as the export sees it: 0 unless the person exists and is chosen.
qint64 elternteil(const std::unordered_set<qint64>& gewaehlt, qint64 c)
{
    return c != 0 && gewaehlt.count(c) ? c : 0;
}

enum Art { SQuelle, SNotiz, SOrt, SAdresse };

class Lauf {
public:
    Lauf(const Bestand& b, const Optionen& o) : b_(b), o_(o) {}
    Ergebnis ausfuehren();

private:
    QString txt(int n) const { return o_.text ? o_.text(n) : Sprachemodul::Text_holen(n); }
    void log(int n) const
    {
        if (o_.protokoll)
            o_.protokoll(txt(n));
        if (o_.prozent)
            o_.prozent(0);
    }
    void fortschritt(qsizetype i, qsizetype n) const
    {
        if (o_.prozent && n > 0)
            o_.prozent(int(i * 100 / n));
    }
    bool abgebrochen() const { return o_.abbrechen && o_.abbrechen(); }

    // A kind with its tag in capitals (blank: none) and whether it belongs to couples.
    struct Artinfo {
        const Ereignisart* art = nullptr;
        QString tag;
        bool familie = false;
    };
    const Artinfo& art(int index) const;
    bool ausgeschlossen(const Ereignis& e) const;
    // Plain text of a rich text; the same texts recur thousands of times, so each is converted once.
    QString klartext(const QString& rtf)
    {
        if (rtf.isEmpty())
            return {};
        if (rtf.size() > 1024)
            return rtf::toPlain(rtf);
        auto it = klar_.find(rtf);
        if (it == klar_.end())
            it = klar_.insert(rtf, rtf::toPlain(rtf));
        return it.value();
    }
    QHash<QString, QString> klar_;

    void markieren(Art a, qint64 c);
    bool ortDa(qint64 ort) const { return ort > 0 && !o_.ohneOrte && b_.orte.count(ort); }
    void ortzeile(Zeilen& z, int ebene, qint64 ort);
    void notizzeile(Zeilen& z, int ebene, qint64 ref);
    // ohneNotiz, ohneOrt: links already written as the record's own note and place lines
    void verweise(Zeilen& z, QChar besitzer, qint64 c, int ebene, qint64 ohneNotiz = 0, qint64 ohneOrt = 0);
    // The line of an event: its own tag, with "Y" when nothing else says it happened.
    void ereigniszeile(Zeilen& z, const QString& tag, const QString& wert, const QString& datum, qint64 ort);
    void paareFinden();

    void person(const Person& p);
    void ereignis(const Person& p, const Ereignis& e);
    void familie(qsizetype n);
    void satz(Art a, qint64 c);
    void kopf(Zeilen& z, bool utf8) const;

    const Bestand& b_;
    const Optionen& o_;
    std::vector<qint64> gewaehlt_;
    std::unordered_set<qint64> gewaehltSet_;
    std::vector<Familie> fam_;
    std::unordered_map<Familie, qsizetype, FamilieHash> famNummer_;      // couple -> entry number
    std::unordered_map<qint64, std::vector<qsizetype>> famVon_;          // spouse -> entry numbers
    std::unordered_map<Familie, std::vector<qint64>, FamilieHash> kinder_;
    std::unordered_map<int, qsizetype> artIndex_;
    std::vector<Artinfo> arten_;
    std::unordered_set<qint64> familienereignisse_;   // events already written in a FAM record
    std::vector<std::vector<qint64>> paarEreignisse_;  // by entry: the couple's events, the husband's order
    std::unordered_set<qint64> auchImPaar_;            // events of other tags written in a FAM record

    std::set<qint64> markiert_[4];
    std::deque<std::pair<Art, qint64>> offen_;
    std::map<qint64, QString> saetze_[4];

    Zeilen personen_, familien_;
    // The written lines in UTF-8 pieces, so that the file never stands in memory as one text.
    struct Stuecke {
        std::vector<QByteArray> teile;
        bool ansi = true;    // every character has a byte in the ANSI code page
        qint64 zeilen = 0;
        void nehmen(Zeilen& z)
        {
            if (z.text().isEmpty())
                return;
            ansi = ansi && cp1252::canEncode(z.text());
            teile.push_back(z.text().toUtf8());
            zeilen += z.anzahl();
            z.leeren();
        }
        void nehmenAb(Zeilen& z, qsizetype groesse)
        {
            if (z.text().size() >= groesse)
                nehmen(z);
        }
    };
    Stuecke personenStuecke_, familienStuecke_;
};

const Lauf::Artinfo& Lauf::art(int index) const
{
    static const Artinfo keine;
    auto it = artIndex_.find(index);
    if (it != artIndex_.end())
        return arten_[size_t(it->second)];
    return arten_.empty() ? keine : arten_.front();
}

bool Lauf::ausgeschlossen(const Ereignis& e) const
{
    if (o_.ausschlussImmer.count(e.art))
        return true;
    return o_.datumNach && o_.ausschlussNachDatum.count(e.art) && e.datum > double(*o_.datumNach) &&
           std::llround(e.datum) != ZIVIR1::Datum_unbekannt;
}

void Lauf::markieren(Art a, qint64 c)
{
    if (markiert_[a].insert(c).second)
        offen_.emplace_back(a, c);
}

void Lauf::ortzeile(Zeilen& z, int ebene, qint64 ort)
{
    if (ort <= 0 || o_.ohneOrte)
        return;
    auto it = b_.orte.find(ort);
    if (it == b_.orte.end())
        return;
    if (o_.nurOrtsnamen)
        z.wert(ebene, QStringLiteral("PLAC"), it->second.name);
    else {
        z.verweis(ebene, QLatin1StringView("PLAC"), 'P', ort);
        markieren(SOrt, ort);
    }
}

void Lauf::notizzeile(Zeilen& z, int ebene, qint64 ref)
{
    if (ref <= 0 || o_.ohneNotizen || !b_.notizen.count(ref))
        return;
    z.verweis(ebene, QLatin1StringView("NOTE"), 'N', ref);
    markieren(SNotiz, ref);
}

void Lauf::verweise(Zeilen& z, QChar besitzer, qint64 c, int ebene, qint64 ohneNotiz, qint64 ohneOrt)
{
    for (const Verweis& x : b_.verweiseVon(besitzer, c)) {
        if ((x.artZiel == u'R' && x.ziel == ohneNotiz) || (x.artZiel == u'O' && x.ziel == ohneOrt))
            continue;
        if (x.artZiel == u'A') {
            if (!o_.ohneAdressen && b_.adressen.count(x.ziel)) {
                z.verweis(ebene, QLatin1StringView("ADDR"), 'A', x.ziel);
                markieren(SAdresse, x.ziel);
            }
        } else if (x.artZiel == u'U') {
            if (!o_.ohneDokumente && b_.dokumente.count(x.ziel)) {
                z.verweis(ebene, QLatin1StringView("SOUR"), 'S', x.ziel);
                markieren(SQuelle, x.ziel);
            }
        } else if (x.artZiel == u'R') {
            notizzeile(z, ebene, x.ziel);
        } else if (x.artZiel == u'O') {
            ortzeile(z, ebene, x.ziel);
        }
    }
}

void Lauf::person(const Person& p)
{
    Zeilen& z = personen_;
    const qint64 c = p.counter;
    z.satzkopf('I', c, QLatin1StringView("INDI"));
    z.wert(1, QStringLiteral("REFN"), p.ahnennummer);
    // the names without the markers of the name model; a marked call name as a line of its own
    QString rufname;
    const QStringList& m = b_.namensmarken;
    z.wert(1, QStringLiteral("NAME"),
           ohneNamensmarken(p.vnamen, m, &rufname, m.value(2), m.value(3)) + u'/' + ohneNamensmarken(p.nnamen, m) + u'/');
    z.wert(2, QStringLiteral("_RUFNAME"), rufname);
    if (auto it = b_.titel.find(c); it != b_.titel.end())
        z.wert(1, QStringLiteral("TITL"), Titel_verbinden(it->second));
    if (p.geschlecht == u"W")
        z.zeile(QStringLiteral("1 SEX F"));
    else if (p.geschlecht == u"M")
        z.zeile(QStringLiteral("1 SEX M"));
    z.wert(1, QStringLiteral("NOTE"), klartext(p.memo));
    ortzeile(z, 1, p.ort);
    notizzeile(z, 1, p.referenz);
    if (!o_.ohneAdressen) {
        if (auto it = b_.adressenVon.find(c); it != b_.adressenVon.end())
            for (qint64 a : it->second)
                if (b_.adressen.count(a)) {
                    z.verweis(1, QLatin1StringView("ADDR"), 'A', a);
                    markieren(SAdresse, a);
                }
    }
    // the person's own sources, notes and places
    verweise(z, u'D', c, 1, p.referenz, p.ort);
    {
        std::vector<qint64> schon;
        for (const Teilnahme& t : b_.teilnahmenVon(c)) {
            if (t.ursprung != u'd' || std::find(schon.begin(), schon.end(), t.ereignis) != schon.end())
                continue;
            schon.push_back(t.ereignis);
            const Ereignis* e = b_.ereignis(t.ereignis);
            if (!e || ausgeschlossen(*e))
                continue;
            ereignis(p, *e);
        }
    }
    if (auto it = famVon_.find(c); it != famVon_.end())
        for (qsizetype n : it->second)
            z.verweis(1, QLatin1StringView("FAMS"), 'F', n);
    const Familie eltern{elternteil(gewaehltSet_, p.vater), elternteil(gewaehltSet_, p.mutter)};
    if (eltern.mann || eltern.frau)
        if (auto it = famNummer_.find(eltern); it != famNummer_.end())
            z.verweis(1, QLatin1StringView("FAMC"), 'F', it->second);
}

void Lauf::ereigniszeile(Zeilen& z, const QString& tag, const QString& wert, const QString& datum, qint64 ort)
{
    if (z.wert(1, tag, wert))
        return;
    if (datum.isEmpty() && !ortDa(ort) && mitJa(tag))
        z.zeile(QStringLiteral("1 ") + tag + QStringLiteral(" Y"));
    else
        z.zeile(1, tag);
}

void Lauf::ereignis(const Person& p, const Ereignis& e)
{
    Zeilen& z = personen_;
    const Artinfo& k = art(e.art);
    if (k.familie || auchImPaar_.count(e.counter))
        return;
    QString tag = k.tag;
    const QString name = k.art ? k.art->art : QString();
    if (tag.isEmpty())
        tag = QStringLiteral("EVEN");
    // only the event of the person's own birth or death date is the birth or death; an undated
    // one is when the person has no date either
    const qint64 datum = std::llround(e.datum);
    if (tag == u"BIRT" && datum != std::llround(p.geburt))
        tag = QStringLiteral("EVEN");
    if (tag == u"DEAT" && datum != std::llround(p.sterbe))
        tag = QStringLiteral("EVEN");
    const QString kurz = b_.text(e.kurztext).trimmed();
    QString lang = klartext(b_.text(e.text)).trimmed();
    // the value of the event line: the short text, of an occupation the occupation itself
    QString wert = tag == u"EVEN" ? QString() : kurz;
    bool grundBenutzt = false;
    if (wert.isEmpty() && tag == u"OCCU") {
        wert = b_.text(e.grund).trimmed();
        grundBenutzt = !wert.isEmpty();
    }
    if (lang == wert || lang == kurz)   // the text only repeats the line's value
        lang.clear();
    const QString datumText = Datumswert(e.datum, b_.text(e.maske), b_.text(e.ca), e.bis, b_.text(e.bisMaske));
    ereigniszeile(z, tag, wert, datumText, e.ort);
    if (tag == u"EVEN")
        z.wert(2, QStringLiteral("TYPE"), name);
    z.wert(2, QStringLiteral("DATE"), datumText);
    if (wert != kurz)
        z.wert(2, QStringLiteral("NOTE"), kurz);
    z.wert(2, QStringLiteral("NOTE"), lang);
    if (!grundBenutzt)
        z.wert(2, QStringLiteral("CAUS"), b_.text(e.grund));
    ortzeile(z, 2, e.ort);
    notizzeile(z, 2, e.referenz);
    verweise(z, u'E', e.counter, 2);
}

// The events each couple of the table writes in its record: those of both spouses as main
// persons whose tag belongs to couples, or is one that persons and couples share.
void Lauf::paareFinden()
{
    paarEreignisse_.assign(fam_.size(), {});
    for (size_t i = 0; i < fam_.size(); ++i) {
        const Familie& f = fam_[i];
        if (!f.mann || !f.frau)
            continue;
        std::vector<std::pair<qint64, bool>> ihre;   // the wife's events, whether she is a main person
        for (const Teilnahme& t : b_.teilnahmenVon(f.frau))
            if (t.ursprung.toLower() == u'd')
                ihre.emplace_back(t.ereignis, t.ursprung == u'd');
        if (ihre.empty())
            continue;
        for (const Teilnahme& t : b_.teilnahmenVon(f.mann)) {
            if (t.ursprung.toLower() != u'd')
                continue;
            const auto sie = std::find_if(ihre.begin(), ihre.end(), [&](const auto& x) { return x.first == t.ereignis; });
            if (sie == ihre.end())
                continue;
            const Ereignis* e = b_.ereignis(t.ereignis);
            if (!e)
                continue;
            const Artinfo& k = art(e->art);
            // an event persons have too only when both are its main persons
            if (!k.familie && !(auchFamilienereignis(k.tag) && t.ursprung == u'd' && sie->second))
                continue;
            if (ausgeschlossen(*e) || !familienereignisse_.insert(e->counter).second)
                continue;
            paarEreignisse_[i].push_back(e->counter);
            if (!k.familie)
                auchImPaar_.insert(e->counter);
        }
    }
}

void Lauf::familie(qsizetype n)
{
    Zeilen& z = familien_;
    const Familie& f = fam_[size_t(n - 1)];
    z.satzkopf('F', n, QLatin1StringView("FAM"));
    if (f.mann)
        z.verweis(1, QLatin1StringView("HUSB"), 'I', f.mann);
    if (f.frau)
        z.verweis(1, QLatin1StringView("WIFE"), 'I', f.frau);
    if (auto it = kinder_.find(f); it != kinder_.end())
        for (qint64 k : it->second) {
            z.verweis(1, QLatin1StringView("CHIL"), 'I', k);
            if (o_.info)
                o_.info(listnamekorrektur(b_.person(k)->listname));
        }
    if (!f.mann || !f.frau)
        return;
    for (qint64 c : paarEreignisse_[size_t(n - 1)]) {
        const Ereignis& e = *b_.ereignis(c);
        const Artinfo& k = art(e.art);
        const QString& tag = k.tag;
        const QString datum = Datumswert(e.datum, b_.text(e.maske), b_.text(e.ca), e.bis, b_.text(e.bisMaske));
        ereigniszeile(z, tag, QString(), datum, e.ort);
        if (tag == u"EVEN" && k.art)   // as in the persons' records
            z.wert(2, QStringLiteral("TYPE"), k.art->art);
        z.wert(2, QStringLiteral("DATE"), datum);
        const bool kurz = z.wert(2, QStringLiteral("NOTE"), b_.text(e.kurztext).trimmed());
        z.wert(kurz ? 3 : 2, QStringLiteral("NOTE"), klartext(b_.text(e.text)).trimmed());
        z.wert(2, QStringLiteral("CAUS"), b_.text(e.grund));
        ortzeile(z, 2, e.ort);
        notizzeile(z, 2, e.referenz);
        verweise(z, u'E', e.counter, 2);
    }
}

void Lauf::satz(Art a, qint64 c)
{
    Zeilen z;
    switch (a) {
    case SQuelle: {
        const Dokument& d = b_.dokumente.at(c);
        z.satzkopf('S', c, QLatin1StringView("SOUR"));
        const QString da = d.dokArt.trimmed(), vo = d.vorlage.trimmed();
        const int ta = da == u"H" ? 2071 : da == u"D" ? 2072 : da == u"T" ? 2073 : 0;
        const int tv = vo == u"O" ? 2080 : vo == u"K" ? 2081 : vo == u"A" ? 2082 : vo == u"?" ? 2083
                     : vo == u"H" ? 2084 : 0;
        if (ta || tv)
            z.wert(1, QStringLiteral("TYPE"), (ta ? txt(ta) : QString()) + QStringLiteral("     ") +
                                                  (tv ? txt(tv) : QString()));
        z.wert(1, QStringLiteral("TITL"), d.listentext);
        z.wert(1, QStringLiteral("DATE"), Datumswert(d.datum, d.maske, d.ca));
        const bool notiz = z.wert(1, QStringLiteral("NOTE"), klartext(d.text));
        z.wert(notiz ? 2 : 1, QStringLiteral("NOTE"), d.anmerkung);
        ortzeile(z, 1, d.ort);
        notizzeile(z, 1, d.referenz);
        verweise(z, u'U', c, 1);
        break;
    }
    case SNotiz: {
        const Notiz& n = b_.notizen.at(c);
        z.satzkopf('N', c, QLatin1StringView("NOTE"));
        z.wert(1, QStringLiteral("TITL"), n.name);
        z.wert(1, QStringLiteral("NOTE"), klartext(n.memo));
        verweise(z, u'R', c, 1);
        break;
    }
    case SOrt: {
        const Ort& o = b_.orte.at(c);
        z.satzkopf('P', c, QLatin1StringView("PLAC"));
        z.wert(1, QStringLiteral("TITL"), o.name);
        z.wert(1, QStringLiteral("NOTE"), klartext(o.memo));
        notizzeile(z, 1, o.referenz);
        verweise(z, u'O', c, 1);
        break;
    }
    case SAdresse: {
        const Adresse& x = b_.adressen.at(c);
        z.satzkopf('A', c, QLatin1StringView("ADDR"));
        z.wert(1, QStringLiteral("NAME"), x.listenname);
        z.wert(1, QStringLiteral("ADDR"), klartext(x.adresse));
        z.wert(1, QStringLiteral("NOTE"), klartext(x.memo));
        verweise(z, u'A', c, 1);
        break;
    }
    }
    saetze_[a].emplace(c, std::move(z.text()));
}

void Lauf::kopf(Zeilen& z, bool utf8) const
{
    const QDateTime jetzt = o_.zeitpunkt.isValid() ? o_.zeitpunkt : QDateTime::currentDateTime();
    z.zeile(QStringLiteral("0 HEAD"));
    z.zeile(QStringLiteral("1 SOUR Kindrel"));
    z.zeile(QStringLiteral("2 VERS 4"));
    z.zeile(QStringLiteral("2 NAME Kindrel"));
    z.zeile(QStringLiteral("2 CORP Quorn-Soft"));
    if (z.wert(3, QStringLiteral("ADDR"), o_.herstellerStrasse))
        z.wert(4, QStringLiteral("CONT"), o_.herstellerOrt);
    z.wert(3, QStringLiteral("PHON"), o_.herstellerTelefon);
    z.zeile(QStringLiteral("1 DEST PAF"));
    z.zeile(QStringLiteral("1 DATE ") +
            GEDdatum(double(ZIVIR1::Serial_aus_Datum(jetzt.date())), ZIVIR1::Maske_voll));
    z.zeile(QStringLiteral("2 TIME ") + jetzt.time().toString(QStringLiteral("HH:mm:ss")));
    z.zeile(QStringLiteral("1 SUBM @SUBM@"));
    z.zeile(utf8 ? QStringLiteral("1 CHAR UTF-8") : QStringLiteral("1 CHAR ANSI"));
    z.wert(1, QStringLiteral("FILE"), o_.zieldatei.trimmed());
    z.zeile(QStringLiteral("1 GEDC"));
    z.zeile(QStringLiteral("2 VERS 5.5"));
    z.zeile(QStringLiteral("2 FORM LINEAGE-LINKED"));
    z.zeile(QStringLiteral("0 @SUBM@ SUBM"));
    z.wert(1, QStringLiteral("NAME"), o_.absender.name.trimmed());
    z.wert(1, QStringLiteral("PHON"), o_.absender.telefon.trimmed());
    z.wert(1, QStringLiteral("ADDR"), o_.absender.adresse);
    z.wert(1, QStringLiteral("COMM"), o_.absender.anmerkung);
}

Ergebnis Lauf::ausfuehren()
{
    Ergebnis r;
    for (size_t i = 0; i < o_.ereignisarten.size(); ++i) {
        const Ereignisart& a = o_.ereignisarten[i];
        if (!artIndex_.emplace(a.index, qsizetype(arten_.size())).second)
            continue;
        const QString tag = a.gedtag.trimmed().toUpper();
        arten_.push_back({&a, tag, familienereignis(tag)});
    }
    gewaehlt_ = auswahl(b_, o_);
    gewaehltSet_.insert(gewaehlt_.begin(), gewaehlt_.end());
    if (o_.protokoll)
        o_.protokoll(txt(2035));
    if (o_.protokoll)
        o_.protokoll(txt(2036));

    // family table
    log(2037);
    fam_ = Familientabelle(b_, gewaehlt_, o_.abbrechen);
    log(2051);
    if (abgebrochen()) {
        r.status = Ergebnis::Abgebrochen;
        return r;
    }
    for (size_t i = 0; i < fam_.size(); ++i) {
        const qsizetype n = qsizetype(i + 1);
        famNummer_.emplace(fam_[i], n);
        if (fam_[i].mann)
            famVon_[fam_[i].mann].push_back(n);
        if (fam_[i].frau && fam_[i].frau != fam_[i].mann)
            famVon_[fam_[i].frau].push_back(n);
    }
    for (qint64 c : gewaehlt_) {
        const Person* p = b_.person(c);
        const Familie eltern{elternteil(gewaehltSet_, p->vater), elternteil(gewaehltSet_, p->mutter)};
        if (eltern.mann || eltern.frau)
            kinder_[eltern].push_back(c);
    }
    paareFinden();

    // persons
    log(2038);
    for (size_t i = 0; i < gewaehlt_.size(); ++i) {
        if (abgebrochen()) {
            r.status = Ergebnis::Abgebrochen;
            return r;
        }
        const Person* p = b_.person(gewaehlt_[i]);
        if (o_.info)
            o_.info(listnamekorrektur(p->listname));
        fortschritt(qsizetype(i), qsizetype(gewaehlt_.size()));
        person(*p);
        personenStuecke_.nehmenAb(personen_, 1 << 19);
    }
    personenStuecke_.nehmen(personen_);
    // families: built now, so that what they point to is written too; they stay last in the file
    log(2040);
    for (qsizetype n = 1; n <= qsizetype(fam_.size()); ++n) {
        if (abgebrochen()) {
            r.status = Ergebnis::Abgebrochen;
            return r;
        }
        fortschritt(n, qsizetype(fam_.size()));
        familie(n);
        familienStuecke_.nehmenAb(familien_, 1 << 19);
    }
    familienStuecke_.nehmen(familien_);
    // linked records: every record a written line points to, until nothing new is marked
    for (const auto& [ohne, text] : {std::pair{o_.ohneDokumente, 2042}, std::pair{o_.ohneNotizen, 2043},
                                     std::pair{o_.ohneOrte || o_.nurOrtsnamen, 2044}, std::pair{o_.ohneAdressen, 2049}})
        if (!ohne)
            log(text);
    while (!offen_.empty()) {
        if (abgebrochen()) {
            r.status = Ergebnis::Abgebrochen;
            return r;
        }
        const auto [a, c] = offen_.front();
        offen_.pop_front();
        satz(a, c);
    }

    Zeilen schluss;
    schluss.zeile(QStringLiteral("0 TRLR"));
    bool utf8 = !personenStuecke_.ansi || !familienStuecke_.ansi;
    for (const auto& s : saetze_)
        for (const auto& [c, t] : s)
            utf8 = utf8 || !cp1252::canEncode(t);
    Zeilen k;
    kopf(k, utf8);
    if (!utf8 && !cp1252::canEncode(k.text())) {
        utf8 = true;
        k.leeren();
        kopf(k, true);
    }

    QSaveFile datei(o_.zieldatei.trimmed());
    if (!datei.open(QIODevice::WriteOnly)) {
        r.fehler = QStringLiteral("Die Zieldatei kann nicht erstellt werden.\r\n"
                                  "Das Laufwerk oder die Zieldatei ist schreibgeschützt.\r\n"
                                  "Dies kann z.B. der Fall sein, falls Sie auf eine CD \r\n"
                                  "versuchen zu schreiben.");
        return r;
    }
    const auto schreiben = [&](const QString& t) {
        const QByteArray bytes = utf8 ? t.toUtf8() : cp1252::encode(t);
        datei.write(bytes);
        r.bytes += bytes.size();
    };
    // pieces already in UTF-8 go out as they are, or back to text and into the code page
    const auto stuecke = [&](const Stuecke& st) {
        for (const QByteArray& t : st.teile) {
            const QByteArray bytes = utf8 ? t : cp1252::encode(QString::fromUtf8(t));
            datei.write(bytes);
            r.bytes += bytes.size();
        }
    };
    schreiben(k.text());
    stuecke(personenStuecke_);
    for (const auto& s : saetze_) {
        QString block;
        for (const auto& [c, t] : s)
            block += t;
        schreiben(block);
        r.zeilen += block.count(QLatin1String("\r\n"));
    }
    stuecke(familienStuecke_);
    schreiben(schluss.text());
    if (!datei.commit()) {
        r.fehler = datei.errorString();
        return r;
    }
    if (o_.protokoll)
        o_.protokoll(txt(2041));
    r.status = Ergebnis::Fertig;
    r.utf8 = utf8;
    r.personen = qint64(gewaehlt_.size());
    r.familien = qint64(fam_.size());
    r.quellen = qint64(saetze_[SQuelle].size());
    r.notizen = qint64(saetze_[SNotiz].size());
    r.orte = qint64(saetze_[SOrt].size());
    r.adressen = qint64(saetze_[SAdresse].size());
    r.zeilen += k.anzahl() + personenStuecke_.zeilen + familienStuecke_.zeilen + 1;
    return r;
}

}  // namespace

std::vector<Ereignisart> ereignisartenLaden(const QString& ereignisMdb, const QString& sprache)
{
    std::vector<Ereignisart> v;
    auto d = db::Database::open(ereignisMdb, db::Database::Options{false, true, false});
    QString tabelle = sprache;
    if (tabelle.isEmpty() || !d->hasTable(tabelle))
        tabelle = QStringLiteral("Deutsch");
    if (!d->hasTable(tabelle))
        throw db::Error{db::ErrObjectNotFound, QStringLiteral("No event kinds in ") + ereignisMdb};
    auto ds = d->openDynaset(QStringLiteral("SELECT [Index], art, GEDTag FROM [%1] ORDER BY [Index]").arg(tabelle));
    if (ds->recordCount() > 0)
        for (ds->moveFirst(); !ds->eof(); ds->moveNext())
            v.push_back({int(ds->field(QStringLiteral("Index")).toInt()), ds->field(QStringLiteral("art")).text(),
                         ds->field(QStringLiteral("GEDTag")).text()});
    ds->close();
    d->close();
    return v;
}

std::vector<Familie> Familientabelle(const Bestand& b, const std::vector<qint64>& gewaehlt,
                                     const std::function<bool()>& abbrechen)
{
    std::vector<Familie> t;
    std::unordered_set<Familie, FamilieHash> da;
    const std::unordered_set<qint64> menge(gewaehlt.begin(), gewaehlt.end());
    const auto dazu = [&](const Familie& f) {
        if (da.insert(f).second)
            t.push_back(f);
    };
    for (qint64 c : gewaehlt) {
        if (abbrechen && abbrechen())
            break;
        const Person* p = b.person(c);
        if (!p)
            continue;
        const Familie f{elternteil(menge, p->vater), elternteil(menge, p->mutter)};
        if (f.mann || f.frau)
            dazu(f);
    }
    for (qint64 c : gewaehlt) {
        auto it = b.ehepartner.find(c);
        if (it == b.ehepartner.end())
            continue;
        for (qint64 z : it->second) {
            const Person* partner = b.person(z);
            if (z == c || !partner || !menge.count(z))
                continue;
            dazu(partner->geschlecht == u"M" ? Familie{z, c} : Familie{c, z});
        }
    }
    return t;
}

Ergebnis exportieren(const Bestand& b, const Optionen& o)
{
    Lauf l(b, o);
    return l.ausfuehren();
}

Ergebnis exportieren(db::Database& d, const Optionen& o)
{
    try {
        const Bestand b = Bestand_laden(d);
        return exportieren(b, o);
    } catch (const db::Error& e) {
        Ergebnis r;
        r.fehler = e.text;
        return r;
    }
}

QString Zusammenfassung(const Optionen& o, qint64 gewaehlt, const QString& datumtext)
{
    const auto txt = [&](int n) { return o.text ? o.text(n) : Sprachemodul::Text_holen(n); };
    const QString nl = QStringLiteral("\r\n");
    const auto namen = [&](const std::set<int>& arten, const std::set<int>& ohne) {
        QStringList l;
        for (const Ereignisart& a : o.ereignisarten)
            if (arten.count(a.index) && !ohne.count(a.index))
                l << a.art;
        return l;
    };
    QString s = txt(2074) + QString::number(gewaehlt) + nl;
    const QStringList immer = namen(o.ausschlussImmer, {});
    if (!immer.isEmpty())
        s += nl + txt(2075) + nl + immer.join(QLatin1String(", ")) + nl;
    QStringList daten;
    if (o.ohneDokumente)
        daten << txt(2046);
    if (o.ohneNotizen)
        daten << txt(2047);
    if (o.ohneOrte)
        daten << txt(2048);
    if (o.ohneAdressen)
        daten << txt(2050);
    if (!daten.isEmpty())
        s += nl + txt(2076) + nl + daten.join(QLatin1String(", ")) + nl;
    if (o.datumNach) {
        const QStringList nach = namen(o.ausschlussNachDatum, o.ausschlussImmer);
        if (!nach.isEmpty())
            s += nl + txt(2077) + datumtext + u':' + nl + nach.join(QLatin1String(", ")) + nl;
    }
    if (o.nurOrtsnamen && !o.ohneOrte)
        s += nl + QStringLiteral("Nur Ortsnamen exportieren ohne Details") + nl;
    return s;
}

}  // namespace Gedcomexport

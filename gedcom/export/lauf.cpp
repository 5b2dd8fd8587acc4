// The run: its stages in order (the kinds, the family table, the persons, the families, the
// records their lines point to, the file), the links between records and the event kinds.
#include "lauf.h"

#include "lauf_intern.h"

#include "base/saetze/namenszeichen.h"
#include "genealogy/datum.h"
#include "rtf/rtf.h"
#include "sys/sys.h"

#include <algorithm>
#include <cmath>

namespace Gedcomexport {

namespace intern {

bool familienereignis(const QString& tag)
{
    static const char* const paar[] = {"MARR", "DIV", "ANUL", "DIVF", "ENGA", "MARB", "MARC", "MARL", "MARS"};
    for (const char* t : paar)
        if (tag == QLatin1String(t))
            return true;
    return false;
}

bool auchFamilienereignis(const QString& tag)
{
    return tag == QLatin1String("CENS") || tag == QLatin1String("EVEN") || tag == QLatin1String("RESI");
}

bool mitJa(const QString& tag)
{
    return tag == QLatin1String("BIRT") || tag == QLatin1String("CHR") || tag == QLatin1String("DEAT") || familienereignis(tag);
}

namespace {

// The chosen persons in Counter order.
std::vector<qint64> auswahl(Bestand& b, const Optionen& o)
{
    return o.personen ? b.vorhandene(*o.personen) : b.markierte();
}

// The connection's page cache made small for the run and set back after it: the run reads each
// record once, and a large cache would only fill with pages that are not read again.
class Seitencache {
public:
    explicit Seitencache(db::Database& d) : d_(d), alt_(d.scalar(QStringLiteral("PRAGMA cache_size")).toInt())
    {
        d_.execute(QStringLiteral("PRAGMA cache_size=-4096"));
    }
    ~Seitencache()
    {
        try {
            d_.execute(QStringLiteral("PRAGMA cache_size=%1").arg(alt_));
        } catch (const db::Error&) {
        }
    }
    Seitencache(const Seitencache&) = delete;
    Seitencache& operator=(const Seitencache&) = delete;

private:
    db::Database& d_;
    qint64 alt_;
};

// The plain texts klartext() keeps.
constexpr qsizetype Klartexte = 4096;

}  // namespace

QString Lauf::anzeigename(const QString& listname) const
{
    return listnamekorrektur(Saetze::listname_zeigen(listname, b_.anzeige())).trimmed();
}

QString Lauf::klartext(const QString& rtf)
{
    if (rtf.isEmpty())
        return {};
    // without the blanks and empty lines the rich text has at its ends
    if (rtf.size() > 1024)
        return rtf::toPlain(rtf).trimmed();
    auto it = klar_.constFind(rtf);
    if (it != klar_.constEnd())
        return it.value();
    const QString t = rtf::toPlain(rtf).trimmed();
    if (klar_.size() >= Klartexte)
        klar_.clear();
    klar_.insert(rtf, t);
    return t;
}

const Lauf::Artinfo& Lauf::art(int index) const
{
    static const Artinfo keine;
    auto it = artIndex_.find(index);
    if (it != artIndex_.end())
        return arten_[size_t(it->second)];
    return arten_.empty() ? keine : arten_.front();
}

bool Lauf::ausgeschlossen(int art, double datum) const
{
    if (o_.ausschlussImmer.count(art))
        return true;
    return o_.datumNach && o_.ausschlussNachDatum.count(art) && datum > double(*o_.datumNach) &&
           std::llround(datum) != ZIVIR1::Datum_unbekannt;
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
    const Ort* o = b_.ort(ort);
    if (!o)
        return;
    if (o_.nurOrtsnamen)
        z.wert(ebene, QStringLiteral("PLAC"), o->name);
    else {
        z.verweis(ebene, QLatin1StringView("PLAC"), 'P', ort);
        markieren(SOrt, ort);
    }
}

void Lauf::notizzeile(Zeilen& z, int ebene, qint64 ref)
{
    if (ref <= 0 || o_.ohneNotizen || !b_.notizDa(ref))
        return;
    z.verweis(ebene, QLatin1StringView("NOTE"), 'N', ref);
    markieren(SNotiz, ref);
}

void Lauf::verweise(Zeilen& z, const std::vector<Verweis>& v, int ebene, qint64 ohneNotiz, qint64 ohneOrt)
{
    for (const Verweis& x : v) {
        if ((x.artZiel == u'R' && x.ziel == ohneNotiz) || (x.artZiel == u'O' && x.ziel == ohneOrt))
            continue;
        if (x.artZiel == u'A') {
            if (!o_.ohneAdressen && b_.adresseDa(x.ziel)) {
                z.verweis(ebene, QLatin1StringView("ADDR"), 'A', x.ziel);
                markieren(SAdresse, x.ziel);
            }
        } else if (x.artZiel == u'U') {
            if (!o_.ohneDokumente && b_.dokumentDa(x.ziel)) {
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

void Lauf::artenBauen()
{
    for (size_t i = 0; i < o_.ereignisarten.size(); ++i) {
        const Ereignisart& a = o_.ereignisarten[i];
        if (!artIndex_.emplace(a.index, qsizetype(arten_.size())).second)
            continue;
        const QString tag = a.gedtag.trimmed().toUpper();
        arten_.push_back({&a, tag, familienereignis(tag)});
    }
}

// The family table, its entries' numbers, the children of each couple and the couples' events.
bool Lauf::familienBauen()
{
    log(2037);
    Kreis k = b_.kreis(gewaehlt_);
    gewaehlt_.clear();
    for (const Mitglied& m : k.personen)
        gewaehlt_.push_back(m.counter);
    fam_ = Familientabelle(k, o_.abbrechen);
    log(2051);
    if (abgebrochen())
        return false;
    elternFinden(k);
    // of the chosen persons only the sex is needed further
    std::vector<char> geschlecht;
    geschlecht.reserve(k.personen.size());
    for (const Mitglied& m : k.personen)
        geschlecht.push_back(m.geschlecht);
    k = {};
    // the chosen persons' rows of the events couples may carry: of the kinds that belong to
    // couples or that persons and couples share (a kind not in the list counts as the first)
    const auto paarart = [](const Artinfo& a) { return a.familie || auchFamilienereignis(a.tag); };
    const bool ausser = !arten_.empty() && paarart(arten_.front());
    std::vector<int> arten;
    for (const Artinfo& a : arten_)
        if (paarart(a) != ausser)
            arten.push_back(a.art->index);
    b_.teilnahmen(arten, ausser, [&](qint64 c, qint64 zeile, const Teilnahme& t) {
        if (t.ursprung.toLower() == u'd' && std::binary_search(gewaehlt_.begin(), gewaehlt_.end(), c) &&
            !ausgeschlossen(t.art, t.datum) && paarart(art(t.art)))
            paar_.push_back({c, t.ereignis, zeile, t.art, t.ursprung == u'd'});
    });
    // by person in stored order
    std::sort(paar_.begin(), paar_.end(), [](const Paarteilnahme& x, const Paarteilnahme& y) {
        return x.person != y.person ? x.person < y.person : x.zeile < y.zeile;
    });
    paareFinden();
    einzelneFinden(geschlecht);
    std::stable_sort(paarEreignisse_.begin(), paarEreignisse_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    paar_ = {};
    familienereignisse_ = {};
    imPaar_.assign(auchImPaar_.begin(), auchImPaar_.end());
    std::sort(imPaar_.begin(), imPaar_.end());
    auchImPaar_ = {};
    const auto stelle = [&](qint64 c) {
        return qint32(std::lower_bound(gewaehlt_.begin(), gewaehlt_.end(), c) - gewaehlt_.begin());
    };
    for (size_t i = 0; i < fam_.size(); ++i) {
        const qint32 n = qint32(i + 1);
        if (fam_[i].mann)
            famVon_.emplace_back(stelle(fam_[i].mann), n);
        if (fam_[i].frau && fam_[i].frau != fam_[i].mann)
            famVon_.emplace_back(stelle(fam_[i].frau), n);
    }
    std::sort(famVon_.begin(), famVon_.end());
    // what only the table needed goes back to the system before the records are read
    sys::returnFreeMemory();
    return true;
}

// Each chosen person's parents' entry (the table holds every chosen couple of parents before
// the families of one spouse the run adds) and each entry's children.
void Lauf::elternFinden(const Kreis& k)
{
    // the couples with their entry numbers, ordered (of equal couples the first)
    std::vector<std::pair<Familie, qint32>> nummer;
    nummer.reserve(fam_.size());
    for (size_t i = 0; i < fam_.size(); ++i)
        nummer.emplace_back(fam_[i], qint32(i + 1));
    const auto vor = [](const Familie& x, const Familie& y) { return x.mann != y.mann ? x.mann < y.mann : x.frau < y.frau; };
    std::stable_sort(nummer.begin(), nummer.end(), [&](const auto& x, const auto& y) { return vor(x.first, y.first); });
    famc_.assign(k.personen.size(), 0);
    for (size_t i = 0; i < k.personen.size(); ++i) {
        const Mitglied& m = k.personen[i];
        const Familie eltern{elternteil(gewaehlt_, m.vater), elternteil(gewaehlt_, m.mutter)};
        if (!eltern.mann && !eltern.frau)
            continue;
        const auto it = std::lower_bound(nummer.begin(), nummer.end(), eltern,
                                         [&](const std::pair<Familie, qint32>& x, const Familie& f) { return vor(x.first, f); });
        if (it != nummer.end() && it->first == eltern) {
            famc_[i] = it->second;
            kinder_.emplace_back(it->second, qint32(i));
        }
    }
    std::sort(kinder_.begin(), kinder_.end());
}

bool Lauf::personenSchreiben()
{
    log(2038);
    // the persons in one walk in Counter order, the chosen ones written as they come
    b_.vorlesen(gewaehlt_, mitVerweisen());
    Person p;
    for (size_t i = 0; i < gewaehlt_.size() && b_.naechstePerson(p);) {
        while (i < gewaehlt_.size() && gewaehlt_[i] < p.counter)  // gone since the run began
            ++i;
        if (i == gewaehlt_.size() || gewaehlt_[i] != p.counter)
            continue;
        if (abgebrochen())
            return false;
        if (o_.info)
            o_.info(anzeigename(p.listname));
        fortschritt(qsizetype(i), qsizetype(gewaehlt_.size()));
        person(p, i);
        personenStuecke_.nehmenAb(personen_, 1 << 19);
        ++i;
    }
    personenStuecke_.nehmen(personen_);
    return true;
}

// The families: built after the persons, so that what they point to is written too; they stay
// last in the file.
bool Lauf::familienSchreiben()
{
    log(2040);
    for (qsizetype n = 1; n <= qsizetype(fam_.size()); ++n) {
        if (abgebrochen())
            return false;
        fortschritt(n, qsizetype(fam_.size()));
        familie(n);
        familienStuecke_.nehmenAb(familien_, 1 << 19);
    }
    familienStuecke_.nehmen(familien_);
    return true;
}

// The linked records: every record a written line points to, until nothing new is marked.
bool Lauf::verknuepfteSchreiben()
{
    for (const auto& [ohne, text] : {std::pair{o_.ohneDokumente, 2042}, std::pair{o_.ohneNotizen, 2043},
                                     std::pair{o_.ohneOrte || o_.nurOrtsnamen, 2044}, std::pair{o_.ohneAdressen, 2049}})
        if (!ohne)
            log(text);
    while (!offen_.empty()) {
        if (abgebrochen())
            return false;
        const auto [a, c] = offen_.front();
        offen_.pop_front();
        satz(a, c);
    }
    return true;
}

Ergebnis Lauf::ausfuehren()
{
    artenBauen();
    gewaehlt_ = auswahl(b_, o_);
    if (o_.protokoll)
        o_.protokoll(txt(2035));
    if (o_.protokoll)
        o_.protokoll(txt(2036));
    if (!familienBauen() || !personenSchreiben() || !familienSchreiben() || !verknuepfteSchreiben()) {
        Ergebnis r;
        r.status = Ergebnis::Abgebrochen;
        return r;
    }
    const Ergebnis r = dateiSchreiben();
    // The file written whole: the bar stands full.
    if (r.status == Ergebnis::Fertig && o_.prozent)
        o_.prozent(100);
    return r;
}

}  // namespace intern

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

Ergebnis exportieren(db::Database& d, const Optionen& o)
{
    try {
        const db::ReadTransaction lesen(d);
        const intern::Seitencache klein(d);
        Bestand b(d);
        intern::Lauf l(b, o);
        return l.ausfuehren();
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

// The run: its stages in order (the kinds, the family table, the persons, the families, the
// records their lines point to, the file), the links between records and the event kinds.
#include "lauf.h"

#include "lauf_intern.h"

#include "base/saetze/namenszeichen.h"
#include "genealogy/datum.h"
#include "rtf/rtf.h"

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

}  // namespace

QString Lauf::anzeigename(const Person& p) const
{
    return listnamekorrektur(Saetze::listname_zeigen(p.listname, b_.anzeige)).trimmed();
}

QString Lauf::klartext(const QString& rtf, bool merken)
{
    if (rtf.isEmpty())
        return {};
    // without the blanks and empty lines the rich text has at its ends
    if (rtf.size() > 1024 || !merken)
        return rtf::toPlain(rtf).trimmed();
    auto it = klar_.find(rtf);
    if (it == klar_.end())
        it = klar_.insert(rtf, rtf::toPlain(rtf).trimmed());
    return it.value();
}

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
    fam_ = Familientabelle(b_, gewaehlt_, o_.abbrechen);
    log(2051);
    if (abgebrochen())
        return false;
    paareFinden();
    einzelneFinden();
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
    return true;
}

bool Lauf::personenSchreiben()
{
    log(2038);
    for (size_t i = 0; i < gewaehlt_.size(); ++i) {
        if (abgebrochen())
            return false;
        const Person* p = b_.person(gewaehlt_[i]);
        if (o_.info)
            o_.info(anzeigename(*p));
        fortschritt(qsizetype(i), qsizetype(gewaehlt_.size()));
        person(*p);
        personenStuecke_.nehmenAb(personen_, 1 << 19);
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
    gewaehltSet_.insert(gewaehlt_.begin(), gewaehlt_.end());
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

Ergebnis exportieren(const Bestand& b, const Optionen& o)
{
    intern::Lauf l(b, o);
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

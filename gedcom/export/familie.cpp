// The family table and the families' records: spouses, children and the couples' events.
#include "lauf_intern.h"

#include <algorithm>

namespace Gedcomexport {

namespace {

int rang(const Person& p)
{
    return p.geschlecht == u"M" ? 0 : p.geschlecht == u"W" ? 2 : 1;
}

}  // namespace

std::vector<Familie> Familientabelle(const Bestand& b, const std::vector<qint64>& gewaehlt,
                                     const std::function<bool()>& abbrechen)
{
    std::vector<Familie> t;
    std::unordered_set<Familie, intern::FamilieHash> da;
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
        const Familie f{intern::elternteil(menge, p->vater), intern::elternteil(menge, p->mutter)};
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
            // The husband: the man, else one of unknown sex beside a woman, so that both sides give
            // the same couple.
            const Person* ich = b.person(c);
            const int r1 = ich ? rang(*ich) : 1, r2 = rang(*partner);
            dazu(r2 < r1 || (r2 == r1 && r2 == 0) ? Familie{z, c} : Familie{c, z});
        }
    }
    return t;
}

namespace intern {

// The events each couple of the table writes in its record: those of both spouses as main
// persons whose tag belongs to couples, or is one that persons and couples share.
void Lauf::paareFinden()
{
    paarEreignisse_.assign(fam_.size(), {});
    for (size_t i = 0; i < fam_.size(); ++i) {
        const Familie& f = fam_[i];
        if (!f.mann || !f.frau)
            continue;
        std::vector<std::pair<qint64, bool>> ihre;  // the wife's events, whether she is a main person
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

void Lauf::einzelneFinden()
{
    std::unordered_map<qint64, size_t> allein;  // spouse -> the first entry with that spouse alone
    for (size_t i = fam_.size(); i-- > 0;)
        if (!fam_[i].mann != !fam_[i].frau)
            allein[fam_[i].mann ? fam_[i].mann : fam_[i].frau] = i;
    for (qint64 c : gewaehlt_) {
        for (const Teilnahme& t : b_.teilnahmenVon(c)) {
            if (t.ursprung != u'd' || familienereignisse_.count(t.ereignis))
                continue;
            const Ereignis* e = b_.ereignis(t.ereignis);
            if (!e || !art(e->art).familie || ausgeschlossen(*e))
                continue;
            auto it = allein.find(c);
            if (it == allein.end()) {
                // the column of the spouse as the FAMS lines read it
                fam_.push_back(b_.person(c)->geschlecht == u"M" ? Familie{c, 0} : Familie{0, c});
                paarEreignisse_.emplace_back();
                it = allein.emplace(c, fam_.size() - 1).first;
            }
            paarEreignisse_[it->second].push_back(e->counter);
            familienereignisse_.insert(e->counter);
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
                o_.info(anzeigename(*b_.person(k)));
        }
    for (qint64 c : paarEreignisse_[size_t(n - 1)]) {
        const Ereignis& e = *b_.ereignis(c);
        const Artinfo& k = art(e.art);
        QString tag = k.tag;
        const Nachleser::Texte t = nach_.ereignistexte(e);
        const QString kurzMitTyp = t.kurz.trimmed();
        QString lang = klartext(t.text, e.text != Bestand::Nachlesen).trimmed();
        QString typ = tag == u"EVEN" ? typtext(e, k, lang, kurzMitTyp) : QString();  // as in the persons' records
        if (eigenerTag(typ)) {
            tag = typ;
            typ.clear();
        }
        const QString kurz = ohneTyp(kurzMitTyp, typ);
        const QString datum =
            Ereignisdatum(Datumswert(e.datum, b_.text(e.maske), b_.text(e.ca), e.bis, b_.text(e.bisMaske)), lang);
        ereigniszeile(z, tag, QString(), datum, e.ort);
        z.wert(2, QStringLiteral("TYPE"), typ);
        z.datum(2, datum);
        const bool mitKurz = z.wert(2, QStringLiteral("NOTE"), kurz);
        z.wert(mitKurz ? 3 : 2, QStringLiteral("NOTE"), lang);
        z.wert(2, QStringLiteral("CAUS"), t.grund);
        ortzeile(z, 2, e.ort);
        notizzeile(z, 2, e.referenz);
        verweise(z, u'E', e.counter, 2);
    }
}

}  // namespace intern

}  // namespace Gedcomexport

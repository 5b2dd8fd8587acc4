// The family table and the families' records: spouses, children and the couples' events.
#include "lauf_intern.h"

#include <algorithm>
#include <optional>

namespace Gedcomexport {

namespace {

int rang(const Mitglied& p)
{
    return p.geschlecht == 'M' ? 0 : p.geschlecht == 'W' ? 2 : 1;
}

}  // namespace

std::vector<Familie> Familientabelle(const Kreis& k, const std::function<bool()>& abbrechen)
{
    std::vector<Familie> t;
    std::unordered_set<Familie, intern::FamilieHash> da;
    const auto person = [&](qint64 c) -> const Mitglied* {
        const auto it =
            std::lower_bound(k.personen.begin(), k.personen.end(), c, [](const Mitglied& m, qint64 x) { return m.counter < x; });
        return it != k.personen.end() && it->counter == c ? &*it : nullptr;
    };
    const auto elternteil = [&](qint64 c) { return c != 0 && person(c) ? c : 0; };
    const auto dazu = [&](const Familie& f) {
        if (da.insert(f).second)
            t.push_back(f);
    };
    for (const Mitglied& p : k.personen) {
        if (abbrechen && abbrechen())
            break;
        const Familie f{elternteil(p.vater), elternteil(p.mutter)};
        if (f.mann || f.frau)
            dazu(f);
    }
    // each person's spouses in the stored order of the links, either way round
    std::vector<std::pair<qint64, qint64>> partner;
    partner.reserve(k.ehen.size() * 2);
    for (const auto& [a, z] : k.ehen)
        if (a != z) {
            partner.emplace_back(a, z);
            partner.emplace_back(z, a);
        }
    std::stable_sort(partner.begin(), partner.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const Mitglied& ich : k.personen) {
        const qint64 c = ich.counter;
        auto it = std::lower_bound(partner.begin(), partner.end(), c, [](const auto& x, qint64 v) { return x.first < v; });
        for (; it != partner.end() && it->first == c; ++it) {
            const qint64 z = it->second;
            const Mitglied* p = person(z);
            if (!p)
                continue;
            // The husband: the man, else one of unknown sex beside a woman, so that both sides give
            // the same couple.
            const int r1 = rang(ich), r2 = rang(*p);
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
    paarEreignisse_.clear();
    for (size_t i = 0; i < fam_.size(); ++i) {
        const Familie& f = fam_[i];
        if (!f.mann || !f.frau)
            continue;
        // the wife's rows, each with whether she is a main person
        const auto ihre = paarVon(f.frau);
        if (ihre.first == ihre.second)
            continue;
        const auto seine = paarVon(f.mann);
        for (auto t = seine.first; t != seine.second; ++t) {
            const qint64 ereignis = t->ereignis;
            const auto sie =
                std::find_if(ihre.first, ihre.second, [&](const Paarteilnahme& x) { return x.ereignis == ereignis; });
            if (sie == ihre.second)
                continue;
            const Artinfo& k = art(t->art);
            // an event persons have too only when both are its main persons
            if (!k.familie && !(t->haupt && sie->haupt))
                continue;
            if (!familienereignisse_.insert(t->ereignis).second)
                continue;
            paarEreignisse_.emplace_back(i, t->ereignis);
            if (!k.familie)
                auchImPaar_.insert(t->ereignis);
        }
    }
}

void Lauf::einzelneFinden(const std::vector<char>& geschlecht)
{
    std::unordered_map<qint64, size_t> allein;  // spouse -> the first entry with that spouse alone
    for (size_t i = fam_.size(); i-- > 0;)
        if (!fam_[i].mann != !fam_[i].frau)
            allein[fam_[i].mann ? fam_[i].mann : fam_[i].frau] = i;
    for (size_t i = 0; i < gewaehlt_.size(); ++i) {
        const qint64 c = gewaehlt_[i];
        const auto seine = paarVon(c);
        for (auto t = seine.first; t != seine.second; ++t) {
            if (!t->haupt || familienereignisse_.count(t->ereignis) || !art(t->art).familie)
                continue;
            auto it = allein.find(c);
            if (it == allein.end()) {
                // the column of the spouse as the FAMS lines read it
                fam_.push_back(geschlecht[i] == 'M' ? Familie{c, 0} : Familie{0, c});
                it = allein.emplace(c, fam_.size() - 1).first;
            }
            paarEreignisse_.emplace_back(it->second, t->ereignis);
            familienereignisse_.insert(t->ereignis);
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
    for (auto it = std::lower_bound(kinder_.begin(), kinder_.end(), std::pair<qint32, qint32>(qint32(n), 0));
         it != kinder_.end() && it->first == n; ++it) {
        const qint64 kind = gewaehlt_[size_t(it->second)];
        z.verweis(1, QLatin1StringView("CHIL"), 'I', kind);
        if (o_.info)
            o_.info(anzeigename(b_.listname(kind)));
    }
    const auto vor = [](const std::pair<size_t, qint64>& x, size_t i) { return x.first < i; };
    for (auto it = std::lower_bound(paarEreignisse_.begin(), paarEreignisse_.end(), size_t(n - 1), vor);
         it != paarEreignisse_.end() && it->first == size_t(n - 1); ++it) {
        const std::optional<Ereignis> gelesen = b_.ereignis(it->second);
        if (!gelesen)
            continue;
        const Ereignis& e = *gelesen;
        const Artinfo& k = art(e.art);
        QString tag = k.tag;
        const QString kurzMitTyp = e.kurztext.trimmed();
        QString lang = klartext(e.text).trimmed();
        QString typ = tag == u"EVEN" ? typtext(e, k, lang, kurzMitTyp) : QString();  // as in the persons' records
        if (eigenerTag(typ)) {
            tag = typ;
            typ.clear();
        }
        const QString kurz = ohneTyp(kurzMitTyp, typ);
        const QString datum = Ereignisdatum(Datumswert(e.datum, e.maske, e.ca, e.bis, e.bisMaske), lang);
        ereigniszeile(z, tag, QString(), datum, e.ort);
        z.wert(2, QStringLiteral("TYPE"), typ);
        z.datum(2, datum);
        const bool mitKurz = z.wert(2, QStringLiteral("NOTE"), kurz);
        z.wert(mitKurz ? 3 : 2, QStringLiteral("NOTE"), lang);
        z.wert(2, QStringLiteral("CAUS"), e.grund);
        ortzeile(z, 2, e.ort);
        notizzeile(z, 2, e.referenz);
        verweise(z, u'E', e.counter, 2);
    }
}

}  // namespace intern

}  // namespace Gedcomexport

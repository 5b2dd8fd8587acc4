#include "pruefungen.h"

#include "base/dateienmodul.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/saetze/bilder.h"
#include "base/saetze/diagramme.h"
#include "base/saetze/ereignisse.h"
#include "base/saetze/namenszeichen.h"
#include "base/saetze/personen.h"
#include "base/saetze/verknuepfungen.h"
#include "base/sprachemodul.h"
#include "genealogy/datum.h"
#include "genealogy/kekule.h"

#include "rtf/rtf.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

namespace Pruefung {

using Sprachemodul::T;

namespace {

// Every person, read in one pass, with a lookup by number.
using Person = Saetze::Personen::Eckdaten;
struct Personenbestand {
    std::vector<Person> liste;
    QHash<qint64, int> platz;
    // geordnet: the list in list-name order; otherwise in the order of the table, for checks that
    // put only their findings in that order (Listenordnung).
    explicit Personenbestand(db::Database& db, bool geordnet = true) : liste(Saetze::Personen::alle_eckdaten(db, geordnet))
    {
        platz.reserve(qsizetype(liste.size()));
        for (size_t i = 0; i < liste.size(); ++i)
            platz.insert(liste[i].nummer, int(i));
    }
    // The person of that number, nullptr for 0 or a number without person.
    const Person* finden(qint64 n) const
    {
        const auto it = platz.constFind(n);
        return n == 0 || it == platz.constEnd() ? nullptr : &liste[size_t(*it)];
    }
};

// The distinct spouse links (Art 'E') of every person, read in one pass: per person the other
// partner of each link (the person itself for a link from it to itself).
class Ehelinks {
public:
    explicit Ehelinks(db::Database& db)
    {
        Saetze::Verknuepfungen::alle_ehezeilen(db, [this](qint64 ziel, qint64 quelle) {
            m_partner[quelle].push_back(ziel != quelle ? ziel : quelle);
            if (ziel != quelle)
                m_partner[ziel].push_back(quelle);
        });
    }
    const std::vector<qint64>& partner(qint64 p) const
    {
        static const std::vector<qint64> keine;
        const auto it = m_partner.constFind(p);
        return it == m_partner.constEnd() ? keine : *it;
    }

private:
    QHash<qint64, std::vector<qint64>> m_partner;
};

// A person's event links with their event's date, kind and role; each pair of event and role once
// (the role compared exactly, "d" is not "D"); links to missing events left out.
struct Teilnahme {
    double datum = 0;
    qint64 art = 0;
    bool eigen = false;  // role "d"
};
class Lebenslaeufe {
public:
    explicit Lebenslaeufe(db::Database& db)
    {
        // Flat tables sorted by number: a scan of each table, then lookups by halving.
        struct Ereignis {
            qint64 counter;
            double datum;
            qint64 art;
        };
        std::vector<Ereignis> ereignisse;
        Saetze::Ereignisse::alle_datierungen(db, [&ereignisse](const Saetze::Ereignisse::Datierung& e) {
            // The later end of a period counts, an open end does not.
            ereignisse.push_back({e.nummer, e.bis > e.von && e.bis != double(ZIVIR1::Datum_unbekannt) ? e.bis : e.von, e.art});
        });
        // Of rows with the same number the last read counts.
        std::stable_sort(ereignisse.begin(), ereignisse.end(),
                         [](const Ereignis& a, const Ereignis& b) { return a.counter < b.counter; });
        struct Link {
            qint64 quelle, ziel;
            int rolle;  // the role text's number in `rollen`
        };
        std::vector<Link> links;
        QHash<QString, int> rollen;
        Saetze::Verknuepfungen::alle_ereignislinks(db, [&](qint64 person, qint64 ereignis, const QString& rolle) {
            auto r = rollen.constFind(rolle);
            if (r == rollen.constEnd())
                r = rollen.insert(rolle, int(rollen.size()));
            links.push_back({person, ereignis, *r});
        });
        const int eigen = rollen.value(QStringLiteral("d"), -1);
        const auto vor = [](const Link& a, const Link& b) {
            return std::tie(a.quelle, a.ziel, a.rolle) < std::tie(b.quelle, b.ziel, b.rolle);
        };
        std::sort(links.begin(), links.end(), vor);
        links.erase(
            std::unique(links.begin(), links.end(), [&](const Link& a, const Link& b) { return !vor(a, b) && !vor(b, a); }),
            links.end());
        // The event of a number: the last row of that number. Numbers that are dense (as the
        // program gives them) are looked up in a table by number, others by halving.
        std::vector<int> nachNummer;
        if (!ereignisse.empty() && ereignisse.front().counter >= 0 &&
            ereignisse.back().counter < 4 * qint64(ereignisse.size()) + 1024) {
            nachNummer.assign(size_t(ereignisse.back().counter) + 1, -1);
            for (size_t i = 0; i < ereignisse.size(); ++i)
                nachNummer[size_t(ereignisse[i].counter)] = int(i);
        }
        const auto finden = [&](qint64 n) -> const Ereignis* {
            if (!nachNummer.empty()) {
                if (n < 0 || n >= qint64(nachNummer.size()) || nachNummer[size_t(n)] < 0)
                    return nullptr;
                return &ereignisse[size_t(nachNummer[size_t(n)])];
            }
            const auto e = std::upper_bound(ereignisse.begin(), ereignisse.end(), n,
                                            [](qint64 k, const Ereignis& x) { return k < x.counter; });
            return e == ereignisse.begin() || std::prev(e)->counter != n ? nullptr : &*std::prev(e);
        };
        for (const Link& l : links) {
            const Ereignis* e = finden(l.ziel);
            if (!e)
                continue;
            if (m_personen.empty() || m_personen.back() != l.quelle) {
                m_personen.push_back(l.quelle);
                m_anfang.push_back(m_teilnahmen.size());
            }
            m_teilnahmen.push_back({e->datum, e->art, l.rolle == eigen});
        }
        m_anfang.push_back(m_teilnahmen.size());
    }
    std::span<const Teilnahme> links(qint64 person) const
    {
        const auto it = std::lower_bound(m_personen.begin(), m_personen.end(), person);
        if (it == m_personen.end() || *it != person)
            return {};
        const size_t i = size_t(it - m_personen.begin());
        return {m_teilnahmen.data() + m_anfang[i], m_anfang[i + 1] - m_anfang[i]};
    }

private:
    std::vector<qint64> m_personen;  // ascending, each with links
    std::vector<size_t> m_anfang;    // per person its first entry, then the end
    std::vector<Teilnahme> m_teilnahmen;
};

// A finding of a life-history check: its node text, picture and detail.
struct Fund {
    QString text;
    int bild = 0;
    QString detail;
};

void Listenordnung(std::vector<const Person*>& personen);

// The common walk of the four life-history checks: bewerten(person, links) gives the person's
// finding or none. The persons are walked in the table's order, the findings reported in list-name
// order.
template <class F>
void Lebenslauf_durchlaufen(db::Database& db, Bericht& b, F&& bewerten)
{
    b.beginnen();
    const Personenbestand personen(db, false);
    if (personen.liste.empty())
        return;
    b.bereich(qint64(personen.liste.size()));
    const Lebenslaeufe laeufe(db);
    std::vector<const Person*> funde;
    QHash<const Person*, Fund> was;
    qint64 i = 0;
    for (const Person& p : personen.liste) {
        if (std::optional<Fund> f = bewerten(p, laeufe.links(p.nummer))) {
            funde.push_back(&p);
            was.insert(&p, std::move(*f));
        }
        b.fortschritt(++i);
    }
    Listenordnung(funde);
    for (const Person* p : funde) {
        const Fund& f = was[p];
        b.melden(u'D', p->nummer, f.text, f.bild, f.detail);
    }
}

// Persons put in list-name order, as the layer reads it: a Null list name first, then the list
// names by the engine's text collation, equal names by rowid.
void Listenordnung(std::vector<const Person*>& personen)
{
    struct Schluessel {
        const Person* person;
        QByteArray name;
    };
    std::vector<Schluessel> k;
    k.reserve(personen.size());
    for (const Person* p : personen)
        k.push_back({p, p->listname.toUtf8()});
    std::sort(k.begin(), k.end(), [](const Schluessel& a, const Schluessel& b) {
        if (a.person->ohne_listname != b.person->ohne_listname)
            return a.person->ohne_listname;
        if (const int c = db::compareUtf8(a.name.constData(), int(a.name.size()), b.name.constData(), int(b.name.size())); c != 0)
            return c < 0;
        return a.person->rowid < b.person->rowid;
    });
    for (size_t i = 0; i < k.size(); ++i)
        personen[i] = k[i].person;
}

// The walk of the checks that report a person with text n and "[Person]": fehlt(person) decides;
// mit_ereignissen lets pending window events through per person. The persons may stand in any
// order: the findings are reported in list-name order.
template <class F>
void Personen_pruefen(Bericht& b, const std::vector<Person>& personen, int n, F&& fehlt, bool mit_ereignissen = false)
{
    if (personen.empty())
        return;
    b.bereich(qint64(personen.size()));
    qint64 i = 0;
    std::vector<const Person*> funde;
    for (const Person& p : personen) {
        if (mit_ereignissen)
            b.ereignisse_verarbeiten();
        if (fehlt(p))
            funde.push_back(&p);
        b.fortschritt(++i);
    }
    Listenordnung(funde);
    for (const Person* p : funde) {
        const QString name = Personenname(p->listname, p->vnamen, p->nnamen);
        b.melden(u'D', p->nummer, name, 0, T(n).replace(QStringLiteral("[Person]"), name));
    }
}

QString aufgefuellt(const QString& s, int laenge)
{
    return s.leftJustified(laenge, u' ', true);
}

}  // namespace

// ---- names and life expectancy ----

void Namen_ohne(db::Database& db, Bericht& b)
{
    b.beginnen();
    // Only the rows without a name are sorted (the engine's trim takes the blanks textzahl::trim takes).
    const std::vector<Saetze::Personen::Namenlos> zeilen = Saetze::Personen::ohne_namen(db);
    if (zeilen.empty())
        return;
    b.bereich(qint64(zeilen.size()));
    qint64 i = 0;
    for (const Saetze::Personen::Namenlos& z : zeilen) {
        if (textzahl::trim(z.name).isEmpty()) {
            // Blanks and line breaks alone are no name, in whatever order they stand.
            QString klar = rtf::toPlain(z.namenrtf);
            klar = textzahl::trim(klar.remove(u'\r').remove(u'\n'));
            if (klar.isEmpty()) {
                const QString kopf = T(7631).replace(QStringLiteral("[Nr]"), QString::number(z.nummer));
                b.melden(u'D', z.nummer, aufgefuellt(kopf, 50) + z.listname.mid(50), 0, T(7652));
            }
        }
        b.fortschritt(++i);
    }
}

void Namen_Definition_fehlt(db::Database& db, Bericht& b)
{
    b.beginnen();
    // The persons with a name word whose kind is empty (or Null): only they are sorted.
    Personen_pruefen(b, Saetze::Personen::mit_namenwort_ohne_art(db), 7654, [](const Person&) { return true; });
}

void Lebenserwartung_ueberschritten(db::Database& db, Bericht& b)
{
    b.beginnen();
    const qint64 L = textzahl::ganz64(
        textzahl::val(INI::lesen(QStringLiteral("Ereignisse"), QStringLiteral("Lebenserwartung"), QStringLiteral("80"))));
    const QString meldung = T(7650).replace(QStringLiteral("[Lebenserwartung]"), Nummerntext(L));
    // Only the lives that can be longer than L years are sorted: more than L calendar years
    // apart are at least 365·L days.
    const std::vector<Saetze::Personen::Lebensspanne> zeilen =
        Saetze::Personen::lebensspannen(db, L > 1 ? double(365 * (L - 1)) : -1e300);
    if (zeilen.empty())
        return;
    b.bereich(qint64(zeilen.size()));
    qint64 i = 0;
    for (const Saetze::Personen::Lebensspanne& z : zeilen) {
        const qint64 D = ZIVIR1::Datum_aus_Serial(z.tod).year() - ZIVIR1::Datum_aus_Serial(z.geburt).year();
        if (D > L) {
            const QString name = Personenname(z.listname, z.vnamen, z.nnamen);
            b.melden(u'D', z.nummer, name, 3,
                     QString(meldung)
                         .replace(QStringLiteral("[Person]"), name)
                         .replace(QStringLiteral("[Alter]"), QString::number(D)));
        }
        b.fortschritt(++i);
    }
}

// ---- life history and event dates ----

void Lebenslauf_Daten_vor_Geburtsdatum(db::Database& db, Bericht& b)
{
    const double offen = double(ZIVIR1::Datum_unbekannt), anfang = double(ZIVIR1::Datum_Untergrenze);
    Lebenslauf_durchlaufen(db, b, [&](const Person& p, std::span<const Teilnahme> links) -> std::optional<Fund> {
        double E = offen, B = offen;
        for (const Teilnahme& t : links) {
            if (t.datum < E && t.datum != anfang)
                E = t.datum;
            if (t.eigen && (t.art == 1 || t.art == 2) && t.datum < B && t.datum != anfang)
                B = t.datum;
        }
        if (E < B && B != offen) {
            const QString name = Personenname(p.listname, p.vnamen, p.nnamen);
            return Fund{aufgefuellt(name, 100), 3, T(7651).replace(QStringLiteral("[Person]"), name)};
        }
        return std::nullopt;
    });
}

void Lebenslauf_Daten_nach_Sterbedatum(db::Database& db, Bericht& b)
{
    const double offen = double(ZIVIR1::Datum_unbekannt), anfang = double(ZIVIR1::Datum_Untergrenze);
    Lebenslauf_durchlaufen(db, b, [&](const Person& p, std::span<const Teilnahme> links) -> std::optional<Fund> {
        double L = anfang, Tod = anfang;
        for (const Teilnahme& t : links) {
            if (t.datum > L && t.datum != offen)
                L = t.datum;
            if (t.eigen && (t.art == 5 || t.art == 21) && t.datum > Tod)
                Tod = t.datum;
        }
        if (Tod == anfang)
            Tod = offen;
        if (Tod < L) {
            const QString name = Personenname(p.listname, p.vnamen, p.nnamen);
            return Fund{name, 3, T(20800).replace(QStringLiteral("[Person]"), name)};
        }
        return std::nullopt;
    });
}

void Lebenslauf_mehrfaches_Geburtsdatum(db::Database& db, Bericht& b)
{
    Lebenslauf_durchlaufen(db, b, [&](const Person& p, std::span<const Teilnahme> links) -> std::optional<Fund> {
        qint64 n = 0;
        for (const Teilnahme& t : links)
            n += t.eigen && t.art == 1 ? 1 : 0;
        if (n > 1) {
            const QString name = Personenname(p.listname, p.vnamen, p.nnamen);
            return Fund{name, 3,
                        T(7655).replace(QStringLiteral("[Person]"), name).replace(QStringLiteral("[Anzahl]"), Nummerntext(n))};
        }
        return std::nullopt;
    });
}

void Lebenslauf_mehrfaches_Sterbedatum(db::Database& db, Bericht& b)
{
    Lebenslauf_durchlaufen(db, b, [&](const Person& p, std::span<const Teilnahme> links) -> std::optional<Fund> {
        qint64 tot = 0, begraben = 0;
        for (const Teilnahme& t : links) {
            tot += t.eigen && t.art == 5 ? 1 : 0;
            begraben += t.eigen && t.art == 21 ? 1 : 0;
        }
        if (tot > 1 || begraben > 1) {
            const QString name = Personenname(p.listname, p.vnamen, p.nnamen);
            return Fund{name, 3,
                        T(7656)
                            .replace(QStringLiteral("[Person]"), name)
                            .replace(QStringLiteral("[Totcounter]"), Nummerntext(tot))
                            .replace(QStringLiteral("[Bcounter]"), Nummerntext(begraben))};
        }
        return std::nullopt;
    });
}

void Ereignisse_Datum_von_groesser_bis(db::Database& db, Bericht& b)
{
    b.beginnen();
    const std::vector<Saetze::Ereignisse::Zeitraum> zeilen = Saetze::Ereignisse::verkehrte_zeitraeume(db);
    if (zeilen.empty())
        return;
    b.bereich(qint64(zeilen.size()));
    qint64 i = 0;
    for (const Saetze::Ereignisse::Zeitraum& z : zeilen) {
        b.melden(u'E', z.nummer, z.listentext, 3,
                 T(7666)
                     .replace(QStringLiteral("[Ereignis]"), z.listentext)
                     .replace(QStringLiteral("[Datumvon]"), ZIVIR1::Datumtext(z.von, u'.'))
                     .replace(QStringLiteral("[Datumbis]"), ZIVIR1::Datumtext(z.bis, u'.')));
        b.fortschritt(++i);
    }
}

// ---- relationship ----

void Verwandtschaft_ohne(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Personenbestand personen(db, false);
    const Ehelinks ehe(db);
    // The persons named as someone's father or mother.
    QSet<qint64> eltern;
    for (const Person& p : personen.liste) {
        eltern.insert(p.vater);
        eltern.insert(p.mutter);
    }
    Personen_pruefen(
        b, personen.liste, 7657,
        [&](const Person& p) {
            bool verwandt = personen.finden(p.vater) || personen.finden(p.mutter) || (p.nummer != 0 && eltern.contains(p.nummer));
            for (qint64 partner : ehe.partner(p.nummer))
                verwandt = verwandt || personen.finden(partner);
            return !verwandt;
        },
        true);
}

void verwandtschaft_selber_Ehepartner(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Personenbestand personen(db, false);
    const Ehelinks ehe(db);
    std::vector<qint64> nummern;
    Personen_pruefen(b, personen.liste, 7659, [&](const Person& p) {
        nummern.assign(1, p.nummer);
        const auto& partner = ehe.partner(p.nummer);
        nummern.insert(nummern.end(), partner.begin(), partner.end());
        std::sort(nummern.begin(), nummern.end());
        return std::adjacent_find(nummern.begin(), nummern.end()) != nummern.end();
    });
}

void verwandtschaft_Geschlecht_Ehepartner(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Personenbestand personen(db, false);
    const Ehelinks ehe(db);
    Personen_pruefen(b, personen.liste, 7660, [&](const Person& p) {
        // an unknown sex is no sex the partner shares
        const QString g = p.geschlecht.trimmed();
        if (g != u"M" && g != u"W")
            return false;
        for (qint64 partner : ehe.partner(p.nummer))
            if (const Person* q = personen.finden(partner); q && q->geschlecht.trimmed() == g)
                return true;
        return false;
    });
}

void verwandtschaft_Geschlecht_Eltern(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Personenbestand personen(db, false);
    auto ist = [&](qint64 n, const char* g) {
        const Person* q = personen.finden(n);
        return q && q->geschlecht == QLatin1String(g);
    };
    Personen_pruefen(b, personen.liste, 7661, [&](const Person& p) { return ist(p.vater, "W") || ist(p.mutter, "M"); });
}

void verwandtschaft_Nachname_Kind_ungleich_Vater(db::Database& db, Bericht& b)
{
    b.beginnen();
    const std::vector<Saetze::Personen::Kindesnamen> kinder = Saetze::Personen::kinder_mit_vater(db);
    if (kinder.empty())
        return;
    const Saetze::Namenszeichen zeichen = Saetze::namenszeichen(db).value_or(Saetze::Namenszeichen{});
    const QString &vor = zeichen.geburtvor, &nach = zeichen.geburtnach;
    b.bereich(qint64(kinder.size()));
    const Personenbestand personen(db, false);  // for the fathers alone
    std::vector<qint64> ohneGeburtsname;
    qint64 i = 0;
    for (const Saetze::Personen::Kindesnamen& k : kinder) {
        if (const Person* v = personen.finden(k.vater)) {
            const QString vname = textzahl::trim(v->nnamen), vliste = Personenname(v->listname, v->vnamen, v->nnamen);
            QString geburtsname = k.geburtsname;
            if (k.ohne_geburtsname) {
                ohneGeburtsname.push_back(k.nummer);
                geburtsname = QStringLiteral(" ");
            }
            if (!vor.isEmpty())
                geburtsname.remove(vor);
            if (!nach.isEmpty())
                geburtsname.remove(nach);
            if (textzahl::trim(k.nnamen) != vname && textzahl::trim(geburtsname) != vname) {
                const QString name = Personenname(k.listname, k.vnamen, k.nnamen);
                b.melden(u'D', k.nummer, name, 0,
                         T(7664).replace(QStringLiteral("[Kind]"), name).replace(QStringLiteral("[Vater]"), vliste));
            }
        }
        b.fortschritt(++i);
    }
    Saetze::Personen::geburtsnamen_fuellen(db, ohneGeburtsname);
}

// ---- ancestry ----

namespace {

// The persons with their parents as positions in one table (-1: none or no such person), for walks
// over whole ancestries.
struct Ahnentafel {
    Personenbestand bestand;
    const std::vector<Person>& personen;  // in the table's order
    std::vector<int> vater, mutter;       // positions
    explicit Ahnentafel(db::Database& db) : bestand(db, false), personen(bestand.liste)
    {
        const QHash<qint64, int>& platz = bestand.platz;
        vater.resize(personen.size());
        mutter.resize(personen.size());
        for (size_t i = 0; i < personen.size(); ++i) {
            vater[i] = personen[i].vater != 0 ? platz.value(personen[i].vater, -1) : -1;
            mutter[i] = personen[i].mutter != 0 ? platz.value(personen[i].mutter, -1) : -1;
        }
    }
};

// The ancestor list of a start: the start at position 0, then each ancestor once (the start again
// when it is its own ancestor), breadth-first, father before mother. Marks reuse one stamp array.
class Ahnenliste {
public:
    explicit Ahnenliste(const Ahnentafel& t) : m_t(t), m_stempel(t.personen.size(), 0), m_abstand(t.personen.size(), 0) {}
    // weiter(position, entry) is asked after each advance; false ends the walk.
    template <class F>
    void laufen(int start, F&& weiter)
    {
        ++m_lauf;
        liste.assign(1, start);
        m_abstand[size_t(start)] = 0;
        for (size_t pos = 0; pos < liste.size();) {
            const int p = liste[pos];
            const int d = pos == 0 ? 0 : m_abstand[size_t(p)];
            for (int e : {m_t.vater[size_t(p)], m_t.mutter[size_t(p)]}) {
                if (e < 0 || m_stempel[size_t(e)] == m_lauf)
                    continue;
                m_stempel[size_t(e)] = m_lauf;
                m_abstand[size_t(e)] = d + 1;
                liste.push_back(e);
            }
            ++pos;
            if (pos < liste.size() && !weiter(pos, liste[pos]))
                return;
        }
    }
    // Whether the entry stands at a position from 1 on in the last walk.
    bool enthaelt(int p) const { return m_stempel[size_t(p)] == m_lauf; }
    // Its distance from the start in the last walk (0 for the start itself).
    int abstand(int p, int start) const { return p == start ? 0 : m_abstand[size_t(p)]; }

    std::vector<int> liste;

private:
    const Ahnentafel& m_t;
    std::vector<quint32> m_stempel;
    std::vector<int> m_abstand;
    quint32 m_lauf = 0;
};

}  // namespace

void verwandtschaft_zirkelbezug(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Ahnentafel tafel(db);
    if (tafel.personen.empty())
        return;
    b.bereich(qint64(tafel.personen.size()));
    Ahnenliste walk(tafel);
    std::vector<const Person*> funde;
    for (int p = 0; p < int(tafel.personen.size()); ++p) {
        bool eigen = false;
        walk.laufen(p, [&](size_t, int eintrag) { return !(eigen = eintrag == p); });
        if (eigen)
            funde.push_back(&tafel.personen[size_t(p)]);
        b.fortschritt(p + 1);
    }
    Listenordnung(funde);
    for (const Person* person : funde) {
        const QString name = Personenname(person->listname, person->vnamen, person->nnamen);
        b.melden(u'D', person->nummer, name, 0, T(7658).replace(QStringLiteral("[Person]"), name));
    }
}

void Verwandtschaft_Ahnenschwund(db::Database& db, Bericht& b)
{
    b.beginnen();
    const Ahnentafel tafel(db);
    if (!tafel.personen.empty()) {
        b.bereich(qint64(tafel.personen.size()));
        Ahnenliste vaeter(tafel), muetter(tafel);
        // The findings by person, reported in list-name order.
        std::vector<const Person*> funde;
        QHash<const Person*, QString> texte;
        for (int p = 0; p < int(tafel.personen.size()); ++p) {
            const Person& person = tafel.personen[size_t(p)];
            const int v = tafel.vater[size_t(p)], m = tafel.mutter[size_t(p)];
            if (person.vater != 0 && person.mutter != 0 && v >= 0 && m >= 0) {
                muetter.laufen(m, [](size_t, int) { return true; });
                // The first entry of the father's list, from position 1, that the mother's list holds
                // from position 1.
                int gemeinsam = -1;
                vaeter.laufen(v, [&](size_t, int eintrag) {
                    if (muetter.enthaelt(eintrag))
                        gemeinsam = eintrag;
                    return gemeinsam < 0;
                });
                if (gemeinsam >= 0) {
                    // Its generation in the ancestor numbering from the person: the shortest walk up
                    // to it; a number past the column's range stays 0.
                    const int tiefe =
                        gemeinsam == p ? 0 : 1 + std::min(vaeter.abstand(gemeinsam, v), muetter.abstand(gemeinsam, m));
                    const int generation = tiefe <= 30 ? tiefe : 0;
                    const QString name = Personenname(person.listname, person.vnamen, person.nnamen);
                    funde.push_back(&person);
                    texte.insert(&person, T(7667)
                                              .replace(QStringLiteral("[Person]"), name)
                                              .replace(QStringLiteral("[Generation]"), QString::number(generation))
                                              .replace(QStringLiteral("[Vorfahre]"),
                                                       Personenname(tafel.personen[size_t(gemeinsam)].listname,
                                                                    tafel.personen[size_t(gemeinsam)].vnamen,
                                                                    tafel.personen[size_t(gemeinsam)].nnamen)));
                }
            }
            b.fortschritt(p + 1);
        }
        Listenordnung(funde);
        for (const Person* person : funde)
            b.melden(u'D', person->nummer, Personenname(person->listname, person->vnamen, person->nnamen), 0,
                     texte.value(person));
    }
    ZIVIR1::Kekule_berechnen(db, b.proband);
}

// ---- pictures and charts ----

void Bilder_ohne_Bild(db::Database& db, Bericht& b)
{
    b.beginnen();
    const std::vector<Saetze::Bilder::Dateizeile> zeilen = Saetze::Bilder::alle_ablagen(db);
    if (zeilen.empty())
        return;
    b.bereich(qint64(zeilen.size()));
    const sys::PathResolver aufloesen(Programm::zustand().programmordner);
    qint64 i = 0;
    for (const Saetze::Bilder::Dateizeile& z : zeilen) {
        const QString datei = textzahl::trim(z.datei);
        const bool fehlt =
            datei.isEmpty() || !QFileInfo(aufloesen.resolve(Dateienmodul::Verzeichnis_von_Pfad(z.pfad) + datei)).isFile();
        if (fehlt)
            b.melden(u'B', z.nummer, Kompaktname(z.listentext), 3,
                     T(7662).replace(QStringLiteral("[Bildfile]"), textzahl::trim(z.listentext)));
        b.fortschritt(++i);
    }
}

void Stammbaum_Datenblatt_fehlerhaft(db::Database& db, Bericht& b)
{
    b.beginnen();
    const std::vector<Saetze::Diagramme::Quellbaum> zeilen = Saetze::Diagramme::quellbaeume(db);
    if (zeilen.empty())
        return;
    b.bereich(qint64(zeilen.size()));
    for (const Saetze::Diagramme::Quellbaum& z : zeilen) {
        if (!Saetze::Diagramme::baum_vorhanden(db, z.quelle))
            continue;
        if (Saetze::Diagramme::mit_fehlender_person(db, z.quelle, z.art)) {
            const QString name = textzahl::trim(z.name);
            b.melden(u'S', z.quelle, name, 0, T(7665).replace(QStringLiteral("[Stammbaum]"), name));
        }
    }
}

// ---- the table of the run ----

const std::vector<Pruefungseintrag>& Pruefungstabelle()
{
    static const std::vector<Pruefungseintrag> t{
        {7701, "Namen_ohne", &Namen_ohne},
        {7702, "Namen_Definition_fehlt", &Namen_Definition_fehlt},
        {7703, "Lebenserwartung_ueberschritten", &Lebenserwartung_ueberschritten},
        {7751, "Lebenslauf_Daten_vor_Geburtsdatum", &Lebenslauf_Daten_vor_Geburtsdatum},
        {7752, "Lebenslauf_Daten_nach_Sterbedatum", &Lebenslauf_Daten_nach_Sterbedatum},
        {7753, "Lebenslauf_mehrfaches_Geburtsdatum", &Lebenslauf_mehrfaches_Geburtsdatum},
        {7754, "Lebenslauf_mehrfaches_Sterbedatum", &Lebenslauf_mehrfaches_Sterbedatum},
        {7771, "Ereignisse_Datum_von_groesser_bis", &Ereignisse_Datum_von_groesser_bis},
        {7801, "Verwandtschaft_ohne", &Verwandtschaft_ohne},
        {7802, "verwandtschaft_zirkelbezug", &verwandtschaft_zirkelbezug},
        {7803, "verwandtschaft_selber_Ehepartner", &verwandtschaft_selber_Ehepartner},
        {7804, "verwandtschaft_Geschlecht_Ehepartner", &verwandtschaft_Geschlecht_Ehepartner},
        {7805, "verwandtschaft_Geschlecht_Eltern", &verwandtschaft_Geschlecht_Eltern},
        {7806, "verwandtschaft_Nachname_Kind_ungleich_Vater", &verwandtschaft_Nachname_Kind_ungleich_Vater},
        {7807, "Verwandtschaft_Ahnenschwund", &Verwandtschaft_Ahnenschwund},
        {7831, "Bilder_ohne_Bild", &Bilder_ohne_Bild},
        {7861, "Stammbaum_Datenblatt_fehlerhaft", &Stammbaum_Datenblatt_fehlerhaft},
    };
    return t;
}

}  // namespace Pruefung

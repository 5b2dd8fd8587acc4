// Families: the spouses' link, the parents of the children and the couple's events.
#include "lauf_intern.h"

namespace Gedcomimport::intern {

namespace {

// A member line and where its person goes (the person and its head row).
using Gliedzeile = void (*)(Glieder& g, qint64 person, int kopf);

const Taghandler<Gliedzeile> gliedzeilen[] = {
    {u"HUSB", [](Glieder& g, qint64 p, int kopf) { g.mann = p, g.mannKopf = kopf; }},
    {u"WIFE", [](Glieder& g, qint64 p, int kopf) { g.frau = p, g.frauKopf = kopf; }},
    {u"CHIL",
     [](Glieder& g, qint64 p, int kopf) {
         g.kinder.push_back({p, kopf});
     }},
};

// Kinds of an other relation as the relatives picker numbers them.
constexpr qint64 ArtVater = 1, ArtMutter = 2;

}  // namespace

Glieder Lauf::glieder(int kopf, bool fehlendeMelden)
{
    Glieder g;
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const Gliedzeile z = handlerFuer(gliedzeilen, s_.kennung(j));
        if (!z)
            continue;
        const int p = personZeile(j);
        if (p < 0) {
            if (fehlendeMelden)
                melden(QStringLiteral("Verweis auf Person"), QStringLiteral("Zeile %1: Verweis auf eine fehlende Person %2")
                                                                 .arg(s_.dateizeile(j))
                                                                 .arg(s_.kennung2(j).toString()));
            continue;
        }
        if (s_[p].kdnr > 0)
            z(g, s_[p].kdnr, p);
    }
    return g;
}

void Lauf::elternSetzen(const std::vector<int>& familien)
{
    // the parents of each family; the first family that names a child gives its parents until a
    // second one names it too
    std::vector<Glieder> paare(familien.size());
    std::vector<qint32> erste(baum_.vater.size(), -1);
    struct Mehrfach {
        int kopf;
        std::vector<int> familien;  // indexes into `familien`, in file order
    };
    QHash<qint64, Mehrfach> mehrfach;
    std::vector<qint64> mehrfachKinder;
    for (size_t f = 0; f < familien.size(); ++f) {
        Glieder g = glieder(familien[f], false);
        for (const Glieder::Kind& k : g.kinder) {
            qint32& e = erste[size_t(k.person)];
            if (e < 0) {
                e = qint32(f);
                baum_.vater[size_t(k.person)] = g.mann;
                baum_.mutter[size_t(k.person)] = g.frau;
                continue;
            }
            if (e == qint32(f))
                continue;
            auto it = mehrfach.find(k.person);
            if (it == mehrfach.end()) {
                it = mehrfach.insert(k.person, Mehrfach{k.kopf, {int(e)}});
                mehrfachKinder.push_back(k.person);
            }
            if (std::find(it->familien.begin(), it->familien.end(), int(f)) == it->familien.end())
                it->familien.push_back(int(f));
        }
        g.kinder.clear();
        paare[f] = std::move(g);
    }
    // families of one and the same parent alone: the database keeps a couple by its two persons,
    // so their children and events make one family of that parent
    {
        QHash<std::pair<qint64, qint64>, std::vector<size_t>> einzeln;
        for (size_t f = 0; f < paare.size(); ++f)
            if ((paare[f].mann > 0) != (paare[f].frau > 0))
                einzeln[{paare[f].mann, paare[f].frau}].push_back(f);
        std::vector<std::vector<size_t>> gruppen;
        for (auto it = einzeln.cbegin(); it != einzeln.cend(); ++it)
            if (it->size() > 1)
                gruppen.push_back(*it);
        std::sort(gruppen.begin(), gruppen.end());
        for (const std::vector<size_t>& g : gruppen) {
            const Glieder& p = paare[g.front()];
            QStringList namen;
            for (size_t f : g)
                namen << s_.kennung(familien[f]).toString();
            melden(QStringLiteral("Familien eines Elternteils"),
                   QStringLiteral("Zeile %1: die Familien %2 haben nur %3 als Elternteil und werden eine Familie")
                       .arg(s_.dateizeile(familien[g.front()]))
                       .arg(namen.join(QStringLiteral(", ")), s_.kennung(p.mann > 0 ? p.mannKopf : p.frauKopf).toString()));
        }
    }
    for (qint64 kind : mehrfachKinder) {
        const Mehrfach& m = mehrfach[kind];
        const std::vector<int> reihe = familienReihe(m.kopf, m.familien, familien);
        const Glieder& geburt = paare[size_t(reihe.front())];
        baum_.vater[size_t(kind)] = geburt.mann;
        baum_.mutter[size_t(kind)] = geburt.frau;
        // the parents of the other families: other relations of the child
        std::vector<qint64> verknuepft{geburt.mann, geburt.frau};
        QStringList weitere;
        for (size_t r = 1; r < reihe.size(); ++r) {
            const Glieder& g = paare[size_t(reihe[r])];
            const struct {
                qint64 person;
                int kopf;
                qint64 art;
            } eltern[] = {{g.mann, g.mannKopf, ArtVater}, {g.frau, g.frauKopf, ArtMutter}};
            for (const auto& e : eltern) {
                if (e.person <= 0 || std::find(verknuepft.begin(), verknuepft.end(), e.person) != verknuepft.end())
                    continue;
                verknuepft.push_back(e.person);
                z_->insDatenX.bind(1, kind).bind(2, e.person).bind(3, e.art);
                z_->insDatenX.execute();
                weitere << QStringLiteral("%1 (%2)").arg(s_.kennung(e.kopf).toString(),
                                                         s_.kennung(familien[size_t(reihe[r])]).toString());
            }
        }
        melden(QStringLiteral("Mehrere Familien"),
               QStringLiteral("Zeile %1: %2 hat die Eltern der Familie %3; als weitere Beziehung verknüpft: %4")
                   .arg(s_.dateizeile(m.kopf))
                   .arg(s_.kennung(m.kopf).toString(), s_.kennung(familien[size_t(reihe.front())]).toString(),
                        weitere.isEmpty() ? QStringLiteral("niemand") : weitere.join(QStringLiteral(", "))));
    }
}

std::vector<int> Lauf::familienReihe(int kind, const std::vector<int>& namen, const std::vector<int>& familien) const
{
    // the child's FAMC lines in its order with their PEDI texts, then the families it does not
    // name there (without PEDI)
    struct Eintrag {
        int familie;
        QString pedi;
    };
    std::vector<Eintrag> reihe;
    const auto drin = [&](int f) {
        return std::any_of(reihe.begin(), reihe.end(), [f](const Eintrag& e) { return e.familie == f; });
    };
    for (int j = kind + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        if (!tagGleich(s_.kennung(j), u"FAMC") || s_[j].k2Len == 0)
            continue;
        const int kopf = s_.suchen(s_.kennung2(j), u"FAM");
        int f = -1;
        for (int n : namen)
            if (familien[size_t(n)] == kopf)
                f = n;
        if (f < 0 || drin(f))
            continue;
        QString pedi;
        for (int u = j + 1; u < s_.size() && s_.nr(u) > s_.nr(j); ++u)
            if (tagGleich(s_.kennung(u), u"PEDI"))
                pedi = s_.text(u).trimmed().toString();
        reihe.push_back({f, pedi});
    }
    for (int n : namen)
        if (!drin(n))
            reihe.push_back({n, QString()});
    // the birth family first: PEDI birth, else the first without PEDI, else the first
    auto geburt = std::find_if(reihe.begin(), reihe.end(), [](const Eintrag& e) {
        return e.pedi.compare(QLatin1StringView("birth"), Qt::CaseInsensitive) == 0;
    });
    if (geburt == reihe.end())
        geburt = std::find_if(reihe.begin(), reihe.end(), [](const Eintrag& e) { return e.pedi.isEmpty(); });
    if (geburt == reihe.end())
        geburt = reihe.begin();
    std::rotate(reihe.begin(), geburt, geburt + 1);
    std::vector<int> r;
    for (const Eintrag& e : reihe)
        r.push_back(e.familie);
    return r;
}

void Lauf::zitatZeilen(int quelle, const std::vector<std::pair<qint64, char>>& ziele)
{
    // the page of a citation becomes a note of the records, as under an event; the other lines
    // are named in the log
    for (int j = quelle + 1; j <= unterEnde(quelle); ++j) {
        if (tagGleich(s_.kennung(j), u"PAGE") && s_.nr(j) == s_.nr(quelle) + 1 && s_[j].k2Len == 0) {
            int i = j;
            const QString v = mitBlank(s_.text(j).trimmed());
            const qint64 n = notizspeichernZeile(i, v, v);
            for (const auto& z : ziele)
                link(z.first, z.second, n, 'R');
            j = i;
        } else if (zitatWiederholung(j)) {
            j = unterEnde(j);
        } else {
            melden(QStringLiteral("Familienzeile unter SOUR"),
                   QStringLiteral("Zeile %1: %2 unter SOUR einer Familie nicht übernommen")
                       .arg(s_.dateizeile(j))
                       .arg(s_.kennung(j).toString()));
        }
    }
}

void Lauf::familiespeichern(int kopf)
{
    // the members first: events written before HUSB and WIFE have both spouses too
    const Glieder g = glieder(kopf, true);
    qint64 heirat = 0, erstes = 0;  // the first marriage, the first event of the family
    std::vector<int> notizen;
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const QStringView tag = s_.kennung(j);
        if (tag.isEmpty() || tag.startsWith(QLatin1Char('_')) || handlerFuer(gliedzeilen, tag))
            continue;
        if (s_.nr(j) == 1 && buchhaltung(tag)) {
            j = unterEnde(j);
            continue;
        }
        if (s_[j].k2Len == 0 && artFuer(kontext_, tag) >= 0) {
            // the marriage and every other family event: both spouses are its main persons
            Entwurf e;
            j = ereignisGehen(kontext_, e, j, g.mann, g.frau, true);
            const qint64 c = e.ereignisse.front().counter;
            if (!erstes)
                erstes = c;
            if (!heirat && tagGleich(tag, u"MARR"))
                heirat = c;
            ereignisseSchreiben();
        } else if ((tagGleich(tag, u"NOTE") || tagGleich(tag, u"SOUR")) && s_.nr(j) == 1) {
            notizen.push_back(j);
            j = unterEnde(j);
        } else if (s_.nr(j) == 1) {
            melden(QStringLiteral("Familienzeile ") + tag.toString(),
                   QStringLiteral("Zeile %1: %2 einer Familie nicht übernommen").arg(s_.dateizeile(j)).arg(tag.toString()));
        }
    }
    // the family's notes and sources: to its marriage (else its first event), without one to the
    // spouses, as a person's go to the person
    const qint64 ereignis = heirat ? heirat : erstes;
    std::vector<std::pair<qint64, char>> ziele;
    if (ereignis)
        ziele.push_back({ereignis, 'E'});
    else
        for (qint64 p : {g.mann, g.frau})
            if (p > 0)
                ziele.push_back({p, 'D'});
    Linkmenge schon;
    for (int j : notizen) {
        const bool quelle = tagGleich(s_.kennung(j), u"SOUR");
        if (ziele.empty()) {
            melden(QStringLiteral("Familienzeile ohne Ehepartner"),
                   QStringLiteral("Zeile %1: %2 einer Familie ohne Ehepartner nicht übernommen")
                       .arg(s_.dateizeile(j))
                       .arg(s_.kennung(j).toString()));
            continue;
        }
        if (s_[j].k2Len > 0) {
            for (const auto& z : ziele)
                verweis(schon, j, z.first, z.second);
            if (quelle)
                zitatZeilen(j, ziele);
            continue;
        }
        int i = j;
        const QString v = mitBlank(s_.text(j).trimmed());
        qint64 n = 0;
        if (quelle) {
            // a source by its text: the document of that text, else a new one with the rows below
            n = dokIndex_.finden(s_.text(j).trimmed());
            if (!n)
                n = dokumentspeichernZeile(i, v, v);
        } else {
            n = notizspeichernZeile(i, v, v);
        }
        for (const auto& z : ziele)
            linkEinmal(schon, z.first, z.second, n, quelle ? 'U' : 'R');
    }
    if (g.mann > 0 && g.frau > 0) {
        z_->insDatenDS.bind(1, g.mann).bind(2, g.frau).bind(3, u"E");
        z_->insDatenDS.execute();
    }
    ++r_.familien;
}

}  // namespace Gedcomimport::intern

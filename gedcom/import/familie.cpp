// Families: the spouses' link, the parents of the children and the couple's events.
#include "lauf_intern.h"

namespace Gedcomimport::intern {

namespace {

// The members a family record names.
struct Glieder {
    qint64 mann = 0, frau = 0;
    std::vector<qint64> kinder;
};

// A member line and where its person goes.
using Gliedzeile = void (*)(Glieder& g, qint64 person);

const Taghandler<Gliedzeile> gliedzeilen[] = {
    {u"HUSB", [](Glieder& g, qint64 p) { g.mann = p; }},
    {u"WIFE", [](Glieder& g, qint64 p) { g.frau = p; }},
    {u"CHIL", [](Glieder& g, qint64 p) { g.kinder.push_back(p); }},
};

}  // namespace

void Lauf::elternSetzen(const std::vector<int>& familien)
{
    for (int f : familien) {
        Glieder g;
        for (int j = f + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
            const Gliedzeile z = handlerFuer(gliedzeilen, s_.kennung(j));
            if (!z)
                continue;
            const int p = personZeile(j);
            if (p >= 0 && s_[p].kdnr > 0)
                z(g, s_[p].kdnr);
        }
        for (qint64 k : g.kinder) {
            baum_.vater[size_t(k)] = g.mann;
            baum_.mutter[size_t(k)] = g.frau;
        }
    }
}

void Lauf::familiespeichern(int kopf)
{
    Glieder g;
    for (int j = kopf + 1; j < s_.size() && s_.nr(j) != 0; ++j) {
        const QStringView tag = s_.kennung(j);
        if (tag.isEmpty() || tag.startsWith(QLatin1Char('_')))
            continue;
        if (const Gliedzeile z = handlerFuer(gliedzeilen, tag)) {
            const int p = personZeile(j);
            if (p < 0) {
                melden(QStringLiteral("Verweis"), QStringLiteral("Zeile %1: Verweis auf eine fehlende Person %2")
                                                        .arg(s_[j].counter)
                                                        .arg(s_.kennung2(j).toString()));
                continue;
            }
            z(g, s_[p].kdnr);
        } else if (s_[j].k2Len == 0 && artFuer(kontext_, tag) >= 0) {
            // the marriage and every other family event: both spouses are its main persons
            Entwurf e;
            j = ereignisGehen(kontext_, e, j, g.mann, g.frau, true);
            ereignisseSchreiben();
        } else if (s_.nr(j) == 1) {
            melden(QStringLiteral("Familienzeile"), QStringLiteral("Zeile %1: %2 einer Familie nicht übernommen")
                                                          .arg(s_[j].counter)
                                                          .arg(tag.toString()));
        }
    }
    if (g.mann > 0 && g.frau > 0) {
        z_->insDatenDS.bind(1, g.mann).bind(2, g.frau).bind(3, u"E");
        z_->insDatenDS.execute();
    }
    ++r_.familien;
}

}  // namespace Gedcomimport::intern

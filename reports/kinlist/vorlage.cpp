/*
 * Saves and loads list templates as a plain sequence of values without field names: nine texts,
 * four numbers, then a run of event kinds. A value is known by its position alone, so writer and
 * reader must keep the same order. The rest proposes a file name for a person and arranges the
 * event-kind list with the checked entries on top.
 */
#include "vorlage.h"

#include "base/saetze/personen.h"
#include "genealogy/datum.h"
#include "reportframe/vorlagenfelder.h"
#include "sys/cp1252.h"
#include "sys/textzahl.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace Kinlist {

using Modul::Vorlagenleser;

bool vorlage_schreiben(const QString& datei, const Vorlage& v)
{
    QByteArray b;
    for (const QString* s :
         {&v.datenbank, &v.person, &v.kopfzeile, &v.titel, &v.bildpfad, &v.einleitung, &v.schluss, &v.fusszeile, &v.anmerkungen})
        b += Modul::vorlagentext(*s);
    for (int z : {v.sortierfolge, v.nummerierung, v.ausgabeart, v.chroniklevel})
        b += Modul::vorlagenzahl(z);
    // Kind 21 is stored as "E21". No count precedes the run; the reader goes on as long as values
    // begin with the letter.
    for (int a : v.ereignisarten)
        b += Modul::vorlagentext(QStringLiteral("E") + QString::number(a));
    return Modul::vorlage_ablegen(datei, b);
}

std::optional<Vorlage> vorlage_lesen(const QString& datei, int* anzahl)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Vorlagenleser l(f.readAll());
    Vorlage v;
    int n = 0;
    QString* texte[] = {&v.datenbank,  &v.person,  &v.kopfzeile, &v.titel,      &v.bildpfad,
                        &v.einleitung, &v.schluss, &v.fusszeile, &v.anmerkungen};
    int* zahlen[] = {&v.sortierfolge, &v.nummerierung, &v.ausgabeart, &v.chroniklevel};
    // Once the input runs out, ende skips the later groups too: a file of five values fills the
    // first five texts, leaves the rest at their defaults and reports 5.
    bool ende = false;
    for (QString* t : texte) {
        auto w = l.naechster();
        if (!w) {
            ende = true;
            break;
        }
        *t = *w;
        ++n;
    }
    for (int i = 0; !ende && i < 4; ++i) {
        auto w = l.naechster();
        if (!w) {
            ende = true;
            break;
        }
        *zahlen[i] = textzahl::ganz(textzahl::val(*w));
        ++n;
    }
    while (!ende) {
        auto w = l.naechster();
        if (!w || !w->startsWith(u'E'))
            break;
        v.ereignisarten.push_back(textzahl::ganz(textzahl::val(w->mid(1))));
        ++n;
    }
    if (anzahl)
        *anzahl = n;
    return v;
}

QString vorlage_vorschlag(db::Database& kd, const QString& listenart, qint64 person)
{
    QString teil;
    if (person != 0) {
        const std::optional<Saetze::Personen::Namen> n = Saetze::Personen::namen(kd, person);
        const std::optional<Saetze::Personen::Lebensdaten> l = Saetze::Personen::lebensdaten(kd, person);
        // Both records are needed. If either is missing, teil stays empty and the proposal is the
        // caption, a blank and ".kin".
        if (n && l) {
            teil = n->nnamen + u',' + n->vnamen;
            const double geb = l->geburtsdatum.toDouble();
            const double tod = l->sterbedatum.toDouble();
            if (qint64(geb) != ZIVIR1::Datum_unbekannt && !l->geburtsdatum.isNull())
                teil += u'x' + QString::number(ZIVIR1::Datum_aus_Serial(geb).year());
            if (qint64(tod) != ZIVIR1::Datum_unbekannt && !l->sterbedatum.isNull())
                teil += u'+' + QString::number(ZIVIR1::Datum_aus_Serial(tod).year());
            // The removal covers the name part only, not listenart. The marks "," "x" and "+" are
            // not in the set and survive, as in "A,Bx1850+1910".
            for (QChar c : {u'?', u'*', u'.', u'#', u'<', u'>'})
                teil.remove(c);
        }
    }
    // The cut comes before the extension is added, so a long name cannot lose its ".kin".
    return (listenart + u' ' + teil).left(250) + QStringLiteral(".kin");
}

void arten_zuruecksetzen(std::vector<Artposten>& liste, const std::function<bool(int)>& gewaehlt)
{
    bool eines = false;
    for (Artposten& a : liste) {
        a.an = gewaehlt(a.index);
        eines = eines || a.an;
    }
    if (!eines)
        for (Artposten& a : liste)
            a.an = a.index == 1 || a.index == 2 || a.index == 4 || a.index == 5 || a.index == 21;
    // The flags must be final here, as they are compared first. Unchecked entries with equal text
    // keep their previous order.
    std::stable_sort(liste.begin(), liste.end(), [](const Artposten& x, const Artposten& y) {
        if (x.an != y.an)
            return x.an;
        if (x.an)
            return x.index < y.index;
        return QString::compare(x.text, y.text, Qt::CaseSensitive) < 0;
    });
}

void arten_aus_vorlage(std::vector<Artposten>& liste, const std::vector<int>& arten)
{
    for (Artposten& a : liste)
        a.an = false;
    size_t platz = 0;
    for (int k : arten) {
        // Entries before platz are already placed, so the search starts behind them. A list 1, 2,
        // 3, 4 with the template's 4, 2 becomes 4, 1, 2, 3 and then 4, 2, 1, 3.
        auto it = std::find_if(liste.begin() + qsizetype(platz), liste.end(),
                               [k](const Artposten& a) { return a.index == k && !a.an; });
        if (it == liste.end())
            continue;
        // The entry is copied first because erase invalidates the iterator.
        Artposten p = *it;
        p.an = true;
        liste.erase(it);
        liste.insert(liste.begin() + qsizetype(platz), p);
        ++platz;
    }
}

}  // namespace Kinlist

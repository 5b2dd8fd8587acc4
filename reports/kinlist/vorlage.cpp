#include "vorlage.h"

#include "reportframe/vorlagendatei.h"

#include "main/core/datum.h"
#include "sys/vb.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <functional>

namespace Kinlist {

namespace {

QByteArray textwert(const QString& s) { return Modul::vorlagentext(s); }
QByteArray zahlwert(int v) { return Modul::vorlagenzahl(v); }
using Leser = Modul::Vorlagenleser;

}  // namespace

bool vorlage_schreiben(const QString& datei, const Vorlage& v)
{
    if (datei.isEmpty())
        return false;
    QByteArray b;
    for (const QString* s : {&v.datenbank, &v.person, &v.kopfzeile, &v.titel, &v.bildpfad, &v.einleitung, &v.schluss,
                             &v.fusszeile, &v.anmerkungen})
        b += textwert(*s);
    b += zahlwert(v.sortierfolge);
    b += zahlwert(v.nummerierung);
    b += zahlwert(v.ausgabeart);
    b += zahlwert(v.chroniklevel);
    for (int a : v.ereignisarten)
        b += textwert(QStringLiteral("E") + QString::number(a));
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(b) != b.size())
        return false;
    return f.commit();
}

std::optional<Vorlage> vorlage_lesen(const QString& datei, int* anzahl)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Leser l(f.readAll());
    Vorlage v;
    int n = 0;
    QString* texte[] = {&v.datenbank, &v.person, &v.kopfzeile, &v.titel, &v.bildpfad, &v.einleitung, &v.schluss,
                        &v.fusszeile, &v.anmerkungen};
    int* zahlen[] = {&v.sortierfolge, &v.nummerierung, &v.ausgabeart, &v.chroniklevel};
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
        *zahlen[i] = int(vb::val(*w));
        ++n;
    }
    while (!ende) {
        auto w = l.naechster();
        if (!w || !w->startsWith(u'E'))
            break;
        v.ereignisarten.push_back(int(vb::val(w->mid(1))));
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
        auto ds = kd.openDynaset(
            QStringLiteral("SELECT nnamen, vnamen, geburtsdatum, sterbedatum FROM Daten WHERE Counter = ?1"),
            {db::Value(person)});
        if (ds->recordCount() > 0) {
            ds->moveFirst();
            teil = ds->field(QStringLiteral("nnamen")).text() + u',' + ds->field(QStringLiteral("vnamen")).text();
            const double geb = ds->field(QStringLiteral("geburtsdatum")).toDouble();
            const double tod = ds->field(QStringLiteral("sterbedatum")).toDouble();
            if (qint64(geb) != ZIVIR1::Datum_unbekannt && !ds->field(QStringLiteral("geburtsdatum")).isNull())
                teil += u'x' + QString::number(ZIVIR1::Datum_aus_Serial(geb).year());
            if (qint64(tod) != ZIVIR1::Datum_unbekannt && !ds->field(QStringLiteral("sterbedatum")).isNull())
                teil += u'+' + QString::number(ZIVIR1::Datum_aus_Serial(tod).year());
            for (QChar c : {u'?', u'*', u'.', u'#', u'<', u'>'})
                teil.remove(c);
        }
    }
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
        auto it = std::find_if(liste.begin() + qsizetype(platz), liste.end(),
                               [k](const Artposten& a) { return a.index == k && !a.an; });
        if (it == liste.end())
            continue;
        Artposten p = *it;
        p.an = true;
        liste.erase(it);
        liste.insert(liste.begin() + qsizetype(platz), p);
        ++platz;
    }
}

}  // namespace Kinlist

// The persons' records: names, sex, notes, places, addresses, links, events and family lines.
#include "lauf_intern.h"

#include <algorithm>
#include <cmath>

namespace Gedcomexport::intern {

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

}  // namespace Gedcomexport::intern

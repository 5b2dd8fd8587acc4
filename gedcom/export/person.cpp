// The persons' records: names, sex, notes, places, addresses, links, events and family lines.
#include "lauf_intern.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Gedcomexport::intern {

namespace {

// A GUID as the program makes them ("{8-4-4-4-12}"), or none.
bool eigeneGuid(const QString& guid)
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return guid.isEmpty() || form.match(guid).hasMatch();
}

}  // namespace

void Lauf::person(const Person& p, size_t i)
{
    Zeilen& z = personen_;
    const qint64 c = p.counter;
    z.satzkopf('I', c, QLatin1StringView("INDI"));
    z.wert(1, QStringLiteral("REFN"), p.ahnennummer);
    // the names without the markers of the name model; a marked call name as a line of its own
    QString rufname;
    const QStringList& m = b_.namensmarken();
    z.wert(1, QStringLiteral("NAME"),
           Namenswert(ohneNamensmarken(p.vnamen, m, &rufname, m.value(2), m.value(3)), ohneNamensmarken(p.nnamen, m)));
    z.wert(2, QStringLiteral("_RUFNAME"), rufname);
    QStringList titel, vorsatz;
    b_.titel(c, titel, vorsatz);
    if (!vorsatz.isEmpty())
        z.wert(2, QStringLiteral("NPFX"), vorsatz.join(u' ').replace(u'_', u' '));
    // the name words of other kinds: each name of its own kind as a NAME of its own
    if (const std::vector<Namenswort> woerter = b_.namenswoerter(c); !woerter.empty()) {
        QString suffix;
        const std::vector<Weiterer_Name> weitere =
            weitereNamen(ohneNamensmarken(p.vnamen, m), ohneNamensmarken(p.nnamen, m), woerter, &suffix);
        z.wert(2, QStringLiteral("NSFX"), suffix);
        for (const Weiterer_Name& n : weitere) {
            z.wert(1, QStringLiteral("NAME"), n.wert);
            z.wert(2, QStringLiteral("TYPE"), n.typ);
        }
    }
    QString notiz = klartext(p.memo);
    if (!titel.isEmpty()) {
        // the titles' own lines (their dates and places) come back from the text under them;
        // titles without lines of their own stand joined in one line, else each in its own with
        // its lines (the lines of the joined titles under the first)
        const std::vector<Titelzeile> unter = Titelzeilen(titel, notiz);
        const bool einzeln =
            std::any_of(unter.begin(), unter.end(), [](const Titelzeile& t) { return t.titel >= 0; }) && titel.size() > 1;
        const auto zeile = [&](const Titelzeile& t) {
            if (t.tag == u"DATE")
                z.datum(2, t.wert);
            else
                z.wert(2, t.tag, t.wert);
        };
        if (!einzeln) {
            if (z.wert(1, QStringLiteral("TITL"), Titel_verbinden(titel)))
                std::for_each(unter.begin(), unter.end(), zeile);
        } else {
            for (qsizetype i = 0; i < titel.size(); ++i)
                if (z.wert(1, QStringLiteral("TITL"), Titel_verbinden({titel[i]})))
                    for (const Titelzeile& t : unter)
                        if (t.titel == i || (i == 0 && t.titel < 0))
                            zeile(t);
        }
    }
    if (p.geschlecht == u"W")
        z.zeile(QStringLiteral("1 SEX F"));
    else if (p.geschlecht == u"M")
        z.zeile(QStringLiteral("1 SEX M"));
    z.wert(1, QStringLiteral("NOTE"), notiz);
    ortzeile(z, 1, p.ort);
    notizzeile(z, 1, p.referenz);
    if (!o_.ohneAdressen)
        for (qint64 a : b_.adressenVon(c))
            if (b_.adresseDa(a)) {
                z.verweis(1, QLatin1StringView("ADDR"), 'A', a);
                markieren(SAdresse, a);
            }
    // the person's own sources, notes and places
    if (mitVerweisen())
        verweise(z, b_.personenverweise(c), 1, p.referenz, p.ort);
    {
        std::vector<const Ereignisteilnahme*> liste;
        for (const Ereignisteilnahme& x : b_.ereignisse(c)) {
            const Teilnahme& t = x.t;
            if (t.ursprung != u'd' || std::find_if(liste.begin(), liste.end(), [&](const Ereignisteilnahme* y) {
                                          return y->t.ereignis == t.ereignis;
                                      }) != liste.end())
                continue;
            if (t.da && !ausgeschlossen(t.art, t.datum))
                liste.push_back(&x);
        }
        // several births or deaths: in their places in the list, the first by date first (an
        // undated one last), so that the first line is the one a reader takes
        for (const char* tag : {"BIRT", "DEAT"}) {
            std::vector<size_t> stellen;
            for (size_t j = 0; j < liste.size(); ++j)
                if (art(liste[j]->t.art).tag == QLatin1String(tag))
                    stellen.push_back(j);
            if (stellen.size() < 2)
                continue;
            std::vector<const Ereignisteilnahme*> folge;
            for (size_t j : stellen)
                folge.push_back(liste[j]);
            std::stable_sort(folge.begin(), folge.end(),
                             [](const Ereignisteilnahme* x, const Ereignisteilnahme* y) { return x->t.datum < y->t.datum; });
            for (size_t j = 0; j < stellen.size(); ++j)
                liste[stellen[j]] = folge[j];
        }
        static const std::vector<Verweis> keine;
        const std::vector<Ereignisverweise>* alle = mitVerweisen() ? &b_.ereignisverweise(c) : nullptr;
        for (const Ereignisteilnahme* x : liste) {
            const std::vector<Verweis>* v = &keine;
            if (alle) {
                const auto it = std::lower_bound(alle->begin(), alle->end(), x->t.ereignis,
                                                 [](const Ereignisverweise& y, qint64 e) { return y.ereignis < e; });
                if (it != alle->end() && it->ereignis == x->t.ereignis)
                    v = &it->verweise;
            }
            ereignis(x->e, *v);
        }
    }
    for (auto it = std::lower_bound(famVon_.begin(), famVon_.end(), std::pair<qint32, qint32>(qint32(i), 0));
         it != famVon_.end() && it->first == qint32(i); ++it)
        z.verweis(1, QLatin1StringView("FAMS"), 'F', it->second);
    if (famc_[i])
        z.verweis(1, QLatin1StringView("FAMC"), 'F', famc_[i]);
    // an identifier read from a file goes back out; the program's own GUIDs are its own
    if (!eigeneGuid(p.guid))
        z.wert(1, QStringLiteral("_UID"), p.guid);
    // the change of a record changed after it was made (or whose change date came from a file)
    if (p.geaendert > 0 && p.erfasst > 0 && p.geaendert != p.erfasst) {
        const QString tag = GEDdatum(std::floor(p.geaendert), QStringLiteral("__________"));
        if (!tag.isEmpty()) {
            z.zeile(1, QStringLiteral("CHAN"));
            z.wert(2, QStringLiteral("DATE"), tag);
            const qint64 s = std::llround((p.geaendert - std::floor(p.geaendert)) * 86400) % 86400;
            z.wert(3, QStringLiteral("TIME"),
                   QStringLiteral("%1:%2:%3")
                       .arg(s / 3600, 2, 10, QLatin1Char('0'))
                       .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0')));
        }
    }
}

QString Lauf::typtext(const Ereignis& e, const Artinfo& k, QString& lang, const QString& kurz) const
{
    const QString name = k.art ? k.art->art : QString();
    const QString spalte = e.typ.trimmed();
    if (spalte.isEmpty())
        return name;
    // the column holds 12 characters and the list text a blank after the type: a type of 11 or 12
    // characters (a blank cut off at the column's end) may go on in the text's type line
    const bool ganz = spalte.size() < 11;
    const auto fortsetzung = [&](const QString& rest) {
        return rest.startsWith(spalte) && (spalte.size() == 12 || rest.size() == spalte.size() || rest[spalte.size()] == u' ');
    };
    QString typ = spalte == name.left(12).trimmed() ? name : spalte;
    QStringList zeilen = lang.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString zeile = zeilen[i].simplified();
        // the line of an event's own tag: the tag as its label, its value the short text
        if (zeile == typ || (!kurz.isEmpty() && zeile == typ + u' ' + kurz.simplified())) {
            zeilen.removeAt(i);
            lang = zeilen.join(u'\n').trimmed();
            break;
        }
        const QString rest = zeile.section(u' ', 1);
        if (rest == typ || (!ganz && typ == spalte && fortsetzung(rest))) {
            typ = rest;
            zeilen.removeAt(i);
            lang = zeilen.join(u'\n').trimmed();
            break;
        }
    }
    return typ;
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

void Lauf::ereignis(const Ereignis& e, const std::vector<Verweis>& v)
{
    Zeilen& z = personen_;
    const Artinfo& k = art(e.art);
    if (k.familie || std::binary_search(imPaar_.begin(), imPaar_.end(), e.counter))
        return;
    QString tag = k.tag.isEmpty() ? QStringLiteral("EVEN") : k.tag;
    const QString kurzMitTyp = e.kurztext.trimmed();
    QString lang = klartext(e.text).trimmed();
    QString typ = tag == u"EVEN" ? typtext(e, k, lang, kurzMitTyp) : QString();
    if (eigenerTag(typ)) {  // an event of a tag of its own goes out under it again
        tag = typ;
        typ.clear();
    }
    const QString kurz = ohneTyp(kurzMitTyp, typ);
    // the value of the event line: the short text, of an occupation the occupation itself
    QString wert = tag == u"EVEN" ? QString() : kurz;
    bool grundBenutzt = false;
    if (wert.isEmpty() && tag == u"OCCU") {
        wert = e.grund.trimmed();
        grundBenutzt = !wert.isEmpty();
    }
    if (lang == wert || lang == kurz)  // the text only repeats the line's value
        lang.clear();
    const QString datumText = Ereignisdatum(Datumswert(e.datum, e.maske, e.ca, e.bis, e.bisMaske), lang);
    ereigniszeile(z, tag, wert, datumText, e.ort);
    z.wert(2, QStringLiteral("TYPE"), typ);
    z.datum(2, datumText);
    if (wert != kurz)
        z.wert(2, QStringLiteral("NOTE"), kurz);
    z.wert(2, QStringLiteral("NOTE"), lang);
    if (!grundBenutzt)
        z.wert(2, QStringLiteral("CAUS"), e.grund);
    ortzeile(z, 2, e.ort);
    notizzeile(z, 2, e.referenz);
    verweise(z, v, 2);
}

}  // namespace Gedcomexport::intern

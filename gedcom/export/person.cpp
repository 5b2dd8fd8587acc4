// The persons' records: names, sex, notes, places, addresses, links, events and family lines.
#include "lauf_intern.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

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
           Namenswert(ohneNamensmarken(p.vnamen, m, &rufname, m.value(2), m.value(3)), ohneNamensmarken(p.nnamen, m)));
    z.wert(2, QStringLiteral("_RUFNAME"), rufname);
    if (auto it = b_.vorsatz.find(c); it != b_.vorsatz.end())
        z.wert(2, QStringLiteral("NPFX"), it->second.join(u' ').replace(u'_', u' '));
    // the name words of other kinds: each name of its own kind as a NAME of its own
    if (auto it = b_.namenswoerter.find(c); it != b_.namenswoerter.end()) {
        QString suffix;
        const std::vector<Weiterer_Name> weitere =
            weitereNamen(ohneNamensmarken(p.vnamen, m), ohneNamensmarken(p.nnamen, m), it->second, &suffix);
        z.wert(2, QStringLiteral("NSFX"), suffix);
        for (const Weiterer_Name& n : weitere) {
            z.wert(1, QStringLiteral("NAME"), n.wert);
            z.wert(2, QStringLiteral("TYPE"), n.typ);
        }
    }
    bool nachgelesen = false;
    const QString memo = nach_.memo(p, &nachgelesen);
    QString notiz = klartext(memo, !nachgelesen);
    if (auto it = b_.titel.find(c); it != b_.titel.end()) {
        // the titles' own lines (their dates and places) come back from the text under them;
        // titles without lines of their own stand joined in one line, else each in its own with
        // its lines (the lines of the joined titles under the first)
        const QStringList& titel = it->second;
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
        std::vector<const Ereignis*> liste;
        for (const Teilnahme& t : b_.teilnahmenVon(c)) {
            if (t.ursprung != u'd' || std::find_if(liste.begin(), liste.end(),
                                                   [&](const Ereignis* x) { return x->counter == t.ereignis; }) != liste.end())
                continue;
            const Ereignis* e = b_.ereignis(t.ereignis);
            if (e && !ausgeschlossen(*e))
                liste.push_back(e);
        }
        // several births or deaths: in their places in the list, the first by date first (an
        // undated one last), so that the first line is the one a reader takes
        for (const char* tag : {"BIRT", "DEAT"}) {
            std::vector<size_t> stellen;
            for (size_t i = 0; i < liste.size(); ++i)
                if (art(liste[i]->art).tag == QLatin1String(tag))
                    stellen.push_back(i);
            if (stellen.size() < 2)
                continue;
            std::vector<const Ereignis*> folge;
            for (size_t i : stellen)
                folge.push_back(liste[i]);
            std::stable_sort(folge.begin(), folge.end(),
                             [](const Ereignis* x, const Ereignis* y) { return x->datum < y->datum; });
            for (size_t i = 0; i < stellen.size(); ++i)
                liste[stellen[i]] = folge[i];
        }
        for (const Ereignis* e : liste)
            ereignis(*e);
    }
    if (auto it = famVon_.find(c); it != famVon_.end())
        for (qsizetype n : it->second)
            z.verweis(1, QLatin1StringView("FAMS"), 'F', n);
    const Familie eltern{elternteil(gewaehltSet_, p.vater), elternteil(gewaehltSet_, p.mutter)};
    if (eltern.mann || eltern.frau)
        if (auto it = famNummer_.find(eltern); it != famNummer_.end())
            z.verweis(1, QLatin1StringView("FAMC"), 'F', it->second);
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
    const QString spalte = b_.text(e.typ).trimmed();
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

void Lauf::ereignis(const Ereignis& e)
{
    Zeilen& z = personen_;
    const Artinfo& k = art(e.art);
    if (k.familie || auchImPaar_.count(e.counter))
        return;
    QString tag = k.tag.isEmpty() ? QStringLiteral("EVEN") : k.tag;
    const Nachleser::Texte t = nach_.ereignistexte(e);
    const QString kurzMitTyp = t.kurz.trimmed();
    QString lang = klartext(t.text, e.text != Bestand::Nachlesen).trimmed();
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
        wert = t.grund.trimmed();
        grundBenutzt = !wert.isEmpty();
    }
    if (lang == wert || lang == kurz)  // the text only repeats the line's value
        lang.clear();
    const QString datumText =
        Ereignisdatum(Datumswert(e.datum, b_.text(e.maske), b_.text(e.ca), e.bis, b_.text(e.bisMaske)), lang);
    ereigniszeile(z, tag, wert, datumText, e.ort);
    z.wert(2, QStringLiteral("TYPE"), typ);
    z.datum(2, datumText);
    if (wert != kurz)
        z.wert(2, QStringLiteral("NOTE"), kurz);
    z.wert(2, QStringLiteral("NOTE"), lang);
    if (!grundBenutzt)
        z.wert(2, QStringLiteral("CAUS"), t.grund);
    ortzeile(z, 2, e.ort);
    notizzeile(z, 2, e.referenz);
    verweise(z, u'E', e.counter, 2);
}

}  // namespace Gedcomexport::intern

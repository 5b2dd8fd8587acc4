// The records the written lines point to: sources, notes, places and addresses.
#include "lauf_intern.h"

#include <optional>

namespace Gedcomexport::intern {

// Builds one record in a line buffer of its own and appends it to saetze_. The kind is the index
// into the table of writers, so a new kind needs its writer at the matching position.
void Lauf::satz(Art a, qint64 c)
{
    // the writer of each kind, in the order of the kinds
    static void (Lauf::*const schreiber[])(Zeilen&, qint64) = {&Lauf::quelle, &Lauf::notiz, &Lauf::ort, &Lauf::adresse};
    Zeilen z;
    (this->*schreiber[a])(z, c);
    // A writer whose lookup finds nothing returns before its satzkopf(), so the buffer is still
    // empty here. Such a record gets no position and is not counted.
    if (z.text().isEmpty())  // gone since it was pointed to
        return;
    // The end has to be read before nehmen() moves it: it is the record's start, and the growth
    // after it is the length. If ende goes from 1000 to 1240, the entry holds 1000 and 240.
    const qint64 pos = saetze_.ende;
    saetze_.nehmen(z);
    satzstellen_.push_back({a, c, pos, saetze_.ende - pos});
    ++satzanzahl_[a];
}

void Lauf::quelle(Zeilen& z, qint64 c)
{
    const std::optional<Dokument> gelesen = b_.dokument(c);
    if (!gelesen)
        return;
    const Dokument& d = *gelesen;
    z.satzkopf('S', c, QLatin1StringView("SOUR"));
    const QString da = d.dokArt.trimmed(), vo = d.vorlage.trimmed();
    const int ta = da == u"H" ? 2071 : da == u"D" ? 2072 : da == u"T" ? 2073 : 0;
    const int tv = vo == u"O" ? 2080 : vo == u"K" ? 2081 : vo == u"A" ? 2082 : vo == u"?" ? 2083 : vo == u"H" ? 2084 : 0;
    // Either half may be missing. With the first alone, wert() drops the five trailing blanks;
    // with the second alone, the five blanks stay in front of it.
    if (ta || tv)
        z.wert(1, QStringLiteral("TYPE"), (ta ? txt(ta) : QString()) + QStringLiteral("     ") + (tv ? txt(tv) : QString()));
    z.wert(1, QStringLiteral("TITL"), d.listentext);
    z.wert(1, QStringLiteral("DATE"), Datumswert(d.datum, d.maske, d.ca));
    const bool mitNotiz = z.wert(1, QStringLiteral("NOTE"), klartext(d.text));
    // The remark goes one level below the note just written, or takes its place at level 1 when
    // the text gave no line.
    z.wert(mitNotiz ? 2 : 1, QStringLiteral("NOTE"), d.anmerkung);
    ortzeile(z, 1, d.ort);
    notizzeile(z, 1, d.referenz);
    verweise(z, u'U', c, 1);
}

void Lauf::notiz(Zeilen& z, qint64 c)
{
    const std::optional<Notiz> t = b_.notiz(c);
    if (!t)
        return;
    z.satzkopf('N', c, QLatin1StringView("NOTE"));
    z.wert(1, QStringLiteral("TITL"), t->name);
    z.wert(1, QStringLiteral("NOTE"), klartext(t->memo));
    verweise(z, u'R', c, 1);
}

void Lauf::ort(Zeilen& z, qint64 c)
{
    const Ort* gelesen = b_.ort(c);
    if (!gelesen)
        return;
    const Ort o = *gelesen;  // a copy: the links below may look up other places
    z.satzkopf('P', c, QLatin1StringView("PLAC"));
    z.wert(1, QStringLiteral("TITL"), o.name);
    z.wert(1, QStringLiteral("NOTE"), klartext(o.memo));
    notizzeile(z, 1, o.referenz);
    verweise(z, u'O', c, 1);
}

void Lauf::adresse(Zeilen& z, qint64 c)
{
    const std::optional<Adresse> gelesen = b_.adresse(c);
    if (!gelesen)
        return;
    const Adresse& x = *gelesen;
    z.satzkopf('A', c, QLatin1StringView("ADDR"));
    z.wert(1, QStringLiteral("NAME"), x.listenname);
    z.wert(1, QStringLiteral("ADDR"), klartext(x.adresse));
    z.wert(1, QStringLiteral("NOTE"), klartext(x.memo));
    verweise(z, u'A', c, 1);
}

}  // namespace Gedcomexport::intern

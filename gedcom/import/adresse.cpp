// Addresses: ADDR, SUBM and AUTH records.
#include "lauf_intern.h"

namespace Gedcomimport::intern {

namespace {

// What the lines of an address record gather: its title, the address text, the stand-in title.
struct Adressfelder {
    QString titel, adr = RtfKopf, ersatz;
};

// What a line adds; a line without goes to the record's memo under its label.
using Adresszeile = void (*)(Adressfelder& f, const QString& v);

void adresszeile(Adressfelder& f, const QString& v)
{
    f.adr += QStringLiteral(" {") + rtfWert(v) + QStringLiteral("} \\par ");
}

const Taghandler<Adresszeile> adresszeilen[] = {
    {u"TITL", [](Adressfelder& f, const QString& v) { f.titel += v; }},
    {u"NAME",
     [](Adressfelder& f, const QString& v) {
         f.titel += v;
         f.adr += QStringLiteral("{ \\b ") + rtfWert(v) + QStringLiteral(" \\b0 } \\par ");
     }},
    {u"ADDR",
     [](Adressfelder& f, const QString& v) {
         adresszeile(f, v);
         f.ersatz = v;
     }},
    {u"ADR1", adresszeile},
    {u"ADR2", adresszeile},
    {u"CTRY", adresszeile},
    {u"PLAC", [](Adressfelder& f,
                 const QString& v) { f.adr += QStringLiteral(" { \\b ") + rtfWert(v) + QStringLiteral("  \\b0 } \\par "); }},
    {u"POST",
     [](Adressfelder& f, const QString& v) { f.adr += QStringLiteral("{ \\b ") + rtfWert(v) + QStringLiteral(" \\b0 } "); }},
};

}  // namespace

qint64 Lauf::adresseNeu(const QString& text, const QString& titel)
{
    const qint64 c = ++nAdr_;
    z_->insAdr.bind(1, c)
        .bind(2, links255((titel.isEmpty() ? text : titel) + QLatin1Char(' ')))
        .bind(3, text)
        .bind(4, jetzt_)
        .bind(5, jetzt_);
    z_->insAdr.execute();
    ++r_.adressen;
    return c;
}

int Lauf::adresseFuellen(int i, qint64 counter)
{
    int letzte = i;
    for (int j = i + 1; j < s_.size() && s_.nr(j) != 0; ++j)
        letzte = j;
    if (adressenGefuellt_.contains(counter))
        return letzte;  // the second filling of an ADDR record gives the same row
    adressenGefuellt_.insert(counter);
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + rtfWert(roh) + QLatin1Char('}');
    Adressfelder f;
    Buchhaltung buch;
    zeilenGehen(i, false, counter, 'A', [&](QStringView tag, const QString& v, int j) {
        if (buchhaltungsZeile(j, s_.nr(i), buch))
            return;
        if (const Adresszeile z = handlerFuer(adresszeilen, tag))
            z(f, v);
        else  // any other line goes to the memo under its label
            memo += memozeile(tag, v);
    });
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    const QString adr = rtfvbcrlftranslate2(f.adr) + QLatin1Char('}');
    if (f.titel.isEmpty())
        f.titel = f.ersatz;
    const QString titel = f.titel.left(254) + QLatin1Char(' ');
    z_->updAdr.bind(1, titel)
        .bind(2, memo)
        .bind(3, adr)
        .bind(4, jetzt_)
        .bind(5, buch.geaendert > 0 ? buch.geaendert : jetzt_)
        .bind(6, counter);
    z_->updAdr.execute();
    return letzte;
}

}  // namespace Gedcomimport::intern

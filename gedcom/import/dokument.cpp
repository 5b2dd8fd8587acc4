// Documents: a source record, a source named by its text, the import-log document.
#include "lauf_intern.h"

#include <QStringList>

namespace Gedcomimport::intern {

namespace {

// What the lines below a source record gather.
struct Dokumentfelder {
    QString titel, notiz, autor, ref, rfn, datei;
    QStringList kurztitel;  // the writing program's short titles (_ABBR), kept where they differ from the title
    Datumswerte w;
    bool datumAlsText = false;
    // the date line read last whose text the memo does not hold: where it would stand
    qsizetype datumStelle = -1;
    QString datumWert;
};

// What a line adds; true when it also goes to the text under its label.
using Dokumentzeile = bool (*)(Dokumentfelder& f, const QString& v);

const Taghandler<Dokumentzeile> dokumentzeilen[] = {
    {u"ABBR",
     [](Dokumentfelder& f, const QString& v) {
         f.titel = v;
         return false;
     }},
    {u"TITL",
     [](Dokumentfelder& f, const QString& v) {
         f.titel = v;
         return true;
     }},
    {u"_ABBR",
     [](Dokumentfelder& f, const QString& v) {
         f.kurztitel << v;
         return false;
     }},
    {u"NAME",
     [](Dokumentfelder& f, const QString& v) {
         f.titel = v;
         return true;
     }},
    {u"NOTE",
     [](Dokumentfelder& f, const QString& v) {
         f.notiz += v;
         return true;
     }},
    {u"AUTH",
     [](Dokumentfelder& f, const QString& v) {
         f.autor += v;
         return true;
     }},
    {u"REF",
     [](Dokumentfelder& f, const QString& v) {
         f.ref += v;
         return false;
     }},
    {u"RFN",
     [](Dokumentfelder& f, const QString& v) {
         f.rfn += v;
         return false;
     }},
    {u"FILE",
     [](Dokumentfelder& f, const QString& v) {
         f.datei += v;
         return false;
     }},
    // a date not held as written keeps its text under its label; a later date line gives the
    // date whole
    {u"DATE",
     [](Dokumentfelder& f, const QString& v) {
         bool genau = true;
         f.w = Datumswerte{};
         datumtranslate(v, f.w.ca, f.w.datum, f.w.xx, &genau);
         f.datumAlsText = f.datumAlsText || !genau;
         return !genau;
     }},
};

}  // namespace

qint64 Lauf::dokumentNeu(const QString& titel, const QString& text, bool zeile)
{
    const qint64 c = ++nDok_;
    const QString t = zeile ? links255(titel) : titel.left(255);
    z_->insDok.bind(1, c)
        .bind(2, t)
        .bind(3, text)
        .bind(4, jetzt_)
        .bind(5, u"__________")
        .bind(6, u"     ")
        .bind(7, jetzt_)
        .bind(8, jetzt_);
    z_->insDok.execute();
    dokIndex_.setzen(c, t);
    ++r_.dokumente;
    return c;
}

int Lauf::dokumentFuellen(int i, qint64 counter, QString titel)
{
    Dokumentfelder f;
    f.titel = std::move(titel);
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + rtfWertOderHtml(roh) + QLatin1Char('}');
    const double ebene = s_.nr(i);
    Buchhaltung buch;
    const int letzte = zeilenGehen(i, true, counter, 'U', [&](QStringView tag, const QString& v, int j) {
        if (buchhaltungsZeile(j, ebene, buch) || zitatWiederholung(j))
            return;
        // a title below another line (a media link's TITL) is that line's, not the source's
        const bool eigen = s_.nr(j) == ebene + 1 || (tag != u"TITL" && tag != u"ABBR" && tag != u"NAME");
        const Dokumentzeile z = eigen ? handlerFuer(dokumentzeilen, tag) : nullptr;
        const auto zeile = [&](const QString& wert) {
            return QStringLiteral("{ \\b ") + label(tag) + QStringLiteral(" \\b0 }\r\n {") + rtfWertOderHtml(wert) +
                   QStringLiteral("} \r\n");
        };
        // the text of an earlier date stays in its place when a later one gives the date
        const bool datum = z && tag == u"DATE";
        if (datum && f.datumStelle >= 0)
            memo.insert(f.datumStelle, zeile(f.datumWert));
        // a text written as HTML: its text names the source, its rich text stands in the memo
        if (!z || z(f, istHtml(v) ? eineZeile(htmlText(v)).trimmed() + QLatin1Char(' ') : v)) {
            memo += zeile(v);
            if (datum)
                f.datumStelle = -1;
        } else if (datum) {
            f.datumStelle = memo.size();
            f.datumWert = v;
        }
    });
    if (f.datumAlsText) {
        ++r_.datenAlsText;
        melden(QStringLiteral("Datum als Text"),
               QStringLiteral("Zeile %1: Datum nicht genau lesbar, im Text der Quelle %2 behalten")
                   .arg(s_.dateizeile(i))
                   .arg(s_.kennung(i).toString()));
    }
    // a source without a title is listed by its note, else by its author
    if (f.titel.isEmpty())
        f.titel = f.notiz.isEmpty() ? f.autor : f.notiz;
    for (const QString& k : f.kurztitel)
        if (vergleichsschluessel(k) != vergleichsschluessel(f.titel) && !memo.contains(rtfWertOderHtml(k)))
            memo += QStringLiteral("{ \\b ") + label(u"_ABBR") + QStringLiteral(" \\b0 }\r\n {") + rtfWertOderHtml(k) +
                    QStringLiteral("} \r\n");
    const QString t = links255(f.titel + QLatin1Char(' '));
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    const QString dokref = links255((f.ref + QLatin1Char(' ') + f.rfn).trimmed() + QLatin1Char(' '));
    z_->updDok.bind(1, t)
        .bind(2, memo)
        .bind(3, f.w.xx)
        .bind(4, f.w.datum)
        .bind(5, (f.w.ca + QLatin1Char(' ')).left(6))
        .bind(6, dokref)
        .bind(7, buch.geaendert > 0 ? buch.geaendert : jetzt_)
        .bind(8, f.datei + QLatin1Char(' '))
        .bind(9, counter);
    z_->updDok.execute();
    dokIndex_.setzen(counter, t);
    return letzte;
}

qint64 Lauf::dokumentspeichernZeile(int& i, const QString& titel, const QString& text)
{
    const qint64 c = dokumentNeu(titel, text, true);
    i = dokumentFuellen(i, c, titel);
    return c;
}

}  // namespace Gedcomimport::intern

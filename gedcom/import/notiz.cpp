// Notes: a NOTE record, a note made from a line (REF, REFN, PAGE), the import-log note.
#include "lauf_intern.h"

#include "rtf/rtf.h"

namespace Gedcomimport::intern {

namespace {

// What a line below a note adds to its name; false when it goes to the text under its label.
using Notizzeile = bool (*)(QString& titel, const QString& v);

// a title names the note unless a line before did
bool ersterTitel(QString& titel, const QString& v)
{
    if (!titel.isEmpty())
        return false;
    titel = v;
    return true;
}

const Taghandler<Notizzeile> notizzeilen[] = {
    {u"ABBR",
     [](QString& titel, const QString& v) {
         titel = v;
         return true;
     }},
    {u"TITL", ersterTitel},
    {u"NAME", ersterTitel},
};

}  // namespace

qint64 Lauf::notizNeu(const QString& titelIn, const QString& text)
{
    const QString titel = titelIn.isEmpty() ? text.left(255) : titelIn.left(255);
    if (const qint64 c = notizIndex_.finden(text))
        return c;
    const qint64 c = ++nNotiz_;
    z_->insNotiz.bind(1, c).bind(2, titel).bind(3, text).bind(4, jetzt_).bind(5, jetzt_);
    z_->insNotiz.execute();
    notizIndex_.setzen(c, titel);
    notizInhalt_.insert(c, {titel, text});
    ++r_.notizen;
    return c;
}

Notiztext Lauf::notizText(int i, QString titel) const
{
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    QString einzeilig;
    if (!roh.trimmed().isEmpty()) {
        // a text written as HTML is kept as the rich text it shows
        const bool html = istHtml(roh);
        memo += QLatin1Char('{') + (html ? htmlRtf(roh) : rtfWert(roh)) + QLatin1Char('}');
        einzeilig = eineZeile(html ? htmlText(roh) : rtf::isRtf(roh) ? rtf::toPlain(roh) : roh).trimmed();
    }
    if (istHtml(titel))
        titel = eineZeile(htmlText(titel)).trimmed();
    const double ebene = s_.nr(i);
    for (int j = i + 1; j < s_.size() && s_.nr(j) > ebene && s_.nr(j) != 0; ++j) {
        if (s_[j].k2Len > 0)
            continue;
        const QStringView tag = s_.kennung(j);
        if ((s_.nr(j) == ebene + 1 && buchhaltung(tag)) || zitatWiederholung(j)) {
            j = unterEnde(j);
            continue;
        }
        const QString v = ohneBlanks(s_.text(j)) + QLatin1Char(' ');
        const Notizzeile z = handlerFuer(notizzeilen, tag);
        if (!z || !z(titel, v))
            memo += memozeile(tag, v);
    }
    if (titel.trimmed().isEmpty())
        titel = einzeilig;
    return {links255(titel + QLatin1Char(' ')), rtfvbcrlftranslate2(memo) + QLatin1Char('}')};
}

int Lauf::notizFuellen(int i, qint64 counter, QString titel, const Notiztext* fertig, bool neu)
{
    const int letzte = unterEnde(i);
    // A line without rows below gives its note's texts from its text and the name alone: when
    // the same ones made what the note holds, it stays as it is.
    const bool allein = letzte == i && !fertig;
    if (allein && !neu) {
        const auto q = notizQuelle_.constFind(counter);
        if (q != notizQuelle_.constEnd() && q->first == s_.text(i) && q->second == titel)
            return letzte;
    }
    const QString quelleTitel = allein ? titel : QString();
    const Notiztext t = fertig ? *fertig : notizText(i, std::move(titel));
    const double ebene = s_.nr(i);
    // the change date the record gives
    double geaendert = 0;
    for (int j = i + 1; j <= letzte; ++j)
        if (s_.nr(j) == ebene + 1 && (s_.kennung(j) == u"CHAN" || (s_.kennung(j) == u"_UPD" && !geaendert)))
            geaendert = aenderung(j);
    if (neu) {
        // a new note: its row written once, as it ends
        z_->insNotiz.bind(1, counter)
            .bind(2, t.titel)
            .bind(3, t.memo)
            .bind(4, jetzt_)
            .bind(5, geaendert > 0 ? geaendert : jetzt_);
        z_->insNotiz.execute();
        notizIndex_.setzen(counter, t.titel);
        notizInhalt_.insert(counter, {t.titel, t.memo});
        ++r_.notizen;
    }
    Linkmenge schon;
    for (int j = i + 1; j <= letzte; ++j)
        if (s_[j].k2Len > 0)
            verweis(schon, j, counter, 'R');
    // what the note holds from here on, as this line made it, or from where unknown
    const auto gemacht = [&] {
        if (allein)
            notizQuelle_.insert(counter, {s_.text(i).toString(), quelleTitel});
        else
            notizQuelle_.remove(counter);
    };
    if (neu) {
        gemacht();
        return letzte;
    }
    const auto alt = notizInhalt_.constFind(counter);
    if (alt == notizInhalt_.constEnd() || alt->first != t.titel || alt->second != t.memo || geaendert > 0) {
        z_->updNotiz.bind(1, t.titel)
            .bind(2, geaendert > 0 ? geaendert : jetzt_)
            .bind(3, jetzt_)
            .bind(4, t.memo)
            .bind(5, counter);
        z_->updNotiz.execute();
        notizInhalt_.insert(counter, {t.titel, t.memo});
        notizIndex_.setzen(counter, t.titel);
    }
    gemacht();
    return letzte;
}

qint64 Lauf::notizspeichernZeile(int& i, const QString& titel, const QString& text, const Notiztext* fertig,
                                 const QString* schluessel)
{
    qint64 c = schluessel ? notizIndex_.findenSchluessel(*schluessel) : notizIndex_.finden(text);
    const bool neu = !c;
    if (neu)
        c = ++nNotiz_;
    i = notizFuellen(i, c, titel, fertig, neu);
    return c;
}

}  // namespace Gedcomimport::intern

// Places: a PLAC record and a place named by an event's or a person's PLAC line.
#include "lauf_intern.h"

#include "base/soundexmodul.h"

namespace Gedcomimport::intern {

namespace {

// What a line below a place record adds to its name; a line without goes to its text under its label.
using Ortszeile = void (*)(QString& titel, const QString& v);

void nameDazu(QString& titel, const QString& v)
{
    titel += v;
}

const Taghandler<Ortszeile> ortszeilen[] = {
    {u"TITL", nameDazu},
    {u"NAME", nameDazu},
    {u"PLAC", nameDazu},
};

}  // namespace

qint64 Lauf::ortspeichern(const QString& titel, const QString& text, const QString* schluessel)
{
    const QStringView getrimmt = QStringView(titel).trimmed();
    if (getrimmt.isEmpty())
        return 0;
    if (const qint64 c = schluessel ? ortIndex_.findenSchluessel(*schluessel) : ortIndex_.finden(titel)) {
        // a spelling of another case is the same place: the first one stays its name
        const auto it = ortName_.constFind(c);
        const QStringView erster = it != ortName_.constEnd() ? QStringView(*it) : QStringView();
        const QStringView dieser = getrimmt.left(255).trimmed();  // the name as stored, trimmed
        if (erster != dieser && !ortGemeldet_.contains(dieser.toString())) {
            ortGemeldet_.insert(dieser.toString());
            ++r_.orteZusammengefuehrt;
            melden(QStringLiteral("Orte zusammengeführt"),
                   QStringLiteral("Ort \"%1\" mit \"%2\" zusammengeführt").arg(dieser, erster));
        }
        return c;
    }
    const QString name = links255(getrimmt.toString() + QLatin1Char(' '));
    const qint64 c = ++nOrt_;
    QString memo = text + QLatin1Char(' ');
    if (titel.trimmed().size() > 255)
        memo = titel.trimmed() + QStringLiteral("\r\n") + memo;
    z_->insOrt.bind(1, c)
        .bind(2, name)
        .bind(3, Soundexmodul::Soundex_bilden(name.trimmed()).trimmed().left(255))
        .bind(4, memo)
        .bind(5, jetzt_)
        .bind(6, jetzt_);
    z_->insOrt.execute();
    ortIndex_.setzen(c, name);
    ortName_.insert(c, name.trimmed());
    ++r_.orte;
    return c;
}

int Lauf::ortFuellen(int i, qint64 counter)
{
    QString memo = RtfKopf;
    const QString roh = s_.text(i).toString();
    if (!roh.trimmed().isEmpty())
        memo += QLatin1Char('{') + rtfWert(roh) + QLatin1Char('}');
    QString titel;
    Buchhaltung buch;
    const int letzte = zeilenGehen(i, false, counter, 'O', [&](QStringView tag, const QString& v, int j) {
        if (buchhaltungsZeile(j, s_.nr(i), buch))
            return;
        if (const Ortszeile z = handlerFuer(ortszeilen, tag))
            z(titel, v);
        else
            memo += memozeile(tag, v);
    });
    memo += QStringLiteral("\r\n{") + rtfWert(titel) + QLatin1Char('}');
    memo = rtfvbcrlftranslate2(memo) + QLatin1Char('}');
    if (titel.isEmpty())
        titel = QStringLiteral("????");
    titel = titel.left(254).trimmed();
    z_->updOrt.bind(1, titel)
        .bind(2, Soundexmodul::Soundex_bilden(titel))
        .bind(3, memo)
        .bind(4, jetzt_)
        .bind(5, buch.geaendert > 0 ? buch.geaendert : jetzt_)
        .bind(6, counter);
    z_->updOrt.execute();
    ortIndex_.setzen(counter, titel);
    ortName_.insert(counter, titel.trimmed());
    return letzte;
}

}  // namespace Gedcomimport::intern

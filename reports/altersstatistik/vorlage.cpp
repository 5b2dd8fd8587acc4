/*
 * Stores a selection template as a plain run of fields and reads it back. The fields carry no
 * names, so their order is the format: vorlage_schreiben and vorlage_lesen must change together.
 * The person numbers stand last because their count is not stored.
 */
#include "vorlage.h"

#include "reportframe/vorlagenfelder.h"

#include "base/sprachemodul.h"
#include "sys/textzahl.h"

#include <QFile>
#include <QFileInfo>

namespace Altersstatistik {

bool vorlage_schreiben(const QString& datei, const Vorlage& v)
{
    if (datei.isEmpty())
        return false;
    QByteArray b = Modul::vorlagentext(v.datenbank) + Modul::vorlagentext(v.titel) + Modul::vorlagentext(v.einleitung);
    b += Modul::vorlagenzahl(v.grafiktyp) + Modul::vorlagenzahl(v.legende);
    for (int g : v.geschlecht)
        b += Modul::vorlagenzahl(g);
    b += Modul::vorlagenwert(v.nachGeburt ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    for (qint64 p : v.personen)
        b += Modul::vorlagenzahl(p);
    return Modul::vorlage_ablegen(datei, b);
}

std::optional<Vorlage> vorlage_lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Modul::Vorlagenleser l(f.readAll());
    QString letzter;
    bool ende = false;
    // Once the reader runs dry, ende stays set and each further call repeats the last text. A file
    // that ends after the title "Ahnen" gets "Ahnen" as its introduction too.
    auto feld = [&]() -> QString {
        if (!ende) {
            if (auto w = l.naechster())
                letzter = *w;
            else
                ende = true;
        }
        return letzter;
    };
    auto zahl = [&] { return textzahl::cint(textzahl::val(feld())); };
    Vorlage v;
    v.datenbank = feld();
    v.titel = feld();
    v.einleitung = feld();
    v.grafiktyp = zahl();
    v.legende = zahl();
    for (int& g : v.geschlecht)
        g = zahl();
    v.nachGeburt = feld().compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0;
    while (!ende) {
        const QString w = feld();
        // The end shows only after a read has failed; without this second test the last field
        // would be added once more as a person.
        if (!ende)
            v.personen.push_back(textzahl::ganz64(textzahl::val(w)));
    }
    return v;
}

bool ist_standardvorlage(const QString& datei)
{
    return QFileInfo(datei).fileName().compare(Sprachemodul::Text_holen(1202), Qt::CaseInsensitive) == 0;
}

QString vorlage_vorschlag(const QString& titel)
{
    QString t = titel;
    for (QChar c : {u'?', u'*', u'.', u'#', u'<', u'>'})
        t.remove(c);
    // The cut comes before the ending is added, so a full name has 254 characters.
    t = t.left(250);
    return t.isEmpty() ? t : t + QStringLiteral(".asl");
}

}  // namespace Altersstatistik

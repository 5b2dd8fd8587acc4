/*
 * Reads reg.dat as a flat list of values separated by commas or line ends. Elemente_lesen does the
 * parsing, Registerdaten_lesen brings the list to a fixed length, and Benutzername builds a name
 * from its first two entries.
 */
#include "registerdaten.h"

#include "sys/cp1252.h"
#include "sys/paths.h"
#include "sys/textzahl.h"

#include <QFile>
#include <QStringDecoder>

namespace Registerdaten {

QString Registerdatei()
{
    return sys::shippedFile(QStringLiteral("reg.dat"));
}

std::optional<QStringList> Elemente_lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray roh = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8.decode(roh);
    // One invalid UTF-8 sequence is enough to have the whole file decoded again as cp1252.
    if (utf8.hasError())
        t = cp1252::decode(roh);
    QStringList e;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto zeilenende = [&](qsizetype k) { return t[k] == u'\r' || t[k] == u'\n'; };
    auto trenner_ueberspringen = [&] {
        if (i < n && t[i] == u',') {
            ++i;
        } else if (i < n && zeilenende(i)) {
            // CR and LF together count as one separator; taken singly they would add an empty
            // element after each line.
            if (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            ++i;
        }
    };
    while (i < n) {
        while (i < n && (t[i] == u' ' || t[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        // Inside quotes, commas and line ends belong to the value. Without a closing quote the
        // value runs to the end of the text.
        if (t[i] == u'"') {
            const qsizetype ende = t.indexOf(u'"', i + 1);
            const qsizetype bis = ende < 0 ? n : ende;
            e << t.mid(i + 1, bis - i - 1);
            i = ende < 0 ? n : ende + 1;
            // Anything up to the next separator belongs to nothing.
            while (i < n && t[i] != u',' && !zeilenende(i))
                ++i;
        } else {
            // An empty field stays an element: a,,b gives "a", "", "b". A comma at the very end
            // adds none, because the loop stops there.
            qsizetype k = i;
            while (k < n && t[k] != u',' && !zeilenende(k))
                ++k;
            e << textzahl::rtrim(t.mid(i, k - i));
            i = k;
        }
        trenner_ueberspringen();
    }
    return e;
}

QStringList Registerdaten_lesen()
{
    QStringList r = Elemente_lesen(Registerdatei()).value_or(QStringList());
    // Cutting and padding give exactly 21 entries, even for an unreadable file, so positions 0 to
    // 20 can be read unchecked.
    while (r.size() > 21)
        r.removeLast();
    while (r.size() < 21)
        r << QString();
    return r;
}

QString Benutzername()
{
    const QStringList r = Registerdaten_lesen();
    // The trim removes the joining blank when either part is empty.
    return textzahl::trim(r.value(0) + u' ' + r.value(1));
}

}  // namespace Registerdaten

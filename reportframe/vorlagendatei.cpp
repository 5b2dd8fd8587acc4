/*
 * Writes the values of a template file as code page 1252 lines and reads them back one at a time,
 * the reader cutting each value out of the raw bytes and keeping its position between calls.
 */
#include "vorlagendatei.h"

#include "sys/cp1252.h"

namespace Modul {

QByteArray vorlagentext(const QString& s)
{
    QString t = s;
    t.replace(u'"', QStringLiteral("\"\""));
    return "\"" + cp1252::encode(t) + "\"\r\n";
}

QByteArray vorlagenzahl(qint64 v)
{
    return QByteArray::number(v) + "\r\n";
}

std::optional<QString> Vorlagenleser::naechster()
{
    // Commas are skipped together with blanks and line ends, so an empty bare field yields no
    // value at all, while a quoted empty text comes back as an empty string.
    while (i_ < b_.size() && (b_[i_] == ' ' || b_[i_] == '\r' || b_[i_] == '\n' || b_[i_] == '\t' || b_[i_] == ','))
        ++i_;
    if (i_ >= b_.size())
        return std::nullopt;
    QByteArray w;
    if (b_[i_] == '"') {
        ++i_;
        while (i_ < b_.size()) {
            if (b_[i_] == '"') {
                if (i_ + 1 < b_.size() && b_[i_ + 1] == '"') {
                    w += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            w += b_[i_++];
        }
        // the rest of the line up to the separator
        while (i_ < b_.size() && b_[i_] != '\r' && b_[i_] != '\n' && b_[i_] != ',')
            ++i_;
    } else {
        while (i_ < b_.size() && b_[i_] != '\r' && b_[i_] != '\n' && b_[i_] != ',')
            w += b_[i_++];
        w = w.trimmed();
    }
    return cp1252::decode(w);
}

}  // namespace Modul

/*
 * Builds the fields of a template file, stores the joined bytes under a file name and takes such
 * bytes apart again. A quoted field keeps its commas, line breaks and outer blanks on the way
 * back; a bare one ends at the first comma.
 */
#include "vorlagenfelder.h"

#include "sys/cp1252.h"
#include "sys/gehalten.h"

#include <QSaveFile>

namespace Modul {

QByteArray vorlagentext(const QString& s)
{
    QString t = s;
    t.replace(u'"', QStringLiteral("\"\""));
    return "\"" + cp1252::encode(t) + "\"\r\n";
}

// Nothing is quoted here, so the value must hold no comma: 1,5 would be read back as the two
// fields 1 and 5.
QByteArray vorlagenwert(const QString& s)
{
    return cp1252::encode(s) + "\r\n";
}

bool vorlage_ablegen(const QString& datei, const QByteArray& felder)
{
    // a file the database engine holds is not replaced
    if (datei.isEmpty() || sys::gehalten(datei))
        return false;
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before the commit, and destroying f then discards the temporary file.
    if (f.write(felder) != felder.size())
        return false;
    return f.commit();
}

std::optional<QString> Vorlagenleser::naechster()
{
    while (i_ < b_.size() && (b_[i_] == ' ' || b_[i_] == '\r' || b_[i_] == '\n' || b_[i_] == '\t' || b_[i_] == ','))
        ++i_;
    if (i_ >= b_.size())
        return std::nullopt;
    QByteArray w;
    if (b_[i_] == '"') {
        ++i_;
        while (i_ < b_.size()) {
            if (b_[i_] == '"') {
                // In "a""b" the doubled quote adds one quote and reading goes on, giving a"b; a
                // single quote ends the text.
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

/*
 * Reads a shape list file into name pairs and keeps one program-wide list, empty until a caller
 * fills it.
 */
#include "formen.h"

#include "sys/cp1252.h"
#include "sys/paths.h"

#include <QFile>
#include <QStringList>

namespace ZIVIR1 {

std::vector<Form> Formen_lesen(const QString& datei)
{
    std::vector<Form> v;
    QFile f(sys::toSlashes(datei));
    if (!f.open(QIODevice::ReadOnly))
        return v;
    for (QString z : cp1252::decode(f.readAll()).split(QLatin1Char('\n'))) {
        z.remove(QLatin1Char('\r'));
        const int i = z.indexOf(QLatin1Char('|'));
        if (i < 0)
            continue;
        // Later bars stay in the name: "A|B|C" gives "A" and "B|C".
        v.push_back({z.left(i), z.mid(i + 1)});
    }
    return v;
}

std::vector<Form>& Formenliste()
{
    static std::vector<Form> v;
    return v;
}

}  // namespace ZIVIR1

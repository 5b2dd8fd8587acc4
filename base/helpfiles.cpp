#include "helpfiles.h"

#include "dateienmodul.h"

#include "sys/paths.h"
#include "sys/sys.h"

#include <QFileInfo>

namespace Helpfiles {

QString Hilfethema_finden(const QString& hilfedatei, const QString& thema)
{
    const sys::PathResolver resolver(Dateienmodul::Programmordner());
    const QString hilfe = resolver.resolve(hilfedatei);
    const QFileInfo fi(hilfe);
    QString t = sys::toSlashes(thema.trimmed());
    const qsizetype anker = t.indexOf(u'#');
    if (anker >= 0)
        t.truncate(anker);
    if (t.isEmpty())
        return fi.exists() ? hilfe : QString();

    QStringList ordner;
    if (fi.isDir())
        ordner << hilfe;
    ordner << resolver.resolve(fi.path() + u'/' + fi.completeBaseName()) << fi.path();
    for (const QString& o : ordner) {
        const QString kandidat = sys::PathResolver(o).resolve(t);
        if (QFileInfo(kandidat).isFile())
            return kandidat;
    }
    return QString();
}

void HTML_Hilfe(const QString& hilfedatei, const QString& thema)
{
    const QString datei = Hilfethema_finden(hilfedatei, thema);
    if (!datei.isEmpty())
        sys::openDocument(datei);
}

}  // namespace Helpfiles

/*
 * Turns a help file name and a topic into one file on disk and hands that file to the desktop.
 * HTML_Hilfe leaves the search to Hilfethema_finden and reads its empty result as "no such page".
 * Both failures, a missing page and a refused open, end in a message to the user and false.
 */
#include "helpfiles.h"

#include "benutzer.h"
#include "dateienmodul.h"
#include "programm.h"
#include "sprachemodul.h"

#include "sys/paths.h"
#include "sys/sys.h"

#include <QDir>
#include <QFileInfo>

namespace Helpfiles {

QString Hilfethema_finden(const QString& hilfedatei, const QString& thema)
{
    const sys::PathResolver resolver(Dateienmodul::Programmordner());
    const QString hilfe = resolver.resolve(hilfedatei);
    const QFileInfo fi(hilfe);
    QString t = sys::toSlashes(thema.trimmed());
    // An anchor is no part of a file name: "Seite.htm#Teil" is searched as "Seite.htm", and a bare
    // "#Teil" counts as no topic.
    const qsizetype anker = t.indexOf(u'#');
    if (anker >= 0)
        t.truncate(anker);
    if (t.isEmpty())
        return fi.exists() ? hilfe : QString();

    QStringList ordner;
    if (fi.isDir())
        ordner << hilfe;
    // The order decides, since the loop returns the first hit: a page in the help file's own
    // folder hides one of the same name beside it.
    ordner << resolver.resolve(fi.path() + u'/' + fi.completeBaseName()) << fi.path();
    for (const QString& o : ordner) {
        const QString kandidat = sys::PathResolver(o).resolve(t);
        if (QFileInfo(kandidat).isFile())
            return kandidat;
    }
    return QString();
}

bool HTML_Hilfe(const QString& hilfedatei, const QString& thema)
{
    const QString titel = Programm::zustand().titel;
    const QString datei = Hilfethema_finden(hilfedatei, thema);
    if (datei.isEmpty()) {
        const QFileInfo hilfe(sys::PathResolver(Dateienmodul::Programmordner()).resolve(hilfedatei));
        QString seite = thema.trimmed();
        if (const qsizetype anker = seite.indexOf(u'#'); anker >= 0)
            seite.truncate(anker);
        const QString gesucht = seite.isEmpty() ? hilfe.filePath() : hilfe.path() + u'/' + seite;
        Benutzer::melden(Sprachemodul::Text_holen(21700) + QDir::toNativeSeparators(gesucht), Benutzer::Information, titel);
        return false;
    }
    if (!sys::openDocument(datei)) {
        Benutzer::melden(Sprachemodul::Text_holen(1099), Benutzer::Stopp, titel);
        return false;
    }
    return true;
}

}  // namespace Helpfiles

/*
 * Finds files and folders for the rest of the program and answers questions about the system it
 * runs on. Path routines turn separators into "/" and resolve relative text against the program
 * folder, which is read anew from the program state on each call. The file search goes from the
 * cheap test of the path itself over folder trees to a walk of the drives, which needs the user's
 * consent. Shared state is small: the replaceable drive source and the system type, which has to
 * be determined before it is asked for.
 */
#include "dateienmodul.h"

#include "benutzer.h"
#include "ini.h"
#include "programm.h"
#include "sprachemodul.h"

#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"

#include <QDir>
#include <QFileInfo>

namespace Dateienmodul {
namespace {

// Stays 0 until Betriebssystem_ermitteln has run; Betriebssystemtyp only reads it.
int g_osTyp = 0;

QStringList standardLaufwerke()
{
    QStringList out;
    for (const sys::Volume& v : sys::mountedVolumes())
        out.append(v.root);
    return out;
}

QString titel()
{
    return Programm::zustand().titel;
}

}  // namespace

QString Programmordner()
{
    const QString& p = Programm::zustand().programmordner;
    return p.isEmpty() ? sys::programFolder() : sys::toSlashes(p);
}

void setUmgebung(const Umgebung& u)
{
    umgebung() = u;
}

// One object for the whole process, handed out by reference, so a change made through it counts
// from the next search on.
Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

QString Datei_im_Baum_suchen(const QString& wurzel, const QString& name)
{
    Benutzer::Beschaeftigt sanduhr;
    const QString root = sys::PathResolver(Programmordner()).resolve(wurzel);
    return sys::findFileInTree(root, name);
}

// Each stage runs only while nothing has been found, so the nearest copy wins over one of the same
// name elsewhere.
QString Datei_suchen(const QString& pfad, const QString& ausweichordner, int ruhig)
{
    const QString p = pfad.trimmed();
    if (p.isEmpty())
        return QString();
    const QString programm = Programmordner();
    const sys::PathResolver resolver(programm);

    if (!p.endsWith(u'\\') && !p.endsWith(u'/')) {
        // A path with a NUL cannot name a file: its name part is tried instead.
        const QString pruef = p.contains(QChar(0)) ? sys::fileNamePart(p) : p;
        const QString direkt = resolver.resolve(pruef);
        if (!pruef.isEmpty() && QFileInfo(direkt).isFile())
            return direkt;
    }

    const QString name = sys::fileNamePart(p);
    if (name.isEmpty() || name.contains(QChar(0)))
        return QString();

    Benutzer::Beschaeftigt sanduhr;
    // The folder is what remains before the name: "C:\Bilder\a.jpg" has 15 characters, the name 5,
    // so the first 10, "C:\Bilder\", are kept. A bare name leaves nothing and starts in the
    // program folder.
    QString ordner = p.left(p.size() - name.size());
    if (ordner.isEmpty())
        ordner = sys::withTrailingSeparator(programm);

    // Resolved roots already walked: when two of the three starting folders resolve to the same
    // text, the tree is walked once.
    QStringList durchsucht;
    const auto suchen = [&](const QString& wurzel) -> QString {
        const QString r = resolver.resolve(wurzel);
        // The whole system (a drive root such as C: becomes "/") is searched only after the question.
        if (wurzel.trimmed().isEmpty() || durchsucht.contains(r) || QDir::cleanPath(r) == QLatin1String("/"))
            return QString();
        durchsucht.append(r);
        return sys::findFileInTree(r, name);
    };

    QString gefunden = suchen(ordner);
    if (gefunden.isEmpty())
        gefunden = suchen(sys::withTrailingSeparator(ausweichordner.trimmed()));
    if (gefunden.isEmpty())
        gefunden = suchen(programm);

    if (gefunden.isEmpty() && ruhig == 0) {
        // Without an entry the default "1" applies, so the user is asked.
        const QString melden = INI::ini_lesen(programm + QStringLiteral("/programm.ini"), QStringLiteral("Ansicht"),
                                              QStringLiteral("Fehlende_Bilder_melden"), QStringLiteral("1"));
        if (textzahl::val(melden) != 0) {
            // The file by the full path looked for, not by its name below the program folder.
            const QString text =
                Sprachemodul::Text_holen(1700) + QStringLiteral("\n\n") + QDir::toNativeSeparators(resolver.resolve(p));
            if (Benutzer::fragen(text, Benutzer::OKAbbrechen, Benutzer::Warnung, titel(), 2) == Benutzer::ErgOK) {
                const QStringList laufwerke = umgebung().laufwerke ? umgebung().laufwerke() : standardLaufwerke();
                // The roots are walked as given, past the lambda: its refusal of "/" would
                // otherwise block the very search the user just agreed to.
                for (const QString& lw : laufwerke) {
                    gefunden = sys::findFileInTree(lw, name);
                    if (!gefunden.isEmpty())
                        break;
                }
            }
        }
    }
    return gefunden;
}

QString Verzeichnis_von_Pfad(const QString& pfad)
{
    QString t = sys::toSlashes(pfad.trimmed());
    if (t.isEmpty())
        return sys::withTrailingSeparator(Programmordner());
    // A "." anywhere marks a file name at the end; an existing folder (such as one below
    // ~/.local) is never cut.
    if (t.contains(u'.') && !QFileInfo(sys::PathResolver(Programmordner()).resolve(t)).isDir()) {
        // "Bilder/a.jpg" is cut at position 6 to "Bilder" and returned as "Bilder/".
        const qsizetype p = t.lastIndexOf(u'/');
        if (p >= 0)
            t.truncate(p);
    }
    return sys::withTrailingSeparator(t);
}

QString Dateiname_bereinigen(QString& text)
{
    // Replacing comes before trimming, so blanks made at the ends vanish too: "a.b/c?" becomes "a
    // b c " and then "a b c".
    for (QChar& c : text)
        if (c == u'.' || c == u'\\' || c == u'/' || c == u'?' || c == u'*')
            c = u' ';
    text = textzahl::trim(text);
    return text;
}

QString CD_Laufwerk()
{
    return sys::cdFolder();
}

QString Systemverzeichnis()
{
    return QString();
}

QString Windowsverzeichnis()
{
    return QString();
}

QString kurzer_Pfad(const QString& pfad)
{
    return pfad;
}

bool kleine_Schriften()
{
    // Rounded first, because the value may be fractional: 95.6 still counts as 96.
    return qRound(sys::logicalDpi()) == 96;
}

int Iconanzahl(const QString&)
{
    return 0;
}

bool Betriebssystem_ermitteln(QString& name, int& typ, QString& servicepack)
{
    name = sys::osName();
    typ = sys::osType();
    g_osTyp = typ;
    servicepack = QStringLiteral("unbekannt");
    return true;
}

int Betriebssystemtyp()
{
    return g_osTyp;
}

Dateiversionsdaten Dateiversion(const QString& datei)
{
    const sys::FileVersion v = sys::fileVersion(datei);
    // Filled by position: the order must match the fields of Dateiversionsdaten.
    return {v.name, v.kind, v.version, v.path};
}

bool Datei_oeffnen_mit(const QString& pfad)
{
    const QString datei = sys::PathResolver(Programmordner()).resolve(pfad);
    if (sys::openDocument(datei))
        return true;
    Benutzer::melden(datei, Benutzer::Information, titel());
    return false;
}

bool Komponente_registrieren(const QString&, bool)
{
    return true;
}

}  // namespace Dateienmodul

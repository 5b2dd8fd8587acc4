#include "bilddatei.h"

#include "benutzer.h"
#include "dateienmodul.h"
#include "sprachemodul.h"

#include "saetze/bilder.h"

#include "sys/paths.h"
#include "sys/sys.h"
#include "sys/textzahl.h"

#include <QDir>

namespace Bilddatei {

void eintragen(db::Database& kd, qint64 bild, QString& pfad, const QString& titel, const std::function<void()>& vorFrage)
{
    pfad = sys::toSlashes(pfad);
    std::optional<Saetze::Bilder::Ablage> a;
    try {
        a = Saetze::Bilder::ablage(kd, bild);
    } catch (const db::Error&) {
        return;
    }
    if (!a)
        return;
    const QString datei = textzahl::trim(a->datei);
    if (datei.isEmpty())
        return;
    const QString gespeichert = sys::toSlashes(Dateienmodul::Verzeichnis_von_Pfad(a->pfad) + datei);
    if (gespeichert == pfad)
        return;
    // A stored path that names the found file through a drive letter or another letter case.
    if (!pfad.isEmpty() && sys::PathResolver(Dateienmodul::Programmordner()).resolve(gespeichert) == pfad)
        return;
    QString ordner, name;
    if (!pfad.isEmpty()) {
        ordner = Dateienmodul::Verzeichnis_von_Pfad(pfad);
        name = pfad.mid(ordner.size());
        // A folder below the program folder stays relative to it ("Bilder\neu\"), as the sample
        // database keeps its pictures, and moves with it.
        const QString wurzel = sys::withTrailingSeparator(QDir::cleanPath(Dateienmodul::Programmordner()));
        if (ordner.size() > wurzel.size() && ordner.startsWith(wurzel))
            ordner = ordner.mid(wurzel.size()).replace(u'/', u'\\');
    } else {
        if (vorFrage)
            vorFrage();
        if (Benutzer::fragen(Sprachemodul::Text_holen(1701), Benutzer::JaNein, Benutzer::Warnung, titel, 2) != Benutzer::ErgJa)
            return;
        ordner = name = QStringLiteral(" ");
    }
    try {
        Saetze::Bilder::ablage_setzen(kd, bild, ordner, name);
    } catch (const db::Error&) {
    }
}

}  // namespace Bilddatei

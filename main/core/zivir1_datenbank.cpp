/*
 * Splits the work after a database switch: the caption text is built and the result file deleted
 * here, while window work goes through callbacks in one process-wide struct. An exception from a
 * step is swallowed, so the next one starts regardless and the caller learns nothing of it.
 */
#include "zivir1_datenbank.h"

#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "base/sprachemodul.h"
#include "genealogy/geburtsjahr.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace ZIVIR1 {

namespace {

template <class F>
void schritt(F&& f)
{
    try {
        f();
    } catch (...) {
        // each step on its own
    }
}

}  // namespace

Fensterschritte& fensterschritte()
{
    static Fensterschritte s;
    return s;
}

QString Hauptfenstertitel(const QString& datei)
{
    // Nothing is put between text 1002 and the name: title "Z", text "Datei " and "a.db" give
    // "Z__Datei A.DB__".
    return Programm::zustand().titel + QStringLiteral("__") + Sprachemodul::Text_holen(1002) + datei.toUpper() +
           QStringLiteral("__");
}

void Datenbank_geoeffnet()
{
    const Fensterschritte& f = fensterschritte();
    schritt([&] {
        if (f.titel_setzen)
            f.titel_setzen(Hauptfenstertitel(Datenbankmodul::offen().datei));
    });
    schritt([&] {
        if (f.navigationsmenues_fuellen)
            f.navigationsmenues_fuellen();
    });
    schritt([&] {
        if (f.startpersonen_laden)
            f.startpersonen_laden();
    });
    // The results of the last plausibility check belong to the previous database.
    schritt([] {
        const QString ergebnis = Programm::pfad(QStringLiteral("ergebnis.dat"));
        if (QFile::exists(ergebnis))
            QFile::remove(ergebnis);
    });
}

void Datenbankdienste_einrichten()
{
    Datenbankmodul::Dienste& d = Datenbankmodul::dienste();
    d.geburtsjahreSchaetzen = Geburtsjahre_schaetzen;
}

}  // namespace ZIVIR1

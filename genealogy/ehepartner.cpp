#include "ehepartner.h"

#include "kern_abfrage.h"
#include "verknuepfung.h"

#include "base/ini.h"
#include "base/programm.h"
#include "base/sprachemodul.h"

namespace ZIVIR1 {

bool Ehepartner_verknuepfen(db::Database& db, qint64 ereignis, Ehepartnerfragen& fragen)
{
    if (INI::lesen(QStringLiteral("Ansicht"), QStringLiteral("Ehepartnerauto"), QStringLiteral("1")) == QStringLiteral("0"))
        return false;
    const db::Value art = db.scalar(QStringLiteral("SELECT Art FROM Ereignis WHERE Counter = ?1"), {db::Value(ereignis)});
    if (art.isNull() || (art.toInt() != Ereignisart_Heirat && art.toInt() != Ereignisart_Heirat2))
        return false;

    qint64 erster = 0, zweiter = 0;
    intern::Zeilen(db, QStringLiteral("SELECT Quelle, Ursprung FROM Ereignis_DS WHERE Ziel = ?1 ORDER BY rowid"),
                   {db::Value(ereignis)}, [&](const db::Dynaset& z) {
                       if (!ist_Hauptperson(z.field(QStringLiteral("Ursprung")).text()))
                           return;
                       const qint64 q = z.field(QStringLiteral("Quelle")).toInt();
                       if (erster == 0)
                           erster = q;
                       else if (q != erster)  // a person is never its own spouse
                           zweiter = q;
                   });
    if (erster == 0 || zweiter == 0)
        return false;

    const db::Value da =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten_DS WHERE Art = 'E' AND ( ( Quelle = ?1 AND Ziel = ?2 ) OR "
                                 "( Quelle = ?2 AND Ziel = ?1 ) )"),
                  {db::Value(erster), db::Value(zweiter)});
    if (da.toInt() > 0)
        return false;

    while (!fragen.verknuepfen())
        if (fragen.nicht_verknuepfen_bestaetigen())
            return false;

    db.execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art) VALUES (?1, ?2, 'E')"),
               {db::Value(erster), db::Value(zweiter)});
    return true;
}

}  // namespace ZIVIR1

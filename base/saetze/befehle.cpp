/*
 * Runs one UPDATE for each listed record table, all in one transaction; melden is called once per
 * kind before the commit, with 0 as the record number.
 */
#include "befehle.h"

#include "melder.h"

namespace Saetze::Befehle {

void alle_markieren(db::Database& kd, qint64 wert)
{
    static constexpr Satzart arten[] = {Satzart::Person,   Satzart::Adresse, Satzart::Bild, Satzart::Ereignis,
                                        Satzart::Dokument, Satzart::Notiz,   Satzart::Ort};
    db::Transaction t(kd);
    for (const Satzart art : arten) {
        kd.execute(QStringLiteral("UPDATE %1 SET Marker = ?1").arg(tabelle(art)), {db::Value(wert)});
        melden(kd, art, 0, Satzaenderung::Gespeichert);
    }
    t.commit();
}

}  // namespace Saetze::Befehle

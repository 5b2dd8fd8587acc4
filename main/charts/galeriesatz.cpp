/*
 * Finds, creates, renames and removes the gallery row tied to an owner record, and opens the
 * gallery window on it. Galerie_springen joins the steps: it notes whether a gallery exists, lets
 * Galerie_fuer find or create it, opens the window, and for a new row hooks a cleanup to the
 * window's destruction. That cleanup deletes the row only if no page is stored for it.
 */
#include "galeriesatz.h"

#include "base/saetze/diagramme.h"

#include "main/core/container.h"
#include "main/core/datensatzfenster.h"
#include "main/core/fenster_aufrufen.h"

#include "base/datenbankmodul.h"

namespace ZIVIR1 {

qint64 datensatz_anlegen_Galerie(db::Database& kd, qint64 quellensatz, const QString& quellenart)
{
    const qint64 n =
        Saetze::Diagramme::galerie_anlegen(kd, quellensatz, quellenart, db::Value(), db::Value(QStringLiteral("Buch.gif")));
    return n;
}

qint64 Galerie_suchen(db::Database& kd, qint64 quellensatz, const QString& quellenart)
{
    return Saetze::Diagramme::galerie_von(kd, quellensatz, quellenart).value_or(0);
}

qint64 Galerie_fuer(db::Database& kd, qint64 quellensatz, const QString& quellenart, const QString& titel)
{
    qint64 g = Galerie_suchen(kd, quellensatz, quellenart);
    if (g == 0)
        g = datensatz_anlegen_Galerie(kd, quellensatz, quellenart);
    Saetze::Diagramme::galerie_umbenennen(kd, g, titel);
    return g;
}

bool Galerie_leer_entfernen(db::Database& kd, qint64 galerie)
{
    if (Saetze::Diagramme::hat_seiten(kd, galerie))
        return false;
    Saetze::Diagramme::galerie_loeschen(kd, galerie);
    return true;
}

void Galerie_springen(db::Database& kd, qint64 quellensatz, const QString& quellenart, const QString& titel)
{
    // Must be asked before Galerie_fuer, which creates a missing row and would make a new gallery
    // look old.
    const bool neu = Galerie_suchen(kd, quellensatz, quellenart) == 0;
    const qint64 g = Galerie_fuer(kd, quellensatz, quellenart, titel);
    Fenster_aufrufen(QStringLiteral("Galerieform"), 0, g, 0);
    Hauptrahmen* c = neu ? Hauptrahmen::offen() : nullptr;
    QObject* fenster = c ? c->fenster(QStringLiteral("Galerieform")) : nullptr;
    if (!fenster) {
        if (neu)
            Galerie_leer_entfernen(kd, g);  // no window showed it
        return;
    }
    // Merely opened: the new gallery stays only with a page stored.
    QObject::connect(fenster, &QObject::destroyed, [g, db = &kd] {
        if (Datenbankmodul::offen().kd.get() != db)
            return;  // another database is open by now
        // An exception must not travel through Qt's signal delivery, so on a database error the
        // empty row simply stays.
        try {
            Galerie_leer_entfernen(*db, g);
        } catch (const db::Error&) {
        }
    });
}

}  // namespace ZIVIR1

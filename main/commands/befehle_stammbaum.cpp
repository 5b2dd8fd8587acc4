/*
 * Passes keys of the two chart menu prefixes to a chart window, preferring the active one over the
 * window found by name.
 */
#include "befehle_stammbaum.h"

#include "main/core/container.h"
#include "main/core/diagrammfenster.h"

namespace Sev_Menu {

bool Stammbaumbefehl(ZIVIR1::Container* c, const QString& k)
{
    if (!k.startsWith(QLatin1String("R_Menu_Stbaum")) && !k.startsWith(QLatin1String("R_Menu_StZivir")))
        return false;
    ZIVIR1::Diagrammfenster* f = nullptr;
    if (c) {
        f = qobject_cast<ZIVIR1::Diagrammfenster*>(c->aktivesFenster());
        if (!f)
            f = qobject_cast<ZIVIR1::Diagrammfenster*>(c->fenster(QStringLiteral("Stammbaumform")));
    }
    // True, because the key belongs to the chart even when no window takes it.
    if (!f)
        return true;
    return f->Befehl_ausfuehren(k);
}

}  // namespace Sev_Menu

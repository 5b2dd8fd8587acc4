/*
 * Builds page 6 from the settings table alone and has two of its text fields checked on OK.
 */
#include "einstellungsseite_addin.h"

namespace ZIVIR1 {

EinstellungsseiteAddin::EinstellungsseiteAddin(const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Einstellungsseite(6, ini, zustand, parent)
{
    bauen();
}

void EinstellungsseiteAddin::eingaben_berichtigen()
{
    felder_verlassen({"jpgfaktor", "Bildmindesthoehe"});
}

}  // namespace ZIVIR1

/*
 * Builds a settings page from the base class alone, passing it page number 7 and overriding
 * nothing.
 */
#include "einstellungsseite_online.h"

namespace ZIVIR1 {

EinstellungsseiteOnline::EinstellungsseiteOnline(const QString& ini, Programm::Zustand& zustand, QWidget* parent)
    : Einstellungsseite(7, ini, zustand, parent)
{
    bauen();
}

}  // namespace ZIVIR1

/*
 * Ties each reference window's form name to a factory, so that the opener can build the window
 * from its name alone.
 */
#include "referenzformen.h"
#include "referenzbrowser.h"

#include "main/core/fenster_aufrufen.h"

namespace ZIVIR1 {

namespace {

// Makes a window of kind F over the program state and the opening.
template <class F>
Fensterfabrik fabrik(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    // The lambda keeps only the addresses of both arguments, so the program state and the opening
    // must outlive the registration. The name passed in is ignored, since F already fixes the
    // window's kind.
    return [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new F(*z, *o); };
}

}  // namespace

void Referenzsatzfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Fenster_registrieren(QStringLiteral("Orteform"), fabrik<Orteform>(zustand, offen));
    Fenster_registrieren(QStringLiteral("Namenform"), fabrik<Namenform>(zustand, offen));
    Fenster_registrieren(QStringLiteral("Notizenform"), fabrik<Notizenform>(zustand, offen));
    Fenster_registrieren(QStringLiteral("Stichwortform"), fabrik<Stichwortform>(zustand, offen));
    Fenster_registrieren(QStringLiteral("Adressenform"), fabrik<Adressenform>(zustand, offen));
    Fenster_registrieren(QStringLiteral("Dokumentenform"), fabrik<Dokumentenform>(zustand, offen));
    Referenzdatenbanken_registrieren();
}

}  // namespace ZIVIR1

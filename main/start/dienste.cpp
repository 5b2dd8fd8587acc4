/*
 * Hands the caller's program state to the service window registrations that take it; the add-in
 * and introduction ones keep its address, so the state must outlive the windows they open.
 */
#include "dienste.h"

#include "main/start/addinform.h"
#include "main/core/bilder.h"
#include "einfuehrung.h"
#include "ersterprogstartfrm.h"
#include "main/dialoge/textform.h"
#include "main/tipps/tipform.h"

#include "main/druck/druckausgabeform.h"

namespace ZIVIR1 {

void Dienstfenster_registrieren(Programm::Zustand& zustand)
{
    Textform_registrieren(zustand);
    Medienfenster_registrieren();
    Tipfenster_registrieren(zustand);
    Erststart_registrieren();
    Einfuehrung_registrieren(zustand);
    Addinfenster_registrieren(zustand);
    Druckausgabe_registrieren();
}

}  // namespace ZIVIR1

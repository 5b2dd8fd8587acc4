/*
 * Runs the registration functions of the service windows one after another, so a single call makes
 * them known before the first is opened.
 */
#include "dienste.h"

#include "addinform.h"
#include "bilder.h"
#include "einfuehrung.h"
#include "erststart.h"
#include "textform.h"
#include "tipform.h"

#include "druckausgabeform.h"

namespace ZIVIR1 {

void Dienstfenster_registrieren()
{
    Textform_registrieren();
    Medienfenster_registrieren();
    Tipfenster_registrieren();
    Erststart_registrieren();
    Einfuehrung_registrieren();
    Addinfenster_registrieren();
    Druckausgabe_registrieren();
}

}  // namespace ZIVIR1

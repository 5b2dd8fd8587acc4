/*
 * Runs the rebuild of the list names over the open database, framed by an ini mark that is "1"
 * during the run, and installs it as a service for other modules.
 */
#include "personendienste.h"

#include "genealogy/listenname.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/ini.h"
#include "base/programm.h"

namespace ZIVIR1 {

namespace {
void flagge(const char* wert)
{
    INI::ini_schreiben(Programm::programmIni(), QStringLiteral("Ansicht"), QStringLiteral("Daten_automatisch_ueberarbeiten"),
                       QString::fromLatin1(wert));
}
}  // namespace

int Listennamen_neu_aufbauen(const std::function<void(int, int, const QString&)>& fortschritt)
{
    namespace DM = Datenbankmodul;
    DM::Offen& o = DM::offen();
    // Without an open database the count is 0 and the mark stays untouched.
    if (!o.offen())
        return 0;
    const Benutzer::Beschaeftigt sanduhr;
    flagge("1");
    const int n = listennamenueberarbeiten(*o.kd, ohneNamen_lesen(), fortschritt);
    flagge("0");
    return n;
}

void Personendienste_einrichten()
{
    // The service drops the count and reports no progress.
    Datenbankmodul::dienste().listennamenUeberarbeiten = [] { Listennamen_neu_aufbauen(); };
}

}  // namespace ZIVIR1

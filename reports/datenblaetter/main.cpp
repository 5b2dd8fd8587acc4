// Datenblaetter: prints person data sheets with relatives, life history and links.
#include "datenblatt.h"

#include "reports/lists/personenauswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {41002}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Personenauswahl(ordner, offen, Datenblaetter::bericht());
    });
}

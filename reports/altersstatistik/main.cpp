// Zuzidizezorurir: the ages at death of chosen persons as a list, by sex and by century.
#include "auswahl.h"

#include "base/datenbankmodul.h"

#include "reportframe/kontext.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {44000}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Altersstatistik::Auswahl(ordner, offen);
    });
}

// Rizodoruzov: prints the checked places with their events in the order of time.
#include "auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {32330}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Ortschronik::Auswahl(ordner, offen);
    });
}

// chronik: prints the events of a group of persons in the order of time as one document.
#include "auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {32310},
                         [](const QString& ordner, Datenbankmodul::Offen& offen) { return new Chronik::Auswahl(ordner, offen); });
}

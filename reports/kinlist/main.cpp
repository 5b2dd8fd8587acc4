// kinlist: the ancestor and descendant list.
#include "auswahl.h"

#include "base/datenbankmodul.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {4027},
                         [](const QString& ordner, Datenbankmodul::Offen& offen) { return new Kinlist::Auswahl(ordner, offen); });
}

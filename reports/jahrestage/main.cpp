// Jahrestage: prints the year's anniversaries of one event kind of the chosen persons.
#include "fenster.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {41007}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Jahrestage::Fenster(ordner, offen);
    });
}

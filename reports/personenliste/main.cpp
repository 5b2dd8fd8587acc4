// Personenliste: prints the chosen persons as a numbered list with their relatives' numbers.
#include "fenster.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {41011}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Personenliste::Fenster(ordner, offen);
    });
}

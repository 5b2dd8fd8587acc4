// Bilder: prints picture records with their picture, place, date, texts, multimedia file, links,
// uses, charts and galleries.
#include "fenster.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {21600},
                         [](const QString& ordner, Datenbankmodul::Offen& offen) { return new Bilder::Fenster(ordner, offen); });
}

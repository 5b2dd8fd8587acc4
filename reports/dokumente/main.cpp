// Dokumente: prints documents with their reference, date, type, picture, text, addresses,
// keywords and links.
#include "fenster.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {21517}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Dokumente::Fenster(ordner, offen);
    });
}

// Ereignisse: prints events with their dates, sentence, place, text, participants, keywords and links.
#include "fenster.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {21514}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Ereignisse::Fenster(ordner, offen);
    });
}

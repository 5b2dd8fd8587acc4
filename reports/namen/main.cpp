// Namen: prints name words with their text, place, superior name, persons, keywords and links.
#include "namen.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {40002}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Namen::bericht());
    });
}

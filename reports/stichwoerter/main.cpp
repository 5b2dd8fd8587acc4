// Stichwoerter: prints keywords with their note, superior and subordinate keywords and links.
#include "stichwoerter.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {40004}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Stichwoerter::bericht());
    });
}

// Orte: prints places with their superior place, addresses, keywords, uses and links.
#include "orte.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {21512}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Orte::bericht());
    });
}

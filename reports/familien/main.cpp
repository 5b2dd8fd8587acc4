// Familien: prints families with their members, addresses, keywords and links.
#include "familien.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {21510}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Familien::bericht());
    });
}

// Adressen: prints addresses with their text, memo and links.
#include "adressen.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {40006}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Adressen::bericht());
    });
}

// Referenzen: prints notes and filing references with their superior and subordinate references,
// addresses, uses and links.
#include "referenzen.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {40000}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        return new Listen::Auswahl(ordner, offen, Referenzen::bericht());
    });
}

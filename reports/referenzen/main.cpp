// Referenzen: prints notes and filing references with their superior and subordinate references,
// addresses, uses and links.
#include "referenzen.h"

#include "reports/lists/auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {40000},
                         [](const QString& ordner) { return new Listen::Auswahl(ordner, Referenzen::bericht()); });
}

// linein: the GEDCOM import.
#include "auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {1305}, [](const QString& ordner) { return new Linein::Auswahl(ordner); });
}

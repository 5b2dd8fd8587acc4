// glossary: a reference work of old terms in a database of its own.
#include "auswahl.h"

#include "reportframe/kontext.h"

int main(int argc, char** argv)
{
    // The glossary opens no family database.
    return Modul::laufen(
        argc, argv, {45044}, [](const QString& ordner) -> Modul::IHauptfenster* { return Bibliothek::starten(ordner); }, false);
}

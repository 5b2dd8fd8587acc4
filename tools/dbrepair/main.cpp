// dbrepair: repairs and compacts a family database, keeping the unrepaired file beside it.
#include "tools/dbrepair/hauptform.h"

int main(int argc, char** argv)
{
    return Modul::laufen(
        argc, argv, {4610}, [](const QString& ordner) { return new Dbrepair::Hauptform(ordner); }, false);
}

// dbswap: the database exchange.
#include "auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {43000}, [](const QString& ordner, Datenbankmodul::Offen& offen) {
        auto* w = new Dbswap::Auswahl(ordner, offen);
        // Qt deletes the window when it accepts its close event, so later use must be avoided.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

// lineout: the GEDCOM export.
#include "auswahl.h"

int main(int argc, char** argv)
{
    return Modul::laufen(argc, argv, {2001}, [](const QString& ordner) {
        auto* w = new Lineout::Auswahl(ordner);
        // Qt deletes the window once it accepts the close, hence the heap allocation.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

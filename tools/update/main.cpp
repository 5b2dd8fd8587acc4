// update: the update manager. A start after a swap finishes it and starts the main program;
// otherwise the window offers the updates of the signed index.
#include "tools/update/auswahl.h"

#include "sys/paths.h"

#include <QTimer>

int main(int argc, char** argv)
{
    return Modul::laufen(
        argc, argv, {4624},
        [](const QString& eigenerOrdner) -> Modul::IHauptfenster* {
            const Update::Ordner o = Update::ordner(eigenerOrdner);
            auto* w = new Update::Auswahl(o);
            if (Update::abschluss(o)) {
                // The window is never shown: the main program starts and the manager ends.
                QTimer::singleShot(0, w, [w] { w->programmteil_starten(QStringLiteral("KD"), {}, 0); });
                return nullptr;
            }
            QTimer::singleShot(0, w, [w] { w->laden(); });
            return w;
        },
        false);
}

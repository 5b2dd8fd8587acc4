#include "referenzformen.h"
#include "referenzbrowser.h"

#include "main/core/fenster_aufrufen.h"

namespace ZIVIR1 {

void Referenzsatzfenster_registrieren()
{
    Fenster_registrieren(QStringLiteral("Orteform"), [](const QString&) -> Datensatzfenster* { return new Orteform; });
    Fenster_registrieren(QStringLiteral("Namenform"), [](const QString&) -> Datensatzfenster* { return new Namenform; });
    Fenster_registrieren(QStringLiteral("Notizenform"), [](const QString&) -> Datensatzfenster* { return new Notizenform; });
    Fenster_registrieren(QStringLiteral("Stichwortform"), [](const QString&) -> Datensatzfenster* { return new Stichwortform; });
    Fenster_registrieren(QStringLiteral("Adressenform"), [](const QString&) -> Datensatzfenster* { return new Adressenform; });
    Fenster_registrieren(QStringLiteral("Dokumentenform"),
                         [](const QString&) -> Datensatzfenster* { return new Dokumentenform; });
    Referenzdatenbanken_registrieren();
}

}  // namespace ZIVIR1

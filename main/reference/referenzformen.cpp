#include "referenzformen.h"
#include "referenzbrowser.h"

#include "main/core/fenster_aufrufen.h"

namespace ZIVIR1 {

void Referenzsatzfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen)
{
    Fenster_registrieren(QStringLiteral("Orteform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Orteform(*z, *o); });
    Fenster_registrieren(QStringLiteral("Namenform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Namenform(*z, *o); });
    Fenster_registrieren(QStringLiteral("Notizenform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Notizenform(*z, *o); });
    Fenster_registrieren(QStringLiteral("Stichwortform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Stichwortform(*z, *o); });
    Fenster_registrieren(QStringLiteral("Adressenform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Adressenform(*z, *o); });
    Fenster_registrieren(QStringLiteral("Dokumentenform"),
                         [z = &zustand, o = &offen](const QString&) -> Datensatzfenster* { return new Dokumentenform(*z, *o); });
    Referenzdatenbanken_registrieren();
}

}  // namespace ZIVIR1

#include "personenform.h"

#include "main/core/fenster_aufrufen.h"

namespace ZIVIR1 {

void Personenform_oeffnen(const Verwandtenauftrag& auftrag)
{
    Modal_zeigen({QStringLiteral("Personenform"), 0, auftrag.person, 0});
}

}  // namespace ZIVIR1

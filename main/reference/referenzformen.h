// The six reference record windows on the common frame: places, names, notes, keywords,
// addresses and documents, each in a header of its own, and their registration.
#pragma once

#include "adressenform.h"
#include "dokumentenform.h"
#include "namenform.h"
#include "notizenform.h"
#include "orteform.h"
#include "stichwortform.h"

namespace ZIVIR1 {

// Registers the six windows and the four reference-database browsers with the opener.
void Referenzsatzfenster_registrieren(const Programm::Zustand& zustand, Datenbankmodul::Offen& offen);

}  // namespace ZIVIR1

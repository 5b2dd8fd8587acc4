// The relatives picker: the modal dialog in which the data sheet links its person to a father, a
// mother, spouses and children.
#pragma once

#include "verwandte.h"

#include <QString>

namespace ZIVIR1 {

// What the data sheet hands the picker.
struct Verwandtenauftrag {
    qint64 person = 0;
    bool maennlich = true;
    // gebtot(0) and gebtot(1): the birth and death dates as date texts, or their substitutes.
    QString geburt, tod;
    bool nur_markierte = false;    // the data sheet's box for marked records only
    Verwandtenart art = Verwandtenart::Vater;
};

// Shows the picker modally; every change is written when it closes.
void Personenform_oeffnen(const Verwandtenauftrag& auftrag);

}  // namespace ZIVIR1

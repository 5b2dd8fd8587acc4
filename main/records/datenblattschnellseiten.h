// What the two entry pages of the quick data sheet share: the values they compare.
#pragma once

#include "ui/eingabeseite.h"

class QLineEdit;

namespace ZIVIR1 {

namespace Schnellseiten {

// A line box's text as compared by its object name.
void text_vergleichen(Ui::Seitenwerte& w, const QLineEdit* e);

}  // namespace Schnellseiten

}  // namespace ZIVIR1

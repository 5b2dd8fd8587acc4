// Truth values as the settings files and the stored text forms hold them.
#pragma once

#include <QString>

namespace Wahrheit {

enum class Form {
    // The flag words of a settings file: "#TRUE#", "TRUE" or "WAHR" in any case, nothing around
    // them; numbers are no flag words.
    Flagwort,
    // A switch as written by a boolean's text form: the flag words with blanks around them and any
    // '#' dropped, or a number other than 0 ("-1", "1").
    Schalter,
};

bool ist_wahr(const QString& text, Form form = Form::Flagwort);

// The flag word a settings file gets for a truth value: "#True#" or "#False#".
QString flagtext(bool wert);

}  // namespace Wahrheit

// Phonetic codes of names and places, word by word, for the search by sound.
#pragma once

#include <QString>

namespace Soundexmodul {

// The code of every blank-separated word, each followed by one blank: first character in
// capitals, then the digits of the following consonants (B F P V 1, C G J K Q S X Z 2, D T 3,
// L 4, M N 5, R 6, "ß" 22) with runs of equal characters collapsed; no length limit, no padding.
// An empty text gives a single blank.
QString Soundex_bilden(const QString& text);

}  // namespace Soundexmodul

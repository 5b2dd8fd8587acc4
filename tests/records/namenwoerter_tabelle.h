// Test helper of the person records: a name-word dictionary from (word, kinds) pairs, numbered in
// order.
#pragma once

#include "genealogy/listenname.h"

#include <QString>

#include <initializer_list>
#include <utility>

inline ZIVIR1::Namenwoerter woerter(std::initializer_list<std::pair<const char*, const char*>> w)
{
    ZIVIR1::Namenwoerter t = ZIVIR1::Namenwoerter_leer();
    for (const auto& [wort, arten] : w)
        t.push_back(ZIVIR1::Namenwort{QString::fromUtf8(wort), QString::fromLatin1(arten), int(t.size())});
    return t;
}

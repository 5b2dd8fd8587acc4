// The pattern matcher behind like(), shared by the layer and the loadable extension (no SQLite here).
#pragma once

#include "db/db.h"

#include <QStringView>

#include <string>

#include <utility>
#include <vector>

namespace db::detail {

// A pattern compiled once: * any run, ? one character, # one digit, [abc] [a-z] [!abc]; the whole
// text must match, case ignored. `escape` (0 = none) takes the next character literally.
class LikePattern {
public:
    explicit LikePattern(QStringView pattern, char32_t escape = 0);
    bool matches(QStringView text) const;
    // The same over UTF-8 text read in place: ASCII text and a pattern "*text*" are compared
    // byte by byte, other text is folded into a buffer kept between calls.
    bool matchesUtf8(const char* text, size_t bytes) const;
    // True for a pattern of stars only: every text matches.
    bool matchesEverything() const;

    struct Token {
        enum Kind { Literal, Any, Digit, Star, Class, Empty } kind = Literal;
        char32_t ch = 0;  // folded literal
        bool negate = false;
        std::vector<std::pair<char32_t, char32_t>> ranges;  // folded ranges of a class
    };

private:
    bool matches(const char32_t* folded, size_t n) const;
    std::vector<Token> tokens_;
    std::string needle_;  // the folded ASCII literal of a pattern "*literal*", else empty
};

}  // namespace db::detail

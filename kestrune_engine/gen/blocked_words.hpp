#pragma once

#include <span>
#include <string_view>

namespace kestrune {

// The word lists that keep unwanted words out of generated names. All
// entries are lower case.

// Words that block a name when they occur in it as a whole word, and
// two-word phrases (the entries holding a space) that block it wherever
// they occur.
std::span<const std::string_view> blockedWords();

// Offensive stems: a word beginning with one of them blocks the name.
std::span<const std::string_view> offensiveStems();

// Short offensive words that block only as whole words; `plural` also
// blocks the word with an "s" after it.
struct OffensiveWord {
    std::string_view word;
    bool plural = false;
};
std::span<const OffensiveWord> offensiveWords();

} // namespace kestrune

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// A display name made into an id: lower case, apostrophes dropped, runs of
// other characters than a-z and 0-9 as one "_", a leading "the_" dropped;
// "x" when nothing is left, "x_" in front when it does not begin with a letter.
std::string slug(std::string_view name);

// The id rule of everything the editor creates or accepts in a dialog, and
// of every id a generator makes a file path of: a lower-case ASCII letter,
// then any lower-case ASCII letters, digits and "_". The whole text must
// match; nothing is trimmed.
bool isValidId(std::string_view text);

// Throws GenArgumentError unless the id follows `isValidId`: the id of a
// generated place names its file ("maps/<id>.json"), so "../../outside/x"
// or "/abs" would be written outside its folder.
void requirePlaceId(const std::string& id);

// The short name a map shows where its name is too long for the screen:
// for a name of 23 or more UTF-16 code units its first 22, with the blanks
// around them trimmed; none for a shorter name.
std::optional<std::string> displayNameOf(std::string_view name);

// The base when the set does not hold it, else base + "_" + the first of 2,
// 3, 4 ... that makes a free id. The set is not changed.
template <class Set>
std::string uniqueIn(const std::string& base, const Set& taken) {
    if (!taken.contains(base)) return base;
    for (long long n = 2;; ++n) {
        std::string candidate = base + "_" + std::to_string(n);
        if (!taken.contains(candidate)) return candidate;
    }
}

} // namespace kestrune

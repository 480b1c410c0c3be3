#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestrune {

// A condition text that does not parse. `what()` is the message alone;
// `toString` adds where it happened and the whole text.
class ExprError : public std::runtime_error {
public:
    ExprError(const std::string& message, std::string source, std::size_t pos)
        : std::runtime_error(message), source_(std::move(source)), pos_(pos) {}

    std::string message() const { return what(); }
    // The whole expression text.
    const std::string& source() const { return source_; }
    // 0-based position in UTF-16 code units of `source`.
    std::size_t pos() const { return pos_; }

    // Message, " at ", the position counted from 1, " in " and the quoted
    // source: unexpected end at 7 in "gold >".
    std::string toString() const {
        return message() + " at " + std::to_string(pos_ + 1) + " in \"" + source_ + "\"";
    }

private:
    std::string source_;
    std::size_t pos_;
};

} // namespace kestrune

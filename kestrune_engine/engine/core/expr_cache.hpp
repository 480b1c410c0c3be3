#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/engine/core/expr.hpp"

namespace kestrune {

// The parsed form of every condition text met so far, so that each text is
// parsed once however often it is tested. Safe to share between games that
// run on different threads: lookups and insertions are guarded, and a parsed
// expression is immutable, so it is evaluated outside the lock.
class ExprCache {
public:
    // The parsed expression of a text, from the cache, else parsed and kept.
    // Throws ExprError for a text that does not parse (nothing is kept then).
    // The reference stays valid as long as the cache.
    const Expr& parsed(std::string_view text);

    // True for no text and for a blank one, which are never parsed; otherwise
    // the parsed expression tested against the context.
    bool test(std::optional<std::string_view> text, ExprContext& context);

    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Expr, std::less<>> parsed_;
};

} // namespace kestrune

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
//
// A module has a bounded number of condition texts, but a process that plays
// many modules would gather them all: the cache is emptied as a whole when a
// new text arrives while it holds `kLimit` texts, rather than evicting single
// entries.
class ExprCache {
public:
    static constexpr std::size_t kLimit = 4096;

    // The parsed expression of a text, from the cache, else parsed and kept.
    // Throws ExprError for a text that does not parse (nothing is kept then).
    // A copy, which shares the parsed tree: it stays valid when the cache is
    // emptied.
    Expr parsed(std::string_view text);

    // True for no text and for a blank one, which are never parsed; otherwise
    // the parsed expression tested against the context.
    bool test(std::optional<std::string_view> text, ExprContext& context);

    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Expr, std::less<>> parsed_;
};

} // namespace kestrune

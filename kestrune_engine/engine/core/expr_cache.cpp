#include "kestrune_engine/engine/core/expr_cache.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Blank as the lexer sees it: nothing but spaces, tabs and line breaks.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

Expr ExprCache::parsed(std::string_view text) {
    {
        const std::lock_guard lock(mutex_);
        const auto it = parsed_.find(text);
        if (it != parsed_.end()) return it->second;
    }
    // Parsed outside the lock so that one long text does not hold up other
    // games; when two threads parse the same text, the first one kept wins.
    Expr expr = Expr::parse(text);
    const std::lock_guard lock(mutex_);
    if (parsed_.size() >= kLimit && !parsed_.contains(text)) parsed_.clear();
    return parsed_.try_emplace(std::string(text), std::move(expr)).first->second;
}

bool ExprCache::test(std::optional<std::string_view> text, ExprContext& context) {
    if (!text || isBlank(*text)) return true;
    // Tested on a copy, outside the lock: a call back into the game may test
    // another condition, and the copy keeps the parsed tree alive meanwhile.
    return parsed(*text).test(context);
}

std::size_t ExprCache::size() const {
    const std::lock_guard lock(mutex_);
    return parsed_.size();
}

} // namespace kestrune

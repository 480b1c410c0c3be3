#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One built-in player-facing word under its dotted key.
struct TermDef {
    std::string_view key;
    // The built-in default text.
    std::string_view text;
    // The heading the Terms page shows it under.
    std::string_view group;
    // A hint for the author; empty for most terms.
    std::string_view note;
};

// Placeholder values for Terms::call, applied in this order.
using TermVars = std::vector<std::pair<std::string, Json>>;

// The module's term overrides laid over the built-in terms. Made by the
// module.json reader and read-only afterwards.
class Terms {
public:
    Terms() = default;
    explicit Terms(std::vector<std::pair<std::string, std::string>> overrides);

    // The module's own texts by key, in file order. Keys that name no
    // built-in term are kept and answered like any other.
    const std::vector<std::pair<std::string, std::string>>& overrides() const { return overrides_; }

    // The override for the key, else the built-in default, else the key
    // itself; then every "{name}" of `vars` is replaced by its value (a text
    // as it is, anything else in its JSON text form), entry by entry.
    std::string call(std::string_view key, const TermVars& vars = {}) const;

    // The 81 built-in terms in the Terms page's order.
    static std::span<const TermDef> defs();
    // The built-in terms by key.
    static const std::map<std::string_view, TermDef>& byKey();

private:
    std::vector<std::pair<std::string, std::string>> overrides_;
};

} // namespace kestrune

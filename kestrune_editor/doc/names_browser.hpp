#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// What the names dialog shows and does, without widgets: a setting style, a
// category and a seed choose 24 sample names; the author copies one of them.
// Nothing in the module changes.
class NamesBrowser {
public:
    // Draws a fresh seed; the clock's by default.
    using SeedSource = std::function<int64_t()>;

    // The nine styles and the six categories, in the order offered.
    static const std::vector<std::string>& styles();
    static const std::vector<std::string>& categories();

    // The style a dialog over this module.json starts with: its "theme"
    // when that is one of the nine styles, else "fantasy".
    static std::string startingStyle(const Json* moduleJson);

    explicit NamesBrowser(std::string theme, SeedSource seeds = {});

    const std::string& style() const { return style_; }
    const std::string& category() const { return category_; }
    int64_t seed() const { return seed_; }
    const std::optional<std::string>& copied() const { return copied_; }

    // The seed stays, so one seed shows the names of every style and
    // category.
    void setStyle(std::string style) { style_ = std::move(style); }
    void setCategory(std::string category) { category_ = std::move(category); }
    // A fresh seed and so a new set of names.
    void more();
    // Remembers the name the author copied.
    void copy(std::string name) { copied_ = std::move(name); }

    // Asked again on every build; nothing is cached.
    std::vector<std::string> names() const;
    // "Seed 4711".
    std::string seedLabel() const;
    // `Copied "Ashford".`, once a name was copied.
    std::optional<std::string> copiedLine() const;

private:
    SeedSource seeds_;
    std::string style_;
    std::string category_ = "people";
    int64_t seed_;
    std::optional<std::string> copied_;
};

} // namespace kestrune

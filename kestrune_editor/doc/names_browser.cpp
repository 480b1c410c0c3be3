/*
 * Keeps a style, a category and a seed, and works the sample names out from these three each time
 * they are asked for.
 */
#include "kestrune_editor/doc/names_browser.hpp"

#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/name_pack.hpp"
#include "kestrune_engine/gen/quick_names.hpp"

namespace kestrune {

const std::vector<std::string>& NamesBrowser::styles() {
    static const std::vector<std::string> list = {"fantasy",   "scifi",  "modern", "postapoc", "western",
                                                  "cyberpunk", "pirate", "horror", "steampunk"};
    return list;
}

const std::vector<std::string>& NamesBrowser::categories() {
    static const std::vector<std::string> list = {"people", "towns", "regions", "sites", "taverns", "shops"};
    return list;
}

std::string NamesBrowser::startingStyle(const Json* moduleJson) {
    if (moduleJson != nullptr && moduleJson->is_object()) {
        const auto theme = moduleJson->find("theme");
        // The string test must come first, since get_ref needs a string; a theme that is missing,
        // not a string or not a known style falls through to the default.
        if (theme != moduleJson->end() && theme->is_string() && isSettingStyle(theme->get_ref<const std::string&>())) {
            return theme->get<std::string>();
        }
    }
    return "fantasy";
}

// An empty source is replaced by randomSeed. The first seed is drawn from the member, because the
// parameter may have been moved from, so seeds_ must stay declared before seed_.
NamesBrowser::NamesBrowser(std::string theme, SeedSource seeds)
    : seeds_(seeds ? std::move(seeds) : SeedSource(randomSeed)), style_(std::move(theme)), seed_(seeds_()) {}

void NamesBrowser::more() { seed_ = seeds_(); }

std::vector<std::string> NamesBrowser::names() const { return sampleNames(style_, category_, seed_); }

std::string NamesBrowser::seedLabel() const { return "Seed " + std::to_string(seed_); }

std::optional<std::string> NamesBrowser::copiedLine() const {
    if (!copied_) return std::nullopt;
    return "Copied \"" + *copied_ + "\".";
}

} // namespace kestrune

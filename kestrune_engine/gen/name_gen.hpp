#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/name_pack.hpp"

namespace kestrune {

// Makes themed names that are new to the module: person, town, region,
// dungeon-site and shop names from the patterns of one name pack. Every
// candidate that is in use, holds a blocked word or repeats itself is
// refused. The same pack, stream, names in use and sequence of calls give
// the same names.
class NameGen {
public:
    // Every name in use is lower-cased into `taken`.
    NameGen(const NamePack& pack, Rng rng, const std::vector<std::string>& namesInUse = {});

    const NamePack& pack() const { return *pack_; }

    // A new person name; sets `pronoun`.
    std::string person();
    std::string town(const std::optional<std::string>& terrain = std::nullopt);
    std::string region(const std::optional<std::string>& terrain = std::nullopt);
    // A kind that the pack lacks (or none) is replaced by one drawn from
    // the pack's kinds.
    std::string site(const std::optional<std::string>& kind = std::nullopt,
                     const std::optional<std::string>& terrain = std::nullopt);
    // One of the nine shop kinds; any other throws GenStateError.
    std::string shop(std::string_view kind, const std::optional<std::string>& town = std::nullopt);

    // The pack's site kinds, in pack order.
    std::vector<std::string> kinds() const;

    // Every draw of this generator comes from here.
    Rng rng;
    // Lower-case names in use: those given at construction and every name
    // returned. A generation run takes names back out when it removes an
    // entity.
    std::unordered_set<std::string> taken;
    // Lower-case given names of the person names accepted while the
    // given-name rule applied.
    std::unordered_set<std::string> usedGivens;
    // The given name that the current person attempt produced last.
    std::optional<std::string> lastGiven;
    // The pronoun implied by the last person name, if any.
    std::optional<std::string> pronoun;
    // The pronoun a token word set during the current attempt.
    std::optional<std::string> pendingPronoun;

private:
    struct Fill {
        const std::string* kind = nullptr;
        const std::string* terrain = nullptr;
        const std::string* town = nullptr;
    };

    std::string unique(const std::function<std::string()>& maker);
    std::string fill(std::string_view pattern, const Fill& args);
    const std::string& pattern(std::string_view kind, const std::string* terrain);
    const std::vector<std::string>& patternList(std::string_view kind) const;
    const NameCulture& culture();
    std::string given(const NameCulture& culture);
    std::string family(const NameCulture& culture);
    bool refused(const std::string& candidate) const;

    const NamePack* pack_;
};

// Whether a name holds an offensive word or a word of the blocked set.
bool blockedName(std::string_view name);

// A generator over the style's pack and the seed's named stream.
NameGen nameGenFor(std::string_view style, int64_t seed, std::string_view stream,
                   const std::vector<std::string>& taken = {});

} // namespace kestrune

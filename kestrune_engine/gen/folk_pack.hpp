#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/engine/core/rng.hpp"

namespace kestrune {

// One kind of townsperson of a setting.
struct FolkRole {
    std::string id;  // lower case; part of the NPC id
    std::string sprite;
    std::vector<std::string> looks;  // noun phrases, lower-case start, no stop
    std::vector<std::string> jobs;
    // Keywords joined by "|" -> the possible replies, in table order.
    std::vector<std::pair<std::string, std::vector<std::string>>> topics;
};

// The townsfolk material of one setting.
struct FolkPack {
    std::vector<FolkRole> roles;
    FolkRole guard;
    // With {site}, {dir} and {town}.
    std::vector<std::string> rumours;
    // With {town} and {region}.
    std::vector<std::string> townLines;
    std::string money;
    std::vector<std::string> unknown;
};

// The pack of the style; fantasy for an empty or unknown style. The packs
// are built once and shared.
const FolkPack& folkPackFor(std::string_view style);

// The line at nextInt(number of lines).
const std::string& pickLine(Rng& rng, const std::vector<std::string>& lines);

// Deals a pack's roles so that each comes once, in shuffled order, before
// any comes again.
class RoleBag {
public:
    RoleBag(const FolkPack& pack, Rng& rng) : pack_(&pack), rng_(&rng) {}

    const FolkRole& next();

private:
    const FolkPack* pack_;
    Rng* rng_;
    std::vector<const FolkRole*> bag_;
};

using TextValues = std::map<std::string, std::string, std::less<>>;

// Replaces {name} placeholders that have a value (a value beginning "The "
// goes in as "the ..."); unknown ones stay as they are. With `sentence`, a
// lower-case letter that begins the text or follows ".", "!" or "?" and
// white space is raised.
std::string fillText(std::string_view text, const TextValues& values, bool sentence = true);

} // namespace kestrune

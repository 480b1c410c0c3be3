#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

// The story's villain: its name as used in sentences ("the Hollow Crown"),
// the item it leaves, its monster's sprite and the item's use text.
struct PlotVillain {
    std::string name;
    std::string trophy;
    std::string sprite;
    std::string trophyText;
};

// The treasure of the "recover" goal: name with "the", keyword stem, use text.
struct PlotRelic {
    std::string name;
    std::string stem;
    std::string text;
};

// The seal of the goal site: its name, the stem of the key's name and its
// keyword.
struct PlotSeal {
    std::string name;
    std::string stem;
    std::string word;
};

// A key piece, lost belonging or trophy: item name and keyword stem.
struct PlotThing {
    std::string name;
    std::string stem;
};

// Slot key -> its texts, in a fixed order.
using PlotLines = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The story words of one setting style. Constant data; the builder draws
// from it with its own random stream.
struct PlotPack {
    std::vector<PlotVillain> villains;
    std::vector<std::string> crimes;
    std::vector<PlotRelic> relics;
    std::vector<std::string> captiveRoles;
    std::vector<PlotSeal> seals;
    std::vector<PlotThing> shards;
    std::vector<PlotThing> fetchItems;
    std::vector<PlotThing> bountyItems;
    std::vector<std::string> passwords;
    PlotLines lines;
    std::string shardWord;
    std::string keyWord;
    std::string forgeWord;
    std::string sideWord;
    std::vector<std::string> sealWords;

    // The pack's own texts of the slot, else the common ones, else an empty
    // list. A pack's own slot replaces the common one whole.
    const std::vector<std::string>& slot(std::string_view key) const;
};

// The slot texts every pack falls back on.
const PlotLines& commonPlotLines();

// The pack of a setting style ("fantasy", "scifi", "modern", "postapoc",
// "cyberpunk", "western", "pirate", "horror", "steampunk"); the fantasy pack
// for any other style or none. The packs are built once and shared.
const PlotPack& plotPackFor(std::optional<std::string_view> style);

} // namespace kestrune

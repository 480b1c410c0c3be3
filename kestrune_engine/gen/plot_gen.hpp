#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/gen/count_range.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune {

class GenWork;

// The ranges the plot builder holds the key pieces of the seal and the side
// quests to.
inline constexpr CountRange kPlotKeys{0, 4};
inline constexpr CountRange kPlotSides{0, 6};

// An item of the author's that lies in a dungeon.
struct PlotHold {
    std::string site;  // dungeon id
    std::string item;  // item id
};

// What the author already made and marked; steers the plot.
struct PlotIntent {
    std::optional<std::string> goalItem;
    std::optional<std::string> goalVar;
    std::optional<std::string> goalSite;
    std::optional<std::string> giver;
    std::vector<std::string> sideGivers;
    // A pair whose item is the goal item marks where it lies; every other
    // pair is a key piece of the seal.
    std::vector<PlotHold> holds;
    bool keepStory = false;

    // The shared intent with no marks at all.
    static const PlotIntent& empty();
};

// What the user asked of a plot.
struct PlotParams {
    PlotIntent intent;
    // "defeat", "recover" or "rescue"; none lets the plot stream choose.
    std::optional<std::string> goal;
    int64_t keys = 0;
    int64_t sides = 0;
    bool story = true;

    // The same plot with keys held to kPlotKeys and sides to kPlotSides, as
    // the plot builder reads them.
    PlotParams clamped() const;
};

// One step of the walkthrough that the verify bot replays.
struct BotStep {
    std::string kind;  // "talk", "loot", "use", "assume"; anything else reads as "reach"
    std::string place;
    std::optional<std::string> npc;
    std::optional<std::string> room;
    std::optional<std::string> item;
    std::optional<std::string> variable;
    std::vector<std::string> words;
    int64_t x = 0;
    int64_t y = 0;
    bool reachable = true;
    bool victory = false;
    std::optional<std::string> expect;
    std::string note;

    static BotStep talk(std::string place, std::string npc, std::vector<std::string> words, std::string note,
                        std::optional<std::string> expect = std::nullopt, bool victory = false);
    static BotStep loot(std::string place, std::string room, int64_t x, int64_t y,
                        std::optional<std::string> expect, std::string note);
    static BotStep use(std::string place, int64_t x, int64_t y, std::string item);
    static BotStep reach(std::string place, int64_t x, int64_t y, bool reachable, std::string note);
    static BotStep assume(std::string place, std::optional<std::string> expect, std::string note,
                          std::optional<std::string> item = std::nullopt,
                          std::optional<std::string> variable = std::nullopt);

    // The step as the bot's messages quote it, e.g.
    // "talk to hub_ruler on hub: hollow, quest [the quest]".
    std::string toString() const;
};

// What generatePlot returns: the winning walkthrough and the lines that
// tell the author what was built.
struct Plot {
    std::vector<BotStep> steps;
    std::vector<std::string> notes;
};

// Writes a main quest over the world map `worldId` and its sites (towns and
// dungeons, in the caller's order) into the run. Throws GenStateError when
// the module cannot take the plot with this seed.
Plot generatePlot(GenWork& work, const std::string& worldId, const std::vector<WorldSite>& sites,
                  const PlotParams& params);

} // namespace kestrune

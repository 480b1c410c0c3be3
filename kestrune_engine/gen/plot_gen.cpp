/*
 * Makes the steps of a plot's walkthrough, puts them into words for messages, and starts the
 * building of a plot. The BotStep factories share one helper for kind, place and note, then set
 * the fields their kind needs; the others keep their defaults. toString picks its wording by
 * comparing the kind text again, so a kind renamed in a factory must be renamed there too, or the
 * step reads as "reach".
 */
#include "kestrune_engine/gen/plot_gen.hpp"

#include "kestrune_engine/gen/plot_builder.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

namespace {

BotStep step(std::string kind, std::string place, std::string note) {
    BotStep s;
    s.kind = std::move(kind);
    s.place = std::move(place);
    s.note = std::move(note);
    return s;
}

std::string cell(int64_t x, int64_t y) {
    std::string text = "(";
    text.append(std::to_string(x)).append(",").append(std::to_string(y)).append(")");
    return text;
}

} // namespace

PlotParams PlotParams::clamped() const {
    PlotParams p = *this;
    p.keys = kPlotKeys.hold(keys);
    p.sides = kPlotSides.hold(sides);
    return p;
}

// The static local is built on the first call and lives until the program ends, so the reference
// stays valid for callers that keep it.
const PlotIntent& PlotIntent::empty() {
    static const PlotIntent none;
    return none;
}

BotStep BotStep::talk(std::string place, std::string npc, std::vector<std::string> words, std::string note,
                      std::optional<std::string> expect, bool victory) {
    BotStep s = step("talk", std::move(place), std::move(note));
    s.npc = std::move(npc);
    s.words = std::move(words);
    s.expect = std::move(expect);
    s.victory = victory;
    return s;
}

BotStep BotStep::loot(std::string place, std::string room, int64_t x, int64_t y, std::optional<std::string> expect,
                      std::string note) {
    BotStep s = step("loot", std::move(place), std::move(note));
    s.room = std::move(room);
    s.x = x;
    s.y = y;
    s.expect = std::move(expect);
    return s;
}

BotStep BotStep::use(std::string place, int64_t x, int64_t y, std::string item) {
    BotStep s = step("use", std::move(place), "break the seal");
    s.x = x;
    s.y = y;
    s.item = std::move(item);
    return s;
}

BotStep BotStep::reach(std::string place, int64_t x, int64_t y, bool reachable, std::string note) {
    BotStep s = step("reach", std::move(place), std::move(note));
    s.x = x;
    s.y = y;
    s.reachable = reachable;
    return s;
}

BotStep BotStep::assume(std::string place, std::optional<std::string> expect, std::string note,
                        std::optional<std::string> item, std::optional<std::string> variable) {
    BotStep s = step("assume", std::move(place), std::move(note));
    s.expect = std::move(expect);
    s.item = std::move(item);
    s.variable = std::move(variable);
    return s;
}

// Neither expect nor victory shows in the text, so steps that differ only in these read alike.
std::string BotStep::toString() const {
    std::string text;
    if (kind == "talk") {
        text = "talk to " + npc.value_or("") + " on " + place + ": ";
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0) text += ", ";
            text += words[i];
        }
    } else if (kind == "loot") {
        text = "loot " + room.value_or("") + " of " + place + " at " + cell(x, y);
    } else if (kind == "use") {
        text = "use " + item.value_or("") + " at " + cell(x, y) + " on " + place;
    } else if (kind == "assume") {
        // The item wins when both are set; the variable is named only without one.
        text = item ? "your part: get " + *item : "your part: set " + variable.value_or("");
    } else {
        // Takes "reach" and unknown kinds alike: x 3, y 4, place "hub" and reachable false give
        // "(3,4) on hub not reachable".
        text = cell(x, y) + " on " + place + (reachable ? " reachable" : " not reachable");
    }
    if (!note.empty()) text += " [" + note + "]";
    return text;
}

Plot generatePlot(GenWork& work, const std::string& worldId, const std::vector<WorldSite>& sites,
                  const PlotParams& params) {
    // The builder lives for this call only, since build() may run once per builder. Its
    // constructor clamps the params, so callers may pass them raw, and throws GenArgumentError
    // when the world map is missing.
    return PlotBuilder(work, worldId, sites, params).build();
}

} // namespace kestrune

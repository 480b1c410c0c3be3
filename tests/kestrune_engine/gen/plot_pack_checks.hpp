#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/engine/conversation.hpp"
#include "kestrune_engine/gen/plot_packs.hpp"

// Checks that hold for every plot pack: each text only uses placeholders the
// plot builder has set at the moment it reads the text, and the pass words
// are words a warden can be asked about. Each check returns its faults, one
// line each, so that a failing test names every one of them.
namespace kestrune::testing {

// The texts of a slot as the builder gets them: the pack's own, else the
// common ones, else none.
using PlotSlotLookup = std::function<std::vector<std::string>(const PlotPack& pack, std::string_view key)>;

// Slots read together, with the placeholders set whenever one is read (only
// those set in every place the slot is read).
struct PlotSlotReading {
    std::vector<std::string> slots;
    std::set<std::string> placeholders;
};

// The story placeholders every text after the villain's deed may use.
inline std::set<std::string> plotStoryPlaceholders() {
    return {"region", "hub",    "ruler", "villain",  "VILLAINWORD", "final",
            "dir",    "trophy", "sage",  "sageTown", "SIDEWORD",    "crime"};
}

inline const std::set<std::string>& plotRelicPlaceholders() {
    static const std::set<std::string> names{"relic", "RELICWORD"};
    return names;
}

inline const std::vector<PlotSlotReading>& plotSlotReadings() {
    using Names = std::set<std::string>;
    const auto join = [](std::initializer_list<Names> parts) {
        Names out;
        for (const Names& part : parts) out.insert(part.begin(), part.end());
        return out;
    };
    const Names story = plotStoryPlaceholders();
    const Names& relic = plotRelicPlaceholders();
    const Names captive{"captive", "captiveRole"};
    // {shardlist} only exists once every piece is placed.
    const Names seal{"seal", "SEALWORD", "key", "n"};
    const Names shardList{"shardlist"};
    const Names piece{"shard", "SHARDWORD", "dungeon", "dir", "here"};
    const Names fetchLock{"item", "keeper", "town"};
    const Names wordLock{"keeper", "KEEPERWORD", "town", "hermit", "hermitTown", "password"};
    const Names side{"item", "ITEMWORD", "dungeon", "dir", "town"};
    // A lost belonging is found and described both for a side quest and for
    // a keeper's trade.
    const Names lostThing{"item", "dungeon", "dir", "town"};

    static const std::vector<PlotSlotReading> readings{
        {{"ruler.look", "sage.look", "npc.unknown"}, {}},
        {{"key.name"}, {"stem"}},
        {{"intro.land",     "intro.defeat",       "intro.task",       "intro.seal_none",  "intro.arrival",
          "victory.defeat", "victory.task",       "victory.2",        "victory.3",        "defeat.1",
          "defeat.2",       "title.victory",      "title.defeat",     "ruler.job",        "ruler.job.task",
          "giver.hint",     "ruler.quest.defeat", "ruler.quest.task", "ruler.won.defeat", "ruler.won.task",
          "ruler.wait",     "ruler.seal_none",    "sage.job_none",    "find.trophy",      "quest.look"},
         story},
        {{"victory.1"}, join({story, {"deed"}})},
        {{"intro.recover", "victory.recover", "ruler.quest.recover", "ruler.won.recover", "find.relic"},
         join({story, relic})},
        {{"intro.rescue", "victory.rescue", "ruler.quest.rescue", "ruler.won.rescue", "find.captive", "captive.look",
          "captive.job"},
         join({story, captive})},
        {{"ruler.seal", "sage.job", "key.use", "seal.look", "seal.open"}, join({story, seal})},
        {{"intro.seal", "sage.seal", "sage.forge", "sage.have"}, join({story, seal, shardList})},
        {{"sage.got"}, join({story, seal, shardList, {"shard"}})},
        {{"shard.use", "find.shard", "sage.hoard", "keeper.look", "warden.look", "hermit.look"},
         join({story, seal, piece})},
        {{"keeper.job", "keeper.ask", "keeper.trade", "keeper.done", "sage.fetch"},
         join({story, seal, piece, fetchLock})},
        {{"warden.job", "warden.ask", "warden.give", "warden.done", "hermit.job", "hermit.tell", "sage.word"},
         join({story, seal, piece, wordLock})},
        {{"side.job", "side.fetch.ask", "side.bounty.ask", "side.yes", "side.no", "side.waiting", "side.reward",
          "side.thanks"},
         join({story, side})},
        {{"find.item"}, join({story, lostThing})},
        {{"item.lost"}, join({story, lostThing, {"owner"}})},
    };
    return readings;
}

// The faults of one text: braces that open no placeholder, and placeholders
// that are not among `allowed`.
inline void placeholderFaultsOf(std::string_view where, const std::string& text, const std::set<std::string>& allowed,
                                std::vector<std::string>& faults) {
    const std::string quoted = "\"" + text + "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '}') {
            faults.push_back(std::string(where) + ": a lone } in " + quoted);
        } else if (text[at] == '{') {
            const std::size_t close = text.find_first_of("{}", at + 1);
            if (close == std::string::npos || text[close] != '}') {
                faults.push_back(std::string(where) + ": an unclosed { in " + quoted);
                if (close == std::string::npos) return;
                continue;
            }
            const std::string name = text.substr(at + 1, close - at - 1);
            if (!allowed.contains(name)) {
                faults.push_back(std::string(where) + ": {" + name + "} is not set in " + quoted);
            }
            at = close;
        }
    }
}

// Every slot the plot reads, through `slot`, so that the common texts a
// pack falls back on are checked with it; the pack's own slots that the plot
// never reads; and the list texts that are filled too.
inline std::vector<std::string> plotPackPlaceholderFaults(const PlotPack& pack, const PlotSlotLookup& slot) {
    std::vector<std::string> faults;
    std::set<std::string> read;
    for (const PlotSlotReading& reading : plotSlotReadings()) {
        for (const std::string& key : reading.slots) {
            read.insert(key);
            const std::string where = "\"" + key + "\"";
            const std::vector<std::string> texts = slot(pack, key);
            if (texts.empty()) faults.push_back(where + " has no texts");
            for (const std::string& text : texts) placeholderFaultsOf(where, text, reading.placeholders, faults);
        }
    }
    std::set<std::string> own;
    for (const auto& entry : pack.lines) {
        if (!own.insert(entry.first).second) faults.push_back("\"" + entry.first + "\" is given twice");
        if (!read.contains(entry.first)) faults.push_back("\"" + entry.first + "\" is never read");
    }

    // A crime is filled before it becomes {crime} itself; a trophy's text is
    // not filled at all.
    const std::set<std::string> story = plotStoryPlaceholders();
    std::set<std::string> beforeCrime = story;
    beforeCrime.erase("crime");
    std::set<std::string> withRelic = story;
    withRelic.insert(plotRelicPlaceholders().begin(), plotRelicPlaceholders().end());
    for (const std::string& text : pack.crimes) placeholderFaultsOf("crimes", text, beforeCrime, faults);
    for (const std::string& text : pack.captiveRoles) placeholderFaultsOf("captiveRoles", text, story, faults);
    for (const PlotRelic& relic : pack.relics) placeholderFaultsOf("relics", relic.text, withRelic, faults);
    for (const PlotVillain& villain : pack.villains) placeholderFaultsOf("villains", villain.trophyText, {}, faults);
    return faults;
}

// Pass words are distinct, 5 to 12 letters A to Z, and none has a keyword
// key that is a prefix of a reserved word or begins with one: a warden's
// topic has the pass word as its only word, so a refused word would leave
// the warden with nothing to answer.
inline std::vector<std::string> plotPackPasswordFaults(const PlotPack& pack) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const std::string& word : pack.passwords) {
        if (!seen.insert(word).second) faults.push_back(word + " is given twice");
        if (word.size() < 5 || word.size() > 12) {
            faults.push_back(word + " has " + std::to_string(word.size()) + " letters");
        }
        for (const char c : word) {
            if (c < 'A' || c > 'Z') {
                faults.push_back(word + " holds a character other than A to Z");
                break;
            }
        }
        const std::string key = Conversation::key(word);
        for (const std::string_view reserved : {"NAME", "JOB", "HEAL", "LOOK", "BYE"}) {
            if (reserved.starts_with(key) || key.starts_with(reserved)) {
                faults.push_back(word + " has the key " + key + " of the reserved word " + std::string(reserved));
            }
        }
    }
    return faults;
}

} // namespace kestrune::testing

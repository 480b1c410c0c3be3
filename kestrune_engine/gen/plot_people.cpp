/*
 * Creates the people of a plot, gives them topics and puts them into the town maps. New people get
 * a name, a pronoun and a cell; people already in a map file are looked up by id and wrapped in
 * the same Npc type. Both kinds are kept in npcsByMap, where callers add topics and job texts to
 * them. The map files get these changes only when flush runs, so it has to come after the last
 * change to a person. Cells handed out are remembered per map in cellCache, which keeps people
 * apart before any of them is written.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/conversation.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"

namespace kestrune {

namespace {

// Words every person answers to by itself, as the game's keys.
constexpr std::array<std::string_view, 5> kReservedWords = {"NAME", "JOB", "HEAL", "LOOK", "BYE"};

// Words that stand before a name and are never its given name.
constexpr std::array<std::string_view, 35> kTitles = {
    "elder",  "sister",    "brother", "father",   "mother",  "old",     "young",    "lady",  "lord",
    "sir",    "dame",      "master",  "mistress", "captain", "doctor",  "dr",       "aunt",  "uncle",
    "granny", "grandpa",   "mister",  "miss",     "mrs",     "mr",      "ms",       "madam", "sheriff",
    "deputy", "professor", "agent",   "sergeant", "major",   "colonel", "reverend", "saint"};

// Prefixes count in both directions: "NAM" clashes with "NAME", and so does "NAMES". An empty key
// is a prefix of every reserved word, so it clashes too and never gets into a topic.
bool clashesWithReserved(std::string_view key) {
    return std::any_of(kReservedWords.begin(), kReservedWords.end(), [key](std::string_view reserved) {
        return reserved.starts_with(key) || key.starts_with(reserved);
    });
}

// Keeps empty pieces, so "a  b" with two spaces gives "a", "" and "b". Even an empty text gives
// one empty string, so the result always has a last element, which given relies on.
std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

} // namespace

PlotBuilder::Npc::Npc(Json entry) : json(std::move(entry)) {}

// Wraps a person from a map file. Its topics move into the same list that new topics join, so they
// stay ahead of the plot's; entries that are not objects are left out.
PlotBuilder::Npc PlotBuilder::Npc::authored(Json entry) {
    Npc npc(std::move(entry));
    npc.isAuthored = true;
    const Json* topics = memberOf(npc.json, "topics");
    if (!topics || !topics->is_array()) return npc;
    for (const Json& topic : *topics) {
        if (!topic.is_object()) continue;
        npc.topics.push_back(topic);
        const Json* once = memberOf(topic, "once");
        // Only topics that can always answer reserve their words. One with "if" or with "once" set
        // to true may fall silent, so a later topic may use the same words.
        if (memberOf(topic, "if") || (once && once->is_boolean() && once->get<bool>())) continue;
        if (const Json* words = memberOf(topic, "words"); words && words->is_array()) {
            for (const Json& word : *words) npc.usedKeys.insert(Conversation::key(textOf(word)));
        }
    }
    return npc;
}

// Adds a topic with those of the words that are still free and returns them in lower case. Add
// conditional variants before the unconditional one: as soon as an unconditional topic has taken a
// word, later calls drop it.
std::vector<std::string> PlotBuilder::Npc::topic(const std::vector<std::string>& words, const std::string& text,
                                                 const std::optional<std::string>& cond, const Json& actions,
                                                 const std::optional<Json>& ask) {
    std::vector<std::string> kept;
    std::vector<std::string> keptKeys;
    for (const std::string& word : words) {
        const std::string lower = toLowerCase(word);
        // Keys as the game matches typed words against topic words.
        const std::string key = Conversation::key(word);
        // Two words of one topic with the same key would answer alike, so the
        // later one adds nothing.
        if (usedKeys.contains(key) || clashesWithReserved(key)) continue;
        if (std::find(keptKeys.begin(), keptKeys.end(), key) != keptKeys.end()) continue;
        kept.push_back(lower);
        keptKeys.push_back(key);
    }
    // Without a word nobody could ask for the topic, so nothing is added and the empty result
    // tells the caller.
    if (kept.empty()) return kept;
    // A conditional topic leaves its words free, so that the unconditional
    // answer to the same words can follow it.
    if (!cond) usedKeys.insert(keptKeys.begin(), keptKeys.end());
    Json entry = Json::object();
    entry["words"] = kept;
    entry["text"] = text;
    if (cond) entry["if"] = *cond;
    if (actions.is_array() && !actions.empty()) entry["actions"] = actions;
    if (ask) entry["ask"] = *ask;
    topics.push_back(std::move(entry));
    return kept;
}

// An authored person with a job text that is not blank keeps it and gets the hint after it;
// everyone else gets the given text. The hint is a function so that it is made only when it is
// used.
void PlotBuilder::Npc::job(const std::string& text, const std::function<std::string()>& hint) {
    if (isAuthored) {
        if (const Json* own = memberOf(json, "job"); own && own->is_string()) {
            const std::string trimmed = trimText(own->get_ref<const std::string&>());
            if (!trimmed.empty()) {
                json["job"] = trimmed + " " + hint();
                return;
            }
        }
    }
    json["job"] = text;
}

// The collected list replaces the entry's own "topics". For an authored person that list began
// with the topics from the file, so they are written back too.
Json PlotBuilder::Npc::toJson() const {
    Json entry = json;
    entry["topics"] = topics;
    return entry;
}

// The returned reference stays good while more people are added, since each Npc lives behind its
// own unique_ptr. Pronoun and cell draw on the same random stream, so swapping those two lines
// changes what a seed yields.
PlotBuilder::Npc& PlotBuilder::person(const std::string& map, const std::string& role, const std::string& sprite,
                                      const std::string& look, bool near, const std::optional<std::string>& cond) {
    const std::string personName = work.names().person();
    std::string pronoun = work.names().pronoun ? *work.names().pronoun : randomPronoun(rng);
    const Position cell = spot(map, near);

    Json entry = Json::object();
    entry["id"] = work.npcId(map + "_" + role);
    entry["name"] = personName;
    entry["pronoun"] = std::move(pronoun);
    entry["sprite"] = sprite;
    entry["x"] = cell.x;
    entry["y"] = cell.y;
    entry["movement"] = "fixed";
    entry["look"] = look;
    entry["unknown"] = line("npc.unknown", {});
    if (cond) entry["if"] = *cond;

    auto& people = peopleOf(map);
    people.push_back(std::make_unique<Npc>(std::move(entry)));
    return *people.back();
}

std::vector<std::unique_ptr<PlotBuilder::Npc>>& PlotBuilder::peopleOf(const std::string& map) {
    for (auto& [used, people] : npcsByMap) {
        if (used == map) return people;
    }
    npcsByMap.emplace_back(map, std::vector<std::unique_ptr<Npc>>{});
    return npcsByMap.back().second;
}

// Picks a random open cell at least 3 steps, counted along the axes, from every taken one, and
// marks it as taken. Throws if no such cell is left.
Position PlotBuilder::spot(const std::string& map, bool near) {
    auto cached = cellCache.find(map);
    if (cached == cellCache.end()) {
        // The map's cells are read on the first call only. After that just the taken list grows,
        // so later changes to the map are not seen here.
        TownCells cells = openTownCells(work, map);
        TownSpots spots{std::move(cells.free), std::move(cells.used), {}};
        // openTownCells refused a start object without a cell.
        if (const Json* start = memberOf(*work.read("maps/" + map + ".json"), "start"); start && start->is_object()) {
            spots.start = cellAt(*start).value_or(Position{});
        }
        cached = cellCache.emplace(map, std::move(spots)).first;
    }
    TownSpots& spots = cached->second;

    // The candidates with their distance from the start, nearest first;
    // each distance is measured once.
    std::vector<std::pair<int64_t, Position>> candidates;
    for (const Position cell : spots.open) {
        const bool roomy = std::all_of(spots.taken.begin(), spots.taken.end(),
                                       [cell](Position taken) { return manhattanDistance(cell, taken) >= 3; });
        if (roomy) candidates.emplace_back(manhattanDistance(cell, spots.start), cell);
    }
    if (candidates.empty()) throw GenStateError("no room for people in " + map);
    // A stable sort keeps cells of equal distance in their first order, so the same seed picks the
    // same cell with any standard library.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (near) {
        const auto n = static_cast<int64_t>(candidates.size());
        // The nearest quarter, rounded up, but from 1 to 12 cells: 10 candidates leave 3, and 100
        // leave 12 instead of 25.
        candidates.resize(static_cast<std::size_t>(std::clamp<int64_t>((n + 3) / 4, 1, 12)));
    }
    const auto pick = static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(candidates.size())));
    const Position chosen = candidates[pick].second;
    spots.taken.push_back(chosen);
    return chosen;
}

// People already held are searched first, so asking twice for one id gives the same Npc with the
// topics added so far, not a fresh copy from the file. The pointer returned is owned by npcsByMap.
PlotBuilder::Found PlotBuilder::existing(const std::string& npcId) {
    for (auto& [map, people] : npcsByMap) {
        for (auto& npc : people) {
            if (hasStringId(npc->json, npcId)) return {npc.get(), map};
        }
    }
    for (const auto& [path, base] : work.files()) {
        const auto place = placeOfPath(path);
        if (!place || place->first != "maps") continue;
        const Json* file = work.read(path);
        if (!file || !file->is_object()) continue;
        const Json* people = memberOf(*file, "npcs");
        if (!people || !people->is_array()) continue;
        for (const Json& entry : *people) {
            if (!entry.is_object() || !hasStringId(entry, npcId)) continue;
            auto& adopted = peopleOf(place->second);
            adopted.push_back(std::make_unique<Npc>(Npc::authored(entry)));
            return {adopted.back().get(), place->second};
        }
    }
    throw GenStateError("no NPC \"" + npcId + "\"");
}

void PlotBuilder::flush() {
    for (const auto& [map, people] : npcsByMap) {
        const std::string path = "maps/" + map + ".json";
        for (const auto& npc : people) {
            const Json entry = npc->toJson();
            if (!npc->isAuthored) {
                work.putEntity(path, "npcs", entry);
                continue;
            }
            // The author's person stays the author's: replaced in place, not
            // recorded as generated.
            Json& file = work.edit(path);
            const auto list = file.find("npcs");
            if (list == file.end() || !list->is_array()) continue;
            for (Json& element : *list) {
                // Replaces the first entry with this id, the same one that existing picks when it
                // walks the list.
                if (element.is_object() && hasStringId(element, id(*npc))) {
                    element = entry;
                    break;
                }
            }
        }
    }
}

std::string PlotBuilder::id(const Npc& npc) {
    const Json* value = memberOf(npc.json, "id");
    return value ? textOf(*value) : std::string();
}

std::string PlotBuilder::name(const Npc& npc) {
    const Json* value = memberOf(npc.json, "name");
    return value ? textOf(*value) : std::string();
}

// Takes the first word that has at least three UTF-16 units, does not start with a lower-case
// letter and is no title. "Dr. Old Mara Venn" gives "Mara": "Dr." and "Old" are both titles. If no
// word passes, the last one is used, so "Bo" stays "Bo".
std::string PlotBuilder::given(const Npc& npc) {
    const std::vector<std::string> words = splitAtSpaces(name(npc));
    for (const std::string& word : words) {
        const std::u16string units = toUtf16(word);
        if (units.size() < 3) continue;
        if (toUpperChar(units[0]) != units[0]) continue;
        std::string bare = toLowerCase(word);
        // Without its dots "Mrs." matches the title "mrs".
        std::erase(bare, '.');
        if (std::find(kTitles.begin(), kTitles.end(), bare) != kTitles.end()) continue;
        return word;
    }
    return words.back();
}

} // namespace kestrune

// The checks of map and dungeon files: legends, positions on their grids,
// references out of people, objects, rooms and events, and the ids that
// must be unique.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/module_validator.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

// What the map frame shows of a map's name.
constexpr std::size_t kMaxShownNameLength = 22;

// Dungeon rooms are always this many cells wide and high.
constexpr int64_t kRoomSize = 11;

constexpr std::array<std::string_view, 5> kEntrySides = {"north", "east", "south", "west", "any"};

// Keywords match on their first four letters.
constexpr std::size_t kKeywordLength = 4;

using validator_json::inQuotes;

// Names a list entry by its zero-based position, so indexed("entrances", 2) gives "entrances[2]".
// Callers also pass a key with a leading dot, such as ".topics", to hang the result on a longer
// path.
std::string indexed(std::string_view path, std::size_t index) {
    return std::string(path).append("[").append(std::to_string(index)).append("]");
}

std::string recordPath(std::string_view key, std::string_view id) {
    return std::string(key).append("[").append(id).append("]");
}

// The last cell of an area; a size that would run past the largest
// coordinate stops there instead of overflowing.
int64_t lastCell(int64_t first, int64_t size) {
    int64_t last = 0;
    // The first cell counts as part of the size, hence size - 1: first 5 with size 3 ends at 7,
    // and size 1 ends where it starts. On overflow the builtin returns true and the wrapped value
    // in last is dropped.
    if (__builtin_add_overflow(first, size - 1, &last)) return std::numeric_limits<int64_t>::max();
    return last;
}

std::vector<std::optional<std::string>> idsOf(const auto& records) {
    // Keeps one entry per record in list order, so entry i belongs to record i; a missing optional
    // id leaves an empty entry instead of being skipped.
    std::vector<std::optional<std::string>> ids;
    for (const auto& record : records) ids.push_back(record.id);
    return ids;
}

// A room cell of a dungeon: level, column, row.
using RoomCell = std::tuple<int64_t, int64_t, int64_t>;

} // namespace

// Checks one map against itself and against the module. Cells on this map are bounded by its own
// grid, while exit and entrance targets are bounded by the grid of the map they lead to.
void ModuleValidator::map(std::string_view id, const MapDef& def) {
    const std::string file = "maps/" + std::string(id) + ".json";
    const int64_t width = def.grid.width();
    const int64_t height = def.grid.height();

    grid(file, "", def.grid);
    if (def.displayName.empty()) err(file, "displayName", "must not be empty");
    // Exactly 22 passes and 23 warns. The length is in UTF-16 units, not bytes, so a precomposed
    // accented letter counts once.
    if (utf16Length(def.displayName) > kMaxShownNameLength) {
        // A display name taken over from the name is fixed at the name.
        warn(file, def.displayName == def.name ? "name" : "displayName",
             "longer than 22 characters: clipped in the map frame (set a shorter \"displayName\")");
    }
    pos(file, "start", def.start, width, height);
    if (def.exit) {
        // A found definition gives the bounds for the arrival cell. Without one, isMap decides: a
        // name it rejects is reported, and one it accepts gets no bounds check, as there is no
        // grid to hold the cell against.
        if (const MapDef* exitMap = module_.maps().find(def.exit->map)) {
            pos(file, "exit", def.exit->at, exitMap->grid.width(), exitMap->grid.height());
        } else if (!isMap(def.exit->map)) {
            unknown(file, "exit.map", tableFor("map"), def.exit->map);
        }
    }

    for (std::size_t i = 0; i < def.entrances.size(); ++i) {
        const Entrance& entrance = def.entrances[i];
        const std::string path = indexed("entrances", i);
        pos(file, path, entrance.at, width, height);
        if (!isPlace(entrance.target)) {
            err(file, path + ".target", "unknown map/dungeon " + inQuotes(entrance.target));
            continue;
        }
        // Arrival cells in a dungeon are the dungeon's own business.
        const MapDef* target = module_.maps().find(entrance.target);
        if (entrance.targetAt && target) {
            pos(file, path + ".tx", *entrance.targetAt, target->grid.width(), target->grid.height());
        }
    }

    for (const NpcDef& npc : def.npcs) {
        const std::string path = recordPath("npcs", npc.id);
        pos(file, path, npc.at, width, height);
        refAt(file, path, "shop", npc.shop);
        refAt(file, path, "joinClass", npc.joinClass);
        refAt(file, path, "monster", npc.monster);
        condition(file, path + ".if", npc.condition);
        // Only a warning, because MonsterDef::fallback supplies default values for people who
        // fight without a monster. A guard who is also hostile is called hostile in the message.
        if ((npc.movement == "hostile" || npc.guard) && !npc.monster) {
            warn(file, path,
                 std::string(npc.movement == "hostile" ? "hostile" : "guard") + " npc has no \"monster\" to fight as");
        }
        // Pointers avoid copying the texts. The array size must match the rows: with fewer than
        // six, the spare entries would hold null pointers, which the loop below dereferences. A
        // new spoken line needs a row here for its tokens to be checked.
        const std::array<std::pair<std::string_view, const std::string*>, 6> texts = {{
            {"look", &npc.look},
            {"greeting", &npc.greeting},
            {"job", &npc.job},
            {"health", &npc.health},
            {"unknown", &npc.unknown},
            {"bye", &npc.bye},
        }};
        for (const auto& [key, text] : texts) textTokens(file, path + "." + std::string(key), *text);
        for (std::size_t j = 0; j < npc.topics.size(); ++j) {
            const Topic& topic = npc.topics[j];
            // Paths follow the JSON nesting, not the struct: topic.yes sits under "ask" in the
            // file, so its actions are reported as "npcs[bob].topics[0].ask.yes.actions".
            const std::string topicPath = path + indexed(".topics", j);
            textTokens(file, topicPath + ".text", topic.text);
            if (topic.yes) textTokens(file, topicPath + ".ask.yes.text", topic.yes->text);
            if (topic.no) textTokens(file, topicPath + ".ask.no.text", topic.no->text);
            condition(file, topicPath + ".if", topic.condition);
            actions(file, topicPath + ".actions", topic.actions);
            if (topic.yes) actions(file, topicPath + ".ask.yes.actions", topic.yes->actions);
            if (topic.no) actions(file, topicPath + ".ask.no.actions", topic.no->actions);
        }
        uniqueIds(file, path + ".topics", idsOf(npc.topics));
        shadowedWords(file, path, npc);
    }

    // A person's id names them across the whole module, so it may not
    // repeat on this map or on any map before it.
    std::set<std::string_view> earlier;
    // Stopping at this map makes a clash between two maps show up once, on the later one. If maps
    // A and B, in that order, both hold "bob", the check of A finds nothing and the check of B
    // reports it.
    for (const auto& [otherId, other] : module_.maps()) {
        if (other.id == def.id) break;
        for (const NpcDef& npc : other.npcs) earlier.insert(npc.id);
    }
    std::set<std::string_view> seen;
    for (const NpcDef& npc : def.npcs) {
        // Each repeat is reported, but not the first holder: three people called "bob" on one map
        // give two errors, or three when an earlier map has a "bob" as well.
        if (!seen.insert(npc.id).second || earlier.contains(npc.id)) {
            err(file, recordPath("npcs", npc.id), "duplicate npc id");
        }
    }

    for (std::size_t i = 0; i < def.objects.size(); ++i) {
        const MapObject& object = def.objects[i];
        const std::string path = indexed("objects", i);
        pos(file, path, object.at, width, height);
        for (const auto& [item, count] : object.items) refAt(file, path, "items", item);
        condition(file, path + ".if", object.condition);
    }
    uniqueIds(file, "objects", idsOf(def.objects));

    events(file, "events", def.events, width, height);
    for (const std::string& monster : def.encounters) refAt(file, "", "encounters", monster);
}

void ModuleValidator::events(std::string_view file, std::string_view path, const std::vector<EventDef>& list,
                             int64_t width, int64_t height) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EventDef& event = list[i];
        const std::string eventPath = indexed(path, i);
        if (event.at) {
            pos(file, eventPath, *event.at, width, height);
            // With both the first and the last corner on the grid, the whole rectangle is. At x 9
            // with w 3 the last column is 11, outside an area 11 wide, whose columns run from 0 to
            // 10.
            const Position last{lastCell(event.at->x, event.w), lastCell(event.at->y, event.h)};
            pos(file, eventPath, last, width, height);
        }
        refAt(file, eventPath, "item", event.item);
        condition(file, eventPath + ".if", event.condition);
        actions(file, eventPath + ".actions", event.actions);
    }
    uniqueIds(file, path, idsOf(list));
}

// Walks the topics in order and remembers which one claims each keyword, so a later word with the
// same key can be reported as unreachable.
void ModuleValidator::shadowedWords(std::string_view file, std::string_view npcPath, const NpcDef& npc) {
    const auto keyOf = [](std::string_view word) {
        // Upper casing comes before the cut, so "healing" and "Health" both become "HEAL". A
        // shorter word keeps its length: "job" becomes "JOB" and does not clash with "JOBS".
        std::u16string key = toUtf16(toUpperCase(trimmed(word)));
        if (key.size() > kKeywordLength) key.resize(kKeywordLength);
        return fromUtf16(key);
    };
    // Keyword key to the first topic that answers it.
    std::map<std::string, std::size_t> claimed;
    for (std::size_t j = 0; j < npc.topics.size(); ++j) {
        const Topic& topic = npc.topics[j];
        // Lookups for a topic finish before its own words are claimed, so two words of one topic
        // with the same key, such as "heal" and "healer", raise no warning.
        for (const std::string& word : topic.words) {
            const std::string key = keyOf(word);
            const auto found = claimed.find(key);
            if (found != claimed.end()) {
                warn(file, std::string(npcPath) + indexed(".topics", j) + ".words",
                     inQuotes(word) + " never matches: topic " + std::to_string(found->second) + " answers " +
                         inQuotes(key) + " first");
            }
        }
        // A topic that may not answer (a condition) or answers only once
        // leaves its words to later topics.
        if (topic.condition || topic.once) continue;
        // An existing claim is left alone by try_emplace, so the message names the earliest topic
        // that holds the key.
        for (const std::string& word : topic.words) claimed.try_emplace(keyOf(word), j);
    }
}

void ModuleValidator::dungeon(std::string_view id, const DungeonDef& def) {
    // The start check reads the first level, so a dungeon without levels has to leave before it.
    if (def.levels.empty()) return;
    const std::string file = "dungeons/" + std::string(id) + ".json";

    pos(file, "start", def.start, def.size, def.size);
    if (def.levels.front().idAt(def.start.x, def.start.y) == "wall") err(file, "start", "start cell is a wall");

    std::vector<RoomCell> roomCells;
    for (std::size_t l = 0; l < def.levels.size(); ++l) {
        const Grid& level = def.levels[l];
        for (int64_t y = 0; y < level.height(); ++y) {
            for (int64_t x = 0; x < level.width(); ++x) {
                // The vector keeps the cells level by level and row by row, the order in which the
                // last loop reports them; the set built from it answers lookups.
                if (level.idAt(x, y) == "room") roomCells.emplace_back(static_cast<int64_t>(l), x, y);
            }
        }
    }
    const std::set<RoomCell> isRoomCell(roomCells.begin(), roomCells.end());

    const auto levelCount = static_cast<int64_t>(def.levels.size());
    std::set<RoomCell> defined;
    for (const DungeonRoom& room : def.rooms) {
        const std::string path = recordPath("rooms", room.id);
        // Levels count from zero, so level 3 is rejected in a dungeon with 3 levels. The rest of
        // that room's checks are then skipped.
        if (room.level >= levelCount) {
            err(file, path + ".level", "dungeon has " + std::to_string(levelCount) + " levels");
            continue;
        }
        const RoomCell cell{room.level, room.at.x, room.at.y};
        if (!isRoomCell.contains(cell)) {
            err(file, path,
                "cell (" + std::to_string(room.at.x) + "," + std::to_string(room.at.y) + ") on level " +
                    std::to_string(room.level) + " is not a room cell");
        }
        defined.insert(cell);
        grid(file, path, room.grid);
        for (const RoomMonster& monster : room.monsters) {
            ref(file, path + ".monsters", monster.monster, tableFor("monster"));
            pos(file, path + ".monsters", monster.at, kRoomSize, kRoomSize);
        }
        for (const auto& [side, cells] : room.party) {
            const std::string sidePath = path + ".party." + side;
            if (!isOneOf(side, kEntrySides)) err(file, sidePath, "expected " + joinNames(kEntrySides, "/"));
            for (const Position& at : cells) pos(file, sidePath, at, kRoomSize, kRoomSize);
        }
        events(file, path + ".events", room.events, kRoomSize, kRoomSize);
    }
    // The reverse check: the loop above looks for rooms without a room cell, this one for room
    // cells without a room.
    for (const RoomCell& cell : roomCells) {
        if (defined.contains(cell)) continue;
        const auto [level, x, y] = cell;
        err(file, "levels[" + std::to_string(level) + "]",
            "room cell (" + std::to_string(x) + "," + std::to_string(y) + ") has no room definition");
    }

    for (const std::string& monster : def.encounters) refAt(file, "", "encounters", monster);
    refAt(file, "", "arena", def.arena);
    // An arena is missed only when wandering monsters can turn up, which takes both a list of them
    // and a chance above zero.
    if (!def.arena && !def.encounters.empty() && def.encounterPct > 0) {
        warn(file, "arena", "no corridor arena: wandering monsters fight on the first arena that fits");
    }
}

} // namespace kestrune

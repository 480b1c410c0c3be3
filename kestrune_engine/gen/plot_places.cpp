/*
 * Finds cells in dungeon rooms for the plot's finds and its villain, adds the events there, and
 * creates the monsters, items and variables a plot needs. A find goes either to a random free cell
 * of some room or to the plinth of the boss room, which several finds can share. Events are
 * written straight into the dungeon's JSON, so later searches see their cells as occupied. The
 * plinth's cell is remembered per dungeon in plinthCells, and the sets itemIds and variableIds
 * keep new ids unique. The last few functions turn names into keywords and sentence parts.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/compass.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"

namespace kestrune {

namespace {

// Rooms are 11 by 11 cells.
constexpr int64_t kRoomLast = 10;

// Where the villain may stand in its room, best first: facing the door.
constexpr std::array<Position, 10> kFoeCells = {
    {{5, 2}, {4, 2}, {6, 2}, {5, 3}, {3, 2}, {7, 2}, {4, 3}, {6, 3}, {5, 4}, {5, 1}}};

// Tiles that look like floor but do something when stepped on.
constexpr std::array<std::string_view, 3> kBusyPrefixes = {"field_", "trap_", "fountain_"};

std::string idText(const Json& object) {
    const Json* id = memberOf(object, "id");
    return id ? textOf(*id) : std::string();
}

// The pointers lead into the dungeon itself, so changes through them change the file's data; they
// hold until the room list grows or shrinks. A missing or null list counts as no rooms, any other
// non-list throws.
std::vector<Json*> roomsOf(Json& dungeon) {
    std::vector<Json*> rooms;
    const auto it = dungeon.find("rooms");
    if (it == dungeon.end() || it->is_null()) return rooms;
    if (!it->is_array()) throw GenTypeError(R"("rooms" is not a list)");
    for (Json& room : *it) {
        if (room.is_object()) rooms.push_back(&room);
    }
    return rooms;
}

// Elements without a readable cell are skipped, and a missing list gives no cells.
std::vector<Position> cellsOf(const Json& room, const char* key) {
    std::vector<Position> cells;
    const Json* list = memberOf(room, key);
    if (!list || !list->is_array()) return cells;
    for (const Json& element : *list) {
        if (const auto cell = cellAt(element)) cells.push_back(*cell);
    }
    return cells;
}

bool holds(const std::vector<Position>& cells, Position cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// A row that is not a string becomes an empty row instead of being dropped, so the rows after it
// keep their y. UTF-16 units let x count characters where UTF-8 would count bytes.
std::vector<std::u16string> rowsOf(const Json& room) {
    std::vector<std::u16string> rows;
    const Json* list = memberOf(room, "rows");
    if (!list || !list->is_array()) return rows;
    for (const Json& row : *list) rows.push_back(row.is_string() ? toUtf16(row.get_ref<const std::string&>()) : u"");
    return rows;
}

// The room cell's character, or 0 outside the rows.
char16_t charAt(const std::vector<std::u16string>& rows, int64_t x, int64_t y) {
    // The room's own bounds are checked besides the lengths of the rows, so an overlong row or an
    // extra one adds no cells.
    if (x < 0 || y < 0 || x > kRoomLast || y > kRoomLast) return 0;
    if (y >= static_cast<int64_t>(rows.size())) return 0;
    const std::u16string& row = rows[static_cast<std::size_t>(y)];
    if (x >= static_cast<int64_t>(row.size())) return 0;
    return row[static_cast<std::size_t>(x)];
}

// The event is marked "once" because its actions hand out items that should be found a single
// time.
Json stepEvent(Position cell, const Json& actions) {
    Json event = Json::object();
    event["trigger"] = "step";
    event["x"] = cell.x;
    event["y"] = cell.y;
    event["once"] = true;
    event["actions"] = actions;
    return event;
}

// Never returns an empty list, not even for an empty text; upFirstWord indexes the result without
// a check.
std::vector<std::u16string> splitAtSpaces(std::u16string_view text) {
    std::vector<std::u16string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(u' ', start);
        words.emplace_back(
            text.substr(start, space == std::u16string_view::npos ? std::u16string_view::npos : space - start));
        if (space == std::u16string_view::npos) return words;
        start = space + 1;
    }
}

// The mean of a range of exactly two numbers.
std::optional<double> meanOf(const Json* range) {
    if (!range || !range->is_array() || range->size() != 2) return std::nullopt;
    if (!(*range)[0].is_number() || !(*range)[1].is_number()) return std::nullopt;
    return ((*range)[0].get<double>() + (*range)[1].get<double>()) / 2.0;
}

} // namespace

// Returns the list under the key and creates it if it is missing or null. Any other value throws,
// so nothing the author wrote there is overwritten.
Json& PlotBuilder::listIn(Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        object[key] = Json::array();
        return object[key];
    }
    if (!it->is_array()) {
        std::string message = "\"";
        message.append(key).append("\" is not a list");
        throw GenTypeError(message);
    }
    return *it;
}

Json& PlotBuilder::dungeon(const std::string& dungeonId) { return work.edit("dungeons/" + dungeonId + ".json"); }

// The first room whose id ends in "_boss", else the last room. The choice involves no chance, so a
// caller that asks again for the room's id gets the room that plinth used.
Json& PlotBuilder::bossRoom(const std::string& dungeonId) {
    const std::vector<Json*> rooms = roomsOf(dungeon(dungeonId));
    if (rooms.empty()) throw GenStateError("dungeon " + dungeonId + " has no rooms");
    for (Json* room : rooms) {
        if (idText(*room).ends_with("_boss")) return *room;
    }
    return *rooms.back();
}

// The legend symbols that count as plain floor. If the legend has '.', these are '.' and every
// symbol with the same tile: with '.' and ',' both "stone" and '#' "wall", the result is '.' and
// ','. A legend without '.' is judged tile by tile, and a room without a usable legend has just
// '.'.
std::set<char16_t> PlotBuilder::floorChars(const Json& room) {
    std::vector<std::pair<char16_t, std::string>> legend;
    if (const Json* value = memberOf(room, "legend"); value && value->is_object()) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            const std::u16string key = toUtf16(it.key());
            // Rows are compared one UTF-16 unit at a time, so a longer key could never match a
            // cell.
            if (key.size() == 1) legend.emplace_back(key[0], textOf(it.value()));
        }
    }
    const auto dot = std::find_if(legend.begin(), legend.end(), [](const auto& entry) { return entry.first == u'.'; });
    std::set<char16_t> floor;
    if (dot == legend.end() && !legend.empty()) {
        const auto tiles = work.content().list("tiles.json", "tiles");
        for (const auto& [symbol, tile] : legend) {
            if (!work.tiles().walkable(tile)) continue;
            const std::string& id = tile;
            const auto definition =
                std::find_if(tiles.begin(), tiles.end(), [&id](const Json* entry) { return hasStringId(*entry, id); });
            if (definition != tiles.end() && memberOf(**definition, "special")) continue;
            const bool busy = std::any_of(kBusyPrefixes.begin(), kBusyPrefixes.end(),
                                          [&id](std::string_view prefix) { return id.starts_with(prefix); });
            if (!busy) floor.insert(symbol);
        }
        // May be empty. '.' is not added here, as this legend gives it no meaning.
        return floor;
    }
    floor.insert(u'.');
    if (dot != legend.end()) {
        for (const auto& [symbol, tile] : legend) {
            if (tile == dot->second) floor.insert(symbol);
        }
    }
    return floor;
}

// Draws a random cell that can be walked to, or nothing if the room has none. A flood fill starts
// from every floor cell on the border; inner cells are then kept if the fill reached them and no
// event is in the way. A room without floor on its border therefore yields nothing.
std::optional<Position> PlotBuilder::freeCell(const Json& room) {
    const std::set<char16_t> floor = floorChars(room);
    const std::vector<std::u16string> rows = rowsOf(room);
    const auto passes = [&](int64_t x, int64_t y) {
        const char16_t c = charAt(rows, x, y);
        return c != 0 && floor.contains(c);
    };

    // The floor a doorway on the border leads to; the rest of the room
    // cannot be walked to.
    constexpr int64_t kSide = kRoomLast + 1;
    std::array<bool, kSide * kSide> reached{};
    // Cells are numbered row by row, 11 to a row: x 3, y 2 is 3 + 11 * 2 = 25.
    const auto at = [](int64_t x, int64_t y) { return static_cast<std::size_t>(x + kSide * y); };
    std::vector<Position> stack;
    const auto visit = [&](int64_t x, int64_t y) {
        // passes has to come first: it turns down coordinates outside the room, for which the
        // index into reached would be wrong. Marking a cell when it is pushed keeps it from being
        // pushed twice.
        if (!passes(x, y) || reached[at(x, y)]) return;
        reached[at(x, y)] = true;
        stack.push_back({x, y});
    };
    for (int64_t i = 0; i <= kRoomLast; ++i) {
        visit(i, 0);
        visit(i, kRoomLast);
        visit(0, i);
        visit(kRoomLast, i);
    }
    while (!stack.empty()) {
        const Position cell = stack.back();
        stack.pop_back();
        visit(cell.x + 1, cell.y);
        visit(cell.x - 1, cell.y);
        visit(cell.x, cell.y + 1);
        visit(cell.x, cell.y - 1);
    }

    const std::vector<Position> occupied = cellsOf(room, "events");
    // The player steps onto the cell from the south, so that cell must be
    // free floor too.
    std::vector<Position> candidates;
    // These ranges stay off the walls, and y + 1 is at most 8, so the cell to the south is always
    // inside the room.
    for (int64_t y = 2; y <= 7; ++y) {
        for (int64_t x = 2; x <= 8; ++x) {
            if (!reached[at(x, y)] || !reached[at(x, y + 1)]) continue;
            // An event on the southern cell would go off on the way to the find, so that cell has
            // to be free of events as well.
            if (holds(occupied, {x, y}) || holds(occupied, {x, y + 1})) continue;
            candidates.push_back({x, y});
        }
    }
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(candidates.size())))];
}

// Tries the ordinary rooms in random order and boss rooms after them, so a find lands in a boss
// room only when no other room has a free cell. Throws if none has.
PlotBuilder::RoomCell PlotBuilder::roomCell(const std::string& dungeonId) {
    std::vector<Json*> order;
    std::vector<Json*> bosses;
    for (Json* room : roomsOf(dungeon(dungeonId))) (idText(*room).ends_with("_boss") ? bosses : order).push_back(room);
    RngGen::shuffle(rng, order);
    order.insert(order.end(), bosses.begin(), bosses.end());
    for (Json* room : order) {
        if (const auto cell = freeCell(*room)) return {idText(*room), *cell};
    }
    throw GenStateError("no free cell in the rooms of " + dungeonId);
}

// Puts a one-time event with the actions on a random free cell. roomCell returns the room's id and
// no pointer, so the room is looked up again here.
PlotBuilder::RoomCell PlotBuilder::find(const std::string& dungeonId, const Json& actions) {
    const RoomCell chosen = roomCell(dungeonId);
    for (Json* room : roomsOf(dungeon(dungeonId))) {
        if (idText(*room) != chosen.room) continue;
        listIn(*room, "events").push_back(stepEvent(chosen.cell, actions));
        break;
    }
    return chosen;
}

// Prefers the fixed cell 4, 1. An event already there settles it, since plinth then joins that
// event; otherwise the cell and the one south of it must be floor. Failing that, any free cell
// will do, and if there is none this throws.
Position PlotBuilder::plinthCell(const Json& room) {
    constexpr Position kPlinth{4, 1};
    if (holds(cellsOf(room, "events"), kPlinth)) return kPlinth;
    const std::set<char16_t> floor = floorChars(room);
    const std::vector<std::u16string> rows = rowsOf(room);
    if (rows.size() >= 3 && floor.contains(charAt(rows, 4, 1)) && floor.contains(charAt(rows, 4, 2))) return kPlinth;
    if (const auto cell = freeCell(room)) return *cell;
    throw GenStateError("no free cell in room " + idText(room));
}

// Lays a find in the boss room. The first find of a dungeon makes a new event unless one already
// stands on the cell; later finds add their actions to that same event.
Position PlotBuilder::plinth(const std::string& dungeonId, const Json& actions) {
    Json& room = bossRoom(dungeonId);
    Json& events = listIn(room, "events");
    auto remembered = plinthCells.find(dungeonId);
    // The fallback cell is drawn at random, so it is stored; drawing again on the next call could
    // put two finds on different cells.
    if (remembered == plinthCells.end()) remembered = plinthCells.emplace(dungeonId, plinthCell(room)).first;
    const Position cell = remembered->second;
    for (Json& event : events) {
        // An event without a cell gives an empty optional, which differs from every cell, so it is
        // passed over.
        if (cellAt(event) != cell) continue;
        // Later finds run first: the goal's message comes before a piece's.
        Json& existing = listIn(event, "actions");
        existing.insert(existing.begin(), actions.begin(), actions.end());
        return cell;
    }
    events.push_back(stepEvent(cell, actions));
    return cell;
}

// Takes the first cell of kFoeCells that is floor and holds neither a monster nor an event;
// nothing if all ten fail.
std::optional<Position> PlotBuilder::foeCell(const Json& room) {
    const std::set<char16_t> floor = floorChars(room);
    const std::vector<std::u16string> rows = rowsOf(room);
    const std::vector<Position> monsters = cellsOf(room, "monsters");
    const std::vector<Position> events = cellsOf(room, "events");
    for (const Position cell : kFoeCells) {
        if (!floor.contains(charAt(rows, cell.x, cell.y))) continue;
        if (holds(monsters, cell) || holds(events, cell)) continue;
        return cell;
    }
    return std::nullopt;
}

// Derives the villain from the last entry of landMonsters. If that has hp 10 to 20 and damage 2 to
// 6, the means are 15 and 4. Three times 15 is 45, raised to 60, so hp is 60 to 75; 1.5 times 4 is
// 6, so damage is 3 to 6. Tier 3 then gives 150 xp, defense 5 and 150 to 300 gold.
void PlotBuilder::villainMonster(const std::string& monsterId, const std::string& monsterName,
                                 const std::string& sprite, int64_t tier) {
    const auto land = work.content().landMonsters();
    const Json* model = land.empty() ? nullptr : land.back();
    // Without a model, or with ranges that are not two numbers, 20 and 5 stand in: hp is again 60
    // to 75, and 7.5 rounds up to 8 for damage 4 to 8.
    const double h = model ? meanOf(memberOf(*model, "hp")).value_or(20.0) : 20.0;
    const double d = model ? meanOf(memberOf(*model, "damage")).value_or(5.0) : 5.0;
    const auto a = static_cast<int64_t>(std::round(std::clamp(3.0 * h, 60.0, 400.0)));
    const auto b = static_cast<int64_t>(std::round(std::clamp(1.5 * d, 6.0, 60.0)));

    Json monster = Json::object();
    monster["id"] = monsterId;
    monster["name"] = monsterName;
    monster["sprite"] = sprite;
    monster["hp"] = Json::array({a, a + a / 4});
    monster["xp"] = 30 * tier + 60;
    monster["damage"] = Json::array({b / 2, b});
    monster["hit"] = 65;
    monster["defense"] = tier + 2;
    monster["flags"] = Json::array({"boss"});
    monster["group"] = Json::array({1, 1});
    monster["gold"] = Json::array({50 * tier, 100 * tier});
    work.putEntity("monsters.json", "monsters", monster);
}

// Creates a special item whose use shows the message, and returns its id. The id comes from base
// if given, else from the name, and is recorded at once so that the next item cannot get the same
// one.
std::string PlotBuilder::newItem(const std::string& itemName, const std::string& message,
                                 const std::optional<std::string>& base) {
    const std::string itemId = uniqueIn(slug(base ? *base : itemName), itemIds);
    itemIds.insert(itemId);

    // The inventory shows at most ten characters of a name.
    constexpr std::size_t kShort = 10;
    const std::u16string full = toUtf16(itemName);
    std::u16string shortName = full;
    if (full.size() > kShort) {
        const std::vector<std::u16string> words = splitAtSpaces(full);
        const auto word = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.size() >= 3; });
        // A long name is cut down to its first word of three or more characters: "Lantern of the
        // Deep" becomes "Lantern". If that word is too long as well, it is cut at ten, so
        // "Watchkeeper's Ring" becomes "Watchkeepe".
        shortName = word == words.end() ? full : *word;
        if (shortName.size() > kShort) shortName.resize(kShort);
    }

    Json item = Json::object();
    item["id"] = itemId;
    item["name"] = itemName;
    item["kind"] = "special";
    item["short"] = fromUtf16(shortName);
    item["use"] = Json::array({Json{{"message", message}}});
    work.putEntity("items.json", "items", item);
    return itemId;
}

// Creates a plot variable and returns its unique id, which starts with "plot_". A "bool" starts as
// false, every other type as 0.
std::string PlotBuilder::newVar(const std::string& label, const std::string& type, const std::string& description) {
    const std::string varId = uniqueIn("plot_" + slug(label), variableIds);
    variableIds.insert(varId);
    Json variable = Json::object();
    variable["id"] = varId;
    variable["type"] = type;
    variable["initial"] = type == "bool" ? Json(false) : Json(0);
    variable["description"] = description;
    work.putEntity("variables.json", "variables", variable);
    return varId;
}

// A variable without a type counts as "int"; an unknown id throws.
std::string PlotBuilder::varType(const std::string& varId) const {
    for (const Json* variable : work.content().list("variables.json", "variables")) {
        if (!hasStringId(*variable, varId)) continue;
        const Json* type = memberOf(*variable, "type");
        return type ? textOf(*type) : "int";
    }
    throw GenStateError("no variable \"" + varId + "\"");
}

// An item without a name is called by its id; an unknown id throws.
std::string PlotBuilder::itemName(const std::string& itemId) const {
    for (const Json* item : work.content().list("items.json", "items")) {
        if (!hasStringId(*item, itemId)) continue;
        const Json* value = memberOf(*item, "name");
        return value ? textOf(*value) : itemId;
    }
    throw GenStateError("no item \"" + itemId + "\"");
}

std::string PlotBuilder::dir(Position from, Position to) const { return compass(from, to, wrapW, wrapH); }

// Picks a keyword: the longest run of the letters a to z, at least three long, with the earlier
// one winning a tie. "the Crown's Hollow Eye" gives "hollow". Accented letters end a run, so
// "Café" gives "caf". If no run is long enough, the slug without its underscores is used.
std::string PlotBuilder::wordFor(std::string_view text) {
    const std::string lower = toLowerCase(text);
    std::string best;
    std::string piece;
    const auto close = [&] {
        if (piece.size() >= 3 && piece.size() > best.size()) best = piece;
        piece.clear();
    };
    for (const char c : lower) {
        if (c >= 'a' && c <= 'z') {
            piece += c;
        } else {
            close();
        }
    }
    // The loop closes a run only at the character after it, so one that reaches the end of the
    // text is closed here.
    close();
    if (!best.empty()) return best;
    std::string word = slug(text);
    std::erase(word, '_');
    return word;
}

// Raises the first word but passes over a leading "the": "the Hollow Crown" becomes "the HOLLOW
// Crown". A lone "the" is raised itself, as no word follows it.
std::string PlotBuilder::upFirstWord(std::string_view text) {
    std::vector<std::u16string> words = splitAtSpaces(toUtf16(text));
    const std::size_t first = words.size() > 1 && toLowerCase(fromUtf16(words[0])) == "the" ? 1 : 0;
    words[first] = toUtf16(toUpperCase(fromUtf16(words[first])));
    std::u16string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) joined += u' ';
        joined += words[i];
    }
    return fromUtf16(joined);
}

// Joins the names for a sentence: "a", "a and b", "a, b and c".
std::string PlotBuilder::list(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string out = items.front();
    for (std::size_t i = 1; i < items.size(); ++i) out += (i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

std::string PlotBuilder::cap(std::string_view text) {
    std::u16string units = toUtf16(text);
    if (units.empty()) return {};
    units[0] = static_cast<char16_t>(toUpperChar(units[0]));
    return fromUtf16(units);
}

} // namespace kestrune

#include "kestrune_engine/gen/verify_bot.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/core/game_input.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/gen/foot_flood.hpp"

namespace kestrune {

namespace {

// How many inputs the bot feeds at most to close windows or to bring an
// ending on screen. Two cut-scenes that show a window and play each other
// are valid module content, and without a limit they would keep the bot
// (and the editor waiting for it) busy for ever.
constexpr int kInputLimit = 64;

// The game kept asking for input past the limit; the text is the problem.
class GaveUp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Problem = std::optional<std::string>;

std::string cellText(int64_t x, int64_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Plays a walkthrough in one game. It never walks: floods prove that a cell
// can be reached on foot, the party is put there directly, and then the bot
// types what a player would. The game's state carries over from step to
// step; what the bot removes on the way (roaming monsters, hostile people,
// a room's foes) stays removed, since fights are no part of the replay.
class Bot {
public:
    Bot(std::shared_ptr<const GameModule> module, int64_t seed)
        : module_(std::move(module)), game_(module_, seed), world_(worldOf(*module_)), flood_(game_) {
        clearMonsters();
    }

    Problem run(const BotStep& step) {
        if (step.kind == "talk") return talk(step);
        if (step.kind == "loot") return loot(step);
        if (step.kind == "use") return use(step);
        if (step.kind == "assume") return assume(step);
        const bool reached = reachable(step.place, step.x, step.y);
        if (reached == step.reachable) return std::nullopt;
        return reached ? "can be reached although it should be locked" : "cannot be reached on foot";
    }

private:
    // The world map: the start map when it is one, else the first world map
    // of the module, else the start map.
    static std::string worldOf(const GameModule& module) {
        const std::string& start = module.info().startMap;
        const MapDef* startMap = module.maps().find(start);
        if (startMap && startMap->kind == "world") return start;
        for (const auto& [id, map] : module.maps()) {
            if (map.kind == "world") return id;
        }
        return start;
    }

    Problem talk(const BotStep& step) {
        const std::string npcId = step.npc.value_or("");
        const MapDef* map = module_->maps().find(step.place);
        const bool defined = map && std::any_of(map->npcs.begin(), map->npcs.end(),
                                                [&npcId](const NpcDef& person) { return person.id == npcId; });
        if (!defined) return "no " + npcId + " on " + step.place;
        const std::optional<ReachedCells> cells = onFoot(step.place);
        if (!cells) return step.place + " cannot be reached on foot";
        clearMonsters();
        dropHostiles();

        const std::shared_ptr<Npc> npc = npcNamed(npcId);
        if (!npc || !npc->present) return npcId + " is not there";
        const Position at{npc->x, npc->y};
        const MapInstance& here = *game_.current;
        std::optional<Position> stand;
        Direction facing = Direction::north;
        for (const Direction d : kDirections) {
            for (int64_t k = 1; k <= 2 && !stand; ++k) {
                const std::optional<Position> cell = here.normalize(at.x - k * dx(d), at.y - k * dy(d));
                if (!cell || !walkable(here, *cell) || game_.npcAt(cell->x, cell->y)) continue;
                if (k == 2) {
                    const TileDef* between = game_.tileDefAt(here, at.x - dx(d), at.y - dy(d));
                    if (!between || between->special != "counter") continue;
                }
                if (!cells->holds(*cell)) continue;
                stand = cell;
                facing = d;
            }
            if (stand) break;
        }
        if (!stand) return "nobody can stand next to " + npcId;

        teleport(step.place, *stand);
        clearMonsters();
        dropHostiles();
        if (const std::shared_ptr<Npc> again = npcNamed(npcId)) {
            again->x = at.x;
            again->y = at.y;
        }
        feed(CharInput("t"));
        feed(DirectionInput(facing));
        for (const std::string& word : step.words) {
            keys(word + "\n");
            closeReads();
        }
        // Ends the conversation, or brings an ending the talk decided on.
        if (!game_.endingShown) keys("\n");
        closeReads();
        return check(step);
    }

    Problem loot(const BotStep& step) {
        const std::string& id = step.place;
        const DungeonDef* dungeon = module_->dungeons().find(id);
        if (!dungeon) return "no dungeon " + id;
        const std::optional<Position> gate = entranceOf(id);
        if (!gate) return id + " has no entrance on " + world_;
        if (!reach(world_, worldStart()).holds(*gate)) return id + " cannot be reached on foot";

        teleport(world_, *gate);
        clearMonsters();
        feed(CharInput("e"));
        if (!game_.dungeon || game_.dungeon->id() != id) return "could not enter " + id;

        const std::string roomId = step.room.value_or("");
        const auto room = std::find_if(dungeon->rooms.begin(), dungeon->rooms.end(),
                                       [&roomId](const DungeonRoom& r) { return r.id == roomId; });
        if (room == dungeon->rooms.end()) return "no room " + roomId;
        DungeonState& state = *game_.dungeon;
        DungeonInstance& instance = *state.instance;
        std::optional<Position> door;
        Direction facing = Direction::north;
        for (const Direction d : kDirections) {
            const int64_t x = instance.wrap(room->at.x - dx(d));
            const int64_t y = instance.wrap(room->at.y - dy(d));
            if (instance.cellAt(room->level, x, y) == "wall") continue;
            door = Position{x, y};
            facing = d;
            break;
        }
        if (!door) return "no way into " + roomId;

        state.level = room->level;
        state.x = door->x;
        state.y = door->y;
        state.facing = facing;
        for (auto& [level, roamers] : instance.monsters) roamers.clear();
        feed(DirectionInput(Direction::north));
        if (!game_.combat || game_.combat->cells.empty()) return "room " + roomId + " did not open";

        Combat& fight = *game_.combat;
        fight.foes.clear();
        const int64_t member = fight.actor >= 0 ? fight.actor : fight.cells[0].first;
        const Position target{step.x, step.y};
        const Position below{step.x, step.y + 1};
        clearWay(fight, member, target, below);
        fight.cells.set(member, below);
        feed(DirectionInput(Direction::north));

        closeReads();
        Problem problem = check(step);
        teleport(world_, *gate);
        return problem;
    }

    // Other members standing on the cell of the step or on the cell the
    // stepping member starts from would block the step: a room's start
    // cells for a side often hold both. They move to the nearest free cell
    // of the arena.
    void clearWay(Combat& fight, int64_t member, Position target, Position below) {
        std::vector<int64_t> inTheWay;
        for (const auto& [other, cell] : fight.cells) {
            if (other != member && (cell == target || cell == below)) inTheWay.push_back(other);
        }
        for (const int64_t other : inTheWay) {
            const Position from = *fight.cells.find(other);
            std::optional<Position> best;
            int64_t bestDistance = std::numeric_limits<int64_t>::max();
            for (int64_t y = 0; y < Combat::kSize; ++y) {
                for (int64_t x = 0; x < Combat::kSize; ++x) {
                    const Position cell{x, y};
                    if (cell == target || cell == below || fight.occupied(x, y)) continue;
                    const TileDef* tile = game_.tileDef(fight.tileAt(x, y));
                    if (!tile || !tile->walk()) continue;
                    const int64_t distance = Combat::distance(cell, from);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = cell;
                    }
                }
            }
            if (best) fight.cells.set(other, *best);
        }
    }

    Problem use(const BotStep& step) {
        const MapDef* map = module_->maps().find(step.place);
        if (!map) throw std::runtime_error("no map " + step.place + " in the module");
        const ReachedCells cells = reach(step.place, step.place == world_ ? worldStart() : map->start);
        const MapInstance& here = instanceOf(step.place);
        std::optional<Position> stand;
        for (const Direction d : kDirections) {
            const std::optional<Position> cell = here.normalize(step.x + dx(d), step.y + dy(d));
            if (!cell || !walkable(here, *cell) || !cells.holds(*cell)) continue;
            stand = cell;
            break;
        }
        if (!stand) return "nobody can stand next to " + cellText(step.x, step.y);

        teleport(step.place, *stand);
        clearMonsters();
        const auto tileThere = [&here, &step]() -> std::optional<std::string> {
            const std::optional<std::string_view> tile = here.tileAt(step.x, step.y);
            return tile ? std::optional<std::string>(*tile) : std::nullopt;
        };
        const std::optional<std::string> before = tileThere();
        const std::string itemId = step.item.value_or("");
        const ItemDef* item = module_->items().find(itemId);
        feed(CharInput("u"));
        keys((item ? item->name : itemId) + "\n");
        closeReads();
        if (tileThere() == before && !step.expect) return "using " + itemId + " changed nothing";
        return check(step);
    }

    Problem assume(const BotStep& step) {
        Json actions = Json::array();
        if (step.item) {
            Json give = Json::object();
            give["give"] = *step.item;
            actions.push_back(std::move(give));
        }
        if (step.variable) {
            const VariableDef* variable = module_->variables().find(*step.variable);
            Json set = Json::object();
            set["set"] = *step.variable;
            set["value"] = variable && variable->type == "bool" ? Json(true) : Json(1);
            actions.push_back(std::move(set));
        }
        ActionList list;
        for (const Json& action : actions) list.push_back(&action);
        ActionRunner::run(list, game_);
        closeReads();
        return check(step);
    }

    // Whether the cell of a map can be reached on foot from the world's
    // start.
    bool reachable(const std::string& place, int64_t x, int64_t y) {
        if (!module_->maps().contains(place)) return false;
        const std::optional<ReachedCells> cells = onFoot(place);
        if (!cells) return false;
        const std::optional<Position> cell = instanceOf(place).normalize(x, y);
        return cell && cells->holds(*cell);
    }

    // The flood of a map as a party arriving on foot finds it: the world
    // from its start, any other map from its own start once its entrance on
    // the world is reached; none when that entrance is missing or cut off.
    std::optional<ReachedCells> onFoot(const std::string& mapId) {
        if (mapId == world_) return reach(world_, worldStart());
        const std::optional<Position> gate = entranceOf(mapId);
        if (!gate || !reach(world_, worldStart()).holds(*gate)) return std::nullopt;
        return reach(mapId, module_->maps().find(mapId)->start);
    }

    // The flood of a map from a cell. The party is put on the cell first,
    // so the game stands on that map afterwards (and has run its "enter"
    // events when the map changed).
    ReachedCells reach(const std::string& mapId, Position from) {
        teleport(mapId, from);
        return flood_.from(instanceOf(mapId), from);
    }

    // The game's state of a map the party has been on.
    const MapInstance& instanceOf(const std::string& mapId) const {
        const auto found = game_.maps.find(mapId);
        if (found == game_.maps.end()) throw std::runtime_error("no map " + mapId + " in the game");
        return found->second;
    }

    std::optional<Position> entranceOf(const std::string& id) const {
        const MapDef* world = module_->maps().find(world_);
        if (!world) return std::nullopt;
        for (const Entrance& entrance : world->entrances) {
            if (entrance.target == id) return entrance.at;
        }
        return std::nullopt;
    }

    // The party's starting cell on the world map. A start map that is no
    // world map is entered from the world, so its entrance is the start;
    // without one there is no start to flood from, which no step survives.
    Position worldStart() const {
        const ModuleInfo& info = module_->info();
        if (info.startMap == world_) return info.start;
        if (const std::optional<Position> gate = entranceOf(info.startMap)) return *gate;
        throw std::runtime_error("the start map " + info.startMap + " has no entrance on " + world_);
    }

    Problem check(const BotStep& step) {
        if (step.victory) {
            showEnding();
            return game_.endingShown == "victory" ? Problem() : Problem("no victory");
        }
        if (step.expect && !ActionRunner::test(*step.expect, game_)) return "expected " + *step.expect;
        return std::nullopt;
    }

    // An ending that is decided waits for the next input before its pages
    // show, and one with a cut-scene plays it first: newlines take it there.
    void showEnding() {
        for (int fed = 0; game_.ending && !game_.endingShown; ++fed) {
            if (fed == kInputLimit) {
                throw GaveUp("the ending did not show within " + std::to_string(kInputLimit) + " inputs");
            }
            feed(ConfirmInput::instance());
        }
    }

    // Types a text, a newline as Enter and every other character as that
    // key.
    void keys(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            const std::string_view character = text.substr(i, end - i);
            if (character == "\n") {
                feed(ConfirmInput::instance());
            } else {
                feed(CharInput(std::string(character)));
            }
            i = end;
        }
    }

    // Closes every open text window. Once the ending's pages show, windows
    // take no input any more, so there is nothing left to close.
    void closeReads() {
        for (int fed = 0; !game_.readers.empty() && !game_.endingShown; ++fed) {
            if (fed == kInputLimit) {
                throw GaveUp("text windows kept opening for " + std::to_string(kInputLimit) + " inputs");
            }
            feed(CancelInput::instance());
        }
    }

    void feed(const GameInput& input) { game_.handle(input); }

    // Every move of the party goes through here: windows that the map's
    // "enter" events open are closed at once, or the bot's next keys would
    // close them and the letters after would run as commands.
    void teleport(const std::string& place, Position cell) {
        game_.teleport(place, cell.x, cell.y);
        closeReads();
    }

    void clearMonsters() {
        if (game_.current) game_.current->monsters.clear();
    }

    void dropHostiles() {
        std::erase_if(game_.npcs, [](const std::shared_ptr<Npc>& npc) { return npc->hostile; });
    }

    std::shared_ptr<Npc> npcNamed(const std::string& id) const {
        for (const std::shared_ptr<Npc>& npc : game_.npcs) {
            if (npc->def.id == id) return npc;
        }
        return nullptr;
    }

    bool walkable(const MapInstance& map, Position cell) const {
        const TileDef* tile = game_.tileDefAt(map, cell.x, cell.y);
        return tile && tile->walk();
    }

    std::shared_ptr<const GameModule> module_;
    Game game_;
    std::string world_;
    FootFlood flood_;
};

// A file value read in place: the module built from it lives only inside
// one verifyPlot call, within the caller's files' lifetime.
std::shared_ptr<const Json> borrowed(const Json* value) {
    return std::shared_ptr<const Json>(std::shared_ptr<const Json>(), value);
}

} // namespace

std::string VerifyReport::toString() const {
    if (problems.empty()) return "ok";
    std::string text;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0) text += "; ";
        text += problems[i];
    }
    return text;
}

VerifyReport verifyPlot(const GenFiles& files, const Plot& plot, int64_t seed) {
    return verifyPlot(lookupIn(files), plot, seed);
}

VerifyReport verifyPlot(const FileLookup& files, const Plot& plot, int64_t seed,
                        const std::set<std::string>& unreadable) {
    // Only JSON files are module data; art and sounds are not the loader's.
    // Reading the values in place gives the report their compact texts
    // would give, without writing and parsing every file again.
    const ModuleLoader loader = ModuleLoader::overParsedFiles(
        [&files, &unreadable](std::string_view path) -> std::optional<ModuleLoader::ParsedFile> {
            if (!path.ends_with(".json")) return std::nullopt;
            const std::string file(path);
            if (unreadable.contains(file)) return ModuleLoader::ParsedFile{nullptr, "could not be read"};
            const Json* value = files(file);
            if (!value) return std::nullopt;
            return ModuleLoader::ParsedFile{borrowed(value), {}};
        });
    std::optional<ModuleLoadResult> loaded;
    try {
        loaded = loader.load();
    } catch (const std::exception& e) {
        return VerifyReport{{"the module did not load: " + std::string(e.what())}};
    }
    const std::vector<std::string>& errors = loaded->report.errors;
    if (!loaded->module || !errors.empty()) {
        std::string text = "validation: ";
        for (std::size_t i = 0; i < errors.size() && i < 5; ++i) {
            if (i > 0) text += "; ";
            text += errors[i];
        }
        return VerifyReport{{text}};
    }

    const auto module = std::make_shared<const GameModule>(std::move(*loaded->module));
    std::unique_ptr<Bot> bot;
    try {
        bot = std::make_unique<Bot>(module, seed);
    } catch (const std::exception& e) {
        return VerifyReport{{"crashed: " + std::string(e.what())}};
    }
    for (const BotStep& step : plot.steps) {
        Problem problem;
        try {
            problem = bot->run(step);
        } catch (const GaveUp& e) {
            problem = e.what();
        } catch (const std::exception& e) {
            problem = "crashed: " + std::string(e.what());
        } catch (...) {
            problem = "crashed: unknown error";
        }
        if (problem) return VerifyReport{{"step \"" + step.toString() + "\": " + *problem}};
    }
    return VerifyReport{};
}

} // namespace kestrune

/*
 * Builds an overworld: noise becomes terrain on a tile grid, towns and dungeons are placed on it,
 * paths join them, and the result goes to the run's files as a map. One builder holds the grid,
 * the site lists and the random stream, and its steps run in a fixed order because each reads the
 * tiles the one before it left. Sites get their cell and terrain first, then size or tier, then a
 * name, and last the target that the town or dungeon generator returns; the map's entrances need
 * that target. The free functions at the end serve other callers: they clear a start about to be
 * moved, tag the terrain around a cell and list the dungeons a map leads to.
 */
#include "kestrune_engine/gen/world_gen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/name_gen.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/value_noise.hpp"

namespace kestrune {

namespace {

// Scores of spacing when no site is placed yet.
constexpr int64_t kFarAway = 1048576;
// Candidates tried for every site.
constexpr int64_t kTries = 60;
// A site keeps at least this distance from every other.
constexpr int64_t kMinSpacing = 3;
// East, west, south, north: the order in which neighbours are looked at.
constexpr std::array<std::array<int64_t, 2>, 4> kNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// Tiles are compared as views: a length that differs settles most
// comparisons at once, and path searches ask for millions of them.
using namespace std::string_view_literals;

// The death rules of the run's files when their respawn point follows the
// start: everything but a game over. nullptr otherwise.
const Json* respawnFollowingStart(const GenWork& work) {
    const Json* rules = work.read("rules.json");
    const Json* death = rules ? memberOf(*rules, "death") : nullptr;
    if (!death || !death->is_object()) return nullptr;
    // A death object without a mode counts as following the start; only an explicit "game_over"
    // opts out.
    const Json* mode = memberOf(*death, "mode");
    if (mode && textOf(*mode) == "game_over") return nullptr;
    return death;
}

// Decides what lay() turns into a bridge. shallow_water is not included, although terrainTagAt
// counts it as water.
bool isWater(const std::string& tile) {
    return tile == "water"sv || tile == "deep_water"sv;
}

// Settings of the height field: the noise cell size in tiles, how strongly height drops away from
// the centre, and the share of all cells that ends up at or above sea level.
struct Shape {
    int64_t cell;
    double falloff;
    double land;
};

// Any name other than the first two gets the last row, with the strongest falloff. With a width of
// 70 an archipelago uses noise cells of 10 tiles and a continent cells of 17; the floor of 6 holds
// for small worlds.
Shape shapeFor(const std::string& shape, int64_t width) {
    if (shape == "archipelago") return {std::max<int64_t>(6, width / 7), 0.5, 0.33};
    if (shape == "continent") return {std::max<int64_t>(6, width / 4), 0.35, 0.58};
    return {std::max<int64_t>(6, width / 4), 0.85, 0.42};
}

// The terrain of the world before any site: deep_water, water, grass,
// mountains, hills, forest, scrub, desert, swamp.
enum Ground : std::size_t { kDeep, kWater, kGrass, kMountains, kHills, kForest, kScrub, kDesert, kSwamp, kGrounds };

// Indexed by Ground, so the names must stay in the order of the enum. The array is static, which
// keeps the returned references valid for the whole run.
const std::array<std::string, kGrounds>& groundTiles() {
    static const std::array<std::string, kGrounds> tiles = {"deep_water", "water", "grass",  "mountains", "hills",
                                                             "forest",     "scrub", "desert", "swamp"};
    return tiles;
}

// A hamlet, like any size not named here, gets the short list at the end.
std::vector<std::string> servicesFor(const std::string& size) {
    if (size == "city") return {"weapons", "armour", "food", "healer", "inn", "tavern", "reagents", "guild", "stable"};
    if (size == "town") return {"weapons", "armour", "food", "healer", "inn", "tavern", "reagents", "guild"};
    if (size == "village") return {"food", "healer", "inn", "tavern", "weapons"};
    return {"food", "inn"};
}

int64_t folkFor(const std::string& size) {
    if (size == "city") return 10;
    if (size == "town") return 8;
    if (size == "village") return 5;
    return 3;
}

// Needs the size to be set already. Hamlets share the village tile, and any kind but "town" counts
// as a dungeon.
std::string siteTile(const WorldSite& site) {
    if (site.kind != "town") return "dungeon_entrance";
    if (site.size == "city") return "castle";
    if (site.size == "town") return "town";
    return "village";
}

// Picks a dungeon kind that suits the terrain and that the name pack allows. When the two lists
// share nothing, the pack's whole list is used, and an empty pack throws. For desert with ruin,
// crypt and mine allowed, ruin and crypt remain, and a roll of 7 gives 7 % 2 = 1, the crypt.
std::string kindFor(const std::string& terrain, const std::vector<std::string>& allowed, int64_t roll) {
    std::vector<std::string> candidates;
    if (terrain == "mountains" || terrain == "hills") {
        candidates = {"mine", "cave", "fort", "tower", "bunker"};
    } else if (terrain == "swamp") {
        candidates = {"crypt", "temple", "lair", "sewer", "lab"};
    } else if (terrain == "forest") {
        candidates = {"lair", "ruin", "tower", "crypt", "fort"};
    } else if (terrain == "coast") {
        candidates = {"cave", "wreck", "fort", "sewer", "ruin"};
    } else if (terrain == "desert") {
        candidates = {"ruin", "temple", "crypt", "bunker", "lab"};
    } else {
        candidates = {"ruin", "crypt", "fort", "lab", "bunker", "tower"};
    }
    std::erase_if(candidates, [&](const std::string& kind) {
        return std::find(allowed.begin(), allowed.end(), kind) == allowed.end();
    });
    const std::vector<std::string>& from = candidates.empty() ? allowed : candidates;
    if (from.empty()) throw GenStateError("the name pack names no dungeon kind");
    const auto count = static_cast<int64_t>(from.size());
    // The second modulo brings a negative roll into range: -1 with five kinds gives -1, then 4,
    // then index 4.
    return from[static_cast<std::size_t>(((roll % count) + count) % count)];
}

// Reads the target, so it may be called only after the site's own generator has returned.
Json entranceOf(const WorldSite& site) {
    return Json{{"x", site.cell.x}, {"y", site.cell.y}, {"target", site.target}};
}

// Holds all state of one world. Members are initialised in the order they are declared, so params_
// must stay before width_ and height_, and those with wrap_ before grid_ and isSite_. An object is
// good for one build(), which moves its site lists out at the end.
class WorldBuilder {
public:
    WorldBuilder(GenWork& work, const WorldParams& params)
        : work_(work),
          params_(params.clamped()),
          rng_(work.rng("world")),
          width_(params_.width),
          height_(params_.height),
          wrap_(params.wrap),
          grid_(width_, height_, "deep_water", wrap_),
          isSite_(static_cast<std::size_t>(width_ * height_), 0) {}

    std::vector<WorldSite> build();

private:
    // Whether the party can walk the tile, as the module or the built-in
    // definitions say; asked for every cell of every flood, so remembered.
    bool walk(const std::string& tile) {
        // An answer is kept for the builder's whole life, so a tile's walkability must not change
        // while the world is built.
        const auto it = walkable_.find(tile);
        if (it != walkable_.end()) return it->second;
        const bool result = work_.tiles().walkable(tile);
        walkable_.emplace(tile, result);
        return result;
    }
    // Makes a tile available when it is first placed, so that the order of
    // the tiles the run adds follows the drawing.
    const std::string& use(const std::string& tile) {
        // The tile set is asked once for each name; later calls only hand the argument back.
        if (made_.insert(tile).second) work_.tiles().use(tile);
        return tile;
    }
    // Row by row, so in a world 64 wide the cell (3, 2) is 131. The cell must lie inside the grid:
    // a wrapped coordinate has to be folded back first.
    std::size_t index(Position cell) const { return static_cast<std::size_t>(cell.x + width_ * cell.y); }
    bool isSite(Position cell) const { return isSite_[index(cell)] != 0; }
    // Without wrapping, sites stay four cells off the edge, which keeps the 7 by 7 window of
    // terrainTagAt inside the grid. In a world 64 wide, x runs from 4 to 59.
    bool interior(Position cell) const {
        return wrap_ || (cell.x >= 4 && cell.x < width_ - 4 && cell.y >= 4 && cell.y < height_ - 4);
    }
    bool openGround(Position cell);

    void terrain();
    std::vector<Position> walkableCells();
    std::vector<Position> mainLand(const std::vector<Position>& walkable);
    std::optional<Position> bestFrom(const std::vector<Position>& candidates);
    void addSite(std::vector<WorldSite>& list, Position cell, std::string kind);
    void lay(const std::vector<Position>& path, bool paint);
    // The step cost of dungeon tracks and of the reachability pass.
    TileGrid::Cost trackCost();
    void roads();
    void tracks();
    void reachAll();
    Position startCell();
    void moveStart(Position start);

    GenWork& work_;
    const WorldParams params_;
    Rng rng_;
    int64_t width_;
    int64_t height_;
    bool wrap_;
    TileGrid grid_;
    std::unordered_map<std::string, bool> walkable_;
    std::unordered_set<std::string> made_;
    // One flag per cell for the same sites that placed_ lists, so that lay() need not search the
    // list for each path cell.
    std::vector<std::uint8_t> isSite_;
    // The first town is the capital. Later steps keep pointers into both site lists, so neither
    // may grow once placing is over.
    std::vector<WorldSite> towns_;
    std::vector<WorldSite> dungeons_;
    // Every site's cell, in placing order.
    std::vector<Position> placed_;
};

// Ranks the cells by height and cuts the ranking at fixed shares, so the amount of sea, hills and
// mountains depends on the shape and hardly on the noise. Moisture and climate decide only the
// land below the hills.
void WorldBuilder::terrain() {
    const int64_t seed = rng_.nextInt(1048576);
    const Shape shape = shapeFor(params_.shape, width_);
    const NoiseWrap noiseWrap = wrap_ ? NoiseWrap{width_, height_} : NoiseWrap{};
    const auto n = static_cast<std::size_t>(width_ * height_);
    std::vector<double> elevation(n);
    std::vector<double> moisture(n);
    const double halfW = static_cast<double>(width_) / 2;
    const double halfH = static_cast<double>(height_) / 2;
    for (int64_t y = 0; y < height_; ++y) {
        for (int64_t x = 0; x < width_; ++x) {
            const double dy = (static_cast<double>(y) - halfH) / halfH;
            const double dx = (static_cast<double>(x) - halfW) / halfW;
            // The squared distance from the centre: 0 in the middle, 1 at the middle of a side, 2
            // in a corner. With a falloff of 0.85 a corner loses 1.7 of its height.
            const double r = dx * dx + dy * dy;
            double e = fractalNoise(x, y, shape.cell, seed, noiseWrap) - r * shape.falloff;
            // Sinks the outer two cells on each side toward the bottom of the ranking, so that a
            // world with edges is framed by sea.
            if (!wrap_ && (x < 2 || y < 2 || x >= width_ - 2 || y >= height_ - 2)) e -= 5;
            const std::size_t i = index({x, y});
            elevation[i] = e;
            // The shifted seed gives moisture a field of its own; with the same seed it would
            // follow the height.
            moisture[i] = fractalNoise(x, y, shape.cell, seed + 7, noiseWrap);
        }
    }

    // Sorted as a copy, because elevation must keep its cell order for the second pass.
    std::vector<double> sorted = elevation;
    std::sort(sorted.begin(), sorted.end());
    // The height below which about a share q of the cells lies. With 4096 cells and q = 0.42, 4095
    // * 0.42 rounds to index 1720.
    const auto level = [&](double q) {
        const auto last = static_cast<int64_t>(n) - 1;
        const int64_t at = std::clamp<int64_t>(std::llround(static_cast<double>(last) * q), 0, last);
        return sorted[static_cast<std::size_t>(at)];
    };
    // For a land share of 0.42 the cuts are 0.348 for deep water, 0.58 for the shore, 0.685 for
    // swamp, 0.916 for hills and about 0.971 for mountains. Swamp is thus held to the lowest
    // quarter of the land, and the top fifth is hills and mountains.
    const double d = shape.land;
    const double deepLevel = level((1 - d) * 0.6);
    const double seaLevel = level(1 - d);
    const double hillsLevel = level(1 - 0.2 * d);
    const double mountainLevel = level(1 - 0.07 * d);
    const double swampLevel = level(1 - 0.75 * d);

    const auto& tiles = groundTiles();
    std::array<bool, kGrounds> placed{};
    // These three are made available up front in this order, even if no cell ends up with them.
    // The others follow when their first cell is drawn.
    for (const Ground ground : {kDeep, kWater, kGrass}) {
        use(tiles[ground]);
        placed[ground] = true;
    }
    const std::string& climate = params_.climate;
    for (int64_t y = 0; y < height_; ++y) {
        for (int64_t x = 0; x < width_; ++x) {
            const std::size_t i = index({x, y});
            const double e = elevation[i];
            const double m = moisture[i];
            Ground ground;
            // The tests run from low to high and must keep their order. A cell exactly at a cut
            // belongs to the higher band.
            if (e < deepLevel) {
                ground = kDeep;
            } else if (e < seaLevel) {
                ground = kWater;
            } else if (e >= mountainLevel) {
                ground = kMountains;
            } else if (e >= hillsLevel) {
                ground = kHills;
            } else if (climate == "arid") {
                // Drier to wetter: 0.45 is desert, 0.5 scrub, 0.65 grass and 0.8 forest.
                ground = m < 0.48 ? kDesert : m < 0.58 ? kScrub : m > 0.74 ? kForest : kGrass;
            } else if (climate == "wet") {
                // Swamp needs both wet and low ground: moisture 0.65 gives swamp below the swamp
                // cut and forest above it.
                ground = m > 0.6 && e < swampLevel ? kSwamp : m > 0.48 ? kForest : kGrass;
            } else {
                // Used for any other climate name as well.
                ground = m > 0.7 && e < swampLevel ? kSwamp : m > 0.58 ? kForest : m < 0.32 ? kScrub : kGrass;
            }
            if (!placed[ground]) {
                use(tiles[ground]);
                placed[ground] = true;
            }
            grid_.set(x, y, tiles[ground]);
        }
    }
}

// Lists the walkable cells row by row, a fixed order that keeps random picks by index repeatable.
// The result is never empty, which bestFrom() relies on for the first town.
std::vector<Position> WorldBuilder::walkableCells() {
    std::vector<Position> cells;
    for (int64_t y = 0; y < height_; ++y) {
        for (int64_t x = 0; x < width_; ++x) {
            if (walk(grid_.at(x, y))) cells.push_back({x, y});
        }
    }
    if (!cells.empty()) return cells;
    // Module tiles that nobody can walk on still leave the capital a place.
    // A copy: use() hands back its argument, here a temporary.
    const std::string grass = use("grass");
    const int64_t left = width_ / 2 - 3;
    const int64_t top = height_ / 2 - 3;
    // A patch of 49 cells around the centre; in a world 64 wide it covers x from 29 to 35. Its
    // cells are returned without asking walk() again.
    grid_.rect(left, top, 7, 7, grass);
    for (int64_t y = top; y < top + 7; ++y) {
        for (int64_t x = left; x < left + 7; ++x) cells.push_back({x, y});
    }
    return cells;
}

// Floods from each cell that no earlier flood has covered, so each area is measured once. Among
// areas of equal size the first one found stays.
std::vector<Position> WorldBuilder::mainLand(const std::vector<Position>& walkable) {
    const TileGrid::Test test = [this](int64_t, int64_t, const std::string& tile) { return walk(tile); };
    std::vector<std::uint8_t> inArea(static_cast<std::size_t>(width_ * height_), 0);
    std::vector<Position> largest;
    for (const Position cell : walkable) {
        if (inArea[index(cell)]) continue;
        const CellSet area = grid_.flood(cell, test);
        for (const Position member : area) inArea[index(member)] = 1;
        if (area.size() > largest.size()) largest = area.cells();
    }
    return largest;
}

// Whether a town fits: grass, scrub or desert with walkable ground on all four sides, so not
// directly on a shore. Past the edge counts as deep water.
bool WorldBuilder::openGround(Position cell) {
    const std::string& tile = grid_.at(cell.x, cell.y);
    // Asking about any cell that is not grass makes scrub available, so this call takes part in
    // the order in which the run's tiles are added.
    if (tile != "grass") use("scrub");
    if (tile != "grass" && tile != "scrub" && tile != "desert") return false;
    for (const auto& [dx, dy] : kNeighbours) {
        if (!walk(grid_.at(cell.x + dx, cell.y + dy, "deep_water"))) return false;
    }
    return true;
}

// Draws random candidates and keeps the one whose nearest site is farthest away. A cell 10 and 4
// steps from two sites scores 4 and loses to one at 7 and 6, which scores 6. Equal scores keep the
// earlier draw. Since this is a sample, nullopt means that none of the draws was far enough from
// the other sites, not that the map is full.
std::optional<Position> WorldBuilder::bestFrom(const std::vector<Position>& candidates) {
    if (candidates.empty()) return std::nullopt;
    // Before any site exists all cells score the same, so one draw is enough.
    const int64_t tries = placed_.empty() ? 1 : kTries;
    int64_t bestScore = -1;
    Position best;
    for (int64_t t = 0; t < tries; ++t) {
        const Position cell = candidates[static_cast<std::size_t>(rng_.nextInt(static_cast<int64_t>(candidates.size())))];
        int64_t score = kFarAway;
        for (const Position site : placed_) score = std::min(score, grid_.dist(cell, site));
        if (score > bestScore) {
            bestScore = score;
            best = cell;
        }
    }
    if (bestScore < kMinSpacing) return std::nullopt;
    return best;
}

// Keeps the list, placed_ and isSite_ in step. The terrain tag is read now, before paths and site
// tiles cover the natural ground, and names and generators later use this stored tag.
void WorldBuilder::addSite(std::vector<WorldSite>& list, Position cell, std::string kind) {
    WorldSite site;
    site.cell = cell;
    site.kind = std::move(kind);
    site.terrain = terrainTagAt(grid_, cell);
    list.push_back(std::move(site));
    placed_.push_back(cell);
    isSite_[index(cell)] = 1;
}

// Makes a path passable. Water becomes a bridge in either mode; with paint the rest becomes road,
// without it only unwalkable ground changes, to hills, and walkable ground stays as it is. Site
// cells are skipped so that a path never replaces a site's tile.
void WorldBuilder::lay(const std::vector<Position>& path, bool paint) {
    for (const Position cell : path) {
        if (isSite(cell)) continue;
        const std::string& tile = grid_.at(cell.x, cell.y);
        if (isWater(tile)) {
            grid_.set(cell.x, cell.y, use("bridge"));
        } else if (paint) {
            grid_.set(cell.x, cell.y, use("road"));
        } else if (!walk(tile)) {
            grid_.set(cell.x, cell.y, use("hills"));
        }
    }
}

// Finished roads are the cheapest ground, so later roads join them instead of running alongside.
// One cell of water costs as much as ten of grass, which makes a bridge worthwhile only where the
// way round is long.
int64_t roadCost(int64_t, int64_t, const std::string& tile) {
    if (tile == "road"sv || tile == "bridge"sv) return 1;
    if (tile == "deep_water"sv) return 60;
    if (tile == "water"sv) return 30;
    if (tile == "mountains"sv) return 25;
    if (tile == "forest"sv || tile == "hills"sv) return 5;
    if (tile == "swamp"sv) return 7;
    return 3;
}

// Joins the closest pair of a connected and a waiting town until none waits, so n towns get n - 1
// roads and no town is left out. There must be at least one town.
void WorldBuilder::roads() {
    use("road");
    use("bridge");
    std::vector<const WorldSite*> connected = {&towns_.front()};
    std::vector<const WorldSite*> waiting;
    for (std::size_t i = 1; i < towns_.size(); ++i) waiting.push_back(&towns_[i]);
    while (!waiting.empty()) {
        const WorldSite* from = nullptr;
        std::size_t to = 0;
        int64_t best = 0;
        for (const WorldSite* joined : connected) {
            for (std::size_t w = 0; w < waiting.size(); ++w) {
                const int64_t d = grid_.dist(joined->cell, waiting[w]->cell);
                // A strict comparison: among equal distances the first pair found wins, which
                // keeps the result repeatable.
                if (!from || d < best) {
                    from = joined;
                    to = w;
                    best = d;
                }
            }
        }
        // Laid before the next pair is searched, so that the next path already sees this road at
        // its low cost.
        lay(grid_.path(from->cell, waiting[to]->cell, roadCost), true);
        connected.push_back(waiting[to]);
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

// Walkable ground costs 1, so a way round of up to 39 such cells beats one cell of unwalkable
// water. The function captures the builder and must not outlive it.
TileGrid::Cost WorldBuilder::trackCost() {
    return [this](int64_t, int64_t, const std::string& tile) -> int64_t {
        if (walk(tile)) return 1;
        return isWater(tile) ? 40 : 15;
    };
}

// Leads each dungeon to its nearest town, the earlier town on a tie. It runs after roads(), so
// that bridges already built can serve as cheap crossings.
void WorldBuilder::tracks() {
    for (const WorldSite& dungeon : dungeons_) {
        const WorldSite* nearest = nullptr;
        int64_t best = 0;
        for (const WorldSite& town : towns_) {
            const int64_t d = grid_.dist(town.cell, dungeon.cell);
            if (!nearest || d < best) {
                nearest = &town;
                best = d;
            }
        }
        lay(grid_.path(nearest->cell, dungeon.cell, trackCost()), false);
    }
}

// Repairs what the earlier paths left cut off, for example where a path crosses a site whose new
// tile cannot be walked. It must therefore run after the site tiles are set. The flood is made
// once and not renewed, so a site joined by an earlier repair still gets its own path, which
// prefers ground that is already walkable.
void WorldBuilder::reachAll() {
    const Position capital = towns_.front().cell;
    const CellSet reached = grid_.flood(capital, [this](int64_t, int64_t, const std::string& tile) { return walk(tile); });
    for (const std::vector<WorldSite>* list : {&towns_, &dungeons_}) {
        for (const WorldSite& site : *list) {
            if (!reached.contains(site.cell)) lay(grid_.path(capital, site.cell, trackCost()), false);
        }
    }
}

// Takes the first walkable neighbour of the capital that holds no site, in the order of
// kNeighbours, and the capital's own cell if there is none.
Position WorldBuilder::startCell() {
    const Position capital = towns_.front().cell;
    for (const auto& [dx, dy] : kNeighbours) {
        Position cell{capital.x + dx, capital.y + dy};
        if (wrap_) {
            // Folded back because isSite() indexes directly: east of x = 63 in a world 64 wide is
            // x = 0.
            cell = {grid_.wx(cell.x), grid_.wy(cell.y)};
        } else if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) {
            continue;
        }
        if (walk(grid_.at(cell.x, cell.y)) && !isSite(cell)) return cell;
    }
    return capital;
}

void WorldBuilder::moveStart(Position start) {
    Json& module = work_.edit("module.json");
    module["start"] = Json{{"map", params_.id}, {"x", start.x}, {"y", start.y}};
    // Checked before rules.json is opened for editing, so that a game which ends on death gets no
    // respawn point.
    if (!respawnFollowingStart(work_)) return;
    Json& respawn = work_.edit("rules.json")["death"];
    respawn["map"] = params_.id;
    respawn["x"] = start.x;
    respawn["y"] = start.y;
}

std::vector<WorldSite> WorldBuilder::build() {
    terrain();
    const std::vector<Position> walkable = walkableCells();
    const std::vector<Position> land = mainLand(walkable);

    // The capital comes from open ground on the largest land area; later towns may also stand on
    // other islands, which roads() joins with bridges.
    std::vector<Position> openMain;
    for (const Position cell : land) {
        if (interior(cell) && openGround(cell)) openMain.push_back(cell);
    }
    std::vector<Position> openLand;
    std::vector<Position> wild;
    for (const Position cell : walkable) {
        if (!interior(cell)) continue;
        if (openGround(cell)) openLand.push_back(cell);
        const std::string& tile = grid_.at(cell.x, cell.y);
        if (tile == "hills" || tile == "forest" || tile == "swamp" || tile == "desert" || tile == "scrub") {
            wild.push_back(cell);
        }
    }

    for (int64_t i = 0; i < params_.towns; ++i) {
        // The walkable list is the last resort and is never empty, so the first town always finds
        // a cell.
        const std::vector<Position>& candidates =
            i > 0 && !openLand.empty() ? openLand : !openMain.empty() ? openMain : walkable;
        const auto cell = bestFrom(candidates);
        if (!cell) {
            work_.log().push_back("Room for only " + std::to_string(i) + " town(s).");
            break;
        }
        addSite(towns_, *cell, "town");
    }
    const std::vector<std::string> kinds = work_.names().kinds();
    for (int64_t j = 0; j < params_.dungeons; ++j) {
        // Scrub and desert can be in both the town and the dungeon list. The spacing in bestFrom()
        // covers all placed sites, which keeps a dungeon off a town's cell.
        const auto cell = bestFrom(wild.empty() ? walkable : wild);
        if (!cell) {
            work_.log().push_back("Room for only " + std::to_string(j) + " dungeon(s).");
            break;
        }
        const std::string terrain = terrainTagAt(grid_, *cell);
        addSite(dungeons_, *cell, kindFor(terrain, kinds, rng_.nextInt(1000)));
    }
    // Everything below takes towns_.front() as the capital, so an empty list must stop here.
    if (towns_.empty()) throw GenStateError("no room for a town");

    const auto townCount = static_cast<int64_t>(towns_.size());
    // With six towns the first is a city, the next two are towns and the last three are each a
    // village or a hamlet by chance. With fewer than five the capital is only a town.
    for (int64_t k = 0; k < townCount; ++k) {
        std::string size = "town";
        if (k == 0) {
            size = townCount >= 5 ? "city" : "town";
        } else if (k > townCount / 3) {
            size = rng_.chance(50) ? "village" : "hamlet";
        }
        towns_[static_cast<std::size_t>(k)].size = std::move(size);
    }

    const Position capital = towns_.front().cell;
    std::vector<WorldSite*> byDistance;
    for (WorldSite& dungeon : dungeons_) byDistance.push_back(&dungeon);
    // A stable sort, so dungeons at equal distance keep their placing order and their tiers are
    // repeatable. It sorts pointers, which leaves dungeons_ itself in placing order.
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](const WorldSite* a, const WorldSite* b) {
        return grid_.dist(a->cell, capital) < grid_.dist(b->cell, capital);
    });
    const auto m = static_cast<int64_t>(byDistance.size());
    for (int64_t k = 0; k < m; ++k) {
        // Spreads tiers 1 to 5 by rank, not by distance: seven dungeons get 1, 1, 2, 3, 3, 4, 5
        // from near to far, and a single one gets 1.
        byDistance[static_cast<std::size_t>(k)]->tier = std::clamp<int64_t>(k * 5 / std::max<int64_t>(m, 1), 0, 4) + 1;
    }

    // Paths are costed on the natural ground, then the site tiles go on top, and reachAll() checks
    // the map as it will be played.
    roads();
    tracks();
    for (const std::vector<WorldSite>* list : {&towns_, &dungeons_}) {
        for (const WorldSite& site : *list) grid_.set(site.cell.x, site.cell.y, use(siteTile(site)));
    }
    reachAll();

    NameGen& names = work_.names();
    const std::string region = params_.name ? *params_.name : names.region(towns_.front().terrain);
    for (WorldSite& town : towns_) town.name = names.town(town.terrain);
    // All dungeons are named before the first town is generated, because each town is given the
    // whole list of them.
    for (WorldSite& dungeon : dungeons_) dungeon.name = names.site(dungeon.kind, dungeon.terrain);
    std::vector<KnownSite> known;
    for (const WorldSite& dungeon : dungeons_) known.push_back({dungeon.name, dungeon.cell});
    work_.placeIds().insert(params_.id);

    Json entrances = Json::array();
    for (std::size_t i = 0; i < towns_.size(); ++i) {
        WorldSite& town = towns_[i];
        TownParams p;
        p.name = town.name;
        p.size = town.size;
        // Rises with distance from the capital and reaches 5 at half the world's width. In a world
        // 64 wide, 16 steps give 16 * 4 / 32 = 2, so tier 3; the capital itself has tier 1.
        p.tier = std::clamp<int64_t>(grid_.dist(town.cell, capital) * 4 / std::max<int64_t>(width_ / 2, 1), 0, 4) + 1;
        p.services = servicesFor(town.size);
        p.folk = folkFor(town.size);
        p.terrain = town.terrain;
        p.map = params_.id;
        p.cell = town.cell;
        p.region = region;
        p.known = known;
        p.wrapWidth = wrap_ ? width_ : 0;
        p.wrapHeight = wrap_ ? height_ : 0;
        town.target = generateTown(work_, p, "town" + std::to_string(i));
        entrances.push_back(entranceOf(town));
    }
    const int64_t maxLevels = params_.maxLevels;
    for (std::size_t j = 0; j < dungeons_.size(); ++j) {
        WorldSite& dungeon = dungeons_[j];
        DungeonParams p;
        p.name = dungeon.name;
        p.kind = dungeon.kind;
        p.size = 8;
        // Deeper with the tier but never past the limit. With at most 3 levels, tier 1 gives 3 / 5
        // + 1 = 1, tier 3 gives 2, and tier 5 gives 4, held to 3.
        p.levels = std::clamp<int64_t>(dungeon.tier * maxLevels / 5 + 1, 1, maxLevels);
        p.danger = dungeon.tier;
        p.rooms = 1;
        p.boss = true;
        dungeon.target = generateDungeon(work_, p, "dungeon" + std::to_string(j));
        entrances.push_back(entranceOf(dungeon));
    }

    // Encoded only now that no step changes the grid any more; startCell() just reads it.
    EncodedGrid encoded = encodeGrid(grid_);
    const Position start = startCell();
    Json map = Json::object();
    map["id"] = params_.id;
    map["name"] = region;
    if (const auto shortName = displayNameOf(region)) map["displayName"] = *shortName;
    map["kind"] = "world";
    map["width"] = width_;
    map["height"] = height_;
    map["wrap"] = wrap_;
    map["music"] = "overworld";
    map["start"] = Json{{"x", start.x}, {"y", start.y}};
    map["legend"] = std::move(encoded.legend);
    Json rows = Json::array();
    for (auto& row : encoded.rows) rows.push_back(std::move(row));
    map["rows"] = std::move(rows);
    map["encounterPct"] = 4;
    map["entrances"] = std::move(entrances);
    map["npcs"] = Json::array();
    map["objects"] = Json::array();
    map["events"] = Json::array();
    // Written after all towns and dungeons, since their targets are part of the entrances.
    work_.putFile("maps/" + params_.id + ".json", map);
    work_.addPlace("maps", params_.id);

    // Only decides whether a note is logged; the map is the same either way.
    bool wanderers = false;
    for (const Json* monster : work_.content().list("monsters.json", "monsters")) {
        const Json* terrains = listMember(*monster, "terrains");
        if (terrains && !terrains->empty()) wanderers = true;
    }
    if (!wanderers) work_.log().push_back("No monster has encounter terrains: the world has no random encounters yet.");

    if (params_.moveStart) moveStart(start);

    // Towns first, then dungeons, each in placing order, as in the entrances.
    std::vector<WorldSite> sites = std::move(towns_);
    for (WorldSite& dungeon : dungeons_) sites.push_back(std::move(dungeon));
    return sites;
}

} // namespace

// Holds the numbers to their ranges and copies the other fields unchanged, so an out-of-range
// request is adjusted instead of refused.
WorldParams WorldParams::clamped() const {
    WorldParams p = *this;
    p.width = kWorldSide.hold(width);
    p.height = kWorldSide.hold(height);
    p.towns = kWorldTowns.hold(towns);
    p.dungeons = kWorldDungeons.hold(dungeons);
    p.maxLevels = kDungeonLevels.hold(maxLevels);
    return p;
}

void clearStartToMove(GenWork& work) {
    // Nulled, not erased: the keys keep their places in the files when the
    // run sets them again.
    if (const Json* module = work.read("module.json"); module && memberOf(*module, "start")) {
        work.edit("module.json")["start"] = nullptr;
    }
    // The same test that moveStart() uses, so a respawn point is cleared only where a later move
    // would set it again. The death object itself stays, which lets that test still succeed.
    if (const Json* death = respawnFollowingStart(work); death && memberOf(*death, "map")) {
        work.edit("rules.json")["death"]["map"] = nullptr;
    }
}

// The id is checked first because it becomes part of a file path, and before the builder starts to
// change the run.
std::vector<WorldSite> generateWorld(GenWork& work, const WorldParams& params) {
    requirePlaceId(params.id);
    WorldBuilder builder(work, params);
    return builder.build();
}

// Counts tiles in the 7 by 7 square around the cell, 49 in all, the cell included. Roads, bridges
// and site tiles count for nothing, so the tag can change once a map has been built on.
std::string terrainTagAt(const TileGrid& grid, Position cell) {
    int64_t mountains = 0, water = 0, hills = 0, swamp = 0, desert = 0, forest = 0;
    for (int64_t y = cell.y - 3; y <= cell.y + 3; ++y) {
        for (int64_t x = cell.x - 3; x <= cell.x + 3; ++x) {
            // Off the edge of a world that does not wrap lies the open sea.
            const std::string tile = grid.at(x, y, "deep_water");
            if (tile == "mountains") ++mountains;
            if (tile == "water" || tile == "deep_water" || tile == "shallow_water") ++water;
            if (tile == "hills") ++hills;
            if (tile == "swamp") ++swamp;
            if (tile == "desert") ++desert;
            if (tile == "forest") ++forest;
        }
    }
    // The first limit that is met decides, so the order is a ranking: 6 mountains beat 20 cells of
    // water, and 12 of water beat 20 of forest.
    if (mountains >= 6) return "mountains";
    if (water >= 10) return "coast";
    if (hills >= 10) return "hills";
    if (swamp >= 10) return "swamp";
    if (desert >= 14) return "desert";
    if (forest >= 16) return "forest";
    return "plains";
}

std::string siteKindFor(const NameGen& names, const std::string& terrain, int64_t roll) {
    return kindFor(terrain, names.kinds(), roll);
}

// Lists the dungeons in the order of the map's entrances. An entrance whose target has no dungeon
// file, such as a town's, is passed over, and a missing map gives an empty list.
std::vector<KnownSite> knownSites(const GenWork& work, const std::string& mapId) {
    std::vector<KnownSite> out;
    const Json* map = work.read("maps/" + mapId + ".json");
    if (!map || !map->is_object()) return out;
    const Json* entrances = listMember(*map, "entrances");
    if (!entrances) return out;
    for (const Json& entrance : *entrances) {
        if (!entrance.is_object()) continue;
        const auto target = entrance.find("target");
        const std::string targetId = textOf(target == entrance.end() ? Json() : *target);
        const Json* dungeon = work.read("dungeons/" + targetId + ".json");
        if (!dungeon || !dungeon->is_object()) continue;
        const Json* name = memberOf(*dungeon, "name");
        // Read only once the entrance is known to lead to a dungeon, so the cells of other
        // entrances are not looked at. A dungeon without a name is listed under its id.
        const Position cell = requiredCell(entrance, entranceNamed(entrance), "maps/" + mapId + ".json");
        out.push_back({name ? textOf(*name) : targetId, cell});
    }
    return out;
}

} // namespace kestrune

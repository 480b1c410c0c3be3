/*
 * Builds a town map from its parameters and a random stream keyed by the town's id. generateTown()
 * settles the id and the layout; the builder then draws border, streets and buildings on one grid,
 * places people, and hands the shops and the map to the run. The steps share the grid, the list of
 * taken cells and the stream, so their order matters twice: later tiles overwrite earlier ones,
 * and an added or moved draw changes what follows. Services are housed first, plain houses get
 * lots that remain, and townsfolk then look for free cells in what was drawn.
 */
#include "kestrune_engine/gen/town_gen.hpp"

#include <algorithm>
#include <unordered_set>

#include "kestrune_engine/data/shop_goods.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

namespace {

// A street is two rows high and given by its upper row, and the list must not be empty, as the
// first street is read unchecked. An avenue is a two-column road down the middle: columns 21 and
// 22 at width 44.
struct Layout {
    int64_t width;
    int64_t height;
    std::vector<int64_t> streets;
    bool walled;
    bool avenue;
};

// A size other than the three tested gets the 36 x 18 layout. Streets at 8 and 22 leave just
// enough rows between them for two bands of 6: rows 10 to 15 and 16 to 21.
Layout layoutFor(const std::string& size) {
    if (size == "hamlet") return {28, 16, {7}, false, false};
    if (size == "town") return {44, 32, {8, 22}, true, true};
    if (size == "city") return {56, 32, {8, 22}, true, true};
    return {36, 18, {8}, false, false};
}

struct ShopKind {
    const char* kind;
    const char* sign;
    const char* greeting;
    const char* sprite;
    const char* walls;
    const char* floor;
};

constexpr ShopKind kShops[] = {
    {"weapons", "ARMS", "Weapons for every hand. Look all you like, but buy before you touch.", "npc_merchant", "wall",
     "floor_stone"},
    {"armour", "ARMOR", "Protection for every purse. Try it on.", "npc_merchant", "wall", "floor_stone"},
    {"food", "FOOD", "Fresh provisions, packed for the road.", "npc_villager", "wall", "floor_wood"},
    {"healer", "CURE", "Sit down and tell me where it hurts.", "npc_healer", "wall", "floor_brick"},
    {"inn", "INN", "A bed for the night, and a door that locks.", "npc_villager", "wall_wood", "floor_wood"},
    {"tavern", "PUB", "Sit, eat, and listen. The walls hear plenty.", "npc_villager", "wall_wood", "floor_wood"},
    {"reagents", "SHOP", "Every ingredient you need, and a few you do not.", "npc_merchant", "wall", "floor_stone"},
    {"guild", "GOODS", "Supplies for the road ahead.", "npc_merchant", "wall", "floor_stone"},
    {"stable", "HORSE", "Sound mounts at honest prices.", "npc_villager", "wall_wood", "floor_wood"},
};

// nullptr marks a service word outside the table, for which building() falls back to a plain shop.
const ShopKind* shopKind(const std::string& kind) {
    for (const ShopKind& shop : kShops) {
        if (kind == shop.kind) return &shop;
    }
    return nullptr;
}

// Prices rise with the town's tier n: at tier 2 a healer asks 20, 35 and 250, and a room costs 20.
// A kind not tested here gets the horse price, so the caller must rule out unknown kinds first.
Json pricesFor(const std::string& kind, int64_t n) {
    if (kind == "food") return {{"per25", 2 * n + 8}};
    if (kind == "healer") return {{"cure", 5 * n + 10}, {"heal", 10 * n + 15}, {"resurrect", 50 * n + 150}};
    if (kind == "inn") return {{"room", 5 * n + 10}};
    if (kind == "tavern") return {{"meal", n + 4}, {"tip", 2 * n + 8}};
    return {{"horse", 30 * n + 150}};
}

// The rows along one side of a street that buildings may fill. southDoor is true for the band
// above its street, so that doors open onto the road.
struct Band {
    int64_t top;
    int64_t depth;
    bool southDoor;
};

struct House {
    int64_t x, y, width, depth;
    bool southDoor;
};

// One town being laid out: the grid, the town's stream and what has been
// placed so far.
class TownBuilder {
public:
    // params is kept by reference and must outlive the builder. ground_ has to stay declared
    // before grid_, whose fill is taken from it.
    TownBuilder(GenWork& work, const TownParams& params, std::string id, Rng& rng, const Layout& layout)
        : work_(work),
          params_(params),
          id_(std::move(id)),
          rng_(rng),
          layout_(layout),
          ground_(params.terrain == "desert" ? "desert" : "grass"),
          grid_(layout.width, layout.height, ground_),
          pack_(folkPackFor(work.style().value_or(""))) {
        // The grid was filled without put() or fill(), so the ground tile is registered here,
        // ahead of the others.
        available(ground_);
    }

    std::string build();

private:
    // Tiles are made available in the order they are first placed, which
    // decides the order in which a run adds them to tiles.json.
    const std::string& available(const std::string& tile) {
        if (made_.insert(tile).second) work_.tiles().use(tile);
        return tile;
    }
    void put(int64_t x, int64_t y, const std::string& tile) { grid_.set(x, y, available(tile)); }
    void fill(int64_t x, int64_t y, int64_t w, int64_t h, const std::string& tile) {
        grid_.rect(x, y, w, h, available(tile));
    }

    void border();
    std::vector<Band> bands() const;
    void parcels(const std::vector<Band>& bands, std::vector<std::string>& waiting);
    void building(const std::string& kind, int64_t x, int64_t y, int64_t width, int64_t depth, bool southDoor);
    void house(const House& house);
    void folk();
    bool isUsed(Position cell) const { return std::find(used_.begin(), used_.end(), cell) != used_.end(); }

    GenWork& work_;
    const TownParams& params_;
    std::string id_;
    Rng& rng_;
    Layout layout_;
    std::string ground_;
    TileGrid grid_;
    const FolkPack& pack_;
    std::unordered_set<std::string> made_;
    std::vector<House> houses_;
    std::vector<Json> shops_;
    Json npcs_ = Json::array();
    // Cells taken by keepers, the start and the folk placed so far. Guards are not entered, since
    // nobody is placed after them.
    std::vector<Position> used_;
};

// Must run before the streets are drawn: the roads then cut through this ring, which opens a
// walled town's gates.
void TownBuilder::border() {
    const int64_t w = layout_.width;
    const int64_t h = layout_.height;
    if (layout_.walled) {
        fill(0, 0, w, 1, "wall");
        fill(0, h - 1, w, 1, "wall");
        fill(0, 0, 1, h, "wall");
        fill(w - 1, 0, 1, h, "wall");
        return;
    }
    const std::string trees = params_.terrain == "desert" ? "scrub" : "forest";
    for (int64_t y = 0; y < h; ++y) {
        for (int64_t x = 0; x < w; ++x) {
            const bool ring = y == 0 || y == h - 1 || x == 0 || x == w - 1;
            // The ring test stands first so that only edge cells draw from the stream.
            if (ring && rng_.chance(55)) put(x, y, trees);
        }
    }
}

// For a street at 7 on a height of 16, the band above covers rows 2 to 6. The one below starts at
// 9, and as 7 + 8 passes 14 its depth becomes 16 - 7 - 4 = 5, which keeps row 14 free inside the
// border.
std::vector<Band> TownBuilder::bands() const {
    const int64_t h = layout_.height;
    std::vector<Band> out;
    for (const int64_t s : layout_.streets) {
        const int64_t top = std::max<int64_t>(2, s - 6);
        out.push_back({top, s - top, true});
        out.push_back({s + 2, s + 8 > h - 2 ? h - s - 4 : 6, false});
    }
    // Where bands of neighbouring streets overlap, the upper one gives way. Streets at 8 and 20
    // would give rows 10 to 15 and 14 to 19, and the first would be cut to 4 rows.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i + 1].top < out[i].top + out[i].depth) out[i].depth = out[i + 1].top - out[i].top;
    }
    return out;
}

// Fills each band from west to east and takes services off the front of waiting; what is left in
// it afterwards found no room.
void TownBuilder::parcels(const std::vector<Band>& bands, std::vector<std::string>& waiting) {
    const int64_t w = layout_.width;
    const int64_t b = w / 2;
    for (const Band& band : bands) {
        // A shop needs four rows at least: sign wall, keeper, counter and door wall.
        if (band.depth < 4) continue;
        int64_t x = 2;
        while (x < w - 3) {
            // A lot of 7 columns must end short of the avenue. At width 44, a start from 14 to 23
            // jumps to 24, past the road and one free column.
            if (layout_.avenue && x + 7 > b - 2 && x < b + 2) {
                x = b + 2;
                continue;
            }
            const ShopKind* next = waiting.empty() ? nullptr : shopKind(waiting.front());
            const bool building = !waiting.empty();
            const int64_t signLength = next ? static_cast<int64_t>(std::string_view(next->sign).size()) : 0;
            // Room for the sign with a wall cell on each side, held between 7 and 11; a service
            // outside the table counts as having no sign and gets 7.
            const int64_t minimum = building ? std::clamp<int64_t>(signLength + 2, 7, 11) : 6;
            int64_t width = minimum + rng_.nextInt(3);
            const bool leftHalf = layout_.avenue && x < b - 1;
            const int64_t room = leftHalf ? b - 2 - x : w - 2 - x;
            if (width > room) {
                // A lot too wide for the room is cut down if its least width still fits; otherwise
                // the walk goes on to the other half or ends the band. With 6 columns left a house
                // is cut to 6, while a shop that needs 7 waits for the next band.
                if (room < 6 || (building && room < minimum)) {
                    x = leftHalf ? b + 2 : w;
                    continue;
                }
                width = room;
            }
            if (!building) {
                // A failed draw leaves the lot empty; x still moves past it.
                if (rng_.chance(75)) {
                    houses_.push_back({x, band.top, width, band.depth, band.southDoor});
                    house(houses_.back());
                }
            } else {
                const std::string kind = waiting.front();
                waiting.erase(waiting.begin());
                this->building(kind, x, band.top, width, band.depth, band.southDoor);
            }
            x += width + 1 + rng_.nextInt(2);
        }
    }
}

// With a south door, y 2 and depth 6, the sign is on row 2, the keeper on 3, the counter on 4,
// open floor on 5 and 6, and the door on 7. A north door mirrors this.
void TownBuilder::building(const std::string& kind, int64_t x, int64_t y, int64_t width, int64_t depth,
                           bool southDoor) {
    // availableServices keeps service words outside the nine; they have no
    // building of their own, and naming their shop fails the run with the
    // name pack's state error.
    static constexpr ShopKind kPlain = {"", "SHOP", "", "npc_merchant", "wall", "floor_stone"};
    const ShopKind* found = shopKind(kind);
    const ShopKind& shop = found ? *found : kPlain;
    // Walls cover the whole rectangle and the floor then replaces all but the outer ring; door,
    // sign and counter come later because either fill would bury them.
    fill(x, y, width, depth, shop.walls);
    fill(x + 1, y + 1, width - 2, depth - 2, shop.floor);
    put(x + width / 2, southDoor ? y + depth - 1 : y, "door");

    const std::string sign = shop.sign;
    const int64_t signRow = southDoor ? y : y + depth - 1;
    const auto letters = work_.tiles().letters(sign);
    // Counted in UTF-16 units, like the entries of letters, so that the sign is centred: ARMS on a
    // width of 8 starts at x + 2.
    const int64_t length = static_cast<int64_t>(utf16Length(sign));
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i]) put(x + (width - length) / 2 + static_cast<int64_t>(i), signRow, *letters[i]);
    }

    const int64_t keeperRow = southDoor ? y + 1 : y + depth - 2;
    const int64_t counterRow = southDoor ? keeperRow + 1 : keeperRow - 1;
    fill(x + 1, counterRow, width - 2, 1, "counter");
    if (kind == "healer") put(x + 1, keeperRow, "altar");

    NameGen& names = work_.names();
    const std::string shopName = names.shop(kind, params_.name);
    const std::string shopId = work_.shopId(id_ + "_" + kind);
    const int64_t n = params_.tier;
    Json entity = Json::object();
    entity["id"] = shopId;
    entity["kind"] = kind;
    entity["name"] = shopName;
    entity["greeting"] = shop.greeting;
    // Kinds with goods get a stock and the table's other kinds get prices; a service outside the
    // table that has no goods gets neither.
    if (const std::optional<ShopGoods> goods = shopGoods(kind)) {
        Json stock = Json::object();
        for (const auto& [item, price] : work_.content().stockFor(kind, goods->itemKind, n)) stock[item] = price;
        entity["stock"] = std::move(stock);
    } else if (found) {
        entity["prices"] = pricesFor(kind, n);
    }
    shops_.push_back(std::move(entity));

    std::string keeperName = names.person();
    std::string keeperId = work_.npcId(id_ + "_" + kind + "_keeper");
    // Read after person() has made the name; a pronoun is drawn from the town's stream only when
    // names holds none.
    std::string pronoun = names.pronoun ? *names.pronoun : randomPronoun(rng_);
    const Position cell{x + width / 2, keeperRow};
    Json keeper = Json::object();
    keeper["id"] = std::move(keeperId);
    keeper["name"] = std::move(keeperName);
    keeper["pronoun"] = std::move(pronoun);
    keeper["sprite"] = shop.sprite;
    keeper["x"] = cell.x;
    keeper["y"] = cell.y;
    keeper["movement"] = "fixed";
    keeper["look"] = "the keeper of " + shopName;
    keeper["shop"] = shopId;
    if (kind == "tavern") {
        Json rumours = rumourTopics(rng_, pack_, params_, true);
        if (!rumours.empty()) keeper["topics"] = std::move(rumours);
    }
    npcs_.push_back(std::move(keeper));
    used_.push_back(cell);
}

void TownBuilder::house(const House& h) {
    fill(h.x, h.y, h.width, h.depth, "wall_wood");
    fill(h.x + 1, h.y + 1, h.width - 2, h.depth - 2, "floor_wood");
    const int64_t row = h.southDoor ? h.y + h.depth - 1 : h.y;
    // Picks an inner column, so the door never lands on a corner.
    const int64_t door = h.x + 1 + rng_.nextInt(h.width - 2);
    put(door, row, "door");
    for (const int64_t column : {h.x + 1, h.x + h.width - 2}) {
        // No window directly beside the door or in its place. For a house at x 10 and 6 wide, a
        // door at 12 rules out column 11 and leaves a window at 14.
        if (std::llabs(column - door) > 1) put(column, row, "window");
    }
}

// Fills houses first and then the streets until params_.folk people are placed; keepers and guards
// do not count towards that number.
void TownBuilder::folk() {
    const int64_t s0 = layout_.streets.front();
    const int64_t w = layout_.width;
    // Taking the start and the cell beside it also keeps street folk more than two steps away from
    // both.
    used_.push_back({0, s0});
    used_.push_back({1, s0});
    RoleBag bag(pack_, rng_);

    std::vector<Position> spots;
    for (const House& h : houses_) {
        std::vector<Position> inner;
        for (int64_t y = h.y + 1; y <= h.y + h.depth - 2; ++y) {
            for (int64_t x = h.x + 1; x <= h.x + h.width - 2; ++x) {
                if (work_.tiles().walkable(grid_.at(x, y)) && !isUsed({x, y})) inner.push_back({x, y});
            }
        }
        // Drawn for each house with a free cell, even when fewer folk are wanted, so the number of
        // folk does not shift the draws up to here.
        if (!inner.empty()) spots.push_back(inner[static_cast<std::size_t>(rng_.nextInt(static_cast<int64_t>(inner.size())))]);
    }

    int64_t placed = 0;
    for (const Position spot : spots) {
        if (placed >= params_.folk) break;
        const FolkRole& role = bag.next();
        npcs_.push_back(townsfolk(work_, rng_, pack_, params_, spot, role, "fixed"));
        used_.push_back(spot);
        ++placed;
    }

    std::vector<Position> candidates;
    for (const int64_t s : layout_.streets) {
        // The two street rows and one row on either side. Those outer rows also hold building
        // fronts, and the tile test leaves only road and bare ground, so nobody blocks a door.
        for (int64_t y = s - 1; y <= s + 2; ++y) {
            for (int64_t x = 3; x <= w - 4; ++x) {
                const std::string& tile = grid_.at(x, y);
                if ((tile == "road" || tile == ground_) && !isUsed({x, y})) candidates.push_back({x, y});
            }
        }
    }
    RngGen::shuffle(rng_, candidates);
    for (const Position cell : candidates) {
        if (placed >= params_.folk) break;
        // used_ grows with each person placed, so newcomers are measured against them too and
        // stand at least 3 steps from every cell in it.
        const bool crowded = std::any_of(used_.begin(), used_.end(), [&](Position used) {
            return manhattanDistance(used, cell) <= 2;
        });
        if (crowded) continue;
        const FolkRole& role = bag.next();
        const char* movement = rng_.chance(50) ? "wander" : "fixed";
        npcs_.push_back(townsfolk(work_, rng_, pack_, params_, cell, role, movement));
        used_.push_back(cell);
        ++placed;
    }

    if (!layout_.walled) return;
    const auto tier = work_.content().monsterTier(3);
    const std::optional<std::string> monster = tier.empty() ? std::nullopt : std::optional(tier.front());
    for (const Position cell : {Position{2, s0 - 1}, Position{2, s0 + 2}}) {
        // Lots start at column 2, so the corner of a building may stand on a guard's cell; it is
        // replaced by ground.
        if (!work_.tiles().walkable(grid_.at(cell.x, cell.y))) put(cell.x, cell.y, ground_);
        npcs_.push_back(townsfolk(work_, rng_, pack_, params_, cell, pack_.guard, "fixed", monster));
    }
}

// Call once per builder, as the people are moved out into the map at the end.
std::string TownBuilder::build() {
    const int64_t w = layout_.width;
    const int64_t h = layout_.height;
    const int64_t s0 = layout_.streets.front();
    // Gives road its place in the order of added tiles ahead of the border's, although it is drawn
    // after them.
    available("road");
    border();
    for (const int64_t s : layout_.streets) fill(0, s, w, 2, "road");
    if (layout_.avenue) fill(w / 2 - 1, 0, 2, h, "road");

    std::vector<std::string> waiting = availableServices(work_, params_.services);
    // The shuffle decides which services are housed first, and so which go without when the lots
    // run out.
    RngGen::shuffle(rng_, waiting);
    parcels(bands(), waiting);
    if (!waiting.empty()) {
        std::string kinds;
        for (const auto& kind : waiting) kinds += (kinds.empty() ? "" : ", ") + kind;
        work_.log().push_back(id_ + ": no room for " + kinds + " (choose a bigger town)");
    }

    // Placed only where the parcels left bare ground, and before folk(), which considers this cell
    // too: once the tile is no longer ground or road, nobody is put on it.
    if (params_.size != "hamlet" && s0 + 2 <= h - 2 && grid_.at(w - 4, s0 + 2) == ground_) {
        put(w - 4, s0 + 2, params_.size == "village" ? "campfire" : "fountain");
    }

    folk();

    for (const Json& shop : shops_) work_.putEntity("shops.json", "shops", shop);

    // Encoded only after folk(), which may still change tiles under the guards.
    EncodedGrid encoded = encodeGrid(grid_);
    Json map = Json::object();
    map["id"] = id_;
    map["name"] = params_.name;
    if (const auto shortName = displayNameOf(params_.name)) map["displayName"] = *shortName;
    map["kind"] = "town";
    map["width"] = w;
    map["height"] = h;
    map["music"] = "town";
    map["start"] = {{"x", 0}, {"y", s0}};
    if (params_.map && params_.cell) {
        map["exit"] = {{"map", *params_.map}, {"x", params_.cell->x}, {"y", params_.cell->y}};
    }
    map["legend"] = std::move(encoded.legend);
    Json rows = Json::array();
    for (auto& row : encoded.rows) rows.push_back(std::move(row));
    map["rows"] = std::move(rows);
    map["entrances"] = Json::array();
    map["npcs"] = std::move(npcs_);
    map["objects"] = Json::array();
    map["events"] = Json::array();
    work_.putFile("maps/" + id_ + ".json", map);
    work_.addPlace("maps", id_);
    return id_;
}

} // namespace

// Keeps order and duplicates. A kind with goods needs stock at tier 1 to stay; kinds without goods
// pass unchecked, even unknown ones.
std::vector<std::string> availableServices(const GenWork& work, const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const std::string& kind : kinds) {
        // Items that no letter reaches in the game would leave the shop
        // nothing to offer.
        const std::optional<ShopGoods> goods = shopGoods(kind);
        if (goods && work.content().stockFor(kind, goods->itemKind, 1).empty()) continue;
        out.push_back(kind);
    }
    return out;
}

std::string generateTown(GenWork& work, const TownParams& params, const std::string& stream) {
    const std::string id = params.id ? *params.id : work.placeId(params.name);
    requirePlaceId(id);
    work.placeIds().insert(id);
    // With the id in the stream's name, towns made under the same stream text still have streams
    // of their own.
    Rng rng = work.rng(stream + ":" + id);
    // The builder refers to this copy, so it has to live until build() returns.
    const TownParams held = params.clamped();
    TownBuilder builder(work, held, id, rng, layoutFor(held.size));
    return builder.build();
}

} // namespace kestrune

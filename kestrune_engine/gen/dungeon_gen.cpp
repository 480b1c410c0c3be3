/*
 * Builds a dungeon as a stack of wrap-around maze levels and writes it into the run.
 * generateDungeon() fixes the id and the random stream, then DungeonBuilder::build() runs level()
 * once per level, handing each the cell where the previous one ended. A level is carved as a
 * perfect maze, opened up with loops, then filled with rooms, chests, fountains, traps and fields,
 * in that order, because each step picks from the cells the earlier ones left. All draws share one
 * generator, so adding, dropping or moving a draw changes what is drawn after it.
 */
#include "kestrune_engine/gen/dungeon_gen.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "kestrune_engine/gen/dungeon_rooms.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

namespace {

// Maze nodes lie two cells apart; half a step gives the passage between two of them.
constexpr std::array<std::array<int64_t, 2>, 4> kCarveSteps = {{{2, 0}, {-2, 0}, {0, 2}, {0, -2}}};
constexpr std::array<std::array<int64_t, 2>, 4> kNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// The only field the party cannot walk through without a spell.
constexpr char kBlockingField = 'E';

// One level while it is built: a torus of cells, one character each.
class Level {
public:
    // Starts as solid wall. The size has to be even: only then does a step of two across an edge
    // land on an even coordinate again, which keeps nodes and passages apart.
    explicit Level(int64_t size) : size_(size), cells_(static_cast<std::size_t>(size * size), '#') {}

    int64_t size() const { return size_; }
    // The remainder of a negative number is negative or zero in C++, so it is lifted by one size:
    // on 8 cells, -1 becomes 7 and 8 becomes 0.
    int64_t wrap(int64_t v) const {
        const int64_t r = v % size_;
        return r < 0 ? r + size_ : r;
    }
    std::size_t index(Position cell) const { return static_cast<std::size_t>(wrap(cell.x) + size_ * wrap(cell.y)); }
    char at(Position cell) const { return cells_[index(cell)]; }
    void set(Position cell, char c) { cells_[index(cell)] = c; }

    // Open neighbours of a cell, across the edges.
    int degree(Position cell) const {
        // Anything but '#' counts as open, secret doors included. A node with the result 1 is a
        // dead end.
        int open = 0;
        for (const auto& step : kNeighbours) {
            if (at({cell.x + step[0], cell.y + step[1]}) != '#') ++open;
        }
        return open;
    }

    // Steps from the start to every cell reachable over open cells; -1
    // where none leads.
    std::vector<int64_t> dist(Position start) const {
        // Breadth-first search; the vector serves as the queue, with head as its front. Cells
        // enter in order of distance, so the first value written to a cell is already the
        // shortest.
        std::vector<int64_t> out(cells_.size(), -1);
        std::vector<Position> queue = {start};
        out[index(start)] = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            // A copy, because push_back below may move the queue's storage.
            const Position cell = queue[head];
            const int64_t d = out[index(cell)];
            for (const auto& step : kNeighbours) {
                const Position next{wrap(cell.x + step[0]), wrap(cell.y + step[1])};
                const std::size_t n = index(next);
                if (out[n] >= 0 || cells_[n] == '#') continue;
                out[n] = d + 1;
                queue.push_back(next);
            }
        }
        return out;
    }

    Json rows() const {
        Json out = Json::array();
        for (int64_t y = 0; y < size_; ++y) {
            out.push_back(cells_.substr(static_cast<std::size_t>(y * size_), static_cast<std::size_t>(size_)));
        }
        return out;
    }

private:
    int64_t size_;
    std::string cells_;
};

// Holds references to the run, the parameters and the generator, which must outlive it. Good for
// one build() only, since that moves the room list out.
class DungeonBuilder {
public:
    // Members are initialised in the order they are declared, and rooms_ reads size_, so size_ has
    // to stay declared before it.
    DungeonBuilder(GenWork& work, const DungeonParams& params, std::string id, Rng& rng)
        : work_(work),
          params_(params),
          id_(std::move(id)),
          rng_(rng),
          kind_(dungeonKindFor(params.kind)),
          size_(params.size == 16 ? 16 : 8),
          levels_(kDungeonLevels.hold(params.levels)),
          danger_(kDungeonDanger.hold(params.danger)),
          rooms_((size_ == 8 ? kSmallDungeonRooms : kDungeonRooms).hold(params.rooms)) {}

    Json build();

private:
    // Builds level L from its arrival node and returns the node where the
    // next level's ladder arrives.
    Position level(int64_t L, Position start, Json& levels);
    void carve(Level& level, Position start, std::vector<std::uint8_t>& tree);
    void addLoops(Level& level);
    void room(Position node, int64_t L, int64_t depth, bool boss);

    GenWork& work_;
    const DungeonParams& params_;
    std::string id_;
    Rng& rng_;
    const DungeonKind& kind_;
    int64_t size_;
    int64_t levels_;
    int64_t danger_;
    int64_t rooms_;
    Json roomList_ = Json::array();
};

// Depth-first carving with an explicit stack: go on from the top node to an unvisited one, and
// step back when it has none. Each node is entered once, so the passages form a tree that joins
// all nodes: 15 passages for the 16 nodes of size 8, 63 for the 64 of size 16.
void DungeonBuilder::carve(Level& level, Position start, std::vector<std::uint8_t>& tree) {
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(size_ * size_), 0);
    visited[level.index(start)] = 1;
    level.set(start, '.');
    std::vector<Position> stack = {start};
    while (!stack.empty()) {
        const Position top = stack.back();
        // Shuffled afresh from the same order every time the top is looked at.
        std::vector<std::array<int64_t, 2>> order(kCarveSteps.begin(), kCarveSteps.end());
        RngGen::shuffle(rng_, order);
        bool carved = false;
        for (const auto& step : order) {
            const Position target{level.wrap(top.x + step[0]), level.wrap(top.y + step[1])};
            if (visited[level.index(target)]) continue;
            // On size 8, the step {-2, 0} from (0, 0) leads to (6, 0) through (7, 0), across the
            // left edge.
            const Position passage{level.wrap(top.x + step[0] / 2), level.wrap(top.y + step[1] / 2)};
            level.set(passage, rng_.chance(14) ? '+' : '.');
            tree[level.index(passage)] = 1;
            level.set(target, '.');
            visited[level.index(target)] = 1;
            stack.push_back(target);
            carved = true;
            break;
        }
        if (!carved) stack.pop_back();
    }
}

// Opens some of the passages that carving left as wall, so that the maze gets more than one way
// round. These stay unmarked in the tree, and only they can become secret doors, so no node
// depends on finding one.
void DungeonBuilder::addLoops(Level& level) {
    const int64_t pct = size_ == 8 ? 18 : 14;
    for (int64_t y = 0; y < size_; y += 2) {
        for (int64_t x = 0; x < size_; x += 2) {
            // Looking only right and down from each node meets every passage exactly once.
            for (const Position passage : {Position{x + 1, y}, Position{x, y + 1}}) {
                if (level.at(passage) != '#' || !rng_.chance(pct)) continue;
                level.set(passage, rng_.chance(35) ? 's' : '.');
            }
        }
    }
}

// The index counts the rooms of the whole dungeon, the boss room included, not those of one level.
void DungeonBuilder::room(Position node, int64_t L, int64_t depth, bool boss) {
    const auto index = static_cast<int64_t>(roomList_.size());
    roomList_.push_back(dungeonRoom(work_, params_, id_, L, node, index, kind_, rng_, depth, boss));
}

// The random steps run in a fixed order: maze, loops, rooms, chests, fountains, orb, traps,
// fields. From the rooms on, open cells are only replaced by other open ones, so the distances and
// dead ends found earlier keep their meaning.
Position DungeonBuilder::level(int64_t L, Position start, Json& levels) {
    const bool last = L == levels_ - 1;
    // Each level goes one deeper, to one beyond the strongest danger.
    const int64_t depth = std::clamp<int64_t>(danger_ + L, kDungeonDanger.least, kDungeonDanger.most + 1);
    Level level(size_);
    // Passages of the perfect maze: every node hangs on them, so nothing that
    // blocks the party may stand there.
    std::vector<std::uint8_t> tree(static_cast<std::size_t>(size_ * size_), 0);

    carve(level, start, tree);
    addLoops(level);

    std::vector<Position> nodes;
    for (int64_t y = 0; y < size_; y += 2) {
        for (int64_t x = 0; x < size_; x += 2) nodes.push_back({x, y});
    }
    // Measured after the loops are in, so shortcuts count, secret doors among them.
    const std::vector<int64_t> dist = level.dist(start);
    const auto distOf = [&](Position node) { return std::max<int64_t>(dist[level.index(node)], 0); };
    std::vector<Position> sorted = nodes;
    // Farthest first. The stable sort leaves equal distances in row order, so the result does not
    // vary with the library's sorting method.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](Position a, Position b) { return distOf(a) > distOf(b); });
    const Position far = sorted.front();
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(size_ * size_), 0);
    // Both ends are reserved before the rooms are placed, so neither a room nor a find can land on
    // a ladder or on the boss room.
    taken[level.index(start)] = 1;
    taken[level.index(far)] = 1;
    level.set(start, 'U');

    // The boss room is added before the other rooms of its level and so uses up an index. With two
    // levels of one room each, the ids end in _room1, _boss and _room3.
    if (last && params_.boss) {
        level.set(far, 'R');
        room(far, L, depth, true);
    }

    for (int64_t r = 0; r < rooms_; ++r) {
        // Collected anew each round because the last room took a node. The order of sorted carries
        // over, so the farthest candidates come first.
        std::vector<Position> candidates;
        for (const Position node : sorted) {
            // Every step flips the parity of x + y, so nodes lie an even number of steps apart; 3
            // therefore means 4 or more, which rules out the direct neighbours of the start.
            if (!taken[level.index(node)] && distOf(node) >= 3) candidates.push_back(node);
        }
        if (candidates.empty()) break;
        std::vector<Position> ends;
        for (const Position node : candidates) {
            if (level.degree(node) == 1) ends.push_back(node);
        }
        const std::vector<Position>& pool = ends.empty() ? candidates : ends;
        // Draws from the farther half, rounded up: of 5 nodes the first 3 qualify, and a single
        // node still gives 1, never 0.
        const auto half = static_cast<int64_t>((pool.size() + 1) / 2);
        const Position node = pool[static_cast<std::size_t>(rng_.nextInt(half))];
        taken[level.index(node)] = 1;
        level.set(node, 'R');
        room(node, L, depth, false);
    }

    // On a last level without a boss the far node keeps its '.' and, being taken, stays empty.
    if (!last) level.set(far, 'D');

    std::vector<Position> freeNodes;
    for (const Position node : nodes) {
        if (!taken[level.index(node)] && level.at(node) == '.') freeNodes.push_back(node);
    }
    RngGen::shuffle(rng_, freeNodes);
    // Hands out each free node once. A dead end is a wish, not a condition: without one the first
    // free node is given, and none only when the list is empty.
    const auto takeNode = [&](bool deadEnd) -> std::optional<Position> {
        if (freeNodes.empty()) return std::nullopt;
        auto it = freeNodes.begin();
        if (deadEnd) {
            const auto end = std::find_if(freeNodes.begin(), freeNodes.end(),
                                          [&](Position node) { return level.degree(node) == 1; });
            if (end != freeNodes.end()) it = end;
        }
        const Position node = *it;
        freeNodes.erase(it);
        return node;
    };

    // One or two chests on size 8, two to four on size 16, fewer if the free nodes run out.
    const int64_t chests = size_ == 8 ? rng_.nextInt(2) + 1 : rng_.nextInt(3) + 2;
    for (int64_t i = 0; i < chests; ++i) {
        if (const auto node = takeNode(true)) level.set(*node, '$');
    }
    {
        const auto node = takeNode(false);
        // The letter is drawn even when no node was left, so the later draws do not shift. From
        // depth 4 on, two entries in six still heal; above that every fountain does.
        const char letter = depth >= 4 ? rng_.pick(std::vector<char>{'f', 'f', 'c', 'n', 'p', 'a'}) : 'f';
        if (node) level.set(*node, letter);
    }
    if (size_ == 16) {
        const auto node = takeNode(false);
        // The second fountain of a large level is never an acid one.
        const char letter = depth >= 4 ? rng_.pick(std::vector<char>{'f', 'c', 'n', 'p'}) : 'f';
        if (node) level.set(*node, letter);
    }
    if (L > 0 && rng_.chance(40)) {
        if (const auto node = takeNode(true)) level.set(*node, 'o');
    }

    std::vector<Position> corridor;
    for (int64_t y = 0; y < size_; ++y) {
        for (int64_t x = 0; x < size_; ++x) {
            // An odd sum marks a passage, since nodes have two even coordinates. Doors and secret
            // doors are not '.', so no trap or field replaces them.
            if ((x + y) % 2 == 1 && level.at({x, y}) == '.') corridor.push_back({x, y});
        }
    }
    RngGen::shuffle(rng_, corridor);
    const auto nearLadder = [&](Position cell) {
        for (const Position ladder : {start, far}) {
            if (manhattanDistance(cell, ladder) <= 1) return true;
        }
        return false;
    };
    std::erase_if(corridor, nearLadder);

    // Traps and fields share this position in the shuffled list, so no passage gets both. When the
    // list ends, the rest are left out.
    std::size_t next = 0;
    const int64_t traps = (size_ == 8 ? 1 : 3) + (depth >= 5 ? 1 : 0);
    // Above depth 4 a pit is twice as likely as falling rocks; from there on pit, rocks and wind
    // are equally likely.
    const char* trapLetters = depth < 4 ? "TrT" : "Trw";
    for (int64_t i = 0; i < traps && next < corridor.size(); ++i) {
        level.set(corridor[next++], trapLetters[rng_.nextInt(3)]);
    }
    const int64_t fields = depth <= 2 ? 0 : size_ == 8 ? 1 : (depth >= 5 ? 4 : 2);
    for (int64_t i = 0; i < fields && next < corridor.size(); ++i) {
        // Every kind must name three field letters; a repeated one is more likely, as poison is in
        // "PPF".
        const char letter = kind_.fields[rng_.nextInt(3)];
        if (letter == kBlockingField && tree[level.index(corridor[next])]) {
            // A blocking field on a passage of the maze's tree would cut off
            // the nodes behind it; it goes to the next loop passage instead,
            // and is left out when there is none.
            const auto loop = std::find_if(corridor.begin() + static_cast<std::ptrdiff_t>(next) + 1, corridor.end(),
                                           [&](Position cell) { return !tree[level.index(cell)]; });
            if (loop == corridor.end()) {
                ++next;
                continue;
            }
            // The tree passage moves to the loop passage's place further on, where a later field
            // that does not block may still use it.
            std::iter_swap(corridor.begin() + static_cast<std::ptrdiff_t>(next), loop);
        }
        level.set(corridor[next++], letter);
    }

    levels.push_back(Json{{"rows", level.rows()}});
    // The ladder down and the next level's ladder up share the same coordinates.
    return far;
}

// The levels come first because building them fills roomList_. The first one starts at (0, 0), the
// same cell that is written as "start".
Json DungeonBuilder::build() {
    Json levels = Json::array();
    Position start{0, 0};
    for (int64_t L = 0; L < levels_; ++L) start = level(L, start, levels);

    Json legend = Json::object();
    for (const auto& [c, type] : dungeonLegend()) legend[std::string(1, c)] = type;

    Json dungeon = Json::object();
    dungeon["id"] = id_;
    dungeon["name"] = params_.name;
    dungeon["music"] = "dungeon";
    dungeon["size"] = size_;
    dungeon["legend"] = std::move(legend);
    dungeon["start"] = Json{{"x", 0}, {"y", 0}};
    dungeon["levels"] = std::move(levels);
    dungeon["encounterPct"] = danger_ + 6;
    // Corridor encounters follow the dungeon's own danger on every level; only the rooms grow with
    // depth. Without monsters both the encounters and the arena are left out, and no arena is
    // added to the run.
    const std::vector<std::string> encounters = work_.content().monstersFor(danger_);
    if (!encounters.empty()) {
        dungeon["encounters"] = encounters;
        dungeon["arena"] = corridorArena(work_);
    }
    dungeon["rooms"] = std::move(roomList_);
    return dungeon;
}

} // namespace

const std::vector<std::pair<char, const char*>>& dungeonLegend() {
    static const std::vector<std::pair<char, const char*>> legend = {
        {'#', "wall"},          {'.', "floor"},           {'U', "ladder_up"},     {'D', "ladder_down"},
        {'+', "door"},          {'s', "secret_door"},     {'$', "chest"},         {'f', "fountain_heal"},
        {'p', "fountain_poison"}, {'c', "fountain_cure"}, {'a', "fountain_acid"}, {'n', "fountain_plain"},
        {'T', "trap_pit"},      {'r', "trap_rocks"},      {'w', "trap_wind"},     {'P', "field_poison"},
        {'F', "field_fire"},    {'E', "field_energy"},    {'Z', "field_sleep"},   {'R', "room"},
        {'o', "orb"},
    };
    return legend;
}

// The id becomes part of a file path, so a given one passes the same check as a new one. It is
// listed as taken before building starts. As the id is part of the stream's name, other dungeons'
// draws do not disturb this one's.
std::string generateDungeon(GenWork& work, const DungeonParams& params, const std::string& stream) {
    const std::string id = params.id ? *params.id : work.placeId(params.name);
    requirePlaceId(id);
    work.placeIds().insert(id);
    Rng rng = work.rng(stream + ":" + id + ":0");
    DungeonBuilder builder(work, params, id, rng);
    const Json dungeon = builder.build();
    work.putFile("dungeons/" + id + ".json", dungeon);
    work.addPlace("dungeons", id);
    return id;
}

} // namespace kestrune

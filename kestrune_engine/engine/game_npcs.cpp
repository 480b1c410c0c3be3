#include <algorithm>
#include <array>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"

namespace kestrune {

namespace {

// People look for a way to the party at most this far (in steps) from where
// they stand.
constexpr int64_t kPathReach = 24;
// The square of cells a search can reach, centred on the walker.
constexpr int64_t kWindow = 2 * kPathReach + 1;

int64_t distance(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
    const int64_t ddx = ax > bx ? saturatingDifference(ax, bx) : saturatingDifference(bx, ax);
    const int64_t ddy = ay > by ? saturatingDifference(ay, by) : saturatingDifference(by, ay);
    return saturatingSum(ddx, ddy);
}

} // namespace

void Game::updatePresence() {
    for (const auto& npc : npcs) {
        const std::string& id = npc->def.id;
        const bool joined = std::any_of(party.members.begin(), party.members.end(),
                                        [&id](const PartyMember& m) { return m.npc == id; });
        npc->present = !npc->defeated && !joined && ActionRunner::test(npc->def.condition, *this);
    }
}

bool Game::stillHere(const std::shared_ptr<Npc>& npc) {
    if (std::find(npcs.begin(), npcs.end(), npc) == npcs.end()) return false;
    updatePresence();
    return npc->present;
}

std::shared_ptr<Npc> Game::npcAt(int64_t column, int64_t row) const {
    if (!current || npcs.empty()) return nullptr;
    const auto cell = current->normalize(column, row);
    if (!cell) return nullptr;
    for (const auto& npc : npcs) {
        if (npc->present && npc->x == cell->x && npc->y == cell->y) return npc;
    }
    return nullptr;
}

bool Game::adjacent(const Npc& npc) const {
    return distance(npc.x, npc.y, x, y) == 1;
}

bool Game::npcCanEnter(int64_t column, int64_t row) const {
    // People never cross the seam of a wrapping map.
    const auto cell = current->normalize(column, row);
    if (!cell || cell->x != column || cell->y != row) return false;
    const TileDef* tile = tileDefAt(*current, column, row);
    if (!tile || !tile->walk()) return false;
    if (column == x && row == y) return false;
    return !npcAt(column, row) && !vehicleAt(column, row) && !monsterAt(column, row);
}

void Game::moveNpcs() {
    // By index: a fight begun here may not change the list, but nothing
    // relies on that.
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        const std::shared_ptr<Npc> npc = npcs[i];
        if (!npc->present) continue;
        const std::string_view kind = npc->hostile ? std::string_view("hostile") : std::string_view(npc->def.movement);
        if (kind == "wander") {
            if (!rng.chance(rule("npcWanderPct"))) continue;
            const Direction d = directionAt(static_cast<int>(rng.nextInt(4)));
            const int64_t nx = saturatingSum(npc->x, dx(d));
            const int64_t ny = saturatingSum(npc->y, dy(d));
            const int64_t radius = rule("npcWanderRadius");
            const Position home = npc->def.at;
            const bool near = distance(nx, 0, home.x, 0) <= radius && distance(0, ny, 0, home.y) <= radius;
            if (near && npcCanEnter(nx, ny)) {
                npc->x = nx;
                npc->y = ny;
            }
        } else if (kind == "follow") {
            if (giveRoom(*npc)) continue;
            if (!adjacent(*npc)) stepToward(*npc);
        } else if (kind == "hostile") {
            if (!adjacent(*npc)) stepToward(*npc);
            if (!adjacent(*npc)) {
                npc->engaged = false;
            } else if (!npc->engaged && !combat) {
                say(npc->def.name + " attacks!");
                sfx();
                npc->engaged = true;
                Fight::fightNpc(*this, npc);
            }
        }
    }
}

void Game::stepToward(Npc& npc) {
    const int64_t width = current->width();
    const int64_t height = current->height();
    if (width <= 0 || height <= 0) return;
    // Every cell beside the party lies farther than the search goes.
    if (distance(npc.x, npc.y, x, y) > kPathReach + 1) return;

    // The search never leaves the square of kPathReach around the walker, so
    // it works on that square alone, whatever the size of the map: window
    // cell (wx, wy) is map cell (left + wx, top + wy).
    const int64_t left = npc.x - kPathReach;
    const int64_t top = npc.y - kPathReach;
    constexpr int kSide = static_cast<int>(kWindow);
    constexpr int kReach = static_cast<int>(kPathReach);
    constexpr std::size_t kCells = static_cast<std::size_t>(kSide * kSide);
    // 0: not looked at; 1: closed to the walker; 2: reached.
    std::array<uint8_t, kCells> state{};
    std::array<int16_t, kCells> from;
    std::array<int16_t, kCells> queue;
    const auto block = [&](int64_t cx, int64_t cy) {
        const int64_t wx = cx - left;
        const int64_t wy = cy - top;
        if (wx >= 0 && wy >= 0 && wx < kSide && wy < kSide) state[static_cast<std::size_t>(wy * kSide + wx)] = 1;
    };
    for (const auto& other : npcs) {
        if (other->present) block(other->x, other->y);
    }
    for (const Vehicle& vehicle : vehicles) {
        if (vehicle.map == current->def.id) block(vehicle.x, vehicle.y);
    }
    for (const auto& monster : current->monsters) block(monster->x, monster->y);
    block(x, y);
    // Without tile changes on the map, walkability is read off the grid.
    const bool plain = current->temp.empty() && current->changes.empty() &&
                       current->gridWalk.size() == static_cast<std::size_t>(width * height);
    const uint8_t* const grid = current->gridWalk.data();
    // Whether a window cell may be entered, decided once per cell: inside
    // the map (no wrapping), within reach of the walker, not blocked, and
    // walkable.
    const auto enter = [&](int wx, int wy) {
        if (wx < 0 || wy < 0 || wx >= kSide || wy >= kSide) return false;
        uint8_t& s = state[static_cast<std::size_t>(wy * kSide + wx)];
        if (s != 0) return false;
        const int64_t cx = left + wx;
        const int64_t cy = top + wy;
        const bool open = std::abs(wx - kReach) + std::abs(wy - kReach) <= kReach && cx >= 0 && cy >= 0 &&
                          cx < width && cy < height &&
                          (plain ? grid[static_cast<std::size_t>(cy * width + cx)] != 0 : walkableAt(*current, cx, cy));
        s = open ? 2 : 1;
        return open;
    };

    // A cell beside the party is the goal; when none of them can be
    // entered, the search could only come back empty. (Looking at them
    // marks them, so they are not looked at twice.)
    const int partyX = static_cast<int>(x - left);
    const int partyY = static_cast<int>(y - top);
    std::array<bool, 4> goalOpen{};
    bool reachable = false;
    for (const Direction d : kDirections) {
        goalOpen[static_cast<std::size_t>(directionIndex(d))] = enter(partyX + dx(d), partyY + dy(d));
        reachable = reachable || goalOpen[static_cast<std::size_t>(directionIndex(d))];
    }
    if (!reachable) return;
    // Marked as looked at above; they are entered when the search reaches
    // them.
    for (const Direction d : kDirections) {
        if (goalOpen[static_cast<std::size_t>(directionIndex(d))]) {
            state[static_cast<std::size_t>((partyY + dy(d)) * kSide + partyX + dx(d))] = 3;
        }
    }

    const int start = kReach * kSide + kReach;
    state[static_cast<std::size_t>(start)] = 2;
    std::size_t head = 0;
    std::size_t tail = 0;
    queue[tail++] = static_cast<int16_t>(start);
    while (head < tail) {
        const int at = queue[head++];
        const int wx = at % kSide;
        const int wy = at / kSide;
        if (std::abs(wx - partyX) + std::abs(wy - partyY) == 1) {
            if (at == start) return;
            int step = at;
            while (from[static_cast<std::size_t>(step)] != start) step = from[static_cast<std::size_t>(step)];
            npc.x = left + step % kSide;
            npc.y = top + step / kSide;
            return;
        }
        for (const Direction d : kDirections) {
            const int nx = wx + dx(d);
            const int ny = wy + dy(d);
            if (nx < 0 || ny < 0 || nx >= kSide || ny >= kSide) continue;
            const std::size_t next = static_cast<std::size_t>(ny * kSide + nx);
            if (state[next] == 3) {
                state[next] = 2;
            } else if (!enter(nx, ny)) {
                continue;
            }
            from[next] = static_cast<int16_t>(at);
            queue[tail++] = static_cast<int16_t>(next);
        }
    }
}

bool Game::giveRoom(Npc& npc) {
    if (npc.backOff == 0) {
        const bool stoodStill = lastPos && lastPos->x == x && lastPos->y == y;
        npc.patience = stoodStill && adjacent(npc) ? saturatingSum(npc.patience, 1) : 0;
        if (npc.patience < rule("npcFollowPatience")) return false;
        npc.patience = 0;
        npc.backOff = rule("npcFollowBackOff");
        if (npc.backOff < 1) return false;
    }
    --npc.backOff;
    const int64_t now = distance(npc.x, npc.y, x, y);
    std::array<Position, 4> farther;
    std::array<Position, 4> level;
    std::size_t farCount = 0;
    std::size_t levelCount = 0;
    for (const Direction d : kDirections) {
        const int64_t nx = npc.x + dx(d);
        const int64_t ny = npc.y + dy(d);
        if (!npcCanEnter(nx, ny)) continue;
        const int64_t then = distance(nx, ny, x, y);
        if (then > now) {
            farther[farCount++] = Position{nx, ny};
        } else if (then == now) {
            level[levelCount++] = Position{nx, ny};
        }
    }
    const std::array<Position, 4>& chosen = farCount > 0 ? farther : level;
    const std::size_t count = farCount > 0 ? farCount : levelCount;
    if (count > 0) {
        const Position cell = chosen[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(count)))];
        npc.x = cell.x;
        npc.y = cell.y;
    }
    return true;
}

void Game::raiseAlarm(Npc& npc) {
    npc.hostile = true;
    bool turned = false;
    for (const auto& other : npcs) {
        if (other->def.guard && !other->hostile) {
            other->hostile = true;
            turned = true;
        }
    }
    if (turned) say("Guards!");
}

} // namespace kestrune

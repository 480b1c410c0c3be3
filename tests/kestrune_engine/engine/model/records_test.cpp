/*
 * Checks the small records that movement and combat build on: where a monster may stand, how
 * vehicles map to names and sprites, and who or what is on a cell of a combat field. The combat
 * test fills the tile, foe and member containers directly, then asks the lookups, which go by
 * container order when two entries share a cell.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/combat.hpp"
#include "kestrune_engine/engine/model/vehicle.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// A monster without movement flags needs a walk tile. A flier takes walk and fly tiles but not the
// sea, and no tile at all is refused for every kind.
TEST(Monster, StandsWhereItsFirstMovementFlagAllows) {
    TileDef land;
    land.flags = {"walk"};
    TileDef sea;
    sea.flags = {"sail", "swim"};
    TileDef sky;
    sky.flags = {"fly"};
    struct Row {
        std::vector<std::string> flags;
        bool land, sea, sky;
    };
    const Row rows[] = {
        {{}, true, false, false},
        {{"swims"}, false, true, false},
        {{"sails"}, false, true, false},
        {{"flies"}, true, false, true},
        // "swims" is tested before "flies", whatever the order of the flags.
        {{"flies", "swims"}, false, true, false},
    };
    for (const Row& row : rows) {
        MonsterDef def;
        def.flags = row.flags;
        const std::string name = row.flags.empty() ? "walker" : row.flags.front();
        EXPECT_EQ(Monster::canStand(def, &land), row.land) << name;
        EXPECT_EQ(Monster::canStand(def, &sea), row.sea) << name;
        EXPECT_EQ(Monster::canStand(def, &sky), row.sky) << name;
        EXPECT_FALSE(Monster::canStand(def, nullptr)) << name;
    }
}

// Foot is a transport but not a vehicle, so its name gives no kind. The horse has no north sprite
// and falls back to the east one; the party and the balloon use one sprite without a direction.
TEST(Vehicle, NamesTermsAndSprites) {
    EXPECT_EQ(Vehicle::kindFromName("ship"), Transport::ship);
    EXPECT_EQ(Vehicle::kindFromName("balloon"), Transport::balloon);
    EXPECT_EQ(Vehicle::kindFromName("foot"), std::nullopt);
    EXPECT_EQ(Vehicle::kindFromName("chest"), std::nullopt);
    EXPECT_EQ((Vehicle{Transport::horse, "town", 0, 0, Direction::west}.termKey()), "vehicle.horse");
    EXPECT_EQ(Vehicle::spriteFor(Transport::foot, Direction::north), "party");
    EXPECT_EQ(Vehicle::spriteFor(Transport::horse, Direction::west), "horse_west");
    EXPECT_EQ(Vehicle::spriteFor(Transport::horse, Direction::north), "horse_east");
    EXPECT_EQ(Vehicle::spriteFor(Transport::ship, Direction::south), "ship_south");
    EXPECT_EQ(Vehicle::spriteFor(Transport::balloon, Direction::east), "balloon");
}

TEST(Combat, FindsTilesFoesAndMembersOnTheField) {
    const auto module = loadModule(townFiles());
    // This pointer aims at the arena but shares ownership of the module, so the module that
    // contains the arena lives as long as the fight holds it.
    const std::shared_ptr<const ArenaDef> arena(module, module->arenas().find("field"));
    Combat fight(arena);
    EXPECT_EQ(fight.actor, -1);
    EXPECT_EQ(fight.tileAt(3, 4), "grass");
    // The key is x + 11 × y: (3, 4) gives 47, and so does (-8, 5). The range check must therefore
    // come before the lookup, or the fire would show up off the field.
    fight.tiles.set(Combat::cellKey(3, 4), "fire");
    EXPECT_EQ(fight.tileAt(3, 4), "fire");
    // Keys never alias across rows: (-8, 5) would share the key of (3, 4).
    EXPECT_EQ(fight.tileAt(-8, 5), std::nullopt);
    EXPECT_EQ(fight.tileAt(11, 0), std::nullopt);

    MonsterDef hider = *module->monsters().find("rat");
    hider.flags = {"hides"};
    // Both foes stand on (5, 5). foeAt returns the one added first, which is also the one not
    // hidden.
    fight.foes.push_back(std::make_shared<Foe>(*module->monsters().find("rat"), "Rat", "monster_rat", 5, 5, 7));
    fight.foes.push_back(std::make_shared<Foe>(hider, "Rat", "monster_rat", 5, 5, 3));
    EXPECT_FALSE(fight.foes[0]->hidden);
    EXPECT_TRUE(fight.foes[1]->hidden);
    EXPECT_EQ(fight.foes[1]->maxHp, 3);
    EXPECT_EQ(fight.foeAt(5, 5), fight.foes[0]);
    EXPECT_EQ(fight.foeAt(5, 6), nullptr);

    // Member 2 goes in before member 0, so the answer 2 below shows that placing order decides,
    // not the lower index.
    fight.cells.set(2, Position{1, 1});
    fight.cells.set(0, Position{1, 1});
    EXPECT_EQ(fight.memberAt(1, 1), 2);  // the first placed
    EXPECT_EQ(fight.memberAt(2, 1), std::nullopt);
    EXPECT_TRUE(fight.occupied(5, 5));
    EXPECT_TRUE(fight.occupied(1, 1));
    EXPECT_FALSE(fight.occupied(0, 0));
}

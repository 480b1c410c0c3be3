/*
 * Checks the table of default tiles and the kit that copies them into a module on request. A case
 * builds a kit from pointers to the module's tile objects and a list of arena names, asks for
 * tiles by id, and then reads the added copies, which stand in the order in which they were added.
 * The module's own tiles go before the defaults, both when a tile is used and when its flags are
 * looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/default_tiles.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/tile_kit.hpp"

using kestrune::Json;
using kestrune::TileKit;

namespace {

// Keeps the parsed tile objects alive beside the kit that points at them.
struct Module {
    Json tiles;
    std::vector<const Json*> pointers;

    explicit Module(const char* text) : tiles(Json::parse(text)) {
        // The pointers lead into this object's own tiles, so it must outlive the kit, and a copy
        // of it would still point at the tiles of the first.
        for (const auto& tile : tiles) pointers.push_back(&tile);
    }
};

std::vector<std::string> addedIds(const TileKit& kit) {
    std::vector<std::string> ids;
    for (const auto& [id, def] : kit.added()) ids.push_back(id);
    return ids;
}

} // namespace

TEST(DefaultTiles, HoldThirtyEightNamedTilesThenTheSignLetters) {
    const auto& defs = kestrune::defaultTileDefs();
    ASSERT_EQ(defs.size(), 38u + 26u);
    EXPECT_EQ(defs.front().first, "deep_water");
    // The named tiles fill places 0 to 37, so the letters start at 38.
    EXPECT_EQ(defs[37].first, "sealed_gate");
    EXPECT_EQ(defs[38].first, "letter_a");
    EXPECT_EQ(defs.back().first, "letter_z");
    // Comparing the compact text checks the order of the keys along with their values.
    EXPECT_EQ(kestrune::compactText(*kestrune::defaultTileDef("swamp")),
              R"({"flags":["walk","fly"],"slow":20,"arena":"@open","damage":"poison"})");
    EXPECT_EQ(kestrune::compactText(*kestrune::defaultTileDef("sealed_gate")),
              R"({"name":"sealed gate","image":"barrier","flags":[]})");
    EXPECT_EQ(kestrune::compactText(*kestrune::defaultTileDef("letter_q")), R"({"flags":[],"special":"sign"})");
    EXPECT_EQ(kestrune::preferredChar("grass"), '.');
    EXPECT_FALSE(kestrune::preferredChar("door_open").has_value());
    EXPECT_FALSE(kestrune::preferredChar("letter_a").has_value());
    EXPECT_EQ(kestrune::kLegendPool.size(), 67u);
}

TEST(TileKit, UseAddsATileWithTheTilesItNeedsOnce) {
    const Module module(R"([{"id":"grass","flags":["walk"]}])");
    TileKit kit(module.pointers, {});
    EXPECT_EQ(kit.use("locked_door"), "locked_door");
    // The locked door opens to "door", so that tile must come along, and door_open with it. The
    // tile asked for stands first and the ones it needs follow.
    EXPECT_EQ(addedIds(kit), (std::vector<std::string>{"locked_door", "door", "door_open"}));
    kit.use("locked_door");
    // A tile that came in only because another needed it counts as added too, so the number stays
    // 3.
    kit.use("door");
    EXPECT_EQ(kit.added().size(), 3u);
    EXPECT_EQ(kestrune::compactText(kit.added()[0].second),
              R"({"id":"locked_door","flags":["opaque"],"special":"locked_door","opensTo":"door"})");
    EXPECT_EQ(kestrune::compactText(kit.added()[2].second),
              R"({"id":"door_open","name":"open door","flags":["walk","no_encounters"]})");
    // A tile the module defines is never replaced, however it differs.
    EXPECT_EQ(kit.use("grass"), "grass");
    EXPECT_EQ(kit.added().size(), 3u);
    EXPECT_TRUE(kit.has("door_open"));
    // Water is a default tile that could be added, but has does not look in the table.
    EXPECT_FALSE(kit.has("water"));
}

TEST(TileKit, UseOfAnUnknownTileIsRefused) {
    TileKit kit({}, {});
    try {
        kit.use("lava_lamp");
        FAIL() << "no error";
    } catch (const kestrune::GenArgumentError& e) {
        EXPECT_STREQ(e.what(), "no default tile \"lava_lamp\"");
    }
    // A refused id leaves the kit as it was.
    EXPECT_TRUE(kit.added().empty());
}

TEST(TileKit, FlagsComeFromTheModuleThenTheAddedCopyThenTheTable) {
    const Module module(R"([{"id":"water","flags":["walk",7]},{"id":"odd","flags":"walk"},
                            "stray",{"id":3},{"id":"water","flags":["sail"]}])");
    TileKit kit(module.pointers, {});
    // Only "water" and "odd" count: a bare text and an object whose id is a number are passed
    // over, and the second water shares the entry of the first.
    EXPECT_EQ(kit.moduleTiles().size(), 2u);
    EXPECT_EQ(kit.moduleTiles()[0].first, "water");
    EXPECT_EQ(kit.flags("water"), (std::vector<std::string>{"sail"}));  // the later object wins
    // Flags given as a text and not as a list count as none, so "odd" is not walkable although the
    // text reads "walk".
    EXPECT_TRUE(kit.flags("odd").empty());
    EXPECT_FALSE(kit.walkable("odd"));
    EXPECT_EQ(kit.flags("door_open"), (std::vector<std::string>{"walk", "no_encounters"}));
    EXPECT_TRUE(kit.walkable("door_open"));
    EXPECT_FALSE(kit.walkable("mountains"));
    // Asking for the flags of an unknown id gives an empty list, whereas use throws.
    EXPECT_TRUE(kit.flags("nothing").empty());
}

TEST(TileKit, ArenasComeFromTheModulesTilesOfTheKind) {
    struct Case {
        const char* tiles;
        std::vector<std::string> arenas;
        const char* tile;
        std::optional<std::string> expected;
    };
    // In the first case the road is passed over because "gone" is not in the arena list; the
    // scrub's "plain" is then taken, although "hill" stands first in that list.
    const std::vector<Case> cases = {
        // The first open-land tile whose arena exists.
        {R"([{"id":"road","arena":"gone"},{"id":"scrub","arena":"plain"},{"id":"hills","arena":"hill"}])",
         {"hill", "plain"}, "grass", "plain"},
        // Else the module's stone floor.
        {R"([{"id":"floor_stone","arena":"hall"}])", {"sea", "hall"}, "grass", "hall"},
        // Else the first arena of all.
        {R"([{"id":"road"}])", {"sea", "hall"}, "grass", "sea"},
        // Water tiles pick sea arenas; town floors pick town arenas.
        {R"([{"id":"deep_water","arena":"sea"},{"id":"grass","arena":"field"}])", {"field", "sea"}, "water", "sea"},
        {R"([{"id":"floor_wood","arena":"inn"},{"id":"grass","arena":"field"}])", {"field", "inn"}, "floor_brick",
         "inn"},
        // No arenas: no "arena" key at all.
        {R"([{"id":"road","arena":"plain"}])", {}, "grass", std::nullopt},
    };
    for (const auto& c : cases) {
        const Module module(c.tiles);
        TileKit kit(module.pointers, c.arenas);
        kit.use(c.tile);
        // The last copy is the tile asked for only because these tiles bring no others with them;
        // needed tiles would be added after it.
        const Json& copy = kit.added().back().second;
        if (c.expected) {
            EXPECT_EQ(copy.value("arena", ""), *c.expected) << c.tiles;
        } else {
            EXPECT_FALSE(copy.contains("arena")) << c.tiles;
        }
    }
    // Arenas of added tiles are not consulted.
    TileKit kit({}, {"first", "second"});
    kit.use("grass");
    // "@open" is the mark that tiles such as swamp carry in the table in place of an arena's name.
    EXPECT_EQ(kit.arenaFor("@open"), "first");
}

TEST(TileKit, LettersGiveSignTilesForLettersOnly) {
    TileKit kit({}, {});
    const auto tiles = kit.letters("Inn 2");
    // One entry for each character, so positions in the text are kept: capitals use the lower-case
    // tile, and the space and the digit give empty entries.
    const std::vector<std::optional<std::string>> expected = {"letter_i", "letter_n", "letter_n", std::nullopt,
                                                              std::nullopt};
    EXPECT_EQ(tiles, expected);
    // The second n uses the tile already added.
    EXPECT_EQ(addedIds(kit), (std::vector<std::string>{"letter_i", "letter_n"}));
    // This accented letter takes two bytes in UTF-8 but still gives one entry, so characters are
    // counted and not bytes.
    EXPECT_EQ(kit.letters("\u00c9").size(), 1u);
}

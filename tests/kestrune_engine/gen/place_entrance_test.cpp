/*
 * Puts an entrance into the fixture's world map and checks that leaving out its size, or writing
 * it as decimals, changes nothing in the result.
 */
#include "kestrune_engine/gen/place_entrance.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;

TEST(PutEntrance, ReadsTheMapsSizeAsTheLoaderDoes) {
    // The 6 x 4 world of the fixture, its size given in the ways the loader
    // accepts.
    const char* const sizes[] = {R"({"width": 6.0, "height": 4.0})", R"({"height": 4})", R"({})"};
    for (const char* size : sizes) {
        GenFiles files = kestrune::testing::genModule();
        Json& world = files["maps/world.json"];
        // The fixture's own size has to go first, or the rows that omit a key would still find it.
        world.erase("width");
        world.erase("height");
        const Json given = Json::parse(size);
        for (const auto& [key, value] : given.items()) world[key] = value;
        GenWork work(std::make_shared<const GenFiles>(std::move(files)), "", Json::object(), 1, "town");
        // Column 5 of row 3 is the last cell of a 6 x 4 map, so a size read too small would leave
        // it outside.
        kestrune::putEntrance(work, "world", {5, 3}, "cave", "grass");
        const Json& written = *work.read("maps/world.json");
        EXPECT_EQ(written["rows"], Json({"......", "......", "......", "......"})) << size;
        EXPECT_EQ(written["entrances"], Json::parse(R"([{"x": 5, "y": 3, "target": "cave"}])")) << size;
        EXPECT_EQ(kestrune::decodeGrid(written).width(), 6) << size;
    }
}

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"
#include "tests/kestrune_engine/gen/rumour_ways.hpp"

using namespace kestrune;
using namespace kestrune::testing;

TEST(TownGenerator, RumoursPointTowardsSitesAtEitherEndOfTheNumbers) {
    // A dungeon entrance of the world given far beyond its edges: the form
    // lets the town through, and its people tell the way there.
    const struct {
        int64_t at;
        const char* way;
    } cases[] = {{std::numeric_limits<int64_t>::min(), "north-west"},
                 {std::numeric_limits<int64_t>::max(), "south-east"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        Files module = templateModule(ModuleTemplate::fantasy);
        for (auto& [path, value] : module) {
            if (path != "maps/world.json") continue;
            value["wrap"] = false;
            value["entrances"].push_back(Json{{"x", c.at}, {"y", c.at}, {"target", "deep"}});
        }
        module.emplace_back("dungeons/deep.json", Json::parse(R"({"id": "deep", "name": "Deep Hole"})"));
        const FileContext context(module);
        Json values = townGenerator().initial(context, Json{{"map", "world"}, {"x", 12}, {"y", 14}});
        values["seed"] = 5;
        ASSERT_EQ(townGenerator().check(context, values), std::nullopt);
        const Files after = applied(module, townGenerator().build(context, values));

        const std::string town = fileOf(after, "generator.json")["runs"].back()["params"]["id"];
        // Every rumour tells of the one dungeon; those that give a way give
        // the same.
        const std::vector<std::string> ways = rumouredWays(fileOf(after, "maps/" + town + ".json"), "Deep Hole");
        ASSERT_FALSE(ways.empty());
        EXPECT_EQ(ways, std::vector<std::string>(ways.size(), c.way));
    }
}

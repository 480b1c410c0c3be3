// The generator forms offer each count in the range their runs hold it to:
// a count beyond either end of what a form offers comes out of the engine
// as that end, and each end comes out as itself.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// What the engine makes of the answers with one count set.
using Made = std::function<Json(const Json& answers)>;

// The dungeon the dungeon form's run makes: 16 cells a side, where a level
// holds up to six combat rooms.
Json dungeonMade(const Json& answers) {
    const Files files = templateModule(ModuleTemplate::fantasy);
    const FileContext context(files);
    Json values = dungeonGenerator().initial(
        context, Json{{"name", "Old Mine"}, {"size", "16"}, {"boss", false}, {"seed", 3}});
    values.update(answers);
    const WizardResult result = dungeonGenerator().build(context, values);
    return fileOf(applied(files, result), result.show.file());
}

// The people the townsfolk form's run adds to an open town with room for
// many more than the form offers.
Json folkMade(const Json& answers) {
    Files files = templateModule(ModuleTemplate::fantasy);
    files.emplace_back("maps/town.json", Json{{"id", "town"},
                                              {"name", "Town"},
                                              {"kind", "town"},
                                              {"legend", {{".", "grass"}}},
                                              {"rows", std::vector<std::string>(48, std::string(48, '.'))}});
    const FileContext context(files);
    Json values = folkGenerator().initial(context, Json{{"map", "town"}, {"seed", 3}});
    values.update(answers);
    const WizardResult result = folkGenerator().build(context, values);
    return fileOf(applied(files, result), "maps/town.json")["npcs"];
}

// One count of the settings that `settings` reads from the answers.
template <typename Settings, typename Params>
Made count(Settings settings, int64_t Params::*member) {
    return [settings, member](const Json& v) { return Json(settings(v).*member); };
}

} // namespace

TEST(GeneratorRanges, ACountBeyondEitherEndOfAFormComesOutOfTheEngineAsThatEnd) {
    struct Row {
        const Wizard* form;
        const char* key;
        int64_t least;
        int64_t most;
        Made made;
    };
    // The settings the form's answers give, held as the engine holds them.
    const auto world = [](const Json& v) { return worldParams(v).clamped(); };
    const auto adventure = [](const Json& v) { return worldParams(v, true).clamped(); };
    const auto story = [](const Json& v) { return plotParams(v).clamped(); };
    const auto finish = [](const Json& v) { return finishParams(v).clamped(); };
    const auto finishStory = [](const Json& v) { return finishParams(v).clamped().plot; };
    const auto town = [](const Json& v) { return townParams(v).clamped(); };
    // The dungeon's levels, its encounter rate (which grows with the danger)
    // and its rooms.
    const auto dungeon = [](const char* key) -> Made {
        return [key](const Json& v) {
            const Json made = dungeonMade(v)[key];
            return made.is_array() ? Json(made.size()) : made;
        };
    };
    const std::vector<Row> rows = {
        {&worldGenerator(), "width", 32, 256, count(world, &WorldParams::width)},
        {&worldGenerator(), "height", 32, 256, count(world, &WorldParams::height)},
        {&worldGenerator(), "towns", 1, 12, count(world, &WorldParams::towns)},
        {&worldGenerator(), "dungeons", 0, 12, count(world, &WorldParams::dungeons)},
        {&worldGenerator(), "maxLevels", 1, 8, count(world, &WorldParams::maxLevels)},
        {&adventureGenerator(), "width", 32, 256, count(adventure, &WorldParams::width)},
        {&adventureGenerator(), "height", 32, 256, count(adventure, &WorldParams::height)},
        {&adventureGenerator(), "towns", 2, 12, count(adventure, &WorldParams::towns)},
        {&adventureGenerator(), "dungeons", 2, 12, count(adventure, &WorldParams::dungeons)},
        {&adventureGenerator(), "maxLevels", 1, 8, count(adventure, &WorldParams::maxLevels)},
        {&adventureGenerator(), "keys", 0, 4, count(story, &PlotParams::keys)},
        {&adventureGenerator(), "sides", 0, 6, count(story, &PlotParams::sides)},
        {&finishGenerator(), "towns", 1, 12, count(finish, &FinishParams::towns)},
        {&finishGenerator(), "dungeons", 0, 12, count(finish, &FinishParams::dungeons)},
        {&finishGenerator(), "maxLevels", 1, 8, count(finish, &FinishParams::maxLevels)},
        {&finishGenerator(), "keys", 0, 4, count(finishStory, &PlotParams::keys)},
        {&finishGenerator(), "sides", 0, 6, count(finishStory, &PlotParams::sides)},
        {&townGenerator(), "tier", 1, 5, count(town, &TownParams::tier)},
        {&townGenerator(), "folk", 0, 30, count(town, &TownParams::folk)},
        // The dungeon and the townsfolk hold their counts inside the run.
        {&dungeonGenerator(), "levels", 1, 8, dungeon("levels")},
        {&dungeonGenerator(), "danger", 1, 5, dungeon("encounterPct")},
        {&dungeonGenerator(), "rooms", 0, 6, dungeon("rooms")},
        {&folkGenerator(), "count", 1, 30, [](const Json& v) { return Json(folkMade(v).size()); }},
    };
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form->title + " " + row.key);
        const auto& fields = row.form->fields;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&row](const FieldSpec& f) { return f.key == row.key; });
        ASSERT_NE(field, fields.end());
        EXPECT_EQ(field->min, row.least);
        EXPECT_EQ(field->max, row.most);

        const auto made = [&row](int64_t count) { return row.made(Json{{row.key, count}}); };
        const Json least = made(row.least);
        const Json most = made(row.most);
        // Each end is a count of its own, not held further in.
        EXPECT_NE(least, made(row.least + 1));
        EXPECT_NE(most, made(row.most - 1));
        for (const int64_t beyond : {row.least - 1, kLeast}) EXPECT_EQ(made(beyond), least) << beyond;
        for (const int64_t beyond : {row.most + 1, kMost}) EXPECT_EQ(made(beyond), most) << beyond;
    }
}

// The generator forms offer each count in the range the engine holds it to,
// or in a narrower one of their own.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

using namespace kestrune;

TEST(GeneratorRanges, EveryFormOffersTheRangeItsGeneratorHoldsTheCountTo) {
    struct Row {
        const Wizard* form;
        const char* key;
        CountRange range;
    };
    const Row rows[] = {
        {&worldGenerator(), "width", kWorldFormSide},
        {&worldGenerator(), "height", kWorldFormSide},
        {&worldGenerator(), "towns", kWorldTowns},
        {&worldGenerator(), "dungeons", kWorldDungeons},
        {&worldGenerator(), "maxLevels", kDungeonLevels},
        {&adventureGenerator(), "width", kWorldFormSide},
        {&adventureGenerator(), "height", kWorldFormSide},
        {&adventureGenerator(), "towns", kAdventureTowns},
        {&adventureGenerator(), "dungeons", kAdventureDungeons},
        {&adventureGenerator(), "maxLevels", kDungeonLevels},
        {&adventureGenerator(), "keys", kPlotKeys},
        {&adventureGenerator(), "sides", kPlotSides},
        {&finishGenerator(), "towns", kWorldTowns},
        {&finishGenerator(), "dungeons", kWorldDungeons},
        {&finishGenerator(), "maxLevels", kDungeonLevels},
        {&finishGenerator(), "keys", kPlotKeys},
        {&finishGenerator(), "sides", kPlotSides},
        {&townGenerator(), "tier", kTownTier},
        {&townGenerator(), "folk", kTownFolk},
        {&dungeonGenerator(), "levels", kDungeonLevels},
        {&dungeonGenerator(), "danger", kDungeonDanger},
        {&dungeonGenerator(), "rooms", kDungeonRooms},
        {&folkGenerator(), "count", kFolkFormCount},
    };
    for (const Row& row : rows) {
        const auto& fields = row.form->fields;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&row](const FieldSpec& f) { return f.key == row.key; });
        ASSERT_NE(field, fields.end()) << row.form->title << " " << row.key;
        EXPECT_EQ(field->min, row.range.least) << row.form->title << " " << row.key;
        EXPECT_EQ(field->max, row.range.most) << row.form->title << " " << row.key;
    }
    // A form's own range lies within the engine's.
    const std::pair<CountRange, CountRange> narrower[] = {{kWorldFormSide, kWorldSide},
                                                          {kAdventureTowns, kWorldTowns},
                                                          {kAdventureDungeons, kWorldDungeons},
                                                          {kFolkFormCount, kTownFolk}};
    for (const auto& [form, engine] : narrower) {
        EXPECT_GE(form.least, engine.least);
        EXPECT_LE(form.most, engine.most);
    }
}

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune {

// The world forms' own ranges where they are narrower than the engine's: no
// world of fewer than 32 cells a side, and an adventure with at least two
// towns and two dungeons, since its story wants more than the hub town and
// the villain's dungeon (the seal's locks and the side quests lie in the
// others).
inline constexpr CountRange kWorldFormSide{32, kWorldSide.most};
inline constexpr CountRange kAdventureTowns{2, kWorldTowns.most};
inline constexpr CountRange kAdventureDungeons{2, kWorldDungeons.most};

// "Generate world": a world map with towns, roads and dungeons, each with its
// own generated map; runs at once.
const Wizard& worldGenerator();

// "Generate adventure": the world and a story over it, play-tested by a bot
// on up to eight seeds behind the busy dialog. Its `build` makes the given
// seed alone, unproven.
const Wizard& adventureGenerator();

// The world settings of the answers of the world form, or of the adventure
// form, whose world always moves the start next to the first town. A
// wrong-typed answer reads as the default; counts are held to the form's
// ranges.
WorldParams worldParams(const Json& values, bool adventure = false);
// The story settings of the adventure form's answers, with no marks of the
// author's; counts are held to the form's ranges.
PlotParams plotParams(const Json& values);

// The check of the world map id shared by both generators: the id's form,
// a world file that could not be read, or a file of the world's earlier run
// that could not be read, a dungeon or a town map of that id,
// and a world made or changed by hand while "Replace it" is not ticked.
std::optional<std::string> worldError(const WizardContext& context, const Json& values);

// The world generator's run over the given files, answers and date.
WizardResult buildWorld(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date);

// The adventure generator's runs over the given files, answers and date: the
// given seed alone without the bot, and the play-tested run that keeps the
// first seed the bot wins.
WizardResult buildAdventureOnce(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date);
WizardResult generateAdventureRun(std::shared_ptr<const GenFiles> files, const Json& values,
                                  const std::string& date);

} // namespace kestrune

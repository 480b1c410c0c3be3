#pragma once

#include <memory>
#include <string>

#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"

namespace kestrune {

// The townsfolk form asks for one person at least: a run that adds nobody
// would only record itself.
inline constexpr CountRange kFolkFormCount{1, kTownFolk.most};

// "Generate town", "Generate dungeon" and "Generate townsfolk": one place,
// or people for a town, added to an existing module; they run at once. A
// town or dungeon can get an entrance on a cell of an existing map, and one
// that was generated before is made again under the id its run recorded in
// its answers (the "id" answer, which has no field).
const Wizard& townGenerator();
const Wizard& dungeonGenerator();
const Wizard& folkGenerator();

// The settings the answers alone give a town or a dungeon: a wrong-typed
// answer reads as the default, counts are held to the form's ranges, and
// the "id" is the recorded one when it can name a file. The run adds what
// depends on the module: the entrance's map, cell and terrain, and a
// generated name (and kind) where the answer is empty.
TownParams townParams(const Json& values);
DungeonParams dungeonParams(const Json& values);

// The generators' runs over the given files, answers and date.
WizardResult buildTown(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date);
WizardResult buildDungeon(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date);
WizardResult buildFolk(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date);

} // namespace kestrune

#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"

// The rules the creation wizards share: ids, the search for people across
// the map files, where a new thing stands on a map by default and whether
// a position lies on it. Everything reads the open document at the moment
// of the call and never fails on module data: a missing file, a value of
// the wrong kind or a missing list gives the documented default. The
// creation wizards use these; the finish form asks `shopKeepers` of its
// givers.

namespace kestrune {

// A problem with an id the author typed, or none. Empty is fine: the id is
// then made from the name. `what` names the kind in "There already is a
// <what> "<id>"".
std::optional<std::string> idError(const std::string& id, const std::vector<std::string>& taken,
                                   const std::string& what);

// `idError` for a variable's id, which also may not be one of the names the
// game provides itself ("gold", "turn", …).
std::optional<std::string> variableIdError(const std::string& id, const std::vector<std::string>& taken);

// The id a new entity gets: the typed "id" when there is one, else the
// name's slug made unique among the taken ids.
std::string idOf(const Json& values, const std::string& name, const std::vector<std::string>& taken);

// The length of the list at the path; 0 for anything that is not a list.
int64_t listLength(const WizardContext& context, const JsonPath& path);

// The ids of the people of every map file, in file order, each once.
std::vector<std::string> npcIds(const WizardContext& context);

// The ids of the people who keep a shop (a text "shop"), judged by the
// first person of each id, as `npcPath` finds them; one pass over the maps.
std::unordered_set<std::string> shopKeepers(const WizardContext& context);

// Where the person with the id stands in the document: the first map file
// that has one, at ("npcs", index). None when no map file has one.
std::optional<JsonPath> npcPath(const WizardContext& context, const std::string& id);

// The "map", "x" and "y" a new thing on a map starts with: the preset's map
// when the module has it, else its first town, else its first map, else
// "" (no maps), and the map's default cell.
Json mapDefaults(const WizardContext& context, const Json& preset);

// The default cell of a map: two rows from its start (below it when the
// start is in the top two rows; the start's cell read by `cellAt`, as the
// game reads it), else the middle of the map; (0, 0) when
// the map file is not an object. When the party could not walk onto that
// cell (a wall, water) or a person, an object or an event of the map
// already stands there, the nearest cell it could walk onto where nothing
// stands, the first in reading order on a tie; when nothing is left free,
// the nearest it could walk onto.
Position mapCenter(const WizardContext& context, const std::string& mapId);

// Whether the answers' "x" and "y" lie on the map; none for no map. "No map
// "<id>"" when the map's file is not an object.
std::optional<std::string> posError(const WizardContext& context, const std::optional<std::string>& mapId,
                                    const Json& values);

// `posError`, then whether the area of the answers' "w" by "h" cells from
// that corner stays on the map.
std::optional<std::string> areaError(const WizardContext& context, const std::string& mapId, const Json& values);

// Whether an event of the answers' trigger covers an area of the map: every
// trigger but "enter" and "turn", an absent one too.
bool hasArea(const Json& values);

// The forms' fields: a reference picker, a long text with its default, and
// a cell coordinate (a whole number from 0).
FieldSpec refField(std::string key, std::optional<std::string> label, RefKind kind, bool required,
                   std::string help = "", VisibleIf visibleIf = nullptr);
FieldSpec longTextField(std::string key, std::optional<std::string> label, std::optional<std::string> fallback,
                        bool required = false, std::string help = "");
FieldSpec cellField(std::string key, bool required, VisibleIf visibleIf = nullptr);

// Shows a field while the answer under the key is one of the texts.
VisibleIf whenAnswer(std::string key, std::vector<std::string> texts);

// The texts in ascending order of their character codes, each once: how
// options that form a set are offered.
std::vector<std::string> sortedTexts(std::initializer_list<std::string> texts);

} // namespace kestrune

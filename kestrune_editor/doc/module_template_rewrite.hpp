#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kestrune_editor/doc/module_template.hpp"
#include "kestrune_engine/data/json.hpp"

// The steps that rewrite the fantasy base files for another setting. A
// rewrite changes the base files in place: setting a key keeps an existing
// key's place (a new key goes last), lists are replaced, patched by id,
// inserted into or appended to. The steps expect the base files' shapes and
// fail with a type error on anything else.
namespace kestrune::templates {

// The object of the file at the path.
Json& obj(ModuleFileSet& files, std::string_view path);
// The list under the key of the file's object.
Json& list(ModuleFileSet& files, std::string_view path, const std::string& key);
// Merges each patch into the entry of the list whose "id" is the patch's
// key, top level only. Entries without a patch and patches without an
// entry are left alone.
void rename(ModuleFileSet& files, std::string_view path, const std::string& key, const Json& patches);
// Inserts the entries before the index (at the end past it).
void insertAt(Json& target, std::size_t index, const Json& entries);
void append(Json& target, const Json& entries);

// The opening steps every rewrite shares: theme, font, words and
// description, in that order.
void setModuleWords(ModuleFileSet& files, std::string_view theme, std::string_view font, std::string_view description);
void setCreation(ModuleFileSet& files, const char* key, const Json& value);
// The moons, and the third stat in place of the base one.
void setRules(ModuleFileSet& files, const Json& moons, const Json& thirdStat);

// Western, cyberpunk, pirate, horror and steampunk make the same changes in
// the same order and differ only in these values.
struct ThemedValues {
    std::string theme;
    std::string font;
    std::string description;
    Json partyItems;   // item id -> count
    Json classes;      // class objects; their ids become the creation classes
    Json intro;        // lines
    std::string moon;  // the second moon's name
    std::string intName;
    Json tileNames;    // patch table
    Json itemNames;    // patch table
    Json weapons;      // inserted after the three base weapons
    Json extraItems;   // appended
    Json spells;       // replace the list
    Json monsterNames; // patch table
    Json monster;      // appended
};

Json classOf(std::string_view id, std::string_view name, std::string_view sprite, int str, int dex, int intel,
             int mult, std::string_view weapons, std::string_view armour, std::string_view startWeapon,
             std::string_view startArmour);
// The one new monster of a themed setting.
Json foe(std::string_view id, std::string_view name, std::string_view sprite);
// A healing or curing item whose use takes itself. Some settings' items go
// without a short name: an empty one leaves the key out.
Json consumable(std::string_view id, std::string_view name, std::string_view shortName, const Json& effect,
                std::string_view message);
// The shared rewrite with one setting's values.
void themed(ModuleFileSet& files, const ThemedValues& v);
Json heal();
Json cureAll();

} // namespace kestrune::templates

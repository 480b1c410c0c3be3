/*
 * Provides the steps that turn the fantasy files into another setting, and runs them in one fixed
 * sequence for the settings that differ only in their values. Lookups hand back references into
 * the caller's file set, so edits land there directly. A file, list or object without the expected
 * shape raises a runtime_error; edits made before that point stay in place, since nothing is
 * rolled back.
 */
#include "kestrune_editor/doc/module_template_rewrite.hpp"

#include <stdexcept>
#include <string>

#include "kestrune_editor/doc/module_template_base.hpp"
#include "kestrune_editor/doc/term_presets.hpp"

namespace kestrune::templates {

// Returns a reference to the first file with this path, not a copy. It stays valid only while no
// file is added to or removed from the set.
Json& obj(ModuleFileSet& files, std::string_view path) {
    for (auto& [p, value] : files) {
        if (p == path) {
            if (!value.is_object()) {
                throw std::runtime_error(std::string(path) + " is not an object");
            }
            return value;
        }
    }
    throw std::runtime_error(std::string(path) + " is missing");
}

Json& list(ModuleFileSet& files, std::string_view path, const std::string& key) {
    Json& o = obj(files, path);
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) {
        throw std::runtime_error(std::string(path) + " " + key + " is not a list");
    }
    return *it;
}

// Merges each patch into the entry of the list whose "id" is the patch's key,
// top level only. Entries without a patch and patches without an entry are
// left alone.
void rename(ModuleFileSet& files, std::string_view path, const std::string& key, const Json& patches) {
    for (Json& entry : list(files, path, key)) {
        if (!entry.is_object()) {
            throw std::runtime_error(std::string(path) + " " + key + " holds an entry that is not an object");
        }
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_string()) {
            continue;
        }
        auto patch = patches.find(id->get<std::string>());
        if (patch == patches.end()) {
            continue;
        }
        // A patched key is overwritten whole, and a key the entry lacks is added. The western
        // patch for "rat" holds a name and a sprite, so the base hp of [6, 12] stays.
        for (auto& [k, v] : patch->items()) {
            entry[k] = v;
        }
    }
}

// Rebuilds the array and assigns it back. With six items, index 3 and two entries, the result is
// three old, two new, three old. The old values are moved out on the way, so entries must not be
// the target itself.
void insertAt(Json& target, std::size_t index, const Json& entries) {
    Json result = Json::array();
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (i == index) {
            for (const Json& e : entries) {
                result.push_back(e);
            }
        }
        result.push_back(std::move(target[i]));
    }
    // The loop never meets an index at or past the end, so the entries go last here. This also
    // covers an empty target.
    if (index >= target.size()) {
        for (const Json& e : entries) {
            result.push_back(e);
        }
    }
    target = std::move(result);
}

// The entries must be another array than the target, because growing an array while looping over
// it breaks the loop.
void append(Json& target, const Json& entries) {
    for (const Json& e : entries) {
        target.push_back(e);
    }
}

// The opening steps every rewrite shares: theme, font, words and
// description, in that order.
void setModuleWords(ModuleFileSet& files, std::string_view theme, std::string_view font, std::string_view description) {
    Json& module = obj(files, "module.json");
    module["theme"] = theme;
    module["font"] = font;
    const TermPreset* preset = termPreset(theme);
    // A theme without a preset still gets a "terms" key, holding an empty object.
    module["terms"] = preset ? preset->toJson() : Json::object();
    module["description"] = description;
}

void setCreation(ModuleFileSet& files, const char* key, const Json& value) {
    Json& creation = obj(files, "module.json")["creation"];
    if (!creation.is_object()) {
        throw std::runtime_error("module.json creation is not an object");
    }
    creation[key] = value;
}

void setRules(ModuleFileSet& files, const Json& moons, const Json& thirdStat) {
    obj(files, "rules.json")["moons"] = moons;
    Json& stats = list(files, "rules.json", "stats");
    if (stats.size() < 3) {
        throw std::runtime_error("rules.json stats has fewer than three entries");
    }
    // The stat is replaced whole, so the new one must bring its own id and cap. Callers keep the
    // id "int", which the classes' stats and mp refer to, and change only the name.
    stats[2] = thirdStat;
}

// The weapons and armour arguments are JSON text, such as ["dagger", "staff"], and are parsed
// here, while the two start arguments are plain item ids. The four numbers are str, dex, int and
// the mp multiplier, in that order.
Json classOf(std::string_view id, std::string_view name, std::string_view sprite, int str, int dex, int intel,
             int mult, std::string_view weapons, std::string_view armour, std::string_view startWeapon,
             std::string_view startArmour) {
    Json c = Json::object();
    c["id"] = id;
    c["name"] = name;
    c["sprite"] = sprite;
    c["stats"] = Json{{"str", str}, {"dex", dex}, {"int", intel}};
    c["mp"] = Json{{"stat", "int"}, {"mult", mult}};
    c["weapons"] = J(weapons);
    c["armour"] = J(armour);
    c["startWeapon"] = startWeapon;
    c["startArmour"] = startArmour;
    return c;
}

// Only the id, name and sprite vary. The terrains are base tile ids, which still hold after the
// tiles have been given new names.
Json foe(std::string_view id, std::string_view name, std::string_view sprite) {
    Json m = Json::object();
    m["id"] = id;
    m["name"] = name;
    m["sprite"] = sprite;
    m["hp"] = J("[18, 28]");
    m["xp"] = 10;
    m["damage"] = J("[3, 9]");
    m["hit"] = 55;
    m["flags"] = J(R"(["poison"])");
    m["terrains"] = J(R"(["grass", "road"])");
    m["group"] = J("[1, 2]");
    m["gold"] = J("[0, 0]");
    return m;
}

// A healing or curing item whose use takes itself. Some settings' items go
// without a short name: an empty one leaves the key out.
Json consumable(std::string_view id, std::string_view name, std::string_view shortName, const Json& effect,
                std::string_view message) {
    Json item = Json::object();
    item["id"] = id;
    item["name"] = name;
    if (!shortName.empty()) {
        item["short"] = shortName;
    }
    item["kind"] = "consumable";
    item["price"] = 30;
    Json use = Json::array();
    use.push_back(Json{{"take", id}});
    use.push_back(effect);
    use.push_back(Json{{"sound", "heal"}});
    use.push_back(Json{{"message", message}});
    item["use"] = std::move(use);
    return item;
}

void themed(ModuleFileSet& files, const ThemedValues& v) {
    setModuleWords(files, v.theme, v.font, v.description);
    Json party = Json::object();
    party["gold"] = 80;
    party["food"] = 200;
    party["items"] = v.partyItems;
    obj(files, "module.json")["party"] = std::move(party);

    Json classIds = Json::array();
    // Reading the ids from the class objects keeps the creation list and classes.json in step. A
    // class without an id makes at() throw.
    for (const Json& c : v.classes) {
        classIds.push_back(c.at("id"));
    }
    setCreation(files, "classes", classIds);
    setCreation(files, "intro", v.intro);

    Json moons = J(R"([{"name": "Moon", "phases": 8, "turnsPerPhase": 8}])");
    moons.push_back(Json{{"name", v.moon}, {"phases", 8}, {"turnsPerPhase", 3}});
    setRules(files, moons, Json{{"id", "int"}, {"name", v.intName}, {"cap", 50}});

    obj(files, "classes.json")["classes"] = v.classes;
    rename(files, "tiles.json", "tiles", v.tileNames);

    rename(files, "items.json", "items", v.itemNames);
    // This reference survives the insertion, since insertAt assigns into the same value. Six base
    // items, two weapons and eight extras make sixteen.
    Json& items = list(files, "items.json", "items");
    insertAt(items, 3, v.weapons);
    append(items, v.extraItems);

    obj(files, "spells.json")["spells"] = v.spells;

    rename(files, "monsters.json", "monsters", v.monsterNames);
    list(files, "monsters.json", "monsters").push_back(v.monster);
}

Json heal() { return J(R"({"heal": 40})"); }
Json cureAll() { return J(R"({"cure": "all"})"); }

} // namespace kestrune::templates

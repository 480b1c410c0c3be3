#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/gen/gen_work.hpp"

namespace kestrune::testing {

// A small module that loads without errors: a world map, priced items of
// every kind the shops stock, land monsters of several strengths, one
// arena and a single tile, so that generators must add the tiles they use.
inline GenFiles genModule(std::string_view theme = "fantasy") {
    GenFiles files;
    files["module.json"] = Json::parse(R"({"id":"gen","title":"Gen","start":{"map":"world","x":1,"y":1},
        "maps":["world"],"party":{"gold":10,"members":[{"name":"Ann","class":"fighter"}]}})");
    if (!theme.empty()) files["module.json"]["theme"] = std::string(theme);
    files["rules.json"] = Json::parse(R"({"stats":[{"id":"str","name":"STR"}],"partyMax":4})");
    files["classes.json"] = Json::parse(R"({"classes":[{"id":"fighter","name":"Fighter","weapons":["*"]}]})");
    files["tiles.json"] = Json::parse(R"({"tiles":[{"id":"grass","flags":["walk"],"arena":"field"}]})");
    files["items.json"] = Json::parse(R"({"items":[
        {"id":"dagger","name":"Dagger","kind":"weapon","damage":2,"price":8},
        {"id":"sword","name":"Sword","kind":"weapon","damage":4,"price":30},
        {"id":"leather","name":"Leather","kind":"armour","defense":1,"price":12},
        {"id":"herb","name":"Herb","kind":"reagent","price":3},
        {"id":"potion","name":"Potion","kind":"consumable","price":9}]})");
    files["monsters.json"] = Json::parse(R"({"monsters":[
        {"id":"rat","name":"Rat","hp":[1,2],"damage":[1,1]},
        {"id":"wolf","name":"Wolf","hp":[4,6],"damage":[1,3]},
        {"id":"bandit","name":"Bandit","hp":[8,10],"damage":[2,4]},
        {"id":"orc","name":"Orc","hp":[12,16],"damage":[3,5]},
        {"id":"troll","name":"Troll","hp":[20,30],"damage":[4,8]}]})");
    files["arenas.json"] = Json::parse(R"([{"id":"field","legend":{".":"grass"},"rows":["...........",
        "...........","...........","...........","...........","...........","...........","...........",
        "...........","...........","..........."],"party":[{"x":1,"y":1},{"x":2,"y":1},{"x":3,"y":1},{"x":4,"y":1}],"monsters":[{"x":9,"y":9}]}])");
    files["maps/world.json"] = Json::parse(R"({"id":"world","name":"The Wide Vale","kind":"world","width":6,
        "height":4,"legend":{".":"grass"},"rows":["......","......","......","......"]})");
    return files;
}

// The module's files with the run's edits applied.
inline std::map<std::string, Json> applied(const GenFiles& files, const GenResult& result) {
    std::map<std::string, Json> out(files.begin(), files.end());
    for (const auto& [path, value] : result.files) {
        if (value) {
            out[path] = *value;
        } else {
            out.erase(path);
        }
    }
    return out;
}

// What a finished run made: each changed path with its canonical text ("-"
// for a deleted file), then the notes. Two runs that made the same compare
// equal.
inline std::vector<std::string> madeTexts(const GenResult& result) {
    std::vector<std::string> out;
    for (const auto& [path, value] : result.files) out.push_back(path + "\n" + (value ? canonicalText(*value) : "-"));
    out.insert(out.end(), result.notes.begin(), result.notes.end());
    return out;
}

// The module the files make as the editor saves them, loaded and validated.
inline ModuleLoadResult loadedModule(const std::map<std::string, Json>& files) {
    std::map<std::string, std::string> texts;
    for (const auto& [path, value] : files) texts[path] = canonicalText(value);
    const ModuleLoader loader([&texts](std::string_view path) -> std::optional<std::string> {
        const auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    });
    return loader.load();
}

// The errors of loading and validating the files as the editor saves them.
inline std::vector<std::string> loadErrors(const std::map<std::string, Json>& files) {
    return loadedModule(files).report.errors;
}

} // namespace kestrune::testing

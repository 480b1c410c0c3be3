/*
 * Checks the files that newModuleFiles builds for the module templates. The parameterised tests
 * run once per template: they compare canonical text with fixture files, load the result with the
 * engine's ModuleLoader, and check that calls share no data and that ids refer to entries that
 * exist. The plain tests pin details of single templates, such as map cell counts and key order,
 * and the term presets that themed templates put into module.json. A file set is an ordered list
 * of path and JSON pairs with module.json first, which the tests rely on when they use index 0.
 */
#include "kestrune_editor/doc/module_template.hpp"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/term_presets.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/terms.hpp"

namespace kestrune {
namespace {

// The expected files were written out by hand from the templates' tables
// for this id and title.
constexpr const char* kId = "harbor_tales";
// The quotes and the Ü make the comparison cover escaped characters and text beyond ASCII.
constexpr const char* kTitle = "Harbor \"Tales\" Ünd Co";

// Binary mode keeps line ends as they are, because the text is compared byte for byte. ASSERT_TRUE
// cannot be used in a function that returns a value, so a missing file is recorded as a failure
// and yields empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// Sends the values through their canonical text, so the loader parses text as it would from a file
// instead of seeing the JSON objects. The lambda holds source by reference, which works because
// load() finishes before source goes out of scope.
ModuleLoadResult load(const ModuleFileSet& files) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, value] : files) texts.emplace_back(path, canonicalText(value));
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(texts));
    return ModuleLoader([&source](std::string_view path) { return source.readText(path); }).load();
}

// Returns a reference into files, so the set must outlive the result; callers keep it in a named
// variable. A missing path throws, which fails the test with the path in the message.
const Json& fileOf(const ModuleFileSet& files, const std::string& path) {
    for (const auto& [p, value] : files) {
        if (p == path) return value;
    }
    throw std::runtime_error("no file " + path);
}

// Gives the first element with this id from the list under key. Each element looked at must have
// an id, since at() throws without one.
const Json& entry(const ModuleFileSet& files, const std::string& path, const std::string& key, const std::string& id) {
    for (const Json& e : fileOf(files, path).at(key)) {
        if (e.at("id") == id) return e;
    }
    throw std::runtime_error("no entry " + id);
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> out;
    for (const auto& [k, v] : object.items()) out.push_back(k);
    return out;
}

class ModuleTemplateGolden : public ::testing::TestWithParam<ModuleTemplate> {};

TEST_P(ModuleTemplateGolden, CanonicalFilesEqualTheHandWrittenOnes) {
    const ModuleTemplate t = GetParam();
    const std::string folder =
        std::string(KESTRUNE_FIXTURES_DIR) + "/templates/" + std::string(moduleTemplateName(t)) + "/";
    const ModuleFileSet files = newModuleFiles(kId, t, kTitle);

    // Order counts as well as content: ORDER lists the paths line by line in the sequence the set
    // must have.
    std::vector<std::string> paths;
    for (const auto& [path, value] : files) paths.push_back(path);
    EXPECT_EQ(paths, lines(readFile(folder + "ORDER")));
    for (const auto& [path, value] : files) {
        EXPECT_EQ(canonicalText(value), readFile(folder + path)) << moduleTemplateName(t) << " " << path;
    }
}

TEST_P(ModuleTemplateGolden, LoadsWithoutErrorsOrWarnings) {
    const ModuleLoadResult result = load(newModuleFiles(kId, GetParam(), kTitle));
    ASSERT_TRUE(result.module.has_value());
    EXPECT_TRUE(result.report.errors.empty()) << result.report.toString();
    EXPECT_TRUE(result.report.warnings.empty()) << result.report.toString();
}

TEST_P(ModuleTemplateGolden, EveryCallBuildsFreshValues) {
    const ModuleTemplate t = GetParam();
    ModuleFileSet first = newModuleFiles(kId, t, kTitle);
    const ModuleFileSet second = newModuleFiles(kId, t, kTitle);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(jsonEquals(first[i].second, second[i].second));
    }
    // Changes each file of the first set, at the top and deeper down, before a third set is built.
    // If the builder handed out shared values, the changes would show there.
    for (auto& [path, value] : first) {
        value["changed"] = true;
    }
    first[0].second["party"]["items"]["torch"] = 99;
    // Operator [] would create a terms object where a template has none, hence the check first.
    if (first[0].second.contains("terms")) first[0].second["terms"]["cmd.B"] = "changed";
    const ModuleFileSet third = newModuleFiles(kId, t, kTitle);
    for (std::size_t i = 0; i < third.size(); ++i) {
        EXPECT_TRUE(jsonEquals(third[i].second, second[i].second)) << third[i].first;
    }
    // For a template without a preset, such as fantasy, both sides fall back to an empty object,
    // so one comparison covers both kinds.
    const TermPreset* preset = termPreset(moduleTemplateName(t));
    EXPECT_TRUE(jsonEquals(preset ? preset->toJson() : Json::object(), second[0].second.value("terms", Json::object())));
}

TEST_P(ModuleTemplateGolden, NamesOnlyWhatItDefines) {
    const ModuleFileSet files = newModuleFiles(kId, GetParam(), kTitle);
    auto ids = [&files](const std::string& path, const std::string& key) {
        std::set<std::string> out;
        for (const Json& e : fileOf(files, path).at(key)) out.insert(e.at("id").get<std::string>());
        return out;
    };
    const std::set<std::string> items = ids("items.json", "items");
    const std::set<std::string> tiles = ids("tiles.json", "tiles");
    const Json& module = fileOf(files, "module.json");

    // A vector, not a set: creation must list the classes in the same order as classes.json.
    std::vector<std::string> classIds;
    for (const Json& c : fileOf(files, "classes.json").at("classes")) {
        classIds.push_back(c.at("id").get<std::string>());
        EXPECT_TRUE(items.count(c.at("startWeapon").get<std::string>())) << c.at("id");
        EXPECT_TRUE(items.count(c.at("startArmour").get<std::string>())) << c.at("id");
    }
    EXPECT_EQ(module.at("creation").at("classes").get<std::vector<std::string>>(), classIds);
    for (const auto& [item, count] : module.at("party").at("items").items()) EXPECT_TRUE(items.count(item)) << item;
    for (const Json& spell : fileOf(files, "spells.json").at("spells")) {
        for (const Json& reagent : spell.at("reagents")) EXPECT_TRUE(items.count(reagent.get<std::string>()));
    }
    for (const Json& monster : fileOf(files, "monsters.json").at("monsters")) {
        for (const Json& terrain : monster.at("terrains")) EXPECT_TRUE(tiles.count(terrain.get<std::string>()));
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, ModuleTemplateGolden,
                         ::testing::ValuesIn(allModuleTemplates()),
                         [](const auto& info) { return std::string(moduleTemplateName(info.param)); });

TEST(ModuleTemplate, BaseWorldMapCountsAndStart) {
    const ModuleFileSet files = newModuleFiles("m", ModuleTemplate::fantasy, "T");
    ASSERT_EQ(files.size(), 12u);
    EXPECT_FALSE(files[0].second.contains("theme"));
    EXPECT_FALSE(files[0].second.contains("terms"));
    const Json& world = fileOf(files, "maps/world.json");
    std::map<char, int> counts;
    for (const Json& row : world.at("rows")) {
        for (char c : row.get<std::string>()) ++counts[c];
    }
    // The five counts add up to 1024, as many cells as 32 rows of 32, and row 16, column 16,
    // counted from zero, is one of the 20 '=' cells.
    EXPECT_EQ(counts['.'], 698);
    EXPECT_EQ(counts['~'], 240);
    EXPECT_EQ(counts['t'], 36);
    EXPECT_EQ(counts['^'], 30);
    EXPECT_EQ(counts['='], 20);
    EXPECT_EQ(world.at("rows")[16].get<std::string>()[16], '=');
}

TEST(ModuleTemplate, ThemedKeyOrders) {
    const ModuleFileSet scifi = newModuleFiles("m", ModuleTemplate::scifi, "T");
    // The name is last in grass but second in door_open, and short is last in dagger but third in
    // rifle, so a change in where themed values land within an entry shows up here.
    EXPECT_EQ(keysOf(entry(scifi, "tiles.json", "tiles", "grass")),
              (std::vector<std::string>{"id", "flags", "arena", "name"}));
    EXPECT_EQ(keysOf(entry(scifi, "tiles.json", "tiles", "door_open")),
              (std::vector<std::string>{"id", "name", "flags"}));
    EXPECT_EQ(keysOf(entry(scifi, "items.json", "items", "dagger")),
              (std::vector<std::string>{"id", "name", "kind", "damage", "price", "short"}));
    const std::vector<std::string> moduleKeys = {"id",       "title",    "version", "minEngineVersion", "author",
                                                 "description", "font", "start",   "maps",             "dungeons",
                                                 "party",    "creation", "theme",   "terms"};
    EXPECT_EQ(keysOf(scifi[0].second), moduleKeys);

    const ModuleFileSet modern = newModuleFiles("m", ModuleTemplate::modern, "T");
    EXPECT_EQ(keysOf(entry(modern, "items.json", "items", "rifle")),
              (std::vector<std::string>{"id", "name", "short", "kind", "damage", "price"}));
    EXPECT_EQ(keysOf(modern[0].second), moduleKeys);

    const ModuleFileSet postapoc = newModuleFiles("m", ModuleTemplate::postapoc, "T");
    EXPECT_EQ(fileOf(postapoc, "items.json").at("items").size(), 16u);
    EXPECT_EQ(fileOf(postapoc, "spells.json").at("spells").size(), 6u);
    EXPECT_EQ(fileOf(postapoc, "monsters.json").at("monsters").size(), 4u);
    const Json& patch = entry(postapoc, "items.json", "items", "med_patch");
    EXPECT_EQ(patch.at("price"), 40);
    EXPECT_FALSE(patch.contains("short"));
    EXPECT_EQ(keysOf(entry(postapoc, "monsters.json", "monsters", "goblin"))[2], "sprite");
}

TEST(TermPresets, EightSetsOfKnownKeys) {
    const std::vector<std::string> settings = {"scifi",     "modern", "postapoc", "western",
                                               "cyberpunk", "pirate", "horror",   "steampunk"};
    ASSERT_EQ(termPresets().size(), settings.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        EXPECT_EQ(termPresets()[i].setting, settings[i]);
        for (const auto& [key, text] : termPresets()[i].terms) {
            EXPECT_TRUE(Terms::byKey().count(key)) << settings[i] << " " << key;
            EXPECT_FALSE(text.empty());
        }
    }
    EXPECT_EQ(termPreset("scifi")->terms.size(), 47u);
    EXPECT_EQ(termPreset("scifi")->terms.back().first, "word.gold");
    EXPECT_EQ(termPreset("modern")->terms.size(), 49u);
    EXPECT_EQ(termPreset("postapoc")->terms.size(), 54u);
    // No preset exists for the plain fantasy template, and the lookup is case-sensitive: "scifi"
    // is found, "Scifi" is not.
    EXPECT_EQ(termPreset("fantasy"), nullptr);
    EXPECT_EQ(termPreset("Scifi"), nullptr);
}

} // namespace
} // namespace kestrune

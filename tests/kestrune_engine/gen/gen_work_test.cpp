/*
 * Checks how a generator run works on a module held in memory. The tests hand GenWork a map of
 * path to parsed JSON, change it through calls such as putFile, edit, deleteFile and removeRun,
 * and compare what read() then shows with what finish() returns. The module handed in stays as it
 * was, so the run's changes live in its own layer above that base. The record in generator.json
 * ties runs together: it holds a hash for what a run made, and a hash that no longer matches marks
 * an author's edit. Ids, display names and tiles in use are tracked beside the files and have to
 * follow the changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"

using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;

namespace {

// Moves the files behind a pointer to const, so a run can share them but not write to them. A test
// that keeps the pointer can look at the module again after the run has changed its own view of
// it.
std::shared_ptr<const GenFiles> filesOf(GenFiles files) { return std::make_shared<const GenFiles>(std::move(files)); }

GenFiles smallModule() {
    return {
        {"module.json", Json::parse(R"({"id":"m","theme":"pirate","maps":["world","x","x"],"dungeons":["cave"]})")},
        {"tiles.json", Json::parse(R"({"tiles":[{"id":"grass","flags":["walk"]}]})")},
        {"shops.json", Json::parse(R"({"shops":[{"id":"old_shop","name":"Old Shop"}]})")},
        {"maps/world.json",
         Json::parse(R"({"id":"world","name":"Wide World","entrances":[{"x":1,"y":1,"target":"x"},
                        {"x":2,"y":2,"target":"cave"},{"x":3,"y":3,"target":"x"}],
                        "npcs":[{"id":"hermit","name":"Old Hermit"}]})")},
        {"maps/x.json", Json::parse(R"({"id":"x","name":"Ashford","npcs":[{"id":"ann","name":"Ann Crane"}]})")},
        {"maps/stray.json", Json::parse(R"({"id":"stray"})")},
        {"dungeons/cave.json", Json::parse(R"({"id":"cave","name":"Deep Cave"})")},
    };
}

// Flattens what the run has recorded so far into "path|list|id", in order. A dash stands for an
// absent part: an entity reads "shops.json|shops|a" and a whole file reads "maps/new.json|-|-".
std::vector<std::string> itemTexts(const GenWork& work) {
    std::vector<std::string> out;
    for (const auto& item : work.items()) {
        out.push_back(item.path + "|" + item.list.value_or("-") + "|" + item.id.value_or("-"));
    }
    return out;
}

} // namespace

TEST(GenWork, ARunThatChangesNothingStillRecordsItself) {
    // The arguments after the files are the date, the parameters, the seed and the tool; the
    // record text expected below shows where each of them ends up.
    GenWork work(filesOf({{"module.json", Json::parse(R"({"id":"m"})")}}), "2025-01-02", Json::object(), 5, "world");
    const auto result = work.finish("Generate world");
    ASSERT_EQ(result.files.size(), 1u);
    EXPECT_EQ(result.files[0].first, "generator.json");
    ASSERT_TRUE(result.files[0].second.has_value());
    // Comparing compact text instead of parsed values pins the order of the keys as well. The
    // first run of a module without a record gets the id run_1, and no main file is written
    // because finish() was given none to show.
    EXPECT_EQ(kestrune::compactText(*result.files[0].second),
              R"({"version":1,"runs":[{"id":"run_1","tool":"world","seed":5,"date":"2025-01-02","params":{},"items":[]}]})");
    EXPECT_EQ(result.title, "Generate world");
    EXPECT_EQ(result.seed, 5);
    EXPECT_FALSE(result.show.has_value());
    EXPECT_TRUE(result.notes.empty());
}

// The module's files that did not parse stand as null in a run's base: the
// run finds nothing in them, and the record it writes keeps what it held of
// them. Once written by the run, a file reads again.
TEST(GenWork, ARunKeepsTheRecordOfAFileThatDidNotParse) {
    const Json record = Json::parse(R"({"version":1,"runs":[{"id":"run_1","tool":"adventure","seed":4,"params":{},
        "items":[{"path":"maps/town.json","hash":"aa"},{"path":"maps/town.json","list":"npcs","id":"ann","hash":"bb"},
                 {"path":"variables.json","list":"variables","id":"met_ann","hash":"cc"},
                 {"path":"dungeons/pit.json","hash":"dd"},{"path":"maps/gone.json","hash":"ee"}]}]})");
    // A null value means the file is there but did not parse, while maps/gone.json from the record
    // has no key here at all. That difference decides which old record entries survive.
    GenFiles files = {{"module.json", Json::parse(R"({"id":"m","maps":["town"],"dungeons":["pit"]})")},
                      {"generator.json", record},
                      {"maps/town.json", nullptr},
                      {"variables.json", nullptr},
                      {"dungeons/pit.json", nullptr}};
    GenWork work(filesOf(files), "", Json::object(), 5, "folk");
    EXPECT_EQ(work.unreadable(), (std::set<std::string>{"dungeons/pit.json", "maps/town.json", "variables.json"}));
    // An unreadable file reads the same as an absent one, so a caller has to ask unreadable() to
    // tell the two apart.
    EXPECT_EQ(work.read("variables.json"), nullptr);
    // Writing the whole file replaces the null, which takes the dungeon out of the unreadable set
    // while the other two stay in it.
    work.putFile("dungeons/pit.json", Json{{"id", "pit"}});
    EXPECT_EQ(work.unreadable(), (std::set<std::string>{"maps/town.json", "variables.json"}));

    const auto result = work.finish("Generate 0 townsfolk");
    const Json* written = nullptr;
    for (const auto& [path, value] : result.files) {
        // The loop binds by reference, so this pointer leads into result.files and stays valid
        // after the loop for as long as result lives.
        if (path == "generator.json") written = &*value;
    }
    ASSERT_NE(written, nullptr);
    std::vector<std::string> kept;
    for (const Json& run : (*written)["runs"]) {
        for (const Json& item : run["items"]) {
            // An item for a whole file has no id, so its text ends in a bare space, as in
            // "maps/town.json ". The dungeon is expected just once, so its old entry with the hash
            // "dd" must not survive beside the new one.
            kept.push_back(item["path"].get<std::string>() + " " + item.value("id", ""));
        }
    }
    // The file that is gone leaves the record; the new run records the
    // dungeon it wrote.
    EXPECT_EQ(kept, (std::vector<std::string>{"maps/town.json ", "maps/town.json ann", "variables.json met_ann",
                                              "dungeons/pit.json "}));
}

TEST(GenWork, ConstructionCollectsIdsNamesAndStyle) {
    const auto files = filesOf(smallModule());
    GenWork work(files, "", Json::object(), 1, "town");
    // With no "names" parameter the style comes from the module's theme, here "pirate", and the
    // name pack follows it.
    EXPECT_EQ(work.style(), std::optional<std::string>("pirate"));
    EXPECT_EQ(work.names().pack().id, "pirate");
    EXPECT_TRUE(work.placeIds().contains("stray"));  // a map file that module.json does not list
    EXPECT_TRUE(work.placeIds().contains("cave"));
    EXPECT_TRUE(work.npcIds().contains("hermit"));
    EXPECT_TRUE(work.shopIds().contains("old_shop"));
    // Names are held in lower case: "Wide World" is looked up as "wide world". Places, people and
    // shops all go into the same set, so a new name can be checked against the lot at once.
    for (const char* name : {"wide world", "old hermit", "ashford", "deep cave", "old shop", "ann crane"}) {
        EXPECT_TRUE(work.names().taken.contains(name)) << name;
    }

    // A "names" parameter wins over the theme even when it is empty. The style is then the empty
    // string, not an absent value, and the pack falls back to "fantasy".
    GenWork named(files, "", Json{{"names", ""}}, 1, "town");
    EXPECT_EQ(named.style(), std::optional<std::string>(""));
    EXPECT_EQ(named.names().pack().id, "fantasy");
    // A value that is not text is refused in the constructor, before a run with a wrong style can
    // exist.
    EXPECT_THROW(GenWork(files, "", Json{{"names", 3}}, 1, "town"), kestrune::GenTypeError);
    // The stream for a label starts in the state that the seed and the label give, so the same
    // seed yields the same draws under that label.
    EXPECT_EQ(work.rng("names").state(), kestrune::genRng(1, "names").state());
}

TEST(GenWork, PutEntityReplacesInPlaceAndMovesItsEntryToTheEnd) {
    const auto files = filesOf(smallModule());
    GenWork work(files, "", Json::object(), 1, "town");
    // After the first two calls the list holds old_shop, a, b and the recorded items are a, b.
    // Putting "a" again overwrites index 1 in the list, so the file keeps its order, but the
    // recorded entry for "a" moves behind the one for "b".
    work.putEntity("shops.json", "shops", Json{{"id", "a"}, {"name", "A"}});
    work.putEntity("shops.json", "shops", Json{{"id", "b"}});
    work.putEntity("shops.json", "shops", Json{{"id", "a"}, {"name", "A2"}});
    const Json& shops = work.read("shops.json")->at("shops");
    ASSERT_EQ(shops.size(), 3u);
    EXPECT_EQ(shops[1], (Json{{"id", "a"}, {"name", "A2"}}));
    EXPECT_EQ(itemTexts(work), (std::vector<std::string>{"shops.json|shops|b", "shops.json|shops|a"}));

    // A file the run put whole covers its entities; a list key holding
    // something else becomes a list.
    work.putFile("maps/new.json", Json{{"id", "new"}, {"npcs", 3}});
    // The number 3 under "npcs" gives way to a list with the new entity. No item is added for the
    // entity, because the item for the whole file already covers it and its hash.
    work.putEntity("maps/new.json", "npcs", Json{{"id", "n"}});
    EXPECT_EQ(itemTexts(work).back(), "maps/new.json|-|-");
    EXPECT_EQ(work.read("maps/new.json")->at("npcs"), Json::array({Json{{"id", "n"}}}));
    // The module's own files are never touched.
    EXPECT_EQ(files->at("shops.json").at("shops").size(), 1u);
}

TEST(GenWork, ABareListFileKeepsItsEntriesWhenTheRunAddsToIt) {
    GenFiles module = smallModule();
    for (auto& [path, value] : module) {
        // Here the file is a plain array instead of an object with a "shops" key, a form that the
        // content lookup also accepts.
        if (path == "shops.json") value = Json::parse(R"([{"id":"old_shop","name":"Old Shop"}])");
    }
    GenWork work(filesOf(std::move(module)), "", Json::object(), 1, "town");
    EXPECT_EQ(work.content().list("shops.json", "shops").size(), 1u);
    work.putEntity("shops.json", "shops", Json{{"id", "new_shop"}});
    // Reaching the list through the "shops" key works only because the write turned the array into
    // an object. The old entry has to move along with it, or the author's shop would be lost.
    const Json& shops = work.read("shops.json")->at("shops");
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(shops[0].at("id"), "old_shop");
    EXPECT_EQ(shops[1].at("id"), "new_shop");
}

TEST(GenWork, DeletedFilesReadAsNoneAndComeBackWithPutFile) {
    GenWork work(filesOf(smallModule()), "", Json::object(), 1, "town");
    work.deleteFile("maps/stray.json");
    EXPECT_EQ(work.read("maps/stray.json"), nullptr);
    const auto present = work.presentPaths();
    EXPECT_EQ(std::count(present.begin(), present.end(), "maps/stray.json"), 0);
    // A deleted file differs from one that never existed: edit() throws here, whereas the unknown
    // spells.json below starts as an empty object. This keeps a run from bringing a file back by
    // accident; putFile() is the way to do that.
    EXPECT_THROW(work.edit("maps/stray.json"), kestrune::GenTypeError);
    work.putFile("maps/stray.json", Json{{"id", "stray"}});
    ASSERT_NE(work.read("maps/stray.json"), nullptr);
    EXPECT_EQ(work.edit("maps/stray.json"), (Json{{"id", "stray"}}));
    // A file the module lacks, or one that is not an object, edits as {}.
    EXPECT_EQ(work.edit("spells.json"), Json::object());
}

TEST(GenWork, DeletingAMapUnlistsItReleasesItsNamesAndStripsEntrancesAtTheEnd) {
    GenWork work(filesOf(smallModule()), "", Json::object(), 1, "town");
    // The run's own new map also points at x, so the stripping of entrances is checked on a file
    // the run made as well as on one of the module's.
    work.putEntity("maps/new.json", "entrances", Json{{"id", "e"}, {"target", "x"}});
    // One call has several effects: the file goes, module.json loses one listing, and the place
    // id, the ids of the people on the map and all their names become free again.
    work.deleteFile("maps/x.json");
    EXPECT_EQ(work.read("module.json")->at("maps"), Json::parse(R"(["world","x"])"));  // the first "x" only
    EXPECT_FALSE(work.placeIds().contains("x"));
    EXPECT_FALSE(work.npcIds().contains("ann"));
    EXPECT_FALSE(work.names().taken.contains("ashford"));
    EXPECT_FALSE(work.names().taken.contains("ann crane"));
    EXPECT_EQ(work.placeId("X"), "x");  // the freed id comes back

    // The second argument is the path to show, which comes back in the result's show field.
    const auto result = work.finish("Generate town", std::string("maps/new.json"));
    const Json* world = work.read("maps/world.json");
    ASSERT_NE(world, nullptr);
    // Two of the world's three entrances led to x, at (1,1) and (3,3). Just the one to the cave at
    // (2,2) is left.
    EXPECT_EQ(world->at("entrances"), Json::parse(R"([{"x":2,"y":2,"target":"cave"}])"));
    EXPECT_EQ(work.read("maps/new.json")->at("entrances"), Json::array());
    EXPECT_EQ(result.show, std::optional<std::string>("maps/new.json"));
    std::vector<std::string> paths;
    for (const auto& [path, value] : result.files) paths.push_back(path);
    // Files come in the order in which the run first touched them. maps/world.json follows
    // module.json because its entrances are stripped at the end, and the record closes the list.
    EXPECT_EQ(paths, (std::vector<std::string>{"maps/new.json", "maps/x.json", "module.json", "maps/world.json",
                                               "generator.json"}));
    // Index 1 is maps/x.json. A deletion is reported as a path with no value, so whoever writes
    // the result can tell it from a file to be stored.
    EXPECT_FALSE(result.files[1].second.has_value());
}

TEST(GenWork, IdMakersSlugAndNumberAndReuseFreedIds) {
    GenWork work(filesOf(smallModule()), "", Json::object(), 1, "town");
    // The slug drops the leading article and joins the words with underscores. The id is taken as
    // soon as it is handed out, so the same name asked for again gives old_mill_2 although no such
    // person has been put into a file yet.
    EXPECT_EQ(work.npcId("The Old Mill"), "old_mill");
    EXPECT_EQ(work.npcId("The Old Mill"), "old_mill_2");
    // The module already has a shop old_shop, so a fresh request starts numbering at 2.
    EXPECT_EQ(work.shopId("Old Shop"), "old_shop_2");
    work.putEntity("maps/world.json", "npcs", Json{{"id", "old_mill"}, {"name", "Miller Jo"}});
    // The test adds the name itself, so that the check below proves removeEntity() released it and
    // not that it was never there.
    work.names().taken.insert("miller jo");
    work.removeEntity("maps/world.json", "npcs", "old_mill");
    EXPECT_FALSE(work.names().taken.contains("miller jo"));
    // Without the release this would number on to old_mill_3, since old_mill_2 is still taken.
    EXPECT_EQ(work.npcId("Old Mill"), "old_mill");
    work.removeEntity("shops.json", "shops", "old_shop");
    EXPECT_EQ(work.shopId("old shop"), "old_shop");
    // Removing the last entry leaves an empty list under the key, not a missing key.
    EXPECT_TRUE(work.read("shops.json")->at("shops").empty());
    // The "name" key of this map holds text, and an entity can only be removed from a list, so the
    // call throws instead of ignoring the request.
    EXPECT_THROW(work.removeEntity("maps/world.json", "name", "x"), kestrune::GenTypeError);
}

TEST(GenWork, IsGeneratedJudgesTheModuleAsTheRunFoundIt) {
    GenFiles files = smallModule();
    const Json generated = Json::parse(R"({"id":"gen","name":"Made"})");
    // The content is stored exactly as it was hashed for the record, so maps/gen.json counts as
    // untouched. maps/edited.json is recorded with that same hash but holds something else, which
    // is how an edit by hand shows.
    files["maps/gen.json"] = generated;
    files["maps/edited.json"] = Json::parse(R"({"id":"edited","name":"Changed by hand"})");
    kestrune::GenRecord record;
    kestrune::GenRun run;
    run.id = "run_1";
    run.tool = "town";
    run.items.push_back({"maps/gen.json", std::nullopt, std::nullopt, kestrune::jsonHash(generated)});
    run.items.push_back({"maps/edited.json", std::nullopt, std::nullopt, kestrune::jsonHash(generated)});
    record.add(run);
    files["generator.json"] = record.toJson();
    GenWork work(filesOf(files), "", Json::object(), 1, "town");
    // A path with no file counts as generated: there is no author's work there that a run could
    // overwrite.
    EXPECT_TRUE(work.isGenerated("maps/missing.json"));
    EXPECT_FALSE(work.isGenerated("maps/x.json"));  // made by hand
    EXPECT_TRUE(work.isGenerated("maps/gen.json"));
    EXPECT_FALSE(work.isGenerated("maps/edited.json"));
    // The new content no longer matches the recorded hash, yet the answer must not change. The
    // check looks at the base files, since a run would otherwise take its own output for an
    // author's edit.
    work.putFile("maps/gen.json", Json{{"id", "gen"}, {"name", "Other"}});
    EXPECT_TRUE(work.isGenerated("maps/gen.json"));  // the run's own changes do not count
}

TEST(GenWork, RemoveRunKeepsEditsTilesArenasAndShopsStillInUse) {
    GenFiles files = smallModule();
    const Json town = Json::parse(
        R"({"id":"t","name":"Saltmere","npcs":[{"id":"t_keeper","name":"Kit Keel","shop":"t_inn"}]})");
    const Json other = Json::parse(R"({"id":"o","name":"Old Town","npcs":[{"id":"o_folk","name":"Ned Nash"}]})");
    const Json edited = Json::parse(R"({"id":"x","name":"Ashford"})");
    const Json innShop = Json::parse(R"({"id":"t_inn","name":"The Inn"})");
    const Json bakery = Json::parse(R"({"id":"t_food","name":"The Bakery"})");
    files["maps/t.json"] = town;
    files["maps/o.json"] = other;
    files["module.json"]["maps"] = Json::parse(R"(["world","x","t","o"])");
    // This replaces the fixture's shop list, so both shops belong to the run and the list can end
    // up empty.
    files["shops.json"] = Json{{"shops", Json::array({innShop, bakery})}};
    files["arenas.json"] = Json::array();
    kestrune::GenRun run;
    run.id = "run_1";
    run.tool = "world";
    // The hash for maps/x.json is taken from a shorter object than the fixture's map, which makes
    // that file look edited. The other hashes match what the files hold.
    run.items = {
        {"maps/t.json", std::nullopt, std::nullopt, kestrune::jsonHash(town)},
        {"maps/o.json", std::nullopt, std::nullopt, kestrune::jsonHash(other)},
        {"maps/x.json", std::nullopt, std::nullopt, kestrune::jsonHash(Json{{"id", "x"}})},
        {"tiles.json", std::nullopt, std::nullopt, kestrune::jsonHash(files["tiles.json"])},
        {"shops.json", "shops", "t_inn", kestrune::jsonHash(innShop)},
        {"shops.json", "shops", "t_food", kestrune::jsonHash(bakery)},
    };
    GenWork work(filesOf(files), "", Json::object(), 1, "world");
    EXPECT_TRUE(work.npcIds().contains("t_keeper"));
    // The second argument names paths the run is about to write again. Such a file is neither
    // deleted nor counted, but the ids and names in it are released so that the new version can
    // use them.
    const int removed = work.removeRun(run, {"maps/t.json"});
    EXPECT_EQ(removed, 3);  // maps/o.json and both shops
    EXPECT_NE(work.read("maps/t.json"), nullptr);             // kept for the run to write again
    EXPECT_FALSE(work.npcIds().contains("t_keeper"));        // ... with its people released
    EXPECT_FALSE(work.names().taken.contains("kit keel"));
    EXPECT_FALSE(work.names().taken.contains("saltmere"));
    EXPECT_EQ(work.read("maps/o.json"), nullptr);
    EXPECT_FALSE(work.names().taken.contains("ned nash"));
    EXPECT_NE(work.read("maps/x.json"), nullptr);  // edited by hand
    // The hash of tiles.json matches its record, so no edit explains why it stays; the log still
    // lists it in the same line as the edited map.
    EXPECT_NE(work.read("tiles.json"), nullptr);
    // The inn's keeper stands on a map the run writes again, so the inn goes
    // with the run and is made again.
    EXPECT_TRUE(work.read("shops.json")->at("shops").empty());
    EXPECT_FALSE(work.shopIds().contains("t_inn"));
    EXPECT_EQ(work.log(), (std::vector<std::string>{
                              "Kept what you edited: maps/x.json, tiles.json (check its entrance and exit)."}));
}

TEST(GenWork, RemoveRunKeepsAShopWhoseKeeperStandsOnAMapOutsideKeep) {
    GenFiles files = smallModule();
    const Json shop = Json::parse(R"({"id":"old_shop","name":"Old Shop"})");
    // The keeper is added to maps/world.json, which is neither among the run's items nor passed as
    // a path to keep, so the reference counts.
    files["maps/world.json"]["npcs"].push_back(Json::parse(R"({"id":"k","shop":"old_shop"})"));
    kestrune::GenRun run;
    run.id = "run_1";
    // The hash matches the shop in the module, so the shop is unedited and would go if no keeper
    // named it.
    run.items = {{"shops.json", "shops", "old_shop", kestrune::jsonHash(shop)}};
    GenWork work(filesOf(files), "", Json::object(), 1, "world");
    EXPECT_EQ(work.removeRun(run), 0);
    EXPECT_EQ(work.read("shops.json")->at("shops").size(), 1u);
    EXPECT_EQ(work.log(),
              (std::vector<std::string>{"Kept what the files that stay still use: old_shop (shops.json)."}));
}

// What a run made stays while something that stays names it: a hand-made
// map, an edited place, a hand-made record, or another thing of the run
// kept for that reason. A file the run writes again, a file that goes whole
// and an entity that goes name nothing.
TEST(GenWork, RemoveRunSparesWhatTheFilesThatStayStillName) {
    const auto entity = [](const char* text) { return Json::parse(text); };
    const Json shard = entity(R"({"id":"shard","name":"Shard"})");
    const Json coin = entity(R"({"id":"coin","name":"Coin"})");
    const Json lure = entity(R"({"id":"lure","name":"Lure"})");
    const Json junk = entity(R"({"id":"junk","name":"Junk"})");
    const Json bone = entity(R"({"id":"bone","name":"Bone"})");
    const Json found = entity(R"({"id":"found","type":"int"})");
    const Json seen = entity(R"({"id":"seen","type":"int"})");
    const Json gone = entity(R"({"id":"gone","type":"bool"})");
    // The lure is named only as a key of the stock table, and the bazaar is itself a thing of the
    // run. The lure can stay only if references are followed again after the bazaar has been
    // spared.
    const Json bazaar = entity(R"({"id":"bazaar","kind":"guild","stock":{"lure":5}})");
    const Json boss = entity(R"({"id":"boss","name":"Boss"})");
    const Json wolf = entity(R"({"id":"wolf","name":"Wolf"})");
    // This has to equal the entry in maps/hand.json exactly, or its hash would mark the runner as
    // edited and he would stay, and the bone with him.
    const Json runner =
        entity(R"({"id":"runner","name":"Rex Runner","topics":[{"words":["bone"],"actions":[{"give":"bone"}]}]})");
    // The record gets the hash of this version while the module holds "Renamed Cave", so the
    // dungeon counts as edited.
    const Json generatedCave = entity(R"({"id":"d","name":"Dark Cave","rooms":[]})");
    const Json place = entity(R"({"id":"o","name":"Oldtown","npcs":[{"id":"o_folk","topics":[
        {"words":["coin"],"actions":[{"give":"coin"}]}]}]})");

    GenFiles files = smallModule();
    // The spear is not among the run's items, so it must stay although nothing names it.
    files["items.json"] = Json{{"items", {shard, coin, lure, junk, bone, entity(R"({"id":"spear"})")}}};
    files["variables.json"] = Json{{"variables", {found, seen, gone}}};
    files["shops.json"]["shops"].push_back(bazaar);
    files["monsters.json"] = Json{{"monsters", {boss, wolf}}};
    // Made by hand: a keeper of the run's shop, and a sage whose talk
    // names a variable, an item and, in a placeholder, another variable.
    files["maps/hand.json"] = entity(R"j({"id":"hand","name":"Handmade","npcs":[
        {"id":"keeper","shop":"bazaar"},
        {"id":"sage","topics":[{"words":["job"],"if":"found >= 1 && has_item(\"shard\")","text":"{var:seen} times."}]},
        {"id":"runner","name":"Rex Runner","topics":[{"words":["bone"],"actions":[{"give":"bone"}]}]}]})j");
    // Generated, then edited by hand: its room still holds the run's boss.
    files["dungeons/d.json"] = entity(R"({"id":"d","name":"Renamed Cave",
        "rooms":[{"id":"r","monsters":[{"monster":"boss","x":5,"y":5}]}]})");
    files["maps/o.json"] = place;
    // This map is not an item of the run. It is passed to removeRun() as a path to be written
    // again, so its mentions of junk and gone hold nothing back.
    files["maps/t.json"] = entity(R"({"id":"t","npcs":[{"id":"t_folk","topics":[
        {"words":["junk"],"actions":[{"give":"junk"},{"set":"gone","value":true}]}]}]})");
    files["module.json"]["maps"] = Json::parse(R"(["world","x","hand","o","t"])");
    files["module.json"]["dungeons"] = Json::parse(R"(["cave","d"])");

    kestrune::GenRun run;
    run.id = "run_1";
    run.items = {{"maps/o.json", std::nullopt, std::nullopt, kestrune::jsonHash(place)},
                 {"dungeons/d.json", std::nullopt, std::nullopt, kestrune::jsonHash(generatedCave)}};
    // The tuples carry pointers to the objects above, which outlive the loop. Each item gets its
    // id and hash from the same object, so all of these entities count as unedited.
    for (const auto& [path, list, value] :
         {std::tuple{"items.json", "items", &shard}, std::tuple{"items.json", "items", &coin},
          std::tuple{"items.json", "items", &lure}, std::tuple{"items.json", "items", &junk},
          std::tuple{"items.json", "items", &bone}, std::tuple{"variables.json", "variables", &found},
          std::tuple{"variables.json", "variables", &seen}, std::tuple{"variables.json", "variables", &gone},
          std::tuple{"shops.json", "shops", &bazaar}, std::tuple{"monsters.json", "monsters", &boss},
          std::tuple{"monsters.json", "monsters", &wolf}, std::tuple{"maps/hand.json", "npcs", &runner}}) {
        run.items.push_back({path, std::string(list), value->at("id").get<std::string>(), kestrune::jsonHash(*value)});
    }

    GenWork work(filesOf(files), "", Json::object(), 1, "adventure");
    // maps/o.json, coin, junk, bone, gone, wolf and the runner.
    EXPECT_EQ(work.removeRun(run, {"maps/t.json"}), 7);
    const auto ids = [&work](const std::string& path) {
        std::vector<std::string> out;
        // Cuts the five characters of ".json" to get the list key: "items.json" gives "items".
        // That works only for files at the top level whose list is named after them, so the people
        // of maps/hand.json are counted separately.
        const std::string key = path.substr(0, path.size() - 5);
        for (const Json& entry : work.read(path)->at(key)) out.push_back(entry.at("id").get<std::string>());
        return out;
    };
    EXPECT_EQ(work.read("maps/o.json"), nullptr);
    // The shard is named in the sage's condition and the lure in the bazaar's stock. The coin was
    // given only on maps/o.json, which goes, the junk only on the map to be rewritten, and the
    // bone only by the runner, who goes himself.
    EXPECT_EQ(ids("items.json"), (std::vector<std::string>{"shard", "lure", "spear"}));
    // The condition text names found, and the placeholder {var:seen} inside spoken text names
    // seen, so both kinds of text have to be searched.
    EXPECT_EQ(ids("variables.json"), (std::vector<std::string>{"found", "seen"}));
    EXPECT_EQ(ids("shops.json"), (std::vector<std::string>{"old_shop", "bazaar"}));
    EXPECT_EQ(ids("monsters.json"), (std::vector<std::string>{"boss"}));
    // The keeper and the sage stay; the runner was the run's own addition to a map made by hand,
    // so he goes without the map going.
    EXPECT_EQ(work.read("maps/hand.json")->at("npcs").size(), 2u);
    // Edits get the first line and references the second. The second groups the ids by file, in
    // the order of the run's items.
    EXPECT_EQ(work.log(),
              (std::vector<std::string>{
                  "Kept what you edited: dungeons/d.json (check its entrance and exit).",
                  "Kept what the files that stay still use: shard, lure (items.json); found, seen (variables.json); "
                  "bazaar (shops.json); boss (monsters.json)."}));
}

// Without an author's edit nothing names what the run made, and all of it
// goes without a note.
TEST(GenWork, RemoveRunOfAnUneditedRunTakesEverything) {
    // The keeper names the inn by his shop, and the key and the variable in both his condition and
    // his actions. These references would hold all three back if the map carrying them did not go
    // in the same call.
    const Json town = Json::parse(R"j({"id":"o","name":"Oldtown","npcs":[
        {"id":"o_keeper","shop":"o_inn","topics":[{"words":["x"],"if":"has_item(\"key\") && met > 0",
         "actions":[{"take":"key"},{"set":"met","value":1}]}]}]})j");
    const Json key = Json::parse(R"({"id":"key","name":"Key"})");
    const Json met = Json::parse(R"({"id":"met","type":"int"})");
    const Json inn = Json::parse(R"({"id":"o_inn","kind":"inn","prices":{"room":5}})");
    GenFiles files = smallModule();
    files["maps/o.json"] = town;
    files["items.json"] = Json{{"items", {key}}};
    files["variables.json"] = Json{{"variables", {met}}};
    files["shops.json"]["shops"].push_back(inn);
    kestrune::GenRun run;
    run.id = "run_1";
    run.items = {{"maps/o.json", std::nullopt, std::nullopt, kestrune::jsonHash(town)},
                 {"items.json", "items", "key", kestrune::jsonHash(key)},
                 {"variables.json", "variables", "met", kestrune::jsonHash(met)},
                 {"shops.json", "shops", "o_inn", kestrune::jsonHash(inn)}};
    GenWork work(filesOf(files), "", Json::object(), 1, "adventure");
    EXPECT_EQ(work.removeRun(run), 4);
    EXPECT_TRUE(work.read("items.json")->at("items").empty());
    EXPECT_TRUE(work.read("variables.json")->at("variables").empty());
    // The one shop left is the fixture's old_shop, which the run never recorded.
    EXPECT_EQ(work.read("shops.json")->at("shops").size(), 1u);
    EXPECT_TRUE(work.log().empty());
}

TEST(GenWork, FinishAppendsAddedTilesAndHashesEveryItem) {
    GenWork work(filesOf(smallModule()), "2025-03-04", Json{{"size", "town"}}, 9, "town");
    // Asking for a tile only notes it. The fixture's tiles.json knows just grass, so both tiles
    // are missing and finish() has to add them.
    work.tiles().use("road");
    work.tiles().use("forest");
    work.putFile("maps/t.json", Json{{"id", "t"}});
    work.putEntity("shops.json", "shops", Json{{"id", "s"}});
    const auto result = work.finish("Generate town T", std::string("maps/t.json"));
    EXPECT_EQ(result.notes, (std::vector<std::string>{"Added 2 tile(s): road, forest"}));
    const Json* tiles = work.read("tiles.json");
    ASSERT_NE(tiles, nullptr);
    // One tile from the module plus two added ones, in the order in which they were asked for.
    ASSERT_EQ(tiles->at("tiles").size(), 3u);
    EXPECT_EQ(tiles->at("tiles")[1].at("id"), "road");
    EXPECT_EQ(tiles->at("tiles")[2].at("id"), "forest");

    // finish() also puts the record into the run's own files, so read() returns the new
    // generator.json.
    const auto record = kestrune::GenRecord::fromJson(*work.read("generator.json"));
    ASSERT_EQ(record.runs.size(), 1u);
    const auto& run = record.runs[0];
    EXPECT_EQ(run.main, std::optional<std::string>("maps/t.json"));
    EXPECT_EQ(run.params, (Json{{"size", "town"}}));
    // The map, the shop, then one item for each added tile. The path given to finish() as the one
    // to show is recorded as the run's main file.
    ASSERT_EQ(run.items.size(), 4u);
    EXPECT_EQ(run.items[0].hash, kestrune::jsonHash(Json{{"id", "t"}}));
    EXPECT_EQ(run.items[2].id, std::optional<std::string>("road"));
    // The hash is that of the tile entry as it stands in the file, so a later run can tell whether
    // the author has changed it.
    EXPECT_EQ(run.items[3].hash, kestrune::jsonHash(tiles->at("tiles")[2]));
}

// A hand-made map whose rows hold a character the legend lacks, and a row
// shorter than the width: one generated edit must leave both as they were.
TEST(GenWork, WritingAnEditedHandMadeMapKeepsCharactersWithoutLegend) {
    GenFiles files = smallModule();
    files["maps/hand.json"] =
        Json::parse(R"({"id":"hand","width":4,"height":3,"legend":{".":"grass","#":"wall"},
                        "rows":["..Q.","#..","Q.#."]})");
    GenWork work(filesOf(files), "", Json::object(), 1, "world");
    kestrune::TileGrid grid = kestrune::decodeGrid(*work.read("maps/hand.json"));
    // The Q has no legend entry, so the grid holds an empty id there and the character itself is
    // lost to it. writeGrid() can only keep it by looking at the map's old rows.
    EXPECT_EQ(grid.at(2, 0), "");
    grid.set(1, 1, "wall");
    Json& map = work.edit("maps/hand.json");
    kestrune::writeGrid(map, grid);
    // Only the cell at (1,1) changes, from "." to "#". The second row stays three characters long,
    // without being padded to the width of 4.
    EXPECT_EQ(map.at("rows"), Json::parse(R"(["..Q.","##.","Q.#."])"));
    EXPECT_EQ(map.at("legend"), Json::parse(R"({".":"grass","#":"wall"})"));

    // A new tile never takes the author's character.
    grid.set(3, 0, "letter_q");
    kestrune::writeGrid(map, grid);
    const std::string top = map.at("rows")[0].get<std::string>();
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top.substr(0, 3), "..Q");
    EXPECT_NE(top[3], 'Q');
    // The fourth character of the row, whichever was chosen, must lead to the new tile through the
    // legend.
    EXPECT_EQ(map.at("legend").at(top.substr(3)), "letter_q");
    const auto result = work.finish("Generate world");
    EXPECT_EQ(result.files.front().first, "maps/hand.json");
}

TEST(GenWork, RemoveRunNamesTheEditedFileItKept) {
    GenFiles files = smallModule();
    kestrune::GenRun run;
    run.id = "run_1";
    // The recorded hash is that of {"id":"x"}, while the fixture's map also has a name and a
    // person, so the file counts as edited.
    run.items = {{"maps/x.json", std::nullopt, std::nullopt, kestrune::jsonHash(Json{{"id", "x"}})}};
    GenWork work(filesOf(files), "", Json::object(), 1, "town");
    EXPECT_EQ(work.removeRun(run), 0);
    EXPECT_NE(work.read("maps/x.json"), nullptr);
    EXPECT_EQ(work.log(), (std::vector<std::string>{
                              "Kept what you edited: maps/x.json (check its entrance and exit)."}));
}

// A file an earlier run made and that this run changes stays as generated
// unless the author had edited it before this run began.
TEST(GenWork, FinishGivesTheEarlierRunsUneditedFilesItChangedTheirNewHash) {
    const Json made = Json::parse(R"({"id":"a","name":"Made"})");
    GenFiles files = smallModule();
    files["maps/a.json"] = made;
    files["maps/b.json"] = Json::parse(R"({"id":"b","name":"Renamed by hand"})");
    files["maps/c.json"] = made;
    kestrune::GenRecord record;
    kestrune::GenRun earlier;
    earlier.id = "run_1";
    earlier.tool = "town";
    for (const char* path : {"maps/a.json", "maps/b.json", "maps/c.json"}) {
        earlier.items.push_back({path, std::nullopt, std::nullopt, kestrune::jsonHash(made)});
    }
    record.add(earlier);
    files["generator.json"] = record.toJson();

    GenWork work(filesOf(files), "", Json::object(), 2, "folk");
    // Adding a key changes the hash of both files. For maps/a.json the record must follow, or the
    // next run would take this change for the author's; maps/c.json is left alone as a control.
    work.edit("maps/a.json")["entrances"] = Json::array();
    work.edit("maps/b.json")["entrances"] = Json::array();
    work.finish("Generate 0 townsfolk");
    const auto after = kestrune::GenRecord::fromJson(*work.read("generator.json"));
    ASSERT_EQ(after.runs.size(), 2u);
    const auto& items = after.runs[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].hash, kestrune::jsonHash(*work.read("maps/a.json")));
    // Giving this file a new hash would make the author's renaming look generated, and a later
    // removeRun() could then delete it.
    EXPECT_EQ(items[1].hash, kestrune::jsonHash(made)) << "edited before the run: still edited";
    EXPECT_EQ(items[2].hash, kestrune::jsonHash(made));
    // The lookup reads the files as they stand after the run, so the refreshed hash of the first
    // item matches and the old hash of the second does not.
    const kestrune::FileLookup end = work.lookup();
    EXPECT_FALSE(kestrune::GenRecord::edited(items[0], end));
    EXPECT_TRUE(kestrune::GenRecord::edited(items[1], end));
}

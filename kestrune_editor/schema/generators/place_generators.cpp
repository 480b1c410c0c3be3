/*
 * Turns the answers of three forms into a new town, a new dungeon or more people for a town. Each
 * wizard ties together a list of fields, starting answers, a check against the open module and a
 * build step that hands the module's files and today's date to a run. A run collects its changes
 * in one GenWork, and for a town or dungeon the order counts: the earlier run is taken away first,
 * then the entrance's map is read, then names are chosen from its terrain. The entrance comes
 * after the place itself, because it needs the id the generator returns. That id is put into the
 * recorded answers before the work is finished, so that a later run can make the same place again.
 */
#include "kestrune_editor/schema/generators/place_generators.hpp"

#include <utility>
#include <vector>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/generator_fields.hpp"
#include "kestrune_engine/data/map_size.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/place_entrance.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune {

namespace {

using generator_fields::boolean;
using generator_fields::choice;
using generator_fields::consent;
using generator_fields::integer;

// The id goes into the path unchecked, so an empty one gives "maps/.json". Callers that treat an
// empty map as "no entrance" must test for it before they come here.
std::string mapFile(const std::string& id) { return "maps/" + id + ".json"; }
std::string dungeonFile(const std::string& id) { return "dungeons/" + id + ".json"; }

// Tells a missing or non-whole answer apart from a real 0, which a reader with a default cannot
// do. positionError needs this: a blank x must ask for a position, not stand for column 0.
std::optional<int64_t> wholeAnswer(const Json& values, const std::string& key) {
    const Json* value = answerAt(values, key);
    if (value == nullptr || !isWholeNumber(*value)) return std::nullopt;
    return wholeNumber(*value);
}

// The id of the place an earlier run made, which that run recorded in its
// answers. Only generator.json gives it, so it is taken only when it is a
// plain id that can name a file of the module; otherwise the run makes a new
// id.
std::optional<std::string> recordedId(const Json& values) {
    // The text goes into a path through mapFile or dungeonFile, so the id check has to come before
    // any use of it.
    const std::string id = answerText(values, "id");
    if (!isValidId(id)) return std::nullopt;
    return id;
}

// The fields of the entrance on an existing map, after the place's own.
void addEntranceFields(std::vector<FieldSpec>& fields, const std::string& place) {
    // Not required: leaving it empty is how the author asks for a place without an entrance.
    fields.push_back(FieldSpec{.key = "map", .kind = FieldKind::ref, .label = "Entrance on map", .ref = RefKind::mapFile});
    // x and y have a least value but no greatest one, since the form is built once, before any map
    // is chosen. positionError compares them with the size of the chosen map.
    fields.push_back(integer("x", std::nullopt, std::nullopt, 0, std::nullopt));
    fields.push_back(integer("y", std::nullopt, std::nullopt, 0, std::nullopt));
    // The label is quoted word for word in targetError's message, so change both together.
    fields.push_back(consent("replace", "Replace my edits",
                             "This " + place + " was edited since it was generated. Tick to replace it."));
    fields.push_back(seedField());
}

// The entrance position: none without a map (then no entrance is made).
std::optional<std::string> positionError(const WizardContext& context, const Json& values) {
    // Leaving here also means that x and y may stay blank, or hold leftovers, when no map is
    // chosen.
    const std::string id = answerText(values, "map");
    if (id.empty()) return std::nullopt;
    const Json* map = context.get(JsonPath(mapFile(id)));
    if (map == nullptr || !map->is_object()) return "No map \"" + id + "\"";
    const auto x = wholeAnswer(values, "x");
    const auto y = wholeAnswer(values, "y");
    if (!x || !y) return "Choose the position on " + id + " (x, y)";
    // Positions count from 0, so the width and height themselves lie outside: on a 64x48 map (63,
    // 47) passes and (64, 0) is refused. Both lower bounds are tested here too, because
    // wholeAnswer takes negative numbers.
    const MapSize size = mapSizeOf(*map);
    if (*x >= 0 && *x < size.width && *y >= 0 && *y < size.height) return std::nullopt;
    return "Position outside " + id + " (" + std::to_string(size.width) + "x" + std::to_string(size.height) + ")";
}

// The file of the place being regenerated, when it was edited or made by
// hand.
std::optional<std::string> targetError(const WizardContext& context, const Json& values,
                                       std::string (*file)(const std::string&)) {
    // Without a recorded id the run makes a new one, so there is no earlier file whose edits could
    // be lost.
    const auto id = recordedId(values);
    if (!id) return std::nullopt;
    // The tick is looked at before the file, so a consented run passes whatever state the file is
    // in.
    if (answerBool(values, "replace")) return std::nullopt;
    // The caller's function picks the folder: mapFile for a town, dungeonFile for a dungeon.
    if (const auto reason = authoredReason(context, file(*id))) return *reason + ". Tick \"Replace my edits\".";
    return std::nullopt;
}

// Where the new place's entrance goes, and what the map tells of that spot.
struct Site {
    // None: no entrance, plains.
    std::optional<std::string> map;
    // Has a meaning only while map is set; without a map no entrance is placed.
    Position cell;
    // Also steers the generated name, and a dungeon's kind when that was left empty, so it needs a
    // value even without a map.
    std::string terrain = "plains";
    // An empty grid stands in until siteOf decodes the chosen map. buildTown asks it about
    // wrapping only when map is set.
    TileGrid grid{0, 0, ""};
};

// Reads through the work and not through the wizard's context, so it sees the module as it stands
// after forgetPlace. A missing map throws here, although positionError refuses it in the form,
// because the build functions can also be called without that check.
Site siteOf(const GenWork& work, const Json& values) {
    Site site;
    const std::string id = answerText(values, "map");
    if (id.empty()) return site;
    const Json* map = work.read(mapFile(id));
    if (map == nullptr || !map->is_object()) throw GenArgumentError("no map " + id);
    site.map = id;
    site.cell = Position{answerInt(values, "x", 0), answerInt(values, "y", 0)};
    site.grid = decodeGrid(*map);
    // Taken before putEntrance changes the map, so this is the ground the place stands on and not
    // its own entrance.
    site.terrain = terrainTagAt(site.grid, site.cell);
    return site;
}

// The run begins by taking away what the earlier run of this place made and
// the author left alone. The place's own file is kept out of the removal,
// edited or not: the new place is written over it under the same id, so the
// notes never tell of keeping what the run then replaces. Of the old place
// only the people that a staying file names come into the new one.
void forgetPlace(GenWork& work, const std::optional<std::string>& file) {
    // No file means that no earlier run is recorded, and then nothing is removed.
    if (file) forgetOldRun(work, *file);
}

// The tile that stands for the town on the entrance's map. A hamlet shares the village tile, and
// so does any size not named here.
std::string townTile(const std::string& size) {
    if (size == "city") return "castle";
    if (size == "town") return "town";
    return "village";
}

// The keys are the contract with townParams, which reads the answers back by the same names; a key
// changed here alone would make its answer fall back to the default.
std::vector<FieldSpec> townFields() {
    std::vector<FieldSpec> fields;
    fields.push_back(FieldSpec{.key = "name", .kind = FieldKind::text, .help = "Empty: a generated name.", .nameKind = "town"});
    fields.push_back(namesField());
    fields.push_back(choice("size", std::nullopt, {"hamlet", "village", "town", "city"}, "village"));
    fields.push_back(integer("tier", "Wealth (1-5)", 1, kTownTier, "Better stock and higher prices."));
    // No default stands here: the ticks a new form starts with are set by townGenerator's starting
    // answers, which leave out reagents, guild and stable.
    fields.push_back(FieldSpec{
        .key = "services",
        .kind = FieldKind::flags,
        .options = {"weapons", "armour", "food", "healer", "inn", "tavern", "reagents", "guild", "stable"}});
    fields.push_back(integer("folk", "Townsfolk", 6, kTownFolk));
    addEntranceFields(fields, "town");
    return fields;
}

// Read back by dungeonParams under the same keys, with the entrance's fields read by siteOf and
// positionError.
std::vector<FieldSpec> dungeonFields() {
    std::vector<FieldSpec> fields;
    fields.push_back(FieldSpec{.key = "name",
                               .kind = FieldKind::text,
                               .help = "Empty: a generated name that fits the kind and the terrain.",
                               .nameKind = "site"});
    fields.push_back(namesField());
    // An empty choice is a real answer here: buildDungeon then picks a kind that suits the
    // terrain.
    fields.push_back(choice("kind", std::nullopt,
                            {"cave", "crypt", "ruin", "tower", "mine", "temple", "fort", "lair", "lab", "bunker",
                             "sewer", "wreck"},
                            std::nullopt, "Room decorations and field kinds. Empty: chosen from the terrain."));
    // The options are texts, as in other choices; dungeonParams turns them into the numbers 8 and
    // 16.
    fields.push_back(choice("size", std::nullopt, {"8", "16"}, "8", "Cells per side of a level."));
    fields.push_back(integer("levels", std::nullopt, 3, kDungeonLevels));
    fields.push_back(integer("danger", "Danger (1-5)", 2, kDungeonDanger, "Stronger monsters, more traps and fields."));
    // The generator holds a small dungeon's rooms to fewer still.
    fields.push_back(integer("rooms", "Rooms per level", 1, kDungeonRooms));
    fields.push_back(boolean("boss", "Boss room on the last level", true));
    addEntranceFields(fields, "dungeon");
    return fields;
}

// Has neither an entrance nor a tick for replacing, because this run adds people to a town that is
// already there. The town is therefore required.
std::vector<FieldSpec> folkFields() {
    std::vector<FieldSpec> fields;
    fields.push_back(FieldSpec{.key = "map", .kind = FieldKind::ref, .label = "Town", .ref = RefKind::mapFile, .required = true});
    fields.push_back(integer("count", "How many", 5, kFolkFormCount));
    fields.push_back(namesField());
    fields.push_back(seedField());
    return fields;
}

} // namespace

// The ranges come from the form itself, so the form and the run cannot disagree about them. Asking
// for the form builds the wizard on first use, so nothing that builds the wizard's fields may call
// this function.
TownParams townParams(const Json& values) {
    const std::vector<FieldSpec>& form = townGenerator().fields;
    TownParams params;
    params.name = answerText(values, "name");
    params.id = recordedId(values);
    params.size = answerText(values, "size");
    // Only an empty size is replaced; another unknown text is passed on as it is.
    if (params.size.empty()) params.size = "village";
    params.tier = answerCount(form, values, "tier", 1);
    // Whatever services the settings start with are dropped first, so a form with no ticks gives a
    // town without services. A missing answer, or one that is not a list, ends the same way.
    params.services.clear();
    if (const auto services = values.find("services"); services != values.end() && services->is_array()) {
        for (const Json& service : *services) params.services.push_back(textOf(service));
    }
    params.folk = answerCount(form, values, "folk", 6);
    return params;
}

// Leaves kind and name empty when they are unanswered. buildDungeon fills them in later, since
// both depend on the terrain at the entrance.
DungeonParams dungeonParams(const Json& values) {
    const std::vector<FieldSpec>& form = dungeonGenerator().fields;
    DungeonParams params;
    params.kind = answerText(values, "kind");
    params.name = answerText(values, "name");
    params.id = recordedId(values);
    // Anything but the exact text "16" gives 8, also a missing answer.
    params.size = answerText(values, "size") == "16" ? 16 : 8;
    params.levels = answerCount(form, values, "levels", 3);
    params.danger = answerCount(form, values, "danger", 2);
    params.rooms = answerCount(form, values, "rooms", 1);
    params.boss = answerBool(values, "boss", true);
    return params;
}

// Files, date and answers all come in as arguments, so the run itself asks neither the open editor
// nor the clock. Without a seed answer the seed is 1.
WizardResult buildTown(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date) {
    GenWork work(std::move(files), date, runParams(values), answerInt(values, "seed", 1), "town");
    TownParams params = townParams(values);
    // Has to come before siteOf and knownSites, which would otherwise read a map that still holds
    // what the earlier run put there.
    forgetPlace(work, params.id ? std::optional(mapFile(*params.id)) : std::nullopt);
    const Site site = siteOf(work, values);
    if (site.map) {
        // The pointer can be followed without a test, since siteOf has thrown already if the map
        // is missing or is not an object.
        const Json& map = *work.read(mapFile(*site.map));
        const Json* name = memberOf(map, "name");
        params.region = name != nullptr ? textOf(*name) : "";
        params.known = knownSites(work, *site.map);
        // The sizes are passed on only for a map whose edges join; on other maps the settings keep
        // their starting values.
        if (site.grid.wraps()) {
            params.wrapWidth = site.grid.width();
            params.wrapHeight = site.grid.height();
        }
        params.map = site.map;
        params.cell = site.cell;
    }
    // Waits for the site because the name depends on the terrain. The chosen name also goes into
    // the title of the finished work.
    if (params.name.empty()) params.name = work.names().town(site.terrain);
    params.terrain = site.terrain;

    const std::string town = generateTown(work, params);
    if (site.map) putEntrance(work, *site.map, site.cell, town, townTile(params.size));
    // recordedId reads this answer on the next run. It must be set before finish, or regenerating
    // would make a second town beside this one.
    work.params()["id"] = town;
    return wizardResultOf(work.finish("Generate town " + params.name, mapFile(town)));
}

WizardResult buildDungeon(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date) {
    GenWork work(std::move(files), date, runParams(values), answerInt(values, "seed", 1), "dungeon");
    DungeonParams params = dungeonParams(values);
    forgetPlace(work, params.id ? std::optional(dungeonFile(*params.id)) : std::nullopt);
    const Site site = siteOf(work, values);
    // The kind is settled before the name, because a generated name is chosen to fit both the kind
    // and the terrain.
    if (params.kind.empty()) {
        const int64_t roll = work.rng("kind").nextInt(1000);
        params.kind = siteKindFor(work.names(), site.terrain, roll);
    }
    if (params.name.empty()) params.name = work.names().site(params.kind, site.terrain);

    const std::string dungeon = generateDungeon(work, params);
    // One tile serves dungeons of all kinds and sizes, unlike a town's.
    if (site.map) putEntrance(work, *site.map, site.cell, dungeon, "dungeon_entrance");
    work.params()["id"] = dungeon;
    return wizardResultOf(work.finish("Generate dungeon " + params.name, dungeonFile(dungeon)));
}

// Takes nothing away first, so running it again adds more people beside those already there.
WizardResult buildFolk(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date) {
    GenWork work(std::move(files), date, runParams(values), answerInt(values, "seed", 1), "folk");
    const std::string town = answerText(values, "map");
    std::string world;
    std::vector<KnownSite> known;
    const Json* map = work.read(mapFile(town));
    // A town's exit names the world map it belongs to, and that map supplies the region's name and
    // the places people can talk about. A town without an exit still gets its people, with an
    // empty region name and no known places.
    const Json* exit = map != nullptr ? memberOf(*map, "exit") : nullptr;
    if (exit != nullptr && exit->is_object()) {
        const Json* worldId = memberOf(*exit, "map");
        const std::string id = worldId != nullptr ? textOf(*worldId) : "";
        const Json* worldMap = work.read(mapFile(id));
        const Json* name = worldMap != nullptr ? memberOf(*worldMap, "name") : nullptr;
        world = name != nullptr ? textOf(*name) : "";
        known = knownSites(work, id);
    }
    const int64_t count = answerCount(folkGenerator().fields, values, "count", 5);
    // The title tells the number really placed, not the number asked for.
    const int64_t placed = populateTown(work, town, count, world, known);
    return wizardResultOf(work.finish("Generate " + std::to_string(placed) + " townsfolk", mapFile(town)));
}

// Built on the first call and kept until the program ends, so callers may hold on to the reference
// and to its fields.
const Wizard& townGenerator() {
    static const Wizard wizard{
        .title = "Generate town",
        .action = "Generate",
        .description = "A town of streets and buildings: shops with keepers and stock from your items, an inn, a "
                       "tavern with gossip, a healer, houses and townsfolk. With a map and position it also gets an "
                       "entrance there.",
        .fields = townFields(),
        .initialValues = [](const WizardContext& context, const Json&) {
            Json values = generatorStart(context);
            // Set after the common starting answers, so this list wins over any services they
            // hold.
            values["services"] = Json{"weapons", "armour", "food", "healer", "inn", "tavern"};
            return values;
        },
        .extraCheck = [](const WizardContext& context, const Json& values) -> std::optional<std::string> {
            // The checks stop at the first problem. Unreadable files come first, since the later
            // checks look into the module's files.
            if (auto problem = unreadableReason(context)) return problem;
            if (auto problem = positionError(context, values)) return problem;
            return targetError(context, values, mapFile);
        },
        .build = [](const WizardContext& context,
                    const Json& values) { return buildTown(baseFiles(context), values, today()); },
    };
    return wizard;
}

// Checked like a town, but against the dungeons folder, and with one demand more on the module.
const Wizard& dungeonGenerator() {
    static const Wizard wizard{
        .title = "Generate dungeon",
        .action = "Generate",
        .description = "A first-person dungeon of maze levels: ladders, rooms with fights, chests, fountains, traps "
                       "and fields growing with the danger, and a boss room with a hoard. Monsters come from your "
                       "monster list by strength. With a map and position it also gets an entrance there.",
        .fields = dungeonFields(),
        .initialValues = [](const WizardContext& context, const Json&) { return generatorStart(context); },
        .extraCheck = [](const WizardContext& context, const Json& values) -> std::optional<std::string> {
            if (auto problem = unreadableReason(context)) return problem;
            if (auto problem = positionError(context, values)) return problem;
            if (auto problem = targetError(context, values, dungeonFile)) return problem;
            // Fights are filled from the module's own monsters, so an empty list stops the run
            // before it starts.
            if (context.ids(RefKind::monster).empty()) return std::string("The module has no monsters yet");
            return std::nullopt;
        },
        .build = [](const WizardContext& context,
                    const Json& values) { return buildDungeon(baseFiles(context), values, today()); },
    };
    return wizard;
}

// The check needs just a map that can hold people; position and edits play no part, as no file is
// replaced by a new one.
const Wizard& folkGenerator() {
    static const Wizard wizard{
        .title = "Generate townsfolk",
        .action = "Generate",
        .description = "Adds people to a town on free open cells, each with a look, a job, a topic of their own, a "
                       "rumour about a dungeon of the world map the town belongs to, and a word about the town.",
        .fields = folkFields(),
        .initialValues = [](const WizardContext& context, const Json&) { return generatorStart(context); },
        .extraCheck = [](const WizardContext& context, const Json& values) -> std::optional<std::string> {
            if (auto problem = unreadableReason(context)) return problem;
            const std::string file = mapFile(answerText(values, "map"));
            const Json* map = context.get(JsonPath(file));
            if (map == nullptr || !map->is_object()) return std::string("Choose a town");
            // A map that names no kind passes as a town; just "world" is turned away.
            const auto kind = map->find("kind");
            if (kind != map->end() && *kind == "world") return std::string("Townsfolk go into a town map, not a world map");
            return std::nullopt;
        },
        .build = [](const WizardContext& context,
                    const Json& values) { return buildFolk(baseFiles(context), values, today()); },
    };
    return wizard;
}

} // namespace kestrune

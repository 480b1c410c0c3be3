/*
 * Turns the answers of two forms into a whole world, or into a world with a story over it. Both
 * forms share one list of fields, one set of starting answers and one check of the map id, with a
 * flag for what differs. A run reads the answers into settings, takes away the world an earlier
 * run left under the same id, and then generates. The plain world does this in one GenWork of its
 * own, while the adventure hands the removal over as a function, because its works are created
 * elsewhere. The adventure can be built directly or as a job that can run on another thread.
 */
#include "kestrune_editor/schema/generators/world_generators.hpp"

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/generator_fields.hpp"
#include "kestrune_engine/gen/adventure_runner.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"

namespace kestrune {

namespace {

using generator_fields::boolean;
using generator_fields::choice;
using generator_fields::consent;
using generator_fields::integer;

// The fields both forms share, in form order, with the story fields of the
// adventure between "names" and "shape".
std::vector<FieldSpec> worldFields(bool adventure) {
    // The keys are read back by worldParams and plotParams, so a key renamed here must be renamed
    // there too.
    std::vector<FieldSpec> fields;
    fields.push_back(FieldSpec{.key = "id",
                               .kind = FieldKind::text,
                               .label = adventure ? "World map id" : "Map id",
                               .help = "An existing world with this id is replaced.",
                               .required = true});
    // worldError's message quotes this label, so the two must keep the same words.
    fields.push_back(consent("replace", "Replace it",
                             "The map with this id was made or edited by hand. Tick to replace it anyway."));
    fields.push_back(FieldSpec{.key = "name",
                               .kind = FieldKind::text,
                               .label = "Region name",
                               .help = "Empty: a generated name.",
                               .nameKind = "region"});
    fields.push_back(namesField());
    if (adventure) {
        // No default, so an empty answer stays possible; plotParams then leaves the goal unset.
        fields.push_back(choice("goal", std::nullopt, {"defeat", "recover", "rescue"}, std::nullopt,
                                     "Defeat a villain, recover a relic or rescue a captive. Empty: the seed decides."));
        fields.push_back(integer("keys", "Shards for the seal", 3, kPlotKeys, "0: the last dungeon is open."));
        fields.push_back(integer("sides", "Side quests", 2, kPlotSides));
        fields.push_back(boolean("story", "Write the intro and endings", true,
                                      "Replaces the module's intro text and endings."));
    }
    fields.push_back(choice("shape", std::nullopt, {"island", "continent", "archipelago"}, "island"));
    fields.push_back(choice("climate", std::nullopt, {"temperate", "arid", "wet"}, "temperate"));
    fields.push_back(integer("width", std::nullopt, 64, kWorldFormSide));
    fields.push_back(integer("height", std::nullopt, 64, kWorldFormSide));
    fields.push_back(boolean("wrap", "Wraps around", false));
    // The adventure suggests more places and has ranges of its own. worldParams must therefore
    // hold the answers to the form they came from.
    fields.push_back(integer("towns", std::nullopt, adventure ? 5 : 4, adventure ? kAdventureTowns : kWorldTowns));
    fields.push_back(
        integer("dungeons", std::nullopt, adventure ? 5 : 4, adventure ? kAdventureDungeons : kWorldDungeons));
    fields.push_back(integer("maxLevels", "Dungeon levels (most)", 3, kDungeonLevels));
    // The adventure does not ask: worldParams turns the move on for it in any case.
    if (!adventure) fields.push_back(boolean("moveStart", "Start next to the first town", true));
    fields.push_back(seedField());
    return fields;
}

// Lays the common starting answers over a suggested id. If they hold an id such as "north", the
// form opens with "north"; if they hold none, it opens with "world".
Json worldStart(const WizardContext& context, const Json&) {
    Json values = generatorStart(context);
    Json start = Json{{"id", "world"}};
    for (const auto& [key, value] : values.items()) start[key] = value;
    return start;
}

// Joins the id in unchecked; worldError tests the id before it asks for this path.
std::string worldFile(const Json& values) { return "maps/" + answerText(values, "id") + ".json"; }

// Takes away what the last run that showed the world made and the author
// left alone. A run that moves the start clears it first: what only the old
// start named is kept for nothing once the run has set it again.
void forgetOldWorld(GenWork& work, const std::string& file, const WorldParams& params) {
    // The settings decide this, not the raw answer, so an adventure clears the start whatever its
    // answers say.
    if (params.moveStart) clearStartToMove(work);
    forgetOldRun(work, file);
}

// Every candidate run begins so.
GenSetup forgettingOldRun(const std::string& file, const WorldParams& params) {
    // Both values are copied into the function, because it is called after this one has returned
    // and, in a job, perhaps on another thread. References would then point at nothing.
    return [file, params](GenWork& work) { forgetOldWorld(work, file, params); };
}

} // namespace

// Picks the form first, since the same count may be allowed in one form and out of range in the
// other. Asking for the form builds its wizard on first use, so the wizard's own fields and
// starting answers must not be made with this function.
WorldParams worldParams(const Json& values, bool adventure) {
    const std::vector<FieldSpec>& form = adventure ? adventureGenerator().fields : worldGenerator().fields;
    WorldParams params;
    params.id = answerText(values, "id");
    // An empty name is not stored: the setting stays as it began, which leaves the naming to the
    // generator.
    const std::string name = answerText(values, "name");
    if (!name.empty()) params.name = name;
    params.width = answerCount(form, values, "width", 64);
    params.height = answerCount(form, values, "height", 64);
    params.wrap = answerBool(values, "wrap", false);
    params.shape = answerText(values, "shape", "island");
    params.climate = answerText(values, "climate", "temperate");
    params.towns = answerCount(form, values, "towns", 4);
    params.dungeons = answerCount(form, values, "dungeons", 4);
    params.maxLevels = answerCount(form, values, "maxLevels", 3);
    // The adventure's form has no such answer, and a preset's must not turn
    // it off.
    params.moveStart = adventure || answerBool(values, "moveStart", true);
    return params;
}

// Reads just the story's answers; the world under the story comes from worldParams over the same
// answers.
PlotParams plotParams(const Json& values) {
    const std::vector<FieldSpec>& form = adventureGenerator().fields;
    PlotParams params;
    // The form asks for no intent of the author's, so an empty one is given outright.
    params.intent = PlotIntent::empty();
    // Kept unset when empty, so that the seed can decide between the three goals.
    const std::string goal = answerText(values, "goal");
    if (!goal.empty()) params.goal = goal;
    params.keys = answerCount(form, values, "keys", 3);
    params.sides = answerCount(form, values, "sides", 2);
    params.story = answerBool(values, "story", true);
    return params;
}

// Gives the first reason why the id cannot be used, or nothing. Both wizards call it, so a rule
// added here holds for worlds and adventures alike.
std::optional<std::string> worldError(const WizardContext& context, const Json& values) {
    const std::string id = answerText(values, "id");
    // Comes first because the id becomes part of the file paths looked up below.
    if (!isValidId(id)) return std::string("Map id: lowercase letters, digits and _");
    const std::string file = worldFile(values);
    // The "Replace it" tick does not help here or with a map of another kind: it gives consent to
    // lose edits to a world, not to put a world in place of something else.
    if (context.get(JsonPath("dungeons/" + id + ".json")) != nullptr) return "There is a dungeon \"" + id + "\"";
    if (const Json* map = context.get(JsonPath(file)); map != nullptr && map->is_object()) {
        // A map without a kind, or with one that is not text, counts as a town. So an existing map
        // "oak" that names no kind gives: "oak" is a town map, not a world.
        const auto kind = map->find("kind");
        const std::string named = kind != map->end() && kind->is_string() ? kind->get<std::string>() : "town";
        if (named != "world") return "\"" + id + "\" is a " + named + " map, not a world";
    }
    // Reached just for a free id or an existing world. A world that an earlier run made and nobody
    // edited is replaced without asking; an authored one needs the tick.
    if (const auto reason = authoredReason(context, file); reason && !answerBool(values, "replace")) {
        return *reason + ". Tick \"Replace it\" or choose another id.";
    }
    return std::nullopt;
}

// The plain world has no story and no trial play, so one work with the answered seed is enough.
// Without a seed answer the seed is 1.
WizardResult buildWorld(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date) {
    const std::string file = worldFile(values);
    GenWork work(std::move(files), date, runParams(values), answerInt(values, "seed", 1), "world");
    const WorldParams params = worldParams(values);
    // Must come before generateWorld: the new world is written under the same id, and a later
    // removal could take its files for those of the old one.
    forgetOldWorld(work, file, params);
    generateWorld(work, params);
    return wizardResultOf(work.finish("Generate world", file));
}

// Builds the adventure from the answered seed and finishes that work here. The removal of the old
// world is passed along as a function, since buildAdventure creates the work itself and it has to
// happen before anything is generated.
WizardResult buildAdventureOnce(std::shared_ptr<const GenFiles> files, const Json& values, const std::string& date) {
    const std::string file = worldFile(values);
    const WorldParams world = worldParams(values, true);
    const std::unique_ptr<GenWork> work =
        buildAdventure(std::move(files), date, runParams(values), plotParams(values), forgettingOldRun(file, world),
                       answerInt(values, "seed", 1), world);
    return wizardResultOf(work->finish("Generate adventure", file));
}

WizardResult generateAdventureRun(std::shared_ptr<const GenFiles> files, const Json& values,
                                  const std::string& date) {
    // Worked out before the files are moved into the call, along with the settings, because the
    // removal function needs both.
    const std::string file = worldFile(values);
    const WorldParams world = worldParams(values, true);
    // Each seed that is tried needs the old world removed from its own work, so the removal is
    // passed in and not done once here. The answered seed is where the search begins.
    return wizardResultOf(generateAdventure(std::move(files), date, runParams(values), plotParams(values),
                                            forgettingOldRun(file, world), answerInt(values, "seed", 1), world));
}

// Built on the first call and kept until the program ends; worldParams relies on this when it
// looks up the form's ranges.
const Wizard& worldGenerator() {
    static const Wizard wizard{
        .title = "Generate world",
        .action = "Generate",
        .description = "Terrain, towns joined by roads and dungeons, each with its own generated town or dungeon "
                       "map: shops with keepers, townsfolk with rumours, mazes with fights and treasure. Moves the "
                       "start next to the first town.",
        .fields = worldFields(false),
        .initialValues = worldStart,
        .extraCheck = [](const WizardContext& context, const Json& values) -> std::optional<std::string> {
            // Unreadable files are reported before worldError looks for maps and dungeons in the
            // module.
            if (auto problem = unreadableReason(context)) return problem;
            return worldError(context, values);
        },
        .build = [](const WizardContext& context,
                    const Json& values) { return buildWorld(baseFiles(context), values, today()); },
    };
    return wizard;
}

// Offers two ways to run: build makes the adventure of one seed and returns when it is done, while
// runAsync returns a job that can go on to further seeds when the trial play fails.
const Wizard& adventureGenerator() {
    static const Wizard wizard{
        .title = "Generate adventure",
        .action = "Generate",
        .description =
            "A whole adventure: a world with towns and dungeons (as Generate world), and a story over it. The ruler "
            "of the first town gives the quest and ends the game; the last dungeon holds the villain and is sealed "
            "until a sage forges a key from shards, each behind its own lock (a dungeon hoard, a trade, a "
            "password). Side quests, the intro and the endings too. A bot then plays it to the victory; a seed it "
            "cannot finish is skipped for the next one (the notes say which).",
        .fields = worldFields(true),
        .initialValues = worldStart,
        .extraCheck = [](const WizardContext& context, const Json& values) -> std::optional<std::string> {
            if (auto problem = unreadableReason(context)) return problem;
            if (auto problem = worldError(context, values)) return problem;
            // Asked last, after the id is known to be usable. The plain world's form makes no such
            // demand on the module.
            if (context.ids(RefKind::monster).empty()) return std::string("The module has no monsters yet");
            return std::nullopt;
        },
        .build = [](const WizardContext& context,
                    const Json& values) { return buildAdventureOnce(baseFiles(context), values, today()); },
        // The snapshot and the date are taken here, on the calling thread;
        // the job may then run anywhere.
        .runAsync = [](const WizardContext& context, const Json& values) -> Wizard::Job {
            // The job owns copies of all it needs and holds nothing of the context, so the author
            // can go on editing, or close the form, while it runs. It passes its copies on without
            // giving them up, so it could be called again.
            return [files = baseFiles(context), values, date = today()] {
                return generateAdventureRun(files, values, date);
            };
        },
    };
    return wizard;
}

} // namespace kestrune

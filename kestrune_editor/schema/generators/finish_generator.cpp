/*
 * Connects the engine's finisher to the editor's form. Opening the form runs the gap search, whose
 * results become both the report text and the boxes ticked at the start; the answers then pass
 * through finishError before a run. A run takes two things from the form: a copy of the module's
 * files and the FinishParams that finishParams reads out of the answers. The direct build and the
 * asynchronous job share both, so a setting added to finishParams reaches either path. The answers
 * are loose Json that may come from an older run, so the helpers here treat missing or wrong-typed
 * values as unanswered instead of trusting the form.
 */
#include "kestrune_editor/schema/generators/finish_generator.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/generator_fields.hpp"
#include "kestrune_editor/schema/wizards/creation_rules.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/portrait/portrait_save.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"

namespace kestrune {

namespace {

using generator_fields::integer;

const std::string kTitle = "Finish adventure";

// What each fix does, in the order of the kinds of gap.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFixHints = {{
    {"world", "Make a world map with towns and dungeons"},
    {"targets", "Generate the missing towns / dungeons that entrances lead to"},
    {"place", "Put your towns and dungeons without an entrance on the world map"},
    {"sites", "Add towns and dungeons to the world map"},
    {"levels", "Generate levels for dungeons that have none"},
    {"people", "Add townsfolk to towns without people"},
    {"talk", "Give people without a word to say a job and topics"},
    {"story", "Add a main quest with a way to win (joins your marks), side quests, intro and endings where missing"},
}};

// A missing "fixes" key or a value that is not a list gives an empty result, which finishError
// refuses and finishParams turns into no fixes at all.
std::vector<std::string> ticked(const Json& values) { return answerTexts(answerAt(values, "fixes")); }

bool isTicked(const Json& values, std::string_view kind) {
    const std::vector<std::string> fixes = ticked(values);
    return std::find(fixes.begin(), fixes.end(), kind) != fixes.end();
}

// The story's fields are shown, and checked, only while it is ticked.
bool story(const Json& values) { return isTicked(values, "story"); }

// answerText trims before the emptiness test, so "  " under "goalItem" gives nullopt, just like a
// missing key or a value that is not text. The checks and finishParams both read through here and
// so agree on what counts as answered.
std::optional<std::string> optionalText(const Json& values, const std::string& key) {
    std::string text = answerText(values, key);
    if (text.empty()) return std::nullopt;
    return text;
}

// The rows of "holds"; no value, or anything but a list, has none.
std::vector<const Json*> holdRows(const Json& values) {
    // The pointers refer into `values`, so the rows may be used only while it lives and is not
    // changed.
    std::vector<const Json*> rows;
    const Json* holds = answerAt(values, "holds");
    if (holds == nullptr || !holds->is_array()) return rows;
    for (const Json& row : *holds) rows.push_back(&row);
    return rows;
}

// A row counts only when it is an object whose "site" and "item" are both texts. finishError
// refuses the form over a row that gives none here, while holds just leaves it out.
std::optional<PlotHold> holdOf(const Json& row) {
    if (!row.is_object()) return std::nullopt;
    const auto site = row.find("site");
    const auto item = row.find("item");
    if (site == row.end() || item == row.end() || !site->is_string() || !item->is_string()) return std::nullopt;
    return PlotHold{site->get<std::string>(), item->get<std::string>()};
}

// The author's items that lie in dungeons, rows that name no site and item
// left out.
std::vector<PlotHold> holds(const Json& values) {
    std::vector<PlotHold> pairs;
    for (const Json* row : holdRows(values)) {
        if (auto hold = holdOf(*row)) pairs.push_back(std::move(*hold));
    }
    return pairs;
}

// The open document's own values, read in place: the report runs on the
// calling thread while the document stands still.
FileLookup documentFiles(const WizardContext& context) {
    // The lookup keeps a reference to the context and hands out pointers into the document, so it
    // must not outlive the call it is made for. Work that goes to another thread takes the copy
    // from baseFiles instead.
    return [&context](const std::string& path) -> const Json* {
        const Json* value = context.get(JsonPath(path));
        // A stored null is answered like a missing path, so whoever uses the lookup has one form
        // of absence to handle.
        return value != nullptr && !value->is_null() ? value : nullptr;
    };
}

// A map or dungeon that did not parse is there for the finisher too: no gap
// asks for it to be made again over the author's file.
std::vector<FinishGap> gapsOf(const WizardContext& context) {
    return findGaps(context.files(), documentFiles(context), context.unreadable());
}

// A cell of the author's maps that the fixes would read and cannot, found
// while the form is open, so that no answer is lost to a run that fails
// after it.
std::optional<std::string> cellError(const WizardContext& context) {
    return finishCellRefusal(context.files(), documentFiles(context));
}

// These two keys must match the ones finishFields gives its giver fields. If a key were renamed
// there alone, offeredPeople would put shopkeepers back on offer in that field.
bool isGiverField(const FieldSpec& field) { return field.key == "giver" || field.key == "sideGivers"; }

// Talking to a shopkeeper opens the shop at once, so no topic of theirs is
// ever reached: such a person can give no quest and no victory. The giver
// fields offer nobody who keeps a shop.
std::vector<std::string> offeredPeople(const WizardContext& context, const FieldSpec& field,
                                       std::vector<std::string> ids) {
    // Fields of other kinds get their ids back untouched, without the search for shopkeepers;
    // erase_if keeps the order of the ids that remain.
    if (isGiverField(field)) {
        const std::unordered_set<std::string> keepers = shopKeepers(context);
        std::erase_if(ids, [&keepers](const std::string& id) { return keepers.contains(id); });
    }
    return ids;
}

// A giver from a preset or an older run who keeps a shop.
std::optional<std::string> keeperError(const WizardContext& context, const Json& values) {
    // Each giver is paired with the label of its field so that the message names where to look, as
    // in: Quest giver: "anna" keeps a shop. The labels are repeated from finishFields and should
    // change with them.
    std::vector<std::pair<std::string, std::string>> givers;
    if (auto giver = optionalText(values, "giver")) givers.emplace_back("Quest giver", *giver);
    // The returned list lives as long as the loop, which is why its texts can be moved out through
    // a non-const reference.
    for (std::string& giver : answerTexts(answerAt(values, "sideGivers"))) {
        givers.emplace_back("Side quest givers", std::move(giver));
    }
    if (givers.empty()) return std::nullopt;
    const std::unordered_set<std::string> keepers = shopKeepers(context);
    // The quest giver comes first and the side quest givers follow in list order, so with several
    // shopkeepers the first of these is the one reported.
    for (const auto& [title, id] : givers) {
        if (keepers.contains(id)) return title + ": \"" + id + "\" keeps a shop (talking to them opens their shop)";
    }
    return std::nullopt;
}

// Builds the form from top to bottom. The numbers passed for towns, dungeons, levels, keys and
// sides (4, 4, 3, 2, 2) are repeated as fallbacks in finishParams, and the keys are read there by
// name, so a change here needs the same change there.
std::vector<FieldSpec> finishFields() {
    FieldSpec fixes{.key = "fixes",
                    .kind = FieldKind::flags,
                    .label = "Fill",
                    .help = "Ticked: the gaps found. Hover for what each does."};
    // Options and hints come from the same table, so no option lacks its hint. The kind is also
    // the text that finishStart ticks and finishParams hands to the engine, so it must be spelled
    // as in kFinishKinds.
    for (const auto& [kind, hint] : kFixHints) {
        fixes.options.emplace_back(kind);
        fixes.optionHints.emplace(std::string(kind), std::string(hint));
    }
    // The visibility test is built in, so a reference field made with this helper hides together
    // with the story. A reference that should show at other times needs its own FieldSpec.
    const auto ref = [](std::string key, std::string label, RefKind kind, std::string help) {
        return FieldSpec{.key = std::move(key),
                         .kind = FieldKind::ref,
                         .label = std::move(label),
                         .help = std::move(help),
                         .ref = kind,
                         .visibleIf = story};
    };

    std::vector<FieldSpec> fields;
    fields.push_back(std::move(fixes));
    fields.push_back(namesField());
    fields.push_back(integer("towns", "Towns (at least)", 4, kWorldTowns, "For \"world\" and \"sites\"."));
    fields.push_back(integer("dungeons", "Dungeons (at least)", 4, kWorldDungeons));
    fields.push_back(integer("maxLevels", "Dungeon levels (most)", 3, kDungeonLevels));
    fields.push_back(ref("giver", "Quest giver", RefKind::npc,
                         "Your NPC who gives the main quest and the victory. Empty: a generated ruler in the town "
                         "nearest the start."));
    fields.push_back(FieldSpec{.key = "goal",
                               .kind = FieldKind::choice,
                               .help = "Without a goal item or variable: defeat / recover / rescue (empty: the seed "
                                       "decides).",
                               .options = {"defeat", "recover", "rescue"},
                               .visibleIf = story});
    fields.push_back(ref("goalItem", "Goal item", RefKind::item, "Your item to bring to the quest giver."));
    fields.push_back(ref("goalVar", "Goal variable", RefKind::variable,
                         "Or: your content sets this variable (true / above 0) at the climax; the quest giver then "
                         "ends the game."));
    fields.push_back(ref("goalSite", "Goal site", RefKind::dungeon,
                         "The dungeon the goal lies in (sealed while there are key pieces). Empty: the most "
                         "dangerous one."));
    // The row keys "site" and "item" are the ones holdOf reads. The rows' fields carry no test of
    // their own, because the list that contains them is hidden as a whole.
    fields.push_back(FieldSpec{
        .key = "holds",
        .kind = FieldKind::list,
        .label = "Sites hold",
        .help = "This dungeon holds your item: the goal item marks the goal site, other items become key pieces for "
                "the seal (placed in the hoard unless your dungeon already gives it).",
        .fields = {FieldSpec{.key = "site", .kind = FieldKind::ref, .label = "Site", .ref = RefKind::dungeon},
                   FieldSpec{.key = "item", .kind = FieldKind::ref, .label = "Item", .ref = RefKind::item}},
        .visibleIf = story});
    // The shared integer helper is not given a visibility test, so the field is made first and the
    // test is set before it is moved into the form.
    FieldSpec keys = integer("keys", "Key pieces", 2, kPlotKeys, "Generated ones are added up to this.");
    keys.visibleIf = story;
    fields.push_back(std::move(keys));
    FieldSpec sides = integer("sides", "Side quests", 2, kPlotSides);
    sides.visibleIf = story;
    fields.push_back(std::move(sides));
    fields.push_back(FieldSpec{.key = "sideGivers",
                               .kind = FieldKind::refList,
                               .label = "Side quest givers",
                               .help = "Your NPCs who give side quests (first).",
                               .ref = RefKind::npc,
                               .visibleIf = story});
    fields.push_back(seedField());
    return fields;
}

// The answers of the last finish run, with the module's own setting, the
// gaps found now ticked and a new seed.
Json finishStart(const WizardContext& context, const Json&) {
    Json values = Json::object();
    const Json* recorded = context.get(JsonPath("generator.json"));
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded != nullptr ? *recorded : Json());
    // Searches from the back, so that of several finish runs the one recorded last supplies the
    // answers.
    const auto last = std::find_if(record.runs.rbegin(), record.runs.rend(),
                                   [](const GenRun& run) { return run.tool == "finish"; });
    // Parameters that are not an object are passed over, leaving `values` as {}; the assignments
    // by key below rely on it being an object.
    if (last != record.runs.rend() && last->params.is_object()) values = last->params;

    // The copied answers come first and "names", "fixes" and "seed" are written over them, so an
    // old "fixes" list never survives, while answers such as "giver" or "goalItem" do. Copying
    // later would bring back ticks for gaps that are already filled.
    values["names"] = defaultStyle(context);
    const std::vector<FinishGap> gaps = gapsOf(context);
    Json fixes = Json::array();
    // Walking the kinds rather than the gaps ticks each kind once: three "people" gaps and one
    // "talk" gap give ["people", "talk"]. Without gaps the list stays empty, and finishError then
    // asks for a tick.
    for (const std::string_view kind : kFinishKinds) {
        if (std::any_of(gaps.begin(), gaps.end(), [kind](const FinishGap& gap) { return gap.kind == kind; })) {
            fixes.push_back(std::string(kind));
        }
    }
    values["fixes"] = std::move(fixes);
    values["seed"] = randomSeed();
    return values;
}

// Returns the first problem found, or none when the run may begin. Problems of the files come
// before those of the answers, since no change to the form can solve them.
std::optional<std::string> finishError(const WizardContext& context, const Json& values) {
    if (auto problem = unreadableReason(context)) return problem;
    if (auto problem = cellError(context)) return problem;
    if (ticked(values).empty()) return std::string("Tick at least one gap to fill");
    const std::optional<std::string> goalItem = optionalText(values, "goalItem");
    if (goalItem && optionalText(values, "goalVar")) {
        return std::string("Choose a goal item or a goal variable, not both");
    }
    const std::vector<const Json*> rows = holdRows(values);
    // Looks at the raw rows because holds leaves incomplete ones out: checked through it, a
    // half-filled row would vanish from the run without a word.
    if (std::any_of(rows.begin(), rows.end(), [](const Json* row) { return !holdOf(*row); })) {
        return std::string("Sites hold: choose a site and an item in every row");
    }
    if (const std::optional<std::string> goalSite = optionalText(values, "goalSite")) {
        for (const PlotHold& hold : holds(values)) {
            // With goal site "crypt" and goal item "crown", the pair crypt/crown passes and
            // crypt/gem is refused. Without a goal item the comparison is with an empty optional,
            // which differs from every text, so any item held in the goal site is refused.
            if (hold.site == *goalSite && hold.item != goalItem) {
                return std::string("A key piece cannot lie in the goal site (it is sealed until the key is made)");
            }
        }
    }
    // The givers are the story's alone, so they are checked only while it is
    // ticked, as their fields are shown.
    if (story(values)) {
        if (auto problem = keeperError(context, values)) return problem;
    }
    const bool needsMonsters = isTicked(values, "story") || isTicked(values, "world") || isTicked(values, "sites");
    if (needsMonsters && context.ids(RefKind::monster).empty()) return std::string("The module has no monsters yet");
    return std::nullopt;
}

// Runs the finisher once, on the calling thread, with the seed exactly as answered, or 1 when
// there is no whole number under "seed".
WizardResult buildOnce(const WizardContext& context, const Json& values) {
    std::unique_ptr<GenWork> work = buildFinish(baseFiles(context), finishParams(values), today(), runParams(values),
                                                answerInt(values, "seed", 1));
    GenResult result = work->finish(kTitle);
    for (const auto& [path, value] : result.files) {
        // Shows the first map the run wrote. An entry without a value is a deletion and has
        // nothing to show, so it is skipped; if no map was written, `show` stays as the engine
        // left it.
        if (value && path.starts_with("maps/")) {
            result.show = path;
            break;
        }
    }
    return wizardResultOf(result);
}

// Takes what the run needs from the document now, on the calling thread;
// the job then plays its seeds wherever it is run.
Wizard::Job finishJob(const WizardContext& context, const Json& values) {
    // These four values are computed before the lambda exists because both `context` and `values`
    // are references that may be gone, or changed, by the time the job runs.
    std::shared_ptr<const GenFiles> files = baseFiles(context);
    FinishParams params = finishParams(values);
    Json recorded = runParams(values);
    const int64_t seed = answerInt(values, "seed", 1);
    // Captures by value only, so nothing in the job points back into the document. The date is
    // taken here as well and is therefore the day the job was made, even if it runs later. The
    // files are shared through a pointer to const, so copying the job does not copy the module.
    return [files = std::move(files), params = std::move(params), recorded = std::move(recorded), seed,
            date = today()] { return wizardResultOf(finishAdventure(files, params, date, recorded, seed)); };
}

} // namespace

std::string finishReport(const WizardContext& context) {
    const std::vector<FinishGap> gaps = gapsOf(context);
    // What could not be read may hide a gap or fill one, so the report
    // claims nothing of it and says which files it could not read.
    const std::vector<std::string> unreadable = context.unreadable();
    // Stays empty when every file was read, and that emptiness is what the branches below test.
    // For one file it reads like "maps/a.json could not be read: gaps that depend on it are not
    // shown."
    std::string unread;
    if (!unreadable.empty()) {
        unread = joinedTexts(unreadable, ", ") + " could not be read: gaps that depend on " +
                 (unreadable.size() == 1 ? "it" : "them") + " are not shown.";
    }
    if (gaps.empty()) {
        if (!unread.empty()) return "No gaps found in the files that could be read.\n" + unread;
        return "No gaps found: every place has an entrance and people, every dungeon levels, and something wins the "
               "game. Tick a fix anyway to add more (sites, a story…).";
    }
    std::string report = "Found:";
    // Groups the gaps under their kinds in the fixed order of kFinishKinds, whatever order they
    // were found in. A gap whose kind is not in that list would be neither shown here nor ticked
    // by finishStart.
    for (const std::string_view kind : kFinishKinds) {
        std::vector<std::string> texts;
        for (const FinishGap& gap : gaps) {
            if (gap.kind == kind) texts.push_back(gap.text);
        }
        if (texts.empty()) continue;
        report.append("\n• ").append(kind).append(": ");
        // At most four texts are written per kind to keep the report short. Six gaps of a kind
        // give four texts and then " (+2 more)"; exactly four give no such ending.
        for (std::size_t i = 0; i < std::min<std::size_t>(texts.size(), 4); ++i) {
            if (i > 0) report += " ";
            report += texts[i];
        }
        if (texts.size() > 4) report.append(" (+").append(std::to_string(texts.size() - 4)).append(" more)");
    }
    if (!unread.empty()) report.append("\n").append(unread);
    return report;
}

FinishParams finishParams(const Json& values) {
    FinishParams params;
    // The list is a temporary made for this loop, so its texts can be moved into the set of fixes
    // without touching the answers.
    for (std::string& fix : ticked(values)) params.fixes.insert(std::move(fix));
    // The form is needed for the ranges answerCount applies. finishFields must therefore never
    // call this function: it runs while the static wizard is being initialised, and entering that
    // initialisation again is undefined behaviour.
    const std::vector<FieldSpec>& form = finishGenerator().fields;
    params.towns = answerCount(form, values, "towns", 4);
    params.dungeons = answerCount(form, values, "dungeons", 4);
    params.maxLevels = answerCount(form, values, "maxLevels", 3);
    params.plot.goal = optionalText(values, "goal");
    params.plot.keys = answerCount(form, values, "keys", 2);
    params.plot.sides = answerCount(form, values, "sides", 2);
    // Set whether or not "story" is ticked; the tick itself travels in params.fixes.
    params.plot.story = true;
    PlotIntent& intent = params.plot.intent;
    // Unanswered fields stay nullopt rather than becoming empty texts, so the engine can tell "not
    // chosen" from an id.
    intent.goalItem = optionalText(values, "goalItem");
    intent.goalVar = optionalText(values, "goalVar");
    intent.goalSite = optionalText(values, "goalSite");
    intent.giver = optionalText(values, "giver");
    intent.sideGivers = answerTexts(answerAt(values, "sideGivers"));
    intent.holds = holds(values);
    intent.keepStory = false;
    return params;
}

const Wizard& finishGenerator() {
    // Built on the first call and kept until the program ends, so references and pointers to it,
    // such as those in allGenerators, stay valid. The designated initialisers must follow the
    // order in which Wizard declares its members, or this does not compile.
    static const Wizard wizard{
        .report = finishReport,
        .title = "Finish my adventure",
        .action = "Finish",
        .description =
            "Looks for what your adventure still lacks and fills the gaps you tick. Your own maps, people and texts "
            "stay yours: they only get entrances, exits and new topics. For the story, mark what you already have "
            "(the quest giver, the goal, items your dungeons hold) and only the steps between are generated. A bot "
            "then plays the story; your own parts (a goal variable, an item you placed) are taken as done.",
        .fields = finishFields(),
        .initialValues = finishStart,
        .extraCheck = finishError,
        .build = buildOnce,
        .runAsync = finishJob,
        .offers = offeredPeople,
    };
    return wizard;
}

} // namespace kestrune

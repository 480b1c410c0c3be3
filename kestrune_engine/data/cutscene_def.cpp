/*
 * Turns a cutscene's JSON into its stage, actors and steps, and answers questions about the steps
 * afterwards. Reading goes from the cutscene down to the stage and each actor. Steps stay pointers
 * to JSON instead of being converted, so the JSON they point to must stay alive and unchanged
 * while the definition is used. portraitIds() walks the list that allSteps() flattens, while
 * stepVerbOf() judges a single step by its keys.
 */
#include "kestrune_engine/data/cutscene_def.hpp"

#include <algorithm>

namespace kestrune {

namespace {

void addOnce(std::vector<std::string>& ids, const std::string& id) {
    if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

} // namespace

CutsceneStage CutsceneStage::fromJson(const JsonNode& node) {
    node.allowKeys({"arena", "map", "x", "y", "npcs"});
    CutsceneStage s;
    s.arena = node.optStr("arena");
    s.map = node.optStr("map");
    // Equal flags mean both keys or neither, so one test catches both mistakes.
    if (s.arena.has_value() == s.map.has_value()) node.error("stage needs exactly one of \"arena\" or \"map\"");
    // Coordinates are read only for a map stage; otherwise s.at keeps its default.
    if (s.map) s.at = readPosition(node);
    node.boolean("npcs");
    return s;
}

CutsceneActor CutsceneActor::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "x", "y", "sprite", "npc", "monster", "party", "name", "portrait", "hidden"});
    CutsceneActor a;
    a.party = node["party"].value();
    if (a.party != nullptr) {
        const bool leader = a.party->is_string() && a.party->get_ref<const std::string&>() == "leader";
        // isWholeNumber() goes first so that wholeNumber() only sees a value that qualifies; 0
        // fails the range test and is reported.
        const bool member = isWholeNumber(*a.party) && wholeNumber(*a.party) >= 1;
        if (!leader && !member) {
            node.report().error(node.file(), node.childPath("party"),
                                "party is \"leader\" or a member number (1, 2, ...)");
        }
    }
    a.id = node.str("id");
    a.at = readPosition(node);
    a.sprite = node.optStr("sprite");
    a.npc = node.optStr("npc");
    a.monster = node.optStr("monster");
    a.name = node.optStr("name");
    a.portrait = node.optStr("portrait");
    a.hidden = node.boolean("hidden");
    // An actor with both "sprite" and "npc" counts 2 and one with no look counts 0; either is an
    // error. A "party" value counts even if it was reported above.
    const int looks = int(a.sprite.has_value()) + int(a.npc.has_value()) + int(a.monster.has_value()) +
                      int(a.party != nullptr);
    if (looks != 1) node.error("actor needs exactly one of \"sprite\", \"npc\", \"monster\" or \"party\"");
    return a;
}

CutsceneDef CutsceneDef::fromJson(const JsonNode& node) {
    node.allowKeys({"id", "title", "stage", "actors", "steps", "then", "music", "skippable", "stepMs"});
    CutsceneDef c;
    c.id = node.str("id");
    node.optStr("title");
    c.stage = CutsceneStage::fromJson(node["stage"]);
    for (const JsonNode& actor : node["actors"].items()) c.actors.push_back(CutsceneActor::fromJson(actor));
    c.steps = readActions(node, "steps");
    c.then = readActions(node, "then");
    c.music = node.optStr("music");
    c.skippable = node.boolean("skippable", true);
    c.stepMs = node.integer("stepMs", 300, 0);
    return c;
}

std::optional<std::string_view> CutsceneDef::stepVerbOf(const Json& step) {
    if (!step.is_object()) return std::nullopt;
    // "say" is settled before the scan, so another verb beside it does not make the step
    // ambiguous. The result is taken by position, so reordering stepVerbs changes it.
    if (step.contains("say")) return stepVerbs[1];
    std::optional<std::string_view> verb;
    for (auto it = step.begin(); it != step.end(); ++it) {
        const auto known = std::find(stepVerbs.begin(), stepVerbs.end(), it.key());
        if (known == stepVerbs.end()) continue;
        // A second known verb gives none, the same answer as a step with no known verb.
        if (verb) return std::nullopt;
        verb = *known;
    }
    return verb;
}

std::vector<const Json*> CutsceneDef::allSteps() const {
    std::vector<const Json*> all;
    all.reserve(steps.size());
    for (const Json* step : steps) {
        all.push_back(step);
        // Opens one level only: inner steps follow the step that holds them, and a "together"
        // inside one of those is not expanded.
        const auto together = step->find("together");
        if (together == step->end() || !together->is_array()) continue;
        for (const Json& inner : *together) {
            if (inner.is_object()) all.push_back(&inner);
        }
    }
    return all;
}

std::vector<std::string> CutsceneDef::portraitIds() const {
    std::vector<std::string> ids;
    // Actors go first, so the ids come out in order of first mention, actors before steps.
    for (const CutsceneActor& actor : actors) {
        if (actor.portrait) addOnce(ids, *actor.portrait);
    }
    for (const Json* step : allSteps()) {
        const auto portrait = step->find("portrait");
        if (portrait != step->end() && portrait->is_string()) addOnce(ids, portrait->get_ref<const std::string&>());
    }
    return ids;
}

} // namespace kestrune

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

// Where a cut-scene plays: an arena, or a place on a map.
struct CutsceneStage {
    // Positions are arena cells, 0 to 10.
    std::optional<std::string> arena;
    // Positions are map cells.
    std::optional<std::string> map;
    // The map cell the stage shows; only for map stages.
    std::optional<Position> at;

    static CutsceneStage fromJson(const JsonNode& node);
};

// Someone on the stage: looks like a sprite, a person, a monster or a party
// member.
struct CutsceneActor {
    // The name steps refer to.
    std::string id;
    Position at;
    std::optional<std::string> sprite;
    std::optional<std::string> npc;
    std::optional<std::string> monster;
    // As written: "leader" or a member number from 1; nullptr when absent.
    const Json* party = nullptr;
    // Shown for its lines; from the person, monster or member when absent.
    std::optional<std::string> name;
    // Picture shown while it speaks.
    std::optional<std::string> portrait;
    // Off stage until a step shows it.
    bool hidden = false;

    static CutsceneActor fromJson(const JsonNode& node);
};

// A cut-scene of cutscenes.json. Steps are presentation only and stay JSON
// objects, one verb each; `then` runs when the scene ends or is skipped.
struct CutsceneDef {
    static constexpr std::array<std::string_view, 12> stepVerbs = {
        "move", "say", "wait", "show", "hide", "place", "portrait", "sound", "music", "set_tile", "camera",
        "together"};

    std::string id;
    CutsceneStage stage;
    std::vector<CutsceneActor> actors;
    ActionList steps;
    ActionList then;
    // Absent keeps the music playing.
    std::optional<std::string> music;
    // Escape skips to the end; `then` still runs.
    bool skippable = true;
    // Milliseconds per square of a walk.
    int64_t stepMs = 300;

    static CutsceneDef fromJson(const JsonNode& node);

    // "say" when the step has "say"; else its one step verb; none when it
    // has no verb or several.
    static std::optional<std::string_view> stepVerbOf(const Json& step);

    // Each step, each followed by the objects of its "together" list (one
    // level only).
    std::vector<const Json*> allSteps() const;

    // Portraits in use, in order of first appearance: the actors' first,
    // then the steps' "portrait" values.
    std::vector<std::string> portraitIds() const;
};

} // namespace kestrune

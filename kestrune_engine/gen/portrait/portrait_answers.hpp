#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/portrait/portrait_spec.hpp"

namespace kestrune {

// What the portrait dialog returns, and what a portrait run records in
// generator.json so that the same picture can be made again.
struct PortraitAnswers {
    std::string id;  // the picture id
    int64_t seed = 1;
    std::string description;
    std::string theme = "fantasy";  // the setting style
    PortraitSpec spec;
    std::optional<std::string> npc;  // map id, "/" and NPC id of the person portrayed

    // "pictures/<id>.png"
    std::string path() const;

    // The params of the run: "id", "description" (when not empty), "theme",
    // "spec", "npc" (when set).
    Json toParams() const;

    // Throws GenTypeError when params hold an "npc" that is not text.
    static PortraitAnswers fromRun(const GenRun& run);
};

} // namespace kestrune

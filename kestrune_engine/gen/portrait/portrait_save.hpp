#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/portrait/portrait_answers.hpp"

namespace kestrune {

// The module path of the picture with this id: "pictures/" + id + ".png".
std::string portraitPicturePath(const std::string& id);

// The newest run that wrote the picture as a whole file, when its tool is
// "portrait"; none otherwise. A missing or unreadable generator.json counts
// as an empty record.
std::optional<GenRun> portraitRunFor(const Json& generatorJson, const std::string& path);

// Why saving a portrait over the picture at the path needs the user's
// consent: none when there is no file (no old bytes) or the file is exactly
// what the last portrait run wrote; the path and " was imported by hand" when
// no run wrote it; the path and " was changed since it was generated" when
// its bytes differ from what was recorded. A missing or unreadable
// generator.json counts as an empty record.
std::optional<std::string> portraitOverwriteReason(const Json& generatorJson, const std::string& path,
                                                   const std::optional<std::vector<uint8_t>>& oldBytes);

// The new generator.json with a portrait run added: the next run id, tool
// "portrait", the seed, the date, the picture as the main file and as its one
// item (hashed over the PNG bytes), and the answers' params. An older run's
// item for the same picture moves to the new run, and a run left empty is
// dropped. The generator.json value is null when the file is absent; a
// malformed one (such as "runs" that is no list) throws GenTypeError.
Json recordPortrait(const Json& generatorJson, const std::string& id, int64_t seed, const Json& params,
                    std::span<const uint8_t> bytes, const std::string& date);
// The same for the answers of the portrait dialog: their id, seed and params.
Json recordPortrait(const Json& generatorJson, const PortraitAnswers& answers, std::span<const uint8_t> bytes,
                    const std::string& date);

// The local date of the time as year, two-digit month and two-digit day
// joined by "-", the form run dates take.
std::string localDateText(std::time_t time);
// Today's local date in that form.
std::string today();

// The question asked before replacing a picture, from the overwrite reason.
std::string portraitReplaceQuestion(const std::string& reason);

// The message shown once a portrait was saved.
std::string portraitSavedMessage(const std::string& path, int64_t seed);

} // namespace kestrune

/*
 * Keeps the generator record of portrait pictures and words the messages around saving one. The
 * record travels as Json: each function parses it afresh, and recordPortrait returns a new Json
 * that the caller has to keep. The hash stored there is what portraitOverwriteReason later
 * compares with the old bytes to decide whether replacing them needs a question.
 */
#include "kestrune_engine/gen/portrait/portrait_save.hpp"

#include <cstdio>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {

namespace {

// The record as far as it can be read; anything unreadable is an empty
// record, so every picture then counts as imported by hand and is only
// replaced after asking.
GenRecord readableRecord(const Json& generatorJson) {
    try {
        return GenRecord::fromJson(generatorJson);
    } catch (const GenError&) {
        // Only GenError ends here; other exceptions pass through to the caller.
        return GenRecord();
    }
}

} // namespace

std::string portraitPicturePath(const std::string& id) {
    PortraitAnswers answers;
    answers.id = id;
    return answers.path();
}

std::optional<GenRun> portraitRunFor(const Json& generatorJson, const std::string& path) {
    const GenRecord record = readableRecord(generatorJson);
    const auto match = record.find(path);
    if (!match || match->run->tool != "portrait") return std::nullopt;
    // Returned as a copy, because the record it was found in is local and ends with this call.
    return *match->run;
}

std::optional<std::string> portraitOverwriteReason(const Json& generatorJson, const std::string& path,
                                                   const std::optional<std::vector<uint8_t>>& oldBytes) {
    // No old bytes means nothing can be lost, so the record is not even read.
    if (!oldBytes) return std::nullopt;
    const GenRecord record = readableRecord(generatorJson);
    const auto match = record.find(path);
    if (!match) return path + " was imported by hand";
    // The tool of the run is not checked: an unchanged picture from any recorded run gives no
    // reason.
    if (match->item->hash != bytesHash(std::span<const uint8_t>(*oldBytes))) {
        return path + " was changed since it was generated";
    }
    return std::nullopt;
}

Json recordPortrait(const Json& generatorJson, const std::string& id, int64_t seed, const Json& params,
                    std::span<const uint8_t> bytes, const std::string& date) {
    // Parsed directly, not through readableRecord: an unreadable record throws here, where an
    // empty one would come back holding this run alone and lose the earlier ones.
    GenRecord record = GenRecord::fromJson(generatorJson);
    const std::string path = portraitPicturePath(id);
    GenRun run;
    run.id = record.nextRunId();
    run.tool = "portrait";
    run.seed = seed;
    run.date = date;
    run.main = path;
    run.params = params;
    run.items.push_back(GenItem{path, std::nullopt, std::nullopt, bytesHash(bytes)});
    record.add(std::move(run));
    return record.toJson();
}

Json recordPortrait(const Json& generatorJson, const PortraitAnswers& answers, std::span<const uint8_t> bytes,
                    const std::string& date) {
    return recordPortrait(generatorJson, answers.id, answers.seed, answers.toParams(), bytes, date);
}

std::string localDateText(std::time_t time) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "2024-03-05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string today() { return localDateText(std::time(nullptr)); }

std::string portraitReplaceQuestion(const std::string& reason) {
    return reason + ". Saving the portrait replaces it.";
}

std::string portraitSavedMessage(const std::string& path, int64_t seed) {
    return "Saved " + path + " (seed " + std::to_string(seed) +
           "): use it as a cut-scene portrait, or in a \"Show long text or a picture\" action.";
}

} // namespace kestrune

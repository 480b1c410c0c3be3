/*
 * Covers what happens around saving a portrait: the run is written into the generation record, the
 * picture is checked before it is replaced, and the run is found again later. The record ties a
 * picture to its run by path and by a hash of its bytes, so the tests pass short byte lists
 * instead of real images. Writing into a malformed record throws, whereas the two lookups treat
 * such a record as empty. The last test fixes the texts shown to the user and the form of dates.
 */
#include "kestrune_engine/gen/portrait/portrait_save.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {
namespace {

// The two lists only need different hashes; nothing here decodes them as pictures.
const std::vector<uint8_t> kFirst = {1, 2, 3, 4};
const std::vector<uint8_t> kSecond = {9, 8, 7};

Json paramsFor(const std::string& id) {
    Json params = Json::object();
    params["id"] = id;
    params["theme"] = "fantasy";
    params["spec"] = Json::object();
    return params;
}

// The date is fixed so that whole records can be compared, and the picture path follows from the
// id.
Json saved(const Json& record, const std::string& id, const std::vector<uint8_t>& bytes, int64_t seed = 42) {
    return recordPortrait(record, id, seed, paramsFor(id), bytes, "2026-12-19");
}

TEST(RecordPortrait, AddsTheFirstRunToAnAbsentRecord) {
    const Json record = saved(Json(), "portrait", kFirst);
    const Json want = Json::parse(R"({"version": 1, "runs": [{
        "id": "run_1", "tool": "portrait", "seed": 42, "date": "2026-12-19",
        "main": "pictures/portrait.png",
        "params": {"id": "portrait", "theme": "fantasy", "spec": {}},
        "items": [{"path": "pictures/portrait.png", "hash": ")" + bytesHash(std::span<const uint8_t>(kFirst)) + R"("}]
    }]})");
    EXPECT_EQ(record, want);
}

TEST(RecordPortrait, TheSameIdAgainKeepsOnlyTheNewerRun) {
    Json record = saved(Json(), "portrait", kFirst);
    record = saved(record, "portrait_2", kFirst, 7);
    record = saved(record, "portrait", kSecond, 9);
    // The third save removes run_1, which had the same id, and appends its own run at the end. Its
    // number must be 3: counting the one run left would give run_2 again, which portrait_2 already
    // holds.
    ASSERT_EQ(record["runs"].size(), 2u);
    EXPECT_EQ(record["runs"][0]["id"], "run_2");
    EXPECT_EQ(record["runs"][0]["main"], "pictures/portrait_2.png");
    EXPECT_EQ(record["runs"][1]["id"], "run_3");
    EXPECT_EQ(record["runs"][1]["seed"], 9);
    EXPECT_EQ(record["runs"][1]["items"][0]["hash"], bytesHash(std::span<const uint8_t>(kSecond)));
}

TEST(RecordPortrait, AMalformedRecordIsAnErrorNotAReset) {
    // Starting afresh here would lose the user's earlier runs, so both a wrong list type and a
    // single seed stored as text must throw.
    EXPECT_THROW(saved(Json::parse(R"({"runs": 5})"), "portrait", kFirst), GenTypeError);
    EXPECT_THROW(saved(Json::parse(R"({"runs": [{"id": "run_1", "seed": "x"}]})"), "portrait", kFirst),
                 GenTypeError);
}

TEST(RecordPortrait, FromTheDialogsAnswersRecordsWhatRebuildsThem) {
    PortraitAnswers answers;
    answers.id = "tom_portrait";
    answers.seed = 1234;
    answers.description = "old man with a grey beard baker";
    answers.theme = "western";
    answers.spec.age = Age::old;
    answers.npc = "town/tom";
    const Json record = recordPortrait(Json(), answers, kFirst, "2026-12-19");
    const Json& run = record["runs"][0];
    EXPECT_EQ(run["tool"], "portrait");
    EXPECT_EQ(run["seed"], 1234);
    EXPECT_EQ(run["main"], "pictures/tom_portrait.png");
    EXPECT_EQ(run["params"], answers.toParams());
    EXPECT_EQ(run["params"]["npc"], "town/tom");
    EXPECT_EQ(run["items"][0]["path"], answers.path());
    const auto again = portraitRunFor(record, answers.path());
    ASSERT_TRUE(again);
    const PortraitAnswers rebuilt = PortraitAnswers::fromRun(*again);
    // The seed is kept on the run and not in the params, so equal params don't prove an equal seed
    // and it needs its own check.
    EXPECT_EQ(rebuilt.toParams(), answers.toParams());
    EXPECT_EQ(rebuilt.seed, answers.seed);
    EXPECT_EQ(portraitPicturePath("tom_portrait"), answers.path());
}

TEST(PortraitOverwriteReason, AsksOnlyForPicturesNotExactlyAsGenerated) {
    const std::string path = "pictures/portrait.png";
    const Json record = saved(Json(), "portrait", kFirst);
    // No bytes means that there is no picture at the path, so there is nothing to ask about.
    EXPECT_EQ(portraitOverwriteReason(record, path, std::nullopt), std::nullopt);
    EXPECT_EQ(portraitOverwriteReason(record, path, kFirst), std::nullopt);
    EXPECT_EQ(portraitOverwriteReason(record, path, kSecond), path + " was changed since it was generated");
    // The path is looked up before the hash matters: these bytes match a recorded run, but under
    // another path, so the picture still counts as imported.
    EXPECT_EQ(portraitOverwriteReason(record, "pictures/other.png", kFirst),
              "pictures/other.png was imported by hand");
    EXPECT_EQ(portraitOverwriteReason(Json(), path, kFirst), path + " was imported by hand");
    // A record that cannot be read counts as empty.
    EXPECT_EQ(portraitOverwriteReason(Json::parse(R"({"runs": "broken"})"), path, kFirst),
              path + " was imported by hand");
    EXPECT_EQ(portraitReplaceQuestion(path + " was imported by hand"),
              "pictures/portrait.png was imported by hand. Saving the portrait replaces it.");
}

TEST(PortraitRunFor, GivesTheNewestRunOnlyWhenItIsAPortrait) {
    const std::string path = "pictures/portrait.png";
    Json record = saved(Json(), "portrait", kFirst, 77);
    const auto run = portraitRunFor(record, path);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->seed, 77);
    EXPECT_EQ(run->params["id"], "portrait");
    EXPECT_EQ(portraitRunFor(record, "pictures/none.png"), std::nullopt);
    EXPECT_EQ(portraitRunFor(Json(), path), std::nullopt);

    // A newer run of another tool took the picture over.
    GenRecord other = GenRecord::fromJson(record);
    // The newer run lists the same path under another tool. The lookup must then give nothing
    // instead of falling back to the older portrait run, whose answers no longer describe the
    // picture.
    GenRun town;
    town.id = other.nextRunId();
    town.tool = "town";
    town.items.push_back(GenItem{path, std::nullopt, std::nullopt, "00000000"});
    other.add(town);
    EXPECT_EQ(portraitRunFor(other.toJson(), path), std::nullopt);
    EXPECT_EQ(portraitRunFor(Json::parse(R"({"runs": 3})"), path), std::nullopt);
}

TEST(PortraitSave, DatesAndMessages) {
    // Years count from 1900 and months from 0, so 2 is March. Noon keeps an hour's clock change
    // from moving the date, and -1 lets mktime work out daylight saving time.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    EXPECT_EQ(localDateText(std::mktime(&local)), "2026-03-07");
    // Only the shape can be checked, since the value depends on the clock.
    EXPECT_TRUE(std::regex_match(today(), std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    EXPECT_EQ(portraitPicturePath("portrait_2"), "pictures/portrait_2.png");
    EXPECT_EQ(portraitSavedMessage("pictures/portrait.png", 1234),
              "Saved pictures/portrait.png (seed 1234): use it as a cut-scene portrait, or in a "
              "\"Show long text or a picture\" action.");
}

} // namespace
} // namespace kestrune

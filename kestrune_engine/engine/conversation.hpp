#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "kestrune_engine/data/npc_def.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

// What a person answers to one word or one yes/no answer.
struct DialogResult {
    // Spoken in order; possibly none.
    std::vector<std::string> lines;
    ActionList actions;
    // The topic whose yes/no question follows; none when no question does.
    const Topic* ask = nullptr;
    bool ended = false;
};

// Keyword conversation with one person: each typed word is cut to a key of
// at most four upper-case characters and answered by the first topic with a
// keyword of the same key, or by one of the built-in words. Independent of
// the prompts that drive it.
class Conversation {
public:
    using Test = std::function<bool(const std::optional<std::string>& condition)>;

    // `onceKeys` is the game's own set, where used once-topics are kept.
    Conversation(const NpcDef& person, Test test, std::unordered_set<std::string>& onceKeys)
        : npc(person), test_(std::move(test)), onceKeys_(onceKeys) {}

    // "You meet " and the person's look (or name), then the greeting.
    std::vector<std::string> meet() const;
    DialogResult reply(std::string_view text);
    // The reply of the topic's question to yes or no.
    DialogResult answer(const Topic& topic, bool yes) const;
    // The line of a person who will not talk.
    std::vector<std::string> turnAway() const;

    // "talk:", the person's id, then "#@" and the topic's id, or "#" and its
    // place in the person's list.
    static std::string onceKey(std::string_view npcId, std::size_t index, const std::optional<std::string>& topicId);
    // Yes for a text beginning with "Y", no for "N" (after trimming, in any
    // case); none otherwise.
    static std::optional<bool> yesNo(std::string_view text);
    // The matching key: trimmed, upper-cased, its first 4 characters when
    // it has 5 or more. Public so that words written for a person (by hand
    // or by a generator) can be checked against the built-in ones.
    static std::string key(std::string_view text);

    const NpcDef& npc;

private:
    // The pronoun with the verb agreeing: "She says", "They say".
    std::string subject(std::string_view verb) const;
    static std::string third(std::string_view verb);

    Test test_;
    std::unordered_set<std::string>& onceKeys_;
};

} // namespace kestrune

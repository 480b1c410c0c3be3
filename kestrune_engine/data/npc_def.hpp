#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

// The reply to a yes/no question of a topic.
struct DialogReply {
    std::string text;
    ActionList actions;

    static DialogReply fromJson(const JsonNode& node);
};

// Something a person can be asked about.
struct Topic {
    // Save id, unique within the list.
    std::optional<std::string> id;
    std::vector<std::string> words;
    std::string text;
    // Condition expression (JSON "if").
    std::optional<std::string> condition;
    ActionList actions;
    bool once = false;
    std::optional<DialogReply> yes;
    std::optional<DialogReply> no;

    static Topic fromJson(const JsonNode& node);
};

// A person on a map.
struct NpcDef {
    static constexpr std::array<std::string_view, 4> movementChoices = {"fixed", "wander", "follow", "hostile"};

    std::string id;
    std::string name;
    std::string pronoun;
    std::string sprite;
    // Home cell.
    Position at;
    std::string movement;
    std::string look;
    std::string greeting;
    std::string job;
    std::string health;
    // The reply to a word the person does not know.
    std::string unknown;
    std::string bye;
    std::vector<Topic> topics;
    // Talking opens this shop.
    std::optional<std::string> shop;
    // Set to let the person join the party as this class.
    std::optional<std::string> joinClass;
    // What the person fights as.
    std::optional<std::string> monster;
    // Condition expression (JSON "if"): present only while it holds.
    std::optional<std::string> condition;
    bool guard = false;
    // Percent chance to refuse to talk.
    int64_t turnAway = 0;

    static NpcDef fromJson(const JsonNode& node);
};

} // namespace kestrune

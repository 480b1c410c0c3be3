#include "kestrune_editor/schema/entity_specs.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "kestrune_editor/schema/help_texts.hpp"

namespace kestrune {

namespace {

using Kind = FieldKind;

const std::string kPlaceholder = kPlaceholderHelp;

const std::string kSaveIdHelp =
    "optional, unique in this list; saved games remember \"once\" and opened chests by it "
    "(else by position, which changes when you add or move entries)";

// Options whose values form a set are offered alphabetically.
std::vector<std::string> sorted(std::initializer_list<std::string> words) {
    std::vector<std::string> list(words);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

bool valueIn(const Json& holder, const std::string& key,
             std::initializer_list<std::string_view> values) {
    if (!holder.is_object()) return false;
    const auto it = holder.find(key);
    if (it == holder.end() || !it->is_string()) return false;
    const std::string& value = it->get_ref<const std::string&>();
    return std::find(values.begin(), values.end(), value) != values.end();
}

FieldSpec coordinate(const char* key, std::optional<Json> defaultValue = std::nullopt,
                     std::string help = "") {
    return FieldSpec{.key = key, .kind = Kind::integer, .help = std::move(help),
                     .defaultValue = std::move(defaultValue), .min = 0};
}

// ---------------------------------------------------------------- maps

EntitySpec buildNpcSpec() {
    const FieldSpec reply[] = {
        FieldSpec{.key = "text", .kind = Kind::longText, .help = kPlaceholder},
        FieldSpec{.key = "actions", .kind = Kind::actions},
    };
    const FieldSpec topic[] = {
        FieldSpec{.key = "words", .kind = Kind::textList, .help = "first 4 letters are matched",
                  .required = true},
        FieldSpec{.key = "text", .kind = Kind::longText, .help = kPlaceholder, .required = true},
        FieldSpec{.key = "if", .kind = Kind::condition, .label = "Only if"},
        FieldSpec{.key = "once", .kind = Kind::boolean},
        FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
        FieldSpec{.key = "actions", .kind = Kind::actions},
        FieldSpec{.key = "ask", .kind = Kind::object, .label = "Yes/no question",
                  .fields = {FieldSpec{.key = "yes", .kind = Kind::object,
                                       .fields = {std::begin(reply), std::end(reply)}},
                             FieldSpec{.key = "no", .kind = Kind::object,
                                       .fields = {std::begin(reply), std::end(reply)}}}},
    };
    return EntitySpec(
        "npc", "NPCs", "maps/*.json", "npcs",
        {
            FieldSpec{.key = "id", .kind = Kind::text, .help = "lowercase_snake_case, unique",
                      .required = true},
            FieldSpec{.key = "name", .kind = Kind::text, .required = true,
                      .defaultValue = "Stranger", .nameKind = "person"},
            FieldSpec{.key = "pronoun", .kind = Kind::choice,
                      .options = {"he", "she", "they", "it"}, .defaultValue = "they"},
            FieldSpec{.key = "sprite", .kind = Kind::ref, .ref = RefKind::sprite,
                      .defaultValue = "npc_villager"},
            coordinate("x", 0),
            coordinate("y", 0),
            FieldSpec{.key = "movement", .kind = Kind::choice,
                      .options = sorted({"fixed", "follow", "hostile", "wander"}),
                      .defaultValue = "fixed"},
            FieldSpec{.key = "look", .kind = Kind::text,
                      .help = "\"You see <look>.\"; " + kPlaceholder, .defaultValue = ""},
            FieldSpec{.key = "greeting", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "job", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "health", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "topics", .kind = Kind::list,
                      .fields = {std::begin(topic), std::end(topic)}},
            FieldSpec{.key = "unknown", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "bye", .kind = Kind::longText, .help = kPlaceholder},
            FieldSpec{.key = "turnAway", .kind = Kind::integer, .label = "Turn away %", .min = 0,
                      .max = 100},
            FieldSpec{.key = "shop", .kind = Kind::ref, .help = "talking opens this shop",
                      .ref = RefKind::shop},
            FieldSpec{.key = "joinClass", .kind = Kind::ref, .help = "set to let the NPC join",
                      .ref = RefKind::klass},
            FieldSpec{.key = "monster", .kind = Kind::ref, .help = "fights as (hostile/guard)",
                      .ref = RefKind::monster},
            FieldSpec{.key = "guard", .kind = Kind::boolean},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Present only if"},
        });
}

EntitySpec buildObjectSpec() {
    const VisibleIf chest = [](const Json& o) { return valueIn(o, "type", {"chest"}); };
    return EntitySpec(
        "object", "Objects", "maps/*.json", "objects",
        {
            FieldSpec{.key = "type", .kind = Kind::choice,
                      .options = sorted({"balloon", "chest", "horse", "ship"}),
                      .defaultValue = "chest"},
            coordinate("x", 0),
            coordinate("y", 0),
            FieldSpec{.key = "gold", .kind = Kind::integer, .min = 0, .visibleIf = chest},
            FieldSpec{.key = "items", .kind = Kind::intMap, .ref = RefKind::item,
                      .visibleIf = chest},
            FieldSpec{.key = "trap", .kind = Kind::choice,
                      .options = sorted({"acid", "bomb", "poison", "sleep"}), .visibleIf = chest},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Present only if"},
            FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
        });
}

EntitySpec buildEventSpec() {
    return EntitySpec(
        "event", "Events", "maps/*.json", "events",
        {
            FieldSpec{.key = "trigger", .kind = Kind::choice,
                      .options = sorted({"descend", "enter", "klimb", "look", "search", "step",
                                         "turn", "use_item"}),
                      .required = true, .defaultValue = "step"},
            coordinate("x", std::nullopt, "empty = whole map"),
            coordinate("y"),
            FieldSpec{.key = "w", .kind = Kind::integer, .min = 1},
            FieldSpec{.key = "h", .kind = Kind::integer, .min = 1},
            FieldSpec{.key = "item", .kind = Kind::ref, .ref = RefKind::item,
                      .visibleIf = [](const Json& o) { return valueIn(o, "trigger", {"use_item"}); }},
            FieldSpec{.key = "if", .kind = Kind::condition, .label = "Only if"},
            FieldSpec{.key = "once", .kind = Kind::boolean},
            FieldSpec{.key = "id", .kind = Kind::text, .label = "Save id", .help = kSaveIdHelp},
            FieldSpec{.key = "actions", .kind = Kind::actions, .defaultValue = Json::array()},
        });
}

EntitySpec buildEntranceSpec() {
    return EntitySpec(
        "entrance", "Entrances", "maps/*.json", "entrances",
        {
            coordinate("x", 0),
            coordinate("y", 0),
            FieldSpec{.key = "target", .kind = Kind::ref, .ref = RefKind::place, .required = true,
                      .defaultValue = ""},
            coordinate("tx", std::nullopt, "arrival x (default: target start)"),
            coordinate("ty"),
        });
}

EntitySpec buildRoomMonsterSpec() {
    return EntitySpec(
        "room monster", "Monsters", "dungeons/*.json", "monsters",
        {
            FieldSpec{.key = "monster", .kind = Kind::ref, .ref = RefKind::monster,
                      .required = true, .defaultValue = ""},
            FieldSpec{.key = "x", .kind = Kind::integer, .defaultValue = 5, .min = 0, .max = 10},
            FieldSpec{.key = "y", .kind = Kind::integer, .defaultValue = 3, .min = 0, .max = 10},
        });
}

} // namespace

const EntitySpec& npcSpec() {
    static const EntitySpec spec = buildNpcSpec();
    return spec;
}

const EntitySpec& objectSpec() {
    static const EntitySpec spec = buildObjectSpec();
    return spec;
}

const EntitySpec& eventSpec() {
    static const EntitySpec spec = buildEventSpec();
    return spec;
}

const EntitySpec& entranceSpec() {
    static const EntitySpec spec = buildEntranceSpec();
    return spec;
}

const EntitySpec& roomMonsterSpec() {
    static const EntitySpec spec = buildRoomMonsterSpec();
    return spec;
}

const std::vector<const EntitySpec*>& mapEntitySpecs() {
    static const std::vector<const EntitySpec*> specs{&npcSpec(), &objectSpec(), &eventSpec(),
                                                      &entranceSpec()};
    return specs;
}

} // namespace kestrune

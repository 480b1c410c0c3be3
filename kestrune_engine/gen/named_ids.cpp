#include "kestrune_engine/gen/named_ids.hpp"

#include <map>
#include <utility>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/reference_keys.hpp"
#include "kestrune_engine/engine/core/expr.hpp"
#include "kestrune_engine/engine/core/text_fill.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

namespace {

// The kinds a removal spares; tiles, spells, arenas and stats are never
// taken away with a run.
std::optional<NamedKind> namedKindOf(std::optional<RecordKind> kind) {
    if (!kind) return std::nullopt;
    switch (*kind) {
    case RecordKind::item: return NamedKind::item;
    case RecordKind::variable: return NamedKind::variable;
    case RecordKind::monster: return NamedKind::monster;
    case RecordKind::shop: return NamedKind::shop;
    case RecordKind::cutscene: return NamedKind::cutscene;
    case RecordKind::npc: return NamedKind::npc;
    case RecordKind::classDef: return NamedKind::classDef;
    case RecordKind::map:
    case RecordKind::dungeon: return NamedKind::place;
    case RecordKind::tile:
    case RecordKind::spell:
    case RecordKind::arena:
    case RecordKind::stat: return std::nullopt;
    }
    return std::nullopt;
}

// The kind a reference key names, read the same in every file and at every
// depth: sparing too much keeps a record the author may delete, sparing too
// little breaks the module.
std::optional<NamedKind> keyKindOf(std::string_view key) {
    const ReferenceKey* row = referenceKey(key);
    return row ? namedKindOf(row->kind) : std::nullopt;
}

// The records that a file's lists define, each by its text "id".
template <class Take>
void definedIn(std::string_view path, const Json& file, const Take& take) {
    if (!file.is_object()) return;
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (!it.value().is_array()) continue;
        const auto kind = namedKindOf(definitionKindOf(path, it.key()));
        if (!kind) continue;
        for (const Json& element : it.value()) {
            const Json* id = memberOf(element, "id");
            if (id != nullptr && id->is_string()) take(NamedId{*kind, id->get<std::string>()});
        }
    }
}

} // namespace

std::optional<NamedKind> namedKindOf(std::string_view path, const std::optional<std::string>& listKey) {
    if (!listKey) {
        const bool place = path.starts_with("maps/") || path.starts_with("dungeons/");
        return place ? std::optional(NamedKind::place) : std::nullopt;
    }
    return namedKindOf(definitionKindOf(path, *listKey));
}

void NamedIdFinder::findUnder(std::string_view key, const Json& value, NamedIds& out) {
    member(key, value, out);
    find(value, out);
}

void NamedIdFinder::find(const Json& value, NamedIds& out) {
    // A module file can nest deeply; the walk keeps its own stack.
    std::vector<const Json*> pending{&value};
    const auto visit = [&](const Json& child) {
        if (child.is_structured()) {
            pending.push_back(&child);
        } else if (child.is_string()) {
            text(child.get_ref<const std::string&>(), out);
        }
    };
    while (!pending.empty()) {
        const Json& at = *pending.back();
        pending.pop_back();
        if (at.is_object()) {
            for (auto it = at.begin(); it != at.end(); ++it) {
                member(it.key(), it.value(), out);
                visit(it.value());
            }
        } else if (at.is_array()) {
            for (const Json& element : at) visit(element);
        } else if (at.is_string()) {
            text(at.get_ref<const std::string&>(), out);
        }
    }
}

void NamedIdFinder::member(std::string_view key, const Json& value, NamedIds& out) {
    if (value.is_string()) {
        const std::string& id = value.get_ref<const std::string&>();
        if (key == "if") {
            for (const NamedId& named : condition(id)) out.insert(named);
        } else if (const auto kind = keyKindOf(key)) {
            out.insert({*kind, id});
        }
    } else if (value.is_array()) {
        if (const auto kind = keyKindOf(key)) {
            for (const Json& element : value) {
                if (element.is_string()) out.insert({*kind, element.get<std::string>()});
            }
        }
    } else if (value.is_object()) {
        // An object's items and a shop's stock are counts and prices by item.
        if (const auto kind = namedKindOf(keyedKindOf("", key))) {
            for (auto it = value.begin(); it != value.end(); ++it) out.insert({*kind, it.key()});
        }
    }
}

void NamedIdFinder::text(const std::string& text, NamedIds& out) const {
    if (text.find('{') == std::string::npos) return;
    for (const text_fill::TextToken& token : text_fill::tokensIn(text)) {
        if (token.argument && toLowerCase(token.name) == "var") out.insert({NamedKind::variable, *token.argument});
    }
}

const std::vector<NamedId>& NamedIdFinder::condition(const std::string& text) {
    if (const auto found = conditions_.find(text); found != conditions_.end()) return found->second;
    std::vector<NamedId> named;
    // A condition that does not parse names nothing the game could find.
    if (const auto expr = Expr::tryParse(text, [](const ExprError&) {})) {
        for (std::string& id : expr->identifiers()) named.push_back({NamedKind::variable, std::move(id)});
        for (const ConditionArgument& argument : conditionArguments()) {
            const auto kind = namedKindOf(argument.kind);
            if (!kind) continue;
            for (std::string& id : expr->stringArgsOf(argument.function)) named.push_back({*kind, std::move(id)});
        }
    }
    return conditions_.emplace(text, std::move(named)).first->second;
}

std::vector<bool> stillNamed(const std::vector<NamedThing>& things, const StayingFiles& files,
                             const StayingFiles& replaced) {
    std::vector<bool> named(things.size(), false);
    // The things by the name that keeps them; more than one may answer to
    // a name (people of one id on two maps).
    std::map<NamedId, std::vector<std::size_t>> byName;
    // Path, then list key, then id: the thing an element of a list is; and
    // the things that are whole files.
    std::map<std::string, std::map<std::string, std::unordered_map<std::string, std::size_t>>, std::less<>> index;
    std::unordered_map<std::string, std::size_t> wholes;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const NamedThing& thing = things[i];
        if (const auto kind = namedKindOf(thing.path, thing.list)) byName[NamedId{*kind, thing.id}].push_back(i);
        if (thing.list) {
            index[thing.path][*thing.list].try_emplace(thing.id, i);
        } else {
            wholes.try_emplace(thing.path, i);
        }
    }
    if (byName.empty()) return named;

    // One walk over the files: what stays names goes into one set, what
    // each thing names into its own, which counts once the thing stays.
    NamedIdFinder finder;
    NamedIds staying;
    std::vector<NamedIds> own(things.size());
    // A whole file is walked only once it is kept: most of a run's places
    // go, and they are most of what it made.
    std::vector<const Json*> wholeValues(things.size(), nullptr);
    for (const auto& [path, value] : files) {
        if (value == nullptr) continue;
        if (const auto whole = wholes.find(path); whole != wholes.end()) {
            wholeValues[whole->second] = value;
            // What the file defines answers for it: a person of the town
            // that joins the party keeps the town.
            definedIn(path, *value, [&](const NamedId& name) { byName[name].push_back(whole->second); });
            continue;
        }
        const auto lists = index.find(path);
        if (lists == index.end() || !value->is_object()) {
            finder.find(*value, staying);
            continue;
        }
        for (auto it = value->begin(); it != value->end(); ++it) {
            const auto ids = lists->second.find(it.key());
            if (ids == lists->second.end() || !it.value().is_array()) {
                finder.findUnder(it.key(), it.value(), staying);
                continue;
            }
            for (const Json& element : it.value()) {
                const Json* id = memberOf(element, "id");
                const auto entity = id && id->is_string() ? ids->second.find(id->get_ref<const std::string&>())
                                                          : ids->second.end();
                finder.find(element, entity == ids->second.end() ? staying : own[entity->second]);
            }
        }
    }

    for (const auto& [path, value] : replaced) {
        const auto lists = index.find(path);
        if (value == nullptr || lists == index.end() || !value->is_object()) continue;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const auto ids = lists->second.find(it.key());
            if (ids == lists->second.end() || !it.value().is_array()) continue;
            for (const Json& element : it.value()) {
                const Json* id = memberOf(element, "id");
                if (id == nullptr || !id->is_string()) continue;
                const auto entity = ids->second.find(id->get_ref<const std::string&>());
                if (entity != ids->second.end()) finder.find(element, own[entity->second]);
            }
        }
    }

    // From each name that stays to the things it keeps, and on to what
    // those name in turn: every name is followed once.
    std::vector<NamedId> pending;
    for (const NamedId& name : staying) {
        if (byName.contains(name)) pending.push_back(name);
    }
    while (!pending.empty()) {
        const auto found = byName.find(pending.back());
        pending.pop_back();
        if (found == byName.end()) continue;
        for (const std::size_t i : found->second) {
            if (named[i]) continue;
            named[i] = true;
            if (wholeValues[i] != nullptr) finder.find(*wholeValues[i], own[i]);
            for (const NamedId& name : own[i]) {
                if (staying.insert(name).second && byName.contains(name)) pending.push_back(name);
            }
        }
    }
    return named;
}

} // namespace kestrune

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/data/reference_keys.hpp"
#include "kestrune_engine/data/validation_report.hpp"
#include "kestrune_engine/engine/core/expr.hpp"

namespace kestrune {

// Cross-checks a loaded module: references between records, positions
// against the grids they stand on, the verbs and options of actions and
// cut-scene steps, condition expressions and placeholder tokens. The readers
// have already reported what is wrong inside one value; this only appends
// to the same report. Made by the loader for one module and run once.
//
// `unreadable` holds the module's files that are there but did not parse,
// each already reported on a line of its own. A map or dungeon of module.json
// among them is a place of the module all the same: what names it is no
// fault of the file that names it, so it has that one line alone.
class ModuleValidator {
public:
    ModuleValidator(const GameModule& module, ValidationReport& report,
                    std::set<std::string, std::less<>> unreadable = {});

    // Every pass in its fixed order; the order of the report's lines
    // depends on it.
    void run();

    // Checks action i of the list at "<path>[i]".
    void actions(std::string_view file, std::string_view path, const ActionList& list);
    // Checks a condition expression; an absent text passes.
    void condition(std::string_view file, std::string_view path, const std::optional<std::string>& text);

private:
    // The record tables that ids refer to. The word of each is what its
    // "unknown <word>" message says.
    enum class Table { map, item, classDef, arena, tile, monster, shop, cutscene, npc, stat };

    // One text argument of a condition function, checked by the kind of
    // record it names.
    void conditionArgument(std::string_view file, std::string_view path, const ConditionArgument& argument,
                           const std::string& id);

    // Actor id to where it stands now, for the steps of one cut-scene.
    using ActorPositions = std::unordered_map<std::string, Position>;

    // The text without white space at either end.
    static std::string_view trimmed(std::string_view text);

    // Shared checks.
    void err(std::string_view file, std::string_view path, std::string_view message);
    void warn(std::string_view file, std::string_view path, std::string_view message);
    // An absent id passes; an unknown one is "unknown <word> "<id>"".
    bool ref(std::string_view file, std::string_view path, const std::optional<std::string>& id, Table table);
    bool known(Table table, std::string_view id);
    // A reference that a record holds under a key of the module's reference
    // keys: its path is the key's under `parent` (empty: the file's top),
    // and the key says what it names.
    bool refAt(std::string_view file, std::string_view parent, std::string_view key,
               const std::optional<std::string>& id);
    // "unknown <word> "<text>"" at the path: what `ref` reports, for a
    // reference that a check of its own found wanting.
    void unknown(std::string_view file, std::string_view path, Table table, std::string_view text);
    // The table of the records a reference key names.
    static Table tableFor(std::string_view key);
    // The table of the records whose ids the members of the object under the
    // key in the file are.
    static Table keyedTableFor(std::string_view file, std::string_view key);
    static Table tableOf(RecordKind kind, std::string_view key);
    static std::string_view kindWord(Table table);
    bool pos(std::string_view file, std::string_view path, const Position& at, int64_t width, int64_t height);
    // The legend's tile ids, at "<path>.legend.<key>".
    void grid(std::string_view file, std::string_view path, const Grid& grid);
    void uniqueIds(std::string_view file, std::string_view path, const std::vector<std::optional<std::string>>& ids);
    // The elements of a JSON list that are objects.
    static ActionList list(const Json& value);
    // A map or a dungeon, read or listed and there but not parsed.
    bool isPlace(std::string_view id) const;
    bool isMap(std::string_view id) const;
    bool isDungeon(std::string_view id) const;
    bool isStat(std::string_view id) const;
    bool isVariable(std::string_view id) const;
    // Made on first use and kept for the run.
    const std::set<std::string>& npcIds();
    const std::set<std::string>& joinable();

    // Passes over the module's files.
    void module();
    void rules();
    void classes();
    void tiles();
    void items();
    void spells();
    void monsters();
    void arenas();
    void variables();
    // A map or dungeon under the id its file is named by.
    void map(std::string_view id, const MapDef& map);
    void dungeon(std::string_view id, const DungeonDef& dungeon);
    void shops();
    void cutscenes();

    // Place checks.
    void events(std::string_view file, std::string_view path, const std::vector<EventDef>& events, int64_t width,
                int64_t height);
    void shadowedWords(std::string_view file, std::string_view npcPath, const NpcDef& npc);

    // A condition text as parsed: the expression, or the parse error as the
    // report words it.
    struct ParsedCondition {
        std::optional<Expr> expr;
        std::string error;
    };

    // Action, step and text checks.
    void action(std::string_view file, std::string_view path, const Json& action);
    const ParsedCondition& parsedCondition(std::string_view text);
    void textTokens(std::string_view file, std::string_view path, std::string_view text);
    void steps(std::string_view path, const ActionList& steps, ActorPositions& positions, int64_t width, int64_t height,
               bool mapStage, bool together);

    const GameModule& module_;
    ValidationReport& report_;
    std::set<std::string, std::less<>> unreadable_;
    std::optional<std::set<std::string>> npcIds_;
    std::optional<std::set<std::string>> joinable_;
    // Condition texts parsed so far in this run. The cache is the
    // validator's own, so loads on other threads never share it.
    std::map<std::string, ParsedCondition, std::less<>> conditions_;
};

} // namespace kestrune

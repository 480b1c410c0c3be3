#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/arena_def.hpp"
#include "kestrune_engine/data/class_def.hpp"
#include "kestrune_engine/data/cutscene_def.hpp"
#include "kestrune_engine/data/dungeon_def.hpp"
#include "kestrune_engine/data/id_table.hpp"
#include "kestrune_engine/data/item_def.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/map_def.hpp"
#include "kestrune_engine/data/module_info.hpp"
#include "kestrune_engine/data/monster_def.hpp"
#include "kestrune_engine/data/rules.hpp"
#include "kestrune_engine/data/shop_def.hpp"
#include "kestrune_engine/data/spell_def.hpp"
#include "kestrune_engine/data/tile_def.hpp"
#include "kestrune_engine/data/variable_def.hpp"

namespace kestrune {

// A loaded module: its settings, rules and every record by id. Immutable
// and shared read-only. Actions and steps inside the records point into the
// parsed files that the module owns, so it can be moved but not copied.
class GameModule {
public:
    // What a module is built from; the loader fills it.
    struct Contents {
        ModuleInfo info;
        Rules rules;
        IdTable<ClassDef> classes;
        IdTable<TileDef> tiles;
        IdTable<ItemDef> items;
        IdTable<SpellDef> spells;
        IdTable<MonsterDef> monsters;
        IdTable<ArenaDef> arenas;
        IdTable<VariableDef> variables;
        // In the order of module.json's lists; ids whose file is missing are absent.
        IdTable<MapDef> maps;
        IdTable<DungeonDef> dungeons;
        IdTable<ShopDef> shops;
        IdTable<CutsceneDef> cutscenes;
        // The parsed files the records point into, shared with whoever
        // parsed them (the editor keeps unchanged files between runs).
        std::vector<std::shared_ptr<const Json>> files;
    };

    explicit GameModule(Contents contents) : c_(std::move(contents)) {}
    GameModule(GameModule&&) = default;
    GameModule& operator=(GameModule&&) = default;
    GameModule(const GameModule&) = delete;
    GameModule& operator=(const GameModule&) = delete;

    const ModuleInfo& info() const { return c_.info; }
    const Rules& rules() const { return c_.rules; }
    const IdTable<ClassDef>& classes() const { return c_.classes; }
    const IdTable<TileDef>& tiles() const { return c_.tiles; }
    const IdTable<ItemDef>& items() const { return c_.items; }
    const IdTable<SpellDef>& spells() const { return c_.spells; }
    const IdTable<MonsterDef>& monsters() const { return c_.monsters; }
    const IdTable<ArenaDef>& arenas() const { return c_.arenas; }
    const IdTable<VariableDef>& variables() const { return c_.variables; }
    const IdTable<MapDef>& maps() const { return c_.maps; }
    const IdTable<DungeonDef>& dungeons() const { return c_.dungeons; }
    const IdTable<ShopDef>& shops() const { return c_.shops; }
    const IdTable<CutsceneDef>& cutscenes() const { return c_.cutscenes; }

    // Every action of the module, each followed at once by its "then" and
    // then its "else" actions: items' use, people's topics and replies, map
    // events, room events, then cut-scenes' closing actions.
    std::vector<const Json*> allActions() const;

    // Pictures shown by "read" actions, in order of first use.
    std::vector<std::string> pictureIds() const;

    // Portraits used by the cut-scenes, in order of first use.
    std::vector<std::string> portraitIds() const;

private:
    Contents c_;
};

} // namespace kestrune

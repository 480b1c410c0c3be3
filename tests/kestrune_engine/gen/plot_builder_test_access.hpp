/*
 * Forwards to the members of PlotBuilder that are closed to other code and keeps no state of its
 * own; it compiles only as long as PlotBuilder names this struct a friend. The functions act on
 * the builder passed to them, apart from a few helpers on people and texts that need none. A
 * reference that comes back leads to data the struct does not own, so that data must outlive its
 * use, and writing through a mutable one changes what later calls see.
 */
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/plot_builder.hpp"

namespace kestrune {

// Reaches the plot builder's private operations and state, so that each
// step of a plot can be tested on its own.
struct PlotBuilderTestAccess {
    using Npc = PlotBuilder::Npc;
    using Found = PlotBuilder::Found;
    using RoomCell = PlotBuilder::RoomCell;

    // The live generator, not a copy: a draw made through it shifts the builder's later choices.
    // Tests that predict a draw copy it first.
    static Rng& rng(PlotBuilder& b) { return b.rng; }
    // The builder holds its pack through a pointer, which must be set before this call.
    static const PlotPack& pack(const PlotBuilder& b) { return *b.pack; }
    // A wrap size of 0 means that the world does not wrap; otherwise it is the map's size in whole
    // cells.
    static int64_t wrapW(const PlotBuilder& b) { return b.wrapW; }
    static int64_t wrapH(const PlotBuilder& b) { return b.wrapH; }
    static const std::string& region(const PlotBuilder& b) { return b.region; }
    // The three id checks ask the builder's own sets and do not read the files again.
    static bool hasItemId(const PlotBuilder& b, const std::string& id) { return b.itemIds.contains(id); }
    static bool hasMonsterId(const PlotBuilder& b, const std::string& id) { return b.monsterIds.contains(id); }
    static bool hasVariableId(const PlotBuilder& b, const std::string& id) { return b.variableIds.contains(id); }
    // The maps come in the order in which npcsByMap iterates, so a test that compares the whole
    // list depends on that order.
    static std::vector<std::string> mapsUsed(const PlotBuilder& b) {
        std::vector<std::string> maps;
        for (const auto& entry : b.npcsByMap) maps.push_back(entry.first);
        return maps;
    }

    static std::string line(PlotBuilder& b, const std::string& key, const TextValues& values = {},
                            bool sentence = true) {
        return b.line(key, values, sentence);
    }
    static PlotThing thing(PlotBuilder& b, const std::vector<PlotThing>& list) { return b.thing(list); }
    // Without a path the author's whole module is searched; with one, only that file counts.
    static bool authorGives(const PlotBuilder& b, const std::string& item,
                            const std::optional<std::string>& only = std::nullopt) {
        return b.authorGives(item, only);
    }

    // Sprite and description are fixed here because the tests care about place, role and
    // condition. The result is a reference, so topics can be added to the person after the call,
    // as long as this happens before flush.
    static Npc& person(PlotBuilder& b, const std::string& map, const std::string& role, bool near = false,
                       const std::optional<std::string>& cond = std::nullopt) {
        return b.person(map, role, "npc_villager", "a person", near, cond);
    }
    static Position spot(PlotBuilder& b, const std::string& map, bool near) { return b.spot(map, near); }
    static Found existing(PlotBuilder& b, const std::string& id) { return b.existing(id); }
    static void flush(PlotBuilder& b) { b.flush(); }
    static std::string id(const Npc& npc) { return PlotBuilder::id(npc); }
    static std::string name(const Npc& npc) { return PlotBuilder::name(npc); }
    static std::string given(const Npc& npc) { return PlotBuilder::given(npc); }

    // Both dungeon and bossRoom give mutable Json, so pushing a monster or an event into the
    // result edits the dungeon in the run.
    static Json& dungeon(PlotBuilder& b, const std::string& id) { return b.dungeon(id); }
    static Json& bossRoom(PlotBuilder& b, const std::string& id) { return b.bossRoom(id); }
    static std::set<char16_t> floorChars(PlotBuilder& b, const Json& room) { return b.floorChars(room); }
    // Empty when the room has no cell to offer; foeCell reports the same way, while plinthCell has
    // to come up with a position.
    static std::optional<Position> freeCell(PlotBuilder& b, const Json& room) { return b.freeCell(room); }
    static RoomCell roomCell(PlotBuilder& b, const std::string& id) { return b.roomCell(id); }
    static RoomCell find(PlotBuilder& b, const std::string& id, const Json& actions) { return b.find(id, actions); }
    static Position plinthCell(PlotBuilder& b, const Json& room) { return b.plinthCell(room); }
    static Position plinth(PlotBuilder& b, const std::string& id, const Json& actions) { return b.plinth(id, actions); }
    static std::optional<Position> foeCell(PlotBuilder& b, const Json& room) { return b.foeCell(room); }
    static void villainMonster(PlotBuilder& b, const std::string& id, const std::string& name,
                               const std::string& sprite, int64_t tier) {
        b.villainMonster(id, name, sprite, tier);
    }
    // Returns the id of the new item, which is what give, take and has_item expect, and not its
    // name. newVar does the same for variables.
    static std::string newItem(PlotBuilder& b, const std::string& name, const std::string& message,
                               const std::optional<std::string>& base = std::nullopt) {
        return b.newItem(name, message, base);
    }
    static std::string newVar(PlotBuilder& b, const std::string& label, const std::string& type,
                              const std::string& description) {
        return b.newVar(label, type, description);
    }
    static std::string varType(const PlotBuilder& b, const std::string& id) { return b.varType(id); }
    static std::string itemName(const PlotBuilder& b, const std::string& id) { return b.itemName(id); }
    static std::string dir(const PlotBuilder& b, Position from, Position to) { return b.dir(from, to); }
    static std::string wordFor(const std::string& name) { return PlotBuilder::wordFor(name); }
    static std::string upFirstWord(const std::string& text) { return PlotBuilder::upFirstWord(text); }
    static std::string list(const std::vector<std::string>& items) { return PlotBuilder::list(items); }
    static std::string cap(const std::string& text) { return PlotBuilder::cap(text); }
    // The result is a reference, so when the list of towns is built inside the call, use the
    // result within the same expression.
    static const WorldSite& townFor(const PlotBuilder& b, const std::vector<WorldSite>& towns, std::size_t i,
                                    const std::set<std::string>& excluded) {
        return b.townFor(towns, i, excluded);
    }
    static std::string password(PlotBuilder& b) { return b.password(); }
};

} // namespace kestrune

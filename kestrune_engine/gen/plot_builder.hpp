#pragma once

// The plot builder: private to the plot generator's sources. Other code calls
// generatePlot (plot_gen.hpp); tests reach the operations through
// PlotBuilderTestAccess.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/folk_pack.hpp"
#include "kestrune_engine/gen/insertion_set.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/plot_packs.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune {

class GenWork;
struct PlotBuilderTestAccess;

// Builds one plot of one generation run. Every random draw comes from the
// run's stream "plot", in a fixed order, so a seed gives the same plot.
class PlotBuilder {
public:
    // Throws GenArgumentError when the world map is missing or no object.
    PlotBuilder(GenWork& work, std::string worldId, std::vector<WorldSite> sites, PlotParams params);
    PlotBuilder(const PlotBuilder&) = delete;
    PlotBuilder& operator=(const PlotBuilder&) = delete;

    // The whole plot; call once.
    Plot build();

private:
    friend struct PlotBuilderTestAccess;

    // A person the plot adds to a town map or takes over from the author.
    class Npc {
    public:
        explicit Npc(Json entry);
        // The author's person: its unconditional topics keep their keywords.
        static Npc authored(Json entry);

        // Adds a keyword topic with the words that do not clash with the
        // person's other words; returns the kept words (none: no topic).
        std::vector<std::string> topic(const std::vector<std::string>& words, const std::string& text,
                                       const std::optional<std::string>& cond = std::nullopt,
                                       const Json& actions = Json::array(),
                                       const std::optional<Json>& ask = std::nullopt);
        // The author's own job stays, followed by the hint; the hint is only
        // asked for then, since it may draw from the plot stream.
        void job(const std::string& text, const std::function<std::string()>& hint);
        Json toJson() const;

        bool isAuthored = false;
        Json json;
        std::vector<Json> topics;
        std::unordered_set<std::string> usedKeys;
    };

    // An NPC found by id, with the map it stands on.
    struct Found {
        Npc* npc = nullptr;
        std::string map;
    };

    // The places where people may stand on one town map, made once per plot.
    struct TownSpots {
        std::vector<Position> open;
        std::vector<Position> taken;
        Position start;
    };

    // A room cell chosen for an event.
    struct RoomCell {
        std::string room;
        Position cell;
    };

    // What one build works out step by step, shared by its stages.
    struct Quest {
        std::vector<WorldSite> towns;     // the hub first
        std::vector<WorldSite> dungeons;  // easiest first, then nearest to the hub
        std::vector<WorldSite> others;    // the dungeons but the goal site
        WorldSite goal;
        std::vector<PlotHold> authorPieces;
        std::set<std::string> pieceSites;
        std::string kind;
        Npc* giver = nullptr;
        Npc* sage = nullptr;
        TextValues values;
        // Holds once the party has reached the goal.
        std::string condition;
        // The boss-room cell of the goal, or the step that stands for the
        // author's own content.
        std::optional<Position> goalCell;
        std::optional<BotStep> goalAssume;
        std::string questWord;
        bool sealed = false;
        std::vector<BotStep> steps;
        // The key pieces' steps, gathered apart: they follow the seal's first
        // steps.
        std::vector<BotStep> pieceSteps;
        std::vector<std::string> notes;

        const WorldSite& hub() const { return towns.front(); }
        const WorldSite& sageTown() const { return towns.size() >= 2 ? towns[1] : towns.front(); }
    };

    // A key piece the sage tells of: the word to ask, the item, the answer.
    struct Hint {
        std::string keyword;
        std::string item;
        std::string text;
    };

    // A key piece on its way: where it lies and the texts that tell of it.
    struct Piece {
        const WorldSite* dungeon = nullptr;
        std::string name;
        std::string stem;
        std::string item;
        TextValues values;
    };

    // The condition that holds while the party carries the item.
    static std::string hasItem(const std::string& item) { return "has_item(\"" + item + "\")"; }

    // Main quest
    void mainQuest(Quest& q);
    void villainInBossRoom(const Quest& q, const std::string& shortName, const PlotVillain& villain);
    std::vector<std::string> goalBranch(Quest& q, const PlotVillain& villain, const std::string& villainWord);
    const WorldSite& siteOf(const Quest& q, const std::string& dungeonId) const;
    const WorldSite* townOf(const Quest& q, const std::string& mapId) const;

    // Seal and key pieces
    void seal(Quest& q);
    void sealedGate(const Quest& q, const std::string& keyItem);
    void fetchPiece(Quest& q, Piece& piece, const WorldSite& town, std::vector<Hint>& hints);
    void wordPiece(Quest& q, Piece& piece, const WorldSite& town, std::size_t index, std::vector<Hint>& hints);
    void hoardPiece(Quest& q, Piece& piece, std::vector<Hint>& hints);
    const WorldSite& townFor(const std::vector<WorldSite>& towns, std::size_t i,
                             const std::set<std::string>& excluded) const;
    std::string password();

    // Side quests and story
    void sideQuests(Quest& q);
    void closing(Quest& q);
    void story(const std::string& kind, bool sealed, const TextValues& values);

    // Texts
    std::string line(std::string_view key, const TextValues& values, bool sentence = true);
    PlotThing thing(const std::vector<PlotThing>& list);
    bool authorGives(const std::string& item, const std::optional<std::string>& only = std::nullopt) const;

    // People
    Npc& person(const std::string& map, const std::string& role, const std::string& sprite, const std::string& look,
                bool near = false, const std::optional<std::string>& cond = std::nullopt);
    Position spot(const std::string& map, bool near);
    Found existing(const std::string& id);
    void flush();
    std::vector<std::unique_ptr<Npc>>& peopleOf(const std::string& map);
    static std::string id(const Npc& npc);
    static std::string name(const Npc& npc);
    static std::string given(const Npc& npc);

    // Places, items and variables
    // The list under the key of a writable object, made when missing.
    static Json& listIn(Json& object, const char* key);
    Json& dungeon(const std::string& id);
    Json& bossRoom(const std::string& dungeonId);
    std::set<char16_t> floorChars(const Json& room);
    std::optional<Position> freeCell(const Json& room);
    RoomCell roomCell(const std::string& dungeonId);
    RoomCell find(const std::string& dungeonId, const Json& actions);
    Position plinthCell(const Json& room);
    Position plinth(const std::string& dungeonId, const Json& actions);
    std::optional<Position> foeCell(const Json& room);
    void villainMonster(const std::string& id, const std::string& name, const std::string& sprite, int64_t tier);
    std::string newItem(const std::string& name, const std::string& message,
                        const std::optional<std::string>& base = std::nullopt);
    std::string newVar(const std::string& label, const std::string& type, const std::string& description);
    std::string varType(const std::string& id) const;
    std::string itemName(const std::string& id) const;
    std::string dir(Position from, Position to) const;
    static std::string wordFor(std::string_view name);
    static std::string upFirstWord(std::string_view text);
    static std::string list(const std::vector<std::string>& items);
    static std::string cap(std::string_view text);

    GenWork& work;
    std::string worldId;
    std::vector<WorldSite> sites;
    PlotParams params;
    Rng rng;
    const PlotPack* pack;
    int64_t wrapW = 0;
    int64_t wrapH = 0;
    std::string region;
    std::unordered_set<std::string> itemIds;
    std::unordered_set<std::string> monsterIds;
    std::unordered_set<std::string> variableIds;
    std::unordered_map<std::string, TownSpots> cellCache;
    // In the order the maps were first used; people in the order made. Held
    // by pointer so that references handed out stay valid.
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<Npc>>>> npcsByMap;
    std::unordered_set<std::string> usedThings;
    std::unordered_map<std::string, Position> plinthCells;
    std::map<std::string, std::string> shardByStem;
    std::unordered_set<std::string> usedPasswords;
};

} // namespace kestrune

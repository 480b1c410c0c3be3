#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/core/expr_cache.hpp"
#include "kestrune_engine/engine/core/expr_context.hpp"
#include "kestrune_engine/engine/core/game_input.hpp"
#include "kestrune_engine/engine/core/message_log.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/engine/game_event.hpp"
#include "kestrune_engine/engine/model/combat.hpp"
#include "kestrune_engine/engine/model/dungeon_instance.hpp"
#include "kestrune_engine/engine/model/map_instance.hpp"
#include "kestrune_engine/engine/model/npc.hpp"
#include "kestrune_engine/engine/model/party.hpp"
#include "kestrune_engine/engine/model/peer_view.hpp"
#include "kestrune_engine/engine/model/reader.hpp"
#include "kestrune_engine/engine/model/settings.hpp"
#include "kestrune_engine/engine/model/variable_store.hpp"
#include "kestrune_engine/engine/model/vehicle.hpp"

namespace kestrune {

class Conversation;
class CutscenePlayer;
class ShopCatalog;
struct GameTestAccess;

// What a pending prompt waits for.
enum class PromptKind { direction, player, text, key, number };

// A map and a cell on it: where leaving a map over its edge leads back to.
struct MapPlace {
    std::string map;
    int64_t x = 0;
    int64_t y = 0;

    friend bool operator==(const MapPlace&, const MapPlace&) = default;
};

// The game: built from a loaded module and a seed, it owns every piece of
// runtime state and takes one input at a time. Every effect of an input has
// happened when `handle` returns; nothing waits for time. The same module,
// seed and inputs give the same log and state.
//
// The rules live in groups of operations, each in its own source file: the
// game's own operations (commands, movement, people, map commands, text
// windows) and the nested groups declared below, defined under systems/.
class Game final : public ExprContext {
    // The open help pages.
    struct Help {
        int64_t page = 0;
    };

    // The answer a prompt hands to its callback: a direction, a member index
    // or a number, or a text or key.
    using PromptAnswer = std::variant<Direction, int64_t, std::string>;

    // The prompt the game waits for.
    struct Pending {
        PromptKind kind = PromptKind::direction;
        std::function<void(const PromptAnswer&)> onAnswer;
        // Empty when cancelling just finishes the command.
        std::function<void()> onCancel;
        // The largest number at a number prompt.
        int64_t maximum = 0;
        // At a number prompt, the open log line as it was when it began.
        std::string prefix;
        // At a player prompt, "0" answers -1, the inventory.
        bool inventory = false;
    };

    // Declared first: everything else is built from them.
    std::shared_ptr<const GameModule> module_;
    std::shared_ptr<ExprCache> conditions_;

public:
    // Builds and begins a game. Conditions are parsed through `conditions`
    // when given (games may share one cache), else through a cache of the
    // game's own. Throws std::runtime_error when the module lacks its start
    // map.
    Game(std::shared_ptr<const GameModule> module, int64_t seed, std::shared_ptr<ExprCache> conditions = nullptr);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The one entry point for a front end: the input goes to the first open
    // window or mode that takes it; then waiting cut-scenes go on or start
    // and the chests' conditions are tested again.
    void handle(const GameInput& input);

    // The identifiers and functions of condition expressions.
    ExprValue variable(const std::string& name) override;
    ExprValue call(const std::string& name, const std::vector<ExprValue>& args) override;

    // Says the text with the party's placeholders filled.
    void message(std::string_view text);

    // One phase in eighths (0..7) per moon of the rules; empty in a dungeon.
    std::vector<int64_t> moonPhases() const;

    // The module's tile of that id; none for no id or an unknown one.
    const TileDef* tileDef(std::optional<std::string_view> id) const;
    // tileDef of the map's tile at the cell, after all changes.
    const TileDef* tileDefAt(const MapInstance& map, int64_t column, int64_t row) const;
    // Whether the tile at a cell inside the map, after all changes, has the
    // flag "walk".
    bool walkableAt(const MapInstance& map, int64_t column, int64_t row) const;

    const GameModule& module() const { return *module_; }
    ExprCache& conditions() { return *conditions_; }

    // What the pending prompt waits for; none without one.
    std::optional<PromptKind> pendingKind() const;

    // Effects of module actions (game_effects).
    // "gold" and "food" are brought into 0..9999; any other id is a module
    // variable, ignored when it is not defined.
    void setVariable(std::string_view id, const ExprValue& value);
    void addTo(std::string_view id, int64_t n);
    // Counts are stored for any id; taking leaves no entry below 1.
    void giveItem(std::string_view itemId, int64_t count);
    void takeItem(std::string_view itemId, int64_t count);
    // A whole number adds hit points within 0..maximum to every living
    // member; any other value heals them fully.
    void heal(const Json& value);
    // To the member numbered from 1, or to the whole party without one.
    void gainXp(int64_t amount, std::optional<int64_t> memberNumber);
    // A count below 1 is drawn from the monster's group size.
    void startCombat(std::string_view monsterId, int64_t count);
    // A permanent change on the map (the current one without an id), or a
    // fight tile while a dungeon room's fight runs.
    void setTile(std::optional<std::string_view> mapId, int64_t column, int64_t row, std::string_view tileId);
    // "victory" or "defeat", once.
    void endGame(std::string_view name);
    // Opens the shop once the current command is done.
    void openShop(std::string_view shopId);
    void removeNpc(std::string_view npcId, bool forever);
    // Parks a vehicle on the nearest free cell within 4 of the cell.
    void placeVehicle(std::string_view kind, std::string_view mapId, int64_t column, int64_t row,
                      std::optional<std::string_view> facing);
    // Queues a cut-scene of the module; it starts after the current input.
    void playCutscene(std::string_view cutsceneId);
    // Opens a text window; nothing without paragraphs and picture.
    void read(std::string_view title, std::vector<std::string> paragraphs, std::optional<std::string> image);

    // Moves the party to a cell of a map or into a dungeon, ending any fight;
    // no turn passes.
    void teleport(std::string_view placeId, int64_t column, int64_t row);
    // Where leaving the current map over its edge leads back to; none when
    // the return stack is empty.
    std::optional<MapPlace> returnTo() const;
    // The first present person or roaming monster on a cell of the current
    // map; none off a map that does not wrap.
    std::shared_ptr<Npc> npcAt(int64_t column, int64_t row) const;
    std::shared_ptr<Monster> monsterAt(int64_t column, int64_t row) const;

    // The item a typed name means: upper-cased, without white space and
    // "_", equal to an item's name or id, or (from 4 characters) the start
    // of its name; an owned item wins over one the party lacks. None for no
    // match.
    std::optional<std::string> matchItem(std::string_view text) const;

    // A cut-scene's spoken line in the log, and its line in a text window.
    void sceneSay(std::string_view name, std::string_view text);
    void sceneWindow(std::string_view name, std::string_view text, std::optional<std::string> portrait);

    Rng rng;
    Settings settings;
    MessageLog log;
    Party party;
    VariableStore variables;
    // The people of the current map, in the map's order, without those
    // removed for ever.
    std::vector<std::shared_ptr<Npc>> npcs;
    // Used once-events and once-topics.
    std::unordered_set<std::string> onceKeys;
    // Ids of the maps and dungeons entered.
    std::set<std::string> visited;
    // Set once the game has begun; map changes run "enter" events only then.
    bool started = false;
    int64_t eventDepth = 0;
    // The party's cell at the end of the last map turn.
    std::optional<Position> lastPos;
    // Runtime state per map, made on first use. Entries never move.
    std::map<std::string, MapInstance, std::less<>> maps;
    // The map the party is on; kept while the party is inside a dungeon.
    MapInstance* current = nullptr;
    // The party's cell on the current map.
    int64_t x = 0;
    int64_t y = 0;
    // Where leaving a map over its edge leads when it has no exit; at most 8.
    std::vector<MapPlace> returnStack;
    std::vector<Vehicle> vehicles;
    int64_t turn = 0;
    Direction wind = Direction::north;
    int64_t foodCounter = 0;
    // Typed so far at a text or number prompt.
    std::string typed;
    // The open status sheet page; none when closed.
    std::optional<int64_t> sheet;
    std::unique_ptr<ShopCatalog> shop;
    const NpcDef* shopNpc = nullptr;
    // A shop to open once the current command is done.
    std::optional<std::string> queuedShop;
    // Queued text windows; the first takes input.
    std::deque<Reader> readers;
    std::unique_ptr<CutscenePlayer> scene;
    std::deque<std::string> sceneQueue;
    // The open log line taken away while a cut-scene runs.
    std::optional<std::string> savedPrompt;
    std::optional<Combat> combat;
    bool gameOver = false;
    std::optional<DungeonState> dungeon;
    // Runtime state per dungeon. Entries never move.
    std::map<std::string, DungeonInstance, std::less<>> dungeonInstances;
    std::optional<PeerView> peer;
    std::optional<Help> help;
    // "victory" or "defeat" once decided.
    std::optional<std::string> ending;
    std::optional<std::string> endingShown;
    int64_t endingPage = 0;
    bool endingDone = false;
    // Appended in order for a front end; never removed.
    std::vector<GameEvent> events;
    // People removed for ever.
    std::set<std::string> removedNpcs;

private:
    friend class ActionRunner;
    friend class CutscenePlayer;
    // Defined by the engine's tests only.
    friend struct GameTestAccess;

    // The rule groups, each defined in its own file under systems/.
    struct Fight;
    struct Dungeons;
    struct Magic;
    struct Shopping;
    struct Scenes;
    struct Monsters;
    struct PartyCommands;
    struct StatusRules;
    struct Instructions;
    struct TitleScreen;
    struct SaveGames;

    // The start, once the game is built: "enter" events, the command prompt.
    void begin();
    // The dispatch of one input alone, without what `handle` adds.
    void dispatch(const GameInput& input);

    // Output and the end of a command.
    void say(std::string_view text);
    // What people and cut-scene actors say: placeholders filled, capitals
    // when the module asks for them.
    void speak(const std::vector<std::string>& lines);
    void sfx();
    // A refusal: says the text with a sound and finishes the command.
    void fail(std::string_view text);
    void sayActions(const ActionList& actions);
    // The command has finished its output: a gap, then the fight's prompt, a
    // queued shop or the command prompt.
    void done();

    // Prompts. Each replaces the pending prompt; a prompt without a cancel
    // callback finishes the command when cancelled.
    void askDirection(std::function<void(Direction)> onAnswer);
    // A party of one answers at once with member 0.
    void askPlayer(std::function<void(int64_t)> onAnswer, bool inventory = false,
                   std::function<void()> onCancel = nullptr);
    void askKey(std::function<void(const std::string&)> onAnswer, std::function<void()> onCancel);
    void askText(std::function<void(const std::string&)> onAnswer, std::function<void()> onCancel = nullptr);
    void askNumber(int64_t maximum, std::function<void(int64_t)> onAnswer, std::function<void()> onCancel);
    void answer(const GameInput& input);

    // A rule constant cut to a whole number.
    int64_t rule(std::string_view key, double defaultValue) const;
    // The same with the default every rule of the engine assumes.
    int64_t rule(std::string_view key) const;
    // The text with the party's placeholders filled.
    std::string fillName(std::string_view text);
    // The module's text of a term key.
    std::string term(std::string_view key) const;

    // Command letters (game_commands).
    void command(const std::string& letter);
    void attack(Direction direction);
    // Opens the status sheet of the member, or the inventory pages for -1.
    void showSheet(int64_t index);

    // Movement and map changes (game_world).
    void move(Direction direction);
    // Whether a step onto the tile fails as slow progress; may draw.
    bool isSlow(const TileDef& tile, Direction direction);
    // Whether the transport may stand on the tile.
    static bool canEnter(const TileDef* tile, Transport transport);
    void blocked();
    // Leaving the current map over its edge; false when there is nowhere to
    // go.
    bool leaveMap();
    void pushReturn();
    // The text centred in the log's width.
    static std::string center(std::string_view text);
    void enter();
    // Puts the party on a map cell; every map change goes through here.
    void goTo(std::string_view mapId, int64_t column, int64_t row);
    // The runtime state of a map of the module, made on first use.
    MapInstance& instance(std::string_view mapId);
    // Runs the current map's events of the trigger at the point (the party's
    // cell when none), for the item when given; true when one ran.
    bool runEvents(std::string_view trigger, std::optional<Position> at = std::nullopt,
                   std::optional<std::string_view> item = std::nullopt);
    // The first item the party owns whose effect is the one given.
    std::optional<std::string> ownedWithEffect(std::string_view effect) const;

    // Vehicles and ladders (game_vehicles).
    void board();
    void exitVehicle();
    const Vehicle* vehicleHere() const { return vehicleAt(x, y); }
    // The first vehicle parked on that exact cell of the current map.
    const Vehicle* vehicleAt(int64_t column, int64_t row) const;
    void fire();
    void klimb();
    void descend();
    // Runs the "klimb" or "descend" events of the party's cell; true when
    // one ran (the turn then ends).
    bool stairs(std::string_view trigger);
    // A balloon aloft drifts with the wind.
    void drift();

    // The end-of-turn world tick (game_turn).
    void endTurn();

    // People (game_npcs).
    void updatePresence();
    // Whether the person is still on this map and present.
    bool stillHere(const std::shared_ptr<Npc>& npc);
    // One turn of the people's movement and attacks.
    void moveNpcs();
    // One cell along a shortest path to a cell beside the party.
    void stepToward(Npc& npc);
    // A follower makes room for a party that stands still; true when that
    // took its turn.
    bool giveRoom(Npc& npc);
    bool adjacent(const Npc& npc) const;
    bool npcCanEnter(int64_t column, int64_t row) const;
    // The person and every guard of the map turn hostile.
    void raiseAlarm(Npc& npc);

    // Conversation (game_talk).
    void talk(Direction direction);
    void interest(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Npc>& npc);
    // The yes/no question of a topic.
    void yesNo(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Npc>& npc,
               const Topic& topic);
    void bye(const std::shared_ptr<Conversation>& conversation);
    void endTalk();

    // Map commands (game_map).
    // Visits the chests of the current map that are there and not yet taken,
    // testing each condition when it is reached; stops when `visit` says so.
    void chests(const std::function<bool(int64_t index, const MapObject& chest)>& visit);
    void refreshChests();
    // Closes the doors whose time is up.
    void tickDoors();
    void look(Direction direction);
    void open(Direction direction);
    void jimmy(Direction direction);
    void search();
    void getChest();
    void getDroppedChest();
    // Shows and gives what a chest holds.
    void chestContents(int64_t gold, const std::vector<std::pair<std::string, int64_t>>& items);
    // A trap going off on the member who opens a chest.
    void springTrap(std::string_view kind, int64_t memberIndex);
    std::string randomTrap();
    void use();

    // Text windows (game_reader).
    void readerInput(const GameInput& input);

    std::optional<Pending> pending_;
    // Set while queued cut-scenes are being started, so that a scene ending
    // at once hands the next one to the running loop instead of recursing.
    bool startingScenes_ = false;
};

} // namespace kestrune

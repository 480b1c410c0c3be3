/*
 * Sets up a game and steers each input to the one mode that takes it. The constructor places the
 * party, draws the wind and runs the opening events; after that, handle passes an input to
 * dispatch, which tries the modes in a fixed order and falls back to movement or a command letter.
 * Commands write to the log and finish through done, which picks the prompt that follows. The tile
 * lookups at the end use per-map grids and turn to the tile ids where a cell has changed.
 */
#include "kestrune_engine/engine/game.hpp"

#include <stdexcept>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/rules.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/cutscene_player.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_cutscene.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"
#include "kestrune_engine/engine/systems/game_help.hpp"
#include "kestrune_engine/engine/systems/game_party.hpp"
#include "kestrune_engine/engine/systems/game_shop.hpp"
#include "kestrune_engine/engine/systems/game_title.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"

namespace kestrune {

namespace {

// Checked inside the initialiser list because the party and the variables are built from *module_
// before the constructor's body runs.
std::shared_ptr<const GameModule> requireModule(std::shared_ptr<const GameModule> module) {
    if (!module) throw std::invalid_argument("a game needs a module");
    return module;
}

} // namespace

Game::Game(std::shared_ptr<const GameModule> module, int64_t seed, std::shared_ptr<ExprCache> conditions)
    : module_(requireModule(std::move(module))),
      conditions_(conditions ? std::move(conditions) : std::make_shared<ExprCache>()),
      rng(seed),
      party(Party::start(*module_)),
      variables(module_->variables()) {
    const std::string& startMap = module_->info().startMap;
    if (!module_->maps().contains(startMap)) {
        throw std::runtime_error("start map \"" + startMap + "\" not loaded");
    }
    // People are placed and their conditions tested before the wind is drawn,
    // so a condition that draws comes first.
    goTo(startMap, module_->info().start.x, module_->info().start.y);
    wind = directionAt(static_cast<int>(rng.nextInt(4)));
    // `started` is still false while goTo places the party, so the "enter" events are left to
    // begin, which runs them after the wind is drawn.
    begin();
    refreshChests();
}

// Defined here because destroying `shop` and `scene` needs their complete types, which the header
// only declares.
Game::~Game() = default;

void Game::begin() {
    started = true;
    runEvents("enter");
    log.commandPrompt();
}

void Game::handle(const GameInput& input) {
    dispatch(input);
    // These steps also run when a mode took the input and dispatch returned early. A running scene
    // goes on before a queued one may start.
    Scenes::resumeScene(*this);
    Scenes::startQueuedScene(*this);
    refreshChests();
}

void Game::dispatch(const GameInput& input) {
    // Open windows, help and the ending take the input before anything else,
    // in this order; several modes may be set at once.
    if (!readers.empty() && !help && !endingShown) {
        readerInput(input);
        return;
    }
    // Reached only when no text window took the input, so turning window pages does not mark log
    // lines as seen.
    log.markSeen();
    if (scene && !help && !endingShown) {
        Scenes::sceneInput(*this, input);
        return;
    }
    if (help) {
        Instructions::helpInput(*this, input);
        return;
    }
    // Windows and scenes come before this as long as `endingShown` is empty, so an ending already
    // decided waits until they are finished.
    if (ending) {
        TitleScreen::endingInput(*this, input);
        return;
    }
    if (gameOver) return;
    if (sheet) {
        PartyCommands::sheetInput(*this, input);
        return;
    }
    if (peer) {
        // Any input only closes the overhead view.
        peer.reset();
        return;
    }
    // Must precede the direction and letter cases below, or a direction meant as an answer would
    // move the party.
    if (pending_) {
        answer(input);
        return;
    }
    if (const auto* step = dynamic_cast<const DirectionInput*>(&input)) {
        // A fight can run inside a dungeon room, so combat is tested before the dungeon.
        if (combat) {
            Fight::combatMove(*this, step->direction());
        } else if (dungeon) {
            Dungeons::dungeonMove(*this, step->direction());
        } else {
            move(step->direction());
        }
        return;
    }
    if (const auto* key = dynamic_cast<const CharInput*>(&input)) {
        if (key->character() == "?") {
            Instructions::openHelp(*this);
        } else {
            command(toUpperCase(key->character()));
        }
    }
    // Enter and Escape without a prompt do nothing.
}

void Game::say(std::string_view text) {
    log.add(text);
}

void Game::message(std::string_view text) {
    say(fillName(text));
}

// Filling comes before capitals, so inserted names are capitalised too. The other order would turn
// {var:gold} into {var:GOLD} and ask for another variable.
void Game::speak(const std::vector<std::string>& lines) {
    const bool capitals = module_->info().npcUppercase;
    for (const std::string& line : lines) {
        const std::string filled = fillName(line);
        log.add(capitals ? toUpperCase(filled) : filled);
    }
}

void Game::sfx() {
    events.push_back(GameEvent::sound);
}

// done comes last because it writes the gap and the next prompt, which belong below the text.
// Placeholders are not filled here, as say adds the text unchanged.
void Game::fail(std::string_view text) {
    say(text);
    sfx();
    done();
}

void Game::sayActions(const ActionList& actions) {
    if (!actions.empty()) ActionRunner::run(actions, *this);
}

// A queued shop stays queued while a fight, a pending prompt or another shop is open, and a later
// call opens it.
void Game::done() {
    log.gap();
    if (combat && !pending_) {
        Fight::combatPrompt(*this);
    } else if (queuedShop && !pending_ && !shop) {
        // The id is moved out and the queue cleared before the shop starts, so a done reached from
        // startShop cannot open the same shop again.
        const std::string shopId = std::move(*queuedShop);
        queuedShop.reset();
        Shopping::startShop(*this, shopId, nullptr);
    } else {
        log.commandPrompt();
    }
}

std::string Game::term(std::string_view key) const {
    return module_->info().terms.call(key);
}

const TileDef* Game::tileDef(std::optional<std::string_view> id) const {
    return id ? module_->tiles().find(*id) : nullptr;
}

int64_t Game::rule(std::string_view key, double defaultValue) const {
    return wholePart(module_->rules().k(key, defaultValue));
}

// The table supplies only the default; the module's rules are still asked. A key missing from the
// table throws, even if the module defines it.
int64_t Game::rule(std::string_view key) const {
    for (const TuningConstant& constant : kTuningConstants) {
        if (constant.name == key) return rule(key, static_cast<double>(constant.defaultValue));
    }
    throw std::logic_error("unknown rule constant " + std::string(key));
}

const TileDef* Game::tileDefAt(const MapInstance& map, int64_t column, int64_t row) const {
    const auto cell = map.normalize(column, row);
    if (!cell) return nullptr;
    const int64_t key = map.cellKey(*cell);
    // The grid does not reflect cells listed in `temp` or `changes`, so these are looked up by
    // tile id, as are cells beyond the end of the grid.
    const bool changed = (!map.temp.empty() && map.temp.contains(key)) || (!map.changes.empty() && map.changes.contains(key));
    if (changed || key >= static_cast<int64_t>(map.gridDefs.size())) return tileDef(map.tileAt(cell->x, cell->y));
    return map.gridDefs[static_cast<std::size_t>(key)];
}

bool Game::walkableAt(const MapInstance& map, int64_t column, int64_t row) const {
    // The cell is not normalised here, so it must lie inside the map: at width 10, column 10 of
    // row 2 gives 2 * 10 + 10 = 30, the key of column 0 in row 3.
    const int64_t key = row * map.width() + column;
    const bool changed = (!map.temp.empty() && map.temp.contains(key)) || (!map.changes.empty() && map.changes.contains(key));
    if (changed || key < 0 || key >= static_cast<int64_t>(map.gridWalk.size())) {
        const TileDef* tile = tileDefAt(map, column, row);
        return tile && tile->walk();
    }
    return map.gridWalk[static_cast<std::size_t>(key)] != 0;
}

std::optional<PromptKind> Game::pendingKind() const {
    if (!pending_) return std::nullopt;
    return pending_->kind;
}

} // namespace kestrune

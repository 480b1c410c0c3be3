/*
 * Turns a pressed command letter into an action of the game. The letter is checked against what a
 * fight or a dungeon allows, its label is echoed to the log, and a switch hands it to the right
 * method or system. Commands that need a direction, a party member or typed text pass a callback,
 * which runs when the answer is given. Attacking shows the usual close of an action on the map:
 * the effect first, then endTurn, then done.
 */
#include <array>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"
#include "kestrune_engine/engine/systems/game_magic.hpp"
#include "kestrune_engine/engine/systems/game_party.hpp"
#include "kestrune_engine/engine/systems/game_save.hpp"
#include "kestrune_engine/engine/systems/game_title.hpp"

namespace kestrune {

namespace {

// The command letters and their labels. A label's final "-" keeps the echo
// open for an answer; what the log shows is the module's term "cmd." and the
// letter.
constexpr std::array<std::string_view, 26> kLabels = {
    "Attack-", "Board", "Cast",   "Descend",     "Enter",      "Fire-",     "Get chest", "Hole up",   "Ignite torch",
    "Jimmy-",  "Klimb", "Look-",  "Mix",         "New order",  "Open-",     "Peer",      "Quit & save", "Ready for-",
    "Search",  "Talk-", "Use",    "Volume",      "Wear for-",  "X-it",      "Yell-",     "Ztats for-"};

// Two opposite kinds of list: in a fight just these letters pass, while in a dungeon without a
// fight just the letters of the next list are stopped.
constexpr std::string_view kFightLetters = "ACRVWZ";
constexpr std::string_view kRefusedInDungeons = "BEFJLOTX";

} // namespace

// Input that is not exactly one letter from A to Z is dropped without a log line. The size test
// also guards letter[0], and the range test keeps the index into kLabels between 0 and 25.
void Game::command(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') return;
    const char c = letter[0];
    const std::string text = term("cmd." + letter);
    // The fight is tested first and the dungeon list counts only without one, so a fight inside a
    // dungeon follows the fight letters alone. D, for example, is refused in a fight but passes in
    // a dungeon outside one.
    if ((combat && kFightLetters.find(c) == std::string_view::npos) ||
        (!combat && dungeon && kRefusedInDungeons.find(c) != std::string_view::npos)) {
        log.append(text);
        fail("Not here!");
        return;
    }
    // F gives index 5 and the label "Fire-", whose dash leaves the echo open for the direction.
    const std::string_view label = kLabels[static_cast<std::size_t>(c - 'A')];
    // Enter goes on with the kind of place: "Enter town!".
    log.append(text, label.back() == '-' || c == 'E');

    switch (c) {
    case 'A': askDirection([this](Direction d) { attack(d); }); break;
    case 'B': board(); break;
    case 'C': Magic::cast(*this); break;
    case 'D':
        if (dungeon) {
            Dungeons::dungeonDescend(*this);
        } else {
            descend();
        }
        break;
    case 'E': enter(); break;
    case 'F': fire(); break;
    case 'G':
        if (dungeon) {
            Dungeons::dungeonChest(*this);
        } else {
            getChest();
        }
        break;
    case 'H':
        say("Not yet!");
        done();
        break;
    case 'I': Dungeons::ignite(*this); break;
    case 'J': askDirection([this](Direction d) { jimmy(d); }); break;
    case 'K':
        if (dungeon) {
            Dungeons::dungeonKlimb(*this);
        } else {
            klimb();
        }
        break;
    case 'L': askDirection([this](Direction d) { look(d); }); break;
    case 'M': Magic::mix(*this); break;
    case 'N': PartyCommands::newOrder(*this); break;
    case 'O': askDirection([this](Direction d) { open(d); }); break;
    case 'P': Dungeons::peerGem(*this); break;
    case 'Q': SaveGames::quitSave(*this); break;
    // Ready and wear share equip; the last argument tells them apart, true here and false for W.
    case 'R': askPlayer([this](int64_t member) { PartyCommands::equip(*this, member, true); }); break;
    case 'S':
        if (dungeon) {
            Dungeons::dungeonSearch(*this);
        } else {
            search();
        }
        break;
    case 'T': askDirection([this](Direction d) { talk(d); }); break;
    case 'U': use(); break;
    case 'V':
        // Flipped before settingsChanged is called, so that the new value is the one it finds. The
        // command calls done without endTurn.
        settings.sound = !settings.sound;
        say(settings.sound ? "Sound on" : "Sound off");
        TitleScreen::settingsChanged(*this);
        done();
        break;
    case 'W': askPlayer([this](int64_t member) { PartyCommands::equip(*this, member, false); }); break;
    case 'X': exitVehicle(); break;
    case 'Y':
        askText([this](const std::string& yelled) {
            if (!yelled.empty()) say(toUpperCase(yelled));
            done();
        });
        break;
    case 'Z': askPlayer([this](int64_t index) { showSheet(index); }, true); break;
    default: break;
    }
}

// Picks the target by where the party is: a running fight handles the direction itself, a dungeon
// looks for a monster relative to the facing, and a map looks at the neighbouring cell.
void Game::attack(Direction direction) {
    if (combat) {
        Fight::combatAttack(*this, direction);
        return;
    }
    if (dungeon) {
        // Directions are taken from the party's facing: north is ahead.
        const Direction way = turned(dungeon->facing, directionIndex(direction));
        const auto monster = dungeon->instance->monsterAt(dungeon->level, dungeon->x + dx(way), dungeon->y + dy(way));
        if (!monster) {
            fail("Nothing to attack!");
            return;
        }
        Fight::startFight(*this, monster);
        endTurn();
        done();
        return;
    }
    // Saturating sums keep a position at the edge of the 64-bit range from overflowing.
    const int64_t tx = saturatingSum(x, dx(direction));
    const int64_t ty = saturatingSum(y, dy(direction));
    // Monsters are looked up before NPCs, so a monster is the one fought if both are at the cell.
    if (const auto monster = monsterAt(tx, ty)) {
        Fight::startFight(*this, monster);
        endTurn();
        done();
        return;
    }
    if (const auto npc = npcAt(tx, ty)) {
        // The alarm is raised only by an attack on an NPC that is not yet hostile. The NPC is
        // marked engaged before the fight is set up.
        if (!npc->hostile) raiseAlarm(*npc);
        npc->engaged = true;
        Fight::fightNpc(*this, npc);
        endTurn();
        done();
        return;
    }
    say("Nothing to attack!");
    done();
}

// An index of -1 is stored as the member count, one past the last member, and any other index out
// of range is ignored. With four members, 0 to 3 pick a member and -1 sets sheet to 4. The echo
// counts from 1, so -1 is logged as "0".
void Game::showSheet(int64_t index) {
    const auto count = static_cast<int64_t>(party.members.size());
    if (index < -1 || index >= count) return;
    if (log.keepOpen()) log.append(std::to_string(index + 1));
    sheet = index == -1 ? count : index;
}

} // namespace kestrune

/*
 * Moves the party in and out of vehicles and handles rising, landing, drifting and firing. A
 * vehicle is either parked in vehicles with its map and cell, or in use, when it is off that list
 * and lives on as party.transport and party.facing; board() and exitVehicle() turn one form into
 * the other. A balloon also has party.aloft, which must be cleared by landing before the party can
 * get out.
 */
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_monsters.hpp"

namespace kestrune {

// The coordinates are compared as given, so callers pass a normalized cell. The pointer leads into
// vehicles and is good only until that list changes.
const Vehicle* Game::vehicleAt(int64_t column, int64_t row) const {
    if (!current) return nullptr;
    for (const Vehicle& vehicle : vehicles) {
        if (vehicle.x == column && vehicle.y == row && vehicle.map == current->def.id) return &vehicle;
    }
    return nullptr;
}

void Game::board() {
    if (party.transport != Transport::foot) {
        fail(term("msg.exitFirst"));
        return;
    }
    const Vehicle* here = vehicleHere();
    if (!here) {
        fail(term("msg.boardWhat"));
        return;
    }
    // A copy is needed because the erase below shifts the elements under the pointer.
    const Vehicle vehicle = *here;
    vehicles.erase(vehicles.begin() + (here - vehicles.data()));
    party.transport = vehicle.transport;
    party.facing = vehicle.facing;
    party.aloft = false;
    say(term(vehicle.termKey()) + "!");
    sfx();
    done();
}

void Game::exitVehicle() {
    if (party.transport == Transport::foot) {
        fail(term("msg.exitWhat"));
        return;
    }
    if (party.transport == Transport::balloon && party.aloft) {
        fail(term("msg.landFirst"));
        return;
    }
    // Parking on an occupied cell is refused, since vehicleAt() finds only the first vehicle
    // there.
    if (vehicleHere()) {
        fail("Not here!");
        return;
    }
    vehicles.push_back(Vehicle{party.transport, current->def.id, x, y, party.facing});
    party.transport = Transport::foot;
    done();
}

void Game::klimb() {
    if (party.transport != Transport::balloon) {
        // On success stairs() has already finished the command, so only a failure is reported
        // here.
        if (!stairs("klimb")) fail(term("msg.klimbWhat"));
        return;
    }
    if (party.aloft) {
        fail(term("msg.alreadyAloft"));
        return;
    }
    party.aloft = true;
    say(term("msg.upWeGo"));
    done();
}

void Game::descend() {
    if (party.transport == Transport::balloon && party.aloft) {
        const TileDef* under = tileDefAt(*current, x, y);
        // A balloon can fly over tiles that cannot be walked on, but it cannot land there.
        if (!under || !under->walk()) {
            fail("Not here!");
            return;
        }
        party.aloft = false;
        say(term("msg.landed"));
        done();
        return;
    }
    if (!stairs("descend")) fail(term("msg.descendWhat"));
}

bool Game::stairs(std::string_view trigger) {
    if (party.transport == Transport::balloon) return false;
    // Events run before the turn ends, and without a matching one no turn is spent.
    if (!runEvents(trigger)) return false;
    sfx();
    endTurn();
    done();
    return true;
}

void Game::fire() {
    if (party.transport != Transport::ship) {
        fail("Not here!");
        return;
    }
    askDirection([this](Direction direction) {
        // The cannons point out of the sides.
        if (direction == party.facing || direction == turned(party.facing, 2)) {
            fail(term("msg.broadsides"));
            return;
        }
        Monsters::fireCannon(*this, direction);
        endTurn();
        done();
    });
}

void Game::drift() {
    if (module_->rules().windChangePct <= 0) return;
    // The wind is named for the side it blows from, so a north wind carries the balloon south.
    const Direction with = turned(wind, 2);
    const auto target = current->normalize(saturatingSum(x, dx(with)), saturatingSum(y, dy(with)));
    if (!target) return;
    if (!canEnter(tileDefAt(*current, target->x, target->y), Transport::balloon)) return;
    x = target->x;
    y = target->y;
}

} // namespace kestrune

/*
 * Mixes reagents into doses of a spell through a chain of questions: the spell, the reagents one
 * by one, then the number of doses. The chosen ids travel from callback to callback, and the
 * party's items and mixtures stay untouched until mixDone judges the choice. A wrong choice costs
 * one of each chosen reagent; a right one costs one of each per dose.
 */
#include <algorithm>

#include "kestrune_engine/engine/systems/game_magic.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"

namespace kestrune {

namespace {

// At most this many doses of one spell are kept.
constexpr int64_t kMostDoses = 99;

// The reagent a letter names, as the inventory letters the reagents.
const ItemDef* reagentByLetter(const GameModule& module, std::string_view key) {
    // Null both when no reagent has this letter and when the id is not among the module's items.
    const auto id = Inventory::byLetter(module, "reagent", key);
    return id ? module.items().find(*id) : nullptr;
}

int64_t held(const Party& party, const std::string& itemId) {
    const int64_t* count = party.items.find(itemId);
    return count ? *count : 0;
}

} // namespace

void Game::Magic::mix(Game& game) {
    if (game.module_->spells().empty()) {
        game.fail("Not here!");
        return;
    }
    game.log.prompt(game.term("prompt.forSpell"));
    game.askKey(
        [&game](const std::string& key) {
            const SpellDef* spell = spellByLetter(game, key);
            if (!spell) {
                game.fail(key.empty() ? "None!" : game.term("msg.noSuchSpell"));
                return;
            }
            game.say(spell->name);
            pickReagents(game, *spell, {});
        },
        [&game] { endMix(game); });
}

// Asks one question and calls itself again after each letter, refused ones included, until an
// empty key ends the list. The callback keeps its own copy of the list because it runs after this
// call has returned.
void Game::Magic::pickReagents(Game& game, const SpellDef& spell, std::vector<std::string> chosen) {
    game.log.prompt(game.term("prompt.reagent"));
    game.askKey(
        [&game, &spell, chosen](const std::string& key) mutable {
            if (key.empty()) {
                mixDone(game, spell, chosen);
                return;
            }
            const ItemDef* reagent = reagentByLetter(*game.module_, key);
            if (!reagent) {
                game.say(game.term("msg.notReagent"));
            } else if (held(game.party, reagent->id) <= 0 ||
                       std::find(chosen.begin(), chosen.end(), reagent->id) != chosen.end()) {
                game.say("None left!");
            } else {
                chosen.push_back(reagent->id);
                game.say(reagent->name);
            }
            pickReagents(game, spell, std::move(chosen));
        },
        [&game] {
            game.say("Not mixed.");
            endMix(game);
        });
}

void Game::Magic::mixDone(Game& game, const SpellDef& spell, const std::vector<std::string>& chosen) {
    if (chosen.empty()) {
        game.say("Not mixed.");
        endMix(game);
        return;
    }
    std::vector<std::string> mixture;
    // Repeats in the spell's list count once: a, a, b becomes a, b. One of each is then used per
    // dose.
    for (const std::string& id : spell.reagents) {
        if (std::find(mixture.begin(), mixture.end(), id) == mixture.end()) mixture.push_back(id);
    }
    // Neither list has duplicates, so equal sizes with each chosen id found mean the same set, in
    // whatever order it was picked. A spell without reagents cannot match, as an empty choice has
    // already been turned away.
    const bool right = chosen.size() == mixture.size() && std::all_of(chosen.begin(), chosen.end(), [&](const auto& id) {
                           return std::find(mixture.begin(), mixture.end(), id) != mixture.end();
                       });
    if (!right) {
        for (const std::string& id : chosen) game.takeItem(id, 1);
        game.say("Failed!");
        game.sfx();
        endMix(game);
        return;
    }
    const int64_t* mixed = game.party.mixtures.find(spell.id);
    // The limit is the smallest of the room left under 99 and the count held of each reagent. With
    // 95 doses mixed and 10 and 3 reagents held, it is min(4, 10, 3) = 3.
    int64_t most = kMostDoses - (mixed ? *mixed : 0);
    for (const std::string& id : mixture) most = std::min(most, held(game.party, id));
    if (most <= 0) {
        game.say("No room!");
        endMix(game);
        return;
    }
    game.log.prompt("How many?");
    game.askNumber(
        most,
        [&game, &spell, mixture, most](int64_t answer) {
            // The answer is clamped again, so the reagents cannot run short and the total cannot
            // pass 99.
            const int64_t doses = std::clamp<int64_t>(answer, 0, most);
            if (doses < 1) {
                game.say("Not mixed.");
                endMix(game);
                return;
            }
            for (const std::string& id : mixture) game.takeItem(id, doses);
            // Looked up afresh, since the earlier pointer belongs to the time before the question.
            // A spell not mixed before starts from 0.
            const int64_t* had = game.party.mixtures.find(spell.id);
            game.party.mixtures.set(spell.id, (had ? *had : 0) + doses);
            game.say("Success!");
            game.sfx();
            endMix(game);
        },
        [&game] {
            game.say("Not mixed.");
            endMix(game);
        });
}

// Calls done without endTurn, unlike spend. Each way out of pickReagents and mixDone leads here
// once.
void Game::Magic::endMix(Game& game) {
    game.done();
}

} // namespace kestrune

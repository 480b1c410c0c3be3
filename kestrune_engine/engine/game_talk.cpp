/*
 * Carries a conversation from finding the person in the chosen direction to ending the turn. After
 * the greeting, interest() asks for a word and yesNo() for an answer, and the callback of each
 * prompt opens the next one. The callbacks hold shared pointers to the conversation and the
 * person, which keeps both alive between inputs. The talk closes through endTalk(), directly or by
 * way of bye().
 */
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/conversation.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_shop.hpp"

namespace kestrune {

void Game::talk(Direction direction) {
    const int64_t tx = saturatingSum(x, dx(direction));
    const int64_t ty = saturatingSum(y, dy(direction));
    std::shared_ptr<Npc> npc = npcAt(tx, ty);
    if (!npc) {
        // People are talked to across a counter.
        const TileDef* tile = tileDefAt(*current, tx, ty);
        // The search goes one cell further the same way: from column 5 with a counter at column 6,
        // the person is looked for at column 7.
        if (tile && tile->special == "counter") npc = npcAt(saturatingSum(tx, dx(direction)), saturatingSum(ty, dy(direction)));
    }
    if (!npc) {
        fail("No one is there.");
        return;
    }
    const NpcDef& person = npc->def;
    if (npc->hostile || (person.topics.empty() && person.job.empty() && !person.shop)) {
        say("No response!");
        endTurn();
        done();
        return;
    }
    // A shop comes before topics, so a person who has both only trades here.
    if (person.shop) {
        Shopping::startShop(*this, *person.shop, &person);
        return;
    }
    // Conditions are tested through this callback against the live game, so a test sees what
    // earlier actions of the talk have changed.
    auto conversation = std::make_shared<Conversation>(
        person, [this](const std::optional<std::string>& condition) { return ActionRunner::test(condition, *this); },
        onceKeys);
    speak(conversation->meet());
    if (rng.chance(person.turnAway)) {
        speak(conversation->turnAway());
        endTurn();
        done();
        return;
    }
    interest(conversation, npc);
}

void Game::interest(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Npc>& npc) {
    log.gap();
    say("Your interest:");
    log.prompt("?");
    // Opening the next round from the callback does not pile up calls, since askText() only stores
    // the prompt and returns.
    askText(
        [this, conversation, npc](const std::string& word) {
            log.gap();
            const DialogResult result = conversation->reply(word);
            speak(result.lines);
            sayActions(result.actions);
            // An action that began a fight, took the party away or removed
            // the person ends the talk after its lines.
            if (!result.ended && !combat && stillHere(npc)) {
                if (result.ask) {
                    yesNo(conversation, npc, *result.ask);
                } else {
                    interest(conversation, npc);
                }
                return;
            }
            endTalk();
        },
        [this, conversation] { bye(conversation); });
}

// Both callbacks keep topic by reference, so it must outlive the prompt. The shared pointers cover
// only the conversation and the person.
void Game::yesNo(const std::shared_ptr<Conversation>& conversation, const std::shared_ptr<Npc>& npc,
                 const Topic& topic) {
    log.gap();
    say("Your answer:");
    log.prompt("?");
    askText(
        [this, conversation, npc, &topic](const std::string& text) {
            log.gap();
            const std::optional<bool> yes = Conversation::yesNo(text);
            // An unclear answer is asked again before the conversation hears of it, so no action
            // runs.
            if (!yes) {
                speak({"Yes or no?"});
                yesNo(conversation, npc, topic);
                return;
            }
            const DialogResult result = conversation->answer(topic, *yes);
            speak(result.lines);
            sayActions(result.actions);
            if (!combat && stillHere(npc)) {
                interest(conversation, npc);
            } else {
                endTalk();
            }
        },
        [this, conversation, npc, &topic] {
            // Cancelling the question of a repeatable topic is taken as a goodbye.
            if (!topic.once) {
                bye(conversation);
                return;
            }
            // A once-topic is used up by its question, which must be answered.
            log.gap();
            speak({"Yes or no?"});
            yesNo(conversation, npc, topic);
        });
}

void Game::bye(const std::shared_ptr<Conversation>& conversation) {
    log.gap();
    // Only the lines of this reply are used; its actions are not run.
    speak(conversation->reply("bye").lines);
    endTalk();
}

void Game::endTalk() {
    endTurn();
    done();
}

} // namespace kestrune

/*
 * Runs a visit to a shop as a chain of prompts. startShop sets game.shop and game.shopNpc, and
 * shopMenu picks the dialogue for the shop's kind. Each question hands callbacks to the game and
 * returns, so values needed later are captured by copy and the next step runs when the answer
 * comes. A dialogue goes on through anythingElse, back to shopMenu, or ends in leaveShop.
 * leaveShop clears both fields, so nothing may use game.shop after it. What the party buys is
 * handed over only once pay or payFor has returned true.
 */
#include "kestrune_engine/engine/systems/game_shop.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/shop_goods.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/conversation.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"

namespace kestrune {

namespace {

// Gold and food never leave 0..this through a shop.
constexpr int64_t kMostCarried = 9999;
// The most of one item the party buys up to.
constexpr int64_t kMostOfAnItem = 99;
// Food comes in packs of this many.
constexpr int64_t kPack = 25;

std::optional<int64_t> priceOf(const ShopDef& shop, std::string_view key) {
    // The first entry of that name wins. No entry gives nullopt, which differs from a price of 0:
    // the tavern refuses an order without a price, while food, inn and stable turn a missing price
    // into 0.
    for (const auto& [name, price] : shop.prices) {
        if (name == key) return price;
    }
    return std::nullopt;
}

int64_t carried(int64_t amount) {
    // What goes over the limit is lost: 9990 gold and a sale for 50 give 9999.
    return std::clamp<int64_t>(amount, 0, kMostCarried);
}

// The first letter of a word as a key; none when it is no letter A to Z.
std::optional<std::string> keyOf(std::string_view word) {
    // Trimming comes first, so " ale" gives "A". An empty word gives none, and so does one that
    // starts with a digit.
    const std::string upper = toUpperCase(trimText(word));
    if (upper.empty() || upper[0] < 'A' || upper[0] > 'Z') return std::nullopt;
    return upper.substr(0, 1);
}

} // namespace

void Game::Shopping::startShop(Game& game, const std::string& shopId, const NpcDef* keeper) {
    const ShopDef* def = game.module_->shops().find(shopId);
    // An unknown id is refused before any shop state is set, so there is no visit to close.
    if (!def) {
        game.fail("Closed!");
        return;
    }
    game.shop = std::make_unique<ShopCatalog>(*game.module_, *def);
    game.shopNpc = keeper;
    game.sfx();
    std::vector<std::string> lines{def->name};
    if (!def->greeting.empty()) lines.push_back(def->greeting);
    game.speak(lines);
    shopMenu(game);
}

void Game::Shopping::leaveShop(Game& game) {
    game.log.gap();
    game.speak({"Come again!"});
    game.shop.reset();
    game.shopNpc = nullptr;
    // The visit spends its turn here, once, however much was bought: no other step of the
    // dialogues calls endTurn itself.
    game.endTurn();
    game.done();
}

void Game::Shopping::shopKey(Game& game, std::string_view prompt, std::function<void(const std::string&)> onKey) {
    game.log.prompt(up(game, prompt));
    // The second function ends the visit, so callers only deal with keys. An empty key still goes
    // to onKey, which decides what it means: no in shopYesNo, on to anythingElse in the lists of
    // goods.
    game.askKey(std::move(onKey), [&game] { leaveShop(game); });
}

void Game::Shopping::shopYesNo(Game& game, std::string question, std::function<void(bool)> onAnswer) {
    shopKey(game, question, [&game, question, onAnswer](const std::string& key) {
        if (key == "Y") {
            onAnswer(true);
        } else if (key == "N" || key.empty()) {
            // An empty answer counts as no. Any other key asks the same question again, for which
            // question and onAnswer are kept as copies in the callback.
            onAnswer(false);
        } else {
            shopYesNo(game, question, onAnswer);
        }
    });
}

void Game::Shopping::shopNumber(Game& game, std::string_view prompt, int64_t maximum,
                                std::function<void(int64_t)> onNumber) {
    game.log.prompt(up(game, prompt));
    // The maximum is passed on to askNumber, yet the callers test the answer against their room
    // and payFor tests it against the gold, so those limits hold whatever number arrives.
    game.askNumber(maximum, std::move(onNumber), [&game] { leaveShop(game); });
}

std::string Game::Shopping::up(const Game& game, std::string_view text) {
    return game.module_->info().npcUppercase ? toUpperCase(text) : std::string(text);
}

bool Game::Shopping::pay(Game& game, int64_t amount) {
    Party& party = game.party;
    // A refusal leaves the gold alone and has already been spoken, so callers need no message of
    // their own. An amount of 0 succeeds without the sound.
    if (party.gold < amount) {
        game.speak({"You cannot afford that!"});
        game.sfx();
        return false;
    }
    party.gold = carried(saturatingDifference(party.gold, amount));
    if (amount > 0) game.sfx();
    return true;
}

bool Game::Shopping::payFor(Game& game, int64_t count, int64_t unitPrice) {
    // The product saturates: a huge count times price stays at the top of the range and is refused
    // as too dear, where a wrapped one could turn negative and pass.
    return pay(game, saturatingProduct(count, unitPrice));
}

int64_t Game::Shopping::affordable(const Game& game, int64_t price) {
    // Keeps a price of 0 out of the division; free goods are limited by the item cap alone.
    // Otherwise 120 gold at a price of 50 gives 2.
    if (price <= 0) return kMostOfAnItem;
    return std::clamp<int64_t>(game.party.gold / price, 0, kMostOfAnItem);
}

void Game::Shopping::anythingElse(Game& game) {
    game.log.gap();
    shopYesNo(game, "Anything else?", [&game](bool yes) {
        if (!yes) {
            leaveShop(game);
            return;
        }
        game.log.gap();
        // Goes back to the menu without the greeting, and the lists of goods are built anew from
        // there.
        shopMenu(game);
    });
}

void Game::Shopping::shopMenu(Game& game) {
    // A reference into the catalogue, which leaveShop destroys; no branch below reads kind after
    // its call.
    const std::string& kind = game.shop->shop.kind;
    const std::optional<ShopGoods> goods = shopGoods(kind);
    if (goods && goods->buysBack) {
        shopKey(game, "Buy or sell?", [&game](const std::string& key) {
            if (key == "B") {
                buyList(game);
            } else if (key == "S") {
                sellList(game);
            } else if (key.empty()) {
                leaveShop(game);
            } else {
                shopMenu(game);
            }
        });
    } else if (goods) {
        buyList(game);
    } else if (kind == "food") {
        buyFood(game);
    } else if (kind == "inn") {
        inn(game);
    } else if (kind == "healer") {
        healer(game);
    } else if (kind == "tavern") {
        tavern(game);
    } else if (kind == "stable") {
        stable(game);
    } else {
        // A kind that no dialogue serves ends the visit at once, as otherwise the shop would stay
        // open with no prompt.
        leaveShop(game);
    }
}

void Game::Shopping::buyList(Game& game) {
    game.log.gap();
    const std::vector<ShopEntry> offers = game.shop->offers();
    if (offers.empty()) {
        game.speak({"We are sold out."});
        anythingElse(game);
        return;
    }
    std::vector<std::string> lines{"We have:"};
    for (const ShopEntry& offer : offers) lines.push_back(std::string(1, offer.letter) + "-" + game.shop->itemName(offer.id));
    game.speak(lines);
    shopKey(game, "Your interest?", [&game, offers](const std::string& key) {
        if (key.empty()) {
            anythingElse(game);
            return;
        }
        const auto offer = std::find_if(offers.begin(), offers.end(),
                                        [&key](const ShopEntry& e) { return key == std::string(1, e.letter); });
        game.log.gap();
        if (offer == offers.end()) {
            game.speak({"We have none of those."});
            anythingElse(game);
            return;
        }
        // Copied out, because the next callback runs after this one, whose list of offers may be
        // gone by then.
        const std::string id = offer->id;
        const int64_t price = offer->value;
        game.speak({game.shop->itemName(id) + " costs " + std::to_string(price) + " " + game.term("word.gold") + "."});
        // Room is what the cap leaves: with 97 held, 2 more fit, and though 500 gold at a price of
        // 10 would buy 50, count is 2. With more than 99 held, room is negative and count becomes
        // 0.
        const int64_t room = saturatingDifference(kMostOfAnItem, game.party.count(id));
        const int64_t count = std::clamp<int64_t>(affordable(game, price), 0, std::max<int64_t>(room, 0));
        if (count == 0) {
            game.speak({room > 0 ? "You cannot afford it." : "You cannot carry more!"});
            anythingElse(game);
            return;
        }
        shopNumber(game, "How many?", count, [&game, id, price, room](int64_t answer) {
            game.log.gap();
            // payFor stands last in the second condition because it takes the gold. An answer of 0
            // buys nothing and goes on without a message.
            if (answer > room) {
                game.speak({"You cannot carry that many!"});
            } else if (answer > 0 && payFor(game, answer, price)) {
                game.giveItem(id, answer);
                game.speak({"A fine choice!"});
            }
            anythingElse(game);
        });
    });
}

void Game::Shopping::sellList(Game& game) {
    game.log.gap();
    const std::vector<ShopEntry> stock = game.shop->partyStock(game.party.items);
    if (stock.empty()) {
        game.speak({"You have nothing to sell."});
        anythingElse(game);
        return;
    }
    shopKey(game, "What will you sell?", [&game, stock](const std::string& key) {
        if (key.empty()) {
            anythingElse(game);
            return;
        }
        const auto held = std::find_if(stock.begin(), stock.end(),
                                       [&key](const ShopEntry& e) { return key == std::string(1, e.letter); });
        game.log.gap();
        if (held == stock.end()) {
            game.speak({"You have none of those."});
            anythingElse(game);
            return;
        }
        const std::string id = held->id;
        const int64_t price = game.shop->sellPrice(id, game.rule("shopSellPct"));
        // Refused before the offer is put, so the party is not asked to give an item away for
        // nothing.
        if (price <= 0) {
            game.speak({"I cannot use that."});
            anythingElse(game);
            return;
        }
        const std::string question = "I will pay " + std::to_string(price) + " " + game.term("word.gold") +
                                     " for your " + game.shop->itemName(id) + ". Deal?";
        shopYesNo(game, question, [&game, id, price](bool yes) {
            game.log.gap();
            if (yes) {
                // One piece per deal; selling three takes three rounds through anythingElse.
                game.takeItem(id, 1);
                game.party.gold = carried(saturatingSum(game.party.gold, price));
                game.sfx();
                game.speak({"Done!"});
            } else {
                game.speak({"As you wish."});
            }
            anythingElse(game);
        });
    });
}

void Game::Shopping::buyFood(Game& game) {
    const int64_t price = priceOf(game.shop->shop, "per25").value_or(0);
    game.speak({std::to_string(price) + " " + game.term("word.gold") + " buys " + std::to_string(kPack) + " food."});
    // Room counts whole packs: at 9950 food 49 more fit, which is 1 pack, while at 9980 only 19
    // fit and room is 0. A party over the limit counts as having no room.
    const int64_t room = std::max<int64_t>(saturatingDifference(kMostCarried, game.party.food), 0) / kPack;
    const int64_t count = std::clamp<int64_t>(affordable(game, price), 0, room);
    if (count == 0) {
        game.speak({room > 0 ? "You cannot afford it." : "You cannot carry more!"});
        anythingElse(game);
        return;
    }
    shopNumber(game, "How many packs?", count, [&game, price, room](int64_t answer) {
        game.log.gap();
        if (answer > room) {
            game.speak({"You cannot carry that much!"});
        } else if (answer > 0 && payFor(game, answer, price)) {
            game.party.food = carried(saturatingSum(game.party.food, saturatingProduct(kPack, answer)));
            game.speak({"Enjoy!"});
        }
        anythingElse(game);
    });
}

void Game::Shopping::inn(Game& game) {
    const int64_t price = priceOf(game.shop->shop, "room").value_or(0);
    const std::string question = "A room is " + std::to_string(price) + " " + game.term("word.gold") + ". Stay?";
    shopYesNo(game, question, [&game, price](bool yes) {
        game.log.gap();
        // pay stands second so that a no costs nothing. Whatever the answer, the visit ends here
        // without anythingElse.
        if (yes && pay(game, price)) {
            for (PartyMember& member : game.party.members) {
                // The dead are passed over: rest does not revive them, that takes the healer's
                // "resurrect".
                if (!member.alive()) continue;
                member.hp = member.maxHp;
                // Sleep ends; poison does not.
                if (member.status == "S") member.setStatus("G");
            }
            game.sfx();
            game.speak({"You wake rested."});
        }
        leaveShop(game);
    });
}

void Game::Shopping::healer(Game& game) {
    const std::vector<ShopEntry> services = game.shop->services();
    if (services.empty()) {
        leaveShop(game);
        return;
    }
    std::vector<std::string> lines{"We can:"};
    for (const ShopEntry& service : services) {
        lines.push_back(std::string(1, service.letter) + "-" + service.id + " " + std::to_string(service.value) + "g");
    }
    game.speak(lines);
    shopKey(game, "Your need?", [&game, services](const std::string& key) {
        if (key.empty()) {
            anythingElse(game);
            return;
        }
        const auto service = std::find_if(services.begin(), services.end(),
                                          [&key](const ShopEntry& e) { return key == std::string(1, e.letter); });
        if (service == services.end()) {
            game.log.gap();
            game.speak({"We cannot do that."});
            anythingElse(game);
            return;
        }
        const std::string kind = service->id;
        const int64_t price = service->value;
        game.log.prompt(up(game, "Who?"));
        game.askPlayer(
            [&game, kind, price](int64_t index) {
                if (game.party.members.size() > 1) game.log.append(std::to_string(index + 1));
                game.log.gap();
                PartyMember& member = game.party.members[static_cast<std::size_t>(index)];
                std::optional<std::string> refusal;
                // These refusals come before pay, so a member who cannot be helped costs nothing.
                // A poisoned member may be healed but stays poisoned, since that branch only fills
                // hp; a cure needs status P.
                if (kind == "cure" && member.status != "P") {
                    refusal = member.name + " is not poisoned.";
                } else if (kind == "heal" && member.status == "D") {
                    refusal = member.name + " is dead!";
                } else if (kind == "heal" && member.hp >= member.maxHp) {
                    refusal = member.name + " is not hurt.";
                } else if (kind == "resurrect" && member.status != "D") {
                    refusal = member.name + " is not dead.";
                }
                if (refusal) {
                    game.speak({*refusal});
                    anythingElse(game);
                    return;
                }
                if (!pay(game, price)) {
                    anythingElse(game);
                    return;
                }
                std::string done;
                if (kind == "cure") {
                    member.setStatus("G");
                    done = "cured";
                } else if (kind == "heal") {
                    member.hp = member.maxHp;
                    done = "healed";
                } else {
                    member.setStatus("G");
                    member.hp = member.maxHp;
                    done = "restored";
                }
                game.sfx();
                game.speak({member.name + " is " + done + "!"});
                anythingElse(game);
            },
            false,
            [&game] {
                game.log.append("");
                leaveShop(game);
            });
    });
}

std::pair<std::string, std::string> Game::Shopping::tavernKeys(const Game& game) {
    const auto meal = keyOf(game.term("word.meal"));
    const auto ale = keyOf(game.term("word.ale"));
    // The keys must differ, or tavern could not tell the two orders apart. The words Bread and Ale
    // give B and A; Stew and Stout both give S, so the keys become F and A. One unusable word also
    // replaces both.
    if (meal && ale && *meal != *ale) return {*meal, *ale};
    return {"F", "A"};
}

void Game::Shopping::tavern(Game& game, bool showKeys) {
    const ShopDef& shop = game.shop->shop;
    // Named copies, not a structured binding: lambdas capture them below.
    const auto keys = tavernKeys(game);
    const auto mealKey = keys.first;
    const auto aleKey = keys.second;
    // Kept as optionals: a missing price hides the line and is answered with "We have none.",
    // while a price of 0 is a real offer.
    const std::optional<int64_t> meal = priceOf(shop, "meal");
    const std::optional<int64_t> tip = priceOf(shop, "tip");
    if (showKeys) {
        std::vector<std::string> lines;
        if (meal) lines.push_back(mealKey + "-" + trimText(game.term("word.meal")));
        if (tip) lines.push_back(aleKey + "-" + trimText(game.term("word.ale")));
        game.speak(lines);
    }
    shopKey(game, game.term("msg.foodOrAle"), [&game, mealKey, aleKey, meal, tip](const std::string& key) {
        if (key.empty()) {
            leaveShop(game);
            return;
        }
        game.log.gap();
        if (key == mealKey || key == aleKey) {
            const std::optional<int64_t> price = key == mealKey ? meal : tip;
            if (!price) {
                game.speak({"We have none."});
                anythingElse(game);
            } else if (key == mealKey) {
                meals(game, *price);
            } else {
                ale(game, *price);
            }
            return;
        }
        // Any other key asks again without listing the choices a second time.
        tavern(game, false);
    });
}

void Game::Shopping::meals(Game& game, int64_t price) {
    const int64_t perMeal = game.rule("tavernMealFood");
    game.speak({"A meal is " + std::to_string(price) + " " + game.term("word.gold") + "."});
    // With 5 food per meal and 9990 food carried, 9 / 5 leaves room for 1 meal. When meals add no
    // food the fullness limit does not apply, and the test also keeps 0 out of the division.
    const int64_t most =
        perMeal <= 0 ? kMostOfAnItem : std::max<int64_t>(saturatingDifference(kMostCarried, game.party.food), 0) / perMeal;
    const int64_t count = std::clamp<int64_t>(affordable(game, price), 0, most);
    if (count == 0) {
        game.speak({most > 0 ? "You cannot afford it." : "You are full!"});
        anythingElse(game);
        return;
    }
    shopNumber(game, "How many?", count, [&game, price, perMeal, most](int64_t answer) {
        game.log.gap();
        if (answer > most) {
            game.speak({"You cannot eat that much!"});
        } else if (answer > 0 && payFor(game, answer, price)) {
            // A module may give meals of no food or less: food is still held
            // within its range.
            game.party.food = carried(saturatingSum(game.party.food, saturatingProduct(answer, perMeal)));
            game.speak({"Here you are."});
        }
        anythingElse(game);
    });
}

void Game::Shopping::ale(Game& game, int64_t tip) {
    const std::string question = "Ale and talk cost " + std::to_string(tip) + " " + game.term("word.gold") + ". Pay?";
    shopYesNo(game, question, [&game, tip](bool yes) {
        game.log.gap();
        // The tip is paid before the topic is asked for, so an empty reply or an unknown topic
        // still costs it.
        if (!yes || !pay(game, tip)) {
            anythingElse(game);
            return;
        }
        game.sfx();
        game.say("Your interest:");
        game.log.prompt("?");
        game.askText(
            [&game](const std::string& text) {
                game.log.gap();
                if (game.shopNpc && !text.empty()) {
                    Conversation conversation(
                        *game.shopNpc,
                        [&game](const std::optional<std::string>& condition) { return ActionRunner::test(condition, game); },
                        game.onceKeys);
                    // One payment buys one reply: the conversation is local, and the next topic
                    // goes through anythingElse, the menu and another tip.
                    const DialogResult result = conversation.reply(text);
                    // An ended conversation is answered like an empty question, and its lines and
                    // actions are not used.
                    if (result.ended) {
                        game.speak({"I hear nothing of that."});
                    } else {
                        // A question the topic would ask is not asked over
                        // ale.
                        game.speak(result.lines);
                        game.sayActions(result.actions);
                    }
                } else {
                    game.speak({"I hear nothing of that."});
                }
                anythingElse(game);
            },
            [&game] { leaveShop(game); });
    });
}

void Game::Shopping::stable(Game& game) {
    const int64_t price = priceOf(game.shop->shop, "horse").value_or(0);
    const std::string question = "A " + toLowerCase(game.term("vehicle.horse")) + " is " + std::to_string(price) + " " +
                                 game.term("word.gold") + ". Buy?";
    shopYesNo(game, question, [&game, price](bool yes) {
        game.log.gap();
        // Payment is nested and not part of this condition: otherwise a party on foot without
        // enough gold would fall into the branch below and get the msg.mounted text as well.
        if (yes && game.party.transport == Transport::foot) {
            if (pay(game, price)) {
                game.party.transport = Transport::horse;
                game.party.facing = Direction::west;
                game.speak({game.term("msg.horseBought")});
            }
        } else if (yes) {
            game.speak({game.term("msg.mounted")});
        }
        leaveShop(game);
    });
}

} // namespace kestrune

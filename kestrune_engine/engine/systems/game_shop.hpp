#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Shops and services: a conversation with a shopkeeper that runs on the
// game's prompts until the party leaves. Gold and food stay within 0..9999.
struct Game::Shopping {
    // Opens the shop of that id, kept by the person or by nobody.
    static void startShop(Game& game, const std::string& shopId, const NpcDef* keeper);
    // Says goodbye, closes the shop and lets one turn pass.
    static void leaveShop(Game& game);

    // Steps shared by every conversation; cancelling any of them leaves.
    static void shopKey(Game& game, std::string_view prompt, std::function<void(const std::string&)> onKey);
    // "Y" is yes, "N" and Enter no; any other key asks again.
    static void shopYesNo(Game& game, std::string question, std::function<void(bool)> onAnswer);
    static void shopNumber(Game& game, std::string_view prompt, int64_t maximum, std::function<void(int64_t)> onNumber);
    // A prompt in capitals when the module shows speech in capitals.
    static std::string up(const Game& game, std::string_view text);
    // Takes the amount from the party's gold; false, with a complaint, when
    // the party has too little.
    static bool pay(Game& game, int64_t amount);
    // Pays for a count of a unit price. The product is held at the int64
    // range: a huge module price never wraps into an amount the party could
    // pay.
    static bool payFor(Game& game, int64_t count, int64_t unitPrice);
    // How many of a unit price the party can pay for, at most 99.
    static int64_t affordable(const Game& game, int64_t price);
    static void anythingElse(Game& game);
    static void shopMenu(Game& game);

    // The conversations of the shop kinds.
    static void buyList(Game& game);
    static void sellList(Game& game);
    static void buyFood(Game& game);
    static void inn(Game& game);
    static void healer(Game& game);
    static void tavern(Game& game, bool showKeys = true);
    // The keys of the meal and the ale.
    static std::pair<std::string, std::string> tavernKeys(const Game& game);
    static void meals(Game& game, int64_t price);
    static void ale(Game& game, int64_t tip);
    static void stable(Game& game);
};

} // namespace kestrune

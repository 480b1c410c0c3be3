/*
 * Walks through the shops' conversations from opening to leaving and checks the log, the gold and
 * the goods. A visit starts by talking to a keeper, through talkTo, or by a queued shop action,
 * through openQueued, which leaves shopNpc null. The keys typed then answer one prompt after
 * another, so "ba2" is a path through the menus: buy, item A, two of them. Buying, selling,
 * healing and tavern orders come back to "Anything else?", where y reopens the shop's menu and n,
 * Enter or Escape leaves. Leaving clears shop and shopNpc.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The party at (2, 2) with 50 gold; the smith east of it, the healer west,
// the innkeeper north and the tavern keeper, who knows of a cave, south.
ModuleFiles shopFiles(const std::string& shops, const std::string& rules = "") {
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":50,"members":[{"name":"Kira","class":"fighter"},{"name":"Tam","class":"fighter"}]}})";
    // These are the items' own prices; a shop's stock can set others, as the smith asks 20 for the
    // Sword of 30.
    files["items.json"] = R"([{"id":"sword","name":"Sword","kind":"weapon","price":30},
                              {"id":"axe","name":"Axe","kind":"weapon","price":1},
                              {"id":"coat","name":"Coat","kind":"armour","price":40}])";
    files["shops.json"] = shops;
    // Left alone when empty, so the rules of townFiles stay in force.
    if (!rules.empty()) files["rules.json"] = rules;
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "npcs":[{"id":"smith","name":"Smith","x":3,"y":2,"shop":"smith"},
                {"id":"doc","name":"Doc","x":1,"y":2,"shop":"doc"},
                {"id":"host","name":"Host","x":2,"y":1,"shop":"inn"},
                {"id":"bar","name":"Bar","x":2,"y":3,"shop":"bar",
                 "topics":[{"words":["cave"],"text":"North of here.","actions":[{"give":"axe"}]}]}]})";
    return files;
}

// In stock the number beside an item is the shop's price, not a quantity: "axe":1 means an Axe
// costs 1 gold, and the party may ask for several.
const std::string kShops = R"([
    {"id":"smith","kind":"weapons","name":"Smithy","greeting":"Steel!","stock":{"sword":20,"axe":1}},
    {"id":"doc","kind":"healer","name":"Healer","prices":{"cure":5,"resurrect":40}},
    {"id":"inn","kind":"inn","name":"Inn","prices":{"room":10}},
    {"id":"bar","kind":"tavern","name":"Bar","prices":{"meal":2,"tip":3}},
    {"id":"food","kind":"food","name":"Grocer","prices":{"per25":10}},
    {"id":"barn","kind":"stable","name":"Barn","prices":{"horse":30}}])";

// Fixtures list only the shops a test needs, so keepers may name missing
// ones.
std::shared_ptr<const GameModule> loadShops(const ModuleFiles& files) {
    return loadModule(files, true);
}

void talkTo(Game& game, Direction side) {
    // t asks for a direction, and the arrow picks the neighbour on that side.
    type(game, "t");
    press(game, side);
}

// A shop opened by the action "shop", without a keeper.
void openQueued(Game& game, const std::string& shopId) {
    // The action just queues the shop; done, which ends a command, is what opens it. Without the
    // second call no conversation would start.
    Access::run(game, Json::array({{{"shop", shopId}}}));
    Access::done(game);
}

Lines tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    // The cap keeps the start at or after begin() when the log is shorter than n.
    return Lines(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

// Looks for a whole line anywhere in the log, so a match may come from an earlier visit; tail is
// the stricter check.
bool logHas(const Game& game, const std::string& line) {
    const Lines lines = game.log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(GameShop, AWeaponsShopBuysWithinWhatThePartyCanPay) {
    Game game(loadShops(shopFiles(kShops)), 1);
    talkTo(game, Direction::east);
    EXPECT_EQ(game.log.lines(), (Lines{"¢Talk-East", "Smithy", "Steel!", "Buy or sell?"}));
    EXPECT_TRUE(game.shop != nullptr);
    // Compared by address: shopNpc points at the keeper's definition inside the module, not at a
    // copy.
    EXPECT_EQ(game.shopNpc, &game.module().maps().find("town")->npcs[0]);

    type(game, "b");
    EXPECT_EQ(tail(game, 6), (Lines{"Buy or sell?B", "", "We have:", "A-Sword", "B-Axe", "Your interest?"}));
    type(game, "a");
    EXPECT_EQ(tail(game, 4), (Lines{"Your interest?A", "", "Sword costs 20 gold.", "How many?"}));
    // The arrows stop at the most the party can pay for: 50 / 20 = 2.
    press(game, Direction::east);
    EXPECT_EQ(tail(game, 1), Lines{"How many?2"});
    // Brings 2 down to 0, so that the 3 typed next replaces the 0 instead of making 23.
    press(game, Direction::south);
    press(game, Direction::south);
    // Typed digits are not held to it; the payment refuses.
    type(game, "3");
    enter(game);
    // 3 * 20 = 60 is more than 50: the whole purchase is refused, not cut to the 2 the party could
    // pay for.
    EXPECT_EQ(tail(game, 5), (Lines{"How many?3", "", "You cannot afford that!", "", "Anything else?"}));
    EXPECT_EQ(game.party.gold, 50);
    EXPECT_EQ(game.party.count("sword"), 0);

    const int64_t turn = game.turn;
    type(game, "n");
    EXPECT_EQ(tail(game, 5), (Lines{"Anything else?N", "", "Come again!", "", "¢"}));
    EXPECT_EQ(game.shop, nullptr);
    EXPECT_EQ(game.shopNpc, nullptr);
    // The visit's turn passes when the shop is left.
    EXPECT_EQ(game.turn, turn + 1);
}

TEST(GameShop, BuyingAndSellingChangeGoldAndGoods) {
    Game game(loadShops(shopFiles(kShops)), 1);
    talkTo(game, Direction::east);
    // Buy, item A, two of them: 2 * 20 = 40 leaves 10 gold.
    type(game, "ba2");
    enter(game);
    EXPECT_EQ(game.party.gold, 10);
    EXPECT_EQ(game.party.count("sword"), 2);
    EXPECT_TRUE(logHas(game, "A fine choice!"));

    // Sold at half the shop's price, one a deal; an item worth 1 fetches
    // nothing.
    type(game, "ys");
    EXPECT_EQ(tail(game, 1), Lines{"What will you sell?"});
    type(game, "a");
    // Half of the shop's 20, not of the item's own 30.
    EXPECT_EQ(tail(game, 1), Lines{"I will pay 10 gold for your Sword. Deal?"});
    type(game, "x");  // neither yes nor no: asked again
    type(game, "y");
    EXPECT_EQ(game.party.gold, 20);
    EXPECT_EQ(game.party.count("sword"), 1);
    EXPECT_EQ(tail(game, 4), (Lines{"", "Done!", "", "Anything else?"}));
    game.giveItem("axe", 1);
    type(game, "ysb");
    // 1 / 2 is 0 in whole numbers, and an offer of nothing is turned into a refusal.
    EXPECT_EQ(tail(game, 5), (Lines{"What will you sell?B", "", "I cannot use that.", "", "Anything else?"}));
    // A letter the party holds nothing of; Enter at the menu leaves.
    type(game, "ysc");
    EXPECT_TRUE(logHas(game, "You have none of those."));
    type(game, "y");
    enter(game);
    EXPECT_EQ(game.shop, nullptr);
}

TEST(GameShop, RoomToCarryLimitsWhatIsOffered) {
    Game game(loadShops(shopFiles(kShops)), 1);
    // 99 is the most of one item. At that limit the shop names the price but skips "How many?".
    game.giveItem("axe", 99);
    talkTo(game, Direction::east);
    type(game, "bb");
    EXPECT_EQ(tail(game, 4), (Lines{"Axe costs 1 gold.", "You cannot carry more!", "", "Anything else?"}));
    // 97 held leaves room for 2. The gold would pay for 3, so the refusal below can come from the
    // room alone.
    game.takeItem("axe", 2);
    type(game, "yb");
    type(game, "b");
    type(game, "3");
    enter(game);
    EXPECT_TRUE(logHas(game, "You cannot carry that many!"));
    EXPECT_EQ(game.party.count("axe"), 97);
    EXPECT_EQ(game.party.gold, 50);
    // A letter of no offer, then Enter at "Your interest?".
    type(game, "ybz");
    EXPECT_TRUE(logHas(game, "We have none of those."));
    type(game, "yb");
    enter(game);
    EXPECT_EQ(tail(game, 1), Lines{"Anything else?"});
}

TEST(GameShop, AHugePriceNeverWrapsIntoGold) {
    Game game(loadShops(shopFiles(kShops)), 1);
    // 999 times this price passes the int64 range: held there, the payment
    // fails instead of wrapping into a negative amount that adds gold.
    const int64_t huge = std::numeric_limits<int64_t>::max() / 500;
    // huge is the maximum / 500, so 999 of them come to nearly twice what int64 can hold.
    EXPECT_FALSE(Access::payFor(game, 999, huge));
    EXPECT_EQ(game.party.gold, 50);
    // 3 * huge still fits in int64; here the plain comparison with 50 gold refuses.
    EXPECT_FALSE(Access::payFor(game, 3, huge));
    EXPECT_EQ(game.party.gold, 50);
    EXPECT_TRUE(Access::payFor(game, 2, 20));
    EXPECT_EQ(game.party.gold, 10);

    // A price the party cannot pay for once offers nothing.
    const std::string dear = R"([{"id":"smith","kind":"weapons","name":"Smithy","stock":{"sword":)" +
                             std::to_string(huge) + "}}]";
    Game shop(loadShops(shopFiles(dear)), 1);
    talkTo(shop, Direction::east);
    // The gold buys 0 of them, so the number prompt is skipped and the shop moves on.
    type(shop, "ba");
    EXPECT_EQ(tail(shop, 4), (Lines{"Sword costs " + std::to_string(huge) + " gold.", "You cannot afford it.", "",
                                    "Anything else?"}));
}

TEST(GameShop, FoodIsSoldByThePackWithinTheFoodLimit) {
    Game game(loadShops(shopFiles(kShops)), 1);
    openQueued(game, "food");
    EXPECT_EQ(tail(game, 2), (Lines{"10 gold buys 25 food.", "How many packs?"}));
    EXPECT_EQ(game.shopNpc, nullptr);
    // 2 packs are 50 food for 20 gold, added to a party that starts with no food.
    type(game, "2");
    enter(game);
    EXPECT_EQ(game.party.food, 50);
    EXPECT_EQ(game.party.gold, 30);
    EXPECT_TRUE(logHas(game, "Enjoy!"));

    game.party.food = 9990;  // 9 more is not a pack
    type(game, "y");
    EXPECT_EQ(tail(game, 5), (Lines{"", "10 gold buys 25 food.", "You cannot carry more!", "", "Anything else?"}));
    game.party.food = 9940;  // room for 2 packs
    // 3 packs would cost exactly the 30 gold left but bring 9940 + 75 = 10015 food, past 9999, so
    // the carrying limit is what refuses.
    type(game, "y3");
    enter(game);
    EXPECT_TRUE(logHas(game, "You cannot carry that much!"));
    EXPECT_EQ(game.party.food, 9940);
    // Escape at a question leaves the shop.
    escape(game);
    EXPECT_EQ(game.shop, nullptr);
    EXPECT_EQ(tail(game, 5), (Lines{"Anything else?", "", "Come again!", "", "¢"}));
}

TEST(GameShop, TheInnRestsTheLivingAndWakesTheSleepers) {
    Game game(loadShops(with(shopFiles(kShops), "module.json",
                              R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":50,"members":[{"name":"Kira","class":"fighter"},{"name":"Tam","class":"fighter"},
                                      {"name":"Lu","class":"fighter"}]}})")),
              1);
    // A reference into the game's party: it shows the changes as the visit goes on, provided
    // nobody joins or leaves meanwhile.
    std::vector<PartyMember>& m = game.party.members;
    // One sleeping, one poisoned and one dead member, all low on hit points, so the status decides
    // what the night does for them.
    m[0].hp = 3;
    m[0].setStatus("S");
    m[1].hp = 4;
    m[1].setStatus("P");
    m[2].hp = 0;
    m[2].setStatus("D");
    talkTo(game, Direction::north);
    EXPECT_EQ(tail(game, 2), (Lines{"Inn", "A room is 10 gold. Stay?"}));
    type(game, "y");
    // A night ends the visit: the farewell follows without "Anything else?".
    EXPECT_EQ(tail(game, 5), (Lines{"You wake rested.", "", "Come again!", "", "¢"}));
    EXPECT_TRUE(logHas(game, "You wake rested."));
    EXPECT_EQ(game.party.gold, 40);
    EXPECT_EQ(m[0].hp, m[0].maxHp);
    EXPECT_EQ(m[0].status, "G");
    // Poison stays, and bites once as the turn of leaving passes.
    EXPECT_EQ(m[1].hp, m[1].maxHp - 1);
    EXPECT_EQ(m[1].status, "P");
    EXPECT_EQ(m[2].hp, 0);
    EXPECT_EQ(m[2].status, "D");
    EXPECT_EQ(game.shop, nullptr);

    // Without the gold the party is turned away, and the shop closes.
    game.party.gold = 5;
    talkTo(game, Direction::north);
    type(game, "y");
    EXPECT_TRUE(logHas(game, "You cannot afford that!"));
    EXPECT_EQ(game.party.gold, 5);
    EXPECT_EQ(game.shop, nullptr);
}

TEST(GameShop, TheHealerCuresAndRaisesOnlyWhereItApplies) {
    Game game(loadShops(shopFiles(kShops)), 1);
    std::vector<PartyMember>& m = game.party.members;
    m[1].setStatus("P");
    talkTo(game, Direction::west);
    EXPECT_EQ(tail(game, 5), (Lines{"Healer", "We can:", "A-cure 5g", "B-resurrect 40g", "Your need?"}));
    EXPECT_EQ(tail(game, 4), (Lines{"We can:", "A-cure 5g", "B-resurrect 40g", "Your need?"}));
    type(game, "a");
    EXPECT_EQ(tail(game, 1), Lines{"Who?"});
    // 1 is Kira, who is well. The check comes before the payment, as the 45 gold after Tam's cure
    // shows: 50 - 5, a single fee.
    type(game, "1");
    EXPECT_EQ(tail(game, 5), (Lines{"Who?1", "", "Kira is not poisoned.", "", "Anything else?"}));
    type(game, "ya2");
    EXPECT_EQ(tail(game, 5), (Lines{"Who?2", "", "Tam is cured!", "", "Anything else?"}));
    EXPECT_EQ(m[1].status, "G");
    EXPECT_EQ(game.party.gold, 45);
    // Resurrection costs more than is left.
    game.party.gold = 30;
    m[1].setStatus("D");
    m[1].hp = 0;
    type(game, "yb2");
    EXPECT_TRUE(logHas(game, "You cannot afford that!"));
    EXPECT_EQ(m[1].status, "D");
    // The two services take A and B, so C names none.
    type(game, "yc");
    EXPECT_TRUE(logHas(game, "We cannot do that."));
    // Escape at "Who?" closes the open line and leaves.
    type(game, "ya");
    escape(game);
    EXPECT_EQ(game.shop, nullptr);
    EXPECT_TRUE(logHas(game, "Who?"));
}

TEST(GameShop, TheTavernServesMealsAndRumours) {
    Game game(loadShops(shopFiles(kShops)), 1);
    talkTo(game, Direction::south);
    EXPECT_EQ(tail(game, 4), (Lines{"Bar", "F-food", "A-ale", "Food or ale?"}));
    type(game, "q");  // no option: asked again without the option lines
    EXPECT_EQ(tail(game, 3), (Lines{"Food or ale?Q", "", "Food or ale?"}));
    type(game, "f");
    EXPECT_EQ(tail(game, 2), (Lines{"A meal is 2 gold.", "How many?"}));
    // 3 meals at 2 gold leave 44, and the food goes from 0 to 30, 10 a meal.
    type(game, "3");
    enter(game);
    EXPECT_EQ(game.party.food, 30);
    EXPECT_EQ(game.party.gold, 44);
    EXPECT_TRUE(logHas(game, "Here you are."));

    type(game, "ya");
    EXPECT_EQ(tail(game, 1), Lines{"Ale and talk cost 3 gold. Pay?"});
    // Paying opens the text prompt for a topic: 44 - 3 = 41 gold.
    type(game, "y");
    EXPECT_EQ(tail(game, 2), (Lines{"Your interest:", "?"}));
    // The word is looked up in the topics of the keeper, here those of Bar.
    type(game, "cave");
    enter(game);
    EXPECT_EQ(tail(game, 5), (Lines{"?cave", "", "North of here.", "", "Anything else?"}));
    EXPECT_TRUE(logHas(game, "North of here."));
    EXPECT_EQ(game.party.count("axe"), 1);  // the topic's actions run
    EXPECT_EQ(game.party.gold, 41);
    type(game, "ya");
    type(game, "y");
    // bye matches no topic and has no special meaning at this prompt; it gets the same answer as
    // an unknown word.
    type(game, "bye");
    enter(game);
    EXPECT_EQ(tail(game, 4), (Lines{"", "I hear nothing of that.", "", "Anything else?"}));
}

TEST(GameShop, TavernEdgeCases) {
    const std::string mealOnly = R"([{"id":"bar","kind":"tavern","name":"Bar","prices":{"meal":2}}])";
    // Meals of no food or less still keep food within 0..9999.
    Game game(loadShops(shopFiles(mealOnly, R"({"stats":[{"id":"str","name":"STR"}],
                                               "constants":{"tavernMealFood":-40}})")),
              1);
    game.party.food = 30;
    openQueued(game, "bar");
    // There's no tip price, so the ale option is left out of the list, though the question keeps
    // its wording.
    EXPECT_EQ(tail(game, 2), (Lines{"F-food", "Food or ale?"}));
    type(game, "a");
    EXPECT_EQ(tail(game, 4), (Lines{"", "We have none.", "", "Anything else?"}));
    // 5 meals of -40 would bring 30 down to -170; food is held at 0, and the 5 * 2 gold is still
    // taken.
    type(game, "yf5");
    enter(game);
    EXPECT_EQ(game.party.food, 0);
    EXPECT_EQ(game.party.gold, 40);

    // Keys of the same first letter fall back to F and A; a shop without a
    // keeper hears no rumours.
    ModuleFiles files = shopFiles(R"([{"id":"bar","kind":"tavern","name":"Bar","prices":{"meal":2,"tip":1}}])");
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":50},"terms":{"word.meal":"ale","word.ale":"ale"}})";
    Game same(loadShops(files), 1);
    openQueued(same, "bar");
    EXPECT_EQ(tail(same, 3), (Lines{"F-ale", "A-ale", "Food or ale?"}));
    // With both words starting alike the letters can't come from them: a picks the drink, not the
    // meal, and y pays for it.
    type(same, "ay");
    type(same, "cave");
    enter(same);
    EXPECT_TRUE(logHas(same, "I hear nothing of that."));
}

TEST(GameShop, TheStableSellsAHorseToAPartyOnFoot) {
    Game game(loadShops(shopFiles(kShops)), 1);
    // Set to east so that the later west can be told from a facing that was merely kept.
    game.party.facing = Direction::east;
    openQueued(game, "barn");
    EXPECT_EQ(tail(game, 2), (Lines{"Barn", "A horse is 30 gold. Buy?"}));
    type(game, "y");
    EXPECT_EQ(game.party.transport, Transport::horse);
    EXPECT_EQ(game.party.facing, Direction::west);
    EXPECT_EQ(game.party.gold, 20);
    EXPECT_TRUE(logHas(game, "She is yours. Ride well!"));
    // One sale ends the visit, as at the inn.
    EXPECT_EQ(game.shop, nullptr);

    Game ship(loadShops(shopFiles(kShops)), 1);
    ship.party.transport = Transport::ship;
    openQueued(ship, "barn");
    type(ship, "y");
    // Being on a ship counts as mounted too, and the refusal comes without a charge.
    EXPECT_TRUE(logHas(ship, "You are already mounted."));
    EXPECT_EQ(ship.party.gold, 50);
    EXPECT_EQ(ship.party.transport, Transport::ship);
}

TEST(GameShop, WeaponsAndArmourShopsBuyAndSellTheOtherGoodsShopsOnlySell) {
    const std::string shops = R"([{"id":"w","kind":"weapons","name":"W","stock":{"sword":4}},
        {"id":"a","kind":"armour","name":"A","stock":{"coat":4}},
        {"id":"r","kind":"reagents","name":"R","stock":{"sword":4}},
        {"id":"g","kind":"guild","name":"G","stock":{"coat":4}}])";
    // opening is the end of the log right after the shop opens; its length decides how many lines
    // are compared.
    const struct {
        const char* shop;
        Lines opening;
    } cases[] = {
        {"w", {"W", "Buy or sell?"}},
        {"a", {"A", "Buy or sell?"}},
        // No reagent among the items: nothing the shop could letter.
        {"r", {"", "We are sold out.", "", "Anything else?"}},
        {"g", {"", "We have:", "A-Coat", "Your interest?"}},
    };
    for (const auto& c : cases) {
        Game game(loadShops(shopFiles(shops)), 1);
        openQueued(game, c.shop);
        EXPECT_EQ(tail(game, c.opening.size()), c.opening) << c.shop;
        // Checked both ways: the menu must appear for w and a and must be missing for r and g.
        EXPECT_EQ(logHas(game, "Buy or sell?"), c.opening.back() == "Buy or sell?") << c.shop;
    }
}

TEST(GameShop, ShopsWithoutAConversationCloseAtOnce) {
    const std::string shops = R"([{"id":"guild","kind":"guild","name":"Guild","stock":{"axe":4}},
        {"id":"doc","kind":"healer","name":"Doc","prices":{"room":5}}])";
    Game game(loadShops(shopFiles(shops)), 1);
    // A guild goes straight to its list and never buys.
    openQueued(game, "guild");
    EXPECT_EQ(tail(game, 3), (Lines{"We have:", "A-Axe", "Your interest?"}));
    escape(game);
    EXPECT_EQ(game.shop, nullptr);
    // A healer without services leaves at once.
    openQueued(game, "doc");
    // The price list names a room, which a healer doesn't sell, so there is no service to put a
    // letter to.
    EXPECT_EQ(tail(game, 5), (Lines{"Doc", "", "Come again!", "", "¢"}));
    EXPECT_EQ(game.shop, nullptr);
    EXPECT_TRUE(logHas(game, "Come again!"));
}

TEST(GameShop, PromptsAndSpeechFollowTheCapitalsSetting) {
    ModuleFiles files = shopFiles(kShops);
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":50},"text":{"npcUppercase":true}})";
    Game game(loadShops(files), 1);
    talkTo(game, Direction::east);
    // Shop name, greeting and question go out as the shop's speech, so the setting turns all three
    // to capitals.
    EXPECT_EQ(tail(game, 3), (Lines{"SMITHY", "STEEL!", "BUY OR SELL?"}));
    // The party owns no goods, so selling goes back to the closing question without a list.
    type(game, "s");
    EXPECT_EQ(tail(game, 4), (Lines{"", "YOU HAVE NOTHING TO SELL.", "", "ANYTHING ELSE?"}));
    // Enter at a yes-or-no question answers no.
    enter(game);
    EXPECT_EQ(tail(game, 5), (Lines{"ANYTHING ELSE?", "", "COME AGAIN!", "", "¢"}));
    EXPECT_EQ(game.shop, nullptr);
}

TEST(GameShop, AnUnknownShopIsClosed) {
    Game game(loadShops(shopFiles("[]")), 1);
    // The smith names a shop that isn't in shops.json; nothing opens, and the command still ends
    // with a fresh prompt.
    talkTo(game, Direction::east);
    EXPECT_EQ(game.log.lines(), (Lines{"¢Talk-East", "Closed!", "", "¢"}));
    EXPECT_EQ(game.shop, nullptr);
}

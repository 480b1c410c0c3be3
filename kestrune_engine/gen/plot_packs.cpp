#include "kestrune_engine/gen/plot_packs.hpp"

#include <algorithm>

#include "kestrune_engine/gen/plot_pack_styles.hpp"

namespace kestrune {

namespace {

const std::vector<std::string>& noTexts() {
    static const std::vector<std::string> none;
    return none;
}

const std::vector<std::string>* find(const PlotLines& lines, std::string_view key) {
    const auto it = std::find_if(lines.begin(), lines.end(), [key](const auto& entry) { return entry.first == key; });
    return it == lines.end() ? nullptr : &it->second;
}

PlotPack fantasyPack() {
    PlotPack p;
    p.villains = {
        {"the Hollow Crown", "Hollow Crown", "monster_skeleton",
         "A crown of black iron, cold as a grave. It once sat on the Hollow Crown's skull."},
        {"the Ashen Hand", "Ashen Gauntlet", "monster_dark_mage",
         "A gauntlet grey with ash. The fingers still twitch now and then."},
        {"the Night Mask", "Night Mask", "monster_dark_mage",
         "A smooth black mask with no eyes. Nobody wants to hold it for long."},
        {"the Grave Wyrm", "Wyrm Scale", "monster_dragon",
         "A scale as big as a shield, still warm from the Grave Wyrm's fire."},
        {"the Stone Tyrant", "Tyrant Heart", "monster_troll",
         "A heart of grey stone, heavy as an anvil. It no longer beats."},
        {"the Pale Warden", "Pale Lantern", "monster_ghost",
         "A lantern of white glass. Its cold light has finally gone out."},
    };
    p.crimes = {
        "has woken in {final} and sends its creatures down every road of {region}",
        "has taken {final} and its servants raid the farms of {region} by night",
        "rose from {final} last winter, and since then the roads of {region} are not safe",
    };
    p.relics = {
        {"the Sunstone", "sunstone",
         "A stone that holds the warmth of summer. {hub} kept it in its hall for a hundred years."},
        {"the Dawn Chalice", "chalice", "A silver cup that never tarnishes. Water poured into it shines like morning."},
        {"the Heartwood Staff", "heartwood", "A staff cut from the first tree of {region}. Leaves still bud on it."},
        {"the Starglass Lantern", "starglass", "A lantern of starglass. It lights without fire or oil."},
        {"the Tidebell", "tidebell", "A small bronze bell. When it rings, you hear the sea, wherever you are."},
    };
    p.captiveRoles = {"the healer of {hub}", "the heir of {hub}", "the lore-keeper of {hub}",
                      "the bell-ringer of {hub}"};
    p.seals = {
        {"the Thorn Ward", "Thorn", "ward"},
        {"the Iron Seal", "Iron", "seal"},
        {"the Sleeping Gate", "Gate", "gate"},
        {"the Ward of Ash", "Ash", "ward"},
    };
    p.shards = {{"Ember Shard", "ember"}, {"Tide Shard", "tide"},   {"Stone Shard", "stone"},
                {"Gale Shard", "gale"},   {"Frost Shard", "frost"}, {"Moon Shard", "moon"}};
    p.fetchItems = {{"silver locket", "locket"}, {"signet ring", "signet"}, {"bone flute", "flute"},
                    {"music box", "music"},      {"carved pipe", "pipe"},   {"old map case", "case"}};
    p.bountyItems = {{"chieftain's totem", "totem"}, {"bandit banner", "banner"}, {"beast fang", "fang"},
                     {"raider horn", "horn"}};
    // Old names of places and songs; their first four letters stay clear of
    // the words every person answers to and of the pack's other keywords.
    p.passwords = {"ALDERMERE",  "BRIGHTWATER", "CINDERVALE", "DUSKWILLOW", "EVERGLADE",
                   "FAIRHOLLOW", "GREYMANTLE",  "QUILLSONG",  "RAVENSWOOD", "WYNDHAVEN"};
    p.lines = {
        {"intro.land",
         {"For a long age {region} was quiet. Farmers worked the fields around {hub}, and the old places of the land slept.",
          "In {region} the roads were safe and the inns were full. Nobody went near the old places, and nobody needed to."}},
        {"intro.defeat",
         {"Now {villain} {crime}. People bar their doors at dusk, and the brave who went to fight it did not come back."}},
        {"intro.recover",
         {"Then {villain} came out of {final} and carried off {relic}, the treasure of {hub}. Since that night the land has felt cold and wrong."}},
        {"intro.rescue",
         {"Then {villain} rose in {final} and carried off {captive}, {captiveRole}. Nobody has dared to follow."}},
        {"intro.seal",
         {"{seal} closes the way into {final}. Old songs say only {sage} in {sageTown} still knows how it can be broken."}},
        {"intro.seal_none",
         {"The way into {final} lies open, but the creatures there are many. Nobody from {hub} has gone in and come back."}},
        {"intro.arrival",
         {"You come to {hub} with a pack, a weapon and little else. {ruler} is looking for someone brave. Your story begins at the gate."}},
        {"victory.1", {"{deed} {region} breathes again."}},
        {"victory.defeat", {"{villain} is no more. Its creatures scatter into the hills and are not seen again."}},
        {"victory.recover", {"{relic} is home in the hall of {hub}, and its light is back over the land."}},
        {"victory.rescue", {"{captive} is home in {hub}, thin and tired, but alive and free."}},
        {"victory.2",
         {"{ruler} names you a friend of {hub} for all time. The taverns of {region} sing about you, badly but loudly."}},
        {"victory.3", {"Roads open again, markets fill, and children play outside after dark. Your journey is done."}},
        {"defeat.1",
         {"Your journey ends far from {hub}. {villain} keeps {final}, and the shadow over {region} grows."}},
        {"defeat.2", {"Perhaps another will come. The songs of {region} will wait for them."}},
        {"ruler.look", {"a tired ruler in a plain cloak", "a grey-haired ruler with a heavy chain of office"}},
        {"ruler.job", {"I keep {hub} as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
        {"ruler.quest.defeat",
         {"{villain} {crime}. It hides in {final}, {dir} of here. Destroy it and bring me the {trophy} as proof."}},
        {"ruler.quest.recover",
         {"{villain} stole {relic} from this hall and took it to {final}, {dir} of here. Bring it home."}},
        {"ruler.quest.rescue",
         {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
        {"ruler.seal",
         {"{final} is closed by {seal}. Only {sage} in {sageTown} knows how to break it. Ask {sage} about the {SEALWORD}."}},
        {"ruler.seal_none", {"Nothing bars the way into {final} but its creatures. Train first, and buy good gear."}},
        {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
        {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
        {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
        {"ruler.wait", {"Every day {villain} grows stronger. Go, and come back with good news."}},
        {"sage.look", {"a scholar with ink on every finger", "a hooded sage with a lantern"}},
        {"sage.job", {"I study the old wards of {region}. Ask me about the {SEALWORD}."}},
        {"sage.job_none", {"I study the old places of {region}."}},
        {"key.use", {"A key forged from {n} shards. It breaks {seal}."}},
        {"shard.use", {"One of the {n} shards of the {key}. {sage} in {sageTown} can forge them."}},
        {"sage.seal",
         {"{final} is closed by {seal}. Only a key made from {n} shards can break it: {shardlist}. Ask me about each one."}},
        {"sage.forge", {"You have them all! Hold still... there. The {key} will break {seal}. Use it beside {final}."}},
        {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
        {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
        {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} shard."}},
        {"sage.word",
         {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} in {hermitTown} knows it."}},
        {"keeper.look", {"a careful collector of old things", "a merchant with a locked chest at their side"}},
        {"keeper.job", {"I keep old things safe, and one of them is the {SHARDWORD} shard."}},
        {"keeper.ask",
         {"Yes, I keep the {shard}. I will trade it for my {item}. Raiders took it to {dungeon}, {dir} of here."}},
        {"keeper.trade", {"My {item}! A promise is a promise: the {shard} is yours."}},
        {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
        {"warden.look", {"a stern guard in old armor", "a quiet warden with a long spear"}},
        {"warden.job", {"I guard the {SHARDWORD} shard, as my family always has."}},
        {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
        {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
        {"warden.done", {"You have the {shard}. My watch is over."}},
        {"hermit.look", {"a hermit with leaves in their hair", "an old wanderer with a walking stick"}},
        {"hermit.job", {"I listen to the wind. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
        {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
        {"side.fetch.ask", {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
        {"side.bounty.ask",
         {"A band from {dungeon}, {dir} of here, raids our roads. Bring me their {item} and I will pay. Will you?"}},
        {"side.yes", {"Thank you! I will wait here.", "Bless you. Be careful."}},
        {"seal.look", {"{seal} closes the way into {final}. You need a key to break it."}},
        {"seal.open", {"The {key} burns bright. {seal} cracks and falls away: the way into {final} is open!"}},
        {"find.shard", {"Among the hoard lies the {shard}."}},
        {"find.item", {"You find the {item}."}},
        {"find.trophy", {"{villain} falls. In the dust lies the {trophy}."}},
        {"find.relic", {"Behind the altar lies {relic}, still shining."}},
        {"find.captive",
         {"{captive} is chained behind the altar. You break the chains. \"Thank you! I know the way home from here.\""}},
        {"captive.look", {"a thin, tired figure in torn clothes"}},
        {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
    };
    p.shardWord = "shard";
    p.keyWord = "key";
    p.forgeWord = "forge";
    p.sideWord = "worry";
    p.sealWords = {"seal", "gate", "ward"};
    return p;
}

} // namespace

const std::vector<std::string>& PlotPack::slot(std::string_view key) const {
    if (const auto* own = find(lines, key)) return *own;
    if (const auto* common = find(commonPlotLines(), key)) return *common;
    return noTexts();
}

const PlotLines& commonPlotLines() {
    static const PlotLines common = {
        {"title.victory", {"Victory"}},
        {"title.defeat", {"The End"}},
        {"key.name", {"{stem} Key"}},
        {"sage.got", {"You already have the {shard}."}},
        {"side.yes", {"Thank you! I will wait here.", "Thank you. Be careful."}},
        {"side.no", {"Then I will keep hoping.", "I understand. It is a dangerous place."}},
        {"side.waiting", {"{dungeon} lies {dir} of here. Please hurry."}},
        {"side.reward", {"My {item}! Take this, with my thanks.", "You did it! Here, you have earned this."}},
        {"side.thanks", {"Thank you again, friend.", "I will not forget what you did."}},
        {"side.job", {"I live here in {town}. I have a {SIDEWORD}, though."}},
        {"find.item", {"You find the {item}."}},
        {"item.lost", {"The {item} of {owner} in {town}, taken to {dungeon}."}},
        {"quest.look", {"a worried local"}},
        {"npc.unknown", {"I cannot help you with that."}},
        {"ruler.job.task", {"I look after {hub} as best I can. Ask me about the QUEST."}},
        {"ruler.quest.task",
         {"Our hope rests on you. Do what must be done, then come back to me.",
          "There is a task only you can do. When it is done, come back to me."}},
        {"ruler.won.task",
         {"It is done! {region} will not forget you. You have our thanks forever.",
          "You did it! Word of your deed will reach every corner of {region}."}},
        {"intro.task", {"A shadow has fallen over {region}, and nobody has been able to lift it."}},
        {"victory.task", {"you did what had to be done"}},
        {"giver.hint", {"Ask me about the {VILLAINWORD}.", "And there is the {VILLAINWORD}..."}},
    };
    return common;
}

const PlotPack& plotPackFor(std::optional<std::string_view> style) {
    if (style) {
        if (const PlotPack* pack = settingPlotPack(*style)) return *pack;
    }
    static const PlotPack fantasy = fantasyPack();
    return fantasy;
}

} // namespace kestrune

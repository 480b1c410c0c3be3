/*
 * Provides the haunted-country version of the story data: who the villain is, what was stolen or
 * who was taken, and how the townspeople talk about it. The function only fills a PlotPack and
 * hands it over by value, so all choices and all filling of placeholders happen in the plot
 * builder. Keys ending in defeat, recover or rescue hold the wording for one kind of goal, and the
 * builder picks among them by the quest's kind. An item chosen by the author uses the recover
 * lines as well, so these have to read well for things other than the relics listed here.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A haunted country: crypts, cults and holy relics.
PlotPack horrorPlotPack() {
    // Not every text may use placeholders. Relic texts, crimes and captive roles are filled before
    // use, so {hub} or {region} works there. Trophy texts go into the new item unfilled, and
    // "ruler.look" and "sage.look" are written from an empty value table, so all of these stay
    // plain. A crime can use only values stored before it is drawn, such as {final} and {region};
    // {relic} and {captive} come later. For "the Thing Below" the topic word is "thing", the first
    // word after "the ", so a new villain needs a first word that players can sensibly ask about.
    return PlotPack{
        .villains =
            {
                {"the Pale Countess", "Countess Ring", "monster_dark_mage",
                 "A ring of blackened silver with a blood-red stone. It is cold as a grave."},
                {"the Hollow Saint", "Saint Mask", "monster_ghost",
                 "A white mask with a calm, empty smile. Nobody wants to hold it for long."},
                {"the Grave Hound", "Hound Fang", "monster_wolf",
                 "A yellow fang as long as a finger. Grave dirt still clings to it."},
                {"the Thing Below", "Black Eye", "monster_dragon",
                 "A wet black orb that seems to follow you. Do not look at it for long."},
                {"the Bone Bishop", "Bishop Crook", "monster_skeleton",
                 "A crook carved from one long bone. The carvings on it move when you are not looking."},
                {"the Rotting Prince", "Prince Crown", "monster_zombie",
                 "A tarnished crown, green with rot. It smells of the grave."},
            },
        .crimes =
            {
                "has woken in {final} and its creatures prowl every lane of {region}",
                "has taken {final}, and its servants take people from their beds in {region} by night",
                "rose from {final} last winter, and since then no one in {region} is safe after dark",
            },
        .relics =
            {
                {"the Saint Bones", "bones",
                 "The bones of the saint who founded {hub}, in a silver box. Nothing evil can stand near them."},
                {"the Silver Bell", "bell", "A small silver bell. When it rings, the dead of {region} lie still."},
                {"the Blessed Mirror", "mirror",
                 "A hand mirror blessed by a hundred priests. Nothing that looks into it can hide what it is."},
                {"the Church Plate", "plate",
                 "The silver plate of the church of {hub}. Every wedding and every funeral was blessed over it."},
                {"the Elder Candle", "candle",
                 "A tall white candle that never burns down. Its light keeps the night away."},
            },
        .captiveRoles =
            {
                "the young priest of {hub}",
                "the mayor's heir",
                "the doctor of {hub}",
                "the bell-ringer of {hub}",
            },
        .seals =
            {
                {"the Iron Door", "Iron", "door"},
                {"the Black Gate", "Gate", "gate"},
                {"the Bone Seal", "Bone", "seal"},
                {"the Thorn Hedge", "Thorn", "hedge"},
            },
        .shards =
            {
                {"Saint Finger", "finger"},
                {"Holy Nail", "nail"},
                {"Silver Thread", "thread"},
                {"Ash Candle", "ash"},
                {"Wax Seal", "wax"},
                {"Prayer Bead", "bead"},
            },
        .fetchItems =
            {
                {"silver locket", "locket"},
                {"porcelain doll", "doll"},
                {"wedding ring", "ring"},
                {"pocket watch", "watch"},
                {"prayer book", "prayer"},
                {"family portrait", "portrait"},
            },
        .bountyItems =
            {
                {"cult medallion", "medallion"},
                {"werewolf pelt", "pelt"},
                {"grave robber spade", "spade"},
                {"black candle", "candle"},
            },
        .passwords = {"NOCTURNE", "WORMWOOD", "NIGHTSHADE", "MANDRAKE", "HEMLOCK", "VESPERS", "REQUIEM", "GOSSAMER",
                      "CATACOMB", "LAZARUS"},
        .lines =
            {
                {"intro.land",
                 {"For a long time {region} was quiet. Farmers worked the fields around {hub}, and the old crypts "
                  "slept.",
                  "In {region} the lanes were safe and the inns were full. Nobody went near the old crypts, and "
                  "nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. People nail their shutters closed at dusk, and the brave who went to face "
                  "it did not come back."}},
                {"intro.recover",
                 {"Then {villain} came out of {final} and carried off {relic}, the blessing of {hub}. Since that "
                  "night the nights have been longer and colder."}},
                {"intro.rescue",
                 {"Then {villain} rose in {final} and carried off {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} closes the way into {final}. Old books say only {sage} in {sageTown} still knows how it can "
                  "be broken."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the things there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You come to {hub} with a lantern, a weapon and a little courage. {ruler} needs someone brave."}},
                {"victory.1", {"{deed} The sun rises over {region} again."}},
                {"victory.defeat", {"{villain} is destroyed. Its creatures crumble to dust and are not seen again."}},
                {"victory.recover", {"{relic} is back in the church of {hub}, and the nights are quiet again."}},
                {"victory.rescue", {"{captive} is home in {hub}, pale and shaking, but alive and free."}},
                {"victory.2",
                 {"{ruler} rings every bell in {hub} for you. The people of {region} light candles in your name."}},
                {"victory.3",
                 {"The shutters open, the church fills, and children play outside after dark. Your vigil is over."}},
                {"defeat.1",
                 {"Your journey ends in the dark far from {hub}. {villain} keeps {final}, and the night over {region} "
                  "grows."}},
                {"defeat.2", {"Perhaps another will come. The candles of {region} will burn for them."}},
                {"ruler.look",
                 {"a tired mayor with dark rings under the eyes", "a grey-haired priest with a heavy iron cross"}},
                {"ruler.job", {"I keep {hub} as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It lairs in {final}, {dir} of here. Destroy it and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from our church and took it to {final}, {dir} of here. Bring it home."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is closed by {seal}. Only {sage} in {sageTown} knows how to break it. Ask {sage} about the "
                  "{SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing bars the way into {final} but the things inside. Train first, and buy good gear."}},
                {"ruler.won.defeat",
                 {"The {trophy}! Then {villain} is truly destroyed. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every night {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"an occult scholar with ink on every finger", "a hooded exorcist with a lantern"}},
                {"sage.job", {"I study the old wards of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the dark places of {region}."}},
                {"key.use", {"A key blessed over {n} holy relics. It breaks {seal}."}},
                {"shard.use",
                 {"One of the {n} holy relics of the {key}. {sage} in {sageTown} can bless them into a key."}},
                {"sage.seal",
                 {"{final} is closed by {seal}. Only a key blessed over {n} holy relics can break it: {shardlist}. "
                  "Ask me about each one."}},
                {"sage.forge",
                 {"You have them all! Kneel... There. The {key} will break {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} relic."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look",
                 {"a careful collector of holy things", "an antique dealer with a locked chest at their side"}},
                {"keeper.job", {"I keep old things safe, and one of them is the {SHARDWORD} relic."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Grave robbers took it to {dungeon}, {dir} "
                  "of here."}},
                {"keeper.trade", {"My {item}! A promise is a promise: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern verger with an iron lantern", "a quiet nun with a silver dagger"}},
                {"warden.job", {"I guard the {SHARDWORD} relic, as my order always has."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My vigil is over."}},
                {"hermit.look", {"a hermit with ash on their face", "an old gravedigger with a walking stick"}},
                {"hermit.job", {"I listen to the dead. Sometimes they tell me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"The wretches of {dungeon}, {dir} of here, stalk our lanes at night. Bring me their {item} and I "
                  "will pay. Will you?"}},
                {"side.yes", {"Thank you! I will pray for you.", "God keep you. Be careful."}},
                {"seal.look", {"{seal} closes the way into {final}. You need a key to break it."}},
                {"seal.open", {"The {key} glows white. {seal} cracks with a scream: the way into {final} is open!"}},
                {"find.shard", {"Among the bones lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the ashes lies the {trophy}."}},
                {"find.relic", {"Behind the altar lies {relic}, still shining."}},
                {"find.captive",
                 {"{captive} is bound behind the altar. You cut the ropes. \"Thank you! I know the way home from "
                  "here.\""}},
                {"captive.look", {"a pale, shaking figure in torn clothes"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"title.victory", {"Dawn"}},
                {"quest.look", {"a grieving local"}},
                {"side.job", {"I live here in {town}. I carry a {SIDEWORD}, though."}},
            },
        .shardWord = "relic",
        .keyWord = "key",
        .forgeWord = "bless",
        .sideWord = "sorrow",
        .sealWords = {"seal", "door", "gate"},
    };
}

} // namespace kestrune

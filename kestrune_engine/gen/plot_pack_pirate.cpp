/*
 * Builds the word lists and dialogue for a quest among pirate islands and returns them as one
 * PlotPack value, with no state kept between calls. The keyed lines offer three kinds of goal,
 * which are to defeat the villain, recover a relic or rescue a captive, each with its own intro,
 * quest, reward and victory text. A second choice is whether the final place is sealed; the keys
 * ending in "_none" and "job_none" hold the wording for an open way. With a seal, the lines lead
 * from ruler to sage, then to the keepers, wardens and hermit who lead to the pieces, and back to
 * the sage, who joins them into a chart.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A sea of islands: corsairs, reefs and charts.
PlotPack piratePlotPack() {
    // Wording here has to agree across lists and lines. The key.name line is "{stem} Chart", so a
    // stem of "Reef" gives "Reef Chart", and keyWord and forgeWord match it with "chart" and
    // "join". The number of pieces is written as {n} in the lines, so the text does not fix how
    // many of the shards are in use. Passwords are single words in capitals with no spaces or
    // marks, even for phrases, as in CROWSNEST; hermit.tell and warden.give both show {password},
    // so the player meets the same spelling twice. A long text split over several literals needs
    // its space kept at the break, or two words run together.
    return PlotPack{
        .villains =
            {
                {"the Crimson Corsair", "Corsair Hat", "monster_dark_mage",
                 "A red captain's hat with a torn plume. Every sailor in the islands knows it."},
                {"the Drowned Captain", "Drowned Hook", "monster_zombie",
                 "A rusty iron hook, crusted with barnacles. It still drips sea water."},
                {"the Bone Admiral", "Admiral Sword", "monster_skeleton",
                 "An old cutlass with a guard of yellowed bone. It is cold as the deep."},
                {"the Sea Witch", "Witch Pearl", "monster_ghost",
                 "A black pearl as big as an egg. When you hold it, you hear whispering."},
                {"the Deep Maw", "Maw Tooth", "monster_kraken",
                 "A tooth as long as an oar, from something that should never have come up."},
                {"the Iron Shark", "Shark Fin", "monster_sea_serpent",
                 "A fin of riveted iron plate, torn from the beast's back."},
            },
        .crimes =
            {
                "holds {final} and its ships take every merchant in {region}",
                "has taken {final}, and its crews raid the villages of {region} by night",
                "came up out of {final} last season, and since then no ship sails {region} safely",
            },
        .relics =
            {
                {"the Governor Seal", "governor",
                 "The seal of the governor of {hub}. Without it, no law of the islands holds."},
                {"the Sunstone Compass", "compass",
                 "A compass with a sunstone for a needle. It finds the way even in fog."},
                {"the Harbor Bell", "bell",
                 "The great bell of the harbor of {hub}. It has called every ship home for a hundred years."},
                {"the Pearl Chalice", "chalice",
                 "A cup carved from one giant pearl. Every captain of {region} drinks from it before a first voyage."},
                {"the Charter Chest", "charter",
                 "A chest of charters and letters of marque. Whoever holds it rules the trade of {region}."},
            },
        .captiveRoles =
            {
                "the governor's heir",
                "the harbor master of {hub}",
                "the ship's surgeon of {hub}",
                "the best navigator in {hub}",
            },
        .seals =
            {
                {"the Iron Chain", "Chain", "chain"},
                {"the Teeth Reef", "Reef", "reef"},
                {"the Fog Wall", "Fog", "fog"},
                {"the Sunken Gate", "Gate", "gate"},
            },
        .shards =
            {
                {"North Chart Piece", "north"},
                {"South Chart Piece", "south"},
                {"East Chart Piece", "east"},
                {"West Chart Piece", "west"},
                {"Center Chart Piece", "center"},
                {"Margin Chart Piece", "margin"},
            },
        .fetchItems =
            {
                {"brass spyglass", "spyglass"},
                {"scrimshaw tooth", "scrimshaw"},
                {"silver locket", "locket"},
                {"ship in a bottle", "bottle"},
                {"lucky coin", "coin"},
                {"captain's log", "log"},
            },
        .bountyItems =
            {
                {"black flag", "flag"},
                {"pirate earring", "earring"},
                {"boarding axe", "axe"},
                {"ship's bell", "bell"},
            },
        .passwords = {"DOUBLOON", "BARNACLE", "CUTLASS", "MAELSTROM", "BOWSPRIT", "GALLEON", "JOLLYROGER", "SEAHORSE",
                      "CROWSNEST", "MARLINSPIKE"},
        .lines =
            {
                {"intro.land",
                 {"For a long time {region} was quiet. Fishers worked the waters around {hub}, and the old wrecks "
                  "slept on the reefs.",
                  "In {region} the sea lanes were safe and the taverns were full. Nobody sailed near the old wrecks, "
                  "and nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. People bar their doors at dusk, and the ships that sailed after it never "
                  "came back."}},
                {"intro.recover",
                 {"Then {villain} sailed out of {final} and carried off {relic}, the treasure of {hub}. Since that "
                  "night the sea has felt cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} rose from {final} and carried off {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} closes the way into {final}. Old sailors say only {sage} in {sageTown} still knows a safe "
                  "way past it."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the cutthroats there are many. Nobody from {hub} has gone in "
                  "and come back."}},
                {"intro.arrival",
                 {"You come ashore at {hub} with a sea chest, a cutlass and little else. {ruler} is looking for "
                  "someone bold."}},
                {"victory.1", {"{deed} {region} breathes again."}},
                {"victory.defeat",
                 {"{villain} has gone to the bottom for good. Its crews scatter across the sea and are not seen "
                  "again."}},
                {"victory.recover", {"{relic} is home in {hub}, and the harbor is full of ships again."}},
                {"victory.rescue", {"{captive} is home in {hub}, thin and salt-burned, but alive and free."}},
                {"victory.2",
                 {"{ruler} names you a friend of {hub} for all time. The taverns of {region} sing about you, badly "
                  "but loudly."}},
                {"victory.3",
                 {"Ships sail again, markets fill, and children play on the docks after dark. Your voyage is done."}},
                {"defeat.1",
                 {"Your voyage ends far from {hub}. {villain} keeps {final}, and the shadow over {region} grows."}},
                {"defeat.2", {"Perhaps another will come. The sea of {region} will wait for them."}},
                {"ruler.look",
                 {"a tired governor in a salt-stained coat", "a grey-haired harbor master with a brass spyglass"}},
                {"ruler.job", {"I keep {hub} as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It lurks in {final}, {dir} of here. Sink it and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from this fort and took it to {final}, {dir} of here. Bring it home."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is guarded by {seal}. Only {sage} in {sageTown} knows a way past it. Ask {sage} about the "
                  "{SEALWORD}."}},
                {"ruler.seal_none", {"Nothing guards {final} but its cutthroats. Train first, and buy good gear."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every tide {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"a chart-maker with ink on every finger", "an old navigator with a lantern"}},
                {"sage.job", {"I chart the waters of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I chart the old waters of {region}."}},
                {"key.use", {"A chart joined from {n} pieces. It shows a safe way past {seal}."}},
                {"shard.use", {"One of the {n} pieces of the {key}. {sage} in {sageTown} can join them."}},
                {"sage.seal",
                 {"{final} is guarded by {seal}. Only a chart joined from {n} pieces shows the way past it: "
                  "{shardlist}. Ask me about each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} shows the way past {seal}. Use it beside "
                  "{final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} piece."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look",
                 {"a careful collector of sea curios", "a merchant with a locked sea chest at their side"}},
                {"keeper.job", {"I keep old things safe, and one of them is the {SHARDWORD} piece."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Pirates took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern old bosun with a cutlass", "a quiet lighthouse keeper with a harpoon"}},
                {"warden.job", {"I guard the {SHARDWORD} piece, as my family always has."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My watch is over."}},
                {"hermit.look", {"a castaway with seaweed in their hair", "an old beachcomber with a walking stick"}},
                {"hermit.job", {"I listen to the waves. Sometimes they tell me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A crew from {dungeon}, {dir} of here, raids our boats. Bring me their {item} and I will pay. Will "
                  "you?"}},
                {"side.yes", {"Thank you! I will wait here.", "Fair winds to you. Be careful."}},
                {"seal.look", {"{seal} guards the way into {final}. You need a chart to find a way past."}},
                {"seal.open",
                 {"You follow the {key}. A safe way past {seal} opens up: the way into {final} is clear!"}},
                {"find.shard", {"Among the treasure lies the {shard}."}},
                {"find.trophy", {"{villain} falls. On the wet stones lies the {trophy}."}},
                {"find.relic", {"Behind the treasure lies {relic}, still shining."}},
                {"find.captive",
                 {"{captive} is chained behind the treasure. You break the chains. \"Thank you! I know the way home "
                  "from here.\""}},
                {"captive.look", {"a thin, tired figure in torn, salty clothes"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"key.name", {"{stem} Chart"}},
                {"quest.look", {"a worried islander"}},
                {"side.job", {"I live here in {town}. I am in {SIDEWORD}, though."}},
            },
        .shardWord = "piece",
        .keyWord = "chart",
        .forgeWord = "join",
        .sideWord = "trouble",
        .sealWords = {"reef", "chain", "way"},
    };
}

} // namespace kestrune

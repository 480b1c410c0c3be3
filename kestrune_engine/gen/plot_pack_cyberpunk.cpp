/*
 * Supplies the names, items and spoken lines for a quest in a neon city. Its one function builds a
 * PlotPack and returns it by value; it takes no input and keeps no state. The plot builder draws a
 * villain, a crime and, where the goal needs one, a relic or captive role from the lists, and asks
 * for lines by keys such as "ruler.quest.defeat". Words in braces are placeholders that it fills
 * from the quest's values, so their spelling must match the keys stored there, including capitals:
 * {villain} and {VILLAINWORD} are two different values.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A neon city: gangs, corporations and the net.
PlotPack cyberpunkPlotPack() {
    // The designated initializers must stay in the order in which PlotPack declares its fields, or
    // the code does not compile. Villain names begin with a lower-case "the " because the builder
    // strips exactly that: "the Glass Widow" gives the monster "Glass Widow" and the topic word
    // "glass". The first words all differ here, so each villain has its own topic word. A relic's
    // second entry is its topic word, as in "root" for "the Root Key". Crimes start with a verb
    // because lines join them directly to the name, as in "{villain} {crime}".
    return PlotPack{
        .villains =
            {
                {"the Chrome Saint", "Saint Halo", "monster_skeleton",
                 "A ring of polished chrome that once floated over the Saint's head. Its light has gone out."},
                {"the Black Daemon", "Daemon Core", "monster_ghost",
                 "A black chip, warm to the touch. The code on it is dead, or only sleeping."},
                {"the Glass Widow", "Widow Chip", "monster_giant_spider",
                 "A tiny glass chip shaped like a spider. Every secret the Widow stole is on it."},
                {"the Velvet Hand", "Velvet Ring", "monster_dark_mage",
                 "A ring wrapped in red velvet. Half the city kissed it once."},
                {"the Iron Shogun", "Shogun Mask", "monster_troll",
                 "A lacquered iron mask with a cracked visor. Its eyes no longer glow."},
                {"the Red Swarm", "Swarm Queen", "monster_slime",
                 "The queen unit of the swarm, a red clump of nanites. It has finally gone still."},
            },
        .crimes =
            {
                "runs {final} and its gangs own every block of {region}",
                "has taken {final}, and its drones hunt the streets of {region} by night",
                "woke up inside {final} last month, and since then the net of {region} is not safe",
            },
        .relics =
            {
                {"the Root Key", "root",
                 "A chip with root access to every system in {region}. Whoever holds it runs the city."},
                {"the Memory Vault", "memory", "A sealed drive with the memories of everyone the corps ever erased."},
                {"the Clean Code", "clean",
                 "A source file with no back doors. The net of {region} could be made safe with it."},
                {"the Founder Chip", "founder",
                 "The first chip ever cut in {hub}. Every system in town still trusts it."},
                {"the Cure Formula", "cure", "The formula that cures the rot plague. The corps would kill to bury it."},
            },
        .captiveRoles =
            {
                "the street doc of {hub}",
                "the best netrunner in {hub}",
                "the gang boss's kid",
                "a reporter from {hub}",
            },
        .seals =
            {
                {"the Black Ice", "Icebreaker", "ice"},
                {"the Corp Firewall", "Firewall", "firewall"},
                {"the Blast Shutter", "Shutter", "shutter"},
                // Opens only to a living body: the key is a faked print of one.
                {"the Bio Lock", "Bioprint", "lock"},
            },
        .shards =
            {
                {"Kilo Fragment", "kilo"},
                {"Mega Fragment", "mega"},
                {"Giga Fragment", "giga"},
                {"Tera Fragment", "tera"},
                {"Peta Fragment", "peta"},
                {"Exa Fragment", "exa"},
            },
        .fetchItems =
            {
                {"memory chip", "chip"},
                {"cyber eye", "eye"},
                {"vintage deck", "deck"},
                {"family holo", "holo"},
                {"lucky charm", "charm"},
                {"old pistol", "pistol"},
            },
        .bountyItems =
            {
                {"gang colors", "colors"},
                {"drone brain", "brain"},
                {"corp badge", "badge"},
                {"ganger tag", "tag"},
            },
        .passwords = {"NEONRAIN", "GLITCH", "PROXY", "SYNAPSE", "BLACKOUT", "OVERCLOCK", "KATANA", "MAINFRAME",
                      "SILICON", "STATIC"},
        .lines =
            {
                {"intro.land",
                 {"For a while {region} was quiet. People worked the night markets of {hub}, and the old towers "
                  "stood dark.",
                  "In {region} the streets were safe enough and the bars were full. Nobody went near the old towers, "
                  "and nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. People lock their doors at dusk, and the runners who went after it never "
                  "came back."}},
                {"intro.recover",
                 {"Then {villain} came out of {final} and took {relic}, the treasure of {hub}. Since that night the "
                  "whole city has felt cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} struck from {final} and took {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} guards the way into {final}. The word on the street is that only {sage} in {sageTown} "
                  "knows how to break it."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the guns there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival", {"You come to {hub} with a deck, a pistol and debts. {ruler} has a job for you."}},
                {"victory.1", {"{deed} {region} breathes again."}},
                {"victory.defeat",
                 {"{villain} is flatlined for good. Its gangs scatter into the sprawl and are not seen again."}},
                {"victory.recover", {"{relic} is back in {hub}, and the city runs clean again."}},
                {"victory.rescue", {"{captive} is home in {hub}, wired and tired, but alive and free."}},
                {"victory.2",
                 {"{ruler} wipes your debts and names you a friend of {hub} for life. Every screen in {region} plays "
                  "your face, badly but loudly."}},
                {"victory.3",
                 {"The markets open again, the neon burns bright, and children play in the alleys after dark. Your "
                  "run is done."}},
                {"defeat.1",
                 {"Your signal dies far from {hub}. {villain} keeps {final}, and the dark over {region} grows."}},
                {"defeat.2", {"Perhaps another runner will come. The streets of {region} will wait for them."}},
                {"ruler.look", {"a tired fixer in a long coat", "a grey-haired gang boss with chrome fingers"}},
                {"ruler.job", {"I keep {hub} running as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It hides in {final}, {dir} of here. Take it down and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from my vault and took it to {final}, {dir} of here. Get it back."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is locked behind {seal}. Only {sage} in {sageTown} knows how to crack it. Ask {sage} about "
                  "the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing stands between you and {final} but its guns. Train first, and buy good chrome."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You got it back. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every hour {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"a netrunner with cables in every port", "a hooded hacker with a glowing deck"}},
                {"sage.job", {"I study the old security of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the old net of {region}."}},
                {"key.use", {"A key compiled from {n} fragments. It breaks {seal}."}},
                {"shard.use", {"One of the {n} fragments of the {key}. {sage} in {sageTown} can compile them."}},
                {"sage.seal",
                 {"{final} is locked behind {seal}. Only a key compiled from {n} fragments breaks it: {shardlist}. "
                  "Ask me about each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} will break {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} fragment."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look", {"a careful dealer in old hardware", "a fence with a locked case at their side"}},
                {"keeper.job", {"I keep old data safe, and one file of it is the {SHARDWORD} fragment."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Gangers took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern bodyguard with chrome arms", "a quiet street samurai with a long blade"}},
                {"warden.job", {"I guard the {SHARDWORD} fragment. That is what I am paid for."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My contract is over."}},
                {"hermit.look", {"a hermit tangled in old cables", "an old wirehead with a cracked visor"}},
                {"hermit.job",
                 {"I listen to the static of the net. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A gang from {dungeon}, {dir} of here, shakes down our block. Bring me their {item} and I will "
                  "pay. Will you?"}},
                {"seal.look", {"{seal} guards the way into {final}. You need a key to break it."}},
                {"seal.open", {"The {key} runs. {seal} flickers and dies: the way into {final} is open!"}},
                {"find.shard", {"In a dead terminal lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the sparks lies the {trophy}."}},
                {"find.relic", {"Behind the server rack lies {relic}, still humming."}},
                {"find.captive",
                 {"{captive} is jacked into a rig behind the server rack. You pull the cables. \"Thank you! I know "
                  "the way home from here.\""}},
                {"captive.look", {"a thin, tired figure in a torn jacket"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"title.victory", {"Run Complete"}},
                {"title.defeat", {"Flatline"}},
                {"key.name", {"{stem} Key"}},
                {"quest.look", {"a worried local"}},
            },
        .shardWord = "fragment",
        .keyWord = "key",
        .forgeWord = "compile",
        .sideWord = "problem",
        .sealWords = {"ice", "firewall", "lock"},
    };
}

} // namespace kestrune

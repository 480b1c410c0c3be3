/*
 * Supplies the vocabulary and sentence templates for a quest in a space colony, all constants
 * placed in one new PlotPack. The dialogue forms a trail of words to ask about: the ruler names
 * {SEALWORD} and points to the sage, who lists the fragments. Each fragment line then leads to a
 * guarded dungeon, to a keeper who wants an item back, or to a warden who wants a code word that
 * the hermit knows. With the fragments together, sage.forge announces the keycard and seal.open
 * tells of its use. Slots are plain text here, so a misspelt slot name still compiles.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A space colony: domes, convoys and old machines in the ruins.
PlotPack scifiPlotPack() {
    // Relics, seals, shards and items each carry a short lower-case word, and none repeats across
    // those lists: the Terraform Core has "terraform", which leaves "core" to the drone core.
    // Position matters, since the word comes second in a relic, before its description, but last
    // in a seal; swapped strings would compile unnoticed. The closing words also stand written out
    // in .lines: key.use says "fragments" and seal.look says "keycard", so changing .shardWord or
    // .keyWord alone makes the speech disagree. key.name adds its own noun, so the stem "Override"
    // gives "Override Keycard".
    return PlotPack{
        .villains =
            {
                {"the Null Signal", "Null Core", "monster_eye_beast",
                 "A black sphere that hums on no frequency at all. Every scanner goes quiet near it."},
                {"the Iron Hive", "Hive Core", "monster_giant_spider",
                 "A knot of wires and chitin, still warm. The drones it drove have all gone still."},
                {"the Pale Admiral", "Admiral Insignia", "monster_dark_mage",
                 "A tarnished silver star from a fleet nobody remembers. It is cold to the touch."},
                {"the Glass Leviathan", "Leviathan Eye", "monster_dragon",
                 "An eye of clear crystal as big as a helmet. Stars seem to drift deep inside it."},
                {"the Silent Engine", "Engine Heart", "monster_skeleton",
                 "A dead reactor core the size of a fist. It no longer hums."},
                {"the Cinder Psion", "Psion Circlet", "monster_ghost",
                 "A thin band of scorched metal. Your head aches when you hold it too long."},
            },
        .crimes =
            {
                "has woken in {final} and its machines stalk every route of {region}",
                "has seized {final}, and its raiders hit the outer domes by night",
                "came online in {final} last cycle, and since then no convoy crosses {region} safely",
            },
        .relics =
            {
                {"the Terraform Core", "terraform",
                 "The core that keeps the air of {region} breathable. {hub} has guarded it since the first landing."},
                {"the First Beacon", "beacon",
                 "The beacon the first ship set down. Its light still points the way home."},
                {"the Gene Archive", "archive",
                 "A sealed case of seed and gene samples. Every crop of {region} grew from it."},
                {"the Charter Drive", "charter",
                 "A data drive holding the colony's charter. Without it, {hub} has no claim to {region}."},
                {"the Jump Chart", "jump", "A star chart of safe jump routes. Pilots would trade their ships for it."},
            },
        .captiveRoles =
            {
                "the chief medic of {hub}",
                "the governor's heir",
                "the colony engineer of {hub}",
                "the comms officer of {hub}",
            },
        .seals =
            {
                {"the Quarantine Field", "Override", "quarantine"},
                {"the Blast Doors", "Bypass", "doors"},
                {"the Lockdown Grid", "Lockdown", "lockdown"},
                {"the Ion Barrier", "Ion", "barrier"},
            },
        .shards =
            {
                {"Alpha Fragment", "alpha"},
                {"Beta Fragment", "beta"},
                {"Gamma Fragment", "gamma"},
                {"Delta Fragment", "delta"},
                {"Sigma Fragment", "sigma"},
                {"Omega Fragment", "omega"},
            },
        .fetchItems =
            {
                {"family holo", "holo"},
                {"service medal", "medal"},
                {"data slate", "slate"},
                {"lucky dice", "dice"},
                {"helmet camera", "camera"},
                {"music chip", "chip"},
            },
        .bountyItems =
            {
                {"raider insignia", "insignia"},
                {"crawler mandible", "mandible"},
                {"drone core", "core"},
                {"gang transponder", "transponder"},
            },
        .passwords = {"NEBULA", "QUASAR", "PULSAR", "ZENITH", "PHOTON", "VECTOR", "STARDUST", "AURORA", "ECLIPSE",
                      "GRAVITON"},
        .lines =
            {
                {"intro.land",
                 {"For a long time {region} was quiet. Colonists worked the farm domes around {hub}, and the old "
                  "ruins stayed dark.",
                  "In {region} the supply runs were safe and the docks were busy. Nobody went near the old ruins, and "
                  "nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. Colonists seal their hatches at dusk, and the patrols sent after it never "
                  "reported back."}},
                {"intro.recover",
                 {"Then {villain} came out of {final} and carried off {relic}, the pride of {hub}. Since that night "
                  "every system in the colony has run cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} rose in {final} and took {captive}, {captiveRole}. Nobody has dared to follow."}},
                {"intro.seal",
                 {"{seal} locks the way into {final}. The old records say only {sage} in {sageTown} still knows how "
                  "to get through it."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the machines there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You step off the shuttle at {hub} with a kit bag, a sidearm and little else. {ruler} is looking "
                  "for volunteers."}},
                {"victory.1", {"{deed} The lights come back on all over {region}."}},
                {"victory.defeat",
                 {"{villain} is offline for good. Its machines power down across the colony and never wake again."}},
                {"victory.recover", {"{relic} is back in its cradle in {hub}, and the colony hums with power again."}},
                {"victory.rescue", {"{captive} is home in {hub}, tired and hungry, but alive and free."}},
                {"victory.2",
                 {"{ruler} gives you the freedom of {hub} for life. Every comms channel in {region} plays your name, "
                  "over and over."}},
                {"victory.3",
                 {"Convoys roll again, the domes fill with light, and children play in the corridors after "
                  "lights-out. Your mission is done."}},
                {"defeat.1",
                 {"Your signal fades far from {hub}. {villain} holds {final}, and the dark spreads over {region}."}},
                {"defeat.2", {"Perhaps another will come. {region} will keep a channel open for them."}},
                {"ruler.look",
                 {"a tired governor in a faded uniform", "a grey-haired administrator with a command tablet"}},
                {"ruler.job", {"I run {hub} as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It hides in {final}, {dir} of here. Shut it down and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from our core room and took it to {final}, {dir} of here. Bring it back."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} home to us."}},
                {"ruler.seal",
                 {"{final} is locked behind {seal}. Only {sage} in {sageTown} knows how to get past it. Ask {sage} "
                  "about the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing blocks the way into {final} but its machines. Train first, and buy good gear."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it back. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every cycle {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"a scientist with a cracked visor", "an old archivist surrounded by data screens"}},
                {"sage.job", {"I study the old security systems of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the old ruins of {region}."}},
                {"key.use", {"A keycard assembled from {n} fragments. It opens {seal}."}},
                {"shard.use", {"One of the {n} fragments of the {key}. {sage} in {sageTown} can assemble them."}},
                {"sage.seal",
                 {"{final} is locked behind {seal}. Only a keycard built from {n} fragments opens it: {shardlist}. "
                  "Ask me about each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} will open {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} fragment."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and hands it only to someone who knows the code word. "
                  "{hermit} in {hermitTown} knows it."}},
                {"keeper.look", {"a careful collector of old tech", "a trader with a locked crate at their side"}},
                {"keeper.job", {"I keep old tech safe, and one piece of it is the {SHARDWORD} fragment."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Raiders took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern guard in battered armor", "a quiet sentry with a long rifle"}},
                {"warden.job", {"I guard the {SHARDWORD} fragment. That is my post."}},
                {"warden.ask", {"I hand the {shard} only to someone who knows the code word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My watch is over."}},
                {"hermit.look", {"a hermit in a patched pressure suit", "an old drifter with a homemade antenna"}},
                {"hermit.job", {"I listen to the static. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A gang from {dungeon}, {dir} of here, raids our supply runs. Bring me their {item} and I will "
                  "pay. Will you?"}},
                {"seal.look", {"{seal} blocks the way into {final}. You need a keycard to open it."}},
                {"seal.open", {"The {key} blinks green. {seal} powers down: the way into {final} is open!"}},
                {"find.shard", {"Among the salvage lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the wreckage lies the {trophy}."}},
                {"find.relic", {"Behind the console lies {relic}, still glowing."}},
                {"find.captive",
                 {"{captive} is strapped to a table behind the console. You cut the straps. \"Thank you! I know the "
                  "way home from here.\""}},
                {"captive.look", {"a thin, tired figure in a torn jumpsuit"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"title.defeat", {"Signal Lost"}},
                {"key.name", {"{stem} Keycard"}},
                {"quest.look", {"a worried colonist"}},
            },
        .shardWord = "fragment",
        .keyWord = "keycard",
        .forgeWord = "assemble",
        .sideWord = "problem",
        .sealWords = {"lockdown", "doors", "barrier"},
    };
}

} // namespace kestrune

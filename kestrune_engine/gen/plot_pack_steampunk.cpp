/*
 * Gives a quest in a city of machines its names, speech and narration, as a fresh pack built on
 * each call with no state kept between calls. One foe ties the text together: it appears in the
 * intro, the ruler's task, the find and the ending, so its name must read well in all of them. The
 * goal decides which variant of those steps applies, with a trophy, a relic or a captive as the
 * thing to bring back. Collecting cogs for a key is a separate thread, told by the sage, keeper,
 * warden and hermit lines, that leads to the sealed entrance.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A city of steam: foundries, airships and clockwork.
PlotPack steampunkPlotPack() {
    // Villains, relics and seals bring their own "the", while trophies, shards and items have none
    // because the lines supply it: "{villain} falls. In the steam lies the {trophy}" gives "the
    // Brass Tyrant" and "the Tyrant Gear". The .look texts for people are bare noun phrases, but
    // seal.look is full sentences. Two villains share monster_dark_mage, so that string cannot
    // identify a villain. "silver locket" has the word "locket" because "silver" belongs to a cog.
    // side.job says "a spot of {SIDEWORD}", which suits "trouble" but not "problem", so change it
    // together with .sideWord. Designated fields must stay in declaration order.
    return PlotPack{
        .villains =
            {
                {"the Brass Tyrant", "Tyrant Gear", "monster_troll",
                 "A great brass gear with teeth like knives. The Tyrant's heart turned on it."},
                {"the Clockwork Duke", "Duke Monocle", "monster_skeleton",
                 "A monocle of cut crystal in a clockwork frame. It still ticks faintly."},
                {"the Smoke Baroness", "Baroness Fan", "monster_dark_mage",
                 "A black lace fan that smells of coal smoke. Its ribs are sharpened steel."},
                {"the Iron Leviathan", "Leviathan Valve", "monster_dragon",
                 "A valve as big as a cartwheel, torn from the Leviathan's boiler. It is still warm."},
                {"the Galvanic Doctor", "Doctor Coil", "monster_dark_mage",
                 "A copper coil that crackles with a last spark. Your hair stands up near it."},
                {"the Aether Phantom", "Phantom Lamp", "monster_ghost",
                 "A glass lamp full of pale light. Its glow has finally gone out."},
            },
        .crimes =
            {
                "has taken over {final} and its machines stalk every street of {region}",
                "rules from {final}, and its agents sabotage the works of {region} by night",
                "came out of {final} last winter, and since then the airships do not fly over {region}",
            },
        .relics =
            {
                {"the Great Regulator", "regulator",
                 "The regulator that keeps every engine of {hub} running in time. Without it the city stutters."},
                {"the Aether Lens", "lens", "A lens that bends the aether. Airships steer by its light."},
                {"the Patent Box", "patent",
                 "A locked box of patents. Every great machine of {region} is described inside."},
                {"the Master Clock", "clock",
                 "The clock that sets the time for all of {region}. It has not lost a second in a hundred years."},
                {"the Difference Drum", "drum",
                 "The brass drum of the great calculating engine of {hub}. Its pins hold ten thousand sums."},
            },
        .captiveRoles =
            {
                "the chief engineer of {hub}",
                "the inventor of {hub}",
                "the mayor's heir",
                "a reporter from {hub}",
            },
        .seals =
            {
                {"the Pressure Door", "Pressure", "door"},
                {"the Iron Portcullis", "Portcullis", "portcullis"},
                {"the Steam Wall", "Steam", "wall"},
                {"the Clockwork Lock", "Clockwork", "lock"},
            },
        .shards =
            {
                {"Brass Cog", "brass"},
                {"Copper Cog", "copper"},
                {"Silver Cog", "silver"},
                {"Iron Cog", "iron"},
                {"Gold Cog", "gold"},
                {"Steel Cog", "steel"},
            },
        .fetchItems =
            {
                {"pocket watch", "watch"},
                {"music box", "music"},
                {"silver locket", "locket"},
                {"brass telescope", "telescope"},
                {"patent medal", "medal"},
                {"clockwork bird", "bird"},
            },
        .bountyItems =
            {
                {"gang armband", "armband"},
                {"automaton head", "head"},
                {"saboteur wrench", "wrench"},
                {"anarchist pamphlet", "pamphlet"},
            },
        .passwords = {"PISTON", "FLYWHEEL", "ZEPPELIN", "GASLIGHT", "BOILERPLATE", "GYROSCOPE", "CHRONOMETER",
                      "SPROCKET", "ORRERY", "MAINSPRING"},
        .lines =
            {
                {"intro.land",
                 {"For a long age {region} was quiet. Workers kept the engines of {hub} turning, and the old "
                  "foundries stood cold.",
                  "In {region} the streets were safe and the tea rooms were full. Nobody went near the old foundries, "
                  "and nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. People bolt their doors at dusk, and the constables who went after it "
                  "never came back."}},
                {"intro.recover",
                 {"Then {villain} came out of {final} and carried off {relic}, the marvel of {hub}. Since that night "
                  "the whole city has run cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} struck from {final} and carried off {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} closes the way into {final}. The engineers say only {sage} in {sageTown} still knows how to "
                  "open it."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the machines there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You step off the airship at {hub} with a valise, a weapon and little else. {ruler} is looking for "
                  "someone daring."}},
                {"victory.1", {"{deed} {region} breathes again."}},
                {"victory.defeat",
                 {"{villain} is broken for good. Its machines grind to a halt and never move again."}},
                {"victory.recover", {"{relic} is home in the great hall of {hub}, and the engines run true again."}},
                {"victory.rescue", {"{captive} is home in {hub}, sooty and tired, but alive and free."}},
                {"victory.2",
                 {"{ruler} names you a hero of {hub} and hangs your portrait in the town hall. The newspapers of "
                  "{region} print your name, badly spelled but large."}},
                {"victory.3",
                 {"Airships fly again, the factories hum, and children play in the streets after dark. Your "
                  "adventure is done."}},
                {"defeat.1",
                 {"Your journey ends far from {hub}. {villain} keeps {final}, and the smoke over {region} grows "
                  "thicker."}},
                {"defeat.2", {"Perhaps another will come. The people of {region} will wait for them."}},
                {"ruler.look",
                 {"a tired mayor in a soot-stained top hat", "a grey-haired lord mayor with a heavy chain of office"}},
                {"ruler.job", {"I keep {hub} running as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It hides in {final}, {dir} of here. Bring it down and fetch me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from the town hall and took it to {final}, {dir} of here. Bring it "
                  "home."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is shut behind {seal}. Only {sage} in {sageTown} knows how to open it. Ask {sage} about "
                  "the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing bars the way into {final} but its machines. Train first, and buy good gear."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every day {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"an inventor with oil on every finger", "a goggled professor with a lantern"}},
                {"sage.job", {"I study the old machines of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the old works of {region}."}},
                {"key.use", {"A key assembled from {n} cogs. It opens {seal}."}},
                {"shard.use", {"One of the {n} cogs of the {key}. {sage} in {sageTown} can assemble them."}},
                {"sage.seal",
                 {"{final} is shut behind {seal}. Only a key assembled from {n} cogs can open it: {shardlist}. Ask me "
                  "about each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} will open {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} cog."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look",
                 {"a careful collector of curious machines", "a pawnbroker with a locked strongbox at their side"}},
                {"keeper.job", {"I keep curious things safe, and one of them is the {SHARDWORD} cog."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Thieves took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look",
                 {"a stern constable in a brass helmet", "a quiet night watchman with a long truncheon"}},
                {"warden.job", {"I guard the {SHARDWORD} cog, as my family always has."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My watch is over."}},
                {"hermit.look", {"a hermit with soot in their hair", "an old chimney sweep with a walking stick"}},
                {"hermit.job", {"I listen to the pipes. Sometimes they tell me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A gang from {dungeon}, {dir} of here, wrecks our workshops. Bring me their {item} and I will pay. "
                  "Will you?"}},
                {"seal.look", {"{seal} bars the way into {final}. You need a key to open it."}},
                {"seal.open",
                 {"The {key} turns with a hiss of steam. {seal} swings open: the way into {final} is clear!"}},
                {"find.shard", {"Among the spare parts lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the steam lies the {trophy}."}},
                {"find.relic", {"Behind the great boiler lies {relic}, still gleaming."}},
                {"find.captive",
                 {"{captive} is strapped into a machine behind the boiler. You undo the straps. \"Thank you! I know "
                  "the way home from here.\""}},
                {"captive.look", {"a thin, sooty figure in torn clothes"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"quest.look", {"a worried citizen"}},
                {"side.job", {"I live here in {town}. I am in a spot of {SIDEWORD}, though."}},
            },
        .shardWord = "cog",
        .keyWord = "key",
        .forgeWord = "assemble",
        .sideWord = "trouble",
        .sealWords = {"gate", "door", "lock"},
    };
}

} // namespace kestrune

/*
 * Builds the names and text templates from which a wasteland quest is told, from constants alone,
 * and returns them by value. The lists before .lines hold interchangeable parts such as foes,
 * prizes and lost items, and .lines holds sentences with slots in braces for such parts. Its keys
 * follow a quest from the intro through the ruler's task, the sage's advice and the search for the
 * parts to victory or defeat. Endings such as .defeat, .recover and .rescue tell the same step for
 * three different goals, and _none marks a way in that nothing seals. No slot is filled here.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A wasteland: walled settlements, raiders and scrap from before the fall.
PlotPack postapocPlotPack() {
    // A crime is a verb phrase because intro.defeat and ruler.quest.defeat put it straight after
    // the villain. With the first entries, "Now {villain} {crime}" becomes "Now the Rust Baron
    // rules {final} and its raiders take water...", which still holds slots, so filling must also
    // reach inserted text. victory.1 has no full stop after {deed}, so that slot needs a whole
    // sentence, like those in victory.defeat, victory.recover and victory.rescue. Commas separate
    // variants while neighbouring literals join: without the comma between the two intro.land
    // openings they would merge into one, and it would still compile.
    return PlotPack{
        .villains =
            {
                {"the Rust Baron", "Baron Helm", "monster_dark_mage",
                 "A welded helmet studded with bolts. It still smells of engine oil and smoke."},
                {"the Ash Mother", "Ash Mask", "monster_ghost",
                 "A grey mask caked with ash. The eyeholes stare at nothing."},
                {"the Iron Behemoth", "Behemoth Plate", "monster_troll",
                 "A slab of armor plate, dented by a hundred bullets. It takes two hands to lift."},
                {"the Glow King", "Glow Crown", "monster_zombie",
                 "A crown of bent rebar. It still glows faintly green in the dark."},
                {"the War Rig", "Rig Wheel", "monster_dragon",
                 "A steering wheel wrapped in chains and bone. The rig it drove will never roll again."},
                {"the Scorpion Queen", "Queen Sting", "monster_giant_spider",
                 "A sting as long as your arm, still dripping. Do not touch the tip."},
            },
        .crimes =
            {
                "rules {final} and its raiders take water from every well in {region}",
                "has taken {final}, and its gangs burn the farms of {region} by night",
                "crawled out of {final} last summer, and since then no caravan crosses {region}",
            },
        .relics =
            {
                {"the Water Purifier", "purifier",
                 "A battered machine that turns bad water clean. {hub} has lived on it for twenty years."},
                {"the Seed Bank", "seeds",
                 "A steel box of sealed seeds from before the fall. Every farm of {region} could grow again from it."},
                {"the Fusion Cell", "fusion",
                 "A heavy cell that still holds a charge. It could light a town for a lifetime."},
                {"the Old Radio", "radio",
                 "A radio that still reaches the other settlements of {region}. Without it, {hub} is alone."},
                {"the Medicine Chest", "medicine",
                 "A chest of real medicine from before the fall. Every pill in it is worth a life."},
            },
        .captiveRoles =
            {
                "the doc of {hub}",
                "the water boss of {hub}",
                "the best mechanic in {hub}",
                "the radio operator of {hub}",
            },
        .seals =
            {
                {"the Blast Gate", "Gate", "gate"},
                {"the Scrap Wall", "Wall", "wall"},
                {"the Rad Fence", "Fence", "fence"},
                {"the Bunker Door", "Bunker", "bunker"},
            },
        .shards =
            {
                {"Copper Coil", "copper"},
                {"Glass Valve", "valve"},
                {"Steel Gear", "gear"},
                {"Fuse Plug", "fuse"},
                {"Magnet Core", "magnet"},
                {"Circuit Board", "circuit"},
            },
        .fetchItems =
            {
                {"family photo", "photo"},
                {"music box", "music"},
                {"dog tags", "tags"},
                {"old compass", "compass"},
                {"toy robot", "robot"},
                {"wind-up watch", "watch"},
            },
        .bountyItems =
            {
                {"raider flag", "flag"},
                {"scorpion claw", "claw"},
                {"gang mask", "mask"},
                {"war drum", "drum"},
            },
        .passwords = {"DUSTSTORM", "SCRAPHEAP", "FALLOUT", "GEIGER", "BOTTLECAP", "WASTELAND", "CANTEEN", "JERRYCAN",
                      "DYNAMO", "MUTANT"},
        .lines =
            {
                {"intro.land",
                 {"For a few good years {region} was quiet. Settlers dug wells and farmed the dust around {hub}, and "
                  "the old ruins stayed silent.",
                  "In {region} the trade roads were safe and the markets were full. Nobody went near the old ruins, "
                  "and nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. Settlers bar their gates at dusk, and the scouts who went after it never "
                  "came back."}},
                {"intro.recover",
                 {"Then {villain} came out of {final} and carried off {relic}, the lifeline of {hub}. Since that "
                  "night the settlement has been dying slowly."}},
                {"intro.rescue",
                 {"Then {villain} rose in {final} and dragged off {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} blocks the way into {final}. The old-timers say only {sage} in {sageTown} still knows how "
                  "to get it open."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the raiders there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You walk into {hub} with a pack, a pipe wrench and little else. {ruler} needs someone with "
                  "guts."}},
                {"victory.1", {"{deed} {region} can breathe again."}},
                {"victory.defeat", {"{villain} is dead. Its raiders scatter into the dunes and are not seen again."}},
                {"victory.recover", {"{relic} is back in {hub}, and the settlement has a future again."}},
                {"victory.rescue", {"{captive} is home in {hub}, thin and sunburned, but alive and free."}},
                {"victory.2",
                 {"{ruler} gives you a bed, a ration card and a place at the fire of {hub} for life. The drifters of "
                  "{region} tell your story, badly but loudly."}},
                {"victory.3",
                 {"Caravans roll again, wells fill, and children play outside the walls after dark. Your road is "
                  "done."}},
                {"defeat.1",
                 {"Your road ends in the dust far from {hub}. {villain} keeps {final}, and the wastes swallow "
                  "{region}."}},
                {"defeat.2", {"Perhaps another will come. The survivors of {region} will wait for them."}},
                {"ruler.look",
                 {"a weary boss in a patched leather coat", "a grey-haired leader with a shotgun on a sling"}},
                {"ruler.job", {"I keep {hub} alive as best I can. These are hard days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It holes up in {final}, {dir} of here. Kill it and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from our stores and took it to {final}, {dir} of here. Bring it home."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is shut behind {seal}. Only {sage} in {sageTown} knows how to open it. Ask {sage} about "
                  "the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing bars the way into {final} but its raiders. Train first, and scrounge good gear."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is really dead. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every day {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"a tinkerer with grease on every finger", "a hooded scavenger with a lantern"}},
                {"sage.job", {"I know the old machines of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the old ruins of {region}."}},
                {"key.use", {"A key built from {n} parts. It opens {seal}."}},
                {"shard.use", {"One of the {n} parts of the {key}. {sage} in {sageTown} can put them together."}},
                {"sage.seal",
                 {"{final} is shut behind {seal}. Only a key built from {n} parts opens it: {shardlist}. Ask me about "
                  "each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} will open {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} part."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look", {"a careful hoarder of old junk", "a trader with a padlocked crate at their side"}},
                {"keeper.job", {"I keep old parts safe, and one of them is the {SHARDWORD} part."}},
                {"keeper.ask",
                 {"Yes, I have the {shard}. I will trade it for my {item}. Raiders took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern guard in tire-rubber armor", "a quiet sentry with a long rifle"}},
                {"warden.job", {"I guard the {SHARDWORD} part, like my folks did before me."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My watch is over."}},
                {"hermit.look", {"a hermit wrapped in old tarps", "an old wanderer with a ticking counter"}},
                {"hermit.job",
                 {"I listen to the wind in the ruins. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A gang from {dungeon}, {dir} of here, raids our water runs. Bring me their {item} and I will pay. "
                  "Will you?"}},
                {"seal.look", {"{seal} bars the way into {final}. You need a key to open it."}},
                {"seal.open", {"The {key} turns with a groan. {seal} grinds open: the way into {final} is clear!"}},
                {"find.shard", {"Among the scrap lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the dust lies the {trophy}."}},
                {"find.relic", {"Behind a pile of scrap lies {relic}, still in one piece."}},
                {"find.captive",
                 {"{captive} is chained to a pipe behind the scrap. You break the chains. \"Thank you! I know the way "
                  "home from here.\""}},
                {"captive.look", {"a thin, sunburned figure in torn rags"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"quest.look", {"a worried settler"}},
            },
        .shardWord = "part",
        .keyWord = "key",
        .forgeWord = "build",
        .sideWord = "problem",
        .sealWords = {"gate", "barricade", "fence"},
    };
}

} // namespace kestrune

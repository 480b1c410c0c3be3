#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A frontier town: outlaws, old mines and the long trail.
PlotPack westernPlotPack() {
    return PlotPack{
        .villains =
            {
                {"the Black Hat", "Black Hat", "monster_dark_mage",
                 "A wide black hat with a bullet hole in the crown. Nobody in the territory will wear it now."},
                {"the Iron Jack", "Jack Revolver", "monster_rogue",
                 "A heavy iron revolver with six notches on the grip. It is empty now."},
                {"the Rattlesnake Kid", "Kid Rattle", "monster_rogue",
                 "A rattlesnake's rattle on a leather cord. It does not rattle any more."},
                {"the Dust Devil", "Devil Spurs", "monster_ghost",
                 "A pair of silver spurs, still hot as the desert at noon."},
                {"the Grizzly King", "Grizzly Claw", "monster_troll",
                 "A claw as long as a knife, from the biggest bear anyone ever saw."},
                {"the Bone Rider", "Rider Skull", "monster_skeleton",
                 "A horse's skull painted with red marks. The wind moans through its eyes."},
            },
        .crimes =
            {
                "holes up in {final} and its gang robs every stage in {region}",
                "took over {final}, and its riders burn the ranches of {region} by night",
                "rode out of {final} last spring, and since then no wagon crosses {region} safely",
            },
        .relics =
            {
                {"the Town Deed", "deed", "The deed to the land {hub} stands on. Whoever holds it owns the town."},
                {"the Mine Payroll", "payroll",
                 "A strongbox of wages for every miner in {region}. It is heavy with gold."},
                {"the Founder Bell", "bell",
                 "The brass bell the founders of {hub} hauled across the plains. It rang for every wedding and every "
                 "funeral."},
                {"the Water Rights", "rights",
                 "A paper that says who may draw water from the river. In {region}, that means who may live."},
                {"the Golden Spike", "spike",
                 "A spike of solid gold from the day the railroad came. It shines like the sun."},
            },
        .captiveRoles =
            {
                "the doctor of {hub}",
                "the mayor's eldest",
                "the schoolteacher of {hub}",
                "the banker's heir",
            },
        .seals =
            {
                {"the Iron Gate", "Gate", "gate"},
                {"the Rock Slide", "Blasting", "slide"},
                {"the Bank Vault", "Vault", "vault"},
                {"the Chained Door", "Chain", "chain"},
            },
        .shards =
            {
                {"Brass Key Piece", "brass"},
                {"Iron Key Piece", "iron"},
                {"Silver Key Piece", "silver"},
                {"Copper Key Piece", "copper"},
                {"Tin Key Piece", "tin"},
                {"Steel Key Piece", "steel"},
            },
        .fetchItems =
            {
                {"pocket watch", "watch"},
                {"family Bible", "bible"},
                {"silver locket", "locket"},
                {"harmonica", "harmonica"},
                {"wedding ring", "ring"},
                {"pearl revolver", "revolver"},
            },
        .bountyItems =
            {
                {"outlaw bandana", "bandana"},
                {"wanted poster", "poster"},
                {"coyote pelt", "pelt"},
                {"gang brand", "brand"},
            },
        .passwords = {"TUMBLEWEED", "MESQUITE", "CACTUS", "STAMPEDE", "LARIAT", "BUCKAROO", "PRAIRIE", "CANYON",
                      "RAWHIDE", "GOLDRUSH"},
        .lines =
            {
                {"intro.land",
                 {"For a long spell {region} was quiet. Ranchers worked the range around {hub}, and the old mines "
                  "stood empty.",
                  "In {region} the trails were safe and the saloons were full. Nobody went near the old mines, and "
                  "nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. Folks bar their doors at sundown, and the posses that rode after it never "
                  "came back."}},
                {"intro.recover",
                 {"Then {villain} rode out of {final} and carried off {relic}, the pride of {hub}. Since that night "
                  "the whole town has felt cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} struck from {final} and carried off {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} closes the way into {final}. Old-timers say only {sage} in {sageTown} still knows how to "
                  "get through."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the outlaws there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You ride into {hub} with a saddle, a six-gun and little else. {ruler} is looking for someone with "
                  "grit."}},
                {"victory.1", {"{deed} {region} rests easy again."}},
                {"victory.defeat",
                 {"{villain} is gone for good. Its gang scatters into the hills and is not seen again."}},
                {"victory.recover", {"{relic} is home in {hub}, and the town stands proud again."}},
                {"victory.rescue", {"{captive} is home in {hub}, dusty and tired, but alive and free."}},
                {"victory.2",
                 {"{ruler} pins a star on your chest and names you a friend of {hub} for all time. The saloons of "
                  "{region} sing about you, badly but loudly."}},
                {"victory.3",
                 {"Stages run again, the market fills, and children play in the street after dark. Your ride is "
                  "done."}},
                {"defeat.1",
                 {"Your trail ends far from {hub}. {villain} keeps {final}, and the shadow over {region} grows."}},
                {"defeat.2", {"Perhaps another will ride in. The folks of {region} will wait for them."}},
                {"ruler.look", {"a tired sheriff with a dusty badge", "a grey-haired mayor in a black frock coat"}},
                {"ruler.job",
                 {"I keep the peace in {hub} as best I can. These are hard days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It hides in {final}, {dir} of here. Bring it down and fetch me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from the town hall and took it to {final}, {dir} of here. Bring it "
                  "home."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is closed off by {seal}. Only {sage} in {sageTown} knows how to get through. Ask {sage} "
                  "about the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing stands between you and {final} but its outlaws. Practice your aim first, and buy good "
                  "gear."}},
                {"ruler.won.defeat", {"The {trophy}! Then {villain} is truly gone. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You brought it home. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every day {villain} grows bolder. Go, and come back with good news."}},
                {"sage.look", {"a land surveyor with ink on every finger", "an old prospector with a lantern"}},
                {"sage.job", {"I know every old mine and vault in {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I know the old trails of {region}."}},
                {"key.use", {"A key made from {n} pieces. It opens {seal}."}},
                {"shard.use", {"One of the {n} pieces of the {key}. {sage} in {sageTown} can smith them into one."}},
                {"sage.seal",
                 {"{final} is closed off by {seal}. Only a key made from {n} pieces opens it: {shardlist}. Ask me "
                  "about each one."}},
                {"sage.forge",
                 {"You have them all! Hold still... There. The {key} will open {seal}. Use it beside {final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} lies in {dungeon}, {dir} of {here}. Something guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} piece."}},
                {"sage.word",
                 {"{keeper} in {town} guards the {shard} and gives it only to someone who knows the word. {hermit} "
                  "in {hermitTown} knows it."}},
                {"keeper.look", {"a careful pawnbroker", "a merchant with a locked strongbox at their side"}},
                {"keeper.job", {"I keep folks' valuables safe, and one of them is the {SHARDWORD} piece."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Bandits took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern deputy with a shotgun", "a quiet old ranger with a long rifle"}},
                {"warden.job", {"I guard the {SHARDWORD} piece, as my pa did before me."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the word."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My watch is over."}},
                {"hermit.look", {"a hermit with a tin cup and a mule", "an old trapper with a walking stick"}},
                {"hermit.job",
                 {"I listen to the wind on the mesa. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A gang from {dungeon}, {dir} of here, robs our wagons. Bring me their {item} and I will pay. Will "
                  "you?"}},
                {"side.yes", {"Thank you kindly! I will be right here.", "God bless you. Ride careful."}},
                {"seal.look", {"{seal} closes the way into {final}. You need a key to get through."}},
                {"seal.open", {"The {key} turns hard. {seal} gives way: the road into {final} is open!"}},
                {"find.shard", {"In the strongbox lies the {shard}."}},
                {"find.trophy", {"{villain} falls. In the dust lies the {trophy}."}},
                {"find.relic", {"Behind the strongbox lies {relic}, still shining."}},
                {"find.captive",
                 {"{captive} is tied up behind the strongbox. You cut the ropes. \"Thank you! I know the way home "
                  "from here.\""}},
                {"captive.look", {"a thin, dusty figure in torn clothes"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"quest.look", {"a worried homesteader"}},
                {"side.job", {"I live here in {town}. I got {SIDEWORD}, though."}},
            },
        .shardWord = "piece",
        .keyWord = "key",
        .forgeWord = "smith",
        .sideWord = "trouble",
        .sealWords = {"gate", "door", "chain"},
    };
}

} // namespace kestrune

/*
 * Builds the word lists and dialogue for a quest set in a modern spy city and hands them back as
 * one PlotPack value. The lists supply villains, relics, captives, seals and code pieces, and the
 * keyed lines supply the sentences that speak of them. The lines follow one story: the ruler names
 * the villain and the seal, the sage names the pieces, and a piece is found in a dungeon, traded
 * for an item or given for a password that the hermit tells. The sage then turns the pieces into
 * the code that opens the seal. Names in braces stay as plain text here; nothing in this code
 * fills them in.
 */
#include "kestrune_engine/gen/plot_pack_settings.hpp"

namespace kestrune {

// A spy city: brokers, safe houses and codes.
PlotPack modernPlotPack() {
    // The designated initializers must keep the order in which PlotPack declares its members, or
    // the code will not compile. List entries are fragments cut to fit the lines: villains and
    // relics carry their own "the", while trophies, pieces and items do not, because the lines say
    // "the {trophy}" and "my {item}". A crime starts with a verb and has no full stop, so "Now
    // {villain} {crime}." can read "Now the Quiet Man has taken over...". Neighboring literals
    // without a comma join into one string: intro.land holds four literals but two texts, and a
    // lost comma between those texts would merge them.
    return PlotPack{
        .villains =
            {
                {"the Grey Broker", "Broker Ledger", "monster_dark_mage",
                 "A thin black ledger of names and prices. Half the city is written in it."},
                {"the Silver Fox", "Fox Ring", "monster_rogue",
                 "A silver signet ring with a fox's head. It opened doors all over the city."},
                {"the Quiet Man", "Quiet Pistol", "monster_skeleton",
                 "A small pistol with a long silencer. It has been fired more often than you want to know."},
                {"the Harbor King", "Harbor Keys", "monster_troll",
                 "A heavy ring of keys to every warehouse on the docks."},
                {"the Black Orchid", "Orchid Brooch", "monster_dark_mage",
                 "A brooch shaped like a black orchid. A tiny camera hides in its heart."},
                {"the Red Director", "Director File", "monster_dragon",
                 "A red folder of stamped pages. It names every agent the Director ever bought."},
            },
        .crimes =
            {
                "runs everything from {final}, and its people own every street of {region}",
                "has taken over {final} and sells {region} piece by piece to the highest bidder",
                "set up shop in {final} last winter, and since then people in {region} keep disappearing",
            },
        .relics =
            {
                {"the Witness Tapes", "tapes",
                 "A box of old tapes. The voices on them could put half of {region} in prison."},
                {"the Cipher Book", "cipher",
                 "A worn notebook of codes. Every secret message in {region} was written with it."},
                {"the Founder Bonds", "bonds", "A bundle of old bonds that say who really owns {hub}."},
                {"the Prototype Drive", "prototype",
                 "A heavy drive in a steel case. The design on it is worth a fortune to the wrong people."},
                {"the City Ledger", "ledger", "The ledger of {hub}, with every bribe and every favor written down."},
            },
        .captiveRoles =
            {
                "the mayor's heir",
                "a reporter from {hub}",
                "the best doctor in {hub}",
                "a witness from {hub}",
            },
        .seals =
            {
                {"the Steel Shutter", "Shutter", "shutter"},
                {"the Alarm Net", "Alarm", "alarm"},
                {"the Vault Door", "Vault", "vault"},
                {"the Guard Post", "Gate", "post"},
            },
        .shards =
            {
                {"Red Code Piece", "red"},
                {"Blue Code Piece", "blue"},
                {"Green Code Piece", "green"},
                {"Gold Code Piece", "gold"},
                {"White Code Piece", "white"},
                {"Black Code Piece", "black"},
            },
        .fetchItems =
            {
                {"pocket watch", "watch"},
                {"wedding ring", "ring"},
                {"photo album", "album"},
                {"war medal", "medal"},
                {"lucky lighter", "lighter"},
                {"old camera", "camera"},
            },
        .bountyItems =
            {
                {"gang jacket", "jacket"},
                {"smuggler manifest", "manifest"},
                {"crew patch", "patch"},
                {"stolen badge", "badge"},
            },
        .passwords = {"NIGHTHAWK", "OVERCOAT", "CHECKMATE", "LIMELIGHT", "TANGERINE", "WINDMILL", "KINGFISHER",
                      "CROSSWORD", "SNOWDROP", "PAPERCLIP"},
        .lines =
            {
                {"intro.land",
                 {"For years {region} was quiet. People went to work in {hub}, paid their taxes, and the old "
                  "buildings by the river stood empty.",
                  "In {region} the streets were safe and the cafes were full. Nobody asked about the old warehouses, "
                  "and nobody needed to."}},
                {"intro.defeat",
                 {"Now {villain} {crime}. People lock their doors at dusk, and the agents who went after it never "
                  "came back."}},
                {"intro.recover",
                 {"Then {villain} walked out of {final} with {relic}, the secret of {hub}. Since that night the whole "
                  "city has felt cold and wrong."}},
                {"intro.rescue",
                 {"Then {villain} struck from {final} and took {captive}, {captiveRole}. Nobody has dared to "
                  "follow."}},
                {"intro.seal",
                 {"{seal} keeps everyone out of {final}. Rumor says only {sage} in {sageTown} knows how to get past "
                  "it."}},
                {"intro.seal_none",
                 {"The way into {final} lies open, but the guards there are many. Nobody from {hub} has gone in and "
                  "come back."}},
                {"intro.arrival",
                 {"You arrive in {hub} with a suitcase, a false passport and little else. {ruler} has a job for "
                  "you."}},
                {"victory.1", {"{deed} {region} can sleep at night again."}},
                {"victory.defeat",
                 {"{villain} is finished. Its people scatter, and the city never hears of them again."}},
                {"victory.recover", {"{relic} is safe in {hub} again, and the city can breathe."}},
                {"victory.rescue", {"{captive} is home in {hub}, shaken and tired, but alive and free."}},
                {"victory.2",
                 {"{ruler} shakes your hand in front of the cameras and calls you a friend of {hub}. The papers of "
                  "{region} print your photo, badly but big."}},
                {"victory.3",
                 {"Shops open again, the trams run on time, and children play in the parks after dark. Your mission "
                  "is over."}},
                {"defeat.1",
                 {"Your trail goes cold far from {hub}. {villain} keeps {final}, and the rot in {region} spreads."}},
                {"defeat.2", {"Perhaps another agent will come. {region} will wait for them."}},
                {"ruler.look",
                 {"a tired mayor in a rumpled suit", "a grey-haired spymaster with a cold cup of coffee"}},
                {"ruler.job", {"I keep {hub} running as best I can. These are dark days. Ask me about {VILLAINWORD}."}},
                {"ruler.quest.defeat",
                 {"{villain} {crime}. It hides in {final}, {dir} of here. Take it down and bring me the {trophy} as "
                  "proof."}},
                {"ruler.quest.recover",
                 {"{villain} stole {relic} from city hall and took it to {final}, {dir} of here. Get it back."}},
                {"ruler.quest.rescue",
                 {"{villain} took {captive}, {captiveRole}, to {final}, {dir} of here. Bring {captive} back to us."}},
                {"ruler.seal",
                 {"{final} is shut behind {seal}. Only {sage} in {sageTown} knows how to get past it. Ask {sage} "
                  "about the {SEALWORD}."}},
                {"ruler.seal_none",
                 {"Nothing keeps you out of {final} but its guards. Train first, and buy good gear."}},
                {"ruler.won.defeat",
                 {"The {trophy}! Then {villain} is really finished. {region} owes you everything."}},
                {"ruler.won.recover", {"{relic}! You got it back. {region} owes you everything."}},
                {"ruler.won.rescue", {"{captive} is home! I did not dare to hope. {region} owes you everything."}},
                {"ruler.wait", {"Every day {villain} grows stronger. Go, and come back with good news."}},
                {"sage.look", {"a codebreaker with ink on every finger", "a retired agent in a tweed jacket"}},
                {"sage.job", {"I study the security systems of {region}. Ask me about the {SEALWORD}."}},
                {"sage.job_none", {"I study the old secrets of {region}."}},
                {"key.use", {"A code decrypted from {n} pieces. It opens {seal}."}},
                {"shard.use", {"One of the {n} pieces of the {key}. {sage} in {sageTown} can decrypt them."}},
                {"sage.seal",
                 {"{final} is shut behind {seal}. Only a code made from {n} pieces opens it: {shardlist}. Ask me "
                  "about each one."}},
                {"sage.forge",
                 {"You have them all! Give me a minute... There. The {key} will open {seal}. Use it beside "
                  "{final}."}},
                {"sage.have", {"Use the {key} beside {final}, {dir} of {sageTown}. And be careful."}},
                {"sage.hoard", {"The {shard} is hidden in {dungeon}, {dir} of {here}. Someone guards it."}},
                {"sage.fetch", {"{keeper} in {town} keeps the {shard}. Ask about the {SHARDWORD} piece."}},
                {"sage.word",
                 {"{keeper} in {town} holds the {shard} and gives it only to someone who knows the password. "
                  "{hermit} in {hermitTown} knows it."}},
                {"keeper.look", {"a careful dealer in old papers", "a pawnbroker with a locked safe behind them"}},
                {"keeper.job", {"I keep things safe for people, and one of them is the {SHARDWORD} piece."}},
                {"keeper.ask",
                 {"Yes, I keep the {shard}. I will trade it for my {item}. Thugs took it to {dungeon}, {dir} of "
                  "here."}},
                {"keeper.trade", {"My {item}! A deal is a deal: the {shard} is yours."}},
                {"keeper.done", {"The {shard} is in your hands now. Use it well."}},
                {"warden.look", {"a stern bodyguard in a dark suit", "a quiet doorman with a broken nose"}},
                {"warden.job", {"I guard the {SHARDWORD} piece. Nobody gets it from me by asking nicely."}},
                {"warden.ask", {"I give the {shard} only to someone who knows the password."}},
                {"warden.give", {"{password}. So {hermit} sent you. Then take the {shard}, and use it well."}},
                {"warden.done", {"You have the {shard}. My job is over."}},
                {"hermit.look", {"a tramp with a stack of old newspapers", "an old informant on a park bench"}},
                {"hermit.job", {"I watch the street. Sometimes it tells me secrets, even about {KEEPERWORD}."}},
                {"hermit.tell", {"{keeper} in {town}? Say {password} to them. They will know I sent you."}},
                {"side.fetch.ask",
                 {"My {item} was stolen and taken to {dungeon}, {dir} of here. Will you bring it back?"}},
                {"side.bounty.ask",
                 {"A crew from {dungeon}, {dir} of here, shakes down our street. Bring me their {item} and I will "
                  "pay. Will you?"}},
                {"seal.look", {"{seal} keeps you out of {final}. You need a code to get through."}},
                {"seal.open",
                 {"You enter the {key}. Something clicks and {seal} lets you through: the way into {final} is "
                  "open!"}},
                {"find.shard", {"Taped under a drawer lies the {shard}."}},
                {"find.trophy", {"{villain} falls. On the floor lies the {trophy}."}},
                {"find.relic", {"Inside the safe lies {relic}, untouched."}},
                {"find.captive",
                 {"{captive} is tied to a chair in the back room. You cut the ropes. \"Thank you! I know the way home "
                  "from here.\""}},
                {"captive.look", {"a pale, tired figure in a creased coat"}},
                {"captive.job", {"I am {captiveRole}. Thanks to you I am home again."}},
                {"title.victory", {"Mission Complete"}},
                {"title.defeat", {"Case Closed"}},
                {"key.name", {"{stem} Code"}},
                {"quest.look", {"a worried local"}},
            },
        .shardWord = "piece",
        .keyWord = "code",
        .forgeWord = "decrypt",
        .sideWord = "problem",
        .sealWords = {"lock", "security", "way"},
    };
}

} // namespace kestrune

/*
 * Keeps the townsfolk text of nine settings and turns it into finished dialogue. Two small helpers
 * build each setting's pack from literals, and a table made on first use keeps them all under
 * their style ids. A caller looks up a pack by style, deals roles from it with a bag, picks single
 * lines from its lists and then has the placeholders filled. Bags and picked lines only point into
 * a pack or list, so text is first copied when it is filled. The random choices all use the
 * caller's Rng, so the order of calls helps decide which people and lines come out.
 */
#include <array>

#include "kestrune_engine/gen/folk_pack.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"

namespace kestrune {

namespace {

using Two = std::array<const char*, 2>;

// Builds one role with two looks, two jobs and a single topic row, whose key is the whole keyword
// string. A third literal in a Two does not compile, but one alone leaves the second entry a null
// pointer, and making a std::string from that is undefined. Each pair must therefore be given in
// full.
FolkRole role(const char* id, const char* sprite, Two looks, Two jobs, const char* words, Two replies) {
    // The braces fill FolkRole in the order its fields are declared. id and sprite are both
    // strings, and looks and jobs are both lists, so swapping either pair here or in the struct
    // would still compile and put text in the wrong field. The innermost braces make one topic
    // row: for the fantasy farmer, "crops|field|harvest" with its two replies.
    return FolkRole{id,
                    sprite,
                    {looks[0], looks[1]},
                    {jobs[0], jobs[1]},
                    {{words, {replies[0], replies[1]}}}};
}

// Joins the parts of a setting and adds the three refusals, which are the same in every pack. The
// guard is kept apart from the roles, so a RoleBag, which reads only the roles, never deals it.
// The lists and the guard are taken by value and moved on, so they reach the pack without a
// further copy.
FolkPack pack(std::vector<FolkRole> roles, FolkRole guard, std::vector<std::string> rumours,
              std::vector<std::string> townLines, const char* money) {
    // rumours and townLines have the same type, so only their order keeps them apart, here and in
    // each builder's call. Swapped, they would still compile, but a town line would then hold
    // {site} and {dir}, which stay in their braces if the caller gives values for {town} and
    // {region} only.
    return FolkPack{std::move(roles),
                    std::move(guard),
                    std::move(rumours),
                    std::move(townLines),
                    money,
                    {"I cannot help you with that.", "Never heard of it.", "Ask someone else."}};
}

// This pack has a second duty: as the first row of the table in packs() it also serves each style
// that matches no id. It has eight roles where the other packs have six, so a bag dealing from it
// starts over at the ninth call and not at the seventh.
FolkPack fantasy() {
    // Role text in all the packs uses only {town} and {region}; {site} and {dir} appear in rumours
    // alone. Keep to that when adding lines, since fillText leaves a name without a value in its
    // braces. Every rumour names {site}, but the last of the four in each pack gives no {dir}, and
    // only the second town line of each pack needs {region}.
    return pack(
        {
            role("farmer", "npc_villager", {"a farmer with earth on their boots", "a tired field hand"},
                 {"I work the fields outside {town}.", "Turnips, barley, and a stubborn goat."}, "crops|field|harvest",
                 {"A good harvest this year, if the weather holds.", "The soil of {region} is thin, but it feeds us."}),
            role("fisher", "npc_sailor", {"a fisher smelling of brine", "a net-mender with scarred hands"},
                 {"I fish the waters off {region}.", "I mend nets and tell lies about fish."}, "fish|nets|boat",
                 {"The big ones swim deep. So do worse things.", "Bring your own bait. I keep mine."}),
            role("elder", "npc_noble", {"a white-haired elder", "an old soul leaning on a cane"},
                 {"I have seen sixty winters in {town}.", "I remember. That is my work now."}, "past|history|old",
                 {"When I was young, {region} was safer. Or I was braver.",
                  "Every road out of {town} was built by fools and heroes."}),
            role("child", "npc_child", {"a muddy child", "a child with a wooden sword"},
                 {"I am going to be an adventurer!", "Mother says I help. I mostly hide."}, "play|game|sword",
                 {"I beat a rat once. A small one.", "Want to see my sword? It is a stick."}),
            role("bard", "npc_bard", {"a bard with a dented lute", "a singer in faded colours"},
                 {"I sing for my supper, and sometimes I get it.", "Songs, stories, and the occasional lie."},
                 "song|music|story",
                 {"Every hero needs a song. Bring me a better ending.",
                  "I am writing a ballad about {town}. Nothing rhymes with it."}),
            role("priest", "npc_priest", {"a priest in grey robes", "a quiet acolyte"},
                 {"I tend the chapel and the sick.", "I pray for travellers. You look like you need it."},
                 "pray|faith|chapel",
                 {"Faith is a lantern. Carry it into dark places.", "The old gods are quiet. That is not the same as gone."}),
            role("hunter", "npc_villager", {"a hunter with a bow", "a trapper in furs"},
                 {"I hunt the woods around {town}.", "Pelts and meat. The forest gives, if you are careful."},
                 "wolves|game|tracks",
                 {"Wolves run in packs. Fight them with your back to a wall.",
                  "The tracks lately are too big for any wolf."}),
            role("beggar", "npc_beggar", {"a beggar in rags", "a one-eyed vagrant"},
                 {"I watch. Nobody watches me back.", "A coin for an old soldier?"}, "coin|alms|help",
                 {"Bless you. Not that blessings buy bread.", "I was a soldier once. Now I am a warning."}),
        },
        role("guard", "npc_guard", {"a guard in a dented helm", "a watchful town guard"},
             {"I keep the peace in {town}. Keep it with me.", "Guard duty. Mostly standing."}, "peace|trouble|law",
             {"No brawling, no thieving, no dragons. Simple rules.", "Draw steel in town and you answer to me."}),
        {"{site} lies {dir} of here. Nobody who goes in comes out the same.",
         "They say there is treasure in {site}, {dir} of {town}. They also say there are bones.",
         "Keep away from {site}. It is {dir} of here, and something there is awake.",
         "A traveller came back from {site} last month. They have not spoken since."},
        {"{town} is a quiet place. We like it that way.", "Welcome to {town}, the last good bed in {region}.",
         "{town} has stood here longer than anyone remembers."},
        "gold");
}

// Settings reuse one another's sprite ids, so the look text is what tells people apart: the pilot
// here has npc_sailor like the fantasy fisher, and the miner has npc_dwarf like the mechanic of
// postapoc.
FolkPack scifi() {
    // A role id is unique only within its pack. The miner comes again in western with the same id
    // and sprite but other lines, so an id must be read together with the style to find the right
    // text.
    return pack(
        {
            role("tech", "npc_villager", {"a tech with a heavy toolbelt", "an engineer in oil-stained overalls"},
                 {"I keep the power running in {town}.", "Air scrubbers, reactors, the odd toaster."},
                 "repair|power|systems",
                 {"Systems are holding. For now.", "Half the grid in {region} runs on patches I made."}),
            role("miner", "npc_dwarf", {"a miner with a cracked visor", "a driller coated in rock dust"},
                 {"I drill ore in the shafts under {town}.", "Twelve hours on the drill, four hours of sleep."},
                 "ore|drill|mine",
                 {"The deep veins pay best. They also collapse.", "The ore of {region} is rich, and the company knows it."}),
            role("pilot", "npc_sailor", {"a pilot in a worn flight jacket", "a shuttle jockey with mirrored goggles"},
                 {"I fly cargo in and out of {town}.", "Point me at the stars and pay me after."}, "ship|flight|orbit",
                 {"Orbit is easy. Landing is the hard part.", "I have flown every lane in {region}. Some twice."}),
            role("kid", "npc_child", {"a kid with a toy drone", "a grubby colony kid"},
                 {"I fix drones! Well, I take them apart.", "I am a cadet. Nobody made me one, but I am."},
                 "play|drone|vents",
                 {"The vents go everywhere. I know all of them.", "My drone can fly to the dome and back. Almost."}),
            role("medic", "npc_healer", {"a medic with a scanner", "a tired doctor in a stained coat"},
                 {"I patch up the people of {town}.", "Burns, breaks and radiation. Mostly radiation."},
                 "wounds|medicine|sick",
                 {"Keep your suit sealed and you might not need me.",
                  "Half the sickness in {region} comes from bad air filters."}),
            role("trader", "npc_merchant", {"a trader with a data slate", "a merchant in a patched spacesuit"},
                 {"I buy low in {region} and sell high in {town}.", "Parts, fuel, rations. Everything has a price."},
                 "trade|deal|parts",
                 {"Every deal is a good deal, for one of us.", "I can get you parts. Do not ask where from."}),
        },
        role("guard", "npc_guard", {"a colony marshal", "a security officer in light armor"},
             {"I keep order in {town}. Do not make it hard.", "Security detail. Long shifts, short tempers."},
             "security|law|trouble",
             {"No weapons drawn inside the dome. That is the law.",
              "Trouble in {region} ends up at my door sooner or later."}),
        {"{site} lies {dir} of here. The signal from it stopped a month ago.",
         "Scavengers say there is salvage in {site}, {dir} of {town}. None of them went back.",
         "Stay away from {site}. Our scanners show movement {dir} of here, and nothing should be moving.",
         "A survey team went into {site}. Only their beacon came back."},
        {"{town} is small, but the air is clean.", "Welcome to {town}, the last safe dock in {region}.",
         "{town} was built by the first settlers. We still use their welds."},
        "credits");
}

// The keyword "police" belongs to both the retiree and the guard. Topics hang on a role and not on
// the pack, so the two rows stand side by side, each with its own replies.
FolkPack modern() {
    // In all packs {dir} stands straight before "of here" or "of {town}", so its value has to be a
    // bare direction. With "The Old Mill", "north" and "Ashford", the second rumour begins
    // "Somebody saw lights in the Old Mill, north of Ashford, after midnight."
    return pack(
        {
            role("clerk", "npc_villager", {"a clerk with a lanyard", "an office worker clutching a coffee"},
                 {"I push paper for the biggest company in {town}.", "Spreadsheets all day. Someone has to."},
                 "office|company|work",
                 {"The company owns half of {town}. The other half owes it money.", "Overtime again. The work never ends."}),
            role("cabbie", "npc_sailor", {"a cab driver with a toothpick", "a driver in a flat cap"},
                 {"I drive a cab all over {town}.", "Meter is running, friend."}, "cab|drive|fare",
                 {"Every fare has a story. Most of them are boring.", "I know every street in {town}, and every shortcut."}),
            role("student", "npc_child", {"a student with a heavy backpack", "a young student in headphones"},
                 {"I study at the college in {town}.", "Exams next week. I am not ready."}, "study|school|travel",
                 {"I want to travel after school. Anywhere but here.",
                  "The library in {town} closes at nine. Worst rule ever."}),
            role("vendor", "npc_merchant", {"a street vendor by a cart", "a newspaper seller in a thick coat"},
                 {"Hot food and the morning paper, right here in {town}.",
                  "I sell papers. People still read them, sometimes."},
                 "paper|food|cart",
                 {"The papers say crime is up. The papers always say that.", "Try the hot dogs. Best in {town}, I swear."}),
            role("retiree", "npc_noble", {"a retiree feeding pigeons", "an old man on a park bench"},
                 {"I am retired. I watch {town} go by.", "Forty years at the plant, now the pigeons are my job."},
                 "pigeons|street|police",
                 {"The police used to walk this street. Now they drive past.",
                  "The pigeons of {town} know me better than my kids do."}),
            role("nurse", "npc_healer", {"a nurse in scrubs", "a night nurse on a short break"},
                 {"I work nights at the hospital in {town}.", "Twelve-hour shifts. I dream in charts."},
                 "hospital|shift|patients",
                 {"The hospital is always full on a Friday.", "Patients in {town} are tough. Or stubborn."}),
        },
        role("guard", "npc_guard", {"a beat cop", "a security guard"},
             {"I keep the peace in {town}. Mostly.", "Security. I watch the doors so you do not have to."},
             "trouble|crime|police",
             {"Stay out of trouble and we will get along fine.", "Crime in {town} is down, they tell me. Not on my beat."}),
        {"{site} is {dir} of here. People who poke around there end up in the news.",
         "Somebody saw lights in {site}, {dir} of {town}, after midnight. It has been empty for years.",
         "Keep clear of {site}. The police will not go there, and neither should you.",
         "My cousin went into {site} on a dare. He moved away the next week and will not say why."},
        {"{town} is a quiet place, if you stay off the main road.",
         "Welcome to {town}, the best-kept secret in {region}.", "{town} used to be a factory town. Now it is just a town."},
        "dollars");
}

// One of the elder's replies opens with {region}, so its first letter can only be settled after
// filling. With the value "The Grey Coast" the text first reads "the Grey Coast was green once."
// and the sentence pass then raises the "t".
FolkPack postapoc() {
    // Here "scrap" is the money and also plain goods: it is a topic word of the scavenger and part
    // of a guard's look. Renaming the currency is therefore a change to the last argument only,
    // not a replacement of the word throughout.
    return pack(
        {
            role("scavenger", "npc_villager", {"a scavenger with a bulging pack", "a digger in a patched gas mask"},
                 {"I dig salvage out of the ruins around {town}.", "Scrap, wire, cans. Anything that is not nailed down."},
                 "salvage|scrap|digging",
                 {"The best scrap is deep under the old city.",
                  "Half of {region} is buried junk. The other half is trying to kill you."}),
            role("farmer", "npc_villager", {"a farmer with cracked hands", "a grower in a wide straw hat"},
                 {"I grow what I can in the dirt by {town}.", "Beans and mutant squash. Tastes like victory."},
                 "crops|water|farm",
                 {"Clean water is worth more than bullets.", "The soil of {region} is poison unless you wash it for a year."}),
            role("kid", "npc_child", {"a skinny kid with a slingshot", "a kid in oversized boots"},
                 {"I hunt rats for the stew pot!", "I watch the wall. Nobody asked me to."}, "rats|wall|play",
                 {"I got three rats yesterday. Big ones.", "Someday I am going over the wall. Just you watch."}),
            role("mechanic", "npc_dwarf", {"a mechanic with grease to the elbows", "a welder in a scorched apron"},
                 {"I keep the engines of {town} running.", "Fuel, gears, duct tape. Mostly duct tape."},
                 "engine|fuel|repair",
                 {"Bring me fuel and I will fix anything.",
                  "There is an old depot in {region} full of parts, if you can get in."}),
            role("elder", "npc_noble", {"a grey-bearded elder", "an old woman wrapped in blankets"},
                 {"I remember the time before. Somebody has to.", "I keep the stories of {town}."}, "before|past|bomb",
                 {"Before the bomb there were lights in every window.", "{region} was green once. I saw it."}),
            role("drifter", "npc_beggar", {"a dusty drifter", "a wanderer with a walking stick"},
                 {"I walk the roads of {region}. Never stay long.", "Odd jobs for food and a night in {town}."},
                 "road|wastes|travel",
                 {"The wastes are quiet. Quiet is when you worry.", "Every road out of {town} leads somewhere worse."}),
        },
        role("guard", "npc_guard", {"a wall guard with a rifle", "a sentry in scrap armor"},
             {"I watch the wall of {town}. Raiders watch back.", "Wall duty. Eyes open, mouth shut."},
             "raiders|wall|trouble",
             {"Raiders hit us twice this season. They lost both times.", "No fights inside the wall. Take it to the wastes."}),
        {"{site} lies {dir} of here. The counters go wild near it.",
         "They say there is a cache of clean water in {site}, {dir} of {town}. They also say nobody came back.",
         "Stay clear of {site}, {dir} of here. Raiders will not even go there.",
         "A scavenger crawled back from {site} last week. His hair had gone white."},
        {"{town} is not much, but the wall holds.", "Welcome to {town}, the only safe water in {region}.",
         "{town} was a parking lot before the end. Now it is home."},
        "scrap");
}

// The guard's keywords differ from pack to pack, and "trouble" is the one word that all nine
// guards have in common. Keep it when editing these rows if guards are to go on sharing a topic.
FolkPack western() {
    return pack(
        {
            role("rancher", "npc_villager", {"a rancher in a battered hat", "a cowhand in dusty chaps"},
                 {"I run cattle on the range outside {town}.", "Branding, roping and fixing fences."},
                 "cattle|herd|ranch",
                 {"The herd is thin this year. Rustlers.", "The grass of {region} is poor, but the cattle do not complain."}),
            role("miner", "npc_dwarf", {"a miner with a pickaxe", "a prospector leading a mule"},
                 {"I work a claim in the hills past {town}.", "Gold in the pan, dirt in the boots."}, "gold|claim|mine",
                 {"I found a nugget once. Spent it the same night.",
                  "Every claim in {region} is either played out or haunted."}),
            role("kid", "npc_child", {"a freckled kid", "a kid with a toy pistol"},
                 {"I am going to be a marshal when I grow up!", "I shine boots for a penny."}, "boots|marshal|play",
                 {"I can outdraw anyone in {town}. With a stick.", "The marshal let me hold his badge once."}),
            role("preacher", "npc_priest", {"a preacher in a black coat", "a circuit rider with a worn hymnal"},
                 {"I save the souls of {town}, one Sunday at a time.", "I preach to whoever stays awake."},
                 "sermon|church|souls",
                 {"The church door is always open. The collection box too.",
                  "There is sin enough in {region} to keep me busy for life."}),
            role("gambler", "npc_noble", {"a gambler in a silk vest", "a card sharp with a thin smile"},
                 {"I play cards in the saloons of {town}.", "Poker, faro, and a little luck."}, "cards|poker|luck",
                 {"Luck is a lady. She never stays the night.", "Never play cards with a man who smiles at his hand."}),
            role("drifter", "npc_beggar", {"a saddle-worn drifter", "a stranger in a long coat"},
                 {"I ride wherever there is work in {region}.", "Just passing through {town}, like always."},
                 "trail|work|ride",
                 {"The trail is long and the water is short.", "I have worked every ranch in {region}. Some twice."}),
        },
        role("guard", "npc_guard", {"a deputy with a star", "a lawman with a rifle"},
             {"I keep the law in {town}.", "Deputy. Mostly I break up bar fights."}, "law|peace|trouble",
             {"Guns stay holstered in {town}. That is the law.", "Trouble comes into {region} on the afternoon train."}),
        {"{site} lies {dir} of here. Folks who ride out there come back quiet, or not at all.",
         "They say there is gold in {site}, {dir} of {town}. They also say there are graves.",
         "Steer clear of {site}, {dir} of here. Even the coyotes keep away.",
         "A prospector came back from {site} babbling about lights. He left {town} the next morning."},
        {"{town} is a peaceable place, mostly.", "Welcome to {town}, the last good saloon in {region}.",
         "{town} grew up around a well and a stubborn mule."},
        "dollars");
}

// No placeholder stands for the money, so the noodle vendor's "or your creds back" names it
// outright. A new currency name has to be changed both there and in the last argument.
FolkPack cyberpunk() {
    return pack(
        {
            role("runner", "npc_villager", {"a courier in a neon jacket", "a runner with a cargo drone"},
                 {"I run packages across {town}. Fast and no questions.", "Deliveries. You pay, I run."},
                 "package|delivery|run",
                 {"Every package is urgent. Half of them are illegal.", "I know every rooftop route in {town}."}),
            role("vendor", "npc_merchant", {"a noodle vendor behind a steaming stall", "a street cook with a chrome arm"},
                 {"Best noodles in {town}, or your creds back.",
                  "I feed the night shift. They never sleep, so I never sleep."},
                 "noodles|food|stall",
                 {"Synth-pork, real spice. Do not ask about the pork.",
                  "This stall has stood here longer than the towers of {town}."}),
            role("kid", "npc_child", {"a kid with a cracked deck", "a street kid in a hood"},
                 {"I fly drones for the gangs. Just for fun.", "I am learning to code. I already hacked a vending machine."},
                 "drones|code|play",
                 {"I can crash a camera drone with a rock.", "Want to see my code? It mostly works."}),
            role("salaryman", "npc_noble", {"a salaryman in a rumpled suit", "a corp drone with a company pin"},
                 {"I work eighty hours a week for the biggest corp in {town}.", "Meetings, reports, more meetings."},
                 "corp|work|boss",
                 {"The boss says loyalty is rewarded. I am still waiting.",
                  "The corp owns my flat, my car and my weekends."}),
            role("netrunner", "npc_bard", {"a netrunner with glowing eyes", "a hacker with cables in her wrists"},
                 {"I run the net for whoever pays in {town}.", "Data is the only honest currency."}, "data|net|hack",
                 {"Everything is on the net. Even you.", "The ice around {town} is thick. I like thick ice."}),
            role("medic", "npc_healer", {"a street medic in a bloody apron", "a chrome doctor with a monocle"},
                 {"I fix bodies and fit chrome in {town}.", "Implants, patches, painkillers. No questions asked."},
                 "chrome|implants|clinic",
                 {"Cheap chrome rots. Pay for the good stuff.", "Half of {town} runs on parts I put in."}),
        },
        role("guard", "npc_guard", {"a corp security officer", "a beat cop in riot gear"},
             {"I keep {town} quiet for the corps.", "Security. The cameras do most of the work."},
             "security|police|trouble",
             {"Stay out of trouble. The drones are always watching.", "The police of {town} answer to whoever pays them."}),
        {"{site} lies {dir} of here. The net goes dead near it.",
         "They say {site}, {dir} of {town}, still holds corp data. And guards that never sleep.",
         "Stay away from {site}, {dir} of here. People go in and their chips go silent.",
         "A runner went into {site} on a job. Her signal is still there, moving in circles."},
        {"{town} never sleeps. Neither does anyone here.", "Welcome to {town}, the brightest lights in {region}.",
         "{town} was built on top of the old city. Some of it is still down there."},
        "creds");
}

// The id "oldsalt" is one word although the look says "old salt". Role ids in all the packs are
// plain lower-case letters without blanks, which keeps the NPC ids built from them in one piece.
FolkPack pirate() {
    return pack(
        {
            role("sailor", "npc_sailor", {"a sailor with tarred hands", "a deckhand with a ring in one ear"},
                 {"I crew whatever ship is leaving {town}.", "Haul rope, swab decks, drink rum."}, "ship|sea|sails",
                 {"A good ship and a fair wind. That is all I ask.", "The waters of {region} eat ships for breakfast."}),
            role("fisher", "npc_villager", {"a fisher with a basket of crabs", "a net-caster with sunburnt arms"},
                 {"I fish the shallows off {town}.", "Crabs in the morning, fish at dusk."}, "fish|crabs|nets",
                 {"The crabs are fat this year. Something is feeding them.",
                  "The nets came up empty off {region} last week. A bad sign."}),
            role("urchin", "npc_child", {"a barefoot urchin", "a dock rat with a wooden cutlass"},
                 {"I run errands on the docks. For a coin.", "I am going to be a captain! I already have a hat."},
                 "docks|captain|play",
                 {"I know every captain in {town}. Most of them owe me.",
                  "I snuck aboard a ship once. They threw me off at the pier."}),
            role("merchant", "npc_merchant", {"a merchant in a fine coat", "a trader with rings on every finger"},
                 {"I trade rum and cargo through {town}.", "Sugar, rum, spice. Cargo is cargo."}, "trade|cargo|rum",
                 {"The tax man takes a cut. The pirates take the rest.", "Trade in {region} is good, if your ship comes home."}),
            role("oldsalt", "npc_beggar", {"a one-legged old salt", "a grizzled sailor with a pipe"},
                 {"I sailed every sea. Now I sit beside this one.", "I tell tales in the taverns of {town} for a drink."},
                 "tales|stories|legend",
                 {"I saw a sea serpent once. Longer than this harbour.",
                  "Every legend of {region} is true. I was there for half of them."}),
            role("priest", "npc_priest", {"a mission priest in a white robe", "a sailors' chaplain"},
                 {"I pray for the drowned and the living of {town}.", "I keep the mission open for lost souls."},
                 "pray|mission|drowned",
                 {"The sea takes, and we pray it gives back.", "Too many sailors of {region} rest under the waves."}),
        },
        role("guard", "npc_guard", {"a marine in a red coat", "a harbor watchman"},
             {"I keep the harbor of {town} in order.", "Harbor watch. I count the ships and the drunks."},
             "harbor|law|trouble",
             {"No blades drawn on the docks. Governor's law.", "Pirates in {region} grow bolder every season."}),
        {"{site} lies {dir} of here. Ships that sail near it lose their way.",
         "They say there is treasure buried at {site}, {dir} of {town}. They also say the dead guard it.",
         "Keep off {site}, {dir} of here. The fog there speaks.",
         "A sailor washed up from {site} last month. He has not stopped shaking."},
        {"{town} is a fine harbor, if you can pay the fees.", "Welcome to {town}, the last safe anchorage in {region}.",
         "{town} was a pirates' den once. Some say it still is."},
        "doubloons");
}

// The child, the priest and the hunter match their fantasy namesakes in id and sprite and differ
// only in their text. If this pack's row were lost from the table, the fallback to fantasy would
// still produce these three, and only their lines would give it away.
FolkPack horror() {
    return pack(
        {
            role("villager", "npc_villager", {"a pale villager", "a woman clutching a rosary"},
                 {"I keep my house in {town} and my shutters closed.", "I work the mill by day and pray by night."},
                 "night|dark|shutters",
                 {"Do not go out after dark. Not in {town}.", "The nights in {region} are longer than they should be."}),
            role("gravedigger", "npc_beggar", {"a gravedigger with a muddy spade", "a hunched sexton"},
                 {"I dig the graves of {town}. Business is good.", "I bury them. Sometimes twice."},
                 "graves|dead|churchyard",
                 {"The dead stay buried. Mostly.", "The churchyard of {town} is full. We started a second row."}),
            role("child", "npc_child", {"a child with a porcelain doll", "a solemn little girl"},
                 {"I play in the churchyard. The stones do not mind.", "My doll and I play games."}, "doll|play|games",
                 {"My doll says you will not stay long.", "I play hide and seek with the girl in the well."}),
            role("priest", "npc_priest", {"a priest with a silver cross", "a gaunt vicar"},
                 {"I tend the chapel of {town} and bless the doors.", "I pray for the souls of {region}. They need it."},
                 "chapel|faith|bless",
                 {"Keep faith close and a candle lit.", "The chapel bell rang by itself last night."}),
            role("scholar", "npc_noble", {"a scholar with ink-stained fingers", "a bespectacled folklorist"},
                 {"I study the folklore of {region}.", "I collect the old stories of {town} before they are forgotten."},
                 "books|folklore|study",
                 {"Every legend starts with something true.",
                  "The books of {town} speak of a curse. I mean to learn which one."}),
            role("hunter", "npc_villager", {"a hunter with a silvered knife", "a woodsman in a wolf pelt"},
                 {"I hunt the woods around {town}.", "Wolves, mostly. Mostly wolves."}, "wolves|woods|hunt",
                 {"The wolves of {region} hunt under the full moon.", "Some tracks I have seen walk on two legs."}),
        },
        role("guard", "npc_guard", {"a gendarme with a lantern", "a nervous watchman"},
             {"I keep the watch in {town} until dawn.", "Night watch. I carry a lantern and a prayer."},
             "watch|order|trouble",
             {"Keep order and stay indoors after the bell.", "Trouble in {region} does not knock first."}),
        {"{site} lies {dir} of here. Candles will not stay lit near it.",
         "They say {site}, {dir} of {town}, holds a treasure. It also holds what buried it.",
         "Stay away from {site}, {dir} of here. Something there whispers names.",
         "The last man who entered {site} came back. He was not the same man."},
        {"{town} is quiet. Too quiet, some say.", "Welcome to {town}, the last lit window in {region}.",
         "{town} has buried more than it has raised."},
        "shillings");
}

// A constable is among the ordinary roles, with the guard sprite, and the guard is a constable
// too. They are separate roles with the ids "constable" and "guard": a bag can deal the first but
// never the second, so npc_guard alone does not mark the pack's guard.
FolkPack steampunk() {
    return pack(
        {
            role("worker", "npc_villager", {"a factory hand with soot on her face", "a worker in a flat cap"},
                 {"I work the looms in the biggest factory in {town}.", "Twelve hours at the works, six days a week."},
                 "factory|works|machines",
                 {"The machines never tire. We do.", "The factories of {town} never stop, not even on Sundays."}),
            role("engineer", "npc_dwarf", {"an engineer with brass goggles", "a stoker in burnt gloves"},
                 {"I keep the boilers of {town} from bursting.", "Steam, pressure and prayer."},
                 "boilers|steam|engines",
                 {"Too much steam and the whole works goes up.", "The engines of {town} were built by my grandfather."}),
            role("urchin", "npc_child", {"a chimney sweep covered in soot", "a newsboy with a stack of papers"},
                 {"Papers! Get your papers! Only a penny!", "I sweep chimneys. I know every roof in {town}."},
                 "papers|chimneys|play",
                 {"From the chimneys you can see the whole of {town}.", "Play? I have no time to play. Well, maybe a little."}),
            role("aristocrat", "npc_noble", {"a lady in a feathered hat", "a gentleman with a gold-topped cane"},
                 {"I invest in the railways of {town}.", "Society, darling. Someone must attend the parties."},
                 "society|invest|party",
                 {"The parties of {town} are dreadfully dull this season.",
                  "One simply must invest in steam. Everyone who matters does."}),
            role("inventor", "npc_bard", {"an inventor with singed eyebrows", "a tinkerer with clockwork pets"},
                 {"I invent marvels in my workshop in {town}.", "Clockwork, aether and a great deal of swearing."},
                 "invent|clockwork|aether",
                 {"Aether is the future. Mark my words.", "My clockwork owl can fly across {town}. It could once."}),
            role("constable", "npc_guard", {"a constable in a tall helmet", "a detective with a magnifying glass"},
                 {"I solve the crimes of {town}.", "Clues, cases and cold tea."}, "case|clues|crime",
                 {"Every crime leaves a clue. Usually soot.", "Crime in {town} rises with the smoke."}),
        },
        role("guard", "npc_guard", {"a constable with a truncheon", "a uniformed peeler"},
             {"I walk the beat in {town}.", "Beat constable. I know every alley."}, "beat|crime|trouble",
             {"Keep your nose clean and we will have no trouble.", "Crime in {town} is up. So are the chimneys."}),
        {"{site} lies {dir} of here. The steam that leaks from it smells of sulphur.",
         "They say {site}, {dir} of {town}, hides a machine that thinks. It does not like visitors.",
         "Keep well away from {site}, {dir} of here. The gears there still turn.",
         "An engineer went down into {site}. They found only his goggles."},
        {"{town} is the jewel of the age of steam.", "Welcome to {town}, the smokiest city in {region}.",
         "{town} was a sleepy village before the railway came."},
        "crowns");
}

// The order of the rows counts, and a map would lose it: sorted by id, cyberpunk would come first
// and become the pack that unknown styles get.
struct Packs {
    std::vector<std::pair<std::string, FolkPack>> byStyle;
};

// Builds the table on the first call and returns the same one from then on. A function-local
// static is initialised once even when several threads arrive together, and if building it throws,
// the next call tries again. The strings in the rows are what a style is compared with, so a new
// setting needs both a builder above and a row here.
const Packs& packs() {
    // The fantasy row has to stay first, since the fallback takes whatever is at the front. The
    // other rows may stand in any order as long as their ids differ; of two rows with one id, the
    // later could never be found.
    static const Packs all{{{"fantasy", fantasy()},
                            {"scifi", scifi()},
                            {"modern", modern()},
                            {"postapoc", postapoc()},
                            {"western", western()},
                            {"cyberpunk", cyberpunk()},
                            {"pirate", pirate()},
                            {"horror", horror()},
                            {"steampunk", steampunk()}}};
    // The table is const and never grows, so references to its packs, and the role pointers a
    // RoleBag keeps, stay valid until the program's statics are destroyed.
    return all;
}

// Plain ASCII ranges give the same answer in every locale and take negative char values, which
// std::isalnum does not allow. The bytes of a letter such as "ö" in UTF-8 fall outside them, so a
// name in braces that holds one is not read as a placeholder.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The six ASCII white-space characters, again without regard to locale. A no-break space in UTF-8
// is not among them, so a letter that follows a stop and such a space is not raised.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

// Compares ids letter for letter, without folding case or trimming, so "SciFi" gets the fantasy
// pack and nothing tells the caller that the style was not found. The reference returned is to the
// shared table, so the caller need not keep a copy.
const FolkPack& folkPackFor(std::string_view style) {
    const auto& all = packs().byStyle;
    // The binding must stay a reference. With plain auto each row would be copied, and the
    // function would return a reference to a copy that dies with the loop step.
    for (const auto& [id, folk] : all) {
        if (id == style) return folk;
    }
    return all.front().second;
}

// Makes one nextInt call each time. The list must hold at least one line, since an empty one has
// no valid index. The result refers to an element of the list, so the list has to outlive it; with
// a temporary list it would dangle once the calling expression ends.
const std::string& pickLine(Rng& rng, const std::vector<std::string>& lines) {
    // at() checks the index, so a number outside the list throws std::out_of_range where [] would
    // read past the end. A negative number turns into a huge size_t in the cast and is caught the
    // same way.
    return lines.at(static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(lines.size()))));
}

// Takes roles from the back of a shuffled pile and makes a new pile when it runs out. With the six
// roles of scifi, calls one to six give six different roles and the seventh starts the next pile.
// The piles are shuffled separately, so the last role of one may also be the first of the next.
const FolkRole& RoleBag::next() {
    // A new bag starts empty, so its first call shuffles, not its constructor. The Rng is touched
    // only here; calls that find the pile filled leave its state alone, which matters to whatever
    // else draws from the same Rng.
    if (bag_.empty()) {
        // These are pointers into the pack's own vector, so the pack must outlive the bag and its
        // roles must not be added to or removed meanwhile. The pack needs at least one role: with
        // none the pile is still empty below, and back() on an empty vector is undefined.
        for (const FolkRole& folk : pack_->roles) bag_.push_back(&folk);
        RngGen::shuffle(*rng_, bag_);
    }
    const FolkRole* taken = bag_.back();
    // Removes only the pointer. The role itself stays in the pack, so the reference returned holds
    // for as long as the pack does, even after the bag is gone.
    bag_.pop_back();
    return *taken;
}

// Copies the text from left to right, swapping in values, then mends capitals in a second pass.
// Inserted values are not scanned again, so a "{region}" inside a value stays as written and no
// value can set off endless replacing. With "The Sunken Crypt" and "north", "{site} lies {dir} of
// here." becomes "the Sunken Crypt lies north of here." and the second pass raises the first
// letter.
std::string fillText(std::string_view text, const TextValues& values, bool sentence) {
    std::string out;
    // The extra 16 bytes leave some room for values longer than their placeholders. This only
    // saves reallocations; out still grows when the values need more.
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t end = i + 1;
            while (end < text.size() && isWordChar(text[end])) ++end;
            // A placeholder needs at least one word character and a closing brace right after the
            // name. "{}", "{a b}" and an unclosed "{town" fail here, and their brace is copied
            // like any other character. "{{town}}" fails at the first brace and succeeds at the
            // second, so with "Ashford" it gives "{Ashford}".
            if (end > i + 1 && end < text.size() && text[end] == '}') {
                // For "{town}" at i = 0, end is 5, so the name is the 4 characters from position
                // 1. The map's std::less<> lets find take the string_view without building a
                // string. Case counts: "{Town}" does not find "town".
                const auto value = values.find(text.substr(i + 1, end - i - 1));
                if (value != values.end()) {
                    const std::string& v = value->second;
                    // Searching backwards from position 0 can match only at the very start, so
                    // this is a prefix test. The blank matters: "Theford" is left alone, while
                    // "The Hollow" becomes "the Hollow", which reads right after "Welcome to".
                    // When sentence is false nothing raises it again, even at the start of the
                    // text.
                    if (v.rfind("The ", 0) == 0) {
                        out += "the ";
                        // Appends the value from its fifth character on, as the four of "The "
                        // have just been written in lower case.
                        out.append(v, 4);
                    } else {
                        out += v;
                    }
                } else {
                    // The length takes in both braces, so the placeholder survives whole and a
                    // later call with more values can still fill it.
                    out.append(text.substr(i, end - i + 1));
                }
                i = end + 1;
                // Without this jump the copy below would run with the new i: it would take the "{"
                // of a placeholder that follows at once as plain text, or read past the end when
                // the text closes with one.
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    // Runs on the finished text because a sentence may open with a value. It cannot tell values
    // from the text around them, so it reaches inside them too: "old st. ann" in the middle of a
    // line becomes "old st. Ann".
    if (sentence) {
        const auto raise = [&](std::size_t at) {
            // The bounds check covers an empty result and one that ends in white space after its
            // stop, where at equals out.size(). Only "a" to "z" change, so a digit, a quotation
            // mark or a letter outside ASCII at the start of a sentence stays as it is.
            if (at < out.size() && out[at] >= 'a' && out[at] <= 'z') out[at] = static_cast<char>(out[at] - 'a' + 'A');
        };
        raise(0);
        for (std::size_t k = 0; k < out.size(); ++k) {
            if (out[k] != '.' && out[k] != '!' && out[k] != '?') continue;
            std::size_t j = k + 1;
            while (j < out.size() && isSpace(out[j])) ++j;
            // At least one white-space character must lie between the stop and the letter, so
            // "v.x" keeps its "x". In "Wait... what" the first two dots fail this test and the
            // third, followed by the blank, raises the "w".
            if (j > k + 1) raise(j);
        }
    }
    return out;
}

} // namespace kestrune

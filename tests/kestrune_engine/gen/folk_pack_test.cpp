/*
 * Pins the townsfolk data of nine settings to a written-out table and tests the helpers that deal
 * roles, pick lines and fill in text. Two local helpers reduce a pack to plain text and to sets of
 * placeholder names, so that a mismatch prints readably and the rules about wording can be tested
 * as set membership. The random helpers are tested with a second generator on the same seed, whose
 * state or next value shows how many draws were taken. Changing a role, sprite, keyword or money
 * word in a pack means changing the table here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/folk_pack.hpp"

using kestrune::FolkPack;
using kestrune::Rng;

namespace {

// Flattens the roles, in pack order, into one string such as "farmer (npc_villager)
// crops|field|harvest; fisher (npc_sailor) ...". Order counts, so swapping two roles fails the
// comparison. Only the first topic's keywords are shown, and at(0) throws for a role without
// topics instead of reading past the end.
std::string rolesOf(const FolkPack& pack) {
    std::string out;
    for (const auto& role : pack.roles) {
        if (!out.empty()) out += "; ";
        out += role.id + " (" + role.sprite + ") " + role.topics.at(0).first;
    }
    return out;
}

// Collects the names between each opening brace and the next closing one: "{site}, {dir} of
// {town}" gives site, dir and town. Repeated names collapse into one, and a brace that is not
// closed yields the rest of the text, which then fails the membership tests below.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        out.insert(text.substr(open + 1, text.find('}', open) - open - 1));
    }
    return out;
}

} // namespace

TEST(FolkPacks, RolesSpritesKeywordsAndMoneyOfEverySetting) {
    struct Row {
        const char* style;
        const char* roles;
        const char* guard;
        const char* money;
    };
    const Row rows[] = {
        {"fantasy",
         "farmer (npc_villager) crops|field|harvest; fisher (npc_sailor) fish|nets|boat; elder (npc_noble) "
         "past|history|old; child (npc_child) play|game|sword; bard (npc_bard) song|music|story; priest (npc_priest) "
         "pray|faith|chapel; hunter (npc_villager) wolves|game|tracks; beggar (npc_beggar) coin|alms|help",
         "peace|trouble|law", "gold"},
        {"scifi",
         "tech (npc_villager) repair|power|systems; miner (npc_dwarf) ore|drill|mine; pilot (npc_sailor) "
         "ship|flight|orbit; kid (npc_child) play|drone|vents; medic (npc_healer) wounds|medicine|sick; trader "
         "(npc_merchant) trade|deal|parts",
         "security|law|trouble", "credits"},
        {"modern",
         "clerk (npc_villager) office|company|work; cabbie (npc_sailor) cab|drive|fare; student (npc_child) "
         "study|school|travel; vendor (npc_merchant) paper|food|cart; retiree (npc_noble) pigeons|street|police; "
         "nurse (npc_healer) hospital|shift|patients",
         "trouble|crime|police", "dollars"},
        {"postapoc",
         "scavenger (npc_villager) salvage|scrap|digging; farmer (npc_villager) crops|water|farm; kid (npc_child) "
         "rats|wall|play; mechanic (npc_dwarf) engine|fuel|repair; elder (npc_noble) before|past|bomb; drifter "
         "(npc_beggar) road|wastes|travel",
         "raiders|wall|trouble", "scrap"},
        {"western",
         "rancher (npc_villager) cattle|herd|ranch; miner (npc_dwarf) gold|claim|mine; kid (npc_child) "
         "boots|marshal|play; preacher (npc_priest) sermon|church|souls; gambler (npc_noble) cards|poker|luck; "
         "drifter (npc_beggar) trail|work|ride",
         "law|peace|trouble", "dollars"},
        {"cyberpunk",
         "runner (npc_villager) package|delivery|run; vendor (npc_merchant) noodles|food|stall; kid (npc_child) "
         "drones|code|play; salaryman (npc_noble) corp|work|boss; netrunner (npc_bard) data|net|hack; medic "
         "(npc_healer) chrome|implants|clinic",
         "security|police|trouble", "creds"},
        {"pirate",
         "sailor (npc_sailor) ship|sea|sails; fisher (npc_villager) fish|crabs|nets; urchin (npc_child) "
         "docks|captain|play; merchant (npc_merchant) trade|cargo|rum; oldsalt (npc_beggar) tales|stories|legend; "
         "priest (npc_priest) pray|mission|drowned",
         "harbor|law|trouble", "doubloons"},
        {"horror",
         "villager (npc_villager) night|dark|shutters; gravedigger (npc_beggar) graves|dead|churchyard; child "
         "(npc_child) doll|play|games; priest (npc_priest) chapel|faith|bless; scholar (npc_noble) "
         "books|folklore|study; hunter (npc_villager) wolves|woods|hunt",
         "watch|order|trouble", "shillings"},
        {"steampunk",
         "worker (npc_villager) factory|works|machines; engineer (npc_dwarf) boilers|steam|engines; urchin "
         "(npc_child) papers|chimneys|play; aristocrat (npc_noble) society|invest|party; inventor (npc_bard) "
         "invent|clockwork|aether; constable (npc_guard) case|clues|crime",
         "beat|crime|trouble", "crowns"},
    };
    // In these settings the job and topic lines may name the town but not the region; the others
    // may use both.
    const std::set<std::string> onlyTown = {"modern", "cyberpunk", "steampunk"};
    for (const Row& row : rows) {
        const FolkPack& pack = kestrune::folkPackFor(row.style);
        EXPECT_EQ(rolesOf(pack), row.roles) << row.style;
        EXPECT_EQ(pack.guard.id, "guard");
        EXPECT_EQ(pack.guard.sprite, "npc_guard");
        EXPECT_EQ(pack.guard.topics.at(0).first, row.guard) << row.style;
        EXPECT_EQ(pack.money, row.money);
        EXPECT_EQ(pack.unknown,
                  (std::vector<std::string>{"I cannot help you with that.", "Never heard of it.", "Ask someone else."}));
        // The size checks that guard later indexing are ASSERTs: a wrong count ends the whole
        // test, so the remaining settings are not examined until it is put right.
        ASSERT_EQ(pack.rumours.size(), 4u) << row.style;
        ASSERT_EQ(pack.townLines.size(), 3u) << row.style;

        // The shape of every role and the placeholders its lines may use.
        const std::set<std::string> lineFills =
            onlyTown.contains(row.style) ? std::set<std::string>{"town"} : std::set<std::string>{"town", "region"};
        // The guard is held apart from the other roles in the pack, so it is added here to be held
        // to the same shape. The pointers refer into the pack and copy nothing.
        std::vector<const kestrune::FolkRole*> roles;
        for (const auto& role : pack.roles) roles.push_back(&role);
        roles.push_back(&pack.guard);
        for (const auto* role : roles) {
            ASSERT_EQ(role->looks.size(), 2u) << role->id;
            ASSERT_EQ(role->jobs.size(), 2u) << role->id;
            ASSERT_EQ(role->topics.size(), 1u) << role->id;
            ASSERT_EQ(role->topics[0].second.size(), 2u) << role->id;
            // A look is a phrase and not a sentence: it starts with a lower-case letter, has no
            // closing stop and takes no placeholder.
            for (const auto& look : role->looks) {
                EXPECT_TRUE(placeholders(look).empty()) << look;
                EXPECT_TRUE(look[0] >= 'a' && look[0] <= 'z') << look;
                EXPECT_NE(look.back(), '.') << look;
            }
            // Job lines and topic answers obey the same placeholder rule, so they are joined and
            // checked together. A line without placeholders passes.
            std::vector<std::string> lines = role->jobs;
            lines.insert(lines.end(), role->topics[0].second.begin(), role->topics[0].second.end());
            for (const auto& line : lines) {
                for (const auto& fill : placeholders(line)) EXPECT_TRUE(lineFills.contains(fill)) << line;
            }
        }
        // A rumour must name its site, while the direction and the town are optional. {region} is
        // not accepted here.
        for (const auto& rumour : pack.rumours) {
            const auto fills = placeholders(rumour);
            EXPECT_TRUE(fills.contains("site")) << rumour;
            for (const auto& fill : fills) EXPECT_TRUE(fill == "site" || fill == "dir" || fill == "town") << rumour;
        }
        // A town line must name the town and may name the region, even in the settings whose role
        // lines may not.
        for (const auto& line : pack.townLines) {
            const auto fills = placeholders(line);
            EXPECT_TRUE(fills.contains("town")) << line;
            for (const auto& fill : fills) EXPECT_TRUE(fill == "town" || fill == "region") << line;
        }
    }
    EXPECT_EQ(kestrune::folkPackFor("scifi").guard.looks,
              (std::vector<std::string>{"a colony marshal", "a security officer in light armor"}));
    EXPECT_EQ(kestrune::folkPackFor("fantasy").rumours[1],
              "They say there is treasure in {site}, {dir} of {town}. They also say there are bones.");
    // An unknown style falls back to the fantasy pack. The addresses are compared, so it has to be
    // the very same object and not an equal copy. "Horror" falls back as well because style names
    // are matched with their case.
    for (const char* other : {"", "Horror", "space"}) {
        EXPECT_EQ(&kestrune::folkPackFor(other), &kestrune::folkPackFor("fantasy")) << other;
    }
    EXPECT_EQ(kestrune::folkPackFor("horror").money, "shillings");
}

TEST(FolkPacks, TheRoleBagDealsEveryRoleOnceBeforeARepeat) {
    const FolkPack& pack = kestrune::folkPackFor("fantasy");
    // Both generators start from one seed, so their states stay equal just as long as they have
    // made matching draws.
    Rng rng(99);
    Rng mirror(99);
    kestrune::RoleBag bag(pack, rng);
    std::set<std::string> dealt;
    // The fantasy pack has eight roles with different ids, so eight deals that give eight distinct
    // ids contain no repeat.
    for (int i = 0; i < 8; ++i) dealt.insert(bag.next().id);
    EXPECT_EQ(dealt.size(), 8u);
    // Shuffling n entries takes n - 1 draws, hence seven here. The drawn values are thrown away,
    // since only the resulting state is compared; an extra draw per deal in the bag would break
    // the equality.
    for (int i = 0; i < 7; ++i) mirror.nextInt(2);  // the shuffle of eight roles
    EXPECT_EQ(rng.state(), mirror.state());
    bag.next();  // refilled and shuffled again
    EXPECT_NE(rng.state(), mirror.state());

    Rng lines(5);
    Rng same(5);
    const std::vector<std::string> three = {"a", "b", "c"};
    // pickLine must spend its first draw on nextInt(3), the number of lines, and use the result as
    // the index. The twin generator predicts that index.
    EXPECT_EQ(kestrune::pickLine(lines, three), three[static_cast<std::size_t>(same.nextInt(3))]);
}

TEST(FolkPacks, FillTextPutsValuesAndRaisesSentenceStarts) {
    const kestrune::TextValues values = {{"site", "The Sunken Crypt"}, {"dir", "north"}, {"town", "Ashford"}};
    const std::string rumour = "{site} lies {dir} of here. Nobody who goes in comes out the same.";
    EXPECT_EQ(kestrune::fillText(rumour, values), "The Sunken Crypt lies north of here. Nobody who goes in comes out the same.");
    // With the last argument false, sentence starts are left alone. The value's leading "The" is
    // lowered when it is put in, and nothing raises it again.
    EXPECT_EQ(kestrune::fillText(rumour, values, false),
              "the Sunken Crypt lies north of here. Nobody who goes in comes out the same.");
    EXPECT_EQ(kestrune::fillText("Keep away from {site}.", values), "Keep away from the Sunken Crypt.");
    struct Row {
        const char* text;
        const char* filled;
    };
    // Raising happens after filling, so "{dir} it is" becomes "North it is". Only the character
    // directly at a sentence start is a candidate: in "one. 2 three" that is the digit, so "three"
    // stays lower case, and in " lead" it is the space. A placeholder name must match exactly,
    // which is why "{ town}" is kept.
    const Row rows[] = {
        {"pay in {money}.", "Pay in {money}."},        // no value: the placeholder stays
        {"{ town} and {town}", "{ town} and Ashford"},
        {"one.two", "One.two"},                        // a stop must be followed by white space
        {"one. 2 three", "One. 2 three"},
        {"what?  yes!\tno. ok", "What?  Yes!\tNo. Ok"},
        {" lead", " lead"},
        {"{dir} it is", "North it is"},
        {"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(kestrune::fillText(row.text, values), row.filled) << row.text;
}

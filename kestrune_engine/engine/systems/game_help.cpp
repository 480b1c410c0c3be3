/*
 * Builds the key guide as lines of text and handles input while it is open. Command letters and
 * special keys become wrapped entries, helpPages packs the entries into bodies, and each body gets
 * a title and a footer. The pages are not stored: they are rebuilt from the game's terms on each
 * call, while game.help holds the number of the page shown. openHelp must have run before
 * helpInput, which reads game.help without testing that it holds a value.
 */
#include "kestrune_engine/engine/systems/game_help.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"

namespace kestrune {

namespace {

// The guide is wrapped to this many columns.
constexpr int64_t kColumns = 36;
// A page of this many rows holds the title, an empty line, the body, an
// empty line and the footer.
constexpr int64_t kPageRows = 20;
// 20 - 4 leaves 16 rows for the body; the floor of 1 keeps room for a line if the page is made
// very short.
constexpr int64_t kBodyRows = std::max<int64_t>(kPageRows - 4, 1);

struct KeyText {
    std::string_view key;
    std::string_view text;
};

// Shown in this order after the command letters. The length of a key also sets how far its wrapped
// lines are indented.
constexpr std::array<KeyText, 9> kKeys = {{
    {"Arrows", "move; answer direction questions"},
    {"Space", "pass a turn"},
    {"Enter", "finish a typed word"},
    {"Esc", "cancel a question"},
    {"Backspace", "delete a typed letter"},
    {"PgUp/PgDn", "scroll the messages"},
    {"?", "this key guide"},
    {"F2", "show or hide the touch buttons"},
    {"Ctrl+V", "paste into a typed line"},
}};

// An entry made of empty lines is a spacer, which helpPages drops at the top of a page. An entry
// with no lines counts as one too, since all_of is true for an empty range.
bool allEmpty(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return line.empty(); });
}

} // namespace

// Replaces help that is already open, so the page number starts over, and returns a copy of the
// new state.
Game::Help Game::Instructions::openHelp(Game& game) {
    game.help = Help{};
    return *game.help;
}

void Game::Instructions::helpInput(Game& game, const GameInput& input) {
    if (dynamic_cast<const CancelInput*>(&input)) {
        game.help.reset();
        return;
    }
    // The other directions fall through and turn on like any other input. On page 0 west changes
    // nothing, so the number cannot go negative.
    const auto* step = dynamic_cast<const DirectionInput*>(&input);
    if (step && step->direction() == Direction::west) {
        if (game.help->page > 0) --game.help->page;
        return;
    }
    // Counting the pages means building them again. With 3 pages, page 2 gives 2 + 1 >= 3 and
    // closes; the >= also closes if the guide has become shorter than the page shown.
    const auto pages = static_cast<int64_t>(helpPages(game).size());
    if (game.help->page + 1 >= pages) {
        game.help.reset();
    } else {
        ++game.help->page;
    }
}

// Fills each body with as many whole entries as fit and never splits an entry. One longer than 16
// lines therefore gets a body of its own, and that page runs past its rows.
std::vector<Game::Instructions::Page> Game::Instructions::helpPages(const Game& game) {
    std::vector<std::vector<std::string>> bodies;
    std::vector<std::string> body;
    for (const std::vector<std::string>& entry : keyGuide(game)) {
        if (body.empty() && allEmpty(entry)) continue;
        // With 15 lines in the body, a 2-line entry makes 17 > 16, so the body is closed and the
        // entry starts the next one. An empty body is not closed here, or an oversized entry would
        // leave a blank page before it.
        if (!body.empty() && static_cast<int64_t>(body.size() + entry.size()) > kBodyRows) {
            bodies.push_back(std::move(body));
            // A moved-from vector has unspecified contents, so it is cleared before it is filled
            // again.
            body.clear();
            if (allEmpty(entry)) continue;
        }
        body.insert(body.end(), entry.begin(), entry.end());
    }
    // Even a guide with nothing to show yields one page, so the result is never empty.
    if (!body.empty() || bodies.empty()) bodies.push_back(std::move(body));

    std::vector<Page> pages;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // A spacer that ended up last on its page is cut, so a single empty line stands before the
        // footer.
        std::vector<std::string>& lines = bodies[i];
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        Page page{"Keys", ""};
        page.insert(page.end(), lines.begin(), lines.end());
        page.emplace_back();
        page.emplace_back(i + 1 == bodies.size() ? "Press any key to close." : "Press any key to continue.");
        pages.push_back(std::move(page));
    }
    return pages;
}

std::vector<std::vector<std::string>> Game::Instructions::keyGuide(const Game& game) {
    std::vector<std::vector<std::string>> entries;
    for (const auto& [letter, description] : commandHelp(game)) {
        // The indent of 2 covers the letter and its space, so wrapped lines start under the label.
        entries.push_back(hanging(std::string(1, letter) + " " + cmdName(game, letter) + ": " + description, 2));
    }
    entries.push_back({""});
    for (const KeyText& key : kKeys) {
        // "Arrows" has 6 characters, so its indent is 7. The whole entry has 39 characters, over
        // the 36 columns, so what follows its first line is wrapped to 29 columns and set in by 7.
        entries.push_back(hanging(std::string(key.key) + " " + std::string(key.text),
                                  static_cast<int64_t>(key.key.size()) + 1));
    }
    return entries;
}

std::vector<std::pair<char, std::string>> Game::Instructions::commandHelp(const Game& game) {
    const auto t = [&game](std::string_view key) { return game.term(key); };
    const std::string ship = t("vehicle.ship");
    const std::string horse = t("vehicle.horse");
    const std::string balloon = t("vehicle.balloon");
    const std::string town = t("place.town");
    const std::string dungeon = t("place.dungeon");
    const std::string mixtures = toLowerCase(t("page.mixtures"));
    const std::string reagents = toLowerCase(t("page.reagents"));
    const std::string armour = toLowerCase(t("page.armour"));
    const std::string dungeonLower = toLowerCase(dungeon);
    // Without spells in the module the C and M entries are left out, as there is nothing to cast
    // or mix.
    const bool spells = !game.module().spells().empty();

    std::vector<std::pair<char, std::string>> help;
    help.emplace_back('A', "fight someone or something beside you");
    help.emplace_back('B', "board the " + ship + ", " + horse + " or " + balloon + " you stand on");
    if (spells) help.emplace_back('C', "use one of your " + mixtures);
    help.emplace_back('D', "go down a ladder; land the " + balloon);
    help.emplace_back('E', "enter the " + town + " or " + dungeon + " you stand on");
    help.emplace_back('F', "fire the " + ship + "'s cannons");
    help.emplace_back('G', "open a chest you stand on");
    help.emplace_back('I', "make light in a " + dungeon);
    help.emplace_back('J', "unlock a door with a key");
    help.emplace_back('K', "climb a ladder up; lift the " + balloon);
    help.emplace_back('L', "look at or read something beside you");
    if (spells) help.emplace_back('M', "make " + mixtures + " from " + reagents);
    help.emplace_back('N', "change the order of the party");
    help.emplace_back('O', "open a door");
    help.emplace_back('P', game.module().rules().peerNeedsItem
                               ? std::string("see a map of the area (uses up an item)")
                               : "see a map of the area (in a " + dungeonLower + " it uses up an item)");
    help.emplace_back('Q', "save the game");
    help.emplace_back('R', "choose a weapon for a member");
    help.emplace_back('S', "search where you stand");
    help.emplace_back('T', "talk to someone beside you");
    help.emplace_back('U', "use an item");
    help.emplace_back('V', "sound on or off");
    help.emplace_back('W', "choose " + armour + " for a member");
    help.emplace_back('X', "get off the " + ship + ", " + horse + " or " + balloon);
    help.emplace_back('Y', "shout a word");
    help.emplace_back('Z', "show a member: stats and gear; 0 shows the party's items, PG jumps between them");
    return help;
}

// Wraps twice: at full width to learn where the first line ends, then the remainder at a narrower
// width, because the later lines lose the columns taken by the indent.
std::vector<std::string> Game::Instructions::hanging(std::string_view text, int64_t indent) {
    std::vector<std::string> lines = MessageLog::wrap(text, static_cast<int>(kColumns));
    if (lines.size() == 1) return lines;
    const std::string first = lines.front();
    // The first line is the text's own characters up to where it broke.
    const std::size_t at = text.find(first);
    // The trim removes the blanks left at the break, which would otherwise add to the indent.
    const std::string rest = trimText(text.substr(at == std::string_view::npos ? 0 : at + first.size()));
    // At least one column is left for text, however large the indent.
    const int64_t width = std::max<int64_t>(kColumns - std::clamp<int64_t>(indent, 0, kColumns), 1);
    const std::string pad(static_cast<std::size_t>(std::clamp<int64_t>(indent, 0, kColumns)), ' ');
    std::vector<std::string> out{first};
    for (const std::string& line : MessageLog::wrap(rest, static_cast<int>(width))) out.push_back(pad + line);
    return out;
}

std::string Game::Instructions::cmdName(const Game& game, char letter) {
    std::string label = game.term(std::string("cmd.") + letter);
    // Only one "-" is removed, so "Open-" gives "Open". The empty test comes first because back()
    // on an empty string is undefined.
    if (!label.empty() && label.back() == '-') label.pop_back();
    return label;
}

} // namespace kestrune

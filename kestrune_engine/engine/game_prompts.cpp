/*
 * Puts questions to the player and turns raw input into typed answers. The ask functions store a
 * Pending with its kind and callbacks in pending_, and answer() later reads one input against it,
 * which either changes the line being typed or produces a result. A result or a cancel moves the
 * callback out, clears pending_ and only then calls it, so a callback can open the next prompt.
 * Text and number prompts share the buffer typed, which is emptied when they are asked.
 */
#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

namespace {

// At most this many characters are typed at a text prompt, and this many
// digits at a number prompt.
constexpr std::size_t kTextLimit = 15;
constexpr std::size_t kDigitLimit = 3;

// Only ASCII digits count, and empty text is not a number.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal number a text of digits spells, held at a ceiling so that a
// long text cannot overflow; 0 for any other text.
int64_t digitsValue(std::string_view text, int64_t ceiling) {
    if (!isDigits(text)) return 0;
    int64_t value = 0;
    for (const char c : text) {
        // The check follows each digit, so value is below the ceiling whenever it is multiplied
        // again: with a ceiling of 5, "12" gives 1, then 12, and returns 5.
        value = value * 10 + (c - '0');
        if (value >= ceiling) return ceiling;
    }
    return value;
}

} // namespace

void Game::askDirection(std::function<void(Direction)> onAnswer) {
    Pending p;
    p.kind = PromptKind::direction;
    p.onAnswer = [this, onAnswer = std::move(onAnswer)](const PromptAnswer& answer) {
        const Direction d = std::get<Direction>(answer);
        log.append(label(d));
        onAnswer(d);
    };
    pending_ = std::move(p);
}

void Game::askPlayer(std::function<void(int64_t)> onAnswer, bool inventory, std::function<void()> onCancel) {
    // With a single member there is nothing to choose, so the callback runs before this returns
    // and no prompt is stored. Otherwise it gets a zero-based index into party.members, or -1 for
    // the key 0 when inventory is set.
    if (party.members.size() == 1) {
        onAnswer(0);
        return;
    }
    Pending p;
    p.kind = PromptKind::player;
    p.onAnswer = [onAnswer = std::move(onAnswer)](const PromptAnswer& answer) { onAnswer(std::get<int64_t>(answer)); };
    p.onCancel = std::move(onCancel);
    p.inventory = inventory;
    pending_ = std::move(p);
}

// The callback gets the key in upper case, or an empty string when the player just confirms.
void Game::askKey(std::function<void(const std::string&)> onAnswer, std::function<void()> onCancel) {
    Pending p;
    p.kind = PromptKind::key;
    p.onAnswer = [onAnswer = std::move(onAnswer)](const PromptAnswer& answer) {
        onAnswer(std::get<std::string>(answer));
    };
    p.onCancel = std::move(onCancel);
    pending_ = std::move(p);
}

void Game::askText(std::function<void(const std::string&)> onAnswer, std::function<void()> onCancel) {
    typed.clear();
    Pending p;
    p.kind = PromptKind::text;
    p.onAnswer = [this, onAnswer = std::move(onAnswer)](const PromptAnswer& answer) {
        log.append("");
        onAnswer(std::get<std::string>(answer));
    };
    p.onCancel = std::move(onCancel);
    pending_ = std::move(p);
}

void Game::askNumber(int64_t maximum, std::function<void(int64_t)> onAnswer, std::function<void()> onCancel) {
    typed.clear();
    Pending p;
    p.kind = PromptKind::number;
    p.onAnswer = [onAnswer = std::move(onAnswer)](const PromptAnswer& answer) { onAnswer(std::get<int64_t>(answer)); };
    p.onCancel = std::move(onCancel);
    p.maximum = maximum;
    // The open question is kept as the fixed start of the line, because answer() rebuilds the
    // whole line from prefix and typed after each change.
    if (log.lineCount() > 0) p.prefix = log.lines().back();
    pending_ = std::move(p);
}

// Needs an open prompt. Input that gives no result leaves it open for the next call.
void Game::answer(const GameInput& input) {
    const Pending& p = *pending_;
    const PromptKind kind = p.kind;

    if (dynamic_cast<const CancelInput*>(&input)) {
        // The handler is moved out before the reset destroys the Pending that holds it. The
        // reference p is dead after that, so kind was copied first.
        std::function<void()> onCancel = std::move(pending_->onCancel);
        pending_.reset();
        if (!onCancel) {
            done();
            return;
        }
        if (kind == PromptKind::text || kind == PromptKind::key || kind == PromptKind::number) log.append("");
        onCancel();
        return;
    }

    const auto* key = dynamic_cast<const CharInput*>(&input);
    const auto* step = dynamic_cast<const DirectionInput*>(&input);
    const bool confirm = dynamic_cast<const ConfirmInput*>(&input) != nullptr;
    std::optional<PromptAnswer> result;

    switch (kind) {
    case PromptKind::direction:
        if (step) result = step->direction();
        break;
    case PromptKind::player:
        if (key) {
            const std::string& c = key->character();
            const int64_t count = static_cast<int64_t>(party.members.size());
            // Keys count from 1 and indexes from 0. With four members "3" gives 2, while "9" is
            // held at 5 and gives 4, which is out of range. "0" and other keys give -1.
            const int64_t index = digitsValue(c, count + 1) - 1;
            if (p.inventory && c == "0") {
                result = int64_t{-1};
            } else if (index >= 0 && index < count) {
                result = index;
            }
        }
        break;
    case PromptKind::text:
        if (key) {
            // The length is counted in UTF-16 units, not bytes. At the limit further keys are
            // ignored, but the prompt can still be confirmed.
            if (utf16Length(typed) < kTextLimit) {
                typed += key->character();
                log.append(key->character(), true);
            }
        } else if (confirm) {
            result = trimText(typed);
        }
        break;
    case PromptKind::key:
        if (key) {
            const std::string upper = toUpperCase(key->character());
            log.append(upper);
            result = upper;
        } else if (confirm) {
            log.append("");
            result = std::string();
        }
        break;
    case PromptKind::number: {
        // Three digits never pass this ceiling, so the sums below cannot
        // overflow.
        const int64_t value = digitsValue(typed, int64_t{1} << 62);
        if (key) {
            const std::string& c = key->character();
            if (c.size() == 1 && isDigits(c) && typed.size() < kDigitLimit) {
                // A lone 0 is replaced, so 0 followed by 7 reads "7" and not "07".
                typed = typed == "0" ? c : typed + c;
            }
        } else if (step) {
            // The table is indexed by directionIndex(), so its order must match that function.
            // With a maximum of 25, a step of 10 from 20 stops at 25. A negative maximum counts as
            // 0, which keeps the bounds of the clamp in order.
            static constexpr int64_t deltas[] = {1, 10, -1, -10};
            const int64_t highest = std::max<int64_t>(p.maximum, 0);
            typed = std::to_string(std::clamp<int64_t>(value + deltas[directionIndex(step->direction())], 0, highest));
        } else if (confirm) {
            log.append("");
            result = value;
        }
        if (!result) {
            const std::string line = p.prefix + typed;
            log.replaceOpenLine([&line](const std::string&) { return line; });
        }
        break;
    }
    }

    if (!result) return;
    // The callback may ask again, so the prompt is gone before it runs.
    std::function<void(const PromptAnswer&)> onAnswer = std::move(pending_->onAnswer);
    // The callback now lives in a local, so it survives both this reset and a new Pending stored
    // while it runs.
    pending_.reset();
    onAnswer(*result);
}

} // namespace kestrune

/*
 * Answers typed words on behalf of one person. reply() reduces the text to a key and takes the
 * first topic that has this key, is not used up and passes its condition; only then do the
 * built-in words get their turn. A topic with a yes/no question is handed back in the result, for
 * answer() to resolve once the choice is known. Used once-topics are recorded in a set owned
 * outside this class.
 */
#include "kestrune_engine/engine/conversation.hpp"

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"

namespace kestrune {

namespace {

constexpr std::size_t kKeyLength = 4;

} // namespace

std::string Conversation::key(std::string_view text) {
    const std::string upper = toUpperCase(trimText(text));
    const std::u16string units = toUtf16(upper);
    // The length is counted in UTF-16 units, not bytes: "healer" becomes "HEAL", while "job" stays
    // "JOB".
    if (units.size() <= kKeyLength) return upper;
    return fromUtf16(std::u16string_view(units).substr(0, kKeyLength));
}

std::string Conversation::onceKey(std::string_view npcId, std::size_t index, const std::optional<std::string>& topicId) {
    std::string out = "talk:";
    out += npcId;
    // The "@" keeps an id apart from a place: id "2" gives "#@2", the third topic without an id
    // "#2". A key by place means another topic once the list is reordered.
    if (topicId) {
        out += "#@";
        out += *topicId;
    } else {
        out += '#';
        out += std::to_string(index);
    }
    return out;
}

std::optional<bool> Conversation::yesNo(std::string_view text) {
    const std::string answer = toUpperCase(trimText(text));
    if (answer.starts_with('Y')) return true;
    if (answer.starts_with('N')) return false;
    return std::nullopt;
}

std::vector<std::string> Conversation::meet() const {
    std::vector<std::string> lines{"You meet " + (npc.look.empty() ? npc.name : npc.look) + "."};
    if (!npc.greeting.empty()) lines.push_back(npc.greeting);
    return lines;
}

DialogResult Conversation::reply(std::string_view text) {
    const std::string k = key(text);
    DialogResult result;
    if (k.empty()) {
        result.lines.push_back(npc.bye);
        result.ended = true;
        return result;
    }
    for (std::size_t i = 0; i < npc.topics.size(); ++i) {
        const Topic& topic = npc.topics[i];
        bool matches = false;
        for (const std::string& word : topic.words) {
            if (key(word) == k) {
                matches = true;
                break;
            }
        }
        if (!matches) continue;
        std::string once;
        if (topic.once) {
            once = onceKey(npc.id, i, topic.id);
            // A used topic is passed over, so a later one with the same keyword can still answer.
            if (onceKeys_.contains(once)) continue;
        }
        if (!test_(topic.condition)) continue;
        // Stored only after the condition held; any earlier, a failed condition would use the
        // topic up unseen.
        if (topic.once) onceKeys_.insert(std::move(once));
        if (!topic.text.empty()) result.lines.push_back(topic.text);
        result.actions = topic.actions;
        // Points into the person's topic list, which must outlive the result.
        if (topic.yes || topic.no) result.ask = &topic;
        return result;
    }
    // Topics with the same keywords come first; then the built-in words.
    if (k == "NAME") {
        // The key is already cut, so "names" lands here too, whereas "jobs" gives "JOBS" and
        // misses "JOB".
        result.lines.push_back(subject("say") + ": I am " + npc.name + ".");
    } else if (k == "JOB" && !npc.job.empty()) {
        result.lines.push_back(npc.job);
    } else if (k == "HEAL") {
        result.lines.push_back(npc.health);
    } else if (k == "LOOK" && !npc.look.empty()) {
        result.lines.push_back("You see " + npc.look + ".");
    } else if (k == "BYE") {
        result.lines.push_back(npc.bye);
        result.ended = true;
    } else {
        result.lines.push_back(npc.unknown);
    }
    return result;
}

DialogResult Conversation::answer(const Topic& topic, bool yes) const {
    DialogResult result;
    const std::optional<DialogReply>& reply = yes ? topic.yes : topic.no;
    // A side without a reply gives an empty result. A once-topic was already marked used when its
    // question was put.
    if (!reply) return result;
    if (!reply->text.empty()) result.lines.push_back(reply->text);
    result.actions = reply->actions;
    return result;
}

std::vector<std::string> Conversation::turnAway() const {
    return {subject("turn") + " away!"};
}

std::string Conversation::subject(std::string_view verb) const {
    std::string pronoun = trimText(npc.pronoun);
    if (pronoun.empty()) pronoun = "they";
    const bool plural = toLowerCase(pronoun) == "they";
    // The first character upper-cased, whole: it may take several bytes.
    const std::u16string units = toUtf16(pronoun);
    std::size_t first = 1;
    // A surrogate pair takes two units; cutting after one would turn each half into U+FFFD.
    if (units.size() > 1 && units[0] >= 0xD800 && units[0] < 0xDC00) first = 2;
    const std::string head = fromUtf16(std::u16string_view(units).substr(0, first));
    pronoun = toUpperCase(head) + fromUtf16(std::u16string_view(units).substr(first));
    return pronoun + " " + (plural ? std::string(verb) : third(verb));
}

std::string Conversation::third(std::string_view verb) {
    // "say" and "turn", the verbs used, both simply take an "s".
    return std::string(verb) + "s";
}

} // namespace kestrune

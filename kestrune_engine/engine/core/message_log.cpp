#include "kestrune_engine/engine/core/message_log.hpp"

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Where an over-long word is cut: after `width` code units, unless that
// would part the two halves of a character beyond the Basic Multilingual
// Plane, which UTF-8 cannot hold apart; the whole character then goes to
// the next piece (or, at width 1, stays in this one).
std::size_t cutAt(std::u16string_view word, std::size_t width) {
    if (!isHighSurrogate(word[width - 1]) || !isLowSurrogate(word[width])) return width;
    return width > 1 ? width - 1 : width + 1;
}

} // namespace

std::vector<std::string> MessageLog::wrap(std::string_view text, int width) {
    if (text.empty()) return {std::string()};
    // A width below one would never let a word fit.
    const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
    // Widths count UTF-16 code units, one per character as stored.
    const std::u16string all = toUtf16(text);
    std::vector<std::string> out;
    std::u16string line;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = all.find(u' ', start);
        std::u16string word = all.substr(start, space == std::u16string::npos ? std::u16string::npos : space - start);
        while (word.size() > w) {
            if (!line.empty()) {
                out.push_back(fromUtf16(line));
                line.clear();
            }
            const std::size_t cut = cutAt(word, w);
            out.push_back(fromUtf16(std::u16string_view(word).substr(0, cut)));
            word.erase(0, cut);
        }
        if (line.empty()) {
            line = std::move(word);
        } else if (line.size() + 1 + word.size() <= w) {
            line += u' ';
            line += word;
        } else {
            out.push_back(fromUtf16(line));
            line = std::move(word);
        }
        if (space == std::u16string::npos) break;
        start = space + 1;
    }
    out.push_back(fromUtf16(line));
    return out;
}

void MessageLog::appendWrapped(std::string_view text) {
    for (auto& line : wrap(text, kWidth)) lines_.push_back(std::move(line));
}

void MessageLog::trim() {
    if (lines_.size() > kMaxLines) {
        const std::size_t removed = lines_.size() - kMaxLines;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(removed));
        seen_ = seen_ > removed ? seen_ - removed : 0;
    }
    scroll_ = 0;
    ++revision_;
}

void MessageLog::add(std::string_view text) {
    keepOpen_ = false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        appendWrapped(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    trim();
}

void MessageLog::append(std::string_view text, bool keepOpen) {
    if (keepOpen_ && !lines_.empty()) {
        // The joined text is wrapped as one piece, not split at line breaks.
        std::string joined = std::move(lines_.back());
        lines_.pop_back();
        joined += text;
        appendWrapped(joined);
        trim();
    } else {
        add(text);
    }
    keepOpen_ = keepOpen;
}

void MessageLog::prompt(std::string_view text) {
    add(text);
    keepOpen_ = true;
}

void MessageLog::gap() {
    if (lines_.empty() || lines_.back().empty()) return;
    keepOpen_ = false;
    lines_.emplace_back();
    trim();
}

std::optional<std::string> MessageLog::takeOpenLine() {
    if (!keepOpen_ || lines_.empty()) return std::nullopt;
    keepOpen_ = false;
    std::string line = std::move(lines_.back());
    lines_.pop_back();
    if (seen_ > lines_.size()) seen_ = lines_.size();
    scroll_ = 0;
    ++revision_;
    return line;
}

void MessageLog::replaceOpenLine(const std::function<std::string(const std::string&)>& change) {
    if (!keepOpen_ || lines_.empty()) return;
    lines_.back() = change(lines_.back());
    scroll_ = 0;
    ++revision_;
}

std::size_t MessageLog::markSeen() {
    seen_ = lines_.size();
    return seen_;
}

void MessageLog::setHold(bool hold) {
    if (hold == hold_) return;
    hold_ = hold;
    ++revision_;
}

} // namespace kestrune

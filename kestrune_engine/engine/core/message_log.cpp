#include "kestrune_engine/engine/core/message_log.hpp"

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

std::u32string toCodePoints(std::string_view text) {
    const std::u16string units = toUtf16(text);
    std::u32string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::string fromCodePoints(std::u32string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (const char32_t c : text) {
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return fromUtf16(units);
}

} // namespace

std::vector<std::string> MessageLog::wrap(std::string_view text, int width) {
    if (text.empty()) return {std::string()};
    // A width below one would never let a word fit.
    const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
    const std::u32string all = toCodePoints(text);
    std::vector<std::string> out;
    std::u32string line;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = all.find(U' ', start);
        std::u32string word = all.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
        while (word.size() > w) {
            if (!line.empty()) {
                out.push_back(fromCodePoints(line));
                line.clear();
            }
            out.push_back(fromCodePoints(std::u32string_view(word).substr(0, w)));
            word.erase(0, w);
        }
        if (line.empty()) {
            line = std::move(word);
        } else if (line.size() + 1 + word.size() <= w) {
            line += U' ';
            line += word;
        } else {
            out.push_back(fromCodePoints(line));
            line = std::move(word);
        }
        if (space == std::u32string::npos) break;
        start = space + 1;
    }
    out.push_back(fromCodePoints(line));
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

/*
 * Splits a text value into paragraphs, wraps them to a column width and moves a window of rows
 * over the result. paragraphsOf makes the paragraph list, lines() wraps it, and maxTop() measures
 * the wrapped lines so that scrolling and paging stay inside them. The wrapped lines are cached
 * and made again only when the width changes, so code that changes the paragraphs or the image
 * after the first use must also reset lineCache.
 */
#include "kestrune_engine/engine/model/reader.hpp"

#include <algorithm>

#include "kestrune_engine/engine/core/message_log.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"

namespace kestrune {

namespace {

// A line break followed by spaces and tabs and another line break: the end
// of a paragraph. Gives the length of the separator at `at`, 0 when none.
std::size_t blankLineAt(const std::string& text, std::size_t at) {
    if (text[at] != '\n') return 0;
    std::size_t next = at + 1;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t')) ++next;
    // The length covers both breaks and the blanks between them: for "a\n \nb" with at 1, next
    // stops at 3 and the result is 3, which leads straight to "b".
    if (next < text.size() && text[next] == '\n') return next + 1 - at;
    return 0;
}

} // namespace

std::vector<std::string> Reader::paragraphsOf(const Json& text) {
    std::vector<std::string> out;
    if (text.is_array()) {
        for (const Json& entry : text) out.push_back(entry.is_string() ? entry.get<std::string>() : compactText(entry));
        return out;
    }
    if (!text.is_string()) return out;
    std::string body;
    const std::string& raw = text.get_ref<const std::string&>();
    body.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Dropping the carriage return of a CR LF pair lets "\r\n\r\n" count as a blank line. A
        // lone carriage return stays in the text.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        body += raw[i];
    }
    std::size_t start = 0;
    std::size_t at = 0;
    const auto keep = [&out](std::string_view piece) {
        std::string trimmed = trimText(piece);
        if (!trimmed.empty()) out.push_back(std::move(trimmed));
    };
    while (at < body.size()) {
        const std::size_t separator = blankLineAt(body, at);
        if (separator == 0) {
            ++at;
            continue;
        }
        keep(std::string_view(body).substr(start, at - start));
        at += separator;
        start = at;
    }
    keep(std::string_view(body).substr(start));
    return out;
}

const std::vector<std::string>& Reader::lines() {
    if (lineCache && cacheWidth == columns) return *lineCache;
    // Starts with the empty line kept for a picture, if there is one; `first` remembers that
    // length so that no separator is put before the first paragraph.
    std::vector<std::string> out(static_cast<std::size_t>(textStart()));
    const std::size_t first = out.size();
    const int width = static_cast<int>(std::clamp<int64_t>(columns, 1, 1 << 16));
    for (const std::string& paragraph : paragraphs) {
        if (out.size() > first) out.emplace_back();
        std::size_t from = 0;
        while (true) {
            const std::size_t end = paragraph.find('\n', from);
            const std::string_view piece =
                std::string_view(paragraph).substr(from, end == std::string::npos ? std::string::npos : end - from);
            for (std::string& line : MessageLog::wrap(trimEnd(piece), width)) out.push_back(std::move(line));
            if (end == std::string::npos) break;
            from = end + 1;
        }
    }
    lineCache = std::move(out);
    cacheWidth = columns;
    return *lineCache;
}

int64_t Reader::maxTop() {
    // With 20 wrapped lines and 14 rows the last top is 6; a text shorter than the window gives 0,
    // which keeps the clamp in scroll valid.
    return std::max<int64_t>(static_cast<int64_t>(lines().size()) - rows, 0);
}

bool Reader::nextPage() {
    if (!hasMore()) return false;
    scroll(rows - 1);
    return true;
}

void Reader::scroll(int64_t lines) {
    top = std::clamp<int64_t>(top + lines, 0, maxTop());
}

} // namespace kestrune

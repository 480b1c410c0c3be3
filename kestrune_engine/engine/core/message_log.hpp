#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The game's only text output: a scrolling log of lines at most 40
// characters wide, of which the last can be held open so that a prompt and
// its answer share one line. Widths count UTF-16 code units.
class MessageLog {
public:
    static constexpr int kWidth = 40;
    static constexpr std::size_t kMaxLines = 200;
    // The mark at which the game waits for a command letter.
    static constexpr std::string_view kCommandMark = "\u00A2";

    // Closes the open line, then adds the text as new lines (split at "\n",
    // each piece wrapped).
    void add(std::string_view text);
    // Continues the open line with the text, or adds it when no line is open;
    // afterwards the last line is open exactly when keepOpen is true.
    void append(std::string_view text, bool keepOpen = false);
    // Adds the text and leaves the last line open.
    void prompt(std::string_view text);
    void commandPrompt() { prompt(kCommandMark); }
    // Ends the current block with one empty line (never two in a row).
    void gap();
    // Removes the open last line and returns it; none when no line is open.
    std::optional<std::string> takeOpenLine();
    // Replaces the open last line by the function's result, unwrapped.
    void replaceOpenLine(const std::function<std::string(const std::string&)>& change);
    // All lines are seen; returns their count.
    std::size_t markSeen();

    std::vector<std::string> lines() const { return {lines_.begin(), lines_.end()}; }
    std::size_t lineCount() const { return lines_.size(); }
    bool keepOpen() const { return keepOpen_; }
    int64_t revision() const { return revision_; }
    std::size_t seen() const { return seen_; }

    int64_t scroll() const { return scroll_; }
    void setScroll(int64_t scroll) { scroll_ = scroll; }

    bool hold() const { return hold_; }
    void setHold(bool hold);

    // Word wrapping at a width: words are split at single spaces (so runs of
    // spaces survive inside a line), over-long words are cut into pieces of
    // width characters, and at least one line comes back.
    static std::vector<std::string> wrap(std::string_view text, int width);

private:
    void appendWrapped(std::string_view text);
    void trim();

    // A deque so that dropping the oldest lines is cheap.
    std::deque<std::string> lines_;
    bool keepOpen_ = false;
    int64_t revision_ = 0;
    int64_t scroll_ = 0;
    std::size_t seen_ = 0;
    bool hold_ = false;
};

} // namespace kestrune

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/user_config.hpp"

namespace kestrune {

// The recently opened module folders, newest first, kept in "recent.json" in
// the user's configuration folder.
class RecentStore {
public:
    static constexpr std::size_t kDefaultMax = 8;

    // Over the default file; in memory only when there is no user folder.
    RecentStore();
    explicit RecentStore(std::optional<std::string> file, std::size_t max = kDefaultMax);

    std::vector<std::string> load() const;
    // Puts the path in front, dropping entries equal to it in lower case.
    std::vector<std::string> add(const std::string& path);
    // Removes the first entry exactly equal to the path.
    std::vector<std::string> remove(const std::string& path);

    const std::optional<std::string>& file() const { return file_.path(); }
    std::size_t max() const { return max_; }

private:
    static std::optional<std::string> defaultFile();
    void save(const std::vector<std::string>& list);

    UserConfigFile file_;
    std::size_t max_;
};

} // namespace kestrune

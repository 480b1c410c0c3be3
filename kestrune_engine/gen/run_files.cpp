/*
 * Lists the paths of a run's items that are not assets, keeping the first occurrence of each: a,
 * b, a gives a, b.
 */
#include "kestrune_engine/gen/run_files.hpp"

#include <unordered_set>

namespace kestrune {

std::vector<std::string> filesOfRun(const GenRun& run) {
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    for (const GenItem& item : run.items) {
        if (!item.isAsset() && seen.insert(item.path).second) files.push_back(item.path);
    }
    return files;
}

} // namespace kestrune

#pragma once

#include <functional>
#include <map>
#include <string>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The present JSON value of a module file by its module path; nullptr when
// the file is absent or deleted. A null value also counts as no file. The
// editor passes its document's files, a generation run the module's files
// overlaid with its changes.
using FileLookup = std::function<const Json*(const std::string& path)>;

// A lookup over a plain map of files. The map must outlive the lookup.
FileLookup lookupIn(const std::map<std::string, Json>& files);

} // namespace kestrune

#include "kestrune_editor/doc/references.hpp"

#include "kestrune_engine/data/game_module.hpp"

namespace kestrune {

References::References() = default;

References::References(std::shared_ptr<const GameModule> module, const PathSet* assets, const PathSet* builtinFiles,
                       PathSet jsonFiles)
    : module_(std::move(module)), assets_(assets), builtinFiles_(builtinFiles), jsonFiles_(std::move(jsonFiles)) {}

std::vector<std::string> References::ids(RefKind, bool) const { return {}; }

std::vector<std::string> References::themeIds(const PathSet&) { return {}; }

std::vector<std::string> References::usablePaths() const { return {}; }

} // namespace kestrune

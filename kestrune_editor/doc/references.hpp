#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"

namespace kestrune {

class GameModule;

// The ids a picker offers for each kind of reference: the records of the
// module that last loaded, and the art, sound, map and dungeon files of the
// module, its art theme and the built-in assets. Never changed once built;
// the session makes a new one after each validation run that loaded.
class References {
public:
    using PathSet = std::set<std::string, std::less<>>;

    // The empty index: no module, no files; every kind lists nothing.
    References();

    // `assets` is the document's own asset set, read at every call so that
    // art written later shows at once; it and `builtinFiles` (built-in asset
    // paths beginning "assets/") must outlive the index. `jsonFiles` is a
    // copy of the document's parsed file paths.
    References(std::shared_ptr<const GameModule> module, const PathSet* assets,
               const PathSet* builtinFiles, PathSet jsonFiles);

    // The module the index was built from; null for the empty index.
    const GameModule* module() const { return module_.get(); }
    const std::shared_ptr<const GameModule>& sharedModule() const { return module_; }

    // The ids of a kind, sorted by code values, without repeats and without
    // the empty text. `add` also offers the party's "gold" and "food" as
    // variables.
    std::vector<std::string> ids(RefKind kind, bool add = false) const;

    // The art themes among built-in asset paths: the third segment of each
    // "assets/themes/<theme>/..." path of at least four segments, in the
    // order first met.
    static std::vector<std::string> themeIds(const PathSet& builtinFiles);

private:
    std::vector<std::string> usablePaths() const;

    std::shared_ptr<const GameModule> module_;
    const PathSet* assets_ = nullptr;
    const PathSet* builtinFiles_ = nullptr;
    PathSet jsonFiles_;
};

} // namespace kestrune

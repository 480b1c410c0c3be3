#pragma once

// The finisher's read-only view of a module, shared by its gap finder and
// its fixes. Not for use outside the finisher.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"

namespace kestrune::finish {

// The module's files as plain JSON: a null value, and wherever a file is
// read as an object any other value, counts as no file. Every answer is
// worked out afresh from the files; nothing is cached.
//
// A file that did not parse is there all the same, though nothing of it can
// be read (a place's kind, its entrances, its people): the id of a map or
// dungeon among them is taken, so that no fix makes the place again over
// the author's file.
//
// Over a run, the view holds the paths present when it was made and reads
// their values through the run when asked. It shares the run's values
// without copying a file and keeps no pointer into them, so a later write
// (which may free a replaced or deleted file's values) leaves nothing
// dangling. The finisher reads the view only before it writes the files it
// asks about, and makes a new view after.
class Module {
public:
    // Over a map of files, which must outlive the view. A file whose value
    // is null did not parse, as in a run's base files.
    explicit Module(const GenFiles& files);
    // Over the files of a run as they are now; the run must outlive the view.
    // A file that did not parse stays so until the run writes it.
    explicit Module(const GenWork& work);
    // Over the files the lookup finds at these paths, read in place, and the
    // files that did not parse.
    Module(std::vector<std::string> paths, FileLookup files, std::vector<std::string> unreadable = {});

    // The present paths: the module's own in their order, then those the
    // run added.
    const std::vector<std::string>& paths() const { return paths_; }
    // The value of a present path; nullptr for any other.
    const Json* value(const std::string& path) const;

    const Json* file(const std::string& path) const;
    const Json* map(const std::string& id) const;
    const Json* dungeon(const std::string& id) const;
    // module.json, or an empty object.
    const Json& module() const;

    // The ids of the object files "<folder>/<id>.json" with ids of a-z, 0-9
    // and "_", in path order.
    std::vector<std::string> idsIn(std::string_view folder) const;
    // Sorted by character code.
    std::vector<std::string> mapIds() const;
    std::vector<std::string> dungeonIds() const;

    // The files that did not parse, in path order.
    const std::vector<std::string>& unreadable() const { return unreadable_; }
    bool isUnreadable(const std::string& path) const;
    // Whether a file "<folder>/<id>.json" of a place did not parse.
    bool anyUnreadableIn(std::string_view folder) const;
    // Whether a map or a dungeon of the id is there, read or not.
    bool hasPlace(const std::string& id) const;

    // The objects of the map's "entrances"; empty for a missing map or list.
    std::vector<const Json*> entrances(const std::string& mapId) const;

    // The start map when it is a world map, else the first world map by id.
    // A map that did not parse may be the world map for all anyone can tell:
    // the start's map when it is such a file, else, without a world map that
    // can be read, the first such file by id.
    std::optional<std::string> worldId() const;
    // Whether an "end_game" key stands anywhere outside generator.json.
    bool hasEnding() const;

private:
    void addUnreadable(std::string path);

    std::vector<std::string> paths_;
    std::vector<std::string> unreadable_;
    FileLookup read_;
};

// The map's "name", else the dungeon's, else the id; a name that is no text
// in its JSON form.
std::string placeName(const Module& view, const std::string& id);

// Whether a person has nothing at all to say or do when spoken to.
bool silent(const Json& person);

std::vector<FinishGap> findGaps(const Module& view);

// The member when it is a text; none for anything else.
std::optional<std::string> textMember(const Json& object, std::string_view key);
// The member when it is a list; nullptr for anything else.
const Json* listOf(const Json& object, std::string_view key);
// The "target" of an entrance when it is a text.
std::optional<std::string> targetOf(const Json& entrance);

} // namespace kestrune::finish

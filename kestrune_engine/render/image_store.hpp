#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kestrune_engine/data/module_source.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"
#include "kestrune_engine/render/rgba_image.hpp"

namespace kestrune {

// Finds, decodes and caches the art of one open module by kind ("tiles",
// "sprites", ...) and id. An image comes from the first of three places that
// has anything for the id: the module's own files, the art of the module's
// theme among the built-in assets, and the engine's default built-in art.
// Each place holds one file, <kind>/<id>.png, or numbered animation frames,
// <kind>/<id>_0.png, <kind>/<id>_1.png and so on without gaps; pictures have
// no frames, so a picture's only file is pictures/<id>.png.
//
// Missing or broken art never fails: it becomes the fallback checker. Pages
// draw from the cache at every repaint, so the store is meant to be filled
// up front with preloadAll and then only read.
//
// preloadAll reads the module source and the asset source from several
// threads at once; both must allow concurrent reads (the engine's memory and
// folder sources and the asset bundle do). The set of module files and the
// cache never change after they are made: changed art or a changed theme
// needs a new store.
class ImageStore {
public:
    using Image = std::shared_ptr<const RgbaImage>;

    static constexpr std::string_view assetPrefix = "packages/kestrune_engine/";
    // The kinds that preloadAll fills, in the order it loads them.
    static constexpr std::array<std::string_view, 5> preloadedKinds = {
        "tiles", "sprites", "dungeon", "ui", "pictures"};
    // Most image loads running at once while preloading.
    static constexpr std::size_t maxConcurrentLoads = 24;

    // `moduleFiles` is the module's file listing, as its source listed it.
    // Nothing is read yet.
    ImageStore(std::shared_ptr<const ModuleSource> source, std::vector<std::string> moduleFiles,
               std::shared_ptr<const AssetSource> assets, std::optional<std::string> theme);

    // Reads the asset manifest. Throws when it cannot be read; must complete
    // before any other operation.
    void init();

    // Loads every image of the preloaded kinds that any place offers.
    void preloadAll();

    // The frames of a kind and id (one or more; the fallback alone when
    // nothing could be loaded). The result is cached, so an id is decoded at
    // most once per store, a failed one included.
    std::vector<Image> load(std::string_view kind, std::string_view id);

    // The first cached frame, or the fallback when nothing is cached.
    Image get(std::string_view kind, std::string_view id) const;
    Image tile(std::string_view id) const { return get("tiles", id); }

    // The first cached frame when it is a real image; null for the fallback
    // or when nothing is cached.
    Image loaded(std::string_view kind, std::string_view id) const;

    // Whether some place holds a file or a frame 0 for the id (whether or not
    // it decodes).
    bool hasImage(std::string_view kind, std::string_view id) const;

    // 32 × 32 pixels: a 4 × 4 checker of 8-pixel squares, magenta where
    // column + row is even (so the top-left square), black elsewhere.
    const Image& fallback() const { return fallback_; }

    const std::optional<std::string>& theme() const { return theme_; }
    // The module files the store looks in; empty before init.
    const std::vector<std::string>& moduleFiles() const { return moduleSet_.list; }

private:
    struct Candidate {
        std::string path;
        bool moduleFile = false;
    };

    // A list of paths with fast membership tests; the list keeps its order.
    struct PathSet {
        std::vector<std::string> list;
        std::unordered_set<std::string> members;
        bool contains(const std::string& path) const { return members.contains(path); }
    };

    std::string themeRoot() const;
    std::vector<Candidate> candidates(std::string_view kind, std::string_view id) const;
    std::vector<std::string> kindIds(std::string_view kind) const;
    // With `frames`, "<id>_<digits>.png" is listed under <id>.
    static std::vector<std::string> ids(const PathSet& paths, std::string_view prefix, bool frames);
    void preload(const std::vector<std::pair<std::string, std::string>>& list);
    Image loadCandidate(const Candidate& candidate) const;
    static Image makeFallback();

    std::shared_ptr<const ModuleSource> source_;
    std::shared_ptr<const AssetSource> assetSource_;
    std::optional<std::string> theme_;
    std::vector<std::string> listedFiles_;
    PathSet moduleSet_;
    PathSet assets_;
    Image fallback_;

    mutable std::mutex cacheMutex_;
    std::map<std::string, std::vector<Image>, std::less<>> frames_;
};

} // namespace kestrune

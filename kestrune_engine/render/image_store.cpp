#include "kestrune_engine/render/image_store.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "kestrune_engine/render/png_decoder.hpp"

namespace kestrune {

namespace {

std::string cacheKey(std::string_view kind, std::string_view id)
{
    std::string key(kind);
    key += '/';
    key += id;
    return key;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Pictures are never animated: a picture's only file is <id>.png, so that
// pictures/portrait_2.png is the picture portrait_2 and never a frame of
// portrait. Every other kind may have numbered frames.
bool hasFrames(std::string_view kind)
{
    return kind != "pictures";
}

} // namespace

ImageStore::ImageStore(std::shared_ptr<const ModuleSource> source,
                       std::vector<std::string> moduleFiles,
                       std::shared_ptr<const AssetSource> assets, std::optional<std::string> theme)
    : source_(std::move(source)), assetSource_(std::move(assets)), theme_(std::move(theme)),
      listedFiles_(std::move(moduleFiles)),
      // Made at once rather than in init, so that a store asked too early
      // still has something to hand out.
      fallback_(makeFallback())
{
}

void ImageStore::init()
{
    const std::vector<std::string>& keys = assetSource_->manifest();
    assets_.list = keys;
    assets_.members = std::unordered_set<std::string>(keys.begin(), keys.end());
    moduleSet_.list = listedFiles_;
    moduleSet_.members = std::unordered_set<std::string>(listedFiles_.begin(), listedFiles_.end());
}

std::string ImageStore::themeRoot() const
{
    return std::string(assetPrefix) + "assets/themes/" + theme_.value_or("") + "/";
}

std::vector<ImageStore::Candidate> ImageStore::candidates(std::string_view kind,
                                                          std::string_view id) const
{
    // One file named by the id wins over frames in the same place; frames
    // run from 0 and stop before the first missing number.
    const auto find = [&](const PathSet& set, const std::string& base, bool moduleFile) {
        std::vector<Candidate> found;
        const std::string stem = base + "/" + std::string(id);
        if (set.contains(stem + ".png")) {
            found.push_back({stem + ".png", moduleFile});
            return found;
        }
        if (!hasFrames(kind))
            return found;
        for (std::size_t frame = 0;; ++frame) {
            std::string path = stem + "_" + std::to_string(frame) + ".png";
            if (!set.contains(path))
                break;
            found.push_back({std::move(path), moduleFile});
        }
        return found;
    };

    // The first place that has anything wins completely: frames are never
    // mixed from two places.
    if (auto found = find(moduleSet_, std::string(kind), true); !found.empty())
        return found;
    if (theme_) {
        if (auto found = find(assets_, themeRoot() + std::string(kind), false); !found.empty())
            return found;
    }
    return find(assets_, std::string(assetPrefix) + "assets/" + std::string(kind), false);
}

std::vector<std::string> ImageStore::ids(const PathSet& paths, std::string_view prefix,
                                         bool frames)
{
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    constexpr std::string_view extension = ".png";
    for (const std::string& path : paths.list) {
        if (path.size() < prefix.size() + extension.size() || !path.starts_with(prefix)
            || !path.ends_with(extension))
            continue;
        std::string id = path.substr(prefix.size(), path.size() - prefix.size() - extension.size());
        if (id.find('/') != std::string::npos)
            continue; // images in subfolders are not listed
        // bat_0.png and bat_1.png are both frames of bat.
        const std::size_t underscore = id.rfind('_');
        if (frames && underscore != std::string::npos && underscore + 1 < id.size()
            && std::all_of(id.begin() + std::ptrdiff_t(underscore) + 1, id.end(), isDigit))
            id.erase(underscore);
        if (seen.insert(id).second)
            result.push_back(std::move(id));
    }
    return result;
}

std::vector<std::string> ImageStore::kindIds(std::string_view kind) const
{
    // Built-in first, theme second, module last, each id where first met.
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::vector<std::string>& more) {
        for (const std::string& id : more)
            if (seen.insert(id).second)
                result.push_back(id);
    };
    const bool frames = hasFrames(kind);
    add(ids(assets_, std::string(assetPrefix) + "assets/" + std::string(kind) + "/", frames));
    if (theme_)
        add(ids(assets_, themeRoot() + std::string(kind) + "/", frames));
    add(ids(moduleSet_, std::string(kind) + "/", frames));
    return result;
}

void ImageStore::preloadAll()
{
    std::vector<std::pair<std::string, std::string>> list;
    for (std::string_view kind : preloadedKinds)
        for (std::string& id : kindIds(kind))
            list.emplace_back(std::string(kind), std::move(id));
    preload(list);
}

void ImageStore::preload(const std::vector<std::pair<std::string, std::string>>& list)
{
    // Workers take the pairs in list order from a shared counter, so at most
    // maxConcurrentLoads loads run at any time.
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t at = next.fetch_add(1); at < list.size(); at = next.fetch_add(1)) {
            try {
                load(list[at].first, list[at].second);
            } catch (...) {
                // Only running out of memory gets here; the id simply stays
                // uncached and draws as the fallback.
            }
        }
    };
    std::vector<std::thread> workers;
    const std::size_t wanted = std::min(maxConcurrentLoads, list.size());
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads only make it slower
        }
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
}

std::vector<ImageStore::Image> ImageStore::load(std::string_view kind, std::string_view id)
{
    const std::string key = cacheKey(kind, id);
    {
        std::lock_guard lock(cacheMutex_);
        if (auto found = frames_.find(key); found != frames_.end())
            return found->second;
    }
    std::vector<Image> images;
    for (const Candidate& candidate : candidates(kind, id))
        if (Image image = loadCandidate(candidate))
            images.push_back(std::move(image));
    if (images.empty())
        images.push_back(fallback_);
    std::lock_guard lock(cacheMutex_);
    frames_[key] = images;
    return images;
}

ImageStore::Image ImageStore::loadCandidate(const Candidate& candidate) const
{
    // Whatever goes wrong with one file (gone, unreadable, not a PNG), the
    // file just gives no image.
    try {
        const std::optional<std::string> bytes = candidate.moduleFile
            ? source_->readBytes(candidate.path)
            : assetSource_->readBytes(candidate.path);
        if (!bytes)
            return nullptr;
        std::optional<RgbaImage> image = PngDecoder::decode(*bytes);
        if (!image)
            return nullptr;
        return std::make_shared<const RgbaImage>(std::move(*image));
    } catch (...) {
        return nullptr;
    }
}

ImageStore::Image ImageStore::get(std::string_view kind, std::string_view id) const
{
    std::lock_guard lock(cacheMutex_);
    const auto found = frames_.find(cacheKey(kind, id));
    if (found == frames_.end() || found->second.empty())
        return fallback_;
    return found->second.front();
}

ImageStore::Image ImageStore::loaded(std::string_view kind, std::string_view id) const
{
    Image image = get(kind, id);
    return image == fallback_ ? nullptr : image;
}

bool ImageStore::hasImage(std::string_view kind, std::string_view id) const
{
    return !candidates(kind, id).empty();
}

ImageStore::Image ImageStore::makeFallback()
{
    const Rgba magenta{255, 0, 255, 255};
    const Rgba black{0, 0, 0, 255};
    RgbaImage image(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, (x / 8 + y / 8) % 2 == 0 ? magenta : black);
    return std::make_shared<const RgbaImage>(std::move(image));
}

} // namespace kestrune

/*
 * Checks how ImageStore finds art by kind and id: in the module first, then in the chosen theme,
 * then among the built-in assets, with a checker picture when nothing can be decoded. All but the
 * last test call makeStore, which wires a TableSource and in-memory assets into an initialised
 * store. The tests then load or preload, and identify a result by the colour of pixel (0, 0),
 * because the solid test pictures differ by place or frame. TableSource also logs its reads and
 * counts overlapping ones, which reveals caching and the limit on parallel loads.
 */
#include "kestrune_engine/render/image_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "tests/kestrune_engine/render/test_png.hpp"

namespace kestrune {
namespace {

using testing::solidPng;

// Asset keys carry this long prefix while module paths start at the kind: the built-in rival of
// the module's "tiles/grass.png" is kBuiltin + "tiles/grass.png".
const std::string kBuiltin = "packages/kestrune_engine/assets/";
const std::string kScifi = "packages/kestrune_engine/assets/themes/scifi/";

// Colours that tell the three places apart.
const Rgba kModule{10, 0, 0, 255};
const Rgba kTheme{0, 20, 0, 255};
const Rgba kBuilt{0, 0, 30, 255};

// Gives number i its own red value, so nth(0) has red 100 and nth(9) has 109, and a missing or
// misplaced frame shows up in a comparison. Above i = 155 the value would wrap round in uint8_t.
Rgba nth(int i)
{
    return {uint8_t(100 + i), 1, 1, 255};
}

// A module source over a table that records what is read, can be told to
// fail, and can slow its reads down to show how many overlap.
class TableSource : public ModuleSource {
public:
    explicit TableSource(std::map<std::string, std::string> files) : files_(std::move(files)) {}

    // The store gets its list of module files from here, so the list and readBytes agree because
    // both come from files_.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> result;
        for (const auto& [path, bytes] : files_)
            result.push_back(path);
        return result;
    }

    std::optional<Bytes> readBytes(std::string_view path) const override
    {
        // The increment returns the new count, so now includes this read itself.
        const int now = ++inFlight_;
        int seen = mostInFlight_.load();
        // Raises the maximum without a lock. When the exchange fails, seen is refreshed with the
        // current value and the test runs again: with now = 3 and seen = 2, another thread storing
        // 4 makes seen 4, and the loop ends without lowering it.
        while (now > seen && !mostInFlight_.compare_exchange_weak(seen, now)) {
        }
        // Sleeping while still counted as in flight gives other reads time to overlap with this
        // one.
        if (delay_.count() > 0)
            std::this_thread::sleep_for(delay_);
        std::optional<Bytes> result;
        {
            // Loader threads append to the log at the same time, so it needs the lock. files_
            // needs none, since nothing changes it after construction.
            std::lock_guard lock(mutex_);
            reads_.emplace_back(path);
        }
        // Counted down before the throw below, so a failing read does not stay in the in-flight
        // count. It has also been logged by now, like a successful one.
        --inFlight_;
        if (path == throwing_)
            throw std::runtime_error("disk on fire");
        if (auto found = files_.find(std::string(path)); found != files_.end())
            result = found->second;
        return result;
    }

    std::vector<std::string> reads() const
    {
        // Returns a copy made under the lock, so the caller can go through it while other reads
        // are still being logged.
        std::lock_guard lock(mutex_);
        return reads_;
    }
    int mostInFlight() const { return mostInFlight_; }

    // These two fields are read without a lock in readBytes, so a test must set them before it
    // starts loading.
    std::chrono::milliseconds delay_{0};
    std::string throwing_;

private:
    std::map<std::string, std::string> files_;
    mutable std::mutex mutex_;
    mutable std::vector<std::string> reads_;
    mutable std::atomic<int> inFlight_ = 0;
    mutable std::atomic<int> mostInFlight_ = 0;
};

// Keeps the source next to the store that shares it, so a test can still set a delay or a failing
// path and look at the log after the store is built.
struct Fixture {
    std::shared_ptr<TableSource> source;
    std::shared_ptr<ImageStore> store;
};

// Module files are keyed by paths such as "tiles/grass.png", assets by full keys beginning with
// kBuiltin or kScifi. The store is already initialised when it is returned.
Fixture makeStore(std::map<std::string, std::string> moduleFiles,
                  std::map<std::string, std::string> assets,
                  std::optional<std::string> theme = std::nullopt)
{
    auto source = std::make_shared<TableSource>(std::move(moduleFiles));
    // paths() is called on the source, which stays valid here because the store receives a copy of
    // the shared pointer.
    auto store = std::make_shared<ImageStore>(
        source, source->paths(), std::make_shared<MemoryAssetSource>(std::move(assets)),
        std::move(theme));
    store->init();
    return {source, store};
}

// One colour per image in frame order, so comparing the vectors checks the number of frames as
// well as their order.
std::vector<Rgba> colours(const std::vector<ImageStore::Image>& images)
{
    std::vector<Rgba> result;
    for (const auto& image : images)
        result.push_back(image->pixel(0, 0));
    return result;
}

TEST(ImageStore, TakesTheFirstPlaceThatHasTheId)
{
    const std::map<std::string, std::string> assets = {
        {kBuiltin + "tiles/grass.png", solidPng(2, 2, kBuilt)},
        {kScifi + "tiles/grass.png", solidPng(2, 2, kTheme)},
        {kBuiltin + "tiles/wall.png", solidPng(2, 2, kBuilt)},
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> module;
        std::optional<std::string> theme;
        std::string id;
        Rgba expected;
    };
    // In the broken-file case the expected magenta is the top left pixel of the fallback checker:
    // a module file that cannot be decoded still ends the search, so the theme's green is not
    // used.
    const std::vector<Case> cases = {
        {"module over theme and built-in", {{"tiles/grass.png", solidPng(2, 2, kModule)}}, "scifi",
         "grass", kModule},
        {"theme over built-in", {}, "scifi", "grass", kTheme},
        {"built-in without a theme", {}, std::nullopt, "grass", kBuilt},
        {"built-in when the theme lacks the id", {}, "scifi", "wall", kBuilt},
        {"built-in for a theme without art", {}, "western", "grass", kBuilt},
        {"letter case matters", {{"tiles/Grass.png", solidPng(2, 2, kModule)}}, std::nullopt,
         "grass", kBuilt},
        {"a broken module file hides the theme's and the built-in one",
         {{"tiles/grass.png", "not a png"}}, "scifi", "grass", Rgba{255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [source, store] = makeStore(c.module, assets, c.theme);
        // load has to come before tile, because an id that has not been loaded yet gives the
        // fallback.
        EXPECT_EQ(colours(store->load("tiles", c.id)), std::vector<Rgba>{c.expected});
        EXPECT_EQ(store->tile(c.id)->pixel(0, 0), c.expected);
        // Also true for the broken module file, since the question is whether a place holds the
        // file, not whether it decodes.
        EXPECT_TRUE(store->hasImage("tiles", c.id));
    }
}

TEST(ImageStore, ReadsFramesFromOnePlaceWithoutGaps)
{
    // The built-in place has three good frames with reds 107 to 109. Seeing them means that the
    // module offered nothing usable for bat, and seeing any of them after a module frame would
    // mean that places were mixed.
    const std::map<std::string, std::string> builtinBat = {
        {kBuiltin + "sprites/bat_0.png", solidPng(2, 2, nth(7))},
        {kBuiltin + "sprites/bat_1.png", solidPng(2, 2, nth(8))},
        {kBuiltin + "sprites/bat_2.png", solidPng(2, 2, nth(9))},
    };
    struct Case {
        const char* name;
        std::map<std::string, std::string> module;
        std::vector<Rgba> expected;
    };
    const std::vector<Case> cases = {
        {"two frames",
         {{"sprites/bat_0.png", solidPng(2, 2, nth(0))}, {"sprites/bat_1.png", solidPng(2, 2, nth(1))}},
         {nth(0), nth(1)}},
        {"one file beats frames",
         {{"sprites/bat_0.png", solidPng(2, 2, nth(0))},
          {"sprites/bat_1.png", solidPng(2, 2, nth(1))},
          {"sprites/bat.png", solidPng(2, 2, nth(5))}},
         {nth(5)}},
        {"frames stop at a gap",
         {{"sprites/bat_0.png", solidPng(2, 2, nth(0))},
          {"sprites/bat_1.png", solidPng(2, 2, nth(1))},
          {"sprites/bat_3.png", solidPng(2, 2, nth(3))}},
         {nth(0), nth(1)}},
        {"never mixed with another place's frames",
         {{"sprites/bat_0.png", solidPng(2, 2, nth(0))}},
         {nth(0)}},
        {"no frame 0 is no frames", {{"sprites/bat_1.png", solidPng(2, 2, nth(1))}},
         {nth(7), nth(8), nth(9)}},
        {"a frame number with a leading zero is no frame",
         {{"sprites/bat_00.png", solidPng(2, 2, nth(0))}, {"sprites/bat_01.png", solidPng(2, 2, nth(1))}},
         {nth(7), nth(8), nth(9)}},
        {"a broken frame is left out",
         {{"sprites/bat_0.png", "broken"}, {"sprites/bat_1.png", solidPng(2, 2, nth(1))}},
         {nth(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [source, store] = makeStore(c.module, builtinBat);
        EXPECT_EQ(colours(store->load("sprites", "bat")), c.expected);
        // get gives the first image that was loaded, which need not be frame 0: in the
        // broken-frame case it is nth(1).
        EXPECT_EQ(store->get("sprites", "bat")->pixel(0, 0), c.expected.front());
    }
}

TEST(ImageStore, HasImageWhenSomePlaceHoldsTheFileOrFrameZero)
{
    // Nothing is loaded in this test, so the answers cannot depend on decoding or on earlier
    // loads.
    auto [source, store] = makeStore(
        {{"sprites/bat_1.png", solidPng(1, 1, kModule)},
         {"tiles/room_2.png", solidPng(1, 1, kModule)},
         {"tiles/sub/deep.png", solidPng(1, 1, kModule)},
         {"tiles/door_0.png", "not a png"}},
        {{kScifi + "ui/frame_0.png", solidPng(1, 1, kTheme)},
         {kScifi + "ui/knob_1.png", solidPng(1, 1, kTheme)},
         {kBuiltin + "pictures/title.png", solidPng(1, 1, kBuilt)}},
        "scifi");
    struct Case {
        const char* kind;
        const char* id;
        bool expected;
    };
    const Case cases[] = {
        {"sprites", "bat", false},   // frame 1 without frame 0
        {"tiles", "room_2", true},   // the one file named by the id
        {"tiles", "room", false},    // listed under room, but no file of that name
        {"tiles", "sub/deep", true}, // asked by its path, though never listed
        {"tiles", "door", true},     // a frame 0 that does not decode
        {"ui", "frame", true},       // the theme's frames
        {"ui", "knob", false},
        {"pictures", "title", true}, // built-in
        {"pictures", "Title", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.id);
        EXPECT_EQ(store->hasImage(c.kind, c.id), c.expected);
    }
}

TEST(ImageStore, MissingOrBrokenArtGivesTheFallbackSilently)
{
    // Each file fails in its own way: x is not a PNG at all, cut ends after 40 bytes, and the read
    // of fire throws. The id "nothing" is in no place.
    auto [source, store] = makeStore(
        {{"tiles/x.png", "not a png"},
         {"tiles/cut.png", solidPng(4, 4, kModule).substr(0, 40)},
         {"tiles/gone.png", solidPng(2, 2, kModule)},
         {"tiles/fire.png", solidPng(2, 2, kModule)}},
        {});
    // The file stays listed and its bytes are good, so only the exception from the read can cause
    // the fallback. The store has to catch it.
    source->throwing_ = "tiles/fire.png";
    const auto fallback = store->fallback();

    struct Case {
        const char* id;
        bool hasImage;
    };
    for (const Case& c : {Case{"nothing", false}, Case{"x", true}, Case{"cut", true},
                          Case{"fire", true}}) {
        SCOPED_TRACE(c.id);
        // Images compare as pointers, so this asks for the very same fallback object, not just for
        // a picture that looks alike.
        EXPECT_EQ(store->get("tiles", c.id), fallback); // before loading
        std::vector<ImageStore::Image> images;
        ASSERT_NO_THROW(images = store->load("tiles", c.id));
        EXPECT_EQ(images, std::vector<ImageStore::Image>{fallback});
        EXPECT_EQ(store->get("tiles", c.id), fallback);
        // loaded is how a caller tells failure from success: it gives null where get hides the
        // failure behind the fallback.
        EXPECT_EQ(store->loaded("tiles", c.id), nullptr);
        EXPECT_EQ(store->hasImage("tiles", c.id), c.hasImage);
    }
    // A kind nobody preloads follows the same rules.
    EXPECT_EQ(store->load("fonts", "font_8x8"), std::vector<ImageStore::Image>{fallback});
}

TEST(ImageStore, FallbackIsAMagentaAndBlackChecker)
{
    auto [source, store] = makeStore({}, {});
    const RgbaImage& image = *store->fallback();
    ASSERT_EQ(image.width(), 32);
    ASSERT_EQ(image.height(), 32);
    const Rgba magenta{255, 0, 255, 255};
    const Rgba black{0, 0, 0, 255};
    // Cells are 8 pixels wide and high, and an even sum of column and row is magenta: (7, 0) gives
    // 0 and is magenta, (8, 0) gives 1 and is black, (8, 8) gives 2 and is magenta again.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(image.pixel(x, y), ((x / 8 + y / 8) % 2 == 0 ? magenta : black))
                << x << "," << y;
}

TEST(ImageStore, LoadsEachIdOnceAndKeepsFailures)
{
    auto [source, store] = makeStore({{"tiles/grass.png", solidPng(2, 2, kModule)},
                                      {"tiles/bad.png", "bad"}},
                                     {});
    for (int round = 0; round < 3; ++round) {
        store->load("tiles", "grass");
        store->load("tiles", "bad");
    }
    // Six loads but two reads: the broken file is remembered as well and is not tried again in
    // later rounds.
    EXPECT_EQ(source->reads(), (std::vector<std::string>{"tiles/grass.png", "tiles/bad.png"}));
    ASSERT_NE(store->loaded("tiles", "grass"), nullptr);
    EXPECT_EQ(store->loaded("tiles", "grass")->pixel(0, 0), kModule);
}

TEST(ImageStore, PreloadsEveryOfferedIdOfThePreloadedKinds)
{
    // Mixes files that preloading must pick up with ones it must leave alone: a subfolder, a text
    // file, the fonts kind, and a numbered tile without a frame 0.
    auto [source, store] = makeStore(
        {{"tiles/grass.png", solidPng(2, 2, kModule)},
         {"tiles/room_2.png", solidPng(2, 2, kModule)},
         {"tiles/sub/deep.png", solidPng(2, 2, kModule)},
         {"sprites/bat_0.png", solidPng(2, 2, kModule)},
         {"sprites/bat_1.png", solidPng(2, 2, kModule)},
         {"pictures/title.png", solidPng(2, 2, kModule)},
         {"fonts/mine.png", solidPng(2, 2, kModule)},
         {"tiles/notes.txt", "text"}},
        {{kBuiltin + "ui/frame.png", solidPng(2, 2, kBuilt)},
         {kBuiltin + "dungeon/wall.png", solidPng(2, 2, kBuilt)},
         {kScifi + "dungeon/door.png", solidPng(2, 2, kTheme)}},
        "scifi");
    store->preloadAll();

    for (const auto& [kind, id, colour] :
         std::vector<std::tuple<std::string, std::string, Rgba>>{{"tiles", "grass", kModule},
                                                                {"sprites", "bat", kModule},
                                                                {"pictures", "title", kModule},
                                                                {"ui", "frame", kBuilt},
                                                                {"dungeon", "wall", kBuilt},
                                                                {"dungeon", "door", kTheme}}) {
        SCOPED_TRACE(kind + "/" + id);
        // Asks loaded first, because get would answer with the fallback for an id that was
        // skipped.
        ASSERT_NE(store->loaded(kind, id), nullptr);
        EXPECT_EQ(store->get(kind, id)->pixel(0, 0), colour);
    }
    // room_2.png is listed under the id room, so room_2 itself is never
    // loaded, though the file is there.
    const std::vector<std::string> reads = source->reads();
    EXPECT_EQ(std::count(reads.begin(), reads.end(), "tiles/room_2.png"), 0);
    // Preloading takes the _2 for a frame number and asks for room, which has neither room.png nor
    // room_0.png. Asking for room_2 by name would still find the file, as hasImage shows.
    EXPECT_EQ(store->get("tiles", "room_2"), store->fallback());
    EXPECT_TRUE(store->hasImage("tiles", "room_2"));
    // Subfolders and other kinds are not preloaded.
    const std::set<std::string> read(reads.begin(), reads.end());
    // A set, because parallel loads may finish their reads in any order. Only module files appear
    // here, since theme and built-in art is read from the MemoryAssetSource, which this log does
    // not see.
    EXPECT_EQ(read, (std::set<std::string>{"tiles/grass.png", "sprites/bat_0.png",
                                           "sprites/bat_1.png", "pictures/title.png"}));
    EXPECT_EQ(store->loaded("fonts", "mine"), nullptr);
}

TEST(ImageStore, APicturesOnlyFileIsItsIdDotPng)
{
    // Numbered pictures such as the portrait maker's portrait_2 are pictures
    // of their own, never frames of another picture.
    auto [source, store] = makeStore(
        {{"pictures/portrait_2.png", solidPng(2, 2, nth(2))},
         {"pictures/sign_0.png", solidPng(2, 2, nth(0))},
         {"pictures/sign_1.png", solidPng(2, 2, nth(1))}},
        {{kBuiltin + "pictures/title_0.png", solidPng(2, 2, kBuilt)}});
    store->preloadAll();
    // For tiles or sprites, sign_0.png would be frame 0 of sign and make this kind of question
    // true. The built-in title_0.png checks that the rule for pictures holds outside the module
    // too.
    EXPECT_FALSE(store->hasImage("pictures", "portrait"));
    EXPECT_FALSE(store->hasImage("pictures", "sign"));
    EXPECT_FALSE(store->hasImage("pictures", "title"));
    for (const auto& [id, colour] : std::vector<std::pair<std::string, Rgba>>{
             {"portrait_2", nth(2)}, {"sign_0", nth(0)}, {"sign_1", nth(1)}}) {
        SCOPED_TRACE(id);
        ASSERT_NE(store->loaded("pictures", id), nullptr);
        // A single colour shows that sign_0 did not take sign_1 along as a second frame.
        EXPECT_EQ(colours(store->load("pictures", id)), std::vector<Rgba>{colour});
    }
    EXPECT_EQ(store->load("pictures", "sign"), std::vector<ImageStore::Image>{store->fallback()});
    // Sprites keep their frames.
    auto [spriteSource, sprites] = makeStore({{"sprites/bat_0.png", solidPng(2, 2, nth(0))}}, {});
    EXPECT_TRUE(sprites->hasImage("sprites", "bat"));
}

TEST(ImageStore, PreloadingKeepsAtMostTwentyFourLoadsRunning)
{
    std::map<std::string, std::string> files;
    // Makes ids such as s0 and s99, without an underscore, so the number is not taken for a frame
    // number.
    const auto id = [](int i) {
        std::string text = "s";
        text += std::to_string(i);
        return text;
    };
    // Far more files than the limit of 24, each with its own colour. The reds run from 100 to 199
    // and so still fit in a byte.
    for (int i = 0; i < 100; ++i)
        files["sprites/" + id(i) + ".png"] = solidPng(1, 1, nth(i));
    auto [source, store] = makeStore(files, {});
    // Without a delay the reads could be over too quickly to overlap, and the counter would show
    // little.
    source->delay_ = std::chrono::milliseconds(3);
    store->preloadAll();

    EXPECT_EQ(source->reads().size(), 100u);
    // The upper bound is the rule under test. The lower bound keeps it meaningful, because loading
    // one file after another would also stay below 24.
    EXPECT_LE(source->mostInFlight(), 24);
    EXPECT_GT(source->mostInFlight(), 1);
    // Checks that results from parallel loads ended up under their own ids, whatever order they
    // finished in.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(store->get("sprites", id(i))->pixel(0, 0), nth(i)) << i;
}

TEST(ImageStore, InitFailsWhenTheManifestCannotBeRead)
{
    // Fails in manifest() itself, so the test does not depend on files or on how a manifest is
    // parsed.
    class NoManifest : public AssetSource {
    public:
        const std::vector<std::string>& manifest() const override
        {
            throw std::runtime_error("cannot read the asset manifest");
        }
        std::optional<std::string> readBytes(std::string_view) const override { return {}; }
    };
    auto source = std::make_shared<TableSource>(std::map<std::string, std::string>{});
    // Built by hand because makeStore calls init itself and would throw outside EXPECT_THROW. The
    // constructor must not read the manifest, or the exception would escape here.
    ImageStore store(source, {}, std::make_shared<NoManifest>(), std::nullopt);
    EXPECT_THROW(store.init(), std::runtime_error);
}

} // namespace
} // namespace kestrune

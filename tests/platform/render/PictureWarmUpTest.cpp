// Pictures converted ahead of their first draw on another thread: a draw that
// reaches one still being converted waits for it (one conversion, the same
// pixels), a shown tree's pictures (broken ones too) are converted ahead and
// drawn as before, and nothing is converted ahead unless a run asked for it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ProcessHeap.h"
#include "render/PictureWarmUp.h"
#include "render/RenderContext.h"
#include "render/ShownContent.h"
#include "render/ViewRenderer.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

namespace {

constexpr int kWarmUpPictureSide = 24;

Bytes warmUpPicturePng() {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < kWarmUpPictureSide * kWarmUpPictureSide; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 29);
        const std::uint8_t alpha = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : static_cast<std::uint8_t>(i * 7);
        rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(v ^ 0x3C), static_cast<std::uint8_t>(i), alpha});
    }
    return UIImagePNGRepresentation(UIImage::imageWithPixels(kWarmUpPictureSide, kWarmUpPictureSide, rgba));
}

// A bundle of named pictures written into the test's sandbox.
struct WarmUpPictureBundle {
    std::string previous = NSBundle::mainBundle()->bundlePath();
    std::filesystem::path root;
    explicit WarmUpPictureBundle(const std::string& folder) : root(testenv::sandboxRoot() / folder) {
        std::filesystem::create_directories(root);
        NSBundle::setMainBundlePath(root.string());
        UIImage::clearNamedCache();
    }
    ~WarmUpPictureBundle() {
        NSBundle::setMainBundlePath(previous);
        UIImage::clearNamedCache();
    }
    void add(const std::string& name, const Bytes& png) const {
        std::ofstream out(root / (name + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

Ref<UIView> warmUpPictureScreen(const Ref<UIImageView>& view) {
    auto root = New<UIView>(CGRect{0, 0, 40, 40});
    view->setFrame(CGRect{2, 3, 33, 31});
    root->addSubview(view);
    return root;
}

// What the picture drew as before: its pixels decoded first, then drawn.
Ref<UIImage> warmUpPictureExpected(const Ref<UIImage>& decoded) {
    auto view = New<UIImageView>(CGRect{});
    view->setImage(decoded);
    return ViewRenderer::renderToImage(warmUpPictureScreen(view), 2);
}

TEST(PictureWarmUpTest, ADrawWaitsForAConversionInFlightAndUsesIt) {
    PictureWarmUp::stop();
    WarmUpPictureBundle bundle("warm-up-in-flight");
    const Bytes png = warmUpPicturePng();
    bundle.add("noise", png);
    const auto picture = UIImage::imageNamed("noise");
    ASSERT_TRUE(picture);
    const auto expected = warmUpPictureExpected(UIImage::imageWithData(png));
    ASSERT_TRUE(expected);

    // The worker's conversion is held once it is marked in flight.
    std::atomic<std::thread::id> holder{};
    std::atomic<bool> held{false}, release{false};
    RenderContext::setBeforeConversionForTesting([&] {
        if (std::this_thread::get_id() != holder.load()) return;
        held = true;
        while (!release) std::this_thread::yield();
    });
    const std::size_t conversionsBefore = RenderContext::pictureConversions();
    const std::size_t waitsBefore = RenderContext::pictureWaits();
    std::thread worker([&] {
        holder = std::this_thread::get_id();
        RenderContext::preparePicture(*picture);
    });
    while (!held) std::this_thread::yield();

    auto view = New<UIImageView>(CGRect{});
    view->setImage(picture);
    Ref<UIImage> drawn;
    std::thread drawer([&] { drawn = ViewRenderer::renderToImage(warmUpPictureScreen(view), 2); });
    while (RenderContext::pictureWaits() == waitsBefore) std::this_thread::yield();  // the draw is waiting
    release = true;
    worker.join();
    drawer.join();
    RenderContext::setBeforeConversionForTesting(nullptr);

    EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore + 1);
    EXPECT_EQ(RenderContext::pictureWaits(), waitsBefore + 1);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->pixels().rgba == expected->pixels().rgba);
    // A second preparation of a converted picture does nothing.
    RenderContext::preparePicture(*picture);
    EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore + 1);
}

TEST(PictureWarmUpTest, AShownTreesPicturesAreConvertedAheadBrokenOnesAsBefore) {
    PictureWarmUp::stop();
    WarmUpPictureBundle bundle("warm-up-shown");
    const Bytes png = warmUpPicturePng();
    Bytes broken = png;
    broken[broken.size() - 20] ^= 0xFF;  // inside the pixel data: the header stays sound
    bundle.add("noise", png);
    bundle.add("broken", broken);
    bundle.add("hidden", png);
    const auto transparent = UIImage::imageWithPixels(
        kWarmUpPictureSide, kWarmUpPictureSide,
        std::vector<std::uint8_t>(static_cast<std::size_t>(kWarmUpPictureSide) * kWarmUpPictureSide * 4, 0));
    struct Case {
        std::string name;
        Ref<UIImage> decoded;
    };
    const std::vector<Case> cases = {{"noise", UIImage::imageWithData(png)}, {"broken", transparent}};

    PictureWarmUp::start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = warmUpPictureExpected(c.decoded);
        ASSERT_TRUE(expected);
        const auto picture = UIImage::imageNamed(c.name);
        ASSERT_TRUE(picture);
        auto view = New<UIImageView>(CGRect{});
        view->setImage(picture);
        Ref<UIView> screen = warmUpPictureScreen(view);
        // A hidden subtree is not drawn, so its picture is not converted ahead.
        auto hiddenView = New<UIImageView>(UIImage::imageNamed("hidden"));
        auto hiddenParent = New<UIView>(CGRect{0, 0, 10, 10});
        hiddenParent->setHidden(true);
        hiddenParent->addSubview(hiddenView);
        screen->addSubview(hiddenParent);

        const std::size_t conversionsBefore = RenderContext::pictureConversions();
        PictureWarmUp::prepare(ShownContent::of(*screen).pictures);
        PictureWarmUp::prepare(ShownContent::of(*screen).pictures);  // queued again: converted once
        PictureWarmUp::waitUntilIdle();
        EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore + 1);  // converted on a worker
        const auto drawn = ViewRenderer::renderToImage(screen, 2);
        EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore + 1);  // the draw used it
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->pixels().rgba == expected->pixels().rgba);
        EXPECT_EQ(picture->pixels().rgba, c.decoded->pixels().rgba);
    }
    PictureWarmUp::stop();
}

TEST(PictureWarmUpTest, NothingIsConvertedAheadUnlessStarted) {
    PictureWarmUp::stop();
    WarmUpPictureBundle bundle("warm-up-off");
    bundle.add("noise", warmUpPicturePng());
    const auto picture = UIImage::imageNamed("noise");
    ASSERT_TRUE(picture);
    auto view = New<UIImageView>(picture);
    Ref<UIView> screen = warmUpPictureScreen(view);
    const std::size_t conversionsBefore = RenderContext::pictureConversions();
    PictureWarmUp::prepare(ShownContent::of(*screen).pictures);
    PictureWarmUp::waitUntilIdle();
    EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore);
    ASSERT_TRUE(ViewRenderer::renderToImage(screen, 2));
    EXPECT_EQ(RenderContext::pictureConversions(), conversionsBefore + 1);  // on first draw, as before
}

}  // namespace

// In a fresh process (no other test's threads): when start() returns, each
// worker has made a heap of its own, so threads made to share heaps after it
// (ProcessHeap::shareThreadArenas) cannot take one of theirs.
TEST(PictureWarmUpDeathTest, StartReturnsOnceEachWorkerHasAHeapOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator has no C library arenas";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::size_t before = ProcessHeap::arenaCount();
            PictureWarmUp::start();
            const std::size_t after = ProcessHeap::arenaCount();
            PictureWarmUp::stop();
            std::_Exit(before > 0 && after == before + 2 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}


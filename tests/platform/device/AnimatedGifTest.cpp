// Animated GIFs: decoding with giflib, frames in an image view on the virtual
// clock, the image cache playing a GIF file, and broken GIFs refused clearly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/ArtGifWriter.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/gif/AnimatedGif.h"
#include "device/gif/UIImageView+AnimatedGif.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "network/cache/ImageDownloader.h"
#include "network/http/NSURLError.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

// Small enough to build by hand, yet the corner pixel (0,0) and the centre pixel (2,2) are
// different pixels, so transparency and colour can be checked apart.
constexpr int kSide = 4;

// A frame of one colour, with the top-left pixel transparent when asked.
art::ArtGifFrame solidFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b, int delay, bool clearCorner = false) {
    art::ArtGifFrame frame;
    frame.delayCentiseconds = delay;
    // Appends four bytes for each of the 16 pixels, so a frame holds 64 bytes of RGBA.
    for (int i = 0; i < kSide * kSide; ++i) frame.rgba.insert(frame.rgba.end(), {r, g, b, 255});
    // Byte 3 is the alpha of the first pixel; its colour bytes stay as they were.
    if (clearCorner) frame.rgba[3] = 0;
    return frame;
}

Bytes threeFrameGif() {
    // The delays of 10, 20 and 30 centiseconds differ so that a mixed-up order would show. Only
    // the green frame has the clear corner, which lets a test see whether the red frame before it
    // still shines through.
    auto bytes = art::ArtGifWriter::encode(
        kSide, kSide, {solidFrame(255, 0, 0, 10), solidFrame(0, 255, 0, 20, true), solidFrame(0, 0, 255, 30)},
        nullptr);
    // A failed encode becomes empty bytes, which callers catch by asserting that the bytes are not
    // empty or that they decode.
    return bytes ? Bytes(bytes->begin(), bytes->end()) : Bytes();
}

// Pixels read as 0xRRGGBBAA. A null image gives 0, which matches none of the opaque colours
// expected here, so a missing image fails the comparison instead of crashing the test.
std::uint32_t cornerOf(const Ref<UIImage>& image) { return image ? image->pixelAt(0, 0) : 0; }
std::uint32_t centreOf(const Ref<UIImage>& image) { return image ? image->pixelAt(2, 2) : 0; }

TEST(AnimatedGifTest, DecodesEveryFrameWithItsDelayAndTransparency) {
    const Bytes bytes = threeFrameGif();
    ASSERT_FALSE(bytes.empty());
    std::string problem;
    auto gif = AnimatedGif::decode(bytes, &problem);
    ASSERT_TRUE(gif) << problem;
    EXPECT_EQ(gif->canvasWidth(), kSide);
    ASSERT_EQ(gif->frames().size(), 3u);
    EXPECT_EQ(gif->delaysCentiseconds(), (std::vector<int>{10, 20, 30}));
    // 10 + 20 + 30 centiseconds make 0.6 s.
    EXPECT_DOUBLE_EQ(gif->totalDuration(), 0.6);
    EXPECT_EQ(centreOf(gif->frames()[0]), 0xFF0000FFu);
    EXPECT_EQ(centreOf(gif->frames()[1]), 0x00FF00FFu);
    // The first frame's area was cleared before the second, so its corner is see-through, not red.
    EXPECT_EQ(cornerOf(gif->frames()[1]) & 0xFF, 0u);
    EXPECT_EQ(centreOf(gif->frames()[2]), 0x0000FFFFu);
    // The still image is the first frame, whose corner is opaque red.
    EXPECT_EQ(cornerOf(AnimatedGif::stillImageWithData(bytes)), 0xFF0000FFu);
}

TEST(AnimatedGifTest, FramesAdvanceOnTheVirtualClockEachForItsDelay) {
    auto gif = AnimatedGif::decode(threeFrameGif());
    ASSERT_TRUE(gif);
    auto view = New<UIImageView>();
    UIImageView_AnimatedGif::showAnimatedGif(view, *gif);
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->image(), gif->frames()[0]) << "the first frame is the still image";
    // (seconds to move on, colour then shown)
    const std::vector<std::pair<double, std::uint32_t>> steps = {
        {0.0, 0xFF0000FFu}, {0.09, 0xFF0000FFu}, {0.01, 0x00FF00FFu}, {0.19, 0x00FF00FFu},
        {0.01, 0x0000FFFFu}, {0.29, 0x0000FFFFu}, {0.01, 0xFF0000FFu}, {0.1, 0x00FF00FFu},
    };
    double at = 0;
    // The frames change at 0.1, 0.3 and 0.6 s, and the steps add up to 0, 0.09, 0.10, 0.29, 0.30,
    // 0.59, 0.60 and 0.70. Each change is thus probed 0.01 s before it and again on it. The last
    // two steps show the animation starting over: red at 0.6, then green after red's 0.1 s.
    for (const auto& [step, colour] : steps) {
        RunLoop::main().advance(step);
        at += step;
        EXPECT_EQ(centreOf(view->displayedImage()), colour) << "at " << at << " s";
    }
    // Clearing stops the animation but keeps the still image, so the view falls back to the first
    // frame even though green was showing a moment ago.
    UIImageView_AnimatedGif::clearAnimation(view);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), gif->frames()[0]);
}

TEST(AnimatedGifTest, ABrokenOrHostileGifIsRefusedWithAReason) {
    const Bytes good = threeFrameGif();
    // Makes sure the file is long enough for the fixed cuts below to be taken from real data.
    ASSERT_GT(good.size(), 40u);
    Bytes huge = toBytes("GIF89a");
    // After the signature come width and height as little-endian 16-bit numbers, here 65535 each,
    // then three zero bytes and the trailer. The header is well formed, so the size is what has to
    // be refused.
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x3B});
    Bytes noFrame = toBytes("GIF89a");
    // The same layout with a 4 by 4 canvas: the size is fine, but the trailer follows at once and
    // there is no frame to show.
    noFrame.insert(noFrame.end(), {0x04, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x3B});
    // The cut at 9 bytes keeps the six-byte signature and only three bytes of the screen
    // description. The cut at 820 keeps the 818 bytes of headers and two more, so the first frame
    // has begun but its pixels are not complete.
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"signature only", toBytes("GIF89a")},
        {"not a GIF", toBytes("\x89PNG\r\n\x1a\n0000")},
        {"header cut short", Bytes(good.begin(), good.begin() + 9)},
        // Header 13, colour table 768, loop block 19, frame control 8, frame header 10, then its pixels.
        {"first frame cut short", Bytes(good.begin(), good.begin() + 820)},
        {"canvas too large", huge},
        {"no frame", noFrame},
    };
    // Each input goes through all three ways in: the decoder, the still image and the image view.
    // Each has to refuse it, and the decoder must also fill in a reason.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::string problem;
        EXPECT_FALSE(AnimatedGif::decode(bytes, &problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_FALSE(AnimatedGif::stillImageWithData(bytes));
        auto view = New<UIImageView>();
        EXPECT_FALSE(UIImageView_AnimatedGif::showGifData(view, bytes));
        // The view started without an image, and a refused GIF must not leave one behind.
        EXPECT_FALSE(view->image());
    }
}

TEST(AnimatedGifTest, AFileCutAfterWholeFramesKeepsThem) {
    const Bytes good = threeFrameGif();
    auto full = AnimatedGif::decode(good);
    ASSERT_TRUE(full);
    // Cut one byte at a time from the end until a frame is lost: the frames before it stay.
    std::size_t kept = 3;
    // Shortens the file until no frame is left, or stops at 20 bytes if that comes first. The
    // whole file is not tried again, so the first cut is already one byte short.
    for (std::size_t size = good.size() - 1; size > 20 && kept > 0; --size) {
        auto cut = AnimatedGif::decode(Bytes(good.begin(), good.begin() + static_cast<long>(size)));
        // A null result counts as zero frames, which also ends the loop.
        const std::size_t frames = cut ? cut->frames().size() : 0;
        // Taking bytes away may keep the count or lower it, never raise it. Storing the new count
        // makes each round compare with the cut just before it, for example 3, 3, 2, 2, 1, 0.
        EXPECT_LE(frames, kept);
        kept = frames;
        if (cut) {
            // Whatever is lost from the end, the first frame that remains must still be the whole
            // red one.
            EXPECT_EQ(centreOf(cut->frames()[0]), 0xFF0000FFu);
        }
    }
}

TEST(AnimatedGifTest, TheImageCachePlaysAGifFileAndKeepsThePlaceholderForABrokenOne) {
    const auto folder = Sandbox::temporary();
    const auto goodPath = folder / "badge.gif";
    const auto brokenPath = folder / "broken.gif";
    const Bytes good = threeFrameGif();
    std::ofstream(goodPath, std::ios::binary).write(reinterpret_cast<const char*>(good.data()),
                                                    static_cast<std::streamsize>(good.size()));
    // The signature and a single byte of the screen description: it looks like a GIF but cannot be
    // decoded.
    std::ofstream(brokenPath, std::ios::binary) << "GIF89a\x04";
    // File URLs load only from folders that were let through, so this has to come before the first
    // request.
    ImageDownloader::shared().allowLocalFolder(folder.string());

    auto placeholder = UIImage::imageWithPixels(1, 1, {9, 9, 9, 255});
    auto view = New<UIImageView>();
    // The completion sets this flag by reference, and runUntil turns the loop until it is set, for
    // at most 5 seconds. The flag has to be lowered again before each new request, or the wait
    // would end at once.
    bool done = false;
    UIImageView_WebCache::setImageWithURL(view, "file://" + goodPath.string(), placeholder,
                                          [&](const Ref<UIImage>& image, const Ref<NSError>&) {
                                              EXPECT_EQ(cornerOf(image), 0xFF0000FFu);
                                              done = true;
                                          });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    EXPECT_TRUE(view->isAnimating());
    // The image view shows its images for equal times, so a frame is repeated once for each 0.1 s
    // of its delay: 1 + 2 + 3 = 6 images.
    EXPECT_EQ(view->animationImages().size(), 6u) << "frames repeated for delays of 1, 2 and 3 tenths";

    auto other = New<UIImageView>();
    done = false;
    Ref<NSError> failure;
    UIImageView_WebCache::setImageWithURL(other, "file://" + brokenPath.string(), placeholder,
                                          [&](const Ref<UIImage>& image, const Ref<NSError>& error) {
                                              EXPECT_FALSE(image);
                                              failure = error;
                                              done = true;
                                          });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    // The broken file reports an error and no image, and the placeholder given with the request
    // stays in place.
    EXPECT_EQ(other->image(), placeholder);
    EXPECT_FALSE(other->isAnimating());

    // A still picture loaded into the first view ends its animation.
    done = false;
    // The missing file lies in the allowed folder, so the request gets past the folder check and
    // fails at loading. The view was still playing the earlier GIF, which has to stop so that the
    // placeholder can be seen.
    UIImageView_WebCache::setImageWithURL(view, "file://" + (folder / "missing.gif").string(), placeholder,
                                          [&](const Ref<UIImage>&, const Ref<NSError>& error) {
                                              EXPECT_TRUE(error);
                                              done = true;
                                          });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->image(), placeholder);
}

TEST(AnimatedGifTest, FileUrlsOutsideTheAllowedFoldersAreRefused) {
    const auto allowed = Sandbox::temporary() / "allowed";
    // The name begins with the whole text of the allowed folder's name, so a plain comparison of
    // leading characters would let it through. The check has to work on whole path parts.
    const auto outside = Sandbox::temporary() / "allowed-not";
    std::filesystem::create_directories(allowed);
    std::filesystem::create_directories(outside);
    const Bytes good = threeFrameGif();
    // The same good GIF goes into both folders, so a refusal can only come from where the file
    // lies and not from what it holds.
    for (const auto& folder : {allowed, outside})
        std::ofstream(folder / "badge.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    ImageDownloader::shared().allowLocalFolder(allowed.string());

    struct Case {
        std::string path;
        bool loads;
    };
    const std::vector<Case> cases = {
        {(allowed / "badge.gif").string(), true},
        {(outside / "badge.gif").string(), false},                      // a sibling whose name only starts alike
        {(allowed / ".." / "allowed-not" / "badge.gif").string(), false},  // climbing out of the folder
        {"/etc/passwd", false},
    };
    // A fresh view, flag and error for each path keep one case from passing on the result of
    // another.
    for (const auto& c : cases) {
        auto view = New<UIImageView>();
        bool done = false;
        Ref<NSError> failure;
        UIImageView_WebCache::setImageWithURL(view, "file://" + c.path, nullptr,
                                              [&](const Ref<UIImage>&, const Ref<NSError>& error) {
                                                  failure = error;
                                                  done = true;
                                              });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5)) << c.path;
        // No error must mean that the path was meant to load. For the rest, the next line asks for
        // the bad-URL code, which tells a refused place from a file that could not be read.
        EXPECT_EQ(!failure, c.loads) << c.path;
        if (!c.loads && failure) { EXPECT_EQ(failure->code(), NSURLErrorBadURL) << c.path; }
    }
}

}  // namespace

TEST(AnimatedGifTest, AnAppFilePlaysByItsPathAndItsSiblingFoldersStayClosed) {
    // A folder name with a space and Chinese text: the path goes into the URL encoded.
    const auto folder = Sandbox::temporary() / "App Files 红包";
    const auto other = Sandbox::temporary() / "Other";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(other);
    const Bytes good = threeFrameGif();
    for (const auto& dir : {folder, other})
        std::ofstream(dir / "open.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));

    auto view = New<UIImageView>();
    bool done = false;
    // Takes a plain path and not a URL, so the test neither encodes the space and the Chinese text
    // nor lets the folder through by itself.
    UIImageView_WebCache::setImageWithAppFile(view, (folder / "open.gif").string(), nullptr,
                                              [&](const Ref<UIImage>& image, const Ref<NSError>& error) {
                                                  EXPECT_FALSE(error);
                                                  EXPECT_EQ(cornerOf(image), 0xFF0000FFu);
                                                  done = true;
                                              });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    EXPECT_TRUE(view->isAnimating());

    // Only that folder was let through: a URL into the other one is still refused.
    auto outside = New<UIImageView>();
    done = false;
    Ref<NSError> failure;
    // Both folders share a parent and hold the same GIF, so the refusal shows that playing one app
    // file did not open the folder above it.
    UIImageView_WebCache::setImageWithURL(outside, "file://" + (other / "open.gif").string(), nullptr,
                                          [&](const Ref<UIImage>&, const Ref<NSError>& error) {
                                              failure = error;
                                              done = true;
                                          });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 5));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), NSURLErrorBadURL);
    EXPECT_FALSE(outside->isAnimating());
}

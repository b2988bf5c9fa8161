// The app's image cache by URL and the image-view loading on top of it.
#include <gtest/gtest.h>

#include "WelcomeTestSupport.h"
#include "device/imagecache/ImageCache.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

using namespace welcometest;

namespace {

// Runs the image cache directly by key, then through prefetching and image views that download
// from a local HTTP server. Each test has its own fixture and so its own server, while the cache
// is one shared object reached through ImageCache::shared(), so keys and limits set in one test
// can be seen by the next one in the same process. Downloads finish asynchronously: a test
// registers a reply, starts the load and waits on a flag that the completion block sets. The
// blocks capture locals by reference, so the wait has to come before those locals go out of scope.
class ImageCacheTest : public ::testing::Test {
protected:
    // The body is copied by iterator range, so zero bytes inside the picture data survive. The
    // reply must be registered before a load asks for the path; the returned string is the full
    // URL, which is also the cache key.
    std::string route(const std::string& path, const Bytes& body, const std::string& type = "image/png",
                      int status = 200) {
        server.reply("GET", path, {status, type, std::string(body.begin(), body.end())});
        return server.url(path);
    }
    std::size_t hits(const std::string& path) {
        std::size_t n = 0;
        // The comparison adds 1 for a matching request and 0 for another, so n ends as the number
        // of times the path was fetched.
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }
    testsupport::HttpTestServer server;
};

TEST_F(ImageCacheTest, HitInMemoryThenOnDiskAfterARestart) {
    const std::string url = "http://127.0.0.1:9/a.png";
    EXPECT_FALSE(ImageCache_WebImage::imageFromCacheForKey(url)) << "miss";
    EXPECT_FALSE(ImageCache_WebImage::imageExistsForKey(url));
    ASSERT_TRUE(ImageCache_WebImage::storeImage(solidImage(6, 4), url));
    auto image = ImageCache_WebImage::imageFromCacheForKey(url);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 6);
    EXPECT_EQ(image->pixelAt(0, 0), 0x3366ccffu);

    // Dropping the memory entries leaves the state a restart would: what is found from here on has
    // to come from disk.
    ImageCache::shared().clearMemory();
    EXPECT_TRUE(ImageCache::shared().diskImageExists(url));
    EXPECT_TRUE(ImageCache_WebImage::imageExistsForKey(url)) << "read back from Library/Caches";
    // A null picture and an empty key are refused with a plain false or null, so callers need no
    // check of their own.
    EXPECT_FALSE(ImageCache_WebImage::storeImage(nullptr, url));
    EXPECT_FALSE(ImageCache_WebImage::imageFromCacheForKey(""));
}

TEST_F(ImageCacheTest, DamagedDataReadsAsNoPictureAndLeavesTheCache) {
    const std::string url = "http://127.0.0.1:9/broken.png";
    // The bytes open with the genuine PNG signature, so a look at the first eight bytes would
    // accept them; the failure has to come from decoding the rest.
    auto broken = toBytes("\x89PNG\r\n\x1a\nnot really");
    // Stored as raw data, because storeImage takes a decoded picture and could not put broken
    // bytes into the cache.
    ImageCache::shared().storeImageData(std::make_shared<const Bytes>(broken), url);
    EXPECT_FALSE(ImageCache_WebImage::imageFromCacheForKey(url));
    EXPECT_FALSE(ImageCache::shared().imageExists(url)) << "removed, so that it can be fetched again";
}

TEST_F(ImageCacheTest, MemoryCostLimitEvictsTheLeastRecentlyUsed) {
    auto& cache = ImageCache::shared();
    // The limit belongs to the shared cache, so the old value is kept and put back at the end for
    // the tests that follow.
    const auto old = cache.maxMemoryCost();
    const auto png = pngData(32, 32);
    // Room for two and a half pictures. If one took 100 bytes the limit would be 250: two cost 200
    // and fit, a third makes 300, and dropping the oldest brings the cost back to 200.
    cache.setMaxMemoryCost(png.size() * 2 + png.size() / 2);
    for (const char* key : {"http://h/1", "http://h/2", "http://h/3"}) {
        ASSERT_TRUE(ImageCache_WebImage::storeImage(solidImage(32, 32), key, false));
    }
    EXPECT_FALSE(cache.imageDataFromMemoryCache("http://h/1"));
    EXPECT_TRUE(cache.imageDataFromMemoryCache("http://h/2"));
    EXPECT_TRUE(cache.imageDataFromMemoryCache("http://h/3"));
    EXPECT_LE(cache.memoryCost(), cache.maxMemoryCost());
    cache.setMaxMemoryCost(old);
}

TEST_F(ImageCacheTest, PrefetchDownloadsOnlyPictures) {
    const auto good = route("/good.png", pngData(4, 4));
    const auto page = route("/page.png", toBytes("<html>error</html>"), "text/html");
    const auto missing = route("/missing.png", {}, "image/png", 404);
    // Stays empty until the completion block runs, which keeps "not finished yet" apart from a
    // finished result of zero and zero.
    std::optional<std::pair<std::size_t, std::size_t>> result;
    ImageCache_WebImage::prefetch({good, page, missing}, [&](std::size_t ok, std::size_t failed) {
        result = {ok, failed};
    });
    ASSERT_TRUE(testenv::waitFor([&] { return result.has_value(); }));
    // One picture succeeds. The HTML page counts as failed despite its status 200 and its .png
    // path, and the 404 is the second failure.
    EXPECT_EQ(*result, (std::pair<std::size_t, std::size_t>{1, 2}));
    EXPECT_TRUE(ImageCache_WebImage::imageExistsForKey(good));
    EXPECT_FALSE(ImageCache::shared().imageExists(page));
    EXPECT_FALSE(ImageCache::shared().imageExists(missing));
}

TEST_F(ImageCacheTest, ImageViewShowsThePlaceholderThenThePicture) {
    const auto url = route("/pic.png", pngData(5, 3));
    auto imageView = New<UIImageView>();
    auto placeholder = solidImage(1, 1, 0x000000ff);
    Ref<UIImage> delivered;
    bool done = false;
    UIImageView_WebCache::setImageWithURL(imageView, url, placeholder, [&](const Ref<UIImage>& image, const Ref<NSError>&) {
        delivered = image;
        done = true;
    });
    // Checked before any wait, so the placeholder has to be set inside the call itself.
    EXPECT_EQ(imageView->image(), placeholder);
    ASSERT_TRUE(testenv::waitFor([&] { return done; }));
    ASSERT_TRUE(imageView->image());
    EXPECT_EQ(imageView->image()->pixelWidth(), 5);
    EXPECT_EQ(delivered->pixelWidth(), 5);

    // From memory now: shown inside the call, no second download.
    auto other = New<UIImageView>();
    UIImageView_WebCache::setImageWithURL(other, url);
    ASSERT_TRUE(other->image());
    EXPECT_EQ(hits("/pic.png"), 1u);
}

TEST_F(ImageCacheTest, FailedLoadsKeepThePlaceholder) {
    const auto missing = route("/none.png", {}, "image/png", 404);
    // Three ways to fail: a 404 from the server, an empty string and text that is no URL. The last
    // two must still call the completion block, or the wait below would run out.
    for (const std::string& url : {missing, std::string(), std::string("not a url")}) {
        auto imageView = New<UIImageView>();
        auto placeholder = solidImage(2, 2);
        bool done = false;
        Ref<NSError> error;
        UIImageView_WebCache::setImageWithURL(imageView, url, placeholder, [&](const Ref<UIImage>&, const Ref<NSError>& e) {
            error = e;
            done = true;
        });
        ASSERT_TRUE(testenv::waitFor([&] { return done; })) << url;
        EXPECT_TRUE(error) << url;
        EXPECT_EQ(imageView->image(), placeholder) << url;
    }
}

TEST_F(ImageCacheTest, ANewLoadOfTheSameViewCancelsTheOldOne) {
    // The lambda names the picture data because both iterators must come from the same container;
    // two calls to pngData would give two. The last field, true, holds the reply back until
    // release().
    server.reply("GET", "/slow.png", {200, "image/png", [] {
                                          auto b = pngData(9, 9);
                                          return std::string(b.begin(), b.end());
                                      }(),
                                      true});
    const auto fast = route("/fast.png", pngData(2, 2));
    auto imageView = New<UIImageView>();
    int slowCompletions = 0;
    UIImageView_WebCache::setImageWithURL(imageView, server.url("/slow.png"), nullptr,
                                          [&](const Ref<UIImage>&, const Ref<NSError>&) { ++slowCompletions; });
    bool fastDone = false;
    UIImageView_WebCache::setImageWithURL(imageView, fast, nullptr,
                                          [&](const Ref<UIImage>&, const Ref<NSError>&) { fastDone = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return fastDone; }));
    // The slow reply arrives last: it must not replace the picture.
    server.release();
    // Gives the released reply time to be handled; without it the checks below could pass merely
    // because nothing had arrived yet.
    testenv::settle();
    EXPECT_EQ(imageView->image()->pixelWidth(), 2);
    // The replaced load ends silently: its block is not called, not even with an error.
    EXPECT_EQ(slowCompletions, 0);
}

}  // namespace

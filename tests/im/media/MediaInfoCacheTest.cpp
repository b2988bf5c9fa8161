/*
 * Tests the caches that fill media views: voice information kept in memory and on disk, durations
 * shown in labels, and first frames of videos shown in image views. The first request for a key
 * goes to the slower source and answers through the run loop; later ones are answered from the
 * cache. Views can be given a new URL while an old answer is still on its way, so several tests
 * check that the last URL decides what is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "community/media/OVVoiceExinfoCache.h"
#include "community/media/UIImageView+VideoThumbnail.h"
#include "community/media/UILabel+VoiceDuration.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "device/imagecache/ImageCache.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace fs = std::filesystem;

namespace {
// Initialising this constant runs the lambda, which registers the hook before the tests run.
// Without the reset, a duration kept from one test could spare the next one its request and upset
// the request count.
const bool kMediaInfoResetRegistered = [] {
    testenv::addResetHook([] { UILabel_VoiceDuration::resetCacheForTesting(); });
    return true;
}();

std::string writeTestMovie(const std::string& name, std::uint8_t tone, double seconds) {
    const auto path = (Sandbox::temporary() / name).string();
    // 4 by 2 pixels of 4 bytes each make the 32 bytes. The tests recognise the frame later by its
    // width of 4.
    MovieFile::write(path, UIImage::imageWithPixels(4, 2, std::vector<std::uint8_t>(32, tone)), seconds);
    return path;
}
}  // namespace

TEST(VoiceExinfoCache, DiskAnswersOnceThenMemoryAnswersAtOnce) {
    const Value info = Value::parse(R"({"streams":[{"duration":"3.97"}]})");
    const std::string key = "http://storage.example/a.amr?avinfo";
    // The last argument has the entry written to disk as well, which the lookup after the reset
    // depends on.
    OVVoiceExinfoCache::sharedVoiceExinfoCache()->storeExinfo(info, key, true);
    OVVoiceExinfoCache::resetForTesting();  // memory gone, disk stays
    auto cache = OVVoiceExinfoCache::sharedVoiceExinfoCache();
    EXPECT_TRUE(fs::exists(cache->defaultFilePathForKey(key)));
    std::vector<int> sources;
    // Source 1 means disk and 0 means memory. A disk lookup returns an operation and answers
    // later, when the run loop runs.
    auto operation = cache->queryDiskCacheForKey(key, [&](const std::optional<Value>& found, auto source) {
        EXPECT_EQ(found, info);
        sources.push_back(source);
    });
    EXPECT_TRUE(operation);
    testenv::settle();
    EXPECT_EQ(sources, std::vector<int>{1});
    // The disk answer has filled the memory, so the block runs before the call returns and there
    // is no operation to cancel. The next line checks this without settling.
    EXPECT_FALSE(cache->queryDiskCacheForKey(key, [&](const auto&, auto source) { sources.push_back(source); }));
    EXPECT_EQ(sources, (std::vector<int>{1, 0}));

    // A cancelled lookup never answers.
    bool answered = false;
    auto cancelled = cache->queryDiskCacheForKey(std::string("http://storage.example/b.amr?avinfo"),
                                                 [&](const auto&, auto) { answered = true; });
    ASSERT_TRUE(cancelled);
    cancelled->cancel();
    // Gives a late answer the chance to arrive; checking straight after cancel() would prove
    // nothing.
    testenv::settle();
    EXPECT_FALSE(answered);
}

TEST(VoiceDurationLabel, AsksTheStorageOnceAndShowsTheLastURLsAnswer) {
    testsupport::HttpTestServer storage;
    storage.reply("GET", "/a.amr", {200, "text/plain", R"({"streams":[{"duration":"12.968"}]})"});
    storage.reply("GET", "/b.amr", {200, "text/plain", R"({"streams":[{"duration":"3.97"}]})", true});
    auto label = New<UILabel>();
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, storage.url("/a.amr?avinfo"));
    testenv::settle();
    // The fraction is dropped, not rounded: 12.968 shows as 12, not 13.
    EXPECT_EQ(label->text(), "12\"");
    auto other = New<UILabel>();
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(other, storage.url("/a.amr?avinfo"));
    testenv::settle();
    EXPECT_EQ(other->text(), "12\"");
    // The second label was answered from the cache, so the server saw one request for two labels.
    EXPECT_EQ(storage.requestCount(), 1u);

    // A URL given while the answer for the previous one is still out wins.
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, storage.url("/b.amr?avinfo"));
    // The request for b must really be out before the label goes back to a; its reply stays held
    // until release().
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return storage.heldCount() == 1; }, 10));
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, storage.url("/a.amr?avinfo"));
    storage.release();
    testenv::settle();
    // The late answer for b would show 3, so the text proves it was ignored.
    EXPECT_EQ(label->text(), "12\"");
    EXPECT_EQ(UILabel_VoiceDuration::ov_videoURL(label.get()), storage.url("/a.amr?avinfo"));

    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, "file:///etc/hosts?avinfo");
    testenv::settle();
    // An address that is not fetched clears the label instead of leaving the previous duration
    // standing.
    EXPECT_EQ(label->text(), "");
}

TEST(VideoThumbnail, GrabsTheFirstFrameOnceAndServesItFromTheCache) {
    const std::string movie = writeTestMovie("clip.mp4", 200, 3);
    auto view = New<UIImageView>(CGRect{0, 0, 80, 80});
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(view, movie);
    testenv::settle();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelWidth(), 4);
    // With the movie gone, the second view can get its picture from the cache alone.
    fs::remove(movie);
    auto reused = New<UIImageView>(CGRect{0, 0, 80, 80});
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(reused, movie);
    // No settling in between: a cached frame is set before the call returns.
    ASSERT_TRUE(reused->image());
    EXPECT_EQ(reused->image()->pixelWidth(), 4);
    // An empty URL takes the old picture away, so a reused view does not keep it.
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(reused, "");
    EXPECT_FALSE(reused->image());
}

TEST(VideoThumbnail, AReplacedRequestIsNotShown) {
    const std::string first = writeTestMovie("first.mp4", 10, 2);
    const std::string second = (Sandbox::temporary() / "second.mp4").string();
    // The second movie is 6 pixels wide (6 * 2 * 4 = 48 bytes), so the width tells which request
    // won.
    MovieFile::write(second, UIImage::imageWithPixels(6, 2, std::vector<std::uint8_t>(48, 90)), 2);
    auto view = New<UIImageView>(CGRect{0, 0, 80, 80});
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(view, first);
    // Follows without a run loop turn, so the first request has not delivered its frame yet.
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(view, second);
    testenv::settle();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelWidth(), 6);
    // The first frame was still cached for the next request.
    EXPECT_TRUE(ImageCache_WebImage::imageFromCacheForKey(first));
}

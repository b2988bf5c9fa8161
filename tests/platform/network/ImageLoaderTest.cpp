/*
 * Runs an image loader with its cache and downloader against a test HTTP server and checks which
 * picture arrives, from which cache and after how many requests. A test starts a load, then pumps
 * with testenv::waitFor until a flag set by the completion turns true. The server's request count
 * is the proof that a cache hit or a shared download spared a transfer. Where a callback must stay
 * silent, the test first waits for the downloads to end and runs what is due on the main run loop,
 * since a late answer could otherwise go unseen.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "network/cache/ImageLoader.h"
#include "network/http/NSURLError.h"
#include "NetworkTestSupport.h"

using testsupport::CannedReply;
using testsupport::HttpTestServer;

namespace {

// The eight-byte PNG signature followed by the payload, so png("A") is nine bytes long. No picture
// is decoded here; the one-letter payload tells the replies apart.
std::string png(const std::string& payload) { return std::string("\x89PNG\r\n\x1a\n") + payload; }

// An image view as the loader sees it.
class FakeImageView : public NSObject, public ImageLoadTarget {
public:
    // Drops the image, so a view reused for another load cannot pass a check with its earlier
    // picture.
    void imageLoadShowPlaceholder(const Ref<NSObject>& placeholder) override {
        shown = placeholder;
        image.reset();
    }
    // Leaves shown alone, so a test can check the placeholder and the image separately.
    void imageLoadShowImageData(const std::shared_ptr<const Bytes>& data) override {
        image = data;
        ++imagesShown;
    }
    Ref<NSObject> shown;
    std::shared_ptr<const Bytes> image;
    int imagesShown = 0;
};

// Held by a shared pointer in both the test and the completion, so an answer that comes after the
// test has dropped its copy still writes to live memory.
struct LoadResult {
    bool done = false;
    int calls = 0;
    ImageData data;
    Ref<NSError> error;
    ImageCacheType type = ImageCacheType::None;
};

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.reply("GET", "/a.png", {200, "image/png", png("A")});
        server.reply("GET", "/b.png", {200, "image/png", png("B")});
        // The last value makes the server hold the reply until release() is called, so a test can
        // act while the download is under way.
        server.reply("GET", "/slow.png", {200, "image/png", png("S"), true});
        // Status 200 with a body that is no picture: the transfer succeeds, yet the load must
        // fail.
        server.reply("GET", "/page.png", {200, "text/html", "<html>moved</html>"});
    }

    // Returns at once. The result is already filled on a memory hit; otherwise the caller waits
    // for done before reading the other fields.
    std::shared_ptr<LoadResult> load(const std::string& url) {
        auto result = std::make_shared<LoadResult>();
        loader.loadImage(url, [result](ImageData data, const Ref<NSError>& error, ImageCacheType type, const std::string&) {
            result->done = true;
            ++result->calls;
            result->data = data;
            result->error = error;
            result->type = type;
        });
        return result;
    }

    // The loader is built from the cache and the downloader, so it has to be declared after them.
    // Destruction runs the other way: the loader goes first and the server last.
    HttpTestServer server;
    ImageCache cache{"loader-test"};
    ImageDownloader downloader;
    ImageLoader loader{cache, downloader};
};

TEST_F(ImageLoaderTest, LoadsFromTheNetworkThenFromMemoryThenFromDisk) {
    const std::string url = server.url("/a.png");
    auto first = load(url);
    testenv::waitFor([&] { return first->done; });
    // The streamed message is evaluated only when the assertion fails, so the null error of a good
    // load is not dereferenced.
    ASSERT_TRUE(first->data) << first->error->localizedDescription();
    EXPECT_EQ(toString(*first->data), png("A"));
    EXPECT_EQ(first->type, ImageCacheType::None);
    EXPECT_TRUE(loader.cachedImageExistsForURL(url));

    auto second = load(url);
    EXPECT_TRUE(second->done);  // a memory hit answers inside the call
    EXPECT_EQ(second->type, ImageCacheType::Memory);

    // Empties memory but not the disk, which forces the third load down to the disk copy.
    cache.clearMemory();
    auto third = load(url);
    testenv::waitFor([&] { return third->done; });
    EXPECT_EQ(third->type, ImageCacheType::Disk);
    EXPECT_EQ(toString(*third->data), png("A"));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageLoaderTest, RequestsForOneURLShareOneDownload) {
    // Nothing is pumped between the two calls, so the second load is made while the first is still
    // unanswered.
    auto a = load(server.url("/b.png"));
    auto b = load(server.url("/b.png"));
    testenv::waitFor([&] { return a->done && b->done; });
    EXPECT_TRUE(a->data && b->data);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageLoaderTest, CancellingOneOfTwoSharingLoadsLeavesTheOtherItsPicture) {
    bool cancelledCalled = false;
    // The token stands for this one caller, not for the download, which the second load still
    // needs.
    const auto token = loader.loadImage(server.url("/b.png"), [&](auto, auto, auto, auto) { cancelledCalled = true; });
    auto kept = load(server.url("/b.png"));
    loader.cancelLoad(token);
    testenv::waitFor([&] { return kept->done; });
    EXPECT_TRUE(kept->data);
    EXPECT_FALSE(cancelledCalled);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ImageLoaderTest, ATargetShowsThePlaceholderThenOnlyItsLatestImage) {
    auto view = New<FakeImageView>();
    auto placeholder = New<NSObject>();
    int slowCalls = 0;
    loader.setImage(view, server.url("/slow.png"), placeholder, [&](auto, auto, auto, auto) { ++slowCalls; });
    EXPECT_EQ(view->shown, placeholder);
    // The cancel below should hit a request the server already has, not one that is still unsent.
    testenv::waitFor([&] { return server.requestCount() == 1; });

    // Reused for another row: the first load is cancelled.
    bool done = false;
    loader.setImage(view, server.url("/a.png"), placeholder, [&](auto, auto, auto, auto) { done = true; });
    testenv::waitFor([&] { return done; });
    ASSERT_TRUE(view->image);
    EXPECT_EQ(toString(*view->image), png("A"));
    // A count of 2 would mean that the slow picture was shown as well, even if it was replaced
    // afterwards.
    EXPECT_EQ(view->imagesShown, 1);
    // First the cancelled transfer has to end, then anything it queued for the main loop has to
    // run; before that, zero slow calls would prove nothing.
    testenv::waitFor([&] { return downloader.currentDownloadCount() == 0; });
    RunLoop::main().runDue();
    EXPECT_EQ(slowCalls, 0);
}

// A cell set up twice for the same picture: the first download is cancelled
// and a new one of the same URL starts before the transfer thread has ended
// the old one. The old one's end (cancelled) must not answer the new one.
// Repeated: which thread gets there first is up to the scheduler.
TEST_F(ImageLoaderTest, ADownloadStartedAgainAfterItsCancelGetsItsOwnPicture) {
    constexpr int kRounds = 30;
    int pictures = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The query gives each round a URL of its own, while both downloads of a round use the
        // same one.
        const std::string url = server.url("/slow.png?round=" + std::to_string(round));
        const auto abandoned = downloader.downloadImage(url, [](ImageData, const Ref<NSError>&) {
            ADD_FAILURE() << "a cancelled download answered";
        });
        ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == 1; }));
        downloader.cancel(abandoned);
        bool done = false;
        ImageData data;
        Ref<NSError> error;
        downloader.downloadImage(url, [&](ImageData d, const Ref<NSError>& e) {
            data = d;
            error = e;
            done = true;
        });
        // The new request reaches the server (the cancelled one may still be held there).
        ASSERT_TRUE(testenv::waitFor([&] { return server.requestCount() == 2u * (round + 1); }));
        // Released only once both requests of the round have arrived: 2 in all in round 0, 60 in
        // round 29. The new download therefore cannot finish before the old one's cancel has been
        // dealt with alongside it.
        server.release();
        ASSERT_TRUE(testenv::waitFor([&] { return done; }));
        EXPECT_FALSE(error) << "round " << round << ": " << error->localizedDescription();
        if (data && toString(*data) == png("S")) ++pictures;
        // The next round waits for exactly one held request, so this round's transfers must be
        // over first.
        ASSERT_TRUE(testenv::waitFor([&] { return downloader.currentDownloadCount() == 0; }));
    }
    EXPECT_EQ(pictures, kRounds);
}

TEST_F(ImageLoaderTest, FailedLoadsLeaveThePlaceholderAndCacheNothing) {
    struct Case {
        std::string url;
        long code;
    };
    // One path without a reply, one reply that is no picture, and two texts that are no URL: each
    // kind has its own error code.
    for (const Case& c : {Case{server.url("/missing.png"), NSURLErrorBadServerResponse},
                          Case{server.url("/page.png"), NSURLErrorCannotDecodeContentData},
                          Case{"", NSURLErrorBadURL}, Case{"not a url", NSURLErrorBadURL}}) {
        auto view = New<FakeImageView>();
        auto placeholder = New<NSObject>();
        Ref<NSError> error;
        bool done = false;
        loader.setImage(view, c.url, placeholder, [&](ImageData, const Ref<NSError>& e, auto, auto) {
            error = e;
            done = true;
        });
        testenv::waitFor([&] { return done; });
        ASSERT_TRUE(error) << c.url;
        EXPECT_EQ(error->code(), c.code) << c.url;
        EXPECT_EQ(view->shown, placeholder);
        EXPECT_FALSE(view->image);
        EXPECT_FALSE(loader.cachedImageExistsForURL(c.url));
    }
    // Checked once after the loop, so it covers all four failures.
    EXPECT_EQ(cache.diskCount(), 0u);
}

TEST_F(ImageLoaderTest, ATargetGoneBeforeTheImageArrivesIsLeftAlone) {
    auto view = New<FakeImageView>();
    bool done = false;
    ImageData delivered;
    loader.setImage(view, server.url("/b.png"), nullptr, [&](ImageData data, auto, auto, auto) {
        delivered = data;
        done = true;
    });
    // Drops the test's reference before the loop is pumped. The completion must still get the
    // data, though there is no view left to show it.
    view.reset();
    testenv::waitFor([&] { return done; });
    EXPECT_TRUE(delivered);
}

TEST_F(ImageLoaderTest, PrefetchLoadsWhatIsNotCachedYet) {
    auto warm = load(server.url("/a.png"));
    testenv::waitFor([&] { return warm->done; });
    // Starting at 99 keeps untouched counters from passing for real results.
    std::size_t finished = 99, failed = 99;
    bool done = false;
    loader.prefetchURLs({server.url("/a.png"), server.url("/b.png"), server.url("/missing.png")},
                        [&](std::size_t f, std::size_t x) {
                            finished = f;
                            failed = x;
                            done = true;
                        });
    testenv::waitFor([&] { return done; });
    // The picture already cached counts as finished: a and b make 2, the missing one is the 1
    // failure.
    EXPECT_EQ(finished, 2u);
    EXPECT_EQ(failed, 1u);
    EXPECT_TRUE(loader.cachedImageExistsForURL(server.url("/b.png")));
    EXPECT_EQ(server.requestCount(), 3u);  // a once, then b and the missing one
    ASSERT_TRUE(loader.cachedImageDataForURL(server.url("/b.png")));
}

TEST_F(ImageLoaderTest, CancelledPrefetchesReportNothing) {
    bool done = false;
    loader.prefetchURLs({server.url("/slow.png")}, [&](auto, auto) { done = true; });
    testenv::waitFor([&] { return server.requestCount() == 1; });
    loader.cancelPrefetching();
    // The server holds the reply, so this download can end only through the cancel; then the main
    // loop gets its chance to report wrongly.
    testenv::waitFor([&] { return downloader.currentDownloadCount() == 0; });
    RunLoop::main().runDue();
    EXPECT_FALSE(done);
    EXPECT_FALSE(loader.cachedImageExistsForURL(server.url("/slow.png")));
}

}  // namespace

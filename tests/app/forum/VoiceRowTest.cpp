// Voice and video in posts against a loopback storage server: a clip is
// downloaded once, converted and played; one clip plays at a time; taps,
// reuse, broken downloads and leaving screens stop it as they should.
#include <gtest/gtest.h>

#include "community/media/UILabel+VoiceDuration.h"
#include "core/JsonReader.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include <cmath>

#include "device/audio/AmrCodec.h"
#include "device/audio/AudioPlayer.h"
#include "device/audio/AudioSession.h"
#include "device/imagecache/ImageCache.h"
#include "forum/OVAVAudioPlayer.h"
#include "forum/OVPostCellAudioSubView.h"
#include "forum/OVPostCellVideoSubView.h"
#include "forum/OVPostContentVoiceButton.h"
#include "storage/NSFileManager.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Taps voice rows and a video block, and follows a clip from the loopback server through the
// cached .amr and .wav files to the shared player. The rows hold no player of their own: they
// reflect what the one shared player is doing, so a tap or a notification can change a row that
// was not touched. The tests read progress from request counts, files on disk, the row's animation
// and the player's duration.
const bool kVoiceRowResetInstalled [[maybe_unused]] = [] {
    // Runs at static initialisation, before any test. The player, the audio session and the
    // duration cache live as long as the process, so without the reset one test's clip would leak
    // into the next.
    testenv::addResetHook([] {
        OVAVAudioPlayer::resetForTesting();
        AudioSession::shared().resetForTesting();
        UILabel_VoiceDuration::resetCacheForTesting();
    });
    return true;
}();

// Text that does not parse becomes an empty Value, so broken bodies can go through the same table
// as valid ones.
Value parsedOrNull(const char* body) {
    auto value = JsonReader::parse(body);
    return value ? *value : Value();
}

// Encodes a sine tone. The sample count is seconds times the sample rate, and the amplitude of
// 8000 stays well within 16 bits.
std::string amrClip(double seconds) {
    PcmAudio tone;
    tone.samples.resize(static_cast<std::size_t>(seconds * AmrCodec::kSampleRate));
    for (std::size_t i = 0; i < tone.samples.size(); ++i) {
        tone.samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 523 * static_cast<double>(i) / AmrCodec::kSampleRate));
    }
    return toString(AmrCodec::encode(tone));
}

class VoiceRowTest : public ::testing::Test {
protected:
    testsupport::HttpTestServer storage;

    void SetUp() override {
        storage.reply("GET", "/voice/a1/clip.amr", {200, "audio/amr", amrClip(1.0)});
        // Twice as long as the first clip, so the player's duration tells the tests which of the
        // two is loaded.
        storage.reply("GET", "/voice/a2/clip.amr", {200, "audio/amr", amrClip(2.0)});
        // A successful answer whose body has the AMR header and then breaks off, so it fails at
        // conversion; the missing clip below fails already at the download.
        storage.reply("GET", "/voice/broken/clip.amr", {200, "audio/amr", "#!AMR\n\x3c\x01"});
        storage.reply("GET", "/voice/missing/clip.amr", {404, "text/plain", "gone"});
    }
    std::string clip(const std::string& name) { return storage.url("/voice/" + name + "/clip.amr"); }
    Ref<OVPostCellAudioSubView> row(const std::string& url) {
        auto view = New<OVPostCellAudioSubView>();
        view->setFrame(CGRect{0, 0, 300, 30});
        view->layoutIfNeeded();
        view->setAudioUrlString(url);
        return view;
    }
    // The count is the total for this test, since each test has its own server. After the request
    // arrives, the answer still has to be converted and played, which is what settling is for.
    void waitForDownloads(std::size_t count) {
        testenv::waitFor([&] { return storage.requestCount() >= count; });
        testenv::settle();
    }
    static bool animating(const Ref<OVPostCellAudioSubView>& view) { return view->voiceBtn()->voice()->isAnimating(); }
    // The extension picks the stage: .amr is the file as downloaded, .wav the converted one that
    // is played.
    static std::string cached(const std::string& url, const char* ext) {
        return OVPostCellAudioSubView::audioSavePath() + "/" + OVPostCellAudioSubView::cacheNameForUrl(url) + ext;
    }
};

TEST_F(VoiceRowTest, FirstTapDownloadsConvertsAndPlaysUntilTheClipEnds) {
    auto a = row(clip("a1"));
    a->btnContentClick();
    // The spinner covers the time between the tap and the end of the download, so it is checked
    // before waiting.
    EXPECT_TRUE(a->voiceBtn()->indicator()->isAnimating());
    waitForDownloads(1);
    EXPECT_FALSE(a->voiceBtn()->indicator()->isAnimating());
    ASSERT_TRUE(a->isPlaying());
    EXPECT_TRUE(animating(a));
    EXPECT_TRUE(UIDevice::currentDevice()->isProximityMonitoringEnabled());
    EXPECT_EQ(AudioSession::shared().category(), AudioSession::kCategoryPlayback);
    auto player = OVAVAudioPlayer::sharedInstance()->player();
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 1.0);
    EXPECT_TRUE(NSFileManager::defaultManager().fileExists(cached(clip("a1"), ".wav")));

    // Just past the clip's one second, so playback has reached its end.
    RunLoop::main().advance(1.01);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(animating(a));
    EXPECT_FALSE(UIDevice::currentDevice()->isProximityMonitoringEnabled());

    // The second play needs no network.
    a->btnContentClick();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(animating(a));
    EXPECT_EQ(storage.requestCount(), 1u);
}

TEST_F(VoiceRowTest, TappingThePlayingRowStopsItAndAnotherRowTakesOver) {
    auto a = row(clip("a1"));
    auto b = row(clip("a2"));
    a->btnContentClick();
    waitForDownloads(1);
    ASSERT_TRUE(a->isPlaying());
    b->btnContentClick();
    waitForDownloads(2);
    // The second clip took over the shared player, and the first row has to drop its playing state
    // without being tapped.
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(animating(a));
    ASSERT_TRUE(b->isPlaying());
    EXPECT_TRUE(OVAVAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_DOUBLE_EQ(OVAVAudioPlayer::sharedInstance()->player()->duration(), 2.0);
    b->btnContentClick();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_FALSE(animating(b));
    EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(VoiceRowTest, ASecondTapWhileDownloadingStopsAndNothingPlays) {
    // The last argument holds the answer back until release is called, so the second tap surely
    // falls within the download.
    storage.reply("GET", "/voice/slow/clip.amr", {200, "audio/amr", amrClip(1.0), true});
    auto a = row(clip("slow"));
    a->btnContentClick();
    a->btnContentClick();
    EXPECT_FALSE(a->isPlaying());
    // The request does reach the server. The late answer is then let through, to check that a
    // finished download does not start a clip the user has stopped.
    waitForDownloads(1);
    storage.release();
    testenv::settle();
    EXPECT_FALSE(a->voiceBtn()->indicator()->isAnimating());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(VoiceRowTest, ReusedRowShowsOnlyItsOwnClipAsPlaying) {
    auto a = row(clip("a1"));
    a->btnContentClick();
    waitForDownloads(1);
    ASSERT_TRUE(animating(a));
    a->setAudioUrlString(clip("a2"));  // scrolled away and reused
    // The animation depends on whether the row's own address is the one being played, so setting
    // the first address again brings it back.
    EXPECT_FALSE(animating(a));
    EXPECT_TRUE(OVAVAudioPlayer::sharedInstance()->isPlaying());  // the first clip plays on
    a->setAudioUrlString(clip("a1"));
    EXPECT_TRUE(animating(a));
    a->setAudioUrlString(clip("a2"));
    a->btnContentClick();  // stops the first clip, starts its own
    waitForDownloads(2);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_DOUBLE_EQ(OVAVAudioPlayer::sharedInstance()->player()->duration(), 2.0);
}

TEST_F(VoiceRowTest, BrokenOrMissingClipsStopAndLeaveNoFiles) {
    for (const char* name : {"broken", "missing"}) {
        auto a = row(clip(name));
        // The server is shared by both passes, so the wait counts from the requests already made.
        const auto before = storage.requestCount();
        a->btnContentClick();
        waitForDownloads(before + 1);
        EXPECT_FALSE(a->isPlaying()) << name;
        EXPECT_FALSE(animating(a)) << name;
        EXPECT_FALSE(NSFileManager::defaultManager().fileExists(cached(clip(name), ".wav"))) << name;
        EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());
    }
    // A failed download leaves no clip file a later tap would take as cached.
    EXPECT_FALSE(NSFileManager::defaultManager().fileExists(cached(clip("missing"), ".amr")));
}

TEST_F(VoiceRowTest, ABrokenClipIsFetchedAgainOnTheNextTap) {
    storage.reply("GET", "/voice/mended/clip.amr", {200, "audio/amr", "#!AMR\n\x3c\x01"});
    auto a = row(clip("mended"));
    a->btnContentClick();
    waitForDownloads(1);
    EXPECT_FALSE(a->isPlaying());
    // The broken download must not stay on disk, or the next tap would take it as cached and fail
    // again without asking the server.
    EXPECT_FALSE(NSFileManager::defaultManager().fileExists(cached(clip("mended"), ".amr")));
    storage.reply("GET", "/voice/mended/clip.amr", {200, "audio/amr", amrClip(1.0)});
    a->btnContentClick();
    waitForDownloads(2);
    EXPECT_EQ(storage.requestCount(), 2u);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(animating(a));
}

TEST_F(VoiceRowTest, AnEmptyClipStopsItsRow) {
    // The header alone, with no sound after it: the row must not be left playing, nor the
    // proximity sensor on.
    storage.reply("GET", "/voice/empty/clip.amr", {200, "audio/amr", "#!AMR\n"});
    auto a = row(clip("empty"));
    a->btnContentClick();
    waitForDownloads(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(animating(a));
    EXPECT_FALSE(UIDevice::currentDevice()->isProximityMonitoringEnabled());
    EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(VoiceRowTest, ClipsInFoldersOfTheSameNameKeepTheirOwnFiles) {
    // Both addresses end in same/clip.amr and differ only in the folder above, so a cache name
    // made from the last two parts would mix up the clips.
    const std::string first = storage.url("/x/same/clip.amr");
    const std::string second = storage.url("/y/same/clip.amr");
    EXPECT_NE(OVPostCellAudioSubView::cacheNameForUrl(first), OVPostCellAudioSubView::cacheNameForUrl(second));
    EXPECT_EQ(OVPostCellAudioSubView::audioSavePath(), (Sandbox::documents() / "AudioTmp").string());
}

TEST_F(VoiceRowTest, LeavingTheScreenOrTheAppStopsTheClipAndEmptyRowsIgnoreTaps) {
    auto a = row(clip("a1"));
    a->btnContentClick();
    waitForDownloads(1);
    ASSERT_TRUE(a->isPlaying());
    NSNotificationCenter::defaultCenter().post("OVPostVoicePlayHasInterrupt");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());

    // No wait for a download here: the converted clip is on disk and plays at once, so the count
    // is still 1 at the end.
    a->btnContentClick();
    ASSERT_TRUE(a->isPlaying());
    NSNotificationCenter::defaultCenter().post(UIApplicationWillResignActiveNotification);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(OVAVAudioPlayer::sharedInstance()->isPlaying());

    auto empty = row("");
    // A row without an address neither plays nor sends a request.
    empty->btnContentClick();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(storage.requestCount(), 1u);
}

TEST_F(VoiceRowTest, DurationLabelReadsTheFirstStream) {
    storage.reply("GET", "/info/a1.amr", {200, "text/plain", R"({"streams":[{"duration":"7.9"}]})"});
    auto label = New<UILabel>();
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, storage.url("/info/a1.amr") + "?avinfo");
    testenv::waitFor([&] { return storage.requestCount() >= 1; });
    // The request count rises before the label has its text, so this waits for the text itself.
    RunLoop::main().runUntil([&] { return !label->text().empty(); }, 2);
    // Fractions are cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(label->text(), "7\"");
    // The duration has to be text: "3.97" is taken, the number 12 is not. An empty stream list or
    // a body of another shape gives no label text either.
    const std::pair<const char*, bool> replies[] = {
        {R"({"streams":[]})", false},
        {R"({"streams":[{"duration":12}]})", false},
        {R"({"streams":[{"duration":"3.97"}]})", true},
        {"not json", false},
        {"[]", false}};
    for (const auto& [body, shown] : replies) {
        EXPECT_EQ(UILabel_VoiceDuration::durationTextFromInfo(parsedOrNull(body)).has_value(), shown) << body;
    }
    // An empty address clears the old text at once, which matters when a label is reused.
    UILabel_VoiceDuration::ov_setDurationWithVoiceURL(label, "");
    EXPECT_EQ(label->text(), "");
}

TEST(VideoBlockTest, ShowsTheStoredCoverOrThePlaceholderAndPlaysOnlyWithABlock) {
    auto video = New<OVPostCellVideoSubView>();
    video->setFrame(CGRect{0, 0, 80, 80});
    video->setVideoUrl("http://video.test/v.mp4");
    ASSERT_TRUE(video->videoImageView()->image());  // the drawn placeholder
    // The placeholder is as wide as the block, 80, which sets it apart from the stored cover, 2
    // wide.
    EXPECT_EQ(video->videoImageView()->image()->size().width, 80);
    // Two by two pixels of four bytes each make the 16 bytes.
    auto cover = UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 90));
    // The cover is stored under the video's own address, and it has to be there before setVideoUrl
    // looks for it.
    ImageCache_WebImage::storeImage(cover, "http://video.test/w.mp4", false);
    video->setVideoUrl("http://video.test/w.mp4");
    ASSERT_TRUE(video->videoImageView()->image());
    EXPECT_EQ(video->videoImageView()->image()->size().width, cover->size().width);
    video->videoButtonClick();  // no block: nothing
    int plays = 0;
    video->playBlock = [&] { ++plays; };
    video->videoButtonClick();
    EXPECT_EQ(plays, 1);
}

}  // namespace

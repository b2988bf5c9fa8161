/*
 * Plays a voice clip from a url when its button is tapped, fetching the clip first if it is not on
 * disk. A tap leads through btnContentClick to the cached file or to downloadClip, and both end in
 * playLocalAudioWithArmPath, which converts amr to wav and starts the shared player. playing_ and
 * startedUrl_ describe the clip this row started, audioUrlString_ the one it shows now; they can
 * differ when the row is given another url during playback. UUAVAudioPlayerDidFinishPlay is the
 * common way back to the idle state.
 */
#include "forum/OVPostCellAudioSubView.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "core/NSNotificationCenter.h"
#include "core/Sandbox.h"
#include "core/Value.h"
#include "device/audio/AmrCodec.h"
#include "forum/OVAVAudioPlayer.h"
#include "forum/OVPostContentVoiceButton.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPRequestOperationManager.h"
#include "network/http/HTTPResponseSerializer.h"
#include "storage/NSFileManager.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
// Posted by a row about to play and observed by every row, so that a clip playing elsewhere stops
// first.
constexpr const char* kVoiceInterruptNotification = "OVPostVoicePlayHasInterrupt";
constexpr CGFloat kVoiceButtonWidth = 150;
constexpr CGFloat kVoiceButtonHeight = 30;
}  // namespace

void OVPostCellAudioSubView::didInit() {
    OVView::didInit();
    // Held weakly because the button belongs to this view and keeps its handler; a strong
    // reference there would be a cycle, and the view would never be destroyed.
    Weak<OVPostCellAudioSubView> weakSelf = selfRef<OVPostCellAudioSubView>();
    NSNotificationCenter::defaultCenter().addObserver(this, kVoiceInterruptNotification, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock()) self->UUAVAudioPlayerDidFinishPlay();
    });
    voiceBtn_ = New<OVPostContentVoiceButton>();
    voiceBtn_->setAccessibilityLabel("播放语音");
    voiceBtn_->setClipsToBounds(true);
    voiceBtn_->layer()->setCornerRadius(3);
    voiceBtn_->layer()->setBorderWidth(1);
    voiceBtn_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("E4E5E7"));
    voiceBtn_->playBgColor = UIColor_HexString::colorWithHexString("E2E2E2");
    voiceBtn_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->btnContentClick();
    }, UIControlEventTouchUpInside);
    addSubview(voiceBtn_);
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(12));
    addSubview(timeLabel_);
}

OVPostCellAudioSubView::~OVPostCellAudioSubView() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    // The player is shared, so a row that is not playing must leave it alone: another row may be
    // using it.
    if (playing_) {
        // The clip this row started ends with it.
        UIDevice::currentDevice()->setProximityMonitoringEnabled(false);
        if (player_) player_->stopSound();
    }
}

// Changing the url does not stop a running clip. The button shows it as playing only while the row
// displays the url that was started, so this must compare with startedUrl_.
void OVPostCellAudioSubView::setAudioUrlString(const std::string& url) {
    if (playing_) {
        if (url == startedUrl_) voiceBtn_->resumePlay(); else voiceBtn_->stopPlay();
    }
    audioUrlString_ = url;
}

std::string OVPostCellAudioSubView::audioSavePath() {
    const auto folder = (Sandbox::documents() / "AudioTmp").string();
    auto& files = NSFileManager::defaultManager();
    if (!files.fileExists(folder)) files.createDirectory(folder, true);
    return folder;
}

// A url contains slashes and can be long; its hash is a plain file name of fixed length, and the
// same url finds the same file again.
std::string OVPostCellAudioSubView::cacheNameForUrl(const std::string& url) { return OVStrUtil::md5Str(url); }

void OVPostCellAudioSubView::btnContentClick() {
    // A second tap on the same clip stops it, also while it is still downloading.
    if (playing_ && startedUrl_ == audioUrlString_) {
        UUAVAudioPlayerDidFinishPlay();
        return;
    }
    if (audioUrlString_.empty()) return;
    if (playing_) UUAVAudioPlayerDidFinishPlay();
    // Must come before playing_ is set. This row receives the notification as well, and with
    // playing_ already true it would stop the clip it is about to start.
    NSNotificationCenter::defaultCenter().post(kVoiceInterruptNotification);

    playing_ = true;
    startedUrl_ = audioUrlString_;
    player_ = OVAVAudioPlayer::sharedInstance();
    player_->setDelegate(Weak<OVAVAudioPlayerDelegate>(
        std::static_pointer_cast<OVAVAudioPlayerDelegate>(selfRef<OVPostCellAudioSubView>())));

    const std::string base = audioSavePath() + "/" + cacheNameForUrl(startedUrl_);
    const std::string amrPath = base + ".amr";
    const std::string wavPath = base + ".wav";
    if (NSFileManager::defaultManager().fileExists(amrPath)) {
        playLocalAudioWithArmPath(amrPath, wavPath);
        return;
    }
    UUAVAudioPlayerBeiginLoadVoice();
    downloadClip(startedUrl_, amrPath, wavPath);
}

void OVPostCellAudioSubView::downloadClip(const std::string& url, const std::string& amrPath,
                                          const std::string& wavPath) {
    Weak<OVPostCellAudioSubView> weakSelf = selfRef<OVPostCellAudioSubView>();
    auto finish = [weakSelf, amrPath, wavPath] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->voiceBtn_->hasLoadVoice();
        // A tap during the download has cleared playing_; the clip then stays on disk for the next
        // tap but does not start by itself.
        if (self->playing_) self->playLocalAudioWithArmPath(amrPath, wavPath);
    };
    auto client = HTTPRequestOperationManager::manager();
    client->setResponseSerializer(HTTPResponseSerializer::serializer());
    client->GET(
        url, Value(),
        // The blocks keep the client (and its queue) until the reply is in.
        [finish, amrPath, client](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>&) {
            // Written whole or not at all: a failed download leaves no file
            // that a later tap would take for the clip.
            NSFileManager::defaultManager().writeAtomically(amrPath, operation->responseData());
            finish();
        },
        [finish, client](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) { finish(); });
}

void OVPostCellAudioSubView::playLocalAudioWithArmPath(const std::string& amrPath, const std::string& wavPath) {
    auto& files = NSFileManager::defaultManager();
    // An existing wav skips the conversion, so a clip is converted once and then replayed from
    // disk. A failed download also arrives here, without an amr file to convert.
    if (!files.fileExists(wavPath) && !AmrCodec::convertAmrFile(amrPath, wavPath)) {
        // A broken clip is not kept: the next tap fetches it again.
        files.removeItem(amrPath);
        UUAVAudioPlayerDidFinishPlay();
        return;
    }
    if (!playing_) return;
    player_->playSongWithLoalFile(wavPath);
    if (!playing_) return;  // the clip could not be played
    // The row may have been given another url while the clip was loading, so the button shows
    // playback only if the started clip is still the one displayed.
    if (!audioUrlString_.empty() && audioUrlString_ == startedUrl_) voiceBtn_->resumePlay(); else voiceBtn_->stopPlay();
}

void OVPostCellAudioSubView::UUAVAudioPlayerBeiginLoadVoice() { voiceBtn_->benginLoadVoice(); }

void OVPostCellAudioSubView::UUAVAudioPlayerBeiginPlay() {
    UIDevice::currentDevice()->setProximityMonitoringEnabled(true);
    voiceBtn_->didLoadVoice();
}

// Reached from a tap, from the interrupt notification, after a failed conversion and as the
// player's callback. playing_ is cleared before the player is stopped, so a nested call returns at
// the check below.
void OVPostCellAudioSubView::UUAVAudioPlayerDidFinishPlay() {
    const bool wasPlaying = playing_;
    playing_ = false;
    voiceBtn_->stopPlay();
    if (!wasPlaying) return;
    // Only the row that owns the clip touches the shared player.
    UIDevice::currentDevice()->setProximityMonitoringEnabled(false);
    if (player_) player_->stopSound();
}

void OVPostCellAudioSubView::layoutSubviews() {
    OVView::layoutSubviews();
    voiceBtn_->setFrame(CGRect{0, 0, kVoiceButtonWidth, kVoiceButtonHeight});
    const CGFloat width = timeLabel_->intrinsicContentSize().width;
    // Right-aligned 5 points inside the button's edge: a label 20 wide starts at 150 - 5 - 20 =
    // 125.
    timeLabel_->setFrame(CGRect{voiceBtn_->frame().maxX() - 5 - width, 0, width, bounds().height()});
}

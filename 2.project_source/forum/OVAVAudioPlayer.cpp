/*
 * Plays one voice clip at a time and reports its start and end to a weakly held delegate. Both
 * playSong calls set up the audio session and pass the bytes to playSoundWithData, which drops the
 * current player before making the next. The delegate has to be set before playing, since the
 * start, or the end of a clip that cannot play, is reported during the call itself. Later ends
 * come from the platform player's callback or from the app resigning active.
 */
#include "forum/OVAVAudioPlayer.h"

#include "core/NSNotificationCenter.h"
#include "device/audio/AudioPlayer.h"
#include "device/audio/AudioSession.h"
#include "storage/NSFileManager.h"
#include "uikit/UIApplication.h"

namespace {
Ref<OVAVAudioPlayer>& sharedPostAudioPlayerSlot() {
    static Ref<OVAVAudioPlayer> player = New<OVAVAudioPlayer>();
    return player;
}
}  // namespace

Ref<OVAVAudioPlayer> OVAVAudioPlayer::sharedInstance() { return sharedPostAudioPlayerSlot(); }

OVAVAudioPlayer::~OVAVAudioPlayer() {
    if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

void OVAVAudioPlayer::resetForTesting() {
    if (auto& slot = sharedPostAudioPlayerSlot()) slot->stopSound();
    sharedPostAudioPlayerSlot() = New<OVAVAudioPlayer>();
}

void OVAVAudioPlayer::playSongWithLoalFile(const std::string& path) {
    auto bytes = NSFileManager::defaultManager().contentsAtPath(path);
    setupPlaySound();
    // An unreadable file goes on as empty data, so the clip before it is still ended.
    playSoundWithData(bytes ? *bytes : Bytes());
}

void OVAVAudioPlayer::playSongWithData(const Bytes& data) {
    setupPlaySound();
    playSoundWithData(data);
}

void OVAVAudioPlayer::setupPlaySound() {
    // Registers once per object, however many clips are played; the destructor goes by the same
    // flag to remove the observer.
    if (!observing_) {
        observing_ = true;
        Weak<OVAVAudioPlayer> weak = weakSelf<OVAVAudioPlayer>();
        NSNotificationCenter::defaultCenter().addObserver(this, UIApplicationWillResignActiveNotification,
                                                          [weak](const NSNotification&) {
                                                              if (auto self = weak.lock()) self->applicationWillResignActive();
                                                          });
    }
    AudioSession::shared().setCategory(AudioSession::kCategoryPlayback);
}

void OVAVAudioPlayer::playSoundWithData(const Bytes& data) {
    if (player_) {
        // Cleared before the stop, so that the old clip's end cannot reach the delegate, which may
        // already be the row of the new clip.
        player_->didFinishPlaying = nullptr;
        player_->stop();
        player_ = nullptr;
    }
    // The clip is read in full (WAV or AMR-NB): a broken file gives no player.
    player_ = AudioPlayer::withData(data);
    auto delegate = delegate_.lock();
    if (!player_) {
        // A clip that cannot play ends at once, so its row does not stay
        // marked as playing.
        if (delegate) delegate->UUAVAudioPlayerDidFinishPlay();
        return;
    }
    Weak<OVAVAudioPlayer> weak = weakSelf<OVAVAudioPlayer>();
    player_->didFinishPlaying = [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        // The delegate is looked up when the clip ends, so one replaced or destroyed during
        // playback is not called.
        if (auto finished = self->delegate_.lock()) finished->UUAVAudioPlayerDidFinishPlay();
    };
    if (!player_->play()) {
        // An empty clip has nothing to play and never ends by itself.
        player_->didFinishPlaying = nullptr;
        player_ = nullptr;
        if (delegate) delegate->UUAVAudioPlayerDidFinishPlay();
        return;
    }
    if (delegate) delegate->UUAVAudioPlayerBeiginPlay();
}

void OVAVAudioPlayer::stopSound() {
    if (player_ && player_->isPlaying()) player_->stop();
}

void OVAVAudioPlayer::applicationWillResignActive() {
    if (auto delegate = delegate_.lock()) delegate->UUAVAudioPlayerDidFinishPlay();
}

bool OVAVAudioPlayer::isPlaying() const { return player_ && player_->isPlaying(); }

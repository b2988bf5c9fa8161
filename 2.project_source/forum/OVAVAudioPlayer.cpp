#include "forum/OVAVAudioPlayer.h"

#include "core/NSNotificationCenter.h"
#include "device/audio/AVAudioSession.h"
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
    playSoundWithData(bytes ? *bytes : Bytes());
}

void OVAVAudioPlayer::playSongWithData(const Bytes& data) {
    setupPlaySound();
    playSoundWithData(data);
}

void OVAVAudioPlayer::setupPlaySound() {
    if (!observing_) {
        observing_ = true;
        Weak<OVAVAudioPlayer> weak = weakSelf<OVAVAudioPlayer>();
        NSNotificationCenter::defaultCenter().addObserver(this, UIApplicationWillResignActiveNotification,
                                                          [weak](const NSNotification&) {
                                                              if (auto self = weak.lock()) self->applicationWillResignActive();
                                                          });
    }
    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback);
}

void OVAVAudioPlayer::playSoundWithData(const Bytes& data) {
    if (player_) {
        player_->stop();
        player_->setDelegate({});
        player_ = nullptr;
    }
    player_ = AVAudioPlayer::playerWithData(data);
    auto delegate = delegate_.lock();
    if (!player_) {
        // A clip that cannot play ends at once, so its row does not stay
        // marked as playing.
        if (delegate) delegate->UUAVAudioPlayerDidFinishPlay();
        return;
    }
    player_->setVolume(1.0f);
    player_->setDelegate(Weak<AVAudioPlayerDelegate>(std::static_pointer_cast<AVAudioPlayerDelegate>(selfRef<OVAVAudioPlayer>())));
    player_->play();
    if (delegate) delegate->UUAVAudioPlayerBeiginPlay();
}

void OVAVAudioPlayer::stopSound() {
    if (player_ && player_->isPlaying()) player_->stop();
}

void OVAVAudioPlayer::applicationWillResignActive() {
    if (auto delegate = delegate_.lock()) delegate->UUAVAudioPlayerDidFinishPlay();
}

void OVAVAudioPlayer::audioPlayerDidFinishPlaying(AVAudioPlayer&, bool) {
    if (auto delegate = delegate_.lock()) delegate->UUAVAudioPlayerDidFinishPlay();
}

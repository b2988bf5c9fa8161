/*
 * Wraps one device player at a time: setURL stops the old clip, readies the audio session and
 * builds a new player whose events are passed to the delegate. It must succeed before play() can
 * start the new clip. With no clip loaded, the controls do nothing and the queries return false or
 * 0.
 */
#include "99_im/voice/OVAudioPlayer.h"

#include "99_im/voice/OVAudioPlayerDelegate.h"
#include "device/audio/AudioPlayer.h"
#include "device/audio/AudioSession.h"
#include "storage/NSError.h"

namespace {
Ref<OVAudioPlayer>& sharedVoicePlayer() {
    static Ref<OVAudioPlayer> player;
    return player;
}
}  // namespace

Ref<OVAudioPlayer> OVAudioPlayer::sharedInstance() {
    auto& player = sharedVoicePlayer();
    if (!player) player = New<OVAudioPlayer>();
    return player;
}

void OVAudioPlayer::resetForTesting() {
    if (auto& player = sharedVoicePlayer()) player->stop();
    sharedVoicePlayer().reset();
}

bool OVAudioPlayer::setURL(const std::string& path, Ref<NSError>* error) {
    stop();
    auto& session = AudioSession::shared();
    if (!session.setCategory(AudioSession::kCategoryPlayAndRecord, error) || !session.setActive(true, error)) {
        return false;
    }
    // The play-and-record category uses the quiet earpiece by default on a phone, hence the
    // override to the speaker when no headphones are plugged in.
    if (!session.headphonesPlugged()) session.overrideOutputToSpeaker(true);
    auto player = AudioPlayer::withContentsOfFile(path, error);
    if (!player) {
        // A file that cannot be loaded also drops the previous clip, so a later play() returns
        // false instead of starting the old one.
        player_.reset();
        url_.clear();
        return false;
    }
    // This object owns the player and the player owns these callbacks, so a strong reference here
    // would keep both alive for good.
    Weak<OVAudioPlayer> weak = weakSelf<OVAudioPlayer>();
    player->didFinishPlaying = [weak](bool success) {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->audioPlayerDidFinishPlaying(*self, success);
    };
    player->beginInterruption = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->audioPlayerDidBeginInterruption(*self);
    };
    player->endInterruption = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->audioPlayerDidEndInterruption(*self);
    };
    player_ = player;
    url_ = path;
    return true;
}

bool OVAudioPlayer::playAudioWithURL(const std::string& path, Ref<NSError>* error) {
    // play() is skipped when loading fails, so `error` then tells why.
    return setURL(path, error) && play();
}

bool OVAudioPlayer::switchToOutputType(int type, Ref<NSError>* error) {
    auto& session = AudioSession::shared();
    if (!session.setCategory(AudioSession::kCategoryPlayAndRecord, error)) return false;
    session.overrideOutputToSpeaker(type != 0);
    return true;
}

bool OVAudioPlayer::play() {
    return player_ && player_->play();
}

bool OVAudioPlayer::playAtTime(double time) {
    return player_ && player_->playAtTime(time);
}

void OVAudioPlayer::pause() {
    if (player_) player_->pause();
}

void OVAudioPlayer::setCurrentTime(double seconds) {
    if (player_) player_->setCurrentTime(seconds);
}

void OVAudioPlayer::stop() {
    if (player_) player_->stop();
}

bool OVAudioPlayer::isPlaying() const {
    return player_ && player_->isPlaying();
}

double OVAudioPlayer::duration() const {
    return player_ ? player_->duration() : 0;
}

double OVAudioPlayer::currentTime() const {
    return player_ ? player_->currentTime() : 0;
}

#include "device/audio/AudioPlayer.h"

#include <algorithm>

#include "core/NSNotificationCenter.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/AudioSession.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

Ref<AudioPlayer> AudioPlayer::withContentsOfFile(const std::string& path, Ref<NSError>* error) {
    const auto bytes = NSFileManager::defaultManager().contentsAtPath(path);
    if (!bytes) {
        NSError::report(error, NSError::make(kErrorDomain, 1, "audio file not found"));
        return nullptr;
    }
    return withData(*bytes, error);
}

Ref<AudioPlayer> AudioPlayer::withData(const Bytes& bytes, Ref<NSError>* error) {
    std::string problem;
    auto audio = bytes.size() >= 4 && bytes[0] == 'R' ? WavFile::decode(bytes, &problem)
                                                      : AmrCodec::decode(bytes, &problem);
    if (!audio) {
        NSError::report(error, NSError::make(kErrorDomain, 2, "audio file cannot be read: " + problem));
        return nullptr;
    }
    return New<AudioPlayer>(std::move(*audio));
}

AudioPlayer::AudioPlayer(PcmAudio audio) : audio_(std::move(audio)) {}

AudioPlayer::~AudioPlayer() {
    if (endTask_) RunLoop::main().cancel(endTask_);
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void AudioPlayer::didInit() {
    NSObject::didInit();
    Weak<AudioPlayer> weak = weakSelf<AudioPlayer>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, AudioSession::kInterruptionBeganNotification, [weak](const NSNotification&) {
        auto player = weak.lock();
        if (!player || !player->playing_) return;
        player->stop();
        if (player->beginInterruption) player->beginInterruption();
    });
    center.addObserver(this, AudioSession::kInterruptionEndedNotification, [weak](const NSNotification&) {
        if (auto player = weak.lock(); player && player->endInterruption) player->endInterruption();
    });
}

bool AudioPlayer::play() {
    if (playing_) return true;
    if (duration() <= 0) return false;
    if (offset_ >= duration()) offset_ = 0;
    playing_ = true;
    startedAt_ = RunLoop::main().now();
    Weak<AudioPlayer> weak = weakSelf<AudioPlayer>();
    endTask_ = RunLoop::main().postAfter(duration() - offset_, [weak] {
        if (auto player = weak.lock()) player->finished();
    });
    return true;
}

void AudioPlayer::stop() {
    if (endTask_) {
        RunLoop::main().cancel(endTask_);
        endTask_ = 0;
    }
    playing_ = false;
    offset_ = 0;
}

double AudioPlayer::currentTime() const {
    if (!playing_) return offset_;
    return std::min(duration(), offset_ + RunLoop::main().now() - startedAt_);
}

void AudioPlayer::finished() {
    endTask_ = 0;
    playing_ = false;
    offset_ = 0;
    if (didFinishPlaying) {
        auto keep = selfRef();
        didFinishPlaying(true);
    }
}

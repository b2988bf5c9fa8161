#pragma once
// The one player of post voice clips in the app: at most one platform player
// exists, so starting a clip ends the one before. The row that started the
// clip is its delegate (not owned).
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "forum/OVAVAudioPlayerDelegate.h"

class AudioPlayer;

class OVAVAudioPlayer : public NSObject {
public:
    static Ref<OVAVAudioPlayer> sharedInstance();
    ~OVAVAudioPlayer() override;

    Ref<OVAVAudioPlayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVAVAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    Ref<AudioPlayer> player() const { return player_; }
    bool isPlaying() const;

    void playSongWithLoalFile(const std::string& path);
    void playSongWithData(const Bytes& data);
    void playSoundWithData(const Bytes& data);
    void setupPlaySound();
    void stopSound();
    void applicationWillResignActive();

    static void resetForTesting();

private:
    Ref<AudioPlayer> player_;
    Weak<OVAVAudioPlayerDelegate> delegate_;
    bool observing_ = false;
};

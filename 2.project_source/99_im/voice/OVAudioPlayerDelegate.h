#pragma once
// Listener of the shared post-voice player; every method is optional.
class OVAudioPlayer;

class OVAudioPlayerDelegate {
public:
    virtual ~OVAudioPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlaying(OVAudioPlayer& player, bool success) {}
    virtual void audioPlayerDidBeginInterruption(OVAudioPlayer& player) {}
    virtual void audioPlayerDidEndInterruption(OVAudioPlayer& player) {}
};

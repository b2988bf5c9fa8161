#pragma once
// A post's voice clip: a button that downloads the clip once, converts it
// to WAV and plays it through the shared player. Only one post clip plays in
// the app; any row starting a clip, or a screen leaving, stops the others.
#include <string>

#include "base/OVView.h"
#include "forum/OVAVAudioPlayerDelegate.h"

class OVAVAudioPlayer;
class OVPostContentVoiceButton;
class UILabel;

class OVPostCellAudioSubView : public OVView, public OVAVAudioPlayerDelegate {
public:
    using OVView::OVView;
    ~OVPostCellAudioSubView() override;

    const std::string& audioUrlString() const { return audioUrlString_; }
    // A reused row shows the playing state only for the clip that plays.
    void setAudioUrlString(const std::string& url);
    Ref<OVPostContentVoiceButton> voiceBtn() const { return voiceBtn_; }
    Ref<UILabel> timeLabel() const { return timeLabel_; }
    bool isPlaying() const { return playing_; }

    void btnContentClick();
    // The clip cache folder (created when missing).
    static std::string audioSavePath();
    // The cache name of a clip: the digest of its whole address, so that two
    // clips never share a file.
    static std::string cacheNameForUrl(const std::string& url);
    void playLocalAudioWithArmPath(const std::string& amrPath, const std::string& wavPath);

    void UUAVAudioPlayerBeiginLoadVoice() override;
    void UUAVAudioPlayerBeiginPlay() override;
    void UUAVAudioPlayerDidFinishPlay() override;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void downloadClip(const std::string& url, const std::string& amrPath, const std::string& wavPath);

    std::string audioUrlString_;
    std::string startedUrl_;
    bool playing_ = false;
    Ref<OVPostContentVoiceButton> voiceBtn_;
    Ref<UILabel> timeLabel_;
    Ref<OVAVAudioPlayer> player_;
};

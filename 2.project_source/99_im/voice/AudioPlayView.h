#pragma once
// A control that plays one chat voice clip given by URL through the
// AudioManager: a local file at once, a remote one after a download into
// "AudioDownload" (named by the requested URL, so the next play finds it).
// AMR clips are decoded to WAV first. A file URL plays only from the chat's
// own folders (chatResource, AudioConvert, AudioRecord). States: 0 idle, 1 downloading, 2
// playing. The clip's validator (its URL) lets a reused view take over a
// playback or download of the same clip.
#include <functional>
#include <optional>
#include <string>

#include "99_im/voice/AudioManagerDelegate.h"
#include "uikit/UIControl.h"

class AudioPlayView : public UIControl, public AudioManagerDelegate {
public:
    enum PlayState { kIdle = 0, kDownloading = 1, kPlaying = 2 };
    static constexpr const char* kDownloadFolder = "AudioDownload";

    explicit AudioPlayView(const CGRect& frame = CGRect());

    static std::string downloadDir();
    // MD5 of the URL text, its extension, and ".amr" unless it ends so already.
    static std::string downloadFile(const std::string& urlText);
    static bool cleanCache();

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url) { setUrl(url, url); }
    void setUrl(const std::string& url, const std::string& validator);
    const std::string& validator() const { return validator_; }
    int playState() const { return playState_; }
    virtual void setPlayState(int state) { playState_ = state; }
    std::function<void(AudioPlayView& view)> playStartedBlock;

    void play();
    void play(const std::string& path);
    void stop();
    void onClicked();
    void startDownload(const std::string& url);
    virtual void didDownloadError(const Ref<NSError>& error) {}
    bool isDownloading(const std::string& url) const;

    void didAudioPlayStarted(AudioManager& manager) override;
    void didAudioPlayStoped(AudioManager& manager, bool successfully) override;
    void didAudioPlayErr(AudioManager& manager, const Ref<NSError>& error) override;

protected:
    void didInit() override;
    std::shared_ptr<AudioManagerDelegate> managerDelegateRef();

private:
    std::string url_;
    std::string validator_;
    int playState_ = kIdle;
};

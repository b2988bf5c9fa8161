/*
 * Plays one voice message from a local file or a URL and shows its state as idle, downloading or
 * playing. A tap leads from play() to a local file, directly or after a download, then through the
 * AMR-to-WAV conversion to the shared AudioManager, whose delegate callbacks bring the view back
 * to idle. Views may be reused for other messages, so the validator held by both view and manager
 * tells whose clip is current. The delegate has to be set before the manager is asked to play.
 */
#include "99_im/voice/AudioPlayView.h"

#include <filesystem>

#include "6_util/NSString+Common.h"
#include "99_im/file/OVChat_FileManager.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "99_im/voice/AudioAmrUtil.h"
#include "99_im/voice/AudioManager.h"
#include "core/Sandbox.h"
#include "device/audio/AudioPlayer.h"
#include "foundation/NSURL.h"
#include "hud/OVHudUtil.h"
#include "network/http/NSURLRequest.h"
#include "network/http/URLDownloadManager.h"
#include "network/http/URLDownloadTask.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

namespace {
bool isFileURLText(const std::string& url) { return url.rfind("file://", 0) == 0 || url.rfind('/', 0) == 0; }

std::string filePathOfURLText(const std::string& url) {
    if (url.rfind("file://", 0) != 0) return url;
    const auto parsed = NSURL::URLWithString(url);
    return parsed ? parsed->path() : url.substr(7);
}

// Own clips live in the chat's folders; a file URL anywhere else (one a peer
// sent, say) is never played.
bool isOwnVoiceFile(const std::string& path) {
    std::error_code ec;
    // Resolves links and ".." first, so a path that merely starts with an own folder and then
    // climbs out is judged by where it ends. The file itself need not exist.
    const auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    for (const auto& folder :
         {std::filesystem::path(OVChat_PathUtil::chatResourcePath()), std::filesystem::path(AudioAmrUtil::convertDir()),
          Sandbox::temporary() / AudioManager::kRecordFolder}) {
        const auto root = std::filesystem::weakly_canonical(folder, ec);
        if (ec) continue;
        // Compares whole path components, not text: against root /a/b, /a/b/c gives "c" and counts
        // as inside, while /a/bc gives "../bc" and does not.
        const auto relative = file.lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") return true;
    }
    return false;
}
}  // namespace

AudioPlayView::AudioPlayView(const CGRect& frame) : UIControl(frame) {}

void AudioPlayView::didInit() {
    UIControl::didInit();
    playState_ = kIdle;
    addTarget(
        selfRef<AudioPlayView>(), [](UIControl& sender, UIEvent*) { static_cast<AudioPlayView&>(sender).onClicked(); },
        UIControlEventTouchUpInside);
}

// Shares ownership with the view itself, so the manager's weak reference expires together with the
// view.
std::shared_ptr<AudioManagerDelegate> AudioPlayView::managerDelegateRef() {
    return std::static_pointer_cast<AudioPlayView>(selfRef());
}

std::string AudioPlayView::downloadDir() {
    const std::string dir = (Sandbox::documents() / kDownloadFolder).string();
    NSFileManager::defaultManager().createDirectory(dir, true);
    return dir;
}

// The hash covers the whole URL, query included, while the extension comes from the path alone.
// The name has to end in ".amr" because play(path) decodes by that ending: "v.amr?k=1" gives
// hash.amr, "v.caf" gives hash.caf.amr.
std::string AudioPlayView::downloadFile(const std::string& urlText) {
    std::string name = NSString_Common::md5Str(urlText);
    const auto parsed = NSURL::URLWithString(urlText);
    const std::string extension = parsed ? std::filesystem::path(parsed->path()).extension().string() : "";
    name += extension;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".amr") != 0) name += ".amr";
    return downloadDir() + "/" + name;
}

bool AudioPlayView::cleanCache() {
    return NSFileManager::defaultManager().removeItem((Sandbox::documents() / kDownloadFolder).string());
}

// Picks up a clip already playing or downloading when a reused view is given its message again.
// Taking over as delegate directs the end of the playback to the view now showing it.
void AudioPlayView::setUrl(const std::string& url, const std::string& validator) {
    url_ = url;
    validator_ = validator;
    auto manager = AudioManager::shared();
    if (manager->validator() == validator_ && manager->isPlaying()) {
        manager->setDelegate(managerDelegateRef());
        setPlayState(kPlaying);
    } else if (manager->validator() == validator_ && isDownloading(url_)) {
        manager->setDelegate(managerDelegateRef());
        setPlayState(kDownloading);
    } else {
        setPlayState(kIdle);
    }
}

void AudioPlayView::play() {
    // Stops before the delegate changes, so the view that was playing still receives its stop
    // callback and goes idle.
    stop();
    if (url_.empty()) return;
    auto manager = AudioManager::shared();
    // A view waiting for a download would get no callback from the manager, so it is set to idle
    // directly. Its download runs on, and the file is there for a later tap.
    if (auto other = std::dynamic_pointer_cast<AudioPlayView>(manager->delegate());
        other && other.get() != this && other->playState() == kDownloading) {
        other->setPlayState(kIdle);
    }
    manager->setDelegate(managerDelegateRef());
    if (isFileURLText(url_)) {
        const std::string path = filePathOfURLText(url_);
        if (isOwnVoiceFile(path)) {
            play(path);
        } else {
            setPlayState(kIdle);
        }
        return;
    }
    const std::string local = downloadFile(url_);
    if (NSFileManager::defaultManager().fileExists(local)) {
        play(local);
        return;
    }
    // Marks this clip as the one wanted when the download ends. If another clip or a recording
    // changes the validator meanwhile, the finished file is kept but not played.
    manager->setValidator(validator_);
    startDownload(url_);
}

// An AMR file is decoded once and its WAV reused afterwards; other files go to the player as they
// are. decodeAmrToWave() returns a path even on failure, so the file test below is what detects a
// clip that cannot be decoded.
void AudioPlayView::play(const std::string& path) {
    stop();
    if (path.empty()) return;
    std::string wav = path;
    if (std::filesystem::path(path).extension() == ".amr") {
        auto converted = AudioAmrUtil::convertedWaveFromAmr(path);
        if (!converted) converted = AudioAmrUtil::decodeAmrToWave(path);
        wav = converted.value_or("");
    }
    auto manager = AudioManager::shared();
    if (wav.empty() || !NSFileManager::defaultManager().fileExists(wav)) {
        // A clip that cannot be decoded goes back to idle with the same
        // toast as one the player cannot open.
        setPlayState(kIdle);
        OVHudUtil::showText(AudioPlayer::kErrorDomain);
        return;
    }
    // State and delegate are set first because the manager may report an open error during play();
    // setting kPlaying afterwards would cover the idle state that error brings.
    setPlayState(kPlaying);
    manager->setDelegate(managerDelegateRef());
    manager->play(wav, validator_);
}

// Ends whatever the shared manager is playing, even if another view started it.
void AudioPlayView::stop() {
    setPlayState(kIdle);
    AudioManager::shared()->stopPlay();
}

// A tap during a download does nothing.
void AudioPlayView::onClicked() {
    if (playState_ == kIdle) {
        play();
    } else if (playState_ == kPlaying) {
        stop();
    }
}

// If the URL is already being fetched, no second task starts and only the state changes.
void AudioPlayView::startDownload(const std::string& url) {
    if (!isDownloading(url)) {
        // Named after the requested URL (not a redirect's), so a later play
        // of the same message finds the file.
        const std::string target = downloadFile(url);
        // The completion handler holds the view, so it lives until the download has ended.
        auto keep = selfRef<AudioPlayView>();
        auto task = OVChat_FileManager::af_manager()->downloadTaskWithRequest(
            NSURLRequest(url), [target](const std::string&) { return target; },
            [keep](const std::string& path, const Ref<NSError>& error) {
                if (error) {
                    keep->didDownloadError(error);
                    keep->setPlayState(kIdle);
                } else if (keep->validator_ == AudioManager::shared()->validator()) {
                    keep->play(path);
                } else {
                    keep->setPlayState(kIdle);
                }
            });
        task->resume();
    }
    setPlayState(kDownloading);
}

// Compares the original request, so a redirected download is still found under the message's URL.
bool AudioPlayView::isDownloading(const std::string& url) const {
    for (const auto& task : OVChat_FileManager::af_manager()->downloadTasks()) {
        if (task->originalRequest().URLString() == url) return true;
    }
    return false;
}

void AudioPlayView::didAudioPlayStarted(AudioManager&) {
    // Only a playback that really began marks the clip as played.
    if (playStartedBlock) playStartedBlock(*this);
}

// Comes for a clip played to its end as well as for a stopped one; both lead to idle.
void AudioPlayView::didAudioPlayStoped(AudioManager&, bool) { setPlayState(kIdle); }

void AudioPlayView::didAudioPlayErr(AudioManager&, const Ref<NSError>& error) {
    setPlayState(kIdle);
    OVHudUtil::showText(error ? error->domain() : std::string());
}

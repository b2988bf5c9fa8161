#include "PeerIMApp.h"

#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "PeerShareScreen.h"

namespace {
const std::vector<std::vector<std::string>>& peerIMSchemeLevels() {
    static const std::vector<std::vector<std::string>> levels{
        {"mzk"},
        {"mzkapi", "mzkwpa"},
        {"mzkopensdkapiV2"},
        {"mzkapiwallet", "mzkopensdkfriend"},
        {"mzkopensdkapiV4"},
        {"mzkopensdkdataline", "mzkopensdkgrouptribeshare", "mzkgamebindinggroup"},
        {"velmorapi.zk.reqContent"},
    };
    return levels;
}
}  // namespace

PeerIMApp::PeerIMApp(int apiLevel) : OtherApp(kBundleIdentifier, schemesForLevel(apiLevel)) {}

std::vector<std::string> PeerIMApp::schemesForLevel(int apiLevel) {
    std::vector<std::string> schemes;
    const auto& levels = peerIMSchemeLevels();
    for (int level = 0; level <= apiLevel && level < static_cast<int>(levels.size()); ++level) {
        schemes.insert(schemes.end(), levels[level].begin(), levels[level].end());
    }
    return schemes;
}

void PeerIMApp::setApiLevel(int apiLevel) { setSchemes(schemesForLevel(apiLevel)); }

void PeerIMApp::openURL(const NSURL& url, const std::string& sourceBundleIdentifier) {
    auto share = PeerShareRequest::read(url, sourceBundleIdentifier);
    if (!share) {
        otherURLs_.push_back(url.absoluteString());
        return;
    }
    shares_.push_back(std::move(*share));
    if (behavior_ != Behavior::ShowScreen) {
        answer(behavior_);
        return;
    }
    const auto& last = shares_.back();
    Weak<PeerIMApp> weakSelf = selfRef<PeerIMApp>();
    screen_ = New<PeerShareScreen>(last.text("title").value_or(""), last.text("description").value_or(""),
                                   last.largeBytes("previewimagedata").value_or(Bytes{}),
                                   [weakSelf](bool sent, const std::string&) {
                                       if (auto self = weakSelf.lock()) self->answer(sent ? Behavior::Send : Behavior::Cancel);
                                   });
    showWindow(screen_);
}

bool PeerIMApp::answer(Behavior behavior) {
    if (shares_.empty()) return false;
    const auto callback = shares_.back().item("callback_name");
    if (!callback || callback->empty()) return false;
    std::string url = *callback + "://response_from_zk?source=zk&source_scheme=mzkapi&version=1&error=";
    if (behavior == Behavior::Fail) {
        url += "-1&error_description=" + str::percentEncode(base64Encode("发送失败"), "+/=");
    } else {
        url += behavior == Behavior::Cancel ? "-4" : "0";
    }
    return openReply(url);
}

bool PeerIMApp::forgeReply(const std::string& scheme, const std::string& error) {
    return openReply(scheme + "://response_from_zk?source=zk&source_scheme=mzkapi&version=1&error=" + error);
}

bool PeerIMApp::replayLastReply() { return !replies_.empty() && openReply(replies_.back()); }

bool PeerIMApp::openReply(const std::string& url) {
    auto parsed = NSURL::URLWithString(url);
    if (!parsed) return false;
    replies_.push_back(url);
    screen_ = nullptr;
    return openAppURL(*parsed);
}

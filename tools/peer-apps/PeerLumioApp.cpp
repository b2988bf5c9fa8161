/*
 * Trades archives with another app over the general pasteboard, with a URL announcing each one. A
 * request puts its archive on the board before the URL opens, and the URL is kept for a replay.
 * openURL collects response archives and records other URLs.
 */
#include "PeerLumioApp.h"

#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "uikit/UIPasteboard.h"

PeerLumioApp::PeerLumioApp(int apiLevel)
    : OtherApp(kBundleIdentifier, apiLevel >= 1 ? std::vector<std::string>{"mlumio", "velmorapi.lumio.reqContent"}
                                                : std::vector<std::string>{"mlumio"}) {}

// The hex digest has only letters and digits, so it can stand in the request URL unescaped.
std::string PeerLumioApp::pasteboardTypeOf(const std::string& bundleIdentifier) {
    return Crypto::md5Hex(bundleIdentifier);
}

bool PeerLumioApp::sendVersion1Request(const Bytes& archive, const std::string& appScheme) {
    auto general = UIPasteboard::generalPasteboard();
    const std::string type = pasteboardTypeOf(bundleIdentifier());
    general->setData(archive, type);
    lastRequestURL_ = appScheme + "://kVelmrReqContent/kVelmorReqContent?kPastboardName=" + general->name() +
                      "&kPastboardType=" + type;
    return replayLastRequest();
}

bool PeerLumioApp::replayLastRequest() {
    auto url = NSURL::URLWithString(lastRequestURL_);
    return url && openAppURL(*url);
}

void PeerLumioApp::openURL(const NSURL& url, const std::string&) {
    // Requests and responses share the host; the path alone tells them apart.
    if (url.host() != "kVelmrReqContent" || url.path() != "/kVelmorRespContent") {
        otherURLs_.push_back(url.absoluteString());
        return;
    }
    for (const auto& item : url.queryItems()) {
        if (item.name != "kPastboardType") continue;
        auto general = UIPasteboard::generalPasteboard();
        if (auto data = general->dataForPasteboardType(item.value)) responses_.push_back(*data);
        // Removed once read, so opening the same response URL again does not add the archive
        // twice.
        general->removeDataForPasteboardType(item.value);
    }
}

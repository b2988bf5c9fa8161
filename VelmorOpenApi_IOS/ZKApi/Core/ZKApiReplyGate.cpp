/*
 * Decides whether an incoming URL may count as the IM app's answer or request. expectShareReply
 * stores the callback scheme of the share going out, and takeShareReply accepts one matching
 * answer and clears it. acceptRequest changes nothing and compares with the registered scheme
 * instead.
 */
#include "ZKApi/Core/ZKApiReplyGate.h"

#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Store/ZKApiDatastore.h"

namespace {
ZKApiReplyGate*& zkReplyGateSlot() {
    static ZKApiReplyGate* slot = nullptr;
    return slot;
}

// Case is ignored, as URL schemes are case-insensitive; an unset or empty scheme matches nothing.
bool zkSchemeMatches(const NSURL& url, const std::optional<std::string>& scheme) {
    return scheme && !scheme->empty() && str::lowercase(url.scheme()) == str::lowercase(*scheme);
}
}  // namespace

ZKApiReplyGate& ZKApiReplyGate::shared() {
    auto& slot = zkReplyGateSlot();
    if (!slot) slot = new ZKApiReplyGate;
    return *slot;
}

void ZKApiReplyGate::resetForTesting() {
    delete zkReplyGateSlot();
    zkReplyGateSlot() = nullptr;
}

bool ZKApiReplyGate::isPeerSource(const std::string& sourceApplication) {
    if (sourceApplication.empty()) return true;  // the system did not say
    // Entries are trimmed, so the setting may have blanks after its commas; the ids themselves
    // must match exactly, case included.
    for (const auto& peer : str::components(DeploymentSettings::shared().string("imPeerBundleIds"), ",")) {
        if (str::trim(peer) == sourceApplication) return true;
    }
    return false;
}

bool ZKApiReplyGate::isNamedPeerSource(const std::string& sourceApplication) {
    return !sourceApplication.empty() && isPeerSource(sourceApplication);
}

// One share is tracked at a time: a new one replaces the scheme of the one before.
void ZKApiReplyGate::expectShareReply(const std::string& callbackScheme) { pendingScheme_ = callbackScheme; }

bool ZKApiReplyGate::takeShareReply(const NSURL& url, const std::string& sourceApplication) {
    if (!pendingScheme_) {
        ZKAPI_LOG("reply refused: no share is pending");
        return false;
    }
    if (!zkSchemeMatches(url, pendingScheme_)) {
        ZKAPI_LOG("reply refused: not on the share's callback scheme");
        return false;
    }
    if (!isNamedPeerSource(sourceApplication)) {
        ZKAPI_LOG("reply refused: not from an IM app the system named");
        return false;
    }
    // Cleared only after all three checks pass, so a refused URL leaves the share pending and the
    // real answer can still be taken.
    pendingScheme_.reset();
    return true;
}

bool ZKApiReplyGate::acceptRequest(const NSURL& url, const std::string& sourceApplication) const {
    return zkSchemeMatches(url, ZKApiDatastore::instance().scheme) && isPeerSource(sourceApplication);
}

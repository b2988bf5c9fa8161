/*
 * Matches each answer of the chat app to a request still waiting for it. The state is one map from
 * request kind to the sign-in state sent, if any. expect has to run before the answer arrives;
 * take and takeAuth both end in takeFrom, which erases the entry once its checks have passed. A
 * refused answer leaves the request pending, so the right one can still complete it.
 */
#include "PXApiReplyGate.h"

#include "core/Log.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"

namespace {

constexpr const char* kPxGateLogTag = "PXApi";

// Hands out the pointer by reference so that shared can fill it and resetForTesting can null it. A
// gate reference obtained before a reset dangles after it.
PXApiReplyGate*& pxReplyGateSlot() {
    static PXApiReplyGate* slot = nullptr;
    return slot;
}

}  // namespace

PXApiReplyGate& PXApiReplyGate::shared() {
    auto& slot = pxReplyGateSlot();
    if (!slot) slot = new PXApiReplyGate;
    return *slot;
}

void PXApiReplyGate::resetForTesting() {
    delete pxReplyGateSlot();
    pxReplyGateSlot() = nullptr;
}

// Entries are trimmed, then compared whole: a setting of "a.b, c.d" accepts "c.d" but not "c.d.e".
bool PXApiReplyGate::isPeerSource(const std::string& sourceApplication) {
    if (sourceApplication.empty()) return true;  // the system did not say
    for (const auto& peer : str::components(DeploymentSettings::shared().string("chatPeerBundleIds"), ",")) {
        if (str::trim(peer) == sourceApplication) return true;
    }
    return false;
}

bool PXApiReplyGate::isNamedPeerSource(const std::string& sourceApplication) {
    return !sourceApplication.empty() && isPeerSource(sourceApplication);
}

// A second request of the same kind replaces the first one's state, so an answer echoing the older
// state is then refused.
void PXApiReplyGate::expect(Kind kind, std::optional<std::string> state) { pending_[kind] = std::move(state); }

bool PXApiReplyGate::take(Kind kind, const std::string& sourceApplication) {
    return takeFrom(kind, isNamedPeerSource(sourceApplication));
}

bool PXApiReplyGate::takeFrom(Kind kind, bool sourceAccepted) {
    if (!isPending(kind)) {
        Log::info(kPxGateLogTag, "answer refused: no request of its kind is pending");
        return false;
    }
    if (!sourceAccepted) {
        Log::info(kPxGateLogTag, "answer refused: not from a chat app the system named");
        return false;
    }
    pending_.erase(kind);
    return true;
}

bool PXApiReplyGate::takeAuth(const std::optional<std::string>& echoedState, const std::string& sourceApplication,
                              bool fromOwnPage) {
    const auto pending = pending_.find(Kind::Auth);
    if (pending == pending_.end()) {
        Log::info(kPxGateLogTag, "sign-in answer refused: no sign-in is pending");
        return false;
    }
    // The state went out escaped; it comes back as it was sent.
    const auto decoded = echoedState ? str::percentDecode(*echoedState) : std::nullopt;
    // A request that sent no state skips this test; one that did refuses a missing echo. For a
    // sent "a b", the echo "a%20b" matches decoded. For a sent "a%20b" echoed unchanged, decoding
    // gives "a b", so just the raw comparison matches.
    if (pending->second && pending->second != decoded && pending->second != echoedState) {
        Log::info(kPxGateLogTag, "sign-in answer refused: the state is not the one sent");
        return false;
    }
    // fromOwnPage stands in for the source check alone; the pending and state checks above apply
    // either way.
    return takeFrom(Kind::Auth, fromOwnPage || isNamedPeerSource(sourceApplication));
}

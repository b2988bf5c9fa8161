/*
 * Keeps one process-wide flag that a sent request sets and an accepted response clears. It is no
 * counter: after two expectResponse calls only the first response passes.
 */
#include "VelmorApiReplyGate.h"

#include "core/Log.h"
#include "ZKApi/Core/ZKApiReplyGate.h"

namespace {
bool& velmorResponsePending() {
    static bool pending = false;
    return pending;
}
}  // namespace

void VelmorApiReplyGate::expectResponse() { velmorResponsePending() = true; }

bool VelmorApiReplyGate::takeResponse(const std::string& sourceApplication) {
    // A refusal leaves the flag set, so the awaited response can still arrive afterwards.
    if (!velmorResponsePending() || !ZKApiReplyGate::isNamedPeerSource(sourceApplication)) {
        Log::warning("VelmorApi", "version-1 response refused: none pending or not from the IM apps");
        return false;
    }
    velmorResponsePending() = false;
    return true;
}

void VelmorApiReplyGate::resetForTesting() { velmorResponsePending() = false; }

/*
 * Holds one session object, built on first use in a function-local static that the getter and the
 * reset share; an empty category is refused and the old one stays.
 */
#include "device/audio/AVAudioSession.h"

namespace {
Ref<AVAudioSession>& audioSessionSlot() {
    static Ref<AVAudioSession> session = New<AVAudioSession>();
    return session;
}
}  // namespace

Ref<AVAudioSession> AVAudioSession::sharedInstance() { return audioSessionSlot(); }

bool AVAudioSession::setCategory(const std::string& category) {
    if (category.empty()) return false;
    category_ = category;
    return true;
}

void AVAudioSession::resetForTesting() { audioSessionSlot() = New<AVAudioSession>(); }

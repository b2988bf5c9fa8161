/*
 * Answers from the audio session's current state, and asks the person for the microphone only
 * while no decision has been made.
 */
#include "99_im/voice/OVAudioHelper.h"

#include "device/audio/AudioSession.h"

OVAudioHelper::Permission OVAudioHelper::canRecord(const std::function<void(bool granted)>& answer) {
    auto& session = AudioSession::shared();
    switch (session.recordPermission()) {
        case AudioSession::RecordPermission::Granted:
            return Permission::Granted;
        case AudioSession::RecordPermission::Denied:
            return Permission::Refused;
        case AudioSession::RecordPermission::Undetermined:
            break;
    }
    session.requestRecordPermission(answer);
    // The request may be answered before it returns, so the permission is read again; Asked is
    // returned only when the decision is still open, and the caller then waits for `answer`.
    switch (session.recordPermission()) {
        case AudioSession::RecordPermission::Granted:
            return Permission::Granted;
        case AudioSession::RecordPermission::Denied:
            return Permission::Refused;
        case AudioSession::RecordPermission::Undetermined:
            break;
    }
    return Permission::Asked;
}

bool OVAudioHelper::isHeadsetPluggedIn() { return AudioSession::shared().headphonesPlugged(); }

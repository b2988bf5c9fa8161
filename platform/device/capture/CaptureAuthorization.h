#pragma once
// The app's permission to use the camera (or microphone), as the stand-in
// device keeps it. Asking while it is not determined shows the person the
// question; the answer (setAnswer, default granted) arrives later on the
// main queue, and the status follows it. Restricted and denied are never
// asked again.
#include <functional>

#include "device/capture/CaptureDevice.h"

class CaptureAuthorization {
public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    static Status authorizationStatusForMediaType(CaptureDevice::MediaType type);
    static void requestAccessForMediaType(CaptureDevice::MediaType type, std::function<void(bool granted)> completion);

    // --- The stand-in device (tests and the simulator) ---
    static void setStatus(CaptureDevice::MediaType type, Status status);
    static void setAnswer(bool granted);
    static int requestCount();
    static void resetForTesting();
};

#pragma once
// Two questions to the device for post voice: may the app record, and are
// headphones plugged in.
#include <functional>

class OVAudioHelper {
public:
    enum class Permission { Granted, Refused, Asked };

    // Granted or Refused when the person has decided. Otherwise the person
    // is asked: Asked, and `answer` runs on the main queue with the reply
    // (Granted when the answer came at once).
    static Permission canRecord(const std::function<void(bool granted)>& answer);
    static bool isHeadsetPluggedIn();
};

#pragma once
// Voice clips on disk: AMR-NB files converted into WAV (8 kHz, mono,
// 16-bit) for the player.
#include <string>

#include "core/NSObject.h"

class NSError;

class OVAudioUtility {
public:
    static constexpr const char* kAudioUtilityErrorDomain = "OVAudioUtility";

    // On failure no output file is left behind and `error` says why.
    static bool convertAmrFile(const std::string& amrPath, const std::string& wavPath, Ref<NSError>* error = nullptr);
};

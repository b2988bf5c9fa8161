#pragma once
// Conversion of a recorded WAV clip to the AMR-NB file that is uploaded.
#include <string>

#include "core/NSObject.h"

class NSError;

class OVAudioUtility {
public:
    static constexpr const char* kErrorDomain = "OVAudioUtilityErrorDomain";
    // On failure the target is removed and the error says why.
    static bool convertWavFile(const std::string& wavPath, const std::string& amrPath, Ref<NSError>* error = nullptr);
};

#pragma once
// The file converters of post voice with error objects: a WAV clip to the
// AMR-NB file that is uploaded, a downloaded AMR-NB clip to WAV, and a WAV
// file's length.
#include <string>

#include "99_im/voice/AudioFileConverter.h"
#include "core/NSObject.h"

class NSError;

class OVAudioUtility {
public:
    static constexpr const char* kErrorDomain = "com.wq.OVAudioUtilityErrorDomain";
    static constexpr long kConversionFailed = -1;

    // On failure the error carries the converter's message, and when an
    // error is asked for the half-written target is removed.
    static bool convertWavFile(const std::string& wavPath, const std::string& amrPath, Ref<NSError>* error = nullptr,
                               const AudioFileConverter::LiveSwitch& live = nullptr);
    static bool convertAmrFile(const std::string& amrPath, const std::string& wavPath, Ref<NSError>* error = nullptr);
    // Seconds of a WAV file; 0 when it cannot be read.
    static double wavDurationWithFilePath(const std::string& path);
};

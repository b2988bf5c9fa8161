#include "99_im/voice/OVAudioUtility.h"

#include "device/audio/AmrCodec.h"
#include "storage/NSError.h"

bool OVAudioUtility::convertWavFile(const std::string& wavPath, const std::string& amrPath, Ref<NSError>* error) {
    std::string problem;
    if (AmrCodec::convertWavFile(wavPath, amrPath, &problem)) return true;
    NSError::report(error, NSError::make(kErrorDomain, 1, "语音转换失败: " + problem));
    return false;
}

/*
 * Both conversions hand the converter's frame count, its message buffer and their own target path
 * to one helper, which turns them into a bool and an NSError.
 */
#include "99_im/voice/OVAudioUtility.h"

#include <array>

#include "device/audio/WavFile.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

namespace {
bool voiceConversionResult(int frames, const std::array<char, AudioFileConverter::kMessageBytes>& message,
                           const std::string& target, Ref<NSError>* error) {
    // Only a count of exactly 0 is a failure; with 1 frame, say, *error keeps its old value, so
    // callers must go by the returned bool.
    if (frames != 0) return true;
    if (error) {
        auto& files = NSFileManager::defaultManager();
        if (files.fileExists(target)) files.removeItem(target);
        *error = NSError::make(OVAudioUtility::kErrorDomain, OVAudioUtility::kConversionFailed, message.data());
    }
    return false;
}
}  // namespace

bool OVAudioUtility::convertWavFile(const std::string& wavPath, const std::string& amrPath, Ref<NSError>* error,
                                    const AudioFileConverter::LiveSwitch& live) {
    // Zero-filled, so the error text is empty if the converter writes no message.
    std::array<char, AudioFileConverter::kMessageBytes> message{};
    const int frames = AudioFileConverter::wavToAmr(wavPath, amrPath, message.data(), live);
    return voiceConversionResult(frames, message, amrPath, error);
}

bool OVAudioUtility::convertAmrFile(const std::string& amrPath, const std::string& wavPath, Ref<NSError>* error) {
    std::array<char, AudioFileConverter::kMessageBytes> message{};
    const int frames = AudioFileConverter::amrToWav(amrPath, wavPath, message.data());
    // The target here is the WAV, so the helper's clean-up leaves the AMR source in place.
    return voiceConversionResult(frames, message, wavPath, error);
}

double OVAudioUtility::wavDurationWithFilePath(const std::string& path) {
    const auto audio = WavFile::read(path);
    return audio ? audio->duration() : 0;
}

/*
 * Converts a clip in memory, reading, decoding and then writing it, with one shared exit for
 * failures.
 */
#include "community/neighbours/OVAudioUtility.h"

#include "device/audio/AmrCodec.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"

bool OVAudioUtility::convertAmrFile(const std::string& amrPath, const std::string& wavPath, Ref<NSError>* error) {
    auto& files = NSFileManager::defaultManager();
    // Codes 1, 2 and 3 mean read, decode and write failure. Even a failed read removes a WAV
    // already at wavPath; on success `error` is left untouched.
    auto fail = [&](long code, const std::string& message) {
        files.removeItem(wavPath);
        if (error) *error = New<NSError>(kAudioUtilityErrorDomain, code, message);
        return false;
    };
    auto amr = files.contentsAtPath(amrPath);
    if (!amr) return fail(1, "cannot read " + amrPath);
    std::string problem;
    auto wav = AmrCodec::decodeToWav(*amr, &problem);
    if (!wav) return fail(2, problem);
    // Written whole or not at all, so that a half file never plays.
    if (!files.writeAtomically(wavPath, *wav)) return fail(3, "cannot write " + wavPath);
    return true;
}

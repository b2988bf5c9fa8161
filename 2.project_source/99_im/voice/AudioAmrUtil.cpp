/*
 * Keeps converted voice files on disk, keyed by the source's file name. Both conversions run
 * through one template that clears the old result, reads the whole source, converts it in memory
 * and writes the outcome; the lookups just compute the same path and test for the file. The folder
 * is the only shared state, so a lookup finds what an earlier conversion, even from a previous
 * run, left there.
 */
#include "99_im/voice/AudioAmrUtil.h"

#include <filesystem>

#include "6_util/NSString+Common.h"
#include "99_im/voice/AudioAmrConverter.h"
#include "core/Sandbox.h"
#include "storage/NSFileManager.h"

namespace {
// The directory part is not hashed, so sources with equal file names in different folders share
// one result. The extension is passed without its dot.
std::string convertedPathFor(const std::string& source, const char* extension) {
    const std::string name = std::filesystem::path(source).filename().string();
    return AudioAmrUtil::convertDir() + "/" + NSString_Common::md5Str(name) + "." + extension;
}

std::optional<std::string> existingConversion(const std::string& source, const char* extension) {
    const std::string path = convertedPathFor(source, extension);
    if (NSFileManager::defaultManager().fileExists(path)) return path;
    return std::nullopt;
}

// The old result goes before the source is read, so a failed conversion cannot leave a stale file
// that looks current. The path comes back either way; callers have to test whether the file
// exists.
template <class Convert>
std::optional<std::string> convertVoiceFile(const std::optional<std::string>& source, const char* extension,
                                            Convert convert) {
    if (!source) return std::nullopt;
    auto& files = NSFileManager::defaultManager();
    const std::string result = convertedPathFor(*source, extension);
    if (files.fileExists(result)) files.removeItem(result);
    if (const auto bytes = files.contentsAtPath(*source)) {
        if (const auto converted = convert(*bytes)) files.writeAtomically(result, *converted);
    }
    return result;
}
}  // namespace

std::optional<std::string> AudioAmrUtil::encodeWaveToAmr(const std::optional<std::string>& path, int channels,
                                                         int bitsPerSample) {
    return convertVoiceFile(path, "amr", [channels, bitsPerSample](const Bytes& bytes) {
        return AudioAmrConverter::pcmToAmr(bytes, channels, bitsPerSample);
    });
}

std::optional<std::string> AudioAmrUtil::decodeAmrToWave(const std::optional<std::string>& path) {
    return convertVoiceFile(path, "wav", [](const Bytes& bytes) { return AudioAmrConverter::amrToWav(bytes); });
}

std::optional<std::string> AudioAmrUtil::convertedAmrFromWave(const std::string& path) {
    return existingConversion(path, "amr");
}

std::optional<std::string> AudioAmrUtil::convertedWaveFromAmr(const std::string& path) {
    return existingConversion(path, "wav");
}

std::string AudioAmrUtil::convertDir() {
    const std::string dir = (Sandbox::documents() / kFolderName).string();
    NSFileManager::defaultManager().createDirectory(dir, true);
    return dir;
}

// Builds the path itself, because convertDir() would first create the folder that is to be
// removed.
bool AudioAmrUtil::cleanCache() {
    return NSFileManager::defaultManager().removeItem((Sandbox::documents() / kFolderName).string());
}

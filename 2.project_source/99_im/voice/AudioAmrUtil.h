#pragma once
// Converts chat voice files in memory and keeps the results in the folder
// "AudioConvert" of Documents, one per source name: the MD5 of the source's
// file name with ".amr" or ".wav".
#include <optional>
#include <string>

class AudioAmrUtil {
public:
    static constexpr const char* kFolderName = "AudioConvert";

    // The result path, also when nothing could be converted (then no file
    // is there); none for no source.
    static std::optional<std::string> encodeWaveToAmr(const std::optional<std::string>& path, int channels = 1,
                                                      int bitsPerSample = 16);
    static std::optional<std::string> decodeAmrToWave(const std::optional<std::string>& path);
    // The result of an earlier conversion when its file exists.
    static std::optional<std::string> convertedAmrFromWave(const std::string& path);
    static std::optional<std::string> convertedWaveFromAmr(const std::string& path);
    static std::string convertDir();
    static bool cleanCache();
};

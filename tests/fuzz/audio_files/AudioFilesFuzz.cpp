// Any bytes as a WAV file and as an AMR-NB file: both decoders refuse or
// read them without touching memory outside the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/audio/AmrCodec.h"
#include "device/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (auto wav = WavFile::decode(bytes)) {
        auto again = WavFile::decode(WavFile::encode(*wav));
        if (!again || again->samples != wav->samples) __builtin_trap();
    }
    static constexpr char kMagic[] = "#!AMR\n";
    std::vector<std::uint8_t> amr(sizeof kMagic - 1 + size);
    std::copy(kMagic, kMagic + sizeof kMagic - 1, amr.begin());
    std::copy(bytes.begin(), bytes.end(), amr.begin() + (sizeof kMagic - 1));
    (void)AmrCodec::decode(amr);
    (void)AmrCodec::decode(bytes);
    return 0;
}

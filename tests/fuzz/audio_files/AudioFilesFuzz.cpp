// Any bytes as a WAV file and as an AMR-NB file: both decoders refuse or
// read them without touching memory outside the input.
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
    std::vector<std::uint8_t> amr = {'#', '!', 'A', 'M', 'R', '\n'};
    amr.insert(amr.end(), bytes.begin(), bytes.end());
    (void)AmrCodec::decode(amr);
    (void)AmrCodec::decode(bytes);
    return 0;
}

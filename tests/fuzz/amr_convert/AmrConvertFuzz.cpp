// Any bytes through the voice converters: as a recorded clip (CAF, WAV or
// bare samples) to AMR-NB, as an AMR-NB or 3GP clip to WAV, and as files
// through the streaming pair. Nothing may read outside the input, and a
// decoded WAV must hold whole frames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "99_im/voice/AudioAmrConverter.h"
#include "99_im/voice/AudioFileConverter.h"

namespace {
std::string amrFuzzScratch(const char* name) {
    return "/tmp/ov-fuzz-amr-convert-" + std::to_string(::getpid()) + "-" + name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    for (int channels : {1, 2}) {
        for (int bits : {8, 16}) (void)AudioAmrConverter::pcmToAmr(bytes, channels, bits);
    }
    if (const auto wav = AudioAmrConverter::amrToWav(bytes)) {
        if (wav->size() < AudioAmrConverter::kWavHeaderBytes ||
            (wav->size() - AudioAmrConverter::kWavHeaderBytes) % 320 != 0) {
            __builtin_trap();
        }
    }
    const std::string input = amrFuzzScratch("in");
    const std::string output = amrFuzzScratch("out");
    if (std::FILE* f = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
        char message[AudioFileConverter::kMessageBytes] = {};
        (void)AudioFileConverter::wavToAmr(input, output, message);
        (void)AudioFileConverter::amrToWav(input, output, message);
        std::remove(input.c_str());
        std::remove(output.c_str());
    }
    return 0;
}

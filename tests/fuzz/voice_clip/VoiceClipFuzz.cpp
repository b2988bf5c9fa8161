// Downloaded voice clips: any bytes through the AMR decoder and the WAV
// reader give a clip or a refusal, never a crash; a decoded clip is always a
// WAV the reader takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "device/audio/AmrCodec.h"
#include "device/audio/WavAudio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    if (auto wav = AmrCodec::decodeToWav(bytes)) {
        if (!WavAudio::parse(*wav)) std::abort();
    }
    WavAudio::parse(bytes);
    return 0;
}

// Any bytes through the GIF decoder: a GIF or a clear refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/gif/AnimatedGif.h"
#include "uikit/UIImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, data + size);
    std::string problem;
    auto gif = AnimatedGif::decode(bytes, &problem);
    if (gif) {
        if (gif->frames().empty() || gif->frames().size() != gif->delaysCentiseconds().size()) __builtin_trap();
        for (const auto& frame : gif->frames()) {
            if (frame->pixelWidth() != gif->canvasWidth() || frame->pixelHeight() != gif->canvasHeight())
                __builtin_trap();
        }
    } else if (problem.empty()) {
        __builtin_trap();
    }
    return 0;
}

// Movie files of the sandbox as the frame grabber reads them: any bytes give
// a frame and a length, or none, never a crash.
#include <cstddef>
#include <cstdint>

#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes bytes(data, data + size);
    auto frame = MovieFile::firstFrameOfData(bytes);
    auto duration = MovieFile::durationOfData(bytes);
    if (frame && !duration) __builtin_trap();
    if (duration && *duration < 0) __builtin_trap();
    return 0;
}

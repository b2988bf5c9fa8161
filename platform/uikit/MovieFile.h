#pragma once
// Short videos of the stand-in device. The camera's video mode records a
// file of its own simple form: the magic "OVMOVIE1", the length in
// milliseconds (4 bytes, big-endian) and the first frame as PNG. The frame
// grabber reads that first frame back; anything else (a broken or foreign
// file) has no frame, as a grabber that cannot open the file would answer.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class UIImage;

class MovieFile {
public:
    static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

    // Writes the movie; false when the frame cannot be encoded or the file not written.
    static bool write(const std::string& path, const Ref<UIImage>& firstFrame, double durationSeconds);
    // The bytes of a movie whose first frame is the given PNG.
    static Bytes dataWithFirstFramePNG(const Bytes& png, double durationSeconds);
    // The first frame of a movie file; null when the file is missing or not a movie.
    static Ref<UIImage> copyFirstFrame(const std::string& path);
    // The same for the bytes of a file.
    static Ref<UIImage> firstFrameOfData(const Bytes& data);
    // The length in seconds; none when the data is not a movie.
    static std::optional<double> durationOfData(const Bytes& data);
};

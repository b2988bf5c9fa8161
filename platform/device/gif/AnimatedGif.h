#pragma once
// An animated GIF decoded with giflib into whole frames: every frame is the
// full canvas as it shows at that moment (earlier frames, disposal and
// transparency applied), with its delay. Outside bytes: anything broken,
// too large or without a frame is refused with a reason, never a crash.
// A file cut short after whole frames keeps those frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"

class UIImage;

class AnimatedGif {
public:
    // The most pixels of one canvas and of all frames together (64 MB and
    // 256 MB as RGBA): more than any badge or sticker the app shows.
    static constexpr std::uint64_t kMaxCanvasPixels = 4096ull * 4096ull;
    static constexpr std::uint64_t kMaxTotalPixels = 4 * kMaxCanvasPixels;
    // Browsers' rule: delays of 0 or 1 hundredths play at 10 hundredths.
    static constexpr int kDefaultDelayCentiseconds = 10;

    static bool isGifData(const Bytes& data);
    // Null and `problem` set when the bytes give no frame.
    static std::optional<AnimatedGif> decode(const Bytes& data, std::string* problem = nullptr);
    // One picture of any image data: a GIF's first frame, else
    // UIImage::imageWithData; null when it does not decode.
    static Ref<UIImage> stillImageWithData(const Bytes& data);

    const std::vector<Ref<UIImage>>& frames() const { return frames_; }
    // Hundredths of a second, one per frame.
    const std::vector<int>& delaysCentiseconds() const { return delays_; }
    double totalDuration() const;
    int canvasWidth() const { return width_; }
    int canvasHeight() const { return height_; }

private:
    std::vector<Ref<UIImage>> frames_;
    std::vector<int> delays_;
    int width_ = 0;
    int height_ = 0;
};

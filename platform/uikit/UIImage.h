#pragma once
// Bitmap images: RGBA pixels (8 bits per channel, straight alpha) with a
// scale, decoded from and encoded to PNG and JPEG. A missing or broken image
// is a null Ref, never an exception.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/NSObject.h"
#include "uikit/Geometry.h"

enum class UIImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
enum class UIImageResizingMode { Tile, Stretch };
// How the pixels are to be turned for display (the camera's photos are not always upright).
enum class UIImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

class UIImage : public NSObject {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // width * height * 4
    };

    // The most pixels a decoded PNG or JPEG may have: a 4096 × 4096 picture
    // (64 MB as RGBA), more than any phone screen or camera thumbnail the app
    // shows. Larger images are refused from their header, before any pixel
    // is decompressed.
    static constexpr std::uint64_t kMaxDecodedPixels = 4096ull * 4096ull;

    UIImage(std::shared_ptr<const Pixels> pixels, CGFloat scale);

    // Looks the name up in the main bundle (and in bundles named in the path,
    // such as "OrvynFrameworks.bundle/icon"): "name@3x.png", "name@2x.png",
    // "name.png", then "name.jpg"/"name.jpeg", or the name itself when it has
    // an extension. Null when absent or when its header is no PNG or JPEG
    // within kMaxDecodedPixels. The pixels are decoded on first use (a
    // picture that is never drawn costs its header only); a body that fails
    // to decode then gives transparent pixels of the header's size and a
    // warning. Results are cached per name for the process (cleared by
    // clearNamedCache()).
    static Ref<UIImage> imageNamed(const std::string& name);
    static void clearNamedCache();
    // Decodes PNG or JPEG bytes; null on anything else, broken data or more
    // than kMaxDecodedPixels pixels.
    static Ref<UIImage> imageWithData(const Bytes& data, CGFloat scale = 1);
    // Reads and decodes a file; "@2x"/"@3x" in the file name sets the scale.
    static Ref<UIImage> imageWithContentsOfFile(const std::string& path);
    // An image of the given pixels (width * height * 4 RGBA bytes); null when
    // the sizes do not match.
    static Ref<UIImage> imageWithPixels(int width, int height, std::vector<std::uint8_t> rgba, CGFloat scale = 1);

    // Like imageWithPixels' image, with another scale and orientation.
    static Ref<UIImage> imageWithImage(const Ref<UIImage>& image, CGFloat scale, UIImageOrientation orientation);

    // Size in points (pixels / scale), sides swapped for left and right orientations.
    CGSize size() const;
    CGFloat scale() const { return scale_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Decodes a named image's pixels on the first call (safe from any thread).
    const Pixels& pixels() const;
    // Writes the same pixels into pixelHeight() rows of `stride` bytes, each
    // as blue, green, red, alpha (the drawing surface's order). A named PNG
    // not decoded yet is decoded straight into the buffer and nothing is
    // kept, so the renderer pays neither a second buffer nor a copy.
    void copyPixelsBlueFirstInto(std::uint8_t* bgra, std::size_t stride) const;
    // The RGBA value of a pixel as 0xRRGGBBAA; 0 outside the image.
    std::uint32_t pixelAt(int x, int y) const;

    // The name it was loaded with (kept for placeholders and diagnostics).
    const std::string& name() const { return name_; }

    UIEdgeInsets capInsets() const { return capInsets_; }
    UIImageResizingMode resizingMode() const { return resizingMode_; }
    Ref<UIImage> resizableImageWithCapInsets(UIEdgeInsets insets,
                                             UIImageResizingMode mode = UIImageResizingMode::Tile) const;
    // Caps: left = leftCapWidth, right = width - left - 1 (0 when left is 0);
    // the same vertically.
    Ref<UIImage> stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const;

    UIImageOrientation imageOrientation() const { return orientation_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    Ref<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

    // The encoded bytes of an image whose pixels are decoded on first use
    // (made only by imageNamed).
    struct PendingDecode;
    UIImage(std::shared_ptr<PendingDecode> pending, int width, int height, CGFloat scale);

private:
    Ref<UIImage> copyImage() const;

    std::shared_ptr<const Pixels> pixels_;
    std::shared_ptr<PendingDecode> pending_;  // null once pixels_ is set at creation
    int width_ = 0;
    int height_ = 0;
    CGFloat scale_ = 1;
    std::string name_;
    UIEdgeInsets capInsets_;
    UIImageResizingMode resizingMode_ = UIImageResizingMode::Tile;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
    UIImageOrientation orientation_ = UIImageOrientation::Up;
};

// Encodes to PNG; empty on failure.
Bytes UIImagePNGRepresentation(const Ref<UIImage>& image);
// Encodes to baseline JPEG at a quality of 0..1 (alpha is dropped); empty on failure.
Bytes UIImageJPEGRepresentation(const Ref<UIImage>& image, CGFloat quality);

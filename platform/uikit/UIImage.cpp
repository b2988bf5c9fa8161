/*
 * Converts PNG and JPEG bytes to RGBA pixels and back, and caches images looked up by name.
 * Leading signature bytes choose the decoder, and the size in the header must fit the pixel budget
 * before pixels are decoded. imageNamed stores the encoded bytes with the header's size in a
 * PendingDecode, which pixels() decodes once for the image and its copies, while
 * copyPixelsBlueFirstInto can decode a PNG straight into the caller's buffer. Variants with
 * another scale, caps or rendering mode are copies that share the same pixel storage. One mutex
 * guards the name cache, and each PendingDecode has its own.
 */
#include "uikit/UIImage.h"

#include <memory>
#include <new>

#include <png.h>
#include <sys/stat.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "core/Log.h"
#include "foundation/StringUtil.h"
#include "storage/NSFileManager.h"
#include "uikit/ImageLookup.h"

namespace {

// The signature decides, not the file extension. The length test comes first, so std::equal does
// not read past the end of a short buffer.
bool isPng(const Bytes& d) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return d.size() >= 8 && std::equal(sig, sig + 8, d.begin());
}
bool isJpeg(const Bytes& d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// Checked on the header, before anything is decompressed or allocated.
bool withinPixelBudget(std::uint64_t width, std::uint64_t height) {
    // The 64-bit product of two 32-bit sizes cannot overflow. 4096 × 4096 = 16777216 just passes,
    // 4097 × 4096 = 16781312 does not. As both sides are at least 1, a side that passes also fits
    // an int.
    return width > 0 && height > 0 && width * height <= UIImage::kMaxDecodedPixels;
}

// Reads the header for 8-bit RGBA output; false (nothing to free) when it is
// no PNG or exceeds the pixel budget.
bool beginPng(const Bytes& data, png_image& image) {
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return false;
    // Set after the header is read, which fills in the file's own format; libpng then converts to
    // this one while decoding.
    image.format = PNG_FORMAT_RGBA;
    if (withinPixelBudget(image.width, image.height)) return true;
    png_image_free(&image);
    return false;
}

// Decodes the pixels of a begun image into rows of `stride` bytes (frees it either way).
bool finishPng(png_image& image, std::uint8_t* rgba, std::size_t stride) {
    // libpng frees the image itself on success. The background may be null because the formats
    // used here keep their alpha channel.
    if (png_image_finish_read(&image, nullptr, rgba, static_cast<png_int_32>(stride), nullptr)) return true;
    png_image_free(&image);
    return false;
}

// A PNG of exactly width × height pixels into rows of `stride` bytes, each
// pixel as blue, green, red, alpha.
bool decodePngBlueFirstInto(const Bytes& data, int width, int height, std::uint8_t* bgra, std::size_t stride) {
    png_image image;
    if (!beginPng(data, image)) return false;
    // Replaces the RGBA chosen by beginPng, so libpng writes the swapped order itself and no
    // second pass is needed.
    image.format = PNG_FORMAT_BGRA;
    // The caller's buffer was laid out for width × height, so another size in the header would
    // write outside it. The begun image is freed here because finishPng is not reached.
    if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
        png_image_free(&image);
        return false;
    }
    return finishPng(image, bgra, stride);
}

std::shared_ptr<UIImage::Pixels> decodePng(const Bytes& data) {
    png_image image;
    if (!beginPng(data, image)) return nullptr;
    auto pixels = std::make_shared<UIImage::Pixels>();
    pixels->width = static_cast<int>(image.width);
    pixels->height = static_cast<int>(image.height);
    // Four bytes per pixel in this format: 2 × 3 pixels take 24 bytes.
    pixels->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!finishPng(image, pixels->rgba.data(), static_cast<std::size_t>(pixels->width) * 4)) return nullptr;
    return pixels;
}

// libjpeg reports fatal errors through error_exit; jump back instead of exiting.
struct JpegError {
    // Must stay the first member: jpegErrorExit gets a pointer to mgr and casts it back to the
    // whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    // libjpeg does not expect error_exit to return. The value 1 makes setjmp return non-zero,
    // which selects the failure branch.
    std::longjmp(error->jump, 1);
}

// Keeps libjpeg from printing its messages to stderr.
void jpegSilence(j_common_ptr /*info*/) {}

// Only references and plain locals live across setjmp (no clobbering). With
// headerOnly, only the size from the header is set (no pixels).
bool decodeJpegInto(const Bytes& data, UIImage::Pixels& pixels, std::vector<std::uint8_t>& row,
                    bool headerOnly = false) {
    jpeg_decompress_struct info{};
    JpegError error{};
    // Installs the defaults, so the two overrides must follow it, and all of it must precede
    // jpeg_create_decompress, which can already report an error.
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegErrorExit;
    error.mgr.output_message = jpegSilence;
    // Armed before the first call that can fail. Because info starts zeroed, destroying it is
    // valid even when creation did not complete.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // A progressive image is read whole into memory by jpeg_start_decompress.
    if (!withinPixelBudget(info.image_width, info.image_height) || headerOnly) {
        // Shared exit for a header-only call and for a size over the budget; the result is true
        // just for a header-only call within the budget. Destroying releases libjpeg's memory but
        // leaves the size fields in info readable.
        pixels.width = static_cast<int>(info.image_width);
        pixels.height = static_cast<int>(info.image_height);
        jpeg_destroy_decompress(&info);
        return headerOnly && withinPixelBudget(info.image_width, info.image_height);
    }
    // Has to come between reading the header, which sets a default, and starting the decoder.
    // Colours that libjpeg cannot convert to RGB end in the error jump.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The final output size is known only now. Three components are required because row holds
    // three bytes per pixel.
    if (!withinPixelBudget(info.output_width, info.output_height) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    row.resize(static_cast<std::size_t>(pixels.width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Read before jpeg_read_scanlines, which advances output_scanline. Being a std::size_t, it
        // also keeps the offset below from being computed in int.
        std::size_t y = info.output_scanline;
        // Finishing with rows missing is a fatal error in libjpeg, so leaving the loop early leads
        // to false through the jump.
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        std::uint8_t* out = pixels.rgba.data() + y * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x) {
            // Three source bytes become four: pixel 2 is read from row[6..8] and written to
            // out[8..11], with an opaque alpha because JPEG has none.
            out[x * 4] = row[x * 3], out[x * 4 + 1] = row[x * 3 + 1], out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::shared_ptr<UIImage::Pixels> decodeJpeg(const Bytes& data) {
    auto pixels = std::make_shared<UIImage::Pixels>();
    // Owned here rather than in decodeJpegInto, so that a longjmp there does not skip the vector's
    // destructor.
    std::vector<std::uint8_t> row;
    if (!decodeJpegInto(data, *pixels, row)) return nullptr;
    return pixels;
}

// The pixel size from a PNG or JPEG header, within the budget.
std::optional<std::pair<int, int>> encodedPixelSize(const Bytes& data) {
    if (isPng(data)) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return std::nullopt;
        const bool within = withinPixelBudget(image.width, image.height);
        // Drops libpng's reading state; width and height stay in the struct and are used below.
        png_image_free(&image);
        if (!within) return std::nullopt;
        return std::pair{static_cast<int>(image.width), static_cast<int>(image.height)};
    }
    UIImage::Pixels header;
    std::vector<std::uint8_t> unusedRow;
    if (isJpeg(data) && decodeJpegInto(data, header, unusedRow, true)) return std::pair{header.width, header.height};
    return std::nullopt;
}

// The caller must size row to at least width * 3 bytes and owns it, so an error jump skips no
// destructor. result is written only on success.
bool encodeJpegInto(const UIImage::Pixels& px, int quality, std::vector<std::uint8_t>& row, Bytes& result) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegErrorExit;
    error.mgr.output_message = jpegSilence;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    // Given a null buffer, libjpeg allocates one and enlarges it as needed. jpeg_destroy_compress
    // does not release it, hence the separate std::free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(px.width);
    info.image_height = static_cast<JDIMENSION>(px.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, which must therefore be set first. It also resets
    // the quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* in = px.rgba.data() + static_cast<std::size_t>(info.next_scanline) * px.width * 4;
        // Alpha is dropped after premultiplying (transparent pixels turn black).
        for (int x = 0; x < px.width; ++x) {
            unsigned a = in[x * 4 + 3];
            // Integer premultiplication, rounded down: a channel of 200 with alpha 128 gives 200 *
            // 128 / 255 = 100.
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<std::uint8_t>(in[x * 4 + c] * a / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_finish_compress stores the final pointer and length in buffer and size, so the copy has
    // to wait for it.
    result.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

std::optional<Bytes> readFile(const std::string& path) { return NSFileManager::defaultManager().contentsAtPath(path); }

CGFloat scaleFromFileName(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    if (str::hasSuffix(stem, "@3x")) return 3;
    if (str::hasSuffix(stem, "@2x")) return 2;
    return 1;
}

// Decoded named images by resolved file, reused while the file is unchanged.
struct CacheEntry {
    std::int64_t modifiedSeconds;
    // Tells apart two writes within the same second that leave the size unchanged, as far as the
    // file system records it.
    std::int64_t modifiedNanoseconds;
    std::int64_t size;
    Ref<UIImage> image;
};

// Modification time and size in one look at the file; a missing file gives
// a size of -1, which no entry of a readable file has.
CacheEntry namedImageFileState(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, 0, -1, nullptr};
    return {info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_size, nullptr};
}
std::mutex& cacheMutex() {
    // Created on first use, so it is ready even for a call made during static initialisation.
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, CacheEntry>& cache() {
    static std::unordered_map<std::string, CacheEntry> c;
    return c;
}

std::shared_ptr<UIImage::Pixels> decodeEncoded(const Bytes& data) {
    if (isPng(data)) return decodePng(data);
    if (isJpeg(data)) return decodeJpeg(data);
    return nullptr;
}

}  // namespace

// Shared between a named image and its copies, so one decode serves them all. It holds encoded
// bytes at first and pixels afterwards; pixels() releases the bytes when it stores the result.
struct UIImage::PendingDecode {
    Bytes encoded;
    std::string path;  // for the warning
    std::once_flag once;
    // Guards `pixels` and `encoded` against copyPixelsBlueFirstInto while pixels() decodes.
    std::mutex mutex;
    std::shared_ptr<const Pixels> pixels;
};

// Null pixels become an empty 0 × 0 bitmap, so pixels_ is set for every image built this way. It
// is declared before width_ and height_, which read from it during initialisation. A scale of zero
// or less becomes 1, because size() divides by it.
UIImage::UIImage(std::shared_ptr<const Pixels> pixels, CGFloat scale)
    : pixels_(pixels ? std::move(pixels) : std::make_shared<const Pixels>()),
      width_(pixels_->width),
      height_(pixels_->height),
      scale_(scale > 0 ? scale : 1) {}

// The size comes from the header, so size() and the pixel dimensions work without decoding.
// pixels_ stays null, which is how the other methods recognise this kind of image.
UIImage::UIImage(std::shared_ptr<PendingDecode> pending, int width, int height, CGFloat scale)
    : pending_(std::move(pending)), width_(width), height_(height), scale_(scale > 0 ? scale : 1) {}

const UIImage::Pixels& UIImage::pixels() const {
    if (pixels_) return *pixels_;
    PendingDecode& pending = *pending_;
    // Concurrent first callers wait here until one of them has finished decoding.
    std::call_once(pending.once, [&] {
        std::shared_ptr<Pixels> decoded = decodeEncoded(pending.encoded);
        // Callers index the pixels by width_ and height_, so a result of another size counts as a
        // failure and is replaced by transparent pixels of the expected size.
        if (!decoded || decoded->width != width_ || decoded->height != height_) {
            Log::warning("UIImage", "cannot decode " + pending.path);
            decoded = std::make_shared<Pixels>();
            decoded->width = width_;
            decoded->height = height_;
            decoded->rgba.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        }
        // Taken after the slow decode, so copyPixelsBlueFirstInto is held up only for the swap.
        // The bytes can be read without the lock above because this block is the one place that
        // changes them once the image is in use.
        std::lock_guard lock(pending.mutex);
        pending.pixels = std::move(decoded);
        pending.encoded = Bytes();
    });
    // Needs no lock: call_once makes the stored pointer visible to each caller, and it is not
    // replaced afterwards. The reference stays valid while this image or a copy lives.
    return *pending.pixels;
}

void UIImage::copyPixelsBlueFirstInto(std::uint8_t* bgra, std::size_t stride) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    auto copyRows = [&](const Pixels& px) {
        // Rows start stride bytes apart but just rowBytes are written, so padding at the end of a
        // row keeps its content. stride must be at least width * 4.
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* out = bgra + y * stride;
            const std::uint8_t* in = px.rgba.data() + y * rowBytes;
            for (std::size_t i = 0; i < rowBytes; i += 4)
                out[i] = in[i + 2], out[i + 1] = in[i + 1], out[i + 2] = in[i], out[i + 3] = in[i + 3];
        }
    };
    if (pixels_) return copyRows(*pixels_);
    PendingDecode& pending = *pending_;
    {
        // Held during the direct decode, so pixels() cannot release the encoded bytes under it.
        // Threads drawing the same undecoded PNG therefore take turns.
        std::lock_guard lock(pending.mutex);
        if (!pending.pixels && isPng(pending.encoded)) {
            // Nothing is stored, so a later call decodes again unless pixels() has run in between.
            if (decodePngBlueFirstInto(pending.encoded, width_, height_, bgra, stride)) return;
            Log::warning("UIImage", "cannot decode " + pending.path);
            for (int y = 0; y < height_; ++y) std::memset(bgra + y * stride, 0, rowBytes);
            return;
        }
    }
    // Reached by JPEGs and by pictures already decoded. The lock must be released by now, because
    // pixels() may take the same non-recursive mutex.
    copyRows(pixels());
}

Ref<UIImage> UIImage::imageWithData(const Bytes& data, CGFloat scale) {
    std::shared_ptr<Pixels> pixels = decodeEncoded(data);
    if (!pixels) return nullptr;
    return New<UIImage>(std::move(pixels), scale);
}

Ref<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
    auto bytes = readFile(path);
    // An unreadable file gives null without a warning from here; the warning below is for bytes
    // that were read but not decoded.
    if (!bytes) return nullptr;
    auto image = imageWithData(*bytes, scaleFromFileName(path));
    if (!image) Log::warning("UIImage", "cannot decode " + path);
    return image;
}

Ref<UIImage> UIImage::imageWithPixels(int width, int height, std::vector<std::uint8_t> rgba, CGFloat scale) {
    // The signs are checked before the cast, where a negative size would turn into a huge one. The
    // length must match exactly: 2 × 2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->rgba = std::move(rgba);
    return New<UIImage>(std::move(pixels), scale);
}

Ref<UIImage> UIImage::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    auto path = ImageLookup::resolvePath(name);
    if (!path) return nullptr;
    // Taken before the file is read. If the file changes in between, the entry carries the older
    // state and the next lookup loads it again.
    CacheEntry state = namedImageFileState(*path);
    {
        // Held for the lookup alone, not while reading the file. Two threads may thus load the
        // same picture at once, and the later store replaces the earlier one.
        std::lock_guard lock(cacheMutex());
        auto it = cache().find(*path);
        if (it != cache().end() && it->second.modifiedSeconds == state.modifiedSeconds &&
            it->second.modifiedNanoseconds == state.modifiedNanoseconds && it->second.size == state.size)
            return it->second.image;
    }
    // Only the header now: many named pictures are never drawn (a headless
    // run, a launch picture replaced before the first frame).
    auto bytes = readFile(*path);
    const auto pixelSize = bytes ? encodedPixelSize(*bytes) : std::nullopt;
    if (!pixelSize) {
        // Failures are not cached, so the next lookup of the name tries the file again.
        if (bytes) Log::warning("UIImage", "cannot decode " + *path);
        return nullptr;
    }
    auto pending = std::make_shared<PendingDecode>();
    // Moves the bytes out, so the header had to be examined before this point.
    pending->encoded = std::move(*bytes);
    pending->path = *path;
    auto decoded = New<UIImage>(std::move(pending), pixelSize->first, pixelSize->second,
                                scaleFromFileName(*path));
    decoded->name_ = name;
    std::lock_guard lock(cacheMutex());
    state.image = decoded;
    // The key is the resolved path, so two names for one file share an image, which keeps the name
    // it was first loaded under.
    cache()[*path] = std::move(state);
    return decoded;
}

void UIImage::clearNamedCache() {
    std::lock_guard lock(cacheMutex());
    // Images still referenced elsewhere live on; a later lookup creates a new object.
    cache().clear();
}

CGSize UIImage::size() const {
    // 200 × 100 pixels at scale 2 give 100 × 50 points, or 50 × 100 when the orientation is a
    // quarter turn.
    CGSize s{width_ / scale_, height_ / scale_};
    switch (orientation_) {
        case UIImageOrientation::Left:
        case UIImageOrientation::Right:
        case UIImageOrientation::LeftMirrored:
        case UIImageOrientation::RightMirrored:
            return {s.height, s.width};
        default:
            return s;
    }
}

Ref<UIImage> UIImage::imageWithImage(const Ref<UIImage>& image, CGFloat scale, UIImageOrientation orientation) {
    if (!image) return nullptr;
    // The source keeps its own scale and orientation; the copy shares its pixels.
    auto copy = image->copyImage();
    copy->scale_ = scale > 0 ? scale : 1;
    copy->orientation_ = orientation;
    return copy;
}

std::uint32_t UIImage::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // May decode the whole picture on first use. In an image 4 pixels wide, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = pixels().rgba.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

Ref<UIImage> UIImage::copyImage() const {
    // An image made by imageNamed keeps pixels_ null even after decoding, so its copies share
    // pending_ and with it the decoded result.
    auto copy = pixels_ ? New<UIImage>(pixels_, scale_) : New<UIImage>(pending_, width_, height_, scale_);
    copy->name_ = name_;
    copy->capInsets_ = capInsets_;
    copy->resizingMode_ = resizingMode_;
    copy->renderingMode_ = renderingMode_;
    copy->orientation_ = orientation_;
    return copy;
}

Ref<UIImage> UIImage::resizableImageWithCapInsets(UIEdgeInsets insets, UIImageResizingMode mode) const {
    auto copy = copyImage();
    copy->capInsets_ = insets;
    copy->resizingMode_ = mode;
    return copy;
}

Ref<UIImage> UIImage::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
    CGSize s = size();
    // Leaves one point between the caps to stretch: a width of 21 with a left cap of 10 gives 21 -
    // 10 - 1 = 10 on the right. A cap too wide for the image gives a negative number, which is
    // raised to 0 below.
    CGFloat right = leftCapWidth > 0 ? s.width - leftCapWidth - 1 : 0;
    CGFloat bottom = topCapHeight > 0 ? s.height - topCapHeight - 1 : 0;
    return resizableImageWithCapInsets(
        {CGFloat(topCapHeight), CGFloat(leftCapWidth), std::max<CGFloat>(0, bottom), std::max<CGFloat>(0, right)},
        UIImageResizingMode::Stretch);
}

Ref<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
    auto copy = copyImage();
    copy->renderingMode_ = mode;
    return copy;
}

Bytes UIImagePNGRepresentation(const Ref<UIImage>& image) {
    if (!image) return {};
    const auto& px = image->pixels();
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(px.width);
    out.height = static_cast<png_uint_32>(px.height);
    out.format = PNG_FORMAT_RGBA;
    // Fast deflate settings: a screen-sized picture encodes several times
    // faster for a file about a third larger. One pass into a buffer of the
    // largest size the encoder can produce (asking for the size first would
    // compress the picture twice).
    out.flags = PNG_IMAGE_FLAG_FAST;
    // The buffer is left uninitialised: zeroing (and so touching) megabytes
    // that the encoder will mostly not use costs more than the encoding.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(out);
    // With nothrow, a failed allocation gives an empty result instead of an exception.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
    if (!buffer || !png_image_write_to_memory(&out, buffer.get(), &size, 0, px.rgba.data(), 0, nullptr)) return {};
    // size went in as the buffer's capacity and came back as the length written, so just the used
    // part is copied.
    return Bytes(buffer.get(), buffer.get() + size);
}

Bytes UIImageJPEGRepresentation(const Ref<UIImage>& image, CGFloat quality) {
    if (!image) return {};
    const auto& px = image->pixels();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(px.width) * 3);
    // Maps 0..1 to libjpeg's 1..100: 0.85 gives 85, 0 is raised to 1 and 1.5 is clamped to 100.
    int q = std::max(1, static_cast<int>(std::lround(std::clamp<CGFloat>(quality, 0, 1) * 100)));
    Bytes bytes;
    if (!encodeJpegInto(px, q, row, bytes)) return {};
    return bytes;
}

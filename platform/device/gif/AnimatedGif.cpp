/*
 * Decodes GIF bytes from memory by walking giflib's records and painting each image onto one
 * running canvas, which is stored whole as a frame. A graphics control extension sets the delay,
 * transparency and disposal of the image that follows it, so that state is carried between
 * records. A frame's disposal is applied only when the next one is about to be drawn. Errors end
 * the walk, and the frames finished by then decide between a result and a failure.
 */
#include "device/gif/AnimatedGif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "uikit/UIImage.h"

namespace {

// Read position in borrowed bytes: data must outlive the giflib handle that reads through it, and
// offset never passes its size.
struct GifByteSource {
    const Bytes* data;
    std::size_t offset = 0;
};

// Called by giflib for its input. At the end it hands over what is left, for example 10 bytes when
// 13 are wanted, and the short count tells giflib that the data ran out.
int readGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
    auto* source = static_cast<GifByteSource*>(gif->UserData);
    if (wanted <= 0) return 0;
    const std::size_t left = source->data->size() - source->offset;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(wanted));
    std::memcpy(out, source->data->data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

struct GifFileCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

std::string gifProblem(const char* what, int code) {
    // GifErrorString returns null for a code it does not know; the message is then just the given
    // text.
    const char* text = GifErrorString(code);
    return std::string(what) + (text ? std::string(": ") + text : std::string());
}

// Copies a rectangle of the frame (clipped to the canvas) onto the canvas.
void drawGifFrame(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, const GifImageDesc& desc,
                  const std::vector<GifByteType>& raster, const ColorMapObject& colors, int transparent) {
    for (int y = 0; y < desc.Height; ++y) {
        const int cy = desc.Top + y;
        if (cy < 0 || cy >= canvasHeight) continue;
        for (int x = 0; x < desc.Width; ++x) {
            const int cx = desc.Left + x;
            if (cx < 0 || cx >= canvasWidth) continue;
            // The raster is packed to the frame's own width, so its index uses desc.Width while
            // the canvas index below uses canvasWidth.
            const int index = raster[static_cast<std::size_t>(y) * desc.Width + x];
            // Skipped pixels keep what earlier frames left there. An index past the colour table
            // has no entry to read, and NO_TRANSPARENT_COLOR is negative, so it matches no index.
            if (index == transparent || index >= colors.ColorCount) continue;
            const GifColorType& c = colors.Colors[index];
            std::uint8_t* px = &canvas[(static_cast<std::size_t>(cy) * canvasWidth + cx) * 4];
            px[0] = c.Red;
            px[1] = c.Green;
            px[2] = c.Blue;
            px[3] = 255;
        }
    }
}

// Clears to fully transparent, not to the GIF's background colour. The area is clipped: on a
// canvas 100 wide, a frame at Left 90 with Width 20 clears columns 90 to 99.
void clearGifRect(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, const GifImageDesc& desc) {
    for (int y = std::max(0, desc.Top); y < std::min(canvasHeight, desc.Top + desc.Height); ++y) {
        for (int x = std::max(0, desc.Left); x < std::min(canvasWidth, desc.Left + desc.Width); ++x) {
            std::memset(&canvas[(static_cast<std::size_t>(y) * canvasWidth + x) * 4], 0, 4);
        }
    }
}

}  // namespace

bool AnimatedGif::isGifData(const Bytes& data) {
    // The size test comes first so that memcmp has six bytes to read.
    return data.size() >= 6 && (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

Ref<UIImage> AnimatedGif::stillImageWithData(const Bytes& data) {
    if (!isGifData(data)) return UIImage::imageWithData(data);
    auto gif = decode(data);
    // decode() never returns a GIF without frames, so front() has an element.
    return gif ? gif->frames().front() : nullptr;
}

double AnimatedGif::totalDuration() const {
    double total = 0;
    for (int d : delays_) total += d / 100.0;
    return total;
}

std::optional<AnimatedGif> AnimatedGif::decode(const Bytes& data, std::string* problem) {
    auto fail = [problem](std::string reason) -> std::optional<AnimatedGif> {
        if (problem) *problem = std::move(reason);
        return std::nullopt;
    };
    if (!isGifData(data)) return fail("not a GIF");
    // Declared before the handle below, so it is destroyed after it and stays valid while giflib
    // is open.
    GifByteSource source{&data};
    int error = 0;
    std::unique_ptr<GifFileType, GifFileCloser> gif(DGifOpen(&source, readGifBytes, &error));
    if (!gif) return fail(gifProblem("unreadable GIF header", error));

    AnimatedGif out;
    out.width_ = gif->SWidth;
    out.height_ = gif->SHeight;
    // Widened before multiplying: GIF sides go up to 65535, and 65535 * 65535 does not fit an int.
    const std::uint64_t canvasPixels = static_cast<std::uint64_t>(out.width_) * out.height_;
    if (canvasPixels == 0) return fail("the GIF's canvas is empty");
    if (canvasPixels > kMaxCanvasPixels) return fail("the GIF's canvas is too large");

    std::vector<std::uint8_t> canvas(canvasPixels * 4, 0);
    std::vector<std::uint8_t> saved;  // the canvas before a frame that restores it
    // Settings for the next image only; they return to these defaults after each stored frame.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    // The previous frame's area and what to do with it before the next frame.
    GifImageDesc previousDesc{};
    int previousDisposal = DISPOSAL_UNSPECIFIED;
    std::string stopReason;

    // A break inside the switch leaves only the switch, so the cases set done to end the loop.
    for (bool done = false; !done;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            stopReason = gifProblem("broken GIF", gif->Error);
            break;
        }
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE: {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
                stopReason = gifProblem("broken GIF frame", gif->Error);
                done = true;
                break;
            }
            const GifImageDesc desc = gif->Image;
            // A frame's size is independent of the canvas and may exceed it, so its raster gets
            // its own limit.
            const std::uint64_t framePixels = static_cast<std::uint64_t>(std::max(0, desc.Width)) *
                                              static_cast<std::uint64_t>(std::max(0, desc.Height));
            if (framePixels == 0 || framePixels > kMaxCanvasPixels) {
                stopReason = "a GIF frame has no or too many pixels";
                done = true;
                break;
            }
            // Every stored frame costs a full canvas whatever its own size. At 4096 x 4096 four
            // frames fit; a fifth ends decoding with the first four kept.
            if ((out.frames_.size() + 1) * canvasPixels > kMaxTotalPixels) {
                stopReason = "the GIF has too many frames";
                done = true;
                break;
            }
            // A frame's own colour table takes precedence over the one shared by the file.
            const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
            if (!colors || !colors->Colors) {
                stopReason = "a GIF frame has no colour table";
                done = true;
                break;
            }
            std::vector<GifByteType> raster(framePixels);
            bool linesRead = true;
            auto readLine = [&](int row) {
                return DGifGetLine(gif.get(), &raster[static_cast<std::size_t>(row) * desc.Width], desc.Width) !=
                       GIF_ERROR;
            };
            // Interlaced lines arrive in four passes and are put straight into their final rows.
            // For a height of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            if (desc.Interlace) {
                static constexpr int kGifInterlaceStart[] = {0, 4, 2, 1};
                static constexpr int kGifInterlaceStep[] = {8, 8, 4, 2};
                for (int pass = 0; pass < 4 && linesRead; ++pass) {
                    for (int row = kGifInterlaceStart[pass]; row < desc.Height && linesRead;
                         row += kGifInterlaceStep[pass])
                        linesRead = readLine(row);
                }
            } else {
                for (int row = 0; row < desc.Height && linesRead; ++row) linesRead = readLine(row);
            }
            // Checked before the canvas is touched, so a partly read frame leaves no trace.
            if (!linesRead) {
                stopReason = gifProblem("a GIF frame is cut short", gif->Error);
                done = true;
                break;
            }
            // What the previous frame asked to be done once it was shown.
            if (previousDisposal == DISPOSE_BACKGROUND) {
                clearGifRect(canvas, out.width_, out.height_, previousDesc);
            } else if (previousDisposal == DISPOSE_PREVIOUS && !saved.empty()) {
                canvas = saved;
            }
            // Taken after the previous frame's disposal and before this frame is drawn, so
            // restoring it removes exactly this frame.
            if (control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;
            drawGifFrame(canvas, out.width_, out.height_, desc, raster, *colors, control.TransparentColor);
            auto frame = UIImage::imageWithPixels(out.width_, out.height_, canvas);
            if (!frame) {
                stopReason = "a GIF frame could not be made";
                done = true;
                break;
            }
            out.frames_.push_back(frame);
            // An image with no control extension has delay 0 here and so gets the default too.
            out.delays_.push_back(control.DelayTime > 1 ? control.DelayTime : kDefaultDelayCentiseconds);
            previousDesc = desc;
            previousDisposal = control.DisposalMode;
            control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
            break;
        }
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* extension = nullptr;
            if (DGifGetExtension(gif.get(), &code, &extension) == GIF_ERROR) {
                stopReason = gifProblem("broken GIF extension", gif->Error);
                done = true;
                break;
            }
            // extension[0] is the block's length, and the control data giflib parses takes four
            // bytes after it.
            if (code == GRAPHICS_EXT_FUNC_CODE && extension && extension[0] >= 4) {
                DGifExtensionToGCB(extension[0], extension + 1, &control);
            }
            // All sub-blocks must be read up to the null that ends them, or the next record would
            // be looked for in the middle of this extension. The break on an error leaves only
            // this loop; done then ends the outer one.
            while (extension) {
                if (DGifGetExtensionNext(gif.get(), &extension) == GIF_ERROR) {
                    stopReason = gifProblem("broken GIF extension", gif->Error);
                    done = true;
                    break;
                }
            }
            break;
        }
        case TERMINATE_RECORD_TYPE:
            done = true;
            break;
        default:
            break;
        }
    }
    // With at least one frame the stop reason is dropped and the result counts as a success.
    if (out.frames_.empty()) return fail(stopReason.empty() ? "the GIF has no frame" : stopReason);
    return out;
}

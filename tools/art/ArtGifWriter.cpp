/*
 * Encodes RGBA frames into an in-memory GIF through giflib and can store the result on disk. The
 * encoder checks sizes first, then sends header, loop block and frames in the order the format
 * demands, while giflib hands its output to a callback that appends to one byte vector. All frames
 * share a fixed palette, so a pixel's index is computed, not searched for. The file writer encodes
 * before it touches the disk, so a rejected input leaves an existing file alone.
 */
#include "art/ArtGifWriter.h"

#include <gif_lib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace art {
namespace {

constexpr int kGifTransparentIndex = 255;

// Rounds a channel to the nearest of six levels 51 apart: 25 gives 252 / 255 = 0, 26 gives 257 /
// 255 = 1, and 255 gives 5.
int gifCubeLevel(std::uint8_t value) { return (value * 5 + 127) / 255; }

int writeGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    // giflib takes a count other than the requested length as a write error.
    return length;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ArtGifWriter::encode(int width, int height,
                                                              const std::vector<ArtGifFrame>& frames,
                                                              std::string* error) {
    auto fail = [error](const std::string& message) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = message;
        return std::nullopt;
    };
    // GIF stores width and height in 16 bits, hence the upper limit.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || frames.empty())
        return fail("a GIF needs a size and at least one frame");
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (const auto& frame : frames) {
        // The exact match keeps the pixel indexing below in range.
        if (frame.rgba.size() != pixels * 4) return fail("a GIF frame does not match its size");
    }

    GifColorType palette[256] = {};
    for (int i = 0; i < 216; ++i) {
        palette[i].Red = static_cast<GifByteType>((i / 36) * 51);
        palette[i].Green = static_cast<GifByteType>(((i / 6) % 6) * 51);
        palette[i].Blue = static_cast<GifByteType>((i % 6) * 51);
    }
    ColorMapObject* colors = GifMakeMapObject(256, palette);
    std::vector<std::uint8_t> out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, writeGifBytes, &code);
    if (!gif || !colors) {
        GifFreeMapObject(colors);
        return fail("giflib cannot start a GIF");
    }
    bool ok = true;
    // The version goes out with the screen descriptor, so it must be chosen before that call.
    EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, width, height, 8, 0, colors) != GIF_ERROR;
    // Loop for ever.
    static const GifByteType kLoopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForever[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR;
    ok = ok && EGifPutExtensionBlock(gif, sizeof kLoopName, kLoopName) != GIF_ERROR;
    ok = ok && EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) != GIF_ERROR;
    ok = ok && EGifPutExtensionTrailer(gif) != GIF_ERROR;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const auto& frame : frames) {
        if (!ok) break;
        GraphicsControlBlock control{DISPOSE_BACKGROUND, false, frame.delayCentiseconds, kGifTransparentIndex};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR;
        // A null colour map makes the frame use the global palette.
        ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
        for (int y = 0; y < height && ok; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* px = &frame.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // Opaque (255, 128, 0) becomes 5 * 36 + 3 * 6 + 0 = 198, which the palette shows
                // as (255, 153, 0). Cube indices end at 215, so none collides with the transparent
                // one.
                line[x] = px[3] < 128 ? kGifTransparentIndex
                                      : static_cast<GifPixelType>(gifCubeLevel(px[0]) * 36 + gifCubeLevel(px[1]) * 6 +
                                                                  gifCubeLevel(px[2]));
            }
            ok = EGifPutLine(gif, line.data(), width) != GIF_ERROR;
        }
    }
    // Closing writes the GIF trailer, so the bytes are complete only after it. It also runs after
    // a failed step, to release the handle.
    if (EGifCloseFile(gif, &code) == GIF_ERROR) ok = false;
    GifFreeMapObject(colors);
    if (!ok) return fail("giflib failed to write the GIF");
    return out;
}

bool ArtGifWriter::writeFile(int width, int height, const std::vector<ArtGifFrame>& frames, const std::string& path,
                             std::string* error) {
    auto bytes = encode(width, height, frames, error);
    if (!bytes) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Flushing here brings out buffered write errors before the rename can replace the target.
        if (!file.flush()) {
            if (error) *error = "cannot write " + temporary;
            return false;
        }
    }
    // The inner scope has closed the stream by now, and readers of the path see either the old
    // file or the whole new one.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        if (error) *error = "cannot write " + path;
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace art

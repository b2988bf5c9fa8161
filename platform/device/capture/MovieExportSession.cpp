/*
 * Reads the segments one after another on a global queue, adds up their lengths and writes one
 * movie from a single cropped frame. exportAsynchronously() marks the session as exporting and
 * queues run(), which leaves it completed, failed or cancelled before the completion is called.
 * The caller's thread and the queue share the atomic status and cancel flag. The error and the
 * duration are plain fields, so they are set before the status that announces them.
 */
#include "device/capture/MovieExportSession.h"

#include <algorithm>

#include "core/DispatchQueue.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"

namespace {
std::atomic<bool> gMovieExportFailsNext{false};

// The centre square of the picture, scaled to side x side (nearest pixel).
Ref<UIImage> centreSquare(const Ref<UIImage>& picture, int side) {
    // For a 640 x 480 picture and side 240, square is 480, left 80 and top 0; output column 10
    // then reads source column 80 + 10 * 480 / 240 = 100.
    const auto& px = picture->pixels();
    const int square = std::min(px.width, px.height);
    if (square <= 0 || side <= 0) return nullptr;
    const int left = (px.width - square) / 2;
    const int top = (px.height - square) / 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        const int sy = top + y * square / side;
        for (int x = 0; x < side; ++x) {
            const int sx = left + x * square / side;
            const auto from = (static_cast<std::size_t>(sy) * px.width + sx) * 4;
            std::copy_n(px.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        rgba.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * side + x) * 4));
        }
    }
    return UIImage::imageWithPixels(side, side, std::move(rgba));
}
}  // namespace

MovieExportSession::MovieExportSession(std::vector<std::string> segments, std::string outputPath, int renderSide)
    : segments_(std::move(segments)), outputPath_(std::move(outputPath)), renderSide_(renderSide) {}

void MovieExportSession::setFailsNextExport(bool fails) { gMovieExportFailsNext = fails; }

void MovieExportSession::exportAsynchronously(std::function<void()> completion) {
    status_ = Status::Exporting;
    // The strong reference keeps the session alive until run() and the completion are done, even
    // if the caller drops its own.
    auto self = selfRef<MovieExportSession>();
    DispatchQueue::global()->async([self, completion] {
        self->run();
        if (completion) completion();
    });
}

void MovieExportSession::run() {
    auto fail = [this](const char* why) {
        error_ = NSError::make(kErrorDomain, 1, why);
        status_ = Status::Failed;
    };
    // exchange() reads and clears the flag in one step, so a single request fails one export only.
    if (gMovieExportFailsNext.exchange(false)) return fail("export failed");
    Ref<UIImage> first;
    double total = 0;
    for (const auto& path : segments_) {
        if (cancelled_) {
            status_ = Status::Cancelled;
            return;
        }
        const auto data = NSFileManager::defaultManager().contentsAtPath(path);
        const auto seconds = data ? MovieFile::durationOfData(*data) : std::nullopt;
        if (!seconds) return fail("a segment cannot be read");
        // Later segments add only their length once a frame has been found.
        if (!first) first = MovieFile::firstFrameOfData(*data);
        total += *seconds;
    }
    if (!first) return fail("no video track");
    const auto frame = centreSquare(first, renderSide_);
    // Last look at the cancel flag: a cancel that arrives after this no longer stops the write,
    // and the export can still end as completed.
    if (cancelled_) {
        status_ = Status::Cancelled;
        return;
    }
    if (!frame || !MovieFile::write(outputPath_, frame, total)) return fail("the movie cannot be written");
    duration_ = total;
    status_ = Status::Completed;
}

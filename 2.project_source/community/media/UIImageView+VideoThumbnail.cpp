/*
 * Finds a picture for a video URL and puts it into an image view, trying the image cache first,
 * then a local movie file, then a web download. Each request leaves its URL and a shared cancel
 * flag in one map keyed by the view, and the pending work holds the same flag. Slow work reaches
 * the view through a weak pointer and ends in one shared step that stores the frame and then
 * decides whether to show it. The map has no lock, so the public functions that use it belong on
 * the main thread.
 */
#include "community/media/UIImageView+VideoThumbnail.h"

#include <atomic>
#include <map>

#include "6_util/UIImage+Orvyn.h"
#include "core/DispatchQueue.h"
#include "device/imagecache/ImageCache.h"
#include "foundation/NSURL.h"
#include "network/http/HTTPOperationQueue.h"
#include "network/http/HTTPRequestOperation.h"
#include "network/http/HTTPResponseSerializer.h"
#include "uikit/MovieFile.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {
struct ThumbnailRequest {
    std::string url;
    // Shared with the blocks of the running work, so setting it here is seen there even after this
    // entry has been replaced.
    std::shared_ptr<std::atomic<bool>> cancelled;
};
// Image views are touched on the main thread only.
std::map<const UIImageView*, ThumbnailRequest>& thumbnailRequests() {
    static std::map<const UIImageView*, ThumbnailRequest> requests;
    return requests;
}

std::shared_ptr<HTTPOperationQueue> thumbnailDownloadQueue() {
    static const auto queue = [] {
        auto q = HTTPOperationQueue::create("video-thumbnail");
        // Caps each reply body, because the whole movie is held in memory before its first frame
        // is read.
        q->setMaximumResponseBodySize(MovieFile::kMaxFileBytes);
        return q;
    }();
    return queue;
}

std::string localMoviePath(const std::string& url) {
    if (url.rfind('/', 0) == 0) return url;
    if (url.rfind("file://", 0) == 0) {
        const auto parsed = NSURL::URLWithString(url);
        return parsed ? parsed->path() : std::string();
    }
    return {};
}

bool isWebMovieURL(const std::string& text) {
    const auto url = NSURL::URLWithString(text);
    return url && (url->scheme() == "http" || url->scheme() == "https") && !url->host().empty();
}

void applyThumbnail(const Weak<UIImageView>& weakView, const std::string& url,
                    const std::shared_ptr<std::atomic<bool>>& cancelled, const Ref<UIImage>& frame) {
    // Cached also when the view moved on: the next request is served at once.
    if (frame) ImageCache_WebImage::storeImage(frame, url);
    // The flag is read just before drawing, so a cancel made while the frame was being grabbed
    // still counts.
    if (*cancelled || !frame) return;
    if (auto view = weakView.lock()) {
        view->setImage(frame);
        view->setNeedsLayout();
    }
}
}  // namespace

namespace UIImageView_VideoThumbnail {

Ref<UIImage> thumbnailFromVideoAtURL(const std::string& videoURL) {
    const std::string path = localMoviePath(videoURL);
    return path.empty() ? nullptr : MovieFile::copyFirstFrame(path);
}

void ov_setThumbnailWithVideoURL(const Ref<UIImageView>& imageView, const std::string& videoURL) {
    if (!imageView) return;
    const UIImageView* key = imageView.get();
    // Must come before the map entry is overwritten: afterwards the older request's flag could no
    // longer be reached, and its late frame would replace the newer picture.
    ov_cancelCurrentOperation(key);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    thumbnailRequests()[key] = ThumbnailRequest{videoURL, cancelled};
    if (videoURL.empty()) {
        imageView->setImage(nullptr);
        return;
    }
    if (auto cached = ImageCache_WebImage::imageFromCacheForKey(videoURL)) {
        imageView->setImage(cached);
        imageView->setNeedsLayout();
        return;
    }
    imageView->setImage(UIImage_Orvyn::ovImageNamed(kVideoThumbnailPlaceholder));
    Weak<UIImageView> weakView = imageView;
    // Reading a frame is slow, so it runs on a global queue and hops back to the main queue to
    // touch the view.
    if (!localMoviePath(videoURL).empty()) {
        DispatchQueue::global()->async([weakView, videoURL, cancelled] {
            auto frame = thumbnailFromVideoAtURL(videoURL);
            DispatchQueue::main()->async(
                [weakView, videoURL, cancelled, frame] { applyThumbnail(weakView, videoURL, cancelled, frame); });
        });
        return;
    }
    // Text that is neither local nor http(s) with a host, such as "clip.mp4", keeps the
    // placeholder.
    if (!isWebMovieURL(videoURL)) return;
    auto operation = New<HTTPRequestOperation>(NSURLRequest(videoURL));
    operation->setResponseSerializer(HTTPResponseSerializer::serializer());
    operation->setCompletionBlockWithSuccess(
        [weakView, videoURL, cancelled](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>&) {
            applyThumbnail(weakView, videoURL, cancelled, MovieFile::firstFrameOfData(op->responseData()));
        },
        [](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {});
    thumbnailDownloadQueue()->addOperation(operation);
}

std::string ov_videoURL(const UIImageView* imageView) {
    const auto found = thumbnailRequests().find(imageView);
    return found == thumbnailRequests().end() ? std::string() : found->second.url;
}

// Only raises the flag: a running download goes on, and the entry stays, so ov_videoURL still
// returns the URL.
void ov_cancelCurrentOperation(const UIImageView* imageView) {
    const auto found = thumbnailRequests().find(imageView);
    if (found != thumbnailRequests().end() && found->second.cancelled) *found->second.cancelled = true;
}

}  // namespace UIImageView_VideoThumbnail
